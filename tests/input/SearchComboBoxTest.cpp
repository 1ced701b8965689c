// The search combo box closed: selection and its events, the filter's match modes and OnFilter,
// the colour rules, the drop-down button, the style group, and the keys while closed.

#include "controls/Quarvel.AdvancedButton.h"
#include "input/Quarvel.SearchComboBox.h"

#include "core/Quarvel.StyleController.h"
#include "registration/Quarvel.Registration.h"

#include "framework/Edit.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Strings.h"
#include "framework/Styles.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quarvel;

namespace {

// The form owns the combo box, so freeing the form frees both. Log gets one "Change" for each
// OnChange, so its length counts the events; tests clear it just before the step they measure.
class SearchComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = new fw::TForm(nullptr);
        Form->SetClientSize(400, 600);
        Combo = fw::Create<TQuarvelSearchComboBox>(Form);
        Combo->SetParent(Form);
        Combo->SetBounds(20, 20, 220, 40);
        Combo->SetOnChange(fw::TNotifyEvent([this](fw::TObject*) { Log.append(QStringLiteral("Change")); }));
    }
    void TearDown() override
    {
        Form->Free();
        // The style manager is reached through a static call and does not belong to the form, so
        // it has to be reset separately for the next test.
        fw::TStyleManager::SetStyle(nullptr);
    }
    void SetEntries(const QStringList& Entries)
    {
        Combo->Items()->Clear();
        Combo->Items()->AddStrings(Entries);
    }
    // KeyDown takes the key by reference and zeroes it when it uses it. Press drops that result,
    // so a test that needs to see it calls KeyDown itself.
    void Press(uint16_t Key, fw::TShiftState Shift = {})
    {
        QChar None;
        Combo->KeyDown(Key, None, Shift);
    }
    /// Opens with a search box and types the search text into it.
    QList<int32_t> Search(const QString& Text)
    {
        // The short lists in these tests get a search box only because the mode is sbmAlways. A
        // list that is already open stays open, and setting the text filters at once, so Filtered
        // can be returned straight away as indexes into Items.
        Combo->SetSearchBoxMode(TQuarvelSearchBoxMode::sbmAlways);
        if (!Combo->Dropped())
            Combo->DropDown();
        Combo->SearchBox()->SetText(Text);
        return Combo->Filtered();
    }

    fw::TForm* Form = nullptr;
    TQuarvelSearchComboBox* Combo = nullptr;
    QStringList Log;
};

} // namespace

TEST_F(SearchComboBoxTest, SelectionStaysInsideTheEntries)
{
    EXPECT_TRUE(Combo->Text().isEmpty());
    // The placeholder appears in the text part alone; Text() stays empty, so having no selection
    // cannot be mistaken for an entry.
    EXPECT_EQ(Combo->TextPart()->Text(), "Select...");
    Press(fw::vkUp);
    Press(fw::vkDown);
    EXPECT_EQ(Combo->ItemIndex(), -1); // no entries: nothing to select

    SetEntries({ "Apple", "Banana", "Cherry" });
    Press(fw::vkUp); // with nothing selected Up selects the first entry
    EXPECT_EQ(Combo->Text(), "Apple");
    EXPECT_EQ(Combo->TextPart()->Text(), "Apple");
    Combo->SetItemIndex(10);
    EXPECT_EQ(Combo->ItemIndex(), 2);
    Press(fw::vkDown); // the last entry stays
    EXPECT_EQ(Combo->ItemIndex(), 2);
    Combo->SetItemIndex(-5);
    EXPECT_EQ(Combo->ItemIndex(), -1);
    // The three changes are Up selecting 0, 10 clamped to 2, and -5 turned into -1. Keys that left
    // the index where it was raised nothing.
    EXPECT_EQ(Log.size(), 3);

    Combo->SelectText(QStringLiteral("banana")); // the list's own search ignores case
    EXPECT_EQ(Combo->ItemIndex(), 1);
    Log.clear();
    // A text that matches no entry clears the selection instead of keeping the old one.
    Combo->SelectText(QStringLiteral("Durian"));
    EXPECT_EQ(Combo->ItemIndex(), -1);
    EXPECT_EQ(Log, QStringList { "Change" });

    Combo->SetItemIndex(2);
    Log.clear();
    // Only indexes 0 and 1 remain, and the selection is cleared rather than moved to the new last
    // entry.
    Combo->Items()->Delete(2); // the selection falls off the end
    EXPECT_EQ(Combo->ItemIndex(), -1);
    EXPECT_EQ(Log, QStringList { "Change" });
}

