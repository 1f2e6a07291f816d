// Block, split, strided and transposing copies against naive index loops,
// bit for bit: random bit patterns with NaN payloads and negative zeros, sizes
// 0..17 and 33, increments -3..2, buffer columns longer than the block.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "dft/movement/movement.h"

namespace {

// Counts up to 17 cover every remainder for blocks of up to 16 items and one item past a full
// block; 33 makes two blocks of 16 and one left over. 0 checks that an empty copy touches nothing.
const int64_t kSizes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 33};

// A byte pool of items with distinctive bit patterns, 64-byte aligned.
struct Pool {
  int bytes;
  int64_t items;
  // store is the working memory handed to the routines, with 64 bytes ahead of the items and spare
  // room behind them. init keeps the original image, which the checks also use as the expected
  // value of untouched bytes.
  std::vector<uint64_t> store;
  std::vector<unsigned char> init;
  Pool(int b, int64_t n, uint32_t seed) : bytes(b), items(n), store((n * b + 256) / 8 + 16), init(n * b) {
    // A fixed seed repeats the same bytes on each run, and pools with different seeds hold
    // different data, so a mix-up between two of them shows.
    std::mt19937_64 rng(seed);
    for (auto &c : init) c = static_cast<unsigned char>(rng());
    // Plant a NaN with payload and a negative zero in every few items.
    for (int64_t k = 0; k + 1 < n; k += 5) {
      // These bits are sure to survive only a plain copy. Arithmetic on the NaN can change its
      // payload or quiet bit, and a floating-point compare takes negative zero as equal to zero,
      // which is why the checks use memcmp. In 16-byte items only the first half is planted.
      const uint64_t nan = 0x7ff4000000abcdefull, nz = 0x8000000000000000ull;
      const uint32_t nanf = 0x7fc01234u, nzf = 0x80000000u;
      if (b >= 8) {
        std::memcpy(&init[k * b], &nan, 8);
        std::memcpy(&init[(k + 1) * b], &nz, 8);
      } else {
        std::memcpy(&init[k * b], &nanf, 4);
        std::memcpy(&init[(k + 1) * b], &nzf, 4);
      }
    }
    reset();
  }
  unsigned char *base(int shift = 0) { return reinterpret_cast<unsigned char *>(store.data() + 8) + shift; }
  // Clears the whole store before placing init, so nothing is left from a pass at another shift.
  // The caller has to give base() the same shift afterwards, or it sees the items displaced.
  void reset(int shift = 0) {
    std::memset(store.data(), 0, store.size() * 8);
    std::memcpy(base(shift), init.data(), init.size());
  }
};

using Block = void (*)(int64_t, int64_t, void *, int64_t, const void *, int64_t, int64_t);
using BlockS = void (*)(int64_t, int64_t, const void *, int64_t, void *, int64_t, int64_t);

