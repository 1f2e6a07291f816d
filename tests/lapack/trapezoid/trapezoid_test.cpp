// Trapezoid kernels: every path and variant against a scalar model of its
// order of operations, bit for bit; the paths against each other on data whose
// sums are exact; quick returns, scaling rules, placeholders, letters and the
// elements outside the trapezoid.
//
// The models below follow the documented orders element by element (the lane
// accumulator of trap_arith.h is the one piece they share with the kernels).
// Arrays sit at chosen byte offsets from a 16-byte boundary so that each
// variant is reached: the aligned one needs x, y and a at one offset and a
// leading dimension that keeps it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "lapack/trapezoid/trap_arith.h"
#include "lapack/trapezoid/trapezoid.h"
#include "service/test_hooks.h"

namespace {

using namespace nuo::trap;

// ---- element helpers ---------------------------------------------------------------

template <class T>
struct Api;
// Ties an element type to the exported entry points, so that one test template runs for all four
// precisions. P is the pointer type those entries take; for the real types it is T itself.
template <>
struct Api<double> {
  using P = double;
  static constexpr auto symv = nuo_lapack_dsymv_trap;
  static constexpr auto syr2 = nuo_lapack_dsyr2_trap;
  static constexpr auto syr2k = nuo_lapack_dsyr2k_trap;
  static constexpr auto add = nuo_lapack_dtrmatadd;
  static constexpr auto addp = nuo_lapack_dtrmatadd_packed;
};
template <>
struct Api<float> {
  using P = float;
  static constexpr auto symv = nuo_lapack_ssymv_trap;
  static constexpr auto syr2 = nuo_lapack_ssyr2_trap;
  static constexpr auto syr2k = nuo_lapack_ssyr2k_trap;
  static constexpr auto add = nuo_lapack_strmatadd;
  static constexpr auto addp = nuo_lapack_strmatadd_packed;
};
template <>
struct Api<c8> {
  using P = nuo_complex8;
  // For the complex types the shared names symv, syr2 and syr2k stand for the Hermitian routines.
  // That is why the models conjugate mirrored elements and use the real part of the diagonal.
  static constexpr auto symv = nuo_lapack_chemv_trap;
  static constexpr auto syr2 = nuo_lapack_cher2_trap;
  static constexpr auto syr2k = nuo_lapack_cher2k_trap;
  static constexpr auto add = nuo_lapack_ctrmatadd;
  static constexpr auto addp = nuo_lapack_ctrmatadd_packed;
};
template <>
struct Api<c16> {
  using P = nuo_complex16;
  static constexpr auto symv = nuo_lapack_zhemv_trap;
  static constexpr auto syr2 = nuo_lapack_zher2_trap;
  static constexpr auto syr2k = nuo_lapack_zher2k_trap;
  static constexpr auto add = nuo_lapack_ztrmatadd;
  static constexpr auto addp = nuo_lapack_ztrmatadd_packed;
};

template <class T>
using P_t = typename Api<T>::P;
template <class T>
const P_t<T> *pub(const T *p) {
  // The cast changes the type only: the entry points work directly on the test's arrays, so the
  // two types must have the same layout.
  return reinterpret_cast<const P_t<T> *>(p);
}
template <class T>
P_t<T> *pub(T *p) {
  return reinterpret_cast<P_t<T> *>(p);
}

// The imaginary part is dropped for real types, so callers can pass one pair of constants for
// every precision: make<double>(0.75, -0.5) is 0.75.
template <class T>
T make(double re, double im) {
  if constexpr (is_cx_v<T>) {
    using R = decltype(T{}.re);
    return T{static_cast<R>(re), static_cast<R>(im)};
  } else {
    (void)im;
    return static_cast<T>(re);
  }
}
template <class T>
T nan_value() {
  const double q = std::numeric_limits<double>::quiet_NaN();
  // Both parts are NaN, so a complex element that is read by mistake spoils its sum whichever part
  // is used.
  return make<T>(q, q);
}

// Values in [-1, 1) or, with `small`, small integers (every sum exact).
template <class T>
T draw(std::mt19937_64 &rng, bool small) {
  if (small) {
    std::uniform_int_distribution<int> d(-3, 3);
    // Two numbers are drawn even for a real T, which then ignores the second one.
    return make<T>(d(rng), d(rng));
  }
  std::uniform_real_distribution<double> d(-1.0, 1.0);
  return make<T>(d(rng), d(rng));
}

// An array starting `offset` bytes past a 64-byte boundary.
template <class T>
struct Buf {
  std::vector<unsigned char> raw;
  T *p;
  int64_t n;
  // The 128 spare bytes cover the worst case of both shifts: up to 63 bytes to reach the boundary
  // and up to 63 more for the offset, 126 in all.
  Buf(int64_t count, int offset) : raw(static_cast<size_t>(count) * sizeof(T) + 128), n(count) {
    // Rounds up to a multiple of 64: 0x1010 + 0x3f = 0x104f, and clearing the low six bits gives
    // 0x1040.
    const uintptr_t base = (reinterpret_cast<uintptr_t>(raw.data()) + 63) & ~uintptr_t{63};
    p = reinterpret_cast<T *>(base + static_cast<uintptr_t>(offset));
  }
  // A copy must sit at the same offset as its source, since the offset decides which kernel
  // variant runs. As the base is a multiple of 64, the low six bits of o.p are that offset. A
  // memberwise copy would leave p pointing into the other buffer's storage.
  Buf(const Buf &o) : Buf(o.n, static_cast<int>(reinterpret_cast<uintptr_t>(o.p) & 63u)) {
    std::memcpy(p, o.p, static_cast<size_t>(n) * sizeof(T));
  }
  // Deleted because memberwise assignment would also copy p, which belongs to the other buffer;
  // assign() copies the contents instead.
  Buf &operator=(const Buf &) = delete;
  T &operator[](int64_t i) { return p[i]; }
  const T &operator[](int64_t i) const { return p[i]; }
  void fill(std::mt19937_64 &rng, bool small) {
    for (int64_t i = 0; i < n; ++i) p[i] = draw<T>(rng, small);
  }
  // Copies the values but leaves this buffer at its own offset, which is how the same data is
  // tried at several alignments. The source must hold at least n elements.
  void assign(const Buf &o) { std::memcpy(p, o.p, static_cast<size_t>(n) * sizeof(T)); }
};

template <class T>
bool same_bits(const T *a, const T *b, int64_t n) {
  // Comparing bytes makes a NaN equal to an identical NaN and tells +0 from -0, neither of which
  // == would do.
  return std::memcmp(a, b, static_cast<size_t>(n) * sizeof(T)) == 0;
}
template <class T>
bool same_bits(const Buf<T> &a, const Buf<T> &b) {
  // The whole buffer is compared, with padding rows and the elements outside the trapezoid, so a
  // stray write that changes bits there fails the test too.
  return a.n == b.n && same_bits(a.p, b.p, a.n);
}

// Offsets (bytes from a 16-byte boundary) an element type may take.
template <class T>
std::vector<int> offsets() {
  std::vector<int> o;
  for (int v : {0, 4, 8, 12})
    if (v % static_cast<int>(alignof(T)) == 0) o.push_back(v);
  // Offsets that would misalign the element are dropped: a type with 8-byte alignment keeps 0 and
  // 8, one with 4-byte alignment keeps all four.
  return o;
}

// Leading dimensions near n: even and odd, multiple of 4 and not.
std::vector<int64_t> lds(int64_t n) { return {n, n + 1, n + 2, (n + 3) / 4 * 4 + 4}; }

template <class T>
int64_t off16(const T *p) {
  return static_cast<int64_t>(reinterpret_cast<uintptr_t>(p) & 15u);
}

// The aligned variants' condition of the matrix-vector and rank-2 kernels,
// written out per element type.
template <class T>
bool model_aligned(const T *a, int64_t lda, const T *x, const T *y) {
  const int64_t oa = off16(a), ox = off16(x), oy = off16(y);
  // An element fills 16 bytes, so from an aligned start each column is aligned whatever lda is.
  if (std::is_same_v<T, c16>) return oa == 0 && ox == 0 && oy == 0;
  // Four floats make 16 bytes, so with lda a multiple of 4 all columns share the offset of the
  // first one. A common offset of 4, 8 or 12 is accepted, since single rows can lead up to the
  // boundary.
  if (std::is_same_v<T, float>) return lda % 4 == 0 && oa == ox && ox == oy;
  // Two 8-byte elements make 16 bytes, hence the even lda. The offset must be 0 or 8, because
  // steps of 8 bytes from 4 or 12 would not reach a boundary.
  return lda % 2 == 0 && oa == ox && ox == oy && (oa == 0 || oa == 8);
}

// Rows from i0 (below end) before the element of column `col` lies on a
// 16-byte boundary.
template <class T>
int64_t rows_to_boundary(const T *col, int64_t i0, int64_t end) {
  // The search stops at end, so a short column may have no boundary at all. For a float column at
  // offset 8 and i0 = 0, rows 0 and 1 lie at 8 and 12 and row 2 on the boundary: the result is 2.
  int64_t r = 0;
  while (i0 + r < end && off16(col + i0 + r) != 0) ++r;
  return r;
}

// Fixture: forced mode query, restored afterwards.
class Trapezoid : public ::testing::Test {
 protected:
  NuoTestHooksReset reset_;
};

// ---- scaled matrix add ---------------------------------------------------------------

template <class T>
void check_trmatadd(std::mt19937_64 &rng) {
  const T alpha = make<T>(0.75, -0.5), beta = make<T>(-1.25, 0.25);
  for (const char *uplo : {"U", "u", "L", "l"}) {
    const bool upper = uplo[0] == 'U' || uplo[0] == 'u';
    for (int64_t m : {1, 3, 8, 9, 17})
      for (int64_t n : {1, 2, 8, 9, 16}) {
        // Both arrays have padding rows, and their leading dimensions differ, so mixing up lda and
        // ldb would give wrong elements.
        const int64_t lda = m + 1, ldb = m + 3;
        Buf<T> a(lda * n, 8), b(ldb * n, 4 % alignof(T) == 0 ? 4 : 8);
        a.fill(rng, false);
        b.fill(rng, false);
        // Trapezoid element count and expected values; packed from a copy of the full B.
        Buf<T> want(b);
        std::vector<T> packed_in, packed_want;
        for (int64_t j = 0; j < n; ++j) {
          // The trapezoid is cut at row m. With m = 3 and n = 8, upper column 5 holds rows 0 to 2,
          // while lower column 5 starts past the last row and is empty.
          const int64_t r0 = upper ? 0 : j, r1 = upper ? std::min(j + 1, m) : m;
          for (int64_t i = r0; i < r1; ++i) {
            const T old = b[i + j * ldb];
            const T v = beta * old + alpha * a[i + j * lda];
            want[i + j * ldb] = v;
            // Visiting column by column, top to bottom, yields the packed order directly, so the
            // same loop prepares the input and the result of the packed variant.
            packed_in.push_back(old);
            packed_want.push_back(v);
          }
        }
        Buf<T> got(b);
        Api<T>::add(uplo, &m, &n, pub(a.p), &lda, pub(&alpha), pub(got.p), &ldb, pub(&beta));
        EXPECT_TRUE(same_bits(got, want)) << uplo << " m=" << m << " n=" << n;
        const int64_t np = static_cast<int64_t>(packed_in.size());
        // One extra element after the packed data holds the guard, which must keep its bits
        // through the call.
        Buf<T> bp(np + 1, 0);
        std::copy(packed_in.begin(), packed_in.end(), bp.p);
        const T guard = nan_value<T>();
        bp[np] = guard;
        Api<T>::addp(uplo, &m, &n, pub(a.p), &lda, pub(&alpha), pub(bp.p), pub(&beta));
        EXPECT_TRUE(same_bits(bp.p, packed_want.data(), np)) << "packed " << uplo << " m=" << m << " n=" << n;
        EXPECT_TRUE(same_bits(bp.p + np, &guard, 1));
      }
  }
}

TEST_F(Trapezoid, TrmataddMatchesElementwiseModel) {
  std::mt19937_64 rng(11);
  check_trmatadd<double>(rng);
  check_trmatadd<float>(rng);
  check_trmatadd<c8>(rng);
  check_trmatadd<c16>(rng);
}

// Packed positions: the standard packed triangle layouts for m >= n (upper)
// and m = n (lower), checked by marking each element of A with its position.
TEST_F(Trapezoid, TrmataddPackedUsesStandardLayouts) {
  // With alpha = 1 and beta = 0 the result is A itself, and 1000*i + j names the element each
  // position received. Upper element (2, 4) must be found at 4*5/2 + 2 = 12 with the value 2004.
  // The packed arrays start at a finite 7 because a zero beta still multiplies them.
  const double zero = 0, one = 1;
  for (int64_t m : {5, 7}) {
    const int64_t n = 5, lda = m;
    std::vector<double> a(static_cast<size_t>(lda * n), -1.0);
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i < m; ++i) a[static_cast<size_t>(i + j * lda)] = static_cast<double>(1000 * i + j);
    std::vector<double> up(static_cast<size_t>(n * (n + 1) / 2), 7.0);
    nuo_lapack_dtrmatadd_packed("U", &m, &n, a.data(), &lda, &one, up.data(), &zero);
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i <= j; ++i)
        EXPECT_EQ(up[static_cast<size_t>(j * (j + 1) / 2 + i)], 1000.0 * static_cast<double>(i) + static_cast<double>(j));
    // The lower formula assumes that column j has n - j rows, which is true for a square matrix
    // only. For n = 5, element (3, 1) belongs at 1*(10 - 1 - 1)/2 + 3 = 7.
    if (m == n) {
      std::vector<double> lo(static_cast<size_t>(n * (n + 1) / 2), 7.0);
      nuo_lapack_dtrmatadd_packed("L", &m, &n, a.data(), &lda, &one, lo.data(), &zero);
      for (int64_t j = 0; j < n; ++j)
        for (int64_t i = j; i < n; ++i)
          EXPECT_EQ(lo[static_cast<size_t>(j * (2 * n - j - 1) / 2 + i)],
                    1000.0 * static_cast<double>(i) + static_cast<double>(j));
    }
  }
}

