#pragma once
// Objects whose memory is kept and filled with a pattern when they are freed, so that a test can
// tell, in any build, whether anything wrote to an object after it was freed.

#include <cstddef>
#include <cstring>
#include <new>

namespace fwtest {

/// Memory that is never handed back, so that no later object reuses what a freed one had.
inline void* TakeKeptMemory(std::size_t Size)
{
    constexpr std::size_t Align = alignof(std::max_align_t);
    alignas(Align) static unsigned char Bytes[1 << 20];
    static std::size_t Used = 0;
    const std::size_t At = (Used + Align - 1) / Align * Align;
    if (Size > sizeof Bytes - At)
        throw std::bad_alloc();
    Used = At + Size;
    return Bytes + At;
}

/// T, whose delete runs the destructors and then fills the object's bytes with a pattern.
template <class T> class TPoisonedOnFree : public T {
public:
    using T::T;

    static void* operator new(std::size_t Size) { return TakeKeptMemory(Size); }
    static void operator delete(void* P, std::size_t Size) { std::memset(P, Pattern, Size); }

    /// Whether the memory of a freed object still holds only the pattern.
    static bool UntouchedSinceFreed(const void* P)
    {
        const auto* Bytes = static_cast<const unsigned char*>(P);
        for (std::size_t I = 0; I < sizeof(TPoisonedOnFree); ++I)
            if (Bytes[I] != Pattern)
                return false;
        return true;
    }

private:
    static constexpr unsigned char Pattern = 0xA5;
};

} // namespace fwtest
