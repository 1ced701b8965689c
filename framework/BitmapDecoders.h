#pragma once
// Picture formats read by code of the program's own rather than Qt's codecs, a vector format say,
// so that bitmaps and image lists can take such files by name and draw them at any scale.

#include <QString>

class QByteArray;
class QImage;

namespace fw {

class TBitmap;

/// Reads a picture into an image Scale times the picture's own size; a null image when the data
/// cannot be read.
using TBitmapDecoder = QImage (*)(const QByteArray& Data, float Scale);

/// Lets bitmaps read files whose names end in Extension (".svg", case ignored) through Decoder; a
/// later registration for the same extension replaces the earlier one, and a null Decoder removes
/// it.
void RegisterBitmapDecoder(const QString& Extension, TBitmapDecoder Decoder);

/// Loads the file into Bitmap: a file of a registered decoder is drawn at Scale times its own
/// size, any other picture is read by TBitmap::LoadFromFile as it is. False, with the bitmap
/// unchanged, when the file cannot be read or decoded.
bool LoadBitmapFromFile(TBitmap& Bitmap, const QString& FileName, float Scale);

} // namespace fw
