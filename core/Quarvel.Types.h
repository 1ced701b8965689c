#pragma once
// The suite's shared types: the class-string object TQuarvelCSS with its structured reading
// (TQuarvelCSSValues and its three groups), the enumerations every component publishes, the
// grid colour schemes, the image placement settings and the host-form lookup.

#include "framework/Classes.h"
#include "framework/Embedded.h"
#include "framework/Types.h"

#include <QHashFunctions>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

namespace fw {
class TControl;
class TCommonCustomForm;
class TCustomImageList;
class TImageLink;
} // namespace fw

namespace Quarvel {

class TQuarvelBadge;
class TQuarvelCSS;

// The suite's enumerations get a meta-object of their own (names for the form streams) in an
// inline namespace, so that Quarvel::TQuarvelBreakpoint still reads as it should.
inline namespace TypesEnums {
Q_NAMESPACE

/// The breakpoint at and below which a control starts a new grid row.
enum class TQuarvelBreakpoint : uint8_t { bpNever, bpAlways, bpXS, bpSM, bpMD, bpLG, bpXL, bpXXL };
Q_ENUM_NS(TQuarvelBreakpoint)

/// Placement of a control inside a taller grid row.
enum class TQuarvelVerticalAlign : uint8_t { vaStretch, vaTop, vaCenter, vaBottom };
Q_ENUM_NS(TQuarvelVerticalAlign)

enum class TQuarvelCSSHAlign : uint8_t { haNone, haLeft, haCenter, haRight };
Q_ENUM_NS(TQuarvelCSSHAlign)

enum class TQuarvelCSSVAlign : uint8_t { vaAlignNone, vaAlignTop, vaAlignMiddle, vaAlignBottom };
Q_ENUM_NS(TQuarvelCSSVAlign)

enum class TQuarvelCSSHeightMode : uint8_t { hmDefault, hmPercentage, hmViewportHeight, hmPixels };
Q_ENUM_NS(TQuarvelCSSHeightMode)

enum class TQuarvelImagePosition : uint8_t { ipLeft, ipRight, ipTop, ipBottom, ipCenter, ipLeftOfText, ipRightOfText };
Q_ENUM_NS(TQuarvelImagePosition)

enum class TQuarvelImageScale : uint8_t { isNormal, isFit, isFitWidth, isFitHeight, isStretch };
Q_ENUM_NS(TQuarvelImageScale)

enum class TQuarvelGridColorScheme : uint8_t {
    gcsDefault,
    gcsPrimary,
    gcsSecondary,
    gcsSuccess,
    gcsDanger,
    gcsWarning,
    gcsInfo,
    gcsLight,
    gcsDark,
    gcsCustom
};
Q_ENUM_NS(TQuarvelGridColorScheme)

} // namespace TypesEnums

// ---------------------------------------------------------------- layout index host

/// Implemented by a container that is not a grid (the paged grid) to hear that one of its
/// children's LayoutIndex changed.
class IQuarvelLayoutIndexHost {
public:
    virtual ~IQuarvelLayoutIndexHost() = default;
    virtual void LayoutIndexChanged(fw::TControl* Control, int32_t OldIndex, int32_t NewIndex) = 0;
};

// ---------------------------------------------------------------- numbers in class strings

/// Splits a class string into its classes. Blanks and control characters (every character up to
/// U+0020, which Trim cuts) all separate classes, so that no class changes when it is trimmed or
/// when a rewrite joins the classes with blanks. KeepEmptyParts gives a run of separators its empty
/// pieces, as the rewrite from Values keeps them.
QStringList SplitCSSClasses(const QString& Classes, Qt::SplitBehavior Behavior = Qt::SkipEmptyParts);
/// Reads "an integer" of the class vocabulary: an optional sign and ASCII decimal digits, within
/// the 32-bit range. Nothing else counts (no blanks, no hexadecimal, no grouping), whatever the
/// machine's locale, so that a form reads the same everywhere.
bool TryReadCSSInteger(const QString& S, int32_t& Value);
/// Reads a decimal number written inside a class string, always with '.' as the decimal
/// separator, whatever the process's format settings say.
bool TryReadCSSNumber(const QString& S, double& Value);

// ---------------------------------------------------------------- value objects
//
// Enumeration properties name their type with the inline namespace spelt out
// (Quarvel::TypesEnums::TQuarvelBreakpoint): only then does moc link the namespace's meta-object
// to the class, and without that link the enumeration's names are unknown to the form streams.

/// Column spans of a class string ("col-6", "col-md-4", "col-auto", "col-fill-row").
class TQuarvelCSSColumns : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(bool ColAuto READ ColAuto WRITE SetColAuto)
    Q_CLASSINFO("default:ColAuto", "False")
    Q_PROPERTY(int ColAll READ ColAll WRITE SetColAll)
    Q_CLASSINFO("default:ColAll", "12")
    Q_PROPERTY(bool FillRow READ FillRow WRITE SetFillRow)
    Q_CLASSINFO("default:FillRow", "False")
    Q_PROPERTY(int ColXS READ ColXS WRITE SetColXS)
    Q_CLASSINFO("default:ColXS", "0")
    Q_PROPERTY(int ColSM READ ColSM WRITE SetColSM)
    Q_CLASSINFO("default:ColSM", "0")
    Q_PROPERTY(int ColMD READ ColMD WRITE SetColMD)
    Q_CLASSINFO("default:ColMD", "0")
    Q_PROPERTY(int ColLG READ ColLG WRITE SetColLG)
    Q_CLASSINFO("default:ColLG", "0")
    Q_PROPERTY(int ColXL READ ColXL WRITE SetColXL)
    Q_CLASSINFO("default:ColXL", "0")
public:
    explicit TQuarvelCSSColumns(TQuarvelCSS* AOwner = nullptr);
    void Assign(fw::TPersistent* Source) override;

