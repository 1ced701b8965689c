// The navigation menu: rows bound to a tab control, a drawer and actions; selection, activation
// and the idle re-sync; row geometry and auto height; shortened texts; the compact rail; keys and
// pointer slop; the tinted icon cache.

#include "navigation/Quarvel.NavMenu.h"

#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.h"
#include "registration/Quarvel.Registration.h"

#include "framework/Actions.h"
#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Clock.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Hints.h"
#include "framework/ImageList.h"
#include "framework/Messages.h"
#include "framework/MultiView.h"
#include "framework/TabControl.h"

#include "../PixelProbe.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;
using enum TQuarvelNavItemKind;

namespace {

// Delivers the idle message on which the menu compares the active page with its selection. Tests
// call it where a running application would become idle, so they choose the moment of the re-sync.
void SendIdle()
{
    fw::TMessageManager::DefaultManager().SendMessage(nullptr, new fw::TIdleMessage());
}

// Puts a menu and a three-page tab control on one form. The menu's change and click events go into
// one log, so tests can check their order as well as their number. OnChange records the index as
// it stands when the event fires.
struct TNavMenuFixture : ::testing::Test {
    std::unique_ptr<fw::TForm> Form = std::make_unique<fw::TForm>(nullptr);
    fw::TTabControl* Tabs = nullptr;
    QList<fw::TTabItem*> Pages;
    TQuarvelNavMenu* Menu = nullptr;
    QStringList Log;

    void SetUp() override
    {
        // 1000 pixels is above the 768 at which a responsive drawer docks, so the docking test
        // starts on the wide side.
        Form->SetClientSize(1000, 700);
        Tabs = new fw::TTabControl(Form.get());
        Tabs->SetParent(Form.get());
        Tabs->SetBounds(260, 0, 700, 700);
        for (const char* Name : { "Home", "Mail", "Other" }) {
            auto* Page = new fw::TTabItem(Form.get());
            Page->SetText(QLatin1String(Name));
            // The form owns the pages, while the tab control is only their parent. Home is added
            // first, and the tests count on it being the active page at the start.
            Page->SetParent(Tabs);
            Pages << Page;
        }
        Menu = new TQuarvelNavMenu(Form.get());
        Menu->SetParent(Form.get());
        Menu->SetTabControl(Tabs);
        Menu->SetOnChange([this](fw::TObject*) { Log << QStringLiteral("Change %1").arg(Menu->ItemIndex()); });
        Menu->SetOnItemClick([this](fw::TObject*, int32_t I) { Log << QStringLiteral("Click %1").arg(I); });
    }

    /// Header "Main", Home, Mail, divider, Help (no tab).
    void AddStandardRows()
    {
        // The rows get indexes 0 to 4 in this order. Only 1, 2 and 4 can be selected, as 0 is the
        // header and 3 the divider; tests use these numbers directly.
        Menu->Items()->AddHeader(QStringLiteral("Main"));
        Menu->Items()->AddItem(QStringLiteral("Home"), -1, Pages[0]);
        Menu->Items()->AddItem(QStringLiteral("Mail"), -1, Pages[1]);
        Menu->Items()->AddDivider();
        Menu->Items()->AddItem(QStringLiteral("Help"), -1, nullptr);
    }

    QStringList Take()
    {
        // Also used to throw away entries caused by a test's own setup before the step under test.
        QStringList R = Log;
        Log.clear();
        return R;
    }
};

/// A 16 x 16 white square whose outer ring is half transparent: the soft edge a tint must keep.
std::unique_ptr<fw::TBitmap> SoftSquare()
{
    auto Bitmap = std::make_unique<fw::TBitmap>(16, 16);
    // The whole bitmap starts half transparent. The loop then makes the inner 12 x 12 pixels
    // opaque, which leaves a ring two pixels wide: (0, 8) samples the ring and (8, 8) the solid
    // centre.
    Bitmap->Clear(0x80FFFFFF);
    fw::TBitmapData Data;
    if (Bitmap->Map(fw::TMapAccess::Write, Data)) {
        for (int32_t Y = 2; Y < 14; ++Y)
            for (int32_t X = 2; X < 14; ++X)
                Data.SetPixel(X, Y, 0xFFFFFFFF);
        Bitmap->Unmap(Data);
    }
    return Bitmap;
}

} // namespace

using NavMenuTest = TNavMenuFixture;

