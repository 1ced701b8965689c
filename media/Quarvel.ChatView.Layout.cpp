// The chat view's layout: measuring texts, the captions and times it shows, the grouping of
// neighbouring bubbles, and the pass that turns the message list into positioned rows.

#include "media/Quarvel.ChatView.h"

#include "framework/Bitmap.h"
#include "framework/ScrollBox.h"
#include "framework/SysUtils.h"
#include "framework/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

/// The calendar day of a date-time: its whole part.
int64_t ChatDayOf(fw::TDateTime T)
{
    // Rounding down, not toward zero, keeps days apart below zero as well: 45000.75 gives 45000,
    // and -0.25 gives -1 where a plain cast would give 0.
    return int64_t(std::floor(T));
}

} // namespace

/// What the pass carries from one message to the next.
struct TQuarvelChatView::TPassState {
    float W = 0;
    /// The avatar column.
    float A = 0;
    /// The widest bubble.
    float M = 0;
    /// The widest text of a bubble.
    float T = 0;
    // The top of the next row, before FTopOffset is added; painting and hit testing add that
    // offset themselves.
    float Y = 0;
    // The message above the current one, used for the gap and the grouping. It is null at the
    // start of the list and straight after a date separator.
    const TQuarvelChatMessage* P = nullptr;
};

// ---------------------------------------------------------------- measuring

void TQuarvelChatView::MeasureText(const QString& AText, float ASize, float AMaxWidth, float& AWidth, float& AHeight,
    float& ALastRight, bool ABold) const
{
    // FMeasure is shared by all measuring, so every setting that affects the result is written
    // anew on each call and nothing carries over from the last text.
    fw::TTextLayout& L = *FMeasure;
    L.BeginUpdate();
    L.SetText(AText);
    L.Font()->SetSize(ASize);
    L.Font()->SetStyle(ABold ? fw::TFontStyles(fw::fsBold) : fw::TFontStyles());
    L.SetWordWrap(true);
    L.SetHorizontalAlign(fw::TTextAlign::Leading);
    L.SetVerticalAlign(fw::TTextAlign::Leading);
    L.SetMaxSize(fw::TSizeF(std::max(1.0f, AMaxWidth), 100000));
    L.EndUpdate();
    AWidth = std::ceil(L.TextWidth());
    AHeight = std::ceil(L.TextHeight());
    // The full width is the fallback for an empty text or when no region comes back. Otherwise the
    // right edge of the last character tells how much room the last line leaves for the time.
    ALastRight = AWidth;
    if (AText.isEmpty())
        return;
    const QList<fw::TRectF> Region = L.RegionForRange(int32_t(AText.size()) - 1, 1);
    if (!Region.isEmpty())
        ALastRight = Region.last().Right;
}

void TQuarvelChatView::EnsureMeasured(TQuarvelChatMessage* AMessage, float AMaxWidth) const
{
    // The width is the only key of this cache. Anything else that changes the measurement, such as
    // the text or FTextSize, has to reset FCacheWidth, or the old size stays in use.
    if (std::abs(AMessage->FCacheWidth - AMaxWidth) <= 0.01f)
        return;
    AMessage->FCacheWidth = AMaxWidth;
    if (AMessage->Text().isEmpty()) {
        AMessage->FTextW = 0;
        AMessage->FTextH = 0;
        AMessage->FLastRight = 0;
        return;
    }
    MeasureText(AMessage->Text(), FTextSize, AMaxWidth, AMessage->FTextW, AMessage->FTextH, AMessage->FLastRight);
}

QString TQuarvelChatView::TimeText(const TQuarvelChatMessage* AMessage) const
{
    if (!FShowTimestamps)
        return {};
    return fw::FormatDateTime(FTimeFormat, AMessage->Time());
}

// Gives the room for the time and the status icon, or 0 when there is neither. A time 28 wide with
// a status needs 28 + 3 + 17 = 48. The font size 11 and the 17 must match what PaintMessage draws.
float TQuarvelChatView::MetaWidth(const TQuarvelChatMessage* AMessage) const
{
    const QString Time = TimeText(AMessage);
    float W = 0;
    if (!Time.isEmpty()) {
        float H = 0;
        float Last = 0;
        MeasureText(Time, 11, 1000, W, H, Last);
    }
    if (AMessage->Outgoing() && AMessage->Status() != TQuarvelChatMessageStatus::chsNone)
        W += 17 + (Time.isEmpty() ? 0 : 3);
    return W;
}

