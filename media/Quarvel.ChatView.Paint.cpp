// The chat view's looks and reactions: colour resolution with the style group and the platform
// style, the painting of every row, the round icon button, stick-to-bottom scrolling with the
// count of unseen messages, and taps and long presses on bubbles.

#include "media/Quarvel.ChatView.h"

#include "controls/Quarvel.ButtonStyle.h"
#include "core/Quarvel.StyleController.Groups.Media.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Memo.h"
#include "framework/PathData.h"
#include "framework/ScrollBox.h"
#include "framework/Shapes.h"
#include "framework/TextLayout.h"
#include "framework/Timer.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Quarvel {

namespace {

// How far the pointer may stray from where it went down before a press stops counting as a tap or
// long press.
constexpr float ChatPressSlop = 8;
// The usual factor for drawing a quarter circle as one cubic curve: the control points lie this
// share of the radius from the curve's ends.
constexpr double ChatCurveKappa = 0.5523;

bool ChatWithinSlop(const fw::TPointF& A, const fw::TPointF& B)
{
    return std::hypot(A.X - B.X, A.Y - B.Y) <= ChatPressSlop;
}

// Leaves the canvas stroke set, so the lines and paths drawn after it use this colour, thickness
// and rounding until the stroke is changed again.
void ChatStrokeRound(fw::TCanvas* ACanvas, fw::TAlphaColor AColor, float AThickness)
{
    fw::SetSolidStroke(ACanvas, AColor, AThickness);
    ACanvas->Stroke()->SetCap(fw::TStrokeCap::Round);
    ACanvas->Stroke()->SetJoin(fw::TStrokeJoin::Round);
}

} // namespace

// ---------------------------------------------------------------- routines

fw::TAlphaColor ChatBlendColor(fw::TAlphaColor A, fw::TAlphaColor B, double T)
{
    // Each of the four bytes, alpha included, moves from A to B by the share T. From 0xFF to 0x00
    // at 0.04 gives 244.8, rounded to 245. The clamp matters only for a T outside 0 to 1.
    fw::TAlphaColor Out = 0;
    for (int Shift = 0; Shift < 32; Shift += 8) {
        const double CA = double((A >> Shift) & 0xFF);
        const double CB = double((B >> Shift) & 0xFF);
        const long V = std::lround(CA + (CB - CA) * T);
        Out |= fw::TAlphaColor(std::clamp<long>(V, 0, 255)) << Shift;
    }
    return Out;
}

// Replaces the alpha of C and does not multiply it, so a colour that was already see-through loses
// its old alpha. An opacity of 0.65 gives 166.
fw::TAlphaColor ChatColorWithOpacity(fw::TAlphaColor C, double AOpacity)
{
    const long Alpha = std::lround(std::clamp(AOpacity, 0.0, 1.0) * 255);
    return (C & 0x00FFFFFFu) | (fw::TAlphaColor(Alpha) << 24);
}

fw::TAlphaColor ChatAvatarColor(const QString& AName)
{
    static constexpr std::array<fw::TAlphaColor, 8> Palette { 0xFFE57373, 0xFFF06292, 0xFFBA68C8, 0xFF7986CB,
        0xFF4FC3F7, 0xFF4DB6AC, 0xFFFFB74D, 0xFFA1887F };
    // The hash depends only on the characters, so a name keeps its colour from run to run. The
    // remainder keeps H below 2147483647, so the product cannot overflow and the palette index is
    // not negative. "A" gives 65, which is index 1; an empty name gives index 0.
    int64_t H = 0;
    for (QChar C : AName)
        H = (H * 31 + C.unicode()) % 2147483647;
    return Palette[size_t(H % 8)];
}

QString ChatInitials(const QString& AName)
{
    // Takes the first and the last word and skips those between: "red green blue" gives "RB" and
    // "red" gives "R". A blank name gives "?".
    const QStringList Parts = AName.trimmed().split(u' ', Qt::SkipEmptyParts);
    if (Parts.isEmpty())
        return QStringLiteral("?");
    const QLocale Locale;
    QString Out = Locale.toUpper(Parts.first().left(1));
    if (Parts.size() >= 2)
        Out += Locale.toUpper(Parts.last().left(1));
    return Out;
}

// Appends one closed outline, clockwise from the top-left corner. It does not clear the path, so a
// caller that reuses one must do that first.
void ChatAddRoundRectPath(fw::TPathData& APath, const fw::TRectF& R, float TL, float TR, float BR, float BL)
{
    // No radius may exceed half the shorter side, or neighbouring curves would cross: in a box 40
    // by 20, a radius of 18 becomes 10. The outer maximum keeps the limit at 0 for a rectangle of
    // negative size.
    const float Limit = std::max(0.0f, std::min(R.Width(), R.Height()) / 2);
    TL = std::clamp(TL, 0.0f, Limit);
    TR = std::clamp(TR, 0.0f, Limit);
    BR = std::clamp(BR, 0.0f, Limit);
    BL = std::clamp(BL, 0.0f, Limit);
    const auto K = [](float Radius) { return float(Radius * ChatCurveKappa); };
    APath.MoveTo(fw::TPointF(R.Left + TL, R.Top));
    APath.LineTo(fw::TPointF(R.Right - TR, R.Top));
    // At radius 0 the curve is left out, and the two straight lines meet in a square corner.
    if (TR > 0)
        APath.CurveTo(fw::TPointF(R.Right - TR + K(TR), R.Top), fw::TPointF(R.Right, R.Top + TR - K(TR)),
            fw::TPointF(R.Right, R.Top + TR));
    APath.LineTo(fw::TPointF(R.Right, R.Bottom - BR));
    if (BR > 0)
        APath.CurveTo(fw::TPointF(R.Right, R.Bottom - BR + K(BR)), fw::TPointF(R.Right - BR + K(BR), R.Bottom),
            fw::TPointF(R.Right - BR, R.Bottom));
    APath.LineTo(fw::TPointF(R.Left + BL, R.Bottom));
    if (BL > 0)
        APath.CurveTo(fw::TPointF(R.Left + BL - K(BL), R.Bottom), fw::TPointF(R.Left, R.Bottom - BL + K(BL)),
            fw::TPointF(R.Left, R.Bottom - BL));
    APath.LineTo(fw::TPointF(R.Left, R.Top + TL));
    if (TL > 0)
        APath.CurveTo(fw::TPointF(R.Left, R.Top + TL - K(TL)), fw::TPointF(R.Left + TL - K(TL), R.Top),
            fw::TPointF(R.Left + TL, R.Top));
    APath.ClosePath();
}

