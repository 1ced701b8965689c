// The button stack: cells and cards with auto size, the built-in icons (compared with an
// independent SVG renderer when one is installed), action links and the action client, clicks
// and the held-button repeat on the manual clock.

#include "navigation/Quarvel.ButtonStack.h"

#include "framework/Actions.h"
#include "framework/Bitmap.h"
#include "framework/Clock.h"
#include "framework/Forms.h"
#include "framework/Timer.h"

#include "../PixelProbe.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;
using enum TQuarvelStackIcon;

namespace {

// Each test gets a fresh form and a stack owned by it. Clicks arrive in Log through OnButtonClick,
// so the order of entries shows the order of events, and a handler that a test adds writes into
// the same list.
struct TButtonStackFixture : ::testing::Test {
    std::unique_ptr<fw::TForm> Form = std::make_unique<fw::TForm>(nullptr);
    TQuarvelButtonStack* Stack = nullptr;
    QStringList Log;

    void SetUp() override
    {
        Stack = new TQuarvelButtonStack(Form.get());
        Stack->SetParent(Form.get());
        Stack->SetFollowStyle(false);
        // With no padding the first cell starts at the origin, so the rectangles expected below
        // are plain sums of cell and gap sizes.
        Stack->Padding()->SetRect({ 0, 0, 0, 0 });
        Stack->SetOnButtonClick(
            [this](fw::TObject*, int32_t I, TQuarvelStackButton*) { Log << QStringLiteral("Click %1").arg(I); });
    }

    TQuarvelStackButton* Add(TQuarvelStackIcon Icon, bool NewGroup = false)
    {
        // The click handler passed is empty, so a new button reports only through the stack's
        // OnButtonClick until a test gives it an OnClick or an action.
        return Stack->AddButton(Icon, fw::TNotifyEvent(), NewGroup);
    }

    // The coordinates are the stack's own. In a vertical stack of 56-pixel cells (28, 28) is the
    // middle of button 0, and (28, 80) lies in button 1, which spans 56 to 112.
    void Press(float X, float Y) { Stack->MouseDown(fw::TMouseButton::mbLeft, {}, X, Y); }
    void Release(float X, float Y) { Stack->MouseUp(fw::TMouseButton::mbLeft, {}, X, Y); }

    QStringList Take()
    {
        // Reading empties the log, so an expectation sees only what happened since the previous
        // call.
        QStringList R = Log;
        Log.clear();
        return R;
    }
};

/// Coverage (alpha above half) of a 24 x 24 region.
QList<bool> Coverage(const QImage& Image, int X0, int Y0)
{
    // The 576 flags run row by row. Two regions read this way can be compared index by index,
    // whatever their offsets in their images.
    QList<bool> R;
    for (int Y = 0; Y < 24; ++Y)
        for (int X = 0; X < 24; ++X)
            R << (qAlpha(Image.pixel(X0 + X, Y0 + Y)) > 127);
    return R;
}

} // namespace

using ButtonStackTest = TButtonStackFixture;

TEST_F(ButtonStackTest, CardsFollowGroupsAndTheStackTakesTheirSize)
{
    for (int32_t I = 0; I < 4; ++I)
        Add(sbiPlus, I == 2);
    // Button 2 opens a group, so the 16-pixel gap comes before it: 0, 56, then 112 + 16 = 128,
    // then 184.
    const float Tops[] = { 0, 56, 128, 184 };
    for (int32_t I = 0; I < 4; ++I)
        EXPECT_EQ(Stack->ButtonRect(I), fw::TRectF(0, Tops[I], 56, Tops[I] + 56)) << I;
    ASSERT_EQ(Stack->Cards().size(), 2);
    EXPECT_EQ(Stack->Cards()[0], fw::TRectF(0, 0, 56, 112));
    EXPECT_EQ(Stack->Cards()[1], fw::TRectF(0, 128, 56, 240));
    EXPECT_FLOAT_EQ(Stack->Width(), 56);
    EXPECT_FLOAT_EQ(Stack->Height(), 240);
    // The gap between the cards, 112 to 128, belongs to no button, so y = 120 gives -1 while 130
    // is already inside button 2.
    EXPECT_EQ(Stack->ButtonAt(10, 120), -1);
    EXPECT_EQ(Stack->ButtonAt(10, 130), 2);

    // A hidden button takes no room; NewGroup on the first visible one changes nothing.
    Stack->Buttons()->GetItem(0)->SetVisible(false);
    // Button 1 is now the first visible one. Were its NewGroup honoured, it would start at 16
    // instead of 0 and the height would grow by the same 16.
    Stack->Buttons()->GetItem(1)->SetNewGroup(true);
    EXPECT_EQ(Stack->ButtonRect(0), fw::TRectF());
    EXPECT_EQ(Stack->ButtonRect(1), fw::TRectF(0, 0, 56, 56));
    EXPECT_FLOAT_EQ(Stack->Height(), 56 + 16 + 112);
}

