#pragma once
// The displays a form can be on, as far as components ask about them: whether the platform
// reports safe-area insets at all, and the insets of the display that holds a form. This desktop
// build reports none; tests install a service of their own to stand in for a notched screen.

#include "framework/Types.h"

#include <memory>

namespace fw {

class TCommonCustomForm;

struct TDisplay {
    TRectF Bounds;
    /// Widths of the bands along each edge that system bars, rounded corners or notches cover.
    TRectF SafeAreaInsets;
};

class IDisplayService {
public:
    virtual ~IDisplayService() = default;
    /// Whether the platform reports safe-area insets for its displays.
    virtual bool PlatformHasSafeArea() = 0;
    /// The display that holds Form (the primary one when Form is nullptr or on none).
    virtual TDisplay DisplayFromForm(const TCommonCustomForm* Form) = 0;
};

IDisplayService& DisplayService();
/// Replaces the display service; nullptr puts the desktop one back.
void SetDisplayService(std::unique_ptr<IDisplayService> Service);

} // namespace fw
