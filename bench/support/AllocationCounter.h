#pragma once
// Counts every heap allocation of the benchmark binary that includes this header, by replacing
// the global operator new. Include it from exactly one source file of a benchmark executable:
// a replacement allocation function may be defined only once per program.
#include <atomic>
#include <cstdlib>
#include <new>

namespace benchsupport {

inline std::atomic<long long> allocations { 0 };

inline void* CountedAllocate(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace benchsupport

void* operator new(std::size_t size) { return benchsupport::CountedAllocate(size); }
void* operator new[](std::size_t size) { return benchsupport::CountedAllocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
