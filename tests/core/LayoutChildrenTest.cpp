// Admission, the class-object lookup and takeover, default classes and heights, snapping, and
// the layout index with its shifting, gap closing, reordering and tab order.

#include "LayoutTestSupport.h"

#include "core/Quarvel.Controls.h"
#include "core/Quarvel.Layout.ClassFacts.h"

#include "framework/Actions.h"
#include "framework/Label.h"
#include "framework/Platform.h"
#include "framework/Shapes.h"

#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

using namespace Quarvel;
using namespace LayoutTest;

TEST(LayoutChildrenTest, AdmissionOfForeignControls)
{
    TGridFixture F;
    auto* Stock = new fw::TControl(F.Root);
    EXPECT_THROW(Stock->SetParent(F.Grid), fw::Exception);
    EXPECT_EQ(Stock->Parent(), nullptr);

    auto* Rect = new fw::TRectangle(F.Root); // always admitted
    EXPECT_NO_THROW(Rect->SetParent(F.Grid));

    F.Grid->SetRestrictToQuarvel(false);
    Stock->SetParent(F.Grid);
    TQuarvelCSS* CSS = F.Grid->GetControlQuarvelCSS(Stock);
    ASSERT_NE(CSS, nullptr);
    EXPECT_EQ(GetControlData(Stock)->QuarvelCSS(), CSS); // kept beside the layout index
    EXPECT_GE(GetControlLayoutIndex(Stock), 0);
    EXPECT_TRUE(CSS->CSSClasses().startsWith(QStringLiteral("col-xs-12")));

    const QString Message = TQuarvelLayout::FormatIncompatibleChildMessage(QStringLiteral("TButton"));
    EXPECT_TRUE(Message.startsWith(QStringLiteral("Component of type \"TButton\" is not compatible")));
}

TEST(LayoutChildrenTest, DefaultClassesByClassName)
{
    TGridFixture F;
    const struct {
        fw::TControl* Child;
        const char* Classes;
    } Cases[] = {
        { F.AddOf<TQuarvelTestLabel>(), "col-xs-12 col-sm-12 col-md-6 col-lg-4 col-xl-3" },
        { F.AddOf<TQuarvelTestEdit>(), "col-xs-12 col-sm-12 col-md-6 col-lg-6 col-xl-3" },
        { F.AddOf<TQuarvelTestButton>(), "col-xs-12 col-sm-12 col-md-6 col-lg-3 col-xl-3" },
        { F.Add(), "col-xs-12 col-sm-12 col-md-6 col-lg-12 col-xl-3" },
    };
    for (const auto& C : Cases)
        EXPECT_EQ(F.Grid->GetControlQuarvelCSS(C.Child)->CSSClasses(), QString::fromLatin1(C.Classes));

    auto* Kept = F.Add(QStringLiteral("m-1"));
    auto* KeptCSS = Kept->QuarvelCSS();
    KeptCSS->SetCSSClasses(QStringLiteral("m-1"));
    F.Grid->ApplyDefaultCSSClasses(Kept, false);
    EXPECT_EQ(KeptCSS->CSSClasses(), QStringLiteral("m-1"));
    F.Grid->ApplyDefaultCSSClasses(Kept, true);
    EXPECT_EQ(KeptCSS->CSSClasses(), QStringLiteral("col-xs-12 col-sm-12 col-md-6 col-lg-12 col-xl-3 m-1"));
    KeptCSS->ParseCSSString(QStringLiteral("  col-md-6   m-2 "));
    F.Grid->ApplyDefaultCSSClasses(Kept, true);
    EXPECT_EQ(KeptCSS->CSSClasses(), QStringLiteral("col-md-6 m-2"));
}

