/* LAPACK-level routines in the Fortran convention: every argument by pointer;
   sizes, leading dimensions, counts, info and pivot indices are 64-bit
   (nuo_int). Option letters are followed by their hidden lengths (never read;
   a C caller may leave them out: no routine writes the caller's argument
   area). Each routine is exported under its plain name and with a trailing
   underscore. Matrices are column-major, element (i, j) of B at
   b[(i-1) + (j-1)*ldb]. cspr checks its arguments and reports a bad one
   through xerbla with its position, touching nothing; the tridiagonal solvers
   and the small-matrix kernels do not test their arguments: the caller passes
   valid ones. */
#ifndef NUO_LAPACK_H
#define NUO_LAPACK_H

#include "nuo_types.h"

NUO_EXTERN_C_BEGIN

/* Complex symmetric packed rank-1 update A := alpha*x*x^T + A (no element is
   conjugated). uplo "U": upper triangle packed in ap, "L": lower. Checks uplo
   (1), n >= 0 (2) and incx != 0 (5). A column whose x(j) is zero is left as it
   is. */
void cspr(const char *uplo, const nuo_int *n, const nuo_complex8 *alpha, const nuo_complex8 *x,
          const nuo_int *incx, nuo_complex8 *ap, int64_t uplo_len);
void cspr_(const char *uplo, const nuo_int *n, const nuo_complex8 *alpha, const nuo_complex8 *x,
           const nuo_int *incx, nuo_complex8 *ap, int64_t uplo_len);

/* Declares name and name_ with one signature. */
#define NUO_LAPACK_DECL(name, args) void name args; void name##_ args;

/* ---- Diagonally dominant tridiagonal systems, no row interchanges ----------
   The elimination runs from both ends of the matrix towards its middle row
   k = n/2 + 1. dl (n-1), d (n) and du (n-1) hold the sub-, main and
   superdiagonal; on exit dl and d hold the two-sided factors (d the reciprocals
   of the pivots), du is never changed. A pivot that is zero (either sign) or
   NaN stops the factorisation with info = its row; pivots are examined in the
   order 1, n, 2, n-1, ..., k. n <= 0 does nothing (info = 0).
   ?gtsv_dd solves A*X = B (one right-hand side in a single fused pass; with
   verbose mode on, prints one line per call with its arguments and time).
   ?gttrf_dd factorises; ?gttrs_dd solves with the factors, trans "N", "T" or
   "C" (either case; any other letter does nothing), info always 0. */
NUO_LAPACK_DECL(nuo_lapack_sgtsv_dd, (const nuo_int *n, const nuo_int *nrhs, float *dl, float *d, const float *du, float *b, const nuo_int *ldb, nuo_int *info))
NUO_LAPACK_DECL(nuo_lapack_dgtsv_dd, (const nuo_int *n, const nuo_int *nrhs, double *dl, double *d, const double *du, double *b, const nuo_int *ldb, nuo_int *info))
NUO_LAPACK_DECL(nuo_lapack_cgtsv_dd, (const nuo_int *n, const nuo_int *nrhs, nuo_complex8 *dl, nuo_complex8 *d, const nuo_complex8 *du, nuo_complex8 *b, const nuo_int *ldb, nuo_int *info))
NUO_LAPACK_DECL(nuo_lapack_zgtsv_dd, (const nuo_int *n, const nuo_int *nrhs, nuo_complex16 *dl, nuo_complex16 *d, const nuo_complex16 *du, nuo_complex16 *b, const nuo_int *ldb, nuo_int *info))
NUO_LAPACK_DECL(nuo_lapack_sgttrf_dd, (const nuo_int *n, float *dl, float *d, const float *du, nuo_int *info))
NUO_LAPACK_DECL(nuo_lapack_dgttrf_dd, (const nuo_int *n, double *dl, double *d, const double *du, nuo_int *info))
NUO_LAPACK_DECL(nuo_lapack_cgttrf_dd, (const nuo_int *n, nuo_complex8 *dl, nuo_complex8 *d, const nuo_complex8 *du, nuo_int *info))
NUO_LAPACK_DECL(nuo_lapack_zgttrf_dd, (const nuo_int *n, nuo_complex16 *dl, nuo_complex16 *d, const nuo_complex16 *du, nuo_int *info))
NUO_LAPACK_DECL(nuo_lapack_sgttrs_dd, (const char *trans, const nuo_int *n, const nuo_int *nrhs, const float *dl, const float *d, const float *du, float *b, const nuo_int *ldb, nuo_int *info, int64_t trans_len))
NUO_LAPACK_DECL(nuo_lapack_dgttrs_dd, (const char *trans, const nuo_int *n, const nuo_int *nrhs, const double *dl, const double *d, const double *du, double *b, const nuo_int *ldb, nuo_int *info, int64_t trans_len))
NUO_LAPACK_DECL(nuo_lapack_cgttrs_dd, (const char *trans, const nuo_int *n, const nuo_int *nrhs, const nuo_complex8 *dl, const nuo_complex8 *d, const nuo_complex8 *du, nuo_complex8 *b, const nuo_int *ldb, nuo_int *info, int64_t trans_len))
NUO_LAPACK_DECL(nuo_lapack_zgttrs_dd, (const char *trans, const nuo_int *n, const nuo_int *nrhs, const nuo_complex16 *dl, const nuo_complex16 *d, const nuo_complex16 *du, nuo_complex16 *b, const nuo_int *ldb, nuo_int *info, int64_t trans_len))

/* ---- Tridiagonal solve with partial pivoting (real) -----------------------
   Gaussian elimination with interchanges of adjacent rows; B is overwritten by
   X, d, du and dl(1 .. n-2) by the first, second and third diagonals of U.
   info = i when a zero pivot stops step i (i = n: the last pivot). */