QString TQuarvelChatView::DateCaption(fw::TDateTime ATime) const
{
    const fw::TDateTime Today = fw::Date();
    const int64_t D = ChatDayOf(Today) - ChatDayOf(ATime);
    if (D == 0)
        return FTodayText;
    if (D == 1)
        return FYesterdayText;
    // The weekday alone is clear only up to six days back; at seven it would be today's name
    // again. Future dates give a negative D and fall through to the full forms below.
    if (D >= 2 && D <= 6)
        return fw::FormatDateTime(QStringLiteral("dddd"), ATime);
    if (fw::YearOf(ATime) == fw::YearOf(Today))
        return fw::FormatDateTime(QStringLiteral("dddd d mmmm"), ATime);
    return fw::FormatDateTime(QStringLiteral("d mmmm yyyy"), ATime);
}

bool TQuarvelChatView::IsSameGroup(const TQuarvelChatMessage* A, const TQuarvelChatMessage* B) const
{
    if (!A || !B)
        return false;
    if (A->Kind() == TQuarvelChatMessageKind::chkSystem || B->Kind() == TQuarvelChatMessageKind::chkSystem)
        return false;
    if (A->Outgoing() != B->Outgoing() || !fw::SameText(A->SenderName(), B->SenderName()))
        return false;
    if (ChatDayOf(A->Time()) != ChatDayOf(B->Time()))
        return false;
    // The limit itself is outside the group: with an interval of 5, messages 4 minutes apart join
    // and 5 minutes apart do not. An interval of 0 joins nothing.
    return std::abs(fw::MinutesBetween(A->Time(), B->Time())) < FGroupInterval;
}

// ---------------------------------------------------------------- the layout pass

void TQuarvelChatView::Relayout()
{
    if (FUpdateCount > 0 || !FContent)
        return;
    // Read before anything moves, because the new content height would change the answer.
    const bool Stick = IsAtBottom();
    FItems.clear();
    // Marks the rows as incomplete until FinishPass sets the count. The early return for a narrow
    // view leaves it at -1, so the next append takes the full pass.
    FLaidOut = -1;
    ++FLayoutPasses;
    MakeRoomForScrollBar();
    TPassState S;
    S.W = FContent->Width();
    FLayoutWidth = S.W;
    if (S.W < 50) {
        FTotalHeight = 0;
        UpdateContentHeight(true);
        return;
    }
    // The 36 hold an avatar from x = 10 to 38 and a gap of 8, so incoming bubbles start at 46.
    S.A = FShowAvatars ? 36 : 0;
    // At a width of 400 with avatars and a FMaxBubbleWidth of 0.75, the widest bubble is (400 - 20
    // - 36) * 0.75 = 258, and its text 234 after 12 of padding on each side.
    S.M = std::max(80.0f, (S.W - 20 - S.A) * FMaxBubbleWidth);
    S.T = S.M - 24;
    S.Y = 10;
    for (int32_t I = 0; I < Count(); ++I)
        LayOutMessage(S, I, false);
    FinishPass(S, Stick);
}

void TQuarvelChatView::MakeRoomForScrollBar()
{
    // Every row is at least 24 high. A conversation that is sure to overflow the viewport shows
    // the scroll bar, which narrows the rows: the content grows first, so that the texts are
    // measured once, at the width they keep, and not again when the bar comes.
    const float AtLeast = 20 + 24.0f * float(Count());
    if (AtLeast <= FScroll->Height() || FContent->Height() >= AtLeast)
        return;
    // Changing the height can bring the scroll bar and so a new width. The flag makes
    // ContentResized ignore it, or a second Relayout would start inside this one.
    FPreparingPass = true;
    FContent->SetHeight(AtLeast);
    FScroll->RealignContent();
    FPreparingPass = false;
}

void TQuarvelChatView::RelayoutAppended()
{
    const int32_t N = Count();
    // The last pass must hold exactly the messages before the new one, at this width: the new
    // message then changes only the row of the one before it (its group may now go on) and
    // whatever follows.
    if (FUpdateCount > 0 || !FContent || FLaidOut != N - 1 || N < 2 || FTailItem < 0
        || FContent->Width() != FLayoutWidth) {
        Relayout();
        return;
    }
    const bool Stick = IsAtBottom();
    ++FLayoutPasses;
    TPassState S;
    S.W = FLayoutWidth;
    S.A = FShowAvatars ? 36 : 0;
    S.M = std::max(80.0f, (S.W - 20 - S.A) * FMaxBubbleWidth);
    S.T = S.M - 24;
    S.Y = FTailY;
    S.P = FTailPrev;
    // Cuts the old last message's row and a typing row below it. FTailItem was taken after the
    // date separator, so a separator above that message stays, which is why the next call passes
    // ADateDone as true.
    FItems.resize(FTailItem);
    LayOutMessage(S, N - 2, true);
    LayOutMessage(S, N - 1, false);
    FinishPass(S, Stick);
}

