/*
 * Keeps a signature as lists of points and turns them into pictures on demand. Pointer input
 * extends the stroke in progress, finished strokes gather in a list, and two cached bitmaps, one
 * for the strokes and one for the background, stand between that data and the screen. Pen settings
 * belong to the pad as a whole, not to a stroke. The clear button is split in two: a settings
 * object that the pad owns, and the visible control that receives a copy of those settings. A
 * style controller link calls back into the pad, so it is tied to the pad's lifetime.
 */
#pragma once
// The signature pad: the user signs with the mouse or a finger; each stroke is kept as a list of
// points and drawn over a background of a colour, a prompt text or a picture. The signature is
// exported as a PNG, JPEG or BMP image, to a stream, a file or a bitmap.

#include "controls/Quarvel.ButtonStyle.h"
#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.Types.h"
#include "framework/Shapes.h"

#include <QList>
#include <QString>

#include <memory>

// Named only through pointers here, so a forward declaration is enough and users of this header
// don't pull in the Qt I/O headers.
class QIODevice;

namespace fw {
// The pad holds only a pointer to its drawing surface, so the full type isn't needed here; code
// that calls into it must include its header.
class TPaintBox;
// A forward declaration suffices for the compiler, but the code moc generates for the ImageList
// property needs the full type, which is why the class that declares it has a Q_MOC_INCLUDE.
class TCustomImageList;
} // namespace fw

