// ?lacpy: copies the upper triangle ("U"), the lower triangle ("L") or, for
// any other letter, the whole of an m by n matrix. No checks, as the standard
// routine; the loop is the shared one of scale_copy.h.
#include "common/export.h"
#include "lapack/aux/scale_copy.h"

namespace {

template <class T>
void lacpy(const char *uplo, const nuo_int *m, const nuo_int *n, const T *a, const nuo_int *lda, T *b,
           const nuo_int *ldb) {
  using nuo_lapack_aux::Part;
  const char c = *uplo & ~0x20;
  const Part part = c == 'U' ? Part::upper : c == 'L' ? Part::lower : Part::full;
  nuo_lapack_aux::copy_part(part, *m, *n, a, *lda, b, *ldb);
}

}  // namespace

NUO_API void dlacpy(const char *uplo, const nuo_int *m, const nuo_int *n, const double *a, const nuo_int *lda,
                    double *b, const nuo_int *ldb, int64_t) {
  lacpy(uplo, m, n, a, lda, b, ldb);
}
NUO_FORTRAN_ALIAS(dlacpy);
NUO_API void slacpy(const char *uplo, const nuo_int *m, const nuo_int *n, const float *a, const nuo_int *lda,
                    float *b, const nuo_int *ldb, int64_t) {
  lacpy(uplo, m, n, a, lda, b, ldb);
}
NUO_FORTRAN_ALIAS(slacpy);
