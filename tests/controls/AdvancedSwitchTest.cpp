// The switch: arrangement of track, thumb and captions, the slide on the manual clock, events,
// colours and the colour indicator, and the style controller.

#include "controls/Quarvel.AdvancedButton.h"
#include "controls/Quarvel.AdvancedSwitch.h"

#include "core/Quarvel.StyleController.h"

#include "framework/Animations.h"
#include "framework/Clock.h"
#include "framework/Label.h"
#include "framework/Threads.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;

namespace {

// Host is both owner and parent of the switches, and each test builds its own. Most tests use the
// default 60 x 30, on which the expected positions 10 and 32 depend.
struct TSwitchFixture : ::testing::Test {
    std::unique_ptr<fw::TLayout> Host = std::make_unique<fw::TLayout>(nullptr);

    TQuarvelAdvancedSwitch* NewSwitch(float W = 60, float H = 30)
    {
        auto* S = new TQuarvelAdvancedSwitch(Host.get());
        S->SetParent(Host.get());
        S->SetSize(W, H);
        return S;
    }

    // Advances the clock in 20 ms steps, rounding up to a whole step. Queued events are not
    // processed here; a test that needs them must do so itself.
    static void Run(double Ms)
    {
        for (double T = 0; T < Ms; T += 20)
            fw::TClock::Advance(20);
    }
};

} // namespace

TEST_F(TSwitchFixture, ArrangesAPlainSwitch)
{
    TQuarvelAdvancedSwitch* S = NewSwitch();
    // The thumb is the height less a margin of 2 above and below: 30 - 4 = 26.
    EXPECT_FLOAT_EQ(S->Thumb()->Width(), 26);
    EXPECT_FLOAT_EQ(S->Thumb()->Position()->Y(), 2);
    // The 52 wide track ends at the right edge, so it starts at 60 - 52 = 8. The thumb keeps a
    // margin of 2 inside it: off is 8 + 2 = 10, on is 8 + 52 - 26 - 2 = 32.
    EXPECT_FLOAT_EQ(S->Track()->Position()->X(), 8);
    EXPECT_FLOAT_EQ(S->Track()->Width(), 52);
    EXPECT_FLOAT_EQ(S->OffPosition(), 10);
    EXPECT_FLOAT_EQ(S->OnPosition(), 32);
    EXPECT_FLOAT_EQ(S->Thumb()->Position()->X(), 10);
    EXPECT_FALSE(S->OnLabel()->Visible());
    EXPECT_FALSE(S->OffLabel()->Visible());
}

TEST_F(TSwitchFixture, CaptionsTakeTheirSides)
{
    TQuarvelAdvancedSwitch* S = NewSwitch(200, 30);
    S->SetOffText(QStringLiteral("Off"));
    EXPECT_FLOAT_EQ(S->Track()->Position()->X() + S->Track()->Width(), 200); // hugs the right edge
    EXPECT_TRUE(S->OffLabel()->Visible());
    EXPECT_EQ(S->OffLabel()->TextSettings()->HorzAlign(), fw::TTextAlign::Trailing);
    EXPECT_LE(S->OffLabel()->Position()->X() + S->OffLabel()->Width(), S->Track()->Position()->X());

    TQuarvelAdvancedSwitch* T = NewSwitch(200, 30);
    T->SetOnText(QStringLiteral("On"));
    EXPECT_FLOAT_EQ(T->Track()->Position()->X(), 0);
    EXPECT_EQ(T->OnLabel()->TextSettings()->HorzAlign(), fw::TTextAlign::Leading);
    EXPECT_GE(T->OnLabel()->Position()->X(), T->Track()->Width());

    TQuarvelAdvancedSwitch* Both = NewSwitch(300, 30);
    Both->SetOnText(QStringLiteral("On"));
    Both->SetOffText(QStringLiteral("Off"));
    // Taken before the bar width is set: with captions on both sides and no explicit width, the
    // track stretches. An explicit width then replaces the stretched one.
    const float Stretched = Both->Track()->Width();
    Both->SetBarWidth(50);
    EXPECT_GT(Stretched, 50);
    EXPECT_FLOAT_EQ(Both->Track()->Width(), 50);
}