TEST_F(Trapezoid, TrmataddLettersSizesAndZeroBeta) {
  const int64_t m = 4, n = 4, ld = 4;
  std::vector<double> a(16, 2.0), b(16, 3.0);
  const double alpha = 1.0, zero = 0.0;
  // An unknown letter must leave B alone. Any element written by these calls or by the empty sizes
  // below would become 1*2 + 0*3 = 2, so the one check for 3 after both loops covers them all.
  for (const char *bad : {"X", " ", "N"}) {
    nuo_lapack_dtrmatadd(bad, &m, &n, a.data(), &ld, &alpha, b.data(), &ld, &zero);
    nuo_lapack_dtrmatadd_packed(bad, &m, &n, a.data(), &ld, &alpha, b.data(), &zero);
  }
  for (int64_t z : {0, -1}) {
    nuo_lapack_dtrmatadd("U", &z, &n, a.data(), &ld, &alpha, b.data(), &ld, &zero);
    nuo_lapack_dtrmatadd("L", &m, &z, a.data(), &ld, &alpha, b.data(), &ld, &zero);
    nuo_lapack_dtrmatadd_packed("U", &m, &z, a.data(), &ld, &alpha, b.data(), &zero);
  }
  for (double v : b) EXPECT_EQ(v, 3.0);
  // beta = 0 still multiplies B: a NaN inside the trapezoid stays NaN, one
  // outside it stays untouched, the rest becomes alpha*A.
  b[1] = std::nan("");   // (1, 0): lower trapezoid
  b[4] = std::nan("");   // (0, 1): upper only
  nuo_lapack_dtrmatadd("L", &m, &n, a.data(), &ld, &alpha, b.data(), &ld, &zero);
  EXPECT_TRUE(std::isnan(b[1]));
  EXPECT_TRUE(std::isnan(b[4]));
  EXPECT_EQ(b[0], 2.0);
  EXPECT_EQ(b[15], 2.0);
}

