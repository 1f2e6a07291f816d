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
//
// y_k = 2 sum_j x_j cos(pi (2j+1)(2k+1)/(4n)) (kind 4) and the same sum with
// the sine (kind 5). Each is its own inverse up to 2n, so the forward and
// backward kernels compute the same sums by the same route: rotations around
// one real-to-packed Fourier step, no running sums and no division, so the
// error grows like log n. Kind 5 is kind 4 of the reversed input with the odd
// outputs negated, as sin((2n - s)(2k+1) pi/(4n)) = (-1)^k cos(s (2k+1) pi/(4n));
// both steps are exact and folded into the first and last passes.
//
// Even n (M = n/2): u_p = x_(2p) + i x_(n-1-2p) turned by e^(-i pi p/n) is
// read as a real sequence of length n; its packed spectrum X gives the complex
// transform of length M of u as Z_q = E_q + i O_q (twice their usual values),
// E_q = X_q + conj X_(M-q), O_q = e^(2 pi i q/n) (X_q - conj X_(M-q)); then
// W_q = e^(-i (4q+1) pi/(4n)) Z_q gives y_(2q) = Re W_q and
// y_(n-1-2q) = -Im W_q. The first pass takes the positions of p and M-1-p
// together, the last those of q and M-q (one value carried to the next pair),
// so both stay in place. Turns: e^(-i pi p/n) = (c_p, -s_p) and
// e^(2 pi i q/n) = (c_2q, s_2q) from the pairs (2q < M); the last turn is
// (lambda_(n-1-2q), -lambda_(2q)) from the long sines.
//
// Odd n: with a = n^-1 mod 8 (= n mod 8) and b = 8^-1 mod n,
// e^(2 pi i t/(8n)) = e^(2 pi i a t/8) e^(2 pi i b t/n), and the eighth root
// of an odd t is (C(t) + i S(t))/sqrt 2 with C(t) = +1 for t = 1, 7 mod 8 and
// S(t) = +1 for t = 1, 3 mod 8 (-1 otherwise), both multiplicative. With
// t = (2j+1)(2k+1) the sum splits into a cosine sum of C(2j+1) x_j and a sine
// sum of S(2j+1) x_j over the indices J = 2j+1 mod n; j and n-1-j hold J and
// -J, so one real sequence h (even part of the first, odd part of the second)
// carries both, and its real Fourier transform P at frequency F serves the
// output K = 2k+1 = 4F mod n through Q = (-1)^F (c_F - i s_F) P_F:
// y_k = (C(n) C(2k+1) Re Q + S(n) S(2k+1) Im Q)/sqrt 2, and conj Q serves
// n-1-k. The outputs land beside their coefficients and are then moved to
// their places along the cycles of that index map.

// C and S of an odd t (t mod 8 in 1, 3, 5, 7).
inline bool c_positive(int64_t t) { return ((t + 1) & 4) == 0; }  // 1, 7 mod 8
inline bool s_positive(int64_t t) { return (t & 4) == 0; }        // 1, 3 mod 8
template <class R>
R sign(bool positive, R v) {
  return positive ? v : -v;
}

