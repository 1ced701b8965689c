// The signature pad: stroke capture, the cached stroke layer, background, clear button, export
// through Qt's image codecs and background pictures.

#include "input/Quarvel.AdvancedSignatureCapture.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Exceptions.h"
#include "framework/FormStreams.h"
#include "framework/ImageList.h"
#include "framework/PathData.h"
#include "framework/Reflection.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPointer>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

constexpr float MinPenThickness = 0.5f;
constexpr float MinBackgroundTextSize = 8;
// Fixed height given to the button in CreateChildren; ClearButtonMargin is then used on all four
// of its sides.
constexpr float ClearButtonHeight = 32;
constexpr float ClearButtonMargin = 4;

// Gives the format name that QImageWriter expects. A value outside the three formats gives
// nullptr, which SaveSignatureToStream checks before it uses the name.
const char* CodecName(TSignatureImageFormat Format)
{
    switch (Format) {
    case TSignatureImageFormat::sifJPEG:
        return "jpeg";
    case TSignatureImageFormat::sifPNG:
        return "png";
    case TSignatureImageFormat::sifBMP:
        return "bmp";
    }
    return nullptr;
}

} // namespace

void RegisterSignatureCaptureClasses()
{
    // The static initialiser runs the lambda on the first call and not again, so repeated calls
    // register nothing twice.
    static const bool Done = [] {
        fw::RegisterEventType<TSignatureCapturedEvent>();
        fw::RegisterClass<TQuarvelAdvancedSignatureCapture>();
        return true;
    }();
    (void)Done;
}

// ---------------------------------------------------------------- clear button settings

TSignatureClearButton::TSignatureClearButton(TQuarvelAdvancedSignatureCapture* AOwner)
    : FOwner(AOwner)
{
}

// Like the other setters of this class, it leaves at once on an unchanged value, else stores it
// and has UpdateButton push the whole set to the real button. The settings object is the source;
// the button is a copy of it.
void TSignatureClearButton::SetVisible(bool Value)
{
    if (FVisible == Value)
        return;
    FVisible = Value;
    UpdateButton();
}

void TSignatureClearButton::SetText(const QString& Value)
{
    if (FText == Value)
        return;
    FText = Value;
    UpdateButton();
}

void TSignatureClearButton::SetPosition(fw::TAlignLayout Value)
{
    if (FPosition == Value)
        return;
    FPosition = Value;
    UpdateButton();
}

void TSignatureClearButton::SetStyle(TQuarvelButtonStyle Value)
{
    if (FStyle == Value)
        return;
    FStyle = Value;
    UpdateButton();
}

void TSignatureClearButton::SetSize(TQuarvelButtonSize Value)
{
    if (FSize == Value)
        return;
    FSize = Value;
    UpdateButton();
}

void TSignatureClearButton::SetCornerRadius(float Value)
{
    // The compare uses the clamped value, as in the padding, spacing and size setters: with a
    // radius of 0, setting -5 clamps to 0, counts as unchanged and leaves the button alone.
    if (FCornerRadius == std::max(0.0f, Value))
        return;
    FCornerRadius = std::max(0.0f, Value);
    UpdateButton();
}

void TSignatureClearButton::SetRippleEffect(bool Value)
{
    if (FRippleEffect == Value)
        return;
    FRippleEffect = Value;
    UpdateButton();
}

void TSignatureClearButton::SetHoverEffect(bool Value)
{
    if (FHoverEffect == Value)
        return;
    FHoverEffect = Value;
    UpdateButton();
}

void TSignatureClearButton::SetLayout(TQuarvelButtonLayout Value)
{
    if (FLayout == Value)
        return;
    FLayout = Value;
    UpdateButton();
}

void TSignatureClearButton::SetImageIndex(int32_t Value)
{
    if (FImageIndex == Value)
        return;
    FImageIndex = Value;
    UpdateButton();
}

void TSignatureClearButton::SetImagePosition(TQuarvelImagePosition Value)
{
    if (FImagePosition == Value)
        return;
    FImagePosition = Value;
    UpdateButton();
}

void TSignatureClearButton::SetImagePaddingLeft(float Value)
{
    if (FImagePaddingLeft == std::max(0.0f, Value))
        return;
    FImagePaddingLeft = std::max(0.0f, Value);
    UpdateButton();
}

void TSignatureClearButton::SetImagePaddingRight(float Value)
{
    if (FImagePaddingRight == std::max(0.0f, Value))
        return;
    FImagePaddingRight = std::max(0.0f, Value);
    UpdateButton();
}

void TSignatureClearButton::SetImagePaddingTop(float Value)
{
    if (FImagePaddingTop == std::max(0.0f, Value))
        return;
    FImagePaddingTop = std::max(0.0f, Value);
    UpdateButton();
}

void TSignatureClearButton::SetImagePaddingBottom(float Value)
{
    if (FImagePaddingBottom == std::max(0.0f, Value))
        return;
    FImagePaddingBottom = std::max(0.0f, Value);
    UpdateButton();
}

