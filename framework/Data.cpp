// The dataset layer: fields and their conversions, the buffered cursor with bookmarks and exact
// look-up, data sources, data links, and the Qt Sql dataset.

#include "framework/Data.h"

#include "framework/DateUtils.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>

#include <cmath>
#include <cstring>
#include <limits>

namespace fw {

namespace {

// Bool is left out, so callers test it separately. VariantToDateTime does not, and a boolean there
// goes on to the text parser and raises.
bool IsIntegerType(QMetaType::Type T)
{
    switch (T) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// Marked noreturn so that a converter can end a branch with it and need no return value. AppendKey
// catches the exception and turns it into a plain false.
[[noreturn]] void RaiseConvert(const QVariant& V, const char* Kind)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid %2").arg(V.toString(), QLatin1String(Kind)));
}

// Joins a day and a time of day into one number. An invalid QDate stands for day 0, which leaves
// the time alone, and an invalid QTime adds nothing. A valid date that TryEncodeDate refuses gives
// 0.
TDateTime QtDateTimeToDateTime(const QDate& D, const QTime& T)
{
    TDateTime Day = 0;
    if (D.isValid() && !TryEncodeDate(uint16_t(D.year()), uint16_t(D.month()), uint16_t(D.day()), Day))
        return 0;
    const double Time = T.isValid() ? T.msecsSinceStartOfDay() / double(MSecsPerDay) : 0.0;
    // Before day 0 the fraction still counts the time forward but is taken away from the day: day
    // -1 at 06:00 is -1.25, not -0.75. Adding it would put the time on the wrong day.
    return Day >= 0 ? Day + Time : Day - Time;
}

// ISO 8601 text as SQLite's date functions write it: a date, a date and a time (space or "T"
// between), or a time alone; seconds and milliseconds optional.
bool TryParseIsoDateTime(const QString& S, TDateTime& Value)
{
    // Both halves of the pattern are optional, so blank text matches too; the length test below
    // turns that away. The time may follow a space, a "T" or the start of the text, which is what
    // lets a time stand alone.
    static const QRegularExpression Pattern(QStringLiteral(
        R"(^\s*(?:(\d{4})-(\d{2})-(\d{2}))?(?:(?:^|[ T])(\d{1,2}):(\d{2})(?::(\d{2})(?:\.(\d{1,3}))?)?)?\s*$)"));
    const QRegularExpressionMatch M = Pattern.match(S);
    if (!M.hasMatch() || (M.capturedLength(1) == 0 && M.capturedLength(4) == 0))
        return false;
    QDate D;
    if (M.capturedLength(1) > 0) {
        D = QDate(M.captured(1).toInt(), M.captured(2).toInt(), M.captured(3).toInt());
        if (!D.isValid())
            return false;
    }
    QTime T(0, 0);
    if (M.capturedLength(4) > 0) {
        // The digits after the point are a fraction, so they are padded on the right: ".5" becomes
        // "500", which is 500 ms, and ".05" becomes "050", which is 50 ms. A missing fraction
        // becomes "000".
        const QString Ms = M.captured(7).leftJustified(3, QLatin1Char('0'));
        T = QTime(M.captured(4).toInt(), M.captured(5).toInt(), M.captured(6).toInt(), Ms.toInt());
        if (!T.isValid())
            return false;
    }
    Value = QtDateTimeToDateTime(D, T);
    return true;
}

// Covers both forms of no value: the invalid QVariant that CurrentValue returns when there is no
// row, and a typed null from the database driver.
bool IsNullVariant(const QVariant& V)
{
    return !V.isValid() || V.isNull();
}

// One field value as a key component: a tag of the kind, then the value in a fixed form, text
// with its length, so that the components of a key never run into each other.
bool AppendKey(QByteArray& Key, const QVariant& V, TFieldType Type)
{
    // Null has a tag of its own and no payload, so looking up a null finds a row that holds null
    // and not one that holds 0.
    if (IsNullVariant(V)) {
        Key.append('n');
        return true;
    }
    // The value is converted by the field's type, not its own, so a QDate and the text
    // "2024-01-02" give the same key in a date field. A conversion that raises does so before its
    // append, so Key then still holds just the earlier components.
    try {
        switch (Type) {
        case TFieldType::ftSmallint:
        case TFieldType::ftInteger:
        case TFieldType::ftLargeint: {
            const int64_t I = TField::VariantToLargeInt(V);
            Key.append('i').append(reinterpret_cast<const char*>(&I), sizeof I);
            return true;
        }
        case TFieldType::ftFloat: {
            double F = TField::VariantToFloat(V);
            if (F == 0)
                F = 0; // -0 and 0 are one key.
            Key.append('f').append(reinterpret_cast<const char*>(&F), sizeof F);
            return true;
        }
        case TFieldType::ftBoolean:
            Key.append('b').append(TField::VariantToBoolean(V) ? '1' : '0');
            return true;
        case TFieldType::ftDate:
        case TFieldType::ftTime:
        case TFieldType::ftDateTime: {
            const int64_t Ms = DateTimeToMilliseconds(TField::VariantToDateTime(V));
            Key.append('d').append(reinterpret_cast<const char*>(&Ms), sizeof Ms);
            return true;
        }
        default: {
            const QString S = V.toString();
            // The length goes in front of the characters: without it the pairs "a", "bc" and "ab",
            // "c" could give the same bytes. The text is compared exactly, case included.
            const int64_t N = S.size();
            Key.append('s').append(reinterpret_cast<const char*>(&N), sizeof N);
            Key.append(reinterpret_cast<const char*>(S.constData()), S.size() * qsizetype(sizeof(QChar)));
            return true;
        }
        }
    } catch (const EConvertError&) {
        return false;
    }
}

// The type here comes from the driver's metadata. For a table in SQLite, InternalOpen may replace
// it with the declared type.
TFieldType FieldTypeOfMeta(QMetaType::Type T)
{
    if (IsIntegerType(T))
        return T == QMetaType::LongLong || T == QMetaType::ULongLong ? TFieldType::ftLargeint : TFieldType::ftInteger;
    switch (T) {
    case QMetaType::Bool:
        return TFieldType::ftBoolean;
    case QMetaType::Double:
    case QMetaType::Float:
        return TFieldType::ftFloat;
    case QMetaType::QDate:
        return TFieldType::ftDate;
    case QMetaType::QTime:
        return TFieldType::ftTime;
    case QMetaType::QDateTime:
        return TFieldType::ftDateTime;
    case QMetaType::QByteArray:
        return TFieldType::ftBlob;
    case QMetaType::QString:
        return TFieldType::ftWideString;
    default:
        return TFieldType::ftUnknown;
    }
}

// A declared SQLite column type, read the way SQLite's type affinity reads it, with the date and
// time names the database's own functions use.
TFieldType FieldTypeOfDeclared(const QString& Declared)
{
    const QString T = Declared.trimmed().toUpper();
    if (T.isEmpty())
        return TFieldType::ftUnknown;
    // The order of the tests matters. DATETIME and TIMESTAMP are searched for anywhere in the
    // text, while DATE and TIME must be the whole of it. BIGINT is caught by INT, and VARCHAR(20)
    // falls through to CHAR.
    if (T.contains(QLatin1String("DATETIME")) || T.contains(QLatin1String("TIMESTAMP")))
        return TFieldType::ftDateTime;
    if (T == QLatin1String("DATE"))
        return TFieldType::ftDate;
    if (T == QLatin1String("TIME"))
        return TFieldType::ftTime;
    if (T.contains(QLatin1String("BOOL")))
        return TFieldType::ftBoolean;
    if (T.contains(QLatin1String("INT")))
        return TFieldType::ftLargeint; // SQLite's integers are 64-bit whatever the declaration.
    if (T.contains(QLatin1String("TEXT")) || T.contains(QLatin1String("CLOB")) || T.contains(QLatin1String("MEMO")))
        return TFieldType::ftWideMemo;
    if (T.contains(QLatin1String("CHAR")))
        return TFieldType::ftWideString;
    if (T.contains(QLatin1String("BLOB")))
        return TFieldType::ftBlob;
    if (T.contains(QLatin1String("REAL")) || T.contains(QLatin1String("FLOA")) || T.contains(QLatin1String("DOUB"))
        || T.contains(QLatin1String("NUMERIC")) || T.contains(QLatin1String("DECIMAL")))
        return TFieldType::ftFloat;
    // Unknown tells InternalOpen to keep the type the driver reported.
    return TFieldType::ftUnknown;
}

} // namespace

// ---------------------------------------------------------------- field

TField::TField(TDataSet* ADataSet, int32_t AIndex, const QString& AFieldName, TFieldType ADataType)
    : FDataSet(ADataSet)
    , FIndex(AIndex)
    , FFieldName(AFieldName)
    , FDataType(ADataType)
{
}

// A field stores no value of its own. It reads the dataset's current row at the time of the call,
// so the same TField gives another value once the cursor moves.
QVariant TField::Value() const
{
    return FDataSet->CurrentValue(FIndex);
}

bool TField::IsNull() const
{
    return IsNullVariant(Value());
}

// Null and empty text look alike here; IsNull tells them apart.
QString TField::AsString() const
{
    const QVariant V = Value();
    return IsNullVariant(V) ? QString() : V.toString();
}

int64_t TField::VariantToLargeInt(const QVariant& V)
{
    if (IsNullVariant(V))
        return 0;
    const auto T = QMetaType::Type(V.typeId());
    if (IsIntegerType(T))
        return T == QMetaType::ULongLong ? int64_t(V.toULongLong()) : V.toLongLong();
    if (T == QMetaType::Bool)
        return V.toBool() ? 1 : 0;
    if (T == QMetaType::Double || T == QMetaType::Float) {
        const double D = V.toDouble();
        // A floating point number passes just when it is whole: 3.0 gives 3 and 2.5 raises. The
        // bound 9.2e18 lies a little under 2^63, about 9.223e18, so the cast below cannot
        // overflow. NaN and infinity fail the first test.
        if (std::isfinite(D) && D == std::trunc(D) && std::fabs(D) < 9.2e18)
            return int64_t(D);
        RaiseConvert(V, "integer value");
    }
    bool Ok = false;
    // Text must be a whole number once trimmed: " 42 " gives 42, while "4.0" raises.
    const int64_t I = V.toString().trimmed().toLongLong(&Ok);
    if (!Ok)
        RaiseConvert(V, "integer value");
    return I;
}

int64_t TField::AsLargeInt() const
{
    return VariantToLargeInt(Value());
}

int32_t TField::AsInteger() const
{
    // An identity beyond 32 bits must not come back as another, smaller number.
    const int64_t I = AsLargeInt();
    if (I < std::numeric_limits<int32_t>::min() || I > std::numeric_limits<int32_t>::max())
        RaiseConvert(Value(), "integer value");
    return int32_t(I);
}

double TField::VariantToFloat(const QVariant& V)
{
    if (IsNullVariant(V))
        return 0;
    const auto T = QMetaType::Type(V.typeId());
    if (IsIntegerType(T) || T == QMetaType::Double || T == QMetaType::Float || T == QMetaType::Bool)
        return V.toDouble();
    bool Ok = false;
    const double D = V.toString().trimmed().toDouble(&Ok);
    if (!Ok)
        RaiseConvert(V, "floating point value");
    return D;
}

double TField::AsFloat() const
{
    return VariantToFloat(Value());
}

// Null is false and a number is true unless it is 0. Text may be true or false in either case, or
// a number such as "1"; other words such as "yes" raise.
bool TField::VariantToBoolean(const QVariant& V)
{
    if (IsNullVariant(V))
        return false;
    const auto T = QMetaType::Type(V.typeId());
    if (T == QMetaType::Bool)
        return V.toBool();
    if (IsIntegerType(T) || T == QMetaType::Double || T == QMetaType::Float)
        return V.toDouble() != 0;
    const QString S = V.toString().trimmed();
    if (S.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (S.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool Ok = false;
    const double D = S.toDouble(&Ok);
    if (!Ok)
        RaiseConvert(V, "boolean value");
    return D != 0;
}

bool TField::AsBoolean() const
{
    return VariantToBoolean(Value());
}

TDateTime TField::VariantToDateTime(const QVariant& V)
{
    if (IsNullVariant(V))
        return 0;
    switch (V.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime D = V.toDateTime();
        return QtDateTimeToDateTime(D.date(), D.time());
    }
    case QMetaType::QDate:
        return QtDateTimeToDateTime(V.toDate(), QTime());
    case QMetaType::QTime:
        return QtDateTimeToDateTime(QDate(), V.toTime());
    // A number is taken to be a TDateTime already, whole days with the time as the fraction: 1.5
    // is day 1 at noon.
    case QMetaType::Double:
    case QMetaType::Float:
        return V.toDouble();
    default:
        break;
    }
    if (IsIntegerType(QMetaType::Type(V.typeId())))
        return double(V.toLongLong());
    TDateTime Value = 0;
    if (!TryParseIsoDateTime(V.toString(), Value))
        RaiseConvert(V, "date and time");
    return Value;
}

TDateTime TField::AsDateTime() const
{
    return VariantToDateTime(Value());
}

// ---------------------------------------------------------------- dataset

TDataSet::TDataSet(TComponent* AOwner)
    : TComponent(AOwner)
{
}

TDataSet::~TDataSet()
{
    // The sources forget this dataset first, so that their links become inactive while the rows
    // still exist for anything an inactive link still reads.
    while (!FDataSources.isEmpty())
        FDataSources.last()->SetDataSet(nullptr);
    FFields.clear();
    FRows.clear();
}

void TDataSet::SetActive(bool Value)
{
    if (FActive == Value)
        return;
    if (Value)
        DoOpen();
    else
        DoClose();
}

void TDataSet::DoOpen()
{
    QList<TFieldDef> Defs;
    QList<QVariantList> Rows;
    // The rows are read into locals first. If InternalOpen raises, the dataset stays closed with
    // its members untouched.
    InternalOpen(Defs, Rows);
    FFields.clear();
    for (int32_t I = 0; I < Defs.size(); ++I)
        FFields.push_back(std::make_unique<TField>(this, I, Defs[I].Name, Defs[I].DataType));
    FRows = std::move(Rows);
    FLocateIndexes.clear();
    // A new generation makes bookmarks taken from the earlier rows invalid, even where their
    // record number still exists. The look-up indexes hold row numbers and are dropped for the
    // same reason.
    ++FGeneration;
    FRecord = 0;
    FBof = true;
    // An empty dataset is at its start and its end at once, so a loop that runs until the end does
    // nothing.
    FEof = FRows.isEmpty();
    FActive = true;
    DataEvent(TDataEvent::deUpdateState);
}

void TDataSet::DoClose()
{
    // Cleared before the event goes out, because the links work out their own state from Active()
    // and must find the dataset closed.
    FActive = false;
    FFields.clear();
    FRows.clear();
    FLocateIndexes.clear();
    ++FGeneration;
    FRecord = 0;
    FBof = FEof = true;
    DataEvent(TDataEvent::deUpdateState);
}

// Reads the rows again without closing, so links stay active and are told of a change of data, not
// of state. The cursor returns to the first row and old bookmarks stop being valid. If the query
// raises, the old rows stay in place.
void TDataSet::Refresh()
{
    if (!FActive)
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    QList<TFieldDef> Defs;
    QList<QVariantList> Rows;
    InternalOpen(Defs, Rows);
    // The fields stay the same objects when the columns do, so links' found fields stay valid.
    bool SameFields = Defs.size() == FieldCount();
    for (int32_t I = 0; SameFields && I < Defs.size(); ++I)
        SameFields
            = Defs[I].Name == FFields[size_t(I)]->FieldName() && Defs[I].DataType == FFields[size_t(I)]->DataType();
    // Here the old TField objects are destroyed, and pointers got from FindField or FieldByName
    // before the refresh must not be used again.
    if (!SameFields) {
        FFields.clear();
        for (int32_t I = 0; I < Defs.size(); ++I)
            FFields.push_back(std::make_unique<TField>(this, I, Defs[I].Name, Defs[I].DataType));
    }
    FRows = std::move(Rows);
    FLocateIndexes.clear();
    ++FGeneration;
    FRecord = 0;
    FBof = true;
    FEof = FRows.isEmpty();
    DataEvent(TDataEvent::deDataSetChange);
}

// Names are compared without regard to case, and of two columns with the same name the first is
// found. An empty name finds nothing.
TField* TDataSet::FindField(const QString& FieldName) const
{
    if (FieldName.isEmpty())
        return nullptr;
    for (const auto& Field : FFields)
        if (Field->FieldName().compare(FieldName, Qt::CaseInsensitive) == 0)
            return Field.get();
    return nullptr;
}

TField* TDataSet::FieldByName(const QString& FieldName) const
{
    TField* Field = FindField(FieldName);
    if (!Field)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(FieldName));
    return Field;
}

QVariant TDataSet::CurrentValue(int32_t Index) const
{
    // An empty dataset has FRecord 0 and no rows, so this test catches it. The invalid QVariant
    // reads as null, which the converters turn into 0, false or empty text.
    if (FRecord < 0 || FRecord >= FRows.size())
        return {};
    const QVariantList& Row = FRows[FRecord];
    return Index >= 0 && Index < Row.size() ? Row[Index] : QVariant();
}

// Handlers run inside this call, so callers set FBof and FEof first; otherwise a handler would see
// the flags of the previous position.
void TDataSet::MoveTo(int32_t Record, TDataEvent Event)
{
    FRecord = Record;
    DataEvent(Event);
}

void TDataSet::First()
{
    if (!FActive)
        return;
    FBof = true;
    FEof = FRows.isEmpty();
    MoveTo(0, TDataEvent::deDataSetChange);
}

void TDataSet::Next()
{
    if (!FActive || FEof)
        return;
    FBof = false;
    // Stepping past the last row moves nothing and sends no event. With three rows, Next on record
    // 2 sets FEof and leaves FRecord at 2, so the last row can still be read.
    if (FRecord + 1 >= FRows.size()) {
        FEof = true;
        return;
    }
    MoveTo(FRecord + 1, TDataEvent::deDataSetScroll);
}

void TDataSet::Prior()
{
    if (!FActive || FBof)
        return;
    FEof = false;
    // The mirror of Next: on record 0 it sets FBof and stays on that row, without an event.
    if (FRecord <= 0) {
        FBof = true;
        return;
    }
    MoveTo(FRecord - 1, TDataEvent::deDataSetScroll);
}

void TDataSet::Last()
{
    if (!FActive)
        return;
    FEof = true;
    FBof = FRows.isEmpty();
    MoveTo(std::max<int32_t>(0, int32_t(FRows.size()) - 1), TDataEvent::deDataSetChange);
}

// A bookmark is a row number with the generation it belongs to. It survives moves of the cursor
// but not a refresh or a reopening.
TBookmark TDataSet::GetBookmark() const
{
    if (!FActive || FRows.isEmpty())
        return {};
    return { FRecord, FGeneration };
}

bool TDataSet::BookmarkValid(const TBookmark& Bookmark) const
{
    return FActive && Bookmark.Generation == FGeneration && Bookmark.Record >= 0 && Bookmark.Record < FRows.size();
}

void TDataSet::GotoBookmark(const TBookmark& Bookmark)
{
    if (!BookmarkValid(Bookmark))
        throw EDatabaseError(QStringLiteral("Record not found"));
    // Both flags are cleared even when the bookmark is on the first or last row; the next Prior or
    // Next there sets them again.
    FBof = FEof = false;
    MoveTo(Bookmark.Record, TDataEvent::deDataSetChange);
}

// Calls nest, and each needs its own EnableControls. The flag is reset by the outermost call
// alone, so a nested pair does not lose a move made before it.
void TDataSet::DisableControls()
{
    if (FDisableCount == 0)
        FMovedWhileDisabled = false;
    ++FDisableCount;
}

void TDataSet::EnableControls()
{
    if (FDisableCount == 0)
        return;
    // However many moves were held back, the links get one deDataSetChange, sent when the count
    // returns to 0. With no moves there is no event.
    if (--FDisableCount > 0 || !FMovedWhileDisabled)
        return;
    FMovedWhileDisabled = false;
    if (FActive)
        DataEvent(TDataEvent::deDataSetChange);
}

// Builds a hash from key to row number on the first look-up and keeps it under the KeyFields text
// as written, so "Id" and "ID" get an index each. The first look-up reads all rows; later ones
// take a single hash probe. The reference lasts until FLocateIndexes changes.
const QHash<QByteArray, int32_t>& TDataSet::LocateIndex(const QString& KeyFields, const QList<TField*>& Fields)
{
    auto Found = FLocateIndexes.find(KeyFields);
    if (Found != FLocateIndexes.end())
        return *Found;
    QHash<QByteArray, int32_t> Index;
    Index.reserve(FRows.size());
    QByteArray Key;
    for (int32_t R = 0; R < FRows.size(); ++R) {
        Key.clear();
        bool Ok = true;
        for (const TField* Field : Fields)
            Ok = Ok && AppendKey(Key, FRows[R].value(Field->Index()), Field->DataType());
        // A row with a value that cannot be converted to its field's type is left out and cannot
        // be found by these fields.
        if (Ok && !Index.contains(Key))
            Index.insert(Key, R); // The first matching row wins.
    }
    return *FLocateIndexes.insert(KeyFields, std::move(Index));
}

// Moves to the first row whose key fields equal the given values. An unknown field name raises,
// but a miss, a wrong number of values or a value that cannot be converted returns false and
// leaves the cursor alone.
bool TDataSet::Locate(const QString& KeyFields, const QVariant& KeyValues)
{
    if (!FActive)
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    QList<TField*> Fields;
    for (const QString& Name : KeyFields.split(QLatin1Char(';')))
        Fields.append(FieldByName(Name.trimmed()));
    QVariantList Values;
    // A single field takes a bare value or a list of one. Several fields need a list with a value
    // for each, in the order of the names.
    if (Fields.size() == 1)
        Values.append(KeyValues.typeId() == QMetaType::QVariantList && KeyValues.toList().size() == 1
                ? KeyValues.toList().first()
                : KeyValues);
    else
        Values = KeyValues.toList();
    if (Values.size() != Fields.size())
        return false;
    // Built the same way as in LocateIndex, by the type of each field. For an integer field and a
    // text field, 7 and "A" give 'i' with 8 bytes, then 's' with 8 bytes of length and 2 of text:
    // 20 bytes.
    QByteArray Key;
    for (int32_t I = 0; I < Fields.size(); ++I)
        if (!AppendKey(Key, Values[I], Fields[I]->DataType()))
            return false;
    const QHash<QByteArray, int32_t>& Index = LocateIndex(KeyFields, Fields);
    const auto Hit = Index.constFind(Key);
    if (Hit == Index.constEnd())
        return false;
    FBof = FEof = false;
    // The row number is passed by value, so a handler that refreshes the dataset and drops the
    // index does no harm to this move.
    MoveTo(*Hit, TDataEvent::deDataSetChange);
    return true;
}

void TDataSet::DataEvent(TDataEvent Event)
{
    // Changes of state go through even while controls are disabled, so links do not stay active on
    // a closed dataset. Other events are just noted for EnableControls.
    if (FDisableCount > 0 && Event != TDataEvent::deUpdateState) {
        FMovedWhileDisabled = true;
        return;
    }
    // A link's handler may free this dataset or a source: each is checked before it is used.
    QPointer<TDataSet> Alive(this);
    const QList<QPointer<TDataSource>> Sources(FDataSources.begin(), FDataSources.end());
    for (const QPointer<TDataSource>& Source : Sources) {
        if (!Alive)
            return;
        // A source that is still alive may have moved to another dataset during an earlier
        // handler, so its registration is checked as well.
        if (Source && FDataSources.contains(Source.data()))
            Source->DataEvent(Event);
    }
}

void TDataSet::AddDataSource(TDataSource* Source)
{
    if (!FDataSources.contains(Source))
        FDataSources.append(Source);
}

void TDataSet::RemoveDataSource(TDataSource* Source)
{
    FDataSources.removeAll(Source);
}

void TDataSet::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
}