// Gathers: the whole destination pool must equal the naive result, so rows
// beyond m of each column (ld > m) are checked untouched as well.
void check_gather(Block fn, int B, bool vary_alignment) {
  // Position 256 is the origin of the strided side. The furthest reach is 32 * -3 along both
  // directions, or -192, so all positions stay inside the pool.
  const int64_t half = 256, strided_items = 2 * half;
  Pool src(B, strided_items, 7 + B);
  for (int64_t m : kSizes)
    for (int64_t n : kSizes)
      for (int64_t ld_extra : {0, 3}) {
        // A leading dimension of m + 3 leaves three rows below each column that must not change,
        // and the 8 items after the last column catch a write past the end.
        const int64_t ld = m + ld_extra, dst_items = n * ld + 8;
        Pool dst(B, dst_items, 99 + B);
        std::vector<unsigned char> want(dst_items * B);
        for (int64_t inc_i = -3; inc_i <= 2; ++inc_i)
          for (int64_t inc_j = -3; inc_j <= 2; ++inc_j)
            for (int shift : {0, B < 16 ? B : 8}) {
              // The shifted pass moves both pools by one item, or by half of a 16-byte one. It
              // runs only with inc_j = 1 and only for routines marked for it.
              if (shift && (!vary_alignment || inc_j != 1)) continue;
              src.reset(shift);
              dst.reset(shift);
              std::memcpy(want.data(), dst.base(shift), want.size());
              const unsigned char *s0 = src.base(shift) + half * B;
              // Item (i, j) moves from offset i * inc_i + j * inc_j to buffer place j * ld + i.
              // With ld = 6, inc_i = -3 and inc_j = 2, item (1, 2) goes from offset 1 to place 13.
              // Zero increments just read the same item several times.
              for (int64_t j = 0; j < n; ++j)
                for (int64_t i = 0; i < m; ++i)
                  std::memcpy(&want[(j * ld + i) * B], s0 + (i * inc_i + j * inc_j) * B, B);
              fn(m, n, dst.base(shift), ld, s0, inc_i, inc_j);
              ASSERT_EQ(0, std::memcmp(want.data(), dst.base(shift), want.size()))
                  << "m=" << m << " n=" << n << " ld=" << ld << " inc_i=" << inc_i << " inc_j=" << inc_j
                  << " shift=" << shift;
            }
      }
}

// Scatters: every strided position that items map to holds one of those items
// (which one is free when positions coincide); every other byte is untouched.
void check_scatter(BlockS fn, int B, bool vary_alignment) {
  const int64_t half = 256, strided_items = 2 * half;
  Pool dst(B, strided_items, 11 + B);
  // Holds, for each strided position, the buffer items that map to it. With both increments 1,
  // items (1, 0) and (0, 1) share offset 1; with both 0, the whole block lands on offset 0.
  std::vector<std::vector<int64_t>> sources(strided_items);
  for (int64_t m : kSizes)
    for (int64_t n : kSizes)
      for (int64_t ld_extra : {0, 3}) {
        const int64_t ld = m + ld_extra;
        Pool src(B, n * ld + 8, 5 + B);
        for (int64_t inc_i = -3; inc_i <= 2; ++inc_i)
          for (int64_t inc_j = -3; inc_j <= 2; ++inc_j)
            for (int shift : {0, B < 16 ? B : 8}) {
              if (shift && (!vary_alignment || inc_j != 1)) continue;
              dst.reset(shift);
              src.reset(shift);
              for (auto &v : sources) v.clear();
              for (int64_t j = 0; j < n; ++j)
                for (int64_t i = 0; i < m; ++i) sources[half + i * inc_i + j * inc_j].push_back(j * ld + i);
              fn(m, n, src.base(shift), ld, dst.base(shift) + half * B, inc_i, inc_j);
              const unsigned char *got = dst.base(shift);
              for (int64_t p = 0; p < strided_items; ++p) {
                bool ok = false;
                if (sources[p].empty()) {
                  ok = std::memcmp(got + p * B, &dst.init[p * B], B) == 0;
                } else {
                  // Any one of the candidates will do, but it has to match in full, so an item
                  // pieced together from two different candidates fails.
                  for (int64_t q : sources[p]) ok = ok || std::memcmp(got + p * B, src.base(shift) + q * B, B) == 0;
                }
                ASSERT_TRUE(ok) << "position " << p - half << " m=" << m << " n=" << n << " ld=" << ld
                                << " inc_i=" << inc_i << " inc_j=" << inc_j << " shift=" << shift;
              }
            }
      }
}

TEST(BlockCopy, GathersMatchNaiveLoop) {
  check_gather(nuo_dft_gather2d_c, 8, true);
  check_gather(nuo_dft_gather2d_c_plain, 8, false);
  check_gather(nuo_dft_gather2d_z, 16, true);
  check_gather(nuo_dft_gather2d_s, 4, false);
}

