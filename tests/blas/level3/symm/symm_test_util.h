// Shared helpers of the symmetric-multiply and rank-2k tests: long-double
// references and the element checks, on top of the rank-k test helpers.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "blas/level3/symm/symm.h"
#include "blas/level3/syrk/syrk_test_util.h"

namespace symm_test {

using namespace syrk_test;

// Full A(i, j) of the symmetric or Hermitian matrix stored in one triangle
// (Hermitian: conjugate mirror, real diagonal).
template <class T>
LC full_a(const std::vector<T> &a, int64_t lda, bool upper, bool herm, int64_t i, int64_t j) {
  // The diagonal counts as stored for both triangles, so the mirror is read only when i != j. With
  // upper set, (2, 0) is not stored and the value comes from a[0 + 2 * lda], the entry (0, 2). The
  // opposite triangle is never read and may hold NaN.
  const bool stored = upper ? i <= j : i >= j;
  LC v = to_lc(stored ? a[size_t(i + j * lda)] : a[size_t(j + i * lda)]);
  // A stored imaginary part on the diagonal is dropped here, so a test may leave garbage in it
  // without changing the reference.
  if (herm && i == j) return LC(v.real(), 0);
  if (herm && !stored) v = std::conj(v);
  return v;
}

// C := alpha*A*B + beta*C (left) or alpha*B*A + beta*C, with error bounds.
template <class T>
void symm_reference(bool left, bool upper, bool herm, int64_t m, int64_t n, T alpha,
                    const std::vector<T> &a, int64_t lda, const std::vector<T> &b, int64_t ldb,
                    T beta, const std::vector<T> &c, int64_t ldc, std::vector<LC> &out,
                    std::vector<long double> &bound) {
  // A is square and multiplies from the left or the right, so its order is the row count or the
  // column count of C; it is also the length of the inner sum.
  const int64_t order = left ? m : n;
  // Expanding A once, packed with leading dimension order, lets the product loop ignore triangle
  // and conjugation.
  std::vector<LC> af(size_t(order * order));
  for (int64_t j = 0; j < order; ++j)
    for (int64_t i = 0; i < order; ++i) af[size_t(i + j * order)] = full_a(a, lda, upper, herm, i, j);
  // Both outputs are packed with leading dimension m, not ldc; check_block indexes them as i + j *
  // m.
  out.assign(size_t(m * n), LC(0));
  bound.assign(size_t(m * n), 0);
  const LC al = to_lc(alpha), be = to_lc(beta);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < m; ++i) {
      LC s = 0;
      long double mag = 0;
      for (int64_t l = 0; l < order; ++l) {
        const LC p = left ? af[size_t(i + l * order)] * to_lc(b[size_t(l + j * ldb)])
                          : to_lc(b[size_t(i + l * ldb)]) * af[size_t(l + j * order)];
        s += p;
        // The bound sums the size of each product, not of the running sum, so cancellation cannot
        // shrink it: products 1e8 and -1e8 give s = 0 but mag = 2e8, and the allowed error stays
        // in proportion to the rounding that really occurs.
        mag += std::abs(p.real()) + std::abs(p.imag());
      }
      LC r = al * s;
      long double bd = std::abs(al) * mag;
      // With beta zero C is not read at all. Multiplying instead would carry a stored NaN or
      // infinity into the reference, since 0 * NaN is NaN.
      if (be != LC(0)) {
        const LC cv = to_lc(c[size_t(i + j * ldc)]);
        r += be * cv;
        bd += std::abs(be) * (std::abs(cv.real()) + std::abs(cv.imag()));
      }
      out[size_t(i + j * m)] = r;
      bound[size_t(i + j * m)] = bd;
    }
}

