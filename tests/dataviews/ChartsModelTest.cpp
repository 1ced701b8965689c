// The chart's data and settings: series colours and the palette, colour schemes, the gauge value,
// clamped settings, display names, theming from a style controller and a style book, change
// notification and a chart read back from a form stream.

#include "dataviews/Quarvel.Charts.h"

#include "../RecordingScene.h"

#include "core/Quarvel.StyleController.Groups.DataViews.h"
#include "core/Quarvel.StyleController.h"

#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Shapes.h"
#include "framework/Styles.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;

// A series' own colour and the colour it is drawn in are separate values. Color() returns what the
// series stores, where 0 means it has none of its own; GetSeriesColor() turns that 0 into the
// palette entry for the series' index. Passing 0 to AddSeries does not store 0: the series starts
// with the default 0xFF1E90FF, and only applying the scheme clears it.
TEST(ChartsModelTest, SeriesAddedWithoutAColourKeepTheDefaultUntilThePaletteIsApplied)
{
    TQuarvelCharts Chart(nullptr);
    TQuarvelChartSeries* S = Chart.Series()->AddSeries(QStringLiteral("A"), 0);
    EXPECT_EQ(S->Color(), 0xFF1E90FFu);
    EXPECT_EQ(S->GetChart(), &Chart);
    Chart.ApplyColorSchemeToAllSeries();
    EXPECT_EQ(S->Color(), 0u);
    EXPECT_EQ(Chart.GetSeriesColor(0), 0xFFB3D9FFu); // csPastel entry 0
    EXPECT_EQ(Chart.Series()->AddSeries(QStringLiteral("B"), 0xFF123456)->Color(), 0xFF123456u);
    // The generated title counts from one: two series exist already, so the new one at index 2 is
    // "Series 3".
    EXPECT_EQ(Chart.Series()->Add()->Title(), QStringLiteral("Series 3"));
}

TEST(ChartsModelTest, SeriesColourFallsBackToThePaletteAndGreyForBadIndices)
{
    TQuarvelCharts Chart(nullptr);
    // Thirteen series take the indices past the ten palette entries, so the wrap-around is
    // reached.
    for (int32_t I = 0; I < 13; ++I)
        Chart.Series()->AddSeries(QString::number(I), 0);
    // Clears the default colour each series was given on adding. While a series has a colour of
    // its own, the palette is not consulted for it.
    Chart.ApplyColorSchemeToAllSeries();
    // The index is checked against the series count before it wraps. Index 12 exists and wraps to
    // entry 2, but 13 does not exist and gives grey; wrapped first, it would have given entry 3,
    // which is 0xFFFF0000 in csDefault.
    const struct {
        TQuarvelColorScheme Scheme;
        int32_t Index;
        fw::TAlphaColor Want;
    } Cases[] = {
        { TQuarvelColorScheme::csPastel, 12, 0xFFB3FFB3 }, // 12 mod 10 = entry 2
        { TQuarvelColorScheme::csDark, 1, 0xFFDC2626 }, { TQuarvelColorScheme::csMonochrome, 9, 0xFFE6E6E6 },
        { TQuarvelColorScheme::csBright, 4, 0xFFFF00FF }, { TQuarvelColorScheme::csDefault, 3, 0xFFFF0000 },
        { TQuarvelColorScheme::csDefault, -1, 0xFF808080 }, // no such series
        { TQuarvelColorScheme::csDefault, 13, 0xFF808080 }, // one past the last
    };
    for (const auto& C : Cases) {
        Chart.SetColorScheme(C.Scheme);
        EXPECT_EQ(Chart.GetSeriesColor(C.Index), C.Want) << C.Index;
    }
    EXPECT_EQ(ChartPaletteColor(TQuarvelColorScheme(7), 0), 0xFF1E90FFu); // unknown: the default row
}

// Colours are paired with series by index and the shorter of the two lists ends the pairing. No
// series is added for a spare colour, and no series is reset for lack of one.
TEST(ChartsModelTest, SetSeriesColorsCoversOnlyWhatBothHave)
{
    TQuarvelCharts Chart(nullptr);
    for (int32_t I = 0; I < 3; ++I)
        Chart.Series()->AddSeries(QString::number(I), 0xFF000001 + I);
    // Four colours for three series: the last one, 0xFFDD0000, has no series to go to.
    Chart.SetSeriesColors({ 0xFFAA0000, 0xFFBB0000, 0xFFCC0000, 0xFFDD0000 });
    EXPECT_EQ(Chart.Series()->GetItem(2)->Color(), 0xFFCC0000u);
    Chart.SetSeriesColors({ 0xFF00AA00 });
    EXPECT_EQ(Chart.Series()->GetItem(0)->Color(), 0xFF00AA00u);
    EXPECT_EQ(Chart.Series()->GetItem(1)->Color(), 0xFFBB0000u); // kept
}

