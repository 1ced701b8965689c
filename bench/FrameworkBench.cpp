// Framework hot paths: realign, painting and pointer dispatch, each as it runs on every frame or
// every resize.

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Clock.h"
#include "framework/Controls.h"
#include "framework/Forms.h"
#include "framework/Shapes.h"

#include <benchmark/benchmark.h>

#include <QApplication>

using namespace fw;

// 1,000 children aligned Top (with margins) under one parent; each iteration resizes the parent,
// which realigns every child synchronously.
static void BM_Realign1000AlignedChildren(benchmark::State& State)
{
    TLayout Parent(nullptr);
    Parent.SetBounds(0, 0, 800, 30000);
    for (int I = 0; I < 1000; ++I) {
        auto* Child = new TLayout(&Parent);
        Child->SetHeight(20);
        Child->Margins()->SetRect(TRectF(2, 2, 2, 2));
        Child->SetAlign(I % 10 == 0 ? TAlignLayout::MostTop : TAlignLayout::Top);
        Child->SetParent(&Parent);
    }
    float Width = 800;
    for (auto _ : State) {
        Width = Width == 800 ? 801 : 800;
        Parent.SetWidth(Width);
    }
}
BENCHMARK(BM_Realign1000AlignedChildren)->Unit(benchmark::kMicrosecond);

// 1,000 filled and stroked rounded rectangles plus a label each, into a 1920 x 1080 bitmap.
static void BM_Paint1000RoundedRectsWithText(benchmark::State& State)
{
    TBitmap Bitmap(1920, 1080);
    TCanvas* Canvas = Bitmap.Canvas();
    QList<QString> Labels;
    for (int I = 0; I < 1000; ++I)
        Labels << QStringLiteral("Item %1").arg(I);
    for (auto _ : State) {
        if (!Canvas->BeginScene())
            State.SkipWithError("no canvas");
        Canvas->Clear(TAlphaColors::White);
        Canvas->Stroke()->SetThickness(1.5f);
        Canvas->Font()->SetSize(12);
        for (int I = 0; I < 1000; ++I) {
            const float X = float((I % 40) * 48), Y = float((I / 40) * 43);
            const TRectF R(X + 2, Y + 2, X + 46, Y + 40);
            Canvas->Fill()->SetColor(0xFF0D6EFD + uint32_t(I % 7) * 0x1000);
            Canvas->FillRect(R, 6, 6, AllCorners, 1);
            Canvas->Stroke()->SetColor(0xFF202020);
            Canvas->DrawRect(R, 6, 6, AllCorners, 1);
            Canvas->Fill()->SetColor(TAlphaColors::White);
            Canvas->FillText(R, Labels[I], false, 1, {}, TTextAlign::Center, TTextAlign::Center);
        }
        Canvas->EndScene();
    }
}
BENCHMARK(BM_Paint1000RoundedRectsWithText)->Unit(benchmark::kMillisecond);

// 10,000 pointer moves through a form whose control tree is 10 levels deep.
static void BM_Dispatch10000PointerMoves(benchmark::State& State)
{
    TForm Form(nullptr);
    Form.SetClientWidth(1000);
    Form.SetClientHeight(1000);
    TFmxObject* Parent = &Form;
    for (int Level = 0; Level < 10; ++Level) {
        auto* Level_ = new TRectangle(&Form);
        Level_->SetBounds(10, 10, 900 - Level * 20, 900 - Level * 20);
        Level_->SetParent(Parent);
        // Siblings that the pointer never touches, so hit testing has something to skip.
        for (int S = 0; S < 5; ++S) {
            auto* Sibling = new TRectangle(&Form);
            Sibling->SetBounds(-1000, -1000, 10, 10);
            Sibling->SetParent(Parent);
        }
        Level_->BringToFront();
        Parent = Level_;
    }
    for (auto _ : State)
        for (int I = 0; I < 10000; ++I)
            Form.MouseMove({}, 200 + float(I % 100), 200 + float(I % 50));
}
BENCHMARK(BM_Dispatch10000PointerMoves)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    TClock::SetManual(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
