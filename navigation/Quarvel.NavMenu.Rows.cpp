// The navigation menu's rows: geometry, auto height, painting with tinted icons and shortened
// texts, and pointer and key input.

#include "navigation/Quarvel.NavMenu.h"

#include "core/Quarvel.Layout.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/ImageList.h"
#include "framework/PathData.h"

#include <QLocale>

#include <cmath>

namespace Quarvel {

namespace {

// Used for dividers and also for headers on the compact rail, where a header is drawn as a line.
constexpr float DividerRowHeight = 9;
// A press still counts as a click while the pointer ends less than this far, up or down, from
// where it went down. Exactly 8 is already too far.
constexpr float ActivationSlop = 8;
const QChar Ellipsis(0x2026);

// Hides a badge that is empty or exactly "0", so a counter can be passed on as text. The
// comparison is literal: "00" would be shown.
bool IsBlankBadge(const QString& Text)
{
    return Text.isEmpty() || Text == QLatin1String("0");
}

// Takes the first Count characters and drops blanks at their end, so no gap appears before an
// ellipsis: "Open file" cut to 5 gives "Open" and not "Open ". Count must not exceed the text's
// length, since the character before it is read.
QString TrimmedRight(const QString& Text, int32_t Count)
{
    int32_t N = Count;
    while (N > 0 && Text.at(N - 1).isSpace())
        --N;
    return Text.left(N);
}

/// Premultiplied pixels take the colour scaled by their own alpha, so edges stay as soft as the
/// image drew them.
void TintPremultiplied(fw::TBitmapData& Data, fw::TAlphaColor Color)
{
    // The colour's own alpha is left out; only the alpha of each pixel decides how strongly it
    // covers.
    const uint32_t R = (Color >> 16) & 0xFF;
    const uint32_t G = (Color >> 8) & 0xFF;
    const uint32_t B = Color & 0xFF;
    for (int32_t Y = 0; Y < Data.Height; ++Y) {
        auto* Line = static_cast<uint32_t*>(Data.GetScanline(Y));
        for (int32_t X = 0; X < Data.Width; ++X) {
            const uint32_t A = Line[X] >> 24;
            if (A == 0)
                continue;
            // Adding 127 before dividing by 255 rounds to nearest: channel 200 at alpha 128 gives
            // (25600 + 127) / 255 = 100. A channel can never exceed A, which keeps the
            // premultiplied form valid and stops bits spilling into the neighbouring channel.
            Line[X] = (A << 24) | (((R * A + 127) / 255) << 16) | (((G * A + 127) / 255) << 8) | ((B * A + 127) / 255);
        }
    }
}

} // namespace

// ---------------------------------------------------------------- geometry

float TQuarvelNavMenu::RowHeight(const TQuarvelNavItem* Item) const
{
    // Height 0 is how a hidden row is expressed. Summing, hit testing and painting all go through
    // this method, so they agree on which rows take room.
    if (!Item || !Item->IsShown())
        return 0;
    switch (Item->Kind()) {
    case TQuarvelNavItemKind::nikHeader:
        return FCompact ? DividerRowHeight : FHeaderHeight;
    case TQuarvelNavItemKind::nikDivider:
        return DividerRowHeight;
    case TQuarvelNavItemKind::nikItem:
        break;
    }
    return FItemHeight;
}

// Adds up the rows before Index. With a top padding of 4 and heights 40, 0 and 9, row 2 starts at
// 44. An index past the end gives the bottom of the last row, and a negative one gives the top
// padding.
float TQuarvelNavMenu::RowTop(int32_t Index) const
{
    float Top = Padding()->Top();
    const int32_t Last = std::min(Index, FItems->Count());
    for (int32_t I = 0; I < Last; ++I)
        Top += RowHeight(FItems->GetItem(I));
    return Top;
}

int32_t TQuarvelNavMenu::RowAt(float Y) const
{
    float Top = Padding()->Top();
    for (int32_t I = 0; I < FItems->Count(); ++I) {
        const float H = RowHeight(FItems->GetItem(I));
        // The lower edge belongs to the next row: with two rows of 40 from 0, Y = 40 hits row 1.
        // Headers and dividers are returned too, so callers that want items must check the kind.
        if (H > 0 && Top <= Y && Y < Top + H)
            return I;
        Top += H;
    }
    return -1;
}

void TQuarvelNavMenu::UpdateHeight()
{
    // FLayingOut stops the height change made below from starting another round through this
    // method.
    if (!FAutoHeight || FLayingOut || IsLoading() || IsDestroying() || !FItems)
        return;
    float Total = Padding()->Top() + Padding()->Bottom();
    for (int32_t I = 0; I < FItems->Count(); ++I)
        Total += RowHeight(FItems->GetItem(I));
    // Keeps at least one item's height, so an empty menu does not collapse. With no rows and 8 + 8
    // of padding, an item height of 40 gives 40 and not 16.
    const float Wanted = std::max(Total, FItemHeight);
    // Differences of up to half a unit are ignored, so rounding by the parent does not lead to
    // endless resizing.
    if (std::abs(Wanted - Height()) <= 0.5f)
        return;
    FLayingOut = true;
    try {
        // Inside a grid the grid has to set the height, as it arranges its children. Any other
        // parent, or none, makes the cast give nullptr and the menu sizes itself.
        if (auto* Grid = dynamic_cast<TQuarvelLayout*>(Parent()))
            Grid->SetChildControlHeight(this, Wanted);
        else
            SetHeight(Wanted);
    } catch (...) {
        // Without this reset an exception would leave the flag set, and every later call would
        // return at the top.
        FLayingOut = false;
        throw;
    }
    FLayingOut = false;
}

// ---------------------------------------------------------------- colours

fw::TAlphaColor TQuarvelNavMenu::GetEffectiveTextColor() const
{
    // A theme colour of 0 means none is known; the menu's own text colour is used then, even when
    // it follows the style.
    if (FFollowStyle && FThemeText != 0)
        return FThemeText;
    return FTextColor;
}

fw::TAlphaColor TQuarvelNavMenu::GetAccentColor() const
{
    return GetButtonStyleColor(FSelectedStyle, FStyleController, FSelectedColor);
}

fw::TAlphaColor TQuarvelNavMenu::GetSelectedItemTextColor(fw::TAlphaColor Background) const
{
    if (FSelectedStyle == TQuarvelButtonStyle::bsCustomColour)
        return FSelectedTextColor;
    const fw::TAlphaColor Accent = GetAccentColor();
    // The accent is used as text only with a contrast of at least 3 to the background; otherwise
    // the normal text colour takes over. A background of 0 is unknown and skips the test.
    if (Background != 0 && ContrastRatio(Accent, Background) < 3)
        return GetEffectiveTextColor();
    return Accent;
}

// ---------------------------------------------------------------- icons and texts

fw::TBitmap* TQuarvelNavMenu::GetTintedIcon(int32_t AIndex, fw::TAlphaColor AColor, float ASize)
{
    const int32_t Pixels = std::max(1, int32_t(std::lround(ASize)));
    // Each combination of image, colour and pixel size is tinted once. The key does not name the
    // image list, so the cache has to be emptied when the list or its pictures change.
    const auto Key = std::make_tuple(AIndex, AColor, Pixels);
    if (auto Found = FIcons.find(Key); Found != FIcons.end())
        return Found->second.get();
    auto Bitmap = std::make_unique<fw::TBitmap>(Pixels, Pixels);
    Bitmap->Clear(0);
    if (FImages && Bitmap->Canvas()->BeginScene()) {
        // Drawn at full opacity, because the cached picture is shared; DrawItemIcon applies the
        // control's opacity when it draws.
        FImages->Draw(Bitmap->Canvas(), fw::TRectF(0, 0, float(Pixels), float(Pixels)), AIndex, 1);
        Bitmap->Canvas()->EndScene();
    }
    fw::TBitmapData Data;
    if (Bitmap->Map(fw::TMapAccess::ReadWrite, Data)) {
        TintPremultiplied(Data, AColor);
        Bitmap->Unmap(Data);
    }
    // Taken before the move empties Bitmap. FIcons owns the picture, so the pointer is good only
    // while its entry stays in the cache.
    fw::TBitmap* Result = Bitmap.get();
    FIcons.emplace(Key, std::move(Bitmap));
    return Result;
}

void TQuarvelNavMenu::DrawItemIcon(const TQuarvelNavItem* Item, const fw::TRectF& ARect, fw::TAlphaColor AColor)
{
    fw::TCanvas* ACanvas = Canvas();
    // An index beyond the list falls through to the item's path icon.
    if (FImages && Item->ImageIndex() >= 0 && Item->ImageIndex() < FImages->Count()) {
        // Tints at the device's resolution: an icon 24 wide on a canvas scaled by 1.5 gets a 36
        // pixel bitmap. Scales below 1 count as 1.
        const float Pixels = ARect.Width() * std::max(1.0f, ACanvas->Scale());
        fw::TBitmap* Icon = GetTintedIcon(Item->ImageIndex(), AColor, Pixels);
        ACanvas->DrawBitmap(
            *Icon, fw::TRectF(0, 0, float(Icon->Width()), float(Icon->Height())), ARect, AbsoluteOpacity(), false);
        return;
    }
    const fw::TPathData* Path = Item->IconPath();
    if (!Path)
        return;
    // Fit the path into the square, proportions kept and centred, through the canvas matrix so
    // that the parsed path is drawn as it is.
    const fw::TRectF Bounds = Path->GetBounds();
    // Only a path without any extent is given up. A straight line has one zero side and is still
    // drawn; the huge factor below lets its other side decide the scale.
    if (Bounds.Width() <= 0 && Bounds.Height() <= 0)
        return;
    // The smaller factor fits both sides: bounds of 48 x 24 in a square of 24 give min(0.5, 1) =
    // 0.5. The result is 24 x 12, and DY adds (24 - 12) / 2 = 6 to centre it.
    const float Scale = std::min(Bounds.Width() > 0 ? ARect.Width() / Bounds.Width() : 1e9f,
        Bounds.Height() > 0 ? ARect.Height() / Bounds.Height() : 1e9f);
    const float DX = ARect.Left + (ARect.Width() - Bounds.Width() * Scale) / 2 - Bounds.Left * Scale;
    const float DY = ARect.Top + (ARect.Height() - Bounds.Height() * Scale) / 2 - Bounds.Top * Scale;
    fw::TCanvasSaveState Saved(ACanvas);
    // Scaling comes first. DX and DY are already in target units and would be scaled as well if
    // the order were reversed.
    fw::TMatrix M = fw::TMatrix::CreateScaling(Scale, Scale) * fw::TMatrix::CreateTranslation(DX, DY);
    ACanvas->MultiplyMatrix(M);
    ACanvas->Fill()->SetKind(fw::TBrushKind::Solid);
    ACanvas->Fill()->SetColor(AColor);
    ACanvas->FillPath(*Path, AbsoluteOpacity());
}

QString TQuarvelNavMenu::EllipsizeText(fw::TCanvas* ACanvas, const QString& AText, float AMaximum)
{
    // A text that fits comes back unchanged, and so does any text when the width is zero or less.
    if (AMaximum <= 0 || ACanvas->TextWidth(AText) <= AMaximum)
        return AText;
    int32_t N = int32_t(AText.size());
    // Drops one character at a time and measures with the ellipsis included. It stops at one
    // character, so the result can still be wider than AMaximum.
    while (N > 1 && ACanvas->TextWidth(TrimmedRight(AText, N) + Ellipsis) > AMaximum)
        --N;
    return TrimmedRight(AText, N) + Ellipsis;
}

const QString& TQuarvelNavMenu::ShortenedText(
    fw::TCanvas* ACanvas, const TQuarvelNavItem* Item, float AMaximum, bool Bold)
{
    const QString Source = Item->DisplayText();
    // Packs the font's version and the bold flag into one number: version 5 gives 10 for regular
    // and 11 for bold. Selecting an item therefore shortens its text afresh.
    const uint64_t FontKey = (uint64_t(FFont->Version()) << 1) | (Bold ? 1 : 0);
    if (Item->FElidedFontKey != FontKey || Item->FElidedWidth != AMaximum || Item->FElidedSource != Source) {
        Item->FElided = EllipsizeText(ACanvas, Source, AMaximum);
        Item->FElidedSource = Source;
        Item->FElidedWidth = AMaximum;
        Item->FElidedFontKey = FontKey;
    }
    // Refers to the text cached in the item, so it changes with the next shortening of the same
    // item.
    return Item->FElided;
}

// ---------------------------------------------------------------- painting

void TQuarvelNavMenu::Paint()
{
    fw::TCanvas* ACanvas = Canvas();
    if (!ACanvas)
        return;
    fw::TCanvasSaveState Saved(ACanvas);
    const float Opacity = AbsoluteOpacity();
    if (FBackgroundColor != 0) {
        ACanvas->Fill()->SetKind(fw::TBrushKind::Solid);
        ACanvas->Fill()->SetColor(FBackgroundColor);
        ACanvas->FillRect(LocalRect(), Opacity);
    }
    ACanvas->Font()->Assign(FFont.get());
    const float L = Padding()->Left();
    const float R = Width() - Padding()->Right();
    float Y = Padding()->Top();
    const fw::TAlphaColor T = GetEffectiveTextColor();
    const fw::TAlphaColor A = GetAccentColor();
    // The background used for the contrast test: the menu's own, else the theme's. It stays 0 if
    // neither is set.
    const fw::TAlphaColor B = FBackgroundColor != 0 ? FBackgroundColor : FThemeBack;

    for (int32_t I = 0; I < FItems->Count(); ++I) {
        const TQuarvelNavItem* Item = FItems->GetItem(I);
        const float H = RowHeight(Item);
        if (H <= 0)
            continue;
        const fw::TRectF Row(L, Y, R, Y + H);
        // Moved on before the branches below, which leave the loop body early for dividers and
        // headers; later rows would overlap otherwise.
        Y += H;
        const bool AsDivider = Item->Kind() == TQuarvelNavItemKind::nikDivider
            || (Item->Kind() == TQuarvelNavItemKind::nikHeader && FCompact);
        if (AsDivider) {
            // A line one unit thick is sharp when it is centred on a pixel: for a row from 40 to
            // 49 the middle 44.5 rounds to 45, and the line runs at 45.5.
            const float C = std::round((Row.Top + Row.Bottom) / 2) + 0.5f;
            ACanvas->Stroke()->SetKind(fw::TBrushKind::Solid);
            // Alpha 51 of 255 is 20 percent of the text colour.
            ACanvas->Stroke()->SetColor(ColorWithAlpha(T, 51));
            ACanvas->Stroke()->SetThickness(1);
            ACanvas->Stroke()->SetDash(fw::TStrokeDash::Solid);
            ACanvas->DrawLine({ Row.Left + 8, C }, { Row.Right - 8, C }, 1);
            continue;
        }
        if (Item->Kind() == TQuarvelNavItemKind::nikHeader) {
            ACanvas->Font()->SetSize(std::max(8.0f, FFont->Size() - 2));
            ACanvas->Font()->SetStyle(FFont->Style() | fw::TFontStyle::fsBold);
            ACanvas->Fill()->SetKind(fw::TBrushKind::Solid);
            ACanvas->Fill()->SetColor(ColorWithAlpha(T, 153));
            ACanvas->FillText(fw::TRectF(Row.Left + 16, Row.Top, Row.Right - 8, Row.Bottom - 4),
                QLocale().toUpper(Item->DisplayText()), false, Opacity, {}, fw::TTextAlign::Leading,
                fw::TTextAlign::Trailing);
            // Takes back the smaller bold font, since the rows that follow expect the menu's font
            // on the canvas.
            ACanvas->Font()->Assign(FFont.get());
            continue;
        }
        PaintItemRow(ACanvas, I, Item, Row, T, A, B);
    }

    // Drawn after all rows so that no row's background covers the frame. A selected item that is
    // hidden has height 0 and gets none.
    if (IsFocused() && FItemIndex >= 0 && FItemIndex < FItems->Count()) {
        const float H = RowHeight(FItems->GetItem(FItemIndex));
        if (H > 0) {
            const float Top = RowTop(FItemIndex);
            ACanvas->Stroke()->SetKind(fw::TBrushKind::Solid);
            ACanvas->Stroke()->SetColor(ColorWithAlpha(A, 153));
            ACanvas->Stroke()->SetThickness(1.5f);
            ACanvas->Stroke()->SetDash(fw::TStrokeDash::Solid);
            ACanvas->DrawRect(fw::TRectF(L + 8, Top + 2, R - 8, Top + H - 2), 6, 6, fw::AllCorners, Opacity);
        }
    }
}

void TQuarvelNavMenu::PaintItemRow(fw::TCanvas* ACanvas, int32_t Index, const TQuarvelNavItem* Item,
    const fw::TRectF& Row, fw::TAlphaColor T, fw::TAlphaColor A, fw::TAlphaColor B)
{
    const bool Enabled = Item->IsEnabled();
    const float Op = (Enabled ? 1.0f : 0.4f) * AbsoluteOpacity();
    const fw::TRectF Inner(Row.Left + 8, Row.Top + 2, Row.Right - 8, Row.Bottom - 2);
    const bool Selected = Index == FItemIndex;
    fw::TAlphaColor RowColor = T;
    ACanvas->Fill()->SetKind(fw::TBrushKind::Solid);
    if (Selected) {
        ACanvas->Fill()->SetColor(ColorWithAlpha(A, 38));
        ACanvas->FillRect(Inner, 6, 6, fw::AllCorners, Op);
        ACanvas->Fill()->SetColor(A);
        // The accent bar at the left edge. In a row of 40 the inner area is 36 high, which leaves
        // a bar of 36 - 16 = 20.
        ACanvas->FillRect(
            fw::TRectF(Inner.Left, Inner.Top + 8, Inner.Left + 3, Inner.Bottom - 8), 1.5f, 1.5f, fw::AllCorners, Op);
        RowColor = GetSelectedItemTextColor(B);
    } else if (Index == FHover && Enabled) {
        ACanvas->Fill()->SetColor(ColorWithAlpha(T, 20));
        ACanvas->FillRect(Inner, 6, 6, fw::AllCorners, Op);
    }

    const bool HasIcon = (FImages && Item->ImageIndex() >= 0) || !Item->IconData().isEmpty();
    fw::TRectF Icon;
    if (HasIcon) {
        const float CY = (Inner.Top + Inner.Bottom) / 2;
        const float Left = FCompact ? (Inner.Left + Inner.Right - FIconSize) / 2 : Inner.Left + 12;
        Icon = fw::TRectF(Left, CY - FIconSize / 2, Left + FIconSize, CY + FIconSize / 2);
        DrawItemIcon(Item, Icon, RowColor);
    }

    float BadgeWidth = 0;
    if (!IsBlankBadge(Item->BadgeText())) {
        ACanvas->Font()->SetSize(std::max(8.0f, FFont->Size() - 3));
        ACanvas->Font()->SetStyle(FFont->Style() | fw::TFontStyle::fsBold);
        // At least 18 wide, the height of the badge, so a single digit gives a circle with the
        // radius of 9 used below.
        BadgeWidth = std::max(18.0f, ACanvas->TextWidth(Item->BadgeText()) + 10);
        fw::TRectF Badge;
        if (FCompact) {
            Badge = fw::TRectF(Icon.Right - 6, Icon.Top - 6, Icon.Right - 6 + BadgeWidth, Icon.Top + 12);
        } else {
            const float CY = (Row.Top + Row.Bottom) / 2;
            Badge = fw::TRectF(Inner.Right - 10 - BadgeWidth, CY - 9, Inner.Right - 10, CY + 9);
        }
        ACanvas->Fill()->SetColor(Item->BadgeColor());
        ACanvas->FillRect(Badge, 9, 9, fw::AllCorners, Op);
        ACanvas->Fill()->SetColor(GetContrastingTextColor(Item->BadgeColor()));
        ACanvas->FillText(Badge, Item->BadgeText(), false, Op, {}, fw::TTextAlign::Center, fw::TTextAlign::Center);
        ACanvas->Font()->Assign(FFont.get());
    }

    if (FCompact)
        return;
    const float TextLeft = HasIcon ? Icon.Right + 12 : Inner.Left + 12;
    // Leaves room for the badge, which ends 10 before the inner edge. With that edge at 200 and a
    // badge of 18, the badge starts at 172 and the text ends at 170, or at 164 beside an icon.
    float TextRight = Inner.Right - 12 - BadgeWidth;
    if (HasIcon && BadgeWidth > 0)
        TextRight -= 6;
    const fw::TRectF TextRect(TextLeft, Inner.Top, TextRight, Inner.Bottom);
    // Must come before ShortenedText, which measures with the canvas font; bold text is wider and
    // could overflow if measured as regular.
    if (Selected)
        ACanvas->Font()->SetStyle(FFont->Style() | fw::TFontStyle::fsBold);
    ACanvas->Fill()->SetColor(RowColor);
    ACanvas->FillText(TextRect, ShortenedText(ACanvas, Item, TextRect.Width(), Selected), false, Op, {},
        fw::TTextAlign::Leading, fw::TTextAlign::Center);
    if (Selected)
        ACanvas->Font()->SetStyle(FFont->Style());
}

void TQuarvelNavMenu::Resize()
{
    // Created before the base call, since a handler run there can free the menu and Repaint would
    // then touch a dead object.
    const fw::TLiveGuard<TQuarvelNavMenu> Alive(this);
    fw::TControl::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    Repaint();
}

// ---------------------------------------------------------------- input

void TQuarvelNavMenu::MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    fw::TControl::MouseDown(Button, Shift, X, Y);
    FDown = Button == fw::TMouseButton::mbLeft;
    FDownY = Y;
}

