// The media player's web side on the real engine, against pages from a loopback server: the
// generated page arrives after the blank first load, takes the play, pause, volume, mute and loop
// commands, an embedding page's frame hears the site player's messages, a failed load ends in
// mpsError, and the autoplay browser argument is set only when empty.

#ifdef QUARVEL_WEBENGINE

#include "media/Quarvel.MediaPlayer.h"

#include "framework/WebBrowser.h"

#include "../MediaClips.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unistd.h>

using namespace Quarvel;

namespace {

// The engine's sandbox cannot start as root; it is switched off for the test run only.
const bool MediaWebSandboxOff = [] {
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return true;
}();

using S = TQuarvelMediaState;

// A loopback HTTP server of a few fixed files; it remembers every path asked for.
class TMediaWebServer {
public:
    TMediaWebServer()
    {
        Files["/tone.wav"] = { "audio/wav", MediaClipWav(20) };
        Files["/embed.html"] = { "text/html",
            "<!DOCTYPE html><html><head><title>embed</title></head><body><iframe src=\"/frame.html\"></iframe>"
            "</body></html>" };
        // The frame stands for a site player: it shows every message it hears in the page's title.
        Files["/frame.html"] = { "text/html",
            "<!DOCTYPE html><html><head><title>f</title><script>window.addEventListener(\"message\",function(e){"
            "parent.document.title=e.data;});</script></head><body></body></html>" };
        QObject::connect(&Server, &QTcpServer::newConnection, &Server, [this] {
            while (QTcpSocket* Socket = Server.nextPendingConnection())
                QObject::connect(Socket, &QTcpSocket::readyRead, Socket, [this, Socket] { Answer(Socket); });
        });
        Server.listen(QHostAddress::LocalHost);
    }
    QString Url(const char* Path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(Server.serverPort()).arg(QLatin1String(Path));
    }

    QStringList Requests;

private:
    void Answer(QTcpSocket* Socket)
    {
        Pending[Socket] += Socket->readAll();
        const QByteArray Head = Pending[Socket];
        if (!Head.contains("\r\n\r\n"))
            return;
        const QByteArray Target = Head.split(' ').value(1);
        Pending.remove(Socket);
        Requests.append(QString::fromUtf8(Target));
        const QByteArray Path = Target.split('?').value(0);
        QByteArray Reply;
        if (Files.contains(Path)) {
            // Media elements seek through byte ranges, "bytes=N-" here.
            const auto& F = Files[Path];
            qsizetype From = 0;
            const qsizetype R = Head.indexOf("Range: bytes=");
            if (R >= 0)
                From = std::clamp<qsizetype>(Head.mid(R + 13).split('-').value(0).toLongLong(), 0, F.second.size());
            const QByteArray Body = F.second.mid(From);
            Reply = (R >= 0 ? QByteArray("HTTP/1.1 206 Partial Content\r\nContent-Range: bytes ")
                                + QByteArray::number(From) + "-" + QByteArray::number(F.second.size() - 1) + "/"
                                + QByteArray::number(F.second.size()) + "\r\n"
                            : QByteArray("HTTP/1.1 200 OK\r\n"))
                + "Accept-Ranges: bytes\r\nContent-Type: " + F.first
                + "\r\nContent-Length: " + QByteArray::number(Body.size()) + "\r\nConnection: close\r\n\r\n" + Body;
        } else {
            Reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        }
        Socket->write(Reply);
        Socket->disconnectFromHost();
        QObject::connect(Socket, &QTcpSocket::disconnected, Socket, &QObject::deleteLater);
    }

