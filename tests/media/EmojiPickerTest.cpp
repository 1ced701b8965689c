// The emoji picker: the layout of its parts and cells, search, skin tones, choosing and insertion
// at the selection, the bar's tone menu and tabs, theming from a style controller, the popup as a
// floating panel or bottom sheet, its keys, and the deferred steps after a choice or a close.

#include "media/Quarvel.EmojiPicker.h"

#include "../PixelProbe.h"

#include "core/Quarvel.StyleController.Groups.Media.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Bitmap.h"
#include "framework/Edit.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Label.h"
#include "framework/Memo.h"
#include "framework/ScrollBox.h"
#include "framework/Shapes.h"
#include "framework/Strings.h"
#include "framework/Threads.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTemporaryDir>

using namespace Quarvel;

namespace {

QString EmojiPickerU(const char32_t* S)
{
    return QString::fromUcs4(S);
}

/// The index of the first cell that shows AEmoji at or after From, else -1.
int32_t EmojiPickerCellOf(const TQuarvelEmojiPicker& P, const QString& AEmoji, qsizetype From = 0)
{
    for (qsizetype I = From; I < P.Cells().size(); ++I)
        if (P.Cells()[I].Emoji == AEmoji)
            return int32_t(I);
    return -1;
}

struct EmojiGeometryCase {
    float Width;
    float Pad;
    float ScrollWidth;
    int Columns;
    float CellWidth;
};

TEST(EmojiPickerLayoutTest, PartsAndCellsFollowWidthAndPadding)
{
    const EmojiGeometryCase Cases[] = {
        { 352, 0, 348, 8, 41.75f },
        { 352, 10, 328, 7, 314.0f / 7 },
        { 57, 0, 53, 1, 39 }, // a scroll box under 54 wide still has one column
        { 40, 0, 36, 1, 22 },
    };
    for (const EmojiGeometryCase& C : Cases) {
        TQuarvelEmojiPicker P(nullptr);
        P.Padding()->SetRect(fw::TRectF(C.Pad, C.Pad, C.Pad, C.Pad));
        P.SetWidth(C.Width);
        P.RebuildGrid(); // padding alone moves nothing until the next rebuild
        SCOPED_TRACE(C.Width);
        EXPECT_FLOAT_EQ(P.ScrollBox()->Width(), C.ScrollWidth);
        EXPECT_FLOAT_EQ(P.Grid()->Width(), C.ScrollWidth - 12);
        ASSERT_GT(P.Cells().size(), C.Columns);
        const auto& First = P.Cells().first().Rect;
        EXPECT_FLOAT_EQ(First.Left, 2);
        EXPECT_FLOAT_EQ(First.Width(), C.CellWidth);
        EXPECT_FLOAT_EQ(First.Height(), 40);
        EXPECT_FLOAT_EQ(P.Cells()[C.Columns].Rect.Left, 2); // the next row
        EXPECT_FLOAT_EQ(P.Cells()[C.Columns].Rect.Top, First.Top + 40);
    }

    TQuarvelEmojiPicker P(nullptr);
    EXPECT_EQ(P.Width(), 352);
    EXPECT_EQ(P.Height(), 380);
    EXPECT_EQ(P.SearchBox()->BoundsRect(), fw::TRectF(6, 6, 346, 38));
    EXPECT_EQ(P.BarRect(), fw::TRectF(4, 42, 348, 82));
    EXPECT_EQ(P.SkinToneButtonRect(), fw::TRectF(308, 42, 348, 82));
    EXPECT_EQ(P.ScrollBox()->BoundsRect(), fw::TRectF(2, 84, 350, 376));
    // Sections: a 26-high header, then rows; the first header stands at y 2.
    ASSERT_EQ(P.Sections().size(), 8);
    EXPECT_EQ(P.Headers().first().Rect, fw::TRectF(6, 2, 336, 28));
    EXPECT_FLOAT_EQ(P.Cells().first().Rect.Top, 28);
    // 99 smileys fill 12 full rows and 3 cells of a 13th: the next header starts below it.
    EXPECT_FLOAT_EQ(P.Sections()[1].Top, 28 + 13 * 40);

    P.SetShowSearch(false);
    P.SetShowCategories(false);
    P.SetShowSkinTones(false);
    EXPECT_FALSE(P.SearchBox()->Visible());
    EXPECT_EQ(P.BarRect().Height(), 0);
    EXPECT_EQ(P.ScrollBox()->BoundsRect(), fw::TRectF(2, 8, 350, 376));

    P.SetCellSize(20); // below 24: ignored
    EXPECT_EQ(P.CellSize(), 40);
    P.SetCellSize(48);
    EXPECT_FLOAT_EQ(P.Cells().first().Rect.Height(), 48);
    P.SetCornerRadius(-3);
    EXPECT_EQ(P.CornerRadius(), 0);
}

TEST(EmojiPickerSearchTest, SearchListsMatchesUnderOneHeader)
{
    TQuarvelEmojiPicker P(nullptr);
    P.SearchBox()->SetText("face");
    ASSERT_EQ(P.Headers().size(), 1);
    EXPECT_EQ(P.Headers().first().Title, "Search results");
    qsizetype Expected = 0;
    for (const TQuarvelEmoji& E : P.Emojis())
        Expected += (E.Name + " " + E.Keywords).contains("face");
    EXPECT_EQ(P.Cells().size(), Expected);
    EXPECT_GT(Expected, 50);
    for (const auto& Cell : P.Cells())
        EXPECT_FALSE(Cell.Name.isEmpty());

    // Words in any order, parts of words, any case; the emoji and category are not searched.
    const QString ThumbsUp = EmojiPickerU(U"\U0001F44D");
    for (const char* Text : { "thumbs up", "up thumbs", "THUMB  u" }) {
        P.SearchBox()->SetText(Text);
        EXPECT_GE(EmojiPickerCellOf(P, ThumbsUp), 0) << Text;
    }
    P.SearchBox()->SetText("Symbols");
    EXPECT_EQ(EmojiPickerCellOf(P, EmojiPickerU(U"\u2764\uFE0F")), -1);

    P.SearchBox()->SetText("zzzqqq");
    EXPECT_TRUE(P.Cells().isEmpty());
    EXPECT_TRUE(P.Headers().isEmpty());
    P.SearchBox()->SetText("   ");
    EXPECT_EQ(P.Sections().size(), 8); // blanks only: browsing
}

TEST(EmojiPickerToneTest, ApplySkinToneInsertsTheModifierAfterTheFirstCodePoint)
{
    const struct {
        const char32_t* In;
        TQuarvelSkinTone Tone;
        const char32_t* Out;
    } Cases[] = {
        { U"\U0001F44B", TQuarvelSkinTone::stMedium, U"\U0001F44B\U0001F3FD" },
        { U"\u261D\uFE0F", TQuarvelSkinTone::stMedium, U"\u261D\U0001F3FD" },
        { U"\U0001F468\u200D\u2695\uFE0F", TQuarvelSkinTone::stMedium, U"\U0001F468\U0001F3FD\u200D\u2695\uFE0F" },
        { U"\u270C\uFE0F", TQuarvelSkinTone::stDark, U"\u270C\U0001F3FF" },
        { U"\U0001F44D", TQuarvelSkinTone::stLight, U"\U0001F44D\U0001F3FB" },
        { U"\U0001F44D", TQuarvelSkinTone::stDefault, U"\U0001F44D" },
        { U"", TQuarvelSkinTone::stDark, U"" },
    };
    for (const auto& C : Cases)
        EXPECT_EQ(TQuarvelEmojiPicker::ApplySkinTone(EmojiPickerU(C.In), C.Tone), EmojiPickerU(C.Out));
}

TEST(EmojiPickerToneTest, GridShowsTonesOnlyOnEmojisThatTakeThem)
{
    TQuarvelEmojiPicker P(nullptr);
    P.SetSkinTone(TQuarvelSkinTone::stDark);
    EXPECT_GE(EmojiPickerCellOf(P, EmojiPickerU(U"\u270C\U0001F3FF")), 0);
    EXPECT_EQ(EmojiPickerCellOf(P, EmojiPickerU(U"\u270C\uFE0F")), -1);
    EXPECT_GE(EmojiPickerCellOf(P, EmojiPickerU(U"\U0001F600")), 0);
}

TEST(EmojiPickerToneTest, RecentKeepsTheToneItWasChosenWith)
{
    TQuarvelEmojiPicker P(nullptr);
    P.SetSkinTone(TQuarvelSkinTone::stLight);
    const QString Light = EmojiPickerU(U"\U0001F44D\U0001F3FB");
    P.CellClicked(EmojiPickerCellOf(P, Light));
    fw::TThread::ProcessQueuedEvents();
    P.SetSkinTone(TQuarvelSkinTone::stDark);
    ASSERT_EQ(P.Sections().first().Title, "Recently used");
    EXPECT_EQ(P.Cells().first().Emoji, Light);
    EXPECT_EQ(P.Cells().first().Name, "thumbs up");
    EXPECT_GE(EmojiPickerCellOf(P, EmojiPickerU(U"\U0001F44D\U0001F3FF"), 1), 1);
}

TEST(EmojiPickerBarTest, ToneMenuAndTabs)
{
    TQuarvelEmojiPicker P(nullptr);
    auto Click = [&](float X) {
        // The bar belongs to the picker itself: its own mouse up reads it.
        P.MouseUp(fw::mbLeft, {}, X, 60);
    };
    Click(330); // the skin-tone button
    EXPECT_TRUE(P.IsToneMenuOpen());
    Click(4 + 344.0f / 6 * 5 + 1); // the sixth part
    EXPECT_FALSE(P.IsToneMenuOpen());
    EXPECT_EQ(P.SkinTone(), TQuarvelSkinTone::stDark);
    Click(330);
    P.SearchBox()->SetText("x"); // typing closes the menu
    EXPECT_FALSE(P.IsToneMenuOpen());
    P.SearchBox()->SetText("");

    // Eight tabs share the 304 units left of the button; the third scrolls to its section.
    Click(4 + 38 * 2 + 5);
    EXPECT_FLOAT_EQ(P.ScrollBox()->ViewportPosition().Y, P.Sections()[2].Top);
    EXPECT_EQ(P.CurrentSection(), 2);
    Click(4 + 38 * 7 + 5);
    EXPECT_FLOAT_EQ(P.ScrollBox()->ViewportPosition().Y, P.Sections()[7].Top);
    EXPECT_EQ(P.CurrentSection(), 7);
    // At the very end the last section is current even when its header is below the top.
    P.SetIncludeBuiltIn(false);
    P.AddEmoji("A", "a", "", "");
    P.CellClicked(0);
    fw::TThread::ProcessQueuedEvents();
    ASSERT_EQ(P.Sections().size(), 2);
    P.ScrollBox()->SetViewportPosition(fw::TPointF(0, 0));
    EXPECT_EQ(P.CurrentSection(), 1); // the grid fits the view: it is scrolled to its end
}

TEST(EmojiPickerThemeTest, StyleControllerGroupReplacesSetValues)
{
    TQuarvelStyleController Controller(nullptr);
    TQuarvelEmojiPicker P(nullptr);
    P.SetFollowStyle(false);
    P.SetStyleController(&Controller);
    EXPECT_EQ(P.EffectiveBackgroundColor(), 0xFFFFFFFFu);
    Controller.EmojiPickerStyles()->SetBackgroundColor(0xFF101010);
    Controller.EmojiPickerStyles()->SetAccentColor(0xFF00AA00);
    Controller.EmojiPickerStyles()->SetCellSize(20); // below 24: not taken
    Controller.EmojiPickerStyles()->SetCornerRadius(0);
    EXPECT_EQ(P.BackgroundColor(), 0xFF101010u);
    EXPECT_EQ(P.AccentStyle(), TQuarvelButtonStyle::bsCustomColour);
    EXPECT_EQ(P.EffectiveAccentColor(), 0xFF00AA00u);
    EXPECT_EQ(P.CellSize(), 40);
    EXPECT_EQ(P.CornerRadius(), 0);
    EXPECT_EQ(P.BorderColor(), 0xFFDEE2E6u); // not set in the group: the picker's own
}

TEST(EmojiPickerThemeTest, AFreedControllerIsForgotten)
{
    TQuarvelEmojiPicker P(nullptr);
    auto* Controller = new TQuarvelStyleController(nullptr);
    P.SetStyleController(Controller);
    delete Controller;
    EXPECT_EQ(P.StyleController(), nullptr);
    EXPECT_EQ(P.EffectiveHoverColor(), P.HoverColor());
}

// ---------------------------------------------------------------- insertion

TEST(EmojiPickerInsertTest, InsertReplacesTheSelectionInUtf16Units)
{
    const QString Smile = EmojiPickerU(U"\U0001F642");
    const struct {
        const char* Text;
        int Start;
        int Length;
        const char32_t* Expected;
        int Caret;
    } Cases[] = {
        { "abcd", 1, 2, U"a\U0001F642d", 3 },
        { "abcd", 4, 0, U"abcd\U0001F642", 6 },
        { "", 0, 0, U"\U0001F642", 2 },
        { "ab", 0, 2, U"\U0001F642", 2 },
    };
    for (const auto& C : Cases) {
        fw::TEdit Edit(nullptr);
        fw::TMemo Memo(nullptr);
        Memo.SetText("x\ny");
        for (fw::TTextEditorControl* Editor : std::initializer_list<fw::TTextEditorControl*> { &Edit, &Memo }) {
            if (Editor == &Edit)
                Edit.SetText(C.Text);
            else
                Memo.SetText(C.Text);
            Editor->SetSelStart(C.Start);
            Editor->SetSelLength(C.Length);
            TQuarvelEmojiPicker::InsertInto(Editor, Smile);
            EXPECT_EQ(Editor == &Edit ? Edit.Text() : Memo.Text(), EmojiPickerU(C.Expected)) << C.Text;
            EXPECT_EQ(Editor->SelStart(), C.Caret) << C.Text;
            EXPECT_EQ(Editor->SelLength(), 0) << C.Text;
        }
    }
    fw::TLabel Label(nullptr);
    Label.SetText("keep");
    TQuarvelEmojiPicker::InsertInto(&Label, Smile);
    TQuarvelEmojiPicker::InsertInto(nullptr, Smile);
    EXPECT_EQ(Label.Text(), "keep");
}

// ---------------------------------------------------------------- the popup

struct EmojiPopupTest : ::testing::Test {
    QTemporaryDir Home;
    QByteArray OldHome = qgetenv("HOME");
    QPointer<fw::TForm> Form = new fw::TForm(nullptr);
    QPointer<fw::TLayout> Holder = new fw::TLayout(Form);
    QPointer<TQuarvelEmojiPicker> Picker = new TQuarvelEmojiPicker(Form);
    QPointer<fw::TEdit> Edit = new fw::TEdit(Form);
    QStringList Log;