NUO_LAPACK_DECL(nuo_lapack_sgtsv_kernel, (const nuo_int *n, const nuo_int *nrhs, float *dl, float *d, float *du, float *b, const nuo_int *ldb, nuo_int *info))
NUO_LAPACK_DECL(nuo_lapack_dgtsv_kernel, (const nuo_int *n, const nuo_int *nrhs, double *dl, double *d, double *du, double *b, const nuo_int *ldb, nuo_int *info))

/* ---- Solve with the LU factors of a tridiagonal matrix ---------------------
   A = P*L*U with the factors in the standard tridiagonal LU layout (dl: the
   multipliers, d, du, du2: the diagonals of U, ipiv(i) != i: rows i and i+1
   interchanged; ipiv(n) is never read). itrans 0 solves A*X = B; real: any
   other value A**T*X = B; complex: 1 A**T*X = B, any other A**H*X = B. From
   four right-hand sides on, the reciprocals of d are formed once in a scratch
   block (the last bits may then differ from a solve with fewer columns). */
NUO_LAPACK_DECL(sgtts2, (const nuo_int *itrans, const nuo_int *n, const nuo_int *nrhs, const float *dl, const float *d, const float *du, const float *du2, const nuo_int *ipiv, float *b, const nuo_int *ldb))
NUO_LAPACK_DECL(dgtts2, (const nuo_int *itrans, const nuo_int *n, const nuo_int *nrhs, const double *dl, const double *d, const double *du, const double *du2, const nuo_int *ipiv, double *b, const nuo_int *ldb))
NUO_LAPACK_DECL(cgtts2, (const nuo_int *itrans, const nuo_int *n, const nuo_int *nrhs, const nuo_complex8 *dl, const nuo_complex8 *d, const nuo_complex8 *du, const nuo_complex8 *du2, const nuo_int *ipiv, nuo_complex8 *b, const nuo_int *ldb))
NUO_LAPACK_DECL(zgtts2, (const nuo_int *itrans, const nuo_int *n, const nuo_int *nrhs, const nuo_complex16 *dl, const nuo_complex16 *d, const nuo_complex16 *du, const nuo_complex16 *du2, const nuo_int *ipiv, nuo_complex16 *b, const nuo_int *ldb))

/* ---- Solve with the factors of a positive definite tridiagonal matrix ------
   A = L*D*L**H (complex iuplo != 1) or U**H*D*U (iuplo = 1) with D = diag(d)
   (real) and the unit bidiagonal factor's off-diagonal in e (n-1). From four
   right-hand sides on, the reciprocals of d are formed once in a scratch
   block. */
NUO_LAPACK_DECL(sptts2, (const nuo_int *n, const nuo_int *nrhs, const float *d, const float *e, float *b, const nuo_int *ldb))
NUO_LAPACK_DECL(dptts2, (const nuo_int *n, const nuo_int *nrhs, const double *d, const double *e, double *b, const nuo_int *ldb))
NUO_LAPACK_DECL(cptts2, (const nuo_int *iuplo, const nuo_int *n, const nuo_int *nrhs, const float *d, const nuo_complex8 *e, nuo_complex8 *b, const nuo_int *ldb))
NUO_LAPACK_DECL(zptts2, (const nuo_int *iuplo, const nuo_int *n, const nuo_int *nrhs, const double *d, const nuo_complex16 *e, nuo_complex16 *b, const nuo_int *ldb))

/* ---- Reflectors of order two and three applied to rows ---------------------
   Row i is (x(i), y(i)[, z(i)]) and becomes row*H with H = I - tau*v*v**H,
   v = (1, vy[, vz]). The vectors are always read contiguously: the increments
   are never read. n < 1 does nothing. */
NUO_LAPACK_DECL(nuo_lapack_slarf2_kern, (const nuo_int *n, float *x, const nuo_int *incx, float *y, const nuo_int *incy, const float *tau, const float *vy))
NUO_LAPACK_DECL(nuo_lapack_dlarf2_kern, (const nuo_int *n, double *x, const nuo_int *incx, double *y, const nuo_int *incy, const double *tau, const double *vy))
NUO_LAPACK_DECL(nuo_lapack_clarf2_kern, (const nuo_int *n, nuo_complex8 *x, const nuo_int *incx, nuo_complex8 *y, const nuo_int *incy, const nuo_complex8 *tau, const nuo_complex8 *vy))
NUO_LAPACK_DECL(nuo_lapack_zlarf2_kern, (const nuo_int *n, nuo_complex16 *x, const nuo_int *incx, nuo_complex16 *y, const nuo_int *incy, const nuo_complex16 *tau, const nuo_complex16 *vy))
NUO_LAPACK_DECL(nuo_lapack_slarf3_kern, (const nuo_int *n, float *x, const nuo_int *incx, float *y, const nuo_int *incy, float *z, const nuo_int *incz, const float *tau, const float *vy, const float *vz))
NUO_LAPACK_DECL(nuo_lapack_dlarf3_kern, (const nuo_int *n, double *x, const nuo_int *incx, double *y, const nuo_int *incy, double *z, const nuo_int *incz, const double *tau, const double *vy, const double *vz))
NUO_LAPACK_DECL(nuo_lapack_clarf3_kern, (const nuo_int *n, nuo_complex8 *x, const nuo_int *incx, nuo_complex8 *y, const nuo_int *incy, nuo_complex8 *z, const nuo_int *incz, const nuo_complex8 *tau, const nuo_complex8 *vy, const nuo_complex8 *vz))
NUO_LAPACK_DECL(nuo_lapack_zlarf3_kern, (const nuo_int *n, nuo_complex16 *x, const nuo_int *incx, nuo_complex16 *y, const nuo_int *incy, nuo_complex16 *z, const nuo_int *incz, const nuo_complex16 *tau, const nuo_complex16 *vy, const nuo_complex16 *vz))

