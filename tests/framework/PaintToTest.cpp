// Painting one control into a bitmap with PaintTo: the children that lie off the bitmap are
// skipped, those on it paint as before.

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Shapes.h"

#include <gtest/gtest.h>

#include <QHash>

#include <memory>

using namespace fw;

TEST(PaintToTest, ChildrenOffTheDevicePaintNothing)
{
    // Fault: with no update rectangle every child painted itself, also those far off the
    // bitmap, so a container of thousands painted all of them into a small picture.
    TRectangle Host(nullptr);
    Host.SetBounds(0, 0, 100, 100);
    QHash<TControl*, int32_t> Paints;
    auto Add = [&](const TRectF& R) {
        auto* C = new TRectangle(&Host);
        C->SetParent(&Host);
        C->SetBounds(R.Left, R.Top, R.Width(), R.Height());
        C->SetOnPaint(TOnPaintEvent([&Paints, C](TObject*, TCanvas*, const TRectF&) { ++Paints[C]; }));
        return C;
    };
    TRectangle* Inside = Add(TRectF(10, 10, 40, 40));
    TRectangle* Overhang = Add(TRectF(90, 90, 130, 130)); // reaches past the host onto the bitmap's edge
    TRectangle* Beyond = Add(TRectF(150, 10, 190, 40)); // off a 120 x 120 bitmap
    TRectangle* FarLeft = Add(TRectF(-400, 10, -300, 40));

    TBitmap Target(120, 120);
    Host.PaintTo(Target.Canvas(), Host.LocalRect());
    EXPECT_EQ(Paints.value(Inside), 1);
    EXPECT_EQ(Paints.value(Overhang), 1);
    EXPECT_EQ(Paints.value(Beyond), 0);
    EXPECT_EQ(Paints.value(FarLeft), 0);
    EXPECT_TRUE(Target.Canvas()->UpdateRect().IsEmpty()); // the canvas is left as it was

    // Scaled onto a larger bitmap, the child beyond the host's own size shows and paints.
    Paints.clear();
    TBitmap Large(400, 400);
    Host.PaintTo(Large.Canvas(), TRectF(0, 0, 200, 200));
    EXPECT_EQ(Paints.value(Beyond), 1);
    EXPECT_EQ(Paints.value(FarLeft), 0);
}
