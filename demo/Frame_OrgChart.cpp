/*
 * Fills an organisation chart from a fixed table and drives its expanding, searching and zooming
 * from the page's buttons. The constructor looks up the stored controls first, because the
 * handlers use those pointers without checking them. Initialise then attaches the node events and
 * builds the tree. The chart itself holds the search state: the handlers ask it for the count and
 * position of the matches and copy them into the labels and the Next and Previous buttons.
 */
#include "demo/Frame_OrgChart.h"

#include "demo/FrameParts.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Controls.h"
#include "dataviews/Quarvel.OrgChart.h"
#include "framework/FormStreams.h"
#include "framework/Platform.h"

#include <array>

using namespace Quarvel;

namespace {

// One row of the sample. ParentTag is the parent's 1-based position in the table, which is also
// the tag its node receives.
struct TOrgChartSamplePerson {
    const char* Name;
    const char* Title;
    int32_t ParentTag; // 0: a root
};

// In creation order: the tags run from 1, and each parent comes before its reports.
constexpr std::array<TOrgChartSamplePerson, 11> OrgChartSample { {
    { "Alex Morgan", "CEO", 0 },
    { "Sam Carter", "CTO", 1 },
    { "Jordan Blake", "CFO", 1 },
    { "Taylor Reed", "COO", 1 },
    { "Casey Quinn", "Senior Developer", 2 },
    { "Robin Hayes", "Developer", 2 },
    { "Jamie Ellis", "QA Lead", 2 },
    { "Morgan Lane", "Senior Accountant", 3 },
    { "Drew Parker", "Accountant", 3 },
    { "Avery Brooks", "Operations Manager", 4 },
    { "Riley Foster", "Operations Coordinator", 4 },
} };

QString OrgChartNodeMarkup(const TOrgChartSamplePerson& Person)
{
    // The two-argument form of arg fills both markers in one pass, so a percent sign in a name
    // cannot disturb the title.
    return QStringLiteral("<center><b>%1</b><br/><font color=\"#666666\" size=\"12\">%2</font></center>")
        .arg(QLatin1String(Person.Name), QLatin1String(Person.Title));
}

} // namespace

TFR_OrgChart::TFR_OrgChart(fw::TComponent* AOwner)
    : fw::TFrame(AOwner)
{
    // The stored form has to be loaded before the lookups below, which find its controls by name.
    fw::InitInheritedComponent(this);
    FChart = StoredPart<TQuarvelOrgChart>(this, "OrgChart");
    FSearch = StoredPart<TQuarvelEdit>(this, "EditSearch");
    FInfo = StoredPart<TQuarvelLabel>(this, "LabelInfo");
    FResults = StoredPart<TQuarvelLabel>(this, "LabelSearchResults");
    FNext = StoredPart<TQuarvelAdvancedButton>(this, "ButtonNext");
    FPrevious = StoredPart<TQuarvelAdvancedButton>(this, "ButtonPrevious");
}

void TFR_OrgChart::Initialise()
{
    // These two handlers are private and not invokable, unlike the button handlers, so they are
    // attached in code.
    FChart->SetOnNodeClick(TNodeClickEvent(this, &TFR_OrgChart::OrgChartNodeClick));
    FChart->SetOnNodeExpand(TNodeExpandEvent(this, &TFR_OrgChart::OrgChartNodeExpand));
    // The chart keeps its found nodes when its nodes are replaced, so the search ends first and
    // no found entry outlives the node it names.
    FChart->ClearFind();
    LoadSampleOrganisation();
    // With the search ended the found count is zero, so this disables Next and Previous.
    UpdateFindButtons();
    FChart->RebuildNow();
}

// Replaces all nodes, so a repeated visit does not add the sample twice. Made keeps each new node
// at its table position for later rows to use as a parent.
void TFR_OrgChart::LoadSampleOrganisation()
{
    FChart->Nodes()->Clear();
    std::array<TOrgChartNode*, OrgChartSample.size()> Made {};
    for (size_t I = 0; I < OrgChartSample.size(); ++I) {
        const TOrgChartSamplePerson& Person = OrgChartSample[I];
        // Tags start at 1 and Made at 0. Casey Quinn has ParentTag 2 and so goes under Made[1],
        // Sam Carter. A row placed before its parent would find a null pointer here.
        TOrgChartNode* Node
            = Person.ParentTag == 0 ? FChart->Nodes()->Add() : Made[size_t(Person.ParentTag - 1)]->AddChild();
        Node->SetHTMLText(OrgChartNodeMarkup(Person));
        Node->SetTag(int32_t(I + 1));
        Made[I] = Node;
    }
    FChart->Refresh();
}

