/*
 * Builds the boxes and the loaded grid that the layout tests share, with one root owning both, so
 * freeing that root is the whole cleanup.
 */
#include "LayoutTestSupport.h"

#include "framework/FormStreams.h"

namespace LayoutTest {

TQuarvelTestBox::TQuarvelTestBox(fw::TComponent* AOwner)
    : fw::TControl(AOwner)
    , FQuarvelCSS(new Quarvel::TQuarvelCSS(this))
{
    // Only this first class object gets OwnChange here; ReplaceClassObject puts no handler on the
    // one it creates.
    FQuarvelCSS->SetOnChange(fw::TNotifyEvent(this, &TQuarvelTestBox::OwnChange));
}

TQuarvelTestBox::~TQuarvelTestBox()
{
    fw::FreeAndNil(FQuarvelCSS);
}

void TQuarvelTestBox::ReplaceClassObject(const QString& Classes)
{
    // Made before the old one goes, so that the new one cannot take the old one's address.
    Quarvel::TQuarvelCSS* Old = FQuarvelCSS;
    FQuarvelCSS = new Quarvel::TQuarvelCSS(this);
    FQuarvelCSS->SetCSSClasses(Classes);
    fw::FreeAndNil(Old);
}

TGridFixture::TGridFixture(float W, float H)
    : Root(new TLayoutTestRoot)
{
    Grid = fw::Create<Quarvel::TQuarvelLayout>(Root);
    // Sized before the tree is loaded, so the load already sees W x H.
    Grid->SetBounds(0, 0, W, H);
    fw::LoadComponentTree(Root);
}

TGridFixture::~TGridFixture()
{
    Root->Free();
}

TQuarvelTestBox* TGridFixture::Add(const QString& Classes, float Height)
{
    return AddOf<TQuarvelTestBox>(Classes, Height);
}

void RegisterLayoutTestClasses()
{
    Quarvel::RegisterLayoutClasses();
    fw::RegisterClass<TQuarvelTestBox>();
    fw::RegisterClass<TLayoutTestRoot>();
}

} // namespace LayoutTest
