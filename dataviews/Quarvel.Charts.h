#pragma once
// A self-drawn chart of one of four kinds (bar, pie, line, gauge) over a collection of series of
// labelled values, with a title, a legend, a Y grid, axes and a hover tooltip. Nothing is cached
// between paints: every paint and every hover test works from the series and settings below.

#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.StyleController.Link.h"
#include "framework/Collections.h"
#include "framework/Controls.h"
#include "framework/Types.h"

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace fw {
class TCanvas;
} // namespace fw

namespace Quarvel {

class TQuarvelStyleController;
class TQuarvelCharts;
class TQuarvelChartSeries;

inline namespace ChartsEnums {
Q_NAMESPACE

enum class TQuarvelChartType : uint8_t { ctBarChart, ctPieChart, ctLineChart, ctGaugeChart };
Q_ENUM_NS(TQuarvelChartType)

enum class TQuarvelColorScheme : uint8_t { csDefault, csPastel, csBright, csDark, csMonochrome };
Q_ENUM_NS(TQuarvelColorScheme)

enum class TQuarvelLegendPosition : uint8_t { lpNone, lpTop, lpBottom, lpLeft, lpRight };
Q_ENUM_NS(TQuarvelLegendPosition)

} // namespace ChartsEnums

/// Entry Index modulo 10 of the scheme's palette; an unknown scheme reads the csDefault row.
fw::TAlphaColor ChartPaletteColor(TQuarvelColorScheme Scheme, int32_t Index);

// ---------------------------------------------------------------- data points

class TQuarvelChartDataPoint : public fw::TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString DataLabel READ DataLabel WRITE SetDataLabel)
    Q_PROPERTY(double Value READ Value WRITE SetValue)
    Q_CLASSINFO("default:Value", "0")
    Q_PROPERTY(uint Color READ Color WRITE SetColor)
    Q_CLASSINFO("default:Color", "0")
public:
    TQuarvelChartDataPoint() = default;
    ~TQuarvelChartDataPoint() override;
    /// From another point: DataLabel, Value and Color, then one notification.
    void Assign(fw::TPersistent* Source) override;

    const QString& DataLabel() const { return FLabel; }
    void SetDataLabel(const QString& Value);
    double Value() const { return FValue; }
    void SetValue(double Value);
    /// 0 (the default): the point has no colour of its own.
    fw::TAlphaColor Color() const { return FColor; }
    void SetColor(fw::TAlphaColor Value);
    /// The series whose DataPoints hold the point, or nullptr.
    TQuarvelChartSeries* GetSeries() const;

protected:
    QString GetDisplayName() const override;

private:
    QString FLabel;
    double FValue = 0;
    fw::TAlphaColor FColor = 0;
};

class TQuarvelChartDataPoints : public fw::TOwnedCollection {
    Q_OBJECT
public:
    explicit TQuarvelChartDataPoints(TQuarvelChartSeries* ASeries);
    TQuarvelChartDataPoint* Add() { return static_cast<TQuarvelChartDataPoint*>(fw::TCollection::Add()); }
    /// Adds a point; AColor is applied only when it is not 0.
    TQuarvelChartDataPoint* AddPoint(const QString& ALabel, double AValue, fw::TAlphaColor AColor = 0);
    TQuarvelChartDataPoint* GetItem(int32_t Index) const { return static_cast<TQuarvelChartDataPoint*>(Items(Index)); }
    void SetItem(int32_t Index, TQuarvelChartDataPoint* Value) { SetItems(Index, Value); }
    TQuarvelChartSeries* Series() const { return FSeries; }

protected:
    void Update(fw::TCollectionItem* Item) override;

private:
    TQuarvelChartSeries* FSeries = nullptr;
};

// ---------------------------------------------------------------- series

class TQuarvelChartSeries : public fw::TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_CLASSINFO("default:Title", "nodefault")
    Q_PROPERTY(uint Color READ Color WRITE SetColor)
    Q_CLASSINFO("default:Color", "$FF1E90FF")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Visible", "true")
    Q_PROPERTY(Quarvel::TQuarvelChartDataPoints* DataPoints READ DataPoints WRITE SetDataPoints)
