// What the scanner paints over its camera's picture (shade with the scan-box
// hole, corner marks, scan line, result highlight, texts, torch and switch
// buttons), the pointer handling of those buttons and of the tap that resumes,
// and the animation timer's tick.

#include "camera/Quarvel.BarcodeScanner.h"

#include "framework/Canvas.h"
#include "framework/CanvasSaver.h"
#include "framework/PathData.h"
#include "framework/Timer.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quarvel {

namespace {

// Paints the overlay from state that the scan and run code leaves behind (FPaused, FHighlightOn,
// FHighlight, FLastResult) and turns presses into torch, switch and resume actions. PaintOverlay
// works from back to front: shade, highlight, corner marks, scan line, texts, buttons. The buttons
// are painted shapes, not child controls, so painting and hit testing share ButtonCenter and the
// two visibility tests, and FPressed carries a press from MouseDown to MouseUp. Motion is computed
// from stopwatch time rather than by counting ticks, so a late timer tick makes the animation
// coarser but not slower.
constexpr float ScannerButtonRadius = 22;
// Six units more than the drawn radius, so a tap just beside the disc still counts.
constexpr float ScannerButtonHitRadius = 28;
constexpr float ScannerButtonInset = 14;
// Both the fade in DrawHighlight and the cut-off in AnimTimerTick use this, so the outline has
// faded to nothing before the flag is dropped.
constexpr int64_t ScannerHighlightFadeMs = 900;
constexpr int64_t ScannerLineCycleMs = 2400;
constexpr int32_t ScannerResultTextLimit = 200;

} // namespace

void TQuarvelBarcodeScanner::AfterPaint()
{
    fw::TControl::AfterPaint();
    PaintOverlay(Canvas());
}

void TQuarvelBarcodeScanner::PaintOverlay(fw::TCanvas* Canvas)
{
    // At design time the overlay is drawn whatever the camera's state.
    if (!Canvas || (State() != TQuarvelCameraState::cmsLive && !IsDesigning()))
        return; // the camera's own placeholder is all that shows
    const fw::TRectF B = ScanBox();
    if (B.Width() < 8 || B.Height() < 8)
        return;
    // The helpers below change the fill, stroke and font of this shared canvas, so its state is
    // saved around the whole overlay.
    fw::TCanvasStateSaver Saver(Canvas);

    // The shade: the whole control with the rounded box cut out, drawn the other
    // way round.
    fw::TPathData Shade;
    Shade.MoveTo({ 0, 0 });
    Shade.LineTo({ Width(), 0 });
    Shade.LineTo({ Width(), Height() });
    Shade.LineTo({ 0, Height() });
    Shade.ClosePath();
    constexpr float R = 12;
    // The outer rectangle runs clockwise and the box counter-clockwise, so inside the box the
    // windings add up to 1 - 1 = 0 and a non-zero fill leaves a hole. Reversing just one of the
    // two would shade the box under that rule.
    Shade.MoveTo({ B.Left + R, B.Top });
    Shade.QuadCurveTo({ B.Left, B.Top }, { B.Left, B.Top + R });
    Shade.LineTo({ B.Left, B.Bottom - R });
    Shade.QuadCurveTo({ B.Left, B.Bottom }, { B.Left + R, B.Bottom });
    Shade.LineTo({ B.Right - R, B.Bottom });
    Shade.QuadCurveTo({ B.Right, B.Bottom }, { B.Right, B.Bottom - R });
    Shade.LineTo({ B.Right, B.Top + R });
    Shade.QuadCurveTo({ B.Right, B.Top }, { B.Right - R, B.Top });
    Shade.ClosePath();
    fw::SetSolidFill(Canvas, FShadeColor);
    Canvas->FillPath(Shade, 1);

    if (FHighlightOn)
        DrawHighlight(Canvas);
    DrawCornerMarks(Canvas, B);
    // Scanning() already excludes a pause; the separate FPaused test matters for the design-time
    // branch. UpdateAnimTimer keeps the timer off there, so the line does not move by itself.
    if (FShowScanLine && !FPaused && (IsDesigning() || Scanning()))
        DrawScanLine(Canvas, B);
    DrawScanTexts(Canvas, B);
    DrawButtons(Canvas);
}

