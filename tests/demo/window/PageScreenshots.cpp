// Opens the demo's main form in a real window (run it under Xvfb with the xcb platform), shows the
// start page and then every page that has content, each through the main form's own menu actions,
// and writes one screenshot per page taken from the window system. A page whose area shows a
// single colour fails the check. Pages land as their frames are registered, so the list grows
// with the demo and needs no upkeep here.
//
// Usage: demo-page-screenshots <screenshot folder> [--readme <folder>]
// With --readme the start page in the dark and the light look is also written, scaled down, as
// demo-start-dark.png and demo-start-light.png into the given folder.

#include "PageChecks.h"
#include "demo/MainForm.h"

#include "controls/Quarvel.AdvancedSwitch.h"
#include "framework/BasicAction.h"
#include "framework/TabControl.h"
#include "navigation/Quarvel.NavMenu.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <exception>
#include <functional>

using namespace Quarvel;

namespace {

// What the window system needs to map, paint and hand back a frame; long enough for repaints
// queued by a page change, short enough to keep the whole run in a few seconds.
constexpr int SettleMs = 150;
constexpr int TransitionLimitMs = 3000;
constexpr int ExposeLimitMs = 5000;
// The README pictures: half the stored form's width.
constexpr int ReadmeWidth = 491;
// Under this share of pixels that differ from the commonest colour, a page counts as blank.
constexpr double BlankShare = 0.001;
constexpr int FrameInset = 2;
// At least this share of the window changes when the look is flipped.
constexpr double RestyledShare = 0.05;

void RunEventsFor(int Ms)
{
    QEventLoop Loop;
    QTimer::singleShot(Ms, &Loop, &QEventLoop::quit);
    Loop.exec();
}

bool WaitUntil(const std::function<bool()>& Done, int LimitMs)
{
    QElapsedTimer Elapsed;
    Elapsed.start();
    while (!Done()) {
        if (Elapsed.elapsed() > LimitMs)
            return false;
        RunEventsFor(10);
    }
    return true;
}

QWindow* WindowTitled(const QString& Title)
{
    for (QWindow* Window : QGuiApplication::topLevelWindows())
        if (Window->isVisible() && Window->title() == Title)
            return Window;
    return nullptr;
}

// The share of pixels whose colour is not the commonest one.
double ShareOffCommonestColour(const QImage& Image)
{
    const QImage Pixels = Image.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int64_t> Counts;
    for (int Y = 0; Y < Pixels.height(); ++Y) {
        const auto* Line = reinterpret_cast<const QRgb*>(Pixels.constScanLine(Y));
        for (int X = 0; X < Pixels.width(); ++X)
            ++Counts[Line[X]];
    }
    int64_t Commonest = 0;
    for (const int64_t Count : Counts)
        Commonest = std::max(Commonest, Count);
    const int64_t Total = int64_t(Pixels.width()) * Pixels.height();
    return Total == 0 ? 0.0 : double(Total - Commonest) / double(Total);
}

// The share of pixels that differ between two grabs of one window.
double ShareChanged(const QImage& Before, const QImage& After)
{
    if (Before.size() != After.size())
        return 1.0;
    const QImage A = Before.convertToFormat(QImage::Format_RGB32);
    const QImage B = After.convertToFormat(QImage::Format_RGB32);
    int64_t Changed = 0;
    for (int Y = 0; Y < A.height(); ++Y) {
        const auto* LineA = reinterpret_cast<const QRgb*>(A.constScanLine(Y));
        const auto* LineB = reinterpret_cast<const QRgb*>(B.constScanLine(Y));
        for (int X = 0; X < A.width(); ++X)
            Changed += LineA[X] != LineB[X];
    }
    const int64_t Total = int64_t(A.width()) * A.height();
    return Total == 0 ? 0.0 : double(Changed) / double(Total);
}

class TPageShooter {
public:
    TPageShooter(TQuarvelDemoForm* Form, QWindow* Window, const QString& Folder)
        : FForm(Form)
        , FWindow(Window)
        , FFolder(Folder)
    {
    }

