// The media player's web side: the generated player page for media links, the video sites'
// addresses, the embedded browser's life and the page commands. Without the framework's web
// browser only the open-in-system-browser path of the first video site remains.

#include "media/Quarvel.MediaPlayer.Internal.h"
#include "media/Quarvel.MediaPlayer.h"

#include "framework/Platform.h"
#include "framework/Shapes.h"
#include "framework/SysUtils.h"
#include "framework/Threads.h"

#ifdef QUARVEL_WEBENGINE
#include "framework/WebBrowser.h"
#endif

#include <QPointer>
#include <QRegularExpression>
#include <QUrl>

namespace Quarvel {

namespace {

// The link is placed inside a double-quoted attribute, so a quote in it would end the attribute
// early. The text is taken as raw: an "&amp;" already present becomes "&amp;amp;", which the page
// reads back as the original text.
QString MediaWebHtmlEncode(const QString& AText)
{
    QString Out;
    Out.reserve(AText.size() + 16);
    for (const QChar C : AText) {
        switch (C.unicode()) {
        case u'"':
            Out += QLatin1String("&quot;");
            break;
        case u'&':
            Out += QLatin1String("&amp;");
            break;
        case u'<':
            Out += QLatin1String("&lt;");
            break;
        case u'>':
            Out += QLatin1String("&gt;");
            break;
        default:
            Out += C;
        }
    }
    return Out;
}

} // namespace

QString TQuarvelMediaPlayer::VolumeText() const
{
    QString Text = fw::FormatFloat(QStringLiteral("0.00"), double(FVolume));
    // The formatter follows the locale, where 0.5 may read "0,50". The result goes into
    // JavaScript, which needs a point: "0.50".
    return Text.replace(fw::FormatSettings().DecimalSeparator, QLatin1Char('.'));
}

// The settings are written into the page as they stand at load time; later changes of volume, mute
// and loop reach it as scripts through RunScript. The element gets its own controls because the
// control's bar is hidden for web media.
QString TQuarvelMediaPlayer::BuildMediaPage() const
{
    const QString Link = FSource.trimmed();
    const QString Tag
        = IsAudioListExtension(MediaLinkExtension(Link)) ? QStringLiteral("audio") : QStringLiteral("video");
    QString Page = QStringLiteral(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
        "content=\"width=device-width,initial-scale=1\"><style>html,body{margin:0;height:100%;background:#000;"
        "overflow:hidden}video{width:100%;height:100%;object-fit:contain}audio{position:absolute;left:5%;"
        "width:90%;top:50%;transform:translateY(-50%)}</style></head><body><");
    Page += Tag;
    Page += QLatin1String(" id=\"m\" src=\"");
    Page += MediaWebHtmlEncode(Link);
    Page += QLatin1Char('"');
    Page += QLatin1String(" controls playsinline");
    if (FAutoPlay)
        Page += QLatin1String(" autoplay");
    if (FMuted)
        Page += QLatin1String(" muted");
    if (FLoop)
        Page += QLatin1String(" loop");
    Page += QLatin1String("></") + Tag + QLatin1Char('>');
    // Volume has no HTML attribute, so a script sets it once the element exists.
    Page += QLatin1String("<script>var m=document.getElementById(\"m\");m.volume=");
    Page += VolumeText();
    Page += QLatin1String(";</script></body></html>");
    return Page;
}

// The enablejsapi flag lets the embedded player listen to the messages that PlayerCommandScript
// posts. Looping a single video also needs a playlist made of that same id, hence the pair of
// parameters.
QString TQuarvelMediaPlayer::YouTubeQuery(const QString& AID) const
{
    QString Query = QStringLiteral("playsinline=1&rel=0&enablejsapi=1");
    if (FAutoPlay)
        Query += QLatin1String("&autoplay=1");
    if (FMuted)
        Query += QLatin1String("&mute=1");
    if (FLoop)
        Query += QLatin1String("&loop=1&playlist=") + AID;
    return Query;
}

QString TQuarvelMediaPlayer::YouTubeEmbedAddress(const QString& AID) const
{
    QString Address = FYouTubeEmbedPage;
    Address.replace(QLatin1String("{id}"), AID, Qt::CaseInsensitive);
    // An unchanged address means the configured page had no {id} placeholder, so the id goes in as
    // a parameter. "page/{id}" becomes "page/ID?" and "page" becomes "page?v=ID&", each followed
    // by the query.
    if (Address == FYouTubeEmbedPage)
        Address += (Address.contains(QLatin1Char('?')) ? QLatin1String("&v=") : QLatin1String("?v=")) + AID;
    Address += Address.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
    return Address + YouTubeQuery(AID);
}

QString TQuarvelMediaPlayer::VimeoPlayerAddress(const QString& AID) const
{
    // The id follows the configured address directly, so that address has to bring its own closing
    // slash. This site's mute parameter is "muted", where the other's is "mute".
    QString Address = VideoSiteHosts().SecondPlayerAddress + AID + QLatin1String("?playsinline=1");
    if (FAutoPlay)
        Address += QLatin1String("&autoplay=1");
    if (FMuted)
        Address += QLatin1String("&muted=1");
    if (FLoop)
        Address += QLatin1String("&loop=1");
    return Address;
}

// AScript runs with the element in the variable v. AFunc lands inside a quoted string, while AArgs
// is inserted as it is and must be a complete JavaScript value, such as [50,true] or a pair of
// quotes. Play, for instance, passes "v.play();" together with "playVideo", and whichever branch
// fits the page is the one that runs.
QString TQuarvelMediaPlayer::PlayerCommandScript(const QString& AScript, const QString& AFunc, const QString& AArgs)
{
    // An embedded site player hears commands as messages (to any origin, as its protocol
    // expects); a plain media element is driven directly.
    return QStringLiteral("var f=document.querySelector(\"iframe\");if(f&&f.contentWindow){f.contentWindow."
                          "postMessage(JSON.stringify({event:\"command\",func:\"")
        + AFunc + QLatin1String("\",args:") + AArgs + QLatin1String("}),\"*\");}")
        + QLatin1String("else{var v=document.querySelector(\"video,audio\");if(v){") + AScript + QLatin1String("}}");
}

void TQuarvelMediaPlayer::PlayerCommand(const QString& AScript, const QString& AFunc, const QString& AArgs)
{
    RunScript(PlayerCommandScript(AScript, AFunc, AArgs));
}

void TQuarvelMediaPlayer::OpenInSystemBrowser(const QString& AAddress)
{
    // The address is what the user pasted: only a plain web address goes out, whole, to the
    // desktop's URL handler, which starts no shell.
    const QUrl URL(AAddress, QUrl::StrictMode);
    if (!URL.isValid() || URL.host().isEmpty())
        return;
    const QString Scheme = URL.scheme().toLower();
    if (Scheme != QLatin1String("http") && Scheme != QLatin1String("https"))
        return;
    fw::OpenURLService().OpenURL(URL);
}

#ifdef QUARVEL_WEBENGINE

void TQuarvelMediaPlayer::LoadWeb()
{
    try {
        // With no embed page configured the video is not shown here. The state becomes mpsReady,
        // and a click on the content area leads through TogglePlay and Play to
        // OpenInSystemBrowser.
        if (FKind == TQuarvelMediaKind::mkYouTube && FYouTubeEmbedPage.isEmpty()) {
            FOpenInBrowser = true;
            SetState(TQuarvelMediaState::mpsReady);
            return;
        }
        bool NewBrowser = false;
        if (!FBrowser) {
            // The variable is set before the browser is created so that it is in place when the
            // browser starts. A value set from outside is left alone. It belongs to the process,
            // so it stays in force for browsers created later.
            if (FAutoPlay && qEnvironmentVariable(fw::WebBrowserArgumentsVariable).isEmpty())
                qputenv(fw::WebBrowserArgumentsVariable, fw::WebBrowserAutoPlayArgument);
            FBrowser = new fw::TWebBrowser(this);
            FBrowser->SetStored(false);
            FBrowser->SetWindowsEngine(fw::TWindowsEngine::EdgeIfAvailable);
            // The browser lives inside the host, so Load must call EnsureHost before it gets here.
            // This control owns the browser, the host only displays it.
            FBrowser->SetParent(FHost);
            FBrowser->SetAlign(fw::TAlignLayout::Client);
            FBrowser->SetOnDidFinishLoad(fw::TNotifyEvent(this, &TQuarvelMediaPlayer::PageFinished));
            FBrowser->SetOnDidFailLoadWithError(fw::TNotifyEvent(this, &TQuarvelMediaPlayer::PageFailed));
            NewBrowser = true;
        }
        FBrowser->SetVisible(true);
        FIsAudio = false;
        const QString Link = FSource.trimmed();
        switch (FKind) {
        case TQuarvelMediaKind::mkWebMedia:
            FIsAudio = IsAudioListExtension(MediaLinkExtension(Link));
            LoadHtml(BuildMediaPage(), Link, NewBrowser);
            break;
        case TQuarvelMediaKind::mkYouTube:
            // DetectKind chose this kind because the id was found, so the same lookup is repeated
            // here rather than storing the id.
            FBrowser->Navigate(YouTubeEmbedAddress(YouTubeID(FSource)));
            break;
        case TQuarvelMediaKind::mkVimeo:
            FBrowser->Navigate(VimeoPlayerAddress(VimeoID(FSource)));
            break;
        default:
            FBrowser->Navigate(Link);
            break;
        }
        // PageFinished reports, and PageFailed acts, only in this state, so page events have no
        // visible effect until it is set.
        SetState(TQuarvelMediaState::mpsWeb);
    } catch (const std::exception& E) {
        Fail(QString::fromUtf8(E.what()));
    }
}

void TQuarvelMediaPlayer::LoadHtml(const QString& AHtml, const QString& ABase, bool ANewBrowser)
{
    if (!FBrowser)
        return;
    if (ANewBrowser) {
        // A new browser takes the page only once its first, blank navigation is done.
        FPendingHtml = AHtml;
        FPendingBase = ABase;
        FBrowser->Navigate(QStringLiteral("about:blank"));
        return;
    }
    // A page left waiting from an earlier call must not be loaded by the next PageFinished on top
    // of this one.
    FPendingHtml.clear();
    FBrowser->LoadFromStrings(AHtml, ABase);
}

void TQuarvelMediaPlayer::RunScript(const QString& AScript)
{
    if (!FBrowser)
        return;
    try {
        FBrowser->EvaluateJavaScript(AScript);
    } catch (const std::exception&) {
        // A page that cannot take the command simply does not follow it.
    }
}

// Expects a browser to exist; Unload and the destructor check that first. The member is cleared
// before anything else, so that whatever runs during the teardown finds no browser to use.
void TQuarvelMediaPlayer::ReleaseBrowser()
{
    fw::TWebBrowser* Browser = FBrowser;
    FBrowser = nullptr;
    // The handlers come off before Stop, which could otherwise report a finished or failed load to
    // this control.
    Browser->SetOnDidFinishLoad({});
    Browser->SetOnDidFailLoadWithError({});
    try {
        Browser->Stop();
    } catch (const std::exception&) {
    }
    Browser->SetVisible(false);
    Browser->SetParent(nullptr);
    // A load may run from inside one of the page's own events, which must not free the page under
    // it: the browser goes once the current event is done (or with this control, its owner).
    QPointer<fw::TWebBrowser> Doomed(Browser);
    fw::TThread::ForceQueue(nullptr, [Doomed] {
        if (Doomed)
            Doomed->Free();
    });
}

bool TQuarvelMediaPlayer::IsOwnBrowser(const fw::TComponent* AComponent) const
{
    // The first test keeps a null component from matching when there is no browser.
    return FBrowser && AComponent == FBrowser;
}

void TQuarvelMediaPlayer::HideBrowser()
{
    if (FBrowser)
        FBrowser->SetVisible(false);
}

// On a new browser the first finished load is the blank page, and the waiting HTML follows it. The
// text is cleared before it is loaded, so the next finish counts as the real page. That one raises
// the state event a second time, with the state still mpsWeb, to tell listeners that the page is
// there.
void TQuarvelMediaPlayer::PageFinished(fw::TObject*)
{
    if (!FPendingHtml.isEmpty() && FBrowser) {
        const QString Html = FPendingHtml;
        FPendingHtml.clear();
        FBrowser->LoadFromStrings(Html, FPendingBase);
        return;
    }
    if (FState == TQuarvelMediaState::mpsWeb && FOnStateChange)
        FOnStateChange(this);
}

void TQuarvelMediaPlayer::PageFailed(fw::TObject*)
{
    if (FState == TQuarvelMediaState::mpsWeb)
        Fail(QStringLiteral("The page could not be loaded"));
}

#else

void TQuarvelMediaPlayer::LoadWeb()
{
    if (FKind == TQuarvelMediaKind::mkYouTube && FYouTubeEmbedPage.isEmpty()) {
        FOpenInBrowser = true;
        SetState(TQuarvelMediaState::mpsReady);
        return;
    }
    // This build has no web browser to show the page in.
    Fail(QStringLiteral("This kind of media cannot be played here"));
}

void TQuarvelMediaPlayer::LoadHtml(const QString&, const QString&, bool)
{
}

// Setters and playback calls for web kinds still end up here in this build, so the call has to be
// harmless.
void TQuarvelMediaPlayer::RunScript(const QString&)
{
}

void TQuarvelMediaPlayer::ReleaseBrowser()
{
    FBrowser = nullptr;
}

bool TQuarvelMediaPlayer::IsOwnBrowser(const fw::TComponent*) const
{
    return false;
}

void TQuarvelMediaPlayer::HideBrowser()
{
}

void TQuarvelMediaPlayer::PageFinished(fw::TObject*)
{
}

void TQuarvelMediaPlayer::PageFailed(fw::TObject*)
{
}

#endif

} // namespace Quarvel
