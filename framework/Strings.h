#pragma once
// String lists: TStrings, the abstract list of lines every control with lines or items publishes
// (a memo's Lines, a combo box's Items), and TStringList, the plain one that stores them.
//
// A TStrings is written to form streams as one defined property of its owner's sub-object path:
//
//     Lines.Strings = (
//       'first line'
//       'second line')
//
// Descendants that keep their lines elsewhere (a list box's items, a memo's model) implement the
// protected Get/GetCount/Insert/Delete/Clear and inherit everything else.

#include "framework/Classes.h"

#include <QStringList>

#include <functional>

namespace fw {

class TStrings : public TPersistent {
    Q_OBJECT
public:
    TStrings() = default;

    /// Number of lines.
    int32_t Count() const { return GetCount(); }
    /// The line at Index; EListError "List index out of bounds (N)" outside 0..Count-1.
    QString Strings(int32_t Index) const { return Get(Index); }
    void SetStrings(int32_t Index, const QString& S) { Put(Index, S); }
    /// The object kept beside a line (not owned), nullptr when none.
    TObject* Objects(int32_t Index) const { return GetObject(Index); }
    void SetObjects(int32_t Index, TObject* AObject) { PutObject(Index, AObject); }

    /// Appends S (or, in a sorted list, inserts it in order); returns its index.
    virtual int32_t Add(const QString& S);
    int32_t AddObject(const QString& S, TObject* AObject);
    /// Appends every line of Source (with its object), in one update.
    void AddStrings(const TStrings* Source);
    void AddStrings(const QStringList& Source);
    virtual void Insert(int32_t Index, const QString& S) = 0;
    void InsertObject(int32_t Index, const QString& S, TObject* AObject);
    virtual void Delete(int32_t Index) = 0;
    virtual void Clear() = 0;
    virtual void Exchange(int32_t Index1, int32_t Index2);
    virtual void Move(int32_t CurIndex, int32_t NewIndex);

    /// The first line equal to S (ignoring case unless CaseSensitive), -1 when none.
    virtual int32_t IndexOf(const QString& S) const;
    int32_t IndexOfObject(const TObject* AObject) const;
    /// Whether both lists hold the same lines in the same order (objects not compared).
    bool Equals(const TStrings* Other) const;

    /// The lines joined with "\n" (no line break after the last one). Setting splits at "\r\n",
    /// "\n" and "\r"; a break at the very end ends the last line and adds no empty one.
    QString Text() const;
    void SetText(const QString& Value);
    /// The lines separated by commas; a line holding a blank, comma or quote is double-quoted
    /// (inner quotes doubled). Setting splits at commas and at blanks outside quotes.
    QString CommaText() const;
    void SetCommaText(const QString& Value);
    /// The lines as a Qt list, for code that works with Qt containers.
    QStringList ToStringList() const;

    /// Whether IndexOf, a sorted list's order and Find compare with case. By default false.
    bool CaseSensitive() const { return FCaseSensitive; }
    virtual void SetCaseSensitive(bool Value);

    /// Brackets a batch of changes: OnChange runs once, at the last EndUpdate, when something
    /// changed inside the bracket. Nested brackets count.
    void BeginUpdate();
    void EndUpdate();
    int32_t UpdateCount() const { return FUpdateCount; }

    /// Copies the lines and objects of another TStrings in one update; other sources are refused
    /// as TPersistent refuses them.
    void Assign(TPersistent* Source) override;
    /// Declares the "Strings" list the form streams read and write.
    void DefineProperties(TFiler* Filer) override;

    /// Runs after every change outside an update bracket, and once at the end of a bracket.
    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }
    /// Runs before a change; inside an update bracket, once before its first change.
    TNotifyEvent OnChanging() const { return FOnChanging; }
    void SetOnChanging(const TNotifyEvent& Value) { FOnChanging = Value; }

protected:
    virtual QString Get(int32_t Index) const = 0;
    virtual int32_t GetCount() const = 0;
    virtual void Put(int32_t Index, const QString& S);
    virtual TObject* GetObject(int32_t Index) const;
    virtual void PutObject(int32_t Index, TObject* AObject);
    /// Called when the outermost update bracket opens (true) and closes (false).
    virtual void SetUpdateState(bool Updating);
    /// A change is about to happen / has happened: descendants call them around every change.
    /// Outside an update bracket they run DoChanging / DoChange at once; inside one, DoChanging
    /// runs before the first change and DoChange once when the bracket closes.
    void Changing();
    void Changed();
    /// Fire OnChanging / OnChange. A control that owns the list (a memo, a list box) overrides
    /// DoChange in its own descendant to hear of changes, leaving OnChange to the user.
    virtual void DoChanging();
    virtual void DoChange();
    /// Compares two lines as IndexOf does (CaseSensitive decides).
    virtual int32_t CompareStrings(const QString& S1, const QString& S2) const;
    [[noreturn]] void Error(const QString& Message, int32_t Data) const;

private:
    int32_t FUpdateCount = 0;
    bool FChangingInUpdate = false;
    bool FChangedInUpdate = false;
    bool FCaseSensitive = false;
    TNotifyEvent FOnChange;
    TNotifyEvent FOnChanging;
};

class TStringList : public TStrings {
    Q_OBJECT
public:
    TStringList() = default;
    explicit TStringList(TPersistent* AOwner)
        : FOwner(AOwner)
    {
    }

    int32_t Add(const QString& S) override;
    void Insert(int32_t Index, const QString& S) override;
    void Delete(int32_t Index) override;
    void Clear() override;
    void Exchange(int32_t Index1, int32_t Index2) override;
    void Move(int32_t CurIndex, int32_t NewIndex) override;
    int32_t IndexOf(const QString& S) const override;
    /// A sorted list sorts itself again by the new comparison.
    void SetCaseSensitive(bool Value) override;

    /// Keeps the lines in CompareStrings order; Add then inserts in order and Insert, Exchange
    /// and Move raise EListError "Operation not allowed on sorted list". By default false.
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    /// Sorts the lines once (a stable sort); nothing changes when they are already in order.
    void Sort();
    /// In a sorted list: whether S is present, and where it is or would go.
    bool Find(const QString& S, int32_t& Index) const;

    TPersistent* GetOwner() const override { return FOwner; }

protected:
    QString Get(int32_t Index) const override;
    int32_t GetCount() const override { return int32_t(FItems.size()); }
    void Put(int32_t Index, const QString& S) override;
    TObject* GetObject(int32_t Index) const override;
    void PutObject(int32_t Index, TObject* AObject) override;

private:
    struct TItem {
        QString S;
        TObject* Object = nullptr;
    };
    void CheckIndex(int32_t Index) const;
    void InsertItem(int32_t Index, const QString& S, TObject* AObject);

    TPersistent* FOwner = nullptr;
    QList<TItem> FItems;
    bool FSorted = false;
};

} // namespace fw
