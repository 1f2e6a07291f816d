/* Interleaved batched format: nm small matrices of one size grouped into packs
   of L matrices that are interleaved element by element, so that one vector of
   the pack width holds the same element of L matrices.

   Format codes 181, 182, 183 (128-, 256-, 512-bit packs) give L = 4, 8, 16 for
   single real and single complex data and L = 2, 4, 8 for double real and
   double complex data. With layout 102 (column-major) element (i, j) lies at
   element position j*ldap + i, otherwise (row-major) at i*ldap + j; pack k
   begins at element position k*S, S = ldap*n (column-major) or ldap*m
   (row-major). Real value (t, i, j) is ap[(k*S + pos)*L + l] with k = t / L and
   l = t % L; complex data hold at each element position the L real parts and
   then the L imaginary parts. An array holds P = ceil(nm / L) packs; pack fills
   the free lanes of the last one with the identity pattern (exact +1 and +0).

   Every routine here processes all P packs, the partly filled last one
   included (its free lanes receive whatever the identity pattern turns into;
   no matrix is read from or written to them). */
#ifndef NUO_INTERLEAVED_H
#define NUO_INTERLEAVED_H

#include "nuo_types.h"

NUO_EXTERN_C_BEGIN

/* Lane counts (-1 for a code other than 181, 182, 183); the format that suits
   the running processor (asked afresh at every call); workspace sizes as reals
   rounded up (sroundup_lwork, droundup_lwork). */
int64_t nuo_interleaved_lanes_s(int32_t format);
int64_t nuo_interleaved_lanes_d(int32_t format);
int32_t nuo_interleaved_format_native(void);
float nuo_interleaved_roundup_s(int64_t size);
double nuo_interleaved_roundup_d(int64_t size);

/* Pack nm matrices a[0..nm-1] (leading dimension lda) into ap, and back. Layout
   102 column-major, any other value row-major. Nothing is done for an unknown
   format or when m, n or nm is below 1. Values are moved bit for bit; gap
   positions of ap and the values between the rows/columns of the matrices are
   neither read nor written. */
#define NUO_INTERLEAVED_PACK_DECL(x, T)                                                              \
  void nuo_interleaved_##x##gepack(int32_t layout, int64_t m, int64_t n, const T *const *a, int64_t lda, \
                                   T *ap, int64_t ldap, int32_t format, int64_t nm);                 \
  void nuo_interleaved_##x##geunpack(int32_t layout, int64_t m, int64_t n, T *const *a, int64_t lda,    \
                                     const T *ap, int64_t ldap, int32_t format, int64_t nm);
NUO_INTERLEAVED_PACK_DECL(s, float)
NUO_INTERLEAVED_PACK_DECL(d, double)
NUO_INTERLEAVED_PACK_DECL(c, nuo_complex8)
NUO_INTERLEAVED_PACK_DECL(z, nuo_complex16)
#undef NUO_INTERLEAVED_PACK_DECL

/* C := alpha*op(A)*op(B) + beta*C for every matrix. layout 101 row-major, any
   other value column-major; trans 112 transpose, 113 conjugate transpose (real
   data: transpose), any other value none. A format other than 181-183 means one
   lane (nm ordinary matrices one after another). beta = 0 stores +0, beta = 1
   leaves C as it is. A leading dimension below the stored rows (column-major)
   or columns (row-major) of its operand, or below 1, is reported through xerbla
   with its position (9, 11, 14) and nothing is touched. */
void nuo_interleaved_sgemm(int32_t layout, int32_t transa, int32_t transb, int64_t m, int64_t n, int64_t k,
                           float alpha, const float *ap, int64_t ldap, const float *bp, int64_t ldbp,
                           float beta, float *cp, int64_t ldcp, int32_t format, int64_t nm);
void nuo_interleaved_dgemm(int32_t layout, int32_t transa, int32_t transb, int64_t m, int64_t n, int64_t k,
                           double alpha, const double *ap, int64_t ldap, const double *bp, int64_t ldbp,
                           double beta, double *cp, int64_t ldcp, int32_t format, int64_t nm);
void nuo_interleaved_cgemm(int32_t layout, int32_t transa, int32_t transb, int64_t m, int64_t n, int64_t k,
                           nuo_complex8 alpha, const nuo_complex8 *ap, int64_t ldap, const nuo_complex8 *bp,
                           int64_t ldbp, nuo_complex8 beta, nuo_complex8 *cp, int64_t ldcp, int32_t format,
                           int64_t nm);
void nuo_interleaved_zgemm(int32_t layout, int32_t transa, int32_t transb, int64_t m, int64_t n, int64_t k,
                           nuo_complex16 alpha, const nuo_complex16 *ap, int64_t ldap, const nuo_complex16 *bp,
                           int64_t ldbp, nuo_complex16 beta, nuo_complex16 *cp, int64_t ldcp, int32_t format,
                           int64_t nm);

/* Triangular solves op(A)*X = alpha*B (side 141) or X*op(A) = alpha*B (side
   142) for every pair; uplo 121 upper, 122 lower; transa 111, 112, 113 (real
   data: 113 as 112); diag 131 general, 132 unit. Layout 101 is row-major, any
   other value column-major. alpha = 0 stores +0 into B without reading A.
   Nothing is tested or reported; a transa or diag outside those sets leaves B
   scaled by alpha. Single-precision lanes of formats 181-183 form their
   reciprocals from the processor's estimate refined by one Newton step. */
