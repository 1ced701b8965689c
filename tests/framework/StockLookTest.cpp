// The stock controls' shared look in both built-in books: every focusable control shows a primary
// ring that stands out from the background, with a soft outer ring, while it has the focus and
// loses both after, and the look keeps the sizes and content areas the controls were laid out for.

#include "framework/Buttons.h"
#include "framework/ColorComboBox.h"
#include "framework/ComboBox.h"
#include "framework/DateTimeEdit.h"
#include "framework/Edit.h"
#include "framework/FocusRing.h"
#include "framework/Forms.h"
#include "framework/ListBox.h"
#include "framework/Memo.h"
#include "framework/NumberBox.h"
#include "framework/Styles.h"
#include "framework/Toggles.h"
#include "framework/TrackBar.h"

#include "tests/PixelProbe.h"

#include <gtest/gtest.h>

#include <cmath>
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

/// The pixels of the control and of the outer ring around it, row by row.
QList<TAlphaColor> ControlPixels(TForm& Form, const TControl* C)
{
    std::unique_ptr<TBitmap> Shot(Form.MakeScreenshot());
    QList<TAlphaColor> Pixels;
    const TRectF Area = FocusRingArea(C->AbsoluteRect());
    for (int32_t Y = int32_t(Area.Top); Y < int32_t(Area.Bottom); ++Y)
        for (int32_t X = int32_t(Area.Left); X < int32_t(Area.Right); ++X)
            Pixels.append(PixelAt(*Shot, X, Y));
    return Pixels;
}

/// The pixel on the ring: the middle of the control's top edge, one pixel in, clear of text,
/// arrows, thumbs and rows in every control. Outside gives the pixel two above the edge instead,
/// on the outer ring.
TAlphaColor RingPixel(TForm& Form, const TControl* C, bool Outside = false)
{
    std::unique_ptr<TBitmap> Shot(Form.MakeScreenshot());
    return PixelAt(*Shot, int32_t(Left + C->Width() / 2), int32_t(Outside ? Top - 2 : Top + 1));
}

/// The contrast ratio of two opaque colours, as accessibility guidelines define it.
double Contrast(TAlphaColor A, TAlphaColor B)
{
    const auto Luminance = [](TAlphaColor C) {
        const auto Channel = [](uint32_t V) {
            const double S = V / 255.0;
            return S <= 0.04045 ? S / 12.92 : std::pow((S + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * Channel((C >> 16) & 0xFF) + 0.7152 * Channel((C >> 8) & 0xFF) + 0.0722 * Channel(C & 0xFF);
    };
    const double LA = Luminance(A);
    const double LB = Luminance(B);
    return (std::max(LA, LB) + 0.05) / (std::min(LA, LB) + 0.05);
}

bool Covers(const TRectF& Outer, const TRectF& Inner)
{
    return Outer.Left <= Inner.Left && Outer.Top <= Inner.Top && Outer.Right >= Inner.Right
        && Outer.Bottom >= Inner.Bottom;
}

/// A form that keeps the areas its controls ask to have repainted.
class TRecordingForm : public TForm {
public:
    using TForm::TForm;
    void AddUpdateRect(const TRectF& R) override
    {
        Updated = Updated.IsEmpty() ? R : Updated.Union(R);
        TForm::AddUpdateRect(R);
    }
    TRectF Updated;
};

/// A form in Look with the control of Case at (Left, Top) and a button far from it to take the
/// focus away.
struct TLookFixture {
    TLookFixture(TStyleLook Look, const TFocusCase& Case)
    {
        Form.SetClientSize(400, 300);
        auto* Book = new TStyleBook(&Form);
        Book->SetLook(Look);
        Form.SetStyleBook(Book);
        Control = Case.Make(&Form);
        Other = new TButton(&Form);
        Other->SetParent(&Form);
        Other->Position()->SetPoint(TPointF(300, 260));
    }
    TRecordingForm Form { nullptr };
    TControl* Control = nullptr;
    TButton* Other = nullptr;
};

} // namespace

// Focus was invisible on the combo box, the date edit and the list box: they drew the same
// pixels focused and unfocused.
TEST(StockLookTest, EveryFocusableControlShowsAPrimaryRingOnlyWhileFocused)
{
    for (const TStyleLook Look : { TStyleLook::Light, TStyleLook::Dark })
        for (const TFocusCase& Case : FocusCases) {
            SCOPED_TRACE(std::string(Case.Name) + (Look == TStyleLook::Dark ? ", dark" : ", light"));
            TLookFixture F(Look, Case);
            TControl* C = F.Control;

            const TAlphaColor Unfocused = RingPixel(F.Form, C);
            const TAlphaColor Background = RingPixel(F.Form, C, true);
            const QList<TAlphaColor> UnfocusedPixels = ControlPixels(F.Form, C);
            C->SetFocus();
            ASSERT_TRUE(C->IsFocused());
            const TAlphaColorRec Focused(RingPixel(F.Form, C));
            EXPECT_NE(Focused.Color(), Unfocused);
            EXPECT_GT(int32_t(Focused.B), int32_t(Focused.R) + 60); // the primary colour shows
            // The lightened ring stood out from white by only 1.97:1, under the 3:1 a focus
            // indicator needs.
            EXPECT_GE(Contrast(Focused.Color(), Background), 3.0);
            // Outside the control the soft ring tints the background towards the primary colour.
            const TAlphaColorRec Outer(RingPixel(F.Form, C, true));
            const TAlphaColorRec Plain(Background);
            EXPECT_NE(Outer.Color(), Background);
            EXPECT_GT(int32_t(Outer.B) - int32_t(Outer.R), int32_t(Plain.B) - int32_t(Plain.R) + 20);

            F.Other->SetFocus();
            // No trace of the focus is left: the time edit kept its field highlighted after it.
            EXPECT_TRUE(ControlPixels(F.Form, C) == UnfocusedPixels);
        }
}

// The outer ring lies outside the control: the repaints of a focus change must reach it, and a
// repaint of only the area around the control must still draw it.
TEST(StockLookTest, RepaintsOfTheFocusCoverTheOuterRing)
{
    const TFocusCase& Case = FocusCases[7]; // the list box, which clips its children
    ASSERT_STREQ(Case.Name, "list box");
    TLookFixture F(TStyleLook::Light, Case);
    TControl* C = F.Control;
    std::unique_ptr<TBitmap> First(F.Form.MakeScreenshot()); // loads the look
    const TRectF Area = FocusRingArea(C->AbsoluteRect());

    F.Form.Updated = TRectF();
    C->SetFocus();
    EXPECT_TRUE(Covers(F.Form.Updated, Area));
    std::unique_ptr<TBitmap> Full(F.Form.MakeScreenshot());
    // Only a band above the control, clear of its edge, as a neighbour's repaint would renew it.
    TBitmap Band(400, 300);
    Band.Clear(TAlphaColors::Null);
    const TRectF Strip(Area.Left, Area.Top, Area.Right, C->AbsoluteRect().Top - 1);
    if (Band.Canvas()->BeginScene()) {
        Band.Canvas()->IntersectClipRect(Strip);
        F.Form.PaintScene(Band.Canvas(), Strip);
        Band.Canvas()->EndScene();
    }
    const int32_t X = int32_t(Left + C->Width() / 2);
    EXPECT_EQ(PixelAt(Band, X, int32_t(Top - 2)), PixelAt(*Full, X, int32_t(Top - 2)));

    F.Form.Updated = TRectF();
    F.Other->SetFocus();
    EXPECT_TRUE(Covers(F.Form.Updated, Area));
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
