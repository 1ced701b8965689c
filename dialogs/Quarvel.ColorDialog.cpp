// The colour dialog: the picker content it builds for each showing, the popup request, and the
// pending result that OK records for the close callback. The colour button lives in
// Quarvel.ColorDialog.Button.cpp.

#include "dialogs/Quarvel.ColorDialog.h"

#include "core/Quarvel.StyleController.h"
#include "dialogs/Quarvel.Popup.Frame.h"

#include "framework/Canvas.h"
#include "framework/Edit.h"
#include "framework/FormStreams.h"
#include "framework/Reflection.h"
#include "framework/Shapes.h"
#include "framework/Strings.h"

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

constexpr float TitleHeight = 30;
constexpr float TitleFontSize = 16;
// One more than TitleHeight, so the picker starts just below the title's band.
constexpr float PickerTop = 31;
// The picker's outline would touch the content's edge without it.
constexpr float PickerBottomRoom = 2;
// Floor for the content width, which is otherwise FPopupWidth less ContentSideRoom: a popup of 320
// gives 280, while one of 150 would give 110 and gets 120.
constexpr float MinContentWidth = 120;
constexpr float ContentSideRoom = 40;
// The card's padding, button row and its margin around the content.
constexpr float PopupChromeHeight = 110;
constexpr float PopupEdgeMargin = 15;
constexpr uint8_t PickerBorderAlpha = 64;

} // namespace

// The two button configs are made once and reused by every showing. ShowAsync hands out raw
// pointers to them, so they have to live as long as the dialog.
TQuarvelColorDialog::TQuarvelColorDialog(fw::TComponent* AOwner)
    : fw::TComponent(AOwner)
    , FSwatches(std::make_unique<fw::TStringList>(this))
    , FOKConfig(std::make_unique<TQuarvelDialogButtonConfig>())
    , FCancelConfig(std::make_unique<TQuarvelDialogButtonConfig>())
{
    HearRemovalsOnly();
    FOKConfig->SetButtonStyle(TQuarvelButtonStyle::bsPrimary);
    FCancelConfig->SetButtonStyle(TQuarvelButtonStyle::bsSecondary);
}

TQuarvelColorDialog::~TQuarvelColorDialog()
{
    // Only the popup that hosts this dialog's content: another one may be current meanwhile.
    if (FIsShowing && FContent && FFrame && FFrame->HostedControl() == FContent)
        FFrame->CloseSilent();
    // Cleared even when the popup was not this dialog's to close.
    FIsShowing = false;
    if (FStyleController) {
        RemoveFreeNotification(FStyleController);
        FStyleController = nullptr;
    }
    // The content is owned by the dialog, so it can outlast this body until the base class frees
    // it. A picker event arriving then would call into a half-destroyed dialog. If closing the
    // popup already freed the content, Notification has reset FPicker to null.
    if (FPicker) {
        FPicker->SetOnChange(fw::TNotifyEvent());
        FPicker->SetOnResized(fw::TNotifyEvent());
    }
}

// ---------------------------------------------------------------- settings

fw::TStrings* TQuarvelColorDialog::Swatches() const
{
    return FSwatches.get();
}

void TQuarvelColorDialog::SetSwatches(fw::TStrings* Value)
{
    // Null is ignored rather than clearing the list, and assigning the list to itself is skipped.
    if (Value && Value != FSwatches.get())
        FSwatches->Assign(Value);
}

void TQuarvelColorDialog::SetStyleController(TQuarvelStyleController* Value)
{
    if (FStyleController == Value)
        return;
    if (FStyleController)
        RemoveFreeNotification(FStyleController);
    // The dialog does not own the controller and relies on the free notification to drop the
    // pointer. A picker already built keeps the controller it was given; the new one reaches the
    // next showing.
    FStyleController = Value;
    if (FStyleController)
        FreeNotification(FStyleController);
}

