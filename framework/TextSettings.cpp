/*
 * Holds the text settings of a control and tells its listener when one of them changes. The
 * setters ignore equal values and otherwise go through Change(), which either fires OnChanged or,
 * between BeginUpdate and EndUpdate, records that something happened. Changes in the owned font
 * arrive on the same path.
 */
#include "framework/TextSettings.h"

namespace fw {

TTextSettings::TTextSettings(TPersistent* AOwner)
    : FOwner(AOwner)
    , FFont(std::make_unique<TFont>())
{
    // Edits made directly through Font() reach OnChanged this way too.
    FFont->SetOnChanged(TNotifyEvent(this, &TTextSettings::FontChanged));
}

TTextSettings::~TTextSettings() = default;

void TTextSettings::Assign(TPersistent* Source)
{
    auto* Src = qobject_cast<TTextSettings*>(Source);
    if (!Src) {
        TPersistent::Assign(Source);
        return;
    }
    // The empty set leaves no group to the style, so all settings are copied.
    AssignNoStyled(Src, TStyledSettings());
}

void TTextSettings::AssignNoStyled(const TTextSettings* Source, TStyledSettings AStyledSettings)
{
    if (!Source || Source == this)
        return;
    // The font and the setters below report their changes one by one; the held update folds them
    // into a single OnChanged when this scope ends.
    TTextSettingsUpdate Update(this);
    if (!AStyledSettings.testFlag(TStyledSetting::Family))
        FFont->SetFamily(Source->FFont->Family());
    if (!AStyledSettings.testFlag(TStyledSetting::Size))
        FFont->SetSize(Source->FFont->Size());
    if (!AStyledSettings.testFlag(TStyledSetting::Style))
        FFont->SetStyle(Source->FFont->Style());
    if (!AStyledSettings.testFlag(TStyledSetting::FontColor))
        SetFontColor(Source->FFontColor);
    if (!AStyledSettings.testFlag(TStyledSetting::Other)) {
        SetHorzAlign(Source->FHorzAlign);
        SetVertAlign(Source->FVertAlign);
        SetWordWrap(Source->FWordWrap);
        SetTrimming(Source->FTrimming);
    }
}

bool TTextSettings::Equals(const TTextSettings* Other) const
{
    return Other && FFont->Equals(Other->FFont.get()) && FFontColor == Other->FFontColor
        && FHorzAlign == Other->FHorzAlign && FVertAlign == Other->FVertAlign && FWordWrap == Other->FWordWrap
        && FTrimming == Other->FTrimming;
}

void TTextSettings::SetFontColor(TAlphaColor Value)
{
    if (FFontColor == Value)
        return;
    FFontColor = Value;
    Change();
}

void TTextSettings::SetHorzAlign(TTextAlign Value)
{
    if (FHorzAlign == Value)
        return;
    FHorzAlign = Value;
    Change();
}

void TTextSettings::SetVertAlign(TTextAlign Value)
{
    if (FVertAlign == Value)
        return;
    FVertAlign = Value;
    Change();
}

void TTextSettings::SetWordWrap(bool Value)
{
    if (FWordWrap == Value)
        return;
    FWordWrap = Value;
    Change();
}

void TTextSettings::SetTrimming(TTextTrimming Value)
{
    if (FTrimming == Value)
        return;
    FTrimming = Value;
    Change();
}

void TTextSettings::BeginUpdate()
{
    ++FUpdateCount;
}

void TTextSettings::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored, so the count cannot go negative.
    if (FUpdateCount <= 0)
        return;
    // With nested updates the outermost EndUpdate is the one that fires.
    if (--FUpdateCount > 0 || !FChanged)
        return;
    // Cleared before the handler runs, so changes the handler makes in an update of its own are
    // recorded afresh.
    FChanged = false;
    DoChanged();
}

void TTextSettings::FontChanged(TObject*)
{
    Change();
}

void TTextSettings::Change()
{
    if (FUpdateCount > 0) {
        FChanged = true;
        return;
    }
    DoChanged();
}

void TTextSettings::DoChanged()
{
    if (FOnChanged)
        FOnChanged(this);
}

} // namespace fw

#include "moc_TextSettings.cpp"
