#pragma once
// Run-time access to published properties and methods, over Qt's meta-object system.
//
// How a class publishes its properties for the form streams
// ----------------------------------------------------------
// Every published property is a Q_PROPERTY with getter Name() and setter SetName(v). What the
// form writer needs beyond that (the stream default and storage exceptions) goes on one line
// beside it, as a Q_CLASSINFO whose key names the property:
//
//     class TMirror : public fw::TComponent {
//         Q_OBJECT
//         Q_PROPERTY(int Count READ Count WRITE SetCount)
//         Q_CLASSINFO("default:Count", "5")                  // written when not 5
//         Q_PROPERTY(fw::TAlignLayout Align READ Align WRITE SetAlign)
//         Q_CLASSINFO("default:Align", "None")               // enumerations by name
//         Q_PROPERTY(fw::TAnchors Anchors READ Anchors WRITE SetAnchors)
//         Q_CLASSINFO("default:Anchors", "[akLeft, akTop]")  // sets in brackets
//         Q_PROPERTY(float Ratio READ Ratio WRITE SetRatio)  // float, no default: written when not 0
//         Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
//         Q_CLASSINFO("default:Caption", "Button")           // string defaults are taken as is
//         Q_PROPERTY(int Internal READ Internal WRITE SetInternal STORED false)
//         Q_PROPERTY(float Width READ Width WRITE SetWidth)
//         Q_CLASSINFO("stored:Width", "IsWidthStored")       // a Q_INVOKABLE bool IsWidthStored() const
//         Q_PROPERTY(int Always READ Always WRITE SetAlways)
//         Q_CLASSINFO("default:Always", "nodefault")         // always written, whatever the type
//         Q_PROPERTY(fw::TBounds* Margins READ Margins WRITE SetMargins)   // sub-object: Margins.Left = 4
//         Q_PROPERTY(fw::TCollection* Items READ Items WRITE SetItems)     // collection: Items = <item ... end>
//         Q_PROPERTY(fw::TComponent* Target READ Target WRITE SetTarget)   // reference by name
//         Q_PROPERTY(fw::TNotifyEvent OnClick READ OnClick WRITE SetOnClick) // handler by method name
//     };
//
// Rules the writer applies: a property is written when it is stored (STORED, or the "stored:"
// predicate or literal "true"/"false") and differs from its declared default. Without a declared
// default an integer, boolean, enumeration or set is always written, a 64-bit integer when not 0,
// a float when not 0, a string or string list when not empty, a reference when set and an event
// when its handler is a method of the root. A descendant re-declares a default or a storage rule
// with its own Q_CLASSINFO line, which wins over the ancestor's.
//
// Enumerations and sets are read and written by name, so register them with Q_ENUM/Q_ENUM_NS and
// Q_FLAG/Q_FLAG_NS and give the Q_PROPERTY the qualified type (fw::TAlignLayout).
//
// Events are Q_PROPERTYs whose type is a fw::TEvent<void(...)> alias. The reader binds them to
// the root's public methods (Q_INVOKABLE or slots) by name: the method must take as many
// parameters as the event passes, of the same types (TObject* Sender, float& Value, ...). An event
// type other than TNotifyEvent is announced once with RegisterEventType<TMyEvent>() before a
// stream uses it. Handlers are written by the name of the root's method they were bound to by a
// stream or by BindEventProperty; a handler assigned in code from a lambda or member pointer has
// no name and is not written.

#include "framework/Classes.h"

#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPointer>
#include <QVariant>

namespace fw {

/// Raised by the property helpers for a name the class does not publish or a value of the wrong
/// kind ("Property X does not exist", "Invalid property type: X").
class EPropertyError : public Exception {
    using Exception::Exception;
};

enum class TPropKind {
    pkUnknown, ///< a type the streams do not handle
    pkInteger, ///< integers up to 32 bits
    pkInt64, ///< 64-bit integers
    pkBoolean,
    pkEnumeration, ///< a Q_ENUM type, by name
    pkSet, ///< a Q_FLAG type, as a bracketed list of names
    pkFloat, ///< float or double
    pkString,
    pkStringList, ///< QStringList, as a parenthesised list of strings
    pkBinary, ///< QByteArray, as braced hexadecimal
    pkClass, ///< a pointer to a TPersistent sub-object, written as dotted paths
    pkCollection, ///< a pointer to a TCollection
    pkComponent, ///< a pointer to a TComponent, written by name
    pkEvent, ///< a registered TEvent type, written by method name
};

/// Everything the streams and the helpers know about one published property, computed once per
/// class (see ClassProps).
struct TPropInfo {
    QString Name;
    QMetaProperty Property;
    int32_t Index = -1; ///< absolute property index in the class's meta-object
    TPropKind Kind = TPropKind::pkUnknown;
    const QMetaObject* ObjectClass = nullptr; ///< the declared class for object kinds
    QMetaEnum Enum; ///< for enumerations and sets
    bool HasDefault = false; ///< a default is declared
    bool NoDefault = false; ///< declared "nodefault": always written
    QString DefaultText; ///< the declared default as written in Q_CLASSINFO
    QVariant Default; ///< the declared default converted to the property type
    int8_t StoredLiteral = -1; ///< from "stored:": 0 false, 1 true, -1 none
    int32_t StoredMethod = -1; ///< absolute index of the stored predicate, -1 none
};

/// The published properties of one class in declaration order, inherited ones first (QObject's
/// own objectName excluded), with a case-insensitive index by name, as the framework looks
/// properties up.
struct TClassProps {
    const QMetaObject* Class = nullptr;
    QList<TPropInfo> Props;
    QHash<QString, int32_t> ByName; ///< lower-cased name -> position in Props

