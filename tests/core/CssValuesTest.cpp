// The two translations between a class string and its Values, the value objects' setter rules,
// and the design-time breakpoint.

#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.Types.h"

#include "framework/Controls.h"
#include "framework/Forms.h"

#include <gtest/gtest.h>

using namespace Quarvel;

namespace CssValuesMirror {

// Drives a class object in both directions: ParseCSSString fills the Values, which ReadingOf
// flattens for comparison, and a setter on the Values rewrites the string that CSSClasses returns.
// Those tests work on a free-standing TQuarvelCSS built on nullptr. The breakpoint tests need
// controls on a form instead, because at design time the value is shared between siblings and
// changes the form's width. TCssPart serves them as a bare control that hands itself to its CSS
// client base and so has a QuarvelCSS of its own.
class TCssPart : public fw::TControl, public Quarvel::TQuarvelCSSClient {
    Q_OBJECT
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
public:
    explicit TCssPart(fw::TComponent* AOwner)
        : fw::TControl(AOwner)
        , Quarvel::TQuarvelCSSClient(this)
    {
    }
};

} // namespace CssValuesMirror

using namespace CssValuesMirror;

namespace {

/// Every value of a reading, flattened so that a table row can name what it expects.
struct TReading {
    // The defaults here are the expected reading of an empty class string, which is why the span
    // starts at 12 and not 0. A table row then names only what its classes change.
    int32_t ColAll = 12;
    bool ColAuto = false;
    bool FillRow = false;
    int32_t ColXS = 0, ColSM = 0, ColMD = 0, ColLG = 0, ColXL = 0;
    int32_t MAll = 0, ML = 0, MR = 0, MT = 0, MB = 0;
    int32_t PAll = 0, PL = 0, PR = 0, PT = 0, PB = 0;
    TQuarvelCSSHAlign HAlign = TQuarvelCSSHAlign::haNone;
    TQuarvelCSSVAlign VAlign = TQuarvelCSSVAlign::vaAlignNone;
    TQuarvelCSSHeightMode HeightMode = TQuarvelCSSHeightMode::hmDefault;
    int32_t HeightValue = 0, MinWidth = 0, MaxWidth = 0;

    // Compares member by member, so a field added above joins the comparison by itself, but it
    // keeps its default in every reading until ReadingOf fills it too.
    bool operator==(const TReading&) const = default;
};

TReading ReadingOf(const TQuarvelCSS& CSS)
{
    const TQuarvelCSSValues* V = CSS.Values();
    const TQuarvelCSSColumns* C = V->Columns();
    const TQuarvelCSSMargins* M = V->Margins();
    const TQuarvelCSSPadding* P = V->Padding();
    // The initialisers go by position and must follow the declaration order of TReading. Most
    // neighbours share a type, so two swapped values would still compile, and one left off the end
    // would quietly take its default.
    return { C->ColAll(), C->ColAuto(), C->FillRow(), C->ColXS(), C->ColSM(), C->ColMD(), C->ColLG(), C->ColXL(),
        M->All(), M->Left(), M->Right(), M->Top(), M->Bottom(), P->All(), P->Left(), P->Right(), P->Top(), P->Bottom(),
        V->HAlign(), V->VAlign(), V->HeightMode(), V->HeightValue(), V->MinWidth(), V->MaxWidth() };
}

// Applies Edit to a default reading and returns the result, so that a table row can state its
// expectation in one expression.
template <class F> TReading Expect(F&& Edit)
{
    TReading R;
    Edit(R);
    return R;
}

} // namespace

