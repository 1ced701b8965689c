#pragma once
// The style resources of the drop-down, list and picker controls: "dropdownboxstyle",
// "listboxstyle", "listboxitemstyle", "comboboxstyle", "colorcomboboxstyle", "dateeditstyle",
// "timeeditstyle" and "calendarviewstyle", in the light and the dark look.

namespace fw {

/// Registers the resources above with the style registry, once; every constructor of those
/// controls calls it, so the looks have them before any of the controls first paints.
void RegisterListStyles();

} // namespace fw
