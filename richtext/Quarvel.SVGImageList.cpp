// The SVG image list: SVG sources rendered to multi-resolution bitmaps, direct drawing at any
// requested size, and tints.

#include "richtext/Quarvel.SVGImageList.h"

#include "richtext/Quarvel.SVG.h"

#include "framework/Bitmap.h"
#include "framework/SysUtils.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace Quarvel {

using namespace fw;

namespace {

// Keeps SVG sources usable in two ways: as ready bitmaps at the fixed scales below, and as parsed
// documents drawn directly at a requested pixel size. A changed text, tint or box size ends in the
// source's Render, which rebuilds the bitmaps, resets the source rectangles of the layers bearing
// its name and notifies the list. DoBitmap later compares such a rectangle with BaseSize to choose
// between direct drawing and the framework's bitmaps. Rendering needs an owning SVG list that is
// neither loading nor being destroyed, so sources read from a stream wait for Loaded.
constexpr float RenderScales[] = { 1.0f, 1.5f, 2.0f, 3.0f };

QString ReadUtf8File(const QString& AFileName)
{
    QFile File(AFileName);
    if (!File.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(AFileName, File.errorString()));
    QByteArray Bytes = File.readAll();
    if (Bytes.startsWith("\xEF\xBB\xBF"))
        Bytes.remove(0, 3);
    return QString::fromUtf8(Bytes);
}

bool IsLoadingOrDestroying(const TComponent* C)
{
    return C->ComponentState().testFlag(csLoading) || C->ComponentState().testFlag(csDestroying);
}

} // namespace

// ---------------------------------------------------------------- TQuarvelSVGSourceItem

TQuarvelSVGSourceItem::TQuarvelSVGSourceItem()
    : FDocument(std::make_unique<TQuarvelSVGDocument>())
{
}

TQuarvelSVGSourceItem::~TQuarvelSVGSourceItem()
{
    LeaveCollection(); // while still this class, for the collection's notifications
}

void TQuarvelSVGSourceItem::Assign(TPersistent* Source)
{
    TCustomSourceItem::Assign(Source);
    auto* Other = qobject_cast<TQuarvelSVGSourceItem*>(Source);
    if (!Other)
        return;
    // Both comparisons must be taken before the fields are overwritten; afterwards they could no
    // longer tell what changed.
    const bool ColorChanged = FColor != Other->FColor;
    const bool TextChanged = FSVG != Other->FSVG;
    // Stored directly and ahead of the text, so the render that SetSVG starts already uses the new
    // tint.
    FColor = Other->FColor;
    SetSVG(Other->FSVG);
    // The text setter renders only for a new text; a new colour alone is rendered here so that
    // the copied bitmaps show the copied tint.
    if (ColorChanged && !TextChanged)
        Render();
}

void TQuarvelSVGSourceItem::SetSVG(const QString& Value)
{
    if (FSVG == Value)
        return;
    FSVG = Value;
    FDocument->LoadFromText(FSVG);
    Render();
}

void TQuarvelSVGSourceItem::SetColor(TAlphaColor Value)
{
    if (FColor == Value)
        return;
    FColor = Value;
    Render();
}

TQuarvelSVGImageList* TQuarvelSVGSourceItem::SVGImageList() const
{
    return qobject_cast<TQuarvelSVGImageList*>(ImageList());
}

// Since 0 means "not set", a source cannot opt out of the list's tint with it: own 0 and list
// 0xFFFF0000 give 0xFFFF0000.
TAlphaColor TQuarvelSVGSourceItem::EffectiveColor() const
{
    if (FColor != 0)
        return FColor;
    const TQuarvelSVGImageList* List = SVGImageList();
    return List ? List->Color() : 0;
}

void TQuarvelSVGSourceItem::LoadFromFile(const QString& AFileName)
{
    SetSVG(ReadUtf8File(AFileName));
}

