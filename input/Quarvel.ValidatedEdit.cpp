// The validated edit's visible half: the inner edit, the border drawn over it, the help and error
// line beneath it, the height that follows the line, the settings and events passed through to
// the inner edit, and theming from the style controller and the platform style.

#include "input/Quarvel.ValidatedEdit.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Controls.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/FlagScope.h"
#include "framework/FormStreams.h"
#include "framework/ImageList.h"
#include "framework/Messages.h"
#include "framework/Reflection.h"
#include "framework/Shapes.h"

#include <QPointer>

#include <cmath>

namespace Quarvel {

// Builds the control from three children in this order: the edit, the border over it and the
// message line below. They are marked as not stored because each construction makes them again.
// FMessagePart is created last, and UpdateVisuals and LayoutParts use it as their sign that all
// the parts exist, so a new part belongs before it or needs its own null check.
TQuarvelValidatedEdit::TQuarvelValidatedEdit(fw::TComponent* AOwner)
    : fw::TControl(AOwner)
    , TQuarvelCSSClient(this)
{
    HearRemovalsOnly();
    SetCanFocus(false);
    // The returned ID is kept because the destructor needs it to unsubscribe.
    FStyleChangedID = fw::TMessageManager::DefaultManager().SubscribeToMessage(typeid(fw::TStyleChangedMessage),
        fw::TMessageListenerMethod(this, &TQuarvelValidatedEdit::StyleChangedHandler));

    FEdit = fw::Create<TQuarvelEdit>(this);
    FEdit->SetParent(this);
    FEdit->SetStored(false);
    FEdit->SetOnChangeTracking(fw::TNotifyEvent(this, &TQuarvelValidatedEdit::EditChangeTracking));
    FEdit->SetOnExit(fw::TNotifyEvent(this, &TQuarvelValidatedEdit::EditExit));
    FEdit->SetOnKeyDown(fw::TKeyEvent(this, &TQuarvelValidatedEdit::EditKeyDown));
    FEdit->SetOnKeyUp(fw::TKeyEvent(this, &TQuarvelValidatedEdit::EditKeyUp));

    FBorder = fw::Create<fw::TRectangle>(this);
    FBorder->SetParent(this);
    FBorder->SetStored(false);
    // The border covers the whole edit, so it must let clicks through, and it has no fill so that
    // the text beneath stays visible.
    FBorder->SetHitTest(false);
    FBorder->Fill()->SetKind(fw::TBrushKind::None);
    FBorder->Stroke()->SetThickness(1.5f);
    FBorder->SetXRadius(FBorderRadius);
    FBorder->SetYRadius(FBorderRadius);
    FBorder->SetVisible(false);

    FMessagePart = fw::Create<fw::TText>(this);
    FMessagePart->SetParent(this);
    FMessagePart->SetStored(false);
    FMessagePart->SetHitTest(false);
    FMessagePart->SetWordWrap(false);
    FMessagePart->SetTrimming(fw::TTextTrimming::Character);
    FMessagePart->SetHorzTextAlign(fw::TTextAlign::Leading);
    FMessagePart->SetVertTextAlign(fw::TTextAlign::Leading);
    FMessagePart->Font()->SetSize(12);
    FMessagePart->SetVisible(false);

    // Comes after the parts exist, since a size change can reach LayoutParts through Resize. With
    // no message line the wanted height is FEditHeight, here 36, so the layout that follows leaves
    // the height as it is.
    SetSize(260, FEditHeight);
    LayoutParts();
}

// Without this the message manager would keep a listener bound to a destroyed control.
TQuarvelValidatedEdit::~TQuarvelValidatedEdit()
{
    fw::TMessageManager::DefaultManager().Unsubscribe(typeid(fw::TStyleChangedMessage), FStyleChangedID);
}

bool TQuarvelValidatedEdit::IsLoading() const
{
    return ComponentState().testFlag(fw::csLoading);
}

bool TQuarvelValidatedEdit::IsDestroying() const
{
    return ComponentState().testFlag(fw::csDestroying);
}

// DoRootChanged and StyleChangedHandler do nothing while the control is loading, so the keyboard
// kind, theme colour and visuals are brought up to date here, from the complete set of loaded
// properties.
void TQuarvelValidatedEdit::Loaded()
{
    fw::TControl::Loaded();
    UpdateInputKind();
    ApplyThemeColors();
    UpdateVisuals();
}

// Hands the focus on to the inner edit, as the outer control cannot take it itself.
void TQuarvelValidatedEdit::DoEnter()
{
    fw::TControl::DoEnter();
    if (FEdit->CanFocus())
        FEdit->SetFocus();
}

void TQuarvelValidatedEdit::Resize()
{
    const fw::TLiveGuard<TQuarvelValidatedEdit> Alive(this);
    fw::TControl::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    // LayoutParts sets this control's own height, which can lead back here; the flag stops that
    // second pass. A height set from outside does not last: the layout returns it to the one the
    // parts need.
    if (!FLayingOut)
        LayoutParts();
}

void TQuarvelValidatedEdit::DoRootChanged()
{
    // A new form may bring another style.
    if (!IsLoading())
        ApplyThemeColors();
}

void TQuarvelValidatedEdit::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TControl::Notification(AComponent, Operation);
    // Lets the link drop its controller when that component is removed, so no stale pointer stays
    // behind.
    FStyleController.Removed(AComponent, Operation);
}

