// The layout section: which siblings it governs, collapsing and expanding them in a grid with
// their recorded indices and heights, the stored text and what loading does with it.

#include "controls/Quarvel.LayoutSection.h"

#include "core/Quarvel.Layout.h"
#include "registration/Quarvel.Registration.h"

#include "framework/Bitmap.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Label.h"
#include "framework/Shapes.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;

namespace {

/// A loaded grid with, in child order: A, section S1, B, C, section S2, D.
class LayoutSectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Grid = fw::Create<TQuarvelLayout>(&Form);
        Grid->SetParent(&Form);
        Grid->SetBounds(0, 0, 600, 800);
        Grid->SetRestrictToQuarvel(false); // plain boxes keep the heights they are given
        fw::LoadComponentTree(Grid);
        A = AddBox(QStringLiteral("A"), 30);
        S1 = AddSection(QStringLiteral("S1"));
        B = AddBox(QStringLiteral("B"), 24);
        C = AddBox(QStringLiteral("C"), 38);
        S2 = AddSection(QStringLiteral("S2"));
        D = AddBox(QStringLiteral("D"), 50);
        Grid->ForceRefresh();
    }

    fw::TLayout* AddBox(const QString& Name, float Height)
    {
        auto* Box = new fw::TLayout(&Form);
        Box->SetName(Name);
        Box->SetParent(Grid);
        Box->SetHeight(Height);
        return Box;
    }

    TQuarvellLayoutSection* AddSection(const QString& Name)
    {
        auto* S = new TQuarvellLayoutSection(&Form);
        S->SetName(Name);
        S->SetParent(Grid);
        S->SetOnToggle(TSectionToggleEvent(nullptr, [this](fw::TObject* Sender, bool Expanded) {
            Toggles.append({ Sender, Expanded });
        }));
        return S;
    }

    fw::TForm Form { nullptr };
    TQuarvelLayout* Grid = nullptr;
    fw::TLayout *A = nullptr, *B = nullptr, *C = nullptr, *D = nullptr;
    TQuarvellLayoutSection *S1 = nullptr, *S2 = nullptr;
    QList<QPair<fw::TObject*, bool>> Toggles;
};

} // namespace

TEST_F(LayoutSectionTest, CollapseHidesTheFollowingSiblingsAndRecordsThem)
{
    // A section made in code governs nothing until it is asked to collect.
    EXPECT_TRUE(S1->ControlledControls().isEmpty());
    S1->RefreshControlledControls();
    S2->RefreshControlledControls();
    EXPECT_EQ(S1->ControlledControls(), QList<fw::TControl*>({ B, C }));
    EXPECT_EQ(S2->ControlledControls(), QList<fw::TControl*>({ D }));
    EXPECT_EQ(GetControlLayoutIndex(B), 2);
    const float DTop = D->Position()->Y();

    S1->Collapse();
    EXPECT_FALSE(B->Visible());
    EXPECT_FALSE(C->Visible());
    EXPECT_TRUE(A->Visible());
    EXPECT_TRUE(D->Visible());
    EXPECT_LT(D->Position()->Y(), DTop) << "the grid closes the gap";
    EXPECT_EQ(S1->ToggleIcon()->Text(), QStringLiteral("+"));
    // The text holds what the controls had before they were hidden.
    EXPECT_EQ(S1->ControlledLayoutIndices(), QStringLiteral("B=2:24;C=3:38"));
    ASSERT_EQ(Toggles.size(), 1);
    EXPECT_EQ(Toggles[0], qMakePair(static_cast<fw::TObject*>(S1), false));

    C->SetHeight(32.5f); // the expand keeps the recorded height, then the text follows
    S1->Expand();
    EXPECT_TRUE(B->Visible());
    EXPECT_TRUE(C->Visible());
    EXPECT_FLOAT_EQ(C->Height(), 38);
    EXPECT_EQ(GetControlLayoutIndex(B), 2);
    EXPECT_FLOAT_EQ(D->Position()->Y(), DTop);
    EXPECT_EQ(S1->ToggleIcon()->Text(), QStringLiteral("-"));
    EXPECT_EQ(S1->ControlledLayoutIndices(), QStringLiteral("B=2:24;C=3:38"));
    ASSERT_EQ(Toggles.size(), 2);
    EXPECT_TRUE(Toggles[1].second);

    // A click toggles; collapsing one section leaves the other's controls alone.
    C->SetHeight(32.5f);
    S2->Click();
    EXPECT_FALSE(S2->IsExpanded());
    EXPECT_FALSE(D->Visible());
    EXPECT_TRUE(C->Visible());
    S1->Collapse();
    EXPECT_EQ(S1->ControlledLayoutIndices(), QStringLiteral("B=2:24;C=3:32.5"));
}

