// The stock buttons: clicks by pointer and keyboard, the default and cancel roles, the modal
// result, sticky and grouped buttons, images, and the looks drawn from the light and dark styles.

#include "framework/Buttons.h"
#include "framework/ButtonStyles.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Styles.h"

#include "tests/PixelProbe.h"

#include <gtest/gtest.h>

#include <memory>

using namespace fw;

namespace {

/// A 300 x 200 form with an OK button (Default, mrOk) at (10,10) 80 x 30 and a Cancel button
/// (Cancel, mrCancel) at (100,10), every click and change written to Log.
class ButtonsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = new TForm(nullptr);
        Form->SetClientSize(300, 200);
        Ok = AddButton(QStringLiteral("Ok"), TRectF(10, 10, 90, 40));
        Ok->SetDefault(true);
        Ok->SetModalResult(mrOk);
        Cancel = AddButton(QStringLiteral("Cancel"), TRectF(100, 10, 180, 40));
        Cancel->SetCancel(true);
        Cancel->SetModalResult(mrCancel);
    }
    void TearDown() override { Form->Free(); }

    TButton* AddButton(const QString& Name, const TRectF& R)
    {
        auto* B = new TButton(Form);
        B->SetName(Name);
        B->SetText(Name);
        B->SetParent(Form);
        B->SetBoundsRect(R);
        B->SetOnClick(TNotifyEvent([this, B](TObject*) {
            Log << QStringLiteral("%1.Click(modal %2, pressed %3)")
                       .arg(B->Name())
                       .arg(Form->ModalResult())
                       .arg(B->IsPressed());
        }));
        return B;
    }

    void ClickAt(float X, float Y, float UpX = -1, float UpY = -1)
    {
        Form->MouseMove({}, X, Y);
        Form->MouseDown(mbLeft, ssLeft, X, Y);
        Form->MouseUp(mbLeft, {}, UpX < 0 ? X : UpX, UpY < 0 ? Y : UpY);
    }

    /// Sends a key to the form; returns whether something consumed it.
    bool Press(uint16_t Key, QChar Char = QChar())
    {
        Form->KeyDown(Key, Char, {});
        return Key == 0;
    }

    QStringList Take()
    {
        QStringList Result = Log;
        Log.clear();
        return Result;
    }

    TAlphaColor Pixel(float X, float Y)
    {
        std::unique_ptr<TBitmap> Shot(Form->MakeScreenshot());
        return PixelAt(*Shot, int32_t(X), int32_t(Y));
    }

    QStringList Log;
    TForm* Form = nullptr;
    TButton* Ok = nullptr;
    TButton* Cancel = nullptr;
};

} // namespace

TEST_F(ButtonsTest, ClickSetsTheModalResultBeforeOnClickAndOnlyWhenReleasedOverTheButton)
{
    ClickAt(50, 25);
    EXPECT_EQ(Take(), QStringList { "Ok.Click(modal 1, pressed 0)" });
    EXPECT_EQ(Form->ModalResult(), mrOk);

    // A handler may refuse to close by resetting the result it was given.
    Form->SetModalResult(mrNone);
    Ok->SetOnClick(TNotifyEvent([this](TObject*) { Form->SetModalResult(mrNone); }));
    ClickAt(50, 25);
    EXPECT_EQ(Form->ModalResult(), mrNone);

    // Released outside the button: no click; a button without a modal result leaves it alone.
    Cancel->SetModalResult(mrNone);
    ClickAt(140, 25, 250, 150);
    EXPECT_TRUE(Take().isEmpty());
    ClickAt(140, 25);
    EXPECT_EQ(Take(), QStringList { "Cancel.Click(modal 0, pressed 0)" });
    EXPECT_EQ(Form->ModalResult(), mrNone);
}

