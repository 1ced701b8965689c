// The button stack's cells and cards, auto size, colours, painting and pointer input with the
// click repeat.

#include "navigation/Quarvel.ButtonStack.h"

#include "core/Quarvel.Layout.h"

#include "framework/Canvas.h"
#include "framework/ImageList.h"
#include "framework/PathData.h"
#include "framework/Timer.h"

#include <array>
#include <cmath>

namespace Quarvel {

namespace {

// Icon paths are laid out on a square of 24 units, so an icon size of 18 draws them at scale 18 /
// 24 = 0.75.
constexpr float IconGrid = 24;
constexpr uint32_t RepeatDelayMs = 400;
constexpr uint32_t ButtonStackRepeatIntervalMs = 100;

/// A path string parsed once; nullptr when it is empty or cannot be read.
std::unique_ptr<fw::TPathData> ParsePath(const char* Data)
{
    // An icon without a stroke or fill layer passes nullptr here, and DrawIconPath skips a null
    // path, so a missing layer needs no case of its own.
    if (!Data)
        return nullptr;
    auto Path = std::make_unique<fw::TPathData>();
    if (!fw::ParseSVGPathData(QString::fromLatin1(Data), *Path) || Path->IsEmpty())
        return nullptr;
    return Path;
}

/// The built-in icons, parsed on first use and kept for the process.
struct TParsedIcon {
    // The outline layer is drawn first and Fill is laid over it; either may be null.
    std::unique_ptr<fw::TPathData> Stroke;
    std::unique_ptr<fw::TPathData> Fill;
};

const TParsedIcon& ParsedBuiltInIcon(TQuarvelStackIcon Icon)
{
    static const auto Table = [] {
        // The table has one slot per enumerator up to sbiCustom and the lookup below checks no
        // range, so sbiCustom has to stay the last icon of the enumeration.
        std::array<TParsedIcon, size_t(TQuarvelStackIcon::sbiCustom) + 1> Result;
        for (size_t I = 0; I < Result.size(); ++I) {
            const TStackIconPaths Paths = GetStackIconPaths(TQuarvelStackIcon(I));
            Result[I].Stroke = ParsePath(Paths.Stroke);
            Result[I].Fill = ParsePath(Paths.Fill);
        }
        return Result;
    }();
    return Table[size_t(Icon)];
}

} // namespace

// ---------------------------------------------------------------- layout

void TQuarvelButtonStack::Relayout()
{
    // The destructor empties FButtons before the base class goes, and a late size or collection
    // change can still arrive here.
    if (!FButtons || IsDestroying())
        return;
    const int32_t Count = FButtons->Count();
    FCells.resize(Count);
    // FCellCard runs parallel to FCells and holds each cell's index in FCards, or -1 for a hidden
    // button.
    FCellCard.resize(Count);
    FCards.clear();
    const bool Vertical = FOrientation == TQuarvelStackOrientation::sboVertical;
    const float PadLeft = Padding()->Left();
    const float PadTop = Padding()->Top();
    // Cross is the cell's extent across the stack's direction. Under auto size it is the button
    // size; otherwise cells fill what the padding leaves, and padding larger than the control
    // gives 0 rather than a negative extent.
    float Cross = FButtonSize;
    if (!FAutoSize)
        Cross = std::max(
            0.0f, Vertical ? Width() - PadLeft - Padding()->Right() : Height() - PadTop - Padding()->Bottom());
    // P is the running position along the stack, starting after the leading padding. A negative
    // CardStart means that no card is open yet.
    float P = Vertical ? PadTop : PadLeft;
    float CardStart = -1;
    auto CloseCard = [&](float End) {
        if (Vertical)
            FCards.append(fw::TRectF(PadLeft, CardStart, PadLeft + Cross, End));
        else
            FCards.append(fw::TRectF(CardStart, PadTop, End, PadTop + Cross));
    };
    for (int32_t I = 0; I < Count; ++I) {
        const TQuarvelStackButton* Button = FButtons->GetItem(I);
        FCellCard[I] = -1;
        // A hidden button takes no space, and its empty rectangle keeps it out of hit testing. Its
        // NewGroup flag is not looked at either, so a hidden group starter does not split the
        // card.
        if (!Button->Visible()) {
            FCells[I] = fw::TRectF();
            continue;
        }
        // The first visible button opens a card without a gap. With buttons of 40, a gap of 8, no
        // padding and NewGroup on the third of three, the cells start at 0, 40 and 88 and the
        // cards span 0 to 80 and 88 to 128.
        if (CardStart < 0 || Button->NewGroup()) {
            if (CardStart >= 0) {
                CloseCard(P);
                P += FGroupGap;
            }
            CardStart = P;
        }
        FCells[I] = Vertical ? fw::TRectF(PadLeft, P, PadLeft + Cross, P + FButtonSize)
                             : fw::TRectF(P, PadTop, P + FButtonSize, PadTop + Cross);
        // The open card is appended only when it closes, so the present size of FCards is the
        // index it will get.
        FCellCard[I] = int32_t(FCards.size());
        P += FButtonSize;
    }
    // The last card has no following group to close it. Without visible buttons FCards stays
    // empty.
    if (CardStart >= 0)
        CloseCard(P);

    // Setting the size leads to Resize, which would start another layout; FLayingOut stops that.
    // During loading the size is left alone, and Loaded lays out again afterwards.
    if (FAutoSize && !IsLoading() && !FLayingOut) {
        FLayingOut = true;
        // P already contains the leading padding, so only the trailing one is added. The lower
        // bound of one button size keeps an empty stack from shrinking to nothing.
        const float NewWidth
            = Vertical ? Cross + PadLeft + Padding()->Right() : std::max(FButtonSize, P) + Padding()->Right();
        const float NewHeight
            = Vertical ? std::max(FButtonSize, P) + Padding()->Bottom() : Cross + PadTop + Padding()->Bottom();
        try {
            // A difference of half a unit or less leaves the size as it is.
            if (std::abs(NewWidth - Width()) > 0.5f)
                SetWidth(NewWidth);
            if (std::abs(NewHeight - Height()) > 0.5f) {
                // Inside a TQuarvelLayout the height has to go through the layout; with another
                // parent, or none, it is set directly.
                if (auto* Grid = dynamic_cast<TQuarvelLayout*>(Parent()))
                    Grid->SetChildControlHeight(this, NewHeight);
                else
                    SetHeight(NewHeight);
            }
        } catch (...) {
            // If the flag stayed set, later size changes would no longer lead to a layout.
            FLayingOut = false;
            throw;
        }
        FLayingOut = false;
    }
    Repaint();
}

int32_t TQuarvelButtonStack::ButtonAt(float X, float Y) const
{
    for (int32_t I = 0; I < FCells.size(); ++I) {
        const fw::TRectF& R = FCells[I];
        // Left and top edges belong to the cell, right and bottom ones do not, so a point on a
        // shared edge hits just the later button. Gaps and padding give -1; a disabled button is
        // still reported.
        if (R.Width() > 0 && R.Height() > 0 && X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom)
            return I;
    }
    return -1;
}

fw::TRectF TQuarvelButtonStack::ButtonRect(int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= FCells.size())
        return {};
    return FCells[AIndex];
}

