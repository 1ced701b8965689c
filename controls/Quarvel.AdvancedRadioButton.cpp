// The radio button: selection across the window, styles and the style controller, measuring and
// painting.

#include "controls/Quarvel.AdvancedRadioButton.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.StyleController.h"
#include "core/Quarvel.Types.h"

#include "framework/Canvas.h"
#include "framework/TextLayout.h"

#include <QPointer>

namespace Quarvel {

namespace {

// Paints a radio button and keeps at most one button of a named group selected. A click ends in
// SetIsSelected, which walks the whole object tree from the topmost parent and deselects the
// others before it announces the selection. Colours are built in layers: a row of the style table,
// then the values the controller sets, then the followed text colour. Painting and measuring take
// their geometry from the current size, circle size and padding, so no layout is cached.
struct TRadioStyleColors {
    fw::TAlphaColor Checked, Border, Hover, FocusRing;
};

// Indexed by TQuarvelRadioButtonStyle.
constexpr TRadioStyleColors RadioStyles[] = {
    { 0xFF0D6EFD, 0xFF0D6EFD, 0xFF0B5ED7, 0x4D0D6EFD }, // rbsPrimary
    { 0xFF6C757D, 0xFF6C757D, 0xFF5C636A, 0x4D6C757D }, // rbsSecondary
    { 0xFF198754, 0xFF198754, 0xFF157347, 0x4D198754 }, // rbsSuccess
    { 0xFFDC3545, 0xFFDC3545, 0xFFBB2D3B, 0x4DDC3545 }, // rbsDanger
    { 0xFFFFC107, 0xFFFFC107, 0xFFFFA000, 0x4DFFC107 }, // rbsWarning
    { 0xFF0DCAF0, 0xFF0DCAF0, 0xFF0AA2C0, 0x4D0DCAF0 }, // rbsInfo
    { 0xFFF8F9FA, 0xFFD3D4D5, 0xFFD3D4D5, 0x4DF8F9FA }, // rbsLight
    { 0xFF212529, 0xFF212529, 0xFF101214, 0x4D212529 }, // rbsDark
};

// Shared by all styles; ApplyStyleColors writes it back into the text colour each time it runs.
constexpr fw::TAlphaColor DefaultTextColor = 0xFF212529;

/// Group names match regardless of the case of ASCII letters.
bool SameGroupName(const QString& A, const QString& B)
{
    // The folding below maps one character to one character, so names of different length can't
    // match.
    if (A.size() != B.size())
        return false;
    for (qsizetype I = 0; I < A.size(); ++I) {
        // Only a to z are folded, by subtracting 32: "RadioGroup1" matches "RADIOGROUP1", but an
        // accented letter matches only its own case.
        char16_t X = A.at(I).unicode(), Y = B.at(I).unicode();
        if (X >= u'a' && X <= u'z')
            X -= 32;
        if (Y >= u'a' && Y <= u'z')
            Y -= 32;
        if (X != Y)
            return false;
    }
    return true;
}

// Visits the tree depth first, through every kind of child, so buttons in different containers can
// share a group. Deselecting neither starts another group walk nor fires OnSelected, which keeps
// this from recursing through SetIsSelected.
void ClearMatching(fw::TFmxObject* Object, const TQuarvelAdvancedRadioButton* Except, const QString& Group)
{
    for (fw::TFmxObject* Child : Object->Children()) {
        auto* Radio = qobject_cast<TQuarvelAdvancedRadioButton*>(Child);
        if (Radio && Radio != Except && SameGroupName(Radio->GroupName(), Group))
            Radio->SetIsSelected(false);
        ClearMatching(Child, Except, Group);
    }
}

} // namespace

TQuarvelAdvancedRadioButton::TQuarvelAdvancedRadioButton(fw::TComponent* AOwner)
    : fw::TControl(AOwner)
    , TQuarvelCSSClient(this)
    , FFont(std::make_unique<fw::TFont>())
{
    HearRemovalsOnly();
    // Set before the change handler is attached, so this first size does not run FontChanged on a
    // half-built button.
    FFont->SetSize(14);
    FFont->SetOnChanged(fw::TNotifyEvent(this, &TQuarvelAdvancedRadioButton::FontChanged));
    SetSize(150, 30);
    SetHitTest(true);
    SetTabStop(true);
    SetCanFocus(true);
    ApplyStyleColors();
}

TQuarvelAdvancedRadioButton::~TQuarvelAdvancedRadioButton()
{
    // The font outlives this body as a member, so it is detached first and cannot call back into a
    // button being destroyed.
    FFont->SetOnChanged(fw::TNotifyEvent());
}

// ---------------------------------------------------------------- properties

void TQuarvelAdvancedRadioButton::SetText(const QString& Value)
{
    if (FText == Value)
        return;
    FText = Value;
    if (FAutoHeight)
        SetHeight(MeasureAutoHeight());
    Repaint();
}

void TQuarvelAdvancedRadioButton::SetFont(fw::TFont* Value)
{
    if (Value)
        FFont->Assign(Value);
}

void TQuarvelAdvancedRadioButton::FontChanged(fw::TObject*)
{
    if (FAutoHeight)
        SetHeight(MeasureAutoHeight());
    Repaint();
}

void TQuarvelAdvancedRadioButton::SetIsSelected(bool Value)
{
    // Makes OnSelected fire only on a real change from unselected to selected, and makes clearing
    // an already clear button cost nothing.
    if (FIsSelected == Value)
        return;
    FIsSelected = Value;
    // An empty group name makes the button independent: several such buttons can be selected
    // together. Without a parent there is no tree to search, and ClearGroup relies on this check
    // because it dereferences the parent at once.
    if (Value && !FGroupName.isEmpty() && Parent())
        ClearGroup();
    Repaint();
    // Comes last, so a handler already finds the rest of the group cleared and no member is
    // touched after it returns.
    if (Value && FOnSelected)
        FOnSelected(this);
}

void TQuarvelAdvancedRadioButton::ClearGroup()
{
    fw::TFmxObject* Top = Parent();
    while (Top->Parent())
        Top = Top->Parent();
    ClearMatching(Top, this, FGroupName);
}

void TQuarvelAdvancedRadioButton::SetRadioButtonStyle(TQuarvelRadioButtonStyle Value)
{
    if (FRadioButtonStyle == Value)
        return;
    FRadioButtonStyle = Value;
    ApplyStyleColors();
}

void TQuarvelAdvancedRadioButton::SetCircleAlignment(TQuarvelRadioButtonCircleAlignment Value)
{
    if (FCircleAlignment == Value)
        return;
    FCircleAlignment = Value;
    Repaint();
}

void TQuarvelAdvancedRadioButton::SetAutoHeight(bool Value)
{
    if (FAutoHeight == Value)
        return;
    FAutoHeight = Value;
    if (Value)
        SetHeight(MeasureAutoHeight());
}

void TQuarvelAdvancedRadioButton::SetFollowStyle(bool Value)
{
    if (FFollowStyle == Value)
        return;
    FFollowStyle = Value;
    if (Value)
        ApplyFollowStyle();
    else
        ApplyStyleColors();
}

void TQuarvelAdvancedRadioButton::SetStyleController(TQuarvelStyleController* Value)
{
    if (!FStyleController.Set(Value))
        return;
    if (Value)
        ApplyControllerStyles();
    if (FFollowStyle)
        ApplyFollowStyle();
    else
        Repaint();
}

// ---------------------------------------------------------------- colours

void TQuarvelAdvancedRadioButton::ApplyStyleColors()
{
    // The enum value is the row number, so the table must keep the enum's order and gain a row for
    // each new style. The table has no unchecked colour; that one changes only through its setter
    // or the controller.
    const TRadioStyleColors& C = RadioStyles[size_t(FRadioButtonStyle)];
    FCheckedColor = C.Checked;
    FBorderColor = C.Border;
    FHoverColor = C.Hover;
    FFocusRingColor = C.FocusRing;
    FTextColor = DefaultTextColor;
    // Must follow the preset assignments, otherwise they would overwrite the controller's colours.
    ApplyControllerStyles();
    if (!ComponentState().testFlag(fw::csLoading)) {
        if (FFollowStyle)
            ApplyFollowStyle();
        else
            Repaint();
    }
    if (ComponentState().testFlag(fw::csDesigning))
        InvalidateRect(LocalRect());
}

void TQuarvelAdvancedRadioButton::ApplyControllerStyles()
{
    if (!FStyleController)
        return;
    // A colour of 0 means the controller has no opinion: with rbsPrimary and a HoverColor of 0,
    // the preset 0xFF0B5ED7 stays.
    const TQuarvelAdvancedRadioButtonStyles* S = FStyleController->AdvancedRadioButtonStyles();
    if (S->CheckedColor() != 0)
        FCheckedColor = S->CheckedColor();
    if (S->UncheckedColor() != 0)
        FUncheckedColor = S->UncheckedColor();
    if (S->BorderColor() != 0)
        FBorderColor = S->BorderColor();
    if (S->HoverColor() != 0)
        FHoverColor = S->HoverColor();
    if (S->FocusRingColor() != 0)
        FFocusRingColor = S->FocusRingColor();
    if (S->TextColor() != 0)
        FTextColor = S->TextColor();
    // Sizes use a negative value for "not set", since 0 is a usable size or padding.
    if (S->CircleSize() >= 0)
        FCircleSize = S->CircleSize();
    if (S->TextPadding() >= 0)
        FTextPadding = S->TextPadding();
    FStyleController->ApplyFont(this);
}

void TQuarvelAdvancedRadioButton::ApplyFollowStyle()
{
    if (!FFollowStyle)
        return;
    // Skipped when the controller's radio button group has its own text colour, because
    // ApplyControllerStyles has already copied that one.
    if (FStyleController && FStyleController->AdvancedRadioButtonStyles()->TextColor() == 0)
        FTextColor = FStyleController->GetEffectiveFontColor();
    Repaint();
}

void TQuarvelAdvancedRadioButton::StyleControllerChanged(fw::TObject*)
{
    ApplyControllerStyles();
    if (FFollowStyle)
        ApplyFollowStyle();
    else
        Repaint();
}

fw::TAlphaColor TQuarvelAdvancedRadioButton::ThemeTextColor() const
{
    // A text colour of 0 counts as no answer from the platform style, and the stored colour is
    // used instead.
    fw::TAlphaColor Background = 0, Text = 0;
    if (GetPlatformStyleColors(this, Background, Text) && Text != 0)
        return Text;
    return FTextColor;
}

fw::TAlphaColor TQuarvelAdvancedRadioButton::CaptionColor() const
{
    // Order of choice: the stored colour when FollowStyle is off, then the controller's radio
    // button text colour, then its general font colour, and the platform style only when there is
    // no controller.
    if (!FFollowStyle)
        return FTextColor;
    if (FStyleController) {
        const fw::TAlphaColor Own = FStyleController->AdvancedRadioButtonStyles()->TextColor();
        return Own != 0 ? Own : FStyleController->GetEffectiveFontColor();
    }
    return ThemeTextColor();
}

void TQuarvelAdvancedRadioButton::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TControl::Notification(AComponent, Operation);
    FStyleController.Removed(AComponent, Operation);
}