// Reads the count from the chart, so it has to run after whatever starts or ends a search.
void TFR_OrgChart::UpdateFindButtons()
{
    const bool Any = FChart->GetFoundCount() > 0;
    FNext->SetEnabled(Any);
    FPrevious->SetEnabled(Any);
}

void TFR_OrgChart::OrgChartNodeClick(fw::TObject* /*Sender*/, TOrgChartNode* Node)
{
    // Without a node the label keeps its previous message.
    if (Node)
        FInfo->SetText(QStringLiteral("Clicked: %1 (Tag: %2)").arg(Node->HTMLText(), QString::number(Node->Tag())));
}

void TFR_OrgChart::OrgChartNodeExpand(fw::TObject* /*Sender*/, TOrgChartNode* Node, bool Expanded)
{
    if (Node)
        FInfo->SetText(
            (Expanded ? QStringLiteral("Expanded node (Tag: %1)") : QStringLiteral("Collapsed node (Tag: %1)"))
                .arg(Node->Tag()));
}

void TFR_OrgChart::ButtonExpandAllClick(fw::TObject* /*Sender*/)
{
    FChart->ExpandAll();
    FInfo->SetText(QStringLiteral("All nodes expanded"));
}

void TFR_OrgChart::ButtonCollapseAllClick(fw::TObject* /*Sender*/)
{
    FChart->CollapseAll();
    FInfo->SetText(QStringLiteral("All nodes collapsed"));
}

void TFR_OrgChart::ButtonRefreshClick(fw::TObject* /*Sender*/)
{
    FChart->Refresh();
    FInfo->SetText(QStringLiteral("Chart refreshed"));
}

void TFR_OrgChart::ButtonFindClick(fw::TObject* /*Sender*/)
{
    const QString Text = FSearch->Text();
    // An empty search returns before touching the chart, so earlier matches, their labels and the
    // button states stay as they are.
    if (Text.isEmpty()) {
        fw::MessageBoxService().ShowMessage(QStringLiteral("Please enter search text"));
        return;
    }
    const int32_t Count = FChart->FindText(Text, false);
    if (Count > 0) {
        // All markers are filled in one call, so a search text such as "%3" is shown as typed and
        // not replaced by the count.
        FResults->SetText(QStringLiteral("Found %1 node(s) matching \"%2\" - Showing 1 of %3")
                              .arg(QString::number(Count), Text, QString::number(Count)));
        FInfo->SetText(QStringLiteral("%1 node(s) highlighted. Use Next/Previous to navigate.").arg(Count));
    } else {
        FResults->SetText(QStringLiteral("No nodes found matching \"%1\"").arg(Text));
        FInfo->SetText(QStringLiteral("No matches found"));
    }
    // Runs for both outcomes: a search that finds nothing must also switch the navigation buttons
    // off.
    UpdateFindButtons();
}

void TFR_OrgChart::ButtonClearFindClick(fw::TObject* /*Sender*/)
{
    FChart->ClearFind();
    FSearch->SetText(QString());
    FResults->SetText(QString());
    FInfo->SetText(QStringLiteral("Search cleared"));
    UpdateFindButtons();
}

// Shared by Next and Previous, which pass on whether the chart moved to another match. If it did
// not, both labels keep their text.
void TFR_OrgChart::ShowFoundPosition(bool Moved)
{
    if (!Moved)
        return;
    const int32_t Index = FChart->GetCurrentFoundIndex();
    const int32_t Count = FChart->GetFoundCount();
    // The found index counts from 0 and the label from 1: index 2 of 5 matches reads "Showing 3 of
    // 5".
    FResults->SetText(
        QStringLiteral("Found %1 node(s) matching \"%2\" - Showing %3 of %4")
            .arg(QString::number(Count), FSearch->Text(), QString::number(Index + 1), QString::number(Count)));
    FInfo->SetText(QStringLiteral("Navigated to match %1 of %2").arg(Index + 1).arg(Count));
}

void TFR_OrgChart::ButtonNextClick(fw::TObject* /*Sender*/)
{
    ShowFoundPosition(FChart->GoToNextFound());
}

void TFR_OrgChart::ButtonPreviousClick(fw::TObject* /*Sender*/)
{
    ShowFoundPosition(FChart->GoToPreviousFound());
}

void TFR_OrgChart::actFitToScreenExecute(fw::TObject* /*Sender*/)
{
    FChart->ZoomToFit();
}

void TFR_OrgChart::actZoomActualExecute(fw::TObject* /*Sender*/)
{
    FChart->ZoomActual();
}

void TFR_OrgChart::actZoomInExecute(fw::TObject* /*Sender*/)
{
    // Zooming in and out pass the same step, so change both together.
    FChart->ZoomIn(10);
}

void TFR_OrgChart::actZoomOutExecute(fw::TObject* /*Sender*/)
{
    FChart->ZoomOut(10);
}

#include "moc_Frame_OrgChart.cpp"