void TQuarvelBarcodeScanner::DrawCornerMarks(fw::TCanvas* Canvas, const fw::TRectF& B)
{
    // Arms take 14 % of the shorter side but at least 16: a 200 x 300 box gets 28 with a corner
    // radius of 14, while a shorter side of 100 gives 16 and 8.
    const float L = std::max(16.0f, std::min(B.Width(), B.Height()) * 0.14f);
    const float R = std::min(14.0f, L / 2);
    fw::TPathData Marks;
    Marks.MoveTo({ B.Left, B.Top + L });
    Marks.LineTo({ B.Left, B.Top + R });
    Marks.QuadCurveTo({ B.Left, B.Top }, { B.Left + R, B.Top });
    Marks.LineTo({ B.Left + L, B.Top });
    Marks.MoveTo({ B.Right - L, B.Top });
    Marks.LineTo({ B.Right - R, B.Top });
    Marks.QuadCurveTo({ B.Right, B.Top }, { B.Right, B.Top + R });
    Marks.LineTo({ B.Right, B.Top + L });
    Marks.MoveTo({ B.Right, B.Bottom - L });
    Marks.LineTo({ B.Right, B.Bottom - R });
    Marks.QuadCurveTo({ B.Right, B.Bottom }, { B.Right - R, B.Bottom });
    Marks.LineTo({ B.Right - L, B.Bottom });
    Marks.MoveTo({ B.Left + L, B.Bottom });
    Marks.LineTo({ B.Left + R, B.Bottom });
    Marks.QuadCurveTo({ B.Left, B.Bottom }, { B.Left, B.Bottom - R });
    Marks.LineTo({ B.Left, B.Bottom - L });
    // The marks keep the accent colour as long as the highlight flag is up, which after a pausing
    // scan means until the scanner is resumed, started or stopped.
    fw::SetSolidStroke(Canvas, FHighlightOn ? EffectiveAccentColor() : FBoxColor, 4);
    Canvas->Stroke()->SetCap(fw::TStrokeCap::Round);
    Canvas->Stroke()->SetJoin(fw::TStrokeJoin::Round);
    Canvas->DrawPath(Marks, 1);
    Canvas->Stroke()->SetCap(fw::TStrokeCap::Flat);
    Canvas->Stroke()->SetJoin(fw::TStrokeJoin::Miter);
}