// ---------------------------------------------------------------- input

void TQuarvelAdvancedRadioButton::Click()
{
    // A handler run by the inherited click may free the button; the pointer then turns null and
    // the members are left alone. If the handler has already selected the button, nothing more
    // happens. Clicking a selected button never clears it.
    QPointer<TQuarvelAdvancedRadioButton> Guard(this);
    fw::TControl::Click();
    if (Guard && !FIsSelected)
        SetIsSelected(true);
}

void TQuarvelAdvancedRadioButton::MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    QPointer<TQuarvelAdvancedRadioButton> Guard(this);
    fw::TControl::MouseDown(Button, Shift, X, Y);
    if (!Guard)
        return;
    // A press counts as hovering even when no mouse move came before it.
    FHovered = true;
    Repaint();
}

void TQuarvelAdvancedRadioButton::MouseMove(fw::TShiftState Shift, float X, float Y)
{
    QPointer<TQuarvelAdvancedRadioButton> Guard(this);
    fw::TControl::MouseMove(Shift, X, Y);
    if (!Guard)
        return;
    // The edges count as inside: at a width of 150, X = 150 still hovers and 151 does not.
    const bool Inside = X >= 0 && X <= Width() && Y >= 0 && Y <= Height();
    if (Inside == FHovered)
        return;
    FHovered = Inside;
    Repaint();
}

