// sgetrs, dgetrs, cgetrs, zgetrs: solve A*X = B, A^T*X = B or A^H*X = B with
// the LU factors of A, overwriting B. No other routine is called and no
// workspace is taken.
//
// Ways a call can take:
//   1. A bad argument (trans, n, nrhs, lda, ldb, checked in that order): info =
//      -position, xerbla gets the six-character name and the position; A, B
//      and ipiv are untouched.
//   2. n = 0 or nrhs = 0: info = 0, nothing else.
//   3. n from 1 to 7: the straight-line kernel of that order and trans
//      (getrs_order.h); the sums of the transposed solves subtract their
//      products one at a time.
//   4. n >= 8: the general loops below. The updates of 'N' touch each element
//      once per step, so their grouping does not matter; the sums of 'T' and
//      'C' are associated per precision:
//        single real:    two four-lane partial sums (b in lane 0 of the first;
//                        products k..k+3 to the first, k+4..k+7 to the
//                        second), added lane-wise, lanes combined as
//                        (l0 + l2) + (l1 + l3), then the rest one by one;
//        double real:    four two-lane partial sums r0..r3 (b in lane 0 of r0;
//                        the products of a step of eight go in pairs to r0,
//                        r1, r2, r3), combined as (r0 + r1) + (r2 + r3), the
//                        two lanes added, then the rest one by one;
//        single complex: two complex partial sums (b in the first; products
//                        k even / odd within steps of eight, then steps of
//                        two), added, then the last product;
//        double complex: 'T': four accumulators (b in the first) taking the
//                        products of steps of four in turn, combined as
//                        ((a0 + a1) + a2) + a3, then the rest one by one;
//                        'C': every product subtracted one by one.
//      The partial sums are only formed and combined when a full step ran.
// The real routines take 'C' as 'T'. Divisions: solve_divisor
// (lapack_scalar.h): true division for real data, the quotient in double for
// single complex, the x87 reciprocal form for double complex.
#include "lapack/solve/getrs.h"

#include <emmintrin.h>

#include "common/export.h"
#include "nuo/nuo_lapack.h"
#include "service/service.h"