// ---- matrix-vector product ----------------------------------------------------------------

// Rows per step of the per-column sums: NV vectors of VL rows, odd vectors
// into a second accumulator when `two`; `tail` (double, aligned variant)
// continues with one-vector steps.
struct SumShape {
  int nv;
  bool two, tail_in_aligned;
};
// One main step of a column sum takes nv * kVec<T> rows. These shapes belong to columns handled
// alone; the blocks of four columns use one vector and one accumulator for every type.
template <class T>
SumShape column_shape() {
  if (std::is_same_v<T, double>) return {4, true, true};
  if (std::is_same_v<T, float>) return {2, true, false};
  if (std::is_same_v<T, c8>) return {2, false, false};
  return {1, false, false};
}

// The dot sum of a run's terms in row order: `peel` single terms starting the
// sum, steps of nv vectors, P + Q, the lanes summed, optional one-vector steps
// starting from that sum, then single terms.
template <class T>
T model_sum(const std::vector<T> &terms, int64_t peel, int nv, bool two, bool tail) {
  // Floating-point addition is not associative, so the grouping of the terms decides the last
  // bits. This function repeats the grouping, and the arguments select it for each path.
  constexpr int VL = kVec<T>;
  using L = Lanes<T, VL>;
  const int64_t n = static_cast<int64_t>(terms.size());
  int64_t i = 0;
  T s = zero<T>();
  // The first term starts the sum instead of being added to zero, since 0 + (-0) is +0 and would
  // lose the sign.
  for (; i < std::min(peel, n); ++i) s = i == 0 ? terms[0] : s + terms[static_cast<size_t>(i)];
  // The sum of the peeled terms is carried into the first accumulator, and the second starts at
  // zero.
  L acc[2] = {i > 0 ? L::starting(s) : L::zeros(), L::zeros()};
  // With four vectors and two accumulators, vectors 0 and 2 go to the first and 1 and 3 to the
  // second. Fewer than nv * VL remaining terms are left to the steps below.
  for (; n - i >= nv * VL; i += nv * VL)
    for (int v = 0; v < nv; ++v)
      for (int l = 0; l < VL; ++l) acc[two ? v % 2 : 0].add(l, terms[static_cast<size_t>(i + v * VL + l)]);
  s = two ? (acc[0] + acc[1]).sum() : acc[0].sum();
  // The lanes are added up before these steps and once more after them, so this grouping differs
  // from simply running the main loop longer.
  if (tail) {
    L w = L::starting(s);
    for (; n - i >= VL; i += VL)
      for (int l = 0; l < VL; ++l) w.add(l, terms[static_cast<size_t>(i + l)]);
    s = w.sum();
  }
  for (; i < n; ++i) s = s + terms[static_cast<size_t>(i)];
  return s;
}

