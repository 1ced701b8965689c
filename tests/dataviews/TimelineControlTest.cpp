// The timeline control: initial values and the stream, palettes, the colour chain through the
// style controller and the framework style, size classes, auto height, the time zone and the
// minute timer.

#include "TimelineTestSupport.h"

#include "core/Quarvel.StyleController.Groups.DataViews.h"
#include "core/Quarvel.StyleController.h"
#include "core/Quarvel.Types.h"

#include "framework/Exceptions.h"
#include "framework/FormStreams.h"
#include "framework/Shapes.h"
#include "framework/Styles.h"

#include <QPointer>

using namespace Quarvel;
using TimelineTest::Hm;
using TimelineTest::TimelineFixture;

namespace {

// Drives a timeline through its setters and reads back the state they leave. Most tests use the
// fixture's control; those that stream it, free it or need a fresh size build their own. The
// framework style differs between systems, so the expected text colour is looked up in the active
// style, and a result of 0, meaning no such resource, lets the caller leave out the comparison.
// Time moves only by NowValue and fw::TClock::Advance, so no test waits for a real minute.
fw::TAlphaColor TimelineStyleHeaderTextColor()
{
    const fw::TFmxObject* Style = fw::TStyleManager::ActiveStyle(nullptr);
    if (const fw::TFmxObject* Header = fw::FindStyleResource(Style, QStringLiteral("headeritemstyle")))
        if (auto* T = dynamic_cast<const fw::TText*>(Header->FindStyleResource(QStringLiteral("text"))))
            return T->FontColor();
    return 0;
}

} // namespace

TEST_F(TimelineFixture, StartsAsGiven)
{
    // The size-class cases count on the same 800 by 200 wherever a class leaves one side alone.
    EXPECT_EQ(Timeline->Width(), 800);
    EXPECT_EQ(Timeline->Height(), 200);
    EXPECT_EQ(Timeline->Align(), fw::TAlignLayout::Client);
    EXPECT_TRUE(Timeline->HitTest());
    EXPECT_EQ(Timeline->Granularity(), TQuarvelTimelineGranularity::tg15Minutes);
    // The palette test relies on this scheme for its first expected colours.
    EXPECT_EQ(Timeline->ColorScheme(), TQuarvelTimelineColorScheme::tcsPastel);
    EXPECT_EQ(Timeline->TimelineType(), TQuarvelTimelineType::ttStandard);
    EXPECT_EQ(Timeline->LayoutIndex(), -1);
    EXPECT_EQ(Timeline->BackgroundColor(), 0xFFFFFFFFu);
    EXPECT_EQ(Timeline->GridColor(), 0xFFE0E0E0u);
    EXPECT_EQ(Timeline->LabelColor(), 0xFF000000u);
    EXPECT_EQ(Timeline->LabelFontSize(), 10);
    EXPECT_EQ(Timeline->SeriesLabelFontSize(), 12);
    EXPECT_EQ(Timeline->RowHeight(), 60);
    EXPECT_EQ(Timeline->SeriesHeight(), 60);
    EXPECT_TRUE(Timeline->ShowCurrentTime());
    // The colour chain test starts from this: own colours apply until FollowStyle is turned on.
    EXPECT_FALSE(Timeline->FollowStyle());
    EXPECT_FALSE(Timeline->AutoHeight());
}

