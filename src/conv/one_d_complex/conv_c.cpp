// Direct one-dimensional convolution of float complex data in float.
#include "conv/one_d_complex/complex_sums.h"

using namespace nuo::conv1d;

extern "C" {

int32_t nuo_cc_conv_1d_kernel_c(const nuo_complex8 *x, int32_t nx, int32_t incx,
                                const nuo_complex8 *y, int32_t ny, int32_t incy, nuo_complex8 *z,
                                int32_t nz, int32_t incz, int32_t start, int32_t dec) {
  // SumsC fixes the rounding as well as the arithmetic: a range of 5 terms gives (t0 + t2) + (t1 +
  // t3), then adds t4, so another policy can change the last bits of z.
  return conv_kernel<SumsC>(x, nx, incx, y, ny, incy, z, nz, incz, start, dec);
}

int32_t nuo_cc_conv_1d_c(const nuo_complex8 *x, int32_t incx, const nuo_complex8 *y, int32_t incy,
                         nuo_complex8 *z, int32_t incz, int32_t nx, int32_t ny, int32_t start,
                         int32_t nz, int32_t dec) {
  // The kernel must use the lengths and start that conv_entry hands over, not the captured nx, ny
  // and start.
  return conv_entry(
      x, incx, y, incy, z, incz, nx, ny, start, nz, dec, true,
      [&](const nuo_complex8 *u, int32_t na, const nuo_complex8 *b, int32_t nb, int32_t incb,
          int32_t s0) { nuo_cc_conv_1d_kernel_c(u, na, 1, b, nb, incb, z, nz, incz, s0, dec); });
}

}  // extern "C"
