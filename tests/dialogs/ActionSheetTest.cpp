// The action sheet: geometry on its host, item buttons from items and actions, the rebuild rules,
// the slide in and out on the clock, clicks, theming, and a click handler that changes its item.

#include "dialogs/Quarvel.ActionSheet.h"

#include "core/Quarvel.StyleController.h"
#include "registration/Quarvel.Registration.h"

#include "framework/Actions.h"
#include "framework/Clock.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Shapes.h"
#include "framework/Threads.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;

namespace {

// Runs 20 ms past the 300 ms animation, so one advance by this amount carries a slide or fade to
// its end. Half of it, 160 ms, stops well inside a slide, which the tests use to catch the sheet
// in motion.
constexpr double KSlideMs = 320; // slides and fades take 300 ms

// The sheet's events are bound to the address of this object, so it must outlive the sheet. In the
// fixture that holds because TearDown frees the form, and the sheet with it, before the members
// are destroyed.
struct TSheetLog {
    QList<int32_t> Clicks;
    int32_t Shows = 0;
    int32_t Hides = 0;
    void Clicked(fw::TObject*, int32_t Index) { Clicks << Index; }
    void Shown(fw::TObject*) { ++Shows; }
    void Hidden(fw::TObject*) { ++Hides; }
};

// The form owns the sheet, so freeing the form frees both. Both are held as QPointer because some
// tests free the form themselves, and a plain pointer would then dangle in TearDown.
class ActionSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form->SetClientWidth(800);
        Form->SetClientHeight(600);
        Form->Show();
        Sheet->SetOnButtonClick(TActionSheetButtonClickEvent(&Log, &TSheetLog::Clicked));
        Sheet->SetOnShow(fw::TNotifyEvent(&Log, &TSheetLog::Shown));
        Sheet->SetOnHide(fw::TNotifyEvent(&Log, &TSheetLog::Hidden));
    }
    void TearDown() override
    {
        // A click can leave a rebuild in the queue. It is run here, before the form is freed, so
        // that it does not carry over into the next test.
        fw::TThread::ProcessQueuedEvents();
        if (Form)
            Form->Free();
    }

    // The returned item stays valid while its setters run, but its button does not, since each
    // setter may replace it. Fetch the button from Item->Button() only after the last change.
    TQuarvelActionSheetButton* AddItem(const QString& Text, fw::TBasicAction* Action = nullptr)
    {
        TQuarvelActionSheetButton* Item = Sheet->Buttons()->Add();
        Item->SetText(Text);
        Item->SetAction(Action);
        return Item;
    }

    // Reads the layout's children instead of asking the items, so a button left behind by a
    // rebuild would be counted too. The order is child order, which the tests take as the order on
    // screen.
    QList<TQuarvelAdvancedButton*> ItemButtons() const
    {
        QList<TQuarvelAdvancedButton*> Buttons;
        for (fw::TFmxObject* Child : Sheet->ContentLayout()->Children())
            if (auto* Button = qobject_cast<TQuarvelAdvancedButton*>(Child))
                Buttons << Button;
        return Buttons;
    }

    fw::TRectF PanelBounds() const { return Sheet->SheetPanel()->BoundsRect(); }

    // Form must stay declared before Sheet: members are initialised in declaration order, and the
    // sheet's constructor is given the form as its owner.
    QPointer<fw::TForm> Form = new fw::TForm(nullptr);
    QPointer<TQuarvelActionSheet> Sheet = new TQuarvelActionSheet(Form);
    TSheetLog Log;
};

} // namespace

TEST_F(ActionSheetTest, BuildsItsPartsHiddenOnTheOwnerForm)
{
    // An assertion rather than an expectation, because the next lines go through the overlay
    // pointer and would crash on null.
    ASSERT_NE(Sheet->Overlay(), nullptr);
    EXPECT_EQ(Sheet->Overlay()->Parent(), Form.data());
    EXPECT_FALSE(Sheet->Overlay()->Visible());
    EXPECT_FLOAT_EQ(Sheet->DimLayer()->Opacity(), 0);
    EXPECT_EQ(Sheet->ContentLayout()->Name(), QStringLiteral("ContentLayout"));
    EXPECT_EQ(Sheet->CloseButton()->Name(), QStringLiteral("CloseButton"));
    EXPECT_EQ(Sheet->CloseButton()->Text(), QStringLiteral("Close"));
    EXPECT_EQ(Sheet->CloseButton()->ButtonStyle(), TQuarvelButtonStyle::bsSecondary);
    EXPECT_EQ(Sheet->SheetPanel()->Corners(), fw::TCorners(fw::TCorner::TopLeft) | fw::TCorner::TopRight);
}