bool TQuarvelButtonStack::IsButtonUsable(int32_t AIndex) const
{
    // The range check accepts -1, so results of ButtonAt, FPressed and FHover can be passed in
    // unchecked.
    if (!Enabled() || AIndex < 0 || AIndex >= FButtons->Count())
        return false;
    const TQuarvelStackButton* Button = FButtons->GetItem(AIndex);
    return Button->Visible() && Button->Enabled();
}

void TQuarvelButtonStack::ClickButton(int32_t AIndex)
{
    if (IsButtonUsable(AIndex))
        DoButtonClick(AIndex);
}

void TQuarvelButtonStack::DoButtonClick(int32_t AIndex)
{
    if (AIndex < 0 || AIndex >= FButtons->Count())
        return;
    // A click handler may free the stack. Guard then turns null, and no member may be touched
    // after that.
    QPointer<TQuarvelButtonStack> Guard(this);
    TQuarvelStackButton* Button = FButtons->GetItem(AIndex);
    // The button's own handler takes precedence; the linked action runs only when there is none.
    if (Button->OnClick()) {
        // The local copy keeps the handler alive while it runs, even if it replaces OnClick or
        // deletes the button.
        const fw::TNotifyEvent Handler = Button->OnClick();
        Handler(Button);
    } else if (TQuarvelStackButtonActionLink* Link = Button->ActionLink()) {
        Link->Execute(this);
    }
    // The handler may have removed buttons, so the index is checked again and the button is
    // fetched anew instead of using the old pointer.
    if (Guard && FOnButtonClick && AIndex < FButtons->Count())
        FOnButtonClick(this, AIndex, FButtons->GetItem(AIndex));
}

