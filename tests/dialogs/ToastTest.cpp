// The toast: looks per style, parts and height by text, placement in form and control hosts with
// insets and stack offsets, fading and auto-hide on the clock, the style controller, and the
// class method's toast that frees itself.

#include "dialogs/Quarvel.Toast.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Clock.h"
#include "framework/Forms.h"
#include "framework/Label.h"
#include "framework/Shapes.h"
#include "framework/Threads.h"
#include "framework/Timer.h"

#include <gtest/gtest.h>

using namespace Quarvel;

namespace {

// The three handlers write to one list, so a test can check the order of the events as well as
// their number.
struct TEventLog {
    QStringList Events;
    void Shown(fw::TObject*) { Events << QStringLiteral("show"); }
    void Hidden(fw::TObject*) { Events << QStringLiteral("hide"); }
    void Closed(fw::TObject*) { Events << QStringLiteral("close"); }
};

// These toasts work without a manager. The form owns them, so freeing it in TearDown frees
// whatever a test has left.
class ToastTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form->SetClientWidth(800);
        Form->SetClientHeight(600);
        Form->Show();
    }
    void TearDown() override
    {
        // A toast that frees itself does so through this queue, so the queue is emptied while the
        // form is still there.
        fw::TThread::ProcessQueuedEvents();
        if (Form)
            Form->Free();
    }

    // The owner is the form in either case, while the parent is the host in which the toast is
    // placed. The toast is returned unshown, so looks and placement can be checked without waiting
    // for a fade.
    TQuarvelToast* MakeToast(fw::TFmxObject* Parent = nullptr)
    {
        auto* Toast = new TQuarvelToast(Form);
        Toast->SetParent(Parent ? Parent : Form.data());
        return Toast;
    }

    QPointer<fw::TForm> Form = new fw::TForm(nullptr);
};

} // namespace

TEST_F(ToastTest, StylesColourTheCardLabelsAndIcon)
{
    const struct {
        TToastStyle Style;
        bool Translucent;
        // Colours are written as alpha, red, green, blue. The translucent default fill has alpha
        // 0xD9, which is 217 of 255 or about 85 percent.
        fw::TAlphaColor Fill, Border, Text, IconColumn, Glyph;
    } Cases[] = {
        // Only the default look turns see-through.
        { TToastStyle::tsDefault, true, 0xD9FFFFFF, 0xFFD5D5D5, 0xFF212529, 0xFF6C757D, 0xFFFFFFFF },
        { TToastStyle::tsDefault, false, 0xFFFFFFFF, 0xFFD5D5D5, 0xFF212529, 0xFF6C757D, 0xFFFFFFFF },
        { TToastStyle::tsDanger, true, 0xFFF8D7DA, 0xFFF5C2C7, 0xFF58151C, 0xFFDC3545, 0xFFFFFFFF },
        // The warning glyph is dark on the yellow column.
        { TToastStyle::tsWarning, true, 0xFFFFF3CD, 0xFFFFECB5, 0xFF664D03, 0xFFFFC107, 0xFF664D03 },
        { TToastStyle::tsDark, false, 0xFFD3D3D4, 0xFFBCBEBF, 0xFF141619, 0xFF212529, 0xFFFFFFFF },
    };
    // A new toast per row keeps the colours of one style from hiding a value that the next style
    // fails to set.
    for (const auto& C : Cases) {
        TQuarvelToast* Toast = MakeToast();
        Toast->SetTranslucent(C.Translucent);
        Toast->SetToastStyle(C.Style);
        // The distance from the start of the array is the row number, printed when a check fails.
        const int Row = int(&C - Cases);
        EXPECT_EQ(Toast->Card()->Fill()->Color(), C.Fill) << Row;
        EXPECT_EQ(Toast->Card()->Stroke()->Color(), C.Border) << Row;
        EXPECT_EQ(Toast->TitleLabel()->TextSettings()->FontColor(), C.Text) << Row;
        EXPECT_EQ(Toast->MessageLabel()->TextSettings()->FontColor(), C.Text) << Row;
        // The time label takes the text colour with its alpha replaced by 0x99: 0xFF212529 becomes
        // 0x99212529.
        EXPECT_EQ(Toast->TimeLabel()->TextSettings()->FontColor(), (C.Text & 0x00FFFFFF) | 0x99000000) << Row;
        EXPECT_EQ(Toast->IconColumn()->Fill()->Color(), C.IconColumn) << Row;
        EXPECT_EQ(Toast->GlyphLabel()->TextSettings()->FontColor(), C.Glyph) << Row;
        EXPECT_EQ(Toast->CloseButton()->ButtonStyle(), TQuarvelButtonStyle::bsLight) << Row;
    }
}

