// TQuarvelAdvancedHTMLLabel: the two modes and how text moves between them, content rebuilding,
// heights for the grid and for auto size, CSS placement, following the style, painting entry and
// links.

#include "richtext/Quarvel.AdvancedHTMLLabel.h"

#include "controls/Quarvel.AdvancedPanel.h"
#include "controls/Quarvel.ButtonStyle.h"

#include "core/Quarvel.Layout.h"
#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/FlagScope.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/ImageList.h"
#include "framework/Reflection.h"
#include "framework/Shapes.h"
#include "framework/Styles.h"
#include "richtext/Quarvel.AdvancedHTMLLabel.Drawing.h"

#include <QScopedValueRollback>

#include <cmath>
#include <exception>

namespace Quarvel {

namespace {

// The last resort of TextColorOr. Because of it that method never returns 0, so a 0 in
// FLastTextColor can stand for "no colour applied yet".
constexpr fw::TAlphaColor OpaqueBlack = 0xFF000000;
// SetLineSpacing clamps to this range: 0.2 is stored as 0.5 and 7 as 3.
constexpr float MinLineSpacing = 0.5f;
constexpr float MaxLineSpacing = 3.0f;
// The end tags of a wrapper, which the rewrap looks for: "</font></font>".
constexpr qsizetype WrapperEndLength = 14;

// Expects a class name already in lower case. "h-auto" matches too; HeightFixedByCSS sorts it out
// afterwards.
bool IsHeightClass(const QString& Lower)
{
    return Lower.startsWith(u"h-") || Lower.startsWith(u"vh-") || Lower.startsWith(u"min-vh-");
}

/// Where the markup inside the font wrapper starts: after "<font color=…><font size=…>" at the
/// very start of Source; -1 when Source does not begin with such a wrapper.
qsizetype FontWrapperInnerStart(const QString& Source)
{
    // Both openings must match exactly, in case and spacing, as ApplyFontWrapper writes them.
    // Markup that spells the same tags differently counts as unwrapped.
    static const QString ColorOpen = QStringLiteral("<font color=");
    static const QString SizeOpen = QStringLiteral("<font size=");
    if (!Source.startsWith(ColorOpen))
        return -1;
    const qsizetype First = Source.indexOf(u'>', ColorOpen.size());
    if (First < 0 || !QStringView(Source).mid(First + 1).startsWith(SizeOpen))
        return -1;
    const qsizetype Second = Source.indexOf(u'>', First + 1 + SizeOpen.size());
    return Second < 0 ? -1 : Second + 1;
}

// The bitmap the height estimate measures on. It lives as long as the process: estimates run per
// grid pass, and measuring needs no paint device of the label's own.
fw::TBitmap* MeasuringBitmap()
{
    static fw::TBitmap* const Bitmap = new fw::TBitmap(1, 1);
    return Bitmap;
}

} // namespace

// One remembered measurement of the plain text: the inputs it was made with, then the resulting
// Rect. PlainTextExtent fills it with a brace list, so the order of the fields matters.
struct TQuarvelAdvancedHTMLLabel::TPlainTextExtent {
    QString Text;
    uint32_t FontVersion = 0;
    fw::TSizeF Size;
    bool WordWrap = false;
    fw::TTextAlign HorzAlign = fw::TTextAlign::Leading;
    fw::TTextAlign VertAlign = fw::TTextAlign::Leading;
    fw::TRectF Rect;
};

// The static initialiser runs the registration on the first call; further calls do nothing.
void RegisterAdvancedHTMLLabelClasses()
{
    static const bool Done = [] {
        fw::RegisterEventType<TLinkClickedEvent>();
        fw::RegisterClass<TQuarvelAdvancedHTMLLabel>();
        return true;
    }();
    (void)Done;
}

// ---------------------------------------------------------------- lifecycle

TQuarvelAdvancedHTMLLabel::TQuarvelAdvancedHTMLLabel(fw::TComponent* AOwner)
    : fw::TLabel(AOwner)
    , TQuarvelCSSClient(this)
{
    HearRemovalsOnly();
    // The parser and class object exist before anything below can reach DoChanged.
    FHTMLParser = std::make_unique<THTMLParser>(this);
    FDrawing = std::make_unique<THTMLLabelDrawing>();
    FQuarvelCSS->SetOnChange(fw::TNotifyEvent(this, &TQuarvelAdvancedHTMLLabel::CSSChanged));
    fw::TLabel::SetWordWrap(true);
    SetHitTest(true);
    SetStyledSettings(StyledSettings() | fw::TStyledSetting::FontColor);
    // TextColorOr never gives 0, so the first DoChanged that gets as far as the comparison sees a
    // changed colour and applies the font wrapper.
    FLastTextColor = 0;
    ApplyStyledSettings();
}

TQuarvelAdvancedHTMLLabel::~TQuarvelAdvancedHTMLLabel()
{
    ReleaseRenderCache();
    // The parser was created with this label as its owner, so that tie is cut before the parser
    // itself goes.
    if (FHTMLParser)
        FHTMLParser->ClearOwner();
    FHTMLParser.reset();
}

void TQuarvelAdvancedHTMLLabel::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TLabel::Notification(AComponent, Operation);
    // The pointer is cleared before UpdateContent, so neither the rebuild nor the repaint can
    // reach the list being removed. With unchanged markup the parsed segments stay, and the call
    // comes down to a reset height, a repaint and a report to the parent.
    if (Operation == fw::TOperation::opRemove && AComponent && AComponent == FImageList) {
        FImageList = nullptr;
        UpdateContent();
    }
}