    const TPropInfo* Find(const QString& Name) const;
};

/// The cached description of a class; built on first use and kept for the life of the program.
const TClassProps& ClassProps(const QMetaObject* Class);

// ---------------------------------------------------------------- Properties by name

/// The property Name of the class (case-insensitive), or nullptr.
const TPropInfo* GetPropInfo(const QMetaObject* Class, const QString& Name);
const TPropInfo* GetPropInfo(const QObject* Instance, const QString& Name);
/// Whether the instance's class publishes a property called Name.
bool IsPublishedProp(const QObject* Instance, const QString& Name);
bool IsPublishedProp(const QMetaObject* Class, const QString& Name);
/// The published properties of the class, in declaration order, inherited ones first.
QList<const TPropInfo*> GetPropList(const QMetaObject* Class);
/// The kind of the property (pkUnknown when the class has no such property).
TPropKind PropType(const QObject* Instance, const QString& Name);
bool PropIsType(const QObject* Instance, const QString& Name, TPropKind Kind);
/// Whether the property holds an object of any class (sub-object, collection or component).
bool IsObjectProp(const QObject* Instance, const QString& Name);
/// The declared class of an object property (exactly, not the value's class), or nullptr.
const QMetaObject* GetObjectPropClass(const QObject* Instance, const QString& Name);

/// Follows a dotted path ("Margins.Left", "QuarvelCSS.Values.Columns.ColAll") through object
/// properties to the object holding the last property. Returns nullptr when a step is missing,
/// is no object property, or holds no object; PropName receives the last segment.
QObject* ResolvePropPath(QObject* Instance, const QString& Path, QString* PropName);

/// Raw access by path: the value as the property's own type. Raise EPropertyError for a path
/// that names no property. A setter's exception reaches the caller.
QVariant GetPropValue(const QObject* Instance, const QString& Path);
void SetPropValue(QObject* Instance, const QString& Path, const QVariant& Value);

/// Typed access by path. Ordinals cover integers, booleans, enumerations and sets (as their
/// numeric value); enumeration names go through GetEnumProp/SetEnumProp.
int64_t GetOrdProp(const QObject* Instance, const QString& Path);
void SetOrdProp(QObject* Instance, const QString& Path, int64_t Value);
double GetFloatProp(const QObject* Instance, const QString& Path);
void SetFloatProp(QObject* Instance, const QString& Path, double Value);
QString GetStrProp(const QObject* Instance, const QString& Path);
void SetStrProp(QObject* Instance, const QString& Path, const QString& Value);
QObject* GetObjectProp(const QObject* Instance, const QString& Path);
void SetObjectProp(QObject* Instance, const QString& Path, QObject* Value);
QString GetEnumProp(const QObject* Instance, const QString& Path);
void SetEnumProp(QObject* Instance, const QString& Path, const QString& Value);

/// Reads or writes one property through the class's own meta-call, so that a setter's exception
/// passes through code built with exceptions only.
QVariant ReadProp(const QObject* Instance, const TPropInfo& Info);
void WriteProp(QObject* Instance, const TPropInfo& Info, const QVariant& Value);

/// Whether the writer stores the property of this instance (STORED and the "stored:" rule).
bool IsStoredProp(QObject* Instance, const TPropInfo& Info);
/// Whether the property holds its stream default, so that the writer leaves it out. Object,
/// collection and unknown kinds never count as default (the writer handles them itself).
bool IsDefaultPropValue(const QObject* Instance, const TPropInfo& Info);

/// The numeric value of an enumeration or set held in a QVariant, and the reverse.
int64_t VariantToOrd(const QVariant& Value);
QVariant OrdToVariant(QMetaType Type, int64_t Value);

/// Copies every stored, writable published property of Source into Dest (sub-objects through
/// their setter, which assigns). Classes call it from their Assign when a plain copy is right.
void AssignPublishedProperties(QObject* Dest, const QObject* Source);

// ---------------------------------------------------------------- Methods by name

/// The first public method (Q_INVOKABLE or slot) called Name, any parameters; invalid when none.
QMetaMethod FindPublicMethod(const QObject* Instance, const QString& Name);
/// Calls the public method Name that takes one float or double, passing Value. False when the
/// object has no such method. The method's own exception reaches the caller.
bool InvokeFloatMethod(QObject* Instance, const QString& Name, float Value);

// ---------------------------------------------------------------- Events

/// How one TEvent type is bound to methods by name; filled by RegisterEventType.
struct TEventTypeInfo {
    QMetaType Type;
    std::function<bool(const QMetaMethod& Method)> Accepts;
    std::function<QVariant(QObject* Root, const QMetaMethod& Method)> Bind;
    std::function<bool(const QVariant& Event)> IsAssigned;
};

/// The binder for an event type, or nullptr when the type is not a registered event.
const TEventTypeInfo* FindEventType(QMetaType Type);
void RegisterEventTypeInfo(const TEventTypeInfo& Info);

/// Binds the event property EventName of Instance to Root's public method MethodName, as the form
/// reader does, and remembers the name so that the writer can write it. Raises EPropertyError
/// when there is no such event or no compatible method.
void BindEventProperty(QObject* Instance, const QString& EventName, QObject* Root, const QString& MethodName);
/// The name of Root's method the handler held in Event was bound to, or empty.
QString EventMethodName(const QVariant& Event, const QObject* Root);

namespace detail {
void RememberBoundMethod(
    QObject* Instance, const QString& EventName, QObject* Root, const QString& Method, const QVariant& Event);
bool ParamMatches(const QMetaMethod& Method, int32_t Index, QMetaType Want, bool IsReference);
void InvokeMethodRaw(QObject* Target, int32_t MethodIndex, void** Argv);
} // namespace detail

} // namespace fw

