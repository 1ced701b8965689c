#pragma once
// The settings store: an application's settings as one nested JSON object, each value addressed by
// a dotted key path ("player.name", lower-cased by the user's locale), read and written by type, and
// kept in one file in the Documents folder.
//
// The file is hidden from casual reading, not encrypted. Its cipher XORs the JSON text with the
// same 32 bytes (the hexadecimal MD5 of the key) over and over, with no per-file salt and no
// integrity check: anyone holding a file of some size can recover that key stream without the key,
// and a changed byte can load silently as a different setting. Store no password, token or other
// secret in it. The format stays as it is because files already written must keep loading.
//
// A save writes a temporary file beside the old one and renames it over, so a crash or a full disk
// mid-write leaves the old file whole. A file that fails to load is never overwritten: the next
// save to it first moves it aside as "<name>.unreadable" (numbered when that is taken).

#include "media/JQZ.SettingsStore.Json.h"

#include "framework/Classes.h"
#include "framework/DateUtils.h"

#include <QStringList>

namespace Quarvel {

class TSettingsStore : public fw::TComponent {
    Q_OBJECT
    Q_PROPERTY(QString FileName READ FileName WRITE SetFileName)
    Q_PROPERTY(bool AutoLoad READ AutoLoad WRITE SetAutoLoad)
    Q_CLASSINFO("default:AutoLoad", "True")
    Q_PROPERTY(bool AutoSave READ AutoSave WRITE SetAutoSave)
    Q_CLASSINFO("default:AutoSave", "True")
    Q_PROPERTY(QString EncryptionKey READ EncryptionKey WRITE SetEncryptionKey)

public:
    explicit TSettingsStore(fw::TComponent* AOwner);
    ~TSettingsStore() override;

    /// The key a store uses while its own EncryptionKey is empty, for the whole application. It
    /// starts as the key every earlier version used, so their files still load; setting it empty
    /// brings that key back.
    static QString DefaultEncryptionKey();
    static void SetDefaultEncryptionKey(const QString& Value);

    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& Value);
    bool AutoLoad() const { return FAutoLoad; }
    void SetAutoLoad(bool Value) { FAutoLoad = Value; }
    bool AutoSave() const { return FAutoSave; }
    void SetAutoSave(bool Value) { FAutoSave = Value; }
    const QString& EncryptionKey() const { return FEncryptionKey; }
    void SetEncryptionKey(const QString& Value);
    bool Modified() const { return FModified; }

    void LoadFromFile();
    void LoadFromFile(const QString& AFileName);
    void SaveToFile();
    void SaveToFile(const QString& AFileName);

    void Clear();
    bool HasValue(const QString& Path) const;
    void DeleteValue(const QString& Path);
    QStringList GetKeys(const QString& Path) const;

    QString ReadString(const QString& Path, const QString& DefaultValue) const;
    int32_t ReadInteger(const QString& Path, int32_t DefaultValue) const;
    int64_t ReadInt64(const QString& Path, int64_t DefaultValue) const;
    bool ReadBoolean(const QString& Path, bool DefaultValue) const;
    double ReadFloat(const QString& Path, double DefaultValue) const;
    fw::TDateTime ReadDateTime(const QString& Path, fw::TDateTime DefaultValue) const;

    void WriteString(const QString& Path, const QString& Value);
    void WriteInteger(const QString& Path, int32_t Value);
    void WriteInt64(const QString& Path, int64_t Value);
    void WriteBoolean(const QString& Path, bool Value);
    /// Raises EArgumentException for NaN and the infinities, which have no JSON number text: the
    /// file would fail to load and take every setting with it.
    void WriteFloat(const QString& Path, double Value);
    void WriteDateTime(const QString& Path, fw::TDateTime Value);

    /// Loads the file after a form read when AutoLoad is set and the file exists.
    void Loaded() override;

private:
    /// Segments of a non-empty path, lower-cased by the user's locale.
    static QStringList SplitPath(const QString& Path);
    TSettingsJSONValue* FindParentObject(const QStringList& Segments, bool Create);
    /// The value at Path whatever its type, or nullptr.
    const TSettingsJSONValue* FindValue(const QString& Path) const;
    /// The value at Path when it has the JSON type Kind, or nullptr.
    const TSettingsJSONValue* FindValue(const QString& Path, TSettingsJSONValue::TKind Kind) const;
    void SetValue(const QString& Path, TSettingsJSONValue Value);

    QString EncryptText(const QString& Text) const;
    QString DecryptText(const QString& Text) const;
    static QString ResolveFileName(const QString& AFileName);
    /// Moves an earlier unreadable file at Resolved out of the save's way, keeping its bytes.
    void SetAsideUnreadable(const QString& Resolved);

    QString FFileName;
    bool FAutoLoad = true;
    bool FAutoSave = true;
    QString FEncryptionKey;
    TSettingsJSONValue FJSONRoot = TSettingsJSONValue::MakeObject();
    bool FModified = false;
    /// Resolved names of files that failed to load and are not yet set aside.
    QStringList FUnreadableFiles;
};

} // namespace Quarvel
