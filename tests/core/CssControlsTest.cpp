// The CSS-aware stock controls: what every one of them publishes and streams, their redraw
// requests to a grid parent, their style-controller link, and the date edit, number box and
// list box members of their own.

#include "LayoutTestSupport.h"

#include "core/Quarvel.Controls.h"
#include "core/Quarvel.StyleController.h"
#include "framework/DateUtils.h"
#include "framework/FormStreams.h"
#include "framework/ImageList.h"
#include "framework/SysUtils.h"
#include "registration/Quarvel.Registration.h"

#include <QMetaProperty>

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;
using namespace LayoutTest;

namespace {

// Owns the root for one test. The destructor also runs when a failed ASSERT returns early, so the
// root and what it owns are released on that path too.
struct TRootGuard {
    TLayoutTestRoot* Root = new TLayoutTestRoot;
    ~TRootGuard() { Root->Free(); }
};

// Reads a property by name through Qt's meta-object system, so classes without a shared C++ type
// can be checked in one loop. An unknown name gives an invalid QVariant, which converts to 0 or a
// null pointer and so fails the comparisons below.
QVariant Prop(QObject* O, const char* Name)
{
    return O->property(Name);
}

/// Pins the process format settings for one test and puts them back after it.
struct TFormatPin {
    // Copied before the constructor body runs, so it holds the settings as they were before the
    // separators change.
    fw::TFormatSettings Saved = fw::FormatSettings();
    explicit TFormatPin(QChar Decimal, QChar Thousand)
    {
        fw::FormatSettings().DecimalSeparator = Decimal;
        fw::FormatSettings().ThousandSeparator = Thousand;
    }
    // The settings are shared by the whole process; without this, later tests would parse and
    // format numbers with this test's separators.
    ~TFormatPin() { fw::FormatSettings() = Saved; }
};

} // namespace

TEST(CssControlsTest, EveryClassPublishesItsMembersWithItsDefaults)
{
    // The classes are created from their names below, so they have to be registered first.
    RegisterQuarvelClasses();
    const struct {
        const char* Name;
        float Height;
        // Tells whether the class publishes a StyleController property.
        bool Styled;
    } Classes[] = {
        { "TQuarvelLabel", 24, true },
        { "TQuarvelButton", 38, true },
        { "TQuarvelEdit", 38, true },
        { "TQuarvelMemo", 80, true },
        { "TQuarvelRectangle", 50, false },
        { "TQuarvelPanel", 100, false },
        { "TQuarvelVertScrollBox", 200, false },
        { "TQuarvelSwitch", 40, false },
        { "TQuarvelCheckBox", 30, true },
        { "TQuarvelRadioButton", 30, true },
        { "TQuarvelTrackBar", 40, false },
        { "TQuarvelListBox", 150, true },
        { "TQuarvelComboBox", 35, true },
        { "TQuarvelSpeedButton", 35, true },
        { "TQuarvelDateEdit", 35, true },
        { "TQuarvelTimeEdit", 35, true },
        { "TQuarvelNumberBox", 35, true },
        { "TQuarvelColorComboBox", 35, false },
        { "TQuarvelSpinBox", 35, true },
        { "TQuarvelComboEdit", 35, true },
        { "TQuarvelLayoutContainer", 100, false },
        { "TQuarvelTabControl", 200, true },
    };
    TRootGuard R;
    for (const auto& C : Classes) {
        SCOPED_TRACE(C.Name);
        fw::TComponent* Made = fw::CreateComponentOfClass(QString::fromLatin1(C.Name), R.Root);
        // ASSERT and not EXPECT, since the following lines dereference the pointer.
        ASSERT_NE(Made, nullptr);
        EXPECT_EQ(Made->ClassName(), QString::fromLatin1(C.Name));
        EXPECT_FLOAT_EQ(Prop(Made, "DefaultHeight").toFloat(), C.Height);
        EXPECT_EQ(Prop(Made, "LayoutIndex").toInt(), -1);
        auto* CSS = Prop(Made, "QuarvelCSS").value<TQuarvelCSS*>();
        ASSERT_NE(CSS, nullptr);
        EXPECT_TRUE(CSS->CSSClasses().isEmpty());
        // indexOfProperty returns -1 for a missing property. Comparing with the flag checks both
        // directions: an unstyled class that gains the property fails as well.
        EXPECT_EQ(Made->metaObject()->indexOfProperty("StyleController") >= 0, C.Styled);
    }
}

