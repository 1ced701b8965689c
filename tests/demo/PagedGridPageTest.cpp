// The paged-grid page opened through the main form: its first cards and status line, paging with
// and without wrapping, adding, removing and filtering cards, the row buttons and rows that fit
// their cards.

#include "demo/Frame_PagedGrid.h"
#include "demo/MainForm.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "controls/Quarvel.AdvancedSwitch.h"
#include "controls/Quarvel.Card.h"
#include "core/Quarvel.Controls.h"
#include "core/Quarvel.Types.h"
#include "demo/untSupport.h"
#include "framework/Bitmap.h"
#include "framework/Clock.h"
#include "framework/TabControl.h"
#include "navigation/Quarvel.PagedGrid.h"

#include "tests/PixelProbe.h"
#include "tests/demo/DemoPageFixture.h"

#include <gtest/gtest.h>

using namespace Quarvel;

namespace {

class PagedGridPageTest : public DemoPage::TDemoFormTest {
protected:
    // Opens the page as a tile or a menu item does, at a window of the given width.
    void Open(int32_t Width = 500)
    {
        Form->SetWidth(Width);
        Form->actPagedGridExecute(nullptr);
        Frame = dynamic_cast<TFR_PagedGrid*>(Form->FrameOfPage(QStringLiteral("tiPagedGrid")));
        ASSERT_TRUE(Frame);
        Grid = Part<TQuarvelPagedGrid>("pgMain");
        ASSERT_TRUE(Grid);
        fw::TClock::Advance(100); // the page's grid places its children
    }
    template <class T> T* Part(const char* Name) const
    {
        return dynamic_cast<T*>(Frame->FindComponent(QLatin1String(Name)));
    }
    void Press(const char* Button)
    {
        Part<TQuarvelAdvancedButton>(Button)->Click();
        fw::TClock::Advance(1000); // any slide ends
    }
    void Turn(const char* Switch, bool On) { Part<TQuarvelAdvancedSwitch>(Switch)->SetIsOn(On); }
    QString Status() const { return Part<TQuarvelLabel>("lblPagedStatus")->Text(); }
    // The status line as the page words it, for counts the test decides.
    static QString StatusOf(
        const char* Breakpoint, int32_t Columns, int32_t Rows, int32_t Page, int32_t Pages, int32_t Cards)
    {
        return QStringLiteral("%1: %2 %3 x %4 %5, %6 cards a page - page %7 of %8 (%9 cards)")
            .arg(QLatin1String(Breakpoint))
            .arg(Columns)
            .arg(Columns == 1 ? "column" : "columns")
            .arg(Rows)
            .arg(Rows == 1 ? "row" : "rows")
            .arg(Columns * Rows)
            .arg(Page)
            .arg(Pages)
            .arg(Cards);
    }
    QList<qint64> CardNumbers() const
    {
        QList<qint64> Numbers;
        for (int32_t I = 0; I < Grid->ItemCount(); ++I)
            Numbers << Grid->GetItem(I)->Tag();
        return Numbers;
    }

    TFR_PagedGrid* Frame = nullptr;
    TQuarvelPagedGrid* Grid = nullptr;
};

} // namespace

