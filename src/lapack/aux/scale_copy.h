// Matrix scaling without overflow or underflow and triangular or full matrix
// copies: the loops behind ?lascl and ?lacpy, kept here as templates so that
// every family that scales or copies a matrix (the singular value merge step,
// the eigenvalue drivers) runs the same passes. Internal header.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace nuo_lapack_aux {

// Which part of a matrix a copy or scaling touches.
enum class Part { upper, lower, full };

// Copies the upper triangle (rows 1..min(j, m) of column j), the lower
// triangle (rows j..m) or the whole m by n matrix a into b.
template <class T>
inline void copy_part(Part part, int64_t m, int64_t n, const T *a, int64_t lda, T *b, int64_t ldb) {
  for (int64_t j = 0; j < n; ++j) {
    int64_t lo = 0, hi = m;
    if (part == Part::upper) hi = j + 1 < m ? j + 1 : m;
    if (part == Part::lower) lo = j;
    const T *s = a + j * lda;
    T *t = b + j * ldb;
    for (int64_t i = lo; i < hi; ++i) t[i] = s[i];
  }
}

// Storage shapes of ?lascl: a full matrix, a lower or upper triangle, an upper
// Hessenberg matrix, the lower or upper half of a symmetric band matrix and a
// general band matrix in the factorisation's band layout.
enum class Shape { general, lower, upper, hessenberg, sym_band_lower, sym_band_upper, band };

// Multiplies every stored element of the given shape by mul, column by column.
// For the band shapes kl and ku are the sub- and superdiagonal counts.
template <class T>
inline void scale_part(Shape shape, int64_t kl, int64_t ku, int64_t m, int64_t n, T *a, int64_t lda, T mul) {
  for (int64_t j = 0; j < n; ++j) {
    // 0-based row range [lo, hi) of column j.
    int64_t lo = 0, hi = m;
    switch (shape) {
      case Shape::general:
        break;
      case Shape::lower:
        lo = j;
        break;
      case Shape::upper:
        hi = j + 1 < m ? j + 1 : m;
        break;
      case Shape::hessenberg:
        hi = j + 2 < m ? j + 2 : m;
        break;
      case Shape::sym_band_lower:  // a(i, j) at row 1 + i - j, i = j..min(n, j + kl)
        hi = kl + 1 < n - j ? kl + 1 : n - j;
        break;
      case Shape::sym_band_upper:  // a(i, j) at row ku + 1 + i - j, i = max(1, j - ku)..j
        lo = ku - j > 0 ? ku - j : 0;
        hi = ku + 1;
        break;
      case Shape::band: {  // a(i, j) at row kl + ku + 1 + i - j
        const int64_t first = kl + ku - j, last = kl + ku + m - j;
        lo = first > kl ? first : kl;
        hi = last < 2 * kl + ku + 1 ? last : 2 * kl + ku + 1;
        break;
      }
    }
    T *col = a + j * lda;
    for (int64_t i = lo; i < hi; ++i) col[i] *= mul;
  }
}

// a := a * (cto / cfrom) without forming the quotient when it would overflow
// or underflow: the factor is applied in steps of the safe minimum or its
// reciprocal until the remaining quotient is representable. cfrom must be
// nonzero and not NaN, cto not NaN (the entry checks this).
template <class T>
void scale_safely(Shape shape, int64_t kl, int64_t ku, T cfrom, T cto, int64_t m, int64_t n, T *a, int64_t lda) {
  if (m == 0 || n == 0) return;
  const T smlnum = std::numeric_limits<T>::min(), bignum = T(1) / smlnum;
  T cfromc = cfrom, ctoc = cto;
  bool done = false;
  while (!done) {
    const T cfrom1 = cfromc * smlnum;
    T mul;
    if (cfrom1 == cfromc) {  // cfromc is infinite: one step gives the signed zero or NaN
      mul = ctoc / cfromc;
      done = true;
    } else {
      const T cto1 = ctoc / bignum;
      if (cto1 == ctoc) {  // ctoc is zero or infinite: multiply by it once
        mul = ctoc;
        done = true;
        cfromc = T(1);
      } else if (std::fabs(cfrom1) > std::fabs(ctoc) && ctoc != T(0)) {
        mul = smlnum;
        cfromc = cfrom1;
      } else if (std::fabs(cto1) > std::fabs(cfromc)) {
        mul = bignum;
        ctoc = cto1;
      } else {
        mul = ctoc / cfromc;
        done = true;
        if (mul == T(1)) return;
      }
    }
    scale_part(shape, kl, ku, m, n, a, lda, mul);
  }
}

}  // namespace nuo_lapack_aux
