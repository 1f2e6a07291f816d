// Full-length one-dimensional correlation and convolution of real vectors: the
// complete linear convolution through the full convolution routine, then the
// requested values gathered into z.
//
// One template serves the six entries: E the data type, W the working type of
// the blocks (double for d and sd, float for s). Steps: checks (those of the
// direct routines); the x copy (correlation: always, reversed; convolution:
// when incx != 1 or widening); the y copy (incy != 1 or widening); the
// full-length buffer, or z itself when it can hold the whole result (incz = 1,
// nz = nx + ny - 1, no narrowing); the full convolution (-2800 when it fails);
// the gather; the blocks released in reverse order.
#include <type_traits>

#include "conv/oned_full.h"

using namespace nuo::conv1d;

namespace {

template <class E, class W>
int32_t full_length(Kind kind, const E *x, int32_t incx, const E *y, int32_t incy, E *z,
                    int32_t incz, int32_t nx, int32_t ny, int32_t start, int32_t nz, int32_t dec,
                    int32_t (*full_conv)(const W *, int32_t, const W *, int32_t, W *)) {
  const int32_t st = check_args(kind, x, y, z, incz, nx, ny, start, nz, dec, true);
  if (st != NUO_CC_OK) return st;
  constexpr bool widen = !std::is_same_v<E, W>;
  auto same = [](const E &v) { return v; };
  const int64_t nf = int64_t(nx) + int64_t(ny) - 1;
  Blocks<3> blocks;
  const W *xa = reinterpret_cast<const W *>(x);
  if (kind == Kind::corr || incx != 1 || widen) {
    W *xc = blocks.take<W>(nx);
    if (xc == nullptr) return NUO_CC_NO_WORK_MEMORY;
    fill(xc, x, nx, incx, kind == Kind::corr, same);
    xa = xc;
  }
  const W *ya = reinterpret_cast<const W *>(y);
  if (incy != 1 || widen) {
    W *yc = blocks.take<W>(ny);
    if (yc == nullptr) return NUO_CC_NO_WORK_MEMORY;
    fill(yc, y, ny, incy, false, same);
    ya = yc;
  }
  const bool z_holds_all = !widen && incz == 1 && int64_t(nz) == nf;
  W *buf = reinterpret_cast<W *>(z);
  if (!z_holds_all) {
    buf = blocks.take<W>(nf);
    if (buf == nullptr) return NUO_CC_NO_WORK_MEMORY;
  }
  if (full_conv(xa, nx, ya, ny, buf) != 0) return NUO_CC_FULL_CONV_FAILED;
  if (!z_holds_all) {
    const int64_t base = kind == Kind::corr ? int64_t(nx) - 1 + start : int64_t(start);
    E *Z = incz > 0 ? z : z + (int64_t(nz) - 1) * -int64_t(incz);
    for (int64_t j = 0; j < nz; ++j) Z[j * incz] = E(buf[base + j * dec]);
  }
  return NUO_CC_OK;
}

}  // namespace

extern "C" {

int32_t nuo_cc_corr_1d_full_d(const double *x, int32_t incx, const double *y, int32_t incy,
                              double *z, int32_t incz, int32_t nx, int32_t ny, int32_t start,
                              int32_t nz, int32_t dec) {
  return full_length<double, double>(Kind::corr, x, incx, y, incy, z, incz, nx, ny, start, nz, dec,
                                     nuo_cc_full_conv_d);
}
int32_t nuo_cc_conv_1d_full_d(const double *x, int32_t incx, const double *y, int32_t incy,
                              double *z, int32_t incz, int32_t nx, int32_t ny, int32_t start,
                              int32_t nz, int32_t dec) {
  return full_length<double, double>(Kind::conv, x, incx, y, incy, z, incz, nx, ny, start, nz, dec,
                                     nuo_cc_full_conv_d);
}
int32_t nuo_cc_corr_1d_full_sd(const float *x, int32_t incx, const float *y, int32_t incy, float *z,
                               int32_t incz, int32_t nx, int32_t ny, int32_t start, int32_t nz,
                               int32_t dec) {
  return full_length<float, double>(Kind::corr, x, incx, y, incy, z, incz, nx, ny, start, nz, dec,
                                    nuo_cc_full_conv_d);
}
int32_t nuo_cc_conv_1d_full_sd(const float *x, int32_t incx, const float *y, int32_t incy, float *z,
                               int32_t incz, int32_t nx, int32_t ny, int32_t start, int32_t nz,
                               int32_t dec) {
  return full_length<float, double>(Kind::conv, x, incx, y, incy, z, incz, nx, ny, start, nz, dec,
                                    nuo_cc_full_conv_d);
}
int32_t nuo_cc_corr_1d_full_s(const float *x, int32_t incx, const float *y, int32_t incy, float *z,
                              int32_t incz, int32_t nx, int32_t ny, int32_t start, int32_t nz,
                              int32_t dec) {
  return full_length<float, float>(Kind::corr, x, incx, y, incy, z, incz, nx, ny, start, nz, dec,
                                   nuo_cc_full_conv_s);
}
int32_t nuo_cc_conv_1d_full_s(const float *x, int32_t incx, const float *y, int32_t incy, float *z,
                              int32_t incz, int32_t nx, int32_t ny, int32_t start, int32_t nz,
                              int32_t dec) {
  return full_length<float, float>(Kind::conv, x, incx, y, incy, z, incz, nx, ny, start, nz, dec,
                                   nuo_cc_full_conv_s);
}

}  // extern "C"