public:
    TQuarvelChartSeries();
    ~TQuarvelChartSeries() override;
    /// From another series: Title, Color, Visible and the data points, then one notification.
    void Assign(fw::TPersistent* Source) override;

    /// "Series N" with the 1-based index the series was added at.
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& Value);
    /// By default $FF1E90FF; 0 takes the palette colour of the series' index.
    fw::TAlphaColor Color() const { return FColor; }
    void SetColor(fw::TAlphaColor Value);
    /// Hidden series take no part in drawing, ranges, legends or hover tests. By default true.
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    /// Owned; the setter copies the given points.
    TQuarvelChartDataPoints* DataPoints() const { return FDataPoints; }
    void SetDataPoints(TQuarvelChartDataPoints* Value);

    void AddDataPoint(const QString& ADataLabel, int32_t AValue, fw::TAlphaColor AColour = 0);
    /// The chart whose Series hold this series, or nullptr.
    TQuarvelCharts* GetChart() const;
    int32_t PointCount() const { return FDataPoints->Count(); }

protected:
    QString GetDisplayName() const override;

private:
    friend class TQuarvelChartSeriesCollection;
    friend class TQuarvelChartDataPoints;
    void PointsChanged();

    QString FTitle;
    fw::TAlphaColor FColor = 0xFF1E90FF;
    bool FVisible = true;
    TQuarvelChartDataPoints* FDataPoints = nullptr;
};

class TQuarvelChartSeriesCollection : public fw::TOwnedCollection {
    Q_OBJECT
public:
    explicit TQuarvelChartSeriesCollection(TQuarvelCharts* AChart);
    TQuarvelChartSeries* Add() { return static_cast<TQuarvelChartSeries*>(fw::TCollection::Add()); }
    /// Adds a series; AColor is applied only when it is not 0 (so 0 keeps $FF1E90FF).
    TQuarvelChartSeries* AddSeries(const QString& ATitle, fw::TAlphaColor AColor = 0);
    TQuarvelChartSeries* GetItem(int32_t Index) const { return static_cast<TQuarvelChartSeries*>(Items(Index)); }
    void SetItem(int32_t Index, TQuarvelChartSeries* Value) { SetItems(Index, Value); }
    TQuarvelCharts* Chart() const { return FChart; }

protected:
    void Update(fw::TCollectionItem* Item) override;

private:
    TQuarvelCharts* FChart = nullptr;
};

// ---------------------------------------------------------------- settings objects

/// What the axes, the legend and the gauge settings share: the chart they belong to, which
/// repaints whenever one of their values changes.
class TQuarvelChartPart : public fw::TPersistent {
    Q_OBJECT
public:
    explicit TQuarvelChartPart(TQuarvelCharts* AChart)
        : FChart(AChart)
    {
    }
    fw::TPersistent* GetOwner() const override;

protected:
    /// Tells the chart; after an Assign or a clamped store.
    void Changed();
    template <class T> void Set(T& Field, const T& Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        Changed();
    }

private:
    TQuarvelCharts* FChart = nullptr;
};

class TQuarvelChartAxis : public TQuarvelChartPart {
    Q_OBJECT
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_CLASSINFO("default:Title", "nodefault")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Visible", "true")
    Q_PROPERTY(uint Color READ Color WRITE SetColor)
    Q_CLASSINFO("default:Color", "$FF000000")
    Q_PROPERTY(double Min READ Min WRITE SetMin)
    Q_CLASSINFO("default:Min", "0")
    Q_PROPERTY(double Max READ Max WRITE SetMax)
    Q_CLASSINFO("default:Max", "100")
    Q_PROPERTY(bool AutoScale READ AutoScale WRITE SetAutoScale)
    Q_CLASSINFO("default:AutoScale", "true")
    Q_PROPERTY(bool GridVisible READ GridVisible WRITE SetGridVisible)
    Q_CLASSINFO("default:GridVisible", "true")
    Q_PROPERTY(uint GridColor READ GridColor WRITE SetGridColor)
    Q_CLASSINFO("default:GridColor", "$FFD3D3D3")
public:
    explicit TQuarvelChartAxis(TQuarvelCharts* AChart)
        : TQuarvelChartPart(AChart)
    {
    }
    void Assign(fw::TPersistent* Source) override;

