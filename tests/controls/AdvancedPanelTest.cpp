// The expandable panel: parts, palette and borders, the style controller, content handling,
// collapsing and expanding on the manual clock, accordion groups, the auto height in and out of a
// grid, its height class, and what a grid does with a panel.

#include "controls/Quarvel.AdvancedButton.h"
#include "controls/Quarvel.AdvancedPanel.h"

#include "../PixelProbe.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.h"
#include "core/Quarvel.Types.h"

#include "framework/Animations.h"
#include "framework/Clock.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Label.h"
#include "framework/Platform.h"
#include "framework/Shapes.h"
#include "framework/Threads.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;

namespace {

// Stands in for the platform's message dialogs, so a warning ends up in a string list that the
// test can read instead of opening a window that waits for a user.
class TRecordingMessageBox final : public fw::IMessageBoxService {
public:
    explicit TRecordingMessageBox(QStringList& Log)
        : FLog(Log)
    {
    }
    void ShowMessage(const QString& Text) override { FLog.append(Text); }
    // Records the text like ShowMessage and answers mrOk at once. The dialog type, the buttons and
    // the default button are ignored, so a test sees only the wording.
    fw::TModalResult MessageDlg(const QString& Text, fw::TMsgDlgType, fw::TMsgDlgButtons, fw::TMsgDlgBtn) override
    {
        FLog.append(Text);
        return fw::mrOk;
    }

private:
    // Held by reference, not copied: the list has to outlive the installed service, which is why
    // the test using it takes the service out again at its end.
    QStringList& FLog;
};

// Collects the state passed with each OnToggle call, in order, so a list of false then true means
// one finished collapse followed by one finished expansion.
struct TToggleLog {
    QList<bool> Calls;
    // The returned handler captures this object's address, so the log must stay in place for as
    // long as a panel can still fire the event.
    TToggleEvent Handler()
    {
        return TToggleEvent(nullptr, [this](fw::TObject*, bool Expanded) { Calls.append(Expanded); });
    }
};

// Root owns the host and, through NewPanel and AddContent, the panels and their content, so tests
// need no cleanup of their own. Time passes only when a test calls Run, which makes half-finished
// animations repeatable.
struct TPanelFixture : ::testing::Test {
    std::unique_ptr<fw::TComponent> Root = std::make_unique<fw::TComponent>(nullptr);
    fw::TLayout* Host = nullptr;

    void SetUp() override
    {
        Host = new fw::TLayout(Root.get());
        Host->SetBounds(0, 0, 800, 600);
    }

    // Creates a panel that is owned by Root but parented to Host. It has no name, which matters
    // because naming a panel switches on a minimum height at run time.
    TQuarvelAdvancedPanel* NewPanel()
    {
        auto* P = new TQuarvelAdvancedPanel(Root.get());
        P->SetParent(Host);
        return P;
    }

    /// A plain child at Y with height H, no alignment.
    fw::TControl* AddContent(TQuarvelAdvancedPanel* P, float Y, float H)
    {
        auto* C = new fw::TLayout(Root.get());
        C->SetParent(P);
        // The bounds come after the parent, so the child is already content of the panel when its
        // size changes. Auto-height tests depend on that change reaching the panel.
        C->SetBounds(10, Y, 100, H);
        return C;
    }

    // Advances the manual clock in steps of 20 ms until at least Ms has passed, so an animation
    // gets intermediate frames, then runs the queued events. Run(140) takes 7 steps, Run(450)
    // takes 23 and reaches 460 ms, and Run(0) moves no time and only runs the queue.
    void Run(double Ms)
    {
        for (double T = 0; T < Ms; T += 20)
            fw::TClock::Advance(20);
        fw::TThread::ProcessQueuedEvents();
    }
};

} // namespace