#define NUO_INTERLEAVED_TRSM_DECL(x, T)                                                                  \
  void nuo_##x##trsm_interleaved(int32_t layout, int32_t side, int32_t uplo, int32_t transa, int32_t diag, \
                                 int64_t m, int64_t n, T alpha, const T *ap, int64_t ldap, T *bp,        \
                                 int64_t ldbp, int32_t format, int64_t nm);
NUO_INTERLEAVED_TRSM_DECL(s, float)
NUO_INTERLEAVED_TRSM_DECL(d, double)
NUO_INTERLEAVED_TRSM_DECL(c, nuo_complex8)
NUO_INTERLEAVED_TRSM_DECL(z, nuo_complex16)
#undef NUO_INTERLEAVED_TRSM_DECL

/* Cholesky factorisation of every matrix in place, arguments by pointer (also
   exported with a trailing underscore): layout 102 column-major, otherwise
   row-major; uplo 121 upper (A = U^T U, U^H U), otherwise lower. info is 0, or
   -7 for an unknown format (reported through xerbla with position 7; nothing
   is touched then). Pivots are not tested: a non-positive pivot gives NaN or
   infinity in its own lane only. */
#define NUO_INTERLEAVED_POTRF_DECL(x, T)                                                               \
  void nuo_interleaved_##x##potrf(const int32_t *layout, const int32_t *uplo, const nuo_int *n, T *ap,  \
                                  const nuo_int *ldap, nuo_int *info, const int32_t *format,            \
                                  const nuo_int *nm);                                                  \
  void nuo_interleaved_##x##potrf_(const int32_t *layout, const int32_t *uplo, const nuo_int *n, T *ap, \
                                   const nuo_int *ldap, nuo_int *info, const int32_t *format,           \
                                   const nuo_int *nm);
NUO_INTERLEAVED_POTRF_DECL(s, float)
NUO_INTERLEAVED_POTRF_DECL(d, double)
NUO_INTERLEAVED_POTRF_DECL(c, nuo_complex8)
NUO_INTERLEAVED_POTRF_DECL(z, nuo_complex16)
#undef NUO_INTERLEAVED_POTRF_DECL

/* LU without pivoting, the inverse from those factors and the Householder QR
   of every matrix in place, arguments by pointer (also exported with a
   trailing underscore); layout 102 column-major, otherwise row-major; work is
   counted in reals of the precision (complex: two per value).
   getrf_nopiv: A = L*U, L unit lower (multipliers below the diagonal), U on
   and above it. No pivot is tested: a zero pivot turns its own lane infinite
   or NaN. info 0, or -7 for an unknown format.
   getri_nopiv: the factors of getrf_nopiv replaced by the inverse. work[0]
   receives the workspace answer n*L (complex 2*n*L), rounded up (also where
   it lies beyond the integer range); lwork = -1 only asks. info 0, or -6 for
   an lwork (other than -1) below the answer and -8 for an unknown format,
   with nothing written, work[0] included. Every refusal of the three routines
   is also reported through xerbla with its position.
   geqrf: A = Q*R, R on and above the diagonal (complex: a real diagonal), the
   Householder vectors below it (leading one implicit), taup holding min(m, n)
   positions per pack (laid out as element positions of a pack), Q = H(0) ...
   H(k-1), H(j) = I - tau(j) v v^H. work[0] as for the inverse; a computing call
   with n >= 2 uses work[0 .. (n-1)*L*(complex ? 2 : 1) - 1] as scratch. info 0,
   -8 for a short lwork, -10 for an unknown format. A column whose plain sum of
   squares overflows or underflows into an infinite or NaN reflector is formed
   again with scaling. Single precision: the lane path of formats 182 and 183
   (and 181 where it is not native) forms real LU and inverse pivot
   reciprocals from the refined processor estimate; single complex QR uses
   refined estimates on every path. */
#define NUO_INTERLEAVED_FACTOR_DECL1(name, x, T, RT)                                                        \
  void nuo_interleaved_##x##getrf_nopiv##name(const int32_t *layout, const nuo_int *m, const nuo_int *n,     \
                                              T *ap, const nuo_int *ldap, nuo_int *info,                    \
                                              const int32_t *format, const nuo_int *nm);                    \
  void nuo_interleaved_##x##getri_nopiv##name(const int32_t *layout, const nuo_int *n, T *ap,               \
                                              const nuo_int *ldap, RT *work, const nuo_int *lwork,          \
                                              nuo_int *info, const int32_t *format, const nuo_int *nm);     \
  void nuo_interleaved_##x##geqrf##name(const int32_t *layout, const nuo_int *m, const nuo_int *n, T *ap,   \
                                        const nuo_int *ldap, T *taup, RT *work, const nuo_int *lwork,       \
                                        nuo_int *info, const int32_t *format, const nuo_int *nm);
#define NUO_INTERLEAVED_FACTOR_DECL(x, T, RT) \
  NUO_INTERLEAVED_FACTOR_DECL1(, x, T, RT)    \
  NUO_INTERLEAVED_FACTOR_DECL1(_, x, T, RT)
NUO_INTERLEAVED_FACTOR_DECL(s, float, float)
NUO_INTERLEAVED_FACTOR_DECL(d, double, double)
NUO_INTERLEAVED_FACTOR_DECL(c, nuo_complex8, float)
NUO_INTERLEAVED_FACTOR_DECL(z, nuo_complex16, double)
#undef NUO_INTERLEAVED_FACTOR_DECL
#undef NUO_INTERLEAVED_FACTOR_DECL1

NUO_EXTERN_C_END

#endif