TEST_F(ButtonsTest, ReturnAndEscapeReachTheDefaultAndCancelButtonsUnlessAFocusedButtonTakesThem)
{
    // Nothing focused: Return clicks the default button, Escape the cancel button.
    EXPECT_TRUE(Press(vkReturn));
    EXPECT_TRUE(Press(vkEscape));
    EXPECT_EQ(Take(), (QStringList { "Ok.Click(modal 1, pressed 0)", "Cancel.Click(modal 2, pressed 0)" }));

    // A focused button clicks itself on Return and Space; the default button stays out of it.
    Cancel->SetFocus();
    EXPECT_TRUE(Press(vkReturn));
    EXPECT_TRUE(Press(vkSpace, QLatin1Char(' ')));
    EXPECT_EQ(Take(), (QStringList { "Cancel.Click(modal 2, pressed 0)", "Cancel.Click(modal 2, pressed 0)" }));
    Cancel->ResetFocus();

    // Hidden or disabled roles do not answer; other keys and modified ones pass by.
    Ok->SetEnabled(false);
    Cancel->SetVisible(false);
    EXPECT_FALSE(Press(vkReturn));
    EXPECT_FALSE(Press(vkEscape));
    Ok->SetEnabled(true);
    uint16_t Key = vkReturn;
    QChar Char;
    Form->KeyDown(Key, Char, ssAlt);
    EXPECT_EQ(Key, vkReturn);
    EXPECT_FALSE(Press(vkF2));
    EXPECT_TRUE(Take().isEmpty());
}

TEST_F(ButtonsTest, StaysPressedTogglesBeforeOnClickAndSpeedButtonGroupsKeepOnePressed)
{
    Ok->SetModalResult(mrNone);
    Ok->SetStaysPressed(true);
    ClickAt(50, 25);
    ClickAt(50, 25);
    EXPECT_EQ(Take(), (QStringList { "Ok.Click(modal 0, pressed 1)", "Ok.Click(modal 0, pressed 0)" }));
    Ok->SetIsPressed(true);
    Ok->SetStaysPressed(false);
    EXPECT_FALSE(Ok->IsPressed());

    TSpeedButton* Speed[3];
    for (int32_t I = 0; I < 3; ++I) {
        Speed[I] = new TSpeedButton(Form);
        Speed[I]->SetParent(Form);
        Speed[I]->SetBounds(10 + 30 * I, 100, 25, 25);
        Speed[I]->SetStaysPressed(true);
        Speed[I]->SetGroupName(I < 2 ? QStringLiteral("Size") : QStringLiteral("Other"));
    }
    EXPECT_FALSE(Speed[0]->CanFocus());
    Speed[2]->SetIsPressed(true);
    ClickAt(20, 110);
    EXPECT_TRUE(Speed[0]->IsPressed());
    ClickAt(50, 110);
    EXPECT_FALSE(Speed[0]->IsPressed());
    EXPECT_TRUE(Speed[1]->IsPressed());
    EXPECT_TRUE(Speed[2]->IsPressed()); // another group
    // Pressing the pressed button of a group keeps it pressed.
    ClickAt(50, 110);
    EXPECT_TRUE(Speed[1]->IsPressed());
}

TEST_F(ButtonsTest, StreamsKeepTheRolesAndLeaveTheCentredCaptionOut)
{
    RegisterFrameworkClasses();
    Form->SetName(QStringLiteral("ButtonForm"));
    Ok->SetOnClick(nullptr);
    Cancel->SetOnClick(nullptr);
    const QString Written = WriteComponentText(Form);
    // A centred caption is the button's default, so it is not written.
    EXPECT_FALSE(Written.contains(QStringLiteral("HorzAlign")));
    EXPECT_FALSE(Written.contains(QStringLiteral("CanFocus")));
    Form->Free();
    Form = nullptr;

    std::unique_ptr<TComponent, void (*)(TComponent*)> Back(
        ReadComponentText(Written), [](TComponent* C) { C->Free(); });
    ASSERT_TRUE(Back);
    Form = dynamic_cast<TForm*>(Back.release());
    ASSERT_TRUE(Form);
    auto* ReadOk = dynamic_cast<TButton*>(Form->FindComponent(QStringLiteral("Ok")));
    auto* ReadCancel = dynamic_cast<TButton*>(Form->FindComponent(QStringLiteral("Cancel")));
    ASSERT_TRUE(ReadOk && ReadCancel);
    EXPECT_TRUE(ReadOk->Default());
    EXPECT_EQ(ReadOk->ModalResult(), mrOk);
    EXPECT_TRUE(ReadCancel->Cancel());
    EXPECT_EQ(ReadCancel->ModalResult(), mrCancel);
    EXPECT_EQ(ReadOk->ResultingTextSettings()->HorzAlign(), TTextAlign::Center);
    EXPECT_EQ(WriteComponentText(Form), Written);
}