#ifndef Q_MOC_RUN
namespace fw {
namespace detail {

template <class T> struct TEventBinder;

template <class R, class... Args> struct TEventBinder<TEvent<R(Args...)>> {
    using TEventType = TEvent<R(Args...)>;

    static bool Accepts(const QMetaMethod& M)
    {
        if (M.parameterCount() != int(sizeof...(Args)))
            return false;
        int32_t I = 0;
        bool Ok = true;
        ((Ok = Ok
                 && ParamMatches(M, I++, QMetaType::fromType<std::remove_cvref_t<Args>>(),
                     std::is_lvalue_reference_v<Args> && !std::is_const_v<std::remove_reference_t<Args>>)),
            ...);
        if constexpr (!std::is_void_v<R>)
            Ok = Ok && M.returnMetaType() == QMetaType::fromType<R>();
        return Ok;
    }

    template <class A> static void* ArgPtr(A& Value)
    {
        return const_cast<void*>(static_cast<const void*>(std::addressof(Value)));
    }

    static QVariant Bind(QObject* Root, const QMetaMethod& M)
    {
        // The root may go before the component whose event points at it: a guard, not a crash.
        QPointer<QObject> Guard(Root);
        const int32_t Index = M.methodIndex();
        auto Call = [Guard, Index](Args... A) -> R {
            if constexpr (std::is_void_v<R>) {
                void* Argv[] = { nullptr, ArgPtr(A)... };
                if (Guard)
                    InvokeMethodRaw(Guard.data(), Index, Argv);
            } else {
                R Result {};
                void* Argv[] = { &Result, ArgPtr(A)... };
                if (Guard)
                    InvokeMethodRaw(Guard.data(), Index, Argv);
                return Result;
            }
        };
        return QVariant::fromValue(TEventType(dynamic_cast<TObject*>(Root), std::move(Call)));
    }
};

} // namespace detail

/// Announces an event type so that streams can bind and write its handlers. TNotifyEvent is
/// announced by the framework itself. Returns true, for use in a static initialiser.
template <class TEventType> bool RegisterEventType()
{
    using B = detail::TEventBinder<TEventType>;
    TEventTypeInfo Info;
    Info.Type = QMetaType::fromType<TEventType>();
    Info.Accepts = &B::Accepts;
    Info.Bind = &B::Bind;
    Info.IsAssigned = [](const QVariant& V) { return V.value<TEventType>().Assigned(); };
    RegisterEventTypeInfo(Info);
    return true;
}

} // namespace fw
#endif // Q_MOC_RUN
