// Mid-length double transforms n = R * n2 (30030 = 13 * 2310) with R a
// straight-line radix coprime to n2 and n2 a length of the coprime-factor
// form (pfa_plan): one R-point pass over memory, then the n2-point transforms
// one block at a time in cache, with no twiddle products between them.
//
// With the input read at j = j1 mod R, j = j2 mod n2 (Chinese remainders),
// a = n2^-1 mod R and b = R^-1 mod n2,
//   X[k] = sum_j2 w_n2^(j2 * b * k) * sum_j1 w_R^(j1 * a * k) x[j],
// so pass 1 runs plain R-point transforms on the columns j2 (output m of
// column j2 belongs to k1 = m * n2 mod R) and pass 2 the plain n2-point
// transform of each row m (its output m2 belongs to the k with k = k1 mod R
// and b * k = m2 mod n2, i.e. k = k1 + R * ((m2 - b * k1) mod n2)).
//
// Column j2 holds the inputs j = j2 + n2 * u, u < R, at j1 = (s + d * u) mod R
// (s = j2 mod R, d = n2 mod R): pass 1 reads R sequential streams, routing
// them to the butterfly's inputs through one of R offset tables, and writes R
// sequential streams (row m at m * n2). Pass 2 runs the inner plan's passes
// on one row in two cache-resident buffers; its last pass scatters straight
// to the result through the inner output map composed with the row's map.
//
// Against the twiddled stage passes over the whole array (time ratio, best of
// 20 interleaved runs, three runs, same processes): 30030 0.83-1.00 (rate
// 0.79-0.89 of 32768 against 0.73-0.79), 40040 = 5 * 8008 0.43-0.45, 45045 =
// 13 * 3465 0.37-0.44, 20020 0.88-1.10, 18018 and 16380 0.97-1.00. The
// whole array through the coprime form instead lost (kPfaMax), and so did a
// form with two batched transform passes of similar lengths (165 * 182,
// 130 * 231, ... : 0.47-0.55 of 32768 against 0.71), whose batched
// sub-transforms alone took as long as the stage passes.
//
// Lengths from kFourStepMin whose factors of two are too few for the
// two-pass form with its full batch (both halves multiples of 16 floats or 8
// doubles; smaller batches lose for floats) take a twiddled form of the same
// shape (exec_outer_twiddled below): one R-point pass over memory with the
// twiddle products, then the n2-point plan of each row in cache (in double
// the rows of the mid lengths take the coprime outer form themselves, e.g.
// 360360 = 11 * 32760 with 32760 = 13 * 2520). Floats, against the stage
// passes over the whole array (time ratio, best of 20 runs in 4 alternating
// rounds of the two builds, core 4): 65610 0.74, 66528 0.62, 70304 0.74,
// 75075 0.62, 85184 0.76, 90090 0.64, 100000 0.76, 131040 0.61, 180180 0.67,
// 270270 0.65, 360360 0.67, 450450 0.65, 720720 0.62, 810810 0.55. In the
// benchmark (rate against the power of two of the same run, two sessions of
// 4 alternating rounds of 4-5 interleaved repetitions, core 4): single 360360
// at 0.92-1.20 of 262144 (before: 0.57-0.83), 100000 at 1.06-1.35 of 131072
// (before: 0.61-0.88).
#pragma once

#include <cstdint>
#include <cstring>
#include <iterator>

#include "dft/primitives/fft_engine.h"

