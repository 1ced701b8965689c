// The settings file: decoded here by the outside recipe (skip the byte-order mark, drop the line
// breaks, Base64-decode, XOR with the key's hexadecimal MD5, parse as JSON), its line layout,
// escapes, keys, damaged files, where the name resolves to, and that no save loses the old file.

#include "media/JQZ.SettingsStore.h"

#include "framework/Exceptions.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <memory>
#include <unistd.h>

using namespace Quarvel;

namespace {

QByteArray ReadBytes(const QString& Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

void WriteBytes(const QString& Path, const QByteArray& Bytes)
{
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(Bytes);
}

const QString BuiltInKey = "Tav-ArchiveBoxes-Fallback-Pin-7194";

/// XOR with the key's hexadecimal MD5, repeated: the cipher both ways.
QByteArray ApplyKey(QByteArray Bytes)
{
    const QByteArray Stream = QCryptographicHash::hash(BuiltInKey.toUtf8(), QCryptographicHash::Md5).toHex();
    for (qsizetype I = 0; I < Bytes.size(); ++I)
        Bytes[I] = char(Bytes[I] ^ Stream[I % 32]);
    return Bytes;
}

/// The plain JSON text of a file, read without the store.
QByteArray DecodeFile(const QString& Path)
{
    const QByteArray Bytes = ReadBytes(Path);
    EXPECT_TRUE(Bytes.startsWith("\xEF\xBB\xBF"));
    return ApplyKey(QByteArray::fromBase64(Bytes.mid(3).replace("\r\n", "")));
}

/// Points the Documents folder into a scratch home for the test's length.
struct SettingsFileTest : ::testing::Test {
    QTemporaryDir Home;
    QByteArray OldHome = qgetenv("HOME");
    QByteArray OldConfig = qgetenv("XDG_CONFIG_HOME");
    QString Documents = Home.filePath("Documents");
    std::unique_ptr<TSettingsStore> Store = std::make_unique<TSettingsStore>(nullptr);

    void SetUp() override
    {
        qputenv("HOME", Home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", Home.filePath("config").toUtf8());
        QDir().mkpath(Documents);
    }
    void TearDown() override
    {
        Store.reset();
        qputenv("HOME", OldHome);
        qputenv("XDG_CONFIG_HOME", OldConfig);
    }
    QString InDocuments(const QString& Name) const { return Documents + "/" + Name; }
};

TEST_F(SettingsFileTest, PlainLayerIsCompactAsciiJsonInStoredOrder)
{
    Store->SaveToFile("empty.settings");
    EXPECT_EQ(DecodeFile(InDocuments("empty.settings")), "{}");

    Store->WriteString("Text", QString::fromUtf8("é\xF0\x9F\x98\x80\"\\/\t\n\x01\x7F"));
    Store->WriteFloat("seven", 7);
    Store->WriteFloat("half", 2.5);
    Store->WriteFloat("tiny", 1e-20);
    Store->WriteBoolean("on", true);
    Store->SaveToFile("s.settings");
    const QByteArray Plain = DecodeFile(InDocuments("s.settings"));
    EXPECT_EQ(Plain,
        R"({"text":"\u00E9\uD83D\uDE00\"\\/\t\n\u0001)"
        "\x7F"
        R"(","seven":7.0,"half":2.5,"tiny":1E-20,"on":true})");
    EXPECT_TRUE(QJsonDocument::fromJson(Plain).isObject());

    TSettingsStore Reader(nullptr);
    Reader.LoadFromFile("s.settings");
    EXPECT_EQ(Reader.ReadString("text", ""), Store->ReadString("text", "x"));
    EXPECT_EQ(Reader.ReadFloat("tiny", 0), 1e-20);
    EXPECT_FALSE(Reader.Modified());

    // Files written by hand may use every escape JSON has, lower-case hexadecimal included.
    WriteBytes(InDocuments("hand.settings"),
        "\xEF\xBB\xBF" + ApplyKey(R"( { "s" : "\/\b\f\r\u00e9", "n" : -1.5e+2 } )").toBase64());
    Reader.LoadFromFile("hand.settings");
    EXPECT_EQ(Reader.ReadString("s", ""), QString::fromUtf8("/\b\f\ré"));
    EXPECT_EQ(Reader.ReadFloat("n", 0), -150.0);
}

TEST_F(SettingsFileTest, CipherTextBreaksAfterEvery76thCharacter)
{
    // {"a":"…"} is 8 characters around the value; 3 plain bytes give 4 Base64 characters.
    const struct {
        int ValueLength;
        int CipherLength;
    } Cases[] = { { 46, 72 }, { 49, 76 }, { 50, 80 }, { 106, 152 } };
    for (const auto& Case : Cases) {
        Store->WriteString("a", QString(Case.ValueLength, u'x'));
        Store->SaveToFile("lines.settings");
        const QByteArray Cipher = ReadBytes(InDocuments("lines.settings")).mid(3);
        const QList<QByteArray> Lines = Cipher.split('\n');
        EXPECT_EQ(Cipher.size() - (Lines.size() - 1) * 2, Case.CipherLength) << Case.ValueLength;
        EXPECT_EQ(Cipher.endsWith("\r\n"), Case.CipherLength % 76 == 0) << Case.ValueLength;
        for (const QByteArray& Line : Lines.mid(0, Lines.size() - 1))
            EXPECT_EQ(Line.size(), 77) << "76 characters and CR";
    }
}

TEST_F(SettingsFileTest, WrongKeyOrDamagedFileFailsAndKeepsTheTree)
{
    Store->SetEncryptionKey("first");
    Store->WriteString("name", "saved");
    Store->SaveToFile("keyed.settings");
    WriteBytes(InDocuments("empty.settings"), "");
    WriteBytes(InDocuments("bom.settings"), "\xEF\xBB\xBF");
    WriteBytes(InDocuments("junk.settings"), "\xEF\xBB\xBF%%%\xFF\xFE");
    // Valid JSON, but nested deeper than a file may be: refused instead of recursing on.
    const QByteArray Deep = "{\"a\":" + QByteArray(5000, '[') + QByteArray(5000, ']') + "}";
    WriteBytes(InDocuments("deep.settings"), "\xEF\xBB\xBF" + ApplyKey(Deep).toBase64());

    TSettingsStore Reader(nullptr);
    Reader.WriteString("old", "tree");
    for (const char* Name : { "keyed.settings", "empty.settings", "bom.settings", "junk.settings", "deep.settings" }) {
        try {
            Reader.LoadFromFile(Name);
            ADD_FAILURE() << Name << " loaded";
        } catch (const fw::Exception& E) {
            EXPECT_EQ(E.Message(),
                QString("Failed to load settings from \"%1\": Invalid settings file format").arg(InDocuments(Name)));
        }
        EXPECT_EQ(Reader.ReadString("old", ""), "tree") << Name;
        EXPECT_TRUE(Reader.Modified()) << Name;
    }
    Reader.SetEncryptionKey("first");
    Reader.LoadFromFile("keyed.settings");
    EXPECT_EQ(Reader.ReadString("name", ""), "saved");
}

TEST_F(SettingsFileTest, MissingNamesAndMissingFiles)
{
    try {
        Store->SaveToFile();
        ADD_FAILURE();
    } catch (const fw::Exception& E) {
        EXPECT_EQ(E.Message(), "FileName property is not set");
    }
    EXPECT_THROW(Store->LoadFromFile(), fw::Exception);
    Store->WriteString("kept", "yes");
    Store->LoadFromFile("absent.settings");
    EXPECT_EQ(Store->ReadString("kept", ""), "yes");
    EXPECT_TRUE(Store->Modified());
}

TEST_F(SettingsFileTest, NamesResolveIntoDocumentsUnlessRootedElsewhere)
{
    const QString Elsewhere = Home.filePath("elsewhere/s.settings");
    const struct {
        QString Given;
        QString Written;
    } Cases[] = {
        { "QuarvelDemo.settings", InDocuments("QuarvelDemo.settings") },
        { "sub/a.settings", InDocuments("sub/a.settings") },
        { R"(C:\Program Files (x86)\App\p.settings)", InDocuments("p.settings") },
        { R"(D:\Windows\w.settings)", InDocuments("w.settings") },
        { R"(c:\windowsapps\c.settings)", InDocuments("c.settings") },
        { Elsewhere, Elsewhere },
    };
    for (const auto& Case : Cases) {
        Store->SaveToFile(Case.Given);
        EXPECT_TRUE(QFile::exists(Case.Written)) << Case.Given.toStdString();
    }
}

TEST_F(SettingsFileTest, EmptyKeyWritesTheSameFileAsNoKey)
{
    Store->WriteInteger("n", 1);
    Store->SaveToFile("default.settings");
    Store->SetEncryptionKey("other");
    Store->SetEncryptionKey("");
    Store->SaveToFile("reset.settings");
    EXPECT_EQ(ReadBytes(InDocuments("default.settings")), ReadBytes(InDocuments("reset.settings")));
}

// Regression: the file was rewritten in place, so a crash or full disk mid-write left a truncated
// file. A hard link keeps the old inode: after a save it must still hold the old, loadable bytes.
TEST_F(SettingsFileTest, SaveReplacesTheFileInsteadOfRewritingIt)
{
    Store->WriteString("v", "old");
    Store->SaveToFile("s.settings");
    const QByteArray Old = ReadBytes(InDocuments("s.settings"));
    ASSERT_EQ(::link(QFile::encodeName(InDocuments("s.settings")), QFile::encodeName(Home.filePath("old.link"))), 0);

    Store->WriteString("v", QString(5000, u'n'));
    Store->SaveToFile("s.settings");
    EXPECT_EQ(ReadBytes(Home.filePath("old.link")), Old);
    TSettingsStore Reader(nullptr);
    Reader.LoadFromFile(Home.filePath("old.link"));
    EXPECT_EQ(Reader.ReadString("v", ""), "old");
    EXPECT_EQ(QDir(Documents).entryList(QDir::Files), QStringList { "s.settings" }) << "no temporary left";
}

// Regression: a file that failed to load (here one written under another key) was replaced by the
// next save, the one in the destructor included; it is moved aside byte for byte instead.
TEST_F(SettingsFileTest, UnreadableFileIsMovedAsideBeforeASave)
{
    Store->SetEncryptionKey("old key");
    Store->WriteString("precious", "yes");
    Store->SaveToFile("s.settings");
    const QByteArray Original = ReadBytes(InDocuments("s.settings"));
    WriteBytes(InDocuments("s.settings.unreadable"), "taken");

    auto Reader = std::make_unique<TSettingsStore>(nullptr);
    Reader->SetFileName("s.settings");
    EXPECT_THROW(Reader->LoadFromFile(), fw::Exception);
    Reader->WriteString("fresh", "1");
    Reader.reset();

    EXPECT_EQ(ReadBytes(InDocuments("s.settings.unreadable")), "taken");
    EXPECT_EQ(ReadBytes(InDocuments("s.settings.unreadable.1")), Original);
    TSettingsStore Check(nullptr);
    Check.LoadFromFile("s.settings");
    EXPECT_EQ(Check.ReadString("fresh", ""), "1");
    Check.SaveToFile("s.settings");
    EXPECT_FALSE(QFile::exists(InDocuments("s.settings.unreadable.2"))) << "a good file is replaced";
}

// Regression: AutoLoad tested the name as set against the current folder, skipped the file in
// Documents and let the save at destruction overwrite it with an empty tree.
TEST_F(SettingsFileTest, AutoLoadFindsTheResolvedFile)
{
    Store->WriteString("name", "kept");
    Store->SaveToFile("auto.settings");
    ASSERT_FALSE(QFile::exists(QDir::current().filePath("auto.settings")));

    TSettingsStore Loaded(nullptr);
    Loaded.SetFileName("auto.settings");
    Loaded.Loading();
    Loaded.Loaded();
    EXPECT_EQ(Loaded.ReadString("name", ""), "kept");
}

} // namespace