TEST(LayoutChildrenTest, LookupTakesTheChangeNotificationOver)
{
    TGridFixture F;
    auto* A = F.Add();
    const int32_t Before = A->OwnChanges;
    A->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-4"));
    EXPECT_EQ(A->OwnChanges, Before); // the grid's handler ran instead
    EXPECT_FLOAT_EQ(A->Width(), 200);
    A->SetParent(nullptr); // leaving hands the notification back to nobody
    EXPECT_FALSE(bool(A->QuarvelCSS()->OnChange()));
    A->Free();
}

TEST(LayoutChildrenTest, LookupAnswersEachClassWithItsOwnObject)
{
    TGridFixture F;
    F.Grid->SetRestrictToQuarvel(false);
    auto* Stock = new fw::TControl(F.Root); // keeps its class object in its control data
    Stock->SetParent(F.Grid);
    auto* Label = new TQuarvelLabel(F.Root);
    auto* Edit = new TQuarvelEdit(F.Root);
    auto* Button = new TQuarvelButton(F.Root);
    auto* Panel = new TQuarvelPanel(F.Root);
    for (fw::TControl* C : std::initializer_list<fw::TControl*> { Label, Edit, Button, Panel })
        C->SetParent(F.Grid);
    auto* Box = F.Add();
    ASSERT_NE(GetControlData(Stock), nullptr);
    const struct {
        fw::TControl* Child;
        TQuarvelCSS* Own;
    } Cases[] = {
        { Box, Box->QuarvelCSS() },
        { Stock, GetControlData(Stock)->QuarvelCSS() },
        { Label, Label->QuarvelCSS() },
        { Edit, Edit->QuarvelCSS() },
        { Button, Button->QuarvelCSS() },
        { Panel, Panel->QuarvelCSS() },
    };
    // More classes than the lookup remembers, each asked for twice running and then again after
    // the others, so that remembered and forgotten classes both answer.
    for (int Round = 0; Round < 2; ++Round) {
        for (const auto& C : Cases) {
            for (int Ask = 0; Ask < 2; ++Ask) {
                TQuarvelCSS* CSS = F.Grid->GetControlQuarvelCSS(C.Child);
                ASSERT_NE(CSS, nullptr) << C.Child->ClassName().toStdString();
                EXPECT_EQ(CSS, C.Own) << C.Child->ClassName().toStdString();
                EXPECT_EQ(CSS->OnChange().TargetObject(), F.Grid) << C.Child->ClassName().toStdString();
            }
        }
    }
}

namespace {

} // namespace

TEST(LayoutChildrenTest, CaptionFactAgreesWithTheCastForEveryClass)
{
    TLayoutTestRoot Root;
    fw::TControl* const Controls[] = {
        new TQuarvelTestBox(&Root),
        new TCaptionedTestBox(&Root), // asked for after its base, whose answer it must not get
        new fw::TControl(&Root),
        new fw::TLabel(&Root),
        new TQuarvelLabel(&Root),
        new TQuarvelPanel(&Root),
        new TQuarvelButton(&Root),
    };
    for (int Round = 0; Round < 2; ++Round)
        for (fw::TControl* C : Controls)
            EXPECT_EQ(LayoutClassFactsOf(C).Caption, dynamic_cast<fw::ICaption*>(C) != nullptr)
                << typeid(*C).name() << " in round " << Round;
    EXPECT_TRUE(LayoutClassFactsOf(Controls[1]).Caption);
    EXPECT_FALSE(LayoutClassFactsOf(Controls[0]).Caption);
}

TEST(LayoutChildrenTest, DefaultHeightRules)
{
    TGridFixture F;
    auto* A = F.Add(QStringLiteral("col-12"));
    const struct {
        const char* Classes;
        float Height;
    } Cases[] = {
        { "col-12 h-40px", 40 },
        { "col-12 h-auto", 32 },
        { "col-12 vh-50", 50 }, // the "h-" inside counts
        { "col-12", 32 },
    };
    for (const auto& C : Cases) {
        A->QuarvelCSS()->ParseCSSString(QString::fromLatin1(C.Classes));
        EXPECT_FLOAT_EQ(F.Grid->GetControlDefaultHeight(A), C.Height) << C.Classes;
    }
    F.Grid->SetDefaultControlHeight(50);
    EXPECT_FLOAT_EQ(F.Grid->GetControlDefaultHeight(A), 50);
}

