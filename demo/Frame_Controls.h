#pragma once
// The controls page: the smaller components in an accordion of panels (radio buttons, an option
// selector, a breadcrumb list, ratings, badges, progress bars, images, switches, signature pads)
// and an SVG image list whose icon size and tint the user changes. The stored form is
// demo/Frame_Controls.fmx; the icons' glyphs are made in the constructor.

#include "framework/Forms.h"

#include <cstdint>

class QIODevice;

namespace fw {
class TFlowLayout;
} // namespace fw

namespace Quarvel {
class TQuarvelLayoutContainer;
class TQuarvelOptionSelectorItem;
class TQuarvelSVGImageList;
class TQuarvelTrackBar;
} // namespace Quarvel

class TFR_Controls : public fw::TFrame {
    Q_OBJECT
public:
    explicit TFR_Controls(fw::TComponent* AOwner);

    Q_INVOKABLE void tbSVGSizeChange(fw::TObject* Sender);
    Q_INVOKABLE void osSVGColourItemSelected(fw::TObject* Sender, Quarvel::TQuarvelOptionSelectorItem* Item);
    Q_INVOKABLE void QuarvelOptionSelector1ItemSelected(fw::TObject* Sender, Quarvel::TQuarvelOptionSelectorItem* Item);
    Q_INVOKABLE void QuarvelBreadCrumbList1ItemRemoved(fw::TObject* Sender);
    Q_INVOKABLE void RatingChange(fw::TObject* Sender, int32_t NewValue);
    Q_INVOKABLE void QuarvelAdvancedSignatureCapture1SignatureCaptured(fw::TObject* Sender, QIODevice* SignatureData);

private:
    /// Sizes the icon area to hold every icon at the slider's size in the area's current width.
    void UpdateIconAreaHeight();

    Quarvel::TQuarvelSVGImageList* FSVGImages = nullptr;
    Quarvel::TQuarvelLayoutContainer* FIconArea = nullptr;
    fw::TFlowLayout* FIconFlow = nullptr;
    Quarvel::TQuarvelTrackBar* FIconSize = nullptr;
};