TEST(CssValuesTest, StringIsReadIntoValues)
{
    using enum TQuarvelCSSHeightMode;
    const struct {
        const char* Classes;
        TReading Want;
    } Cases[] = {
        { "", {} }, // defaults
        { "col-6", Expect([](TReading& R) { R.ColAll = 6; }) },
        { "col-xs-200", Expect([](TReading& R) { R.ColXS = 200; }) }, // no range limit when reading
        { "col-md-6 col-lg-4 col-xl-3 col-sm-12", Expect([](TReading& R) {
             R.ColMD = 6;
             R.ColLG = 4;
             R.ColXL = 3;
             R.ColSM = 12;
         }) },
        { "col", Expect([](TReading& R) {
             // A bare "col" means auto, which is held in two places at once: the flag and a span
             // of -1.
             R.ColAuto = true;
             R.ColAll = -1;
         }) },
        { "col-auto col-6", Expect([](TReading& R) { // col-n leaves ColAuto alone
             R.ColAuto = true;
             R.ColAll = 6;
         }) },
        { "col-fill-row", Expect([](TReading& R) { R.FillRow = true; }) },
        { "m-2 ml-1 mr-3 mt-4 mb-5", Expect([](TReading& R) {
             R.MAll = 2;
             R.ML = 1;
             R.MR = 3;
             R.MT = 4;
             R.MB = 5;
         }) },
        { "p-1 pl-2 pr-3 pt-4 pb-5", Expect([](TReading& R) {
             R.PAll = 1;
             R.PL = 2;
             R.PR = 3;
             R.PT = 4;
             R.PB = 5;
         }) },
        { "m-1 m-3", Expect([](TReading& R) { R.MAll = 3; }) }, // later pieces overwrite
        { "pull-left", Expect([](TReading& R) { R.HAlign = TQuarvelCSSHAlign::haLeft; }) },
        { "mx-auto", Expect([](TReading& R) { R.HAlign = TQuarvelCSSHAlign::haCenter; }) },
        { "justify-content-center", Expect([](TReading& R) { R.HAlign = TQuarvelCSSHAlign::haCenter; }) },
        { "pull-right", Expect([](TReading& R) { R.HAlign = TQuarvelCSSHAlign::haRight; }) },
        { "align-middle", Expect([](TReading& R) { R.VAlign = TQuarvelCSSVAlign::vaAlignMiddle; }) },
        { "h-50px", Expect([](TReading& R) {
             // Prefix and suffix together choose the mode: "h-50px" is 50 pixels, "h-50" is 50
             // percent, and "vh-50" is 50 of the viewport height. The number lands in HeightValue
             // in all three cases.
             R.HeightMode = hmPixels;
             R.HeightValue = 50;
         }) },
        { "h-50", Expect([](TReading& R) {
             R.HeightMode = hmPercentage;
             R.HeightValue = 50;
         }) },
        { "vh-50", Expect([](TReading& R) {
             R.HeightMode = hmViewportHeight;
             R.HeightValue = 50;
         }) },
        { "vh-50px", {} }, // no row reads it
        { "min-w-120px max-w-400px", Expect([](TReading& R) {
             R.MinWidth = 120;
             R.MaxWidth = 400;
         }) },
        { "min-w-anything", {} }, // valid, but no number to read
        { "COL-MD-6", {} }, // reading is exact case
        { "mx-2 py-3 w-100 d-block h-auto text-center btn-primary", {} }, // left to the grid
    };
    for (const auto& C : Cases) {
        TQuarvelCSS CSS(nullptr);
        CSS.ParseCSSString(QString::fromLatin1(C.Classes)); // some rows lie outside the vocabulary
        // A failure prints the class string of the row but not the field that differs, since the
        // comparison is reduced to a bool.
        EXPECT_TRUE(ReadingOf(CSS) == C.Want) << C.Classes;
    }
}

TEST(CssValuesTest, ValuesEditRewritesTheString)
{
    // Classes the Values do not cover stay in front in their old order, and the rest is written
    // anew from the Values. In the second row "btn" stays, "h-auto" is dropped, the default span
    // appears as "col-12", and the centring read from "mx-auto" comes back as "d-flex
    // justify-content-center".
    const struct {
        const char* Before;
        const char* After;
    } Cases[] = {
        { "", "col-12 m-2" }, // an empty string gains the default span
        { "btn h-auto col-md-6 mx-auto", "btn col-12 col-md-6 m-2 d-flex justify-content-center" },
        { "col", "col col-auto m-2" }, // "col" alone survives and col-auto follows
        { "mt-auto ml-auto mw-100 justify-content-between btn", "btn col-12 m-2" }, // dropped by prefix
        { "mx-2 my-auto w-100 min-vh-100 text-center", "mx-2 my-auto w-100 min-vh-100 text-center col-12 m-2" },
        { "col-auto col-6", "col-auto m-2" }, // ColAuto wins the rewrite
        { "col-0", "m-2" }, // a span of 0 writes nothing
        { "pull-left align-bottom h-40px min-w-10px max-w-20px p-1 pt-2",
            "col-12 m-2 p-1 pt-2 pull-left align-bottom h-40px min-w-10px max-w-20px" }, // the fixed order
    };
    for (const auto& C : Cases) {
        TQuarvelCSS CSS(nullptr);
        CSS.ParseCSSString(QString::fromLatin1(C.Before));
        // Parsing leaves the string as it was; this edit is what sets off the rewrite, and it is
        // why every expected string holds "m-2".
        CSS.Values()->Margins()->SetAll(2);
        EXPECT_EQ(CSS.CSSClasses(), QString::fromLatin1(C.After)) << C.Before;
    }
}

