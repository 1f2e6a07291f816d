// Direct correlation of float vectors without a decimation argument: the
// correlation in float with the lags one apart, bit for bit the decimated
// routine with dec = 1, behind its own check table.
#include "conv/oned_real/real_sums.h"

using namespace nuo::conv1d;

extern "C" {

int32_t nuo_cc_corr_1d_kernel_s_nodec(const float *x, int32_t nx, int32_t incx, const float *y,
                                      int32_t ny, int32_t incy, float *z, int32_t nz, int32_t incz,
                                      int32_t start) {
  return corr_kernel<SumsS>(x, nx, incx, y, ny, incy, z, nz, incz, start, 1);
}

int32_t nuo_cc_corr_1d_s_nodec(const float *x, int32_t incx, const float *y, int32_t incy, float *z,
                               int32_t incz, int32_t nx, int32_t ny, int32_t start, int32_t nz) {
  return corr_entry(x, incx, y, incy, z, incz, nx, ny, start, nz, 1, false,
                    [&](const float *px, int32_t ix, const float *py, int32_t iy) {
                      nuo_cc_corr_1d_kernel_s_nodec(px, nx, ix, py, ny, iy, z, nz, incz, start);
                    });
}

}  // extern "C"
