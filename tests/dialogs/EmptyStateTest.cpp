// The empty state: texts and parts by kind, the stack's measurements and centring, auto height
// under a grid and elsewhere, the icon glyph and the clicks.

#include "controls/Quarvel.AdvancedButton.h"
#include "dialogs/Quarvel.EmptyState.h"

#include "../PixelProbe.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Bitmap.h"
#include "framework/Forms.h"
#include "framework/Shapes.h"
#include "framework/Styles.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;
using K = TQuarvelEmptyStateKind;

namespace {

// Checks the empty-state panel by setting its properties and reading back the texts, colours and
// rectangles it works out, with a screenshot where only pixels can tell. Panels hang under a plain
// host and are owned by the fixture's root, which frees them when the test ends. Expected
// positions are mostly taken from the neighbouring part, not from fixed numbers, so they hold
// whatever height the font gives a text.
struct TEmptyStateFixture : ::testing::Test {
    std::unique_ptr<fw::TComponent> Root = std::make_unique<fw::TComponent>(nullptr);
    fw::TLayout* Host = nullptr;

    void SetUp() override
    {
        Host = new fw::TLayout(Root.get());
        Host->SetBounds(0, 0, 800, 600);
    }

    // Following the style is switched off so that the fixed colours expected by the tests do not
    // depend on the look around the panel.
    TQuarvelEmptyState* NewPanel(K Kind = K::esNoData)
    {
        auto* P = new TQuarvelEmptyState(Root.get());
        P->SetParent(Host);
        P->SetFollowStyle(false);
        P->SetKind(Kind);
        return P;
    }

    // Position is relative to the parent, so for the panel's own button and link this is
    // comparable with the panel's rectangles and height.
    static float Bottom(const fw::TControl* C) { return C->Position()->Y() + C->Height(); }
};

} // namespace

TEST_F(TEmptyStateFixture, KindsSupplyTheirTextsAndButton)
{
    const struct {
        K Kind;
        const char* Title;
        const char* Message;
        const char* Action;
    } Cases[] = {
        { K::esNoData, "Nothing here yet", "When there is something to show, it will appear here.", "" },
        { K::esNoResults, "No results", "Try different words, or fewer filters.", "" },
        { K::esOffline, "You're offline", "Check your connection, then try again.", "Try again" },
        { K::esError, "Something went wrong", "This couldn't be loaded. Please try again.", "Try again" },
        { K::esCustom, "", "", "" },
    };
    for (const auto& C : Cases) {
        TQuarvelEmptyState* P = NewPanel(C.Kind);
        EXPECT_EQ(P->DisplayTitle(), QString::fromUtf8(C.Title));
        EXPECT_EQ(P->DisplayMessage(), QString::fromUtf8(C.Message));
        EXPECT_EQ(P->DisplayActionText(), QString::fromUtf8(C.Action));
        // The first character tells whether a caption is expected: "Try again" starts with T, so
        // its button must be visible.
        EXPECT_EQ(P->ActionButton()->Visible(), *C.Action != 0) << int(C.Kind);
        EXPECT_EQ(P->ActionButton()->Text(), QString::fromUtf8(C.Action));
    }
}

TEST_F(TEmptyStateFixture, OwnTextsWinAndShowActionHidesTheButton)
{
    TQuarvelEmptyState* P = NewPanel(K::esNoData);
    P->SetTitle(QStringLiteral("No orders yet"));
    P->SetActionText(QStringLiteral("Add order"));
    EXPECT_EQ(P->DisplayTitle(), QStringLiteral("No orders yet"));
    EXPECT_TRUE(P->ActionButton()->Visible());
    P->SetShowAction(false);
    EXPECT_FALSE(P->ActionButton()->Visible());
    // With ShowAction on again, clearing the caption is enough to hide the button: it needs both
    // the switch and a text.
    P->SetShowAction(true);
    P->SetActionText(QString());
    EXPECT_FALSE(P->ActionButton()->Visible());
}