    /// Width from the content. By default False; True sets ColAll to -1, False turns -1 back to 12.
    bool ColAuto() const { return FColAuto; }
    void SetColAuto(bool Value);
    /// Span at every breakpoint, -1 for auto. By default 12; any value but -1 clears ColAuto.
    int32_t ColAll() const { return FColAll; }
    void SetColAll(int32_t Value);
    /// Share the rest of the row. By default False.
    bool FillRow() const { return FFillRow; }
    void SetFillRow(bool Value);
    /// Spans from a breakpoint up; 0 (the default) leaves them unset.
    int32_t ColXS() const { return FColXS; }
    void SetColXS(int32_t Value);
    int32_t ColSM() const { return FColSM; }
    void SetColSM(int32_t Value);
    int32_t ColMD() const { return FColMD; }
    void SetColMD(int32_t Value);
    int32_t ColLG() const { return FColLG; }
    void SetColLG(int32_t Value);
    int32_t ColXL() const { return FColXL; }
    void SetColXL(int32_t Value);

private:
    friend class TQuarvelCSS;
    void SetIntField(int32_t& Field, int32_t Value);
    void Changed();

    TQuarvelCSS* FOwner = nullptr;
    int32_t FColAll = 12;
    bool FColAuto = false;
    bool FFillRow = false;
    int32_t FColXS = 0;
    int32_t FColSM = 0;
    int32_t FColMD = 0;
    int32_t FColLG = 0;
    int32_t FColXL = 0;
};

/// Four sides and an overall value in spacing steps; the common ground of margins and padding.
class TQuarvelCSSSpacing : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(int All READ All WRITE SetAll)
    Q_CLASSINFO("default:All", "0")
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_CLASSINFO("default:Left", "0")
    Q_PROPERTY(int Right READ Right WRITE SetRight)
    Q_CLASSINFO("default:Right", "0")
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_CLASSINFO("default:Top", "0")
    Q_PROPERTY(int Bottom READ Bottom WRITE SetBottom)
    Q_CLASSINFO("default:Bottom", "0")
public:
    explicit TQuarvelCSSSpacing(TQuarvelCSS* AOwner = nullptr);
    /// Accepts only a source of the very same class: margins never take padding, nor the reverse.
    void Assign(fw::TPersistent* Source) override;

    /// Steps, 0 (the default) for none.
    int32_t All() const { return FAll; }
    void SetAll(int32_t Value);
    int32_t Left() const { return FLeft; }
    void SetLeft(int32_t Value);
    int32_t Right() const { return FRight; }
    void SetRight(int32_t Value);
    int32_t Top() const { return FTop; }
    void SetTop(int32_t Value);
    int32_t Bottom() const { return FBottom; }
    void SetBottom(int32_t Value);

private:
    friend class TQuarvelCSS;
    void SetField(int32_t& Field, int32_t Value);
    void Reset();

    TQuarvelCSS* FOwner = nullptr;
    int32_t FAll = 0;
    int32_t FLeft = 0;
    int32_t FRight = 0;
    int32_t FTop = 0;
    int32_t FBottom = 0;
};

