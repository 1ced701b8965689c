// The letter selector: its buttons in the inner grid for either orientation, the strip's size,
// selection and scrolling, clicks, theming, its place in a parent grid and the form stream.

#include "controls/Quarvel.AdvancedButton.h"
#include "input/Quarvel.LetterSelector.h"

#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.Groups.Input.h"
#include "core/Quarvel.StyleController.h"
#include "registration/Quarvel.Registration.h"

#include "framework/Canvas.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/ScrollBox.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;

namespace {

// Checks a strip of 37 buttons that sit in an inner grid inside a scroll box: their geometry,
// selection, scrolling, theming and streaming. SetUp builds the selector on a heap form, which
// TearDown frees, and logs each reported letter in Clicks, with an asterisk for the null character
// that the ALL button sends. VisibleStart turns a button's place in the grid into its place on
// screen, which is how the scrolling tests see where a letter ended up.
class LetterSelectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = new fw::TForm(nullptr);
        Form->SetClientSize(800, 600);
        Selector = fw::Create<TQuarvelLetterSelector>(Form);
        Selector->SetParent(Form);
        // The strip is 1674 long at the default button size, so a view of 400 leaves plenty to
        // scroll.
        Selector->SetSize(400, 60);
        Selector->SetOnLetterClick(TLetterClickEvent(
            Form, [this](fw::TObject*, QChar Letter) { Clicks += Letter == QChar() ? QChar(u'*') : Letter; }));
    }
    void TearDown() override { Form->Free(); }

    /// Where a button starts along the strip, as seen in the scroll box's viewport.
    float VisibleStart(int32_t Index) const
    {
        const bool Vertical = Selector->Orientation() == TLetterOrientation::loVertical;
        const fw::TPointF P = Selector->Button(Index)->Position()->Point();
        // Scrolling moves the viewport and not the buttons, so the offset has to be subtracted: a
        // button at 500 with the viewport at 490 starts at 10.
        const fw::TPointF V = Selector->ScrollBox()->ViewportPosition();
        return Vertical ? P.Y - V.Y : P.X - V.X;
    }

    fw::TForm* Form = nullptr;
    TQuarvelLetterSelector* Selector = nullptr;
    QString Clicks;
};

TEST_F(LetterSelectorTest, ButtonsLineUpInTheGridForEitherOrientation)
{
    // Index 0 is ALL, 1 to 26 are the letters and 27 to 36 the digits. A digit d is therefore at
    // 27 + d, and the other tests rely on this order.
    const struct {
        int32_t Index;
        const char* Caption;
    } Captions[] = { { 0, "ALL" }, { 1, "A" }, { 26, "Z" }, { 27, "0" }, { 36, "9" } };
    for (const auto& C : Captions)
        EXPECT_EQ(Selector->Button(C.Index)->Text(), QString::fromLatin1(C.Caption));

    // 37 buttons of 40 with 5 between them and the grid's margins of 2 on either side.
    EXPECT_EQ(Selector->Grid()->Width(), 1674);
    EXPECT_EQ(Selector->Grid()->Height(), 50);
    for (int32_t I = 0; I < TQuarvelLetterSelector::ButtonCount; ++I) {
        TQuarvelAdvancedButton* Button = Selector->Button(I);
        // The buttons are direct children of the grid, so their positions can be compared with the
        // grid's own size below.
        EXPECT_EQ(Button->Parent(), Selector->Grid()) << I;
        EXPECT_EQ(Button->Height(), 40) << I;
        EXPECT_EQ(Button->Width(), 40) << I; // the grid's pass keeps the button size
        if (I > 0) {
            EXPECT_EQ(Button->Position()->Y(), Selector->Button(0)->Position()->Y()) << I;
            // Strictly greater, because neighbours must leave a gap and not merely avoid
            // overlapping.
            EXPECT_GT(Button->Position()->X(), Selector->Button(I - 1)->BoundsRect().Right) << I;
        }
    }
    EXPECT_LE(Selector->Button(36)->BoundsRect().Right, Selector->Grid()->Width());

    // Turning the strip swaps the grid's two sizes and stacks the buttons along Y, all at one X.
    Selector->SetOrientation(TLetterOrientation::loVertical);
    EXPECT_EQ(Selector->Grid()->Width(), 50);
    EXPECT_EQ(Selector->Grid()->Height(), 1674);
    for (int32_t I = 1; I < TQuarvelLetterSelector::ButtonCount; ++I) {
        EXPECT_EQ(Selector->Button(I)->Position()->X(), Selector->Button(0)->Position()->X()) << I;
        EXPECT_GT(Selector->Button(I)->Position()->Y(), Selector->Button(I - 1)->BoundsRect().Bottom) << I;
    }

    Selector->SetButtonSize(8); // refused
    // A size that is refused leaves the old one in place and is not raised to some minimum.
    EXPECT_EQ(Selector->ButtonSize(), 40);
    Selector->SetButtonSize(48);
    // Each button takes 48 plus 5 of spacing, then come one more 5 and the two margins of 2, which
    // gives 1970. With 40 the same sum is 37 * 45 + 9 = 1674.
    EXPECT_EQ(Selector->Grid()->Height(), 37 * 53 + 5 + 4);
    for (int32_t I = 0; I < TQuarvelLetterSelector::ButtonCount; ++I)
        EXPECT_EQ(Selector->Button(I)->Height(), 48) << I;
}