// Pins the defaults the other tests count on: 300 by 200 in size, a header 40 high, a hidden
// footer and four visible one-pixel borders.
TEST_F(TPanelFixture, ANewPanelHasItsPartsAndLooks)
{
    TQuarvelAdvancedPanel* P = NewPanel();
    EXPECT_FLOAT_EQ(P->Width(), 300);
    EXPECT_FLOAT_EQ(P->Height(), 200);
    EXPECT_EQ(P->Fill()->Color(), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(P->HeaderStrip()->Height(), 40);
    EXPECT_EQ(P->HeaderLabel()->Text(), QStringLiteral("Panel Header"));
    EXPECT_TRUE(P->HeaderLabel()->TextSettings()->Font()->Style().testFlag(fw::fsBold));
    EXPECT_EQ(P->ToggleGlyph()->Text(), QStringLiteral("-"));
    EXPECT_EQ(P->ToggleButton()->Align(), fw::TAlignLayout::Right);
    EXPECT_FALSE(P->FooterStrip()->Visible());
    for (TQuarvelBorderSide* Side : { P->TopBorder(), P->BottomBorder(), P->LeftBorder(), P->RightBorder() }) {
        EXPECT_TRUE(Side->Visible());
        EXPECT_EQ(Side->Color(), 0xFFD0D0D0u);
        EXPECT_FLOAT_EQ(Side->Thickness(), 1);
    }
}

// The header label leaves 40 on the side that holds the button and 12 on the other. With tbpNone
// the left margin drops back to 12, since no button needs the room.
TEST_F(TPanelFixture, ToggleButtonPlacementFollowsPositionAndExpandable)
{
    TQuarvelAdvancedPanel* P = NewPanel();
    P->SetToggleButtonPosition(TToggleButtonPosition::tbpLeft);
    EXPECT_EQ(P->ToggleButton()->Align(), fw::TAlignLayout::Left);
    EXPECT_FLOAT_EQ(P->HeaderLabel()->Margins()->Left(), 40);
    EXPECT_FLOAT_EQ(P->HeaderLabel()->Margins()->Right(), 12);
    EXPECT_TRUE(P->ToggleButton()->Visible());
    // Expandable hides the button without changing its position setting. It is switched on again
    // before tbpNone is tried, so the later hidden state can only come from the position.
    P->SetExpandable(false);
    EXPECT_FALSE(P->ToggleButton()->Visible());
    P->SetExpandable(true);
    P->SetToggleButtonPosition(TToggleButtonPosition::tbpNone);
    EXPECT_FALSE(P->ToggleButton()->Visible());
    EXPECT_FLOAT_EQ(P->HeaderLabel()->Margins()->Left(), 12);
}

TEST_F(TPanelFixture, PaletteColoursStripsAndBordersAtTheNextPaint)
{
    TQuarvelAdvancedPanel* P = NewPanel();
    P->SetShowFooter(true);
    P->SetColorPalette(TQuarvelColorPalette::cpDanger);
    EXPECT_EQ(P->HeaderStrip()->Fill()->Color(), 0xFFF8F9FAu); // deferred to the paint
    // Taking a screenshot forces a paint, and that is the moment the palette colours reach the
    // strips, the label and the borders.
    std::unique_ptr<fw::TBitmap> Shot(P->MakeScreenshot());
    EXPECT_EQ(P->HeaderStrip()->Fill()->Color(), 0xFFDC3545u);
    EXPECT_EQ(P->FooterStrip()->Fill()->Color(), 0xFFDC3545u);
    EXPECT_EQ(P->HeaderLabel()->TextSettings()->FontColor(), 0xFFFFFFFFu);
    EXPECT_EQ(P->TopBorder()->Color(), 0xFFDC3545u);
    EXPECT_EQ(P->Fill()->Color(), 0xFFFFFFFFu); // the panel's own fill stays
    // The point (150, 20) is the middle of the header strip, which is 300 wide and 40 high, so it
    // shows that the colour was really drawn and not merely stored.
    EXPECT_EQ(PixelAt(*Shot, 150, 20), 0xFFDC3545u);
}

// The info palette once wrote white on its light cyan strip, at 1.96:1.
TEST_F(TPanelFixture, EveryPaletteWritesReadableHeaderText)
{
    // Walks the palettes by number, so the enumeration has to stay contiguous with cpDefault first
    // and cpDark last. A palette added outside that range would go unchecked.
    for (int32_t P = int32_t(TQuarvelColorPalette::cpDefault); P <= int32_t(TQuarvelColorPalette::cpDark); ++P) {
        TQuarvelAdvancedPanel* Panel = NewPanel();
        Panel->SetColorPalette(TQuarvelColorPalette(P));
        // Only the paint matters here, because it applies the palette. The temporary pointer frees
        // the bitmap at the end of the statement.
        std::unique_ptr<fw::TBitmap>(Panel->MakeScreenshot());
        // Compares the two colours as applied by the paint. The 1.96:1 named above would fail this
        // bound of 3.
        EXPECT_GE(
            ContrastRatio(Panel->HeaderLabel()->TextSettings()->FontColor(), Panel->HeaderStrip()->Fill()->Color()),
            3.0F)
            << "palette " << P;
        Panel->Free();
    }
}

// A side must lie wholly inside the panel. With thickness 4 its centre line is at y = 2 and it
// covers rows 0 to 3; a line centred on the edge itself would put only two rows inside and leave
// row 3 white.
TEST_F(TPanelFixture, BorderSidesDrawOnTheCentreLineOfTheirThickness)
{
    TQuarvelAdvancedPanel* P = NewPanel();
    P->SetShowHeader(false);
    P->SetXRadius(0);
    P->SetYRadius(0);
    // This paint has to come before the border is changed. A palette still waiting for its first
    // paint would colour the borders then and replace the red set below.
    std::unique_ptr<fw::TBitmap> First(P->MakeScreenshot()); // applies the palette once
    P->TopBorder()->SetThickness(4);
    P->TopBorder()->SetColor(0xFFFF0000);
    P->LeftBorder()->SetVisible(false);
    std::unique_ptr<fw::TBitmap> Shot(P->MakeScreenshot());
    EXPECT_EQ(PixelAt(*Shot, 150, 1), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(*Shot, 150, 3), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(*Shot, 150, 6), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*Shot, 0, 100), 0xFFFFFFFFu); // left side not drawn
    // The right side keeps its thickness of 1 and fills the last column, 299, of a panel 300 wide.
    // Changing the top and left sides must not affect it.
    EXPECT_EQ(PixelAt(*Shot, 299, 100), 0xFFD0D0D0u);
}