void TQuarvelChatView::LayOutMessage(TPassState& S, int32_t AIndex, bool ADateDone)
{
    TQuarvelChatMessage* Q = FMessages[size_t(AIndex)].get();
    const TQuarvelChatMessage* N = AIndex + 1 < Count() ? FMessages[size_t(AIndex) + 1].get() : nullptr;

    if (!ADateDone) {
        if (FShowDateSeparators && (!S.P || ChatDayOf(S.P->Time()) != ChatDayOf(Q->Time()))) {
            TItem D;
            D.Kind = TItemKind::ikDate;
            D.Caption = DateCaption(Q->Time());
            if (S.P)
                S.Y += 10;
            D.Y = S.Y;
            D.H = 24;
            FItems.append(std::move(D));
            S.Y += 24 + 10;
            // The first message of a day never joins a group above it and gets no further gap.
            S.P = nullptr;
        }
        // Remembers the state just before the last message's own gap and row, so that
        // RelayoutAppended can lay out that message again from here.
        if (AIndex == Count() - 1) {
            FTailItem = int32_t(FItems.size());
            FTailY = S.Y;
            FTailPrev = S.P;
        }
    }

    TItem It;
    It.Msg = Q;
    if (Q->Kind() == TQuarvelChatMessageKind::chkSystem) {
        float TW = 0;
        float TH = 0;
        float Last = 0;
        // The wrapping width leaves 20 for the pill's sides. PaintItem draws with the same size 12
        // and the same insets, or the lines would break differently.
        MeasureText(Q->Text(), 12, S.W * 0.8f - 20, TW, TH, Last);
        if (S.P)
            S.Y += 10;
        It.Kind = TItemKind::ikSystem;
        It.Y = S.Y;
        It.H = TH + 10;
        It.Bubble = fw::TRectF((S.W - TW) / 2 - 10, S.Y, (S.W + TW) / 2 + 10, S.Y + It.H);
        It.TextTop = S.Y + 5;
        S.Y += It.H;
        FItems.append(std::move(It));
        S.P = Q;
        return;
    }

    It.Kind = TItemKind::ikMessage;
    // S.P is null after a date separator, so no bubble joins across one. The name goes on the
    // first bubble of a group and the avatar beside the last.
    It.JoinPrev = IsSameGroup(S.P, Q);
    It.JoinNext = IsSameGroup(Q, N);
    const bool Named = !Q->Outgoing() && !Q->SenderName().isEmpty();
    It.ShowName = Named && FShowSenderNames && !It.JoinPrev;
    It.ShowAvatar = Named && FShowAvatars && !It.JoinNext;
    if (S.P)
        S.Y += It.JoinPrev ? 2 : 10;
    const float Meta = MetaWidth(Q);
    float NameW = 0;
    if (It.ShowName) {
        float NH = 0;
        float NLast = 0;
        MeasureText(Q->SenderName(), 13, S.T, NameW, NH, NLast);
        NameW += 4;
    }

    float BW = 0;
    float BH = 0;
    float DH = 0;
    const bool Picture = Q->Kind() == TQuarvelChatMessageKind::chkImage && Q->Image();
    if (Picture) {
        const float IW = float(Q->Image()->Width());
        const float IH = float(Q->Image()->Height());
        const float B = std::min(S.M, 260.0f);
        // Small pictures are enlarged too.
        const float Scale = std::min(B / std::max(1.0f, IW), 300 / std::max(1.0f, IH));
        // In a box 260 by 300, a 1000 by 500 picture scales by 0.26 to 260 by 130. A 100 by 2000
        // one scales to 15 by 300 and is then widened to the minimum of 120.
        const float DW = std::max(120.0f, IW * Scale);
        DH = std::max(60.0f, IH * Scale);
        BW = DW + 6;
        BH = DH + 6 + (It.ShowName ? 24 : 0);
        if (!Q->Text().isEmpty()) {
            EnsureMeasured(Q, BW - 24);
            It.MetaInline = Q->FLastRight + Meta + 8 <= BW - 24;
            // Counts 7 above the caption and 7 below, plus 14 for a time that needs its own line.
            // The 3 taken off is the picture's lower border, already inside the 6 above.
            BH += 7 + Q->FTextH + (It.MetaInline ? 0 : 14) + 7 - 3;
        }
    } else {
        EnsureMeasured(Q, S.T);
        // The time shares the last text line when it fits with a gap of 8. With a limit of 234, a
        // last line ending at 100 and a meta width of 48, 156 fits; a last line ending at 190 does
        // not.
        It.MetaInline = Meta == 0 || Q->FLastRight + Meta + 8 <= S.T;
        float CW = It.MetaInline ? std::max(Q->FTextW, Q->FLastRight + (Meta > 0 ? Meta + 8 : 0))
                                 : std::max(Q->FTextW, Meta);
        CW = std::max(CW, NameW);
        const float Inner = std::max(Q->FTextH, 14.0f) + (It.MetaInline ? 0 : 14) + (It.ShowName ? 17 : 0);
        // A bubble is at least two radii wide, so a very short text still has room for both round
        // corners.
        BW = std::max(CW + 24, 2 * ResolvedBubbleRadius());
        BH = Inner + 14;
    }

    const float L = Q->Outgoing() ? S.W - 10 - BW : S.A + 10;
    It.Y = S.Y;
    It.H = BH;
    It.Bubble = fw::TRectF(L, S.Y, L + BW, S.Y + BH);
    if (Picture) {
        const float Down = It.ShowName ? 24 : 0;
        It.ImageRect = fw::TRectF(L + 3, S.Y + 3 + Down, L + BW - 3, S.Y + 3 + DH + Down);
        It.TextTop = It.ImageRect.Bottom + 7;
    } else {
        It.TextTop = S.Y + 7 + (It.ShowName ? 17 : 0);
    }
    FItems.append(std::move(It));
    S.Y += BH;
    S.P = Q;
}

