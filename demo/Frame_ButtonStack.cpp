/*
 * Shows a drawn site plan that can be panned and zoomed under floating button stacks. The plan is
 * painted once into a bitmap and repainted only when the grid is toggled; the view is just a
 * centre in plan coordinates and a zoom in pixels per plan unit. Buttons and wheel set a target
 * that AnimateTo reaches over timer ticks, while dragging moves the centre directly. Both end in
 * ApplyView, which clamps the view, places the image and updates the percentage. Initialise must
 * run first, as it creates the timer and sets the first view.
 */
#include "demo/Frame_ButtonStack.h"

#include "demo/FrameParts.h"

#include "framework/Actions.h"
#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Clock.h"
#include "framework/FormStreams.h"
#include "framework/Label.h"
#include "framework/PathData.h"
#include "framework/Root.h"
#include "framework/Shapes.h"
#include "framework/SysUtils.h"
#include "framework/Timer.h"
#include "navigation/Quarvel.ButtonStack.h"

#include <algorithm>
#include <cmath>

using namespace Quarvel;

namespace {

constexpr float OverlayInset = 16;
constexpr int32_t ZoomStepMs = 140;
constexpr int32_t FitMs = 300;
constexpr int32_t LocateMs = 450;

// Low bound first, then the high one, so that a viewport wide enough to push the fit zoom above
// the maximum still gets one definite zoom.
float EnsureRange(float Value, float Low, float High)
{
    // std::clamp is undefined when the low bound exceeds the high one, which can happen here. With
    // bounds 5 and 4, a value of 2 is first raised to 5 and then cut to 4, so the high bound wins.
    if (Value < Low)
        Value = Low;
    if (Value > High)
        Value = High;
    return Value;
}

// One axis of the view: the centre keeps the view inside the plan, or sits in the plan's middle
// when the whole extent fits.
float ClampAxis(float Centre, float ViewExtent, float MapExtent, float Zoom)
{
    // Half the view measured in plan units. A view 800 wide at zoom 2 shows 400 units, so on a
    // plan 1600 wide the centre may run from 200 to 1400. At zoom 0.5 the whole width fits and the
    // centre is fixed at 800. The early return also keeps the clamp's bounds in order.
    const float Half = ViewExtent / 2 / Zoom;
    if (2 * Half >= MapExtent)
        return MapExtent / 2;
    return std::clamp(Centre, Half, MapExtent - Half);
}

// ---------------------------------------------------------------- the plan

void DrawLabel(fw::TCanvas* C, const QString& Text, float X, float Y, float Size, bool Bold, fw::TAlphaColor Colour)
{
    C->Font()->SetSize(Size);
    C->Font()->SetStyle(Bold ? fw::TFontStyles(fw::fsBold) : fw::TFontStyles());
    C->Fill()->SetKind(fw::TBrushKind::Solid);
    C->Fill()->SetColor(Colour);
    // X and Y are the middle of the text, centred in a box of 400 by 40 units. The canvas fill is
    // left in the label's colour, so shapes drawn afterwards must set their own.
    C->FillText(fw::TRectF(X - 200, Y - 20, X + 200, Y + 20), Text, false, 1, {}, fw::TTextAlign::Center,
        fw::TTextAlign::Center);
}

void SetFill(fw::TCanvas* C, fw::TAlphaColor Colour)
{
    C->Fill()->SetKind(fw::TBrushKind::Solid);
    C->Fill()->SetColor(Colour);
}

void SetStroke(fw::TCanvas* C, fw::TAlphaColor Colour, float Thickness, fw::TStrokeDash Dash,
    fw::TStrokeCap Cap = fw::TStrokeCap::Flat)
{
    C->Stroke()->SetKind(fw::TBrushKind::Solid);
    C->Stroke()->SetColor(Colour);
    C->Stroke()->SetThickness(Thickness);
    C->Stroke()->SetDash(Dash);
    // The canvas keeps its stroke between calls, so every property is set each time. Without the
    // flat default, the river's round cap would carry over to the roads.
    C->Stroke()->SetCap(Cap);
}

void DrawParkAndRiver(fw::TCanvas* C)
{
    SetFill(C, 0xFFCFE3BE);
    C->FillRect(fw::TRectF(70, 70, 560, 400), 40, 40, fw::AllCorners, 1);
    SetFill(C, 0xFFB5D7EC);
    C->FillEllipse(fw::TRectF(330, 200, 480, 300), 1);
    DrawLabel(C, QStringLiteral("Riverside Park"), 230, 130, 22, true, 0xFF5D7F45);

    fw::TPathData River;
    // Starts at x = -20, outside the bitmap, so the river runs in over the edge instead of
    // beginning inside the plan.
    River.MoveTo({ -20, 820 });
    River.CurveTo({ 400, 700 }, { 700, 1000 }, { 1050, 930 });
    River.CurveTo({ 1300, 880 }, { 1450, 1000 }, { 1620, 960 });
    SetStroke(C, 0xFFA9CDE8, 46, fw::TStrokeDash::Solid, fw::TStrokeCap::Round);
    C->DrawPath(River, 1);
    DrawLabel(C, QStringLiteral("River Avon"), 300, 790, 20, true, 0xFF4F7FA8);
}

void DrawBuildings(fw::TCanvas* C)
{
    SetFill(C, 0xFFDCD5C6);
    auto Building
        = [C](float L, float T, float R, float B) { C->FillRect(fw::TRectF(L, T, R, B), 6, 6, fw::AllCorners, 1); };
    for (int I = 0; I <= 3; ++I)
        for (int J = 0; J <= 1; ++J)
            Building(80 + 130 * I, 490 + 110 * J, 180 + 130 * I, 570 + 110 * J);
    // The middle building of the row sits 40 units lower: for I = 1 the rectangle runs from (1350,
    // 120) to (1430, 240).
    for (int I = 0; I <= 2; ++I)
        Building(1240 + 110 * I, 80 + 40 * (I % 2), 1320 + 110 * I, 200 + 40 * (I % 2));
    // I % 2 picks the column and I / 2 the row, giving a two by two block; I = 3 lands at (1400,
    // 690).
    for (int I = 0; I <= 3; ++I)
        Building(1240 + 160 * (I % 2), 580 + 110 * (I / 2), 1370 + 160 * (I % 2), 660 + 110 * (I / 2));
}

void DrawRoads(fw::TCanvas* C)
{
    const struct {
        fw::TPointF From, To;
    } Roads[] = { { { -20, 450 }, { 1620, 450 } }, { { 640, -20 }, { 640, 1120 } }, { { 1190, -20 }, { 1190, 900 } },
        { { 640, 760 }, { 1190, 760 } } };
    // Each road is three strokes on the same line: the white one, 28 wide, covers all but 3 units
    // on either side of the 34 wide one beneath, and a thin dashed line marks the middle. At a
    // crossing, the road later in the list lies on top.
    for (const auto& Road : Roads) {
        SetStroke(C, 0xFFC9C3B4, 34, fw::TStrokeDash::Solid);
        C->DrawLine(Road.From, Road.To, 1);
        SetStroke(C, 0xFFFFFFFF, 28, fw::TStrokeDash::Solid);
        C->DrawLine(Road.From, Road.To, 1);
        SetStroke(C, 0xFFD7D2C6, 2, fw::TStrokeDash::Dash);
        C->DrawLine(Road.From, Road.To, 1);
    }
    C->Stroke()->SetDash(fw::TStrokeDash::Solid);
    DrawLabel(C, QStringLiteral("High Street"), 360, 450, 15, false, 0xFF8A8270);
    DrawLabel(C, QStringLiteral("Mill Lane"), 1400, 450, 15, false, 0xFF8A8270);
}

void DrawSite(fw::TCanvas* C)
{
    const fw::TRectF Excavation(720, 120, 1120, 390);
    // The alpha of 0xB4 is 180 of 255, about 71 percent, so whatever was drawn beneath still shows
    // through.
    SetFill(C, 0xB4C9B58E);
    C->FillEllipse(Excavation, 1);
    SetStroke(C, 0xFF9C8455, 2, fw::TStrokeDash::Solid);
    C->DrawEllipse(Excavation, 1);
    DrawLabel(C, QStringLiteral("Excavation"), 920, 255, 22, false, 0xFF5E4E2E);

    SetStroke(C, 0xFF8B2E2E, 5, fw::TStrokeDash::Dash);
    C->DrawLine({ 700, 540 }, { 1100, 540 }, 1);
    C->DrawLine({ 1100, 540 }, { 1100, 720 }, 1);

    SetStroke(C, 0xFFD9822B, 4, fw::TStrokeDash::Dash);
    C->DrawRect(fw::TRectF(690, 90, 1150, 730), 0, 0, fw::AllCorners, 1);
    C->Stroke()->SetDash(fw::TStrokeDash::Solid);
    DrawLabel(C, QStringLiteral("SITE BOUNDARY"), 920, 710, 14, true, 0xFFD9822B);
}

void DrawGridLayer(fw::TCanvas* C)
{
    SetStroke(C, 0x338B7D5E, 1, fw::TStrokeDash::Solid);
    // The half-unit offset puts a line of thickness 1 exactly on one pixel column or row of the
    // bitmap; on a whole number it would smear over two. The alpha of 0x33 is 20 percent.
    for (int I = 1; I <= 16; ++I)
        C->DrawLine({ 100 * I + 0.5f, 0 }, { 100 * I + 0.5f, TFR_ButtonStack::MapHeight }, 1);
    for (int I = 1; I <= 11; ++I)
        C->DrawLine({ 0, 100 * I + 0.5f }, { TFR_ButtonStack::MapWidth, 100 * I + 0.5f }, 1);
}

void DrawMarker(fw::TCanvas* C)
{
    const fw::TPointF M = TFR_ButtonStack::MarkerCentre;
    const struct {
        float Radius;
        fw::TAlphaColor Colour;
    } Rings[] = { { 34, 0x330D6EFD }, { 13, 0xFFFFFFFF }, { 9, 0xFF0D6EFD } };
    // Drawn from the largest to the smallest, as each disc covers the middle of the one before.
    // The white disc of radius 13 leaves a rim of 4 around the blue one of radius 9.
    for (const auto& Ring : Rings) {
        SetFill(C, Ring.Colour);
        C->FillEllipse(fw::TRectF(M.X - Ring.Radius, M.Y - Ring.Radius, M.X + Ring.Radius, M.Y + Ring.Radius), 1);
    }
}

} // namespace

