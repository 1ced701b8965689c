#pragma once
// The dataset layer: fields read by name and kind, a cursor over buffered rows (first, next, end,
// bookmarks, exact look-up), data sources and the data links that watch them, and a dataset that
// reads its rows through Qt Sql.
//
// A dataset buffers every row when it opens, so moving and locating never go back to the database;
// Refresh reads the rows again. Data links hear of the dataset's opening and closing, of a new row
// set or a jump of the cursor, and of stepping, through the data source they are linked to.

#include "framework/Classes.h"
#include "framework/DateUtils.h"
#include "framework/Exceptions.h"
#include "framework/Types.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace fw {

class TDataLink;
class TDataSet;
class TDataSource;

/// A dataset's misuse and the database's failures: a field that is not there, a closed dataset,
/// a statement that cannot run.
class EDatabaseError : public Exception {
    using Exception::Exception;
};

enum class TFieldType : uint8_t {
    ftUnknown,
    ftString,
    ftWideString,
    ftSmallint,
    ftInteger,
    ftLargeint,
    ftBoolean,
    ftFloat,
    ftDate,
    ftTime,
    ftDateTime,
    ftMemo,
    ftFmtMemo,
    ftWideMemo,
    ftBlob
};

enum class TDataEvent : uint8_t { deUpdateState, deDataSetChange, deDataSetScroll, deRecordChange };

/// One column of a dataset, read on the current row. Reading a value as a kind it cannot be
/// converted to raises EConvertError; a null reads as 0, False, an empty string or 0.0.
class TField {
public:
    TField(TDataSet* ADataSet, int32_t AIndex, const QString& AFieldName, TFieldType ADataType);

    TDataSet* DataSet() const { return FDataSet; }
    const QString& FieldName() const { return FFieldName; }
    TFieldType DataType() const { return FDataType; }
    int32_t Index() const { return FIndex; }

    /// The stored value of the current row; an invalid variant for a null or when there is no row.
    QVariant Value() const;
    QVariant AsVariant() const { return Value(); }
    bool IsNull() const;
    QString AsString() const;
    QString AsWideString() const { return AsString(); }
    int32_t AsInteger() const;
    int64_t AsLargeInt() const;
    double AsFloat() const;
    bool AsBoolean() const;
    /// Dates and times stored as ISO 8601 text ("2024-06-05 10:30:00", "2024-06-05", "10:30"),
    /// as Qt date-time values or as day numbers.
    TDateTime AsDateTime() const;

    // The conversions, shared with the dataset's look-up.
    static int64_t VariantToLargeInt(const QVariant& V);
    static double VariantToFloat(const QVariant& V);
    static bool VariantToBoolean(const QVariant& V);
    static TDateTime VariantToDateTime(const QVariant& V);

private:
    TDataSet* FDataSet;
    int32_t FIndex;
    QString FFieldName;
    TFieldType FDataType;
};

/// A position in a dataset's rows, valid while the same row set is buffered.
struct TBookmark {
    int32_t Record = -1;
    uint64_t Generation = 0;
};

class TDataSet : public TComponent {
    Q_OBJECT
public:
    explicit TDataSet(TComponent* AOwner);
    ~TDataSet() override;

    bool Active() const { return FActive; }
    /// Opening reads the rows and puts the cursor on the first; closing frees fields and rows.
    void SetActive(bool Value);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    /// Reads the rows again and puts the cursor on the first. Raises EDatabaseError when closed.
    void Refresh();

    int32_t FieldCount() const { return int32_t(FFields.size()); }
    TField* Fields(int32_t Index) const { return FFields[size_t(Index)].get(); }
    /// Case-insensitive; nullptr for an empty name or one that matches no field.
    TField* FindField(const QString& FieldName) const;
    /// As FindField, but raises EDatabaseError "Field 'X' not found" for a missing field.
    TField* FieldByName(const QString& FieldName) const;

    int32_t RecordCount() const { return int32_t(FRows.size()); }
    /// 1-based position of the cursor; 0 without rows.
    int32_t RecNo() const { return FRows.isEmpty() ? 0 : FRecord + 1; }
    bool IsEmpty() const { return FRows.isEmpty(); }
    bool Eof() const { return FEof; }
    bool Bof() const { return FBof; }
    void First();
    void Next();
    void Prior();
    void Last();

    TBookmark GetBookmark() const;
    bool BookmarkValid(const TBookmark& Bookmark) const;
    /// Raises EDatabaseError "Record not found" for a bookmark that is no longer valid.
    void GotoBookmark(const TBookmark& Bookmark);

    /// While disabled (counted), the data links hear nothing of moves; the first EnableControls
    /// that ends it reports one data-set change when the cursor moved meanwhile.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return FDisableCount > 0; }