TEST_F(ButtonStackTest, HorizontalAndEmptyStacks)
{
    Stack->SetOrientation(TQuarvelStackOrientation::sboHorizontal);
    Stack->SetButtonSize(48);
    EXPECT_FLOAT_EQ(Stack->Width(), 48); // no visible button: ButtonSize along
    EXPECT_FLOAT_EQ(Stack->Height(), 48);
    Add(sbiPlus);
    Add(sbiMinus);
    EXPECT_FLOAT_EQ(Stack->Width(), 96);
    EXPECT_FLOAT_EQ(Stack->Height(), 48);
    // A pure red divider with border and shadow off means that a red pixel can come only from the
    // divider.
    Stack->SetDividerColor(0xFFFF0000);
    Stack->SetShowBorder(false);
    Stack->SetShadow(false);
    std::unique_ptr<fw::TBitmap> Shot(Stack->MakeScreenshot());
    ASSERT_NE(Shot, nullptr);
    EXPECT_EQ(PixelAt(*Shot, 48, 24), 0xFFFF0000u); // the divider at x = 48.5
    EXPECT_NE(PixelAt(*Shot, 48, 5), 0xFFFF0000u); // stopped short by DividerInset
}

TEST_F(ButtonStackTest, DisplayNamesAndIconTable)
{
    TQuarvelStackButton* Button = Add(sbiFit, true);
    Button->SetEnabled(false);
    Button->SetVisible(false);
    EXPECT_EQ(Button->DisplayName(), QStringLiteral("| Fit (disabled) (hidden)"));
    // Without a built-in icon the name falls back to the image index, while the group mark and the
    // state suffixes stay.
    Button->SetIcon(sbiNone);
    Button->SetImageIndex(3);
    EXPECT_EQ(Button->DisplayName(), QStringLiteral("| Image 3 (disabled) (hidden)"));
    EXPECT_EQ(GetStackIconPaths(sbiCustom).Stroke, nullptr);
    int32_t Filled = 0;
    // The loop relies on the enumerators from sbiPlus to sbiClose being contiguous. An icon added
    // between them is covered by this count and by the rendering test.
    for (int32_t I = int32_t(sbiPlus); I <= int32_t(sbiClose); ++I)
        if (GetStackIconPaths(TQuarvelStackIcon(I)).Fill)
            ++Filled;
    EXPECT_EQ(Filled, 2); // Locate and Compass
}