void TQuarvelBarcodeScanner::DrawScanLine(fw::TCanvas* Canvas, const fw::TRectF& B)
{
    const fw::TAlphaColor Accent = EffectiveAccentColor();
    // Phase of the cycle, from 0 up to but not including 1: 3000 ms elapsed leaves 600 of 2400, so
    // T is 0.25.
    const double T = double(FAnimWatch.ElapsedMilliseconds() % ScannerLineCycleMs) / double(ScannerLineCycleMs);
    constexpr double Pi = std::numbers::pi;
    float Y = 0;
    float K = 1;
    if (EffectiveBoxShape() == TQuarvelScanBoxShape::sbsWide) {
        Y = (B.Top + B.Bottom) / 2;
        // The line stays in the middle and only its opacity moves, between 1.0 (cosine at 1) and
        // 0.65 (cosine at -1).
        K = float((std::cos(4 * Pi * T) * 0.5 + 0.5) * 0.35 + 0.65); // pulses twice per cycle
    } else {
        // The cosine slows the line at both turning points, 8 units inside the box. For a box from
        // 100 to 300, T = 0 gives 108, T = 0.25 gives 200 and T = 0.5 gives 292.
        Y = B.Top + 8 + (B.Height() - 16) * float((1 - std::cos(2 * Pi * T)) / 2); // top to bottom and back
    }
    fw::TBrush* Fill = Canvas->Fill();
    Fill->SetKind(fw::TBrushKind::Gradient);
    fw::TGradient* G = Fill->Gradient();
    G->SetStyle(fw::TGradientStyle::Linear);
    G->SetStartPosition({ 0, 0.5f });
    G->SetStopPosition({ 1, 0.5f });
    // Without clearing, the three points would be added to whatever the gradient already holds.
    G->ClearPoints();
    G->AddPoint(ColorWithAlpha(Accent, 0), 0);
    G->AddPoint(Accent, 0.5f);
    G->AddPoint(ColorWithAlpha(Accent, 0), 1);
    const fw::TRectF Line(B.Left + 10, Y - 1.25f, B.Right - 10, Y + 1.25f);
    Canvas->FillRect(Line, 1, 1, fw::AllCorners, K);
    // The glow reuses the gradient still set on the brush and reaches 5 units above and below the
    // line, at 22 % of its opacity.
    const fw::TRectF Glow(Line.Left, Line.Top - 5, Line.Right, Line.Bottom + 5);
    Canvas->FillRect(Glow, 5, 5, fw::AllCorners, K * 0.22f);
    Fill->SetKind(fw::TBrushKind::Solid);
}

void TQuarvelBarcodeScanner::DrawHighlight(fw::TCanvas* Canvas)
{
    // A paused result stays at full strength. Otherwise the opacity falls in a straight line: 225
    // ms gives 0.75, 450 ms gives 0.5, and the clamp holds it at 0 from 900 ms on.
    float A = 1;
    if (!FPaused)
        A = std::clamp(1.0f - float(FHighlightWatch.ElapsedMilliseconds()) / float(ScannerHighlightFadeMs), 0.0f, 1.0f);
    if (A <= 0)
        return;
    const fw::TAlphaColor Accent = EffectiveAccentColor();
    fw::TPathData Outline;
    // The corners are already in control coordinates, because HandleScanResult maps them when it
    // accepts the result.
    Outline.MoveTo(FHighlight[0]);
    Outline.LineTo(FHighlight[1]);
    Outline.LineTo(FHighlight[2]);
    Outline.LineTo(FHighlight[3]);
    Outline.ClosePath();
    fw::SetSolidFill(Canvas, ColorWithAlpha(Accent, 64));
    Canvas->FillPath(Outline, A);
    fw::SetSolidStroke(Canvas, Accent, 3);
    Canvas->Stroke()->SetJoin(fw::TStrokeJoin::Round);
    Canvas->DrawPath(Outline, A);
    Canvas->Stroke()->SetJoin(fw::TStrokeJoin::Miter);
}