// ---------------------------------------------------------------- colours

fw::TAlphaColor TQuarvelChatView::ResolvedBackground() const
{
    // The order of choice is the style group, then the platform style when FFollowStyle is set and
    // its colours could be read, then the view's own property. A 0 in the style group means "not
    // set", so that value cannot be chosen there.
    if (FStyleController && FStyleController->ChatViewStyles()->BackgroundColor() != 0)
        return FStyleController->ChatViewStyles()->BackgroundColor();
    return FFollowStyle && FThemeValid ? FThemeBack : FBackgroundColor;
}

fw::TAlphaColor TQuarvelChatView::ResolvedIncoming() const
{
    if (FStyleController && FStyleController->ChatViewStyles()->IncomingColor() != 0)
        return FStyleController->ChatViewStyles()->IncomingColor();
    // The platform style supplies only a background and a text colour. Mixing 11 percent of the
    // text colour into the background gives a bubble that stands out slightly on light and dark
    // styles alike.
    return FFollowStyle && FThemeValid ? ChatBlendColor(FThemeBack, FThemeText, 0.11) : FIncomingColor;
}

fw::TAlphaColor TQuarvelChatView::ResolvedIncomingText() const
{
    if (FStyleController && FStyleController->ChatViewStyles()->IncomingTextColor() != 0)
        return FStyleController->ChatViewStyles()->IncomingTextColor();
    return FFollowStyle && FThemeValid ? FThemeText : FIncomingTextColor;
}

fw::TAlphaColor TQuarvelChatView::ResolvedOutgoing() const
{
    if (FStyleController && FStyleController->ChatViewStyles()->OutgoingColor() != 0)
        return FStyleController->ChatViewStyles()->OutgoingColor();
    // The outgoing colours and the accent skip the platform style step, so they stay the same when
    // that style changes.
    return FOutgoingColor;
}

fw::TAlphaColor TQuarvelChatView::ResolvedOutgoingText() const
{
    if (FStyleController && FStyleController->ChatViewStyles()->OutgoingTextColor() != 0)
        return FStyleController->ChatViewStyles()->OutgoingTextColor();
    return FOutgoingTextColor;
}

fw::TAlphaColor TQuarvelChatView::ResolvedAccent() const
{
    if (FStyleController && FStyleController->ChatViewStyles()->AccentColor() != 0)
        return FStyleController->ChatViewStyles()->AccentColor();
    return FAccentColor;
}

float TQuarvelChatView::ResolvedBubbleRadius() const
{
    // Here a negative value means "not set", because 0 is a valid radius that gives square
    // corners.
    if (FStyleController && FStyleController->ChatViewStyles()->BubbleRadius() >= 0)
        return FStyleController->ChatViewStyles()->BubbleRadius();
    return FBubbleRadius;
}

std::array<float, 4> TQuarvelChatView::BubbleCorners(const TItem& AItem) const
{
    const float R = ResolvedBubbleRadius();
    // The tight radius is capped at R, so a view with a radius of 3 does not get rounder corners
    // where bubbles meet.
    const float S = std::min(R, 5.0f);
    std::array<float, 4> C { R, R, R, R }; // TL, TR, BR, BL
    const bool Out = AItem.Msg && AItem.Msg->Outgoing();
    // The corners that tighten are on the sender's side: right for outgoing, left for incoming.
    // With a radius of 16, an incoming bubble in the middle of a group gets 5, 16, 16, 5.
    if (AItem.JoinPrev)
        C[Out ? 1 : 0] = S;
    if (AItem.JoinNext)
        C[Out ? 2 : 3] = S;
    return C;
}

void TQuarvelChatView::ApplyThemeColors()
{
    if (IsDestroying())
        return;
    // When the style's colours cannot be read, FThemeValid is false and the Resolved methods fall
    // back to the view's own colours.
    FThemeValid = GetPlatformStyleColors(this, FThemeBack, FThemeText);
    ApplyColors();
}

