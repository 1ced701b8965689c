// The platform services: the link policy of OpenURL, the filter conversion of the open-file
// dialog, and message boxes going through whatever service is installed.

#include "framework/Platform.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QUrl>

using namespace fw;

namespace {

// Stands in for the system's link opener: it notes each link and reports success, so a false from
// OpenURL in these tests comes from the checks made before the service is asked. The log is held
// by reference and must outlive the service.
class TRecordingURLService final : public IOpenURLService {
public:
    explicit TRecordingURLService(QStringList& Log)
        : FLog(Log)
    {
    }
    bool OpenURL(const QUrl& URL) override
    {
        FLog.append(URL.toString());
        return true;
    }

private:
    QStringList& FLog;
};

// Each test gets a fresh recorder writing into its own Opened list. TearDown uninstalls the
// recorder while that list still exists, because the recorder keeps a reference to it.
class PlatformOpenURLTest : public ::testing::Test {
protected:
    void SetUp() override { SetOpenURLService(std::make_unique<TRecordingURLService>(Opened)); }
    void TearDown() override { SetOpenURLService(nullptr); }
    QStringList Opened;
};

} // namespace

TEST_F(PlatformOpenURLTest, OpensOnlyWebAndMailLinks)
{
    const struct {
        const char* URL;
        bool Opens;
    } Cases[] = {
        { "http://example.com/a?b=c", true },
        { "https://example.com", true },
        { "HTTPS://Example.com/x", true }, // schemes are case-insensitive
        { "  https://example.com/padded  ", true }, // surrounding blanks are not part of the link
        { "mailto:someone@example.com", true },
        { "file:///etc/passwd", false }, // local files could be programs
        { "javascript:alert(1)", false },
        { "ftp://example.com/file", false },
        { "http:///no-host", false }, // a web link needs a host
        { "mailto:", false },
        { "example.com", false }, // relative: no scheme at all
        { "", false },
        { "http://exa mple.com", false }, // unparsable in strict mode
        { "vbscript:msgbox(1)", false },
        { "data:text/html,<script>", false },
        { "custom-handler://run?cmd=x", false },
    };
    for (const auto& C : Cases) {
        // The rows share one list, so without this a refused link would be blamed for an entry
        // left by the row before it.
        Opened.clear();
        const QString URL = QString::fromUtf8(C.URL);
        EXPECT_EQ(OpenURL(URL), C.Opens) << C.URL;
        EXPECT_EQ(IsOpenableURL(URL), C.Opens) << C.URL;
        // Counted after both calls: an accepted link must arrive exactly once, so IsOpenableURL
        // has to answer without opening anything, and a refused link must not reach the service at
        // all.
        EXPECT_EQ(Opened.size(), C.Opens ? 1 : 0) << C.URL;
    }
}

TEST_F(PlatformOpenURLTest, HandsTheParsedLinkToTheBackendUnchanged)
{
    ASSERT_TRUE(OpenURL(QStringLiteral("https://example.com/path?q=1#frag")));
    // Stops the test here if nothing was recorded, as the next line would index an empty list.
    ASSERT_EQ(Opened.size(), 1);
    EXPECT_EQ(Opened[0], QStringLiteral("https://example.com/path?q=1#frag"));
}

// The filter text alternates descriptions and mask lists, split at "|", and the masks within a
// list are split at ";". So "Text| *.txt ; *.md ;" has three masks, the last one empty, and yields
// "Text (*.txt *.md)". An empty mask list still takes its place in the pairing: in "Empty||B|*.b"
// the B stays a description instead of becoming the mask of Empty.
TEST(PlatformFilterTest, ConvertsPairsToQtNameFilters)
{
    const struct {
        const char* Filter;
        QStringList Expected;
    } Cases[] = {
        { "Images|*.png;*.jpg|All files|*.*", { "Images (*.png *.jpg)", "All files (*.*)" } },
        { "Text|*.txt", { "Text (*.txt)" } },
        { "Text| *.txt ; *.md ;", { "Text (*.txt *.md)" } }, // blanks and empty masks dropped
        { "|*.csv", { "*.csv (*.csv)" } }, // no description: the masks stand in
        { "Lonely description", {} }, // a pair without a mask is left out
        { "A|*.a|B", { "A (*.a)" } },
        { "Empty||B|*.b", { "B (*.b)" } },
        { "", {} },
    };
    for (const auto& C : Cases)
        EXPECT_EQ(ConvertFilterToQt(QString::fromUtf8(C.Filter)), C.Expected) << C.Filter;
}

namespace {

// Plays the user at the dialog: it keeps the request as it arrived, then either cancels or writes
// a choice into that same request, which is how the answer travels back to TOpenDialog.
class TScriptedOpenDialog final : public IOpenDialogService {
public:
    TOpenDialogRequest Seen;
    bool Accept = true;
    bool Execute(TOpenDialogRequest& Request) override
    {
        // Copied before the answer is written below; otherwise Seen would show the fake's own
        // choice instead of what the dialog sent.
        Seen = Request;
        if (!Accept)
            return false;
        Request.FileName = QStringLiteral("/tmp/b.jpg");
        Request.FilterIndex = 2;
        return true;
    }
};

} // namespace

