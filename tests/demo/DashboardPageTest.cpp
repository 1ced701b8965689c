// The dashboard page opened through the main form: the random values it draws on every visit and
// on the toolbar's refresh, the ties between its bars and gauges, and the tiles' click message.

#include "demo/Frame_Dashboard.h"

#include "controls/Quarvel.Badge.h"
#include "dataviews/Quarvel.Charts.h"
#include "dataviews/Quarvel.ProgressBar.h"
#include "dataviews/Quarvel.ProgressCircle.h"
#include "framework/Exceptions.h"

#include "tests/demo/DemoPageFixture.h"

#include <vector>

using namespace Quarvel;

namespace {

// SetUp opens the page, so each test body starts with one set of random values already drawn.
// Values() takes a snapshot for comparing draws, while Bar and GaugePoint read single parts by
// component name.
class DashboardPageTest : public DemoPage::TDemoPageTest {
protected:
    void SetUp() override
    {
        // The base SetUp makes the form that Open works on, so it has to run first. Open gives
        // null if the frame is of another type, and the fatal assert then keeps the test body from
        // running.
        TDemoPageTest::SetUp();
        Page = Open<TFR_Dashboard>(&TQuarvelDemoForm::actDashboardExecute, "tiDashboard");
        ASSERT_TRUE(Page);
    }
    // Part gives null for an unknown name or another type, so the name must be that of an advanced
    // progress bar on the page.
    float Bar(const char* Name) const { return Part<TQuarvelAdvancedProgressBar>(Name)->Value(); }
    TQuarvelChartDataPoint* GaugePoint(const char* Name) const
    {
        return Part<TQuarvelCharts>(Name)->GetGaugeDataPoint();
    }
    // Every value the page draws, in one list to compare visits.
    std::vector<double> Values() const
    {
        // With the chart's two series of four points the list holds 7 + 6 + 3 + 8 = 24 numbers.
        // The on-time bar and the gauges are left out because they follow from bars already
        // listed.
        std::vector<double> All;
        for (const char* Ring : { "progCompleted", "progAhead", "progOnSchedule", "progBehind", "progOnHold",
                 "progQuarantine", "progQuality" })
            All.push_back(Part<TQuarvelProgressCircle>(Ring)->Progress());
        for (const char* Badge :
            { "BadgeCompleted", "badgeAhead", "badgeOnSchedule", "badgeBehind", "badgeOnHold", "badgeInQuarantine" })
            All.push_back(Part<TQuarvelBadge>(Badge)->Text().toDouble());
        for (const char* Name : { "pBarDeliveryLate", "pBarQualityReturns", "pBarRightFirstTime" })
            All.push_back(Bar(Name));
        auto* Chart = Part<TQuarvelCharts>("ChartQuotesvSales");
        for (int32_t S = 0; S < Chart->Series()->Count(); ++S)
            for (int32_t P = 0; P < Chart->Series()->GetItem(S)->PointCount(); ++P)
                All.push_back(Chart->Series()->GetItem(S)->DataPoints()->GetItem(P)->Value());
        return All;
    }