void TQuarvelChatView::ApplyColors()
{
    // FInputBar stands for the whole set of child controls. FDownButton and FContent are used
    // below without a test, so they must exist by the time a call gets past this line.
    if (!FInputBar)
        return;
    const fw::TAlphaColor Back = ResolvedBackground();
    const fw::TAlphaColor InText = ResolvedIncomingText();
    const fw::TAlphaColor Accent = ResolvedAccent();
    // The bar, its edge, the input box and the muted text are all mixed from the same two colours,
    // so they follow any change of background or text without properties of their own.
    const fw::TAlphaColor BarFill = ChatBlendColor(Back, InText, 0.04);
    const fw::TAlphaColor Muted = ChatBlendColor(Back, InText, 0.6);
    FInputBar->Fill()->SetColor(BarFill);
    FInputBar->Stroke()->SetColor(ChatBlendColor(Back, InText, 0.12));
    FInputBox->Fill()->SetColor(ChatBlendColor(Back, InText, 0.09));
    FMemo->SetFontColor(InText);
    FPlaceholder->SetFontColor(Muted);
    FEmojiButton->SetIconColor(Accent);
    FCameraButton->SetIconColor(Accent);
    FSendButton->SetFillColor(Accent);
    FSendButton->SetIconColor(GetContrastingTextColor(Accent));
    FDownButton->SetFillColor(BarFill);
    FDownButton->SetIconColor(Muted);
    FDownButton->SetBadgeColor(Accent);
    FInputBar->Repaint();
    FEmojiButton->Repaint();
    FCameraButton->Repaint();
    FSendButton->Repaint();
    FDownButton->Repaint();
    Repaint();
    FContent->Repaint();
}

void TQuarvelChatView::StyleChanged(fw::TObject*)
{
    if (IsDestroying())
        return;
    ApplyColors();
    // The style group also holds the bubble radius, which sets the least width of a bubble, so new
    // colours alone are not enough here.
    Relayout();
}

void TQuarvelChatView::StyleChangedHandler(fw::TObject*, fw::TMessageBase* Message)
{
    if (IsLoading() || IsDestroying() || !IsStyleChangeForControl(this, Message))
        return;
    // A platform style change brings only new colours to the rows, so the row positions are kept
    // and no layout pass runs.
    ApplyThemeColors();
}

// ---------------------------------------------------------------- painting

void TQuarvelChatView::Paint()
{
    // Paints only the backdrop. The rows are drawn by TQuarvelChatContent, which calls back into
    // PaintContent.
    fw::TCanvas* C = Canvas();
    fw::SetSolidFill(C, ResolvedBackground());
    C->FillRect(LocalRect(), 1);
}

void TQuarvelChatView::DrawText(fw::TCanvas* ACanvas, const QString& AText, const fw::TPointF& ATopLeft,
    float AMaxWidth, float ASize, fw::TAlphaColor AColor, bool ABold, bool ACentred) const
{
    // Drawing has its own layout object, apart from FMeasure. Like that one it is shared between
    // texts, so each call sets everything again.
    fw::TTextLayout& L = *FDrawLayout;
    L.BeginUpdate();
    L.SetText(AText);
    L.Font()->SetSize(ASize);
    L.Font()->SetStyle(ABold ? fw::TFontStyles(fw::fsBold) : fw::TFontStyles());
    L.SetWordWrap(true);
    L.SetHorizontalAlign(ACentred ? fw::TTextAlign::Center : fw::TTextAlign::Leading);
    L.SetVerticalAlign(fw::TTextAlign::Leading);
    // The extra unit keeps a line that just fitted when measured from wrapping through rounding,
    // which would push text out of its bubble.
    L.SetMaxSize(fw::TSizeF(std::max(1.0f, AMaxWidth + 1), 100000));
    L.SetTopLeft(ATopLeft);
    L.SetColor(AColor);
    L.EndUpdate();
    // The canvas already fades everything the view draws with its absolute opacity.
    L.RenderLayout(ACanvas);
}

void TQuarvelChatView::PaintContent(fw::TCanvas* ACanvas)
{
    if (FItems.isEmpty())
        return;
    const float V = FScroll->ViewportPosition().Y;
    const float S = FScroll->Height();
    // The viewport is in content coordinates and rows are stored without FTopOffset, so the offset
    // is subtracted here. With a position of 1000, a height of 600 and no offset, rows between 950
    // and 1650 are drawn.
    const float Low = V - FTopOffset - 50;
    const float High = V + S - FTopOffset + 50;
    // Rows never overlap and run down the list, so the first one in reach is found by halving.
    auto It
        = std::lower_bound(FItems.cbegin(), FItems.cend(), Low, [](const TItem& I, float Y) { return I.Y + I.H < Y; });
    // The loop stops at the first row below the range, so a repaint costs about as much for a long
    // conversation as for a short one.
    for (; It != FItems.cend() && It->Y <= High; ++It)
        PaintItem(ACanvas, *It);
}

