/*
 * Builds a modal window in code and uses it to edit one control's CSS classes as plain text.
 * ShowCSSEditor creates the form, gives it the control, which fills the memo, and then blocks in
 * ShowModal until a button ends it. Hints share the memo with the classes and are told apart by a
 * leading "//", so the text passes through CSSTextWithoutComments before it is applied. The target
 * must be set before the form is shown, because InitialText reads it.
 */
#include "core/Quarvel.SimpleRuntimeCSSEditor.h"

#include "core/Quarvel.Helpers.h"
#include "framework/Buttons.h"
#include "framework/Exceptions.h"
#include "framework/Label.h"
#include "framework/Memo.h"
#include "framework/Platform.h"
#include "framework/Shapes.h"

#include <QStringList>

#include <memory>

namespace Quarvel {

namespace {

constexpr float ButtonWidth = 80;
constexpr float ButtonHeight = 35;

} // namespace

// A line counts as a comment only when "//" comes first after any blanks; a "//" behind other text
// stays. For "// Add\r\nbtn btn-primary\r\n" the split gives three pieces, the first is dropped,
// the second loses its "\r", and the final trim removes the newline left by the empty third,
// giving "btn btn-primary".
QString CSSTextWithoutComments(const QString& Text)
{
    QStringList Kept;
    for (const QString& Line : Text.split(QLatin1Char('\n'))) {
        if (Line.trimmed().startsWith(QStringLiteral("//")))
            continue;
        Kept.append(Line.endsWith(QLatin1Char('\r')) ? Line.chopped(1) : Line);
    }
    return Kept.join(QLatin1Char('\n')).trimmed();
}

TQuarvelRuntimeCSSEditor::TQuarvelRuntimeCSSEditor(fw::TComponent* AOwner)
    : fw::TForm(AOwner)
{
    BuildControls();
}

void TQuarvelRuntimeCSSEditor::BuildControls()
{
    SetCaption(QStringLiteral("Quarvel CSS Classes Editor"));
    SetClientSize(600, 500);
    SetPosition(fw::TFormPosition::ScreenCenter);

    FLayout = new fw::TLayout(this);
    FLayout->SetParent(this);
    FLayout->SetAlign(fw::TAlignLayout::Client);
    FLayout->Margins()->SetRect(fw::TRectF(10, 10, 10, 10));
    // Everything below is placed from this one reading; later resizing is left to the anchors. At
    // 580 by 480, which is the client size less the margins, the memo spans 25 to 430 and the
    // buttons start at 440, with OK at 410 and Cancel at 495.
    const float W = FLayout->Width();
    const float H = FLayout->Height();

    FLabel = new fw::TLabel(this);
    FLabel->SetParent(FLayout);
    FLabel->SetText(QStringLiteral("CSS Classes and Properties:"));
    FLabel->SetBounds(0, 0, 200, 20);

    FMemoCSS = new fw::TMemo(this);
    FMemoCSS->SetParent(FLayout);
    FMemoCSS->SetBounds(0, 25, W, H - 75);
    FMemoCSS->SetAnchors(fw::AllAnchors);

    const fw::TAnchors RightBottom = fw::TAnchors(fw::TAnchorKind::akRight) | fw::TAnchorKind::akBottom;
    FBtnOK = new fw::TButton(this);
    FBtnOK->SetParent(FLayout);
    FBtnOK->SetText(QStringLiteral("OK"));
    FBtnOK->SetBounds(W - 170, H - 40, ButtonWidth, ButtonHeight);
    FBtnOK->SetAnchors(RightBottom);
    FBtnOK->SetModalResult(fw::mrOk);
    FBtnOK->SetOnClick(fw::TNotifyEvent(this, &TQuarvelRuntimeCSSEditor::BtnOKClick));

    FBtnCancel = new fw::TButton(this);
    FBtnCancel->SetParent(FLayout);
    FBtnCancel->SetText(QStringLiteral("Cancel"));
    FBtnCancel->SetBounds(W - 85, H - 40, ButtonWidth, ButtonHeight);
    FBtnCancel->SetAnchors(RightBottom);
    FBtnCancel->SetModalResult(fw::mrCancel);
    FBtnCancel->SetOnClick(fw::TNotifyEvent(this, &TQuarvelRuntimeCSSEditor::BtnCancelClick));
}

void TQuarvelRuntimeCSSEditor::SetTargetControl(fw::TControl* Value)
{
    FTargetControl = Value;
    // Replaces whatever the memo held, edits included. The pointer has to be stored first, since
    // InitialText works from it.
    FMemoCSS->SetText(InitialText());
}

QString TQuarvelRuntimeCSSEditor::InitialText() const
{
    if (!FTargetControl)
        return QStringLiteral("// No control selected");
    try {
        const QString Classes = TControlCSSHelper::GetCSS(FTargetControl).trimmed();
        if (!Classes.isEmpty())
            return Classes;
        return QStringLiteral("// No CSS classes found for this control\r\n"
                              "// Add CSS classes like: btn btn-primary\r\n"
                              "// Or separate multiple classes with spaces");
    } catch (const fw::Exception& E) {
        return QStringLiteral("// Error getting CSS properties: ") + E.Message();
    }
}

void TQuarvelRuntimeCSSEditor::BtnOKClick(fw::TObject*)
{
    // An untouched hint comes back empty here, so pressing OK on it applies nothing.
    const QString Classes = CSSTextWithoutComments(FMemoCSS->Text());
    if (FTargetControl && !Classes.isEmpty()) {
        QString Message = QStringLiteral("CSS applied successfully!");
        try {
            TControlCSSHelper::SetCSS(FTargetControl, Classes);
        } catch (const fw::Exception& E) {
            Message = QStringLiteral("Error applying CSS: ") + E.Message();
        }
        // The message may process events while it is open, and the form can be destroyed
        // meanwhile. The guard then reads null, and the handler must leave without touching a
        // member.
        QPointer<TQuarvelRuntimeCSSEditor> Guard(this);
        fw::ShowMessage(Message);
        if (!Guard)
            return;
    }
    // Closing a modal form would turn its result into Cancel; the OK result already ends it.
    SetModalResult(fw::mrOk);
}

void TQuarvelRuntimeCSSEditor::BtnCancelClick(fw::TObject*)
{
    Close();
}

bool TQuarvelRuntimeCSSEditor::ShowCSSEditor(fw::TControl* AControl)
{
    if (!AControl)
        return false;
    // Made without an owner component, so the unique_ptr alone frees the form, after ShowModal has
    // returned its result.
    std::unique_ptr<TQuarvelRuntimeCSSEditor> Editor(fw::Create<TQuarvelRuntimeCSSEditor>(nullptr));
    Editor->SetTargetControl(AControl);
    return Editor->ShowModal() == fw::mrOk;
}

bool ShowRuntimeCSSEditor(fw::TControl* AControl)
{
    return TQuarvelRuntimeCSSEditor::ShowCSSEditor(AControl);
}

} // namespace Quarvel

#include "moc_Quarvel.SimpleRuntimeCSSEditor.cpp"