void TSignatureClearButton::SetImageSpacing(float Value)
{
    if (FImageSpacing == std::max(0.0f, Value))
        return;
    FImageSpacing = std::max(0.0f, Value);
    UpdateButton();
}

void TSignatureClearButton::SetImageTintColor(fw::TAlphaColor Value)
{
    if (FImageTintColor == Value)
        return;
    FImageTintColor = Value;
    UpdateButton();
}

void TSignatureClearButton::SetImageUseTint(bool Value)
{
    if (FImageUseTint == Value)
        return;
    FImageUseTint = Value;
    UpdateButton();
}

void TSignatureClearButton::SetImageSize(float Value)
{
    if (FImageSize == std::max(0.0f, Value))
        return;
    FImageSize = std::max(0.0f, Value);
    UpdateButton();
}

void TSignatureClearButton::SetImageMaintainAspectRatio(bool Value)
{
    if (FImageMaintainAspectRatio == Value)
        return;
    FImageMaintainAspectRatio = Value;
    UpdateButton();
}

void TSignatureClearButton::SetImageList(fw::TCustomImageList* Value)
{
    if (FImageList == Value)
        return;
    // The pad watches the list, so that a freed list never stays linked here.
    if (FOwner)
        FOwner->WatchImageList(FImageList, Value);
    // Replaced only after WatchImageList has run, since that call needs the old pointer to drop
    // its notification.
    FImageList = Value;
    UpdateButton();
}

// Copies every setting to the live button, not just the changed one, so it can be called at any
// time and in any state. Before CreateChildren has made the button, or after Notification has
// cleared the pointer, it does nothing; the values stay here and reach the button on the next
// call.
void TSignatureClearButton::UpdateButton()
{
    if (!FOwner || !FOwner->FClearButton)
        return;
    TQuarvelAdvancedButton* Button = FOwner->FClearButton;
    Button->SetVisible(FVisible);
    Button->SetText(FText);
    Button->SetAlign(FPosition);
    Button->SetButtonStyle(FStyle);
    Button->SetButtonSize(FSize);
    Button->SetCornerRadius(FCornerRadius);
    Button->SetRippleEffect(FRippleEffect);
    Button->SetHoverEffect(FHoverEffect);
    Button->SetButtonLayout(FLayout);
    TQuarvelImageSettings* Image = Button->ImageSettings();
    // The settings before this point are applied even when the button has no image settings; only
    // the image part is skipped.
    if (!Image)
        return;
    Image->SetImageList(FImageList);
    Image->SetImageIndex(FImageIndex);
    Image->SetPosition(FImagePosition);
    Image->SetPaddingLeft(FImagePaddingLeft);
    Image->SetPaddingRight(FImagePaddingRight);
    Image->SetPaddingTop(FImagePaddingTop);
    Image->SetPaddingBottom(FImagePaddingBottom);
    Image->SetSpacing(FImageSpacing);
    Image->SetTintColor(FImageTintColor);
    Image->SetUseTint(FImageUseTint);
    Image->SetSize(FImageSize);
    Image->SetMaintainAspectRatio(FImageMaintainAspectRatio);
}

// ---------------------------------------------------------------- pad lifecycle

TQuarvelAdvancedSignatureCapture::TQuarvelAdvancedSignatureCapture(fw::TComponent* AOwner)
    : fw::TRectangle(AOwner)
    , TQuarvelCSSClient(this)
{
    HearRemovalsOnly();
    // A change in the CSS object repaints both the drawing area and the pad. The canvas pointer is
    // tested because Notification sets it to null when the paint box goes.
    FQuarvelCSS->SetOnChange(fw::TNotifyEvent(this, [this](fw::TObject*) {
        if (FSignatureCanvas)
            FSignatureCanvas->Repaint();
        Repaint();
    }));
    // The settings object and both bitmaps must exist before CreateChildren, which pushes the
    // settings to the new button and renders the background into its bitmap.
    FClearButtonSettings = std::make_unique<TSignatureClearButton>(this);
    FSignatureBitmap = std::make_unique<fw::TBitmap>();
    FBackgroundBitmap = std::make_unique<fw::TBitmap>();
    ApplyBorder();
    SetClipChildren(true);
    // The paint box does not exist yet, so a Resize caused by this call stops at its canvas check
    // and touches no layer.
    SetSize(400, 200);
    CreateChildren();
    UpdateClearButton();
}

TQuarvelAdvancedSignatureCapture::~TQuarvelAdvancedSignatureCapture()
{
    // Unhooks the paint handler first, so a paint during the rest of the teardown cannot call
    // PaintSignature on a pad whose members are going away.
    if (FSignatureCanvas)
        FSignatureCanvas->SetOnPaint(fw::TPaintEvent());
}

bool TQuarvelAdvancedSignatureCapture::IsLoading() const
{
    return ComponentState().testFlag(fw::csLoading);
}

