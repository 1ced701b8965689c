#include "demo/MainForm.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "demo/DemoFrames.h"
#include "demo/Frame_Chat.h"
#include "demo/untSupport.h"
#include "framework/BasicAction.h"
#include "framework/FormStreams.h"
#include "framework/MultiView.h"
#include "framework/Platform.h"
#include "framework/TabControl.h"
#include "navigation/Quarvel.NavMenu.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace FrameLifecycle {

// What the main form did to the stand-in frames, in order.
QStringList Calls;

// Stands in for a device page: once-only set-up and a Deactivate.
class TFR_Camera : public fw::TFrame {
    Q_OBJECT
public:
    // The owner is passed in here, but the log entry is expected to say "parent none": the form
    // sets the parent after construction, so code in a frame's constructor can't rely on Parent().
    explicit TFR_Camera(fw::TComponent* AOwner)
        : fw::TFrame(AOwner)
    {
        Calls
            << QStringLiteral("Camera made, parent %1").arg(Parent() ? QStringLiteral("set") : QStringLiteral("none"));
    }
    // Q_INVOKABLE puts the method in the meta-object, where it can be found by name. The guard
    // makes a later call log nothing, so two visits to the page leave a single "Camera initialise"
    // in Calls.
    Q_INVOKABLE void Initialise()
    {
        if (FInitialised)
            return;
        FInitialised = true;
        Calls << QStringLiteral("Camera initialise");
    }
    Q_INVOKABLE void Deactivate() { Calls << QStringLiteral("Camera deactivate"); }

private:
    bool FInitialised = false;
};

// Has no Initialise, so a visit to this page logs nothing; an entry appears when the form
// deactivates the frame.
class TFR_MediaPlayer : public fw::TFrame {
    Q_OBJECT
public:
    using fw::TFrame::TFrame;
    Q_INVOKABLE void Deactivate() { Calls << QStringLiteral("Media deactivate"); }
};

// An every-visit page resets itself on each call; the tree-view page also starts hidden.
class TFR_TreeView : public fw::TFrame {
    Q_OBJECT
public:
    using fw::TFrame::TFrame;
    Q_INVOKABLE void Initialise() { Calls << QStringLiteral("Tree reset"); }
};

// Pages other than the button stack are initialised before their page becomes active.
class TFR_LEDMessage : public fw::TFrame {
    Q_OBJECT
public:
    using fw::TFrame::TFrame;
    Q_INVOKABLE void Initialise()
    {
        // The frame's owner is its tab item and the tab item's owner is the form, hence the two
        // steps up. The cast result is used unchecked, so this ownership chain has to hold.
        auto* Form = dynamic_cast<TQuarvelDemoForm*>(Owner()->Owner());
        // Records which tab is active at the moment of the call, which tells whether the form
        // initialises the frame before or after it switches pages.
        Calls << QStringLiteral("LED initialise on ") + Form->TabControlMain()->ActiveTab()->Name();
    }
};

// Replaces the service that opens links, so that a test sees the requested address and no browser
// starts. It writes through a pointer to the test's own list, so the service must be removed
// before that list goes out of scope.
class TRecordingOpener : public fw::IOpenURLService {
public:
    explicit TRecordingOpener(QStringList* Opened)
        : FOpened(Opened)
    {
    }
    bool OpenURL(const QUrl& URL) override
    {
        *FOpened << URL.toString();
        return true;
    }

private:
    QStringList* FOpened;
};

class FrameLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterDemoForms();
        fw::RegisterClass<TFR_Camera>();
        fw::RegisterClass<TFR_MediaPlayer>();
        fw::RegisterClass<TFR_TreeView>();
        fw::RegisterClass<TFR_LEDMessage>();
        // Calls is a global that outlives each test, so entries of the previous test are dropped
        // here, before the new form can add its own.
        Calls.clear();
        fw::Application->CreateForm(QuarvelDemoForm);
        Form = QuarvelDemoForm;
    }
    void TearDown() override
    {
        // The form goes first, while the classes of the frames it owns are still registered.
        Form->Free();
        for (const QMetaObject* Class : { &TFR_Camera::staticMetaObject, &TFR_MediaPlayer::staticMetaObject,
                 &TFR_TreeView::staticMetaObject, &TFR_LEDMessage::staticMetaObject })
            fw::UnRegisterClass(Class);
        // The stand-ins took the names of frames the demo has; the real ones come back for the
        // tests that follow in this program.
        RegisterDemoFrames();
    }
    QString ActivePage() const { return Form->TabControlMain()->ActiveTab()->Name(); }

    TQuarvelDemoForm* Form = nullptr;
};

} // namespace FrameLifecycle