TEST_F(NavMenuTest, ItemIndexClampsAndRefusesHeadersAndDividers)
{
    AddStandardRows();
    const struct {
        int32_t Set;
        int32_t Expected;
    } Cases[] = { { 2, 2 }, { 99, 4 }, { -5, -1 }, { 0, -1 }, { 3, -1 }, { 1, 1 } };
    // 99 is clamped to the last row, 4, and -5 to -1. Asking for the header or the divider clears
    // the selection rather than moving to a neighbour, and the last case shows that a normal index
    // still works afterwards.
    for (const auto& Case : Cases) {
        Menu->SetItemIndex(Case.Set);
        EXPECT_EQ(Menu->ItemIndex(), Case.Expected) << Case.Set;
    }
    Take();
    // Row 1 is already selected, so setting it again must not report a change.
    Menu->SetItemIndex(1);
    EXPECT_TRUE(Take().isEmpty());

    // With a header last, an index past the end finds no item.
    Menu->Items()->AddHeader(QStringLiteral("Tail"));
    // 99 now clamps to row 5, the new header, which is refused. The search does not step back to
    // Help at 4.
    Menu->SetItemIndex(99);
    EXPECT_EQ(Menu->ItemIndex(), -1);
    EXPECT_EQ(Menu->SelectedItem(), nullptr);
}

TEST_F(NavMenuTest, ActivationShowsThePageReportsAndThenHidesTheDrawer)
{
    AddStandardRows();
    auto* Drawer = new fw::TMultiView(Form.get());
    Drawer->SetParent(Form.get());
    Drawer->SetMode(fw::TMultiViewMode::Drawer);
    Drawer->SetOnStartHiding([this](fw::TObject*) { Log << QStringLiteral("Hide"); });
    // The drawer has to be open first, or there would be nothing to hide and no "Hide" entry.
    Drawer->ShowMaster();
    Menu->SetMultiView(Drawer);

    Menu->MouseDown(fw::TMouseButton::mbLeft, {}, 10, Menu->RowTop(2) + 10);
    Menu->MouseUp(fw::TMouseButton::mbLeft, {}, 10, Menu->RowTop(2) + 10);
    EXPECT_EQ(Tabs->ActiveTab(), Pages[1]);
    // The handlers run before the drawer starts to hide. The page switch writes no log entry, so
    // it is checked separately.
    EXPECT_EQ(Take(), QStringList({ "Change 2", "Click 2", "Hide" }));

    // A docked panel is never hidden.
    Drawer->SetMode(fw::TMultiViewMode::Panel);
    // Selecting from code logs "Change 1", which is discarded. Enter then acts on the row already
    // selected, so only the click is reported.
    Menu->SetItemIndex(1);
    Take();
    uint16_t Key = fw::vkReturn;
    QChar Char;
    Menu->KeyDown(Key, Char, {});
    // KeyDown takes the key by reference and sets it to zero to mark it as handled.
    EXPECT_EQ(Key, 0);
    EXPECT_EQ(Take(), QStringList({ "Click 1" }));
}

TEST_F(NavMenuTest, RowsThatCannotActivateDoNothingNotEvenSelect)
{
    AddStandardRows();
    auto* Action = new fw::TAction(Form.get());
    Action->SetEnabled(false);
    Menu->Items()->GetItem(4)->SetAction(Action);
    Menu->Items()->GetItem(2)->SetVisible(false);
    Menu->Items()->AddItem(QStringLiteral("Off"), -1, Pages[2])->SetEnabled(false);
    // In order: the header, the hidden row, the divider, the row whose action is disabled, the row
    // disabled itself, and two indexes that name no row.
    for (int32_t Row : { 0, 2, 3, 4, 5, 99, -1 }) {
        // Clearing the selection before each press makes any unwanted selection visible, whichever
        // row came before.
        Menu->SetItemIndex(-1);
        Take();
        // RowTop is asked only for existing rows; the others press at -50, above the menu.
        const float Y = Row >= 0 && Row < Menu->Items()->Count() ? Menu->RowTop(Row) + 1 : -50;
        Menu->MouseDown(fw::TMouseButton::mbLeft, {}, 10, Y);
        Menu->MouseUp(fw::TMouseButton::mbLeft, {}, 10, Y);
        EXPECT_EQ(Menu->ItemIndex(), -1) << Row;
        EXPECT_TRUE(Take().isEmpty()) << Row;
    }
    EXPECT_EQ(Tabs->ActiveTab(), Pages[0]);
}

