#pragma once
// The loading-states page: a list of orders that loads behind a skeleton with an activity
// indicator, the empty-state panel for no orders, offline and error, a gallery of skeleton
// templates and the activity indicator's styles. The stored form is demo/Frame_LoadingStates.fmx.

#include "framework/Forms.h"

#include <QString>

#include <cstdint>

namespace fw {
class TListBox;
class TTimer;
} // namespace fw

namespace Quarvel {
class TQuarvelAniIndicator;
class TQuarvelEmptyState;
class TQuarvelLabel;
class TQuarvelSkeleton;
inline namespace EmptyStateEnums {
enum class TQuarvelEmptyStateKind : uint8_t;
}
} // namespace Quarvel

class TFR_LoadingStates : public fw::TFrame {
    Q_OBJECT
public:
    explicit TFR_LoadingStates(fw::TComponent* AOwner);
    ~TFR_LoadingStates() override;

    /// How long a load takes unless set to a positive time before the first visit.
    static constexpr int32_t DefaultLoadTime = 1500;
    static constexpr int32_t SampleOrderCount = 8;

    /// Starts the first load on the first visit; later visits leave the page as it is.
    Q_INVOKABLE void Initialise();

    Q_INVOKABLE void butLoadClick(fw::TObject* Sender);
    Q_INVOKABLE void butEmptyClick(fw::TObject* Sender);
    Q_INVOKABLE void butOfflineClick(fw::TObject* Sender);
    Q_INVOKABLE void butErrorClick(fw::TObject* Sender);
    Q_INVOKABLE void esOrdersAction(fw::TObject* Sender);
    Q_INVOKABLE void esOrdersSecondaryAction(fw::TObject* Sender);
    Q_INVOKABLE void butTemplateClick(fw::TObject* Sender);
    Q_INVOKABLE void swPulseSwitch(fw::TObject* Sender, bool IsOn);
    Q_INVOKABLE void swIndicatorsSwitch(fw::TObject* Sender, bool IsOn);

    /// The milliseconds a load takes; read when the page is first initialised.
    int32_t LoadTime() const { return FLoadTime; }
    void SetLoadTime(int32_t Value) { FLoadTime = Value; }
    /// The load's timer once the page was initialised; it runs only while a load is under way.
    fw::TTimer* LoadTimer() const { return FLoadTimer; }

    /// Sample order line I (taken modulo the eight samples).
    static QString SampleOrder(int32_t I);

private:
    void StartLoading();
    void LoadFinished(fw::TObject* Sender);
    void ShowEmptyState(Quarvel::TQuarvelEmptyStateKind Kind);

    bool FInitialised = false;
    fw::TTimer* FLoadTimer = nullptr;
    int32_t FLoadTime = 0;

    fw::TListBox* FOrders = nullptr;
    Quarvel::TQuarvelSkeleton* FOrdersSkeleton = nullptr;
    Quarvel::TQuarvelSkeleton* FGallery = nullptr;
    Quarvel::TQuarvelEmptyState* FEmptyState = nullptr;
    Quarvel::TQuarvelAniIndicator* FOrdersIndicator = nullptr;
    Quarvel::TQuarvelLabel* FStatus = nullptr;
};