/* ---- Small dense LU factorisations and inverses (one column-major matrix) ---
   No argument is tested. LU without pivoting (A = L*U, the multipliers of the
   unit L below the diagonal): info, cleared by the caller, receives the first
   exactly zero pivot; the factorisation goes on. Square orders 1 to 5 run
   straight-line code. */
NUO_LAPACK_DECL(nuo_lapack_sgetrf_nopiv_small, (const nuo_int *m, const nuo_int *n, float *a, const nuo_int *lda, nuo_int *info))
NUO_LAPACK_DECL(nuo_lapack_dgetrf_nopiv_small, (const nuo_int *m, const nuo_int *n, double *a, const nuo_int *lda, nuo_int *info))
NUO_LAPACK_DECL(nuo_lapack_zgetrf_nopiv_small, (const nuo_int *m, const nuo_int *n, nuo_complex16 *a, const nuo_int *lda, nuo_int *info))

/* Inverses, in place, from the factors without pivoting (?getri_nopiv_small)
   or from partially pivoted factors and their pivot vector (?getri_small, and
   ?getri_small_body taking n, lda and lwork by value). lwork = -1 asks for the
   workspace size only; work(1) = max(1, n) on every return; orders 7 and more
   use work(2 .. n). info = the first exactly zero diagonal element of U (the
   matrix is then untouched). Orders 1 to 6 run straight-line code. */
NUO_LAPACK_DECL(nuo_lapack_sgetri_nopiv_small, (const nuo_int *n, float *a, const nuo_int *lda, float *work, const nuo_int *lwork, nuo_int *info))
NUO_LAPACK_DECL(nuo_lapack_dgetri_nopiv_small, (const nuo_int *n, double *a, const nuo_int *lda, double *work, const nuo_int *lwork, nuo_int *info))
NUO_LAPACK_DECL(nuo_lapack_zgetri_nopiv_small, (const nuo_int *n, nuo_complex16 *a, const nuo_int *lda, nuo_complex16 *work, const nuo_int *lwork, nuo_int *info))
NUO_LAPACK_DECL(nuo_lapack_sgetri_small, (const nuo_int *n, float *a, const nuo_int *lda, const nuo_int *ipiv, float *work, const nuo_int *lwork, nuo_int *info))
NUO_LAPACK_DECL(nuo_lapack_dgetri_small, (const nuo_int *n, double *a, const nuo_int *lda, const nuo_int *ipiv, double *work, const nuo_int *lwork, nuo_int *info))
NUO_LAPACK_DECL(nuo_lapack_zgetri_small, (const nuo_int *n, nuo_complex16 *a, const nuo_int *lda, const nuo_int *ipiv, nuo_complex16 *work, const nuo_int *lwork, nuo_int *info))
void nuo_lapack_sgetri_small_body(nuo_int n, float *a, nuo_int lda, const nuo_int *ipiv, float *work, nuo_int lwork, nuo_int *info);
void nuo_lapack_dgetri_small_body(nuo_int n, double *a, nuo_int lda, const nuo_int *ipiv, double *work, nuo_int lwork, nuo_int *info);
void nuo_lapack_zgetri_small_body(nuo_int n, nuo_complex16 *a, nuo_int lda, const nuo_int *ipiv, nuo_complex16 *work, nuo_int lwork, nuo_int *info);

/* LU with partial pivoting (row interchanges, ipiv(j) >= j, 1-based): info =
   the first exactly zero pivot, the factorisation goes on. Pivot magnitude
   |x|, for complex data |re| + |im|. Square orders 1 to 7 run straight-line
   code. */
NUO_LAPACK_DECL(nuo_lapack_sgetf2_kernel, (const nuo_int *m, const nuo_int *n, float *a, const nuo_int *lda, nuo_int *ipiv, nuo_int *info))
NUO_LAPACK_DECL(nuo_lapack_dgetf2_kernel, (const nuo_int *m, const nuo_int *n, double *a, const nuo_int *lda, nuo_int *ipiv, nuo_int *info))
NUO_LAPACK_DECL(nuo_lapack_zgetf2_kernel, (const nuo_int *m, const nuo_int *n, nuo_complex16 *a, const nuo_int *lda, nuo_int *ipiv, nuo_int *info))
NUO_LAPACK_DECL(nuo_lapack_cgetf2_small, (const nuo_int *m, const nuo_int *n, nuo_complex8 *a, const nuo_int *lda, nuo_int *ipiv, nuo_int *info))

/* LU with complete pivoting, P*A*Q = L*U: pivots below a threshold are
   replaced by it and info is the last step where that happened. A negative n
   does nothing; a search block of NaNs only takes its diagonal entry. */
NUO_LAPACK_DECL(nuo_lapack_sgetc2_kernel, (const nuo_int *n, float *a, const nuo_int *lda, nuo_int *ipiv, nuo_int *jpiv, nuo_int *info))
NUO_LAPACK_DECL(nuo_lapack_dgetc2_kernel, (const nuo_int *n, double *a, const nuo_int *lda, nuo_int *ipiv, nuo_int *jpiv, nuo_int *info))
NUO_LAPACK_DECL(nuo_lapack_zgetc2_kernel, (const nuo_int *n, nuo_complex16 *a, const nuo_int *lda, nuo_int *ipiv, nuo_int *jpiv, nuo_int *info))
NUO_LAPACK_DECL(cgetc2, (const nuo_int *n, nuo_complex8 *a, const nuo_int *lda, nuo_int *ipiv, nuo_int *jpiv, nuo_int *info))

