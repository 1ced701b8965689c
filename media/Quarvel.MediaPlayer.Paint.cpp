// The media player's own control bar and content area: their geometry, the hit test, the
// pointer input (play, mute and drag-seek) and the painting.

#include "media/Quarvel.MediaPlayer.h"

#include "framework/Canvas.h"
#include "framework/CanvasSaver.h"
#include "framework/MediaPlayer.h"

#include <QFileInfo>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

// Lengths are in the control's own local units. The rectangles below are built from these values
// in a chain: the bar places the two buttons, the mute button places the time text, and the track
// takes what is left between the play button and the time. A change to one value therefore moves
// everything after it, for painting and hit testing alike.
constexpr float MediaBarMaxHeight = 48;
constexpr float MediaButtonInset = 8;
constexpr float MediaButtonSize = 36;
constexpr float MediaTrackGap = 12;
constexpr float MediaTrackHeight = 4;
// The seek area reaches this far past both ends of the track, so that the very start and end can
// still be grabbed; FractionAt clamps such points to 0 or 1.
constexpr float MediaTrackGrip = 6;
// White at alpha 0x33, which is 51 of 255 or 20 percent, laid over the bar behind a pressed
// button.
constexpr fw::TAlphaColor MediaPressedColor = 0x33FFFFFF;

fw::TRectF MediaCentredBox(float Left, float Width, float CentreY, float Height)
{
    return fw::TRectF(Left, CentreY - Height / 2, Left + Width, CentreY + Height / 2);
}

// Cuts at the last dot, so "a.b.mp4" gives "a.b" and a name without a dot comes back whole. A name
// whose one dot comes first, such as ".mp4", becomes empty.
QString MediaWithoutExtension(const QString& AName)
{
    const qsizetype Dot = AName.lastIndexOf(QLatin1Char('.'));
    return Dot < 0 ? AName : AName.left(Dot);
}

} // namespace

// ---------------------------------------------------------------- texts

