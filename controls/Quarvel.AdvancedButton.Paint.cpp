// The advanced button's colours and drawing: the state machine of fill and text colour, the body
// with its group corners, border and marquee, the glow, the image (tinted or not), plain text
// with wrapping, the button's own small markup (bold, italic, strike, size, line breaks), the
// selected-indicator image and the badge it drives.

#include "controls/Quarvel.AdvancedButton.h"

#include "core/Quarvel.StyleController.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Effects.h"
#include "framework/ImageList.h"
#include "framework/SysUtils.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

// Colours here are ARGB with the alpha in the top byte. The state code below also uses the plain
// value 0 to mean "nothing set" or "no fill", so a colour of 0 is never painted.
constexpr fw::TAlphaColor Primary = 0xFF007BFF;
constexpr fw::TAlphaColor Secondary = 0xFF6C757D;
constexpr fw::TAlphaColor Light = 0xFFF8F9FA;
constexpr fw::TAlphaColor White = 0xFFFFFFFF;
// Takes the place of the button's own radii on the outer corners of the first and last button of a
// group.
constexpr float GroupCornerRadius = 6;

// Rounding comes before the clamp and the clamp before the cast, so a factor above 1 stops at 255
// instead of wrapping round.
uint8_t ScaleChannel(uint8_t C, double Factor)
{
    // Halves go to the even neighbour, as the suite rounds everywhere.
    return uint8_t(std::clamp(std::nearbyint(C * Factor), 0.0, 255.0));
}

// Alpha is carried over unscaled. Primary at 0.8 gives 0, 98.4 and 204, so 0xFF007BFF becomes
// 0xFF0062CC.
fw::TAlphaColor ScaleColor(fw::TAlphaColor Color, double Factor)
{
    const fw::TAlphaColorRec R(Color);
    return (fw::TAlphaColor(R.A) << 24) | (fw::TAlphaColor(ScaleChannel(R.R, Factor)) << 16)
        | (fw::TAlphaColor(ScaleChannel(R.G, Factor)) << 8) | ScaleChannel(R.B, Factor);
}

/// The washed-out colour of a disabled solid button: c x 0.6 + 102 per channel, opaque.
fw::TAlphaColor DisabledColor(fw::TAlphaColor Color)
{
    const fw::TAlphaColorRec R(Color);
    // Black rises to 102 and 255 stays 255, so the result is always lighter or equal. Primary
    // 0xFF007BFF becomes 0xFF66B0FF: 0 gives 102, 123 gives 175.8 and so 176.
    const auto Wash = [](uint8_t C) { return fw::TAlphaColor(std::min(255.0, std::nearbyint(C * 0.6 + 102))); };
    return 0xFF000000 | (Wash(R.R) << 16) | (Wash(R.G) << 8) | Wash(R.B);
}

/// The palette colour of a style; an outline style gives that of its solid style.
fw::TAlphaColor PaletteColor(TQuarvelButtonStyle Style)
{
    return GetButtonStyleColor(Style, nullptr, 0);
}

// Keeps the choice of rounded corners together with their radii, so that body, marquee and focus
// ring of a grouped button follow one shape. The defaults describe a square-cornered rectangle,
// because the radii are 0.
struct TCornerSet {
    fw::TCorners Corners = fw::AllCorners;
    float RadiusX = 0;
    float RadiusY = 0;
};

// Keyboard focus shows as a ring just inside the edge, so that it differs from the hover glow and
// needs no room outside the button: the soft primary ring of the stock controls on light or clear
// faces, a light ring on dark and saturated faces, where the primary one would not show.
void DrawFocusRing(fw::TCanvas* ACanvas, const fw::TRectF& Bounds, fw::TAlphaColor Fill, const TCornerSet& Corners)
{
    constexpr float Thickness = 2;
    // The stroke is centred on its rectangle, so an inset of 2.5 puts the 2-pixel ring between 1.5
    // and 3.5 pixels from the edge.
    constexpr float Inset = 1.5f + Thickness / 2; // clear of the 1.5-pixel border
    const bool DarkFace = Fill != 0 && GetContrastingTextColor(Fill) == fw::TAlphaColors::White;
    fw::TRectF Ring = Bounds;
    Ring.Inflate(-Inset, -Inset);
    // The inset takes 5 pixels off each dimension; a button no larger than that gets no ring.
    if (Ring.IsEmpty())
        return;
    ACanvas->Stroke()->SetKind(fw::TBrushKind::Solid);
    ACanvas->Stroke()->SetColor(DarkFace ? ColorWithAlpha(White, 0xB3) : ColorWithAlpha(Primary, 0x80));
    ACanvas->Stroke()->SetThickness(Thickness);
    ACanvas->Stroke()->SetDash(fw::TStrokeDash::Solid);
    // The radii shrink by the same inset to keep the ring parallel to the edge: a group radius of
    // 6 becomes 3.5, and a radius below 2.5 becomes a square corner.
    const float RX = std::max(0.0f, Corners.RadiusX - Inset);
    const float RY = std::max(0.0f, Corners.RadiusY - Inset);
    ACanvas->DrawRect(Ring, RX, RY, Corners.Corners, 1);
}

// ---- markup

struct TMarkupState {
    // These are flags, not nesting depths: after two opening "b" tags a single "/b" already ends
    // bold.
    bool Bold = false;
    bool Italic = false;
    bool Strike = false;
    // An absolute size in the font's own units. A state must be started with the base size, since
    // the default 0 does not stand for it.
    float Size = 0;
};

// A word has a single state, so a tag in the middle of a word only affects the words after it: in
// "ab<b>cd ef" the word "abcd" stays plain and "ef" is bold.
struct TMarkupWord {
    QString Text;
    TMarkupState State;
};

/// Applies one tag (lower-cased and trimmed) to the state; unknown tags change nothing.
void ApplyTag(const QString& Tag, TMarkupState& State, float BaseSize)
{
    if (Tag == QLatin1String("b"))
        State.Bold = true;
    else if (Tag == QLatin1String("/b"))
        State.Bold = false;
    else if (Tag == QLatin1String("i"))
        State.Italic = true;
    else if (Tag == QLatin1String("/i"))
        State.Italic = false;
    else if (Tag == QLatin1String("s"))
        State.Strike = true;
    else if (Tag == QLatin1String("/s"))
        State.Strike = false;
    else if (Tag == QLatin1String("/font"))
        State.Size = BaseSize;
    else if (Tag.startsWith(QLatin1String("font size="))) {
        // Ten characters are the length of "font size=". Either kind of quote may surround the
        // number or be left out. A closing "/font" returns to the base size, not to the size of an
        // enclosing font tag.
        QString Value = Tag.mid(10);
        Value.remove(QLatin1Char('"'));
        Value.remove(QLatin1Char('\''));
        double Size = 0;
        // A value that does not parse falls back to the base size instead of keeping the size of
        // an earlier tag.
        State.Size = fw::TryStrToFloat(Value.trimmed(), Size) ? float(Size) : BaseSize;
    }
}