TEST_F(ToastTest, IconTypeSetsTheGlyphAndTheColumnFollowsTheText)
{
    TQuarvelToast* Toast = MakeToast();
    EXPECT_FALSE(Toast->IconColumn()->Visible());
    Toast->SetIconType(TToastIconType::itSuccess);
    // U+FE0E asks for the check mark as plain text instead of an emoji, so that it can take the
    // glyph colour.
    EXPECT_EQ(Toast->IconText(), QStringLiteral(u"\u2713\uFE0E"));
    EXPECT_EQ(Toast->GlyphLabel()->Text(), Toast->IconText());
    EXPECT_TRUE(Toast->IconColumn()->Visible());
    Toast->SetIconType(TToastIconType::itNone);
    EXPECT_FALSE(Toast->IconColumn()->Visible());
    // The icon type is still itNone here, so the column's visibility depends on the text and not
    // on the type.
    Toast->SetIconText(QStringLiteral("*"));
    EXPECT_TRUE(Toast->IconColumn()->Visible());
    EXPECT_EQ(Toast->GlyphLabel()->Text(), QStringLiteral("*"));
}

TEST_F(ToastTest, HeightFollowsTheMessageHeaderAndIcon)
{
    TQuarvelToast* Toast = MakeToast();
    Toast->SetMessage(QStringLiteral("One line"));
    const float OneLine = Toast->Height();
    // Both CR LF and a lone CR become one LF, so this message counts as three lines and leaves no
    // empty line between them.
    Toast->SetMessage(QStringLiteral("One line\r\nTwo lines\rThree lines"));
    const float ThreeLines = Toast->Height();
    EXPECT_EQ(Toast->MessageLabel()->Text(), QStringLiteral("One line\nTwo lines\nThree lines"));
    EXPECT_GT(ThreeLines, OneLine + 20);
    // Replacing each pair "ww" by "w " turns 400 letters into 200 short words, which gives the
    // text places to wrap.
    Toast->SetMessage(QString(400, QLatin1Char('w')).replace(QStringLiteral("ww"), QStringLiteral("w ")));
    EXPECT_GT(Toast->Height(), ThreeLines); // long text wraps at the card's width

    // Compact mode hides the 26-high header, whatever ShowHeader says.
    Toast->SetMessage(QStringLiteral("One line"));
    Toast->SetCompactMode(true);
    EXPECT_FALSE(Toast->Header()->Visible());
    // The message is the same as in the first measurement, so the difference is the header alone.
    EXPECT_FLOAT_EQ(Toast->Height(), OneLine - 26);
    // With an icon the toast is at least 44 high.
    Toast->SetMessage(QString());
    // Compact mode is still on and the message is empty, so this is the height before the icon's
    // minimum applies.
    const float Bare = Toast->Height();
    Toast->SetIconType(TToastIconType::itInfo);
    EXPECT_FLOAT_EQ(Toast->Height(), std::max(Bare, 44.0f));
    EXPECT_GE(Toast->Height(), 44);
}

TEST_F(ToastTest, WidthNeverExceedsMaxWidth)
{
    TQuarvelToast* Toast = MakeToast();
    EXPECT_FLOAT_EQ(Toast->Width(), 350);
    Toast->SetWidth(500);
    EXPECT_FLOAT_EQ(Toast->Width(), 350);
    // Lowering the maximum narrows the toast at once, from 350 to 200, with no new call of
    // SetWidth.
    Toast->SetMaxWidth(200);
    EXPECT_FLOAT_EQ(Toast->Width(), 200);
}

