// dtrsm and strsm (unchecked entries) over the sixteen option cases: the
// residual against a long-double product on well-conditioned triangles,
// exact data solved bitwise, the frame and no-frame paths, NaN in the parts
// that must not be read, alpha 0 and NaN alpha, the refused work block.
#include <gtest/gtest.h>

#include <string>

#include "blas/level3/trmm/trmm_test_util.h"
#include "blas/level3/trsm/trsm.h"
#include "service/test_hooks.h"

namespace {

using namespace trmm_test;

// The element size picks the entry, 8 bytes for dtrsm and otherwise strsm. All pointers pass
// through untouched, so a test can hand in a null A where A must not be read.
template <class T>
void run(const Case &c, const nuo_int *m, const nuo_int *n, const T *alpha, const T *a,
         const nuo_int *lda, T *b, const nuo_int *ldb) {
  const char s[2] = {c.side, 0}, u[2] = {c.uplo, 0}, t[2] = {c.trans, 0}, d[2] = {c.diag, 0};
  if constexpr (sizeof(T) == 8)
    nuo_blas_dtrsm_internal(s, u, t, d, m, n, alpha, a, lda, b, ldb);
  else
    nuo_blas_strsm_internal(s, u, t, d, m, n, alpha, a, lda, b, ldb);
}

// A well-conditioned triangle: diagonal of magnitude 1..2, off-diagonal
// entries below 1/k in magnitude; NaN outside the triangle and on a unit
// diagonal.
template <class T>
std::vector<T> make_tri(const Case &c, nuo_int k, nuo_int lda, std::mt19937 &rng) {
  std::vector<T> a = make_a<T>(c, k, lda, rng);
  std::uniform_real_distribution<double> u(1.0, 2.0);
  for (nuo_int j = 0; j < k; ++j)
    for (nuo_int i = 0; i < k; ++i) {
      // Only entries that are not NaN are rescaled, so the poisoned positions from make_a survive.
      // Division by k keeps the off-diagonal sum of a row below 1, the smallest diagonal
      // magnitude, and that dominance stops substitution from amplifying rounding errors.
      T &x = a[i + j * lda];
      if (std::isnan(x)) continue;
      if (i == j)
        x = static_cast<T>((rng() & 1) ? u(rng) : -u(rng));
      else
        x = static_cast<T>(x / k);
    }
  return a;
}

// Residual check: |op(A)*X - alpha*B0| (or X*op(A)) within the backward
// error bound of a triangular solve; rows beyond m stay NaN.
template <class T>
int check_solution(const Case &c, nuo_int m, nuo_int n, T alpha, const std::vector<T> &a,
                   nuo_int lda, const std::vector<T> &b0, const std::vector<T> &x, nuo_int ldb,
                   const std::string &where) {
  const nuo_int k = c.side == 'L' ? m : n;
  const long double eps = std::numeric_limits<T>::epsilon();
  int bad = 0;
  for (nuo_int j = 0; j < n; ++j) {
    for (nuo_int i = 0; i < m; ++i) {
      long double s = 0, sa = 0;
      nuo_int lo, hi;
      // The product is summed only from lo to hi. An index that reached a poisoned entry of A
      // would turn the whole residual into NaN.
      inner_range(c, k, i, j, lo, hi);
      for (nuo_int p = lo; p < hi; ++p) {
        const long double t = (c.side == 'L') ? op_a(c, a.data(), lda, i, p) * x[p + j * ldb]
                                              : x[i + p * ldb] * op_a(c, a.data(), lda, p, j);
        s += t;
        sa += std::fabs(t);
      }
      const long double rhs = static_cast<long double>(alpha) * b0[i + j * ldb];
      const long double r = std::fabs(s - rhs);
      // The bound scales with the sum of magnitudes and not with the result, so cancellation in
      // the product does not tighten it. For k = 13 it is 8 * 17 = 136 epsilons of that sum.
      const long double bound = 8.0L * (k + 4) * eps * (sa + std::fabs(rhs)) +
                                std::numeric_limits<T>::denorm_min();
      // Written as a negated comparison so that a NaN residual counts as bad; r > bound would be
      // false for NaN and let it pass.
      if (!(r <= bound)) {
        // Messages stop after three bad elements, but the count goes on, so the caller still sees
        // how many failed.
        if (bad < 3)
          ADD_FAILURE() << where << " " << c.side << c.uplo << c.trans << c.diag << " m=" << m
                        << " n=" << n << " (" << i << "," << j << ") residual " << (double)r
                        << " bound " << (double)bound;
        ++bad;
      }
    }
    for (nuo_int i = m; i < ldb; ++i)
      if (!std::isnan(x[i + j * ldb])) {
        if (bad < 3) ADD_FAILURE() << where << " row " << i << " beyond m written";
        ++bad;
      }
  }
  return bad;
}

template <class T>
int solve_case(const Case &c, nuo_int m, nuo_int n, T alpha, std::mt19937 &rng,
               const std::string &where) {
  const nuo_int k = c.side == 'L' ? m : n;
  // Both leading dimensions exceed the used rows, by one in A and two in B, so a solve that mixes
  // them up with m or n picks up padding.
  const nuo_int lda = k + 1, ldb = m + 2;
  const std::vector<T> a = make_tri<T>(c, k, lda, rng);
  const std::vector<T> b0 = make_b<T>(m, n, ldb, rng);
  // The solve overwrites B in place; b0 must be kept because the residual is measured against the
  // original right-hand side.
  std::vector<T> x = b0;
  run<T>(c, &m, &n, &alpha, a.data(), &lda, x.data(), &ldb);
  return check_solution<T>(c, m, n, alpha, a, lda, b0, x, ldb, where);
}

struct Size {
  nuo_int m, n;
};

std::vector<Size> sizes() {
  // The orders sit on and beside 16, 32, 64, 128 and 256. Pairing each with 13 both ways gives a
  // triangle of that order on the left and on the right. Squares stop at 129 to bound the run
  // time.
  const nuo_int list[] = {1, 8, 15, 16, 31, 32, 33, 63, 64, 127, 128, 129, 255, 256};
  std::vector<Size> v;
  for (nuo_int s : list) {
    v.push_back({s, 13});
    v.push_back({13, s});
    if (s <= 129) v.push_back({s, s});
  }
  v.push_back({256, 40});
  v.push_back({40, 256});
  return v;
}

template <class T>
void table(bool frame) {
  std::mt19937 rng(40);
  NuoTestHooksReset reset;
  if (!frame) nuo_test_force_frame_ready(1, 0);
  int idx = 0;
  for (const Case &c : all_cases())
    for (const Size &sz : sizes()) {
      // Alpha is 1 for every third problem and -0.75 otherwise. sizes() yields 42 entries, a
      // multiple of 3, so a given size gets the same alpha in all option cases.
      const T alpha = (idx++ % 3 == 0) ? T(1) : T(-0.75);
      EXPECT_EQ(solve_case<T>(c, sz.m, sz.n, alpha, rng, frame ? "frame" : "no frame"), 0);
    }
}

TEST(TrsmTable, DoubleFrame) { table<double>(true); }
TEST(TrsmTable, SingleFrame) { table<float>(true); }
TEST(TrsmTable, DoubleNoFrame) { table<double>(false); }
TEST(TrsmTable, SingleNoFrame) { table<float>(false); }

// n = 1999 and 2000 on the right (the first triangle block grows to 256),
// and more than 1000 columns on the left (two strips).
template <class T>
void wide() {
  std::mt19937 rng(41);
  for (const Case &c : all_cases()) {
    if (c.side == 'R') {
      // On the right the triangle has order n, so two rows of B are enough to reach the large
      // orders cheaply.
      EXPECT_EQ(solve_case<T>(c, 2, 1999, T(1), rng, "wide"), 0);
      EXPECT_EQ(solve_case<T>(c, 2, 2000, T(0.5), rng, "wide"), 0);
    } else {
      EXPECT_EQ(solve_case<T>(c, 37, 1100, T(1), rng, "wide"), 0);
    }
  }
}
TEST(TrsmTable, WideDouble) { wide<double>(); }
TEST(TrsmTable, WideSingle) { wide<float>(); }

// Exact data: small integers with power-of-two diagonals; B = op(A)*X is
// formed exactly, so the solve must return X exactly (a zero may come back
// with either sign: 0 / -2 is -0).
template <class T>
void exact() {
  std::mt19937 rng(42);
  // Dividing by these diagonals is exact. At order 70 a right-hand side is at most 69 * 2 * 3 + 4
  // * 3 = 426 in magnitude and a multiple of 0.5, which float also holds without rounding.
  const T pow2[] = {1, -1, 2, -2, T(0.5), T(-0.5), 4};
  for (const Case &c : all_cases())
    for (nuo_int sz : {1, 5, 8, 17, 33, 64, 70}) {
      const nuo_int m = c.side == 'L' ? sz : 11, n = c.side == 'L' ? 9 : sz;
      const nuo_int k = sz, lda = k + 3, ldb = m + 1;
      // All of A starts as NaN, including three padding rows; only the strict triangle and a
      // non-unit diagonal are filled in below.
      std::vector<T> a(lda * k, std::numeric_limits<T>::quiet_NaN());
      for (nuo_int j = 0; j < k; ++j)
        for (nuo_int i = 0; i < k; ++i) {
          const bool in = (c.uplo == 'U') ? i < j : i > j;
          // The conversion to int comes before the subtraction, since an unsigned 0 - 2 would
          // wrap. The values run from -2 to 2.
          if (in) a[i + j * lda] = T(int(rng() % 5) - 2);
          if (i == j && c.diag == 'N') a[i + j * lda] = pow2[rng() % 7];
        }
      std::vector<T> x(ldb * n, std::numeric_limits<T>::quiet_NaN());
      for (nuo_int j = 0; j < n; ++j)
        for (nuo_int i = 0; i < m; ++i) x[i + j * ldb] = T(int(rng() % 7) - 3);
      // B starts as a copy of X so that its padding row keeps the NaN that the final comparison
      // expects there.
      std::vector<T> b = x;
      for (nuo_int j = 0; j < n; ++j)
        for (nuo_int i = 0; i < m; ++i) {
          long double s = 0;
          // This sum covers all p, unlike the residual check, so it relies on op_a giving 0
          // outside the triangle and 1 on a unit diagonal instead of the stored NaN.
          for (nuo_int p = 0; p < k; ++p)
            s += (c.side == 'L') ? op_a(c, a.data(), lda, i, p) * x[p + j * ldb]
                                 : x[i + p * ldb] * op_a(c, a.data(), lda, p, j);
          b[i + j * ldb] = static_cast<T>(s);
        }
      for (int frame = 0; frame < 2; ++frame) {
        NuoTestHooksReset reset;
        if (frame == 0) nuo_test_force_frame_ready(1, 0);
        std::vector<T> y = b;
        const T one = 1;
        run<T>(c, &m, &n, &one, a.data(), &lda, y.data(), &ldb);
        int bad = 0;
        // The whole storage is compared, padding included. Equality accepts zeros of either sign,
        // and NaN must meet NaN.
        for (size_t i = 0; i < y.size(); ++i)
          bad += !(y[i] == x[i] || (std::isnan(y[i]) && std::isnan(x[i])));
        EXPECT_EQ(bad, 0) << c.side << c.uplo << c.trans << c.diag << " order " << sz
                          << " frame " << frame;
      }
    }
}
TEST(TrsmTable, ExactDataDouble) { exact<double>(); }
TEST(TrsmTable, ExactDataSingle) { exact<float>(); }

template <class T>
void alpha_rules() {
  for (const Case &c : all_cases()) {
    const nuo_int m = 9, n = 11, ldb = 12, lda = 12;
    const char s[2] = {c.side, 0}, u[2] = {c.uplo, 0}, t[2] = {c.trans, 0}, d[2] = {c.diag, 0};
    (void)s, (void)u, (void)t, (void)d;
    for (T zero : {T(0), T(-0.0)}) {
      std::vector<T> b(ldb * n, std::numeric_limits<T>::quiet_NaN());
      // B holds NaN and A is null, so the zeros can come only from storing them: scaling would
      // leave NaN, and reading A would fault. The bit comparison asks for +0 even when alpha is
      // -0.
      run<T>(c, &m, &n, &zero, static_cast<const T *>(nullptr), &lda, b.data(), &ldb);
      for (nuo_int j = 0; j < n; ++j) {
        for (nuo_int i = 0; i < m; ++i) EXPECT_TRUE(same_bits(b[i + j * ldb], T(0)));
        for (nuo_int i = m; i < ldb; ++i) EXPECT_TRUE(std::isnan(b[i + j * ldb]));
      }
    }
    // NaN alpha: every element NaN.
    std::vector<T> a(lda * 12, T(1)), b(ldb * n, T(1));
    const T nan = std::numeric_limits<T>::quiet_NaN();
    run<T>(c, &m, &n, &nan, a.data(), &lda, b.data(), &ldb);
    for (nuo_int j = 0; j < n; ++j)
      for (nuo_int i = 0; i < m; ++i) EXPECT_TRUE(std::isnan(b[i + j * ldb]));
    // Empty: untouched, A not read.
    for (nuo_int mm : {0, -1, 3})
      for (nuo_int nn : {0, -2, 3}) {
        // Skips the one pair with both sizes positive; the other eight have at least one zero or
        // negative size.
        if (mm > 0 && nn > 0) continue;
        std::vector<T> e(16, T(7));
        const T two = 2;
        run<T>(c, &mm, &nn, &two, static_cast<const T *>(nullptr), &lda, e.data(), &ldb);
        for (T v : e) EXPECT_EQ(v, T(7));
      }
  }
}
TEST(TrsmTable, AlphaZeroNanAndEmpty) {
  alpha_rules<double>();
  alpha_rules<float>();
}

// Lower-case letters and transa C behave as upper case and T.
TEST(TrsmTable, LettersFoldAndCMeansT) {
  std::mt19937 rng(43);
  for (const Case &c : all_cases()) {
    // Only the transposed cases matter here, because the second call passes c and must match T.
    if (c.trans != 'T') continue;
    const nuo_int m = 37, n = 29, k = c.side == 'L' ? m : n, lda = k, ldb = m;
    const auto a = make_tri<double>(c, k, lda, rng);
    const auto b0 = make_b<double>(m, n, ldb, rng);
    auto b1 = b0, b2 = b0;
    const double alpha = 1.5;
    const char s[2] = {c.side, 0}, u[2] = {c.uplo, 0}, d[2] = {c.diag, 0};
    // Setting bit 0x20 lowers an ASCII letter, as in L 0x4C to l 0x6C.
    const char sl[2] = {char(c.side | 0x20), 0}, ul[2] = {char(c.uplo | 0x20), 0},
               dl[2] = {char(c.diag | 0x20), 0};
    nuo_blas_dtrsm_internal(s, u, "T", d, &m, &n, &alpha, a.data(), &lda, b1.data(), &ldb);
    nuo_blas_dtrsm_internal(sl, ul, "c", dl, &m, &n, &alpha, a.data(), &lda, b2.data(), &ldb);
    for (size_t i = 0; i < b1.size(); ++i) EXPECT_TRUE(same_bits(b1[i], b2[i]));
  }
}

// The work block refused: the plain kernel's solution, bit for bit.
TEST(TrsmTable, RefusedWorkBlockTakesPlainKernel) {
  std::mt19937 rng(44);
  for (const Case &c : all_cases()) {
    const nuo_int m = 45, n = 38, k = c.side == 'L' ? m : n, lda = k, ldb = m;
    const auto a = make_tri<double>(c, k, lda, rng);
    const auto b0 = make_b<double>(m, n, ldb, rng);
    auto b1 = b0, b2 = b0;
    const double alpha = -1.25;
    const char s[2] = {c.side, 0}, u[2] = {c.uplo, 0}, t[2] = {c.trans, 0}, d[2] = {c.diag, 0};
    {
      NuoTestHooksReset reset;
      // Refusal starts with the first request. The inner scope ends the hook before the reference
      // solve runs.
      nuo_test_alloc_fail(0, -1);
      nuo_blas_dtrsm_internal(s, u, t, d, &m, &n, &alpha, a.data(), &lda, b1.data(), &ldb);
      // One request in total: after the refusal the entry does not ask again for a smaller block.
      EXPECT_EQ(nuo_test_alloc_count(), 1);
    }
    nuo_blas_dtrsm_general(s, u, t, d, &m, &n, &alpha, a.data(), &lda, b2.data(), &ldb);
    for (size_t i = 0; i < b1.size(); ++i) EXPECT_TRUE(same_bits(b1[i], b2[i]));
  }
}

}  // namespace