TEST_F(PagedGridPageTest, FirstVisitFillsTheGridOnceAndReportsItAtXs)
{
    Open(500);
    EXPECT_EQ(Form->TabControlMain()->ActiveTab()->Name(), QStringLiteral("tiPagedGrid"));
    // Two rows a page are asked for; a 520-pixel page holds as many of them as its cards fit.
    const int32_t Rows = Grid->RowCount();
    EXPECT_GE(Rows, 1);
    EXPECT_LE(Rows, 2);
    EXPECT_EQ(Status(), StatusOf("xs", 1, Rows, 1, (16 + Rows - 1) / Rows, 16));
    EXPECT_FALSE(Part<TQuarvelAdvancedButton>("butPrevPage")->Enabled());
    EXPECT_TRUE(Part<TQuarvelAdvancedButton>("butNextPage")->Enabled());

    auto* First = dynamic_cast<TQuarvelCard*>(Grid->GetItem(0));
    ASSERT_TRUE(First);
    EXPECT_EQ(First->Title(), QStringLiteral("1. Edinburgh"));
    EXPECT_EQ(First->Subtitle(), QStringLiteral("★ Starred"));
    EXPECT_EQ(First->BodyText(), QStringLiteral("A card with a little more to say, so it takes a second line."));
    auto* Thirteenth = dynamic_cast<TQuarvelCard*>(Grid->GetItem(12));
    EXPECT_EQ(Thirteenth->Title(), QStringLiteral("13. Edinburgh")); // the places come round again
    EXPECT_EQ(dynamic_cast<TQuarvelCard*>(Grid->GetItem(1))->Subtitle(), QStringLiteral("Saved for later"));
    EXPECT_FLOAT_EQ(First->ImageHeight(), 90);
    ASSERT_TRUE(First->Image());
    EXPECT_EQ(First->Image()->Width(), 320);

    // A second visit keeps the page as the user left it.
    Press("butNextPage");
    Form->actPagedGridExecute(nullptr);
    EXPECT_EQ(Grid->ItemCount(), 16);
    EXPECT_EQ(Grid->PageIndex(), 1);

    // Rows that fit their cards let the grid grow, so both rows show.
    Turn("swFitContent", true);
    EXPECT_EQ(Status(), StatusOf("xs", 1, 2, 1, 8, 16));
    EXPECT_EQ(Form->FrameOfPage(QStringLiteral("tiPagedGrid")), Frame);
}

TEST_F(PagedGridPageTest, ACardsOpenActionReportsItAtTheBottom)
{
    Open();
    auto* Card = dynamic_cast<TQuarvelCard*>(Grid->GetItem(2));
    ASSERT_TRUE(Card);
    TQuarvelAdvancedButton* Open = Card->Actions()->GetItem(0)->ActionButton();
    ASSERT_TRUE(Open);
    EXPECT_EQ(Open->Text(), QStringLiteral("Open"));
    Open->Click();
    ASSERT_TRUE(CurrentDemoToast());
    EXPECT_EQ(CurrentDemoToast()->Message(), QStringLiteral("Opened 3. Kyoto"));
    EXPECT_EQ(CurrentDemoToast()->ToastPosition(), TToastPosition::tpBottomCenter);
}

TEST_F(PagedGridPageTest, TheCardPictureIsASkyWithASunAndHills)
{
    std::unique_ptr<fw::TBitmap> Picture = TFR_PagedGrid::MakeCardPicture(1);
    ASSERT_EQ(Picture->Width(), 320);
    ASSERT_EQ(Picture->Height(), 140);
    // Card 1 runs from the second colour at the top to the fifth at the bottom.
    const fw::TAlphaColorRec Top(PixelAt(*Picture, 2, 1));
    EXPECT_GT(int(Top.G), int(Top.R) + 40); // green
    const fw::TAlphaColorRec Sun(PixelAt(*Picture, 241, 39));
    EXPECT_GT(int(Sun.R) + int(Sun.G) + int(Sun.B), int(Top.R) + int(Top.G) + int(Top.B) + 60); // lighter
    // The hills darken the foot of the picture, most where they overlap.
    const fw::TAlphaColorRec Sky(PixelAt(*Picture, 160, 60));
    const fw::TAlphaColorRec Hill(PixelAt(*Picture, 160, 136));
    EXPECT_LT(int(Hill.R) + int(Hill.G) + int(Hill.B), int(Sky.R) + int(Sky.G) + int(Sky.B));
}