// y := beta*y + alpha*S*x as documented for the path `blocked`.
template <class T>
void model_symv(bool upper, int64_t n, int64_t k, T alpha, const T *a, int64_t lda, const T *x, T beta, T *y,
                bool blocked) {
  // The return comes before the scaling by beta, so y keeps its contents even for beta = 0.
  if (n < 1 || k < 1) return;
  for (int64_t i = 0; i < n; ++i) {
    // A zero beta stores zeros rather than multiplying, because 0 * NaN would stay NaN. For beta =
    // 1 y is left alone.
    if (is_zero(beta)) y[i] = zero<T>();
    else if (!is_one(beta)) y[i] = beta * y[i];
  }
  auto A = [&](int64_t i, int64_t j) { return a[i + j * lda]; };
  // S(i, j) times t for i, j inside one block or column's diagonal square.
  auto st = [&](int64_t i, int64_t j, T t) {
    // The test data holds NaN in the imaginary part of the diagonal, which must not reach y; hence
    // the separate product for i == j.
    if (i == j) return mul_re(t, A(i, i));
    const bool stored = upper ? i < j : i > j;
    // Only one triangle is stored. An element of the other one is the conjugate of its mirror
    // image, so the NaN outside the trapezoid is not touched.
    return stored ? t * A(i, j) : t * cj(A(j, i));
  };
  const SumShape sh = column_shape<T>();
  // The one-column path has no aligned variant; alignment matters for the blocked path alone.
  const bool aligned = blocked && model_aligned(a, lda, x, y);
  const bool off0 = off16(a) == 0;
  // The count comes from the column of A but holds for x and y as well, since the aligned variant
  // requires all three to share one offset.
  auto peel = [&](int64_t j, int64_t i0, int64_t end) {
    return aligned ? rows_to_boundary(a + j * lda, i0, end) : int64_t{0};
  };
  // One column alone: off-diagonal rows, its sum, the diagonal.
  auto column = [&](int64_t j, bool leftover) {
    const T t = alpha * x[j];
    const int64_t i0 = upper ? 0 : j + 1, i1 = upper ? j : n;
    std::vector<T> terms;
    // The lower form adds the diagonal term before the off-diagonal rows and the upper form adds
    // it last, after the column's sum. The place changes how y[j] is rounded.
    if (!upper) y[j] = y[j] + st(j, j, t);
    for (int64_t i = i0; i < i1; ++i) {
      y[i] = y[i] + t * A(i, j);
      // One pass over the column serves both triangles: t times the stored element updates y[i],
      // and its conjugate times x[i] is kept for the sum that goes to y[j].
      terms.push_back(cj(A(i, j)) * x[i]);
    }
    // Peeling and the one-vector tail steps apply to columns left over from the blocks in the
    // aligned variant. On the one-column path both are off.
    const T s = model_sum(terms, leftover ? peel(j, i0, i1) : 0, sh.nv, sh.two, leftover && aligned && sh.tail_in_aligned);
    bool skip = false;
    // These are the columns without off-diagonal rows: column 0 for upper, the last one for lower.
    // Leaving out the empty sum is visible, since alpha * 0 is NaN for an infinite alpha and
    // adding +0 turns -0 into +0. The upper form leaves it out only when the offset is not 0.
    if (leftover && aligned) skip = upper ? (j == 0 && !off0) : j == n - 1;
    if (!skip) y[j] = y[j] + alpha * s;
    if (upper) y[j] = y[j] + st(j, j, t);
  };
  if (!blocked) {
    // Upper columns are visited from the last one leftwards, lower ones from the first one
    // rightwards. Several columns add to the same y[i], so the order affects the rounding.
    for (int64_t c = 0; c < k; ++c) column(upper ? n - 1 - c : c, false);
    return;
  }
  // Whole groups of four columns come first, then the rest one by one. For upper, n = 11 and k =
  // 6, the block is columns 7 to 10, followed by columns 6 and 5.
  const int64_t k4 = k / 4 * 4;
  for (int64_t b = 0; b < k4; b += 4) {
    const int64_t c0 = upper ? n - 4 - b : b;
    T t[4];
    for (int q = 0; q < 4; ++q) t[q] = alpha * x[c0 + q];
    // The 4 by 4 square on the diagonal is added before the other rows for lower; for upper it
    // comes after the sums, at the end of the block.
    if (!upper)
      for (int p = 0; p < 4; ++p)
        for (int q = 0; q < 4; ++q) y[c0 + p] = y[c0 + p] + st(c0 + p, c0 + q, t[q]);
    const int64_t i0 = upper ? 0 : c0 + 4, i1 = upper ? c0 : n;
    // One count serves all four columns, because the aligned variant's conditions put every column
    // at the same offset.
    const int64_t pe = peel(c0, i0, i1);
    std::vector<T> terms[4];
    for (int64_t i = i0; i < i1; ++i) {
      T p[4];
      for (int q = 0; q < 4; ++q) {
        p[q] = t[q] * A(i, c0 + q);
        terms[q].push_back(cj(A(i, c0 + q)) * x[i]);
      }
      if (std::is_same_v<T, c16>) {
        // Double complex takes the four products from the last column to the first, the other
        // types from first to last.
        y[i] = (((y[i] + p[3]) + p[2]) + p[1]) + p[0];
      } else if (upper && i == i0 && pe > 0) {
        // In an upper block with peeled rows, row i0 alone adds its four products together before
        // y. Further peeled rows use the ordinary order.
        y[i] = (((p[0] + p[1]) + p[2]) + p[3]) + y[i];
      } else {
        y[i] = (((y[i] + p[0]) + p[1]) + p[2]) + p[3];
      }
    }
    // A block that reaches the edge of the matrix has no off-diagonal rows, as for n = 4 and k =
    // 4. The aligned variant then drops the empty sums, but only at a nonzero offset.
    const bool skip = aligned && i1 <= i0 && !off0;
    for (int p = 0; p < 4; ++p) {
      const T s = model_sum(terms[p], pe, 1, false, false);
      if (!skip) y[c0 + p] = y[c0 + p] + alpha * s;
      if (upper) {
        // With the arrays on a 16-byte boundary the aligned variant starts with the second column
        // of the square and ends with the first; otherwise the columns go in natural order.
        const int order0[4] = {1, 2, 3, 0}, order[4] = {0, 1, 2, 3};
        for (int q : (aligned && off0) ? order0 : order) y[c0 + p] = y[c0 + p] + st(c0 + p, c0 + q, t[q]);
      }
    }
  }
  for (int64_t c = k4; c < k; ++c) column(upper ? n - 1 - c : c, true);
}