TEST_F(NavMenuTest, AnActionWinsOverTheTabAndTheIdleMessageFollowsThePage)
{
    AddStandardRows();
    auto* Action = new fw::TAction(Form.get());
    Action->SetText(QStringLiteral("Go to mail"));
    Action->SetOnExecute([this](fw::TObject*) {
        Log << QStringLiteral("Execute");
        Tabs->SetActiveTab(Pages[1]);
    });
    TQuarvelNavItem* Item = Menu->Items()->GetItem(4);
    // The row's own text is emptied so that the displayed text has to come from the action.
    Item->SetText(QString());
    Item->SetAction(Action);
    // The row now has both an action and a page. The action opens Mail and the link names Other,
    // so the active page tells which one was used.
    Item->SetTabItem(Pages[2]);
    EXPECT_EQ(Item->DisplayText(), QStringLiteral("Go to mail"));

    SendIdle(); // first sync: Home is active
    EXPECT_EQ(Menu->ItemIndex(), 1);
    Take();
    Menu->MouseDown(fw::TMouseButton::mbLeft, {}, 10, Menu->RowTop(4) + 5);
    Menu->MouseUp(fw::TMouseButton::mbLeft, {}, 10, Menu->RowTop(4) + 5);
    EXPECT_EQ(Take(), QStringList({ "Change 4", "Execute", "Click 4" }));
    EXPECT_EQ(Tabs->ActiveTab(), Pages[1]);
    // Row 4 is still selected although its action opened Mail. The re-sync moves the selection to
    // Mail's row and reports a change but no click.
    SendIdle();
    EXPECT_EQ(Menu->ItemIndex(), 2);
    EXPECT_EQ(Take(), QStringList({ "Change 2" }));

    // A page no row names clears the selection; an unchanged page does nothing.
    Item->SetTabItem(nullptr);
    Tabs->SetActiveTab(Pages[2]);
    SendIdle();
    SendIdle();
    EXPECT_EQ(Take(), QStringList({ "Change -1" }));

    // The action's Visible hides the row.
    Action->SetVisible(false);
    EXPECT_FLOAT_EQ(Menu->RowHeight(Item), 0);
}

TEST_F(NavMenuTest, FreedPageAndActionAreForgotten)
{
    AddStandardRows();
    // Lets the menu take note of Home as the active page, so that deleting the page below also
    // tests what the menu remembers from this sync.
    SendIdle();
    auto* Action = new fw::TAction(Form.get());
    Menu->Items()->GetItem(1)->SetAction(Action);
    delete Pages[0];
    delete Action;
    EXPECT_EQ(Menu->Items()->GetItem(1)->TabItem(), nullptr);
    EXPECT_EQ(Menu->Items()->GetItem(1)->Action(), nullptr);
    SendIdle(); // the menu's last page is gone too: no stale pointer is compared
    // Which page becomes active after the deletion is up to the tab control, so the expected row
    // is looked up from it; without an active page there is nothing to compare.
    if (fw::TTabItem* Active = Tabs->ActiveTab()) {
        EXPECT_EQ(Menu->ItemIndex(), Menu->IndexOfTab(Active));
    }
}

TEST_F(NavMenuTest, ResponsiveMultiViewDocksFromTheDockWidthOfItsOwnForm)
{
    auto* Drawer = new fw::TMultiView(Form.get());
    Drawer->SetParent(Form.get());
    Menu->SetMultiView(Drawer);
    Menu->SetResponsiveMultiView(true);
    // The form is already 1000 wide, so turning the option on docks the drawer at once, without
    // waiting for a resize.
    EXPECT_EQ(Drawer->Mode(), fw::TMultiViewMode::Panel);
    // The two widths enclose the limit: 767 is still a drawer and 768 is docked.
    Form->SetClientSize(767, 700);
    EXPECT_EQ(Drawer->Mode(), fw::TMultiViewMode::Drawer);
    Form->SetClientSize(768, 700);
    EXPECT_EQ(Drawer->Mode(), fw::TMultiViewMode::Panel);

    // The menu's form is 768 wide, so any re-evaluation would return the drawer to Panel. It
    // staying a drawer shows that resizing another form triggers none.
    Drawer->SetMode(fw::TMultiViewMode::Drawer);
    fw::TForm Other(nullptr);
    Other.SetClientSize(1200, 700);
    EXPECT_EQ(Drawer->Mode(), fw::TMultiViewMode::Drawer);
}

