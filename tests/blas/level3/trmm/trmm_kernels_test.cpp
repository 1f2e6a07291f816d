// The triangular multiply kernels bitwise against scalar emulations of their
// fixed summation orders: narrow right kernels, the double small-row left
// kernel, the single left block kernels, the unbuffered double kernel; the
// packed triangle copy's layout and the packed block kernels with canaries.
#include <gtest/gtest.h>

#include <functional>

#include "blas/level3/trmm/trmm.h"
#include "blas/level3/trmm/trmm_test_util.h"

namespace {

using namespace trmm_test;

// Draws in double and casts to T, so both precisions follow the same random sequence for a given
// seed.
template <class T>
std::vector<T> random_vec(size_t n, std::mt19937 &rng) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<T> v(n);
  for (auto &x : v) x = static_cast<T>(u(rng));
  return v;
}

// Fills the part of a square array a kernel must not read with NaN.
template <class T>
void poison(std::vector<T> &a, nuo_int k, nuo_int lda, bool upper, bool unit) {
  // A NaN that is read spreads into the result and breaks the bit comparison. With a unit diagonal
  // the diagonal is poisoned too, since the kernel has to assume ones there.
  const T nan = std::numeric_limits<T>::quiet_NaN();
  for (nuo_int j = 0; j < k; ++j)
    for (nuo_int i = 0; i < k; ++i)
      if ((upper ? i > j : i < j) || (unit && i == j)) a[i + j * lda] = nan;
}

// ---- Narrow right kernels ---------------------------------------------------------------
enum Member { NU, NL, TU, TL };

// Computes B := alpha * B * op(A) one row at a time, repeating the order in which each kernel adds
// its products. The order depends on n, on the member and, in one single-precision case, on the
// row.
template <class T>
void emulate_right(Member mb, bool unit, nuo_int m, nuo_int n, T alpha, const T *a, nuo_int lda,
                   T *b, nuo_int ldb) {
  const bool one = alpha == T(1);
  const bool trans = mb == TU || mb == TL;
  // True when op(A) is upper triangular, that is for upper as stored or lower transposed. Column j
  // then takes its products from columns 0 to j, otherwise from j to n - 1.
  const bool low = mb == NU || mb == TL;
  auto op = [&](nuo_int k, nuo_int j) { return trans ? a[j + k * lda] : a[k + j * lda]; };
  // Keeps the input row, because the columns are overwritten in turn while later ones still need
  // the old values.
  std::vector<T> old(static_cast<size_t>(n));
  const nuo_int vec_rows = (sizeof(T) == 4) ? m / 4 * 4 : m;  // rows before the single-row steps
  for (nuo_int i = 0; i < m; ++i) {
    for (nuo_int k = 0; k < n; ++k) old[k] = b[i + k * ldb];
    for (nuo_int j = 0; j < n; ++j) {
      T d;
      if (unit)
        d = one ? old[j] : alpha * old[j];
      else
        d = (one && n <= 8 ? a[j + j * lda] : a[j + j * lda] * alpha) * old[j];
      // Alpha is applied to the element of A before the product with B. Scaling the finished
      // product instead could round differently.
      auto f = [&](nuo_int k) { return (one && n <= 8) ? op(k, j) : op(k, j) * alpha; };
      T acc;
      if (n <= 8) {
        const nuo_int k0 = low ? 0 : j, k1 = low ? j : n - 1;
        // In this one case the leftover rows add their first four products in pairs. With m = 6,
        // rows 0 to 3 are summed in sequence and rows 4 and 5 use the paired form.
        if (sizeof(T) == 4 && mb == NU && unit && one && j >= 4 && i >= vec_rows) {
          acc = (f(0) * old[0] + f(1) * old[1]) + (f(2) * old[2] + f(3) * old[3]);
          for (nuo_int k = 4; k < j; ++k) acc = acc + f(k) * old[k];
          acc = acc + d;
        } else {
          // Up to eight columns, the products are added with rising k and the diagonal term takes
          // its natural place: last when op(A) is upper, first otherwise.
          acc = (k0 == j) ? d : f(k0) * old[k0];
          for (nuo_int k = k0 + 1; k <= k1; ++k) acc = acc + ((k == j) ? d : f(k) * old[k]);
        }
      } else {
        // Beyond eight columns the diagonal term comes first. The TL member then walks back
        // towards column 0, while the others go upwards.
        acc = d;
        if (mb == TL)
          for (nuo_int k = j - 1; k >= 0; --k) acc = acc + f(k) * old[k];
        else if (low)
          for (nuo_int k = 0; k < j; ++k) acc = acc + f(k) * old[k];
        else
          for (nuo_int k = j + 1; k < n; ++k) acc = acc + f(k) * old[k];
      }
      b[i + j * ldb] = acc;
    }
  }
}