/* Householder QR (unblocked; the standard QR storage: R on and above the
   diagonal, the reflectors below it, tau). lwork = -1 asks for the workspace
   size; work(1) = max(1, n) on return, work needs max(1, n-1) elements during
   the call; info is always 0. Square orders 1 to 5 run straight-line code.
   Single complex: pointer entry and by-value _body; the others: by-value
   routine and pointer entry _f77. */
NUO_LAPACK_DECL(nuo_lapack_cgeqrf_small, (const nuo_int *m, const nuo_int *n, nuo_complex8 *a, const nuo_int *lda, nuo_complex8 *tau, nuo_complex8 *work, const nuo_int *lwork, nuo_int *info))
void nuo_lapack_cgeqrf_small_body(nuo_int m, nuo_int n, nuo_complex8 *a, nuo_int lda, nuo_complex8 *tau, nuo_complex8 *work, nuo_int lwork, nuo_int *info);
NUO_LAPACK_DECL(nuo_lapack_dgeqrf_small_f77, (const nuo_int *m, const nuo_int *n, double *a, const nuo_int *lda, double *tau, double *work, const nuo_int *lwork, nuo_int *info))
NUO_LAPACK_DECL(nuo_lapack_sgeqrf_small_f77, (const nuo_int *m, const nuo_int *n, float *a, const nuo_int *lda, float *tau, float *work, const nuo_int *lwork, nuo_int *info))
NUO_LAPACK_DECL(nuo_lapack_zgeqrf_small_f77, (const nuo_int *m, const nuo_int *n, nuo_complex16 *a, const nuo_int *lda, nuo_complex16 *tau, nuo_complex16 *work, const nuo_int *lwork, nuo_int *info))
void nuo_lapack_dgeqrf_small(nuo_int m, nuo_int n, double *a, nuo_int lda, double *tau, double *work, nuo_int lwork, nuo_int *info);
void nuo_lapack_sgeqrf_small(nuo_int m, nuo_int n, float *a, nuo_int lda, float *tau, float *work, nuo_int lwork, nuo_int *info);
void nuo_lapack_zgeqrf_small(nuo_int m, nuo_int n, nuo_complex16 *a, nuo_int lda, nuo_complex16 *tau, nuo_complex16 *work, nuo_int lwork, nuo_int *info);

/* Two-sided Jacobi SVD of the leading min(m, n) square block of a real
   matrix, in place: s receives the singular values in decreasing order. jobu
   / jobvt are exact bytes: "Y" sets U (m x ncolu) / VT (nrowvt x n) to the
   identity and accumulates, "N" leaves it unreferenced (may be null), any
   other byte accumulates into the matrix as passed. info is always 0. The
   _f77 entries take every argument by pointer (arguments 14 and 15 are
   reserved and never read); square orders 1 to 4 run fixed-order code. */
void nuo_lapack_dgesvd_jacobi_small(char jobu, char jobvt, nuo_int m, nuo_int n, double *a, nuo_int lda, double *s, nuo_int ncolu, double *u, nuo_int ldu, nuo_int nrowvt, double *vt, nuo_int ldvt, nuo_int *info);
void nuo_lapack_sgesvd_jacobi_small(char jobu, char jobvt, nuo_int m, nuo_int n, float *a, nuo_int lda, float *s, nuo_int ncolu, float *u, nuo_int ldu, nuo_int nrowvt, float *vt, nuo_int ldvt, nuo_int *info);
NUO_LAPACK_DECL(nuo_lapack_dgesvd_jacobi_small_f77, (const char *jobu, const char *jobvt, const nuo_int *m, const nuo_int *n, double *a, const nuo_int *lda, double *s, const nuo_int *ncolu, double *u, const nuo_int *ldu, const nuo_int *nrowvt, double *vt, const nuo_int *ldvt, const void *reserved1, const void *reserved2, nuo_int *info))
NUO_LAPACK_DECL(nuo_lapack_sgesvd_jacobi_small_f77, (const char *jobu, const char *jobvt, const nuo_int *m, const nuo_int *n, float *a, const nuo_int *lda, float *s, const nuo_int *ncolu, float *u, const nuo_int *ldu, const nuo_int *nrowvt, float *vt, const nuo_int *ldvt, const void *reserved1, const void *reserved2, nuo_int *info))

/* The double complex Jacobi SVD (VT holds the conjugate-transposed right
   factor) with its pair step: _prepare makes the 2 x 2 block of the pair (f, g)
   real and triangular and returns 1 when the real step is still needed;
   _pair runs a complete step with its own threshold test (0: nothing done).
   eps and sfmin are the caller's machine constants; amax is updated. */
nuo_int nuo_lapack_zgesvd_jacobi_prepare(nuo_int m, nuo_int n, nuo_int f, nuo_int g, nuo_complex16 *a, nuo_int lda, nuo_complex16 *u, nuo_int ldu, nuo_complex16 *vt, nuo_int ldvt, double eps, double sfmin, double *amax);
nuo_int nuo_lapack_zgesvd_jacobi_pair(nuo_int m, nuo_int n, nuo_int f, nuo_int g, nuo_complex16 *a, nuo_int lda, nuo_complex16 *u, nuo_int ldu, nuo_complex16 *vt, nuo_int ldvt, double eps, double sfmin, double *amax);
void nuo_lapack_zgesvd_jacobi_small(char jobu, char jobvt, nuo_int m, nuo_int n, nuo_complex16 *a, nuo_int lda, double *s, nuo_int ncolu, nuo_complex16 *u, nuo_int ldu, nuo_int nrowvt, nuo_complex16 *vt, nuo_int ldvt, nuo_int *info);
NUO_LAPACK_DECL(nuo_lapack_zgesvd_jacobi_small_f77, (const char *jobu, const char *jobvt, const nuo_int *m, const nuo_int *n, nuo_complex16 *a, const nuo_int *lda, double *s, const nuo_int *ncolu, nuo_complex16 *u, const nuo_int *ldu, const nuo_int *nrowvt, nuo_complex16 *vt, const nuo_int *ldvt, const void *reserved1, const void *reserved2, const void *reserved3, nuo_int *info))

