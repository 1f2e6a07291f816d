// Index of the largest / smallest magnitude (|x|, or |re| + |im| for complex
// vectors), 1-based, ties to the first occurrence.
//
// The kernels search without regard to NaN: L lanes (4 single, 2 double) keep
// their own running extreme and the index at which they last strictly
// improved on it; ties are resolved once after the pass. Every comparison that
// may replace the current choice is signalling, so a NaN anywhere raises the
// invalid-operation flag. The entries clear the six exception flags, run the
// kernel and, when invalid was raised, return the first NaN element instead;
// the caller's flags are restored together with those the call raised.
#include <cmath>
#include <cstdint>

#include "blas/level1/level1.h"
#include "blas/level1/simd.h"

namespace nuo::l1 {
namespace {

constexpr int64_t kSentinel = INT64_MAX;

// Signalling strict comparisons (COMISS / COMISD raise invalid on any NaN).
inline bool beyond(float a, float b, bool max) {
  return max ? _mm_comigt_ss(_mm_set_ss(a), _mm_set_ss(b)) : _mm_comilt_ss(_mm_set_ss(a), _mm_set_ss(b));
}
inline bool beyond(double a, double b, bool max) {
  return max ? _mm_comigt_sd(_mm_set_sd(a), _mm_set_sd(b)) : _mm_comilt_sd(_mm_set_sd(a), _mm_set_sd(b));
}

// Magnitudes of one element and of L elements (element stride s).
template <class R, bool Cplx>
struct Mag {
  static R one(const R *p) {
    if constexpr (Cplx) return std::fabs(p[0]) + std::fabs(p[1]);
    else return std::fabs(p[0]);
  }
};

inline __m128 mags4(const float *p, int64_t s, bool cplx) {
  using S = Simd<float>;
  if (!cplx) {
    if (s == 1) return S::abs(_mm_loadu_ps(p));
    return S::abs(_mm_setr_ps(p[0], p[s], p[2 * s], p[3 * s]));
  }
  __m128 re, im;
  if (s == 1) {
    const __m128 a = _mm_loadu_ps(p), b = _mm_loadu_ps(p + 4);
    re = _mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0));
    im = _mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1));
  } else {
    const int64_t t = 2 * s;
    re = _mm_setr_ps(p[0], p[t], p[2 * t], p[3 * t]);
    im = _mm_setr_ps(p[1], p[t + 1], p[2 * t + 1], p[3 * t + 1]);
  }
  return _mm_add_ps(S::abs(re), S::abs(im));
}

inline __m128d mags2(const double *p, int64_t s, bool cplx) {
  using S = Simd<double>;
  if (!cplx) {
    if (s == 1) return S::abs(_mm_loadu_pd(p));
    return S::abs(_mm_setr_pd(p[0], p[s]));
  }
  const int64_t t = 2 * s;
  const __m128d a = _mm_loadu_pd(p), b = _mm_loadu_pd(p + t);
  return _mm_add_pd(S::abs(_mm_unpacklo_pd(a, b)), S::abs(_mm_unpackhi_pd(a, b)));
}

// Lane-parallel search over `groups` groups of L elements, the first of which
// is element `k0` (1-based) at p; updates (best, where) by the reduction rule.
// U independent sets of lanes take consecutive groups in turn, which hides the
// latency of the compare-and-blend chain; more lanes do not change the result
// (each lane holds the first index of its own extreme, and the smallest index
// among the lanes that reach the overall extreme is the first occurrence).
constexpr int kSets = 4;

template <bool Max, class E>
void reduce_lanes(const E *e, const int64_t *idx, int count, E &best, int64_t &where) {
  bool any = false;
  E m = best;
  for (int l = 0; l < count; ++l)
    if (idx[l] != kSentinel && (!any || (Max ? e[l] > m : e[l] < m))) m = e[l], any = true;
  if (!any) return;
  int64_t k = kSentinel;
  for (int l = 0; l < count; ++l)
    if (idx[l] != kSentinel && e[l] == m && idx[l] < k) k = idx[l];
  best = m;
  where = k;
}

