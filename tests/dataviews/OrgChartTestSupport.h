#pragma once
// Shared pieces of the organisation chart tests: a form holding a chart, and the picture of one
// root with three leaf children that most tests start from.

#include "dataviews/Quarvel.OrgChart.h"

#include "framework/Forms.h"

#include <QString>

namespace OrgChartTest {

/// One root "Root" with leaf children "A", "B" and "C" (tags 1 to 4 in that order).
inline Quarvel::TOrgChartNode* AddRootWithThreeChildren(Quarvel::TQuarvelOrgChart* Chart)
{
    Quarvel::TOrgChartNode* Root = Chart->Nodes()->Add();
    Root->SetHTMLText(QStringLiteral("Root"));
    Root->SetTag(1);
    const char* Names[] = { "A", "B", "C" };
    for (int32_t I = 0; I < 3; ++I) {
        Quarvel::TOrgChartNode* Child = Root->AddChild();
        Child->SetHTMLText(QString::fromLatin1(Names[I]));
        Child->SetTag(I + 2);
    }
    return Root;
}

/// A 1200 x 900 form with a chart on it at (0, 0).
struct TOrgChartForm {
    TOrgChartForm()
    {
        Form.SetClientSize(1200, 900);
        Chart = new Quarvel::TQuarvelOrgChart(&Form);
        Chart->SetParent(&Form);
    }
    fw::TForm Form { nullptr };
    Quarvel::TQuarvelOrgChart* Chart = nullptr;
};

} // namespace OrgChartTest
