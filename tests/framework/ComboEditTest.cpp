// The combo edit: lines and text kept in step, keys that pick lines, the drop-down opened by its
// button and keys and closed by a choice or Escape, and streams.

#include "framework/ComboEdit.h"
#include "framework/DropDown.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/ListBox.h"

#include <gtest/gtest.h>

#include <memory>

using namespace fw;

namespace {

class ComboEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = new TForm(nullptr);
        Form->SetClientSize(300, 300);
        Combo = new TComboEdit(Form);
        Combo->SetParent(Form);
        Combo->SetBounds(10, 10, 200, 30);
        Combo->Items()->SetText("The Red Lion\nThe Crown\nThe Plough");
        Combo->SetOnChange([this](TObject*) { Log.append("Change:" + Combo->Text()); });
        Combo->SetOnClosePopup([this](TObject*) { Log.append("Close"); });
    }
    void TearDown() override { Form->Free(); }

    void Press(uint16_t Key, TShiftState Shift = {})
    {
        QChar Char;
        Form->KeyDown(Key, Char, Shift);
    }
    void ClickAt(const TPointF& P)
    {
        Form->MouseDown(TMouseButton::mbLeft, {}, P.X, P.Y);
        Form->MouseUp(TMouseButton::mbLeft, {}, P.X, P.Y);
    }
    QStringList Take()
    {
        QStringList Result = Log;
        Log.clear();
        return Result;
    }

    TForm* Form = nullptr;
    TComboEdit* Combo = nullptr;
    QStringList Log;
};

TEST_F(ComboEditTest, ItemIndexAndTextFollowEachOther)
{
    EXPECT_EQ(Combo->ItemIndex(), -1);
    Combo->SetItemIndex(1);
    EXPECT_EQ(Combo->Text(), QStringLiteral("The Crown"));
    EXPECT_EQ(Take(), QStringList { "Change:The Crown" });

    Combo->SetText("the plough"); // a line, whatever the case
    EXPECT_EQ(Combo->ItemIndex(), 2);
    Combo->SetText("The Swan"); // free text is allowed and matches no line
    EXPECT_EQ(Combo->ItemIndex(), -1);
    Combo->SetItemIndex(7); // outside the lines: no choice, the text stays
    EXPECT_EQ(Combo->Text(), QStringLiteral("The Swan"));

    Log.clear();
    Combo->SetFocus();
    Press(vkDown);
    Press(vkDown);
    Press(vkUp);
    Press(vkUp);
    Press(vkUp); // already at the first line
    EXPECT_EQ(Take(), (QStringList { "Change:The Red Lion", "Change:The Crown", "Change:The Red Lion" }));
}

TEST_F(ComboEditTest, DropDownOpensByButtonAndKeysAndClosesOnAChoice)
{
    TEditButton* Button = Combo->DropDownButton();
    ASSERT_NE(Button, nullptr);
    EXPECT_EQ(Button->Parent(), Combo->ButtonsContent());
    Combo->SetFocus();
    ClickAt(Button->AbsoluteRect().CenterPoint());
    ASSERT_TRUE(Combo->DroppedDown());
    const TRectF Box = Combo->Popup()->PopupRect();
    EXPECT_GE(Box.Top, Combo->AbsoluteRect().Bottom - 0.5f); // below the edit

    // A click on the second line picks it and closes the list.
    TListBoxItem* Item = Combo->ListBox()->ListItems(1);
    ASSERT_NE(Item, nullptr);
    ClickAt(Item->AbsoluteRect().CenterPoint());
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_EQ(Combo->Popup()->CloseReason(), TDropDownCloseReason::Choice);
    EXPECT_EQ(Take(), (QStringList { "Change:The Crown", "Close" }));
    EXPECT_EQ(Combo->ItemIndex(), 1);

    Press(vkF4);
    EXPECT_TRUE(Combo->DroppedDown());
    Press(vkEscape);
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_EQ(Combo->Popup()->CloseReason(), TDropDownCloseReason::Escape);
    Press(vkDown, ssAlt);
    EXPECT_TRUE(Combo->DroppedDown());
    Press(vkDown, ssAlt);
    EXPECT_FALSE(Combo->DroppedDown());
}

TEST_F(ComboEditTest, StreamsKeepTheLinesAndTheText)
{
    RegisterFrameworkClasses();
    Form->SetName("ComboForm");
    Combo->SetName("Club");
    Combo->SetText("The Red Lion");
    const QString Text = WriteComponentText(Form);
    EXPECT_TRUE(Text.contains(QStringLiteral("Items.Strings = (")));
    EXPECT_FALSE(Text.contains(QStringLiteral("ItemIndex")));
    EXPECT_FALSE(Text.contains(QStringLiteral("TListBox"))); // the list is the combo edit's own part
    std::unique_ptr<TComponent> Copy(ReadComponentText(Text));
    auto* Read = dynamic_cast<TComboEdit*>(Copy->FindComponent("Club"));
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->Items()->ToStringList(), Combo->Items()->ToStringList());
    EXPECT_EQ(Read->Text(), QStringLiteral("The Red Lion"));
    EXPECT_EQ(Read->ItemIndex(), 0);
}

} // namespace
