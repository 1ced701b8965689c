// The card: its actions and their buttons, the layout pass with the image crop and the measured
// texts, auto height, and the colours from the platform style, the palette and the controller.

#include "controls/Quarvel.Card.h"

#include "controls/Quarvel.AdvancedButton.Internal.h"
#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.StyleController.h"
#include "core/Quarvel.Types.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Effects.h"
#include "framework/FlagScope.h"
#include "framework/Messages.h"
#include "framework/SysUtils.h"
#include "framework/TextLayout.h"
#include "framework/Threads.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace Quarvel {

using ButtonInternal::SameSingle;

namespace {

constexpr float ActionRowHeight = 44;
constexpr float ActionButtonHeight = 36;
constexpr float MinimumCardHeight = 40;

float MeasureTextHeight(const QString& Text, fw::TFont* Font, float Width)
{
    if (Text.isEmpty() || Width <= 0)
        return 0;
    fw::TTextLayout Layout;
    Layout.BeginUpdate();
    Layout.SetFont(Font);
    Layout.SetWordWrap(true);
    Layout.SetMaxSize(fw::TSizeF(Width, 100000));
    Layout.SetText(Text);
    Layout.EndUpdate();
    return std::ceil(Layout.TextHeight()) + 2;
}

float MeasureTextWidth(const QString& Text, fw::TFont* Font)
{
    fw::TTextLayout Layout;
    Layout.BeginUpdate();
    Layout.SetFont(Font);
    Layout.SetWordWrap(false);
    Layout.SetText(Text);
    Layout.EndUpdate();
    return std::ceil(Layout.TextWidth());
}

// A dark theme's card stands out from its background by a lighter fill.
fw::TAlphaColor LightenForDarkTheme(fw::TAlphaColor Color)
{
    auto Channel = [](uint32_t C) { return uint32_t(fw::Round(C * 0.88 + 30.6)) & 0xFF; };
    return 0xFF000000u | (Channel((Color >> 16) & 0xFF) << 16) | (Channel((Color >> 8) & 0xFF) << 8)
        | Channel(Color & 0xFF);
}

} // namespace

// ---------------------------------------------------------------- TQuarvelCardAction

TQuarvelCardAction::TQuarvelCardAction() = default;

TQuarvelCardAction::~TQuarvelCardAction()
{
    ReleaseButton();
    LeaveCollection();
}

TQuarvelCard* TQuarvelCardAction::Card() const
{
    return Collection() ? qobject_cast<TQuarvelCard*>(Collection()->Owner()) : nullptr;
}

void TQuarvelCardAction::ReleaseButton()
{
    TQuarvelAdvancedButton* Button = FActionButton;
    FActionButton = nullptr;
    if (!Button)
        return;
    if (TQuarvelCard* C = Card())
        C->DisposeActionButton(Button);
    else
        delete Button;
}

void TQuarvelCardAction::Assign(fw::TPersistent* Source)
{
    auto* Other = qobject_cast<TQuarvelCardAction*>(Source);
    if (!Other) {
        fw::TCollectionItem::Assign(Source);
        return;
    }
    FText = Other->FText;
    FButtonStyle = Other->FButtonStyle;
    FEnabled = Other->FEnabled;
    FVisible = Other->FVisible;
    FTag = Other->FTag;
    Changed(false);
}

QString TQuarvelCardAction::GetDisplayName() const
{
    return FText.isEmpty() ? fw::TCollectionItem::GetDisplayName() : FText;
}

void TQuarvelCardAction::SetText(const QString& Value)
{
    if (FText == Value)
        return;
    FText = Value;
    Changed(false);
}

void TQuarvelCardAction::SetButtonStyle(TQuarvelButtonStyle Value)
{
    if (FButtonStyle == Value)
        return;
    FButtonStyle = Value;
    if (FActionButton)
        FActionButton->SetButtonStyle(Value);
}

void TQuarvelCardAction::SetEnabled(bool Value)
{
    if (FEnabled == Value)
        return;
    FEnabled = Value;
    if (FActionButton)
        FActionButton->SetEnabled(Value);
}

void TQuarvelCardAction::SetVisible(bool Value)
{
    if (FVisible == Value)
        return;
    FVisible = Value;
    Changed(false);
}