TEST_F(ToastTest, PlacesAtEachPositionWithTheStackOffset)
{
    TQuarvelToast* Toast = MakeToast();
    // Width and height are read once for the whole table, which holds because neither the position
    // nor the stack offset changes the size.
    const float W = Toast->Width();
    const float H = Toast->Height();
    // The host is 800 by 600 with a margin of 10. With a width of 350 the centred X is 225 and the
    // right one 440.
    const struct {
        TToastPosition Position;
        float X, Y;
        float OffsetSign; // bottom stacks grow upwards, the others downwards
    } Cases[] = {
        { TToastPosition::tpTopLeft, 10, 10, 1 },
        { TToastPosition::tpTopCenter, (800 - W) / 2, 10, 1 },
        { TToastPosition::tpTopRight, 800 - 10 - W, 10, 1 },
        { TToastPosition::tpMiddleLeft, 10, (600 - H) / 2, 1 },
        { TToastPosition::tpMiddleCenter, (800 - W) / 2, (600 - H) / 2, 1 },
        { TToastPosition::tpBottomLeft, 10, 600 - 10 - H, -1 },
        { TToastPosition::tpBottomRight, 800 - 10 - W, 600 - 10 - H, -1 },
    };
    for (const auto& C : Cases) {
        Toast->SetToastPosition(C.Position);
        // The row before left an offset of 50, which would shift this row's first check.
        Toast->SetStackOffset(0);
        Toast->PositionToast(false);
        EXPECT_FLOAT_EQ(Toast->Position()->X(), C.X) << int(C.Position);
        EXPECT_FLOAT_EQ(Toast->Position()->Y(), C.Y) << int(C.Position);
        Toast->SetStackOffset(50);
        Toast->PositionToast(false);
        // An offset of 50 moves a top toast from 10 to 60 and a bottom one from 590 - H to 540 -
        // H, away from the edge in both cases.
        EXPECT_FLOAT_EQ(Toast->Position()->Y(), C.Y + 50 * C.OffsetSign) << int(C.Position);
    }
}

TEST_F(ToastTest, PlacesInsideAControlHost)
{
    auto* Host = new fw::TLayout(Form);
    Host->SetParent(Form);
    // Positions are relative to the host, so its own place at 100, 50 must not show up in the
    // result. With a width of 350, X is 500 - 10 - 350 = 140.
    Host->SetBounds(100, 50, 500, 300);
    TQuarvelToast* Toast = MakeToast(Host);
    Toast->SetToastPosition(TToastPosition::tpBottomRight);
    Toast->PositionToast(false);
    EXPECT_FLOAT_EQ(Toast->Position()->X(), 500 - 10 - Toast->Width());
    EXPECT_FLOAT_EQ(Toast->Position()->Y(), 300 - 10 - Toast->Height());
}

TEST_F(ToastTest, InsetsNarrowTheToastAndEachPlacementGivesItsWidthBack)
{
    Form->SetClientWidth(250);
    TQuarvelToast* Toast = MakeToast();
    // The rectangle holds left, top, right and bottom, so this is an inset of 30 on the left.
    Toast->SetSimulatedSafeAreaInsets(fw::TRectF(30, 0, 0, 0));
    Toast->PositionToast(false);
    EXPECT_FLOAT_EQ(Toast->Width(), 204); // 250 - 30 - 16
    // A gap of 8 follows the inset, and another 8 stays free on the right: 30 + 8 + 204 + 8 = 250.
    EXPECT_FLOAT_EQ(Toast->Position()->X(), 38);
    // A second placement must start from the full width again. Starting from the narrowed 204
    // would lose the width for good once the form grows.
    Toast->PositionToast(false);
    EXPECT_FLOAT_EQ(Toast->Width(), 204);

    Toast->SetSimulatedSafeAreaInsets(fw::TRectF());
    Form->SetClientWidth(800);
    Toast->PositionToast(false);
    EXPECT_FLOAT_EQ(Toast->Width(), 350);
    EXPECT_FLOAT_EQ(Toast->Position()->X(), (800 - 350) / 2.0f);

    // Without RespectSafeArea the insets are ignored.
    Form->SetClientWidth(250);
    Toast->SetSimulatedSafeAreaInsets(fw::TRectF(30, 40, 0, 0));
    Toast->SetRespectSafeArea(false);
    Toast->PositionToast(false);
    // The toast keeps its 350 although the form is 250 wide, so the narrowing belongs to
    // RespectSafeArea as well as the insets.
    EXPECT_FLOAT_EQ(Toast->Width(), 350);
    EXPECT_FLOAT_EQ(Toast->Position()->Y(), 10);
}

