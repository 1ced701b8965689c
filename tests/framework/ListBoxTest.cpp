// The list box: its items and their Items view, selection from code, keys and clicks,
// scrolling, streams and the look of a selected item.

#include "framework/ListBox.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/ImageList.h"
#include "framework/ScrollBar.h"
#include "framework/Styles.h"

#include "tests/PixelProbe.h"

#include <gtest/gtest.h>

#include <memory>

using namespace fw;

namespace {

class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetClientSize(300, 300);
        List = new TListBox(Form.get());
        List->SetParent(Form.get());
        List->SetBounds(10, 10, 150, 102); // 100 pixels inside the frame: five rows of 20
        List->SetItemHeight(20);
        List->SetOnChange([this](TObject*) { ++Changes; });
    }

    void Fill(int32_t N)
    {
        List->BeginUpdate();
        for (int32_t I = 0; I < N; ++I)
            List->Items()->Add(QStringLiteral("Item %1").arg(I));
        List->EndUpdate();
    }

    void Press(uint16_t Key)
    {
        QChar Char;
        Form->KeyDown(Key, Char, {});
    }

    void Click(float X, float Y)
    {
        Form->MouseDown(mbLeft, ssLeft, X, Y);
        Form->MouseUp(mbLeft, {}, X, Y);
    }

    std::unique_ptr<TForm> Form;
    TListBox* List = nullptr;
    int32_t Changes = 0;
};

TEST_F(ListBoxTest, ItemsAndItemObjectsAreOneList)
{
    int32_t StringChanges = 0;
    List->Items()->SetOnChange([&](TObject*) { ++StringChanges; });
    List->Items()->Add(QStringLiteral("One"));
    auto* Made = new TListBoxItem(Form.get());
    Made->SetText(QStringLiteral("Two"));
    Made->SetParent(List);
    EXPECT_EQ(StringChanges, 2);
    EXPECT_EQ(Made->ListBox(), List);
    EXPECT_EQ(Made->Index(), 1);
    EXPECT_EQ(List->Items()->Text(), QStringLiteral("One\nTwo"));

    List->Items()->SetStrings(0, QStringLiteral("First"));
    EXPECT_EQ(List->ListItems(0)->Text(), QStringLiteral("First"));
    List->Items()->Insert(0, QStringLiteral("Zero"));
    EXPECT_EQ(Made->Index(), 2);
    Made->SetIndex(0);
    EXPECT_EQ(List->Items()->Text(), QStringLiteral("Two\nZero\nFirst"));
    // Items are laid out one under another in their order.
    EXPECT_EQ(List->ListItems(1)->Position()->Y(), 20);

    List->Items()->Delete(0); // frees the item made in code
    EXPECT_EQ(List->Count(), 2);
    EXPECT_THROW(List->Items()->Strings(5), EListError);
    List->Clear();
    EXPECT_EQ(List->Count(), 0);
    EXPECT_EQ(List->Items()->Count(), 0);
}

TEST_F(ListBoxTest, ItemIndexFromCodeFiresOnChangeOnlyOnAChange)
{
    Fill(3);
    const struct {
        int32_t Set;
        int32_t Expected;
        int32_t Changes;
    } Cases[] = {
        { 1, 1, 1 },
        { 1, 1, 1 }, // the same index again: no event
        { 2, 2, 2 },
        { 7, -1, 3 }, // outside the items: no selection
        { -5, -1, 3 },
        { 0, 0, 4 },
    };
    for (const auto& C : Cases) {
        List->SetItemIndex(C.Set);
        EXPECT_EQ(List->ItemIndex(), C.Expected) << C.Set;
        EXPECT_EQ(Changes, C.Changes) << C.Set;
    }
    EXPECT_TRUE(List->ListItems(0)->IsSelected());
    EXPECT_EQ(List->Selected(), List->ListItems(0));

    // Selecting through an item moves the one selection; inserting before it shifts the index.
    List->ListItems(2)->SetIsSelected(true);
    EXPECT_EQ(List->ItemIndex(), 2);
    EXPECT_FALSE(List->ListItems(0)->IsSelected());
    List->Items()->Insert(0, QStringLiteral("New"));
    EXPECT_EQ(List->ItemIndex(), 3);
    const int32_t Before = Changes;
    List->Items()->Delete(3); // the selected line goes
    EXPECT_EQ(List->ItemIndex(), -1);
    EXPECT_EQ(Changes, Before + 1);
}

