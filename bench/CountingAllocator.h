// Counts every heap allocation the benchmark binary makes, at the C level: malloc, calloc,
// realloc and the aligned forms are replaced (glibc's own allocator does the work), so
// allocations inside SDL and the other C libraries count as well as operator new.
#pragma once

[[nodiscard]] long long AllocationCount() noexcept;