template <class T>
using Kernel = void (*)(const char *, const nuo_int *, const nuo_int *, const T *, const T *,
                        const nuo_int *, T *, const nuo_int *);

template <class T>
void right_kernels(const Kernel<T> (&ks)[4]) {
  std::mt19937 rng(30);
  for (int mb = 0; mb < 4; ++mb)
    for (bool unit : {false, true})
      for (T alpha : {T(1), T(-0.625)})
        for (nuo_int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 20, 40})
          for (nuo_int m = 1; m <= 17; ++m) {
            // One spare row in A and two in B, so a kernel that mixes up order and leading
            // dimension reads or writes the wrong elements.
            const nuo_int lda = n + 1, ldb = m + 2;
            std::vector<T> a = random_vec<T>(lda * n, rng);
            // The NU and TU members read the upper triangle, so the part below it is poisoned; for
            // the other two it is the part above.
            poison(a, n, lda, mb == NU || mb == TU, unit);
            std::vector<T> b = random_vec<T>(ldb * n, rng), e = b;
            ks[mb](unit ? "U" : "N", &m, &n, &alpha, a.data(), &lda, b.data(), &ldb);
            emulate_right<T>(Member(mb), unit, m, n, alpha, a.data(), lda, e.data(), ldb);
            int bad = 0;
            // The loop covers the padding rows too, so a write below row m is counted as an error.
            for (size_t i = 0; i < b.size(); ++i) bad += !same_bits(b[i], e[i]);
            EXPECT_EQ(bad, 0) << "member " << mb << " unit " << unit << " alpha " << alpha
                              << " m " << m << " n " << n;
          }
}

TEST(TrmmKernels, NarrowRightDouble) {
  // The table is indexed with the Member value, so its order must stay NU, NL, TU, TL.
  const Kernel<double> ks[4] = {nuo_blas_dtrmm_right_nu, nuo_blas_dtrmm_right_nl,
                                nuo_blas_dtrmm_right_tu, nuo_blas_dtrmm_right_tl};
  right_kernels<double>(ks);
}
TEST(TrmmKernels, NarrowRightSingle) {
  const Kernel<float> ks[4] = {nuo_blas_strmm_right_nu, nuo_blas_strmm_right_nl,
                               nuo_blas_strmm_right_tu, nuo_blas_strmm_right_tl};
  right_kernels<float>(ks);
}

