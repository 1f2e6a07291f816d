// Direct convolution of float vectors summed in double, each output rounded once to float.
#include "conv/oned_real/real_sums.h"

using namespace nuo::conv1d;

extern "C" {

// Checks no arguments: x must already be reversed and contiguous, because incx is ignored, and
// start is a lag that may be negative. With nz below 1 it returns 0 and leaves z untouched.
int32_t nuo_cc_conv_1d_kernel_sd(const float *x, int32_t nx, int32_t incx, const float *y,
                                 int32_t ny, int32_t incy, float *z, int32_t nz, int32_t incz,
                                 int32_t start, int32_t dec) {
  return conv_kernel<SumsSD>(x, nx, incx, y, ny, incy, z, nz, incz, start, dec);
}

int32_t nuo_cc_conv_1d_sd(const float *x, int32_t incx, const float *y, int32_t incy, float *z,
                          int32_t incz, int32_t nx, int32_t ny, int32_t start, int32_t nz,
                          int32_t dec) {
  return conv_entry(
      x, incx, y, incy, z, incz, nx, ny, start, nz, dec, true,
      [&](const float *u, int32_t na, const float *b, int32_t nb, int32_t incb, int32_t s0) {
        // s0 is start - (na - 1): for na = 3 and start = 0, lag -2 leaves one term, u[2]*b[0], the
        // product of both first elements.
        nuo_cc_conv_1d_kernel_sd(u, na, 1, b, nb, incb, z, nz, incz, s0, dec);
      });
}

}  // extern "C"
