/*
 * Fills a flow layout with one glyph for each image in the SVG list, then lets a slider resize
 * them and a selector tint them. Resizing also recalculates the height class of the surrounding
 * area, so that the rows fit. The parts are looked up by name and may be null, so the methods that
 * use them check first. The remaining handlers only report a control's event in a toast.
 */
#include "demo/Frame_Controls.h"

#include "core/Quarvel.Controls.h"
#include "core/Quarvel.Types.h"
#include "demo/untSupport.h"
#include "framework/FlowLayout.h"
#include "framework/FormStreams.h"
#include "framework/ImageList.h"
#include "input/Quarvel.QuarvelOptionSelector.h"
#include "navigation/Quarvel.BreadCrumbList.h"
#include "richtext/Quarvel.SVGImageList.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Quarvel;

namespace {

// The tints of the colour selector by item index; 0 leaves every icon in its own colours.
constexpr std::array<fw::TAlphaColor, 4> ControlsPageTints { 0u, 0xFFFFFFFFu, 0xFF1E90FFu, 0xFFFF8C00u };

void ControlsPageNotice(const QString& Message)
{
    ShowDemoToast(Message, TToastStyle::tsInfo, TToastIconType::itInfo, TToastPosition::tpTopCenter);
}

} // namespace

TFR_Controls::TFR_Controls(fw::TComponent* AOwner)
    : fw::TFrame(AOwner)
{
    fw::InitInheritedComponent(this);
    // A part that is missing or of another type gives null here instead of an error.
    FSVGImages = dynamic_cast<TQuarvelSVGImageList*>(FindComponent(QStringLiteral("SVGImageList1")));
    FIconArea = dynamic_cast<TQuarvelLayoutContainer*>(FindComponent(QStringLiteral("lcSVGIcons")));
    FIconFlow = dynamic_cast<fw::TFlowLayout*>(FindComponent(QStringLiteral("flowSVG")));
    FIconSize = dynamic_cast<TQuarvelTrackBar*>(FindComponent(QStringLiteral("tbSVGSize")));
    // The icon area is not tested, because the glyphs can be made without it; only the height
    // update needs it.
    if (!FSVGImages || !FIconFlow || !FIconSize)
        return;
    // The icon area keeps its stored height class until the slider first moves.
    const float Size = FIconSize->Value();
    for (int32_t I = 0; I < FSVGImages->Count(); ++I) {
        auto* Glyph = fw::Create<fw::TGlyph>(this);
        Glyph->SetParent(FIconFlow);
        Glyph->SetSize(Size, Size);
        // The glyphs share the one list and differ by index, so a tint set on the list reaches
        // them all.
        Glyph->SetImages(FSVGImages);
        Glyph->SetImageIndex(I);
        Glyph->SetHitTest(false);
    }
}

void TFR_Controls::tbSVGSizeChange(fw::TObject* /*Sender*/)
{
    if (!FIconFlow || !FIconSize)
        return;
    const float Size = FIconSize->Value();
    // Resizes every child of the flow, so it should hold nothing but icons.
    for (fw::TControl* Icon : FIconFlow->Controls())
        Icon->SetSize(Size, Size);
    UpdateIconAreaHeight();
}

void TFR_Controls::UpdateIconAreaHeight()
{
    if (!FIconArea || !FIconFlow || !FIconSize)
        return;
    const int32_t S = int32_t(std::lround(FIconSize->Value()));
    const float W = FIconArea->Width();
    const float G = FIconFlow->HorizontalGap();
    // The last icon in a row needs no gap after it, hence W + G. With a width of 400, a gap of 8
    // and icons of 32, 408 / 40 gives 10 columns. The minimum of 1 keeps the division below valid
    // when the area is narrower than one icon.
    const int32_t Columns = std::max(1, int32_t(std::trunc((W + G) / (float(S) + G))));
    // Rounds up, so a part-filled row counts: 25 icons in 10 columns make 34 / 10 = 3 rows.
    const int32_t Rows = (FIconFlow->ControlsCount() + Columns - 1) / Columns;
    // Gaps lie only between rows. Three rows of 32 with a vertical gap of 8 need 96 + 16 + 4 =
    // 116.
    const int32_t Height = S * Rows + std::max(Rows - 1, 0) * int32_t(std::lround(FIconFlow->VerticalGap())) + 4;
    const QString Classes = QStringLiteral("col-12 m-1 h-%1px").arg(Height);
    // Writing the same classes would lay the grid out again for nothing.
    if (FIconArea->QuarvelCSS()->CSSClasses() != Classes)
        FIconArea->QuarvelCSS()->SetCSSClasses(Classes);
}

void TFR_Controls::osSVGColourItemSelected(fw::TObject* /*Sender*/, TQuarvelOptionSelectorItem* Item)
{
    if (!FSVGImages || !Item)
        return;
    const int32_t Index = Item->Index();
    // An option beyond the table leaves the current tint unchanged.
    if (Index >= 0 && Index < int32_t(ControlsPageTints.size()))
        FSVGImages->SetColor(ControlsPageTints[size_t(Index)]);
}

void TFR_Controls::QuarvelOptionSelector1ItemSelected(fw::TObject* /*Sender*/, TQuarvelOptionSelectorItem* Item)
{
    if (Item)
        ControlsPageNotice(QStringLiteral("Selected ") + Item->Text() + QStringLiteral(" (OnItemSelected)"));
}

void TFR_Controls::QuarvelBreadCrumbList1ItemRemoved(fw::TObject* Sender)
{
    const auto* List = dynamic_cast<TQuarvelBreadCrumbList*>(Sender);
    if (!List)
        return;
    // The text is what remains after the removal, so an empty one means that the last filter has
    // gone.
    const QString Filters = List->FilterString();
    ControlsPageNotice(
        Filters.isEmpty() ? QStringLiteral("All filters removed") : QStringLiteral("Remaining filters: ") + Filters);
}

void TFR_Controls::RatingChange(fw::TObject* /*Sender*/, int32_t NewValue)
{
    ControlsPageNotice(QStringLiteral("Rating changed to %1").arg(NewValue));
}

void TFR_Controls::QuarvelAdvancedSignatureCapture1SignatureCaptured(fw::TObject* /*Sender*/, QIODevice* SignatureData)
{
    // A null device is reported as 0 bytes; otherwise only its size is read, not its content.
    const qint64 Bytes = SignatureData ? SignatureData->size() : 0;
    ControlsPageNotice(QStringLiteral("Signature captured (%1 bytes)").arg(Bytes));
}

#include "moc_Frame_Controls.cpp"
