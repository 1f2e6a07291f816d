// Triangle-only multiply drivers: C := alpha*op(A)*op(B) + beta*C on the uplo
// triangle of the n x n C, the other triangle neither read nor written.
//
// How a call runs:
//   1. n = 0: nothing at all.
//   2. beta != 1: the symmetric rank-k update with alpha 0 replaces the
//      triangle by beta*C (zeros for beta 0) - also for k = 0 and alpha = 0.
//   3. k = 0 or alpha = 0: done.
//   4. A 32 x 32 work block; refused: the direct kernel with beta 1.
//   5. The recursive step: a block of order p > 32 splits at p1 = (p+1)/2 into
//      the leading triangle, one rectangle through the general multiply with
//      beta 1, and the trailing triangle, in that order. A block of order
//      <= 32 is computed as a whole square into the work block (general
//      multiply, beta 0) and its triangle added to C column by column (axpy).
#include "blas/level1/level1.h"
#include "blas/level3/gemm/gemm_drivers.h"
#include "blas/level3/gemm/gemm_util.h"
#include "blas/level3/gemm/gemm_variants.h"
#include "blas/level3/syrk/syrk.h"
#include "service/service.h"

#include <type_traits>

using namespace nuo::gemm;

namespace {

template <class T>
struct Tri;
template <>
struct Tri<float> {
  static constexpr auto syrk = nuo_blas_ssyrk_internal;
  static constexpr auto gemm = nuo_blas_sgemm_internal;
  static constexpr auto kernel = nuo_blas_sgemm_tri_kernel;
  static void axpy(int64_t n, const float *x, float *y) { nuo_l1_saxpy(n, 1.0f, x, 1, y, 1); }
};
template <>
struct Tri<double> {
  static constexpr auto syrk = nuo_blas_dsyrk_internal;
  static constexpr auto gemm = nuo_blas_dgemm_internal;
  static constexpr auto kernel = nuo_blas_dgemm_tri_kernel;
  static void axpy(int64_t n, const double *x, double *y) { nuo_l1_daxpy(n, 1.0, x, 1, y, 1); }
};
template <>
struct Tri<nuo_complex8> {
  static constexpr auto syrk = nuo_blas_csyrk_internal;
  static constexpr auto gemm = nuo_blas_cgemm_internal;
  static constexpr auto kernel = nuo_blas_cgemm_tri_kernel;
  static void axpy(int64_t n, const nuo_complex8 *x, nuo_complex8 *y) {
    nuo_l1_caxpy(n, nuo_complex8{1.0f, 0.0f}, x, 1, y, 1);
  }
};
template <>
struct Tri<nuo_complex16> {
  static constexpr auto syrk = nuo_blas_zsyrk_internal;
  static constexpr auto gemm = nuo_blas_zgemm_internal;
  static constexpr auto kernel = nuo_blas_zgemm_tri_kernel;
  static void axpy(int64_t n, const nuo_complex16 *x, nuo_complex16 *y) {
    nuo_l1_zaxpy(n, nuo_complex16{1.0, 0.0}, x, 1, y, 1);
  }
};

template <class T>
T scalar(double v) {
  if constexpr (std::is_floating_point_v<T>)
    return T(v);
  else
    return T{static_cast<decltype(T{}.real)>(v), 0};
}
template <class T>
bool s_is_one(const T &x) {
  if constexpr (std::is_floating_point_v<T>)
    return x == 1;
  else
    return x.real == 1 && x.imag == 0;
}
template <class T>
bool s_is_zero(const T &x) {
  if constexpr (std::is_floating_point_v<T>)
    return x == 0;
  else
    return x.real == 0 && x.imag == 0;
}

template <class T>
void tri_rec(const char *uplo, const char *transa, const char *transb, int64_t p, int64_t k,
             const T *alpha, const T *A, int64_t lda, const T *B, int64_t ldb, T *C, int64_t ldc,
             T *work) {
  const bool upper = letter_is(*uplo, 'U');
  const bool an = letter_is(*transa, 'N'), bn = letter_is(*transb, 'N');
  const T one = scalar<T>(1), zero = scalar<T>(0);
  if (p <= 32) {
    const nuo_int pp = p, kk = k, la = lda, lb = ldb;
    Tri<T>::gemm(transa, transb, &pp, &pp, &kk, alpha, A, &la, B, &lb, &zero, work, &pp);
    for (int64_t j = 0; j < p; ++j) {
      if (upper)
        Tri<T>::axpy(j + 1, work + j * p, C + j * ldc);
      else
        Tri<T>::axpy(p - j, work + j * (p + 1), C + j * (ldc + 1));
    }
    return;
  }
  const int64_t p1 = (p + 1) / 2, p2 = p - p1;
  const int64_t a_off = an ? p1 : p1 * lda;  // op(A) moved down p1 rows
  const int64_t b_off = bn ? p1 * ldb : p1;  // op(B) moved right p1 columns
  tri_rec(uplo, transa, transb, p1, k, alpha, A, lda, B, ldb, C, ldc, work);
  const nuo_int kk = k, la = lda, lb = ldb, lc = ldc;
  if (upper) {
    const nuo_int rows = p1, cols = p2;
    Tri<T>::gemm(transa, transb, &rows, &cols, &kk, alpha, A, &la, B + b_off, &lb, &one,
                 C + p1 * ldc, &lc);
  } else {
    const nuo_int rows = p2, cols = p1;
    Tri<T>::gemm(transa, transb, &rows, &cols, &kk, alpha, A + a_off, &la, B, &lb, &one, C + p1,
                 &lc);
  }
  tri_rec(uplo, transa, transb, p2, k, alpha, A + a_off, lda, B + b_off, ldb,
          C + p1 * (ldc + 1), ldc, work);
}

template <class T>
void tri_driver(const char *uplo, const char *transa, const char *transb, const nuo_int *n,
                const nuo_int *k, const T *alpha, const T *A, const nuo_int *lda, const T *B,
                const nuo_int *ldb, const T *beta, T *C, const nuo_int *ldc) {
  if (*n == 0) return;
  if (!s_is_one(*beta)) {
    const T zero = scalar<T>(0);
    Tri<T>::syrk(uplo, "N", n, k, &zero, nullptr, n, beta, C, ldc);
  }
  if (*k == 0 || s_is_zero(*alpha)) return;
  T *work = static_cast<T *>(nuo_serv_scratch_malloc(32 * 32 * sizeof(T), 128));
  if (work == nullptr) {
    const T one = scalar<T>(1);
    Tri<T>::kernel(uplo, transa, transb, n, k, alpha, A, lda, B, ldb, &one, C, ldc);
    return;
  }
  tri_rec(uplo, transa, transb, *n, *k, alpha, A, *lda, B, *ldb, C, *ldc, work);
  nuo_serv_scratch_free(work);
}

}  // namespace

