// Getting an SVG file's text: inflating gzip-compressed files with a ceiling on the output, and
// decoding the bytes by their byte-order mark.

#include "dialogs/Quarvel.ImageDialog.Decoding.h"

#include "framework/Exceptions.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace Quarvel {

namespace {

// Output grows in pieces that double from the first to the largest, so a small file never asks
// for a large buffer.
constexpr int64_t FirstInflatePiece = 64 * 1024;
constexpr int64_t LargestInflatePiece = 1024 * 1024;

[[noreturn]] void RaiseDamaged(const z_stream& Stream)
{
    const QString Reason = Stream.msg ? QString::fromLatin1(Stream.msg) : QStringLiteral("invalid data");
    throw fw::Exception(QStringLiteral("The compressed file is damaged (%1)").arg(Reason));
}

/// Ends the inflation whichever way the function is left.
struct TInflateEnd {
    z_stream* Stream;
    ~TInflateEnd() { inflateEnd(Stream); }
};

QString DecodeUtf16(const char* Bytes, qsizetype Length, bool LittleEndian)
{
    QString Text(Length / 2, Qt::Uninitialized);
    char16_t* Out = reinterpret_cast<char16_t*>(Text.data());
    for (qsizetype I = 0; I + 1 < Length; I += 2) {
        const auto B0 = char16_t(uint8_t(Bytes[I])), B1 = char16_t(uint8_t(Bytes[I + 1]));
        *Out++ = LittleEndian ? char16_t(B0 | B1 << 8) : char16_t(B0 << 8 | B1);
    }
    return Text;
}

} // namespace

QByteArray InflateGzip(const QByteArray& AData, int64_t AMaxBytes)
{
    z_stream Stream {};
    // 15 window bits plus 16: expect the gzip wrapper, not a bare zlib stream.
    if (inflateInit2(&Stream, 15 + 16) != Z_OK)
        throw fw::Exception(QStringLiteral("The compressed file cannot be read: out of memory"));
    const TInflateEnd End { &Stream };

    auto* Input = reinterpret_cast<Bytef*>(const_cast<char*>(AData.constData()));
    int64_t InputLeft = AData.size();
    QByteArray Output;
    for (;;) {
        if (Stream.avail_in == 0 && InputLeft > 0) {
            // zlib counts input in 32-bit units, so very large data is fed in slices.
            const auto Slice = uInt(std::min<int64_t>(InputLeft, UINT_MAX));
            Stream.next_in = Input;
            Stream.avail_in = Slice;
            Input += Slice;
            InputLeft -= Slice;
        }
        // One byte beyond the ceiling is room enough to see that the output goes past it.
        const int64_t Piece = std::clamp(int64_t(Output.size()), FirstInflatePiece, LargestInflatePiece);
        const int64_t Room = std::min(Piece, AMaxBytes + 1 - int64_t(Output.size()));
        const qsizetype Before = Output.size();
        if (Output.capacity() < Before + Room)
            Output.reserve(
                std::max<qsizetype>(Before + Room, std::min<qsizetype>(Output.capacity() * 2, AMaxBytes + 1)));
        Output.resize(Before + Room);
        Stream.next_out = reinterpret_cast<Bytef*>(Output.data() + Before);
        Stream.avail_out = uInt(Room);
        const int Status = inflate(&Stream, Z_NO_FLUSH);
        Output.resize(Before + Room - Stream.avail_out);
        if (Output.size() > AMaxBytes)
            throw fw::Exception(
                QStringLiteral("The compressed file expands to more than %1 MB, which is too large to read")
                    .arg(AMaxBytes / (1024 * 1024)));
        if (Status == Z_STREAM_END)
            break;
        if (Status == Z_NEED_DICT || Status == Z_DATA_ERROR || Status == Z_STREAM_ERROR)
            RaiseDamaged(Stream);
        if (Status == Z_MEM_ERROR)
            throw fw::Exception(QStringLiteral("The compressed file cannot be read: out of memory"));
        // Output room was left over although input ran out: the stream stops before its end.
        if (Stream.avail_in == 0 && InputLeft == 0 && Stream.avail_out > 0)
            throw fw::Exception(QStringLiteral("The compressed file is damaged (it ends too early)"));
    }
    return Output;
}

QString DecodeSVGText(const QByteArray& ABytes)
{
    const char* Bytes = ABytes.constData();
    const qsizetype Length = ABytes.size();
    auto Starts = [&](std::initializer_list<uint8_t> Mark) {
        return Length >= qsizetype(Mark.size())
            && std::equal(Mark.begin(), Mark.end(), Bytes, [](uint8_t M, char B) { return M == uint8_t(B); });
    };
    if (Starts({ 0xEF, 0xBB, 0xBF }))
        return QString::fromUtf8(Bytes + 3, Length - 3);
    if (Starts({ 0xFF, 0xFE }))
        return DecodeUtf16(Bytes + 2, Length - 2, true);
    if (Starts({ 0xFE, 0xFF }))
        return DecodeUtf16(Bytes + 2, Length - 2, false);
    return QString::fromUtf8(Bytes, Length);
}

} // namespace Quarvel
