// The LED dot-matrix sign: settings, the positions of the text, the scrolling and emphasis timer,
// and the painting of the dots.

#include "dataviews/Quarvel.LEDMatrix.h"

#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.StyleController.h"
#include "core/Quarvel.Types.h"
#include "dataviews/Quarvel.LEDMatrix.Font.h"

#include "framework/Animations.h"
#include "framework/CanvasSaver.h"
#include "framework/FormStreams.h"
#include "framework/Timer.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

// Turns a text into a strip of column bytes and shows it through a window of dots sized to the
// control. Setters that alter the strip rebuild FColumns before they restart or repaint. FState,
// set by Restart, PauseAtCentre and Resume, decides what a timer tick does: move FPosition, count
// down a pause or advance FEmphasisClock. Painting reads the same fields through FirstDrawnColumn
// and EmphasisActive and changes none of them. UpdateTimer decides whether ticks come, so a change
// to a condition it tests must be followed by a call to it.
constexpr uint32_t TickInterval = 16;
// A blocked main thread moves the sign by no more than this on the next tick.
constexpr double MaxTickStep = 0.25;
constexpr int32_t FontRows = 7;
constexpr float GlowSizeFactor = 1.75f;
constexpr float SquareRadiusFactor = 0.15f;
// How far an unlit dot's colour lies from the background towards the LED colour; used while
// OffColor is 0.
constexpr float OffDotBlend = 0.14f;

} // namespace

// The dot grid of one paint: its pitch, its extent and where it starts.
struct TQuarvelLEDMatrix::TDotGrid {
    float Pitch = 0;
    // Half the width left over by whole columns, so the grid sits centred. There is no vertical
    // counterpart, because the pitch makes the rows fill the height.
    float X0 = 0;
    // Counts the margin rows too: 2 * 1 + 7 = 9 by default.
    int32_t Rows = 0;
    int32_t Columns = 0;
};

// ---------------------------------------------------------------- construction

TQuarvelLEDMatrix::TQuarvelLEDMatrix(fw::TComponent* AOwner)
    : fw::TControl(AOwner)
    , TQuarvelCSSClient(this, TQuarvelIndexWrite::iwGridRefresh)
    , FTimer(std::make_unique<fw::TTimer>(nullptr))
    , FStopwatch(fw::TStopwatch::StartNew())
{
    HearRemovalsOnly();
    FTimer->SetEnabled(false);
    FTimer->SetInterval(TickInterval);
    FTimer->SetOnTimer(fw::TNotifyEvent(this, &TQuarvelLEDMatrix::Tick));
    // The default text comes from a field initialiser and not through SetText, so its columns must
    // be built here.
    BuildLEDColumns();
    SetHitTest(true);
    SetSize(GetDefaultSize());
}

// Stops the ticks before the members go: FStopwatch is declared after FTimer and so is destroyed
// before it, yet Tick reads it.
TQuarvelLEDMatrix::~TQuarvelLEDMatrix()
{
    FTimer->SetEnabled(false);
}

bool TQuarvelLEDMatrix::IsLoading() const
{
    return ComponentState().testFlag(fw::csLoading);
}

bool TQuarvelLEDMatrix::IsDestroying() const
{
    return ComponentState().testFlag(fw::csDestroying);
}

bool TQuarvelLEDMatrix::IsDesigning() const
{
    return ComponentState().testFlag(fw::csDesigning);
}

// Only the lookup's result counts; Glyph is a throwaway and stays unset when the lookup fails.
bool TQuarvelLEDMatrix::HasGlyph(QChar ACh)
{
    TLEDGlyph Glyph;
    return LookupLEDGlyph(ACh.unicode(), Glyph);
}

void TQuarvelLEDMatrix::BuildLEDColumns()
{
    FColumns = BuildLEDColumnBytes(FText, FProportional, FCharSpacing);
}

// ---------------------------------------------------------------- properties

void TQuarvelLEDMatrix::SetText(const QString& Value)
{
    if (FText == Value)
        return;
    FText = Value;
    BuildLEDColumns();
    if (IsLoading())
        return; // Loaded restarts once the stream is read.
    Restart();
}

void TQuarvelLEDMatrix::SetScrollDisplay(bool Value)
{
    if (FScrollDisplay == Value)
        return;
    FScrollDisplay = Value;
    if (!IsLoading())
        Restart();
}

void TQuarvelLEDMatrix::SetScrollDirection(TQuarvelScrollDirection Value)
{
    if (FScrollDirection == Value)
        return;
    FScrollDirection = Value;
    if (!IsLoading())
        Restart();
}

