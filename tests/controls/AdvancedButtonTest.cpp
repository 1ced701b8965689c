// The advanced button's model: start values, classes, sizes and heights, markup detection, the
// colour state machine against the palette and the style controller's precedence.

#include "controls/Quarvel.AdvancedButton.h"

#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Canvas.h"
#include "framework/Effects.h"
#include "framework/Shapes.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;
using enum TQuarvelButtonStyle;

namespace {

// Gives each test a fresh 400 x 300 layout holding one advanced button, so no test sees another's
// state. The tests drive the button through its setters and mouse handlers, then read the result
// back through Classes() and Colors() instead of painting anything.
struct TButtonFixture : ::testing::Test {
    std::unique_ptr<fw::TLayout> Parent = std::make_unique<fw::TLayout>(nullptr);
    TQuarvelAdvancedButton* Button = nullptr;

    void SetUp() override
    {
        Parent->SetBounds(0, 0, 400, 300);
        // The layout goes in twice, as the constructor's owner and as the parent set on the next
        // line. The owner is why no test deletes the button.
        Button = new TQuarvelAdvancedButton(Parent.get());
        Button->SetParent(Parent.get());
    }

    QString Classes() const { return Button->QuarvelCSS()->CSSClasses(); }

    // Returns the fill first and the text second, as ComputeColors works them out from the
    // button's present state. Two calls around a state change can therefore be compared as whole
    // pairs.
    std::pair<fw::TAlphaColor, fw::TAlphaColor> Colors() const
    {
        fw::TAlphaColor Fill = 0, Text = 0;
        Button->ComputeColors(Fill, Text);
        return { Fill, Text };
    }
};

// The two text colours the palette tests expect on filled buttons: dark on light fills, white on
// dark ones. The top byte is alpha, so both are opaque.
constexpr fw::TAlphaColor Dark = 0xFF212529;
constexpr fw::TAlphaColor White = 0xFFFFFFFF;

} // namespace

using AdvancedButtonTest = TButtonFixture;

// Pins the start values other tests build on without setting them: the 120 width, the 40 height
// and the primary style. The badge object exists from the start and already targets the button,
// but it stays hidden until it has something to show.
TEST_F(AdvancedButtonTest, StartsAsAPrimaryDefaultButton)
{
    EXPECT_EQ(Classes(), QStringLiteral("btn btn-primary"));
    EXPECT_EQ(Button->Text(), QStringLiteral("Button"));
    EXPECT_FLOAT_EQ(Button->Width(), 120);
    EXPECT_FLOAT_EQ(Button->Height(), 40);
    EXPECT_FLOAT_EQ(Button->Font()->Size(), 14);
    EXPECT_EQ(Button->Padding()->Rect(), fw::TRectF(12, 6, 12, 6));
    EXPECT_FLOAT_EQ(Button->RadiusX(), 6);
    EXPECT_FLOAT_EQ(Button->RadiusY(), 6);
    EXPECT_FALSE(Button->Badge()->Visible());
    EXPECT_FALSE(Button->Badge()->Stored());
    EXPECT_EQ(Button->Badge()->TargetControl(), Button);
}

// The class string is output as well as input. Each setter replaces the button's own classes and
// leaves foreign ones alone, so a new style must not leave the previous style's class behind.
TEST_F(AdvancedButtonTest, StyleAndSizeRewriteTheButtonClasses)
{
    Button->SetButtonStyle(bsOutlineDanger);
    EXPECT_EQ(Classes(), QStringLiteral("btn btn-outline-danger"));
    Button->SetButtonSize(TQuarvelButtonSize::bsLarge);
    EXPECT_EQ(Classes(), QStringLiteral("btn btn-outline-danger btn-lg"));
    EXPECT_FLOAT_EQ(Button->Height(), 48);
    EXPECT_FLOAT_EQ(Button->Font()->Size(), 16);
    EXPECT_EQ(Button->Padding()->Rect(), fw::TRectF(16, 8, 16, 8));
    // Scheme and custom styles write no style class.
    Button->SetButtonStyle(bsCustomColour);
    EXPECT_EQ(Classes(), QStringLiteral("btn btn-lg"));

    // Without an "align-" class the fill classes go while the intrinsic height is kept...
    Button->QuarvelCSS()->ParseCSSString(QStringLiteral("btn flex-fill h-100 col-6"));
    // Parsing only replaces the string; this call normalises it. From "btn flex-fill h-100 col-6"
    // the old btn, flex-fill and h-100 are dropped, col-6 is kept, and "btn btn-lg" is appended
    // from the current size. The style is still the custom one, so it adds no class.
    Button->ApplyQuarvelStyle();
    EXPECT_EQ(Classes(), QStringLiteral("col-6 btn btn-lg"));
    // ...and stay with one.
    Button->QuarvelCSS()->ParseCSSString(QStringLiteral("btn flex-fill align-top"));
    Button->ApplyQuarvelStyle();
    EXPECT_EQ(Classes(), QStringLiteral("flex-fill align-top btn btn-lg"));
}

