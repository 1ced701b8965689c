/*
 * Reads and writes the class string of a control through one class object, looked up afresh on
 * each call. Queries take the path that makes nothing, while writers take the one that may create
 * the object in the control's layout data. The add, remove, toggle and clear routines read the
 * effective string, edit it as text and store it whole through SetCSS; the column routines replace
 * the list through the validating setter instead. When no object can be had, queries answer empty
 * or false and writers do nothing.
 */
#include "core/Quarvel.Helpers.h"

#include "core/Quarvel.Layout.h"

#include "framework/Controls.h"
#include "framework/Reflection.h"

#include <QStringList>

namespace Quarvel {

namespace {

// Takes the null that GetCSSObject may return, so the column overloads need no check of their own.
// An exception from the setter passes through to their caller.
void SetValidatedClasses(TQuarvelCSS* CSS, const QString& Classes)
{
    if (CSS)
        CSS->SetCSSClasses(Classes);
}

} // namespace

// Needs a non-null control; both callers test that first. The declared class is compared for
// identity, so a property declared as a descendant of TQuarvelCSS counts as not published.
TQuarvelCSS* TControlCSSHelper::PublishedCSS(fw::TControl* Control)
{
    try {
        const fw::TPropInfo* Info = fw::GetPropInfo(Control, QStringLiteral("QuarvelCSS"));
        if (!Info || Info->ObjectClass != &TQuarvelCSS::staticMetaObject)
            return nullptr;
        return dynamic_cast<TQuarvelCSS*>(fw::ReadProp(Control, *Info).value<QObject*>());
    } catch (const std::exception&) {
        return nullptr; // A failing lookup counts as none published.
    }
}

TQuarvelCSS* TControlCSSHelper::FindCSSObject(fw::TControl* Control)
{
    if (!Control || Control->ComponentState().testFlag(fw::csDestroying))
        return nullptr;
    if (TQuarvelCSS* Published = PublishedCSS(Control))
        return Published;
    const TQuarvelControlData* Data = GetControlData(Control);
    return Data ? Data->QuarvelCSS() : nullptr;
}

// Follows the same order as FindCSSObject, but ends by making what is absent. The published object
// is tried before the tag object is looked at, so a control that publishes one is served even if
// its tag holds something foreign.
TQuarvelCSS* TControlCSSHelper::GetCSSObject(fw::TControl* Control)
{
    if (!Control || Control->ComponentState().testFlag(fw::csDestroying))
        return nullptr;
    if (TQuarvelCSS* Published = PublishedCSS(Control))
        return Published;
    // The class object shares the layout data's record; a foreign tag object is left alone.
    if (Control->TagObject() && !GetControlData(Control))
        return nullptr;
    // Reached only with an empty tag object or one that already is layout data, so nothing foreign
    // is displaced.
    TQuarvelControlData* Data = EnsureControlData(Control);
    return Data ? Data->EnsureQuarvelCSS(Control) : nullptr;
}

QString TControlCSSHelper::GetCSS(fw::TControl* Control)
{
    const TQuarvelCSS* CSS = FindCSSObject(Control);
    return CSS ? CSS->GetEffectiveCSS() : QString();
}

QString TControlCSSHelper::GetComputedCSS(fw::TControl* Control)
{
    return GetCSS(Control);
}

void TControlCSSHelper::SetCSS(fw::TControl* Control, const QString& CSSString)
{
    if (TQuarvelCSS* CSS = GetCSSObject(Control))
        CSS->ParseCSSString(CSSString);
}

bool TControlCSSHelper::HasCSSClass(fw::TControl* Control, const QString& ClassName)
{
    for (const QString& Piece : SplitCSSClasses(GetCSS(Control)))
        if (Piece.compare(ClassName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void TControlCSSHelper::AddCSSClass(fw::TControl* Control, const QString& ClassName)
{
    if (HasCSSClass(Control, ClassName))
        return;
    const QString Current = GetCSS(Control);
    // The empty test avoids a leading blank: "col-6" plus "mt-2" gives "col-6 mt-2", and an empty
    // string gives just "mt-2".
    SetCSS(Control, Current.isEmpty() ? ClassName : Current + u' ' + ClassName);
}

// Rebuilds the string from the classes that differ, so duplicates go together: removing "a" from
// "a b A" leaves "b". The result is stored even when nothing matched.
void TControlCSSHelper::RemoveCSSClass(fw::TControl* Control, const QString& ClassName)
{
    QStringList Kept;
    for (const QString& Piece : SplitCSSClasses(GetCSS(Control)))
        if (Piece.compare(ClassName, Qt::CaseInsensitive) != 0)
            Kept.append(Piece);
    SetCSS(Control, Kept.join(u' '));
}

// Removal takes out every duplicate and adding appends, so toggling "a" twice on "a b" ends as "b
// a".
void TControlCSSHelper::ToggleCSSClass(fw::TControl* Control, const QString& ClassName)
{
    if (HasCSSClass(Control, ClassName))
        RemoveCSSClass(Control, ClassName);
    else
        AddCSSClass(Control, ClassName);
}

void TControlCSSHelper::ClearCSSClasses(fw::TControl* Control)
{
    SetCSS(Control, QString());
}

void TControlCSSHelper::SetColumn(fw::TControl* Control, int32_t Size)
{
    SetValidatedClasses(GetCSSObject(Control), QStringLiteral("col-%1").arg(Size));
}

void TControlCSSHelper::SetColumn(fw::TControl* Control, int32_t Size, int32_t SmallSize)
{
    // Each arg call fills the lowest marker left, so the order of the calls matters: 12 and 6 give
    // "col-12 col-sm-6".
    SetValidatedClasses(GetCSSObject(Control), QStringLiteral("col-%1 col-sm-%2").arg(Size).arg(SmallSize));
}

void TControlCSSHelper::SetColumn(fw::TControl* Control, int32_t Size, int32_t SmallSize, int32_t MediumSize)
{
    SetValidatedClasses(
        GetCSSObject(Control), QStringLiteral("col-%1 col-sm-%2 col-md-%3").arg(Size).arg(SmallSize).arg(MediumSize));
}

void TControlCSSHelper::SetColumn(
    fw::TControl* Control, int32_t Size, int32_t SmallSize, int32_t MediumSize, int32_t LargeSize)
{
    SetValidatedClasses(GetCSSObject(Control),
        QStringLiteral("col-%1 col-sm-%2 col-md-%3 col-lg-%4").arg(Size).arg(SmallSize).arg(MediumSize).arg(LargeSize));
}

void TControlCSSHelper::SetColumn(
    fw::TControl* Control, int32_t Size, int32_t SmallSize, int32_t MediumSize, int32_t LargeSize, int32_t XLargeSize)
{
    SetValidatedClasses(GetCSSObject(Control),
        QStringLiteral("col-%1 col-sm-%2 col-md-%3 col-lg-%4 col-xl-%5")
            .arg(Size)
            .arg(SmallSize)
            .arg(MediumSize)
            .arg(LargeSize)
            .arg(XLargeSize));
}

void TControlCSSHelper::StartNewRow(fw::TControl* Control, bool Value)
{
    // Both arms are TQuarvelBreakpoint values, so this calls the other overload and does not
    // recurse.
    StartNewRow(Control, Value ? TQuarvelBreakpoint::bpAlways : TQuarvelBreakpoint::bpNever);
}

void TControlCSSHelper::StartNewRow(fw::TControl* Control, TQuarvelBreakpoint Breakpoint)
{
    if (TQuarvelCSS* CSS = GetCSSObject(Control))
        CSS->SetBeginNewRow(Breakpoint);
}

void TControlCSSHelper::OptimizeForRowSharing(fw::TControl* Control)
{
    TQuarvelCSS* CSS = GetCSSObject(Control);
    if (!CSS)
        return;
    // Works on the stored list rather than the effective string the text routines read. Other
    // spans stay: "col-sm-12 col-md-4" becomes "col-sm-6 col-md-4".
    QString Classes = CSS->CSSClasses();
    Classes.replace(QStringLiteral("col-xs-12"), QStringLiteral("col-xs-6"));
    Classes.replace(QStringLiteral("col-sm-12"), QStringLiteral("col-sm-6"));
    CSS->SetCSSClasses(Classes);
}

} // namespace Quarvel
