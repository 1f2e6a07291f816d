// dlarfx / clarfx: an elementary reflector H = I - tau*v*v**T (double real) or
// I - tau*v*v**H (single complex) applied to the m x n matrix C, from the left
// (C := H*C, H of order m) or from the right (C := C*H, H of order n).
//
//   1. tau = 0 (complex: both parts compare equal to zero) returns at once;
//      side is not read, C and work are not touched. A NaN tau is applied.
//   2. lsame(side, "L") chooses the left, anything else the right.
//   3. Orders 1 .. 10, on both sides, run the straight-line body of their
//      order (larfx_small.h): work is never referenced, so a caller may pass
//      a short or null work below order 11, as the published contract allows.
//   4. Orders from 11 take the general path: w := C**T*v (C**H*v) or C*v by
//      the internal gemv with beta 0, then C := C - tau*v*w**T (v*w**H) or
//      C - tau*w*v**T (w*v**H) by the internal ger / gerc with alpha = -tau;
//      work holds n elements from the left, m from the right.
//   5. An order below 1, or a general-path call whose other dimension is
//      below 1, has nothing to do and returns (for a zero dimension this is
//      what gemv and the rank-1 update would do; negative ones, outside the
//      contract, are not handed to the unchecked internal routines).
#include "blas/level2/level2.h"
#include "common/export.h"
#include "lapack/lapack_scalar.h"
#include "lapack/reflector/reflector.h"
#include "nuo/nuo_lapack.h"
#include "nuo/nuo_service.h"

namespace {

using namespace nuo::lapack;

inline bool is_zero(double x) { return x == 0.0; }
inline bool is_zero(nuo_complex8 x) { return x.real == 0.0f && x.imag == 0.0f; }
inline double negated(double x) { return -x; }
inline nuo_complex8 negated(nuo_complex8 x) { return {-x.real, -x.imag}; }

// The general path of one element type: gemv then the rank-1 update.
struct general_d {
  using E = double;
  static constexpr E one = 1.0, zero = 0.0;
  static void run(bool left, const nuo_int *m, const nuo_int *n, const E *v, const E *tau, E *c,
                  const nuo_int *ldc, E *work) {
    const nuo_int inc = 1;
    const E alpha = negated(*tau);
    if (left) {
      nuo_blas_dgemv_internal("Transpose", m, n, &one, c, ldc, v, &inc, &zero, work, &inc, 9);
      nuo_blas_dger_internal(m, n, &alpha, v, &inc, work, &inc, c, ldc);
    } else {
      nuo_blas_dgemv_internal("No transpose", m, n, &one, c, ldc, v, &inc, &zero, work, &inc, 12);
      nuo_blas_dger_internal(m, n, &alpha, work, &inc, v, &inc, c, ldc);
    }
  }
};
struct general_c {
  using E = nuo_complex8;
  static constexpr E one = {1.0f, 0.0f}, zero = {0.0f, 0.0f};
  static void run(bool left, const nuo_int *m, const nuo_int *n, const E *v, const E *tau, E *c,
                  const nuo_int *ldc, E *work) {
    const nuo_int inc = 1;
    const E alpha = negated(*tau);
    if (left) {
      nuo_blas_cgemv_internal("Conjugate transpose", m, n, &one, c, ldc, v, &inc, &zero, work, &inc, 19);
      nuo_blas_cgerc_internal(m, n, &alpha, v, &inc, work, &inc, c, ldc);
    } else {
      nuo_blas_cgemv_internal("No transpose", m, n, &one, c, ldc, v, &inc, &zero, work, &inc, 12);
      nuo_blas_cgerc_internal(m, n, &alpha, work, &inc, v, &inc, c, ldc);
    }
  }
};

template <class G, class Fn>
void larfx(const char *side, const nuo_int *m, const nuo_int *n, const typename G::E *v,
           const typename G::E *tau, typename G::E *c, const nuo_int *ldc, typename G::E *work,
           const Fn (&left_tab)[NUO_LARFX_STRAIGHT_MAX + 1], const Fn (&right_tab)[NUO_LARFX_STRAIGHT_MAX + 1]) {
  if (is_zero(*tau)) return;
  const bool left = lsame(side, "L", 1, 1) != 0;
  const int64_t order = left ? *m : *n, count = left ? *n : *m;
  if (order < 1) return;
  if (order <= NUO_LARFX_STRAIGHT_MAX) {
    (left ? left_tab : right_tab)[order](count, v, *tau, c, *ldc);
    return;
  }
  if (count < 1) return;
  G::run(left, m, n, v, tau, c, ldc, work);
}

}  // namespace

NUO_API void dlarfx(const char *side, const nuo_int *m, const nuo_int *n, const double *v, const double *tau,
                    double *c, const nuo_int *ldc, double *work, int64_t) {
  larfx<general_d>(side, m, n, v, tau, c, ldc, work, nuo_lapack_dlarfx_left, nuo_lapack_dlarfx_right);
}
NUO_FORTRAN_ALIAS(dlarfx);

NUO_API void clarfx(const char *side, const nuo_int *m, const nuo_int *n, const nuo_complex8 *v,
                    const nuo_complex8 *tau, nuo_complex8 *c, const nuo_int *ldc, nuo_complex8 *work, int64_t) {
  larfx<general_c>(side, m, n, v, tau, c, ldc, work, nuo_lapack_clarfx_left, nuo_lapack_clarfx_right);
}
NUO_FORTRAN_ALIAS(clarfx);