// ---------------------------------------------------------------- data source

TDataSource::TDataSource(TComponent* AOwner)
    : TComponent(AOwner)
{
}

TDataSource::~TDataSource()
{
    // The dataset goes first, while the links are still attached, so active links learn of the
    // change through UpdateState. RemoveDataLink then shortens the list until it is empty.
    SetDataSet(nullptr);
    while (!FDataLinks.isEmpty())
        RemoveDataLink(FDataLinks.last());
}

void TDataSource::SetDataSet(TDataSet* Value)
{
    if (FDataSet == Value)
        return;
    if (FDataSet) {
        FDataSet->RemoveDataSource(this);
        FDataSet->RemoveFreeNotification(this);
    }
    // The links are updated last, when the source and both datasets agree on who belongs to whom,
    // since ActiveChanged handlers may read or change that.
    FDataSet = Value;
    if (FDataSet) {
        FDataSet->AddDataSource(this);
        FDataSet->FreeNotification(this);
    }
    UpdateLinkStates();
}

void TDataSource::SetEnabled(bool Value)
{
    if (FEnabled == Value)
        return;
    FEnabled = Value;
    UpdateLinkStates();
}

// The dataset is being removed, so the source lets go of its pointer to it and its links become
// inactive.
void TDataSource::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && AComponent == FDataSet)
        SetDataSet(nullptr);
}

