#include "framework/ComponentNames.h"

#include "framework/Classes.h"

#include <QString>

namespace fw {

namespace {

constexpr std::size_t MinSlots = 16;

char16_t AsciiLower(char16_t C)
{
    return C >= u'A' && C <= u'Z' ? char16_t(C + (u'a' - u'A')) : C;
}

bool IsAscii(QStringView S)
{
    for (QChar C : S)
        if (C.unicode() >= 0x80)
            return false;
    return true;
}

// FNV-1a over the folded code units, then a finaliser that spreads them into the low bits the
// mask keeps.
std::size_t Mix(std::size_t H)
{
    H ^= H >> 33;
    H *= 0xff51afd7ed558ccdULL;
    H ^= H >> 33;
    return H;
}

std::size_t FoldedHash(QStringView Name)
{
    // Component names are identifiers, ASCII; anything else is folded in full, as a copy.
    if (!IsAscii(Name)) {
        const QString Folded = Name.toString().toCaseFolded();
        std::size_t H = 0xcbf29ce484222325ULL;
        for (QChar C : Folded)
            H = (H ^ C.unicode()) * 0x100000001b3ULL;
        return Mix(H);
    }
    std::size_t H = 0xcbf29ce484222325ULL;
    for (QChar C : Name)
        H = (H ^ AsciiLower(C.unicode())) * 0x100000001b3ULL;
    return Mix(H);
}

} // namespace

bool SameFoldedName(QStringView A, QStringView B)
{
    if (A.size() == B.size()) {
        bool Ascii = true;
        for (qsizetype I = 0; I < A.size(); ++I) {
            const char16_t CA = A[I].unicode();
            const char16_t CB = B[I].unicode();
            if ((CA | CB) >= 0x80) {
                Ascii = false;
                break;
            }
            // Everything before is ASCII, which folds unit for unit: the folded names differ here.
            if (AsciiLower(CA) != AsciiLower(CB))
                return false;
        }
        if (Ascii)
            return true;
    } else if (IsAscii(A) && IsAscii(B)) {
        return false;
    }
    return A.toString().toCaseFolded() == B.toString().toCaseFolded();
}

TComponent* TComponentNameIndex::Find(QStringView Name) const
{
    if (FCount == 0 || Name.isEmpty())
        return nullptr;
    const std::size_t Hash = FoldedHash(Name);
    for (std::size_t I = Hash & Mask();; I = (I + 1) & Mask()) {
        const TSlot& Slot = FSlots[I];
        if (!Slot.Component)
            return nullptr;
        if (Slot.Hash == Hash && SameFoldedName(Slot.Component->Name(), Name))
            return Slot.Component;
    }
}

void TComponentNameIndex::Add(TComponent* Component, QStringView Name)
{
    if (Name.isEmpty())
        return;
    if (2 * (FCount + 1) > FSlots.size())
        Grow();
    const std::size_t Hash = FoldedHash(Name);
    std::size_t I = Hash & Mask();
    for (; FSlots[I].Component; I = (I + 1) & Mask())
        if (FSlots[I].Hash == Hash && SameFoldedName(FSlots[I].Component->Name(), Name))
            return;
    FSlots[I] = { Hash, Component };
    ++FCount;
}

void TComponentNameIndex::Remove(const TComponent* Component, QStringView Name)
{
    if (FCount == 0 || Name.isEmpty())
        return;
    // A component's one entry lies on the probe run of its name's hash: no name is compared.
    std::size_t I = FoldedHash(Name) & Mask();
    for (; FSlots[I].Component != Component; I = (I + 1) & Mask())
        if (!FSlots[I].Component)
            return;
    --FCount;
    // Close the gap: move back each later entry of the run that may sit no earlier than its home.
    for (std::size_t Next = (I + 1) & Mask(); FSlots[Next].Component; Next = (Next + 1) & Mask()) {
        const std::size_t Home = FSlots[Next].Hash & Mask();
        const bool MayMove = I <= Next ? (Home <= I || Home > Next) : (Home <= I && Home > Next);
        if (!MayMove)
            continue;
        FSlots[I] = FSlots[Next];
        I = Next;
    }
    FSlots[I] = {};
}

void TComponentNameIndex::Grow()
{
    std::vector<TSlot> Old(FSlots.empty() ? MinSlots : 2 * FSlots.size());
    Old.swap(FSlots);
    for (const TSlot& Slot : Old) {
        if (!Slot.Component)
            continue;
        std::size_t I = Slot.Hash & Mask();
        while (FSlots[I].Component)
            I = (I + 1) & Mask();
        FSlots[I] = Slot;
    }
}

} // namespace fw