// ---------------------------------------------------------------- colours

fw::TAlphaColor TQuarvelButtonStack::ShadeColor(fw::TAlphaColor Color, float Factor)
{
    auto Shade = [Factor](uint32_t C) {
        // A positive factor moves the channel towards white, a negative one towards black: 32 with
        // 0.12 gives 32 + 223 * 0.12 = 58.76, rounded to 59, and 100 with -0.5 gives 50.
        const float V = Factor >= 0 ? C + (255 - C) * Factor : C * (1 + Factor);
        return uint32_t(std::clamp(std::lround(V), 0L, 255L));
    };
    // The result is opaque whatever alpha the input had.
    return 0xFF000000u | (Shade((Color >> 16) & 0xFF) << 16) | (Shade((Color >> 8) & 0xFF) << 8) | Shade(Color & 0xFF);
}

fw::TAlphaColor TQuarvelButtonStack::GetCardColor() const
{
    // Zero means "not set" for the colour properties here, so the choice falls through to the
    // theme and then to a fixed colour.
    if (FBackgroundColor != 0)
        return FBackgroundColor;
    // A light theme gets the same white card as no theme; only a dark one derives the card from
    // its background, lightened by 12 percent.
    if (IsDarkTheme())
        return ShadeColor(FThemeBack, 0.12f);
    return 0xFFFFFFFF;
}

fw::TAlphaColor TQuarvelButtonStack::GetButtonIconColor(const TQuarvelStackButton* AButton) const
{
    // The button's own colour beats the stack's style and colour. AButton may be null, which asks
    // for the stack-wide colour.
    if (AButton && AButton->IconColor() != 0)
        return AButton->IconColor();
    if (FIconStyle != TQuarvelButtonStyle::bsCustomColour)
        return GetButtonStyleColor(FIconStyle, FStyleController, FIconColor);
    if (FIconColor != 0)
        return FIconColor;
    if (IsThemed())
        return FThemeText;
    return 0xFF212529;
}

fw::TAlphaColor TQuarvelButtonStack::GetDividerLineColor() const
{
    if (FDividerColor != 0)
        return FDividerColor;
    return IsThemed() ? ColorWithAlpha(FThemeText, 38) : 0xFFDEE2E6;
}

fw::TAlphaColor TQuarvelButtonStack::GetBorderLineColor() const
{
    if (FBorderColor != 0)
        return FBorderColor;
    return IsThemed() ? ColorWithAlpha(FThemeText, 31) : 0xFFD5D9DE;
}

fw::TAlphaColor TQuarvelButtonStack::GetPressedHighlightColor() const
{
    if (FPressedColor != 0)
        return FPressedColor;
    // The null button leaves out individual icon colours, so the highlight has the same tint on
    // every button.
    return ColorWithAlpha(GetButtonIconColor(nullptr), 26);
}

// ---------------------------------------------------------------- painting

void TQuarvelButtonStack::HighlightCell(fw::TCanvas* ACanvas, int32_t AIndex, fw::TAlphaColor AColor)
{
    // The loop finds out whether the card has cells before or after this one, as only the outer
    // ends of a card are rounded. In a vertical card of three the first cell gets its top corners
    // rounded, the middle one none and the last its bottom corners; a lone cell gets all four.
    const int32_t Card = FCellCard.value(AIndex, -1);
    bool First = true, Last = true;
    for (int32_t I = 0; I < FCellCard.size(); ++I) {
        if (I == AIndex || FCellCard[I] != Card)
            continue;
        if (I < AIndex)
            First = false;
        else
            Last = false;
    }
    const bool Vertical = FOrientation == TQuarvelStackOrientation::sboVertical;
    fw::TCorners Corners;
    if (First)
        Corners |= Vertical ? fw::TCorners(fw::TCorner::TopLeft) | fw::TCorner::TopRight
                            : fw::TCorners(fw::TCorner::TopLeft) | fw::TCorner::BottomLeft;
    if (Last)
        Corners |= Vertical ? fw::TCorners(fw::TCorner::BottomLeft) | fw::TCorner::BottomRight
                            : fw::TCorners(fw::TCorner::TopRight) | fw::TCorner::BottomRight;
    ACanvas->Fill()->SetKind(fw::TBrushKind::Solid);
    ACanvas->Fill()->SetColor(AColor);
    ACanvas->FillRect(FCells[AIndex], FCornerRadius, FCornerRadius, Corners, AbsoluteOpacity());
}