// The two worked examples of the single narrow kernels' sum orders.
TEST(TrmmKernels, NarrowRightSingleExamples) {
  std::mt19937 rng(31);
  // nu, unit, alpha one, n = 6: pairwise first four products on a single row.
  {
    const nuo_int n = 6, lda = 6, ldb = 4;
    std::vector<float> a = random_vec<float>(36, rng), b1 = random_vec<float>(24, rng);
    auto A = [&](int k, int j) { return a[k + j * lda]; };
    // One row takes the single-row step and four rows fill a vector step, so the same row 0 is
    // added up in two different orders.
    for (nuo_int m : {1, 4}) {
      std::vector<float> b = b1;
      const float alpha = 1;
      nuo_blas_strmm_right_nu("U", &m, &n, &alpha, a.data(), &lda, b.data(), &ldb);
      const float *o = b1.data();
      float want;
      if (m == 1)
        want = (((A(0, 5) * o[0] + A(1, 5) * o[ldb]) + (A(2, 5) * o[2 * ldb] + A(3, 5) * o[3 * ldb])) +
                A(4, 5) * o[4 * ldb]) + o[5 * ldb];
      else
        want = ((((A(0, 5) * o[0] + A(1, 5) * o[ldb]) + A(2, 5) * o[2 * ldb]) + A(3, 5) * o[3 * ldb]) +
                A(4, 5) * o[4 * ldb]) + o[5 * ldb];
      // Element 5 * ldb is row 0 of the last column, the one that sums all six columns.
      EXPECT_TRUE(same_bits(b[5 * ldb], want)) << "m " << m;
    }
  }
  // tl, n = 10 (general path, decreasing k after the diagonal) against n = 8.
  {
    const nuo_int lda = 10, ldb = 1, m = 1;
    std::vector<float> a = random_vec<float>(100, rng), b0 = random_vec<float>(10, rng);
    auto A = [&](int k, int j) { return a[k + j * lda]; };
    const float alpha = 0.75f;
    // Ten columns take the general path and eight the narrow one. Column 4 has the same five
    // products in both, so the two expected values differ in nothing but the order of the sum.
    for (nuo_int n : {10, 8}) {
      std::vector<float> b = b0;
      nuo_blas_strmm_right_tl("N", &m, &n, &alpha, a.data(), &lda, b.data(), &ldb);
      float want;
      if (n == 10) {
        const float t = A(4, 4) * alpha;
        want = (((t * b0[4] + (A(4, 3) * alpha) * b0[3]) + (A(4, 2) * alpha) * b0[2]) +
                (A(4, 1) * alpha) * b0[1]) + (A(4, 0) * alpha) * b0[0];
      } else {
        want = (((((A(4, 0) * alpha) * b0[0] + (A(4, 1) * alpha) * b0[1]) + (A(4, 2) * alpha) * b0[2]) +
                 (A(4, 3) * alpha) * b0[3]) + (A(4, 4) * alpha) * b0[4]);
      }
      EXPECT_TRUE(same_bits(b[4], want)) << "n " << n;
    }
  }
}

TEST(TrmmKernels, NarrowRightEdgeCases) {
  // n <= 0: nothing is read (null pointers); m = 0: B untouched.
  const nuo_int zero = 0, neg = -3, four = 4, lda = 4, ldb = 4;
  // Only n is a valid pointer, so the kernel must test it before it loads another argument.
  nuo_blas_dtrmm_right_nu("N", nullptr, &zero, nullptr, nullptr, nullptr, nullptr, nullptr);
  nuo_blas_strmm_right_tl("N", nullptr, &neg, nullptr, nullptr, nullptr, nullptr, nullptr);
  std::vector<double> a(16, 2.0), b(16, 3.0);
  const double alpha = 2;
  nuo_blas_dtrmm_right_tu("N", &zero, &four, &alpha, a.data(), &lda, b.data(), &ldb);
  for (double x : b) EXPECT_EQ(x, 3.0);
  // Unit, n = 1, alpha one: no change; NaN alpha spreads everywhere.
  const nuo_int one_col = 1, m = 4;
  const double one = 1, nan = std::numeric_limits<double>::quiet_NaN();
  nuo_blas_dtrmm_right_nu("U", &m, &one_col, &one, a.data(), &lda, b.data(), &ldb);
  for (double x : b) EXPECT_EQ(x, 3.0);
  // A unit diagonal must still multiply by alpha. If it were skipped, the diagonal term alone
  // would keep the value 3, though other products might hide it; with n = 4 each column is
  // checked.
  nuo_blas_dtrmm_right_nl("U", &m, &four, &nan, a.data(), &lda, b.data(), &ldb);
  for (double x : b) EXPECT_TRUE(std::isnan(x));
}

