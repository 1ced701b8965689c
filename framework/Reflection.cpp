/*
 * Describes each class's published Qt properties once, then reads, writes, compares and copies
 * them by name or dotted path. ClassProps builds and caches a description from the meta-object and
 * its Q_CLASSINFO lines. The typed getters and setters find the object and entry through
 * RequireProp, check the kind, and hand the value to ReadProp or WriteProp, which make the
 * meta-call. Events use a second shared table: an event type has to be registered before
 * BindEventProperty can tie a property to a method, and each binding is remembered so that
 * EventMethodName can turn a handler back into a name.
 */
#include "framework/Reflection.h"

#include "framework/Collections.h"
#include "framework/LowerKey.h"

#include <QDebug>
#include <QMetaClassInfo>
#include <QMetaObject>
#include <QRegularExpression>
#include <QStringList>

#include <cstring>
#include <mutex>
#include <unordered_map>

namespace fw {

// FindEventType calls this before it reads the event table, so event types registered in there are
// found by that same look-up.
void RegisterFrameworkClasses(); // FrameworkClasses.cpp

namespace {

// The noreturn mark matters to callers: RequireProp dereferences its pointer straight after the
// check, and that is sound only because this call never comes back.
[[noreturn]] void UnknownProperty(const QString& Name)
{
    throw EPropertyError(QStringLiteral("Property %1 does not exist").arg(Name));
}

// Also noreturn, which lets GetOrdProp end its switch in this call without returning a value.
[[noreturn]] void InvalidPropertyType(const QString& Name)
{
    throw EPropertyError(QStringLiteral("Invalid property type: %1").arg(Name));
}

bool IsPointerToQObject(QMetaType Type)
{
    return Type.flags().testFlag(QMetaType::PointerToQObject);
}

// The enumeration behind an enum or flags property. Qt links it to the property only when the
// Q_PROPERTY spells the type as the enumerator's scope does, which an enumeration declared in an
// inline namespace and named through the outer one (fw::TAlignLayout) does not; the type's own
// meta-object still knows it.
QMetaEnum PropertyEnumerator(const QMetaProperty& P)
{
    // The direct link from Qt is taken when there is one; the name matching below serves only
    // properties where Qt reports no enumeration.
    if (P.isEnumType())
        return P.enumerator();
    const QMetaObject* Scope = P.metaType().metaObject();
    if (!Scope)
        return {};
    // A set's type name is the normalised "QFlags<scope::TEnum>": match it by the enumeration.
    QByteArray Name = P.typeName();
    // For a set "QFlags<fw::TAnchor>" the closing bracket is chopped, the text after "<" gives
    // "fw::TAnchor", and the last "::" leaves "TAnchor". For an enumeration "fw::TAlignLayout" the
    // text after "::" is "TAlignLayout".
    const bool IsFlags = Name.startsWith("QFlags<");
    if (IsFlags)
        Name.chop(1);
    const qsizetype Sep = Name.lastIndexOf(IsFlags ? "<" : "::");
    Name = Name.mid(Sep + (IsFlags ? 1 : 2));
    if (IsFlags && Name.contains("::"))
        Name = Name.mid(Name.lastIndexOf("::") + 2);
    for (int I = 0; I < Scope->enumeratorCount(); ++I) {
        const QMetaEnum E = Scope->enumerator(I);
        // A flags enumerator carries two names: name() is the set type and enumName() the
        // enumeration inside it. The template argument of QFlags is the latter, so sets compare
        // with enumName(). The isFlag() test keeps a plain enumeration from matching a set.
        if (E.isFlag() == IsFlags && (IsFlags ? Name == E.enumName() : Name == E.name()))
            return E;
    }
    return {};
}

// Sorts a property into the kind that decides how it is read, compared and defaulted. ObjectClass
// is written only for pointers to QObject classes, so the caller must pass in a variable that
// already holds nullptr; other functions take a non-null ObjectClass to mean an object property.
TPropKind KindOf(const QMetaProperty& P, const QMetaObject** ObjectClass)
{
    // Enumerations are tested before the type id, because their ids are assigned at run time and
    // match no case of the switch.
    if (const QMetaEnum Enum = PropertyEnumerator(P); Enum.isValid())
        return Enum.isFlag() ? TPropKind::pkSet : TPropKind::pkEnumeration;
    const QMetaType Type = P.metaType();
    switch (Type.id()) {
    case QMetaType::Bool:
        return TPropKind::pkBoolean;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return TPropKind::pkInteger;
    case QMetaType::Long:
    case QMetaType::ULong:
        // The width of long depends on the platform: 8 bytes on 64-bit Linux, 4 on Windows. The
        // same property can therefore be pkInt64 on one and pkInteger on the other, and the two
        // follow different rules when no default is declared.
        return Type.sizeOf() == 8 ? TPropKind::pkInt64 : TPropKind::pkInteger;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return TPropKind::pkInt64;
    case QMetaType::Float:
    case QMetaType::Double:
        return TPropKind::pkFloat;
    case QMetaType::QString:
        return TPropKind::pkString;
    case QMetaType::QStringList:
        return TPropKind::pkStringList;
    case QMetaType::QByteArray:
        return TPropKind::pkBinary;
    default:
        break;
    }
    // A pointer type without a known meta-object can't be checked against a class later, so it is
    // not treated as an object here.
    if (IsPointerToQObject(Type) && Type.metaObject()) {
        const QMetaObject* Meta = Type.metaObject();
        *ObjectClass = Meta;
        if (Meta->inherits(&TCollection::staticMetaObject))
            return TPropKind::pkCollection;
        if (Meta->inherits(&TComponent::staticMetaObject))
            return TPropKind::pkComponent;
        return TPropKind::pkClass;
    }
    // An event type announced after its class was first described is still an event; its binder
    // is looked up when it is used.
    if (FindEventType(Type) || QByteArray(Type.name()).startsWith("fw::TEvent<"))
        return TPropKind::pkEvent;
    return TPropKind::pkUnknown;
}

// Finds an enumeration value by key, ignoring case. With keys that differ only in case the first
// declared wins. On failure Value is left as it was, so callers must look at the result.
bool ReflectionEnumKeyValue(const QMetaEnum& E, const QString& Key, int64_t* Value)
{
    for (int I = 0; I < E.keyCount(); ++I) {
        if (Key.compare(QLatin1String(E.key(I)), Qt::CaseInsensitive) == 0) {
            *Value = E.value(I);
            return true;
        }
    }
    return false;
}

// Turns the text of a declared default into a value of the property's type; false when the text
// does not fit the type (a programming error reported once, when the class is first described).
bool ParseDefault(const TPropInfo& Info, const QString& Text, QVariant* Out)
{
    const QString T = Text.trimmed();
    const QMetaType Type = Info.Property.metaType();
    bool Ok = false;
    switch (Info.Kind) {
    case TPropKind::pkInteger:
    case TPropKind::pkInt64: {
        // A leading "$" marks hexadecimal: "$FF" gives 255, as does "255". Anything that is not a
        // whole number in its base leaves Ok false.
        const qlonglong V = T.startsWith(QLatin1Char('$')) ? T.mid(1).toLongLong(&Ok, 16) : T.toLongLong(&Ok);
        if (Ok)
            *Out = OrdToVariant(Type, V);
        return Ok;
    }
    case TPropKind::pkBoolean:
        if (T.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            *Out = QVariant(true);
        else if (T.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            *Out = QVariant(false);
        else
            return false;
        return true;
    case TPropKind::pkEnumeration: {
        int64_t V = 0;
        // The key name is tried first and a plain number second, so a default may be declared
        // either way.
        if (!ReflectionEnumKeyValue(Info.Enum, T, &V)) {
            V = T.toLongLong(&Ok);
            if (!Ok)
                return false;
        }
        *Out = OrdToVariant(Type, V);
        return true;
    }
    // Brackets are optional, and both "," and "|" separate names. "[akLeft, akTop]" splits into
    // two names that are trimmed and ORed together, so keys worth 1 and 2 would give 3. "[]" has
    // no parts and gives the empty set, 0. One unknown name rejects the whole default.
    case TPropKind::pkSet: {
        QString Inner = T;
        if (Inner.startsWith(QLatin1Char('[')) && Inner.endsWith(QLatin1Char(']')))
            Inner = Inner.mid(1, Inner.size() - 2);
        int64_t Bits = 0;
        for (const QString& Part : Inner.split(QRegularExpression(QStringLiteral("[,|]")), Qt::SkipEmptyParts)) {
            int64_t V = 0;
            if (!ReflectionEnumKeyValue(Info.Enum, Part.trimmed(), &V))
                return false;
            Bits |= V;
        }
        *Out = OrdToVariant(Type, Bits);
        return true;
    }
    case TPropKind::pkFloat: {
        const double V = T.toDouble(&Ok);
        // The default is stored at the property's own precision. A float property with default
        // "0.1" keeps float(0.1), which equals the value its setter receives for 0.1f; the double
        // 0.1 would not compare equal to it.
        if (Ok)
            *Out = Type.id() == QMetaType::Float ? QVariant(float(V)) : QVariant(V);
        return Ok;
    }
    case TPropKind::pkString:
        *Out = QVariant(Text);
        return true;
    // String lists, binaries, objects and events can't have a declared default. IsDefaultPropValue
    // relies on this: past floats and strings it compares declared defaults as ordinals.
    default:
        return false;
    }
}

// Applies the "default:" and "stored:" lines to entries already in Props, so it must run after all
// properties are collected. A key without a colon, or one naming no published property, is passed
// over silently.
void ApplyClassInfo(TClassProps& Props)
{
    const QMetaObject* Class = Props.Class;
    // Base classes come first, so a descendant's line overwrites its ancestor's.
    for (int I = 0; I < Class->classInfoCount(); ++I) {
        const QMetaClassInfo CI = Class->classInfo(I);
        const QString Key = QString::fromUtf8(CI.name());
        const QString Value = QString::fromUtf8(CI.value());
        const qsizetype Colon = Key.indexOf(QLatin1Char(':'));
        if (Colon < 0)
            continue;
        // "default:Count" splits into the rule "default" and the property "Count"; the name is
        // lower-cased for the look-up since ByName holds lower-cased keys.
        const QString What = Key.left(Colon);
        const QString PropName = Key.mid(Colon + 1);
        auto It = Props.ByName.find(PropName.toLower());
        if (It == Props.ByName.end())
            continue;
        TPropInfo& Info = Props.Props[*It];
        if (What == QLatin1String("default")) {
            // All earlier default state is cleared before the new line is read. Otherwise an
            // ancestor's "nodefault" or value would survive beside the descendant's declaration.
            // If the text does not parse, the property ends up with no declared default at all.
            Info.HasDefault = false;
            Info.NoDefault = false;
            Info.Default = QVariant();
            Info.DefaultText = Value;
            if (Value.trimmed().compare(QLatin1String("nodefault"), Qt::CaseInsensitive) == 0) {
                Info.NoDefault = true;
            } else if (ParseDefault(Info, Value, &Info.Default)) {
                Info.HasDefault = true;
            } else {
                qWarning("fw: default \"%s\" does not fit %s.%s", qPrintable(Value),
                    qPrintable(TObject::BareClassName(Class)), qPrintable(Info.Name));
            }
        } else if (What == QLatin1String("stored")) {
            // Literal and method are both reset, because IsStoredProp looks at the literal first:
            // an ancestor's "false" left in place would hide a descendant's predicate.
            Info.StoredLiteral = -1;
            Info.StoredMethod = -1;
            const QString V = Value.trimmed();
            if (V.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
                Info.StoredLiteral = 1;
            } else if (V.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
                Info.StoredLiteral = 0;
            } else {
                // indexOfMethod wants a full signature, so "IsWidthStored" is looked up as
                // "IsWidthStored()". The bool return type is required because IsStoredProp hands
                // the call the address of a bool to write into.
                const int32_t M = Class->indexOfMethod(QByteArray(V.toUtf8() + "()").constData());
                if (M >= 0 && Class->method(M).returnMetaType().id() == QMetaType::Bool)
                    Info.StoredMethod = M;
                else
                    qWarning("fw: stored predicate %s of %s.%s is no Q_INVOKABLE bool method", qPrintable(V),
                        qPrintable(TObject::BareClassName(Class)), qPrintable(Info.Name));
            }
        }
    }
}

// Builds the description of one class, inherited properties included. ClassProps calls it with the
// cache mutex held, and that mutex is not recursive, so nothing reached from here may call
// ClassProps.
std::unique_ptr<TClassProps> BuildClassProps(const QMetaObject* Class)
{
    auto Props = std::make_unique<TClassProps>();
    Props->Class = Class;
    const int First = QObject::staticMetaObject.propertyCount();
    for (int I = First; I < Class->propertyCount(); ++I) {
        TPropInfo Info;
        Info.Property = Class->property(I);
        Info.Name = QString::fromLatin1(Info.Property.name());
        Info.Index = I;
        Info.Kind = KindOf(Info.Property, &Info.ObjectClass);
        if (Info.Kind == TPropKind::pkEnumeration || Info.Kind == TPropKind::pkSet)
            Info.Enum = PropertyEnumerator(Info.Property);
        // A redeclared property replaces its ancestor's entry but keeps the ancestor's place.
        const QString Key = Info.Name.toLower();
        auto It = Props->ByName.find(Key);
        if (It != Props->ByName.end()) {
            // Replacing the whole entry also takes the descendant's type, index and kind. Defaults
            // and storage rules are not lost by it, since they are applied afterwards from the
            // lines of the entire class chain.
            Props->Props[*It] = Info;
        } else {
            Props->ByName.insert(Key, int32_t(Props->Props.size()));
            Props->Props.append(Info);
        }
    }
    ApplyClassInfo(*Props);
    return Props;
}

// A function-local static is constructed on first use, so the cache can be reached from other
// static initialisers regardless of their order.
std::mutex& CacheMutex()
{
    static std::mutex M;
    return M;
}

// ---------------------------------------------------------------- event registry state

struct TBoundMethod {
    // Both object links are guarded pointers: they turn null when the object is destroyed, which
    // is how RememberBoundMethod recognises stale entries.
    QPointer<QObject> Instance;
    QString EventName;
    QPointer<QObject> Root;
    QString Method;
    // The handler as it was written to the property; EventMethodName compares against it to
    // recover the method name.
    QVariant Event;
};

struct TEventState {
    QHash<int, TEventTypeInfo> Types;
    QList<TBoundMethod> Bound;
};

// The event types and remembered bindings shared by all event functions. The state is allocated
// once and not deleted, so it stays usable while other static objects are being destroyed.
TEventState& EventState()
{
    static TEventState* State = [] {
        auto* S = new TEventState();
        using B = detail::TEventBinder<TNotifyEvent>;
        TEventTypeInfo Info;
        Info.Type = QMetaType::fromType<TNotifyEvent>();
        Info.Accepts = &B::Accepts;
        Info.Bind = &B::Bind;
        Info.IsAssigned = [](const QVariant& V) { return V.value<TNotifyEvent>().Assigned(); };
        // TNotifyEvent is inserted directly. Going through RegisterEventTypeInfo would call
        // EventState again while its static is still being initialised.
        S->Types.insert(Info.Type.id(), Info);
        return S;
    }();
    return *State;
}

// The common first step of the access functions by path. It returns the cached entry of the last
// segment and sets Holder to the object that owns it, which for "Margins.Left" is the Margins
// object and not Instance. Either failure throws with the full path, and Holder is then not set.
const TPropInfo& RequireProp(const QObject* Instance, const QString& Path, QObject** Holder)
{
    QString Last;
    QObject* Target = ResolvePropPath(const_cast<QObject*>(Instance), Path, &Last);
    if (!Target)
        UnknownProperty(Path);
    const TPropInfo* Info = GetPropInfo(Target, Last);
    if (!Info)
        UnknownProperty(Path);
    *Holder = Target;
    return *Info;
}

QObject* VariantToObject(const QVariant& V)
{
    if (!V.isValid() || !IsPointerToQObject(V.metaType()))
        return nullptr;
    // The variant holds a pointer of the declared class, read here as QObject*. That works because
    // moc requires QObject to come first among the bases, so both pointers have the same address.
    return *static_cast<QObject* const*>(V.constData());
}

} // namespace

// ---------------------------------------------------------------- class descriptions

const TPropInfo* TClassProps::Find(const QString& Name) const
{
    // The key must be lower-cased the same way as the toLower() keys that BuildClassProps put into
    // ByName, or names would stop matching.
    const TLowerKey Key(Name);
    auto It = ByName.constFind(Key.Key());
    return It == ByName.constEnd() ? nullptr : &Props[*It];
}

// Returns the one shared description of Class, which must not be null. The reference outlives the
// lock because each description has its own heap allocation, is not changed after it is built and
// is never removed. Pointers to its TPropInfo entries stay valid for the same reason.
const TClassProps& ClassProps(const QMetaObject* Class)
{
    static std::unordered_map<const QMetaObject*, std::unique_ptr<TClassProps>> Cache;
    std::lock_guard<std::mutex> Lock(CacheMutex());
    auto& Slot = Cache[Class];
    // If building throws, the slot stays empty and the next call tries again.
    if (!Slot)
        Slot = BuildClassProps(Class);
    return *Slot;
}

const TPropInfo* GetPropInfo(const QMetaObject* Class, const QString& Name)
{
    return Class ? ClassProps(Class).Find(Name) : nullptr;
}

// Uses the object's run-time class, so properties of a descendant are found through a base
// pointer.
const TPropInfo* GetPropInfo(const QObject* Instance, const QString& Name)
{
    return Instance ? GetPropInfo(Instance->metaObject(), Name) : nullptr;
}

bool IsPublishedProp(const QObject* Instance, const QString& Name)
{
    return GetPropInfo(Instance, Name) != nullptr;
}

bool IsPublishedProp(const QMetaObject* Class, const QString& Name)
{
    return GetPropInfo(Class, Name) != nullptr;
}

// The pointers lead into the cached description, so the caller must not delete them and may keep
// them. A null class gives an empty list.
QList<const TPropInfo*> GetPropList(const QMetaObject* Class)
{
    QList<const TPropInfo*> Result;
    if (!Class)
        return Result;
    const TClassProps& Props = ClassProps(Class);
    Result.reserve(Props.Props.size());
    for (const TPropInfo& Info : Props.Props)
        Result.append(&Info);
    return Result;
}

TPropKind PropType(const QObject* Instance, const QString& Name)
{
    const TPropInfo* Info = GetPropInfo(Instance, Name);
    return Info ? Info->Kind : TPropKind::pkUnknown;
}

// Asking for pkUnknown is also true when the property does not exist, since PropType answers
// pkUnknown for both cases.
bool PropIsType(const QObject* Instance, const QString& Name, TPropKind Kind)
{
    return PropType(Instance, Name) == Kind;
}

bool IsObjectProp(const QObject* Instance, const QString& Name)
{
    const TPropInfo* Info = GetPropInfo(Instance, Name);
    return Info && Info->ObjectClass;
}

const QMetaObject* GetObjectPropClass(const QObject* Instance, const QString& Name)
{
    const TPropInfo* Info = GetPropInfo(Instance, Name);
    return Info ? Info->ObjectClass : nullptr;
}

// Walks all segments but the last, reading an object from each. For "Margins.Left" the loop runs
// once, reads Margins, and leaves "Left" for the caller. The last segment itself is not looked up,
// so a non-null result does not prove that the property exists.
QObject* ResolvePropPath(QObject* Instance, const QString& Path, QString* PropName)
{
    const QStringList Parts = Path.split(QLatin1Char('.'));
    QObject* Target = Instance;
    for (qsizetype I = 0; Target && I + 1 < Parts.size(); ++I) {
        const TPropInfo* Info = GetPropInfo(Target, Parts[I]);
        // This early return leaves PropName unwritten. A step whose property exists but holds null
        // ends the loop instead, and PropName is then still filled in.
        if (!Info || !Info->ObjectClass)
            return nullptr;
        Target = VariantToObject(ReadProp(Target, *Info));
    }
    if (PropName)
        *PropName = Parts.last();
    return Target;
}

// ---------------------------------------------------------------- raw access

QVariant ReadProp(const QObject* Instance, const TPropInfo& Info)
{
    const QMetaType Type = Info.Property.metaType();
    QVariant Value;
    int Status = -1;
    void* Argv[] = { nullptr, &Value, &Status };
    // The getter's result is written straight into the memory of Argv[0]. For a QVariant property
    // that is the variant itself; for any other type the variant is first built with a default
    // value of that type, so that the target has the right size and is constructed.
    if (Type == QMetaType::fromType<QVariant>()) {
        Argv[0] = &Value;
    } else {
        Value = QVariant(Type, nullptr);
        Argv[0] = Value.data();
    }
    const_cast<QObject*>(Instance)->qt_metacall(QMetaObject::ReadProperty, Info.Index, Argv);
    return Value;
}

// Brings Value to the declared type and calls the setter. A value that already has that type, or a
// property of type QVariant, goes through unconverted.
void WriteProp(QObject* Instance, const TPropInfo& Info, const QVariant& Value)
{
    if (!Info.Property.isWritable())
        throw EPropertyError(QStringLiteral("Property %1 is read-only").arg(Info.Name));
    const QMetaType Type = Info.Property.metaType();
    QVariant V = Value;
    if (Type != QMetaType::fromType<QVariant>() && V.metaType() != Type) {
        if (IsPointerToQObject(Type)) {
            // Objects are checked against the declared class, never reinterpreted.
            QObject* Obj = VariantToObject(V);
            // An empty or null variant is accepted and writes a null pointer; a real value that is
            // no object pointer is refused.
            if (V.isValid() && !IsPointerToQObject(V.metaType()) && !V.isNull())
                InvalidPropertyType(Info.Name);
            if (Obj && !Obj->metaObject()->inherits(Type.metaObject()))
                throw EPropertyError(QStringLiteral("Invalid property value"));
            // The pointer is wrapped again under the declared pointer type, because the setter's
            // meta-call reads the argument as that type.
            V = QVariant(Type, &Obj);
        } else if (!V.convert(Type)) {
            InvalidPropertyType(Info.Name);
        }
    }
    int Status = -1;
    int Flags = 0;
    // The first slot must point at the bare value, except for a QVariant property, whose value is
    // the variant itself. V is a local copy, so the setter never works on the caller's variant.
    void* Argv[] = { Type == QMetaType::fromType<QVariant>() ? static_cast<void*>(&V) : V.data(), &V, &Status, &Flags };
    Instance->qt_metacall(QMetaObject::WriteProperty, Info.Index, Argv);
}

int64_t VariantToOrd(const QVariant& Value)
{
    const QMetaType Type = Value.metaType();
    switch (Type.id()) {
    case QMetaType::Bool:
        return Value.toBool() ? 1 : 0;
    // Values above the signed range keep their bits and come out negative: 18446744073709551615
    // becomes -1. OrdToVariant turns -1 back into the same unsigned value.
    case QMetaType::ULongLong:
        return int64_t(Value.toULongLong());
    default:
        break;
    }
    if (Type.id() < QMetaType::User)
        return Value.toLongLong();
    // Enumerations and QFlags: read the stored bits at their own width.
    const bool Unsigned = Type.flags().testFlag(QMetaType::IsUnsignedEnumeration);
    const void* D = Value.constData();
    switch (Type.sizeOf()) {
    case 1:
        return Unsigned ? int64_t(*static_cast<const uint8_t*>(D)) : int64_t(*static_cast<const int8_t*>(D));
    case 2:
        return Unsigned ? int64_t(*static_cast<const uint16_t*>(D)) : int64_t(*static_cast<const int16_t*>(D));
    case 4:
        return Unsigned ? int64_t(*static_cast<const uint32_t*>(D)) : int64_t(*static_cast<const int32_t*>(D));
    case 8:
        return *static_cast<const int64_t*>(D);
    default:
        return 0;
    }
}

// Builds a value of Type by copying raw bits, so Type must be a boolean, integer, enumeration or
// set; callers check the kind first. Bits beyond the type's width are dropped: 300 in a one-byte
// type becomes 44. A size not listed keeps the type's default value.
QVariant OrdToVariant(QMetaType Type, int64_t Value)
{
    QVariant V(Type, nullptr);
    void* D = V.data();
    switch (Type.sizeOf()) {
    case 1: {
        const uint8_t B = uint8_t(Value);
        // Booleans test the whole number, since cutting 256 down to one byte would give 0 and turn
        // true into false.
        if (Type.id() == QMetaType::Bool)
            *static_cast<bool*>(D) = Value != 0;
        else
            std::memcpy(D, &B, 1);
        break;
    }
    case 2: {
        const uint16_t W = uint16_t(Value);
        std::memcpy(D, &W, 2);
        break;
    }
    case 4: {
        const uint32_t L = uint32_t(Value);
        std::memcpy(D, &L, 4);
        break;
    }
    case 8:
        std::memcpy(D, &Value, 8);
        break;
    default:
        break;
    }
    return V;
}

// ---------------------------------------------------------------- typed access by path

QVariant GetPropValue(const QObject* Instance, const QString& Path)
{
    QObject* Holder = nullptr;
    const TPropInfo& Info = RequireProp(Instance, Path, &Holder);
    return ReadProp(Holder, Info);
}

void SetPropValue(QObject* Instance, const QString& Path, const QVariant& Value)
{
    QObject* Holder = nullptr;
    const TPropInfo& Info = RequireProp(Instance, Path, &Holder);
    WriteProp(Holder, Info, Value);
}

// Returns integers, booleans, enumerations and sets as one number; any other kind throws.
int64_t GetOrdProp(const QObject* Instance, const QString& Path)
{
    QObject* Holder = nullptr;
    const TPropInfo& Info = RequireProp(Instance, Path, &Holder);
    switch (Info.Kind) {
    case TPropKind::pkInteger:
    case TPropKind::pkInt64:
    case TPropKind::pkBoolean:
    case TPropKind::pkEnumeration:
    case TPropKind::pkSet:
        return VariantToOrd(ReadProp(Holder, Info));
    default:
        InvalidPropertyType(Info.Name);
    }
}

void SetOrdProp(QObject* Instance, const QString& Path, int64_t Value)
{
    QObject* Holder = nullptr;
    const TPropInfo& Info = RequireProp(Instance, Path, &Holder);
    switch (Info.Kind) {
    case TPropKind::pkInteger:
    case TPropKind::pkInt64:
    case TPropKind::pkBoolean:
    case TPropKind::pkEnumeration:
    case TPropKind::pkSet:
        // The number is turned into the exact property type here, so WriteProp has nothing left to
        // convert.
        WriteProp(Holder, Info, OrdToVariant(Info.Property.metaType(), Value));
        return;
    default:
        InvalidPropertyType(Info.Name);
    }
}

double GetFloatProp(const QObject* Instance, const QString& Path)
{
    QObject* Holder = nullptr;
    const TPropInfo& Info = RequireProp(Instance, Path, &Holder);
    if (Info.Kind != TPropKind::pkFloat)
        InvalidPropertyType(Info.Name);
    return ReadProp(Holder, Info).toDouble();
}

void SetFloatProp(QObject* Instance, const QString& Path, double Value)
{
    QObject* Holder = nullptr;
    const TPropInfo& Info = RequireProp(Instance, Path, &Holder);
    if (Info.Kind != TPropKind::pkFloat)
        InvalidPropertyType(Info.Name);
    // A float property gets a float variant, narrowed from the double, so that its type already
    // matches in WriteProp.
    WriteProp(
        Holder, Info, Info.Property.metaType().id() == QMetaType::Float ? QVariant(float(Value)) : QVariant(Value));
}

QString GetStrProp(const QObject* Instance, const QString& Path)
{
    QObject* Holder = nullptr;
    const TPropInfo& Info = RequireProp(Instance, Path, &Holder);
    if (Info.Kind != TPropKind::pkString)
        InvalidPropertyType(Info.Name);
    return ReadProp(Holder, Info).toString();
}

void SetStrProp(QObject* Instance, const QString& Path, const QString& Value)
{
    QObject* Holder = nullptr;
    const TPropInfo& Info = RequireProp(Instance, Path, &Holder);
    if (Info.Kind != TPropKind::pkString)
        InvalidPropertyType(Info.Name);
    WriteProp(Holder, Info, QVariant(Value));
}

QObject* GetObjectProp(const QObject* Instance, const QString& Path)
{
    QObject* Holder = nullptr;
    const TPropInfo& Info = RequireProp(Instance, Path, &Holder);
    // Sub-objects, collections and components all pass, as each has an ObjectClass. A property
    // holding no object returns nullptr without an error.
    if (!Info.ObjectClass)
        InvalidPropertyType(Info.Name);
    return VariantToObject(ReadProp(Holder, Info));
}

void SetObjectProp(QObject* Instance, const QString& Path, QObject* Value)
{
    QObject* Holder = nullptr;
    const TPropInfo& Info = RequireProp(Instance, Path, &Holder);
    if (!Info.ObjectClass)
        InvalidPropertyType(Info.Name);
    // The value travels as a plain QObject*, which makes WriteProp check it against a more
    // specific declared class. Null passes that check and clears the property.
    WriteProp(Holder, Info, QVariant::fromValue(Value));
}

QString GetEnumProp(const QObject* Instance, const QString& Path)
{
    QObject* Holder = nullptr;
    const TPropInfo& Info = RequireProp(Instance, Path, &Holder);
    if (Info.Kind != TPropKind::pkEnumeration)
        InvalidPropertyType(Info.Name);
    // A number that matches no key gives an empty string, not an exception.
    const char* Key = Info.Enum.valueToKey(int(VariantToOrd(ReadProp(Holder, Info))));
    return Key ? QString::fromLatin1(Key) : QString();
}

void SetEnumProp(QObject* Instance, const QString& Path, const QString& Value)
{
    QObject* Holder = nullptr;
    const TPropInfo& Info = RequireProp(Instance, Path, &Holder);
    if (Info.Kind != TPropKind::pkEnumeration)
        InvalidPropertyType(Info.Name);
    int64_t V = 0;
    // Only key names are accepted, in any case. Unlike a declared default, the text of a number is
    // refused here.
    if (!ReflectionEnumKeyValue(Info.Enum, Value, &V))
        throw EPropertyError(QStringLiteral("Invalid property value"));
    WriteProp(Holder, Info, OrdToVariant(Info.Property.metaType(), V));
}

// ---------------------------------------------------------------- storage rules

bool IsStoredProp(QObject* Instance, const TPropInfo& Info)
{
    if (!Info.Property.isStored())
        return false;
    if (Info.StoredLiteral >= 0)
        return Info.StoredLiteral == 1;
    if (Info.StoredMethod >= 0) {
        bool Result = true;
        // The first slot of a method call receives the return value; the predicate takes no
        // parameters, so there are no others.
        void* Argv[] = { &Result };
        detail::InvokeMethodRaw(Instance, Info.StoredMethod, Argv);
        return Result;
    }
    return true;
}

// Compares the current value with the declared default, or with the kind's natural empty value
// when none is declared. With default "5" a Count of 5 is default and a Count of 0 is not.
// "nodefault" is tested first, so it holds for every kind.
bool IsDefaultPropValue(const QObject* Instance, const TPropInfo& Info)
{
    if (Info.NoDefault)
        return false;
    switch (Info.Kind) {
    case TPropKind::pkClass:
    case TPropKind::pkCollection:
    case TPropKind::pkUnknown:
        return false;
    default:
        break;
    }
    const QVariant V = ReadProp(Instance, Info);
    if (Info.HasDefault) {
        switch (Info.Kind) {
        case TPropKind::pkFloat:
            if (V.metaType().id() == QMetaType::Float)
                return V.toFloat() == Info.Default.toFloat();
            return V.toDouble() == Info.Default.toDouble();
        case TPropKind::pkString:
            return V.toString() == Info.Default.toString();
        default:
            // Only ordinals get here, so both sides are compared as numbers: enumerations by value
            // and sets by their bits.
            return VariantToOrd(V) == VariantToOrd(Info.Default);
        }
    }
    switch (Info.Kind) {
    case TPropKind::pkInt64:
        return VariantToOrd(V) == 0;
    case TPropKind::pkFloat:
        return V.toDouble() == 0.0;
    case TPropKind::pkString:
        return V.toString().isEmpty();
    case TPropKind::pkStringList:
        return V.toStringList().isEmpty();
    case TPropKind::pkBinary:
        return V.toByteArray().isEmpty();
    case TPropKind::pkComponent:
        return VariantToObject(V) == nullptr;
    case TPropKind::pkEvent: {
        const TEventTypeInfo* E = FindEventType(V.metaType());
        // An event whose type is not registered counts as default, as there is no way to ask
        // whether it is assigned.
        return !E || !E->IsAssigned(V);
    }
    default:
        return false; // ordinals without a declared default are always written
    }
}

// Walks Dest's properties in declaration order and looks each one up in Source by name, so the two
// may be of different classes. Setters run one by one; if one throws, the properties before it
// have already been changed.
void AssignPublishedProperties(QObject* Dest, const QObject* Source)
{
    if (!Dest || !Source || Dest == Source)
        return;
    for (const TPropInfo* Info : GetPropList(Dest->metaObject())) {
        if (Info->Kind == TPropKind::pkUnknown || !Info->Property.isWritable())
            continue;
        if (!IsStoredProp(Dest, *Info))
            continue;
        const TPropInfo* From = GetPropInfo(Source, Info->Name);
        // Types must be identical, with no conversion: an int Width is not copied into a float
        // Width.
        if (!From || From->Property.metaType() != Info->Property.metaType())
            continue;
        WriteProp(Dest, *Info, ReadProp(Source, *From));
    }
}

// ---------------------------------------------------------------- methods

QMetaMethod FindPublicMethod(const QObject* Instance, const QString& Name)
{
    if (!Instance)
        return {};
    const QMetaObject* Meta = Instance->metaObject();
    for (int I = 0; I < Meta->methodCount(); ++I) {
        const QMetaMethod M = Meta->method(I);
        // Signals are skipped explicitly because Qt 6 reports them as public too.
        if (M.access() != QMetaMethod::Public || M.methodType() == QMetaMethod::Signal
            || M.methodType() == QMetaMethod::Constructor)
            continue;
        if (Name.compare(QLatin1String(M.name()), Qt::CaseInsensitive) == 0)
            return M;
    }
    return {};
}

// Tries public methods from the base class onwards and calls the first with a float or double
// parameter. An overload of the same name with another parameter type does not end the search.
bool InvokeFloatMethod(QObject* Instance, const QString& Name, float Value)
{
    if (!Instance)
        return false;
    const QMetaObject* Meta = Instance->metaObject();
    for (int I = 0; I < Meta->methodCount(); ++I) {
        const QMetaMethod M = Meta->method(I);
        if (M.access() != QMetaMethod::Public || M.methodType() == QMetaMethod::Signal || M.parameterCount() != 1
            || Name.compare(QLatin1String(M.name()), Qt::CaseInsensitive) != 0)
            continue;
        const int Param = M.parameterMetaType(0).id();
        if (Param == QMetaType::Float) {
            float Arg = Value;
            // A null first slot discards whatever the method returns.
            void* Argv[] = { nullptr, &Arg };
            detail::InvokeMethodRaw(Instance, M.methodIndex(), Argv);
            return true;
        }
        if (Param == QMetaType::Double) {
            double Arg = Value;
            void* Argv[] = { nullptr, &Arg };
            detail::InvokeMethodRaw(Instance, M.methodIndex(), Argv);
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- events

const TEventTypeInfo* FindEventType(QMetaType Type)
{
    if (!Type.isValid())
        return nullptr;
    // The framework's event types are announced on the first look-up of any.
    RegisterFrameworkClasses();
    const TEventState& S = EventState();
    auto It = S.Types.constFind(Type.id());
    return It == S.Types.constEnd() ? nullptr : &*It;
}

void RegisterEventTypeInfo(const TEventTypeInfo& Info)
{
    // Registering the same type again replaces its earlier entry.
    EventState().Types.insert(Info.Type.id(), Info);
}

// Looks up the event, finds a method that fits, writes the handler and then records the binding.
// The order matters: if the setter throws, no binding is remembered for a handler that was not
// set.
void BindEventProperty(QObject* Instance, const QString& EventName, QObject* Root, const QString& MethodName)
{
    const TPropInfo* Info = GetPropInfo(Instance, EventName);
    if (!Info || Info->Kind != TPropKind::pkEvent)
        UnknownProperty(EventName);
    const TEventTypeInfo* Type = FindEventType(Info->Property.metaType());
    if (!Type)
        throw EPropertyError(
            QStringLiteral("Event type %1 is not registered").arg(QLatin1String(Info->Property.typeName())));
    QMetaMethod Method;
    if (Root) {
        const QMetaObject* Meta = Root->metaObject();
        // The search goes on past methods of the right name whose parameters don't fit, so an
        // overload can be picked by signature; the first one accepted wins. A null Root skips it
        // and ends in "Method not found".
        for (int I = 0; I < Meta->methodCount() && !Method.isValid(); ++I) {
            const QMetaMethod M = Meta->method(I);
            if (M.access() == QMetaMethod::Public && M.methodType() != QMetaMethod::Signal
                && MethodName.compare(QLatin1String(M.name()), Qt::CaseInsensitive) == 0 && Type->Accepts(M))
                Method = M;
        }
    }
    if (!Method.isValid())
        throw EPropertyError(QStringLiteral("Method %1 not found").arg(MethodName));
    const QVariant Event = Type->Bind(Root, Method);
    WriteProp(Instance, *Info, Event);
    // The declared spellings are recorded, not the caller's. Binding "onclick" and later "OnClick"
    // therefore replaces one entry instead of leaving two.
    detail::RememberBoundMethod(Instance, Info->Name, Root, QString::fromLatin1(Method.name()), Event);
}

// Matches on the root and an equal handler, not on the instance that holds it. A handler without a
// remembered binding gives an empty name.
QString EventMethodName(const QVariant& Event, const QObject* Root)
{
    if (!Event.isValid() || !Root)
        return {};
    for (const TBoundMethod& B : EventState().Bound)
        if (B.Root == Root && B.Event == Event)
            return B.Method;
    return {};
}

namespace detail {

// Stale entries are removed only here, at the next binding, so the list may hold entries of
// destroyed objects in between.
void RememberBoundMethod(
    QObject* Instance, const QString& EventName, QObject* Root, const QString& Method, const QVariant& Event)
{
    QList<TBoundMethod>& Bound = EventState().Bound;
    // One entry per live instance and event: rebinding replaces, freed instances drop out.
    Bound.removeIf([&](const TBoundMethod& B) {
        return !B.Instance || !B.Root || (B.Instance == Instance && B.EventName == EventName);
    });
    Bound.append({ Instance, EventName, Root, Method, Event });
}

// Tells whether a method's parameter can take what the event passes. Want is the type without
// const or reference, and IsReference is true only for a non-const reference. Both sides must
// agree on that: a method taking float does not fit an event passing float&, nor the reverse.
bool ParamMatches(const QMetaMethod& Method, int32_t Index, QMetaType Want, bool IsReference)
{
    const QMetaType Have = Method.parameterMetaType(Index);
    if (Have.isValid())
        return Have == Want && !IsReference;
    // Qt describes a non-const reference parameter by name only ("float&").
    QByteArray Name = Method.parameterTypeName(Index);
    if (!IsReference || !Name.endsWith('&'))
        return false;
    Name.chop(1);
    QMetaType Named = QMetaType::fromName(Name);
    // Qt knows the fixed-width integers by its own names only: uint16_t& (a key code) is quint16.
    if (!Named.isValid() && Name.endsWith("_t") && (Name.startsWith("int") || Name.startsWith("uint")))
        Named = QMetaType::fromName("q" + Name.chopped(2));
    return Named == Want;
}

// Calls a method by absolute index, directly and in the caller's thread. Nothing is checked: Argv
// must hold the return slot (or null) followed by one pointer per parameter of exactly the
// declared type, which callers ensure by matching the signature first.
void InvokeMethodRaw(QObject* Target, int32_t MethodIndex, void** Argv)
{
    Target->qt_metacall(QMetaObject::InvokeMetaMethod, MethodIndex, Argv);
}

} // namespace detail

} // namespace fw

#include "moc_Reflection.cpp"