template <bool Max>
void lanes(const float *p, int64_t s, bool cplx, int64_t k0, int64_t groups, float &best, int64_t &where) {
  const int64_t adv = 4 * s * (cplx ? 2 : 1);  // reals per group
  __m128 ext[kSets];
  __m128i ilo[kSets], ihi[kSets], klo[kSets], khi[kSets];
  for (int u = 0; u < kSets; ++u) {
    ext[u] = _mm_set1_ps(best);
    ilo[u] = ihi[u] = _mm_set1_epi64x(kSentinel);
    const int64_t k = k0 + 4 * u;
    klo[u] = _mm_set_epi64x(k + 1, k);
    khi[u] = _mm_set_epi64x(k + 3, k + 2);
  }
  auto step = [&](int u, const float *q) {
    const __m128 m = mags4(q, s, cplx);
    const __m128 take = Max ? _mm_cmpgt_ps(m, ext[u]) : _mm_cmplt_ps(m, ext[u]);  // signalling
    ext[u] = _mm_blendv_ps(ext[u], m, take);
    const __m128i t32 = _mm_castps_si128(take);
    ilo[u] = _mm_blendv_epi8(ilo[u], klo[u], _mm_cvtepi32_epi64(t32));
    ihi[u] = _mm_blendv_epi8(ihi[u], khi[u], _mm_cvtepi32_epi64(_mm_srli_si128(t32, 8)));
  };
  const __m128i stride_all = _mm_set1_epi64x(4 * kSets);
  int64_t g = 0;
  for (; g + kSets <= groups; g += kSets, p += kSets * adv) {
#pragma GCC unroll 4
    for (int u = 0; u < kSets; ++u) {
      step(u, p + u * adv);
      klo[u] = _mm_add_epi64(klo[u], stride_all);
      khi[u] = _mm_add_epi64(khi[u], stride_all);
    }
  }
  for (int u = 0; g < groups; ++g, ++u, p += adv) step(u, p);
  alignas(16) float e[4 * kSets];
  alignas(16) int64_t idx[4 * kSets];
  for (int u = 0; u < kSets; ++u) {
    _mm_store_ps(e + 4 * u, ext[u]);
    _mm_store_si128(reinterpret_cast<__m128i *>(idx + 4 * u), ilo[u]);
    _mm_store_si128(reinterpret_cast<__m128i *>(idx + 4 * u + 2), ihi[u]);
  }
  reduce_lanes<Max>(e, idx, 4 * kSets, best, where);
}

template <bool Max>
void lanes(const double *p, int64_t s, bool cplx, int64_t k0, int64_t groups, double &best, int64_t &where) {
  const int64_t adv = 2 * s * (cplx ? 2 : 1);
  __m128d ext[kSets];
  __m128i ix[kSets], kk[kSets];
  for (int u = 0; u < kSets; ++u) {
    ext[u] = _mm_set1_pd(best);
    ix[u] = _mm_set1_epi64x(kSentinel);
    const int64_t k = k0 + 2 * u;
    kk[u] = _mm_set_epi64x(k + 1, k);
  }
  auto step = [&](int u, const double *q) {
    const __m128d m = mags2(q, s, cplx);
    const __m128d take = Max ? _mm_cmpgt_pd(m, ext[u]) : _mm_cmplt_pd(m, ext[u]);  // signalling
    ext[u] = _mm_blendv_pd(ext[u], m, take);
    ix[u] = _mm_blendv_epi8(ix[u], kk[u], _mm_castpd_si128(take));
  };
  const __m128i stride_all = _mm_set1_epi64x(2 * kSets);
  int64_t g = 0;
  for (; g + kSets <= groups; g += kSets, p += kSets * adv) {
#pragma GCC unroll 4
    for (int u = 0; u < kSets; ++u) {
      step(u, p + u * adv);
      kk[u] = _mm_add_epi64(kk[u], stride_all);
    }
  }
  for (int u = 0; g < groups; ++g, ++u, p += adv) step(u, p);
  alignas(16) double e[2 * kSets];
  alignas(16) int64_t idx[2 * kSets];
  for (int u = 0; u < kSets; ++u) {
    _mm_store_pd(e + 2 * u, ext[u]);
    _mm_store_si128(reinterpret_cast<__m128i *>(idx + 2 * u), ix[u]);
  }
  reduce_lanes<Max>(e, idx, 2 * kSets, best, where);
}

