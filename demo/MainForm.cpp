/*
 * Drives the demonstration window: it looks up the parts of its stored form and answers menu, key,
 * resize and control events. A menu handler passes an index to ShowTopic, which reads the matching
 * table row, makes the page's frame if there is none yet, and runs the stored action that changes
 * the tab. The topic table, the index enum and FFrames share one order, so one number addresses
 * all three. Tab changes come back through TabControl1Change, which closes the drawer and
 * deactivates certain frames that are no longer on show. RegisterDemoForms has to run before the
 * form is made, because it registers the classes and the form resource that the constructor needs.
 */
#include "demo/MainForm.h"

#include "demo/FrameParts.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Breakpoints.h"
#include "core/Quarvel.Controls.h"
#include "core/Quarvel.StyleController.Groups.h"
#include "core/Quarvel.StyleController.h"
#include "demo/DemoFrames.h"
#include "demo/untSupport.h"
#include "dialogs/Quarvel.MessageDialog.h"
#include "framework/ButtonStyles.h"
#include "framework/Edit.h"
#include "framework/FormStreams.h"
#include "framework/MultiView.h"
#include "framework/StyledControl.h"
#include "framework/Styles.h"
#include "framework/TabControl.h"
#include "framework/Threads.h"
#include "input/Quarvel.PassLock.h"
#include "registration/Quarvel.Registration.h"

#include <QMetaMethod>

using namespace Quarvel;

// Filled through CreateForm in main and reset by the form's destructor, so code that reads it must
// expect null before and after the form's life.
TQuarvelDemoForm* QuarvelDemoForm = nullptr;

// The constructor hands both codes to the pass lock and also builds the page's hint texts from
// them, so a change here reaches the control and the texts together.
const QString TQuarvelDemoForm::RealPassCode = QStringLiteral("7316");
const QString TQuarvelDemoForm::FakePassCode = QStringLiteral("5704");
const QString TQuarvelDemoForm::DocumentationURL = QStringLiteral("https://quarvel.dev/docs/");

// What the main form does for a topic page: the frame class it makes there and when that frame's
// Initialise runs. A page whose frame class is not registered shows nothing.
struct TQuarvelDemoForm::TTopic {
    // Before and After are relative to the tab change action: Before calls the frame's
    // Initialise() ahead of it, After once it has been executed. GenerateRandomData calls the
    // method of that name ahead of the change, and None calls nothing.
    enum class TInitialise { None, Before, After, GenerateRandomData };
    // Name of the stored tab item that becomes the frame's parent; FrameOfPage compares it with
    // regard to case, so "tilayout" has to keep its small l.
    const char* Page;
    const char* ChangeTabAction;
    // Looked up in the class registry by name, so this unit needs no header of the frame itself.
    const char* FrameClass;
    TInitialise Initialise;
    // Such a page is made visible by ShowTopic before the tab change, and nothing here hides it
    // again.
    bool StartsHidden;
};

