// Exported extension multiplies: each checks its arguments as the standard
// routines do (first bad one reported through xerbla with its position, the
// output untouched) and then runs the unchecked routine. Names reported:
// ?GEMMT (triangle-only), ?GEMM3 (three-real), ?GEMM1 (inner dimension one),
// ?GEMMP (operand packing).
#include "blas/level3/gemm/gemm_variants.h"
#include "common/export.h"
#include "nuo/nuo_blas3.h"
#include "nuo/nuo_service.h"
#include "service/service.h"

namespace {

// Floor for leading dimensions: they must be at least 1 even when the matrix is empty, so n = 0
// with lda = 0 is still rejected.
inline nuo_int max1(nuo_int x) { return x > 1 ? x : 1; }
// Accepts the three letters in either case, for real and complex element types alike; "C" is a
// valid letter for real data too.
bool op_letter(const char *t) {
  return lsame(t, "N", 1, 1) || lsame(t, "T", 1, 1) || lsame(t, "C", 1, 1);
}

// Returns the 1-based position of the first bad argument in the entry's own parameter list, or 0
// when all pass. alpha, a, b, beta and c hold positions 6, 7, 9, 11 and 12 and are not tested,
// which is why the codes jump from 5 to 8, 10 and 13. A change to the entry's parameter order must
// be matched here.
nuo_int tri_bad(const char *uplo, const char *transa, const char *transb, nuo_int n, nuo_int k,
                nuo_int lda, nuo_int ldb, nuo_int ldc) {
  if (!lsame(uplo, "U", 1, 1) && !lsame(uplo, "L", 1, 1)) return 1;
  if (!op_letter(transa)) return 2;
  if (!op_letter(transb)) return 3;
  // Zero sizes pass. The driver returns at once only for n equal to 0, so negative orders have to
  // be stopped here; k = 0 must get through because beta is still applied to the triangle.
  if (n < 0) return 4;
  if (k < 0) return 5;
  // op(A) is n x k, so A is stored with n rows for "N" and k rows otherwise. With n = 100 and k =
  // 8, "N" needs lda >= 100 while "T" needs only 8. The letters and sizes are tested first because
  // this bound is built from them.
  if (lda < max1(lsame(transa, "N", 1, 1) ? n : k)) return 8;
  // op(B) is k x n, so the choice is the reverse of the one for A: k stored rows for "N", n
  // otherwise.
  if (ldb < max1(lsame(transb, "N", 1, 1) ? k : n)) return 10;
  if (ldc < max1(n)) return 13;
  return 0;
}

// Same scheme for the general shape. m stands third here, where the triangle form has transb, and
// there is no uplo, yet n and everything after it keep the same positions, so codes 4 to 13 agree
// between the two.
nuo_int gemm_bad(const char *transa, const char *transb, nuo_int m, nuo_int n, nuo_int k,
                 nuo_int lda, nuo_int ldb, nuo_int ldc) {
  if (!op_letter(transa)) return 1;
  if (!op_letter(transb)) return 2;
  if (m < 0) return 3;
  if (n < 0) return 4;
  if (k < 0) return 5;
  // The stored rows of A follow from op(A) being m x k, those of B below from op(B) being k x n.
  if (lda < max1(lsame(transa, "N", 1, 1) ? m : k)) return 8;
  if (ldb < max1(lsame(transb, "N", 1, 1) ? k : n)) return 10;
  if (ldc < max1(m)) return 13;
  return 0;
}

// This entry has no k, lda or ldb, so its positions differ: inca is 7, incb 9 and ldc 12. The
// option letters are not passed in, so 1 and 2 are never returned.
nuo_int vec_bad(nuo_int m, nuo_int n, nuo_int inca, nuo_int incb, nuo_int ldc) {
  if (m < 0) return 3;
  if (n < 0) return 4;
  // Strides must be positive; zero and negative increments, which level 1 routines commonly
  // accept, are refused.
  if (inca < 1) return 7;
  if (incb < 1) return 9;
  if (ldc < max1(m)) return 12;
  return 0;
}

// Positions follow the packing entry: ld is 8 and ldd is 10. The two letters are only used to work
// out the shape and never yield a code themselves.
nuo_int pack_bad(const char *identifier, const char *trans, nuo_int m, nuo_int n, nuo_int k,
                 nuo_int ld, nuo_int ldd) {
  if (m < 0) return 3;
  if (n < 0) return 4;
  if (k < 0) return 5;
  // Clearing bit 5 folds lower case to upper. Anything other than A counts as the right operand,
  // and anything other than N as transposed.
  const bool left = (*identifier & ~0x20) == 'A', plain = (*trans & ~0x20) == 'N';
  // Shape of the operand after op: m x k for A, k x n for B.
  const nuo_int rows = left ? m : k, cols = left ? k : n;
  // The source is stored untransposed, so a transposed one needs cols rows. For B with "T", k = 8
  // and n = 100, rows is 8 and cols is 100, giving ld >= 100 but ldd >= 8.
  if (ld < max1(plain ? rows : cols)) return 8;
  // The destination bound uses the shape after op, so trans does not affect it.
  if (ldd < max1(rows)) return 10;
  return 0;
}

}  // namespace

