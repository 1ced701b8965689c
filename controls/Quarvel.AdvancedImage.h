#pragma once
// The advanced image: one picture in a rectangle, from a bitmap, a file or an image list, fitted by
// a display mode, cut to a circle or set in a rounded rectangle, with a border. Pictures are
// trimmed of fully transparent margins when they arrive, and a scaled copy at device resolution is
// cached so that repaints are cheap.

#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.StyleController.Link.h"
#include "framework/Actions.h"
#include "framework/Shapes.h"

#include <QString>

#include <memory>

class QIODevice;

namespace fw {
class TBitmap;
class TBounds;
class TCustomImageList;
class TImageLink;
} // namespace fw

namespace Quarvel {

class TQuarvelStyleController;

inline namespace ImageEnums {
Q_NAMESPACE

/// How the picture is fitted into the content rectangle.
enum class TQuarvelImageDisplayMode : uint8_t {
    idmActualSize,
    idmStretchToFit,
    idmProportional,
    idmCenter,
    idmTile,
    idmFill
};
Q_ENUM_NS(TQuarvelImageDisplayMode)

enum class TQuarvelImageShape : uint8_t { isRectangle, isCircle, isRoundedRect };
Q_ENUM_NS(TQuarvelImageShape)

/// Where a circle sits when the control is wider than it is high.
enum class TQuarvelCircleAlignment : uint8_t { caCenter, caLeft, caRight };
Q_ENUM_NS(TQuarvelCircleAlignment)

} // namespace ImageEnums

/// The image's action link: an image follows its action's image index while it shows it.
class TQuarvelImageActionLink : public fw::TControlActionLink {
    Q_OBJECT
public:
    using fw::TControlActionLink::TControlActionLink;
    bool IsImageIndexLinked() override;
    void SetImageIndex(int32_t Value) override;
};

class TQuarvelAdvancedImage : public fw::TRectangle, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.Types.h")
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_MOC_INCLUDE("framework/ImageList.h")
    Q_PROPERTY(fw::TCustomImageList* ImageList READ ImageList WRITE SetImageList)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_CLASSINFO("default:ImageIndex", "-1")
    Q_PROPERTY(QString FileName READ FileName WRITE SetFileName)
    Q_PROPERTY(fw::TBitmap* Bitmap READ Bitmap WRITE SetBitmap)
    Q_PROPERTY(Quarvel::ImageEnums::TQuarvelImageDisplayMode DisplayMode READ DisplayMode WRITE SetDisplayMode)
    Q_CLASSINFO("default:DisplayMode", "idmProportional")
    Q_PROPERTY(Quarvel::ImageEnums::TQuarvelImageShape ImageShape READ ImageShape WRITE SetImageShape)
    Q_CLASSINFO("default:ImageShape", "isRectangle")
    Q_PROPERTY(
        Quarvel::ImageEnums::TQuarvelCircleAlignment CircleAlignment READ CircleAlignment WRITE SetCircleAlignment)
    Q_CLASSINFO("default:CircleAlignment", "caCenter")
    Q_PROPERTY(fw::TBounds* ImagePadding READ ImagePadding WRITE SetImagePadding)
    Q_PROPERTY(bool BorderVisible READ BorderVisible WRITE SetBorderVisible)
    Q_CLASSINFO("default:BorderVisible", "false")
    Q_PROPERTY(float BorderThickness READ BorderThickness WRITE SetBorderThickness)
    Q_CLASSINFO("default:BorderThickness", "1")
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
    Q_CLASSINFO("default:BorderColor", "$FF808080")
    Q_PROPERTY(float CornerRadius READ CornerRadius WRITE SetCornerRadius)
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
public:
    explicit TQuarvelAdvancedImage(fw::TComponent* AOwner);
    ~TQuarvelAdvancedImage() override;