namespace {

using TTopic = TQuarvelDemoForm::TTopic;
using enum TTopic::TInitialise;

// In the order of the create-frame handlers; "once" and "every visit" are the frame's own business.
constexpr std::array<TTopic, 27> Topics { {
    { "tiAbout", "ChangeTabAbout", "TFR_About", None, false },
    { "tiSimpleLayout", "ChangetabSimple", "TFR_SimpleLayout", None, true },
    { "tiNestedLayouts", "ChangetabNested", "TFR_NestedLayouts", None, false },
    { "tiDashboard", "ChangetabDashboard", "TFR_Dashboard", GenerateRandomData, false },
    { "tiControls", "ChangeTabControls", "TFR_Controls", None, false },
    { "tiContainers", "ChangeTabContainers", "TFR_Containers", Before, false },
    { "tiFormsSettings", "ChangeTabFormsSettings", "TFR_FormsSettings", Before, false },
    { "tiNavInput", "ChangeTabNavInput", "TFR_NavInput", Before, false },
    { "tiCamera", "ChangeTabCamera", "TFR_Camera", Before, false },
    { "tiMediaPlayer", "ChangeTabMediaPlayer", "TFR_MediaPlayer", Before, false },
    { "tiLEDMessage", "ChangeTabLEDMessage", "TFR_LEDMessage", Before, false },
    { "tiChat", "ChangeTabChat", "TFR_Chat", Before, false },
    { "tiBarcodes", "ChangeTabBarcodes", "TFR_Barcodes", Before, false },
    { "tiPagedGrid", "ChangeTabPagedGrid", "TFR_PagedGrid", Before, false },
    { "tiLoadingStates", "ChangeTabLoadingStates", "TFR_LoadingStates", Before, false },
    { "tiButtonStack", "ChangeTabButtonStack", "TFR_ButtonStack", After, false },
    { "tiColorPicker", "ChangeTabColorPicker", "TFR_ColorPicker", Before, false },
    { "tiImageDialog", "ChangeTabImageDialog", "TFR_ImageDialog", Before, false },
    { "tiButtons", "ChangeTabButtons", "TFR_Buttons", None, false },
    { "tiPanels", "ChangetabPanels", "TFR_Panels", None, false },
    { "tilayout", "ChangetabLayout", "TFR_Layouts", None, false },
    { "tiHTMLLabel", "ChangetabHTMLLabel", "TFR_HTMLLabel", None, false },
    { "tiTimeline", "ChangetabTimeline", "TFR_Timeline", Before, false },
    { "tiCalendar", "ChangeTabCalendar", "TFR_Calendar", Before, false },
    { "tiDialogues", "ChangetabDialogues", "TFR_Dialogues", Before, false },
    { "tiOrgChart", "ChangeTabOrgChart", "TFR_OrgChart", Before, true },
    { "tiTreeView", "ChangeTabTreeView", "TFR_TreeView", Before, true },
} };

// Each value is the position of its row in Topics and of its frame in FFrames: tDashboard is 3,
// the row of "tiDashboard", and tTreeView is 26, the last of 27. A new topic must go in at the
// same place in both lists, and the size of FFrames must grow with them.
enum TTopicIndex : int32_t {
    tAbout,
    tSimpleLayout,
    tNestedLayouts,
    tDashboard,
    tControls,
    tContainers,
    tFormsSettings,
    tNavInput,
    tCamera,
    tMediaPlayer,
    tLEDMessage,
    tChat,
    tBarcodes,
    tPagedGrid,
    tLoadingStates,
    tButtonStack,
    tColorPicker,
    tImageDialog,
    tButtons,
    tPanels,
    tLayouts,
    tHTMLLabel,
    tTimeline,
    tCalendar,
    tDialogues,
    tOrgChart,
    tTreeView,
};

// The frames' optional operations are plain public methods, found by their names.
void CallFrameMethod(fw::TFrame* Frame, const char* Signature)
{
    // A missing frame is an ordinary case: FormCreate refreshes the dashboard before ShowTopic has
    // made its frame, and a page whose class is not registered has none.
    if (!Frame)
        return;
    // Qt finds the method by its normalised signature, parentheses included, and just among those
    // known to the meta-object. A misspelt or undeclared name gives -1 and the call is skipped
    // without a message.
    const int32_t Index = Frame->metaObject()->indexOfMethod(Signature);
    // The direct connection runs the method before this function returns; the Before and After
    // order in ShowTopic depends on that.
    if (Index >= 0)
        Frame->metaObject()->method(Index).invoke(Frame, Qt::DirectConnection);
}

// Screen-size bands by the form's width: each upper bound belongs to its band.
struct TScreenBand {
    // Inclusive: a form exactly this wide still belongs to the band, one unit more moves it to the
    // next.
    int32_t UpTo;
    int32_t Button; // index into the drawer's buttons: XS, SM, MD, XL, LG, XXL
};
// The rows must rise by width, because FormResize takes the first one that fits. The last two name
// buttons 4 and 3 in that order since the button array holds XL ahead of LG.
constexpr std::array<TScreenBand, 5> ScreenBands { { { int32_t(Quarvel::BreakpointMinWidths[1]), 0 },
    { int32_t(Quarvel::BreakpointMinWidths[2]), 1 }, { int32_t(Quarvel::BreakpointMinWidths[3]), 2 },
    { int32_t(Quarvel::BreakpointMinWidths[4]), 4 }, { int32_t(Quarvel::BreakpointMinWidths[5]), 3 } } };

} // namespace