    /// Grabs the window as the X server shows it, saves it as <Name>.png and checks the page
    /// area; returns the grab, or a null image on failure.
    QImage Shoot(const QString& Name)
    {
        Settle();
        const QImage Shot = FWindow->screen()->grabWindow(FWindow->winId()).toImage();
        if (Shot.isNull()) {
            Fail(Name, QStringLiteral("no screenshot"));
            return {};
        }
        const QString Path = QDir(FFolder).filePath(Name + QStringLiteral(".png"));
        if (!Shot.save(Path)) {
            Fail(Name, QStringLiteral("cannot write ") + Path);
            return {};
        }
        // Inside the tab control's frame line, which every page shows, content or not.
        const fw::TRectF Area = FForm->TabControlMain()->ActiveTab()->AbsoluteRect();
        const QRect PageArea = QRect(int(Area.Left), int(Area.Top), int(Area.Width()), int(Area.Height()))
                                   .adjusted(FrameInset, FrameInset, -FrameInset, -FrameInset)
                                   .intersected(Shot.rect());
        const double Share = ShareOffCommonestColour(Shot.copy(PageArea));
        if (Share < BlankShare) {
            Fail(Name, QStringLiteral("the page area is blank"));
            return {};
        }
        std::printf(
            "%-28s %dx%d, %.1f%% off the background\n", qPrintable(Name), Shot.width(), Shot.height(), Share * 100);
        const fw::TControl* Page = FForm->TabControlMain()->ActiveTab();
        for (const QString& Text : PageChecks::UnreadableTexts(Page, Shot))
            Fail(Name, QStringLiteral("unreadable text: ") + Text);
        for (const QString& Control : PageChecks::ControlsPastTheEdge(Page))
            Fail(Name, QStringLiteral("cut at the edge: ") + Control);
        return Shot;
    }

    /// Runs a menu item's action, as a click on it would, and waits for the page to slide in.
    bool Open(TQuarvelNavItem* Item)
    {
        try {
            Item->Action()->Execute();
        } catch (const std::exception& E) {
            Fail(Item->TabItem()->Name(), QStringLiteral("opening it raised: ") + QString::fromUtf8(E.what()));
            return false;
        }
        fw::TTabControl* Tabs = FForm->TabControlMain();
        if (!WaitUntil([Tabs] { return !Tabs->IsTransitionRunning(); }, TransitionLimitMs)) {
            Fail(Item->TabItem()->Name(), QStringLiteral("the page never finished sliding in"));
            return false;
        }
        if (Tabs->ActiveTab() != Item->TabItem()) {
            Fail(Item->TabItem()->Name(), QStringLiteral("its action did not open it"));
            return false;
        }
        return true;
    }