// W consecutive values per vector pair, split form: a block of 2W array
// elements is two vectors; its even and odd positions are taken apart, lanes
// reversed, and put back together. Each lane does the scalar arithmetic, so
// results are those of the scalar loops.
template <class R>
struct Lanes;
template <>
struct Lanes<double> {
  using V = __m128d;
  static constexpr int64_t W = 2;
  // The last pass in blocks: with two lanes its shuffles cost more than the
  // lanes save (measured), so doubles keep the scalar loop there.
  static constexpr bool block_outputs = false;
  static V add(V a, V b) { return _mm_add_pd(a, b); }
  static V sub(V a, V b) { return _mm_sub_pd(a, b); }
  static V mul(V a, V b) { return _mm_mul_pd(a, b); }
  static V reverse(V v) { return _mm_shuffle_pd(v, v, 1); }
  // Even and odd positions of p[0..2W-1].
  static void split(const double *p, V &even, V &odd) {
    const V lo = _mm_loadu_pd(p), hi = _mm_loadu_pd(p + 2);
    even = _mm_unpacklo_pd(lo, hi);
    odd = _mm_unpackhi_pd(lo, hi);
  }
  static void join(double *p, V even, V odd) {
    _mm_storeu_pd(p, _mm_unpacklo_pd(even, odd));
    _mm_storeu_pd(p + 2, _mm_unpackhi_pd(even, odd));
  }
  static V negate(V v) { return _mm_xor_pd(v, _mm_set1_pd(-0.0)); }
  // v with its last lane replaced by x.
  static V with_last(V v, double x) { return _mm_unpacklo_pd(v, _mm_set_sd(x)); }
  // p[0], p[4], ... and p[1], p[5], ...: pairs four elements apart.
  static void split4(const double *p, V &first, V &second) {
    const V lo = _mm_loadu_pd(p), hi = _mm_loadu_pd(p + 4);
    first = _mm_unpacklo_pd(lo, hi);
    second = _mm_unpackhi_pd(lo, hi);
  }
};
template <>
struct Lanes<float> {
  using V = __m128;
  static constexpr int64_t W = 4;
  static constexpr bool block_outputs = true;
  static V add(V a, V b) { return _mm_add_ps(a, b); }
  static V sub(V a, V b) { return _mm_sub_ps(a, b); }
  static V mul(V a, V b) { return _mm_mul_ps(a, b); }
  static V reverse(V v) { return _mm_shuffle_ps(v, v, _MM_SHUFFLE(0, 1, 2, 3)); }
  static void split(const float *p, V &even, V &odd) {
    const V lo = _mm_loadu_ps(p), hi = _mm_loadu_ps(p + 4);
    even = _mm_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0));
    odd = _mm_shuffle_ps(lo, hi, _MM_SHUFFLE(3, 1, 3, 1));
  }
  static void join(float *p, V even, V odd) {
    _mm_storeu_ps(p, _mm_unpacklo_ps(even, odd));
    _mm_storeu_ps(p + 4, _mm_unpackhi_ps(even, odd));
  }
  static V negate(V v) { return _mm_xor_ps(v, _mm_set1_ps(-0.0f)); }
  static V with_last(V v, float x) { return _mm_insert_ps(v, _mm_set_ss(x), 0x30); }
  static void split4(const float *p, V &first, V &second) {
    const V lo = _mm_unpacklo_ps(_mm_loadu_ps(p), _mm_loadu_ps(p + 4));
    const V hi = _mm_unpacklo_ps(_mm_loadu_ps(p + 8), _mm_loadu_ps(p + 12));
    first = _mm_movelh_ps(lo, hi);
    second = _mm_movehl_ps(hi, lo);
  }
};

// The first pass of the even route on W values of p from p0 >= 1 and their
// partners q = M-1-p: positions [2p0, 2p0+2W) hold x_(2p) and
// x_(2p+1) = x_(n-1-2q), positions [n-2p0-2W, n-2p0) hold x_(2q) and
// x_(n-1-2p), each in the other's reversed order; both blocks are written
// back as the turned u_p and u_q.
template <class R, bool Sine>
void turn_inputs_block(R *a, int64_t n, int64_t p0, const R *t) {
  using L = Lanes<R>;
  using V = typename L::V;
  const int64_t half = n / 2, low = n - 2 * p0 - 2 * L::W, q_low = half - p0 - L::W;
  V xp0, xq1, xq0, xp1, cp, sp, cq, sq;
  L::split(a + 2 * p0, xp0, xq1);       // x_(2p); x_(2p+1) = x_(n-1-2q), p order
  L::split(a + low, xq0, xp1);          // x_(2q), q ascending; x_(n-1-2p), p descending
  L::split(t + 2 * p0 - 2, cp, sp);     // (c_p, s_p), p order
  L::split(t + 2 * q_low - 2, cq, sq);  // (c_q, s_q), q ascending
  xp1 = L::reverse(xp1);                // p order
  xq1 = L::reverse(xq1);                // q ascending
  const V up_re = Sine ? xp1 : xp0, up_im = Sine ? xp0 : xp1;
  const V uq_re = Sine ? xq1 : xq0, uq_im = Sine ? xq0 : xq1;
  L::join(a + 2 * p0, L::add(L::mul(cp, up_re), L::mul(sp, up_im)), L::sub(L::mul(cp, up_im), L::mul(sp, up_re)));
  L::join(a + low, L::add(L::mul(cq, uq_re), L::mul(sq, uq_im)), L::sub(L::mul(cq, uq_im), L::mul(sq, uq_re)));
}