TEST(LayoutChildrenTest, CSSAwareStockControlsGiveTheirOwnDefaultHeight)
{
    TGridFixture F;
    auto* Edit = new TQuarvelEdit(F.Root);
    auto* Memo = new TQuarvelMemo(F.Root);
    auto* Switch = new TQuarvelSwitch(F.Root); // carries a default height the grid does not ask for
    for (fw::TControl* C :
        { static_cast<fw::TControl*>(Edit), static_cast<fw::TControl*>(Memo), static_cast<fw::TControl*>(Switch) })
        C->SetParent(F.Grid);

    EXPECT_FLOAT_EQ(F.Grid->GetControlDefaultHeight(Edit), 38);
    EXPECT_FLOAT_EQ(F.Grid->GetControlDefaultHeight(Memo), 80);
    EXPECT_FLOAT_EQ(F.Grid->GetControlDefaultHeight(Switch), 32);
    Edit->SetDefaultHeight(44);
    EXPECT_FLOAT_EQ(F.Grid->GetControlDefaultHeight(Edit), 44);

    // A height request and a forced grid default both come first.
    F.Grid->SetChildControlHeight(Memo, 120);
    EXPECT_FLOAT_EQ(F.Grid->GetControlDefaultHeight(Memo), 120);
    F.Grid->SetForceDefaultHeight(true);
    EXPECT_FLOAT_EQ(F.Grid->GetControlDefaultHeight(Edit), 32);
}

TEST(LayoutChildrenTest, SnappingFillsRowsOfCells)
{
    TGridFixture F(1200, 400);
    F.Grid->SuspendLayout(); // keeps the passes from replacing the snapped places
    QList<int32_t> Columns;
    for (int I = 0; I < 5; ++I) {
        auto* B = new TQuarvelTestButton(F.Root);
        B->SetParent(F.Grid);
        F.Grid->SnapToGrid(B);
    }
    const QList<fw::TControl*> Kids = F.Grid->Controls();
    ASSERT_EQ(Kids.size(), 5);
    // Suspended, the grid snaps nothing when children arrive; each call above snapped once.
    EXPECT_FLOAT_EQ(Kids[0]->Position()->X(), 0);
    EXPECT_FLOAT_EQ(Kids[1]->Position()->X(), 300);
    EXPECT_FLOAT_EQ(Kids[3]->Position()->X(), 900);
    EXPECT_FLOAT_EQ(Kids[4]->Position()->X(), 0);
    EXPECT_GT(Kids[4]->Position()->Y(), Kids[0]->Position()->Y());
}

TEST(LayoutChildrenTest, HiddenChildHasNoPlace)
{
    TGridFixture F;
    F.Add();
    auto* Hidden = F.Add();
    const int32_t Stored = GetControlData(Hidden)->LayoutIndex;
    EXPECT_EQ(Stored, 1);
    Hidden->SetVisible(false);
    EXPECT_EQ(GetControlLayoutIndex(Hidden), -1);
    F.Grid->AssignMissingLayoutIndices();
    EXPECT_EQ(GetControlData(Hidden)->LayoutIndex, Stored);
    SetControlLayoutIndex(F.Grid->Controls()[0], -1); // refused under a grid
    EXPECT_EQ(GetControlLayoutIndex(F.Grid->Controls()[0]), 0);
}

TEST(LayoutChildrenTest, NewChildGoesAfterTheLargestIndex)
{
    TGridFixture F;
    F.Add();
    F.Add();
    auto* Third = F.Add();
    GetControlData(Third)->LayoutIndex = 5;
    auto* Fourth = F.Add();
    EXPECT_EQ(GetControlLayoutIndex(Fourth), 6);
}