TEST_F(PagedGridPageTest, StarredFilterShowsOnlyOddCardsAndHalvesThePages)
{
    Open();
    const int32_t AllPages = Grid->PageCount();
    Turn("swStarred", true);
    EXPECT_EQ(Grid->PageCount(), AllPages / 2);
    EXPECT_TRUE(Status().endsWith(QStringLiteral(" - page 1 of %1 (8 cards)").arg(AllPages / 2)))
        << Status().toStdString();
    EXPECT_EQ(CardNumbers(), (QList<qint64> { 1, 3, 5, 7, 9, 11, 13, 15 }));

    // Cards added while the filter is on show only when they are starred.
    Press("butAddCard"); // 17
    EXPECT_EQ(Grid->ItemCount(), 9);
    Press("butAddCard"); // 18
    EXPECT_EQ(Grid->ItemCount(), 9);
    EXPECT_EQ(CardNumbers().last(), 17);

    Turn("swStarred", false);
    EXPECT_EQ(Grid->ItemCount(), 18);
    EXPECT_TRUE(Status().endsWith(QStringLiteral("(18 cards)"))) << Status().toStdString();
}

TEST_F(PagedGridPageTest, AddShowsTheNewCardAndRemoveTakesTheHighestNumber)
{
    Open();
    Press("butAddCard");
    EXPECT_EQ(CardNumbers().last(), 17);
    EXPECT_EQ(Grid->PageIndex(), Grid->PageCount() - 1); // the page of the new card
    EXPECT_TRUE(Status().endsWith(QStringLiteral(" - page %1 of %1 (17 cards)").arg(Grid->PageCount())))
        << Status().toStdString();

    Press("butRemoveCard");
    Press("butRemoveCard");
    EXPECT_EQ(CardNumbers().last(), 15);
    // A removed card's number is not given out again.
    Press("butAddCard");
    EXPECT_EQ(CardNumbers().last(), 18);

    for (int32_t I = 0; I < 16; ++I)
        Press("butRemoveCard");
    EXPECT_EQ(Grid->ItemCount(), 0);
    const QString Empty = Status();
    EXPECT_TRUE(Empty.endsWith(QStringLiteral(" - page 1 of 1 (0 cards)"))) << Empty.toStdString();
    Press("butRemoveCard"); // nothing left to remove
    EXPECT_EQ(Status(), Empty);
    EXPECT_EQ(Grid->ControlsCount(), 0);
}

TEST_F(PagedGridPageTest, PreviousAndNextAreEnabledByThePageUnlessWrapping)
{
    Open();
    auto* Prev = Part<TQuarvelAdvancedButton>("butPrevPage");
    auto* Next = Part<TQuarvelAdvancedButton>("butNextPage");
    const int32_t Last = Grid->PageCount() - 1;
    ASSERT_GT(Last, 1);
    EXPECT_FALSE(Prev->Enabled()); // the first page
    EXPECT_TRUE(Next->Enabled());
    for (int32_t I = 0; I < Last; ++I)
        Press("butNextPage");
    EXPECT_EQ(Grid->PageIndex(), Last);
    EXPECT_TRUE(Prev->Enabled());
    EXPECT_FALSE(Next->Enabled()); // the last page
    Grid->NextPage();
    fw::TClock::Advance(1000);
    EXPECT_EQ(Grid->PageIndex(), Last);

    Turn("swWrap", true);
    EXPECT_TRUE(Grid->WrapAround());
    EXPECT_TRUE(Prev->Enabled());
    EXPECT_TRUE(Next->Enabled());
    Press("butNextPage");
    EXPECT_EQ(Grid->PageIndex(), 0); // round to the first
    EXPECT_TRUE(Prev->Enabled());
    Press("butPrevPage");
    EXPECT_EQ(Grid->PageIndex(), Last);

    Turn("swWrap", false);
    Press("butNextPage");
    EXPECT_EQ(Grid->PageIndex(), Last);
    EXPECT_FALSE(Next->Enabled());
    Turn("swArrows", false);
    EXPECT_FALSE(Grid->ShowArrows());
}