    void SetUp() override
    {
        qputenv("HOME", Home.path().toUtf8());
        Form->SetClientWidth(800);
        Form->SetClientHeight(800);
        Form->Show();
        Holder->SetParent(Form);
        Holder->SetBounds(500, 500, 200, 200);
        Picker->SetParent(Holder);
        Picker->SetVisible(false);
        Edit->SetParent(Form);
        Edit->SetBounds(10, 10, 200, 30);
        Picker->SetOnEmojiSelected([this](fw::TObject*, const QString& E) { Log << E; });
        Picker->SetOnPopupClose([this](fw::TObject*) { Log << "closed"; });
    }
    void TearDown() override
    {
        fw::TThread::ProcessQueuedEvents();
        if (Form)
            Form->Free();
        fw::TThread::ProcessQueuedEvents();
        qputenv("HOME", OldHome);
    }
    void Press(uint16_t Key)
    {
        QChar Char;
        Picker->SearchBox()->KeyDown(Key, Char, {});
    }
};

TEST_F(EmojiPopupTest, WideFormsGetAPanelByTheControlNarrowOnesASheet)
{
    const struct {
        float Width;
        float ControlTop;
        fw::TRectF Bounds;
    } Cases[] = {
        { 600, 10, fw::TRectF(10, 44, 362, 424) }, // below the control
        { 600, 760, fw::TRectF(10, 376, 362, 756) }, // no room below: above it
        { 599, 10, fw::TRectF(0, 380, 599, 800) }, // 0.55 of 800 is over 420: 420 high, on the bottom
    };
    for (const auto& C : Cases) {
        Form->SetClientWidth(C.Width);
        Edit->SetBounds(10, C.ControlTop, 200, 30);
        Picker->ShowFor(Edit);
        ASSERT_TRUE(Picker->IsPopupShowing());
        EXPECT_EQ(Picker->Parent(), Form.data());
        EXPECT_TRUE(Picker->Visible());
        EXPECT_EQ(Picker->BoundsRect(), C.Bounds) << C.Width << " " << C.ControlTop;
        EXPECT_EQ(Picker->Overlay()->Parent(), Form.data());
        EXPECT_EQ(Form->Focused(), Picker->SearchBox());
        Picker->ClosePopup();
        EXPECT_FALSE(Picker->IsPopupShowing());
        EXPECT_EQ(Picker->Parent(), Holder.data());
        EXPECT_FALSE(Picker->Visible());
        EXPECT_EQ(Picker->BoundsRect(), fw::TRectF(0, 0, 352, 380));
    }
    EXPECT_EQ(Log.count("closed"), 3);
}

TEST_F(EmojiPopupTest, WithoutAControlThePanelIsCentredOnTheVisibleForm)
{
    Picker->ShowFor(nullptr);
    ASSERT_TRUE(Picker->IsPopupShowing());
    EXPECT_EQ(Picker->BoundsRect(), fw::TRectF(224, 210, 576, 590));
    Picker->ClosePopup();
    Form->Hide();
    Picker->ShowFor(nullptr); // no visible form: nothing happens
    EXPECT_FALSE(Picker->IsPopupShowing());
}

TEST_F(EmojiPopupTest, CloseOnSelectDecidesWhetherTheFirstChoiceCloses)
{
    const QString Grin = EmojiPickerU(U"\U0001F600");
    Picker->SetCloseOnSelect(false);
    Picker->ShowFor(Edit);
    Picker->CellClicked(EmojiPickerCellOf(*Picker, Grin));
    fw::TThread::ProcessQueuedEvents();
    Picker->CellClicked(EmojiPickerCellOf(*Picker, Grin, 1)); // past the new recent section
    EXPECT_TRUE(Picker->IsPopupShowing());
    EXPECT_EQ(Edit->Text(), Grin + Grin);
    EXPECT_EQ(Log, (QStringList { Grin, Grin }));

    Picker->SetCloseOnSelect(true);
    Picker->CellClicked(0);
    EXPECT_FALSE(Picker->IsPopupShowing());
    EXPECT_EQ(Form->Focused(), Edit.data());
    EXPECT_EQ(Edit->Text(), Grin + Grin + Grin);
    EXPECT_EQ(Log.last(), "closed");
}

TEST_F(EmojiPopupTest, EscapeClearsTheSearchFirstThenCloses)
{
    Picker->ShowFor(Edit);
    Picker->SearchBox()->SetText("cat");
    ASSERT_FALSE(Picker->Cells().isEmpty());
    Press(fw::vkEscape);
    EXPECT_EQ(Picker->SearchBox()->Text(), "");
    EXPECT_EQ(Picker->Sections().size(), 8);
    EXPECT_TRUE(Picker->IsPopupShowing());
    Press(fw::vkEscape);
    EXPECT_FALSE(Picker->IsPopupShowing());
}

TEST_F(EmojiPopupTest, EnterChoosesTheFirstSearchResult)
{
    Picker->SetCloseOnSelect(false);
    Picker->ShowFor(Edit);
    Press(fw::vkReturn); // no search text: nothing chosen
    EXPECT_TRUE(Log.isEmpty());
    Picker->SearchBox()->SetText("waving");
    const QString First = Picker->Cells().first().Emoji;
    Press(fw::vkReturn);
    EXPECT_EQ(Log, QStringList { First });
    EXPECT_EQ(Edit->Text(), First);
}

TEST_F(EmojiPopupTest, AClickOnTheOverlayClosesAndTheOverlayGoesLater)
{
    Picker->ShowFor(Edit);
    QPointer<fw::TRectangle> Overlay = Picker->Overlay();
    ASSERT_TRUE(Overlay);
    EXPECT_EQ(Overlay->Fill()->Color(), 0x01000000u);
    Form->MouseDown(fw::mbLeft, {}, 700, 700);
    Form->MouseUp(fw::mbLeft, {}, 700, 700);
    EXPECT_FALSE(Picker->IsPopupShowing());
    EXPECT_TRUE(Overlay); // freed from the queue, not inside its own click
    EXPECT_EQ(Overlay->Parent(), nullptr);
    fw::TThread::ProcessQueuedEvents();
    EXPECT_FALSE(Overlay);
}

TEST_F(EmojiPopupTest, GridClicksChooseOnlyWithoutDragging)
{
    Picker->SetVisible(true);
    Holder->SetBounds(0, 0, 352, 380);
    const fw::TRectF Cell = Picker->Cells()[3].Rect;
    const fw::TPointF At = Picker->Grid()->LocalToAbsolute(Cell.CenterPoint());
    Form->MouseDown(fw::mbLeft, {}, At.X, At.Y);
    Form->MouseUp(fw::mbLeft, {}, At.X + 12, At.Y); // a drag of 12: no choice
    EXPECT_TRUE(Log.isEmpty());
    Form->MouseMove({}, At.X, At.Y);
    EXPECT_EQ(Picker->HoverIndex(), 3);
    Form->MouseDown(fw::mbLeft, {}, At.X, At.Y);
    Form->MouseUp(fw::mbLeft, {}, At.X + 3, At.Y);
    EXPECT_EQ(Log, QStringList { Picker->Cells()[3].Emoji });
}

// The deferred rebuild after a choice and the deferred free of an overlay find their picker or
// overlay gone; the AddressSanitizer build checks that nothing freed is touched.
TEST_F(EmojiPopupTest, DeferredStepsAfterThePickerOrOverlayWasFreed)
{
    Picker->CellClicked(0); // browse mode: a rebuild is queued
    delete Picker.data();
    fw::TThread::ProcessQueuedEvents();

    auto* Second = new TQuarvelEmojiPicker(Form);
    Second->SetParent(Form);
    Second->ShowFor(Edit);
    QPointer<fw::TRectangle> Overlay = Second->Overlay();
    Second->ClosePopup(); // the overlay's free is queued
    delete Overlay.data();
    fw::TThread::ProcessQueuedEvents();

    // Freed while showing: the picker lets go of its overlay; the form goes with both.
    Second->ShowFor(Edit);
    Overlay = Second->Overlay();
    delete Second;
    fw::TThread::ProcessQueuedEvents();
    EXPECT_FALSE(Overlay);

    auto* Third = new TQuarvelEmojiPicker(Form);
    Third->ShowFor(Edit);
    Form->Free(); // takes the overlay, the picker and the target
    fw::TThread::ProcessQueuedEvents();
}

TEST_F(EmojiPopupTest, AHandlerMayFreeThePickerAndTheTarget)
{
    Picker->ShowFor(Edit);
    Picker->SetOnEmojiSelected([this](fw::TObject* Sender, const QString&) {
        delete Edit.data();
        delete Sender;
    });
    Picker->CellClicked(0);
    EXPECT_FALSE(Picker);
    fw::TThread::ProcessQueuedEvents();
}

} // namespace

