// The camera view's painting and own controls: the live picture, the placeholder with its camera
// icon, the framing guide and its shade, the countdown, the control bar with the shutter, switch
// and torch buttons or the two review buttons, the flash and the border; and the pointer.

#include "camera/Quarvel.Camera.h"

#include "controls/Quarvel.ButtonStyle.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/CanvasSaver.h"
#include "framework/PathData.h"
#include "framework/SysUtils.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

// Draws the camera view and turns presses on its buttons into camera actions. Paint lays down
// background, picture or placeholder, guide, countdown, controls, flash and border, in that order.
// The geometry methods derive the button places from the view's size, and DrawControls and
// HitTestControl both ask them, so what is drawn and what reacts move together. MouseDown
// remembers the pressed control in FPressed, painting shows it, and MouseUp carries it out if the
// pointer is still over that control. FState selects between the two review buttons and the
// shutter with its side buttons.
constexpr fw::TAlphaColor CameraBarColor = 0x33000000;
constexpr fw::TAlphaColor CameraButtonDisc = 0x59000000;
constexpr fw::TAlphaColor CameraButtonDiscPressed = 0x8C000000;
constexpr fw::TAlphaColor CameraPressedOverlay = 0x26FFFFFF;
constexpr fw::TAlphaColor CameraDigitShadow = 0x59000000;

float CameraDistance(float X, float Y, const fw::TPointF& C)
{
    return std::hypot(X - C.X, Y - C.Y);
}

bool CameraRectContains(const fw::TRectF& R, float X, float Y)
{
    return X >= R.Left && X <= R.Right && Y >= R.Top && Y <= R.Bottom;
}

// Puts a triangle on a circle of radius 8 around C, its tip pointing clockwise. N points outwards
// and T along the circle; as Y grows downwards, angles grow clockwise. At 0 degrees with C at the
// origin the tip is (8, 4) and the base corners are (12, -1.5) and (4, -1.5).
void CameraArrowHead(fw::TCanvas* ACanvas, const fw::TPointF& C, float ADegrees, float AOpacity)
{
    const float A = ADegrees * float(M_PI) / 180.0f;
    const fw::TPointF N(std::cos(A), std::sin(A));
    const fw::TPointF T(-N.Y, N.X);
    const fw::TPointF P(C.X + 8 * N.X, C.Y + 8 * N.Y);
    const fw::TPolygon Triangle { fw::TPointF(P.X + 4 * T.X, P.Y + 4 * T.Y),
        fw::TPointF(P.X + 4 * N.X - 1.5f * T.X, P.Y + 4 * N.Y - 1.5f * T.Y),
        fw::TPointF(P.X - 4 * N.X - 1.5f * T.X, P.Y - 4 * N.Y - 1.5f * T.Y) };
    ACanvas->FillPolygon(Triangle, AOpacity);
}

} // namespace

// ---------------------------------------------------------------- shared shapes

void AddRoundedRectPath(fw::TPathData* APath, const fw::TRectF& R, float ARadius)
{
    // The radius is held to half the shorter side, or opposite corners would overlap: 50 asked for
    // on 60 by 40 becomes 20.
    const float Rd = std::min(ARadius, std::min(R.Width(), R.Height()) / 2);
    // 0.5523 is the usual factor with which one cubic Bezier curve comes close to a quarter
    // circle.
    const float K = Rd * 0.5523f;
    // The outline runs counter-clockwise on the screen: down the left side, along the bottom, up
    // the right. DrawGuide relies on this being opposite to its outer rectangle, so that the shape
    // is a hole under either common fill rule. Keep the direction when changing the curves.
    APath->MoveTo({ R.Left + Rd, R.Top });
    APath->CurveTo({ R.Left + Rd - K, R.Top }, { R.Left, R.Top + Rd - K }, { R.Left, R.Top + Rd });
    APath->LineTo({ R.Left, R.Bottom - Rd });
    APath->CurveTo({ R.Left, R.Bottom - Rd + K }, { R.Left + Rd - K, R.Bottom }, { R.Left + Rd, R.Bottom });
    APath->LineTo({ R.Right - Rd, R.Bottom });
    APath->CurveTo({ R.Right - Rd + K, R.Bottom }, { R.Right, R.Bottom - Rd + K }, { R.Right, R.Bottom - Rd });
    APath->LineTo({ R.Right, R.Top + Rd });
    APath->CurveTo({ R.Right, R.Top + Rd - K }, { R.Right - Rd + K, R.Top }, { R.Right - Rd, R.Top });
    APath->ClosePath();
}

