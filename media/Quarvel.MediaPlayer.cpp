// The media player control: construction, settings, the state machine, local playback with its
// position timer, and the application's background and foreground events.

#include "media/Quarvel.MediaPlayer.h"

#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.StyleController.h"
#include "core/Quarvel.Types.h"

#include "framework/AssignChanged.h"
#include "framework/FormStreams.h"
#include "framework/MediaPlayer.h"
#include "framework/Messages.h"
#include "framework/Reflection.h"
#include "framework/Shapes.h"
#include "framework/Timer.h"

#include <QFileInfo>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

// In milliseconds, so the position and the end of a file are checked four times a second.
constexpr uint32_t MediaPlayerTickInterval = 250;
// The position is taken as the end this close to the duration, in seconds.
constexpr double MediaPlayerEndSlack = 0.05;
// A player that stopped by itself this close to the end has ended too.
constexpr double MediaPlayerStoppedEndSlack = 0.5;

const QString& MediaPlayerNotPlayableText()
{
    static const QString Text = QStringLiteral("This kind of media cannot be played here");
    return Text;
}

QString MediaPlayerStripFileScheme(const QString& AName)
{
    QString Name = AName.trimmed();
    if (Name.startsWith(QLatin1String("file://"), Qt::CaseInsensitive))
        Name.remove(0, 7); // Only the scheme goes; nothing in the name is decoded.
    return Name;
}

} // namespace

// ---------------------------------------------------------------- construction

TQuarvelMediaPlayer::TQuarvelMediaPlayer(fw::TComponent* AOwner)
    : fw::TControl(AOwner)
    , TQuarvelCSSClient(this, TQuarvelIndexWrite::iwGridRefresh)
    , FTimer(std::make_unique<fw::TTimer>(nullptr))
{
    // SetState is the one place that switches the timer on, and only for mpsPlaying. The timer has
    // no owner and is freed by its unique_ptr.
    FTimer->SetEnabled(false);
    FTimer->SetInterval(MediaPlayerTickInterval);
    FTimer->SetOnTimer(fw::TNotifyEvent(this, &TQuarvelMediaPlayer::PositionTick));
    HearRemovalsOnly();
    SetAutoCapture(true);
    SetClipChildren(true);
    SetHitTest(true);
    SetSize(GetDefaultSize());
    // The designer does not play anything, so it does not subscribe. The id then stays unset,
    // which the destructor recognises as 0.
    if (!IsDesigning())
        FAppEventID = fw::TMessageManager::DefaultManager().SubscribeToMessage(typeid(fw::TApplicationEventMessage),
            fw::TMessageListenerMethod(this, &TQuarvelMediaPlayer::ApplicationEvent));
}

// Outside callers are cut off first: application events, style changes and the timer. The player
// then loses its status handler before Stop, so that stopping cannot call back into an object
// being destroyed, and lets go of the video control before it is freed itself.
TQuarvelMediaPlayer::~TQuarvelMediaPlayer()
{
    if (FAppEventID != 0)
        fw::TMessageManager::DefaultManager().Unsubscribe(typeid(fw::TApplicationEventMessage), FAppEventID);
    if (FStyleController) {
        FStyleController->Unsubscribe(fw::TNotifyEvent(this, &TQuarvelMediaPlayer::ApplyStyles));
        FStyleController = nullptr;
    }
    FTimer->SetEnabled(false);
    if (FPlayer) {
        FPlayer->SetOnMediaStatus({});
        FPlayer->Stop();
        FPlayer->SetVideoOutput(nullptr);
        FPlayer.reset();
    }
    if (FBrowser)
        ReleaseBrowser();
}

bool TQuarvelMediaPlayer::IsDesigning() const
{
    return ComponentState().testFlag(fw::csDesigning);
}

bool TQuarvelMediaPlayer::IsDestroying() const
{
    return ComponentState().testFlag(fw::csDestroying);
}

