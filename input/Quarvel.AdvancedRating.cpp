// The rating scale: value rules, the gradient colour, geometry and hit test, painting, mouse
// input and the style controller.

#include "input/Quarvel.AdvancedRating.h"

#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.h"
#include "core/Quarvel.Types.h"

#include "framework/FormStreams.h"
#include "framework/Reflection.h"
#include "framework/SysUtils.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

// Draws a scale of whole numbers as separate items or as a thermometer, and lets the user pick one
// with the mouse. Painting and hit testing share one geometry: a position along the control gives
// a rectangle through ItemRect, and ValueAtPosition turns that position into a value according to
// sort order and mode. Mouse moves only set a hover value, which DisplayValue prefers while
// painting; a left click goes through SetValue, which clamps, repaints and fires the events. While
// a form is loading, values are stored as read, and Loaded brings them into range afterwards.
constexpr fw::TAlphaColor EmptyTubeColor = 0xFFE0E0E0;
constexpr float BulbShare = 0.6f; // the tube starts this far along, in bulb diameters

// Takes one 8-bit channel out of a colour: 0xFFDEE2E6 shifted by 16 gives 0xDE.
uint8_t Channel(fw::TAlphaColor Color, int Shift)
{
    return uint8_t((Color >> Shift) & 0xFF);
}

} // namespace

void RegisterAdvancedRatingClasses()
{
    // The static initialiser runs once however often this is called, so repeated registration does
    // nothing.
    static const bool Done = [] {
        fw::RegisterEventType<TQuarvelRatingChangeEvent>();
        fw::RegisterClass<TQuarvelAdvancedRating>();
        return true;
    }();
    (void)Done;
}

TQuarvelAdvancedRating::TQuarvelAdvancedRating(fw::TComponent* AOwner)
    : fw::TRectangle(AOwner)
    , TQuarvelCSSClient(this)
{
    HearRemovalsOnly();
    SetSize(300, 50);
    // A control created while csLoading is set skips these frame defaults.
    if (!ComponentState().testFlag(fw::csLoading)) {
        Fill()->SetKind(fw::TBrushKind::Solid);
        Fill()->SetColor(0xFFF8F9FA);
        Stroke()->SetKind(fw::TBrushKind::Solid);
        Stroke()->SetColor(0xFFDEE2E6);
        Stroke()->SetThickness(1);
        SetXRadius(4);
        SetYRadius(4);
        SetCorners(fw::AllCorners);
    }
    SetHitTest(true);
}

TQuarvelAdvancedRating::~TQuarvelAdvancedRating()
{
}

void TQuarvelAdvancedRating::Loaded()
{
    fw::TRectangle::Loaded();
    // The stream gives Value before the bounds; it was kept as read and is clamped now, quietly.
    int32_t Clamped = LowerBounded(FValue);
    // The upper bound is applied last, so FMaxValue wins if the two bounds ever conflict. FValue
    // is written directly because SetValue would fire the change events.
    if (Clamped > FMaxValue)
        Clamped = FMaxValue;
    FValue = Clamped;
    AskParentToUpdateLayout();
}

void TQuarvelAdvancedRating::Click()
{
    fw::TRectangle::Click();
}

void TQuarvelAdvancedRating::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TRectangle::Notification(AComponent, Operation);
    // The controller reference has to hear of removals, since the controller is a separate
    // component that may be freed before this control.
    FStyleController.Removed(AComponent, Operation);
}

void TQuarvelAdvancedRating::AskParentToUpdateLayout()
{
    // Does nothing when there is no parent or the parent is not a TQuarvelLayout.
    if (auto* Grid = dynamic_cast<TQuarvelLayout*>(Parent()))
        Grid->UpdateLayout();
}

// ---------------------------------------------------------------- values

int32_t TQuarvelAdvancedRating::LowerBounded(int32_t AValue) const
{
    // Allowing zero replaces the lower bound rather than adding a single extra value. With a
    // minimum of 1, an input of -3 becomes 1, or 0 when zero is allowed.
    if (!FAllowZero)
        return std::max(AValue, FMinValue);
    return std::max(AValue, 0);
}