void DrawCameraSwitchIcon(fw::TCanvas* ACanvas, const fw::TPointF& C, fw::TAlphaColor AColor, float AOpacity)
{
    fw::SetSolidStroke(ACanvas, AColor, 2);
    fw::SetSolidFill(ACanvas, AColor);
    // Two arcs of 130 degrees leave gaps of 50 between them. They end at 200 + 130 = 330 and 20 +
    // 130 = 150, where the arrowheads sit, so angles and radius must change together with
    // CameraArrowHead.
    ACanvas->DrawArc(C, { 8, 8 }, 200, 130, AOpacity);
    ACanvas->DrawArc(C, { 8, 8 }, 20, 130, AOpacity);
    CameraArrowHead(ACanvas, C, 330, AOpacity);
    CameraArrowHead(ACanvas, C, 150, AOpacity);
}

void DrawCameraTorchIcon(fw::TCanvas* ACanvas, const fw::TPointF& C, fw::TAlphaColor AColor, bool AOn, float AOpacity)
{
    // The bolt's points are given in a 24 by 24 box whose centre is C.
    const fw::TPointF O(C.X - 12, C.Y - 12);
    const fw::TPolygon Bolt { { O.X + 13.5f, O.Y + 2 }, { O.X + 5, O.Y + 13.5f }, { O.X + 11, O.Y + 13.5f },
        { O.X + 10, O.Y + 22 }, { O.X + 19, O.Y + 10 }, { O.X + 13, O.Y + 10 } };
    // Switched off, the bolt is filled with alpha 140 and struck through, so the two states differ
    // in more than shade.
    fw::SetSolidFill(ACanvas, AOn ? AColor : ColorWithAlpha(AColor, 140));
    ACanvas->FillPolygon(Bolt, AOpacity);
    if (AOn)
        return;
    fw::SetSolidStroke(ACanvas, AColor, 2);
    ACanvas->DrawLine({ O.X + 4, O.Y + 4 }, { O.X + 20, O.Y + 20 }, AOpacity);
}

// ---------------------------------------------------------------- geometry of the own controls

float TQuarvelCamera::ControlBarHeight() const
{
    // Low views give a third of their height to the bar: 240 gives 80, 600 gives the full 104.
    // Hidden controls give 0, which hands the whole height to the guide, placeholder and
    // countdown.
    return FShowControls ? std::min(104.0f, Height() / 3) : 0.0f;
}

fw::TPointF TQuarvelCamera::ShutterCenter() const
{
    return { Width() / 2, Height() - ControlBarHeight() / 2 };
}

fw::TPointF TQuarvelCamera::SideButtonCenter(bool ARight) const
{
    // Keeps a disc of radius 22 and a margin of 16 inside the view where there is room. A width of
    // 320 would allow 122 and is held to 110; 240 gives 82. The floor of 62 keeps the disc clear
    // of the shutter's ring of radius 30, even if a very narrow view then cuts the disc off.
    const float D = std::max(62.0f, std::min(110.0f, Width() / 2 - 22 - 16));
    return { ARight ? Width() / 2 + D : Width() / 2 - D, ShutterCenter().Y };
}

fw::TRectF TQuarvelCamera::ReviewButtonRect(bool ARight) const
{
    // Two equal buttons stand 12 apart with margins of 24. A width of 320 gives 130 each, from 24
    // to 154 and from 166 to 296; wide views stop at 140.
    const float W = std::max(60.0f, std::min(140.0f, (Width() - 48 - 12) / 2));
    const float X = ARight ? Width() / 2 + 6 : Width() / 2 - 6 - W;
    const float Y = ShutterCenter().Y - 22;
    return { X, Y, X + W, Y + 44 };
}

