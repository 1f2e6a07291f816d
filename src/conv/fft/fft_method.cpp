// Transform method of the convolution and correlation tasks, real data in
// double precision (d: double data; sd: float data, widened on load and
// narrowed once on the gather), one to seven dimensions.
//
// How a call runs (nuo_cc_fft_driver):
//  1. Checks: dims, the three pointers, then every test of dimension d before
//     any of dimension d+1 (shapes, z stride, start, decimation and last shift).
//  2. The full buffer of F = prod(nx_d + ny_d - 1) doubles, dimension 0 fastest
//     (F formed with an overflow test: a product beyond 64 bits is -2001 before
//     anything is allocated).
//  3. One dimension only: when one input is much longer than the other it is
//     cut into sections (overlap-add), each with a power-of-two transform of
//     twice the other input's rounded length.
//  4. The compute (fft_compute) once, or once per section adding into the
//     zeroed full buffer: x (reversed for a correlation) and y loaded into
//     zeroed transform buffers padded to n_d (1-2 dimensions: powers of two,
//     real transforms; 3: multiples of 4; 4: even; 5-7: unpadded, complex
//     transforms), both transformed forward with one descriptor, multiplied
//     element by element, transformed back with scale 1/P, and the leading
//     l_d = count_x + count_y - 1 elements stored into (or added to) the full
//     buffer.
//  5. The gather z(j) = full(goff + j*dec), narrowing for sd.
// Every status of the transform interface is tested; a failure is -2800 with
// z untouched (the full buffer holds the result only after every step passed).
#include <pmmintrin.h>

#include <algorithm>
#include <cstring>

#include "conv/conv.h"
#include "conv/fft/fft_nd.h"
#include "nuo/nuo_dft.h"