// Stores the value before a possible Resume, so an OnScrollResume handler already reads 0. Another
// positive value does not alter a pause under way, whose remaining time is in FPauseLeft.
void TQuarvelLEDMatrix::SetScrollPauseTime(int32_t Value)
{
    FScrollPauseTime = std::max(0, Value);
    if (FScrollPauseTime == 0 && FState == TQuarvelLEDMatrixState::lmsPaused)
        Resume();
}

void TQuarvelLEDMatrix::SetScrollSpeed(float Value)
{
    // The next tick reads the speed; nothing on screen changes until then.
    FScrollSpeed = std::clamp(Value, 1.0f, 500.0f);
}

void TQuarvelLEDMatrix::SetEmphasise(bool Value)
{
    if (FEmphasise == Value)
        return;
    FEmphasise = Value;
    // Each effect is a function of this clock, so zeroing it starts the effect from its first
    // moment.
    FEmphasisClock = 0;
    // Emphasis alone can keep the timer running on a sign that does not scroll.
    UpdateTimer();
    Repaint();
}

void TQuarvelLEDMatrix::SetEmphasisStyle(TQuarvelEmphasisStyle Value)
{
    if (FEmphasisStyle == Value)
        return;
    FEmphasisStyle = Value;
    FEmphasisClock = 0;
    Repaint();
}

void TQuarvelLEDMatrix::SetTextAlign(fw::TTextAlign Value)
{
    if (FTextAlign == Value)
        return;
    FTextAlign = Value;
    Repaint();
}

// Rebuilds the strip without a restart, so a scrolling text goes on from its present position with
// its new length.
void TQuarvelLEDMatrix::SetProportional(bool Value)
{
    if (FProportional == Value)
        return;
    FProportional = Value;
    BuildLEDColumns();
    Repaint();
}

void TQuarvelLEDMatrix::SetCharSpacing(int32_t Value)
{
    Value = std::clamp(Value, 0, 10);
    if (FCharSpacing == Value)
        return;
    FCharSpacing = Value;
    BuildLEDColumns();
    Repaint();
}

// The margin changes the pitch and with it the number of columns that fit: at height 54, margin 1
// gives a pitch of 54 / 9 = 6, margin 0 one of 54 / 7, about 7.7.
void TQuarvelLEDMatrix::SetMarginDots(int32_t Value)
{
    Value = std::clamp(Value, 0, 10);
    if (FMarginDots == Value)
        return;
    FMarginDots = Value;
    Repaint();
}

void TQuarvelLEDMatrix::SetDotShape(TQuarvelLEDDotShape Value)
{
    if (FDotShape == Value)
        return;
    FDotShape = Value;
    Repaint();
}

void TQuarvelLEDMatrix::SetDotGap(float Value)
{
    FDotGap = std::clamp(Value, 0.0f, 0.6f);
    Repaint();
}

// Compares with a tolerance, so a value that differs from the default by mere float rounding is
// not stored.
bool TQuarvelLEDMatrix::IsDotGapStored() const
{
    return std::abs(FDotGap - 0.22f) > 0.0001f;
}

void TQuarvelLEDMatrix::SetGlow(bool Value)
{
    if (FGlow == Value)
        return;
    FGlow = Value;
    Repaint();
}

void TQuarvelLEDMatrix::SetBackgroundColor(fw::TAlphaColor Value)
{
    if (FBackgroundColor == Value)
        return;
    FBackgroundColor = Value;
    Repaint();
}

void TQuarvelLEDMatrix::SetLEDColor(fw::TAlphaColor Value)
{
    if (FLEDColor == Value)
        return;
    FLEDColor = Value;
    Repaint();
}

void TQuarvelLEDMatrix::SetOffColor(fw::TAlphaColor Value)
{
    if (FOffColor == Value)
        return;
    FOffColor = Value;
    Repaint();
}

void TQuarvelLEDMatrix::SetEmphasiseColor(fw::TAlphaColor Value)
{
    if (FEmphasiseColor == Value)
        return;
    FEmphasiseColor = Value;
    Repaint();
}

void TQuarvelLEDMatrix::SetBorderColor(fw::TAlphaColor Value)
{
    if (FBorderColor == Value)
        return;
    FBorderColor = Value;
    Repaint();
}

void TQuarvelLEDMatrix::SetBorderThickness(float Value)
{
    FBorderThickness = std::max(0.0f, Value);
    Repaint();
}