// Builds the two inner controls: a paint box that fills the client area and takes the mouse, and
// the clear button. Both have the pad as owner and parent, and the pad keeps plain pointers to
// them that Notification clears.
void TQuarvelAdvancedSignatureCapture::CreateChildren()
{
    FSignatureCanvas = new fw::TPaintBox(this);
    FSignatureCanvas->SetParent(this);
    FSignatureCanvas->SetAlign(fw::TAlignLayout::Client);
    FSignatureCanvas->SetHitTest(true);
    // Neither child is stored, because the constructor makes both for every pad; a streamed copy
    // would come in addition to them.
    FSignatureCanvas->SetStored(false);
    FSignatureCanvas->SetOnPaint(fw::TPaintEvent(this, &TQuarvelAdvancedSignatureCapture::PaintSignature));
    FSignatureCanvas->SetOnMouseDown(fw::TMouseEvent(this, &TQuarvelAdvancedSignatureCapture::PadMouseDown));
    FSignatureCanvas->SetOnMouseMove(fw::TMouseMoveEvent(this, &TQuarvelAdvancedSignatureCapture::PadMouseMove));
    FSignatureCanvas->SetOnMouseUp(fw::TMouseEvent(this, &TQuarvelAdvancedSignatureCapture::PadMouseUp));

    FClearButton = new TQuarvelAdvancedButton(this);
    FClearButton->SetParent(this);
    FClearButton->SetHeight(ClearButtonHeight);
    FClearButton->Margins()->SetRect(
        fw::TRectF(ClearButtonMargin, ClearButtonMargin, ClearButtonMargin, ClearButtonMargin));
    FClearButton->SetStored(false);
    FClearButton->SetOnClick(fw::TNotifyEvent(this, &TQuarvelAdvancedSignatureCapture::ClearButtonClick));
    // Pushes the stored settings, alignment included, before Realign, so that the layout already
    // knows which side the button takes. RenderBackground comes last because it sizes its bitmap
    // from the paint box.
    FClearButtonSettings->UpdateButton();
    Realign();
    RenderBackground();
}

void TQuarvelAdvancedSignatureCapture::UpdateClearButton()
{
    FClearButtonSettings->UpdateButton();
}

// Once streaming is done, the button, the background and the stroke layer are brought in line with
// the loaded property values in one go.
void TQuarvelAdvancedSignatureCapture::Loaded()
{
    fw::TRectangle::Loaded();
    UpdateClearButton();
    RenderBackground();
    InvalidateStrokes();
}

void TQuarvelAdvancedSignatureCapture::Resize()
{
    // The inherited Resize can run a handler that frees this pad; the guard is asked before any
    // member is touched again.
    const fw::TLiveGuard<TQuarvelAdvancedSignatureCapture> Alive(this);
    fw::TRectangle::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    if (!FSignatureCanvas)
        return;
    UpdateClearButton();
    // The layer is resized and emptied, but the points in FSignatureStrokes stay as they are, and
    // InvalidateStrokes has them redrawn. Strokes are not scaled: a point at x = 300 falls outside
    // a pad narrowed to 200 and shows again once the pad is wide enough.
    FSignatureBitmap->SetSize(fw::TSizeF(FSignatureCanvas->Width(), FSignatureCanvas->Height()));
    FSignatureBitmap->Clear(0);
    RenderBackground();
    InvalidateStrokes();
}

// Drops links to components that are being removed. Operations other than opRemove need nothing
// here beyond the inherited handling.
void TQuarvelAdvancedSignatureCapture::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TRectangle::Notification(AComponent, Operation);
    if (Operation != fw::TOperation::opRemove)
        return;
    FStyleController.Removed(AComponent, Operation);
    if (AComponent == FClearButtonSettings->ImageList()) {
        // Going through the setter also ends the free notification and hands the null list to the
        // live button, if there still is one.
        FClearButtonSettings->SetImageList(nullptr);
    }
    if (AComponent == FClearButton)
        FClearButton = nullptr;
    if (AComponent == FSignatureCanvas)
        FSignatureCanvas = nullptr;
}

// Moves the pad's free notification from the old list to the new one. Either may be null, which
// covers linking a first list and unlinking the last.
void TQuarvelAdvancedSignatureCapture::WatchImageList(fw::TCustomImageList* Old, fw::TCustomImageList* New)
{
    if (Old)
        RemoveFreeNotification(Old);
    if (New)
        FreeNotification(New);
}

// ---------------------------------------------------------------- properties

void TQuarvelAdvancedSignatureCapture::InvalidateStrokes()
{
    // Only marks the layer as stale; PaintSignature does the rendering. Several changes before the
    // next paint therefore cost one redraw of the strokes.
    FStrokesDirty = true;
    if (FSignatureCanvas)
        FSignatureCanvas->Repaint();
}

// Colour, thickness and style belong to the pad and are not kept with each stroke, so a change
// also redraws the strokes already made with the new pen.
void TQuarvelAdvancedSignatureCapture::SetPenColor(fw::TAlphaColor Value)
{
    if (FPenColor == Value)
        return;
    FPenColor = Value;
    InvalidateStrokes();
}

