#pragma once
// The calendar page: a day, week or month calendar filled with sample events around the current
// date, with choices of view, granularity and palette and buttons that move through the dates.
// Events, view and date are set again on every visit. The stored form is demo/Frame_Calendar.fmx.

#include "framework/Forms.h"

#include <QRandomGenerator>

#include <cstdint>

namespace Quarvel {
class TQuarvelAdvancedCalendar;
class TQuarvelCalendarEvent;
class TQuarvelComboBox;
} // namespace Quarvel

class TFR_Calendar : public fw::TFrame {
    Q_OBJECT
public:
    explicit TFR_Calendar(fw::TComponent* AOwner);

    /// Fills the choices, resets the calendar to the month of today and loads fresh sample events.
    Q_INVOKABLE void Initialise();

    Q_INVOKABLE void ComboViewModeChange(fw::TObject* Sender);
    Q_INVOKABLE void ComboGranularityChange(fw::TObject* Sender);
    Q_INVOKABLE void ComboColorPaletteChange(fw::TObject* Sender);
    Q_INVOKABLE void actPreviousExecute(fw::TObject* Sender);
    Q_INVOKABLE void actNextExecute(fw::TObject* Sender);
    Q_INVOKABLE void actTodayExecute(fw::TObject* Sender);
    Q_INVOKABLE void actLoadSampleDataExecute(fw::TObject* Sender);
    Q_INVOKABLE void actClearAllExecute(fw::TObject* Sender);

private:
    void Calendar1EventClick(fw::TObject* Sender, Quarvel::TQuarvelCalendarEvent* Event);
    void LoadSampleEvents();
    void MoveBy(int32_t Direction);
    void Randomize();
    int32_t Random(int32_t Range) { return int32_t(FRandom.bounded(Range)); }

    QRandomGenerator FRandom;
    Quarvel::TQuarvelAdvancedCalendar* FCalendar = nullptr;
    Quarvel::TQuarvelComboBox* FViewMode = nullptr;
    Quarvel::TQuarvelComboBox* FGranularity = nullptr;
    Quarvel::TQuarvelComboBox* FPalette = nullptr;
};