    QTcpServer Server;
    QMap<QByteArray, QPair<QByteArray, QByteArray>> Files;
    QMap<QTcpSocket*, QByteArray> Pending;
};

class MediaWebTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        (void)MediaWebSandboxOff;
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "The engine's own code trips AddressSanitizer (a sized delete of the wrong size "
                        "inside the browser engine when a page closes); these tests run in the plain build";
#endif
        Player = std::make_unique<TQuarvelMediaPlayer>(nullptr);
        Player->SetOnStateChange([this](fw::TObject*) { States.append(Player->State()); });
        Player->SetOnError([this](fw::TObject*, const QString& Message) { Errors.append(Message); });
    }
    void TearDown() override
    {
        Player.reset();
    }

    // The value of a script in the player's page.
    QVariant Eval(const QString& Script)
    {
        bool Done = false;
        QVariant Result;
        Player->WebBrowser()->EvaluateJavaScript(Script, [&](const QVariant& V) {
            Result = V;
            Done = true;
        });
        EXPECT_TRUE(MediaClipWaitFor([&] { return Done; })) << Script.toStdString();
        return Result;
    }
    bool EvalBecomes(const QString& Script, const QVariant& Expected)
    {
        return MediaClipWaitFor([&] { return Eval(Script) == Expected; }, 10000);
    }

    TMediaWebServer Server;
    std::unique_ptr<TQuarvelMediaPlayer> Player;
    QList<S> States;
    QStringList Errors;
};

} // namespace

