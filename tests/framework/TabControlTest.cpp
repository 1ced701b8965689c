// The tab control: the active tab and its page, OnChange and what it sees, hidden tabs, header
// clicks, the slide on the manual clock, the change-tab action, streams and the two looks.

#include "framework/TabControl.h"
#include "framework/Clock.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Styles.h"

#include "tests/PixelProbe.h"
#include "tests/framework/FreedMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace fw;

namespace {

int32_t TabControlLuma(TAlphaColor C)
{
    return int32_t((C >> 16) & 0xFF) + int32_t((C >> 8) & 0xFF) + int32_t(C & 0xFF);
}

bool PageShown(const TTabItem* Item)
{
    return static_cast<const TControl*>(Item)->Visible();
}

class TabControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetClientSize(300, 200);
        Tabs = new TTabControl(Form.get());
        Tabs->SetParent(Form.get());
        Tabs->SetBounds(0, 0, 300, 200);
        for (const char* Name : { "One", "Two", "Three", "Four" }) {
            auto* Item = new TTabItem(Form.get());
            Item->SetName(QLatin1String(Name));
            Item->SetText(QLatin1String(Name));
            Item->SetParent(Tabs);
        }
        Tabs->SetOnChange([this](TObject*) {
            // What a handler sees: the new tab active, its page the only one shown.
            QString Shown;
            for (int32_t I = 0; I < Tabs->TabCount(); ++I)
                if (PageShown(Tabs->Tabs(I)))
                    Shown += Tabs->Tabs(I)->Name() + QLatin1Char(' ');
            Log << QStringLiteral("Change %1, shown %2").arg(Tabs->ActiveTab()->Name(), Shown.trimmed());
        });
    }

    QStringList Take()
    {
        QStringList R = Log;
        Log.clear();
        return R;
    }

    TTabItem* Tab(int32_t I) const { return Tabs->Tabs(I); }

    std::unique_ptr<TForm> Form;
    TTabControl* Tabs = nullptr;
    QStringList Log;
};

TEST_F(TabControlTest, FirstTabIsActiveAndOnlyTheActivePageShows)
{
    EXPECT_EQ(Tabs->TabCount(), 4);
    EXPECT_EQ(Tabs->ActiveTab(), Tab(0));
    EXPECT_EQ(Tabs->TabIndex(), 0);
    EXPECT_TRUE(Tab(0)->IsSelected());
    EXPECT_TRUE(PageShown(Tab(0)));
    EXPECT_FALSE(PageShown(Tab(1)));
    // Pages fill the control below the header strip; every tab keeps its own Visible.
    EXPECT_EQ(Tab(0)->BoundsRect(), TRectF(0, 32, 300, 200));
    EXPECT_TRUE(Tab(1)->Visible());

    Tabs->SetTabPosition(TTabPosition::Bottom);
    EXPECT_EQ(Tab(0)->BoundsRect(), TRectF(0, 0, 300, 168));
    Tabs->SetTabPosition(TTabPosition::None);
    EXPECT_EQ(Tab(0)->BoundsRect(), TRectF(0, 0, 300, 200));
    EXPECT_TRUE(Tab(0)->HeaderRect().IsEmpty());
}

TEST_F(TabControlTest, OnChangeFiresOnceAfterTheNewPageShows)
{
    Tabs->SetActiveTab(Tab(1));
    Tabs->SetActiveTab(Tab(1)); // no change, no event
    Tabs->SetTabIndex(3);
    Tab(2)->SetIsSelected(true);
    Tabs->SetTabIndex(9); // out of range: ignored
    EXPECT_EQ(
        Take(), (QStringList { "Change Two, shown Two", "Change Four, shown Four", "Change Three, shown Three" }));
    EXPECT_EQ(Tabs->TabIndex(), 2);
}

TEST_F(TabControlTest, HiddenTabsHaveNoHeaderAndAreSkipped)
{
    Tab(2)->SetVisible(false);
    EXPECT_TRUE(Tab(2)->HeaderRect().IsEmpty());
    // The headers close up: the fourth follows the second.
    EXPECT_EQ(Tab(3)->HeaderRect().Left, Tab(1)->HeaderRect().Right);
    Tabs->SetActiveTab(Tab(2));
    EXPECT_EQ(Tabs->ActiveTab(), Tab(0));
    EXPECT_TRUE(Take().isEmpty());

    // A click on a header goes through the form's routing.
    const TRectF H = Tab(1)->HeaderRect();
    Form->MouseDown(mbLeft, ssLeft, H.Left + 5, H.Top + 5);
    Form->MouseUp(mbLeft, {}, H.Left + 5, H.Top + 5);
    EXPECT_EQ(Tabs->ActiveTab(), Tab(1));
    EXPECT_TRUE(Tabs->Next(TTabTransition::None));
    EXPECT_EQ(Tabs->ActiveTab(), Tab(3));
    EXPECT_FALSE(Tabs->Next(TTabTransition::None));
    EXPECT_TRUE(Tabs->Previous(TTabTransition::None));
    EXPECT_EQ(Tabs->ActiveTab(), Tab(1));

    // Shown again, the tab can be chosen.
    Tab(2)->SetVisible(true);
    Tabs->SetActiveTab(Tab(2));
    EXPECT_EQ(Tabs->ActiveTab(), Tab(2));
}

