// Direct correlation of double vectors: entry and kernel (double sums, fixed order).
#include "conv/oned_real/real_sums.h"

using namespace nuo::conv1d;

extern "C" {

// Output j sums x[k]*y[k + start + j*dec] over each k where both elements exist: with nx = 3 and
// start = -2, output 0 is x[2]*y[0] alone. Arguments are not checked here.
int32_t nuo_cc_corr_1d_kernel_d(const double *x, int32_t nx, int32_t incx, const double *y,
                                int32_t ny, int32_t incy, double *z, int32_t nz, int32_t incz,
                                int32_t start, int32_t dec) {
  return corr_kernel<SumsD>(x, nx, incx, y, ny, incy, z, nz, incz, start, dec);
}

int32_t nuo_cc_corr_1d_d(const double *x, int32_t incx, const double *y, int32_t incy, double *z,
                         int32_t incz, int32_t nx, int32_t ny, int32_t start, int32_t nz,
                         int32_t dec) {
  // ix and iy are the caller's strides, or both 1 after packing; SumsD adds in the same order for
  // either, so that choice does not alter the result.
  return corr_entry(x, incx, y, incy, z, incz, nx, ny, start, nz, dec, true,
                    [&](const double *px, int32_t ix, const double *py, int32_t iy) {
                      nuo_cc_corr_1d_kernel_d(px, nx, ix, py, ny, iy, z, nz, incz, start, dec);
                    });
}

}  // extern "C"