TEST(ChartsModelTest, ColourSchemeResetsSeriesOnlyWithAutoUpdate)
{
    TQuarvelCharts Chart(nullptr);
    TQuarvelChartSeries* S = Chart.Series()->AddSeries(QStringLiteral("A"), 0xFF112233);
    // Has to be off before the first scheme change, or that change would clear the colour the test
    // expects to keep.
    Chart.SetAutoUpdateColors(false);
    Chart.SetColorScheme(TQuarvelColorScheme::csDark);
    EXPECT_EQ(S->Color(), 0xFF112233u);
    Chart.SetColorScheme(TQuarvelColorScheme::csBright);
    EXPECT_EQ(S->Color(), 0xFF112233u);
    Chart.SetAutoUpdateColors(true); // switching it on applies the scheme at once
    EXPECT_EQ(S->Color(), 0u);
    // A colour set by hand lasts only until the next scheme change while the automatic update is
    // on: the change to csDefault puts it back to 0.
    S->SetColor(0xFF445566);
    Chart.SetColorScheme(TQuarvelColorScheme::csDefault);
    EXPECT_EQ(S->Color(), 0u);
}

TEST(ChartsModelTest, GaugeValueAddsOrUpdatesThePoint)
{
    TQuarvelCharts Chart(nullptr);
    EXPECT_EQ(Chart.GetGaugeDataPoint(), nullptr);
    // With no series at all, the call creates both the series, titled "Value", and its point.
    Chart.SetGaugeValue(42, QString());
    ASSERT_EQ(Chart.Series()->Count(), 1);
    EXPECT_EQ(Chart.Series()->GetItem(0)->Title(), QStringLiteral("Value"));
    TQuarvelChartDataPoint* P = Chart.GetGaugeDataPoint();
    ASSERT_NE(P, nullptr);
    EXPECT_DOUBLE_EQ(P->Value(), 42);
    EXPECT_TRUE(P->DataLabel().isEmpty());
    P->SetDataLabel(QStringLiteral("Speed"));
    // The existing point is changed in place, so P, fetched before this call, still reads the new
    // value.
    Chart.SetGaugeValue(50, QString());
    EXPECT_DOUBLE_EQ(P->Value(), 50);
    EXPECT_EQ(P->DataLabel(), QStringLiteral("Speed")); // an empty label keeps the old one
    Chart.SetGaugeValue(60, QStringLiteral("Rpm"));
    EXPECT_EQ(P->DataLabel(), QStringLiteral("Rpm"));
    EXPECT_EQ(Chart.Series()->Count(), 1);

    // A visible series without points takes the new point; a hidden one is passed over.
    TQuarvelCharts Other(nullptr);
    Other.Series()->AddSeries(QStringLiteral("Hidden"))->SetVisible(false);
    TQuarvelChartSeries* Empty = Other.Series()->AddSeries(QStringLiteral("Empty"));
    Other.SetGaugeValue(7, QStringLiteral("x"));
    // The count stays at 2 because the point went into the empty visible series instead of a newly
    // made one.
    EXPECT_EQ(Other.Series()->Count(), 2);
    EXPECT_EQ(Empty->PointCount(), 1);
}

TEST(ChartsModelTest, ClampedSettingsAndDisplayNames)
{
    TQuarvelCharts Chart(nullptr);
    // Each Asked value goes to both setters, which clamp to different ranges: 180 to 340 for the
    // sweep, 5 to 60 for the thickness. So 400 hits both upper limits and 2 both lower ones, while
    // 200 is kept as a sweep but cut to 60 as a thickness.
    const struct {
        float Asked, Sweep, Thickness;
    } Gauge[] = { { 400, 340, 60 }, { 2, 180, 5 }, { 200, 200, 60 } };
    for (const auto& G : Gauge) {
        Chart.Gauge()->SetSweepAngle(G.Asked);
        Chart.Gauge()->SetArcThickness(G.Asked);
        EXPECT_FLOAT_EQ(Chart.Gauge()->SweepAngle(), G.Sweep);
        EXPECT_FLOAT_EQ(Chart.Gauge()->ArcThickness(), G.Thickness);
    }
    Chart.SetBorderWidth(-3);
    EXPECT_FLOAT_EQ(Chart.BorderWidth(), 0);
    Chart.Legend()->SetBorderWidth(-1);
    EXPECT_FLOAT_EQ(Chart.Legend()->BorderWidth(), 0);
    EXPECT_EQ(Chart.XAxis()->Title(), QStringLiteral("X Axis"));
    EXPECT_EQ(Chart.YAxis()->Title(), QStringLiteral("Y Axis"));

    // Without a title or label, the display name falls back to the one-based position: the point
    // at index 2 reads "Point 3", the series at index 0 "Series 1".
    TQuarvelChartSeries* S = Chart.Series()->AddSeries(QString());
    S->AddDataPoint(QStringLiteral("Q1"), 45);
    S->DataPoints()->AddPoint(QString(), 7);
    S->DataPoints()->AddPoint(QString(), 12.5);
    EXPECT_EQ(S->DataPoints()->GetItem(0)->DisplayName(), QStringLiteral("Q1: 45.00"));
    EXPECT_EQ(S->DataPoints()->GetItem(2)->DisplayName(), QStringLiteral("Point 3: 12.50"));
    EXPECT_EQ(S->DataPoints()->GetItem(2)->GetSeries(), S);
    EXPECT_EQ(S->DisplayName(), QStringLiteral("Series 1"));
}

