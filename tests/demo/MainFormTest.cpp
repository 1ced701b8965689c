/*
 * Builds the demo's main form on a made-up screen and drives it by calling its actions and event
 * handlers directly, then reads the result back from components found by name. The fixture owns
 * the screen width, and the screen service reads it through a pointer, so a test can change it
 * while the form exists; the form takes notice when its resize or show handler runs. Time passes
 * only as the tests advance the clock, which lets them check the back key's time window to the
 * millisecond.
 */
#include "demo/MainForm.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "controls/Quarvel.AdvancedSwitch.h"
#include "controls/Quarvel.Badge.h"
#include "core/Quarvel.Controls.h"
#include "core/Quarvel.StyleController.Groups.h"
#include "core/Quarvel.StyleController.h"
#include "demo/untSupport.h"
#include "framework/Clock.h"
#include "framework/MultiView.h"
#include "framework/Platform.h"
#include "framework/Styles.h"
#include "framework/TabControl.h"
#include "input/Quarvel.PassLock.h"
#include "navigation/Quarvel.NavMenu.h"
#include "navigation/Quarvel.PagedGrid.h"

#include <gtest/gtest.h>

using namespace Quarvel;

namespace {

// Reports a screen as wide as the float it points to, 900 high and at scale 1, with the whole
// screen as work area. The width is read at each call, so a change to that float shows at the next
// question without installing the service again.
class TFakeScreen : public fw::IScreenService {
public:
    explicit TFakeScreen(float* Width)
        : FWidth(Width)
    {
    }
    fw::TSizeF GetScreenSize() override { return { *FWidth, 900 }; }
    fw::TRectF GetWorkAreaRect() override { return { 0, 0, *FWidth, 900 }; }
    float GetScreenScale() override { return 1; }

private:
    // Not owned: it points at the fixture's ScreenWidth, which has to outlive the service.
    float* FWidth;
};

// The fake screen goes in before the form is created, so the form never sees the real one.
// TearDown frees the form while the fake is still there, then removes the service before the
// ScreenWidth it points to goes away with the fixture.
class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterDemoForms();
        fw::SetScreenService(std::make_unique<TFakeScreen>(&ScreenWidth));
        fw::Application->CreateForm(QuarvelDemoForm);
        Form = QuarvelDemoForm;
    }
    void TearDown() override
    {
        Form->Free();
        fw::SetScreenService(nullptr);
    }
    template <class T> T* Part(const char* Name) const
    {
        return dynamic_cast<T*>(Form->FindComponent(QLatin1String(Name)));
    }
    QString ActivePage() const { return Form->TabControlMain()->ActiveTab()->Name(); }

    float ScreenWidth = 1920;
    TQuarvelDemoForm* Form = nullptr;
};

} // namespace