/* The single complex Jacobi SVD (square, or the leading min(m, n) block):
   _small is the pointer entry (arguments 14 to 16 reserved), _general the
   by-value routine; _pair reduces the pair (p, q), p < q, and returns 1 when
   the real rotation is still needed; _order2 is the complete step of order 2
   (i = 0, j = 1). jobu / jobv as for the other Jacobi routines. */
NUO_LAPACK_DECL(nuo_lapack_cgesvj2_small, (const char *jobu, const char *jobv, const nuo_int *m, const nuo_int *n, nuo_complex8 *a, const nuo_int *lda, float *s, const nuo_int *ncu, nuo_complex8 *u, const nuo_int *ldu, const nuo_int *nrvt, nuo_complex8 *vt, const nuo_int *ldvt, const void *x1, const void *x2, const void *x3, nuo_int *info))
void nuo_lapack_cgesvj2_general(char jobu, char jobv, nuo_int m, nuo_int n, nuo_complex8 *a, nuo_int lda, float *s, nuo_int ncu, nuo_complex8 *u, nuo_int ldu, nuo_int nrvt, nuo_complex8 *vt, nuo_int ldvt, nuo_int *info);
nuo_int nuo_lapack_cgesvj2_pair(nuo_int m, nuo_int n, nuo_int q, nuo_int p, nuo_complex8 *a, nuo_int lda, nuo_complex8 *u, nuo_int ldu, nuo_complex8 *vt, nuo_int ldvt, float eps, float sfmin, float *maxdiag);
nuo_int nuo_lapack_cgesvj2_order2(nuo_int m, nuo_int n, nuo_int i, nuo_int j, nuo_complex8 *a, nuo_int lda, nuo_complex8 *u, nuo_int ldu, nuo_complex8 *vt, nuo_int ldvt, float eps, float sfmin, float *maxdiag);

/* ---- Auxiliaries -------------------------------------------------------------
   Sign transfer: the magnitude of *a with the sign of *b, decided by
   comparisons (b < 0 strictly; a NaN b counts as non-negative); the sign bit
   of a is flipped or kept, no arithmetic is done.
   ?roundup_lwork: a workspace length as the real a workspace query stores in
   work(1): rounded up to the next representable value when the conversion
   rounded down, so that truncating it back never gives less than *lwork;
   clamped at the largest finite value. Exported also with a trailing
   underscore. nuo_lapack_aux_const3 returns 3. */
float nuo_lapack_sign_s(const float *a, const float *b);
double nuo_lapack_sign_d(const double *a, const double *b);
float sroundup_lwork(const nuo_int *lwork);
float sroundup_lwork_(const nuo_int *lwork);
double droundup_lwork(const nuo_int *lwork);
double droundup_lwork_(const nuo_int *lwork);
nuo_int nuo_lapack_aux_const3(void);

/* ---- Solves with LU factors, matrix norms, scaled sum of squares -----------
   ?getrs solve A*X = B (trans "N"), A**T*X = B ("T") or A**H*X = B ("C"; the
   real routines take it as "T"), either case, with the LU factors of a getrf
   (L unit lower and U upper in a, ipiv 1-based interchanges); X overwrites B.
   Checks trans (1), n >= 0 (2), nrhs >= 0 (3), lda >= max(1, n) (5) and
   ldb >= max(1, n) (8), the first bad one reported through xerbla with B
   untouched; info = 0 otherwise (a zero diagonal of U is not detected: the
   divisions give infinities or NaN). */
NUO_LAPACK_DECL(sgetrs, (const char *trans, const nuo_int *n, const nuo_int *nrhs, const float *a, const nuo_int *lda, const nuo_int *ipiv, float *b, const nuo_int *ldb, nuo_int *info, int64_t trans_len))
NUO_LAPACK_DECL(dgetrs, (const char *trans, const nuo_int *n, const nuo_int *nrhs, const double *a, const nuo_int *lda, const nuo_int *ipiv, double *b, const nuo_int *ldb, nuo_int *info, int64_t trans_len))
NUO_LAPACK_DECL(cgetrs, (const char *trans, const nuo_int *n, const nuo_int *nrhs, const nuo_complex8 *a, const nuo_int *lda, const nuo_int *ipiv, nuo_complex8 *b, const nuo_int *ldb, nuo_int *info, int64_t trans_len))
NUO_LAPACK_DECL(zgetrs, (const char *trans, const nuo_int *n, const nuo_int *nrhs, const nuo_complex16 *a, const nuo_int *lda, const nuo_int *ipiv, nuo_complex16 *b, const nuo_int *ldb, nuo_int *info, int64_t trans_len))

/* Norms of a general m x n matrix (?lange), of a symmetric (?lansy) or
   Hermitian (?lanhe) matrix of order n stored in the triangle uplo names ("U":
   upper, any other letter: lower; the other triangle and, for ?lanhe, the
   imaginary parts of the diagonal are never read). norm, either case: "M"
   largest magnitude, "O" or "1" one norm, "I" infinity norm (work: m entries
   for ?lange, n for ?lansy / ?lanhe), "F" or "E" Frobenius norm; any other
   letter returns 0 and reads nothing. A size of 0 returns 0. A NaN among the
   elements read makes the norm NaN. Complex magnitudes are formed without
   overflow or underflow while the modulus is representable. No argument is
   tested. */
