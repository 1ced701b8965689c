// TQuarvelEdit: the CSS-aware edit with a left image and a link text at the right end, and the
// safe opening of the link's address.
//
// The adornments are plain child controls of the edit: a glyph shows a list image as it is, an
// image control shows a prepared bitmap (the edit's own, or a list image that is tinted), and a
// text control shows the link. Whatever places them also moves the left and right margins of the
// style's "content" part, which the edit lays its text out in, so the text keeps clear of them.

#include "core/Quarvel.Controls.h"

#include "framework/Canvas.h"
#include "framework/Platform.h"
#include "framework/Root.h"
#include "framework/SysUtils.h"
#include "framework/TextLayout.h"
#include "framework/TextSettings.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

// The least distance of an adornment from the edit's edge, whatever the style's margins.
constexpr float MinAdornmentEdge = 6;
// The link is measured unwrapped in a box no link text reaches.
constexpr float LinkMeasureLimit = 10000;
// Device pixels per logical pixel assumed for a list image while the edit is in no scene, so
// that it stays sharp on the high-density screens it may later be shown on.
constexpr float SceneScaleWithoutScene = 2;

float NotNegative(float Value)
{
    return Value > 0 ? Value : 0; // NaN counts as negative.
}

/// The width the link takes: its text in its font, underlined as it is under the pointer, so
/// that hovering never needs more room; whole pixels plus one on each side.
float MeasureLinkWidth(const QString& Text, fw::TFont* Font)
{
    fw::TTextLayout Layout;
    Layout.BeginUpdate();
    Layout.SetText(Text);
    Layout.SetFont(Font); // a copy: the underline stays off the link itself
    Layout.Font()->SetStyle(Font->Style() | fw::TFontStyle::fsUnderline);
    Layout.SetWordWrap(false);
    Layout.SetMaxSize(fw::TSizeF(LinkMeasureLimit, LinkMeasureLimit));
    Layout.EndUpdate();
    return std::ceil(Layout.TextWidth()) + 2;
}

/// Makes an adornment part of the edit without making it part of the form.
void AdoptAdornment(fw::TControl* Adornment, fw::TControl* Edit)
{
    Adornment->SetStored(false);
    Adornment->SetLocked(true);
    Edit->AddObject(Adornment);
}

} // namespace

// ---------------------------------------------------------------- lifetime

TQuarvelEdit::TQuarvelEdit(fw::TComponent* AOwner)
    : TQuarvelStyledCSSControl(AOwner, 38)
    , FLeftImage(std::make_unique<fw::TBitmap>())
{
    HearRemovalsOnly();
    FLeftImage->SetOnChange(fw::TNotifyEvent(this, &TQuarvelEdit::LeftImageChanged));
}

TQuarvelEdit::~TQuarvelEdit()
{
    // The bitmap goes with this part of the edit; nothing may tell a half-destroyed edit of it.
    FLeftImage->SetOnChange(fw::TNotifyEvent());
}

void TQuarvelEdit::Loaded()
{
    fw::TEdit::Loaded();
    UpdateAdornments();
    ControlsDetail::RequestRedraw(this);
}

void TQuarvelEdit::Resize()
{
    // The OnResize handler that the inherited Resize runs may free the edit.
    const fw::TLiveGuard<TQuarvelEdit> Alive(this);
    fw::TEdit::Resize();
    if (!Alive)
        return;
    UpdateAdornments();
    ControlsDetail::RequestRedraw(this);
}

void TQuarvelEdit::Painting()
{
    fw::TEdit::Painting(); // loads a pending style first
    if (!FLinkText.isEmpty() || HasLeftImage() || FTextContent)
        UpdateAdornments();
}

void TQuarvelEdit::RealignButtonsContainer()
{
    fw::TEdit::RealignButtonsContainer();
    UpdateAdornments();
}

void TQuarvelEdit::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TEdit::Notification(AComponent, Operation);
    if (Operation != fw::TOperation::opRemove || !AComponent || AComponent != FImages)
        return;
    FImages = nullptr;
    if (FGlyphCtrl)
        FGlyphCtrl->SetImages(nullptr);
    ImageChanged();
}

// ---------------------------------------------------------------- properties

void TQuarvelEdit::SetLeftImage(fw::TBitmap* Value)
{
    // The owned bitmap's change event prepares the image again.
    if (Value)
        FLeftImage->Assign(Value);
    else
        FLeftImage->SetSize(0, 0);
}

bool TQuarvelEdit::IsLeftImageStored() const
{
    return !FLeftImage->IsEmpty();
}

void TQuarvelEdit::SetImages(fw::TCustomImageList* Value)
{
    if (FImages == Value)
        return;
    fw::ReplaceFreeNotification(this, FImages, Value);
    if (FGlyphCtrl)
        FGlyphCtrl->SetImages(FImages);
    ImageChanged();
}