void TQuarvelButtonStack::Paint()
{
    fw::TCanvas* ACanvas = Canvas();
    if (!ACanvas)
        return;
    fw::TCanvasSaveState Saved(ACanvas);
    const float Opacity = AbsoluteOpacity();
    fw::TStrokeBrush* Stroke = ACanvas->Stroke();
    // An empty stack has no cards to show, so the designer gets a dashed outline to see and
    // select.
    if (ComponentState().testFlag(fw::csDesigning) && FButtons->Count() == 0) {
        Stroke->SetKind(fw::TBrushKind::Solid);
        Stroke->SetColor(0x66808080);
        Stroke->SetThickness(1);
        Stroke->SetDash(fw::TStrokeDash::Dash);
        ACanvas->DrawRect(LocalRect(), FCornerRadius, FCornerRadius, fw::AllCorners, Opacity);
        return;
    }
    // The painting order matters: cards, highlight, dividers, border and then the icons, each over
    // the one before.
    ACanvas->Fill()->SetKind(fw::TBrushKind::Solid);
    ACanvas->Fill()->SetColor(GetCardColor());
    for (const fw::TRectF& Card : FCards)
        ACanvas->FillRect(Card, FCornerRadius, FCornerRadius, fw::AllCorners, Opacity);

    const fw::TAlphaColor Pressed = GetPressedHighlightColor();
    // A pressed button wins over a hovered one. FCells dates from the last layout, so the index is
    // checked against it as well as against the collection.
    if (IsButtonUsable(FPressed) && FPressed < FCells.size())
        HighlightCell(ACanvas, FPressed, Pressed);
    else if (IsButtonUsable(FHover) && FHover < FCells.size())
        HighlightCell(ACanvas, FHover, ColorWithAlpha(Pressed, 13));

    const bool Vertical = FOrientation == TQuarvelStackOrientation::sboVertical;
    if (FShowDividers) {
        Stroke->SetKind(fw::TBrushKind::Solid);
        Stroke->SetColor(GetDividerLineColor());
        Stroke->SetThickness(1);
        Stroke->SetDash(fw::TStrokeDash::Solid);
        Stroke->SetCap(fw::TStrokeCap::Flat);
        for (int32_t I = 0; I < FCells.size(); ++I) {
            if (FCellCard[I] < 0)
                continue;
            // Hidden buttons are skipped to find the next visible one. A divider is drawn only if
            // that one is in the same card, so group gaps and the end of a card get none.
            int32_t Next = I + 1;
            while (Next < FCells.size() && FCellCard[Next] < 0)
                ++Next;
            if (Next >= FCells.size() || FCellCard[Next] != FCellCard[I])
                continue;
            const fw::TRectF& C = FCells[I];
            if (Vertical) {
                // The half unit centres a line of thickness 1 between whole coordinates: a bottom
                // edge of 40.3 gives 40.5, so the line covers 40 to 41.
                const float Y = std::round(C.Bottom) + 0.5f;
                ACanvas->DrawLine({ C.Left + FDividerInset, Y }, { C.Right - FDividerInset, Y }, Opacity);
            } else {
                const float X = std::round(C.Right) + 0.5f;
                ACanvas->DrawLine({ X, C.Top + FDividerInset }, { X, C.Bottom - FDividerInset }, Opacity);
            }
        }
    }
    if (FShowBorder) {
        Stroke->SetKind(fw::TBrushKind::Solid);
        Stroke->SetColor(GetBorderLineColor());
        Stroke->SetThickness(1);
        Stroke->SetDash(fw::TStrokeDash::Solid);
        // Insetting by half the stroke width keeps the whole border line inside the card.
        for (const fw::TRectF& Card : FCards)
            ACanvas->DrawRect(fw::TRectF(Card.Left + 0.5f, Card.Top + 0.5f, Card.Right - 0.5f, Card.Bottom - 0.5f),
                FCornerRadius, FCornerRadius, fw::AllCorners, Opacity);
    }
    for (int32_t I = 0; I < FCells.size() && I < FButtons->Count(); ++I) {
        if (FCellCard[I] < 0)
            continue;
        const TQuarvelStackButton* Button = FButtons->GetItem(I);
        const bool Usable = IsButtonUsable(I);
        fw::TAlphaColor Color = GetButtonIconColor(Button);
        // This colour reaches paths and text only; DrawButtonContent dims images of a disabled
        // button through their opacity.
        if (!Usable)
            Color = FDisabledIconColor != 0 ? FDisabledIconColor : ColorWithAlpha(Color, 89);
        DrawButtonContent(ACanvas, Button, FCells[I], Color, Usable);
    }
    Stroke->SetCap(fw::TStrokeCap::Flat);
    Stroke->SetJoin(fw::TStrokeJoin::Miter);
}

