// The gauge chart: an open ring fitted into the plot area, with a track, a value arc coloured by
// the bands, an optional target marker, the value text with its unit, the point's label and the
// range ends.

#include "dataviews/Quarvel.Charts.h"

#include "framework/CanvasSaver.h"
#include "framework/PathData.h"
#include "framework/SysUtils.h"

#include <algorithm>

namespace Quarvel {

// Paints the gauge in layers: the full track, the value arc over it, the target line, then the
// texts. DrawGaugeChart turns value and target into fractions of Min to Max, and DrawGaugeArc
// strokes both arcs from a start angle and a sweep. The arc is clamped to the range but the value
// text is not, and it reads "-" when there is no data point.
QString TQuarvelCharts::GaugeValueText() const
{
    const TQuarvelChartDataPoint* P = GetGaugeDataPoint();
    if (!P)
        return QStringLiteral("-");
    return fw::FormatFloat(FGauge->ValueFormat(), P->Value()) + FGauge->Units();
}

void TQuarvelCharts::DrawGaugeArc(
    fw::TCanvas* ACanvas, const TQuarvelGaugeGeometry& G, float StartAngle, float Sweep, fw::TAlphaColor Color)
{
    if (Sweep <= 0)
        return;
    // A stroke spreads half its width to either side of the path: with R 100 and T 20 the path
    // runs at 90 and the paint covers 80 to 100.
    const float Ring = G.R - G.T / 2;
    fw::TPathData Path;
    Path.MoveTo(GaugePolarPoint(G, StartAngle, Ring));
    Path.AddArc(G.Center, fw::TPointF(Ring, Ring), StartAngle, Sweep);
    fw::SetSolidStroke(ACanvas, Color, G.T);
    ACanvas->Stroke()->SetCap(fw::TStrokeCap::Flat);
    ACanvas->DrawPath(Path, 1);
}

void TQuarvelCharts::DrawGaugeChart(fw::TCanvas* ACanvas)
{
    const TQuarvelChartGauge* Gauge = FGauge;
    const TQuarvelGaugeGeometry G = GetGaugeGeometry();
    // Span is a divisor below, so Min must lie under Max; the negated test turns away a NaN limit
    // too.
    if (!(Gauge->Min() < Gauge->Max()) || G.R < 4)
        return;
    const float Ring = G.R - G.T / 2;
    const float Inner = G.R - G.T;
    const float Sweep = Gauge->SweepAngle();
    // Centres the opening on 90 degrees: a sweep of 270 runs from 135 to 405.
    const float A0 = (360 - Sweep) / 2 + 90;
    const double Span = Gauge->Max() - Gauge->Min();
    DrawGaugeArc(ACanvas, G, A0, Sweep, Gauge->TrackColor());

    const TQuarvelChartDataPoint* P = GetGaugeDataPoint();
    if (P) {
        fw::TAlphaColor Color = P->Color();
        // A point colour of 0 counts as unset. Thresholds are compared with the raw value, and a
        // value equal to one takes the band above it.
        if (Color == 0 && Gauge->UseBands()) {
            const double V = P->Value();
            Color = V < Gauge->LowThreshold() ? Gauge->LowColor()
                : V < Gauge->HighThreshold()  ? Gauge->MidColor()
                                              : Gauge->HighColor();
        } else if (Color == 0) {
            Color = GetSeriesColor(P->GetSeries() ? P->GetSeries()->Index() : -1);
        }
        // With Min 0, Max 200 and a sweep of 270, a value of 50 fills 67.5 degrees.
        const double F = std::clamp((P->Value() - Gauge->Min()) / Span, 0.0, 1.0);
        DrawGaugeArc(ACanvas, G, A0, float(Sweep * F), Color);
    }
    if (Gauge->ShowTarget()) {
        const double Ft = std::clamp((Gauge->Target() - Gauge->Min()) / Span, 0.0, 1.0);
        const float A = A0 + float(Sweep * Ft);
        fw::SetSolidStroke(ACanvas, Gauge->TargetColor(), 3);
        ACanvas->DrawLine(GaugePolarPoint(G, A, Inner - 3), GaugePolarPoint(G, A, G.R + 3), 1);
    }

    fw::TFont* Font = ACanvas->Font();
    Font->SetFamily(QStringLiteral("Segoe UI"));
    const float Fs = std::max(FLabelFontSize, G.R * 0.3f);
    Font->SetSize(Fs);
    Font->SetStyle(fw::fsBold);
    fw::SetSolidFill(ACanvas, FTitleColor);
    const float CX = G.Center.X;
    // Y0 is the seam between two texts: the value sits on it and the label hangs from it.
    const float Y0 = G.Center.Y + G.R * G.S * 0.4f;
    ACanvas->FillText(fw::TRectF(CX - Inner, Y0 - Fs * 1.4f, CX + Inner, Y0), GaugeValueText(), false, 1, {},
        fw::TTextAlign::Center, fw::TTextAlign::Trailing);

    Font->SetSize(FLabelFontSize);
    Font->SetStyle({});
    if (P && !P->DataLabel().isEmpty())
        ACanvas->FillText(fw::TRectF(CX - Inner, Y0, CX + Inner, Y0 + FLabelFontSize * 1.6f), P->DataLabel(), false,
            0.7f, {}, fw::TTextAlign::Center, fw::TTextAlign::Leading);
    if (!Gauge->ShowMinMax())
        return;
    const float Y1 = G.Center.Y + G.R * G.S + 2;
    auto End = [&](float Angle, double Value) {
        const float X = GaugePolarPoint(G, Angle, Ring).X;
        ACanvas->FillText(fw::TRectF(X - 40, Y1, X + 40, Y1 + FLabelFontSize * 1.6f),
            fw::FormatFloat(Gauge->ValueFormat(), Value), false, 0.7f, {}, fw::TTextAlign::Center,
            fw::TTextAlign::Leading);
    };
    End(A0, Gauge->Min());
    End(A0 + Sweep, Gauge->Max());
}

} // namespace Quarvel
