#pragma once
// The image dialog: a picked image made from the bytes of a user's file (format recognised from
// its contents, photographs turned upright, large pictures reduced, SVG read plain or
// gzip-compressed), and the non-visual component that lets the user pick one.

#include "framework/Classes.h"
#include "framework/Event.h"
#include "framework/Types.h"

#include <QByteArray>
#include <QFlags>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;

namespace fw {
class TBitmap;
}

namespace Quarvel {

class TQuarvelSVGDocument;
class TQuarvelStyleController;

// A published property of these types names them Quarvel::ImageDialogEnums::…, so that moc links
// the namespace's meta-object and the streams know the names.
inline namespace ImageDialogEnums {
Q_NAMESPACE

enum class TQuarvelImageFormat : uint8_t { ifOther, ifPNG, ifJPEG, ifGIF, ifBMP, ifWebP, ifTIFF, ifHEIC, ifSVG };
Q_ENUM_NS(TQuarvelImageFormat)

/// One bit per TQuarvelImageFormat, with the same names, so that a set of formats streams as
/// "[ifPNG, ifSVG]"; ImageFormatFlag maps a format to its bit.
enum class TQuarvelImageFormatFlag : uint32_t {
    ifOther = 0x1,
    ifPNG = 0x2,
    ifJPEG = 0x4,
    ifGIF = 0x8,
    ifBMP = 0x10,
    ifWebP = 0x20,
    ifTIFF = 0x40,
    ifHEIC = 0x80,
    ifSVG = 0x100
};
Q_DECLARE_FLAGS(TQuarvelImageFormats, TQuarvelImageFormatFlag)
Q_FLAG_NS(TQuarvelImageFormats)

enum class TQuarvelImageSource : uint8_t { isAuto, isPhotos, isFiles };
Q_ENUM_NS(TQuarvelImageSource)

} // namespace ImageDialogEnums

Q_DECLARE_OPERATORS_FOR_FLAGS(TQuarvelImageFormats)

constexpr TQuarvelImageFormatFlag ImageFormatFlag(TQuarvelImageFormat Format)
{
    return TQuarvelImageFormatFlag(1u << unsigned(Format));
}
inline bool ContainsImageFormat(TQuarvelImageFormats Formats, TQuarvelImageFormat Format)
{
    return Formats.testFlag(ImageFormatFlag(Format));
}
/// Every format, ifOther included.
TQuarvelImageFormats AllImageFormats();

/// The format's file extensions, lower case without dots, separated by ";" ("jpg;jpeg;jpe;jfif");
/// empty for ifOther.
const QString& ImageFormatExtensions(TQuarvelImageFormat Format);
/// "image/png" and so on; empty for ifOther.
const QString& ImageFormatMimeType(TQuarvelImageFormat Format);
/// "PNG", "JPEG", "Bitmap"...; empty for ifOther.
const QString& ImageFormatDisplayName(TQuarvelImageFormat Format);

/// An image read from a file's bytes: a bitmap that is always there, plus the SVG document when
/// the file was an SVG.
class TQuarvelPickedImage : public fw::TObject {
    Q_OBJECT
public:
    /// Rasters whose header announces more pixels than this, or more than the image allocation
    /// limit allows, are refused before decoding.
    static constexpr int64_t MaxPixelCount = int64_t(8192) * 8192;

    TQuarvelPickedImage();
    ~TQuarvelPickedImage() override;

    /// ifOther until something is loaded.
    TQuarvelImageFormat Format() const { return FFormat; }
    /// As given to the load; empty after LoadFromBitmap.
    const QString& FileName() const { return FFileName; }
    /// The bytes as given to the load (a compressed SVG stays compressed); empty after
    /// LoadFromBitmap.
    const QByteArray& Data() const { return FData; }
    /// Owned, never absent: the upright and reduced picture, or the SVG's rendering.
    fw::TBitmap* Bitmap() const { return FBitmap.get(); }
    /// Owned; only after an SVG was loaded.
    TQuarvelSVGDocument* SVG() const { return FSVG.get(); }
    /// The SVG source after inflation and character decoding.
    const QString& SVGText() const { return FSVGText; }
    /// For a JPEG: the EXIF orientation applied (2 to 8), 1 when upright already, 0 when the file
    /// has no usable orientation. 0 for every other format.
    int32_t Orientation() const { return FOrientation; }