void TQuarvelAdvancedRating::SetValue(int32_t AValue)
{
    if (ComponentState().testFlag(fw::csLoading)) {
        FValue = AValue; // Loaded clamps once the bounds have been read
        return;
    }
    // Clamping comes before the comparison, so an out of range value that lands on the current one
    // fires nothing: on a 1..5 scale holding 5, setting 9 changes nothing.
    int32_t V = LowerBounded(AValue);
    if (V > FMaxValue)
        V = FMaxValue;
    if (V == FValue)
        return;
    FValue = V;
    Repaint();
    // The OnChange handler may free the control. The guard then turns null and the second event is
    // skipped without touching members. Both handlers receive V, even if the first one changes the
    // value again.
    QPointer<TQuarvelAdvancedRating> Guard(this);
    if (FOnChange)
        FOnChange(this, V);
    if (Guard && FOnRatingChange)
        FOnRatingChange(this, V);
}

void TQuarvelAdvancedRating::SetMinValue(int32_t AValue)
{
    if (FMinValue == AValue)
        return;
    FMinValue = AValue;
    // The maximum is pushed up so that the range never turns inside out: a minimum of 7 on a 1..5
    // scale gives 7..7.
    if (FMaxValue < AValue)
        FMaxValue = AValue;
    // The value follows the new minimum without firing the change events. During loading it is
    // left alone, because the remaining bounds may not have been read yet.
    if (!FAllowZero && FValue < FMinValue && !ComponentState().testFlag(fw::csLoading))
        FValue = FMinValue;
    Repaint();
}

void TQuarvelAdvancedRating::SetMaxValue(int32_t AValue)
{
    if (FMaxValue == AValue)
        return;
    FMaxValue = AValue;
    // Mirror of SetMinValue: a maximum below the minimum drags the minimum down with it, so 0 on a
    // 1..5 scale gives 0..0.
    if (FMinValue > AValue)
        FMinValue = AValue;
    if (FValue > FMaxValue && !ComponentState().testFlag(fw::csLoading))
        FValue = FMaxValue;
    Repaint();
}

void TQuarvelAdvancedRating::SetAllowZero(bool AValue)
{
    if (FAllowZero == AValue)
        return;
    FAllowZero = AValue;
    // Zero has just stopped being an allowed choice, so the value moves to the minimum. Unlike the
    // bound setters this goes through SetValue, so outside loading the change events fire when the
    // value changes.
    if (!AValue && FValue == 0)
        SetValue(FMinValue);
}

void TQuarvelAdvancedRating::SetReadOnly(bool AValue)
{
    if (FReadOnly == AValue)
        return;
    FReadOnly = AValue;
    SetCursor(AValue ? fw::crDefault : fw::crHandPoint);
}

void TQuarvelAdvancedRating::SetUnselectedOpacity(float AValue)
{
    if (FUnselectedOpacity == AValue)
        return;
    FUnselectedOpacity = std::clamp(AValue, 0.0f, 1.0f);
    Repaint();
}

void TQuarvelAdvancedRating::SetItemSpacing(float AValue)
{
    if (FItemSpacing == AValue)
        return;
    // Negative spacing is stored as 0, so items never overlap because of it.
    FItemSpacing = std::max(0.0f, AValue);
    Repaint();
}

void TQuarvelAdvancedRating::SetOrientation(TQuarvelRatingOrientation AValue)
{
    if (FOrientation == AValue)
        return;
    FOrientation = AValue;
    Repaint();
}

void TQuarvelAdvancedRating::SetRatingStyle(TQuarvelRatingStyle AValue)
{
    if (FRatingStyle == AValue)
        return;
    FRatingStyle = AValue;
    Repaint();
}

void TQuarvelAdvancedRating::SetSortOrder(TQuarvelRatingSortOrder AValue)
{
    if (FSortOrder == AValue)
        return;
    FSortOrder = AValue;
    Repaint();
}

void TQuarvelAdvancedRating::SetMode(TQuarvelRatingMode AValue)
{
    if (FMode == AValue)
        return;
    FMode = AValue;
    Repaint();
}

void TQuarvelAdvancedRating::SetCoolColor(fw::TAlphaColor AValue)
{
    if (FCoolColor == AValue)
        return;
    FCoolColor = AValue;
    Repaint();
}

void TQuarvelAdvancedRating::SetMidColor(fw::TAlphaColor AValue)
{
    if (FMidColor == AValue)
        return;
    FMidColor = AValue;
    Repaint();
}