TEST_F(TSwitchFixture, LongTextsShrinkGapsAndLabelsAndTrim)
{
    TQuarvelAdvancedSwitch* S = NewSwitch(120, 30);
    S->SetOnText(QStringLiteral("Switched on for the whole evening"));
    S->SetOffText(QStringLiteral("Switched off for the whole evening"));
    EXPECT_EQ(S->OnLabel()->Trimming(), fw::TTextTrimming::Character);
    // Measures from the right end of the track to the left edge of the on caption. With both texts
    // too long for 120 pixels, this gap is down to 4.
    EXPECT_FLOAT_EQ(S->OnLabel()->Position()->X() - (S->Track()->Position()->X() + S->Track()->Width()), 4);
}

TEST_F(TSwitchFixture, SlidesOnTheClockAndReportsOnce)
{
    TQuarvelAdvancedSwitch* S = NewSwitch();
    QList<bool> Events;
    S->SetOnSwitch(TSwitchEvent(nullptr, [&](fw::TObject*, bool On) { Events.append(On); }));
    S->SetIsOn(true);
    // The event has already arrived before the clock moves, so it reports the change of state and
    // not the end of the slide.
    EXPECT_EQ(Events, QList<bool>({ true }));
    EXPECT_TRUE(S->IsSliding());
    Run(100);
    // After 100 ms the thumb must be strictly between its off position 10 and on position 32,
    // which proves that it slides and does not jump.
    EXPECT_GT(S->Thumb()->Position()->X(), 10);
    EXPECT_LT(S->Thumb()->Position()->X(), 32);
    S->Toggle(); // a click during a slide does nothing, but Toggle from code is a state change
    EXPECT_FALSE(S->IsOn());
    Run(300);
    EXPECT_FLOAT_EQ(S->Thumb()->Position()->X(), 10);
    // The switch is already off, so this adds no event.
    S->SetIsOn(false);
    EXPECT_EQ(Events, QList<bool>({ true, false }));

    // Disabling blocks Toggle but not SetIsOn: the first leaves state and events alone, the second
    // turns the switch on and adds the third event.
    S->SetEnabled(false);
    S->Toggle();
    EXPECT_FALSE(S->IsOn());
    S->SetIsOn(true);
    EXPECT_TRUE(S->IsOn());
    EXPECT_EQ(Events.size(), 3);
}

TEST_F(TSwitchFixture, ANarrowBarLeavesTheThumbInPlace)
{
    TQuarvelAdvancedSwitch* S = NewSwitch();
    // A 20 wide bar is narrower than the 26 wide thumb, so there is no room to travel and the on
    // state leaves the thumb where it was.
    S->SetBarWidth(20);
    const float Off = S->Thumb()->Position()->X();
    S->SetIsOn(true);
    Run(300);
    EXPECT_FLOAT_EQ(S->Thumb()->Position()->X(), Off);
}

TEST_F(TSwitchFixture, ColourIndicatorDarkensTheTrackColour)
{
    TQuarvelAdvancedSwitch* S = NewSwitch();
    S->SetColourIndicator(true);
    EXPECT_EQ(S->Thumb()->Fill()->Color(), 0xFFA3A3A3u);
    S->SetIsOn(true);
    // The thumb takes the track colour at about 70 percent per channel: green 123 becomes 86
    // (0x56) and blue 255 becomes 178 (0xB2). It is checked without running the clock, so the
    // colour does not wait for the slide.
    EXPECT_EQ(S->Thumb()->Fill()->Color(), 0xFF0056B2u);
    EXPECT_EQ(S->Track()->Fill()->Color(), 0xFF007BFFu);
    // A negative extra padding is stored as 0.
    S->SetTextPaddingExtra(-5);
    EXPECT_FLOAT_EQ(S->TextPaddingExtra(), 0);
}