TEST(CssControlsTest, MembersSurviveAFormStream)
{
    RegisterQuarvelClasses();
    RegisterLayoutTestClasses();
    TRootGuard Source;
    Source.Root->SetName(QStringLiteral("Root"));
    auto* Controller = fw::Create<TQuarvelStyleController>(Source.Root);
    Controller->SetName(QStringLiteral("Theme"));
    auto* Button = fw::Create<TQuarvelButton>(Source.Root);
    Button->SetName(QStringLiteral("Ok"));
    Button->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-6 text-wrap"));
    // 44 differs from the button's default of 38, so it has to be written and read back; the
    // rectangle below keeps its default of 50 for the opposite case.
    Button->SetDefaultHeight(44);
    Button->SetStyleController(Controller);
    auto* Box = fw::Create<TQuarvelRectangle>(Source.Root);
    Box->SetName(QStringLiteral("Box"));
    const QString Text = fw::WriteComponentText(Source.Root);
    EXPECT_FALSE(Text.contains(QStringLiteral("DefaultHeight = 50"))) << "a default is not written";

    TRootGuard Copy;
    ASSERT_NO_THROW(fw::ReadComponentText(Text, Copy.Root));
    auto* Read = dynamic_cast<TQuarvelButton*>(Copy.Root->FindComponent(QStringLiteral("Ok")));
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->QuarvelCSS()->CSSClasses(), QStringLiteral("col-6 text-wrap"));
    EXPECT_FLOAT_EQ(Read->DefaultHeight(), 44);
    EXPECT_FLOAT_EQ(Read->GetDefaultHeight(), 44);
    // The link must resolve to the copy's own "Theme", not to the controller in the source tree.
    EXPECT_EQ(Read->StyleController(), Copy.Root->FindComponent(QStringLiteral("Theme")));
    auto* ReadBox = dynamic_cast<TQuarvelRectangle*>(Copy.Root->FindComponent(QStringLiteral("Box")));
    ASSERT_NE(ReadBox, nullptr);
    // The text holds no DefaultHeight for the box, so this 50 comes from the newly created object
    // and not from the stream.
    EXPECT_FLOAT_EQ(ReadBox->DefaultHeight(), 50);
}

TEST(CssControlsTest, AssigningAClassObjectCopiesIt)
{
    TRootGuard R;
    auto* A = fw::Create<TQuarvelEdit>(R.Root);
    auto* B = fw::Create<TQuarvelEdit>(R.Root);
    A->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-4"));
    A->QuarvelCSS()->SetBeginNewRow(TQuarvelBreakpoint::bpMD);
    // Kept to show that the setter copies the contents into the object B already has and does not
    // swap the pointer.
    TQuarvelCSS* Own = B->QuarvelCSS();
    B->SetQuarvelCSS(A->QuarvelCSS());
    EXPECT_EQ(B->QuarvelCSS(), Own);
    EXPECT_EQ(Own->CSSClasses(), QStringLiteral("col-4"));
    EXPECT_EQ(Own->BeginNewRow(), TQuarvelBreakpoint::bpMD);
    // A later change to A must not reach B, which would happen if the two shared one object.
    A->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-8"));
    EXPECT_EQ(Own->CSSClasses(), QStringLiteral("col-4"));
}