TEST_F(ButtonStackTest, BuiltInIconsRenderAsAnIndependentRendererDrawsThem)
{
    Stack->SetShadow(false);
    Stack->SetShowBorder(false);
    Stack->SetIconColor(0xFF000000);
    Stack->SetBackgroundColor(0x00FFFFFF); // transparent cards leave only the icon's coverage
    Add(sbiPlus);
    // The path is empty when the tool is not installed. The loop then checks only how much each
    // icon covers and skips the comparison.
    const QString Renderer = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    QTemporaryDir Dir;
    for (int32_t I = int32_t(sbiPlus); I <= int32_t(sbiClose); ++I) {
        const auto Icon = TQuarvelStackIcon(I);
        Stack->Buttons()->GetItem(0)->SetIcon(Icon);
        std::unique_ptr<fw::TBitmap> Shot(Stack->MakeScreenshot());
        ASSERT_NE(Shot, nullptr);
        const QImage Ours = QImage::fromData(Shot->PNG());
        // A 24-pixel icon centred in a 56-pixel cell starts at (56 - 24) / 2 = 16 on both axes.
        const QList<bool> Mine = Coverage(Ours, 16, 16);
        const auto Covered = std::count(Mine.begin(), Mine.end(), true);
        // These bounds hold without the external tool: an icon that draws nothing fails the lower
        // one, and a filled cell fails the upper one, 288 of 576 pixels.
        EXPECT_GT(Covered, 12) << I;
        EXPECT_LT(Covered, 24 * 24 / 2) << I;
        if (Renderer.isEmpty())
            continue;
        const TStackIconPaths Paths = GetStackIconPaths(Icon);
        // Size and viewBox are both 24, so one path unit is one pixel and the result lines up with
        // the region cut from the screenshot.
        QString Svg = QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24' viewBox='0 0 24 "
                                     "24'><path d='%1' fill='none' stroke='black' stroke-width='2' "
                                     "stroke-linecap='round' stroke-linejoin='round'/>")
                          .arg(QLatin1String(Paths.Stroke));
        if (Paths.Fill)
            Svg += QStringLiteral("<path d='%1' fill='black'/>").arg(QLatin1String(Paths.Fill));
        Svg += QStringLiteral("</svg>");
        const QString SvgFile = Dir.filePath(QStringLiteral("icon.svg"));
        const QString PngFile = Dir.filePath(QStringLiteral("icon.png"));
        QFile File(SvgFile);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Svg.toUtf8());
        // Closing flushes the buffered text to disk. The renderer is a separate process and would
        // otherwise read an incomplete file.
        File.close();
        ASSERT_EQ(QProcess::execute(Renderer, { QStringLiteral("-o"), PngFile, SvgFile }), 0);
        const QList<bool> Theirs = Coverage(QImage(PngFile), 0, 0);
        int32_t Different = 0;
        for (int32_t P = 0; P < Mine.size(); ++P)
            Different += Mine[P] != Theirs[P];
        // Two renderers differ along antialiased edges, so the allowance grows with the icon: 60
        // covered pixels allow 60 / 6 + 4 = 14 differences.
        EXPECT_LE(Different, Covered / 6 + 4) << I;
    }
}

TEST_F(ButtonStackTest, ActionLinksCopyFollowAndStopFollowing)
{
    auto* Action = new fw::TAction(Form.get());
    Action->SetCaption(QStringLiteral("Zoom"));
    Action->SetImageIndex(2);
    TQuarvelStackButton* Button = Add(sbiPlus);
    // The action client exists only while some button has an action. It is checked again after the
    // action is cleared and after it is deleted.
    EXPECT_EQ(Stack->ActionClient(), nullptr);
    Button->SetAction(Action);
    EXPECT_NE(Stack->ActionClient(), nullptr);
    EXPECT_EQ(Button->Text(), QStringLiteral("Zoom"));
    EXPECT_EQ(Button->ImageIndex(), 2);
    EXPECT_FALSE(Button->IsTextStored());

    // OnUpdate greys the button out at the next idle update.
    bool AtLimit = true;
    // The handler sets the action's own state, and the link carries it on to the button. Calling
    // UpdateActionClients by hand stands for the idle pass.
    Action->SetOnUpdate([&](fw::TObject*) { Action->SetEnabled(!AtLimit); });
    fw::Application->UpdateActionClients();
    EXPECT_FALSE(Button->Enabled());
    EXPECT_FALSE(Stack->IsButtonUsable(0));

    // A text of its own stops following the caption and is stored.
    Button->SetText(QStringLiteral("+"));
    EXPECT_FALSE(Button->ActionLink()->IsCaptionLinked());
    EXPECT_TRUE(Button->IsTextStored());

    Button->SetAction(nullptr);
    EXPECT_EQ(Stack->ActionClient(), nullptr);
    // Linking again prepares the second way to lose an action: deleting it must clear the button's
    // pointer and drop the client, just as SetAction(nullptr) did.
    Button->SetAction(Action);
    EXPECT_NE(Stack->ActionClient(), nullptr);
    delete Action;
    EXPECT_EQ(Button->Action(), nullptr);
    EXPECT_EQ(Stack->ActionClient(), nullptr);
}