bool TQuarvelMediaPlayer::IsLocalKind() const
{
    return FKind == TQuarvelMediaKind::mkVideo || FKind == TQuarvelMediaKind::mkAudio;
}

// A plain web page is left out, as it has no player that could be expected to follow commands.
// Play, Pause, Seek and the volume and loop settings therefore do nothing to one.
bool TQuarvelMediaPlayer::IsWebPlayerKind() const
{
    return FKind == TQuarvelMediaKind::mkWebMedia || FKind == TQuarvelMediaKind::mkYouTube
        || FKind == TQuarvelMediaKind::mkVimeo;
}

// ---------------------------------------------------------------- properties

void TQuarvelMediaPlayer::SetSource(const QString& Value)
{
    // Setting the same source again does not reload it; Load does.
    if (FSource == Value)
        return;
    // While the form is being read, the source may arrive before other properties such as volume
    // or auto-play, so it is just stored and Loaded does the loading. In the designer nothing is
    // loaded at all.
    if (ComponentState().testFlag(fw::csLoading) || ComponentState().testFlag(fw::csReading) || IsDesigning()) {
        FSource = Value;
        FKind = DetectKind(Value);
        Repaint();
        return;
    }
    Load(Value);
}

void TQuarvelMediaPlayer::SetTitle(const QString& Value)
{
    if (FTitle == Value)
        return;
    FTitle = Value;
    Repaint();
}

// Local playback needs no call, since HandleEnded reads the field when the end comes. The script
// reaches a media element in the page itself; an embedded site player got its loop setting in its
// address when it was loaded.
void TQuarvelMediaPlayer::SetLoop(bool Value)
{
    FLoop = Value;
    if (IsWebPlayerKind())
        RunScript(QStringLiteral("var v=document.querySelector(\"video,audio\");if(v){v.loop=%1;}")
                      .arg(Value ? QStringLiteral("true") : QStringLiteral("false")));
}

void TQuarvelMediaPlayer::SetVolume(float Value)
{
    FVolume = std::clamp(Value, 0.0f, 1.0f);
    ApplyVolume();
}

void TQuarvelMediaPlayer::SetMuted(bool Value)
{
    if (FMuted == Value)
        return;
    FMuted = Value;
    ApplyVolume();
    Repaint();
}

void TQuarvelMediaPlayer::SetShowControls(bool Value)
{
    if (FShowControls == Value)
        return;
    FShowControls = Value;
    // Showing or hiding the bar changes ContentRect, so the video or browser has to be resized
    // with it.
    LayoutHost();
    Repaint();
}

void TQuarvelMediaPlayer::SetPlaceholderText(const QString& Value)
{
    if (FPlaceholderText == Value)
        return;
    FPlaceholderText = Value;
    Repaint();
}

void TQuarvelMediaPlayer::SetBackgroundColor(fw::TAlphaColor Value)
{
    if (fw::AssignChanged(FBackgroundColor, Value))
        Repaint();
}

void TQuarvelMediaPlayer::SetBarColor(fw::TAlphaColor Value)
{
    if (fw::AssignChanged(FBarColor, Value))
        Repaint();
}

void TQuarvelMediaPlayer::SetControlColor(fw::TAlphaColor Value)
{
    if (fw::AssignChanged(FControlColor, Value))
        Repaint();
}

void TQuarvelMediaPlayer::SetTextColor(fw::TAlphaColor Value)
{
    if (fw::AssignChanged(FTextColor, Value))
        Repaint();
}

void TQuarvelMediaPlayer::SetCornerRadius(float Value)
{
    if (FCornerRadius == Value)
        return;
    FCornerRadius = std::max(0.0f, Value);
    Repaint();
}

void TQuarvelMediaPlayer::SetAccentStyle(TQuarvelButtonStyle Value)
{
    if (fw::AssignChanged(FAccentStyle, Value))
        Repaint();
}