namespace Quarvel {

class TQuarvelAdvancedButton;

class TQuarvelStyleController;
// Declared early because the settings class below keeps a pointer back to the pad, while the pad
// in turn holds that settings class in a unique_ptr.
class TQuarvelAdvancedSignatureCapture;

// Inline, so code in Quarvel can write TSignaturePenStyle without a qualifier, while the
// Q_PROPERTY lines can use the full SignatureCaptureEnums path. Q_NAMESPACE gives the namespace
// the meta-object that each Q_ENUM_NS below needs.
inline namespace SignatureCaptureEnums {
Q_NAMESPACE

enum class TSignatureImageFormat : uint8_t { sifJPEG, sifPNG, sifBMP };
// Registers the enumerator names with Qt's meta-object system. Texts such as "sifJPEG" in the
// default entries are written with these names, so renaming an enumerator means changing those
// strings too.
Q_ENUM_NS(TSignatureImageFormat)
/// spsRound: round line caps; spsSquare: flat caps. Joins are always round.
enum class TSignaturePenStyle : uint8_t { spsRound, spsSquare };
Q_ENUM_NS(TSignaturePenStyle)
enum class TSignatureBackgroundType : uint8_t { sbtColor, sbtBitmap, sbtText };
// BackgroundColor matters for more than sbtColor: sbtText, the default, draws its prompt on top of
// that colour.
Q_ENUM_NS(TSignatureBackgroundType)

} // namespace SignatureCaptureEnums

/// SignatureData is positioned at 0 and freed after the call: a handler that keeps the image
/// copies it.
using TSignatureCapturedEvent = fw::TEvent<void(fw::TObject* Sender, QIODevice* SignatureData)>;
using TSignatureClearedEvent = fw::TEvent<void(fw::TObject* Sender)>;

/// The clear button's settings, copied into the pad's button after every change.
class TSignatureClearButton : public fw::TPersistent {
    Q_OBJECT
    Q_MOC_INCLUDE("framework/ImageList.h")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Visible", "true")
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_CLASSINFO("default:Text", "Clear")
    Q_PROPERTY(fw::TAlignLayout Position READ Position WRITE SetPosition)
    Q_CLASSINFO("default:Position", "Bottom")
    Q_PROPERTY(Quarvel::AdvancedButtonEnums::TQuarvelButtonStyle Style READ Style WRITE SetStyle)
    Q_CLASSINFO("default:Style", "bsPrimary")
    Q_PROPERTY(Quarvel::AdvancedButtonEnums::TQuarvelButtonSize Size READ Size WRITE SetSize)
    Q_CLASSINFO("default:Size", "bsDefault")
    Q_PROPERTY(float CornerRadius READ CornerRadius WRITE SetCornerRadius)
    Q_CLASSINFO("default:CornerRadius", "0")
    Q_PROPERTY(bool RippleEffect READ RippleEffect WRITE SetRippleEffect)
    Q_CLASSINFO("default:RippleEffect", "true")
    Q_PROPERTY(bool HoverEffect READ HoverEffect WRITE SetHoverEffect)
    Q_CLASSINFO("default:HoverEffect", "true")
    Q_PROPERTY(Quarvel::AdvancedButtonEnums::TQuarvelButtonLayout Layout READ Layout WRITE SetLayout)
    Q_CLASSINFO("default:Layout", "blTextOnly")
    Q_PROPERTY(fw::TCustomImageList* ImageList READ ImageList WRITE SetImageList)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_CLASSINFO("default:ImageIndex", "-1")
    Q_PROPERTY(Quarvel::TypesEnums::TQuarvelImagePosition ImagePosition READ ImagePosition WRITE SetImagePosition)
    Q_CLASSINFO("default:ImagePosition", "ipLeft")
    Q_PROPERTY(float ImagePaddingLeft READ ImagePaddingLeft WRITE SetImagePaddingLeft)
    Q_CLASSINFO("default:ImagePaddingLeft", "0")
    Q_PROPERTY(float ImagePaddingRight READ ImagePaddingRight WRITE SetImagePaddingRight)
    Q_CLASSINFO("default:ImagePaddingRight", "0")
    Q_PROPERTY(float ImagePaddingTop READ ImagePaddingTop WRITE SetImagePaddingTop)
    Q_CLASSINFO("default:ImagePaddingTop", "0")
    Q_PROPERTY(float ImagePaddingBottom READ ImagePaddingBottom WRITE SetImagePaddingBottom)
    Q_CLASSINFO("default:ImagePaddingBottom", "0")
    Q_PROPERTY(float ImageSpacing READ ImageSpacing WRITE SetImageSpacing)
    Q_CLASSINFO("default:ImageSpacing", "0")
    Q_PROPERTY(uint ImageTintColor READ ImageTintColor WRITE SetImageTintColor)
    Q_CLASSINFO("default:ImageTintColor", "0")
    Q_PROPERTY(bool ImageUseTint READ ImageUseTint WRITE SetImageUseTint)
    Q_CLASSINFO("default:ImageUseTint", "false")
    Q_PROPERTY(float ImageSize READ ImageSize WRITE SetImageSize)
    Q_CLASSINFO("default:ImageSize", "0")
    Q_PROPERTY(bool ImageMaintainAspectRatio READ ImageMaintainAspectRatio WRITE SetImageMaintainAspectRatio)
    Q_CLASSINFO("default:ImageMaintainAspectRatio", "true")
public:
    // Takes the pad whose button these settings describe. The pad holds this object in a
    // unique_ptr, so the object must not be deleted by anyone else or used once the pad is gone.
    explicit TSignatureClearButton(TQuarvelAdvancedSignatureCapture* AOwner);

