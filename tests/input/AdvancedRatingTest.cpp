// The rating scale: value rules and events, the gradient colour, geometry and hit tests of both
// modes and orientations, mouse input, and a form stream with the value before its bounds.

#include "input/Quarvel.AdvancedRating.h"

#include "registration/Quarvel.Registration.h"

#include "framework/FormStreams.h"
#include "framework/Forms.h"

#include "tests/PixelProbe.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Quarvel;

namespace {

// Checks the rating control's value rules, events, colours, geometry and mouse handling against
// numbers worked out by hand. The fixture logs both events in one vector, OnChange as the value
// and OnRatingChange as 100 plus the value, so { 3, 103 } means that each fired once, OnChange
// first. Geometry is asked of the control directly, while presses and hovering go through the
// form. The stream test at the end needs no fixture and builds its control from text.
class AdvancedRatingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Rating = new TQuarvelAdvancedRating(&Form);
        Form.SetClientWidth(400);
        Form.SetClientHeight(400);
        Rating->SetParent(&Form);
        Rating->SetOnChange(TQuarvelRatingChangeEvent([this](fw::TObject*, int32_t V) { Events.push_back(V); }));
        Rating->SetOnRatingChange(
            TQuarvelRatingChangeEvent([this](fw::TObject*, int32_t V) { Events.push_back(100 + V); }));
    }

    void Press(float X, float Y)
    {
        // Form coordinates, which serve as the control's own because no test moves it.
        Form.MouseDown(fw::TMouseButton::mbLeft, {}, X, Y);
        Form.MouseUp(fw::TMouseButton::mbLeft, {}, X, Y);
    }

    fw::TForm Form { nullptr };
    TQuarvelAdvancedRating* Rating = nullptr;
    std::vector<int32_t> Events;
};

} // namespace

TEST_F(AdvancedRatingTest, ValueRulesRaiseBothEventsOnlyOnChange)
{
    // The value starts at 0 although AllowZero is off; only a later SetValue is held to the
    // minimum, as -4 becoming 1 shows below.
    EXPECT_EQ(Rating->Value(), 0);
    Rating->SetValue(3);
    EXPECT_EQ(Events, (std::vector<int32_t> { 3, 103 }));
    Rating->SetValue(3);
    EXPECT_EQ(Events.size(), 2u);
    Rating->SetValue(9);
    EXPECT_EQ(Rating->Value(), 5);
    Rating->SetValue(-4);
    EXPECT_EQ(Rating->Value(), 1);
    Rating->SetAllowZero(true);
    Rating->SetValue(-4);
    EXPECT_EQ(Rating->Value(), 0);

    Events.clear();
    Rating->SetMinValue(2); // with AllowZero the 0 stays
    EXPECT_EQ(Rating->Value(), 0);
    // Without AllowZero the 0 is no longer valid, so the value moves up to the minimum of 2 and
    // both events report it.
    Rating->SetAllowZero(false);
    EXPECT_EQ(Rating->Value(), 2);
    EXPECT_EQ(Events, (std::vector<int32_t> { 2, 102 }));

    Events.clear();
    Rating->SetValue(5);
    Events.clear();
    // Lowering the maximum pulls the value from 5 to 3 silently, unlike the switch of AllowZero
    // above.
    Rating->SetMaxValue(3);
    EXPECT_EQ(Rating->Value(), 3);
    EXPECT_TRUE(Events.empty());
    // A minimum above the maximum takes the maximum along, and the value of 3 follows to 8.
    Rating->SetMinValue(8);
    EXPECT_EQ(Rating->MaxValue(), 8);
    EXPECT_EQ(Rating->Value(), 8);

    Rating->SetUnselectedOpacity(1.7f);
    EXPECT_FLOAT_EQ(Rating->UnselectedOpacity(), 1);
    Rating->SetItemSpacing(-3);
    EXPECT_FLOAT_EQ(Rating->ItemSpacing(), 0);
}

TEST_F(AdvancedRatingTest, ValueColourFollowsTheGradientInSinglePrecision)
{
    // Value 2 lies half way between the cool and mid colours: red (40 + 255) / 2 = 147.5, green
    // (167 + 193) / 2 = 180, blue (69 + 7) / 2 = 38, which gives 94 B4 26 in hex.
    const struct {
        int32_t Value;
        fw::TAlphaColor Expected;
    } Cases[] = {
        { 1, 0xFF28A745 }, // cool
        { 2, 0xFF94B426 }, // red 147.5 rounds to 148
        { 3, 0xFFFFC107 }, // mid
        { 4, 0xFFEE7B26 }, { 5, 0xFFDC3545 }, // hot
    };
    for (const auto& C : Cases)
        EXPECT_EQ(Rating->ValueColor(C.Value), C.Expected) << C.Value;
    // With minimum and maximum equal there is no range to divide by, and the cool end is used.
    Rating->SetMaxValue(1);
    EXPECT_EQ(Rating->ValueColor(1), Rating->CoolColor());
}