void TQuarvelChatView::PaintItem(fw::TCanvas* ACanvas, const TItem& AItem)
{
    const fw::TAlphaColor Back = ResolvedBackground();
    const fw::TAlphaColor InText = ResolvedIncomingText();
    const fw::TAlphaColor Pill = ChatBlendColor(Back, InText, 0.09);
    const fw::TAlphaColor Muted = ChatBlendColor(Back, InText, 0.6);
    switch (AItem.Kind) {
    case TItemKind::ikDate: {
        // Date rows store no bubble; the pill's width comes from the caption as it is painted. The
        // font must be set before TextWidth, since both the measurement and FillText use the
        // canvas font.
        ACanvas->Font()->SetSize(12);
        ACanvas->Font()->SetStyle(fw::TFontStyles(fw::fsBold));
        const float W = ACanvas->TextWidth(AItem.Caption) + 24;
        const float Top = AItem.Y + FTopOffset;
        const fw::TRectF R((FLayoutWidth - W) / 2, Top, (FLayoutWidth + W) / 2, Top + AItem.H);
        fw::SetSolidFill(ACanvas, Pill);
        ACanvas->FillRect(R, R.Height() / 2, R.Height() / 2, fw::AllCorners, 1);
        fw::SetSolidFill(ACanvas, Muted);
        ACanvas->FillText(R, AItem.Caption, false, 1, {}, fw::TTextAlign::Center, fw::TTextAlign::Center);
        break;
    }
    case TItemKind::ikSystem: {
        fw::TRectF R = AItem.Bubble;
        R.Offset(0, FTopOffset);
        fw::SetSolidFill(ACanvas, Pill);
        ACanvas->FillRect(R, R.Height() / 2, R.Height() / 2, fw::AllCorners, 1);
        // The insets of 10 and 5 and the size 12 repeat those in LayOutMessage, so the text breaks
        // into the lines the pill was sized for.
        DrawText(
            ACanvas, AItem.Msg->Text(), fw::TPointF(R.Left + 10, R.Top + 5), R.Width() - 20, 12, Muted, false, true);
        break;
    }
    case TItemKind::ikMessage:
        PaintMessage(ACanvas, AItem);
        break;
    case TItemKind::ikTyping:
        PaintTyping(ACanvas, AItem);
        break;
    }
}

void TQuarvelChatView::PaintMessage(fw::TCanvas* ACanvas, const TItem& AItem)
{
    TQuarvelChatMessage* M = AItem.Msg;
    const bool Out = M->Outgoing();
    const fw::TAlphaColor Fill = Out ? ResolvedOutgoing() : ResolvedIncoming();
    const fw::TAlphaColor TextColor = Out ? ResolvedOutgoingText() : ResolvedIncomingText();
    fw::TAlphaColor MetaColor = ChatColorWithOpacity(TextColor, 0.65);
    fw::TRectF R = AItem.Bubble;
    R.Offset(0, FTopOffset);

    const std::array<float, 4> C = BubbleCorners(AItem);
    // FPath is one scratch path shared by bubbles, pictures and status ticks, so it is emptied
    // before each outline.
    FPath->Clear();
    ChatAddRoundRectPath(*FPath, R, C[0], C[1], C[2], C[3]);
    fw::SetSolidFill(ACanvas, Fill);
    ACanvas->FillPath(*FPath, 1);

    // Mixing 30 percent of the text colour into the sender's avatar colour ties the name to the
    // avatar while bringing it closer to the bubble's text.
    if (AItem.ShowName)
        DrawText(ACanvas, M->SenderName(), fw::TPointF(R.Left + 12, R.Top + 6), R.Width() - 24, 13,
            ChatBlendColor(ChatAvatarColor(M->SenderName()), TextColor, 0.3), true, false);

    // The same test as in LayOutMessage, and the two must agree: an image message without a bitmap
    // was measured as a text bubble and has no ImageRect.
    const bool Picture = M->Kind() == TQuarvelChatMessageKind::chkImage && M->Image();
    const bool Caption = !M->Text().isEmpty();
    if (Picture) {
        fw::TRectF IR = AItem.ImageRect;
        IR.Offset(0, FTopOffset);
        // The picture lies 3 inside the bubble, so its corners are 3 smaller to run parallel: 16
        // becomes 13. Corners that face a caption or the sender's name get 2 instead.
        std::array<float, 4> P {};
        if (Caption)
            P = { std::max(0.0f, C[0] - 3), std::max(0.0f, C[1] - 3), 2, 2 };
        else
            for (size_t I = 0; I < 4; ++I)
                P[I] = std::max(0.0f, C[I] - 3);
        if (AItem.ShowName)
            P[0] = P[1] = 2;
        // The brush is made at the first paint and kept with the message, so scrolling does not
        // set it up again on each repaint.
        if (!M->FBrush) {
            M->FBrush = std::make_unique<fw::TBrush>(fw::TBrushKind::Bitmap);
            M->FBrush->Bitmap()->SetBitmap(M->Image());
            M->FBrush->Bitmap()->SetWrapMode(fw::TWrapMode::TileStretch);
        }
        FPath->Clear();
        ChatAddRoundRectPath(*FPath, IR, P[0], P[1], P[2], P[3]);
        ACanvas->SetFill(M->FBrush.get());
        ACanvas->FillPath(*FPath, 1);
    }

    if (Caption)
        DrawText(ACanvas, M->Text(), fw::TPointF(R.Left + 12, AItem.TextTop + FTopOffset), R.Width() - 24, FTextSize,
            TextColor, false, false);

    const float Meta = MetaWidth(M);
    if (Meta > 0) {
        // The time and status box ends 10 from the right edge and 5 above the bottom, and is 14
        // high, the line LayOutMessage adds when the time does not fit beside the text.
        fw::TRectF MR(R.Right - 10 - Meta, R.Bottom - 19, R.Right - 10, R.Bottom - 5);
        // Without a caption the time lies on the picture itself, whose colours are unknown, so it
        // gets a dark pill of its own and white text.
        if (Picture && !Caption) {
            MR.Offset(-4, -4);
            fw::TRectF Back = MR;
            Back.Inflate(5, 2);
            fw::SetSolidFill(ACanvas, 0x8C000000);
            ACanvas->FillRect(Back, Back.Height() / 2, Back.Height() / 2, fw::AllCorners, 1);
            MetaColor = 0xFFFFFFFF;
        }
        const QString Time = TimeText(M);
        if (!Time.isEmpty()) {
            ACanvas->Font()->SetSize(11);
            ACanvas->Font()->SetStyle(fw::TFontStyles());
            fw::SetSolidFill(ACanvas, MetaColor);
            // The box is 2 wider than measured so that rounding cannot cut the time off. It also
            // runs under the status icon, which does no harm because the text starts at the left
            // and MetaWidth kept the last 17 free.
            ACanvas->FillText(fw::TRectF(MR.Left, MR.Top, MR.Left + Meta + 2, MR.Bottom), Time, false, 1, {},
                fw::TTextAlign::Leading, fw::TTextAlign::Center);
        }
        if (Out && M->Status() != TQuarvelChatMessageStatus::chsNone)
            DrawStatusTicks(ACanvas, fw::TRectF(MR.Right - 17, MR.Top, MR.Right, MR.Bottom), M->Status(), MetaColor);
    }

    if (AItem.ShowAvatar)
        DrawAvatar(ACanvas, fw::TRectF(10, R.Bottom - 28, 38, R.Bottom), M->SenderName());
}