// ---------------------------------------------------------------- look settings

void TQuarvelValidatedEdit::SetEditHeight(float Value)
{
    if (Value < 20 || FEditHeight == Value)
        return;
    FEditHeight = Value;
    // Changes the control's total height too. With a 12-point line showing, an edit height of 50
    // gives 50 + 4 + 18 = 72.
    LayoutParts();
}

void TQuarvelValidatedEdit::SetBorderRadius(float Value)
{
    // Zero is accepted and gives square corners.
    if (Value < 0)
        return;
    FBorderRadius = Value;
    FBorder->SetXRadius(Value);
    FBorder->SetYRadius(Value);
}

void TQuarvelValidatedEdit::SetHelpText(const QString& Value)
{
    FHelpText = Value;
    UpdateVisuals();
}

void TQuarvelValidatedEdit::SetShowValidState(bool Value)
{
    FShowValidState = Value;
    UpdateVisuals();
}

void TQuarvelValidatedEdit::SetReserveMessageSpace(bool Value)
{
    FReserveMessageSpace = Value;
    // Turning this on while the line is hidden grows a default control from 36 to 58 at once;
    // turning it off shrinks it again.
    LayoutParts();
}

void TQuarvelValidatedEdit::SetErrorColor(fw::TAlphaColor Value)
{
    FErrorColor = Value;
    UpdateVisuals();
}

void TQuarvelValidatedEdit::SetValidColor(fw::TAlphaColor Value)
{
    FValidColor = Value;
    UpdateVisuals();
}

void TQuarvelValidatedEdit::SetHelpTextColor(fw::TAlphaColor Value)
{
    FHelpTextColor = Value;
    UpdateVisuals();
}

void TQuarvelValidatedEdit::SetFollowStyle(bool Value)
{
    if (FFollowStyle == Value)
        return;
    FFollowStyle = Value;
    ApplyThemeColors();
}

void TQuarvelValidatedEdit::SetStyleController(TQuarvelStyleController* Value)
{
    // Nothing is applied again when the link reports no change.
    if (!FStyleController.Set(Value))
        return;
    // Detaching a controller does not restore earlier values: the colours, edit height and other
    // settings it supplied stay in force.
    if (!Value)
        return;
    ApplyStyleGroup();
}

// ---------------------------------------------------------------- visuals and size