QString TQuarvelMediaPlayer::FormatMediaTime(double ASeconds)
{
    // NaN, infinities and values up to zero count as 0. The upper cap keeps the conversion to
    // int64_t in range, as an out-of-range conversion is undefined. Fractions are dropped, so 59.9
    // shows as 59 seconds.
    const int64_t S = std::isfinite(ASeconds) && ASeconds > 0 ? int64_t(std::min(ASeconds, 1e15)) : 0;
    const int64_t H = S / 3600;
    // For 3725 seconds H is 1, M is 62 - 60 = 2 and the remainder is 5, which gives "1:02:05".
    // Under an hour the minutes are not padded: 65 seconds gives "1:05".
    const int64_t M = S / 60 - 60 * H;
    if (H == 0)
        return QStringLiteral("%1:%2").arg(M).arg(S % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2:%3").arg(H).arg(M, 2, 10, QLatin1Char('0')).arg(S % 60, 2, 10, QLatin1Char('0'));
}

QString TQuarvelMediaPlayer::DisplayTitle() const
{
    if (!FTitle.isEmpty())
        return FTitle;
    if (FSource.isEmpty())
        return QString();
    const bool IsLink = FSource.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || FSource.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    if (!IsLink)
        return MediaWithoutExtension(QFileInfo(FSource).fileName());
    // The query and fragment have to go before the last slash is looked for, because they may hold
    // slashes of their own: "a/clip.mp4?x=1/2" is cut to "a/clip.mp4" and gives "clip". A link
    // that ends in a slash gives an empty title.
    QString Link = FSource;
    qsizetype Cut = -1;
    for (qsizetype I = 1; I < Link.size(); ++I)
        if (Link.at(I) == QLatin1Char('?') || Link.at(I) == QLatin1Char('#')) {
            Cut = I;
            break;
        }
    if (Cut > 0)
        Link.truncate(Cut);
    return MediaWithoutExtension(Link.mid(Link.lastIndexOf(QLatin1Char('/')) + 1));
}

QString TQuarvelMediaPlayer::ContentText() const
{
    if (IsDesigning())
        return FSource.isEmpty() ? QStringLiteral("Media player") : DisplayTitle();
    // This has to come before the switch: LoadWeb puts such a source in mpsReady, for which the
    // switch would return the title instead of the invitation to click.
    if (FOpenInBrowser)
        return QStringLiteral("Watch on YouTube");
    switch (FState) {
    case TQuarvelMediaState::mpsEmpty:
        return FPlaceholderText;
    case TQuarvelMediaState::mpsLoading:
        return QStringLiteral("Loading...");
    case TQuarvelMediaState::mpsError:
        return FErrorMessage;
    default:
        return DisplayTitle();
    }
}

// ---------------------------------------------------------------- geometry

bool TQuarvelMediaPlayer::ControlsVisible() const
{
    // Web kinds get no bar here, since the browser shows the page with the page's own controls.
    // With no source the bar still shows, with its play button dimmed at run time.
    return FShowControls
        && (FKind == TQuarvelMediaKind::mkNone || FKind == TQuarvelMediaKind::mkVideo
            || FKind == TQuarvelMediaKind::mkAudio);
}

fw::TRectF TQuarvelMediaPlayer::BarRect() const
{
    // The bar gives way on a low control: 200 high leaves it 48, 80 high leaves it 40. A hidden
    // bar has height 0 but still sits at the bottom edge, so ContentRect then covers the whole
    // control.
    const float H = ControlsVisible() ? std::min(MediaBarMaxHeight, Height() / 2) : 0;
    return fw::TRectF(0, Height() - H, Width(), Height());
}

// LayoutHost gives this rectangle to the host of the video and the browser, which keeps both of
// them clear of the bar.
fw::TRectF TQuarvelMediaPlayer::ContentRect() const
{
    return fw::TRectF(0, 0, Width(), BarRect().Top);
}

fw::TRectF TQuarvelMediaPlayer::PlayButtonRect() const
{
    const fw::TRectF Bar = BarRect();
    return MediaCentredBox(Bar.Left + MediaButtonInset, MediaButtonSize, Bar.CenterPoint().Y, MediaButtonSize);
}

fw::TRectF TQuarvelMediaPlayer::MuteButtonRect() const
{
    const fw::TRectF Bar = BarRect();
    return MediaCentredBox(
        Bar.Right - MediaButtonInset - MediaButtonSize, MediaButtonSize, Bar.CenterPoint().Y, MediaButtonSize);
}

fw::TRectF TQuarvelMediaPlayer::TimeTextRect() const
{
    const fw::TRectF Mute = MuteButtonRect();
    // Below a width of 300 the text is dropped, but the empty rectangle still marks where the
    // track has to end. From one hour on, more room is kept for the hours in both times.
    const float W = Width() < 300 ? 0 : (Duration() >= 3600 ? 124 : 92);
    const float Right = Mute.Left - 4;
    return fw::TRectF(Right - W, Mute.Top, Right, Mute.Bottom);
}

// At width 400 with a short clip the play button ends at 44 and the track starts at 56; the mute
// button starts at 356, the time text spans 260 to 352, and the track ends at 248. On a narrow
// control the maximum keeps the width from going negative: at width 80 the track is empty.
fw::TRectF TQuarvelMediaPlayer::TrackRect() const
{
    const fw::TRectF Play = PlayButtonRect();
    const float Left = Play.Right + MediaTrackGap;
    const float Right = std::max(Left, TimeTextRect().Left - MediaTrackGap);
    return MediaCentredBox(Left, Right - Left, Play.CenterPoint().Y, MediaTrackHeight);
}

// Maps a point to the part that MouseDown stores and MouseUp compares. The buttons are tested
// before the seek area, and the content area reacts only for local media or when a click is to
// open the system browser.
TQuarvelMediaPlayer::TPart TQuarvelMediaPlayer::HitPart(const fw::TPointF& P) const
{
    if (ControlsVisible() && BarRect().Contains(P)) {
        if (PlayButtonRect().Contains(P))
            return TPart::ppPlay;
        if (MuteButtonRect().Contains(P))
            return TPart::ppMute;
        const fw::TRectF Bar = BarRect();
        const fw::TRectF Track = TrackRect();
        // The grip takes the full height of the bar, since the track itself is just 4 high.
        // Without a known duration there is nothing to seek in, so the area stays dead.
        const fw::TRectF Grip(Track.Left - MediaTrackGrip, Bar.Top, Track.Right + MediaTrackGrip, Bar.Bottom);
        if (Duration() > 0 && Grip.Contains(P))
            return TPart::ppSeek;
        return TPart::ppNone;
    }
    if (ContentRect().Contains(P) && (IsLocalKind() || FOpenInBrowser))
        return TPart::ppArea;
    return TPart::ppNone;
}

// With a track from 56 to 248, X = 104 gives 48 / 192 = 0.25. Points beyond the ends are clamped,
// which lets a drag run past them, and an empty track gives 0 rather than a division by zero.
float TQuarvelMediaPlayer::FractionAt(float X) const
{
    const fw::TRectF Track = TrackRect();
    if (Track.Width() <= 0)
        return 0;
    return std::clamp((X - Track.Left) / Track.Width(), 0.0f, 1.0f);
}

// ---------------------------------------------------------------- pointer

void TQuarvelMediaPlayer::MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    fw::TControl::MouseDown(Button, Shift, X, Y);
    if (Button != fw::TMouseButton::mbLeft || !Enabled())
        return;
    // The pressed part is kept until MouseUp, which acts on it only if the release falls on the
    // same part; PaintBar uses it to highlight a button meanwhile.
    FPressed = HitPart(fw::TPointF(X, Y));
    if (FPressed == TPart::ppSeek) {
        // A press on the track is a drag from the first moment, so the knob jumps to the pointer
        // without waiting for a move.
        FDragging = true;
        FDragFraction = FractionAt(X);
    }
    if (FPressed != TPart::ppNone)
        Repaint();
}