TEST_F(LayoutSectionTest, ALastSectionGovernsNothing)
{
    auto* Last = AddSection(QStringLiteral("S3"));
    Last->SetControlledLayoutIndices(QStringLiteral("stale"));
    Last->RefreshControlledControls();
    EXPECT_TRUE(Last->ControlledControls().isEmpty());
    Last->Toggle();
    EXPECT_EQ(Last->ToggleIcon()->Text(), QStringLiteral("+"));
    EXPECT_TRUE(Last->ControlledLayoutIndices().isEmpty());
    EXPECT_EQ(Toggles.size(), 1);
    for (fw::TControl* Control : { A, B, C, D })
        EXPECT_TRUE(Control->Visible());

    // Outside a grid a section governs nothing either.
    TQuarvellLayoutSection Loose(nullptr);
    Loose.RefreshControlledControls();
    Loose.Collapse();
    EXPECT_TRUE(Loose.ControlledControls().isEmpty());
}

TEST_F(LayoutSectionTest, AFreedSiblingDropsOutOfTheSection)
{
    S1->RefreshControlledControls();
    S1->Collapse();
    delete B;
    S1->Expand();
    EXPECT_EQ(S1->ControlledControls(), QList<fw::TControl*>({ C }));
    EXPECT_EQ(S1->ControlledLayoutIndices(), QStringLiteral("C=3:38"));
}

// A section overrides the Notification of the button, which hears removals only: it is still told
// of a component inserted into its form, and takes it in at its next paint.
TEST_F(LayoutSectionTest, AnInsertedSiblingJoinsTheSectionAtItsNextPaint)
{
    fw::LoadComponentTree(S2); // a section made in code regroups at paints once loaded
    std::unique_ptr<fw::TBitmap>(S2->MakeScreenshot());
    ASSERT_EQ(S2->ControlledControls(), QList<fw::TControl*>({ D }));
    fw::TLayout* E = AddBox(QStringLiteral("E"), 20);
    std::unique_ptr<fw::TBitmap>(S2->MakeScreenshot());
    EXPECT_EQ(S2->ControlledControls(), QList<fw::TControl*>({ D, E }));
}

TEST_F(LayoutSectionTest, InTheDesignerCollapsedControlsAreFlattenedNotHidden)
{
    S1->SetDesigning(true);
    S1->RefreshControlledControls();
    S1->Collapse();
    EXPECT_TRUE(B->Visible());
    EXPECT_FLOAT_EQ(B->Height(), 0);
    EXPECT_FLOAT_EQ(C->Height(), 0);
    EXPECT_EQ(S1->ControlledLayoutIndices(), QStringLiteral("B=2:24;C=3:38"));
    S1->Expand();
    EXPECT_FLOAT_EQ(B->Height(), 24);
    EXPECT_FLOAT_EQ(C->Height(), 38);
}

namespace {

/// A form as the designer saves it with S1 collapsed: B and C flattened to height 0, their real
/// heights in the section's text, and a label the designer dropped into the section.
QString CollapsedForm(const QString& Indices, const QString& Governed = QStringLiteral("B"))
{
    return QStringLiteral("object Root: TForm\n"
                          "  object Grid: TQuarvelLayout\n"
                          "    Width = 600\n"
                          "    Height = 800\n"
                          "    RestrictToQuarvel = False\n"
                          "    object A: TLayout\n"
                          "      Height = 30\n"
                          "    end\n"
                          "    object S1: TQuarvellLayoutSection\n"
                          "      IsExpanded = False\n"
                          "      ControlledLayoutIndices = '%1'\n"
                          "      object Stray: TLabel\n"
                          "        Text = 'dropped here'\n"
                          "      end\n"
                          "    end\n"
                          "    object %2: TLayout\n"
                          "      Height = 0\n"
                          "    end\n"
                          "    object C: TLayout\n"
                          "      Height = 0\n"
                          "    end\n"
                          "  end\n"
                          "end\n")
        .arg(Indices, Governed);
}

} // namespace