void TQuarvelLEDMatrix::SetCornerRadius(float Value)
{
    FCornerRadius = std::max(0.0f, Value);
    Repaint();
}

// Detaching with null leaves the colours and radius last taken from a controller in place.
void TQuarvelLEDMatrix::SetStyleController(TQuarvelStyleController* Value)
{
    if (!FStyleController.Set(Value))
        return;
    if (Value)
        StyleControllerChanged(Value);
}

// Copies the theme's values into the sign's own fields, writing them directly so that one repaint
// serves all. A colour of 0 or a negative radius means the theme has no say, and the present value
// stays.
void TQuarvelLEDMatrix::StyleControllerChanged(fw::TObject*)
{
    if (IsDestroying() || !FStyleController)
        return;
    const TQuarvelLEDMatrixStyles* Styles = FStyleController->LEDMatrixStyles();
    if (!Styles)
        return;
    if (Styles->BackgroundColor() != 0)
        FBackgroundColor = Styles->BackgroundColor();
    if (Styles->LEDColor() != 0)
        FLEDColor = Styles->LEDColor();
    if (Styles->OffColor() != 0)
        FOffColor = Styles->OffColor();
    if (Styles->EmphasiseColor() != 0)
        FEmphasiseColor = Styles->EmphasiseColor();
    if (Styles->BorderColor() != 0)
        FBorderColor = Styles->BorderColor();
    if (Styles->CornerRadius() >= 0)
        FCornerRadius = Styles->CornerRadius();
    Repaint();
}

// ---------------------------------------------------------------- positions

double TQuarvelLEDMatrix::Pitch() const
{
    return double(Height()) / double(2 * FMarginDots + FontRows);
}

int32_t TQuarvelLEDMatrix::VisibleColumns() const
{
    const double P = Pitch();
    // Dots this small are not drawn at all: Paint skips the grid when the count is 0.
    if (P <= 0.5)
        return 0;
    // The 0.001 keeps a quotient such as 52.9999, short of 53 only by rounding, from losing a
    // column. A sign of 320 x 54 with margin 1 has pitch 6 and 320 / 6 = 53.3, so 53 columns. A
    // sign narrower than one pitch still gets one.
    return std::max(1, int32_t(std::trunc(double(Width()) / P + 0.001)));
}

// The nearest position with the whole text out of sight: column 0 just past the right edge, or the
// last message column at -1, just before the left edge.
int32_t TQuarvelLEDMatrix::StartPosition() const
{
    return FScrollDirection == TQuarvelScrollDirection::sdRightToLeft ? VisibleColumns() : -MessageColumns();
}

// Where a pass pauses. A message wider than the sign stops with its first column at the left edge,
// so its beginning can be read.
int32_t TQuarvelLEDMatrix::CentrePosition() const
{
    const int32_t V = VisibleColumns();
    const int32_t M = MessageColumns();
    return M <= V ? (V - M) / 2 : 0;
}

// A message wider than the sign gives a negative position unless it is Leading. With 53 visible
// columns and 80 in the message, Trailing gives -27 and shows the end, while Center gives -13 and
// shows the middle.
int32_t TQuarvelLEDMatrix::StaticPosition() const
{
    const int32_t V = VisibleColumns();
    const int32_t M = MessageColumns();
    switch (FTextAlign) {
    case fw::TTextAlign::Leading:
        return 0;
    case fw::TTextAlign::Trailing:
        return V - M;
    case fw::TTextAlign::Center:
        break;
    }
    return (V - M) / 2;
}

int32_t TQuarvelLEDMatrix::FirstDrawnColumn() const
{
    // Floor, not truncation: truncating would map both -0.5 and 0.5 to column 0, and the text
    // would linger there for two columns' time.
    if (!IsDesigning() && FState != TQuarvelLEDMatrixState::lmsStatic)
        return int32_t(std::floor(FPosition));
    return FScrollDisplay ? CentrePosition() : StaticPosition();
}

// Emphasis never shows while the text scrolls, only in a pause or on a still sign outside the
// designer.
bool TQuarvelLEDMatrix::EmphasisActive() const
{
    if (!FEmphasise || FColumns.isEmpty())
        return false;
    return FState == TQuarvelLEDMatrixState::lmsPaused
        || (FState == TQuarvelLEDMatrixState::lmsStatic && !IsDesigning());
}

// ---------------------------------------------------------------- running