// The m x n block of C against the reference; rows m..ldc-1 bit-identical.
template <class T>
::testing::AssertionResult check_block(int64_t m, int64_t n, int64_t k, int64_t ldc,
                                       const std::vector<T> &c, const std::vector<T> &before,
                                       const std::vector<LC> &ref,
                                       const std::vector<long double> &bound) {
  // The tolerance grows with the number of terms k in each element's sum; k = 4 gives 12 * 4 = 48
  // eps, relative to the element's bound.
  const long double tol = (long double)(k + 8) * 4 * eps<T>();
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < ldc; ++i) {
      const size_t p = size_t(i + j * ldc);
      // Rows from m on are padding of the column. They have no entry in ref or bound, so they must
      // be handled before those are indexed with i + j * m.
      if (i >= m) {
        if (!same_bits(c[p], before[p]))
          return ::testing::AssertionFailure() << "row " << i << " below the block changed";
        continue;
      }
      const LC g = to_lc(c[p]), w = ref[size_t(i + j * m)];
      const long double err = std::fabs(g.real() - w.real()) + std::fabs(g.imag() - w.imag());
      // The comparison is negated so that a NaN error fails; err > limit would be false for NaN
      // and let it pass. The 1e-30 keeps the limit above zero when the bound itself is zero.
      if (!(err <= tol * (bound[size_t(i + j * m)] + 1e-30L)))
        return ::testing::AssertionFailure()
               << "element (" << i << "," << j << ") got (" << double(g.real()) << ","
               << double(g.imag()) << ") want (" << double(w.real()) << "," << double(w.imag())
               << ")";
    }
  return ::testing::AssertionSuccess();
}

// Rank-2k reference on one triangle (Hermitian: conj(alpha) on the second
// product, real beta, real diagonal).
template <class T, class S>
void syr2k_reference(bool herm, bool upper, bool notrans, int64_t n, int64_t k, T alpha,
                     const std::vector<T> &a, int64_t lda, const std::vector<T> &b, int64_t ldb,
                     S beta, const std::vector<T> &c, int64_t ldc, std::vector<LC> &out,
                     std::vector<long double> &bound) {
  out.assign(size_t(n * n), LC(0));
  bound.assign(size_t(n * n), 0);
  const LC al = to_lc(alpha), be = to_lc(beta);
  const LC al2 = herm ? std::conj(al) : al;
  // op(X)(i, l), conjugated for the Hermitian transposed form.
  auto op = [&](const std::vector<T> &x, int64_t ld, int64_t i, int64_t l) {
    LC v = to_lc(notrans ? x[size_t(i + l * ld)] : x[size_t(l + i * ld)]);
    // In the Hermitian transposed form this conjugation and the one in second cancel for the
    // right-hand factor, so p1 becomes conj(A(l, i)) * B(l, j), an element of A^H * B.
    return herm && !notrans ? std::conj(v) : v;
  };
  auto second = [&](LC v) { return herm ? std::conj(v) : v; };
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < n; ++i) {
      // Skipped elements keep the zeros from assign, so out is meaningful only inside the chosen
      // triangle.
      if (!in_triangle(upper, i, j)) continue;
      LC s1 = 0, s2 = 0;
      long double mag = 0;
      for (int64_t l = 0; l < k; ++l) {
        const LC p1 = op(a, lda, i, l) * second(op(b, ldb, j, l));
        // The second product swaps the roles of A and B. In the Hermitian case with i == j it is
        // the conjugate of p1, so al * s1 + al2 * s2 has no imaginary part in exact arithmetic.
        const LC p2 = op(b, ldb, i, l) * second(op(a, lda, j, l));
        s1 += p1, s2 += p2;
        mag += std::abs(p1) + std::abs(p2);
      }
      LC r = al * s1 + al2 * s2;
      // One factor serves both sums because conj(alpha) has the same modulus as alpha.
      long double bd = std::abs(al) * mag;
      if (be != LC(0)) {
        LC cv = to_lc(c[size_t(i + j * ldc)]);
        if (herm && i == j) cv = LC(cv.real(), 0);
        r += be * cv;
        bd += std::abs(be) * std::abs(cv);
      }
      // This sets the diagonal's imaginary part to exactly zero, removing what rounding could
      // leave.
      if (herm && i == j) r = LC(r.real(), 0);
      out[size_t(i + j * n)] = r;
      bound[size_t(i + j * n)] = bd;
    }
}

}  // namespace symm_test
