// Plane rotations at LAPACK level: the element formulas shared by the
// left-side kernels and the right-side computation of the ?lasr entries, and
// the kernels themselves. Internal header (rotation/ and the tests include it).
//
// A kernel (m, n, c, s, a, lda) applies rotations 1 .. m-1 to the rows of the
// m x n column-major matrix a from the left, for one fixed pivot (V variable:
// rows k, k+1; T top: rows 1, k+1; B bottom: rows k, m) and direction (F:
// rotation 1 first; B: rotation m-1 first). c and s hold the real cosines and
// sines (float for s and c, double for d and z); a complex element is rotated
// part by part. m < 2 or n < 1 returns at once. Nothing is checked and no
// identity rotation is skipped: c = 1, s = 0 still multiplies, so an infinity
// or NaN in one row of a pair spreads NaN into the other.
#pragma once

#include <cstdint>

#include "nuo/nuo_types.h"

#include "lapack/lapack_scalar.h"

namespace nuo::lapack::rot {

// The three update shapes, each product rounded on its own and then one sum or
// difference (no fused multiply-add):
//   sum(p, a, q, b)  = p*a + q*b
//   diff(p, a, q, b) = p*a - q*b
template <class T, class R>
inline T sum(R p, T a, R q, T b) {
  return scale(a, p) + scale(b, q);
}
template <class T, class R>
inline T diff(R p, T a, R q, T b) {
  return scale(a, p) - scale(b, q);
}

// Rotation (ck, sk) on one element pair of the three pivots, the second
// operand of each formula named after its row:
//   V  (lo = row k, hi = row k+1): t = hi; hi = c*t - s*lo; lo = s*t + c*lo
//   T  (pv = row 1, x = row k+1):  t = x;  x  = c*t - s*pv; pv = s*t + c*pv
//   B  (x = row k, pv = row m):    t = x;  x  = s*pv + c*t; pv = c*pv - s*t
// V and T share one shape (the second row plays hi).
template <class T, class R>
inline void rot_vt(R ck, R sk, T &lo, T &hi) {
  const T t = hi;
  hi = diff(ck, t, sk, lo);
  lo = sum(sk, t, ck, lo);
}
template <class T, class R>
inline void rot_b(R ck, R sk, T &x, T &pv) {
  const T t = x;
  x = sum(sk, pv, ck, t);
  pv = diff(ck, pv, sk, t);
}

}  // namespace nuo::lapack::rot

NUO_EXTERN_C_BEGIN

#define NUO_LASR_KERN_DECL(p, R, T)                                                                    \
  void nuo_lapack_##p##lasr_kern_lbb(const nuo_int *m, const nuo_int *n, const R *c, const R *s, T *a, \
                                     const nuo_int *lda);                                              \
  void nuo_lapack_##p##lasr_kern_lbf(const nuo_int *m, const nuo_int *n, const R *c, const R *s, T *a, \
                                     const nuo_int *lda);                                              \
  void nuo_lapack_##p##lasr_kern_ltb(const nuo_int *m, const nuo_int *n, const R *c, const R *s, T *a, \
                                     const nuo_int *lda);                                              \
  void nuo_lapack_##p##lasr_kern_ltf(const nuo_int *m, const nuo_int *n, const R *c, const R *s, T *a, \
                                     const nuo_int *lda);                                              \
  void nuo_lapack_##p##lasr_kern_lvb(const nuo_int *m, const nuo_int *n, const R *c, const R *s, T *a, \
                                     const nuo_int *lda);                                              \
  void nuo_lapack_##p##lasr_kern_lvf(const nuo_int *m, const nuo_int *n, const R *c, const R *s, T *a, \
                                     const nuo_int *lda);
NUO_LASR_KERN_DECL(s, float, float)
NUO_LASR_KERN_DECL(d, double, double)
NUO_LASR_KERN_DECL(c, float, nuo_complex8)
NUO_LASR_KERN_DECL(z, double, nuo_complex16)
#undef NUO_LASR_KERN_DECL

NUO_EXTERN_C_END