void TQuarvelChatView::FinishPass(TPassState& S, bool AStick)
{
    FLaidOut = Count();
    // The typing row belongs to no message and comes after the recorded tail, so the next append
    // drops it and this step adds it again.
    if (FTyping) {
        TItem It;
        It.Kind = TItemKind::ikTyping;
        if (!FItems.isEmpty())
            S.Y += 10;
        It.Y = S.Y;
        It.H = 36;
        It.Bubble = fw::TRectF(S.A + 10, S.Y, S.A + 74, S.Y + 36);
        It.ShowAvatar = FShowAvatars && !FTypingName.isEmpty();
        FItems.append(std::move(It));
        S.Y += 36;
    }
    if (Count() == 0)
        FTailItem = -1;
    FTotalHeight = S.Y + 10;
    UpdateContentHeight(AStick);
}

void TQuarvelChatView::UpdateContentHeight(bool AStick)
{
    if (!FScroll || !FContent)
        return;
    // With rows 200 high in a viewport of 600, the content is 600 high and FTopOffset 400. Once
    // the rows fill the viewport, the offset is 0.
    const float H = std::max(FTotalHeight, FScroll->Height());
    // A short conversation sits at the bottom of the viewport.
    FTopOffset = H - FTotalHeight;
    if (std::abs(FContent->Height() - H) > 0.5f) {
        FContent->SetHeight(H);
        FScroll->RealignContent();
    }
    if (AStick)
        ScrollToBottom();
    else
        UpdateDownButton();
    FContent->Repaint();
}

void TQuarvelChatView::ContentResized()
{
    if (FPreparingPass)
        return; // the pass under way reads the new width
    // Only a new width changes line breaks. This test also ends the loop that the height change in
    // UpdateContentHeight would otherwise start.
    if (std::abs(FContent->Width() - FLayoutWidth) > 0.5f)
        Relayout();
}

void TQuarvelChatView::ScrollResized(fw::TObject*)
{
    const bool Stick = IsAtBottom() || FItems.isEmpty();
    // With the width unchanged the rows stay valid and only the offset and content height are
    // redone.
    if (std::abs(FContent->Width() - FLayoutWidth) <= 0.5f)
        UpdateContentHeight(Stick);
    else
        Relayout();
    PlaceDownButton();
    UpdateInputBar();
}

} // namespace Quarvel