// Assign copies the thickness and the dash but reports them as one change, so a listener is
// notified once for the whole copy and not once per property.
TEST_F(TPanelFixture, BorderSideAssignsOnlyItsOwnClass)
{
    TQuarvelBorderSide A, B;
    int Changes = 0;
    A.SetOnChange(fw::TNotifyEvent(nullptr, [&](fw::TObject*) { ++Changes; }));
    B.SetThickness(3);
    B.SetDash(fw::TStrokeDash::Dot);
    A.Assign(&B);
    EXPECT_FLOAT_EQ(A.Thickness(), 3);
    EXPECT_EQ(A.Dash(), fw::TStrokeDash::Dot);
    EXPECT_EQ(Changes, 1);
    // Bounds are a different class with nothing to copy into a border side, so Assign has to raise
    // the framework's conversion error instead of ignoring the call.
    fw::TBounds Other;
    EXPECT_THROW(A.Assign(&Other), fw::EConvertError);
}

// Attaching a controller moves the panel to cpColorScheme by itself and takes over sizes straight
// away, while colours again wait for the next paint.
TEST_F(TPanelFixture, StyleControllerSwitchesToItsSchemeAndTakesItsSizes)
{
    auto* Controller = new TQuarvelStyleController(Root.get());
    TQuarvelAdvancedPanel* P = NewPanel();
    P->SetStyleController(Controller);
    EXPECT_EQ(P->ColorPalette(), TQuarvelColorPalette::cpColorScheme);
    EXPECT_FLOAT_EQ(P->XRadius(), 4);
    EXPECT_FLOAT_EQ(P->HeaderHeight(), 40);
    EXPECT_FLOAT_EQ(P->FooterStrip()->Height(), 30);
    Controller->SetColorScheme(TQuarvelGridColorScheme::gcsSuccess);
    std::unique_ptr<fw::TBitmap> Shot(P->MakeScreenshot());
    EXPECT_EQ(P->HeaderStrip()->Fill()->Color(), 0xFF198754u);
    // The custom scheme has no fixed colour of its own here: the strip and the borders take the
    // controller's effective panel fill and stroke, and the header text becomes dark.
    Controller->SetColorScheme(TQuarvelGridColorScheme::gcsCustom);
    Shot.reset(P->MakeScreenshot());
    EXPECT_EQ(P->HeaderStrip()->Fill()->Color(), Controller->GetEffectivePanelFillColor());
    EXPECT_EQ(P->TopBorder()->Color(), Controller->GetEffectivePanelStrokeColor());
    EXPECT_EQ(P->HeaderLabel()->TextSettings()->FontColor(), 0xFF212529u);
    // Freeing the controller first must clear the panel's reference to it, otherwise a later paint
    // would read a dead object.
    Controller->Free();
    EXPECT_EQ(P->StyleController(), nullptr);
}

// The panel puts its own resize listener on a child when it is parented and gives the original
// back when the child leaves. MostTop is turned into Top on the way in, because the header needs
// the outermost place.
TEST_F(TPanelFixture, ContentAlignmentAndResizeHandlers)
{
    TQuarvelAdvancedPanel* P = NewPanel();
    int OwnCalls = 0;
    auto* Hooked = new fw::TLayout(Root.get());
    Hooked->SetOnResize(fw::TNotifyEvent(nullptr, [&](fw::TObject*) { ++OwnCalls; }));
    // Kept before parenting, so the comparisons below can tell the child's own handler from the
    // one the panel installs.
    const fw::TNotifyEvent Own = Hooked->OnResize();
    Hooked->SetAlign(fw::TAlignLayout::MostTop);
    Hooked->SetParent(P);
    EXPECT_EQ(Hooked->Align(), fw::TAlignLayout::Top);
    EXPECT_FALSE(Hooked->OnResize() == Own); // the panel listens now
    // Aligning the child inside the panel may already have resized it, so the count is taken
    // afresh and only the change to 77 is measured.
    const int Before = OwnCalls;
    Hooked->SetHeight(77);
    EXPECT_EQ(OwnCalls, Before + 1); // and passes the resize on
    Hooked->SetParent(Host);
    EXPECT_TRUE(Hooked->OnResize() == Own);
    // The header and footer stay on top of any content.
    EXPECT_EQ(P->HeaderStrip()->Align(), fw::TAlignLayout::MostTop);
}

