// The card: its parts and auto height, the action buttons and their clicks, the image crop, the
// palette border and title, the shadow and the controller's card group.

#include "controls/Quarvel.AdvancedButton.h"
#include "controls/Quarvel.Card.h"

#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.h"
#include "navigation/Quarvel.PagedGrid.h"

#include "framework/Bitmap.h"
#include "framework/Effects.h"
#include "framework/Shapes.h"
#include "framework/Threads.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;

namespace {

// Builds a card, changes it through its setters and reads back the positions, sizes, visibility
// and colours of its parts, mostly with no layout call in between. SetUp gives a test a Root that
// owns the components and a Host to place them on, and NewCard adds the card. Button tests go from
// the Actions collection to the live buttons, through ActionButton() or Buttons(). A change to
// Actions can replace or free a button, so the pointers are read again afterwards unless the old
// button is itself under test.
struct TCardFixture : ::testing::Test {
    std::unique_ptr<fw::TComponent> Root = std::make_unique<fw::TComponent>(nullptr);
    fw::TLayout* Host = nullptr;

    void SetUp() override
    {
        Host = new fw::TLayout(Root.get());
        Host->SetBounds(0, 0, 800, 600);
    }

    // FollowStyle is off so that the colour tests can compare with fixed values instead of
    // whatever style is in force. Root owns the card, so the caller must not delete it.
    TQuarvelCard* NewCard()
    {
        auto* C = new TQuarvelCard(Root.get());
        C->SetParent(Host);
        C->SetFollowStyle(false);
        return C;
    }

    // Walks the card's children in their own order and keeps the visible advanced buttons. A
    // hidden action therefore leaves no entry, and a position in this list is not an index into
    // Actions.
    static QList<TQuarvelAdvancedButton*> Buttons(TQuarvelCard* C)
    {
        QList<TQuarvelAdvancedButton*> Result;
        for (fw::TControl* Child : C->Controls())
            if (auto* B = qobject_cast<TQuarvelAdvancedButton*>(Child); B && B->Visible())
                Result.append(B);
        return Result;
    }
};

} // namespace

TEST_F(TCardFixture, ANewCardHasItsPartsAndGrowsToItsTexts)
{
    TQuarvelCard* C = NewCard();
    EXPECT_FLOAT_EQ(C->Width(), 300);
    EXPECT_EQ(C->Title(), QStringLiteral("Card title"));
    EXPECT_FALSE(C->ImagePart()->Visible());
    EXPECT_TRUE(C->TitlePart()->Visible());
    EXPECT_FALSE(C->SubtitlePart()->Visible());
    EXPECT_TRUE(C->ShadowEffect()->Enabled());
    // No buttons and the body last: the card ends ContentPadding below the body text.
    const float BodyBottom = C->BodyPart()->Position()->Y() + C->BodyPart()->Height();
    EXPECT_FLOAT_EQ(C->Height(), BodyBottom + 16);
    EXPECT_GT(C->BodyPart()->Position()->Y(), C->TitlePart()->Position()->Y() + C->TitlePart()->Height());
}

TEST_F(TCardFixture, EmptyTextsTakeNoRoomAndTheMinimumHolds)
{
    TQuarvelCard* C = NewCard();
    C->SetTitle(QString());
    C->SetBodyText(QString());
    EXPECT_FALSE(C->TitlePart()->Visible());
    EXPECT_FALSE(C->BodyPart()->Visible());
    EXPECT_FLOAT_EQ(C->Height(), 40); // 16 + 8 is raised to the minimum
    C->SetContentPadding(30);
    // 30 + 22 = 52 is above the minimum of 40, so the sum itself becomes the height.
    EXPECT_FLOAT_EQ(C->Height(), 52); // p + (p - 8)
}

TEST_F(TCardFixture, ANarrowCardMeasuresNoText)
{
    TQuarvelCard* C = NewCard();
    // Two paddings of 16 already take 32, more than the width of 30, so no room is left to wrap a
    // text in.
    C->SetWidth(30);
    EXPECT_FALSE(C->TitlePart()->Visible());
    EXPECT_FALSE(C->BodyPart()->Visible());
}

