#pragma once
// What a control tree asks of the object at its top (a form): focus, capture, hover and the
// scene it is painted in. Forms implement both interfaces.

#include "framework/Types.h"

namespace fw {

class TFmxObject;
class TControl;
class TCanvas;

class IRoot {
public:
    virtual ~IRoot() = default;
    virtual TFmxObject* GetObject() = 0;
    /// The control that has keyboard focus, or nullptr.
    virtual TControl* GetFocused() = 0;
    virtual void SetFocused(TControl* Value) = 0;
    /// The control that receives every pointer event while a button is held.
    virtual TControl* GetCaptured() = 0;
    virtual void SetCaptured(TControl* Value) = 0;
    /// The control under the pointer.
    virtual TControl* GetHovered() = 0;
    virtual void SetHovered(TControl* Value) = 0;
};

class IScene {
public:
    virtual ~IScene() = default;
    /// Marks a rectangle of the scene (in scene coordinates) for repainting.
    virtual void AddUpdateRect(const TRectF& R) = 0;
    /// The canvas being painted right now, or nullptr outside painting.
    virtual TCanvas* GetCanvas() = 0;
    virtual float GetSceneScale() = 0;
};

} // namespace fw