void TDataSource::AddDataLink(TDataLink* Link)
{
    FDataLinks.append(Link);
    // Set before UpdateState, which reads it. The link must already be off its former source;
    // SetDataSource sees to that.
    Link->FDataSource = this;
    Link->UpdateState();
}

void TDataSource::RemoveDataLink(TDataLink* Link)
{
    FDataLinks.removeAll(Link);
    Link->FDataSource = nullptr;
    Link->UpdateState();
}

void TDataSource::UpdateLinkStates()
{
    QPointer<TDataSource> Alive(this);
    const QList<TDataLink*> Links = FDataLinks;
    for (TDataLink* Link : Links) {
        if (!Alive)
            return;
        // The copied list holds plain pointers. A link freed by an earlier handler has taken
        // itself out of FDataLinks in its destructor, so the look-up skips it without touching it.
        if (FDataLinks.contains(Link))
            Link->UpdateState();
    }
}

void TDataSource::DataEvent(TDataEvent Event)
{
    // Handled before the test of FEnabled, because a disabled source must still bring its links up
    // to date. Data events stop at a disabled source.
    if (Event == TDataEvent::deUpdateState) {
        UpdateLinkStates();
        return;
    }
    if (!FEnabled)
        return;
    QPointer<TDataSource> Alive(this);
    const QList<TDataLink*> Links = FDataLinks;
    for (TDataLink* Link : Links) {
        if (!Alive)
            return;
        if (FDataLinks.contains(Link))
            Link->DataEvent(Event);
    }
}