TEST(CssControlsTest, RedrawRequestsNeedNoGrid)
{
    // Outside a grid, and under an unloaded one, Loaded and Resize must ask nobody.
    TRootGuard R;
    auto* Grid = fw::Create<TQuarvelLayout>(R.Root);
    auto* Holder = fw::Create<TQuarvelLayoutContainer>(R.Root);
    auto* InGrid = fw::Create<TQuarvelMemo>(R.Root);
    auto* Plain = fw::Create<TQuarvelEdit>(R.Root);
    InGrid->SetParent(Grid);
    Plain->SetParent(Holder);
    EXPECT_NO_THROW(InGrid->SetWidth(300));
    EXPECT_NO_THROW(Plain->SetWidth(300));
    // Loading comes last on purpose: the width changes above have to run while the grid is still
    // unloaded.
    EXPECT_NO_THROW(fw::LoadComponentTree(R.Root));
}

TEST(CssControlsTest, StyleControllerLinkAppliesAtOnceAndIsClearedByTheController)
{
    TRootGuard R;
    auto* Controller = fw::Create<TQuarvelStyleController>(R.Root);
    // The controller gets its values before the link is made, so the checks after
    // SetStyleController show that linking applies them without a further change.
    Controller->Font()->SetFamily(QStringLiteral("Carlito"));
    Controller->StandardControlStyles()->SetTextColor(0xFF112233);
    auto* Check = fw::Create<TQuarvelCheckBox>(R.Root);

    Check->SetStyleController(Controller);
    EXPECT_EQ(Check->TextSettings()->Font()->Family(), QStringLiteral("Carlito"));
    EXPECT_EQ(Check->TextSettings()->FontColor(), 0xFF112233u);
    Check->SetStyleController(Controller); // the same one: no second subscription
    EXPECT_EQ(Controller->Subscribers().size(), 1);

    Controller->StandardControlStyles()->SetTextColor(0xFF445566);
    EXPECT_EQ(Check->TextSettings()->FontColor(), 0xFF445566u); // subscribed: follows changes

    Check->SetStyleController(nullptr); // the last look stays
    EXPECT_EQ(Check->TextSettings()->FontColor(), 0xFF445566u);
    EXPECT_TRUE(Controller->Subscribers().isEmpty());

    // Linked again so that the controller is freed while it has a subscriber. The check box must
    // drop its pointer then, or it would be left pointing at a freed object.
    Check->SetStyleController(Controller);
    Controller->Free();
    EXPECT_EQ(Check->StyleController(), nullptr);
}

TEST(CssControlsTest, FreeingAWrapperUnsubscribesIt)
{
    TRootGuard R;
    auto* Controller = fw::Create<TQuarvelStyleController>(R.Root);
    auto* Combo = fw::Create<TQuarvelComboBox>(R.Root);
    Combo->SetStyleController(Controller);
    ASSERT_EQ(Controller->Subscribers().size(), 1);
    Combo->Free();
    EXPECT_TRUE(Controller->Subscribers().isEmpty());
    // A change notifies the subscribers, so an entry left behind for the freed combo box would be
    // used here.
    EXPECT_NO_THROW(Controller->StandardControlStyles()->SetTextColor(0xFF000001));
}

// ---------------------------------------------------------------- date edit

TEST(CssControlsDateEditTest, DatesAreClampedIntoTheRange)
{
    TRootGuard R;
    auto* Edit = fw::Create<TQuarvelDateEdit>(R.Root);
    const double Mar1 = fw::EncodeDate(2026, 3, 1), Mar31 = fw::EncodeDate(2026, 3, 31);
    Edit->SetDate(fw::EncodeDate(2026, 3, 10));

    Edit->SetDate(fw::EncodeDate(1950, 1, 1)); // no bounds: left alone
    EXPECT_EQ(Edit->Date(), fw::EncodeDate(1950, 1, 1));

    // The date is still 1 January 1950 from the step above, so the new lower bound lifts it to 1
    // March 2026 without a call to SetDate.
    Edit->SetMinDate(Mar1); // moves the shown date up at once
    EXPECT_EQ(Edit->Date(), Mar1);
    Edit->SetMaxDate(Mar31);
    const struct {
        double In, Out;
    } Cases[] = {
        { fw::EncodeDate(2026, 4, 15), Mar31 }, // above: the upper bound
        { fw::EncodeDate(2026, 2, 10), Mar1 }, // below: the lower bound
        { Mar1, Mar1 }, // bounds are inclusive
        { Mar31, Mar31 },
        { fw::EncodeDate(2026, 3, 15), fw::EncodeDate(2026, 3, 15) },
    };
    for (const auto& C : Cases) {
        Edit->SetDate(C.In);
        EXPECT_EQ(Edit->Date(), C.Out) << C.In;
        // ClampDate is called directly as well, so the setter and the plain function must agree on
        // the same input.
        EXPECT_EQ(Edit->ClampDate(C.In), C.Out);
    }
    EXPECT_TRUE(Edit->IsDateInRange(Mar1));
    EXPECT_TRUE(Edit->IsDateInRange(Mar31));
    // Dates are doubles in which 1 is one day, so this is 1 April, the first day past the range.
    EXPECT_FALSE(Edit->IsDateInRange(Mar31 + 1));
    EXPECT_FALSE(Edit->IsDateInRange(Mar1 - 1));
}

