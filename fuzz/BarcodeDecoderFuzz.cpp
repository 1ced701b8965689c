// Feeds arbitrary bytes to the barcode decoder: as a grey image through the whole decode, as a
// square module grid through the QR grid reader, and as data codewords through the QR segment
// parser. Every input must finish without a crash, a read outside its buffers or a hang.

#include "camera/Quarvel.BarcodeDecoder.Internal.h"

#include <cstdint>
#include <vector>

using namespace Quarvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size < 3)
        return 0;
    const uint8_t Selector = Data[0];
    const uint8_t* Body = Data + 1;
    const size_t Length = Size - 1;

    // Data codewords of a symbol of any version.
    TQRStreamContent Content;
    DecodeQRBitstream(Body, int32_t(Length), Selector % 40 + 1, Content);

    // A module grid of the side the selector names, one bit per module, the rest light.
    const int32_t Side = 21 + 4 * (Selector % 8);
    std::vector<uint8_t> Grid(size_t(Side) * size_t(Side), 0);
    for (size_t I = 0; I < Grid.size() && I / 8 < Length; ++I)
        Grid[I] = (Body[I / 8] >> (I % 8)) & 1;
    TQuarvelBarcodeResult R;
    DecodeQRModules(Grid, Side, R);

    // The bytes as a grey image of a width the selector picks; a width that does not divide the
    // length leaves the last row short, which the decoder must refuse.
    const int32_t Width = 10 + Selector % 120;
    TQuarvelLuminance L;
    L.Width = Width;
    L.Height = int32_t(Length / size_t(Width)) + ((Selector & 0x80) ? 1 : 0);
    L.Data.assign(Body, Body + Length);
    DecodeLuminance(L, TQuarvelBarcodeFormats::All(), true);
    return 0;
}
