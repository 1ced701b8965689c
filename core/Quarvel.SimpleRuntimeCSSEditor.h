#pragma once
// A small modal window, built in code, in which the user of a running program edits the CSS
// classes of one control as plain text.

#include "framework/Forms.h"

#include <QPointer>

namespace fw {
class TButton;
class TControl;
class TLabel;
class TLayout;
class TMemo;
} // namespace fw

namespace Quarvel {

class TQuarvelRuntimeCSSEditor : public fw::TForm {
    Q_OBJECT
public:
    /// Makes the window with its controls; nothing is shown.
    explicit TQuarvelRuntimeCSSEditor(fw::TComponent* AOwner);

    /// Edits AControl's classes in a modal editor; true when it closed with OK. False at once,
    /// showing nothing, for nullptr.
    static bool ShowCSSEditor(fw::TControl* AControl);

    fw::TControl* TargetControl() const { return FTargetControl; }
    /// Sets the control to edit and fills the text from its classes.
    void SetTargetControl(fw::TControl* Value);

private:
    void BuildControls();
    QString InitialText() const;
    void BtnOKClick(fw::TObject* Sender);
    void BtnCancelClick(fw::TObject* Sender);

    QPointer<fw::TControl> FTargetControl;
    fw::TMemo* FMemoCSS = nullptr;
    fw::TButton* FBtnOK = nullptr;
    fw::TButton* FBtnCancel = nullptr;
    fw::TLayout* FLayout = nullptr;
    fw::TLabel* FLabel = nullptr;
};

/// Same as TQuarvelRuntimeCSSEditor::ShowCSSEditor.
bool ShowRuntimeCSSEditor(fw::TControl* AControl);

/// The class string to apply from the editor's text: lines beginning with "//" are the editor's
/// own hints and messages, never classes, so they are dropped.
QString CSSTextWithoutComments(const QString& Text);

} // namespace Quarvel
