// The class-string object: vocabulary, messages, trimming, case rules, change reports, Assign,
// reading forms back, and locale-independent numbers.

#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.Types.h"

#include "framework/Controls.h"
#include "framework/FormStreams.h"
#include "framework/SysUtils.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace Quarvel;

namespace CssClassMirror {

/// A control that publishes its class object the way every suite component does.
class TCssThing : public fw::TControl, public Quarvel::TQuarvelCSSClient {
    Q_OBJECT
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
public:
    explicit TCssThing(fw::TComponent* AOwner)
        : fw::TControl(AOwner)
        , Quarvel::TQuarvelCSSClient(this)
    {
    }
};

class TCssRoot : public fw::TFmxObject {
    Q_OBJECT
public:
    using fw::TFmxObject::TFmxObject;
};

} // namespace CssClassMirror

using namespace CssClassMirror;

namespace {

/// The message a set raises, or empty when it is accepted.
QString SetError(TQuarvelCSS& CSS, const QString& Classes)
{
    try {
        CSS.SetCSSClasses(Classes);
    } catch (const fw::Exception& E) {
        return E.Message();
    }
    return {};
}

struct TChangeCounter {
    int32_t Count = 0;
    fw::TObject* LastSender = nullptr;
    fw::TNotifyEvent Handler()
    {
        return fw::TNotifyEvent([this](fw::TObject* Sender) {
            ++Count;
            LastSender = Sender;
        });
    }
};

} // namespace

TEST(CssClassTest, FreshObjectHoldsItsDefaults)
{
    TQuarvelCSS CSS(nullptr);
    EXPECT_EQ(CSS.BeginNewRow(), TQuarvelBreakpoint::bpNever);
    EXPECT_EQ(CSS.VerticalAlign(), TQuarvelVerticalAlign::vaStretch);
    EXPECT_TRUE(CSS.CSSClasses().isEmpty());
    EXPECT_TRUE(CSS.DesignModeBreakpoint().isEmpty());
    EXPECT_EQ(CSS.Designer(), QStringLiteral("(Designer)"));
    EXPECT_EQ(CSS.Values()->Columns()->ColAll(), 12);
    EXPECT_EQ(CSS.GetLayoutIndicatorBadge(), nullptr);
}

TEST(CssClassTest, VocabularyAcceptsItsFormsAndRejectsTheRest)
{
    const struct {
        const char* Classes;
        bool Accepted;
    } Cases[] = {
        { "", true }, // nothing at all
        { "col-0", true }, // any column number, 0 included
        { "col-13", true }, // and above 12
        { "col--5", true }, // a sign is part of an integer
        { "col-2147483647", true }, // the top of the 32-bit range
        { "col-2147483648", false }, // one past it
        { "col-md-100", true }, // breakpoint spans run to 100
        { "col-md-101", false }, // and no further
        { "col-md-0", false }, // and start at 1
        { "COL-MD-6", true }, // fixed-list names ignore case
        { "COL-6", false }, // patterns do not
        { "col-xxl-6", false }, // no classes for the widest breakpoint
        { "h-auto", true }, { "h-50px", true }, { "h-50PX", false }, // the suffix is exact case too
        { "vh-50px", true }, { "w-", true }, // the bare width prefix is a fixed name
        { "w-100", true }, { "w-auto", false }, { "min-w-anything", true }, // min-w- and max-w- take any rest
        { "max-w-", true }, { "min-vh-100", false }, { "mw-100", true }, { "align-baseline", true },
        { "m-5", true }, // spacing steps run 0 to 5
        { "m-6", false }, { "MX-AUTO", true }, { "BTN-PRIMARY", true }, { "btn-outline-dark", true },
        { "offset-md-3", false }, { "d-md-none", false }, { "container", false }, { "row", false },
        { "col-1.5", false }, // integers only
        { "h-+5px", true }, // a plus sign counts as a sign
        { "h-px", false }, // the number must be there
    };
    for (const auto& C : Cases) {
        TQuarvelCSS CSS(nullptr);
        const QString Error = SetError(CSS, QString::fromLatin1(C.Classes));
        EXPECT_EQ(Error.isEmpty(), C.Accepted) << C.Classes << ": " << Error.toStdString();
    }
}