    bool Visible() const { return FVisible; }
    // Like the other setters here, it changes the stored setting first and the control second, so
    // the setting stays the source of truth and a value set directly on the control can be
    // overwritten by the next copy.
    void SetVisible(bool Value);
    const QString& Text() const { return FText; }
    void SetText(const QString& Value);
    fw::TAlignLayout Position() const { return FPosition; }
    void SetPosition(fw::TAlignLayout Value);
    TQuarvelButtonStyle Style() const { return FStyle; }
    void SetStyle(TQuarvelButtonStyle Value);
    TQuarvelButtonSize Size() const { return FSize; }
    void SetSize(TQuarvelButtonSize Value);
    float CornerRadius() const { return FCornerRadius; }
    void SetCornerRadius(float Value);
    bool RippleEffect() const { return FRippleEffect; }
    void SetRippleEffect(bool Value);
    bool HoverEffect() const { return FHoverEffect; }
    void SetHoverEffect(bool Value);
    TQuarvelButtonLayout Layout() const { return FLayout; }
    void SetLayout(TQuarvelButtonLayout Value);
    fw::TCustomImageList* ImageList() const { return FImageList; }
    // The list is held as a plain pointer, so ownership stays with the caller. The pad's
    // WatchImageList takes both the old and the new list, so a change has to hand over the
    // previous pointer before it is overwritten.
    void SetImageList(fw::TCustomImageList* Value);
    int32_t ImageIndex() const { return FImageIndex; }
    // The default of -1 lies outside the range of valid indexes, which start at 0, and so stands
    // for no image.
    void SetImageIndex(int32_t Value);
    TQuarvelImagePosition ImagePosition() const { return FImagePosition; }
    void SetImagePosition(TQuarvelImagePosition Value);
    float ImagePaddingLeft() const { return FImagePaddingLeft; }
    void SetImagePaddingLeft(float Value);
    float ImagePaddingRight() const { return FImagePaddingRight; }
    void SetImagePaddingRight(float Value);
    float ImagePaddingTop() const { return FImagePaddingTop; }
    void SetImagePaddingTop(float Value);
    float ImagePaddingBottom() const { return FImagePaddingBottom; }
    void SetImagePaddingBottom(float Value);
    float ImageSpacing() const { return FImageSpacing; }
    void SetImageSpacing(float Value);
    fw::TAlphaColor ImageTintColor() const { return FImageTintColor; }
    // The top byte is alpha: the default 0 is fully transparent, whereas 0xFF000000 would be
    // opaque black. ImageUseTint is the separate switch, off by default.
    void SetImageTintColor(fw::TAlphaColor Value);
    bool ImageUseTint() const { return FImageUseTint; }
    void SetImageUseTint(bool Value);
    float ImageSize() const { return FImageSize; }
    void SetImageSize(float Value);
    bool ImageMaintainAspectRatio() const { return FImageMaintainAspectRatio; }
    void SetImageMaintainAspectRatio(bool Value);

