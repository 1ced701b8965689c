// A page first opened after the look was switched shows its texts in that look, as the pages that
// were open at the switch do.

#include "DemoPageFixture.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "framework/Styles.h"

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

// The stock edits and check boxes on these pages' white panel bodies followed the dark look and
// drew as black slabs on them.
TEST_F(TDemoPageTest, StockControlsOnWhitePanelBodiesDrawLightInBothLooks)
{
    const struct {
        void (TQuarvelDemoForm::*Action)(fw::TObject*);
        const char* Page;
        const char* Control;
    } Cases[] = {
        { &TQuarvelDemoForm::actNestedLayoutExecute, "tiNestedLayouts", "edtSurname" },
        { &TQuarvelDemoForm::actNestedLayoutExecute, "tiNestedLayouts", "chkMail" },
        { &TQuarvelDemoForm::actContainersExecute, "tiContainers", "edtSectName" },
        { &TQuarvelDemoForm::actContainersExecute, "tiContainers", "chkSectSMS" },
        { &TQuarvelDemoForm::actContainersExecute, "tiContainers", "edtContainerSearch" },
    };
    // The form starts in the dark look; each switch flips it.
    for (const bool Dark : { true, false }) {
        if (!Dark)
            Form->StyleSwitch(nullptr, false);
        ASSERT_EQ(Form->StyleBook()->Look(), Dark ? fw::TStyleLook::Dark : fw::TStyleLook::Light);
        for (const auto& C : Cases) {
            Open<fw::TFrame>(C.Action, C.Page);
            auto* Control = Part<fw::TControl>(C.Control);
            ASSERT_TRUE(Control) << C.Control;
            std::unique_ptr<fw::TBitmap> Shot(Control->MakeScreenshot());
            const QImage Image = Shot->Image().convertToFormat(QImage::Format_ARGB32);
            // An edit's field at its right end, a check box's square at its left.
            const bool Box = QLatin1String(C.Control).startsWith(QLatin1String("chk"));
            const QRgb Field = Image.pixel(Box ? Image.height() / 2 : Image.width() - 6, Image.height() / 2);
            EXPECT_GT(qGray(Field), 160) << C.Control << (Dark ? " dark" : " light");
        }
    }
}

} // namespace
