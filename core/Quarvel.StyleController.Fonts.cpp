// The controller's font walk: pushes its Font group (and the standard-control text colour) into
// a control and its children.

#include "core/Quarvel.StyleController.h"

#include "framework/FmxObject.h"
#include "framework/Reflection.h"
#include "framework/StyledControl.h"
#include "framework/TextSettings.h"

namespace Quarvel {

void TQuarvelStyleController::ApplyFont(fw::TFmxObject* ARoot)
{
    ApplyTextStylesToTree(ARoot, false);
}

void TQuarvelStyleController::ApplyStandardControlStyles(fw::TFmxObject* AControl)
{
    ApplyTextStylesToTree(AControl, true);
}

void TQuarvelStyleController::ApplyTextStylesToTree(fw::TFmxObject* AStart, bool AApplyTextColor)
{
    if (!AStart || AStart->ComponentState().testFlag(fw::csDestroying))
        return;
    ApplyTextStyles(AStart, true, AApplyTextColor);
}

void TQuarvelStyleController::ApplyTextStyles(fw::TFmxObject* AObject, bool AIsRoot, bool AApplyTextColor)
{
    const QString& Family = FFont->Family();
    // The size is the root's business only: children keep the sizes their own design gives them.
    const bool ApplySize = AIsRoot && AObject->Stored() && FFont->Size() >= 0.0f;

    if (auto* Text = dynamic_cast<fw::ITextSettings*>(AObject)) {
        fw::TStyledSettings Styled = Text->StyledSettings();
        if (!Family.isEmpty()) {
            Text->TextSettings()->Font()->SetFamily(Family);
            Styled &= ~fw::TStyledSettings(fw::TStyledSetting::Family);
        }
        if (ApplySize) {
            Text->TextSettings()->Font()->SetSize(FFont->Size());
            Styled &= ~fw::TStyledSettings(fw::TStyledSetting::Size);
        }
        const fw::TAlphaColor TextColor = FStandardControlStyles->TextColor();
        if (AApplyTextColor && TextColor != 0) {
            Text->TextSettings()->SetFontColor(TextColor);
            Styled &= ~fw::TStyledSettings(fw::TStyledSetting::FontColor);
        }
        if (Styled != Text->StyledSettings())
            Text->SetStyledSettings(Styled);
    } else if (fw::IsObjectProp(AObject, QStringLiteral("Font"))) {
        // Objects without text settings may still publish a plain font; it never takes a colour.
        if (auto* Font = qobject_cast<fw::TFont*>(fw::GetObjectProp(AObject, QStringLiteral("Font")))) {
            if (!Family.isEmpty())
                Font->SetFamily(Family);
            if (ApplySize)
                Font->SetSize(FFont->Size());
        }
    }

    // The loaded style copy belongs to the style, not to the tree being themed.
    const auto* Styled = dynamic_cast<fw::TStyledControl*>(AObject);
    const fw::TFmxObject* Resource = Styled ? Styled->ResourceLink() : nullptr;
    const int32_t Count = AObject->ChildrenCount();
    for (int32_t I = 0; I < Count && I < AObject->ChildrenCount(); ++I) {
        fw::TFmxObject* Child = AObject->Children().at(I);
        if (Child == Resource)
            continue;
        ApplyTextStyles(Child, false, AApplyTextColor);
    }
}

} // namespace Quarvel