void TQuarvelAdvancedHTMLLabel::Loaded()
{
    fw::TLabel::Loaded();
    if (FFollowStyle)
        TakeStyleTextColor();
    // A stored wrapper holds the colour of the look it was written in (white on a dark one, say);
    // it follows the label's colour now, as it does on every later colour change.
    if (FHTMLText && FontWrapperInnerStart(FHTMLSource) >= 0) {
        // Recorded before the wrapper is applied: a DoChanged raised by the text change then finds
        // the same colour and does not wrap a second time.
        FLastTextColor = TextColorOr(0);
        ApplyFontWrapper();
    }
    ApplyCSSOverrides();
    UpdateContent();
}

// ---------------------------------------------------------------- properties

void TQuarvelAdvancedHTMLLabel::SetText(const QString& Value)
{
    // In plain mode the inherited text, FPlainText and FHTMLSource are kept equal, and the value
    // is not parsed.
    if (!FHTMLText) {
        fw::TLabel::SetText(Value);
        FPlainText = Value;
        FHTMLSource = Value;
        return;
    }
    // A new markup from outside has no wrapper tags of ours in it.
    if (!FApplyingWrapper && Value != FHTMLSource)
        FWrapperStyleTags.clear();
    // The source is stored before the inherited text is emptied, so a DoChanged raised by the
    // emptying already works with the new markup. The inherited text stays empty in HTML mode
    // because the segments carry the content.
    FHTMLSource = Value;
    fw::TLabel::SetText(QString());
    UpdateContent();
}

// Turning HTML on takes the current text as markup and switches off the inherited wrapping and
// auto size, which the label then handles through FAutoWrap and FCustomAutoSize. Turning it off
// shows FPlainText, the text without its tags. A round trip therefore loses formatting:
// "<b>Hi</b>" becomes "Hi" and comes back as "Hi".
void TQuarvelAdvancedHTMLLabel::SetHTMLText(bool Value)
{
    if (FHTMLText == Value)
        return;
    if (Value) {
        // Read before the inherited text is emptied. FHTMLText is set before SetText below, so
        // that the value takes the markup branch there.
        const QString Taken = Text();
        fw::TLabel::SetText(QString());
        fw::TLabel::SetWordWrap(false);
        fw::TLabel::SetAutoSize(false);
        FHTMLText = true;
        SetText(Taken);
    } else {
        FHTMLText = false;
        fw::TLabel::SetText(FPlainText);
        fw::TLabel::SetWordWrap(FAutoWrap);
        fw::TLabel::SetAutoSize(FCustomAutoSize);
    }
    // The segments of the other mode are stale whether or not the text changed.
    FTextSegments.clear();
    ++FSegmentsRevision;
    // Cleared along with the segments, so that RebuildHTMLSegments cannot take the markup for
    // already parsed.
    FLastHTMLSource.clear();
    UpdateContent();
}

// In HTML mode this replaces only the stored plain text, which GetData returns and
// SetHTMLText(false) would show. Markup and segments stay as they are, and the next parse
// overwrites the value.
void TQuarvelAdvancedHTMLLabel::SetPlainText(const QString& Value)
{
    FPlainText = Value;
    if (!FHTMLText)
        SetText(Value);
}

// Not the mirror of SetData in HTML mode: SetData stores markup, while this returns the plain text
// gathered from the segments, since the inherited text is empty then.
QVariant TQuarvelAdvancedHTMLLabel::GetData() const
{
    return FHTMLText ? QVariant(FPlainText) : QVariant(Text());
}

void TQuarvelAdvancedHTMLLabel::SetData(const QVariant& Value)
{
    SetText(Value.toString());
}

// In HTML mode the value is not passed on here; the height code reads FAutoWrap itself, and
// SetHTMLText hands it to the inherited label on the way back to plain text.
void TQuarvelAdvancedHTMLLabel::SetAutoWrap(bool Value)
{
    if (FAutoWrap == Value)
        return;
    FAutoWrap = Value;
    if (!FHTMLText)
        fw::TLabel::SetWordWrap(Value);
    UpdateContent();
}

void TQuarvelAdvancedHTMLLabel::SetAutoSize(bool Value)
{
    if (FCustomAutoSize == Value)
        return;
    FCustomAutoSize = Value;
    if (!FHTMLText)
        fw::TLabel::SetAutoSize(Value);
    // Switching auto size off keeps the present height, so only switching it on asks for new
    // content and a new report to the parent.
    if (Value && FHTMLText)
        UpdateContent();
}

void TQuarvelAdvancedHTMLLabel::SetImageList(fw::TImageList* Value)
{
    if (FImageList == Value)
        return;
    // The notification moves from the old list to the new one, so that Notification hears when the
    // current list is destroyed.
    fw::ReplaceFreeNotification(this, FImageList, Value);
    UpdateContent();
}

void TQuarvelAdvancedHTMLLabel::SetTruncateMode(TTextTruncateMode Value)
{
    if (FTruncateMode == Value)
        return;
    FTruncateMode = Value;
    UpdateContent();
}

void TQuarvelAdvancedHTMLLabel::SetMaxLines(int32_t Value)
{
    if (FMaxLines == Value)
        return;
    FMaxLines = Value;
    UpdateContent();
}

void TQuarvelAdvancedHTMLLabel::SetTruncateText(const QString& Value)
{
    if (FTruncateText == Value)
        return;
    FTruncateText = Value;
    using M = TTextTruncateMode;
    // Only these modes lead to a refresh when the text changes; in the others it is just stored
    // for a later change of mode.
    if (FTruncateMode == M::tmEllipsisChar || FTruncateMode == M::tmEllipsisWord
        || FTruncateMode == M::tmMiddleEllipsis)
        UpdateContent();
}

