// The advanced rectangle: border sides, the per-side painting with diagonal corner splits, the
// toggle button and palette, and collapsing and expanding with or without animation.

#include "controls/Quarvel.AdvancedRectangle.h"

#include "controls/Quarvel.AdvancedButton.Internal.h"
#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.Types.h"

#include "framework/Animations.h"
#include "framework/Canvas.h"
#include "framework/PathData.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quarvel {

namespace AdvancedRectangle {

// Draws a rectangle whose four borders are styled one by one, and moves its height between a
// collapsed and an expanded value. A change to a side travels through its OnChange to the
// rectangle, which repaints; Paint then strokes each side as a path of its own. FExpanded and
// FExpandedHeight are shared by the property setters, Expand, Collapse and Resize: Resize records
// the current height as the one to return to while FExpanded is set, so the flag has to be right
// before the height is moved. During loading the setters mostly store values, and Loaded settles
// the height and the toggle button.
void TQuarvelBorderSide::Changed()
{
    if (FOnChange)
        FOnChange(this);
}

void TQuarvelBorderSide::SetVisible(bool Value)
{
    if (FVisible == Value)
        return;
    FVisible = Value;
    Changed();
}

void TQuarvelBorderSide::SetThickness(float Value)
{
    if (FThickness == Value)
        return;
    FThickness = Value;
    Changed();
}

void TQuarvelBorderSide::SetColor(fw::TAlphaColor Value)
{
    if (FColor == Value)
        return;
    FColor = Value;
    Changed();
}

void TQuarvelBorderSide::SetDash(fw::TStrokeDash Value)
{
    if (FDash == Value)
        return;
    FDash = Value;
    Changed();
}

// Writes the fields directly, since each setter would notify on its own and a repaint would follow
// for every field. The handler is not copied, so this side keeps reporting to its own rectangle.
void TQuarvelBorderSide::Assign(fw::TPersistent* Source)
{
    auto* Other = qobject_cast<TQuarvelBorderSide*>(Source);
    // The cast gives null both for a null source and for an object of another class; the base
    // class decides what happens then.
    if (!Other) {
        fw::TPersistent::Assign(Source);
        return;
    }
    FVisible = Other->FVisible;
    FThickness = Other->FThickness;
    FColor = Other->FColor;
    FDash = Other->FDash;
    Changed();
}

} // namespace AdvancedRectangle