/// Margin steps ("m-", "ml-", "mr-", "mt-", "mb-").
class TQuarvelCSSMargins : public TQuarvelCSSSpacing {
    Q_OBJECT
public:
    using TQuarvelCSSSpacing::TQuarvelCSSSpacing;
};

/// Padding steps ("p-", "pl-", "pr-", "pt-", "pb-").
class TQuarvelCSSPadding : public TQuarvelCSSSpacing {
    Q_OBJECT
public:
    using TQuarvelCSSSpacing::TQuarvelCSSSpacing;
};

/// The structured reading of a class string. Editing it rewrites the owner's class string.
class TQuarvelCSSValues : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(Quarvel::TQuarvelCSSColumns* Columns READ Columns WRITE SetColumns)
    Q_PROPERTY(Quarvel::TQuarvelCSSMargins* Margins READ Margins WRITE SetMargins)
    Q_PROPERTY(Quarvel::TQuarvelCSSPadding* Padding READ Padding WRITE SetPadding)
    Q_PROPERTY(Quarvel::TypesEnums::TQuarvelCSSHAlign HAlign READ HAlign WRITE SetHAlign)
    Q_CLASSINFO("default:HAlign", "haNone")
    Q_PROPERTY(Quarvel::TypesEnums::TQuarvelCSSVAlign VAlign READ VAlign WRITE SetVAlign)
    Q_CLASSINFO("default:VAlign", "vaAlignNone")
    Q_PROPERTY(Quarvel::TypesEnums::TQuarvelCSSHeightMode HeightMode READ HeightMode WRITE SetHeightMode)
    Q_CLASSINFO("default:HeightMode", "hmDefault")
    Q_PROPERTY(int HeightValue READ HeightValue WRITE SetHeightValue)
    Q_CLASSINFO("default:HeightValue", "0")
    Q_PROPERTY(int MinWidth READ MinWidth WRITE SetMinWidth)
    Q_CLASSINFO("default:MinWidth", "0")
    Q_PROPERTY(int MaxWidth READ MaxWidth WRITE SetMaxWidth)
    Q_CLASSINFO("default:MaxWidth", "0")
public:
    explicit TQuarvelCSSValues(TQuarvelCSS* AOwner = nullptr);
    void Assign(fw::TPersistent* Source) override;

    TQuarvelCSSColumns* Columns() const { return FColumns.get(); }
    void SetColumns(TQuarvelCSSColumns* Value) { FColumns->Assign(Value); }
    TQuarvelCSSMargins* Margins() const { return FMargins.get(); }
    void SetMargins(TQuarvelCSSMargins* Value) { FMargins->Assign(Value); }
    TQuarvelCSSPadding* Padding() const { return FPadding.get(); }
    void SetPadding(TQuarvelCSSPadding* Value) { FPadding->Assign(Value); }
    /// By default haNone.
    TQuarvelCSSHAlign HAlign() const { return FHAlign; }
    void SetHAlign(TQuarvelCSSHAlign Value);
    /// By default vaAlignNone.
    TQuarvelCSSVAlign VAlign() const { return FVAlign; }
    void SetVAlign(TQuarvelCSSVAlign Value);
    /// How HeightValue is read. By default hmDefault.
    TQuarvelCSSHeightMode HeightMode() const { return FHeightMode; }
    void SetHeightMode(TQuarvelCSSHeightMode Value);
    /// By default 0.
    int32_t HeightValue() const { return FHeightValue; }
    void SetHeightValue(int32_t Value);
    /// Pixels, 0 (the default) for none.
    int32_t MinWidth() const { return FMinWidth; }
    void SetMinWidth(int32_t Value);
    int32_t MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(int32_t Value);

private:
    friend class TQuarvelCSS;
    void Changed();

    TQuarvelCSS* FOwner = nullptr;
    // Inside the values, and they inside the class object: a grid pass reads them for every
    // child without chasing a pointer for each.
    fw::TEmbedded<TQuarvelCSSColumns> FColumns;
    fw::TEmbedded<TQuarvelCSSMargins> FMargins;
    fw::TEmbedded<TQuarvelCSSPadding> FPadding;
    TQuarvelCSSHAlign FHAlign = TQuarvelCSSHAlign::haNone;
    TQuarvelCSSVAlign FVAlign = TQuarvelCSSVAlign::vaAlignNone;
    TQuarvelCSSHeightMode FHeightMode = TQuarvelCSSHeightMode::hmDefault;
    int32_t FHeightValue = 0;
    int32_t FMinWidth = 0;
    int32_t FMaxWidth = 0;
};