TFR_ButtonStack::TFR_ButtonStack(fw::TComponent* AOwner)
    : fw::TFrame(AOwner)
{
    fw::InitInheritedComponent(this);
    FIntro = StoredPart<fw::TLabel>(this, "lblIntro");
    FMap = StoredPart<fw::TRectangle>(this, "recMap");
    FMapImage = StoredPart<fw::TImage>(this, "imgMap");
    FZoomStack = StoredPart<TQuarvelButtonStack>(this, "bsZoom");
    FToolStack = StoredPart<TQuarvelButtonStack>(this, "bsTools");
    FZoomPill = StoredPart<fw::TRectangle>(this, "recZoom");
    FZoomText = StoredPart<fw::TLabel>(this, "lblZoom");
    FZoomIn = StoredPart<fw::TAction>(this, "actZoomIn");
    FZoomOut = StoredPart<fw::TAction>(this, "actZoomOut");
}

void TFR_ButtonStack::Initialise()
{
    if (FInitialised)
        return;
    // Set before the rest because ApplyView does nothing while the flag is false.
    FInitialised = true;
    FAnimTimer = fw::Create<fw::TTimer>(this);
    FAnimTimer->SetEnabled(false);
    FAnimTimer->SetInterval(AnimIntervalMs);
    FAnimTimer->SetOnTimer(fw::TNotifyEvent(this, &TFR_ButtonStack::AnimTick));
    DrawMap();
    FZoom = FitZoom();
    FCentre = { MapWidth / 2, MapHeight / 2 };
    ApplyView();
    PlaceOverlays();
    FZoomIn->Update();
    FZoomOut->Update();
}

