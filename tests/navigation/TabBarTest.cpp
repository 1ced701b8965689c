// The tab bar: tab cells among visible items, the content layout, badges, selection by code and
// by click with OnChanging, the sliding indicator on the manual clock, colours, the bound tab
// control, the style controller and the image list going away.

#include "navigation/Quarvel.TabBar.h"

#include "controls/Quarvel.Badge.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Bitmap.h"
#include "framework/Clock.h"
#include "framework/Forms.h"
#include "framework/Hints.h"
#include "framework/ImageList.h"
#include "framework/TabControl.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;

namespace {

// The form owns the bar, and gtest builds a fresh fixture for each test, so the tabs and the log
// start anew. The expected coordinates rest on a bar 360 wide and 64 high with three tabs, 120 for
// each tab.
struct TTabBarFixture : ::testing::Test {
    std::unique_ptr<fw::TForm> Form = std::make_unique<fw::TForm>(nullptr);
    TQuarvelTabBar* Bar = nullptr;
    QStringList Log;

    void SetUp() override
    {
        Bar = new TQuarvelTabBar(Form.get());
        Bar->SetParent(Form.get());
        Bar->SetFollowStyle(false);
        // Without padding the cells start at 0,0 and share the full 360, which the expected
        // rectangles count on.
        Bar->Padding()->SetRect({ 0, 0, 0, 0 });
        for (int32_t I = 0; I < 3; ++I)
            Bar->Items()->Add();
        // Attached after the tabs are added, so nothing raised while they were set up reaches the
        // log. The handler reads the index back from the bar, so a line also proves that the new
        // index is in force when the event comes.
        Bar->SetOnChange([this](fw::TObject*) { Log << QStringLiteral("Change %1").arg(Bar->TabIndex()); });
    }

    TQuarvelTabBarItem* Item(int32_t I) const { return Bar->Items()->GetItem(I); }

    void ClickTab(int32_t I) { Item(I)->Cell()->Click(); }

    // Hands over the log and empties it, so each check sees only what was raised since the last
    // call.
    QStringList Take()
    {
        QStringList R = Log;
        Log.clear();
        return R;
    }
};

} // namespace

using TabBarTest = TTabBarFixture;

TEST_F(TabBarTest, TabsShareTheWidthAmongVisibleItems)
{
    EXPECT_EQ(Item(2)->Text(), QStringLiteral("Tab 3"));
    EXPECT_EQ(Item(0)->Cell()->BoundsRect(), fw::TRectF(0, 0, 120, 64));
    // The two tabs left share the width: 360 / 2 = 180 each, with no gap where the hidden one
    // stood.
    Item(1)->SetVisible(false);
    EXPECT_FALSE(Item(1)->Cell()->Visible());
    EXPECT_EQ(Item(0)->Cell()->BoundsRect(), fw::TRectF(0, 0, 180, 64));
    EXPECT_EQ(Item(2)->Cell()->BoundsRect(), fw::TRectF(180, 0, 360, 64));
    // A hidden tab has no place, so its rectangle is empty rather than the last one it had.
    EXPECT_EQ(Bar->TabRect(Item(1)), fw::TRectF());
}

TEST_F(TabBarTest, IconAndCaptionAreCentredAsOneBlock)
{
    Item(0)->SetIconData(QStringLiteral("M0 0 L10 0 L10 10 Z"));
    ASSERT_NE(Item(0)->Icon(), nullptr);
    // Caption 12 x 1.4 = 16.8 high; with a 24 icon the block is 42.8 high, 10.6 below the top.
    EXPECT_FLOAT_EQ(Item(0)->Caption()->Height(), 16.8f);
    EXPECT_NEAR(Item(0)->Icon()->Position()->Y(), 10.6f, 1e-4);
    // The caption starts below the icon's 24 and a gap of 2; that gap is also part of the block:
    // 24 + 2 + 16.8 = 42.8.
    EXPECT_NEAR(Item(0)->Caption()->Position()->Y(), 10.6f + 26, 1e-4);
    // Centred across the tab: (120 - 24) / 2 = 48.
    EXPECT_FLOAT_EQ(Item(0)->Icon()->Position()->X(), 48);
    // Without labels only the icon is centred.
    Bar->SetShowLabels(false);
    EXPECT_FALSE(Item(0)->Caption()->Visible());
    // With the caption gone the icon alone is centred: (64 - 24) / 2 = 20.
    EXPECT_FLOAT_EQ(Item(0)->Icon()->Position()->Y(), 20);
    EXPECT_TRUE(Item(1)->Caption()->Visible()); // no icon: the caption stays

    // Unreadable path data gives an empty icon, nothing raised.
    Item(1)->SetIconData(QStringLiteral("M 1 @@"));
    ASSERT_NE(Item(1)->Icon(), nullptr);
    EXPECT_TRUE(Item(1)->Icon()->Data()->IsEmpty());
}