/// Source lines: the text cut at "br" tags (exactly "br"; "<br/>" breaks nothing). Other tags
/// stay in the line.
QStringList SplitSourceLines(const QString& Text)
{
    QStringList Lines;
    QString Current;
    QString Tag;
    bool InTag = false;
    for (const QChar Ch : Text) {
        // Inside a tag a second "<" is ordinary tag text, so "<b<br>" is one unknown tag and
        // breaks no line.
        if (!InTag && Ch == QLatin1Char('<')) {
            InTag = true;
            Tag.clear();
            continue;
        }
        if (InTag && Ch == QLatin1Char('>')) {
            InTag = false;
            if (Tag.trimmed().toLower() == QLatin1String("br")) {
                Lines.append(Current);
                Current.clear();
            } else {
                // The tag goes back exactly as written, because SplitWords still has to read and
                // apply it.
                Current += QLatin1Char('<') + Tag + QLatin1Char('>');
            }
            continue;
        }
        if (InTag)
            Tag += Ch;
        else
            Current += Ch;
    }
    // A "<" that is never closed was only text, so it is put back: "a < b" comes out unchanged.
    if (InTag)
        Current += QLatin1Char('<') + Tag;
    // A "br" at the very end adds no blank line, while one in the middle does: "a<br>" gives one
    // line, "a<br><br>b" gives three.
    if (!Current.isEmpty())
        Lines.append(Current);
    // Empty text still yields one empty line, so callers have at least one line to work with.
    if (Lines.isEmpty())
        Lines.append(QString());
    return Lines;
}

/// The words of a source line, each with the state in force at its first character.
QList<TMarkupWord> SplitWords(const QString& Line, TMarkupState& State, float BaseSize)
{
    // State is the caller's and is left as the line ends it, which lets a style run on across a
    // "br".
    QList<TMarkupWord> Words;
    bool InWord = false;
    qsizetype I = 0;
    while (I < Line.size()) {
        const QChar Ch = Line.at(I);
        if (Ch == QLatin1Char('<')) {
            // Without a closing ">" the "<" falls through to the code below and becomes part of a
            // word.
            const qsizetype Close = Line.indexOf(QLatin1Char('>'), I + 1);
            if (Close >= 0) {
                ApplyTag(Line.mid(I + 1, Close - I - 1).trimmed().toLower(), State, BaseSize);
                // Skipping the tag leaves InWord alone, so a tag does not split a word; only a
                // space does.
                I = Close + 1;
                continue;
            }
        }
        if (Ch == QLatin1Char(' ')) {
            InWord = false;
        } else {
            // The state is copied when the word starts. Several spaces in a row only clear the
            // flag again, so they collapse and produce no empty words.
            if (!InWord) {
                Words.append({ QString(), State });
                InWord = true;
            }
            Words.last().Text += Ch;
        }
        ++I;
    }
    return Words;
}

// Changes only size and style; the family must already be on the canvas, which the callers ensure
// by assigning the button's font first. WithStrike is false when drawing, because DrawRichText
// draws the strike line itself.
void SetMarkupFont(fw::TCanvas* ACanvas, const TMarkupState& State, bool WithStrike)
{
    fw::TFontStyles Style;
    if (State.Bold)
        Style |= fw::TFontStyle::fsBold;
    if (State.Italic)
        Style |= fw::TFontStyle::fsItalic;
    if (WithStrike && State.Strike)
        Style |= fw::TFontStyle::fsStrikeOut;
    ACanvas->Font()->SetSize(State.Size);
    ACanvas->Font()->SetStyle(Style);
}

/// Display lines of one source line, laid out greedily in Width; each line re-opens and closes
/// its own tags, so it can be drawn on its own.
void LayOutDisplayLines(
    fw::TCanvas* ACanvas, const QList<TMarkupWord>& Words, float Width, float BaseSize, QStringList& DisplayLines)
{
    // A source line without words still takes up one display line, which is how doubled "br" tags
    // leave a visible gap.
    if (Words.isEmpty()) {
        DisplayLines.append(QString());
        return;
    }
    QString Line;
    // Tracks which tags are open in the text of the current display line. It is compared with each
    // word's state to decide which tags to write.
    TMarkupState Open { false, false, false, BaseSize };
    float LineWidth = 0;
    bool LineEmpty = true;
    // Closes whatever is open and starts over from the base state, so the next word writes its
    // opening tags afresh. The order of the closing tags does not matter, since ApplyTag treats
    // them as independent flags.
    const auto CloseLine = [&] {
        if (Open.Bold)
            Line += QLatin1String("</b>");
        if (Open.Italic)
            Line += QLatin1String("</i>");
        if (Open.Strike)
            Line += QLatin1String("</s>");
        if (Open.Size != BaseSize)
            Line += QLatin1String("</font>");
        DisplayLines.append(Line);
        Line.clear();
        Open = { false, false, false, BaseSize };
        LineWidth = 0;
        LineEmpty = true;
    };
    for (const TMarkupWord& Word : Words) {
        // The font must be set before measuring, as bold or larger words are wider. Each word is
        // charged with a trailing space, including the last one on the line.
        SetMarkupFont(ACanvas, Word.State, true);
        const float W = ACanvas->TextWidth(Word.Text + QLatin1Char(' '));
        // A word wider than the whole line is still placed on an empty line and overflows; without
        // the LineEmpty test an empty display line would be put out ahead of it.
        if (LineWidth + W > Width && !LineEmpty)
            CloseLine();
        // Font tags do not nest here, so the old one is closed first. With a base of 12, going
        // from 18 to 24 writes a "/font" and then a tag for 24; going back to 12 writes only the
        // "/font".
        if (Word.State.Size != Open.Size) {
            if (Open.Size != BaseSize)
                Line += QLatin1String("</font>");
            if (Word.State.Size != BaseSize)
                Line += QLatin1String("<font size=\"") + fw::FloatToStr(Word.State.Size) + QLatin1String("\">");
            Open.Size = Word.State.Size;
        }
        if (Word.State.Bold != Open.Bold)
            Line += Word.State.Bold ? QLatin1String("<b>") : QLatin1String("</b>");
        if (Word.State.Italic != Open.Italic)
            Line += Word.State.Italic ? QLatin1String("<i>") : QLatin1String("</i>");
        if (Word.State.Strike != Open.Strike)
            Line += Word.State.Strike ? QLatin1String("<s>") : QLatin1String("</s>");
        Open.Bold = Word.State.Bold;
        Open.Italic = Word.State.Italic;
        Open.Strike = Word.State.Strike;
        // The space follows the tags, so it takes the style of the new word: "a <b>c</b>" is
        // rebuilt as "a<b> c</b>".
        if (!LineEmpty)
            Line += QLatin1Char(' ');
        Line += Word.Text;
        LineWidth += W;
        LineEmpty = false;
    }
    // Words is not empty at this point, so the last line holds at least one word and no stray
    // blank line is added.
    CloseLine();
}

