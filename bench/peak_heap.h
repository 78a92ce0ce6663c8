#pragma once
// The heap a piece of work holds at its peak, for the benchmarks that must
// show a memory bound: include it in exactly one source of a benchmark
// program. It stands in front of the C library's allocator (malloc, free and
// their kin, which Qt's containers and operator new both end in) and keeps
// the bytes in use and their highest mark since the last peakHeapStart().

#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstring>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace bench_heap {
inline std::atomic<long long> g_inUse{0};
inline std::atomic<long long> g_peak{0};

inline void noteAdded(void* p) {
    if (!p)
        return;
    const long long now = g_inUse.fetch_add((long long)malloc_usable_size(p), std::memory_order_relaxed) +
                          (long long)malloc_usable_size(p);
    long long peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}
inline void noteRemoved(void* p) {
    if (p)
        g_inUse.fetch_sub((long long)malloc_usable_size(p), std::memory_order_relaxed);
}
}  // namespace bench_heap

// Starts a measure: the peak is the heap in use now.
inline void peakHeapStart() { bench_heap::g_peak.store(bench_heap::g_inUse.load()); }
// The highest heap in use since peakHeapStart(), above what was in use then.
inline long long peakHeapSince(long long startInUse) { return bench_heap::g_peak.load() - startInUse; }
inline long long heapInUse() { return bench_heap::g_inUse.load(); }

extern "C" {
void* malloc(size_t n) {
    void* p = __libc_malloc(n);
    bench_heap::noteAdded(p);
    return p;
}
void* calloc(size_t n, size_t size) {
    void* p = __libc_calloc(n, size);
    bench_heap::noteAdded(p);
    return p;
}
void* realloc(void* old, size_t n) {
    bench_heap::noteRemoved(old);
    void* p = __libc_realloc(old, n);
    // A failed realloc keeps the old block.
    bench_heap::noteAdded(p ? p : (n ? old : nullptr));
    return p;
}
void* memalign(size_t align, size_t n) {
    void* p = __libc_memalign(align, n);
    bench_heap::noteAdded(p);
    return p;
}
void* aligned_alloc(size_t align, size_t n) { return memalign(align, n); }
int posix_memalign(void** out, size_t align, size_t n) {
    void* p = memalign(align, n);
    if (!p)
        return 12;  // ENOMEM
    *out = p;
    return 0;
}
void free(void* p) {
    bench_heap::noteRemoved(p);
    __libc_free(p);
}
}
