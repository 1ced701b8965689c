// String lists: line splitting, editing and index errors, change notification around update
// brackets, sorted lists, comma text, Assign, and the "Strings" list in form streams.

#include "framework/Strings.h"
#include "framework/FormStreams.h"

#include <gtest/gtest.h>

#include <memory>

using namespace fw;

namespace {

/// A component publishing a string list, as a memo publishes Lines.
class TLinesHolder : public TComponent {
    Q_OBJECT
    Q_PROPERTY(fw::TStrings* Lines READ Lines WRITE SetLines)
    Q_PROPERTY(int Tally READ Tally WRITE SetTally)
    Q_CLASSINFO("default:Tally", "0")
public:
    explicit TLinesHolder(TComponent* AOwner)
        : TComponent(AOwner)
        , FLines(std::make_unique<TStringList>(this))
    {
    }
    TStrings* Lines() const { return FLines.get(); }
    // Copies the lines into the list already held, so a pointer obtained from Lines() stays valid
    // and the caller keeps ownership of Value.
    void SetLines(TStrings* Value) { FLines->Assign(Value); }
    int Tally() const { return FTally; }
    void SetTally(int Value) { FTally = Value; }

private:
    std::unique_ptr<TStringList> FLines;
    int FTally = 0;
};

// Counts the two notifications of one list. The handlers hold a pointer to this object, so it must
// not be moved or destroyed while the list may still notify.
struct TChangeCount {
    int Changing = 0;
    int Changed = 0;
    void Watch(TStrings& L)
    {
        L.SetOnChanging([this](TObject*) { ++Changing; });
        L.SetOnChange([this](TObject*) { ++Changed; });
    }
};

// The pair \r\n counts as one break: "a\r\nb" gives two lines and not three with an empty one
// between. Joining puts a line feed between lines and none after the last.
TEST(Strings, TextSplitsAtEveryLineBreakAndJoinsWithLineFeeds)
{
    const struct {
        QString Text;
        QStringList Lines;
    } Cases[] = {
        { "", {} },
        { "one", { "one" } },
        { "a\r\nb\nc\rd", { "a", "b", "c", "d" } }, // all three breaks, mixed
        { "a\n", { "a" } }, // a break at the end adds no empty line
        { "\n", { "" } },
        { "a\n\nb", { "a", "", "b" } }, // an empty line in the middle stays
        { "a\r\n\r\n", { "a", "" } },
    };
    for (const auto& C : Cases) {
        TStringList L;
        L.SetText(C.Text);
        EXPECT_EQ(L.ToStringList(), C.Lines) << C.Text.toStdString();
    }
    TStringList L;
    L.AddStrings(QStringList { "x", "", "y" });
    EXPECT_EQ(L.Text(), QStringLiteral("x\n\ny"));
}

TEST(Strings, EditingKeepsObjectsAndRefusesBadIndexes)
{
    TStringList L;
    TObject Tag;
    EXPECT_EQ(L.Add("b"), 0);
    EXPECT_EQ(L.AddObject("c", &Tag), 1);
    L.Insert(0, "a");
    EXPECT_EQ(L.ToStringList(), (QStringList { "a", "b", "c" }));
    EXPECT_EQ(L.Objects(2), &Tag);
    EXPECT_EQ(L.IndexOfObject(&Tag), 2);
    // Takes the line out and puts it in at the new place, so "a b c" becomes "c a b" and the
    // object travels along. Exchange, below, swaps two lines and leaves the middle one alone.
    L.Move(2, 0);
    EXPECT_EQ(L.ToStringList(), (QStringList { "c", "a", "b" }));
    EXPECT_EQ(L.Objects(0), &Tag);
    L.Exchange(0, 2);
    EXPECT_EQ(L.ToStringList(), (QStringList { "b", "a", "c" }));
    L.SetStrings(1, "A");
    L.Delete(0);
    EXPECT_EQ(L.ToStringList(), (QStringList { "A", "c" }));

    // IndexOf ignores case unless told otherwise.
    EXPECT_EQ(L.IndexOf("a"), 0);
    L.SetCaseSensitive(true);
    EXPECT_EQ(L.IndexOf("a"), -1);

    // Two lines are left, so 0 and 1 are valid. The loop tries the nearest index beyond either
    // end.
    for (int32_t Bad : { -1, 2 }) {
        try {
            (void)L.Strings(Bad);
            ADD_FAILURE() << "no error for index " << Bad;
        } catch (const EListError& E) {
            EXPECT_EQ(QString::fromUtf8(E.what()), QStringLiteral("List index out of bounds (%1)").arg(Bad));
        }
    }
    EXPECT_THROW(L.Delete(2), EListError);
    // Index 3 lies beyond even the end position 2. The count checked next shows that refused calls
    // changed nothing.
    EXPECT_THROW(L.Insert(3, "x"), EListError);
    EXPECT_EQ(L.Count(), 2);
}

TEST(Strings, AnUpdateBracketFiresOneChangeAtItsEndAndOnlyWhenSomethingChanged)
{
    TStringList L;
    TChangeCount Count;
    Count.Watch(L);
    L.Add("a");
    EXPECT_EQ(Count.Changed, 1);
    EXPECT_EQ(Count.Changing, 1);

    L.BeginUpdate();
    L.BeginUpdate();
    L.Clear();
    L.Add("x");
    L.Add("y");
    L.EndUpdate();
    EXPECT_EQ(Count.Changed, 1); // the inner bracket closing is not the end
    L.EndUpdate();
    EXPECT_EQ(Count.Changed, 2);
    // Changing is bracketed too: three edits inside the nested brackets raise it once, from 1 to
    // 2.
    EXPECT_EQ(Count.Changing, 2);

    L.BeginUpdate();
    L.EndUpdate();
    EXPECT_EQ(Count.Changed, 2);
    L.EndUpdate(); // unbalanced: ignored
    EXPECT_EQ(L.UpdateCount(), 0);

    // SetText is one change however many lines it makes.
    L.SetText("1\n2\n3");
    EXPECT_EQ(Count.Changed, 3);
}

TEST(Strings, SortedListKeepsOrderAndRefusesPositionalEdits)
{
    TStringList L;
    L.AddStrings(QStringList { "pear", "Apple", "fig" });
    // Sorts the lines already present, not just those added later.
    L.SetSorted(true);
    EXPECT_EQ(L.ToStringList(), (QStringList { "Apple", "fig", "pear" }));
    // Add returns the place found by the order: "banana" goes between "Apple" and "fig", at 1.
    EXPECT_EQ(L.Add("banana"), 1);
    EXPECT_EQ(L.IndexOf("PEAR"), 3);
    int32_t At = -1;
    EXPECT_FALSE(L.Find("cherry", At));
    // When nothing is found, At receives the place where the text would be inserted: after
    // "banana" and before "fig", hence 2.
    EXPECT_EQ(At, 2);
    EXPECT_THROW(L.Insert(0, "z"), EListError);
    EXPECT_THROW(L.Exchange(0, 1), EListError);
    // Changing the comparison also changes the order the list must keep. "Zebra" now comes before
    // "banana" and right after "Apple", at index 1.
    L.SetCaseSensitive(true); // upper case sorts first by code unit
    L.Add("Zebra");
    EXPECT_EQ(L.Strings(1), QStringLiteral("Zebra"));
}

TEST(Strings, CommaTextQuotesWhatNeedsItAndReadsItBack)
{
    TStringList L;
    L.AddStrings(QStringList { "plain", "two words", "say \"hi\"", "a,b", "" });
    const QString Text = L.CommaText();
    // A blank, a comma or a quote calls for quoting, and inner quotes are doubled. The empty last
    // line leaves only a trailing comma, which must be read back as a line of its own.
    EXPECT_EQ(Text, QStringLiteral("plain,\"two words\",\"say \"\"hi\"\"\",\"a,b\","));
    TStringList Back;
    Back.SetCommaText(Text);
    EXPECT_EQ(Back.ToStringList(), L.ToStringList());

    // Outside quotes blanks separate items just as commas do, and those at either end add no empty
    // lines.
    Back.SetCommaText(QStringLiteral("  one two,three "));
    EXPECT_EQ(Back.ToStringList(), (QStringList { "one", "two", "three" }));
    Back.SetCommaText(QStringLiteral("\"unterminated"));
    EXPECT_EQ(Back.ToStringList(), QStringList { "unterminated" });
}

TEST(Strings, AssignCopiesLinesAndObjectsAndRefusesOtherClasses)
{
    TObject Tag;
    TStringList Source;
    Source.AddObject("a", &Tag);
    Source.Add("b");
    TStringList Dest;
    Dest.Add("old");
    TChangeCount Count;
    Count.Watch(Dest);
    Dest.Assign(&Source);
    EXPECT_EQ(Dest.ToStringList(), (QStringList { "a", "b" }));
    EXPECT_EQ(Dest.Objects(0), &Tag);
    EXPECT_EQ(Count.Changed, 1);

    TLinesHolder Other(nullptr);
    EXPECT_THROW(Dest.Assign(&Other), EConvertError);
    // The refused Assign must fail before it clears anything, so both lines are still there.
    EXPECT_EQ(Dest.Count(), 2);
}

TEST(Strings, StreamsWriteAndReadTheLinesOfAPublishedList)
{
    // The copy is created from the class name in the text, which requires the registration first.
    RegisterClass<TLinesHolder>();
    TLinesHolder Holder(nullptr);
    Holder.SetName("Holder");
    // Covers a quote and an empty line in the middle, both of which could be lost in the stream's
    // quoted list.
    Holder.Lines()->SetText(QStringLiteral("first\nit's second\n\nlast"));
    Holder.SetTally(3);
    const QString Text = WriteComponentText(&Holder);
    EXPECT_TRUE(Text.contains(QStringLiteral("Lines.Strings = (")));

    std::unique_ptr<TComponent> Copy(ReadComponentText(Text));
    auto* Read = dynamic_cast<TLinesHolder*>(Copy.get());
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->Lines()->ToStringList(), Holder.Lines()->ToStringList());
    EXPECT_EQ(Read->Tally(), 3); // reading goes on after the list

    // An empty list writes nothing.
    Holder.Lines()->Clear();
    EXPECT_FALSE(WriteComponentText(&Holder).contains(QStringLiteral("Lines.")));
}

} // namespace

#include "StringsTest.moc"