/// Calls Run for each piece of text between tags, with the state in force for it.
template <class F> void ForEachRun(const QString& Line, float BaseSize, F&& Run)
{
    // Each call starts from the base state, so a line has to carry all its own tags. That is why
    // LayOutDisplayLines re-opens them on every display line.
    TMarkupState State { false, false, false, BaseSize };
    qsizetype Start = 0;
    qsizetype I = 0;
    while (I < Line.size()) {
        if (Line.at(I) == QLatin1Char('<')) {
            const qsizetype Close = Line.indexOf(QLatin1Char('>'), I + 1);
            if (Close >= 0) {
                // The text before the tag is reported with the old state, before the tag is
                // applied. Adjacent tags have nothing between them and cause no call.
                if (I > Start)
                    Run(Line.mid(Start, I - Start), State);
                ApplyTag(Line.mid(I + 1, Close - I - 1).trimmed().toLower(), State, BaseSize);
                I = Close + 1;
                Start = I;
                continue;
            }
        }
        ++I;
    }
    if (Start < Line.size())
        Run(Line.mid(Start), State);
}

// Adds up the widths run by run, since each run may have its own size and weight. The canvas font
// is left as the last run set it, so callers must set the font again before relying on it.
float MeasureRichTextWidth(fw::TCanvas* ACanvas, const QString& Line, float BaseSize)
{
    float Width = 0;
    ForEachRun(Line, BaseSize, [&](const QString& Text, const TMarkupState& State) {
        SetMarkupFont(ACanvas, State, true);
        Width += ACanvas->TextWidth(Text);
    });
    return Width;
}

/// Ends a display line in "..." within Width: characters are taken off its end (its closing tags
/// stay, so the ellipsis keeps the line's last style) until line and ellipsis fit.
QString EndWithEllipsis(fw::TCanvas* ACanvas, QString Line, float Width, float BaseSize)
{
    // The pattern can also match nothing at the end of the text, so a line without trailing tags
    // gives empty Tags and the whole line as Body. For "hi</b></font>" the split is after "hi".
    static const QRegularExpression ClosingTags(QStringLiteral("(<[^<>]*>)*$"));
    const qsizetype TagsAt = Line.indexOf(ClosingTags);
    const QString Tags = Line.mid(TagsAt);
    QString Body = Line.left(TagsAt);
    const QString Ellipsis = QStringLiteral("...");
    // The whole line is measured again after each cut, because the runs differ in font. If even
    // the ellipsis is too wide the loop ends with an empty Body and "..." is returned anyway.
    while (!Body.isEmpty() && MeasureRichTextWidth(ACanvas, Body + Ellipsis + Tags, BaseSize) > Width) {
        Body.chop(1);
        // Never leave half a tag behind: an opening tag cut in two would show as text.
        const qsizetype Open = Body.lastIndexOf(QLatin1Char('<'));
        // When "a<b>" loses its ">", the last "<" lies behind any ">" and the body is cut back to
        // "a". A closing tag left over in Tags does no harm, as it only clears a flag.
        if (Open > Body.lastIndexOf(QLatin1Char('>')))
            Body.truncate(Open);
    }
    // Avoids a gap between the last word and the ellipsis.
    while (Body.endsWith(QLatin1Char(' ')))
        Body.chop(1);
    return Body + Ellipsis + Tags;
}

/// Keeps the display lines that fit whole in Height; when some are left out, the last one kept
/// ends in "...". Centring a taller block would cut its first lines, the title of a tile. The
/// last line needs no room for the leading below it (a fifth of the line height).
void FitDisplayLines(
    fw::TCanvas* ACanvas, QStringList& DisplayLines, float Width, float Height, float LineHeight, float BaseSize)
{
    // The line height is a divisor below.
    if (LineHeight <= 0)
        return;
    // The last line is counted at its bare text height, LineHeight / 1.2, and half a pixel is
    // allowed for rounding. With a line height of 18 and a height of 40, Room is 40.5 - 15 = 25.5,
    // which holds one more full line, so Fit is 2.
    const float Room = Height + 0.5f - LineHeight / 1.2f;
    // At least one line is kept, even when the height is too small for it.
    const qsizetype Fit = Room < 0 ? 1 : qsizetype(std::floor(Room / LineHeight)) + 1;
    if (DisplayLines.size() <= Fit)
        return;
    DisplayLines.resize(Fit);
    // The ellipsis is added even if the kept line has room to spare, as it marks the lines dropped
    // after it.
    DisplayLines.last() = EndWithEllipsis(ACanvas, DisplayLines.last(), Width, BaseSize);
}

