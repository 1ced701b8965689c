/*
 * Merges text settings from two origins and shows text with the result. The control's own settings
 * and those read from the style's text part are combined into the resulting settings, which are
 * then pushed into that part or, when the style has none, used by Paint to draw the text directly.
 * A change of settings runs through DoChanged, whose order matters: merge first, then update the
 * part, then DoTextChanged, where a label measures itself with the merged settings.
 */
#include "framework/Label.h"

#include "framework/ButtonStyles.h"
#include "framework/Shapes.h"
#include "framework/TextLayout.h"

#include <cmath>

namespace fw {

namespace {

// What a style's text part supplies, as text settings.
void ReadLabelTextObject(const TText* Source, TTextSettings* Dest)
{
    TTextSettingsUpdate Update(Dest);
    Dest->Font()->Assign(Source->Font());
    Dest->SetFontColor(Source->FontColor());
    Dest->SetHorzAlign(Source->HorzTextAlign());
    Dest->SetVertAlign(Source->VertTextAlign());
    Dest->SetWordWrap(Source->WordWrap());
    Dest->SetTrimming(Source->Trimming());
}

// Shared by TextSize and Paint, so that text is measured with the same settings it is drawn with.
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

// ---------------------------------------------------------------- TTextControl

TCenteredTextSettings::TCenteredTextSettings(TPersistent* AOwner)
    : TTextSettings(AOwner)
{
    SetHorzAlign(TTextAlign::Center);
}

TTextControl::TTextControl(TComponent* AOwner)
    : TTextControl(AOwner, TTextAlign::Leading)
{
}

// AHorzAlign only selects the settings class: Center gives TCenteredTextSettings, other values
// give plain TTextSettings.
TTextControl::TTextControl(TComponent* AOwner, TTextAlign AHorzAlign)
    : TStyledControl(AOwner)
    , FTextSettings(AHorzAlign == TTextAlign::Center ? std::make_unique<TCenteredTextSettings>(this)
                                                     : std::make_unique<TTextSettings>(this))
    , FDefaultTextSettings(std::make_unique<TTextSettings>(this))
    , FResultingTextSettings(std::make_unique<TTextSettings>(this))
{
    // Only the control's own settings report changes here. The other two sets are written by the
    // code below, and a handler on them would lead from the merge back into DoChanged.
    FTextSettings->SetOnChanged(TNotifyEvent(this, &TTextControl::TextSettingsChanged));
    UpdateResultingTextSettings();
}

TTextControl::~TTextControl() = default;

TText* TTextControl::TextObject() const
{
    return FTextObject.data();
}

void TTextControl::SetText(const QString& Value)
{
    if (FText == Value)
        return;
    FText = Value;
    // The text is not one of the merged settings, so only the part's text needs passing on,
    // without a new merge.
    if (FTextObject)
        FTextObject->SetText(FText);
    DoTextChanged();
    Repaint();
}

void TTextControl::SetStyledSettings(TStyledSettings Value)
{
    if (FStyledSettings == Value)
        return;
    FStyledSettings = Value;
    DoChanged();
}

void TTextControl::TextSettingsChanged(TObject*)
{
    DoChanged();
}

void TTextControl::DoChanged()
{
    UpdateResultingTextSettings();
    UpdateTextObject();
    DoTextChanged();
    Repaint();
}

void TTextControl::UpdateResultingTextSettings()
{
    TTextSettingsUpdate Update(FResultingTextSettings.get());
    // The style's values go in first, then the control's own replace those that FStyledSettings
    // does not leave to the style. In the reverse order Assign would overwrite the control's own
    // values.
    FResultingTextSettings->Assign(FDefaultTextSettings.get());
    FResultingTextSettings->AssignNoStyled(FTextSettings.get(), FStyledSettings);
}

void TTextControl::UpdateTextObject()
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

void TTextControl::ApplyStyle()
{
    TStyledControl::ApplyStyle();
    TText* T = nullptr;
    if (FindStyleResource<TText>(QStringLiteral("text"), T)) {
        FTextObject = T;
        // Read before writing: the part's own settings are what the style supplies.
        ReadLabelTextObject(T, FDefaultTextSettings.get());
    }
    // Runs for a style without a text part too; the defaults then stay as they were and Paint
    // draws the text.
    DoChanged();
}

void TTextControl::FreeStyle()
{
    FTextObject = nullptr;
    TTextSettings Plain;
    // Back to plain settings, so that fonts and colors of the old style do not linger when the
    // next one has no text part.
    FDefaultTextSettings->Assign(&Plain);
    UpdateResultingTextSettings();
    TStyledControl::FreeStyle();
}

TSizeF TTextControl::TextSize(float MaxWidth) const
{
    const TTextSettings* S = FResultingTextSettings.get();
    TTextLayout Layout;
    // Without wrapping the argument is ignored and the line may grow to the layout's limit. With
    // wrapping a negative MaxWidth stands for the current width, while 0 is taken as given.
    if (!S->WordWrap())
        MaxWidth = TTextLayout::MaxLayoutSize.Width;
    else if (MaxWidth < 0)
        MaxWidth = Width();
    ConfigureLayout(Layout, S, FText, TSizeF(MaxWidth, TTextLayout::MaxLayoutSize.Height));
    return { Layout.TextWidth(), Layout.TextHeight() };
}

void TTextControl::Painting()
{
    TStyledControl::Painting();
    ApplyEnabledLook(this);
}

void TTextControl::Paint()
{
    TStyledControl::Paint();
    // A text part draws the text itself; drawing here as well would show it twice.
    if (FTextObject || FText.isEmpty())
        return;
    TCanvas* C = Canvas();
    if (!C)
        return;
    const TRectF R = TextRect();
    TTextLayout Layout(C);
    ConfigureLayout(Layout, FResultingTextSettings.get(), FText, TSizeF(R.Width(), R.Height()));
    Layout.SetTopLeft(TPointF(R.Left, R.Top));
    Layout.SetOpacity(1); // the canvas applies AbsoluteOpacity
    Layout.RenderLayout(C);
}

// ---------------------------------------------------------------- TLabel

TLabel::TLabel(TComponent* AOwner)
    : TTextControl(AOwner)
{
    SetSize(GetDefaultSize());
    SetHitTest(false);
}

TLabel::~TLabel() = default;

QVariant TLabel::GetData() const
{
    return Text();
}

void TLabel::SetData(const QVariant& Value)
{
    SetText(Value.toString());
}

void TLabel::SetAutoSize(bool Value)
{
    if (FAutoSize == Value)
        return;
    FAutoSize = Value;
    // Switching it off leaves the size as it is, since AdjustSize then returns at once.
    AdjustSize();
}

void TLabel::Loaded()
{
    TTextControl::Loaded();
    // Catches up on the adjustments that were skipped while csLoading was set.
    AdjustSize();
}

void TLabel::DoTextChanged()
{
    AdjustSize();
}

void TLabel::AdjustSize()
{
    // FAdjusting breaks a loop: SetSize below can lead to Resize, which for a wrapping label calls
    // this method again.
    if (!FAutoSize || FAdjusting || ComponentState().testFlag(csLoading))
        return;
    FAdjusting = true;
    const TSizeF S = TextSize();
    const bool Wrap = ResultingTextSettings()->WordWrap();
    // Rounded up so that the text still fits: a measured 41.2 by 15.5 becomes 42 by 16. A wrapping
    // label keeps its width and only takes the new height.
    SetSize(Wrap ? Width() : std::ceil(S.Width), std::ceil(S.Height));
    FAdjusting = false;
}

// Without wrapping the measured size does not depend on the width, so a size set from outside
// stands until the text or its settings change.
void TLabel::Resize()
{
    const TLiveGuard<TLabel> Alive(this);
    TTextControl::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    // A wrapping label's height follows its width.
    if (ResultingTextSettings()->WordWrap())
        AdjustSize();
}

} // namespace fw

#include "moc_Label.cpp"
