/*
 * Drives the containers page of the demo the way a user would and checks what its handlers do to
 * the callout, the collapsible parts and the toasts. Each test creates a main form, opens the page
 * through the form's tile and finds the controls by name inside the page's frame. An option
 * selector announces its choice through the thread queue, so the queue is run between setting an
 * index and reading the callout. The collapsible rectangle is followed on a clock that the test
 * moves on by hand. Messages are read from the demo's current toast.
 */
#include "demo/Frame_Containers.h"
#include "demo/MainForm.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "controls/Quarvel.AdvancedRectangle.h"
#include "controls/Quarvel.Callout.h"
#include "controls/Quarvel.LayoutSection.h"
#include "controls/Quarvel.ScrollingFlowLayout.h"
#include "controls/QuarvelLayoutPanel.h"
#include "core/Quarvel.Controls.h"
#include "core/Quarvel.Layout.h"
#include "demo/untSupport.h"
#include "framework/BasicAction.h"
#include "framework/Clock.h"
#include "framework/Edit.h"
#include "framework/Label.h"
#include "framework/Shapes.h"
#include "framework/TabControl.h"
#include "framework/Threads.h"
#include "input/Quarvel.QuarvelOptionSelector.h"

#include <gtest/gtest.h>

using namespace Quarvel;

namespace {

// Every test calls OpenPage first, since Page() and Part() look inside the frame that it brings
// up. Part() goes straight through Page() and cannot be used before that.
class ContainersPageTest : public ::testing::Test {
protected:
    // The queue is emptied before the form exists, so that events left over from earlier do not
    // run against it. CreateForm leaves the new form in QuarvelDemoForm, from which Form takes it.
    void SetUp() override
    {
        fw::TThread::ProcessQueuedEvents();
        RegisterDemoForms();
        fw::Application->CreateForm(QuarvelDemoForm);
        Form = QuarvelDemoForm;
    }
    // The form goes first and the queue is run after it, so that nothing still queued at that
    // point waits for the next test.
    void TearDown() override
    {
        Form->Free();
        fw::TThread::ProcessQueuedEvents();
    }
    // Goes through the action of the tile on the main form, so the link from tile to page is
    // tested as well.
    void OpenPage() const
    {
        auto* Tile = dynamic_cast<TQuarvelAdvancedButton*>(Form->FindComponent(QStringLiteral("butContainers")));
        ASSERT_TRUE(Tile && Tile->Action());
        Tile->Action()->Execute();
    }
    // Null when the tab has no frame or a frame of another type.
    TFR_Containers* Page() const
    {
        return dynamic_cast<TFR_Containers*>(Form->FrameOfPage(QStringLiteral("tiContainers")));
    }
    // A missing control or one of another type is reported with its name and returned as null; the
    // EXPECT does not end the test. The default type serves where only the members of TControl are
    // needed.
    template <class T = fw::TControl> T* Part(const char* Name) const
    {
        auto* Found = dynamic_cast<T*>(Page()->FindComponent(QLatin1String(Name)));
        EXPECT_TRUE(Found) << Name;
        return Found;
    }
    /// Runs the option selectors' queued announcements.
    static void RunQueued() { fw::TThread::ProcessQueuedEvents(); }
    // An empty text when there is no toast, so a comparison fails with a readable message and no
    // null pointer is followed.
    static QString ToastText() { return CurrentDemoToast() ? CurrentDemoToast()->Message() : QString(); }

    TQuarvelDemoForm* Form = nullptr;
};

} // namespace

