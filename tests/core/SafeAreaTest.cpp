/*
 * Runs TSafeArea on in-memory forms and checks how insets reach the listed controls' margins or
 * padding, which control takes a side, and what triggers a refresh. A test builds the fixture,
 * lists panels with Add, supplies insets through SetSimulatedInsets or a fake display service, and
 * reads the outcome back from the controls. The display service is global, so the fixture drops it
 * at the end. Timed refreshes are stepped with fw::TClock::Advance, just before and exactly onto a
 * tick.
 */
#include "core/Quarvel.SafeArea.h"

#include "framework/Buttons.h"
#include "framework/Clock.h"
#include "framework/Displays.h"
#include "framework/Exceptions.h"
#include "framework/Forms.h"
#include "framework/Messages.h"
#include "framework/Panels.h"

#include <gtest/gtest.h>

using namespace Quarvel;

namespace {

// Stands in for a device whose screen reports safe-area insets.
class TFakeDisplays final : public fw::IDisplayService {
public:
    explicit TFakeDisplays(fw::TRectF* AInsets)
        : FInsets(AInsets)
    {
    }
    bool PlatformHasSafeArea() override { return true; }
    fw::TDisplay DisplayFromForm(const fw::TCommonCustomForm*) override { return { {}, *FInsets }; }

private:
    // Points at the test's own rectangle and is read afresh on each DisplayFromForm call, so
    // assigning to that rectangle changes the reported insets.
    fw::TRectF* FInsets;
};

// Form is declared before Area because members initialise in that order and Area needs Form as its
// owner.
struct TSafeAreaFixture {
    fw::TForm* Form = new fw::TForm(nullptr);
    TSafeArea* Area = fw::Create<TSafeArea>(Form);

    TSafeAreaFixture() { Form->SetClientSize(400, 800); }
    ~TSafeAreaFixture()
    {
        Form->Free();
        fw::SetDisplayService(nullptr);
    }
    // R holds edges, not a size: { 0, 60, 400, 160 } gives a panel 100 high. Form owns the panel
    // even when Parent is another control.
    fw::TPanel* AddPanel(const QString& Name, const fw::TRectF& R, fw::TFmxObject* Parent = nullptr)
    {
        auto* P = fw::Create<fw::TPanel>(Form);
        P->SetName(Name);
        P->SetParent(Parent ? Parent : Form);
        P->SetBounds(R.Left, R.Top, R.Width(), R.Height());
        return P;
    }
};

} // namespace

TEST(SafeAreaTest, SimulatedInsetsAddToMarginsAndGiveTheBaseBack)
{
    TSafeAreaFixture F;
    auto* Bar = F.AddPanel(QStringLiteral("Bar"), { 0, 0, 400, 50 });
    Bar->Margins()->SetTop(5);
    // The flags choose top and bottom; left and right start on. The bottom inset of 34 therefore
    // never reaches Bar in this test.
    TSafeAreaItem* Item = F.Area->Add(Bar, true, false);
    int32_t Changes = 0;
    F.Area->SetOnChange([&](fw::TObject*) { ++Changes; });

    // The desktop reports no insets: nothing changes until insets are simulated.
    F.Area->Refresh();
    EXPECT_EQ(Bar->Margins()->Rect(), fw::TRectF(0, 5, 0, 0));

    F.Area->SetSimulatedInsets({ 3, 44, 7, 34 });
    // Top is the base margin 5 plus the inset 44; left and right add to a base of 0.
    EXPECT_EQ(Bar->Margins()->Rect(), fw::TRectF(3, 49, 7, 0));
    EXPECT_EQ(F.Area->Insets(), fw::TRectF(3, 44, 7, 34));
    EXPECT_EQ(Changes, 1);

    F.Area->SetSimulatedInsets({ 3, 44, 7, 34 }); // same insets: no accumulation, no change event
    EXPECT_EQ(Bar->Margins()->Rect(), fw::TRectF(3, 49, 7, 0));
    EXPECT_EQ(Changes, 1);

    Item->SetLeft(false);
    EXPECT_EQ(Bar->Margins()->Rect(), fw::TRectF(0, 49, 7, 0));

    F.Area->SetEnabled(false);
    EXPECT_EQ(Bar->Margins()->Rect(), fw::TRectF(0, 5, 0, 0));
    F.Area->SetEnabled(true);
    EXPECT_EQ(Bar->Margins()->Rect(), fw::TRectF(0, 49, 7, 0));

    // Switching the item off and on changes the insets in use to none and back. With the first
    // simulated insets and the clearing below, that makes the four changes counted; switching the
    // whole area off and on adds none.
    Item->SetEnabled(false);
    EXPECT_EQ(Bar->Margins()->Rect(), fw::TRectF(0, 5, 0, 0));
    Item->SetEnabled(true);

    F.Area->SetSimulatedInsets({});
    EXPECT_EQ(Bar->Margins()->Rect(), fw::TRectF(0, 5, 0, 0));
    // With its only item disabled a refresh uses no insets, and that counts as a change too.
    EXPECT_EQ(Changes, 4);

    F.Area->SetSimulatedInsets({ 0, 20, 0, 0 });
    // Remove has to give the base margin back as it drops the item, or Bar would keep the extra 20
    // for good.
    F.Area->Remove(Bar);
    EXPECT_EQ(F.Area->IndexOf(Bar), -1);
    EXPECT_EQ(Bar->Margins()->Rect(), fw::TRectF(0, 5, 0, 0));
}