TEST_F(TabBarTest, BadgesShowForAnyTextButEmptyAndZero)
{
    // "00" is there to show that the text itself is compared with "0", not its numeric value.
    const struct {
        const char* Text;
        bool Shown;
    } Cases[] = { { "", false }, { "0", false }, { "00", true }, { "7", true } };
    for (const auto& Case : Cases) {
        Item(0)->SetBadgeText(QLatin1String(Case.Text));
        EXPECT_EQ(Item(0)->Badge()->Visible(), Case.Shown) << Case.Text;
    }
    // Without an icon the badge sits in the tab's top-right corner.
    TQuarvelBadge* Badge = Item(0)->Badge();
    // The badge's own width is read back, since it depends on the text; the gap to the right and
    // top edges is 2.
    EXPECT_FLOAT_EQ(Badge->Position()->X(), 120 - Badge->Width() - 2);
    EXPECT_FLOAT_EQ(Badge->Position()->Y(), 2);
}

TEST_F(TabBarTest, TabIndexInCodeClampsAndMovesTheIndicatorAtOnce)
{
    EXPECT_TRUE(Bar->Indicator()->Visible());
    // With three tabs, 7 is cut to the last index 2, and -5 to -1, which means no tab is selected.
    // Every step differs from the index before it, starting at 0, so each one raises OnChange
    // once.
    const struct {
        int32_t Set;
        int32_t Expected;
    } Cases[] = { { 7, 2 }, { -5, -1 }, { 1, 1 } };
    for (const auto& Case : Cases) {
        Bar->SetTabIndex(Case.Set);
        EXPECT_EQ(Bar->TabIndex(), Case.Expected);
    }
    EXPECT_EQ(Take(), QStringList({ "Change 2", "Change -1", "Change 1" }));
    Bar->SetTabIndex(-1);
    EXPECT_FALSE(Bar->Indicator()->Visible());
    Bar->SetTabIndex(1);
    EXPECT_TRUE(Bar->Indicator()->Visible());
    // Tab 1 starts at 120 and the indicator is inset by 6. No clock is advanced here, so the move
    // has to be immediate.
    EXPECT_FLOAT_EQ(Bar->Indicator()->Position()->X(), 126);

    // A disabled tab can be chosen in code, not by click.
    Item(2)->SetEnabled(false);
    EXPECT_FLOAT_EQ(Item(2)->Cell()->Opacity(), 0.4f);
    // Drops the events of the two selections above, so the empty log below speaks for the click
    // alone.
    Take();
    ClickTab(2);
    EXPECT_EQ(Bar->TabIndex(), 1);
    EXPECT_TRUE(Take().isEmpty());
    Bar->SetTabIndex(2);
    EXPECT_EQ(Bar->TabIndex(), 2);
}

TEST_F(TabBarTest, ClickAsksOnChangingThenSlidesTheIndicator)
{
    // The handler captures this by reference, so the same handler first refuses and later accepts.
    bool Allow = false;
    Bar->SetOnChanging([&](fw::TObject*, int32_t NewIndex, bool& A) {
        Log << QStringLiteral("Changing %1").arg(NewIndex);
        A = Allow;
    });
    ClickTab(2);
    // A refusal leaves the old index, and the log shows that OnChange is not raised either.
    EXPECT_EQ(Bar->TabIndex(), 0);
    EXPECT_EQ(Take(), QStringList({ "Changing 2" }));

    Allow = true;
    const float Start = Bar->Indicator()->Position()->X();
    ClickTab(2);
    EXPECT_EQ(Take(), QStringList({ "Changing 2", "Change 2" }));
    EXPECT_TRUE(Item(2)->Caption()->Font()->Style().testFlag(fw::TFontStyle::fsBold));
    EXPECT_FLOAT_EQ(Bar->Indicator()->Position()->X(), Start); // the slide has not started yet
    fw::TClock::Advance(100);
    // Somewhere between the two resting places, 6 and 246; the exact value depends on the easing,
    // so only the bounds are checked.
    const float Mid = Bar->Indicator()->Position()->X();
    EXPECT_GT(Mid, Start);
    EXPECT_LT(Mid, 246);
    fw::TClock::Advance(150);
    // After 250 ms in all the slide is over: tab 2 starts at 240, plus the inset of 6.
    EXPECT_FLOAT_EQ(Bar->Indicator()->Position()->X(), 246);

    // Without animation the indicator jumps.
    Bar->SetAnimated(false);
    ClickTab(0);
    EXPECT_FLOAT_EQ(Bar->Indicator()->Position()->X(), 6);
}