    /// Copies the settings into the owner's button; nothing without one.
    void UpdateButton();

private:
    // Back pointer that doesn't own the pad. UpdateButton does nothing when it is null.
    TQuarvelAdvancedSignatureCapture* FOwner = nullptr;
    // Each initial value from here on repeats the matching "default:" entry of the class, for
    // example true here and "true" there. The compiler doesn't compare the two, so change both
    // together.
    bool FVisible = true;
    QString FText = QStringLiteral("Clear");
    fw::TAlignLayout FPosition = fw::TAlignLayout::Bottom;
    TQuarvelButtonStyle FStyle = TQuarvelButtonStyle::bsPrimary;
    TQuarvelButtonSize FSize = TQuarvelButtonSize::bsDefault;
    float FCornerRadius = 0;
    bool FRippleEffect = true;
    bool FHoverEffect = true;
    TQuarvelButtonLayout FLayout = TQuarvelButtonLayout::blTextOnly;
    // Not owned. It would dangle if the list were freed while still set here, so the pad has to
    // hear of the list's removal.
    fw::TCustomImageList* FImageList = nullptr;
    int32_t FImageIndex = -1;
    TQuarvelImagePosition FImagePosition = TQuarvelImagePosition::ipLeft;
    float FImagePaddingLeft = 0;
    float FImagePaddingRight = 0;
    float FImagePaddingTop = 0;
    float FImagePaddingBottom = 0;
    float FImageSpacing = 0;
    fw::TAlphaColor FImageTintColor = 0;
    bool FImageUseTint = false;
    float FImageSize = 0;
    bool FImageMaintainAspectRatio = true;
};

// The framework shape must stay the first base, because moc requires the QObject-derived class to
// come first; TQuarvelCSSClient is added as a second, separate role.
class TQuarvelAdvancedSignatureCapture : public fw::TRectangle, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(uint PenColor READ PenColor WRITE SetPenColor)
    Q_CLASSINFO("default:PenColor", "$FF000000")
    Q_PROPERTY(float PenThickness READ PenThickness WRITE SetPenThickness)
    Q_CLASSINFO("default:PenThickness", "2")
    Q_PROPERTY(Quarvel::SignatureCaptureEnums::TSignaturePenStyle PenStyle READ PenStyle WRITE SetPenStyle)
    Q_CLASSINFO("default:PenStyle", "spsRound")
    Q_PROPERTY(Quarvel::SignatureCaptureEnums::TSignatureBackgroundType BackgroundType READ BackgroundType WRITE
            SetBackgroundType)
    Q_CLASSINFO("default:BackgroundType", "sbtText")
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "$FFFFFFFF")
    Q_PROPERTY(QString BackgroundText READ BackgroundText WRITE SetBackgroundText)
    Q_CLASSINFO("default:BackgroundText", "Sign here")
    Q_PROPERTY(uint BackgroundTextColor READ BackgroundTextColor WRITE SetBackgroundTextColor)
    Q_CLASSINFO("default:BackgroundTextColor", "$FFD3D3D3")
    Q_PROPERTY(float BackgroundTextSize READ BackgroundTextSize WRITE SetBackgroundTextSize)
    Q_CLASSINFO("default:BackgroundTextSize", "24")
    Q_PROPERTY(Quarvel::SignatureCaptureEnums::TSignatureImageFormat ImageFormat READ ImageFormat WRITE SetImageFormat)
    Q_CLASSINFO("default:ImageFormat", "sifJPEG")
    Q_PROPERTY(int ImageQuality READ ImageQuality WRITE SetImageQuality)
    Q_CLASSINFO("default:ImageQuality", "85")
    Q_PROPERTY(Quarvel::TSignatureClearButton* ClearButton READ ClearButton WRITE SetClearButton)
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
    Q_CLASSINFO("default:BorderColor", "$FF808080")
    Q_PROPERTY(float BorderThickness READ BorderThickness WRITE SetBorderThickness)
    Q_CLASSINFO("default:BorderThickness", "1")
    Q_PROPERTY(float BorderRadius READ BorderRadius WRITE SetBorderRadius)
    Q_CLASSINFO("default:BorderRadius", "4")
    Q_PROPERTY(fw::TNotifyEvent OnSignatureStarted READ OnSignatureStarted WRITE SetOnSignatureStarted)
    Q_PROPERTY(
        Quarvel::TSignatureCapturedEvent OnSignatureCaptured READ OnSignatureCaptured WRITE SetOnSignatureCaptured)
    Q_PROPERTY(Quarvel::TSignatureClearedEvent OnSignatureCleared READ OnSignatureCleared WRITE SetOnSignatureCleared)
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_CLASSINFO("default:ClipChildren", "true")
public:
    using TStroke = QList<fw::TPointF>;

    // AOwner is the component that owns the pad in the framework's sense, which is distinct from
    // the plain pointer the button settings keep to the pad.
    explicit TQuarvelAdvancedSignatureCapture(fw::TComponent* AOwner);
    ~TQuarvelAdvancedSignatureCapture() override;

    fw::TAlphaColor PenColor() const { return FPenColor; }
    // Applies to the whole signature, since a stroke stores points and no colour: strokes already
    // finished take the new colour as well when they are drawn again. The same goes for thickness
    // and style.
    void SetPenColor(fw::TAlphaColor Value);
    /// At least 0.5. By default 2.
    float PenThickness() const { return FPenThickness; }
    // The lower limit holds whatever is passed in: after SetPenThickness(0) the getter still gives
    // at least 0.5, so a stroke can't lose its width.
    void SetPenThickness(float Value);
    TSignaturePenStyle PenStyle() const { return FPenStyle; }
    void SetPenStyle(TSignaturePenStyle Value);
    /// By default sbtText (the prompt on BackgroundColor).
    TSignatureBackgroundType BackgroundType() const { return FBackgroundType; }
    // The three background types share one cached bitmap, so a change of type calls for that
    // bitmap to be rendered again.
    void SetBackgroundType(TSignatureBackgroundType Value);
    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    /// By default "Sign here".
    const QString& BackgroundText() const { return FBackgroundText; }
    void SetBackgroundText(const QString& Value);
    fw::TAlphaColor BackgroundTextColor() const { return FBackgroundTextColor; }
    void SetBackgroundTextColor(fw::TAlphaColor Value);
    /// At least 8. By default 24.
    float BackgroundTextSize() const { return FBackgroundTextSize; }
    // The limit of 8 applies here as well, so a request for 4 does not leave a size of 4 behind.
    void SetBackgroundTextSize(float Value);
    /// Format of the image OnSignatureCaptured receives. By default sifJPEG.
    TSignatureImageFormat ImageFormat() const { return FImageFormat; }
    // Only stores the value, as nothing on screen depends on it. The save methods take their own
    // Format argument, so this setting does not decide what they write.
    void SetImageFormat(TSignatureImageFormat Value) { FImageFormat = Value; }
    /// JPEG quality, 1..100. By default 85.
    int32_t ImageQuality() const { return FImageQuality; }
    // Matters only for JPEG output; a value outside 1..100 is not kept as given, so the getter
    // stays within that range.
    void SetImageQuality(int32_t Value);
    TSignatureClearButton* ClearButton() const { return FClearButtonSettings.get(); }
    // The pad keeps its settings object in a unique_ptr, and ClearButton() hands out a pointer
    // that the caller must not delete.
    void SetClearButton(TSignatureClearButton* Value);
    fw::TAlphaColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(fw::TAlphaColor Value);
    float BorderThickness() const { return FBorderThickness; }
    void SetBorderThickness(float Value);
    float BorderRadius() const { return FBorderRadius; }
    void SetBorderRadius(float Value);
    fw::TNotifyEvent OnSignatureStarted() const { return FOnSignatureStarted; }
    // Holds one handler at a time: setting another replaces the earlier one, and the getter
    // returns a copy.
    void SetOnSignatureStarted(const fw::TNotifyEvent& Value) { FOnSignatureStarted = Value; }
    TSignatureCapturedEvent OnSignatureCaptured() const { return FOnSignatureCaptured; }
    void SetOnSignatureCaptured(const TSignatureCapturedEvent& Value) { FOnSignatureCaptured = Value; }
    TSignatureClearedEvent OnSignatureCleared() const { return FOnSignatureCleared; }
    void SetOnSignatureCleared(const TSignatureClearedEvent& Value) { FOnSignatureCleared = Value; }
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    // The controller goes into a link object rather than a plain pointer; the link is built with
    // ApplyControllerStyles as its callback.
    void SetStyleController(TQuarvelStyleController* Value);

    /// Empties the pad, redraws the background and fires OnSignatureCleared.
    void Clear();
    /// At least one stroke was finished since the last Clear.
    bool HasSignatureData() const;
    /// Writes the pad's image at the stream's position. False, writing nothing, without a
    /// signature, for a null stream or when the format cannot be written.
    bool SaveSignatureToStream(QIODevice* Stream, TSignatureImageFormat Format);
    /// Writes beside the file and renames over it, so a failure leaves an old file whole.
    bool SaveSignatureToFile(const QString& FileName, TSignatureImageFormat Format);
    /// The pad's image; the caller owns it. An empty pad gives the background alone.
    std::unique_ptr<fw::TBitmap> GetSignatureAsBitmap();
    /// A missing file is ignored; a picture that cannot be read raises EFOpenError.
    void LoadBackgroundFromFile(const QString& FileName);
    // The stream stays the caller's. Unlike the file version, there is no missing-file case to
    // ignore here.
    void LoadBackgroundFromStream(QIODevice* Stream);

    /// The finished strokes, in the paint box's coordinates.
    const QList<TStroke>& Strokes() const { return FSignatureStrokes; }
    // Exposes the child control without giving it away; mouse coordinates and stored points are
    // relative to this box, not to the pad.
    fw::TPaintBox* SignatureCanvas() const { return FSignatureCanvas; }
    TQuarvelAdvancedButton* ClearButtonControl() const { return FClearButton; }
    const fw::TBitmap* BackgroundBitmap() const { return FBackgroundBitmap.get(); }

    void Loaded() override;

    /// Pointer input in the paint box's coordinates (its mouse events call these).
    void PadMouseDown(fw::TObject* Sender, fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y);
    // Carries no button argument, unlike the down and up calls, so whether a move belongs to a
    // stroke has to come from state kept since the press, namely FIsDrawing.
    void PadMouseMove(fw::TObject* Sender, fw::TShiftState Shift, float X, float Y);
    void PadMouseUp(fw::TObject* Sender, fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y);