void TQuarvelAdvancedHTMLLabel::SetLineSpacing(float Value)
{
    // NaN has to be stopped here: it passes through std::clamp unchanged, and the comparison below
    // is false for it, so it would be stored and spoil every height worked out from it.
    if (!std::isfinite(Value))
        return;
    Value = std::clamp(Value, MinLineSpacing, MaxLineSpacing);
    // Compared after clamping, so asking for 5 when the spacing is already 3 counts as no change.
    if (std::abs(Value - FLineSpacing) <= 0.001f)
        return;
    FLineSpacing = Value;
    FCalculatedContentHeight = 0;
    ClearMeasureCache();
    UpdateContent();
}

void TQuarvelAdvancedHTMLLabel::SetBackgroundColour(fw::TAlphaColor Value)
{
    if (FBackgroundColour == Value)
        return;
    FBackgroundColour = Value;
    RepaintIfVisible();
}

void TQuarvelAdvancedHTMLLabel::SetRenderCache(bool Value)
{
    if (FRenderCache == Value)
        return;
    FRenderCache = Value;
    if (!Value)
        ReleaseRenderCache();
    Repaint();
}

void TQuarvelAdvancedHTMLLabel::RepaintIfVisible()
{
    if (Visible())
        Repaint();
}

// ---------------------------------------------------------------- content

void TQuarvelAdvancedHTMLLabel::UpdateContent()
{
    // A nested call returns at once, so a change made during the rebuild or the report to the
    // parent does not start a second pass inside the first.
    if (FInUpdate)
        return;
    const QScopedValueRollback<bool> Updating(FInUpdate, true);
    // Zero means that the content height is unknown: CalculateTextHeight then falls back to its
    // other sources, and ApplyPaintHeight leaves the height alone.
    FCalculatedContentHeight = 0;
    if (FHTMLText)
        RebuildHTMLSegments();
    else
        BuildPlainSegments();
    RepaintIfVisible();
    UpdateParentHeight();
}

void TQuarvelAdvancedHTMLLabel::RebuildHTMLSegments()
{
    // The same markup is not parsed twice while its segments are there. Markup that yields no
    // segments at all is parsed again on each call.
    if (!FHTMLText || (FHTMLSource == FLastHTMLSource && !FTextSegments.isEmpty()))
        return;
    FLastHTMLSource = FHTMLSource;
    const QList<THTMLTextSegment>& Parsed = FHTMLParser->ParseHTML(FHTMLSource);
    QString Plain;
    for (const THTMLTextSegment& S : Parsed) {
        if (S.IsLineBreak)
            Plain += QStringLiteral("\r\n");
        else if (S.Style.IsBulletPoint)
            Plain += QStringLiteral("\u2022 ") + S.Text;
        else
            Plain += S.Text;
    }
    FPlainText = Plain;
    FTextSegments = Parsed;
    ++FSegmentsRevision;
}

// The whole text becomes one segment without parsing, so tags in it stay ordinary characters. Even
// an empty text gives one segment, so the list is not empty in plain mode once this has run.
void TQuarvelAdvancedHTMLLabel::BuildPlainSegments()
{
    if (FHTMLText)
        return;
    THTMLTextStyle Style;
    Style.FontSize = GetCurrentFontSize();
    Style.ImageAlignment = TImageAlignment::iaMiddle;
    FTextSegments = { THTMLTextSegment(Text(), Style, false) };
    ++FSegmentsRevision;
}

// Fills the list only when it is empty. Unlike UpdateContent it neither repaints nor reports to
// the parent, so the height methods can call it without setting off another layout.
void TQuarvelAdvancedHTMLLabel::EnsureSegments()
{
    if (!FTextSegments.isEmpty())
        return;
    if (FHTMLText)
        RebuildHTMLSegments();
    else
        BuildPlainSegments();
}

// ---------------------------------------------------------------- heights

float TQuarvelAdvancedHTMLLabel::GetCurrentFontSize() const
{
    return TextSettings()->Font()->Size();
}

fw::TAlphaColor TQuarvelAdvancedHTMLLabel::GetCurrentTextColor() const
{
    return TextSettings()->FontColor();
}

// Picks the first colour that is not 0: C, then the font colour, then opaque black.
fw::TAlphaColor TQuarvelAdvancedHTMLLabel::TextColorOr(fw::TAlphaColor C) const
{
    if (C != 0)
        return C;
    const fw::TAlphaColor Font = TextSettings()->FontColor();
    return Font != 0 ? Font : OpaqueBlack;
}

float TQuarvelAdvancedHTMLLabel::LineHeightForSize(float Size) const
{
    // The first term keeps tight spacing from squeezing a line below its glyphs, the last is a
    // floor for small fonts. Size 20 gives 28 at spacing 1, 40 at spacing 2, and at 0.5 the second
    // term drops to 22, so the first wins with 24. Size 10 at spacing 1 gives 16.
    return std::max({ Size * 1.1f + 2, Size * 1.4f + (FLineSpacing - 1) * Size * 0.6f, 16.0f });
}

// Goes from the best source to the roughest: a known content height, the present height of an
// auto-sized label that is not loading, the wrapped estimate, and last a single line. At size 14
// and spacing 1 that line is 27.6 high.
float TQuarvelAdvancedHTMLLabel::CalculateTextHeight()
{
    EnsureSegments();
    const float Size = GetCurrentFontSize();
    if (FCalculatedContentHeight > 0)
        return FCalculatedContentHeight;
    if (FCustomAutoSize && Height() > 0 && !ComponentState().testFlag(fw::csLoading))
        return Height();
    if (FAutoWrap)
        return ForceCalculateWrappedHeight();
    if (!FTextSegments.isEmpty())
        return Size * 1.4f * FLineSpacing + 8;
    return Size + 8;
}

