// Direct one-dimensional correlation of float complex data in float.
#include "conv/one_d_complex/complex_sums.h"

using namespace nuo::conv1d;

extern "C" {

int32_t nuo_cc_corr_1d_kernel_c(const nuo_complex8 *x, int32_t nx, int32_t incx,
                                const nuo_complex8 *y, int32_t ny, int32_t incy, nuo_complex8 *z,
                                int32_t nz, int32_t incz, int32_t start, int32_t dec) {
  // A range of 18 terms runs one block of 16 in two lanes and folds it to s; the pair t16, t17 is
  // then added to (s, 0) and folded again, giving (s + t16) + t17.
  return corr_kernel<SumsC>(x, nx, incx, y, ny, incy, z, nz, incz, start, dec);
}

int32_t nuo_cc_corr_1d_c(const nuo_complex8 *x, int32_t incx, const nuo_complex8 *y, int32_t incy,
                         nuo_complex8 *z, int32_t incz, int32_t nx, int32_t ny, int32_t start,
                         int32_t nz, int32_t dec) {
  return corr_entry(x, incx, y, incy, z, incz, nx, ny, start, nz, dec, true,
                    [&](const nuo_complex8 *px, int32_t ix, const nuo_complex8 *py, int32_t iy) {
                      // Only pointers and strides come from corr_entry; the lengths, start and dec
                      // are the caller's own.
                      nuo_cc_corr_1d_kernel_c(px, nx, ix, py, ny, iy, z, nz, incz, start, dec);
                    });
}

}  // extern "C"
