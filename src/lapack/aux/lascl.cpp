// ?lascl: multiplies a matrix of one of seven storage shapes by cto/cfrom
// without overflow or underflow, with the standard argument checks reported
// through xerbla. The passes are those of scale_copy.h.
#include <cmath>

#include "common/export.h"
#include "lapack/aux/scale_copy.h"
#include "service/service.h"

namespace {

using nuo_lapack_aux::Shape;

// The shape of a type letter (case ignored), false for an unknown letter.
bool shape_of(char c, Shape *shape) {
  switch (c & ~0x20) {
    case 'G': *shape = Shape::general; return true;
    case 'L': *shape = Shape::lower; return true;
    case 'U': *shape = Shape::upper; return true;
    case 'H': *shape = Shape::hessenberg; return true;
    case 'B': *shape = Shape::sym_band_lower; return true;
    case 'Q': *shape = Shape::sym_band_upper; return true;
    case 'Z': *shape = Shape::band; return true;
    default: return false;
  }
}

// The first bad argument as a positive position, 0 when all are valid.
template <class T>
int64_t check(const char *type, int64_t kl, int64_t ku, T cfrom, T cto, int64_t m, int64_t n, int64_t lda,
              Shape *shape) {
  if (!shape_of(*type, shape)) return 1;
  if (cfrom == T(0) || std::isnan(cfrom)) return 4;
  if (std::isnan(cto)) return 5;
  if (m < 0) return 6;
  const bool sym_band = *shape == Shape::sym_band_lower || *shape == Shape::sym_band_upper;
  if (n < 0 || (sym_band && n != m)) return 7;
  const bool band = sym_band || *shape == Shape::band;
  if (!band) return lda < (m > 1 ? m : 1) ? 9 : 0;
  if (kl < 0 || kl > (m - 1 > 0 ? m - 1 : 0)) return 2;
  if (ku < 0 || ku > (n - 1 > 0 ? n - 1 : 0) || (sym_band && kl != ku)) return 3;
  if (*shape == Shape::sym_band_lower) return lda < kl + 1 ? 9 : 0;
  if (*shape == Shape::sym_band_upper) return lda < ku + 1 ? 9 : 0;
  // lda < 2*kl + ku + 1, formed so that nothing overflows (kl < m, ku < n).
  if (ku >= lda) return 9;
  return kl > (lda - 1 - ku) / 2 ? 9 : 0;
}

template <class T>
void lascl(const char *name, const char *type, const nuo_int *kl, const nuo_int *ku, const T *cfrom, const T *cto,
           const nuo_int *m, const nuo_int *n, T *a, const nuo_int *lda, nuo_int *info) {
  Shape shape = Shape::general;
  const int64_t bad = check(type, *kl, *ku, *cfrom, *cto, *m, *n, *lda, &shape);
  *info = -bad;
  if (bad != 0) {
    nuo_serv_report_bad_argument(name, bad);
    return;
  }
  nuo_lapack_aux::scale_safely(shape, *kl, *ku, *cfrom, *cto, *m, *n, a, *lda);
}

}  // namespace

NUO_API void dlascl(const char *type, const nuo_int *kl, const nuo_int *ku, const double *cfrom, const double *cto,
                    const nuo_int *m, const nuo_int *n, double *a, const nuo_int *lda, nuo_int *info, int64_t) {
  lascl("DLASCL", type, kl, ku, cfrom, cto, m, n, a, lda, info);
  NUO_NO_TAIL_CALL();
}
NUO_FORTRAN_ALIAS(dlascl);
NUO_API void slascl(const char *type, const nuo_int *kl, const nuo_int *ku, const float *cfrom, const float *cto,
                    const nuo_int *m, const nuo_int *n, float *a, const nuo_int *lda, nuo_int *info, int64_t) {
  lascl("SLASCL", type, kl, ku, cfrom, cto, m, n, a, lda, info);
  NUO_NO_TAIL_CALL();
}
NUO_FORTRAN_ALIAS(slascl);
