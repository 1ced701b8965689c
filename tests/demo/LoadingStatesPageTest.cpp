// The loading-states page opened through the main form: the timed load behind the skeleton, the
// empty state for no orders, offline and error with their actions, the skeleton templates and the
// indicators' switch.

#include "demo/Frame_LoadingStates.h"
#include "demo/MainForm.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "controls/Quarvel.AdvancedSwitch.h"
#include "core/Quarvel.Controls.h"
#include "dialogs/Quarvel.AniIndicator.h"
#include "dialogs/Quarvel.EmptyState.h"
#include "dialogs/Quarvel.Skeleton.h"
#include "framework/Clock.h"
#include "framework/ListBox.h"
#include "framework/Shapes.h"
#include "framework/Timer.h"

#include <gtest/gtest.h>

using namespace Quarvel;

namespace {

// Each test gets a new main form and opens the page by its action, which also starts the first
// load. A test body therefore begins at 0 ms of a running load and moves the clock itself. Loading
// and Loaded each judge the whole page at once, so a state that is only partly switched over fails
// them.
class LoadingStatesPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterDemoForms();
        fw::Application->CreateForm(QuarvelDemoForm);
        Form = QuarvelDemoForm;
        Form->actLoadingStatesExecute(nullptr);
        // The frame is looked up after the action has run, since opening the page is what puts the
        // frame there.
        Frame = dynamic_cast<TFR_LoadingStates*>(Form->FrameOfPage(QStringLiteral("tiLoadingStates")));
        ASSERT_TRUE(Frame);
        Orders = Part<fw::TListBox>("lstOrders");
        Skeleton = Part<TQuarvelSkeleton>("sklOrders");
        Empty = Part<TQuarvelEmptyState>("esOrders");
        Indicator = Part<TQuarvelAniIndicator>("aniOrders");
    }
    // Freeing the form after each test gives the next one a first visit again; a later visit to
    // the same page would start no load.
    void TearDown() override { Form->Free(); }

    // The result is null both when the frame has no component of that name and when the component
    // is not a T.
    template <class T> T* Part(const char* Name) const
    {
        return dynamic_cast<T*>(Frame->FindComponent(QLatin1String(Name)));
    }
    void Press(const char* Button) { Part<TQuarvelAdvancedButton>(Button)->Click(); }
    QString Status() const { return Part<TQuarvelLabel>("lblOrdersStatus")->Text(); }
    // Every sign of a running load has to agree: the text, the skeleton, the indicator, the timer,
    // an empty list and a hidden empty state.
    bool Loading() const
    {
        return Status() == QStringLiteral("Loading orders...") && Skeleton->Active() && Skeleton->Visible()
            && Indicator->Enabled() && Frame->LoadTimer()->Enabled() && Orders->Count() == 0 && !Empty->Visible();
    }
    // The skeleton need only be inactive here, not hidden, because it is still fading out when the
    // orders arrive. Tests that need it gone advance the clock further and ask for Visible
    // themselves.
    bool Loaded() const
    {
        return Status() == QStringLiteral("8 orders loaded") && !Skeleton->Active() && !Indicator->Enabled()
            && !Frame->LoadTimer()->Enabled() && Orders->Count() == 8;
    }

    TQuarvelDemoForm* Form = nullptr;
    TFR_LoadingStates* Frame = nullptr;
    fw::TListBox* Orders = nullptr;
    TQuarvelSkeleton* Skeleton = nullptr;
    TQuarvelEmptyState* Empty = nullptr;
    TQuarvelAniIndicator* Indicator = nullptr;
};

} // namespace