TEST_F(TimelineFixture, AlignNoneSurvivesTheStream)
{
    // Fault: the constructor aligned to Client while the stream default stayed None, so a
    // timeline set to None was not written and loaded back as Client.
    RegisterTimelineClasses();
    TQuarvelTimeline Fresh(nullptr);
    Fresh.SetName(QStringLiteral("Timeline1"));
    Fresh.Series()->AddSeries(QStringLiteral("Press"), 0)->Slots()->AddSlot("J1", Hm(8), Hm(9), 0, "run");
    const QString Defaults = fw::WriteComponentText(&Fresh);
    // A property equal to its stream default is left out of the text, so the constructor has to
    // produce that same value for the copy to match.
    EXPECT_FALSE(Defaults.contains(QLatin1String("Align"))) << Defaults.toStdString();
    std::unique_ptr<fw::TComponent> Plain(fw::ReadComponentText(Defaults));
    auto* PlainCopy = qobject_cast<TQuarvelTimeline*>(Plain.get());
    // The reader hands back a plain component; a class that was not registered or not recognised
    // must end the test before the pointer is used.
    ASSERT_NE(PlainCopy, nullptr);
    EXPECT_EQ(PlainCopy->Align(), fw::TAlignLayout::Client); // old streams load as before
    ASSERT_EQ(PlainCopy->Series()->Count(), 1);
    const TQuarvelTimelineSlot* Slot = PlainCopy->Series()->GetItem(0)->Slots()->GetItem(0);
    EXPECT_EQ(Slot->JobNumber(), QStringLiteral("J1"));
    EXPECT_DOUBLE_EQ(Slot->EndTime(), Hm(9));
    EXPECT_EQ(Slot->Description(), QStringLiteral("run"));

    Fresh.SetAlign(fw::TAlignLayout::None);
    Fresh.SetGranularity(TQuarvelTimelineGranularity::tg1Hour);
    // None now differs from the default and is therefore written. The granularity goes along to
    // show that a second changed property arrives too.
    const QString Written = fw::WriteComponentText(&Fresh);
    std::unique_ptr<fw::TComponent> Read(fw::ReadComponentText(Written));
    auto* Copy = qobject_cast<TQuarvelTimeline*>(Read.get());
    ASSERT_NE(Copy, nullptr);
    EXPECT_EQ(Copy->Align(), fw::TAlignLayout::None);
    EXPECT_EQ(Copy->Granularity(), TQuarvelTimelineGranularity::tg1Hour);
}

TEST_F(TimelineFixture, PalettesAndAutomaticColours)
{
    // Eleven rows make index 10 the last valid one, just past the ten palette entries, and index
    // 11 the first without a row.
    for (int32_t I = 0; I < 11; ++I)
        Timeline->Series()->Add();
    EXPECT_EQ(Timeline->GetSeriesColor(0), 0xFFAEC6CFu);
    EXPECT_EQ(Timeline->GetSeriesColor(10), 0xFFAEC6CFu); // index 10 takes entry 0 again
    // An index outside the rows, on either side, gives a fixed grey and not a palette entry.
    EXPECT_EQ(Timeline->GetSeriesColor(11), 0xFF808080u);
    EXPECT_EQ(Timeline->GetSeriesColor(-1), 0xFF808080u);
    const struct {
        TQuarvelTimelineColorScheme Scheme;
        fw::TAlphaColor First, Last;
    } Palettes[] = {
        { TQuarvelTimelineColorScheme::tcsBright, 0xFFFF6B6B, 0xFFFFAAA5 },
        { TQuarvelTimelineColorScheme::tcsDark, 0xFF2C3E50, 0xFF7F8C8D },
        { TQuarvelTimelineColorScheme::tcsMonochrome, 0xFF1A1A1A, 0xFFF0F0F0 },
        { TQuarvelTimelineColorScheme::tcsDefault, 0xFF4A90E2, 0xFFD4A5A5 },
        { TQuarvelTimelineColorScheme::tcsCustom, 0xFF4A90E2, 0xFFD4A5A5 },
    };
    for (const auto& P : Palettes) {
        Timeline->SetColorScheme(P.Scheme);
        // The rows have no colour of their own, so the palette shows through: row 0 takes the
        // first entry and row 9 the last. The custom scheme expects the same entries as the
        // default one.
        EXPECT_EQ(Timeline->GetSeriesColor(0), P.First);
        EXPECT_EQ(Timeline->GetSeriesColor(9), P.Last);
    }
    // With AutoUpdateColors a scheme change resets every own colour to the palette's.
    Timeline->Series()->GetItem(1)->SetColor(0xFF123456);
    Timeline->SetColorScheme(TQuarvelTimelineColorScheme::tcsPastel);
    // 0 stands for no own colour, which makes the row take its colour from the palette again.
    EXPECT_EQ(Timeline->Series()->GetItem(1)->Color(), 0u);
    // Without it the own colour stays and only rows without one change.
    Timeline->SetAutoUpdateColors(false);
    Timeline->Series()->GetItem(1)->SetColor(0xFF123456);
    Timeline->SetColorScheme(TQuarvelTimelineColorScheme::tcsDark);
    EXPECT_EQ(Timeline->GetSeriesColor(1), 0xFF123456u);
    // Row 2 has no own colour, so it moves to the third entry of the dark palette.
    EXPECT_EQ(Timeline->GetSeriesColor(2), 0xFF27AE60u);
    Timeline->SetAutoUpdateColors(true); // turning it on resets them
    EXPECT_EQ(Timeline->Series()->GetItem(1)->Color(), 0u);
}