    void Clear();
    /// Recognises, decodes, turns and reduces AData; raises fw::Exception with a readable message
    /// when it cannot. AMaxImageSize (0: no limit) is the longest side of a raster picture,
    /// ASVGRenderSize the longest side of the bitmap an SVG is rendered to.
    void LoadFromBytes(const QByteArray& AData, const QString& AFileName, const QString& AMimeType,
        int32_t AMaxImageSize, int32_t ASVGRenderSize);
    /// Raises fw::EFOpenError when the file cannot be read.
    void LoadFromFile(const QString& AFileName, int32_t AMaxImageSize, int32_t ASVGRenderSize);
    /// Reads from the stream's position to its end.
    void LoadFromStream(QIODevice* AStream, const QString& AFileName, int32_t AMaxImageSize, int32_t ASVGRenderSize);
    /// Takes a copy of ABitmap, reduced like a raster load; raises "No image was returned" for an
    /// absent or empty bitmap. Format stays ifOther.
    void LoadFromBitmap(const fw::TBitmap* ABitmap, int32_t AMaxImageSize);
    /// The SVG document drawn at that size (the caller owns it); nullptr when no SVG is held.
    std::unique_ptr<fw::TBitmap> RenderSVG(int32_t AWidth, int32_t AHeight, fw::TAlphaColor AColor) const;
    /// Writes Data unchanged when there is any, else the bitmap in the format of the extension.
    /// Raises fw::EFOpenError when the file cannot be written.
    void SaveToFile(const QString& AFileName) const;

    bool IsSVG() const { return FFormat == TQuarvelImageFormat::ifSVG; }
    const QString& MimeType() const { return ImageFormatMimeType(FFormat); }

    /// The format from the leading bytes, else from the file name's extension, else from the MIME
    /// type; ifOther when none tells.
    static TQuarvelImageFormat DetectFormat(
        const QByteArray& AData, const QString& AFileName, const QString& AMimeType);

private:
    void LoadSVG(int32_t ASVGRenderSize);
    void LoadRaster(int32_t AMaxImageSize);
    void DecodeRaster(int32_t AMaxImageSize);
    void Reduce(int32_t AMaxImageSize);

    TQuarvelImageFormat FFormat = TQuarvelImageFormat::ifOther;
    QString FFileName;
    QByteArray FData;
    std::unique_ptr<fw::TBitmap> FBitmap;
    std::unique_ptr<TQuarvelSVGDocument> FSVG;
    QString FSVGText;
    int32_t FOrientation = 0;
};

using TQuarvelImageDialogCloseEvent = fw::TEvent<void(fw::TObject* Sender, bool AOK)>;
/// Called once per pick: whether an image was accepted, and the image (nullptr when not). The
/// image stays the dialog's.
using TQuarvelImageDialogResultProc = std::function<void(bool AOK, TQuarvelPickedImage* AImage)>;

/// Lets the user pick an image file with the open-file dialog and loads it into a picked image.
class TQuarvelImageDialog : public fw::TComponent {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_CLASSINFO("default:Title", "Choose an image")
    Q_PROPERTY(Quarvel::ImageDialogEnums::TQuarvelImageSource Source READ Source WRITE SetSource)
    Q_CLASSINFO("default:Source", "isAuto")
    Q_PROPERTY(Quarvel::ImageDialogEnums::TQuarvelImageFormats Formats READ Formats WRITE SetFormats)
    Q_CLASSINFO("default:Formats", "[ifOther, ifPNG, ifJPEG, ifGIF, ifBMP, ifWebP, ifTIFF, ifHEIC, ifSVG]")
    Q_PROPERTY(int32_t MaxImageSize READ MaxImageSize WRITE SetMaxImageSize)
    Q_CLASSINFO("default:MaxImageSize", "0")
    Q_PROPERTY(int32_t SVGRenderSize READ SVGRenderSize WRITE SetSVGRenderSize)
    Q_CLASSINFO("default:SVGRenderSize", "512")
    Q_PROPERTY(QString InitialDir READ InitialDir WRITE SetInitialDir)
    Q_PROPERTY(QString PhotosText READ PhotosText WRITE SetPhotosText)
    Q_CLASSINFO("default:PhotosText", "Photo Library")
    Q_PROPERTY(QString FilesText READ FilesText WRITE SetFilesText)
    Q_CLASSINFO("default:FilesText", "Browse Files")
    Q_PROPERTY(QString CancelText READ CancelText WRITE SetCancelText)
    Q_CLASSINFO("default:CancelText", "Cancel")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(Quarvel::TQuarvelImageDialogCloseEvent OnClose READ OnClose WRITE SetOnClose)
public:
    explicit TQuarvelImageDialog(fw::TComponent* AOwner);
    /// Drops a pending callback without calling it.
    ~TQuarvelImageDialog() override;