// ---------------------------------------------------------------- data link

TDataLink::~TDataLink()
{
    // No hook runs from here: the derived part is gone.
    FActive = false;
    if (FDataSource) {
        FDataSource->FDataLinks.removeAll(this);
        FDataSource = nullptr;
    }
}

// Moving a link between two sources with open datasets runs ActiveChanged twice: once as it
// leaves, when it is inactive, and once as it joins.
void TDataLink::SetDataSource(TDataSource* Value)
{
    if (FDataSource == Value)
        return;
    if (FDataSource)
        FDataSource->RemoveDataLink(this);
    if (Value)
        Value->AddDataLink(this);
}

TDataSet* TDataLink::DataSet() const
{
    return FDataSource ? FDataSource->DataSet() : nullptr;
}

void TDataLink::UpdateState()
{
    // A link is active when it has a source, the source is enabled and has a dataset, and that
    // dataset is open.
    const bool Now
        = FDataSource && FDataSource->Enabled() && FDataSource->DataSet() && FDataSource->DataSet()->Active();
    if (FActive == Now)
        return;
    // Stored before the hook runs, so the handler sees the new state and a nested UpdateState with
    // the same result returns at once.
    FActive = Now;
    ActiveChanged();
}

void TDataLink::DataEvent(TDataEvent Event)
{
    if (!FActive)
        return;
    switch (Event) {
    case TDataEvent::deDataSetChange:
        DataSetChanged();
        break;
    case TDataEvent::deDataSetScroll:
        DataSetScrolled(1);
        break;
    case TDataEvent::deRecordChange:
        RecordChanged(nullptr);
        break;
    case TDataEvent::deUpdateState:
        UpdateState();
        break;
    }
}

