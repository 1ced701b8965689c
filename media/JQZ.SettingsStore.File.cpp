/*
 * Moves the settings tree between memory and an encrypted file. A save turns the tree into JSON,
 * combines its UTF-8 bytes with a stream derived from the key, and writes the Base64 text after a
 * byte order mark; a load takes the same steps backwards. Both resolve the file name first, so
 * they agree on the real path. They also share the list of files that failed to load, which a save
 * consults before it writes over one of them.
 */
#include "media/JQZ.SettingsStore.h"

#include "framework/Exceptions.h"
#include "framework/SysUtils.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

#include <filesystem>
#include <system_error>

namespace Quarvel {

namespace {

constexpr qsizetype Base64LineLength = 76;
const QByteArray ByteOrderMark("\xEF\xBB\xBF");

// The MD5 digest serves as its 32 lower-case hexadecimal characters, not as 16 raw bytes. Files
// already written depend on that form.
QByteArray KeyStream(const QString& Key)
{
    return QCryptographicHash::hash(Key.toUtf8(), QCryptographicHash::Md5).toHex();
}

// XOR undoes itself, so the same call encrypts and decrypts. The stream repeats: with 32 stream
// bytes, byte 32 of the data meets stream byte 0 again. Stream must not be empty, as its size is
// the divisor.
void ApplyKeyStream(QByteArray& Bytes, const QByteArray& Stream)
{
    for (qsizetype I = 0; I < Bytes.size(); ++I)
        Bytes[I] = char(Bytes[I] ^ Stream[I % Stream.size()]);
}

QString MessageOf(const std::exception& E)
{
    if (const auto* Own = dynamic_cast<const fw::Exception*>(&E))
        return Own->Message();
    return QString::fromUtf8(E.what());
}

bool IsRooted(const QString& Name)
{
    if (Name.startsWith(u'/') || Name.startsWith(u'\\'))
        return true;
    // A drive letter with a colon is enough, so "C:data.cfg" counts as rooted too. The 0x80 limit
    // keeps letters outside ASCII from passing as a drive.
    return Name.size() >= 2 && Name[0].isLetter() && Name[0].unicode() < 0x80 && Name[1] == u':';
}

/// Folders are made by the system call so that a failure carries the system's reason.
void ForceFolder(const QString& Folder)
{
    std::error_code Error;
    // The overload with an error code reports a system failure without throwing, and a folder that
    // already exists is no error.
    std::filesystem::create_directories(std::filesystem::path(Folder.toStdString()), Error);
    if (Error)
        throw fw::Exception(QString::fromStdString(Error.message()));
}

} // namespace

QString TSettingsStore::ResolveFileName(const QString& AFileName)
{
    const QString Documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!IsRooted(AFileName))
        return Documents + u'/' + AFileName;
    const QString Lower = QLocale().toLower(AFileName);
    if (!Lower.contains(QLatin1String("\\program files")) && !Lower.contains(QLatin1String("\\windows\\"))
        && !Lower.startsWith(QLatin1String("c:\\windows")))
        return AFileName;
    // A program's own folder is no place for a user's settings: the file goes to Documents.
    const qsizetype LastSeparator = std::max(AFileName.lastIndexOf(u'/'), AFileName.lastIndexOf(u'\\'));
    return Documents + u'/' + AFileName.mid(LastSeparator + 1);
}

QString TSettingsStore::EncryptText(const QString& Text) const
{
    if (Text.isEmpty())
        return {};
    QByteArray Bytes = Text.toUtf8();
    ApplyKeyStream(Bytes, KeyStream(FEncryptionKey));
    QString Cipher = fw::Base64Encode(Bytes);
    // Every 76th character is followed by a line break, the last one included.
    const qsizetype Base64Length = (Bytes.size() + 2) / 3 * 4;
    // 57 bytes give (57 + 2) / 3 * 4 = 76 characters and so a closing break; 58 bytes give 80 and
    // none. Empty text has already returned, since a length of 0 would pass this test too.
    if (Base64Length % Base64LineLength == 0)
        Cipher += QLatin1String("\r\n");
    return Cipher;
}