TEST_F(TimelineFixture, ColourRoutines)
{
    // Black text on a light fill, white on a dark one.
    EXPECT_EQ(TQuarvelTimeline::ContrastTextColor(0xFFFFFFFF), 0xFF000000u);
    EXPECT_EQ(TQuarvelTimeline::ContrastTextColor(0xFF2C3E50), 0xFFFFFFFFu);
    // By channel: 200 * 1.3 = 260 is cut to 255, 100 becomes 130 (0x82) and 50 becomes 65 (0x41).
    EXPECT_EQ(TQuarvelTimeline::ScaleColor(0x80C86432, 1.3f), 0x80FF8241u); // limited to 255, alpha kept
    // 10 * 0.75 = 7.5 is rounded to 8, not cut to 7; 20 becomes 15 (0x0F).
    EXPECT_EQ(TQuarvelTimeline::ScaleColor(0xFF0A1400, 0.75f), 0xFF080F00u);
}

TEST_F(TimelineFixture, LabelAndGridColoursFollowTheChain)
{
    Timeline->SetLabelColor(0xFF102030);
    EXPECT_EQ(Timeline->GetEffectiveLabelColor(), 0xFF102030u);
    EXPECT_EQ(Timeline->GetEffectiveGridColor(), 0xFFE0E0E0u);
    EXPECT_EQ(Timeline->GetCurrentStyleTextColor(), 0xFF102030u); // without FollowStyle

    Timeline->SetFollowStyle(true);
    const fw::TAlphaColor StyleText = TimelineStyleHeaderTextColor();
    if (StyleText != 0) {
        EXPECT_EQ(Timeline->GetCurrentStyleTextColor(), StyleText);
        EXPECT_EQ(Timeline->GetEffectiveLabelColor(), StyleText);
        // Grid lines take the text colour with its alpha replaced by 0x3C, so they stay fainter
        // than the labels.
        EXPECT_EQ(Timeline->GetEffectiveGridColor(), (StyleText & 0x00FFFFFF) | 0x3C000000);
    }
    TQuarvelStyleController Controller(nullptr);
    Controller.SetColorScheme(TQuarvelGridColorScheme::gcsDanger);
    Timeline->SetStyleController(&Controller);
    // The controller's scheme comes before the framework style, and the grid colour is derived
    // from it with the same alpha.
    EXPECT_EQ(Timeline->GetEffectiveLabelColor(), 0xFF842029u);
    EXPECT_EQ(Timeline->GetEffectiveGridColor(), 0x3C842029u);
    Timeline->SetFollowStyle(false);
    // With FollowStyle off the own colour returns, although the controller is still attached.
    EXPECT_EQ(Timeline->GetEffectiveLabelColor(), 0xFF102030u);
    // The controller is a local object and the timeline belongs to the fixture, so the link is cut
    // before the controller goes out of scope.
    Timeline->SetStyleController(nullptr);
}

TEST_F(TimelineFixture, StyleGroupCopiesWhatIsSet)
{
    // Held by pointer so that the test can free the controller while the timeline still lives.
    auto Controller = std::make_unique<TQuarvelStyleController>(nullptr);
    TQuarvelTimelineStyles* Group = Controller->TimelineStyles();
    Group->SetLabelFontSize(0); // 0 is a set size
    Group->SetGridColor(0xFF00AA00);
    Group->SetShowCurrentTime(TQuarvelStyleBoolean::sbFalse);
    Group->SetShowGridLines(TQuarvelStyleBoolean::sbFalse);
    // The group was filled before this call, so attaching alone has to copy the values.
    Timeline->SetStyleController(Controller.get());
    EXPECT_EQ(Timeline->LabelFontSize(), 0);
    EXPECT_EQ(Timeline->SeriesLabelFontSize(), 12); // -1: left alone
    EXPECT_EQ(Timeline->GridColor(), 0xFF00AA00u);
    // The group's background was never set, so the timeline keeps its own white.
    EXPECT_EQ(Timeline->BackgroundColor(), 0xFFFFFFFFu);
    EXPECT_FALSE(Timeline->ShowCurrentTime());
    EXPECT_FALSE(Timeline->ShowGridLines());
    // Later changes of the group arrive through the subscription.
    Group->SetSeriesHeight(40);
    EXPECT_EQ(Timeline->SeriesHeight(), 40);
    // A controller freed first is forgotten, so the timeline's destructor touches nothing of it.
    Controller.reset();
    EXPECT_EQ(Timeline->StyleController(), nullptr);
}