// A corner radius of 0 means "use the size's own", not square corners. For the small size that is
// 3, and CornerRadius() reports the resolved 3, not the 0 that was set.
TEST_F(AdvancedButtonTest, ZeroRadiiTakeTheRadiusOfTheSize)
{
    Button->SetButtonSize(TQuarvelButtonSize::bsSmall);
    Button->SetCornerRadius(0);
    EXPECT_FLOAT_EQ(Button->CornerRadius(), 3);
    EXPECT_FLOAT_EQ(Button->RadiusX(), 3);
    EXPECT_FLOAT_EQ(Button->RadiusY(), 3);
}

// Height has three regimes: held at the size's value, free once MaintainIntrinsicHeight is off,
// and free again when a height class such as "h-75" is present even though the flag is on.
TEST_F(AdvancedButtonTest, IntrinsicHeightHoldsUnlessReleasedOrOverriddenByAClass)
{
    const struct {
        TQuarvelButtonSize Size;
        float Intrinsic;
    } Sizes[] = { { TQuarvelButtonSize::bsSmall, 32 }, { TQuarvelButtonSize::bsDefault, 40 },
        { TQuarvelButtonSize::bsLarge, 48 } };
    for (const auto& S : Sizes) {
        Button->SetButtonSize(S.Size);
        // Both ways of changing the height are tried, since a parent's layout may set whole bounds
        // instead of the height alone. Either one must end at the intrinsic value, so for the
        // small size 60 and 70 both become 32.
        Button->SetHeight(60);
        EXPECT_FLOAT_EQ(Button->Height(), S.Intrinsic);
        Button->SetBounds(0, 0, 100, 70);
        EXPECT_FLOAT_EQ(Button->Height(), S.Intrinsic);
    }
    Button->SetButtonSize(TQuarvelButtonSize::bsDefault);
    Button->SetMaintainIntrinsicHeight(false);
    Button->SetHeight(60);
    EXPECT_FLOAT_EQ(Button->Height(), 60);

    Button->SetMaintainIntrinsicHeight(true);
    // Turning the flag back on pulls the height from 60 to 40 at once, without waiting for the
    // next resize.
    EXPECT_FLOAT_EQ(Button->Height(), 40);
    Button->AddCSSClass(QStringLiteral("h-75"));
    Button->SetHeight(75);
    EXPECT_FLOAT_EQ(Button->Height(), 75);
}

// In manual size the height is the larger of the measured content and MinimumHeight. It is worked
// out again on a change of text, width or minimum, so none of these steps calls a layout method
// itself.
TEST_F(AdvancedButtonTest, ManualSizeFollowsTheContent)
{
    Button->SetButtonSize(TQuarvelButtonSize::bsManual);
    Button->SetText(QString());
    // An empty caption gives the lower bound, which the next step needs as its reference for
    // growth.
    EXPECT_FLOAT_EQ(Button->Height(), Button->MinimumHeight());

    Button->SetText(QStringLiteral("A fairly long caption that cannot possibly fit on one line of this button"));
    const float Grown = Button->Height();
    EXPECT_GT(Grown, Button->MinimumHeight());
    EXPECT_FLOAT_EQ(Grown, Button->MeasureContentHeight());

    // Narrower means more lines; a large minimum wins over the content.
    Button->SetWidth(80);
    EXPECT_GT(Button->Height(), Grown);
    Button->SetMinimumHeight(400);
    EXPECT_FLOAT_EQ(Button->Height(), 400);
}

// SetText itself looks for markup. When it finds some, it turns UseHTMLText on and copies the
// caption to HTMLText, so callers need not set either.
TEST_F(AdvancedButtonTest, MarkupInTheCaptionSwitchesRichTextOn)
{
    Button->SetText(QStringLiteral("<b>Save</b> now"));
    EXPECT_TRUE(Button->UseHTMLText());
    EXPECT_EQ(Button->HTMLText(), QStringLiteral("<b>Save</b> now"));

    // Angle brackets without a listed tag are plain text.
    TQuarvelAdvancedButton Other(nullptr);
    Other.SetText(QStringLiteral("a < b > c"));
    EXPECT_FALSE(Other.UseHTMLText());
}

