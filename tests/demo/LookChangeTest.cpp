// A page first opened after the look was switched shows its texts in that look, as the pages that
// were open at the switch do.

#include "DemoPageFixture.h"

#include "controls/Quarvel.AdvancedButton.h"

#include <QImage>

using namespace DemoPage;

namespace {

// The darkest colour the control draws at least half opaque: its text, with nothing behind it.
fw::TAlphaColor DarkestInk(fw::TControl* Control)
{
    std::unique_ptr<fw::TBitmap> Shot(Control->MakeScreenshot());
    const QImage Image = Shot->Image().convertToFormat(QImage::Format_ARGB32);
    fw::TAlphaColor Darkest = 0xFFFFFFFF;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X) {
            const QRgb P = Image.pixel(X, Y);
            if (qAlpha(P) >= 128 && qGray(P) < qGray(Darkest))
                Darkest = P;
        }
    return Darkest;
}

// These texts once kept the dark look's white when their page was first opened in the light one.
TEST_F(TDemoPageTest, APageFirstOpenedInTheLightLookWritesInIt)
{
    const struct {
        void (TQuarvelDemoForm::*Action)(fw::TObject*);
        const char* Page;
        const char* Text;
    } Cases[] = {
        { &TQuarvelDemoForm::actLoadingStatesExecute, "tiLoadingStates", "lblLoadingIntro" },
        { &TQuarvelDemoForm::actPagedGridExecute, "tiPagedGrid", "lblPagedIntro" },
        { &TQuarvelDemoForm::actButtonStackExecute, "tiButtonStack", "lblIntro" },
    };
    Form->StyleSwitch(nullptr, true);
    for (const auto& C : Cases) {
        Open<fw::TFrame>(C.Action, C.Page);
        auto* Text = Part<fw::TControl>(C.Text);
        ASSERT_TRUE(Text) << C.Text;
        EXPECT_GE(Quarvel::ContrastRatio(DarkestInk(Text), 0xFFFFFFFF), 4.5F) << C.Text;
    }
}

} // namespace
