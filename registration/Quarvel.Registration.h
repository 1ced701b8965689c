#pragma once
// One call that makes every suite component known to the form streams, for programs that read
// forms holding them.

namespace Quarvel {

/// Registers the suite's component classes and event types with the form streams. Calling it
/// again does nothing new.
void RegisterQuarvelClasses();

} // namespace Quarvel