void TQuarvelLEDMatrix::Restart()
{
    FPausedThisPass = false;
    FPauseLeft = 0;
    FEmphasisClock = 0;
    if (!FScrollDisplay || IsDesigning()) {
        FState = TQuarvelLEDMatrixState::lmsStatic;
    } else {
        FState = TQuarvelLEDMatrixState::lmsScrolling;
        FPosition = StartPosition();
    }
    UpdateTimer();
    Repaint();
}

// The handler is called last, when the state is already scrolling, so it may itself restart the
// sign or change its settings.
void TQuarvelLEDMatrix::Resume()
{
    if (FState != TQuarvelLEDMatrixState::lmsPaused)
        return;
    FState = TQuarvelLEDMatrixState::lmsScrolling;
    FPauseLeft = 0;
    Repaint();
    if (FOnScrollResume)
        FOnScrollResume(this);
}

void TQuarvelLEDMatrix::UpdateTimer()
{
    const bool Run = Visible() && !IsDesigning() && !IsLoading() && !IsDestroying() && !FColumns.isEmpty()
        && (FScrollDisplay || FEmphasise);
    // Without this the first tick after an idle spell would count the idle time and jump by up to
    // MaxTickStep.
    if (Run && !FTimer->Enabled())
        FLastTick = FStopwatch.ElapsedSeconds();
    FTimer->SetEnabled(Run);
}

void TQuarvelLEDMatrix::Tick(fw::TObject*)
{
    const double Now = FStopwatch.ElapsedSeconds();
    // At 20 columns per second a long stall thus moves the text 5 columns at most.
    const double Dt = std::clamp(Now - FLastTick, 0.0, MaxTickStep);
    FLastTick = Now;
    switch (FState) {
    case TQuarvelLEDMatrixState::lmsPaused:
        FEmphasisClock += Dt;
        FPauseLeft -= Dt;
        if (FEmphasise)
            Repaint();
        if (FPauseLeft <= 0)
            Resume();
        return;
    case TQuarvelLEDMatrixState::lmsScrolling:
        TickScrolling(Dt);
        return;
    case TQuarvelLEDMatrixState::lmsStatic:
        if (!EmphasisActive())
            return;
        FEmphasisClock += Dt;
        Repaint();
        return;
    }
}

void TQuarvelLEDMatrix::TickScrolling(double Dt)
{
    const bool RightToLeft = FScrollDirection == TQuarvelScrollDirection::sdRightToLeft;
    // Kept to tell whether the step reaches another whole column. At speed 20 a 16 ms tick moves
    // 0.32 columns, so about two ticks in three need no repaint.
    const double OldFloor = std::floor(FPosition);
    const int32_t V = VisibleColumns();
    const double Step = double(FScrollSpeed) * Dt;
    FPosition += RightToLeft ? -Step : Step;
    // FPausedThisPass is essential: after the pause the position still meets the centre test, and
    // without the flag the sign would pause again on the next tick.
    if (FScrollPauseTime > 0 && !FPausedThisPass) {
        const int32_t Centre = CentrePosition();
        if (RightToLeft ? FPosition <= Centre : FPosition >= Centre) {
            PauseAtCentre();
            return;
        }
    }
    const bool PassOver = RightToLeft ? FPosition <= -MessageColumns() : FPosition >= V;
    if (!PassOver) {
        if (std::floor(FPosition) != OldFloor)
            Repaint();
        return;
    }
    FPausedThisPass = false;
    if (FOnScrollCycle) {
        // The handler may delete the sign. The pointer then turns null, and no member may be
        // touched.
        QPointer<TQuarvelLEDMatrix> Guard(this);
        FOnScrollCycle(this);
        if (!Guard)
            return;
    }
    // The handler may also have stopped or restarted the sign, so a new pass begins only if it is
    // still scrolling.
    if (FState == TQuarvelLEDMatrixState::lmsScrolling)
        FPosition = StartPosition();
    Repaint();
}

void TQuarvelLEDMatrix::PauseAtCentre()
{
    // Snaps back to the exact centre, since the step that got here usually overshoots by part of a
    // column.
    FPosition = CentrePosition();
    FPausedThisPass = true;
    FPauseLeft = FScrollPauseTime;
    FEmphasisClock = 0;
    FState = TQuarvelLEDMatrixState::lmsPaused;
    Repaint();
    // Comes last, with the pause fully set up, so a handler can call Resume at once to cut it
    // short.
    if (FOnScrollPause)
        FOnScrollPause(this);
}

// ---------------------------------------------------------------- framework hooks

