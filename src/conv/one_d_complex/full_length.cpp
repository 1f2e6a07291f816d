// Full-length one-dimensional correlation and convolution of complex vectors:
// the complex full linear convolution from four real full convolutions, then
// the requested values gathered into z.
//
// One template serves the six entries: E the complex data type, W the working
// real type (double for z and cz, float for c). Steps: checks (those of the
// direct routines); seven blocks xr, xi, yr, yi, wr, wi, wt taken in this
// order; x split into real and imaginary parts (reversed for a correlation), y
// split in order, widened where W is wider; wr = xr*yr, wt = xi*yi, wr -= wt;
// wi = xr*yi, wt = xi*yr, wi += wt, each full convolution tested at once
// (-2800); the gather (narrowing once, for cz); the blocks released, wt first.
#include "conv/oned_full.h"

using namespace nuo::conv1d;

namespace {

template <class E, class W>
int32_t full_length(Kind kind, const E *x, int32_t incx, const E *y, int32_t incy, E *z,
                    int32_t incz, int32_t nx, int32_t ny, int32_t start, int32_t nz, int32_t dec,
                    int32_t (*full_conv)(const W *, int32_t, const W *, int32_t, W *)) {
  const int32_t st = check_args(kind, x, y, z, incz, nx, ny, start, nz, dec, true);
  if (st != NUO_CC_OK) return st;
  const int64_t nf = int64_t(nx) + int64_t(ny) - 1;
  Blocks<7> blocks;
  W *xr = blocks.take<W>(nx);
  W *xi = xr ? blocks.take<W>(nx) : nullptr;
  W *yr = xi ? blocks.take<W>(ny) : nullptr;
  W *yi = yr ? blocks.take<W>(ny) : nullptr;
  W *wr = yi ? blocks.take<W>(nf) : nullptr;
  W *wi = wr ? blocks.take<W>(nf) : nullptr;
  W *wt = wi ? blocks.take<W>(nf) : nullptr;
  if (wt == nullptr) return NUO_CC_NO_WORK_MEMORY;
  const bool rev = kind == Kind::corr;
  fill(xr, x, nx, incx, rev, [](const E &v) { return v.real; });
  fill(xi, x, nx, incx, rev, [](const E &v) { return v.imag; });
  fill(yr, y, ny, incy, false, [](const E &v) { return v.real; });
  fill(yi, y, ny, incy, false, [](const E &v) { return v.imag; });
  if (full_conv(xr, nx, yr, ny, wr) != 0) return NUO_CC_FULL_CONV_FAILED;
  if (full_conv(xi, nx, yi, ny, wt) != 0) return NUO_CC_FULL_CONV_FAILED;
  for (int64_t k = 0; k < nf; ++k) wr[k] = wr[k] - wt[k];
  if (full_conv(xr, nx, yi, ny, wi) != 0) return NUO_CC_FULL_CONV_FAILED;
  if (full_conv(xi, nx, yr, ny, wt) != 0) return NUO_CC_FULL_CONV_FAILED;
  for (int64_t k = 0; k < nf; ++k) wi[k] = wi[k] + wt[k];
  using R = decltype(E::real);
  const int64_t base = rev ? int64_t(nx) - 1 + start : int64_t(start);
  E *Z = incz > 0 ? z : z + (int64_t(nz) - 1) * -int64_t(incz);
  for (int64_t j = 0; j < nz; ++j) {
    const int64_t k = base + j * dec;
    Z[j * incz] = E{R(wr[k]), R(wi[k])};
  }
  return NUO_CC_OK;
}

}  // namespace

extern "C" {

int32_t nuo_cc_corr_1d_full_z(const nuo_complex16 *x, int32_t incx, const nuo_complex16 *y,
                              int32_t incy, nuo_complex16 *z, int32_t incz, int32_t nx, int32_t ny,
                              int32_t start, int32_t nz, int32_t dec) {
  return full_length<nuo_complex16, double>(Kind::corr, x, incx, y, incy, z, incz, nx, ny, start,
                                            nz, dec, nuo_cc_full_conv_d);
}
int32_t nuo_cc_conv_1d_full_z(const nuo_complex16 *x, int32_t incx, const nuo_complex16 *y,
                              int32_t incy, nuo_complex16 *z, int32_t incz, int32_t nx, int32_t ny,
                              int32_t start, int32_t nz, int32_t dec) {
  return full_length<nuo_complex16, double>(Kind::conv, x, incx, y, incy, z, incz, nx, ny, start,
                                            nz, dec, nuo_cc_full_conv_d);
}
int32_t nuo_cc_corr_1d_full_cz(const nuo_complex8 *x, int32_t incx, const nuo_complex8 *y,
                               int32_t incy, nuo_complex8 *z, int32_t incz, int32_t nx, int32_t ny,
                               int32_t start, int32_t nz, int32_t dec) {
  return full_length<nuo_complex8, double>(Kind::corr, x, incx, y, incy, z, incz, nx, ny, start, nz,
                                           dec, nuo_cc_full_conv_d);
}
int32_t nuo_cc_conv_1d_full_cz(const nuo_complex8 *x, int32_t incx, const nuo_complex8 *y,
                               int32_t incy, nuo_complex8 *z, int32_t incz, int32_t nx, int32_t ny,
                               int32_t start, int32_t nz, int32_t dec) {
  return full_length<nuo_complex8, double>(Kind::conv, x, incx, y, incy, z, incz, nx, ny, start, nz,
                                           dec, nuo_cc_full_conv_d);
}
int32_t nuo_cc_corr_1d_full_c(const nuo_complex8 *x, int32_t incx, const nuo_complex8 *y,
                              int32_t incy, nuo_complex8 *z, int32_t incz, int32_t nx, int32_t ny,
                              int32_t start, int32_t nz, int32_t dec) {
  return full_length<nuo_complex8, float>(Kind::corr, x, incx, y, incy, z, incz, nx, ny, start, nz,
                                          dec, nuo_cc_full_conv_s);
}
int32_t nuo_cc_conv_1d_full_c(const nuo_complex8 *x, int32_t incx, const nuo_complex8 *y,
                              int32_t incy, nuo_complex8 *z, int32_t incz, int32_t nx, int32_t ny,
                              int32_t start, int32_t nz, int32_t dec) {
  return full_length<nuo_complex8, float>(Kind::conv, x, incx, y, incy, z, incz, nx, ny, start, nz,
                                          dec, nuo_cc_full_conv_s);
}

}  // extern "C"