TEST_F(TabBarTest, IndicatorColourAndShape)
{
    Bar->SetIndicatorColor(0xFF00FF00);
    // The colour set above has no effect yet, because the selected style is not the custom one.
    // The style's own blue is used, with a low alpha behind the tab.
    EXPECT_EQ(Bar->Indicator()->Fill()->Color(), 0x26007BFFu);
    EXPECT_FLOAT_EQ(Bar->Indicator()->XRadius(), Bar->Indicator()->Height() / 2);
    Bar->SetIndicatorStyle(TQuarvelTabIndicatorStyle::tisLineBottom);
    // The line uses the same blue, but opaque.
    EXPECT_EQ(Bar->Indicator()->Fill()->Color(), 0xFF007BFFu);
    // 3 high at the bottom edge (64 - 3 = 61) and 24 in from both sides of the 120 wide tab.
    EXPECT_EQ(Bar->Indicator()->BoundsRect(), fw::TRectF(24, 61, 96, 64));
    // Only the custom style brings the indicator colour set at the start into use.
    Bar->SetSelectedStyle(TQuarvelButtonStyle::bsCustomColour);
    EXPECT_EQ(Bar->Indicator()->Fill()->Color(), 0xFF00FF00u);
    Bar->SetIndicatorStyle(TQuarvelTabIndicatorStyle::tisNone);
    EXPECT_FALSE(Bar->Indicator()->Visible());
}

TEST_F(TabBarTest, DrivesTheTabControlPageByPage)
{
    auto* Tabs = new fw::TTabControl(Form.get());
    Tabs->SetParent(Form.get());
    for (int32_t I = 0; I < 2; ++I) {
        auto* Page = new fw::TTabItem(Form.get());
        Page->SetParent(Tabs);
    }
    // Chosen before the tab control is bound, so the check after binding shows that the bar passes
    // its index on at once and not just at the next change.
    Bar->SetTabIndex(1);
    Bar->SetTabControl(Tabs);
    EXPECT_EQ(Tabs->TabIndex(), 1);
    ClickTab(0);
    EXPECT_EQ(Tabs->TabIndex(), 0);
    ClickTab(2); // no third page: the tab control keeps its page
    EXPECT_EQ(Tabs->TabIndex(), 0);
    // The bar must drop its pointer when the tab control is freed first, or it would go on driving
    // a dead object.
    delete Tabs;
    EXPECT_EQ(Bar->TabControl(), nullptr);
}

TEST_F(TabBarTest, StyleControllerSelectedColourSwitchesToCustomColour)
{
    auto Controller = std::make_unique<TQuarvelStyleController>(nullptr);
    Controller->TabBarStyles()->SetSelectedColor(0xFF112233);
    Controller->TabBarStyles()->SetShowLabels(TQuarvelStyleBoolean::sbFalse);
    // Set before the link is made: the controller gives no indicator colour, so this one has to
    // survive. It also shows that the selected colour of the controller is not used for the
    // indicator.
    Bar->SetIndicatorColor(0xFF445566);
    Bar->SetStyleController(Controller.get());
    EXPECT_EQ(Bar->SelectedStyle(), TQuarvelButtonStyle::bsCustomColour);
    EXPECT_EQ(Bar->GetSelectedTabColor(), 0xFF112233u);
    EXPECT_FALSE(Bar->ShowLabels());
    EXPECT_EQ(Bar->Indicator()->Fill()->Color(), 0xFF445566u);
    // Tab 0 is the selected one, so its caption takes the selected colour.
    EXPECT_EQ(Item(0)->Caption()->FontColor(), 0xFF112233u);
}

