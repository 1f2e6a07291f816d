// The packed-triangular multiply: the sixteen cases against the long-double
// reference at the sizes that switch its paths, both frame modes, refused
// buffers, the unpack formulas by exact index, and the direct kernels
// bitwise against a scalar emulation of their sweep orders.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "blas/level3/trmm/tpmm.h"
#include "blas/level3/trmm/trmm_test_util.h"
#include "service/test_hooks.h"

namespace {

using namespace trmm_test;

// Packed position of A(i, j) in a triangle of order k.
inline int64_t ppos(bool upper, nuo_int k, nuo_int i, nuo_int j) {
  // The columns lie end to end. An upper column j starts after j * (j + 1) / 2 elements; lower
  // columns get one element shorter each time. For k = 4 the upper A(1, 2) sits at 1 + 3 = 4 and
  // the lower A(3, 1) at 3 + 1 * 6 / 2 = 6. Both products are even, so the halving is exact. The
  // pair (i, j) must lie inside the stored triangle.
  return upper ? i + j * (j + 1) / 2 : i + j * (2 * k - j - 1) / 2;
}

// The packed copy of the triangle of a full array (NaN where the full array
// holds NaN, e.g. a unit diagonal).
template <class T>
std::vector<T> pack(const Case &c, const std::vector<T> &a, nuo_int k, nuo_int lda) {
  std::vector<T> ap(static_cast<size_t>(k * (k + 1) / 2));
  for (nuo_int j = 0; j < k; ++j)
    for (nuo_int i = 0; i < k; ++i)
      if (c.uplo == 'U' ? i <= j : i >= j) ap[ppos(c.uplo == 'U', k, i, j)] = a[i + j * lda];
  return ap;
}

template <class T>
void run(const Case &c, nuo_int m, nuo_int n, T alpha, const T *ap, T *b, nuo_int ldb) {
  const char s[2] = {c.side, 0}, u[2] = {c.uplo, 0}, t[2] = {c.trans, 0}, d[2] = {c.diag, 0};
  // The discarded branch is not instantiated, so each T is passed only to the entry point that
  // takes its pointer type.
  if constexpr (sizeof(T) == 8)
    nuo_blas_dtpmm_internal(s, u, t, d, &m, &n, &alpha, ap, b, &ldb);
  else
    nuo_blas_stpmm_internal(s, u, t, d, &m, &n, &alpha, ap, b, &ldb);
}

// Runs one case and returns the number of wrong elements, so the caller can assert on 0. The same
// values go to the reference as a full array and to the routine as its packed copy.
template <class T>
int check(const Case &c, nuo_int m, nuo_int n, T alpha, std::mt19937 &rng,
          const std::string &where) {
  // The order of A follows the side: m rows on the left, n columns on the right. The two extra
  // rows in ldb are padding that shows stray writes.
  const nuo_int k = c.side == 'L' ? m : n, lda = k, ldb = m + 2;
  const std::vector<T> a = make_a<T>(c, k, lda, rng);
  const std::vector<T> ap = pack<T>(c, a, k, lda);
  std::vector<T> b = make_b<T>(m, n, ldb, rng);
  std::vector<long double> ref, bound;
  // This must come before run, which overwrites B. The results and bounds use leading dimension m,
  // not ldb.
  reference<T>(c, m, n, alpha, a.data(), lda, b.data(), ldb, ref, bound);
  run<T>(c, m, n, alpha, ap.data(), b.data(), ldb);
  int bad = 0;
  for (nuo_int j = 0; j < n; ++j) {
    for (nuo_int i = 0; i < m; ++i) {
      const long double err = std::fabs(b[i + j * ldb] - ref[i + j * m]);
      // The negated <= makes a NaN error count as a failure; a plain err > bound would be false
      // for NaN and let it pass.
      if (!(err <= bound[i + j * m])) {
        if (bad < 3)
          ADD_FAILURE() << where << " " << c.side << c.uplo << c.trans << c.diag << " m=" << m
                        << " n=" << n << " (" << i << "," << j << ") got " << b[i + j * ldb]
                        << " want " << (double)ref[i + j * m];
        ++bad;
      }
    }
    // The padding under each column must still be NaN. A number there means that a row past m was
    // written.
    for (nuo_int i = m; i < ldb; ++i) bad += !std::isnan(b[i + j * ldb]);
  }
  return bad;
}

struct Size {
  nuo_int m, n;
};

template <class T>
void table() {
  // One generator serves the whole table, so adding, dropping or moving a size changes the random
  // data of the entries after it.
  std::mt19937 rng(60);
  const nuo_int frame_m = sizeof(T) == 8 ? 1024 : 2048;
  for (const Case &c : all_cases()) {
    // The last two shapes swap roles with the side: 129 by 9 is a triangle of order 129 on the
    // left but of order 9 on the right.
    std::vector<Size> sizes = {{3, 3}, {3, 4}, {4, 3}, {4, 4}, {37, 29}, {129, 9}, {9, 129}};
    if (c.side == 'L') {
      // These two sizes put the triangle's order exactly at frame_m and one row above it. The
      // third is a small triangle of order 7 with many columns.
      sizes.push_back({frame_m, 4});
      sizes.push_back({frame_m + 1, 5});
      sizes.push_back({7, 1001});
    } else {
      // On the right the column count is the triangle's order, so these sizes give orders 1152 and
      // 140.
      sizes.push_back({5, 1152});
      sizes.push_back({517, 140});
    }
    int idx = 0;
    for (const Size &s : sizes) {
      // Alpha alternates along the list, starting with -0.75 at index 0. The seven shared sizes
      // take indices 0 to 6, so the first size added for a side gets alpha 1 and the next one
      // -0.75.
      const T alpha = (idx++ % 2) ? T(1) : T(-0.75);
      EXPECT_EQ(check<T>(c, s.m, s.n, alpha, rng, "table"), 0);
    }
  }
}
TEST(TpmmTable, Double) { table<double>(); }
TEST(TpmmTable, Single) { table<float>(); }

// Both frame modes, the frame not ready, and each buffer refused in turn:
// the same data through every mode, one reference.
template <class T>
void modes() {
  std::mt19937 rng(61);
  // The row count lies above the frame_m that table() uses for the same type: 1100 against 1024
  // for double, 2100 against 2048 for single.
  const nuo_int m = sizeof(T) == 8 ? 1100 : 2100, n = 9, ldb = m + 2;
  const T alpha = T(0.5);
  for (const Case &c : all_cases()) {
    // Only left-side cases with a stored diagonal run here, so A has order m and the forced modes
    // act on a large triangle.
    if (c.side != 'L' || c.diag != 'N') continue;
    const std::vector<T> a = make_a<T>(c, m, m, rng);
    const std::vector<T> ap = pack<T>(c, a, m, m);
    const std::vector<T> b0 = make_b<T>(m, n, ldb, rng);
    std::vector<long double> ref, bound;
    reference<T>(c, m, n, alpha, a.data(), m, b0.data(), ldb, ref, bound);
    for (int mode = 0; mode < 8; ++mode) {
      // Declared inside the loop so that the hooks are restored at the end of each pass. Otherwise
      // the flags forced in mode 1 would still be in force in mode 2.
      NuoTestHooksReset reset;
      switch (mode) {
        case 0: break;                                      // flag 0x4 set: scheme 4
        case 1: nuo_test_force_gemm_flags(1, 0x40); break;  // own packing, scheme 32
        case 2: nuo_test_force_frame_ready(1, 0); break;    // plain path
        case 3: nuo_test_alloc_fail(0, 1); break;           // block buffer refused
        case 4: nuo_test_force_gemm_flags(1, 0); nuo_test_alloc_fail(1, 1); break;   // panel
        case 5: nuo_test_force_gemm_flags(1, 0); nuo_test_alloc_fail(2, -1); break;  // scheme 32 A
        case 6: nuo_test_alloc_fail(1, -1); break;          // inner driver and trmm scratch
        case 7: nuo_test_force_gemm_flags(1, 0); nuo_test_alloc_fail(3, 2); break;
      }
      // Each mode starts from its own copy of b0, because run works in place and the reference was
      // computed from b0.
      std::vector<T> b = b0;
      run<T>(c, m, n, alpha, ap.data(), b.data(), ldb);
      int bad = 0;
      for (nuo_int j = 0; j < n; ++j)
        for (nuo_int i = 0; i < m; ++i)
          bad += !(std::fabs(b[i + j * ldb] - ref[i + j * m]) <= bound[i + j * m]);
      EXPECT_EQ(bad, 0) << c.uplo << c.trans << " mode " << mode;
    }
  }
}
TEST(TpmmTable, FrameModesAndRefusedBuffersDouble) { modes<double>(); }
TEST(TpmmTable, FrameModesAndRefusedBuffersSingle) { modes<float>(); }

template <class T>
void quick() {
  for (const Case &c : all_cases()) {
    // alpha 0: zeros over NaN, AP not read.
    const nuo_int m = 6, n = 5, ldb = 8;
    // B starts as NaN, so scaling it by zero would leave NaN behind; the zeros have to be stored.
    // The bit comparison also rejects -0. The rows from 6 to 7 are padding and must stay NaN.
    std::vector<T> b(ldb * n, std::numeric_limits<T>::quiet_NaN());
    run<T>(c, m, n, T(0), static_cast<const T *>(nullptr), b.data(), ldb);
    for (nuo_int j = 0; j < n; ++j) {
      for (nuo_int i = 0; i < m; ++i) EXPECT_TRUE(same_bits(b[i + j * ldb], T(0)));
      for (nuo_int i = m; i < ldb; ++i) EXPECT_TRUE(std::isnan(b[i + j * ldb]));
    }
    // n <= 0: untouched, nothing read.
    std::vector<T> e(8, T(3));
    // With alpha 2 any work on these elements would change the value 3, and the null AP would
    // fault if it were read.
    run<T>(c, 2, 0, T(2), static_cast<const T *>(nullptr), e.data(), 2);
    run<T>(c, 2, -1, T(2), static_cast<const T *>(nullptr), e.data(), 2);
    for (T x : e) EXPECT_EQ(x, T(3));
  }
}
TEST(TpmmTable, QuickReturns) {
  quick<double>();
  quick<float>();
}

// ---- Unpack -------------------------------------------------------------------------------
template <class T>
void unpack_all() {
  const nuo_int k = 11;
  for (bool upper : {true, false}) {
    std::vector<T> ap(k * (k + 1) / 2);
    // The 66 values are distinct, positive and exact in both types, so an element taken from the
    // wrong position shows up as a different number and none can pass for the zero filler.
    for (size_t i = 0; i < ap.size(); ++i) ap[i] = T(i + 1);
    auto A = [&](nuo_int i, nuo_int j) { return ap[ppos(upper, k, i, j)]; };
    const char *ul = upper ? "U" : "L";
    auto unpack = [&](const char *diag, int32_t kind, int64_t stride, int64_t rows, int64_t cols,
                      const T *src, T *dst, int64_t ld) {
      if constexpr (sizeof(T) == 8)
        return nuo_blas_dtp_unpack(ul, diag, kind, stride, rows, cols, src, dst, ld);
      else
        return nuo_blas_stp_unpack(ul, diag, kind, stride, rows, cols, src, dst, ld);
    };
    // Diagonal blocks at i0 of order 4, non-unit and unit.
    for (nuo_int i0 : {0, 3, 7})
      for (const char *diag : {"N", "u"}) {
        // With i0 = 7 the block covers rows 7 to 10 and ends exactly at the last row of the order
        // 11 triangle.
        const nuo_int bs = 4;
        // The fill value -5 differs from a packed value, from the unit 1 and from 0, so an element
        // left unwritten fails its comparison.
        std::vector<T> d(bs * bs, T(-5));
        // The stride passed is the stored length of column i0. For i0 = 3 the upper value 4 leads
        // from A(3, 3) at 9 to A(3, 4) at 13; the lower value 8 leads from A(3, 3) at 30 to A(4,
        // 4) at 38.
        unpack(diag, 0, upper ? i0 + 1 : k - i0, bs, bs, ap.data() + ppos(upper, k, i0, i0),
               d.data(), bs);
        // The block comes out as a full square: stored elements copied, +0 on the other side of
        // the diagonal, and ones on the diagonal for a unit triangle. The lowercase flag has to
        // work as well.
        for (nuo_int t = 0; t < bs; ++t)
          for (nuo_int i = 0; i < bs; ++i) {
            const T got = d[i + t * bs];
            if (i == t)
              EXPECT_EQ(got, *diag == 'u' ? T(1) : A(i0 + i, i0 + t));
            else if (upper ? i < t : i > t)
              EXPECT_EQ(got, A(i0 + i, i0 + t));
            else
              EXPECT_TRUE(same_bits(got, T(0)));
          }
      }
    // Rectangles A(r0.., c0..) inside the triangle.
    const nuo_int r0 = upper ? 1 : 6, c0 = upper ? 5 : 2, rows = 3, cols = 4;
    // The extra last element is a canary for writes past rows * cols.
    std::vector<T> d(rows * cols + 1, T(-5));
    // For a rectangle the stride is the distance between neighbours in a row at the first column.
    // Upper: A(1, 5) at 16 to A(1, 6) at 22 is 6 = c0 + 1. Lower: A(6, 2) at 25 to A(6, 3) at 33
    // is 8 = k - 1 - c0.
    unpack("N", 1, upper ? c0 + 1 : k - 1 - c0, rows, cols, ap.data() + ppos(upper, k, r0, c0),
           d.data(), rows);
    for (nuo_int t = 0; t < cols; ++t)
      for (nuo_int i = 0; i < rows; ++i) EXPECT_EQ(d[i + t * rows], A(r0 + i, c0 + t));
    EXPECT_EQ(d[rows * cols], T(-5));
    // cols <= 0 writes nothing.
    unpack("N", 1, 1, rows, 0, ap.data(), d.data(), rows);
    // The value left by the previous call must survive the call with zero columns.
    EXPECT_EQ(d[0], A(r0, c0));
  }
}
TEST(TpmmKernels, UnpackByExactIndex) {
  unpack_all<double>();
  unpack_all<float>();
}

// ---- Direct kernels -----------------------------------------------------------------------
template <class T>
T lanes_reduce(const T *l) {
  // Adds up one 16-byte vector: two lanes for double, four for float. The float order pairs lanes
  // 0 and 2 with lanes 1 and 3, and changing it would change the rounding.
  return sizeof(T) == 8 ? l[0] + l[1] : (l[0] + l[2]) + (l[1] + l[3]);
}

// Dot product with one vector accumulator whose lane 0 starts at the seed. For float with count 6,
// terms 0 to 3 go to the lanes, the lanes are reduced, and terms 4 and 5 are added one by one.
// Below one full vector the seed simply runs through the scalar loop.
template <class T>
T emu_group(T seed, nuo_int count, const std::function<T(nuo_int)> &term) {
  const int L = 16 / sizeof(T);
  T s = seed;
  nuo_int t = 0;
  if (count >= L) {
    T lane[4] = {seed, 0, 0, 0};
    for (; t + L <= count; t += L)
      for (int l = 0; l < L; ++l) lane[l] = lane[l] + term(t + l);
    s = lanes_reduce<T>(lane);
  }
  for (; t < count; ++t) s = s + term(t);
  return s;
}

// Dot product in steps of eight terms. With split, every second vector goes to a second
// accumulator: terms 4 to 7 for float, terms 2, 3, 6 and 7 for double. Without it one accumulator
// takes the vectors in turn.
template <class T>
T emu_single(T seed, nuo_int count, bool split, const std::function<T(nuo_int)> &term) {
  const int L = 16 / sizeof(T);
  T s = seed;
  nuo_int t = 0;
  if (count >= 8) {
    T a1[4] = {seed, 0, 0, 0}, a2[4] = {0, 0, 0, 0};
    for (; t + 8 <= count; t += 8)
      for (int v = 0; v < 8 / L; ++v)
        for (int l = 0; l < L; ++l) {
          T &acc = (split && (v % 2 == 1)) ? a2[l] : a1[l];
          acc = acc + term(t + v * L + l);
        }
    // The two accumulators are joined lane by lane before the lanes are reduced; reducing each one
    // first would round differently.
    if (split)
      for (int l = 0; l < L; ++l) a1[l] = a1[l] + a2[l];
    s = lanes_reduce<T>(a1);
  }
  for (; t < count; ++t) s = s + term(t);
  return s;
}

// Repeats the left kernel's arithmetic in place, one column of B at a time. Each sweep direction
// is chosen so that a row is read before it is overwritten. Alpha is not a parameter, so callers
// compare against a kernel run with alpha 1.
template <class T>
void emulate_left(bool upper, bool notrans, bool unit, nuo_int m, nuo_int n, const T *ap, T *b,
                  nuo_int ldb) {
  auto A = [&](nuo_int i, nuo_int j) { return ap[ppos(upper, m, i, j)]; };
  // A unit diagonal returns x without touching A(i, i), which holds NaN in the test data.
  auto d = [&](nuo_int i, T x) { return unit ? x : x * A(i, i); };
  for (nuo_int c = 0; c < n; ++c) {
    T *x = b + c * ldb;
    // Columns in full groups of four use the paired order, the rest the single-column order. With
    // n = 9, columns 0 to 7 are grouped and column 8 is single.
    const bool group = c < n / 4 * 4;
    if (notrans && upper && !group) {
      // Ascending p keeps x[p] at its input value until its own step, since the earlier steps
      // wrote rows below index p only.
      for (nuo_int p = 0; p < m; ++p) {
        const T v = x[p];
        for (nuo_int i = 0; i < p; ++i) x[i] = v * A(i, p) + x[i];
        x[p] = d(p, v);
      }
    } else if (notrans && !upper && !group) {
      for (nuo_int p = m - 1; p >= 0; --p) {
        const T v = x[p];
        for (nuo_int i = p + 1; i < m; ++i) x[i] = v * A(i, p) + x[i];
        x[p] = d(p, v);
      }
    } else if (notrans && upper) {
      nuo_int r = 0;
      for (; r + 1 < m; r += 2) {
        const T x0 = x[r], x1 = x[r + 1];
        // The two products are added to each other before x[i]. Two separate column updates would
        // give the same sum with different rounding.
        for (nuo_int i = 0; i < r; ++i) x[i] = (x0 * A(i, r) + x1 * A(i, r + 1)) + x[i];
        x[r] = x1 * A(r, r + 1) + d(r, x0);
        x[r + 1] = d(r + 1, x1);
      }
      if (m % 2) {
        const T v = x[m - 1];
        for (nuo_int i = 0; i < m - 1; ++i) x[i] = v * A(i, m - 1) + x[i];
        x[m - 1] = d(m - 1, v);
      }
    } else if (notrans) {
      // Pairs are taken from the bottom up, so an odd m leaves row 0 for last: m = 5 does rows 3
      // and 4, then 1 and 2, then 0.
      nuo_int r = m - 2;
      for (; r >= 0; r -= 2) {
        const T x0 = x[r], x1 = x[r + 1];
        for (nuo_int i = r + 2; i < m; ++i) x[i] = (x0 * A(i, r) + x1 * A(i, r + 1)) + x[i];
        x[r + 1] = d(r + 1, x1) + x0 * A(r + 1, r);
        x[r] = d(r, x0);
      }
      if (m % 2) {
        const T v = x[0];
        for (nuo_int i = 1; i < m; ++i) x[i] = v * A(i, 0) + x[i];
        x[0] = d(0, v);
      }
    } else if (upper) {
      nuo_int r = m - 2;
      for (; r >= 0; r -= 2) {
        const T x0 = x[r], x1 = x[r + 1];
        std::function<T(nuo_int)> t0 = [&](nuo_int p) { return A(p, r) * x[p]; };
        std::function<T(nuo_int)> t1 = [&](nuo_int p) { return A(p, r + 1) * x[p]; };
        // The dots cover rows 0 to r - 1, which this downward sweep has not changed yet. In a
        // single column the first row of the pair splits its accumulator and the second does not.
        const T s0 = group ? emu_group<T>(0, r, t0) : emu_single<T>(0, r, true, t0);
        const T s1 = group ? emu_group<T>(0, r, t1) : emu_single<T>(0, r, false, t1);
        x[r + 1] = d(r + 1, x1) + (x0 * A(r, r + 1) + s1);
        x[r] = d(r, x0) + s0;
      }
      // The added zero matters for the sign only: it turns a -0 product into +0, which the bitwise
      // comparison sees.
      if (m % 2) x[0] = sizeof(T) == 4 ? d(0, x[0]) + T(0) : d(0, x[0]);
    } else {
      nuo_int r = 0;
      for (; r + 1 < m; r += 2) {
        const T x0 = x[r], x1 = x[r + 1];
        // Here the diagonal and cross terms seed the dot product, while the upper case starts its
        // dots at 0 and adds those terms afterwards.
        const T i0 = x1 * A(r + 1, r) + d(r, x0), i1 = d(r + 1, x1);
        std::function<T(nuo_int)> t0 = [&](nuo_int t) { return A(r + 2 + t, r) * x[r + 2 + t]; };
        std::function<T(nuo_int)> t1 = [&](nuo_int t) {
          return A(r + 2 + t, r + 1) * x[r + 2 + t];
        };
        const nuo_int cnt = m - r - 2;
        x[r] = group ? emu_group<T>(i0, cnt, t0) : emu_single<T>(i0, cnt, true, t0);
        x[r + 1] = group ? emu_group<T>(i1, cnt, t1) : emu_single<T>(i1, cnt, false, t1);
      }
      if (m % 2) x[m - 1] = d(m - 1, x[m - 1]);
    }
  }
}

template <class T>
void direct_left() {
  std::mt19937 rng(62);
  for (const Case &c : all_cases()) {
    if (c.side != 'L') continue;
    // The orders lie on and around multiples of 4 and 8, where the emulated loops switch to their
    // scalar tails; the column counts give groups only, singles only and both.
    for (nuo_int m : {1, 2, 3, 4, 7, 8, 9, 16, 19})
      for (nuo_int n : {1, 3, 4, 5, 9}) {
        const nuo_int ldb = m + 1;
        const auto a = make_a<T>(c, m, m, rng);
        const auto ap = pack<T>(c, a, m, m);
        auto b = make_b<T>(m, n, ldb, rng), e = b;
        const T alpha = T(1);
        const char s[2] = {c.side, 0}, u[2] = {c.uplo, 0}, t[2] = {c.trans, 0},
                   d[2] = {c.diag, 0};
        if constexpr (sizeof(T) == 8)
          nuo_blas_dtpmm_kernel(s, u, t, d, &m, &n, &alpha, ap.data(), b.data(), &ldb);
        else
          nuo_blas_stpmm_kernel(s, u, t, d, &m, &n, &alpha, ap.data(), b.data(), &ldb);
        emulate_left<T>(c.uplo == 'U', c.trans == 'N', c.diag == 'U', m, n, ap.data(), e.data(),
                        ldb);
        int bad = 0;
        // The whole buffer is compared, padding included. Two NaNs count as equal whatever their
        // bits are.
        for (size_t i = 0; i < b.size(); ++i)
          bad += !(same_bits(b[i], e[i]) || (std::isnan(b[i]) && std::isnan(e[i])));
        EXPECT_EQ(bad, 0) << c.uplo << c.trans << c.diag << " m " << m << " n " << n;
      }
  }
}
TEST(TpmmKernels, DirectLeftBitwise) {
  direct_left<double>();
  direct_left<float>();
}

// Right side: whole-column updates with alpha folded into A.
template <class T>
void direct_right() {
  std::mt19937 rng(63);
  for (const Case &c : all_cases()) {
    if (c.side != 'R') continue;
    for (nuo_int n : {1, 2, 5, 9})
      for (T alpha : {T(1), T(0.625)}) {
        const nuo_int m = 7, ldb = 8;
        const auto a = make_a<T>(c, n, n, rng);
        const auto ap = pack<T>(c, a, n, n);
        auto b = make_b<T>(m, n, ldb, rng), e = b;
        const char s[2] = {c.side, 0}, u[2] = {c.uplo, 0}, t[2] = {c.trans, 0},
                   d[2] = {c.diag, 0};
        if constexpr (sizeof(T) == 8)
          nuo_blas_dtpmm_kernel(s, u, t, d, &m, &n, &alpha, ap.data(), b.data(), &ldb);
        else
          nuo_blas_stpmm_kernel(s, u, t, d, &m, &n, &alpha, ap.data(), b.data(), &ldb);
        const bool upper = c.uplo == 'U', unit = c.diag == 'U';
        auto A = [&](nuo_int i, nuo_int j) { return ap[ppos(upper, n, i, j)]; };
        // Alpha is multiplied into the element of A first and the product then meets B. A unit
        // diagonal becomes alpha itself.
        auto tj = [&](nuo_int j) { return unit ? alpha : A(j, j) * alpha; };
        for (nuo_int i = 0; i < m; ++i) {
          // The row is saved first because later columns still need input values of columns that
          // the loop has already replaced.
          std::vector<T> x(n);
          for (nuo_int j = 0; j < n; ++j) x[j] = e[i + j * ldb];
          for (nuo_int j = 0; j < n; ++j) {
            // Each sum starts with the diagonal term. In the transposed lower case the others
            // follow with falling p: column 3 adds columns 2, 1 and 0 in that order.
            T v = x[j] * tj(j);
            if (c.trans == 'N') {
              if (upper)
                for (nuo_int p = 0; p < j; ++p) v = x[p] * (A(p, j) * alpha) + v;
              else
                for (nuo_int p = j + 1; p < n; ++p) v = x[p] * (A(p, j) * alpha) + v;
            } else {
              // Transposed: column j is scaled at its own step and then
              // receives the pushes of the columns the sweep reaches later.
              if (upper)
                for (nuo_int p = j + 1; p < n; ++p) v = x[p] * (A(j, p) * alpha) + v;
              else
                for (nuo_int p = j - 1; p >= 0; --p) v = x[p] * (A(j, p) * alpha) + v;
            }
            e[i + j * ldb] = v;
          }
        }
        int bad = 0;
        for (size_t i = 0; i < b.size(); ++i)
          bad += !(same_bits(b[i], e[i]) || (std::isnan(b[i]) && std::isnan(e[i])));
        EXPECT_EQ(bad, 0) << c.uplo << c.trans << c.diag << " n " << n << " alpha " << alpha;
      }
  }
}
TEST(TpmmKernels, DirectRightBitwise) {
  direct_right<double>();
  direct_right<float>();
}

}  // namespace
