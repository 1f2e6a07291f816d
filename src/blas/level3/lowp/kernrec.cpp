// Fixed-size kernel multiply records: every parameter of one general multiply
// (layout, letters, sizes, leading dimensions, alpha, beta) fixed at creation,
// and a kernel applied to any number of (a, b, c) triples. The kernel of every
// record is the fallback that forwards the stored problem to the exported
// gemm of its precision; a row-major record passes b in gemm's A position and
// a in its B position and exchanges nothing else. Records are only read after
// creation, so any number of threads may run one record's kernel at once.
#include <cstdint>

#include "blas/level3/gemm/gemm_drivers.h"
#include "common/export.h"
#include "nuo/nuo_blas3.h"
#include "nuo/nuo_blas_ext.h"
#include "service/service.h"

// One layout for the four record types, fields in their fixed order.
#define NUO_KERNREC_BODY(p, T)                      \
  struct nuo_gemm_kernrec_##p {                     \
    char layout, transa, transb;                    \
    int64_t m, n, k, lda, ldb, ldc;                 \
    T alpha, beta;                                  \
    nuo_gemm_kernrec_fn_##p kernel;                 \
  };
NUO_KERNREC_BODY(c, nuo_complex8)
NUO_KERNREC_BODY(d, double)
NUO_KERNREC_BODY(s, float)
NUO_KERNREC_BODY(z, nuo_complex16)
#undef NUO_KERNREC_BODY

namespace {

template <class Rec, class T>
int32_t create(Rec **out, char layout, char transa, const char *transb, const nuo_int *m,
               const nuo_int *n, const nuo_int *k, const T *alpha, const nuo_int *lda,
               const nuo_int *ldb, const T *beta, const nuo_int *ldc,
               decltype(Rec::kernel) kernel, const char *name) {
  Rec *r = static_cast<Rec *>(nuo_serv_malloc(sizeof(Rec), 64));
  if (nuo_serv_check_alloc(r, name)) {
    *out = nullptr;
    return 2;
  }
  *out = r;
  r->layout = layout;
  r->transa = transa;
  r->transb = *transb;
  r->m = *m;
  r->n = *n;
  r->k = *k;
  r->lda = *lda;
  r->ldb = *ldb;
  r->ldc = *ldc;
  r->alpha = *alpha;
  r->beta = *beta;
  r->kernel = kernel;
  return 1;
}

template <class Rec, class T, class Gemm>
void fallback(const Rec *r, const T *a, const T *b, T *c, Gemm gemm) {
  // A null record is outside the interface: nothing to run.
  if (r == nullptr) return;
  const char transa = r->transa, transb = r->transb;
  const nuo_int m = r->m, n = r->n, k = r->k, lda = r->lda, ldb = r->ldb, ldc = r->ldc;
  const T alpha = r->alpha, beta = r->beta;
  const bool row = (r->layout & ~0x20) == 'R';
  gemm(&transa, &transb, &m, &n, &k, &alpha, row ? b : a, &lda, row ? a : b, &ldb, &beta, c, &ldc);
}

}  // namespace

extern "C" {

#define NUO_KERNREC_DEFS(p, P, T)                                                                 \
  NUO_API void nuo_gemm_kernrec_fallback_##p(const nuo_gemm_kernrec_##p *r, const T *a,          \
                                             const T *b, T *c) {                                  \
    fallback(r, a, b, c, p##gemm);                                                                \
  }                                                                                               \
  NUO_API int32_t nuo_gemm_kernrec_new_##p(nuo_gemm_kernrec_##p **rec, const char *layout,        \
                                           const char *transa, const char *transb,                \
                                           const nuo_int *m, const nuo_int *n, const nuo_int *k,  \
                                           const T *alpha, const nuo_int *lda, const nuo_int *ldb, \
                                           const T *beta, const nuo_int *ldc) {                   \
    return create(rec, *layout, *transa, transb, m, n, k, alpha, lda, ldb, beta, ldc,             \
                  nuo_gemm_kernrec_fallback_##p, "NUO_GEMM_KERNREC_NEW_" P);                      \
  }                                                                                               \
  NUO_API int32_t nuo_gemm_kernrec_new_##p##_nolayout(                                            \
      nuo_gemm_kernrec_##p **rec, const char *transa, const char *transb, const nuo_int *m,       \
      const nuo_int *n, const nuo_int *k, const T *alpha, const nuo_int *lda, const nuo_int *ldb, \
      const T *beta, const nuo_int *ldc) {                                                        \
    char layout = 'C', ta = *transa;                                                              \
    if (ta == 'O' || ta == 'U' || ta == 'V') {                                                    \
      layout = 'R';                                                                               \
      ta = ta == 'O' ? 'N' : ta == 'U' ? 'T' : 'C';                                               \
    }                                                                                             \
    return create(rec, layout, ta, transb, m, n, k, alpha, lda, ldb, beta, ldc,                   \
                  nuo_gemm_kernrec_fallback_##p, "NUO_GEMM_KERNREC_NEW_" P "_NOLAYOUT");          \
  }                                                                                               \
  NUO_API nuo_gemm_kernrec_fn_##p nuo_gemm_kernrec_kernel_##p(const nuo_gemm_kernrec_##p *r) {    \
    return r == nullptr ? nullptr : r->kernel;                                                    \
  }                                                                                               \
  NUO_API void nuo_gemm_kernrec_gemm_##p(const char *transa, const char *transb,                  \
                                         const nuo_int *m, const nuo_int *n, const nuo_int *k,    \
                                         const T *alpha, const T *a, const nuo_int *lda,          \
                                         const T *b, const nuo_int *ldb, const T *beta, T *c,     \
                                         const nuo_int *ldc) {                                    \
    nuo_blas_##p##gemm_internal(transa, transb, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc);    \
  }                                                                                               \
  NUO_FORTRAN_ALIAS(nuo_gemm_kernrec_gemm_##p);

NUO_KERNREC_DEFS(c, "C", nuo_complex8)
NUO_KERNREC_DEFS(d, "D", double)
NUO_KERNREC_DEFS(s, "S", float)
NUO_KERNREC_DEFS(z, "Z", nuo_complex16)
#undef NUO_KERNREC_DEFS

NUO_API int32_t nuo_gemm_kernrec_delete(void *rec) {
  if (rec != nullptr) nuo_serv_free(rec);
  return 0;
}

}  // extern "C"
