/*
 * Loads a page of nested grids from its stored form and can leave the on-screen keyboard
 * adjustment to the outer grid.
 */
#include "demo/Frame_NestedLAyouts.h"

#include "core/Quarvel.Layout.h"
#include "demo/FrameParts.h"
#include "framework/FormStreams.h"

using namespace Quarvel;

TFR_NestedLayouts::TFR_NestedLayouts(fw::TComponent* AOwner)
    : fw::TFrame(AOwner)
{
    fw::InitInheritedComponent(this);
}

void TFR_NestedLayouts::Initialise()
{
    // An inner grid that moved its edits too would shift them twice.
    StoredPart<TQuarvelLayout>(this, QStringLiteral("blMain"))->SetAdjustForVirtualKeyboard(true);
    // Turned off explicitly, so the result does not depend on what the form stored.
    StoredPart<TQuarvelLayout>(this, QStringLiteral("blLeft"))->SetAdjustForVirtualKeyboard(false);
    StoredPart<TQuarvelLayout>(this, QStringLiteral("blRight"))->SetAdjustForVirtualKeyboard(false);
}

#include "moc_Frame_NestedLAyouts.cpp"