// Estimates the height by walking the segments with a pen at X, Y and breaking where the width
// runs out. Nothing is placed, and neither FCalculatedContentHeight nor the label's height is
// changed.
float TQuarvelAdvancedHTMLLabel::ForceCalculateWrappedHeight()
{
    const float Size = GetCurrentFontSize();
    if (!FAutoWrap)
        return Size * 1.4f + 10;
    // A label that has no real width yet would otherwise break after each word and give a huge
    // height.
    const float W = std::max(Width(), 100.0f);
    EnsureSegments();
    if (FTextSegments.isEmpty())
        return std::max(Size * 1.4f + 10, 40.0f);

    fw::TCanvas* C = MeasuringBitmap()->Canvas();
    // Without a scene nothing can be measured, so the height is guessed from the length: 400
    // characters make 10 blocks and 240, while anything under 120 characters gives 100.
    if (!C->BeginScene()) {
        const qsizetype Blocks = Text().size() / 40;
        return Blocks > 2 ? float(Blocks * 20 + 40) : 100.0f;
    }
    fw::TCanvasSaveState Saved(C);
    C->SetFont(TextSettings()->Font());
    // Words repeat: measuring through the label's measure cache keeps a long text's estimate cheap.
    const QScopedValueRollback<fw::TCanvas*> Measuring(FDrawCanvas, C);
    float X = 0, Y = 0;
    // L is the line height at the label's own font size, M the largest font size on the open line.
    // Block is true when the last thing placed was a table or centred image, which leaves no open
    // line to add at the end.
    const float L = std::max(LineHeightForSize(Size), 18.0f);
    float M = Size;
    bool Block = false;
    // Closes the open line at the height its largest font needs. M is left alone, so the callers
    // set it for the line that follows.
    const auto NewLine = [&] {
        Y += std::max(LineHeightForSize(M), 18.0f);
        X = 0;
    };
    for (const THTMLTextSegment& S : FTextSegments) {
        if (S.IsLineBreak) {
            NewLine();
            M = Size;
            Block = false;
        } else if (S.Style.IsTable) {
            // The layout works on a copy, because it fills in row heights for this width and the
            // stored segments must not change during an estimate.
            TTableData T = S.Style.TableData;
            CalculateTableLayout(T, W, C, Size);
            const float Sp = std::max(T.CellSpacing * FLineSpacing, 0.0f);
            // One gap above the first row and one below each row: rows of 20 and 30 with a gap of
            // 2 come to 56.
            float Total = Sp;
            for (const TTableRow& R : T.Rows)
                Total += R.Height + Sp;
            // Text still open in front of the table gets its line closed first.
            if (X > 0)
                Y += L;
            Y += Total;
            X = 0;
            Block = true;
        } else if (S.Style.IsImage && S.Style.ImageAlignment == TImageAlignment::iaCenter) {
            Y += L + S.Style.ImageHeight;
            X = 2;
            Block = true;
        } else if (S.Style.IsImage) {
            // With W 200, X 150 and an image 60 wide, 210 exceeds 196, so the image opens the next
            // line and X becomes 64.
            if (X + S.Style.ImageWidth > W - 4) {
                Y += L;
                X = S.Style.ImageWidth + 4;
            } else {
                X += S.Style.ImageWidth + 2;
            }
            Block = false;
        } else if (!S.Text.trimmed().isEmpty()) {
            C->Font()->SetSize(S.Style.FontSize > 0 ? S.Style.FontSize : Size);
            M = std::max(M, C->Font()->Size());
            // Each word but the last is measured with its trailing space. With W 100, words of 60
            // and 50 do not fit together, so the second starts a new line and X becomes 50. The
            // test for X > 0 lets a word wider than the label stand on a line of its own without
            // an empty line before it.
            const QStringList Pieces = S.Text.split(u' ');
            for (qsizetype K = 0; K < Pieces.size(); ++K) {
                const float Wd = MeasureText(K + 1 < Pieces.size() ? Pieces[K] + u' ' : Pieces[K]);
                if (X > 0 && X + Wd > W) {
                    NewLine();
                    // The new line so far holds only this segment's font, so a larger one from the
                    // line above must not count for it.
                    M = C->Font()->Size();
                }
                X += Wd;
            }
            Block = false;
        }
    }
    // Adds the line still open, unless a block ended the content. The floor below gives 29.6 at
    // size 14.
    float H = Block ? Y : Y + std::max(LineHeightForSize(M), 18.0f);
    H = std::max(H, Size * 1.4f + 10);
    // Restored by hand because the destructor would run only after EndScene, when the scene is
    // already closed.
    Saved.Restore();
    C->EndScene();
    return H;
}

// Returns the height of the real layout, making that layout only if the stored one does not match
// the current inputs. 0 means that no height could be had, from empty content or a canvas that
// would not start; FitHeightToNewWidth then uses the estimate.
float TQuarvelAdvancedHTMLLabel::LaidOutContentHeight()
{
    EnsureSegments();
    if (FTextSegments.isEmpty())
        return 0;
    DropMeasuresOnFontChange();
    const THTMLLayoutInputs Inputs = LayoutInputs();
    if (!FDrawing->IsFor(Inputs)) {
        // Laid out off screen as a paint lays out: the paint then replays this layout and keeps
        // the height it gives.
        fw::TCanvas* C = MeasuringBitmap()->Canvas();
        if (!C->BeginScene())
            return 0;
        {
            // This inner block ends before EndScene, so the canvas state and FDrawCanvas are put
            // back while the scene is still open.
            const QScopedValueRollback<fw::TCanvas*> Measuring(FDrawCanvas, C);
            fw::TCanvasSaveState Saved(C);
            C->SetFont(TextSettings()->Font());
            LayOutLines(C, Inputs);
        }
        C->EndScene();
    }
    return FDrawing->ContentHeight();
}