TEST_F(NavMenuTest, RowGeometryAndAutoHeight)
{
    Menu->Padding()->SetRect({ 0, 0, 0, 0 });
    EXPECT_FLOAT_EQ(Menu->Height(), 300); // an unloaded, empty menu keeps its size until it changes
    Menu->Items()->AddItem(QStringLiteral("A"), -1, nullptr);
    Menu->Items()->AddHeader(QStringLiteral("H"));
    Menu->Items()->AddItem(QStringLiteral("B"), -1, nullptr);
    Menu->Items()->AddItem(QStringLiteral("Hidden"), -1, nullptr)->SetVisible(false);
    // The height is 44 + 32 + 44 = 120, as the hidden row adds nothing. Row 2 therefore starts at
    // 44 + 32 = 76, and a boundary belongs to the row below it.
    EXPECT_FLOAT_EQ(Menu->Height(), 120);
    EXPECT_FLOAT_EQ(Menu->RowTop(2), 76);
    EXPECT_EQ(Menu->RowAt(75.9f), 1);
    EXPECT_EQ(Menu->RowAt(76), 2);
    EXPECT_EQ(Menu->RowAt(500), -1);

    Menu->SetCompact(true);
    // On the rail the header shrinks to 9 pixels: 44 + 9 + 44 = 97.
    EXPECT_FLOAT_EQ(Menu->Height(), 97);
    Menu->SetItemHeight(20); // below 24: ignored
    EXPECT_FLOAT_EQ(Menu->ItemHeight(), 44);
    Menu->Items()->Clear();
    // Once the menu has been laid out, an empty list takes the height of one item, unlike the
    // untouched menu at the top of the test.
    EXPECT_FLOAT_EQ(Menu->Height(), 44);

    // Under a grid the height is asked of the grid.
    auto* Grid = new TQuarvelLayout(Form.get());
    Grid->SetParent(Form.get());
    Grid->SetBounds(0, 0, 400, 400);
    Menu->SetParent(Grid);
    Menu->Items()->AddItem(QStringLiteral("A"), -1, nullptr);
    Menu->Items()->AddItem(QStringLiteral("B"), -1, nullptr);
    // Two items of 44 pixels: the menu reports the height its rows need, not the 400 of the grid.
    EXPECT_FLOAT_EQ(Menu->Height(), 88);
}

// The rail kept its rows' texts as hints but nothing showed them.
TEST_F(NavMenuTest, TheCompactRailShowsTheRowUnderThePointerAsTheFormsHint)
{
    AddStandardRows();
    Menu->SetCompact(true);
    // The form takes the pointer in its own coordinates, so the row's point is converted. The
    // lambda runs after SetCompact because the shorter header moves the rows up.
    const auto RowPoint = [this](int32_t Row) { return Menu->LocalToAbsolute(fw::TPointF(10, Menu->RowTop(Row) + 5)); };
    fw::THintDisplay& Hints = Form->HintDisplay();
    const fw::TPointF Home = RowPoint(1);
    Form->MouseMove({}, Home.X, Home.Y);
    EXPECT_FALSE(Hints.Showing());
    // The first hint waits for the full pause on the manual clock; the move to the next row
    // further down needs no such wait.
    fw::TClock::Advance(fw::THintDisplay::HintPause);
    ASSERT_TRUE(Hints.Showing());
    EXPECT_EQ(Hints.Text(), QStringLiteral("Home"));
    const fw::TPointF Mail = RowPoint(2);
    Form->MouseMove({}, Mail.X, Mail.Y); // the next icon's text takes over at once
    EXPECT_TRUE(Hints.Showing());
    EXPECT_EQ(Hints.Text(), QStringLiteral("Mail"));
    // The hint opens at or below the pointer's height, so it does not cover the icons above it.
    EXPECT_GE(Hints.Bounds().Top, Mail.Y);
    const fw::TPointF Divider = RowPoint(3);
    Form->MouseMove({}, Divider.X, Divider.Y);
    // A divider has no text to show, so moving onto it takes the hint away.
    EXPECT_FALSE(Hints.Showing());
}