TEST_F(TEmptyStateFixture, OfflineUsesTheDangerColourAndTheActionStyle)
{
    TQuarvelEmptyState* P = NewPanel(K::esOffline);
    // The accent and the action style are set to different values on purpose: offline overrides
    // the accent for the icon, while the button takes its style from ActionStyle alone.
    P->SetAccentStyle(TQuarvelButtonStyle::bsSuccess);
    P->SetActionStyle(TQuarvelButtonStyle::bsWarning);
    EXPECT_EQ(P->EffectiveIconColor(), 0xFFDC3545u);
    EXPECT_EQ(P->ActionButton()->ButtonStyle(), TQuarvelButtonStyle::bsWarning);
    // The accent was kept while offline hid it, so changing the kind brings the success colour out
    // without setting it again. An icon colour of its own then beats the accent.
    P->SetKind(K::esNoResults);
    EXPECT_EQ(P->EffectiveIconColor(), 0xFF28A745u);
    P->SetIconColor(0xFF123456);
    EXPECT_EQ(P->EffectiveIconColor(), 0xFF123456u);
}

TEST_F(TEmptyStateFixture, ColoursComeFromTheControllerWhenItSetsThem)
{
    TQuarvelEmptyState* P = NewPanel(K::esNoData);
    EXPECT_EQ(P->EffectiveTitleColor(), 0xFF212529u);
    EXPECT_EQ(P->EffectiveMessageColor(), 0xFF6C757Du);
    auto* Controller = new TQuarvelStyleController(Root.get());
    P->SetStyleController(Controller);
    EXPECT_EQ(P->EffectiveTitleColor(), 0xFF212529u); // nothing set in the group yet
    Controller->EmptyStateStyles()->SetTitleColor(0xFF010203);
    Controller->EmptyStateStyles()->SetMessageColor(0xFF040506);
    Controller->EmptyStateStyles()->SetIconColor(0xFF070809);
    EXPECT_EQ(P->EffectiveTitleColor(), 0xFF010203u);
    EXPECT_EQ(P->EffectiveMessageColor(), 0xFF040506u);
    EXPECT_EQ(P->EffectiveIconColor(), 0xFF070809u);
    // The panel hands its controller on to the inner button, so both draw on the same styles.
    EXPECT_EQ(P->ActionButton()->StyleController(), Controller);
    // Freed ahead of the root while the panel still lives. The panel must drop its pointer and
    // fall back to the built-in colours, or the next colour query would read a dead controller.
    Controller->Free(); // as a form frees it: the controller lets its subscribers go first
    EXPECT_EQ(P->StyleController(), nullptr);
    EXPECT_EQ(P->EffectiveTitleColor(), 0xFF212529u);
}

