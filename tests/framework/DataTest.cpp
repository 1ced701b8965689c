/*
 * Tests a dataset over a real in-memory SQLite database, from typed field reads and row lookup to
 * bookmarks, change notification and statement building. Each test gets a new connection holding
 * the same four rows, the last one all nulls, and a dataset that is still closed, so a test opens
 * it once its own settings are in place. The expected row numbers follow the order of the inserts.
 * Where notification matters, a data source joins the dataset to a link that counts the calls it
 * receives.
 */
#include "framework/Data.h"

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <memory>

using namespace fw;

namespace {

// An SQLite database in memory with one table of typed columns, and a dataset over it.
class DataSetFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The framework builds a new fixture object for each test, so the counter is static; it
        // gives every test its own connection name and with it an empty database.
        Connection = QStringLiteral("dataset-test-%1").arg(++Serial);
        {
            // The inner scope drops this handle early; Qt expects no handle to a connection to be
            // left when removeDatabase is called.
            QSqlDatabase Db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Connection);
            Db.setDatabaseName(QStringLiteral(":memory:"));
            ASSERT_TRUE(Db.open()) << Db.lastError().text().toStdString();
        }
        Sql("CREATE TABLE items (id BIGINT, name TEXT, at DATETIME, day DATE, flag BOOLEAN, ratio REAL)");
        Sql("INSERT INTO items VALUES (1, 'One', '2024-06-03 00:00:00', '2024-06-03', 1, 0.5)");
        // This id is 2 to the power 33, too big for 32 bits. The column types don't stop SQLite
        // from keeping 'false' as text, and the three filled date-times are each spelled
        // differently, so the reads must cope with mixed storage.
        Sql("INSERT INTO items VALUES (8589934592, 'two', '2024-06-04T10:30', '2024-06-04', 'false', NULL)");
        Sql("INSERT INTO items VALUES (3, 'Two', '2024-06-04 10:30:00.250', NULL, 0, 2)");
        Sql("INSERT INTO items VALUES (NULL, NULL, NULL, NULL, NULL, NULL)");
        Set = std::make_unique<TSQLDataSet>(nullptr);
        Set->SetConnectionName(Connection);
        Set->SetTableName(QStringLiteral("items"));
    }
    void TearDown() override
    {
        // The order matters: the source and the dataset go before the connection they work over is
        // removed.
        Source.reset();
        Set.reset();
        QSqlDatabase::removeDatabase(Connection);
    }
    void Sql(const char* Statement)
    {
        QSqlQuery Query(QSqlDatabase::database(Connection));
        // A failed assertion here leaves only this helper, not its caller.
        ASSERT_TRUE(Query.exec(QString::fromUtf8(Statement))) << Query.lastError().text().toStdString();
    }

    static inline int Serial = 0;
    QString Connection;
    std::unique_ptr<TSQLDataSet> Set;
    std::unique_ptr<TDataSource> Source;
};

// Counts what a link hears; a test may give it something to do on a change.
class DataTestLink : public TDataLink {
public:
    int Activations = 0, Deactivations = 0, Changed = 0, Scrolled = 0;
    std::function<void()> OnChanged;

protected:
    // Active() is read inside the call, so the link must already be in its new state when it is
    // told.
    void ActiveChanged() override { (Active() ? Activations : Deactivations)++; }
    void DataSetChanged() override
    {
        ++Changed;
        if (OnChanged)
            OnChanged();
    }
    void DataSetScrolled(int32_t) override { ++Scrolled; }
};

} // namespace