void TQuarvelAdvancedHTMLLabel::FitHeightToNewWidth()
{
    // The height comes from the layout itself, not from the estimate: an estimate the next paint
    // corrects moves everything below the label once more, and where that shows or hides a scroll
    // bar the width changes back, the estimate returns and the page never settles (the label
    // painted at one place while its grid had already moved it to another).
    const float H = ComponentState().testFlag(fw::csLoading) ? 0 : LaidOutContentHeight();
    // Written as a negation so that NaN also takes the fallback.
    if (!(H > 0)) {
        ForceUpdateHeightForAutoSize();
        FCalculatedContentHeight = 0;
        return;
    }
    // Stored before the height is set, so that a CalculateTextHeight call made during the change
    // already gets the new value.
    FCalculatedContentHeight = H;
    if (std::abs(H - Height()) > 0.5f)
        SetHeight(H);
}

// Sets the height from the estimate and does not record it as the content height. Differences of
// up to half a unit are ignored, so rounding cannot keep resizing the label.
void TQuarvelAdvancedHTMLLabel::ForceUpdateHeightForAutoSize()
{
    if (!FCustomAutoSize)
        return;
    EnsureSegments();
    const float Size = GetCurrentFontSize();
    float H;
    if (FAutoWrap) {
        H = ForceCalculateWrappedHeight();
        // One wrapped line at size 14 is estimated at 29.6, which falls below 30 and becomes 40.
        if (H < 30)
            H = std::max(Size * 2, 40.0f);
    } else {
        H = FTextSegments.isEmpty() ? Size + 8 : Size * 1.4f * FLineSpacing + 8;
    }
    if (H > 0 && std::abs(H - Height()) > 0.5f)
        SetHeight(H);
}

// Applies only when the parent's class is exactly TQuarvelLayout. The last height class wins:
// "h-50 h-auto" leaves the height free, "h-auto h-50" fixes it.
bool TQuarvelAdvancedHTMLLabel::HeightFixedByCSS() const
{
    if (!Parent() || Parent()->ClassName() != u"TQuarvelLayout" || !FQuarvelCSS)
        return false;
    QString Last;
    for (const QString& C : FQuarvelCSS->CSSClasses().toLower().split(u' ', Qt::SkipEmptyParts))
        if (IsHeightClass(C))
            Last = C;
    return !Last.isEmpty() && Last != u"h-auto";
}

void TQuarvelAdvancedHTMLLabel::ApplyPaintHeight()
{
    if (!FCustomAutoSize || HeightFixedByCSS())
        return;
    if (FCalculatedContentHeight <= 0 || std::abs(FCalculatedContentHeight - Height()) <= 0.5f)
        return;
    const float Before = Height();
    // Set before SetHeight, because the Resize it causes reads the flag: it then accepts this
    // height without fitting again, and clears the flag.
    FInPaintHeightUpdate = true;
    SetHeight(FCalculatedContentHeight);
    // The parent hears of it only if the height really changed, since SetHeight may leave it as it
    // was.
    if (std::abs(Height() - Before) > 0.5f && Parent() && !ComponentState().testFlag(fw::csDesigning))
        UpdateParentHeight();
}

// Reports the height the label has now, not the one its content may need. A grid is handed the
// value, a panel works out its own height, and other parents are not told. Nothing is sent while
// the label loads or is being destroyed.
void TQuarvelAdvancedHTMLLabel::UpdateParentHeight()
{
    if (!Parent() || (ComponentState() & (fw::TComponentState(fw::csDestroying) | fw::csLoading)))
        return;
    if (auto* Grid = dynamic_cast<TQuarvelLayout*>(Parent()))
        Grid->SetChildControlHeight(this, Height());
    else if (auto* Panel = dynamic_cast<TQuarvelAdvancedPanel*>(Parent()))
        Panel->UpdateAutoHeight();
}

void TQuarvelAdvancedHTMLLabel::Resize()
{
    if (FInResize || Name().isEmpty() || Size()->Size() == FLastSize)
        return; // Unnamed labels are built in code by other components, which size them.
    bool WidthChanged = false;
    // The OnResize handler that the inherited Resize runs, the label's new height and the grid
    // that hears of it may each free the label, and the flag with it.
    const fw::TLiveGuard<TQuarvelAdvancedHTMLLabel> Alive(this);
    {
        const fw::TFlagScope Resizing(FInResize, true, this);
        fw::TLabel::Resize();
        if (!Alive)
            return;
        // Both comparisons need the old FLastSize, so it is updated only further down. Wrapping
        // depends on the width, which is why a change of height alone neither drops the
        // measurements nor fits the height again.
        WidthChanged = std::abs(Width() - FLastSize.Width) > 0.5f;
        const bool HeightChanged = std::abs(Height() - FLastSize.Height) > 0.5f;
        if (WidthChanged)
            ClearMeasureCache();
        if (FHTMLText && FCustomAutoSize && !HeightFixedByCSS()) {
            if (FInPaintHeightUpdate)
                FInPaintHeightUpdate = false; // the paint set this height
            else if (WidthChanged)
                FitHeightToNewWidth();
            if (!Alive)
                return;
        }
        // Read afresh because the fit above may have changed the height. A later Resize with this
        // same size returns at the top.
        FLastSize = Size()->Size();
        const bool Designing = ComponentState().testFlag(fw::csDesigning);
        if (FHTMLText && FCustomAutoSize && !Designing && (WidthChanged || HeightChanged))
            UpdateParentHeight();
        if (!Alive)
            return;
        ApplyCSSOverrides();
    }
    // Stands outside the scope above, since Paint does not use the render cache while FInResize is
    // set.
    if (Alive && WidthChanged && FHTMLText && FCustomAutoSize && !ComponentState().testFlag(fw::csDesigning))
        Repaint();
}