    /// Stored only: the chart draws no axis titles.
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    fw::TAlphaColor Color() const { return FColor; }
    void SetColor(fw::TAlphaColor Value);
    /// Min, Max and AutoScale are stored only: the value range is always automatic.
    double Min() const { return FMin; }
    void SetMin(double Value);
    double Max() const { return FMax; }
    void SetMax(double Value);
    bool AutoScale() const { return FAutoScale; }
    void SetAutoScale(bool Value);
    /// Only the Y axis draws a grid.
    bool GridVisible() const { return FGridVisible; }
    void SetGridVisible(bool Value);
    fw::TAlphaColor GridColor() const { return FGridColor; }
    void SetGridColor(fw::TAlphaColor Value);

private:
    QString FTitle;
    bool FVisible = true;
    fw::TAlphaColor FColor = 0xFF000000;
    double FMin = 0;
    double FMax = 100;
    bool FAutoScale = true;
    bool FGridVisible = true;
    fw::TAlphaColor FGridColor = 0xFFD3D3D3;
};

class TQuarvelChartLegend : public TQuarvelChartPart {
    Q_OBJECT
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Visible", "true")
    Q_PROPERTY(Quarvel::ChartsEnums::TQuarvelLegendPosition Position READ Position WRITE SetPosition)
    Q_CLASSINFO("default:Position", "lpBottom")
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "$FFFFFFFF")
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "$FF000000")
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
    Q_CLASSINFO("default:BorderColor", "$FF808080")
    Q_PROPERTY(float BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_CLASSINFO("default:BorderWidth", "1")
public:
    explicit TQuarvelChartLegend(TQuarvelCharts* AChart)
        : TQuarvelChartPart(AChart)
    {
    }
    void Assign(fw::TPersistent* Source) override;

    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    /// By default lpBottom.
    TQuarvelLegendPosition Position() const { return FPosition; }
    void SetPosition(TQuarvelLegendPosition Value);
    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value);
    fw::TAlphaColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(fw::TAlphaColor Value);
    /// By default 1; a negative width is stored as 0 (no outline).
    float BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(float Value);

private:
    bool FVisible = true;
    TQuarvelLegendPosition FPosition = TQuarvelLegendPosition::lpBottom;
    fw::TAlphaColor FBackgroundColor = 0xFFFFFFFF;
    fw::TAlphaColor FTextColor = 0xFF000000;
    fw::TAlphaColor FBorderColor = 0xFF808080;
    float FBorderWidth = 1;
};