TEST(BlockCopy, ScattersMatchNaiveLoop) {
  check_scatter(nuo_dft_scatter2d_c, 8, true);
  check_scatter(nuo_dft_scatter2d_c_plain, 8, false);
  check_scatter(nuo_dft_scatter2d_z, 16, true);
  check_scatter(nuo_dft_scatter2d_s, 4, false);
}

// Split copies are the block copies on two arrays: compare each plane with the
// matching 4- or 8-byte block routine's naive contract.
template <int B>
void check_split(void (*g)(int64_t, int64_t, void *, void *, int64_t, const void *, const void *, int64_t, int64_t),
                 void (*s)(int64_t, int64_t, const void *, const void *, int64_t, void *, void *, int64_t, int64_t)) {
  const int64_t half = 160;
  Pool re(B, 2 * half, 21), im(B, 2 * half, 22);
  for (int64_t m : kSizes)
    for (int64_t n : kSizes) {
      const int64_t ld = m + 2;
      Pool bre(B, n * ld + 4, 23), bim(B, n * ld + 4, 24);
      for (int64_t inc_i : {-3, 1, 2})
        for (int64_t inc_j : {-2, 1, 3}) {
          // Increments 1 and 3 send items (3, 0) and (0, 1) to the same place once m exceeds 3.
          // The jump leaves out the gather for that block as well.
          if (inc_i == 1 && inc_j == 3 && m > 3) continue;  // keeps scatter targets distinct
          if (inc_j == 1 && inc_i == 1 && n > 1 && m > 1) continue;
          re.reset();
          im.reset();
          bre.reset();
          bim.reset();
          // The two planes are predicted apart and come from differently seeded pools, so a gather
          // that swaps the real and imaginary arrays fails.
          std::vector<unsigned char> wre(bre.init), wim(bim.init);
          for (int64_t j = 0; j < n; ++j)
            for (int64_t i = 0; i < m; ++i) {
              std::memcpy(&wre[(j * ld + i) * B], re.base() + (half + i * inc_i + j * inc_j) * B, B);
              std::memcpy(&wim[(j * ld + i) * B], im.base() + (half + i * inc_i + j * inc_j) * B, B);
            }
          g(m, n, bre.base(), bim.base(), ld, re.base() + half * B, im.base() + half * B, inc_i, inc_j);
          ASSERT_EQ(0, std::memcmp(wre.data(), bre.base(), wre.size())) << m << " " << n;
          ASSERT_EQ(0, std::memcmp(wim.data(), bim.base(), wim.size())) << m << " " << n;
          // Scatter back into fresh arrays: positions not in the block untouched.
          bool distinct = true;
          // Increments such as 2 and 3 can still collide, item (3, 0) with item (0, 2) at offset
          // 6. Which of them is stored last is not fixed, so the scatter part is skipped for such
          // blocks.
          std::vector<int> hits(2 * half, 0);
          for (int64_t j = 0; j < n; ++j)
            for (int64_t i = 0; i < m; ++i) distinct = distinct && ++hits[half + i * inc_i + j * inc_j] == 1;
          if (!distinct) continue;
          re.reset();
          im.reset();
          std::vector<unsigned char> sre(re.init), sim(im.init);
          for (int64_t j = 0; j < n; ++j)
            for (int64_t i = 0; i < m; ++i) {
              std::memcpy(&sre[(half + i * inc_i + j * inc_j) * B], bre.base() + (j * ld + i) * B, B);
              std::memcpy(&sim[(half + i * inc_i + j * inc_j) * B], bim.base() + (j * ld + i) * B, B);
            }
          s(m, n, bre.base(), bim.base(), ld, re.base() + half * B, im.base() + half * B, inc_i, inc_j);
          ASSERT_EQ(0, std::memcmp(sre.data(), re.base(), sre.size())) << m << " " << n;
          ASSERT_EQ(0, std::memcmp(sim.data(), im.base(), sim.size())) << m << " " << n;
        }
    }
}