TEST_F(SearchComboBoxTest, OutOfRangeIndexFromAStreamIsClearedQuietly)
{
    RegisterQuarvelClasses();
    Form->SetName(QStringLiteral("Root"));
    Combo->SetName(QStringLiteral("Fruit"));
    SetEntries({ "Apple", "Banana" });
    Combo->SetItemIndex(1);
    QString Text = fw::WriteComponentText(Form);
    // SetItemIndex would clamp 7 to the last entry, so the bad value has to be planted in the
    // text. When read from there it ends as -1, not 1.
    Text.replace(QStringLiteral("ItemIndex = 1"), QStringLiteral("ItemIndex = 7"));
    EXPECT_FALSE(Text.contains(QStringLiteral(": TPath"))) << "the parts are not written";

    fw::TForm Copy(nullptr);
    ASSERT_NO_THROW(fw::ReadComponentText(Text, &Copy)) << Text.toStdString();
    auto* Read = dynamic_cast<TQuarvelSearchComboBox*>(Copy.FindComponent(QStringLiteral("Fruit")));
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->Items()->Count(), 2);
    EXPECT_EQ(Read->ItemIndex(), -1);
}

TEST_F(SearchComboBoxTest, MatchModes)
{
    // The entry "n" is part of "new" but does not contain it. It passes only the blank search, and
    // so would expose a comparison made the wrong way round.
    SetEntries({ "New York", "Newark", "York", "Old New Town", "\u00C9cole", "n" });
    // "Old New Town" (3) contains "new" but begins with "Old", so smmStartsWith drops it.
    // smmAllWords looks for each word separately: "Newark" has "new" but not "york" and fails.
    const struct {
        TQuarvelSearchMatchMode Mode;
        const char16_t* Search;
        QList<int32_t> Passing;
    } Cases[] = {
        { TQuarvelSearchMatchMode::smmContains, u"new", { 0, 1, 3 } },
        { TQuarvelSearchMatchMode::smmContains, u"  YORK ", { 0, 2 } }, // trimmed, case ignored
        { TQuarvelSearchMatchMode::smmContains, u"\u00E9COLE", { 4 } }, // beyond ASCII
        { TQuarvelSearchMatchMode::smmStartsWith, u"new", { 0, 1 } },
        { TQuarvelSearchMatchMode::smmAllWords, u"york   new", { 0 } }, // any order, extra blanks
        { TQuarvelSearchMatchMode::smmAllWords, u"town new", { 3 } },
        { TQuarvelSearchMatchMode::smmContains, u"   ", { 0, 1, 2, 3, 4, 5 } }, // blank: everything
        { TQuarvelSearchMatchMode::smmContains, u"zzz", {} },
    };
    for (const auto& C : Cases) {
        // The mode is set before the text, and neighbouring cases search for different texts, so
        // each round filters a new text under its own mode.
        Combo->SetMatchMode(C.Mode);
        // Compared as standard vectors: Qt's own list comparison hands memcmp a null pointer for
        // two empty lists, which the sanitizer build stops on.
        const QList<int32_t> Found = Search(QString::fromUtf16(C.Search));
        EXPECT_EQ(
            std::vector<int32_t>(Found.begin(), Found.end()), std::vector<int32_t>(C.Passing.begin(), C.Passing.end()))
            << QString::fromUtf16(C.Search).toStdString();
        EXPECT_EQ(Combo->MatchCount(), C.Passing.size());
    }
}

TEST_F(SearchComboBoxTest, OnFilterDecidesFromTheContainsVerdict)
{
    SetEntries({ "alpha", "beta", "gamma" });
    QStringList Calls;
    // Accept arrives holding the contains verdict and carries the handler's decision back. Of the
    // three entries only "beta" contains "ta", hence its plus sign in Calls.
    Combo->SetOnFilter(
        TQuarvelSearchFilterEvent([&](fw::TObject* Sender, const QString& Item, const QString& S, bool& Accept) {
            EXPECT_EQ(Sender, Combo);
            Calls.append(Item + (Accept ? "+" : "-"));
            Accept = Item.endsWith(S) || Accept;
        }));
    // No entry starts with "ta", so if this mode still counted, beta would arrive with a minus.
    Combo->SetMatchMode(TQuarvelSearchMatchMode::smmStartsWith); // ignored while OnFilter decides
    EXPECT_EQ(Search(QStringLiteral("ta")), (QList<int32_t> { 1 }));
    EXPECT_EQ(Calls, (QStringList { "alpha-", "beta+", "gamma-" }));
    Calls.clear();
    Search(QStringLiteral(" "));
    EXPECT_TRUE(Calls.isEmpty()); // a blank search asks nobody
}