void TQuarvelMediaPlayer::MouseMove(fw::TShiftState Shift, float X, float Y)
{
    fw::TControl::MouseMove(Shift, X, Y);
    if (!FDragging)
        return;
    // Dragging changes just the fraction that PaintBar draws. The player itself is moved once, by
    // the Seek in MouseUp.
    FDragFraction = FractionAt(X);
    Repaint();
}

void TQuarvelMediaPlayer::MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    // The inherited call, and Seek further down, can run handlers that delete this control. The
    // guard turns null in that case, and no member may be touched after that.
    QPointer<TQuarvelMediaPlayer> Guard(this);
    fw::TControl::MouseUp(Button, Shift, X, Y);
    if (!Guard)
        return;
    const TPart Pressed = FPressed;
    FPressed = TPart::ppNone;
    if (FDragging) {
        // The drag ends before Seek, so that painting follows the player's position again. A
        // release at fraction 0.25 of a 200 second clip seeks to 50 seconds.
        FDragging = false;
        Seek(double(FractionAt(X)) * Duration());
        if (Guard)
            Repaint();
        return;
    }
    if (Pressed == TPart::ppNone)
        return;
    Repaint();
    // Sliding off the pressed part before letting go cancels the click.
    if (HitPart(fw::TPointF(X, Y)) != Pressed)
        return;
    if (Pressed == TPart::ppPlay || Pressed == TPart::ppArea)
        TogglePlay();
    else if (Pressed == TPart::ppMute)
        SetMuted(!FMuted);
}

// ---------------------------------------------------------------- painting

fw::TAlphaColor TQuarvelMediaPlayer::EffectiveAccentColor() const
{
    return GetButtonStyleColor(FAccentStyle, FStyleController, FAccentColor);
}

void TQuarvelMediaPlayer::Paint()
{
    fw::TCanvas* C = Canvas();
    if (!C)
        return;
    fw::TCanvasStateSaver Saved(C);
    // PaintContent and PaintBar set the fill colour but not its kind, so they rely on the solid
    // kind chosen here.
    C->Fill()->SetKind(fw::TBrushKind::Solid);
    C->Fill()->SetColor(FBackgroundColor);
    C->FillRect(LocalRect(), FCornerRadius, FCornerRadius, fw::AllCorners, 1);
    // The video counts as shown only once a file is open. For audio MediaOpened leaves the video
    // control hidden, so the icon and title are painted in its place.
    const bool VideoShown = FVideo && FVideo->Visible()
        && (FState == TQuarvelMediaState::mpsReady || FState == TQuarvelMediaState::mpsPlaying
            || FState == TQuarvelMediaState::mpsPaused || FState == TQuarvelMediaState::mpsEnded);
    // In mpsWeb the browser fills the content area, so nothing is painted under it. The designer
    // gets the content in any state.
    if (IsDesigning() || (FState != TQuarvelMediaState::mpsWeb && !VideoShown))
        PaintContent();
    if (ControlsVisible())
        PaintBar();
}