// ---- Double small-row left kernel -----------------------------------------------------
TEST(TrmmKernels, LeftSmallDouble) {
  std::mt19937 rng(32);
  for (char uplo : {'U', 'L'})
    for (char trans : {'N', 'T'})
      for (bool unit : {false, true})
        for (double alpha : {1.0, -0.625})
          for (nuo_int m = 1; m <= 8; ++m)
            for (nuo_int n = 0; n <= 11; ++n) {
              const nuo_int lda = m + 1, ldb = m + 2;
              std::vector<double> a = random_vec<double>(lda * m, rng);
              poison(a, m, lda, uplo == 'U', unit);
              // The extra column keeps the buffer non-empty for n = 0 and catches writes past
              // column n.
              std::vector<double> b = random_vec<double>(ldb * (n + 1), rng), e = b;
              const char u[2] = {uplo, 0}, t[2] = {trans, 0};
              // Unlike the right kernels, this one takes both leading dimensions by value and puts
              // each before its array.
              nuo_blas_dtrmm_left_small("L", u, t, unit ? "U" : "N", &m, &n, &alpha, lda,
                                        a.data(), ldb, b.data());
              // Upper as stored and lower transposed both make op(A) upper, so row i then sums
              // from i to m - 1; otherwise it sums from 0 to i.
              const bool eupper = (uplo == 'U') == (trans == 'N');
              auto E = [&](nuo_int i, nuo_int k) {
                return trans == 'N' ? a[i + k * lda] : a[k + i * lda];
              };
              const bool one = alpha == 1.0;
              for (nuo_int j = 0; j < n; ++j) {
                std::vector<double> old(e.begin() + j * ldb, e.begin() + j * ldb + m);
                for (nuo_int i = 0; i < m; ++i) {
                  // One product of the row sum, with alpha applied to the element of A first. A
                  // unit diagonal is left unread because it holds NaN.
                  auto term = [&](nuo_int k) -> double {
                    if (k == i) {
                      if (unit) return one ? old[i] : alpha * old[i];
                      return (one ? E(i, i) : E(i, i) * alpha) * old[i];
                    }
                    return (one ? E(i, k) : E(i, k) * alpha) * old[k];
                  };
                  const nuo_int k0 = eupper ? i : 0, k1 = eupper ? m - 1 : i;
                  // The sum begins with the first product itself and goes on with rising k, so the
                  // diagonal term is first for an upper op(A) and last for a lower one.
                  double acc = term(k0);
                  for (nuo_int k = k0 + 1; k <= k1; ++k) acc = acc + term(k);
                  e[i + j * ldb] = acc;
                }
              }
              int bad = 0;
              for (size_t i = 0; i < b.size(); ++i) bad += !same_bits(b[i], e[i]);
              EXPECT_EQ(bad, 0) << uplo << trans << unit << " alpha " << alpha << " m " << m
                                << " n " << n;
            }
}

// ---- Single left block kernels ----------------------------------------------------------
// Dot product over count rows: W-row steps in four lanes (W = 8: two halves
// added lane by lane), lanes (l0 + l2) + (l1 + l3), then single rows.
float emulate_dot(int w, nuo_int count, const float *x, const float *y) {
  nuo_int k = 0;
  float s = 0;
  if (count >= w) {
    float l[4], h[4];
    const nuo_int steps = count / w;
    for (nuo_int st = 0; st < steps; ++st)
      for (int j = 0; j < 4; ++j) {
        const float p = x[st * w + j] * y[st * w + j];
        // The first step stores the product instead of adding it to zero, which keeps the sign of
        // a -0 product. The bitwise comparison would notice the difference.
        l[j] = st == 0 ? p : l[j] + p;
        if (w == 8) {
          const float q = x[st * w + 4 + j] * y[st * w + 4 + j];
          h[j] = st == 0 ? q : h[j] + q;
        }
      }
    // For eight-row steps the halves are joined lane by lane before the four lanes are reduced.
    // With count = 9, rows 0 to 7 go through the lanes and row 8 is added at the end.
    if (w == 8)
      for (int j = 0; j < 4; ++j) l[j] = l[j] + h[j];
    s = (l[0] + l[2]) + (l[1] + l[3]);
    k = steps * w;
  } else if (count > 0) {
    // Too few rows for one step: the sum starts from the first product, not from 0, again to
    // preserve a -0. With w = 8 this covers counts up to 7.
    s = x[0] * y[0];
    k = 1;
  }
  for (; k < count; ++k) s = s + x[k] * y[k];
  return s;
}