void TQuarvelAdvancedRating::SetHotColor(fw::TAlphaColor AValue)
{
    if (FHotColor == AValue)
        return;
    FHotColor = AValue;
    Repaint();
}

void TQuarvelAdvancedRating::SetTextColor(fw::TAlphaColor AValue)
{
    if (FTextColor == AValue)
        return;
    FTextColor = AValue;
    Repaint();
}

void TQuarvelAdvancedRating::SetSelectedTextColor(fw::TAlphaColor AValue)
{
    if (FSelectedTextColor == AValue)
        return;
    FSelectedTextColor = AValue;
    Repaint();
}

void TQuarvelAdvancedRating::SetShowGradient(bool AValue)
{
    if (FShowGradient == AValue)
        return;
    FShowGradient = AValue;
    Repaint();
}

void TQuarvelAdvancedRating::SetStyleController(TQuarvelStyleController* AValue)
{
    if (!FStyleController.Set(AValue))
        return;
    // Clearing the controller keeps the colours and sizes it applied earlier; nothing is restored.
    if (!AValue)
        return;
    StyleControllerChanged(AValue);
}

void TQuarvelAdvancedRating::StyleControllerChanged(fw::TObject*)
{
    // The styles are not applied to a control that is already being destroyed.
    if (ComponentState().testFlag(fw::csDestroying))
        return;
    ApplyControllerStyles();
    Repaint();
}

void TQuarvelAdvancedRating::ApplyControllerStyles()
{
    if (!FStyleController)
        return;
    // Each group value has a mark for "not set": 0 for a colour, a negative number for opacity and
    // spacing, and a third state for the boolean. Such values leave the control's own setting
    // alone. A colour of 0, fully transparent black, therefore cannot be passed on by a
    // controller.
    const TQuarvelAdvancedRatingStyles* Group = FStyleController->AdvancedRatingStyles();
    if (Group->CoolColor() != 0)
        SetCoolColor(Group->CoolColor());
    if (Group->MidColor() != 0)
        SetMidColor(Group->MidColor());
    if (Group->HotColor() != 0)
        SetHotColor(Group->HotColor());
    if (Group->TextColor() != 0)
        SetTextColor(Group->TextColor());
    if (Group->SelectedTextColor() != 0)
        SetSelectedTextColor(Group->SelectedTextColor());
    if (Group->UnselectedOpacity() >= 0)
        SetUnselectedOpacity(Group->UnselectedOpacity());
    if (Group->ItemSpacing() >= 0)
        SetItemSpacing(Group->ItemSpacing());
    if (Group->ShowGradient() == TQuarvelStyleBoolean::sbTrue)
        SetShowGradient(true);
    else if (Group->ShowGradient() == TQuarvelStyleBoolean::sbFalse)
        SetShowGradient(false);
}

fw::TAlphaColor TQuarvelAdvancedRating::ValueColor(int32_t AValue) const
{
    // A range of one value has no span to divide by, so it takes the cool colour.
    if (FMaxValue <= FMinValue)
        return FCoolColor;
    // Held in single precision on purpose: 147.5 must round to 148 on the 1..5 default scale.
    const float F = float(AValue - FMinValue) / float(FMaxValue - FMinValue);
    // The gradient has two halves that meet at the mid colour, and T runs from 0 to 1 within each.
    // On 1..5, value 2 gives F = 0.25 and T = 0.5, halfway from cool to mid; value 3 gives F = 0.5
    // and T = 1, exactly mid; value 4 gives F = 0.75 and T = 0.5, halfway from mid to hot.
    fw::TAlphaColor A = FCoolColor;
    fw::TAlphaColor B = FMidColor;
    float T = 2 * F;
    if (F > 0.5f) {
        A = FMidColor;
        B = FHotColor;
        T = 2 * (F - 0.5f);
    }
    fw::TAlphaColor Result = 0;
    // Alpha is mixed along with red, green and blue. The clamp keeps a channel within its 8 bits,
    // so it cannot spill into its neighbour.
    for (int Shift : { 24, 16, 8, 0 }) {
        const float From = Channel(A, Shift);
        const float To = Channel(B, Shift);
        const int64_t Mixed = fw::Round(From + (To - From) * T);
        Result |= fw::TAlphaColor(std::clamp<int64_t>(Mixed, 0, 255)) << Shift;
    }
    return Result;
}