TEST_F(TCardFixture, ActionsBecomeRightAlignedButtonsInCollectionOrder)
{
    TQuarvelCard* C = NewCard();
    C->Actions()->Add();
    TQuarvelCardAction* Hidden = C->Actions()->Add();
    C->Actions()->Add();
    EXPECT_EQ(C->Actions()->GetItem(0)->Text(), QStringLiteral("Action 1"));
    Hidden->SetVisible(false);
    // Three actions with the middle one hidden give two buttons: B[0] belongs to action 0 and B[1]
    // to action 2.
    const QList<TQuarvelAdvancedButton*> B = Buttons(C);
    ASSERT_EQ(B.size(), 2);
    EXPECT_EQ(B[0]->Text(), QStringLiteral("Action 1"));
    EXPECT_EQ(B[1]->Tag(), 2); // the hidden action still counts
    // The last button ends at 284, one padding inside the right edge, and the one before it ends 8
    // to its left.
    EXPECT_FLOAT_EQ(B[1]->Position()->X() + B[1]->Width(), 300 - 16);
    EXPECT_FLOAT_EQ(B[0]->Position()->X() + B[0]->Width() + 8, B[1]->Position()->X());
    EXPECT_FLOAT_EQ(B[0]->Height(), 36);
    EXPECT_FLOAT_EQ(B[0]->Position()->Y(), C->Height() - 16 - 36);
    const float BodyBottom = C->BodyPart()->Position()->Y() + C->BodyPart()->Height();
    // The button's top is at height - 52, which with this sum is BodyBottom + 16. The 44 thus
    // holds the 36 of the button and 8 more above it.
    EXPECT_FLOAT_EQ(C->Height(), BodyBottom + 8 + 44 + 16);

    QList<int32_t> Clicks;
    // The handler gets the index in the collection, the same number the button carries in its Tag,
    // so the second visible button reports 2 and not 1.
    C->SetOnActionClick(TQuarvelCardActionEvent(nullptr, [&](fw::TObject*, int32_t I) { Clicks.append(I); }));
    B[1]->Click();
    EXPECT_EQ(Clicks, QList<int32_t>({ 2 }));
}

TEST_F(TCardFixture, StyleAndEnabledReachTheLiveButtonWithoutARebuild)
{
    TQuarvelCard* C = NewCard();
    TQuarvelCardAction* A = C->Actions()->Add();
    TQuarvelAdvancedButton* Before = A->ActionButton();
    A->SetButtonStyle(TQuarvelButtonStyle::bsDanger);
    A->SetEnabled(false);
    // The same pointer as before shows that the style and the enabled state were written to the
    // existing button.
    EXPECT_EQ(A->ActionButton(), Before);
    EXPECT_EQ(Before->ButtonStyle(), TQuarvelButtonStyle::bsDanger);
    EXPECT_FALSE(Before->Enabled());
    // The button is fetched anew for the check, since nothing here promises that a change of text
    // keeps the same object.
    A->SetText(QStringLiteral("Open"));
    EXPECT_EQ(A->ActionButton()->Text(), QStringLiteral("Open"));
}

TEST_F(TCardFixture, UpdateBracketsRebuildOnce)
{
    TQuarvelCard* C = NewCard();
    C->BeginUpdate();
    C->Actions()->Add();
    C->Actions()->Add();
    // Inside the bracket an added action has no button yet, so code running there must expect null
    // from ActionButton().
    EXPECT_EQ(C->Actions()->GetItem(0)->ActionButton(), nullptr);
    C->EndUpdate();
    EXPECT_EQ(Buttons(C).size(), 2);
}

