// The timeline control: properties, palettes and colour resolution, the style-controller hook,
// size classes and auto height, the current time and the minute timer.

#include "dataviews/Quarvel.Timeline.h"

#include "controls/Quarvel.ButtonStyle.h"
#include "dataviews/Quarvel.TimeZones.h"

#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.StyleController.h"
#include "core/Quarvel.Types.h"

#include "framework/Canvas.h"
#include "framework/Exceptions.h"
#include "framework/FlagScope.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Reflection.h"
#include "framework/Shapes.h"
#include "framework/Styles.h"
#include "framework/SysUtils.h"
#include "framework/TextLayout.h"
#include "framework/Timer.h"

#include <QPointer>

#include <cmath>

namespace Quarvel {

namespace {

// In milliseconds. The count starts when the timer is enabled, not at a full minute, so the
// current-time line can trail the clock by up to a minute.
constexpr uint32_t TimelineMinuteInterval = 60000;

// The row order is tied to the switch in PaletteColor and the ten columns to its modulo; change
// them together.
constexpr fw::TAlphaColor TimelinePalettes[5][10] = {
    // tcsPastel
    { 0xFFAEC6CF, 0xFFFFD1DC, 0xFFFFCBA4, 0xFFC7CEEA, 0xFFB5EAD7, 0xFFE2F0CB, 0xFFFFDAC1, 0xFFD4A5A5, 0xFFA8DADC,
        0xFFF1C0E8 },
    // tcsBright
    { 0xFFFF6B6B, 0xFF4ECDC4, 0xFFFFE66D, 0xFF95E1D3, 0xFFF38181, 0xFFAA96DA, 0xFFFCBAD3, 0xFFA8E6CF, 0xFFFFD3B6,
        0xFFFFAAA5 },
    // tcsDark
    { 0xFF2C3E50, 0xFF8E44AD, 0xFF27AE60, 0xFFE74C3C, 0xFFF39C12, 0xFF16A085, 0xFFC0392B, 0xFF2980B9, 0xFFD35400,
        0xFF7F8C8D },
    // tcsMonochrome
    { 0xFF1A1A1A, 0xFF333333, 0xFF4D4D4D, 0xFF666666, 0xFF808080, 0xFF999999, 0xFFB3B3B3, 0xFFCCCCCC, 0xFFE0E0E0,
        0xFFF0F0F0 },
    // tcsDefault and tcsCustom
    { 0xFF4A90E2, 0xFFFF9500, 0xFF50E3C2, 0xFFFF5A5F, 0xFF9013FE, 0xFFB8E986, 0xFFFF6B6B, 0xFF4ECDC4, 0xFFFFBE76,
        0xFFD4A5A5 },
};

// A Shift of 16 gives red, 8 green and 0 blue.
uint32_t TimelineChannel(fw::TAlphaColor C, int Shift)
{
    return (C >> Shift) & 0xFF;
}

// The number after the first Prefix anywhere in Classes, made of the characters Allowed; "px"
// and what follows it are cut off. False when there is none or it is not above 0.
bool TimelineSizeAfter(const QString& Classes, QLatin1StringView Prefix, QLatin1StringView Allowed, float& Value)
{
    const qsizetype At = Classes.indexOf(Prefix);
    if (At < 0)
        return false;
    qsizetype End = At + Prefix.size();
    // Stops at the first character outside Allowed, usually the space before the next class. In
    // "w-320px h-90px", the prefix "w-" yields "320px", which is cut to 320 below.
    while (End < Classes.size() && Allowed.contains(Classes[End]))
        ++End;
    QString Number = Classes.mid(At + Prefix.size(), End - At - Prefix.size());
    const qsizetype Px = Number.indexOf(QLatin1String("px"));
    if (Px >= 0)
        Number.truncate(Px);
    double Parsed = 0;
    // Value is written only on success, so the caller's variable keeps its old content after a
    // false.
    if (!fw::TryStrToFloat(Number, Parsed) || Parsed <= 0)
        return false;
    Value = float(Parsed);
    return true;
}

} // namespace

// The series collection is built in the initializer list because SetSize below can lead to Resize,
// which reads it. The timer gets no owner component, as the unique_ptr alone frees it.
TQuarvelTimeline::TQuarvelTimeline(fw::TComponent* AOwner)
    : fw::TControl(AOwner)
    , TQuarvelCSSClient(this)
    , FSeries(std::make_unique<TQuarvelTimelineSeriesCollection>(this))
    , FTimer(std::make_unique<fw::TTimer>(nullptr))
{
    FQuarvelCSS->SetOnChange(fw::TNotifyEvent(this, &TQuarvelTimeline::HandleQuarvelCSSChange));
    FTimer->SetInterval(TimelineMinuteInterval);
    FTimer->SetOnTimer(fw::TNotifyEvent(this, &TQuarvelTimeline::TimerTick));
    FTimer->SetEnabled(true);
    SetSize(800, 200);
    SetHitTest(true);
    SetAlign(fw::TAlignLayout::Client);
}

TQuarvelTimeline::~TQuarvelTimeline()
{
    // Freeing the series reports through the collection; nothing may re-size or repaint then.
    FDestroying = true;
    FHighlights.clear();
    // The timer goes before the series, so that no tick can ask for a repaint while they are being
    // freed.
    FTimer.reset();
    FSeries.reset();
}

bool TQuarvelTimeline::IsDestroying() const
{
    // Two signs are needed: the flag covers this class's destructor, the component state a
    // teardown that the framework has already begun.
    return FDestroying || ComponentState().testFlag(fw::csDestroying);
}

void TQuarvelTimeline::ContentChanged()
{
    if (IsDestroying())
        return;
    // Only marks the groups as stale; EnsureGroups rebuilds them at the next paint, so a run of
    // changes costs one rebuild.
    FGroupsValid = false;
    Repaint();
}

void TQuarvelTimeline::Loaded()
{
    // Must come first: UpdateAutoHeight does nothing while the component state still says loading,
    // and this call is what makes up for the updates skipped until now.
    fw::TControl::Loaded();
    UpdateAutoHeight();
}

void TQuarvelTimeline::Resize()
{
    fw::TControl::Resize();
    // Done at once rather than left to the next paint, so that a hit test in between works with
    // the new size.
    UpdateTimelineRect();
    Repaint();
}

void TQuarvelTimeline::SetSeries(TQuarvelTimelineSeriesCollection* Value)
{
    // Copies into the control's own collection, which stays the same object; Value is not taken
    // over, and null is ignored.
    if (Value)
        FSeries->Assign(Value);
}

void TQuarvelTimeline::SetGranularity(TQuarvelTimelineGranularity Value)
{
    if (FGranularity == Value)
        return;
    FGranularity = Value;
    ContentChanged(); // the bars' columns change with it
}

void TQuarvelTimeline::SetShowHourLabels(bool Value)
{
    if (FShowHourLabels == Value)
        return;
    FShowHourLabels = Value;
    Repaint();
}

void TQuarvelTimeline::SetShowMinuteMarkers(bool Value)
{
    if (FShowMinuteMarkers == Value)
        return;
    FShowMinuteMarkers = Value;
    Repaint();
}

void TQuarvelTimeline::SetShowGridLines(bool Value)
{
    if (FShowGridLines == Value)
        return;
    FShowGridLines = Value;
    Repaint();
}

void TQuarvelTimeline::SetColorScheme(TQuarvelTimelineColorScheme Value)
{
    if (FColorScheme == Value)
        return;
    FColorScheme = Value;
    // Drops the colours set on the series only if FAutoUpdateColors is on. Otherwise the new
    // palette shows just on series without a colour of their own.
    ResetSeriesColors();
    Repaint();
}

void TQuarvelTimeline::SetAutoUpdateColors(bool Value)
{
    if (FAutoUpdateColors == Value)
        return;
    FAutoUpdateColors = Value;
    // Turning this on discards the colours set on the series at once; turning it off brings none
    // of them back.
    if (Value)
        ResetSeriesColors();
    Repaint();
}

void TQuarvelTimeline::SetBackgroundColor(fw::TAlphaColor Value)
{
    if (FBackgroundColor == Value)
        return;
    FBackgroundColor = Value;
    Repaint();
}

void TQuarvelTimeline::SetGridColor(fw::TAlphaColor Value)
{
    if (FGridColor == Value)
        return;
    FGridColor = Value;
    Repaint();
}

void TQuarvelTimeline::SetLabelColor(fw::TAlphaColor Value)
{
    if (FLabelColor == Value)
        return;
    FLabelColor = Value;
    Repaint();
}

void TQuarvelTimeline::SetLabelFontSize(float Value)
{
    if (FLabelFontSize == Value)
        return;
    FLabelFontSize = Value;
    Repaint();
}

void TQuarvelTimeline::SetSeriesLabelFontSize(float Value)
{
    if (FSeriesLabelFontSize == Value)
        return;
    FSeriesLabelFontSize = Value;
    Repaint();
}

void TQuarvelTimeline::SetRowHeight(float Value)
{
    if (FRowHeight == Value)
        return;
    FRowHeight = Value;
    Repaint();
}

void TQuarvelTimeline::SetShowSlotLabels(bool Value)
{
    if (FShowSlotLabels == Value)
        return;
    FShowSlotLabels = Value;
    Repaint();
}

void TQuarvelTimeline::SetTimeZone(const QString& Value)
{
    // Trimmed before the comparison, so blanks around the name are no change. An empty zone stands
    // for the local clock, see CurrentDateTime.
    const QString Zone = Value.trimmed();
    if (Zone == FTimeZone)
        return;
    // An unknown name throws before the field is touched, so the old zone stays in force. While
    // loading, the name is accepted unchecked, so that one bad value does not stop the form from
    // loading.
    if (!Zone.isEmpty() && !ComponentState().testFlag(fw::csLoading) && !IsKnownTimeZone(Zone))
        throw fw::EArgumentException(QStringLiteral("Unknown time zone \"%1\". Use an IANA name such as "
                                                    "Europe/London or America/New_York, UTC, or an offset such as "
                                                    "UTC+5:30.")
                                         .arg(Zone));
    FTimeZone = Zone;
    Repaint();
}

void TQuarvelTimeline::SetAutoHeight(bool Value)
{
    if (FAutoHeight == Value)
        return;
    FAutoHeight = Value;
    // Takes effect only when switched on; after switching off, the control keeps the height it
    // has.
    UpdateAutoHeight();
}

void TQuarvelTimeline::SetSeriesHeight(float Value)
{
    if (FSeriesHeight == Value)
        return;
    FSeriesHeight = Value;
    if (FAutoHeight)
        UpdateAutoHeight();
}

void TQuarvelTimeline::SetFollowStyle(bool Value)
{
    if (FFollowStyle == Value)
        return;
    FFollowStyle = Value;
    Repaint();
}

void TQuarvelTimeline::SetTimelineType(TQuarvelTimelineType Value)
{
    if (FTimelineType == Value)
        return;
    FTimelineType = Value;
    Repaint();
}

// ---------------------------------------------------------------- colours

fw::TAlphaColor TQuarvelTimeline::PaletteColor(TQuarvelTimelineColorScheme Scheme, int32_t Index)
{
    // Also the row for a value outside the enumeration, which no case below would catch.
    int32_t Row = 4;
    switch (Scheme) {
    case TQuarvelTimelineColorScheme::tcsPastel:
        Row = 0;
        break;
    case TQuarvelTimelineColorScheme::tcsBright:
        Row = 1;
        break;
    case TQuarvelTimelineColorScheme::tcsDark:
        Row = 2;
        break;
    case TQuarvelTimelineColorScheme::tcsMonochrome:
        Row = 3;
        break;
    case TQuarvelTimelineColorScheme::tcsDefault:
    case TQuarvelTimelineColorScheme::tcsCustom:
        Row = 4;
        break;
    }
    // Wraps in both directions: index 12 gives column 2. The + 10 is for negative indices, as %
    // keeps the sign in C++: -1 gives 9.
    return TimelinePalettes[Row][((Index % 10) + 10) % 10];
}

fw::TAlphaColor TQuarvelTimeline::GetSeriesColor(int32_t Index) const
{
    // Grey for an index without a series, so callers need no check of their own.
    if (Index < 0 || Index >= FSeries->Count())
        return 0xFF808080;
    const fw::TAlphaColor Own = FSeries->GetItem(Index)->Color();
    // 0 means unset, so fully transparent black cannot be chosen as a series colour.
    return Own != 0 ? Own : PaletteColor(FColorScheme, Index);
}

void TQuarvelTimeline::ResetSeriesColors()
{
    if (!FAutoUpdateColors)
        return;
    // Setting 0 hands the series back to the palette, which GetSeriesColor looks up at paint time.
    // No palette colour is stored in the series, so the next scheme change works as well.
    for (int32_t I = 0; I < FSeries->Count(); ++I)
        FSeries->GetItem(I)->SetColor(0);
}

fw::TAlphaColor TQuarvelTimeline::ContrastTextColor(fw::TAlphaColor Color)
{
    // Green weighs most and alpha is ignored. 0xFF4A90E2 gives about 135 / 255 = 0.53 and gets
    // black text; 0xFF9013FE gives about 0.25 and gets white.
    const double Luminance = (0.2126 * TimelineChannel(Color, 16) + 0.7152 * TimelineChannel(Color, 8)
                                 + 0.0722 * TimelineChannel(Color, 0))
        / 255.0;
    return Luminance > 0.5 ? 0xFF000000 : 0xFFFFFFFF;
}

fw::TAlphaColor TQuarvelTimeline::ScaleColor(fw::TAlphaColor Color, float Factor)
{
    fw::TAlphaColor Result = Color & 0xFF000000;
    for (int Shift = 0; Shift < 24; Shift += 8) {
        // Without the cap, a bright channel would spill into the next one. 0xFF4A90E2 times 1.3
        // gives 96, 187 and 294; the last is cut to 255 and the result is 0xFF60BBFF. Alpha is
        // kept as it was.
        const double V = std::min(255.0, std::round(TimelineChannel(Color, Shift) * double(Factor)));
        Result |= uint32_t(std::max(0.0, V)) << Shift;
    }
    return Result;
}

fw::TAlphaColor TQuarvelTimeline::GetCurrentStyleTextColor() const
{
    // The header colour comes first, then the label colour, then opaque black, so the result is
    // not 0.
    if (FFollowStyle)
        if (const fw::TAlphaColor Header = GetHeaderItemTextColor(this); Header != 0)
            return Header;
    return FLabelColor != 0 ? FLabelColor : 0xFF000000;
}

fw::TAlphaColor TQuarvelTimeline::GetEffectiveLabelColor() const
{
    // Without style following, the property is returned as it stands, even if it is 0.
    if (!FFollowStyle)
        return FLabelColor;
    if (FStyleController) {
        const fw::TAlphaColor C = FStyleController->GetEffectiveFontColor();
        // A colour with zero alpha, such as 0x00FFFFFF, would draw invisible text, so it is passed
        // over for the next source. The same test guards the style colour below.
        if (C != 0 && (C & 0xFF000000) != 0)
            return C;
    }
    const fw::TAlphaColor C = GetCurrentStyleTextColor();
    if (C != 0 && (C & 0xFF000000) != 0)
        return C;
    return FLabelColor;
}

fw::TAlphaColor TQuarvelTimeline::GetEffectiveGridColor() const
{
    if (FFollowStyle)
        return (GetEffectiveLabelColor() & 0x00FFFFFF) | 0x3C000000;
    return FGridColor;
}

// ---------------------------------------------------------------- style controller

void TQuarvelTimeline::ApplyTimelineStyles()
{
    if (!FStyleController)
        return;
    const TQuarvelTimelineStyles* S = FStyleController->TimelineStyles();
    if (!S)
        return;
    // 0 marks an unset colour and leaves the control's own value alone. Values go through the
    // setters, so one that has not changed costs no repaint.
    if (S->BackgroundColor() != 0)
        SetBackgroundColor(S->BackgroundColor());
    if (S->GridColor() != 0)
        SetGridColor(S->GridColor());
    if (S->LabelColor() != 0)
        SetLabelColor(S->LabelColor());
    // The group marks an unset size with -1; 0 is a size that is set.
    if (S->LabelFontSize() >= 0)
        SetLabelFontSize(S->LabelFontSize());
    if (S->SeriesLabelFontSize() >= 0)
        SetSeriesLabelFontSize(S->SeriesLabelFontSize());
    if (S->RowHeight() >= 0)
        SetRowHeight(S->RowHeight());
    if (S->SeriesHeight() >= 0)
        SetSeriesHeight(S->SeriesHeight());
    // A three-valued setting: unset must not be read as false, or a style group that says nothing
    // would switch the grid off.
    if (S->ShowGridLines() != TQuarvelStyleBoolean::sbNotSet)
        SetShowGridLines(S->ShowGridLines() == TQuarvelStyleBoolean::sbTrue);
    if (S->ShowCurrentTime() != TQuarvelStyleBoolean::sbNotSet)
        FShowCurrentTime = S->ShowCurrentTime() == TQuarvelStyleBoolean::sbTrue;
}

void TQuarvelTimeline::StyleControllerChanged(fw::TObject*)
{
    // The controller can report a change while the control is being torn down, when its properties
    // must not be set any more.
    if (IsDestroying())
        return;
    ApplyTimelineStyles();
    Repaint();
}

void TQuarvelTimeline::SetStyleController(TQuarvelStyleController* Value)
{
    if (!FStyleController.Set(Value))
        return;
    // With a null controller this returns at once, so the values taken from the previous one stay
    // as they are.
    ApplyTimelineStyles();
    Repaint();
}

void TQuarvelTimeline::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TControl::Notification(AComponent, Operation);
    // Passes removals on to the link, so that it does not hold on to a controller that has been
    // freed.
    FStyleController.Removed(AComponent, Operation);
}