// ---------------------------------------------------------------- view

float TFR_ButtonStack::FitZoom() const
{
    // The smaller ratio lets the whole plan fit: a view of 800 by 440 on a plan of 1600 by 1100
    // gives 0.5 and 0.4, so 0.4. The floor of 0.05 keeps the zoom above zero while the map has no
    // size, since other methods divide by it and take its logarithm.
    return std::max(0.05f, std::min(FMap->Width() / MapWidth, FMap->Height() / MapHeight));
}

fw::TPointF TFR_ButtonStack::ViewCentre() const
{
    return { FMap->Width() / 2, FMap->Height() / 2 };
}

void TFR_ButtonStack::ClampView()
{
    // The zoom is settled first, because the range allowed for the centre depends on it.
    FZoom = EnsureRange(FZoom, FitZoom(), MaxZoom);
    FCentre.X = ClampAxis(FCentre.X, FMap->Width(), MapWidth, FZoom);
    FCentre.Y = ClampAxis(FCentre.Y, FMap->Height(), MapHeight, FZoom);
}

void TFR_ButtonStack::ApplyView()
{
    if (!FInitialised)
        return;
    ClampView();
    const float Fit = FitZoom();
    // The margin of 0.1 percent absorbs float rounding. recMapResize reads this flag to decide
    // whether the plan should go on filling the view.
    FAtFit = Fit * 1.001f >= FZoom;
    const fw::TPointF View = ViewCentre();
    // Places the image so that FCentre falls on the middle of the view. With the view's middle at
    // 400, a centre of 800 and zoom 0.5, the left edge is 400 - 400 = 0. The percentage below is
    // relative to the fit zoom, so twice the fit reads 200%.
    FMapImage->SetBounds(View.X - FCentre.X * FZoom, View.Y - FCentre.Y * FZoom, MapWidth * FZoom, MapHeight * FZoom);
    // Runs on every animation frame: the text is rebuilt only when the percentage moves.
    const int64_t Percent = fw::Round(double(FZoom) / Fit * 100);
    if (Percent != FShownPercent) {
        FShownPercent = Percent;
        FZoomText->SetText(fw::Format(QStringLiteral("%d%%"), { Percent }));
    }
}

