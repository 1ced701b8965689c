#pragma once
// TFlowLayout: places its visible child controls one after another in rows, as text flows, and
// starts a new row when the next child (with its margins) no longer fits the layout's width less
// its padding. Children keep their own sizes; their Align is not used here. A row's children
// are spread by Justify, the last row by JustifyLastLine; RightToLeft fills rows from the right.

#include "framework/Controls.h"

#include <vector>

namespace fw {

inline namespace FlowLayoutTypes {
Q_NAMESPACE

enum class TFlowDirection { LeftToRight, RightToLeft };
Q_ENUM_NS(TFlowDirection)

/// Left, Right and Center move a row as a block; Justify widens the gaps so the row fills the width.
enum class TFlowJustify { Left, Right, Center, Justify };
Q_ENUM_NS(TFlowJustify)

} // namespace FlowLayoutTypes

class TFlowLayout : public TControl {
    Q_OBJECT
    Q_PROPERTY(fw::TFlowDirection FlowDirection READ FlowDirection WRITE SetFlowDirection)
    Q_CLASSINFO("default:FlowDirection", "LeftToRight")
    Q_PROPERTY(float HorizontalGap READ HorizontalGap WRITE SetHorizontalGap)
    Q_CLASSINFO("default:HorizontalGap", "0")
    Q_PROPERTY(float VerticalGap READ VerticalGap WRITE SetVerticalGap)
    Q_CLASSINFO("default:VerticalGap", "0")
    Q_PROPERTY(fw::TFlowJustify Justify READ Justify WRITE SetJustify)
    Q_CLASSINFO("default:Justify", "Left")
    Q_PROPERTY(fw::TFlowJustify JustifyLastLine READ JustifyLastLine WRITE SetJustifyLastLine)
    Q_CLASSINFO("default:JustifyLastLine", "Left")
    // A layout never takes pointer input itself.
    Q_CLASSINFO("default:HitTest", "false")
public:
    explicit TFlowLayout(TComponent* AOwner);

    /// By default LeftToRight. Direction is the same setting.
    TFlowDirection FlowDirection() const { return FFlowDirection; }
    void SetFlowDirection(TFlowDirection Value);
    TFlowDirection Direction() const { return FFlowDirection; }
    void SetDirection(TFlowDirection Value) { SetFlowDirection(Value); }
    /// Space between neighbours in a row, besides their margins. By default 0.
    float HorizontalGap() const { return FHorizontalGap; }
    void SetHorizontalGap(float Value);
    /// Space between rows. By default 0.
    float VerticalGap() const { return FVerticalGap; }
    void SetVerticalGap(float Value);
    /// How every row but the last is spread. By default Left.
    TFlowJustify Justify() const { return FJustify; }
    void SetJustify(TFlowJustify Value);
    /// How the last row is spread. By default Left.
    TFlowJustify JustifyLastLine() const { return FJustifyLastLine; }
    void SetJustifyLastLine(TFlowJustify Value);

    /// Where each child goes (its BoundsRect) for a given width: the flow without moving anything.
    struct TItem {
        TSizeF Size;
        TRectF Margins;
    };
    static std::vector<TRectF> FlowRects(const std::vector<TItem>& Items, float Width, float HorizontalGap,
        float VerticalGap, TFlowJustify Justify, TFlowJustify JustifyLastLine, TFlowDirection Direction);

protected:
    TSizeF GetDefaultSize() const override { return { 200, 200 }; }
    void DoRealign() override;
    void DoAddObject(TFmxObject* AObject) override;
    void DoInsertObject(int32_t AIndex, TFmxObject* AObject) override;
    void DoRemoveObject(TFmxObject* AObject) override;

private:
    void Changed();

    TFlowDirection FFlowDirection = TFlowDirection::LeftToRight;
    float FHorizontalGap = 0;
    float FVerticalGap = 0;
    TFlowJustify FJustify = TFlowJustify::Left;
    TFlowJustify FJustifyLastLine = TFlowJustify::Left;
};

} // namespace fw