// ---------------------------------------------------------------- CSS

void TQuarvelAdvancedHTMLLabel::CSSChanged(fw::TObject*)
{
    ApplyCSSOverrides();
    RepaintIfVisible();
}

// Turns an align class into margins for a label in a parent other than TQuarvelLayout. The first
// align class found wins, unlike the height classes, where the last one does.
void TQuarvelAdvancedHTMLLabel::ApplyCSSOverrides()
{
    if (FAutoWrap)
        fw::TLabel::SetWordWrap(true);
    if (!Parent() || Parent()->ClassName() == u"TQuarvelLayout" || !FQuarvelCSS)
        return;
    QString Align;
    for (const QString& C : FQuarvelCSS->CSSClasses().split(u' ', Qt::SkipEmptyParts)) {
        const QString L = C.trimmed().toLower();
        if (L == u"align-top" || L == u"align-middle" || L == u"align-bottom" || L == u"align-baseline") {
            Align = L;
            break;
        }
    }
    auto* Container = dynamic_cast<fw::TControl*>(Parent());
    if (Align.isEmpty() || !Container)
        return;
    const float Avail = Container->Height() - Container->Padding()->Top() - Container->Padding()->Bottom();
    // There must be spare room and a real height; otherwise alignment and margins stay as they
    // are.
    if (!(Avail > Height() && Height() > 0))
        return;
    const float D = Avail - Height();
    SetAlign(fw::TAlignLayout::Top);
    SetAutoSize(true);
    fw::TLabel::SetWordWrap(true);
    // The two margins share out the spare room D. With 80 available and a label 30 high, D is 50:
    // middle gives 25 and 25, bottom 50 and 0, top and baseline 0 and 50.
    float Top = 0, Bottom = D;
    if (Align == u"align-middle")
        Top = Bottom = D / 2;
    else if (Align == u"align-bottom")
        Top = D, Bottom = 0;
    Margins()->SetTop(Top);
    Margins()->SetBottom(Bottom);
}

// ---------------------------------------------------------------- style

void TQuarvelAdvancedHTMLLabel::ApplyStyledSettings()
{
    using S = fw::TStyledSetting;
    fw::TStyledSettings Settings = StyledSettings();
    // The style supplies the font colour in both cases, but family and size only while the label
    // follows the style; otherwise those two come from the label's own font.
    if (FFollowStyle)
        Settings |= fw::TStyledSettings(S::Family) | S::Size | S::FontColor;
    else
        Settings = (Settings | S::FontColor) & ~(fw::TStyledSettings(S::Family) | S::Size);
    SetStyledSettings(Settings);
    fw::IScene* Scene = this->Scene();
    // The style is looked up again at once only when the scene has a style book.
    if (Scene && fw::TStyleManager::StyleBookOfScene(Scene)) {
        NeedStyleLookup();
        ApplyStyleLookup();
        DoStyleChanged();
    }
}

// While the style is followed, a header item's text colour goes before the label's own font
// colour.
fw::TAlphaColor TQuarvelAdvancedHTMLLabel::GetStyleTextColor() const
{
    if (FFollowStyle)
        if (const fw::TAlphaColor Header = GetHeaderItemTextColor(this); Header != 0)
            return Header;
    return TextColorOr(0);
}

void TQuarvelAdvancedHTMLLabel::TakeStyleTextColor()
{
    const fw::TAlphaColor C = GetStyleTextColor();
    if (C != 0)
        TextSettings()->SetFontColor(C);
    if (ComponentState().testFlag(fw::csDesigning))
        Repaint();
}

void TQuarvelAdvancedHTMLLabel::SetFollowStyle(bool Value)
{
    if (FFollowStyle == Value)
        return;
    FFollowStyle = Value;
    ApplyStyledSettings();
    if (Value)
        TakeStyleTextColor();
    if (FHTMLText)
        RebuildHTMLSegments();
    RepaintIfVisible();
}

void TQuarvelAdvancedHTMLLabel::ApplyStyle()
{
    if (FFollowStyle)
        TakeStyleTextColor();
    fw::TLabel::ApplyStyle();
    // Taken a second time, so that the followed colour stands whatever colour the inherited call
    // leaves behind.
    if (FFollowStyle)
        TakeStyleTextColor();
    if (FHTMLText)
        RebuildHTMLSegments();
    RepaintIfVisible();
}

void TQuarvelAdvancedHTMLLabel::DoStyleChanged()
{
    fw::TLabel::DoStyleChanged();
    if (FFollowStyle)
        TakeStyleTextColor();
    // Makes the next DoChanged treat the colour as new and rewrite the font wrapper, even if the
    // colour value is the same as before.
    FLastTextColor = 0;
    if (FHTMLText) {
        // A new style can bring another font, so the old height no longer holds although the
        // markup is unchanged.
        FCalculatedContentHeight = 0;
        RebuildHTMLSegments();
    }
    RepaintIfVisible();
    if (FCustomAutoSize)
        UpdateParentHeight();
}

void TQuarvelAdvancedHTMLLabel::DoChanged()
{
    fw::TLabel::DoChanged();
    if (!FHTMLParser)
        return; // still constructing
    const fw::TAlphaColor C = TextColorOr(0);
    if (C != FLastTextColor) {
        // Stored before ApplyFontWrapper, whose SetText may lead back into this method; the colour
        // then matches and the recursion ends.
        FLastTextColor = C;
        ApplyFontWrapper();
    }
    UpdateContent();
}