#define NUO_LAPACK_NORM(ret, name, args) ret name args; ret name##_ args;
NUO_LAPACK_NORM(float, slange, (const char *norm, const nuo_int *m, const nuo_int *n, const float *a, const nuo_int *lda, float *work, int64_t norm_len))
NUO_LAPACK_NORM(double, dlange, (const char *norm, const nuo_int *m, const nuo_int *n, const double *a, const nuo_int *lda, double *work, int64_t norm_len))
NUO_LAPACK_NORM(float, clange, (const char *norm, const nuo_int *m, const nuo_int *n, const nuo_complex8 *a, const nuo_int *lda, float *work, int64_t norm_len))
NUO_LAPACK_NORM(double, zlange, (const char *norm, const nuo_int *m, const nuo_int *n, const nuo_complex16 *a, const nuo_int *lda, double *work, int64_t norm_len))
NUO_LAPACK_NORM(float, slansy, (const char *norm, const char *uplo, const nuo_int *n, const float *a, const nuo_int *lda, float *work, int64_t norm_len, int64_t uplo_len))
NUO_LAPACK_NORM(double, dlansy, (const char *norm, const char *uplo, const nuo_int *n, const double *a, const nuo_int *lda, double *work, int64_t norm_len, int64_t uplo_len))
NUO_LAPACK_NORM(float, clansy, (const char *norm, const char *uplo, const nuo_int *n, const nuo_complex8 *a, const nuo_int *lda, float *work, int64_t norm_len, int64_t uplo_len))
NUO_LAPACK_NORM(double, zlansy, (const char *norm, const char *uplo, const nuo_int *n, const nuo_complex16 *a, const nuo_int *lda, double *work, int64_t norm_len, int64_t uplo_len))
NUO_LAPACK_NORM(float, clanhe, (const char *norm, const char *uplo, const nuo_int *n, const nuo_complex8 *a, const nuo_int *lda, float *work, int64_t norm_len, int64_t uplo_len))
NUO_LAPACK_NORM(double, zlanhe, (const char *norm, const char *uplo, const nuo_int *n, const nuo_complex16 *a, const nuo_int *lda, double *work, int64_t norm_len, int64_t uplo_len))
#undef NUO_LAPACK_NORM

/* Scaled sum of squares: scale and sumsq are updated so that
   scale_out**2*sumsq_out = scale_in**2*sumsq_in + sum |x(i)|**2 over the n
   elements (for complex data each real and imaginary part counts as one
   term), without overflow or underflow while the result is representable.
   incx < 0 walks x from its last element (x(1 + (n-1)*|incx|)) back to the
   first; n <= 0 leaves scale and sumsq as they are. A NaN element makes sumsq
   NaN; infinite elements make scale infinite. */
NUO_LAPACK_DECL(slassq, (const nuo_int *n, const float *x, const nuo_int *incx, float *scale, float *sumsq))
NUO_LAPACK_DECL(dlassq, (const nuo_int *n, const double *x, const nuo_int *incx, double *scale, double *sumsq))
NUO_LAPACK_DECL(classq, (const nuo_int *n, const nuo_complex8 *x, const nuo_int *incx, float *scale, float *sumsq))
NUO_LAPACK_DECL(zlassq, (const nuo_int *n, const nuo_complex16 *x, const nuo_int *incx, double *scale, double *sumsq))
/* ---- Unblocked Cholesky and symmetric indefinite factorisations ----------
   ?potf2: A = U^H*U (uplo "U") or L*L^H ("L"), the factor overwriting that
   triangle; the other triangle is never touched. Checks uplo (1), n >= 0 (2)
   and lda >= max(1, n) (4): info = -position, reported through xerbla, A
   untouched. Otherwise info = 0, or j when the leading minor of order j is not
   positive definite (a diagonal that is not > 0, NaN included): A(j, j) then
   holds that value (imaginary part 0) and the factor of columns (rows) 1 ..
   j-1 is complete.
   ?sytf2: A = U*D*U^T or L*D*L^T with Bunch-Kaufman diagonal pivoting; D has
   1x1 and 2x2 blocks. ipiv(k) = kp > 0: 1x1 block, rows and columns k and kp
   interchanged; ipiv(k) = ipiv(k-1) = -kp (upper) or ipiv(k) = ipiv(k+1) =
   -kp (lower): 2x2 block, rows and columns k-1 (k+1) and kp interchanged.
   Same checks; info = k for the first exactly zero D(k, k) met (upper: the
   largest such k, lower: the smallest), the factorisation completed.
   nuo_lapack_zpotf2_lower / _upper: one triangle each, uplo not read, no
   checks, info written only when a pivot fails (set it to 0 first); from
   order 40 they call the level-1 and level-2 routines. nuo_lapack_zpotf2_small:
   either triangle ("U"/"u" upper, else lower), info := 0 first, no checks,
   calls nothing; orders 1 to 5 in straight-line code. */