TEST_F(TabControlTest, RemovingTheActiveTabActivatesItsNeighbour)
{
    Tabs->SetActiveTab(Tab(3));
    Take();
    Tab(3)->Free();
    EXPECT_EQ(Tabs->ActiveTab(), Tab(2));
    EXPECT_EQ(Take(), (QStringList { "Change Three, shown Three" }));
}

TEST_F(TabControlTest, SlideChangesTheTabAtOnceAndMovesThePagesOnTheClock)
{
    TTabItem* From = Tab(0);
    TTabItem* To = Tab(1);
    Tabs->SetActiveTabWithTransition(To, TTabTransition::Slide);
    EXPECT_EQ(Tabs->ActiveTab(), To);
    EXPECT_EQ(Take(), (QStringList { "Change Two, shown Two" }));
    EXPECT_TRUE(Tabs->IsTransitionRunning());
    EXPECT_TRUE(PageShown(From)); // still sliding out
    EXPECT_EQ(To->Position()->X(), 300); // enters from the right

    TClock::Advance(100);
    EXPECT_GT(To->Position()->X(), 0);
    EXPECT_LT(To->Position()->X(), 300);
    EXPECT_FLOAT_EQ(From->Position()->X(), To->Position()->X() - 300);

    TClock::Advance(150);
    EXPECT_FALSE(Tabs->IsTransitionRunning());
    EXPECT_EQ(To->Position()->X(), 0);
    EXPECT_FALSE(PageShown(From));

    // Reversed comes in from the left; a new change finishes a running slide first.
    Tabs->SetActiveTabWithTransition(From, TTabTransition::Slide, TTabTransitionDirection::Reversed);
    EXPECT_EQ(From->Position()->X(), -300);
    Tabs->SetActiveTab(Tab(2));
    EXPECT_FALSE(Tabs->IsTransitionRunning());
    EXPECT_FALSE(PageShown(From));
    EXPECT_FALSE(PageShown(To));
    EXPECT_EQ(From->Position()->X(), 0);
}

TEST_F(TabControlTest, ChangeTabActionSlidesToItsTabUnlessAHandlerTakesIt)
{
    auto* Action = new TChangeTabAction(Form.get());
    EXPECT_EQ(Action->Transition(), TTabTransition::Slide);
    Action->SetTab(Tab(3));
    EXPECT_TRUE(Action->Execute());
    EXPECT_EQ(Tabs->ActiveTab(), Tab(3));
    EXPECT_TRUE(Tabs->IsTransitionRunning());
    TClock::Advance(300);

    Action->SetTab(Tab(1));
    Action->SetTransition(TTabTransition::None);
    Action->Execute();
    EXPECT_EQ(Tabs->ActiveTab(), Tab(1));
    EXPECT_FALSE(Tabs->IsTransitionRunning());

    // A handler of its own replaces the change; so does a disabled action.
    Action->SetTab(Tab(0));
    Action->SetEnabled(false);
    EXPECT_FALSE(Action->Execute());
    Action->SetEnabled(true);
    int Handled = 0;
    Action->SetOnExecute([&Handled](TObject*) { ++Handled; });
    Action->Execute();
    EXPECT_EQ(Handled, 1);
    EXPECT_EQ(Tabs->ActiveTab(), Tab(1));

    Tab(0)->Free();
    EXPECT_EQ(Action->Tab(), nullptr);
}

// Fault: laying the pages out went on with the next page after a page's resize handler had freed
// the tab control.
TEST(TabControlPages, APageResizeHandlerMayFreeTheTabControl)
{
    TTabControl* Tabs = Create<fwtest::TPoisonedOnFree<TTabControl>>(nullptr);
    Tabs->SetBounds(0, 0, 300, 200);
    TTabItem* Pages[2];
    for (TTabItem*& Page : Pages) {
        Page = new TTabItem(nullptr);
        Page->SetParent(Tabs);
    }
    const void* Memory = Tabs;
    Pages[0]->SetOnResize([&Tabs](TObject*) { FreeAndNil(Tabs); });
    Tabs->SetBounds(0, 0, 400, 200);
    EXPECT_EQ(Tabs, nullptr);
    EXPECT_TRUE(fwtest::TPoisonedOnFree<TTabControl>::UntouchedSinceFreed(Memory));
}

