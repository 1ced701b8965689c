// Every registered demo page beside a plain Qt Widgets page with as many stock widgets: the first
// opening (the frame is made, laid out and painted) and the second (the page is shown again and
// painted), each page in its own counter, and the CPU both programs use while they idle once every
// page was visited. Pages are those the main form's menu leads to whose frame class is
// registered, so pages that land later are measured without a change here.

#include "DemoBenchTiming.h"
#include "demo/MainForm.h"

#include "framework/BasicAction.h"
#include "framework/Bitmap.h"
#include "framework/Clock.h"
#include "framework/TabControl.h"
#include "navigation/Quarvel.NavMenu.h"

#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

using namespace Quarvel;

namespace {

using DemoBenchTiming::MillisecondsSince;
using DemoBenchTiming::ProcessCpuSeconds;
using DemoBenchTiming::RunEventsFor;
using TPagesClock = DemoBenchTiming::TWallClock;

int32_t CountControls(const fw::TFmxObject* Object)
{
    int32_t Count = 0;
    for (const fw::TFmxObject* Child : Object->Children())
        Count += (dynamic_cast<const fw::TControl*>(Child) ? 1 : 0) + CountControls(Child);
    return Count;
}

/// The demo's main form with its page menu; every opening goes through the menu's own action.
class TDemoPages {
public:
    TDemoPages()
    {
        RegisterDemoForms();
        fw::Application->CreateForm(QuarvelDemoForm);
        FForm = QuarvelDemoForm;
        FMenu = dynamic_cast<TQuarvelNavMenu*>(FForm->FindComponent(QStringLiteral("nmMain")));
        fw::TTabItem* Start = FForm->TabControlMain()->Tabs(0);
        for (int32_t I = 0; FMenu && I < FMenu->Items()->Count(); ++I) {
            TQuarvelNavItem* Item = FMenu->Items()->GetItem(I);
            if (Item->Action() && Item->TabItem() && Item->TabItem() != Start)
                FPages.push_back(Item);
        }
    }
    ~TDemoPages()
    {
        FForm->Free();
        fw::Application->ProcessMessages();
    }
    TDemoPages(const TDemoPages&) = delete;
    TDemoPages& operator=(const TDemoPages&) = delete;

    TQuarvelDemoForm* Form() const { return FForm; }
    const std::vector<TQuarvelNavItem*>& Pages() const { return FPages; }

    /// Opens the page and paints the form; the milliseconds that took.
    double Open(TQuarvelNavItem* Item) const
    {
        const auto Start = TPagesClock::now();
        Item->Action()->Execute();
        FinishSlide();
        std::unique_ptr<fw::TBitmap> Shot(FForm->MakeScreenshot());
        benchmark::DoNotOptimize(Shot.get());
        return MillisecondsSince(Start);
    }
    void BackToStart() const
    {
        FMenu->Items()->GetItem(0)->Action()->Execute();
        FinishSlide();
    }

private:
    void FinishSlide() const
    {
        for (int32_t Frame = 0; FForm->TabControlMain()->IsTransitionRunning() && Frame < 600; ++Frame)
            fw::TClock::Advance(fw::TClock::FrameInterval);
    }

    TQuarvelDemoForm* FForm = nullptr;
    TQuarvelNavMenu* FMenu = nullptr;
    std::vector<TQuarvelNavItem*> FPages;
};

/// The Qt peer: a window of stacked pages, each a scroll area over a two-column grid of stock
/// widgets of the kinds a form page holds, made when the page is first opened.
class TQtPages {
public:
    TQtPages(int Width, int Height)
    {
        FWindow.resize(Width, Height);
        FWindow.addWidget(new QLabel(QStringLiteral("Start")));
        FWindow.show();
    }

    double OpenNew(int32_t Widgets)
    {
        const auto Start = TPagesClock::now();
        auto* Area = new QScrollArea;
        auto* Content = new QWidget;
        auto* Grid = new QGridLayout(Content);
        for (int32_t I = 0; I < Widgets; ++I)
            Grid->addWidget(MakeWidget(I), I / 2, I % 2);
        Area->setWidget(Content);
        Area->setWidgetResizable(true);
        FWindow.addWidget(Area);
        FWindow.setCurrentWidget(Area);
        Paint();
        return MillisecondsSince(Start);
    }
    double OpenAgain(int32_t Index)
    {
        const auto Start = TPagesClock::now();
        FWindow.setCurrentIndex(Index);
        Paint();
        return MillisecondsSince(Start);
    }
    void BackToStart() { FWindow.setCurrentIndex(0); }

private:
    static QWidget* MakeWidget(int32_t I)
    {
        const QString Text = QStringLiteral("Item %1").arg(I);
        switch (I % 8) {
        case 0:
            return new QLabel(Text);
        case 1:
            return new QLineEdit(Text);
        case 2:
            return new QPushButton(Text);
        case 3:
            return new QCheckBox(Text);
        case 4: {
            auto* Combo = new QComboBox;
            Combo->addItems({ Text, QStringLiteral("Other") });
            return Combo;
        }
        case 5:
            return new QSlider(Qt::Horizontal);
        case 6:
            return new QSpinBox;
        default: {
            auto* Bar = new QProgressBar;
            Bar->setValue(40);
            return Bar;
        }
        }
    }
    void Paint()
    {
        const QPixmap Shot = FWindow.grab();
        benchmark::DoNotOptimize(Shot.cacheKey());
    }