NUO_LAPACK_DECL(spotf2, (const char *uplo, const nuo_int *n, float *a, const nuo_int *lda, nuo_int *info, int64_t uplo_len))
NUO_LAPACK_DECL(dpotf2, (const char *uplo, const nuo_int *n, double *a, const nuo_int *lda, nuo_int *info, int64_t uplo_len))
NUO_LAPACK_DECL(cpotf2, (const char *uplo, const nuo_int *n, nuo_complex8 *a, const nuo_int *lda, nuo_int *info, int64_t uplo_len))
NUO_LAPACK_DECL(zpotf2, (const char *uplo, const nuo_int *n, nuo_complex16 *a, const nuo_int *lda, nuo_int *info, int64_t uplo_len))
NUO_LAPACK_DECL(ssytf2, (const char *uplo, const nuo_int *n, float *a, const nuo_int *lda, nuo_int *ipiv, nuo_int *info, int64_t uplo_len))
NUO_LAPACK_DECL(dsytf2, (const char *uplo, const nuo_int *n, double *a, const nuo_int *lda, nuo_int *ipiv, nuo_int *info, int64_t uplo_len))
NUO_LAPACK_DECL(nuo_lapack_zpotf2_lower, (const char *uplo, const nuo_int *n, nuo_complex16 *a, const nuo_int *lda, nuo_int *info, int64_t uplo_len))
NUO_LAPACK_DECL(nuo_lapack_zpotf2_upper, (const char *uplo, const nuo_int *n, nuo_complex16 *a, const nuo_int *lda, nuo_int *info, int64_t uplo_len))
NUO_LAPACK_DECL(nuo_lapack_zpotf2_small, (const char *uplo, const nuo_int *n, nuo_complex16 *a, const nuo_int *lda, nuo_int *info, int64_t uplo_len))
/* ---- Plane rotations and elementary reflectors -----------------------------
   ?lartv applies rotation i to element i of x and y: x := c*x + s*y,
   y := c*y - conj(s)*x (c real; s complex for c and z), both from the old
   values; element i of each array lies (i-1)*inc after the first. n < 1, or
   any increment below 1, does nothing.
   ?lasr applies the real rotations (c(k), s(k)), k = 1 .. z-1, to A: side "L"
   A := P*A (z = m), side "R" A := A*P**T (z = n); pivot "V" mixes k and k+1,
   "T" 1 and k+1, "B" k and z; direct "F" applies rotation 1 first, "B"
   rotation z-1 first. Checks side (1), pivot (2), direct (3), m (4), n (5) and
   lda (9) and reports the first bad one through xerbla, touching nothing. No
   identity rotation is skipped (a NaN or infinity spreads to its partner).
   dlarfx / clarfx apply H = I - tau*v*v**T (I - tau*v*v**H) to the m x n
   matrix c from the left (side "L", H of order m) or the right (order n).
   tau = 0 returns before side is read. work (n elements from the left, m
   from the right) is referenced only for orders of 11 and above. */
NUO_LAPACK_DECL(slartv, (const nuo_int *n, float *x, const nuo_int *incx, float *y, const nuo_int *incy, const float *c, const float *s, const nuo_int *incc))
NUO_LAPACK_DECL(dlartv, (const nuo_int *n, double *x, const nuo_int *incx, double *y, const nuo_int *incy, const double *c, const double *s, const nuo_int *incc))
NUO_LAPACK_DECL(clartv, (const nuo_int *n, nuo_complex8 *x, const nuo_int *incx, nuo_complex8 *y, const nuo_int *incy, const float *c, const nuo_complex8 *s, const nuo_int *incc))
NUO_LAPACK_DECL(zlartv, (const nuo_int *n, nuo_complex16 *x, const nuo_int *incx, nuo_complex16 *y, const nuo_int *incy, const double *c, const nuo_complex16 *s, const nuo_int *incc))
NUO_LAPACK_DECL(slasr, (const char *side, const char *pivot, const char *direct, const nuo_int *m, const nuo_int *n, const float *c, const float *s, float *a, const nuo_int *lda, int64_t side_len, int64_t pivot_len, int64_t direct_len))
NUO_LAPACK_DECL(dlasr, (const char *side, const char *pivot, const char *direct, const nuo_int *m, const nuo_int *n, const double *c, const double *s, double *a, const nuo_int *lda, int64_t side_len, int64_t pivot_len, int64_t direct_len))
NUO_LAPACK_DECL(clasr, (const char *side, const char *pivot, const char *direct, const nuo_int *m, const nuo_int *n, const float *c, const float *s, nuo_complex8 *a, const nuo_int *lda, int64_t side_len, int64_t pivot_len, int64_t direct_len))
NUO_LAPACK_DECL(zlasr, (const char *side, const char *pivot, const char *direct, const nuo_int *m, const nuo_int *n, const double *c, const double *s, nuo_complex16 *a, const nuo_int *lda, int64_t side_len, int64_t pivot_len, int64_t direct_len))
NUO_LAPACK_DECL(dlarfx, (const char *side, const nuo_int *m, const nuo_int *n, const double *v, const double *tau, double *c, const nuo_int *ldc, double *work, int64_t side_len))
NUO_LAPACK_DECL(clarfx, (const char *side, const nuo_int *m, const nuo_int *n, const nuo_complex8 *v, const nuo_complex8 *tau, nuo_complex8 *c, const nuo_int *ldc, nuo_complex8 *work, int64_t side_len))
/* ---- Divide-and-conquer SVD merge step and its services --------------------
   ?lasd3: one merge step of the divide-and-conquer bidiagonal SVD (standard
   argument list; bad arguments -1, -2, -3, -4, -7, -10, -12, -14, -16 reported
   through xerbla; info > 0 passed on from ?lasd4). ?lasd4: the i-th root of the
   secular equation 1/rho + sum z(j)^2/((d(j) - s)(d(j) + s)) = 0 with
   delta(j) = d(j) - s and work(j) = d(j) + s; info = 1 after 400 iterations.
   ?lasd5: the same for n = 2. ?laed6: the root nearest 0 of the three-pole
   function rho + sum z(j)/(d(j) - x) in (d(2), d(3)) (orgati != 0) or
   (d(1), d(2)), anchored at the caller's finit = f(0): the function solved is
   finit + x*sum z(j)/(d(j)*(d(j) - x)), so rho is accepted and not read, and
   kniter is not read either; info = 1 when it does not converge (or its
   values leave the range of the precision). ?lascl: a := a*cto/cfrom
   without overflow or underflow for types G, L, U, H, B, Q, Z (bad arguments
   -1 ... -9 through xerbla). ?lacpy: copies the "U" or "L" triangle or the
   whole matrix. ?lamc3: *a + *b, computed out of line. Letters are read
   without regard to case; the trailing int64_t is the hidden length. */
