#pragma once
// Stream registrations of the stock-control families whose classes and event types live beside
// their style builders. RegisterFrameworkClasses calls each once.

namespace fw {

/// Scroll bar, scroll boxes, flow layout, tab control, change-tab action and drawer.
void RegisterContainerClasses();
/// Edit, edit buttons, memo, number box, spin box and combo edit.
void RegisterEditClasses();
/// List box, combo box, colour combo box, date and time edits.
void RegisterListClasses();

} // namespace fw
