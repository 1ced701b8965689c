#pragma once
// What a grid's pass keeps between passes to know when the next one would change nothing: the
// signature mixer its records are made with, and the record of the last pass. Private to the
// grid's sources.

#include "core/Quarvel.Types.h"

#include "framework/Controls.h"
#include "framework/LayoutInputs.h"
#include "framework/SysUtils.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace Quarvel {

class TQuarvelLayout;
struct TGridClassInfo;

/// An FNV-1a mix of the values a record is taken of.
struct TSigMixer {
    static constexpr uint64_t FnvOffset = 14695981039346656037ull;
    static constexpr uint64_t FnvPrime = 1099511628211ull;
    uint64_t H = FnvOffset;
    void Mix(uint64_t V) { H = (H ^ V) * FnvPrime; }
    void Int(int32_t V) { Mix(uint64_t(uint32_t(V))); }
    void Bool(bool V) { Mix(V ? 1 : 0); }
    /// A float as its value times 100, rounded to even, low 32 bits. A float times 100 is exact in
    /// a double; the processor's conversion in its default rounding mode rounds it to even as
    /// fw::Round does, without a call per value. Out of range and NaN it answers the one value
    /// "indefinite", and those go to fw::Round for its saturation.
    void Float(float V)
    {
        const double Scaled = double(V) * 100;
        int64_t Rounded = RoundToEven(Scaled);
        if (Rounded == std::numeric_limits<int64_t>::min()) [[unlikely]]
            Rounded = fw::Round(Scaled);
        Mix(uint64_t(uint32_t(Rounded)));
    }
    static int64_t RoundToEven(double Scaled)
    {
#if defined(__SSE2__) && defined(__x86_64__)
        return _mm_cvtsd_si64(_mm_set_sd(Scaled));
#else
        constexpr double RoundingShift = 0x1.8p52;
        return std::abs(Scaled) < 0x1p51 ? int64_t((Scaled + RoundingShift) - RoundingShift)
                                         : std::numeric_limits<int64_t>::min();
#endif
    }
    /// A class string, by its length and the hash its class object keeps with it.
    void Classes(const TQuarvelCSS& CSS)
    {
        Mix(uint64_t(CSS.CSSClasses().size()));
        Mix(uint64_t(CSS.CSSClassesHash()));
    }
    /// A float as its raw IEEE pattern: any change at all changes it.
    void RawFloat(float V)
    {
        Mix(uint64_t(std::bit_cast<uint32_t>(V)));
    }
    void Ptr(const void* P)
    {
        Mix(uint64_t(reinterpret_cast<uintptr_t>(P)));
    }
    /// The length, then the code units four at a time, the last group padded with zeros: with the
    /// length first, equal strings give equal words and any changed unit changes its word.
    void Str(const QString& S)
    {
        const qsizetype Size = S.size();
        Mix(uint64_t(Size));
        const QChar* Units = S.constData();
        constexpr qsizetype UnitsPerWord = sizeof(uint64_t) / sizeof(QChar);
        qsizetype I = 0;
        for (; I + UnitsPerWord <= Size; I += UnitsPerWord) {
            uint64_t Word;
            std::memcpy(&Word, Units + I, sizeof Word);
            Mix(Word);
        }
        if (I < Size) {
            uint64_t Word = 0;
            for (int Shift = 0; I < Size; ++I, Shift += 16)
                Word |= uint64_t(Units[I].unicode()) << Shift;
            Mix(Word);
        }
    }
};

/// Every cache, stamp and signature a grid's passes keep, each beside what makes it invalid, and
/// the record of the last pass. One per grid, owned by it.
class TGridPassMemo {
public:
    // ---- the entries, each with what makes it invalid

    /// The children a pass places, in their order: valid while FValidControlsCacheValid, which
    /// adding, removing or reordering a child clears and a structure stamp other than
    /// FValidControlsStamp clears on the next refresh.
    QList<fw::TControl*> FValidControlsCache;
    bool FValidControlsCacheValid = false;
    uint64_t FValidControlsStamp = 0;

    /// The children's share of the fixed signature: valid within the layout entry Generation
    /// while the layout-input stamp stands at Stamp, and never at design time.
    struct TChildrenSignature {
        uint64_t Value = 0;
        uint64_t Stamp = 0;
        uint32_t Generation = 0;
        QList<fw::TControl*> TextChildren; ///< the children whose caption or HTML it leaves out
    };
    TChildrenSignature FChildrenSig;
    /// The fixed signature at which a refresh, update or realign left the layout at rest (and
    /// whether a pass was part of it): valid in the layout entry FFixedGen only; 0 for none.
    uint64_t FFixedSig = 0;
    uint32_t FFixedGen = 0;
    bool FFixedWithGrid = false;
    /// The fixed signature the last paint found: valid while FPaintFixedValid.
    uint64_t FPaintFixedSig = 0;
    bool FPaintFixedValid = false;
    /// The aligned children's signature at the last realign: valid while FAlignSigValid and equal
    /// to the signature now.
    uint64_t FAlignSig = 0;
    bool FAlignSigValid = false;