TEST(CssClassTest, MessagesNameTheFirstOffendingPiece)
{
    const struct {
        const char* Classes;
        const char* Message;
    } Cases[] = {
        { "btn foo", "Invalid CSS class detected: foo" },
        { "col-6 foo btn btn", "Invalid CSS class detected: foo" }, // invalid reported before duplicate
        { "btn bar foo", "Invalid CSS class detected: bar" }, // only the first offender
        { "btn btn", "Duplicate CSS class detected: btn" },
        { "pull-left pull-right", "Only one of pull-left or pull-right is allowed." },
        { "pull-left pull-left", "Only one of pull-left or pull-right is allowed." }, // pull wins over duplicate
        { "btn BTN", "" }, // duplicates compare with exact case
        { "Pull-Left pull-right", "" }, // only the exact float names are counted
    };
    for (const auto& C : Cases) {
        TQuarvelCSS CSS(nullptr);
        EXPECT_EQ(SetError(CSS, QString::fromLatin1(C.Classes)), QString::fromLatin1(C.Message)) << C.Classes;
    }
}

TEST(CssClassTest, BlanksAreTrimmedAndCollapsed)
{
    TQuarvelCSS CSS(nullptr);
    CSS.SetCSSClasses(QStringLiteral("  col-6    m-2  "));
    EXPECT_EQ(CSS.CSSClasses(), QStringLiteral("col-6 m-2"));
    EXPECT_EQ(CSS.GetEffectiveCSS(), QStringLiteral("col-6 m-2"));
    // A class keeps its own case.
    CSS.SetCSSClasses(QStringLiteral("BTN-Primary"));
    EXPECT_EQ(CSS.CSSClasses(), QStringLiteral("BTN-Primary"));
}

TEST(CssClassTest, RejectedSetChangesNothingAndFiresNothing)
{
    TQuarvelCSS CSS(nullptr);
    TChangeCounter Changes;
    CSS.SetCSSClasses(QStringLiteral("col-6 m-2"));
    CSS.SetOnChange(Changes.Handler());
    EXPECT_THROW(CSS.SetCSSClasses(QStringLiteral("col-12 foo")), fw::Exception);
    EXPECT_EQ(CSS.GetEffectiveCSS(), QStringLiteral("col-6 m-2"));
    EXPECT_EQ(CSS.Values()->Columns()->ColAll(), 6);
    EXPECT_EQ(CSS.Values()->Margins()->All(), 2);
    EXPECT_EQ(Changes.Count, 0);
}

TEST(CssClassTest, OnChangeFiresForEveryChangeAndOnlyThen)
{
    TQuarvelCSS CSS(nullptr);
    TChangeCounter Changes;
    CSS.SetOnChange(Changes.Handler());

    CSS.SetCSSClasses(QStringLiteral("col-6"));
    CSS.SetCSSClasses(QStringLiteral("col-6")); // an unchanged string still reports
    EXPECT_EQ(Changes.Count, 2);
    EXPECT_EQ(Changes.LastSender, &CSS);

    CSS.SetBeginNewRow(TQuarvelBreakpoint::bpMD);
    CSS.SetBeginNewRow(TQuarvelBreakpoint::bpMD); // equal: nothing
    CSS.SetVerticalAlign(TQuarvelVerticalAlign::vaBottom);
    CSS.SetVerticalAlign(TQuarvelVerticalAlign::vaBottom);
    EXPECT_EQ(Changes.Count, 4);

    CSS.ParseCSSString(QStringLiteral("col-6"));
    EXPECT_EQ(Changes.Count, 5);

    CSS.Values()->Margins()->SetAll(2); // the rewrite changed the string
    EXPECT_EQ(Changes.Count, 6);
    CSS.Values()->Margins()->SetAll(2); // equal: no rewrite
    CSS.Values()->Columns()->SetColAll(6); // equal to the parsed 6
    EXPECT_EQ(Changes.Count, 6);

    // A design breakpoint outside the designer is stored empty and reports nothing.
    CSS.SetDesignModeBreakpoint(QStringLiteral("md"));
    EXPECT_EQ(Changes.Count, 6);
}