TEST(CssControlsDateEditTest, CrossedBoundsEndOnTheUpperBound)
{
    TRootGuard R;
    auto* Edit = fw::Create<TQuarvelDateEdit>(R.Root);
    // The lower bound, 1 May, lies after the upper one, 1 April, so no date can satisfy both.
    const double Lo = fw::EncodeDate(2026, 5, 1), Hi = fw::EncodeDate(2026, 4, 1);
    Edit->SetMinDate(Lo);
    Edit->SetMaxDate(Hi);
    // The result shows the order of the tests: 1 January is first raised to 1 May by the lower
    // bound, then cut to 1 April by the upper. In the reverse order it would end on 1 May.
    EXPECT_EQ(Edit->ClampDate(fw::EncodeDate(2026, 1, 1)), Hi);
    // The setter clamps onto the upper bound; the change it fires then finds the date below the
    // lower bound and moves it there without testing the upper bound again.
    QList<double> Seen;
    Edit->SetOnChange(fw::TNotifyEvent([&](fw::TObject*) { Seen << Edit->Date(); }));
    // Traced: 1 January is clamped to 1 April and set; the change then finds 1 April below 1 May
    // and moves the date to 1 May, where it stays.
    Edit->SetDate(fw::EncodeDate(2026, 1, 1));
    EXPECT_EQ(Edit->Date(), Lo);
    // Only the presence of the lower bound is required; how often the handler runs is left open.
    EXPECT_TRUE(Seen.contains(Lo));
}

TEST(CssControlsDateEditTest, UserOnChangeSeesTheDateInsideTheRange)
{
    TRootGuard R;
    auto* Edit = fw::Create<TQuarvelDateEdit>(R.Root);
    Edit->SetMinDate(fw::EncodeDate(2026, 3, 1));
    Edit->SetMaxDate(fw::EncodeDate(2026, 3, 31));
    Edit->SetDate(fw::EncodeDate(2026, 3, 10));
    // Every date the handler sees is recorded, because looking only at the final date would miss
    // an out-of-range value shown for a moment.
    QList<double> Seen;
    Edit->SetOnChange(fw::TNotifyEvent([&](fw::TObject* Sender) {
        EXPECT_EQ(Sender, Edit);
        Seen << Edit->Date();
    }));
    // 1 June lies past the range, so it must already be 31 March when the handler runs.
    Edit->SetDate(fw::EncodeDate(2026, 6, 1));
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(Seen.isEmpty());
    for (double D : Seen)
        EXPECT_TRUE(Edit->IsDateInRange(D)) << D;
    EXPECT_EQ(Edit->Date(), fw::EncodeDate(2026, 3, 31));
}