void TQuarvelEdit::SetImageIndex(int32_t Value)
{
    if (FImageIndex == Value)
        return;
    FImageIndex = Value;
    if (FGlyphCtrl)
        FGlyphCtrl->SetImageIndex(FImageIndex);
    ImageChanged();
}

void TQuarvelEdit::SetImageSize(float Value)
{
    Value = NotNegative(Value);
    if (FImageSize == Value)
        return;
    FImageSize = Value;
    ImageChanged();
}

void TQuarvelEdit::SetImageSpacing(float Value)
{
    Value = NotNegative(Value);
    if (FImageSpacing == Value)
        return;
    FImageSpacing = Value;
    UpdateAdornments();
}

void TQuarvelEdit::SetImageTintColor(fw::TAlphaColor Value)
{
    if (FImageTintColor == Value)
        return;
    FImageTintColor = Value;
    ImageChanged();
}

void TQuarvelEdit::SetLinkText(const QString& Value)
{
    if (FLinkText == Value)
        return;
    FLinkText = Value;
    UpdateAdornments();
}

void TQuarvelEdit::SetLinkColor(fw::TAlphaColor Value)
{
    if (FLinkColor == Value)
        return;
    FLinkColor = Value;
    // Only the colour changes, so nothing needs placing again.
    if (FLinkCtrl)
        FLinkCtrl->SetFontColor(FLinkColor);
}

void TQuarvelEdit::SetLinkSpacing(float Value)
{
    Value = NotNegative(Value);
    if (FLinkSpacing == Value)
        return;
    FLinkSpacing = Value;
    UpdateAdornments();
}

void TQuarvelEdit::SetOnImageClick(const fw::TNotifyEvent& Value)
{
    FOnImageClick = Value;
    // Without a handler the image lets clicks through to the edit, which then takes the focus.
    const bool Clickable = bool(FOnImageClick);
    if (FImageCtrl)
        FImageCtrl->SetHitTest(Clickable);
    if (FGlyphCtrl)
        FGlyphCtrl->SetHitTest(Clickable);
}

bool TQuarvelEdit::HasListImage() const
{
    return FImages && FImageIndex >= 0 && FImageIndex < FImages->Count();
}

bool TQuarvelEdit::HasLeftImage() const
{
    return HasListImage() || !FLeftImage->IsEmpty();
}

void TQuarvelEdit::ImageChanged()
{
    FImageDirty = true;
    UpdateAdornments();
}

void TQuarvelEdit::LeftImageChanged(fw::TObject*)
{
    ImageChanged();
}

// ---------------------------------------------------------------- adornments

void TQuarvelEdit::UpdateAdornments()
{
    if (FRealigningAdornments)
        return;
    const auto State = ComponentState();
    if (State.testFlag(fw::csLoading) || State.testFlag(fw::csDestroying))
        return;
    // Placing an adornment realigns the edit, which may ask for this again.
    QScopedValueRollback<bool> Guard(FRealigningAdornments, true);

    const bool FromList = HasListImage();
    const bool ShowImage = HasLeftImage() && FImageSize > 0;
    const bool ShowLink = !FLinkText.isEmpty();
    // A tint needs a recoloured copy, which only the image control can show.
    const bool UseGlyph = FromList && FImageTintColor == 0;

    TrackTextContent();
    const float LeftEdge = std::max(FBaseMarginLeft, MinAdornmentEdge);
    const float RightEdge = std::max(FBaseMarginRight, MinAdornmentEdge);
    const float LeftExtra = PlaceImage(ShowImage, UseGlyph, LeftEdge);
    const float RightExtra = PlaceLink(ShowLink, RightEdge);
    if (FTextContent)
        ApplyTextMargins(LeftExtra, RightExtra);
}

fw::TControl* TQuarvelEdit::FindTextContent() const
{
    // The edit is always drawn from its style, whose "content" part holds the text.
    return ContentControl();
}

void TQuarvelEdit::TrackTextContent()
{
    fw::TControl* Content = FindTextContent();
    if (!Content) {
        FTextContent = nullptr;
        return;
    }
    const float Left = Content->Margins()->Left();
    const float Right = Content->Margins()->Right();
    // A new style part, or margins someone else moved, give the base the edit adds to.
    if (Content == FTextContent.data() && Left == FAppliedMarginLeft && Right == FAppliedMarginRight)
        return;
    FTextContent = Content;
    FBaseMarginLeft = Left;
    FBaseMarginRight = Right;
}

