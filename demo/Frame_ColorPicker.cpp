/*
 * Shows the picker's colour as a swatch, as numbers and on a sample button, and keeps the page's
 * dialog styles equal to the main form's. Initialise finds the main form, subscribes to its style
 * controller and copies the styles once; CopyMainDialogStyles repeats the copy on each
 * notification. FMainStyles is borrowed, so Notification and the destructor both take care that
 * neither side is left with a dangling link. Picker events lead to UpdateColourPreview, which
 * reads everything from the picker.
 */
#include "demo/Frame_ColorPicker.h"

#include "demo/FrameParts.h"
#include "demo/MainForm.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "controls/Quarvel.AdvancedRectangle.h"
#include "core/Quarvel.Controls.h"
#include "core/Quarvel.StyleController.Groups.Dialogs.h"
#include "core/Quarvel.StyleController.h"
#include "dialogs/Quarvel.ColorDialog.h"
#include "dialogs/Quarvel.ColorPicker.h"
#include "framework/FormStreams.h"
#include "framework/SysUtils.h"

using namespace Quarvel;

TFR_ColorPicker::TFR_ColorPicker(fw::TComponent* AOwner)
    : fw::TFrame(AOwner)
{
    fw::InitInheritedComponent(this);
    FPicker = StoredPart<TQuarvelColorPicker>(this, "pckMain");
    FColors = StoredPart<TQuarvelStyleController>(this, "scColors");
    FPreview = StoredPart<TQuarvelAdvancedRectangle>(this, "recPreview");
    FValues = StoredPart<TQuarvelLabel>(this, "lblColorValues");
    FSample = StoredPart<TQuarvelAdvancedButton>(this, "butSample");
    FChangedLog = StoredPart<TQuarvelLabel>(this, "lblChangedLog");
    FDialogColor = StoredPart<TQuarvelColorButton>(this, "btnDialogColor");
}

TFR_ColorPicker::~TFR_ColorPicker()
{
    // Null means that no controller was linked or that it has already gone, so there is nothing to
    // undo.
    if (!FMainStyles)
        return;
    FMainStyles->Unsubscribe(fw::TNotifyEvent(this, &TFR_ColorPicker::CopyMainDialogStyles));
    FMainStyles->RemoveFreeNotification(this);
}

void TFR_ColorPicker::Initialise()
{
    if (FInitialised)
        return;
    FInitialised = true;
    // The main form may be several owners up, so the chain is climbed until one matches. The
    // search ends there even if that form has no controller.
    for (fw::TComponent* O = Owner(); O; O = O->Owner()) {
        auto* MainForm = dynamic_cast<TQuarvelDemoForm*>(O);
        if (!MainForm)
            continue;
        FMainStyles = MainForm->StyleController();
        if (FMainStyles) {
            // Asks to be told when the controller is destroyed, which is when Notification clears
            // the pointer.
            FMainStyles->FreeNotification(this);
            FMainStyles->Subscribe(fw::TNotifyEvent(this, &TFR_ColorPicker::CopyMainDialogStyles));
            // The subscription reports later changes only, so the current styles are copied here.
            CopyMainDialogStyles(FMainStyles);
        }
        break;
    }
    UpdateColourPreview();
}

void TFR_ColorPicker::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TFrame::Notification(AComponent, Operation);
    if (Operation == fw::TOperation::opRemove && AComponent == FMainStyles)
        FMainStyles = nullptr;
}

void TFR_ColorPicker::CopyMainDialogStyles(fw::TObject* /*Sender*/)
{
    if (FMainStyles)
        FColors->DialogStyles()->Assign(FMainStyles->DialogStyles());
}

void TFR_ColorPicker::UpdateColourPreview()
{
    const fw::TAlphaColor Picked = FPicker->Color();
    FPreview->Fill()->SetColor(Picked);
    // Saturation and brightness are fractions and are scaled by 100. Alpha runs to 255, so
    // dividing by 2.55 gives a percentage: 128 becomes 50.
    FValues->SetText(fw::Format(QStringLiteral("%s    H %.0f\u00B0   S %.0f%%   B %.0f%%   A %.0f%%"),
        { FPicker->HexText(), FPicker->Hue(), FPicker->Saturation() * 100, FPicker->Brightness() * 100,
            FPicker->Alpha() / 2.55 }));
    // The sample button ignores transparency: a picked 0x80FF0000 is shown as 0xFFFF0000, and the
    // text colour is chosen to contrast with that.
    const fw::TAlphaColor Opaque = Picked | 0xFF000000;
    FSample->SetCustomFillColor(Opaque);
    FSample->SetCustomStrokeColor(Opaque);
    FSample->SetCustomFontColor(GetContrastingTextColor(Opaque));
    FSample->SetText(QStringLiteral("A button in ") + TQuarvelColorPicker::ColorToHex(Opaque));
}

void TFR_ColorPicker::pckMainChange(fw::TObject* /*Sender*/)
{
    UpdateColourPreview();
}

// Counts and logs this event only; the preview is refreshed by pckMainChange.
void TFR_ColorPicker::pckMainChanged(fw::TObject* /*Sender*/)
{
    ++FChangedCount;
    FChangedLog->SetText(QStringLiteral("OnChanged: %1 (%2 so far)").arg(FPicker->HexText()).arg(FChangedCount));
}

void TFR_ColorPicker::swWheelSwitch(fw::TObject* /*Sender*/, bool IsOn)
{
    FPicker->SetMode(IsOn ? TQuarvelColorPickerMode::cpmWheel : TQuarvelColorPickerMode::cpmSquare);
}

void TFR_ColorPicker::swAlphaSwitch(fw::TObject* /*Sender*/, bool IsOn)
{
    FPicker->SetShowAlpha(IsOn);
    // With the alpha part hidden the user could not undo a transparent colour, so it goes back to
    // opaque.
    if (!IsOn)
        FPicker->SetAlpha(255);
}

void TFR_ColorPicker::swHexEditSwitch(fw::TObject* /*Sender*/, bool IsOn)
{
    FPicker->SetShowHexEdit(IsOn);
}

void TFR_ColorPicker::swThemeSwatchesSwitch(fw::TObject* /*Sender*/, bool IsOn)
{
    FPicker->SetShowThemeSwatches(IsOn);
}

void TFR_ColorPicker::swRecentSwitch(fw::TObject* /*Sender*/, bool IsOn)
{
    FPicker->SetShowRecent(IsOn);
}

void TFR_ColorPicker::butClearRecentClick(fw::TObject* /*Sender*/)
{
    FPicker->ClearRecent();
}

// Passes the colour chosen in the button's dialog on to the picker, the one source the preview
// reads.
void TFR_ColorPicker::btnDialogColorChanged(fw::TObject* /*Sender*/)
{
    FPicker->SetColor(FDialogColor->Color());
}

#include "moc_Frame_ColorPicker.cpp"
