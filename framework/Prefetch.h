#pragma once
// A hint to start loading a cache line before it is read.

namespace fw {

/// Asks the processor to start loading the cache line at Address; never faults, whatever the
/// address. Written as an instruction of its own: GCC drops a built-in prefetch from any function
/// it judges free of side effects, which a function that only prefetches is.
inline void Prefetch(const void* Address)
{
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetcht0 (%0)" : : "r"(Address));
#else
    __builtin_prefetch(Address);
#endif
}

} // namespace fw
