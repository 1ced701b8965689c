#pragma once
// What the overlay dialogs share: the full-size layout on the host form with its dimmed rectangle,
// the drop shadow of their cards, the keys that answer them and their hold on the form's keys and
// focus while open, and freeing the overlay once the event that closed the dialog has returned.
// Internal to the dialogs.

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
/// Enter, which gives a dialog's default result.
bool IsDefaultKey(uint16_t Key);

/// Gives the open dialog AScope its form's keys: Enter and Escape reach nothing beneath it (the
/// dialog answers them on their key-up), Tab stays inside it, and the focus moves into it. A
/// dialog opened over it takes them in turn.
void HoldDialogKeys(fw::TControl* AScope);
/// Gives the keys back when the dialog in AScope (or inside it) closes, and the focus to the
/// control that had it when the dialog opened, if that still lives.
void ReleaseDialogKeys(fw::TControl* AScope);

/// Takes the overlay off its form (giving back the keys its dialog held) and out of its owner at
/// once and frees it from the main-thread queue: the click, key or animation that closed the
/// dialog is still running inside it.
void ReleaseOverlayDeferred(fw::TControl* AOverlay);

} // namespace Quarvel