namespace {

using TPalette = AdvancedRectangle::TQuarvelColorPalette;

struct TPaletteEntry {
    fw::TAlphaColor Border;
    TQuarvelButtonStyle ToggleStyle;
};

// Indexed by the numeric value of TQuarvelColorPalette, so the rows must stay in the order of that
// enum. The first row belongs to cpNone; its zero border is not applied, because ApplyColorPalette
// returns before reading it.
constexpr TPaletteEntry PaletteEntries[] = {
    { 0, TQuarvelButtonStyle::bsLink },
    { 0xFF007BFF, TQuarvelButtonStyle::bsPrimary },
    { 0xFF6C757D, TQuarvelButtonStyle::bsSecondary },
    { 0xFF28A745, TQuarvelButtonStyle::bsSuccess },
    { 0xFFDC3545, TQuarvelButtonStyle::bsDanger },
    { 0xFFFFC107, TQuarvelButtonStyle::bsWarning },
    { 0xFF17A2B8, TQuarvelButtonStyle::bsInfo },
    { 0xFFF8F9FA, TQuarvelButtonStyle::bsLight },
    { 0xFF343A40, TQuarvelButtonStyle::bsDark },
};

const TPaletteEntry& PaletteEntry(TPalette Palette)
{
    // A value past the end is held to the last row: 12 would read row 8, the dark one.
    return PaletteEntries[std::min<size_t>(size_t(Palette), std::size(PaletteEntries) - 1)];
}

const QString HeightProperty = QStringLiteral("Height");
const QString MinusGlyph = QString(QChar(0x2212));

// One rounded corner: its centre and radius pair; a square corner has radii (0, 0).
struct TCornerArc {
    fw::TPointF Centre;
    float RX = 0;
    float RY = 0;
    bool Rounded() const { return RX > 0 && RY > 0; }
    fw::TPointF PointAt(float Degrees) const
    {
        // Y grows downwards, so angles run clockwise on screen and 270 is the top of the circle.
        // With centre (10, 10) and both radii 10, 270 gives (10, 0) and 225 gives about (2.9,
        // 2.9), the middle of a top-left corner.
        const double A = Degrees * std::numbers::pi / 180.0;
        return { float(Centre.X + RX * std::cos(A)), float(Centre.Y + RY * std::sin(A)) };
    }
};

// A side runs from the start corner's 45-degree arc, along the edge, into the end corner's arc,
// so that a rounded corner is shared on its diagonal by the two sides meeting there.
void AddSidePath(fw::TPathData& Path, const TCornerArc& Start, float StartAngle, fw::TPointF StartPoint,
    const TCornerArc& End, float EndAngle, fw::TPointF EndPoint)
{
    if (Start.Rounded())
        Path.AddArc(Start.Centre, { Start.RX, Start.RY }, StartAngle, 45);
    else
        Path.MoveTo(StartPoint);
    if (End.Rounded()) {
        // The straight part of the side ends where the second arc begins, so the edge and the
        // corner form one unbroken line. EndPoint is used for a square corner alone.
        Path.LineTo(End.PointAt(EndAngle));
        Path.AddArc(End.Centre, { End.RX, End.RY }, EndAngle, 45);
    } else {
        Path.LineTo(EndPoint);
    }
}

} // namespace

// ---------------------------------------------------------------- construction

TQuarvelAdvancedRectangle::TQuarvelAdvancedRectangle(fw::TComponent* AOwner)
    : fw::TRectangle(AOwner)
    , TQuarvelCSSClient(this, TQuarvelIndexWrite::iwGridRefresh)
    , FTopBorder(std::make_unique<TQuarvelBorderSide>())
    , FBottomBorder(std::make_unique<TQuarvelBorderSide>())
    , FLeftBorder(std::make_unique<TQuarvelBorderSide>())
    , FRightBorder(std::make_unique<TQuarvelBorderSide>())
{
    const fw::TNotifyEvent Handler(this, &TQuarvelAdvancedRectangle::SideChanged);
    // One handler serves all four sides, because any change to one of them is answered by
    // repainting the whole rectangle.
    for (TQuarvelBorderSide* Side : { FTopBorder.get(), FBottomBorder.get(), FLeftBorder.get(), FRightBorder.get() })
        Side->SetOnChange(Handler);

    FToggleButton = new TQuarvelAdvancedButton(this);
    FToggleButton->SetName(QStringLiteral("ToggleButton"));
    FToggleButton->SetSubComponent(true);
    // The constructor builds the button each time, so it is kept out of the stream; a stored copy
    // would come back as a second one.
    FToggleButton->SetStored(false);
    FToggleButton->SetParent(this);
    FToggleButton->SetLocked(false);
    FToggleButton->SetVisible(false);
    FToggleButton->SetSize(30, 30);
    FToggleButton->SetHitTest(true);
    FToggleButton->SetText(MinusGlyph);
    FToggleButton->SetButtonStyle(TQuarvelButtonStyle::bsLink);
    FToggleButton->SetButtonSize(TQuarvelButtonSize::bsSmall);
    FToggleButton->SetOnClick(fw::TNotifyEvent(this, [this](fw::TObject*) { Toggle(); }));
    FToggleButton->BringToFront();

    SetSize(200, 200);
    SetHitTest(true);
    SetClipChildren(false);
    SetClipParent(false);
}

