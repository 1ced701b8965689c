// The stock two-state controls: check box, radio group and switch by pointer and keyboard, the
// order of their events, state read from a stream, the switch's slide on the clock, and looks.

#include "framework/Toggles.h"
#include "framework/Clock.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Shapes.h"
#include "framework/Styles.h"

#include "tests/PixelProbe.h"

#include <gtest/gtest.h>

#include <memory>

using namespace fw;

namespace {

// Drives check boxes, radio buttons and switches on a real form and compares what they report with
// literal expectations. The fixture's handlers append lines such as "Box.Click on" to one shared
// log, and a test empties it with Take, so each expected list covers both which events fired and
// their order. Pointer and key input goes in through the form, so hit testing and focus take part.
// The tests move the switch's slide along by advancing the clock themselves. The last test renders
// the form and compares single pixels with the style palette, within a tolerance per colour
// channel.
bool TogglesNear(TAlphaColor A, TAlphaColor B, int32_t Tolerance = 6)
{
    // Takes the four bytes from the lowest up, so one channel that is too far off fails the match
    // even if the others are equal: 0xFF against 0xF8 differs by 7 and fails at the default 6. The
    // casts to signed keep a smaller minus a larger byte from wrapping round.
    for (int32_t Shift = 0; Shift < 32; Shift += 8)
        if (std::abs(int32_t((A >> Shift) & 0xFF) - int32_t((B >> Shift) & 0xFF)) > Tolerance)
            return false;
    return true;
}

class TogglesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Made without an owner, so TearDown has to free it. GoogleTest builds a new fixture for
        // each test, which therefore starts with its own form and an empty log.
        Form = new TForm(nullptr);
        Form->SetClientSize(300, 300);
    }
    void TearDown() override { Form->Free(); }

    // The rectangle is relative to the parent, while ClickAt takes form coordinates: a control at
    // x = 10 in a panel at x = 150 is hit from x = 160 on.
    template <class T> T* Add(const QString& Name, const TRectF& R, TFmxObject* Parent = nullptr)
    {
        auto* C = new T(Form);
        C->SetName(Name);
        C->SetParent(Parent ? Parent : Form);
        C->SetBoundsRect(R);
        // The state is read when the event fires, not when the handler is set, so the log shows
        // what a user's handler would see at that moment.
        C->SetOnClick(TNotifyEvent([this, C](TObject*) { Log << C->Name() + QStringLiteral(".Click ") + State(C); }));
        return C;
    }

    // Separate from Add, so changes are logged only for the controls passed here and only from
    // then on. Switches report through SetOnSwitch instead.
    template <class T> void RecordChanges(T* C)
    {
        C->SetOnChange(TNotifyEvent([this, C](TObject*) { Log << C->Name() + QStringLiteral(".Change ") + State(C); }));
    }

    static QString State(TControl* C)
    {
        // A cross-cast from the control to the interface. A control without it, such as a layout,
        // logs as "off", just like an unchecked one.
        const auto* Checked = dynamic_cast<IIsChecked*>(C);
        return Checked && Checked->GetIsChecked() ? QStringLiteral("on") : QStringLiteral("off");
    }

    void ClickAt(float X, float Y)
    {
        // The left button counts as held during the press and no longer at the release. Both
        // happen at one point, so this can't turn into a drag.
        Form->MouseDown(mbLeft, ssLeft, X, Y);
        Form->MouseUp(mbLeft, {}, X, Y);
    }

    void PressSpace()
    {
        // Variables rather than literals, because KeyDown takes both by reference and may change
        // them. The key goes to the focused control, so a test must give focus first, by a click
        // or SetFocus. No key-up follows: the key press alone has to toggle.
        uint16_t Key = vkSpace;
        QChar Char = QLatin1Char(' ');
        Form->KeyDown(Key, Char, {});
    }

    QStringList Take()
    {
        // Copied before the log is cleared, so each expectation sees only the events since the
        // previous Take.
        QStringList Result = Log;
        Log.clear();
        return Result;
    }

    TAlphaColor Pixel(float X, float Y)
    {
        // Each call renders the whole form again, so the pixel shows the state at the time of the
        // call. The caller owns the bitmap.
        std::unique_ptr<TBitmap> Shot(Form->MakeScreenshot());
        return PixelAt(*Shot, int32_t(X), int32_t(Y));
    }

    QStringList Log;
    TForm* Form = nullptr;
};

} // namespace