namespace {

struct EmojiPaintTest : ::testing::Test {
    QPointer<fw::TForm> Form = new fw::TForm(nullptr);
    TQuarvelEmojiPicker* Picker = new TQuarvelEmojiPicker(Form);

    void SetUp() override
    {
        Form->SetClientWidth(400);
        Form->SetClientHeight(400);
        Picker->SetParent(Form);
        Picker->SetFollowStyle(false);
        Picker->SetBackgroundColor(0xFF203040);
        Picker->SetBorderColor(0xFFFF0000);
        Picker->SetTextColor(0xFF00FF00);
    }
    void TearDown() override
    {
        if (Form)
            Form->Free();
    }
    /// How many pixels of R differ from the background.
    static int Inked(fw::TBitmap& B, const fw::TRectF& R)
    {
        int N = 0;
        for (int Y = int(R.Top); Y < int(R.Bottom); ++Y)
            for (int X = int(R.Left); X < int(R.Right); ++X)
                N += !Near(PixelAt(B, X, Y), 0xFF203040, 12);
        return N;
    }
};

TEST_F(EmojiPaintTest, BackgroundBorderToneMenuAndEmptyMessage)
{
    std::unique_ptr<fw::TBitmap> Shot(Picker->MakeScreenshot());
    ASSERT_TRUE(Shot);
    EXPECT_TRUE(Near(PixelAt(*Shot, 200, 3), 0xFF203040));
    EXPECT_TRUE(Near(PixelAt(*Shot, 0, 200), 0xFFFF0000, 40));
    EXPECT_TRUE(Near(PixelAt(*Shot, 200, 82), 0xFFFF0000, 40)); // the line under the bar
    // Headers are drawn in the title colour, the emoji in their own colours.
    EXPECT_GT(Inked(*Shot, fw::TRectF(8, 86, 120, 110)), 20);
    EXPECT_GT(Inked(*Shot, fw::TRectF(4, 112, 340, 150)), 200);

    Picker->MouseUp(fw::mbLeft, {}, 330, 60); // the tone menu: the current tone has a backdrop
    Shot.reset(Picker->MakeScreenshot());
    const float Part = 344.0f / 6;
    const fw::TAlphaColor Behind = PixelAt(*Shot, int(4 + Part / 2 - 16), 46);
    EXPECT_FALSE(Near(Behind, 0xFF203040, 4));
    EXPECT_TRUE(Near(PixelAt(*Shot, int(4 + Part + Part / 2 - 16), 46), 0xFF203040, 4));

    Picker->SearchBox()->SetText("zzzqqq");
    Shot.reset(Picker->MakeScreenshot());
    EXPECT_GT(Inked(*Shot, fw::TRectF(100, 84 + 20, 250, 84 + 60)), 30); // "No emoji found"
}

} // namespace