namespace nuo::ccfft {
namespace {

bool dft_ok(nuo_dft_status st) { return nuo_dft_api_error_class(st, NUO_DFT_CLASS_OK) != 0; }

// a * b without overflow, else false.
bool mul_ok(int64_t a, int64_t b, int64_t *r) { return !__builtin_mul_overflow(a, b, r); }

int64_t next_pow2(int64_t n) {
  int64_t p = 1;
  while (p < n) p *= 2;
  return p;
}

// The block of one input: its array with shape and stride, the first logical
// index and the count per dimension, read backwards when reverse is set.
template <class S>
struct Block {
  const S *p;
  const int32_t *shape, *stride;
  int64_t off[7], count[7];
  bool reverse;
};

// buf (dense, padded strides, real or complex) := the block's elements.
template <class S>
void load(int dims, double *buf, bool cplx, const int64_t *pstride, const Block<S> &b) {
  Affine m;
  for (int d = 0; d < dims; ++d) {
    m.n[d] = b.count[d];
    m.a0[d] = 0;
    m.a1[d] = pstride[d];
    array_step(b.shape[d], b.stride[d], b.off[d], b.reverse, &m.b0[d], &m.b1[d]);
  }
  const S *src = b.p;
  if (cplx)
    walk(dims, m, 0, 0, [=](int64_t a, int64_t s) {
      buf[2 * a] = double(src[s]);
      buf[2 * a + 1] = 0.0;
    });
  else
    walk(dims, m, 0, 0, [=](int64_t a, int64_t s) { buf[a] = double(src[s]); });
}

void zero(double *p, int64_t count) {
  flat_region(count, [=](int64_t first, int64_t last) {
    std::memset(p + first, 0, size_t(last - first) * sizeof(double));
  });
}

// b[e] := a[e] * b[e] over P complex values: four rounded products, one
// subtraction, one addition.
void multiply(const double *a, double *b, int64_t P) {
  flat_region(P, [=](int64_t first, int64_t last) {
    for (int64_t e = first; e < last; ++e) {
      const __m128d av = _mm_loadu_pd(a + 2 * e), bv = _mm_loadu_pd(b + 2 * e);
      const __m128d r =
          _mm_addsub_pd(_mm_mul_pd(av, _mm_unpacklo_pd(bv, bv)),
                        _mm_mul_pd(_mm_shuffle_pd(av, av, 1), _mm_unpackhi_pd(bv, bv)));
      _mm_storeu_pd(b + 2 * e, r);
    }
  });
}

// Full linear convolution of the x block with the y block into full at foff,
// stored (mode 1) or added (any other mode). 0, -2001 or -2800.
template <class S>
int32_t fft_compute(int dims, const Block<S> &x, const Block<S> &y, double *full,
                    const int64_t *fstride, const int64_t *foff, const int64_t *l, int mode) {
  int64_t n[7], pstride[7], P = 1;
  for (int d = 0; d < dims; ++d) {
    if (dims <= 2)
      n[d] = next_pow2(l[d]);
    else if (dims == 3)
      n[d] = (l[d] + 3) / 4 * 4;
    else if (dims == 4)
      n[d] = (l[d] + 1) / 2 * 2;
    else
      n[d] = l[d];
    pstride[d] = P;
    if (!mul_ok(P, n[d], &P)) return NUO_CC_NO_WORK_MEMORY;
  }
  const bool real = dims <= 2;
  int64_t cbytes, rbytes;
  if (!mul_ok(P, 16, &cbytes) || !mul_ok(P, 8, &rbytes)) return NUO_CC_NO_WORK_MEMORY;
  double *A = static_cast<double *>(nuo_serv_malloc(cbytes, 128));
  double *B = A ? static_cast<double *>(nuo_serv_malloc(cbytes, 128)) : nullptr;
  double *C = nullptr, *D = nullptr;
  if (B != nullptr && real) {
    C = static_cast<double *>(nuo_serv_malloc(rbytes, 128));
    D = C ? static_cast<double *>(nuo_serv_malloc(rbytes, 128)) : nullptr;
  }
  auto release = [&] {
    if (D) nuo_serv_free(D);
    if (C) nuo_serv_free(C);
    if (B) nuo_serv_free(B);
    if (A) nuo_serv_free(A);
  };
  if (B == nullptr || (real && D == nullptr)) {
    release();
    return NUO_CC_NO_WORK_MEMORY;
  }
  // The product runs over all P complex values; the real transforms write only
  // the half spectrum, so A and B are cleared in the real path too.
  zero(A, 2 * P);
  zero(B, 2 * P);
  if (real) {
    zero(C, P);
    zero(D, P);
    load(dims, C, false, pstride, x);
    load(dims, D, false, pstride, y);
  } else {
    load(dims, A, true, pstride, x);
    load(dims, B, true, pstride, y);
  }
  int64_t rev[7];
  for (int d = 0; d < dims; ++d) rev[d] = n[dims - 1 - d];
  nuo_dft_handle h = nullptr;
  bool ok;
  if (real && dims == 1)
    ok = dft_ok(nuo_dft_api_create_d_1d(&h, NUO_DFT_REAL, n[0]));
  else
    ok = dft_ok(nuo_dft_api_create_d_md(&h, real ? NUO_DFT_REAL : NUO_DFT_COMPLEX, dims, rev));
  if (ok && real)
    ok = dft_ok(nuo_dft_api_set_value(h, NUO_DFT_PLACEMENT, int(NUO_DFT_NOT_INPLACE))) &&
         dft_ok(nuo_dft_api_set_value(h, NUO_DFT_PACKED_FORMAT, int(NUO_DFT_PACK_57))) &&
         dft_ok(nuo_dft_api_set_value(h, NUO_DFT_CONJUGATE_EVEN_STORAGE,
                                      int(NUO_DFT_COMPLEX_COMPLEX)));
  ok = ok && dft_ok(nuo_dft_api_set_value(h, NUO_DFT_BACKWARD_SCALE, 1.0 / double(uint64_t(P))));
  ok = ok && dft_ok(nuo_dft_api_commit(h));
  if (real) {
    ok = ok && dft_ok(nuo_dft_api_compute_forward(h, C, A));
    ok = ok && dft_ok(nuo_dft_api_compute_forward(h, D, B));
  } else {
    ok = ok && dft_ok(nuo_dft_api_compute_forward(h, A));
    ok = ok && dft_ok(nuo_dft_api_compute_forward(h, B));
  }
  if (ok) multiply(A, B, P);
  if (real)
    ok = ok && dft_ok(nuo_dft_api_compute_backward(h, B, D));
  else
    ok = ok && dft_ok(nuo_dft_api_compute_backward(h, B));
  if (ok) {
    Affine m;
    for (int d = 0; d < dims; ++d) {
      m.n[d] = l[d];
      m.a0[d] = 0;
      m.a1[d] = pstride[d];
      m.b0[d] = foff[d] * fstride[d];
      m.b1[d] = fstride[d];
    }
    const double *src = real ? D : B;
    const int64_t w = real ? 1 : 2;  // the real part of a complex value
    if (mode == 1)
      walk(dims, m, 0, 0, [=](int64_t a, int64_t f) { full[f] = src[w * a]; });
    else
      walk(dims, m, 0, 0, [=](int64_t a, int64_t f) { full[f] = full[f] + src[w * a]; });
  }
  // A failed release is a failure too, though full is written by then.
  const bool freed = h == nullptr || dft_ok(nuo_dft_api_free(&h));
  release();
  return ok && freed ? NUO_CC_OK : NUO_CC_FULL_CONV_FAILED;
}

enum class Kind { corr, conv };

// The driver, for S the data type of x, y and z (double or float).
template <class S>
int32_t fft_driver(Kind kind, int32_t dims, const S *x, const int32_t *xshape,
                   const int32_t *xstride, const S *y, const int32_t *yshape,
                   const int32_t *ystride, S *z, const int32_t *zshape, const int32_t *zstride,
                   const int32_t *start, const int32_t *decimation) {
  if (dims < 1 || dims > 7) return NUO_CC_BAD_DIMS;
  if (x == nullptr) return NUO_CC_NULL_X;
  if (y == nullptr) return NUO_CC_NULL_Y;
  if (z == nullptr) return NUO_CC_NULL_Z;
  const bool corr = kind == Kind::corr;
  for (int d = 0; d < dims; ++d) {
    if (xshape[d] <= 0) return NUO_CC_BAD_NX;
    if (yshape[d] <= 0) return NUO_CC_BAD_NY;
    if (zshape[d] <= 0) return NUO_CC_BAD_NZ;
    if (zstride[d] == 0) return NUO_CC_BAD_INCZ;
    const int64_t nx = xshape[d], ny = yshape[d];
    const int64_t lo = corr ? 1 - nx : 0, hi = corr ? ny - 1 : nx + ny - 2;
    if (start[d] < lo || start[d] > hi) return NUO_CC_BAD_START;
    if (decimation[d] <= 0 || (int64_t(zshape[d]) - 1) * int64_t(decimation[d]) + start[d] > hi)
      return NUO_CC_BAD_DECIMATION;
  }
  int64_t flen[7], fstride[7], F = 1;
  for (int d = 0; d < dims; ++d) {
    flen[d] = int64_t(xshape[d]) + yshape[d] - 1;
    fstride[d] = F;
    if (!mul_ok(F, flen[d], &F)) return NUO_CC_NO_WORK_MEMORY;
  }
  int64_t fbytes;
  if (!mul_ok(F, 8, &fbytes)) return NUO_CC_NO_WORK_MEMORY;
  double *full = static_cast<double *>(nuo_serv_malloc(fbytes, 128));
  if (full == nullptr) return NUO_CC_NO_WORK_MEMORY;

  Block<S> bx{x, xshape, xstride, {}, {}, corr};
  Block<S> by{y, yshape, ystride, {}, {}, false};
  for (int d = 0; d < dims; ++d) {
    bx.count[d] = xshape[d];
    by.count[d] = yshape[d];
  }
  int64_t foff[7] = {};
  int32_t status;
  // Sections (one dimension only): y cut into pieces of Ly, or else x into Lx.
  const int64_t nx = xshape[0], ny = yshape[0];
  const int64_t Ly = nx >= 3 ? 2 * next_pow2(nx) - nx + 1 : ny;
  const int64_t Lx = ny >= 3 ? 2 * next_pow2(ny) - ny + 1 : nx;
  Block<S> *cut = nullptr;
  int64_t L = 0, ncut = 0;
  if (dims == 1 && Ly < ny) {
    cut = &by, L = Ly, ncut = ny;
  } else if (dims == 1 && Lx < nx) {
    cut = &bx, L = Lx, ncut = nx;
  }
  if (cut == nullptr) {
    status = fft_compute(dims, bx, by, full, fstride, foff, flen, 1);
  } else {
    std::memset(full, 0, size_t(F) * sizeof(double));
    status = NUO_CC_OK;
    for (int64_t c0 = 0; c0 < ncut && status == NUO_CC_OK; c0 += L) {
      cut->off[0] = c0;
      cut->count[0] = std::min(L, ncut - c0);
      foff[0] = c0;
      const int64_t l = bx.count[0] + by.count[0] - 1;
      status = fft_compute(1, bx, by, full, fstride, foff, &l, 2);
    }
  }
  if (status == NUO_CC_OK) {
    Affine m;
    for (int d = 0; d < dims; ++d) {
      const int64_t goff = corr ? int64_t(start[d]) + xshape[d] - 1 : int64_t(start[d]);
      m.n[d] = zshape[d];
      m.a0[d] = goff * fstride[d];
      m.a1[d] = int64_t(decimation[d]) * fstride[d];
      array_step(zshape[d], zstride[d], 0, false, &m.b0[d], &m.b1[d]);
    }
    walk(dims, m, 0, 0, [=](int64_t f, int64_t p) { z[p] = S(full[f]); });
  }
  nuo_serv_free(full);
  return status;
}

}  // namespace
}  // namespace nuo::ccfft

using nuo::ccfft::fft_driver;
using nuo::ccfft::Kind;

extern "C" {

#define NUO_CC_FFT_ENTRY(NAME, KIND, S)                                                          \
  int32_t NAME(int32_t dims, const S *x, const int32_t *xshape, const int32_t *xstride,          \
               const S *y, const int32_t *yshape, const int32_t *ystride, S *z,                  \
               const int32_t *zshape, const int32_t *zstride, const int32_t *start,              \
               const int32_t *decimation) {                                                      \
    return fft_driver<S>(KIND, dims, x, xshape, xstride, y, yshape, ystride, z, zshape, zstride, \
                         start, decimation);                                                     \
  }
NUO_CC_FFT_ENTRY(nuo_cc_fft_corr_d, Kind::corr, double)
NUO_CC_FFT_ENTRY(nuo_cc_fft_conv_d, Kind::conv, double)
NUO_CC_FFT_ENTRY(nuo_cc_fft_corr_sd, Kind::corr, float)
NUO_CC_FFT_ENTRY(nuo_cc_fft_conv_sd, Kind::conv, float)
#undef NUO_CC_FFT_ENTRY

}  // extern "C"