void TFR_ButtonStack::PlaceOverlays()
{
    FZoomStack->Position()->SetPoint({ FMap->Width() - FZoomStack->Width() - OverlayInset, OverlayInset });
    FToolStack->Position()->SetPoint({ OverlayInset, OverlayInset });
    FZoomPill->Position()->SetPoint({ OverlayInset, FMap->Height() - FZoomPill->Height() - OverlayInset });
}

// ---------------------------------------------------------------- animation

void TFR_ButtonStack::ZoomAt(float Factor, const fw::TPointF& Anchor)
{
    StopAnimation();
    const fw::TPointF D = Anchor - ViewCentre();
    // The plan point under the anchor, which should be there again at the target zoom. On one
    // axis, with centre 800, an anchor 100 pixels right of the middle and zoom 0.5, it is 1000. At
    // a target zoom of 1 the centre becomes 1000 - 100 = 900, which puts 1000 under the anchor
    // again, unless clamping at the plan's edge shifts it.
    const fw::TPointF World = FCentre + D * (1 / FZoom);
    const float Target = EnsureRange(FZoom * Factor, FitZoom(), MaxZoom);
    AnimateTo(Target, World - D * (1 / Target), ZoomStepMs);
}

void TFR_ButtonStack::AnimateTo(float AZoom, const fw::TPointF& ACentre, int32_t Ms)
{
    // Starts from the view as it stands now, so a request made during an animation carries on from
    // the current frame without a jump.
    FFromZoom = FZoom;
    FFromCentre = FCentre;
    // Clamping to the fit zoom also keeps the target above zero, which the logarithm in AnimTick
    // needs. The centre is not clamped here; ApplyView does that on each frame.
    FToZoom = EnsureRange(AZoom, FitZoom(), MaxZoom);
    FToCentre = ACentre;
    FAnimMs = Ms;
    FAnimStart = fw::TClock::NowMs();
    FAnimTimer->SetEnabled(true);
    AnimTick(FAnimTimer);
}

