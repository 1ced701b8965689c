#pragma once
// The dashboard page: six status tiles of progress rings with badges, a quotes-and-sales bar
// chart, three gauges and quality and delivery bars, all filled with fresh random values on every
// visit. The stored form is demo/Frame_Dashboard.fmx.

#include "framework/Forms.h"

#include <cstdint>

class TFR_Dashboard : public fw::TFrame {
    Q_OBJECT
public:
    explicit TFR_Dashboard(fw::TComponent* AOwner);

    /// New random values for every ring, badge, bar, gauge and the chart; the main form calls it
    /// on every visit and on the toolbar's refresh.
    Q_INVOKABLE void GenerateRandomData();

    Q_INVOKABLE void blCompletedClick(fw::TObject* Sender);
    Q_INVOKABLE void blCompletedTap(fw::TObject* Sender, const fw::TPointF& Point);

    /// A value in Low..High, both included, from a freshly seeded generator; raises
    /// fw::Exception "Invalid range" when High < Low.
    static int32_t RandomInRange(int32_t Low, int32_t High);
};
