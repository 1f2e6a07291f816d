// Triangular matrix-vector multiply and solve on full storage: the unchecked
// blocked drivers behind the exported ?trmv / ?trsv entries, the trapezoid
// forms of the multiply, and the diagonal-block kernels both use.
// Internal header.
#pragma once

#include <cstdint>

#include "nuo/nuo_types.h"

extern "C" {

// ---- x := op(A)*x, blocked drivers (no checks) ------------------------------------
// uplo "U"/"u" upper, else lower; trans "N"/"n" plain, else transposed (complex:
// "T"/"t" transpose, any other letter conjugate transpose); diag is handed to
// the kernel ("N"/"n" stored diagonal, else unit). n <= 0 returns at once.
#define NUO_TRMV_DRIVER(name, T)                                                                 \
  void name(const char *uplo, const char *trans, const char *diag, const nuo_int *n, const T *a, \
            const nuo_int *lda, T *x, const nuo_int *incx)
NUO_TRMV_DRIVER(nuo_blas_strmv_internal, float);
NUO_TRMV_DRIVER(nuo_blas_dtrmv_internal, double);
NUO_TRMV_DRIVER(nuo_blas_ctrmv_internal, nuo_complex8);
NUO_TRMV_DRIVER(nuo_blas_ztrmv_internal, nuo_complex16);

// ---- Diagonal-block multiply kernels: x := op(T)*x for one block ------------------
// Same letters as the drivers; the three trailing lengths are never read.
#define NUO_TRMV_DIAG(name, T)                                                                   \
  void name(const char *uplo, const char *trans, const char *diag, const nuo_int *n, const T *a, \
            const nuo_int *lda, T *x, const nuo_int *incx, int64_t, int64_t, int64_t)
NUO_TRMV_DIAG(nuo_blas_strmv_diag, float);
NUO_TRMV_DIAG(nuo_blas_dtrmv_diag, double);
NUO_TRMV_DIAG(nuo_blas_ctrmv_diag, nuo_complex8);
NUO_TRMV_DIAG(nuo_blas_ztrmv_diag, nuo_complex16);

// ---- Trapezoid forms: x := op(Z)*w, Z an n x n triangle joined to m - n ------------
// columns ("N") or rows (else); x (n entries, incx) holds on entry the entries
// of the unit-stride m-vector w that face the triangle. 0 <= n <= m. These are
// exported without checks (declared in nuo/nuo_blas2_tri.h).

// ---- x := op(A)^-1 * x, blocked drivers (no checks) -------------------------------
// Letters as the standard interface lists them (U/L, N/T/C, N/U, either case);
// lda >= max(1, n) and incx != 0 are the caller's business.
NUO_TRMV_DRIVER(nuo_blas_strsv_internal, float);
NUO_TRMV_DRIVER(nuo_blas_dtrsv_internal, double);
NUO_TRMV_DRIVER(nuo_blas_ctrsv_internal, nuo_complex8);
NUO_TRMV_DRIVER(nuo_blas_ztrsv_internal, nuo_complex16);

// ---- Diagonal-block solve kernels: (n, a, lda, x, incx) ---------------------------
// Suffix: operation (n, t, c), triangle (u, l), diagonal (n stored, u unit).
// x points at the block's element 0 (element j at x + j*incx for either sign of
// incx), except for the upper transposed kernels (t/c, u), which take the
// block's lowest-addressed element as the standard vector convention does.
#define NUO_TRSV_DIAG(name, T) void name(const nuo_int *n, const T *a, const nuo_int *lda, T *x, const nuo_int *incx)
#define NUO_TRSV_DIAG_REAL(p, T)            \
  NUO_TRSV_DIAG(nuo_blas_##p##trsv_diag_nun, T); \
  NUO_TRSV_DIAG(nuo_blas_##p##trsv_diag_nuu, T); \
  NUO_TRSV_DIAG(nuo_blas_##p##trsv_diag_nln, T); \
  NUO_TRSV_DIAG(nuo_blas_##p##trsv_diag_nlu, T); \
  NUO_TRSV_DIAG(nuo_blas_##p##trsv_diag_tun, T); \
  NUO_TRSV_DIAG(nuo_blas_##p##trsv_diag_tuu, T); \
  NUO_TRSV_DIAG(nuo_blas_##p##trsv_diag_tln, T); \
  NUO_TRSV_DIAG(nuo_blas_##p##trsv_diag_tlu, T)
#define NUO_TRSV_DIAG_CPLX(p, T)                 \
  NUO_TRSV_DIAG_REAL(p, T);                       \
  NUO_TRSV_DIAG(nuo_blas_##p##trsv_diag_cun, T); \
  NUO_TRSV_DIAG(nuo_blas_##p##trsv_diag_cuu, T); \
  NUO_TRSV_DIAG(nuo_blas_##p##trsv_diag_cln, T); \
  NUO_TRSV_DIAG(nuo_blas_##p##trsv_diag_clu, T)
NUO_TRSV_DIAG_REAL(s, float);
NUO_TRSV_DIAG_REAL(d, double);
NUO_TRSV_DIAG_CPLX(c, nuo_complex8);
NUO_TRSV_DIAG_CPLX(z, nuo_complex16);

}  // extern "C"