// The panel builds its strips, label, button and borders in its constructor. Writing them to a
// stream as well would create them twice on reading, so GetChildren hands over the content alone.
TEST_F(TPanelFixture, StreamsHoldContentButNoParts)
{
    TQuarvelAdvancedPanel* P = NewPanel();
    fw::TControl* Content = AddContent(P, 60, 20);
    QList<fw::TComponent*> Handed;
    P->GetChildren([&](fw::TComponent* C) { Handed.append(C); }, Root.get());
    EXPECT_EQ(Handed, QList<fw::TComponent*>({ Content }));
}

TEST_F(TPanelFixture, ClipChildrenWarnsOnlyAtDesignTime)
{
    QStringList Shown;
    fw::SetMessageBoxService(std::make_unique<TRecordingMessageBox>(Shown));
    TQuarvelAdvancedPanel* P = NewPanel();
    EXPECT_TRUE(P->ClipChildren());
    P->SetClipChildren(false);
    EXPECT_TRUE(Shown.isEmpty());
    // Clipping goes back on before design mode starts, so that switching it off again is a real
    // change of value and reaches the warning.
    P->SetClipChildren(true);
    P->SetDesigning(true);
    P->SetClipChildren(false);
    EXPECT_FALSE(P->ClipChildren());
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_TRUE(Shown[0].startsWith(QStringLiteral("Warning: Setting ClipChildren to False")));
    fw::SetMessageBoxService(nullptr);
}

// A toggle changes the state, the content's visibility, the height class and the glyph at once.
// Only the height moves with the clock, and OnToggle waits until that movement has ended.
TEST_F(TPanelFixture, ToggleAnimatesOnTheClockAndKeepsTheHeightClass)
{
    TQuarvelAdvancedPanel* P = NewPanel();
    fw::TControl* Content = AddContent(P, 60, 20);
    TToggleLog Log;
    P->SetOnToggle(Log.Handler());
    P->Toggle();
    EXPECT_FALSE(P->IsExpanded());
    EXPECT_FALSE(Content->Visible());
    EXPECT_TRUE(P->QuarvelCSS()->CSSClasses().contains(QStringLiteral("h-40px")));
    EXPECT_EQ(P->ToggleGlyph()->Text(), QStringLiteral("+"));
    EXPECT_FLOAT_EQ(P->StoredExpandedHeight(), 200);
    // A sample from the middle of the collapse: the height must lie strictly between 40 and 200,
    // and the event must not have fired yet.
    Run(140);
    EXPECT_GT(P->Height(), 40);
    EXPECT_LT(P->Height(), 200);
    EXPECT_TRUE(Log.Calls.isEmpty());
    // Brings the total to 440 ms, by which time the collapse must have landed exactly on the
    // header height and reported once.
    Run(300);
    EXPECT_FLOAT_EQ(P->Height(), 40);
    EXPECT_EQ(Log.Calls, QList<bool>({ false }));

    P->Toggle();
    EXPECT_TRUE(Content->Visible());
    // The class names the target height from the start of the expansion and replaces the collapsed
    // one, so the panel never carries two height classes for a grid to choose between.
    EXPECT_TRUE(P->QuarvelCSS()->CSSClasses().contains(QStringLiteral("h-200px")));
    EXPECT_FALSE(P->QuarvelCSS()->CSSClasses().contains(QStringLiteral("h-40px")));
    Run(450);
    EXPECT_FLOAT_EQ(P->Height(), 200);
    EXPECT_EQ(Log.Calls, QList<bool>({ false, true }));
}

// A named panel jumped shut instead of animating its collapse: its resize hook held a collapsed
// panel at its header height on the animation's first frame.
TEST_F(TPanelFixture, ANamedPanelAnimatesBothWays)
{
    TQuarvelAdvancedPanel* P = NewPanel();
    // The name brings the run-time resize rule for named panels into play, which the unnamed
    // panels of the other animation tests do not exercise.
    P->SetName(QStringLiteral("pnlNamed"));
    // Looks at a transition twice: after 140 ms it must be under way, and after 440 ms it must
    // have arrived exactly. A jump to the end fails the first look.
    const auto Slides = [&](float To) {
        Run(140);
        EXPECT_GT(P->Height(), 40);
        EXPECT_LT(P->Height(), 200);
        Run(300);
        EXPECT_FLOAT_EQ(P->Height(), To);
    };
    P->Collapse();
    Slides(40);
    P->Expand();
    Slides(200);
}