TEST_F(SearchComboBoxTest, ColourRules)
{
    // Unthemed: the control's own colours.
    Combo->SetFollowStyle(false);
    EXPECT_EQ(Combo->GetTextColor(), 0xFF212529u);
    EXPECT_EQ(Combo->GetPlaceholderColor(), 0xFF6C757Du);
    EXPECT_EQ(Combo->GetDropDownColor(), 0xFFFFFFFFu);
    EXPECT_EQ(Combo->GetHighlightColor(), 0xFFF1F3F5u);
    // Both are the primary blue with a different alpha: 31 of 255 is about 12%, 153 is 60%.
    EXPECT_EQ(Combo->GetSelectedFillColor(), ColorWithAlpha(0xFF007BFF, 31));
    EXPECT_EQ(Combo->GetFocusRingColor(), ColorWithAlpha(0xFF007BFF, 153));
    EXPECT_EQ(Combo->GetSelectedTextColor(), 0xFF007BFFu);
    Combo->SetSelectedStyle(TQuarvelButtonStyle::bsWarning); // too pale on white: the text colour
    EXPECT_EQ(Combo->GetSelectedTextColor(), 0xFF212529u);
    Combo->SetSelectedStyle(TQuarvelButtonStyle::bsCustomColour);
    // For bsCustomColour the fill and the ring are opaque colours of their own, not tints of one
    // accent.
    EXPECT_EQ(Combo->GetSelectedFillColor(), 0xFFE7F1FFu);
    EXPECT_EQ(Combo->GetFocusRingColor(), 0xFF86B7FEu);

    // Themed by a dark style: the theme's text, a lifted background for the drop-down.
    auto* Dark = fw::Create<fw::TStyleBook>(Form);
    Dark->SetLook(fw::TStyleLook::Dark);
    Form->SetStyleBook(Dark);
    Combo->SetFollowStyle(true);
    const fw::TStylePalette& P = fw::StylePalette(fw::TStyleLook::Dark);
    EXPECT_EQ(Combo->GetTextColor(), P.Text);
    EXPECT_EQ(Combo->GetPlaceholderColor(), ColorWithAlpha(P.Text, 153));
    EXPECT_EQ(Combo->GetHighlightColor(), ColorWithAlpha(P.Text, 26));
    EXPECT_EQ(Combo->Fill()->Color(), P.Background);
    EXPECT_EQ(Combo->Stroke()->Color(), ColorWithAlpha(P.Text, 64));
    // Mixes 12% white into a channel, as 255 * 0.12 = 30.6: 0 becomes 31, 100 becomes 119 and 255
    // stays 255. No result exceeds 255, so the shifted channels below cannot run into each other.
    const auto Lift = [](uint32_t C) { return uint32_t(std::lround(C * 0.88 + 30.6)); };
    const fw::TAlphaColor B = P.Background;
    EXPECT_EQ(Combo->GetDropDownColor(),
        0xFF000000u | Lift((B >> 16) & 0xFF) << 16 | Lift((B >> 8) & 0xFF) << 8 | Lift(B & 0xFF));
}

TEST_F(SearchComboBoxTest, DropDownButtonAndArrow)
{
    EXPECT_FALSE(Combo->DropDownButton()->Visible());
    EXPECT_EQ(Combo->Arrow()->Parent(), Combo);
    EXPECT_FLOAT_EQ(Combo->Arrow()->Position()->X(), 220 - 22);
    Combo->SetFollowStyle(false);
    EXPECT_EQ(Combo->GetArrowColor(), Combo->GetPlaceholderColor());

    // Giving the button a colour is what makes it visible. The arrow then moves from the combo box
    // into the button and takes its colour from the button's fill.
    Combo->SetButtonColor(0xFF212529); // a dark button: a light arrow on it
    TQuarvelAdvancedButton* Button = Combo->DropDownButton();
    EXPECT_TRUE(Button->Visible());
    EXPECT_EQ(Button->CustomFillColor(), 0xFF212529u);
    EXPECT_EQ(Combo->Arrow()->Parent(), Button);
    EXPECT_EQ(Combo->Arrow()->Stroke()->Color(), 0xFFFFFFFFu);
    // The button is 36 wide and sits 1 inside the edge: X is 220 - 36 - 1 = 183 and the height 40
    // - 2 = 38. That leaves the text part 166.
    EXPECT_FLOAT_EQ(Button->Position()->X(), 220 - 36 - 1);
    EXPECT_FLOAT_EQ(Button->Height(), 38);
    EXPECT_FLOAT_EQ(Combo->TextPart()->Width(), 220 - 12 - 36 - 6);

    Combo->SetButtonWidth(10);
    EXPECT_FLOAT_EQ(Combo->ButtonWidth(), 16);
    Combo->SetButtonStyle(TQuarvelButtonStyle::bsOutlineWarning); // pale on white: the text colour
    EXPECT_EQ(Combo->GetArrowColor(), Combo->GetTextColor());
    Combo->SetButtonStyle(TQuarvelButtonStyle::bsOutlineDanger);
    EXPECT_EQ(Combo->GetArrowColor(), 0xFFDC3545u);

    // Low values are not all treated alike: this height is ignored and 40 stays, while the button
    // width of 10 was raised to 16 and a count of 0 becomes 1.
    Combo->SetItemHeight(12);
    EXPECT_FLOAT_EQ(Combo->ItemHeight(), 40);
    Combo->SetDropDownCount(0);
    EXPECT_EQ(Combo->DropDownCount(), 1);
}

