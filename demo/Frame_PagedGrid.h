#pragma once
// The paged-grid page: a paged grid filled with generated picture cards, with buttons to page,
// add and remove cards and choose the rows, switches to filter, wrap round and let rows fit
// their cards, and a status line that reports how the grid lays the cards out. The stored form
// is demo/Frame_PagedGrid.fmx.

#include "framework/Forms.h"

#include <cstdint>
#include <memory>

namespace fw {
class TBitmap;
}

namespace Quarvel {
class TQuarvelAdvancedButton;
class TQuarvelAdvancedSwitch;
class TQuarvelCard;
class TQuarvelLabel;
class TQuarvelPagedGrid;
} // namespace Quarvel

class TFR_PagedGrid : public fw::TFrame {
    Q_OBJECT
public:
    explicit TFR_PagedGrid(fw::TComponent* AOwner);
    ~TFR_PagedGrid() override;

    /// The cards the page starts with.
    static constexpr int32_t InitialCardCount = 16;

    /// Fills the grid with its first cards on the first visit; later visits keep the page as it is.
    Q_INVOKABLE void Initialise();

    Q_INVOKABLE void pgMainPageChange(fw::TObject* Sender);
    Q_INVOKABLE void pgMainLayoutChange(fw::TObject* Sender);
    Q_INVOKABLE void butPrevPageClick(fw::TObject* Sender);
    Q_INVOKABLE void butNextPageClick(fw::TObject* Sender);
    Q_INVOKABLE void butAddCardClick(fw::TObject* Sender);
    Q_INVOKABLE void butRemoveCardClick(fw::TObject* Sender);
    Q_INVOKABLE void butRowsClick(fw::TObject* Sender);
    Q_INVOKABLE void swStarredSwitch(fw::TObject* Sender, bool IsOn);
    Q_INVOKABLE void swArrowsSwitch(fw::TObject* Sender, bool IsOn);
    Q_INVOKABLE void swWrapSwitch(fw::TObject* Sender, bool IsOn);
    Q_INVOKABLE void swFitContentSwitch(fw::TObject* Sender, bool IsOn);

    /// The picture of card N: a sky in two of the page's colours, a sun and three hills.
    static std::unique_ptr<fw::TBitmap> MakeCardPicture(int32_t N);

private:
    void AddCard();
    void CardActionClick(fw::TObject* Sender, int32_t Index);
    void UpdateStatus();

    bool FInitialised = false;
    int32_t FNextNumber = 1;

    Quarvel::TQuarvelPagedGrid* FGrid = nullptr;
    Quarvel::TQuarvelLabel* FStatus = nullptr;
    Quarvel::TQuarvelAdvancedButton* FPrevPage = nullptr;
    Quarvel::TQuarvelAdvancedButton* FNextPage = nullptr;
    Quarvel::TQuarvelAdvancedSwitch* FStarred = nullptr;
    Quarvel::TQuarvelAdvancedSwitch* FFitContent = nullptr;
};
