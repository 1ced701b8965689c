// The layout-input stamps: which changes of a control move the shape stamp, which a layout that
// only moved and widened its children trusts to stand.

#include "framework/LayoutInputs.h"
#include "framework/Controls.h"

#include <gtest/gtest.h>

#include <functional>

using namespace fw;

TEST(LayoutInputsTest, OnlyPlacesAndWidthsLeaveTheShapeStampStanding)
{
    struct TCase {
        const char* Name;
        std::function<void(TControl*)> Change;
        bool MovesShape;
    };
    const TCase Cases[] = {
        { "x", [](TControl* C) { C->Position()->SetX(7); }, false },
        { "y", [](TControl* C) { C->Position()->SetY(7); }, false },
        { "width", [](TControl* C) { C->SetWidth(77); }, false },
        { "bounds, same height", [](TControl* C) { C->SetBounds(3, 4, 55, C->Height()); }, false },
        { "height", [](TControl* C) { C->SetHeight(77); }, true },
        { "bounds, new height", [](TControl* C) { C->SetBounds(3, 4, 55, 66); }, true },
        { "margins", [](TControl* C) { C->Margins()->SetTop(2); }, true },
        { "visibility", [](TControl* C) { C->SetVisible(false); }, true },
    };
    for (const TCase& Case : Cases) {
        auto* C = new TControl(nullptr);
        C->SetBounds(0, 0, 40, 30);
        const uint64_t Input = LayoutInputStamp();
        const uint64_t Shape = LayoutShapeStamp();
        Case.Change(C);
        EXPECT_NE(LayoutInputStamp(), Input) << Case.Name; // every change is an input's
        EXPECT_EQ(LayoutShapeStamp() != Shape, Case.MovesShape) << Case.Name;
        C->Free();
    }
}