TEST_F(AdvancedRatingTest, StandardGeometryAndHitTest)
{
    Rating->SetMaxValue(10);
    // Ten items share 300 px, 30 each. ItemRect counts from 0, so index 3 starts at 90 and holds
    // value 4, or 7 when the highest comes first.
    EXPECT_FLOAT_EQ(Rating->ItemRect(3).Left, 90);
    EXPECT_FLOAT_EQ(Rating->ItemRect(3).Width(), 30);
    EXPECT_EQ(Rating->ValueAtPoint({ 95, 10 }), 4);
    Rating->SetSortOrder(TQuarvelRatingSortOrder::rsoHighestFirst);
    EXPECT_EQ(Rating->ValueAtPoint({ 95, 10 }), 7);
    EXPECT_EQ(Rating->ValueAtPoint({ -31, 10 }), -1);
    // The right edge itself no longer belongs to the last item.
    EXPECT_EQ(Rating->ValueAtPoint({ 300, 10 }), -1);

    Rating->SetSortOrder(TQuarvelRatingSortOrder::rsoLowestFirst);
    Rating->SetMaxValue(5);
    // Four gaps of 10 leave 260 px for five items, 52 each, so the items start 62 apart.
    Rating->SetItemSpacing(10);
    const float Lefts[] = { 0, 62, 124, 186, 248 };
    for (int I = 0; I < 5; ++I) {
        EXPECT_FLOAT_EQ(Rating->ItemRect(I).Left, Lefts[I]);
        EXPECT_FLOAT_EQ(Rating->ItemRect(I).Width(), 52);
    }
    EXPECT_EQ(Rating->ValueAtPoint({ 60, 10 }), 1); // a gap counts with the item before it
}

TEST_F(AdvancedRatingTest, ThermometerGeometryAndHitTest)
{
    Rating->SetMode(TQuarvelRatingMode::rmThermometer);
    Rating->SetMaxValue(10);
    EXPECT_FLOAT_EQ(Rating->TubeRect().Left, 30);
    EXPECT_FLOAT_EQ(Rating->TubeRect().Height(), 25);
    // The tube runs from 30 to 300, which leaves 27 for each of ten items.
    EXPECT_FLOAT_EQ(Rating->ItemRect(0).Width(), 27);
    Press(20, 25); // on the bulb
    EXPECT_EQ(Rating->Value(), 0);
    // (100 - 30) / 27 is about 2.6, so the press lands on index 2, value 3.
    Press(100, 25);
    EXPECT_EQ(Rating->Value(), 3);

    Rating->SetOrientation(TQuarvelRatingOrientation::roVertical);
    Rating->SetSize(60, 350);
    EXPECT_FLOAT_EQ(Rating->BulbRect().Top, 290);
    EXPECT_NEAR(Rating->ItemRect(0).Height(), 31.4f, 1e-4);
    // Positions count from the top, so the first one holds the highest value, and the lowest is
    // next to the bulb.
    EXPECT_EQ(Rating->ValueAtPosition(0), 10);
    Press(30, 5);
    EXPECT_EQ(Rating->Value(), 10);
    // Below 290 lies the bulb, where a press changes nothing.
    Press(30, 320);
    EXPECT_EQ(Rating->Value(), 10);
}

TEST_F(AdvancedRatingTest, ClicksHoverAndReadOnly)
{
    Rating->SetValue(2);
    Events.clear();
    Press(70, 25); // item 2 again: without AllowZero nothing changes
    EXPECT_TRUE(Events.empty());
    Rating->SetAllowZero(true);
    // With AllowZero, a press on the item that is already the value resets the rating to 0.
    Press(70, 25);
    EXPECT_EQ(Events, (std::vector<int32_t> { 0, 100 }));

    Rating->SetValue(2);
    // Items are 60 wide here, and 190 / 60 puts the pointer on the fourth. Hovering changes only
    // DisplayValue.
    Form.MouseMove({}, 190, 25); // over item 4
    EXPECT_EQ(Rating->DisplayValue(), 4);
    Form.MouseMove({}, 250, 100); // off the control, onto the form
    EXPECT_EQ(Rating->DisplayValue(), 2);

    Rating->SetReadOnly(true);
    EXPECT_EQ(Rating->Cursor(), fw::crDefault);
    Form.MouseMove({}, 250, 25);
    EXPECT_EQ(Rating->DisplayValue(), 2);
    Press(250, 25);
    EXPECT_EQ(Rating->Value(), 2);
}

TEST_F(AdvancedRatingTest, SelectedItemsArePaintedInTheirValueColour)
{
    Rating->SetValue(2);
    std::unique_ptr<fw::TBitmap> Shot(Rating->MakeScreenshot());
    ASSERT_TRUE(Shot);
    // Each probe is 5 px into its 60-px item. A selected item has the colour of its own value, not
    // that of the current rating, so item 1 differs from item 2.
    EXPECT_EQ(PixelAt(*Shot, 5, 5), Rating->ValueColor(1));
    EXPECT_EQ(PixelAt(*Shot, 65, 5), Rating->ValueColor(2));
    EXPECT_NE(PixelAt(*Shot, 125, 5), Rating->ValueColor(3));
}

// Regression: Value comes before MinValue/MaxValue in the stream and was clamped at once, so a
// stored 7 on a 1..10 scale loaded as 5.
TEST(AdvancedRatingStreamTest, StoredValueAboveTheInitialMaximumSurvivesLoading)
{
    RegisterQuarvelClasses();
    const QString Text = QStringLiteral("object Rating1: TQuarvelAdvancedRating\n"
                                        "  Value = 7\n"
                                        "  MinValue = 1\n"
                                        "  MaxValue = 10\n"
                                        "end\n");
    std::unique_ptr<fw::TComponent> Root(fw::ReadComponentText(Text));
    auto* Rating = dynamic_cast<TQuarvelAdvancedRating*>(Root.get());
    ASSERT_NE(Rating, nullptr);
    // Holds only if the value is limited after the whole range has been read.
    EXPECT_EQ(Rating->Value(), 7);
}