    // Borrowed from the form, and the same object as the base class's Frame. It stays valid across
    // visits because the frame is not made again.
    TFR_Dashboard* Page = nullptr;
};

TEST_F(DashboardPageTest, EveryDrawKeepsTheBarsAndGaugesTiedAndTheValuesInRange)
{
    for (int32_t Draw = 0; Draw < 25; ++Draw) {
        // The first pass checks the values drawn by opening the page; the other 24 passes draw
        // again first.
        if (Draw > 0)
            Page->GenerateRandomData();
        SCOPED_TRACE(Draw);
        // The two delivery bars share one hundred percent: 7 late must leave 93 on time.
        EXPECT_FLOAT_EQ(Bar("pBarDeliveryLate") + Bar("pBarDeliveryOnTime"), 100);
        // The bar's float widens to double without rounding, so a gauge filled from a separately
        // rounded number would not match.
        EXPECT_DOUBLE_EQ(GaugePoint("gaugeOnTime")->Value(), Bar("pBarDeliveryOnTime"));
        EXPECT_DOUBLE_EQ(GaugePoint("gaugeRightFirstTime")->Value(), Bar("pBarRightFirstTime"));
        EXPECT_DOUBLE_EQ(GaugePoint("gaugeReturns")->Value(), Bar("pBarQualityReturns"));
        for (const char* Ring : { "progCompleted", "progQuarantine", "progQuality" }) {
            const int32_t Progress = Part<TQuarvelProgressCircle>(Ring)->Progress();
            EXPECT_TRUE(Progress >= 0 && Progress <= 100) << Ring << " " << Progress;
        }
        bool IsNumber = false;
        // toInt returns 0 for text it cannot parse, and 0 lies within the range, so the flag is
        // needed to tell a real 0 from a failure.
        const int32_t Badge = Part<TQuarvelBadge>("badgeInQuarantine")->Text().toInt(&IsNumber);
        EXPECT_TRUE(IsNumber && Badge >= 0 && Badge <= 1000) << Badge;
    }

    // The gauges keep their stored point labels; the chart is rebuilt with its two series.
    EXPECT_EQ(GaugePoint("gaugeOnTime")->DataLabel(), QStringLiteral("Delivered on time"));
    EXPECT_EQ(GaugePoint("gaugeRightFirstTime")->DataLabel(), QStringLiteral("Target 95%"));
    EXPECT_EQ(GaugePoint("gaugeReturns")->DataLabel(), QStringLiteral("Lower is better"));
    auto* Chart = Part<TQuarvelCharts>("ChartQuotesvSales");
    // Fatal, because the loop below indexes both series.
    ASSERT_EQ(Chart->Series()->Count(), 2);
    const QString Titles[] = { QStringLiteral("Quotes"), QStringLiteral("Sales") };
    for (int32_t S = 0; S < 2; ++S) {
        TQuarvelChartSeries* Series = Chart->Series()->GetItem(S);
        EXPECT_EQ(Series->Title(), Titles[S]);
        EXPECT_EQ(Series->Color(), 0u); // follows the palette colour of its index
        ASSERT_EQ(Series->PointCount(), 4);
        for (int32_t P = 0; P < 4; ++P) {
            EXPECT_EQ(Series->DataPoints()->GetItem(P)->DataLabel(), QStringLiteral("Q%1").arg(P + 1));
            const double Value = Series->DataPoints()->GetItem(P)->Value();
            EXPECT_TRUE(Value >= 0 && Value <= 1000) << Value;
        }
    }
}

TEST_F(DashboardPageTest, EachVisitAndTheToolbarRefreshDrawNewValues)
{
    const std::vector<double> First = Values();
    Open<TFR_Dashboard>(&TQuarvelDemoForm::actDashboardExecute, "tiDashboard");
    EXPECT_EQ(Frame, Page); // made once
    const std::vector<double> Second = Values();
    // Vectors are unequal as soon as one number differs, so some values may repeat by chance
    // without failing the test.
    EXPECT_NE(First, Second);
    Form->QuarvelAdvancedButton12Click(nullptr);
    // Compared with the values from just before the click, so the change can only come from the
    // refresh.
    EXPECT_NE(Values(), Second);
}

TEST_F(DashboardPageTest, RandomInRangeIncludesBothBoundsAndRefusesAnInvertedRange)
{
    // One value, two values and a negative range. In 5..5 a single draw sets both flags. In -3..-1
    // even draws would miss a given bound 200 times with odds of (2/3)^200, about 1 in 10^35, so a
    // failure means the bound is excluded.
    const struct {
        int32_t Low, High;
    } Ranges[] = { { 5, 5 }, { 0, 1 }, { -3, -1 } };
    for (const auto& R : Ranges) {
        bool SawLow = false, SawHigh = false;
        for (int32_t Draw = 0; Draw < 200; ++Draw) {
            const int32_t Value = TFR_Dashboard::RandomInRange(R.Low, R.High);
            ASSERT_TRUE(Value >= R.Low && Value <= R.High) << Value;
            SawLow |= Value == R.Low;
            SawHigh |= Value == R.High;
        }
        EXPECT_TRUE(SawLow && SawHigh) << R.Low << ".." << R.High;
    }
    try {
        TFR_Dashboard::RandomInRange(2, 1);
        // Reached only if the call returned normally. An exception of another type is not caught
        // here and fails the test through the framework.
        ADD_FAILURE() << "no exception";
    } catch (const fw::Exception& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("Invalid range"));
    }
}

TEST_F(DashboardPageTest, TilesAndTheFirstRingReportTheirNameOnClick)
{
    const QString Rest = QStringLiteral(
        " clicked. We can then do whatever we need here. Change the Behaviour type to bhLayout to allow clicks on "
        "controls in the layout. Setting it to bhButton disables clicks on these controls and instead respond to "
        "this click as though the layout was a button");
    for (const char* Name : { "blCompleted", "QuarvelLayout21", "progCompleted" }) {
        // Emptied for each control, so the comparison below also proves that one click shows
        // exactly one message.
        Messages.clear();
        Part<fw::TControl>(Name)->Click();
        EXPECT_EQ(Messages, QStringList { QLatin1String(Name) + Rest }) << Name;
    }
}

} // namespace
