// The colour combo box: the named colours, Color and its OnChange, streams, and the swatch.

#include "framework/ColorComboBox.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Styles.h"

#include "tests/PixelProbe.h"

#include <gtest/gtest.h>

#include <memory>

using namespace fw;

namespace {

TEST(ColorComboBoxNames, TheTableIsSortedAndBothWaysAgree)
{
    const QList<TNamedColor>& Colors = NamedColors();
    // A short table stops the test here, since the loop and lookups below would say little about
    // it. 140 is a floor, so names can be added freely.
    ASSERT_GE(Colors.size(), 140);
    // Strictly less between neighbours checks order and uniqueness together: two names that differ
    // only in case would compare as 0 and fail.
    for (qsizetype I = 1; I < Colors.size(); ++I)
        EXPECT_LT(
            QString::fromLatin1(Colors[I - 1].Name).compare(QLatin1String(Colors[I].Name), Qt::CaseInsensitive), 0);
    // An unknown name and an empty one both give 0, so 0 stands for "no colour" in NameToColor, as
    // it does in Color() when nothing is chosen.
    const struct {
        const char* Name;
        TAlphaColor Color;
    } Cases[] = {
        { "Red", 0xFFFF0000 },
        { "rebeccapurple", 0 }, // not in the table
        { "cornflowerblue", 0xFF6495ED }, // case does not matter
        { "", 0 },
    };
    for (const auto& C : Cases)
        EXPECT_EQ(NameToColor(QLatin1String(C.Name)), C.Color) << C.Name;
    // The reverse lookup compares the whole value, alpha included: 0x80FF0000 differs from Red,
    // 0xFFFF0000, only in its alpha byte and still finds nothing.
    EXPECT_EQ(ColorToName(0xFF008000), QStringLiteral("Green"));
    EXPECT_EQ(ColorToName(0x80FF0000), QString()); // translucent red has no name
}

class ColorComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetName(QStringLiteral("ColourForm"));
        Form->SetClientSize(300, 300);
        // The form owns the combo, so this raw pointer is valid only until Form is reset.
        Combo = new TColorComboBox(Form.get());
        Combo->SetName(QStringLiteral("Colour1"));
        Combo->SetParent(Form.get());
        Combo->SetBounds(10, 10, 150, 24);
        Combo->SetOnChange([this](TObject*) { ++Changes; });
    }

    std::unique_ptr<TForm> Form;
    TColorComboBox* Combo = nullptr;
    int32_t Changes = 0;
};

TEST_F(ColorComboBoxTest, ColorChoosesItsLine)
{
    EXPECT_EQ(Combo->Color(), 0u);
    EXPECT_EQ(Combo->Count(), NamedColors().size());
    Combo->SetColor(0xFFFF0000);
    EXPECT_EQ(Combo->Text(), QStringLiteral("Red"));
    EXPECT_EQ(Combo->Color(), 0xFFFF0000u);
    Combo->SetColor(0xFFFF0000);
    // The second SetColor names the line already chosen, so it fires nothing.
    EXPECT_EQ(Changes, 1);
    Combo->SetColor(0xFF123456); // no such line: nothing chosen
    EXPECT_EQ(Combo->ItemIndex(), -1);
    EXPECT_EQ(Combo->Color(), 0u);
    Combo->SetItemIndex(Combo->Items()->IndexOf(QStringLiteral("Navy")));
    EXPECT_EQ(Combo->Color(), 0xFF000080u);
    Combo->SetColor(0);
    EXPECT_EQ(Combo->ItemIndex(), -1);
    // The four changes are Red, the drop to -1 for the unknown colour, Navy chosen by index, and
    // the drop to -1 for colour 0.
    EXPECT_EQ(Changes, 4);
}

TEST_F(ColorComboBoxTest, StreamsKeepOnlyTheColour)
{
    RegisterFrameworkClasses();
    Combo->SetColor(0xFFFF0000);
    const QString Text = WriteComponentText(Form.get());
    EXPECT_FALSE(Text.contains(QStringLiteral("Items"))) << Text.toStdString();
    EXPECT_FALSE(Text.contains(QStringLiteral("TListBoxItem"))) << Text.toStdString();
    // The form read back is also called ColourForm, so the first one goes before it is created.
    // Combo dangles from here on.
    Form.reset();
    std::unique_ptr<TComponent> Back(ReadComponentText(Text));
    auto* Read = dynamic_cast<TColorComboBox*>(Back->FindComponent(QStringLiteral("Colour1")));
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->Color(), 0xFFFF0000u);
    EXPECT_EQ(Read->Text(), QStringLiteral("Red"));
    // Writing the read form again must give the same text, which catches a property that is lost
    // or altered on the way.
    EXPECT_EQ(WriteComponentText(Back.get()), Text);
}

TEST_F(ColorComboBoxTest, TheSwatchShowsTheColourInEitherLook)
{
    Combo->SetColor(0xFF0000FF);
    for (const TStyleLook Look : { TStyleLook::Light, TStyleLook::Dark }) {
        SCOPED_TRACE(int(Look));
        auto* Book = new TStyleBook(Form.get());
        Book->SetLook(Look);
        Form->SetStyleBook(Book);
        // Opened before the shot, so that one picture holds both the box and its list.
        Combo->DropDown();
        std::unique_ptr<TBitmap> Shot(Form->MakeScreenshot());
        EXPECT_EQ(PixelAt(*Shot, 10 + 15, 10 + 12), 0xFF0000FFu); // the box's swatch
        EXPECT_EQ(PixelAt(*Shot, 10 + 100, 10 + 4), StylePalette(Look).EditFill);
        // The open list draws each line's swatch, over the chosen line's highlight too.
        for (TListBoxItem* Item : { Combo->Selected(), Combo->ListBox()->ListItems(Combo->ItemIndex() + 1) }) {
            // The point lies in the item's own coordinates and is mapped to the form's, because
            // the shot covers the whole form.
            const TPointF P = Item->LocalToAbsolute(TPointF(10, 9));
            EXPECT_EQ(PixelAt(*Shot, int32_t(P.X), int32_t(P.Y)), dynamic_cast<TColorListBoxItem*>(Item)->Color());
        }
        Combo->CloseDropDown();
        // The form lets go of the book before the book is freed, so it never holds a dead one
        // between looks.
        Form->SetStyleBook(nullptr);
        Book->Free();
    }
}

} // namespace
