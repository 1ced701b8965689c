/*
 * Lets the user pick an image, describes it in a label and draws it in a preview box. The three
 * buttons differ only in the source they pass to PickImage, which sets up the dialog from the two
 * switches and opens it; the dialog's callback then rebuilds the text and repaints the box. The
 * picked image stays with the dialog, and both the text and the painting ask for it afresh, so the
 * page has no copy to keep in step.
 */
#include "demo/Frame_ImageDialog.h"

#include "controls/Quarvel.AdvancedSwitch.h"
#include "dialogs/Quarvel.ImageDialog.h"
#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/FormStreams.h"
#include "framework/Shapes.h"
#include "framework/SysUtils.h"
#include "richtext/Quarvel.AdvancedHTMLLabel.h"
#include "richtext/Quarvel.SVG.h"

#include <QFileInfo>
#include <QPointer>

#include <algorithm>
#include <array>

using namespace Quarvel;

namespace {

// Indexed by TQuarvelImageFormat.
const std::array<const char*, 9> FormatNames { "Other", "PNG", "JPEG", "GIF", "Bitmap", "WebP", "TIFF", "HEIC", "SVG" };

// A picked file is named by the user and an error message may quote it: either would otherwise be
// read as markup by the label.
QString EscapeHTML(const QString& Text)
{
    // Apply this to the foreign text alone, before it is joined to the page's own tags, or those
    // would be escaped too.
    return Text.toHtmlEscaped();
}

constexpr int32_t ScaledImageSize = 1600;
constexpr float PreviewInset = 12;
constexpr fw::TAlphaColor PlaceholderColor = 0xB0FFFFFF;

// Splits the spare room evenly: a width of 60 in a rectangle running from 10 to 110 leaves 40, so
// the result runs from 30 to 90. A size larger than R sticks out equally on both sides.
fw::TRectF CentredIn(const fw::TRectF& R, float Width, float Height)
{
    const float Left = R.Left + (R.Width() - Width) / 2;
    const float Top = R.Top + (R.Height() - Height) / 2;
    return fw::TRectF(Left, Top, Left + Width, Top + Height);
}

} // namespace

TFR_ImageDialog::TFR_ImageDialog(fw::TComponent* AOwner)
    : fw::TFrame(AOwner)
{
    fw::InitInheritedComponent(this);
    // The cast gives null when the name is not found or belongs to another type, so these pointers
    // are tested before use.
    FDialog = dynamic_cast<TQuarvelImageDialog*>(FindComponent(QStringLiteral("dlgImage")));
    FScaleSwitch = dynamic_cast<TQuarvelAdvancedSwitch*>(FindComponent(QStringLiteral("swScale")));
    FSVGOnlySwitch = dynamic_cast<TQuarvelAdvancedSwitch*>(FindComponent(QStringLiteral("swSVGOnly")));
    FInfo = dynamic_cast<TQuarvelAdvancedHTMLLabel*>(FindComponent(QStringLiteral("lblInfo")));
    FPreview = dynamic_cast<fw::TPaintBox*>(FindComponent(QStringLiteral("pbPreview")));
}

void TFR_ImageDialog::Initialise()
{
    if (FInitialised)
        return;
    FInitialised = true;
    UpdateInfo();
}

void TFR_ImageDialog::butPickClick(fw::TObject*)
{
    PickImage(TQuarvelImageSource::isAuto);
}

void TFR_ImageDialog::butPhotosClick(fw::TObject*)
{
    PickImage(TQuarvelImageSource::isPhotos);
}

void TFR_ImageDialog::butFilesClick(fw::TObject*)
{
    PickImage(TQuarvelImageSource::isFiles);
}

void TFR_ImageDialog::PickImage(TQuarvelImageSource Source)
{
    if (!FDialog)
        return;
    // Source, size limit and formats are all set on every pick, so a choice made for an earlier
    // one, such as SVG only, does not carry over.
    FDialog->SetSource(Source);
    // The condition covers both tests, so a missing switch counts as off and passes 0.
    FDialog->SetMaxImageSize(FScaleSwitch && FScaleSwitch->IsOn() ? ScaledImageSize : 0);
    FDialog->SetFormats(FSVGOnlySwitch && FSVGOnlySwitch->IsOn()
            ? TQuarvelImageFormats(ImageFormatFlag(TQuarvelImageFormat::ifSVG))
            : AllImageFormats());
    // The page may be gone by the time the dialog answers. The QPointer turns null when the page
    // is destroyed, so it must be tested before anything that goes through this.
    QPointer<TFR_ImageDialog> Guard(this);
    FDialog->ShowAsync([this, Guard](bool, TQuarvelPickedImage*) {
        if (!Guard)
            return;
        // Runs whatever the outcome, since a pick that failed can leave an error to show even
        // though there is no new image.
        UpdateInfo();
        if (FPreview)
            FPreview->Repaint();
    });
}