void TQuarvelMediaPlayer::SetAccentColor(fw::TAlphaColor Value)
{
    if (fw::AssignChanged(FAccentColor, Value))
        Repaint();
}

void TQuarvelMediaPlayer::SetStyleController(TQuarvelStyleController* Value)
{
    if (FStyleController == Value)
        return;
    RelinkStyleController(this, FStyleController, Value, fw::TNotifyEvent(this, &TQuarvelMediaPlayer::ApplyStyles));
    // Unlinking leaves the colours last taken from the controller in place.
    if (Value)
        ApplyStyles(Value);
}

// Runs when a controller is linked and again whenever it reports a change. The fields are written
// directly, so that one repaint covers them all.
void TQuarvelMediaPlayer::ApplyStyles(fw::TObject*)
{
    if (IsDestroying() || !FStyleController)
        return;
    const TQuarvelMediaPlayerStyles* Styles = FStyleController->MediaPlayerStyles();
    if (!Styles)
        return;
    // A colour of 0 means the controller does not define it, and the control keeps its own.
    if (Styles->BackgroundColor() != 0)
        FBackgroundColor = Styles->BackgroundColor();
    if (Styles->BarColor() != 0)
        FBarColor = Styles->BarColor();
    if (Styles->ControlColor() != 0)
        FControlColor = Styles->ControlColor();
    if (Styles->TextColor() != 0)
        FTextColor = Styles->TextColor();
    if (Styles->AccentColor() != 0) {
        FAccentColor = Styles->AccentColor();
        // Without the custom style, EffectiveAccentColor would go on passing the previous style
        // along with the new colour.
        FAccentStyle = TQuarvelButtonStyle::bsCustomColour;
    }
    // Zero is a real radius, square corners, so here a negative value stands for undefined.
    if (Styles->CornerRadius() >= 0)
        FCornerRadius = Styles->CornerRadius();
    Repaint();
}

// ---------------------------------------------------------------- times

double TQuarvelMediaPlayer::Duration() const
{
    // Zero stands for "not known" and covers web kinds and files not yet open; HitPart then offers
    // no seeking and PaintBar draws no knob.
    if (!IsLocalKind() || !FPlayer || !FPlayer->HasMedia())
        return 0;
    return std::max(0.0, double(FPlayer->Duration()) / double(fw::MediaTimeScale));
}

double TQuarvelMediaPlayer::CurrentTime() const
{
    if (!IsLocalKind() || !FPlayer || !FPlayer->HasMedia())
        return 0;
    return double(FPlayer->CurrentTime()) / double(fw::MediaTimeScale);
}

// ---------------------------------------------------------------- state

void TQuarvelMediaPlayer::SetState(TQuarvelMediaState Value)
{
    if (FState == Value)
        return;
    FState = Value;
    FTimer->SetEnabled(Value == TQuarvelMediaState::mpsPlaying);
    Repaint();
    if (!IsDestroying() && FOnStateChange)
        FOnStateChange(this);
}

void TQuarvelMediaPlayer::Fail(const QString& AMessage)
{
    // The message is stored before the state changes, because the repaint and the state handler
    // may already read it.
    FErrorMessage = AMessage;
    if (FVideo)
        FVideo->SetVisible(false);
    // The content area shows the message; a browser's own view would lie over it.
    HideBrowser();
    QPointer<TQuarvelMediaPlayer> Guard(this);
    SetState(TQuarvelMediaState::mpsError);
    if (!Guard)
        return;
    if (FOnError)
        FOnError(this, AMessage);
}

