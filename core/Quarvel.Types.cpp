/*
 * Keeps a control's CSS class string and a set of typed layout values in step, in both directions.
 * A new string is checked, stored and read into the values; a changed value drops the classes that
 * the values account for from the string and appends fresh ones, while other classes stay.
 * StoreClasses is the one place that writes the string, so its hash and the layout notes follow
 * from there. Two flags guard the loops: FUpdating while the values are being read, FSynchronizing
 * while a design breakpoint is passed between controls. The remaining functions parse numbers,
 * supply grid colours and find a visible form to host something.
 */
#include "core/Quarvel.Types.h"

#include "core/Quarvel.Layout.h"

#include "framework/Controls.h"
#include "framework/FlagScope.h"
#include "framework/Forms.h"
#include "framework/Reflection.h"
#include "framework/SysUtils.h"

#include <QSet>
#include <QStringList>

#include <cmath>
#include <limits>

namespace Quarvel {

using fw::TControl;
using fw::TPersistent;

namespace {

// ---------------------------------------------------------------- vocabulary

QSet<QString> BuildFixedVocabulary()
{
    // Names go in lower case because IsVocabularyClass lowers a piece before looking it up here;
    // an entry with a capital letter could not be found.
    QSet<QString> Names;
    const auto AddAll = [&Names](std::initializer_list<const char*> List) {
        for (const char* Name : List)
            Names.insert(QString::fromLatin1(Name));
    };
    AddAll({ "btn", "btn-primary", "btn-secondary", "btn-success", "btn-danger", "btn-warning", "btn-info", "btn-light",
        "btn-dark", "btn-link", "btn-lg", "btn-sm", "btn-block" });
    AddAll({ "btn-outline-primary", "btn-outline-secondary", "btn-outline-success", "btn-outline-danger",
        "btn-outline-warning", "btn-outline-info", "btn-outline-light", "btn-outline-dark" });
    AddAll({ "d-none", "d-block", "d-inline", "d-inline-block", "d-flex", "d-inline-flex" });
    // Spacing stops at step 5, so mt-5 passes validation and mt-6 does not. AppendSpacing has no
    // such limit and can write mt-6 from the values, which is one way a string that fails
    // validation comes to exist.
    for (const char* Prefix :
        { "m-", "mt-", "mb-", "ml-", "mr-", "mx-", "my-", "p-", "pt-", "pb-", "pl-", "pr-", "px-", "py-" })
        for (int32_t Step = 0; Step <= 5; ++Step)
            Names.insert(QString::fromLatin1(Prefix) + QString::number(Step));
    AddAll({ "text-left", "text-center", "text-right", "text-wrap", "text-nowrap", "text-primary", "text-secondary",
        "text-success", "text-danger", "text-warning", "text-info", "text-light", "text-dark", "text-custom" });
    AddAll({ "spinner-border" });
    AddAll({ "align-items-start", "align-items-center", "align-items-end", "align-items-stretch" });
    AddAll({ "justify-content-start", "justify-content-center", "justify-content-end", "justify-content-between",
        "justify-content-around", "justify-content-evenly" });
    // Spans 1 to 12 are also covered by IsPatternClass; listing them here additionally accepts
    // them in other letter cases, such as COL-MD-6. Spans from 13 to 100 pass only in exact case.
    for (const char* Prefix : { "col-xs-", "col-sm-", "col-md-", "col-lg-", "col-xl-" })
        for (int32_t Span = 1; Span <= 12; ++Span)
            Names.insert(QString::fromLatin1(Prefix) + QString::number(Span));
    AddAll({ "pull-left", "pull-right" });
    AddAll({ "my-auto", "mx-auto", "mt-auto", "mb-auto", "ml-auto", "mr-auto" });
    AddAll({ "w-" });
    return Names;
}

/// The fixed list of class names, lower-cased; compared without regard to case.
const QSet<QString>& FixedVocabulary()
{
    // Built on the first call and shared afterwards; C++ makes the initialisation of a local
    // static thread-safe.
    static const QSet<QString> Names = BuildFixedVocabulary();
    return Names;
}

/// Piece = Prefix + an integer (exact case).
bool ReadPrefixedInteger(const QString& Piece, QLatin1StringView Prefix, int32_t& Value)
{
    if (!Piece.startsWith(Prefix))
        return false;
    // The whole rest of the piece has to be a number. With the prefix "col-", the piece "col-6"
    // gives 6, while "col-md-6" leaves "md-6" and fails, so short prefixes do not swallow longer
    // ones.
    return TryReadCSSInteger(Piece.mid(Prefix.size()), Value);
}

/// Piece = Prefix + an integer + Suffix (exact case).
bool ReadPrefixedIntegerWithSuffix(
    const QString& Piece, QLatin1StringView Prefix, QLatin1StringView Suffix, int32_t& Value)
{
    // The size test keeps the prefix and suffix from sharing characters, which would make the
    // middle length negative. An empty middle, as in "h-px", gets past this test and is then
    // refused by TryReadCSSInteger.
    if (!Piece.startsWith(Prefix) || !Piece.endsWith(Suffix) || Piece.size() < Prefix.size() + Suffix.size())
        return false;
    return TryReadCSSInteger(Piece.mid(Prefix.size(), Piece.size() - Prefix.size() - Suffix.size()), Value);
}

/// The pattern forms of the vocabulary, compared with exact case.
bool IsPatternClass(const QString& Piece)
{
    int32_t N = 0;
    if (Piece == QLatin1StringView("h-auto"))
        return true;
    for (const auto Prefix : { QLatin1StringView("h-"), QLatin1StringView("vh-"), QLatin1StringView("w-") })
        if (ReadPrefixedInteger(Piece, Prefix, N)
            || ReadPrefixedIntegerWithSuffix(Piece, Prefix, QLatin1StringView("px"), N))
            return true;
    // Whatever follows these two prefixes is accepted, but UpdateValuesFromCSS only takes a number
    // from the form with a px suffix: min-w-200px sets MinWidth to 200, while min-w-50 stays in
    // the string and leaves it at 0.
    if (Piece.startsWith(QLatin1StringView("min-w-")) || Piece.startsWith(QLatin1StringView("max-w-")))
        return true;
    static const QSet<QString> Fixed = { QStringLiteral("mw-100"), QStringLiteral("align-top"),
        QStringLiteral("align-middle"), QStringLiteral("align-bottom"), QStringLiteral("align-baseline"),
        QStringLiteral("col"), QStringLiteral("col-auto"), QStringLiteral("col-fill-row") };
    if (Fixed.contains(Piece))
        return true;
    // Unlike the breakpoint forms below, the plain column has no range check, so col-0 and col-40
    // are both accepted.
    if (ReadPrefixedInteger(Piece, QLatin1StringView("col-"), N))
        return true;
    for (const auto Prefix : { QLatin1StringView("col-xs-"), QLatin1StringView("col-sm-"), QLatin1StringView("col-md-"),
             QLatin1StringView("col-lg-"), QLatin1StringView("col-xl-") })
        if (ReadPrefixedInteger(Piece, Prefix, N) && N >= 1 && N <= 100)
            return true;
    return false;
}

// The exact-case patterns are tried first; only a piece that matches none of them is lowered and
// looked up in the fixed list.
bool IsVocabularyClass(const QString& Piece)
{
    return IsPatternClass(Piece) || FixedVocabulary().contains(Piece.toLower());
}

// ---------------------------------------------------------------- rewrite from Values

bool IsRewrittenClass(const QString& Piece)
{
    // Decides which classes UpdateCSSFromValues removes before it appends its own. Each class that
    // method can write has to match here, otherwise every rewrite would add another copy of it.
    // That is why d-flex is listed: centring writes it together with justify-content-center. Width
    // classes such as w-50 are not covered and survive a rewrite.
    const QString Lower = Piece.toLower();
    static const char* const Prefixes[] = { "col-", "m-", "ml-", "mr-", "mt-", "mb-", "p-", "pl-", "pr-", "pt-", "pb-",
        "h-", "vh-", "justify-content-", "min-w-", "max-w-" };
    for (const char* Prefix : Prefixes)
        if (Lower.startsWith(QLatin1StringView(Prefix)))
            return true;
    static const QSet<QString> Exact = { QStringLiteral("pull-left"), QStringLiteral("pull-right"),
        QStringLiteral("mx-auto"), QStringLiteral("d-flex"), QStringLiteral("align-top"),
        QStringLiteral("align-middle"), QStringLiteral("align-bottom"), QStringLiteral("mw-100") };
    return Exact.contains(Lower);
}

// Writes one class for each side above zero, the all-sides class first. Zero and negative values
// write nothing, so an m-0 in the string disappears at the next rewrite. S must not be null.
void AppendSpacing(QStringList& Pieces, const TQuarvelCSSSpacing* S, const char* All, const char* Left,
    const char* Right, const char* Top, const char* Bottom)
{
    const std::pair<const char*, int32_t> Sides[]
        = { { All, S->All() }, { Left, S->Left() }, { Right, S->Right() }, { Top, S->Top() }, { Bottom, S->Bottom() } };
    for (const auto& [Prefix, Value] : Sides)
        if (Value > 0)
            Pieces.append(QString::fromLatin1(Prefix) + QString::number(Value));
}

// ---------------------------------------------------------------- design breakpoint

const QStringList& BreakpointNames()
{
    // The order matters: DesignSurfaceWidth uses a name's position here as the index into its
    // width table, so a new name needs a new width at the same place.
    static const QStringList Names = { QStringLiteral("xs"), QStringLiteral("sm"), QStringLiteral("md"),
        QStringLiteral("lg"), QStringLiteral("xl"), QStringLiteral("xxl") };
    return Names;
}

/// One less than the next breakpoint's lower bound; the widest gets a full-HD width.
int32_t DesignSurfaceWidth(const QString& Breakpoint)
{
    static const int32_t Widths[] = { 575, 767, 991, 1199, 1399, 1920 };
    // The lookup is exact, so callers pass the name in lower case. For example, "md" is at index 2
    // and gives 991; an unknown or empty name gives 0.
    const qsizetype Index = BreakpointNames().indexOf(Breakpoint);
    return Index < 0 ? 0 : Widths[Index];
}

} // namespace

// ---------------------------------------------------------------- splitting

QStringList SplitCSSClasses(const QString& Classes, Qt::SplitBehavior Behavior)
{
    QStringList Pieces;
    qsizetype Start = 0;
    // The loop runs one step past the end so that the last piece is closed by the same code as the
    // others.
    for (qsizetype I = 0; I <= Classes.size(); ++I) {
        // Each character up to and including the space separates, so tabs and line breaks do too.
        if (I < Classes.size() && Classes[I].unicode() > u' ')
            continue;
        // With KeepEmptyParts, two spaces in a row yield an empty piece between them, so joining
        // with single spaces restores the run. An empty string then yields one empty piece; with
        // the other behaviour it yields an empty list.
        if (I > Start || Behavior == Qt::KeepEmptyParts)
            Pieces.append(Classes.mid(Start, I - Start));
        Start = I + 1;
    }
    return Pieces;
}

// ---------------------------------------------------------------- numbers

bool TryReadCSSInteger(const QString& S, int32_t& Value)
{
    // Accepts an optional sign followed by ASCII digits only; blanks, a lone sign or any other
    // character fail. Value is written only on success, so a caller's default survives a failed
    // read.
    qsizetype I = 0;
    bool Negative = false;
    if (I < S.size() && (S[I] == u'+' || S[I] == u'-')) {
        Negative = S[I] == u'-';
        ++I;
    }
    if (I >= S.size())
        return false;
    int64_t Magnitude = 0;
    for (; I < S.size(); ++I) {
        const char16_t C = S[I].unicode();
        if (C < u'0' || C > u'9')
            return false;
        Magnitude = Magnitude * 10 + (C - u'0');
        // The magnitude may reach 2147483648, one above the positive limit, because -2147483648 is
        // a valid int32_t; the signed test after the loop refuses the positive case. Leaving here
        // at once also keeps a long run of digits from overflowing the 64-bit sum.
        if (Magnitude > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            return false;
    }
    const int64_t Signed = Negative ? -Magnitude : Magnitude;
    if (Signed > std::numeric_limits<int32_t>::max())
        return false;
    Value = int32_t(Signed);
    return true;
}

bool TryReadCSSNumber(const QString& S, double& Value)
{
    // The process settings follow the machine's locale; class strings never do.
    static const fw::TFormatSettings Invariant = [] {
        fw::TFormatSettings Settings;
        Settings.DecimalSeparator = u'.';
        Settings.ThousandSeparator = u',';
        return Settings;
    }();
    // Commas and blanks are refused before parsing, so the result does not depend on how
    // TryStrToFloat treats a thousands separator or surrounding space.
    for (const QChar C : S)
        if (C == u',' || C.unicode() <= u' ')
            return false;
    double Parsed = 0;
    // The finite test keeps infinities and NaN out even if the parser accepts them; Value stays as
    // it was on any failure.
    if (S.isEmpty() || !fw::TryStrToFloat(S, Parsed, Invariant) || !std::isfinite(Parsed))
        return false;
    Value = Parsed;
    return true;
}

// ---------------------------------------------------------------- TQuarvelCSSColumns

TQuarvelCSSColumns::TQuarvelCSSColumns(TQuarvelCSS* AOwner)
    : FOwner(AOwner)
{
}

// Passes a change on to the owning class object, which rebuilds its string from all the values.
// Without an owner the fields simply hold their values.
void TQuarvelCSSColumns::Changed()
{
    if (FOwner)
        FOwner->UpdateCSSFromValues();
}

// Copies the fields directly instead of through the setters, so the string is rewritten once at
// the end rather than once per field. A source of another type, or null, is left to the base
// class.
void TQuarvelCSSColumns::Assign(TPersistent* Source)
{
    auto* S = dynamic_cast<TQuarvelCSSColumns*>(Source);
    if (!S)
        return TPersistent::Assign(Source);
    FColAll = S->FColAll;
    FColAuto = S->FColAuto;
    FFillRow = S->FFillRow;
    FColXS = S->FColXS;
    FColSM = S->FColSM;
    FColMD = S->FColMD;
    FColLG = S->FColLG;
    FColXL = S->FColXL;
    Changed();
}

// Keeps ColAll in step, where -1 stands for automatic width. The earlier span is not remembered:
// from ColAll 6, switching on gives -1 and switching off again gives 12.
void TQuarvelCSSColumns::SetColAuto(bool Value)
{
    if (FColAuto == Value)
        return;
    FColAuto = Value;
    if (Value)
        FColAll = -1;
    else if (FColAll == -1)
        FColAll = 12;
    Changed();
}

// A real span ends automatic width. Setting -1 leaves FColAuto as it is, and UpdateCSSFromValues
// writes col-auto for -1 on its own.
void TQuarvelCSSColumns::SetColAll(int32_t Value)
{
    if (FColAll == Value)
        return;
    FColAll = Value;
    if (Value != -1)
        FColAuto = false;
    Changed();
}

void TQuarvelCSSColumns::SetFillRow(bool Value)
{
    if (FFillRow == Value)
        return;
    FFillRow = Value;
    Changed();
}

// Shared by the breakpoint setters, which pass their own field by reference. Setting an equal
// value returns early and so causes no rewrite of the string.
void TQuarvelCSSColumns::SetIntField(int32_t& Field, int32_t Value)
{
    if (Field == Value)
        return;
    Field = Value;
    Changed();
}

void TQuarvelCSSColumns::SetColXS(int32_t Value)
{
    SetIntField(FColXS, Value);
}
void TQuarvelCSSColumns::SetColSM(int32_t Value)
{
    SetIntField(FColSM, Value);
}
void TQuarvelCSSColumns::SetColMD(int32_t Value)
{
    SetIntField(FColMD, Value);
}
void TQuarvelCSSColumns::SetColLG(int32_t Value)
{
    SetIntField(FColLG, Value);
}
void TQuarvelCSSColumns::SetColXL(int32_t Value)
{
    SetIntField(FColXL, Value);
}

// ---------------------------------------------------------------- TQuarvelCSSSpacing

TQuarvelCSSSpacing::TQuarvelCSSSpacing(TQuarvelCSS* AOwner)
    : FOwner(AOwner)
{
}

// The source has to be of exactly the same class, not merely another spacing class, because the
// meta objects are compared as well; anything else goes to the base class. One rewrite follows the
// five copies.
void TQuarvelCSSSpacing::Assign(TPersistent* Source)
{
    auto* S = dynamic_cast<TQuarvelCSSSpacing*>(Source);
    if (!S || S->metaObject() != metaObject())
        return TPersistent::Assign(Source);
    FAll = S->FAll;
    FLeft = S->FLeft;
    FRight = S->FRight;
    FTop = S->FTop;
    FBottom = S->FBottom;
    if (FOwner)
        FOwner->UpdateCSSFromValues();
}

// The field is stored before the owner is called, since UpdateCSSFromValues reads it back through
// the getters.
void TQuarvelCSSSpacing::SetField(int32_t& Field, int32_t Value)
{
    if (Field == Value)
        return;
    Field = Value;
    if (FOwner)
        FOwner->UpdateCSSFromValues();
}

// Does not tell the owner. UpdateValuesFromCSS calls this before it reads the classes, and a
// rewrite at that point would replace the string with one built from half-cleared values.
void TQuarvelCSSSpacing::Reset()
{
    FAll = FLeft = FRight = FTop = FBottom = 0;
}

void TQuarvelCSSSpacing::SetAll(int32_t Value)
{
    SetField(FAll, Value);
}
void TQuarvelCSSSpacing::SetLeft(int32_t Value)
{
    SetField(FLeft, Value);
}
void TQuarvelCSSSpacing::SetRight(int32_t Value)
{
    SetField(FRight, Value);
}
void TQuarvelCSSSpacing::SetTop(int32_t Value)
{
    SetField(FTop, Value);
}
void TQuarvelCSSSpacing::SetBottom(int32_t Value)
{
    SetField(FBottom, Value);
}

// ---------------------------------------------------------------- TQuarvelCSSValues

TQuarvelCSSValues::TQuarvelCSSValues(TQuarvelCSS* AOwner)
    : FOwner(AOwner)
    , FColumns(AOwner)
    , FMargins(AOwner)
    , FPadding(AOwner)
{
}

void TQuarvelCSSValues::Changed()
{
    if (FOwner)
        FOwner->UpdateCSSFromValues();
}

// Each of the three groups asks the owner for a rewrite as it is assigned, and the final Changed
// covers the fields copied here. The string can therefore pass through up to three intermediate
// forms, with OnChange raised for each one that differs from the last.
void TQuarvelCSSValues::Assign(TPersistent* Source)
{
    auto* S = dynamic_cast<TQuarvelCSSValues*>(Source);
    if (!S)
        return TPersistent::Assign(Source);
    FColumns->Assign(S->FColumns.get());
    FMargins->Assign(S->FMargins.get());
    FPadding->Assign(S->FPadding.get());
    FHAlign = S->FHAlign;
    FVAlign = S->FVAlign;
    FHeightMode = S->FHeightMode;
    FHeightValue = S->FHeightValue;
    FMinWidth = S->FMinWidth;
    FMaxWidth = S->FMaxWidth;
    Changed();
}

void TQuarvelCSSValues::SetHAlign(TQuarvelCSSHAlign Value)
{
    if (FHAlign == Value)
        return;
    FHAlign = Value;
    Changed();
}

void TQuarvelCSSValues::SetVAlign(TQuarvelCSSVAlign Value)
{
    if (FVAlign == Value)
        return;
    FVAlign = Value;
    Changed();
}

// A height class needs both a mode other than hmDefault and a height above zero. Choosing hmPixels
// while the height is 0 therefore leaves the string without one; setting the height to 200 then
// adds h-200px.
void TQuarvelCSSValues::SetHeightMode(TQuarvelCSSHeightMode Value)
{
    if (FHeightMode == Value)
        return;
    FHeightMode = Value;
    Changed();
}

void TQuarvelCSSValues::SetHeightValue(int32_t Value)
{
    if (FHeightValue == Value)
        return;
    FHeightValue = Value;
    Changed();
}

// Counted in pixels: 200 is written as min-w-200px, and zero or less writes no class.
void TQuarvelCSSValues::SetMinWidth(int32_t Value)
{
    if (FMinWidth == Value)
        return;
    FMinWidth = Value;
    Changed();
}

void TQuarvelCSSValues::SetMaxWidth(int32_t Value)
{
    if (FMaxWidth == Value)
        return;
    FMaxWidth = Value;
    Changed();
}

// ---------------------------------------------------------------- TQuarvelCSS: life

TQuarvelCSS::TQuarvelCSS(TControl* AOwner)
    : FOwnerControl(AOwner)
    , FValues(this)
{
    // A control may hand the grid a class object other than the one it had.
    fw::NoteLayoutStructureChange();
}

TQuarvelCSS::~TQuarvelCSS()
{
    // Counterpart of the note in the constructor: the layout is told when a class object goes as
    // well as when one arrives.
    fw::NoteLayoutStructureChange();
    FLayoutIndicatorBadge.clear();
}

TPersistent* TQuarvelCSS::GetOwner() const
{
    return FOwnerControl;
}

// The string is copied before the values because the rewrite keeps those classes of the current
// string that the values do not cover, such as btn. In the other order they would be taken from
// this object's old string. No validation takes place, and the breakpoint is copied without being
// passed to other controls.
void TQuarvelCSS::Assign(TPersistent* Source)
{
    auto* S = dynamic_cast<TQuarvelCSS*>(Source);
    if (!S)
        return TPersistent::Assign(Source);
    FBeginNewRow = S->FBeginNewRow;
    StoreClasses(S->FCSSClasses);
    FVerticalAlign = S->FVerticalAlign;
    FDesignModeBreakpoint = S->FDesignModeBreakpoint;
    // The groups ask for the rewrite one by one, so the string comes out in its rewritten form.
    FValues->Assign(S->FValues.get());
    DoChange();
}

// ---------------------------------------------------------------- TQuarvelCSS: class string

QString TQuarvelCSS::ValidateCSSClasses(const QString& Value)
{
    // Splitting drops empty pieces and the result is joined with single spaces, so irregular
    // blanks are normalised: "btn   mt-2" comes back as "btn mt-2". An empty value passes and
    // returns an empty string.
    const QStringList Pieces = SplitCSSClasses(Value);
    // Hashed, so that a long list of distinct classes costs in proportion to its length.
    QSet<QString> Seen;
    Seen.reserve(Pieces.size());
    int32_t PullCount = 0;
    for (const QString& Piece : Pieces) {
        if (!IsVocabularyClass(Piece))
            throw fw::Exception(QStringLiteral("Invalid CSS class detected: ") + Piece);
        // Two floats cannot both win, and a doubled float is reported as such, not as a duplicate.
        if (Piece == QLatin1StringView("pull-left") || Piece == QLatin1StringView("pull-right")) {
            if (++PullCount >= 2)
                throw fw::Exception(QStringLiteral("Only one of pull-left or pull-right is allowed."));
        }
        // An unchanged size after the insert means the piece was already there, which saves a
        // separate lookup.
        const qsizetype Before = Seen.size();
        Seen.insert(Piece);
        if (Seen.size() == Before)
            throw fw::Exception(QStringLiteral("Duplicate CSS class detected: ") + Piece);
    }
    return Pieces.join(u' ');
}

// Checks the value into a local first, so a refused string leaves the stored one and the values
// untouched. OnChange is raised even when the text is the same as before.
void TQuarvelCSS::SetCSSClasses(const QString& Value)
{
    QString Checked;
    try {
        Checked = ValidateCSSClasses(Value);
    } catch (const fw::Exception&) {
        // Strings that ParseCSSString, Assign or the rewrite from Values stored unvalidated end
        // up in form files too; refusing them while the form is read would make it unloadable.
        if (!IsOwnerReading())
            throw;
        // This stores the string, reads the values and raises OnChange itself, hence the return
        // right after it.
        ParseCSSString(Value);
        return;
    }
    StoreClasses(Checked);
    if (!FUpdating)
        UpdateValuesFromCSS();
    DoChange();
}

// Trims the ends only; inner blanks and unknown classes are kept. OnChange is left to the caller.
void TQuarvelCSS::StoreUnvalidated(const QString& Value)
{
    StoreClasses(fw::Trim(Value));
    if (!FUpdating)
        UpdateValuesFromCSS();
}

// The hash must change together with the string, which is why all writes come through here. The
// two notes are sent only when the text really differs, so storing the same string again does not
// report a layout change.
void TQuarvelCSS::StoreClasses(const QString& Value)
{
    const bool Changed = FCSSClasses != Value;
    FCSSClasses = Value;
    FCSSClassesHash = qHash(FCSSClasses);
    if (Changed) {
        fw::NoteLayoutInputChange();
        NoteClassChange();
    }
}

// Entry point without validation: classes outside the vocabulary stay in the string, and the
// reader skips them.
void TQuarvelCSS::ParseCSSString(const QString& CSSString)
{
    StoreUnvalidated(CSSString);
    DoChange();
}

QString TQuarvelCSS::GetEffectiveCSS() const
{
    return fw::Trim(FCSSClasses);
}

void TQuarvelCSS::SetBeginNewRow(TQuarvelBreakpoint Value)
{
    if (FBeginNewRow == Value)
        return;
    FBeginNewRow = Value;
    fw::NoteLayoutInputChange(); // the grid's pass breaks its rows by it
    DoChange();
}

// Separate from the vertical alignment held in the values: this one is not expressed as a class,
// and neither direction of the string conversion touches it.
void TQuarvelCSS::SetVerticalAlign(TQuarvelVerticalAlign Value)
{
    if (FVerticalAlign == Value)
        return;
    FVerticalAlign = Value;
    fw::NoteLayoutInputChange(); // the grid's pass places and stretches by it
    DoChange();
}

void TQuarvelCSS::DoChange()
{
    if (FOnChange)
        FOnChange(this);
}

bool TQuarvelCSS::IsOwnerReading() const
{
    return FOwnerControl && FOwnerControl->ComponentState().testFlag(fw::csReading);
}

// False without an owner control, so code that runs after a positive answer may use FOwnerControl
// without a null check. The breakpoint methods further down rely on this.
bool TQuarvelCSS::IsOwnerDesigning() const
{
    return FOwnerControl && FOwnerControl->ComponentState().testFlag(fw::csDesigning);
}

// ---------------------------------------------------------------- string to values

void TQuarvelCSS::UpdateValuesFromCSS()
{
    // The flag is held until the method returns. The fields below are written directly because the
    // setters would rebuild the string while it is still being read.
    fw::TFlagScope Updating(FUpdating);

    TQuarvelCSSColumns& C = *FValues->FColumns;
    TQuarvelCSSSpacing& M = *FValues->FMargins;
    TQuarvelCSSSpacing& P = *FValues->FPadding;
    // Start from defaults so that a class taken out of the string also leaves the values. The
    // default span is 12, so a string with no column class gains col-12 at the next rewrite.
    C.FColAll = 12;
    C.FColAuto = false;
    C.FFillRow = false;
    C.FColXS = C.FColSM = C.FColMD = C.FColLG = C.FColXL = 0;
    M.Reset();
    P.Reset();
    FValues->FHAlign = TQuarvelCSSHAlign::haNone;
    FValues->FVAlign = TQuarvelCSSVAlign::vaAlignNone;
    FValues->FHeightMode = TQuarvelCSSHeightMode::hmDefault;
    FValues->FHeightValue = 0;
    FValues->FMinWidth = 0;
    FValues->FMaxWidth = 0;

    // Each row is a prefix, an optional suffix and the field the number goes to; the first row
    // that matches wins, so the order is part of the reading.
    struct TNumberRow {
        QLatin1StringView Prefix;
        QLatin1StringView Suffix;
        int32_t* Field;
    };
    const TNumberRow ColumnRows[] = {
        { QLatin1StringView("col-xl-"), {}, &C.FColXL },
        { QLatin1StringView("col-lg-"), {}, &C.FColLG },
        { QLatin1StringView("col-md-"), {}, &C.FColMD },
        { QLatin1StringView("col-sm-"), {}, &C.FColSM },
        { QLatin1StringView("col-xs-"), {}, &C.FColXS },
    };
    const TNumberRow SpacingRows[] = {
        { QLatin1StringView("ml-"), {}, &M.FLeft },
        { QLatin1StringView("mr-"), {}, &M.FRight },
        { QLatin1StringView("mt-"), {}, &M.FTop },
        { QLatin1StringView("mb-"), {}, &M.FBottom },
        { QLatin1StringView("m-"), {}, &M.FAll },
        { QLatin1StringView("pl-"), {}, &P.FLeft },
        { QLatin1StringView("pr-"), {}, &P.FRight },
        { QLatin1StringView("pt-"), {}, &P.FTop },
        { QLatin1StringView("pb-"), {}, &P.FBottom },
        { QLatin1StringView("p-"), {}, &P.FAll },
    };
    // The field is written only on a match. Pieces are read from left to right, so the last of
    // several wins: "mt-1 mt-3" gives a top margin of 3.
    const auto MatchRow = [](const QString& Piece, const TNumberRow& Row) {
        int32_t N = 0;
        const bool Ok = Row.Suffix.isEmpty() ? ReadPrefixedInteger(Piece, Row.Prefix, N)
                                             : ReadPrefixedIntegerWithSuffix(Piece, Row.Prefix, Row.Suffix, N);
        if (Ok)
            *Row.Field = N;
        return Ok;
    };
    const auto ReadPiece = [&](const QString& Piece) {
        for (const TNumberRow& Row : ColumnRows)
            if (MatchRow(Piece, Row))
                return;
        if (Piece == QLatin1StringView("col-auto") || Piece == QLatin1StringView("col")) {
            // Sets the same pair that SetColAuto(true) leaves behind, so both routes agree on how
            // automatic width is stored.
            C.FColAuto = true;
            C.FColAll = -1;
            return;
        }
        if (Piece == QLatin1StringView("col-fill-row")) {
            C.FFillRow = true;
            return;
        }
        if (MatchRow(Piece, { QLatin1StringView("col-"), {}, &C.FColAll }))
            return;
        for (const TNumberRow& Row : SpacingRows)
            if (MatchRow(Piece, Row))
                return;
        if (Piece == QLatin1StringView("pull-left")) {
            FValues->FHAlign = TQuarvelCSSHAlign::haLeft;
            return;
        }
        // Both spellings mean centred, but only one is written back: after a rewrite, mx-auto has
        // become "d-flex justify-content-center".
        if (Piece == QLatin1StringView("justify-content-center") || Piece == QLatin1StringView("mx-auto")) {
            FValues->FHAlign = TQuarvelCSSHAlign::haCenter;
            return;
        }
        if (Piece == QLatin1StringView("pull-right")) {
            FValues->FHAlign = TQuarvelCSSHAlign::haRight;
            return;
        }
        if (Piece == QLatin1StringView("align-top")) {
            FValues->FVAlign = TQuarvelCSSVAlign::vaAlignTop;
            return;
        }
        if (Piece == QLatin1StringView("align-middle")) {
            FValues->FVAlign = TQuarvelCSSVAlign::vaAlignMiddle;
            return;
        }
        if (Piece == QLatin1StringView("align-bottom")) {
            FValues->FVAlign = TQuarvelCSSVAlign::vaAlignBottom;
            return;
        }
        int32_t N = 0;
        if (ReadPrefixedInteger(Piece, QLatin1StringView("vh-"), N)) {
            FValues->FHeightMode = TQuarvelCSSHeightMode::hmViewportHeight;
            FValues->FHeightValue = N;
            return;
        }
        // The suffix decides the unit: h-50px is 50 pixels and h-50 is 50 percent. The percentage
        // reading below cannot take the first form, since "50px" is not an integer.
        if (ReadPrefixedIntegerWithSuffix(Piece, QLatin1StringView("h-"), QLatin1StringView("px"), N)) {
            FValues->FHeightMode = TQuarvelCSSHeightMode::hmPixels;
            FValues->FHeightValue = N;
            return;
        }
        if (ReadPrefixedInteger(Piece, QLatin1StringView("h-"), N)) {
            FValues->FHeightMode = TQuarvelCSSHeightMode::hmPercentage;
            FValues->FHeightValue = N;
            return;
        }
        if (MatchRow(Piece, { QLatin1StringView("min-w-"), QLatin1StringView("px"), &FValues->FMinWidth }))
            return;
        // Last attempt, so the result is ignored: a piece that matches nothing is not an error and
        // simply has no value of its own.
        MatchRow(Piece, { QLatin1StringView("max-w-"), QLatin1StringView("px"), &FValues->FMaxWidth });
    };

    for (const QString& Piece : SplitCSSClasses(FCSSClasses))
        ReadPiece(Piece);
}

// ---------------------------------------------------------------- values to string

void TQuarvelCSS::UpdateCSSFromValues()
{
    const QString Old = FCSSClasses;
    // Empty pieces are kept so that runs of blanks between the surviving classes come through
    // unchanged.
    QStringList Pieces = SplitCSSClasses(Old, Qt::KeepEmptyParts);
    // Survivors keep their order and the written classes follow in a fixed order. With "btn mt-2
    // text-center" and the top margin set to 3, "btn text-center" remains and the result is "btn
    // text-center col-12 mt-3".
    Pieces.removeIf(IsRewrittenClass);

    const TQuarvelCSSColumns* C = FValues->Columns();
    if (C->ColAuto() || C->ColAll() == -1)
        Pieces.append(QStringLiteral("col-auto"));
    else if (C->ColAll() > 0)
        Pieces.append(QStringLiteral("col-") + QString::number(C->ColAll()));
    if (C->FillRow())
        Pieces.append(QStringLiteral("col-fill-row"));
    const std::pair<const char*, int32_t> Spans[] = { { "col-xs-", C->ColXS() }, { "col-sm-", C->ColSM() },
        { "col-md-", C->ColMD() }, { "col-lg-", C->ColLG() }, { "col-xl-", C->ColXL() } };
    for (const auto& [Prefix, Span] : Spans)
        if (Span > 0)
            Pieces.append(QString::fromLatin1(Prefix) + QString::number(Span));

    AppendSpacing(Pieces, FValues->Margins(), "m-", "ml-", "mr-", "mt-", "mb-");
    AppendSpacing(Pieces, FValues->Padding(), "p-", "pl-", "pr-", "pt-", "pb-");

    switch (FValues->HAlign()) {
    case TQuarvelCSSHAlign::haLeft:
        Pieces.append(QStringLiteral("pull-left"));
        break;
    case TQuarvelCSSHAlign::haCenter:
        // In CSS, justify-content acts on the children of a flex or grid container, so centring
        // needs d-flex beside it.
        Pieces.append(QStringLiteral("d-flex"));
        Pieces.append(QStringLiteral("justify-content-center"));
        break;
    case TQuarvelCSSHAlign::haRight:
        Pieces.append(QStringLiteral("pull-right"));
        break;
    case TQuarvelCSSHAlign::haNone:
        break;
    }
    switch (FValues->VAlign()) {
    case TQuarvelCSSVAlign::vaAlignTop:
        Pieces.append(QStringLiteral("align-top"));
        break;
    case TQuarvelCSSVAlign::vaAlignMiddle:
        Pieces.append(QStringLiteral("align-middle"));
        break;
    case TQuarvelCSSVAlign::vaAlignBottom:
        Pieces.append(QStringLiteral("align-bottom"));
        break;
    case TQuarvelCSSVAlign::vaAlignNone:
        break;
    }
    const int32_t Height = FValues->HeightValue();
    // Without a positive height the mode alone writes nothing.
    if (Height > 0) {
        switch (FValues->HeightMode()) {
        case TQuarvelCSSHeightMode::hmPercentage:
            Pieces.append(QStringLiteral("h-") + QString::number(Height));
            break;
        case TQuarvelCSSHeightMode::hmViewportHeight:
            Pieces.append(QStringLiteral("vh-") + QString::number(Height));
            break;
        case TQuarvelCSSHeightMode::hmPixels:
            Pieces.append(QStringLiteral("h-") + QString::number(Height) + QStringLiteral("px"));
            break;
        case TQuarvelCSSHeightMode::hmDefault:
            break;
        }
    }
    if (FValues->MinWidth() > 0)
        Pieces.append(QStringLiteral("min-w-") + QString::number(FValues->MinWidth()) + QStringLiteral("px"));
    if (FValues->MaxWidth() > 0)
        Pieces.append(QStringLiteral("max-w-") + QString::number(FValues->MaxWidth()) + QStringLiteral("px"));

    // The trim matters because of the kept empty pieces: an empty old string splits into one of
    // them, and joining it with col-12 gives " col-12" with a leading blank.
    StoreClasses(fw::Trim(Pieces.join(u' ')));
    // Setting a value that leads to the same text, such as a height while the mode is hmDefault,
    // raises no OnChange.
    if (FCSSClasses != Old)
        DoChange();
}

// ---------------------------------------------------------------- design breakpoint

bool TQuarvelCSS::IsDesignModeBreakpointStored() const
{
    return IsOwnerDesigning() && !FDesignModeBreakpoint.isEmpty();
}

// Stores the value as given, without lowering or checking it, and without passing it on, resizing
// anything or raising OnChange.
void TQuarvelCSS::SetDesignModeBreakpointInternal(const QString& Value)
{
    if (FDesignModeBreakpoint == Value)
        return;
    fw::TFlagScope Synchronizing(FSynchronizing);
    FDesignModeBreakpoint = Value;
}

void TQuarvelCSS::SetDesignModeBreakpoint(const QString& Value)
{
    // The breakpoint exists only at design time; elsewhere any assignment clears it, whatever the
    // value.
    if (!IsOwnerDesigning()) {
        FDesignModeBreakpoint.clear();
        return;
    }
    // The value comes from another control's PropagateDesignModeBreakpoint, already normalised. It
    // is only stored, since passing it on again would make the controls answer each other and
    // resize the surface repeatedly.
    if (FSynchronizing) {
        FDesignModeBreakpoint = Value;
        return;
    }
    const QString V = fw::Trim(Value).toLower();
    if (!V.isEmpty() && !BreakpointNames().contains(V))
        throw fw::Exception(QStringLiteral("Invalid breakpoint value: %1. Valid values are: xs, sm, md, lg, xl, xxl, "
                                           "or empty string.")
                                .arg(Value));
    // Compared after trimming and lowering, so " MD " is no change when md is already set.
    if (V == FDesignModeBreakpoint)
        return;
    FDesignModeBreakpoint = V;
    // An empty value is passed on too, which clears the preview on the other controls, but it does
    // not resize the surface.
    PropagateDesignModeBreakpoint(V);
    if (!V.isEmpty()) {
        // A grid's preview gives the form back its first width later: note it before any resize.
        if (auto* Grid = qobject_cast<TQuarvelLayout*>(FOwnerControl))
            Grid->RememberFormWidthBeforePreview();
        ResizeDesignSurface(V);
    }
    DoChange();
}

void TQuarvelCSS::PropagateDesignModeBreakpoint(const QString& Value)
{
    fw::TComponent* Form = FOwnerControl->Owner();
    if (!Form)
        return;
    for (int32_t I = 0; I < Form->ComponentCount(); ++I) {
        auto* Other = dynamic_cast<TControl*>(Form->Components(I));
        if (!Other || Other == FOwnerControl)
            continue;
        // Controls are recognised by a published QuarvelCSS property of class kind rather than by
        // a common base class, so any control with such a property takes part.
        const fw::TPropInfo* Info = fw::GetPropInfo(Other, QStringLiteral("QuarvelCSS"));
        if (!Info || Info->Kind != fw::TPropKind::pkClass)
            continue;
        auto* OtherCSS = dynamic_cast<TQuarvelCSS*>(fw::ReadProp(Other, *Info).value<QObject*>());
        if (!OtherCSS || OtherCSS->FDesignModeBreakpoint == Value)
            continue;
        // Raised on the other object, not on this one, so that its setter takes the store-only
        // path. The scope ends with each pass of the loop, which releases the flag before the next
        // control.
        fw::TFlagScope Synchronizing(OtherCSS->FSynchronizing);
        fw::SetStrProp(OtherCSS, QStringLiteral("DesignModeBreakpoint"), Value);
    }
}

// Needs a non-null FOwnerControl and a known breakpoint name, both ensured by
// SetDesignModeBreakpoint; an unknown name would give a width of 0.
void TQuarvelCSS::ResizeDesignSurface(const QString& Value)
{
    const int32_t Width = DesignSurfaceWidth(Value);
    // A frame being designed is the owner of its controls; on a form the surface is the form.
    if (auto* Frame = dynamic_cast<TControl*>(FOwnerControl->Owner())) {
        Frame->SetWidth(float(Width));
        return;
    }
    fw::TFmxObject* Top = FOwnerControl->Parent();
    if (!Top)
        return;
    // Climbs to the topmost parent, which may be a form or a plain control; the two take their
    // width in different types. A control without a parent has no surface to resize.
    while (Top->Parent())
        Top = Top->Parent();
    if (auto* Form = dynamic_cast<fw::TCommonCustomForm*>(Top))
        Form->SetWidth(Width);
    else if (auto* Control = dynamic_cast<TControl*>(Top))
        Control->SetWidth(float(Width));
}

// ---------------------------------------------------------------- grid colour schemes

void GetGridColorSchemeColors(TQuarvelGridColorScheme Scheme, fw::TAlphaColor& HeaderBackground,
    fw::TAlphaColor& HeaderFont, fw::TAlphaColor& Background, fw::TAlphaColor& Font)
{
    struct TRow {
        fw::TAlphaColor HeaderBackground, HeaderFont, Background, Font;
    };
    // In enumeration order; gcsCustom repeats gcsDefault.
    static const TRow Rows[] = {
        { 0xFFE9ECEF, 0xFF495057, 0xFFFFFFFF, 0xFF212529 }, // gcsDefault
        { 0xFF0D6EFD, 0xFFFFFFFF, 0xFFCFE2FF, 0xFF084298 }, // gcsPrimary
        { 0xFF6C757D, 0xFFFFFFFF, 0xFFE2E3E5, 0xFF41464B }, // gcsSecondary
        { 0xFF198754, 0xFFFFFFFF, 0xFFD1E7DD, 0xFF0F5132 }, // gcsSuccess
        { 0xFFDC3545, 0xFFFFFFFF, 0xFFF5C2C7, 0xFF842029 }, // gcsDanger
        { 0xFFFFC107, 0xFF000000, 0xFFFFF3CD, 0xFF664D03 }, // gcsWarning
        { 0xFF0DCAF0, 0xFF000000, 0xFFB3E5FC, 0xFF055160 }, // gcsInfo
        { 0xFFE9ECEF, 0xFF495057, 0xFFF8F9FA, 0xFF495057 }, // gcsLight
        { 0xFF212529, 0xFFFFFFFF, 0xFF343A40, 0xFFFFFFFF }, // gcsDark
        { 0xFFE9ECEF, 0xFF495057, 0xFFFFFFFF, 0xFF212529 }, // gcsCustom
    };
    // The conversion to an unsigned type turns a negative value into a very large one, so a single
    // comparison covers both ends. For a scheme outside the table the four outputs keep what the
    // caller put in them.
    const auto Index = size_t(Scheme);
    if (Index >= std::size(Rows))
        return;
    HeaderBackground = Rows[Index].HeaderBackground;
    HeaderFont = Rows[Index].HeaderFont;
    Background = Rows[Index].Background;
    Font = Rows[Index].Font;
}

// ---------------------------------------------------------------- host form

fw::TCommonCustomForm* FindVisibleForm()
{
    // Prefers the active form, then the main form, then the first visible one in the screen's
    // list. A hidden candidate is passed over, and the result is null when nothing is visible, so
    // callers have to check it.
    fw::TScreen* Screen = fw::Screen;
    if (!Screen)
        return nullptr;
    if (fw::TCommonCustomForm* Active = Screen->ActiveForm(); Active && Active->Visible())
        return Active;
    if (fw::TCommonCustomForm* Main = fw::Application->MainForm(); Main && Main->Visible())
        return Main;
    for (int32_t I = 0; I < Screen->FormCount(); ++I)
        if (fw::TCommonCustomForm* Form = Screen->Forms(I); Form && Form->Visible())
            return Form;
    return nullptr;
}

} // namespace Quarvel

#include "moc_Quarvel.Types.cpp"
