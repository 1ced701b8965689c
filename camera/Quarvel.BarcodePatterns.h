#pragma once
// The width patterns of Code 128 and EAN/UPC, read by the encoders to draw symbols and by the
// linear decoder to match runs, so that both sides agree on one table.

#include <cstdint>

namespace Quarvel {

// The standard's Code 128 width patterns for values 0 to 106 (106 is the stop).
inline constexpr const char* Code128Patterns[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", //
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", //
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211", //
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313", //
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331", //
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111", //
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214", //
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", //
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141", //
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141", //
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112", //
};

// The EAN L-set widths per digit; G reverses them and R starts with a bar.
inline constexpr const char* EANLPatterns[10]
    = { "3211", "2221", "2122", "1411", "1132", "1231", "1114", "1312", "1213", "3112" };
// Which of the second to seventh EAN-13 digits take set G, by the first digit.
inline constexpr const char* EAN13Parity[10]
    = { "LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG", "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL" };

} // namespace Quarvel