void TQuarvelAdvancedSignatureCapture::SetPenThickness(float Value)
{
    // Clamped before the compare, so that a second request below the floor, such as 0.2 when 0.5
    // is already stored, causes no redraw.
    Value = std::max(MinPenThickness, Value);
    if (FPenThickness == Value)
        return;
    FPenThickness = Value;
    InvalidateStrokes();
}

void TQuarvelAdvancedSignatureCapture::SetPenStyle(TSignaturePenStyle Value)
{
    if (FPenStyle == Value)
        return;
    FPenStyle = Value;
    InvalidateStrokes();
}

void TQuarvelAdvancedSignatureCapture::SetBackgroundType(TSignatureBackgroundType Value)
{
    if (FBackgroundType == Value)
        return;
    FBackgroundType = Value;
    // The colour or prompt layer and a loaded picture share one bitmap. Leaving sbtBitmap
    // therefore draws over the picture, and showing it again takes another load; switching to
    // sbtBitmap renders nothing by itself.
    RenderBackground();
    InvalidateStrokes();
}

void TQuarvelAdvancedSignatureCapture::SetBackgroundColor(fw::TAlphaColor Value)
{
    if (FBackgroundColor == Value)
        return;
    FBackgroundColor = Value;
    // The colour is used in three places: the rectangle's own fill set here, the background layer
    // rendered next, and the base for flattened JPEG and BMP exports.
    Fill()->SetColor(Value);
    RenderBackground();
    InvalidateStrokes();
}

void TQuarvelAdvancedSignatureCapture::SetBackgroundText(const QString& Value)
{
    if (FBackgroundText == Value)
        return;
    FBackgroundText = Value;
    // The text is stored for every background type but drawn for sbtText alone. For the others it
    // waits until SetBackgroundType renders the layer; the text colour and text size setters work
    // the same way.
    if (FBackgroundType != TSignatureBackgroundType::sbtText)
        return;
    RenderBackground();
    InvalidateStrokes();
}

void TQuarvelAdvancedSignatureCapture::SetBackgroundTextColor(fw::TAlphaColor Value)
{
    if (FBackgroundTextColor == Value)
        return;
    FBackgroundTextColor = Value;
    if (FBackgroundType != TSignatureBackgroundType::sbtText)
        return;
    RenderBackground();
    InvalidateStrokes();
}

void TQuarvelAdvancedSignatureCapture::SetBackgroundTextSize(float Value)
{
    Value = std::max(MinBackgroundTextSize, Value);
    if (FBackgroundTextSize == Value)
        return;
    FBackgroundTextSize = Value;
    if (FBackgroundType != TSignatureBackgroundType::sbtText)
        return;
    RenderBackground();
    InvalidateStrokes();
}

void TQuarvelAdvancedSignatureCapture::SetImageQuality(int32_t Value)
{
    // Kept within 1..100, so 0 becomes 1 and 250 becomes 100. No repaint follows, because the
    // value is read only when a JPEG is written.
    FImageQuality = std::clamp(Value, 1, 100);
}

// Copies the values from the given object and does not take it over; the pad keeps its own
// settings object for life. Null, or that same object, changes nothing.
void TQuarvelAdvancedSignatureCapture::SetClearButton(TSignatureClearButton* Value)
{
    if (!Value || Value == FClearButtonSettings.get())
        return;
    FClearButtonSettings->SetVisible(Value->Visible());
    FClearButtonSettings->SetText(Value->Text());
    FClearButtonSettings->SetPosition(Value->Position());
    FClearButtonSettings->SetStyle(Value->Style());
    FClearButtonSettings->SetSize(Value->Size());
    FClearButtonSettings->SetCornerRadius(Value->CornerRadius());
    FClearButtonSettings->SetRippleEffect(Value->RippleEffect());
    FClearButtonSettings->SetHoverEffect(Value->HoverEffect());
    FClearButtonSettings->SetLayout(Value->Layout());
    // Copied through the setter, so the pad also starts watching this list and stops watching its
    // former one.
    FClearButtonSettings->SetImageList(Value->ImageList());
    FClearButtonSettings->SetImageIndex(Value->ImageIndex());
    FClearButtonSettings->SetImagePosition(Value->ImagePosition());
    FClearButtonSettings->SetImagePaddingLeft(Value->ImagePaddingLeft());
    FClearButtonSettings->SetImagePaddingRight(Value->ImagePaddingRight());
    FClearButtonSettings->SetImagePaddingTop(Value->ImagePaddingTop());
    FClearButtonSettings->SetImagePaddingBottom(Value->ImagePaddingBottom());
    FClearButtonSettings->SetImageSpacing(Value->ImageSpacing());
    FClearButtonSettings->SetImageTintColor(Value->ImageTintColor());
    FClearButtonSettings->SetImageUseTint(Value->ImageUseTint());
    FClearButtonSettings->SetImageSize(Value->ImageSize());
    FClearButtonSettings->SetImageMaintainAspectRatio(Value->ImageMaintainAspectRatio());
}