// Fault: a click handler that changed Actions freed the clicked button while its click still ran.
TEST_F(TCardFixture, AClickHandlerMayChangeTheActions)
{
    TQuarvelCard* C = NewCard();
    C->Actions()->Add();
    C->Actions()->Add();
    // Deletes the action whose button is being clicked, then changes the text of the remaining
    // one, so the card has to update its buttons twice while the click is still on the stack.
    C->SetOnActionClick(TQuarvelCardActionEvent(nullptr, [&](fw::TObject*, int32_t I) {
        C->Actions()->Delete(I);
        C->Actions()->GetItem(0)->SetText(QStringLiteral("Left"));
    }));
    // A QPointer turns null when its object is destroyed, which lets the test ask whether the
    // button still lives without touching freed memory.
    QPointer<TQuarvelAdvancedButton> Clicked = Buttons(C)[1];
    Clicked->Click();
    EXPECT_TRUE(Clicked); // still alive after its own click returned
    // The old button is freed from the event queue, so it outlives the click and goes once the
    // queue has run.
    fw::TThread::ProcessQueuedEvents();
    EXPECT_FALSE(Clicked);
    const QList<TQuarvelAdvancedButton*> B = Buttons(C);
    ASSERT_EQ(B.size(), 1);
    EXPECT_EQ(B[0]->Text(), QStringLiteral("Left"));
}

TEST_F(TCardFixture, TheImageIsCroppedToFillTheTop)
{
    TQuarvelCard* C = NewCard();
    C->SetImageHeight(100);
    // The image area is 300 by 100, a ratio of 3, while this bitmap has a ratio of 6. The crop
    // keeps the height of 150 and takes 150 * 3 = 450 of the width.
    fw::TBitmap Wide(900, 150); // wider than 300:100, keeps its height
    Wide.Clear(0xFF0000FF);
    C->SetImage(&Wide);
    ASSERT_TRUE(C->ImagePart()->Visible());
    fw::TBitmap* Crop = C->ImagePart()->Fill()->Bitmap()->Bitmap();
    EXPECT_EQ(Crop->Width(), 450);
    EXPECT_EQ(Crop->Height(), 150);
    EXPECT_FLOAT_EQ(C->ImagePart()->Height(), 100);
    // The title starts at least one padding below the image.
    EXPECT_GE(C->TitlePart()->Position()->Y(), 100 + 16);

    fw::TBitmap Tall(300, 600); // taller: keeps its width
    Tall.Clear(0xFF00FF00);
    C->SetImage(&Tall);
    // Crop was read before the second SetImage, so the check also relies on the fill keeping the
    // same bitmap object. The kept width of 300 gives a height of 300 / 3 = 100.
    EXPECT_EQ(Crop->Width(), 300);
    EXPECT_EQ(Crop->Height(), 100);
    // A height of 0 hides the part although an image is still assigned.
    C->SetImageHeight(0);
    EXPECT_FALSE(C->ImagePart()->Visible());
}

TEST_F(TCardFixture, AnAccentBorderColoursTheTitleOnlyWithEnoughContrast)
{
    TQuarvelCard* C = NewCard();
    C->SetBorderStyle(TQuarvelButtonStyle::bsPrimary);
    EXPECT_EQ(C->Stroke()->Color(), 0xFF007BFFu);
    EXPECT_FLOAT_EQ(C->Stroke()->Thickness(), 1.5f);
    // By the contrast formula this blue reaches about 3.98 against white and the yellow below
    // about 1.63, so the limit for a coloured title lies between the two.
    EXPECT_EQ(C->TitlePart()->FontColor(), 0xFF007BFFu);
    C->SetBorderStyle(TQuarvelButtonStyle::bsWarning); // yellow on white is too faint
    EXPECT_EQ(C->TitlePart()->FontColor(), 0xFF212529u);
    C->SetBorderStyle(TQuarvelButtonStyle::bsCustomColour);
    // The custom style takes the thickness back from 1.5 to 1 but sets no colour of its own.
    EXPECT_FLOAT_EQ(C->Stroke()->Thickness(), 1);
    EXPECT_EQ(C->Stroke()->Color(), 0xFFFFC107u); // the last accent stays
}

