// The demo program: start to the main form's first painted frame, the cost of opening each page
// with content for the first and the second time, and the CPU the demo uses while it sits idle
// after every such page was visited, with the timers and animations still running then. Pages
// are found through the main form's own menu, so the figures grow as topic frames are registered.

#include "DemoBenchTiming.h"
#include "demo/MainForm.h"

#include "framework/Animations.h"
#include "framework/BasicAction.h"
#include "framework/Bitmap.h"
#include "framework/Clock.h"
#include "framework/TabControl.h"
#include "framework/Timer.h"
#include "navigation/Quarvel.NavMenu.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QMap>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <ctime>
#include <memory>

using namespace Quarvel;

namespace {

using DemoBenchTiming::MillisecondsSince;
using DemoBenchTiming::ProcessCpuSeconds;
using DemoBenchTiming::RunEventsFor;
using DemoBenchTiming::TWallClock;

// Notices the first paint of any top-level window; the paint itself runs right after the filter
// returns, inside the same round of event processing.
class TPaintWatch : public QObject {
public:
    TPaintWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~TPaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool Painted() const { return FPainted; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint && Watched->isWidgetType() && static_cast<QWidget*>(Watched)->isWindow())
            FPainted = true;
        return false;
    }

private:
    bool FPainted = false;
};

// The offscreen platform cannot raise windows and says so each time a form is shown.
QtMessageHandler PassOnMessage = nullptr;
void DropRaiseNotice(QtMsgType Type, const QMessageLogContext& Context, const QString& Message)
{
    if (Message != QLatin1String("This plugin does not support raise()"))
        PassOnMessage(Type, Context, Message);
}

// Shows the form and runs events until its window painted once; false when it never did.
bool ShowUntilPainted(TQuarvelDemoForm* Form)
{
    TPaintWatch Watch;
    PassOnMessage = qInstallMessageHandler(DropRaiseNotice);
    Form->Show();
    qInstallMessageHandler(PassOnMessage);
    QElapsedTimer Limit;
    Limit.start();
    while (!Watch.Painted()) {
        if (Limit.elapsed() > 5000)
            return false;
        fw::Application->ProcessMessages();
    }
    return true;
}

// The demo's main form for one measurement, freed with whatever it deferred.
struct TDemo {
    TDemo()
    {
        RegisterDemoForms();
        fw::Application->CreateForm(QuarvelDemoForm);
        Form = QuarvelDemoForm;
        Menu = dynamic_cast<TQuarvelNavMenu*>(Form->FindComponent(QStringLiteral("nmMain")));
    }
    ~TDemo()
    {
        Form->Free();
        fw::Application->ProcessMessages();
    }
    TDemo(const TDemo&) = delete;
    TDemo& operator=(const TDemo&) = delete;

    /// The menu items that open a page other than the start page.
    QList<TQuarvelNavItem*> PageItems() const
    {
        QList<TQuarvelNavItem*> Items;
        fw::TTabItem* Start = Form->TabControlMain()->Tabs(0);
        for (int32_t I = 0; Menu && I < Menu->Items()->Count(); ++I) {
            TQuarvelNavItem* Item = Menu->Items()->GetItem(I);
            if (Item->Action() && Item->TabItem() && Item->TabItem() != Start)
                Items << Item;
        }
        return Items;
    }

    /// Runs the item's action, lets the page slide in on the manual clock and paints the form.
    void Open(TQuarvelNavItem* Item) const
    {
        Item->Action()->Execute();
        FinishSlide();
        std::unique_ptr<fw::TBitmap> Shot(Form->MakeScreenshot());
        benchmark::DoNotOptimize(Shot.get());
    }

    void BackToStart() const
    {
        if (!Menu)
            return;
        Menu->Items()->GetItem(0)->Action()->Execute();
        FinishSlide();
    }

    void FinishSlide() const
    {
        for (int32_t Frame = 0; Form->TabControlMain()->IsTransitionRunning() && Frame < 600; ++Frame)
            fw::TClock::Advance(fw::TClock::FrameInterval);
    }

    TQuarvelDemoForm* Form = nullptr;
    TQuarvelNavMenu* Menu = nullptr;
};

// A page has content when its frame was made or the main form carries it.
bool HasContent(const TQuarvelNavItem* Item)
{
    return Item->TabItem()->ControlsCount() > 0;
}