TEST_F(ActionSheetTest, SlidesUpToRestAboveTheBottomAndAwayAgain)
{
    for (int I = 0; I < 3; ++I)
        Sheet->Buttons()->Add();
    // Each button is 44 high with a gap of 8 after it, and the last gap is dropped. The layout is
    // already right here although the sheet has not been shown yet.
    EXPECT_FLOAT_EQ(Sheet->ContentLayout()->Height(), 148); // 3 x 52 - 8

    Sheet->Show();
    EXPECT_TRUE(Sheet->Active());
    EXPECT_TRUE(Sheet->Overlay()->Visible());
    EXPECT_EQ(Log.Shows, 1);
    // The clock has not moved, so this is the first frame. The height of 232 is 148 of content, 44
    // for Close, 2 x 16 of padding and a gap of 8; the left edge is (800 - 560) / 2 = 120.
    EXPECT_EQ(PanelBounds(), fw::TRectF(120, 600, 680, 600 + 232)); // starts just below the form
    fw::TClock::Advance(KSlideMs);
    EXPECT_FLOAT_EQ(Sheet->SheetPanel()->Position()->Y(), 358); // 600 - 232 - 10
    EXPECT_FLOAT_EQ(Sheet->DimLayer()->Opacity(), 0.5f);
    Sheet->Show();
    EXPECT_EQ(Log.Shows, 1); // nothing while active

    Sheet->Hide();
    EXPECT_EQ(Log.Hides, 1); // at once
    EXPECT_TRUE(Sheet->Active()); // until the slide-out ends
    // Stops the slide-out half way, so that the next two calls meet a sheet that is still active
    // but moving.
    fw::TClock::Advance(KSlideMs / 2);
    Sheet->Show(); // still active: ignored
    EXPECT_EQ(Log.Shows, 1);
    Sheet->Hide(); // starts the slide-out again from where the panel is
    EXPECT_EQ(Log.Hides, 2);
    // A whole slide length is needed again, since the second Hide began a new run. Only at its end
    // does the sheet become inactive and the overlay invisible.
    fw::TClock::Advance(KSlideMs);
    EXPECT_FALSE(Sheet->Active());
    EXPECT_FALSE(Sheet->Overlay()->Visible());
    EXPECT_FLOAT_EQ(Sheet->DimLayer()->Opacity(), 0);
    // Back at the form's height, so the next Show can start from just below the edge.
    EXPECT_FLOAT_EQ(Sheet->SheetPanel()->Position()->Y(), 600);
}

TEST_F(ActionSheetTest, WidthFollowsTheHostMarginsAndMaxWidth)
{
    const struct {
        float HostWidth, Margin, MaxWidth, X, Width;
    } Cases[] = {
        { 800, 10, 560, 120, 560 }, // capped at MaxWidth and centred
        { 300, 16, 560, 16, 268 }, // a narrow host keeps the margins
        { 800, 10, 420, 190, 420 },
    };
    // A hidden overlay is not aligned to its host, so the sheet is measured while it shows.
    Sheet->Show();
    // The expected width is the smaller of MaxWidth and the host width less both margins: 300 - 2
    // x 16 = 268 in the second case. The left edge centres the result, (800 - 420) / 2 = 190 in
    // the third. The clock stands still, so only the horizontal values are checked.
    for (const auto& C : Cases) {
        Form->SetClientWidth(C.HostWidth);
        Sheet->SetMarginLeftRight(C.Margin);
        Sheet->SetMaxWidth(C.MaxWidth);
        EXPECT_FLOAT_EQ(PanelBounds().Left, C.X) << C.HostWidth << ' ' << C.MaxWidth;
        EXPECT_FLOAT_EQ(PanelBounds().Width(), C.Width) << C.HostWidth << ' ' << C.MaxWidth;
    }
}

