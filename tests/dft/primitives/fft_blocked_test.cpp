// Long powers of two and 13-smooth lengths in the blocked two-pass form: the
// result's bits do not depend on where the arrays lie or on the road into
// the transform. In place equals out of place; a destination off the
// cache-line grid (whose stores then go through the caches) equals a
// line-aligned one (stored past them from 4 MiB of data on); the work array
// anywhere across a 4 KiB page gives the same bits and nothing is written
// past its reported size (off the 16-byte grid, the double columns run the
// passes for unaligned arrays: the same bits again); the source off the
// 16-byte grid (read in place by the double columns' first pass) gives the
// same bits; a second record of the
// length gives the same bits;
// split storage gives the interleaved result's bits. Accuracy against the
// direct sum is in fft_long_test.cpp.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "dft/primitives/fft_engine.h"
#include "fft_api_table.h"
#include "fft_reference.h"

namespace {

using fftref::held;

// The program-wide arrays (fft_reference.h) this file's checks use: the
// first forward result and the input share one, the first backward result
// and the destination another (the long checks' input and output hold twice
// as much), the work the long checks' work. The input and the destination
// lie at the ends, against the fence past each array.
enum Slot : int { kInputFirst, kDstFirst, kSecond, kWork };

struct Where {
  const char *name;
  size_t dst_off, work_off;  // bytes from a 64-byte boundary
  bool in_place;
  bool longest;  // run at the longest lengths too
};

// At the longest lengths only the destination placements (which switch the
// stores), in place and the work off the 16-byte grid (which switches the
// road) run, to keep the test short; with split_too the split storage
// there as well.
template <class T>
void check_placements(int64_t n, bool longest, bool split_too = false) {
  const FftApi<T> &api = fft_api(T{});
  const size_t len = 2 * static_cast<size_t>(n);
  T *x = held<T>(kInputFirst, 2 * len) + len;
  fftref::random_fill(x, static_cast<int64_t>(len), static_cast<uint32_t>(n + 11));
  void *h = nullptr;
  ASSERT_EQ(api.init_c(&h, static_cast<int32_t>(n), 8, 0, 0), 0) << n;
  int32_t wb = 0;
  ASSERT_EQ(api.bufsize_c(h, &wb), 0);
  const size_t wlen = static_cast<size_t>(wb) / sizeof(T), tail = 64;
  const T guard = static_cast<T>(-12345.25);
  const Where places[] = {
      {"aligned out of place", 0, 0, false, true},
      {"aligned in place", 0, 0, true, true},
      {"destination 16 bytes off the line", 16, 0, false, true},
      {"in place 16 bytes off the line", 16, 0, true, true},
      {"in place 8 bytes off the 16-byte grid", 8, 0, true, false},
      {"work 16 bytes on", 0, 16, false, false},
      {"work 2 KiB + 48 bytes on", 0, 2048 + 48, false, false},
      {"work 4 KiB - 16 bytes on", 0, 4096 - 16, false, false},
      {"work 8 bytes on", 0, 8, false, true},
  };
  // The destination and the work, each at its offset from a 64-byte
  // boundary (dst0 and work0 lie on one).
  const size_t room = len + 64 / sizeof(T);
  T *first[2] = {x - len, held<T>(kDstFirst, 2 * room)};
  T *dst0 = first[1] + room, *work0 = held<T>(kWork, wlen + tail + 4096 / sizeof(T));
  bool have_first = false;
  for (const Where &w : places) {
    if (longest && !w.longest) continue;
    T *dst = dst0 + w.dst_off / sizeof(T), *work = reinterpret_cast<T *>(reinterpret_cast<char *>(work0) + w.work_off);
    T *end = work + wlen;
    std::fill(end, end + tail, guard);
    for (int dir = 0; dir < 2; ++dir) {
      const T *in = x;
      if (w.in_place) {
        std::copy(x, x + len, dst);
        in = dst;
      }
      ASSERT_EQ((dir == 0 ? api.fwd_c : api.bwd_c)(in, dst, h, work), 0) << n << " " << w.name;
      if (!have_first)
        std::copy(dst, dst + len, first[dir]);
      else
        EXPECT_EQ(std::memcmp(first[dir], dst, len * sizeof(T)), 0)
            << "n=" << n << " " << w.name << (dir == 0 ? " forward" : " backward");
    }
    have_first = true;
    for (size_t i = 0; i < tail; ++i) ASSERT_EQ(end[i], guard) << "n=" << n << " " << w.name << " past " << i;
  }
  api.free_c(h);
  if (longest && !split_too) return;

  // A second record of the length.
  if (!longest) {
    void *h2 = nullptr;
    ASSERT_EQ(api.init_c(&h2, static_cast<int32_t>(n), 8, 0, 0), 0);
    T *y = held<T>(kSecond, len);
    ASSERT_EQ(api.fwd_c(x, y, h2, work0), 0);
    EXPECT_EQ(std::memcmp(first[0], y, len * sizeof(T)), 0) << "second record n=" << n;
    api.free_c(h2);
  }

  // Split storage, out of place and in place.
  void *hs = nullptr;
  ASSERT_EQ(api.init_split(&hs, static_cast<int32_t>(n), 8, 0, 0), 0);
  int32_t ws = 0;
  ASSERT_EQ(api.bufsize_split(hs, &ws), 0);
  std::vector<T> works(static_cast<size_t>(ws) / sizeof(T) + 16);
  std::vector<T> re(n), im(n), ore(n), oim(n);
  for (int64_t j = 0; j < n; ++j) {
    re[j] = x[2 * j];
    im[j] = x[2 * j + 1];
  }
  for (int dir = 0; dir < 2; ++dir) {
    for (int ip = 0; ip < 2; ++ip) {
      std::vector<T> r = re, i = im;
      T *dr = ip ? r.data() : ore.data(), *di = ip ? i.data() : oim.data();
      ASSERT_EQ((dir == 0 ? api.fwd_split : api.bwd_split)(r.data(), i.data(), dr, di, hs, works.data()), 0);
      int64_t differ = 0;
      for (int64_t j = 0; j < n; ++j)
        differ += std::memcmp(&dr[j], &first[dir][2 * j], sizeof(T)) != 0 ||
                  std::memcmp(&di[j], &first[dir][2 * j + 1], sizeof(T)) != 0;
      EXPECT_EQ(differ, 0) << "split n=" << n << (dir == 0 ? " forward" : " backward") << (ip ? " in place" : "");
    }
  }
  api.free_split(hs);
}

// Both sides of the switch to the blocked form, both of its shapes (rows of
// 1024 in blocks of 16 up to 2^17, rows of 2048 from 2^18: blocks of 16,
// in single from 2^19 blocks of 32 values over tables of 16, in double
// from 2^21 rows of 4096 in row blocks of 32; split storage included at
// 2^19 single and 2^21 double),
// both sides of the double columns that twiddle in their last pass and store
// straight into y and read their first pass in place from the rows (below
// 4 MiB: 2^16 and 2^17, and 5 * 2^14 as 256-point columns in blocks of 8
// with run-time strides), and both sides of the stores
// past the caches: of the result from 2 MiB in double (2^17) and 4 MiB in
// single (2^19), of y from 8 MiB (2^19 complex doubles, 2^20 complex
// floats).
TEST(FftBlocked, DoublePlacementsAndRoadsGiveTheSameBits) {
  check_placements<double>(int64_t{1} << 16, false);
  check_placements<double>(int64_t{1} << 17, false);
  check_placements<double>(3 << 16, false);
  check_placements<double>(5 << 14, false);
  check_placements<double>(int64_t{1} << 18, true);
  check_placements<double>(int64_t{1} << 21, true, true);
}
TEST(FftBlocked, SinglePlacementsAndRoadsGiveTheSameBits) {
  check_placements<float>(int64_t{1} << 16, false);
  check_placements<float>(int64_t{1} << 19, false);
  check_placements<float>(int64_t{1} << 20, true);
}

// Every power of two from 2^16 to 2^22 takes the blocked form with block
// widths that have loops built (a shape whose widths have none leaves the
// form for a slower road, which the results above would not show).
TEST(FftBlocked, PowersOfTwoKeepTheBlockedForm) {
  for (int e = 16; e <= 22; ++e) {
    int64_t n1 = 0, n2 = 0, g = 0, b1 = 0, b2 = 0;
    EXPECT_TRUE(nuo::fftp::blocked_split<double>(int64_t{1} << e, 1, &n1, &n2, &g, &b1, &b2)) << "double 2^" << e;
    EXPECT_TRUE(nuo::fftp::blocked_split<float>(int64_t{1} << e, 1, &n1, &n2, &g, &b1, &b2)) << "single 2^" << e;
  }
}

}  // namespace