void TQuarvelLEDMatrix::Loaded()
{
    fw::TControl::Loaded();
    BuildLEDColumns();
    // Makes up for the restarts that the setters skipped while loading, whatever order the
    // properties came in.
    Restart();
}

// A repaint is enough: pitch and column count are worked out from the size on each use, and
// FPosition counts columns, not pixels.
void TQuarvelLEDMatrix::Resize()
{
    fw::TControl::Resize();
    Repaint();
}

// Hiding the sign freezes the scroll, the pause countdown and the emphasis; showing it again
// continues from there.
void TQuarvelLEDMatrix::VisibleChanged()
{
    fw::TControl::VisibleChanged();
    UpdateTimer();
}

void TQuarvelLEDMatrix::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TControl::Notification(AComponent, Operation);
    FStyleController.Removed(AComponent, Operation);
}

// ---------------------------------------------------------------- painting

void TQuarvelLEDMatrix::Paint()
{
    fw::TCanvas* ACanvas = Canvas();
    if (!ACanvas)
        return;
    fw::TCanvasStateSaver Saved(ACanvas);
    const fw::TRectF R = LocalRect();
    fw::TBrush* Fill = ACanvas->Fill();
    Fill->SetKind(fw::TBrushKind::Solid);
    Fill->SetColor(FBackgroundColor);
    ACanvas->FillRect(R, FCornerRadius, FCornerRadius, fw::AllCorners, 1);
    TDotGrid Grid;
    Grid.Rows = 2 * FMarginDots + FontRows;
    Grid.Columns = VisibleColumns();
    if (Grid.Columns > 0) {
        Grid.Pitch = float(Pitch());
        Grid.X0 = (Width() - Grid.Columns * Grid.Pitch) / 2;
        PaintDots(ACanvas, Grid);
    }
    if (FBorderColor == 0 || FBorderThickness <= 0)
        return;
    fw::TStrokeBrush* Stroke = ACanvas->Stroke();
    Stroke->SetKind(fw::TBrushKind::Solid);
    Stroke->SetColor(FBorderColor);
    Stroke->SetThickness(FBorderThickness);
    Stroke->SetDash(fw::TStrokeDash::Solid);
    // A stroke is centred on its path, so insetting by half the thickness keeps the border inside
    // the control. It is drawn last and covers any dots beneath it.
    const float Half = FBorderThickness / 2;
    ACanvas->DrawRect(fw::TRectF(R.Left + Half, R.Top + Half, R.Right - Half, R.Bottom - Half), FCornerRadius,
        FCornerRadius, fw::AllCorners, 1);
}

namespace {

// The looks of the lit dots at one moment of the emphasis.
struct TLitLooks {
    fw::TAlphaColor Colour = 0;
    float Strength = 1; // the lit dots' opacity; 0 draws none
    // The halo's opacity before Strength is applied; 0 draws no halo.
    float Glow = 0;
    float GlowSize = 1;
};

TLitLooks EmphasisLooks(
    TQuarvelEmphasisStyle Style, double T, fw::TAlphaColor LED, fw::TAlphaColor Emphasis, TLitLooks Looks)
{
    const double W = 2 * M_PI * T;
    switch (Style) {
    case TQuarvelEmphasisStyle::esPulse:
        // A 0.9 s cosine between full strength and 0.3: T = 0 gives 1, T = 0.45 gives 0.3.
        Looks.Strength = float((std::cos(W / 0.9) * 0.5 + 0.5) * 0.7 + 0.3);
        break;
    case TQuarvelEmphasisStyle::esGlow: {
        // H swings from 0 to 1 and back in 1.2 s. At its peak, T = 0.6, the colour is 35% towards
        // white, the halo's opacity 0.42 and its size 1.2. The halo shows even when Glow is off.
        const double H = 0.5 - std::cos(W / 1.2) * 0.5;
        Looks.Colour = fw::InterpolateColor(LED, 0xFFFFFFFF, float(H * 0.35));
        Looks.Glow = float(H * 0.22 + 0.2);
        Looks.GlowSize = float(H * 0.2 + 1);
        break;
    }
    case TQuarvelEmphasisStyle::esColour:
        // Runs once and then holds: halfway at 0.15 s, the full emphasis colour from 0.3 s on.
        Looks.Colour = fw::InterpolateColor(LED, Emphasis, float(std::min(1.0, T / 0.3)));
        break;
    case TQuarvelEmphasisStyle::esFlash: {
        const double Cycles = T / 0.5;
        // Lit for the first 60% of each half second: T = 0.2 is 0.4 of a cycle and lit, T = 0.4 is
        // 0.8 and dark.
        Looks.Strength = Cycles - std::floor(Cycles) < 0.6 ? 1 : 0;
        break;
    }
    }
    return Looks;
}

fw::TAlphaColor ScaleAlpha(fw::TAlphaColor Colour, float Factor)
{
    // The clamp keeps the result within one byte, so the shift cannot overflow. $FFFF3B1F at 0.2
    // gives 255 * 0.2 = 51, that is $33FF3B1F.
    const uint32_t A = uint32_t(std::lround(double(Colour >> 24) * std::clamp(Factor, 0.0f, 1.0f)));
    return (Colour & 0x00FFFFFFu) | (A << 24);
}

} // namespace