TEST_F(NavMenuTest, CompactRailShowsTextsAsHintsAndKeysSkipUnusableRows)
{
    AddStandardRows();
    Menu->Items()->GetItem(2)->SetHint(QStringLiteral("Your mail"));
    Menu->MouseMove({}, 10, Menu->RowTop(2) + 5);
    // At full width the row's own Hint is shown. Row 1 has none, and on the rail its text is used
    // in its place.
    EXPECT_EQ(Menu->Hint(), QStringLiteral("Your mail"));
    EXPECT_TRUE(Menu->ShowHint());
    Menu->SetCompact(true);
    Menu->MouseMove({}, 10, Menu->RowTop(1) + 5);
    EXPECT_EQ(Menu->Hint(), QStringLiteral("Home"));
    // The offset is small because a header is only 9 pixels high on the rail.
    Menu->MouseMove({}, 10, Menu->RowTop(0) + 2); // a header: no hint
    EXPECT_FALSE(Menu->ShowHint());

    Menu->Items()->GetItem(2)->SetEnabled(false);
    uint16_t Key = fw::vkUp;
    QChar Char;
    // With nothing selected, Up does not wrap round to the last row.
    Menu->KeyDown(Key, Char, {}); // Up from -1: nothing
    EXPECT_EQ(Menu->ItemIndex(), -1);
    const struct {
        uint16_t Key;
        int32_t Expected;
    } Steps[] = { { fw::vkDown, 1 }, { fw::vkDown, 4 }, { fw::vkDown, 4 }, { fw::vkUp, 1 }, { fw::vkUp, 1 } };
    // Down goes from 1 to 4, past the disabled Mail and the divider. At either end the selection
    // stays put, yet the key still counts as handled.
    for (const auto& Step : Steps) {
        // The previous call zeroed Key, so it has to be loaded again for each step.
        Key = Step.Key;
        Menu->KeyDown(Key, Char, {});
        EXPECT_EQ(Key, 0);
        EXPECT_EQ(Menu->ItemIndex(), Step.Expected);
    }
}

TEST_F(NavMenuTest, ReleaseWithinEightPixelsActivates)
{
    AddStandardRows();
    Menu->Padding()->SetRect({ 0, 80, 0, 0 });
    // Row 2 spans 80 + 32 + 44 = 156 .. 200; press at 160.
    for (const auto& [Release, Activates] : { std::pair { 167.9f, true }, std::pair { 168.0f, false } }) {
        Menu->SetItemIndex(-1);
        Take();
        Menu->MouseDown(fw::TMouseButton::mbLeft, {}, 10, 160);
        // Both releases stay inside row 2, so only the distance decides: 7.9 pixels from the press
        // activates and exactly 8 does not.
        Menu->MouseUp(fw::TMouseButton::mbLeft, {}, 10, Release);
        EXPECT_EQ(Menu->ItemIndex() == 2, Activates) << Release;
    }
}

TEST_F(NavMenuTest, EllipsizeCutsToTheWidthAndNeverWraps)
{
    fw::TBitmap Bitmap(10, 10);
    // The bitmap is never looked at; it only supplies a canvas whose font measures the texts.
    fw::TCanvas* Canvas = Bitmap.Canvas();
    Canvas->Font()->SetSize(14);
    const QString Text = QStringLiteral("Preferences and settings");
    EXPECT_EQ(TQuarvelNavMenu::EllipsizeText(Canvas, Text, 1000), Text);
    // A width of zero means no limit, so the text comes back whole.
    EXPECT_EQ(TQuarvelNavMenu::EllipsizeText(Canvas, Text, 0), Text);
    // The limit fits "Preferences" but not the ellipsis after it, so the cut has to fall inside
    // the word.
    const float Max = Canvas->TextWidth(QStringLiteral("Preferences")) + 1;
    const QString Short = TQuarvelNavMenu::EllipsizeText(Canvas, Text, Max);
    EXPECT_TRUE(Short.endsWith(QChar(0x2026)));
    EXPECT_LE(Canvas->TextWidth(Short), Max);
    EXPECT_FALSE(Short.contains(QStringLiteral(" \u2026"))); // trailing blanks go before the ellipsis
    // One character is kept even when it does not fit.
    EXPECT_EQ(TQuarvelNavMenu::EllipsizeText(Canvas, Text, 1), QStringLiteral("P\u2026"));
}