namespace nuo::fftp {

// Twiddled form: lengths from kFourStepMin without a two-pass split of the
// full batch, n = R * n2 with R the smallest outer radix dividing n whose
// rows (at most 512 KiB, outer_tw_radix) run in cache. The smallest such radix
// was level with the others or up to 10% faster (131040 as 3 * 43680 547 us
// against 611 as 13 * 10080; 360360 as 7 * 51480 1803 against 1850 as 13 *
// 27720): fewer twiddle products in the pass over memory.
template <class T>
bool outer_twiddled_split(int64_t n, int64_t batch, int64_t *r, int64_t *n2) {
  if (batch != 1 || n < kFourStepMin) return false;
  int32_t rad[kMaxStages];
  int64_t a, b;
  if (factor_radices(n, rad) == 0 || four_step_batch<T>(n, &a, &b) != 0 || blocked_split<T>(n, 1, &a, &b))
    return false;
  const int32_t R = outer_tw_radix<T>(n);
  if (R == 0) return false;
  *r = R;
  *n2 = n / R;
  return true;
}

template <class T>
bool outer_split(int64_t n, int64_t batch, int64_t *r, int64_t *n2) {
  if (!std::is_same_v<T, double> || batch != 1 || n < kPfaMax || n >= kFourStepMin) return false;
  for (const int32_t R : kOuterRadices) {
    if (n % R != 0 || gcd64(R, n / R) != 1) continue;
    const int64_t m = n / R;
    int32_t rad[kMaxStages];
    const int cnt = factor_radices(m, rad);
    if (cnt == 0 || !pfa_plan<T>(m, 1, rad, cnt)) continue;
    *r = R;
    *n2 = m;
    return true;
  }
  return false;
}

template <class T, int R, bool F>
void outer_pass(const T *x, T *y, int64_t n2, const int32_t *ofs) {
  using S = Simd<T>;
  using V = typename S::V;
  using B = Butterfly<T, F>;
  constexpr auto seq = std::make_integer_sequence<int, R>{};
  V a[R];
  int64_t s = 0;
  for (int64_t j2 = 0; j2 < n2; ++j2) {
    const int32_t *o = ofs + R * s;
    const T *xp = x + 2 * j2;
    unrolled([&](auto j) { a[j] = S::load1(xp + o[j]); }, seq);
    B::template run<R>(a, R, nullptr);
    T *yp = y + 2 * j2;
    unrolled([&](auto m) { S::store1(yp + 2 * n2 * m, a[m]); }, seq);
    if (++s == R) s = 0;
  }
}

template <class T, bool F>
void outer_pass_any(int R, const T *x, T *y, int64_t n2, const int32_t *ofs) {
  switch (R) {
    case 3: outer_pass<T, 3, F>(x, y, n2, ofs); break;
    case 5: outer_pass<T, 5, F>(x, y, n2, ofs); break;
    case 7: outer_pass<T, 7, F>(x, y, n2, ofs); break;
    case 9: outer_pass<T, 9, F>(x, y, n2, ofs); break;
    case 11: outer_pass<T, 11, F>(x, y, n2, ofs); break;
    default: outer_pass<T, 13, F>(x, y, n2, ofs); break;
  }
}

// Twiddled form: n = R * n2, j = j2 + n2 * j1, k = k1 + R * k2,
//   X[k] = sum_j2 w_n2^(j2 * k2) * w_n^(j2 * k1) * sum_j1 w_R^(j1 * k1) x[j],
// so pass 1 runs the R-point transforms of the columns j2 (two neighbouring
// columns per vector), multiplies output k1 by w_n^(j2 * k1) and stores it to
// row k1 of y (R sequential streams in, R out); pass 2 runs the n2-point
// plan on each row in cache and spreads its result to X[k1 + R * k2]. The twiddles come in two factors, as in the two-pass
// form: w_n^(k1 * (j2 - b)) at tw4a[(j2 / kOuterTwB) * R + k1] and
// w_n^(k1 * b) at tw4b[k1 * kOuterTwB + b], b = j2 mod kOuterTwB
// (fft_engine.h).

// Column j2 (and j2 + 1 with two complex values per vector, W = Simd<T>) or
// the lone column j2 (W = Simd1<T>, one value in the low half): the R-point
// transform, its outputs k1 times w_n^(j2 * k1), stored to the rows.
template <class T, int R, bool F, class W>
NUO_FFTP_INLINE void outer_tw_column(const T *x, T *y, int64_t n2, int64_t j2, const T *twa, const T *twb,
                                     typename Simd<T>::V sg) {
  using S = Simd<T>;
  using V = typename S::V;
  constexpr bool one = !std::is_same_v<W, S>;
  const auto ld = [](const T *p) { return one ? S::load1(p) : S::load(p); };
  const auto st = [](T *p, V v) {
    if constexpr (one)
      S::store1(p, v);
    else
      S::store(p, v);
  };
  V a[R];
  unrolled([&](auto j) { a[j] = ld(x + 2 * (j2 + n2 * j)); }, std::make_integer_sequence<int, R>{});
  Butterfly<T, F>::template run<R>(a, R, nullptr);
  const T *wa = twa + 2 * R * (j2 / kOuterTwB);
  const T *wb = twb + 2 * (j2 % kOuterTwB);
  st(y + 2 * j2, a[0]);
  unrolled([&](auto k1) {
    constexpr int k = k1 + 1;
    V a0, a1, w0, w1;
    W::tw_bcast(wa + 2 * k, S::neg_re(), a0, a1);
    W::expand(W::cmul(W::load(wb + 2 * kOuterTwB * k), a0, a1), sg, w0, w1);
    st(y + 2 * (j2 + n2 * k), W::cmul(a[k], w0, w1));
  }, std::make_integer_sequence<int, R - 1>{});
}

template <class T, int R, bool F>
void outer_tw_pass(const T *x, T *y, int64_t n2, const T *twa, const T *twb) {
  using S = Simd<T>;
  const typename S::V sg = F ? S::neg_re() : S::neg_im();
  int64_t j2 = 0;
  for (; j2 + S::L <= n2; j2 += S::L) outer_tw_column<T, R, F, S>(x, y, n2, j2, twa, twb, sg);
  for (; j2 < n2; ++j2)  // one column left (odd n2)
    outer_tw_column<T, R, F, Simd1<T>>(x, y, n2, j2, twa, twb, sg);
}

template <class T, bool F>
void outer_tw_pass_any(int R, const T *x, T *y, int64_t n2, const T *twa, const T *twb) {
  switch (R) {
    case 3: outer_tw_pass<T, 3, F>(x, y, n2, twa, twb); break;
    case 5: outer_tw_pass<T, 5, F>(x, y, n2, twa, twb); break;
    case 7: outer_tw_pass<T, 7, F>(x, y, n2, twa, twb); break;
    case 9: outer_tw_pass<T, 9, F>(x, y, n2, twa, twb); break;
    case 11: outer_tw_pass<T, 11, F>(x, y, n2, twa, twb); break;
    default: outer_tw_pass<T, 13, F>(x, y, n2, twa, twb); break;
  }
}

template <class T>
void exec_outer_twiddled(const CPlan<T> &P, const T *src, T *dst, T *work, bool fwd) {
  const int64_t R = P.n1, n2 = P.n2;
  T *y = work, *ba = y + 2 * R * n2, *bb = ba + 2 * n2;
  if (fwd)
    outer_tw_pass_any<T, true>(static_cast<int>(R), src, y, n2, P.tw4a, P.tw4b);
  else
    outer_tw_pass_any<T, false>(static_cast<int>(R), src, y, n2, P.tw4a, P.tw4b);
  // The row plan may itself be one of the other forms (double rows of the
  // mid lengths take the coprime outer form): it runs whole, with the rest
  // of the work (cplan_work_complex(n2)) as its own.
  const CPlan<T> &Q = *P.p2;
  for (int64_t k1 = 0; k1 < R; ++k1) {
    exec_cplan(Q, y + 2 * k1 * n2, ba, bb, fwd);
    T *d = dst + 2 * k1;
    for (int64_t k2 = 0; k2 < n2; ++k2) std::memcpy(d + 2 * R * k2, ba + 2 * k2, 2 * sizeof(T));
  }
}

template <class T>
void exec_outer(const CPlan<T> &P, const T *src, T *dst, T *work, bool fwd) {
  if (P.outer == 2) {
    exec_outer_twiddled(P, src, dst, work, fwd);
    return;
  }
  const int64_t R = P.n1, n2 = P.n2;
  T *y = work, *ba = y + 2 * R * n2, *bb = ba + 2 * n2;
  if (fwd)
    outer_pass_any<T, true>(static_cast<int>(R), src, y, n2, P.imap);
  else
    outer_pass_any<T, false>(static_cast<int>(R), src, y, n2, P.imap);
  const CPlan<T> &Q = *P.p2;
  const int t = Q.nst;
  for (int64_t m = 0; m < R; ++m) {
    const T *in = y + 2 * m * n2;
    for (int i = 0; i < t; ++i) {
      Stage<T> st = Q.st[i];
      T *out = ba;
      if (i == t - 1) {
        st.map = P.omap + m * n2;
        out = dst;
      } else if (i % 2 == 1) {
        out = bb;
      }
      if (fwd)
        run_stage<T, true>(st, in, out);
      else
        run_stage<T, false>(st, in, out);
      in = out;
    }
  }
}

}  // namespace nuo::fftp