TEST_F(MainFormTest, StartsOnTheStartPageWithEveryPageTileAndMenuEntry)
{
    EXPECT_EQ(Form->Caption(), QStringLiteral("Quarvel Demo"));
    EXPECT_EQ(ActivePage(), QStringLiteral("tiStart"));
    EXPECT_EQ(Form->TabControlMain()->TabPosition(), fw::TTabPosition::None);
    EXPECT_FALSE(Form->Drawer()->IsShowed());

    // The pages are listed in tab order, and each tab's text equals its component name. The count
    // is asserted before the loop indexes the tabs.
    const QStringList Pages { "tiStart", "tiAbout", "tiSimpleLayout", "tiNestedLayouts", "tiCSSClasses", "tiDashboard",
        "tiControls", "tiContainers", "tiFormsSettings", "tiNavInput", "tiCamera", "tiMediaPlayer", "tiLEDMessage",
        "tiChat", "tiBarcodes", "tiPagedGrid", "tiLoadingStates", "tiButtonStack", "tiColorPicker", "tiImageDialog",
        "tiButtons", "tiPanels", "tilayout", "tiHTMLLabel", "tiSignatures", "tiTimeline", "tiCalendar", "tiDialogues",
        "tiOrgChart", "tiTreeView", "tiPassLock" };
    fw::TTabControl* Tabs = Form->TabControlMain();
    ASSERT_EQ(Tabs->TabCount(), Pages.size());
    for (int32_t I = 0; I < Pages.size(); ++I) {
        EXPECT_EQ(Tabs->Tabs(I)->Name(), Pages[I]);
        EXPECT_EQ(Tabs->Tabs(I)->Text(), Pages[I]);
    }
    for (const char* Hidden : { "tiSimpleLayout", "tiOrgChart", "tiTreeView" })
        EXPECT_FALSE(Part<fw::TTabItem>(Hidden)->Visible()) << Hidden;

    // Every tile runs a create-frame action (or the guide's); the badge marks the new topics.
    const QStringList Tiles { "butPanels", "butlayouts", "butHTMLLabel", "butButtons", "butContainers", "butDialogues",
        "butFormsSettings", "butBarcodes", "butCamera", "butCalendar", "butChat", "butColorPicker", "butImageDialog",
        "butLEDMessage", "butLoadingStates", "butMediaPlayer", "butMisc", "butNavInput", "butTimeLine", "butPagedGrid",
        "butPassLock", "butOrgChart", "butTreeView", "butSampleDashboard", "butSimpleLayout", "butNestedLayout",
        "butDocumentation", "butButtonStack", "butAbout" };
    int32_t NewBadges = 0;
    for (int32_t I = 0; I < Tiles.size(); ++I) {
        // The temporary byte array lives until the end of this statement, long enough for the
        // lookup to read its characters.
        auto* Tile = Part<TQuarvelAdvancedButton>(Tiles[I].toLatin1().constData());
        ASSERT_TRUE(Tile) << Tiles[I].toStdString();
        // A tile's place in the list is its layout index, from butPanels at 0 to butAbout at 28. A
        // new tile in the middle moves all those after it.
        EXPECT_EQ(Tile->LayoutIndex(), I);
        EXPECT_TRUE(Tile->Action()) << Tiles[I].toStdString();
        NewBadges += Tile->BadgeSettings()->Text() == QStringLiteral("New");
    }
    // StartPageBadgesShowWholeInsideTheGrid expects the same number, so a badge added or removed
    // changes both tests.
    EXPECT_EQ(NewBadges, 11);

    auto* Menu = Part<TQuarvelNavMenu>("nmMain");
    ASSERT_TRUE(Menu);
    ASSERT_EQ(Menu->Items()->Count(), 34);
    EXPECT_EQ(Menu->Items()->GetItem(0)->TabItem(), Part<fw::TTabItem>("tiStart"));
    EXPECT_EQ(Menu->Items()->GetItem(32)->Text(), QStringLiteral("Developer Guide"));
    // The guide is not a page of the tab control, so its entry has no tab; the About entry below
    // is recognised by its action instead.
    EXPECT_EQ(Menu->Items()->GetItem(32)->TabItem(), nullptr);
    EXPECT_EQ(Menu->Items()->GetItem(33)->Action(), Part<fw::TBasicAction>("actAbout"));
}

TEST_F(MainFormTest, StyleSwitchFlipsTheLookAndTheDialogColours)
{
    auto* Dark = Part<fw::TStyleBook>("sbDark");
    auto* Light = Part<fw::TStyleBook>("sbLight");
    TQuarvelStyleController* Styles = Form->StyleController();
    ASSERT_EQ(Form->StyleBook(), Dark);
    auto* Switch = Part<TQuarvelAdvancedSwitch>("Style");
    ASSERT_TRUE(Switch);
    EXPECT_TRUE(Switch->IsOn());

    Form->StyleSwitch(Switch, false);
    EXPECT_EQ(Form->StyleBook(), Light);
    // The dialog and action sheet colours belong to the style controller and not to the style
    // book, so a switch of look has to change both.
    EXPECT_EQ(Styles->DialogStyles()->DialogBackgroundColor(), 0xFFFFFFFFu);
    EXPECT_EQ(Styles->DialogStyles()->TextColor(), 0xFF000000u);
    EXPECT_EQ(Styles->ActionSheetStyles()->SheetBackgroundColor(), 0xFFFFFFFFu);

    Form->StyleSwitch(Switch, true);
    EXPECT_EQ(Form->StyleBook(), Dark);
    EXPECT_EQ(Styles->DialogStyles()->DialogBackgroundColor(), 0xFF000000u);
    EXPECT_EQ(Styles->DialogStyles()->TextColor(), 0xFFFFFFFFu);
    EXPECT_EQ(Styles->ActionSheetStyles()->SheetBackgroundColor(), 0xFF000000u);
}

