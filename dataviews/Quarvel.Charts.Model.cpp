// The chart's data and settings objects: data points and their collection, series and theirs,
// the axes, the legend and the gauge settings. Each change notifies upwards to the chart, which
// repaints.

#include "dataviews/Quarvel.Charts.h"

#include "framework/SysUtils.h"

#include <algorithm>

namespace Quarvel {

namespace {

// Ten entries per scheme, in TQuarvelColorScheme order.
constexpr fw::TAlphaColor ChartPalettes[5][10] = {
    { 0xFF1E90FF, 0xFFFFA500, 0xFF008000, 0xFFFF0000, 0xFF800080, 0xFFA52A2A, 0xFFFFC0CB, 0xFF808080, 0xFF808000,
        0xFF000080 },
    { 0xFFB3D9FF, 0xFFFFC4B3, 0xFFB3FFB3, 0xFFFFB3E6, 0xFFE6B3FF, 0xFFFFE6B3, 0xFFB3FFF0, 0xFFD9B3FF, 0xFFB3E6FF,
        0xFFFFD9B3 },
    { 0xFF1E90FF, 0xFFFFA500, 0xFF00FF00, 0xFFFF0000, 0xFFFF00FF, 0xFFFFFF00, 0xFF00FFFF, 0xFF800080, 0xFF008000,
        0xFFFFC0CB },
    { 0xFF1E3A8A, 0xFFDC2626, 0xFF15803D, 0xFF9333EA, 0xFFEA580C, 0xFF0F766E, 0xFF7C2D12, 0xFF701A75, 0xFF1F2937,
        0xFF374151 },
    { 0xFF000000, 0xFF1A1A1A, 0xFF333333, 0xFF4D4D4D, 0xFF666666, 0xFF808080, 0xFF999999, 0xFFB3B3B3, 0xFFCCCCCC,
        0xFFE6E6E6 },
};

} // namespace

// A negative scheme turns into a huge size_t, so one comparison catches both ends and falls back
// to the first row. The remainder is taken twice because % keeps the sign: -1 gives entry 9, and
// 12 gives entry 2.
fw::TAlphaColor ChartPaletteColor(TQuarvelColorScheme Scheme, int32_t Index)
{
    const size_t Row = size_t(Scheme) < std::size(ChartPalettes) ? size_t(Scheme) : 0;
    const int32_t Entry = ((Index % 10) + 10) % 10;
    return ChartPalettes[Row][Entry];
}

// ---------------------------------------------------------------- data points

TQuarvelChartDataPoint::~TQuarvelChartDataPoint()
{
    // Done here, while the object is still a whole data point. Once the base destructor runs, the
    // derived part is gone.
    LeaveCollection();
}

// Fields are copied directly rather than through the setters, so the copy raises one change
// instead of up to three. A source of another type, or null, is left to the base class.
void TQuarvelChartDataPoint::Assign(fw::TPersistent* Source)
{
    auto* Other = dynamic_cast<TQuarvelChartDataPoint*>(Source);
    if (!Other) {
        fw::TCollectionItem::Assign(Source);
        return;
    }
    FLabel = Other->FLabel;
    FValue = Other->FValue;
    FColor = Other->FColor;
    Changed(false);
}

void TQuarvelChartDataPoint::SetDataLabel(const QString& Value)
{
    if (FLabel == Value)
        return;
    FLabel = Value;
    Changed(false);
}

void TQuarvelChartDataPoint::SetValue(double Value)
{
    // An equal value ends here without a repaint. NaN never equals itself, so setting it again
    // still notifies.
    if (FValue == Value)
        return;
    FValue = Value;
    Changed(false);
}

void TQuarvelChartDataPoint::SetColor(fw::TAlphaColor Value)
{
    if (FColor == Value)
        return;
    FColor = Value;
    Changed(false);
}

// Null while the point stands outside a point collection, so callers have to test the result.
TQuarvelChartSeries* TQuarvelChartDataPoint::GetSeries() const
{
    auto* Points = dynamic_cast<TQuarvelChartDataPoints*>(Collection());
    return Points ? Points->Series() : nullptr;
}

// The number is one-based: the third point with value 2.5 reads "Point 3: 2.50" without a label
// and "Q1: 2.50" with the label Q1.
QString TQuarvelChartDataPoint::GetDisplayName() const
{
    if (FLabel.isEmpty())
        return fw::Format(QStringLiteral("Point %d: %.2f"), { Index() + 1, FValue });
    return fw::Format(QStringLiteral("%s: %.2f"), { FLabel, FValue });
}

TQuarvelChartDataPoints::TQuarvelChartDataPoints(TQuarvelChartSeries* ASeries)
    : fw::TOwnedCollection(ASeries, fw::TItemClass<TQuarvelChartDataPoint>())
    , FSeries(ASeries)
{
}

// The update scope spans the adding and the setters, so that the new point is reported as a whole
// and not once per field. A colour of 0 means none given and leaves the point's default.
TQuarvelChartDataPoint* TQuarvelChartDataPoints::AddPoint(const QString& ALabel, double AValue, fw::TAlphaColor AColor)
{
    fw::TUpdateScope<fw::TCollection> Batch(this);
    TQuarvelChartDataPoint* Point = Add();
    Point->SetDataLabel(ALabel);
    Point->SetValue(AValue);
    if (AColor != 0)
        Point->SetColor(AColor);
    return Point;
}

// First step of a point's change on its way up: the series is told through PointsChanged, marks
// itself changed in its own collection, and that collection's Update tells the chart.
void TQuarvelChartDataPoints::Update(fw::TCollectionItem* Item)
{
    fw::TOwnedCollection::Update(Item);
    if (FSeries)
        FSeries->PointsChanged();
}

// ---------------------------------------------------------------- series

TQuarvelChartSeries::TQuarvelChartSeries()
    : FDataPoints(new TQuarvelChartDataPoints(this))
{
}

TQuarvelChartSeries::~TQuarvelChartSeries()
{
    // The series leaves first, while its points still exist, so whoever is told of the removal
    // does not meet a half-destroyed series.
    LeaveCollection();
    TQuarvelChartDataPoints* Points = FDataPoints;
    // PointsChanged tests this member, so it has to be cleared before the delete. Deleting through
    // the member would leave it set while the points go.
    FDataPoints = nullptr;
    // Its points leave one by one; with no series to tell, nobody repaints for each.
    delete Points;
}

// The series keeps its own point collection and takes over the contents of the other's, so the two
// stay independent afterwards.
void TQuarvelChartSeries::Assign(fw::TPersistent* Source)
{
    auto* Other = dynamic_cast<TQuarvelChartSeries*>(Source);
    if (!Other) {
        fw::TCollectionItem::Assign(Source);
        return;
    }
    FTitle = Other->FTitle;
    FColor = Other->FColor;
    FVisible = Other->FVisible;
    {
        // The inner block ends the batch before the Changed call below, so the series reports
        // itself once its points are complete.
        fw::TUpdateScope<fw::TCollection> Batch(FDataPoints);
        FDataPoints->Assign(Other->FDataPoints);
    }
    Changed(false);
}

void TQuarvelChartSeries::SetTitle(const QString& Value)
{
    if (FTitle == Value)
        return;
    FTitle = Value;
    Changed(false);
}

void TQuarvelChartSeries::SetColor(fw::TAlphaColor Value)
{
    if (FColor == Value)
        return;
    FColor = Value;
    Changed(false);
}

void TQuarvelChartSeries::SetVisible(bool Value)
{
    if (FVisible == Value)
        return;
    FVisible = Value;
    Changed(false);
}

// The setter copies the contents and does not adopt the pointer, so the caller keeps what it
// passed in. Null is ignored, and so is the series' own collection, which would otherwise be
// copied onto itself.
void TQuarvelChartSeries::SetDataPoints(TQuarvelChartDataPoints* Value)
{
    if (Value && Value != FDataPoints)
        FDataPoints->Assign(Value);
}

// Takes whole numbers only. Fractional values go through AddPoint on the collection, which takes a
// double.
void TQuarvelChartSeries::AddDataPoint(const QString& ADataLabel, int32_t AValue, fw::TAlphaColor AColour)
{
    FDataPoints->AddPoint(ADataLabel, double(AValue), AColour);
}

// Null for a series that is not in a chart's series collection, for example one just created.
TQuarvelCharts* TQuarvelChartSeries::GetChart() const
{
    auto* Owner = dynamic_cast<TQuarvelChartSeriesCollection*>(Collection());
    return Owner ? Owner->Chart() : nullptr;
}

// The number follows the current position, so an untitled series is renamed when series before it
// come or go.
QString TQuarvelChartSeries::GetDisplayName() const
{
    return FTitle.isEmpty() ? fw::Format(QStringLiteral("Series %d"), { Index() + 1 }) : FTitle;
}

// The pointer is null once the destructor has begun to drop the points. The test keeps a dying
// series from announcing changes.
void TQuarvelChartSeries::PointsChanged()
{
    if (FDataPoints)
        Changed(false);
}

TQuarvelChartSeriesCollection::TQuarvelChartSeriesCollection(TQuarvelCharts* AChart)
    : fw::TOwnedCollection(AChart, &TQuarvelChartSeries::staticMetaObject,
        [this]() -> fw::TCollectionItem* {
            // The title names the place the series is added at.
            auto* Series = new TQuarvelChartSeries();
            // Written to the field and not through SetTitle, because the series has not joined the
            // collection yet and has nobody to notify. With two series present the new one is
            // called "Series 3".
            Series->FTitle = fw::Format(QStringLiteral("Series %d"), { Count() + 1 });
            return Series;
        })
    , FChart(AChart)
{
}

// The given title replaces the one the factory made, even when it is empty; GetDisplayName then
// falls back to the position. A colour of 0 leaves the series' default.
TQuarvelChartSeries* TQuarvelChartSeriesCollection::AddSeries(const QString& ATitle, fw::TAlphaColor AColor)
{
    fw::TUpdateScope<fw::TCollection> Batch(this);
    TQuarvelChartSeries* Series = Add();
    Series->SetTitle(ATitle);
    if (AColor != 0)
        Series->SetColor(AColor);
    return Series;
}

// Changes of points and series alike end up here, and the chart hears of them through this one
// call.
void TQuarvelChartSeriesCollection::Update(fw::TCollectionItem* Item)
{
    fw::TOwnedCollection::Update(Item);
    if (FChart)
        FChart->NotifyChartChanged();
}

// ---------------------------------------------------------------- settings objects

fw::TPersistent* TQuarvelChartPart::GetOwner() const
{
    return FChart;
}

// Axes, legend and gauge settings report by this route, apart from the data's NotifyChartChanged.
// A part without a chart can still be changed and simply tells nobody.
void TQuarvelChartPart::Changed()
{
    if (FChart)
        FChart->SettingsChanged();
}

// The settings are copied field by field with one notification at the end. The owning chart is not
// copied, so the axis stays with its own.
void TQuarvelChartAxis::Assign(fw::TPersistent* Source)
{
    auto* Other = dynamic_cast<TQuarvelChartAxis*>(Source);
    if (!Other) {
        fw::TPersistent::Assign(Source);
        return;
    }
    FTitle = Other->FTitle;
    FVisible = Other->FVisible;
    FColor = Other->FColor;
    FMin = Other->FMin;
    FMax = Other->FMax;
    FAutoScale = Other->FAutoScale;
    FGridVisible = Other->FGridVisible;
    FGridColor = Other->FGridColor;
    Changed();
}

void TQuarvelChartAxis::SetTitle(const QString& Value)
{
    Set(FTitle, Value);
}

void TQuarvelChartAxis::SetVisible(bool Value)
{
    Set(FVisible, Value);
}

void TQuarvelChartAxis::SetColor(fw::TAlphaColor Value)
{
    Set(FColor, Value);
}

void TQuarvelChartAxis::SetMin(double Value)
{
    Set(FMin, Value);
}

void TQuarvelChartAxis::SetMax(double Value)
{
    Set(FMax, Value);
}

void TQuarvelChartAxis::SetAutoScale(bool Value)
{
    Set(FAutoScale, Value);
}

void TQuarvelChartAxis::SetGridVisible(bool Value)
{
    Set(FGridVisible, Value);
}

void TQuarvelChartAxis::SetGridColor(fw::TAlphaColor Value)
{
    Set(FGridColor, Value);
}

// As with the axis, the legend takes over the look but stays with its chart, and a foreign source
// goes to the base class.
void TQuarvelChartLegend::Assign(fw::TPersistent* Source)
{
    auto* Other = dynamic_cast<TQuarvelChartLegend*>(Source);
    if (!Other) {
        fw::TPersistent::Assign(Source);
        return;
    }
    FVisible = Other->FVisible;
    FPosition = Other->FPosition;
    FBackgroundColor = Other->FBackgroundColor;
    FTextColor = Other->FTextColor;
    FBorderColor = Other->FBorderColor;
    FBorderWidth = Other->FBorderWidth;
    Changed();
}

void TQuarvelChartLegend::SetVisible(bool Value)
{
    Set(FVisible, Value);
}

void TQuarvelChartLegend::SetPosition(TQuarvelLegendPosition Value)
{
    Set(FPosition, Value);
}

void TQuarvelChartLegend::SetBackgroundColor(fw::TAlphaColor Value)
{
    Set(FBackgroundColor, Value);
}

void TQuarvelChartLegend::SetTextColor(fw::TAlphaColor Value)
{
    Set(FTextColor, Value);
}

void TQuarvelChartLegend::SetBorderColor(fw::TAlphaColor Value)
{
    Set(FBorderColor, Value);
}

// Limited before it is handed to Set, so -3 is treated as 0 from the start. DrawLegend leaves out
// the border at 0.
void TQuarvelChartLegend::SetBorderWidth(float Value)
{
    Set(FBorderWidth, std::max(0.0f, Value));
}

// Sweep angle and arc thickness are copied without clamping, since the other gauge's setters have
// already limited them.
void TQuarvelChartGauge::Assign(fw::TPersistent* Source)
{
    auto* Other = dynamic_cast<TQuarvelChartGauge*>(Source);
    if (!Other) {
        fw::TPersistent::Assign(Source);
        return;
    }
    FMin = Other->FMin;
    FMax = Other->FMax;
    FSweepAngle = Other->FSweepAngle;
    FArcThickness = Other->FArcThickness;
    FTrackColor = Other->FTrackColor;
    FUseBands = Other->FUseBands;
    FLowThreshold = Other->FLowThreshold;
    FHighThreshold = Other->FHighThreshold;
    FLowColor = Other->FLowColor;
    FMidColor = Other->FMidColor;
    FHighColor = Other->FHighColor;
    FShowTarget = Other->FShowTarget;
    FTarget = Other->FTarget;
    FTargetColor = Other->FTargetColor;
    FValueFormat = Other->FValueFormat;
    FUnits = Other->FUnits;
    FShowMinMax = Other->FShowMinMax;
    Changed();
}

// Not checked against the maximum, so the two ends can be set in either order and may be reversed
// in between.
void TQuarvelChartGauge::SetMin(double Value)
{
    Set(FMin, Value);
}

void TQuarvelChartGauge::SetMax(double Value)
{
    Set(FMax, Value);
}

void TQuarvelChartGauge::SetSweepAngle(float Value)
{
    // Compared as asked, stored clamped: asking for 400 twice repaints twice.
    if (FSweepAngle == Value)
        return;
    // The limits hold the sine in GetGaugeGeometry between 0 and about 0.98, so the ring is one to
    // nearly two radii high. Asking for 400 stores 340.
    FSweepAngle = std::clamp(Value, 180.0f, 340.0f);
    Changed();
}

void TQuarvelChartGauge::SetArcThickness(float Value)
{
    if (FArcThickness == Value)
        return;
    // A percentage of the radius: at a radius of 100 the band is 5 to 60 thick, so it neither
    // vanishes nor reaches the centre.
    FArcThickness = std::clamp(Value, 5.0f, 60.0f);
    Changed();
}

void TQuarvelChartGauge::SetTrackColor(fw::TAlphaColor Value)
{
    Set(FTrackColor, Value);
}

void TQuarvelChartGauge::SetUseBands(bool Value)
{
    Set(FUseBands, Value);
}

// As with the ends of the scale, the low threshold is not checked against the high one; both are
// stored as given.
void TQuarvelChartGauge::SetLowThreshold(double Value)
{
    Set(FLowThreshold, Value);
}

void TQuarvelChartGauge::SetHighThreshold(double Value)
{
    Set(FHighThreshold, Value);
}

void TQuarvelChartGauge::SetLowColor(fw::TAlphaColor Value)
{
    Set(FLowColor, Value);
}

void TQuarvelChartGauge::SetMidColor(fw::TAlphaColor Value)
{
    Set(FMidColor, Value);
}

void TQuarvelChartGauge::SetHighColor(fw::TAlphaColor Value)
{
    Set(FHighColor, Value);
}

void TQuarvelChartGauge::SetShowTarget(bool Value)
{
    Set(FShowTarget, Value);
}

void TQuarvelChartGauge::SetTarget(double Value)
{
    Set(FTarget, Value);
}

void TQuarvelChartGauge::SetTargetColor(fw::TAlphaColor Value)
{
    Set(FTargetColor, Value);
}

void TQuarvelChartGauge::SetValueFormat(const QString& Value)
{
    Set(FValueFormat, Value);
}

void TQuarvelChartGauge::SetUnits(const QString& Value)
{
    Set(FUnits, Value);
}

void TQuarvelChartGauge::SetShowMinMax(bool Value)
{
    Set(FShowMinMax, Value);
}

} // namespace Quarvel
