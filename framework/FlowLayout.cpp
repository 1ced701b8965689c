/*
 * Breaks a list of child sizes and margins into rows, turns the rows into rectangles, and moves
 * the visible child controls onto them. The geometry is worked out in FlowRects from plain values
 * alone, so it can be computed without touching a control; DoRealign gathers its input and applies
 * its result. Adding, inserting or removing a child control and changing a setting all lead to
 * Realign. Rectangles are relative to the padded area until DoRealign adds that area's origin.
 */
#include "framework/FlowLayout.h"

#include <QPointer>

#include <algorithm>

namespace fw {

namespace {

// A run of consecutive items, held as indexes into the item list, so the items must keep their
// order while rows are in use.
struct TRow {
    size_t First = 0;
    size_t Count = 0;
    float Width = 0; // items with margins and the plain gaps between them
    float Height = 0;
};

float OuterWidth(const TFlowLayout::TItem& I)
{
    return I.Size.Width + I.Margins.Left + I.Margins.Right;
}

float OuterHeight(const TFlowLayout::TItem& I)
{
    return I.Size.Height + I.Margins.Top + I.Margins.Bottom;
}

// Greedy: an item joins the current row if it still fits, and an exact fit stays. With Width 100,
// Gap 10 and outer widths 40, 40 and 30, the first two make a row of 90; the third would need 130
// and starts a new one.
std::vector<TRow> BreakRows(const std::vector<TFlowLayout::TItem>& Items, float Width, float Gap)
{
    std::vector<TRow> Rows;
    for (size_t I = 0; I < Items.size(); ++I) {
        const float W = OuterWidth(Items[I]);
        // A child wider than the layout still gets a row of its own rather than none.
        if (Rows.empty() || (Rows.back().Count > 0 && Rows.back().Width + Gap + W > Width))
            Rows.push_back({ I, 0, 0, 0 });
        TRow& Row = Rows.back();
        Row.Width += (Row.Count > 0 ? Gap : 0) + W;
        Row.Height = std::max(Row.Height, OuterHeight(Items[I]));
        ++Row.Count;
    }
    return Rows;
}

} // namespace

TFlowLayout::TFlowLayout(TComponent* AOwner)
    : TControl(AOwner)
{
    // A virtual call in a constructor resolves to this class's version, so a subclass's own
    // default size is not used here.
    SetSize(GetDefaultSize());
    SetHitTest(false);
}

std::vector<TRectF> TFlowLayout::FlowRects(const std::vector<TItem>& Items, float Width, float HorizontalGap,
    float VerticalGap, TFlowJustify Justify, TFlowJustify JustifyLastLine, TFlowDirection Direction)
{
    std::vector<TRectF> Result(Items.size());
    const std::vector<TRow> Rows = BreakRows(Items, Width, HorizontalGap);
    float Y = 0;
    for (size_t R = 0; R < Rows.size(); ++R) {
        const TRow& Row = Rows[R];
        // A lone row is also the last one, so JustifyLastLine governs it and Justify has no
        // effect.
        const TFlowJustify J = R + 1 == Rows.size() ? JustifyLastLine : Justify;
        // Negative when a single child is wider than the layout; Right then pushes it out past the
        // left edge and Center past both.
        const float Spare = Width - Row.Width;
        float X = 0;
        float Gap = HorizontalGap;
        switch (J) {
        case TFlowJustify::Left:
            break;
        case TFlowJustify::Right:
            X = Spare;
            break;
        case TFlowJustify::Center:
            X = Spare / 2;
            break;
        case TFlowJustify::Justify:
            // A single child has no gap to widen and stays at the start.
            if (Row.Count > 1 && Spare > 0)
                Gap += Spare / float(Row.Count - 1);
            break;
        }
        for (size_t K = 0; K < Row.Count; ++K) {
            const TItem& Item = Items[Row.First + K];
            const float W = OuterWidth(Item);
            // Right to left mirrors the row: the first child ends where a left-to-right row starts.
            const float Left = Direction == TFlowDirection::LeftToRight ? X : Width - X - W;
            Result[Row.First + K] = TRectF(Left + Item.Margins.Left, Y + Item.Margins.Top,
                Left + Item.Margins.Left + Item.Size.Width, Y + Item.Margins.Top + Item.Size.Height);
            X += W + Gap;
        }
        Y += Row.Height + VerticalGap;
    }
    return Result;
}

void TFlowLayout::DoRealign()
{
    // Weak: a child's resize handler may free a sibling still waiting to be placed, or the layout.
    std::vector<QPointer<TControl>> Children;
    std::vector<TItem> Items;
    for (TControl* C : Controls()) {
        if (!C->Visible())
            continue;
        Children.emplace_back(C);
        // Pushed in step with Children, because the rectangles are matched to the controls by
        // index. Hidden children enter neither list and so take no room.
        Items.push_back({ TSizeF(C->Width(), C->Height()), C->Margins()->Rect() });
    }
    const TRectF Area = Padding()->PaddingRect(LocalRect());
    const std::vector<TRectF> Rects
        = FlowRects(Items, Area.Width(), FHorizontalGap, FVerticalGap, FJustify, FJustifyLastLine, FFlowDirection);
    TLiveGuard<TFlowLayout> Guard(this);
    for (size_t I = 0; I < Children.size(); ++I) {
        TControl* C = Children[I];
        // Skips a child that was freed or moved to another parent by an earlier SetBounds; its
        // place stays empty in this pass.
        if (!C || C->Parent() != this)
            continue;
        const TRectF R = Rects[I];
        C->SetBounds(Area.Left + R.Left, Area.Top + R.Top, R.Width(), R.Height());
        if (!Guard)
            return;
    }
}

// Children flow whatever their Align, so every change of the children re-flows.
void TFlowLayout::DoAddObject(TFmxObject* AObject)
{
    TControl::DoAddObject(AObject);
    // Children that are not controls, such as effects, take no part in the flow.
    if (dynamic_cast<TControl*>(AObject))
        Realign();
}

void TFlowLayout::DoInsertObject(int32_t AIndex, TFmxObject* AObject)
{
    TControl::DoInsertObject(AIndex, AObject);
    if (dynamic_cast<TControl*>(AObject))
        Realign();
}

void TFlowLayout::DoRemoveObject(TFmxObject* AObject)
{
    TControl::DoRemoveObject(AObject);
    // No re-flow while the layout itself is being destroyed.
    if (dynamic_cast<TControl*>(AObject) && !ComponentState().testFlag(csDestroying))
        Realign();
}

void TFlowLayout::Changed()
{
    Realign();
    Repaint();
}

void TFlowLayout::SetFlowDirection(TFlowDirection Value)
{
    if (FFlowDirection == Value)
        return;
    FFlowDirection = Value;
    Changed();
}

void TFlowLayout::SetHorizontalGap(float Value)
{
    if (FHorizontalGap == Value)
        return;
    FHorizontalGap = Value;
    Changed();
}

void TFlowLayout::SetVerticalGap(float Value)
{
    if (FVerticalGap == Value)
        return;
    FVerticalGap = Value;
    Changed();
}

void TFlowLayout::SetJustify(TFlowJustify Value)
{
    if (FJustify == Value)
        return;
    FJustify = Value;
    Changed();
}

void TFlowLayout::SetJustifyLastLine(TFlowJustify Value)
{
    if (FJustifyLastLine == Value)
        return;
    FJustifyLastLine = Value;
    Changed();
}

} // namespace fw

#include "moc_FlowLayout.cpp"