TEST(LayoutChildrenTest, GapsCloseKeepingTheOrder)
{
    TGridFixture F;
    auto* A = F.Add();
    auto* B = F.Add();
    auto* C = F.Add();
    GetControlData(A)->LayoutIndex = 7;
    GetControlData(B)->LayoutIndex = 0;
    GetControlData(C)->LayoutIndex = 2;
    F.Grid->RemoveLayoutIndexGaps();
    EXPECT_EQ(GetControlLayoutIndex(B), 0);
    EXPECT_EQ(GetControlLayoutIndex(C), 1);
    EXPECT_EQ(GetControlLayoutIndex(A), 2);

    B->SetParent(nullptr); // a removal closes the gap it leaves
    EXPECT_EQ(GetControlLayoutIndex(C), 0);
    EXPECT_EQ(GetControlLayoutIndex(A), 1);
    B->Free();
}

TEST(LayoutChildrenTest, DesignTimeMoveShiftsTheSiblings)
{
    TGridFixture F;
    QList<TQuarvelTestBox*> Boxes;
    for (int I = 0; I < 5; ++I)
        Boxes.append(F.Add(QStringLiteral("col-2")));
    F.Root->SetDesigning(true);
    SetControlLayoutIndex(Boxes[1], 3);
    EXPECT_EQ(GetControlLayoutIndex(Boxes[2]), 1);
    EXPECT_EQ(GetControlLayoutIndex(Boxes[3]), 2);
    EXPECT_EQ(GetControlLayoutIndex(Boxes[1]), 3);
    SetControlLayoutIndex(Boxes[1], 1); // and back
    EXPECT_EQ(GetControlLayoutIndex(Boxes[2]), 2);
    EXPECT_EQ(GetControlLayoutIndex(Boxes[3]), 3);
    F.Root->SetDesigning(false);
}

TEST(LayoutChildrenTest, ReorderClampsToTheChildren)
{
    TGridFixture F;
    auto* A = F.Add(QStringLiteral("col-4"));
    auto* B = F.Add(QStringLiteral("col-4"));
    auto* C = F.Add(QStringLiteral("col-4"));
    F.Grid->ReorderControlToIndex(C, -5);
    EXPECT_EQ(GetControlLayoutIndex(C), 0);
    EXPECT_FLOAT_EQ(C->Position()->X(), 0);
    F.Grid->ReorderControlToIndex(C, 99);
    EXPECT_EQ(GetControlLayoutIndex(C), 2);
    EXPECT_EQ(GetControlLayoutIndex(A), 0);
    EXPECT_EQ(GetControlLayoutIndex(B), 1);
    EXPECT_FLOAT_EQ(C->Position()->X(), 400);
}

TEST(LayoutChildrenTest, MoveNextToRenumbersByIndexThenPosition)
{
    TGridFixture F;
    auto* A = F.Add();
    auto* B = F.Add();
    auto* C = F.Add();
    EXPECT_TRUE(F.Grid->MoveControlNextTo(C, A, false));
    EXPECT_EQ(GetControlLayoutIndex(C), 0);
    EXPECT_EQ(GetControlLayoutIndex(A), 1);
    EXPECT_EQ(GetControlLayoutIndex(B), 2);
    EXPECT_FALSE(F.Grid->MoveControlNextTo(C, A, false)); // nothing changes any more
    // Equal indices keep child-list order, however large the indices are.
    GetControlData(A)->LayoutIndex = 400000;
    GetControlData(B)->LayoutIndex = 400000;
    GetControlData(C)->LayoutIndex = 0;
    EXPECT_TRUE(F.Grid->MoveControlNextTo(C, B, true));
    EXPECT_EQ(GetControlLayoutIndex(A), 0);
    EXPECT_EQ(GetControlLayoutIndex(B), 1);
    EXPECT_EQ(GetControlLayoutIndex(C), 2);
}