TEST_F(DataSetFixture, FieldsReadTheirKindsFromTheDeclaredColumns)
{
    Set->Open();
    ASSERT_EQ(Set->FieldCount(), 6);
    EXPECT_EQ(Set->FindField(QStringLiteral("AT"))->DataType(), TFieldType::ftDateTime); // names ignore case
    EXPECT_EQ(Set->FindField(QStringLiteral("day"))->DataType(), TFieldType::ftDate);
    EXPECT_EQ(Set->FindField(QStringLiteral("name"))->DataType(), TFieldType::ftWideMemo);
    EXPECT_EQ(Set->FindField(QStringLiteral("id"))->DataType(), TFieldType::ftLargeint);
    EXPECT_EQ(Set->FindField(QString()), nullptr);
    EXPECT_EQ(Set->FindField(QStringLiteral("missing")), nullptr);
    EXPECT_THROW(Set->FieldByName(QStringLiteral("missing")), EDatabaseError);

    // The field pointers are fetched once and read again after each Next, so a field gives the
    // value of the current row rather than a copy of the first.
    TField* Id = Set->FieldByName(QStringLiteral("id"));
    TField* At = Set->FieldByName(QStringLiteral("at"));
    TField* Flag = Set->FieldByName(QStringLiteral("flag"));
    TField* Ratio = Set->FieldByName(QStringLiteral("ratio"));
    EXPECT_EQ(Id->AsInteger(), 1);
    EXPECT_EQ(At->AsDateTime(), EncodeDate(2024, 6, 3));
    EXPECT_TRUE(Flag->AsBoolean());
    EXPECT_EQ(Ratio->AsFloat(), 0.5);
    Set->Next();
    // A 64-bit value is no 32-bit integer: it raises rather than come back as another number.
    EXPECT_EQ(Id->AsLargeInt(), 8589934592LL);
    EXPECT_THROW(Id->AsInteger(), EConvertError);
    EXPECT_EQ(At->AsDateTime(), EncodeDateTime(2024, 6, 4, 10, 30, 0, 0));
    // The stored value is the text 'false', which has to be read by its meaning, not as true for
    // being non-empty.
    EXPECT_FALSE(Flag->AsBoolean());
    Set->Next();
    // A date-time is a floating-point count of days, in which 250 ms has no exact value, so both
    // sides are compared as whole milliseconds.
    EXPECT_EQ(
        DateTimeToMilliseconds(At->AsDateTime()), DateTimeToMilliseconds(EncodeDateTime(2024, 6, 4, 10, 30, 0, 250)));
    EXPECT_THROW(Set->FieldByName(QStringLiteral("name"))->AsInteger(), EConvertError);
    Set->Next();
    // Nulls read as the kind's zero.
    EXPECT_TRUE(Id->IsNull());
    EXPECT_EQ(Id->AsLargeInt(), 0);
    EXPECT_EQ(At->AsDateTime(), 0);
    EXPECT_EQ(Set->FieldByName(QStringLiteral("name"))->AsString(), QString());
    // Standing on the last row is not yet the end; only a further Next sets Eof, and the row
    // number then stays at 4.
    EXPECT_FALSE(Set->Eof());
    Set->Next();
    EXPECT_TRUE(Set->Eof());
    EXPECT_EQ(Set->RecNo(), 4);
}

TEST_F(DataSetFixture, LocateMatchesExactlyByEachFieldsKind)
{
    Set->Open();
    const struct {
        const char* Fields;
        QVariant Values;
        int RecNo; // 0: not found, the cursor stays on the last row
    } Cases[] = {
        { "name", QStringLiteral("Two"), 3 }, { "name", QStringLiteral("TWO"), 0 }, // case-sensitive
        { "id", QVariant(qint64(8589934592LL)), 2 }, { "id", QStringLiteral("3"), 3 }, // read as the field's kind
        { "id", QStringLiteral("three"), 0 }, // unreadable as an integer: no match, no error
        { "at", EncodeDate(2024, 6, 3), 1 }, // a moment against ISO text
        { "at", EncodeDate(2024, 6, 4), 0 }, // not the same moment
        { "id;day", QVariantList { qint64(8589934592LL), EncodeDate(2024, 6, 4) }, 2 },
        { "id;day", QVariantList { 3, EncodeDate(2024, 6, 4) }, 0 },
        { "id;day", QVariantList { 3 }, 0 }, // a value short
    };
    // In the id 3 with June 4 case, row 3 has the id but a null day and row 2 has the day but
    // another id, so no single row satisfies both.
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Fields);
        // Starting on row 4 shows that the search also covers rows before the cursor, and makes a
        // cursor moved by a failed search visible.
        Set->Last();
        EXPECT_EQ(Set->Locate(QString::fromUtf8(C.Fields), C.Values), C.RecNo != 0);
        EXPECT_EQ(Set->RecNo(), C.RecNo != 0 ? C.RecNo : 4);
    }
    // An unknown field name raises, unlike a value that is missing or unreadable, which only gives
    // no match.
    EXPECT_THROW(Set->Locate(QStringLiteral("id;nothing"), QVariantList { 1, 2 }), EDatabaseError);
}

