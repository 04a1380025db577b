// Counts every heap allocation made through operator new in the benchmark binary, so that a
// benchmark can report allocations per iteration.
#pragma once

[[nodiscard]] long long AllocationCount() noexcept;