QString TSettingsStore::DecryptText(const QString& Text) const
{
    if (Text.isEmpty())
        return {};
    QByteArray Bytes = fw::Base64Decode(Text);
    ApplyKeyStream(Bytes, KeyStream(FEncryptionKey));
    QStringDecoder Decoder(QStringDecoder::Utf8);
    QString Plain = Decoder(Bytes);
    // Decoding happens when the result becomes a QString, so hasError must be asked after that.
    // Bytes that are not valid UTF-8, a likely result of a wrong key, give an empty string, which
    // Parse then refuses.
    return Decoder.hasError() ? QString() : Plain;
}

void TSettingsStore::SaveToFile()
{
    if (FFileName.isEmpty())
        throw fw::Exception(QStringLiteral("FileName property is not set"));
    SaveToFile(FFileName);
}

void TSettingsStore::LoadFromFile()
{
    if (FFileName.isEmpty())
        throw fw::Exception(QStringLiteral("FileName property is not set"));
    LoadFromFile(FFileName);
}

void TSettingsStore::SetAsideUnreadable(const QString& Resolved)
{
    if (!FUnreadableFiles.contains(Resolved))
        return;
    if (QFileInfo::exists(Resolved)) {
        QString Target = Resolved + QLatin1String(".unreadable");
        // If "a.cfg.unreadable" is taken, "a.cfg.unreadable.1" is tried next, then ".2", so files
        // set aside earlier are kept.
        for (int Number = 1; QFileInfo::exists(Target); ++Number)
            Target = Resolved + QLatin1String(".unreadable.") + QString::number(Number);
        if (!QFile::rename(Resolved, Target))
            throw fw::Exception(QStringLiteral("Cannot move the unreadable file aside to \"%1\"").arg(Target));
    }
    // A failed rename throws before this, so the mark stays and the next save tries the move
    // again.
    FUnreadableFiles.removeAll(Resolved);
}

void TSettingsStore::SaveToFile(const QString& AFileName)
{
    const QString Resolved = ResolveFileName(AFileName);
    try {
        const qsizetype LastSeparator = Resolved.lastIndexOf(u'/');
        if (LastSeparator > 0)
            ForceFolder(Resolved.left(LastSeparator));
        const QByteArray Cipher = EncryptText(FJSONRoot.ToJSON()).toLatin1();
        // The cipher text is ready by now, so a failure in building it leaves the unreadable file
        // in place. The move must precede the commit, which replaces whatever bears this name.
        SetAsideUnreadable(Resolved);
        // The new text goes to a temporary file beside the old one, which is renamed over it only
        // once complete: a crash or full disk mid-write leaves the old file as it was.
        QSaveFile File(Resolved);
        if (!File.open(QIODevice::WriteOnly) || File.write(ByteOrderMark) != ByteOrderMark.size()
            || File.write(Cipher) != Cipher.size() || !File.commit())
            throw fw::Exception(File.errorString());
        FModified = false;
    } catch (const std::exception& E) {
        throw fw::Exception(QStringLiteral("Failed to save settings to \"%1\": %2").arg(Resolved, MessageOf(E)));
    }
}

void TSettingsStore::LoadFromFile(const QString& AFileName)
{
    const QString Resolved = ResolveFileName(AFileName);
    // A missing file is not an error: the tree and FModified stay as they are.
    if (!QFileInfo::exists(Resolved))
        return;
    try {
        QFile File(Resolved);
        if (!File.open(QIODevice::ReadOnly))
            throw fw::Exception(File.errorString());
        QByteArray Bytes = File.readAll();
        if (Bytes.startsWith(ByteOrderMark))
            Bytes.remove(0, ByteOrderMark.size());
        std::optional<TSettingsJSONValue> Parsed = TSettingsJSONValue::Parse(DecryptText(QString::fromUtf8(Bytes)));
        if (!Parsed || !Parsed->IsObject())
            throw fw::Exception(QStringLiteral("Invalid settings file format"));
        // Reached only with a fully parsed object, so a failed load leaves the tree in memory
        // untouched.
        FJSONRoot = std::move(*Parsed);
        FModified = false;
        FUnreadableFiles.removeAll(Resolved);
    } catch (const std::exception& E) {
        // A later save must not destroy what could not be read: it moves the file aside first.
        if (!FUnreadableFiles.contains(Resolved))
            FUnreadableFiles.append(Resolved);
        throw fw::Exception(QStringLiteral("Failed to load settings from \"%1\": %2").arg(Resolved, MessageOf(E)));
    }
}

} // namespace Quarvel
