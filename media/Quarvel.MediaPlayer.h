#pragma once
// The media player control: plays a local video or sound file through the framework's player,
// or shows a direct media link, a video-site link or any other web page in an embedded browser,
// with one state machine for every kind and its own background, placeholder and control bar.
// The web side needs the framework's web browser; built without it, web kinds end in mpsError.

#include "controls/Quarvel.ButtonStyle.h"
#include "core/Quarvel.CSSHolder.h"

#include "framework/Controls.h"
#include "framework/Event.h"

#include <QString>

#include <memory>

namespace fw {
class TLayout;
class TMediaPlayer;
class TMediaPlayerControl;
class TTimer;
class TWebBrowser;
class TMessageBase;
} // namespace fw

namespace Quarvel {

class TQuarvelStyleController;

inline namespace MediaPlayerEnums {
Q_NAMESPACE

enum class TQuarvelMediaKind : uint8_t { mkNone, mkVideo, mkAudio, mkWebMedia, mkYouTube, mkVimeo, mkWebPage };
Q_ENUM_NS(TQuarvelMediaKind)

enum class TQuarvelMediaState : uint8_t {
    mpsEmpty,
    mpsLoading,
    mpsReady,
    mpsPlaying,
    mpsPaused,
    mpsEnded,
    mpsWeb,
    mpsError
};
Q_ENUM_NS(TQuarvelMediaState)

} // namespace MediaPlayerEnums

using TQuarvelMediaErrorEvent = fw::TEvent<void(fw::TObject* Sender, const QString& ErrorMessage)>;

/// The hosts of the two video sites, which the site patterns and addresses are built from. The
/// defaults are placeholders; an application that embeds real sites sets its own before loading.
struct TQuarvelVideoSiteHosts {
    QString FirstShortHost = QStringLiteral("vid.example"); ///< the first site's short links
    QString FirstMainHost = QStringLiteral("video.example"); ///< the first site's main host
    /// Added to the main host's second-level name for its privacy-enhanced variant.
    QString FirstPrivacySuffix = QStringLiteral("-nocookie");
    QString SecondHost = QStringLiteral("clips.example"); ///< the second site
    /// The second site's player address for one video, ending in "/video/".
    QString SecondPlayerAddress = QStringLiteral("https://player.clips.example/video/");
};

/// The hosts in use; changing them takes effect at the next detection or load.
const TQuarvelVideoSiteHosts& VideoSiteHosts();
void SetVideoSiteHosts(const TQuarvelVideoSiteHosts& Value);

class TQuarvelMediaPlayer : public fw::TControl, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.Types.h")
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_CLASSINFO("default:ClipChildren", "true")
    Q_CLASSINFO("default:AutoCapture", "true")
    Q_PROPERTY(QString Source READ Source WRITE SetSource)
    Q_CLASSINFO("default:Source", "")
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_CLASSINFO("default:Title", "")
    Q_PROPERTY(bool AutoPlay READ AutoPlay WRITE SetAutoPlay)
    Q_CLASSINFO("default:AutoPlay", "false")
    Q_PROPERTY(bool Loop READ Loop WRITE SetLoop)
    Q_CLASSINFO("default:Loop", "false")
    Q_PROPERTY(float Volume READ Volume WRITE SetVolume)
    Q_CLASSINFO("stored:Volume", "IsVolumeStored")
    Q_CLASSINFO("default:Volume", "nodefault")
    Q_PROPERTY(bool Muted READ Muted WRITE SetMuted)
    Q_CLASSINFO("default:Muted", "false")
    Q_PROPERTY(bool ShowControls READ ShowControls WRITE SetShowControls)
    Q_CLASSINFO("default:ShowControls", "true")
    Q_PROPERTY(bool PauseInBackground READ PauseInBackground WRITE SetPauseInBackground)
    Q_CLASSINFO("default:PauseInBackground", "true")
    Q_PROPERTY(QString PlaceholderText READ PlaceholderText WRITE SetPlaceholderText)
    Q_CLASSINFO("default:PlaceholderText", "No media")
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "$FF000000")
    Q_PROPERTY(uint BarColor READ BarColor WRITE SetBarColor)
    Q_CLASSINFO("default:BarColor", "$FF1E1E1E")
    Q_PROPERTY(uint ControlColor READ ControlColor WRITE SetControlColor)
    Q_CLASSINFO("default:ControlColor", "$FFFFFFFF")
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "$CCFFFFFF")
    Q_PROPERTY(float CornerRadius READ CornerRadius WRITE SetCornerRadius)
    Q_CLASSINFO("stored:CornerRadius", "IsCornerRadiusStored")
    Q_CLASSINFO("default:CornerRadius", "nodefault")
    Q_PROPERTY(Quarvel::AdvancedButtonEnums::TQuarvelButtonStyle AccentStyle READ AccentStyle WRITE SetAccentStyle)
    Q_CLASSINFO("default:AccentStyle", "bsPrimary")
    Q_PROPERTY(uint AccentColor READ AccentColor WRITE SetAccentColor)
    Q_CLASSINFO("default:AccentColor", "$FF007BFF")
    Q_PROPERTY(QString YouTubeEmbedPage READ YouTubeEmbedPage WRITE SetYouTubeEmbedPage)
    Q_CLASSINFO("default:YouTubeEmbedPage", "")
    Q_PROPERTY(QString YouTubeOrigin READ YouTubeOrigin WRITE SetYouTubeOrigin)
    Q_CLASSINFO("default:YouTubeOrigin", "")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(fw::TNotifyEvent OnStateChange READ OnStateChange WRITE SetOnStateChange)
    Q_PROPERTY(fw::TNotifyEvent OnPositionChange READ OnPositionChange WRITE SetOnPositionChange)
    Q_PROPERTY(fw::TNotifyEvent OnEnded READ OnEnded WRITE SetOnEnded)
    Q_PROPERTY(Quarvel::TQuarvelMediaErrorEvent OnError READ OnError WRITE SetOnError)