// Regression: markup detection switched rich text on and never off, so a later plain caption kept
// painting the old markup.
TEST_F(AdvancedButtonTest, PlainCaptionAfterMarkupEndsTheDetectedRichText)
{
    Button->SetText(QStringLiteral("<i>Old</i>"));
    Button->SetText(QStringLiteral("New"));
    EXPECT_FALSE(Button->UseHTMLText());
    EXPECT_TRUE(Button->HTMLText().isEmpty());

    // Markup the user set on its own stays.
    Button->SetHTMLText(QStringLiteral("<b>Mine</b>"));
    Button->SetUseHTMLText(true);
    // The same plain caption that ended the detected markup above must leave this one untouched,
    // because HTMLText and the flag were set directly.
    Button->SetText(QStringLiteral("Plain"));
    EXPECT_TRUE(Button->UseHTMLText());
    EXPECT_EQ(Button->HTMLText(), QStringLiteral("<b>Mine</b>"));
}

// Each row gives a style, a state and the expected ARGB pair. Channels are scaled and rounded one
// by one: primary's green 0x7B is 123, so hovering gives 123 x 0.925 = 113.8, or 0x72, and
// disabling gives 123 x 0.6 + 102 = 175.8, or 0xB0. Outline styles keep the colour and vary alpha
// instead, 0x26 when hovered and 0x40 when pressed. A fill of 0 is fully transparent.
TEST_F(AdvancedButtonTest, ColourStateMachineFollowsThePalette)
{
    enum TState { Normal, Hovered, Pressed, Disabled, SelectedStaysDown, SelectedNoStaysDown };
    const struct {
        TQuarvelButtonStyle Style;
        TState State;
        fw::TAlphaColor Fill, Text;
    } Cases[] = {
        { bsPrimary, Normal, 0xFF007BFF, White }, { bsPrimary, Hovered, 0xFF0072EC, White }, // x 0.925
        { bsPrimary, Pressed, 0xFF0069D9, White }, // x 0.85
        { bsPrimary, SelectedStaysDown, 0xFF0062CC, White }, // x 0.8
        { bsPrimary, SelectedNoStaysDown, 0xFF007BFF, White }, // no change without StaysDown
        { bsPrimary, Disabled, 0xFF66B0FF, Dark }, // c x 0.6 + 102
        { bsSecondary, Normal, 0xFF6C757D, White },
        { bsSuccess, Normal, 0xFF28A745, Dark }, // light enough for dark text
        { bsSuccess, Disabled, 0xFF7ECA8F, Dark }, { bsDanger, Normal, 0xFFDC3545, White },
        { bsWarning, Normal, 0xFFFFC107, Dark }, { bsInfo, Normal, 0xFF17A2B8, Dark },
        { bsLight, Normal, 0xFFF8F9FA, Dark }, { bsDark, Normal, 0xFF343A40, White }, { bsLink, Normal, 0, 0xFF007BFF },
        { bsLink, Hovered, 0, 0xFF007BFF }, { bsLink, Disabled, 0, 0xFF6C757D },
        { bsOutlinePrimary, Normal, 0, 0xFF007BFF }, { bsOutlinePrimary, Hovered, 0x26007BFF, 0xFF007BFF },
        { bsOutlinePrimary, Pressed, 0x40007BFF, 0xFF007BFF }, { bsOutlinePrimary, Disabled, 0xFFF8F9FA, Dark },
        { bsOutlineDanger, SelectedStaysDown, 0xFFDC3545, White }, { bsOutlineWarning, Normal, 0, 0xFFFFC107 },
        { bsOutlineDark, Normal, 0, 0xFF343A40 },
        { bsColorScheme, Normal, 0xFF007BFF, White }, // no controller: primary
        { bsCustomColour, Normal, 0xFF007BFF, White }, // no custom fill: primary
    };
    for (const auto& C : Cases) {
        // A new button for each row keeps hover, press or selection from leaking into the next. It
        // is destroyed at the end of the pass while Parent lives on, so the test relies on the
        // button unlinking itself from its owner and parent.
        TQuarvelAdvancedButton B(Parent.get());
        B.SetParent(Parent.get());
        B.SetButtonStyle(C.Style);
        switch (C.State) {
        case Normal:
            break;
        case Hovered:
            B.DoMouseEnter();
            break;
        case Pressed:
            // No mouse enter comes first, so the pressed colour must not depend on the button
            // being hovered.
            B.MouseDown(fw::mbLeft, {}, 5, 5);
            break;
        case Disabled:
            B.SetEnabled(false);
            break;
        case SelectedStaysDown:
        case SelectedNoStaysDown:
            // The group and StaysDown are in place before the selection, so the two selected
            // states differ in StaysDown alone.
            B.SetGroupName(QStringLiteral("G"));
            B.SetStaysDown(C.State == SelectedStaysDown);
            B.SetIsSelected(true);
            break;
        }
        fw::TAlphaColor Fill = 0, Text = 0;
        B.ComputeColors(Fill, Text);
        EXPECT_EQ(Fill, C.Fill) << int(C.Style) << " state " << int(C.State);
        EXPECT_EQ(Text, C.Text) << int(C.Style) << " state " << int(C.State);
    }
}

