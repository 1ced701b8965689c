// The radio button: groups across the window by name regardless of case, events, geometry of
// circle and caption, style colours, the style controller and painting.

#include "controls/Quarvel.AdvancedRadioButton.h"

#include "../PixelProbe.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Shapes.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;
using enum TQuarvelRadioButtonStyle;

namespace {

// One layout plays the part of the window. Buttons are owned by it but may sit in different
// panels, so a group can be checked across parents.
struct TRadioFixture : ::testing::Test {
    std::unique_ptr<fw::TLayout> Window = std::make_unique<fw::TLayout>(nullptr);

    TQuarvelAdvancedRadioButton* AddRadio(fw::TFmxObject* Parent, const QString& Group)
    {
        auto* R = new TQuarvelAdvancedRadioButton(Window.get());
        R->SetParent(Parent);
        R->SetGroupName(Group);
        return R;
    }

    fw::TLayout* AddPanel()
    {
        auto* P = new fw::TLayout(Window.get());
        P->SetParent(Window.get());
        return P;
    }
};

} // namespace

TEST_F(TRadioFixture, SelectingClearsTheGroupAcrossTheWindowIgnoringCase)
{
    // Each button has its own panel and the first two names differ only in case, so neither the
    // parent nor the spelling may split the group.
    TQuarvelAdvancedRadioButton* A = AddRadio(AddPanel(), QStringLiteral("COLOURS"));
    TQuarvelAdvancedRadioButton* B = AddRadio(AddPanel(), QStringLiteral("colours"));
    TQuarvelAdvancedRadioButton* Other = AddRadio(AddPanel(), QStringLiteral("sizes"));
    int ASelected = 0, BSelected = 0;
    A->SetOnSelected(fw::TNotifyEvent(nullptr, [&](fw::TObject*) { ++ASelected; }));
    B->SetOnSelected(fw::TNotifyEvent(nullptr, [&](fw::TObject*) { ++BSelected; }));
    Other->SetIsSelected(true);
    A->SetIsSelected(true);
    // Selecting B clears A silently: OnSelected reports becoming selected, not losing the
    // selection, so each counter stays at 1. Clearing B directly is silent too.
    B->SetIsSelected(true);
    EXPECT_FALSE(A->IsSelected());
    EXPECT_TRUE(B->IsSelected());
    EXPECT_TRUE(Other->IsSelected());
    EXPECT_EQ(ASelected, 1); // never on being cleared
    EXPECT_EQ(BSelected, 1);
    B->SetIsSelected(false);
    EXPECT_EQ(BSelected, 1);

    // Another window's button of the same name, and one without a parent, are left alone.
    fw::TLayout OtherWindow(nullptr);
    auto* Far = new TQuarvelAdvancedRadioButton(&OtherWindow);
    Far->SetParent(&OtherWindow);
    Far->SetGroupName(QStringLiteral("Colours"));
    Far->SetIsSelected(true);
    A->SetIsSelected(true);
    EXPECT_TRUE(Far->IsSelected());
    TQuarvelAdvancedRadioButton Loose(nullptr);
    Loose.SetGroupName(QStringLiteral("colours"));
    Loose.SetIsSelected(true);
    EXPECT_TRUE(A->IsSelected());
}

TEST_F(TRadioFixture, ClickingASelectedButtonKeepsItAndFiresOnlyOnClick)
{
    TQuarvelAdvancedRadioButton* R = AddRadio(Window.get(), QStringLiteral("G"));
    int Clicks = 0, Selected = 0;
    R->SetOnClick(fw::TNotifyEvent(nullptr, [&](fw::TObject*) { ++Clicks; }));
    R->SetOnSelected(fw::TNotifyEvent(nullptr, [&](fw::TObject*) { ++Selected; }));
    R->SetIsSelected(true);
    // The selection above has already fired the event once, so the counter is reset and the click
    // is measured by itself.
    Selected = 0;
    R->MouseClick(fw::TMouseButton::mbLeft, {}, 5, 5);
    EXPECT_TRUE(R->IsSelected());
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(Selected, 0);
}

