// Direct one-dimensional correlation and convolution of double complex data:
// the entries (checks, packing, the reversed copy) and their kernels.
#include "conv/one_d_complex/complex_sums.h"

using namespace nuo::conv1d;

extern "C" {

int32_t nuo_cc_corr_1d_kernel_z(const nuo_complex16 *x, int32_t nx, int32_t incx,
                                const nuo_complex16 *y, int32_t ny, int32_t incy, nuo_complex16 *z,
                                int32_t nz, int32_t incz, int32_t start, int32_t dec) {
  // One double complex value fills a register, so a sum advances term by term and leaves no odd
  // last term to add; 5 terms give (((t0 + t1) + t2) + t3) + t4, started from zero.
  return corr_kernel<SumsZZ>(x, nx, incx, y, ny, incy, z, nz, incz, start, dec);
}

int32_t nuo_cc_conv_1d_kernel_z(const nuo_complex16 *x, int32_t nx, int32_t incx,
                                const nuo_complex16 *y, int32_t ny, int32_t incy, nuo_complex16 *z,
                                int32_t nz, int32_t incz, int32_t start, int32_t dec) {
  // SumsZZ has one order of additions for contiguous and strided data alike, so its range sums
  // ignore the Form flag that SumsC needs at 4 terms.
  return conv_kernel<SumsZZ>(x, nx, incx, y, ny, incy, z, nz, incz, start, dec);
}

int32_t nuo_cc_corr_1d_z(const nuo_complex16 *x, int32_t incx, const nuo_complex16 *y, int32_t incy,
                         nuo_complex16 *z, int32_t incz, int32_t nx, int32_t ny, int32_t start,
                         int32_t nz, int32_t dec) {
  return corr_entry(x, incx, y, incy, z, incz, nx, ny, start, nz, dec, true,
                    [&](const nuo_complex16 *px, int32_t ix, const nuo_complex16 *py, int32_t iy) {
                      // Each stride must stay with its own pointer: ix belongs to px and iy to py,
                      // whatever incx and incy were.
                      nuo_cc_corr_1d_kernel_z(px, nx, ix, py, ny, iy, z, nz, incz, start, dec);
                    });
}

int32_t nuo_cc_conv_1d_z(const nuo_complex16 *x, int32_t incx, const nuo_complex16 *y, int32_t incy,
                         nuo_complex16 *z, int32_t incz, int32_t nx, int32_t ny, int32_t start,
                         int32_t nz, int32_t dec) {
  // The first operand reaches the kernel with stride 1, while the second keeps a stride of its
  // own, incb; nz, incz and dec pass through unchanged.
  return conv_entry(
      x, incx, y, incy, z, incz, nx, ny, start, nz, dec, true,
      [&](const nuo_complex16 *u, int32_t na, const nuo_complex16 *b, int32_t nb, int32_t incb,
          int32_t s0) { nuo_cc_conv_1d_kernel_z(u, na, 1, b, nb, incb, z, nz, incz, s0, dec); });
}

}  // extern "C"