// The last pass of the even route on W values of q from q0 >= 1 and their
// partners r = M-q (the scalar loop below, lane by lane). X_q are read from
// [2q0, 2q0+2W), X_r from [n-2q0-2W+2, n-2q0+2) whose last value, already
// overwritten, comes in `carry`; the outputs go to [2q0-1, 2q0+2W-1) and
// [n-2q0-2W+1, n-2q0+1), the first of which is carried to the next block.
template <class R, bool Sine>
void rotate_outputs_block(R *a, int64_t n, int64_t q0, const R *t, R &carry) {
  using L = Lanes<R>;
  using V = typename L::V;
  const R *lambda = t + n;
  const int64_t low = n - 2 * q0 - 2 * L::W;
  V rq, iq, rr, ir, cw, sw, cs_r, sn_q, cs_q, sn_r;
  L::split(a + 2 * q0, rq, iq);
  L::split(a + low + 2, rr, ir);  // r ascending
  ir = L::reverse(L::with_last(ir, carry));
  rr = L::reverse(rr);
  L::split4(t + 4 * q0 - 2, cw, sw);                  // (c_2q, s_2q)
  L::split(lambda + 2 * q0 - 1, cs_r, sn_q);          // lambda_(2q-1), lambda_(2q)
  L::split(lambda + low + 1, cs_q, sn_r);             // lambda_(n-1-2q), lambda_(n-2q), q descending
  cs_q = L::reverse(cs_q);
  sn_r = L::reverse(sn_r);
  const V e_re = L::add(rq, rr), e_im = L::sub(iq, ir), d_re = L::sub(rq, rr), d_im = L::add(iq, ir);
  const V o_re = L::sub(L::mul(cw, d_re), L::mul(sw, d_im)), o_im = L::add(L::mul(cw, d_im), L::mul(sw, d_re));
  const V zq_re = L::sub(e_re, o_im), zq_im = L::add(e_im, o_re);
  const V zr_re = L::add(e_re, o_im), zr_im = L::sub(o_re, e_im);
  const V wq_re = L::add(L::mul(cs_q, zq_re), L::mul(sn_q, zq_im));
  const V wq_im = L::sub(L::mul(cs_q, zq_im), L::mul(sn_q, zq_re));
  const V wr_re = L::add(L::mul(cs_r, zr_re), L::mul(sn_r, zr_im));
  const V wr_im = L::sub(L::mul(cs_r, zr_im), L::mul(sn_r, zr_re));
  carry = a[low + 1];
  L::join(a + 2 * q0 - 1, Sine ? wr_im : L::negate(wr_im), wq_re);
  L::join(a + low + 1, L::reverse(Sine ? wq_im : L::negate(wq_im)), L::reverse(wr_re));
}

