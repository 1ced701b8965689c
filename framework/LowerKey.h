#pragma once
// The lower-case key of a case-insensitive look-up, built without an allocation.

#include <QString>
#include <QStringView>

namespace fw {

/// Name.toLower(), for finding Name in a QHash keyed by lower-cased names. Class and property
/// names are short ASCII identifiers, looked up for every component and property a form stream
/// reads: those are lowered into a buffer of the key's own and handed out without a copy. Any
/// other name is lowered by QString.
class TLowerKey {
public:
    explicit TLowerKey(QStringView Name)
    {
        if (Name.size() > Capacity || !IsAscii(Name)) {
            FKey = Name.toString().toLower();
            return;
        }
        for (qsizetype I = 0; I < Name.size(); ++I) {
            const char16_t C = Name[I].unicode();
            FBuffer[I] = C >= u'A' && C <= u'Z' ? char16_t(C + (u'a' - u'A')) : C;
        }
        FKey = QString::fromRawData(reinterpret_cast<const QChar*>(FBuffer), Name.size());
    }
    TLowerKey(const TLowerKey&) = delete;
    TLowerKey& operator=(const TLowerKey&) = delete;

    /// Valid while this key lives; copy it before keeping it.
    const QString& Key() const { return FKey; }

private:
    static constexpr qsizetype Capacity = 64;

    static bool IsAscii(QStringView Name)
    {
        for (QChar C : Name)
            if (C.unicode() >= 0x80)
                return false;
        return true;
    }

    char16_t FBuffer[Capacity];
    QString FKey;
};

} // namespace fw