// ---------------------------------------------------------------- geometry

int32_t TQuarvelAdvancedRating::ValueAtPosition(int32_t I) const
{
    const bool VerticalThermometer
        = FMode == TQuarvelRatingMode::rmThermometer && FOrientation == TQuarvelRatingOrientation::roVertical;
    // Position 0 is the left or top item. On 1..5 with the lowest first it holds 1, but on a
    // vertical thermometer it holds 5, since the top is farthest from the bulb. Painting and hit
    // testing both go through here, so they agree on the order.
    const bool LowestFirst = FSortOrder == TQuarvelRatingSortOrder::rsoLowestFirst;
    // The vertical thermometer has its bulb at the bottom, so the lowest value lies there.
    if (LowestFirst != VerticalThermometer)
        return FMinValue + I;
    return FMaxValue - I;
}

fw::TRectF TQuarvelAdvancedRating::BulbRect() const
{
    const float W = Width();
    const float H = Height();
    // The bulb is a square across the control's full thickness, at the left end or at the bottom.
    if (FOrientation == TQuarvelRatingOrientation::roHorizontal)
        return fw::TRectF(0, 0, H, H);
    return fw::TRectF(0, H - W, W, H);
}

fw::TRectF TQuarvelAdvancedRating::TubeRect() const
{
    const float W = Width();
    const float H = Height();
    if (FOrientation == TQuarvelRatingOrientation::roHorizontal) {
        // The tube is half as thick as the control and centred on it. At 300 by 50 it spans 30 to
        // 300 across and 12.5 to 37.5 down; the bulb ends at 50, so the two overlap by 20.
        const float T = H * 0.5f;
        return fw::TRectF(BulbShare * H, (H - T) / 2, W, (H + T) / 2);
    }
    const float T = W * 0.5f;
    return fw::TRectF((W - T) / 2, 0, (W + T) / 2, H - BulbShare * W);
}

fw::TRectF TQuarvelAdvancedRating::ItemRect(int32_t I) const
{
    const float W = Width();
    const float H = Height();
    const int32_t N = ItemCount();
    // Protects the divisions by N below.
    if (N <= 0)
        return {};
    if (FMode == TQuarvelRatingMode::rmStandard) {
        const float S = FItemSpacing;
        if (FOrientation == TQuarvelRatingOrientation::roHorizontal) {
            // Spacing lies only between items, so N items have N - 1 gaps. Five items with a
            // spacing of 5 in a width of 300 are (300 - 20) / 5 = 56 wide and start every 61.
            const float Item = (W - (N - 1) * S) / N;
            return fw::TRectF(I * (Item + S), 0, I * (Item + S) + Item, H);
        }
        const float Item = (H - (N - 1) * S) / N;
        return fw::TRectF(0, I * (Item + S), W, I * (Item + S) + Item);
    }
    const fw::TRectF Tube = TubeRect();
    if (FOrientation == TQuarvelRatingOrientation::roHorizontal) {
        // Thermometer cells ignore the item spacing and divide the tube evenly: at 300 by 50 with
        // five items each is (300 - 30) / 5 = 54 long, the first from 30 to 84.
        const float G = (W - BulbShare * H) / N;
        return fw::TRectF(BulbShare * H + I * G, Tube.Top, BulbShare * H + (I + 1) * G, Tube.Bottom);
    }
    // The vertical tube starts at the top edge, so cells need no offset; the bulb's share is left
    // free at the bottom.
    const float G = (H - BulbShare * W) / N;
    return fw::TRectF(Tube.Left, I * G, Tube.Right, (I + 1) * G);
}

fw::TRectF TQuarvelAdvancedRating::LabelRect(int32_t I) const
{
    // Keeps the item's extent along the scale but widens it across the whole control, so that a
    // number may be taller than the thin tube.
    fw::TRectF R = ItemRect(I);
    if (FOrientation == TQuarvelRatingOrientation::roHorizontal) {
        R.Top = 0;
        R.Bottom = Height();
    } else {
        R.Left = 0;
        R.Right = Width();
    }
    return R;
}