// Regression: ordering by "Y within 5, else Y" is not transitive, so the tab order depended on
// the sort's whims; rows are now formed explicitly.
TEST(LayoutChildrenTest, TabOrderFollowsRows)
{
    const struct {
        float Y[3];
        float X[3];
        int Expected[3]; // indices of the boxes in tab order
    } Cases[] = {
        { { 100, 103, 300 }, { 50, 10, 0 }, { 1, 0, 2 } }, // within 5: by X
        { { 100, 106, 300 }, { 50, 10, 0 }, { 0, 1, 2 } }, // beyond 5: by Y
        { { 0, 4, 8 }, { 30, 20, 10 }, { 1, 0, 2 } }, // a chain: the row is the run from its first Y
        { { 8, 4, 0 }, { 10, 20, 30 }, { 1, 2, 0 } }, // the same places given in another order
    };
    for (const auto& C : Cases) {
        TGridFixture F;
        QList<TQuarvelTestBox*> Boxes;
        for (int I = 0; I < 3; ++I) {
            Boxes.append(F.Add(QStringLiteral("col-12")));
            Boxes[I]->SetCanFocus(true);
        }
        F.Grid->SuspendLayout();
        for (int I = 0; I < 3; ++I)
            Boxes[I]->SetBounds(C.X[I], C.Y[I], 20, 20);
        F.Grid->SetSequentialTabOrder();
        for (int T = 0; T < 3; ++T)
            EXPECT_EQ(Boxes[C.Expected[T]]->TabOrder(), T) << "case Y0=" << C.Y[0];
    }
}

TEST(LayoutChildrenTest, ChildrenMadeFocusableAfterARenumberingThatFoundNoneAreNumbered)
{
    // A grid remembers that none of its children can take the focus; a child that can since
    // must not be left out of the next renumbering.
    TGridFixture F;
    QList<TQuarvelTestBox*> Boxes;
    for (int I = 0; I < 3; ++I)
        Boxes.append(F.Add(QStringLiteral("col-12")));
    F.Grid->SuspendLayout();
    for (int I = 0; I < 3; ++I)
        Boxes[I]->SetBounds(0, float(200 - 100 * I), 20, 20); // bottom to top
    F.Grid->SetSequentialTabOrder();
    for (TQuarvelTestBox* B : Boxes)
        B->SetCanFocus(true);
    F.Grid->SetSequentialTabOrder();
    for (int I = 0; I < 3; ++I)
        EXPECT_EQ(Boxes[I]->TabOrder(), 2 - I);
}

TEST(LayoutChildrenTest, ClassRoutinesIgnoreCase)
{
    TGridFixture F;
    auto* A = F.Add(QStringLiteral("col-6 text-center"));
    EXPECT_TRUE(HasLayoutCSSClass(A, QStringLiteral("TEXT-CENTER")));
    AddLayoutCSSClass(A, QStringLiteral("m-2"));
    EXPECT_EQ(GetLayoutCSSClassList(A), QStringList({ "col-6", "text-center", "m-2" }));
    RemoveLayoutCSSClass(A, QStringLiteral("Text-Center"));
    EXPECT_EQ(A->QuarvelCSS()->CSSClasses(), QStringLiteral("col-6 m-2"));
    ReplaceLayoutCSSClass(A, QStringLiteral("m-2"), QStringLiteral("m-3"));
    ToggleLayoutCSSClass(A, QStringLiteral("col-6"));
    EXPECT_EQ(A->QuarvelCSS()->CSSClasses(), QStringLiteral("m-3"));

    TQuarvelTestBox Outside(nullptr);
    Outside.QuarvelCSS()->SetCSSClasses(QStringLiteral("m-1"));
    EXPECT_FALSE(HasLayoutCSSClass(&Outside, QStringLiteral("m-1")));
    EXPECT_TRUE(GetLayoutCSSClassList(&Outside).isEmpty());
}

