// The chart control: its settings, the series colours and palette, theming from the style book
// and a style controller, the class-string forwarders and the framework hooks.

#include "dataviews/Quarvel.Charts.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.StyleController.h"
#include "core/Quarvel.Types.h"

#include "framework/FormStreams.h"
#include "framework/Shapes.h"
#include "framework/Styles.h"

#include <algorithm>

namespace Quarvel {

// The five settings objects are created first because the code below reaches into them:
// AddSampleData fills FSeries, and ApplyStyleBookTheme writes to the legend and both axes without
// testing the pointers.
TQuarvelCharts::TQuarvelCharts(fw::TComponent* AOwner)
    : fw::TControl(AOwner)
    , TQuarvelCSSClient(this)
{
    FSeries = new TQuarvelChartSeriesCollection(this);
    FXAxis = new TQuarvelChartAxis(this);
    FYAxis = new TQuarvelChartAxis(this);
    FLegend = new TQuarvelChartLegend(this);
    FGauge = new TQuarvelChartGauge(this);
    FQuarvelCSS->SetOnChange(fw::TNotifyEvent(this, &TQuarvelCharts::HandleCSSChange));
    FXAxis->SetTitle(QStringLiteral("X Axis"));
    FYAxis->SetTitle(QStringLiteral("Y Axis"));
    SetSize(400, 300);
    // Sample series appear only when the designing flag is already set at construction; at run
    // time the chart starts empty.
    if (ComponentState().testFlag(fw::csDesigning))
        AddSampleData();
    ApplyStyleBookTheme();
    ApplyStyleBookTheme();
}

TQuarvelCharts::~TQuarvelCharts()
{
    // Set before the first delete, so that a change notification raised while the parts are torn
    // down stops in NotifyChartChanged instead of repainting a half-destroyed chart.
    FDestroying = true;
    delete FSeries;
    FSeries = nullptr;
    delete FXAxis;
    FXAxis = nullptr;
    delete FYAxis;
    FYAxis = nullptr;
    delete FLegend;
    FLegend = nullptr;
    delete FGauge;
    FGauge = nullptr;
}

// The chart's own flag covers its destructor; the component state also covers a destruction the
// framework has announced before that destructor runs.
bool TQuarvelCharts::IsDestroying() const
{
    return FDestroying || ComponentState().testFlag(fw::csDestroying);
}

void TQuarvelCharts::NotifyChartChanged()
{
    if (!IsDestroying())
        Repaint();
}

void TQuarvelCharts::SettingsChanged()
{
    NotifyChartChanged();
}

void TQuarvelCharts::HandleCSSChange(fw::TObject*)
{
    NotifyChartChanged();
}

// ---------------------------------------------------------------- settings

void TQuarvelCharts::SetChartType(TQuarvelChartType Value)
{
    if (FChartType == Value)
        return;
    FChartType = Value;
    Repaint();
}

// Copies the content into the owned collection and never adopts the pointer, so the caller keeps
// ownership of Value. Null and the chart's own collection are ignored. The four setters below
// follow the same rule.
void TQuarvelCharts::SetSeries(TQuarvelChartSeriesCollection* Value)
{
    if (Value && Value != FSeries)
        FSeries->Assign(Value);
}

void TQuarvelCharts::SetXAxis(TQuarvelChartAxis* Value)
{
    if (Value && Value != FXAxis)
        FXAxis->Assign(Value);
}

void TQuarvelCharts::SetYAxis(TQuarvelChartAxis* Value)
{
    if (Value && Value != FYAxis)
        FYAxis->Assign(Value);
}

void TQuarvelCharts::SetLegend(TQuarvelChartLegend* Value)
{
    if (Value && Value != FLegend)
        FLegend->Assign(Value);
}

void TQuarvelCharts::SetGauge(TQuarvelChartGauge* Value)
{
    if (Value && Value != FGauge)
        FGauge->Assign(Value);
}

void TQuarvelCharts::SetTitle(const QString& Value)
{
    if (FTitle == Value)
        return;
    FTitle = Value;
    Repaint();
}

void TQuarvelCharts::SetTitleColor(fw::TAlphaColor Value)
{
    if (FTitleColor == Value)
        return;
    FTitleColor = Value;
    Repaint();
}

void TQuarvelCharts::SetTitleFontSize(float Value)
{
    if (FTitleFontSize == Value)
        return;
    FTitleFontSize = Value;
    Repaint();
}

void TQuarvelCharts::SetLabelFontSize(float Value)
{
    if (FLabelFontSize == Value)
        return;
    FLabelFontSize = Value;
    Repaint();
}

void TQuarvelCharts::SetFollowStyle(bool Value)
{
    if (FFollowStyle == Value)
        return;
    FFollowStyle = Value;
    // Switching on pulls the theme in at once. Switching off restores nothing: ApplyStyleBookTheme
    // returns early and the sizes and colours last taken from the book stay.
    RefreshStyleIfStyled();
    Repaint();
}

void TQuarvelCharts::SetBackgroundColor(fw::TAlphaColor Value)
{
    if (FBackgroundColor == Value)
        return;
    FBackgroundColor = Value;
    Repaint();
}

void TQuarvelCharts::SetBorderColor(fw::TAlphaColor Value)
{
    if (FBorderColor == Value)
        return;
    FBorderColor = Value;
    Repaint();
}

void TQuarvelCharts::SetBorderWidth(float Value)
{
    // Clamped before the comparison, so -3 on a chart whose width is already 0 counts as no change
    // and causes no repaint.
    Value = std::max(0.0f, Value);
    if (FBorderWidth == Value)
        return;
    FBorderWidth = Value;
    Repaint();
}

void TQuarvelCharts::SetColorScheme(TQuarvelColorScheme Value)
{
    if (FColorScheme == Value)
        return;
    FColorScheme = Value;
    // The new scheme must be stored by now, because GetSeriesColor looks the palette up through
    // FColorScheme at each call.
    ApplyColorScheme();
    Repaint();
}

void TQuarvelCharts::SetAutoUpdateColors(bool Value)
{
    if (FAutoUpdateColors == Value)
        return;
    FAutoUpdateColors = Value;
    // Switching on discards the series' own colours immediately, without waiting for the next
    // scheme change; switching off does not bring them back.
    if (Value)
        ApplyColorScheme();
}

void TQuarvelCharts::SetRadiusX(float Value)
{
    if (FRadiusX == Value)
        return;
    FRadiusX = Value;
    Repaint();
}

void TQuarvelCharts::SetRadiusY(float Value)
{
    if (FRadiusY == Value)
        return;
    FRadiusY = Value;
    Repaint();
}

// ---------------------------------------------------------------- series operations and colours

void TQuarvelCharts::ClearAllSeries()
{
    FSeries->Clear();
    Repaint();
}

void TQuarvelCharts::AddSampleData()
{
    // Lives until the method returns, so the clearing and all the additions fall inside one update
    // scope. Any series already present are lost.
    fw::TUpdateScope<fw::TCollection> Batch(FSeries);
    FSeries->Clear();
    TQuarvelChartSeries* Quotes = FSeries->AddSeries(QStringLiteral("Quotes"), 0);
    Quotes->AddDataPoint(QStringLiteral("Q1"), 45);
    Quotes->AddDataPoint(QStringLiteral("Q2"), 60);
    Quotes->AddDataPoint(QStringLiteral("Q3"), 55);
    Quotes->AddDataPoint(QStringLiteral("Q4"), 70);
    TQuarvelChartSeries* Sales = FSeries->AddSeries(QStringLiteral("Sales"), 0);
    Sales->AddDataPoint(QStringLiteral("Q1"), 30);
    Sales->AddDataPoint(QStringLiteral("Q2"), 45);
    Sales->AddDataPoint(QStringLiteral("Q3"), 40);
    Sales->AddDataPoint(QStringLiteral("Q4"), 55);
}

// Pairs colours with series by index, hidden ones included, and stops at the shorter list: two
// colours on five series leave the last three as they were. A colour of 0 hands that series back
// to the palette.
void TQuarvelCharts::SetSeriesColors(std::initializer_list<fw::TAlphaColor> Colors)
{
    const int32_t N = std::min(FSeries->Count(), int32_t(Colors.size()));
    const fw::TAlphaColor* C = Colors.begin();
    for (int32_t I = 0; I < N; ++I)
        FSeries->GetItem(I)->SetColor(C[I]);
    Repaint();
}

void TQuarvelCharts::ApplyColorSchemeToAllSeries()
{
    // Stores 0 rather than the palette colour itself, so the series keep following later scheme
    // changes. This ignores FAutoUpdateColors.
    for (int32_t I = 0; I < FSeries->Count(); ++I)
        FSeries->GetItem(I)->SetColor(0);
    Repaint();
}

// With FAutoUpdateColors each series loses its own colour. Without it own colours survive, and a
// series at 0 needs an explicit notification because its stored value stays the same while its
// visible colour changes.
void TQuarvelCharts::ApplyColorScheme()
{
    for (int32_t I = 0; I < FSeries->Count(); ++I) {
        TQuarvelChartSeries* S = FSeries->GetItem(I);
        if (FAutoUpdateColors)
            S->SetColor(0);
        else if (S->Color() == 0)
            NotifyChartChanged(); // the series follows the palette, which has just changed
    }
}

// Index counts hidden series too, so hiding one does not shift the palette colours of the others.
// With no own colour, index 12 gets palette entry 2.
fw::TAlphaColor TQuarvelCharts::GetSeriesColor(int32_t Index) const
{
    if (Index < 0 || Index >= FSeries->Count())
        return 0xFF808080;
    const fw::TAlphaColor Own = FSeries->GetItem(Index)->Color();
    return Own != 0 ? Own : ChartPaletteColor(FColorScheme, Index);
}

TQuarvelChartDataPoint* TQuarvelCharts::GetGaugeDataPoint() const
{
    for (int32_t I = 0; I < FSeries->Count(); ++I) {
        TQuarvelChartSeries* S = FSeries->GetItem(I);
        // Both tests are needed: if series 0 is hidden and series 1 is visible but empty, the
        // result is the first point of series 2.
        if (S->Visible() && S->PointCount() > 0)
            return S->DataPoints()->GetItem(0);
    }
    return nullptr;
}

// Updates the point the gauge already shows, or creates one that GetGaugeDataPoint will find next
// time. An empty label keeps the existing point's label, but a new point takes it as given.
void TQuarvelCharts::SetGaugeValue(double AValue, const QString& ALabel)
{
    if (TQuarvelChartDataPoint* Point = GetGaugeDataPoint()) {
        Point->SetValue(AValue);
        if (!ALabel.isEmpty())
            Point->SetDataLabel(ALabel);
        return;
    }
    TQuarvelChartSeries* Target = nullptr;
    // Getting here means that no visible series has a point, so the first visible one is empty and
    // can take it. A hidden series is passed over, since its point would not be shown.
    for (int32_t I = 0; I < FSeries->Count() && !Target; ++I)
        if (FSeries->GetItem(I)->Visible())
            Target = FSeries->GetItem(I);
    if (!Target)
        Target = FSeries->AddSeries(QStringLiteral("Value"), 0);
    Target->DataPoints()->AddPoint(ALabel, AValue, 0);
}

// ---------------------------------------------------------------- theming

void TQuarvelCharts::ApplyStyleBookTheme()
{
    if (!FFollowStyle)
        return;
    fw::TStyleBook* Book = fw::TStyleManager::StyleBookOfScene(GetControlScene(this));
    if (!Book)
        return;
    const fw::TFmxObject* Label = fw::FindStyleResource(Book->Style(), QStringLiteral("labelstyle"));
    // Either lookup may fail, and the cast gives null for an object that is not a text; in each
    // case the current settings stay.
    const auto* Text
        = Label ? dynamic_cast<const fw::TText*>(Label->FindStyleResource(QStringLiteral("text"))) : nullptr;
    if (!Text)
        return;
    const float Size = Text->Font()->Size();
    if (Size > 0) {
        // The title is scaled from the label size: a style font of 12 gives labels of 12 and a
        // title of about 15.96.
        SetTitleFontSize(Size * 1.33f);
        SetLabelFontSize(Size);
    }
    const fw::TAlphaColor Color = Text->FontColor();
    // A colour of 0 counts as not given. Any other replaces the title, legend and axis colours,
    // including ones set by hand, whenever the theme is applied again.
    if (Color != 0) {
        SetTitleColor(Color);
        FLegend->SetTextColor(Color);
        FXAxis->SetColor(Color);
        FYAxis->SetColor(Color);
    }
}

void TQuarvelCharts::RefreshStyleIfStyled()
{
    if (!fw::TStyleManager::StyleBookOfScene(GetControlScene(this)))
        return;
    ApplyStyleBookTheme();
    Repaint();
}

void TQuarvelCharts::SetStyleController(TQuarvelStyleController* Value)
{
    if (!FStyleController.Set(Value))
        return;
    // Detaching a controller with null leaves the values it last applied in place.
    if (Value)
        ApplyStyleController();
}

void TQuarvelCharts::StyleControllerChanged(fw::TObject*)
{
    if (!IsDestroying())
        ApplyStyleController();
}

// Copies only what the controller specifies: a colour of 0 or a negative number means "keep the
// chart's value". The setters skip equal values, so applying unchanged styles again causes no
// repaint.
void TQuarvelCharts::ApplyStyleController()
{
    if (!FStyleController)
        return;
    const TQuarvelChartsStyles* S = FStyleController->ChartsStyles();
    if (!S)
        return;
    if (S->BackgroundColor() != 0)
        SetBackgroundColor(S->BackgroundColor());
    if (S->BorderColor() != 0)
        SetBorderColor(S->BorderColor());
    // Zero is a real setting here, unlike for colours: a width of 0 removes the border, while -1
    // leaves it alone.
    if (S->BorderWidth() >= 0)
        SetBorderWidth(S->BorderWidth());
    if (S->TitleColor() != 0)
        SetTitleColor(S->TitleColor());
    if (S->TitleFontSize() >= 0)
        SetTitleFontSize(S->TitleFontSize());
    if (S->LabelFontSize() >= 0)
        SetLabelFontSize(S->LabelFontSize());
    if (S->RadiusX() >= 0)
        SetRadiusX(S->RadiusX());
    if (S->RadiusY() >= 0)
        SetRadiusY(S->RadiusY());
}

// ---------------------------------------------------------------- class string

void TQuarvelCharts::SafeRedrawLayout()
{
    RequestLayoutRedraw(this);
}

// ---------------------------------------------------------------- framework hooks

void TQuarvelCharts::UpdateParentLayout()
{
    // The cast gives null without a parent or under another kind of parent, and then nothing
    // happens.
    if (auto* Layout = dynamic_cast<TQuarvelLayout*>(Parent()))
        Layout->UpdateLayout();
}

void TQuarvelCharts::Loaded()
{
    fw::TControl::Loaded();
    // Themed again after loading, because a streamed FollowStyle of false can only be honoured
    // now; the constructor saw the default of true.
    ApplyStyleBookTheme();
    UpdateParentLayout();
}

void TQuarvelCharts::DoRootChanged()
{
    fw::TControl::DoRootChanged();
    // Without a root there is no scene to take a style book from, so a chart being detached keeps
    // its look.
    if (!Root())
        return;
    ApplyStyleBookTheme();
    Repaint();
}

void TQuarvelCharts::ParentChanged()
{
    fw::TControl::ParentChanged();
    ApplyStyleBookTheme();
    Repaint();
}

void TQuarvelCharts::Resize()
{
    fw::TControl::Resize();
    Repaint();
    UpdateParentLayout();
}

void TQuarvelCharts::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TControl::Notification(AComponent, Operation);
    // Lets the link drop a controller that is being freed; ApplyStyleController relies on the link
    // being either empty or valid.
    FStyleController.Removed(AComponent, Operation);
}

void RegisterChartsClasses()
{
    // A function-local static is initialised once, even with concurrent callers, so repeated calls
    // do not register the class again.
    static const bool Done = [] {
        fw::RegisterClass<TQuarvelCharts>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel

#include "moc_Quarvel.Charts.cpp"