// Inverts ItemRect by division, so a change to either geometry has to be made in both. Returns -1
// when no item is hit.
int32_t TQuarvelAdvancedRating::ValueAtPoint(const fw::TPointF& P) const
{
    const int32_t N = ItemCount();
    if (N <= 0)
        return -1;
    const float W = Width();
    const float H = Height();
    int64_t I = -1;
    if (FMode == TQuarvelRatingMode::rmStandard) {
        // Dividing by item plus gap counts a gap with the item before it. With items 56 wide and a
        // spacing of 5, X = 58 gives 58 / 61, position 0.
        const float S = FItemSpacing;
        if (FOrientation == TQuarvelRatingOrientation::roHorizontal)
            I = fw::Trunc(P.X / ((W - (N - 1) * S) / N + S));
        else
            I = fw::Trunc(P.Y / ((H - (N - 1) * S) / N + S));
    } else if (FOrientation == TQuarvelRatingOrientation::roHorizontal) {
        const float X = P.X - BulbShare * H;
        // Needs its own test: just left of the tube's start the quotient lies between -1 and 0,
        // and truncation would turn it into position 0.
        if (X < 0)
            return -1;
        I = fw::Trunc(X / ((W - BulbShare * H) / N));
    } else {
        I = fw::Trunc(P.Y / ((H - BulbShare * W) / N));
    }
    // Also catches the far end, where the quotient reaches N, and the part of a vertical
    // thermometer below its last cell.
    if (I < 0 || I >= N)
        return -1;
    return ValueAtPosition(int32_t(I));
}

int32_t TQuarvelAdvancedRating::DisplayValue() const
{
    // The hover value of -1, used when no item is under the mouse, falls below a minimum of 0 or
    // more, so the stored value is shown instead.
    if (FIsMouseOver && FHoverValue >= FMinValue && !FReadOnly)
        return FHoverValue;
    return FValue;
}

// ---------------------------------------------------------------- painting

void TQuarvelAdvancedRating::PaintNumber(fw::TCanvas* C, const fw::TRectF& R, int32_t Number, float Size, bool Selected)
{
    C->Font()->SetSize(Size);
    C->Font()->SetStyle(fw::TFontStyles(fw::TFontStyle::fsBold));
    C->Fill()->SetKind(fw::TBrushKind::Solid);
    C->Fill()->SetColor(Selected ? FSelectedTextColor : FTextColor);
    C->FillText(R, QString::number(Number), false, 1, {}, fw::TTextAlign::Center, fw::TTextAlign::Center);
}

void TQuarvelAdvancedRating::PaintStandard(fw::TCanvas* C, int32_t Shown)
{
    const int32_t N = ItemCount();
    for (int32_t I = 0; I < N; ++I) {
        const int32_t V = ValueAtPosition(I);
        // The selection is cumulative: a shown value of 3 on 1..5 fills items 1, 2 and 3, and a
        // shown 0 fills none.
        const bool Selected = V <= Shown;
        const fw::TRectF R = ItemRect(I);
        if (FRatingStyle == TQuarvelRatingStyle::rsBlocks) {
            C->Stroke()->SetKind(fw::TBrushKind::Solid);
            C->Stroke()->SetColor(FTextColor);
            C->Stroke()->SetThickness(1);
            C->DrawRect(R, 4, 4, fw::AllCorners, 1);
        }
        if (Selected) {
            C->Fill()->SetKind(fw::TBrushKind::Solid);
            // Each filled item takes the colour of its own value, not of the shown one, so the row
            // runs through the gradient.
            C->Fill()->SetColor(ValueColor(V));
            if (FRatingStyle == TQuarvelRatingStyle::rsBlocks) {
                fw::TRectF Inner = R;
                // The fill is drawn after the outline and shrunk by 2 on each side, which leaves
                // the outline visible.
                Inner.Inflate(-2, -2);
                C->FillRect(Inner, 3, 3, fw::AllCorners, 1);
            } else {
                C->FillRect(R, 1);
            }
        }
        if (FRatingStyle == TQuarvelRatingStyle::rsNumbers)
            PaintNumber(C, R, V, std::min(R.Width(), R.Height()) * 0.5f, Selected);
    }
}

