#pragma once
// A scene with no window that keeps the repaint requests its controls make.

#include "framework/Controls.h"
#include "framework/Shapes.h"

#include <QList>

/// Records every rectangle a control asks it to repaint, in scene coordinates.
class TRecordingScene : public fw::TLayout, public fw::IScene {
public:
    using fw::TLayout::TLayout;
    void AddUpdateRect(const fw::TRectF& R) override { Updates.append(R); }
    fw::TCanvas* GetCanvas() override { return nullptr; }
    float GetSceneScale() override { return 1; }
    QList<fw::TRectF> Updates;
};