// Drawing and hit testing share this condition, so a hidden button cannot be pressed. The designer
// shows it without asking for a second camera.
bool TQuarvelCamera::SwitchButtonVisible() const
{
    return FShowControls && FShowSwitchButton && FState != TQuarvelCameraState::cmsReview
        && (IsDesigning() || FCanSwitch);
}

bool TQuarvelCamera::TorchButtonVisible() const
{
    return FShowControls && FShowTorchButton && FState != TQuarvelCameraState::cmsReview
        && (IsDesigning() || HasTorch());
}

// Outside live and review no control reacts, so a press while the camera is starting or has failed
// does nothing.
TQuarvelCameraControl TQuarvelCamera::HitTestControl(float X, float Y) const
{
    if (!FShowControls)
        return TQuarvelCameraControl::ccNone;
    if (FState == TQuarvelCameraState::cmsReview) {
        if (CameraRectContains(ReviewButtonRect(false), X, Y))
            return TQuarvelCameraControl::ccRetake;
        if (CameraRectContains(ReviewButtonRect(true), X, Y))
            return TQuarvelCameraControl::ccUsePhoto;
        return TQuarvelCameraControl::ccNone;
    }
    if (FState != TQuarvelCameraState::cmsLive)
        return TQuarvelCameraControl::ccNone;
    // The touch circles of 38 and 28 are larger than the drawn 30 and 22. At the smallest spacing
    // of 62 they overlap, and the shutter wins because it is tested first.
    if (CameraDistance(X, Y, ShutterCenter()) <= 38)
        return TQuarvelCameraControl::ccShutter;
    if (SwitchButtonVisible() && CameraDistance(X, Y, SideButtonCenter(true)) <= 28)
        return TQuarvelCameraControl::ccSwitch;
    if (TorchButtonVisible() && CameraDistance(X, Y, SideButtonCenter(false)) <= 28)
        return TQuarvelCameraControl::ccTorch;
    return TQuarvelCameraControl::ccNone;
}

fw::TAlphaColor TQuarvelCamera::EffectiveAccentColor() const
{
    return GetButtonStyleColor(FAccentStyle, FStyleController, FAccentColor);
}

// ---------------------------------------------------------------- pointer

void TQuarvelCamera::MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    // The inherited call may run a handler that frees the camera, so members are touched only
    // after the guard is checked.
    QPointer<TQuarvelCamera> Guard(this);
    fw::TControl::MouseDown(Button, Shift, X, Y);
    if (!Guard || Button != fw::TMouseButton::mbLeft || !AbsoluteEnabled())
        return;
    FPressed = HitTestControl(X, Y);
    if (FPressed != TQuarvelCameraControl::ccNone)
        Repaint();
}

void TQuarvelCamera::MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    QPointer<TQuarvelCamera> Guard(this);
    fw::TControl::MouseUp(Button, Shift, X, Y);
    if (!Guard)
        return;
    const TQuarvelCameraControl Was = FPressed;
    // Cleared before the action runs, so no later repaint shows the control as still pressed.
    FPressed = TQuarvelCameraControl::ccNone;
    if (Was == TQuarvelCameraControl::ccNone)
        return;
    Repaint();
    // The test uses the present state, not that of the press. If the countdown took the photo
    // meanwhile and opened the review, the shutter is no longer found and its release is ignored.
    if (HitTestControl(X, Y) != Was)
        return; // Released away from the control it pressed.
    switch (Was) {
    case TQuarvelCameraControl::ccShutter:
        // While a countdown runs the shutter cancels it instead of taking a photo.
        if (FCountdown <= 0)
            CaptureWithTimer();
        else
            CancelTimer();
        break;
    case TQuarvelCameraControl::ccSwitch:
        SwitchCamera();
        break;
    case TQuarvelCameraControl::ccTorch:
        SetTorch(!FTorch);
        break;
    case TQuarvelCameraControl::ccRetake:
        Retake();
        break;
    case TQuarvelCameraControl::ccUsePhoto:
        AcceptPhoto();
        break;
    default:
        break;
    }
}

