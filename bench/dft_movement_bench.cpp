// Transform data movement: block gathers and scatters between strided layouts
// and work buffers, and the transposing group copies; bytes moved per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "dft/movement/movement.h"

namespace {

using Block = void (*)(int64_t, int64_t, void *, int64_t, const void *, int64_t, int64_t);
using BlockS = void (*)(int64_t, int64_t, const void *, int64_t, void *, int64_t, int64_t);

// m rows of n adjacent vectors (inc_j = 1, rows `stride` items apart) into a
// buffer of n columns; `shift` misaligns both sides by one 8-byte step.
void run_gather(benchmark::State &st, Block fn, int item, int64_t n, int shift) {
  // Rows start n + 3 items apart while n are copied, so three items are skipped after each row.
  const int64_t m = st.range(0), stride = n + 3;
  // The 64 spare bytes must hold both the rounding up to a 64-byte boundary and `shift`: from a
  // 16-byte aligned allocation that is at most 48 + 8. A larger shift needs more room.
  std::vector<char> src((m * stride + n) * item + 64), dst(m * n * item + 64);
  char *s = src.data() + (64 - reinterpret_cast<uintptr_t>(src.data()) % 64) % 64;
  char *d = dst.data() + (64 - reinterpret_cast<uintptr_t>(dst.data()) % 64) % 64;
  for (auto _ : st) {
    fn(m, n, d + shift, m, s + shift, stride, 1);
    // The escaped pointer together with the clobber makes the compiler treat the copied bytes as
    // read, so the stores have to happen in every iteration.
    benchmark::DoNotOptimize(d);
    benchmark::ClobberMemory();
  }
  // Counts only the items moved, not the gaps: m = 1024, n = 16, item = 8 gives 131072 bytes per
  // iteration.
  st.SetBytesProcessed(st.iterations() * m * n * item);
}

// `inc_j` works as a selector here: 1 gives adjacent vectors in padded rows, any other value gives
// contiguous columns m items apart. The distance really passed on is `dist`.
void run_scatter(benchmark::State &st, BlockS fn, int item, int64_t n, int64_t inc_j) {
  const int64_t m = st.range(0), stride = inc_j == 1 ? n + 3 : 1;
  const int64_t dist = inc_j == 1 ? 1 : m;
  // Covers both layouts. For columns with m = 1024 and n = 8 the last item written is 1023 + 7 *
  // 1024 = 8191, within the 9216 allocated.
  std::vector<char> dst((m * stride + n * dist) * item + 64), src(m * n * item + 64);
  for (auto _ : st) {
    fn(m, n, src.data(), m, dst.data(), stride, dist);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  st.SetBytesProcessed(st.iterations() * m * n * item);
}

// The item size must match the routine's element type (8 for c, 16 for z, 4 for s). The routines
// take void pointers, so the compiler can't catch a mismatch.
void BM_gather2d_c_w16_aligned(benchmark::State &st) { run_gather(st, nuo_dft_gather2d_c, 8, 16, 0); }
void BM_gather2d_c_w16_unaligned(benchmark::State &st) { run_gather(st, nuo_dft_gather2d_c, 8, 16, 8); }
void BM_gather2d_c_w4(benchmark::State &st) { run_gather(st, nuo_dft_gather2d_c, 8, 4, 0); }
void BM_gather2d_c_w3_general(benchmark::State &st) { run_gather(st, nuo_dft_gather2d_c, 8, 3, 0); }
void BM_gather2d_c_plain_w16(benchmark::State &st) { run_gather(st, nuo_dft_gather2d_c_plain, 8, 16, 0); }
void BM_gather2d_z_w8(benchmark::State &st) { run_gather(st, nuo_dft_gather2d_z, 16, 8, 0); }
void BM_gather2d_s_w16(benchmark::State &st) { run_gather(st, nuo_dft_gather2d_s, 4, 16, 0); }
void BM_scatter2d_c_w16(benchmark::State &st) { run_scatter(st, nuo_dft_scatter2d_c, 8, 16, 1); }
void BM_scatter2d_z_w8(benchmark::State &st) { run_scatter(st, nuo_dft_scatter2d_z, 16, 8, 1); }
// Passing 0 selects the column layout, not a zero increment.
void BM_scatter2d_z_columns(benchmark::State &st) { run_scatter(st, nuo_dft_scatter2d_z, 16, 8, 0); }

// Transposing group copies: G vectors of m complex items, lines 2G + 2 units apart.
template <int U, int G>
void run_tgroup(benchmark::State &st, void (*g)(const void *, const int64_t *, const int64_t *, void *),
                void (*s)(void *, const int64_t *, const int64_t *, const void *)) {
  // `stride` counts real units of U bytes, hence the factor 2 for each complex item; both it and m
  // are passed by address.
  const int64_t m = st.range(0), stride = 2 * G + 2;
  std::vector<char> lines((m * stride + 2 * G) * U + 64), buf(G * m * 2 * U + 64);
  for (auto _ : st) {
    // Gather and scatter share one layout and differ in which pointer is const, so swapping the
    // two function arguments does not compile.
    g(lines.data(), &stride, &m, buf.data());
    s(lines.data(), &stride, &m, buf.data());
    benchmark::ClobberMemory();
  }
  // The first 2 counts the gather and the scatter, the second the real and imaginary parts: G =
  // 16, m = 1024, U = 4 gives 262144 bytes.
  st.SetBytesProcessed(st.iterations() * 2 * G * m * 2 * U);
}

void BM_tgroup16_c(benchmark::State &st) { run_tgroup<4, 16>(st, nuo_dft_tgather16_c, nuo_dft_tscatter16_c); }
void BM_tgroup7_c(benchmark::State &st) { run_tgroup<4, 7>(st, nuo_dft_tgather7_c, nuo_dft_tscatter7_c); }
void BM_tgroup8_z(benchmark::State &st) { run_tgroup<8, 8>(st, nuo_dft_tgather8_z, nuo_dft_tscatter8_z); }
void BM_tgroup5_z(benchmark::State &st) { run_tgroup<8, 5>(st, nuo_dft_tgather5_z, nuo_dft_tscatter5_z); }

template <int B, int G>
void run_rgroup(benchmark::State &st, void (*g)(const void *, const int64_t *, const int64_t *, int64_t, void *),
                void (*s)(void *, const int64_t *, const int64_t *, int64_t, const void *)) {
  // With `ld` above m, the vectors in the buffer lie two items apart, so `buf` is sized by `ld`
  // while the byte count uses m.
  const int64_t m = st.range(0), stride = G + 5, ld = m + 2;
  std::vector<char> data((m * stride + G) * B + 64), buf(G * ld * B + 64);
  for (auto _ : st) {
    g(data.data(), &stride, &m, ld, buf.data());
    s(data.data(), &stride, &m, ld, buf.data());
    benchmark::ClobberMemory();
  }
  st.SetBytesProcessed(st.iterations() * 2 * G * m * B);
}

void BM_rgroup16_s(benchmark::State &st) { run_rgroup<4, 16>(st, nuo_dft_tgather16_s, nuo_dft_tscatter16_s); }
void BM_rgroup8_d(benchmark::State &st) { run_rgroup<8, 8>(st, nuo_dft_tgather8_d, nuo_dft_tscatter8_d); }

void BM_copy_strided_z(benchmark::State &st) {
  const int64_t n = st.range(0), incx = 3, incy = 1;
  // The literal 3 must follow `incx`: for n = 1024 the last item read is 3069 of 3072.
  std::vector<char> x(n * 3 * 16 + 64), y(n * 16 + 64);
  for (auto _ : st) {
    nuo_dft_copy_strided_z(&n, x.data(), &incx, y.data(), &incy);
    benchmark::ClobberMemory();
  }
  st.SetBytesProcessed(st.iterations() * n * 16);
}

}  // namespace

// The argument is m, the number of rows: 64 moves 8 KiB per gather and 1024 moves 128 KiB.
BENCHMARK(BM_gather2d_c_w16_aligned)->Arg(64)->Arg(1024);
BENCHMARK(BM_gather2d_c_w16_unaligned)->Arg(64)->Arg(1024);
BENCHMARK(BM_gather2d_c_w4)->Arg(1024);
BENCHMARK(BM_gather2d_c_w3_general)->Arg(1024);
BENCHMARK(BM_gather2d_c_plain_w16)->Arg(1024);
BENCHMARK(BM_gather2d_z_w8)->Arg(64)->Arg(1024);
BENCHMARK(BM_gather2d_s_w16)->Arg(1024);
BENCHMARK(BM_scatter2d_c_w16)->Arg(1024);
BENCHMARK(BM_scatter2d_z_w8)->Arg(1024);
BENCHMARK(BM_scatter2d_z_columns)->Arg(1024);
BENCHMARK(BM_tgroup16_c)->Arg(64)->Arg(1024);
BENCHMARK(BM_tgroup7_c)->Arg(1024);
BENCHMARK(BM_tgroup8_z)->Arg(64)->Arg(1024);
BENCHMARK(BM_tgroup5_z)->Arg(1024);
BENCHMARK(BM_rgroup16_s)->Arg(1024);
BENCHMARK(BM_rgroup8_d)->Arg(1024);
BENCHMARK(BM_copy_strided_z)->Arg(1024);