TEST_F(MediaWebTest, MediaLinkPageArrivesAfterTheBlankLoadAndTakesCommands)
{
    // Scripts are no user gesture: playing from them needs the autoplay argument, which the
    // load sets since the variable is empty.
    const QByteArray Saved = qgetenv(fw::WebBrowserArgumentsVariable);
    qunsetenv(fw::WebBrowserArgumentsVariable);
    Player->SetAutoPlay(true);
    const QString Link = Server.Url("/tone.wav");
    Player->Load(Link);
    qputenv(fw::WebBrowserArgumentsVariable, Saved);
    EXPECT_EQ(Player->State(), S::mpsWeb); // at once, before the page is there
    EXPECT_EQ(Player->Kind(), TQuarvelMediaKind::mkWebMedia);
    EXPECT_TRUE(Player->IsAudio());
    ASSERT_NE(Player->WebBrowser(), nullptr);
    // The blank load brings the player page and calls nothing; the page's own load tells.
    ASSERT_TRUE(MediaClipWaitFor([&] { return States.size() == 3; }));
    EXPECT_EQ(States, (QList<S> { S::mpsLoading, S::mpsWeb, S::mpsWeb }));
    EXPECT_EQ(Eval(QStringLiteral("document.getElementById(\"m\").tagName")).toString(), "AUDIO");
    EXPECT_EQ(Eval(QStringLiteral("document.getElementById(\"m\").src")).toString(), Link);

    Player->SetVolume(0.25f);
    EXPECT_TRUE(EvalBecomes(QStringLiteral("document.getElementById(\"m\").volume"), QVariant(0.25)));
    Player->SetMuted(true);
    EXPECT_TRUE(EvalBecomes(QStringLiteral("document.getElementById(\"m\").muted"), QVariant(true)));
    Player->SetLoop(true);
    EXPECT_TRUE(EvalBecomes(QStringLiteral("document.getElementById(\"m\").loop"), QVariant(true)));
    EXPECT_TRUE(EvalBecomes(QStringLiteral("document.getElementById(\"m\").paused"), QVariant(false)));
    Player->Pause();
    EXPECT_TRUE(EvalBecomes(QStringLiteral("document.getElementById(\"m\").paused"), QVariant(true)));
    Player->Play();
    EXPECT_TRUE(EvalBecomes(QStringLiteral("document.getElementById(\"m\").paused"), QVariant(false)));
    Player->Seek(12.7); // rounds to 13
    EXPECT_TRUE(
        EvalBecomes(QStringLiteral("Math.round(document.getElementById(\"m\").currentTime)>=13"), QVariant(true)));
    Player->Pause();
    EXPECT_TRUE(EvalBecomes(QStringLiteral("document.getElementById(\"m\").paused"), QVariant(true)));
    Player->Stop();
    EXPECT_TRUE(EvalBecomes(QStringLiteral("document.getElementById(\"m\").currentTime"), QVariant(0)));
    EXPECT_EQ(Player->State(), S::mpsWeb);
    EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(MediaWebTest, EmbeddedFirstSitePlayerHearsCommandsAsMessages)
{
    Player->SetYouTubeEmbedPage(Server.Url("/embed.html?id={id}"));
    Player->Load(QStringLiteral("https://video.example/watch?v=abcdefghijk"));
    EXPECT_EQ(Player->State(), S::mpsWeb);
    ASSERT_TRUE(MediaClipWaitFor([&] { return States.size() == 3; }));
    EXPECT_TRUE(Server.Requests.contains("/embed.html?id=abcdefghijk&playsinline=1&rel=0&enablejsapi=1"))
        << Server.Requests.join(' ').toStdString();
    ASSERT_TRUE(EvalBecomes(
        QStringLiteral("!!document.querySelector(\"iframe\").contentWindow.document.body"), QVariant(true)));
    Player->Pause();
    EXPECT_TRUE(EvalBecomes(QStringLiteral("document.title"),
        QVariant(QStringLiteral("{\"event\":\"command\",\"func\":\"pauseVideo\",\"args\":\"\"}"))));
    Player->Seek(4.4);
    EXPECT_TRUE(EvalBecomes(QStringLiteral("document.title"),
        QVariant(QStringLiteral("{\"event\":\"command\",\"func\":\"seekTo\",\"args\":[4,true]}"))));
}

TEST_F(MediaWebTest, FailedLoadEndsInError)
{
    quint16 ClosedPort = 0;
    {
        QTcpServer Probe;
        Probe.listen(QHostAddress::LocalHost);
        ClosedPort = Probe.serverPort();
    }
    Player->Load(QStringLiteral("http://127.0.0.1:%1/page.html").arg(ClosedPort));
    EXPECT_EQ(Player->Kind(), TQuarvelMediaKind::mkWebPage);
    ASSERT_TRUE(MediaClipWaitFor([&] { return Player->State() == S::mpsError; }));
    EXPECT_EQ(Player->ErrorMessage(), "The page could not be loaded");
    EXPECT_EQ(Errors, QStringList { "The page could not be loaded" });
    // The control paints the message; the browser's view is not laid over it.
    ASSERT_NE(Player->WebBrowser(), nullptr);
    EXPECT_FALSE(Player->WebBrowser()->Visible());
}

TEST_F(MediaWebTest, AutoPlayArgumentIsSetOnlyWhenEmpty)
{
    const QByteArray Saved = qgetenv(fw::WebBrowserArgumentsVariable);
    qunsetenv(fw::WebBrowserArgumentsVariable);
    Player->Load(Server.Url("/tone.wav"));
    EXPECT_TRUE(qgetenv(fw::WebBrowserArgumentsVariable).isEmpty()); // no AutoPlay: untouched
    Player->SetAutoPlay(true);
    Player->Load(Server.Url("/tone.wav?again"));
    EXPECT_EQ(qgetenv(fw::WebBrowserArgumentsVariable), fw::WebBrowserAutoPlayArgument);
    qputenv(fw::WebBrowserArgumentsVariable, "--lang=en");
    Player->Load(Server.Url("/tone.wav?third"));
    EXPECT_EQ(qgetenv(fw::WebBrowserArgumentsVariable), "--lang=en"); // a value already there stays
    Player->Unload();
    EXPECT_EQ(qgetenv(fw::WebBrowserArgumentsVariable), "--lang=en"); // and is never removed
    if (Saved.isEmpty())
        qunsetenv(fw::WebBrowserArgumentsVariable);
    else
        qputenv(fw::WebBrowserArgumentsVariable, Saved);
}

#endif