TEST_F(TimelineFixture, SizeClassesSetWidthAndHeight)
{
    const struct {
        const char* Classes;
        float Width, Height;
    } Cases[] = {
        { "w-300px", 300, 200 },
        { "w-50%", 800, 200 }, // a percentage is no width
        { "h-50%", 800, 50 }, // "%" ends the height, which is 50
        { "min-w-250", 250, 200 }, // the first "w-" anywhere counts, inside a longer class too
        { "vh-40", 800, 40 },
        { "col-6 w-120 h-90px", 120, 90 },
    };
    // Each case gets a new timeline, since a size left by one row would pass for the result of the
    // next.
    for (const auto& C : Cases) {
        TQuarvelTimeline T(nullptr);
        try {
            T.QuarvelCSS()->SetCSSClasses(QString::fromUtf8(C.Classes));
        } catch (const fw::Exception&) {
            // The class vocabulary refuses percentages; the size search never sees them then.
            EXPECT_TRUE(QByteArray(C.Classes).contains('%')) << C.Classes;
            // A refused class text has no size to compare, so the case ends here.
            continue;
        }
        // The "px" is optional: "w-120" gives 120 and "h-90px" gives 90. In "vh-40" the "h-"
        // inside the class sets the height to 40 while the width stays at 800.
        EXPECT_EQ(T.Width(), C.Width) << C.Classes;
        EXPECT_EQ(T.Height(), C.Height) << C.Classes;
    }
}

TEST_F(TimelineFixture, AutoHeightFollowsTheVisibleRows)
{
    // The 75 is there to be replaced: auto height writes its own result into the class text.
    Timeline->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-12 h-75px"));
    Timeline->SetAutoHeight(true);
    EXPECT_EQ(Timeline->Height(), 60); // no series
    // Only the height class changes and "col-12" stays, so the class text and the real height
    // agree.
    EXPECT_EQ(Timeline->QuarvelCSS()->CSSClasses(), QStringLiteral("col-12 h-60px"));
    for (int32_t I = 0; I < 3; ++I)
        Timeline->Series()->Add();
    // Three rows of 60 plus 40 that do not depend on the number of rows: 220.
    EXPECT_EQ(Timeline->Height(), 3 * 60 + 40);
    EXPECT_EQ(Timeline->QuarvelCSS()->CSSClasses(), QStringLiteral("col-12 h-220px"));
    Timeline->Series()->Add();
    EXPECT_EQ(Timeline->Height(), 4 * 60 + 40);
    // Hiding a row repaints only; the next sizing counts the visible rows.
    Timeline->Series()->GetItem(3)->SetVisible(false);
    EXPECT_EQ(Timeline->Height(), 4 * 60 + 40);
    Timeline->SetSeriesHeight(50);
    // The new row height triggers the sizing, which now leaves out the hidden fourth row: 3 * 50 +
    // 40 = 190.
    EXPECT_EQ(Timeline->Height(), 3 * 50 + 40);
    // The clock view does not size itself.
    Timeline->SetTimelineType(TQuarvelTimelineType::ttAnalogClock);
    Timeline->SetSeriesHeight(80);
    // Three visible rows of 80 would give 280; the height stays at 190.
    EXPECT_EQ(Timeline->Height(), 190);
}