void TQuarvelMediaPlayer::PaintContent()
{
    fw::TCanvas* C = Canvas();
    const QString Text = ContentText();
    const fw::TRectF Content = ContentRect();
    fw::TRectF TextRect(Content.Left + 16, Content.Top, Content.Right - 16, Content.Bottom);
    // FIsAudio is set once a local file has opened or when a web audio link is loaded; the kind
    // covers a local audio file before that, while it is loading or after it failed.
    const bool Sound = FIsAudio || FKind == TQuarvelMediaKind::mkAudio;
    C->Fill()->SetColor(FTextColor);
    C->Stroke()->SetKind(fw::TBrushKind::Solid);
    C->Stroke()->SetColor(FTextColor);
    C->Stroke()->SetDash(fw::TStrokeDash::Solid);
    // The icon needs more than 100 units of height; on less, the text keeps the whole content
    // rectangle. With a content height of 152 the icon centre is at 76 - 16 = 60 and the text box
    // runs from 90 to 140.
    if (Content.Height() > 100) {
        const float CX = Content.CenterPoint().X;
        const float CY = Content.CenterPoint().Y - 16;
        if (Sound) {
            C->FillEllipse(fw::TRectF(CX - 17, CY + 6, CX - 1, CY + 18), 1);
            C->Stroke()->SetThickness(3);
            C->DrawLine(fw::TPointF(CX - 2.5f, CY + 12), fw::TPointF(CX - 2.5f, CY - 22), 1);
            C->DrawLine(fw::TPointF(CX - 2.5f, CY - 21), fw::TPointF(CX + 12, CY - 10), 1);
        } else {
            C->Stroke()->SetThickness(2.5f);
            C->DrawRect(fw::TRectF(CX - 26, CY - 18, CX + 26, CY + 18), 6, 6, fw::AllCorners, 1);
            C->FillPolygon({ fw::TPointF(CX - 6, CY - 9), fw::TPointF(CX + 10, CY), fw::TPointF(CX - 6, CY + 9) }, 1);
        }
        TextRect = fw::TRectF(Content.Left + 16, CY + 30, Content.Right - 16, CY + 80);
    }
    if (Text.isEmpty())
        return;
    C->Font()->SetSize(15);
    C->Font()->SetStyle(
        Sound && FState != TQuarvelMediaState::mpsError ? fw::TFontStyles(fw::fsBold) : fw::TFontStyles());
    C->FillText(TextRect, Text, true, 1, {}, fw::TTextAlign::Center, fw::TTextAlign::Leading);
}