// Call order matters here: the resource is initialised before the form that lives in it is
// registered, and the stock styles are registered before their light variants are derived from
// them.
void RegisterDemoForms()
{
    // Qt requires this macro outside any namespace, which is why the function stands at global
    // scope.
    Q_INIT_RESOURCE(demo);
    Quarvel::RegisterQuarvelClasses();
    fw::RegisterClass<TQuarvelDemoForm>();
    fw::RegisterFormResource(QStringLiteral("TQuarvelDemoForm"), QStringLiteral(":/demo/MainForm.fmx"));
    RegisterDemoFrames();
    // The panels of the layout and container pages have white bodies in both looks; the stock
    // controls on them name these so that they are drawn light in the dark look too. The stock
    // styles register when their first control is made, so they are registered here first.
    fw::RegisterEditStyles();
    fw::RegisterButtonStyles();
    fw::RegisterStyleResourceInLook(
        QStringLiteral("lighteditstyle"), QStringLiteral("editstyle"), fw::TStyleLook::Light);
    fw::RegisterStyleResourceInLook(
        QStringLiteral("lightcheckboxstyle"), QStringLiteral("checkboxstyle"), fw::TStyleLook::Light);
    fw::RegisterStyleResourceInLook(
        QStringLiteral("lightbuttonstyle"), QStringLiteral("buttonstyle"), fw::TStyleLook::Light);
}

// Reads the stored form first and then caches pointers to the parts that the handlers use, so that
// later code need not search by name.
TQuarvelDemoForm::TQuarvelDemoForm(fw::TComponent* AOwner)
    : fw::TForm(AOwner)
{
    // The parts looked up below come from the stored form, so this has to stay ahead of the first
    // StoredPart call.
    fw::InitInheritedComponent(this);
    FTabControl = StoredPart<fw::TTabControl>(this, QStringLiteral("TabControlMain"));
    FStartPage = StoredPart<fw::TTabItem>(this, QStringLiteral("tiStart"));
    FDrawer = StoredPart<fw::TMultiView>(this, QStringLiteral("mvMain"));
    FDarkStyle = StoredPart<fw::TStyleBook>(this, QStringLiteral("sbDark"));
    FLightStyle = StoredPart<fw::TStyleBook>(this, QStringLiteral("sbLight"));
    FStyleController = StoredPart<TQuarvelStyleController>(this, QStringLiteral("QuarvelStyleController1"));
    FMessageDialog = StoredPart<TQuarvelMessageDialog>(this, QStringLiteral("QuarvelMessageDialog1"));
    FPassLock = StoredPart<TQuarvelPassLock>(this, QStringLiteral("PassLock1"));
    FPassLockStatus = StoredPart<TQuarvelLabel>(this, QStringLiteral("lblPassLockStatus"));
    // The positions in this list are the button indexes used by ScreenBands and FormResize: 3 is
    // XL and 4 is LG. Reordering it would select and enable the wrong buttons.
    const char* ScreenSizeNames[] = { "butXS", "butSM", "butMD", "butXL", "butLG", "butXXL" };
    for (size_t I = 0; I < FScreenSizeButtons.size(); ++I)
        FScreenSizeButtons[I] = StoredPart<TQuarvelAdvancedButton>(this, QLatin1String(ScreenSizeNames[I]));

    // The codes live in the program, not in the stored form.
    FPassLock->SetRealPassCode(RealPassCode);
    // The lock reports this code through its invalid-password event; PassLock1InvalidPassword then
    // tells it apart from a plain mistake.
    FPassLock->SetFakePassCode(FakePassCode);
    StoredPart<TQuarvelLabel>(this, QStringLiteral("QuarvelLabel1"))
        ->SetText(
            QStringLiteral("This section demonstrates the Letter Selector and Keypad lock control with validation "
                           "callbacks. The demo code is ")
            + RealPassCode + QStringLiteral("."));
    FPassLockStatus->SetText(QStringLiteral("Enter ") + RealPassCode + QStringLiteral(" for a valid code or ")
        + FakePassCode + QStringLiteral(" for the fake code path."));
}