TEST(PlatformOpenDialogTest, PassesSettingsAndReadsTheChoiceBack)
{
    auto Owned = std::make_unique<TScriptedOpenDialog>();
    // The service slot takes ownership in the next line, so this plain pointer is the way to
    // inspect the fake. It must not be used once the service is replaced.
    TScriptedOpenDialog* Fake = Owned.get();
    SetOpenDialogService(std::move(Owned));

    TOpenDialog Dialog(nullptr);
    Dialog.SetTitle(QStringLiteral("Pick"));
    Dialog.SetFilter(QStringLiteral("PNG|*.png|JPEG|*.jpg;*.jpeg"));
    Dialog.SetDefaultExt(QStringLiteral(".png"));
    Dialog.SetInitialDir(QStringLiteral("/tmp"));
    ASSERT_TRUE(Dialog.Execute());
    EXPECT_EQ(Fake->Seen.Title, QStringLiteral("Pick"));
    EXPECT_EQ(Fake->Seen.NameFilters, (QStringList { "PNG (*.png)", "JPEG (*.jpg *.jpeg)" }));
    // No index was set above, so 1 is the dialog's starting value. The fake answers 2, which lets
    // the later check tell an index read back from one left untouched.
    EXPECT_EQ(Fake->Seen.FilterIndex, 1);
    // Set as ".png" but handed to the service without the leading dot.
    EXPECT_EQ(Fake->Seen.DefaultExt, QStringLiteral("png"));
    EXPECT_EQ(Fake->Seen.InitialDir, QStringLiteral("/tmp"));
    EXPECT_EQ(Dialog.FileName(), QStringLiteral("/tmp/b.jpg"));
    EXPECT_EQ(Dialog.Files(), QStringList { QStringLiteral("/tmp/b.jpg") });
    EXPECT_EQ(Dialog.FilterIndex(), 2);

    // A cancelled dialog leaves the previous choice alone.
    Fake->Accept = false;
    EXPECT_FALSE(Dialog.Execute());
    EXPECT_EQ(Dialog.FileName(), QStringLiteral("/tmp/b.jpg"));
    // The installed service is shared by the whole program, so the fake is removed before other
    // tests run.
    SetOpenDialogService(nullptr);
}

namespace {

// Collects the texts of both kinds of box in one list, in call order, and returns the answer
// prepared by the test without waiting for anyone.
class TAnsweringMessageBox final : public IMessageBoxService {
public:
    QStringList Shown;
    TModalResult Answer = mrNone;
    void ShowMessage(const QString& Text) override { Shown.append(Text); }
    TModalResult MessageDlg(const QString& Text, TMsgDlgType, TMsgDlgButtons, TMsgDlgBtn) override
    {
        Shown.append(Text);
        return Answer;
    }
};

} // namespace

TEST(PlatformMessageBoxTest, GoesThroughTheInstalledService)
{
    auto Owned = std::make_unique<TAnsweringMessageBox>();
    TAnsweringMessageBox* Fake = Owned.get();
    Fake->Answer = mrYes;
    SetMessageBoxService(std::move(Owned));
    ShowMessage(QStringLiteral("hello"));
    // The default button is No while the fake answers Yes, so mrYes can only have come from the
    // service.
    EXPECT_EQ(MessageDlg(QStringLiteral("sure?"), mtConfirmation, TMsgDlgButtons(mbYes) | mbNo, mbNo), mrYes);
    EXPECT_EQ(Fake->Shown, (QStringList { "hello", "sure?" }));
    SetMessageBoxService(nullptr);
}

// A test that forgot to replace the service once hung the whole run on the offscreen platform.
TEST(PlatformMessageBoxTest, RealBoxInATestFailsItInsteadOfWaiting)
{
    // Passes only if the call reports exactly one non-fatal failure whose message contains the
    // box's text. No fake is installed here on purpose.
    EXPECT_NONFATAL_FAILURE(ShowMessage(QStringLiteral("nobody will answer")), "nobody will answer");
}

TEST(PlatformMessageBoxTest, ButtonsMapToTheOriginalModalResults)
{
    // Plain numbers are compared instead of the mr constants, so renumbering a constant fails here
    // as well.
    EXPECT_EQ(ModalResultOfButton(mbOK), 1);
    EXPECT_EQ(ModalResultOfButton(mbCancel), 2);
    EXPECT_EQ(ModalResultOfButton(mbYes), 6);
    EXPECT_EQ(ModalResultOfButton(mbNo), 7);
    EXPECT_EQ(ModalResultOfButton(mbClose), 8);
    EXPECT_EQ(ModalResultOfButton(mbAll), 12);
    EXPECT_EQ(ModalResultOfButton(mbYesToAll), 14);
}