// Tells whether one pair of tags encloses the whole stretch from Start up to, but not including,
// End. "<b>a</b> and <b>c</b>" begins and ends with the right tags, yet its first pair closes
// early, so the answer is false. Only tags without attributes and in the same case are recognised.
bool TQuarvelAdvancedHTMLLabel::IsWrappedInTag(
    const QString& Source, qsizetype Start, qsizetype End, const QString& TagName)
{
    const QString Open = u'<' + TagName + u'>';
    const QString Close = QStringLiteral("</") + TagName + u'>';
    // The length test keeps the opening and closing tag from overlapping; "<b></b>", with nothing
    // inside, still passes.
    if (Start < 0 || End > Source.size() || End - Start < Open.size() + Close.size())
        return false;
    const QStringView Stretch = QStringView(Source).mid(Start, End - Start);
    if (!Stretch.startsWith(Open) || !Stretch.endsWith(Close))
        return false;
    // The opening tag must stay open until the final close.
    qsizetype Depth = 1;
    qsizetype I = Open.size();
    const qsizetype Last = Stretch.size() - Close.size();
    while (I < Last) {
        if (Stretch.mid(I).startsWith(Open)) {
            ++Depth;
            I += Open.size();
        } else if (Stretch.mid(I).startsWith(Close)) {
            if (--Depth == 0)
                return false;
            I += Close.size();
        } else {
            ++I;
        }
    }
    // A nested opening tag that is left unclosed ends with a depth of 2 and is refused.
    return Depth == 1;
}

// Takes off the wrapper of an earlier call and puts on one with the present colour, size and font
// style, so repeated changes do not pile up font tags.
void TQuarvelAdvancedHTMLLabel::ApplyFontWrapper()
{
    if (!FHTMLText || FHTMLSource.isEmpty())
        return;
    // The alpha part is dropped, so 0xFF1A2B3C becomes "#1a2b3c". The size is written as a whole
    // number, 13.6 as "14".
    const fw::TAlphaColorRec Rgb(TextSettings()->FontColor());
    const QString ColorText = QString::asprintf("#%02x%02x%02x", Rgb.R, Rgb.G, Rgb.B);
    const QString SizeText = QString::asprintf("%.0f", double(TextSettings()->Font()->Size()));

    QString Inner = FHTMLSource;
    const QString& Src = FHTMLSource;
    if (qsizetype Start = FontWrapperInnerStart(Src); Start >= 0) {
        qsizetype End = Src.size();
        // The closing tags are cut only if they are there and lie behind the opening ones.
        if (Src.endsWith(QStringLiteral("</font></font>")) && End - WrapperEndLength >= Start)
            End -= WrapperEndLength;
        // Only the style tags this wrapper put in are taken out; an author's own <b>Total</b>
        // keeps its bold.
        for (qsizetype K = 0; K + 2 < FWrapperStyleTags.size(); K += 3) {
            // FWrapperStyleTags is a run of three-character tags, outermost first, such as
            // "<b><i>": K + 1 picks "b", then "i". Each match moves Start past the 3 characters of
            // the opening tag and End back over the 4 of the closing one.
            const QString Tag = FWrapperStyleTags.mid(K + 1, 1);
            if (!IsWrappedInTag(Src, Start, End, Tag))
                break;
            Start += 3;
            End -= 4;
        }
        Inner = Src.mid(Start, End - Start);
        if (Inner.isEmpty())
            Inner = Src;
    }

    const fw::TFontStyles Style = TextSettings()->Font()->Style();
    // Closing tags are prepended, so they come in reverse order: bold and italic give "<b><i>" in
    // front and "</i></b>" behind.
    QString Opening, Closing;
    if (Style.testFlag(fw::fsBold)) {
        Opening += QStringLiteral("<b>");
        Closing.prepend(QStringLiteral("</b>"));
    }
    if (Style.testFlag(fw::fsItalic)) {
        Opening += QStringLiteral("<i>");
        Closing.prepend(QStringLiteral("</i>"));
    }
    if (Style.testFlag(fw::fsUnderline)) {
        Opening += QStringLiteral("<u>");
        Closing.prepend(QStringLiteral("</u>"));
    }
    // The markup is joined with + and not passed through arg, so a "%1" in the author's text stays
    // as it is.
    const QString Wrapped = QStringLiteral("<font color=\"%1\">").arg(ColorText)
        + QStringLiteral("<font size=\"%1\">").arg(SizeText) + Opening + Inner + Closing
        + QStringLiteral("</font></font>");
    {
        // While this flag is set SetText keeps FWrapperStyleTags. The list is replaced only
        // afterwards, for the next call to know which tags to take off.
        const QScopedValueRollback<bool> Applying(FApplyingWrapper, true);
        SetText(Wrapped);
    }
    FWrapperStyleTags = Opening;
    Repaint();
}

// ---------------------------------------------------------------- painting and links

fw::TCanvas* TQuarvelAdvancedHTMLLabel::DrawCanvas() const
{
    // FDrawCanvas is set for the length of an off-screen pass and then goes ahead of the label's
    // own canvas.
    return FDrawCanvas ? FDrawCanvas : Canvas();
}

fw::TCanvas* TQuarvelAdvancedHTMLLabel::MeasureCanvas() const
{
    if (fw::TCanvas* C = DrawCanvas())
        return C;
    // Outside a paint the label may have no canvas, and text can still be measured on the shared
    // bitmap.
    return MeasuringBitmap()->Canvas();
}