extern "C" {

#define NUO_TRI_DEF(p, T)                                                                     \
  void nuo_blas_##p##gemm_tri_internal(const char *uplo, const char *transa,                 \
                                       const char *transb, const nuo_int *n, const nuo_int *k, \
                                       const T *alpha, const T *a, const nuo_int *lda,       \
                                       const T *b, const nuo_int *ldb, const T *beta, T *c,  \
                                       const nuo_int *ldc) {                                 \
    tri_driver<T>(uplo, transa, transb, n, k, alpha, a, lda, b, ldb, beta, c, ldc);          \
  }                                                                                          \
  void nuo_blas_##p##gemm_tri_rec(const char *uplo, const char *transa, const char *transb,  \
                                  int64_t p_, int64_t k, const T *alpha, const T *a,         \
                                  int64_t lda, const T *b, int64_t ldb, T *c, int64_t ldc,   \
                                  T *work) {                                                 \
    tri_rec<T>(uplo, transa, transb, p_, k, alpha, a, lda, b, ldb, c, ldc, work);            \
  }
NUO_TRI_DEF(s, float)
NUO_TRI_DEF(d, double)
NUO_TRI_DEF(c, nuo_complex8)
NUO_TRI_DEF(z, nuo_complex16)
#undef NUO_TRI_DEF

}  // extern "C"
