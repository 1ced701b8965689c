#pragma once
// Shared pieces of the navigation tests: a child that publishes its layout index, a grid fixture,
// and replaceable pointer state and designer.

#include "../ScriptedInput.h"
#include "core/Quarvel.Layout.h"
#include "navigation/Quarvel.PagedGrid.h"

#include "framework/Controls.h"
#include "framework/Designer.h"
#include "framework/Forms.h"
#include "framework/Platform.h"

#include <QList>

namespace NavigationTest {

/// A suite-like item: publishes LayoutIndex, which forwards to the layout record.
class TIndexedBox : public fw::TControl {
    Q_OBJECT
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
public:
    using fw::TControl::TControl;
    int32_t LayoutIndex() { return Quarvel::GetControlLayoutIndex(this); }
    void SetLayoutIndex(int32_t Value) { Quarvel::SetControlLayoutIndex(this, Value); }
};

/// Counts the designer's modified notifications.
class TFakeDesigner final : public fw::IDesigner {
public:
    void Modified() override { ++Count; }
    int32_t Count = 0;
};

/// Installs a TScriptedInput for the lifetime of the guard.
struct TInputGuard {
    TInputGuard();
    ~TInputGuard();
    TScriptedInput* Input = nullptr;
};

/// A form W x H holding a grid that fills nothing by itself: the grid sits at (0, 0) with the
/// given size and bsControl, with items made through Add.
struct TPagedFixture {
    explicit TPagedFixture(float W = 400, float H = 300, float FormW = 800, float FormH = 600);
    ~TPagedFixture();
    TIndexedBox* Add(float Height = 50, int32_t Index = -1);
    /// Adds N boxes of the given height.
    QList<TIndexedBox*> AddMany(int32_t N, float Height = 50);

    fw::TForm* Form = nullptr;
    Quarvel::TQuarvelPagedGrid* Grid = nullptr;
};

} // namespace NavigationTest