// ---------------------------------------------------------------- TQuarvelCardActions

TQuarvelCardActions::TQuarvelCardActions(fw::TPersistent* AOwner)
    : fw::TOwnedCollection(AOwner, fw::TItemClass<TQuarvelCardAction>())
{
}

TQuarvelCardAction* TQuarvelCardActions::Add()
{
    return static_cast<TQuarvelCardAction*>(fw::TCollection::Add());
}

TQuarvelCardAction* TQuarvelCardActions::GetItem(int32_t Index) const
{
    return static_cast<TQuarvelCardAction*>(Items(Index));
}

void TQuarvelCardActions::Notify(fw::TCollectionItem* Item, fw::TCollectionNotification Action)
{
    // A new action is named after its place when it arrives, so the first one reads "Action 1".
    if (Action == fw::cnAdded)
        if (auto* A = qobject_cast<TQuarvelCardAction*>(Item); A && A->FText.isEmpty())
            A->FText = QStringLiteral("Action %1").arg(Count());
}

void TQuarvelCardActions::Update(fw::TCollectionItem* Item)
{
    fw::TOwnedCollection::Update(Item);
    if (auto* Card = qobject_cast<TQuarvelCard*>(Owner()))
        Card->RebuildActions();
}

// ---------------------------------------------------------------- construction

TQuarvelCard::TQuarvelCard(fw::TComponent* AOwner)
    : fw::TRectangle(AOwner)
    , TQuarvelCSSClient(this, TQuarvelIndexWrite::iwGridRefresh)
    , FImage(std::make_unique<fw::TBitmap>())
    , FActions(std::make_unique<TQuarvelCardActions>(this))
    , FFont(std::make_unique<fw::TFont>())
{
    HearRemovalsOnly();
    FImage->SetOnChange(fw::TNotifyEvent(this, [this](fw::TObject*) {
        FCropWidth = 0;
        FCropHeight = 0;
        LayoutCard();
    }));
    FFont->SetSize(14);
    FFont->SetOnChanged(fw::TNotifyEvent(this, [this](fw::TObject*) { LayoutCard(); }));
    FTitle = QStringLiteral("Card title");
    FBodyText = QStringLiteral("Some text to describe what the card is about.");
    QPointer<TQuarvelCard> Self(this);
    FStyleMessageId = fw::TMessageManager::DefaultManager().SubscribeToMessage(
        typeid(fw::TStyleChangedMessage), [Self](fw::TObject*, fw::TMessageBase* Message) {
            if (!Self || Self->IsLoading() || Self->IsDestroying())
                return;
            if (IsStyleChangeForControl(Self, Message))
                Self->ApplyThemeColors();
        });
    CreateParts();
    Fill()->SetColor(0xFFFFFFFF);
    Stroke()->SetColor(0xFFDEE2E6);
    SetXRadius(8);
    SetYRadius(8);
    SetHitTest(true);
    SetClipChildren(false);
    SetSize(300, 200);
    ApplyCardColors();
}

TQuarvelCard::~TQuarvelCard()
{
    fw::TMessageManager::DefaultManager().Unsubscribe(typeid(fw::TStyleChangedMessage), FStyleMessageId);
    FActions.reset();
    FImage->SetOnChange(fw::TNotifyEvent());
    FFont->SetOnChanged(fw::TNotifyEvent());
}

void TQuarvelCard::CreateParts()
{
    auto MakeText = [this]() {
        auto* T = new fw::TText(this);
        T->SetParent(this);
        T->SetStored(false);
        T->SetLocked(true);
        T->SetHitTest(false);
        T->SetWordWrap(true);
        T->SetHorzTextAlign(fw::TTextAlign::Leading);
        T->SetVertTextAlign(fw::TTextAlign::Leading);
        return T;
    };
    FImagePart = new fw::TRectangle(this);
    FImagePart->SetParent(this);
    FImagePart->SetStored(false);
    FImagePart->SetLocked(true);
    FImagePart->SetHitTest(false);
    FImagePart->SetVisible(false);
    FImagePart->Stroke()->SetKind(fw::TBrushKind::None);
    FImagePart->Fill()->SetKind(fw::TBrushKind::Bitmap);
    FImagePart->Fill()->Bitmap()->SetWrapMode(fw::TWrapMode::TileStretch);
    FImagePart->SetCorners(fw::TCorners(fw::TCorner::TopLeft) | fw::TCorner::TopRight);
    FTitlePart = MakeText();
    FSubtitlePart = MakeText();
    FBodyPart = MakeText();
    FShadowEffect = new fw::TShadowEffect(this);
    FShadowEffect->SetParent(this);
    FShadowEffect->SetStored(false);
    FShadowEffect->SetDistance(2);
    FShadowEffect->SetDirection(90);
    FShadowEffect->SetSoftness(0.35f);
    FShadowEffect->SetOpacity(0.22f);
}

