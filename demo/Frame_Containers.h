#pragma once
// The containers page: a callout whose pointer the controls below it move, two advanced
// rectangles (one collapsible), two layout sections, a layout panel and flow cards made in code,
// a spacer and a container of stock controls. The stored form is demo/Frame_Containers.fmx.

#include "framework/Forms.h"

namespace Quarvel {
class TQuarvelLayoutPanel;
class TQuarvelOptionSelectorItem;
} // namespace Quarvel

class TFR_Containers : public fw::TFrame {
    Q_OBJECT
    Q_MOC_INCLUDE("input/Quarvel.QuarvelOptionSelector.h")
public:
    explicit TFR_Containers(fw::TComponent* AOwner);

    /// Builds the layout panel's items and the flow cards; later calls do nothing.
    Q_INVOKABLE void Initialise();
    /// The panel Initialise made, owned by the frame; nullptr before.
    Quarvel::TQuarvelLayoutPanel* LayoutPanel1() const { return FLayoutPanel1; }

    Q_INVOKABLE void osCalloutSideItemSelected(fw::TObject* Sender, Quarvel::TQuarvelOptionSelectorItem* Item);
    Q_INVOKABLE void osCalloutAlignItemSelected(fw::TObject* Sender, Quarvel::TQuarvelOptionSelectorItem* Item);
    Q_INVOKABLE void tbCalloutCurveChange(fw::TObject* Sender);
    Q_INVOKABLE void tbCalloutOffsetChange(fw::TObject* Sender);
    Q_INVOKABLE void btnToggleRectClick(fw::TObject* Sender);
    Q_INVOKABLE void rectCollapsibleExpand(fw::TObject* Sender);
    Q_INVOKABLE void rectCollapsibleCollapse(fw::TObject* Sender);
    Q_INVOKABLE void SectionToggle(fw::TObject* Sender, bool Expanded);
    Q_INVOKABLE void btnSpacerDemoClick(fw::TObject* Sender);
    Q_INVOKABLE void btnContainerSearchClick(fw::TObject* Sender);

private:
    void BuildLayoutPanel();
    void BuildFlowCards();

    bool FInitialised = false;
    Quarvel::TQuarvelLayoutPanel* FLayoutPanel1 = nullptr;
};