TEST(CssClassTest, EmptyStringResetsValues)
{
    TQuarvelCSS CSS(nullptr);
    TChangeCounter Changes;
    CSS.SetCSSClasses(QStringLiteral("col-6 m-2 h-50px"));
    CSS.SetOnChange(Changes.Handler());
    CSS.SetCSSClasses(QString());
    EXPECT_TRUE(CSS.CSSClasses().isEmpty());
    EXPECT_EQ(CSS.Values()->Columns()->ColAll(), 12);
    EXPECT_EQ(CSS.Values()->Margins()->All(), 0);
    EXPECT_EQ(CSS.Values()->HeightMode(), TQuarvelCSSHeightMode::hmDefault);
    EXPECT_EQ(Changes.Count, 1);
}

TEST(CssClassTest, ParseCSSStringStoresAnythingTrimmed)
{
    TQuarvelCSS CSS(nullptr);
    CSS.ParseCSSString(QStringLiteral("  foo  m-7 btn btn "));
    EXPECT_EQ(CSS.CSSClasses(), QStringLiteral("foo  m-7 btn btn"));
    EXPECT_EQ(CSS.Values()->Margins()->All(), 7); // read although outside the vocabulary
}

TEST(CssClassTest, AssignCopiesAndRewritesTheString)
{
    TQuarvelCSS Source(nullptr);
    Source.ParseCSSString(QStringLiteral("btn h-auto col-md-6 mx-auto foo"));
    Source.SetBeginNewRow(TQuarvelBreakpoint::bpSM);
    Source.SetVerticalAlign(TQuarvelVerticalAlign::vaCenter);

    TQuarvelCSS Dest(nullptr);
    TChangeCounter Changes;
    Dest.SetOnChange(Changes.Handler());
    Dest.Assign(&Source);
    EXPECT_EQ(Dest.CSSClasses(), QStringLiteral("btn foo col-12 col-md-6 d-flex justify-content-center"));
    EXPECT_EQ(Dest.BeginNewRow(), TQuarvelBreakpoint::bpSM);
    EXPECT_EQ(Dest.VerticalAlign(), TQuarvelVerticalAlign::vaCenter);
    EXPECT_EQ(Dest.Values()->Columns()->ColMD(), 6);
    EXPECT_EQ(Dest.Values()->HAlign(), TQuarvelCSSHAlign::haCenter);
    EXPECT_GE(Changes.Count, 1);
    // The source itself is untouched.
    EXPECT_EQ(Source.CSSClasses(), QStringLiteral("btn h-auto col-md-6 mx-auto foo"));
}

// Regression: a control character after a blank kept its class out of the rewrite's removal, so
// the first Assign and the second one gave two different strings.
TEST(CssClassTest, ControlCharactersSeparateClassesAndRewriteStably)
{
    const struct {
        const char16_t* Parsed;
        const char16_t* Rewritten;
    } Cases[] = {
        { u"col-6 \tm-3", u"col-6 m-3" }, // a class led by a tab is still a class
        { u"foo\tcol-6\r\nm-2", u"foo  col-6 m-2" }, // a run of two keeps its empty piece
        { u"btn\x01h-auto", u"btn col-12" }, // any character up to U+0020 separates
    };
    for (const auto& C : Cases) {
        TQuarvelCSS Source(nullptr);
        Source.ParseCSSString(QString::fromUtf16(C.Parsed));
        TQuarvelCSS First(nullptr);
        First.Assign(&Source);
        TQuarvelCSS Second(nullptr);
        Second.Assign(&First);
        EXPECT_EQ(First.CSSClasses(), QString::fromUtf16(C.Rewritten));
        EXPECT_EQ(Second.CSSClasses(), First.CSSClasses());
    }
    TQuarvelCSS CSS(nullptr);
    CSS.SetCSSClasses(QStringLiteral("col-6\tm-2\nbtn"));
    EXPECT_EQ(CSS.CSSClasses(), QStringLiteral("col-6 m-2 btn"));
    EXPECT_EQ(CSS.Values()->Margins()->All(), 2);
    EXPECT_THROW(CSS.SetCSSClasses(QStringLiteral("btn\tbtn")), fw::Exception); // a duplicate still
}

