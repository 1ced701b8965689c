#pragma once
// Image files made in memory for the image dialog's tests: pictures written by Qt's codecs, EXIF
// blocks put into JPEGs, gzip data and a few hand-made files for formats Qt cannot write; and an
// open-file dialog that answers as the test scripts it.

#include "framework/Platform.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

#include <zlib.h>

#include <cstdint>
#include <functional>
#include <initializer_list>

namespace ImageFixtures {

/// Red, green, blue and yellow quarters, top left to bottom right: any turn or mirror moves them.
inline QImage Quarters(int W, int H)
{
    QImage Image(W, H, QImage::Format_RGB32);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            const bool Right = X >= W / 2, Bottom = Y >= H / 2;
            const QRgb C
                = !Bottom ? (Right ? qRgb(0, 255, 0) : qRgb(255, 0, 0)) : (Right ? qRgb(255, 255, 0) : qRgb(0, 0, 255));
            Image.setPixel(X, Y, C);
        }
    return Image;
}

inline bool CanWrite(const char* Format)
{
    return QImageWriter::supportedImageFormats().contains(QByteArray(Format));
}

inline QByteArray Encode(const QImage& Image, const char* Format, int Quality = 100)
{
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    QImageWriter Writer(&Buffer, Format);
    Writer.setQuality(Quality);
    Writer.write(Image);
    return Bytes;
}

inline void Put16(QByteArray& Out, uint32_t V, bool LittleEndian)
{
    if (LittleEndian)
        Out.append(char(V & 0xFF)).append(char(V >> 8 & 0xFF));
    else
        Out.append(char(V >> 8 & 0xFF)).append(char(V & 0xFF));
}

inline void Put32(QByteArray& Out, uint32_t V, bool LittleEndian)
{
    if (LittleEndian) {
        Put16(Out, V & 0xFFFF, true);
        Put16(Out, V >> 16, true);
    } else {
        Put16(Out, V >> 16, false);
        Put16(Out, V & 0xFFFF, false);
    }
}

/// An APP1 segment whose TIFF header has one IFD with a single orientation entry. IfdOffset lets
/// a test point the IFD elsewhere.
inline QByteArray ExifSegment(int Orientation, bool LittleEndian = true, uint32_t IfdOffset = 8)
{
    QByteArray Tiff = LittleEndian ? QByteArray("II*\0", 4) : QByteArray("MM\0*", 4);
    Put32(Tiff, IfdOffset, LittleEndian);
    Put16(Tiff, 1, LittleEndian); // one entry
    Put16(Tiff, 0x0112, LittleEndian); // orientation
    Put16(Tiff, 3, LittleEndian); // SHORT
    Put32(Tiff, 1, LittleEndian);
    Put16(Tiff, uint32_t(Orientation), LittleEndian);
    Put16(Tiff, 0, LittleEndian);
    Put32(Tiff, 0, LittleEndian); // no next IFD
    QByteArray Segment("\xFF\xE1", 2);
    Put16(Segment, uint32_t(2 + 6 + Tiff.size()), false);
    Segment.append("Exif\0\0", 6).append(Tiff);
    return Segment;
}

/// Jpeg with the segments put straight after its start-of-image marker.
inline QByteArray WithSegments(const QByteArray& Jpeg, std::initializer_list<QByteArray> Segments)
{
    QByteArray Out = Jpeg.left(2);
    for (const QByteArray& S : Segments)
        Out.append(S);
    return Out.append(Jpeg.mid(2));
}

inline QByteArray Gzip(const QByteArray& Plain)
{
    z_stream S {};
    deflateInit2(&S, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    QByteArray Out(qsizetype(deflateBound(&S, uLong(Plain.size()))), Qt::Uninitialized);
    S.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Plain.constData()));
    S.avail_in = uInt(Plain.size());
    S.next_out = reinterpret_cast<Bytef*>(Out.data());
    S.avail_out = uInt(Out.size());
    deflate(&S, Z_FINISH);
    Out.resize(qsizetype(S.total_out));
    deflateEnd(&S);
    return Out;
}

/// A PNG announcing W x H whose image data is empty: nothing to decode.
inline QByteArray PngHeaderOnly(uint32_t W, uint32_t H)
{
    auto Chunk = [](const char* Type, const QByteArray& Body) {
        QByteArray C;
        Put32(C, uint32_t(Body.size()), false);
        const QByteArray Typed = QByteArray(Type, 4) + Body;
        C.append(Typed);
        Put32(C, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(Typed.constData()), uInt(Typed.size()))), false);
        return C;
    };
    QByteArray Header;
    Put32(Header, W, false);
    Put32(Header, H, false);
    Header.append(char(8)).append(char(6)).append(char(0)).append(char(0)).append(char(0));
    // The reader wants to see image data before it reports the size: one empty compressed block.
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + Chunk("IHDR", Header)
        + Chunk("IDAT", QByteArray("\x78\x9C\x03\x00\x00\x00\x00\x01", 8)) + Chunk("IEND", QByteArray());
}

/// A GIF of W x H whose pixel data is one black pixel's: complete only for 1 x 1.
inline QByteArray Gif(uint16_t W, uint16_t H)
{
    QByteArray G("GIF89a", 6);
    Put16(G, W, true);
    Put16(G, H, true);
    G.append("\x80\x00\x00", 3); // global colour table of two entries
    G.append("\x00\x00\x00\xFF\xFF\xFF", 6);
    G.append("\x2C\x00\x00\x00\x00", 5); // image descriptor at 0, 0, as large as the screen
    Put16(G, W, true);
    Put16(G, H, true);
    G.append('\0');
    G.append("\x02\x02\x44\x01\x00\x3B", 6); // LZW data, terminator, trailer
    return G;
}

/// A GIF whose canvas (its logical screen) is W x H and whose one frame is a 1 x 1 black pixel.
inline QByteArray GifCanvas(uint16_t W, uint16_t H)
{
    QByteArray G = Gif(1, 1);
    G[6] = char(W & 0xFF);
    G[7] = char(W >> 8);
    G[8] = char(H & 0xFF);
    G[9] = char(H >> 8);
    return G;
}

/// A 24-bit BMP header announcing W x H (a negative H: rows top down) with one row of pixel data.
inline QByteArray BmpHeaderOnly(int32_t W, int32_t H)
{
    QByteArray B("BM", 2);
    Put32(B, 54 + 4, true); // file size
    Put32(B, 0, true);
    Put32(B, 54, true); // pixel data offset
    Put32(B, 40, true); // info header size
    Put32(B, uint32_t(W), true);
    Put32(B, uint32_t(H), true);
    Put16(B, 1, true); // planes
    Put16(B, 24, true); // bits per pixel
    Put32(B, 0, true); // no compression
    Put32(B, 4, true);
    Put32(B, 2835, true);
    Put32(B, 2835, true);
    Put32(B, 0, true);
    Put32(B, 0, true);
    return B.append(QByteArray(4, '\0'));
}

/// Answers the open-file dialog with a scripted file name (empty: cancelled) and keeps the request.
class TScriptedOpenDialog final : public fw::IOpenDialogService {
public:
    fw::TOpenDialogRequest Seen;
    QString Answer;
    int32_t Calls = 0;
    std::function<void()> WhileOpen;
    bool Execute(fw::TOpenDialogRequest& Request) override
    {
        ++Calls;
        Seen = Request;
        if (WhileOpen)
            WhileOpen();
        if (Answer.isEmpty())
            return false;
        Request.FileName = Answer;
        return true;
    }
};

} // namespace ImageFixtures