TEST(SplitCopy, BothPrecisionsMatchNaiveLoop) {
  check_split<8>(nuo_dft_split_gather_d, nuo_dft_split_scatter_d);
  check_split<4>(nuo_dft_split_gather_s, nuo_dft_split_scatter_s);
}

// Fixed-width routines, called directly with the strided side only item-aligned.
TEST(BlockCopy, FixedWidthRoutinesMatchNaiveLoop) {
  struct G {
    void (*fn)(const void *, const int64_t *, const int64_t *, void *);
    // w is the number of lines the routine copies. It is built into the routine and not passed in
    // the call, so it has to agree with the function beside it in the table.
    int B, w;
  };
  struct S {
    void (*fn)(void *, const int64_t *, const int64_t *, const void *);
    int B, w;
  };
  const G gathers[] = {{nuo_dft_gather2d_w8_c, 8, 8},
                       {nuo_dft_gather2d_w16_c, 8, 16},
                       {nuo_dft_gather2d_w2_z, 16, 2},
                       {nuo_dft_gather2d_w4_z, 16, 4},
                       {nuo_dft_gather2d_w8_z, 16, 8}};
  const S scatters[] = {{nuo_dft_scatter2d_w8_c, 8, 8},
                        {nuo_dft_scatter2d_w16_c, 8, 16},
                        {nuo_dft_scatter2d_w4_z, 16, 4},
                        {nuo_dft_scatter2d_w8_z, 16, 8}};
  for (const G &g : gathers)
    for (int64_t m : kSizes)
      for (int64_t inc : {-3, -2, -1, 0, 1, 2, -17, -16, 16, 17, 33}) {  // gathers may read overlapping rows
        // The longest walk is 33 * 32 = 1056 items, plus at most 7 or 15 across the lines, which
        // fits in the 1200 on either side of the origin.
        const int64_t half = 1200;
        Pool src(g.B, 2 * half, 31), dst(g.B, g.w * std::max<int64_t>(m, 1) + 4, 32);
        const int shift = 8;
        src.reset(shift);
        dst.reset(shift);
        std::vector<unsigned char> want(dst.init);
        for (int64_t j = 0; j < g.w; ++j)
          for (int64_t i = 0; i < m; ++i)
            std::memcpy(&want[(j * m + i) * g.B], src.base(shift) + (half + i * inc + j) * g.B, g.B);
        g.fn(src.base(shift) + half * g.B, &inc, &m, dst.base(shift));
        ASSERT_EQ(0, std::memcmp(want.data(), dst.base(shift), want.size())) << g.w << " " << m << " " << inc;
      }
  for (const S &s : scatters)
    for (int64_t m : kSizes)
      for (int64_t inc : {-17, 16, 19}) {
        // The increments here are at least 16 in size, the widest w, so no two items share a
        // target and there is only one right result.
        const int64_t half = 1200;
        Pool dst(s.B, 2 * half, 33), src(s.B, s.w * std::max<int64_t>(m, 1) + 4, 34);
        const int shift = 8;
        dst.reset(shift);
        src.reset(shift);
        std::vector<unsigned char> want(dst.init);
        for (int64_t j = 0; j < s.w; ++j)
          for (int64_t i = 0; i < m; ++i)
            std::memcpy(&want[(half + i * inc + j) * s.B], src.base(shift) + (j * m + i) * s.B, s.B);
        s.fn(dst.base(shift) + half * s.B, &inc, &m, src.base(shift));
        ASSERT_EQ(0, std::memcmp(want.data(), dst.base(shift), want.size())) << s.w << " " << m << " " << inc;
      }
}