// The chart copies values from the controller's group when it is attached and again whenever the
// group changes. A border width of -1 in the group means "not set" and leaves the chart's own
// value alone.
TEST(ChartsModelTest, StyleControllerCopiesTheValuesItHolds)
{
    TQuarvelStyleController Controller(nullptr);
    TQuarvelCharts Chart(nullptr);
    Chart.SetBorderWidth(3);
    Controller.ChartsStyles()->SetTitleColor(0xFF00FF00);
    Chart.SetStyleController(&Controller);
    EXPECT_EQ(Chart.TitleColor(), 0xFF00FF00u);
    EXPECT_FLOAT_EQ(Chart.BorderWidth(), 3); // -1 in the group: the chart's own stays
    Controller.ChartsStyles()->SetBorderWidth(0);
    EXPECT_FLOAT_EQ(Chart.BorderWidth(), 0); // 0 is a value: no border
    Controller.ChartsStyles()->SetLabelFontSize(9);
    Controller.ChartsStyles()->SetRadiusX(6);
    EXPECT_FLOAT_EQ(Chart.GetCurrentLabelFontSize(), 9);
    EXPECT_FLOAT_EQ(Chart.RadiusX(), 6);
    EXPECT_EQ(Chart.BackgroundColor(), 0xFFFFFFFFu);

    Chart.SetStyleController(nullptr); // the copied values stay
    // Changed after detaching, so the 20 must not reach the chart, which keeps the 9 it copied
    // earlier.
    Controller.ChartsStyles()->SetLabelFontSize(20);
    EXPECT_FLOAT_EQ(Chart.LabelFontSize(), 9);

    auto Owned = std::make_unique<TQuarvelStyleController>(nullptr);
    Chart.SetStyleController(Owned.get());
    // Destroys the controller while the chart still refers to it. The chart has to drop its
    // pointer by itself, or StyleController() would return a dangling one.
    Owned.reset();
    EXPECT_EQ(Chart.StyleController(), nullptr);
}

TEST(ChartsModelTest, StyleBookGivesFontSizesAndTextColours)
{
    fw::TForm Form(nullptr);
    auto* Book = fw::Create<fw::TStyleBook>(&Form);
    // The chart takes its text look from the style named "labelstyle", from the object named
    // "text" inside it; both names must match for the size and colour to arrive.
    auto* Label = fw::Create<fw::TLayout>(nullptr);
    Label->SetStyleName(QStringLiteral("labelstyle"));
    auto* Text = fw::Create<fw::TText>(nullptr);
    Text->SetStyleName(QStringLiteral("text"));
    Text->SetFontColor(0xFFEEEEEE);
    Text->Font()->SetSize(10);
    Label->AddObject(Text);
    Book->Style()->AddObject(Label);
    Form.SetStyleBook(Book);

    auto* Chart = new TQuarvelCharts(&Form);
    Chart->SetParent(&Form);
    // The title is scaled up from the style's size 10, while the labels take the 10 as it is.
    EXPECT_NEAR(Chart->TitleFontSize(), 13.3f, 1e-4);
    EXPECT_FLOAT_EQ(Chart->LabelFontSize(), 10);
    EXPECT_EQ(Chart->TitleColor(), 0xFFEEEEEEu);
    EXPECT_EQ(Chart->Legend()->TextColor(), 0xFFEEEEEEu);
    EXPECT_EQ(Chart->XAxis()->Color(), 0xFFEEEEEEu);
    EXPECT_EQ(Chart->YAxis()->Color(), 0xFFEEEEEEu);

    auto* Plain = new TQuarvelCharts(&Form);
    // Turned off before the parent is set, so the chart never picks up the book's colours and the
    // title stays black. Turning it on later applies the style at once, without a new parent.
    Plain->SetFollowStyle(false);
    Plain->SetParent(&Form);
    EXPECT_EQ(Plain->TitleColor(), 0xFF000000u);
    Plain->SetFollowStyle(true);
    EXPECT_EQ(Plain->TitleColor(), 0xFFEEEEEEu);
}