// ---------------------------------------------------------------- size classes and auto height

void TQuarvelTimeline::HandleQuarvelCSSChange(fw::TObject*)
{
    if (IsDestroying())
        return;
    const QString Classes = FQuarvelCSS->CSSClasses();
    float Size = 0;
    // Size is shared by both calls but read only after a true, so a width cannot end up as the
    // height.
    if (TimelineSizeAfter(Classes, QLatin1StringView("w-"), QLatin1StringView("0123456789.%px"), Size))
        SetWidth(Size);
    if (TimelineSizeAfter(Classes, QLatin1StringView("h-"), QLatin1StringView("0123456789.px"), Size))
        SetHeight(Size);
    Repaint();
}

void TQuarvelTimeline::UpdateAutoHeight()
{
    // SetHeight and SetCSSClasses below can lead back into the control, and the flag stops that
    // from starting a second pass.
    if (!FAutoHeight || FUpdatingAutoHeight || IsDestroying())
        return;
    // While loading, the series may not all be there yet, and Loaded calls this again. In the
    // designer, the height stays as the user set it.
    if (ComponentState().testFlag(fw::csLoading) || ComponentState().testFlag(fw::csDesigning))
        return;
    if (FTimelineType != TQuarvelTimelineType::ttStandard)
        return;
    // Holds the flag until the method is left, also when an exception leaves it.
    fw::TFlagScope Busy(FUpdatingAutoHeight);
    int32_t Visible = 0;
    for (int32_t I = 0; I < FSeries->Count(); ++I)
        if (FSeries->GetItem(I)->Visible())
            ++Visible;
    // Three visible series of 40 with margins of 30 and 10 give 160. With none visible, a fixed 60
    // keeps the control from collapsing.
    const float H = Visible == 0 ? 60 : Visible * FSeriesHeight + FMarginTop + FMarginBottom;
    if (Height() != H)
        SetHeight(H);
    // Removes old height classes so that they do not pile up: "card h-90px" at a height of 160
    // becomes "card h-160px". Only classes that begin with "h-" go; one such as "max-h-10" stays.
    QStringList Kept;
    for (const QString& Class : FQuarvelCSS->CSSClasses().split(QLatin1Char(' ')))
        if (!Class.startsWith(QLatin1String("h-")))
            Kept.append(Class);
    QString Rest = Kept.join(QLatin1Char(' '));
    const QString Own = QStringLiteral("h-%1px").arg(double(H), 0, 'f', 0);
    // Splitting keeps empty parts, so Rest may consist of blanks only; the trimmed test then
    // leaves out the separator.
    FQuarvelCSS->SetCSSClasses(Rest.trimmed().isEmpty() ? Own : Rest + QLatin1Char(' ') + Own);
    Repaint();
}