void dlasd3(const nuo_int *nl, const nuo_int *nr, const nuo_int *sqre, const nuo_int *k, double *d, double *q, const nuo_int *ldq, double *dsigma, double *u, const nuo_int *ldu, const double *u2, const nuo_int *ldu2, double *vt, const nuo_int *ldvt, double *vt2, const nuo_int *ldvt2, const nuo_int *idxc, const nuo_int *ctot, double *z, nuo_int *info);
void dlasd3_(const nuo_int *nl, const nuo_int *nr, const nuo_int *sqre, const nuo_int *k, double *d, double *q, const nuo_int *ldq, double *dsigma, double *u, const nuo_int *ldu, const double *u2, const nuo_int *ldu2, double *vt, const nuo_int *ldvt, double *vt2, const nuo_int *ldvt2, const nuo_int *idxc, const nuo_int *ctot, double *z, nuo_int *info);
void slasd3(const nuo_int *nl, const nuo_int *nr, const nuo_int *sqre, const nuo_int *k, float *d, float *q, const nuo_int *ldq, float *dsigma, float *u, const nuo_int *ldu, const float *u2, const nuo_int *ldu2, float *vt, const nuo_int *ldvt, float *vt2, const nuo_int *ldvt2, const nuo_int *idxc, const nuo_int *ctot, float *z, nuo_int *info);
void slasd3_(const nuo_int *nl, const nuo_int *nr, const nuo_int *sqre, const nuo_int *k, float *d, float *q, const nuo_int *ldq, float *dsigma, float *u, const nuo_int *ldu, const float *u2, const nuo_int *ldu2, float *vt, const nuo_int *ldvt, float *vt2, const nuo_int *ldvt2, const nuo_int *idxc, const nuo_int *ctot, float *z, nuo_int *info);
NUO_LAPACK_DECL(dlasd4, (const nuo_int *n, const nuo_int *i, const double *d, const double *z, double *delta, const double *rho, double *sigma, double *work, nuo_int *info))
NUO_LAPACK_DECL(slasd4, (const nuo_int *n, const nuo_int *i, const float *d, const float *z, float *delta, const float *rho, float *sigma, float *work, nuo_int *info))
NUO_LAPACK_DECL(dlasd5, (const nuo_int *i, const double *d, const double *z, double *delta, const double *rho, double *dsigma, double *work))
NUO_LAPACK_DECL(slasd5, (const nuo_int *i, const float *d, const float *z, float *delta, const float *rho, float *dsigma, float *work))
NUO_LAPACK_DECL(dlaed6, (const nuo_int *kniter, const nuo_int *orgati, const double *rho, const double *d, const double *z, const double *finit, double *tau, nuo_int *info))
NUO_LAPACK_DECL(slaed6, (const nuo_int *kniter, const nuo_int *orgati, const float *rho, const float *d, const float *z, const float *finit, float *tau, nuo_int *info))
NUO_LAPACK_DECL(dlascl, (const char *type, const nuo_int *kl, const nuo_int *ku, const double *cfrom, const double *cto, const nuo_int *m, const nuo_int *n, double *a, const nuo_int *lda, nuo_int *info, int64_t type_len))
NUO_LAPACK_DECL(slascl, (const char *type, const nuo_int *kl, const nuo_int *ku, const float *cfrom, const float *cto, const nuo_int *m, const nuo_int *n, float *a, const nuo_int *lda, nuo_int *info, int64_t type_len))
NUO_LAPACK_DECL(dlacpy, (const char *uplo, const nuo_int *m, const nuo_int *n, const double *a, const nuo_int *lda, double *b, const nuo_int *ldb, int64_t uplo_len))
NUO_LAPACK_DECL(slacpy, (const char *uplo, const nuo_int *m, const nuo_int *n, const float *a, const nuo_int *lda, float *b, const nuo_int *ldb, int64_t uplo_len))
double dlamc3(const double *a, const double *b);
double dlamc3_(const double *a, const double *b);
float slamc3(const float *a, const float *b);
float slamc3_(const float *a, const float *b);

/* ---- Nonsymmetric eigenvalue driver -------------------------------------
   dgeev: eigenvalues wr + i*wi of a real general n by n matrix A and, with
   jobvl / jobvr 'V', its left / right eigenvectors ('N': not computed). A
   complex pair occupies two positions, positive imaginary part first; its
   vector is stored as real part (column j) and imaginary part (column j+1).
   Every vector has Euclidean norm 1 and the largest component of a complex
   vector is real. lwork >= max(1, 4n) with vectors, max(1, 3n) without;
   lwork = -1 returns that size in work(1). info: 0, -i for an invalid
   argument i (reported through xerbla), or i > 0 when the QR iteration
   failed: wr/wi(i+1..n) hold converged eigenvalues, no vectors. */
NUO_LAPACK_DECL(dgeev, (const char *jobvl, const char *jobvr, const nuo_int *n, double *a, const nuo_int *lda, double *wr, double *wi, double *vl, const nuo_int *ldvl, double *vr, const nuo_int *ldvr, double *work, const nuo_int *lwork, nuo_int *info, int64_t jobvl_len, int64_t jobvr_len))

#undef NUO_LAPACK_DECL

NUO_EXTERN_C_END

#endif
