/*
 * Imitates loading a list of orders. StartLoading shows the skeleton and starts a timer, and
 * LoadFinished fills the list when it fires. ShowEmptyState breaks off a load and shows the panel
 * instead, whose actions start a new load or add one order. The timer is created in Initialise, so
 * a null timer marks a page that is not set up yet. The template gallery and the style indicators
 * work apart from the load.
 */
#include "demo/Frame_LoadingStates.h"

#include "demo/FrameParts.h"

#include "core/Quarvel.Controls.h"
#include "dialogs/Quarvel.AniIndicator.h"
#include "dialogs/Quarvel.EmptyState.h"
#include "dialogs/Quarvel.Skeleton.h"
#include "framework/Collections.h"
#include "framework/FormStreams.h"
#include "framework/ListBox.h"
#include "framework/Strings.h"
#include "framework/Timer.h"

#include <array>

using namespace Quarvel;

namespace {

// The amount is finished text with its currency sign, so nothing has to format it; both texts are
// UTF-16 for QString::fromUtf16.
struct TSampleOrder {
    int32_t Number;
    const char16_t* Customer;
    int32_t Items;
    const char16_t* Amount;
};

// Newest first, as an order list shows them. The customers are made up.
constexpr std::array<TSampleOrder, TFR_LoadingStates::SampleOrderCount> SampleOrders { {
    { 1042, u"Amelia Hartwell", 3, u"£128.40" },
    { 1041, u"Rafael Okonkwo", 1, u"£24.99" },
    { 1040, u"Ingrid Solberg", 5, u"£312.00" },
    { 1039, u"Tobias Fenwick", 2, u"£56.50" },
    { 1038, u"Mei Lindqvist", 4, u"£189.75" },
    { 1037, u"Declan Moriarty", 1, u"£9.99" },
    { 1036, u"Priya Castellan", 2, u"£42.00" },
    { 1035, u"Hugo Verhaegen", 6, u"£401.20" },
} };

// The six indicators that show the styles; the orders' own indicator follows the load instead.
constexpr std::array<const char*, 6> StyleIndicators { "aniLinear", "aniCircular", "aniBorderDanger",
    "aniBorderWarning", "aniCircularInfo", "aniBorderCustom" };

// Given back to the orders' skeleton after ShowEmptyState has closed it without a fade, so the
// next load ends with one again.
constexpr float ClosingFadeSeconds = 0.25f;

} // namespace

TFR_LoadingStates::TFR_LoadingStates(fw::TComponent* AOwner)
    : fw::TFrame(AOwner)
{
    fw::InitInheritedComponent(this);
    FOrders = StoredPart<fw::TListBox>(this, "lstOrders");
    FOrdersSkeleton = StoredPart<TQuarvelSkeleton>(this, "sklOrders");
    FGallery = StoredPart<TQuarvelSkeleton>(this, "sklGallery");
    FEmptyState = StoredPart<TQuarvelEmptyState>(this, "esOrders");
    FOrdersIndicator = StoredPart<TQuarvelAniIndicator>(this, "aniOrders");
    FStatus = StoredPart<TQuarvelLabel>(this, "lblOrdersStatus");
}

// A frame that was never initialised has no timer, hence the null check.
TFR_LoadingStates::~TFR_LoadingStates()
{
    // The timer goes with the frame's other parts; it must not finish a load on a frame that is going.
    if (FLoadTimer)
        FLoadTimer->SetEnabled(false);
}

QString TFR_LoadingStates::SampleOrder(int32_t I)
{
    // A remainder in C++ keeps the sign of the dividend, so I = -1 gives -1, then 7 after adding
    // 8, which is the last sample; I = 9 gives 1. The index stays within 0 to 7 before the cast.
    const TSampleOrder& Order = SampleOrders[size_t(((I % SampleOrderCount) + SampleOrderCount) % SampleOrderCount)];
    const QString Items = Order.Items == 1 ? QStringLiteral("1 item") : QStringLiteral("%1 items").arg(Order.Items);
    const QString Gap = QStringLiteral("  -  ");
    // Sample 0 reads "Order 1042  -  Amelia Hartwell  -  3 items  -  £128.40".
    return QStringLiteral("Order %1").arg(Order.Number) + Gap + QString::fromUtf16(Order.Customer) + Gap + Items + Gap
        + QString::fromUtf16(Order.Amount);
}

void TFR_LoadingStates::Initialise()
{
    if (FInitialised)
        return;
    FInitialised = true;
    FLoadTimer = fw::Create<fw::TTimer>(this);
    FLoadTimer->SetEnabled(false);
    FLoadTimer->SetOnTimer(fw::TNotifyEvent(this, &TFR_LoadingStates::LoadFinished));
    // FLoadTime starts at 0, which counts as not set. A negative time is replaced too, as the cast
    // to uint32_t in StartLoading would turn it into a huge interval.
    if (FLoadTime <= 0)
        FLoadTime = DefaultLoadTime;
    StartLoading();
}

void TFR_LoadingStates::StartLoading()
{
    if (!FLoadTimer)
        return; // the page loads nothing before its first visit set it up
    // A retry from the offline or error panel arrives with the panel still showing.
    FEmptyState->SetVisible(false);
    FOrders->Clear();
    FOrdersSkeleton->BeginLoading();
    FOrdersIndicator->SetEnabled(true);
    FStatus->SetText(QStringLiteral("Loading orders..."));
    // Off and on again: a second start during a load waits the whole time again.
    FLoadTimer->SetEnabled(false);
    FLoadTimer->SetInterval(uint32_t(FLoadTime));
    FLoadTimer->SetEnabled(true);
}