TQuarvelAdvancedRectangle::~TQuarvelAdvancedRectangle()
{
    // The animation writes the Height property of this object, so it is stopped before the members
    // go.
    fw::TAnimator::StopPropertyAnimation(this, HeightProperty);
}

bool TQuarvelAdvancedRectangle::IsLoading() const
{
    return ComponentState().testFlag(fw::csLoading);
}

bool TQuarvelAdvancedRectangle::IsDestroying() const
{
    return ComponentState().testFlag(fw::csDestroying);
}

// ---------------------------------------------------------------- properties

void TQuarvelAdvancedRectangle::SetExpanded(bool Value)
{
    if (FExpanded == Value)
        return;
    // A change through the property jumps to the new height whatever Animated says; Toggle is the
    // call that honours that setting.
    if (Value)
        Expand(false);
    else
        Collapse(false);
}

void TQuarvelAdvancedRectangle::SetMinHeight(float Value)
{
    if (FMinHeight == Value)
        return;
    FMinHeight = Value;
    FCollapsedHeight = Value;
    // While expanded, the new value has no effect on the height until the next collapse.
    if (!FExpanded)
        SetHeight(Value);
}

void TQuarvelAdvancedRectangle::SetAutoHeight(bool Value)
{
    if (FAutoHeight == Value)
        return;
    FAutoHeight = Value;
    // Switching it off keeps the last measured height as the expanded one.
    if (!Value)
        return;
    FExpandedHeight = ContentHeight();
    // While loading the children may not all be there yet, so the height is left alone and Loaded
    // measures again.
    if (FExpanded && !IsLoading()) {
        SetHeight(FExpandedHeight);
        Repaint();
    }
}

void TQuarvelAdvancedRectangle::SetShowToggleButton(bool Value)
{
    if (FShowToggleButton == Value)
        return;
    FShowToggleButton = Value;
    UpdateToggleButton();
}

void TQuarvelAdvancedRectangle::SetColorPalette(TQuarvelColorPalette Value)
{
    if (FColorPalette == Value)
        return;
    FColorPalette = Value;
    ApplyColorPalette();
    if (Value == TQuarvelColorPalette::cpNone)
        UpdateToggleButton(); // the borders keep their colours; the button goes back to bsLink
}

void TQuarvelAdvancedRectangle::SideChanged(fw::TObject* Sender)
{
    (void)Sender;
    Repaint();
}

// ---------------------------------------------------------------- hooks

void TQuarvelAdvancedRectangle::Loaded()
{
    fw::TRectangle::Loaded();
    // The expanded height is settled first, because the SetHeight below uses it. If the stored
    // values leave no room to collapse, say MinHeight 250 with ExpandedHeight 200, the loaded
    // height takes over as the expanded one.
    if (FAutoHeight)
        FExpandedHeight = ContentHeight();
    else if (FMinHeight >= FExpandedHeight)
        FExpandedHeight = Height();
    SetHeight(FExpanded ? FExpandedHeight : FMinHeight);
    UpdateToggleButton();
    RepaintParents();
}

void TQuarvelAdvancedRectangle::DoAddObject(fw::TFmxObject* AObject)
{
    // The base class goes first, here and in DoRemoveObject, so that ContentHeight measures the
    // list of children as it is after the change.
    fw::TRectangle::DoAddObject(AObject);
    FollowChildren(AObject);
}

void TQuarvelAdvancedRectangle::DoRemoveObject(fw::TFmxObject* AObject)
{
    fw::TRectangle::DoRemoveObject(AObject);
    FollowChildren(AObject);
}

void TQuarvelAdvancedRectangle::FollowChildren(fw::TFmxObject* AObject)
{
    // The toggle button lies over the content and does not count towards it; the null test covers
    // children arriving before the button exists. A collapsed rectangle keeps its height, as
    // Expand measures the children anew.
    if (AObject == FToggleButton || !FToggleButton || !FAutoHeight || !FExpanded || IsDestroying() || IsLoading())
        return;
    FExpandedHeight = ContentHeight();
    SetHeight(FExpandedHeight);
    RepaintParents();
}

