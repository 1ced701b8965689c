// The image formats' tables, and recognising a format from a file's leading bytes, name or MIME
// type.

#include "dialogs/Quarvel.ImageDialog.h"

#include <array>
#include <cstring>

namespace Quarvel {

namespace {

// Counts up to ifSVG, so a format with a higher value would get no table row and be passed over by
// the loops below.
constexpr int32_t FormatCount = int32_t(TQuarvelImageFormat::ifSVG) + 1;

struct TFormatEntry {
    QString Extensions;
    QString MimeType;
    QString DisplayName;
};

const std::array<TFormatEntry, FormatCount>& FormatTable()
{
    // Rows are found by the enum's numeric value, so their order must follow the enum's; row 0
    // stays blank for ifOther. Being static, the table is built on the first call and references
    // into it stay valid afterwards.
    static const std::array<TFormatEntry, FormatCount> Table = { {
        { QString(), QString(), QString() },
        { QStringLiteral("png"), QStringLiteral("image/png"), QStringLiteral("PNG") },
        { QStringLiteral("jpg;jpeg;jpe;jfif"), QStringLiteral("image/jpeg"), QStringLiteral("JPEG") },
        { QStringLiteral("gif"), QStringLiteral("image/gif"), QStringLiteral("GIF") },
        { QStringLiteral("bmp;dib"), QStringLiteral("image/bmp"), QStringLiteral("Bitmap") },
        { QStringLiteral("webp"), QStringLiteral("image/webp"), QStringLiteral("WebP") },
        { QStringLiteral("tif;tiff"), QStringLiteral("image/tiff"), QStringLiteral("TIFF") },
        { QStringLiteral("heic;heif"), QStringLiteral("image/heic"), QStringLiteral("HEIC") },
        { QStringLiteral("svg;svgz"), QStringLiteral("image/svg+xml"), QStringLiteral("SVG") },
    } };
    return Table;
}

const TFormatEntry& EntryOf(TQuarvelImageFormat Format)
{
    // A negative value turns into a huge unsigned one, so the single comparison below catches both
    // ends and falls back to the blank row.
    const auto Index = size_t(Format);
    return FormatTable()[Index < size_t(FormatCount) ? Index : 0];
}

/// Whether AData holds the bytes of Signature at Offset; a short buffer never matches.
bool HasBytesAt(const QByteArray& AData, qsizetype Offset, std::initializer_list<uint8_t> Signature)
{
    if (AData.size() < Offset + qsizetype(Signature.size()))
        return false;
    qsizetype I = Offset;
    for (const uint8_t Byte : Signature)
        if (uint8_t(AData[I++]) != Byte)
            return false;
    return true;
}

bool HasTextAt(const QByteArray& AData, qsizetype Offset, const char* Text)
{
    // Text ends at its first zero byte, so signatures containing 0x00 have to go through
    // HasBytesAt.
    const auto Length = qsizetype(std::strlen(Text));
    return AData.size() >= Offset + Length && std::memcmp(AData.constData() + Offset, Text, size_t(Length)) == 0;
}

char AsciiLower(char C)
{
    return C >= 'A' && C <= 'Z' ? char(C - 'A' + 'a') : C;
}

bool IsHeifBrand(const QByteArray& AData)
{
    // The "ftyp" match only proves 8 bytes; the brand read below takes bytes 8 to 11, hence the
    // separate check for 12.
    if (!HasTextAt(AData, 4, "ftyp") || AData.size() < 12)
        return false;
    // The fifth byte stays zero and ends the string for strcmp.
    char Brand[5] = {};
    for (int32_t I = 0; I < 4; ++I)
        Brand[I] = AsciiLower(AData[8 + I]);
    for (const char* Known : { "heic", "heix", "hevc", "hevx", "mif1", "msf1", "heim", "heis" })
        if (std::strcmp(Brand, Known) == 0)
            return true;
    return false;
}

/// Looks for "<svg" in the first 4096 bytes, ignoring case.
bool HasSvgTag(const QByteArray& AData)
{
    constexpr char Tag[] = "<svg";
    // Stops where four bytes no longer fit: with 10 bytes End is 7, so the last try reads bytes 6
    // to 9. Below 4 bytes End is 0 or less and the loop never runs.
    const qsizetype End = std::min<qsizetype>(AData.size(), 4096) - 3;
    for (qsizetype I = 0; I < End; ++I) {
        qsizetype K = 0;
        while (K < 4 && AsciiLower(AData[I + K]) == Tag[K])
            ++K;
        if (K == 4)
            return true;
    }
    return false;
}

TQuarvelImageFormat FormatOfExtension(const QString& Extension)
{
    // Semicolons on both sides make only whole items match: "jp" is not found in
    // "jpg;jpeg;jpe;jfif", while "jpe" is. Extension must already be lower case and without its
    // dot.
    const QString Item = QLatin1Char(';') + Extension + QLatin1Char(';');
    for (int32_t F = 1; F < FormatCount; ++F) {
        const QString& List = FormatTable()[size_t(F)].Extensions;
        if ((QLatin1Char(';') + List + QLatin1Char(';')).contains(Item))
            return TQuarvelImageFormat(F);
    }
    return TQuarvelImageFormat::ifOther;
}

TQuarvelImageFormat FormatOfMimeType(const QString& MimeType)
{
    for (int32_t F = 1; F < FormatCount; ++F)
        if (FormatTable()[size_t(F)].MimeType == MimeType)
            return TQuarvelImageFormat(F);
    return TQuarvelImageFormat::ifOther;
}

QString LowerExtension(const QString& FileName)
{
    // The extension starts at the last dot of the name's last part; a dot in a folder name is none.
    const qsizetype Slash = std::max(FileName.lastIndexOf(QLatin1Char('/')), FileName.lastIndexOf(QLatin1Char('\\')));
    const qsizetype Dot = FileName.lastIndexOf(QLatin1Char('.'));
    // Also covers a name with neither dot nor slash, where both are -1. For "a.b/c" the dot at 1
    // lies before the slash at 3, so there is no extension.
    if (Dot <= Slash)
        return QString();
    return FileName.mid(Dot + 1).toLower();
}

} // namespace

TQuarvelImageFormats AllImageFormats()
{
    TQuarvelImageFormats All;
    // Starts at 0, so ifOther is part of the set too.
    for (int32_t F = 0; F < FormatCount; ++F)
        All |= ImageFormatFlag(TQuarvelImageFormat(F));
    return All;
}

const QString& ImageFormatExtensions(TQuarvelImageFormat Format)
{
    return EntryOf(Format).Extensions;
}

const QString& ImageFormatMimeType(TQuarvelImageFormat Format)
{
    return EntryOf(Format).MimeType;
}

const QString& ImageFormatDisplayName(TQuarvelImageFormat Format)
{
    return EntryOf(Format).DisplayName;
}

// Content outranks the name, and a known extension outranks the MIME type: PNG bytes named
// "photo.jpg" give ifPNG.
TQuarvelImageFormat TQuarvelPickedImage::DetectFormat(
    const QByteArray& AData, const QString& AFileName, const QString& AMimeType)
{
    using enum TQuarvelImageFormat;
    if (HasBytesAt(AData, 0, { 0x89, 0x50, 0x4E, 0x47 }))
        return ifPNG;
    if (HasBytesAt(AData, 0, { 0xFF, 0xD8, 0xFF }))
        return ifJPEG;
    if (HasTextAt(AData, 0, "GIF8"))
        return ifGIF;
    // RIFF is a container shared with other kinds of file, such as WAV audio, so the form name at
    // byte 8 has to match as well.
    if (HasTextAt(AData, 0, "RIFF") && HasTextAt(AData, 8, "WEBP"))
        return ifWebP;
    if (HasBytesAt(AData, 0, { 0x49, 0x49, 0x2A, 0x00 }) || HasBytesAt(AData, 0, { 0x4D, 0x4D, 0x00, 0x2A }))
        return ifTIFF;
    if (IsHeifBrand(AData))
        return ifHEIC;
    if (HasTextAt(AData, 0, "BM") && AData.size() > 26)
        return ifBMP;
    if (HasSvgTag(AData))
        return ifSVG;
    const QString Extension = LowerExtension(AFileName);
    // Compression hides the tag from the search above, and gzip bytes alone don't tell what is
    // inside, so the name must confirm it. LoadSVG does the inflating.
    if (HasBytesAt(AData, 0, { 0x1F, 0x8B }) && Extension == QLatin1String("svgz"))
        return ifSVG;
    // An unknown extension doesn't settle the matter: "photo.tmp" sent as image/png still reaches
    // the MIME type check.
    if (!Extension.isEmpty())
        if (const TQuarvelImageFormat Format = FormatOfExtension(Extension); Format != ifOther)
            return Format;
    const QString MimeType = AMimeType.toLower();
    if (!MimeType.isEmpty())
        return FormatOfMimeType(MimeType);
    return ifOther;
}

} // namespace Quarvel
