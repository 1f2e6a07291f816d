// Matrix copy and transposition throughput, as bytes of matrix data read and
// written per second, beside a plain copy of the same bytes (BM_PlainCopy) in
// the same run: out-of-place copy and transposition, in-place square
// transposition serial and threaded, the non-square cycle transposition, and
// the scaled add in and out of place.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "matcopy/matcopy.h"
#include "service/test_hooks.h"

namespace {

std::vector<double> matrix(uint64_t count) {
  std::vector<double> v(count);
  for (uint64_t i = 0; i < count; ++i) v[i] = static_cast<double>((i * 7919) % 1000) / 512.0;
  return v;
}

void bytes(benchmark::State &s, uint64_t elements, int streams) {
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * elements * streams * sizeof(double)));
}

// n x n doubles with leading dimension n.
void BM_PlainCopy(benchmark::State &s) {
  const uint64_t n = static_cast<uint64_t>(s.range(0));
  auto a = matrix(n * n), b = matrix(n * n);
  for (auto _ : s) {
    std::memcpy(b.data(), a.data(), n * n * sizeof(double));
    benchmark::ClobberMemory();
  }
  bytes(s, n * n, 2);
}
BENCHMARK(BM_PlainCopy)->Arg(1000)->Arg(1024)->Arg(4096)->ArgName("n");

void BM_OutplaceCopy(benchmark::State &s) {
  const uint64_t n = static_cast<uint64_t>(s.range(0));
  auto a = matrix(n * n), b = matrix(n * n);
  for (auto _ : s) {
    nuo_matcopy_outplace_d('R', 'N', n, n, 1.0, a.data(), n, b.data(), n);
    benchmark::ClobberMemory();
  }
  bytes(s, n * n, 2);
}
BENCHMARK(BM_OutplaceCopy)->Arg(1000)->Arg(1024)->Arg(4096)->ArgName("n");

// Serial kernel (below the service) and the public entry.
void BM_OutplaceTranspose(benchmark::State &s) {
  const uint64_t n = static_cast<uint64_t>(s.range(0));
  const bool entry = s.range(1) != 0;
  auto a = matrix(n * n), b = matrix(n * n);
  for (auto _ : s) {
    if (entry)
      nuo_matcopy_outplace_d('R', 'T', n, n, 1.0, a.data(), n, b.data(), n);
    else
      nuo_matcopy_kernel_d('R', 'T', n, n, 1.0, a.data(), n, 1, b.data(), n, 1);
    benchmark::ClobberMemory();
  }
  bytes(s, n * n, 2);
}
BENCHMARK(BM_OutplaceTranspose)
    ->ArgsProduct({{1000, 1024, 4096, 8192}, {0, 1}})
    ->ArgNames({"n", "entry"})
    ->Unit(benchmark::kMillisecond);

// In-place square transposition; threaded = 0 forces the serial tiles.
void BM_InplaceSquare(benchmark::State &s) {
  const uint64_t n = static_cast<uint64_t>(s.range(0));
  nuo_test_matcopy_decline(s.range(1) == 0 ? 1 : 0);
  auto a = matrix(n * n);
  for (auto _ : s) {
    nuo_matcopy_inplace_d('C', 'T', n, n, 1.0, a.data(), n, n);
    benchmark::ClobberMemory();
  }
  nuo_test_matcopy_decline(0);
  bytes(s, n * n, 2);
}
BENCHMARK(BM_InplaceSquare)
    ->ArgsProduct({{257, 1024, 4096, 8192}, {0, 1}})
    ->ArgNames({"n", "threaded"})
    ->Unit(benchmark::kMillisecond);

// Non-square cycle transposition, rows x 2*rows packed (2^(2k+1) elements).
void BM_InplaceCycles(benchmark::State &s) {
  const uint64_t rows = static_cast<uint64_t>(s.range(0)), cols = 2 * rows;
  auto a = matrix(rows * cols);
  for (auto _ : s) {
    nuo_matcopy_inplace_d('R', 'T', rows, cols, 1.0, a.data(), cols, rows);
    benchmark::ClobberMemory();
  }
  bytes(s, rows * cols, 2);
}
BENCHMARK(BM_InplaceCycles)->RangeMultiplier(4)->Range(32, 2048)->ArgName("rows")->Unit(benchmark::kMillisecond);

// C := 0.5 A + 2 B^T out of place, and in place with C = A.
void BM_Matadd(benchmark::State &s) {
  const uint64_t n = static_cast<uint64_t>(s.range(0));
  const bool inplace = s.range(1) != 0;
  auto a = matrix(n * n), b = matrix(n * n), c = matrix(n * n);
  for (auto _ : s) {
    nuo_matadd_d('R', 'N', 'T', n, n, 0.5, a.data(), n, 2.0, b.data(), n, inplace ? a.data() : c.data(), n);
    benchmark::ClobberMemory();
  }
  bytes(s, n * n, 3);
}
BENCHMARK(BM_Matadd)->ArgsProduct({{1000, 1024, 4096}, {0, 1}})->ArgNames({"n", "inplace"});

}  // namespace