// Multiplies in place without alpha. Untransposed cases push each row of B into the others;
// transposed cases handle two rows at a time, each with a dot product over rows not yet changed.
void emulate_sleft(bool upper, bool notrans, bool unit, nuo_int m, nuo_int n, const float *a,
                   nuo_int lda, float *b, nuo_int ldb) {
  auto A = [&](nuo_int i, nuo_int j) { return a[i + j * lda]; };
  for (nuo_int c = 0; c < n; ++c) {
    float *bc = b + c * ldb;
    // Columns in full groups of four use four-row dot steps, the remaining columns eight-row
    // steps. For n = 6, columns 4 and 5 take the wider step.
    const int w = c < n / 4 * 4 ? 4 : 8;
    if (notrans && upper) {
      for (nuo_int k = 0; k < m; ++k) {
        const float bk = bc[k];
        for (nuo_int i = 0; i < k; ++i) bc[i] = bc[i] + bk * A(i, k);
        if (!unit) bc[k] = A(k, k) * bk;
      }
    } else if (notrans) {
      for (nuo_int k = m - 1; k >= 0; --k) {
        const float bk = bc[k];
        for (nuo_int i = k + 1; i < m; ++i) bc[i] = bc[i] + bk * A(i, k);
        if (!unit) bc[k] = A(k, k) * bk;
      }
    } else if (upper) {
      nuo_int p = m - 2;
      for (; p >= 0; p -= 2) {
        const float b0 = bc[p], b1 = bc[p + 1];
        float v0 = unit ? b0 : A(p, p) * b0;
        float v1 = (unit ? b1 : A(p + 1, p + 1) * b1) + A(p, p + 1) * b0;
        // With p = 0 there is nothing to add, and adding the dot's 0 anyway would turn a -0 into
        // +0.
        if (p > 0) {
          v0 = v0 + emulate_dot(w, p, &a[p * lda], bc);
          v1 = v1 + emulate_dot(w, p, &a[(p + 1) * lda], bc);
        }
        bc[p] = v0;
        bc[p + 1] = v1;
      }
      // For odd m the pairs end at p = -1 and row 0 is left with its diagonal factor alone: m = 5
      // visits p = 3 and 1. For even m the loop ends at -2.
      if (p == -1 && !unit) bc[0] = A(0, 0) * bc[0];
    } else {
      nuo_int p = 0;
      for (; p + 1 < m; p += 2) {
        const float b0 = bc[p], b1 = bc[p + 1];
        const nuo_int cnt = m - p - 2;
        float v0 = (unit ? b0 : A(p, p) * b0) + A(p + 1, p) * b1;
        float v1 = unit ? b1 : A(p + 1, p + 1) * b1;
        if (cnt > 0) {
          v0 = v0 + emulate_dot(w, cnt, &a[p + 2 + p * lda], bc + p + 2);
          v1 = v1 + emulate_dot(w, cnt, &a[p + 2 + (p + 1) * lda], bc + p + 2);
        }
        bc[p] = v0;
        bc[p + 1] = v1;
      }
      // An odd m leaves the last row, which has only its diagonal element to meet.
      if (p < m && !unit) bc[p] = A(p, p) * bc[p];
    }
  }
}