void BM_DemoStartToFirstPaint(benchmark::State& State)
{
    // The first start in the process also reads resources and fills the styles' and fonts' caches.
    static double ColdMs = 0;
    double CreateMs = 0;
    double PaintMs = 0;
    for (auto _ : State) {
        const auto Start = TWallClock::now();
        auto Demo = std::make_unique<TDemo>();
        const double Created = MillisecondsSince(Start);
        if (!ShowUntilPainted(Demo->Form)) {
            State.SkipWithError("the main form's window never painted");
            break;
        }
        const double Total = MillisecondsSince(Start);
        State.SetIterationTime(Total / 1000);
        if (ColdMs == 0)
            ColdMs = Total;
        CreateMs += Created;
        PaintMs += Total - Created;
        Demo.reset();
    }
    State.counters["cold_ms"] = ColdMs;
    State.counters["create_ms"] = benchmark::Counter(CreateMs, benchmark::Counter::kAvgIterations);
    State.counters["show_paint_ms"] = benchmark::Counter(PaintMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DemoStartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

// Argument 0 times each page's first visit (its frame is made), 1 its second visit. Each page's
// own time is a counter in milliseconds.
void BM_DemoOpenPages(benchmark::State& State)
{
    const bool SecondVisit = State.range(0) == 1;
    State.SetLabel(SecondVisit ? "second visit" : "first visit");
    QMap<QString, double> PageMs;
    for (auto _ : State) {
        TDemo Demo;
        const QList<TQuarvelNavItem*> Items = Demo.PageItems();
        if (SecondVisit) {
            for (TQuarvelNavItem* Item : Items)
                Demo.Open(Item);
            Demo.BackToStart();
        }
        double Total = 0;
        for (TQuarvelNavItem* Item : Items) {
            const auto Start = TWallClock::now();
            Demo.Open(Item);
            const double Ms = MillisecondsSince(Start);
            if (HasContent(Item)) {
                PageMs[Item->TabItem()->Name()] += Ms;
                Total += Ms;
            }
            Demo.BackToStart();
        }
        State.SetIterationTime(Total / 1000);
    }
    State.counters["pages"] = double(PageMs.size());
    for (auto It = PageMs.cbegin(); It != PageMs.cend(); ++It)
        State.counters[It.key().toStdString()] = benchmark::Counter(It.value(), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DemoOpenPages)->Arg(0)->Arg(1)->UseManualTime()->MinTime(0.2)->Unit(benchmark::kMillisecond);

// What keeps the clock busy while the demo idles: timers that would fire and running animations,
// each named by the nearest named object above it.
struct TRunningWork {
    QStringList Timers;
    QStringList Animations;
};

QString PathOf(const fw::TComponent* Component)
{
    QString Path = Component->Name().isEmpty() ? Component->ClassName() : Component->Name();
    for (const fw::TComponent* Up = Component->Owner(); Up; Up = Up->Owner())
        if (!Up->Name().isEmpty() && !dynamic_cast<const fw::TCommonCustomForm*>(Up))
            return Up->Name() + QLatin1Char('.') + Path;
    return Path;
}

void CollectRunningWork(fw::TComponent* Component, QSet<fw::TComponent*>& Seen, TRunningWork& Work)
{
    if (Seen.contains(Component))
        return;
    Seen.insert(Component);
    if (auto* Timer = dynamic_cast<fw::TTimer*>(Component);
        Timer && Timer->Enabled() && Timer->Interval() > 0 && Timer->OnTimer())
        Work.Timers << PathOf(Timer);
    if (auto* Animation = dynamic_cast<fw::TAnimation*>(Component); Animation && Animation->Running())
        Work.Animations << PathOf(Animation);
    for (int32_t I = 0; I < Component->ComponentCount(); ++I)
        CollectRunningWork(Component->Components(I), Seen, Work);
    if (auto* Object = dynamic_cast<fw::TFmxObject*>(Component))
        for (fw::TFmxObject* Child : Object->Children())
            CollectRunningWork(Child, Seen, Work);
}

// The demo shown, every page with content visited, back on the start page; then the event loop
// runs on the real clock with the framework's idle processing, as in the program.
void BM_DemoIdleAfterVisitingPages(benchmark::State& State)
{
    constexpr int IdleMs = 3000;
    fw::Application->Initialize();
    TDemo Demo;
    if (!ShowUntilPainted(Demo.Form)) {
        State.SkipWithError("the main form's window never painted");
        return;
    }
    int32_t Visited = 0;
    for (TQuarvelNavItem* Item : Demo.PageItems()) {
        Demo.Open(Item);
        Visited += HasContent(Item);
        Demo.BackToStart();
    }
    fw::TClock::SetManual(false);
    double CpuSeconds = 0;
    double WallSeconds = 0;
    for (auto _ : State) {
        const double Cpu = ProcessCpuSeconds();
        const auto Start = TWallClock::now();
        RunEventsFor(IdleMs);
        WallSeconds += MillisecondsSince(Start) / 1000;
        CpuSeconds += ProcessCpuSeconds() - Cpu;
        State.SetIterationTime(MillisecondsSince(Start) / 1000);
    }
    TRunningWork Work;
    QSet<fw::TComponent*> Seen;
    CollectRunningWork(Demo.Form, Seen, Work);
    const int32_t ClockEntries = fw::TClock::PendingCount();
    fw::TClock::SetManual(true);

    State.counters["pages_visited"] = double(Visited);
    State.counters["cpu_percent"] = WallSeconds > 0 ? CpuSeconds / WallSeconds * 100 : 0;
    State.counters["timers"] = double(Work.Timers.size());
    State.counters["animations"] = double(Work.Animations.size());
    State.counters["clock_entries"] = double(ClockEntries);
    const QString Running = QStringLiteral("timers: %1; animations: %2")
                                .arg(Work.Timers.isEmpty() ? QStringLiteral("none") : Work.Timers.join(u", "),
                                    Work.Animations.isEmpty() ? QStringLiteral("none") : Work.Animations.join(u", "));
    State.SetLabel(Running.toStdString());
}
BENCHMARK(BM_DemoIdleAfterVisitingPages)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