// Named one by one: the stand-ins share their names with the demo's real frames.
using FrameLifecycle::Calls;
using FrameLifecycle::FrameLifecycleTest;
using FrameLifecycle::TRecordingOpener;

TEST_F(FrameLifecycleTest, FrameIsMadeOnceOnItsPageAndInitialisedAsItsTopicSays)
{
    Form->actCameraExecute(nullptr);
    fw::TFrame* Camera = Form->FrameOfPage(QStringLiteral("tiCamera"));
    ASSERT_TRUE(Camera);
    EXPECT_EQ(ActivePage(), QStringLiteral("tiCamera"));
    EXPECT_EQ(Camera->Owner(), Form->FindComponent(QStringLiteral("tiCamera")));
    EXPECT_EQ(Camera->Parent(), Form->FindComponent(QStringLiteral("tiCamera")));
    EXPECT_EQ(Camera->Align(), fw::TAlignLayout::Client);

    // With the first visit above, the pages run camera, tree, camera, tree. The second camera
    // visit adds nothing to the log, because the same frame is reused and its guard holds.
    Form->actTreeViewExecute(nullptr);
    Form->actCameraExecute(nullptr);
    Form->actTreeViewExecute(nullptr);
    EXPECT_EQ(Form->FrameOfPage(QStringLiteral("tiCamera")), Camera);
    // On each move to the tree page "Tree reset" comes before "Camera deactivate": the new page is
    // initialised first, then the device frame left behind is stopped.
    EXPECT_EQ(Calls,
        QStringList({ "Camera made, parent none", "Camera initialise", "Tree reset", "Camera deactivate", "Tree reset",
            "Camera deactivate" }));
    EXPECT_TRUE(dynamic_cast<fw::TTabItem*>(Form->FindComponent(QStringLiteral("tiTreeView")))->Visible());
}

TEST_F(FrameLifecycleTest, LeavingADevicePageDeactivatesEveryDeviceFrameNotShown)
{
    Form->actCameraExecute(nullptr);
    Form->actMediaPlayerExecute(nullptr);
    // The media frame is the one on show at this point, so it is spared and the camera alone is
    // stopped.
    EXPECT_EQ(Calls.filter(QStringLiteral("deactivate")), QStringList({ "Camera deactivate" }));
    Calls.clear();
    uint16_t Key = TQuarvelDemoForm::vkHardwareBack;
    QChar Char;
    Form->FormKeyUp(Form, Key, Char, {});
    EXPECT_EQ(ActivePage(), QStringLiteral("tiStart"));
    // The start page shows neither device frame, so both are stopped. The camera gets a second
    // call although it was stopped on the previous move, so a frame's Deactivate has to tolerate
    // being called again.
    EXPECT_EQ(Calls, QStringList({ "Camera deactivate", "Media deactivate" }));
}

TEST_F(FrameLifecycleTest, OnceOnlyPageIsInitialisedBeforeItsPageIsShown)
{
    Form->actLEDMessageExecute(nullptr);
    // The entry names tiStart, the page being left, so Initialise ran while the old tab was still
    // active.
    EXPECT_EQ(Calls, QStringList({ "LED initialise on tiStart" }));
}

TEST_F(FrameLifecycleTest, PageWithoutARegisteredFrameClassShowsNothing)
{
    // The chat page has a frame: taken out of the registry here, TearDown brings it back.
    fw::UnRegisterClass(&TFR_Chat::staticMetaObject);
    // Opened beforehand so that the last check proves the action closes the drawer even when there
    // is no frame to show.
    Form->Drawer()->ShowMaster();
    Form->actChatExecute(nullptr);
    EXPECT_EQ(ActivePage(), QStringLiteral("tiChat"));
    EXPECT_EQ(Form->FrameOfPage(QStringLiteral("tiChat")), nullptr);
    // The tab changes all the same, but no half-made component may be left behind on it.
    EXPECT_EQ(Form->FindComponent(QStringLiteral("tiChat"))->ComponentCount(), 0);
    EXPECT_FALSE(Form->Drawer()->IsShowed());
}

