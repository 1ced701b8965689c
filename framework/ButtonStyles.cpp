#include "framework/ButtonStyles.h"

#include "framework/Animations.h"
#include "framework/PathData.h"
#include "framework/Shapes.h"
#include "framework/StyleParts.h"
#include "framework/StyledControl.h"
#include "framework/Styles.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fw {

namespace {

TEllipse* NewEllipse(
    TFmxObject* Parent, const QString& StyleName, TAlignLayout Align, TAlphaColor Fill, TAlphaColor Stroke = 0)
{
    auto* E = NewPart<TEllipse>(Parent, StyleName, Align);
    PaintShape(E, Fill, Stroke);
    return E;
}

TText* NewText(TFmxObject* Parent, TAlphaColor Color, TTextAlign HorzAlign, const TRectF& Margins)
{
    auto* T = NewPart<TText>(Parent, QStringLiteral("text"), TAlignLayout::Client);
    T->SetFontColor(Color);
    T->SetHorzTextAlign(HorzAlign);
    T->SetVertTextAlign(TTextAlign::Center);
    T->SetWordWrap(false);
    T->Margins()->SetRect(Margins);
    return T;
}

// The caption of a stock control, in the suite's text size.
TText* NewCaption(TFmxObject* Parent, const TStylePalette& P, const TRectF& Margins)
{
    auto* T = NewText(Parent, P.Text, TTextAlign::Leading, Margins);
    T->Font()->SetSize(P.FontSize);
    return T;
}

// ---------------------------------------------------------------- buttons

// The face, then the hot and pressed faces over it (shown by the button as its state changes),
// the focus ring and the caption.
TFmxObject* BuildButtonStyle(const TStylePalette& P)
{
    auto* Root = NewRoot();
    NewRect(Root, QStringLiteral("background"), TAlignLayout::Contents, P.ControlFill, P.ControlStroke, 3);
    NewRect(Root, QStringLiteral("hot"), TAlignLayout::Contents, P.ControlHot, P.Accent, 3)->SetVisible(false);
    NewRect(
        Root, QStringLiteral("pressed"), TAlignLayout::Contents, MixColors(P.ControlFill, P.Accent, 0.35f), P.Accent, 3)
        ->SetVisible(false);
    NewFocusRing(Root, P.FocusRing, 3);
    NewText(Root, P.Text, TTextAlign::Center, TRectF(4, 2, 4, 2));
    return Root;
}

// A speed button is flat until the pointer comes near; it never takes focus.
TFmxObject* BuildSpeedButtonStyle(const TStylePalette& P)
{
    auto* Root = NewRoot();
    NewRect(Root, QStringLiteral("background"), TAlignLayout::Contents, 0, 0, 3);
    NewRect(Root, QStringLiteral("hot"), TAlignLayout::Contents, P.ControlHot, 0, 3)->SetVisible(false);
    NewRect(
        Root, QStringLiteral("pressed"), TAlignLayout::Contents, MixColors(P.ControlFill, P.Accent, 0.35f), P.Accent, 3)
        ->SetVisible(false);
    NewText(Root, P.Text, TTextAlign::Center, TRectF(2, 2, 2, 2));
    return Root;
}

// ---------------------------------------------------------------- toggles

// The corners of the small check box: the suite's radius would make a 16-pixel box a circle.
constexpr float CheckBoxRadius = 4;

// A 16-pixel box at the left, centred on the caption, and the caption beside it. "check" is the
// filled box with its tick, shown while checked.
TFmxObject* BuildCheckBoxStyle(const TStylePalette& P)
{
    auto* Root = NewRoot();
    NewFocusRing(Root, P.FocusRing, CheckBoxRadius);
    auto* Area = NewPart<TLayout>(Root, QStringLiteral("boxarea"), TAlignLayout::Left);
    Area->SetWidth(22);
    auto* Box
        = NewRect(Area, QStringLiteral("background"), TAlignLayout::Center, P.EditFill, P.EditStroke, CheckBoxRadius);
    Box->SetSize(16, 16);
    auto* Check = NewRect(Area, QStringLiteral("check"), TAlignLayout::Center, P.Accent, 0, CheckBoxRadius);
    Check->SetSize(16, 16);
    Check->SetVisible(false);
    auto* Tick = NewPart<TPath>(Check, QStringLiteral("tick"), TAlignLayout::Client);
    Tick->Margins()->SetRect(TRectF(3, 4, 3, 4));
    Tick->Data()->SetData(QStringLiteral("M 0 5 L 4 9 L 11 1"));
    Tick->SetWrapMode(TPathWrapMode::Fit);
    PaintShape(Tick, 0, P.AccentText, 2);
    NewCaption(Root, P, TRectF(2, 0, 2, 0));
    return Root;
}

TFmxObject* BuildRadioButtonStyle(const TStylePalette& P)
{
    auto* Root = NewRoot();
    NewFocusRing(Root, P.FocusRing, CheckBoxRadius);
    auto* Area = NewPart<TLayout>(Root, QStringLiteral("boxarea"), TAlignLayout::Left);
    Area->SetWidth(22);
    NewEllipse(Area, QStringLiteral("background"), TAlignLayout::Center, P.EditFill, P.EditStroke)->SetSize(16, 16);
    auto* Check = NewEllipse(Area, QStringLiteral("check"), TAlignLayout::Center, P.Accent);
    Check->SetSize(16, 16);
    Check->SetVisible(false);
    NewEllipse(Check, QStringLiteral("dot"), TAlignLayout::Center, P.AccentText)->SetSize(6, 6);
    NewCaption(Root, P, TRectF(2, 0, 2, 0));
    return Root;
}

// The switch places "thumb" itself and fades "trackon" in as the thumb travels to the on side.
TFmxObject* BuildSwitchStyle(const TStylePalette& P)
{
    auto* Root = NewRoot();
    NewRect(Root, QStringLiteral("track"), TAlignLayout::Contents, P.ControlFill, P.EditStroke);
    auto* On = NewRect(Root, QStringLiteral("trackon"), TAlignLayout::Contents, P.Accent, P.Accent);
    On->SetOpacity(0);
    NewEllipse(Root, QStringLiteral("thumb"), TAlignLayout::None, P.EditFill, P.EditStroke);
    NewFocusRing(Root, P.FocusRing, 0);
    return Root;
}

// ---------------------------------------------------------------- bars

// The track bar places its parts itself: "track" along the axis, "fill" from the minimum to the
// thumb, "thumb" at the value.
TFmxObject* BuildTrackBarStyle(const TStylePalette& P)
{
    auto* Root = NewRoot();
    NewFocusRing(Root, P.FocusRing, P.CornerRadius);
    NewRect(Root, QStringLiteral("track"), TAlignLayout::None, P.ControlFill, P.EditStroke, 2);
    NewRect(Root, QStringLiteral("fill"), TAlignLayout::None, P.Accent, 0, 2);
    NewEllipse(Root, QStringLiteral("thumb"), TAlignLayout::None, P.Accent, P.EditFill)->Stroke()->SetThickness(2);
    return Root;
}

// The progress bar sizes "indicator" to the value; the track fills the control.
TFmxObject* BuildProgressBarStyle(const TStylePalette& P)
{
    auto* Root = NewRoot();
    NewRect(Root, QStringLiteral("track"), TAlignLayout::Contents, P.ControlFill, P.EditStroke, P.CornerRadius);
    NewRect(Root, QStringLiteral("indicator"), TAlignLayout::None, P.Accent, 0, P.CornerRadius);
    return Root;
}

// Both indicator looks sit in the layout that the "ani" animation turns; the indicator shows the
// one its Style asks for.
TFmxObject* BuildAniIndicatorStyle(const TStylePalette& P)
{
    auto* Root = NewRoot();
    // Twelve spokes around the centre of a 24 x 24 box.
    QString Spokes;
    for (int32_t I = 0; I < 12; ++I) {
        const double A = I * std::numbers::pi / 6;
        Spokes += QStringLiteral("M %1 %2 L %3 %4 ")
                      .arg(12 + 6 * std::cos(A))
                      .arg(12 + 6 * std::sin(A))
                      .arg(12 + 11 * std::cos(A))
                      .arg(12 + 11 * std::sin(A));
    }
    auto* Linear = NewPart<TPath>(Root, QStringLiteral("indicator"), TAlignLayout::Contents);
    Linear->Data()->SetData(Spokes.trimmed());
    Linear->SetWrapMode(TPathWrapMode::Fit);
    PaintShape(Linear, 0, P.Accent, 2);
    Linear->Stroke()->SetCap(TStrokeCap::Round);
    // A three-quarter ring.
    auto* Circular = NewPart<TPath>(Root, QStringLiteral("circular"), TAlignLayout::Contents);
    Circular->Data()->SetData(QStringLiteral("M 12 2 A 10 10 0 1 1 2 12"));
    Circular->SetWrapMode(TPathWrapMode::Fit);
    PaintShape(Circular, 0, P.Accent, 2);
    Circular->SetVisible(false);
    auto* Ani = Create<TFloatAnimation>(nullptr);
    Ani->SetStyleName(QStringLiteral("ani"));
    Ani->SetPropertyName(QStringLiteral("RotationAngle"));
    Ani->SetStartValue(0);
    Ani->SetStopValue(360);
    Ani->SetDuration(1);
    Ani->SetLoop(true);
    Root->AddObject(Ani);
    return Root;
}

// ---------------------------------------------------------------- containers

TFmxObject* BuildPanelStyle(const TStylePalette& P)
{
    return NewRect(nullptr, QStringLiteral("background"), TAlignLayout::Contents,
        MixColors(P.Background, P.ControlFill, 0.5f), P.ControlStroke);
}

// A tool bar is a header strip with a rule along its lower edge.
TFmxObject* BuildToolBarStyle(const TStylePalette& P)
{
    auto* Strip = NewRect(nullptr, QStringLiteral("background"), TAlignLayout::Contents, P.HeaderFill, P.ControlStroke);
    Strip->SetSides(TSides(TSide::Bottom));
    return Strip;
}

} // namespace

