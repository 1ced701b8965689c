// Image placement settings: defaults, change reports, Assign and the two rectangles.

#include "core/Quarvel.Types.h"

#include "framework/ImageList.h"

#include <gtest/gtest.h>

using namespace Quarvel;
using enum TQuarvelImagePosition;
using enum TQuarvelImageScale;

namespace {

// Compares edge by edge with EXPECT_FLOAT_EQ, which allows a few units in the last place, because
// edges such as 10.4 come from fractions that floats cannot hold exactly. The checks are not
// fatal, so one bad rectangle reports each wrong edge, with What naming the case.
void ExpectRect(const fw::TRectF& Got, const fw::TRectF& Want, const char* What)
{
    EXPECT_FLOAT_EQ(Got.Left, Want.Left) << What;
    EXPECT_FLOAT_EQ(Got.Top, Want.Top) << What;
    EXPECT_FLOAT_EQ(Got.Right, Want.Right) << What;
    EXPECT_FLOAT_EQ(Got.Bottom, Want.Bottom) << What;
}

} // namespace

// The rectangle tests further down lean on these values: they set neither paddings nor spacing, so
// the 4s and 8s in their sums are these defaults, and a case that sets no position is placed as
// ipLeft.
TEST(CssImageSettingsTest, FreshObjectHoldsItsDefaults)
{
    TQuarvelImageSettings S(nullptr);
    EXPECT_EQ(S.ImageList(), nullptr);
    EXPECT_EQ(S.ImageIndex(), -1);
    EXPECT_EQ(S.Position(), ipLeft);
    EXPECT_EQ(S.PaddingLeft(), 4);
    EXPECT_EQ(S.PaddingRight(), 4);
    EXPECT_EQ(S.PaddingTop(), 4);
    EXPECT_EQ(S.PaddingBottom(), 4);
    EXPECT_EQ(S.Spacing(), 8);
    EXPECT_EQ(S.TintColor(), 0u);
    EXPECT_FALSE(S.UseTint());
    EXPECT_EQ(S.Size(), 0);
    EXPECT_TRUE(S.MaintainAspectRatio());
    EXPECT_EQ(S.ScaleMode(), isNormal);
}

TEST(CssImageSettingsTest, OnlyRealChangesAreReported)
{
    TQuarvelImageSettings S(nullptr);
    int32_t Changes = 0;
    fw::TObject* Sender = nullptr;
    S.SetOnChange(fw::TNotifyEvent([&](fw::TObject* From) {
        ++Changes;
        Sender = From;
    }));
    S.SetPaddingLeft(4); // its current value
    S.SetScaleMode(isNormal);
    EXPECT_EQ(Changes, 0);
    // Index 0 differs from the starting -1, so it counts as a change; the handler receives the
    // settings object itself as sender.
    S.SetImageIndex(0);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Sender, &S);
    // A comparison with a tolerance would swallow this step from 8. The colour and the tint flag
    // are reported separately, which takes the count from 1 to 4.
    S.SetSpacing(8.0001f); // floats compare exactly
    S.SetTintColor(0xFF102030);
    S.SetUseTint(true);
    EXPECT_EQ(Changes, 4);
}

TEST(CssImageSettingsTest, AssignCopiesValuesNotTheHandler)
{
    // Declared before both settings objects and therefore destroyed after them, so neither
    // outlives the list it refers to.
    fw::TImageList List(nullptr);
    TQuarvelImageSettings Source(nullptr);
    Source.SetImageList(&List);
    // The values here differ from the defaults checked above, so a field that Assign left out
    // would show up in Dest as its default.
    Source.SetImageIndex(3);
    Source.SetPosition(ipBottom);
    Source.SetPaddingTop(1);
    Source.SetWidth(20);
    Source.SetMaintainAspectRatio(false);
    Source.SetScaleMode(isFitHeight);
    int32_t SourceChanges = 0;
    // Attached after the setters above, so SourceChanges counts only what happens from here on.
    Source.SetOnChange(fw::TNotifyEvent([&](fw::TObject*) { ++SourceChanges; }));

    TQuarvelImageSettings Dest(nullptr);
    int32_t Changes = 0;
    Dest.SetOnChange(fw::TNotifyEvent([&](fw::TObject*) { ++Changes; }));
    Dest.Assign(&Source);
    EXPECT_EQ(Changes, 1); // one report for the whole copy
    EXPECT_EQ(Dest.ImageList(), &List);
    EXPECT_EQ(Dest.ImageIndex(), 3);
    EXPECT_EQ(Dest.Position(), ipBottom);
    EXPECT_EQ(Dest.PaddingTop(), 1);
    EXPECT_EQ(Dest.Width(), 20);
    EXPECT_FALSE(Dest.MaintainAspectRatio());
    EXPECT_EQ(Dest.ScaleMode(), isFitHeight);
    // If Assign had copied the handler as well, this change to Dest would raise SourceChanges to
    // 1.
    Dest.SetImageIndex(4);
    EXPECT_EQ(SourceChanges, 0);
}

TEST(CssImageSettingsTest, FreedImageListIsForgotten)
{
    TQuarvelImageSettings S(nullptr);
    // Made on the heap because the test destroys it while S still refers to it. The getter must
    // then give null instead of the old address.
    auto* List = new fw::TImageList(nullptr);
    S.SetImageList(List);
    List->Free();
    EXPECT_EQ(S.ImageList(), nullptr);
}