// Regression: Loaded emptied the heights read from the text, so controls saved collapsed came
// back at the heights they were stored with (0) on the first expand.
TEST(LayoutSectionStreams, ASectionLoadedCollapsedRestoresTheHeightsOfItsText)
{
    RegisterQuarvelClasses();
    fw::TForm Root(nullptr);
    fw::ReadComponentText(CollapsedForm(QStringLiteral("B=2:24;C=3:38")), &Root);
    auto* S1 = dynamic_cast<TQuarvellLayoutSection*>(Root.FindComponent(QStringLiteral("S1")));
    auto* B = dynamic_cast<fw::TControl*>(Root.FindComponent(QStringLiteral("B")));
    auto* C = dynamic_cast<fw::TControl*>(Root.FindComponent(QStringLiteral("C")));
    ASSERT_TRUE(S1 && B && C);

    EXPECT_EQ(S1->ToggleIcon()->Text(), QStringLiteral("+"));
    EXPECT_FALSE(B->Visible());
    EXPECT_FALSE(C->Visible());
    EXPECT_EQ(Root.FindComponent(QStringLiteral("Stray")), nullptr) << "designer labels are removed";
    for (fw::TFmxObject* Child : S1->Children())
        EXPECT_TRUE(!qobject_cast<fw::TLabel*>(Child) || Child == S1->ToggleIcon());
    std::unique_ptr<fw::TBitmap>(
        S1->MakeScreenshot()); // the refresh the loaded siblings asked for keeps the recorded heights too

    S1->Expand();
    EXPECT_TRUE(B->Visible());
    EXPECT_FLOAT_EQ(B->Height(), 24);
    EXPECT_FLOAT_EQ(C->Height(), 38);
    EXPECT_EQ(GetControlLayoutIndex(B), 2);
    EXPECT_EQ(GetControlLayoutIndex(C), 3);
    EXPECT_EQ(S1->ControlledLayoutIndices(), QStringLiteral("B=2:24;C=3:38"));

    // Written again, the section keeps its text and none of its generated parts.
    S1->Collapse();
    const QString Text = fw::WriteComponentText(&Root);
    EXPECT_TRUE(Text.contains(QStringLiteral("ControlledLayoutIndices = 'B=2:24;C=3:38'")));
    EXPECT_FALSE(Text.contains(QStringLiteral("TLabel")));
    EXPECT_TRUE(Text.contains(QStringLiteral("IsExpanded = False")));
}

TEST(LayoutSectionStreams, MalformedEntriesOfTheTextAreSkipped)
{
    RegisterQuarvelClasses();
    const struct {
        const char* Indices;
        int Index; // -1: the place the grid gives without the entry
        float Height; // 0: the entry records no height
    } Cases[] = {
        { "B=7:24", 7, 24 }, // index and height
        { "B=7", 7, 0 }, // an index alone records no height
        { "B=7:24:99", 7, 24 }, // further parts are ignored
        { "B=7:abc", 7, 0 }, // a height that is no number is dropped, the index kept
        { "B=7:nan", 7, 0 }, // so is one that is no finite number
        { "B=7:1e300", 7, 0 }, // or none in single precision
        { ";;B=7:24;", 7, 24 }, // empty entries are skipped
        { "B=x:24", -1, 0 }, // no whole number
        { "B=7=4:24", -1, 0 }, // two "=" signs
        { "b=7:24", -1, 0 }, // names match with their letter case
        { "Z=7:24", -1, 0 }, // no such control
    };
    int DefaultIndex = -1;
    {
        fw::TForm Root(nullptr);
        fw::ReadComponentText(CollapsedForm(QString()), &Root);
        DefaultIndex
            = GetControlData(dynamic_cast<fw::TControl*>(Root.FindComponent(QStringLiteral("B"))))->LayoutIndex;
    }
    for (const auto& Case : Cases) {
        fw::TForm Root(nullptr);
        fw::ReadComponentText(CollapsedForm(QString::fromLatin1(Case.Indices)), &Root);
        auto* S1 = dynamic_cast<TQuarvellLayoutSection*>(Root.FindComponent(QStringLiteral("S1")));
        auto* B = dynamic_cast<fw::TControl*>(Root.FindComponent(QStringLiteral("B")));
        ASSERT_TRUE(S1 && B) << Case.Indices;
        S1->Expand();
        EXPECT_EQ(GetControlLayoutIndex(B), Case.Index < 0 ? DefaultIndex : Case.Index) << Case.Indices;
        EXPECT_FLOAT_EQ(B->Height(), Case.Height) << Case.Indices;
    }
}