void TQuarvelAdvancedHTMLLabel::Paint()
{
    if (!Visible())
        return;
    // The cache is passed over while it is itself being rendered, in the designer, during a resize
    // and inside a running paint.
    const bool Cached = FRenderCache && !FRenderingCache && !ComponentState().testFlag(fw::csDesigning) && !FInResize
        && !FInPaint && Canvas();
    // Taken before PaintFromCache, so that the comparison below can tell whether the label was
    // moved in the meantime.
    const fw::TPointF At = LocalToAbsolute(fw::TPointF(0, 0));
    if (Cached && PaintFromCache())
        return;
    // A new height that moved the label (its grid placing it anew) leaves this paint's canvas
    // where the label was: drawn now the text would show out of place. The move renews both
    // areas, and the next paint draws it where it is.
    if (LocalToAbsolute(fw::TPointF(0, 0)) != At)
        return;
    DrawContent();
}

void TQuarvelAdvancedHTMLLabel::DrawPlainContent(fw::TCanvas* C)
{
    // A background of 0 means that none is painted.
    if (FBackgroundColour != 0) {
        C->Fill()->SetKind(fw::TBrushKind::Solid);
        C->Fill()->SetColor(FBackgroundColour);
        C->FillRect(LocalRect(), 1);
    }
    const fw::TTextSettings* S = TextSettings();
    C->SetFont(S->Font());
    C->Fill()->SetKind(fw::TBrushKind::Solid);
    C->Fill()->SetColor(S->FontColor());
    C->FillText(LocalRect(), Text(), S->WordWrap(), 1, {}, S->HorzAlign(), S->VertAlign());
    if (FCustomAutoSize && Parent())
        UpdateParentHeight();
}

fw::TRectF TQuarvelAdvancedHTMLLabel::DrawingRect() const
{
    // Text can reach beyond the label's bounds, so the area is widened to cover what is drawn.
    const fw::TRectF Result = fw::TLabel::DrawingRect();
    if (FHTMLText) {
        // Where the last layout drew; a layout that reaches further repaints the label whole.
        if (FDrawing && !FDrawing->Steps().empty())
            return Result.Union(FDrawing->Extent());
        return Result;
    }
    if (Text().isEmpty())
        return Result;
    return Result.Union(PlainTextExtent());
}

const fw::TRectF& TQuarvelAdvancedHTMLLabel::PlainTextExtent() const
{
    const fw::TTextSettings* S = TextSettings();
    const fw::TSizeF Size(Width(), Height());
    if (!FPlainTextExtent)
        FPlainTextExtent = std::make_unique<TPlainTextExtent>();
    TPlainTextExtent& E = *FPlainTextExtent;
    // The text is compared last, so the cheaper checks can rule out a match first.
    if (E.FontVersion == S->Font()->Version() && E.Size == Size && E.WordWrap == S->WordWrap()
        && E.HorzAlign == S->HorzAlign() && E.VertAlign == S->VertAlign() && E.Text == Text())
        return E.Rect;
    // Rect starts as the label's bounds, which serve both as the space to measure in and as the
    // answer when no scene can be started.
    E = { Text(), S->Font()->Version(), Size, S->WordWrap(), S->HorzAlign(), S->VertAlign(), LocalRect() };
    // Measured as DrawPlainContent draws, on the shared measuring canvas: the label's own may be
    // in the middle of a paint.
    fw::TCanvas* C = MeasuringBitmap()->Canvas();
    if (!C->BeginScene())
        return E.Rect;
    {
        fw::TCanvasSaveState Saved(C);
        C->SetFont(S->Font());
        C->MeasureText(E.Rect, E.Text, E.WordWrap, {}, E.HorzAlign, E.VertAlign);
    }
    C->EndScene();
    E.Rect.Inflate(1, 1); // anti-aliased glyph edges
    return E.Rect;
}

// Regions and segments are matched by index, and the loop stops at the end of the shorter list.
// Where regions overlap, the first one wins. A miss returns a default segment, so callers check
// IsLink and LinkHref.
THTMLTextSegment TQuarvelAdvancedHTMLLabel::LinkAt(const fw::TPointF& Point) const
{
    for (qsizetype K = 0; K < FLinkRegions.size() && K < FLinkSegments.size(); ++K)
        if (FLinkRegions[K].Contains(Point))
            return FLinkSegments[K];
    return THTMLTextSegment();
}

void TQuarvelAdvancedHTMLLabel::MouseMove(fw::TShiftState Shift, float X, float Y)
{
    fw::TLabel::MouseMove(Shift, X, Y);
    FLastMousePos = fw::TPointF(X, Y);
    const THTMLTextSegment S = LinkAt(FLastMousePos);
    SetCursor(S.Style.IsLink && !S.Style.LinkHref.isEmpty() ? fw::crHandPoint : fw::crDefault);
}

void TQuarvelAdvancedHTMLLabel::MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    fw::TLabel::MouseUp(Button, Shift, X, Y);
    if (Button != fw::TMouseButton::mbLeft || !FOnLinkClicked)
        return;
    const THTMLTextSegment S = LinkAt(fw::TPointF(X, Y));
    if (!S.Style.IsLink || S.Style.LinkHref.isEmpty())
        return;
    // The handler may replace OnLinkClicked, change the markup or free the label. The call
    // therefore runs on local copies of handler and segment, and nothing touches the label
    // afterwards.
    const TLinkClickedEvent Handler = FOnLinkClicked;
    Handler(this, S.Style.LinkHref, S.Text);
}

} // namespace Quarvel

#include "moc_Quarvel.AdvancedHTMLLabel.cpp"