// Transposing complex group copies: stride in units, odd strides put items of
// successive lines at odd unit offsets; negative strides walk backwards.
TEST(GroupCopy, ComplexGroupsMatchNaiveLoop) {
  using Gf = void (*)(const void *, const int64_t *, const int64_t *, void *);
  using Sf = void (*)(void *, const int64_t *, const int64_t *, const void *);
  struct Row {
    // unit is the size in bytes of one real part. Strides count these units, while a complex item
    // takes two of them. A null g marks a row where only the scatter is checked.
    int G, unit;
    Gf g;
    Sf s;
  };
  const Row rows[] = {{16, 4, nuo_dft_tgather16_c, nuo_dft_tscatter16_c},
                      {15, 4, nuo_dft_tgather15_c, nuo_dft_tscatter15_c},
                      {14, 4, nuo_dft_tgather14_c, nuo_dft_tscatter14_c},
                      {13, 4, nuo_dft_tgather13_c, nuo_dft_tscatter13_c},
                      {12, 4, nuo_dft_tgather12_c, nuo_dft_tscatter12_c},
                      {11, 4, nuo_dft_tgather11_c, nuo_dft_tscatter11_c},
                      {10, 4, nuo_dft_tgather10_c, nuo_dft_tscatter10_c},
                      {9, 4, nuo_dft_tgather9_c, nuo_dft_tscatter9_c},
                      {8, 4, nuo_dft_tgather8_c, nuo_dft_tscatter8_c},
                      {7, 4, nuo_dft_tgather7_c, nuo_dft_tscatter7_c},
                      {6, 4, nuo_dft_tgather6_c, nuo_dft_tscatter6_c},
                      {5, 4, nuo_dft_tgather5_c, nuo_dft_tscatter5_c},
                      {4, 4, nuo_dft_tgather4_c, nuo_dft_tscatter4_c},
                      {2, 4, nuo_dft_tgather2_c, nuo_dft_tscatter2_c},
                      {1, 4, nullptr, nuo_dft_tscatter1_c},
                      {8, 8, nuo_dft_tgather8_z, nuo_dft_tscatter8_z},
                      {7, 8, nuo_dft_tgather7_z, nuo_dft_tscatter7_z},
                      {6, 8, nuo_dft_tgather6_z, nuo_dft_tscatter6_z},
                      {5, 8, nuo_dft_tgather5_z, nuo_dft_tscatter5_z},
                      {4, 8, nullptr, nuo_dft_tscatter4_z},
                      {2, 8, nullptr, nuo_dft_tscatter2_z},
                      {1, 8, nullptr, nuo_dft_tscatter1_z}};
  for (const Row &r : rows)
    for (int64_t m : kSizes)
      for (int64_t extra : {0, 3, -1}) {
        // Line stride in units: lines packed (2G), padded odd (2G + 3), or backwards.
        const int64_t stride = extra < 0 ? -(2 * r.G + 1) : 2 * r.G + extra;
        const int U = r.unit;
        // The longest walk is 35 * 32 = 1120 units for G = 16, plus 31 to the end of the last
        // item, within the 1384 kept on either side.
        const int64_t half = 40 * 33 + 64;  // units
        Pool lines(U, 2 * half, 41), buf(U, 2 * r.G * std::max<int64_t>(m, 1) + 8, 42);
        auto item = [&](int64_t k, int64_t i) { return lines.base() + (half + i * stride + 2 * k) * U; };
        if (r.g && m >= 1) {
          lines.reset();
          buf.reset();
          std::vector<unsigned char> want(buf.init);
          for (int64_t k = 0; k < r.G; ++k)
            for (int64_t i = 0; i < m; ++i) std::memcpy(&want[(k * m + i) * 2 * U], item(k, i), 2 * U);
          r.g(lines.base() + half * U, &stride, &m, buf.base());
          ASSERT_EQ(0, std::memcmp(want.data(), buf.base(), want.size())) << r.G << " " << m << " " << stride;
        }
        lines.reset();
        // Restoring the buffer matters: after the gather it holds a copy of the lines, and
        // scattering that back would change nothing that could be checked.
        buf.reset();
        std::vector<unsigned char> want(lines.init);
        for (int64_t k = 0; k < r.G; ++k)
          for (int64_t i = 0; i < m; ++i)
            std::memcpy(&want[(half + i * stride + 2 * k) * U], buf.base() + (k * m + i) * 2 * U, 2 * U);
        // This also runs for m = 0, unlike the gather, and then no byte of the lines may change.
        r.s(lines.base() + half * U, &stride, &m, buf.base());
        ASSERT_EQ(0, std::memcmp(want.data(), lines.base(), want.size())) << r.G << " " << m << " " << stride;
      }
}