QString TFR_ImageDialog::BuildInfoHTML() const
{
    QString Html;
    // The error does not replace the rest: an image the dialog still holds is described below it.
    if (FDialog && !FDialog->LastError().isEmpty())
        Html = QStringLiteral("<font color=\"#FF8A80\"><b>Not used:</b> ") + EscapeHTML(FDialog->LastError())
            + QStringLiteral("</font><br><br>");

    const TQuarvelPickedImage* Image = FDialog ? FDialog->Image() : nullptr;
    if (Image) {
        // Only the last part of a path is shown, so pictures/cat.png appears as cat.png.
        const QString FileName = Image->FileName().isEmpty() ? QStringLiteral("(from the photo library)")
                                                             : QFileInfo(Image->FileName()).fileName();
        const fw::TBitmap* Bitmap = Image->Bitmap();
        // The format's number is the index into FormatNames, so a new format needs its name at the
        // same position there.
        Html += fw::Format(QStringLiteral("<b>Format:</b> %s %s<br><b>File:</b> %s<br><b>Bitmap:</b> %d x %d pixels"),
            { QString::fromLatin1(FormatNames[size_t(Image->Format())]), Image->MimeType(), EscapeHTML(FileName),
                Bitmap->Width(), Bitmap->Height() });
        // Bytes divided by 1024, to one decimal: 2560 bytes show as 2.5 KB.
        if (!Image->Data().isEmpty())
            Html += fw::Format(
                QStringLiteral("<br><b>Original file:</b> %.1n KB"), { double(Image->Data().size()) / 1024 });
        // EXIF orientation 1 means the picture was already upright, so only higher values are
        // mentioned.
        if (Image->Orientation() > 1)
            Html += fw::Format(
                QStringLiteral("<br><b>Turned upright:</b> EXIF orientation %d"), { Image->Orientation() });
        // The same test as in pbPreviewPaint, so this line appears just when the preview draws
        // from the document.
        if (Image->IsSVG() && Image->SVG())
            Html += fw::Format(
                QStringLiteral(
                    "<br><b>SVG:</b> %.0n x %.0n, drawn from the document at the preview's size, so it stays sharp"),
                { double(Image->SVG()->Width()), double(Image->SVG()->Height()) });
    } else {
        Html
            += QStringLiteral("Nothing picked yet. <b>Pick an image</b> opens the open dialog on a desktop, the system "
                              "picker on Android, and asks Photo Library or Files on iOS.");
    }
    // In the label's own wrapper, so that the text takes the look's colour now and at every look change.
    const fw::TAlphaColorRec Colour(FInfo ? FInfo->TextSettings()->FontColor() : fw::TAlphaColors::White);
    // Two hex digits per channel, with alpha left out: 255, 128, 0 gives #FF8000. Html is appended
    // after the formatting, so a percent sign in a file name is not taken for a placeholder.
    return QString::asprintf("<font color=\"#%02X%02X%02X\"><font size=\"12\">", Colour.R, Colour.G, Colour.B) + Html
        + QStringLiteral("</font></font>");
}

void TFR_ImageDialog::UpdateInfo()
{
    if (FInfo)
        FInfo->SetText(BuildInfoHTML());
}

void TFR_ImageDialog::pbPreviewPaint(fw::TObject* Sender, fw::TCanvas* Canvas)
{
    const auto* Box = dynamic_cast<fw::TControl*>(Sender);
    if (!Box || !Canvas)
        return;
    fw::TRectF R = Box->LocalRect();
    // Negative amounts shrink the rectangle on every side: a box 300 wide leaves 276 to draw in.
    R.Inflate(-PreviewInset, -PreviewInset);
    const TQuarvelPickedImage* Image = FDialog ? FDialog->Image() : nullptr;
    if (!Image) {
        Canvas->Fill()->SetKind(fw::TBrushKind::Solid);
        Canvas->Fill()->SetColor(PlaceholderColor);
        Canvas->Font()->SetSize(14);
        Canvas->FillText(R, QStringLiteral("The picked image shows here"), true, 1, {}, fw::TTextAlign::Center,
            fw::TTextAlign::Center);
        return;
    }
    // An SVG without a document falls through to the bitmap.
    if (Image->IsSVG() && Image->SVG())
        PaintSVG(Canvas, R);
    else
        PaintBitmap(Canvas, R);
}

// The document is drawn at the preview's own size, so an SVG stays sharp however large the box.
void TFR_ImageDialog::PaintSVG(fw::TCanvas* Canvas, const fw::TRectF& R) const
{
    // Relies on pbPreviewPaint having checked that the dialog, its image and the document exist.
    TQuarvelSVGDocument* Document = FDialog->Image()->SVG();
    fw::TSizeF Size = Document->FitSize(std::min(R.Width(), R.Height()));
    // Height is worked out first because it needs the old width: 400 x 200 in a width of 276
    // becomes 276 x 138. The test against zero keeps an empty size out of the division.
    if (Size.Width > R.Width() && Size.Width > 0) {
        Size.Height = Size.Height * R.Width() / Size.Width;
        Size.Width = R.Width();
    }
    // This step only shrinks, so the width fitted above stays within R.
    if (Size.Height > R.Height() && Size.Height > 0) {
        Size.Width = Size.Width * R.Height() / Size.Height;
        Size.Height = R.Height();
    }
    Document->Draw(Canvas, CentredIn(R, Size.Width, Size.Height), 1, 0);
}

// A picture is shrunk to fit but never enlarged.
void TFR_ImageDialog::PaintBitmap(fw::TCanvas* Canvas, const fw::TRectF& R) const
{
    const fw::TBitmap* Bitmap = FDialog->Image()->Bitmap();
    // Also keeps a zero width or height out of the divisions below.
    if (!Bitmap || Bitmap->IsEmpty())
        return;
    const float W = float(Bitmap->Width());
    const float H = float(Bitmap->Height());
    // The smallest ratio wins and 1 caps it: 1600 x 1200 in 400 x 400 takes 0.25 and becomes 400 x
    // 300, while 100 x 50 keeps its size.
    const float Scale = std::min({ 1.0f, R.Width() / W, R.Height() / H });
    Canvas->DrawBitmap(*Bitmap, fw::TRectF(0, 0, W, H), CentredIn(R, W * Scale, H * Scale), 1);
}

#include "moc_Frame_ImageDialog.cpp"