void TQuarvelColorDialog::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TComponent::Notification(AComponent, Operation);
    if (Operation != fw::opRemove || !AComponent)
        return;
    if (AComponent == FStyleController)
        FStyleController = nullptr;
    // The title and the picker are owned by the content and go with it, so all three pointers are
    // dropped together.
    if (AComponent == FContent)
        ForgetContent();
}

fw::TAlphaColor TQuarvelColorDialog::CurrentColor() const
{
    // During a showing this can differ from FColor, which changes only when the popup closes with
    // OK.
    return FPicker ? FPicker->Color() : FColor;
}

// ---------------------------------------------------------------- colours

fw::TAlphaColor TQuarvelColorDialog::OverlayColor() const
{
    return FStyleController ? FStyleController->GetEffectiveDialogOverlayColor(FBackgroundColor) : FBackgroundColor;
}

fw::TAlphaColor TQuarvelColorDialog::PopupColor() const
{
    return FStyleController ? FStyleController->GetEffectiveDialogBackgroundColor(FPopupBackgroundColor)
                            : FPopupBackgroundColor;
}

float TQuarvelColorDialog::CornerRadius() const
{
    return FStyleController ? FStyleController->GetEffectiveDialogCornerRadius(FPopupCornerRadius) : FPopupCornerRadius;
}

fw::TAlphaColor TQuarvelColorDialog::TitleColor() const
{
    const fw::TAlphaColor Own
        = FStyleController ? FStyleController->GetEffectiveDialogTextColor(FTextColor) : FTextColor;
    // Zero stands for no colour set, whether it comes from the controller or from FTextColor.
    if (Own != 0)
        return Own;
    // The contrast is worked out as if the popup were opaque: $80FFFFFF is judged as $FFFFFFFF.
    return GetContrastingTextColor(ColorWithAlpha(PopupColor(), 0xFF));
}

// ---------------------------------------------------------------- content

void TQuarvelColorDialog::ApplyTitleFont()
{
    if (!FTitleText)
        return;
    FTitleText->Font()->SetSize(TitleFontSize);
    FTitleText->Font()->SetStyle(fw::TFontStyles(fw::TFontStyle::fsBold));
}

// Overwrites the three content pointers without freeing anything, so ShowAsync clears leftovers
// first. The layout belongs to the dialog, and the title and picker belong to the layout, so
// freeing the layout frees them all.
void TQuarvelColorDialog::BuildPickerContent()
{
    FContent = new fw::TLayout(this);
    FContent->SetHitTest(false);
    FContent->SetWidth(std::max(MinContentWidth, FPopupWidth - ContentSideRoom));

    FTitleText = new fw::TText(FContent);
    FTitleText->SetParent(FContent);
    FTitleText->SetAlign(fw::TAlignLayout::Top);
    FTitleText->SetHeight(TitleHeight);
    FTitleText->SetHitTest(false);
    FTitleText->SetWordWrap(false);
    FTitleText->SetTrimming(fw::TTextTrimming::Character);
    FTitleText->SetHorzTextAlign(fw::TTextAlign::Leading);
    FTitleText->SetVertTextAlign(fw::TTextAlign::Leading);
    ApplyTitleFont();
    FTitleText->SetFontColor(TitleColor());
    FTitleText->SetText(FTitle);
    FTitleText->SetVisible(!FTitle.isEmpty());

    FPicker = fw::Create<TQuarvelColorPicker>(FContent);
    FPicker->SetParent(FContent);
    FPicker->Position()->SetY(PickerTop);
    FPicker->SetAlign(fw::TAlignLayout::Top);
    FPicker->SetWidth(FContent->Width());
    FPicker->SetFollowStyle(false);
    FPicker->SetBorderColor(
        ColorWithAlpha(GetContrastingTextColor(ColorWithAlpha(PopupColor(), 0xFF)), PickerBorderAlpha));
    FPicker->SetMode(FMode);
    FPicker->SetAreaHeight(FAreaHeight);
    FPicker->SetShowAlpha(FShowAlpha);
    FPicker->SetShowHexEdit(FShowHexEdit);
    FPicker->SetShowSwatches(FShowSwatches);
    FPicker->SetShowThemeSwatches(FShowThemeSwatches);
    FPicker->SetShowRecent(FShowRecent);
    FPicker->SetRecentCount(FRecentCount);
    FPicker->SetSwatches(FSwatches.get());
    FPicker->SetStyleController(FStyleController);
    // Runs from oldest to newest, since FRecentColors holds the newest first: for A, B, C it adds
    // C, B, A, and A ends up as the latest. The signed index starts at -1 for an empty list, which
    // skips the loop.
    for (qsizetype I = FRecentColors.size() - 1; I >= 0; --I)
        FPicker->AddRecent(FRecentColors[I]);
    FPicker->SetColor(FColor);

    // Wired last, so that the settings above fire no dialog event.
    FPicker->SetOnChange(fw::TNotifyEvent(this, &TQuarvelColorDialog::PickerChange));
    FPicker->SetOnResized(fw::TNotifyEvent(this, &TQuarvelColorDialog::PickerResized));
    FitPickerContent();
}