TEST(CssValuesTest, RewriteWritesEveryValueInOrder)
{
    TQuarvelCSS CSS(nullptr);
    TQuarvelCSSValues* V = CSS.Values();
    V->Columns()->SetFillRow(true);
    // XL is set before XS, yet "col-xs-6" comes before "col-xl-2" below: the order belongs to the
    // rewrite, not to the calls.
    V->Columns()->SetColXL(2);
    V->Columns()->SetColXS(6);
    V->Margins()->SetBottom(1);
    V->Padding()->SetLeft(3);
    V->SetHAlign(TQuarvelCSSHAlign::haRight);
    V->SetVAlign(TQuarvelCSSVAlign::vaAlignTop);
    // The mode is set while the value is still 0, so the string checked next holds no height
    // class.
    V->SetHeightMode(TQuarvelCSSHeightMode::hmViewportHeight);
    EXPECT_EQ(CSS.CSSClasses(), QStringLiteral("col-12 col-fill-row col-xs-6 col-xl-2 mb-1 pl-3 pull-right align-top"));
    V->SetHeightValue(30); // a height is written only once it has a value
    EXPECT_EQ(
        CSS.CSSClasses(), QStringLiteral("col-12 col-fill-row col-xs-6 col-xl-2 mb-1 pl-3 pull-right align-top vh-30"));
}

TEST(CssValuesTest, ColumnSettersKeepAutoAndSpanInStep)
{
    TQuarvelCSS CSS(nullptr);
    TQuarvelCSSColumns* C = CSS.Values()->Columns();
    // Switching auto on also moves the span from 12 to -1.
    C->SetColAuto(true);
    EXPECT_EQ(C->ColAll(), -1);
    C->SetColAll(6); // any span but -1 switches auto off
    EXPECT_FALSE(C->ColAuto());
    EXPECT_EQ(CSS.CSSClasses(), QStringLiteral("col-6"));

    C->SetColAll(-1); // -1 alone does not switch auto on, but writes col-auto
    EXPECT_FALSE(C->ColAuto());
    EXPECT_EQ(CSS.CSSClasses(), QStringLiteral("col-auto"));
    C->SetColAuto(true);
    C->SetColAuto(false); // -1 goes back to 12
    EXPECT_EQ(C->ColAll(), 12);

    // Parsing can leave auto on beside a real span, here 4. The setters do not produce that pair,
    // because setting a span of 4 would switch auto off.
    CSS.ParseCSSString(QStringLiteral("col-auto col-4"));
    C->SetColAuto(false); // only -1 is turned back to 12
    EXPECT_EQ(C->ColAll(), 4);
    EXPECT_EQ(CSS.CSSClasses(), QStringLiteral("col-4"));
}

TEST(CssValuesTest, ValuesAssignCopiesAndRewrites)
{
    TQuarvelCSS Source(nullptr);
    Source.SetCSSClasses(QStringLiteral("col-4 col-lg-3 p-2 pull-right h-20"));
    TQuarvelCSS Dest(nullptr);
    Dest.ParseCSSString(QStringLiteral("btn col-9"));
    Dest.SetValues(Source.Values());
    // The span of 4 replaces Dest's own 9, while "btn" stays because it is not part of the Values
    // and so is not overwritten by the copy.
    EXPECT_EQ(Dest.CSSClasses(), QStringLiteral("btn col-4 col-lg-3 p-2 pull-right h-20"));
    EXPECT_TRUE(ReadingOf(Dest) == ReadingOf(Source));
}

// Builds a new form for each test, with two class-aware controls and a plain one. The plain
// control has no class object, so sharing a breakpoint across the form has to cope with such a
// sibling.
class CssDesignBreakpointTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = new fw::TForm(nullptr);
        // 640 is none of the widths a breakpoint sets, so a test that still finds it knows that no
        // resize took place.
        Form->SetWidth(640);
        First = new TCssPart(Form);
        First->SetParent(Form);
        Second = new TCssPart(Form);
        Second->SetParent(Form);
        Plain = new fw::TControl(Form);
        Plain->SetParent(Form);
        Form->SetDesigning(true);
    }
    // The controls were created with Form as their owner and are not freed one by one here.
    void TearDown() override { Form->Free(); }

    fw::TForm* Form = nullptr;
    TCssPart* First = nullptr;
    TCssPart* Second = nullptr;
    fw::TControl* Plain = nullptr;
};

