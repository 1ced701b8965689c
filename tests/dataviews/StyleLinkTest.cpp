// The data views that follow a style controller keep a sound link to it.

#include "dataviews/Quarvel.AdvancedCalendar.h"
#include "dataviews/Quarvel.AdvancedTreeView.h"
#include "dataviews/Quarvel.Charts.h"
#include "dataviews/Quarvel.LEDMatrix.h"
#include "dataviews/Quarvel.OrgChart.h"
#include "dataviews/Quarvel.ProgressBar.h"
#include "dataviews/Quarvel.ProgressCircle.h"
#include "dataviews/Quarvel.Timeline.h"

#include "../StyleControllerLinkCheck.h"

#include <gtest/gtest.h>

using namespace Quarvel;

TEST(DataViewsStyleLinkTest, TheLinkOutlivesItsControllerAndLetsGoOfIt)
{
    const struct {
        const char* Name;
        QuarvelTest::TStyleSubscriberMaker Make;
    } Cases[] = {
        { "calendar", [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelAdvancedCalendar(Owner); } },
        { "timeline", [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelTimeline(Owner); } },
        { "org chart", [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelOrgChart(Owner); } },
        { "tree view", [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelAdvancedTreeView(Owner); } },
        { "charts", [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelCharts(Owner); } },
        { "LED matrix", [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelLEDMatrix(Owner); } },
        { "progress bar",
            [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelAdvancedProgressBar(Owner); } },
        { "progress circle",
            [](fw::TComponent* Owner) -> fw::TComponent* { return new TQuarvelProgressCircle(Owner); } },
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        QuarvelTest::ExpectStyleControllerLinkHolds(C.Make);
    }
}