TEST_F(TEmptyStateFixture, TheStackIsCentredWithItsGaps)
{
    TQuarvelEmptyState* P = NewPanel(K::esOffline);
    P->SetSecondaryText(QStringLiteral("Import from CSV"));
    P->SetBounds(0, 0, 320, 500);
    TQuarvelAdvancedButton* Button = P->ActionButton();
    fw::TText* Link = P->SecondaryLink();
    // The link is the lowest part of this stack, and the centring check below measures from its
    // bottom edge, so going on without it would prove nothing.
    ASSERT_TRUE(Link->Visible());

    // The checks run down the stack, each measured from the edge above: 16 under the disc, 6 under
    // the title, 18 under the message and 6 under the button. A failure therefore points at one
    // gap.
    EXPECT_FLOAT_EQ(P->IconRect().Width(), 72);
    EXPECT_FLOAT_EQ(P->TitleRect().Top, P->IconRect().Bottom + 16);
    EXPECT_FLOAT_EQ(P->MessageRect().Top, P->TitleRect().Bottom + 6);
    EXPECT_FLOAT_EQ(Button->Position()->Y(), P->MessageRect().Bottom + 18);
    EXPECT_FLOAT_EQ(Button->Height(), 40);
    EXPECT_FLOAT_EQ(Link->Position()->Y(), Bottom(Button) + 6);
    EXPECT_FLOAT_EQ(Link->Height(), 26);
    EXPECT_EQ(Link->FontColor(), 0xFF007BFFu); // the accent, not the danger colour
    // Equal room above and below the stack.
    EXPECT_NEAR(P->IconRect().Top, 500 - Bottom(Link), 0.01);

    // 320 wide, no padding: texts as wide as allowed, the button at least 120, all centred on 160.
    EXPECT_FLOAT_EQ(P->TitleRect().Width(), 320);
    EXPECT_GE(Button->Width(), 120);
    // Left edge plus half the width must give 160 whatever width the caption needs: a button of
    // exactly 120 would start at 100.
    EXPECT_FLOAT_EQ(Button->Position()->X() + Button->Width() / 2, 160);
    EXPECT_FLOAT_EQ(Link->Position()->X() + Link->Width() / 2, 160);
    // Half of the 72 wide disc is 36, so it starts at 124.
    EXPECT_FLOAT_EQ(P->IconRect().Left, 160 - 36);

    // A long title wraps within MaxTextWidth.
    const float OneLine = P->TitleRect().Height();
    P->SetMaxTextWidth(100);
    P->SetTitle(QStringLiteral("A title long enough to wrap onto several lines"));
    EXPECT_FLOAT_EQ(P->TitleRect().Width(), 100);
    // More than twice the height of one line means the title really wrapped, rather than being cut
    // off at 100.
    EXPECT_GT(P->TitleRect().Height(), 2 * OneLine);
    P->SetMaxTextWidth(50); // below 80: ignored
    EXPECT_FLOAT_EQ(P->MaxTextWidth(), 100);
}

TEST_F(TEmptyStateFixture, CustomWithNothingSetShowsOnlyTheDisc)
{
    TQuarvelEmptyState* P = NewPanel(K::esCustom);
    EXPECT_FALSE(P->IconRect().IsEmpty());
    EXPECT_TRUE(P->TitleRect().IsEmpty());
    EXPECT_TRUE(P->MessageRect().IsEmpty());
    // The gap under the disc counts although no title follows: (300 - 72 - 16) / 2 = 106, where
    // the disc alone would start at 114.
    EXPECT_NEAR(P->IconRect().Top, (300 - 72 - 16) / 2.0f, 0.01);
    P->SetIconSize(-5); // ignored
    EXPECT_FLOAT_EQ(P->IconSize(), 72);
    // Zero is a valid size, unlike a negative one, and means no disc at all.
    P->SetIconSize(0);
    EXPECT_TRUE(P->IconRect().IsEmpty());
}

TEST_F(TEmptyStateFixture, AutoHeightSizesThePanelToItsStack)
{
    TQuarvelEmptyState* P = NewPanel(K::esError);
    // The rectangle reads left, top, right, bottom: 10 above the stack and 20 below it.
    P->Padding()->SetRect(fw::TRectF(0, 10, 0, 20));
    P->SetAutoHeight(true);
    TQuarvelAdvancedButton* Button = P->ActionButton();
    // With auto height the stack starts right at the top padding instead of being centred, and the
    // panel ends 20 below the button, its last part here.
    EXPECT_FLOAT_EQ(P->IconRect().Top, 10);
    EXPECT_FLOAT_EQ(P->Height(), Bottom(Button) + 20);

    // Under a grid the height goes through the grid.
    auto* Grid = new TQuarvelLayout(Root.get());
    Grid->SetParent(Host);
    Grid->SetBounds(0, 0, 400, 400);
    fw::LoadComponentTree(Grid);
    P->SetParent(Grid);
    // The longer message pushes the button down while the panel sits in the grid. The button's
    // bottom is read again afterwards, so a panel that kept its old height would fail.
    P->SetMessage(QStringLiteral("A message long enough that it wraps onto more than one line at this width"));
    EXPECT_FLOAT_EQ(P->Height(), Bottom(Button) + 20);
    EXPECT_FLOAT_EQ(P->IconRect().Top, 10);
}

