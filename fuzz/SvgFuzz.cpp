// Feeds arbitrary text to the SVG reader and draws the result into a small bitmap, with and
// without a tint. Every input must read and draw without a crash, a hang or unbounded memory.
// Seed it with the documents that once hung or crashed: svg-fuzz fuzz/corpus/svg

#include "richtext/Quarvel.SVG.h"

#include "framework/Bitmap.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

namespace {

// Text outlines need the font database, which needs a GUI application. It is never freed: at exit
// Qt's own globals go first, and destroying the application after them would crash.
QGuiApplication* App = nullptr;

} // namespace

// Fontconfig keeps its caches for the life of the process; they are not ours to free.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    App = new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const QString Text = QString::fromUtf8(reinterpret_cast<const char*>(Data), qsizetype(Size));
    Quarvel::TQuarvelSVGDocument Doc;
    Doc.LoadFromText(Text);
    (void)Doc.IsEmpty();
    (void)Doc.FitSize(32);
    // Twice, so that the second draw runs over the caches the first one filled.
    Doc.CreateBitmap(24, 16, 0);
    Doc.CreateBitmap(16, 24, 0xFFFF0000);
    return 0;
}