TQuarvelDemoForm::~TQuarvelDemoForm()
{
    // Cleared just when it still points here, so the end of another instance leaves the global
    // form alone.
    if (QuarvelDemoForm == this)
        QuarvelDemoForm = nullptr;
    // Page changes while the pages are freed must not reach the frames.
    if (FTabControl)
        FTabControl->SetOnChange({});
}

// Searches the topic table by page name. The result is null both for a name that is not in the
// table and for a page whose frame has not been made or has been freed, so callers cannot tell
// these cases apart.
fw::TFrame* TQuarvelDemoForm::FrameOfPage(const QString& PageName) const
{
    for (size_t I = 0; I < Topics.size(); ++I)
        if (PageName == QLatin1String(Topics[I].Page))
            return FFrames[I].data();
    return nullptr;
}

// ---------------------------------------------------------------- start-up

void TQuarvelDemoForm::FormCreate(fw::TObject* /*Sender*/)
{
    // Without a tab strip the pages are reached through the menu handlers and the change-tab
    // actions.
    FTabControl->SetTabPosition(fw::TTabPosition::None);
    FTabControl->SetActiveTab(FStartPage);
    // Attached after the start page was selected, so that this first selection does not run
    // TabControl1Change.
    FTabControl->SetOnChange(fw::TNotifyEvent(this, &TQuarvelDemoForm::TabControl1Change));
    RefreshDashboard();
}

void TQuarvelDemoForm::FormShow(fw::TObject* /*Sender*/)
{
    ApplyLabelCSSOverrides();
    // The screen-size buttons show the band and the screen's limits from the start, not only
    // after the first resize.
    FormResize(this);
}

void TQuarvelDemoForm::ApplyLabelCSSOverrides()
{
    // Walks the form's own component list and picks the labels by their type, so labels added to
    // the stored form are covered without a list to maintain.
    for (int32_t I = 0; I < ComponentCount(); ++I)
        if (auto* Label = dynamic_cast<TQuarvelLabel*>(Components(I)))
            Label->ApplyCSSOverrides();
}

void TQuarvelDemoForm::RefreshDashboard()
{
    // Has no effect until the dashboard's frame exists; ShowTopic generates data itself on each
    // visit to that page.
    CallFrameMethod(FFrames[tDashboard], "GenerateRandomData()");
}

void TQuarvelDemoForm::QuarvelAdvancedButton12Click(fw::TObject* /*Sender*/)
{
    RefreshDashboard();
}

// ---------------------------------------------------------------- screen sizes and style

void TQuarvelDemoForm::FormResize(fw::TObject* /*Sender*/)
{
    const int32_t W = Width();
    // Index 5 is XXL, the answer for a form wider than the last band's upper bound.
    int32_t Selected = 5;
    for (const TScreenBand& Band : ScreenBands)
        if (W <= Band.UpTo) {
            // The first band that fits wins. A width equal to BreakpointMinWidths[1] gives button
            // 0 (XS); a width one above it fails that test and gives button 1 (SM) from the next
            // row.
            Selected = Band.Button;
            break;
        }
    FScreenSizeButtons[Selected]->SetIsSelected(true);

    // The enabled state follows the screen's width and not the form's, so it tells which sizes the
    // display has room for, whatever the window measures now.
    const float ScreenWidth = fw::Screen->Width();
    using Quarvel::BreakpointMinWidths;
    FScreenSizeButtons[0]->SetEnabled(ScreenWidth >= BreakpointMinWidths[1]);
    FScreenSizeButtons[1]->SetEnabled(ScreenWidth >= BreakpointMinWidths[2]);
    FScreenSizeButtons[2]->SetEnabled(ScreenWidth >= BreakpointMinWidths[3]);
    FScreenSizeButtons[4]->SetEnabled(ScreenWidth >= BreakpointMinWidths[4]);
    FScreenSizeButtons[3]->SetEnabled(ScreenWidth > BreakpointMinWidths[5]);
    FScreenSizeButtons[5]->SetEnabled(ScreenWidth > BreakpointMinWidths[5] + 1);
}

