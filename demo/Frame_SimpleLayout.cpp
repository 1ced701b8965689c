/*
 * Keeps pointers to five named parts of the stored form, and each button handler changes one of
 * them or adds a child to the outer grid. Both move buttons go through MoveAddressBy, which then
 * updates the "move down" button to suit the block's new place.
 */
#include "demo/Frame_SimpleLayout.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Controls.h"
#include "core/Quarvel.Layout.h"
#include "demo/FrameParts.h"
#include "framework/FormStreams.h"

using namespace Quarvel;

TFR_SimpleLayout::TFR_SimpleLayout(fw::TComponent* AOwner)
    : fw::TFrame(AOwner)
{
    fw::InitInheritedComponent(this);
    FLogin = StoredPart<TQuarvelLayout>(this, QStringLiteral("blLogin"));
    FAddress = StoredPart<TQuarvelLayout>(this, QStringLiteral("blAddress"));
    FMoveDown = StoredPart<TQuarvelAdvancedButton>(this, QStringLiteral("butMoveDown"));
    FToggleMe = StoredPart<TQuarvelEdit>(this, QStringLiteral("edtToggleMe"));
    FLineBelow = StoredPart<TQuarvelEdit>(this, QStringLiteral("edtLineBelow"));
}

void TFR_SimpleLayout::Initialise()
{
    FLogin->SetAdjustForVirtualKeyboard(true);
}

void TFR_SimpleLayout::btnAddButtonClick(fw::TObject* /*Sender*/)
{
    // A button with its defaults: the grid gives it default column classes and the next index.
    auto* Button = fw::Create<TQuarvelAdvancedButton>(FLogin);
    // The grid is both the owner, given to Create, and the parent that lays the button out.
    Button->SetParent(FLogin);
}

void TFR_SimpleLayout::btnToggleClick(fw::TObject* /*Sender*/)
{
    FToggleMe->SetVisible(!FToggleMe->Visible());
}

void TFR_SimpleLayout::btnChangeAlignmentClick(fw::TObject* /*Sender*/)
{
    const QString Right = QStringLiteral("pull-right");
    const QString Left = QStringLiteral("pull-left");
    // Exactly one branch runs, so repeated clicks alternate the two classes. An edit with neither
    // class is left unchanged.
    if (HasLayoutCSSClass(FLineBelow, Right))
        ReplaceLayoutCSSClass(FLineBelow, Right, Left);
    else if (HasLayoutCSSClass(FLineBelow, Left))
        ReplaceLayoutCSSClass(FLineBelow, Left, Right);
}

void TFR_SimpleLayout::butMoveUpClick(fw::TObject* /*Sender*/)
{
    MoveAddressBy(-1);
}

void TFR_SimpleLayout::butMoveDownClick(fw::TObject* /*Sender*/)
{
    MoveAddressBy(1);
}

void TFR_SimpleLayout::MoveAddressBy(int32_t Step)
{
    // Moving up from the top asks for -1, which the grid refuses, keeping the block first.
    FAddress->SetLayoutIndex(FAddress->LayoutIndex() + Step);
    UpdateMoveDownState();
}

void TFR_SimpleLayout::UpdateMoveDownState()
{
    // Indexes start at 0: with five controls in the grid the last index is 4, so the button is
    // enabled for 0 to 3 and disabled at 4.
    FMoveDown->SetEnabled(FAddress->LayoutIndex() < FLogin->ControlsCount() - 1);
    FLogin->RefreshLayout();
}

#include "moc_Frame_SimpleLayout.cpp"