TEST_F(TRadioFixture, CircleAndCaptionPlacement)
{
    TQuarvelAdvancedRadioButton* R = AddRadio(Window.get(), QStringLiteral("G"));
    EXPECT_FLOAT_EQ(R->Width(), 150);
    EXPECT_FLOAT_EQ(R->Height(), 30);
    // The circle is 20 wide and centred in the height of 30: (30 - 20) / 2 = 5, so it spans 5 to
    // 25. The caption starts 8 further right, at 28.
    EXPECT_EQ(R->CircleRect(), fw::TRectF(0, 5, 20, 25));
    EXPECT_FLOAT_EQ(R->CaptionRect().Left, 28);
    R->SetCircleAlignment(TQuarvelRadioButtonCircleAlignment::caRight);
    // Mirrored placement: the circle starts at 150 - 20 = 130 and the caption ends 8 before it, at
    // 122.
    EXPECT_EQ(R->CircleRect(), fw::TRectF(130, 5, 150, 25));
    EXPECT_EQ(R->CaptionRect(), fw::TRectF(0, 0, 122, 30));
    // With auto height on, an empty caption must not shrink the button below 30. The long one has
    // only 122 to wrap in and has to make it taller.
    R->SetText(QString());
    R->SetAutoHeight(true);
    EXPECT_FLOAT_EQ(R->Height(), 30);
    R->SetText(QStringLiteral("A caption long enough to wrap over several lines in this narrow button"));
    EXPECT_GT(R->Height(), 30);
}

TEST_F(TRadioFixture, StylesAndControllerColours)
{
    TQuarvelAdvancedRadioButton* R = AddRadio(Window.get(), QStringLiteral("G"));
    R->SetFollowStyle(false);
    R->SetRadioButtonStyle(rbsDanger);
    EXPECT_EQ(R->CheckedColor(), 0xFFDC3545u);
    EXPECT_EQ(R->HoverColor(), 0xFFBB2D3Bu);
    // The focus ring is the checked colour with its alpha lowered from FF to 4D.
    EXPECT_EQ(R->FocusRingColor(), 0x4DDC3545u);
    EXPECT_EQ(R->UncheckedColor(), 0xFFFFFFFFu);
    R->SetTextColor(0xFF00FF00);
    EXPECT_EQ(R->CaptionColor(), 0xFF00FF00u); // FollowStyle off: always TextColor

    auto* Controller = new TQuarvelStyleController(Window.get());
    // Only two values are set on the controller. These override the button's own, while the
    // border, left unset, still comes from rbsDanger.
    Controller->AdvancedRadioButtonStyles()->SetCheckedColor(0xFF123456);
    Controller->AdvancedRadioButtonStyles()->SetCircleSize(24);
    R->SetStyleController(Controller);
    EXPECT_EQ(R->CheckedColor(), 0xFF123456u);
    EXPECT_FLOAT_EQ(R->CircleSize(), 24);
    EXPECT_EQ(R->BorderColor(), 0xFFDC3545u); // unset values leave the button's own
    // Turning FollowStyle on hands the caption colour to the controller, so the green set earlier
    // no longer shows.
    R->SetFollowStyle(true);
    EXPECT_EQ(R->CaptionColor(), Controller->GetEffectiveFontColor());
    Controller->Free();
    EXPECT_EQ(R->StyleController(), nullptr);
}

TEST_F(TRadioFixture, PaintsRingAndDot)
{
    TQuarvelAdvancedRadioButton* R = AddRadio(Window.get(), QStringLiteral("G"));
    R->SetText(QString());
    std::unique_ptr<fw::TBitmap> Off(R->MakeScreenshot());
    // The point (10, 15) is the centre of the circle from (0, 5) to (20, 25), where the dot
    // appears. It must be white when unselected and the checked colour afterwards.
    EXPECT_EQ(PixelAt(*Off, 10, 15), 0xFFFFFFFFu);
    R->SetIsSelected(true);
    std::unique_ptr<fw::TBitmap> On(R->MakeScreenshot());
    EXPECT_EQ(PixelAt(*On, 10, 15), 0xFF0D6EFDu);
}