TEST_F(ListBoxTest, KeysMoveTheSelectionAndKeepItInView)
{
    Fill(20);
    List->SetFocus();
    const struct {
        uint16_t Key;
        int32_t Expected;
    } Steps[] = {
        { vkDown, 0 }, // nothing selected: the first
        { vkDown, 1 },
        { vkUp, 0 },
        { vkUp, 0 }, // stays at the top
        { vkNext, 4 }, // a page is a viewport of rows less one
        { vkEnd, 19 },
        { vkDown, 19 },
        { vkPrior, 15 },
        { vkHome, 0 },
    };
    for (const auto& S : Steps) {
        Press(S.Key);
        EXPECT_EQ(List->ItemIndex(), S.Expected) << S.Key;
        // The selected row is always whole in view.
        const float Top = List->Selected()->Position()->Y();
        EXPECT_GE(Top, List->ViewportPosition()) << S.Key;
        EXPECT_LE(Top + 20, List->ViewportPosition() + List->ViewportHeight()) << S.Key;
    }
    // Keys the list does not use go on to the form.
    uint16_t Key = vkLeft;
    QChar Char;
    Form->KeyDown(Key, Char, {});
    EXPECT_EQ(Key, vkLeft);
}

TEST_F(ListBoxTest, AClickSelectsTheRowUnderThePointer)
{
    Fill(20);
    TListBoxItem* Clicked = nullptr;
    int32_t Clicks = 0;
    List->SetOnClick([&](TObject*) { ++Clicks; });
    List->SetOnItemClick([&](TCustomListBox*, TListBoxItem* Item) { Clicked = Item; });
    Click(50, 11 + 2 * 20 + 5); // the third row
    EXPECT_EQ(List->ItemIndex(), 2);
    EXPECT_EQ(Clicked, List->ListItems(2));
    EXPECT_EQ(Clicks, 1);
    EXPECT_TRUE(List->IsFocused());
    EXPECT_EQ(Changes, 1);

    // Scrolled by the wheel, the same point is another row.
    bool Handled = false;
    Form->MouseMove({}, 50, 60);
    Form->MouseWheel({}, -120, Handled);
    EXPECT_TRUE(Handled);
    EXPECT_EQ(List->ViewportPosition(), 60); // three rows a notch
    Click(50, 11 + 2 * 20 + 5);
    EXPECT_EQ(List->ItemIndex(), 5);
    // Scrolling stops at the ends.
    for (int32_t I = 0; I < 10; ++I)
        Form->MouseWheel({}, -120, Handled = false);
    EXPECT_EQ(List->ViewportPosition(), 20 * 20 - 100);
}

TEST_F(ListBoxTest, TheScrollBarShowsOnlyWhenTheItemsOverflow)
{
    Fill(5);
    ASSERT_NE(List->VScrollBar(), nullptr);
    EXPECT_FALSE(List->VScrollBar()->Visible());
    const float FullWidth = List->ListItems(0)->Width();
    List->Items()->Add(QStringLiteral("One more"));
    EXPECT_TRUE(List->VScrollBar()->Visible());
    EXPECT_LT(List->ListItems(0)->Width(), FullWidth);
    List->VScrollBar()->SetValue(20);
    EXPECT_EQ(List->ViewportPosition(), 20);
    List->Items()->Delete(5);
    EXPECT_FALSE(List->VScrollBar()->Visible());
    EXPECT_EQ(List->ViewportPosition(), 0);
}