void TQuarvelChatView::PaintTyping(fw::TCanvas* ACanvas, const TItem& AItem)
{
    fw::TRectF R = AItem.Bubble;
    R.Offset(0, FTopOffset);
    fw::SetSolidFill(ACanvas, ResolvedIncoming());
    ACanvas->FillRect(R, R.Height() / 2, R.Height() / 2, fw::AllCorners, 1);
    const fw::TAlphaColor InText = ResolvedIncomingText();
    const float Mid = (R.Top + R.Bottom) / 2;
    for (int I = 0; I < 3; ++I) {
        // The sine is moved into the range 0 to 1. FTypingPhase is in seconds, so each dot beats
        // 1.4 times a second and lags the one before it by 0.18 of a beat. Opacity runs from 0.3
        // to 0.75 and the lift from 0 to 2.
        const double P = std::sin(2 * std::numbers::pi * (1.4 * FTypingPhase - 0.18 * I)) * 0.5 + 0.5;
        fw::SetSolidFill(ACanvas, ChatColorWithOpacity(InText, 0.3 + 0.45 * P));
        // The dots start at 16, 28 and 40 and are 8 wide, so the last one ends at 48 and leaves 16
        // on the right of the 64 wide bubble as well.
        const float X = R.Left + 16 + 12 * I;
        const float Lift = float(2 * P);
        ACanvas->FillEllipse(fw::TRectF(X, Mid - 4 - Lift, X + 8, Mid + 4 - Lift), 1);
    }
    if (AItem.ShowAvatar)
        DrawAvatar(ACanvas, fw::TRectF(10, R.Bottom - 28, 38, R.Bottom), FTypingName);
}

void TQuarvelChatView::DrawStatusTicks(
    fw::TCanvas* ACanvas, const fw::TRectF& ARect, TQuarvelChatMessageStatus AStatus, fw::TAlphaColor AColor) const
{
    const float X = ARect.Left;
    // Centres the icon, 10 high, in the row: in a box 14 high it starts 2 below the top.
    const float T = ARect.Top + (ARect.Height() - 10) / 2;
    // Each tick is 9.5 wide. The pair drawn below starts at 1 and 6, so it ends at 15.5 and stays
    // inside the 17 that MetaWidth reserves.
    const auto Tick = [&](float X0) {
        FPath->Clear();
        FPath->MoveTo(fw::TPointF(X0, T + 5));
        FPath->LineTo(fw::TPointF(X0 + 3.2f, T + 8.2f));
        FPath->LineTo(fw::TPointF(X0 + 9.5f, T + 1.2f));
        ACanvas->DrawPath(*FPath, 1);
    };
    switch (AStatus) {
    case TQuarvelChatMessageStatus::chsNone:
        return;
    case TQuarvelChatMessageStatus::chsSending:
        ChatStrokeRound(ACanvas, AColor, 1.4f);
        ACanvas->DrawEllipse(fw::TRectF(X + 3, T, X + 13, T + 10), 1);
        ACanvas->DrawLine(fw::TPointF(X + 8, T + 2.5f), fw::TPointF(X + 8, T + 5), 1);
        ACanvas->DrawLine(fw::TPointF(X + 8, T + 5), fw::TPointF(X + 10, T + 6.2f), 1);
        return;
    case TQuarvelChatMessageStatus::chsSent:
        ChatStrokeRound(ACanvas, AColor, 1.4f);
        Tick(X + 4);
        return;
    case TQuarvelChatMessageStatus::chsDelivered:
    case TQuarvelChatMessageStatus::chsRead:
        // Delivered and read show the same two ticks and differ only in colour. FReadTickColor is
        // used as it is, even over a picture, where the other states turn white.
        ChatStrokeRound(ACanvas, AStatus == TQuarvelChatMessageStatus::chsRead ? FReadTickColor : AColor, 1.4f);
        Tick(X + 1);
        Tick(X + 6);
        return;
    // The failed mark ignores AColor and keeps its own red and white, so it looks the same on
    // every bubble. It also changes the canvas font and fill.
    case TQuarvelChatMessageStatus::chsFailed: {
        const fw::TRectF Dot(X + 3, T - 1, X + 15, T + 11);
        fw::SetSolidFill(ACanvas, 0xFFFF453A);
        ACanvas->FillEllipse(Dot, 1);
        ACanvas->Font()->SetSize(10);
        ACanvas->Font()->SetStyle(fw::TFontStyles(fw::fsBold));
        fw::SetSolidFill(ACanvas, 0xFFFFFFFF);
        ACanvas->FillText(Dot, QStringLiteral("!"), false, 1, {}, fw::TTextAlign::Center, fw::TTextAlign::Center);
        return;
    }
    }
}