TEST(TrmmKernels, SingleLeftBlocks) {
  std::mt19937 rng(33);
  for (bool upper : {true, false})
    for (bool notrans : {true, false})
      for (bool unit : {false, true})
        for (nuo_int m = 1; m <= 17; ++m)
          for (nuo_int n = 1; n <= 9; ++n) {
            const nuo_int lda = m + 3, ldb = m + 1;
            std::vector<float> a = random_vec<float>(lda * m, rng);
            poison(a, m, lda, upper, unit);
            std::vector<float> b = random_vec<float>(ldb * n, rng), e = b;
            const auto k = upper ? (notrans ? nuo_blas_strmm_left_nu : nuo_blas_strmm_left_tu)
                                 : (notrans ? nuo_blas_strmm_left_nl : nuo_blas_strmm_left_tl);
            // Alpha is passed as null, so these four kernels must not read it.
            k(unit ? "U" : "N", &m, &n, nullptr, a.data(), &lda, b.data(), &ldb);
            emulate_sleft(upper, notrans, unit, m, n, a.data(), lda, e.data(), ldb);
            int bad = 0;
            for (size_t i = 0; i < b.size(); ++i) bad += !same_bits(b[i], e[i]);
            EXPECT_EQ(bad, 0) << upper << notrans << unit << " m " << m << " n " << n;
          }
}

// ---- Unbuffered double kernel -------------------------------------------------------------
double emulate_dot_rule(double t, nuo_int len, const double *x, const double *y) {
  // Dot product that starts from t. In steps of eight, four two-lane accumulators take two
  // elements each, with t in the very first lane. They are added in pairs, the two lanes are
  // joined, and the remaining elements follow one by one.
  nuo_int k = 0;
  if (len >= 8) {
    double l[4][2] = {{t, 0}, {0, 0}, {0, 0}, {0, 0}};
    for (; k + 8 <= len; k += 8)
      for (int g = 0; g < 4; ++g)
        for (int h = 0; h < 2; ++h) l[g][h] = l[g][h] + x[k + 2 * g + h] * y[k + 2 * g + h];
    const double lo = (l[0][0] + l[1][0]) + (l[2][0] + l[3][0]);
    const double hi = (l[0][1] + l[1][1]) + (l[2][1] + l[3][1]);
    t = lo + hi;
  }
  for (; k < len; ++k) t = t + x[k] * y[k];
  return t;
}

TEST(TrmmKernels, UnbufferedLeftTransposedDots) {
  std::mt19937 rng(34);
  for (bool upper : {true, false})
    for (bool unit : {false, true})
      for (nuo_int m : {1, 7, 8, 9, 16, 17, 25}) {
        const nuo_int n = 3, lda = m + 1, ldb = m;
        std::vector<double> a = random_vec<double>(lda * m, rng);
        poison(a, m, lda, upper, unit);
        std::vector<double> b = random_vec<double>(ldb * n, rng), e = b;
        const double alpha = 0.375;
        nuo_blas_dtrmm_nobuf("L", upper ? "U" : "L", "T", unit ? "U" : "N", &m, &n, &alpha,
                             a.data(), &lda, b.data(), &ldb);
        for (nuo_int j = 0; j < n; ++j) {
          double *bj = e.data() + j * ldb;
          for (nuo_int s = 0; s < m; ++s) {
            // The upper case runs from the last row up and the lower case from the first row down,
            // so each dot reads rows of B that still hold their input.
            const nuo_int i = upper ? m - 1 - s : s;
            double t = bj[i];
            if (!unit) t = t * a[i + i * lda];
            t = upper ? emulate_dot_rule(t, i, &a[i * lda], bj)
                      : emulate_dot_rule(t, m - i - 1, &a[i + 1 + i * lda], bj + i + 1);
            // Alpha scales the finished sum once here, unlike in the narrow kernels, where it goes
            // into the elements of A.
            bj[i] = t * alpha;
          }
        }
        for (size_t i = 0; i < b.size(); ++i) EXPECT_TRUE(same_bits(b[i], e[i])) << m;
      }
}

