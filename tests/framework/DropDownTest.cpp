// The drop-down popup: where its box goes, and how it opens over the form and closes on an
// outside press, Escape or a choice.

#include "framework/DropDown.h"
#include "framework/Forms.h"
#include "framework/Shapes.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <memory>

using namespace fw;

namespace {

TEST(DropDownPlacement, BelowAboveOrOnTheRoomierSide)
{
    const TRectF Client(0, 0, 300, 200);
    const struct {
        TRectF Target;
        TSizeF Size;
        TRectF Expected;
        bool Above;
    } Cases[] = {
        // room below: under the target, left edges aligned
        { { 10, 10, 110, 30 }, { 100, 80 }, { 10, 30, 110, 110 }, false },
        // exactly enough room below still goes below
        { { 10, 100, 110, 120 }, { 100, 80 }, { 10, 120, 110, 200 }, false },
        // no room below but above: over the target
        { { 10, 150, 110, 170 }, { 100, 80 }, { 10, 70, 110, 150 }, true },
        // too wide for the right edge: moved left to stay inside
        { { 250, 10, 290, 30 }, { 100, 50 }, { 200, 30, 300, 80 }, false },
        // fits on neither side: the roomier side, cut to it
        { { 10, 60, 110, 80 }, { 100, 190 }, { 10, 80, 110, 200 }, false },
        { { 10, 120, 110, 140 }, { 100, 190 }, { 10, 0, 110, 120 }, true },
    };
    for (const auto& C : Cases) {
        bool Above = !C.Above;
        EXPECT_EQ(PlaceDropDown(C.Target, C.Size, Client, Above), C.Expected);
        EXPECT_EQ(Above, C.Above);
    }
}

/// Counts the presses it gets.
class TPressCounter : public TRectangle {
public:
    using TRectangle::TRectangle;
    int32_t Presses = 0;
    void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override
    {
        ++Presses;
        TRectangle::MouseDown(Button, Shift, X, Y);
    }
};

class DropDownPopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetClientSize(300, 200);
        Target = new TPressCounter(Form.get());
        Target->SetParent(Form.get());
        Target->SetBounds(20, 20, 100, 24);
        Under = new TPressCounter(Form.get());
        Under->SetParent(Form.get());
        Under->SetBounds(200, 150, 50, 30);
        Popup = new TDropDownPopup(Target);
        Popup->SetPopupSize(TSizeF(0, 60));
        Popup->SetOnClosePopup([this](TObject*) { ++Closes; });
        Inside = new TPressCounter(nullptr);
        Inside->SetAlign(TAlignLayout::Client);
        Inside->SetParent(Popup->Content());
    }

    void Click(float X, float Y)
    {
        Form->MouseDown(mbLeft, ssLeft, X, Y);
        Form->MouseUp(mbLeft, {}, X, Y);
    }

    std::unique_ptr<TForm> Form;
    TPressCounter* Target = nullptr;
    TPressCounter* Under = nullptr;
    TPressCounter* Inside = nullptr;
    TDropDownPopup* Popup = nullptr;
    int32_t Closes = 0;
};

TEST_F(DropDownPopupTest, OpensOverTheFormUnderItsTarget)
{
    ASSERT_TRUE(Popup->Popup());
    EXPECT_TRUE(Popup->IsOpen());
    EXPECT_EQ(Popup->Parent(), Form.get());
    EXPECT_EQ(Form->Children().last(), Popup); // painted last, asked first
    // As wide as the target when no width is given.
    EXPECT_EQ(Popup->PopupRect(), TRectF(20, 44, 120, 104));
    EXPECT_FALSE(Popup->Popup()); // already open

    Click(60, 70);
    EXPECT_EQ(Inside->Presses, 1);
    EXPECT_TRUE(Popup->IsOpen());

    // A grown form is still covered, so a press in the new area still closes the popup.
    Form->SetClientSize(400, 300);
    EXPECT_EQ(Popup->BoundsRect(), TRectF(0, 0, 400, 300));
    Click(380, 280);
    EXPECT_FALSE(Popup->IsOpen());
}

TEST_F(DropDownPopupTest, AnOutsidePressClosesAndIsSwallowed)
{
    Popup->Popup();
    Click(220, 160);
    EXPECT_FALSE(Popup->IsOpen());
    EXPECT_EQ(Popup->CloseReason(), TDropDownCloseReason::OutsideClick);
    EXPECT_EQ(Popup->Parent(), nullptr);
    EXPECT_EQ(Closes, 1);
    EXPECT_EQ(Under->Presses, 0);
    // Closed, the same press reaches the control again; the content is kept for next time.
    Click(220, 160);
    EXPECT_EQ(Under->Presses, 1);
    EXPECT_EQ(Inside->Parent(), Popup->Content());
    EXPECT_TRUE(Popup->Popup());
}

TEST_F(DropDownPopupTest, EscapeClosesWhateverHasFocus)
{
    Popup->Popup();
    uint16_t Key = vkEscape;
    QChar Char;
    Form->KeyDown(Key, Char, {});
    EXPECT_EQ(Key, 0);
    EXPECT_FALSE(Popup->IsOpen());
    EXPECT_EQ(Popup->CloseReason(), TDropDownCloseReason::Escape);
    EXPECT_EQ(Closes, 1);
    // Closed, Escape is left for others.
    Key = vkEscape;
    Form->KeyDown(Key, Char, {});
    EXPECT_EQ(Key, vkEscape);
    EXPECT_EQ(Closes, 1);
}

TEST_F(DropDownPopupTest, GoesAboveWithoutRoomBelowAndCloseReasonsAreKept)
{
    Target->SetBounds(20, 160, 100, 24);
    Popup->Popup();
    EXPECT_TRUE(Popup->PlacedAbove());
    EXPECT_EQ(Popup->PopupRect(), TRectF(20, 100, 120, 160));
    Popup->ClosePopup(TDropDownCloseReason::Choice);
    EXPECT_EQ(Popup->CloseReason(), TDropDownCloseReason::Choice);
    Popup->ClosePopup(TDropDownCloseReason::Escape); // not open: nothing happens
    EXPECT_EQ(Popup->CloseReason(), TDropDownCloseReason::Choice);
    EXPECT_EQ(Closes, 1);
}

TEST_F(DropDownPopupTest, OpensOnlyForAVisibleTargetOnAForm)
{
    TPressCounter Loose(nullptr);
    TDropDownPopup LoosePopup(&Loose);
    EXPECT_FALSE(LoosePopup.Popup());
    Target->SetVisible(false);
    EXPECT_FALSE(Popup->Popup());
}

TEST_F(DropDownPopupTest, FreeingTheTargetOrTheFormWhileOpenIsSafe)
{
    QPointer<TDropDownPopup> Watch(Popup);
    Popup->Popup();
    Target->Free(); // owns the popup
    EXPECT_TRUE(Watch.isNull());
    EXPECT_EQ(Form->ChildrenCount(), 1);

    auto* Other = new TPressCounter(Form.get());
    Other->SetParent(Form.get());
    auto* Second = new TDropDownPopup(Other);
    Second->Popup();
    Form.reset(); // frees the open popup with the other controls
}

} // namespace