TEST_F(ActionSheetTest, NoItemsLeaveOnlyTheCloseButton)
{
    // Adding first and clearing afterwards proves that the height is taken back, not merely left
    // at its starting value.
    Sheet->Buttons()->Add();
    Sheet->Buttons()->Clear();
    // The rule of 52 per item less 8 would give -8 for no items, so the empty list has to be a
    // case of its own.
    EXPECT_FLOAT_EQ(Sheet->ContentLayout()->Height(), 0);
    // The gap of 8 above Close stays even with empty content, which makes 84.
    EXPECT_FLOAT_EQ(PanelBounds().Height(), 44 + 2 * 16 + 8);
    EXPECT_TRUE(ItemButtons().isEmpty());
}

TEST_F(ActionSheetTest, InvisibleItemsGetNoButtonAndClicksReportTheItemIndex)
{
    AddItem(QStringLiteral("First"));
    AddItem(QStringLiteral("Second"))->SetVisible(false);
    TQuarvelActionSheetButton* Third = AddItem(QStringLiteral("Third"));
    Third->SetButtonStyle(TQuarvelButtonStyle::bsDanger);
    // Taken after the last setter call. Collected any earlier, the list would hold buttons that a
    // later rebuild has freed.
    const auto Buttons = ItemButtons();
    ASSERT_EQ(Buttons.size(), 2);
    // The hidden item keeps its place in the collection and only lacks a button, so callers of
    // Button() must be ready for null.
    EXPECT_EQ(Sheet->Buttons()->GetItem(1)->Button(), nullptr);
    EXPECT_EQ(Third->Button(), Buttons[1]);
    EXPECT_EQ(Buttons[1]->Text(), QStringLiteral("Third"));
    EXPECT_EQ(Buttons[1]->ButtonStyle(), TQuarvelButtonStyle::bsDanger);
    // Position counts the visible buttons, not the items: the third item is the second button, so
    // it starts at 1 x 52.
    EXPECT_EQ(Buttons[1]->BoundsRect(), fw::TRectF(0, 52, Sheet->ContentLayout()->Width(), 52 + 44));
    EXPECT_FLOAT_EQ(Sheet->ContentLayout()->Height(), 96);

    Sheet->Show();
    fw::TClock::Advance(KSlideMs);
    Buttons[0]->Click();
    // No time passes between the two clicks, so this one lands while the sheet is already sliding
    // out, and it is still reported.
    Third->Button()->Click();
    // The handler receives 0 and 2, the indexes in the collection. Positions among the visible
    // buttons would have been 0 and 1.
    EXPECT_EQ(Log.Clicks, (QList<int32_t> { 0, 2 }));
    EXPECT_EQ(Log.Hides, 2); // each report slides the sheet away
}

TEST_F(ActionSheetTest, ItemsFollowTheirActions)
{
    auto* Actions = new fw::TActionList(Form);
    auto* Hidden = new fw::TAction(Form);
    Hidden->SetActionList(Actions);
    Hidden->SetVisible(false);
    auto* Run = new fw::TAction(Form);
    Run->SetActionList(Actions);
    int32_t Runs = 0;
    // The handler holds a reference to the local counter. The action is freed further down in this
    // test, so the handler cannot outlive it.
    Run->SetOnExecute(fw::TNotifyEvent([&](fw::TObject*) { ++Runs; }));

    AddItem(QStringLiteral("Hidden"), Hidden);
    TQuarvelActionSheetButton* Bound = AddItem(QStringLiteral("Run"), Run);
    // Binding an action that is already hidden hides the item at once, with no refresh call in
    // between.
    EXPECT_FALSE(Sheet->Buttons()->GetItem(0)->Visible());
    ASSERT_EQ(ItemButtons().size(), 1);

    Sheet->Show();
    fw::TClock::Advance(KSlideMs);
    Bound->Button()->Click();
    EXPECT_EQ(Runs, 1);
    EXPECT_TRUE(Log.Clicks.isEmpty()); // the action took the click
    EXPECT_EQ(Log.Hides, 0); // and the sheet stays
    EXPECT_TRUE(Sheet->Active());

    // A freed action is forgotten by its item.
    Run->Free();
    EXPECT_EQ(Bound->Action(), nullptr);
}