// The page is opened twice because its panel and cards must not be made again on a second visit:
// twice the work would show as two panels, sixteen items or eighteen cards.
TEST_F(ContainersPageTest, SecondVisitStillHoldsOnePanelWithEightItemsAndNineCards)
{
    OpenPage();
    OpenPage();
    EXPECT_EQ(Form->TabControlMain()->ActiveTab()->Name(), QStringLiteral("tiContainers"));
    TFR_Containers* Frame = Page();
    ASSERT_TRUE(Frame);

    // Goes through the frame's components, which finds a second panel wherever on the page it
    // might have been placed.
    int32_t Panels = 0;
    for (int32_t I = 0; I < Frame->ComponentCount(); ++I)
        Panels += dynamic_cast<TQuarvelLayoutPanel*>(Frame->Components(I)) != nullptr;
    EXPECT_EQ(Panels, 1);
    TQuarvelLayoutPanel* Panel = Frame->LayoutPanel1();
    ASSERT_TRUE(Panel);
    EXPECT_EQ(Panel->Parent(), Part("LayoutPanelHost"));
    EXPECT_EQ(Panel->Align(), fw::TAlignLayout::Client);
    EXPECT_EQ(Panel->HeaderText(), QStringLiteral("TQuarvelLayoutPanel"));
    EXPECT_TRUE(Panel->ShowFooter());
    EXPECT_EQ(Panel->FooterText(), QStringLiteral("Items are added to ContentLayout in code"));

    QStringList Items;
    // The cast passes over children of the content layout that are not buttons. The texts are
    // gathered in order, so the final comparison checks number and sequence together.
    for (fw::TControl* Child : Panel->ContentLayout()->Controls())
        if (auto* Item = dynamic_cast<TQuarvelAdvancedButton*>(Child)) {
            Items << Item->Text();
            EXPECT_EQ(Item->ButtonStyle(), TQuarvelButtonStyle::bsOutlineInfo);
            // Owner and parent differ: the item stands in the content layout but belongs to the
            // frame.
            EXPECT_EQ(Item->Owner(), Frame);
        }
    EXPECT_EQ(Items, QStringList({ "Item 1", "Item 2", "Item 3", "Item 4", "Item 5", "Item 6", "Item 7", "Item 8" }));

    // Nine cards, their colours taken in turn from the six of the palette.
    auto* Flow = Part<TQuarvelScrollingFlowLayout>("FlowLayout1");
    ASSERT_EQ(Flow->ControlsCount(), 9);
    const fw::TAlphaColor Palette[] = { 0xFF0D6EFD, 0xFF198754, 0xFFDC3545, 0xFFFFC107, 0xFF0DCAF0, 0xFF6C757D };
    for (int32_t I = 0; I < 9; ++I) {
        fw::TControl* Card = Flow->Controls()[I];
        ASSERT_EQ(Card->ControlsCount(), 1);
        auto* Back = dynamic_cast<fw::TRectangle*>(Card->Controls()[0]);
        ASSERT_TRUE(Back);
        // The colours start again after six. Card 7 has I = 6 and takes entry 0, and Card 9 has I
        // = 8 and takes entry 2, 0xFFDC3545.
        EXPECT_EQ(Back->Fill()->Color(), Palette[I % 6]) << I;
        EXPECT_FALSE(Back->HitTest());
        auto* Caption = dynamic_cast<fw::TLabel*>(Back->Controls()[0]);
        ASSERT_TRUE(Caption);
        EXPECT_EQ(Caption->Text(), QStringLiteral("Card %1").arg(I + 1));
    }
}

TEST_F(ContainersPageTest, OptionSelectorsAndCurveSliderMoveTheCalloutPointer)
{
    OpenPage();
    auto* Callout = Part<TQuarvelCallout>("Callout1");
    auto* Side = Part<TQuarvelOptionSelector>("osCalloutSide");
    auto* Align = Part<TQuarvelOptionSelector>("osCalloutAlign");
    auto* Offset = Part<TQuarvelTrackBar>("tbCalloutOffset");
    // Top at index 1 is where the page starts, which is why the table below leaves that index out:
    // each of its steps is a real change.
    EXPECT_EQ(Side->SelectedIndex(), 1);
    EXPECT_EQ(Callout->CalloutSide(), TQuarvelCalloutSide::Top);

    const struct {
        int32_t Index;
        TQuarvelCalloutSide Side;
    } Sides[]
        = { { 0, TQuarvelCalloutSide::Left }, { 2, TQuarvelCalloutSide::Right }, { 3, TQuarvelCalloutSide::Bottom } };
    for (const auto& C : Sides) {
        Side->SetSelectedIndex(C.Index);
        // The selector only queues its announcement, so until the queue has run the callout still
        // points to the side before.
        RunQueued();
        EXPECT_EQ(Callout->CalloutSide(), C.Side) << C.Index;
    }

    // Offset stands between two other alignments, so the slider is seen to be enabled and then
    // disabled again.
    const struct {
        int32_t Index;
        TQuarvelCalloutAlign Align;
        bool OffsetEnabled;
    } Aligns[] = { { 1, TQuarvelCalloutAlign::Center, false }, { 3, TQuarvelCalloutAlign::Offset, true },
        { 2, TQuarvelCalloutAlign::Trailing, false } };
    for (const auto& C : Aligns) {
        Align->SetSelectedIndex(C.Index);
        RunQueued();
        EXPECT_EQ(Callout->CalloutAlign(), C.Align) << C.Index;
        EXPECT_EQ(Offset->Enabled(), C.OffsetEnabled) << C.Index;
    }

    // The slider runs in hundredths of the curve: 80 gives 0.8.
    Part<TQuarvelTrackBar>("tbCalloutCurve")->SetValue(80);
    EXPECT_FLOAT_EQ(Callout->CalloutCurve(), 0.8f);
}