    /// The open-file dialog's title. By default "Choose an image".
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& Value) { FTitle = Value; }
    /// Stored only: the desktop dialog always browses files. By default isAuto.
    TQuarvelImageSource Source() const { return FSource; }
    void SetSource(TQuarvelImageSource Value) { FSource = Value; }
    /// The open-file dialog's filter and the formats a pick accepts. By default all of them.
    TQuarvelImageFormats Formats() const { return FFormats; }
    void SetFormats(TQuarvelImageFormats Value) { FFormats = Value; }
    /// Longest side of a loaded raster picture. By default 0, no limit.
    int32_t MaxImageSize() const { return FMaxImageSize; }
    void SetMaxImageSize(int32_t Value) { FMaxImageSize = Value; }
    /// Longest side of the bitmap rendered from an SVG. By default 512.
    int32_t SVGRenderSize() const { return FSVGRenderSize; }
    void SetSVGRenderSize(int32_t Value) { FSVGRenderSize = Value; }
    /// The open-file dialog's starting folder. By default empty.
    const QString& InitialDir() const { return FInitialDir; }
    void SetInitialDir(const QString& Value) { FInitialDir = Value; }
    /// Stored only, for pickers that offer a photo library. By default "Photo Library".
    const QString& PhotosText() const { return FPhotosText; }
    void SetPhotosText(const QString& Value) { FPhotosText = Value; }
    /// Stored only. By default "Browse Files".
    const QString& FilesText() const { return FFilesText; }
    void SetFilesText(const QString& Value) { FFilesText = Value; }
    /// Stored only. By default "Cancel".
    const QString& CancelText() const { return FCancelText; }
    void SetCancelText(const QString& Value) { FCancelText = Value; }
    /// Not owned; cleared by free notification. The dialog takes nothing from it.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);
    /// Fired when a pick ends, before the pick's callback.
    TQuarvelImageDialogCloseEvent OnClose() const { return FOnClose; }
    void SetOnClose(const TQuarvelImageDialogCloseEvent& Value) { FOnClose = Value; }

    /// The last accepted image, owned; nullptr until the first. Kept through failed and cancelled
    /// picks.
    TQuarvelPickedImage* Image() const { return FImage.get(); }
    /// Why the last pick failed; empty after a cancelled or accepted one.
    const QString& LastError() const { return FLastError; }
    bool IsShowing() const { return FIsShowing; }

    /// Lets the user pick a file and calls ACallback once with the outcome; the desktop dialog is
    /// modal, so that happens before this returns. Ignored while a pick runs and when designing.
    /// Exceptions thrown by OnClose or ACallback reach the caller.
    void ShowAsync(TQuarvelImageDialogResultProc ACallback);

    /// The open-dialog patterns of the formats: "*.png;*.jpg;...", empty when none but ifOther.
    static QString ExtensionsFor(TQuarvelImageFormats AFormats);
    /// The open-dialog filter: "Images|<all patterns>", then one pair per format, then
    /// "All files|*.*" when ifOther is accepted.
    QString BuildFilter() const;

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;

private:
    QString ChooseFileName();
    std::unique_ptr<TQuarvelPickedImage> LoadPickedBytes(
        const QByteArray& AData, const QString& AFileName, const QString& AMimeType) const;
    void AcceptImage(std::unique_ptr<TQuarvelPickedImage> AImage);
    void FinishPick(bool AOK);

    QString FTitle = QStringLiteral("Choose an image");
    TQuarvelImageSource FSource = TQuarvelImageSource::isAuto;
    TQuarvelImageFormats FFormats = AllImageFormats();
    int32_t FMaxImageSize = 0;
    int32_t FSVGRenderSize = 512;
    QString FInitialDir;
    QString FPhotosText = QStringLiteral("Photo Library");
    QString FFilesText = QStringLiteral("Browse Files");
    QString FCancelText = QStringLiteral("Cancel");
    TQuarvelStyleController* FStyleController = nullptr;
    TQuarvelImageDialogCloseEvent FOnClose;

    std::unique_ptr<TQuarvelPickedImage> FImage;
    QString FLastError;
    bool FIsShowing = false;
    TQuarvelImageDialogResultProc FCallback;
};

void RegisterImageDialogClasses();

} // namespace Quarvel