TEST_F(TabBarTest, RemovedImageListRebuildsWithPathIconsAndCaptions)
{
    auto* List = new fw::TImageList(Form.get());
    fw::TBitmap Square(8, 8);
    Square.Clear(0xFFFF0000);
    List->AddOrSet(QStringLiteral("Sq"), { 1 }, { &Square });
    Bar->SetImages(List);
    Item(0)->SetImageIndex(0);
    Item(1)->SetImageIndex(0);
    // This tab has both an image and path data, so it has something to fall back on once the list
    // is gone; tab 0 has only its caption.
    Item(1)->SetIconData(QStringLiteral("M0 0 L4 4"));
    ASSERT_NE(Item(0)->Glyph(), nullptr);
    // Tab 0 is selected, so its glyph takes the selected index. The list holds a single image, yet
    // 3 is passed on as it stands.
    Item(0)->SetSelectedImageIndex(3);
    EXPECT_EQ(Item(0)->Glyph()->ImageIndex(), 3);
    delete List;
    EXPECT_EQ(Bar->Images(), nullptr);
    EXPECT_EQ(Item(0)->Glyph(), nullptr);
    EXPECT_EQ(Item(1)->Icon() != nullptr, true);
    EXPECT_TRUE(Item(0)->Caption()->Visible());
}

// Deleting or clearing tabs left the removed tabs' cells on the bar, drawn over the rebuilt tabs
// and still clickable with their old index.
TEST_F(TabBarTest, RemovedTabsTakeTheirCellsAlong)
{
    // Counts the cells by their type, since the bar has other children besides them.
    const auto Cells = [this] {
        int32_t Count = 0;
        for (const fw::TFmxObject* Child : Bar->Children())
            Count += dynamic_cast<const fw::TLayout*>(Child) != nullptr;
        return Count;
    };
    ASSERT_EQ(Cells(), 3);
    Bar->Items()->Delete(0);
    EXPECT_EQ(Cells(), 2);
    EXPECT_EQ(Item(0)->Cell()->BoundsRect(), fw::TRectF(0, 0, 180, 64));
    // The tag holds the tab's index and has to be renumbered after a deletion: this tab was number
    // 2 before.
    EXPECT_EQ(Item(1)->Cell()->Tag(), 1);
    // Freeing the item itself is a second way to remove a tab and must clean up as Delete does.
    Item(1)->Free();
    EXPECT_EQ(Cells(), 1);
    Bar->Items()->Clear();
    EXPECT_EQ(Cells(), 0);
    EXPECT_EQ(Bar->TabIndex(), -1);
}

TEST_F(TabBarTest, ATabShowsItsHintOnTheForm)
{
    Item(1)->SetHint(QStringLiteral("Your messages"));
    // The form takes mouse positions in its own coordinates, so a point inside each cell is
    // converted first.
    const fw::TPointF OnTab = Item(1)->Cell()->LocalToAbsolute(fw::TPointF(10, 10));
    const fw::TPointF OnPlainTab = Item(0)->Cell()->LocalToAbsolute(fw::TPointF(10, 10));
    fw::THintDisplay& Hints = Form->HintDisplay();
    Form->MouseMove({}, OnTab.X, OnTab.Y);
    fw::TClock::Advance(fw::THintDisplay::HintPause);
    ASSERT_TRUE(Hints.Showing());
    EXPECT_EQ(Hints.Text(), QStringLiteral("Your messages"));
    Form->MouseMove({}, OnPlainTab.X, OnPlainTab.Y); // a tab without a hint shows none
    EXPECT_FALSE(Hints.Showing());
    // A full pause more, to prove that no hint turns up late for the plain tab.
    fw::TClock::Advance(fw::THintDisplay::HintPause);
    EXPECT_FALSE(Hints.Showing());
    // Clearing the hint while the mouse is elsewhere must count when it comes back to the tab.
    Item(1)->SetHint(QString());
    Form->MouseMove({}, OnTab.X, OnTab.Y);
    fw::TClock::Advance(fw::THintDisplay::HintPause);
    EXPECT_FALSE(Hints.Showing());
}
