// The grid palette and the host form of overlays.

#include "core/Quarvel.Types.h"

#include "framework/Forms.h"

#include <gtest/gtest.h>

using namespace Quarvel;
using enum TQuarvelGridColorScheme;

TEST(CssPaletteTest, GridSchemesGiveTheirFourColours)
{
    const struct {
        TQuarvelGridColorScheme Scheme;
        fw::TAlphaColor HeaderBackground, HeaderFont, Background, Font;
    } Cases[] = {
        { gcsDefault, 0xFFE9ECEF, 0xFF495057, 0xFFFFFFFF, 0xFF212529 },
        { gcsPrimary, 0xFF0D6EFD, 0xFFFFFFFF, 0xFFCFE2FF, 0xFF084298 },
        { gcsSecondary, 0xFF6C757D, 0xFFFFFFFF, 0xFFE2E3E5, 0xFF41464B },
        { gcsSuccess, 0xFF198754, 0xFFFFFFFF, 0xFFD1E7DD, 0xFF0F5132 }, // not the button's $FF28A745
        { gcsDanger, 0xFFDC3545, 0xFFFFFFFF, 0xFFF5C2C7, 0xFF842029 },
        { gcsWarning, 0xFFFFC107, 0xFF000000, 0xFFFFF3CD, 0xFF664D03 }, // dark header text
        { gcsInfo, 0xFF0DCAF0, 0xFF000000, 0xFFB3E5FC, 0xFF055160 },
        { gcsLight, 0xFFE9ECEF, 0xFF495057, 0xFFF8F9FA, 0xFF495057 },
        { gcsDark, 0xFF212529, 0xFFFFFFFF, 0xFF343A40, 0xFFFFFFFF },
        { gcsCustom, 0xFFE9ECEF, 0xFF495057, 0xFFFFFFFF, 0xFF212529 }, // the default row
    };
    for (const auto& C : Cases) {
        // None of the expected colours is 1, so an output that the call leaves unwritten fails its
        // check.
        fw::TAlphaColor HB = 1, HF = 1, B = 1, F = 1;
        GetGridColorSchemeColors(C.Scheme, HB, HF, B, F);
        EXPECT_EQ(HB, C.HeaderBackground) << int(C.Scheme);
        EXPECT_EQ(HF, C.HeaderFont) << int(C.Scheme);
        EXPECT_EQ(B, C.Background) << int(C.Scheme);
        EXPECT_EQ(F, C.Font) << int(C.Scheme);
    }
    fw::TAlphaColor HB = 1, HF = 2, B = 3, F = 4;
    // A value with no row must leave the caller's variables as they were, so they start as 1, 2, 3
    // and 4 and must still add up to 10. Callers therefore need to set their colours before the
    // call.
    GetGridColorSchemeColors(TQuarvelGridColorScheme(10), HB, HF, B, F); // outside: untouched
    EXPECT_EQ(HB + HF + B + F, 10u);
}

// Each test gets its own three forms, hidden until shown. They are made in the order A, B, C, and
// the test relies on B coming before C.
class CssHostFormTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The application and the screen outlive the test, so both let go of the forms before
        // these are freed; otherwise a later search could reach a freed form.
        fw::Application->SetMainForm(nullptr);
        fw::Screen->SetActiveForm(nullptr);
        for (fw::TForm* F : { A, B, C })
            F->Free();
    }
    fw::TForm* A = new fw::TForm(nullptr);
    fw::TForm* B = new fw::TForm(nullptr);
    fw::TForm* C = new fw::TForm(nullptr);
};

TEST_F(CssHostFormTest, PrefersActiveThenMainThenFirstVisible)
{
    EXPECT_EQ(FindVisibleForm(), nullptr); // only hidden forms

    // C is shown before B, yet B is found, so the order of showing does not decide.
    C->Show();
    B->Show();
    EXPECT_EQ(FindVisibleForm(), B); // the first visible in the screen's list

    fw::Application->SetMainForm(C);
    // B is still visible and earlier in the list, but a visible main form goes first.
    EXPECT_EQ(FindVisibleForm(), C);

    fw::Screen->SetActiveForm(A); // active but hidden: passed over
    EXPECT_EQ(FindVisibleForm(), C);
    A->Show();
    // All three forms are visible now, so this result rests on A being the active one.
    EXPECT_EQ(FindVisibleForm(), A);

    A->Hide();
    C->Hide(); // main form hidden too
    // Only B is still visible, so the search falls through to the screen's list.
    EXPECT_EQ(FindVisibleForm(), B);
}