    /// The list pictures come from. By default none.
    fw::TCustomImageList* ImageList() const { return FImageList; }
    void SetImageList(fw::TCustomImageList* Value);
    /// The list entry shown; below 0 (-1, the default) keeps the current picture.
    int32_t ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int32_t Value);
    /// A picture file, loaded when set; one that cannot be read leaves the picture as it was.
    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& Value);
    /// The picture. Owned; the setter copies, trims and clears FileName.
    fw::TBitmap* Bitmap() const { return FBitmap.get(); }
    void SetBitmap(fw::TBitmap* Value);
    /// By default idmProportional.
    TQuarvelImageDisplayMode DisplayMode() const { return FDisplayMode; }
    void SetDisplayMode(TQuarvelImageDisplayMode Value);
    /// By default isRectangle.
    TQuarvelImageShape ImageShape() const { return FImageShape; }
    void SetImageShape(TQuarvelImageShape Value);
    /// By default caCenter.
    TQuarvelCircleAlignment CircleAlignment() const { return FCircleAlignment; }
    void SetCircleAlignment(TQuarvelCircleAlignment Value);
    /// Room between the control's edge and the picture. Owned; the setter copies.
    fw::TBounds* ImagePadding() const { return FImagePadding.get(); }
    void SetImagePadding(fw::TBounds* Value);
    /// By default false.
    bool BorderVisible() const { return FBorderVisible; }
    void SetBorderVisible(bool Value);
    /// By default 1.
    float BorderThickness() const { return FBorderThickness; }
    void SetBorderThickness(float Value);
    /// By default $FF808080.
    fw::TAlphaColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(fw::TAlphaColor Value);
    /// The radius of isRoundedRect. By default 0.
    float CornerRadius() const { return FCornerRadius; }
    void SetCornerRadius(float Value);
    /// The theming component whose image group applies. By default none.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);

    void LoadFromFile(const QString& AFileName);
    void LoadFromDialog();
    /// Saves the picture by the file's extension; nothing for an empty picture. Errors reach the
    /// caller.
    void SaveToFile(const QString& AFileName) const;
    void LoadFromStream(QIODevice* AStream);
    void SaveToStream(QIODevice* AStream) const;
    void ClearImage();

    /// Where the picture goes, in local coordinates.
    fw::TRectF DisplayRect() const;
    /// The control's rectangle less ImagePadding.
    fw::TRectF ContentRect() const;

    void Loaded() override;

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    fw::TActionLinkClass GetActionLinkClass() const override;
    void ActionChange(fw::TBasicAction* Sender, bool CheckDefaults) override;
    void Paint() override;
    void Resize() override;

private:
    struct TScaledCache;

    void LoadFileImage();
    void LoadListImage();
    void TrimTransparentMargins();
    void ApplyShapeAndBorder();
    void ApplyControllerStyles(fw::TObject* Sender = nullptr);
    void BitmapChanged(fw::TObject* Sender);
    void PaddingChanged(fw::TObject* Sender);
    void ImageListChanged(fw::TObject* Sender);
    std::unique_ptr<fw::TBitmap> ScaleBitmapStepwise(int32_t W, int32_t H) const;
    const fw::TBitmap* GetScaledCache(int32_t W, int32_t H, bool Circle);
    void DrawScaled(fw::TCanvas* ACanvas, const fw::TRectF& Dest);
    void PaintPicture(fw::TCanvas* ACanvas);
    bool IsDestroying() const;

    fw::TCustomImageList* FImageList = nullptr;
    int32_t FImageIndex = -1;
    QString FFileName;
    std::unique_ptr<fw::TBitmap> FBitmap;
    TQuarvelImageDisplayMode FDisplayMode = TQuarvelImageDisplayMode::idmProportional;
    TQuarvelImageShape FImageShape = TQuarvelImageShape::isRectangle;
    TQuarvelCircleAlignment FCircleAlignment = TQuarvelCircleAlignment::caCenter;
    std::unique_ptr<fw::TBounds> FImagePadding;
    bool FBorderVisible = false;
    float FBorderThickness = 1;
    fw::TAlphaColor FBorderColor = 0xFF808080;
    float FCornerRadius = 0;
    TQuarvelStyleControllerLink FStyleController { this,
        fw::TNotifyEvent(this, &TQuarvelAdvancedImage::ApplyControllerStyles) };
    std::unique_ptr<fw::TImageLink> FImageLink;
    std::unique_ptr<TScaledCache> FCache;
};

/// Cuts a bitmap to the circle inscribed in it, with a one-pixel anti-aliased rim.
void ApplyCircleMask(fw::TBitmap& Bitmap);

} // namespace Quarvel