void TQuarvelAdvancedSignatureCapture::SetBorderColor(fw::TAlphaColor Value)
{
    if (FBorderColor == Value)
        return;
    FBorderColor = Value;
    // The border lives on the rectangle's own stroke and radii, apart from the cached layers, so
    // the pad is repainted without rendering strokes or background again.
    ApplyBorder();
    Repaint();
}

void TQuarvelAdvancedSignatureCapture::SetBorderThickness(float Value)
{
    Value = std::max(0.0f, Value);
    if (FBorderThickness == Value)
        return;
    FBorderThickness = Value;
    ApplyBorder();
    Repaint();
}

void TQuarvelAdvancedSignatureCapture::SetBorderRadius(float Value)
{
    Value = std::max(0.0f, Value);
    if (FBorderRadius == Value)
        return;
    FBorderRadius = Value;
    ApplyBorder();
    Repaint();
}

void TQuarvelAdvancedSignatureCapture::SetStyleController(TQuarvelStyleController* Value)
{
    if (!FStyleController.Set(Value))
        return;
    // Taking the controller away leaves the pad with the values it has now; nothing goes back to a
    // default.
    if (!Value)
        return;
    ApplyControllerStyles(Value);
}

// Copies the controller's signature group onto the pad through the normal setters, which clamp and
// skip unchanged values. The argument is not used; the linked controller is read instead. A pad
// being destroyed is left alone.
void TQuarvelAdvancedSignatureCapture::ApplyControllerStyles(fw::TObject*)
{
    if (!FStyleController || ComponentState().testFlag(fw::csDestroying))
        return;
    const TQuarvelSignatureCaptureStyles* Group = FStyleController->SignatureCaptureStyles();
    // A colour of 0 means the controller has no opinion and the pad keeps its own. Fully
    // transparent black therefore cannot be set this way.
    if (Group->PenColor() != 0)
        SetPenColor(Group->PenColor());
    if (Group->BackgroundColor() != 0)
        SetBackgroundColor(Group->BackgroundColor());
    if (Group->BackgroundTextColor() != 0)
        SetBackgroundTextColor(Group->BackgroundTextColor());
    if (Group->BorderColor() != 0)
        SetBorderColor(Group->BorderColor());
    // For sizes a negative number means not set, while 0 counts as a value. A pen thickness of 0
    // passes this test and SetPenThickness raises it to 0.5; a border thickness of 0 is taken as
    // it is.
    if (Group->PenThickness() >= 0)
        SetPenThickness(Group->PenThickness());
    if (Group->BackgroundTextSize() >= 0)
        SetBackgroundTextSize(Group->BackgroundTextSize());
    if (Group->BorderThickness() >= 0)
        SetBorderThickness(Group->BorderThickness());
    if (Group->BorderRadius() >= 0)
        SetBorderRadius(Group->BorderRadius());
}

// ---------------------------------------------------------------- strokes

void TQuarvelAdvancedSignatureCapture::PadMouseDown(
    fw::TObject*, fw::TMouseButton Button, fw::TShiftState, float X, float Y)
{
    if (Button != fw::TMouseButton::mbLeft)
        return;
    // Each press starts a new stroke in FSignaturePoints; earlier strokes stay in
    // FSignatureStrokes. No repaint is needed, since a single point draws nothing.
    FSignaturePoints.clear();
    FSignaturePoints.append(fw::TPointF(X, Y));
    FLastPoint = fw::TPointF(X, Y);
    FIsDrawing = true;
    FHasSignature = true;
    // Called after the drawing state is set, so a handler that calls Clear cancels the stroke just
    // begun.
    if (FOnSignatureStarted)
        FOnSignatureStarted(this);
}

void TQuarvelAdvancedSignatureCapture::PadMouseMove(fw::TObject*, fw::TShiftState Shift, float X, float Y)
{
    // The left button must still be held, besides a stroke being open; a plain hover adds no
    // points.
    if (!FIsDrawing || !Shift.testFlag(fw::ssLeft))
        return;
    const fw::TPointF P(X, Y);
    // Drops points within one unit of the last kept one. From (10, 10), a move to (10.6, 10.6) is
    // about 0.85 away and is dropped. FLastPoint stays put, so a further move to (10.9, 10.9) is
    // about 1.27 away and is kept: slow movement adds up and is not lost.
    if (!FSignaturePoints.isEmpty() && std::hypot(P.X - FLastPoint.X, P.Y - FLastPoint.Y) <= 1)
        return;
    FSignaturePoints.append(P);
    FLastPoint = P;
    FHasSignature = true;
    // A plain repaint, not InvalidateStrokes: the finished strokes have not changed, and the open
    // one is drawn directly.
    if (FSignatureCanvas)
        FSignatureCanvas->Repaint();
}

