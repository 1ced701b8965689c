/*
 * Fills the dashboard page with random figures and answers clicks on a tile. GenerateRandomData()
 * looks up its controls by name through StoredPart, gives each one a fresh draw from
 * RandomInRange(), then feeds the bar values to the gauges and rebuilds the chart. It keeps
 * nothing between calls, so it can run again at any time after the constructor.
 */
#include "demo/Frame_Dashboard.h"

#include "demo/FrameParts.h"

#include "controls/Quarvel.Badge.h"
#include "dataviews/Quarvel.Charts.h"
#include "dataviews/Quarvel.ProgressBar.h"
#include "dataviews/Quarvel.ProgressCircle.h"
#include "framework/Exceptions.h"
#include "framework/FormStreams.h"
#include "framework/Platform.h"
#include "framework/SysUtils.h"

#include <array>

using namespace Quarvel;

namespace {

// These strings are lookup keys for StoredPart, so a control renamed in the stored form must be
// renamed here too. progQuality has no badge beside it, hence seven rings and six badges.
constexpr std::array<const char*, 7> DashboardRings { "progCompleted", "progAhead", "progOnSchedule", "progBehind",
    "progOnHold", "progQuarantine", "progQuality" };
constexpr std::array<const char*, 6> DashboardBadges { "BadgeCompleted", "badgeAhead", "badgeOnSchedule", "badgeBehind",
    "badgeOnHold", "badgeInQuarantine" };
constexpr std::array<const char*, 4> DashboardQuarters { "Q1", "Q2", "Q3", "Q4" };

} // namespace

TFR_Dashboard::TFR_Dashboard(fw::TComponent* AOwner)
    : fw::TFrame(AOwner)
{
    fw::InitInheritedComponent(this);
}

// The width High - Low + 1 counts both ends: 0 and 100 ask Random for one of 101 values, which are
// then shifted up by Low. Equal bounds are allowed and give back that one value.
int32_t TFR_Dashboard::RandomInRange(int32_t Low, int32_t High)
{
    if (High < Low)
        throw fw::Exception(QStringLiteral("Invalid range"));
    fw::Randomize();
    return Low + fw::Random(High - Low + 1);
}

void TFR_Dashboard::GenerateRandomData()
{
    for (const char* Ring : DashboardRings)
        StoredPart<TQuarvelProgressCircle>(this, Ring)->SetProgress(RandomInRange(0, 100));
    for (const char* Badge : DashboardBadges)
        StoredPart<TQuarvelBadge>(this, Badge)->SetText(QString::number(RandomInRange(0, 1000)));

    auto* Late = StoredPart<TQuarvelAdvancedProgressBar>(this, "pBarDeliveryLate");
    auto* OnTime = StoredPart<TQuarvelAdvancedProgressBar>(this, "pBarDeliveryOnTime");
    auto* Returns = StoredPart<TQuarvelAdvancedProgressBar>(this, "pBarQualityReturns");
    auto* RightFirstTime = StoredPart<TQuarvelAdvancedProgressBar>(this, "pBarRightFirstTime");
    // Late and on time are two parts of one whole, so only the first is drawn: 30 late makes 70 on
    // time. Returns and right first time are drawn separately.
    Late->SetValue(float(RandomInRange(0, 100)));
    OnTime->SetValue(100 - Late->Value());
    Returns->SetValue(float(RandomInRange(0, 100)));
    RightFirstTime->SetValue(float(RandomInRange(0, 100)));

    // Without a label, so the stored point labels stay.
    StoredPart<TQuarvelCharts>(this, "gaugeOnTime")->SetGaugeValue(OnTime->Value());
    StoredPart<TQuarvelCharts>(this, "gaugeRightFirstTime")->SetGaugeValue(RightFirstTime->Value());
    StoredPart<TQuarvelCharts>(this, "gaugeReturns")->SetGaugeValue(Returns->Value());

    auto* Chart = StoredPart<TQuarvelCharts>(this, "ChartQuotesvSales");
    // Clearing first keeps repeated calls from piling up further Quotes and Sales series.
    Chart->ClearAllSeries();
    for (const QString& Title : { QStringLiteral("Quotes"), QStringLiteral("Sales") }) {
        TQuarvelChartSeries* Series = Chart->Series()->AddSeries(Title);
        for (const char* Quarter : DashboardQuarters)
            Series->AddDataPoint(QLatin1String(Quarter), RandomInRange(0, 1000), 0);
    }
    // Comes after the loop so that both new series are there to be coloured.
    Chart->ApplyColorSchemeToAllSeries();
}

void TFR_Dashboard::blCompletedClick(fw::TObject* Sender)
{
    // A sender that is no component leaves the name empty, and the message still shows.
    const auto* Component = dynamic_cast<fw::TComponent*>(Sender);
    fw::ShowMessage((Component ? Component->Name() : QString())
        + QStringLiteral(" clicked. We can then do whatever we need here. Change the ")
        + QStringLiteral("Behaviour type to bhLayout to allow clicks on controls in the layout. Setting it to ")
        + QStringLiteral("bhButton disables clicks on these controls and instead respond to this click as though ")
        + QStringLiteral("the layout was a button"));
}

void TFR_Dashboard::blCompletedTap(fw::TObject* /*Sender*/, const fw::TPointF& /*Point*/)
{
}

#include "moc_Frame_Dashboard.cpp"
