#pragma once
// The image dialog page: three buttons pick an image through the image dialog, two switches set
// its size limit and its accepted formats, a paint box previews the picked bitmap or SVG document
// and an HTML label describes it.

#include "framework/Forms.h"

#include <cstdint>

namespace fw {
class TCanvas;
class TPaintBox;
struct TRectF;
} // namespace fw

namespace Quarvel {
class TQuarvelAdvancedHTMLLabel;
class TQuarvelAdvancedSwitch;
class TQuarvelImageDialog;
inline namespace ImageDialogEnums {
enum class TQuarvelImageSource : uint8_t;
}
} // namespace Quarvel

class TFR_ImageDialog : public fw::TFrame {
    Q_OBJECT
    Q_MOC_INCLUDE("framework/Canvas.h")
public:
    explicit TFR_ImageDialog(fw::TComponent* AOwner);

    /// The page's one-time set-up: the first description of what was picked.
    Q_INVOKABLE void Initialise();

    Q_INVOKABLE void butPickClick(fw::TObject* Sender);
    Q_INVOKABLE void butPhotosClick(fw::TObject* Sender);
    Q_INVOKABLE void butFilesClick(fw::TObject* Sender);
    Q_INVOKABLE void pbPreviewPaint(fw::TObject* Sender, fw::TCanvas* Canvas);

    /// The HTML the information label shows for the dialog's current state.
    QString BuildInfoHTML() const;

private:
    void PickImage(Quarvel::TQuarvelImageSource Source);
    void UpdateInfo();
    void PaintSVG(fw::TCanvas* Canvas, const fw::TRectF& R) const;
    void PaintBitmap(fw::TCanvas* Canvas, const fw::TRectF& R) const;

    bool FInitialised = false;
    Quarvel::TQuarvelImageDialog* FDialog = nullptr;
    Quarvel::TQuarvelAdvancedSwitch* FScaleSwitch = nullptr;
    Quarvel::TQuarvelAdvancedSwitch* FSVGOnlySwitch = nullptr;
    Quarvel::TQuarvelAdvancedHTMLLabel* FInfo = nullptr;
    fw::TPaintBox* FPreview = nullptr;
};
