// Pack routines and micro-kernels of the integer multiplies: the packed
// positions of the worked examples and of the layout formula, both source
// orientations giving the same bytes, sums, packing in pieces, and every
// micro-kernel variant against direct sums (clamping, wrapping, offsets, every
// panel height and tail, C rows below m untouched). Buffers are sized exactly,
// so the sanitizer build catches any read or write past them.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "blas/level3/lowp/igemm.h"
#include "igemm_model.h"

namespace {

// Position of element (line, depth) in a packed block of N lines and K depths
// with depth group G: panels (16..., then 8, 4, 2, 1 for A; 2..., 1 for B), then
// full groups, a pair (G = 4), the single last depth.
int64_t packed_pos(bool is_a, int64_t G, int64_t K, int64_t N, int64_t line, int64_t t) {
  // i0 becomes the first line of the panel that holds the wanted line, and w that panel's width.
  int64_t i0 = 0, w = 0;
  for (;;) {
    const int64_t left = N - i0;
    w = is_a ? (left >= 16 ? 16 : left >= 8 ? 8 : left >= 4 ? 4 : left >= 2 ? 2 : 1)
             : (left >= 2 ? 2 : 1);
    if (line < i0 + w) break;
    i0 += w;
  }
  // t0 is the first depth of the group that holds t, and s is the number of depths stored side by
  // side for one line in that group.
  int64_t t0 = t / G * G, s = G;
  // A group that would run past K is split. With G = 4 and K = 7, depths 4 and 5 form a pair (t0 =
  // 4, s = 2) and depth 6 stands alone (t0 = 6, s = 1). With G = 2 the tail can only be one depth.
  if (t0 + G > K) {  // in the tail
    const int64_t full = K / G * G;
    if (G == 4 && K - full >= 2 && t < full + 2) {
      t0 = full;
      s = 2;
    } else {
      t0 = K - 1;
      s = 1;
    }
  }
  return i0 * K + t0 * w + (line - i0) * s + (t - t0);
}

// Pairs two pack routines that must build the same block from opposite source layouts:
// lines_contig reads element (i, t) at i + t * ld, depth_contig at t + i * ld. T is the stored
// element type, is_a picks the panel widths and G the depth group used by packed_pos.
template <class T>
struct PackCase {
  bool is_a;
  int64_t G;
  // When false, the routines must leave the sums array they are handed alone.
  bool sums;
  nuo_igemm_pack_fn lines_contig, depth_contig;
};

// Packs a K x N block from both orientations (sums on and off) and checks
// every element's position and the sums.
template <class T>
void check_pack(const PackCase<T> &pc, int64_t K, int64_t N, std::mt19937 &g) {
  // A leading dimension larger than the line or depth count exposes a routine that steps by the
  // count instead of by ld.
  const int64_t pad = 3;
  // Sized to end exactly at the block's last element: a read past it is a
  // heap overflow for the sanitizer.
  const size_t lines_size = K > 0 && N > 0 ? size_t((K - 1) * (N + pad) + N) : 1;
  const size_t depth_size = K > 0 && N > 0 ? size_t((N - 1) * (K + pad) + K) : 1;
  std::vector<T> lines_src(lines_size), depth_src(depth_size);
  // The reference values, with the line index running fastest: element (i, t) is at i + t * N
  // whichever way the sources are laid out.
  std::vector<T> val(size_t(K * N));
  for (T &v : val) v = T(g());
  for (int64_t i = 0; i < N; ++i)
    for (int64_t t = 0; t < K; ++t) {
      lines_src[size_t(i + t * (N + pad))] = val[size_t(i + t * N)];
      depth_src[size_t(t + i * (K + pad))] = val[size_t(i + t * N)];
    }
  const int64_t ld1 = N + pad, ld2 = K + pad;
  {
    const bool with_sums = pc.sums;
    std::vector<T> d1(size_t(K * N)), d2(size_t(K * N));
    // The sums start at 77 so that a routine without sums that writes there is noticed, and one
    // with sums has to overwrite rather than add.
    std::vector<int32_t> s1(size_t(N), 77), s2(size_t(N), 77);
    pc.lines_contig(&K, &N, lines_src.data(), &ld1, nullptr, d1.data(), nullptr, nullptr,
                    s1.data());
    pc.depth_contig(&K, &N, depth_src.data(), &ld2, nullptr, d2.data(), nullptr, nullptr,
                    s2.data());
    // Only d1 is checked position by position below; d2 is covered by this equality.
    EXPECT_EQ(d1, d2) << K << " " << N;
    for (int64_t i = 0; i < N; ++i) {
      // The sum is kept in 64 bits and wrapped once at the end, which gives the same 32 bits as
      // wrapping after each addition.
      int64_t sum = 0;
      for (int64_t t = 0; t < K; ++t) {
        EXPECT_EQ(d1[size_t(packed_pos(pc.is_a, pc.G, K, N, i, t))], val[size_t(i + t * N)]);
        sum += val[size_t(i + t * N)];
      }
      if (with_sums) {
        EXPECT_EQ(s1[size_t(i)], igm::wrap64(sum));
        EXPECT_EQ(s2[size_t(i)], igm::wrap64(sum));
      }
    }
    if (!with_sums) {
      EXPECT_EQ(s1, std::vector<int32_t>(size_t(N), 77));
    }
  }
}

// LINES and DEPTH are the orientation letters in the routine names. They swap between the
// operands: A has its lines contiguous in the n form, B in the t form, because the lines of B are
// columns and an untransposed column runs along the depth.
#define NUO_PACKS(W, OP, ISA, G, LINES, DEPTH) \
  {ISA, G, false, nuo_blas_igemm##W##_pack_##OP##_##LINES##_nosums, nuo_blas_igemm##W##_pack_##OP##_##DEPTH##_nosums}
#define NUO_PACKS_S(W, OP, ISA, G, LINES, DEPTH) \
  {ISA, G, true, nuo_blas_igemm##W##_pack_##OP##_##LINES##_sums, nuo_blas_igemm##W##_pack_##OP##_##DEPTH##_sums}

TEST(IntegerPacking, EveryMemberEveryShape) {
  std::mt19937 g(11);
  const std::vector<PackCase<int16_t>> p16 = {NUO_PACKS(16, a, true, 2, n, t), NUO_PACKS_S(16, a, true, 2, n, t),
                                              NUO_PACKS(16, b, false, 2, t, n), NUO_PACKS_S(16, b, false, 2, t, n)};
  const std::vector<PackCase<int8_t>> p8a = {NUO_PACKS(8, a, true, 4, n, t), NUO_PACKS_S(8, a, true, 4, n, t)};
  const std::vector<PackCase<uint8_t>> p8b = {NUO_PACKS(8, b, false, 4, t, n), NUO_PACKS_S(8, b, false, 4, t, n)};
  // The depths cover each remainder of the groups of 2 and 4. Among the line counts, 31 = 16 + 8 +
  // 4 + 2 + 1 visits each panel width of A once, and the zeros check that an empty block is
  // accepted.
  for (int64_t K : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 33})
    for (int64_t N : {0, 1, 2, 3, 5, 15, 16, 19, 31, 35}) {
      for (auto &pc : p16) check_pack(pc, K, N, g);
      for (auto &pc : p8a) check_pack(pc, K, N, g);
      for (auto &pc : p8b) check_pack(pc, K, N, g);
    }
}

TEST(IntegerPacking, WorkedPositionsAndSums) {
  // 16-bit A, K = 5, N = 19, lines contiguous: value = 100*line + depth.
  const int64_t K = 5, N = 19, ld = 19;
  std::vector<int16_t> src(size_t(K * N)), d(size_t(K * N));
  for (int64_t i = 0; i < N; ++i)
    for (int64_t t = 0; t < K; ++t) src[size_t(i + t * ld)] = int16_t(100 * i + t);
  nuo_blas_igemm16_pack_a_n_nosums(&K, &N, src.data(), &ld, nullptr, d.data(), nullptr, nullptr,
                                   nullptr);
  EXPECT_EQ(d[0], 0);
  EXPECT_EQ(d[1], 1);
  EXPECT_EQ(d[2], 100);
  EXPECT_EQ(d[31], 1501);
  EXPECT_EQ(d[32], 2);
  EXPECT_EQ(d[64], 4);
  EXPECT_EQ(d[79], 1504);
  const int16_t two_row[10] = {1600, 1601, 1700, 1701, 1602, 1603, 1702, 1703, 1604, 1704};
  for (int x = 0; x < 10; ++x) EXPECT_EQ(d[size_t(80 + x)], two_row[x]);
  for (int x = 0; x < 5; ++x) EXPECT_EQ(d[size_t(90 + x)], 1800 + x);
  // 8-bit A, K = 7, N = 19: pair group at 64, single depth at 96, 2-row panel
  // at 112, 1-row panel at 126, 133 bytes in all.
  const int64_t K8 = 7;
  // One extra byte set to -1 follows the 133 packed bytes and is checked at index 133, which
  // catches a write just past the block.
  std::vector<int8_t> s8(size_t(K8 * N)), d8(size_t(K8 * N) + 1, int8_t(-1));
  for (int64_t i = 0; i < N; ++i)
    for (int64_t t = 0; t < K8; ++t) s8[size_t(t + i * K8)] = int8_t(i * 5 + t);
  nuo_blas_igemm8_pack_a_t_nosums(&K8, &N, s8.data(), &K8, nullptr, d8.data(), nullptr, nullptr,
                                  nullptr);
  EXPECT_EQ(d8[64], 4);
  EXPECT_EQ(d8[65], 5);
  EXPECT_EQ(d8[66], 9);
  EXPECT_EQ(d8[96], 6);
  EXPECT_EQ(d8[112], 80);
  EXPECT_EQ(d8[126], 90);
  EXPECT_EQ(d8[132], 96);
  EXPECT_EQ(d8[133], -1);
  // Sums: -32768 x 301; 8-bit A 0xFF x 1029 gives -1029, B gives 262395.
  const int64_t K1 = 301, one = 1, K2 = 1029;
  std::vector<int16_t> m16(301, int16_t(-32768)), o16(301);
  int32_t sum = 0;
  nuo_blas_igemm16_pack_a_t_sums(&K1, &one, m16.data(), &K1, nullptr, o16.data(), nullptr, nullptr, &sum);
  EXPECT_EQ(sum, -9863168);
  // The same 0xFF bytes go through the A and the B routine. A reads each as -1 and B as 255, so
  // the two sums below show that each operand keeps its own signedness.
  std::vector<uint8_t> ff(1029, 0xFF), o8(1029);
  nuo_blas_igemm8_pack_a_t_sums(&K2, &one, ff.data(), &K2, nullptr, o8.data(), nullptr, nullptr, &sum);
  EXPECT_EQ(sum, -1029);
  nuo_blas_igemm8_pack_b_n_sums(&K2, &one, ff.data(), &K2, nullptr, o8.data(), nullptr, nullptr, &sum);
  EXPECT_EQ(sum, 262395);
  // K = 0: no data, N zero sums; N = 0: nothing at all.
  const int64_t K0 = 0, N3 = 3, N0 = 0;
  std::vector<int32_t> sums(3, 5);
  nuo_blas_igemm8_pack_b_t_sums(&K0, &N3, ff.data(), &N3, nullptr, o8.data(), nullptr, nullptr, sums.data());
  EXPECT_EQ(sums, std::vector<int32_t>(3, 0));
  sums.assign(3, 5);
  // With no lines the sums keep their 5s although the depth is 1029; above, with three lines and
  // no depth, they were set to 0.
  nuo_blas_igemm8_pack_b_t_sums(&K2, &N0, ff.data(), &N3, nullptr, o8.data(), nullptr, nullptr, sums.data());
  EXPECT_EQ(sums, std::vector<int32_t>(3, 5));
}

TEST(IntegerPacking, ThirtyFiveRowsInOneCallEqualThreeCalls) {
  std::mt19937 g(12);
  for (int64_t K : {5, 7, 301}) {
    const int64_t N = 35, ld = 40;
    std::vector<int8_t> src(size_t(ld * K));
    for (auto &v : src) v = int8_t(g());
    std::vector<int8_t> one(size_t(N * K)), three(size_t(N * K));
    std::vector<int32_t> s1(35), s3(35);
    nuo_blas_igemm8_pack_a_n_sums(&K, &N, src.data(), &ld, nullptr, one.data(), nullptr, nullptr, s1.data());
    const int64_t n16 = 16, n3 = 3;
    // The pieces start at multiples of 16, where a panel starts in the single call too, so both
    // split the rows alike. A cut at row 20 would end the first piece in a 4-row panel and change
    // the layout. Earlier rows take i0 * K bytes, hence the destination offset.
    for (int64_t i0 : {0, 16, 32})
      nuo_blas_igemm8_pack_a_n_sums(&K, i0 == 32 ? &n3 : &n16, src.data() + i0, &ld, nullptr,
                                    three.data() + i0 * K, nullptr, nullptr, s3.data() + i0);
    EXPECT_EQ(one, three);
    EXPECT_EQ(s1, s3);
  }
}

// ---- Micro-kernels -------------------------------------------------------------------
template <class TA, class TB>
struct KernelCase {
  const nuo_igemm_kernel_fn *fns;  // acc, acc_r, acc_c, acc_rc, set, set_r, set_c, set_rc
  nuo_igemm_pack_fn pack_a, pack_b;
  // Selects the pair clamping of the 8-bit kernels in the expected sums.
  bool bytes;
};

// kernel_sweep decodes the index, so the order matters: bit 0 means a row vector is added, bit 1 a
// column vector, and entries 4 to 7 overwrite C instead of adding to it.
const nuo_igemm_kernel_fn k16[8] = {nuo_blas_igemm16_kernel_acc,   nuo_blas_igemm16_kernel_acc_r,
                                    nuo_blas_igemm16_kernel_acc_c, nuo_blas_igemm16_kernel_acc_rc,
                                    nuo_blas_igemm16_kernel_set,   nuo_blas_igemm16_kernel_set_r,
                                    nuo_blas_igemm16_kernel_set_c, nuo_blas_igemm16_kernel_set_rc};
const nuo_igemm_kernel_fn k8[8] = {nuo_blas_igemm8_kernel_acc,   nuo_blas_igemm8_kernel_acc_r,
                                   nuo_blas_igemm8_kernel_acc_c, nuo_blas_igemm8_kernel_acc_rc,
                                   nuo_blas_igemm8_kernel_set,   nuo_blas_igemm8_kernel_set_r,
                                   nuo_blas_igemm8_kernel_set_c, nuo_blas_igemm8_kernel_set_rc};

// Direct sum of one element: pairs from depth 0 clamped for bytes.
template <class TA, class TB>
int32_t direct(const std::vector<TA> &a, const std::vector<TB> &b, int64_t m, int64_t k, int64_t i,
               int64_t j, bool bytes) {
  int64_t s = 0;
  for (int64_t t = 0; t < k; ++t) {
    const int64_t p = int64_t(a[size_t(i + t * m)]) * b[size_t(t + j * k)];
    // Two neighbouring products are added exactly and the pair is then clamped to 16 bits: 2 * 127
    // * 255 = 64770 counts as 32767. An odd last depth has no partner and needs no clamp, since a
    // single product lies between -32640 and 32385.
    if (bytes && t + 1 < k) {
      int64_t pair = p + int64_t(a[size_t(i + (t + 1) * m)]) * b[size_t(t + 1 + j * k)];
      s += pair > 32767 ? 32767 : pair < -32768 ? -32768 : pair;
      ++t;
    } else {
      s += p;
    }
  }
  // The 64-bit total is cut to its low 32 bits, as the kernels' wrapping additions do.
  return igm::wrap64(s);
}

template <class TA, class TB>
void kernel_sweep(const KernelCase<TA, TB> &kc, uint32_t seed) {
  std::mt19937 g(seed);
  // Among the heights, 31 goes through panels of 16, 8, 4, 2 and 1 rows and 33 through two full
  // panels and a single row. The odd widths end in a one-column panel, and k = 0 leaves just the
  // corrections and the old C.
  for (int64_t m : {1, 2, 3, 4, 8, 15, 16, 23, 31, 33})
    for (int64_t n : {1, 2, 3, 5})
      for (int64_t k : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 15, 33, 72}) {
        std::vector<TA> a(size_t(m * k)), ap(size_t(m * k));
        std::vector<TB> b(size_t(k * n)), bp(size_t(k * n));
        // About a quarter of the elements are forced to the largest value, which makes clamped
        // pairs and large sums common instead of rare.
        for (auto &v : a) v = (g() % 4 == 0) ? std::numeric_limits<TA>::max() : TA(g());
        for (auto &v : b) v = (g() % 4 == 0) ? std::numeric_limits<TB>::max() : TB(g());
        // The packed operands come from the pack routines tested above, so kernel and packing have
        // to agree on the layout. Neither routine writes sums here, so the sums pointer may be
        // null.
        kc.pack_a(&k, &m, a.data(), &m, nullptr, ap.data(), nullptr, nullptr, nullptr);
        kc.pack_b(&k, &n, b.data(), &k, nullptr, bp.data(), nullptr, nullptr, nullptr);
        std::vector<int32_t> row(static_cast<size_t>(m)), col(static_cast<size_t>(n));
        for (auto &v : row) v = int32_t(g());
        for (auto &v : col) v = int32_t(g());
        // Two more rows than the kernel may write; they act as guards under each column.
        const int64_t ldc = m + 2;
        for (int var = 0; var < 8; ++var) {
          const bool acc = var < 4, r = var & 1, c = var & 2;
          std::vector<int32_t> C(size_t(ldc * n));
          for (auto &v : C) v = int32_t(g());
          // C starts with random values and a copy is kept. The accumulating variants need it for
          // the expected result, and the overwriting ones fail if any old value leaks in.
          const std::vector<int32_t> old = C;
          // A variant without a row or column correction gets null for it, so it must not read
          // that vector.
          kc.fns[var](&m, &n, &k, nullptr, ap.data(), bp.data(), C.data(), &ldc,
                      r ? row.data() : nullptr, c ? col.data() : nullptr);
          for (int64_t j = 0; j < n; ++j)
            for (int64_t i = 0; i < ldc; ++i) {
              const size_t x = size_t(i + j * ldc);
              if (i >= m) {
                ASSERT_EQ(C[x], old[x]) << "row below m touched";
                continue;
              }
              // The corrections and the old value are added in 64 bits and wrapped once in the
              // comparison, so signed overflow cannot occur in the expectation.
              int64_t want = direct(a, b, m, k, i, j, kc.bytes);
              if (r) want += row[size_t(i)];
              if (c) want += col[size_t(j)];
              if (acc) want += old[x];
              ASSERT_EQ(C[x], igm::wrap64(want)) << "m " << m << " n " << n << " k " << k
                                                 << " variant " << var << " at " << i << "," << j;
            }
        }
      }
}

TEST(IntegerKernels, SixteenBitEveryVariant) {
  kernel_sweep<int16_t, int16_t>({k16, nuo_blas_igemm16_pack_a_n_nosums, nuo_blas_igemm16_pack_b_n_nosums, false}, 21);
}
TEST(IntegerKernels, EightBitEveryVariant) {
  kernel_sweep<int8_t, uint8_t>({k8, nuo_blas_igemm8_pack_a_n_nosums, nuo_blas_igemm8_pack_b_n_nosums, true}, 22);
}

// The vectors go to the kernel unpacked. With one row and one column the packed position equals
// the depth, so a plain vector is already a valid packed panel.
TEST(IntegerKernels, ClampingWorkedValues) {
  struct Case {
    std::vector<int8_t> a;
    std::vector<uint8_t> b;
    int32_t want;
  };
  // The last two cases show that pairing is by position. In {0, 127, 127, 0} each pair holds one
  // product of 32385 and the total is 64770, while {127, 127, 0, 0} puts both products in one
  // pair, which clamps to 32767.
  const Case cases[] = {
      {{127, 127}, {255, 255}, 32767},
      {{-128, -128}, {255, 255}, -32768},
      {{127, 127, 127}, {255, 255, 255}, 32767 + 127 * 255},
      {{-128, -128, -128}, {255, 255, 255}, -32768 - 128 * 255},
      {{0, 127, 127, 0}, {0, 255, 255, 0}, 2 * 127 * 255},
      {{127, 127, 0, 0}, {255, 255, 0, 0}, 32767},
  };
  for (const Case &c : cases) {
    const int64_t m = 1, n = 1, k = int64_t(c.a.size()), ldc = 1;
    // A non-zero start value shows that the overwriting kernel ignores what was in C.
    int32_t out = 5;
    nuo_blas_igemm8_kernel_set(&m, &n, &k, nullptr, c.a.data(), c.b.data(), &out, &ldc, nullptr, nullptr);
    EXPECT_EQ(out, c.want);
  }
  // 16-bit: all -32768, k = 2 gives 2^31, stored as -2^31; offsets of 2^31 - 1 wrap.
  const int16_t a[2] = {-32768, -32768}, b[2] = {-32768, -32768};
  const int64_t m = 1, n = 1, k = 2, ldc = 1;
  int32_t out = 0;
  const int32_t big = INT32_MAX;
  nuo_blas_igemm16_kernel_set(&m, &n, &k, nullptr, a, b, &out, &ldc, nullptr, nullptr);
  EXPECT_EQ(out, INT32_MIN);
  // Both corrections are added to the wrapped sum: -2^31 + 2 * (2^31 - 1) = 2^31 - 2, so the
  // stored result is 2147483646.
  nuo_blas_igemm16_kernel_set_rc(&m, &n, &k, nullptr, a, b, &out, &ldc, &big, &big);
  EXPECT_EQ(out, igm::wrap64(int64_t(INT32_MIN) + 2 * int64_t(INT32_MAX)));
}

// The kernel dispatch's correction choices, seen in the results: constant
// terms in the shorter vector, row and column corrections together.
TEST(IntegerKernels, DispatchCorrections) {
  struct Case {
    int64_t m, n;
    int8_t ao, bo;
    char oc;
    float beta;
  };
  // The shapes put the shorter side once on the columns and once on the rows. With ao = 2 and bo =
  // 3 the constant term is k * ao * bo = 5 * 2 * 3 = 30. A beta of -0.0 must behave like 0, and
  // the letter x adds no offset.
  const Case cases[] = {{10, 3, 0, 0, 'F', 0.0f},  {3, 10, 0, 0, 'F', 0.0f}, {5, 4, 2, 3, 'C', 0.0f},
                        {5, 4, 0, 0, 'F', -0.0f}, {6, 2, 1, 0, 'R', 1.0f},  {7, 3, 0, 0, 'x', 1.0f},
                        {4, 4, -1, 2, 'F', 1.0f}};
  std::mt19937 g(23);
  for (const Case &c : cases) {
    igm::P8 p;
    // A depth of 5 gives one group of four and a single last depth. The fields must be set before
    // fill, which sizes the arrays from them.
    p.m = c.m, p.n = c.n, p.k = 5, p.ao = c.ao, p.bo = c.bo, p.oc = c.oc, p.beta = c.beta;
    p.fill(g, 0);
    // Done after fill, which would replace the contents. Sixteen entries are enough for either a
    // row or a column offset, as no size here exceeds 10.
    p.co.assign(16, 7);
    nuo_igemm_args args;
    nuo_igemm_operand ra, rb, rc;
    // Only two results are used later: rc, which describes C to the dispatch, and the offset code
    // in args.
    nuo_blas_igemm_fill_records(8, "N", "N", &p.oc, p.m, p.n, p.k, 1, p.a.data(), p.lda, &p.ao,
                                p.b.data(), p.ldb, &p.bo, p.beta, p.c.data(), p.ldc, p.co.data(),
                                &args, &ra, &rb, &rc);
    std::vector<int8_t> ap(size_t(p.m * p.k));
    std::vector<uint8_t> bp(size_t(p.k * p.n));
    std::vector<int32_t> as(size_t(p.m)), bs(size_t(p.n));
    nuo_blas_igemm8_pack_a_n_sums(&p.k, &p.m, p.a.data(), &p.lda, nullptr, ap.data(), nullptr, nullptr, as.data());
    nuo_blas_igemm8_pack_b_n_sums(&p.k, &p.n, p.b.data(), &p.ldb, nullptr, bp.data(), nullptr, nullptr, bs.data());
    nuo_igemm_panel pa{}, pb{};
    pa.base = reinterpret_cast<char *>(ap.data());
    // Both panels count the depth in rows and their lines in cols: m lines for A and n for B. The
    // sums are per line, so bo multiplies the sums of A and ao those of B.
    pa.rows = p.k, pa.cols = p.m, pa.sums = as.data(), pa.offset = reinterpret_cast<char *>(&p.ao);
    pb.base = reinterpret_cast<char *>(bp.data());
    pb.rows = p.k, pb.cols = p.n, pb.sums = bs.data(), pb.offset = reinterpret_cast<char *>(&p.bo);
    const float one = 1.0f;
    const int32_t code = args.offsetc_code;
    // The model reads p.c as the old C, so it has to run before the dispatch overwrites that
    // array.
    const std::vector<int32_t> want = p.expected();
    nuo_blas_igemm8_kernel_dispatch(&one, &pa, &pb, &p.beta, &rc, p.co.data(), &code);
    EXPECT_EQ(p.c, want) << c.m << " " << c.n << " " << c.oc;
  }
}

}  // namespace