bool TQuarvelCard::IsDestroying() const
{
    return ComponentState().testFlag(fw::csDestroying);
}

bool TQuarvelCard::IsLoading() const
{
    return ComponentState().testFlag(fw::csLoading);
}

// ---------------------------------------------------------------- properties

void TQuarvelCard::SetImage(fw::TBitmap* Value)
{
    FImage->Assign(Value);
}

void TQuarvelCard::SetImageHeight(float Value)
{
    if (Value < 0 || SameSingle(FImageHeight, Value))
        return;
    FImageHeight = Value;
    FCropWidth = 0;
    FCropHeight = 0;
    LayoutCard();
}

void TQuarvelCard::SetTitle(const QString& Value)
{
    FTitle = Value;
    LayoutCard();
}

void TQuarvelCard::SetSubtitle(const QString& Value)
{
    FSubtitle = Value;
    LayoutCard();
}

void TQuarvelCard::SetBodyText(const QString& Value)
{
    FBodyText = Value;
    LayoutCard();
}

void TQuarvelCard::SetActions(TQuarvelCardActions* Value)
{
    if (Value)
        FActions->Assign(Value);
}

void TQuarvelCard::SetBorderStyle(TQuarvelButtonStyle Value)
{
    if (FBorderStyle == Value)
        return;
    FBorderStyle = Value;
    if (Value == TQuarvelButtonStyle::bsCustomColour)
        Stroke()->SetThickness(1);
    ApplyThemeColors();
}

void TQuarvelCard::SetShadow(bool Value)
{
    FShadow = Value;
    if (FShadowEffect)
        FShadowEffect->SetEnabled(Value);
}

void TQuarvelCard::SetContentPadding(float Value)
{
    if (Value < 0 || SameSingle(FContentPadding, Value))
        return;
    FContentPadding = Value;
    LayoutCard();
}

void TQuarvelCard::SetAutoHeight(bool Value)
{
    FAutoHeight = Value;
    LayoutCard();
}

void TQuarvelCard::SetFont(fw::TFont* Value)
{
    FFont->Assign(Value);
}

void TQuarvelCard::SetTitleColor(fw::TAlphaColor Value)
{
    FTitleColor = Value;
    ApplyCardColors();
}

void TQuarvelCard::SetTextColor(fw::TAlphaColor Value)
{
    FTextColor = Value;
    ApplyCardColors();
}

void TQuarvelCard::SetFollowStyle(bool Value)
{
    if (FFollowStyle == Value)
        return;
    FFollowStyle = Value;
    ApplyThemeColors();
}

void TQuarvelCard::SetStyleController(TQuarvelStyleController* Value)
{
    if (!FStyleController.Set(Value))
        return;
    if (!Value)
        return;
    ApplyControllerStyles();
}

// ---------------------------------------------------------------- hooks

void TQuarvelCard::Loaded()
{
    fw::TRectangle::Loaded();
    ApplyThemeColors();
    RebuildActions();
}

void TQuarvelCard::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TRectangle::Notification(AComponent, Operation);
    FStyleController.Removed(AComponent, Operation);
}

void TQuarvelCard::ParentChanged()
{
    fw::TRectangle::ParentChanged();
    if (!IsLoading())
        ApplyThemeColors();
}

void TQuarvelCard::DoRealign()
{
    fw::TRectangle::DoRealign();
    if (!FLayingOut && FAutoHeight)
        LayoutCard();
}

void TQuarvelCard::Resize()
{
    const fw::TLiveGuard<TQuarvelCard> Alive(this);
    fw::TRectangle::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    if (!FLayingOut)
        LayoutCard();
}