float TQuarvelEdit::PlaceImage(bool ShowImage, bool UseGlyph, float LeftEdge)
{
    if (FGlyphCtrl)
        FGlyphCtrl->SetVisible(ShowImage && UseGlyph);
    if (FImageCtrl)
        FImageCtrl->SetVisible(ShowImage && !UseGlyph);
    if (!ShowImage)
        return 0;

    const float Top = (Height() - FImageSize) / 2;
    const fw::TRectF Bounds(LeftEdge, Top, LeftEdge + FImageSize, Top + FImageSize);
    const bool Clickable = bool(FOnImageClick);
    if (UseGlyph) {
        fw::TGlyph* Glyph = GlyphCtrl();
        PlaceAdornment(Glyph, Bounds);
        Glyph->SetHitTest(Clickable);
        Glyph->SetImages(FImages);
        Glyph->SetImageIndex(FImageIndex);
        Glyph->SetVisible(true);
    } else {
        fw::TImage* Image = ImageCtrl();
        PlaceAdornment(Image, Bounds);
        Image->SetHitTest(Clickable);
        Image->SetWrapMode(fw::TImageWrapMode::Fit);
        if (FImageDirty) {
            PrepareImage(Image->Bitmap(), HasListImage());
            FImageDirty = false;
        }
        Image->SetVisible(true);
    }
    return LeftEdge - FBaseMarginLeft + FImageSize + FImageSpacing;
}

float TQuarvelEdit::PlaceLink(bool ShowLink, float RightEdge)
{
    if (FLinkCtrl)
        FLinkCtrl->SetVisible(ShowLink);
    if (!ShowLink)
        return 0;

    fw::TText* Link = LinkCtrl();
    // The link speaks in the edit's font, in its own colour, against the right end.
    const fw::TFont* EditFont = ResultingTextSettings()->Font();
    Link->Font()->SetFamily(EditFont->Family());
    Link->Font()->SetSize(EditFont->Size());
    Link->SetFontColor(FLinkColor);
    Link->SetHorzTextAlign(fw::TTextAlign::Trailing);
    Link->SetVertTextAlign(fw::TTextAlign::Center);
    Link->SetText(FLinkText);

    // Painting places the adornments every frame; the text layout runs only when the link's
    // text or font changed.
    const fw::TFont* Font = Link->Font();
    const QString MeasureKey = FLinkText + QChar(0) + Font->Family() + QChar(0) + QString::number(Font->Size())
        + QChar(0) + QString::number(int(Font->Style() & ~fw::TFontStyles(fw::TFontStyle::fsUnderline)));
    if (MeasureKey != FLinkMeasureKey) {
        FLinkMeasureKey = MeasureKey;
        FLinkWidth = MeasureLinkWidth(FLinkText, Link->Font());
    }
    const float LinkWidth = FLinkWidth;
    float ButtonsWidth = 0;
    if (fw::TControl* Buttons = ButtonsContent(); Buttons && Buttons->ChildrenCount() > 0)
        ButtonsWidth = Buttons->Width();
    const float Right = Width() - RightEdge - ButtonsWidth;
    PlaceAdornment(Link, fw::TRectF(Right - LinkWidth, 0, Right, Height()));
    Link->SetVisible(true);
    return RightEdge - FBaseMarginRight + LinkWidth + FLinkSpacing;
}

void TQuarvelEdit::PlaceAdornment(fw::TControl* Adornment, const fw::TRectF& Bounds)
{
    if (Adornment->BoundsRect() != Bounds)
        Adornment->SetBoundsRect(Bounds);
    // A style loaded after the adornment would otherwise paint over it.
    fw::TControl* Presentation = ResourceControl();
    if (Presentation && Presentation->Parent() == this && Adornment->Index() < Presentation->Index())
        Adornment->BringToFront();
}

void TQuarvelEdit::ApplyTextMargins(float LeftExtra, float RightExtra)
{
    fw::TControl* Content = FTextContent.data();
    FAppliedMarginLeft = FBaseMarginLeft + LeftExtra;
    FAppliedMarginRight = FBaseMarginRight + RightExtra;
    fw::TBounds* Margins = Content->Margins();
    if (Margins->Left() == FAppliedMarginLeft && Margins->Right() == FAppliedMarginRight)
        return;
    Margins->SetRect(fw::TRectF(FAppliedMarginLeft, Margins->Top(), FAppliedMarginRight, Margins->Bottom()));
    if (fw::TControl* Presentation = ResourceControl())
        Presentation->Realign();
    // The text area changed under the text: keep the caret in view and redraw.
    UpdateView();
}

fw::TGlyph* TQuarvelEdit::GlyphCtrl()
{
    if (FGlyphCtrl)
        return FGlyphCtrl;
    auto* Glyph = fw::Create<fw::TGlyph>(this);
    AdoptAdornment(Glyph, this);
    Glyph->SetImages(FImages);
    Glyph->SetImageIndex(FImageIndex);
    Glyph->SetOnClick(fw::TNotifyEvent(this, &TQuarvelEdit::ImageClicked));
    FGlyphCtrl = Glyph;
    return Glyph;
}