// The integer arguments are dereferenced for the check before anything else, so they must point to
// valid values even for an empty problem. name is pasted onto _internal, so it has to be the full
// exported symbol: nuo_blas_sgemm_tri reaches nuo_blas_sgemm_tri_internal and from there the
// recursive driver. NAME is only the text reported on a bad argument.
#define NUO_TRI_ENTRY(name, NAME, T)                                                           \
  NUO_API void name(const char *uplo, const char *transa, const char *transb,                 \
                    const nuo_int *n, const nuo_int *k, const T *alpha, const T *a,           \
                    const nuo_int *lda, const T *b, const nuo_int *ldb, const T *beta, T *c,  \
                    const nuo_int *ldc) {                                                     \
    const nuo_int bad = tri_bad(uplo, transa, transb, *n, *k, *lda, *ldb, *ldc);              \
    if (bad != 0) {                                                                           \
      nuo_serv_report_bad_argument(NAME, bad);                                                \
      return;                                                                                 \
    }                                                                                         \
    name##_internal(uplo, transa, transb, n, k, alpha, a, lda, b, ldb, beta, c, ldc);         \
    NUO_NO_TAIL_CALL();                                                                       \
  }                                                                                           \
  NUO_FORTRAN_ALIAS(name);
// The type given here must match the precision letter in the symbol, since the pasted internal
// routine takes pointers to that element type.
NUO_TRI_ENTRY(nuo_blas_sgemm_tri, "SGEMMT", float)
NUO_TRI_ENTRY(nuo_blas_dgemm_tri, "DGEMMT", double)
NUO_TRI_ENTRY(nuo_blas_cgemm_tri, "CGEMMT", nuo_complex8)
NUO_TRI_ENTRY(nuo_blas_zgemm_tri, "ZGEMMT", nuo_complex16)

#define NUO_3REAL_ENTRY(name, NAME, T)                                                        \
  NUO_API void name(const char *transa, const char *transb, const nuo_int *m,               \
                    const nuo_int *n, const nuo_int *k, const T *alpha, const T *a,         \
                    const nuo_int *lda, const T *b, const nuo_int *ldb, const T *beta,      \
                    T *c, const nuo_int *ldc) {                                             \
    const nuo_int bad = gemm_bad(transa, transb, *m, *n, *k, *lda, *ldb, *ldc);             \
    if (bad != 0) {                                                                         \
      nuo_serv_report_bad_argument(NAME, bad);                                              \
      return;                                                                               \
    }                                                                                       \
    name##_internal(transa, transb, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc);          \
    NUO_NO_TAIL_CALL();                                                                     \
  }                                                                                         \
  NUO_FORTRAN_ALIAS(name);
NUO_3REAL_ENTRY(nuo_blas_cgemm_3real, "CGEMM3", nuo_complex8)
NUO_3REAL_ENTRY(nuo_blas_zgemm_3real, "ZGEMM3", nuo_complex16)

#define NUO_VEC_ENTRY(name, NAME, T)                                                           \
  NUO_API void name(const char *transa, const char *transb, const nuo_int *m,                \
                    const nuo_int *n, const T *alpha, const T *a, const nuo_int *inca,       \
                    const T *b, const nuo_int *incb, const T *beta, T *c,                    \
                    const nuo_int *ldc) {                                                    \
    const nuo_int bad = vec_bad(*m, *n, *inca, *incb, *ldc);                                 \
    if (bad != 0) {                                                                          \
      nuo_serv_report_bad_argument(NAME, bad);                                               \
      return;                                                                                \
    }                                                                                        \
    name##_internal(transa, transb, m, n, alpha, a, inca, b, incb, beta, c, ldc);            \
    NUO_NO_TAIL_CALL();                                                                      \
  }                                                                                          \
  NUO_FORTRAN_ALIAS(name);
NUO_VEC_ENTRY(nuo_blas_sgemm_vec, "SGEMM1", float)
NUO_VEC_ENTRY(nuo_blas_dgemm_vec, "DGEMM1", double)
NUO_VEC_ENTRY(nuo_blas_cgemm_vec, "CGEMM1", nuo_complex8)
NUO_VEC_ENTRY(nuo_blas_zgemm_vec, "ZGEMM1", nuo_complex16)

#define NUO_PACK_ENTRY(p, NAME, T)                                                              \
  NUO_API void nuo_blas_##p##gemm_pack(const char *identifier, const char *trans,              \
                                       const nuo_int *m, const nuo_int *n, const nuo_int *k,   \
                                       const T *alpha, const T *src, const nuo_int *ld,        \
                                       T *dest, const nuo_int *ldd) {                          \
    const nuo_int bad = pack_bad(identifier, trans, *m, *n, *k, *ld, *ldd);                    \
    if (bad != 0) {                                                                            \
      nuo_serv_report_bad_argument(NAME, bad);                                                 \
      return;                                                                                  \
    }                                                                                          \
    nuo_blas_##p##gemm_pack_internal(identifier, trans, m, n, k, alpha, src, ld, dest, ldd);   \
    NUO_NO_TAIL_CALL();                                                                        \
  }                                                                                            \
  NUO_FORTRAN_ALIAS(nuo_blas_##p##gemm_pack);                                                  \
  NUO_API int64_t nuo_blas_##p##gemm_pack_bytes(const char *identifier, const nuo_int *m,      \
                                                const nuo_int *n, const nuo_int *k) {          \
    if (*m < 0 || *n < 0 || *k < 0) return 0;                                                  \
    return nuo_blas_##p##gemm_pack_bytes_internal(identifier, m, n, k);                        \
  }                                                                                            \
  NUO_FORTRAN_ALIAS(nuo_blas_##p##gemm_pack_bytes);
NUO_PACK_ENTRY(d, "DGEMMP", double)
NUO_PACK_ENTRY(s, "SGEMMP", float)