void TQuarvelNavMenu::MouseMove(fw::TShiftState Shift, float X, float Y)
{
    fw::TControl::MouseMove(Shift, X, Y);
    int32_t Row = RowAt(Y);
    // Headers and dividers count as no row, so they get neither a highlight nor a hint.
    if (Row >= 0 && FItems->GetItem(Row)->Kind() != TQuarvelNavItemKind::nikItem)
        Row = -1;
    // Moves within one row end here, which saves a repaint for each pointer step.
    if (Row == FHover)
        return;
    FHover = Row;
    // The form shows the control's hint, so it becomes the row's: the item's text on the
    // compact rail, else its own hint; none off the items.
    QString Text;
    if (Row >= 0)
        Text = FCompact ? FItems->GetItem(Row)->DisplayText() : FItems->GetItem(Row)->Hint();
    SetShowHint(!Text.isEmpty());
    SetHint(Text);
    Repaint();
}

void TQuarvelNavMenu::MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    fw::TControl::MouseUp(Button, Shift, X, Y);
    // The press is cleared before the item is activated, so it is over whatever the activation
    // does.
    const bool WasDown = FDown;
    FDown = false;
    // The row under the release counts: pressed at 39 and released at 41, rows of 40 from 0
    // activate row 1. Below the last row ActivateItem receives -1.
    if (WasDown && std::abs(Y - FDownY) < ActivationSlop && !ComponentState().testFlag(fw::csDesigning))
        ActivateItem(RowAt(Y));
}