    /// The class and structure stamps and the facts' generation a sweep ran at.
    struct TStampsAt {
        uint64_t Classes = ~uint64_t(0);
        uint64_t Structure = ~uint64_t(0);
        uint32_t Facts = 0;
        bool operator==(const TStampsAt&) const = default;
    };
    /// Where the last full sweep for height classes found children to act on, by their place in
    /// the list it swept: valid while the stamps stand at At and the list is Over. The next sweep
    /// then visits only those: on most pages none, on the rest a few of thousands.
    struct THeightClassSweep {
        TStampsAt At;
        QList<fw::TControl*> Over; // held, so that its buffer cannot come back as another list's
        QList<qsizetype> Applied;
    };
    THeightClassSweep FHeightClassSweep;
    /// The focusability and structure stamps at which no child could take the focus: valid while
    /// both stand.
    std::pair<uint64_t, uint64_t> FNoFocusableChildrenAt { ~uint64_t(0), ~uint64_t(0) };
    /// The structure stamp at which no child was an edit or a button whose height the grid keeps.
    uint64_t FNoHeightKeptChildrenStamp = ~uint64_t(0);
    /// The structure stamp at which no child had children of its own.
    uint64_t FLeafChildrenStamp = ~uint64_t(0);

    /// The facts of each class string: valid while the width is FClassInfoWidth or, failing
    /// that, the breakpoint is FClassInfoBreakpoint, and the column count FClassInfoColumns. A
    /// child's record holds facts of generation FClassInfoGeneration only; emptying the cache
    /// moves it. Shared pointers: a record may point at facts while the cache grows.
    QHash<QString, std::shared_ptr<const TGridClassInfo>> FClassInfoCache;
    uint32_t FClassInfoGeneration = 0;
    float FClassInfoWidth = -1;
    QString FClassInfoBreakpoint;
    int32_t FClassInfoColumns = -1;

    /// What one pass found: a child's record stamped FPassStamp holds its class object; a child
    /// without a record is found in FCSSLookupCache. Both are new with every pass.
    uint32_t FPassStamp = 0;
    QHash<fw::TControl*, TQuarvelCSS*> FCSSLookupCache;
    /// Class strings split, emptied with every pass.
    QHash<QString, QStringList> FSplitCSSCache;

    // ---- the record of the last pass
    //
    // The record a pass leaves of itself, so that a second pass of the same layout entry can tell
    // that it would only place every child where the first left it.
    //
    // A pass writes the children's bounds, margins, alignment, horizontal padding, tab order and
    // resize handler from what it reads: the grid's own settings and size, and of each child its
    // visibility, class string, margins, height, text and, for a "col-auto" child, its width. When
    // the pass leaves all it read as it found it (the shape stamp, which only positions and widths
    // leave standing, stands; the widths it read and the texts read the same), a second pass that
    // finds the same would write what is already there. The record says so while all of these
    // hold, and this is the one place that decides when it is invalid:
    // - the layout entry is the one the pass ran in (what no stamp watches cannot change unseen
    //   between two passes of one entry, as the grid's other signatures assume);
    // - the layout-input stamp stands where the pass left it: no bounds, margins, visibility,
    //   children, class strings, alignment classes, class settings or height requests changed;
    // - the grid's own settings, size and padding read the same;
    // - the texts of the children that show one read the same.
    // What no stamp watches and the pass writes (the horizontal padding, the resize handler, the
    // tab order, clipping) is written again when the record is used.

    /// Drops the record: the next pass runs in full.
    void Forget() { FValid = false; }

    // ---- recording, by the pass
    /// The pass begins: takes what it is about to read of the grid.
    void BeginPass(TQuarvelLayout& Grid);
    /// The pass read a "col-auto" child's width.
    void NoteWidthRead(fw::TControl* Child, float Width) { FWidthReads.push_back({ Child, Width }); }
    /// The pass cleared the horizontal padding of Child, a placed member of a row.
    void NotePlaced(fw::TControl* Child) { FPlaced.push_back(Child); }
    /// The pass is about to size Child, which shows a text.
    void NoteText(fw::TControl* Child);
    /// Something happened that a record cannot vouch for (a failure, a pulled child, a freed one).
    void Spoil() { FSpoilt = true; }
    /// The pass over List ended as it should: keeps the record when the pass left what it read
    /// unchanged.
    void EndPass(TQuarvelLayout& Grid);

    // ---- using it
    /// Whether a pass now would write nothing but what the record lists to write again.
    bool Repeats(TQuarvelLayout& Grid) const;
    /// The members whose horizontal padding the pass cleared, in its order.
    const std::vector<fw::TControl*>& Placed() const { return FPlaced; }

private:
    struct TWidthRead {
        fw::TControl* Child;
        float Width;
    };
    /// The grid's own settings, size and padding, its form's client size, its class string.
    static uint64_t GridSignature(TQuarvelLayout& Grid);
    static void MixText(TSigMixer& S, fw::TControl* C);
    uint64_t TextsSignature() const;

    bool FValid = false;
    bool FSpoilt = false;
    uint32_t FGeneration = 0;
    uint64_t FInputStamp = 0;
    uint64_t FShapeAtBegin = 0;
    uint64_t FGridSig = 0;
    TSigMixer FTextsAtBegin;
    uint64_t FTextsSig = 0;
    std::vector<fw::TControl*> FPlaced;
    std::vector<fw::TControl*> FTextChildren;
    std::vector<TWidthRead> FWidthReads;
};

} // namespace Quarvel