// Sets the content height from the picker's: a picker 300 high needs 302, or 332 with a visible
// title.
void TQuarvelColorDialog::FitPickerContent()
{
    if (!FContent || !FPicker)
        return;
    FPicker->UpdateHeight();
    float Wanted = FPicker->Height() + PickerBottomRoom;
    if (FTitleText && FTitleText->Visible())
        Wanted += TitleHeight;
    // Differences up to half a unit are left alone, so a resize that leads back here through
    // PickerResized settles instead of repeating.
    if (std::abs(FContent->Height() - Wanted) > 0.5f)
        FContent->SetHeight(Wanted);
}

// Only drops the pointers. Freeing the layout is left to the popup's overlay or to the
// stale-content step in ShowAsync.
void TQuarvelColorDialog::ForgetContent()
{
    FContent = nullptr;
    FTitleText = nullptr;
    FPicker = nullptr;
}

void TQuarvelColorDialog::PickerChange(fw::TObject*)
{
    if (FOnChange)
        FOnChange(this);
}

void TQuarvelColorDialog::PickerResized(fw::TObject*)
{
    FitPickerContent();
}

// ---------------------------------------------------------------- showing and closing

void TQuarvelColorDialog::ShowAsync(TQuarvelColorDialogResultProc ACallback)
{
    if (FIsShowing)
        return;
    if (FContent) {
        // Left from a call whose popup did not appear.
        fw::TLayout* Stale = FContent;
        // Forgotten before it is freed, so no member points at the layout while it is being
        // destroyed.
        ForgetContent();
        Stale->Free();
    }
    BuildPickerContent();

    // An OnShow handler may delete the dialog or free the content, so both are checked before any
    // member is used again.
    QPointer<TQuarvelColorDialog> Guard(this);
    if (FOnShow)
        FOnShow(this);
    if (!Guard || !FContent)
        return;
    // The handler may have changed the picker or the title, and PopupHeight below is taken from
    // this height.
    FitPickerContent();

    // Clears what an earlier showing recorded, so its OK cannot count for this one.
    FPendingOK = false;
    FPendingColor = FColor;
    FPendingRecent.clear();
    FOKConfig->SetText(FOKText);
    FCancelConfig->SetText(FCancelText);
    // Set before the popup is requested, so a nested ShowAsync during that call is ignored.
    FIsShowing = true;

    TQuarvelPopupRequest Request;
    Request.Control = FContent;
    Request.PopupWidth = FPopupWidth;
    // Content 332 high gives a popup of 442.
    Request.PopupHeight = FContent->Height() + PopupChromeHeight;
    Request.BackgroundColor = OverlayColor();
    Request.PopupBackgroundColor = PopupColor();
    Request.CornerRadius = CornerRadius();
    Request.CloseOnBackgroundClick = FCloseOnBackgroundClick;
    Request.ButtonType = TQuarvelMessageButtons::mbOKCancel;
    // The popup may outlive the dialog, so the closures go through Guard. Once the dialog is gone,
    // closing runs no callback and CanClose no longer objects.
    Request.OnClose = [Guard, Callback = std::move(ACallback)](TQuarvelMessageResult Result) {
        if (Guard)
            Guard->PopupClosed(Result, Callback);
    };
    Request.CanClose = [Guard](TQuarvelMessageResult Result) { return !Guard || Guard->CanClosePopup(Result); };
    Request.Configs.OK = FOKConfig.get();
    Request.Configs.Cancel = FCancelConfig.get();
    Request.Direction = TQuarvelPopupDirection::pdNone;
    Request.Placement = TQuarvelPopupPlacement::ppCenter;
    Request.EdgeMargin = PopupEdgeMargin;
    Request.MaxWidth = 0;
    Request.RespectSafeArea = true;

    TQuarvelPopupFrame::ShowPopup(Request);
    if (!Guard)
        return;
    // Some popup may be current (one animating out, say) without hosting this content.
    TQuarvelPopupFrame* Current = TQuarvelPopupFrame::Current();
    if (!FContent || !Current || Current->HostedControl() != FContent) {
        // Lets a later ShowAsync try again; that call also frees the content left here.
        FIsShowing = false;
        return;
    }
    FFrame = Current;
    if (FStyleController) {
        FStyleController->ApplyFont(Current);
        // The controller's font was just applied to the whole frame, so the title's own size and
        // bold style are set again.
        ApplyTitleFont();
    }
}

