#pragma once
// The settings store's own small JSON tree: objects keep their pairs in insertion order, numbers
// keep their text as written, and the writer escapes everything outside printable ASCII as
// upper-case \uXXXX so the text it gives is pure ASCII. The parser reads outside input (a file on
// disk), so it refuses rather than fails: bad text, or nesting deeper than a fixed limit, gives no
// value.

#include <QString>

#include <optional>
#include <vector>

namespace Quarvel {

struct TSettingsJSONPair;

class TSettingsJSONValue {
public:
    enum class TKind : uint8_t { jkNull, jkFalse, jkTrue, jkNumber, jkString, jkObject, jkArray };

    TSettingsJSONValue() = default;
    static TSettingsJSONValue MakeString(const QString& Text);
    static TSettingsJSONValue MakeNumber(const QString& Text);
    static TSettingsJSONValue MakeBoolean(bool Value);
    static TSettingsJSONValue MakeObject();

    TKind Kind() const { return FKind; }
    bool IsObject() const { return FKind == TKind::jkObject; }
    /// The text of a string, or the verbatim text of a number.
    const QString& Text() const { return FText; }

    /// Object pairs, in stored order.
    const std::vector<TSettingsJSONPair>& Pairs() const { return FPairs; }
    /// The value of the pair named exactly Name, or nullptr.
    TSettingsJSONValue* Find(const QString& Name);
    const TSettingsJSONValue* Find(const QString& Name) const;
    /// Removes the pair named Name (when there is one) and appends Name with Value at the end.
    TSettingsJSONValue& Put(const QString& Name, TSettingsJSONValue Value);
    /// Removes the pair named Name; false when there was none.
    bool Remove(const QString& Name);

    /// Compact text, pairs in stored order, only ASCII characters.
    QString ToJSON() const;
    /// Nothing when Text is not one JSON value (blanks around it allowed) or nests too deep.
    static std::optional<TSettingsJSONValue> Parse(const QString& Text);

private:
    friend class TSettingsJSONParser;
    TSettingsJSONValue(TKind Kind, QString Text);
    void WriteTo(QString& Out) const;
    std::vector<TSettingsJSONPair>::const_iterator FindPair(const QString& Name) const;

    TKind FKind = TKind::jkNull;
    QString FText;
    std::vector<TSettingsJSONPair> FPairs;
    std::vector<TSettingsJSONValue> FItems;
};

struct TSettingsJSONPair {
    QString Name;
    TSettingsJSONValue Value;
};

} // namespace Quarvel
