// The HTML label's render cache: each label keeps its last drawing in a bitmap at the scene's
// scale and repaints by copying it while nothing the drawing depends on has changed. All labels
// share one pixel budget; the least recently drawn lose their bitmaps first.

#include "richtext/Quarvel.AdvancedHTMLLabel.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/ImageList.h"

#include <QList>
#include <QScopedValueRollback>

#include <cmath>

namespace Quarvel {

namespace {

constexpr int64_t MaxCachePixels = 4194304; // 2048 x 2048
constexpr int64_t CachePixelBudget = 8388608;

// Main thread only, like the labels that use them.
QList<TQuarvelAdvancedHTMLLabel*>& RenderCacheLabels()
{
    static QList<TQuarvelAdvancedHTMLLabel*> Labels;
    return Labels;
}

int64_t GRenderCachePixels = 0;

// Whether a drawing of Pw x Ph device pixels may be cached.
bool FitsCache(double Pw, double Ph)
{
    return Pw > 0 && Ph > 0 && Pw * Ph <= double(MaxCachePixels);
}

} // namespace

int64_t TQuarvelAdvancedHTMLLabel::RenderCachePixels()
{
    return GRenderCachePixels;
}

QString TQuarvelAdvancedHTMLLabel::BuildCacheKey(float Scale) const
{
    const fw::TTextSettings* S = TextSettings();
    const fw::TFont* F = S->Font();
    const fw::TFontStyles St = F->Style();
    QString Key = QString::asprintf(
        "%.3f|%.3f|%.3f|%d|%d|%s|%.3f|%d%d%d%d|%x|%d|%d|%d|%d|%x|%.3f|%d|%d|%s|%d|%p|%d|%.3f", double(Width()),
        double(Height()), double(Scale), int(FHTMLText), int(Enabled()), F->Family().toUtf8().constData(),
        double(F->Size()), int(St.testFlag(fw::fsBold)), int(St.testFlag(fw::fsItalic)),
        int(St.testFlag(fw::fsUnderline)), int(St.testFlag(fw::fsStrikeOut)), S->FontColor(), int(S->HorzAlign()),
        int(S->VertAlign()), int(S->WordWrap()), int(S->Trimming()), FBackgroundColour, double(FLineSpacing),
        int(FTruncateMode), FMaxLines, FTruncateText.toUtf8().constData(), int(FAutoWrap),
        static_cast<const void*>(FImageList), FImageList ? FImageList->Count() : -1, double(FBulletIndent));
    return Key;
}

bool TQuarvelAdvancedHTMLLabel::CacheTextsCurrent() const
{
    return FCacheSource == FHTMLSource && FCachePlainText == FPlainText && FCacheText == Text();
}

bool TQuarvelAdvancedHTMLLabel::PaintFromCache()
{
    fw::TCanvas* C = Canvas();
    if (!C)
        return false;
    float Scale = C->Scale();
    if (!(Scale > 0))
        Scale = 1;
    // A label too large for the cache (a long text at its full height) draws directly, and builds
    // no key for a drawing it cannot keep.
    if (!FitsCache(std::ceil(double(Width()) * Scale), std::ceil(double(Height()) * Scale))) {
        ReleaseRenderCache();
        return false;
    }
    const QString Key = BuildCacheKey(Scale);
    if (!FCacheBitmap || Key != FCacheKey || !CacheTextsCurrent()) {
        if (!RenderToCache(Scale, Key))
            return false;
    }
    const fw::TBitmap& B = *FCacheBitmap;
    C->DrawBitmap(B, fw::TRectF(0, 0, float(B.Width()), float(B.Height())),
        fw::TRectF(0, 0, FCacheSize.Width, FCacheSize.Height), AbsoluteOpacity(), false);
    TouchCacheList();
    return true;
}

bool TQuarvelAdvancedHTMLLabel::RenderToCache(float Scale, const QString& Key)
{
    const double Pw = std::ceil(double(Width()) * Scale);
    const double Ph = std::ceil(double(Height()) * Scale);
    if (!FitsCache(Pw, Ph)) {
        ReleaseRenderCache();
        return false;
    }
    const int32_t W = int32_t(Pw), H = int32_t(Ph);
    if (FCacheBitmap && (FCacheBitmap->Width() != W || FCacheBitmap->Height() != H))
        ReleaseRenderCache();
    if (!FCacheBitmap) {
        FCacheBitmap = std::make_unique<fw::TBitmap>(W, H);
        FCacheBitmap->SetBitmapScale(Scale);
        GRenderCachePixels += int64_t(W) * H;
    }
    {
        const QScopedValueRollback<bool> Rendering(FRenderingCache, true);
        const QScopedValueRollback<fw::TCanvas*> Target(FDrawCanvas, FCacheBitmap->Canvas());
        fw::TCanvas* C = FDrawCanvas;
        if (C->BeginScene()) {
            C->Clear(0);
            // The bitmap holds device pixels; the label draws in its own logical ones.
            C->SetMatrix(fw::TMatrix::CreateScaling(Scale, Scale));
            try {
                DrawContent();
            } catch (...) {
                C->EndScene();
                throw;
            }
            C->EndScene();
        }
    }
    if (!FCacheBitmap)
        return false;
    // The drawing may have changed the label's height (auto size). A bitmap drawn for the old
    // size would be stretched over the new one: this paint draws directly, the next renders anew.
    if (std::ceil(double(Width()) * Scale) != Pw || std::ceil(double(Height()) * Scale) != Ph) {
        ReleaseRenderCache();
        return false;
    }
    FCacheKey = Key;
    FCacheSource = FHTMLSource;
    FCachePlainText = FPlainText;
    FCacheText = Text();
    FCacheSize = fw::TSizeF(Width(), Height());
    TouchCacheList();
    QList<TQuarvelAdvancedHTMLLabel*>& Labels = RenderCacheLabels();
    while (GRenderCachePixels > CachePixelBudget && Labels.size() > 1) {
        TQuarvelAdvancedHTMLLabel* Oldest = Labels.first();
        if (Oldest == this)
            break; // the label that just rendered keeps its cache
        Oldest->ReleaseRenderCache();
    }
    return true;
}

void TQuarvelAdvancedHTMLLabel::ReleaseRenderCache()
{
    if (FCacheBitmap) {
        GRenderCachePixels -= int64_t(FCacheBitmap->Width()) * FCacheBitmap->Height();
        FCacheBitmap.reset();
    }
    FCacheKey.clear();
    FCacheSource.clear();
    FCachePlainText.clear();
    FCacheText.clear();
    RemoveFromCacheList();
}

void TQuarvelAdvancedHTMLLabel::TouchCacheList()
{
    QList<TQuarvelAdvancedHTMLLabel*>& Labels = RenderCacheLabels();
    if (!Labels.isEmpty() && Labels.last() == this)
        return;
    Labels.removeOne(this);
    Labels.append(this);
}

void TQuarvelAdvancedHTMLLabel::RemoveFromCacheList()
{
    RenderCacheLabels().removeOne(this);
}

} // namespace Quarvel
