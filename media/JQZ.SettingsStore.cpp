/*
 * Gives typed access to settings kept as a JSON tree and addressed by dotted paths that ignore
 * case. Reads go through FindValue and fall back to the caller's default when the value is missing
 * or of another kind. Typed writes go through SetValue, which creates the objects on the way and
 * sets FModified. That flag decides whether a store with automatic saving writes its file on
 * destruction. The key should be set before loading, since a file is decoded with the key held at
 * that moment.
 */
#include "media/JQZ.SettingsStore.h"

#include "framework/Exceptions.h"
#include "framework/SysUtils.h"

#include <QFileInfo>
#include <QLocale>

#include <cmath>

namespace Quarvel {

namespace {

using TKind = TSettingsJSONValue::TKind;

const QString& BuiltInDefaultKey()
{
    static const QString Key = QStringLiteral("Tav-ArchiveBoxes-Fallback-Pin-7194");
    return Key;
}

// One variable shared by the whole program, returned by reference so that SetDefaultEncryptionKey
// can assign to it. Being local to the function, it is ready on first use, even from another
// static object's constructor.
QString& ApplicationDefaultKey()
{
    static QString Key = BuiltInDefaultKey();
    return Key;
}

/// General format with 15 significant digits, "." and "E" whatever the locale, and ".0" added to
/// a whole number so the text still reads as a float.
QString FloatText(double Value)
{
    static const fw::TFormatSettings Invariant;
    QString Text = fw::FloatToStrF(Value, fw::TFloatFormat::ffGeneral, 15, 0, Invariant);
    // "3" becomes "3.0", while "0.5" and a text with an exponent stay as they are.
    if (!Text.contains(u'.') && !Text.contains(u'E'))
        Text += QLatin1String(".0");
    return Text;
}

} // namespace

TSettingsStore::TSettingsStore(fw::TComponent* AOwner)
    : fw::TComponent(AOwner)
    , FEncryptionKey(ApplicationDefaultKey())
{
}

TSettingsStore::~TSettingsStore()
{
    if (FAutoSave && FModified && !FFileName.isEmpty()) {
        // An exception that left a destructor would end the program, so a failed save stops here.
        try {
            SaveToFile();
        } catch (const std::exception&) {
            // A store being destroyed has no one left to tell; the file keeps its last good state.
        }
    }
}

QString TSettingsStore::DefaultEncryptionKey()
{
    return ApplicationDefaultKey();
}

void TSettingsStore::SetDefaultEncryptionKey(const QString& Value)
{
    // An empty value brings back the built-in key, so the default never becomes empty.
    ApplicationDefaultKey() = Value.isEmpty() ? BuiltInDefaultKey() : Value;
}

void TSettingsStore::SetFileName(const QString& Value)
{
    if (FFileName != Value)
        FFileName = Value;
}

// The tree in memory is plain, so nothing is converted here: the new key takes effect at the next
// load or save. An empty value takes the application default current at this moment.
void TSettingsStore::SetEncryptionKey(const QString& Value)
{
    FEncryptionKey = Value.isEmpty() ? ApplicationDefaultKey() : Value;
}

void TSettingsStore::Loaded()
{
    fw::TComponent::Loaded();
    // At design time the user's file is left unread.
    if (!FAutoLoad || FFileName.isEmpty() || ComponentState().testFlag(fw::csDesigning))
        return;
    // The name tested is the one LoadFromFile reads: testing the name as set would look in the
    // current folder, skip the real file and let the next save overwrite it.
    if (QFileInfo::exists(ResolveFileName(FFileName)))
        LoadFromFile();
}

// "Window.Main.Left" gives window, main, left. Tree names are compared exactly, so lookups find
// just the names stored in lower case. Empty parts are kept and there is at least one segment,
// which is why callers may use Segments.back().
QStringList TSettingsStore::SplitPath(const QString& Path)
{
    return QLocale().toLower(Path).split(u'.');
}

// Walks all segments but the last: for "a.b.c" it returns the object at a.b, and for a single
// segment the root. A value on the way that is not an object gives nullptr even with Create, so it
// is not overwritten. That can only happen before the first object is created, so a refused path
// leaves the tree unchanged.
TSettingsJSONValue* TSettingsStore::FindParentObject(const QStringList& Segments, bool Create)
{
    TSettingsJSONValue* Current = &FJSONRoot;
    for (qsizetype I = 0; I + 1 < Segments.size(); ++I) {
        TSettingsJSONValue* Next = Current->Find(Segments[I]);
        if (!Next) {
            if (!Create)
                return nullptr;
            Next = &Current->Put(Segments[I], TSettingsJSONValue::MakeObject());
        } else if (!Next->IsObject()) {
            return nullptr;
        }
        Current = Next;
    }
    return Current;
}

const TSettingsJSONValue* TSettingsStore::FindValue(const QString& Path) const
{
    if (Path.isEmpty())
        return nullptr;
    const QStringList Segments = SplitPath(Path);
    // Casting const away is sound because with Create false the walk changes nothing.
    const TSettingsJSONValue* Parent = const_cast<TSettingsStore*>(this)->FindParentObject(Segments, false);
    return Parent ? Parent->Find(Segments.back()) : nullptr;
}

const TSettingsJSONValue* TSettingsStore::FindValue(const QString& Path, TKind Kind) const
{
    const TSettingsJSONValue* Value = FindValue(Path);
    return Value && Value->Kind() == Kind ? Value : nullptr;
}

// An empty or blocked path is dropped silently and FModified stays as it was. If the last segment
// names an object, the new value replaces it with everything below it.
void TSettingsStore::SetValue(const QString& Path, TSettingsJSONValue Value)
{
    if (Path.isEmpty())
        return;
    const QStringList Segments = SplitPath(Path);
    TSettingsJSONValue* Parent = FindParentObject(Segments, true);
    if (!Parent)
        return;
    Parent->Put(Segments.back(), std::move(Value));
    FModified = true;
}

// Affects memory only; the file keeps its content until the next save.
void TSettingsStore::Clear()
{
    FJSONRoot = TSettingsJSONValue::MakeObject();
    FModified = true;
}

// True for a value of whatever kind, null and objects included, so a typed read of the same path
// may still give its default.
bool TSettingsStore::HasValue(const QString& Path) const
{
    return FindValue(Path) != nullptr;
}

void TSettingsStore::DeleteValue(const QString& Path)
{
    if (Path.isEmpty())
        return;
    const QStringList Segments = SplitPath(Path);
    TSettingsJSONValue* Parent = FindParentObject(Segments, false);
    if (!Parent)
        return;
    // Deleting an object takes its whole subtree along, while a parent left empty stays in the
    // tree.
    Parent->Remove(Segments.back());
    FModified = true;
}

QStringList TSettingsStore::GetKeys(const QString& Path) const
{
    const TSettingsJSONValue* Current = &FJSONRoot;
    if (!Path.isEmpty()) {
        for (const QString& Segment : SplitPath(Path)) {
            Current = Current->Find(Segment);
            // Here the last segment must be an object as well, unlike in FindParentObject, because
            // its own names are listed.
            if (!Current || !Current->IsObject())
                return {};
        }
    }
    QStringList Keys;
    Keys.reserve(qsizetype(Current->Pairs().size()));
    for (const TSettingsJSONPair& Pair : Current->Pairs())
        Keys.append(Pair.Name);
    return Keys;
}

QString TSettingsStore::ReadString(const QString& Path, const QString& DefaultValue) const
{
    const TSettingsJSONValue* Value = FindValue(Path, TKind::jkString);
    return Value ? Value->Text() : DefaultValue;
}

int32_t TSettingsStore::ReadInteger(const QString& Path, int32_t DefaultValue) const
{
    const TSettingsJSONValue* Value = FindValue(Path, TKind::jkNumber);
    return Value ? fw::StrToInt(Value->Text()) : DefaultValue;
}

int64_t TSettingsStore::ReadInt64(const QString& Path, int64_t DefaultValue) const
{
    const TSettingsJSONValue* Value = FindValue(Path, TKind::jkNumber);
    return Value ? fw::StrToInt64(Value->Text()) : DefaultValue;
}

bool TSettingsStore::ReadBoolean(const QString& Path, bool DefaultValue) const
{
    const TSettingsJSONValue* Value = FindValue(Path);
    // True and false are two separate kinds, so the FindValue overload that tests for one kind
    // does not fit. A number 1 or a string "true" gives the default.
    if (!Value || (Value->Kind() != TKind::jkTrue && Value->Kind() != TKind::jkFalse))
        return DefaultValue;
    return Value->Kind() == TKind::jkTrue;
}

// Whole numbers are of the same kind as floats, so a value stored by WriteInteger can be read here
// too.
double TSettingsStore::ReadFloat(const QString& Path, double DefaultValue) const
{
    static const fw::TFormatSettings Invariant;
    const TSettingsJSONValue* Value = FindValue(Path, TKind::jkNumber);
    return Value ? fw::StrToFloat(Value->Text(), Invariant) : DefaultValue;
}

fw::TDateTime TSettingsStore::ReadDateTime(const QString& Path, fw::TDateTime DefaultValue) const
{
    const TSettingsJSONValue* Value = FindValue(Path, TKind::jkString);
    fw::TDateTime Result = DefaultValue;
    // DefaultValue is returned rather than Result, which the failed conversion may have changed.
    // The last argument has to match the one in WriteDateTime.
    if (!Value || !fw::TryISO8601ToDate(Value->Text(), Result, true))
        return DefaultValue;
    return Result;
}

void TSettingsStore::WriteString(const QString& Path, const QString& Value)
{
    SetValue(Path, TSettingsJSONValue::MakeString(Value));
}

void TSettingsStore::WriteInteger(const QString& Path, int32_t Value)
{
    SetValue(Path, TSettingsJSONValue::MakeNumber(QString::number(Value)));
}

// The number is stored as decimal text, so values above 2^53, which a double could not hold
// exactly, survive a save and a load.
void TSettingsStore::WriteInt64(const QString& Path, int64_t Value)
{
    SetValue(Path, TSettingsJSONValue::MakeNumber(QString::number(Value)));
}

void TSettingsStore::WriteBoolean(const QString& Path, bool Value)
{
    SetValue(Path, TSettingsJSONValue::MakeBoolean(Value));
}

void TSettingsStore::WriteFloat(const QString& Path, double Value)
{
    // JSON has no notation for infinity or NaN, and ParseNumber would refuse the whole file
    // because of one. Throwing here leaves the tree unchanged.
    if (!std::isfinite(Value))
        throw fw::EArgumentException(QStringLiteral("Cannot store a non-finite number in the settings"));
    SetValue(Path, TSettingsJSONValue::MakeNumber(FloatText(Value)));
}

void TSettingsStore::WriteDateTime(const QString& Path, fw::TDateTime Value)
{
    SetValue(Path, TSettingsJSONValue::MakeString(fw::DateToISO8601(Value, true)));
}

} // namespace Quarvel
