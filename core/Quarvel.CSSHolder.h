#pragma once
// A component's own class object, written once: TQuarvelCSSHolder owns the object for the whole
// life of its component, and TQuarvelCSSClient gives a component the published accessors (the class
// object and its place in a grid) and the class-string routines of its grid record beside its
// framework base.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace fw {
class TControl;
} // namespace fw

namespace Quarvel {

class TQuarvelCSS;

/// Owns a component's class object. The object is made with the holder and outlives it until the
/// component's framework base destructor has run: that destructor leaves the grid, and the grid
/// still reads the child's class object then. So the getter never answers nullptr and never makes
/// a new object while its component goes.
class TQuarvelCSSHolder {
public:
    explicit TQuarvelCSSHolder(fw::TControl* AOwner);
    ~TQuarvelCSSHolder();
    TQuarvelCSSHolder(const TQuarvelCSSHolder&) = delete;
    TQuarvelCSSHolder& operator=(const TQuarvelCSSHolder&) = delete;

    TQuarvelCSS* Get() const noexcept { return FCSS; }
    TQuarvelCSS* operator->() const noexcept { return FCSS; }
    operator TQuarvelCSS*() const noexcept { return FCSS; }

    /// Copies Value's settings into the owned object; nullptr and the object itself change nothing.
    void Assign(TQuarvelCSS* Value) const;

private:
    fw::TControl* FOwner;
    TQuarvelCSS* FCSS;
};

/// How a component writes its place in a grid: as a record the grid reads (controls), or, for
/// containers, also with a full refresh of the grid parent, which brings a control hidden by a
/// collapsed section back.
enum class TQuarvelIndexWrite : uint8_t { iwRecord, iwGridRefresh };

/// The published accessors every suite component repeats, for a component to derive from beside
/// (after) its framework base and pass itself to.
class TQuarvelCSSClient {
public:
    /// The component's own class object; the setter copies, nullptr changes nothing.
    TQuarvelCSS* QuarvelCSS() const noexcept { return FQuarvelCSS; }
    void SetQuarvelCSS(TQuarvelCSS* Value) { FQuarvelCSS.Assign(Value); }
    /// Place in a grid; -1 (the default) for none.
    int32_t LayoutIndex() const;
    void SetLayoutIndex(int32_t Value);

    /// The class string the component's grid keeps for it, item by item, ignoring ASCII case; they
    /// do nothing (and find nothing) while the component is not in a grid.
    void AddCSSClass(const QString& CSSClass);
    void RemoveCSSClass(const QString& CSSClass);
    void ToggleCSSClass(const QString& CSSClass);
    bool HasCSSClass(const QString& CSSClass) const;
    void ReplaceCSSClass(const QString& OldClass, const QString& NewClass);
    QStringList GetCSSClasses() const;

protected:
    explicit TQuarvelCSSClient(fw::TControl* AOwner, TQuarvelIndexWrite AIndexWrite = TQuarvelIndexWrite::iwRecord)
        : FQuarvelCSS(AOwner)
        , FIndexWrite(AIndexWrite)
    {
    }
    ~TQuarvelCSSClient() = default;

    TQuarvelCSSHolder FQuarvelCSS;

private:
    TQuarvelIndexWrite FIndexWrite;
};

} // namespace Quarvel
