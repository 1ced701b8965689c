#pragma once
// The timeline page: a 24-hour timeline of production jobs with controls for its granularity,
// colours and display flags, and for adding and removing series and activities. Every visit
// brings back the sample jobs and the default settings. The stored form is
// demo/Frame_TimeLine.fmx.

#include "framework/Forms.h"

namespace Quarvel {
class TQuarvelComboBox;
class TQuarvelEdit;
class TQuarvelTimeEdit;
class TQuarvelTimeline;
class TQuarvelTimelineSeries;
class TQuarvelTimelineSlot;
} // namespace Quarvel

class TFR_Timeline : public fw::TFrame {
    Q_OBJECT
    Q_MOC_INCLUDE("dataviews/Quarvel.Timeline.h")
public:
    explicit TFR_Timeline(fw::TComponent* AOwner);

    /// Refills the two lists, mirrors the timeline's flags, sets the default times and loads the
    /// sample jobs; the main form calls it on every visit.
    Q_INVOKABLE void Initialise();

    Q_INVOKABLE void ComboGranularityChange(fw::TObject* Sender);
    Q_INVOKABLE void ComboColorSchemeChange(fw::TObject* Sender);
    Q_INVOKABLE void ChkShowHourLabelsChange(fw::TObject* Sender);
    Q_INVOKABLE void ChkShowMinuteMarkersChange(fw::TObject* Sender);
    Q_INVOKABLE void ChkShowGridLinesChange(fw::TObject* Sender);
    Q_INVOKABLE void ChkShowSlotLabelsChange(fw::TObject* Sender);
    Q_INVOKABLE void actAddSeriesExecute(fw::TObject* Sender);
    Q_INVOKABLE void actRemoveSeriesExecute(fw::TObject* Sender);
    Q_INVOKABLE void actAddActivityExecute(fw::TObject* Sender);
    Q_INVOKABLE void actLoadSampleDataExecute(fw::TObject* Sender);
    Q_INVOKABLE void actClearAllExecute(fw::TObject* Sender);
    Q_INVOKABLE void Timeline1SlotClick(
        fw::TObject* Sender, Quarvel::TQuarvelTimelineSeries* Series, Quarvel::TQuarvelTimelineSlot* Slot);

private:
    void LoadSampleTimeline();
    void RefillSeriesList();

    Quarvel::TQuarvelTimeline* FTimeline = nullptr;
    Quarvel::TQuarvelComboBox* FGranularity = nullptr;
    Quarvel::TQuarvelComboBox* FColorScheme = nullptr;
    Quarvel::TQuarvelComboBox* FSeriesSelect = nullptr;
    Quarvel::TQuarvelEdit* FSeriesName = nullptr;
    Quarvel::TQuarvelEdit* FJobNumber = nullptr;
    Quarvel::TQuarvelEdit* FDescription = nullptr;
    Quarvel::TQuarvelTimeEdit* FStart = nullptr;
    Quarvel::TQuarvelTimeEdit* FEnd = nullptr;
};