void TQuarvelAdvancedSignatureCapture::PadMouseUp(fw::TObject*, fw::TMouseButton Button, fw::TShiftState, float, float)
{
    if (Button != fw::TMouseButton::mbLeft)
        return;
    if (FIsDrawing && !FSignaturePoints.isEmpty()) {
        // Stored before the working list is cleared, then the layer is marked stale so that the
        // next paint includes it. A click without movement is stored too, as a stroke of one
        // point. The release position itself is not added.
        FSignatureStrokes.append(FSignaturePoints);
        FSignaturePoints.clear();
        FIsDrawing = false;
        InvalidateStrokes();
    }
    // Without a handler the encoding is skipped altogether. With one, the whole signature so far
    // is encoded, not just the last stroke, so a signature of three strokes reports three growing
    // images.
    if (!FOnSignatureCaptured)
        return;
    QBuffer Data;
    Data.open(QIODevice::ReadWrite);
    if (!SaveSignatureToStream(&Data, FImageFormat))
        return;
    // Writing left the position at the end; the handler gets the buffer rewound. The buffer is
    // local, so its data must be read or copied during the call.
    Data.seek(0);
    FOnSignatureCaptured(this, &Data);
}

bool TQuarvelAdvancedSignatureCapture::HasSignatureData() const
{
    // Counts finished strokes only. While the very first stroke is being drawn the flag is already
    // set but the list is empty, so the answer is still false.
    return FHasSignature && !FSignatureStrokes.isEmpty();
}

void TQuarvelAdvancedSignatureCapture::Clear()
{
    FSignatureStrokes.clear();
    FSignaturePoints.clear();
    // Ends a stroke in progress as well: with the button still held, further moves are ignored
    // until the next press.
    FIsDrawing = false;
    FHasSignature = false;
    FSignatureBitmap->Clear(0);
    // Renews the colour or prompt layer; a loaded picture survives a clear, because
    // RenderBackground leaves it alone.
    RenderBackground();
    InvalidateStrokes();
    // Raised last, so the handler sees an empty pad.
    if (FOnSignatureCleared)
        FOnSignatureCleared(this);
}

void TQuarvelAdvancedSignatureCapture::ClearButtonClick(fw::TObject*)
{
    Clear();
}

// ---------------------------------------------------------------- drawing

void TQuarvelAdvancedSignatureCapture::PrepareStroke(fw::TCanvas* Canvas) const
{
    // Sets every pen property that matters, so the same look results on the layer, the screen and
    // the export canvas, whatever was drawn there before. The pen style changes the line ends
    // only; corners are round in both cases.
    fw::TStrokeBrush* Pen = Canvas->Stroke();
    Pen->SetKind(fw::TBrushKind::Solid);
    Pen->SetColor(FPenColor);
    Pen->SetThickness(FPenThickness);
    Pen->SetCap(FPenStyle == TSignaturePenStyle::spsRound ? fw::TStrokeCap::Round : fw::TStrokeCap::Flat);
    Pen->SetJoin(fw::TStrokeJoin::Round);
    Pen->SetDash(fw::TStrokeDash::Solid);
}

void TQuarvelAdvancedSignatureCapture::DrawStroke(fw::TCanvas* Canvas, const TStroke& Points) const
{
    if (Points.size() < 2)
        return; // a single point is kept but draws nothing
    // One path for the whole stroke, so that corners get the round join. Separate lines would end
    // in caps at each point and, with flat caps, leave notches on sharp turns.
    fw::TPathData Path;
    Path.MoveTo(Points.first());
    for (qsizetype I = 1; I < Points.size(); ++I)
        Path.LineTo(Points[I]);
    Canvas->DrawPath(Path, 1);
}

void TQuarvelAdvancedSignatureCapture::RenderFinishedStrokes()
{
    if (!FSignatureCanvas)
        return;
    const fw::TSizeF Size(FSignatureCanvas->Width(), FSignatureCanvas->Height());
    // The bitmap counts whole pixels while the area may be fractional, so the area is truncated
    // first: a width of 300.6 is compared as 300 and does not force a resize on each render.
    if (FSignatureBitmap->Width() != int32_t(Size.Width) || FSignatureBitmap->Height() != int32_t(Size.Height))
        FSignatureBitmap->SetSize(Size);
    // Cleared to fully transparent, since this layer is drawn over the background and must let it
    // show between the strokes.
    FSignatureBitmap->Clear(0);
    // Lowered before the early exit below, so an area without size is not rendered again on every
    // paint. The next InvalidateStrokes, for example from Resize, raises it again.
    FStrokesDirty = false;
    fw::TCanvas* Canvas = FSignatureBitmap->Canvas();
    if (FSignatureBitmap->IsEmpty() || !Canvas->BeginScene())
        return;
    PrepareStroke(Canvas);
    for (const TStroke& Stroke : FSignatureStrokes)
        DrawStroke(Canvas, Stroke);
    Canvas->EndScene();
}

