// Strided scaling of doubles, used after a transform whose scale is not 1.
#include "dft/codelets/real_small.h"

extern "C" {

void nuo_dft_scale_strided_d(const int64_t *n, const double *alpha, double *x, const int64_t *incx) {
  const int64_t count = *n;
  if (count < 1) return;
  const double a = *alpha;
  const int64_t inc = *incx;
  // Two elements per step, the last one alone for an odd count. An increment
  // of 0 multiplies x[0] count times; a negative one walks below x.
  int64_t i = 0;
  for (; i + 1 < count; i += 2) {
    x[i * inc] *= a;
    x[(i + 1) * inc] *= a;
  }
  if (i < count) x[i * inc] *= a;
}

}  // extern "C"
