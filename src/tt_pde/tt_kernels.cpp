// The trigonometric transform kernels. Each folds the data so that one real
// Fourier transform of length n (through the handle's descriptor, packed
// format 56) does the bulk of the work, then unfolds the coefficients. The
// stages are written once over the real type; operation orders follow the
// recurrences exactly (the running sums decide the rounding). Everything is in
// place: positions are read before the stage overwrites them, a carried value
// standing in where an earlier step of the same stage already wrote.
#include <smmintrin.h>

#include <cstring>

#include "service/service.h"
#include "tt_pde/tt.h"

namespace {

using namespace nuo_tt;

template <class R>
struct Prec;
template <>
struct Prec<double> {
  static int32_t to_packed(nuo_dft_handle *h, double *a) { return nuo_dft_api_f_compute_a(h, a); }
  static int32_t from_packed(nuo_dft_handle *h, double *a) { return nuo_dft_api_f_compute_b(h, a); }
  static void report(int64_t code, const nuo_int *ipar, const double *t, const char *text) {
    nuo_tt_report_d(code, ipar, t, text);
  }
};
template <>
struct Prec<float> {
  static int32_t to_packed(nuo_dft_handle *h, float *a) { return nuo_dft_api_f_compute_a_s(h, a); }
  static int32_t from_packed(nuo_dft_handle *h, float *a) { return nuo_dft_api_f_compute_b_s(h, a); }
  static void report(int64_t code, const nuo_int *ipar, const float *t, const char *text) {
    nuo_tt_report_s(code, ipar, t, text);
  }
};

// Packed format 56: (R_k, I_k) at (2k, 2k+1) for even n, (2k-1, 2k) for odd n.
inline int64_t pos_r(int64_t n, int64_t k) { return n % 2 == 0 ? 2 * k : 2 * k - 1; }

template <class R>
struct Ctx {
  R *a;
  int64_t n, m;
  const R *t;
  R c(int64_t k) const { return t[2 * k - 2]; }
  R s(int64_t k) const { return t[2 * k - 1]; }
};

// The Fourier step and its failure: the status text is always fetched; code
// 1001 when error messages are on; -1000 in stat and ipar[6].
template <class R, bool ToPacked>
bool fourier(R *a, nuo_dft_handle *handle, nuo_int *ipar, const R *t, nuo_int *stat) {
  const int32_t st = ToPacked ? Prec<R>::to_packed(handle, a) : Prec<R>::from_packed(handle, a);
  if (st == 0) return true;
  interface_failure<R>(st, ipar, t, stat, Prec<R>::report);
  return false;
}

template <class R>
void zero_divisor(nuo_int *ipar, const R *t, nuo_int *stat) {
  if (ipar[1] != 0) Prec<R>::report(4, ipar, t, "");
  *stat = kZeroDivisor;
}

template <class R>
void done(nuo_int *ipar, nuo_int *stat) {
  *stat = ipar[6] = 0;
}

// ---- Stages shared by the staggered kinds --------------------------------------

// B2: p = u + w, d = 2*sigma_j*(u - w); a[j] = p + d, a[n-1-j] = p - d.
template <class R>
void stage_b2(R *a, int64_t n, int64_t m, const R *sigma) {
  for (int64_t j = 0; j < m; ++j) {
    const R u = a[j], w = a[n - 1 - j];
    const R p = u + w, d = R(2) * sigma[j] * (u - w);
    a[j] = p + d;
    a[n - 1 - j] = p - d;
  }
}
// B3: p = 2*sigma_j*(u + w), d = u - w; a[j] = d + p, a[n-1-j] = p - d.
template <class R>
void stage_b3(R *a, int64_t n, int64_t m, const R *sigma) {
  for (int64_t j = 0; j < m; ++j) {
    const R u = a[j], w = a[n - 1 - j];
    const R p = R(2) * sigma[j] * (u + w), d = u - w;
    a[j] = d + p;
    a[n - 1 - j] = p - d;
  }
}

// Reflection R: (P, Q) at the positions of (R_k, I_k) become
// (c P + s Q, s P - c Q).
template <class R>
void stage_reflect(const Ctx<R> &x) {
  for (int64_t k = 1; k <= (x.n - 1) / 2; ++k) {
    const int64_t i = pos_r(x.n, k);
    const R p = x.a[i], q = x.a[i + 1];
    x.a[i] = x.c(k) * p + x.s(k) * q;
    x.a[i + 1] = x.s(k) * p - x.c(k) * q;
  }
}
// Rotation R': (P, Q) become (c P + s Q, c Q - s P).
template <class R>
void stage_rotate(const Ctx<R> &x) {
  for (int64_t k = 1; k <= (x.n - 1) / 2; ++k) {
    const int64_t i = pos_r(x.n, k);
    const R p = x.a[i], q = x.a[i + 1];
    x.a[i] = x.c(k) * p + x.s(k) * q;
    x.a[i + 1] = x.c(k) * q - x.s(k) * p;
  }
}

// S2: suffix sums of the reflected Q_k into the odd (even n) or the lower
// (odd n, where P_k and Q_k swap places) positions.
template <class R>
void stage_s2(R *a, int64_t n) {
  if (n % 2 == 0) {
    R sum = a[1] / R(2);
    for (int64_t i = n - 1; i >= 3; i -= 2) {
      const R old = a[i];
      a[i] = sum;
      sum = sum + old;
    }
    a[1] = sum;
  } else {
    R sum = R(0);
    for (int64_t k = (n - 1) / 2; k >= 1; --k) {
      const R p = a[2 * k - 1], q = a[2 * k];
      sum = sum + q;
      a[2 * k] = p;
      a[2 * k - 1] = sum;
    }
  }
}

// U3: a[0] = R_0/2; per k the pair (s R - c I, running value of
// R_0/2 + sum of (c R + s I)); for even n R_(n/2) ends in a[n-1].
template <class R>
void stage_u3(const Ctx<R> &x) {
  R *a = x.a;
  const int64_t n = x.n;
  const R r_half = a[1];  // R_(n/2) for even n
  R run = a[0] / R(2);
  a[0] = run;
  for (int64_t k = 1; k <= (n - 1) / 2; ++k) {
    const int64_t i = pos_r(n, k);
    const R re = a[i], im = a[i + 1];
    a[2 * k - 1] = x.s(k) * re - x.c(k) * im;
    run = run + (x.c(k) * re + x.s(k) * im);
    a[2 * k] = run;
  }
  if (n % 2 == 0) a[n - 1] = r_half;
}

// D2: the differences that undo S2 (values on entry to the stage).
template <class R>
void stage_d2(R *a, int64_t n) {
  if (n % 2 == 0) {
    const R v = a[n - 1];
    for (int64_t i = n - 1; i >= 3; i -= 2) a[i] = a[i - 2] - a[i];
    a[1] = R(2) * v;
  } else {
    for (int64_t k = 1; k <= (n - 1) / 2; ++k) {
      const R odd = a[2 * k - 1], even = a[2 * k];
      const R next = 2 * k + 1 < n ? a[2 * k + 1] : R(0);
      a[2 * k - 1] = even;
      a[2 * k] = odd - next;
    }
  }
}

// D3: the differences that undo U3 (values on entry to the stage); a[0] is
// doubled.
template <class R>
void stage_d3(R *a, int64_t n) {
  const R first = a[0];
  if (n % 2 == 0) {
    // Even and odd positions form separate chains; each runs downwards so
    // a[i - 2] still holds its entry value when read.
    const R last = a[n - 1];
    for (int64_t i = n - 2; i >= 2; i -= 2) a[i] = a[i] - a[i - 2];
    for (int64_t i = n - 1; i >= 3; i -= 2) a[i] = a[i - 2];
    a[1] = last;
  } else {
    R prev_even = a[0];
    for (int64_t k = 1; k <= (n - 1) / 2; ++k) {
      const R odd = a[2 * k - 1], even = a[2 * k];
      a[2 * k] = odd;
      a[2 * k - 1] = even - prev_even;
      prev_even = even;
    }
  }
  a[0] = R(2) * first;
}

// U2': unfolding of the packed-to-real result v (v[n] standing for v[0]) with
// one division per pair: p = (u + w)*SumF, q = (w - u)*DiffF/sigma_j, with
// u = v[j+1], w = v[n-j]; for odd n finally a[m] = MidF*v[m+1]. The values
// v[n-j] that the previous pair overwrote are carried.
template <class R, bool HalveSum, int DiffDen, bool DoubleMid>
bool stage_u2_fwd(R *a, int64_t n, int64_t m, const R *sigma) {
  const R mid = (n % 2 == 1) ? a[m + 1] : R(0);
  R w_next = a[0];
  for (int64_t j = 0; j < m; ++j) {
    if (sigma[j] == R(0)) return false;
    const R u = a[j + 1], w = w_next;
    w_next = a[n - 1 - j];
    const R p = HalveSum ? (u + w) * R(0.5) : u + w;
    const R q = (w - u) * (R(1) / R(DiffDen)) / sigma[j];
    a[j] = p + q;
    a[n - 1 - j] = p - q;
  }
  if (n % 2 == 1) a[m] = DoubleMid ? R(2) * mid : mid;
  return true;
}

// U3': unfolding with division of v: u = v[j], w = v[n-1-j],
// p = (u + w)*SumF/sigma_j, d = (u - w)*DiffF; for odd n the middle value is
// first multiplied by MidF (when ScaleMid).
template <class R, bool ScaleDiff>
bool stage_u3_fwd(R *a, int64_t n, int64_t m, const R *sigma, R sum_factor, R diff_factor) {
  if (ScaleDiff && n % 2 == 1) a[m] = diff_factor * a[m];
  for (int64_t j = 0; j < m; ++j) {
    if (sigma[j] == R(0)) return false;
    const R u = a[j], w = a[n - 1 - j];
    const R p = (u + w) * sum_factor / sigma[j];
    const R d = ScaleDiff ? (u - w) * diff_factor : u - w;
    a[j] = d + p;
    a[n - 1 - j] = p - d;
  }
  return true;
}

// ---- Kinds 0 and 1 -------------------------------------------------------------------

template <class R>
void kernel0(R *a, nuo_dft_handle *handle, nuo_int *ipar, const R *t, nuo_int *stat) {
  const int64_t n = ipar[0], m = n / 2;
  a[0] = R(0);
  for (int64_t j = 0; j < m; ++j) {
    const R u = a[j + 1], w = a[n - 1 - j];
    const R p = R(2) * t[j] * (u + w), d = u - w;
    a[j + 1] = d + p;
    a[n - 1 - j] = p - d;
  }
  if (!fourier<R, true>(a, handle, ipar, t, stat)) return;
  R sum = a[0] / R(2);
  R r_next = a[1];  // R_1 for odd n
  a[0] = R(0);
  a[1] = sum;
  for (int64_t k = 1; k <= (n - 1) / 2; ++k) {
    R re, im;
    if (n % 2 == 0) {
      re = a[2 * k];
      im = a[2 * k + 1];
    } else {
      re = r_next;
      im = a[2 * k];
      if (2 * k + 1 <= n - 1) r_next = a[2 * k + 1];
    }
    a[2 * k] = -im;
    if (2 * k + 1 <= n - 1) {
      sum = sum + re;
      a[2 * k + 1] = sum;
    }
  }
  done<R>(ipar, stat);
}

template <class R>
void kernel1(R *a, nuo_dft_handle *handle, nuo_int *ipar, const R *t, nuo_int *stat) {
  const int64_t n = ipar[0], m = n / 2;
  const Ctx<R> x{a, n, m, t};
  R s0 = a[0] - a[n];
  a[0] = a[0] + a[n];
  for (int64_t j = m; j >= 1; --j) {
    const R u = a[j], w = a[n - j];
    const R d = R(2) * (u - w), p = u + w;
    a[j] = p - x.s(j) * d;
    a[n - j] = p + x.s(j) * d;
    s0 = s0 + x.c(j) * d;
  }
  if (!fourier<R, true>(a, handle, ipar, t, stat)) return;
  R cum = R(0);
  if (n % 2 == 0) {
    a[n] = a[1];
    a[1] = s0;
    for (int64_t k = 1; k <= (n - 1) / 2; ++k) {
      cum = cum + a[2 * k + 1];
      a[2 * k + 1] = s0 - cum;
    }
  } else {
    for (int64_t k = 1; k <= (n - 1) / 2; ++k) {
      cum = cum + a[2 * k];
      a[2 * k] = s0 - cum;
    }
    for (int64_t i = n; i >= 2; --i) a[i] = a[i - 1];
    a[1] = s0;
  }
  done<R>(ipar, stat);
}

// ---- Kinds 2 and 3 -------------------------------------------------------------------

template <class R>
void kernel2_bwd(R *a, nuo_dft_handle *handle, nuo_int *ipar, const R *t, nuo_int *stat) {
  const int64_t n = ipar[0], m = n / 2;
  stage_b2(a, n, m, t + n);
  if (n % 2 == 1) a[m] = R(2) * a[m];
  if (!fourier<R, true>(a, handle, ipar, t, stat)) return;
  stage_reflect(Ctx<R>{a, n, m, t});
  stage_s2(a, n);
  done<R>(ipar, stat);
}

template <class R>
void kernel3_bwd(R *a, nuo_dft_handle *handle, nuo_int *ipar, const R *t, nuo_int *stat) {
  const int64_t n = ipar[0], m = n / 2;
  stage_b3(a, n, m, t + n);
  if (n % 2 == 1) a[m] = R(4) * a[m];
  if (!fourier<R, true>(a, handle, ipar, t, stat)) return;
  stage_u3(Ctx<R>{a, n, m, t});
  done<R>(ipar, stat);
}

template <class R>
void kernel2_fwd(R *a, nuo_dft_handle *handle, nuo_int *ipar, const R *t, nuo_int *stat) {
  const int64_t n = ipar[0], m = n / 2;
  stage_d2(a, n);
  stage_rotate(Ctx<R>{a, n, m, t});
  if (!fourier<R, false>(a, handle, ipar, t, stat)) return;
  if (!stage_u2_fwd<R, true, 4, false>(a, n, m, t + n)) return zero_divisor(ipar, t, stat);
  done<R>(ipar, stat);
}

template <class R>
void kernel3_fwd(R *a, nuo_dft_handle *handle, nuo_int *ipar, const R *t, nuo_int *stat) {
  const int64_t n = ipar[0], m = n / 2;
  const R e = static_cast<R>(kKind3E);
  stage_d3(a, n);
  stage_reflect(Ctx<R>{a, n, m, t});
  if (!fourier<R, false>(a, handle, ipar, t, stat)) return;
  if (!stage_u3_fwd<R, true>(a, n, m, t + n, e / R(2), e)) return zero_divisor(ipar, t, stat);
  done<R>(ipar, stat);
}

// ---- Kinds 4 and 5 -------------------------------------------------------------------

template <class R>
void kernel4_bwd(R *a, nuo_dft_handle *handle, nuo_int *ipar, const R *t, nuo_int *stat) {
  const int64_t n = ipar[0], m = n / 2;
  const R *lambda = t + n, *sigma = t + 2 * n;
  for (int64_t i = 0; i < n; ++i) a[i] = a[i] * lambda[i];
  stage_b3(a, n, m, sigma);
  if (n % 2 == 1) a[m] = R(4) * a[m];
  if (!fourier<R, true>(a, handle, ipar, t, stat)) return;
  stage_u3(Ctx<R>{a, n, m, t});
  R z = a[n - 1];
  for (int64_t i = n - 2; i >= 0; --i) {
    z = z + R(2) * a[i];
    a[i] = z;
  }
  done<R>(ipar, stat);
}

template <class R>
void kernel5_bwd(R *a, nuo_dft_handle *handle, nuo_int *ipar, const R *t, nuo_int *stat) {
  const int64_t n = ipar[0], m = n / 2;
  const R *lambda = t + n, *sigma = t + 2 * n;
  for (int64_t i = 0; i < n; ++i) a[i] = a[i] * lambda[i];
  stage_b2(a, n, m, sigma);
  if (n % 2 == 1) a[m] = R(2) * a[m];
  if (!fourier<R, true>(a, handle, ipar, t, stat)) return;
  stage_reflect(Ctx<R>{a, n, m, t});
  stage_s2(a, n);
  R z = a[0];
  for (int64_t i = 1; i < n; ++i) {
    z = z + R(2) * a[i];
    a[i] = z;
  }
  done<R>(ipar, stat);
}

// a[i] / (g * lambda_i), element by element (each quotient rounded once),
// several elements per vector.
inline void divide_by_long_sines(double *a, int64_t n, const double *lambda) {
  const __m128d g = _mm_set1_pd(kKind45G);
  int64_t i = 0;
  for (; i + 2 <= n; i += 2)
    _mm_storeu_pd(a + i, _mm_div_pd(_mm_loadu_pd(a + i), _mm_mul_pd(g, _mm_loadu_pd(lambda + i))));
  for (; i < n; ++i) a[i] = a[i] / (kKind45G * lambda[i]);
}
inline void divide_by_long_sines(float *a, int64_t n, const float *lambda) {
  const float gs = static_cast<float>(kKind45G);
  const __m128 g = _mm_set1_ps(gs);
  int64_t i = 0;
  for (; i + 4 <= n; i += 4)
    _mm_storeu_ps(a + i, _mm_div_ps(_mm_loadu_ps(a + i), _mm_mul_ps(g, _mm_loadu_ps(lambda + i))));
  for (; i < n; ++i) a[i] = a[i] / (gs * lambda[i]);
}

template <class R>
void kernel4_fwd(R *a, nuo_dft_handle *handle, nuo_int *ipar, const R *t, nuo_int *stat) {
  const int64_t n = ipar[0], m = n / 2;
  const R *lambda = t + n, *sigma = t + 2 * n;
  for (int64_t i = 0; i + 1 < n; ++i) a[i] = a[i] - a[i + 1];
  a[n - 1] = R(2) * a[n - 1];
  stage_d3(a, n);
  stage_reflect(Ctx<R>{a, n, m, t});
  if (!fourier<R, false>(a, handle, ipar, t, stat)) return;
  if (!stage_u3_fwd<R, false>(a, n, m, sigma, R(0.5), R(1))) return zero_divisor(ipar, t, stat);
  divide_by_long_sines(a, n, lambda);
  done<R>(ipar, stat);
}

template <class R>
void kernel5_fwd(R *a, nuo_dft_handle *handle, nuo_int *ipar, const R *t, nuo_int *stat) {
  const int64_t n = ipar[0], m = n / 2;
  const R *lambda = t + n, *sigma = t + 2 * n;
  for (int64_t i = n - 1; i >= 1; --i) a[i] = a[i] - a[i - 1];
  a[0] = R(2) * a[0];
  stage_d2(a, n);
  stage_rotate(Ctx<R>{a, n, m, t});
  if (!fourier<R, false>(a, handle, ipar, t, stat)) return;
  if (!stage_u2_fwd<R, false, 2, true>(a, n, m, sigma)) return zero_divisor(ipar, t, stat);
  divide_by_long_sines(a, n, lambda);
  done<R>(ipar, stat);
}

}  // namespace