void TQuarvelDemoForm::butXSClick(fw::TObject* Sender)
{
    // The target width is read from the sender's Tag, so the stored form decides the size and
    // buttons with different tags can share this handler.
    if (auto* Button = dynamic_cast<fw::TComponent*>(Sender))
        SetWidth(int32_t(Button->Tag()));
    FDrawer->HideMaster();
}

void TQuarvelDemoForm::butXXLClick(fw::TObject* /*Sender*/)
{
    SetWindowState(fw::TWindowState::wsMaximized);
    FDrawer->HideMaster();
}

void TQuarvelDemoForm::StyleSwitch(fw::TObject* /*Sender*/, bool /*IsOn*/)
{
    // The form's style book decides, so switch and style cannot drift apart.
    const bool ToLight = StyleBook() == FDarkStyle;
    // When the style book is neither of the two, or none is set, the test above fails and the form
    // goes to the dark one.
    SetStyleBook(ToLight ? FLightStyle : FDarkStyle);
    // The colours are written alpha first, so both are fully opaque: white for the light look,
    // black for the dark one, with the text in the opposite colour.
    const uint32_t Background = ToLight ? 0xFFFFFFFF : 0xFF000000;
    // Dialogs and action sheets take these colours from the style controller and not from the
    // style book, so both have to be switched together.
    FStyleController->DialogStyles()->SetDialogBackgroundColor(Background);
    FStyleController->DialogStyles()->SetTextColor(ToLight ? 0xFF000000 : 0xFFFFFFFF);
    FStyleController->ActionSheetStyles()->SetSheetBackgroundColor(Background);
}

void TQuarvelDemoForm::actMessageExecute(fw::TObject* /*Sender*/)
{
    FMessageDialog->SetTitle(QStringLiteral("Information"));
    FMessageDialog->SetMessage(QStringLiteral("This button has a pulsating badge to grab your attention.") + QChar(13)
        + QStringLiteral("Notice that even on mobile platforms, it waits for you to click the button unlike standard "
                         "FireMonkey message dialogues"));
    FMessageDialog->SetIcon(TQuarvelMessageIcon::miInformation);
    FMessageDialog->SetButtonType(TQuarvelMessageButtons::mbOK);
    // The call is asynchronous and the dialog offers just OK, so there is no result to act on and
    // the callback stays empty.
    FMessageDialog->ShowAsync([](TQuarvelMessageResult) {});
}

// ---------------------------------------------------------------- pass lock and letter selector

void TQuarvelDemoForm::PassLock1ValidPassword(fw::TObject* /*Sender*/)
{
    FPassLockStatus->SetText(QStringLiteral("Valid code accepted."));
    FPassLock->Reset();
}

void TQuarvelDemoForm::PassLock1InvalidPassword(fw::TObject* /*Sender*/)
{
    // The entered code is compared before Reset is called, while it can still be read; the
    // comparison ignores case.
    const bool Fake = FPassLock->EnteredCode().compare(FPassLock->FakePassCode(), Qt::CaseInsensitive) == 0;
    FPassLockStatus->SetText(Fake ? QStringLiteral("Fake code entered.") : QStringLiteral("Invalid code entered."));
    FPassLock->Reset();
}

void TQuarvelDemoForm::PassLock1Cancel(fw::TObject* /*Sender*/)
{
    FPassLockStatus->SetText(QStringLiteral("Pass lock entry cancelled."));
    FPassLock->Reset();
}

void TQuarvelDemoForm::LetterSelector1LetterClick(fw::TObject* /*Sender*/, QChar Letter)
{
    // A null character stands for the selector's "all" choice: it gives "Selected All", while the
    // letter B gives "Selected B".
    ShowDemoToast(Letter.isNull() ? QStringLiteral("Selected All") : QStringLiteral("Selected ") + Letter,
        TToastStyle::tsSuccess, TToastIconType::itSuccess, TToastPosition::tpTopCenter);
}

// ---------------------------------------------------------------- navigation

void TQuarvelDemoForm::ExecuteChangeTab(const QString& ActionName)
{
    // The action is found by its name in the stored form, so the names in the topic table and in
    // the handlers must match the names stored there.
    StoredPart<fw::TChangeTabAction>(this, ActionName)->Execute();
}