TEST_F(CssDesignBreakpointTest, ValidValueIsSharedAndResizesTheForm)
{
    int32_t FirstChanges = 0;
    int32_t SecondChanges = 0;
    First->QuarvelCSS()->SetOnChange(fw::TNotifyEvent([&](fw::TObject*) { ++FirstChanges; }));
    Second->QuarvelCSS()->SetOnChange(fw::TNotifyEvent([&](fw::TObject*) { ++SecondChanges; }));

    // The value is trimmed and lower-cased before it is checked and stored, so " MD " is accepted
    // and read back as "md".
    First->QuarvelCSS()->SetDesignModeBreakpoint(QStringLiteral(" MD "));
    EXPECT_EQ(First->QuarvelCSS()->DesignModeBreakpoint(), QStringLiteral("md"));
    EXPECT_EQ(Second->QuarvelCSS()->DesignModeBreakpoint(), QStringLiteral("md"));
    EXPECT_EQ(Form->Width(), 991);
    EXPECT_EQ(FirstChanges, 1);
    // Only the object that was set reports a change. A handler on a sibling cannot be relied on to
    // notice a new breakpoint.
    EXPECT_EQ(SecondChanges, 0); // pushed in silently

    First->QuarvelCSS()->SetDesignModeBreakpoint(QStringLiteral("md")); // unchanged: nothing
    EXPECT_EQ(FirstChanges, 1);

    // Each width differs from the one before it, starting from the 991 left by "md", so no row can
    // pass on a stale width.
    const struct {
        const char* Value;
        int32_t Width;
    } Widths[] = { { "xs", 575 }, { "sm", 767 }, { "lg", 1199 }, { "xl", 1399 }, { "xxl", 1920 } };
    for (const auto& W : Widths) {
        First->QuarvelCSS()->SetDesignModeBreakpoint(QString::fromLatin1(W.Value));
        EXPECT_EQ(Form->Width(), W.Width) << W.Value;
    }

    // The form keeps the 1920 set by the last row, "xxl"; clearing the breakpoint does not bring
    // back the 640 it started with.
    First->QuarvelCSS()->SetDesignModeBreakpoint(QString()); // empty: shared, no resize
    EXPECT_TRUE(Second->QuarvelCSS()->DesignModeBreakpoint().isEmpty());
    EXPECT_EQ(Form->Width(), 1920);
}

TEST_F(CssDesignBreakpointTest, InvalidValueRaisesAndChangesNothing)
{
    // A valid value goes in first, so that the checks after the loop can tell "left alone" from
    // "reset to empty".
    First->QuarvelCSS()->SetDesignModeBreakpoint(QStringLiteral("sm"));
    // "x" and "s" are pieces of valid names, "xs|sm" joins two of them and "xxxl" contains one.
    // The check therefore has to match a whole name; a substring search would let some of these
    // through.
    for (const char* Bad : { "x", "s", "xs|sm", "xxxl" }) {
        try {
            First->QuarvelCSS()->SetDesignModeBreakpoint(QString::fromLatin1(Bad));
            // Records the failure without leaving the test, so the remaining values are still
            // tried.
            ADD_FAILURE() << Bad << " was accepted";
        } catch (const fw::Exception& E) {
            EXPECT_EQ(E.Message(),
                QStringLiteral("Invalid breakpoint value: %1. Valid values are: xs, sm, md, lg, xl, xxl, or empty "
                               "string.")
                    .arg(QString::fromLatin1(Bad)));
        }
    }
    EXPECT_EQ(First->QuarvelCSS()->DesignModeBreakpoint(), QStringLiteral("sm"));
    EXPECT_EQ(Second->QuarvelCSS()->DesignModeBreakpoint(), QStringLiteral("sm"));
    EXPECT_EQ(Form->Width(), 767);
}

TEST_F(CssDesignBreakpointTest, RunTimeAlwaysReadsEmpty)
{
    // Outside design time the setter neither stores nor shares a value and does not resize the
    // form, so even an invalid name raises nothing.
    Form->SetDesigning(false);
    First->QuarvelCSS()->SetDesignModeBreakpoint(QStringLiteral("md"));
    First->QuarvelCSS()->SetDesignModeBreakpoint(QStringLiteral("nonsense")); // not even checked
    EXPECT_TRUE(First->QuarvelCSS()->DesignModeBreakpoint().isEmpty());
    EXPECT_EQ(Form->Width(), 640);
    EXPECT_FALSE(First->QuarvelCSS()->IsDesignModeBreakpointStored());
}

TEST_F(CssDesignBreakpointTest, InternalSetStoresWithoutSideEffects)
{
    int32_t Changes = 0;
    First->QuarvelCSS()->SetOnChange(fw::TNotifyEvent([&](fw::TObject*) { ++Changes; }));
    // This path skips everything the public setter does: no trimming or lower-casing, no check, no
    // sharing, no resize and no change event. A caller must pass the name in its final form, as
    // "LG" stays "LG" and does not equal "lg".
    First->QuarvelCSS()->SetDesignModeBreakpointInternal(QStringLiteral("LG"));
    EXPECT_EQ(First->QuarvelCSS()->DesignModeBreakpoint(), QStringLiteral("LG")); // stored as passed
    EXPECT_TRUE(Second->QuarvelCSS()->DesignModeBreakpoint().isEmpty());
    EXPECT_EQ(Form->Width(), 640);
    EXPECT_EQ(Changes, 0);
    // True while designing with a value held; the run-time test above gets false after its calls
    // to the public setter.
    EXPECT_TRUE(First->QuarvelCSS()->IsDesignModeBreakpointStored());
}

#include "CssValuesTest.moc"