void TFR_ButtonStack::AnimTick(fw::TObject* /*Sender*/)
{
    // Elapsed time is held at zero or more in case the clock steps back, and the divisor at one or
    // more in case the duration is zero.
    const double Elapsed = double(std::max<int64_t>(0, fw::TClock::NowMs() - FAnimStart));
    const double T = std::min(1.0, Elapsed / std::max(1, FAnimMs));
    // Fast at first, then slowing: at half the time E is already 1 - 0.125 = 0.875, so a zoom
    // going from 1 to 4 stands at about 3.36.
    const double E = 1 - std::pow(1 - T, 3); // ease-out cubic
    // Geometric steps: each frame zooms by the same factor, so the pace looks even at any scale.
    FZoom = float(std::exp(std::log(FFromZoom) + (std::log(FToZoom) - std::log(FFromZoom)) * E));
    FCentre = FFromCentre + (FToCentre - FFromCentre) * float(E);
    ApplyView();
    if (T >= 1)
        StopAnimation();
}

void TFR_ButtonStack::StopAnimation()
{
    // The timer is created in Initialise, yet a mouse press on the map can call this earlier,
    // hence the null check.
    if (FAnimTimer)
        FAnimTimer->SetEnabled(false);
}

// ---------------------------------------------------------------- the plan

void TFR_ButtonStack::DrawMap()
{
    fw::TBitmap Plan { int32_t(MapWidth), int32_t(MapHeight) };
    fw::TCanvas* C = Plan.Canvas();
    // If drawing can't start, the image keeps the picture it had.
    if (!C->BeginScene())
        return;
    C->Clear(0xFFEDE8DA);
    // Later layers cover earlier ones: roads cross over the river, the grid lies over the site,
    // and the marker is painted last to stay visible.
    DrawParkAndRiver(C);
    DrawBuildings(C);
    DrawRoads(C);
    DrawSite(C);
    if (FShowGrid)
        DrawGridLayer(C);
    DrawMarker(C);
    C->EndScene();
    FMapImage->SetBitmap(&Plan);
}

// ---------------------------------------------------------------- actions and buttons

void TFR_ButtonStack::actZoomInExecute(fw::TObject* /*Sender*/)
{
    ZoomAt(1.25f, ViewCentre());
}

void TFR_ButtonStack::actZoomOutExecute(fw::TObject* /*Sender*/)
{
    // 0.8 is 1 / 1.25, so one step out undoes one step in unless a limit cut either short.
    ZoomAt(0.8f, ViewCentre());
}

void TFR_ButtonStack::actZoomInUpdate(fw::TObject* /*Sender*/)
{
    // Zooming goes through exp and log and may stop a hair below the maximum. The 0.1 percent
    // margin still counts that as the end and disables the action.
    FZoomIn->SetEnabled(FInitialised && MaxZoom * 0.999f > FZoom);
}

void TFR_ButtonStack::actZoomOutUpdate(fw::TObject* /*Sender*/)
{
    FZoomOut->SetEnabled(FInitialised && FZoom > FitZoom() * 1.001f);
}

void TFR_ButtonStack::bsZoomFitClick(fw::TObject* /*Sender*/)
{
    if (!FInitialised)
        return;
    AnimateTo(FitZoom(), { MapWidth / 2, MapHeight / 2 }, FitMs);
}

void TFR_ButtonStack::bsZoomLocateClick(fw::TObject* /*Sender*/)
{
    if (!FInitialised)
        return;
    // Goes to three times the fit zoom, or to the maximum if that is less. The marker may end up
    // off the middle when it lies near the plan's edge, because the centre is clamped.
    AnimateTo(std::min(MaxZoom, FitZoom() * 3), MarkerCentre, LocateMs);
}

void TFR_ButtonStack::bsToolsLayersClick(fw::TObject* /*Sender*/)
{
    FShowGrid = !FShowGrid;
    // The grid is part of the bitmap, so the whole plan is painted again; zoom and centre are
    // untouched.
    DrawMap();
}