TEST_F(TEmptyStateFixture, IconDataGivesAFilledGlyphAndBadDataNone)
{
    TQuarvelEmptyState* P = NewPanel(K::esCustom);
    P->SetIconColor(0xFF0000FF);
    // Taken once, as the glyph data does not move the disc. The centre serves directly as a bitmap
    // position, which counts one pixel for each unit.
    const fw::TRectF Icon = P->IconRect();
    const int32_t CX = int32_t(Icon.CenterPoint().X);
    const int32_t CY = int32_t(Icon.CenterPoint().Y);
    const struct {
        const char* Data;
        bool Filled;
    } Cases[] = {
        { "M0 0 L24 0 L24 24 L0 24 Z", true }, // a filled square over the glyph area
        { "", false }, // esCustom has no built-in glyph
        { "M0 0 L24", false }, // unreadable: the disc alone
    };
    // One panel serves all the cases with the filled square first, so the later ones also show
    // that an earlier glyph does not linger.
    for (const auto& C : Cases) {
        P->SetIconData(QString::fromUtf8(C.Data));
        std::unique_ptr<fw::TBitmap> Shot(P->MakeScreenshot());
        // The top byte is the alpha. A filled glyph gives the opaque icon colour, while the bare
        // disc is a faint tint of about 31 in 255, with 1 allowed for rounding.
        const fw::TAlphaColor Pixel = PixelAt(*Shot, CX, CY);
        if (C.Filled)
            EXPECT_EQ(Pixel, 0xFF0000FFu) << C.Data;
        else
            EXPECT_NEAR(int(Pixel >> 24), 31, 1) << C.Data; // the tinted disc only
    }
}

TEST_F(TEmptyStateFixture, ClicksFireOutsideDesignModeOnly)
{
    TQuarvelEmptyState* P = NewPanel(K::esOffline);
    P->SetSecondaryText(QStringLiteral("Import from CSV"));
    QList<QString> Fired;
    // The click starts at the inner button, but the handler must receive the panel as its sender.
    // The same holds for the link.
    P->SetOnAction(fw::TNotifyEvent(Root.get(), [&](fw::TObject* Sender) {
        EXPECT_EQ(Sender, P);
        Fired.append(QStringLiteral("action"));
    }));
    P->SetOnSecondaryAction(fw::TNotifyEvent(Root.get(), [&](fw::TObject* Sender) {
        EXPECT_EQ(Sender, P);
        Fired.append(QStringLiteral("link"));
    }));
    P->ActionButton()->Click();
    P->SecondaryLink()->Click();
    EXPECT_EQ(Fired, (QList<QString> { QStringLiteral("action"), QStringLiteral("link") }));
    // The handlers stay attached, so a count still at 2 shows that design mode itself holds the
    // clicks back.
    P->SetDesigning(true);
    P->ActionButton()->Click();
    P->SecondaryLink()->Click();
    EXPECT_EQ(Fired.size(), 2);
}

// A panel inside a frame took its colours while the frame had no form, and kept the light look's
// dark title on a dark form once the frame was placed there.
TEST_F(TEmptyStateFixture, TakesTheFormsLookWhenItsContainerJoinsTheForm)
{
    fw::TForm Form(nullptr);
    auto* Dark = fw::Create<fw::TStyleBook>(&Form);
    Dark->SetLook(fw::TStyleLook::Dark);
    // The book is dark and in place before the host arrives, so joining the form is the only
    // moment at which the panel can learn of the look.
    Form.SetStyleBook(Dark);
    // Built by hand because NewPanel would switch off the style following that is tested here.
    auto* Panel = new TQuarvelEmptyState(Root.get());
    Panel->SetParent(Host); // the host hangs under no form yet

    Host->SetParent(&Form);
    // Nothing is called on the panel in between: the change has to reach it through its parent.
    EXPECT_EQ(Panel->EffectiveTitleColor(), fw::StylePalette(fw::TStyleLook::Dark).Text);
    // The host belongs to the root, which outlives this local form, so it is taken off before the
    // form is destroyed.
    Host->SetParent(nullptr);
}