// Random data with NaN outside the trapezoid and in the imaginary parts of
// the diagonal: the kernels must not read them.
template <class T>
void fill_trapezoid(Buf<T> &a, int64_t n, int64_t lda, int64_t k, bool upper, std::mt19937_64 &rng, bool small) {
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < lda; ++i) {
      // The trapezoid is the last k columns down to the diagonal for upper, the first k columns
      // from the diagonal down for lower. With n = 5 and k = 3 that is columns 2 to 4 or columns 0
      // to 2. Padding rows from n on are NaN as well.
      const bool in = upper ? (j >= n - k && i <= j) : (j < k && i >= j && i < n);
      a[i + j * lda] = in ? draw<T>(rng, small) : nan_value<T>();
      if constexpr (is_cx_v<T>)
        if (in && i == j) a[i + j * lda].im = std::numeric_limits<decltype(T{}.im)>::quiet_NaN();
    }
}

template <class T>
void check_symv(std::mt19937_64 &rng, T alpha, std::vector<int64_t> ns) {
  const T beta = make<T>(-0.75, 0.5);
  for (const char *uplo : {"U", "l"}) {
    const bool upper = uplo[0] == 'U';
    for (int64_t n : ns) {
      for (int64_t k : {int64_t{1}, int64_t{3}, int64_t{4}, int64_t{6}, n}) {
        // The model walks k columns without limiting k to n, so larger values would index outside
        // the arrays.
        if (k > n) continue;
        for (int64_t lda : lds(n))
          for (int oa : offsets<T>())
            for (int ox : {oa, 8}) {
              // A and y share an offset, while x either joins them or sits at 8. Together with the
              // different leading dimensions this reaches the aligned variant as well as the plain
              // one.
              Buf<T> a(lda * n, oa), x(n, ox), y(n, oa);
              fill_trapezoid(a, n, lda, k, upper, rng, false);
              x.fill(rng, false);
              y.fill(rng, false);
              for (int mode : {0, 1}) {
                // Mode 0 is compared with the one-column order and mode 1 with the blocked order.
                // The query must be made exactly once for each call.
                nuo_test_force_mode_query(1, mode);
                Buf<T> got(y), want(y);
                Api<T>::symv(uplo, &n, &k, pub(&alpha), pub(a.p), &lda, pub(x.p), nullptr, pub(&beta), pub(got.p));
                model_symv(upper, n, k, alpha, a.p, lda, x.p, beta, want.p, mode == 1);
                EXPECT_TRUE(same_bits(got, want)) << uplo << " n=" << n << " k=" << k << " lda=" << lda << " offsets "
                                                  << oa << "/" << ox << " mode " << mode;
                EXPECT_EQ(nuo_test_mode_query_calls(), 1);
              }
            }
      }
    }
  }
}

TEST_F(Trapezoid, SymvEveryPathAndVariantMatchesModel) {
  std::mt19937_64 rng(21);
  const std::vector<int64_t> ns = {1, 3, 5, 8, 11, 17};
  check_symv<double>(rng, 0.625, ns);
  check_symv<float>(rng, 0.625f, ns);
  check_symv<c8>(rng, make<c8>(0.625, 0.375), ns);
  check_symv<c16>(rng, make<c16>(0.625, 0.375), ns);
}

// An infinite alpha makes alpha*s NaN wherever a column or block without
// off-diagonal rows still forms it: which ones do is part of each variant.
TEST_F(Trapezoid, SymvInfiniteAlphaMatchesModel) {
  std::mt19937_64 rng(23);
  const double inf = std::numeric_limits<double>::infinity();
  // At n = 4 and k = 4 the single block has no off-diagonal rows; at n = 5 and k = 5 the column
  // after the block has none; at n = 8 and k = 8 it is the second block.
  const std::vector<int64_t> ns = {4, 5, 8};
  check_symv<double>(rng, inf, ns);
  check_symv<float>(rng, static_cast<float>(inf), ns);
  check_symv<c8>(rng, make<c8>(inf, 0), ns);
  check_symv<c16>(rng, make<c16>(inf, 0), ns);
}

// On small integers every path and variant gives the same result.
template <class T>
void check_symv_paths_agree(std::mt19937_64 &rng) {
  // Alpha, beta and the data are small integers, so every intermediate value is an integer far
  // below 2^24, up to which float holds each integer exactly. The order of the additions then
  // cannot change the result.
  const T alpha = make<T>(2, 1), beta = make<T>(-1, 1);
  for (const char *uplo : {"u", "L"})
    for (int64_t n : {7, 13})
      for (int64_t k : {int64_t{5}, n}) {
        // Rounded up to a multiple of 4 (7 to 8, 13 to 16), lda meets the aligned condition of
        // every type, so the common offset alone decides the variant.
        const int64_t lda = (n + 3) / 4 * 4;
        Buf<T> a(lda * n, 0), x(n, 0), y(n, 0);
        fill_trapezoid(a, n, lda, k, uplo[0] == 'u', rng, true);
        x.fill(rng, true);
        y.fill(rng, true);
        // The one-column result at offset 0 is the reference; each blocked run below gets the same
        // values at its own offset.
        Buf<T> ref(y);
        nuo_test_force_mode_query(1, 0);
        Api<T>::symv(uplo, &n, &k, pub(&alpha), pub(a.p), &lda, pub(x.p), nullptr, pub(&beta), pub(ref.p));
        nuo_test_force_mode_query(1, 1);
        for (int off : offsets<T>()) {
          Buf<T> a2(lda * n, off), x2(n, off), y2(n, off);
          a2.assign(a);
          x2.assign(x);
          y2.assign(y);
          Api<T>::symv(uplo, &n, &k, pub(&alpha), pub(a2.p), &lda, pub(x2.p), nullptr, pub(&beta), pub(y2.p));
          EXPECT_TRUE(same_bits(y2, ref)) << uplo << " n=" << n << " k=" << k << " offset " << off;
        }
      }
}

TEST_F(Trapezoid, SymvPathsAgreeOnExactData) {
  std::mt19937_64 rng(22);
  check_symv_paths_agree<double>(rng);
  check_symv_paths_agree<float>(rng);
  check_symv_paths_agree<c8>(rng);
  check_symv_paths_agree<c16>(rng);
}