TEST_F(LetterSelectorTest, SelectingALetterScrollsItIntoView)
{
    // The lower case letter is accepted and stored as a capital.
    Selector->SelectLetter(u'b');
    EXPECT_EQ(Selector->SelectedLetter(), QChar(u'B'));
    // The chosen button comes to rest 10 short of the viewport's edge, not flush with it.
    EXPECT_FLOAT_EQ(VisibleStart(2), 10);
    for (int32_t I = 1; I < TQuarvelLetterSelector::ButtonCount; ++I)
        EXPECT_EQ(Selector->Button(I)->IsSelected(), I == 2) << I;

    // None of these has a button, so the selection stays as it was. That includes the null
    // character: passing it here does not clear the selection, although a click on ALL does.
    for (const QChar Ignored : { QChar(u'-'), QChar(u'\u00E9'), QChar() }) {
        Selector->SelectLetter(Ignored);
        EXPECT_EQ(Selector->SelectedLetter(), QChar(u'B'));
    }

    // The last digit cannot come to 10 from the start: the strip scrolls as far as it goes.
    Selector->SelectLetter(u'9');
    fw::TScrollBox* Box = Selector->ScrollBox();
    // The furthest scroll position is the content's width less the viewport's. "9" is the last
    // button, so it stops there, further in than 10.
    EXPECT_FLOAT_EQ(Box->ViewportPosition().X, Box->ContentBounds().Width() - Box->ViewportSize().Width);
    EXPECT_GT(VisibleStart(36), 10);
    // Selecting from code raises no letter click; only clicks on the buttons do.
    EXPECT_TRUE(Clicks.isEmpty());

    Selector->SetOrientation(TLetterOrientation::loVertical);
    // The long side has to follow the new orientation, so that the strip is again longer than its
    // view along Y.
    Selector->SetSize(60, 400);
    Selector->SelectLetter(u'M');
    EXPECT_FLOAT_EQ(VisibleStart(13), 10);
}

TEST_F(LetterSelectorTest, ClicksReportLettersAndALLClearsTheSelection)
{
    Selector->Button(34)->Click(); // "7"
    EXPECT_EQ(Clicks, QStringLiteral("7"));
    EXPECT_EQ(Selector->SelectedLetter(), QChar(u'7'));
    // A click does not scroll, unlike SelectLetter: "7" lies far beyond the first 400 units and
    // the view still stands at the start.
    EXPECT_EQ(Selector->ScrollBox()->ViewportPosition(), fw::TPointF(0, 0));
    Selector->Button(1)->Click(); // "A": the group shows one selection at a time
    EXPECT_TRUE(Selector->Button(1)->IsSelected());
    EXPECT_FALSE(Selector->Button(34)->IsSelected());

    Selector->Button(TQuarvelLetterSelector::ClearButtonIndex)->Click();
    EXPECT_EQ(Clicks, QStringLiteral("7A*"));
    // ALL leaves no letter selected, which reads as the null character.
    EXPECT_EQ(Selector->SelectedLetter(), QChar());
    for (int32_t I = 1; I < TQuarvelLetterSelector::ButtonCount; ++I)
        EXPECT_FALSE(Selector->Button(I)->IsSelected()) << I;
}

TEST_F(LetterSelectorTest, TheALLButtonStandsApartOnlyUntilTheFirstRefresh)
{
    TQuarvelAdvancedButton* All = Selector->Button(TQuarvelLetterSelector::ClearButtonIndex);
    EXPECT_EQ(All->ButtonStyle(), TQuarvelButtonStyle::bsSecondary);
    EXPECT_EQ(Selector->Button(1)->ButtonStyle(), TQuarvelButtonStyle::bsPrimary);
    // The load step applies the selector's own button style to all its buttons, and the secondary
    // style that ALL was built with is lost.
    fw::LoadComponentTree(Selector);
    EXPECT_EQ(All->ButtonStyle(), TQuarvelButtonStyle::bsPrimary);
    Selector->SetButtonStyle(TQuarvelButtonStyle::bsOutlineInfo);
    for (int32_t I = 0; I < TQuarvelLetterSelector::ButtonCount; ++I)
        EXPECT_EQ(Selector->Button(I)->ButtonStyle(), TQuarvelButtonStyle::bsOutlineInfo) << I;
}