void TQuarvelMediaPlayer::PaintBar()
{
    fw::TCanvas* C = Canvas();
    const fw::TRectF Bar = BarRect();
    fw::TBrush* Fill = C->Fill();
    Fill->SetColor(FBarColor);
    // Only the bottom corners are rounded, to follow the background's corners while the top edge
    // meets the content straight.
    C->FillRect(Bar, FCornerRadius, FCornerRadius, fw::TCorners(fw::TCorner::BottomLeft) | fw::TCorner::BottomRight, 1);

    const fw::TRectF PlayBox = PlayButtonRect();
    // A press on the content area toggles playback too, so it lights the play button as well.
    if (FPressed == TPart::ppPlay || FPressed == TPart::ppArea) {
        Fill->SetColor(MediaPressedColor);
        C->FillEllipse(PlayBox, 1);
    }
    Fill->SetColor(FControlColor);
    float CX = PlayBox.CenterPoint().X;
    float CY = PlayBox.CenterPoint().Y;
    if (FState == TQuarvelMediaState::mpsPlaying) {
        C->FillRect(fw::TRectF(CX - 7, CY - 9, CX - 2, CY + 9), 1.5f, 1.5f, fw::AllCorners, 1);
        C->FillRect(fw::TRectF(CX + 2, CY - 9, CX + 7, CY + 9), 1.5f, 1.5f, fw::AllCorners, 1);
    } else {
        // The range test depends on the declaration order of TQuarvelMediaState: the states from
        // mpsReady to mpsEnded must be exactly those with an open file. In other states the
        // triangle is drawn at 40 percent opacity.
        const bool Playable = IsDesigning()
            || (IsLocalKind() && FState >= TQuarvelMediaState::mpsReady && FState <= TQuarvelMediaState::mpsEnded);
        C->FillPolygon({ fw::TPointF(CX - 6, CY - 10), fw::TPointF(CX + 10, CY), fw::TPointF(CX - 6, CY + 10) },
            Playable ? 1.0f : 0.4f);
    }

    const double D = Duration();
    // During a drag the pointer's fraction replaces the player's position, or the knob would
    // spring back at the next repaint. Without a duration the played part stays empty and no knob
    // is drawn.
    float Played = 0;
    if (FDragging)
        Played = FDragFraction;
    else if (D > 0)
        Played = float(std::clamp(CurrentTime() / D, 0.0, 1.0));
    const fw::TRectF Track = TrackRect();
    if (Track.Width() > 8) {
        const fw::TAlphaColor Accent = EffectiveAccentColor();
        // Keeps the control colour's red, green and blue and replaces its alpha with 0x4D, about
        // 30 percent, for the part not yet played.
        Fill->SetColor((FControlColor & 0x00FFFFFFu) | 0x4D000000u);
        C->FillRect(Track, 2, 2, fw::AllCorners, 1);
        Fill->SetColor(Accent);
        const float PlayedRight = Track.Left + Track.Width() * Played;
        C->FillRect(fw::TRectF(Track.Left, Track.Top, PlayedRight, Track.Bottom), 2, 2, fw::AllCorners, 1);
        if (D > 0) {
            const float R = FDragging ? 8 : 6;
            const float TY = Track.CenterPoint().Y;
            C->FillEllipse(fw::TRectF(PlayedRight - R, TY - R, PlayedRight + R, TY + R), 1);
        }
    }

    const fw::TRectF TimeBox = TimeTextRect();
    if (TimeBox.Width() > 0) {
        // While dragging, the text shows the time a release would seek to: fraction 0.5 of 200
        // seconds reads "1:40 / 3:20".
        const double Position = FDragging ? double(FDragFraction) * D : CurrentTime();
        Fill->SetColor(FControlColor);
        C->Font()->SetSize(12);
        C->Font()->SetStyle({});
        C->FillText(TimeBox, FormatMediaTime(Position) + QStringLiteral(" / ") + FormatMediaTime(D), false, 1, {},
            fw::TTextAlign::Trailing, fw::TTextAlign::Center);
    }

    const fw::TRectF MuteBox = MuteButtonRect();
    if (FPressed == TPart::ppMute) {
        Fill->SetColor(MediaPressedColor);
        C->FillEllipse(MuteBox, 1);
    }
    Fill->SetColor(FControlColor);
    CX = MuteBox.CenterPoint().X;
    CY = MuteBox.CenterPoint().Y;
    C->FillPolygon({ fw::TPointF(CX - 10, CY - 4), fw::TPointF(CX - 5, CY - 4), fw::TPointF(CX + 1, CY - 9),
                       fw::TPointF(CX + 1, CY + 9), fw::TPointF(CX - 5, CY + 4), fw::TPointF(CX - 10, CY + 4) },
        1);
    fw::TStrokeBrush* Stroke = C->Stroke();
    Stroke->SetKind(fw::TBrushKind::Solid);
    Stroke->SetColor(FControlColor);
    Stroke->SetThickness(2);
    Stroke->SetDash(fw::TStrokeDash::Solid);
    if (FMuted) {
        C->DrawLine(fw::TPointF(CX + 5, CY - 4), fw::TPointF(CX + 12, CY + 4), 1);
        C->DrawLine(fw::TPointF(CX + 12, CY - 4), fw::TPointF(CX + 5, CY + 4), 1);
    } else {
        C->DrawArc(fw::TPointF(CX + 1, CY), fw::TPointF(6, 6), -50, 100, 1);
        C->DrawArc(fw::TPointF(CX + 1, CY), fw::TPointF(11, 11), -50, 100, 1);
    }
}

} // namespace Quarvel