TEST_F(ButtonStackTest, OnClickWinsOverTheActionAndOnButtonClickFollows)
{
    auto* Action = new fw::TAction(Form.get());
    Action->SetOnExecute([this](fw::TObject*) { Log << QStringLiteral("Execute"); });
    TQuarvelStackButton* Button = Add(sbiPlus);
    Button->SetAction(Action);
    Stack->ClickButton(0);
    EXPECT_EQ(Take(), QStringList({ "Execute", "Click 0" }));
    // The action stays assigned, yet "Execute" no longer appears once OnClick is set. The sender
    // is the button item, not the stack.
    Button->SetOnClick([this](fw::TObject* Sender) {
        Log << (Sender == Stack->Buttons()->GetItem(0) ? QStringLiteral("OnClick") : QStringLiteral("?"));
    });
    Stack->ClickButton(0);
    EXPECT_EQ(Take(), QStringList({ "OnClick", "Click 0" }));
    // An index past the only button is ignored: no handler runs.
    Stack->ClickButton(5);
    EXPECT_TRUE(Take().isEmpty());
}

TEST_F(ButtonStackTest, HeldButtonRepeatsOnTheClock)
{
    Add(sbiPlus);
    Add(sbiMinus);
    Stack->SetRepeatClick(true);
    Press(28, 28);
    EXPECT_EQ(Take(), QStringList({ "Click 0" }));
    // The press itself clicks once. The first repeat comes exactly 400 ms later, so 399 ms must
    // stay silent and one more must fire.
    fw::TClock::Advance(399);
    EXPECT_TRUE(Take().isEmpty());
    fw::TClock::Advance(1);
    EXPECT_EQ(Take(), QStringList({ "Click 0" }));
    fw::TClock::Advance(300);
    // Three clicks in 300 ms fit a repeat period of 100 ms, shorter than the first delay.
    EXPECT_EQ(Take().size(), 3);
    Release(28, 28);
    fw::TClock::Advance(500);
    EXPECT_TRUE(Take().isEmpty());

    // Dragging onto another button stops the repeat; the release back over the first fires nothing.
    Press(28, 28);
    Take();
    // y = 80 is over button 1. The log is read only after the release, so it covers the drag, the
    // second of waiting and the return together.
    Stack->MouseMove({}, 28, 80);
    fw::TClock::Advance(1000);
    Stack->MouseMove({}, 28, 28);
    Release(28, 28);
    EXPECT_TRUE(Take().isEmpty());

    // A button disabled while it repeats stops the timer at the next tick.
    Press(28, 28);
    Take();
    Stack->Buttons()->GetItem(0)->SetEnabled(false);
    fw::TClock::Advance(400);
    EXPECT_FALSE(Stack->RepeatTimer()->Enabled());
    Release(28, 28);
    EXPECT_TRUE(Take().isEmpty());
}

TEST_F(ButtonStackTest, WithoutRepeatAClickNeedsPressAndReleaseOnOneButton)
{
    Add(sbiPlus);
    Add(sbiMinus);
    // Repeat is left off here, so the press alone logs nothing and the click is decided at the
    // release.
    Press(28, 28);
    Release(28, 80);
    EXPECT_TRUE(Take().isEmpty());
    Press(28, 80);
    Release(28, 80);
    EXPECT_EQ(Take(), QStringList({ "Click 1" }));
}