void TQuarvelValidatedEdit::UpdateVisuals()
{
    if (!FMessagePart)
        return;
    // The error message takes the help text's place while the state is invalid. A failure with an
    // empty message still shows the border, but no line.
    if (FState == TQuarvelValidationState::vsInvalid) {
        FBorder->Stroke()->SetColor(FErrorColor);
        FBorder->SetVisible(true);
        FMessagePart->SetText(FMessage);
        FMessagePart->SetFontColor(FErrorColor);
        FMessagePart->SetVisible(!FMessage.isEmpty());
    } else {
        FBorder->Stroke()->SetColor(FValidColor);
        FBorder->SetVisible(FState == TQuarvelValidationState::vsValid && FShowValidState);
        FMessagePart->SetText(FHelpText);
        // A theme colour of 0 counts as none, and the help text then falls back to FHelpTextColor.
        // The alpha of 166 out of 255 makes themed help text about 65% opaque.
        const bool Themed = FFollowStyle && FThemeText != 0;
        FMessagePart->SetFontColor(Themed ? ColorWithAlpha(FThemeText, 166) : FHelpTextColor);
        FMessagePart->SetVisible(!FHelpText.isEmpty());
    }
    // Must follow the visibility changes above, because the height depends on whether the message
    // line is showing.
    LayoutParts();
}

void TQuarvelValidatedEdit::LayoutParts()
{
    // Returns early during construction and when a size change made below calls back in.
    if (!FMessagePart || FLayingOut)
        return;
    // Holds the flag until the function is left, by the early return as well.
    fw::TFlagScope LayingOut(FLayingOut);

    FEdit->SetBounds(0, 0, Width(), FEditHeight);
    FBorder->SetBounds(0, 0, Width(), FEditHeight);
    // For the default size of 12 this is 17.4 rounded up to 18, so the control wants 36 + 4 + 18 =
    // 58 with a line and 36 without.
    const float LineHeight = std::ceil(FMessagePart->Font()->Size() * 1.45f);
    // Inset by 2 on each side; the max keeps the width from going negative when the control is
    // narrower than 4.
    FMessagePart->SetBounds(2, FEditHeight + 4, std::max(0.0f, Width() - 4), LineHeight);
    const bool Line = FMessagePart->Visible() || FReserveMessageSpace;
    const float Wanted = Line ? FEditHeight + 4 + LineHeight : FEditHeight;
    // Differences of up to half a unit are ignored, so rounding does not set off another resize.
    if (std::fabs(Wanted - Height()) <= 0.5f)
        return;
    // In a TQuarvelLayout the new height goes through the layout instead of being set directly.
    // With any other parent, or none, the cast gives null and the control sizes itself.
    if (auto* Grid = dynamic_cast<TQuarvelLayout*>(Parent()))
        Grid->SetChildControlHeight(this, Wanted);
    else
        SetHeight(Wanted);
}

// ---------------------------------------------------------------- theming

void TQuarvelValidatedEdit::ApplyThemeColors()
{
    if (IsDestroying())
        return;
    // Only filled because GetThemeColors returns both colours; this control uses just the text
    // colour, written straight into FThemeText.
    fw::TAlphaColor Background = 0;
    GetThemeColors(this, FFollowStyle, Background, FThemeText);
    UpdateVisuals();
}

void TQuarvelValidatedEdit::StyleChangedHandler(fw::TObject*, fw::TMessageBase* Message)
{
    // The message goes out to all subscribers, so changes that do not concern this control are
    // filtered out.
    if (IsLoading() || IsDestroying() || !IsStyleChangeForControl(this, Message))
        return;
    ApplyThemeColors();
}

void TQuarvelValidatedEdit::StyleControllerChanged(fw::TObject*)
{
    if (IsDestroying())
        return;
    ApplyStyleGroup();
}

