#pragma once
// The style resources of the scroll bar, scroll boxes, tab control and drawer, registered with the
// built-in looks the first time one of these controls is made.

namespace fw {

/// Registers "scrollbarstyle", "scrollboxstyle", "tabcontrolstyle" and "multiviewstyle" once.
void RegisterContainerStyles();

} // namespace fw