TEST_F(ActionSheetTest, DimLayerAndCloseButtonHide)
{
    AddItem(QStringLiteral("One"));
    // The two parts have different types, and a braced list in a range-based for needs one element
    // type, hence the casts. Both pointers are read once, so the parts have to survive the first
    // hide to serve in the second round.
    for (fw::TControl* Trigger :
        { static_cast<fw::TControl*>(Sheet->DimLayer()), static_cast<fw::TControl*>(Sheet->CloseButton()) }) {
        Sheet->Show();
        // The sheet is brought to rest before the click, and the advance after the click lets the
        // slide-out end. Without that one Active() would still be true.
        fw::TClock::Advance(KSlideMs);
        Trigger->Click();
        fw::TClock::Advance(KSlideMs);
        EXPECT_FALSE(Sheet->Active());
    }
    EXPECT_EQ(Log.Hides, 2);
    EXPECT_TRUE(Log.Clicks.isEmpty());
}

TEST_F(ActionSheetTest, ItemChangesRebuildTheButtons)
{
    TQuarvelActionSheetButton* Item = AddItem(QStringLiteral("Old"));
    AddItem(QStringLiteral("Other"));
    // A QPointer turns null when its object is destroyed, which makes it a witness of the rebuild.
    // No queue is processed here: outside a click the old button goes immediately.
    QPointer<TQuarvelAdvancedButton> Before = Item->Button();
    Item->SetText(QStringLiteral("New"));
    EXPECT_FALSE(Before); // every setter rebuilds
    EXPECT_EQ(Item->Button()->Text(), QStringLiteral("New"));
    EXPECT_EQ(Item->DisplayName(), QStringLiteral("New"));

    // Deleting an item takes its button away too.
    Sheet->Buttons()->Delete(0);
    const auto Buttons = ItemButtons();
    ASSERT_EQ(Buttons.size(), 1);
    EXPECT_EQ(Buttons[0]->Text(), QStringLiteral("Other"));
    // The remaining item moved from index 1 to 0, and the Tag of its button has to agree with the
    // new index.
    EXPECT_EQ(Buttons[0]->Tag(), 0);
    EXPECT_FLOAT_EQ(Sheet->ContentLayout()->Height(), 44);

    // A new item is named after its place.
    EXPECT_EQ(Sheet->Buttons()->Add()->Text(), QStringLiteral("Button 2"));
    EXPECT_EQ(ItemButtons().size(), 2);
}

TEST_F(ActionSheetTest, RecalculateContentHeightCountsVisibleItemsOnly)
{
    AddItem(QStringLiteral("A"));
    AddItem(QStringLiteral("B"));
    // Forces a wrong height so that the recalculation has something to correct: two items give 2 x
    // 52 - 8 = 96.
    Sheet->ContentLayout()->SetHeight(10);
    Sheet->RecalculateContentHeight();
    EXPECT_FLOAT_EQ(Sheet->ContentLayout()->Height(), 96);
    EXPECT_FLOAT_EQ(PanelBounds().Height(), 96 + 44 + 32 + 8);
}

TEST_F(ActionSheetTest, ControllerValuesGoThroughTheSetters)
{
    auto* Controller = new TQuarvelStyleController(Form);
    // Set before the controller is linked, so these values can reach the sheet only through the
    // linking itself.
    Controller->ActionSheetStyles()->SetMaxWidth(420);
    Controller->ActionSheetStyles()->SetSheetBackgroundColor(0xFF000000);
    Sheet->SetStyleController(Controller);
    EXPECT_FLOAT_EQ(Sheet->MaxWidth(), 420);
    EXPECT_FLOAT_EQ(PanelBounds().Width(), 420);
    EXPECT_EQ(Sheet->SheetPanel()->Fill()->Color(), 0xFF000000u);
    EXPECT_FLOAT_EQ(Sheet->SheetPadding(), 16); // not set: the sheet's own
    // This change comes after the link and must arrive without linking again.
    Controller->ActionSheetStyles()->SetCloseButtonHeight(50);
    EXPECT_FLOAT_EQ(Sheet->CloseButton()->Height(), 50);
    // The controller is freed before the sheet, which must then drop its pointer rather than keep
    // a dangling one.
    Controller->Free();
    EXPECT_EQ(Sheet->StyleController(), nullptr);
}