// Copies the values set in the controller's group over this control's own. A colour of 0, sbNotSet
// or an edit height below 20 counts as not set and leaves the current value alone.
void TQuarvelValidatedEdit::ApplyStyleGroup()
{
    if (!FStyleController)
        return;
    if (const TQuarvelValidatedEditStyles* Group = FStyleController->ValidatedEditStyles()) {
        if (Group->ErrorColor() != 0)
            FErrorColor = Group->ErrorColor();
        if (Group->ValidColor() != 0)
            FValidColor = Group->ValidColor();
        if (Group->HelpTextColor() != 0) {
            FHelpTextColor = Group->HelpTextColor();
            // UpdateVisuals prefers the theme colour while FFollowStyle is on, so the group's help
            // colour would not show without this. The field is written directly because
            // ApplyThemeColors runs at the end anyway.
            FFollowStyle = false;
        }
        if (Group->ShowValidState() != TQuarvelStyleBoolean::sbNotSet)
            FShowValidState = Group->ShowValidState() == TQuarvelStyleBoolean::sbTrue;
        if (Group->EditHeight() >= 20)
            SetEditHeight(Group->EditHeight());
    }
    // Applies to the inner edit even when the controller has no validated edit group.
    FStyleController->ApplyStandardControlStyles(FEdit);
    // Comes last, since it ends in UpdateVisuals, which puts the fields written above on screen.
    ApplyThemeColors();
}

// ---------------------------------------------------------------- the inner edit, passed through

QString TQuarvelValidatedEdit::TextPrompt() const
{
    // This and the accessors below keep no copy: the inner edit holds the only value, so changes
    // made directly through Edit() show here too.
    return FEdit->TextPrompt();
}
void TQuarvelValidatedEdit::SetTextPrompt(const QString& Value)
{
    FEdit->SetTextPrompt(Value);
}
int32_t TQuarvelValidatedEdit::MaxLength() const
{
    return FEdit->MaxLength();
}
void TQuarvelValidatedEdit::SetMaxLength(int32_t Value)
{
    FEdit->SetMaxLength(Value);
}
bool TQuarvelValidatedEdit::ReadOnly() const
{
    return FEdit->ReadOnly();
}
void TQuarvelValidatedEdit::SetReadOnly(bool Value)
{
    FEdit->SetReadOnly(Value);
}
bool TQuarvelValidatedEdit::Password() const
{
    return FEdit->Password();
}
void TQuarvelValidatedEdit::SetPassword(bool Value)
{
    FEdit->SetPassword(Value);
}
fw::TTextSettings* TQuarvelValidatedEdit::TextSettings() const
{
    return FEdit->TextSettings();
}
void TQuarvelValidatedEdit::SetTextSettings(fw::TTextSettings* Value)
{
    // Affects the inner edit only; the message line keeps its own font and colours.
    FEdit->SetTextSettings(Value);
}
fw::TStyledSettings TQuarvelValidatedEdit::StyledSettings() const
{
    return FEdit->StyledSettings();
}
void TQuarvelValidatedEdit::SetStyledSettings(fw::TStyledSettings Value)
{
    FEdit->SetStyledSettings(Value);
}
fw::TBitmap* TQuarvelValidatedEdit::LeftImage() const
{
    return FEdit->LeftImage();
}
void TQuarvelValidatedEdit::SetLeftImage(fw::TBitmap* Value)
{
    FEdit->SetLeftImage(Value);
}
bool TQuarvelValidatedEdit::IsLeftImageStored() const
{
    // Named in the header's stored entry for LeftImage, so renaming it means changing that string
    // as well.
    return FEdit->IsLeftImageStored();
}
fw::TCustomImageList* TQuarvelValidatedEdit::Images() const
{
    return FEdit->Images();
}
void TQuarvelValidatedEdit::SetImages(fw::TCustomImageList* Value)
{
    FEdit->SetImages(Value);
}
int32_t TQuarvelValidatedEdit::ImageIndex() const
{
    return FEdit->ImageIndex();
}
void TQuarvelValidatedEdit::SetImageIndex(int32_t Value)
{
    FEdit->SetImageIndex(Value);
}
float TQuarvelValidatedEdit::ImageSize() const
{
    return FEdit->ImageSize();
}
void TQuarvelValidatedEdit::SetImageSize(float Value)
{
    FEdit->SetImageSize(Value);
}
float TQuarvelValidatedEdit::ImageSpacing() const
{
    return FEdit->ImageSpacing();
}
void TQuarvelValidatedEdit::SetImageSpacing(float Value)
{
    FEdit->SetImageSpacing(Value);
}
fw::TAlphaColor TQuarvelValidatedEdit::ImageTintColor() const
{
    return FEdit->ImageTintColor();
}
void TQuarvelValidatedEdit::SetImageTintColor(fw::TAlphaColor Value)
{
    FEdit->SetImageTintColor(Value);
}
QString TQuarvelValidatedEdit::LinkText() const
{
    return FEdit->LinkText();
}
void TQuarvelValidatedEdit::SetLinkText(const QString& Value)
{
    FEdit->SetLinkText(Value);
}
QString TQuarvelValidatedEdit::LinkURL() const
{
    return FEdit->LinkURL();
}
void TQuarvelValidatedEdit::SetLinkURL(const QString& Value)
{
    FEdit->SetLinkURL(Value);
}
fw::TAlphaColor TQuarvelValidatedEdit::LinkColor() const
{
    return FEdit->LinkColor();
}
void TQuarvelValidatedEdit::SetLinkColor(fw::TAlphaColor Value)
{
    FEdit->SetLinkColor(Value);
}
float TQuarvelValidatedEdit::LinkSpacing() const
{
    return FEdit->LinkSpacing();
}
void TQuarvelValidatedEdit::SetLinkSpacing(float Value)
{
    FEdit->SetLinkSpacing(Value);
}
fw::TReturnKeyType TQuarvelValidatedEdit::ReturnKeyType() const
{
    return FEdit->ReturnKeyType();
}
void TQuarvelValidatedEdit::SetReturnKeyType(fw::TReturnKeyType Value)
{
    FEdit->SetReturnKeyType(Value);
}
bool TQuarvelValidatedEdit::KillFocusByReturn() const
{
    return FEdit->KillFocusByReturn();
}
void TQuarvelValidatedEdit::SetKillFocusByReturn(bool Value)
{
    FEdit->SetKillFocusByReturn(Value);
}