// The switch covers the pressed colour too, not just the hover one, as the second comparison
// shows.
TEST_F(AdvancedButtonTest, HoverEffectOffKeepsTheNormalColours)
{
    Button->SetHoverEffect(false);
    const auto Normal = Colors();
    Button->DoMouseEnter();
    EXPECT_EQ(Colors(), Normal);
    Button->MouseDown(fw::mbLeft, {}, 5, 5);
    EXPECT_EQ(Colors(), Normal);
}

TEST_F(AdvancedButtonTest, CustomColoursApplyOnlyToTheCustomStyle)
{
    Button->SetCustomFillColor(0xFF112233);
    Button->SetCustomFontColor(0xFFAABBCC);
    // Custom colours are stored under any style but read only by the custom one, so the primary
    // button still paints its own blue here.
    EXPECT_EQ(Colors().first, 0xFF007BFFu);
    Button->SetButtonStyle(bsCustomColour);
    EXPECT_EQ(Colors(), std::make_pair(fw::TAlphaColor(0xFF112233), fw::TAlphaColor(0xFFAABBCC)));
    // The group colour wins over the style's when selected.
    Button->SetGroupName(QStringLiteral("G"));
    Button->SetGroupSelectedColour(0xFFFFFF00);
    Button->SetIsSelected(true);
    // The text turns dark instead of keeping the custom 0xFFAABBCC: with a group colour as fill,
    // the text colour is chosen to suit that fill.
    EXPECT_EQ(Colors(), std::make_pair(fw::TAlphaColor(0xFFFFFF00), Dark));
}

// Walks one button through attaching, updating and detaching a controller. The steps build on each
// other, so their order matters.
TEST_F(AdvancedButtonTest, StyleControllerSetsOnlyWhatItHolds)
{
    TQuarvelStyleController Controller(nullptr);
    Controller.SetColorScheme(TQuarvelGridColorScheme::gcsDanger);
    // These two are set on the button and left unset in the controller, while radius and focus
    // ring are set in the controller. Attaching then shows both sides of the rule in one go.
    Button->SetHoverEffect(false);
    Button->SetDisabledOpacity(0.25f);
    Controller.AdvancedButtonStyles()->SetCornerRadius(10);
    Controller.AdvancedButtonStyles()->SetShowFocusRing(TQuarvelStyleBoolean::sbFalse);

    Button->SetStyleController(&Controller);
    // The style turns to the scheme while the class string keeps what it had.
    EXPECT_EQ(Button->ButtonStyle(), bsColorScheme);
    EXPECT_EQ(Classes(), QStringLiteral("btn btn-primary"));
    EXPECT_EQ(Colors().first, 0xFFDC3545u);
    // Set values overwrite the button's own, unset ones leave them.
    EXPECT_FLOAT_EQ(Button->CornerRadius(), 10);
    EXPECT_FALSE(Button->ShowFocusRing());
    EXPECT_FALSE(Button->HoverEffect());
    EXPECT_FLOAT_EQ(Button->DisabledOpacity(), 0.25f);

    // Every change the controller announces applies again, over the button's own value.
    Button->SetCornerRadius(2);
    Controller.SetColorScheme(TQuarvelGridColorScheme::gcsSuccess);
    EXPECT_FLOAT_EQ(Button->CornerRadius(), 10);
    EXPECT_EQ(Colors().first, 0xFF28A745u);

    // A custom scheme takes the controller's button colours, pressed ones included.
    Controller.SetColorScheme(TQuarvelGridColorScheme::gcsCustom);
    Controller.AdvancedButtonColors()->SetBackgroundColor(0xFF101010);
    EXPECT_EQ(Colors().first, 0xFF101010u);
    // The hover effect was switched off earlier and would suppress the pressed colour, so it has
    // to come back before the press.
    Button->SetHoverEffect(true);
    Button->MouseDown(fw::mbLeft, {}, 5, 5);
    EXPECT_EQ(Colors().first, Controller.GetEffectiveButtonPressedBackgroundColor());

    // The controller's group colour applies unless the button has its own.
    Button->MouseUp(fw::mbLeft, {}, 5, 5);
    Controller.AdvancedButtonColors()->SetGroupSelectedColour(0xFF00FF00);
    Button->SetGroupName(QStringLiteral("G"));
    Button->SetIsSelected(true);
    EXPECT_EQ(Colors().first, 0xFF00FF00u);
    Button->SetGroupSelectedColour(0xFF0000FF);
    EXPECT_EQ(Colors().first, 0xFF0000FFu);

    // Cleared, the scheme style stays and paints primary.
    Button->SetIsSelected(false);
    Button->SetStyleController(nullptr);
    EXPECT_EQ(Button->ButtonStyle(), bsColorScheme);
    EXPECT_EQ(Colors().first, 0xFF007BFFu);
}