// Local muting plays at volume 0 and leaves FVolume alone, so unmuting brings the old level back.
// A web player is sent volume and mute as two separate commands.
void TQuarvelMediaPlayer::ApplyVolume()
{
    if (FPlayer && FPlayer->HasMedia())
        FPlayer->SetVolume(FMuted ? 0.0f : FVolume);
    if (!IsWebPlayerKind())
        return;
    const QString Volume = VolumeText();
    // A media element takes 0 to 1, the site's player a whole number from 0 to 100: a volume of
    // 0.35 is sent as 0.35 to the one and as 35 to the other.
    PlayerCommand(QStringLiteral("v.volume=%1;").arg(Volume), QStringLiteral("setVolume"),
        QStringLiteral("[%1]").arg(std::lround(double(FVolume) * 100)));
    if (FMuted)
        PlayerCommand(QStringLiteral("v.muted=true;"), QStringLiteral("mute"), QStringLiteral("\"\""));
    else
        PlayerCommand(QStringLiteral("v.muted=false;"), QStringLiteral("unMute"), QStringLiteral("\"\""));
}

// ---------------------------------------------------------------- loading

void TQuarvelMediaPlayer::Load(const QString& ASource)
{
    QPointer<TQuarvelMediaPlayer> Guard(this);
    // The old source has to be gone before the new kind is set, since Unload resets the kind. It
    // also raises the state event, whose handler may delete this control.
    Unload();
    if (!Guard)
        return;
    FSource = ASource;
    FKind = DetectKind(ASource);
    FErrorMessage.clear();
    if (IsDesigning() || FKind == TQuarvelMediaKind::mkNone) {
        SetState(TQuarvelMediaState::mpsEmpty);
        // Unload has normally left the state at mpsEmpty already, so SetState returns early and
        // the new title or placeholder needs its own repaint.
        Repaint();
        return;
    }
    SetState(TQuarvelMediaState::mpsLoading);
    if (!Guard)
        return;
    // The video control and the browser are both parented to the host, so it must exist and have
    // its size before either loader runs.
    EnsureHost();
    LayoutHost();
    if (IsLocalKind())
        LoadLocal(MediaPlayerStripFileScheme(ASource));
    else
        LoadWeb();
}

void TQuarvelMediaPlayer::EnsureHost()
{
    if (FHost)
        return;
    FHost = new fw::TLayout(this);
    FHost->SetStored(false);
    // The host and the video control ignore the pointer, so a click on the picture reaches this
    // control and toggles playback.
    FHost->SetHitTest(false);
    FHost->SetParent(this);
}

void TQuarvelMediaPlayer::LayoutHost()
{
    if (FHost)
        FHost->SetBoundsRect(ContentRect());
}

void TQuarvelMediaPlayer::LoadLocal(const QString& AFileName)
{
    try {
        // A folder fails this test as well as a missing file. The message names just the file, not
        // its path.
        if (!QFileInfo(AFileName).isFile()) {
            Fail(QStringLiteral("File not found: ") + QFileInfo(AFileName).fileName());
            return;
        }
        // The player and the video control are made once and reused by later loads; Unload merely
        // clears the one and hides the other. The player belongs to its unique_ptr, the video
        // control to this component.
        if (!FPlayer) {
            FPlayer = std::make_unique<fw::TMediaPlayer>(nullptr);
            FPlayer->SetOnMediaStatus(fw::TNotifyEvent(this, &TQuarvelMediaPlayer::PlayerStatusChanged));
        }
        if (!FVideo) {
            FVideo = new fw::TMediaPlayerControl(this);
            FVideo->SetStored(false);
            FVideo->SetParent(FHost);
            FVideo->SetAlign(fw::TAlignLayout::Client);
            FVideo->SetHitTest(false);
        }
        // Stays hidden until MediaOpened knows that the file has opened and is not audio.
        FVideo->SetVisible(false);
        FPlayer->SetVideoOutput(FVideo);
        // The framework's player opens the file in the background and reports how it went
        // (PlayerStatusChanged); the state stays mpsLoading until then.
        FPlayer->SetFileName(AFileName);
    } catch (const std::exception& E) {
        Fail(QString::fromUtf8(E.what()));
    }
}