// Transposing real group copies with a buffer pitch larger than the length.
TEST(GroupCopy, RealGroupsMatchNaiveLoop) {
  using Gf = void (*)(const void *, const int64_t *, const int64_t *, int64_t, void *);
  using Sf = void (*)(void *, const int64_t *, const int64_t *, int64_t, const void *);
  struct Row {
    int G, B;
    Gf g;
    Sf s;
  };
  const Row rows[] = {
      {16, 4, nuo_dft_tgather16_s, nuo_dft_tscatter16_s}, {15, 4, nuo_dft_tgather15_s, nuo_dft_tscatter15_s},
      {14, 4, nuo_dft_tgather14_s, nuo_dft_tscatter14_s}, {13, 4, nuo_dft_tgather13_s, nuo_dft_tscatter13_s},
      {12, 4, nuo_dft_tgather12_s, nuo_dft_tscatter12_s}, {11, 4, nuo_dft_tgather11_s, nuo_dft_tscatter11_s},
      {10, 4, nuo_dft_tgather10_s, nuo_dft_tscatter10_s}, {9, 4, nuo_dft_tgather9_s, nuo_dft_tscatter9_s},
      {8, 4, nuo_dft_tgather8_s, nuo_dft_tscatter8_s},    {7, 4, nuo_dft_tgather7_s, nuo_dft_tscatter7_s},
      {8, 8, nuo_dft_tgather8_d, nuo_dft_tscatter8_d},    {7, 8, nuo_dft_tgather7_d, nuo_dft_tscatter7_d},
      {6, 8, nuo_dft_tgather6_d, nuo_dft_tscatter6_d}};
  for (const Row &r : rows)
    for (int64_t m : kSizes)
      for (int64_t stride : {int64_t(r.G), int64_t(r.G + 3), int64_t(-r.G - 1)}) {
        // With a buffer pitch of m + 2, the two items after each vector must keep their old bytes.
        // On the data side the longest walk is 19 * 32 + 15 = 623 items, inside the 720 kept on
        // either side.
        const int64_t ld = m + 2, half = 20 * 34 + 40;
        Pool data(r.B, 2 * half, 51), buf(r.B, r.G * ld + 4, 52);
        data.reset();
        buf.reset();
        std::vector<unsigned char> want(buf.init);
        // Vector j takes one item from each line, j places in, with lines stride items apart; the
        // buffer stores it in one run starting at j * ld.
        for (int64_t j = 0; j < r.G; ++j)
          for (int64_t k = 0; k < m; ++k)
            std::memcpy(&want[(j * ld + k) * r.B], data.base() + (half + k * stride + j) * r.B, r.B);
        r.g(data.base() + half * r.B, &stride, &m, ld, buf.base());
        ASSERT_EQ(0, std::memcmp(want.data(), buf.base(), want.size())) << r.G << " " << m << " " << stride;
        data.reset();
        std::vector<unsigned char> wd(data.init);
        for (int64_t j = 0; j < r.G; ++j)
          for (int64_t k = 0; k < m; ++k)
            std::memcpy(&wd[(half + k * stride + j) * r.B], buf.base() + (j * ld + k) * r.B, r.B);
        r.s(data.base() + half * r.B, &stride, &m, ld, buf.base());
        ASSERT_EQ(0, std::memcmp(wd.data(), data.base(), wd.size())) << r.G << " " << m << " " << stride;
      }
}