void TQuarvelAdvancedRating::PaintThermometer(fw::TCanvas* C, int32_t Shown)
{
    const int32_t N = ItemCount();
    // False for a shown value below the minimum, such as 0 on a 1..5 scale; the bulb is then drawn
    // in the empty colour and no cell is filled.
    const bool Rated = Shown >= FMinValue;
    C->Fill()->SetKind(fw::TBrushKind::Solid);
    C->Fill()->SetColor(Rated ? ValueColor(FMinValue) : EmptyTubeColor);
    C->FillEllipse(BulbRect(), 1);
    const fw::TRectF Tube = TubeRect();
    const bool Horizontal = FOrientation == TQuarvelRatingOrientation::roHorizontal;
    const float Radius = (Horizontal ? Tube.Height() : Tube.Width()) / 2;
    // The empty tube goes over the bulb's inner edge, then the filled cells go over the tube, so
    // this order of drawing matters.
    C->Fill()->SetColor(EmptyTubeColor);
    C->FillRect(Tube, Radius, Radius, fw::AllCorners, 1);
    if (Rated) {
        for (int32_t I = 0; I < N; ++I) {
            const int32_t V = ValueAtPosition(I);
            if (V > Shown)
                continue;
            C->Fill()->SetColor(ValueColor(V));
            C->FillRect(ItemRect(I), 1);
        }
    }
    // Numbers come in a second pass so that no cell's fill covers them. At 300 by 50 with five
    // cells the text size is min(54, 50) * 0.5 = 25.
    const float Cross = Horizontal ? Height() : Width();
    for (int32_t I = 0; I < N; ++I) {
        const fw::TRectF Cell = LabelRect(I);
        const float Along = Horizontal ? Cell.Width() : Cell.Height();
        const int32_t V = ValueAtPosition(I);
        PaintNumber(C, Cell, V, std::min(Along, Cross) * 0.5f, V <= Shown);
    }
}

void TQuarvelAdvancedRating::Paint()
{
    fw::TRectangle::Paint();
    fw::TCanvas* C = Canvas();
    if (!C || ItemCount() <= 0)
        return;
    // The painters change the canvas font, fill and stroke, so the state is saved for the length
    // of this call.
    fw::TCanvasSaveState Saved(C);
    const int32_t Shown = DisplayValue();
    if (FMode == TQuarvelRatingMode::rmStandard)
        PaintStandard(C, Shown);
    else
        PaintThermometer(C, Shown);
}

// ---------------------------------------------------------------- input

void TQuarvelAdvancedRating::MouseMove(fw::TShiftState Shift, float X, float Y)
{
    fw::TRectangle::MouseMove(Shift, X, Y);
    if (FReadOnly)
        return;
    FIsMouseOver = true;
    const int32_t Under = ValueAtPoint(fw::TPointF(X, Y));
    // Moves within one item end here, so a repaint happens only when the mouse crosses to another
    // value.
    if (Under == FHoverValue)
        return;
    FHoverValue = Under;
    Repaint();
}

void TQuarvelAdvancedRating::DoMouseLeave()
{
    fw::TRectangle::DoMouseLeave();
    FIsMouseOver = false;
    FHoverValue = -1;
    Repaint();
}

void TQuarvelAdvancedRating::MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    // Handlers run by the inherited MouseDown may free the control, so the guard is tested before
    // any member is read.
    QPointer<TQuarvelAdvancedRating> Guard(this);
    fw::TRectangle::MouseDown(Button, Shift, X, Y);
    if (!Guard || Button != fw::TMouseButton::mbLeft || FReadOnly)
        return;
    int32_t V = ValueAtPoint(fw::TPointF(X, Y));
    // A click that hits no item gives -1 and is dropped here when the minimum is 0 or more.
    if (V < FMinValue)
        return;
    // With zero allowed, clicking the current value clears the rating: at 3, a click on 3 sets 0
    // and a further click sets 3 again.
    if (FAllowZero && V == FValue)
        V = 0;
    SetValue(V);
}

void TQuarvelAdvancedRating::Resize()
{
    // Has to be set up before the inherited call, because that call may end this object's life.
    const fw::TLiveGuard<TQuarvelAdvancedRating> Alive(this);
    fw::TRectangle::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    AskParentToUpdateLayout();
    Repaint();
}

} // namespace Quarvel

#include "moc_Quarvel.AdvancedRating.cpp"