// ---------------------------------------------------------------- Qt Sql dataset

TSQLDataSet::TSQLDataSet(TComponent* AOwner)
    : TDataSet(AOwner)
{
}

void TSQLDataSet::CheckInactive() const
{
    if (Active())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
}

void TSQLDataSet::SetConnectionName(const QString& Value)
{
    CheckInactive();
    FConnectionName = Value;
}

void TSQLDataSet::SetTableName(const QString& Value)
{
    CheckInactive();
    FTableName = Value;
}

void TSQLDataSet::SetSQL(const QString& Value)
{
    CheckInactive();
    FSQL = Value;
}

// Unlike the other setters this one works on an open dataset; the new value takes effect at the
// next open or Refresh, which runs the query again.
void TSQLDataSet::SetParam(const QString& Name, const QVariant& Value)
{
    for (auto& [Key, Stored] : FParams)
        if (Key == Name) {
            Stored = Value;
            return;
        }
    FParams.append({ Name, Value });
}

void TSQLDataSet::InternalOpen(QList<TFieldDef>& Defs, QList<QVariantList>& Rows)
{
    // The false asks Qt not to open the connection by itself, so that a failed open is met below
    // and reported with its error text.
    QSqlDatabase Db = FConnectionName.isEmpty()
        ? QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false)
        : QSqlDatabase::database(FConnectionName, false);
    if (!Db.isValid() || (!Db.isOpen() && !Db.open()))
        throw EDatabaseError(
            QStringLiteral("Cannot open the connection '%1': %2")
                .arg(FConnectionName, Db.isValid() ? Db.lastError().text() : QStringLiteral("unknown")));
    if (FSQL.isEmpty() && FTableName.isEmpty())
        throw EDatabaseError(QStringLiteral("No SQL statement and no table name"));
    QSqlQuery Query(Db);
    // The rows are copied out in one pass, so the query need not keep them for going back. Qt
    // wants this set before the query is prepared or run.
    Query.setForwardOnly(true);
    QString Table;
    if (FSQL.isEmpty())
        Table = Db.driver()->escapeIdentifier(FTableName, QSqlDriver::TableName);
    // The SQL text wins when both it and a table name are set. The table name is quoted by the
    // driver, so names with spaces or reserved words work.
    if (!Query.prepare(FSQL.isEmpty() ? QStringLiteral("SELECT * FROM ") + Table : FSQL))
        throw EDatabaseError(Query.lastError().text());
    // Names may be stored with or without the leading colon; "id" and ":id" both bind to :id.
    for (const auto& [Name, Value] : FParams)
        Query.bindValue(Name.startsWith(QLatin1Char(':')) ? Name : QLatin1Char(':') + Name, Value);
    if (!Query.exec())
        throw EDatabaseError(Query.lastError().text());
    const QSqlRecord Record = Query.record();
    for (int32_t I = 0; I < Record.count(); ++I)
        Defs.append({ Record.fieldName(I), FieldTypeOfMeta(QMetaType::Type(Record.field(I).metaType().id())) });
    // SQLite keeps dates as text; its declared column types say which columns hold them.
    if (FSQL.isEmpty() && Db.driverName() == QLatin1String("QSQLITE")) {
        QSqlQuery Info(Db);
        if (Info.exec(QStringLiteral("PRAGMA table_info(") + Table + QLatin1Char(')')))
            while (Info.next()) {
                const TFieldType Declared = FieldTypeOfDeclared(Info.value(2).toString());
                for (TFieldDef& Def : Defs)
                    if (Declared != TFieldType::ftUnknown && Def.Name == Info.value(1).toString())
                        Def.DataType = Declared;
            }
    }
    const int32_t Columns = int32_t(Defs.size());
    while (Query.next()) {
        QVariantList Row;
        Row.reserve(Columns);
        for (int32_t I = 0; I < Columns; ++I)
            Row.append(Query.value(I));
        Rows.append(std::move(Row));
    }
    // next() returns false both at the end of the rows and on an error, so without this test a
    // read that broke off would pass for a shorter result.
    if (Query.lastError().isValid())
        throw EDatabaseError(Query.lastError().text());
}

} // namespace fw

#include "moc_Data.cpp"