/// The text with every "<...>" removed, measured in the canvas's current font.
float PlainTextWidth(fw::TCanvas* ACanvas, const QString& Text)
{
    // Tags are dropped without a trace, "br" included, so "ab<br>cd" is measured as "abcd" on one
    // line and in one font. A failed measurement counts as width 0.
    if (Text.isEmpty() || !ACanvas)
        return 0;
    try {
        QString Plain;
        bool InTag = false;
        for (const QChar Ch : Text) {
            if (Ch == QLatin1Char('<'))
                InTag = true;
            else if (Ch == QLatin1Char('>') && InTag)
                InTag = false;
            else if (!InTag)
                Plain += Ch;
        }
        return ACanvas->TextWidth(Plain);
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

// ---------------------------------------------------------------- colours

void TQuarvelAdvancedButton::ComputeColors(fw::TAlphaColor& FillColor, fw::TAlphaColor& TextColor) const
{
    using S = TQuarvelButtonStyle;
    const bool Outline = IsOutlineStyle();
    // True only with a controller present; the later branches use FStyleController under this flag
    // without testing it again.
    const bool CustomScheme = FButtonStyle == S::bsColorScheme && FStyleController
        && FStyleController->ColorScheme() == TQuarvelGridColorScheme::gcsCustom;

    // Step 1: the base fill.
    fw::TAlphaColor BaseFill = 0;
    // Relies on the order of the enumeration: every style up to bsDark takes its fill from the
    // palette. A style that no branch handles keeps 0 and is drawn without a fill.
    if (FButtonStyle <= S::bsDark)
        BaseFill = PaletteColor(FButtonStyle);
    else if (FButtonStyle == S::bsColorScheme)
        BaseFill = GetButtonStyleColor(S::bsColorScheme, FStyleController, 0);
    else if (FButtonStyle == S::bsCustomColour)
        BaseFill = FCustomFillColor != 0 ? FCustomFillColor : Primary;

    // Step 2: the base text colour.
    fw::TAlphaColor BaseText;
    // The order matters: outline and link styles have no fill to contrast with, so they are
    // settled before the final fallback. A custom font colour of 0 counts as not set and leads to
    // the contrast colour.
    if (Outline)
        BaseText = PaletteColor(FButtonStyle);
    else if (FButtonStyle == S::bsLink)
        BaseText = Primary;
    else if (CustomScheme)
        BaseText = FStyleController->GetEffectiveButtonTextColor();
    else if (FButtonStyle == S::bsCustomColour && FCustomFontColor != 0)
        BaseText = FCustomFontColor;
    else
        BaseText = GetContrastingTextColor(BaseFill);

    // Step 3: the state; the first case that applies decides.
    if (!Enabled()) {
        // Disabled comes before selection, so a disabled button shows no selection colours. Text
        // is chosen against the fill actually shown, not against the original one.
        if (FButtonStyle == S::bsLink) {
            FillColor = 0;
            TextColor = Secondary;
        } else if (Outline || BaseFill == 0) {
            FillColor = Light;
            TextColor = GetContrastingTextColor(Light);
        } else {
            FillColor = DisabledColor(BaseFill);
            TextColor = GetContrastingTextColor(FillColor);
        }
        return;
    }
    // Selection counts only in a named group. It returns before the pressed and hover cases, so a
    // selected button keeps its colours under the mouse.
    if (FIsSelected && !FGroupName.isEmpty()) {
        FillColor = BaseFill;
        TextColor = BaseText;
        // An outline button becomes solid in its palette colour; a solid one darkens to 80
        // percent.
        if (FStaysDown) {
            FillColor = Outline ? PaletteColor(FButtonStyle) : ScaleColor(BaseFill, 0.8);
            TextColor = GetContrastingTextColor(FillColor);
        }
        // The button's own group colour wins over the controller's, and either one replaces the
        // stays-down colours set just above. With neither, those or the base colours stand.
        fw::TAlphaColor GroupColour = FGroupSelectedColour;
        if (GroupColour == 0 && FStyleController)
            GroupColour = FStyleController->GetEffectiveButtonGroupSelectedColour();
        if (GroupColour != 0) {
            FillColor = GroupColour;
            TextColor = GetContrastingTextColor(GroupColour);
        }
        return;
    }
    // Shared by pressed and hover, with pressed the stronger of the two. For a Primary fill, hover
    // gives 0xFF0072EC and pressed 0xFF0069D9.
    const auto StateColors = [&](bool Pressed) {
        if (CustomScheme) {
            FillColor = Pressed ? FStyleController->GetEffectiveButtonPressedBackgroundColor()
                                : FStyleController->GetEffectiveButtonHoverBackgroundColor();
            TextColor = GetContrastingTextColor(FillColor);
        } else if (BaseFill != 0) {
            FillColor = ScaleColor(BaseFill, Pressed ? 0.85 : 0.925);
            TextColor = GetContrastingTextColor(FillColor);
        } else if (Outline) {
            // With no solid fill to darken, the button's own colour is laid on thinly: alpha 0x26
            // is about 15 percent, 0x40 about 25.
            FillColor = ColorWithAlpha(BaseText, Pressed ? 0x40 : 0x26);
            TextColor = BaseText;
        } else {
            FillColor = 0;
            TextColor = BaseText;
        }
    };
    // Pressed is tested first because a pressed button is normally hovered as well. With
    // FHoverEffect off, neither state changes the colours.
    if (FPressedState && FHoverEffect) {
        StateColors(true);
        return;
    }
    if (FHovered && FHoverEffect) {
        StateColors(false);
        return;
    }
    FillColor = BaseFill;
    TextColor = BaseText;
}

// ---------------------------------------------------------------- glow

void TQuarvelAdvancedButton::UpdateGlow()
{
    if (!FGlowEffect)
        return;
    // A selected button with the marquee indicator glows even when FHoverEffect is off; the other
    // reasons to glow, focus included, depend on that setting.
    const bool SelectedMarquee
        = FIsSelected && !FGroupName.isEmpty() && FSelectedIndicator == TQuarvelSelectedIndicatorType::siMarquee;
    const bool Wanted = SelectedMarquee || ((FPressedState || IsFocused() || FHovered) && FHoverEffect);
    if (!Wanted) {
        FGlowEffect->SetEnabled(false);
        return;
    }
    fw::TAlphaColor Fill = 0, Text = 0;
    ComputeColors(Fill, Text);
    const bool Outline = IsOutlineStyle();
    // An outline button's fill may be clear or nearly so, hence the palette colour. Other styles
    // glow in their current fill, or in the text colour when they have none.
    fw::TAlphaColor Colour = Outline ? PaletteColor(FButtonStyle) : (Fill != 0 ? Fill : Text);
    float Softness = Outline ? 0.5f : 0.7f;
    float Opacity = Outline ? 0.7f : 0.9f;
    if (SelectedMarquee) {
        Softness = 0.4f;
        Opacity = 1;
        if (!Outline)
            Colour = White;
    }
    FGlowEffect->SetGlowColor(Colour);
    FGlowEffect->SetSoftness(Softness);
    FGlowEffect->SetOpacity(Opacity);
    FGlowEffect->SetEnabled(true);
}

// Overrides what UpdateGlow has just set, for every selected button in a group and not only for
// those with the marquee indicator.
void TQuarvelAdvancedButton::ApplySelectedGlow()
{
    if (!FGlowEffect)
        return;
    FGlowEffect->SetEnabled(true);
    if (FGlowEffect->Parent() != this)
        FGlowEffect->SetParent(this);
    FGlowEffect->SetGlowColor(IsOutlineStyle() ? PaletteColor(FButtonStyle) : White);
    FGlowEffect->SetSoftness(0.4f);
    FGlowEffect->SetOpacity(1);
    if (ComponentState().testFlag(fw::csDesigning))
        FGlowEffect->SetTrigger(QStringLiteral("IsMouseOver=true"));
}

// ---------------------------------------------------------------- painting

void TQuarvelAdvancedButton::Paint()
{
    fw::TCanvas* ACanvas = Canvas();
    if (!ACanvas)
        return;
    // The clip and the pen settings changed below must not reach beyond this method.
    fw::TCanvasSaveState Saved(ACanvas);
    ACanvas->Stroke()->SetColor(0xFF000000);
    fw::TControl::Paint();

    fw::TAlphaColor Fill = 0, Text = 0;
    ComputeColors(Fill, Text);
    const fw::TRectF R = LocalRect();

    TCornerSet Group { fw::AllCorners, FRadiusX, FRadiusY };
    // Only the outer ends of a group are rounded, so that its buttons join into one strip. A
    // button with no group position keeps its own radii on all corners.
    switch (GetGroupPosition()) {
    case TQuarvelGroupPosition::gpFirst:
        Group = { fw::TCorners(fw::TCorner::TopLeft) | fw::TCorner::BottomLeft, GroupCornerRadius, GroupCornerRadius };
        break;
    case TQuarvelGroupPosition::gpMiddle:
        Group = { {}, 0, 0 };
        break;
    case TQuarvelGroupPosition::gpLast:
        Group
            = { fw::TCorners(fw::TCorner::TopRight) | fw::TCorner::BottomRight, GroupCornerRadius, GroupCornerRadius };
        break;
    case TQuarvelGroupPosition::gpNone:
        break;
    }

    if (Fill != 0) {
        ACanvas->Fill()->SetKind(fw::TBrushKind::Solid);
        ACanvas->Fill()->SetColor(Fill);
        ACanvas->FillRect(R, Group.RadiusX, Group.RadiusY, Group.Corners, 1);
    }

    // An outline button normally has its border in the text colour. When selection has turned the
    // text into a contrast colour, hovering or pressing brings the palette colour back to the
    // border. Other styles get a border only as bsCustomColour with a stroke colour set.
    fw::TAlphaColor StrokeColor = 0;
    if (IsOutlineStyle())
        StrokeColor = (FPressedState || FHovered) && Fill != 0 ? PaletteColor(FButtonStyle) : Text;
    else if (FButtonStyle == TQuarvelButtonStyle::bsCustomColour && FCustomStrokeColor != 0)
        StrokeColor = FCustomStrokeColor;
    if (StrokeColor != 0) {
        fw::TRectF Border = R;
        // Half the stroke thickness, so the whole 1.5-pixel line lies inside the button.
        Border.Inflate(-0.75f, -0.75f);
        // Without a group name the border uses the button's own radii, whatever position was
        // reported.
        const TCornerSet BorderCorners
            = FGroupName.isEmpty() ? TCornerSet { fw::AllCorners, FRadiusX, FRadiusY } : Group;
        ACanvas->Stroke()->SetKind(fw::TBrushKind::Solid);
        ACanvas->Stroke()->SetColor(StrokeColor);
        ACanvas->Stroke()->SetThickness(1.5f);
        ACanvas->Stroke()->SetDash(fw::TStrokeDash::Solid);
        ACanvas->DrawRect(Border, BorderCorners.RadiusX, BorderCorners.RadiusY, BorderCorners.Corners, 1);
    }

    const bool SelectedInGroup = FIsSelected && !FGroupName.isEmpty();
    if (SelectedInGroup) {
        fw::TRectF Marquee = R;
        Marquee.Inflate(-2, -2);
        ACanvas->Stroke()->SetKind(fw::TBrushKind::Solid);
        ACanvas->Stroke()->SetColor(White);
        ACanvas->Stroke()->SetThickness(1.5f);
        ACanvas->Stroke()->SetDash(fw::TStrokeDash::Dash);
        ACanvas->DrawRect(Marquee, Group.RadiusX, Group.RadiusY, Group.Corners, 1);
        // The pen belongs to the canvas and is shared, so the dash must not carry over into later
        // strokes.
        ACanvas->Stroke()->SetDash(fw::TStrokeDash::Solid);
    }
    if (FShowFocusRing && IsFocused())
        DrawFocusRing(ACanvas, R, Fill, Group);

    // The order is fixed: UpdateGlow switches the glow off when it sees no reason for it, so
    // running it second would undo the glow of a selected button.
    UpdateGlow();
    if (SelectedInGroup)
        ApplySelectedGlow();

    const fw::TRectF PaddingRect = Padding()->PaddingRect(R);
    // Padding that uses up the whole button falls back to the full rectangle. The clip is set only
    // now, so it limits image, text and indicator but not the body, border or ring drawn above.
    const fw::TRectF ClipRect = PaddingRect.IsEmpty() ? R : PaddingRect;
    ACanvas->IntersectClipRect(ClipRect);

    // A starting value for buttons without an image; an image layout or a text offset replaces it.
    fw::TRectF TextRect(5, 5, Width() - 5, Height() - 5);
    if (HasImage()) {
        fw::TRectF ImageRect;
        CalculateContentRects(ACanvas, TextRect, ImageRect);
        // Either setting alone is enough. With UseTint on and no tint colour, DrawTintedImage
        // takes the text colour, so the icon follows the button's state.
        if (FImageSettings->UseTint() || FImageSettings->TintColor() != 0)
            DrawTintedImage(ACanvas, ImageRect, Text);
        else
            FImageSettings->ImageList()->Draw(ACanvas, ImageRect, FImageSettings->ImageIndex(), 1);
    }
    // The offsets count from the padding rectangle and discard the text area worked out around the
    // image.
    if (FTextOffset->IsSet()) {
        TextRect = PaddingRect;
        TextRect.Left += FTextOffset->Left();
        TextRect.Top += FTextOffset->Top();
        TextRect.Right -= FTextOffset->Right();
        TextRect.Bottom -= FTextOffset->Bottom();
    }
    if (FButtonLayout != TQuarvelButtonLayout::blImageOnly) {
        // Lines are wrapped to and centred in the part of the text rectangle that the clip leaves:
        // where the padding is wider than the 5-pixel inset, a long line centred in the whole
        // rectangle would lose both its ends. Plain text keeps its 10-pixel margin where it fits.
        fw::TRectF Visible = TextRect.Intersect(ClipRect);
        if (Visible.IsEmpty())
            Visible = TextRect; // no room inside the clip: the clip shows what it can
        // Markup needs both the flag and a non-empty string, otherwise plain text is drawn. For
        // the plain text of a 100-pixel button without an image, TextRect is 90 wide and lines
        // wrap at 80; with 20 pixels of padding on each side they wrap at 60.
        if (FUseHTMLText && !FHTMLText.isEmpty())
            DrawRichText(ACanvas, FHTMLText, Visible, Text);
        else if (!FText.isEmpty())
            DrawPlainText(ACanvas, Visible, std::min(TextRect.Width() - 10, Visible.Width()), Text);
    }
    // Drawn last so that it lies over image and text, though still inside the padding clip.
    if (SelectedInGroup && FSelectedIndicator == TQuarvelSelectedIndicatorType::siImage)
        DrawSelectedIndicatorImage(ACanvas);
}

// Both rectangles are pure results; their incoming values are ignored. ACanvas may be null, in
// which case a small bitmap serves for measuring.
void TQuarvelAdvancedButton::CalculateContentRects(
    fw::TCanvas* ACanvas, fw::TRectF& TextRect, fw::TRectF& ImageRect) const
{
    using P = TQuarvelImagePosition;
    const fw::TRectF C = Padding()->PaddingRect(LocalRect());
    const TQuarvelImageSettings* S = FImageSettings;
    // An image-only button with a centred image of no size of its own fills the padding rectangle
    // less a margin; the settings keep their own Size.
    if (FButtonLayout == TQuarvelButtonLayout::blImageOnly && S->Position() == P::ipCenter && S->Size() <= 0) {
        // Works on a temporary copy so that the computed size never reaches the stored settings.
        // In a 40 by 32 padding rectangle the image gets a size of 24.
        TQuarvelImageSettings Sized(nullptr);
        Sized.Assign(const_cast<TQuarvelImageSettings*>(S));
        Sized.SetSize(std::min(C.Width(), C.Height()) - 8);
        ImageRect = Sized.CalculateImageRect(C, fw::TRectF());
    } else {
        ImageRect = S->CalculateImageRect(C, fw::TRectF());
    }
    TextRect = S->CalculateTextRect(C, ImageRect);
    const float G = S->Spacing();
    // The steps below only matter when image and text share the button.
    if (FButtonLayout != TQuarvelButtonLayout::blImageAndText || ImageRect.IsEmpty())
        return;
    // Each case can only shrink the text area, never widen it, so the gap to the image is at least
    // the spacing.
    switch (S->Position()) {
    case P::ipLeft:
    case P::ipLeftOfText:
        TextRect.Left = std::max(TextRect.Left, ImageRect.Right + G);
        break;
    case P::ipRight:
    case P::ipRightOfText:
        TextRect.Right = std::min(TextRect.Right, ImageRect.Left - G);
        break;
    case P::ipTop:
        TextRect.Top = std::max(TextRect.Top, ImageRect.Bottom + G);
        break;
    case P::ipBottom:
        TextRect.Bottom = std::min(TextRect.Bottom, ImageRect.Top - G);
        break;
    case P::ipCenter:
        break;
    }
    // These two positions centre image and text together as one block, which requires the real
    // width of the text.
    if (S->Position() == P::ipLeftOfText || S->Position() == P::ipRightOfText) {
        std::unique_ptr<fw::TBitmap> Scratch;
        if (!ACanvas) {
            Scratch = std::make_unique<fw::TBitmap>(1, 1);
            ACanvas = Scratch->Canvas();
        }
        // The button's font has to be set before measuring; it stays on the canvas afterwards.
        ACanvas->Font()->Assign(FFont.get());
        float W = FUseHTMLText && !FHTMLText.isEmpty() ? PlainTextWidth(ACanvas, FHTMLText) : ACanvas->TextWidth(FText);
        // Matches the 10 pixels that Paint takes off the text width again, so plain text placed in
        // this block still fits on one line.
        W += 10;
        const float Room = (C.Right - S->PaddingRight()) - (C.Left + S->PaddingLeft());
        const float Block = ImageRect.Width() + G + W;
        // With 200 pixels of room, a 24-pixel image, spacing 8 and text 60 wide, W is 70 and Block
        // 102. The block starts at 49: image from 49 to 73, text from 81 to 151. If the block does
        // not fit, the rectangles from above stay as they are.
        if (Room >= Block) {
            const float X0 = C.Left + S->PaddingLeft() + (Room - Block) / 2;
            const float IW = ImageRect.Width();
            if (S->Position() == P::ipLeftOfText) {
                ImageRect.Left = X0;
                ImageRect.Right = X0 + IW;
                TextRect.Left = ImageRect.Right + G;
                TextRect.Right = TextRect.Left + W;
            } else {
                TextRect.Left = X0;
                TextRect.Right = X0 + W;
                ImageRect.Left = TextRect.Right + G;
                ImageRect.Right = ImageRect.Left + IW;
            }
        }
    } else if (S->Position() == P::ipCenter) {
        // The text goes below a centred image; if no height is left there, it goes above.
        float Top = ImageRect.Bottom + G;
        float Bottom = C.Bottom - S->PaddingBottom();
        if (Top >= Bottom) {
            Top = C.Top + S->PaddingTop();
            Bottom = ImageRect.Top - G;
        }
        TextRect = fw::TRectF(C.Left + S->PaddingLeft(), Top, C.Right - S->PaddingRight(), Bottom);
    }
}

void TQuarvelAdvancedButton::DrawTintedImage(
    fw::TCanvas* ACanvas, const fw::TRectF& ImageRect, fw::TAlphaColor TextColor) const
{
    fw::TAlphaColor Tint = FImageSettings->TintColor();
    // Only the red, green and blue of the tint are used later, so a nearly invisible text colour
    // would still tint at full strength. Such a colour, or none, is replaced by mid grey.
    if (Tint == 0)
        Tint = TextColor == 0 || fw::TAlphaColorRec(TextColor).A < 10 ? 0xFF808080 : TextColor;
    // The bitmap is sized in device pixels to stay sharp on scaled displays: 20 units at scale 1.5
    // make 30 pixels. Scales below 1 count as 1.
    const float Scale = std::max(1.0f, ACanvas->Scale());
    int32_t W = int32_t(std::nearbyint(ImageRect.Width() * Scale));
    int32_t H = int32_t(std::nearbyint(ImageRect.Height() * Scale));
    // An image rectangle without area still gets a usable bitmap; the matching target is chosen
    // further down.
    if (W <= 0 || H <= 0)
        W = H = int32_t(std::nearbyint(32 * Scale));
    W = std::max(W, 1);
    H = std::max(H, 1);
    fw::TBitmap Tinted(W, H);
    Tinted.Clear(0);
    // Drawing has to be finished with EndScene before the pixels are mapped. If the scene cannot
    // begin, the bitmap stays transparent.
    if (Tinted.Canvas()->BeginScene()) {
        FImageSettings->ImageList()->Draw(
            Tinted.Canvas(), fw::TRectF(0, 0, float(W), float(H)), FImageSettings->ImageIndex(), 1);
        Tinted.Canvas()->EndScene();
    }
    fw::TBitmapData Data;
    if (Tinted.Map(fw::TMapAccess::ReadWrite, Data)) {
        // Each visible pixel keeps its alpha, so soft edges survive, and takes the tint's colour:
        // 0x80FF0000 tinted with Primary becomes 0x80007BFF.
        const fw::TAlphaColor Rgb = Tint & 0x00FFFFFF;
        for (int32_t Y = 0; Y < Data.Height; ++Y) {
            for (int32_t X = 0; X < Data.Width; ++X) {
                const fw::TAlphaColor Pixel = Data.GetPixel(X, Y);
                if ((Pixel >> 24) != 0)
                    Data.SetPixel(X, Y, (Pixel & 0xFF000000) | Rgb);
            }
        }
        Tinted.Unmap(Data);
    }
    fw::TRectF Target = ImageRect;
    // Falls back to a square at the rectangle's top left corner, with its side from the set width,
    // then the set height, then 32.
    if (ImageRect.Width() <= 0 || ImageRect.Height() <= 0) {
        const float Side = FImageSettings->Width() > 0 ? FImageSettings->Width()
            : FImageSettings->Height() > 0             ? FImageSettings->Height()
                                                       : 32;
        Target = fw::TRectF(ImageRect.Left, ImageRect.Top, ImageRect.Left + Side, ImageRect.Top + Side);
    }
    ACanvas->DrawBitmap(Tinted, fw::TRectF(0, 0, float(W), float(H)), Target, 1, false);
}

void TQuarvelAdvancedButton::DrawPlainText(
    fw::TCanvas* ACanvas, const fw::TRectF& TextRect, float Available, fw::TAlphaColor TextColor) const
{
    ACanvas->Fill()->SetKind(fw::TBrushKind::Solid);
    ACanvas->Fill()->SetColor(TextColor);
    ACanvas->Font()->Assign(FFont.get());
    // An overshoot of up to one pixel still counts as fitting, so rounding in the measurement does
    // not force a wrap. Only this single-line path honours FVertTextAlign.
    if (ACanvas->TextWidth(FText) - Available <= 1) {
        ACanvas->FillText(TextRect, FText, false, 1, {}, FTextAlign, FVertTextAlign);
        return;
    }
    QStringList Lines;
    QString Line;
    // Lines are filled greedily and repeated spaces collapse. A word wider than Available gets a
    // line to itself and is not broken.
    for (const QString& Word : FText.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (Line.isEmpty()) {
            Line = Word;
            continue;
        }
        const QString Candidate = Line + QLatin1Char(' ') + Word;
        if (ACanvas->TextWidth(Candidate) <= Available) {
            Line = Candidate;
        } else {
            Lines.append(Line);
            Line = Word;
        }
    }
    if (!Line.isEmpty())
        Lines.append(Line);
    const float LineHeight = ACanvas->TextHeight(QStringLiteral("Ag")) * 1.2f;
    // Wrapped lines are centred vertically as a block. A block taller than the rectangle starts
    // above it: three lines of 18 in a height of 40 begin 7 pixels higher.
    const float Top = TextRect.Top + (TextRect.Height() - float(Lines.size()) * LineHeight) / 2;
    for (qsizetype K = 0; K < Lines.size(); ++K) {
        const fw::TRectF LineRect(
            TextRect.Left, Top + float(K) * LineHeight, TextRect.Right, Top + float(K + 1) * LineHeight);
        ACanvas->FillText(LineRect, Lines[K], false, 1, {}, FTextAlign, fw::TTextAlign::Leading);
    }
}

void TQuarvelAdvancedButton::DrawRichText(
    fw::TCanvas* ACanvas, const QString& Markup, const fw::TRectF& TextRect, fw::TAlphaColor TextColor) const
{
    if (TextRect.IsEmpty())
        return;
    fw::TCanvasSaveState Saved(ACanvas);
    ACanvas->IntersectClipRect(TextRect);
    ACanvas->Font()->Assign(FFont.get());
    const float BaseSize = FFont->Size();
    // One line height, taken from the base font, serves all lines, including those with larger or
    // smaller text.
    const float LineHeight = ACanvas->TextHeight(QStringLiteral("Ag")) * 1.2f;

    QStringList DisplayLines;
    // Lives outside the loop so that a tag opened before a "br" still applies on the following
    // source lines.
    TMarkupState State { false, false, false, BaseSize };
    for (const QString& Source : SplitSourceLines(Markup)) {
        const QList<TMarkupWord> Words = SplitWords(Source, State, BaseSize);
        LayOutDisplayLines(ACanvas, Words, TextRect.Width(), BaseSize, DisplayLines);
    }
    FitDisplayLines(ACanvas, DisplayLines, TextRect.Width(), TextRect.Height(), LineHeight, BaseSize);

    // Computed after FitDisplayLines has dropped lines, so the block is centred by what is really
    // drawn.
    const float Start = TextRect.Top + (TextRect.Height() - float(DisplayLines.size()) * LineHeight) / 2;
    ACanvas->Fill()->SetKind(fw::TBrushKind::Solid);
    ACanvas->Fill()->SetColor(TextColor);
    // The pen is used for the strike-through lines, which take the text colour.
    ACanvas->Stroke()->SetKind(fw::TBrushKind::Solid);
    ACanvas->Stroke()->SetColor(TextColor);
    ACanvas->Stroke()->SetThickness(1);
    ACanvas->Stroke()->SetDash(fw::TStrokeDash::Solid);
    for (qsizetype K = 0; K < DisplayLines.size(); ++K) {
        const QString& Line = DisplayLines[K];
        const float Y = Start + float(K) * LineHeight;
        ACanvas->Font()->Assign(FFont.get());
        const float Total = MeasureRichTextWidth(ACanvas, Line, BaseSize);
        float X = TextRect.Left;
        // A line wider than the rectangle is held at the left edge, so its beginning stays visible
        // whatever the alignment.
        if (FTextAlign == fw::TTextAlign::Trailing)
            X = std::max(TextRect.Right - Total, TextRect.Left);
        else if (FTextAlign == fw::TTextAlign::Center)
            X = std::max(TextRect.Left + (TextRect.Width() - Total) / 2, TextRect.Left);
        X = std::trunc(X);
        ForEachRun(Line, BaseSize, [&](const QString& Run, const TMarkupState& RunState) {
            // The font's own strike style is left off because a line is drawn through the run
            // below.
            SetMarkupFont(ACanvas, RunState, false);
            const float RunWidth = ACanvas->TextWidth(Run);
            // Text starts on whole pixels and its rectangle is rounded up so the last glyph is not
            // cut. X itself advances by the exact width, which keeps rounding errors from adding
            // up over the runs.
            const fw::TRectF RunRect(std::trunc(X), std::trunc(Y), std::trunc(X) + std::ceil(RunWidth),
                std::trunc(Y) + std::ceil(LineHeight));
            ACanvas->FillText(RunRect, Run, false, 1, {}, fw::TTextAlign::Leading, fw::TTextAlign::Leading);
            if (RunState.Strike) {
                const float Mid = Y + LineHeight / 2;
                ACanvas->DrawLine(fw::TPointF(X, Mid), fw::TPointF(X + RunWidth, Mid), 1);
            }
            X += RunWidth;
        });
    }
}

void TQuarvelAdvancedButton::DrawSelectedIndicatorImage(fw::TCanvas* ACanvas) const
{
    fw::TCustomImageList* List = FImageSettings->ImageList();
    if (!List || FSelectedIndicatorImage < 0)
        return;
    try {
        const float W = Width(), H = Height();
        // Thirty percent of the shorter side, kept between 14 and 28: a 32-pixel button gets 14, a
        // 60-pixel one 18, a 120-pixel one 28.
        const float Side = std::clamp(std::min(W, H) * 0.3f, 14.0f, 28.0f);
        float X = 0, Y = 0;
        // X and Y start at 0, the top left, so each case sets only the axis that differs. The
        // offsets are added afterwards and may move the image past the edge.
        switch (FSelectedIndicatorPosition) {
        case TBadgePosition::bpTopLeft:
            break;
        case TBadgePosition::bpTopRight:
            X = W - Side;
            break;
        case TBadgePosition::bpBottomLeft:
            Y = H - Side;
            break;
        case TBadgePosition::bpBottomRight:
            X = W - Side;
            Y = H - Side;
            break;
        case TBadgePosition::bpTopCenter:
            X = (W - Side) / 2;
            break;
        case TBadgePosition::bpBottomCenter:
            X = (W - Side) / 2;
            Y = H - Side;
            break;
        case TBadgePosition::bpLeftCenter:
            Y = (H - Side) / 2;
            break;
        case TBadgePosition::bpRightCenter:
            X = W - Side;
            Y = (H - Side) / 2;
            break;
        case TBadgePosition::bpCenter:
            X = (W - Side) / 2;
            Y = (H - Side) / 2;
            break;
        }
        X += FSelectedIndicatorOffsetX;
        Y += FSelectedIndicatorOffsetY;
        List->Draw(ACanvas, fw::TRectF(X, Y, X + Side, Y + Side), FSelectedIndicatorImage, 1);
    } catch (const std::exception&) {
    }
}

// ---------------------------------------------------------------- badge display

void TQuarvelAdvancedButton::ApplyBadgeSettings(fw::TObject*)
{
    // The order counts: UpdateBadgeVisibility reads the text back from the badge, and the position
    // is refreshed only once the new place and offsets are set.
    if (!FBadge || !FBadgeSettings)
        return;
    FBadge->SetText(FBadgeSettings->Text());
    FBadge->SetBadgeColor(FBadgeSettings->BadgeColor());
    FBadge->SetBadgePosition(FBadgeSettings->Position());
    FBadge->SetOffsetX(FBadgeSettings->OffsetX());
    FBadge->SetOffsetY(FBadgeSettings->OffsetY());
    FBadge->SetPulsateCount(FBadgeSettings->PulsateCount());
    UpdateBadgeVisibility();
    UpdateBadgePosition();
    UpdateBadgePulse();
}

void TQuarvelAdvancedButton::UpdateBadgeVisibility()
{
    if (!FBadge)
        return;
    // A count of zero hides the badge just as empty text does. Only the exact text "0" qualifies,
    // so "00" still shows.
    const QString& T = FBadge->Text();
    FBadge->SetVisible(!T.isEmpty() && T != QLatin1String("0"));
}

void TQuarvelAdvancedButton::UpdateBadgePosition()
{
    // Only a floating badge needs its place recalculated here.
    if (FBadge && FBadge->FloatingMode())
        FBadge->RefreshFloatingPosition();
}

void TQuarvelAdvancedButton::UpdateBadgePulse()
{
    if (!FBadge || !FBadgeSettings)
        return;
    // Depends on the button's own state as well as the setting, so it has to run again whenever
    // the button is enabled, disabled, shown or hidden.
    FBadge->SetPulsateEnabled(Enabled() && Visible() && FBadgeSettings->PulsateEnabled());
}

} // namespace Quarvel
