/*
 * Shows generated cards in a paged grid and lets buttons and switches change the cards, the rows
 * and the sizing. Initialise adds the first cards once, and AddCard derives each card's picture,
 * title, text and star from a running number. Handlers change the grid or its cards, and
 * UpdateStatus then reads the result back from the grid into the status line and the page buttons.
 * The grid's own page and layout events lead to the same method, so it can run while the page is
 * still being built.
 */
#include "demo/Frame_PagedGrid.h"

#include "demo/FrameParts.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "controls/Quarvel.AdvancedSwitch.h"
#include "controls/Quarvel.Card.h"
#include "core/Quarvel.Controls.h"
#include "core/Quarvel.Types.h"
#include "demo/untSupport.h"
#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Collections.h"
#include "framework/FormStreams.h"
#include "navigation/Quarvel.PagedGrid.h"

#include <array>

using namespace Quarvel;

namespace {

// AddCard picks from these with a literal 12, so the divisor there has to follow the size of this
// list. Card 13 starts again at Edinburgh.
const std::array<const char*, 12> PlaceNames { "Edinburgh", "Lisbon", "Kyoto", "Reykjavik", "Cape Town", "Vancouver",
    "Marrakesh", "Hobart", "Valparaiso", "Tallinn", "Hoi An", "Queenstown" };

// MakeCardPicture wraps around this list with a literal 8, which must match its size.
constexpr std::array<fw::TAlphaColor, 8> PictureColors { 0xFF1E88E5, 0xFF43A047, 0xFFF4511E, 0xFF8E24AA, 0xFF00ACC1,
    0xFFFB8C00, 0xFF6D4C41, 0xFFE53935 };

constexpr float CardImageHeight = 90;
// The class h-520px in swFitContentSwitch repeats this height, so the two must change together.
constexpr float FixedGridHeight = 520;

// The texts differ in length on purpose for the row sizing: card 1 gets the second, card 2 the
// third and card 3 the first. The reference stays valid because the array is static.
const QString& BodyTextOf(int32_t N)
{
    static const std::array<QString, 3> Bodies { QStringLiteral("Swipe for the next page."),
        QStringLiteral("A card with a little more to say, so it takes a second line."),
        QStringLiteral("A card with a lot more to say. With rows that fit their cards, this one makes its row taller "
                       "than the others.") };
    return Bodies[size_t(N % 3)];
}

// Odd-numbered cards are the starred ones; the filter and the subtitle agree on that.
bool IsStarred(int64_t Number)
{
    return Number % 2 != 0;
}

} // namespace

TFR_PagedGrid::TFR_PagedGrid(fw::TComponent* AOwner)
    : fw::TFrame(AOwner)
{
    fw::InitInheritedComponent(this);
    FStatus = StoredPart<TQuarvelLabel>(this, "lblPagedStatus");
    FPrevPage = StoredPart<TQuarvelAdvancedButton>(this, "butPrevPage");
    FNextPage = StoredPart<TQuarvelAdvancedButton>(this, "butNextPage");
    FStarred = StoredPart<TQuarvelAdvancedSwitch>(this, "swStarred");
    FFitContent = StoredPart<TQuarvelAdvancedSwitch>(this, "swFitContent");
    // Last: the grid's events update the status only once every part of it is known.
    FGrid = StoredPart<TQuarvelPagedGrid>(this, "pgMain");
}

TFR_PagedGrid::~TFR_PagedGrid()
{
    // The cards go with the frame and the grid lays out again as each leaves: its reports must
    // not reach a frame that is already going.
    if (FGrid) {
        FGrid->SetOnPageChange({});
        FGrid->SetOnLayoutChange({});
    }
}

// Works on the first call only, so cards added or removed later survive another visit.
void TFR_PagedGrid::Initialise()
{
    if (FInitialised)
        return;
    FInitialised = true;
    FNextNumber = 1;
    {
        // The inner block ends the grid's update before Refresh and UpdateStatus, which need the
        // complete set of cards.
        fw::TUpdateScope<TQuarvelPagedGrid> Holding(FGrid);
        for (int32_t I = 0; I < InitialCardCount; ++I)
            AddCard();
    }
    FGrid->Refresh();
    UpdateStatus();
}