void TQuarvelCard::BeginUpdate()
{
    fw::TRectangle::BeginUpdate();
    ++FUpdateCount;
}

void TQuarvelCard::EndUpdate()
{
    if (FUpdateCount > 0)
        --FUpdateCount;
    if (FUpdateCount == 0 && !IsDestroying())
        RebuildActions();
    fw::TRectangle::EndUpdate();
}

// ---------------------------------------------------------------- action buttons

void TQuarvelCard::RebuildActions()
{
    if (FUpdateCount > 0 || IsLoading() || IsDestroying() || !FActions)
        return;
    if (FActionClickDepth > 0) {
        QueueRebuild();
        return;
    }
    for (int32_t I = 0; I < FActions->Count(); ++I)
        FActions->GetItem(I)->ReleaseButton();
    for (int32_t I = 0; I < FActions->Count(); ++I) {
        TQuarvelCardAction* Action = FActions->GetItem(I);
        if (!Action->Visible())
            continue;
        auto* Button = new TQuarvelAdvancedButton(nullptr);
        Button->SetParent(this);
        Button->SetStored(false);
        Button->SetLocked(true);
        Button->SetText(Action->Text());
        Button->SetButtonStyle(Action->ButtonStyle());
        Button->SetButtonLayout(TQuarvelButtonLayout::blTextOnly);
        Button->SetCornerRadius(6);
        // The card sets the buttons' height itself; the button's size class would keep its own.
        Button->SetMaintainIntrinsicHeight(false);
        // The row sits a padding above the card's bottom edge and follows it. Saying so keeps a
        // container that measures the card's content from counting the row as content that
        // pushes the bottom down, which would make the card need more room the taller it is.
        Button->SetAnchors(fw::TAnchors(fw::akRight) | fw::akBottom);
        Button->SetEnabled(Action->Enabled());
        Button->SetTag(I);
        Button->SetOnClick(fw::TNotifyEvent(this, &TQuarvelCard::ActionButtonClick));
        Action->FActionButton = Button;
    }
    LayoutCard();
}

// Rebuilding from inside a button's click would free the button whose click is still running;
// the rebuild waits for the queue instead, once however many changes the handler makes.
void TQuarvelCard::QueueRebuild()
{
    if (FRebuildQueued)
        return;
    FRebuildQueued = true;
    QPointer<TQuarvelCard> Guard(this);
    fw::TThread::ForceQueue(nullptr, [Guard]() {
        if (!Guard)
            return;
        Guard->FRebuildQueued = false;
        Guard->RebuildActions();
    });
}

void TQuarvelCard::DisposeActionButton(TQuarvelAdvancedButton* Button)
{
    if (FActionClickDepth == 0) {
        delete Button;
        return;
    }
    Button->SetVisible(false);
    QPointer<TQuarvelAdvancedButton> Guard(Button);
    fw::TThread::ForceQueue(nullptr, [Guard]() { delete Guard.data(); });
}

void TQuarvelCard::ActionButtonClick(fw::TObject* Sender)
{
    if (!FOnActionClick || ComponentState().testFlag(fw::csDesigning))
        return;
    auto* Button = qobject_cast<fw::TComponent*>(Sender);
    if (!Button)
        return;
    QPointer<TQuarvelCard> Guard(this);
    ++FActionClickDepth;
    try {
        FOnActionClick(this, int32_t(Button->Tag()));
    } catch (...) {
        if (Guard)
            --FActionClickDepth;
        throw;
    }
    if (Guard)
        --FActionClickDepth;
}

// ---------------------------------------------------------------- layout

bool TQuarvelCard::IsOwnPart(const fw::TControl* Control) const
{
    if (Control == FImagePart || Control == FTitlePart || Control == FSubtitlePart || Control == FBodyPart)
        return true;
    for (int32_t I = 0; I < FActions->Count(); ++I)
        if (FActions->GetItem(I)->ActionButton() == Control)
            return true;
    return false;
}