TEST(TrmmKernels, UnbufferedSkipsZeroRowsAndClearsOnZeroAlpha) {
  // Left, untransposed: a zero element of B never reads its column of A.
  const nuo_int m = 3, n = 1, lda = 3, ldb = 3;
  const double inf = std::numeric_limits<double>::infinity();
  // If the zero in row 1 of B were multiplied, 0 times infinity would make b[0] NaN. Skipping it
  // leaves 1 * 1 + 2 * 2 = 5 in row 0 and 3 * 2 = 6 in row 1.
  std::vector<double> a = {1, 0, 0, inf, 1, 0, 2, 3, 1};  // column 1 holds inf above the diagonal
  std::vector<double> b = {1, 0, 2};
  const double alpha = 1;
  nuo_blas_dtrmm_nobuf("L", "U", "N", "N", &m, &n, &alpha, a.data(), &lda, b.data(), &ldb);
  EXPECT_EQ(b[0], 1 + 2 * 2.0);
  EXPECT_EQ(b[1], 3 * 2.0);
  EXPECT_EQ(b[2], 2.0);
  std::vector<double> c(9, std::numeric_limits<double>::quiet_NaN());
  const double zero = 0;
  const nuo_int three = 3;
  // A is null, so alpha zero must be handled before A is read, and the NaN contents of B must be
  // replaced by +0 and not scaled.
  nuo_blas_dtrmm_nobuf("R", "U", "N", "N", &three, &three, &zero, nullptr, &lda, c.data(), &ldb);
  for (double x : c) EXPECT_TRUE(same_bits(x, 0.0));
}

// ---- Packed triangle copy and block kernels ---------------------------------------------
TEST(TrmmKernels, TriangleCopyLayout) {
  const nuo_int s = 8, lda = 9;
  std::vector<double> a(lda * s);
  // Each element of the upper triangle has its own value, and the lower part holds -1, so a
  // misplaced or wrongly read element shows up.
  for (nuo_int j = 0; j < s; ++j)
    for (nuo_int i = 0; i < s; ++i) a[i + j * lda] = (i <= j) ? 10.0 * i + j + 1 : -1;
  auto A = [&](int i, int j) { return a[i + j * lda]; };
  std::vector<double> d(50, 99.0);
  nuo_blas_dtrmm_copy("U", "N", "N", &s, a.data(), &lda, d.data());
  // The first diagonal block takes 12 doubles: its columns are stored one after the other, and a
  // zero fills columns 0 and 2 up to an even length.
  std::vector<double> want = {A(0, 0), 0, A(0, 1), A(1, 1), A(0, 2), A(1, 2), A(2, 2), 0,
                              A(0, 3), A(1, 3), A(2, 3), A(3, 3)};
  // The 4 by 4 block to the right of the first diagonal block follows in column order, 16 doubles.
  // With the second diagonal block the total is 12 + 16 + 12 = 40.
  for (int c = 4; c < 8; ++c)
    for (int r = 0; r < 4; ++r) want.push_back(A(r, c));
  for (double x : {A(4, 4), 0.0, A(4, 5), A(5, 5), A(4, 6), A(5, 6), A(6, 6), 0.0, A(4, 7),
                   A(5, 7), A(6, 7), A(7, 7)})
    want.push_back(x);
  ASSERT_EQ(want.size(), 40u);
  for (size_t i = 0; i < 40; ++i) EXPECT_TRUE(same_bits(d[i], want[i])) << i;
  EXPECT_EQ(d[40], 99.0);
  // Unit: 1.0 on the diagonal, the diagonal of A never read.
  std::vector<double> an = a;
  // With NaN on the diagonal, a copy that read it instead of writing 1 would fail. Positions 0, 3
  // and 39 are three of the diagonal slots.
  for (nuo_int i = 0; i < s; ++i) an[i + i * lda] = std::numeric_limits<double>::quiet_NaN();
  nuo_blas_dtrmm_copy("u", "n", "u", &s, an.data(), &lda, d.data());
  EXPECT_EQ(d[0], 1.0);
  EXPECT_EQ(d[3], 1.0);
  EXPECT_EQ(d[39], 1.0);
  // Reverse forms: S(i, j) = A(s-1-j, s-1-i) for upper transposed.
  nuo_blas_dtrmm_copy("U", "T", "N", &s, a.data(), &lda, d.data());
  EXPECT_EQ(d[0], A(7, 7));
  EXPECT_EQ(d[2], A(6, 7));
  EXPECT_EQ(d[12], A(3, 7));  // S(0, 4)
  // Order 64: 2112 doubles, +0 fillers.
  const nuo_int s64 = 64;
  // With q = s / 4 the size is 8 * q * q + 4 * q; q = 16 gives 2048 + 64 = 2112. The one extra
  // element is a canary.
  std::vector<double> big(64 * 64, 1.5), out(2113, -7.0);
  nuo_blas_dtrmm_copy("L", "N", "N", &s64, big.data(), &s64, out.data());
  EXPECT_EQ(out[2111], 1.5);
  EXPECT_EQ(out[2112], -7.0);
  EXPECT_TRUE(same_bits(out[1], 0.0));
  EXPECT_TRUE(same_bits(out[7], 0.0));
}