TEST(SafeAreaTest, PaddingModeGrowsTheControlAlongItsAlignmentOnly)
{
    // Height is expected while the insets sit in the padding, HeightWithMargins once they move to
    // the margins. The top-aligned bar goes from 50 to 128 and back; the client-aligned one fills
    // the form's 800, then shrinks to 722.
    const struct {
        fw::TAlignLayout Align;
        float Height, HeightWithMargins;
    } Cases[] = {
        { fw::TAlignLayout::Top, 50 + 44 + 34, 50 }, // grows by the top and bottom extras
        { fw::TAlignLayout::Client, 800, 800 - 44 - 34 }, // keeps its size: only the padding changes
    };
    for (const auto& C : Cases) {
        TSafeAreaFixture F;
        auto* Bar = F.AddPanel(QStringLiteral("Bar"), { 0, 0, 400, 50 });
        Bar->SetAlign(C.Align);
        TSafeAreaItem* Item = F.Area->Add(Bar, true, true);
        Item->SetInsetMode(imPadding);
        F.Area->SetSimulatedInsets({ 0, 44, 0, 34 });
        EXPECT_EQ(Bar->Padding()->Rect(), fw::TRectF(0, 44, 0, 34));
        EXPECT_FLOAT_EQ(Bar->Height(), C.Height);
        EXPECT_FLOAT_EQ(Bar->Margins()->Top(), 0);

        Item->SetInsetMode(imMargins); // the padding and size come back before margins are used
        EXPECT_EQ(Bar->Padding()->Rect(), fw::TRectF());
        EXPECT_FLOAT_EQ(Bar->Height(), C.HeightWithMargins);
        EXPECT_FLOAT_EQ(Bar->Margins()->Top(), 44);
    }
}

TEST(SafeAreaTest, NearestOnlyLeavesTheInsetToTheControlNearestTheEdge)
{
    // Second loses the inset when First lies nearer the edge and their horizontal spans overlap.
    // Case one has tops 0 and 60 over the same span, so First alone gets 44. In case two the spans
    // only meet at 200. In case three the tops differ by 0.4, which counts as equal, so both get
    // it.
    const struct {
        fw::TRectF First, Second;
        bool SecondGetsInset;
    } Cases[] = {
        { { 0, 0, 400, 50 }, { 0, 60, 400, 160 }, false }, // a panel below a toolbar
        { { 0, 0, 200, 50 }, { 200, 10, 400, 60 }, true }, // side by side: no overlap
        { { 0, 0, 400, 50 }, { 0, 0.4f, 400, 60 }, true }, // tops within the tolerance
    };
    for (const auto& C : Cases) {
        TSafeAreaFixture F;
        auto* First = F.AddPanel(QStringLiteral("First"), C.First);
        auto* Second = F.AddPanel(QStringLiteral("Second"), C.Second);
        F.Area->Add(First, true, false);
        F.Area->Add(Second, true, false);
        F.Area->SetNearestOnly(true);
        F.Area->SetSimulatedInsets({ 0, 44, 0, 0 });
        EXPECT_FLOAT_EQ(First->Margins()->Top(), 44);
        EXPECT_FLOAT_EQ(Second->Margins()->Top(), C.SecondGetsInset ? 44 : 0);
    }
}

// NearestOnly stays off here: a listed ancestor taking the side is enough to keep the inset from
// the control inside it, which avoids applying it twice along one parent chain.
TEST(SafeAreaTest, ControlInsideAListedControlLeavesItsSideToTheOuterOne)
{
    TSafeAreaFixture F;
    auto* Panel = F.AddPanel(QStringLiteral("Panel"), { 0, 0, 400, 200 });
    auto* Inner = F.AddPanel(QStringLiteral("Inner"), { 10, 10, 100, 40 }, Panel);
    F.Area->Add(Panel, true, false);
    F.Area->Add(Inner, true, false);
    F.Area->SetSimulatedInsets({ 0, 44, 0, 0 });
    EXPECT_FLOAT_EQ(Panel->Margins()->Top(), 44);
    EXPECT_FLOAT_EQ(Inner->Margins()->Top(), 0);
}

