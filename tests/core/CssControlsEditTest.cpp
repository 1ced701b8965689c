// The CSS-aware edit's link: what a click does and which addresses may be opened.

#include "core/Quarvel.Controls.h"
#include "framework/Platform.h"

#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;

namespace {

/// Records what reaches the desktop and answers with a set result.
class TRecordingURLService : public fw::IOpenURLService {
public:
    TRecordingURLService(QStringList& Log, bool Result)
        : FLog(Log)
        , FResult(Result)
    {
    }
    bool OpenURL(const QUrl& URL) override
    {
        FLog.append(URL.toString());
        return FResult;
    }

private:
    QStringList& FLog;
    bool FResult;
};

class CssControlsEditLinkTest : public ::testing::Test {
protected:
    void UseService(bool Result) { fw::SetOpenURLService(std::make_unique<TRecordingURLService>(Opened, Result)); }
    void SetUp() override { UseService(true); }
    void TearDown() override
    {
        fw::SetOpenURLService(nullptr);
        Edit->Free();
    }
    QStringList Opened;
    TQuarvelEdit* Edit = fw::Create<TQuarvelEdit>(nullptr);
};

} // namespace

TEST_F(CssControlsEditLinkTest, OnlyWebAndMailAddressesAreOpened)
{
    // Any address used to go to the system unchecked, so a form could start a program.
    const struct {
        const char* URL;
        bool Opens;
    } Cases[] = {
        { "https://example.org/help", true }, { "  http://example.org  ", true }, // trimmed first
        { "mailto:someone@example.org", true }, { "file:///etc/passwd", false }, { "javascript:alert(1)", false },
        { "notepad.exe", false }, { "   ", false }, // blank: nothing at all
    };
    int Failures = 0;
    Edit->SetOnLinkOpenFailed(fw::TNotifyEvent([&](fw::TObject* Sender) {
        EXPECT_EQ(Sender, Edit);
        ++Failures;
    }));
    int ExpectedFailures = 0;
    for (const auto& C : Cases) {
        Opened.clear();
        Edit->SetLinkURL(QString::fromLatin1(C.URL));
        EXPECT_EQ(Edit->OpenLink(), C.Opens) << C.URL;
        EXPECT_EQ(Opened.size(), C.Opens ? 1 : 0) << C.URL;
        if (!C.Opens && !QString::fromLatin1(C.URL).trimmed().isEmpty())
            ++ExpectedFailures;
    }
    EXPECT_EQ(Failures, ExpectedFailures) << "refusals are reported, a blank address is not";
}

TEST_F(CssControlsEditLinkTest, AServiceFailureIsReported)
{
    UseService(false);
    int Failures = 0;
    Edit->SetOnLinkOpenFailed(fw::TNotifyEvent([&](fw::TObject*) { ++Failures; }));
    Edit->SetLinkURL(QStringLiteral("https://example.org"));
    EXPECT_FALSE(Edit->OpenLink());
    EXPECT_EQ(Failures, 1);
}

TEST_F(CssControlsEditLinkTest, ClickHandlerTakesPrecedenceOverTheAddress)
{
    Edit->SetLinkURL(QStringLiteral("https://example.org"));
    int Clicks = 0;
    Edit->SetOnLinkClick(fw::TNotifyEvent([&](fw::TObject* Sender) {
        EXPECT_EQ(Sender, Edit);
        ++Clicks;
    }));
    Edit->LinkClicked(nullptr);
    EXPECT_EQ(Clicks, 1);
    EXPECT_TRUE(Opened.isEmpty());

    Edit->SetOnLinkClick(fw::TNotifyEvent());
    Edit->LinkClicked(nullptr);
    EXPECT_EQ(Opened, QStringList { QStringLiteral("https://example.org") });
}