TEST_F(NavMenuTest, SelectedTextFallsBackToThemeTextOnPoorContrast)
{
    // Primary blue on mid grey has a contrast below 3.
    EXPECT_EQ(Menu->GetSelectedItemTextColor(0xFF808080), Menu->GetEffectiveTextColor());
    // By the usual luminance ratio this blue reaches about 4 against white, above the limit of 3,
    // so the accent is kept.
    EXPECT_EQ(Menu->GetSelectedItemTextColor(0xFFFFFFFF), 0xFF007BFFu);
    EXPECT_EQ(Menu->GetSelectedItemTextColor(0), 0xFF007BFFu);
    Menu->SetSelectedStyle(TQuarvelButtonStyle::bsCustomColour);
    Menu->SetSelectedTextColor(0xFF112233);
    // A colour set explicitly is returned as it is, even where its contrast is poor, as here on
    // black.
    EXPECT_EQ(Menu->GetSelectedItemTextColor(0xFF000000), 0xFF112233u);
}

TEST_F(NavMenuTest, TintedIconsKeepPremultipliedEdgesAndAreCached)
{
    auto List = std::make_unique<fw::TImageList>(nullptr);
    auto Square = SoftSquare();
    List->AddOrSet(QStringLiteral("Square"), { 1 }, { Square.get() });
    Menu->SetImages(List.get());

    fw::TBitmap* Icon = Menu->GetTintedIcon(0, 0xFF0000FF, 16);
    ASSERT_NE(Icon, nullptr);
    // The same index, colour and size give the same bitmap, and the count stays at one. The cache
    // keeps the bitmap, so the test does not free it.
    EXPECT_EQ(Menu->GetTintedIcon(0, 0xFF0000FF, 16), Icon);
    EXPECT_EQ(Menu->IconCacheCount(), 1);
    fw::TBitmapData Data;
    ASSERT_TRUE(Icon->Map(fw::TMapAccess::Read, Data));
    // Fault caught: the tint wrote full colour into half-transparent premultiplied pixels, so
    // edges came out brighter than their alpha allows (a glow).
    const uint32_t Edge = Data.GetPixelRaw(0, 8);
    const uint32_t EdgeAlpha = Edge >> 24;
    EXPECT_NEAR(int(EdgeAlpha), 128, 2);
    // In premultiplied form no channel may exceed the alpha, so at half transparency blue can be
    // at most about 128.
    EXPECT_LE(Edge & 0xFF, EdgeAlpha);
    EXPECT_EQ((Edge >> 16) & 0xFF, 0u);
    const fw::TAlphaColor Straight = Data.GetPixel(0, 8);
    // GetPixel divides the alpha back out, which restores full blue; the tolerance covers rounding
    // in both directions.
    EXPECT_NEAR(int(Straight & 0xFF), 255, 3);
    EXPECT_EQ(Data.GetPixel(8, 8), 0xFF0000FFu);
    Icon->Unmap(Data);

    // A new text colour renders new cache entries at the next paint.
    Menu->Items()->AddItem(QStringLiteral("Pic"), 0, nullptr);
    std::unique_ptr<fw::TBitmap> Shot(Menu->MakeScreenshot());
    const int32_t Before = Menu->IconCacheCount();
    EXPECT_GE(Before, 1);
    Menu->SetTextColor(0xFF00AA00);
    // The colour change empties the cache at once; the next paint fills it again.
    EXPECT_EQ(Menu->IconCacheCount(), 0);
    Shot.reset(Menu->MakeScreenshot());
    EXPECT_GE(Menu->IconCacheCount(), 1);
    // The image list is a local and is destroyed before the fixture's menu, so it is detached
    // first.
    Menu->SetImages(nullptr);
}