class TQuarvelChartGauge : public TQuarvelChartPart {
    Q_OBJECT
    Q_PROPERTY(double Min READ Min WRITE SetMin)
    Q_CLASSINFO("default:Min", "0")
    Q_PROPERTY(double Max READ Max WRITE SetMax)
    Q_CLASSINFO("default:Max", "100")
    Q_PROPERTY(float SweepAngle READ SweepAngle WRITE SetSweepAngle)
    Q_CLASSINFO("default:SweepAngle", "240")
    Q_PROPERTY(float ArcThickness READ ArcThickness WRITE SetArcThickness)
    Q_CLASSINFO("default:ArcThickness", "18")
    Q_PROPERTY(uint TrackColor READ TrackColor WRITE SetTrackColor)
    Q_CLASSINFO("default:TrackColor", "$FFE5E7EB")
    Q_PROPERTY(bool UseBands READ UseBands WRITE SetUseBands)
    Q_CLASSINFO("default:UseBands", "true")
    Q_PROPERTY(double LowThreshold READ LowThreshold WRITE SetLowThreshold)
    Q_CLASSINFO("default:LowThreshold", "50")
    Q_PROPERTY(double HighThreshold READ HighThreshold WRITE SetHighThreshold)
    Q_CLASSINFO("default:HighThreshold", "80")
    Q_PROPERTY(uint LowColor READ LowColor WRITE SetLowColor)
    Q_CLASSINFO("default:LowColor", "$FFEF4444")
    Q_PROPERTY(uint MidColor READ MidColor WRITE SetMidColor)
    Q_CLASSINFO("default:MidColor", "$FFF59E0B")
    Q_PROPERTY(uint HighColor READ HighColor WRITE SetHighColor)
    Q_CLASSINFO("default:HighColor", "$FF22C55E")
    Q_PROPERTY(bool ShowTarget READ ShowTarget WRITE SetShowTarget)
    Q_CLASSINFO("default:ShowTarget", "false")
    Q_PROPERTY(double Target READ Target WRITE SetTarget)
    Q_CLASSINFO("default:Target", "75")
    Q_PROPERTY(uint TargetColor READ TargetColor WRITE SetTargetColor)
    Q_CLASSINFO("default:TargetColor", "$FF374151")
    Q_PROPERTY(QString ValueFormat READ ValueFormat WRITE SetValueFormat)
    Q_CLASSINFO("default:ValueFormat", "#,##0")
    Q_PROPERTY(QString Units READ Units WRITE SetUnits)
    Q_PROPERTY(bool ShowMinMax READ ShowMinMax WRITE SetShowMinMax)
    Q_CLASSINFO("default:ShowMinMax", "true")
public:
    explicit TQuarvelChartGauge(TQuarvelCharts* AChart)
        : TQuarvelChartPart(AChart)
    {
    }
    void Assign(fw::TPersistent* Source) override;

    double Min() const { return FMin; }
    void SetMin(double Value);
    double Max() const { return FMax; }
    void SetMax(double Value);
    /// Degrees of the open ring, 180..340. By default 240.
    float SweepAngle() const { return FSweepAngle; }
    void SetSweepAngle(float Value);
    /// Per cent of the ring radius, 5..60. By default 18.
    float ArcThickness() const { return FArcThickness; }
    void SetArcThickness(float Value);
    fw::TAlphaColor TrackColor() const { return FTrackColor; }
    void SetTrackColor(fw::TAlphaColor Value);
    /// Colour the value arc by the thresholds. By default true.
    bool UseBands() const { return FUseBands; }
    void SetUseBands(bool Value);
    double LowThreshold() const { return FLowThreshold; }
    void SetLowThreshold(double Value);
    double HighThreshold() const { return FHighThreshold; }
    void SetHighThreshold(double Value);
    fw::TAlphaColor LowColor() const { return FLowColor; }
    void SetLowColor(fw::TAlphaColor Value);
    fw::TAlphaColor MidColor() const { return FMidColor; }
    void SetMidColor(fw::TAlphaColor Value);
    fw::TAlphaColor HighColor() const { return FHighColor; }
    void SetHighColor(fw::TAlphaColor Value);
    bool ShowTarget() const { return FShowTarget; }
    void SetShowTarget(bool Value);
    double Target() const { return FTarget; }
    void SetTarget(double Value);
    fw::TAlphaColor TargetColor() const { return FTargetColor; }
    void SetTargetColor(fw::TAlphaColor Value);
    /// A FormatFloat mask for the value and the range ends. By default "#,##0".
    const QString& ValueFormat() const { return FValueFormat; }
    void SetValueFormat(const QString& Value);
    /// Appended to the value text without a blank. By default empty.
    const QString& Units() const { return FUnits; }
    void SetUnits(const QString& Value);
    bool ShowMinMax() const { return FShowMinMax; }
    void SetShowMinMax(bool Value);

private:
    double FMin = 0;
    double FMax = 100;
    float FSweepAngle = 240;
    float FArcThickness = 18;
    fw::TAlphaColor FTrackColor = 0xFFE5E7EB;
    bool FUseBands = true;
    double FLowThreshold = 50;
    double FHighThreshold = 80;
    fw::TAlphaColor FLowColor = 0xFFEF4444;
    fw::TAlphaColor FMidColor = 0xFFF59E0B;
    fw::TAlphaColor FHighColor = 0xFF22C55E;
    bool FShowTarget = false;
    double FTarget = 75;
    fw::TAlphaColor FTargetColor = 0xFF374151;
    QString FValueFormat = QStringLiteral("#,##0");
    QString FUnits;
    bool FShowMinMax = true;
};