TEST_F(TimelineFixture, TimeZoneIsValidated)
{
    Timeline->SetTimeZone(QStringLiteral("  UTC+5:30  "));
    // Blanks around the text are removed before it is stored.
    EXPECT_EQ(Timeline->TimeZone(), QStringLiteral("UTC+5:30"));
    try {
        Timeline->SetTimeZone(QStringLiteral("Mars/Base"));
        ADD_FAILURE() << "no exception";
    } catch (const fw::EArgumentException& E) {
        EXPECT_EQ(E.Message(),
            QStringLiteral("Unknown time zone \"Mars/Base\". Use an IANA name such as Europe/London or "
                           "America/New_York, UTC, or an offset such as UTC+5:30."));
    }
    // The name is checked before it is stored, so a refused one leaves the previous zone in place.
    EXPECT_EQ(Timeline->TimeZone(), QStringLiteral("UTC+5:30"));
    Timeline->SetTimeZone(QStringLiteral("Europe/London"));
    EXPECT_EQ(Timeline->TimeZone(), QStringLiteral("Europe/London"));
    Timeline->SetTimeZone(QString());
    // The empty name is accepted and clears the zone.
    EXPECT_DOUBLE_EQ(Timeline->CurrentDateTime(), NowValue); // back to local time
}

TEST_F(TimelineFixture, CurrentTimeAndTheMinuteTimer)
{
    EXPECT_DOUBLE_EQ(Timeline->CurrentDateTime(), NowValue);
    // The handler answers by writing to its reference parameter, and that value replaces date and
    // time alike.
    Timeline->SetOnGetCurrentTime(TQuarvelTimelineGetTimeEvent(
        [](fw::TObject*, fw::TDateTime& ANow) { ANow = fw::EncodeDateTime(2030, 1, 1, 18, 45, 0, 0); }));
    EXPECT_DOUBLE_EQ(Timeline->CurrentDateTime(), fw::EncodeDateTime(2030, 1, 1, 18, 45, 0, 0));
    // An empty event takes the handler off again, so the ticks below are compared with the
    // fixture's clock.
    Timeline->SetOnGetCurrentTime(TQuarvelTimelineGetTimeEvent());

    QList<fw::TDateTime> Ticks;
    Timeline->SetOnTimeChanged(
        TQuarvelTimelineTimeChangedEvent([&Ticks](fw::TObject*, fw::TDateTime T) { Ticks.append(T); }));
    // One millisecond short of a minute must not fire; the next one completes the 60000.
    fw::TClock::Advance(59999);
    EXPECT_TRUE(Ticks.isEmpty());
    fw::TClock::Advance(1);
    ASSERT_EQ(Ticks.size(), 1);
    EXPECT_NEAR(Ticks[0], Hm(12, 1), 1e-9); // a time of day, no date
    fw::TClock::Advance(60000);
    ASSERT_EQ(Ticks.size(), 2);
    // Any later tick also has to lie in [0, 1), the range of a time without a date.
    EXPECT_GE(Ticks[1], 0);
    EXPECT_LT(Ticks[1], 1);
}

TEST_F(TimelineFixture, TheTimeHandlerMayFreeTheTimeline)
{
    auto* Own = new TQuarvelTimeline(nullptr);
    // A QPointer turns null when its object is destroyed, so it can be asked after the delete,
    // unlike Own.
    QPointer<TQuarvelTimeline> Alive(Own);
    // The delete runs inside the timeline's own timer call, so nothing after the handler may touch
    // the object.
    Own->SetOnTimeChanged(TQuarvelTimelineTimeChangedEvent([Own](fw::TObject*, fw::TDateTime) { delete Own; }));
    fw::TClock::Advance(60000);
    EXPECT_TRUE(Alive.isNull());
}

TEST_F(TimelineFixture, FreeingTheTimelineResizesNothing)
{
    // The series leave while the timeline is freed; their notifications must not re-size it.
    auto* Own = new TQuarvelTimeline(nullptr);
    // With auto height on, each change in the number of series triggers a sizing, which is what
    // has to stay quiet during destruction.
    Own->SetAutoHeight(true);
    for (int32_t I = 0; I < 3; ++I)
        Own->Series()->Add()->Slots()->AddSlot("J", Hm(1), Hm(2), 0, QString());
    // Slots and a highlight are present so that the destructor has all these lists to clear.
    Own->AddHighlight(0, Hm(1), Hm(2), 0, "J");
    delete Own;
    // There is no value to compare: getting here without a crash is the result.
    SUCCEED();
}