TEST_F(MainFormTest, ScreenSizeButtonFollowsTheFormWidth)
{
    // The widths stand in pairs on either side of each limit. The upper limit belongs to the
    // narrower band: 576 is still XS and 577 is SM.
    const struct {
        int32_t Width;
        const char* Selected;
    } Cases[] = { { 576, "butXS" }, { 577, "butSM" }, { 768, "butSM" }, { 769, "butMD" }, { 992, "butMD" },
        { 993, "butLG" }, { 1200, "butLG" }, { 1201, "butXL" }, { 1400, "butXL" }, { 1401, "butXXL" } };
    for (const auto& C : Cases) {
        Form->SetWidth(C.Width);
        Form->FormResize(Form);
        // All six buttons are checked at each width, so the band left behind must also lose its
        // selection.
        for (const char* Name : { "butXS", "butSM", "butMD", "butLG", "butXL", "butXXL" })
            EXPECT_EQ(
                Part<TQuarvelAdvancedButton>(Name)->IsSelected(), QLatin1String(Name) == QLatin1String(C.Selected))
                << "width " << Form->Width() << " button " << Name;
    }
}

// At start no band was selected and the screen's limits showed only after the first resize.
TEST_F(MainFormTest, ShowingTheFormSelectsItsBandAndGreysWhatTheScreenCannotShow)
{
    // A screen 1300 wide lies between the LG and XL limits of 1200 and 1400, so XL and XXL must be
    // disabled. The form's 982 falls in the MD band, 769 to 992. FormResize is deliberately not
    // called: showing the form has to do both by itself.
    ScreenWidth = 1300;
    Form->SetWidth(982);
    Form->FormShow(Form);
    EXPECT_TRUE(Part<TQuarvelAdvancedButton>("butMD")->IsSelected());
    EXPECT_FALSE(Part<TQuarvelAdvancedButton>("butXL")->Enabled());
    EXPECT_FALSE(Part<TQuarvelAdvancedButton>("butXXL")->Enabled());
}

TEST_F(MainFormTest, ScreenSizeButtonsAreEnabledByTheScreenWidth)
{
    // XL is still off at 1400 and on at 1401, while XXL needs more than 1401. The row with 1401.5
    // shows that the fraction counts: cut down to 1401, it would give the row above.
    const struct {
        float Screen;
        bool XS, SM, MD, LG, XL, XXL;
    } Cases[] = { { 575, false, false, false, false, false, false }, { 1200, true, true, true, true, false, false },
        { 1400, true, true, true, true, false, false }, { 1401, true, true, true, true, true, false },
        { 1401.5f, true, true, true, true, true, true } };
    for (const auto& C : Cases) {
        ScreenWidth = C.Screen;
        Form->FormResize(Form);
        EXPECT_EQ(Part<TQuarvelAdvancedButton>("butXS")->Enabled(), C.XS) << C.Screen;
        EXPECT_EQ(Part<TQuarvelAdvancedButton>("butSM")->Enabled(), C.SM) << C.Screen;
        EXPECT_EQ(Part<TQuarvelAdvancedButton>("butMD")->Enabled(), C.MD) << C.Screen;
        EXPECT_EQ(Part<TQuarvelAdvancedButton>("butLG")->Enabled(), C.LG) << C.Screen;
        EXPECT_EQ(Part<TQuarvelAdvancedButton>("butXL")->Enabled(), C.XL) << C.Screen;
        EXPECT_EQ(Part<TQuarvelAdvancedButton>("butXXL")->Enabled(), C.XXL) << C.Screen;
    }
}