TEST_F(Trapezoid, SymvQuickReturnAndBetaRules) {
  const double nan = std::nan(""), one = 1.0, zero = 0.0, two = 2.0;
  const int64_t lda = 3;
  std::vector<double> a(9, 1.0), x(3, 1.0);
  for (int mode : {0, 1}) {
    nuo_test_force_mode_query(1, mode);
    for (auto [n, k] : {std::pair<int64_t, int64_t>{0, 1}, {3, 0}, {-1, 2}, {2, -1}}) {
      // A call that applied beta = 0 before checking the sizes would turn these NaN into zeros.
      std::vector<double> y = {nan, nan, nan};
      nuo_lapack_dsymv_trap("U", &n, &k, &one, a.data(), &lda, x.data(), nullptr, &zero, y.data());
      for (double v : y) EXPECT_TRUE(std::isnan(v));
    }
    // The sizes are checked before the mode is asked for, so no query may be counted here.
    EXPECT_EQ(nuo_test_mode_query_calls(), 0);
    // beta = 0 replaces NaN and infinity in y without reading them.
    const int64_t n = 3, k = 3;
    std::vector<double> y = {nan, std::numeric_limits<double>::infinity(), -nan};
    nuo_lapack_dsymv_trap("L", &n, &k, &two, a.data(), &lda, x.data(), nullptr, &zero, y.data());
    // All elements of A and x are 1, so each row gives 2 * (1 + 1 + 1) = 6.
    for (double v : y) EXPECT_EQ(v, 6.0);
    // beta = 1: y is not rescaled, only the contributions are added.
    std::vector<double> y1 = {1.0, -2.0, 0.5};
    nuo_lapack_dsymv_trap("U", &n, &k, &one, a.data(), &lda, x.data(), nullptr, &one, y1.data());
    EXPECT_EQ(y1, (std::vector<double>{4.0, 1.0, 3.5}));
    // alpha = 0: y ends as the scaled y.
    std::vector<double> y2 = {1.5, -2.0, 3.0};
    nuo_lapack_dsymv_trap("U", &n, &k, &zero, a.data(), &lda, x.data(), nullptr, &two, y2.data());
    EXPECT_EQ(y2, (std::vector<double>{3.0, -4.0, 6.0}));
  }
}

// ---- rank-2 update ----------------------------------------------------------------------

enum class Sum3 { kOldFirst, kProductsFirst, kOldP2First };  // (o+p1)+p2, (p1+p2)+o, (o+p2)+p1

// A := A + alpha*x*y^H + conj(alpha)*y*x^H on the trapezoid, element by
// element in the order the path and variant give it.
template <class T>
void model_syr2(bool upper, int64_t n, int64_t k, T alpha, const T *x, const T *y, T *a, int64_t lda, bool paired) {
  // Requires k <= n, since the loop below takes k columns as they come and would run off the
  // matrix; check_syr2 skips larger values.
  if (n < 1 || k < 1) return;
  const bool aligned = paired && model_aligned(a, lda, x, y);
  const bool z = std::is_same_v<T, c16>;
  // An odd k leaves the last visited column without a partner: k = 5 gives two pairs and one
  // single column.
  const int64_t paired_cols = paired ? k / 2 * 2 : 0;
  auto order = [&](int64_t i, int64_t j) {
    const int64_t c = upper ? n - 1 - j : j;  // position in the visiting order
    if (c >= paired_cols) return Sum3::kOldFirst;
    // Both columns of a pair must find the same pair. For upper and n = 6, columns 5 and 4 are
    // visited as c = 0 and 1, and both give right = 5 and left = 4.
    const int64_t right = upper ? j + ((c % 2 == 0) ? 0 : 1) : j + ((c % 2 == 0) ? 1 : 0);
    const int64_t left = right - 1;
    // This diagonal element lies in a row that only one column of the pair has, so it is updated
    // by itself and has an order of its own. The lower form has the same case at its left column.
    if (upper && i == right && j == right) return aligned ? Sum3::kOldFirst : Sum3::kOldP2First;
    if (!upper && i == left && j == left) {
      if (!z) return Sum3::kProductsFirst;
      return aligned ? Sum3::kOldP2First : Sum3::kOldFirst;
    }
    // These are the rows both columns share: above the right column's diagonal for upper, from
    // that diagonal down for lower.
    const int64_t i0 = upper ? 0 : right, i1 = upper ? right : n;
    int64_t pe = 0;
    if (aligned)
      while (i0 + pe < i1 && off16(x + i0 + pe) != 0) ++pe;
    // The end of the last whole vector. Rows before the boundary and rows past this point are
    // handled singly and add the two products to each other first.
    const int64_t be = i0 + pe + (i1 - i0 - pe) / kVec<T> * kVec<T>;
    if (i < i0 + pe || i >= be) return Sum3::kProductsFirst;
    return upper && aligned ? Sum3::kProductsFirst : Sum3::kOldFirst;
  };
  for (int64_t c = 0; c < k; ++c) {
    const int64_t j = upper ? n - 1 - c : c;
    // The factors depend on column j alone: x[i] * t1 is element (i, j) of alpha*x*y^H and y[i] *
    // t2 that of conj(alpha)*y*x^H.
    const T t1 = alpha * cj(y[j]), t2 = cj(alpha) * cj(x[j]);
    for (int64_t i = upper ? 0 : j; i < (upper ? j + 1 : n); ++i) {
      const T o = a[i + j * lda], p1 = x[i] * t1, p2 = y[i] * t2;
      switch (order(i, j)) {
        case Sum3::kOldFirst: a[i + j * lda] = (o + p1) + p2; break;
        case Sum3::kProductsFirst: a[i + j * lda] = (p1 + p2) + o; break;
        case Sum3::kOldP2First: a[i + j * lda] = (o + p2) + p1; break;
      }
    }
    // The two products are conjugates of each other on the diagonal, so the exact sum is real.
    // Storing +0 also clears the NaN that the test data puts there.
    if constexpr (is_cx_v<T>) a[j + j * lda].im = 0;
  }
}