TEST_F(ToastTest, BottomAndRightInsetsKeepTheToastClear)
{
    TQuarvelToast* Toast = MakeToast();
    Toast->SetSimulatedSafeAreaInsets(fw::TRectF(0, 0, 20, 34));
    Toast->SetToastPosition(TToastPosition::tpBottomRight);
    Toast->PositionToast(false);
    // The margin of 10 is added to the inset and not replaced by it: with a width of 350, X is 800
    // - 20 - 10 - 350 = 420.
    EXPECT_FLOAT_EQ(Toast->Position()->X(), 800 - 20 - 10 - Toast->Width());
    EXPECT_FLOAT_EQ(Toast->Position()->Y(), 600 - 34 - 10 - Toast->Height());
}

TEST_F(ToastTest, FadesInAndHidesAfterItsDelay)
{
    TEventLog Log;
    TQuarvelToast* Toast = MakeToast();
    Toast->SetOnShow(fw::TNotifyEvent(&Log, &TEventLog::Shown));
    Toast->SetOnHide(fw::TNotifyEvent(&Log, &TEventLog::Hidden));
    Toast->SetOnClose(fw::TNotifyEvent(&Log, &TEventLog::Closed));
    Toast->SetDelay(1000);
    Toast->Show();
    EXPECT_TRUE(Toast->Visible());
    // The toast is visible from the call of Show on, but fully transparent until the clock moves.
    EXPECT_FLOAT_EQ(Toast->Opacity(), 0);
    // The last child is drawn on top of the others.
    EXPECT_EQ(Form->Children().last(), Toast);
    fw::TClock::Advance(320);
    EXPECT_FLOAT_EQ(Toast->Opacity(), 1);
    EXPECT_EQ(Log.Events, QStringList { QStringLiteral("show") });
    Toast->Show(); // ignored while visible
    // This reaches 990 ms after Show, just short of the delay of 1000. The delay counts from Show
    // and includes the fade-in, and the ignored second Show has not restarted it.
    fw::TClock::Advance(670);
    EXPECT_TRUE(Toast->Visible());
    EXPECT_FLOAT_EQ(Toast->Opacity(), 1);
    // At 1010 ms the fade-out has begun, and the further 320 carry it past its end.
    fw::TClock::Advance(20 + 320);
    EXPECT_FALSE(Toast->Visible());
    EXPECT_EQ(Log.Events, (QStringList { QStringLiteral("show"), QStringLiteral("hide"), QStringLiteral("close") }));
    // A hidden toast shows again.
    Toast->Show();
    EXPECT_TRUE(Toast->Visible());
}

TEST_F(ToastTest, StaysWithoutAutoHideOrDelayUntilClosed)
{
    // Each round turns off one condition: first AutoHide with a delay of 1000, then the delay with
    // AutoHide on. Either one alone must keep the toast up.
    for (const bool AutoHide : { false, true }) {
        TQuarvelToast* Toast = MakeToast();
        Toast->SetAutoHide(AutoHide);
        Toast->SetDelay(AutoHide ? 0 : 1000);
        Toast->Show();
        fw::TClock::Advance(10000);
        EXPECT_TRUE(Toast->Visible()) << AutoHide;
        // The click starts the same fade-out, so the toast is hidden after 320 ms and not at once.
        Toast->CloseButton()->Click();
        fw::TClock::Advance(320);
        EXPECT_FALSE(Toast->Visible()) << AutoHide;
    }
}