// Common path of the topic handlers: close the drawer, make the frame if needed, reveal the page,
// initialise, change the tab. The index is not checked, so it must be a TTopicIndex value.
void TQuarvelDemoForm::ShowTopic(int32_t TopicIndex)
{
    const TTopic& Topic = Topics[size_t(TopicIndex)];
    FDrawer->HideMaster();
    auto* Page = StoredPart<fw::TTabItem>(this, QLatin1String(Topic.Page));
    // A reference, so that the frame made below is stored in FFrames and found again on the next
    // visit. The guarded pointer turns null if the frame is freed, and the next visit then makes a
    // new one.
    QPointer<fw::TFrame>& Frame = FFrames[size_t(TopicIndex)];
    // If the class is not registered the frame stays null; the tab still changes and
    // CallFrameMethod skips the missing frame.
    if (!Frame && fw::GetClass(QLatin1String(Topic.FrameClass))) {
        fw::TComponent* Made = fw::CreateComponentOfClass(QLatin1String(Topic.FrameClass), Page);
        Frame = dynamic_cast<fw::TFrame*>(Made);
        if (!Frame) {
            // The registry returned a component that is not a frame; it is freed here, as it would
            // otherwise remain attached to the page unused.
            Made->Free();
        } else {
            Frame->SetParent(Page);
            Frame->SetAlign(fw::TAlignLayout::Client);
            // The frame was read before it had a form, so its labels took the stored look; it now
            // takes the form's current one, as the frames that were there at a look change did.
            fw::NotifyStyleChanged(Frame);
        }
    }
    // Has to come before the tab change, which is meant to lead to a visible page.
    if (Topic.StartsHidden)
        Page->SetVisible(true);
    // Runs on each visit and not just when the frame is made, so a frame that should initialise
    // once must keep track of that itself.
    if (Topic.Initialise == Before)
        CallFrameMethod(Frame, "Initialise()");
    else if (Topic.Initialise == GenerateRandomData)
        CallFrameMethod(Frame, "GenerateRandomData()");
    ExecuteChangeTab(QLatin1String(Topic.ChangeTabAction));
    if (Topic.Initialise == After)
        CallFrameMethod(Frame, "Initialise()");
}

void TQuarvelDemoForm::TabControl1Change(fw::TObject* /*Sender*/)
{
    FDrawer->HideMaster();
    const fw::TTabItem* Active = FTabControl->ActiveTab();
    // Each of these frames is told to deactivate unless its page is the active one. Going from the
    // camera to the media player deactivates the camera frame and, if it was made, the barcode
    // frame. As this happens at every tab change, Deactivate() must tolerate being called
    // repeatedly.
    for (const int32_t Index : { tCamera, tMediaPlayer, tBarcodes }) {
        fw::TFrame* Frame = FFrames[size_t(Index)];
        if (Frame && (!Active || Active->Name() != QLatin1String(Topics[size_t(Index)].Page)))
            CallFrameMethod(Frame, "Deactivate()");
    }
}

void TQuarvelDemoForm::FormKeyUp(fw::TObject* /*Sender*/, uint16_t& Key, QChar& /*KeyChar*/, fw::TShiftState /*Shift*/)
{
    // Handles the back key in steps: close an open drawer, else return to the start page, else ask
    // for a second press. Setting Key to 0 marks the press as used.
    if (Key != vkHardwareBack)
        return;
    if (FDrawer->IsShowed()) {
        FDrawer->HideMaster();
        Key = 0;
        return;
    }
    if (FTabControl->ActiveTab() != FStartPage) {
        ExecuteChangeTab(QStringLiteral("ChangeTabStart"));
        Key = 0;
        return;
    }
    const uint64_t Now = fw::TThread::GetTickCount64();
    // Key is left as it is here, so the press goes on to its normal effect. With a first press at
    // tick 10000, one at 11500 passes through, while one at 12500 is 2500 ms later and counts as a
    // new first press. Zero means that no press was recorded yet.
    if (FLastBackPress != 0 && Now - FLastBackPress <= BackPressExitWindowMs)
        return;
    FLastBackPress = Now;
    ShowDemoToast(QStringLiteral("Press back again to exit"), TToastStyle::tsInfo, TToastIconType::itInfo,
        TToastPosition::tpBottomCenter);
    Key = 0;
}