void RegisterButtonStyles()
{
    static const bool Done = [] {
        RegisterStyleResource(QStringLiteral("buttonstyle"), &BuildButtonStyle);
        RegisterStyleResource(QStringLiteral("speedbuttonstyle"), &BuildSpeedButtonStyle);
        RegisterStyleResource(QStringLiteral("checkboxstyle"), &BuildCheckBoxStyle);
        RegisterStyleResource(QStringLiteral("radiobuttonstyle"), &BuildRadioButtonStyle);
        RegisterStyleResource(QStringLiteral("switchstyle"), &BuildSwitchStyle);
        RegisterStyleResource(QStringLiteral("trackbarstyle"), &BuildTrackBarStyle);
        RegisterStyleResource(QStringLiteral("progressbarstyle"), &BuildProgressBarStyle);
        RegisterStyleResource(QStringLiteral("aniindicatorstyle"), &BuildAniIndicatorStyle);
        RegisterStyleResource(QStringLiteral("panelstyle"), &BuildPanelStyle);
        RegisterStyleResource(QStringLiteral("toolbarstyle"), &BuildToolBarStyle);
        return true;
    }();
    (void)Done;
}

TControl* StylePart(const TFmxObject* AControl, const QString& Name)
{
    return AControl ? dynamic_cast<TControl*>(AControl->FindStyleResource(Name)) : nullptr;
}