template <class R, bool Sine>
void second_staggered_even(R *a, nuo_dft_handle *handle, nuo_int *ipar, const R *t, nuo_int *stat) {
  const int64_t n = ipar[0], half = n / 2;
  const Ctx<R> x{a, n, half, t};
  const R *lambda = t + n;
  // u_p and u_q (q = M-1-p) turned by e^(-i pi p/n), e^(-i pi q/n); blocks
  // of W values of p while their positions stay apart from their partners'.
  int64_t p = 0;
  if (half >= 4 * Lanes<R>::W)
    for (p = 1; 4 * (p + Lanes<R>::W) <= n; p += Lanes<R>::W) turn_inputs_block<R, Sine>(a, n, p, t);
  const int64_t vector_end = p;
  for (p = 0; 2 * p <= half - 1; p = p == 0 && vector_end > 1 ? vector_end : p + 1) {
    const int64_t q = half - 1 - p;
    const R xp0 = a[2 * p], xp1 = a[n - 1 - 2 * p], xq0 = a[2 * q], xq1 = a[2 * p + 1];
    const R up_re = Sine ? xp1 : xp0, up_im = Sine ? xp0 : xp1;
    const R uq_re = Sine ? xq1 : xq0, uq_im = Sine ? xq0 : xq1;
    if (p == 0) {
      a[0] = up_re;
      a[1] = up_im;
    } else {
      const R c = x.c(p), s = x.s(p);
      a[2 * p] = c * up_re + s * up_im;
      a[2 * p + 1] = c * up_im - s * up_re;
    }
    if (q != p) {
      const R c = x.c(q), s = x.s(q);
      a[2 * q] = c * uq_re + s * uq_im;
      a[2 * q + 1] = c * uq_im - s * uq_re;
    }
  }
  if (!fourier<R, true>(a, handle, ipar, t, stat)) return;
  // y_(2q) = Re W, y_(n-1-2q) = -Im W (kind 5: +Im W), W = e^(-i(4q+1)pi/(4n)) Z.
  auto store = [&](int64_t q, R z_re, R z_im) {
    const R cs = lambda[n - 1 - 2 * q], sn = lambda[2 * q];
    const R w_re = cs * z_re + sn * z_im, w_im = cs * z_im - sn * z_re;
    a[2 * q] = w_re;
    a[n - 1 - 2 * q] = Sine ? w_im : -w_im;
  };
  R carry = a[n - 1];  // I_(M-1), position n-1 is written first
  {
    const R r0 = a[0], rm = a[1];
    store(0, r0 + rm, r0 - rm);
  }
  int64_t q = 1;
  if constexpr (Lanes<R>::block_outputs)
    for (; 4 * (q + Lanes<R>::W) + 2 <= n; q += Lanes<R>::W) rotate_outputs_block<R, Sine>(a, n, q, t, carry);
  for (; q < half - q; ++q) {
    const int64_t r = half - q;
    const R rq = a[2 * q], iq = a[2 * q + 1], rr = a[2 * r], ir = carry;
    carry = a[n - 2 * q - 1];  // I_(r-1), overwritten below
    const R e_re = rq + rr, e_im = iq - ir, d_re = rq - rr, d_im = iq + ir;
    const R cw = x.c(2 * q), sw = x.s(2 * q);
    const R o_re = cw * d_re - sw * d_im, o_im = cw * d_im + sw * d_re;
    store(q, e_re - o_im, e_im + o_re);
    store(r, e_re + o_im, o_re - e_im);
  }
  if (q == half - q) store(q, R(2) * a[2 * q], R(-2) * carry);  // X_(M/2): Z = 2 conj X
  done<R>(ipar, stat);
}