// Fault: a click handler that changed its item freed the clicked button inside its own click.
TEST_F(ActionSheetTest, ARebuildDuringAClickWaitsUntilTheClickReturned)
{
    TQuarvelActionSheetButton* Item = AddItem(QStringLiteral("Plain"));
    auto* Action = new fw::TAction(Form);
    TQuarvelActionSheetButton* Bound = AddItem(QStringLiteral("Bound"), Action);

    QPointer<TQuarvelAdvancedButton> Clicked = Item->Button();
    bool AliveInHandler = false;
    Sheet->SetOnButtonClick(TActionSheetButtonClickEvent([&](fw::TObject*, int32_t) {
        // Renaming asks for a rebuild while the clicked button is still on the call stack. Freeing
        // it here would leave Click() returning into a destroyed object.
        Item->SetText(QStringLiteral("Renamed"));
        AliveInHandler = Clicked && Clicked->ClickInProgress();
    }));
    Sheet->Show();
    Clicked->Click();
    EXPECT_TRUE(AliveInHandler);
    EXPECT_TRUE(Clicked); // still there once its click returned
    // The postponed rebuild runs from the queue. Only now is the old button gone and the item
    // given a new one with the changed text.
    fw::TThread::ProcessQueuedEvents();
    EXPECT_FALSE(Clicked);
    EXPECT_EQ(Item->Button()->Text(), QStringLiteral("Renamed"));

    // Read after the queue has run, so that it points at the button now in use. The second half
    // repeats the check for a click handled by an action, which takes another path than
    // OnButtonClick.
    QPointer<TQuarvelAdvancedButton> BoundButton = Bound->Button();
    // The strongest form of the case: the action deletes the very item whose button is being
    // clicked. The index is looked up when the action runs.
    Action->SetOnExecute(fw::TNotifyEvent([&](fw::TObject*) { Sheet->Buttons()->Delete(Bound->Index()); }));
    BoundButton->Click();
    EXPECT_TRUE(BoundButton);
    fw::TThread::ProcessQueuedEvents();
    EXPECT_FALSE(BoundButton);
    EXPECT_EQ(ItemButtons().size(), 1);
}

TEST_F(ActionSheetTest, AHostFreedFirstLeavesTheSheetSafe)
{
    // An owner that is not a form, so the sheet has to take the active form as its host. It also
    // lets the sheet outlive that host, and frees it at the end of the test.
    fw::TComponent Keeper(nullptr);
    fw::Screen->SetActiveForm(Form);
    auto* Detached = new TQuarvelActionSheet(&Keeper);
    fw::Screen->SetActiveForm(nullptr);
    ASSERT_NE(Detached->Overlay(), nullptr);
    EXPECT_EQ(Detached->Overlay()->Parent(), Form.data());
    Detached->Buttons()->Add();
    Form->Free();
    // The overlay died with the form it was parented to, while the sheet itself lives on under
    // Keeper.
    EXPECT_EQ(Detached->Overlay(), nullptr);
    // Adding an item without an overlay must work too, although there is no layout to put a button
    // on.
    Detached->Buttons()->Add();
    Detached->Show(); // no visible form: nothing
    EXPECT_FALSE(Detached->Active());
}

// A host form freed while the sheet was up left it active for good, so it never showed again.
TEST_F(ActionSheetTest, AHostFreedWhileShowingLetsTheSheetShowOnTheNextForm)
{
    fw::TComponent Keeper(nullptr);
    fw::Screen->SetActiveForm(Form);
    auto* Detached = new TQuarvelActionSheet(&Keeper);
    Detached->Buttons()->Add();
    Detached->Buttons()->Add();
    Detached->Show();
    // The form is freed in mid-slide, so an animation is still under way when its target
    // disappears.
    fw::TClock::Advance(KSlideMs / 2);
    Form->Free();
    EXPECT_FALSE(Detached->Active());

    // Declared after Keeper and therefore destroyed before it. The sheet is freed by hand at the
    // end, while this form still exists.
    fw::TForm Next(nullptr);
    Next.SetClientWidth(800);
    Next.SetClientHeight(600);
    Next.Show();
    fw::Screen->SetActiveForm(&Next);
    // The host is chosen during this call, so the active form can be cleared straight afterwards.
    Detached->Show();
    fw::Screen->SetActiveForm(nullptr);
    EXPECT_TRUE(Detached->Active());
    ASSERT_NE(Detached->Overlay(), nullptr);
    EXPECT_EQ(Detached->Overlay()->Parent(), &Next);
    EXPECT_EQ(Detached->ContentLayout()->Children().size(), 2); // the items' buttons, made anew
    fw::TClock::Advance(KSlideMs);
    // Two items give a panel of 96 + 44 + 32 + 8 = 180, which rests at 600 - 180 - 10 = 410.
    EXPECT_FLOAT_EQ(Detached->SheetPanel()->Position()->Y(), 600 - (2 * 52 - 8 + 44 + 2 * 16 + 8) - 10);
    Detached->Free();
}