TEST(SafeAreaTest, WatchTimerHandsTheInsetOnWhenTheNearerControlHides)
{
    TSafeAreaFixture F;
    auto* Bar = F.AddPanel(QStringLiteral("Bar"), { 0, 0, 400, 50 });
    auto* Panel = F.AddPanel(QStringLiteral("Panel"), { 0, 60, 400, 160 });
    F.Area->Add(Bar, true, false);
    F.Area->Add(Panel, true, false);
    F.Area->SetNearestOnly(true);
    F.Area->SetSimulatedInsets({ 0, 44, 0, 0 });
    ASSERT_FLOAT_EQ(Panel->Margins()->Top(), 0);

    // Hiding Bar causes no refresh by itself; the area finds out at its next watch tick. No time
    // has passed yet, so that tick falls at exactly 250.
    Bar->SetVisible(false);
    fw::TClock::Advance(249);
    EXPECT_FLOAT_EQ(Panel->Margins()->Top(), 0);
    fw::TClock::Advance(1);
    EXPECT_FLOAT_EQ(Panel->Margins()->Top(), 44);

    Bar->SetVisible(true);
    fw::TClock::Advance(250);
    EXPECT_FLOAT_EQ(Panel->Margins()->Top(), 0);
}

TEST(SafeAreaTest, PlatformInsetsWinAndSettleOverFiveMoreRefreshes)
{
    // Declared before the fixture so that it outlives it: the fake service points here until the
    // fixture's destructor drops the service.
    fw::TRectF Platform(0, 30, 0, 0);
    TSafeAreaFixture F;
    fw::SetDisplayService(std::make_unique<TFakeDisplays>(&Platform));
    auto* Bar = F.AddPanel(QStringLiteral("Bar"), { 0, 0, 400, 50 });
    F.Area->Add(Bar, true, false);
    F.Area->SetSimulatedInsets({ 0, 99, 0, 0 });
    EXPECT_FLOAT_EQ(Bar->Margins()->Top(), 30);
    EXPECT_EQ(GetControlSafeAreaInsets(Bar), Platform);
    EXPECT_EQ(GetFormSafeAreaInsets(F.Form), Platform);

    // The message starts five refreshes, 200 apart. The new insets arrive after it is handled, so
    // 40 shows at the first tick.
    fw::TMessageManager::DefaultManager().SendMessage(nullptr, new fw::TOrientationChangedMessage);
    Platform = { 0, 40, 0, 0 }; // the platform reports the new insets a little later
    fw::TClock::Advance(199);
    EXPECT_FLOAT_EQ(Bar->Margins()->Top(), 30);
    fw::TClock::Advance(1);
    EXPECT_FLOAT_EQ(Bar->Margins()->Top(), 40);
    fw::TClock::Advance(800); // ticks two to five
    // The fifth tick, at 1000, ended the series, so this change stays unread until something else
    // causes a refresh.
    Platform = { 0, 50, 0, 0 };
    fw::TClock::Advance(1000);
    EXPECT_FLOAT_EQ(Bar->Margins()->Top(), 40);

    // Of the application events only becoming active refreshes.
    fw::TMessageManager::DefaultManager().SendMessage(
        nullptr, new fw::TApplicationEventMessage(fw::TApplicationEvent::EnteredBackground));
    EXPECT_FLOAT_EQ(Bar->Margins()->Top(), 40);
    fw::TMessageManager::DefaultManager().SendMessage(
        nullptr, new fw::TApplicationEventMessage(fw::TApplicationEvent::BecameActive));
    EXPECT_FLOAT_EQ(Bar->Margins()->Top(), 50);
}

TEST(SafeAreaTest, InsetRoutinesAreZeroOffAFormOrOnTheDesktop)
{
    TSafeAreaFixture F;
    auto* Bar = F.AddPanel(QStringLiteral("Bar"), { 0, 0, 400, 50 });
    EXPECT_EQ(GetControlSafeAreaInsets(Bar), fw::TRectF());
    fw::TRectF Platform(1, 2, 3, 4);
    fw::SetDisplayService(std::make_unique<TFakeDisplays>(&Platform));
    // Without owner or parent the panel sits on no form, so it gets zero although the service now
    // reports insets. It also has to be freed by hand.
    auto* Loose = fw::Create<fw::TPanel>(nullptr);
    EXPECT_EQ(GetControlSafeAreaInsets(Loose), fw::TRectF());
    EXPECT_EQ(GetControlSafeAreaInsets(nullptr), fw::TRectF());
    EXPECT_EQ(GetFormOfControl(Bar), F.Form);
    Loose->Free();
}

