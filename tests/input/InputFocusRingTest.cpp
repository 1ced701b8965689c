// The suite's own focusable inputs show the focus ring of the stock controls: the look's primary
// colour at full strength along their edge, standing out from the background, and a soft ring
// outside them, only while they have the focus.

#include "controls/Quarvel.AdvancedButton.h"
#include "input/Quarvel.NumericStepper.h"
#include "input/Quarvel.PassLock.h"
#include "input/Quarvel.SearchComboBox.h"

#include "framework/Buttons.h"
#include "framework/FocusRing.h"
#include "framework/Forms.h"
#include "framework/Styles.h"

#include "tests/PixelProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Quarvel;

namespace {

constexpr float Left = 20;
constexpr float Top = 20;

template <class T> fw::TControl* Make(fw::TForm* Form)
{
    auto* C = new T(Form);
    C->SetParent(Form);
    C->Position()->SetPoint(fw::TPointF(Left, Top));
    return C;
}

const struct {
    const char* Name;
    std::function<fw::TControl*(fw::TForm*)> Make;
} Cases[] = {
    { "numeric stepper", &Make<TQuarvelNumericStepper> },
    { "pass lock", &Make<TQuarvelPassLock> },
    { "search combo box", &Make<TQuarvelSearchComboBox> },
};

/// The middle of the control's top edge one pixel in (On) or two pixels out (the outer ring).
fw::TAlphaColor EdgePixel(fw::TForm& Form, const fw::TControl* C, bool On)
{
    std::unique_ptr<fw::TBitmap> Shot(Form.MakeScreenshot());
    return PixelAt(*Shot, int32_t(Left + C->Width() / 2), int32_t(On ? Top + 1 : Top - 2));
}

} // namespace

// The stepper and the pass lock showed no focus at all; the search box's ring was translucent,
// under the 3:1 against white that a focus indicator needs.
TEST(InputFocusRingTest, FocusedInputsShowTheRingInBothLooks)
{
    for (const fw::TStyleLook Look : { fw::TStyleLook::Light, fw::TStyleLook::Dark })
        for (const auto& Case : Cases) {
            SCOPED_TRACE(std::string(Case.Name) + (Look == fw::TStyleLook::Dark ? ", dark" : ", light"));
            fw::TForm Form(nullptr);
            Form.SetClientSize(600, 600);
            auto* Book = new fw::TStyleBook(&Form);
            Book->SetLook(Look);
            Form.SetStyleBook(Book);
            fw::TControl* C = Case.Make(&Form);
            auto* Other = new fw::TButton(&Form);
            Other->SetParent(&Form);
            Other->Position()->SetPoint(fw::TPointF(500, 560));

            const fw::TAlphaColor Background = EdgePixel(Form, C, false);
            const fw::TAlphaColor Edge = EdgePixel(Form, C, true);
            C->SetFocus();
            ASSERT_TRUE(C->IsFocused());
            const fw::TAlphaColor Border = EdgePixel(Form, C, true);
            EXPECT_NE(Border, Edge);
            EXPECT_GE(ContrastRatio(Border, Background), 3.0f);
            const fw::TAlphaColorRec Outer(EdgePixel(Form, C, false));
            const fw::TAlphaColorRec Plain(Background);
            EXPECT_GT(int32_t(Outer.B) - int32_t(Outer.R), int32_t(Plain.B) - int32_t(Plain.R) + 20);

            Other->SetFocus();
            EXPECT_EQ(EdgePixel(Form, C, true), Edge);
            EXPECT_EQ(EdgePixel(Form, C, false), Background);
        }
}
