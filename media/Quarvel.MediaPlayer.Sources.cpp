// The media player's sources: which kind a source is, the video ids of the two video sites, and
// the configurable hosts those sites are recognised by.

#include "media/Quarvel.MediaPlayer.Internal.h"
#include "media/Quarvel.MediaPlayer.h"

#include <QRegularExpression>

namespace Quarvel {

namespace {

// Entries are lower-case, carry their dot and are separated by semicolons, because the lookup is
// an exact, case-sensitive search. Each audio entry below must stand in this list too: DetectKind
// asks this one whether a link is media, and the audio list is consulted afterwards.
const QString MediaSourcesMediaList = QStringLiteral(
    ".mp4;.m4v;.mov;.webm;.ogv;.mkv;.avi;.wmv;.3gp;.m3u8;.mpd;.mp3;.m4a;.aac;.wav;.ogg;.oga;.opus;.flac;.wma");
const QString MediaSourcesAudioList = QStringLiteral(".mp3;.m4a;.aac;.wav;.ogg;.oga;.opus;.flac;.wma");

bool MediaSourcesInList(const QString& AList, const QString& AExt)
{
    if (AExt.isEmpty())
        return false;
    // The added semicolons make it a match of whole entries; without them ".mp" would be found
    // inside ".mp4".
    return (QLatin1Char(';') + AList + QLatin1Char(';')).contains(QLatin1Char(';') + AExt + QLatin1Char(';'));
}

QString MediaSourcesExtensionOf(const QString& ALastPart)
{
    const qsizetype Dot = ALastPart.lastIndexOf(QLatin1Char('.'));
    return Dot < 0 ? QString() : ALastPart.mid(Dot).toLower();
}

// The site patterns, built from the hosts in use and rebuilt when they change.
struct TMediaSourcesPatterns {
    TQuarvelVideoSiteHosts Hosts;
    QRegularExpression First;
    QRegularExpression Second;

    // Must run after each change of Hosts, since the patterns hold copies of the names. The hosts
    // are escaped so that their dots match only dots.
    void Build()
    {
        const QString Short = QRegularExpression::escape(Hosts.FirstShortHost);
        const QString Main = QRegularExpression::escape(Hosts.FirstMainHost);
        // The privacy-enhanced variant adds its suffix to the second-level name: the label
        // before the main host's last dot.
        QString Private = Hosts.FirstMainHost;
        const qsizetype Dot = Private.lastIndexOf(QLatin1Char('.'));
        // With the main host "name.tld" and the suffix "-x" this gives "name-x.tld"; a host
        // without a dot gets the suffix at its end.
        Private.insert(Dot < 0 ? Private.size() : Dot, Hosts.FirstPrivacySuffix);
        // The id is the one capturing group, as MediaSourcesFirstCapture reads group 1. The v
        // parameter may follow other parameters but is not looked for behind a "#".
        First = QRegularExpression(QStringLiteral("(?:%1/|(?:%2|%3)/(?:watch\\?(?:[^#]*&)?v=|embed/|shorts/|live/|v/))"
                                                  "([A-Za-z0-9_-]{11})")
                                       .arg(Short, Main, QRegularExpression::escape(Private)),
            QRegularExpression::CaseInsensitiveOption);
        Second = QRegularExpression(QStringLiteral("%1/(?:video/|channels/[^/]+/|groups/[^/]+/videos/)?([0-9]+)")
                                        .arg(QRegularExpression::escape(Hosts.SecondHost)),
            QRegularExpression::CaseInsensitiveOption);
    }
};

TMediaSourcesPatterns& MediaSourcesPatterns()
{
    // Built on first use, with the default hosts, and shared by all players. SetVideoSiteHosts
    // changes this same object in place.
    static TMediaSourcesPatterns Patterns = [] {
        TMediaSourcesPatterns P;
        P.Build();
        return P;
    }();
    return Patterns;
}

// An empty result means no match, which DetectKind reads as "not this site".
QString MediaSourcesFirstCapture(const QRegularExpression& Pattern, const QString& AText)
{
    const QRegularExpressionMatch M = Pattern.match(AText);
    return M.hasMatch() ? M.captured(1) : QString();
}

} // namespace

const TQuarvelVideoSiteHosts& VideoSiteHosts()
{
    return MediaSourcesPatterns().Hosts;
}

// Later lookups use the new hosts at once, but a player keeps the kind it detected until its
// source is set or loaded again.
void SetVideoSiteHosts(const TQuarvelVideoSiteHosts& Value)
{
    TMediaSourcesPatterns& P = MediaSourcesPatterns();
    P.Hosts = Value;
    P.Build();
}

QString MediaLinkExtension(const QString& AURL)
{
    QString Path = AURL;
    // The cut comes first because a query may hold slashes and dots: "a/clip.mp4?v=1.2/x.y" has to
    // give ".mp4". A link that is just a host yields the host's ending, such as ".tld", which is
    // in neither list.
    const qsizetype Cut = Path.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (Cut >= 0)
        Path.truncate(Cut);
    return MediaSourcesExtensionOf(Path.mid(Path.lastIndexOf(QLatin1Char('/')) + 1));
}

// Searching back from the end keeps a dot in a folder name out of it: "a.b/clip" gives an empty
// extension, "C:clip.MP3" gives ".mp3".
QString MediaFileExtension(const QString& AName)
{
    qsizetype Start = 0;
    for (qsizetype I = AName.size() - 1; I >= 0; --I) {
        const QChar C = AName.at(I);
        if (C == QLatin1Char('/') || C == QLatin1Char('\\') || C == QLatin1Char(':')) {
            Start = I + 1;
            break;
        }
    }
    return MediaSourcesExtensionOf(AName.mid(Start));
}

bool IsMediaListExtension(const QString& AExt)
{
    return MediaSourcesInList(MediaSourcesMediaList, AExt);
}

bool IsAudioListExtension(const QString& AExt)
{
    return MediaSourcesInList(MediaSourcesAudioList, AExt);
}

// The site patterns are tried before the extension, and a web link that is neither a site video
// nor a media file counts as a page. Anything without a web scheme is local, and a local name with
// an unknown or missing extension counts as video, so whether it plays is left to the player.
TQuarvelMediaKind TQuarvelMediaPlayer::DetectKind(const QString& ASource)
{
    QString S = ASource.trimmed();
    if (S.isEmpty())
        return TQuarvelMediaKind::mkNone;
    if (S.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || S.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        if (!YouTubeID(S).isEmpty())
            return TQuarvelMediaKind::mkYouTube;
        if (!VimeoID(S).isEmpty())
            return TQuarvelMediaKind::mkVimeo;
        return IsMediaListExtension(MediaLinkExtension(S)) ? TQuarvelMediaKind::mkWebMedia
                                                           : TQuarvelMediaKind::mkWebPage;
    }
    if (S.startsWith(QLatin1String("file://"), Qt::CaseInsensitive))
        S.remove(0, 7);
    return IsAudioListExtension(MediaFileExtension(S)) ? TQuarvelMediaKind::mkAudio : TQuarvelMediaKind::mkVideo;
}

QString TQuarvelMediaPlayer::YouTubeID(const QString& AURL)
{
    return MediaSourcesFirstCapture(MediaSourcesPatterns().First, AURL);
}

QString TQuarvelMediaPlayer::VimeoID(const QString& AURL)
{
    return MediaSourcesFirstCapture(MediaSourcesPatterns().Second, AURL);
}

} // namespace Quarvel