// Fault: the grid split class strings at blanks only, so a tab or a line break glued two classes
// into one the pass and the class routines could not read.
TEST(LayoutChildrenTest, ControlCharactersSeparateClasses)
{
    TGridFixture F(600, 400);
    auto* A = F.Add();
    auto* B = F.Add();
    A->QuarvelCSS()->ParseCSSString(QStringLiteral("col-6\tm-0"));
    B->QuarvelCSS()->ParseCSSString(QStringLiteral("col-6\r\nm-0"));
    F.Grid->ForceRefresh();
    EXPECT_EQ(A->Width(), 300);
    EXPECT_EQ(B->Position()->X(), 300);
    EXPECT_EQ(B->Position()->Y(), A->Position()->Y());
    EXPECT_EQ(F.Grid->GetColumnSpan(QStringLiteral("col-4\r\nm-1")), 4);

    A->QuarvelCSS()->ParseCSSString(QStringLiteral("col-6\x01text-center\tm-0"));
    EXPECT_TRUE(HasLayoutCSSClass(A, QStringLiteral("text-center")));
    EXPECT_EQ(GetLayoutCSSClassList(A), QStringList({ "col-6", "text-center", "m-0" }));
    RemoveLayoutCSSClass(A, QStringLiteral("text-center"));
    EXPECT_EQ(A->QuarvelCSS()->CSSClasses(), QStringLiteral("col-6 m-0"));

    F.Grid->ApplyHeightClassesToControl(B, QStringLiteral("m-0\th-50"));
    EXPECT_EQ(B->Height(), 200);
}

namespace {

/// Notes the passes and class sweeps its grid has run when it is freed.
class TPassRecordingBox : public TQuarvelTestBox {
public:
    TPassRecordingBox(fw::TComponent* AOwner, std::vector<std::pair<uint32_t, uint32_t>>& Seen)
        : TQuarvelTestBox(AOwner)
        , FSeen(Seen)
    {
    }
    ~TPassRecordingBox() override
    {
        if (auto* Grid = dynamic_cast<TQuarvelLayout*>(Parent()))
            FSeen.emplace_back(Grid->GridPasses(), Grid->ApplyRuns());
    }

private:
    std::vector<std::pair<uint32_t, uint32_t>>& FSeen;
};

} // namespace

// Fault: each child that its owner's DestroyComponents freed made the grid sweep the classes of
// every child left and pass, so freeing N children took N sweeps.
TEST(LayoutChildrenTest, FreeingTheOwnersComponentsRunsNoPassPerChild)
{
    std::vector<std::pair<uint32_t, uint32_t>> Seen;
    auto* Root = new TLayoutTestRoot;
    auto* Grid = fw::Create<TQuarvelLayout>(Root);
    Grid->SetBounds(0, 0, 600, 400);
    Grid->SetAutoHeight(true);
    fw::LoadComponentTree(Root);
    for (int I = 0; I < 20; ++I) {
        auto* B = new TPassRecordingBox(Root, Seen);
        B->SetParent(Grid);
        B->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-6 m-1"));
    }
    Grid->ForceRefresh();
    Root->DestroyComponents();
    ASSERT_EQ(Seen.size(), 20u);
    for (const auto& Counts : Seen)
        EXPECT_EQ(Counts, Seen.front());
    Root->Free();
}

TEST(LayoutChildrenTest, DebugInfoListsEveryChild)
{
    TGridFixture F;
    auto* A = F.Add();
    A->SetName(QStringLiteral("First"));
    EXPECT_EQ(F.Grid->GetLayoutIndexDebugInfo(),
        QStringLiteral("=== Layout Index Debug Info ===\nTotal Controls: 1\n\nIndex 0: First (LayoutIndex: 0)\n"));
}