// Paints a gradient with a pale disc and three overlapping dark shapes. If the scene cannot begin,
// the caller still gets a bitmap, just without the painting.
std::unique_ptr<fw::TBitmap> TFR_PagedGrid::MakeCardPicture(int32_t N)
{
    auto Picture = std::make_unique<fw::TBitmap>(320, 140);
    fw::TCanvas* Canvas = Picture->Canvas();
    if (!Canvas->BeginScene())
        return Picture;
    fw::TBrush* Fill = Canvas->Fill();
    Fill->SetKind(fw::TBrushKind::Gradient);
    Fill->Gradient()->SetStyle(fw::TGradientStyle::Linear);
    // The end colour lies three places after the start and wraps: card 7 runs from entry 7 to
    // entry 2, since 10 % 8 is 2.
    Fill->Gradient()->SetPoints({ { PictureColors[size_t(N % 8)], 0 }, { PictureColors[size_t((N + 3) % 8)], 1 } });
    Fill->Gradient()->SetStartPosition({ 0, 0 });
    Fill->Gradient()->SetStopPosition({ 0, 1 });
    Canvas->FillRect(fw::TRectF(0, 0, 320, 140), 1);

    Fill->SetKind(fw::TBrushKind::Solid);
    Fill->SetColor(0x59FFFFFF);
    Canvas->FillEllipse(fw::TRectF(220, 18, 262, 60), 1);
    for (int32_t I = 0; I < 3; ++I) {
        // Only the alpha byte is set, giving black at 0x33, 0x4B and 0x63. The ellipses reach down
        // to 260 in a bitmap 140 high, so just their tops show.
        Fill->SetColor(fw::TAlphaColor(0x33 + I * 0x18) << 24);
        Canvas->FillEllipse(fw::TRectF(120.0f * I - 60, 90.0f - 8 * I, 140.0f * I + 160, 260), 1);
    }
    Canvas->EndScene();
    return Picture;
}

// Creates the next card with the frame as owner and the grid as parent. It neither refreshes the
// grid nor updates the status; callers do that once they have finished adding.
void TFR_PagedGrid::AddCard()
{
    const int32_t N = FNextNumber++;
    auto* Card = fw::Create<TQuarvelCard>(this);
    {
        // The card builds its action buttons once, when the update ends.
        fw::TUpdateScope<TQuarvelCard> Holding(Card);
        // A new card takes its sizing from the switch, so it matches the cards swFitContentSwitch
        // has already changed.
        Card->SetAutoHeight(FFitContent->IsOn());
        Card->SetImageHeight(CardImageHeight);
        // The temporary pointer deletes the bitmap at the end of this statement, so nothing may
        // use that address afterwards.
        Card->SetImage(MakeCardPicture(N).get());
        Card->SetTitle(QStringLiteral("%1. %2").arg(N).arg(QLatin1String(PlaceNames[size_t((N - 1) % 12)])));
        Card->SetSubtitle(IsStarred(N) ? QStringLiteral("★ Starred") : QStringLiteral("Saved for later"));
        Card->SetBodyText(BodyTextOf(N));
        Card->Actions()->Add()->SetText(QStringLiteral("Open"));
        Card->SetOnActionClick(TQuarvelCardActionEvent(this, &TFR_PagedGrid::CardActionClick));
        // The star filter later reads the card's number back from the tag.
        Card->SetTag(N);
    }
    // Visibility is settled before the card joins the grid, so an unstarred card does not appear
    // while the filter is on.
    Card->SetVisible(!FStarred->IsOn() || IsStarred(N));
    Card->SetParent(FGrid);
}

// The index is ignored because AddCard gives a card a single action.
void TFR_PagedGrid::CardActionClick(fw::TObject* Sender, int32_t /*Index*/)
{
    auto* Card = dynamic_cast<TQuarvelCard*>(Sender);
    if (!Card)
        return;
    ShowDemoToast(QStringLiteral("Opened ") + Card->Title(), TToastStyle::tsInfo, TToastIconType::itInfo,
        TToastPosition::tpBottomCenter);
}

void TFR_PagedGrid::UpdateStatus()
{
    if (!FGrid)
        return;
    const int32_t Columns = FGrid->ColumnCount();
    const int32_t Rows = FGrid->RowCount();
    // Each arg fills the lowest marker left, so the calls must keep the order of the text. Three
    // columns and one row at page index 0 read "3 columns x 1 row" and "page 1".
    FStatus->SetText(QStringLiteral("%1: %2 %3 x %4 %5, %6 cards a page - page %7 of %8 (%9 cards)")
                         .arg(FGrid->BreakpointName())
                         .arg(Columns)
                         .arg(Columns == 1 ? QStringLiteral("column") : QStringLiteral("columns"))
                         .arg(Rows)
                         .arg(Rows == 1 ? QStringLiteral("row") : QStringLiteral("rows"))
                         .arg(FGrid->ItemsPerPage())
                         .arg(FGrid->PageIndex() + 1)
                         .arg(FGrid->PageCount())
                         .arg(FGrid->ItemCount()));
    // With wrap-around both buttons stay enabled. Otherwise they stop at the ends: with four
    // pages, Next is disabled at index 3.
    FPrevPage->SetEnabled(FGrid->WrapAround() || FGrid->PageIndex() > 0);
    FNextPage->SetEnabled(FGrid->WrapAround() || FGrid->PageIndex() < FGrid->PageCount() - 1);
}