TEST_F(MainFormTest, ScreenSizeClickSetsItsWidthAndClosesTheDrawer)
{
    for (const char* Name : { "butXS", "butSM", "butMD", "butLG", "butXL" }) {
        auto* Button = Part<TQuarvelAdvancedButton>(Name);
        // The drawer is opened first so that its closing can be seen.
        Form->Drawer()->ShowMaster();
        Form->butXSClick(Button);
        EXPECT_EQ(Form->Width(), Button->Tag()) << Name;
        // The width taken from the button's Tag has to lie within that button's own band, or
        // another button would be selected here.
        Form->FormResize(Form);
        EXPECT_TRUE(Button->IsSelected()) << Name;
        EXPECT_FALSE(Form->Drawer()->IsShowed()) << Name;
    }
}

TEST_F(MainFormTest, BackKeyOnTheStartPageExitsOnlyOnASecondPressWithinTwoSeconds)
{
    // The handler takes the key by reference and answers through it: 0 means the press was used
    // up, and an unchanged value leaves the key to the framework.
    uint16_t Key = TQuarvelDemoForm::vkHardwareBack;
    QChar Char;
    fw::TClock::Advance(10);
    Form->FormKeyUp(Form, Key, Char, {});
    EXPECT_EQ(Key, 0);
    ASSERT_TRUE(CurrentDemoToast());
    EXPECT_EQ(CurrentDemoToast()->Message(), QStringLiteral("Press back again to exit"));
    EXPECT_EQ(CurrentDemoToast()->ToastPosition(), TToastPosition::tpBottomCenter);

    // 2000 ms later still counts: the key is left to the framework, which closes the program.
    fw::TClock::Advance(2000);
    Key = TQuarvelDemoForm::vkHardwareBack;
    Form->FormKeyUp(Form, Key, Char, {});
    EXPECT_EQ(Key, TQuarvelDemoForm::vkHardwareBack);

    // That press did not restart the window: 2001 ms after the first shows the toast again.
    fw::TClock::Advance(1);
    Key = TQuarvelDemoForm::vkHardwareBack;
    Form->FormKeyUp(Form, Key, Char, {});
    EXPECT_EQ(Key, 0);

    // Another key passes through unchanged, even though a back press has just opened the time
    // window again.
    uint16_t Other = 27;
    Form->FormKeyUp(Form, Other, Char, {});
    EXPECT_EQ(Other, 27);
}

TEST_F(MainFormTest, BackKeyClosesTheDrawerFirstThenReturnsToTheStartPage)
{
    // A page other than the start page is opened first, so that the two presses have separate
    // work: the first closes the drawer and leaves the page alone, the second goes back.
    Form->actPassLockExecute(nullptr);
    EXPECT_EQ(ActivePage(), QStringLiteral("tiPassLock"));
    uint16_t Key = TQuarvelDemoForm::vkHardwareBack;
    QChar Char;
    Form->Drawer()->ShowMaster();
    Form->FormKeyUp(Form, Key, Char, {});
    EXPECT_EQ(Key, 0);
    EXPECT_FALSE(Form->Drawer()->IsShowed());
    EXPECT_EQ(ActivePage(), QStringLiteral("tiPassLock"));

    // The handler set Key to 0, so it has to be loaded again for the second press.
    Key = TQuarvelDemoForm::vkHardwareBack;
    Form->FormKeyUp(Form, Key, Char, {});
    EXPECT_EQ(Key, 0);
    EXPECT_EQ(ActivePage(), QStringLiteral("tiStart"));
}