TEST_F(SearchComboBoxTest, StyleGroupValuesBecomeTheControlsOwn)
{
    auto* Controller = fw::Create<TQuarvelStyleController>(Form);
    TQuarvelSearchComboBoxStyles* G = Controller->SearchComboBoxStyles();
    G->SetBackgroundColor(0xFF101010);
    G->SetFontColor(0xFF202020);
    G->SetSelectedColor(0xFF303030);
    G->SetItemHeight(12); // the setter still ignores it
    G->SetCornerRadius(3);
    // Linking writes the group's values into the combo box's own properties. The selected colour
    // arrives as a custom colour, so SelectedStyle becomes bsCustomColour, and FollowStyle goes
    // off, which leaves the control's own colours in force.
    Combo->SetStyleController(Controller);
    EXPECT_EQ(Combo->Fill()->Color(), 0xFF101010u);
    EXPECT_EQ(Combo->FontColor(), 0xFF202020u);
    EXPECT_FALSE(Combo->FollowStyle());
    EXPECT_EQ(Combo->SelectedStyle(), TQuarvelButtonStyle::bsCustomColour);
    EXPECT_EQ(Combo->GetSelectedFillColor(), 0xFF303030u);
    EXPECT_FLOAT_EQ(Combo->ItemHeight(), 40);
    EXPECT_FLOAT_EQ(Combo->XRadius(), 3);

    // A change in the group reaches a linked combo box at once, without linking again.
    G->SetItemHeight(30);
    EXPECT_FLOAT_EQ(Combo->ItemHeight(), 30);
    // Unlinking does not bring the earlier values back; what the group wrote stays.
    Combo->SetStyleController(nullptr);
    EXPECT_EQ(Combo->FontColor(), 0xFF202020u);
    Combo->SetStyleController(Controller);
    Controller->Free();
    EXPECT_EQ(Combo->StyleController(), nullptr);
}

TEST_F(SearchComboBoxTest, KeysAndClicksWhileClosed)
{
    SetEntries({ "Apple", "Banana", "Cherry", "Date", "Elder", "Fig", "Grape", "Honeydew", "Kiwi" });
    int Opened = 0;
    Combo->SetOnDropDown(fw::TNotifyEvent([&](fw::TObject*) { ++Opened; }));
    const uint16_t Openers[] = { fw::vkReturn, fw::vkF4 };
    for (uint16_t Opener : Openers) {
        // A fresh copy for each opener, because KeyDown sets it to zero to show that the key was
        // used.
        uint16_t Key = Opener;
        QChar None;
        Combo->KeyDown(Key, None, {});
        EXPECT_EQ(Key, 0);
        EXPECT_TRUE(Combo->Dropped());
        Combo->CloseUp();
    }
    // With Alt, Down opens the list and leaves the selection at -1 instead of selecting an entry.
    Press(fw::vkDown, fw::ssAlt);
    EXPECT_TRUE(Combo->Dropped());
    Combo->CloseUp();
    EXPECT_EQ(Combo->ItemIndex(), -1);

    // A typed character opens with the search box holding it (nine entries: more than eight).
    uint16_t Key = 0;
    QChar Char = u'k';
    Combo->KeyDown(Key, Char, {});
    // The character is cleared as well, so the caller has nothing left to type; the search box
    // already holds the one "k".
    EXPECT_TRUE(Char.isNull());
    ASSERT_TRUE(Combo->Dropped());
    EXPECT_EQ(Combo->SearchBox()->Text(), "k");
    EXPECT_EQ(Combo->Filtered(), (QList<int32_t> { 8 }));
    Combo->CloseUp();
    // Return, F4, Alt+Down and the typed character make four openings.
    EXPECT_EQ(Opened, 4);

    Combo->Click();
    EXPECT_TRUE(Combo->Dropped());
    Combo->Click();
    EXPECT_FALSE(Combo->Dropped());

    Combo->SetButtonColor(0xFF0D6EFD);
    // Runs the button's handler with the button as sender. The button toggles the list just as a
    // click on the combo box does, so the second call closes it.
    Combo->DropDownButton()->OnClick()(Combo->DropDownButton());
    EXPECT_TRUE(Combo->Dropped());
    EXPECT_TRUE(Combo->IsFocused() || Combo->SearchBox()->IsFocused());
    Combo->DropDownButton()->OnClick()(Combo->DropDownButton());
    EXPECT_FALSE(Combo->Dropped());
}