TEST(ChartsModelTest, EveryChangeAsksForARepaint)
{
    TRecordingScene Scene { nullptr };
    Scene.SetBounds(0, 0, 800, 600);
    auto* Chart = new TQuarvelCharts(&Scene);
    Chart->SetParent(&Scene);
    TQuarvelChartDataPoint* P
        = Chart->Series()->AddSeries(QStringLiteral("A"))->DataPoints()->AddPoint(QStringLiteral("a"), 1);
    // Empties the scene's record, runs one change and tells whether it asked for an update.
    // Without the clearing, requests left from building the chart or from earlier changes would
    // count as well.
    auto Changes = [&](auto&& Change) {
        Scene.Updates.clear();
        Change();
        return !Scene.Updates.isEmpty();
    };
    EXPECT_TRUE(Changes([&] { P->SetValue(2); }));
    EXPECT_FALSE(Changes([&] { P->SetValue(2); })); // unchanged: nothing
    EXPECT_TRUE(Changes([&] { P->SetColor(0xFF010203); }));
    EXPECT_TRUE(Changes([&] { Chart->Series()->GetItem(0)->SetVisible(false); }));
    EXPECT_TRUE(Changes([&] { Chart->YAxis()->SetGridColor(0xFF000000); }));
    EXPECT_TRUE(Changes([&] { Chart->Legend()->SetPosition(TQuarvelLegendPosition::lpTop); }));
    // The chart is not showing a gauge here, yet a gauge setting still asks for a repaint.
    EXPECT_TRUE(Changes([&] { Chart->Gauge()->SetUnits(QStringLiteral("%")); }));
    EXPECT_TRUE(Changes([&] { Chart->SetTitle(QString()); }));
}

TEST(ChartsModelTest, StoredChartReadsBackWithItsSeries)
{
    RegisterChartsClasses();
    TQuarvelCharts Chart(nullptr);
    Chart.SetName(QStringLiteral("Chart1"));
    Chart.AddSampleData();
    // The settings from here to the title are moved off their starting values, so one lost in
    // writing or reading shows up as a default in the copy.
    Chart.Series()->GetItem(1)->SetVisible(false);
    Chart.Series()->GetItem(0)->DataPoints()->GetItem(2)->SetColor(0xFFABCDEF);
    Chart.SetChartType(TQuarvelChartType::ctLineChart);
    Chart.Legend()->SetPosition(TQuarvelLegendPosition::lpRight);
    Chart.Gauge()->SetValueFormat(QStringLiteral("0.0"));
    Chart.XAxis()->SetTitle(QStringLiteral("Quarter"));
    Chart.SetTitle(QString());
    // The chart goes out as text and comes back as a new component, which the unique_ptr owns;
    // Copy below only points into it.
    std::unique_ptr<fw::TComponent> Read(fw::ReadComponentText(fw::WriteComponentText(&Chart)));
    auto* Copy = qobject_cast<TQuarvelCharts*>(Read.get());
    ASSERT_NE(Copy, nullptr);
    // Exactly two, as written: the series read back are neither lost nor added to others. It is an
    // ASSERT because the lines below index into the list.
    ASSERT_EQ(Copy->Series()->Count(), 2);
    const TQuarvelChartSeries* Quotes = Copy->Series()->GetItem(0);
    EXPECT_EQ(Quotes->Title(), QStringLiteral("Quotes"));
    EXPECT_EQ(Quotes->Color(), 0xFF1E90FFu);
    ASSERT_EQ(Quotes->PointCount(), 4);
    EXPECT_EQ(Quotes->DataPoints()->GetItem(1)->DataLabel(), QStringLiteral("Q2"));
    EXPECT_DOUBLE_EQ(Quotes->DataPoints()->GetItem(3)->Value(), 70);
    EXPECT_EQ(Quotes->DataPoints()->GetItem(2)->Color(), 0xFFABCDEFu);
    EXPECT_FALSE(Copy->Series()->GetItem(1)->Visible());
    EXPECT_EQ(Copy->ChartType(), TQuarvelChartType::ctLineChart);
    EXPECT_EQ(Copy->Legend()->Position(), TQuarvelLegendPosition::lpRight);
    EXPECT_EQ(Copy->Gauge()->ValueFormat(), QStringLiteral("0.0"));
    EXPECT_EQ(Copy->XAxis()->Title(), QStringLiteral("Quarter"));
    // Never changed before writing, so the copy must still have the default title.
    EXPECT_EQ(Copy->YAxis()->Title(), QStringLiteral("Y Axis"));
    // An emptied title has to survive as empty; if it were left out of the text, the copy would
    // show the title a new chart starts with.
    EXPECT_TRUE(Copy->Title().isEmpty());
}