TEST_F(MainFormTest, PassLockReportsEachOutcomeAndClearsTheEntry)
{
    auto* Lock = Part<TQuarvelPassLock>("PassLock1");
    auto* Status = Part<TQuarvelLabel>("lblPassLockStatus");
    EXPECT_EQ(Status->Text(), QStringLiteral("Enter 7316 for a valid code or 5704 for the fake code path."));
    const struct {
        const char* Code;
        const char* Status;
    } Cases[]
        = { { "7316", "Valid code accepted." }, { "5704", "Fake code entered." }, { "1111", "Invalid code entered." } };
    for (const auto& C : Cases) {
        // The digits go in one by one and nothing confirms the code: the lock judges it by itself
        // once the fourth digit is in.
        for (const char Digit : std::string_view(C.Code))
            Lock->SendKey(QLatin1Char(Digit));
        // The clock is moved on so that anything the lock does with a delay is finished. The entry
        // must then be empty, or its digits would run into the next code.
        fw::TClock::Advance(1000);
        EXPECT_EQ(Status->Text(), QLatin1String(C.Status)) << C.Code;
        EXPECT_TRUE(Lock->EnteredCode().isEmpty()) << C.Code;
    }
    // One digit leaves an unfinished entry, so that cancelling has something to clear.
    Lock->SendKey(QLatin1Char('1'));
    Form->PassLock1Cancel(Lock);
    EXPECT_EQ(Status->Text(), QStringLiteral("Pass lock entry cancelled."));
    EXPECT_TRUE(Lock->EnteredCode().isEmpty());
}

TEST_F(MainFormTest, LetterSelectorReportsTheChosenLetter)
{
    // A null character stands for the choice of all letters and gets its own wording.
    Form->LetterSelector1LetterClick(nullptr, QChar());
    ASSERT_TRUE(CurrentDemoToast());
    EXPECT_EQ(CurrentDemoToast()->Message(), QStringLiteral("Selected All"));
    Form->LetterSelector1LetterClick(nullptr, QLatin1Char('B'));
    // The clock has not moved since the first toast, so the new toast must take its place at once.
    EXPECT_EQ(CurrentDemoToast()->Message(), QStringLiteral("Selected B"));
    EXPECT_EQ(CurrentDemoToast()->ToastPosition(), TToastPosition::tpTopCenter);
}

// The tiles' "New" badges stand above and right of their tile and were cut at the start page
// grid's top and right edges, which clip its neighbouring pages.
TEST_F(MainFormTest, StartPageBadgesShowWholeInsideTheGrid)
{
    auto* Grid = Part<TQuarvelPagedGrid>("pgMain");
    ASSERT_TRUE(Grid);
    const struct {
        int32_t Width, Height;
    } Windows[] = { { 400, 800 }, { 982, 673 }, { 1100, 673 }, { 1920, 1080 } };
    for (const auto& W : Windows) {
        Form->SetClientSize(float(W.Width), float(W.Height));
        Form->FormResize(Form);
        // The grid's rectangle is read after the resize, because the new window size moves its
        // edges. Badge and grid are both measured in absolute coordinates and can be compared
        // directly.
        const fw::TRectF Visible = Grid->AbsoluteRect();
        int32_t Seen = 0;
        for (int32_t Page = 0; Page < Grid->PageCount(); ++Page) {
            Grid->GoToPage(Page, false);
            for (int32_t I = 0; I < Grid->ItemCount(); ++I) {
                auto* Tile = dynamic_cast<TQuarvelAdvancedButton*>(Grid->GetItem(I));
                // Only tiles of the page just shown are measured; those of other pages lie outside
                // the visible part. Items that are not buttons and tiles without a visible badge
                // are passed over.
                if (!Tile || Grid->PageOf(Tile) != Page || !Tile->Badge()->Visible())
                    continue;
                const fw::TRectF Badge = Tile->Badge()->AbsoluteRect();
                EXPECT_GE(Badge.Top, Visible.Top) << W.Width << " " << Tile->Name().toStdString();
                EXPECT_LE(Badge.Right, Visible.Right) << W.Width << " " << Tile->Name().toStdString();
                ++Seen;
            }
        }
        // Each badge is met once, on its own page, so the total shows that none was skipped and
        // that the edge checks really ran at this window size.
        EXPECT_EQ(Seen, 11) << W.Width;
    }
}