TEST_F(ListBoxTest, StreamsKeepTheItemsAndTheSelection)
{
    RegisterFrameworkClasses();
    Form->SetName(QStringLiteral("ListForm"));
    List->SetName(QStringLiteral("List1"));
    Fill(3);
    List->SetItemIndex(2);
    List->ListItems(1)->SetImageIndex(4);
    const QString Text = WriteComponentText(Form.get());
    EXPECT_FALSE(Text.contains(QStringLiteral("Items.Strings"))) << Text.toStdString();
    // The rows' places and sizes are the list's to give, not the stream's.
    EXPECT_FALSE(Text.contains(QStringLiteral("Width = 148"))) << Text.toStdString();
    EXPECT_FALSE(Text.contains(QStringLiteral("Position.Y = 20"))) << Text.toStdString();

    Form.reset(); // the read form takes the same name
    std::unique_ptr<TComponent> Back(ReadComponentText(Text));
    auto* Read = dynamic_cast<TListBox*>(Back->FindComponent(QStringLiteral("List1")));
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->Items()->Text(), QStringLiteral("Item 0\nItem 1\nItem 2"));
    EXPECT_EQ(Read->ItemIndex(), 2);
    EXPECT_TRUE(Read->ListItems(2)->IsSelected());
    EXPECT_EQ(Read->ListItems(1)->ImageIndex(), 4);
    EXPECT_EQ(WriteComponentText(Back.get()), Text);
}

TEST_F(ListBoxTest, ASelectedRowShowsTheAccentInEitherLook)
{
    Fill(3);
    List->SetItemIndex(1);
    for (const TStyleLook Look : { TStyleLook::Light, TStyleLook::Dark }) {
        SCOPED_TRACE(int(Look));
        auto* Book = new TStyleBook(Form.get());
        Book->SetLook(Look);
        Form->SetStyleBook(Book);
        std::unique_ptr<TBitmap> Shot(Form->MakeScreenshot());
        const TStylePalette& P = StylePalette(Look);
        // An empty stretch of the list shows the edit fill, a selected row leans to the accent.
        EXPECT_EQ(PixelAt(*Shot, 150, 100), P.EditFill);
        const TAlphaColor Plain = PixelAt(*Shot, 150, 11 + 5);
        const TAlphaColor Selected = PixelAt(*Shot, 150, 11 + 20 + 5);
        EXPECT_EQ(Plain, P.EditFill);
        EXPECT_NE(Selected, P.EditFill);
        EXPECT_GT(int(Selected & 0xFF), int((Selected >> 16) & 0xFF)); // blue over red
        Form->SetStyleBook(nullptr);
        Book->Free();
    }
}

TEST_F(ListBoxTest, ItemsShowTheirImagesWhileTheListIsThere)
{
    Fill(2);
    auto* Images = new TImageList(Form.get());
    TBitmap Red(16, 16);
    Red.Clear(0xFFFF0000);
    Images->AddOrSet(QStringLiteral("Red"), { 1 }, { &Red });
    List->SetImages(Images);
    List->ListItems(1)->SetImageIndex(0);
    std::unique_ptr<TBitmap> Shot(Form->MakeScreenshot());
    // The image fills a square at the row's left; the row without one shows no image.
    EXPECT_EQ(PixelAt(*Shot, 11 + 10, 11 + 20 + 10), 0xFFFF0000u);
    EXPECT_NE(PixelAt(*Shot, 11 + 10, 11 + 10), 0xFFFF0000u);

    Images->Free(); // the list forgets it
    EXPECT_EQ(List->Images(), nullptr);
    Shot.reset(Form->MakeScreenshot());
    EXPECT_NE(PixelAt(*Shot, 11 + 10, 11 + 20 + 10), 0xFFFF0000u);
}

TEST_F(ListBoxTest, WithoutTheFocusEffectTheFocusedListLooksUnfocused)
{
    Fill(2);
    auto* Other = new TListBox(Form.get());
    Other->SetParent(Form.get());
    Other->SetBounds(180, 10, 100, 100);
    const auto Frame = [this] {
        std::unique_ptr<TBitmap> Shot(Form->MakeScreenshot());
        return PixelAt(*Shot, 10 + 75, 11); // the middle of the top edge, where the ring runs
    };
    const TAlphaColor Unfocused = Frame();
    List->SetFocus();
    ASSERT_TRUE(List->IsFocused());
    EXPECT_NE(Frame(), Unfocused);

    List->SetDisableFocusEffect(true); // the ring goes at once, the focus stays
    EXPECT_TRUE(List->IsFocused());
    EXPECT_EQ(Frame(), Unfocused);
    Other->SetFocus();
    List->SetFocus();
    EXPECT_EQ(Frame(), Unfocused);

    List->SetDisableFocusEffect(false);
    EXPECT_NE(Frame(), Unfocused);
}

} // namespace