TEST(SafeAreaTest, DisplayNamesListTheSidesTaken)
{
    TSafeAreaFixture F;
    auto* ToolBar = F.AddPanel(QStringLiteral("ToolBar1"), { 0, 0, 400, 50 });
    auto* Button = fw::Create<fw::TButton>(F.Form);
    Button->SetParent(F.Form);
    TSafeAreaItem* Named = F.Area->Add(ToolBar, true, false);
    // The button has no name, so its class name stands in. Left and right must be cleared by hand
    // to reach (none).
    TSafeAreaItem* Unnamed = F.Area->Add(Button, false, false);
    Unnamed->SetLeft(false);
    Unnamed->SetRight(false);
    Unnamed->SetEnabled(false);
    TSafeAreaItem* Empty = F.Area->Items()->Add();
    EXPECT_EQ(Named->DisplayName(), QStringLiteral("ToolBar1 (Top, Left, Right)"));
    EXPECT_EQ(Unnamed->DisplayName(), QStringLiteral("TButton (none) - off"));
    EXPECT_EQ(Empty->DisplayName(), QStringLiteral("(no control)"));
    EXPECT_EQ(Named->SafeArea(), F.Area);
}

TEST(SafeAreaTest, NilAndDuplicateControlsAreRefused)
{
    TSafeAreaFixture F;
    F.Area->SetName(QStringLiteral("SafeArea1"));
    auto* Bar = F.AddPanel(QStringLiteral("Bar"), { 0, 0, 400, 50 });
    auto* Other = F.AddPanel(QStringLiteral("Other"), { 0, 60, 400, 50 });
    F.Area->Add(Bar, true, false);
    TSafeAreaItem* Second = F.Area->Add(Other, true, false);

    // Returns an empty string when Call throws nothing, so an accepted duplicate fails the
    // comparison. It catches EArgumentNilException too, hence the separate EXPECT_THROW for that
    // type.
    const auto Message = [](auto&& Call) {
        try {
            Call();
        } catch (const fw::EArgumentException& E) {
            return E.Message();
        }
        return QString();
    };
    EXPECT_EQ(Message([&] { F.Area->Add(nullptr, true, false); }), QStringLiteral("TSafeArea.Add: no control"));
    EXPECT_THROW(F.Area->Add(nullptr, true, false), fw::EArgumentNilException);
    EXPECT_EQ(Message([&] { F.Area->Add(Bar, true, false); }), QStringLiteral("Bar is already in SafeArea1.Items"));
    EXPECT_EQ(Message([&] { Second->SetControl(Bar); }), QStringLiteral("Bar is already in SafeArea1.Items"));
    EXPECT_EQ(F.Area->Items()->Count(), 2);
    EXPECT_EQ(Second->Control(), Other);
}

TEST(SafeAreaTest, ControlGoingAwayLeavesAnEmptyItem)
{
    TSafeAreaFixture F;
    auto* Bar = F.AddPanel(QStringLiteral("Bar"), { 0, 0, 400, 50 });
    TSafeAreaItem* Item = F.Area->Add(Bar, true, false);
    F.Area->SetSimulatedInsets({ 0, 44, 0, 0 });
    Bar->Free();
    EXPECT_EQ(Item->Control(), nullptr);
    EXPECT_EQ(F.Area->Items()->Count(), 1);
    // This refresh runs over the empty item and must not reach for the freed panel.
    F.Area->SetSimulatedInsets({ 0, 20, 0, 0 });
    auto* Next = F.AddPanel(QStringLiteral("Next"), { 0, 0, 400, 50 });
    // Assigning a control applies the insets in use, 20 by now, at once.
    Item->SetControl(Next);
    EXPECT_FLOAT_EQ(Next->Margins()->Top(), 20);
}

TEST(SafeAreaTest, LoadingAcceptsDuplicatesAndLoadedClearsTheLaterOnes)
{
    TSafeAreaFixture F;
    auto* Bar = F.AddPanel(QStringLiteral("Bar"), { 0, 0, 400, 50 });
    // Between Loading and Loaded the duplicate check is put off, so the second SetControl does not
    // throw as it otherwise would; Loaded then keeps the first holder.
    F.Area->Loading();
    F.Area->Items()->Add()->SetControl(Bar);
    F.Area->Items()->Add()->SetControl(Bar);
    F.Area->Loaded();
    EXPECT_EQ(F.Area->Items()->Items(0)->Control(), Bar);
    EXPECT_EQ(F.Area->Items()->Items(1)->Control(), nullptr);
}