protected:
    void Paint() override;
    void Resize() override;
    // Tells the pad about components coming and going. The pad and its settings hold plain
    // pointers to components, which must be dropped when their target is freed.
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;

private:
    // Lets the settings object reach the private button and helpers such as UpdateClearButton and
    // WatchImageList without making them public.
    friend class TSignatureClearButton;
    void CreateChildren();
    void UpdateClearButton();
    void ApplyBorder();
    void RenderBackground();
    /// Renders the background again when the drawing area no longer has its size.
    void FitBackgroundToArea();
    // Fills the cached stroke bitmap, so the cost of a long signature is paid when the strokes
    // change and not on each repaint.
    void RenderFinishedStrokes();
    // Takes the canvas and the points as arguments and changes no pad state, so the same code can
    // serve the screen, a cached bitmap and the stroke still in progress.
    void DrawStroke(fw::TCanvas* Canvas, const TStroke& Points) const;
    void PrepareStroke(fw::TCanvas* Canvas) const;
    void PaintSignature(fw::TObject* Sender, fw::TCanvas* Canvas);
    // Returns a new bitmap that the caller owns, separate from the two cached ones, so changing or
    // freeing it leaves the display alone.
    std::unique_ptr<fw::TBitmap> ComposePadImage();
    void InvalidateStrokes();
    void ApplyControllerStyles(fw::TObject* Sender);
    void ClearButtonClick(fw::TObject* Sender);
    void WatchImageList(fw::TCustomImageList* Old, fw::TCustomImageList* New);
    bool IsLoading() const;
    // Plain pointer to a child control; the pad has no smart pointer for it, so its lifetime rests
    // with the framework's ownership.
    fw::TPaintBox* FSignatureCanvas = nullptr;
    // The finished strokes, drawn once per change rather than on every paint.
    std::unique_ptr<fw::TBitmap> FSignatureBitmap;
    std::unique_ptr<fw::TBitmap> FBackgroundBitmap;
    // The stroke being drawn. Strokes() does not include it, so a reader of that list sees a
    // stroke only once it is finished.
    TStroke FSignaturePoints;
    // The lasting record of the signature: the stroke bitmap can be rebuilt from these points, but
    // the points can't be recovered from the bitmap.
    QList<TStroke> FSignatureStrokes;
    bool FIsDrawing = false;
    fw::TPointF FLastPoint;
    bool FHasSignature = false;
    // Starts true because the stroke bitmap doesn't exist yet, so the first use has to render it.
    // Any change to the strokes or the pen makes the cached picture stale again.
    bool FStrokesDirty = true;
    // The pad's own defaults, again paired by hand with the "default:" entries: 0xFF000000 here
    // matches "$FF000000" there, opaque black.
    fw::TAlphaColor FPenColor = 0xFF000000;
    float FPenThickness = 2;
    TSignaturePenStyle FPenStyle = TSignaturePenStyle::spsRound;
    TSignatureBackgroundType FBackgroundType = TSignatureBackgroundType::sbtText;
    fw::TAlphaColor FBackgroundColor = 0xFFFFFFFF;
    QString FBackgroundText = QStringLiteral("Sign here");
    fw::TAlphaColor FBackgroundTextColor = 0xFFD3D3D3;
    float FBackgroundTextSize = 24;
    TSignatureImageFormat FImageFormat = TSignatureImageFormat::sifJPEG;
    int32_t FImageQuality = 85;
    TQuarvelAdvancedButton* FClearButton = nullptr;
    // Owned, unlike FClearButton just above, which is only a pointer to the control the settings
    // are copied into.
    std::unique_ptr<TSignatureClearButton> FClearButtonSettings;
    fw::TAlphaColor FBorderColor = 0xFF808080;
    float FBorderThickness = 1;
    float FBorderRadius = 4;
    fw::TNotifyEvent FOnSignatureStarted;
    TSignatureCapturedEvent FOnSignatureCaptured;
    TSignatureClearedEvent FOnSignatureCleared;
    // Keep this member last. Members are built in order of declaration and destroyed in reverse,
    // so the link, which holds a callback into the pad, comes to life after the fields that
    // callback may use and goes away before them.
    TQuarvelStyleControllerLink FStyleController { this,
        fw::TNotifyEvent(this, &TQuarvelAdvancedSignatureCapture::ApplyControllerStyles) };
};

// A free function that nothing in this header calls; the program has to call it for the
// registration to take place.
void RegisterSignatureCaptureClasses();

} // namespace Quarvel
