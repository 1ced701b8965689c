// The stock controls' shared look in both built-in books: every focusable control shows a soft
// primary ring while it has the focus and loses it after, and the look keeps the sizes and
// content areas the controls were laid out for.

#include "framework/Buttons.h"
#include "framework/ColorComboBox.h"
#include "framework/ComboBox.h"
#include "framework/DateTimeEdit.h"
#include "framework/Edit.h"
#include "framework/Forms.h"
#include "framework/ListBox.h"
#include "framework/Memo.h"
#include "framework/NumberBox.h"
#include "framework/Styles.h"
#include "framework/Toggles.h"
#include "framework/TrackBar.h"

#include "tests/PixelProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace fw;

namespace {

constexpr float Left = 20;
constexpr float Top = 20;

struct TFocusCase {
    const char* Name;
    std::function<TControl*(TForm*)> Make;
};

template <class T> T* Make(TForm* Form)
{
    auto* C = new T(Form);
    C->SetParent(Form);
    C->Position()->SetPoint(TPointF(Left, Top));
    return C;
}

/// A control drawn in the primary colour, which the ring must still stand out from.
template <class T> TControl* MakeChecked(TForm* Form)
{
    T* C = Make<T>(Form);
    C->SetIsChecked(true);
    return C;
}

const TFocusCase FocusCases[] = {
    { "edit", &Make<TEdit> },
    { "memo", &Make<TMemo> },
    { "number box", &Make<TNumberBox> },
    { "combo box", &Make<TComboBox> },
    { "colour combo box", &Make<TColorComboBox> },
    { "date edit", &Make<TDateEdit> },
    { "time edit", &Make<TTimeEdit> },
    { "list box", &Make<TListBox> },
    { "check box", &Make<TCheckBox> },
    { "radio button", &Make<TRadioButton> },
    { "switch", &Make<TSwitch> },
    { "switch, on", &MakeChecked<TSwitch> },
    { "check box, checked", &MakeChecked<TCheckBox> },
    { "track bar", &Make<TTrackBar> },
    { "button", &Make<TButton> },
};

/// The control's own pixels, row by row.
QList<TAlphaColor> ControlPixels(TForm& Form, const TControl* C)
{
    std::unique_ptr<TBitmap> Shot(Form.MakeScreenshot());
    QList<TAlphaColor> Pixels;
    for (int32_t Y = int32_t(Top); Y < int32_t(Top + C->Height()); ++Y)
        for (int32_t X = int32_t(Left); X < int32_t(Left + C->Width()); ++X)
            Pixels.append(PixelAt(*Shot, X, Y));
    return Pixels;
}

/// The pixel on the ring: the middle of the control's top edge, one pixel in, clear of text,
/// arrows, thumbs and rows in every control.
TAlphaColor RingPixel(TForm& Form, const TControl* C)
{
    std::unique_ptr<TBitmap> Shot(Form.MakeScreenshot());
    return PixelAt(*Shot, int32_t(Left + C->Width() / 2), int32_t(Top + 1));
}

} // namespace

// Focus was invisible on the combo box, the date edit and the list box: they drew the same
// pixels focused and unfocused.
TEST(StockLookTest, EveryFocusableControlShowsAPrimaryRingOnlyWhileFocused)
{
    for (const TStyleLook Look : { TStyleLook::Light, TStyleLook::Dark })
        for (const TFocusCase& Case : FocusCases) {
            SCOPED_TRACE(std::string(Case.Name) + (Look == TStyleLook::Dark ? ", dark" : ", light"));
            TForm Form(nullptr);
            Form.SetClientSize(400, 300);
            auto* Book = new TStyleBook(&Form);
            Book->SetLook(Look);
            Form.SetStyleBook(Book);
            TControl* C = Case.Make(&Form);
            auto* Other = new TButton(&Form);
            Other->SetParent(&Form);
            Other->Position()->SetPoint(TPointF(300, 260));

            const TAlphaColor Unfocused = RingPixel(Form, C);
            const QList<TAlphaColor> UnfocusedPixels = ControlPixels(Form, C);
            C->SetFocus();
            ASSERT_TRUE(C->IsFocused());
            const TAlphaColorRec Focused(RingPixel(Form, C));
            EXPECT_NE(Focused.Color(), Unfocused);
            EXPECT_GT(int32_t(Focused.B), int32_t(Focused.R) + 60); // the primary colour shows

            Other->SetFocus();
            // No trace of the focus is left: the time edit kept its field highlighted after it.
            EXPECT_TRUE(ControlPixels(Form, C) == UnfocusedPixels);
        }
}

TEST(StockLookTest, TheLookKeepsDefaultSizesAndTheEditsContentArea)
{
    for (const TStyleLook Look : { TStyleLook::Light, TStyleLook::Dark }) {
        SCOPED_TRACE(Look == TStyleLook::Dark ? "dark" : "light");
        TForm Form(nullptr);
        auto* Book = new TStyleBook(&Form);
        Book->SetLook(Look);
        Form.SetStyleBook(Book);
        const struct {
            TStyledControl* Control;
            TSizeF Size;
        } Sizes[] = {
            { Make<TEdit>(&Form), { 100, 22 } },
            { Make<TComboBox>(&Form), { 120, 22 } },
            { Make<TDateEdit>(&Form), { 100, 22 } },
            { Make<TCheckBox>(&Form), { 120, 19 } },
            { Make<TListBox>(&Form), { 200, 200 } },
            { Make<TMemo>(&Form), { 200, 100 } },
        };
        for (const auto& S : Sizes) {
            S.Control->ApplyStyleLookup();
            EXPECT_EQ(S.Control->Width(), S.Size.Width) << S.Control->ClassName().toStdString();
            EXPECT_EQ(S.Control->Height(), S.Size.Height) << S.Control->ClassName().toStdString();
        }
        // Owners of edits move the content part's margins to make room and expect these.
        auto* Content = dynamic_cast<TControl*>(Sizes[0].Control->FindStyleResource(QStringLiteral("content")));
        ASSERT_NE(Content, nullptr);
        EXPECT_EQ(Content->Margins()->Rect(), TRectF(3, 2, 3, 2));
        EXPECT_EQ(Content->ConvertLocalPointTo(Sizes[0].Control, TPointF(0, 0)), TPointF(4, 3));
        EXPECT_EQ(Content->Width(), 100 - 2 * 4);
        EXPECT_EQ(Content->Height(), 22 - 2 * 3);
    }
}
