#pragma once
// The calendar's data link: it refreshes the calendar when the events dataset opens, changes or
// moves to another row set, and empties it when the dataset closes or goes away.

#include "framework/Data.h"

namespace Quarvel {

class TQuarvelAdvancedCalendar;

class TQuarvelCalendarDataLink : public fw::TDataLink {
public:
    explicit TQuarvelCalendarDataLink(TQuarvelAdvancedCalendar* ACalendar)
        : FCalendar(ACalendar)
    {
    }

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void RecordChanged(fw::TField* Field) override;

private:
    TQuarvelAdvancedCalendar* FCalendar;
};

} // namespace Quarvel
