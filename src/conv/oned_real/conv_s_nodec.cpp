// Direct convolution of float vectors without a decimation argument: bit for
// bit the decimated routine with dec = 1, behind its own check table.
#include "conv/oned_real/real_sums.h"

using namespace nuo::conv1d;

extern "C" {

int32_t nuo_cc_conv_1d_kernel_s_nodec(const float *x, int32_t nx, int32_t incx, const float *y,
                                      int32_t ny, int32_t incy, float *z, int32_t nz, int32_t incz,
                                      int32_t start) {
  return conv_kernel<SumsS>(x, nx, incx, y, ny, incy, z, nz, incz, start, 1);
}

int32_t nuo_cc_conv_1d_s_nodec(const float *x, int32_t incx, const float *y, int32_t incy, float *z,
                               int32_t incz, int32_t nx, int32_t ny, int32_t start, int32_t nz) {
  return conv_entry(
      x, incx, y, incy, z, incz, nx, ny, start, nz, 1, false,
      [&](const float *u, int32_t na, const float *b, int32_t nb, int32_t incb, int32_t s0) {
        nuo_cc_conv_1d_kernel_s_nodec(u, na, 1, b, nb, incb, z, nz, incz, s0);
      });
}

}  // extern "C"