public:
    /// The bar part under the pointer.
    enum class TPart : uint8_t { ppNone, ppPlay, ppSeek, ppMute, ppArea };
    Q_ENUM(TPart)

    explicit TQuarvelMediaPlayer(fw::TComponent* AOwner);
    ~TQuarvelMediaPlayer() override;

    /// By default empty. Setting another value loads it (at run time).
    const QString& Source() const { return FSource; }
    void SetSource(const QString& Value);
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& Value);
    /// By default False; read at the next load.
    bool AutoPlay() const { return FAutoPlay; }
    void SetAutoPlay(bool Value) { FAutoPlay = Value; }
    bool Loop() const { return FLoop; }
    void SetLoop(bool Value);
    /// 0..1, by default 1.
    float Volume() const { return FVolume; }
    void SetVolume(float Value);
    bool Muted() const { return FMuted; }
    void SetMuted(bool Value);
    /// By default True; the bar shows for local files and an empty player only.
    bool ShowControls() const { return FShowControls; }
    void SetShowControls(bool Value);
    /// By default True: playback pauses while the application is in the background.
    bool PauseInBackground() const { return FPauseInBackground; }
    void SetPauseInBackground(bool Value) { FPauseInBackground = Value; }
    const QString& PlaceholderText() const { return FPlaceholderText; }
    void SetPlaceholderText(const QString& Value);
    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor BarColor() const { return FBarColor; }
    void SetBarColor(fw::TAlphaColor Value);
    fw::TAlphaColor ControlColor() const { return FControlColor; }
    void SetControlColor(fw::TAlphaColor Value);
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value);
    /// By default 0; negative values store 0.
    float CornerRadius() const { return FCornerRadius; }
    void SetCornerRadius(float Value);
    TQuarvelButtonStyle AccentStyle() const { return FAccentStyle; }
    void SetAccentStyle(TQuarvelButtonStyle Value);
    fw::TAlphaColor AccentColor() const { return FAccentColor; }
    void SetAccentColor(fw::TAlphaColor Value);
    /// The page that embeds the first video site's player, "{id}" standing for the video id;
    /// empty: such links open in the system browser instead.
    const QString& YouTubeEmbedPage() const { return FYouTubeEmbedPage; }
    void SetYouTubeEmbedPage(const QString& Value) { FYouTubeEmbedPage = Value; }
    /// Kept and streamed; nothing reads it.
    const QString& YouTubeOrigin() const { return FYouTubeOrigin; }
    void SetYouTubeOrigin(const QString& Value) { FYouTubeOrigin = Value; }
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);

    fw::TNotifyEvent OnStateChange() const { return FOnStateChange; }
    void SetOnStateChange(const fw::TNotifyEvent& Value) { FOnStateChange = Value; }
    fw::TNotifyEvent OnPositionChange() const { return FOnPositionChange; }
    void SetOnPositionChange(const fw::TNotifyEvent& Value) { FOnPositionChange = Value; }
    fw::TNotifyEvent OnEnded() const { return FOnEnded; }
    void SetOnEnded(const fw::TNotifyEvent& Value) { FOnEnded = Value; }
    TQuarvelMediaErrorEvent OnError() const { return FOnError; }
    void SetOnError(const TQuarvelMediaErrorEvent& Value) { FOnError = Value; }

    TQuarvelMediaKind Kind() const { return FKind; }
    TQuarvelMediaState State() const { return FState; }
    const QString& ErrorMessage() const { return FErrorMessage; }
    /// Seconds; 0 without local media.
    double Duration() const;
    bool IsAudio() const { return FIsAudio; }
    fw::TWebBrowser* WebBrowser() const { return FBrowser; }
    /// Seconds; writing seeks.
    double CurrentTime() const;
    void SetCurrentTime(double Value) { Seek(Value); }

    void Load(const QString& ASource);
    void Unload();
    void Play();
    void Pause();
    void Stop();
    void TogglePlay();
    void Seek(double ASeconds);

    static TQuarvelMediaKind DetectKind(const QString& ASource);
    static QString YouTubeID(const QString& AURL);
    static QString VimeoID(const QString& AURL);

    /// The player page for a media link, as LoadWeb hands it to the browser.
    QString BuildMediaPage() const;
    /// The first video site's query for a video id.
    QString YouTubeQuery(const QString& AID) const;
    /// The address a first-site link is embedded at through YouTubeEmbedPage.
    QString YouTubeEmbedAddress(const QString& AID) const;
    /// The second video site's player address for a video id, with its query.
    QString VimeoPlayerAddress(const QString& AID) const;
    /// The script one page command runs (the frame branch first, then the media element's).
    static QString PlayerCommandScript(const QString& AScript, const QString& AFunc, const QString& AArgs);
    /// The volume as the page scripts write it: two decimals, a point whatever the locale.
    QString VolumeText() const;
    /// "m:ss", or "h:mm:ss" from an hour on.
    static QString FormatMediaTime(double ASeconds);

    // ---- the bar's geometry, in local coordinates
    bool ControlsVisible() const;
    fw::TRectF BarRect() const;
    fw::TRectF ContentRect() const;
    fw::TRectF PlayButtonRect() const;
    fw::TRectF MuteButtonRect() const;
    fw::TRectF TimeTextRect() const;
    fw::TRectF TrackRect() const;
    TPart HitPart(const fw::TPointF& P) const;
    float FractionAt(float X) const;
    /// The text the content area shows now ("" when none).
    QString ContentText() const;
    QString DisplayTitle() const;
    /// True when a first-site link waits to be opened in the system browser.
    bool OpenInBrowserMode() const { return FOpenInBrowser; }

    Q_INVOKABLE bool IsVolumeStored() const { return FVolume != 1.0f; }
    Q_INVOKABLE bool IsCornerRadiusStored() const { return FCornerRadius != 0.0f; }

    void Loaded() override;

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void MouseMove(fw::TShiftState Shift, float X, float Y) override;
    void MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void Paint() override;
    void Resize() override;
    fw::TSizeF GetDefaultSize() const override { return { 480, 320 }; }

