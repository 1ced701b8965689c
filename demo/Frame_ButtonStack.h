#pragma once
// The site-map page: a made-up building-site plan drawn once into a bitmap and shown in a clipped
// viewport that zooms (animated, geometrically eased) and pans, with two floating button stacks
// over it and a pill that shows the zoom relative to the whole plan. The stored form is
// demo/Frame_ButtonStack.fmx.

#include "framework/Forms.h"

#include <cstdint>

namespace fw {
class TAction;
class TImage;
class TLabel;
class TRectangle;
class TTimer;
} // namespace fw

namespace Quarvel {
class TQuarvelButtonStack;
} // namespace Quarvel

class TFR_ButtonStack : public fw::TFrame {
    Q_OBJECT
public:
    /// The plan in world pixels.
    static constexpr float MapWidth = 1600;
    static constexpr float MapHeight = 1100;
    /// View pixels per world pixel at most.
    static constexpr float MaxZoom = 4;
    /// The location marker the locate button goes to, in world pixels.
    static constexpr fw::TPointF MarkerCentre { 1035, 655 };
    /// The animation timer's period.
    static constexpr uint32_t AnimIntervalMs = 15;

    explicit TFR_ButtonStack(fw::TComponent* AOwner);

    /// Draws the plan, fits it into the viewport and places the overlays; later calls do nothing.
    Q_INVOKABLE void Initialise();

    /// View pixels per world pixel.
    float Zoom() const { return FZoom; }
    /// The world point at the viewport's centre.
    fw::TPointF Centre() const { return FCentre; }
    /// The zoom that shows the whole plan, never below 0.05.
    float FitZoom() const;
    bool ShowGrid() const { return FShowGrid; }
    /// The zoom was within 0.1 % of the fit zoom at the last view update.
    bool AtFit() const { return FAtFit; }
    bool Dragging() const { return FDragging; }
    /// nullptr until Initialise; enabled only while an animation runs.
    fw::TTimer* AnimTimer() const { return FAnimTimer; }
    /// The viewport's centre in its own coordinates.
    fw::TPointF ViewCentre() const;

    Q_INVOKABLE void actZoomInExecute(fw::TObject* Sender);
    Q_INVOKABLE void actZoomOutExecute(fw::TObject* Sender);
    Q_INVOKABLE void actZoomInUpdate(fw::TObject* Sender);
    Q_INVOKABLE void actZoomOutUpdate(fw::TObject* Sender);
    Q_INVOKABLE void bsZoomFitClick(fw::TObject* Sender);
    Q_INVOKABLE void bsZoomLocateClick(fw::TObject* Sender);
    Q_INVOKABLE void bsToolsLayersClick(fw::TObject* Sender);
    Q_INVOKABLE void bsToolsFullScreenClick(fw::TObject* Sender);
    Q_INVOKABLE void recMapMouseDown(
        fw::TObject* Sender, fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y);
    Q_INVOKABLE void recMapMouseMove(fw::TObject* Sender, fw::TShiftState Shift, float X, float Y);
    Q_INVOKABLE void recMapMouseUp(
        fw::TObject* Sender, fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y);
    Q_INVOKABLE void recMapMouseWheel(fw::TObject* Sender, fw::TShiftState Shift, int32_t WheelDelta, bool& Handled);
    Q_INVOKABLE void recMapResize(fw::TObject* Sender);

private:
    void DrawMap();
    void ClampView();
    void ApplyView();
    void PlaceOverlays();
    void ZoomAt(float Factor, const fw::TPointF& Anchor);
    void AnimateTo(float AZoom, const fw::TPointF& ACentre, int32_t Ms);
    void AnimTick(fw::TObject* Sender);
    void StopAnimation();
    bool MouseInViewport(fw::TPointF& P) const;

    // The controls the view touches on every animation frame, found once.
    fw::TLabel* FIntro = nullptr;
    fw::TRectangle* FMap = nullptr;
    fw::TImage* FMapImage = nullptr;
    Quarvel::TQuarvelButtonStack* FZoomStack = nullptr;
    Quarvel::TQuarvelButtonStack* FToolStack = nullptr;
    fw::TRectangle* FZoomPill = nullptr;
    fw::TLabel* FZoomText = nullptr;
    fw::TAction* FZoomIn = nullptr;
    fw::TAction* FZoomOut = nullptr;

    bool FInitialised = false;
    float FZoom = 1;
    fw::TPointF FCentre { MapWidth / 2, MapHeight / 2 };
    bool FShowGrid = false;
    bool FAtFit = false;
    bool FDragging = false;
    fw::TPointF FDragFrom;
    fw::TTimer* FAnimTimer = nullptr;
    // On the framework's monotonic clock: a wall clock set back mid-animation must not run it
    // backwards.
    int64_t FAnimStart = 0;
    float FFromZoom = 1;
    float FToZoom = 1;
    fw::TPointF FFromCentre;
    fw::TPointF FToCentre;
    int32_t FAnimMs = 0;
    // The percentage the pill shows; -1 until the view first set it.
    int64_t FShownPercent = -1;
};