TEST_F(DataSetFixture, BookmarksHoldWhileTheRowsStay)
{
    Set->Open();
    Set->Next();
    const TBookmark Mark = Set->GetBookmark();
    Set->Last();
    ASSERT_TRUE(Set->BookmarkValid(Mark));
    Set->GotoBookmark(Mark);
    EXPECT_EQ(Set->RecNo(), 2);
    // Refresh ends the bookmark even though the table's rows have not changed.
    Set->Refresh();
    EXPECT_FALSE(Set->BookmarkValid(Mark));
    EXPECT_THROW(Set->GotoBookmark(Mark), EDatabaseError);
    Set->Close();
    EXPECT_EQ(Set->FieldCount(), 0);
    EXPECT_THROW(Set->Refresh(), EDatabaseError);
}

TEST_F(DataSetFixture, LinksHearStateChangesMovesAndOneChangeAfterDisabledMoves)
{
    Source = std::make_unique<TDataSource>(nullptr);
    DataTestLink Link;
    Link.SetDataSource(Source.get());
    Source->SetDataSet(Set.get());
    EXPECT_FALSE(Link.Active());
    Set->Open();
    EXPECT_EQ(Link.Activations, 1);
    Set->Next();
    EXPECT_EQ(Link.Scrolled, 1);
    // First is reported as a change of the whole set, where Next was reported as a scroll.
    Set->First();
    EXPECT_EQ(Link.Changed, 1);

    // The calls nest: two disables need two enables, and the two moves in between arrive as one
    // change and no scroll.
    Set->DisableControls();
    Set->DisableControls();
    Set->Next();
    Set->Locate(QStringLiteral("name"), QStringLiteral("Two"));
    Set->EnableControls();
    EXPECT_EQ(Link.Changed, 1); // still disabled once
    Set->EnableControls();
    EXPECT_EQ(Link.Changed, 2);
    EXPECT_EQ(Link.Scrolled, 1);

    // A disabled source makes the link inactive though the dataset stays open.
    Source->SetEnabled(false);
    EXPECT_EQ(Link.Deactivations, 1);
    Source->SetEnabled(true);
    EXPECT_EQ(Link.Activations, 2);
    Set->Close();
    EXPECT_EQ(Link.Deactivations, 2);
    Set->Open();
    // A handler may free the dataset it hears from.
    Link.OnChanged = [&] { Set.reset(); };
    // The handler destroys the dataset while its Refresh is still running, so nothing after the
    // notification may touch the object's members.
    Set->Refresh();
    EXPECT_EQ(Set, nullptr);
    EXPECT_EQ(Source->DataSet(), nullptr);
    EXPECT_FALSE(Link.Active());
    // The link outlives its source here and must drop its pointer to it.
    Source.reset();
    EXPECT_EQ(Link.DataSource(), nullptr);
}

TEST_F(DataSetFixture, ValuesAndNamesNeverBecomeStatementText)
{
    Set->SetTableName(QString());
    Set->SetSQL(QStringLiteral("SELECT name FROM items WHERE name = :name"));
    // Pasted into the statement, this value would turn the condition into name = 'x' OR '1'='1'
    // and return all four rows; bound as a value it matches none.
    Set->SetParam(QStringLiteral("name"), QStringLiteral("x' OR '1'='1"));
    Set->Open();
    EXPECT_EQ(Set->RecordCount(), 0);
    Set->Close();
    Set->SetParam(QStringLiteral("name"), QStringLiteral("One"));
    Set->Open();
    // One row here shows that the earlier zero came from the value and not from a broken query.
    EXPECT_EQ(Set->RecordCount(), 1);
    EXPECT_THROW(Set->SetSQL(QString()), EDatabaseError); // not while open
    Set->Close();

    // A table name is quoted as one identifier, whatever it holds.
    Sql("CREATE TABLE \"odd \"\"name\" (v INTEGER)");
    Sql("INSERT INTO \"odd \"\"name\" VALUES (5)");
    Set->SetSQL(QString());
    // The name is given raw; quoting doubles the inner quote, as in the CREATE TABLE statement
    // above.
    Set->SetTableName(QStringLiteral("odd \"name"));
    Set->Open();
    EXPECT_EQ(Set->FieldByName(QStringLiteral("v"))->AsInteger(), 5);
    Set->Close();
    // Quoted whole, this is the name of a table that doesn't exist, so Open fails; the four rows
    // counted at the end show that no DROP ran.
    Set->SetTableName(QStringLiteral("items; DROP TABLE items"));
    EXPECT_THROW(Set->Open(), EDatabaseError);
    // A failed Open leaves the dataset closed, so the table name can be set again without a Close.
    EXPECT_FALSE(Set->Active());
    Set->SetTableName(QStringLiteral("items"));
    Set->Open();
    EXPECT_EQ(Set->RecordCount(), 4);
}