void TQuarvelMediaPlayer::PlayerStatusChanged(fw::TObject*)
{
    // Reports outside the loading state are ignored, such as one that arrives after Unload or
    // during playback. While the status is neither invalid nor backed by media, loading simply
    // goes on.
    if (IsDestroying() || FState != TQuarvelMediaState::mpsLoading || !IsLocalKind() || !FPlayer)
        return;
    if (FPlayer->Status() == fw::TMediaStatus::Invalid)
        Fail(MediaPlayerNotPlayableText());
    else if (FPlayer->HasMedia())
        MediaOpened();
}

void TQuarvelMediaPlayer::MediaOpened()
{
    FIsAudio = FKind == TQuarvelMediaKind::mkAudio;
    if (FVideo)
        FVideo->SetVisible(!FIsAudio);
    // ApplyVolume skips a player without media, so a volume set earlier has to be applied now that
    // the file is open.
    ApplyVolume();
    QPointer<TQuarvelMediaPlayer> Guard(this);
    SetState(TQuarvelMediaState::mpsReady);
    // The state is tested again because the handler for mpsReady may have loaded another source or
    // started playback itself.
    if (Guard && FAutoPlay && FState == TQuarvelMediaState::mpsReady)
        Play();
}

// Returns to the empty state but keeps FSource, the player and the host. The state event comes
// last, so that its handler finds everything already reset.
void TQuarvelMediaPlayer::Unload()
{
    FTimer->SetEnabled(false);
    FDragging = false;
    // Otherwise a return to the foreground could act on a pause that belonged to the previous
    // source.
    FPausedByApp = false;
    if (FPlayer) {
        FPlayer->Stop();
        FPlayer->Clear();
    }
    if (FVideo)
        FVideo->SetVisible(false);
    if (FBrowser)
        ReleaseBrowser();
    FPendingHtml.clear();
    FIsAudio = false;
    FOpenInBrowser = false;
    FKind = TQuarvelMediaKind::mkNone;
    FErrorMessage.clear();
    SetState(TQuarvelMediaState::mpsEmpty);
}

// ---------------------------------------------------------------- playback

void TQuarvelMediaPlayer::Play()
{
    if (IsLocalKind()) {
        if (!FPlayer || !FPlayer->HasMedia())
            return;
        // Calls while loading, after an error or during playback are ignored.
        if (FState != TQuarvelMediaState::mpsReady && FState != TQuarvelMediaState::mpsPaused
            && FState != TQuarvelMediaState::mpsEnded)
            return;
        try {
            // A finished file stands at its end, so it is rewound first; from mpsPaused playback
            // goes on where it was.
            if (FState == TQuarvelMediaState::mpsEnded)
                FPlayer->SetCurrentTime(0);
            FPlayer->Play();
            FTicksSincePlay = 0;
            SetState(TQuarvelMediaState::mpsPlaying);
        } catch (const std::exception& E) {
            Fail(QString::fromUtf8(E.what()));
        }
        return;
    }
    if (!IsWebPlayerKind())
        return;
    // Reached by clicking the content area as well as by calling Play. The state stays mpsReady,
    // so each further call opens the address again.
    if (FOpenInBrowser) {
        OpenInSystemBrowser(FSource.trimmed());
        return;
    }
    // FState does not follow the page: it stays mpsWeb, so TogglePlay on a web source sends play
    // each time.
    PlayerCommand(QStringLiteral("v.play();"), QStringLiteral("playVideo"), QStringLiteral("\"\""));
}

void TQuarvelMediaPlayer::Pause()
{
    if (IsLocalKind()) {
        if (FState != TQuarvelMediaState::mpsPlaying || !FPlayer)
            return;
        try {
            // The framework's Stop serves as the pause here; going back to the start is left to
            // our own Stop, which seeks to 0.
            FPlayer->Stop();
            SetState(TQuarvelMediaState::mpsPaused);
        } catch (const std::exception& E) {
            Fail(QString::fromUtf8(E.what()));
        }
        return;
    }
    if (IsWebPlayerKind())
        PlayerCommand(QStringLiteral("v.pause();"), QStringLiteral("pauseVideo"), QStringLiteral("\"\""));
}