TEST_F(TogglesTest, CheckBoxTogglesByClickAndSpaceWithOnChangeBeforeOnClick)
{
    auto* Box = Add<TCheckBox>(QStringLiteral("Box"), TRectF(10, 10, 130, 30));
    RecordChanges(Box);
    ClickAt(20, 20);
    // PressSpace below depends on this focus, which the click has to give.
    EXPECT_TRUE(Box->IsFocused());
    PressSpace();
    EXPECT_EQ(Take(), (QStringList { "Box.Change on", "Box.Click on", "Box.Change off", "Box.Click off" }));
    // Code changes fire OnChange only, and only for a real change.
    Box->SetIsChecked(true);
    // Setting the same value again must add nothing, so the list below has one entry for two
    // calls.
    Box->SetIsChecked(true);
    EXPECT_EQ(Take(), QStringList { "Box.Change on" });
    // Disabled, it ignores the pointer.
    Box->SetEnabled(false);
    ClickAt(20, 20);
    EXPECT_TRUE(Take().isEmpty());
}

TEST_F(TogglesTest, RadioButtonsKeepOneCheckedPerGroupWithinTheForm)
{
    // Two named groups spread over two panels, and an unnamed pair in each panel.
    auto* Left = Add<TLayout>(QStringLiteral("Left"), TRectF(0, 0, 150, 300));
    auto* Right = Add<TLayout>(QStringLiteral("Right"), TRectF(150, 0, 300, 300));
    auto* A1 = Add<TRadioButton>(QStringLiteral("A1"), TRectF(10, 10, 140, 30), Left);
    auto* A2 = Add<TRadioButton>(QStringLiteral("A2"), TRectF(10, 10, 140, 30), Right);
    auto* B1 = Add<TRadioButton>(QStringLiteral("B1"), TRectF(10, 40, 140, 60), Left);
    auto* U1 = Add<TRadioButton>(QStringLiteral("U1"), TRectF(10, 70, 140, 90), Left);
    auto* U2 = Add<TRadioButton>(QStringLiteral("U2"), TRectF(10, 100, 140, 120), Left);
    auto* U3 = Add<TRadioButton>(QStringLiteral("U3"), TRectF(10, 70, 140, 90), Right);
    // The handlers are attached before any state is set, so the set-up further down is logged too
    // and has to be dropped with Take.
    for (TRadioButton* R : { A1, A2, B1, U1, U2, U3 })
        RecordChanges(R);
    A1->SetGroupName(QStringLiteral("A"));
    A2->SetGroupName(QStringLiteral("A"));
    B1->SetGroupName(QStringLiteral("B"));

    // Checked so that the clicks in group A can show that they leave group B alone.
    B1->SetIsChecked(true);
    A1->SetIsChecked(true);
    Take();
    // The newly checked button reports last, once its group is settled.
    ClickAt(160, 20);
    EXPECT_EQ(Take(), (QStringList { "A1.Change off", "A2.Change on", "A2.Click on" }));
    EXPECT_TRUE(B1->IsChecked());
    // A click on a checked radio button leaves it checked.
    ClickAt(160, 20);
    EXPECT_EQ(Take(), QStringList { "A2.Click on" });
    // Unnamed groups are per parent; Space checks the focused one.
    U1->SetIsChecked(true);
    U3->SetIsChecked(true);
    U2->SetFocus();
    // U1 and U2 share the left panel, so checking U2 clears U1. U3 sits in the right panel and
    // keeps its state although it has no group name either.
    PressSpace();
    EXPECT_FALSE(U1->IsChecked());
    EXPECT_TRUE(U2->IsChecked());
    EXPECT_TRUE(U3->IsChecked());
}