void TQuarvelBarcodeScanner::DrawScanTexts(fw::TCanvas* Canvas, const fw::TRectF& B)
{
    fw::TRectF T(16, B.Bottom + 14, Width() - 16, B.Bottom + 40);
    // If the line would end within 4 units of the bottom edge, it moves above the box with the
    // same gap of 14: a box top of 60 gives a line from 20 to 46. The top never goes below 4.
    if (T.Bottom > Height() - 4) {
        const float Top = std::max(4.0f, B.Top - 40);
        T = fw::TRectF(16, Top, 16 + T.Width(), Top + T.Height()); // above the box
    }
    fw::TFont* Font = Canvas->Font();
    Font->SetSize(15);
    Font->SetStyle({});
    Canvas->Fill()->SetKind(fw::TBrushKind::Solid);

    QString Line;
    // Continuous scanning does not pause after a result, so there the hint stays and the result is
    // not shown.
    if (FPaused && FShowResultText && !FLastResult.Text.isEmpty()) {
        QString Text = FLastResult.Text;
        // Works on a copy, so FLastResult keeps the exact text. Line breaks and character 29
        // become spaces to hold the label on one line.
        Text.replace(QChar('\r'), QChar(' ')).replace(QChar('\n'), QChar(' ')).replace(QChar(29), QChar(' '));
        // Cutting first bounds the loop below, which measures the text again for each character it
        // removes.
        Text.truncate(ScannerResultTextLimit);
        Font->SetStyle(fw::TFontStyle::fsBold);
        // The widest pill, Width() - 32, less its padding of 14 on both sides: a control 360 wide
        // leaves 300.
        const float Room = Width() - 60;
        if (Canvas->TextWidth(Text) > Room) {
            const QString Ellipsis = QStringLiteral("\u2026");
            // Stops at one character even if that is still too wide, so the label is never a bare
            // ellipsis.
            while (Text.size() >= 2 && Canvas->TextWidth(Text + Ellipsis) > Room)
                Text.chop(1);
            Text += Ellipsis;
        }
        const float PillWidth = std::min(Width() - 32, Canvas->TextWidth(Text) + 28);
        const float PillLeft = (Width() - PillWidth) / 2;
        const fw::TRectF Pill(PillLeft, T.Top, PillLeft + PillWidth, T.Top + 34);
        fw::SetSolidFill(Canvas, 0xB3000000);
        Canvas->FillRect(Pill, 17, 17, fw::AllCorners, 1);
        fw::SetSolidFill(Canvas, FTextColor);
        Canvas->FillText(fw::TRectF(Pill.Left + 14, Pill.Top, Pill.Right - 14, Pill.Bottom), Text, false, 1, {},
            fw::TTextAlign::Center, fw::TTextAlign::Center);
        Font->SetStyle({});
        // The second line starts 40 below the pill's top, which leaves 6 units under its height of
        // 34.
        T = fw::TRectF(16, T.Top + 40, 16 + T.Width(), T.Top + 40 + T.Height());
        Font->SetSize(13);
        Line = FResumeText;
    } else {
        Line = FPaused ? FResumeText : FHintText;
    }
    if (Line.isEmpty())
        return;
    fw::SetSolidFill(Canvas, 0x66000000);
    // An offset dark copy goes first, so the text drawn over it stays readable on a bright
    // picture.
    const fw::TRectF Shadow(T.Left + 1, T.Top + 1, T.Right + 1, T.Bottom + 1);
    Canvas->FillText(Shadow, Line, false, 1, {}, fw::TTextAlign::Center, fw::TTextAlign::Center);
    fw::SetSolidFill(Canvas, FTextColor);
    Canvas->FillText(T, Line, false, 1, {}, fw::TTextAlign::Center, fw::TTextAlign::Center);
}

fw::TPointF TQuarvelBarcodeScanner::ButtonCenter(TPressed Button) const
{
    // The torch sits at the top right and follows the width: at 360 the centre is 360 - 22 - 14 =
    // 324. The fixed 36 is the same radius plus inset.
    if (Button == TPressed::Torch)
        return { Width() - ScannerButtonRadius - ScannerButtonInset, 36 };
    return { 36, 36 };
}

bool TQuarvelBarcodeScanner::TorchButtonVisible() const
{
    if (!FShowTorchButton)
        return false;
    // HitTestButton asks this too, so a button that is not painted cannot be pressed.
    return IsDesigning() || (State() == TQuarvelCameraState::cmsLive && FCamera && FCamera->HasTorch());
}

bool TQuarvelBarcodeScanner::SwitchButtonVisible() const
{
    if (!FShowSwitchButton)
        return false;
    return IsDesigning() || (State() == TQuarvelCameraState::cmsLive && FCamera && FCamera->CanSwitchCamera());
}

