// Feeds arbitrary text to the HTML label: the subset reader alone, then the label's layout and
// drawing of it at two widths, wrapped with truncation and unwrapped. Every input must read, lay out
// and draw without a crash, a hang or unbounded memory.

#include "richtext/Quarvel.AdvancedHTMLLabel.h"

#include "framework/Bitmap.h"
#include "framework/TextSettings.h"

#include <QApplication>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// Text measuring needs the font database, which needs a GUI application. It is never freed: at
// exit Qt's own globals go first, and destroying the application after them would crash.
QApplication* App = nullptr;

} // namespace

// Fontconfig keeps its caches for the life of the process; they are not ours to free.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    App = new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const QString Text = QString::fromUtf8(reinterpret_cast<const char*>(Data), qsizetype(Size));
    Quarvel::THTMLParser Parser(nullptr);
    (void)Parser.ParseHTML(Text);

    auto* Label = new Quarvel::TQuarvelAdvancedHTMLLabel(nullptr);
    Label->SetName(QStringLiteral("Fuzz"));
    Label->SetFollowStyle(false);
    Label->SetBounds(0, 0, 160, 80);
    Label->SetHTMLText(true);
    Label->SetText(Text);
    std::unique_ptr<fw::TBitmap>(Label->MakeScreenshot());
    (void)Label->ForceCalculateWrappedHeight();
    Label->SetAutoWrap(true);
    Label->SetAutoSize(true);
    Label->SetTruncateMode(Quarvel::TTextTruncateMode::tmEllipsisWord);
    Label->SetMaxLines(3);
    Label->SetWidth(90);
    Label->SetHeight(std::min(Label->Height(), 600.0f)); // keep the bitmap small
    std::unique_ptr<fw::TBitmap>(Label->MakeScreenshot());
    (void)Label->ForceCalculateWrappedHeight();
    Label->Free();
    return 0;
}