TEST_F(ToastTest, ControllerValuesWinWhenSet)
{
    auto* Controller = new TQuarvelStyleController(Form);
    TQuarvelToast* Toast = MakeToast();
    Toast->SetTranslucent(false);
    Toast->SetStyleController(Controller);
    EXPECT_FALSE(Toast->CompactMode()); // sbNotSet leaves the toast's own
    EXPECT_FALSE(Toast->Translucent());
    // The toast is linked already, so these changes must reach it without another call. Its
    // getters then give the controller's values, and its width drops from 350 to 300.
    Controller->ToastStyles()->SetCompactMode(TQuarvelStyleBoolean::sbTrue);
    Controller->ToastStyles()->SetMaxWidth(300);
    EXPECT_TRUE(Toast->CompactMode());
    EXPECT_FALSE(Toast->Header()->Visible());
    EXPECT_FLOAT_EQ(Toast->MaxWidth(), 300);
    EXPECT_FLOAT_EQ(Toast->Width(), 300);
    Controller->Free();
    EXPECT_EQ(Toast->StyleController(), nullptr);
}

TEST_F(ToastTest, CloseButtonImageReplacesItsText)
{
    TQuarvelToast* Toast = MakeToast();
    // The index is set before there is a list, so it must be kept and take effect when the list
    // arrives.
    Toast->SetCloseButtonImageIndex(2);
    EXPECT_EQ(Toast->CloseButton()->Text(), QStringLiteral(u"\u00D7")); // no list yet
    auto* Images = new fw::TImageList(Form);
    Toast->SetCloseButtonImageList(Images);
    EXPECT_EQ(Toast->CloseButton()->ImageSettings()->ImageList(), Images);
    EXPECT_EQ(Toast->CloseButton()->ImageSettings()->ImageIndex(), 2);
    EXPECT_TRUE(Toast->CloseButton()->Text().isEmpty());
    EXPECT_EQ(Toast->CloseButton()->ButtonLayout(), TQuarvelButtonLayout::blImageOnly); // else it draws nothing
    // The list is freed while the toast still refers to it, so the toast has to drop the
    // reference.
    Images->Free();
    EXPECT_EQ(Toast->CloseButtonImageList(), nullptr);
}

// Fault: a toast of the class method lived until its owner was freed.
TEST_F(ToastTest, ClassMethodToastFreesItselfAfterItsFadeOut)
{
    const int32_t Before = Form->ComponentCount();
    TQuarvelToast::ShowToast(Form, QStringLiteral("Title"), QStringLiteral("Saved"), TToastPosition::tpBottomCenter,
        TToastStyle::tsSuccess, true, 1000);
    // The new toast sits at index Before, so the count must be right before that index is read.
    ASSERT_EQ(Form->ComponentCount(), Before + 1);
    QPointer<TQuarvelToast> Toast = qobject_cast<TQuarvelToast*>(Form->Components(Before));
    ASSERT_TRUE(Toast);
    EXPECT_TRUE(Toast->Visible());
    EXPECT_EQ(Toast->ToastStyle(), TToastStyle::tsSuccess);
    EXPECT_EQ(Toast->ToastPosition(), TToastPosition::tpBottomCenter);
    fw::TClock::Advance(1000 + 320);
    // Its fade-out's handler has just returned; the free waits for the queue.
    ASSERT_TRUE(Toast);
    EXPECT_FALSE(Toast->Visible());
    // The free was queued by the fade-out, so it takes effect here, when no code of the toast is
    // still running.
    fw::TThread::ProcessQueuedEvents();
    EXPECT_FALSE(Toast);
    EXPECT_EQ(Form->ComponentCount(), Before);

    // An owner that is no framework object gets no toast.
    fw::TComponent Plain(nullptr);
    // Plain is a component but no TFmxObject, so the call returns without making a toast and
    // raises nothing.
    TQuarvelToast::ShowToast(&Plain, QString(), QStringLiteral("x"));
    EXPECT_EQ(Plain.ComponentCount(), 0);
}

TEST_F(ToastTest, AToastMadeDirectlyStaysAfterItsFadeOut)
{
    QPointer<TQuarvelToast> Toast = MakeToast();
    Toast->Show();
    Toast->Hide();
    fw::TClock::Advance(320);
    // A free queued by the fade-out would run here, so the check below would catch one.
    fw::TThread::ProcessQueuedEvents();
    ASSERT_TRUE(Toast);
    EXPECT_FALSE(Toast->Visible());
}
