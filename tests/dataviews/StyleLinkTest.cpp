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

// Passes every listed control type through one shared check, so the same rules for the link apply
// to them all. Each row pairs a label with its own instantiation of the NewStyleSubscriber
// template.
TEST(DataViewsStyleLinkTest, TheLinkOutlivesItsControllerAndLetsGoOfIt)
{
    // The functions are named here, not called, so creating the controls is left to the check. A
    // further type joins by adding a row.
    QuarvelTest::ExpectStyleControllerLinksHold({
        { "calendar", QuarvelTest::NewStyleSubscriber<TQuarvelAdvancedCalendar> },
        { "timeline", QuarvelTest::NewStyleSubscriber<TQuarvelTimeline> },
        { "org chart", QuarvelTest::NewStyleSubscriber<TQuarvelOrgChart> },
        { "tree view", QuarvelTest::NewStyleSubscriber<TQuarvelAdvancedTreeView> },
        { "charts", QuarvelTest::NewStyleSubscriber<TQuarvelCharts> },
        { "LED matrix", QuarvelTest::NewStyleSubscriber<TQuarvelLEDMatrix> },
        { "progress bar", QuarvelTest::NewStyleSubscriber<TQuarvelAdvancedProgressBar> },
        { "progress circle", QuarvelTest::NewStyleSubscriber<TQuarvelProgressCircle> },
    });
}