void TQuarvelChatView::DrawAvatar(fw::TCanvas* ACanvas, const fw::TRectF& ARect, const QString& AName) const
{
    fw::SetSolidFill(ACanvas, ChatAvatarColor(AName));
    ACanvas->FillEllipse(ARect, 1);
    ACanvas->Font()->SetSize(11);
    ACanvas->Font()->SetStyle(fw::TFontStyles(fw::fsBold));
    fw::SetSolidFill(ACanvas, 0xFFFFFFFF);
    ACanvas->FillText(ARect, ChatInitials(AName), false, 1, {}, fw::TTextAlign::Center, fw::TTextAlign::Center);
}

void TQuarvelChatView::TypingTimerTick(fw::TObject*)
{
    // Interval is in milliseconds and the phase in seconds, so the speed of the dots does not
    // depend on how often the timer fires.
    FTypingPhase += float(FTypingTimer->Interval()) / 1000.0f;
    // Starting over after 1000 seconds keeps the float small enough for the short timer steps to
    // add up accurately.
    if (FTypingPhase > 1000)
        FTypingPhase = 0;
    FContent->Repaint();
}

// ---------------------------------------------------------------- scrolling

bool TQuarvelChatView::IsAtBottom() const
{
    // A view that is not built yet counts as being at the bottom.
    if (!FScroll || !FContent)
        return true;
    // The 40 of slack count a nearly complete scroll as the bottom. With content 2000 high and a
    // viewport of 600, the last position is 1400 and everything from 1360 on qualifies, so new
    // messages keep scrolling into view.
    return FScroll->ViewportPosition().Y + FScroll->Height() >= FContent->Height() - 40;
}

void TQuarvelChatView::ScrollToBottom()
{
    if (!FScroll || !FContent)
        return;
    FScroll->SetViewportPosition(fw::TPointF(0, std::max(0.0f, FContent->Height() - FScroll->Height())));
    // Everything is in view at the bottom, so the unseen count is cleared before UpdateDownButton
    // copies it to the badge.
    FNewBelow = 0;
    UpdateDownButton();
}

void TQuarvelChatView::ScrollToMessage(const TQuarvelChatMessage* AMessage)
{
    if (!AMessage)
        return;
    for (const TItem& It : FItems) {
        if (It.Msg != AMessage)
            continue;
        const float S = FScroll->Height();
        const float Max = std::max(0.0f, FContent->Height() - S);
        // Puts the top of the message a third of the way down the viewport, so some of what came
        // before it shows. A row at 1000 in a viewport of 600 scrolls to 800. The clamp holds the
        // position inside the content near either end.
        FScroll->SetViewportPosition(fw::TPointF(0, std::clamp(It.Y + FTopOffset - S / 3, 0.0f, Max)));
        return;
    }
}

void TQuarvelChatView::ViewportChanged(fw::TObject*, const fw::TPointF&, const fw::TPointF&, bool)
{
    UpdateDownButton();
    // PaintContent draws only rows near the viewport, so each scroll step needs a repaint to bring
    // in the rows that come into reach.
    FContent->Repaint();
}

void TQuarvelChatView::UpdateDownButton()
{
    if (!FDownButton || !FScroll || !FContent)
        return;
    if (IsAtBottom())
        FNewBelow = 0;
    FDownButton->SetBadge(FNewBelow);
    // Two distances are at work: the unseen count is cleared within 40 of the bottom, but the
    // button shows only beyond 160. Between the two the button is hidden while the count is kept.
    const bool Show = FContent->Height() - (FScroll->ViewportPosition().Y + FScroll->Height()) > 160;
    // Placing and raising are needed only when the button is about to appear; while it is visible,
    // the resize paths move it.
    if (Show && !FDownButton->Visible()) {
        PlaceDownButton();
        FDownButton->BringToFront();
    }
    FDownButton->SetVisible(Show);
    FDownButton->Repaint();
}

void TQuarvelChatView::PlaceDownButton()
{
    if (!FDownButton || !FScroll)
        return;
    const fw::TRectF B = FScroll->BoundsRect();
    // The button is 42 wide and high, so an inset of 52 leaves 10 to the right and bottom edges of
    // the scroll box.
    FDownButton->SetBounds(B.Left + B.Width() - 52, B.Top + FScroll->Height() - 52, 42, 42);
}

void TQuarvelChatView::DownButtonClick(fw::TObject*)
{
    ScrollToBottom();
}

// ---------------------------------------------------------------- gestures

int32_t TQuarvelChatView::ItemAtPoint(const fw::TPointF& P) const
{
    // The result is an index into FItems, not into the messages, since date and typing rows count
    // too. P is in content coordinates. The right and bottom edges lie outside a bubble.
    for (qsizetype I = FItems.size(); I-- > 0;) {
        const TItem& It = FItems[I];
        if (It.Kind != TItemKind::ikSystem && It.Kind != TItemKind::ikMessage)
            continue;
        fw::TRectF R = It.Bubble;
        R.Offset(0, FTopOffset);
        if (P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom)
            return int32_t(I);
    }
    return -1;
}