void TQuarvelCamera::DoMouseLeave()
{
    fw::TControl::DoMouseLeave();
    // Forgetting the press here means that coming back and releasing over the button does nothing.
    if (FPressed == TQuarvelCameraControl::ccNone)
        return;
    FPressed = TQuarvelCameraControl::ccNone;
    Repaint();
}

// ---------------------------------------------------------------- painting

QString TQuarvelCamera::PlaceholderForState() const
{
    // A live view whose first frame has not arrived also comes here and gets the default text.
    switch (FState) {
    case TQuarvelCameraState::cmsStarting:
        return QStringLiteral("Starting camera...");
    case TQuarvelCameraState::cmsNoCamera:
        return QStringLiteral("No camera found");
    case TQuarvelCameraState::cmsPermissionDenied:
        return QStringLiteral("Camera access was denied");
    case TQuarvelCameraState::cmsError:
        return FErrorMessage;
    default:
        return FPlaceholderText;
    }
}

void TQuarvelCamera::Paint()
{
    fw::TCanvas* ACanvas = Canvas();
    if (!ACanvas)
        return;
    fw::TCanvasStateSaver Saved(ACanvas);
    const fw::TRectF Local = LocalRect();
    // Tested before FrameCoversView, which takes the size of FFrame and is of use only when that
    // frame is what gets painted.
    const bool ShowsFrame = !IsDesigning() && FState == TQuarvelCameraState::cmsLive && !FFrame->IsEmpty();
    if (!ShowsFrame || !FrameCoversView()) {
        fw::SetSolidFill(ACanvas, FBackgroundColor);
        ACanvas->FillRect(Local, FCornerRadius, FCornerRadius, fw::AllCorners, 1);
    }
    if (IsDesigning()) {
        DrawPlaceholder(ACanvas, QStringLiteral("Camera preview"), true);
        DrawGuide(ACanvas);
    } else if (FState == TQuarvelCameraState::cmsReview && FHasPhoto && !FPhoto->IsEmpty()) {
        // A cut photo is shown whole; an uncut one as the live view showed it, but never mirrored.
        DrawFrameBitmap(ACanvas, FPhoto.get(), FPhotoCropped ? TQuarvelCameraScaleMode::csmFit : FScaleMode, false);
    } else if (FState != TQuarvelCameraState::cmsLive || FFrame->IsEmpty()) {
        // The icon is left out while starting, which puts the text in the middle of the area.
        DrawPlaceholder(ACanvas, PlaceholderForState(), FState != TQuarvelCameraState::cmsStarting);
    } else {
        DrawFrameBitmap(ACanvas, FFrame.get(), FScaleMode, IsMirrored());
        DrawGuide(ACanvas);
    }
    if (FCountdown > 0)
        DrawCountdown(ACanvas);
    DrawControls(ACanvas);
    // Painted over the controls as well, so the whole view lights up and fades as FlashTick lowers
    // FFlash.
    if (FFlash > 0) {
        fw::SetSolidFill(ACanvas, 0xFFFFFFFF);
        ACanvas->FillRect(Local, FCornerRadius, FCornerRadius, fw::AllCorners, FFlash);
    }
    if (FBorderColor != 0 && FBorderThickness > 0) {
        // A stroke lies half on each side of its line. A border of 4 is therefore drawn 2 inside
        // the edge and fills 0 to 4 instead of being cut off.
        const float H = FBorderThickness / 2;
        fw::SetSolidStroke(ACanvas, FBorderColor, FBorderThickness);
        ACanvas->DrawRect(fw::TRectF(Local.Left + H, Local.Top + H, Local.Right - H, Local.Bottom - H), FCornerRadius,
            FCornerRadius, fw::AllCorners, 1);
    }
}