namespace nuo::lapack::solve {
namespace {

// s - sum_{k<m} op(a[k])*x[k] in the association of the precision (above).
inline float dot_sub(float s, const float *a, const float *x, int64_t m) {
  int64_t k = 0;
  if (m >= 8) {
    __m128 r0 = _mm_set_ss(s), r1 = _mm_setzero_ps();
    for (; k + 8 <= m; k += 8) {
      r0 = _mm_sub_ps(r0, _mm_mul_ps(_mm_loadu_ps(a + k), _mm_loadu_ps(x + k)));
      r1 = _mm_sub_ps(r1, _mm_mul_ps(_mm_loadu_ps(a + k + 4), _mm_loadu_ps(x + k + 4)));
    }
    alignas(16) float l[4];
    _mm_store_ps(l, _mm_add_ps(r0, r1));
    s = (l[0] + l[2]) + (l[1] + l[3]);
  }
  for (; k < m; ++k) s = s - a[k] * x[k];
  return s;
}

inline double dot_sub(double s, const double *a, const double *x, int64_t m) {
  int64_t k = 0;
  if (m >= 8) {
    __m128d r0 = _mm_set_sd(s), r1 = _mm_setzero_pd(), r2 = r1, r3 = r1;
    for (; k + 8 <= m; k += 8) {
      r0 = _mm_sub_pd(r0, _mm_mul_pd(_mm_loadu_pd(a + k), _mm_loadu_pd(x + k)));
      r1 = _mm_sub_pd(r1, _mm_mul_pd(_mm_loadu_pd(a + k + 2), _mm_loadu_pd(x + k + 2)));
      r2 = _mm_sub_pd(r2, _mm_mul_pd(_mm_loadu_pd(a + k + 4), _mm_loadu_pd(x + k + 4)));
      r3 = _mm_sub_pd(r3, _mm_mul_pd(_mm_loadu_pd(a + k + 6), _mm_loadu_pd(x + k + 6)));
    }
    const __m128d r = _mm_add_pd(_mm_add_pd(r0, r1), _mm_add_pd(r2, r3));
    s = _mm_cvtsd_f64(r) + _mm_cvtsd_f64(_mm_unpackhi_pd(r, r));
  }
  for (; k < m; ++k) s = s - a[k] * x[k];
  return s;
}

template <bool C>
inline c8 dot_sub(c8 s, const c8 *a, const c8 *x, int64_t m) {
  int64_t k = 0;
  if (m >= 2) {
    c8 r0 = s, r1{0.0f, 0.0f};
    for (; k + 8 <= m; k += 8)
      for (int t = 0; t < 8; t += 2) {
        r0 = r0 - conj_if<C>(a[k + t]) * x[k + t];
        r1 = r1 - conj_if<C>(a[k + t + 1]) * x[k + t + 1];
      }
    for (; k + 2 <= m; k += 2) {
      r0 = r0 - conj_if<C>(a[k]) * x[k];
      r1 = r1 - conj_if<C>(a[k + 1]) * x[k + 1];
    }
    s = r0 + r1;
  }
  for (; k < m; ++k) s = s - conj_if<C>(a[k]) * x[k];
  return s;
}

template <bool C>
inline c16 dot_sub(c16 s, const c16 *a, const c16 *x, int64_t m) {
  int64_t k = 0;
  if (!C && m >= 4) {
    c16 r0 = s, r1{0.0, 0.0}, r2 = r1, r3 = r1;
    for (; k + 4 <= m; k += 4) {
      r0 = r0 - a[k] * x[k];
      r1 = r1 - a[k + 1] * x[k + 1];
      r2 = r2 - a[k + 2] * x[k + 2];
      r3 = r3 - a[k + 3] * x[k + 3];
    }
    s = ((r0 + r1) + r2) + r3;
  }
  for (; k < m; ++k) s = s - conj_if<C>(a[k]) * x[k];
  return s;
}

// The real types have one dot form for 'T' and 'C'.
template <bool C, class R>
inline R dot(R s, const R *a, const R *x, int64_t m) {
  if constexpr (std::is_floating_point_v<R>) {
    return dot_sub(s, a, x, m);
  } else {
    return dot_sub<C>(s, a, x, m);
  }
}

template <class T>
void loops_n(int64_t n, int64_t nrhs, const T *a, int64_t lda, const nuo_int *ipiv, T *b, int64_t ldb) {
  interchanges_forward(n, ipiv, b, ldb, nrhs);
  for (int64_t j = 0; j < nrhs; ++j) {
    T *x = b + j * ldb;
    for (int64_t k = 0; k < n - 1; ++k) {
      const T xk = x[k];
      const T *l = a + k * lda;
      for (int64_t i = k + 1; i < n; ++i) x[i] = x[i] - l[i] * xk;
    }
    for (int64_t k = n - 1; k >= 0; --k) {
      const T *u = a + k * lda;
      const T xk = solve_divisor<T>(u[k]).apply(x[k]);
      x[k] = xk;
      for (int64_t i = 0; i < k; ++i) x[i] = x[i] - u[i] * xk;
    }
  }
}

template <class T, bool C>
void loops_t(int64_t n, int64_t nrhs, const T *a, int64_t lda, const nuo_int *ipiv, T *b, int64_t ldb) {
  for (int64_t j = 0; j < nrhs; ++j) {
    T *x = b + j * ldb;
    for (int64_t i = 0; i < n; ++i) {
      const T *u = a + i * lda;
      x[i] = solve_divisor<T>(conj_if<C>(u[i])).apply(dot<C>(x[i], u, x, i));
    }
    for (int64_t i = n - 2; i >= 0; --i) {
      const T *l = a + i * lda;
      x[i] = dot<C>(x[i], l + i + 1, x + i + 1, n - i - 1);
    }
  }
  interchanges_backward(n, ipiv, b, ldb, nrhs);
}

template <class T>
void getrs_entry(const char *name, const char *trans, const nuo_int *n, const nuo_int *nrhs, const api_t<T> *a,
                 const nuo_int *lda, const nuo_int *ipiv, api_t<T> *b, const nuo_int *ldb, nuo_int *info) {
  const char t = upper_letter(trans);
  const nuo_int least = *n > 1 ? *n : 1;
  nuo_int bad = 0;
  if (t != 'N' && t != 'T' && t != 'C') {
    bad = 1;
  } else if (*n < 0) {
    bad = 2;
  } else if (*nrhs < 0) {
    bad = 3;
  } else if (*lda < least) {
    bad = 5;
  } else if (*ldb < least) {
    bad = 8;
  }
  if (bad != 0) {
    *info = -bad;
    nuo_serv_report_bad_argument(name, bad);
    return;
  }
  *info = 0;
  getrs_solve<T>(t, *n, *nrhs, elems<T>(a), *lda, ipiv, elems<T>(b), *ldb);
}

}  // namespace

template <class T>
void getrs_loops(char trans, int64_t n, int64_t nrhs, const T *a, int64_t lda, const nuo_int *ipiv, T *b,
                 int64_t ldb) {
  if (n <= 0 || nrhs <= 0) return;
  if (trans == 'N') {
    loops_n(n, nrhs, a, lda, ipiv, b, ldb);
  } else if (scalar<T>::complex && trans == 'C') {
    loops_t<T, scalar<T>::complex>(n, nrhs, a, lda, ipiv, b, ldb);
  } else {
    loops_t<T, false>(n, nrhs, a, lda, ipiv, b, ldb);
  }
}

template <class T>
void getrs_solve(char trans, int64_t n, int64_t nrhs, const T *a, int64_t lda, const nuo_int *ipiv, T *b,
                 int64_t ldb) {
  if (n <= 0 || nrhs <= 0) return;
  if (!scalar<T>::complex && trans == 'C') trans = 'T';
  if (n <= 7) {
    order_kernel<T>(trans, n, nrhs, a, lda, ipiv, b, ldb);
  } else {
    getrs_loops<T>(trans, n, nrhs, a, lda, ipiv, b, ldb);
  }
}

#define NUO_GETRS_INSTANCE(T)                                                                                  \
  template void getrs_solve<T>(char, int64_t, int64_t, const T *, int64_t, const nuo_int *, T *, int64_t); \
  template void getrs_loops<T>(char, int64_t, int64_t, const T *, int64_t, const nuo_int *, T *, int64_t);
NUO_GETRS_INSTANCE(float)
NUO_GETRS_INSTANCE(double)
NUO_GETRS_INSTANCE(c8)
NUO_GETRS_INSTANCE(c16)
#undef NUO_GETRS_INSTANCE

}  // namespace nuo::lapack::solve