// ---------------------------------------------------------------- the class-string object

namespace ClassChangeDetail {
inline uint64_t Stamp = 0;
}

/// Moves whenever a class string, or the vertical-alignment class a grid keeps for a control,
/// changes: a grid pass can tell whether what it read of them early on still holds at its end.
inline uint64_t ClassChangeStamp()
{
    return ClassChangeDetail::Stamp;
}

inline void NoteClassChange()
{
    ++ClassChangeDetail::Stamp;
}

/// The class string every component keeps and publishes as QuarvelCSS. Setting CSSClasses
/// validates it against the class vocabulary; Values follows the string, and editing Values
/// rewrites the string.
class TQuarvelCSS : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(Quarvel::TypesEnums::TQuarvelBreakpoint BeginNewRow READ BeginNewRow WRITE SetBeginNewRow)
    Q_CLASSINFO("default:BeginNewRow", "bpNever")
    Q_PROPERTY(QString CSSClasses READ CSSClasses WRITE SetCSSClasses)
    Q_PROPERTY(Quarvel::TypesEnums::TQuarvelVerticalAlign VerticalAlign READ VerticalAlign WRITE SetVerticalAlign)
    Q_CLASSINFO("default:VerticalAlign", "vaStretch")
    Q_PROPERTY(Quarvel::TQuarvelCSSValues* Values READ Values WRITE SetValues)
    Q_PROPERTY(QString DesignModeBreakpoint READ DesignModeBreakpoint WRITE SetDesignModeBreakpoint)
    Q_CLASSINFO("stored:DesignModeBreakpoint", "IsDesignModeBreakpointStored")
    Q_PROPERTY(QString Designer READ Designer STORED false)
public:
    explicit TQuarvelCSS(fw::TControl* AOwner);
    /// The indicator badge is only forgotten (its owner control frees it).
    ~TQuarvelCSS() override;
    /// From another class object: BeginNewRow, CSSClasses, VerticalAlign and DesignModeBreakpoint
    /// unvalidated, then Values (which rewrites the string), then OnChange.
    void Assign(fw::TPersistent* Source) override;
    fw::TPersistent* GetOwner() const override;

    /// The component this object belongs to (not owned); may be nullptr.
    fw::TControl* OwnerControl() const { return FOwnerControl; }

    /// Called with this object as Sender after each change. A grid replaces it with its own.
    const fw::TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(const fw::TNotifyEvent& Value) { FOnChange = Value; }

    /// By default bpNever. A change fires OnChange.
    TQuarvelBreakpoint BeginNewRow() const { return FBeginNewRow; }
    void SetBeginNewRow(TQuarvelBreakpoint Value);
    /// The class list. Setting it validates every class (raising with the first offender and
    /// changing nothing), stores the classes joined by single blanks, re-reads Values and fires
    /// OnChange, even for an unchanged string. By default empty.
    const QString& CSSClasses() const { return FCSSClasses; }
    void SetCSSClasses(const QString& Value);
    /// A hash of CSSClasses, kept with every change, for callers that only ask whether the
    /// string changed and would otherwise read it whole.
    size_t CSSClassesHash() const { return FCSSClassesHash; }
    /// By default vaStretch. A change fires OnChange.
    TQuarvelVerticalAlign VerticalAlign() const { return FVerticalAlign; }
    void SetVerticalAlign(TQuarvelVerticalAlign Value);
    TQuarvelCSSValues* Values() const { return FValues.get(); }
    void SetValues(TQuarvelCSSValues* Value) { FValues->Assign(Value); }
    /// Design-time preview breakpoint: empty or one of xs, sm, md, lg, xl, xxl; always empty at
    /// run time. Setting it at design time resizes the design surface and shares the value with
    /// every component of the form. Stored only at design time and only when not empty.
    const QString& DesignModeBreakpoint() const { return FDesignModeBreakpoint; }
    void SetDesignModeBreakpoint(const QString& Value);
    Q_INVOKABLE bool IsDesignModeBreakpointStored() const;
    /// Always "(Designer)"; never stored.
    QString Designer() const { return QStringLiteral("(Designer)"); }

    /// CSSClasses without surrounding white space.
    QString GetEffectiveCSS() const;
    /// Stores the trimmed string without validating it, reads it into Values, fires OnChange.
    void ParseCSSString(const QString& CSSString);
    /// Fires OnChange when a handler is assigned.
    void DoChange();
    /// Stores a breakpoint pushed in by a grid, without validation, propagation or OnChange.
    void SetDesignModeBreakpointInternal(const QString& Value);

    /// The design-time badge showing the control's layout index; nullptr at run time.
    TQuarvelBadge* GetLayoutIndicatorBadge() const;
    TQuarvelBadge* EnsureLayoutIndicatorBadge();
    void FreeLayoutIndicatorBadge();

    /// Checks a class string against the vocabulary, as the CSSClasses setter does, and returns
    /// the classes joined by single blanks. Raises fw::Exception with the first offending class.
    static QString ValidateCSSClasses(const QString& Value);