// Pauses, then goes to the beginning. A local file that was playing or had ended finishes in
// mpsPaused, while one that was merely ready stays mpsReady.
void TQuarvelMediaPlayer::Stop()
{
    QPointer<TQuarvelMediaPlayer> Guard(this);
    Pause();
    if (!Guard)
        return;
    if (IsLocalKind()) {
        Seek(0);
        if (FState == TQuarvelMediaState::mpsPlaying || FState == TQuarvelMediaState::mpsEnded)
            SetState(TQuarvelMediaState::mpsPaused);
        return;
    }
    if (FKind != TQuarvelMediaKind::mkNone)
        PlayerCommand(QStringLiteral("v.currentTime=0;"), QStringLiteral("seekTo"), QStringLiteral("[0,true]"));
}

void TQuarvelMediaPlayer::TogglePlay()
{
    if (FState == TQuarvelMediaState::mpsPlaying)
        Pause();
    else
        Play();
}

void TQuarvelMediaPlayer::Seek(double ASeconds)
{
    if (IsLocalKind()) {
        if (!FPlayer || !FPlayer->HasMedia())
            return;
        try {
            // Out-of-range times go to the nearest end: 500 in a 200 second file means 200, and -3
            // means 0.
            const double S = std::clamp(ASeconds, 0.0, std::max(0.0, Duration()));
            FPlayer->SetCurrentTime(fw::TMediaTime(std::llround(S * double(fw::MediaTimeScale))));
            QPointer<TQuarvelMediaPlayer> Guard(this);
            // Leaving the ended state matters: Play rewinds from mpsEnded and would throw the
            // chosen position away.
            if (FState == TQuarvelMediaState::mpsEnded)
                SetState(TQuarvelMediaState::mpsPaused);
            if (Guard)
                Repaint();
        } catch (const std::exception&) {
            // A failed seek leaves the position where it was.
        }
        return;
    }
    // NaN and infinity cannot be rounded to an integer, so they are turned away here. Web players
    // are moved by whole seconds: 12.6 is sent as 13.
    if (!IsWebPlayerKind() || !std::isfinite(ASeconds))
        return;
    const long long S = std::llround(ASeconds);
    PlayerCommand(
        QStringLiteral("v.currentTime=%1;").arg(S), QStringLiteral("seekTo"), QStringLiteral("[%1,true]").arg(S));
}

// Polls the player to find the end of a file or a stop that did not come from this control, then
// reports the position and moves the bar.
void TQuarvelMediaPlayer::PositionTick(fw::TObject*)
{
    if (FState != TQuarvelMediaState::mpsPlaying || !FPlayer || !FPlayer->HasMedia()) {
        FTimer->SetEnabled(false);
        return;
    }
    ++FTicksSincePlay;
    double P = 0;
    double D = 0;
    bool Playing = false;
    try {
        P = double(FPlayer->CurrentTime()) / double(fw::MediaTimeScale);
        D = double(FPlayer->Duration()) / double(fw::MediaTimeScale);
        Playing = FPlayer->State() == fw::TMediaState::Playing;
    } catch (const std::exception&) {
        // A failed reading is skipped, and the timer, still running, tries again at the next tick.
        return;
    }
    QPointer<TQuarvelMediaPlayer> Guard(this);
    // In a 200 second file the end is taken at 199.95 even if the player still says it is playing.
    // If it stopped by itself, 199.6 still counts as ended, while 120 becomes a pause. The tick
    // count allows a player that has just been started two ticks to get going, so a stop is
    // believed from the third, after about 750 ms.
    if (D > 0 && P >= D - MediaPlayerEndSlack)
        HandleEnded();
    else if (!Playing && FTicksSincePlay > 2) {
        if (D > 0 && P >= D - MediaPlayerStoppedEndSlack)
            HandleEnded();
        else
            SetState(TQuarvelMediaState::mpsPaused);
    }
    // Ending or pausing has already been reported as a state change. After a loop restart the
    // state is still mpsPlaying, so the position event follows as usual.
    if (!Guard || FState != TQuarvelMediaState::mpsPlaying)
        return;
    if (FOnPositionChange)
        FOnPositionChange(this);
    if (Guard)
        Repaint();
}

