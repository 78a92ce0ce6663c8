#pragma once
// A counting global allocator for the benchmarks that must show that a loop
// allocates nothing: include it in exactly one source of a benchmark program
// and read allocationCount() before and after the loop.

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench_alloc {
inline std::atomic<long> g_allocs{0};
}  // namespace bench_alloc

inline long allocationCount() { return bench_alloc::g_allocs.load(std::memory_order_relaxed); }

void* operator new(std::size_t n) {
    bench_alloc::g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