void TQuarvelChatView::ContentMouseDown(fw::TMouseButton Button, const fw::TPointF& P)
{
    if (Button != fw::mbLeft)
        return;
    // Starts a gesture that ends as a click, a long press or nothing. FPressItem holds the row,
    // and -1 means no gesture is under way.
    FPressItem = ItemAtPoint(P);
    FPressPoint = P;
    FPressHandled = false;
    // Switching the timer off first discards what is left of an earlier press, so the full
    // interval counts from this one. It starts again only when there is a handler to call.
    FPressTimer->SetEnabled(false);
    if (FPressItem >= 0 && FOnMessageLongPress)
        FPressTimer->SetEnabled(true);
}

void TQuarvelChatView::ContentMouseMove(const fw::TPointF& P)
{
    // Moving beyond the slop ends the gesture for good: coming back to the starting point does not
    // revive it, because FPressItem is already -1.
    if (FPressItem >= 0 && !ChatWithinSlop(P, FPressPoint)) {
        FPressItem = -1;
        FPressTimer->SetEnabled(false);
    }
}

void TQuarvelChatView::PressTimerTick(fw::TObject*)
{
    FPressTimer->SetEnabled(false);
    // The rows may have been laid out again while the button was held, so the stored index is
    // checked before use.
    if (FPressItem < 0 || FPressItem >= FItems.size())
        return;
    // Set before the handler runs, so that releasing the button after a long press does not count
    // as a click too.
    FPressHandled = true;
    if (FOnMessageLongPress)
        FOnMessageLongPress(this, FItems[FPressItem].Msg);
}

void TQuarvelChatView::ContentMouseUp(fw::TMouseButton Button, const fw::TPointF& P)
{
    if (Button != fw::mbLeft)
        return;
    FPressTimer->SetEnabled(false);
    // The row is taken and the gesture closed before any handler runs, so a handler that changes
    // the messages or frees the view finds no press left over.
    const int32_t Row = FPressItem;
    FPressItem = -1;
    // A click needs the release on the row that was pressed and within the slop. The size check
    // covers rows that went away during the press; it comes before the index is used.
    if (FPressHandled || Row < 0 || Row >= FItems.size() || !ChatWithinSlop(P, FPressPoint) || ItemAtPoint(P) != Row
        || !FOnMessageClick)
        return;
    FOnMessageClick(this, FItems[Row].Msg);
}

void TQuarvelChatView::ContentMouseLeave()
{
    FPressTimer->SetEnabled(false);
    FPressItem = -1;
}

// ---------------------------------------------------------------- TQuarvelChatContent

TQuarvelChatContent::TQuarvelChatContent(fw::TComponent* AOwner, TQuarvelChatView* AView)
    : fw::TControl(AOwner)
    , FView(AView)
{
}

void TQuarvelChatContent::MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    fw::TControl::MouseDown(Button, Shift, X, Y);
    // X and Y are relative to this control, which holds the whole scrolled conversation, so they
    // compare directly with row positions once FTopOffset is added.
    FView->ContentMouseDown(Button, fw::TPointF(X, Y));
}

void TQuarvelChatContent::MouseMove(fw::TShiftState Shift, float X, float Y)
{
    fw::TControl::MouseMove(Shift, X, Y);
    FView->ContentMouseMove(fw::TPointF(X, Y));
}

void TQuarvelChatContent::MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    fw::TControl::MouseUp(Button, Shift, X, Y);
    FView->ContentMouseUp(Button, fw::TPointF(X, Y));
}

void TQuarvelChatContent::DoMouseLeave()
{
    fw::TControl::DoMouseLeave();
    FView->ContentMouseLeave();
}

void TQuarvelChatContent::Paint()
{
    FView->PaintContent(Canvas());
}

void TQuarvelChatContent::Resize()
{
    fw::TControl::Resize();
    // This is how a change of width reaches the layout. UpdateContentHeight also resizes this
    // control, and ContentResized ignores that call because the width is the same.
    FView->ContentResized();
}

// ---------------------------------------------------------------- TQuarvelChatIconButton

TQuarvelChatIconButton::TQuarvelChatIconButton(fw::TComponent* AOwner)
    : fw::TControl(AOwner)
{
    SetHitTest(true);
    SetCursor(fw::crHandPoint);
    SetSize(40, 40);
}

QString TQuarvelChatIconButton::BadgeText(int32_t ABadge)
{
    // 99 is still shown as a number; from 100 on the text stays "99+", so it keeps to three
    // characters and fits the fixed badge.
    return ABadge < 100 ? QString::number(ABadge) : QStringLiteral("99+");
}

void TQuarvelChatIconButton::SetPressedState(bool Value)
{
    // Leaving early saves a repaint when the state does not change, as when the pointer leaves a
    // button that is not pressed.
    if (FPressed == Value)
        return;
    FPressed = Value;
    Repaint();
}

void TQuarvelChatIconButton::MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    fw::TControl::MouseDown(Button, Shift, X, Y);
    if (Button == fw::mbLeft)
        SetPressedState(true);
}

void TQuarvelChatIconButton::MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    fw::TControl::MouseUp(Button, Shift, X, Y);
    // Any button's release clears the pressed look, though only the left one sets it. This affects
    // the look alone.
    SetPressedState(false);
}