void TQuarvelAdvancedRadioButton::DoEnter()
{
    fw::TControl::DoEnter();
    FFocused = true;
    Repaint();
}

void TQuarvelAdvancedRadioButton::DoExit()
{
    fw::TControl::DoExit();
    FFocused = false;
    Repaint();
}

// ---------------------------------------------------------------- measuring and painting

float TQuarvelAdvancedRadioButton::MeasureAutoHeight() const
{
    const float S = FCircleSize;
    // With the default circle of 20 this gives 30, the height set in the constructor.
    if (FText.isEmpty())
        return S + 10;
    fw::TTextLayout Layout;
    Layout.BeginUpdate();
    Layout.SetFont(FFont.get());
    Layout.SetWordWrap(true);
    // At the default sizes the text gets 150 - 20 - 8 - 5 = 117. The floor of 0 covers buttons
    // narrower than circle and padding, and 10000 leaves the height practically unlimited.
    Layout.SetMaxSize({ std::max(0.0f, Width() - S - FTextPadding - 5), 10000 });
    Layout.SetText(FText);
    Layout.EndUpdate();
    // The circle sets the minimum: text 16 high gives max(30, 26) = 30, text 34 high gives 44.
    return std::max(S + 10, Layout.TextHeight() + 10);
}

fw::TRectF TQuarvelAdvancedRadioButton::CircleRect() const
{
    // Centred vertically. In a 150 by 30 button with a circle of 20, caLeft gives (0, 5, 20, 25)
    // and caRight gives (130, 5, 150, 25).
    const float S = FCircleSize;
    const float X = FCircleAlignment == TQuarvelRadioButtonCircleAlignment::caLeft ? 0 : Width() - S;
    return fw::TRectF(X, Height() / 2 - S / 2, X + S, Height() / 2 + S / 2);
}