void SetStylePartVisible(const TFmxObject* AControl, const QString& Name, bool Visible)
{
    if (TControl* Part = StylePart(AControl, Name))
        Part->SetVisible(Visible);
}

void ApplyEnabledLook(TStyledControl* AControl)
{
    TControl* Look = AControl ? AControl->ResourceControl() : nullptr;
    if (Look)
        Look->SetOpacity(AControl->AbsoluteEnabled() ? 1.0f : DisabledOpacity);
}

namespace {

void CollectControls(const TFmxObject* Parent, QList<TControl*>& Result)
{
    const auto* Styled = dynamic_cast<const TStyledControl*>(Parent);
    for (TFmxObject* Child : Parent->Children()) {
        if (Styled && Child == Styled->ResourceLink())
            continue;
        if (auto* C = dynamic_cast<TControl*>(Child))
            Result.append(C);
        CollectControls(Child, Result);
    }
}

} // namespace

QList<TControl*> ControlsOfTree(const TFmxObject* AObject)
{
    QList<TControl*> Result;
    if (!AObject)
        return Result;
    const TFmxObject* Top = AObject;
    while (Top->Parent())
        Top = Top->Parent();
    if (auto* C = dynamic_cast<const TControl*>(Top))
        Result.append(const_cast<TControl*>(C));
    CollectControls(Top, Result);
    return Result;
}

TAlphaColor MixColors(TAlphaColor A, TAlphaColor B, float T)
{
    T = std::clamp(T, 0.0f, 1.0f);
    TAlphaColor Result = 0;
    for (int32_t Shift = 0; Shift < 32; Shift += 8) {
        const float CA = float((A >> Shift) & 0xFF);
        const float CB = float((B >> Shift) & 0xFF);
        Result |= TAlphaColor(std::lround(CA + (CB - CA) * T)) << Shift;
    }
    return Result;
}

} // namespace fw
