#pragma once
// Class-string routines for any control: they find the control's class object by its published
// QuarvelCSS, or keep one in the control's layout data when it publishes none. Components publish
// methods of the same names that forward here.

#include "core/Quarvel.Types.h"

namespace fw {
class TControl;
}

namespace Quarvel {

struct TControlCSSHelper {
    /// The control's published QuarvelCSS (declared exactly as TQuarvelCSS), else the class object
    /// kept in its layout data, made on first use. nullptr for a nil or dying control, or when
    /// its tag object holds a foreign object.
    static TQuarvelCSS* GetCSSObject(fw::TControl* Control);

    /// The trimmed class string, empty without a class object.
    static QString GetCSS(fw::TControl* Control);
    /// Stores any text unvalidated (ParseCSSString), reads it into Values and fires OnChange.
    static void SetCSS(fw::TControl* Control, const QString& CSSString);
    /// Appends the class unless HasCSSClass finds it; unvalidated.
    static void AddCSSClass(fw::TControl* Control, const QString& ClassName);
    /// Drops every class equal to ClassName ignoring case, collapsing blanks; unvalidated.
    static void RemoveCSSClass(fw::TControl* Control, const QString& ClassName);
    /// Whether a class of the string equals ClassName ignoring case. Makes no class object.
    static bool HasCSSClass(fw::TControl* Control, const QString& ClassName);
    static void ToggleCSSClass(fw::TControl* Control, const QString& ClassName);
    static void ClearCSSClasses(fw::TControl* Control);
    /// Same as GetCSS.
    static QString GetComputedCSS(fw::TControl* Control);

    /// Replace the whole class list with column spans, through the validating setter: a span the
    /// vocabulary refuses raises and keeps the previous classes.
    static void SetColumn(fw::TControl* Control, int32_t Size);
    static void SetColumn(fw::TControl* Control, int32_t Size, int32_t SmallSize);
    static void SetColumn(fw::TControl* Control, int32_t Size, int32_t SmallSize, int32_t MediumSize);
    static void SetColumn(
        fw::TControl* Control, int32_t Size, int32_t SmallSize, int32_t MediumSize, int32_t LargeSize);
    static void SetColumn(fw::TControl* Control, int32_t Size, int32_t SmallSize, int32_t MediumSize, int32_t LargeSize,
        int32_t XLargeSize);

    /// BeginNewRow: bpAlways when Value, else bpNever.
    static void StartNewRow(fw::TControl* Control, bool Value);
    static void StartNewRow(fw::TControl* Control, TQuarvelBreakpoint Breakpoint);

    /// Halves the full-width spans of the two narrowest breakpoints ("col-xs-12", "col-sm-12"),
    /// through the validating setter; fires OnChange even when nothing was replaced.
    static void OptimizeForRowSharing(fw::TControl* Control);

private:
    /// The class object without making one: the published one, or the one already kept in the
    /// layout data. Read-only routines use it, so asking leaves nothing behind.
    static TQuarvelCSS* FindCSSObject(fw::TControl* Control);
    static TQuarvelCSS* PublishedCSS(fw::TControl* Control);
};

} // namespace Quarvel