void TFR_PagedGrid::pgMainPageChange(fw::TObject* /*Sender*/)
{
    UpdateStatus();
}

void TFR_PagedGrid::pgMainLayoutChange(fw::TObject* /*Sender*/)
{
    UpdateStatus();
}

void TFR_PagedGrid::butPrevPageClick(fw::TObject* /*Sender*/)
{
    // The status is not updated here; a page change reaches it through pgMainPageChange.
    FGrid->PrevPage();
}

void TFR_PagedGrid::butNextPageClick(fw::TObject* /*Sender*/)
{
    FGrid->NextPage();
}

void TFR_PagedGrid::butAddCardClick(fw::TObject* /*Sender*/)
{
    AddCard();
    FGrid->Refresh();
    // The refresh comes first so that the grid's items are current. The check keeps an empty grid
    // from being asked for item -1.
    if (FGrid->ItemCount() > 0)
        FGrid->ShowItem(FGrid->GetItem(FGrid->ItemCount() - 1), true);
    UpdateStatus();
}

void TFR_PagedGrid::butRemoveCardClick(fw::TObject* /*Sender*/)
{
    // Walks a copy of the child list backwards to free the last card, passing over children that
    // are not cards. FNextNumber is not lowered, so a removed number is not given out again.
    const QList<fw::TControl*> Children = FGrid->Controls();
    for (auto It = Children.crbegin(); It != Children.crend(); ++It)
        if (auto* Card = dynamic_cast<TQuarvelCard*>(*It)) {
            Card->Free();
            break;
        }
    UpdateStatus();
}

// Shared by the row buttons: a sender other than butRows1 or butRows3 means two rows.
void TFR_PagedGrid::butRowsClick(fw::TObject* Sender)
{
    int32_t Rows = 2;
    if (Sender == FindComponent(QStringLiteral("butRows1")))
        Rows = 1;
    else if (Sender == FindComponent(QStringLiteral("butRows3")))
        Rows = 3;
    // The larger breakpoints inherit the XS count, so one value serves every screen size.
    FGrid->Rows()->SetXS(Rows);
    UpdateStatus();
}

void TFR_PagedGrid::swStarredSwitch(fw::TObject* /*Sender*/, bool IsOn)
{
    // A copy: a card that changes its visibility realigns the grid, which may rebuild its list.
    const QList<fw::TControl*> Children = FGrid->Controls();
    for (fw::TControl* Child : Children)
        if (auto* Card = dynamic_cast<TQuarvelCard*>(Child))
            Card->SetVisible(!IsOn || IsStarred(Card->Tag()));
    FGrid->Refresh();
    UpdateStatus();
}

void TFR_PagedGrid::swArrowsSwitch(fw::TObject* /*Sender*/, bool IsOn)
{
    FGrid->SetShowArrows(IsOn);
}

void TFR_PagedGrid::swWrapSwitch(fw::TObject* /*Sender*/, bool IsOn)
{
    FGrid->SetWrapAround(IsOn);
    // Wrapping decides whether the page buttons are enabled at the ends, so they are worked out
    // again.
    UpdateStatus();
}

// Cards and grid switch together: content-sized rows go with cards of automatic height, and equal
// rows with stretched cells and a fixed grid height.
void TFR_PagedGrid::swFitContentSwitch(fw::TObject* /*Sender*/, bool IsOn)
{
    const QList<fw::TControl*> Children = FGrid->Controls();
    for (fw::TControl* Child : Children)
        if (auto* Card = dynamic_cast<TQuarvelCard*>(Child))
            Card->SetAutoHeight(IsOn);
    if (IsOn) {
        FGrid->SetRowSizing(TQuarvelRowSizing::rsContent);
        FGrid->SetCellAlign(TQuarvelCellAlign::caTop);
        FGrid->SetAutoHeight(true);
        FGrid->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-12 m-2 h-auto"));
    } else {
        FGrid->SetRowSizing(TQuarvelRowSizing::rsEqual);
        FGrid->SetCellAlign(TQuarvelCellAlign::caStretch);
        FGrid->SetAutoHeight(false);
        FGrid->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-12 m-2 h-520px"));
        FGrid->SetHeight(FixedGridHeight);
    }
    FGrid->Refresh();
}

#include "moc_Frame_PagedGrid.cpp"