void TFR_ButtonStack::bsToolsFullScreenClick(fw::TObject* /*Sender*/)
{
    FIntro->SetVisible(!FIntro->Visible());
    // Relies on the full-screen button being at index 1 of the tool stack in the stored form. The
    // icon follows the intro's new visibility, set on the line before.
    FToolStack->Buttons()->GetItem(1)->SetIcon(
        FIntro->Visible() ? TQuarvelStackIcon::sbiFullScreen : TQuarvelStackIcon::sbiExitFullScreen);
}

// ---------------------------------------------------------------- pointer

void TFR_ButtonStack::recMapMouseDown(
    fw::TObject* /*Sender*/, fw::TMouseButton Button, fw::TShiftState /*Shift*/, float X, float Y)
{
    if (Button != fw::TMouseButton::mbLeft)
        return;
    // A running animation would overwrite the centre on its next tick and pull the plan away from
    // the pointer.
    StopAnimation();
    FDragging = true;
    FDragFrom = { X, Y };
    FMap->SetCursor(fw::crSizeAll);
}

void TFR_ButtonStack::recMapMouseMove(fw::TObject* /*Sender*/, fw::TShiftState /*Shift*/, float X, float Y)
{
    if (!FDragging)
        return;
    const fw::TPointF Pointer(X, Y);
    // The centre moves against the pointer so the plan follows it: dragging 50 pixels right at
    // zoom 0.5 shifts the centre 100 units left.
    FCentre = FCentre - (Pointer - FDragFrom) * (1 / FZoom);
    // Each move counts from the last one, not from where the drag began. After pushing against the
    // plan's edge, the view therefore responds as soon as the pointer turns back.
    FDragFrom = Pointer;
    ApplyView();
}

void TFR_ButtonStack::recMapMouseUp(
    fw::TObject* /*Sender*/, fw::TMouseButton /*Button*/, fw::TShiftState /*Shift*/, float /*X*/, float /*Y*/)
{
    // Releasing any button ends the drag, though only the left one starts it.
    FDragging = false;
    FMap->SetCursor(fw::crDefault);
}

bool TFR_ButtonStack::MouseInViewport(fw::TPointF& P) const
{
    fw::IRoot* Root = FMap->Root();
    auto* Form = Root ? dynamic_cast<fw::TCommonCustomForm*>(Root->GetObject()) : nullptr;
    if (!Form || !FMap->Scene())
        return false;
    const fw::TPointF Screen = fw::Screen->MousePos();
    P = FMap->AbsoluteToLocal(Form->ScreenToClient(Screen));
    // True means that the pointer could be converted to map coordinates; the point is not compared
    // with the map's bounds. On false, P may hold an unusable value, so the caller has to replace
    // it.
    return std::isfinite(P.X) && std::isfinite(P.Y);
}

void TFR_ButtonStack::recMapMouseWheel(
    fw::TObject* /*Sender*/, fw::TShiftState /*Shift*/, int32_t WheelDelta, bool& Handled)
{
    // Set before the check below, so the wheel event counts as handled even when the view isn't
    // ready.
    Handled = true;
    if (!FInitialised)
        return;
    fw::TPointF Anchor;
    if (!MouseInViewport(Anchor))
        Anchor = ViewCentre();
    // A delta of 120 zooms by 1.15, 240 by about 1.32 and -120 by about 0.87. Dividing by 120.0
    // keeps the fractions of finer wheels, so 60 gives about 1.07.
    ZoomAt(float(std::pow(1.15, WheelDelta / 120.0)), Anchor);
}

void TFR_ButtonStack::recMapResize(fw::TObject* /*Sender*/)
{
    if (!FInitialised)
        return;
    // A view that showed the whole plan goes on doing so at the new size; otherwise the zoom stays
    // and ApplyView only corrects it if it is out of range. The flag has to be read before
    // ApplyView, which works it out anew.
    if (FAtFit)
        FZoom = FitZoom();
    PlaceOverlays();
    ApplyView();
}

#include "moc_Frame_ButtonStack.cpp"
