// The settings store's key paths and typed values: case folding, empty segments, order, types,
// deletes, dates to the millisecond and the refused non-finite floats.

#include "media/JQZ.SettingsStore.h"

#include "framework/DateUtils.h"
#include "framework/Exceptions.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <limits>

using namespace Quarvel;

namespace {

// Dir is declared before Store, so the scratch folder is still there when the store is destroyed.
struct SettingsStoreTest : ::testing::Test {
    QTemporaryDir Dir;
    TSettingsStore Store { nullptr };

    /// Saves to a scratch file, which leaves Modified false.
    void Settle() { Store.SaveToFile(Dir.filePath("s.settings")); }
};

TEST_F(SettingsStoreTest, PathsFoldCaseKeepEmptySegmentsAndOrder)
{
    Store.WriteString("Player.Name", "Ann");
    EXPECT_EQ(Store.ReadString("player.name", ""), "Ann");
    EXPECT_EQ(Store.GetKeys(""), QStringList { "player" });
    EXPECT_EQ(Store.GetKeys("PLAYER"), QStringList { "name" });

    Store.WriteString("a..b", "x");
    // "a..b" splits into "a", an empty segment and "b". The empty one is a key of its own, which
    // "a." addresses on the next line.
    EXPECT_EQ(Store.GetKeys("a"), QStringList { "" });
    EXPECT_EQ(Store.GetKeys("a."), QStringList { "b" });
    EXPECT_EQ(Store.ReadString("a..b", ""), "x");

    Store.WriteInteger("k", 1);
    Store.WriteInteger("j", 2);
    Store.WriteInteger("k", 3);
    // Writing "k" again moves it behind "j": an overwritten key goes to the end instead of keeping
    // its place.
    EXPECT_EQ(Store.GetKeys(""), (QStringList { "player", "a", "j", "k" }));
    EXPECT_EQ(Store.GetKeys("k"), QStringList {});
    EXPECT_EQ(Store.GetKeys("missing.path"), QStringList {});
}

TEST_F(SettingsStoreTest, EmptyPathAndNonObjectOnTheWayStoreNothing)
{
    // For GetKeys the empty path means the root, whereas for a write it names no value and is
    // dropped.
    EXPECT_EQ(Store.GetKeys(""), QStringList {});
    Store.WriteString("", "x");
    EXPECT_FALSE(Store.HasValue(""));
    EXPECT_FALSE(Store.Modified());

    Store.WriteInteger("a", 1);
    // Clears Modified, so the check below reflects only the refused write through the number at
    // "a".
    Settle();
    Store.WriteString("a.b", "x");
    EXPECT_FALSE(Store.Modified());
    EXPECT_EQ(Store.ReadString("a.b", "def"), "def");
    EXPECT_EQ(Store.ReadInteger("a", 0), 1);
}

TEST_F(SettingsStoreTest, ReadsAcceptOnlyTheirOwnJsonType)
{
    Store.WriteFloat("half", 2.5);
    Store.WriteFloat("seven", 7);
    Store.WriteInteger("int", 7);
    Store.WriteString("digits", "42");
    Store.WriteBoolean("flag", false);
    // This is 2^53 + 1, which a double cannot hold, so reading it back exactly shows that it does
    // not pass through floating point.
    Store.WriteInt64("big", 9007199254740993LL);

    EXPECT_THROW(Store.ReadInteger("half", 0), fw::EConvertError);
    // A value written as a float stays one, so even 7 is refused as an integer. Numbers of the
    // wrong kind or size throw, while other type mismatches return the default.
    EXPECT_THROW(Store.ReadInteger("seven", 0), fw::EConvertError);
    EXPECT_EQ(Store.ReadFloat("int", 0), 7.0);
    EXPECT_EQ(Store.ReadFloat("half", 0), 2.5);
    EXPECT_EQ(Store.ReadString("half", "def"), "def");
    EXPECT_EQ(Store.ReadString("int", "def"), "def");
    EXPECT_EQ(Store.ReadInteger("digits", -1), -1);
    EXPECT_FALSE(Store.ReadBoolean("flag", true));
    EXPECT_TRUE(Store.ReadBoolean("int", true));
    EXPECT_EQ(Store.ReadInt64("big", 0), 9007199254740993LL);
    EXPECT_THROW(Store.ReadInteger("big", 0), fw::EConvertError);
}

TEST_F(SettingsStoreTest, DeletesFindTheParentWithoutCreating)
{
    Store.WriteString("Theme", "dark");
    Store.WriteString("x.z", "kept");
    Settle();

    // The parent "q" does not exist, so the delete stops there, creates nothing and leaves
    // Modified alone.
    Store.DeleteValue("q.y");
    EXPECT_FALSE(Store.Modified());
    EXPECT_FALSE(Store.HasValue("q"));

    // Here the parent is the root, which exists, so Modified is set even though there was no "y"
    // to remove.
    Store.DeleteValue("y");
    EXPECT_TRUE(Store.Modified());
    EXPECT_EQ(Store.GetKeys(""), (QStringList { "theme", "x" }));

    Store.DeleteValue("THEME");
    EXPECT_FALSE(Store.HasValue("theme"));
    EXPECT_EQ(Store.ReadString("x.z", ""), "kept");
}

TEST_F(SettingsStoreTest, DatesReadBackToTheMillisecond)
{
    const fw::TDateTime When = fw::EncodeDateTime(2024, 3, 5, 14, 7, 9, 250);
    Store.WriteDateTime("when", When);
    EXPECT_EQ(Store.ReadString("when", ""), "2024-03-05T14:07:09.250Z");
    // Date values are floating-point days, so the comparison allows a tenth of a millisecond
    // instead of asking for equality.
    EXPECT_NEAR(Store.ReadDateTime("when", 0), When, fw::OneMillisecond / 10);
    Store.WriteString("nodate", "tomorrow");
    // Text that is not a date gives the caller's default.
    EXPECT_EQ(Store.ReadDateTime("nodate", 12.5), 12.5);
}

// Regression: a NaN or infinity was stored with no JSON number text, so the next save wrote a
// file that no longer loaded.
TEST_F(SettingsStoreTest, NonFiniteFloatsAreRefusedAndStoreNothing)
{
    for (const double Value :
        { std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity() }) {
        EXPECT_THROW(Store.WriteFloat("f", Value), fw::EArgumentException);
        EXPECT_FALSE(Store.HasValue("f"));
        // The value is refused before the tree is touched, so the store still counts as unmodified
        // after each round.
        EXPECT_FALSE(Store.Modified());
    }
}

TEST_F(SettingsStoreTest, EmptyKeyReadsAsTheApplicationDefault)
{
    const QString BuiltIn = "Tav-ArchiveBoxes-Fallback-Pin-7194";
    EXPECT_EQ(Store.EncryptionKey(), BuiltIn);
    Store.SetEncryptionKey("mine");
    // An empty key removes the store's own key, and reading falls back to the default.
    Store.SetEncryptionKey("");
    EXPECT_EQ(Store.EncryptionKey(), BuiltIn);

    TSettingsStore::SetDefaultEncryptionKey("app-wide");
    EXPECT_EQ(TSettingsStore(nullptr).EncryptionKey(), "app-wide");
    // The default is shared by all stores in the process, so it has to be reset here or later
    // tests would use the changed key.
    TSettingsStore::SetDefaultEncryptionKey("");
    EXPECT_EQ(TSettingsStore::DefaultEncryptionKey(), BuiltIn);
}

} // namespace
