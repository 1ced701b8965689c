#pragma once
// The scrolling flow layout: the framework's flow layout that sizes its children ("cards") into
// equal columns chosen by its own width, caps their height and grows as tall as its content, so
// that a vertical scroll box around it can scroll.

#include "framework/Classes.h"
#include "framework/FlowLayout.h"

#include <memory>

namespace Quarvel {

/// Column counts per width range: below 400, 400 to 800, above 800.
class TControlColumns : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(int Small READ Small WRITE SetSmall)
    Q_CLASSINFO("default:Small", "1")
    Q_PROPERTY(int Medium READ Medium WRITE SetMedium)
    Q_CLASSINFO("default:Medium", "2")
    Q_PROPERTY(int Large READ Large WRITE SetLarge)
    Q_CLASSINFO("default:Large", "3")
public:
    TControlColumns() = default;
    void Assign(fw::TPersistent* Source) override;

    /// By default 1.
    int32_t Small() const { return FSmall; }
    void SetSmall(int32_t Value) { FSmall = Value; }
    /// By default 2.
    int32_t Medium() const { return FMedium; }
    void SetMedium(int32_t Value) { FMedium = Value; }
    /// By default 3.
    int32_t Large() const { return FLarge; }
    void SetLarge(int32_t Value) { FLarge = Value; }

private:
    int32_t FSmall = 1;
    int32_t FMedium = 2;
    int32_t FLarge = 3;
};

class TQuarvelScrollingFlowLayout : public fw::TFlowLayout {
    Q_OBJECT
    Q_PROPERTY(Quarvel::TControlColumns* ColumnCounts READ ColumnCounts WRITE SetColumnCounts)
    Q_PROPERTY(int MinLayoutHeight READ MinLayoutHeight WRITE SetMinLayoutHeight)
    Q_CLASSINFO("default:MinLayoutHeight", "0")
    Q_PROPERTY(int MaxLayoutHeight READ MaxLayoutHeight WRITE SetMaxLayoutHeight)
    Q_CLASSINFO("default:MaxLayoutHeight", "0")
public:
    explicit TQuarvelScrollingFlowLayout(fw::TComponent* AOwner);
    ~TQuarvelScrollingFlowLayout() override;

    /// Read by the next ResizeCards. Owned; the setter copies.
    TControlColumns* ColumnCounts() const { return FColumnCounts.get(); }
    void SetColumnCounts(TControlColumns* Value);
    /// The layout is never lower than this; 0 (the default) for no limit. Cards are not resized.
    int32_t MinLayoutHeight() const { return FMinLayoutHeight; }
    void SetMinLayoutHeight(int32_t Value);
    /// Cards taller than this are cut to it; 0 (the default) for no limit.
    int32_t MaxLayoutHeight() const { return FMaxLayoutHeight; }
    void SetMaxLayoutHeight(int32_t Value);

    /// Sizes every child into the column width, caps its height, fits the layout's height to the
    /// content and scrolls a surrounding vertical scroll box back to its top.
    void ResizeCards();

protected:
    void Resize() override;

private:
    int32_t ColumnCountFor(int32_t LayoutWidth) const;
    float ContentBottom() const;
    void ScrollParentToTop();

    std::unique_ptr<TControlColumns> FColumnCounts;
    int32_t FMinLayoutHeight = 0;
    int32_t FMaxLayoutHeight = 0;
    bool FResizingEnabled = false;
};

} // namespace Quarvel