void TQuarvelNavMenu::DoMouseLeave()
{
    fw::TControl::DoMouseLeave();
    if (FHover == -1)
        return;
    FHover = -1;
    Repaint();
}

// Walks in steps of Delta past headers, dividers, hidden and disabled items, and leaves the
// selection alone at either end without wrapping. With nothing selected (-1), a step of 1 starts
// at row 0. Delta must not be 0, or the loop may never end.
void TQuarvelNavMenu::MoveSelection(int32_t Delta)
{
    int32_t I = FItemIndex;
    const int32_t Count = FItems->Count();
    while (true) {
        I += Delta;
        if (I < 0 || I >= Count)
            return;
        const TQuarvelNavItem* Item = FItems->GetItem(I);
        if (Item->Kind() == TQuarvelNavItemKind::nikItem && Item->IsShown() && Item->IsEnabled())
            break;
    }
    SetItemIndex(I);
}

void TQuarvelNavMenu::KeyDown(uint16_t& Key, QChar& KeyChar, fw::TShiftState Shift)
{
    switch (Key) {
    case fw::vkReturn:
        // Zeroing the key marks it as used. Keys not handled here go on to the base class at the
        // end.
        Key = 0;
        ActivateItem(FItemIndex);
        return;
    case fw::vkUp:
        Key = 0;
        MoveSelection(-1);
        return;
    case fw::vkDown:
        Key = 0;
        MoveSelection(1);
        return;
    default:
        break;
    }
    if (KeyChar == QLatin1Char(' ')) {
        ActivateItem(FItemIndex);
        return;
    }
    fw::TControl::KeyDown(Key, KeyChar, Shift);
}

} // namespace Quarvel