// Never refuses to close. It uses the question as the last moment when the picker can still be
// read, and stores its colour and recent list for PopupClosed.
bool TQuarvelColorDialog::CanClosePopup(TQuarvelMessageResult AResult)
{
    if (AResult != TQuarvelMessageResult::mrOK || !FPicker)
        return true;
    // A colour typed but not yet applied counts.
    if (fw::TAlphaColor Typed = 0;
        FPicker->ShowHexEdit() && TQuarvelColorPicker::TryParseColor(FPicker->Edit()->Text(), Typed))
        FPicker->SetColor(Typed);
    if (!FPicker)
        return true; // a handler of the colour change took the content away
    // Added before the list is copied, so the chosen colour is part of what the next showing
    // starts with.
    FPicker->AddRecent(FPicker->Color());
    FPendingOK = true;
    FPendingColor = FPicker->Color();
    FPendingRecent = FPicker->RecentColors();
    return true;
}

void TQuarvelColorDialog::PopupClosed(TQuarvelMessageResult AResult, const TQuarvelColorDialogResultProc& ACallback)
{
    // Reset before the handlers run, so OnClose or the callback can start a new showing.
    FIsShowing = false;
    FFrame = nullptr;
    // The overlay, which frees the content, is on its way out: the pending values are what is left.
    if (FPicker) {
        FPicker->SetOnChange(fw::TNotifyEvent());
        FPicker->SetOnResized(fw::TNotifyEvent());
    }
    ForgetContent();
    // Both are needed: OK must have been recorded, and the popup must really have closed with it.
    const bool OK = FPendingOK && AResult == TQuarvelMessageResult::mrOK;
    if (OK) {
        FColor = FPendingColor;
        FRecentColors = FPendingRecent;
    }
    // An OnClose handler may delete the dialog; the callback is then not called.
    QPointer<TQuarvelColorDialog> Guard(this);
    if (FOnClose)
        FOnClose(this, OK);
    if (!Guard)
        return;
    // FColor is read after OnClose, so a colour set by that handler is the one passed on. After a
    // cancel it is otherwise the colour from before the showing.
    if (ACallback)
        ACallback(OK, FColor);
}

// Only asks the frame to close; FIsShowing and the content pointers are reset in PopupClosed.
void TQuarvelColorDialog::Close()
{
    // A popup already on its way out keeps the result it is closing with.
    if (FIsShowing && FFrame && !FFrame->IsClosing())
        FFrame->AskClose(TQuarvelMessageResult::mrCancel);
}

} // namespace Quarvel

#include "moc_Quarvel.ColorDialog.cpp"