void TQuarvelBarcodeScanner::DrawButtons(fw::TCanvas* Canvas)
{
    const auto DrawDisc = [&](TPressed Button) {
        fw::SetSolidFill(Canvas, FPressed == Button ? 0x8C000000 : 0x59000000);
        Canvas->FillEllipse(RectAroundPoint(ButtonCenter(Button), ScannerButtonRadius), 1);
    };
    if (TorchButtonVisible()) {
        DrawDisc(TPressed::Torch);
        // The camera's bolt, amber while the torch is on, dimmed white and struck through when off.
        if (Torch())
            DrawCameraTorchIcon(Canvas, ButtonCenter(TPressed::Torch), 0xFFFFD54F, true, 1);
        else
            DrawCameraTorchIcon(Canvas, ButtonCenter(TPressed::Torch), 0xFFFFFFFF, false, 1);
    }
    if (SwitchButtonVisible()) {
        DrawDisc(TPressed::Switch);
        DrawCameraSwitchIcon(Canvas, ButtonCenter(TPressed::Switch), 0xFFFFFFFF, 1);
    }
}

TQuarvelBarcodeScanner::TPressed TQuarvelBarcodeScanner::HitTestButton(float X, float Y) const
{
    const fw::TPointF P(X, Y);
    // Buttons are tested before the resume area, so while paused a tap on the torch toggles it and
    // a tap anywhere else resumes.
    if (TorchButtonVisible() && P.Distance(ButtonCenter(TPressed::Torch)) <= ScannerButtonHitRadius)
        return TPressed::Torch;
    if (SwitchButtonVisible() && P.Distance(ButtonCenter(TPressed::Switch)) <= ScannerButtonHitRadius)
        return TPressed::Switch;
    if (FPaused)
        return TPressed::Resume;
    return TPressed::None;
}

// ---------------------------------------------------------------- pointer and
// timer

void TQuarvelBarcodeScanner::MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    fw::TControl::MouseDown(Button, Shift, X, Y);
    if (Button != fw::TMouseButton::mbLeft || !Enabled())
        return;
    // Only remembers the target; the action waits for MouseUp. A resume press has no pressed look,
    // so it needs no repaint.
    FPressed = HitTestButton(X, Y);
    if (FPressed == TPressed::Torch || FPressed == TPressed::Switch)
        Repaint();
}

void TQuarvelBarcodeScanner::MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    fw::TControl::MouseUp(Button, Shift, X, Y);
    const TPressed Pressed = FPressed;
    // Cleared before the action, so a repaint or handler that it triggers no longer sees a pressed
    // button.
    FPressed = TPressed::None;
    // The release must hit the same target, tested against the current state: sliding off cancels,
    // and so does a button that vanished meanwhile.
    if (Pressed != TPressed::None && HitTestButton(X, Y) == Pressed) {
        // Switching the camera can reach the application's state handler, which may destroy the
        // scanner; after that no member may be touched.
        QPointer<TQuarvelBarcodeScanner> Guard(this);
        switch (Pressed) {
        case TPressed::Torch:
            SetTorch(!Torch());
            break;
        case TPressed::Switch:
            if (FCamera)
                FCamera->SwitchCamera();
            break;
        case TPressed::Resume:
            Resume();
            break;
        case TPressed::None:
            break;
        }
        if (!Guard)
            return;
    }
    Repaint();
}

void TQuarvelBarcodeScanner::DoMouseLeave()
{
    fw::TControl::DoMouseLeave();
    if (FPressed == TPressed::None)
        return;
    // Leaving the control drops the press, so coming back and releasing does not trigger it.
    FPressed = TPressed::None;
    Repaint();
}

void TQuarvelBarcodeScanner::AnimTimerTick(fw::TObject*)
{
    // Ends a faded highlight and lets UpdateAnimTimer stop the timer if no scan line needs it. The
    // repaint below still follows, which returns the corner marks to the box colour.
    if (FHighlightOn && !FPaused && FHighlightWatch.ElapsedMilliseconds() > ScannerHighlightFadeMs) {
        FHighlightOn = false;
        UpdateAnimTimer();
    }
    Repaint();
}

} // namespace Quarvel