template <class T>
void check_syr2(std::mt19937_64 &rng, bool small) {
  const T alpha = small ? make<T>(2, -1) : make<T>(0.625, 0.375);
  for (const char *uplo : {"u", "L"}) {
    const bool upper = uplo[0] == 'u';
    for (int64_t n : {1, 2, 3, 6, 9}) {
      for (int64_t k : {int64_t{1}, int64_t{2}, int64_t{3}, int64_t{4}, n}) {
        if (k > n) continue;
        for (int64_t lda : lds(n)) {
          Buf<T> a0(lda * n, 0), x0(n, 0), y0(n, 0);
          fill_trapezoid(a0, n, lda, k, upper, rng, small);
          x0.fill(rng, small);
          y0.fill(rng, small);
          // The copy only provides a buffer of the right size; its contents are replaced by the
          // first result. Later offsets and modes are compared with that one.
          Buf<T> first(a0);
          bool have_first = false;
          for (int oa : offsets<T>())
            for (int ox : {oa, 8}) {
              Buf<T> a(lda * n, oa), x(n, ox), y(n, oa);
              a.assign(a0);
              x.assign(x0);
              y.assign(y0);
              for (int mode : {0, 1}) {
                nuo_test_force_mode_query(1, mode);
                Buf<T> got(a), want(a);
                Api<T>::syr2(uplo, &n, &k, pub(&alpha), pub(x.p), nullptr, pub(y.p), nullptr, pub(got.p), &lda);
                EXPECT_EQ(nuo_test_mode_query_calls(), 1);
                model_syr2(upper, n, k, alpha, x.p, y.p, want.p, lda, mode == 1);
                EXPECT_TRUE(same_bits(got, want)) << uplo << " n=" << n << " k=" << k << " lda=" << lda
                                                  << " offsets " << oa << "/" << ox << " mode " << mode;
                // Exact data: every path and variant gives the same bits.
                if (small) {
                  if (have_first) EXPECT_TRUE(same_bits(got, first));
                  else first.assign(got), have_first = true;
                }
              }
            }
        }
      }
    }
  }
}

TEST_F(Trapezoid, Syr2EveryPathAndVariantMatchesModel) {
  std::mt19937_64 rng(31);
  for (bool small : {false, true}) {
    check_syr2<double>(rng, small);
    check_syr2<float>(rng, small);
    check_syr2<c8>(rng, small);
    check_syr2<c16>(rng, small);
  }
}

TEST_F(Trapezoid, Syr2QuickReturnAndDiagonal) {
  const double nan = std::nan(""), one = 1.0;
  const int64_t lda = 2;
  std::vector<double> x = {1.0, 2.0}, y = {3.0, 4.0};
  for (int mode : {0, 1}) {
    nuo_test_force_mode_query(1, mode);
    for (auto [n, k] : {std::pair<int64_t, int64_t>{0, 1}, {2, 0}, {-1, 1}, {2, -3}}) {
      std::vector<double> a = {nan, nan, nan, nan};
      nuo_lapack_dsyr2_trap("U", &n, &k, &one, x.data(), nullptr, y.data(), nullptr, a.data(), &lda);
      for (double v : a) EXPECT_TRUE(std::isnan(v));
    }
    // As for the matrix-vector product, the sizes are checked before the mode is queried.
    EXPECT_EQ(nuo_test_mode_query_calls(), 0);
    // A k above n updates what k = n updates.
    {
      // The kernel must limit k to n itself: a fifth column does not exist in this 2 by 2 array.
      const int64_t n2 = 2, k2 = 2, k5 = 5;
      std::vector<double> a2 = {1, 2, 3, 4}, a5 = a2;
      nuo_lapack_dsyr2_trap("L", &n2, &k2, &one, x.data(), nullptr, y.data(), nullptr, a2.data(), &lda);
      nuo_lapack_dsyr2_trap("L", &n2, &k5, &one, x.data(), nullptr, y.data(), nullptr, a5.data(), &lda);
      EXPECT_EQ(a2, a5);
    }
    // n = k = 1, complex: (A + x*t1) + y*t2 in the real part, imaginary +0
    // whatever it held.
    const int64_t n1 = 1;
    const c16 alpha = make<c16>(0.5, 0.25), xv = make<c16>(1.5, -2), yv = make<c16>(-0.5, 3);
    // The infinity shows that the old imaginary part does not leak into the real part and is
    // overwritten.
    c16 a11 = make<c16>(2, std::numeric_limits<double>::infinity());
    const c16 t1 = alpha * cj(yv), t2 = cj(alpha) * cj(xv);
    const double want = (2 + (xv * t1).re) + (yv * t2).re;
    nuo_lapack_zher2_trap("L", &n1, &n1, pub(&alpha), pub(&xv), nullptr, pub(&yv), nullptr, pub(&a11), &n1);
    EXPECT_EQ(a11.re, want);
    EXPECT_EQ(a11.im, 0.0);
    // EXPECT_EQ also accepts -0, so the sign needs its own check.
    EXPECT_FALSE(std::signbit(a11.im));
  }
}

// ---- rank-2k update ----------------------------------------------------------------------

// The paired path's condition written out per element type.
template <class T>
bool model_paired(const T *a, int64_t lda, const T *b, int64_t ldb, const T *c, int64_t ldc) {
  // Unlike the two kernels above, this one is modelled without the mode query: offsets and leading
  // dimensions alone choose the path.
  const int64_t o = off16(a);
  if (off16(b) != o || off16(c) != o) return false;
  if (std::is_same_v<T, c16>) return o == 0;
  if (std::is_same_v<T, float>) return lda % 4 == 0 && ldb % 4 == 0 && ldc % 4 == 0;
  return lda % 2 == 0 && ldb % 2 == 0 && ldc % 2 == 0 && (o == 0 || o == 8);
}

// kN subtracts both products for one l at a time. kR and kB take l in fours, with all products of
// one kind before the other: kR starts with A*B^H and runs each four downwards, kB starts with
// B*A^H and runs upwards. kD uses one doubled product.
enum class Terms { kN, kR, kB, kD };