// Strided copies: zero increments do not broadcast; negative ones walk down
// from the given address; every increment -3..2 and size 0..17, 33.
template <int B>
void check_copy_strided(void (*fn)(const int64_t *, const void *, const int64_t *, void *, const int64_t *)) {
  // At most 32 steps of 3 items, or 96, are walked from the origin in either direction, so 120 is
  // enough.
  const int64_t half = 120;
  for (int64_t n : kSizes)
    for (int64_t n_sign : {1, -1}) {
      const int64_t nn = n * n_sign;
      for (int64_t incx = -3; incx <= 2; ++incx)
        for (int64_t incy = -3; incy <= 2; ++incy)
          for (int shift : {0, B == 16 ? 8 : B}) {
            Pool x(B, 2 * half, 61), y(B, 2 * half, 62);
            x.reset(shift);
            y.reset(shift);
            std::vector<unsigned char> want(y.init);
            // For a count of zero or less, or a zero increment on either side, want stays at the
            // initial image, so the routine must leave y alone in those cases.
            if (nn > 0 && incx != 0 && incy != 0)
              for (int64_t i = 0; i < nn; ++i)
                std::memcpy(&want[(half + i * incy) * B], x.base(shift) + (half + i * incx) * B, B);
            // Both addresses point at item 0 of the vector even when the increment is negative:
            // incx = -3 with n = 5 reads offsets 0 down to -12. BLAS would start from the far end
            // instead.
            fn(&nn, x.base(shift) + half * B, &incx, y.base(shift) + half * B, &incy);
            ASSERT_EQ(0, std::memcmp(want.data(), y.base(shift), want.size()))
                << nn << " " << incx << " " << incy << " " << shift;
          }
    }
}

TEST(StridedCopy, AllItemSizesMatchNaiveLoop) {
  check_copy_strided<4>(nuo_dft_copy_strided_s);
  check_copy_strided<8>(nuo_dft_copy_strided_c);
  check_copy_strided<16>(nuo_dft_copy_strided_z);
}

TEST(StridedScale, MultipliesBothPartsInOrder) {
  float c[6] = {3.0f, -4.0f, 1.0f, 2.0f, 5.0f, 6.0f};
  // The increment counts complex items, so the vector is made of c[0], c[1] and c[4], c[5].
  const int64_t n = 2, inc = 2;
  const float half = 0.5f;
  nuo_dft_scale_strided_cs(&n, &half, c, &inc);
  EXPECT_EQ(1.5f, c[0]);
  EXPECT_EQ(-2.0f, c[1]);
  EXPECT_EQ(1.0f, c[2]);  // not in the vector
  EXPECT_EQ(2.5f, c[4]);
  EXPECT_EQ(3.0f, c[5]);

  // A zero increment multiplies the first item n times.
  double z[4] = {1.0, -3.0, 7.0, 7.0};
  // Three doublings in place give 1 * 8 = 8 and -3 * 8 = -24, while the second item keeps its 7.
  const int64_t three = 3, zero = 0;
  const double two = 2.0;
  nuo_dft_scale_strided_zd(&three, &two, z, &zero);
  EXPECT_EQ(8.0, z[0]);
  EXPECT_EQ(-24.0, z[1]);
  EXPECT_EQ(7.0, z[2]);

  // n <= 0 touches nothing; negative increments walk downwards.
  const int64_t none = -1, back = -1;
  nuo_dft_scale_strided_zd(&none, &two, z, &inc);
  EXPECT_EQ(8.0, z[0]);
  double w[6] = {1, 2, 3, 4, 5, 6};
  // Starts at complex item 2 and steps down to item 1: 5, 6 become 10, 12 and then 3, 4 become 6,
  // 8. Item 0 stays at 1, 2.
  nuo_dft_scale_strided_zd(&n, &two, w + 4, &back);
  EXPECT_EQ((std::vector<double>{1, 2, 6, 8, 10, 12}), std::vector<double>(w, w + 6));
}

}  // namespace
