// Exported Fortran-convention entries of the plane rotations.
#include "blas/level1/level1.h"
#include "common/export.h"
#include "nuo/nuo_blas1.h"

// Forwards rotation calls whose arguments arrive as pointers to the nuo_l1_ drivers. Arguments
// that a driver may update stay pointers, while sizes, increments and input scalars such as y1 are
// loaded first and passed by value. A caller usually builds a rotation with a rotg or rotmg entry,
// then hands its c and s, or its param, to the matching rot or rotm entry.
NUO_API void srotg(float *a, float *b, float *c, float *s) { nuo_l1_srotg(a, b, c, s); }
NUO_FORTRAN_ALIAS(srotg);
NUO_API void drotg(double *a, double *b, double *c, double *s) { nuo_l1_drotg(a, b, c, s); }
NUO_FORTRAN_ALIAS(drotg);
NUO_API void crotg(nuo_complex8 *ca, const nuo_complex8 *cb, float *c, nuo_complex8 *s) { nuo_l1_crotg(ca, cb, c, s); }
NUO_FORTRAN_ALIAS(crotg);
NUO_API void zrotg(nuo_complex16 *ca, const nuo_complex16 *cb, double *c, nuo_complex16 *s) {
  nuo_l1_zrotg(ca, cb, c, s);
}
NUO_FORTRAN_ALIAS(zrotg);
NUO_API void srotmg(float *d1, float *d2, float *x1, const float *y1, float *param) {
  // y1 is only an input, so its value is enough; d1, d2, x1 and param must stay pointers because
  // the driver writes its results through them.
  nuo_l1_srotmg(d1, d2, x1, *y1, param);
}
NUO_FORTRAN_ALIAS(srotmg);
NUO_API void drotmg(double *d1, double *d2, double *x1, const double *y1, double *param) {
  nuo_l1_drotmg(d1, d2, x1, *y1, param);
}
NUO_FORTRAN_ALIAS(drotmg);

// c and s are copied before the driver runs, so they may sit inside x or y without changing
// partway through. The name is pasted onto nuo_l1_, so srot needs a driver called nuo_l1_srot.
#define ROT(name, T, CT)                                                                       \
  NUO_API void name(const nuo_int *n, T *x, const nuo_int *incx, T *y, const nuo_int *incy,    \
                    const CT *c, const CT *s) {                                                \
    nuo_l1_##name(*n, x, *incx, y, *incy, *c, *s);                                             \
  }                                                                                            \
  NUO_FORTRAN_ALIAS(name);

ROT(srot, float, float)
ROT(drot, double, double)
ROT(zdrot, nuo_complex16, double)

#define ROTM(name, T)                                                                                   \
  NUO_API void name(const nuo_int *n, T *x, const nuo_int *incx, T *y, const nuo_int *incy, const T *param) { \
    nuo_l1_##name(*n, x, *incx, y, *incy, param);                                                       \
  }                                                                                                     \
  NUO_FORTRAN_ALIAS(name);

ROTM(srotm, float)
ROTM(drotm, double)

NUO_API float scabs1(const nuo_complex8 *z) { return nuo_l1_scabs1(*z); }
NUO_FORTRAN_ALIAS(scabs1);
NUO_API double dcabs1(const nuo_complex16 *z) { return nuo_l1_dcabs1(*z); }
NUO_FORTRAN_ALIAS(dcabs1);