// A looping file starts over without leaving mpsPlaying, so listeners get neither a state change
// nor the ended event. Resetting the tick count gives the restart the same grace period as Play.
void TQuarvelMediaPlayer::HandleEnded()
{
    if (FLoop) {
        try {
            FPlayer->SetCurrentTime(0);
            FPlayer->Play();
            FTicksSincePlay = 0;
        } catch (const std::exception& E) {
            Fail(QString::fromUtf8(E.what()));
        }
        return;
    }
    FPlayer->Stop();
    // The state handler runs first and may delete the control, so the ended event depends on the
    // guard.
    QPointer<TQuarvelMediaPlayer> Guard(this);
    SetState(TQuarvelMediaState::mpsEnded);
    if (Guard && FOnEnded)
        FOnEnded(this);
}

void TQuarvelMediaPlayer::ApplicationEvent(fw::TObject*, fw::TMessageBase* Message)
{
    if (IsDestroying() || !FPauseInBackground)
        return;
    const auto* M = dynamic_cast<const fw::TApplicationEventMessage*>(Message);
    if (!M)
        return;
    switch (M->Value().Event) {
    case fw::TApplicationEvent::EnteredBackground:
        if (FState != TQuarvelMediaState::mpsPlaying)
            return;
        // Records that the pause was not the user's. A file already paused when the application
        // goes to the background returns above, and so is not started on the way back.
        FPausedByApp = true;
        Pause();
        return;
    case fw::TApplicationEvent::BecameActive:
        if (!FPausedByApp)
            return;
        FPausedByApp = false;
        // The state may have changed in the background, through Stop, Load or an error handler,
        // and playback resumes only from a pause.
        if (FState == TQuarvelMediaState::mpsPaused)
            Play();
        return;
    default:
        return;
    }
}

// ---------------------------------------------------------------- lifecycle

void TQuarvelMediaPlayer::Loaded()
{
    fw::TControl::Loaded();
    if (FSource.isEmpty() || IsDesigning()) {
        FKind = DetectKind(FSource);
        return;
    }
    Load(FSource);
}

void TQuarvelMediaPlayer::Resize()
{
    fw::TControl::Resize();
    LayoutHost();
    Repaint();
}

// Components linked to this control may be freed elsewhere, and clearing the pointers here keeps
// later calls from using them. The player is taken off the video control first, or it would keep
// drawing to an object that is going away.
void TQuarvelMediaPlayer::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TControl::Notification(AComponent, Operation);
    if (Operation != fw::TOperation::opRemove)
        return;
    if (AComponent == FStyleController)
        FStyleController = nullptr;
    if (IsOwnBrowser(AComponent))
        FBrowser = nullptr;
    if (AComponent == FVideo) {
        if (FPlayer)
            FPlayer->SetVideoOutput(nullptr);
        FVideo = nullptr;
    }
    if (AComponent == FHost)
        FHost = nullptr;
}

void RegisterMediaPlayerClasses()
{
    // The initialiser of a local static runs once, so repeated calls register the classes a single
    // time.
    static const bool Done = [] {
        fw::RegisterClass<TQuarvelMediaPlayer>();
        fw::RegisterEventType<TQuarvelMediaErrorEvent>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel

#include "moc_Quarvel.MediaPlayer.cpp"