extern "C" {

#define NUO_TT_KERNEL_DEFS(suffix, R)                                                                  \
  void nuo_tt_kernel0_##suffix(R *a, nuo_dft_handle *h, nuo_int *ipar, const R *t, nuo_int *stat) {     \
    kernel0(a, h, ipar, t, stat);                                                                      \
  }                                                                                                    \
  void nuo_tt_kernel1_##suffix(R *a, nuo_dft_handle *h, nuo_int *ipar, const R *t, nuo_int *stat) {     \
    kernel1(a, h, ipar, t, stat);                                                                      \
  }                                                                                                    \
  void nuo_tt_kernel2_bwd_##suffix(R *a, nuo_dft_handle *h, nuo_int *ipar, const R *t, nuo_int *stat) { \
    kernel2_bwd(a, h, ipar, t, stat);                                                                  \
  }                                                                                                    \
  void nuo_tt_kernel3_bwd_##suffix(R *a, nuo_dft_handle *h, nuo_int *ipar, const R *t, nuo_int *stat) { \
    kernel3_bwd(a, h, ipar, t, stat);                                                                  \
  }                                                                                                    \
  void nuo_tt_kernel4_bwd_##suffix(R *a, nuo_dft_handle *h, nuo_int *ipar, const R *t, nuo_int *stat) { \
    kernel4_bwd(a, h, ipar, t, stat);                                                                  \
  }                                                                                                    \
  void nuo_tt_kernel5_bwd_##suffix(R *a, nuo_dft_handle *h, nuo_int *ipar, const R *t, nuo_int *stat) { \
    kernel5_bwd(a, h, ipar, t, stat);                                                                  \
  }                                                                                                    \
  void nuo_tt_kernel2_fwd_##suffix(R *a, nuo_dft_handle *h, nuo_int *ipar, const R *t, nuo_int *stat) { \
    kernel2_fwd(a, h, ipar, t, stat);                                                                  \
  }                                                                                                    \
  void nuo_tt_kernel3_fwd_##suffix(R *a, nuo_dft_handle *h, nuo_int *ipar, const R *t, nuo_int *stat) { \
    kernel3_fwd(a, h, ipar, t, stat);                                                                  \
  }                                                                                                    \
  void nuo_tt_kernel4_fwd_##suffix(R *a, nuo_dft_handle *h, nuo_int *ipar, const R *t, nuo_int *stat) { \
    kernel4_fwd(a, h, ipar, t, stat);                                                                  \
  }                                                                                                    \
  void nuo_tt_kernel5_fwd_##suffix(R *a, nuo_dft_handle *h, nuo_int *ipar, const R *t, nuo_int *stat) { \
    kernel5_fwd(a, h, ipar, t, stat);                                                                  \
  }
NUO_TT_KERNEL_DEFS(d, double)
NUO_TT_KERNEL_DEFS(s, float)
#undef NUO_TT_KERNEL_DEFS

}  // extern "C"
