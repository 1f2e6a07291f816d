// slassq, dlassq, classq, zlassq: the scaled sum of squares. scale and sumsq
// are updated so that scale_out^2*sumsq_out = scale_in^2*sumsq_in + the sum
// of the squares of the n elements (each real and imaginary part one term),
// by the scaled update of norms.h: the largest term seen becomes the scale,
// so no square of a representable result overflows or underflows. incx < 0
// walks the vector from its last element back to the first, as the level-1
// routines do; n <= 0 leaves scale and sumsq as they are. No argument is
// tested and nothing is reported.
#include "common/export.h"
#include "lapack/norms/norms.h"
#include "nuo/nuo_lapack.h"

using nuo::lapack::c16;
using nuo::lapack::c8;
using nuo::lapack::elems;
using nuo::lapack::norms::lassq;

NUO_API void slassq(const nuo_int *n, const float *x, const nuo_int *incx, float *scale, float *sumsq) {
  lassq<float>(*n, x, *incx, *scale, *sumsq);
}
NUO_API void dlassq(const nuo_int *n, const double *x, const nuo_int *incx, double *scale, double *sumsq) {
  lassq<double>(*n, x, *incx, *scale, *sumsq);
}
NUO_API void classq(const nuo_int *n, const nuo_complex8 *x, const nuo_int *incx, float *scale, float *sumsq) {
  lassq<c8>(*n, elems<c8>(x), *incx, *scale, *sumsq);
}
NUO_API void zlassq(const nuo_int *n, const nuo_complex16 *x, const nuo_int *incx, double *scale, double *sumsq) {
  lassq<c16>(*n, elems<c16>(x), *incx, *scale, *sumsq);
}
NUO_FORTRAN_ALIAS(slassq);
NUO_FORTRAN_ALIAS(dlassq);
NUO_FORTRAN_ALIAS(classq);
NUO_FORTRAN_ALIAS(zlassq);