void TQuarvelLEDMatrix::PaintDots(fw::TCanvas* ACanvas, const TDotGrid& Grid)
{
    TLitLooks Looks;
    Looks.Colour = FLEDColor;
    Looks.Glow = FGlow ? 0.2f : 0;
    if (EmphasisActive())
        Looks = EmphasisLooks(FEmphasisStyle, FEmphasisClock, FLEDColor, FEmphasiseColor, Looks);

    const float P = Grid.Pitch;
    const float Side = P * (1 - FDotGap);
    const float Radius = SquareRadiusFactor * (P - P * FDotGap);
    const bool Round = FDotShape == TQuarvelLEDDotShape::ldsRound;
    fw::TBrush* Fill = ACanvas->Fill();
    auto DotRect = [&](int32_t A, int32_t B, float Size) {
        const float CX = Grid.X0 + (A + 0.5f) * P;
        const float CY = (B + 0.5f) * P;
        const float H = Size / 2;
        return fw::TRectF(CX - H, CY - H, CX + H, CY + H);
    };

    // The whole grid is painted unlit first and the lit dots go over it, so a faded lit dot blends
    // with the unlit one below.
    Fill->SetColor(FOffColor != 0 ? FOffColor : fw::InterpolateColor(FBackgroundColor, FLEDColor, OffDotBlend));
    for (int32_t B = 0; B < Grid.Rows; ++B)
        for (int32_t A = 0; A < Grid.Columns; ++A) {
            const fw::TRectF D = DotRect(A, B, Side);
            if (Round)
                ACanvas->FillEllipse(D, 1);
            else
                ACanvas->FillRect(D, Radius, Radius, fw::AllCorners, 1);
        }
    // The dark part of a flash ends here, leaving just the unlit grid.
    if (Looks.Strength <= 0)
        return;

    const int32_t First = FirstDrawnColumn();
    const int32_t M = MessageColumns();
    // Only the visible columns that show a part of the message can hold lit dots.
    const int32_t From = std::clamp(First, 0, Grid.Columns);
    // Together these bounds keep A - First inside the message. With 53 columns, First = -13 and M
    // = 80, A runs from 0 to 52 and reads bytes 13 to 65; a message wholly outside gives an empty
    // range.
    const int32_t To = std::clamp(First + M, 0, Grid.Columns);
    const auto* Bytes = reinterpret_cast<const uint8_t*>(FColumns.constData());
    auto ForEachLitDot = [&](auto&& Draw) {
        for (int32_t A = From; A < To; ++A) {
            const uint8_t Byte = Bytes[A - First];
            for (int32_t K = 0; Byte != 0 && K < FontRows; ++K)
                if (Byte & (1u << K))
                    Draw(A, FMarginDots + K);
        }
    };
    // All halos are painted before any lit dot, or a halo would tint the neighbouring dots already
    // drawn.
    if (Looks.Glow > 0) {
        Fill->SetColor(ScaleAlpha(Looks.Colour, Looks.Glow * Looks.Strength));
        const float GlowSide = Side * GlowSizeFactor * Looks.GlowSize;
        ForEachLitDot([&](int32_t A, int32_t B) { ACanvas->FillEllipse(DotRect(A, B, GlowSide), 1); });
    }
    Fill->SetColor(Looks.Colour);
    ForEachLitDot([&](int32_t A, int32_t B) {
        const fw::TRectF D = DotRect(A, B, Side);
        if (Round)
            ACanvas->FillEllipse(D, Looks.Strength);
        else
            ACanvas->FillRect(D, Radius, Radius, fw::AllCorners, Looks.Strength);
    });
}

void RegisterLEDMatrixClasses()
{
    // A local static is initialised once, so repeated calls register the class a single time.
    static const bool Done = [] {
        fw::RegisterClass<TQuarvelLEDMatrix>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel
