// Design-time reordering: a child the designer moves snaps into the order its drop point gives, a
// child dragged onto a sibling container comes back next to it, the design-time menu, and the
// breakpoint preview that sizes the designed form.

#include "../ScriptedInput.h"
#include "LayoutTestSupport.h"

#include "framework/Designer.h"
#include "framework/Forms.h"
#include "framework/Menus.h"
#include "framework/Platform.h"
#include "framework/Timer.h"

#include <gtest/gtest.h>

using namespace Quarvel;
using namespace LayoutTest;

namespace {

class TCountingDesigner final : public fw::IDesigner {
public:
    void Modified() override { ++Count; }
    int32_t Count = 0;
};

class TScriptedMenu final : public fw::IPopupMenuService {
public:
    TScriptedMenu(QStringList& Shown, int32_t Choice)
        : FShown(Shown)
        , FChoice(Choice)
    {
    }
    int32_t Popup(const QStringList& Captions, const QList<bool>&, const fw::TPointF&) override
    {
        FShown = Captions;
        return FChoice;
    }

private:
    QStringList& FShown;
    int32_t FChoice;
};

class TRecordingMessages final : public fw::IMessageBoxService {
public:
    explicit TRecordingMessages(QStringList& Shown)
        : FShown(Shown)
    {
    }
    void ShowMessage(const QString& Text) override { FShown.append(Text); }
    fw::TModalResult MessageDlg(const QString&, fw::TMsgDlgType, fw::TMsgDlgButtons, fw::TMsgDlgBtn) override
    {
        return fw::mrOk;
    }

private:
    QStringList& FShown;
};

/// A designed form (client origin at the screen's origin) with a 600 x 400 grid of three
/// 200-wide children A, B, C in one row.
struct TDesignedGrid {
    TDesignedGrid()
    {
        auto Fake = std::make_unique<TScriptedInput>();
        Input = Fake.get();
        fw::SetInputStateService(std::move(Fake));
        Form = new fw::TForm(nullptr);
        Form->SetClientSize(1000, 700);
        Form->SetDesigning(true);
        fw::SetDesigner(Form, &Designer);
        Grid = fw::Create<TQuarvelLayout>(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 600, 400);
        fw::LoadComponentTree(Form);
        A = Add(QStringLiteral("A"));
        B = Add(QStringLiteral("B"));
        C = Add(QStringLiteral("C"));
        Grid->PerformGridLayout();
        Designer.Count = 0;
    }
    ~TDesignedGrid()
    {
        Form->Free();
        fw::SetInputStateService(nullptr);
    }
    TQuarvelTestBox* Add(const QString& Name)
    {
        auto* Box = new TQuarvelTestBox(Form);
        Box->SetName(Name);
        Box->SetHeight(50);
        Box->SetParent(Grid);
        Box->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-4"));
        return Box;
    }
    /// The children's names in layout order.
    QString Order() const
    {
        QString S;
        for (fw::TControl* Child : Grid->ValidControls())
            S += Child->Name();
        return S;
    }
    /// Moves the child as the designer would, then lets the drop timer fire.
    void DropAt(fw::TControl* Child, float X, float Y)
    {
        Child->Position()->SetPoint(fw::TPointF(X, Y));
        Grid->DropTimerTick(nullptr);
    }

    TScriptedInput* Input = nullptr;
    TCountingDesigner Designer;
    fw::TForm* Form = nullptr;
    TQuarvelLayout* Grid = nullptr;
    TQuarvelTestBox* A = nullptr;
    TQuarvelTestBox* B = nullptr;
    TQuarvelTestBox* C = nullptr;
};

} // namespace