TEST_F(ContainersPageTest, OffsetSliderSwitchesThePointerToOffsetAndEnablesItself)
{
    OpenPage();
    auto* Callout = Part<TQuarvelCallout>("Callout1");
    auto* Align = Part<TQuarvelOptionSelector>("osCalloutAlign");
    auto* Offset = Part<TQuarvelTrackBar>("tbCalloutOffset");
    EXPECT_EQ(Callout->CalloutAlign(), TQuarvelCalloutAlign::Leading);

    // The slider works although the alignment is still Leading. The callout's offset and the
    // selector's index change at once, but the alignment follows only when the selector's
    // announcement has run.
    Offset->SetValue(120);
    EXPECT_FLOAT_EQ(Callout->CalloutOffset(), 120);
    EXPECT_EQ(Align->SelectedIndex(), 3);
    RunQueued();
    EXPECT_EQ(Callout->CalloutAlign(), TQuarvelCalloutAlign::Offset);
    EXPECT_TRUE(Offset->Enabled());

    // Once at Offset the slider only moves the pointer.
    Offset->SetValue(200);
    // Run again to show that a second move queues nothing that would take the selector away from
    // index 3.
    RunQueued();
    EXPECT_FLOAT_EQ(Callout->CalloutOffset(), 200);
    EXPECT_EQ(Align->SelectedIndex(), 3);
}

TEST_F(ContainersPageTest, CollapsibleRectangleFollowsItsHeightClassAndReportsEachChange)
{
    OpenPage();
    auto* Rect = Part<TQuarvelAdvancedRectangle>("rectCollapsible");
    auto* Toggle = Part<TQuarvelAdvancedButton>("btnToggleRect");
    fw::TClock::Advance(500); // the grid's first pass

    Toggle->Click();
    // The clock has to move on before the state, the height class and the toast of the collapse
    // are read.
    fw::TClock::Advance(500);
    EXPECT_FALSE(Rect->Expanded());
    EXPECT_TRUE(HasLayoutCSSClass(Rect, QStringLiteral("h-40px")));
    // The old class must be gone as well, for with both present the rectangle would carry two
    // heights.
    EXPECT_FALSE(HasLayoutCSSClass(Rect, QStringLiteral("h-120px")));
    EXPECT_EQ(ToastText(), QStringLiteral("Rectangle collapsed (OnCollapse)"));
    EXPECT_EQ(CurrentDemoToast()->ToastPosition(), TToastPosition::tpTopCenter);

    Toggle->Click();
    fw::TClock::Advance(500);
    EXPECT_TRUE(Rect->Expanded());
    EXPECT_TRUE(HasLayoutCSSClass(Rect, QStringLiteral("h-120px")));
    EXPECT_EQ(ToastText(), QStringLiteral("Rectangle expanded (OnExpand)"));
    EXPECT_EQ(CurrentDemoToast()->ToastStyle(), TToastStyle::tsInfo);
}

TEST_F(ContainersPageTest, SectionsReportTheirTitleAndState)
{
    OpenPage();
    auto* Contact = Part<TQuarvellLayoutSection>("sectContact");
    auto* Prefs = Part<TQuarvellLayoutSection>("sectPrefs");
    // A click on the section itself folds it, and the first one collapses it because the page
    // opens with the section expanded.
    Contact->Click();
    EXPECT_EQ(ToastText(), QStringLiteral("Contact details collapsed"));
    // Collapsing has to hide the fields inside and not only report the new state.
    EXPECT_FALSE(Part("edtSectEmail")->Visible());
    Contact->Click();
    EXPECT_EQ(ToastText(), QStringLiteral("Contact details expanded"));
    Prefs->Click();
    // The second section gives the same wording with its own title, so the title comes from the
    // section that was clicked.
    EXPECT_EQ(ToastText(), QStringLiteral("Preferences collapsed"));
    EXPECT_EQ(CurrentDemoToast()->IconType(), TToastIconType::itInfo);
}

TEST_F(ContainersPageTest, SpacerAndSearchButtonsReport)
{
    OpenPage();
    Part<TQuarvelAdvancedButton>("btnSpacerDemo")->Click();
    EXPECT_EQ(ToastText(), QStringLiteral("The TQuarvelSpacer to my left takes 8 of the 12 columns"));
    EXPECT_EQ(CurrentDemoToast()->ToastStyle(), TToastStyle::tsSuccess);

    // The text is trimmed before it is judged. Blanks and a tab end up empty and get the warning,
    // while "  Mill Lane " loses its outer blanks and keeps the one inside.
    const struct {
        const char* Typed;
        const char* Toast;
        TToastStyle Style;
    } Cases[] = {
        { "", "Type something to search for", TToastStyle::tsWarning },
        { " \t  ", "Type something to search for", TToastStyle::tsWarning }, // blanks only
        { "  Mill Lane ", "Searching for \"Mill Lane\"", TToastStyle::tsSuccess },
    };
    auto* Edit = Part<fw::TEdit>("edtContainerSearch");
    // Taken as a plain TControl, as nothing but Click() is needed from it.
    auto* Search = Part<fw::TControl>("btnContainerSearch");
    for (const auto& C : Cases) {
        Edit->SetText(QString::fromUtf8(C.Typed));
        Search->Click();
        EXPECT_EQ(ToastText(), QString::fromUtf8(C.Toast)) << C.Typed;
        EXPECT_EQ(CurrentDemoToast()->ToastStyle(), C.Style) << C.Typed;
        EXPECT_EQ(CurrentDemoToast()->ToastPosition(), TToastPosition::tpTopCenter) << C.Typed;
    }
}
