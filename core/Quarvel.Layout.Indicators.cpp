// The design-time layout-index badges of a grid's children.

#include "core/Quarvel.Layout.h"

#include "controls/Quarvel.Badge.h"

namespace Quarvel {

// Shows, hides and recognises the badges; showing and hiding both ignore a null badge or one being
// destroyed.
void ShowLayoutIndicatorBadge(TQuarvelBadge* Badge, int32_t Index)
{
    if (!Badge || Badge->ComponentState().testFlag(fw::csDestroying))
        return;
    const QString Text = QString::number(Index);
    // A repeat call with the same index stops here, so a visible badge is not raised again.
    if (Badge->Text() == Text && Badge->Visible())
        return;
    Badge->SetText(Text);
    Badge->SetVisible(true);
    Badge->BringToFront();
}

void HideLayoutIndicatorBadge(TQuarvelBadge* Badge)
{
    if (Badge && !Badge->ComponentState().testFlag(fw::csDestroying))
        Badge->SetVisible(false);
}

bool IsVisibleLayoutIndicatorBadge(TQuarvelBadge* Badge)
{
    return Badge && Badge->Visible();
}

bool IsLayoutIndicatorChild(fw::TControl* Control)
{
    // A null Control or another class casts to null and answers false.
    auto* Badge = dynamic_cast<TQuarvelBadge*>(Control);
    return Badge && Badge->IsLayoutIndicator();
}

} // namespace Quarvel