void TQuarvelAdvancedRectangle::Resize()
{
    const fw::TLiveGuard<TQuarvelAdvancedRectangle> Alive(this);
    fw::TRectangle::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    // The steps of a running animation are no height to come back to: the expand already
    // recorded its target, and a collapse in mid-flight must not make a step permanent.
    if (FExpanded && !IsLoading() && !IsHeightAnimating())
        FExpandedHeight = Height();
    // Loaded does both of these steps itself once the stream has been read.
    if (IsLoading() || IsDestroying())
        return;
    UpdateToggleButton();
    RepaintParents();
}

// ---------------------------------------------------------------- expanding and collapsing

bool TQuarvelAdvancedRectangle::IsHeightAnimating() const
{
    // A running height animation is found among this control's own children, where the animator
    // puts it; no pointer to it is kept. Resize and Collapse ask this to tell a passing step from
    // a real height.
    for (fw::TFmxObject* Child : Children()) {
        auto* Animation = qobject_cast<fw::TFloatAnimation*>(Child);
        if (Animation && Animation->Running() && Animation->PropertyName() == HeightProperty)
            return true;
    }
    return false;
}

void TQuarvelAdvancedRectangle::Toggle()
{
    if (IsLoading() || ComponentState().testFlag(fw::csDesigning))
        return;
    if (FExpanded)
        Collapse(FAnimated);
    else
        Expand(FAnimated);
}

void TQuarvelAdvancedRectangle::MoveHeightTo(float Target, bool Animate)
{
    fw::TUpdateScope<fw::TControl> Update(this);
    if (!Animate || ComponentState().testFlag(fw::csDesigning)) {
        // An animation still running would overwrite the height set here with its next step, so it
        // is stopped first.
        fw::TAnimator::StopPropertyAnimation(this, HeightProperty);
        SetHeight(Target);
        return;
    }
    fw::TAnimator::AnimateFloat(
        this, HeightProperty, Target, 0.3f, fw::TAnimationType::InOut, fw::TInterpolationType::Cubic);
}

void TQuarvelAdvancedRectangle::Expand(bool Animate)
{
    // Set before the height moves, because Resize runs during the move and reads it.
    FExpanded = true;
    const float Target = FAutoHeight ? ContentHeight() : FExpandedHeight;
    // Recorded before the move, since Resize ignores the steps of an animation and would not store
    // the target itself.
    FExpandedHeight = Target;
    // With less than one unit to go there is no move and no OnExpand, though the state and the
    // button's sign have changed.
    if (std::fabs(Height() - Target) < 1) {
        UpdateToggleButton();
        return;
    }
    MoveHeightTo(Target, Animate);
    UpdateToggleButton();
    RepaintParents();
    // With an animation this fires once the movement has been started, not when it ends.
    if (FOnExpand)
        FOnExpand(this);
}

void TQuarvelAdvancedRectangle::Collapse(bool Animate)
{
    // Remembers a height the user or the code has set since the last expand. During an animation
    // Height is a passing step, so the target Expand recorded is kept instead.
    if (FExpanded && !IsHeightAnimating())
        FExpandedHeight = Height();
    // Must come before MoveHeightTo. If the flag were still set on a collapse at once from 200 to
    // 40, Resize would record 40 as the expanded height and the next Expand would have nowhere to
    // go.
    FExpanded = false;
    const float Target = FMinHeight;
    FCollapsedHeight = Target;
    if (std::fabs(Height() - Target) < 1) {
        UpdateToggleButton();
        return;
    }
    MoveHeightTo(Target, Animate);
    UpdateToggleButton();
    RepaintParents();
    if (FOnCollapse)
        FOnCollapse(this);
}