void TQuarvelAdvancedSignatureCapture::PaintSignature(fw::TObject*, fw::TCanvas* Canvas)
{
    if (!FSignatureCanvas)
        return;
    // Three layers go down in order: background, finished strokes, open stroke. Both bitmaps are
    // stretched to the full drawing area, so a loaded picture fills it without keeping its
    // proportions.
    const fw::TRectF Target(0, 0, FSignatureCanvas->Width(), FSignatureCanvas->Height());
    FitBackgroundToArea();
    if (!FBackgroundBitmap->IsEmpty())
        Canvas->DrawBitmap(
            *FBackgroundBitmap, fw::TRectF(0, 0, FBackgroundBitmap->Width(), FBackgroundBitmap->Height()), Target, 1);
    if (FStrokesDirty)
        RenderFinishedStrokes();
    if (!FSignatureBitmap->IsEmpty())
        Canvas->DrawBitmap(
            *FSignatureBitmap, fw::TRectF(0, 0, FSignatureBitmap->Width(), FSignatureBitmap->Height()), Target, 1);
    // The stroke being drawn goes straight onto the paint box; the finished ones come from the
    // cached layer, so a move does not redraw the whole signature.
    if (FIsDrawing && FSignaturePoints.size() > 1) {
        // Restores the paint box's canvas state when the block ends, so the signature pen does not
        // leak into later drawing.
        fw::TCanvasSaveState Saved(Canvas);
        PrepareStroke(Canvas);
        DrawStroke(Canvas, FSignaturePoints);
    }
}

void TQuarvelAdvancedSignatureCapture::RenderBackground()
{
    if (!FBackgroundBitmap || !FSignatureCanvas)
        return;
    if (FBackgroundType == TSignatureBackgroundType::sbtBitmap)
        return; // the loaded picture stays as it is
    // The bitmap follows the drawing area and is filled with the colour; that is the finished
    // layer for the plain type and for an empty prompt. It asks for no repaint, so PaintSignature
    // can call it safely in the middle of a paint.
    FBackgroundBitmap->SetSize(fw::TSizeF(FSignatureCanvas->Width(), FSignatureCanvas->Height()));
    FBackgroundBitmap->Clear(FBackgroundColor);
    if (FBackgroundType != TSignatureBackgroundType::sbtText || FBackgroundText.isEmpty())
        return;
    fw::TCanvas* Canvas = FBackgroundBitmap->Canvas();
    if (FBackgroundBitmap->IsEmpty() || !Canvas->BeginScene())
        return;
    Canvas->Fill()->SetKind(fw::TBrushKind::Solid);
    Canvas->Fill()->SetColor(FBackgroundTextColor);
    Canvas->Font()->SetSize(FBackgroundTextSize);
    Canvas->FillText(fw::TRectF(0, 0, FBackgroundBitmap->Width(), FBackgroundBitmap->Height()), FBackgroundText, false,
        1, {}, fw::TTextAlign::Center, fw::TTextAlign::Center);
    Canvas->EndScene();
}

void TQuarvelAdvancedSignatureCapture::FitBackgroundToArea()
{
    // The pad's own resize comes before its drawing area is aligned to the new size, so the
    // colour or prompt layer is checked against the area whenever it is about to be used.
    if (!FBackgroundBitmap || !FSignatureCanvas || FBackgroundType == TSignatureBackgroundType::sbtBitmap)
        return;
    // Truncated like the stroke layer's check, so a fractional area does not cause a new render on
    // each paint. A loaded picture was excluded above because it keeps its own size.
    if (FBackgroundBitmap->Width() != int32_t(FSignatureCanvas->Width())
        || FBackgroundBitmap->Height() != int32_t(FSignatureCanvas->Height()))
        RenderBackground();
}

void TQuarvelAdvancedSignatureCapture::ApplyBorder()
{
    Stroke()->SetKind(fw::TBrushKind::Solid);
    Stroke()->SetColor(FBorderColor);
    Stroke()->SetThickness(FBorderThickness);
    SetXRadius(FBorderRadius);
    SetYRadius(FBorderRadius);
    Fill()->SetKind(fw::TBrushKind::Solid);
    Fill()->SetColor(FBackgroundColor);
}

void TQuarvelAdvancedSignatureCapture::Paint()
{
    // Applied again at each paint, so the pad's border and background properties win over changes
    // made directly to the inherited fill, stroke or radii.
    ApplyBorder();
    fw::TRectangle::Paint();
}

// ---------------------------------------------------------------- export

std::unique_ptr<fw::TBitmap> TQuarvelAdvancedSignatureCapture::ComposePadImage()
{
    // The result is never null; without a drawing area or without a size it is an empty bitmap,
    // which callers detect with IsEmpty.
    auto Result = std::make_unique<fw::TBitmap>();
    if (!FSignatureCanvas)
        return Result;
    Result->SetSize(fw::TSizeF(FSignatureCanvas->Width(), FSignatureCanvas->Height()));
    fw::TCanvas* Canvas = Result->Canvas();
    if (Result->IsEmpty() || !Canvas->BeginScene())
        return Result;
    const fw::TRectF Target(0, 0, Result->Width(), Result->Height());
    FitBackgroundToArea();
    if (!FBackgroundBitmap->IsEmpty())
        Canvas->DrawBitmap(
            *FBackgroundBitmap, fw::TRectF(0, 0, FBackgroundBitmap->Width(), FBackgroundBitmap->Height()), Target, 1);
    // Drawn from the points, not from what the pad last painted: a pad never painted, or a last
    // segment not yet on screen, still exports whole.
    PrepareStroke(Canvas);
    // Finished strokes only: a stroke still being drawn is not in the image until the button is
    // released.
    for (const TStroke& Stroke : FSignatureStrokes)
        DrawStroke(Canvas, Stroke);
    Canvas->EndScene();
    return Result;
}