void TQuarvelValidatedEdit::OpenLink()
{
    FEdit->LinkClicked(FEdit);
}

void TQuarvelValidatedEdit::SetOnImageClick(const fw::TNotifyEvent& Value)
{
    FOnImageClick = Value;
    // The forwarder is attached only while a handler is set; clearing the handler leaves the inner
    // edit with an empty event, as if nobody listened.
    FEdit->SetOnImageClick(Value ? fw::TNotifyEvent(this, &TQuarvelValidatedEdit::EditImageClick) : fw::TNotifyEvent());
}

void TQuarvelValidatedEdit::SetOnLinkClick(const fw::TNotifyEvent& Value)
{
    FOnLinkClick = Value;
    FEdit->SetOnLinkClick(Value ? fw::TNotifyEvent(this, &TQuarvelValidatedEdit::EditLinkClick) : fw::TNotifyEvent());
}

void TQuarvelValidatedEdit::EditKeyDown(fw::TObject*, uint16_t& Key, QChar& KeyChar, fw::TShiftState Shift)
{
    // Key and KeyChar are passed on by reference, so a handler that changes them, say by setting
    // Key to 0, changes what the inner edit gets back.
    if (FOnKeyDown)
        FOnKeyDown(this, Key, KeyChar, Shift);
}

void TQuarvelValidatedEdit::EditKeyUp(fw::TObject*, uint16_t& Key, QChar& KeyChar, fw::TShiftState Shift)
{
    if (FOnKeyUp)
        FOnKeyUp(this, Key, KeyChar, Shift);
}

void TQuarvelValidatedEdit::EditImageClick(fw::TObject*)
{
    if (FOnImageClick)
        FOnImageClick(this);
}

void TQuarvelValidatedEdit::EditLinkClick(fw::TObject*)
{
    if (FOnLinkClick)
        FOnLinkClick(this);
}

void RegisterValidatedEditClasses()
{
    // The static initialiser runs once, so repeated calls register nothing twice.
    static const bool Done = [] {
        // Registered ahead of the class, whose OnValidate property has this type.
        fw::RegisterEventType<TQuarvelValidateEvent>();
        fw::RegisterClass<TQuarvelValidatedEdit>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel

#include "moc_Quarvel.ValidatedEdit.cpp"