TEST_F(LetterSelectorTest, AStyleControllerThemesTheStripAndEveryButton)
{
    int StyleChanges = 0;
    Selector->SetOnStyleChanged(fw::TNotifyEvent(Form, [&](fw::TObject*) { ++StyleChanges; }));
    auto* Controller = fw::Create<TQuarvelStyleController>(Form);
    // The controller is filled before it is attached, so attaching alone has to carry the size and
    // the colour over.
    Controller->LetterSelectorStyles()->SetButtonSize(44);
    Controller->LayoutColors()->SetStandardColor(0xFF112233);
    Selector->SetStyleController(Controller);
    EXPECT_EQ(Selector->ButtonSize(), 44);
    EXPECT_EQ(Selector->Grid()->Fill()->Color(), 0xFF112233u);
    for (int32_t I = 0; I < TQuarvelLetterSelector::ButtonCount; ++I) {
        EXPECT_EQ(Selector->Button(I)->ButtonStyle(), TQuarvelButtonStyle::bsColorScheme) << I;
        EXPECT_EQ(Selector->Button(I)->StyleController(), Controller) << I;
        EXPECT_EQ(Selector->Button(I)->Height(), 44) << I;
    }
    // How many refreshes one assignment causes is left open, so only a lower bound is checked.
    EXPECT_GE(StyleChanges, 1);

    // A later change in the attached controller reaches the selector without being assigned again.
    Controller->LetterSelectorStyles()->SetBackgroundColor(0xFF445566);
    EXPECT_EQ(Selector->BackgroundColor(), 0xFF445566u);

    // The controller goes first here. The selector has to drop its pointer, or it would keep the
    // address of a freed object until TearDown.
    Controller->Free();
    EXPECT_EQ(Selector->StyleController(), nullptr);
}

TEST_F(LetterSelectorTest, LayoutIndexLivesInTheControlData)
{
    // Fault: the index sat in a field of the selector, where its grid never saw it.
    auto* Grid = new TQuarvelLayout(Form);
    Grid->SetParent(Form);
    fw::LoadComponentTree(Grid);
    Selector->SetParent(Grid);
    Selector->SetLayoutIndex(3);
    // An assertion that stops the test, because the next line dereferences the pointer.
    ASSERT_NE(GetControlData(Selector), nullptr);
    EXPECT_EQ(GetControlData(Selector)->LayoutIndex, 3);
    EXPECT_EQ(Selector->LayoutIndex(), GetControlLayoutIndex(Selector));
}

TEST_F(LetterSelectorTest, SettingsRoundTripThroughAFormStream)
{
    // Reading the text back creates the component from its class name, so the classes must be
    // registered first.
    RegisterQuarvelClasses();
    Selector->SetName(QStringLiteral("Letters"));
    Selector->SetOrientation(TLetterOrientation::loVertical);
    Selector->SetButtonSize(36);
    Selector->SelectLetter(u'k');
    const QString Text = fw::WriteComponentText(Selector);
    EXPECT_TRUE(Text.contains(QStringLiteral("SelectedLetter = 'K'"))) << Text.toStdString();
    // A single object in the text means that the grid, the scroll box and the buttons are not
    // streamed; the copy builds its own.
    EXPECT_EQ(Text.count(QStringLiteral("object ")), 1) << Text.toStdString();

    // Read owns the component that comes back, and Copy is just a typed view of it.
    std::unique_ptr<fw::TComponent> Read(fw::ReadComponentText(Text));
    auto* Copy = dynamic_cast<TQuarvelLetterSelector*>(Read.get());
    ASSERT_NE(Copy, nullptr);
    EXPECT_EQ(Copy->Orientation(), TLetterOrientation::loVertical);
    EXPECT_EQ(Copy->ButtonSize(), 36);
    EXPECT_EQ(Copy->SelectedLetter(), QChar(u'K'));
    // K is the eleventh letter, so the restored selection shows on button 11.
    EXPECT_TRUE(Copy->Button(11)->IsSelected());
    // The vertical grid is 50 across with buttons of 36 as it is with buttons of 40.
    EXPECT_EQ(Copy->Grid()->Width(), 50);
}

} // namespace