// Regression: duplicates were looked up in a list, so a long list of distinct classes took
// quadratic time in the setter.
TEST(CssClassTest, LongListOfDistinctClassesIsAcceptedWhole)
{
    QStringList Classes;
    for (int32_t I = 0; I < 50000; ++I)
        Classes.append(QStringLiteral("min-w-%1").arg(I));
    TQuarvelCSS CSS(nullptr);
    CSS.SetCSSClasses(Classes.join(u' '));
    EXPECT_EQ(CSS.CSSClasses(), Classes.join(u' '));
    Classes.append(QStringLiteral("min-w-25000"));
    QString Message;
    try {
        CSS.SetCSSClasses(Classes.join(u' '));
    } catch (const fw::Exception& E) {
        Message = E.Message();
    }
    EXPECT_EQ(Message, QStringLiteral("Duplicate CSS class detected: min-w-25000"));
}

TEST(CssClassTest, AssignFromAnotherClassRaises)
{
    TQuarvelCSS CSS(nullptr);
    TQuarvelImageSettings Other(nullptr);
    EXPECT_THROW(CSS.Assign(&Other), fw::EConvertError);
    EXPECT_THROW(CSS.Values()->Margins()->Assign(CSS.Values()->Padding()), fw::EConvertError);
}

TEST(CssClassTest, ValidationHoldsAtDesignAndRunTime)
{
    fw::TControl Owner(nullptr);
    TQuarvelCSS CSS(&Owner);
    EXPECT_THROW(CSS.SetCSSClasses(QStringLiteral("m-7")), fw::Exception);
    Owner.SetDesigning(true);
    EXPECT_THROW(CSS.SetCSSClasses(QStringLiteral("m-7")), fw::Exception);
    // csLoading alone (a form built in code and loaded) is not a stream being read.
    Owner.Loading();
    Owner.SetReading(false);
    EXPECT_THROW(CSS.SetCSSClasses(QStringLiteral("m-7")), fw::Exception);
}

// Regression: a class string the suite stored without validation ("m-7", "col-xs-200", "foo")
// was rejected when the form was read back, so the form could not be loaded.
TEST(CssClassTest, FormWithUnvalidatedClassesReadsBack)
{
    fw::RegisterClass<TCssThing>();
    fw::RegisterClass<TCssRoot>();
    const QString Stored = QStringLiteral("m-7 col-xs-200 foo foo");

    TCssRoot Root(nullptr);
    Root.SetName(QStringLiteral("Root"));
    auto* Thing = new TCssThing(&Root);
    Thing->SetName(QStringLiteral("Thing"));
    Thing->SetParent(&Root);
    Thing->QuarvelCSS()->ParseCSSString(Stored);
    const QString Text = fw::WriteComponentText(&Root);

    TCssRoot Copy(nullptr);
    ASSERT_NO_THROW(fw::ReadComponentText(Text, &Copy));
    auto* Read = dynamic_cast<TCssThing*>(Copy.FindComponent(QStringLiteral("Thing")));
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->QuarvelCSS()->CSSClasses(), Stored);
    EXPECT_EQ(Read->QuarvelCSS()->Values()->Margins()->All(), 7);
    EXPECT_EQ(Read->QuarvelCSS()->Values()->Columns()->ColXS(), 200);
    // Once read, the object validates again.
    EXPECT_THROW(Read->QuarvelCSS()->SetCSSClasses(QStringLiteral("m-7")), fw::Exception);
}

