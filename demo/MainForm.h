#pragma once
// The demonstration's main form: toolbar, side drawer with the screen-size buttons and the menu,
// and a tab control whose topic pages receive their frame on first use. The stored form is
// demo/MainForm.fmx.

#include "framework/Forms.h"

#include <QPointer>

#include <array>
#include <cstdint>

namespace fw {
class TMultiView;
class TStyleBook;
class TTabControl;
class TTabItem;
class TChangeTabAction;
} // namespace fw

namespace Quarvel {
class TQuarvelAdvancedButton;
class TQuarvelLabel;
class TQuarvelMessageDialog;
class TQuarvelPassLock;
class TQuarvelStyleController;
} // namespace Quarvel

class TQuarvelDemoForm : public fw::TForm {
    Q_OBJECT
public:
    explicit TQuarvelDemoForm(fw::TComponent* AOwner);
    ~TQuarvelDemoForm() override;

    /// The back key of a phone or tablet.
    static constexpr uint16_t vkHardwareBack = 137;
    /// The two presses of the back key on the start page that leave the program, at most this far apart.
    static constexpr uint64_t BackPressExitWindowMs = 2000;
    static const QString RealPassCode;
    static const QString FakePassCode;
    /// The documentation index that "Developer Guide" opens.
    static const QString DocumentationURL;

    Quarvel::TQuarvelStyleController* StyleController() const { return FStyleController; }
    fw::TTabControl* TabControlMain() const { return FTabControl; }
    fw::TMultiView* Drawer() const { return FDrawer; }
    /// The frame shown on the named topic page, or nullptr while none was made.
    fw::TFrame* FrameOfPage(const QString& PageName) const;

    Q_INVOKABLE void FormCreate(fw::TObject* Sender);
    Q_INVOKABLE void FormShow(fw::TObject* Sender);
    Q_INVOKABLE void FormResize(fw::TObject* Sender);
    Q_INVOKABLE void FormKeyUp(fw::TObject* Sender, uint16_t& Key, QChar& KeyChar, fw::TShiftState Shift);
    Q_INVOKABLE void StyleSwitch(fw::TObject* Sender, bool IsOn);
    Q_INVOKABLE void butXSClick(fw::TObject* Sender);
    Q_INVOKABLE void butXXLClick(fw::TObject* Sender);
    Q_INVOKABLE void QuarvelAdvancedButton12Click(fw::TObject* Sender);
    Q_INVOKABLE void actMessageExecute(fw::TObject* Sender);
    Q_INVOKABLE void PassLock1ValidPassword(fw::TObject* Sender);
    Q_INVOKABLE void PassLock1InvalidPassword(fw::TObject* Sender);
    Q_INVOKABLE void PassLock1Cancel(fw::TObject* Sender);
    Q_INVOKABLE void LetterSelector1LetterClick(fw::TObject* Sender, QChar Letter);
    Q_INVOKABLE void TabControl1Change(fw::TObject* Sender);

    Q_INVOKABLE void actAboutExecute(fw::TObject* Sender);
    Q_INVOKABLE void actSimpleLayoutExecute(fw::TObject* Sender);
    Q_INVOKABLE void actNestedLayoutExecute(fw::TObject* Sender);
    Q_INVOKABLE void actDashboardExecute(fw::TObject* Sender);
    Q_INVOKABLE void actControlsExecute(fw::TObject* Sender);
    Q_INVOKABLE void actContainersExecute(fw::TObject* Sender);
    Q_INVOKABLE void actFormsSettingsExecute(fw::TObject* Sender);
    Q_INVOKABLE void actNavInputExecute(fw::TObject* Sender);
    Q_INVOKABLE void actCameraExecute(fw::TObject* Sender);
    Q_INVOKABLE void actMediaPlayerExecute(fw::TObject* Sender);
    Q_INVOKABLE void actLEDMessageExecute(fw::TObject* Sender);
    Q_INVOKABLE void actChatExecute(fw::TObject* Sender);
    Q_INVOKABLE void actBarcodesExecute(fw::TObject* Sender);
    Q_INVOKABLE void actPagedGridExecute(fw::TObject* Sender);
    Q_INVOKABLE void actLoadingStatesExecute(fw::TObject* Sender);
    Q_INVOKABLE void actButtonStackExecute(fw::TObject* Sender);
    Q_INVOKABLE void actColorPickerExecute(fw::TObject* Sender);
    Q_INVOKABLE void actImageDialogExecute(fw::TObject* Sender);
    Q_INVOKABLE void actButtonsExecute(fw::TObject* Sender);
    Q_INVOKABLE void actPanelsExecute(fw::TObject* Sender);
    Q_INVOKABLE void actLayoutsExecute(fw::TObject* Sender);
    Q_INVOKABLE void actHTMLLabelExecute(fw::TObject* Sender);
    Q_INVOKABLE void actTimelineExecute(fw::TObject* Sender);
    Q_INVOKABLE void actCalendarExecute(fw::TObject* Sender);
    Q_INVOKABLE void actDialoguesExecute(fw::TObject* Sender);
    Q_INVOKABLE void actOrgChartExecute(fw::TObject* Sender);
    Q_INVOKABLE void actTreeViewExecute(fw::TObject* Sender);
    Q_INVOKABLE void actPassLockExecute(fw::TObject* Sender);
    Q_INVOKABLE void actCSSClassesExecute(fw::TObject* Sender);

    struct TTopic;

private:
    void RefreshDashboard();
    void ApplyLabelCSSOverrides();
    void ShowTopic(int32_t TopicIndex);
    void ExecuteChangeTab(const QString& ActionName);

    // One frame per topic, in the order of the topic table; a frame lives as long as its page.
    std::array<QPointer<fw::TFrame>, 27> FFrames;
    uint64_t FLastBackPress = 0;

    fw::TTabControl* FTabControl = nullptr;
    fw::TTabItem* FStartPage = nullptr;
    fw::TMultiView* FDrawer = nullptr;
    fw::TStyleBook* FDarkStyle = nullptr;
    fw::TStyleBook* FLightStyle = nullptr;
    Quarvel::TQuarvelStyleController* FStyleController = nullptr;
    Quarvel::TQuarvelMessageDialog* FMessageDialog = nullptr;
    Quarvel::TQuarvelPassLock* FPassLock = nullptr;
    Quarvel::TQuarvelLabel* FPassLockStatus = nullptr;
    std::array<Quarvel::TQuarvelAdvancedButton*, 6> FScreenSizeButtons {};
};

/// The main form once the program made it; the dialogs page reaches its style controller here.
extern TQuarvelDemoForm* QuarvelDemoForm;

/// Makes the demo's stored forms readable (they are built into the program) and registers the
/// classes they name. Call once before the main form is made.
void RegisterDemoForms();