namespace {

// Read from a stream, the picker builds its list and loads its recent file once, after loading;
// its own children are not written.
TEST(EmojiPickerStreamTest, ARoundTripKeepsSettingsAndLoadsOnce)
{
    QTemporaryDir Home;
    const QByteArray OldHome = qgetenv("HOME");
    qputenv("HOME", Home.path().toUtf8());
    RegisterEmojiPickerClasses();
    {
        TQuarvelEmojiPicker Source(nullptr);
        Source.SetName("Picker");
        Source.SetRecentStorageKey("stream");
        Source.CellClicked(0);
        Source.AddEmoji("Q", "queue", "", "Symbols");
        Source.SetCustomCategory("Team");
        Source.SetCloseOnSelect(false);
        Source.SetSkinTone(TQuarvelSkinTone::stMedium);
        const QString Written = fw::WriteComponentText(&Source);
        EXPECT_FALSE(Written.contains("TEdit"));
        EXPECT_FALSE(Written.contains("TVertScrollBox"));
        std::unique_ptr<fw::TComponent> Read(fw::ReadComponentText(Written));
        auto* Copy = qobject_cast<TQuarvelEmojiPicker*>(Read.get());
        ASSERT_NE(Copy, nullptr);
        EXPECT_EQ(Copy->CustomCategory(), "Team");
        EXPECT_FALSE(Copy->CloseOnSelect());
        EXPECT_EQ(Copy->SkinTone(), TQuarvelSkinTone::stMedium);
        ASSERT_EQ(Copy->Emojis().size(), 542);
        EXPECT_EQ(Copy->Emojis().last().Category, "Symbols");
        EXPECT_EQ(Copy->Recent()->ToStringList(), Source.Recent()->ToStringList());
        EXPECT_EQ(Copy->Sections().first().Title, "Recently used");
    }
    fw::TThread::ProcessQueuedEvents();
    qputenv("HOME", OldHome);
}

} // namespace