// An off switch once had no fill, no border and a white thumb: on a white toolbar it vanished.
TEST_F(TSwitchFixture, AnOffSwitchShowsItsTrackAndAGreyThumb)
{
    TQuarvelAdvancedSwitch* S = NewSwitch();
    // Going on and back off makes the off look come from a change of state, so anything left over
    // from the on look would be caught.
    S->SetIsOn(true);
    S->SetIsOn(false);
    EXPECT_EQ(S->Track()->Stroke()->Kind(), fw::TBrushKind::Solid);
    // Lower limits are tested instead of exact colours, so the shades may change as long as
    // outline and thumb stand out from white.
    EXPECT_GE(ContrastRatio(S->Track()->Stroke()->Color(), 0xFFFFFFFF), 1.4F);
    EXPECT_GE(ContrastRatio(S->Thumb()->Fill()->Color(), 0xFFFFFFFF), 2.0F);
    // On is drawn as before: a filled track, a white thumb, no outline of its own.
    S->SetIsOn(true);
    EXPECT_EQ(S->Track()->Fill()->Color(), 0xFF007BFFu);
    EXPECT_EQ(S->Thumb()->Fill()->Color(), 0xFFFFFFFFu);
    EXPECT_EQ(S->Track()->Stroke()->Kind(), fw::TBrushKind::None);
}

TEST_F(TSwitchFixture, StyleControllerDrivesColoursAndShape)
{
    auto* Controller = new TQuarvelStyleController(Host.get());
    Controller->SetColorScheme(TQuarvelGridColorScheme::gcsSuccess);
    Controller->AdvancedSwitchColors()->SetShape(TQuarvelStyleSwitchShape::sssSquare);
    TQuarvelAdvancedSwitch* S = NewSwitch();
    // Set before the controller is attached, so the test can show that the switch's own border is
    // overridden for a while but not lost.
    S->SetBorderColor(0xFFFF0000);
    S->SetStyleController(Controller);
    EXPECT_EQ(S->ColorScheme(), TQuarvelGridColorScheme::gcsSuccess);
    EXPECT_EQ(S->Shape(), TQuarvelSwitchShape::ssSquare);
    EXPECT_NE(S->Track()->Stroke()->Color(), 0xFFFF0000u); // own border ignored
    S->SetIsOn(true);
    EXPECT_EQ(S->Track()->Fill()->Color(), 0xFF28A745u);
    // Choosing a scheme on the switch itself detaches the controller. From then on its own values
    // count again, and the red border set earlier reappears.
    S->SetColorScheme(TQuarvelGridColorScheme::gcsDanger);
    EXPECT_EQ(S->StyleController(), nullptr);
    EXPECT_EQ(S->Track()->Fill()->Color(), 0xFFDC3545u);
    EXPECT_EQ(S->Track()->Stroke()->Color(), 0xFFFF0000u);
}

TEST_F(TSwitchFixture, LoadingStoresTheStateAndPlacesTheThumbLater)
{
    auto* S = new TQuarvelAdvancedSwitch(Host.get());
    // Loading and Loaded are called by hand to bracket the property changes as a form reader
    // would. In between, turning the switch on neither fires the event nor starts a slide.
    S->Loading();
    S->SetParent(Host.get());
    int Events = 0;
    S->SetOnSwitch(TSwitchEvent(nullptr, [&](fw::TObject*, bool) { ++Events; }));
    S->SetIsOn(true);
    S->Loaded();
    EXPECT_EQ(Events, 0);
    EXPECT_FALSE(S->IsSliding());
    // Compared with OnPosition instead of a fixed number, because this switch is not built by
    // NewSwitch and keeps its own start size.
    EXPECT_FLOAT_EQ(S->Thumb()->Position()->X(), S->OnPosition());
    delete S; // the deferred arrangement pass finds the switch gone
    fw::TThread::ProcessQueuedEvents();
}