template <class R, bool Sine>
void second_staggered_odd(R *a, nuo_dft_handle *handle, nuo_int *ipar, const R *t, nuo_int *stat) {
  const int64_t n = ipar[0], m = n / 2;
  const Ctx<R> x{a, n, m, t};
  // h_j, h_(n-1-j) = (C_j x_j + C_j' x_j') +- (S_j x_j - S_j' x_j'), with x
  // reversed for kind 5; the middle j = m (J = 0) gets 2 C(n) x_m.
  for (int64_t j = 0; j < m; ++j) {
    const int64_t jr = n - 1 - j;
    const R xj = Sine ? a[jr] : a[j], xr = Sine ? a[j] : a[jr];
    const int64_t tj = 2 * j + 1, tr = 2 * jr + 1;
    const R sum = sign(c_positive(tj), xj) + sign(c_positive(tr), xr);
    const R dif = sign(s_positive(tj), xj) - sign(s_positive(tr), xr);
    a[j] = sum + dif;
    a[jr] = sum - dif;
  }
  a[m] = sign(c_positive(n), R(2) * a[m]);
  if (!fourier<R, true>(a, handle, ipar, t, stat)) return;
  const R root_half = static_cast<R>(0.707106781186547524400844362104849039L);
  const bool cn = c_positive(n), sn = s_positive(n);
  // Output k from Q: (C(n) C(2k+1) Re Q + S(n) S(2k+1) Im Q)/sqrt 2, negated
  // at odd k for kind 5.
  auto value = [&](int64_t k, R q_re, R q_im) {
    const int64_t tk = 2 * k + 1;
    const R v = (sign(cn == c_positive(tk), q_re) + sign(sn == s_positive(tk), q_im)) * root_half;
    return Sine && (k & 1) ? -v : v;
  };
  // k of the coefficient F: K = 4F mod n, k = K/2 mod n.
  auto k_of = [n](int64_t f) {
    const int64_t big = 4 * f >= n ? 4 * f - n : 4 * f;
    return big & 1 ? (big - 1) / 2 : (big - 1 + n) / 2;
  };
  a[0] = value(m, a[0], R(0));
  for (int64_t f = 1; f <= m; ++f) {
    const R c = x.c(f), s = x.s(f), pr = a[2 * f - 1], pi = a[2 * f];
    R q_re = c * pr + s * pi, q_im = c * pi - s * pr;
    if (f & 1) q_re = -q_re, q_im = -q_im;
    const int64_t k = k_of(f);
    a[2 * f - 1] = value(k, q_re, q_im);
    a[2 * f] = value(n - 1 - k, q_re, -q_im);
  }
  // Position p holds y at dest(p): 0 -> m, 2F-1 -> k(F), 2F -> n-1-k(F).
  auto dest = [&](int64_t p) { return p == 0 ? m : (p & 1) ? k_of((p + 1) / 2) : n - 1 - k_of(p / 2); };
  for (int64_t start = 0; start < n; ++start) {
    int64_t p = dest(start);
    while (p > start) p = dest(p);
    if (p != start) continue;  // the cycle has a smaller member: already moved
    R carried = a[start];
    for (p = dest(start); p != start; p = dest(p)) {
      const R next = a[p];
      a[p] = carried;
      carried = next;
    }
    a[start] = carried;
  }
  done<R>(ipar, stat);
}

template <class R, bool Sine>
void second_staggered(R *a, nuo_dft_handle *handle, nuo_int *ipar, const R *t, nuo_int *stat) {
  if (ipar[0] % 2 == 0)
    second_staggered_even<R, Sine>(a, handle, ipar, t, stat);
  else
    second_staggered_odd<R, Sine>(a, handle, ipar, t, stat);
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
    second_staggered<R, false>(a, h, ipar, t, stat);                                                   \
  }                                                                                                    \
  void nuo_tt_kernel5_bwd_##suffix(R *a, nuo_dft_handle *h, nuo_int *ipar, const R *t, nuo_int *stat) { \
    second_staggered<R, true>(a, h, ipar, t, stat);                                                    \
  }                                                                                                    \
  void nuo_tt_kernel2_fwd_##suffix(R *a, nuo_dft_handle *h, nuo_int *ipar, const R *t, nuo_int *stat) { \
    kernel2_fwd(a, h, ipar, t, stat);                                                                  \
  }                                                                                                    \
  void nuo_tt_kernel3_fwd_##suffix(R *a, nuo_dft_handle *h, nuo_int *ipar, const R *t, nuo_int *stat) { \
    kernel3_fwd(a, h, ipar, t, stat);                                                                  \
  }                                                                                                    \
  void nuo_tt_kernel4_fwd_##suffix(R *a, nuo_dft_handle *h, nuo_int *ipar, const R *t, nuo_int *stat) { \
    second_staggered<R, false>(a, h, ipar, t, stat);                                                   \
  }                                                                                                    \
  void nuo_tt_kernel5_fwd_##suffix(R *a, nuo_dft_handle *h, nuo_int *ipar, const R *t, nuo_int *stat) { \
    second_staggered<R, true>(a, h, ipar, t, stat);                                                    \
  }
NUO_TT_KERNEL_DEFS(d, double)
NUO_TT_KERNEL_DEFS(s, float)
#undef NUO_TT_KERNEL_DEFS

}  // extern "C"