void TQuarvelCard::UpdateImagePart()
{
    const bool Show = !FImage->IsEmpty() && FImageHeight > 0;
    FImagePart->SetVisible(Show);
    if (!Show)
        return;
    const float W = Width();
    const float H = FImageHeight;
    if (W <= 0 || (SameSingle(W, FCropWidth) && SameSingle(H, FCropHeight)))
        return;
    FCropWidth = W;
    FCropHeight = H;
    const double Ratio = double(W) / H;
    const int32_t IW = FImage->Width();
    const int32_t IH = FImage->Height();
    int32_t CW = IW;
    int32_t CH = IH;
    if (double(IW) / IH > Ratio)
        CW = std::min(IW, int32_t(fw::Round(IH * Ratio)));
    else
        CH = std::min(IH, int32_t(fw::Round(IW / Ratio)));
    CW = std::max(1, CW);
    CH = std::max(1, CH);
    const int32_t Left = (IW - CW) / 2;
    const int32_t Top = (IH - CH) / 2;
    fw::TBitmap Crop(CW, CH);
    Crop.CopyFromBitmap(*FImage, fw::TRect { Left, Top, Left + CW, Top + CH }, 0, 0);
    FImagePart->Fill()->Bitmap()->Bitmap()->Assign(&Crop);
}

float TQuarvelCard::LayoutTextPart(fw::TText* Part, const QString& Text, float Y, float ContentWidth)
{
    const float H = MeasureTextHeight(Text, Part->Font(), ContentWidth);
    Part->SetText(Text);
    Part->SetVisible(H > 0);
    Part->SetBounds(FContentPadding, Y, ContentWidth, H);
    return H;
}

float TQuarvelCard::ContentBottom(float TextBottom) const
{
    float Bottom = TextBottom;
    for (fw::TControl* Child : Controls()) {
        if (!Child->Visible() || IsOwnPart(Child))
            continue;
        Bottom = std::max(Bottom, Child->Position()->Y() + Child->Height() + Child->Margins()->Bottom());
    }
    return Bottom;
}

void TQuarvelCard::ApplyAutoHeight(float Wanted)
{
    Wanted = std::max(Wanted, MinimumCardHeight);
    if (std::fabs(Wanted - Height()) <= 0.5f)
        return;
    if (auto* Grid = qobject_cast<TQuarvelLayout*>(Parent()))
        Grid->SetChildControlHeight(this, Wanted);
    else
        SetHeight(Wanted);
}

void TQuarvelCard::PlaceActionButtons(float Padding)
{
    float X = Width() - Padding;
    for (int32_t I = FActions->Count() - 1; I >= 0; --I) {
        TQuarvelCardAction* Action = FActions->GetItem(I);
        TQuarvelAdvancedButton* Button = Action->ActionButton();
        if (!Button)
            continue;
        const float BW = MeasureTextWidth(Action->Text(), Button->Font()) + 32;
        X -= BW;
        Button->SetBounds(X, Height() - Padding - ActionButtonHeight, BW, ActionButtonHeight);
        X -= 8;
    }
}

void TQuarvelCard::LayoutCard()
{
    if (FLayingOut || FUpdateCount > 0 || IsLoading() || IsDestroying() || !FShadowEffect)
        return;
    fw::TFlagScope LayingOut(FLayingOut);

    const float P = FContentPadding;
    const float W = std::max(0.0f, Width() - 2 * P);
    float Y = 0;
    UpdateImagePart();
    if (FImagePart->Visible()) {
        const float T = Stroke()->Thickness();
        FImagePart->SetBounds(T / 2, T / 2, Width() - T, FImageHeight);
        const float R = std::max(0.0f, XRadius() - T / 2);
        FImagePart->SetXRadius(R);
        FImagePart->SetYRadius(R);
        Y = FImageHeight;
    }
    Y += P;

    fw::TFont TitleFont;
    TitleFont.Assign(FFont.get());
    TitleFont.SetSize(FFont->Size() + 4);
    TitleFont.SetStyle(fw::TFontStyles(fw::fsBold));
    FTitlePart->SetFont(&TitleFont);
    if (const float H = LayoutTextPart(FTitlePart, FTitle, Y, W); H > 0)
        Y += H + 2;
    fw::TFont SubtitleFont;
    SubtitleFont.Assign(FFont.get());
    SubtitleFont.SetSize(std::max(8.0f, FFont->Size() - 1));
    FSubtitlePart->SetFont(&SubtitleFont);
    if (const float H = LayoutTextPart(FSubtitlePart, FSubtitle, Y, W); H > 0)
        Y += H + 6;
    FBodyPart->SetFont(FFont.get());
    if (const float H = LayoutTextPart(FBodyPart, FBodyText, Y, W); H > 0)
        Y += H + 8;

    const float TextBottom = Y;
    bool HasButton = false;
    for (int32_t I = 0; I < FActions->Count() && !HasButton; ++I)
        HasButton = FActions->GetItem(I)->ActionButton() != nullptr;
    const float ActionRow = HasButton ? ActionRowHeight : 0;
    Padding()->SetRect(fw::TRectF(P, TextBottom, P, P + ActionRow));
    const float Content = ContentBottom(TextBottom);
    if (Content > TextBottom)
        Y = Content + 8;
    if (FAutoHeight)
        ApplyAutoHeight(HasButton || Content > TextBottom ? Y + ActionRow + P : Y + ActionRow + P - 8);
    PlaceActionButtons(P);
    FShadowEffect->SetEnabled(FShadow);
}

