/*
 * Implements a list of text lines in two layers: an abstract base that builds bulk, text and
 * streaming operations from a few primitives, and a concrete list that stores each line together
 * with an object pointer. The loading paths (plain text, comma text, Assign, form streams) clear
 * the list and then call Add line by line inside an update scope, so a sorted list places each
 * line itself. The concrete list calls Changing before it touches its storage and Changed after.
 * Those two share a nesting counter and two flags, which reduce the notifications of a bracket to
 * one before the first change and one at the end.
 */
#include "framework/Strings.h"

#include "framework/Collections.h"
#include "framework/FormStreams.h"

#include <algorithm>

namespace fw {

namespace {

// The characters tested here are the ones SetCommaText treats as separators or quotes, so the two
// must change together. Everything up to and including the space counts as blank, which covers
// tabs and line breaks.
bool NeedsCommaQuotes(const QString& S)
{
    if (S.isEmpty())
        return true;
    for (const QChar C : S) {
        if (C.unicode() <= ' ' || C == QLatin1Char(',') || C == QLatin1Char('"'))
            return true;
    }
    return false;
}

QString CommaQuoted(const QString& S)
{
    QString Inner = S;
    Inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + Inner + QLatin1Char('"');
}

} // namespace

// ---------------------------------------------------------------- TStrings

int32_t TStrings::Add(const QString& S)
{
    const int32_t Result = Count();
    Insert(Result, S);
    return Result;
}

// Add may place the line anywhere in a sorted list, so the object goes to the index Add returned
// and not to the end.
int32_t TStrings::AddObject(const QString& S, TObject* AObject)
{
    const int32_t Result = Add(S);
    PutObject(Result, AObject);
    return Result;
}

void TStrings::AddStrings(const TStrings* Source)
{
    if (!Source)
        return;
    TUpdateScope<TStrings> Update(this);
    // Reading the count once makes adding a list to itself double it rather than loop.
    const int32_t N = Source->Count();
    for (int32_t I = 0; I < N; ++I)
        AddObject(Source->Strings(I), Source->Objects(I));
}

void TStrings::AddStrings(const QStringList& Source)
{
    TUpdateScope<TStrings> Update(this);
    for (const QString& S : Source)
        Add(S);
}

void TStrings::InsertObject(int32_t Index, const QString& S, TObject* AObject)
{
    Insert(Index, S);
    PutObject(Index, AObject);
}

void TStrings::Exchange(int32_t Index1, int32_t Index2)
{
    TUpdateScope<TStrings> Update(this);
    // Line and object at Index1 are saved first because the next two calls overwrite them.
    const QString S1 = Strings(Index1);
    TObject* O1 = Objects(Index1);
    Put(Index1, Strings(Index2));
    PutObject(Index1, Objects(Index2));
    Put(Index2, S1);
    PutObject(Index2, O1);
}

// NewIndex is the position the line has afterwards, since it is applied once the line is gone:
// moving 0 to 2 in A, B, C, D leaves B, C, D and then gives B, C, A, D.
void TStrings::Move(int32_t CurIndex, int32_t NewIndex)
{
    if (CurIndex == NewIndex)
        return;
    TUpdateScope<TStrings> Update(this);
    const QString S = Strings(CurIndex);
    TObject* O = Objects(CurIndex);
    Delete(CurIndex);
    InsertObject(NewIndex, S, O);
}

int32_t TStrings::IndexOf(const QString& S) const
{
    const int32_t N = Count();
    for (int32_t I = 0; I < N; ++I) {
        if (CompareStrings(Strings(I), S) == 0)
            return I;
    }
    return -1;
}

// Searching for nullptr finds the first line that has no object.
int32_t TStrings::IndexOfObject(const TObject* AObject) const
{
    const int32_t N = Count();
    for (int32_t I = 0; I < N; ++I) {
        if (Objects(I) == AObject)
            return I;
    }
    return -1;
}

bool TStrings::Equals(const TStrings* Other) const
{
    if (!Other || Other->Count() != Count())
        return false;
    for (int32_t I = 0; I < Count(); ++I) {
        // This comparison is exact, whatever CaseSensitive says, unlike the one IndexOf makes.
        if (Strings(I) != Other->Strings(I))
            return false;
    }
    return true;
}

QString TStrings::Text() const
{
    return ToStringList().join(QLatin1Char('\n'));
}

void TStrings::SetText(const QString& Value)
{
    TUpdateScope<TStrings> Update(this);
    Clear();
    const qsizetype N = Value.size();
    qsizetype Start = 0;
    qsizetype I = 0;
    while (I < N) {
        const QChar C = Value.at(I);
        if (C != QLatin1Char('\n') && C != QLatin1Char('\r')) {
            ++I;
            continue;
        }
        Add(Value.mid(Start, I - Start));
        if (C == QLatin1Char('\r') && I + 1 < N && Value.at(I + 1) == QLatin1Char('\n'))
            ++I;
        ++I;
        Start = I;
    }
    if (Start < N)
        Add(Value.mid(Start));
}

// The lines "a b", an empty one and c"d give "a b",,"c""d" as the result.
QString TStrings::CommaText() const
{
    QStringList Parts;
    const int32_t N = Count();
    // A single empty line must still read back as one line, so it is quoted; empty lines among
    // others are written bare, as the original does.
    for (int32_t I = 0; I < N; ++I) {
        const QString S = Strings(I);
        const bool Quote = S.isEmpty() ? N == 1 : NeedsCommaQuotes(S);
        Parts.append(Quote ? CommaQuoted(S) : S);
    }
    return Parts.join(QLatin1Char(','));
}

// Each pass reads one item, quoted or bare, then the blanks and at most one comma after it. A
// comma where an item should start yields an empty item, so a,,b gives three lines, while a b
// gives two because blanks alone also separate.
void TStrings::SetCommaText(const QString& Value)
{
    TUpdateScope<TStrings> Update(this);
    Clear();
    const qsizetype N = Value.size();
    qsizetype I = 0;
    auto SkipBlanks = [&] {
        while (I < N && Value.at(I).unicode() <= ' ')
            ++I;
    };
    SkipBlanks();
    while (I < N) {
        QString S;
        if (Value.at(I) == QLatin1Char('"')) {
            ++I;
            // A doubled quote adds one quote character and reading goes on; a single one ends the
            // quoted part. Without a closing quote the item runs to the end of the text.
            while (I < N) {
                if (Value.at(I) == QLatin1Char('"')) {
                    if (I + 1 < N && Value.at(I + 1) == QLatin1Char('"')) {
                        S += QLatin1Char('"');
                        I += 2;
                        continue;
                    }
                    ++I;
                    break;
                }
                S += Value.at(I++);
            }
            // Text glued to a closing quote belongs to the same item, up to the next separator.
            while (I < N && Value.at(I).unicode() > ' ' && Value.at(I) != QLatin1Char(','))
                S += Value.at(I++);
        } else {
            while (I < N && Value.at(I).unicode() > ' ' && Value.at(I) != QLatin1Char(','))
                S += Value.at(I++);
        }
        Add(S);
        SkipBlanks();
        if (I < N && Value.at(I) == QLatin1Char(',')) {
            ++I;
            SkipBlanks();
            // A trailing comma stands for one more, empty, item.
            if (I >= N)
                Add(QString());
        }
    }
}

QStringList TStrings::ToStringList() const
{
    QStringList Result;
    const int32_t N = Count();
    Result.reserve(N);
    for (int32_t I = 0; I < N; ++I)
        Result.append(Strings(I));
    return Result;
}

void TStrings::SetCaseSensitive(bool Value)
{
    if (FCaseSensitive == Value)
        return;
    FCaseSensitive = Value;
}

// The hook runs only on the step from 0 to 1, when the counter already reads 1.
void TStrings::BeginUpdate()
{
    if (FUpdateCount++ == 0)
        SetUpdateState(true);
}

// A call without a matching BeginUpdate is ignored, so the counter cannot go below zero.
void TStrings::EndUpdate()
{
    if (FUpdateCount <= 0)
        return;
    if (--FUpdateCount > 0)
        return;
    SetUpdateState(false);
    // The flags are copied and cleared before DoChange, so a handler that opens a bracket of its
    // own starts with fresh ones.
    const bool WasChanged = FChangedInUpdate;
    FChangingInUpdate = false;
    FChangedInUpdate = false;
    if (WasChanged)
        DoChange();
}

void TStrings::Assign(TPersistent* Source)
{
    auto* Other = dynamic_cast<TStrings*>(Source);
    if (!Other) {
        TPersistent::Assign(Source);
        return;
    }
    // Assigning a list to itself has to stop here, because Clear would empty the source before it
    // is copied.
    if (Other == this)
        return;
    TUpdateScope<TStrings> Update(this);
    Clear();
    AddStrings(Other);
}

// Only the lines are streamed, not their objects. Reading replaces whatever the list held before,
// and the last argument is true only when there are lines.
void TStrings::DefineProperties(TFiler* Filer)
{
    Filer->DefineProperty(
        QStringLiteral("Strings"),
        [this](TReader* Reader) {
            TUpdateScope<TStrings> Update(this);
            Clear();
            Reader->ReadListBegin();
            while (!Reader->EndOfList())
                Add(Reader->ReadString());
            Reader->ReadListEnd();
        },
        [this](TWriter* Writer) {
            Writer->WriteListBegin();
            for (int32_t I = 0; I < Count(); ++I)
                Writer->WriteString(Strings(I));
            Writer->WriteListEnd();
        },
        Count() > 0);
}

// Fallback for descendants without an in-place write: it deletes the line and inserts the new one
// with the old object, fetched beforehand. Replacing the last line calls Insert with Index equal
// to the reduced count, so a descendant's Insert must accept that position.
void TStrings::Put(int32_t Index, const QString& S)
{
    TObject* O = GetObject(Index);
    TUpdateScope<TStrings> Update(this);
    Delete(Index);
    InsertObject(Index, S, O);
}

TObject* TStrings::GetObject(int32_t Index) const
{
    (void)Index;
    return nullptr;
}

// By default objects are dropped, so AddObject and InsertObject keep just the line unless a
// descendant overrides this together with GetObject.
void TStrings::PutObject(int32_t Index, TObject* AObject)
{
    (void)Index;
    (void)AObject;
}

void TStrings::SetUpdateState(bool Updating)
{
    (void)Updating;
}

void TStrings::Changing()
{
    if (FUpdateCount == 0) {
        DoChanging();
        return;
    }
    if (FChangingInUpdate)
        return;
    // Set before the handler runs, so changes the handler itself makes inside the bracket do not
    // fire the event again.
    FChangingInUpdate = true;
    DoChanging();
}

void TStrings::Changed()
{
    if (FUpdateCount > 0) {
        FChangedInUpdate = true;
        return;
    }
    DoChange();
}

void TStrings::DoChanging()
{
    if (FOnChanging)
        FOnChanging(this);
}

void TStrings::DoChange()
{
    if (FOnChange)
        FOnChange(this);
}

// Serves both equality in IndexOf and ordering in Sort and Find, so an override must supply one
// consistent order.
int32_t TStrings::CompareStrings(const QString& S1, const QString& S2) const
{
    return QString::compare(S1, S2, FCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

void TStrings::Error(const QString& Message, int32_t Data) const
{
    throw EListError(Message.arg(Data));
}

// ---------------------------------------------------------------- TStringList

int32_t TStringList::Add(const QString& S)
{
    int32_t Index = int32_t(FItems.size());
    if (FSorted)
        Find(S, Index);
    InsertItem(Index, S, nullptr);
    return Index;
}

void TStringList::Insert(int32_t Index, const QString& S)
{
    if (FSorted)
        throw EListError(QStringLiteral("Operation not allowed on sorted list"));
    // Index may equal the size, which appends; CheckIndex would refuse that.
    if (Index < 0 || Index > int32_t(FItems.size()))
        Error(QStringLiteral("List index out of bounds (%1)"), Index);
    InsertItem(Index, S, nullptr);
}

void TStringList::Delete(int32_t Index)
{
    CheckIndex(Index);
    Changing();
    FItems.removeAt(Index);
    Changed();
}

void TStringList::Clear()
{
    if (FItems.isEmpty())
        return;
    Changing();
    FItems.clear();
    Changed();
}

void TStringList::Exchange(int32_t Index1, int32_t Index2)
{
    if (FSorted)
        throw EListError(QStringLiteral("Operation not allowed on sorted list"));
    CheckIndex(Index1);
    CheckIndex(Index2);
    if (Index1 == Index2)
        return;
    Changing();
    FItems.swapItemsAt(Index1, Index2);
    Changed();
}

void TStringList::Move(int32_t CurIndex, int32_t NewIndex)
{
    if (FSorted)
        throw EListError(QStringLiteral("Operation not allowed on sorted list"));
    CheckIndex(CurIndex);
    CheckIndex(NewIndex);
    if (CurIndex == NewIndex)
        return;
    Changing();
    FItems.move(CurIndex, NewIndex);
    Changed();
}

int32_t TStringList::IndexOf(const QString& S) const
{
    if (!FSorted)
        return TStrings::IndexOf(S);
    int32_t Index = -1;
    // When the line is absent, Find leaves its insertion point in Index, which must not be
    // returned as a match.
    return Find(S, Index) ? Index : -1;
}

void TStringList::SetCaseSensitive(bool Value)
{
    // The new setting must be stored first, since Sort and later Find calls compare by it.
    TStrings::SetCaseSensitive(Value);
    if (FSorted)
        Sort();
}

void TStringList::SetSorted(bool Value)
{
    if (FSorted == Value)
        return;
    if (Value)
        Sort();
    FSorted = Value;
}

void TStringList::Sort()
{
    // Checking the order first avoids raising change events for a sort that would move nothing.
    const bool InOrder = std::is_sorted(FItems.cbegin(), FItems.cend(),
        [this](const TItem& A, const TItem& B) { return CompareStrings(A.S, B.S) < 0; });
    if (InOrder)
        return;
    Changing();
    std::stable_sort(
        FItems.begin(), FItems.end(), [this](const TItem& A, const TItem& B) { return CompareStrings(A.S, B.S) < 0; });
    Changed();
}

// Needs lines already in CompareStrings order. A match does not stop the search but moves Hi left
// of it: for b in a, b, b, c, Mid = 1 matches and Hi becomes 0, then a is smaller and Lo becomes
// 1, the first b. Without a match Lo is the insertion point, 0 for an empty list.
bool TStringList::Find(const QString& S, int32_t& Index) const
{
    // A binary search that lands on the first of equal lines, so IndexOf finds the first one.
    int32_t Lo = 0;
    int32_t Hi = int32_t(FItems.size()) - 1;
    bool Found = false;
    while (Lo <= Hi) {
        const int32_t Mid = Lo + (Hi - Lo) / 2;
        const int32_t C = CompareStrings(FItems[Mid].S, S);
        if (C < 0) {
            Lo = Mid + 1;
        } else {
            Hi = Mid - 1;
            if (C == 0)
                Found = true;
        }
    }
    Index = Lo;
    return Found;
}

QString TStringList::Get(int32_t Index) const
{
    CheckIndex(Index);
    return FItems[Index].S;
}

void TStringList::Put(int32_t Index, const QString& S)
{
    if (FSorted)
        throw EListError(QStringLiteral("Operation not allowed on sorted list"));
    CheckIndex(Index);
    // An exact comparison, so a change of case alone is still stored and reported.
    if (FItems[Index].S == S)
        return;
    Changing();
    FItems[Index].S = S;
    Changed();
}

TObject* TStringList::GetObject(int32_t Index) const
{
    CheckIndex(Index);
    return FItems[Index].Object;
}

// Allowed in a sorted list, unlike Put, because objects play no part in the order.
void TStringList::PutObject(int32_t Index, TObject* AObject)
{
    CheckIndex(Index);
    if (FItems[Index].Object == AObject)
        return;
    Changing();
    FItems[Index].Object = AObject;
    Changed();
}

void TStringList::CheckIndex(int32_t Index) const
{
    if (Index < 0 || Index >= int32_t(FItems.size()))
        Error(QStringLiteral("List index out of bounds (%1)"), Index);
}

// Does no range or order check of its own; Add and Insert settle the index before calling it.
void TStringList::InsertItem(int32_t Index, const QString& S, TObject* AObject)
{
    Changing();
    FItems.insert(Index, TItem { S, AObject });
    Changed();
}

} // namespace fw

#include "moc_Strings.cpp"