TEST(CssClassTest, StreamWritesOnlyWhatDiffers)
{
    fw::RegisterClass<TCssThing>();
    TCssRoot Root(nullptr);
    Root.SetName(QStringLiteral("Root"));
    auto* Thing = new TCssThing(&Root);
    Thing->SetName(QStringLiteral("Thing"));
    Thing->SetParent(&Root);
    Thing->QuarvelCSS()->SetCSSClasses(QStringLiteral("btn col-6"));
    Thing->QuarvelCSS()->SetBeginNewRow(TQuarvelBreakpoint::bpMD);
    const QString Text = fw::WriteComponentText(&Root);
    EXPECT_TRUE(Text.contains(QStringLiteral("QuarvelCSS.CSSClasses = 'btn col-6'")));
    EXPECT_TRUE(Text.contains(QStringLiteral("QuarvelCSS.Values.Columns.ColAll = 6")));
    EXPECT_TRUE(Text.contains(QStringLiteral("QuarvelCSS.BeginNewRow = bpMD"))); // enumerations by name
    EXPECT_FALSE(Text.contains(QStringLiteral("VerticalAlign")));
    EXPECT_FALSE(Text.contains(QStringLiteral("Designer")));
    EXPECT_FALSE(Text.contains(QStringLiteral("DesignModeBreakpoint")));
    EXPECT_FALSE(Text.contains(QStringLiteral("Margins.All")));

    TCssRoot Copy(nullptr);
    fw::ReadComponentText(Text, &Copy);
    auto* Read = dynamic_cast<TCssThing*>(Copy.FindComponent(QStringLiteral("Thing")));
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->QuarvelCSS()->BeginNewRow(), TQuarvelBreakpoint::bpMD);
    EXPECT_EQ(Read->QuarvelCSS()->CSSClasses(), QStringLiteral("btn col-6"));
}

// Regression: numbers inside class strings followed the machine's locale; a form must lay out
// the same everywhere, so they are read with '.' whatever the format settings say.
TEST(CssClassTest, NumbersIgnoreTheLocale)
{
    const fw::TFormatSettings Saved = fw::FormatSettings();
    fw::TFormatSettings German;
    German.DecimalSeparator = u',';
    German.ThousandSeparator = u'.';
    fw::SetFormatSettings(German);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    const struct {
        const char* Text;
        bool Ok;
        double Value;
    } Numbers[] = {
        { "12.5", true, 12.5 }, // '.' is the separator here
        { "12,5", false, 0 }, // never the locale's
        { "1.000", true, 1.0 }, // no grouping either
        { "-3", true, -3 }, { "", false, 0 }, { " 4", false, 0 }, // no blanks inside a class
        { "nan", false, 0 }, // only finite numbers
    };
    for (const auto& N : Numbers) {
        double Value = 0;
        EXPECT_EQ(TryReadCSSNumber(QString::fromLatin1(N.Text), Value), N.Ok) << N.Text;
        if (N.Ok) {
            EXPECT_DOUBLE_EQ(Value, N.Value) << N.Text;
        }
    }
    TQuarvelCSS CSS(nullptr);
    EXPECT_THROW(CSS.SetCSSClasses(QStringLiteral("h-1.000px")), fw::Exception);
    CSS.SetCSSClasses(QStringLiteral("h-1000px col-md-6"));
    EXPECT_EQ(CSS.Values()->HeightValue(), 1000);
    EXPECT_EQ(CSS.Values()->Columns()->ColMD(), 6);

    fw::SetFormatSettings(Saved);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

TEST(CssClassTest, IntegerReaderTakesSignAndDigitsOnly)
{
    const struct {
        const char* Text;
        bool Ok;
        int32_t Value;
    } Cases[] = {
        { "0", true, 0 }, { "+7", true, 7 }, { "-2147483648", true, INT32_MIN }, // the bottom of the range
        { "2147483648", false, 0 }, // past the top
        { "99999999999999999999", false, 0 }, // far past it
        { "$1F", false, 0 }, // no hexadecimal
        { "0x10", false, 0 }, { "-", false, 0 }, // a sign alone
        { "1 ", false, 0 }, { "\xd9\xa3", false, 0 }, // Arabic-Indic digit three: ASCII digits only
    };
    for (const auto& C : Cases) {
        int32_t Value = 0;
        EXPECT_EQ(TryReadCSSInteger(QString::fromUtf8(C.Text), Value), C.Ok) << C.Text;
        if (C.Ok) {
            EXPECT_EQ(Value, C.Value) << C.Text;
        }
    }
}

#include "CssClassTest.moc"
