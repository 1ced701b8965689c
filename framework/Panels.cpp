/*
 * Constructors and painting for two styled containers that share the button styles and the enabled
 * look.
 */
#include "framework/Panels.h"

#include "framework/ButtonStyles.h"

namespace fw {

TPanel::TPanel(TComponent* AOwner)
    : TStyledControl(AOwner)
{
    RegisterButtonStyles();
    // During construction this virtual call reaches TPanel's own override, not one from a further
    // subclass.
    SetSize(GetDefaultSize());
}

void TPanel::Painting()
{
    TStyledControl::Painting();
    ApplyEnabledLook(this);
}

TToolBar::TToolBar(TComponent* AOwner)
    : TStyledControl(AOwner)
{
    RegisterButtonStyles();
    SetSize(GetDefaultSize());
    SetAlign(TAlignLayout::Top);
}

void TToolBar::Painting()
{
    TStyledControl::Painting();
    ApplyEnabledLook(this);
}

} // namespace fw

#include "moc_Panels.cpp"