void TQuarvelChatIconButton::DoMouseLeave()
{
    fw::TControl::DoMouseLeave();
    SetPressedState(false);
}

fw::TRectF TQuarvelChatIconButton::DrawingRect() const
{
    // The badge sticks out of the top-right corner.
    fw::TRectF R = LocalRect();
    // The area must cover the badge rectangle used in Paint, which reaches 2 above the top and 2
    // past the right edge, or that rim could be missed when the button is redrawn.
    if (FBadge > 0) {
        R.Top = std::min(R.Top, -2.0f);
        R.Right = std::max(R.Right, Width() + 2);
    }
    return R;
}

void TQuarvelChatIconButton::Paint()
{
    fw::TCanvas* C = Canvas();
    const float Opacity = AbsoluteEnabled() ? 1.0f : 0.4f;
    const float W = Width();
    const float H = Height();
    const fw::TPointF Mid(W / 2, H / 2);
    // Icons are drawn on a 24 by 24 grid with its centre at 12, 12, and K is 1 for a button of 40.
    // In a button of 42, K is 1.05, so grid x = 6 lands at 21 - 6 * 1.05 = 14.7.
    const float K = std::min(W, H) / 40;
    const auto Pt = [&](float A, float B) { return fw::TPointF(Mid.X + (A - 12) * K, Mid.Y + (B - 12) * K); };
    const auto Box = [&](float A1, float B1, float A2, float B2) {
        const fw::TPointF P1 = Pt(A1, B1);
        const fw::TPointF P2 = Pt(A2, B2);
        return fw::TRectF(P1.X, P1.Y, P2.X, P2.Y);
    };
    fw::TRectF Disc = LocalRect();
    Disc.Inflate(-2, -2);
    // A fill colour of 0 means no disc, so the button shows what lies behind it.
    if (FFillColor != 0) {
        fw::SetSolidFill(C, FFillColor);
        C->FillEllipse(Disc, Opacity);
    }
    if (FPressed) {
        fw::SetSolidFill(C, ChatColorWithOpacity(FIconColor, 0.15));
        C->FillEllipse(Disc, Opacity);
    }
    // Stroke and fill are both set here, after the discs, because drawing those changes the fill
    // and the icons below use either or both.
    ChatStrokeRound(C, FIconColor, 1.8f * K);
    fw::SetSolidFill(C, FIconColor);
    fw::TPathData Path;
    switch (FKind) {
    case TQuarvelChatIconKind::ciEmoji:
        C->DrawEllipse(Box(3, 3, 21, 21), Opacity);
        C->FillEllipse(Box(7.8f, 8.2f, 10.2f, 10.6f), Opacity);
        C->FillEllipse(Box(13.8f, 8.2f, 16.2f, 10.6f), Opacity);
        Path.MoveTo(Pt(7.5f, 14));
        Path.CurveTo(Pt(9, 17.5f), Pt(15, 17.5f), Pt(16.5f, 14));
        C->DrawPath(Path, Opacity);
        break;
    case TQuarvelChatIconKind::ciCamera: {
        const float Outline[][2]
            = { { 4, 8 }, { 8, 8 }, { 9.5f, 5.5f }, { 14.5f, 5.5f }, { 16, 8 }, { 20, 8 }, { 20, 19 }, { 4, 19 } };
        Path.MoveTo(Pt(Outline[0][0], Outline[0][1]));
        for (size_t I = 1; I < std::size(Outline); ++I)
            Path.LineTo(Pt(Outline[I][0], Outline[I][1]));
        Path.ClosePath();
        C->DrawPath(Path, Opacity);
        C->DrawEllipse(Box(8.5f, 9.5f, 15.5f, 16.5f), Opacity);
        break;
    }
    case TQuarvelChatIconKind::ciSend:
        Path.MoveTo(Pt(4, 4.5f));
        Path.LineTo(Pt(21, 12));
        Path.LineTo(Pt(4, 19.5f));
        // This point lies inside the left edge and gives the paper-plane shape its notch.
        Path.LineTo(Pt(6.5f, 12));
        Path.ClosePath();
        C->FillPath(Path, Opacity);
        break;
    case TQuarvelChatIconKind::ciClose:
        C->DrawLine(Pt(6, 6), Pt(18, 18), Opacity);
        C->DrawLine(Pt(18, 6), Pt(6, 18), Opacity);
        break;
    case TQuarvelChatIconKind::ciDown:
        Path.MoveTo(Pt(6, 9.5f));
        Path.LineTo(Pt(12, 15.5f));
        Path.LineTo(Pt(18, 9.5f));
        C->DrawPath(Path, Opacity);
        break;
    }
    if (FBadge <= 0)
        return;
    // The badge does not scale with K: it is 22 by 20 at any button size, which is what lets
    // DrawingRect use the fixed overhang of 2. It is drawn last so that it covers the icon.
    const fw::TRectF BR(W - 20, -2, W + 2, 18);
    fw::SetSolidFill(C, FBadgeColor);
    C->FillRect(BR, 9, 9, fw::AllCorners, Opacity);
    C->Font()->SetSize(10);
    C->Font()->SetStyle(fw::TFontStyles(fw::fsBold));
    fw::SetSolidFill(C, 0xFFFFFFFF);
    C->FillText(BR, BadgeText(FBadge), false, Opacity, {}, fw::TTextAlign::Center, fw::TTextAlign::Center);
}

} // namespace Quarvel