TEST(CssImageSettingsTest, ImageRectangleBySizeRule)
{
    // Keep goes to SetMaintainAspectRatio. Zero in Size, Width and Height leaves the dimension to
    // the scale mode, while Size gives both sides at once. In isNormal the automatic side s is the
    // smaller of half the available width and 0.6 of the available height, but at least 16; the
    // available area is the container less its paddings.
    const struct {
        const char* What;
        TQuarvelImageScale Scale;
        bool Keep;
        float Size, Width, Height;
        fw::TRectF Container;
        fw::TRectF Want;
    } Cases[] = {
        // availW 92, availH 32: s = min(46, 19.2), centred vertically.
        { "normal automatic", isNormal, true, 0, 0, 0, { 0, 0, 100, 40 }, { 4, 10.4f, 23.2f, 29.6f } },
        // The minimum of 16 wins, then the square shrinks to the available 12.
        { "normal minimum", isNormal, true, 0, 0, 0, { 0, 0, 20, 20 }, { 4, 4, 16, 16 } },
        // Without aspect: the width shrinks to the available 12, the height stays 16.
        { "normal minimum free", isNormal, false, 0, 0, 0, { 0, 0, 20, 30 }, { 4, 7, 16, 23 } },
        // An explicit width is not limited to the container; the height falls back to s.
        { "normal explicit width", isNormal, true, 0, 50, 0, { 0, 0, 40, 40 }, { 4, 12, 54, 28 } },
        { "normal size", isNormal, true, 24, 0, 0, { 10, 20, 110, 60 }, { 14, 28, 38, 52 } },
        { "normal size too big", isNormal, true, 50, 0, 0, { 0, 0, 100, 40 }, { 4, 4, 36, 36 } },
        { "fit square", isFit, true, 0, 0, 0, { 0, 0, 100, 40 }, { 4, 4, 36, 36 } },
        { "fit free", isFit, false, 0, 0, 0, { 0, 0, 100, 40 }, { 4, 4, 96, 36 } }, // the padded area exactly
        { "fit width square", isFitWidth, true, 0, 0, 0, { 0, 0, 40, 100 }, { 4, 34, 36, 66 } },
        { "fit width capped", isFitWidth, true, 0, 0, 0, { 0, 0, 100, 40 }, { 4, 4, 36, 36 } },
        { "fit height square", isFitHeight, true, 0, 0, 0, { 0, 0, 100, 40 }, { 4, 4, 36, 36 } },
        { "fit height capped", isFitHeight, true, 0, 0, 0, { 0, 0, 40, 100 }, { 4, 34, 36, 66 } },
        { "fit height free", isFitHeight, false, 0, 0, 0, { 0, 0, 40, 100 }, { 4, 4, 36, 96 } },
        { "stretch", isStretch, true, 0, 0, 0, { 0, 0, 100, 40 }, { 4, 4, 96, 36 } },
    };
    for (const auto& C : Cases) {
        // A new object for each case keeps settings from carrying over. Position stays ipLeft, so
        // each expected left edge is the container's plus 4, and the height left over is split
        // evenly: for "fit width square" the side is 32 of 92 available, so the top is 4 + 60 / 2
        // = 34.
        TQuarvelImageSettings S(nullptr);
        S.SetScaleMode(C.Scale);
        S.SetMaintainAspectRatio(C.Keep);
        S.SetSize(C.Size);
        S.SetWidth(C.Width);
        S.SetHeight(C.Height);
        ExpectRect(S.CalculateImageRect(C.Container, {}), C.Want, C.What);
    }
}

TEST(CssImageSettingsTest, ImageAndTextRectanglesForEveryPosition)
{
    // A 20 x 20 image (Size 20) in a container at (10, 10), 100 x 60; paddings 4, spacing 8.
    const fw::TRectF Container { 10, 10, 110, 70 };
    // The text rectangle gives up only the side where the image stands and keeps the container's
    // other edges, without paddings. For ipLeft the image ends at 14 + 20 = 34 and the text starts
    // at 34 + 8 = 42; for ipBottom the image starts at 66 - 20 = 46 and the text ends at 38.
    const struct {
        TQuarvelImagePosition Position;
        fw::TRectF Image;
        fw::TRectF Text;
    } Cases[] = {
        { ipLeft, { 14, 30, 34, 50 }, { 42, 10, 110, 70 } },
        { ipLeftOfText, { 14, 30, 34, 50 }, { 42, 10, 110, 70 } }, // placed as ipLeft
        { ipRight, { 86, 30, 106, 50 }, { 10, 10, 78, 70 } },
        { ipRightOfText, { 86, 30, 106, 50 }, { 10, 10, 78, 70 } }, // placed as ipRight
        { ipTop, { 50, 14, 70, 34 }, { 10, 42, 110, 70 } }, { ipBottom, { 50, 46, 70, 66 }, { 10, 10, 110, 38 } },
        { ipCenter, { 50, 30, 70, 50 }, { 10, 10, 110, 70 } }, // the text lies over the image
    };
    for (const auto& C : Cases) {
        TQuarvelImageSettings S(nullptr);
        S.SetSize(20);
        S.SetPosition(C.Position);
        // The image comes first because the text rectangle is worked out from it.
        const fw::TRectF Image = S.CalculateImageRect(Container, {});
        // Kept in a variable because constData() points into it and both checks below use that
        // pointer.
        const QByteArray Name = QByteArray::number(int(C.Position));
        ExpectRect(Image, C.Image, Name.constData());
        ExpectRect(S.CalculateTextRect(Container, Image), C.Text, Name.constData());
    }

    // The image rectangle is handed in, not calculated, which shows that the text follows the
    // rectangle it is given. The automatic image here would be 19.2 wide with its left edge at
    // 96.8, and the text would end at 88.8 instead of 72.
    TQuarvelImageSettings S(nullptr);
    S.SetPosition(ipRight);
    // An image whose left edge is at 80 leaves the text a right edge of 72.
    EXPECT_FLOAT_EQ(S.CalculateTextRect({ 0, 0, 120, 40 }, { 80, 10, 100, 30 }).Right, 72);
}