TEST_F(TPanelFixture, WithoutAnimationOrWithAutoHeightTransitionsAreImmediate)
{
    for (const bool Auto : { false, true }) {
        SCOPED_TRACE(Auto ? "auto height" : "animation off");
        TQuarvelAdvancedPanel* P = NewPanel();
        if (Auto)
            P->SetAutoHeight(true);
        else
            P->SetUseAnimation(false);
        TToggleLog Log;
        P->SetOnToggle(Log.Handler());
        // No Run follows either call, so the height and the event must both be settled by the time
        // Collapse and Expand return.
        P->Collapse();
        EXPECT_FLOAT_EQ(P->Height(), 40);
        P->Expand();
        // The bound is loose because the two modes open to different heights: the stored one
        // without animation, the measured one with auto height.
        EXPECT_GT(P->Height(), 40);
        EXPECT_EQ(Log.Calls, QList<bool>({ false, true }));
    }
}

TEST_F(TPanelFixture, ARefusalLeavesThePanelAsItWas)
{
    TQuarvelAdvancedPanel* P = NewPanel();
    TToggleLog Log;
    P->SetOnToggle(Log.Handler());
    // The query passes Allow by reference, and setting it to false vetoes the change. Toggle and
    // Collapse must both ask, and neither may alter the height or fire OnToggle after a refusal.
    P->SetOnToggling(TToggleQueryEvent(nullptr, [](fw::TObject*, bool, bool& Allow) { Allow = false; }));
    P->Toggle();
    P->Collapse();
    EXPECT_TRUE(P->IsExpanded());
    EXPECT_FLOAT_EQ(P->Height(), 200);
    EXPECT_TRUE(Log.Calls.isEmpty());
}

// Expand and Collapse stop a running transition first, so IsExpanded and the height agree.
TEST_F(TPanelFixture, ExpandDuringACollapseEndsExpanded)
{
    TQuarvelAdvancedPanel* P = NewPanel();
    P->Collapse();
    // Stops partway through the collapse. Had the old animation kept running, it could still pull
    // the height down to 40 after the state had become expanded.
    Run(100);
    P->Expand();
    Run(450);
    EXPECT_TRUE(P->IsExpanded());
    EXPECT_FLOAT_EQ(P->Height(), 200);
}

TEST_F(TPanelFixture, ExpandingAMemberClosesTheOpenOnesAndTellsThem)
{
    auto Owner = std::make_unique<fw::TComponent>(nullptr);
    // A joins first with AllowMultiExpand off; A and C are open, B is closed.
    auto* A = new TQuarvelAdvancedPanel(Owner.get());
    auto* B = new TQuarvelAdvancedPanel(Owner.get());
    auto* C = new TQuarvelAdvancedPanel(Owner.get());
    for (auto* P : { A, B, C }) {
        P->SetParent(Host);
        P->SetUseAnimation(false);
    }
    // Set before A joins, so the group starts with this value. B and C keep their own setting
    // until they join and adopt the group's.
    A->SetAllowMultiExpand(false);
    A->SetPanelGroupName(QStringLiteral("G"));
    B->Collapse();
    B->SetPanelGroupName(QStringLiteral("G"));
    C->SetPanelGroupName(QStringLiteral("G"));
    EXPECT_FALSE(B->AllowMultiExpand()); // a joining panel takes the first member's value
    // Joining closes nothing: A and C stay open together although the group allows one open
    // member. The rule takes effect when a member is expanded.
    ASSERT_TRUE(A->IsExpanded() && C->IsExpanded() && !B->IsExpanded());

    TToggleLog ALog, CLog;
    A->SetOnToggle(ALog.Handler());
    C->SetOnToggle(CLog.Handler());
    bool Refuse = true;
    // Captures Refuse by reference, so one handler can block the first attempt and let the second
    // through.
    C->SetOnToggling(TToggleQueryEvent(nullptr, [&](fw::TObject*, bool, bool& Allow) { Allow = !Refuse; }));
    // A single veto stops the whole expansion. A raised no objection but must stay open too, so
    // the members have to be asked before any of them is closed.
    B->Expand();
    EXPECT_FALSE(B->IsExpanded()); // C refused: nothing changes
    EXPECT_TRUE(A->IsExpanded() && C->IsExpanded());
    Refuse = false;
    B->Expand();
    EXPECT_TRUE(B->IsExpanded());
    EXPECT_FALSE(A->IsExpanded() || C->IsExpanded());
    // Exactly one entry each shows two things: the refused attempt announced nothing, and closing
    // through the group tells a member just as a direct collapse does.
    EXPECT_EQ(ALog.Calls, QList<bool>({ false }));
    EXPECT_EQ(CLog.Calls, QList<bool>({ false }));
    // Closing the open member opens no other, so a group may be entirely closed.
    B->Collapse();
    EXPECT_FALSE(A->IsExpanded() || B->IsExpanded() || C->IsExpanded());
}