TEST(CssControlsDateEditTest, BoundsReadFromAStreamDoNotMoveTheDateWhileLoading)
{
    RegisterQuarvelClasses();
    TRootGuard Source;
    Source.Root->SetName(QStringLiteral("Root"));
    auto* Edit = fw::Create<TQuarvelDateEdit>(Source.Root);
    Edit->SetName(QStringLiteral("When"));
    Edit->SetDate(fw::EncodeDate(2026, 3, 10));
    // The bound is added to the text and not set on the source, where SetMinDate would move the
    // date at once. It goes directly after the object's header, so it is read before the
    // properties that follow.
    QString Text = fw::WriteComponentText(Source.Root);
    // A form whose date lies before its lower bound keeps that date as written.
    Text.replace(QStringLiteral("object When: TQuarvelDateEdit"),
        QStringLiteral("object When: TQuarvelDateEdit\n    MinDate = %1").arg(fw::EncodeDate(2026, 4, 1)));

    TRootGuard Copy;
    ASSERT_NO_THROW(fw::ReadComponentText(Text, Copy.Root));
    auto* Read = dynamic_cast<TQuarvelDateEdit*>(Copy.Root->FindComponent(QStringLiteral("When")));
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->MinDate(), fw::EncodeDate(2026, 4, 1));
    // 10 March stays although it lies below the bound of 1 April; clamping during the load would
    // have changed the stored date.
    EXPECT_EQ(Read->Date(), fw::EncodeDate(2026, 3, 10));
}

// ---------------------------------------------------------------- number box and list box

TEST(CssControlsNumberBoxTest, ValuesFollowTheFormatSettings)
{
    TRootGuard R;
    auto* Box = fw::Create<TQuarvelNumberBox>(R.Root);
    // The box rewrites its text to its value; a float box keeps the decimals it was given.
    Box->SetValueType(fw::TNumValueType::Float);
    // One decimal matches the sample texts, so "42.0" is expected back unchanged and not as "42".
    Box->SetDecimalDigits(1);
    const struct {
        QChar Decimal, Thousand;
        const char* Text;
        double Float;
        int Int;
    } Cases[] = {
        { u',', u'.', "12,5", 12.5, 0 }, // comma decimal separator
        { u'.', u',', "12.5", 12.5, 0 }, // no integer
        { u'.', u',', "42.0", 42.0, 0 },
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Text);
        // Lives for one pass of the loop, so the original separators return before the next row
        // pins its own.
        TFormatPin Pin(C.Decimal, C.Thousand);
        Box->SetText(QString::fromLatin1(C.Text));
        if (Box->Text() != QString::fromLatin1(C.Text))
            ADD_FAILURE() << "text became " << Box->Text().toStdString();
        EXPECT_DOUBLE_EQ(Box->EditFloatValue(), C.Float);
        // The integer reading is 0 for a text with a decimal part, even for "42.0", whose value is
        // whole.
        EXPECT_EQ(Box->EditIntValue(), C.Int);
    }
    // The pins are gone by now and the process settings apply again; "42" has no separator, so it
    // reads the same under either format.
    Box->SetValueType(fw::TNumValueType::Integer);
    Box->SetText(QStringLiteral("42"));
    EXPECT_EQ(Box->EditIntValue(), 42);
    EXPECT_DOUBLE_EQ(Box->EditFloatValue(), 42.0);
}

TEST(CssControlsListBoxTest, ImagesAreNotStored)
{
    RegisterQuarvelClasses();
    TRootGuard Source;
    Source.Root->SetName(QStringLiteral("Root"));
    auto* Images = fw::Create<fw::TImageList>(Source.Root);
    // The image list is named so that a stored link would appear as "Images = Icons", the text
    // searched for below.
    Images->SetName(QStringLiteral("Icons"));
    auto* List = fw::Create<TQuarvelListBox>(Source.Root);
    List->SetName(QStringLiteral("List"));
    List->SetImages(Images);
    const QString Text = fw::WriteComponentText(Source.Root);
    EXPECT_FALSE(Text.contains(QStringLiteral("Images = Icons")));

    TRootGuard Copy;
    ASSERT_NO_THROW(fw::ReadComponentText(Text, Copy.Root));
    auto* Read = dynamic_cast<TQuarvelListBox*>(Copy.Root->FindComponent(QStringLiteral("List")));
    ASSERT_NE(Read, nullptr);
    // The link is lost in the round trip, so Images has to be assigned again after a form is read.
    EXPECT_EQ(Read->Images(), nullptr);
}