/// The gauge's ring fitted into the plot area.
struct TQuarvelGaugeGeometry {
    float S = 0; ///< how far below the centre the ring's ends reach, as a share of R
    float AvailableHeight = 0;
    float R = 0; ///< outer radius
    float T = 0; ///< ring thickness
    fw::TPointF Center;
};

// ---------------------------------------------------------------- the chart

class TQuarvelCharts : public fw::TControl, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.Types.h")
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(Quarvel::ChartsEnums::TQuarvelChartType ChartType READ ChartType WRITE SetChartType)
    Q_CLASSINFO("default:ChartType", "ctBarChart")
    Q_PROPERTY(Quarvel::TQuarvelChartSeriesCollection* Series READ Series WRITE SetSeries)
    Q_PROPERTY(Quarvel::TQuarvelChartAxis* XAxis READ XAxis WRITE SetXAxis)
    Q_PROPERTY(Quarvel::TQuarvelChartAxis* YAxis READ YAxis WRITE SetYAxis)
    Q_PROPERTY(Quarvel::TQuarvelChartLegend* Legend READ Legend WRITE SetLegend)
    Q_PROPERTY(Quarvel::TQuarvelChartGauge* Gauge READ Gauge WRITE SetGauge)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_CLASSINFO("default:Title", "Chart Title")
    Q_PROPERTY(uint TitleColor READ TitleColor WRITE SetTitleColor)
    Q_CLASSINFO("default:TitleColor", "$FF000000")
    Q_PROPERTY(float TitleFontSize READ TitleFontSize WRITE SetTitleFontSize)
    Q_CLASSINFO("default:TitleFontSize", "16")
    Q_PROPERTY(float LabelFontSize READ LabelFontSize WRITE SetLabelFontSize)
    Q_CLASSINFO("default:LabelFontSize", "12")
    Q_PROPERTY(bool FollowStyle READ FollowStyle WRITE SetFollowStyle)
    Q_CLASSINFO("default:FollowStyle", "true")
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "$FFFFFFFF")
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
    Q_CLASSINFO("default:BorderColor", "$FF808080")
    Q_PROPERTY(float BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_CLASSINFO("default:BorderWidth", "1")
    Q_PROPERTY(Quarvel::ChartsEnums::TQuarvelColorScheme ColorScheme READ ColorScheme WRITE SetColorScheme)
    Q_CLASSINFO("default:ColorScheme", "csPastel")
    Q_PROPERTY(bool AutoUpdateColors READ AutoUpdateColors WRITE SetAutoUpdateColors)
    Q_CLASSINFO("default:AutoUpdateColors", "true")
    Q_PROPERTY(float RadiusX READ RadiusX WRITE SetRadiusX)
    Q_CLASSINFO("default:RadiusX", "0")
    Q_PROPERTY(float RadiusY READ RadiusY WRITE SetRadiusY)
    Q_CLASSINFO("default:RadiusY", "0")
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
public:
    explicit TQuarvelCharts(fw::TComponent* AOwner);
    ~TQuarvelCharts() override;

    /// By default ctBarChart.
    TQuarvelChartType ChartType() const { return FChartType; }
    void SetChartType(TQuarvelChartType Value);
    /// Owned; the setters copy.
    TQuarvelChartSeriesCollection* Series() const { return FSeries; }
    void SetSeries(TQuarvelChartSeriesCollection* Value);
    TQuarvelChartAxis* XAxis() const { return FXAxis; }
    void SetXAxis(TQuarvelChartAxis* Value);
    TQuarvelChartAxis* YAxis() const { return FYAxis; }
    void SetYAxis(TQuarvelChartAxis* Value);
    TQuarvelChartLegend* Legend() const { return FLegend; }
    void SetLegend(TQuarvelChartLegend* Value);
    TQuarvelChartGauge* Gauge() const { return FGauge; }
    void SetGauge(TQuarvelChartGauge* Value);
    /// By default "Chart Title"; empty leaves out the title band.
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& Value);
    /// Also the colour of the gauge's texts. By default $FF000000.
    fw::TAlphaColor TitleColor() const { return FTitleColor; }
    void SetTitleColor(fw::TAlphaColor Value);
    float TitleFontSize() const { return FTitleFontSize; }
    void SetTitleFontSize(float Value);
    /// Axis labels, legend, tooltip and gauge captions. By default 12.
    float LabelFontSize() const { return FLabelFontSize; }
    void SetLabelFontSize(float Value);
    /// Take title size and colours from the form's style book. By default true.
    bool FollowStyle() const { return FFollowStyle; }
    void SetFollowStyle(bool Value);
    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(fw::TAlphaColor Value);
    /// By default 1; negative is stored as 0, which draws no border.
    float BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(float Value);
    /// The palette of series without a colour of their own. By default csPastel.
    TQuarvelColorScheme ColorScheme() const { return FColorScheme; }
    void SetColorScheme(TQuarvelColorScheme Value);
    /// A scheme change resets every series to the palette. By default true.
    bool AutoUpdateColors() const { return FAutoUpdateColors; }
    void SetAutoUpdateColors(bool Value);
    /// Corner radii of the border only. By default 0.
    float RadiusX() const { return FRadiusX; }
    void SetRadiusX(float Value);
    float RadiusY() const { return FRadiusY; }
    void SetRadiusY(float Value);
    /// The theming component whose ChartsStyles apply. By default none.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);

    void ClearAllSeries();
    void AddSampleData();
    void SetSeriesColors(std::initializer_list<fw::TAlphaColor> Colors);
    void ApplyColorSchemeToAllSeries();
    /// The first point of the first visible series that has points, else nullptr.
    TQuarvelChartDataPoint* GetGaugeDataPoint() const;
    void SetGaugeValue(double AValue, const QString& ALabel = QString());
    float GetCurrentTitleFontSize() const { return FTitleFontSize; }
    float GetCurrentLabelFontSize() const { return FLabelFontSize; }
    /// The series' own colour, else the palette colour of its index; $FF808080 for a bad index.
    fw::TAlphaColor GetSeriesColor(int32_t Index) const;

    void SafeRedrawLayout();

    /// Repaints unless the chart is being destroyed; every change of the data or the settings
    /// comes here.
    void NotifyChartChanged();

    // Geometry of the last layout: the hover test and the tests read it.
    void CalculateLayout();
    const fw::TRectF& TitleRect() const { return FTitleRect; }
    const fw::TRectF& LegendRect() const { return FLegendRect; }
    const fw::TRectF& ChartRect() const { return FChartRect; }
    /// The padded value range of the visible points; 0..100 without any.
    void CalculateRange(float& AMin, float& AMax) const;
    int32_t GetMaxDataPointCount() const;
    int32_t VisibleSeriesCount() const;
    /// The bar of point J of the visible series numbered S (among the visible ones).
    fw::TRectF BarRect(int32_t VisibleSeries, int32_t J, double Value, float AMin, float AMax) const;
    /// Where point J of a line lies.
    fw::TPointF LinePoint(int32_t J, double Value, float AMin, float AMax) const;
    TQuarvelGaugeGeometry GetGaugeGeometry() const;
    fw::TPointF GaugePolarPoint(const TQuarvelGaugeGeometry& G, float Degrees, float Radius) const;
    /// The gauge's value text: the formatted value and the units, or "-" without a point.
    QString GaugeValueText() const;

    /// The series and point under P (control coordinates); false with both -1 for none.
    bool FindDataPointAt(const fw::TPointF& P, int32_t& SeriesIndex, int32_t& PointIndex) const;
    void ShowTooltip(const fw::TPointF& P, int32_t SeriesIndex, int32_t PointIndex);
    void HideTooltip();
    fw::TRectF CalculateTooltipRect(float X, float Y, const QString& AText) const;
    bool TooltipVisible() const { return FTooltipVisible; }
    const QString& TooltipText() const { return FTooltipText; }
    const fw::TRectF& TooltipRect() const { return FTooltipRect; }
    const fw::TPointF& TooltipPosition() const { return FTooltipPosition; }
    int32_t HoveredSeries() const { return FHoveredSeries; }
    int32_t HoveredDataPoint() const { return FHoveredDataPoint; }

    void Loaded() override;
    /// Shows the tooltip of the element under the mouse, keeps it while the same one stays under
    /// it, hides it elsewhere.
    void MouseMove(fw::TShiftState Shift, float X, float Y) override;
    void DoMouseLeave() override;