TEST(TrmmKernels, PackedBlockKernelsWithCanaries) {
  std::mt19937 rng(35);
  for (bool fwd : {true, false})
    for (nuo_int m : {4, 8, 12, 64})
      for (nuo_int n : {0, 4, 8, 20}) {
        // S as a full upper triangle, packed through the copy.
        std::vector<double> sfull = random_vec<double>(m * m, rng);
        // Room for q diagonal blocks of 12 and q * (q - 1) / 2 square blocks of 16, where q = m /
        // 4, plus one spare element. For m = 12 that is 36 + 48 = 84.
        std::vector<double> packed(8 * (m / 4) * (m / 4) + 4 * (m / 4) + 1);
        nuo_blas_dtrmm_copy("U", "N", "N", &m, sfull.data(), &m, packed.data());
        // Three padding rows and one extra column surround the block, so writes past row m or
        // column n land on known values.
        const nuo_int ldb = m + 3, cols = n + 1;
        std::vector<double> b = random_vec<double>(ldb * cols, rng), b0 = b;
        // The reverse kernel gets the address of the last row, because its operand row 0 is row m
        // - 1 of B.
        double *bp = fwd ? b.data() : b.data() + (m - 1);
        std::vector<double> work(16, 0.0);
        const nuo_int unit = 0;
        if (fwd)
          nuo_blas_dtrmm_packed_kernel_fwd(&m, &n, packed.data(), work.data(), bp, &ldb, &unit);
        else
          nuo_blas_dtrmm_packed_kernel_rev(&m, &n, packed.data(), work.data(), bp, &ldb, &unit);
        for (nuo_int j = 0; j < cols; ++j)
          for (nuo_int r = 0; r < ldb; ++r) {
            const double got = b[r + j * ldb];
            if (j >= n || r >= m) {
              EXPECT_TRUE(same_bits(got, b0[r + j * ldb])) << "canary " << r << "," << j;
              continue;
            }
            // Operand row p is row p (fwd) or row m-1-p (rev).
            const nuo_int p = fwd ? r : m - 1 - r;
            // The second sum collects the magnitudes of the products. It scales the error bound,
            // so cancellation in the true result does not make the test too strict.
            long double want = 0, sa = 0;
            for (nuo_int c = p; c < m; ++c) {
              const nuo_int rc = fwd ? c : m - 1 - c;
              // The operands come from the saved b0, since the kernel has already overwritten b. S
              // starts at column p because it is upper triangular.
              const long double t = (long double)sfull[p + c * m] * b0[rc + j * ldb];
              want += t;
              sa += std::fabs(t);
            }
            // The allowance grows with the order of S: for m = 4 it is 8 * 1.2e-16 times the sum
            // of magnitudes. A NaN result fails the comparison as well.
            EXPECT_LE(std::fabs(got - want), 2 * m * 1.2e-16 * sa) << r << "," << j;
          }
      }
}

}  // namespace