private:
    bool IsLocalKind() const;
    bool IsWebPlayerKind() const;
    bool IsDesigning() const;
    bool IsDestroying() const;
    void SetState(TQuarvelMediaState Value);
    void Fail(const QString& AMessage);
    void ApplyVolume();
    void ApplyStyles(fw::TObject* Sender);
    void EnsureHost();
    void LayoutHost();
    void LoadLocal(const QString& AFileName);
    void PlayerStatusChanged(fw::TObject* Sender);
    void MediaOpened();
    void PositionTick(fw::TObject* Sender);
    void HandleEnded();
    void ApplicationEvent(fw::TObject* Sender, fw::TMessageBase* Message);
    void LoadWeb();
    void LoadHtml(const QString& AHtml, const QString& ABase, bool ANewBrowser);
    void PlayerCommand(const QString& AScript, const QString& AFunc, const QString& AArgs);
    void RunScript(const QString& AScript);
    void ReleaseBrowser();
    bool IsOwnBrowser(const fw::TComponent* AComponent) const;
    void HideBrowser();
    void OpenInSystemBrowser(const QString& AAddress);
    void PageFinished(fw::TObject* Sender);
    void PageFailed(fw::TObject* Sender);
    void PaintContent();
    void PaintBar();
    fw::TAlphaColor EffectiveAccentColor() const;

    QString FSource;
    QString FTitle;
    TQuarvelMediaKind FKind = TQuarvelMediaKind::mkNone;
    TQuarvelMediaState FState = TQuarvelMediaState::mpsEmpty;
    QString FErrorMessage;
    bool FAutoPlay = false;
    bool FLoop = false;
    float FVolume = 1;
    bool FMuted = false;
    bool FShowControls = true;
    bool FPauseInBackground = true;
    QString FPlaceholderText = QStringLiteral("No media");
    fw::TAlphaColor FBackgroundColor = 0xFF000000;
    fw::TAlphaColor FBarColor = 0xFF1E1E1E;
    fw::TAlphaColor FControlColor = 0xFFFFFFFF;
    fw::TAlphaColor FTextColor = 0xCCFFFFFF;
    float FCornerRadius = 0;
    TQuarvelButtonStyle FAccentStyle = TQuarvelButtonStyle::bsPrimary;
    fw::TAlphaColor FAccentColor = 0xFF007BFF;
    QString FYouTubeEmbedPage;
    QString FYouTubeOrigin;
    TQuarvelStyleController* FStyleController = nullptr;
    fw::TNotifyEvent FOnStateChange;
    fw::TNotifyEvent FOnPositionChange;
    fw::TNotifyEvent FOnEnded;
    TQuarvelMediaErrorEvent FOnError;
    fw::TLayout* FHost = nullptr;
    std::unique_ptr<fw::TMediaPlayer> FPlayer;
    fw::TMediaPlayerControl* FVideo = nullptr;
    fw::TWebBrowser* FBrowser = nullptr;
    std::unique_ptr<fw::TTimer> FTimer;
    int32_t FAppEventID = 0;
    bool FIsAudio = false;
    TPart FPressed = TPart::ppNone;
    bool FDragging = false;
    float FDragFraction = 0;
    int32_t FTicksSincePlay = 0;
    bool FPausedByApp = false;
    bool FOpenInBrowser = false;
    QString FPendingHtml;
    QString FPendingBase;
};

void RegisterMediaPlayerClasses();

} // namespace Quarvel
