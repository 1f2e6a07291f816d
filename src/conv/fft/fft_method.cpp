// Transform method of the convolution and correlation tasks, one to seven
// dimensions, for the twelve members: d, sd, s (real data) and z, cz, c
// (complex data), each as correlation and convolution. One implementation over
// the member's traits (Member below): data element, full-result element,
// transform precision, and whether the data are complex. sd and cz compute in
// double and narrow each output once, on the gather.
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
//     zeroed transform buffers padded to n_d (1-2 dimensions: powers of two;
//     3: multiples of 4; 4: even; 5-7: unpadded), both transformed forward
//     with one descriptor, multiplied element by element, transformed back
//     with scale 1/P, and the leading l_d = count_x + count_y - 1 elements
//     stored into (or added to) the full buffer. Real data in one or two
//     dimensions take real-to-complex transforms (road "real"); everything
//     else complex transforms in place, real data as (value, 0).
//  5. The gather z(j) = full(goff + j*dec), narrowing for sd.
// Every status of the transform interface is tested; a failure is -2800 with
// z untouched (the full buffer holds the result only after every step passed).
#include <pmmintrin.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "conv/conv.h"
#include "conv/fft/fft_nd.h"
#include "nuo/nuo_dft.h"

namespace nuo::ccfft {
namespace {

// S: data element of x, y, z; T: transform precision (real type); OT: real type
// of the full result; cplx: complex data (then every element is two reals).
template <class S_, class T_, class OT_, bool Cplx>
struct Member {
  using S = S_;
  using T = T_;
  using OT = OT_;
  static constexpr bool cplx = Cplx;
  static constexpr int ow = Cplx ? 2 : 1;  // reals per full-result element
};

bool dft_ok(nuo_dft_status st) { return nuo_dft_api_error_class(st, NUO_DFT_CLASS_OK) != 0; }

// a * b without overflow, else false.
bool mul_ok(int64_t a, int64_t b, int64_t *r) { return !__builtin_mul_overflow(a, b, r); }

int64_t next_pow2(int64_t n) {
  int64_t p = 1;
  while (p < n) p *= 2;
  return p;
}

template <class S>
inline double re_of(const S &v) {
  if constexpr (std::is_class_v<S>)
    return v.real;
  else
    return v;
}
template <class S>
inline double im_of(const S &v) {
  if constexpr (std::is_class_v<S>)
    return v.imag;
  else
    return 0.0;
}

nuo_dft_status create(nuo_dft_handle *h, double, int32_t domain, int dims, const int64_t *rev) {
  return dims == 1 ? nuo_dft_api_create_d_1d(h, domain, rev[0])
                   : nuo_dft_api_create_d_md(h, domain, dims, rev);
}
nuo_dft_status create(nuo_dft_handle *h, float, int32_t domain, int dims, const int64_t *rev) {
  return dims == 1 ? nuo_dft_api_create_s_1d(h, domain, rev[0])
                   : nuo_dft_api_create_s_md(h, domain, dims, rev);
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

// buf (dense, padded strides) := the block's elements; into a complex buffer
// (w = 2) a real value goes in as (value, 0).
template <class T, class S>
void load(int dims, T *buf, int w, const int64_t *pstride, const Block<S> &b) {
  Affine m;
  for (int d = 0; d < dims; ++d) {
    m.n[d] = b.count[d];
    m.a0[d] = 0;
    m.a1[d] = pstride[d];
    array_step(b.shape[d], b.stride[d], b.off[d], b.reverse, &m.b0[d], &m.b1[d]);
  }
  const S *src = b.p;
  if (w == 2)
    walk(dims, m, 0, 0, [=](int64_t a, int64_t s) {
      buf[2 * a] = T(re_of(src[s]));
      buf[2 * a + 1] = T(im_of(src[s]));
    });
  else
    walk(dims, m, 0, 0, [=](int64_t a, int64_t s) { buf[a] = T(re_of(src[s])); });
}

template <class T>
void zero(T *p, int64_t count) {
  flat_region(
      count, [=](int64_t first, int64_t last) { std::memset(p + first, 0, size_t(last - first) * sizeof(T)); },
      kFillShareFloor);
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
void multiply(const float *a, float *b, int64_t P) {
  flat_region(P, [=](int64_t first, int64_t last) {
    for (int64_t e = first; e < last; ++e) {
      const float ar = a[2 * e], ai = a[2 * e + 1], br = b[2 * e], bi = b[2 * e + 1];
      const float rr = ar * br, ii = ai * bi, ri = ar * bi, ir = ai * br;
      b[2 * e] = rr - ii;
      b[2 * e + 1] = ri + ir;
    }
  });
}

// Full linear convolution of the x block with the y block into full at foff,
// stored (mode 1) or added (any other mode). 0, -2001 or -2800.
template <class M>
int32_t fft_compute(int dims, const Block<typename M::S> &x, const Block<typename M::S> &y,
                    typename M::OT *full, const int64_t *fstride, const int64_t *foff,
                    const int64_t *l, int mode) {
  using T = typename M::T;
  using OT = typename M::OT;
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
  const bool real = !M::cplx && dims <= 2;  // the real-to-complex road
  int64_t cbytes, rbytes;
  if (!mul_ok(P, 2 * int64_t(sizeof(T)), &cbytes) || !mul_ok(P, int64_t(sizeof(T)), &rbytes))
    return NUO_CC_NO_WORK_MEMORY;
  T *A = static_cast<T *>(nuo_serv_malloc(cbytes, 128));
  T *B = A ? static_cast<T *>(nuo_serv_malloc(cbytes, 128)) : nullptr;
  T *C = nullptr, *D = nullptr;
  if (B != nullptr && real) {
    C = static_cast<T *>(nuo_serv_malloc(rbytes, 128));
    D = C ? static_cast<T *>(nuo_serv_malloc(rbytes, 128)) : nullptr;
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
  // the half spectrum, so A and B are cleared on the real road too.
  zero(A, 2 * P);
  zero(B, 2 * P);
  if (real) {
    zero(C, P);
    zero(D, P);
    load(dims, C, 1, pstride, x);
    load(dims, D, 1, pstride, y);
  } else {
    load(dims, A, 2, pstride, x);
    load(dims, B, 2, pstride, y);
  }
  int64_t rev[7];
  for (int d = 0; d < dims; ++d) rev[d] = n[dims - 1 - d];
  nuo_dft_handle h = nullptr;
  bool ok = dft_ok(create(&h, T(0), real ? NUO_DFT_REAL : NUO_DFT_COMPLEX, dims, rev));
  if (!ok) h = nullptr;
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
    const T *src = real ? D : B;
    const int64_t w = real ? 1 : 2;  // reals per buffer element
    constexpr int ow = M::ow;
    if (mode == 1)
      walk(dims, m, 0, 0, [=](int64_t a, int64_t f) {
        full[ow * f] = OT(src[w * a]);
        if constexpr (ow == 2) full[2 * f + 1] = OT(src[2 * a + 1]);
      });
    else
      walk(dims, m, 0, 0, [=](int64_t a, int64_t f) {
        full[ow * f] = full[ow * f] + OT(src[w * a]);
        if constexpr (ow == 2) full[2 * f + 1] = full[2 * f + 1] + OT(src[2 * a + 1]);
      });
  }
  // A failed release is a failure too, though full is written by then.
  const bool freed = h == nullptr || dft_ok(nuo_dft_api_free(&h));
  release();
  return ok && freed ? NUO_CC_OK : NUO_CC_FULL_CONV_FAILED;
}

enum class Kind { corr, conv };

template <class M>
int32_t fft_driver(Kind kind, int32_t dims, const typename M::S *x, const int32_t *xshape,
                   const int32_t *xstride, const typename M::S *y, const int32_t *yshape,
                   const int32_t *ystride, typename M::S *z, const int32_t *zshape,
                   const int32_t *zstride, const int32_t *start, const int32_t *decimation) {
  using S = typename M::S;
  using OT = typename M::OT;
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
  // The full result: its element count and byte size formed with overflow
  // tests, so that a product beyond 64 bits cannot undersize the buffer.
  int64_t flen[7], fstride[7], F = 1;
  for (int d = 0; d < dims; ++d) {
    flen[d] = int64_t(xshape[d]) + yshape[d] - 1;
    fstride[d] = F;
    if (!mul_ok(F, flen[d], &F)) return NUO_CC_NO_WORK_MEMORY;
  }
  int64_t fbytes;
  if (!mul_ok(F, M::ow * int64_t(sizeof(OT)), &fbytes)) return NUO_CC_NO_WORK_MEMORY;
  OT *full = static_cast<OT *>(nuo_serv_malloc(fbytes, 128));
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
    status = fft_compute<M>(dims, bx, by, full, fstride, foff, flen, 1);
  } else {
    std::memset(full, 0, size_t(fbytes));
    status = NUO_CC_OK;
    for (int64_t c0 = 0; c0 < ncut && status == NUO_CC_OK; c0 += L) {
      cut->off[0] = c0;
      cut->count[0] = std::min(L, ncut - c0);
      foff[0] = c0;
      const int64_t l = bx.count[0] + by.count[0] - 1;
      status = fft_compute<M>(1, bx, by, full, fstride, foff, &l, 2);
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
    // Narrowing (sd, cz) happens here, once per output.
    walk(dims, m, 0, 0, [=](int64_t f, int64_t p) {
      if constexpr (M::cplx) {
        using R = decltype(S::real);
        z[p] = S{R(full[2 * f]), R(full[2 * f + 1])};
      } else {
        z[p] = S(full[f]);
      }
    });
  }
  nuo_serv_free(full);
  return status;
}

using MemberD = Member<double, double, double, false>;
using MemberSD = Member<float, double, double, false>;
using MemberS = Member<float, float, float, false>;
using MemberZ = Member<nuo_complex16, double, double, true>;
using MemberCZ = Member<nuo_complex8, double, double, true>;
using MemberC = Member<nuo_complex8, float, float, true>;

}  // namespace
}  // namespace nuo::ccfft

using namespace nuo::ccfft;

extern "C" {

#define NUO_CC_FFT_ENTRY(NAME, KIND, M)                                                          \
  int32_t NAME(int32_t dims, const M::S *x, const int32_t *xshape, const int32_t *xstride,       \
               const M::S *y, const int32_t *yshape, const int32_t *ystride, M::S *z,            \
               const int32_t *zshape, const int32_t *zstride, const int32_t *start,              \
               const int32_t *decimation) {                                                      \
    return fft_driver<M>(KIND, dims, x, xshape, xstride, y, yshape, ystride, z, zshape, zstride, \
                         start, decimation);                                                     \
  }
NUO_CC_FFT_ENTRY(nuo_cc_fft_corr_d, Kind::corr, MemberD)
NUO_CC_FFT_ENTRY(nuo_cc_fft_conv_d, Kind::conv, MemberD)
NUO_CC_FFT_ENTRY(nuo_cc_fft_corr_sd, Kind::corr, MemberSD)
NUO_CC_FFT_ENTRY(nuo_cc_fft_conv_sd, Kind::conv, MemberSD)
NUO_CC_FFT_ENTRY(nuo_cc_fft_corr_s, Kind::corr, MemberS)
NUO_CC_FFT_ENTRY(nuo_cc_fft_conv_s, Kind::conv, MemberS)
NUO_CC_FFT_ENTRY(nuo_cc_fft_corr_z, Kind::corr, MemberZ)
NUO_CC_FFT_ENTRY(nuo_cc_fft_conv_z, Kind::conv, MemberZ)
NUO_CC_FFT_ENTRY(nuo_cc_fft_corr_cz, Kind::corr, MemberCZ)
NUO_CC_FFT_ENTRY(nuo_cc_fft_conv_cz, Kind::conv, MemberCZ)
NUO_CC_FFT_ENTRY(nuo_cc_fft_corr_c, Kind::corr, MemberC)
NUO_CC_FFT_ENTRY(nuo_cc_fft_conv_c, Kind::conv, MemberC)
#undef NUO_CC_FFT_ENTRY

}  // extern "C"