TEST_F(FrameLifecycleTest, DeveloperGuideOpensTheDocumentationAndStaysOnThePage)
{
    QStringList Opened;
    fw::SetOpenURLService(std::make_unique<TRecordingOpener>(&Opened));
    // Moves off the start page first, so that staying put can be told apart from a jump back to
    // the start.
    Form->actPassLockExecute(nullptr);
    Form->Drawer()->ShowMaster();
    Form->actCSSClassesExecute(nullptr);
    // Removes the recorder while Opened, which it points to, still exists.
    fw::SetOpenURLService(nullptr);
    EXPECT_EQ(Opened, QStringList({ TQuarvelDemoForm::DocumentationURL }));
    EXPECT_EQ(ActivePage(), QStringLiteral("tiPassLock"));
    EXPECT_FALSE(Form->Drawer()->IsShowed());
}

TEST_F(FrameLifecycleTest, EveryTileAndMenuItemLeadsToItsPage)
{
    QStringList Opened;
    fw::SetOpenURLService(std::make_unique<TRecordingOpener>(&Opened));
    const struct {
        const char* Tile;
        const char* Page; // nullptr: the page does not change
    } Tiles[] = { { "butPanels", "tiPanels" }, { "butlayouts", "tilayout" }, { "butHTMLLabel", "tiHTMLLabel" },
        { "butButtons", "tiButtons" }, { "butContainers", "tiContainers" }, { "butDialogues", "tiDialogues" },
        { "butFormsSettings", "tiFormsSettings" }, { "butBarcodes", "tiBarcodes" }, { "butCamera", "tiCamera" },
        { "butCalendar", "tiCalendar" }, { "butChat", "tiChat" }, { "butColorPicker", "tiColorPicker" },
        { "butImageDialog", "tiImageDialog" }, { "butLEDMessage", "tiLEDMessage" },
        { "butLoadingStates", "tiLoadingStates" }, { "butMediaPlayer", "tiMediaPlayer" }, { "butMisc", "tiControls" },
        { "butNavInput", "tiNavInput" }, { "butTimeLine", "tiTimeline" }, { "butPagedGrid", "tiPagedGrid" },
        { "butPassLock", "tiPassLock" }, { "butOrgChart", "tiOrgChart" }, { "butTreeView", "tiTreeView" },
        { "butSampleDashboard", "tiDashboard" }, { "butSimpleLayout", "tiSimpleLayout" },
        { "butNestedLayout", "tiNestedLayouts" }, { "butDocumentation", nullptr },
        { "butButtonStack", "tiButtonStack" }, { "butAbout", "tiAbout" } };
    for (const auto& T : Tiles) {
        // Each round begins on the first tab, tiStart, so a tile whose action does nothing fails,
        // and the documentation tile is expected to leave tiStart active.
        Form->TabControlMain()->SetActiveTab(Form->TabControlMain()->Tabs(0));
        auto* Tile = dynamic_cast<Quarvel::TQuarvelAdvancedButton*>(Form->FindComponent(QLatin1String(T.Tile)));
        ASSERT_TRUE(Tile && Tile->Action()) << T.Tile;
        Tile->Action()->Execute();
        EXPECT_EQ(ActivePage(), QLatin1String(T.Page ? T.Page : "tiStart")) << T.Tile;
    }
    // One entry for the whole loop: of the tiles tried, a single one asked for the documentation.
    EXPECT_EQ(Opened, QStringList({ TQuarvelDemoForm::DocumentationURL }));

    // Each menu item with a page reaches it through its action.
    auto* Menu = dynamic_cast<Quarvel::TQuarvelNavMenu*>(Form->FindComponent(QStringLiteral("nmMain")));
    for (int32_t I = 0; I < Menu->Items()->Count(); ++I) {
        Quarvel::TQuarvelNavItem* Item = Menu->Items()->GetItem(I);
        if (!Item->TabItem())
            continue;
        // The menu rounds start from the second tab instead, so an item that leads to the first
        // one must also really switch.
        Form->TabControlMain()->SetActiveTab(Form->TabControlMain()->Tabs(1));
        ASSERT_TRUE(Item->Action()) << Item->Text().toStdString();
        Item->Action()->Execute();
        EXPECT_EQ(Form->TabControlMain()->ActiveTab(), Item->TabItem()) << Item->Text().toStdString();
    }
    fw::SetOpenURLService(nullptr);
}

#include "FrameLifecycleTest.moc"
