#pragma once
// What the overlay dialogs share: the full-size layout on the host form with its dimmed rectangle,
// the drop shadow of their cards, the keys that dismiss them, and freeing the overlay once the
// event that closed the dialog has returned. Internal to the dialogs.

#include "framework/Types.h"

#include <cstdint>

namespace fw {
class TCommonCustomForm;
class TControl;
class TLayout;
class TRectangle;
} // namespace fw

namespace Quarvel {

struct TDialogOverlay {
    fw::TLayout* Overlay = nullptr;
    fw::TRectangle* Dim = nullptr;
};

/// Whether the dimmed rectangle takes the clicks on the dimmed area itself.
enum class TDimHitTest : uint8_t { No, Yes };

/// A layout filling AForm in front of everything else, owned by the form, taking the clicks on
/// it, over a rectangle of AColor that fills it and is owned by it.
TDialogOverlay CreateDialogOverlay(fw::TCommonCustomForm* AForm, fw::TAlphaColor AColor, TDimHitTest ADimHitTest);

/// The shadow every dialog card casts.
void AddCardShadow(fw::TControl* ACard);

/// Escape and the hardware back key.
bool IsDismissKey(uint16_t Key);

/// Takes the overlay off its form and out of its owner at once and frees it from the main-thread
/// queue: the click, key or animation that closed the dialog is still running inside it.
void ReleaseOverlayDeferred(fw::TControl* AOverlay);

} // namespace Quarvel