TEST(LayoutReorderTest, DropPointSidesOnWideAndNarrowTargets)
{
    TDesignedGrid D;
    D.Grid->Padding()->SetRect(fw::TRectF(10, 0, 10, 0)); // padded width 580
    auto* Wide = D.A;
    Wide->SetSize(fw::TSizeF(522, 40)); // exactly 90 % of the padded width: a full row
    auto* Narrow = D.B;
    Narrow->SetSize(fw::TSizeF(521, 40));
    const struct {
        fw::TControl* Target;
        fw::TPointF Point;
        bool After;
    } Cases[] = {
        { Wide, { 500, 21 }, true }, // lower half of a full-row target
        { Wide, { 500, 20 }, false }, // its middle line still counts as before
        { Narrow, { 261, 5 }, true }, // right half of a narrower target
        { Narrow, { 260, 39 }, false }, // its middle column still counts as before
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(D.Grid->DropIsAfter(Case.Target, Case.Point), Case.After)
            << Case.Target->Name().toStdString() << " " << Case.Point.X << "," << Case.Point.Y;
}

TEST(LayoutReorderTest, MovedChildSnapsIntoTheOrderOfItsDropPoint)
{
    TDesignedGrid D;
    ASSERT_EQ(D.Order(), QStringLiteral("ABC"));
    ASSERT_TRUE(D.Grid->HasPlacedPositions());
    ASSERT_TRUE(D.Grid->DropTimer() && D.Grid->DropTimer()->Enabled());

    D.DropAt(D.A, 420, 0); // A's centre on C's right half
    EXPECT_EQ(D.Order(), QStringLiteral("BCA"));
    EXPECT_FLOAT_EQ(D.A->Position()->X(), 400); // the pass put it in its new place
    EXPECT_EQ(D.Designer.Count, 1);

    D.DropAt(D.A, -50, 0); // centre 50 on B's left half (B now leads the row)
    EXPECT_EQ(D.Order(), QStringLiteral("ABC"));

    D.DropAt(D.A, 0, 300); // below every sibling: after the last
    EXPECT_EQ(D.Order(), QStringLiteral("BCA"));
}

TEST(LayoutReorderTest, NoMoveOrNoTargetKeepsTheOrder)
{
    TDesignedGrid D;
    D.A->Position()->SetPoint(fw::TPointF(0.35f, 0.35f)); // within 0.5 of its place: no move
    EXPECT_FALSE(D.Grid->ApplyDesignerDrop());

    D.DropAt(D.B, 150, 0); // centre (250, 25): between A and C, above their bottom edge
    EXPECT_EQ(D.Order(), QStringLiteral("ABC"));
    EXPECT_EQ(D.Designer.Count, 0);
    EXPECT_FLOAT_EQ(D.B->Position()->X(), 200); // the pass put it back
}

TEST(LayoutReorderTest, DropWaitsWhileTheButtonIsHeldOrTheIndicesAreRepaired)
{
    TDesignedGrid D;
    D.Input->Left = true;
    D.DropAt(D.A, 420, 0);
    EXPECT_EQ(D.Order(), QStringLiteral("ABC"));
    D.Input->Left = false;
    D.Grid->DropTimerTick(nullptr);
    EXPECT_EQ(D.Order(), QStringLiteral("BCA"));
}

TEST(LayoutReorderTest, ChildDraggedOntoASiblingContainerComesBackBesideIt)
{
    TDesignedGrid D;
    auto* Panel = D.Add(QStringLiteral("P"));
    Panel->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-12"));
    D.Grid->PerformGridLayout(); // P at (0, 50), 600 wide below the row

    D.Input->MousePos = fw::TPointF(300, 70); // the pointer is over the grid
    D.A->SetParent(Panel); // the designer drops A into the panel's lower half
    D.A->Position()->SetPoint(fw::TPointF(200, 20));
    EXPECT_EQ(D.Grid->PendingDragOut(), D.A);
    D.Grid->DropTimerTick(nullptr);
    EXPECT_EQ(D.A->Parent(), D.Grid);
    EXPECT_EQ(GetControlLayoutIndex(D.A), GetControlLayoutIndex(Panel) + 1);

    D.Input->Alt = true; // with Alt held the panel keeps it
    D.B->SetParent(Panel);
    EXPECT_EQ(D.Grid->PendingDragOut(), nullptr);
    D.Grid->DropTimerTick(nullptr);
    EXPECT_EQ(D.B->Parent(), Panel);
}

TEST(LayoutReorderTest, DragOutOfAFreedChildIsForgotten)
{
    TDesignedGrid D;
    D.Input->MousePos = fw::TPointF(10, 10);
    D.A->SetParent(nullptr);
    ASSERT_EQ(D.Grid->PendingDragOut(), D.A);
    D.A->Free();
    EXPECT_EQ(D.Grid->PendingDragOut(), nullptr);
    D.Grid->DropTimerTick(nullptr);
}

TEST(LayoutReorderTest, BreakpointPreviewSizesTheDesignedForm)
{
    TDesignedGrid D;
    D.Grid->QuarvelCSS()->SetDesignModeBreakpoint(QStringLiteral("md"));
    EXPECT_FLOAT_EQ(D.Form->ClientWidth(), 768);
    D.Grid->QuarvelCSS()->SetDesignModeBreakpoint(QStringLiteral("xxl"));
    EXPECT_FLOAT_EQ(D.Form->ClientWidth(), 1400);
    D.Grid->QuarvelCSS()->SetDesignModeBreakpoint(QString());
    EXPECT_FLOAT_EQ(D.Form->ClientWidth(), 1000); // the width before the first preview
}

TEST(LayoutReorderTest, RightPressOpensTheDesignMenu)
{
    TDesignedGrid D;
    QStringList Captions, Messages;
    fw::SetPopupMenuService(std::make_unique<TScriptedMenu>(Captions, 0));
    fw::SetMessageBoxService(std::make_unique<TRecordingMessages>(Messages));
    ASSERT_NE(D.Grid->ContextMenu(), nullptr);
    D.Grid->MouseDown(fw::TMouseButton::mbRight, {}, 550, 300);
    EXPECT_EQ(Captions, QStringList { QStringLiteral("Controls Layout") });
    EXPECT_EQ(Messages, QStringList { QStringLiteral("Controls Layout Editor is only available at design time.") });
    fw::SetPopupMenuService(nullptr);
    fw::SetMessageBoxService(nullptr);
}

TEST(LayoutReorderTest, NothingOfItRunsAtRunTime)
{
    TGridFixture F;
    F.Add(QStringLiteral("col-4"));
    F.Grid->PerformGridLayout();
    EXPECT_FALSE(F.Grid->HasPlacedPositions());
    EXPECT_EQ(F.Grid->DropTimer(), nullptr);
    EXPECT_EQ(F.Grid->ContextMenu(), nullptr);
}
