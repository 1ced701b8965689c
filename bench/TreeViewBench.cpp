// The tree view at scale: 1,000 roots with their children make 10,000 or 100,000 nodes, of which
// about 1,000 or 10,000 rows are shown. Measured: a full rebuild, expanding or collapsing one root
// up to the next frame, and a frame of a 400 x 600 window onto the rows. Beside it, QTreeView over
// a QStandardItemModel holding the same tree: a full item layout, setExpanded up to the next
// rendered frame, and a rendered frame.

#include "dataviews/Quarvel.AdvancedTreeView.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"

#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTreeView>

#include <benchmark/benchmark.h>

using namespace Quarvel;

namespace {

constexpr int32_t TreeBenchRoots = 1000;
constexpr int32_t TreeBenchWindowW = 400;
constexpr int32_t TreeBenchWindowH = 600;

// range(0): total nodes; range(1): roots expanded. Rows shown = roots + expanded x children.
int32_t TreeBenchChildren(const benchmark::State& State)
{
    return int32_t(State.range(0)) / TreeBenchRoots - 1;
}

struct TTreeBenchView {
    TTreeBenchView(int32_t Children, int32_t Expanded)
        : View(nullptr)
    {
        View.SetWidth(TreeBenchWindowW);
        fw::TUpdateScope<fw::TCollection> Scope(View.Nodes());
        for (int32_t R = 0; R < TreeBenchRoots; ++R) {
            TQuarvelTreeNode* Root = View.Nodes()->Add();
            Root->SetText(QStringLiteral("Root %1").arg(R));
            Root->SetExpanded(R < Expanded);
            fw::TUpdateScope<fw::TCollection> Inner(Root->Children());
            for (int32_t C = 0; C < Children; ++C)
                Root->AddChild()->SetText(QStringLiteral("Item <b>%1</b>").arg(C));
        }
        View.RebuildTree();
    }

    // A frame of the window whose top is Offset rows down the view.
    void PaintWindow(fw::TCanvas* Canvas, float Offset)
    {
        if (!Canvas->BeginScene())
            return;
        Canvas->Clear(fw::TAlphaColors::White);
        View.PaintTo(Canvas, fw::TRectF(0, -Offset, View.Width(), View.Height() - Offset));
        Canvas->EndScene();
    }

    TQuarvelAdvancedTreeView View;
};

struct TTreeBenchQt {
    TTreeBenchQt(int32_t Children, int32_t Expanded)
    {
        for (int32_t R = 0; R < TreeBenchRoots; ++R) {
            auto* Root = new QStandardItem(QStringLiteral("Root %1").arg(R));
            QList<QStandardItem*> Items;
            Items.reserve(Children);
            for (int32_t C = 0; C < Children; ++C)
                Items.append(new QStandardItem(QStringLiteral("Item %1").arg(C)));
            Root->appendRows(Items);
            Model.appendRow(Root);
        }
        View.setModel(&Model);
        View.header()->hide();
        View.setUniformRowHeights(false);
        View.resize(TreeBenchWindowW, TreeBenchWindowH);
        for (int32_t R = 0; R < Expanded; ++R)
            View.setExpanded(Model.index(R, 0), true);
        View.show();
        View.doItemsLayout();
    }

    void Render(QImage& Image)
    {
        QPainter P(&Image);
        View.render(&P);
    }

    QStandardItemModel Model;
    QTreeView View;
};

void BM_TreeViewRebuild(benchmark::State& State)
{
    TTreeBenchView T(TreeBenchChildren(State), int32_t(State.range(1)));
    for (auto _ : State)
        T.View.RebuildTree();
    State.counters["rows"] = double(T.View.VisibleNodes().size());
}

void BM_QTreeViewItemsLayout(benchmark::State& State)
{
    TTreeBenchQt T(TreeBenchChildren(State), int32_t(State.range(1)));
    QImage Image(TreeBenchWindowW, TreeBenchWindowH, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : State) {
        T.View.doItemsLayout();
        T.Render(Image); // the layout is lazy: the frame is what completes it
    }
}

// A click on the expander of the last expanded root (or the first root when none is), then the
// frame that shows it; every other iteration undoes the one before.
void BM_TreeViewToggleToFrame(benchmark::State& State)
{
    TTreeBenchView T(TreeBenchChildren(State), int32_t(State.range(1)));
    fw::TBitmap Bitmap(TreeBenchWindowW, TreeBenchWindowH);
    TQuarvelTreeNode* Root = T.View.Nodes()->GetItem(std::max<int32_t>(0, int32_t(State.range(1)) - 1));
    for (auto _ : State) {
        const fw::TRectF& E = Root->ExpanderRect();
        const float Y = (E.Top + E.Bottom) / 2;
        T.View.MouseUp(fw::TMouseButton::mbLeft, {}, (E.Left + E.Right) / 2, Y);
        T.PaintWindow(Bitmap.Canvas(), std::max(0.0f, Y - TreeBenchWindowH / 2));
    }
    State.counters["rows"] = double(T.View.VisibleNodes().size());
}

void BM_QTreeViewToggleToFrame(benchmark::State& State)
{
    TTreeBenchQt T(TreeBenchChildren(State), int32_t(State.range(1)));
    QImage Image(TreeBenchWindowW, TreeBenchWindowH, QImage::Format_ARGB32_Premultiplied);
    const QModelIndex Root = T.Model.index(std::max<int32_t>(0, int32_t(State.range(1)) - 1), 0);
    T.View.scrollTo(Root);
    for (auto _ : State) {
        T.View.setExpanded(Root, !T.View.isExpanded(Root));
        T.Render(Image);
    }
}

void BM_TreeViewPaintFrame(benchmark::State& State)
{
    TTreeBenchView T(TreeBenchChildren(State), int32_t(State.range(1)));
    fw::TBitmap Bitmap(TreeBenchWindowW, TreeBenchWindowH);
    const float Middle = T.View.Height() / 2;
    for (auto _ : State)
        T.PaintWindow(Bitmap.Canvas(), Middle);
}

void BM_QTreeViewPaintFrame(benchmark::State& State)
{
    TTreeBenchQt T(TreeBenchChildren(State), int32_t(State.range(1)));
    QImage Image(TreeBenchWindowW, TreeBenchWindowH, QImage::Format_ARGB32_Premultiplied);
    T.View.scrollTo(T.Model.index(TreeBenchRoots / 2, 0));
    for (auto _ : State)
        T.Render(Image);
}

// {total nodes, roots expanded}: about 1,000 and 10,000 rows of 100,000 nodes, and 1,000 rows of
// 10,000 nodes to show that the cost does not follow the total.
void TreeBenchArgs(benchmark::internal::Benchmark* B)
{
    B->Args({ 10000, 0 })->Args({ 100000, 0 })->Args({ 100000, 91 })->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_TreeViewRebuild)->Apply(TreeBenchArgs);
BENCHMARK(BM_QTreeViewItemsLayout)->Apply(TreeBenchArgs);
BENCHMARK(BM_TreeViewToggleToFrame)->Apply(TreeBenchArgs);
BENCHMARK(BM_QTreeViewToggleToFrame)->Apply(TreeBenchArgs);
BENCHMARK(BM_TreeViewPaintFrame)->Apply(TreeBenchArgs);
BENCHMARK(BM_QTreeViewPaintFrame)->Apply(TreeBenchArgs);