TEST_F(TogglesTest, StreamedStatesArriveWithoutEventsOrGroupSideEffects)
{
    // The reader finds the classes named in the text through this registration, so it must come
    // first.
    RegisterFrameworkClasses();
    const QString Text = QStringLiteral("object ToggleForm: TForm\n"
                                        "  object Right: TRadioButton\n"
                                        "    GroupName = 'Hand'\n"
                                        "    IsChecked = True\n"
                                        "    Text = 'Right'\n"
                                        "  end\n"
                                        "  object Left: TRadioButton\n"
                                        "    GroupName = 'Hand'\n"
                                        "    Text = 'Left'\n"
                                        "  end\n"
                                        "  object Remind: TSwitch\n"
                                        "    IsChecked = True\n"
                                        "  end\n"
                                        "  object Agree: TCheckBox\n"
                                        "    IsChecked = True\n"
                                        "  end\n"
                                        "end\n");
    // The root is released through Free, hence the custom deleter.
    std::unique_ptr<TComponent, void (*)(TComponent*)> Root(ReadComponentText(Text), [](TComponent* C) { C->Free(); });
    ASSERT_TRUE(Root);
    auto* Right = dynamic_cast<TRadioButton*>(Root->FindComponent(QStringLiteral("Right")));
    auto* Remind = dynamic_cast<TSwitch*>(Root->FindComponent(QStringLiteral("Remind")));
    auto* Agree = dynamic_cast<TCheckBox*>(Root->FindComponent(QStringLiteral("Agree")));
    ASSERT_TRUE(Right && Remind && Agree);
    // Left is read after Right and belongs to the same group, yet its arrival must not uncheck
    // Right.
    EXPECT_TRUE(Right->IsChecked());
    EXPECT_EQ(Right->Text(), QStringLiteral("Right"));
    EXPECT_TRUE(Agree->IsChecked());
    EXPECT_TRUE(Remind->IsChecked());
    EXPECT_EQ(Remind->ThumbPosition(), 1.0f); // no slide for a stored state
    EXPECT_EQ(TClock::PendingCount(), 0);

    const QString Written = WriteComponentText(Root.get());
    EXPECT_TRUE(Written.contains(QStringLiteral("GroupName = 'Hand'")));
    // The thumb's position follows from IsChecked, so it has no place in the stream.
    EXPECT_FALSE(Written.contains(QStringLiteral("ThumbPosition")));
}

TEST_F(TogglesTest, SwitchSlidesOnTheClockAndFiresOnSwitchAtOnce)
{
    auto* Switch = Add<TSwitch>(QStringLiteral("Switch"), TRectF(10, 10, 88, 45));
    Switch->SetOnSwitch(
        TNotifyEvent([this, Switch](TObject*) { Log << QStringLiteral("Switch.Switch ") + State(Switch); }));
    ClickAt(30, 25);
    EXPECT_EQ(Take(), (QStringList { "Switch.Switch on", "Switch.Click on" }));
    // The events are already out while the thumb has not moved: the state changes at once and only
    // the picture lags behind.
    EXPECT_EQ(Switch->ThumbPosition(), 0.0f);
    // The factor 1000 turns SlideDuration into the clock's unit. Half the duration should bring
    // the thumb about half way.
    TClock::Advance(TSwitch::SlideDuration * 1000 / 2);
    EXPECT_NEAR(Switch->ThumbPosition(), 0.5f, 0.1f);
    // Runs well past the end of the slide; the thumb must stop at exactly 1 and not overshoot.
    TClock::Advance(TSwitch::SlideDuration * 1000);
    EXPECT_EQ(Switch->ThumbPosition(), 1.0f);

    // Turned back half way, the thumb returns from where it stands in half the time.
    PressSpace();
    EXPECT_EQ(Take(), (QStringList { "Switch.Switch off", "Switch.Click off" }));
    TClock::Advance(TSwitch::SlideDuration * 1000 / 2);
    Switch->SetIsChecked(true);
    const float Midway = Switch->ThumbPosition();
    EXPECT_GT(Midway, 0.2f);
    EXPECT_LT(Midway, 0.8f);
    // The time left is in proportion to the distance left: from 0.5 the thumb needs half of
    // SlideDuration. The extra 20 allows for rounding; a slide that took the full time again would
    // not be finished here.
    TClock::Advance(TSwitch::SlideDuration * 1000 * (1 - Midway) + 20);
    EXPECT_EQ(Switch->ThumbPosition(), 1.0f);
    EXPECT_EQ(TClock::PendingCount(), 0);
}

