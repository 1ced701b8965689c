// The tab bar, stepper, breadcrumb list and button stack written to a form stream and read back:
// items and non-default settings survive, generated child controls are not written.

#include "controls/Quarvel.AdvancedButton.h"
#include "navigation/Quarvel.BreadCrumbList.h"
#include "navigation/Quarvel.ButtonStack.h"
#include "navigation/Quarvel.Stepper.h"
#include "navigation/Quarvel.TabBar.h"

#include "registration/Quarvel.Registration.h"

#include "framework/FormStreams.h"
#include "framework/Forms.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;

// Each control gets a name because the names are the only link between an original and its copy:
// the form is written as one text, read into a separate tree and searched with FindComponent.
TEST(NavigationStreams, ItemsAndSettingsSurviveAWriteAndRead)
{
    // Comes before any streaming, since the reader starts from text alone and has to get from the
    // class names in it to the classes.
    RegisterQuarvelClasses();
    auto Form = std::make_unique<fw::TForm>(nullptr);
    auto* Bar = new TQuarvelTabBar(Form.get());
    Bar->SetName(QStringLiteral("Bar"));
    Bar->SetParent(Form.get());
    Bar->Items()->Add();
    // Only the second item gets a badge, so the check on item 1 also shows that items come back in
    // order.
    Bar->Items()->Add()->SetBadgeText(QStringLiteral("4"));
    Bar->SetIndicatorStyle(TQuarvelTabIndicatorStyle::tisLineTop);
    auto* Stepper = new TQuarvelStepper(Form.get());
    Stepper->SetName(QStringLiteral("Stepper"));
    Stepper->SetParent(Form.get());
    Stepper->Items()->AddStep(QStringLiteral("Cart"), QStringLiteral("Check"));
    // The two steps differ on purpose: one has a description and is not skipped, the other the
    // reverse, so a value read into the wrong step shows up.
    Stepper->Items()->AddStep(QStringLiteral("Pay"), QString())->SetSkipped(true);
    // Set after both steps exist, so that 1 names a real step, the last one.
    Stepper->SetStepIndex(1);
    auto* Crumbs = new TQuarvelBreadCrumbList(Form.get());
    Crumbs->SetName(QStringLiteral("Crumbs"));
    Crumbs->SetParent(Form.get());
    Crumbs->AddItem(QStringLiteral("Red"), 7);
    auto* Stack = new TQuarvelButtonStack(Form.get());
    Stack->SetName(QStringLiteral("Stack"));
    Stack->SetParent(Form.get());
    Stack->AddButton(TQuarvelStackIcon::sbiPlus, fw::TNotifyEvent(), false);
    // The true opens a new group. Two buttons in two groups give the two cards expected of the
    // copy at the end.
    Stack->AddButton(TQuarvelStackIcon::sbiLayers, fw::TNotifyEvent(), true);
    Stack->SetRepeatClick(true);

    const QString Text = fw::WriteComponentText(Form.get());
    EXPECT_FALSE(Text.contains(QStringLiteral("TQuarvelAdvancedButton"))); // chips are rebuilt, not stored
    // Back owns the whole tree that was read; the copies found below are borrowed from it and must
    // not be deleted.
    std::unique_ptr<fw::TComponent> Back(fw::ReadComponentText(Text));
    ASSERT_NE(Back, nullptr);

    // The cast gives null both when the name is missing and when the class is wrong, so one
    // assertion covers both before the pointer is used.
    auto* BarCopy = dynamic_cast<TQuarvelTabBar*>(Back->FindComponent(QStringLiteral("Bar")));
    ASSERT_NE(BarCopy, nullptr);
    ASSERT_EQ(BarCopy->Items()->Count(), 2);
    EXPECT_EQ(BarCopy->Items()->GetItem(1)->BadgeText(), QStringLiteral("4"));
    EXPECT_EQ(BarCopy->IndicatorStyle(), TQuarvelTabIndicatorStyle::tisLineTop);
    EXPECT_NE(BarCopy->Items()->GetItem(0)->Cell(), nullptr);

    auto* StepperCopy = dynamic_cast<TQuarvelStepper*>(Back->FindComponent(QStringLiteral("Stepper")));
    ASSERT_NE(StepperCopy, nullptr);
    ASSERT_EQ(StepperCopy->Items()->Count(), 2);
    EXPECT_EQ(StepperCopy->Items()->GetItem(0)->Description(), QStringLiteral("Check"));
    EXPECT_TRUE(StepperCopy->Items()->GetItem(1)->Skipped());
    EXPECT_EQ(StepperCopy->StepIndex(), 1);

    auto* CrumbsCopy = dynamic_cast<TQuarvelBreadCrumbList*>(Back->FindComponent(QStringLiteral("Crumbs")));
    ASSERT_NE(CrumbsCopy, nullptr);
    // The crumb was added with the value 7, and the filter string is derived from the crumbs that
    // were read back.
    EXPECT_EQ(CrumbsCopy->FilterString(), QStringLiteral("7"));
    ASSERT_NE(CrumbsCopy->Items()->GetItem(0)->Button(), nullptr);

    auto* StackCopy = dynamic_cast<TQuarvelButtonStack*>(Back->FindComponent(QStringLiteral("Stack")));
    ASSERT_NE(StackCopy, nullptr);
    ASSERT_EQ(StackCopy->Buttons()->Count(), 2);
    EXPECT_EQ(StackCopy->Buttons()->GetItem(1)->Icon(), TQuarvelStackIcon::sbiLayers);
    EXPECT_TRUE(StackCopy->Buttons()->GetItem(1)->NewGroup());
    EXPECT_TRUE(StackCopy->RepeatClick());
    // Cards are counted on the copy, so the grouping has to be worked out again from the NewGroup
    // settings that were read.
    EXPECT_EQ(StackCopy->Cards().size(), 2);
}