float TQuarvelAdvancedRectangle::ContentHeight() const
{
    float Bottom = 0;
    for (fw::TControl* Child : Controls()) {
        if (Child == FToggleButton || !Child->Visible())
            continue;
        // Of the child's margins the bottom one alone is added, as Y already holds the distance
        // from the top.
        Bottom = std::max(Bottom, Child->Position()->Y() + Child->Height() + Child->Margins()->Bottom());
    }
    // A child at Y 20 with height 100 and bottom margin 5 gives 125; with padding 10 above and
    // below the result is 155. MinHeight wins if it is larger.
    if (Bottom > 0)
        return std::max(FMinHeight, Bottom + Padding()->Top() + Padding()->Bottom() + 10);
    // Nothing visible to measure, so the present height stands rather than shrinking the rectangle
    // to MinHeight.
    return std::max(FMinHeight, Height());
}

// ---------------------------------------------------------------- toggle button and palette

void TQuarvelAdvancedRectangle::UpdateToggleButton()
{
    if (!FToggleButton)
        return;
    FToggleButton->SetVisible(FShowToggleButton);
    if (!FShowToggleButton)
        return;
    FToggleButton->SetText(FExpanded ? MinusGlyph : QStringLiteral("+"));
    const float TopWidth = FTopBorder->Visible() ? FTopBorder->Thickness() : 0;
    // Sits 5 from the right edge and is centred on the top border line, which is painted at half
    // its thickness, but does not rise above the rectangle. A 30 high button on a border 40 thick
    // gets Y 20 - 15 = 5; on a border 1 thick it gets 0.
    FToggleButton->SetBounds(Width() - FToggleButton->Width() - 5,
        std::max(0.0f, TopWidth / 2 - FToggleButton->Height() / 2), FToggleButton->Width(), FToggleButton->Height());
    FToggleButton->SetButtonStyle(PaletteEntry(FColorPalette).ToggleStyle);
    FToggleButton->BringToFront();
}

void TQuarvelAdvancedRectangle::ApplyColorPalette()
{
    // Without a palette the sides keep the colours they have; the table's zero would make them
    // transparent.
    if (FColorPalette == TQuarvelColorPalette::cpNone)
        return;
    const fw::TAlphaColor Color = PaletteEntry(FColorPalette).Border;
    for (TQuarvelBorderSide* Side : { FTopBorder.get(), FRightBorder.get(), FBottomBorder.get(), FLeftBorder.get() })
        Side->SetColor(Color);
    UpdateToggleButton();
    Repaint();
}

void TQuarvelAdvancedRectangle::RefreshLayout()
{
    Repaint();
    RepaintParents();
}

void TQuarvelAdvancedRectangle::RepaintParents()
{
    if (IsLoading() || IsDestroying() || !Parent())
        return;
    try {
        if (auto* ParentCtl = ParentControl())
            ParentCtl->Repaint();
        // Walks up to the nearest ancestor whose class name contains QuarvelLayout, repaints it
        // and stops. An ancestor being destroyed ends the walk, since those above it may be going
        // too.
        for (fw::TFmxObject* P = Parent(); P; P = P->Parent()) {
            if (P->ComponentState().testFlag(fw::csDestroying))
                break;
            if (!P->ClassName().contains(QLatin1String("QuarvelLayout")))
                continue;
            if (auto* Ctl = qobject_cast<fw::TControl*>(P))
                Ctl->Repaint();
            break;
        }
    } catch (const std::exception&) {
    }
}

// ---------------------------------------------------------------- painting

void TQuarvelAdvancedRectangle::Paint()
{
    fw::TCanvas* C = Canvas();
    if (!C)
        return;
    const bool AnySide
        = FTopBorder->Visible() || FRightBorder->Visible() || FBottomBorder->Visible() || FLeftBorder->Visible();
    // A side that is visible with thickness 0 still counts here, so the rectangle is then filled
    // without any line rather than drawn with its own Stroke.
    if (!AnySide) {
        fw::TRectangle::Paint();
        return;
    }
    PaintSides(C);
}