TEST_F(TCardFixture, ShadowAndControllerCardStyles)
{
    TQuarvelCard* C = NewCard();
    C->SetShadow(false);
    EXPECT_FALSE(C->ShadowEffect()->Enabled());
    // Switched on first, so that the later check proves that assigning a controller switches it
    // off.
    C->SetFollowStyle(true);
    auto* Controller = new TQuarvelStyleController(Root.get());
    // The group is filled before the card knows the controller, so the assignment itself has to
    // apply these values. The shadow, switched off above, has to come back on.
    Controller->CardStyles()->SetTitleColor(0xFF112233);
    Controller->CardStyles()->SetBackgroundColor(0xFFEEEEEE);
    Controller->CardStyles()->SetShadow(TQuarvelStyleBoolean::sbTrue);
    C->SetStyleController(Controller);
    EXPECT_FALSE(C->FollowStyle());
    EXPECT_EQ(C->TitlePart()->FontColor(), 0xFF112233u);
    EXPECT_EQ(C->Fill()->Color(), 0xFFEEEEEEu);
    EXPECT_TRUE(C->ShadowEffect()->Enabled());
}

TEST_F(TCardFixture, AutoHeightIsReportedToAGrid)
{
    auto* Grid = new TQuarvelLayout(Root.get());
    Grid->SetParent(Host);
    Grid->SetBounds(0, 0, 400, 400);
    fw::LoadComponentTree(Grid);
    auto* C = new TQuarvelCard(Root.get());
    C->SetFollowStyle(false);
    C->SetParent(Grid);
    C->SetBodyText(QString());
    C->SetTitle(QString());
    // The empty texts give 16 + 8 = 24, raised to 40. The card keeps that height in the grid and
    // is not stretched to the grid's 400.
    EXPECT_FLOAT_EQ(C->Height(), 40);
}

// The action row sat at the bottom without saying so: a paged grid that measures an item's content
// counted it, so a card always needed more room than the height it was given and never shared a
// page with another.
TEST_F(TCardFixture, TheActionRowFollowsTheBottomSoAPagedGridDoesNotCountItAsContent)
{
    auto* Grid = new TQuarvelPagedGrid(Root.get());
    Grid->SetParent(Host);
    // The grid's own width picks the breakpoint, so at 400 the XS counts of one column and two
    // rows apply.
    Grid->SetBreakpointSource(TQuarvelBreakpointSource::bsControl);
    // Without the indicator the rows have the full 600 to share: 296 + 8 + 296.
    Grid->SetShowIndicator(false);
    Grid->SetBounds(0, 0, 400, 600);
    Grid->Columns()->SetXS(1);
    Grid->Rows()->SetXS(2);
    for (int32_t I = 0; I < 2; ++I) {
        TQuarvelCard* C = NewCard();
        // With auto height off the card takes the height of its row instead of setting its own.
        C->SetAutoHeight(false);
        C->Actions()->Add()->SetText(QStringLiteral("Open"));
        C->SetParent(Grid);
    }
    // Twice: the first pass stretches the cards to their rows, the second measures them again.
    Grid->Refresh();
    Grid->Refresh();
    EXPECT_EQ(Grid->RowCount(), 2);
    EXPECT_EQ(Grid->PageCount(), 1);

    auto* Card = dynamic_cast<TQuarvelCard*>(Grid->GetItem(0));
    TQuarvelAdvancedButton* Open = Card->Actions()->GetItem(0)->ActionButton();
    ASSERT_TRUE(Open);
    // The bottom anchor is what tells the measuring grid that the button follows the card's edge
    // and is not content that needs room.
    EXPECT_TRUE(Open->Anchors().testFlag(fw::akBottom));
    EXPECT_FLOAT_EQ(Card->Height(), 296); // (600 - the row gap of 8) / 2
    EXPECT_FLOAT_EQ(Open->Position()->Y() + Open->Height(), Card->Height() - 16);
    EXPECT_FLOAT_EQ(Open->Position()->X() + Open->Width(), Card->Width() - 16);
}
