#include "framework/Label.h"

#include "framework/Shapes.h"
#include "framework/TextLayout.h"

namespace fw {

namespace {

// What a style's text part supplies, as text settings.
void ReadTextObject(const TText* Source, TTextSettings* Dest)
{
    TTextSettingsUpdate Update(Dest);
    Dest->Font()->Assign(Source->Font());
    Dest->SetFontColor(Source->FontColor());
    Dest->SetHorzAlign(Source->HorzTextAlign());
    Dest->SetVertAlign(Source->VertTextAlign());
    Dest->SetWordWrap(Source->WordWrap());
    Dest->SetTrimming(Source->Trimming());
}

void ConfigureLayout(TTextLayout& Layout, const TTextSettings* S, const QString& Text, const TSizeF& MaxSize)
{
    Layout.BeginUpdate();
    Layout.SetText(Text);
    Layout.SetFont(S->Font());
    Layout.SetColor(S->FontColor());
    Layout.SetWordWrap(S->WordWrap());
    Layout.SetTrimming(S->Trimming());
    Layout.SetHorizontalAlign(S->HorzAlign());
    Layout.SetVerticalAlign(S->VertAlign());
    Layout.SetMaxSize(MaxSize);
    Layout.EndUpdate();
}

} // namespace

TLabel::TLabel(TComponent* AOwner)
    : TStyledControl(AOwner)
    , FTextSettings(std::make_unique<TTextSettings>(this))
    , FDefaultTextSettings(std::make_unique<TTextSettings>(this))
    , FResultingTextSettings(std::make_unique<TTextSettings>(this))
{
    SetSize(GetDefaultSize());
    SetHitTest(false);
    FTextSettings->SetOnChanged(TNotifyEvent(this, &TLabel::TextSettingsChanged));
    UpdateResultingTextSettings();
}

TLabel::~TLabel() = default;

void TLabel::SetText(const QString& Value)
{
    if (FText == Value)
        return;
    FText = Value;
    if (FTextObject)
        FTextObject->SetText(FText);
    AdjustSize();
    Repaint();
}

QVariant TLabel::GetData() const
{
    return FText;
}

void TLabel::SetData(const QVariant& Value)
{
    SetText(Value.toString());
}

void TLabel::SetStyledSettings(TStyledSettings Value)
{
    if (FStyledSettings == Value)
        return;
    FStyledSettings = Value;
    DoChanged();
}

void TLabel::SetAutoSize(bool Value)
{
    if (FAutoSize == Value)
        return;
    FAutoSize = Value;
    AdjustSize();
}

void TLabel::Loaded()
{
    TStyledControl::Loaded();
    AdjustSize();
}

void TLabel::TextSettingsChanged(TObject*)
{
    DoChanged();
}

void TLabel::DoChanged()
{
    UpdateResultingTextSettings();
    UpdateTextObject();
    AdjustSize();
    Repaint();
}

void TLabel::UpdateResultingTextSettings()
{
    TTextSettingsUpdate Update(FResultingTextSettings.get());
    FResultingTextSettings->Assign(FDefaultTextSettings.get());
    FResultingTextSettings->AssignNoStyled(FTextSettings.get(), FStyledSettings);
}

void TLabel::UpdateTextObject()
{
    TText* T = FTextObject.data();
    if (!T)
        return;
    const TTextSettings* S = FResultingTextSettings.get();
    T->SetText(FText);
    T->SetFont(S->Font());
    T->SetFontColor(S->FontColor());
    T->SetHorzTextAlign(S->HorzAlign());
    T->SetVertTextAlign(S->VertAlign());
    T->SetWordWrap(S->WordWrap());
    T->SetTrimming(S->Trimming());
}

void TLabel::ApplyStyle()
{
    TStyledControl::ApplyStyle();
    TText* T = nullptr;
    if (FindStyleResource<TText>(QStringLiteral("text"), T)) {
        FTextObject = T;
        // Read before writing: the part's own settings are what the style supplies.
        ReadTextObject(T, FDefaultTextSettings.get());
    }
    DoChanged();
}

void TLabel::FreeStyle()
{
    FTextObject = nullptr;
    TTextSettings Plain;
    FDefaultTextSettings->Assign(&Plain);
    UpdateResultingTextSettings();
    TStyledControl::FreeStyle();
}

TSizeF TLabel::TextSize() const
{
    const TTextSettings* S = FResultingTextSettings.get();
    TTextLayout Layout;
    const float MaxWidth = S->WordWrap() ? Width() : TTextLayout::MaxLayoutSize.Width;
    ConfigureLayout(Layout, S, FText, TSizeF(MaxWidth, TTextLayout::MaxLayoutSize.Height));
    return { Layout.TextWidth(), Layout.TextHeight() };
}

void TLabel::AdjustSize()
{
    if (!FAutoSize || FAdjusting || ComponentState().testFlag(csLoading))
        return;
    FAdjusting = true;
    const TSizeF S = TextSize();
    const bool Wrap = FResultingTextSettings->WordWrap();
    SetSize(Wrap ? Width() : std::ceil(S.Width), std::ceil(S.Height));
    FAdjusting = false;
}

void TLabel::Resize()
{
    TStyledControl::Resize();
    // A wrapping label's height follows its width.
    if (FResultingTextSettings->WordWrap())
        AdjustSize();
}

void TLabel::Paint()
{
    TStyledControl::Paint();
    if (FTextObject || FText.isEmpty())
        return;
    TCanvas* C = Canvas();
    if (!C)
        return;
    TTextLayout Layout(C);
    ConfigureLayout(Layout, FResultingTextSettings.get(), FText, TSizeF(Width(), Height()));
    Layout.SetOpacity(AbsoluteOpacity());
    Layout.RenderLayout(C);
}

} // namespace fw