private:
    friend class TQuarvelCSSColumns;
    friend class TQuarvelCSSSpacing;
    friend class TQuarvelCSSValues;

    void StoreUnvalidated(const QString& Value);
    void StoreClasses(const QString& Value);
    bool IsOwnerReading() const;
    bool IsOwnerDesigning() const;
    void UpdateValuesFromCSS();
    void UpdateCSSFromValues();
    void PropagateDesignModeBreakpoint(const QString& Value);
    void ResizeDesignSurface(const QString& Value);

    fw::TControl* FOwnerControl = nullptr;
    fw::TNotifyEvent FOnChange;
    TQuarvelBreakpoint FBeginNewRow = TQuarvelBreakpoint::bpNever;
    QString FCSSClasses;
    size_t FCSSClassesHash = qHash(QString());
    TQuarvelVerticalAlign FVerticalAlign = TQuarvelVerticalAlign::vaStretch;
    fw::TEmbedded<TQuarvelCSSValues> FValues;
    bool FUpdating = false;
    QString FDesignModeBreakpoint;
    bool FSynchronizing = false;
    // A weak link: the badge is owned by the control and may go without telling this object.
    QPointer<TQuarvelBadge> FLayoutIndicatorBadge;
};

// ---------------------------------------------------------------- image settings

/// Where an image sits inside a control and how large it is drawn, with the image and text
/// rectangles that follow. It only stores, reports and measures; drawing is the owner's work.
class TQuarvelImageSettings : public fw::TPersistent {
    Q_OBJECT
    Q_MOC_INCLUDE("framework/ImageList.h")
    Q_PROPERTY(fw::TCustomImageList* ImageList READ ImageList WRITE SetImageList)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_CLASSINFO("default:ImageIndex", "-1")
    Q_PROPERTY(Quarvel::TypesEnums::TQuarvelImagePosition Position READ Position WRITE SetPosition)
    Q_CLASSINFO("default:Position", "ipLeft")
    Q_PROPERTY(float PaddingLeft READ PaddingLeft WRITE SetPaddingLeft)
    Q_CLASSINFO("default:PaddingLeft", "4")
    Q_PROPERTY(float PaddingRight READ PaddingRight WRITE SetPaddingRight)
    Q_CLASSINFO("default:PaddingRight", "4")
    Q_PROPERTY(float PaddingTop READ PaddingTop WRITE SetPaddingTop)
    Q_CLASSINFO("default:PaddingTop", "4")
    Q_PROPERTY(float PaddingBottom READ PaddingBottom WRITE SetPaddingBottom)
    Q_CLASSINFO("default:PaddingBottom", "4")
    Q_PROPERTY(float Spacing READ Spacing WRITE SetSpacing)
    Q_CLASSINFO("default:Spacing", "8")
    Q_PROPERTY(uint TintColor READ TintColor WRITE SetTintColor)
    Q_CLASSINFO("default:TintColor", "0")
    Q_PROPERTY(bool UseTint READ UseTint WRITE SetUseTint)
    Q_CLASSINFO("default:UseTint", "False")
    Q_PROPERTY(float Size READ Size WRITE SetSize)
    Q_PROPERTY(float Width READ Width WRITE SetWidth)
    Q_PROPERTY(float Height READ Height WRITE SetHeight)
    Q_PROPERTY(bool MaintainAspectRatio READ MaintainAspectRatio WRITE SetMaintainAspectRatio)
    Q_CLASSINFO("default:MaintainAspectRatio", "True")
    Q_PROPERTY(Quarvel::TypesEnums::TQuarvelImageScale ScaleMode READ ScaleMode WRITE SetScaleMode)
    Q_CLASSINFO("default:ScaleMode", "isNormal")
public:
    explicit TQuarvelImageSettings(fw::TControl* AOwner);
    ~TQuarvelImageSettings() override;
    /// From other image settings: every published value (not OnChange), then one change.
    void Assign(fw::TPersistent* Source) override;
    fw::TPersistent* GetOwner() const override;