TEST_F(TPanelFixture, ExpandGroupOpensAllWhenMultiExpandIsAllowed)
{
    auto Owner = std::make_unique<fw::TComponent>(nullptr);
    QList<TQuarvelAdvancedPanel*> Panels;
    for (int I = 0; I < 3; ++I) {
        auto* P = new TQuarvelAdvancedPanel(Owner.get());
        P->SetParent(Host);
        P->SetUseAnimation(false);
        P->SetPanelGroupName(QStringLiteral("G"));
        P->Collapse();
        Panels.append(P);
    }
    // Made non-expandable while closed, so ExpandGroup has to pass over it and still open the
    // other two.
    Panels[2]->SetExpandable(false);
    Panels[0]->ExpandGroup();
    EXPECT_TRUE(Panels[0]->IsExpanded() && Panels[1]->IsExpanded());
    EXPECT_FALSE(Panels[2]->IsExpanded());
    // Turning multi-expand off acts at once when several members are open: the panel it is set on
    // stays open and the other one closes.
    Panels[1]->SetAllowMultiExpand(false);
    EXPECT_FALSE(Panels[0]->IsExpanded());
    EXPECT_TRUE(Panels[1]->IsExpanded());
    Panels[1]->CollapseGroup();
    EXPECT_FALSE(Panels[1]->IsExpanded());
}

TEST_F(TPanelFixture, AutoHeightMeasuresContent)
{
    TQuarvelAdvancedPanel* P = NewPanel();
    P->SetAutoHeight(true);
    EXPECT_FLOAT_EQ(P->ExpandedHeight(), 60); // no content
    AddContent(P, 100, 50);
    AddContent(P, 160, 50);
    // The lowest content edge counts, not the sum of heights: the second child ends at 160 + 50 =
    // 210, and 12 more below it gives 222.
    EXPECT_FLOAT_EQ(P->ExpandedHeight(), 222);
    EXPECT_TRUE(P->QuarvelCSS()->CSSClasses().contains(QStringLiteral("h-222px")));
    // The class list is replaced from outside, so a recalculation is asked for explicitly. The m-2
    // class stands for 8 above and 8 below, and the height class includes them: 222 + 16 = 238.
    P->QuarvelCSS()->SetCSSClasses(QStringLiteral("m-2 h-222px"));
    P->RecalculateAutoHeight();
    EXPECT_TRUE(P->QuarvelCSS()->CSSClasses().contains(QStringLiteral("h-238px")));
}

// An auto-height panel outside a grid never grew: it now takes its measured height itself.
TEST_F(TPanelFixture, AutoHeightOutsideAGridSetsTheHeight)
{
    TQuarvelAdvancedPanel* P = NewPanel();
    P->SetAutoHeight(true);
    fw::TControl* Content = AddContent(P, 100, 50);
    // The child ends at 150 and 12 is added, so the panel settles at 162, below its default of
    // 200. At a child height of 300 the same sum gives 412.
    EXPECT_FLOAT_EQ(P->Height(), 162);
    Content->SetHeight(300); // grows past the panel: the panel follows
    EXPECT_FLOAT_EQ(P->Height(), 412);
    // Content that shrinks once left the panel as tall as it had ever been; it follows once the
    // pending events have run.
    Content->SetHeight(80);
    EXPECT_FLOAT_EQ(P->Height(), 412);
    // Moves no time and only runs the queue, which is where the shrink was waiting. The new height
    // is 100 + 80 + 12 = 192.
    Run(0);
    EXPECT_FLOAT_EQ(P->Height(), 192);
}

TEST_F(TPanelFixture, AutoHeightOfACollapsedPanelStoresNothing)
{
    TQuarvelAdvancedPanel* P = NewPanel();
    P->SetUseAnimation(false);
    P->Collapse();
    P->SetAutoHeight(true);
    const float Before = P->ExpandedHeight();
    // This child would measure 100 + 300 + 12 = 412. While the panel is closed that must neither
    // replace the expanded height nor open the panel.
    AddContent(P, 100, 300);
    P->UpdateAutoHeight();
    EXPECT_FLOAT_EQ(P->ExpandedHeight(), Before);
    EXPECT_FLOAT_EQ(P->Height(), 40);
}

TEST_F(TPanelFixture, AutoHeightInsideAGridIsReportedToTheGrid)
{
    auto* GridRoot = new fw::TComponent(Root.get());
    auto* Grid = fw::Create<TQuarvelLayout>(GridRoot);
    Grid->SetBounds(0, 0, 600, 400);
    fw::LoadComponentTree(GridRoot);
    auto* P = new TQuarvelAdvancedPanel(GridRoot);
    P->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-12 m-2"));
    P->SetAutoHeight(true);
    P->Margins()->SetRect(fw::TRectF(5, 5, 5, 5));
    P->SetParent(Grid);
    auto* Content = new fw::TLayout(GridRoot);
    Content->SetParent(P);
    Content->SetBounds(0, 100, 50, 110);
    Grid->RefreshLayout();
    // The content ends at 100 + 110 = 210, so the panel is 222 high. Its class says 238 because
    // the grid is told the outer height, with the 8 of m-2 above and below.
    EXPECT_FLOAT_EQ(P->Height(), 222);
    EXPECT_TRUE(P->QuarvelCSS()->CSSClasses().contains(QStringLiteral("h-238px")));
    // A panel that sizes itself keeps its margins whatever its spacing classes say.
    EXPECT_FLOAT_EQ(P->Margins()->Top(), 5);
}