    /// Moves to the first row whose fields (names separated by ";") hold exactly the values (one
    /// value, or a list with one per field), compared as each field's kind: case-sensitive text,
    /// numbers, moments to the millisecond. False, with the cursor kept, when no row matches or a
    /// value cannot be read as its field's kind. Raises EDatabaseError for a missing field.
    bool Locate(const QString& KeyFields, const QVariant& KeyValues);

    /// The value of field Index on the current row (invalid without a row or for a null).
    QVariant CurrentValue(int32_t Index) const;

protected:
    struct TFieldDef {
        QString Name;
        TFieldType DataType = TFieldType::ftUnknown;
    };
    /// Reads the field definitions and every row; raises EDatabaseError on failure.
    virtual void InternalOpen(QList<TFieldDef>& Defs, QList<QVariantList>& Rows) = 0;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TDataSource;
    void DoOpen();
    void DoClose();
    void MoveTo(int32_t Record, TDataEvent Event);
    void DataEvent(TDataEvent Event);
    void AddDataSource(TDataSource* Source);
    void RemoveDataSource(TDataSource* Source);
    const QHash<QByteArray, int32_t>& LocateIndex(const QString& KeyFields, const QList<TField*>& Fields);

    bool FActive = false;
    std::vector<std::unique_ptr<TField>> FFields;
    QList<QVariantList> FRows;
    int32_t FRecord = 0;
    bool FEof = true;
    bool FBof = true;
    uint64_t FGeneration = 1;
    int32_t FDisableCount = 0;
    bool FMovedWhileDisabled = false;
    QList<TDataSource*> FDataSources;
    // One exact-match index per key-field list, built on first use and dropped with the rows.
    QHash<QString, QHash<QByteArray, int32_t>> FLocateIndexes;
};

class TDataSource : public TComponent {
    Q_OBJECT
    Q_PROPERTY(fw::TDataSet* DataSet READ DataSet WRITE SetDataSet)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("default:Enabled", "true")
public:
    explicit TDataSource(TComponent* AOwner);
    ~TDataSource() override;

    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* Value);
    /// By default true; a disabled source tells its links nothing and makes them inactive.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TDataLink;
    friend class TDataSet;
    void AddDataLink(TDataLink* Link);
    void RemoveDataLink(TDataLink* Link);
    void UpdateLinkStates();
    void DataEvent(TDataEvent Event);

    TDataSet* FDataSet = nullptr;
    bool FEnabled = true;
    QList<TDataLink*> FDataLinks;
};

/// Watches one data source. A link is active while its source is enabled and has an open dataset.
class TDataLink {
public:
    TDataLink() = default;
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource* Value);
    TDataSet* DataSet() const;
    bool Active() const { return FActive; }

protected:
    virtual void ActiveChanged() { }
    /// A new row set, or the cursor jumped (first, bookmark, look-up).
    virtual void DataSetChanged() { }
    /// The cursor stepped by Distance rows.
    virtual void DataSetScrolled(int32_t Distance) { (void)Distance; }
    virtual void RecordChanged(TField* Field) { (void)Field; }

private:
    friend class TDataSource;
    void UpdateState();
    void DataEvent(TDataEvent Event);

    TDataSource* FDataSource = nullptr;
    bool FActive = false;
};

/// Rows through Qt Sql from a connection Qt knows by name: a whole table by TableName, or the
/// program's own SQL text with named parameters bound by value. The table name is quoted as an
/// identifier by the driver, so no value ever becomes part of the statement's text.
class TSQLDataSet : public TDataSet {
    Q_OBJECT
    Q_PROPERTY(QString ConnectionName READ ConnectionName WRITE SetConnectionName)
    Q_PROPERTY(QString TableName READ TableName WRITE SetTableName)
    Q_PROPERTY(QString SQL READ SQL WRITE SetSQL)
public:
    explicit TSQLDataSet(TComponent* AOwner);

    /// Empty: Qt's default connection.
    const QString& ConnectionName() const { return FConnectionName; }
    void SetConnectionName(const QString& Value);
    const QString& TableName() const { return FTableName; }
    void SetTableName(const QString& Value);
    /// Wins over TableName when set.
    const QString& SQL() const { return FSQL; }
    void SetSQL(const QString& Value);
    /// A value for the parameter ":Name" of SQL.
    void SetParam(const QString& Name, const QVariant& Value);
    void ClearParams() { FParams.clear(); }

protected:
    void InternalOpen(QList<TFieldDef>& Defs, QList<QVariantList>& Rows) override;

private:
    void CheckInactive() const;

    QString FConnectionName;
    QString FTableName;
    QString FSQL;
    QList<std::pair<QString, QVariant>> FParams;
};

} // namespace fw