template <class R, bool Cplx, bool Max>
int64_t search(int64_t n, const R *x, int64_t incx) {
  if (n <= 0 || incx <= 0) return 0;
  if (n == 1) return 1;
  constexpr int w = Cplx ? 2 : 1;               // reals per element
  constexpr int L = 16 / sizeof(R);              // lanes
  constexpr uintptr_t own = sizeof(R) * w;       // element alignment
  auto mag = [&](int64_t k) { return Mag<R, Cplx>::one(x + (k - 1) * incx * w); };
  R best = mag(1);
  int64_t where = 1;
  int64_t k = 2;  // next element, 1-based
  if (incx == 1) {
    const R *p2 = x + w;
    if (!aligned_to(p2, own)) {
      for (; k <= n; ++k) {
        const R m = mag(k);
        if (beyond(m, best, Max)) best = m, where = k;
      }
      return where;
    }
    // Elements compared alone until the next one is 16-byte aligned.
    int64_t lead = static_cast<int64_t>(((16 - reinterpret_cast<uintptr_t>(p2) % 16) % 16) / own);
    if (lead > n - 1) lead = n - 1;
    for (int64_t j = 0; j < lead; ++j, ++k) {
      const R m = mag(k);
      if (beyond(m, best, Max)) best = m, where = k;
    }
  }
  const int64_t groups = (n - k + 1) / L;
  if (groups > 0) {
    lanes<Max>(x + (k - 1) * incx * w, incx, Cplx, k, groups, best, where);
    k += groups * L;
  }
  for (; k <= n; ++k) {
    const R m = mag(k);
    if (beyond(m, best, Max)) best = m, where = k;
  }
  return where;
}

// The NaN rule around a kernel, through the SSE exception flags (MXCSR bits 0-5).
template <class R, bool Cplx, class Kernel>
int64_t with_nan_rule(int64_t n, const R *x, int64_t incx, Kernel kernel) {
  constexpr unsigned kFlags = 0x3F, kInvalid = 0x1;
  const unsigned saved = _mm_getcsr();
  _mm_setcsr(saved & ~kFlags);
  int64_t r = kernel(&n, x, &incx);
  const unsigned after = _mm_getcsr();
  if (after & kInvalid) {
    constexpr int w = Cplx ? 2 : 1;
    for (int64_t k = 1; k <= n; ++k) {
      const R *p = x + (k - 1) * incx * w;
      if (std::isnan(p[0]) || (Cplx && std::isnan(p[w - 1]))) {
        r = k;
        break;
      }
    }
  }
  _mm_setcsr(after | (saved & kFlags));
  return r;
}

}  // namespace
}  // namespace nuo::l1

using namespace nuo::l1;

#define NUO_IAMAX_FAMILY(p, R, C, T)                                                                   \
  extern "C" __attribute__((noinline)) int64_t nuo_blas_i##p##amax_kernel(const int64_t *n, const T *x, \
                                                                          const int64_t *incx) {        \
    return search<R, C, true>(*n, reinterpret_cast<const R *>(x), *incx);                              \
  }                                                                                                    \
  extern "C" __attribute__((noinline)) int64_t nuo_blas_i##p##amin_kernel(const int64_t *n, const T *x, \
                                                                          const int64_t *incx) {        \
    return search<R, C, false>(*n, reinterpret_cast<const R *>(x), *incx);                             \
  }                                                                                                    \
  extern "C" int64_t nuo_l1_i##p##amax(int64_t n, const T *x, int64_t incx) {                          \
    return with_nan_rule<R, C>(n, reinterpret_cast<const R *>(x), incx,                                \
                               [&](const int64_t *a, const R *, const int64_t *c) {                    \
                                 return nuo_blas_i##p##amax_kernel(a, x, c);                           \
                               });                                                                     \
  }                                                                                                    \
  extern "C" int64_t nuo_l1_i##p##amin(int64_t n, const T *x, int64_t incx) {                          \
    return with_nan_rule<R, C>(n, reinterpret_cast<const R *>(x), incx,                                \
                               [&](const int64_t *a, const R *, const int64_t *c) {                    \
                                 return nuo_blas_i##p##amin_kernel(a, x, c);                           \
                               });                                                                     \
  }

NUO_IAMAX_FAMILY(s, float, false, float)
NUO_IAMAX_FAMILY(d, double, false, double)
NUO_IAMAX_FAMILY(c, float, true, nuo_complex8)
NUO_IAMAX_FAMILY(z, double, true, nuo_complex16)
