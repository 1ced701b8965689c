/*
 * Sets up and takes down what a grid test runs against. The input guard gives a scripted pointer
 * state to the framework's service and keeps a raw pointer through which the test changes it. The
 * fixture deletes only the form, which owns the grid and the boxes, and it turns animation off so
 * that page changes land at once.
 */
#include "NavigationTestSupport.h"

namespace NavigationTest {

namespace {

} // namespace

TInputGuard::TInputGuard()
{
    auto Fake = std::make_unique<TScriptedInput>();
    // Taken before the move below, which leaves Fake empty.
    Input = Fake.get();
    fw::SetInputStateService(std::move(Fake));
}

TInputGuard::~TInputGuard()
{
    // The pointer at rest, so that no test inherits another's held button.
    fw::SetInputStateService(std::make_unique<TScriptedInput>(fw::TPointF(-1000, -1000)));
}

TPagedFixture::TPagedFixture(float W, float H, float FormW, float FormH)
{
    Form = new fw::TForm(nullptr);
    Form->SetClientSize(FormW, FormH);
    Grid = new Quarvel::TQuarvelPagedGrid(Form);
    Grid->SetBreakpointSource(Quarvel::TQuarvelBreakpointSource::bsControl);
    Grid->SetAnimate(false);
    Grid->SetSize(W, H);
    Grid->SetParent(Form);
}

TPagedFixture::~TPagedFixture()
{
    delete Form;
}

TIndexedBox* TPagedFixture::Add(float Height, int32_t Index)
{
    auto* B = new TIndexedBox(Form);
    B->SetHeight(Height);
    // A negative index leaves the box without one of its own.
    if (Index >= 0)
        B->SetLayoutIndex(Index); // before parenting: the grid would renumber its other items
    B->SetParent(Grid);
    return B;
}

QList<TIndexedBox*> TPagedFixture::AddMany(int32_t N, float Height)
{
    QList<TIndexedBox*> Result;
    for (int32_t I = 0; I < N; ++I)
        Result.append(Add(Height));
    return Result;
}

} // namespace NavigationTest
