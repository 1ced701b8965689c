/*
 * Checks the demo's shared helpers for toasts, links and shortened text without opening a page.
 * There is no fixture, so each test prepares what it needs: the toast test creates the main form
 * and frees it halfway, the link test puts a recording service in place of the opener, and the
 * text test runs a table of cases.
 */
#include "demo/untSupport.h"

#include "demo/MainForm.h"
#include "framework/Platform.h"

#include <QUrl>
#include <gtest/gtest.h>

using namespace Quarvel;

namespace {

// Writes each address to a list the test owns instead of opening it. Only the pointer is kept, so
// the list must outlive the opener.
class TRecordingOpener : public fw::IOpenURLService {
public:
    explicit TRecordingOpener(QStringList* Opened)
        : FOpened(Opened)
    {
    }
    bool OpenURL(const QUrl& URL) override
    {
        *FOpened << URL.toString();
        return true;
    }

private:
    QStringList* FOpened;
};

// Counts the toasts among the components the form owns; each comparison adds 1 for a toast and 0
// for anything else.
int32_t ToastsOn(fw::TComponent* Form)
{
    int32_t Count = 0;
    for (int32_t I = 0; I < Form->ComponentCount(); ++I)
        Count += dynamic_cast<TQuarvelToast*>(Form->Components(I)) != nullptr;
    return Count;
}

} // namespace

TEST(DemoToastTest, EachCallReplacesTheToastAndTheReferenceDiesWithTheForm)
{
    RegisterDemoForms();
    fw::Application->CreateForm(QuarvelDemoForm);
    TQuarvelDemoForm* Form = QuarvelDemoForm;

    ShowDemoToast(QStringLiteral("First"), TToastStyle::tsInfo, TToastIconType::itInfo, TToastPosition::tpTopCenter);
    // The second toast differs from the first in text, style, icon and position, so the checks
    // below can tell which of the two remained.
    ShowDemoToast(QString(), TToastStyle::tsDanger, TToastIconType::itError, TToastPosition::tpBottomCenter);
    TQuarvelToast* Toast = CurrentDemoToast();
    ASSERT_TRUE(Toast);
    EXPECT_EQ(ToastsOn(Form), 1);
    EXPECT_EQ(Toast->Owner(), Form);
    EXPECT_EQ(Toast->Parent(), Form);
    EXPECT_TRUE(Toast->CompactMode());
    EXPECT_TRUE(Toast->ShowCloseButton());
    EXPECT_EQ(Toast->ToastStyle(), TToastStyle::tsDanger);
    EXPECT_EQ(Toast->IconType(), TToastIconType::itError);
    EXPECT_EQ(Toast->ToastPosition(), TToastPosition::tpBottomCenter);

    // Fault caught: the demo toast reference outlived the form that freed the toast.
    Form->Free();
    EXPECT_EQ(CurrentDemoToast(), nullptr);
    // With no main form left the call shows nothing and touches nothing freed.
    ShowDemoToast(QStringLiteral("Late"), TToastStyle::tsInfo, TToastIconType::itInfo, TToastPosition::tpTopCenter);
    EXPECT_EQ(CurrentDemoToast(), nullptr);
}

TEST(OpenURLTest, OpensOnlyWebAndMailLinks)
{
    QStringList Opened;
    fw::SetOpenURLService(std::make_unique<TRecordingOpener>(&Opened));
    // Fault caught: any address was handed to the shell, programs and local files included.
    for (const char* URL : { "https://example.com/docs", "http://example.com", "mailto:someone@example.com",
             "file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "calc.exe", "ftp://example.com" })
        OpenURL(QLatin1String(URL));
    // The opener goes before the test ends, because it points at the local list.
    fw::SetOpenURLService(nullptr);
    // Comparing the whole list shows a missing address, an extra one and a changed order alike.
    EXPECT_EQ(Opened, QStringList({ "https://example.com/docs", "http://example.com", "mailto:someone@example.com" }));
}

TEST(CutTextTest, CutsOnCodePointBoundaries)
{
    const QString Smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // one code point, two UTF-16 units
    const struct {
        QString Text;
        int32_t Max;
        QString Expected;
    } Cases[] = {
        { QStringLiteral("short"), 50, QStringLiteral("short") },
        { QStringLiteral("abcdef"), 3, QStringLiteral("abc...") },
        { QStringLiteral("abc"), 3, QStringLiteral("abc") },
        { QString(), 0, QString() },
        // Fault caught: the cut fell between the two halves of a surrogate pair.
        { QStringLiteral("ab") + Smile + QStringLiteral("cd"), 3,
            QStringLiteral("ab") + Smile + QStringLiteral("...") },
        { QStringLiteral("ab") + Smile, 3, QStringLiteral("ab") + Smile },
        { Smile + QStringLiteral("xyz"), 2, Smile + QStringLiteral("...") },
    };
    // In "ab", smile, "cd" a limit of 3 units falls inside the pair, so the pair is kept whole and
    // the dots follow 4 units. Without "cd" nothing is left to cut after the pair, so no dots are
    // added. With the smile first, a limit of 2 falls just behind it.
    for (const auto& C : Cases) {
        const QString Cut = CutText(C.Text, C.Max);
        EXPECT_EQ(Cut, C.Expected) << C.Text.toStdString() << " / " << C.Max;
        // Looks for split pairs apart from the expected text; the length test comes first so that
        // a high half at the very end fails without reading past it.
        for (qsizetype I = 0; I < Cut.size(); ++I)
            if (Cut.at(I).isHighSurrogate()) {
                EXPECT_TRUE(I + 1 < Cut.size() && Cut.at(I + 1).isLowSurrogate());
            }
    }
}