fw::TRectF TQuarvelAdvancedRadioButton::CaptionRect() const
{
    // The complement of CircleRect less the padding: at the same sizes, 28 to 150 for caLeft and 0
    // to 122 for caRight.
    const float S = FCircleSize;
    if (FCircleAlignment == TQuarvelRadioButtonCircleAlignment::caLeft)
        return fw::TRectF(S + FTextPadding, 0, Width(), Height());
    return fw::TRectF(0, 0, Width() - S - FTextPadding, Height());
}

void TQuarvelAdvancedRadioButton::Paint()
{
    fw::TControl::Paint();
    fw::TCanvas* ACanvas = Canvas();
    if (!ACanvas)
        return;
    fw::TCanvasSaveState Saved(ACanvas);
    const fw::TRectF Circle = CircleRect();
    // Selection outranks hovering for the ring, while hovering outranks it for the dot, so a
    // selected button under the mouse shows the change in its dot only.
    const fw::TAlphaColor Ring = FIsSelected ? FCheckedColor : (FHovered ? FHoverColor : FBorderColor);
    const fw::TAlphaColor Dot = FHovered ? FHoverColor : FCheckedColor;
    ACanvas->Stroke()->SetKind(fw::TBrushKind::Solid);
    ACanvas->Stroke()->SetDash(fw::TStrokeDash::Solid);
    ACanvas->Fill()->SetKind(fw::TBrushKind::Solid);
    // Drawn before the circle, so the circle's fill and outline lie on top of it.
    if (FFocused) {
        fw::TRectF Focus = Circle;
        Focus.Inflate(4, 4);
        ACanvas->Stroke()->SetColor(FFocusRingColor);
        ACanvas->Stroke()->SetThickness(4);
        ACanvas->DrawEllipse(Focus, 1);
    }
    ACanvas->Fill()->SetColor(FUncheckedColor);
    ACanvas->FillEllipse(Circle, 1);
    ACanvas->Stroke()->SetColor(Ring);
    ACanvas->Stroke()->SetThickness(2);
    ACanvas->DrawEllipse(Circle, 1);
    if (FIsSelected) {
        fw::TRectF Inner = Circle;
        // Takes 5 off each side: a circle of 20 gets a dot of 10, and a circle of 10 or less
        // leaves no room for one.
        Inner.Inflate(-5, -5);
        ACanvas->Fill()->SetColor(Dot);
        ACanvas->FillEllipse(Inner, 1);
    }
    if (FText.isEmpty())
        return;
    ACanvas->Font()->Assign(FFont.get());
    ACanvas->Fill()->SetColor(CaptionColor());
    // Trailing text keeps the caption next to a circle on the right.
    const fw::TTextAlign Align = FCircleAlignment == TQuarvelRadioButtonCircleAlignment::caLeft
        ? fw::TTextAlign::Leading
        : fw::TTextAlign::Trailing;
    ACanvas->FillText(CaptionRect(), FText, false, 1, {}, Align, fw::TTextAlign::Center);
}

void TQuarvelAdvancedRadioButton::Resize()
{
    const fw::TLiveGuard<TQuarvelAdvancedRadioButton> Alive(this);
    fw::TControl::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    // The measured height depends on the width and not on the height, so a nested Resize caused by
    // this call arrives at the same value.
    if (FAutoHeight)
        SetHeight(MeasureAutoHeight());
}

} // namespace Quarvel

#include "moc_Quarvel.AdvancedRadioButton.cpp"