fw::TImage* TQuarvelEdit::ImageCtrl()
{
    if (FImageCtrl)
        return FImageCtrl;
    auto* Image = fw::Create<fw::TImage>(this);
    AdoptAdornment(Image, this);
    Image->SetWrapMode(fw::TImageWrapMode::Fit);
    Image->SetOnClick(fw::TNotifyEvent(this, &TQuarvelEdit::ImageClicked));
    FImageCtrl = Image;
    FImageDirty = true; // its bitmap is empty yet
    return Image;
}

fw::TText* TQuarvelEdit::LinkCtrl()
{
    if (FLinkCtrl)
        return FLinkCtrl;
    auto* Link = fw::Create<fw::TText>(this);
    AdoptAdornment(Link, this);
    Link->SetWordWrap(false);
    Link->SetHitTest(true);
    Link->SetCursor(fw::crHandPoint);
    Link->SetOnClick(fw::TNotifyEvent(this, &TQuarvelEdit::LinkClicked));
    Link->SetOnMouseEnter(fw::TNotifyEvent(this, &TQuarvelEdit::LinkMouseEnter));
    Link->SetOnMouseLeave(fw::TNotifyEvent(this, &TQuarvelEdit::LinkMouseLeave));
    FLinkCtrl = Link;
    return Link;
}

void TQuarvelEdit::PrepareImage(fw::TBitmap* Target, bool FromList)
{
    if (FromList) {
        float Scale = SceneScaleWithoutScene;
        if (fw::IScene* S = Scene())
            Scale = std::max(S->GetSceneScale(), 1.0f);
        const int32_t Pixels = std::max(1, int32_t(std::lround(FImageSize * Scale)));
        fw::TBitmap* Source = FImages->Bitmap(fw::TSizeF(float(Pixels), float(Pixels)), FImageIndex);
        if (Source)
            Target->Assign(Source);
        else
            Target->SetSize(0, 0); // a missing picture shows nothing; the text still moves aside
    } else {
        Target->Assign(FLeftImage.get());
    }
    if (FImageTintColor != 0 && !Target->IsEmpty())
        TintImage(Target);
}

void TQuarvelEdit::TintImage(fw::TBitmap* Target) const
{
    fw::TBitmapData Data;
    // Only an empty bitmap cannot be mapped, and an empty one has nothing to tint.
    if (!Target->Map(fw::TMapAccess::ReadWrite, Data))
        return;
    const fw::TAlphaColor Colour = FImageTintColor & 0x00FFFFFF;
    for (int32_t Y = 0; Y < Data.Height; ++Y) {
        for (int32_t X = 0; X < Data.Width; ++X) {
            const fw::TAlphaColor Alpha = Data.GetPixel(X, Y) & 0xFF000000;
            if (Alpha != 0)
                Data.SetPixel(X, Y, Alpha | Colour);
        }
    }
    Target->Unmap(Data);
}

// ---------------------------------------------------------------- pointer

void TQuarvelEdit::ImageClicked(fw::TObject*)
{
    if (FOnImageClick)
        FOnImageClick(this);
}

void TQuarvelEdit::LinkMouseEnter(fw::TObject*)
{
    if (FLinkCtrl)
        FLinkCtrl->Font()->SetStyle(FLinkCtrl->Font()->Style() | fw::TFontStyle::fsUnderline);
}

void TQuarvelEdit::LinkMouseLeave(fw::TObject*)
{
    if (FLinkCtrl)
        FLinkCtrl->Font()->SetStyle(FLinkCtrl->Font()->Style() & ~fw::TFontStyles(fw::TFontStyle::fsUnderline));
}

// ---------------------------------------------------------------- link

bool ShellOpenLink(const QString& URL)
{
    // Link addresses come from forms and data: only web and mail links may leave the program,
    // and the framework's service vets them again before the desktop sees them.
    if (!fw::IsOpenableURL(URL))
        return false;
    return fw::OpenURL(URL);
}

bool TQuarvelEdit::OpenLink()
{
    const QString URL = fw::Trim(FLinkURL);
    if (URL.isEmpty())
        return false;
    if (ShellOpenLink(URL))
        return true;
    if (FOnLinkOpenFailed)
        FOnLinkOpenFailed(this);
    return false;
}

void TQuarvelEdit::LinkClicked(fw::TObject*)
{
    if (FOnLinkClick) {
        FOnLinkClick(this);
        return;
    }
    if (!fw::Trim(FLinkURL).isEmpty())
        OpenLink();
}

} // namespace Quarvel