// ---------------------------------------------------------------- current time

fw::TDateTime TQuarvelTimeline::CurrentDateTime()
{
    // A zone name accepted while loading arrives here without having been checked.
    fw::TDateTime Value = FTimeZone.isEmpty() ? fw::Now() : NowInTimeZone(FTimeZone);
    // The handler runs last and gets the computed value, so it can put its own time in place of
    // the local or zone time.
    if (FOnGetCurrentTime)
        FOnGetCurrentTime(this, Value);
    return Value;
}

void TQuarvelTimeline::TimerTick(fw::TObject*)
{
    // Comes before the handlers, since after them the control may no longer exist.
    Repaint();
    if (!FOnTimeChanged)
        return;
    QPointer<TQuarvelTimeline> Alive(this);
    // This can run the FOnGetCurrentTime handler, which may delete the control or detach
    // FOnTimeChanged, so both are tested again before the call.
    const fw::TDateTime Now = CurrentDateTime();
    if (Alive && FOnTimeChanged)
        FOnTimeChanged(this, fw::Frac(Now));
}

// ---------------------------------------------------------------- CSS forwarders

void TQuarvelTimeline::SafeRedrawLayout()
{
    RequestLayoutRedraw(this);
}

void RegisterTimelineClasses()
{
    // A static local is initialised exactly once, even with several threads calling, so repeated
    // calls register nothing twice. The event types are registered before the control class.
    static const bool Done = [] {
        fw::RegisterEventType<TQuarvelTimelineSlotClickEvent>();
        fw::RegisterEventType<TQuarvelTimelineTimeChangedEvent>();
        fw::RegisterEventType<TQuarvelTimelineGetTimeEvent>();
        fw::RegisterClass<TQuarvelTimeline>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel
#include "moc_Quarvel.Timeline.cpp"