using nuo::lapack::c16;
using nuo::lapack::c8;
using nuo::lapack::solve::getrs_entry;

NUO_API void sgetrs(const char *trans, const nuo_int *n, const nuo_int *nrhs, const float *a, const nuo_int *lda,
                    const nuo_int *ipiv, float *b, const nuo_int *ldb, nuo_int *info, int64_t) {
  getrs_entry<float>("SGETRS", trans, n, nrhs, a, lda, ipiv, b, ldb, info);
  NUO_NO_TAIL_CALL();
}
NUO_API void dgetrs(const char *trans, const nuo_int *n, const nuo_int *nrhs, const double *a, const nuo_int *lda,
                    const nuo_int *ipiv, double *b, const nuo_int *ldb, nuo_int *info, int64_t) {
  getrs_entry<double>("DGETRS", trans, n, nrhs, a, lda, ipiv, b, ldb, info);
  NUO_NO_TAIL_CALL();
}
NUO_API void cgetrs(const char *trans, const nuo_int *n, const nuo_int *nrhs, const nuo_complex8 *a,
                    const nuo_int *lda, const nuo_int *ipiv, nuo_complex8 *b, const nuo_int *ldb, nuo_int *info,
                    int64_t) {
  getrs_entry<c8>("CGETRS", trans, n, nrhs, a, lda, ipiv, b, ldb, info);
  NUO_NO_TAIL_CALL();
}
NUO_API void zgetrs(const char *trans, const nuo_int *n, const nuo_int *nrhs, const nuo_complex16 *a,
                    const nuo_int *lda, const nuo_int *ipiv, nuo_complex16 *b, const nuo_int *ldb, nuo_int *info,
                    int64_t) {
  getrs_entry<c16>("ZGETRS", trans, n, nrhs, a, lda, ipiv, b, ldb, info);
  NUO_NO_TAIL_CALL();
}
NUO_FORTRAN_ALIAS(sgetrs);
NUO_FORTRAN_ALIAS(dgetrs);
NUO_FORTRAN_ALIAS(cgetrs);
NUO_FORTRAN_ALIAS(zgetrs);