void TQuarvelSVGSourceItem::Render()
{
    TQuarvelSVGImageList* List = SVGImageList();
    // Returning before the Clear below leaves the bitmaps of a plain bitmap source untouched.
    if (!IsSVG() || !List || IsLoadingOrDestroying(List))
        return;
    // One change for the list, however many bitmaps and layers are touched.
    TUpdateScope<TCustomImageList> Update(List);
    MultiResBitmap()->Clear();
    if (!FDocument->IsEmpty()) {
        int32_t W = 1, H = 1;
        List->BaseSize(*FDocument, W, H);
        const TAlphaColor Tint = EffectiveColor();
        // Each scale is drawn anew from the document instead of enlarging a smaller bitmap. A base
        // size of 32 by 16 gives bitmaps of 32 by 16, 48 by 24, 64 by 32 and 96 by 48.
        for (const float Scale : RenderScales) {
            const auto Bitmap = FDocument->CreateBitmap(
                int32_t(fw::Round(double(W) * Scale)), int32_t(fw::Round(double(H) * Scale)), Tint);
            TCustomBitmapItem* Item = MultiResBitmap()->Add();
            Item->SetScale(Scale);
            Item->SetBitmap(Bitmap.get());
        }
        TDestinationCollection* Destinations = List->Destination();
        for (int32_t D = 0; D < Destinations->Count(); ++D) {
            TLayers* Layers = Destinations->Items(D)->Layers();
            // Layers refer to a source by name. Their rectangle is in scale-1 units, so it takes W
            // and H whatever the bitmap scale, and a rectangle set otherwise lasts only until the
            // next render.
            for (int32_t L = 0; L < Layers->Count(); ++L)
                if (Layers->Items(L)->Name().compare(Name(), Qt::CaseInsensitive) == 0)
                    Layers->Items(L)->SourceRect()->SetRect(TRectF(0, 0, float(W), float(H)));
        }
    }
    // Reached for an empty picture too, because its old bitmaps were dropped above.
    List->ClearCache();
    List->Change();
}

// ---------------------------------------------------------------- TQuarvelSVGImageList

TQuarvelSVGImageList::TQuarvelSVGImageList(TComponent* AOwner)
    : TImageList(AOwner)
{
}

TQuarvelSVGImageList::~TQuarvelSVGImageList() = default;

TSourceCollection* TQuarvelSVGImageList::CreateSource()
{
    // Naming the item class here is what lets AddSVG downcast the result of Add without a check.
    return new TSourceCollection(this, TItemClass<TQuarvelSVGSourceItem>());
}

void TQuarvelSVGImageList::Loaded()
{
    // The inherited call comes first because Render does nothing while the list still counts as
    // loading.
    TImageList::Loaded();
    RenderSVGs();
}

void TQuarvelSVGImageList::SetSVGSize(int32_t Value)
{
    if (FSVGSize == Value || Value <= 0)
        return;
    FSVGSize = Value;
    RenderSVGs();
}

void TQuarvelSVGImageList::SetColor(TAlphaColor Value)
{
    if (FColor == Value)
        return;
    FColor = Value;
    RenderSVGs();
}

void TQuarvelSVGImageList::RenderSVGs()
{
    // Encloses the update scope each Render opens, so that many sources are reported as one
    // change.
    TUpdateScope<TCustomImageList> Update(this);
    for (int32_t I = 0; I < Source()->Count(); ++I)
        if (auto* Item = qobject_cast<TQuarvelSVGSourceItem*>(Source()->Items(I)))
            Item->Render();
}

void TQuarvelSVGImageList::BaseSize(const TQuarvelSVGDocument& Doc, int32_t& W, int32_t& H) const
{
    const TSizeF Fit = Doc.FitSize(float(FSVGSize));
    // Rounded in double: a picture of extreme proportions must not overflow the conversion.
    W = int32_t(std::clamp<double>(double(fw::Round(Fit.Width)), 1, 1 << 16));
    // The lower bound matters for thin pictures: 1000 by 1 fitted into 32 gives a height of 0.032,
    // which rounds to 0 and is raised to 1.
    H = int32_t(std::clamp<double>(double(fw::Round(Fit.Height)), 1, 1 << 16));
}

TQuarvelSVGSourceItem* TQuarvelSVGImageList::FindSVGSource(const QString& AName) const
{
    const int32_t Index = Source()->IndexOf(AName);
    if (Index < 0)
        return nullptr;
    auto* Item = qobject_cast<TQuarvelSVGSourceItem*>(Source()->Items(Index));
    // A source of the right class but without SVG text counts as not found, so callers fall back
    // to its bitmaps.
    return Item && Item->IsSVG() ? Item : nullptr;
}