    /// Flips the look with a click on the toolbar's style switch, sent to the window.
    bool ClickStyleSwitch()
    {
        auto* Switch = dynamic_cast<TQuarvelAdvancedSwitch*>(FForm->FindComponent(QStringLiteral("Style")));
        if (!Switch) {
            Fail(QStringLiteral("Style"), QStringLiteral("the toolbar has no style switch"));
            return false;
        }
        const bool WasOn = Switch->IsOn();
        const fw::TPointF Centre = Switch->AbsoluteRect().CenterPoint();
        const QPointF At(Centre.X, Centre.Y);
        const QPointF Global = FWindow->mapToGlobal(At);
        QMouseEvent Press(QEvent::MouseButtonPress, At, Global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent Release(QEvent::MouseButtonRelease, At, Global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(FWindow, &Press);
        QCoreApplication::sendEvent(FWindow, &Release);
        if (Switch->IsOn() == WasOn) {
            Fail(QStringLiteral("Style"), QStringLiteral("a click did not flip the style switch"));
            return false;
        }
        WaitUntil([Switch] { return !Switch->IsSliding(); }, TransitionLimitMs);
        return true;
    }

    /// Opens the start page through the menu's first item.
    void OpenStartPage(TQuarvelNavMenu* Menu)
    {
        Menu->Items()->GetItem(0)->Action()->Execute();
        fw::TTabControl* Tabs = FForm->TabControlMain();
        WaitUntil([Tabs] { return !Tabs->IsTransitionRunning(); }, TransitionLimitMs);
    }

    /// Sizes the form as a user would drag the window, and lets the window system follow.
    void Resize(int Width, int Height)
    {
        if (FForm->Width() == Width && FForm->Height() == Height)
            return;
        FForm->SetBounds(FForm->Left(), FForm->Top(), Width, Height);
        WaitUntil(
            [this, Width, Height] { return FWindow->width() == Width && FWindow->height() == Height; }, ExposeLimitMs);
    }

    int Failures() const { return FFailures; }

private:
    void Settle()
    {
        FForm->Invalidate();
        RunEventsFor(SettleMs);
    }

    void Fail(const QString& What, const QString& Why)
    {
        std::fprintf(stderr, "FAIL %s: %s\n", qPrintable(What), qPrintable(Why));
        ++FFailures;
    }

    TQuarvelDemoForm* FForm;
    QWindow* FWindow;
    QString FFolder;
    int FFailures = 0;
};

bool SaveReadmePicture(const QImage& Shot, const QString& Folder, const QString& Name)
{
    const QString Path = QDir(Folder).filePath(Name);
    if (Shot.isNull())
        return false;
    if (Shot.scaledToWidth(ReadmeWidth, Qt::SmoothTransformation).save(Path))
        return true;
    std::fprintf(stderr, "FAIL cannot write %s\n", qPrintable(Path));
    return false;
}

// One pass over every page: the look it is shot in and the window's size. The light look comes
// first, so that every page is first made in it after a look change, as a user who switches
// looks before opening a page sees it.
struct TRound {
    const char* Look;
    int Width;
    int Height;
};
constexpr TRound Rounds[] = {
    { "light", 982, 673 },
    { "dark", 982, 673 },
    { "dark", 1100, 673 },
    { "dark", 400, 800 },
    { "light", 400, 800 },
};

int ShootPages(TQuarvelDemoForm* Form, QWindow* Window, const QString& Folder, const QString& ReadmeFolder)
{
    TPageShooter Shooter(Form, Window, Folder);
    auto* Menu = dynamic_cast<TQuarvelNavMenu*>(Form->FindComponent(QStringLiteral("nmMain")));
    if (!Menu) {
        std::fprintf(stderr, "FAIL the main form has no navigation menu\n");
        return 1;
    }
    const QImage StartDark = Shooter.Shoot(QStringLiteral("tiStart-dark-first"));
    QString Look = QStringLiteral("dark");
    QImage StartLight;
    QImage StartDarkAgain;
    QStringList Empty;
    fw::TTabItem* StartPage = Form->TabControlMain()->ActiveTab();
    for (const TRound& Round : Rounds) {
        if (Look != QLatin1String(Round.Look)) {
            Shooter.OpenStartPage(Menu);
            if (!Shooter.ClickStyleSwitch())
                break;
            Look = QLatin1String(Round.Look);
        }
        Shooter.Resize(Round.Width, Round.Height);
        const QString Suffix = QStringLiteral("-%1-%2").arg(Look).arg(Round.Width);
        Shooter.OpenStartPage(Menu);
        const QImage Start = Shooter.Shoot(QStringLiteral("tiStart") + Suffix);
        if (Round.Width == Rounds[0].Width)
            (Look == QLatin1String("light") ? StartLight : StartDarkAgain) = Start;
        for (int32_t I = 0; I < Menu->Items()->Count(); ++I) {
            TQuarvelNavItem* Item = Menu->Items()->GetItem(I);
            // Items that open no page (the guide opens a browser) and the start page are left out.
            if (!Item->Action() || !Item->TabItem() || Item->TabItem() == StartPage)
                continue;
            if (!Shooter.Open(Item))
                continue;
            // A topic page whose frame class is not registered yet has nothing on it.
            if (Item->TabItem()->ControlsCount() == 0) {
                if (&Round == &Rounds[0])
                    Empty << Item->TabItem()->Name();
                continue;
            }
            Shooter.Shoot(Item->TabItem()->Name() + Suffix);
        }
    }
    if (!Empty.isEmpty())
        std::printf("no content yet: %s\n", qPrintable(Empty.join(QStringLiteral(", "))));

    int Failures = Shooter.Failures();
    // The pulsing badge alone changes a few hundred pixels; a new look changes the backgrounds.
    if (!StartDark.isNull() && !StartLight.isNull() && ShareChanged(StartDark, StartLight) < RestyledShare) {
        std::fprintf(stderr, "FAIL Style: the start page looks the same in both styles\n");
        ++Failures;
    }
    if (!ReadmeFolder.isEmpty()) {
        Failures += !SaveReadmePicture(StartDarkAgain, ReadmeFolder, QStringLiteral("demo-start-dark.png"));
        Failures += !SaveReadmePicture(StartLight, ReadmeFolder, QStringLiteral("demo-start-light.png"));
    }
    return Failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication App(argc, argv);
    const QStringList Arguments = QCoreApplication::arguments();
    if (Arguments.size() != 2 && !(Arguments.size() == 4 && Arguments[2] == QStringLiteral("--readme"))) {
        std::fprintf(stderr, "usage: %s <screenshot folder> [--readme <folder>]\n", argv[0]);
        return 2;
    }
    const QString Folder = Arguments[1];
    const QString ReadmeFolder = Arguments.size() == 4 ? Arguments[3] : QString();
    QDir().mkpath(Folder);
    for (const QString& Old : QDir(Folder).entryList({ QStringLiteral("*.png") }, QDir::Files))
        QDir(Folder).remove(Old);

    fw::Application->Initialize();
    RegisterDemoForms();
    fw::Application->CreateForm(QuarvelDemoForm);
    TQuarvelDemoForm* Form = QuarvelDemoForm;
    Form->Show();

    int Result = 1;
    QWindow* Window = nullptr;
    if (!WaitUntil([&] { return (Window = WindowTitled(Form->Caption())) && Window->isExposed(); }, ExposeLimitMs))
        std::fprintf(stderr, "FAIL no window titled \"%s\" was shown\n", qPrintable(Form->Caption()));
    else
        Result = ShootPages(Form, Window, Folder, ReadmeFolder);
    Form->Free();
    return Result;
}