TEST(TabControlStreams, TabIndexAndHiddenTabsSurviveAStreamWithoutOnChange)
{
    RegisterFrameworkClasses();
    auto* Form = new TForm(nullptr);
    Form->SetName(QStringLiteral("TabForm"));
    auto* Tabs = new TTabControl(Form);
    Tabs->SetName(QStringLiteral("Tabs"));
    Tabs->SetParent(Form);
    for (const char* Name : { "A", "B", "C" }) {
        auto* Item = new TTabItem(Form);
        Item->SetName(QLatin1String(Name));
        Item->SetParent(Tabs);
    }
    Tabs->Tabs(1)->SetVisible(false);
    Tabs->SetTabIndex(2);
    auto* Go = new TChangeTabAction(Form);
    Go->SetName(QStringLiteral("Go"));
    Go->SetTab(Tabs->Tabs(0));
    const QString Text = WriteComponentText(Form);
    Form->Free();

    auto* Back = dynamic_cast<TForm*>(ReadComponentText(Text));
    ASSERT_NE(Back, nullptr);
    auto* BackTabs = dynamic_cast<TTabControl*>(Back->FindComponent(QStringLiteral("Tabs")));
    ASSERT_NE(BackTabs, nullptr);
    EXPECT_EQ(BackTabs->TabIndex(), 2);
    EXPECT_TRUE(BackTabs->Tabs(0)->Visible()); // an inactive page is still a visible tab
    EXPECT_FALSE(BackTabs->Tabs(1)->Visible());
    EXPECT_TRUE(PageShown(BackTabs->Tabs(2)));
    EXPECT_FALSE(PageShown(BackTabs->Tabs(0)));
    auto* BackGo = dynamic_cast<TChangeTabAction*>(Back->FindComponent(QStringLiteral("Go")));
    ASSERT_NE(BackGo, nullptr);
    EXPECT_EQ(BackGo->Tab(), BackTabs->Tabs(0));
    EXPECT_FALSE(Text.contains(QStringLiteral("Transition"))); // the default slide is not written
    EXPECT_EQ(WriteComponentText(Back), Text);
    Back->Free();
}

TEST(TabControlLooks, StripAndPageFollowTheLook)
{
    int32_t Strip[2] = {};
    int32_t Page[2] = {};
    int32_t Mark[2] = {};
    int32_t TextLuma[2] = {}; // the header text pixel farthest from the strip's own colour
    for (int Dark = 0; Dark < 2; ++Dark) {
        TForm Form(nullptr);
        Form.SetClientSize(300, 200);
        auto* Book = new TStyleBook(&Form);
        Book->SetLook(Dark ? TStyleLook::Dark : TStyleLook::Light);
        Form.SetStyleBook(Book);
        auto* Tabs = new TTabControl(&Form);
        Tabs->SetParent(&Form);
        Tabs->SetBounds(0, 0, 300, 200);
        auto* Item = new TTabItem(&Form);
        Item->SetText(QStringLiteral("Tab"));
        Item->SetParent(Tabs);
        std::unique_ptr<TBitmap> Shot(Form.MakeScreenshot());
        Strip[Dark] = TabControlLuma(PixelAt(*Shot, 280, 10)); // the strip beyond the only header
        Page[Dark] = TabControlLuma(PixelAt(*Shot, 150, 120));
        const TRectF H = Item->HeaderRect();
        const TAlphaColor M = PixelAt(*Shot, int32_t(H.Left) + 3, int32_t(H.Bottom) - 1); // the active mark
        Mark[Dark] = int32_t(M & 0xFF) - int32_t((M >> 16) & 0xFF); // blue over red: the accent
        TextLuma[Dark] = Dark ? 0 : 3 * 255;
        for (int32_t Y = int32_t(H.Top); Y < int32_t(H.Bottom) - 4; ++Y)
            for (int32_t X = int32_t(H.Left); X < int32_t(H.Right); ++X) {
                const int32_t L = TabControlLuma(PixelAt(*Shot, X, Y));
                TextLuma[Dark] = Dark ? std::max(TextLuma[Dark], L) : std::min(TextLuma[Dark], L);
            }
    }
    EXPECT_GT(Strip[0], 3 * 0xC0);
    EXPECT_LT(Strip[1], 3 * 0x50);
    EXPECT_GT(Page[0], 3 * 0xF0);
    EXPECT_LT(Page[1], 3 * 0x40);
    EXPECT_GT(Mark[0], 100);
    EXPECT_GT(Mark[1], 100);
    EXPECT_LT(TextLuma[0], 3 * 0x60); // dark caption on the light strip
    EXPECT_GT(TextLuma[1], 3 * 0xB0); // light caption on the dark strip
}

} // namespace