bool TQuarvelCamera::FrameCoversView() const
{
    // Filling the view under an opaque picture that covers all of it is a full-view fill that
    // nothing shows, and on a live view it would cost as much as the picture itself.
    if (!FFrameOpaque || FCornerRadius > 0)
        return false;
    fw::TRectF Src, Dest;
    ComputeFrameMapping(float(FFrame->Width()), float(FFrame->Height()), FScaleMode, Src, Dest);
    // One uncovered edge is enough to need the background: a picture from -50 to 450 covers a
    // width of 400, but one starting at Top 30 leaves a strip.
    return Dest.Left <= 0 && Dest.Top <= 0 && Dest.Right >= Width() && Dest.Bottom >= Height();
}

void TQuarvelCamera::DrawFrameBitmap(
    fw::TCanvas* ACanvas, fw::TBitmap* ABitmap, TQuarvelCameraScaleMode AMode, bool AMirror)
{
    fw::TRectF Src, Dest;
    ComputeFrameMapping(float(ABitmap->Width()), float(ABitmap->Height()), AMode, Src, Dest);
    fw::TCanvasStateSaver Saved(ACanvas);
    // The factors apply from left to right: move the picture's centre to 0, flip, move back, then
    // the canvas's own matrix. With a centre of 200, X = 50 goes to -150, 150 and then 350, so
    // Dest keeps its place. The saver above undoes the matrix on return.
    if (AMirror) {
        const float CX = (Dest.Left + Dest.Right) / 2;
        ACanvas->SetMatrix(fw::TMatrix::CreateTranslation(-CX, 0) * fw::TMatrix::CreateScaling(-1, 1)
            * fw::TMatrix::CreateTranslation(CX, 0) * ACanvas->Matrix());
    }
    if (FCornerRadius <= 0) {
        ACanvas->DrawBitmap(*ABitmap, Src, Dest, 1, false);
        return;
    }
    // The copy works on whole pixels, so the source region is rounded; a region that rounds to
    // nothing is not drawn.
    const fw::TRect S { int32_t(fw::Round(Src.Left)), int32_t(fw::Round(Src.Top)), int32_t(fw::Round(Src.Right)),
        int32_t(fw::Round(Src.Bottom)) };
    if (S.Width() < 1 || S.Height() < 1)
        return;
    // One brush fill with the picture stretched over the rounded area; the brush's bitmap is
    // resized only when the region's size changes.
    fw::TBitmap* Picture = FBrush->Bitmap()->Bitmap();
    if (Picture->Width() != S.Width() || Picture->Height() != S.Height())
        Picture->SetSize(S.Width(), S.Height());
    Picture->CopyFromBitmap(*ABitmap, S, 0, 0);
    ACanvas->SetFill(FBrush.get());
    ACanvas->FillRect(Dest, FCornerRadius, FCornerRadius, fw::AllCorners, 1);
}