void TQuarvelButtonStack::DrawButtonContent(fw::TCanvas* ACanvas, const TQuarvelStackButton* AButton,
    const fw::TRectF& ACell, fw::TAlphaColor AColor, bool Usable)
{
    const float CX = (ACell.Left + ACell.Right) / 2;
    const float CY = (ACell.Top + ACell.Bottom) / 2;
    const fw::TRectF IconRect(CX - FIconSize / 2, CY - FIconSize / 2, CX + FIconSize / 2, CY + FIconSize / 2);
    // One kind of content is drawn, in this order: list image, the button's own path, built-in
    // icon, text. An image index outside the list falls through to the next kind.
    fw::TCustomImageList* List = GetEffectiveImages(AButton);
    if (List && AButton->ImageIndex() >= 0 && AButton->ImageIndex() < List->Count()) {
        List->Draw(ACanvas, IconRect, AButton->ImageIndex(), AbsoluteOpacity() * (Usable ? 1.0f : 0.4f));
        return;
    }
    const TQuarvelStackIcon Icon = AButton->Icon();
    if ((Icon == TQuarvelStackIcon::sbiNone || Icon == TQuarvelStackIcon::sbiCustom)
        && !AButton->IconData().isEmpty()) {
        // The parsed path is cached in the button along with the text it came from, so it is
        // parsed again only after IconData changes.
        if (AButton->FIconPathSource != AButton->IconData() || !AButton->FIconPath) {
            AButton->FIconPathSource = AButton->IconData();
            AButton->FIconPath = std::make_unique<fw::TPathData>();
            if (!fw::ParseSVGPathData(AButton->IconData(), *AButton->FIconPath))
                AButton->FIconPath->Clear();
        }
        DrawIconPath(ACanvas, AButton->FIconPath.get(), AButton->IconFilled(), IconRect, AColor);
        return;
    }
    if (Icon != TQuarvelStackIcon::sbiNone && Icon != TQuarvelStackIcon::sbiCustom) {
        const TParsedIcon& Parsed = ParsedBuiltInIcon(Icon);
        DrawIconPath(ACanvas, Parsed.Stroke.get(), false, IconRect, AColor);
        DrawIconPath(ACanvas, Parsed.Fill.get(), true, IconRect, AColor);
        return;
    }
    if (AButton->Text().isEmpty())
        return;
    ACanvas->Font()->Assign(FFont.get());
    ACanvas->Fill()->SetKind(fw::TBrushKind::Solid);
    ACanvas->Fill()->SetColor(AColor);
    ACanvas->FillText(
        ACell, AButton->Text(), false, AbsoluteOpacity(), {}, fw::TTextAlign::Center, fw::TTextAlign::Center);
}

void TQuarvelButtonStack::DrawIconPath(
    fw::TCanvas* ACanvas, const fw::TPathData* APath, bool Filled, const fw::TRectF& AIconRect, fw::TAlphaColor AColor)
{
    if (!APath || APath->IsEmpty())
        return;
    const float Scale = FIconSize / IconGrid;
    // A standard exception while drawing costs only this icon; the rest of the stack is still
    // painted.
    try {
        // The path stays as parsed; the canvas matrix scales it onto the icon square. The stroke
        // width is divided back so that it is IconThickness times the larger of 0.75 and scale.
        fw::TCanvasSaveState Saved(ACanvas);
        // Scaling comes before the move. For an icon of 18 with its left edge at 11, the path's
        // middle 12 lands at 12 * 0.75 + 11 = 20, the middle of the icon square.
        ACanvas->MultiplyMatrix(
            fw::TMatrix::CreateScaling(Scale, Scale) * fw::TMatrix::CreateTranslation(AIconRect.Left, AIconRect.Top));
        if (Filled) {
            ACanvas->Fill()->SetKind(fw::TBrushKind::Solid);
            ACanvas->Fill()->SetColor(AColor);
            ACanvas->FillPath(*APath, AbsoluteOpacity());
        } else {
            fw::TStrokeBrush* Stroke = ACanvas->Stroke();
            Stroke->SetKind(fw::TBrushKind::Solid);
            Stroke->SetColor(AColor);
            // With a thickness of 2 and an icon size of 12 the scale is 0.5, so the pen is 2 *
            // 0.75 / 0.5 = 3 path units, which shows as 1.5.
            Stroke->SetThickness(FIconThickness * std::max(0.75f, Scale) / Scale);
            Stroke->SetCap(fw::TStrokeCap::Round);
            Stroke->SetJoin(fw::TStrokeJoin::Round);
            Stroke->SetDash(fw::TStrokeDash::Solid);
            ACanvas->DrawPath(*APath, AbsoluteOpacity());
        }
    } catch (const std::exception&) {
    }
}