protected:
    void DoRootChanged() override;
    void ParentChanged() override;
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void Paint() override;
    void Resize() override;

private:
    friend class TQuarvelChartPart;

    void SettingsChanged();
    void HandleCSSChange(fw::TObject* Sender);
    void ApplyColorScheme();
    void ApplyStyleBookTheme();
    void RefreshStyleIfStyled();
    void StyleControllerChanged(fw::TObject* Sender);
    void ApplyStyleController();
    void UpdateParentLayout();
    bool IsDestroying() const;

    void DrawTitle(fw::TCanvas* ACanvas);
    void DrawGrid(fw::TCanvas* ACanvas);
    void DrawAxes(fw::TCanvas* ACanvas);
    void DrawBarChart(fw::TCanvas* ACanvas);
    void DrawLineChart(fw::TCanvas* ACanvas);
    void DrawPieChart(fw::TCanvas* ACanvas);
    void DrawGaugeChart(fw::TCanvas* ACanvas);
    void DrawGaugeArc(
        fw::TCanvas* ACanvas, const TQuarvelGaugeGeometry& G, float StartAngle, float Sweep, fw::TAlphaColor Color);
    void DrawLegend(fw::TCanvas* ACanvas);
    void DrawTooltip(fw::TCanvas* ACanvas);
    void DrawBorder(fw::TCanvas* ACanvas);

    TQuarvelChartType FChartType = TQuarvelChartType::ctBarChart;
    TQuarvelChartSeriesCollection* FSeries = nullptr;
    TQuarvelChartAxis* FXAxis = nullptr;
    TQuarvelChartAxis* FYAxis = nullptr;
    TQuarvelChartLegend* FLegend = nullptr;
    TQuarvelChartGauge* FGauge = nullptr;
    QString FTitle = QStringLiteral("Chart Title");
    fw::TAlphaColor FTitleColor = 0xFF000000;
    float FTitleFontSize = 16;
    float FLabelFontSize = 12;
    bool FFollowStyle = true;
    fw::TAlphaColor FBackgroundColor = 0xFFFFFFFF;
    fw::TAlphaColor FBorderColor = 0xFF808080;
    float FBorderWidth = 1;
    TQuarvelColorScheme FColorScheme = TQuarvelColorScheme::csPastel;
    bool FAutoUpdateColors = true;
    float FRadiusX = 0;
    float FRadiusY = 0;
    TQuarvelStyleControllerLink FStyleController { this,
        fw::TNotifyEvent(this, &TQuarvelCharts::StyleControllerChanged) };
    bool FDestroying = false;

    const fw::TRectF FMargins { 20, 20, 20, 20 };
    fw::TRectF FTitleRect;
    fw::TRectF FLegendRect;
    fw::TRectF FChartRect;

    bool FTooltipVisible = false;
    QString FTooltipText;
    fw::TPointF FTooltipPosition;
    fw::TRectF FTooltipRect;
    int32_t FHoveredSeries = -1;
    int32_t FHoveredDataPoint = -1;
};

void RegisterChartsClasses();

} // namespace Quarvel