bool TQuarvelAdvancedSignatureCapture::SaveSignatureToStream(QIODevice* Stream, TSignatureImageFormat Format)
{
    if (!HasSignatureData() || !Stream)
        return false;
    // JPEG support in Qt can come from a plugin, so the codec is looked up at run time; when it is
    // absent the call returns false before any image is composed.
    const char* Codec = CodecName(Format);
    if (!Codec || !QImageWriter::supportedImageFormats().contains(QByteArray(Codec)))
        return false;
    std::unique_ptr<fw::TBitmap> Image = ComposePadImage();
    if (Image->IsEmpty())
        return false;
    // JPEG and BMP hold no transparency: they get the composed image flattened onto the
    // background colour.
    QImage Encoded = Image->Image();
    if (Format != TSignatureImageFormat::sifPNG) {
        // A new QImage holds undefined pixels, so the fill must come before the drawing. The
        // 32-bit RGB format has no alpha channel.
        QImage Flat(Encoded.size(), QImage::Format_RGB32);
        Flat.fill(QColor::fromRgba(FBackgroundColor));
        // Must match the source before painting. With 800 x 400 pixels at ratio 2, the painter
        // draws the image 400 x 200 units large; on a target left at ratio 1 that would cover a
        // quarter of the pixels.
        Flat.setDevicePixelRatio(Encoded.devicePixelRatio());
        {
            // The inner block ends the painter before Flat is assigned, so the image is not copied
            // while still being painted on.
            QPainter Painter(&Flat);
            Painter.drawImage(0, 0, Encoded);
        }
        Encoded = Flat;
    }
    QImageWriter Writer(Stream, Codec);
    // Set for JPEG alone; for PNG, Qt would take the number as a compression setting.
    if (Format == TSignatureImageFormat::sifJPEG)
        Writer.setQuality(FImageQuality);
    return Writer.write(Encoded);
}

bool TQuarvelAdvancedSignatureCapture::SaveSignatureToFile(const QString& FileName, TSignatureImageFormat Format)
{
    if (!HasSignatureData())
        return false;
    // QSaveFile writes to a temporary file and puts it in place on commit. If encoding fails, an
    // existing file of that name stays as it was; the result of commit also reports a failed
    // write.
    QSaveFile File(FileName);
    if (!File.open(QIODevice::WriteOnly))
        return false;
    if (!SaveSignatureToStream(&File, Format)) {
        File.cancelWriting();
        return false;
    }
    return File.commit();
}

std::unique_ptr<fw::TBitmap> TQuarvelAdvancedSignatureCapture::GetSignatureAsBitmap()
{
    // Unlike the save methods, it does not ask for a signature: an unsigned pad gives its
    // background alone. The caller owns the bitmap.
    return ComposePadImage();
}

void TQuarvelAdvancedSignatureCapture::LoadBackgroundFromFile(const QString& FileName)
{
    // A missing file is ignored without a word, while one that exists but cannot be decoded raises
    // EFOpenError and leaves the background type as it was.
    if (!QFileInfo::exists(FileName))
        return;
    if (!FBackgroundBitmap->LoadFromFile(FileName))
        throw fw::EFOpenError(QStringLiteral("Cannot load the picture %1").arg(FileName));
    // Set directly, not through SetBackgroundType, whose unchanged check would skip the repaint
    // when a second picture replaces the first. The stroke layer is not affected, so a repaint is
    // enough.
    FBackgroundType = TSignatureBackgroundType::sbtBitmap;
    RenderBackground();
    if (FSignatureCanvas)
        FSignatureCanvas->Repaint();
}

void TQuarvelAdvancedSignatureCapture::LoadBackgroundFromStream(QIODevice* Stream)
{
    if (!Stream)
        return;
    // A seekable stream is read from its start, wherever its position was; a sequential one, such
    // as a socket, is read from where it stands. The stream is neither closed nor freed here.
    if (!Stream->isSequential())
        Stream->seek(0);
    if (!FBackgroundBitmap->LoadFromStream(Stream))
        throw fw::EFOpenError(QStringLiteral("Cannot load the picture from the stream"));
    FBackgroundType = TSignatureBackgroundType::sbtBitmap;
    RenderBackground();
    if (FSignatureCanvas)
        FSignatureCanvas->Repaint();
}

} // namespace Quarvel

#include "moc_Quarvel.AdvancedSignatureCapture.cpp"