TEST_F(TogglesTest, SwitchThumbDraggedPastHalfWaySwitchesWithoutAClick)
{
    // 78 x 35 at (10,10): the thumb travels 43 px.
    auto* Switch = Add<TSwitch>(QStringLiteral("Switch"), TRectF(10, 10, 88, 45));
    Switch->SetOnSwitch(
        TNotifyEvent([this, Switch](TObject*) { Log << QStringLiteral("Switch.Switch ") + State(Switch); }));
    // Moves in two steps, as a real pointer would, then lets any slide run out so that the checks
    // see the thumb at rest.
    auto Drag = [this](float FromX, float ToX) {
        Form->MouseDown(mbLeft, ssLeft, FromX, 25);
        Form->MouseMove(ssLeft, (FromX + ToX) / 2, 25);
        Form->MouseMove(ssLeft, ToX, 25);
        Form->MouseUp(mbLeft, {}, ToX, 25);
        TClock::Advance(1000);
    };
    // Short of half way, the thumb goes back and nothing happens.
    Drag(25, 40);
    EXPECT_FALSE(Switch->IsChecked());
    EXPECT_EQ(Switch->ThumbPosition(), 0.0f);
    EXPECT_TRUE(Take().isEmpty());
    // Past half way it switches: OnSwitch, no click.
    Drag(25, 55);
    EXPECT_TRUE(Switch->IsChecked());
    EXPECT_EQ(Switch->ThumbPosition(), 1.0f);
    EXPECT_EQ(Take(), QStringList { "Switch.Switch on" });
    // A drag that ends outside leaves the next click and Space working.
    Drag(60, 0);
    EXPECT_EQ(Take(), QStringList { "Switch.Switch off" });
    ClickAt(30, 25);
    PressSpace();
    EXPECT_EQ(Take(), (QStringList { "Switch.Switch on", "Switch.Click on", "Switch.Switch off", "Switch.Click off" }));
}

TEST_F(TogglesTest, LooksShowTheStateInTheLightAndDarkStyles)
{
    auto* Box = Add<TCheckBox>(QStringLiteral("Box"), TRectF(10, 10, 130, 30));
    auto* Radio = Add<TRadioButton>(QStringLiteral("Radio"), TRectF(10, 40, 130, 60));
    auto* Switch = Add<TSwitch>(QStringLiteral("Switch"), TRectF(10, 70, 90, 100));
    // The box's centre (11 px in: the 22-px box area's middle), the radio's centre, the switch's
    // track near its right end (where the thumb is not while off).
    const TPointF BoxAt(10 + 11, 20), RadioAt(10 + 11, 50), TrackAt(84, 85);
    for (TStyleLook Look : { TStyleLook::Light, TStyleLook::Dark }) {
        SCOPED_TRACE(int(Look));
        auto* Book = new TStyleBook(Form);
        Book->SetLook(Look);
        Form->SetStyleBook(Book);
        const TStylePalette& P = StylePalette(Look);
        // The second pass finds the controls as the first one left them, checked, so they are
        // reset here.
        Box->SetIsChecked(false);
        Radio->SetIsChecked(false);
        Switch->SetIsChecked(false);
        // Ends the slide before the screenshot; a thumb still under way could cover the probed
        // point.
        TClock::Advance(1000);
        EXPECT_TRUE(TogglesNear(Pixel(BoxAt.X, BoxAt.Y), P.EditFill));
        EXPECT_TRUE(TogglesNear(Pixel(RadioAt.X, RadioAt.Y), P.EditFill));
        EXPECT_TRUE(TogglesNear(Pixel(TrackAt.X, TrackAt.Y), P.ControlFill));
        Box->SetIsChecked(true);
        Radio->SetIsChecked(true);
        Switch->SetIsChecked(true);
        TClock::Advance(1000);
        EXPECT_TRUE(TogglesNear(Pixel(BoxAt.X - 5, BoxAt.Y - 5), P.Accent)); // beside the tick
        EXPECT_TRUE(TogglesNear(Pixel(RadioAt.X, RadioAt.Y), P.AccentText)); // the dot
        // Five pixels from the centre is outside the dot but still inside the filled circle.
        EXPECT_TRUE(TogglesNear(Pixel(RadioAt.X + 5, RadioAt.Y), P.Accent));
        EXPECT_TRUE(TogglesNear(Pixel(20, 85), P.Accent)); // the track's left end, left behind by the thumb
        // Detached before it is freed, so the form never refers to a dead style book.
        Form->SetStyleBook(nullptr);
        Book->Free();
    }
}