// ---------------------------------------------------------------- colours

void TQuarvelCard::ApplyThemeColors()
{
    if (IsDestroying())
        return;
    GetThemeColors(this, FFollowStyle, FThemeBackground, FThemeText);
    ApplyCardColors();
}

void TQuarvelCard::ApplyCardColors()
{
    if (!FBodyPart)
        return;
    const TQuarvelCardStyles* S = FStyleController ? FStyleController->CardStyles() : nullptr;
    const bool Custom = FBorderStyle == TQuarvelButtonStyle::bsCustomColour;
    if (FFollowStyle && FThemeBackground != 0) {
        if (!S || S->BackgroundColor() == 0)
            Fill()->SetColor(GetContrastingTextColor(FThemeBackground) == 0xFFFFFFFF
                    ? LightenForDarkTheme(FThemeBackground)
                    : 0xFFFFFFFF);
        if (Custom && (!S || S->BorderColor() == 0))
            Stroke()->SetColor(ColorWithAlpha(FThemeText, 0x2E));
    }
    if (!Custom) {
        Stroke()->SetColor(GetButtonStyleColor(FBorderStyle, FStyleController, Stroke()->Color()));
        Stroke()->SetThickness(1.5f);
    }
    const bool ThemeText = FFollowStyle && FThemeText != 0;
    const fw::TAlphaColor Text = ThemeText ? ColorWithAlpha(FThemeText, 0xC8) : FTextColor;
    const fw::TAlphaColor Base = ThemeText ? FThemeText : FTitleColor;
    fw::TAlphaColor Title = Base;
    if (!Custom) {
        const fw::TAlphaColor Accent = GetButtonStyleColor(FBorderStyle, FStyleController, Base);
        if (ContrastRatio(Accent, Fill()->Color()) >= 3.0f)
            Title = Accent;
    }
    FTitlePart->SetFontColor(Title);
    FSubtitlePart->SetFontColor(ColorWithAlpha(Text, 0xB4));
    FBodyPart->SetFontColor(Text);
}

void TQuarvelCard::ApplyControllerStyles(fw::TObject* Sender)
{
    (void)Sender;
    if (!FStyleController || IsDestroying())
        return;
    const TQuarvelCardStyles* S = FStyleController->CardStyles();
    if (S->BackgroundColor() != 0)
        Fill()->SetColor(S->BackgroundColor());
    if (S->BorderColor() != 0)
        Stroke()->SetColor(S->BorderColor());
    if (S->TitleColor() != 0) {
        FTitleColor = S->TitleColor();
        FFollowStyle = false;
    }
    if (S->TextColor() != 0) {
        FTextColor = S->TextColor();
        FFollowStyle = false;
    }
    if (S->CornerRadius() >= 0) {
        SetXRadius(S->CornerRadius());
        SetYRadius(S->CornerRadius());
    }
    if (S->ContentPadding() >= 0)
        FContentPadding = S->ContentPadding();
    if (S->Shadow() != TQuarvelStyleBoolean::sbNotSet)
        FShadow = S->Shadow() == TQuarvelStyleBoolean::sbTrue;
    FStyleController->ApplyFont(this);
    ApplyThemeColors();
    LayoutCard();
}

} // namespace Quarvel

#include "moc_Quarvel.Card.cpp"