TEST_F(LoadingStatesPageTest, FirstVisitLoadsTheOrdersAfterASecondAndAHalf)
{
    EXPECT_EQ(Form->TabControlMain()->ActiveTab()->Name(), QStringLiteral("tiLoadingStates"));
    EXPECT_EQ(Frame->LoadTime(), 1500);
    EXPECT_TRUE(Loading());
    EXPECT_TRUE(Skeleton->Covering());
    EXPECT_FLOAT_EQ(Orders->ItemHeight(), 44);
    EXPECT_TRUE(Orders->DisableFocusEffect());

    // One millisecond short of the 1500 must still be loading, and the next one must finish it,
    // which pins the load time exactly.
    fw::TClock::Advance(1499);
    EXPECT_TRUE(Loading());
    fw::TClock::Advance(1);
    EXPECT_TRUE(Loaded());
    EXPECT_EQ(Orders->ListItems(0)->Text(), QStringLiteral("Order 1042  -  Amelia Hartwell  -  3 items  -  £128.40"));
    EXPECT_EQ(Orders->ListItems(1)->Text(), QStringLiteral("Order 1041  -  Rafael Okonkwo  -  1 item  -  £24.99"));
    // Order numbers count down from 1042 with the row, so row 7 is 1042 - 7 = 1035.
    EXPECT_TRUE(Orders->ListItems(7)->Text().startsWith(QStringLiteral("Order 1035  -  ")));
    EXPECT_TRUE(Orders->ListItems(7)->Text().endsWith(QStringLiteral("  -  6 items  -  £401.20")));

    // The skeleton fades over to the list; nothing of the load keeps running after.
    fw::TClock::Advance(1000);
    EXPECT_FALSE(Skeleton->Visible());
    EXPECT_FALSE(Skeleton->Covering());
    // The animation timer may be null; a missing timer and a disabled one both count as stopped.
    EXPECT_FALSE(Skeleton->AnimationTimer() && Skeleton->AnimationTimer()->Enabled());

    // A later visit starts no new load.
    Form->actLoadingStatesExecute(nullptr);
    // No clock step is needed before this check: a new load would already have emptied the list
    // and changed the status.
    EXPECT_TRUE(Loaded());
}

TEST_F(LoadingStatesPageTest, LoadAgainDuringALoadWaitsTheWholeTimeAgain)
{
    // The first load would have ended at 1500 ms. Pressing at 1000 starts the wait afresh, so at
    // 2000 only 1000 ms of it have passed, and the last 500 complete it at 2500.
    fw::TClock::Advance(1000);
    Press("butLoad");
    fw::TClock::Advance(1000);
    EXPECT_TRUE(Loading());
    fw::TClock::Advance(500);
    EXPECT_TRUE(Loaded());

    Press("butLoad"); // after a load: the list empties and loads again
    EXPECT_TRUE(Loading());
    fw::TClock::Advance(1500);
    EXPECT_TRUE(Loaded());
}

// Offline and error stop a running load at once and offer to load again.
TEST_F(LoadingStatesPageTest, OfflineOrErrorDuringALoadStopsItAndTryAgainLoads)
{
    const struct {
        const char* Button;
        TQuarvelEmptyStateKind Kind;
        const char* Status;
        const char* Title;
    } Cases[] = {
        { "butOffline", TQuarvelEmptyStateKind::esOffline, "Offline: esOffline. Try again loads again.",
            "You're offline" },
        { "butError", TQuarvelEmptyStateKind::esError, "Error: esError. Try again loads again.",
            "Something went wrong" },
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Button);
        // Pressing load first gives both cases the same start, although the first finds the load
        // from SetUp still running and the second finds a finished list.
        Press("butLoad");
        fw::TClock::Advance(500);
        Press(C.Button);
        // The skeleton is gone without a fade and the list stays empty.
        EXPECT_FALSE(Skeleton->Visible());
        EXPECT_FALSE(Skeleton->Fading());
        // Hiding the skeleton at once must not cost it its fade time, which the next finished load
        // uses again.
        EXPECT_FLOAT_EQ(Skeleton->FadeDuration(), 0.25f);
        EXPECT_FALSE(Indicator->Enabled());
        EXPECT_FALSE(Frame->LoadTimer()->Enabled());
        EXPECT_EQ(Status(), QLatin1String(C.Status));
        EXPECT_TRUE(Empty->Visible());
        EXPECT_EQ(Empty->Kind(), C.Kind);
        EXPECT_EQ(Empty->DisplayTitle(), QLatin1String(C.Title));
        EXPECT_EQ(Empty->DisplayActionText(), QStringLiteral("Try again"));
        EXPECT_TRUE(Empty->SecondaryText().isEmpty());
        // This is twice the load time, so a timer left running would have filled the list by now.
        fw::TClock::Advance(3000);
        EXPECT_EQ(Orders->Count(), 0);

        ASSERT_TRUE(Empty->ActionButton());
        Empty->ActionButton()->Click();
        EXPECT_TRUE(Loading());
        fw::TClock::Advance(1500);
        EXPECT_TRUE(Loaded());
    }
}