TEST_F(ButtonsTest, ActionsGiveTheirCaptionAndRunOnClick)
{
    auto* Action = new TAction(Form);
    Action->SetCaption(QStringLiteral("Apply"));
    int32_t Executed = 0;
    Action->SetOnExecute(TNotifyEvent([&](TObject*) { ++Executed; }));
    auto* B = new TButton(Form);
    B->SetParent(Form);
    B->SetBounds(10, 150, 80, 30);
    B->SetAction(Action);
    EXPECT_EQ(B->Text(), QStringLiteral("Apply"));
    ClickAt(50, 165);
    EXPECT_EQ(Executed, 1);
}

TEST_F(ButtonsTest, LooksFollowTheStateAndTheStyle)
{
    const TStylePalette& Light = StylePalette(TStyleLook::Light);
    // A point of the face well clear of the caption and the border.
    const float X = 14, Y = 25;
    EXPECT_TRUE(Near(Pixel(X, Y), Light.ControlFill));

    Form->MouseMove({}, X, Y);
    EXPECT_TRUE(Near(Pixel(X, Y), Light.ControlHot));
    Form->MouseDown(mbLeft, ssLeft, X, Y);
    const TAlphaColor PressedFace = MixColors(Light.ControlFill, Light.Accent, 0.35f);
    EXPECT_TRUE(Near(Pixel(X, Y), PressedFace));
    // Dragged off, the face lets go; back on, it shows pressed again.
    Form->MouseMove(ssLeft, 250, 150);
    EXPECT_TRUE(Near(Pixel(X, Y), Light.ControlFill));
    Form->MouseMove(ssLeft, X, Y);
    EXPECT_TRUE(Near(Pixel(X, Y), PressedFace));
    Form->MouseUp(mbLeft, {}, X, Y);
    Form->MouseMove({}, 250, 150);

    // Focus (which the press gave) draws the ring on the edge of the face.
    EXPECT_TRUE(Ok->IsFocused());
    EXPECT_TRUE(Near(Pixel(11, 25), Light.FocusRing, 40));
    Ok->ResetFocus();
    EXPECT_FALSE(Near(Pixel(11, 25), Light.FocusRing, 40));
    Ok->SetFocus();
    EXPECT_TRUE(Near(Pixel(11, 25), Light.FocusRing, 40));

    // Disabled, the face fades into the form's background.
    Cancel->SetEnabled(false);
    const TAlphaColor Faded = Pixel(104, 25);
    EXPECT_FALSE(Near(Faded, Light.ControlFill));
    EXPECT_TRUE(Near(Faded, MixColors(Light.Background, Light.ControlFill, DisabledOpacity), 8));

    // The dark look's face.
    auto* Dark = new TStyleBook(Form);
    Dark->SetLook(TStyleLook::Dark);
    Form->SetStyleBook(Dark);
    EXPECT_TRUE(Near(Pixel(X + 100, Y),
        MixColors(
            StylePalette(TStyleLook::Dark).Background, StylePalette(TStyleLook::Dark).ControlFill, DisabledOpacity),
        8));
    Cancel->SetEnabled(true);
    EXPECT_TRUE(Near(Pixel(X + 100, Y), StylePalette(TStyleLook::Dark).ControlFill));
}

TEST_F(ButtonsTest, ImageSitsLeftOfTheCaptionOrCentredWithoutOne)
{
    auto* List = new TImageList(Form);
    auto Red = std::make_unique<TBitmap>(16, 16);
    Red->Clear(0xFFFF0000);
    ASSERT_EQ(List->AddOrSet(QStringLiteral("Red"), { 1 }, { Red.get() }), 0);
    auto* B = new TButton(Form);
    B->SetParent(Form);
    B->SetBounds(10, 100, 120, 40);
    B->SetText(QStringLiteral("Go"));
    B->SetImages(List);
    EXPECT_TRUE(B->ImageRect().IsEmpty()); // no index yet
    B->SetImageIndex(0);
    const TRectF WithText = B->ImageRect();
    ASSERT_FALSE(WithText.IsEmpty());
    EXPECT_LT(WithText.Right, 60);
    EXPECT_TRUE(Near(Pixel(10 + (WithText.Left + WithText.Right) / 2, 100 + 20), 0xFFFF0000));
    B->SetText(QString());
    EXPECT_TRUE(Near(Pixel(10 + 60, 100 + 20), 0xFFFF0000));
    // Freeing the list leaves the button without one.
    List->Free();
    EXPECT_EQ(B->Images(), nullptr);
    EXPECT_TRUE(B->ImageRect().IsEmpty());
}