// A sheet that never had items kept a 100 px blank area above Close.
TEST_F(ActionSheetTest, ASheetThatNeverHadItemsShowsOnlyClose)
{
    // The collection is never touched before this, so no item change has set the content height.
    // Showing has to give the right one by itself.
    Sheet->Show();
    EXPECT_FLOAT_EQ(Sheet->ContentLayout()->Height(), 0);
    EXPECT_FLOAT_EQ(PanelBounds().Height(), 44 + 2 * 16 + 8);
}

TEST(ActionSheetStreams, ItemsAndTheirActionsSurviveAWriteAndRead)
{
    // Has to come before the read, which creates the components from the class names in the text.
    RegisterQuarvelClasses();
    auto Form = std::make_unique<fw::TForm>(nullptr);
    auto* Actions = new fw::TActionList(Form.get());
    Actions->SetName(QStringLiteral("Actions"));
    auto* Share = new fw::TAction(Form.get());
    Share->SetName(QStringLiteral("actShare"));
    Share->SetActionList(Actions);
    auto* Sheet = new TQuarvelActionSheet(Form.get());
    Sheet->SetName(QStringLiteral("Sheet"));
    Sheet->SetMaxWidth(420);
    Sheet->SetSheetBackgroundColor(0xFF000000);
    TQuarvelActionSheetButton* Item = Sheet->Buttons()->Add();
    Item->SetText(QStringLiteral("Share"));
    Item->SetButtonStyle(TQuarvelButtonStyle::bsInfo);
    Item->SetAction(Share);

    const QString Text = fw::WriteComponentText(Form.get());
    EXPECT_FALSE(Text.contains(QStringLiteral("TQuarvelAdvancedButton"))); // the parts are built, not stored
    std::unique_ptr<fw::TComponent> Back(fw::ReadComponentText(Text));
    ASSERT_NE(Back, nullptr);
    auto* Copy = dynamic_cast<TQuarvelActionSheet*>(Back->FindComponent(QStringLiteral("Sheet")));
    ASSERT_NE(Copy, nullptr);
    EXPECT_FLOAT_EQ(Copy->MaxWidth(), 420);
    EXPECT_EQ(Copy->SheetBackgroundColor(), 0xFF000000u);
    ASSERT_EQ(Copy->Buttons()->Count(), 1);
    TQuarvelActionSheetButton* CopyItem = Copy->Buttons()->GetItem(0);
    EXPECT_EQ(CopyItem->Text(), QStringLiteral("Share"));
    EXPECT_EQ(CopyItem->ButtonStyle(), TQuarvelButtonStyle::bsInfo);
    // Compared with the action inside the tree that was read, not with Share: the reference has to
    // be resolved by name to the new copy.
    EXPECT_EQ(CopyItem->Action(), Back->FindComponent(QStringLiteral("actShare")));
    ASSERT_NE(CopyItem->Button(), nullptr);
    // The button is not in the text, so it was built again from the item, and its action must have
    // been passed on as well.
    EXPECT_EQ(CopyItem->Button()->Action(), CopyItem->Action());
    EXPECT_FALSE(Copy->Overlay()->Visible());
}

TEST_F(ActionSheetTest, AtDesignTimeItemsFollowTheirActionsVisibility)
{
    auto* Action = new fw::TAction(Form);
    TQuarvelActionSheetButton* Item = AddItem(QStringLiteral("Bound"), Action);
    AddItem(QStringLiteral("Plain"));
    // Switched on after the items exist, so they were bound under the ordinary rules and only the
    // later change of the action meets design mode.
    Sheet->SetDesigning(true);
    Action->SetVisible(false);
    EXPECT_TRUE(Item->Visible()); // nothing has looked yet
    // Any real size change will do. It makes the sheet compare its items with their actions, and
    // the hidden one then loses its button.
    Sheet->Overlay()->SetWidth(Sheet->Overlay()->Width() - 1); // the designer resizes or repaints
    EXPECT_FALSE(Item->Visible());
    EXPECT_EQ(ItemButtons().size(), 1);
}