TEST_F(TPanelFixture, AGridShrinksACollapsedPanelToItsHeader)
{
    auto* GridRoot = new fw::TComponent(Root.get());
    auto* Grid = fw::Create<TQuarvelLayout>(GridRoot);
    Grid->SetBounds(0, 0, 600, 400);
    fw::LoadComponentTree(GridRoot);
    auto* Open = new TQuarvelAdvancedPanel(GridRoot);
    Open->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-6"));
    Open->SetParent(Grid);
    // Open has no height class, so this explicit height is the only source for its size and the
    // grid must not overwrite it.
    Open->SetHeight(300);
    auto* Shut = new TQuarvelAdvancedPanel(GridRoot);
    Shut->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-6"));
    Shut->SetParent(Grid);
    // Without animation Shut is already 40 high when the grid lays out its row, so no frame of a
    // transition can influence the result.
    Shut->SetUseAnimation(false);
    Shut->Collapse();
    Grid->RefreshLayout();
    EXPECT_FLOAT_EQ(Shut->Height(), 40);
    EXPECT_FLOAT_EQ(Open->Height(), 300); // an open panel's default height is its own
}

// The height-class rewrite matched "h-" inside "vh-50px" and rewrote the viewport class.
TEST_F(TPanelFixture, HeightClassRewriteLeavesViewportClassesAlone)
{
    TQuarvelAdvancedPanel* P = NewPanel();
    P->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-12 vh-50px"));
    // With no height class of its own in the list yet, the panel appends one. The second call must
    // then replace exactly that one and leave the rest in order.
    P->SetPanelHeight(300);
    EXPECT_EQ(P->QuarvelCSS()->CSSClasses(), QStringLiteral("col-12 vh-50px h-300px"));
    P->SetPanelHeight(250);
    EXPECT_EQ(P->QuarvelCSS()->CSSClasses(), QStringLiteral("col-12 vh-50px h-250px"));
}

TEST_F(TPanelFixture, HeightRulesOfCollapsedAndNamedPanels)
{
    TQuarvelAdvancedPanel* P = NewPanel();
    P->SetName(QStringLiteral("Panel1"));
    P->SetHeight(30);
    EXPECT_FLOAT_EQ(P->Height(), 40); // a named panel at run time is at least 40 high
    P->SetUseAnimation(false);
    P->SetHeight(200);
    P->Collapse();
    // A closed panel refuses the 150 given from outside and holds its header height. Changing the
    // header height moves the panel and its class along with it.
    P->SetBounds(0, 0, 300, 150);
    EXPECT_FLOAT_EQ(P->Height(), 40);
    P->SetHeaderHeight(50);
    EXPECT_FLOAT_EQ(P->Height(), 50);
    EXPECT_TRUE(P->QuarvelCSS()->CSSClasses().contains(QStringLiteral("h-50px")));
    // Asking a closed panel for a height opens it, so the 300 applies to the expanded panel and is
    // not lost.
    P->SetPanelHeight(300);
    EXPECT_TRUE(P->IsExpanded());
    EXPECT_FLOAT_EQ(P->Height(), 300);
}

TEST_F(TPanelFixture, SwitchingAutoHeightOffRestoresTheSavedClass)
{
    TQuarvelAdvancedPanel* P = NewPanel();
    P->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-12 h-150px"));
    // Switching auto height on sets the explicit h-150px aside and puts a measured class in its
    // place. Switching it off must bring back both the class and the height of 150.
    P->SetAutoHeight(true);
    AddContent(P, 50, 20);
    EXPECT_FALSE(P->QuarvelCSS()->CSSClasses().contains(QStringLiteral("h-150px")));
    P->SetAutoHeight(false);
    EXPECT_EQ(P->QuarvelCSS()->CSSClasses(), QStringLiteral("col-12 h-150px"));
    EXPECT_FLOAT_EQ(P->Height(), 150);
}

// Construction pumped pending events into a half-built panel; it now defers the footer placement.
TEST_F(TPanelFixture, ConstructionRunsNoPendingEvents)
{
    bool Ran = false;
    // A marker in the event queue: if building a panel or adding content ran pending events, Ran
    // would be true before the queue is processed on purpose.
    fw::TThread::ForceQueue(nullptr, [&] { Ran = true; });
    TQuarvelAdvancedPanel* P = NewPanel();
    AddContent(P, 60, 20);
    EXPECT_FALSE(Ran);
    delete P; // freed before the deferred placement runs
    fw::TThread::ProcessQueuedEvents();
    EXPECT_TRUE(Ran);
}

