// The emoji picker as a popup: showing it on a control's form as a floating panel or a bottom
// sheet, closing it and putting it back, typing a choice into an edit or memo, and the search
// box's keys.

#include "media/Quarvel.EmojiPicker.h"

#include "core/Quarvel.SafeArea.h"
#include "core/Quarvel.Types.h"

#include "framework/Edit.h"
#include "framework/Forms.h"
#include "framework/Memo.h"
#include "framework/Shapes.h"
#include "framework/SysUtils.h"

#include <algorithm>

namespace Quarvel {

namespace {

/// Below this client width the popup is a bottom sheet across the form.
constexpr float EmojiSheetBelowWidth = 600;
// Measured without the bottom inset, which ShowFor adds to the height of the sheet afterwards.
constexpr float EmojiSheetMaxHeight = 420;
constexpr float EmojiPopupGap = 4;

/// Takes a closed popup's overlay off its form at once, so it catches no further clicks, and
/// frees it from the main-thread queue: the close may come from the overlay's own click.
void EmojiReleaseOverlay(fw::TRectangle* AOverlay)
{
    AOverlay->SetOnClick(nullptr);
    AOverlay->SetParent(nullptr);
    // The QPointer turns empty if the overlay is destroyed before the queue runs, and the job then
    // does nothing.
    fw::TThread::ForceQueue(nullptr, [Doomed = QPointer<fw::TRectangle>(AOverlay)] {
        if (Doomed)
            Doomed->Free();
    });
}

} // namespace

void TQuarvelEmojiPicker::ShowFor(fw::TControl* AControl)
{
    // An open popup is closed first, so that the state saved below is the picker's place at home
    // and not that of the popup.
    if (IsPopupShowing())
        ClosePopup();
    fw::TCommonCustomForm* Form = AControl ? dynamic_cast<fw::TCommonCustomForm*>(AControl->Root()) : nullptr;
    if (!Form)
        Form = FindVisibleForm();
    if (!Form)
        return;

    // ClosePopup puts these values back, so they are read before the parent, alignment, padding or
    // bounds are changed.
    FSavedParent = Parent();
    FSavedAlign = Align();
    FSavedBounds = BoundsRect();
    FSavedPadding = Padding()->Rect();
    FSavedVisible = Visible();
    FPopupTarget = AControl;
    // The target may be freed while the popup is open; Notification then clears FPopupTarget.
    if (AControl)
        AControl->FreeNotification(this);

    const fw::TRectF Insets = GetFormSafeAreaInsets(Form);

    // The overlay has no owner. ClosePopup or the destructor frees it, and Notification clears
    // FOverlay if it is destroyed earlier.
    auto* Overlay = new fw::TRectangle(nullptr);
    Overlay->SetParent(Form);
    Overlay->SetAlign(fw::TAlignLayout::Contents);
    Overlay->Fill()->SetColor(0x01000000); // catches clicks while looking transparent
    Overlay->Stroke()->SetKind(fw::TBrushKind::None);
    Overlay->SetHitTest(true);
    Overlay->SetOnClick(fw::TNotifyEvent(this, &TQuarvelEmojiPicker::OverlayClick));
    Overlay->FreeNotification(this);
    Overlay->BringToFront();
    FOverlay = Overlay;

    SetParent(Form);
    SetAlign(fw::TAlignLayout::None);
    const float CW = Form->ClientWidth();
    const float CH = Form->ClientHeight();
    if (CW >= EmojiSheetBelowWidth) {
        const float MinLeft = Insets.Left + EmojiPopupGap;
        // Never below MinLeft, as std::clamp needs ordered limits. On a form 800 wide with no
        // insets, a popup of 352 may start between 4 and 444, so a control at 600 gets it at 444.
        const float MaxLeft = std::max(MinLeft, CW - Insets.Right - FPopupWidth - EmojiPopupGap);
        float Left = 0;
        float Top = 0;
        if (AControl) {
            const fw::TRectF A = AControl->AbsoluteRect();
            Left = std::clamp(A.Left, MinLeft, MaxLeft);
            // Below the control if it fits, otherwise above, but not beyond the top inset. With a
            // form 600 high, a popup of 380 and a control from 450 to 480, the space below is too
            // small and the top becomes 450 - 4 - 380 = 66.
            Top = CH - Insets.Bottom >= A.Bottom + EmojiPopupGap + FPopupHeight
                ? A.Bottom + EmojiPopupGap
                : std::max(Insets.Top + EmojiPopupGap, A.Top - EmojiPopupGap - FPopupHeight);
        } else {
            // No control to stand by: the middle of the form, kept within the insets.
            Left = std::clamp(CW / 2 - FPopupWidth / 2, MinLeft, MaxLeft);
            Top = std::max(Insets.Top + EmojiPopupGap, CH / 2 - FPopupHeight / 2);
        }
        SetBounds(Left, Top, FPopupWidth, FPopupHeight);
    } else {
        // The sheet takes 55% of the height between the insets, up to the maximum, and then
        // reaches down through the bottom inset. The added padding keeps the content out of the
        // inset: 800 high with insets of 40 and 34 gives 399.3 + 34.
        const float H = std::min(0.55f * (CH - Insets.Top - Insets.Bottom), EmojiSheetMaxHeight) + Insets.Bottom;
        Padding()->SetRect(fw::TRectF(FSavedPadding.Left + Insets.Left, FSavedPadding.Top,
            FSavedPadding.Right + Insets.Right, FSavedPadding.Bottom + Insets.Bottom));
        SetBounds(0, CH - H, CW, H);
    }

    SetVisible(true);
    BringToFront();
    // Each showing starts without the last search. The rebuild is called outright, since the text
    // may have been empty already and then nothing else would renew the recent section.
    FSearch->SetText(QString());
    FFilter.clear();
    RebuildGrid();
    ScrollToTop();
    if (FShowSearch)
        FSearch->SetFocus();
}

void TQuarvelEmojiPicker::ClosePopup()
{
    if (!IsPopupShowing())
        return;
    // Both pointers move into locals and are cleared first, so code that runs during the restoring
    // below no longer finds this overlay or target.
    fw::TRectangle* Overlay = FOverlay;
    const QPointer<fw::TControl> Target(FPopupTarget);
    FOverlay = nullptr;
    FPopupTarget = nullptr;

    SetParent(FSavedParent.data());
    SetAlign(FSavedAlign);
    Padding()->SetRect(FSavedPadding);
    SetBounds(FSavedBounds.Left, FSavedBounds.Top, FSavedBounds.Width(), FSavedBounds.Height());
    SetVisible(FSavedVisible);

    Overlay->RemoveFreeNotification(this);
    EmojiReleaseOverlay(Overlay);

    if (Target) {
        Target->RemoveFreeNotification(this);
        if (Target->CanFocus())
            Target->SetFocus();
    }
    // Comes last, when the picker is back in its place: the handler may open it again or free it.
    if (FOnPopupClose)
        FOnPopupClose(this);
}

void TQuarvelEmojiPicker::OverlayClick(fw::TObject*)
{
    ClosePopup();
}

void TQuarvelEmojiPicker::InsertInto(fw::TControl* ATarget, const QString& AEmoji)
{
    // Selection goes through the common base of edit and memo, the text through each class itself.
    // For any other control nothing is inserted.
    auto* Editor = dynamic_cast<fw::TCustomEdit*>(ATarget) ? static_cast<fw::TTextEditorControl*>(ATarget)
                                                           : dynamic_cast<fw::TCustomMemo*>(ATarget);
    if (!Editor)
        return;
    const QString Text = dynamic_cast<fw::TCustomEdit*>(ATarget) ? static_cast<fw::TCustomEdit*>(ATarget)->Text()
                                                                 : static_cast<fw::TCustomMemo*>(ATarget)->Text();
    // Start is held to the text and Length to what remains after it: in "Hello" with start 3 and
    // length 10, the length becomes 2 and the emoji replaces "lo".
    const qsizetype Start = std::clamp<qsizetype>(Editor->SelStart(), 0, Text.size());
    const qsizetype Length = std::clamp<qsizetype>(Editor->SelLength(), 0, Text.size() - Start);
    const QString NewText = Text.left(Start) + AEmoji + Text.mid(Start + Length);
    if (auto* Edit = dynamic_cast<fw::TCustomEdit*>(ATarget))
        Edit->SetText(NewText);
    else
        static_cast<fw::TCustomMemo*>(ATarget)->SetText(NewText);
    // Counted in UTF-16 units, so a surrogate pair moves the caret by 2 and leaves it behind the
    // emoji, not inside it.
    Editor->SetSelStart(int32_t(Start + AEmoji.size()));
    Editor->SetSelLength(0);
}

void TQuarvelEmojiPicker::SearchChangeTracking(fw::TObject*)
{
    FFilter = FSearch->Text();
    FToneMenuOpen = false;
    RebuildGrid();
    // The old scroll position belongs to another set of cells, so the results are shown from their
    // start.
    ScrollToTop();
}

void TQuarvelEmojiPicker::SearchKeyDown(fw::TObject*, uint16_t& Key, QChar& KeyChar, fw::TShiftState)
{
    // Escape works in two steps: the first press empties the search, the next closes the popup.
    // The key is cleared so that it is not handled again further on.
    if (Key == fw::vkEscape) {
        Key = 0;
        KeyChar = QChar();
        if (!FSearch->Text().isEmpty())
            FSearch->SetText(QString());
        else if (IsPopupShowing())
            ClosePopup();
        return;
    }
    // Enter takes the first result, and only while something is typed; otherwise it would choose
    // the first emoji of the plain grid.
    if (Key == fw::vkReturn && !FSearch->Text().isEmpty() && !FCells.isEmpty()) {
        Key = 0;
        KeyChar = QChar();
        CellClicked(0);
    }
}

} // namespace Quarvel