// The button does not own its controller, so it has to drop the pointer when the controller is
// freed first; otherwise the next colour computation would read a destroyed object.
TEST_F(AdvancedButtonTest, ControllerGoingAwayClearsTheLink)
{
    auto* Controller = new TQuarvelStyleController(nullptr);
    Button->SetStyleController(Controller);
    Controller->Free();
    EXPECT_EQ(Button->StyleController(), nullptr);
}

// The settings object holds the values and the button passes them on to one lasting badge. The
// Badge pointer fetched once below therefore stays good through every later change.
TEST_F(AdvancedButtonTest, BadgeSettingsDriveTheFloatingBadge)
{
    TQuarvelButtonBadgeSettings* S = Button->BadgeSettings();
    S->SetText(QStringLiteral("0"));
    EXPECT_FALSE(Button->Badge()->Visible()); // "0" counts as nothing to show
    S->SetText(QStringLiteral("5"));
    TQuarvelBadge* Badge = Button->Badge();
    EXPECT_TRUE(Badge->Visible());
    EXPECT_EQ(Badge->BadgeColor(), 0xFFFF0000u);
    EXPECT_EQ(Badge->Parent(), Button);
    // Top right, moved by the default offsets (8, -8).
    EXPECT_FLOAT_EQ(Badge->Position()->X(), Button->Width() - Badge->Width() + 8);
    EXPECT_FLOAT_EQ(Badge->Position()->Y(), -8);

    // It follows the button when it resizes.
    Button->SetWidth(200);
    EXPECT_FLOAT_EQ(Badge->Position()->X(), 200 - Badge->Width() + 8);

    // It pulses only while the button is shown.
    S->SetPulsateEnabled(true);
    EXPECT_TRUE(Badge->PulsateEnabled());
    Button->SetVisible(false);
    EXPECT_FALSE(Badge->PulsateEnabled());

    // Assigning settings copies them.
    TQuarvelButtonBadgeSettings Other;
    Other.SetText(QStringLiteral("9"));
    Other.SetPosition(TBadgePosition::bpBottomLeft);
    // Other is a local that dies with this test, so the button must take its values and keep its
    // own settings object.
    Button->SetBadgeSettings(&Other);
    EXPECT_EQ(Badge->Text(), QStringLiteral("9"));
    EXPECT_EQ(Badge->BadgePosition(), TBadgePosition::bpBottomLeft);
    EXPECT_NE(Button->BadgeSettings(), &Other);
}

// Focus is lost in mid-press, with no mouse up or leave to follow, so DoExit alone must reset the
// hovered and pressed flags and the glow.
TEST_F(AdvancedButtonTest, FocusLossRestoresTheIntrinsicHeightAndClearsThePointer)
{
    Button->DoMouseEnter();
    Button->MouseDown(fw::mbLeft, {}, 5, 5);
    Button->DoExit();
    EXPECT_FALSE(Button->Hovered());
    EXPECT_FALSE(Button->PressedState());
    EXPECT_FLOAT_EQ(Button->Height(), 40);
    EXPECT_FALSE(Button->GlowEffect()->Enabled());
}

TEST_F(AdvancedButtonTest, SizeChangeInsideAGridLaysTheGridOutAgain)
{
    std::unique_ptr<TQuarvelLayout> Grid(fw::Create<TQuarvelLayout>(nullptr));
    fw::LoadComponentTree(Grid.get()); // a grid lays out once it has been loaded
    Grid->SetBounds(0, 0, 400, 300);
    auto* B = new TQuarvelAdvancedButton(Grid.get());
    B->SetParent(Grid.get());
    // Read after the button has joined the grid, so passes caused by inserting it do not count.
    // The check asks for a changed counter, not an exact number of passes.
    const uint32_t Before = Grid->GridPasses();
    B->SetButtonSize(TQuarvelButtonSize::bsLarge);
    EXPECT_NE(Grid->GridPasses(), Before);
}