    QStackedWidget FWindow;
};

struct TPageFigures {
    std::string Name;
    int32_t Widgets = 0;
    double First = 0;
    double Second = 0;
    double QtFirst = 0;
    double QtSecond = 0;
};

/// One run of every page, each opened twice in the demo and its peer twice in Qt.
std::vector<TPageFigures> MeasurePages()
{
    std::vector<TPageFigures> Figures;
    TDemoPages Demo;
    TQtPages Qt(Demo.Form()->Width(), Demo.Form()->Height());
    for (TQuarvelNavItem* Item : Demo.Pages()) {
        TPageFigures Page;
        Page.First = Demo.Open(Item);
        // A page without a frame yet (still to be built) is left out.
        if (Item->TabItem()->ControlsCount() == 0) {
            Demo.BackToStart();
            continue;
        }
        Demo.BackToStart();
        Page.Second = Demo.Open(Item);
        Demo.BackToStart();
        Page.Name = Item->TabItem()->Name().toStdString();
        Page.Widgets = CountControls(Item->TabItem());
        Page.QtFirst = Qt.OpenNew(Page.Widgets);
        Qt.BackToStart();
        Page.QtSecond = Qt.OpenAgain(int32_t(Figures.size()) + 1);
        Qt.BackToStart();
        Figures.push_back(Page);
    }
    return Figures;
}

// Argument 0 reports first openings, 1 second openings; per page the demo's milliseconds, Qt's
// and the number of controls the page holds.
void BM_DemoPagesOpening(benchmark::State& State)
{
    const bool Second = State.range(0) == 1;
    State.SetLabel(Second ? "second opening" : "first opening");
    std::vector<TPageFigures> Sum;
    int32_t Runs = 0;
    for (auto _ : State) {
        const std::vector<TPageFigures> Run = MeasurePages();
        if (Sum.empty())
            Sum = Run;
        else
            for (size_t I = 0; I < Sum.size() && I < Run.size(); ++I) {
                Sum[I].First += Run[I].First;
                Sum[I].Second += Run[I].Second;
                Sum[I].QtFirst += Run[I].QtFirst;
                Sum[I].QtSecond += Run[I].QtSecond;
            }
        ++Runs;
        double Total = 0;
        for (const TPageFigures& Page : Run)
            Total += Second ? Page.Second : Page.First;
        State.SetIterationTime(Total / 1000);
    }
    double Worst = 0;
    for (const TPageFigures& Page : Sum) {
        const double Ms = (Second ? Page.Second : Page.First) / Runs;
        const double QtMs = (Second ? Page.QtSecond : Page.QtFirst) / Runs;
        Worst = std::max(Worst, Ms);
        State.counters[Page.Name] = Ms;
        State.counters[Page.Name + "_qt"] = QtMs;
        State.counters[Page.Name + "_controls"] = Page.Widgets;
    }
    State.counters["pages"] = double(Sum.size());
    State.counters["worst_ms"] = Worst;
}
BENCHMARK(BM_DemoPagesOpening)->Arg(0)->Arg(1)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

/// The share of one core the process used while the event loop ran for Ms on the real clock.
double IdleCpuPercent(int Ms)
{
    const double Cpu = ProcessCpuSeconds();
    const auto Start = TPagesClock::now();
    RunEventsFor(Ms);
    const double Wall = MillisecondsSince(Start) / 1000;
    return Wall > 0 ? (ProcessCpuSeconds() - Cpu) / Wall * 100 : 0;
}

// The Qt peer first, with every page made and shown once, then the demo shown with every page
// visited and back on the start page, each idling on the real clock with the framework's idle
// processing.
void BM_DemoPagesIdleCpu(benchmark::State& State)
{
    constexpr int IdleMs = 3000;
    fw::Application->Initialize();
    for (auto _ : State) {
        double QtPercent = 0;
        {
            TQtPages Qt(982, 700);
            for (int32_t I = 0; I < 30; ++I)
                Qt.OpenNew(60);
            Qt.BackToStart();
            QtPercent = IdleCpuPercent(IdleMs);
        }
        TDemoPages Demo;
        Demo.Form()->Show();
        int32_t Visited = 0;
        for (TQuarvelNavItem* Item : Demo.Pages()) {
            Demo.Open(Item);
            Visited += Item->TabItem()->ControlsCount() > 0;
            Demo.BackToStart();
        }
        fw::TClock::SetManual(false);
        State.counters["cpu_percent"] = IdleCpuPercent(IdleMs);
        State.counters["clock_entries"] = double(fw::TClock::PendingCount());
        fw::TClock::SetManual(true);
        State.counters["qt_cpu_percent"] = QtPercent;
        State.counters["pages_visited"] = double(Visited);
        State.SetIterationTime(2.0 * IdleMs / 1000);
    }
}
BENCHMARK(BM_DemoPagesIdleCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