void TFR_LoadingStates::LoadFinished(fw::TObject* /*Sender*/)
{
    // The timer would fire again after each interval; stopping it makes one start give one load.
    FLoadTimer->SetEnabled(false);
    {
        // The inner block ends the update scope before the skeleton is lifted, so the list is
        // complete by the time it is uncovered.
        fw::TUpdateScope<fw::TListBox> Holding(FOrders);
        FOrders->Clear();
        for (int32_t I = 0; I < SampleOrderCount; ++I)
            FOrders->Items()->Add(SampleOrder(I));
    }
    FOrdersSkeleton->EndLoading();
    FOrdersIndicator->SetEnabled(false);
    FStatus->SetText(QStringLiteral("%1 orders loaded").arg(FOrders->Count()));
}

void TFR_LoadingStates::ShowEmptyState(TQuarvelEmptyStateKind Kind)
{
    // Without this, a load under way would finish later and fill the list behind the panel.
    if (FLoadTimer)
        FLoadTimer->SetEnabled(false);
    // No fade: the panel takes the skeleton's place at once.
    FOrdersSkeleton->SetFadeDuration(0);
    FOrdersSkeleton->EndLoading();
    // Put back only after EndLoading, which has to see the zero.
    FOrdersSkeleton->SetFadeDuration(ClosingFadeSeconds);
    FOrdersIndicator->SetEnabled(false);
    FOrders->Clear();

    FEmptyState->SetKind(Kind);
    const bool NoData = Kind == TQuarvelEmptyStateKind::esNoData;
    // Empty texts let the panel show its own words for offline and error.
    FEmptyState->SetTitle(NoData ? QStringLiteral("No orders yet") : QString());
    FEmptyState->SetMessage(NoData ? QStringLiteral("Orders you take will appear here, newest first.") : QString());
    FEmptyState->SetActionText(NoData ? QStringLiteral("Add order") : QString());
    FEmptyState->SetSecondaryText(NoData ? QStringLiteral("Import from CSV") : QString());
    FEmptyState->SetVisible(true);
    FEmptyState->BringToFront();

    // Only the status line is chosen here; a kind without a case leaves the line as it was.
    switch (Kind) {
    case TQuarvelEmptyStateKind::esNoData:
        FStatus->SetText(QStringLiteral("No orders: TQuarvelEmptyState, esNoData"));
        break;
    case TQuarvelEmptyStateKind::esOffline:
        FStatus->SetText(QStringLiteral("Offline: esOffline. Try again loads again."));
        break;
    case TQuarvelEmptyStateKind::esError:
        FStatus->SetText(QStringLiteral("Error: esError. Try again loads again."));
        break;
    default:
        break;
    }
}

void TFR_LoadingStates::butLoadClick(fw::TObject* /*Sender*/)
{
    StartLoading();
}

void TFR_LoadingStates::butEmptyClick(fw::TObject* /*Sender*/)
{
    ShowEmptyState(TQuarvelEmptyStateKind::esNoData);
}

void TFR_LoadingStates::butOfflineClick(fw::TObject* /*Sender*/)
{
    ShowEmptyState(TQuarvelEmptyStateKind::esOffline);
}

void TFR_LoadingStates::butErrorClick(fw::TObject* /*Sender*/)
{
    ShowEmptyState(TQuarvelEmptyStateKind::esError);
}

void TFR_LoadingStates::esOrdersAction(fw::TObject* /*Sender*/)
{
    // One button has two jobs: for offline and error it tries the load again, for no data it adds
    // an order. Kind still holds what ShowEmptyState set last.
    if (FEmptyState->Kind() != TQuarvelEmptyStateKind::esNoData) {
        StartLoading();
        return;
    }
    FEmptyState->SetVisible(false);
    // ShowEmptyState emptied the list when it showed the panel, so this is its only line and the
    // status can say "1 order" without counting.
    FOrders->Items()->Add(SampleOrder(0));
    FStatus->SetText(QStringLiteral("1 order"));
}

void TFR_LoadingStates::esOrdersSecondaryAction(fw::TObject* /*Sender*/)
{
    StartLoading();
}

void TFR_LoadingStates::butTemplateClick(fw::TObject* Sender)
{
    auto* Button = dynamic_cast<fw::TComponent*>(Sender);
    // The button's Tag is the template's number. It is checked before the cast, with stText as the
    // highest accepted value; anything else leaves the gallery unchanged.
    if (!Button || Button->Tag() < 0 || Button->Tag() > int64_t(TQuarvelSkeletonTemplate::stText))
        return;
    FGallery->SetTemplate(TQuarvelSkeletonTemplate(Button->Tag()));
}

void TFR_LoadingStates::swPulseSwitch(fw::TObject* /*Sender*/, bool IsOn)
{
    FGallery->SetAnimation(IsOn ? TQuarvelSkeletonAnimation::saPulse : TQuarvelSkeletonAnimation::saShimmer);
}

void TFR_LoadingStates::swIndicatorsSwitch(fw::TObject* /*Sender*/, bool IsOn)
{
    // Looked up by name at each switch, as the page keeps no fields for these indicators.
    for (const char* Name : StyleIndicators)
        StoredPart<TQuarvelAniIndicator>(this, Name)->SetEnabled(IsOn);
}

#include "moc_Frame_LoadingStates.cpp"