TEST_F(NavMenuTest, PaintsSelectionBadgeAndPathIcon)
{
    Menu->SetFollowStyle(false);
    Menu->SetBackgroundColor(0xFFFFFFFF);
    Menu->Padding()->SetRect({ 0, 0, 0, 0 });
    TQuarvelNavItem* Item = Menu->Items()->AddItem(QStringLiteral("Inbox"), -1, nullptr);
    // The path is 10 units wide and is scaled to the 22-pixel icon, giving the square from 20 to
    // 42 that is sampled at its middle.
    Item->SetIconData(QStringLiteral("M0 0 L10 0 L10 10 L0 10 Z"));
    Item->SetBadgeText(QStringLiteral("12"));
    Menu->Items()->AddItem(QStringLiteral("Zero"), -1, nullptr)->SetBadgeText(QStringLiteral("0"));
    // This path cannot be parsed. The row is there to show that painting still completes.
    Menu->Items()->AddItem(QStringLiteral("Bad icon"), -1, nullptr)->SetIconData(QStringLiteral("M 1 @@"));
    Menu->SetItemIndex(0);
    std::unique_ptr<fw::TBitmap> Shot(Menu->MakeScreenshot());
    ASSERT_NE(Shot, nullptr);
    // The selection bar (x 8..11) in the accent, the icon square (x 20..42) in the accent too.
    EXPECT_EQ(PixelAt(*Shot, 9, 22), 0xFF007BFFu);
    EXPECT_EQ(PixelAt(*Shot, 31, 22), 0xFF007BFFu);
    // The badge sits at the right in red; the "0" badge of row 1 is not drawn.
    EXPECT_EQ(PixelAt(*Shot, 250 - 8 - 10 - 3, 22), 0xFFFF0000u);
    // x = 250 - 8 - 10 - 3 = 229 is where row 0 has its badge; one row down, at y = 44 + 22 = 66,
    // the background must show.
    EXPECT_EQ(PixelAt(*Shot, 250 - 8 - 10 - 3, 44 + 22), 0xFFFFFFFFu);
}

TEST_F(NavMenuTest, StyleControllerValuesAreCopiedIntoTheMenu)
{
    auto Controller = std::make_unique<TQuarvelStyleController>(nullptr);
    Controller->NavMenuStyles()->SetSelectedColor(0xFF123456);
    Controller->NavMenuStyles()->SetItemHeight(50);
    Controller->NavMenuStyles()->SetIconSize(4); // below 8: not applied
    Menu->SetStyleController(Controller.get());
    // Taking a selection colour from the controller also switches the menu to the custom style,
    // through which that colour becomes the accent.
    EXPECT_EQ(Menu->SelectedStyle(), TQuarvelButtonStyle::bsCustomColour);
    EXPECT_EQ(Menu->GetAccentColor(), 0xFF123456u);
    EXPECT_FLOAT_EQ(Menu->ItemHeight(), 50);
    EXPECT_FLOAT_EQ(Menu->IconSize(), 22);
    // Freeing the controller clears the menu's pointer, but the values were copied and stay in
    // force.
    Controller.reset();
    EXPECT_EQ(Menu->StyleController(), nullptr);
    EXPECT_FLOAT_EQ(Menu->ItemHeight(), 50);
}

TEST_F(NavMenuTest, FormStreamsKeepRowsLinksAndNonDefaultSettings)
{
    // The reader creates components from their class names, so the classes must be registered
    // before the text is read.
    RegisterQuarvelClasses();
    // Links between components are stored by name, so the tab control and the linked page need
    // names. The menu's own name lets the test find the copy.
    Tabs->SetName(QStringLiteral("Tabs"));
    Pages[1]->SetName(QStringLiteral("MailPage"));
    Menu->SetName(QStringLiteral("Menu"));
    AddStandardRows();
    Menu->SetCompact(true);
    Menu->Items()->GetItem(2)->SetBadgeText(QStringLiteral("3"));
    const QString Text = fw::WriteComponentText(Form.get());
    EXPECT_FALSE(Text.contains(QStringLiteral("ItemHeight"))); // defaults are not written
    // Back owns the whole tree that was read; the pointers taken from it below are borrowed.
    std::unique_ptr<fw::TComponent> Back(fw::ReadComponentText(Text));
    auto* Read = dynamic_cast<fw::TForm*>(Back.get());
    ASSERT_NE(Read, nullptr);
    auto* Copy = dynamic_cast<TQuarvelNavMenu*>(Read->FindComponent(QStringLiteral("Menu")));
    ASSERT_NE(Copy, nullptr);
    ASSERT_EQ(Copy->Items()->Count(), 5);
    EXPECT_TRUE(Copy->Compact());
    EXPECT_EQ(Copy->Items()->GetItem(0)->Kind(), nikHeader);
    EXPECT_EQ(Copy->Items()->GetItem(2)->BadgeText(), QStringLiteral("3"));
    // The link must lead to the page inside the copy, not to the original page, which is still
    // alive in the fixture.
    EXPECT_EQ(Copy->Items()->GetItem(2)->TabItem(), Read->FindComponent(QStringLiteral("MailPage")));
    EXPECT_EQ(Copy->TabControl(), Read->FindComponent(QStringLiteral("Tabs")));
}
