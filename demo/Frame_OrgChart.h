#pragma once
// The organisation chart page: a sample organisation in a scrolling chart with expand, collapse,
// find with next and previous, and zoom buttons, and two labels that tell what happened. The
// sample is loaded again on every visit. The stored form is demo/Frame_OrgChart.fmx.

#include "framework/Forms.h"

namespace Quarvel {
class TOrgChartNode;
class TQuarvelAdvancedButton;
class TQuarvelEdit;
class TQuarvelLabel;
class TQuarvelOrgChart;
} // namespace Quarvel

class TFR_OrgChart : public fw::TFrame {
    Q_OBJECT
public:
    explicit TFR_OrgChart(fw::TComponent* AOwner);

    /// Ends any search and loads the sample organisation again, on every visit.
    Q_INVOKABLE void Initialise();

    Q_INVOKABLE void ButtonExpandAllClick(fw::TObject* Sender);
    Q_INVOKABLE void ButtonCollapseAllClick(fw::TObject* Sender);
    Q_INVOKABLE void ButtonRefreshClick(fw::TObject* Sender);
    Q_INVOKABLE void ButtonFindClick(fw::TObject* Sender);
    Q_INVOKABLE void ButtonClearFindClick(fw::TObject* Sender);
    Q_INVOKABLE void ButtonNextClick(fw::TObject* Sender);
    Q_INVOKABLE void ButtonPreviousClick(fw::TObject* Sender);
    Q_INVOKABLE void actFitToScreenExecute(fw::TObject* Sender);
    Q_INVOKABLE void actZoomActualExecute(fw::TObject* Sender);
    Q_INVOKABLE void actZoomInExecute(fw::TObject* Sender);
    Q_INVOKABLE void actZoomOutExecute(fw::TObject* Sender);

private:
    void OrgChartNodeClick(fw::TObject* Sender, Quarvel::TOrgChartNode* Node);
    void OrgChartNodeExpand(fw::TObject* Sender, Quarvel::TOrgChartNode* Node, bool Expanded);
    void LoadSampleOrganisation();
    void UpdateFindButtons();
    void ShowFoundPosition(bool Moved);

    Quarvel::TQuarvelOrgChart* FChart = nullptr;
    Quarvel::TQuarvelEdit* FSearch = nullptr;
    Quarvel::TQuarvelLabel* FInfo = nullptr;
    Quarvel::TQuarvelLabel* FResults = nullptr;
    Quarvel::TQuarvelAdvancedButton* FNext = nullptr;
    Quarvel::TQuarvelAdvancedButton* FPrevious = nullptr;
};