TEST_F(LoadingStatesPageTest, NoOrdersOffersToAddOneOrToImportThemAll)
{
    // The load is finished first so that the list has eight rows for the empty button to clear.
    fw::TClock::Advance(1500);
    Press("butEmpty");
    EXPECT_EQ(Orders->Count(), 0);
    EXPECT_TRUE(Empty->Visible());
    EXPECT_EQ(Empty->Kind(), TQuarvelEmptyStateKind::esNoData);
    EXPECT_EQ(Empty->DisplayTitle(), QStringLiteral("No orders yet"));
    EXPECT_EQ(Empty->DisplayMessage(), QStringLiteral("Orders you take will appear here, newest first."));
    EXPECT_EQ(Status(), QStringLiteral("No orders: TQuarvelEmptyState, esNoData"));

    ASSERT_TRUE(Empty->ActionButton());
    EXPECT_EQ(Empty->ActionButton()->Text(), QStringLiteral("Add order"));
    Empty->ActionButton()->Click();
    EXPECT_FALSE(Empty->Visible());
    ASSERT_EQ(Orders->Count(), 1);
    // The row is compared with the page's own sample, so the added order must be the same one that
    // a full load puts first.
    EXPECT_EQ(Orders->ListItems(0)->Text(), TFR_LoadingStates::SampleOrder(0));
    EXPECT_EQ(Status(), QStringLiteral("1 order"));

    // Adding an order hid the empty state, so it is brought back here before its second offer, the
    // import link, can be tried.
    Press("butEmpty");
    EXPECT_EQ(Orders->Count(), 0);
    ASSERT_TRUE(Empty->SecondaryLink());
    EXPECT_EQ(Empty->SecondaryText(), QStringLiteral("Import from CSV"));
    Empty->SecondaryLink()->Click();
    EXPECT_TRUE(Loading());
    fw::TClock::Advance(1500);
    EXPECT_TRUE(Loaded());
}

TEST_F(LoadingStatesPageTest, TemplateButtonsAndPulseSwitchDriveTheGallery)
{
    auto* Gallery = Part<TQuarvelSkeleton>("sklGallery");
    EXPECT_EQ(Gallery->Template(), TQuarvelSkeletonTemplate::stCard);
    EXPECT_FLOAT_EQ(Gallery->MinCardWidth(), 140);
    // The card template comes last because the gallery starts with it; by then the other clicks
    // have moved the gallery away, and the click has something to change.
    const struct {
        const char* Button;
        TQuarvelSkeletonTemplate Template;
    } Cases[] = { { "butTplProfile", TQuarvelSkeletonTemplate::stProfile },
        { "butTplText", TQuarvelSkeletonTemplate::stText }, { "butTplList", TQuarvelSkeletonTemplate::stList },
        { "butTplCard", TQuarvelSkeletonTemplate::stCard } };
    for (const auto& C : Cases) {
        Press(C.Button);
        EXPECT_EQ(Gallery->Template(), C.Template) << C.Button;
    }
    // The switch goes on and then off, so both animations are seen to be set by it.
    Part<TQuarvelAdvancedSwitch>("swPulse")->SetIsOn(true);
    EXPECT_EQ(Gallery->Animation(), TQuarvelSkeletonAnimation::saPulse);
    Part<TQuarvelAdvancedSwitch>("swPulse")->SetIsOn(false);
    EXPECT_EQ(Gallery->Animation(), TQuarvelSkeletonAnimation::saShimmer);
}

// The clock is never advanced in this test. That keeps the load from SetUp running, and with it
// the orders' indicator, which the switch must leave alone.
TEST_F(LoadingStatesPageTest, IndicatorSwitchStopsTheStyleIndicatorsButNotTheOrdersOne)
{
    const char* Styles[]
        = { "aniLinear", "aniCircular", "aniBorderDanger", "aniBorderWarning", "aniCircularInfo", "aniBorderCustom" };
    for (const char* Name : Styles)
        EXPECT_TRUE(Part<TQuarvelAniIndicator>(Name)->Enabled()) << Name;
    EXPECT_EQ(
        Part<TQuarvelAniIndicator>("aniBorderDanger")->EffectiveIndicatorStyle(), TQuarvelAniIndicatorStyle::Border);
    EXPECT_EQ(Part<TQuarvelAniIndicator>("aniBorderCustom")->EffectiveIndicatorColor(), 0xFFE040FBu);

    Part<TQuarvelAdvancedSwitch>("swIndicators")->SetIsOn(false);
    for (const char* Name : Styles)
        EXPECT_FALSE(Part<TQuarvelAniIndicator>(Name)->Enabled()) << Name;
    EXPECT_TRUE(Indicator->Enabled()); // the load is still under way
    Part<TQuarvelAdvancedSwitch>("swIndicators")->SetIsOn(true);
    for (const char* Name : Styles)
        EXPECT_TRUE(Part<TQuarvelAniIndicator>(Name)->Enabled()) << Name;
}