void TQuarvelAdvancedRectangle::PaintSides(fw::TCanvas* C)
{
    auto SideWidth = [](const TQuarvelBorderSide& S) { return S.Visible() ? S.Thickness() : 0.0f; };
    const fw::TRectF L = LocalRect();
    // A stroke is centred on its path, so the path moves in by half of each side's thickness to
    // keep the line inside the control. In a 200 wide rectangle with a left border of 4 and a
    // right one of 1, it runs from 2 to 199.5.
    const fw::TRectF R(L.Left + SideWidth(*FLeftBorder) / 2, L.Top + SideWidth(*FTopBorder) / 2,
        L.Right - SideWidth(*FRightBorder) / 2, L.Bottom - SideWidth(*FBottomBorder) / 2);
    const float RX = std::min(XRadius(), R.Width() / 2);
    const float RY = std::min(YRadius(), R.Height() / 2);
    // SX and SY point from the corner into the rectangle, so the arc's centre lies one radius
    // inwards. For a square corner the radii stay 0 and the centre is the corner itself.
    auto Corner = [&](fw::TCorner Which, float CX, float CY, float SX, float SY) {
        TCornerArc A;
        if (Corners().testFlag(Which) && RX > 0 && RY > 0) {
            A.RX = RX;
            A.RY = RY;
        }
        A.Centre = { CX + SX * A.RX, CY + SY * A.RY };
        return A;
    };
    const TCornerArc TL = Corner(fw::TCorner::TopLeft, R.Left, R.Top, 1, 1);
    const TCornerArc TR = Corner(fw::TCorner::TopRight, R.Right, R.Top, -1, 1);
    const TCornerArc BL = Corner(fw::TCorner::BottomLeft, R.Left, R.Bottom, 1, -1);
    const TCornerArc BR = Corner(fw::TCorner::BottomRight, R.Right, R.Bottom, -1, -1);

    fw::TCanvasSaveState Saved(C);
    C->SetFill(Fill());
    // Filled before the sides are stroked, so that the inner half of each line lies on top of the
    // fill.
    C->FillRect(R, RX, RY, Corners(), 1, CornerType());

    fw::TPathData Path;
    auto StrokeSide = [&](const TQuarvelBorderSide& Side, auto&& Build) {
        if (!Side.Visible() || Side.Thickness() <= 0)
            return;
        Path.Clear();
        Build();
        fw::TStrokeBrush* S = C->Stroke();
        S->SetKind(fw::TBrushKind::Solid);
        S->SetColor(Side.Color());
        S->SetThickness(Side.Thickness());
        S->SetDash(Side.Dash());
        C->DrawPath(Path, 1);
    };
    // Going clockwise, each side takes the second half of one corner and the first half of the
    // next: the top covers 225 to 270, its edge, then 270 to 315, where the right side takes over.
    // At square corners the line runs out to the control's outer edge (L, not R); with a left
    // border of 4 the top starts at 0 instead of 2, so no notch is left in the corner.
    StrokeSide(*FTopBorder, [&] { AddSidePath(Path, TL, 225, { L.Left, R.Top }, TR, 270, { L.Right, R.Top }); });
    StrokeSide(*FRightBorder, [&] { AddSidePath(Path, TR, 315, { R.Right, L.Top }, BR, 0, { R.Right, L.Bottom }); });
    StrokeSide(*FBottomBorder, [&] { AddSidePath(Path, BR, 45, { L.Right, R.Bottom }, BL, 90, { L.Left, R.Bottom }); });
    StrokeSide(*FLeftBorder, [&] { AddSidePath(Path, BL, 135, { R.Left, L.Bottom }, TL, 180, { R.Left, L.Top }); });
}

} // namespace Quarvel

#include "moc_Quarvel.AdvancedRectangle.cpp"