// C := C - A*B^H - B*A^H on the trapezoid, element by element in the order
// the path gives it.
template <class T>
void model_syr2k(bool upper, int64_t n, int64_t k, int64_t m, const T *a, int64_t lda, const T *b, int64_t ldb, T *c,
                 int64_t ldc) {
  if (n < 1 || k < 1 || m < 1) return;
  const bool paired = model_paired(a, lda, b, ldb, c, ldc);
  const int64_t paired_cols = paired ? m / 2 * 2 : 0;
  const bool z = std::is_same_v<T, c16>;
  auto order = [&](int64_t i, int64_t j) {
    const int64_t q = upper ? n - 1 - j : j;
    if (q >= paired_cols) return Terms::kN;
    // In this row the partner column has no element, so the diagonal element is updated alone. For
    // upper and n = 8 it is (7, 7); element (6, 6) shares its row with column 7 and goes with the
    // pair.
    const bool lone = i == j && q % 2 == 0;  // upper: the right column, lower: the left
    if (lone) {
      if (!is_cx_v<T>) return Terms::kD;
      return (z && !upper) ? Terms::kB : Terms::kN;
    }
    return z ? Terms::kR : Terms::kN;
  };
  const int64_t k4 = k / 4 * 4;
  for (int64_t q = 0; q < m; ++q) {
    const int64_t j = upper ? n - 1 - q : q;
    for (int64_t i = upper ? 0 : j; i < (upper ? j + 1 : n); ++i) {
      T v = c[i + j * ldc];
      auto pA = [&](int64_t l) { return a[i + l * lda] * cj(b[j + l * ldb]); };
      auto pB = [&](int64_t l) { return b[i + l * ldb] * cj(a[j + l * lda]); };
      const Terms ord = order(i, j);
      if (ord == Terms::kD) {
        // For real types the two products are equal on the diagonal, so they are merged into one
        // with the factor -2. This rounds v once, where two subtractions would round it twice.
        auto add = [&](int64_t l) { v = make<T>(-2, 0) * (a[j + l * lda] * b[j + l * ldb]) + v; };
        // With k = 9 the order of l is 3, 2, 1, 0, 7, 6, 5, 4 and then 8.
        for (int64_t l = 0; l < k4; l += 4)
          for (int64_t w = 3; w >= 0; --w) add(l + w);
        for (int64_t l = k4; l < k; ++l) add(l);
      } else if (ord == Terms::kN) {
        for (int64_t l = 0; l < k; ++l) v = (v - pA(l)) - pB(l);
      } else {
        for (int64_t l = 0; l < k4; l += 4) {
          if (ord == Terms::kR) {
            for (int64_t w = 3; w >= 0; --w) v = v - pA(l + w);
            for (int64_t w = 3; w >= 0; --w) v = v - pB(l + w);
          } else {
            for (int64_t w = 0; w < 4; ++w) v = v - pB(l + w);
            for (int64_t w = 0; w < 4; ++w) v = v - pA(l + w);
          }
        }
        // The columns of A and B left after the groups of four are taken singly, but keep the
        // order of the two products that the group had.
        for (int64_t l = k4; l < k; ++l) v = ord == Terms::kR ? (v - pA(l)) - pB(l) : (v - pB(l)) - pA(l);
      }
      // Nothing clears the imaginary part of the diagonal here, unlike in the rank-2 model, so the
      // test gives C finite values there.
      c[i + j * ldc] = v;
    }
  }
}

template <class T>
void check_syr2k(std::mt19937_64 &rng, bool small) {
  // Any letter other than U counts as lower here; the matrix add, in contrast, does nothing for an
  // unknown letter.
  for (const char *uplo : {"U", "x"}) {
    const bool upper = uplo[0] == 'U';
    for (int64_t n : {1, 2, 5, 8}) {
      for (int64_t k : {1, 3, 4, 9}) {
        for (int64_t m : {int64_t{1}, int64_t{2}, int64_t{3}, n}) {
          if (m > n) continue;
          for (int64_t ld : lds(n)) {
            // In the other runs n + 4 decides whether the paths can pair: for n = 5 it is 9, which
            // rules out pairing except for double complex; n = 2 gives 6, which is enough for
            // double but not for float; n = 8 gives 12, which suits every type.
            const int64_t ldb = small ? ld : n + 4, ldc = ld;  // small: one leading dimension for all three
            Buf<T> a0(ld * k, 0), b0(ldb * k, 0), c0(ldc * n, 0);
            for (int64_t l = 0; l < k; ++l) {
              // Rows from n on are padding. A kernel that read them would carry NaN into C.
              for (int64_t i = 0; i < ld; ++i) a0[i + l * ld] = i < n ? draw<T>(rng, small) : nan_value<T>();
              for (int64_t i = 0; i < ldb; ++i) b0[i + l * ldb] = i < n ? draw<T>(rng, small) : nan_value<T>();
            }
            for (int64_t j = 0; j < n; ++j)
              for (int64_t i = 0; i < ldc; ++i) {
                const bool in = upper ? (j >= n - m && i <= j) : (j < m && i >= j && i < n);
                c0[i + j * ldc] = in ? draw<T>(rng, small) : nan_value<T>();
              }
            Buf<T> first(c0);
            bool have_first = false;
            for (int oa : offsets<T>())
              for (int oc : {oa, 8}) {
                Buf<T> a(ld * k, oa), b(ldb * k, oa), c(ldc * n, oc);
                a.assign(a0);
                b.assign(b0);
                c.assign(c0);
                // The expected result needs the input values, so this copy has to be made before
                // the call updates c in place.
                Buf<T> want(c);
                Api<T>::syr2k(uplo, nullptr, &n, &k, &m, nullptr, pub(a.p), &ld, pub(b.p), &ldb, nullptr, pub(c.p),
                              &ldc);
                model_syr2k(upper, n, k, m, a.p, ld, b.p, ldb, want.p, ldc);
                EXPECT_TRUE(same_bits(c, want)) << uplo << " n=" << n << " k=" << k << " m=" << m << " ld=" << ld
                                                << " offsets " << oa << "/" << oc;
                if (small) {
                  if (have_first) EXPECT_TRUE(same_bits(c, first));
                  else first.assign(c), have_first = true;
                }
              }
          }
        }
      }
    }
  }
}

TEST_F(Trapezoid, Syr2kEveryPathMatchesModel) {
  std::mt19937_64 rng(41);
  for (bool small : {false, true}) {
    check_syr2k<double>(rng, small);
    check_syr2k<float>(rng, small);
    check_syr2k<c8>(rng, small);
    check_syr2k<c16>(rng, small);
  }
}

// n, k or m below 1: nothing is read, not even uplo or the arrays.
TEST_F(Trapezoid, Syr2kQuickReturnReadsNothing) {
  const int64_t ld = 1;
  for (auto [n, k, m] : {std::array<int64_t, 3>{0, 1, 1}, {1, 0, 1}, {1, 1, 0}, {-2, 1, 1}, {1, -1, -1}}) {
    // The array pointers and uplo are null, so a read through any of them would most likely crash
    // the test. Coming back from the calls is the whole check, which is why SUCCEED follows.
    nuo_lapack_dsyr2k_trap(nullptr, nullptr, &n, &k, &m, nullptr, nullptr, &ld, nullptr, &ld, nullptr, nullptr, &ld);
    nuo_lapack_zher2k_trap(nullptr, nullptr, &n, &k, &m, nullptr, nullptr, &ld, nullptr, &ld, nullptr, nullptr, &ld);
  }
  SUCCEED();
}

}  // namespace