// A handler run while the panel pumped events during an expansion could free it; the expansion
// then touched freed memory.
TEST_F(TPanelFixture, APanelFreedWhileExpandingIsNotTouchedAgain)
{
    TQuarvelAdvancedPanel* P = NewPanel();
    P->SetUseAnimation(false);
    P->Collapse();
    P->SetAutoHeight(true);
    // QPointer turns null when its object is destroyed, so the outcome can be checked without
    // touching the raw pointer, which dangles by then.
    QPointer<TQuarvelAdvancedPanel> Guard(P);
    // Queued, not run here: the deletion happens only once something processes events, which an
    // auto-height panel does inside Expand. The later null check proves that it ran there.
    fw::TThread::ForceQueue(nullptr, [P] { delete P; });
    P->Expand();
    EXPECT_TRUE(Guard.isNull());

    TQuarvelAdvancedPanel* Q = NewPanel();
    QPointer<TQuarvelAdvancedPanel> QGuard(Q);
    fw::TThread::ForceQueue(nullptr, [Q] { delete Q; });
    // RefreshLayout runs pending events as well, so it has to notice that its own panel has gone
    // before it continues.
    Q->RefreshLayout();
    EXPECT_TRUE(QGuard.isNull());
}

TEST_F(TPanelFixture, LoadingBringsThePanelIntoItsStoredState)
{
    auto* P = new TQuarvelAdvancedPanel(Root.get());
    // Loading starts before the panel gets a parent or any property, as in a real stream, so
    // NewPanel is not used. Values set from here on are reconciled when Loaded is called.
    P->Loading();
    P->SetParent(Host);
    P->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-12 h-250px"));
    P->SetShowFooter(true);
    P->SetIsExpanded(false);
    fw::TControl* Content = AddContent(P, 60, 20);
    P->Loaded();
    EXPECT_FALSE(P->IsExpanded());
    EXPECT_FLOAT_EQ(P->Height(), 40);
    // The open height comes from the h-250px class even though the panel is loaded closed, so the
    // later Expand knows where to go.
    EXPECT_FLOAT_EQ(P->ExpandedHeight(), 250);
    // ShowFooter is on, but a closed panel hides its footer and content. Expanding brings both
    // back without setting them again.
    EXPECT_FALSE(P->FooterStrip()->Visible());
    EXPECT_FALSE(Content->Visible());
    EXPECT_EQ(P->ToggleGlyph()->Text(), QStringLiteral("+"));
    EXPECT_FALSE(P->HitTest()); // at run time clicks reach only the parts and the content
    P->SetUseAnimation(false);
    P->Expand();
    EXPECT_FLOAT_EQ(P->Height(), 250);
    EXPECT_TRUE(P->FooterStrip()->Visible());
    EXPECT_TRUE(Content->Visible());
}

// Streamed content asked for most-top after it was parented, took the header's place and pushed
// the header down under the text; once loaded, content keeps off the strips' alignments.
TEST(AdvancedPanelStreamTest, StreamedContentStaysBelowTheHeader)
{
    // The text below names the panel class, so it must be registered before the reader can create
    // an object from that name.
    RegisterAdvancedPanelClasses();
    std::unique_ptr<fw::TComponent> Read(fw::ReadComponentText(QStringLiteral("object Host: TLayout\n"
                                                                              "  Width = 300\n"
                                                                              "  Height = 300\n"
                                                                              "  object Panel1: TQuarvelAdvancedPanel\n"
                                                                              "    Width = 300\n"
                                                                              "    Height = 200\n"
                                                                              "    object Text1: TLayout\n"
                                                                              "      Align = MostTop\n"
                                                                              "      Height = 50\n"
                                                                              "    end\n"
                                                                              "    object Note1: TLayout\n"
                                                                              "      Align = MostBottom\n"
                                                                              "      Height = 20\n"
                                                                              "    end\n"
                                                                              "  end\n"
                                                                              "end\n")));
    auto* Panel = qobject_cast<TQuarvelAdvancedPanel*>(Read->FindComponent(QStringLiteral("Panel1")));
    auto* Text = qobject_cast<fw::TControl*>(Read->FindComponent(QStringLiteral("Text1")));
    auto* Note = qobject_cast<fw::TControl*>(Read->FindComponent(QStringLiteral("Note1")));
    // qobject_cast gives null for a missing component or one of the wrong class, so this stops the
    // test before any of the three is dereferenced.
    ASSERT_TRUE(Panel && Text && Note);
    EXPECT_EQ(Text->Align(), fw::TAlignLayout::Top);
    EXPECT_EQ(Note->Align(), fw::TAlignLayout::Bottom);
    // The header must still start at 0, with Text1 beginning no higher than the header's lower
    // edge. Checking the alignments alone would not show an overlap.
    EXPECT_FLOAT_EQ(Panel->HeaderStrip()->Position()->Y(), 0);
    EXPECT_GE(Text->Position()->Y(), Panel->HeaderStrip()->Height());
}