    /// The component the settings belong to (not owned).
    fw::TControl* OwnerControl() const { return FOwnerControl; }

    /// Called with the settings as Sender after every change.
    fw::TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const fw::TNotifyEvent& Value) { FOnChange = Value; }

    /// The image list (a link, not owned); cleared when the list is freed. By default none.
    fw::TCustomImageList* ImageList() const;
    void SetImageList(fw::TCustomImageList* Value);
    /// Index in the list; -1 (the default) for no image.
    int32_t ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int32_t Value);
    /// Where the image sits. By default ipLeft.
    TQuarvelImagePosition Position() const { return FPosition; }
    void SetPosition(TQuarvelImagePosition Value);
    /// Distances of the image area from the container's edges. By default 4 each.
    float PaddingLeft() const { return FPaddingLeft; }
    void SetPaddingLeft(float Value);
    float PaddingRight() const { return FPaddingRight; }
    void SetPaddingRight(float Value);
    float PaddingTop() const { return FPaddingTop; }
    void SetPaddingTop(float Value);
    float PaddingBottom() const { return FPaddingBottom; }
    void SetPaddingBottom(float Value);
    /// Gap between image and text. By default 8.
    float Spacing() const { return FSpacing; }
    void SetSpacing(float Value);
    /// By default 0 (none); the owner tints only while UseTint is on.
    fw::TAlphaColor TintColor() const { return FTintColor; }
    void SetTintColor(fw::TAlphaColor Value);
    /// By default False.
    bool UseTint() const { return FUseTint; }
    void SetUseTint(bool Value);
    /// Edge length for isNormal; 0 or less (the default) sizes the image from the container.
    float Size() const { return FSize; }
    void SetSize(float Value);
    /// Explicit image width and height for isNormal; 0 or less (the default) for unset.
    float Width() const { return FWidth; }
    void SetWidth(float Value);
    float Height() const { return FHeight; }
    void SetHeight(float Value);
    /// Keep the image square when it must shrink or stretch. By default True.
    bool MaintainAspectRatio() const { return FMaintainAspectRatio; }
    void SetMaintainAspectRatio(bool Value);
    /// The size rule. By default isNormal.
    TQuarvelImageScale ScaleMode() const { return FScaleMode; }
    void SetScaleMode(TQuarvelImageScale Value);

    /// The image rectangle inside ContainerRect; TextRect is not consulted.
    fw::TRectF CalculateImageRect(const fw::TRectF& ContainerRect, const fw::TRectF& TextRect) const;
    /// The text rectangle beside the image rectangle ImageSize (from CalculateImageRect).
    fw::TRectF CalculateTextRect(const fw::TRectF& ContainerRect, const fw::TRectF& ImageSize) const;

private:
    template <class T> void SetField(T& Field, T Value);
    void Changed();

    fw::TControl* FOwnerControl = nullptr;
    fw::TNotifyEvent FOnChange;
    std::unique_ptr<fw::TImageLink> FImageLink;
    int32_t FImageIndex = -1;
    TQuarvelImagePosition FPosition = TQuarvelImagePosition::ipLeft;
    float FPaddingLeft = 4;
    float FPaddingRight = 4;
    float FPaddingTop = 4;
    float FPaddingBottom = 4;
    float FSpacing = 8;
    fw::TAlphaColor FTintColor = 0;
    bool FUseTint = false;
    float FSize = 0;
    float FWidth = 0;
    float FHeight = 0;
    bool FMaintainAspectRatio = true;
    TQuarvelImageScale FScaleMode = TQuarvelImageScale::isNormal;
};

// ---------------------------------------------------------------- grid colour schemes

/// The grid's header and body colours of a scheme; gcsCustom gives the gcsDefault row (the style
/// controller answers custom colours itself). A value outside the enumeration leaves the outputs.
void GetGridColorSchemeColors(TQuarvelGridColorScheme Scheme, fw::TAlphaColor& HeaderBackground,
    fw::TAlphaColor& HeaderFont, fw::TAlphaColor& Background, fw::TAlphaColor& Font);

// ---------------------------------------------------------------- host form

/// The form the overlays are shown on: the active form if visible, else the main form if
/// visible, else the first visible form; nullptr when none is visible.
fw::TCommonCustomForm* FindVisibleForm();

} // namespace Quarvel

Q_DECLARE_INTERFACE(Quarvel::IQuarvelLayoutIndexHost, "{6E0B7D52-3C1A-4F8E-9B27-5D4C8A1F2E63}")