void TQuarvelButtonStack::Resize()
{
    const fw::TLiveGuard<TQuarvelButtonStack> Alive(this);
    fw::TControl::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    // Size changes made by Relayout itself need no second layout; the running one repaints at its
    // end.
    if (!FLayingOut)
        Relayout();
}

// ---------------------------------------------------------------- input

void TQuarvelButtonStack::StopRepeat()
{
    FRepeatTimer->SetEnabled(false);
}

void TQuarvelButtonStack::MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    fw::TControl::MouseDown(Button, Shift, X, Y);
    if (Button != fw::TMouseButton::mbLeft || ComponentState().testFlag(fw::csDesigning))
        return;
    const int32_t Hit = ButtonAt(X, Y);
    // A press on a gap, a hidden or a disabled button is stored as -1, and MouseUp then clicks
    // nothing.
    FPressed = IsButtonUsable(Hit) ? Hit : -1;
    FRepeated = false;
    if (FPressed >= 0 && FRepeatClick) {
        // Marks that this press has already clicked, so that MouseUp does not click once more.
        FRepeated = true;
        QPointer<TQuarvelButtonStack> Guard(this);
        DoButtonClick(FPressed);
        if (!Guard)
            return;
        // The first wait is longer than the later ones: a button held for one second clicks at 0,
        // 400, 500 and so on up to 1000 ms, eight times in all.
        FRepeatTimer->SetInterval(RepeatDelayMs);
        FRepeatTimer->SetEnabled(true);
    }
    Repaint();
}

void TQuarvelButtonStack::RepeatTimerTick(fw::TObject*)
{
    // The interval is set before the click because the handler may free the stack, and nothing is
    // touched after it.
    FRepeatTimer->SetInterval(ButtonStackRepeatIntervalMs);
    // A button that its own click has disabled, hidden or removed ends the repeat here.
    if (IsButtonUsable(FPressed))
        DoButtonClick(FPressed);
    else
        StopRepeat();
}

void TQuarvelButtonStack::MouseMove(fw::TShiftState Shift, float X, float Y)
{
    fw::TControl::MouseMove(Shift, X, Y);
    const int32_t Hit = ButtonAt(X, Y);
    if (Hit == FHover)
        return;
    FHover = Hit;
    // Sliding off the pressed button ends the repeat for good, as only MouseDown starts the timer.
    // FPressed stays, so without repeat a release back on the button still clicks.
    if (FPressed >= 0 && Hit != FPressed)
        StopRepeat();
    SetCursor(IsButtonUsable(Hit) ? fw::crHandPoint : fw::crDefault);
    Repaint();
}

void TQuarvelButtonStack::MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    fw::TControl::MouseUp(Button, Shift, X, Y);
    StopRepeat();
    // The press is taken over into a local and cleared before the click, which comes last because
    // its handler may free the stack.
    const int32_t Pressed = FPressed;
    FPressed = -1;
    Repaint();
    // A click needs press and release on the same button, which must still be usable, and no click
    // made on the press already.
    if (Pressed >= 0 && !FRepeated && ButtonAt(X, Y) == Pressed && IsButtonUsable(Pressed))
        DoButtonClick(Pressed);
}

void TQuarvelButtonStack::DoMouseLeave()
{
    fw::TControl::DoMouseLeave();
    StopRepeat();
    FHover = -1;
    // Leaving the control cancels the press, so a later release does not click.
    FPressed = -1;
    Repaint();
}

} // namespace Quarvel