void TQuarvelCamera::DrawPlaceholder(fw::TCanvas* ACanvas, const QString& AText, bool AWithIcon)
{
    fw::TRectF R = LocalRect();
    R.Bottom -= ControlBarHeight();
    fw::TPointF C((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    // In 90 or less there is no room for icon and text together, so the text stands alone in the
    // centre.
    const bool Icon = AWithIcon && R.Height() > 90;
    if (Icon) {
        // The icon moves up to make room for the text below it. In an area 160 high the centre
        // goes from 80 to 62, and the text starts at 88 with a height of 48, aligned to its top.
        C.Y -= 18;
        fw::SetSolidStroke(ACanvas, FTextColor, 2.5f);
        ACanvas->DrawRect(fw::TRectF(C.X - 24, C.Y - 14, C.X + 24, C.Y + 18), 6, 6, fw::AllCorners, 1);
        ACanvas->DrawRect(fw::TRectF(C.X - 9, C.Y - 20, C.X + 9, C.Y - 14), 2, 2,
            fw::TCorners(fw::TCorner::TopLeft) | fw::TCorner::TopRight, 1);
        ACanvas->DrawEllipse(RectAroundPoint({ C.X, C.Y + 2 }, 9), 1);
        R.Top = C.Y + 26;
        R.Bottom = R.Top + 48;
    }
    if (AText.isEmpty())
        return;
    ACanvas->Font()->SetSize(15);
    fw::SetSolidFill(ACanvas, FTextColor);
    R.Left += 16;
    R.Right -= 16;
    ACanvas->FillText(
        R, AText, true, 1, {}, fw::TTextAlign::Center, Icon ? fw::TTextAlign::Leading : fw::TTextAlign::Center);
}

void TQuarvelCamera::DrawGuide(fw::TCanvas* ACanvas)
{
    if (FGuide == TQuarvelCameraGuide::cgNone)
        return;
    // The grid divides the area above the control bar into thirds, with lines at 100 and 200 for a
    // width of 300. It shades nothing, since it marks no area to cut.
    if (FGuide == TQuarvelCameraGuide::cgGrid) {
        fw::TRectF R = LocalRect();
        R.Bottom -= ControlBarHeight();
        fw::SetSolidStroke(ACanvas, ColorWithAlpha(FGuideColor, 115), 1);
        for (int32_t I = 1; I <= 2; ++I) {
            const float X = R.Left + R.Width() * I / 3;
            const float Y = R.Top + R.Height() * I / 3;
            ACanvas->DrawLine({ X, R.Top }, { X, R.Bottom }, 1);
            ACanvas->DrawLine({ R.Left, Y }, { R.Right, Y }, 1);
        }
        return;
    }
    const fw::TRectF G = GuideRect();
    if (G.Width() < 2 || G.Height() < 2)
        return;
    // Half the width turns the rounded rectangle into a circle. The 14 must match the radius of
    // the outline drawn below, or shade and line would part at the corners.
    const float Radius = FGuide == TQuarvelCameraGuide::cgCircle ? G.Width() / 2 : 14.0f;
    const fw::TRectF L = LocalRect();
    // The outer rectangle runs clockwise and the guide's outline the other way, so one fill
    // darkens everything but the guide. It spans the full view, including the area under the
    // control bar.
    fw::TPathData Shade;
    Shade.MoveTo({ L.Left, L.Top });
    Shade.LineTo({ L.Right, L.Top });
    Shade.LineTo({ L.Right, L.Bottom });
    Shade.LineTo({ L.Left, L.Bottom });
    Shade.ClosePath();
    AddRoundedRectPath(&Shade, G, Radius);
    fw::SetSolidFill(ACanvas, FShadeColor);
    ACanvas->FillPath(Shade, 1);
    fw::SetSolidStroke(ACanvas, FGuideColor, 2);
    if (FGuide == TQuarvelCameraGuide::cgCircle)
        ACanvas->DrawEllipse(G, 1);
    else
        ACanvas->DrawRect(G, 14, 14, fw::AllCorners, 1);
}

void TQuarvelCamera::DrawCountdown(fw::TCanvas* ACanvas)
{
    fw::TRectF R = LocalRect();
    R.Bottom -= ControlBarHeight();
    const QString Digits = QString::number(FCountdown);
    ACanvas->Font()->SetSize(96);
    ACanvas->Font()->SetStyle(fw::TFontStyle::fsBold);
    fw::SetSolidFill(ACanvas, CameraDigitShadow);
    // The same digits, shifted by 2, go underneath as a shadow so that they stay readable on a
    // bright picture.
    ACanvas->FillText(fw::TRectF(R.Left + 2, R.Top + 2, R.Right + 2, R.Bottom + 2), Digits, false, 1, {},
        fw::TTextAlign::Center, fw::TTextAlign::Center);
    fw::SetSolidFill(ACanvas, FControlColor);
    ACanvas->FillText(R, Digits, false, 1, {}, fw::TTextAlign::Center, fw::TTextAlign::Center);
    // The font belongs to the canvas, so bold is taken back or it would carry over to texts drawn
    // later.
    ACanvas->Font()->SetStyle({});
}

void TQuarvelCamera::DrawPillButton(
    fw::TCanvas* ACanvas, const fw::TRectF& R, fw::TAlphaColor AFill, fw::TAlphaColor ATextColor, const QString& AText)
{
    const float Radius = R.Height() / 2;
    fw::SetSolidFill(ACanvas, AFill);
    ACanvas->FillRect(R, Radius, Radius, fw::AllCorners, 1);
    ACanvas->Font()->SetSize(15);
    ACanvas->Font()->SetStyle(fw::TFontStyle::fsBold);
    fw::SetSolidFill(ACanvas, ATextColor);
    ACanvas->FillText(fw::TRectF(R.Left + 8, R.Top, R.Right - 8, R.Bottom), AText, false, 1, {}, fw::TTextAlign::Center,
        fw::TTextAlign::Center);
    ACanvas->Font()->SetStyle({});
}

void TQuarvelCamera::DrawControls(fw::TCanvas* ACanvas)
{
    if (!FShowControls)
        return;
    const float Bar = ControlBarHeight();
    fw::SetSolidFill(ACanvas, CameraBarColor);
    // The lower corners follow the view's radius, so the bar does not stick out of a rounded view.
    ACanvas->FillRect(fw::TRectF(0, Height() - Bar, Width(), Height()), FCornerRadius, FCornerRadius,
        fw::TCorners(fw::TCorner::BottomLeft) | fw::TCorner::BottomRight, 1);
    const fw::TAlphaColor Accent = EffectiveAccentColor();
    if (FState == TQuarvelCameraState::cmsReview) {
        const fw::TRectF Left = ReviewButtonRect(false);
        const fw::TRectF Right = ReviewButtonRect(true);
        DrawPillButton(ACanvas, Left, CameraButtonDisc, FControlColor, FRetakeText);
        // The text colour is derived from the accent, so it follows when the style or its
        // controller changes.
        DrawPillButton(ACanvas, Right, Accent, GetContrastingTextColor(Accent), FUsePhotoText);
        if (FPressed == TQuarvelCameraControl::ccRetake || FPressed == TQuarvelCameraControl::ccUsePhoto) {
            fw::SetSolidFill(ACanvas, CameraPressedOverlay);
            // The radius of 22 is half the button's height of 44, so the overlay matches the
            // pill's shape.
            ACanvas->FillRect(FPressed == TQuarvelCameraControl::ccRetake ? Left : Right, 22, 22, fw::AllCorners, 1);
        }
        return;
    }
    const fw::TPointF Shutter = ShutterCenter();
    const bool Enabled = FState == TQuarvelCameraState::cmsLive || IsDesigning();
    fw::SetSolidStroke(ACanvas, FControlColor, 4);
    if (Enabled) {
        ACanvas->DrawEllipse(RectAroundPoint(Shutter, 30), 1);
        // The accent colour during a countdown marks that the shutter now cancels. Pressing
        // shrinks the disc from 25 to 22 inside a ring that keeps its size.
        fw::SetSolidFill(ACanvas, FCountdown < 1 ? FControlColor : Accent);
        ACanvas->FillEllipse(RectAroundPoint(Shutter, FPressed == TQuarvelCameraControl::ccShutter ? 22.0f : 25.0f), 1);
    } else {
        // When no photo can be taken a faint ring remains, so the layout does not jump once the
        // camera is live.
        ACanvas->DrawEllipse(RectAroundPoint(Shutter, 30), 0.4f);
    }
    if (SwitchButtonVisible()) {
        const fw::TPointF C = SideButtonCenter(true);
        fw::SetSolidFill(
            ACanvas, FPressed == TQuarvelCameraControl::ccSwitch ? CameraButtonDiscPressed : CameraButtonDisc);
        ACanvas->FillEllipse(RectAroundPoint(C, 22), 1);
        DrawCameraSwitchIcon(ACanvas, C, FControlColor, 1);
    }
    if (TorchButtonVisible()) {
        const fw::TPointF C = SideButtonCenter(false);
        fw::SetSolidFill(
            ACanvas, FPressed == TQuarvelCameraControl::ccTorch ? CameraButtonDiscPressed : CameraButtonDisc);
        ACanvas->FillEllipse(RectAroundPoint(C, 22), 1);
        DrawCameraTorchIcon(ACanvas, C, FControlColor, FTorch, 1);
    }
}

} // namespace Quarvel