TEST_F(PagedGridPageTest, RowButtonsSetTheRowsOfEveryBreakpoint)
{
    Open(500);
    Press("butRows1"); // one row always fits: one card a page
    EXPECT_EQ(Status(), StatusOf("xs", 1, 1, 1, 16, 16));

    // With rows that fit their cards the grid grows to the rows asked for, whatever the cards need.
    Turn("swFitContent", true);
    const struct {
        const char* Button;
        int32_t Width;
        const char* Breakpoint;
        int32_t Columns, Rows;
    } Cases[] = {
        { "butRows3", 500, "xs", 1, 3 },
        // The larger breakpoints inherit the smallest one's rows.
        { "butRows1", 1000, "lg", 4, 1 },
        { "butRows3", 1000, "lg", 4, 3 },
        { "butRows2", 700, "sm", 2, 2 },
    };
    for (const auto& C : Cases) {
        Form->SetWidth(C.Width);
        Press(C.Button);
        const int32_t PerPage = C.Columns * C.Rows;
        EXPECT_EQ(Status(), StatusOf(C.Breakpoint, C.Columns, C.Rows, 1, (16 + PerPage - 1) / PerPage, 16))
            << C.Button << " at " << C.Width;
    }
    EXPECT_EQ(Grid->Rows()->SM(), 0);
    EXPECT_EQ(Grid->Rows()->XXL(), 0);
}

TEST_F(PagedGridPageTest, RowsFitTheirCardsAndReturnToTheFixedHeight)
{
    Open(500);
    fw::TClock::Advance(500);
    EXPECT_FLOAT_EQ(Grid->Height(), 520);

    Turn("swFitContent", true);
    fw::TClock::Advance(500);
    EXPECT_EQ(Grid->RowSizing(), TQuarvelRowSizing::rsContent);
    EXPECT_EQ(Grid->CellAlign(), TQuarvelCellAlign::caTop);
    EXPECT_TRUE(Grid->AutoHeight());
    EXPECT_EQ(Grid->QuarvelCSS()->CSSClasses(), QStringLiteral("col-12 m-2 h-auto"));
    // Each card is as tall as its text, so the card with the most to say is the tallest; the grid
    // is as tall as its tallest page, whose two cards stand one above the other.
    float Tallest = 0;
    for (int32_t P = 0; P < Grid->PageCount(); ++P) {
        float PageHeight = 0;
        for (int32_t I = Grid->PageFirstItem(P); I < Grid->PageEndItem(P); ++I)
            PageHeight += Grid->GetItem(I)->Height();
        Tallest = std::max(Tallest, PageHeight + Grid->RowGap());
    }
    EXPECT_GT(Grid->GetItem(1)->Height(), Grid->GetItem(2)->Height()); // card 2 says the most
    EXPECT_GE(Grid->Height(), Tallest);
    EXPECT_NE(Grid->Height(), 520);
    Press("butAddCard");
    EXPECT_TRUE(dynamic_cast<TQuarvelCard*>(Grid->GetItem(16))->AutoHeight());

    Turn("swFitContent", false);
    fw::TClock::Advance(500);
    EXPECT_EQ(Grid->RowSizing(), TQuarvelRowSizing::rsEqual);
    EXPECT_EQ(Grid->CellAlign(), TQuarvelCellAlign::caStretch);
    EXPECT_FALSE(Grid->AutoHeight());
    EXPECT_FLOAT_EQ(Grid->Height(), 520);
    EXPECT_EQ(Grid->QuarvelCSS()->CSSClasses(), QStringLiteral("col-12 m-2 h-520px"));
    for (int32_t I = 0; I < Grid->ItemCount(); ++I)
        EXPECT_FALSE(dynamic_cast<TQuarvelCard*>(Grid->GetItem(I))->AutoHeight()) << I;
}