int32_t TQuarvelSVGImageList::AddSVG(const QString& AName, const QString& ASVG)
{
    TQuarvelSVGSourceItem* Item = nullptr;
    // An empty name is never looked up, so each unnamed call makes a new source.
    const int32_t Index = AName.isEmpty() ? -1 : Source()->IndexOf(AName);
    if (Index >= 0) {
        Item = qobject_cast<TQuarvelSVGSourceItem*>(Source()->Items(Index));
        if (!Item)
            throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    } else {
        Item = static_cast<TQuarvelSVGSourceItem*>(Source()->Add());
        if (!AName.isEmpty())
            Item->SetName(AName);
    }
    Item->SetSVG(ASVG);
    TDestinationCollection* Destinations = Destination();
    for (int32_t D = 0; D < Destinations->Count(); ++D) {
        TLayers* Layers = Destinations->Items(D)->Layers();
        // Only a destination made of this single layer is reused; one that combines the picture
        // with others does not count.
        if (Layers->Count() == 1 && Layers->Items(0)->Name().compare(Item->Name(), Qt::CaseInsensitive) == 0)
            return D;
    }
    TCustomDestinationItem* Dest = Destinations->Add();
    Dest->Layers()->Add()->SetName(Item->Name());
    // SetSVG may have rendered before this layer existed. Rendering again, once the layer has its
    // name, gives it its source rectangle.
    Item->Render();
    return Dest->Index();
}

int32_t TQuarvelSVGImageList::AddSVGFile(const QString& AFileName, const QString& AName)
{
    // Only the last extension is dropped: "home.dark.svg" becomes "home.dark".
    const QString Name = AName.isEmpty() ? QFileInfo(AFileName).completeBaseName() : AName;
    return AddSVG(Name, ReadUtf8File(AFileName));
}

bool TQuarvelSVGImageList::DrawSVG(TCanvas* ACanvas, const TRectF& ARect, const QString& AName, float AOpacity)
{
    TQuarvelSVGSourceItem* Item = FindSVGSource(AName);
    if (!Item || !ACanvas || Item->Document()->IsEmpty())
        return false;
    Item->Document()->Draw(ACanvas, ARect, AOpacity, Item->EffectiveColor());
    return true;
}

std::unique_ptr<TBitmap> TQuarvelSVGImageList::DoBitmap(TSizeF ASize, int32_t Index)
{
    // Rounded up so that a fractional request is fully covered: 20.2 becomes 21.
    const int32_t W = int32_t(std::ceil(ASize.Width)), H = int32_t(std::ceil(ASize.Height));
    if (Index < 0 || Index >= Count() || W < 1 || H < 1)
        return TImageList::DoBitmap(ASize, Index);
    TLayers* Layers = Destination()->Items(Index)->Layers();
    TQuarvelSVGSourceItem* Item = Layers->Count() == 1 ? FindSVGSource(Layers->Items(0)->Name()) : nullptr;
    if (!Item || Item->Document()->IsEmpty())
        return TImageList::DoBitmap(ASize, Index);
    // Only a layer that shows the whole picture is drawn directly; a cut-out is the framework's.
    int32_t BW = 1, BH = 1;
    BaseSize(*Item->Document(), BW, BH);
    const TRectF R = Layers->Items(0)->SourceRect()->Rect();
    // The tolerance of one unit absorbs rounding. With a base size of 32 by 16, a rectangle of 16
    // by 16 differs by 16 in width and is treated as a cut-out.
    if (R.Left != 0 || R.Top != 0 || std::fabs(R.Width() - BW) > 1 || std::fabs(R.Height() - BH) > 1)
        return TImageList::DoBitmap(ASize, Index);
    auto Bitmap = std::make_unique<TBitmap>(W, H);
    Bitmap->SetBitmapScale(1);
    Bitmap->Clear(0);
    TCanvas* Canvas = Bitmap->Canvas();
    if (Canvas->BeginScene()) {
        // Ends the scene when the block is left, also by an exception. If the scene cannot begin,
        // the cleared bitmap is returned as it is.
        struct TSceneEnd {
            TCanvas* C;
            ~TSceneEnd() { C->EndScene(); }
        } SceneEnd { Canvas };
        Item->Document()->Draw(Canvas, TRectF(0, 0, float(W), float(H)), 1, Item->EffectiveColor());
    }
    return Bitmap;
}

} // namespace Quarvel

#include "moc_Quarvel.SVGImageList.cpp"
