#pragma once
// Pointer and key state a test sets: the position is in form client coordinates (test forms sit at
// (0, 0)), and nothing is held unless the test says so.

#include "framework/Platform.h"

class TScriptedInput final : public fw::IInputStateService {
public:
    TScriptedInput() = default;
    explicit TScriptedInput(fw::TPointF Pos)
        : MousePos(Pos)
    {
    }

    fw::TPointF GetMousePos() override { return MousePos; }
    bool IsLeftButtonDown() override { return Left; }
    bool IsRightButtonDown() override { return false; }
    bool IsMiddleButtonDown() override { return false; }
    bool IsShiftDown() override { return false; }
    bool IsCtrlDown() override { return false; }
    bool IsAltDown() override { return Alt; }

    fw::TPointF MousePos;
    bool Left = false;
    bool Alt = false;
};
