#pragma once
// The looks of the stock buttons, toggles, bars, indicators and panels, and the small helpers
// those controls share to switch the parts of their loaded style.
//
// Every look is a tree of shapes with named parts. The controls never colour anything
// themselves: they show and hide state parts ("hot", "pressed", "focus", "check") and place the
// moving ones ("thumb", "indicator"), so the light and the dark look follow from the builders.

#include "framework/Types.h"

#include <QList>

class QString;

namespace fw {

class TControl;
class TFmxObject;
class TStyledControl;

/// Registers the builders of the looks above with the style registry, once. Every control of
/// this family calls it from its constructor, so the first one made installs them all.
void RegisterButtonStyles();

/// Shows or hides the style part Name of AControl; nothing when the part is missing.
void SetStylePartVisible(const TFmxObject* AControl, const QString& Name, bool Visible);
/// The style part Name of AControl as a control, or nullptr.
TControl* StylePart(const TFmxObject* AControl, const QString& Name);

/// The colour a fraction T (0 to 1) of the way from A to B, channel by channel.
TAlphaColor MixColors(TAlphaColor A, TAlphaColor B, float T);

/// The opacity of a control's look while it (or an ancestor) is disabled.
inline constexpr float DisabledOpacity = 0.45f;
/// Dims the loaded look of AControl while it or an ancestor is disabled, and undims it after.
/// Controls call it from Painting, since an ancestor's Enabled tells its descendants nothing.
void ApplyEnabledLook(TStyledControl* AControl);

/// Every control in the tree AObject belongs to (from its topmost ancestor down, the style
/// copies left out), depth first: the scope of a radio or speed button group.
QList<TControl*> ControlsOfTree(const TFmxObject* AObject);

} // namespace fw