void TQuarvelDemoForm::actPassLockExecute(fw::TObject* /*Sender*/)
{
    FDrawer->HideMaster();
    // This page has no row in the topic table and needs no frame, so the tab action is run
    // directly instead of through ShowTopic.
    ExecuteChangeTab(QStringLiteral("ChangetabPassLock"));
}

void TQuarvelDemoForm::actCSSClassesExecute(fw::TObject* /*Sender*/)
{
    FDrawer->HideMaster();
    OpenURL(DocumentationURL);
}

// clang-format off
void TQuarvelDemoForm::actAboutExecute(fw::TObject*) { ShowTopic(tAbout); }
// Like its neighbours, this handler adds nothing but the topic's index; page, frame class and time
// of initialisation come from the table row.
void TQuarvelDemoForm::actSimpleLayoutExecute(fw::TObject*) { ShowTopic(tSimpleLayout); }
void TQuarvelDemoForm::actNestedLayoutExecute(fw::TObject*) { ShowTopic(tNestedLayouts); }
void TQuarvelDemoForm::actDashboardExecute(fw::TObject*) { ShowTopic(tDashboard); }
void TQuarvelDemoForm::actControlsExecute(fw::TObject*) { ShowTopic(tControls); }
void TQuarvelDemoForm::actContainersExecute(fw::TObject*) { ShowTopic(tContainers); }
void TQuarvelDemoForm::actFormsSettingsExecute(fw::TObject*) { ShowTopic(tFormsSettings); }
void TQuarvelDemoForm::actNavInputExecute(fw::TObject*) { ShowTopic(tNavInput); }
void TQuarvelDemoForm::actCameraExecute(fw::TObject*) { ShowTopic(tCamera); }
void TQuarvelDemoForm::actMediaPlayerExecute(fw::TObject*) { ShowTopic(tMediaPlayer); }
void TQuarvelDemoForm::actLEDMessageExecute(fw::TObject*) { ShowTopic(tLEDMessage); }
void TQuarvelDemoForm::actChatExecute(fw::TObject*) { ShowTopic(tChat); }
void TQuarvelDemoForm::actBarcodesExecute(fw::TObject*) { ShowTopic(tBarcodes); }
void TQuarvelDemoForm::actPagedGridExecute(fw::TObject*) { ShowTopic(tPagedGrid); }
void TQuarvelDemoForm::actLoadingStatesExecute(fw::TObject*) { ShowTopic(tLoadingStates); }
void TQuarvelDemoForm::actButtonStackExecute(fw::TObject*) { ShowTopic(tButtonStack); }
void TQuarvelDemoForm::actColorPickerExecute(fw::TObject*) { ShowTopic(tColorPicker); }
void TQuarvelDemoForm::actImageDialogExecute(fw::TObject*) { ShowTopic(tImageDialog); }
void TQuarvelDemoForm::actButtonsExecute(fw::TObject*) { ShowTopic(tButtons); }
void TQuarvelDemoForm::actPanelsExecute(fw::TObject*) { ShowTopic(tPanels); }
void TQuarvelDemoForm::actLayoutsExecute(fw::TObject*) { ShowTopic(tLayouts); }
void TQuarvelDemoForm::actHTMLLabelExecute(fw::TObject*) { ShowTopic(tHTMLLabel); }
void TQuarvelDemoForm::actTimelineExecute(fw::TObject*) { ShowTopic(tTimeline); }
void TQuarvelDemoForm::actCalendarExecute(fw::TObject*) { ShowTopic(tCalendar); }
void TQuarvelDemoForm::actDialoguesExecute(fw::TObject*) { ShowTopic(tDialogues); }
void TQuarvelDemoForm::actOrgChartExecute(fw::TObject*) { ShowTopic(tOrgChart); }
void TQuarvelDemoForm::actTreeViewExecute(fw::TObject*) { ShowTopic(tTreeView); }
// clang-format on

#include "moc_MainForm.cpp"
