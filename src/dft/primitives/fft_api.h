// Transform records and the bodies of the exported entries, written once over the
// element type; fft_double.cpp and fft_single.cpp export the names.
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "dft/primitives/fft_engine.h"
#include "dft/primitives/fft_simd.h"
#include "dft/primitives/fft_split_real.h"

namespace nuo::fftp {

template <class T>
struct Limits;
template <>
struct Limits<double> {
  static constexpr int64_t pow2 = int64_t{1} << 26, other = int64_t{1} << 24;
  static constexpr int32_t tag = 0x4e460000;
};
template <>
struct Limits<float> {
  static constexpr int64_t pow2 = int64_t{1} << 27, other = int64_t{1} << 25;
  static constexpr int32_t tag = 0x4e530000;
};

// The record sits at the start of a 64-byte aligned block; the length is the
// 32-bit word at byte 4 (read directly by callers that reorder packed data).
template <class T>
struct alignas(64) Record {
  int32_t tag;  // Limits<T>::tag | kind
  int32_t n;
  int32_t kind;
  int32_t flag;
  int64_t work_bytes;
  T scale_f, scale_b;
  CPlan<T> *plan;
  const T *rtw;  // even real lengths: v_k = -(1 + i e^{-2 pi i k/n}) / 2, k = 0 .. n/4, expanded
  // Even real lengths whose half length runs in split form: the factors v_k
  // in the order of the fused last pass (fft_split_real.h), and that pass
  // per (aligned, scaled); null otherwise.
  const T *rtws;
  split::RealLastFn rlast[2][2];
  // The small form runs every pass in one function (null otherwise), with
  // the twiddles of each pass of the half length.
  split::RealWholeFn rwhole[2][2];
  const T *rtwp[split::kMaxPasses];
};
static_assert(offsetof(Record<double>, n) == 4 && offsetof(Record<float>, n) == 4);

inline bool length_ok(int64_t n, int64_t lim_pow2, int64_t lim_other) {
  if (n < 1) return false;
  const bool pow2 = (n & (n - 1)) == 0;
  return n <= (pow2 ? lim_pow2 : lim_other);
}

inline bool flag_ok(int32_t flag) { return flag == 8 || flag == 1 || flag == 2 || flag == 4; }

// Length of the inner complex plan and the work (complex values) of a kind.
inline int64_t inner_length(int64_t n, Kind kind) {
  return (kind == kReal && n % 2 == 0) ? n / 2 : n;
}
template <class T>
int64_t work_complex(int64_t n, Kind kind) {
  const int64_t len = inner_length(n, kind);
  // The split kind copies to interleaved storage first, except in the
  // two-pass form, which reads and writes the split arrays itself; double
  // powers of two in split form read and write them in their first and last
  // pass and use the copy's room as the first of two halves of their work.
  const bool copy = kind == kReal || (kind == kSplit && !uses_four_step<T>(len));
  return (copy ? len : 0) + cplan_work_complex<T>(len);
}
// Scratch (complex values) that building a Bluestein chirp spectrum needs.
template <class T>
int64_t build_scratch(int64_t len) {
  int32_t rad[kMaxStages];
  if (len <= 1 || factor_radices(len, rad) != 0) return 0;
  const int64_t M = pow2_at_least(2 * len - 1);
  return cplan_work_complex<T>(M);
}

template <class T>
int64_t layout(int64_t n, Kind kind, Arena &A, T *tmp) {
  auto *sp = static_cast<Record<T> *>(A.take(sizeof(Record<T>)));
  auto *plan = static_cast<CPlan<T> *>(A.take(sizeof(CPlan<T>)));
  const int64_t len = inner_length(n, kind);
  build_cplan(plan, len, A, tmp);
  T *rtw = nullptr;
  if (kind == kReal && n % 2 == 0) rtw = static_cast<T *>(A.take(4 * (len / 2 + 1) * sizeof(T)));
  // The last pass with the post-processing (fft_split_real.h): log2 of the
  // half length, or 0 when not used.
  int fe = 0;
  if (kind == kReal && n % 2 == 0 && uses_split<T>(len, 1) && len >= (int64_t{1} << split::kSmallMinLog))
    while ((int64_t{1} << fe) < len) ++fe;
  T *rtws = fe ? static_cast<T *>(A.take(split::real_factors_size(fe) * sizeof(T))) : nullptr;
  const RootTable roots(kind == kReal && n % 2 == 0 ? n : 1, A);
  if (A.base) {
    sp->plan = plan;
    sp->rtw = rtw;
    sp->rtws = rtws;
    if (rtws) {
      const int R = split::real_factor_width(fe);
      const int64_t groups = split::real_factors_size(fe) / (4 * R);
      for (int64_t g = 0; g < groups; ++g)
        for (int k = 0; k < R; ++k)
          for (int l = 0; l < 2; ++l) {
            long double c, s;
            roots.at(split::real_factor_index(fe, g, k, l), &c, &s);
            T *e = rtws + 4 * (R * g + k);
            e[l] = static_cast<T>((s - 1) / 2);
            e[2 + l] = static_cast<T>(c / 2);
          }
      for (int a = 0; a < 2; ++a)
        for (int sc = 0; sc < 2; ++sc) {
          sp->rlast[a][sc] = split::real_last(fe, a != 0, sc != 0);
          sp->rwhole[a][sc] = split::real_whole(fe, a != 0, sc != 0);
        }
      for (int i = 0; i < plan->nst; ++i) sp->rtwp[i] = plan->st[i].tw;
    }
    if (rtw) {
      for (int64_t k = 0; k <= len / 2; ++k) {
        long double c, s;
        roots.at(k, &c, &s);
        // v_k = u_k - 1/2 with u_k = (s/2, -c/2), expanded: (vr, vr) and
        // (-vi, vi).
        T *e = rtw + 4 * k;
        e[0] = e[1] = static_cast<T>((s - 1) / 2);
        e[2] = static_cast<T>(c / 2);
        e[3] = static_cast<T>(-c / 2);
      }
    }
  }
  return A.used;
}

template <class T>
int32_t getsize(int32_t n, int32_t flag, Kind kind, int32_t *record_bytes, int32_t *init_bytes,
                int32_t *work_bytes) {
  if (!record_bytes || !init_bytes || !work_bytes || !flag_ok(flag) ||
      !length_ok(n, Limits<T>::pow2, Limits<T>::other))
    return kBadArgument;
  Arena A;
  const int64_t sb = layout<T>(n, kind, A, nullptr);
  const int64_t wb = work_complex<T>(n, kind) * 2 * static_cast<int64_t>(sizeof(T));
  if (sb > INT32_MAX || wb > INT32_MAX) return kNoMemory;
  *record_bytes = static_cast<int32_t>(sb);
  *init_bytes = 0;
  *work_bytes = static_cast<int32_t>(wb);
  return kOk;
}

// Every length builds the primitives' own plan. Plans of the complex-double
// engine (nuo_dft_plan_execute_z on one in-place vector) were timed against
// the primitives' transform for n = 60, 100, 625, 1000, 3072, 15625, 30030 and
// 2^6 .. 2^16 (dft_methods_bench, BM_EnginePlan): the engine took 1.02 to 1.86
// times as long at every length, so no length class is routed through it.
template <class T>
int32_t init(void **handle, int32_t n, int32_t flag, Kind kind) {
  if (!handle || !flag_ok(flag) || !length_ok(n, Limits<T>::pow2, Limits<T>::other))
    return kBadArgument;
  Arena count;
  const int64_t bytes = layout<T>(n, kind, count, nullptr);
  const int64_t wb = work_complex<T>(n, kind) * 2 * static_cast<int64_t>(sizeof(T));
  if (bytes > INT32_MAX || wb > INT32_MAX) return kNoMemory;
  void *block = nuo_serv_malloc(bytes, 64);
  if (!block) return kNoMemory;
  const int64_t scratch = build_scratch<T>(inner_length(n, kind));
  T *tmp = nullptr;
  if (scratch > 0) {
    tmp = static_cast<T *>(nuo_serv_malloc(scratch * 2 * static_cast<int64_t>(sizeof(T)), 64));
    if (!tmp) {
      nuo_serv_free(block);
      return kNoMemory;
    }
  }
  Arena A;
  A.base = static_cast<char *>(block);
  layout<T>(n, kind, A, tmp);
  if (tmp) nuo_serv_free(tmp);
  auto *sp = static_cast<Record<T> *>(block);
  sp->tag = Limits<T>::tag | kind;
  sp->n = n;
  sp->kind = kind;
  sp->flag = flag;
  sp->work_bytes = wb;
  const long double ln = static_cast<long double>(n);
  sp->scale_f = static_cast<T>(flag == 1 ? 1.0L / ln : flag == 4 ? 1.0L / sqrtl(ln) : 1.0L);
  sp->scale_b = static_cast<T>(flag == 2 ? 1.0L / ln : flag == 4 ? 1.0L / sqrtl(ln) : 1.0L);
  *handle = block;
  return kOk;
}

template <class T>
const Record<T> *checked(const void *handle, Kind kind) {
  if (!handle) return nullptr;
  const auto *sp = static_cast<const Record<T> *>(handle);
  return sp->tag == (Limits<T>::tag | kind) ? sp : nullptr;
}

template <class T>
int32_t bufsize(const void *handle, Kind kind, int32_t *bytes) {
  const Record<T> *sp = checked<T>(handle, kind);
  if (!sp || !bytes) return kBadArgument;
  *bytes = static_cast<int32_t>(sp->work_bytes);
  return kOk;
}

template <class T>
void release(void *handle, Kind kind) {
  if (checked<T>(handle, kind)) {
    static_cast<Record<T> *>(handle)->tag = 0;
    nuo_serv_free(handle);
  }
}

template <class T>
void scale_reals(T *p, int64_t count, T s) {
  if (s == T(1)) return;
  for (int64_t i = 0; i < count; ++i) p[i] *= s;
}

template <class T>
int32_t complex_dft(const T *src, T *dst, const void *handle, void *work, bool fwd) {
  const Record<T> *sp = checked<T>(handle, kComplex);
  if (!sp || !src || !dst || (sp->work_bytes > 0 && !work)) return kBadArgument;
  const CPlan<T> &P = *sp->plan;
  if (P.direct[0])  // short lengths: one butterfly, no further dispatch
    P.direct[fwd ? 0 : 1](src, dst);
  else
    exec_cplan(P, src, dst, static_cast<T *>(work), fwd);
  scale_reals(dst, 2 * static_cast<int64_t>(sp->n), fwd ? sp->scale_f : sp->scale_b);
  return kOk;
}

// The split entries' copies between the two arrays and interleaved storage,
// a vector of each array per step (the output multiplied by the scale, as a
// scalar loop would, so the bits do not depend on the step). Besides the
// kernels' vector operations (Simd<T>), Lanes<T> holds `lo`/`hi`, which
// interleave two vectors of real and imaginary parts, and `even`/`odd`, which
// take them apart again; R reals fill a vector.
template <class T>
struct Lanes;
template <>
struct Lanes<double> : Simd<double> {
  static constexpr int64_t R = 2;
  static V lo(V a, V b) { return _mm_unpacklo_pd(a, b); }
  static V hi(V a, V b) { return _mm_unpackhi_pd(a, b); }
  static V even(V a, V b) { return _mm_unpacklo_pd(a, b); }
  static V odd(V a, V b) { return _mm_unpackhi_pd(a, b); }
};
template <>
struct Lanes<float> : Simd<float> {
  static constexpr int64_t R = 4;
  static V lo(V a, V b) { return _mm_unpacklo_ps(a, b); }
  static V hi(V a, V b) { return _mm_unpackhi_ps(a, b); }
  static V even(V a, V b) { return _mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)); }
  static V odd(V a, V b) { return _mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)); }
};

template <class T>
void split_to_interleaved(const T *sr, const T *si, T *z, int64_t n) {
  using S = Lanes<T>;
  int64_t j = 0;
  for (; j + S::R <= n; j += S::R) {
    const typename S::V r = S::load(sr + j), i = S::load(si + j);
    S::store(z + 2 * j, S::lo(r, i));
    S::store(z + 2 * j + S::R, S::hi(r, i));
  }
  for (; j < n; ++j) {
    z[2 * j] = sr[j];
    z[2 * j + 1] = si[j];
  }
}
template <class T>
void interleaved_to_split(const T *z, T *dr, T *di, int64_t n, T s) {
  using S = Lanes<T>;
  const typename S::V vs = S::set1(s);
  int64_t j = 0;
  for (; j + S::R <= n; j += S::R) {
    const typename S::V a = S::load(z + 2 * j), b = S::load(z + 2 * j + S::R);
    S::store(dr + j, S::mul(S::even(a, b), vs));
    S::store(di + j, S::mul(S::odd(a, b), vs));
  }
  for (; j < n; ++j) {
    dr[j] = z[2 * j] * s;
    di[j] = z[2 * j + 1] * s;
  }
}

template <class T>
int32_t split_dft(const T *sr, const T *si, T *dr, T *di, const void *handle, void *work, bool fwd) {
  const Record<T> *sp = checked<T>(handle, kSplit);
  if (!sp || !sr || !si || !dr || !di || !work) return kBadArgument;
  const int64_t n = sp->n;
  T *buf = static_cast<T *>(work);
  if (sp->plan->four) {
    const SplitIo<T> io = {sr, si, dr, di};
    exec_four_step_any<T>(*sp->plan, nullptr, nullptr, &io, buf, fwd);
    scale_reals(dr, n, fwd ? sp->scale_f : sp->scale_b);
    scale_reals(di, n, fwd ? sp->scale_f : sp->scale_b);
    return kOk;
  }
  // Split-form plans read and write the split arrays in their passes, except
  // 4096 = 8 * 8 * 8 * 8: its first and last pass would stream sixteen arrays
  // 4 KiB apart, all in one set of the first-level cache, and the copies with
  // the interleaved passes and their slide are faster there (1.30 against
  // 1.38-1.48 of the interleaved transform's time, where 2048 and 8192 run at
  // 1.02-1.13 without copies).
  if constexpr (std::is_same_v<T, double>) {
    if (sp->plan->split && sp->plan->nst >= 2 && n != 4096) {
      exec_split_io(*sp->plan, sr, si, dr, di, buf, fwd);
      scale_reals(dr, n, fwd ? sp->scale_f : sp->scale_b);
      scale_reals(di, n, fwd ? sp->scale_f : sp->scale_b);
      return kOk;
    }
  }
  split_to_interleaved(sr, si, buf, n);
  exec_cplan(*sp->plan, buf, buf, buf + 2 * n, fwd);
  interleaved_to_split(buf, dr, di, n, fwd ? sp->scale_f : sp->scale_b);
  return kOk;
}

// Offset (in reals) of the pair (R_k, I_k), 1 <= k < (n+1)/2, in a layout.
inline int64_t pair_offset(int fmt, int64_t k, bool even) {
  if (fmt == 54) return 2 * k;
  return even && fmt == 56 ? 2 * k : 2 * k - 1;
}

// Even lengths, forward: from Z = DFT_h(x_even + i x_odd) to the pairs
// X_k = E + T and X_{h-k} = conj(E - T), with E = (Z_k + conj Z_{h-k})/2 and
// T = u_k (Z_k - conj Z_{h-k}), u_k = -i e^{-2 pi i k/n} / 2. With
// D = Z_k - conj Z_{h-k} and v_k = u_k - 1/2 the same pairs are
// X_k = Z_k + v_k D and X_{h-k} = conj(conj Z_{h-k} - v_k D): one complex
// product and three sums per two outputs. Pair k is stored at out + 2k.
template <class T, bool Scale>
void real_post(const T *z, T *out, const T *u, int64_t h, T sc) {
  using S = Simd1<T>;
  using V = typename S::V;
  const V vs = S::set1(sc), cj = S::neg_im();
  // One pair per step: X_k and X_j, j = h - k.
  const auto one = [&](int64_t k, int64_t j) {
    const V a = S::load(z + 2 * k), bc = S::xr(S::load(z + 2 * j), cj);
    const V t = twiddle<S, true>(S::sub(a, bc), u + 4 * k);
    V xk = S::add(a, t), xj = S::xr(S::sub(bc, t), cj);
    if constexpr (Scale) {
      xk = S::mul(xk, vs);
      xj = S::mul(xj, vs);
    }
    S::store(out + 2 * k, xk);
    S::store(out + 2 * j, xj);
  };
  int64_t k = 1, j = h - 1;
  if constexpr (std::is_same_v<T, float>) {
    // Two pairs per step in full vectors: (Z_k, Z_k+1) against (Z_j, Z_j-1),
    // k even. The transform has just stored z in pairs from even indices, so
    // the pair at k is read as one vector and the other, which straddles two
    // such stores, as two halves (also reversing it); a full load across two
    // pending stores would wait for both to reach the cache.
    if (k < j) one(k++, j--);
    const __m128 sv = _mm_set1_ps(sc), c4 = Simd<float>::neg_im();
    for (; k + 1 < j - 1; k += 2, j -= 2) {
      const __m128 a = _mm_loadu_ps(z + 2 * k);
      __m128 b = _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64 *>(z + 2 * j));
      b = _mm_loadh_pi(b, reinterpret_cast<const __m64 *>(z + 2 * (j - 1)));
      b = _mm_xor_ps(b, c4);
      const __m128 p0 = _mm_loadu_ps(u + 4 * k), p1 = _mm_loadu_ps(u + 4 * k + 4);
      const __m128 t = Simd<float>::cmul(_mm_sub_ps(a, b), _mm_movelh_ps(p0, p1), _mm_movehl_ps(p1, p0));
      __m128 xk = _mm_add_ps(a, t), xj = _mm_xor_ps(_mm_sub_ps(b, t), c4);
      xj = _mm_shuffle_ps(xj, xj, _MM_SHUFFLE(1, 0, 3, 2));
      if constexpr (Scale) {
        xk = _mm_mul_ps(xk, sv);
        xj = _mm_mul_ps(xj, sv);
      }
      _mm_storeu_ps(out + 2 * k, xk);
      _mm_storeu_ps(out + 2 * (j - 1), xj);
    }
  }
  for (; k < j; ++k, --j) one(k, j);
  if (k == j) {  // the middle pair k = h/2
    const V a = S::load(z + 2 * k), bc = S::xr(a, cj);
    const V t = twiddle<S, true>(S::sub(a, bc), u + 4 * k);
    V xk = S::add(a, t);
    if constexpr (Scale) xk = S::mul(xk, vs);
    S::store(out + 2 * k, xk);
  }
}

// Even lengths, backward: Z_k = P + Q and Z_{h-k} = conj(P - Q) with
// P = X_k + conj X_{h-k} and Q = 2 conj(u_k) (X_k - conj X_{h-k}), that is
// Z_k = 2 (X_k + conj(v_k) D) and Z_{h-k} = 2 conj(conj X_{h-k} - conj(v_k) D)
// with D = X_k - conj X_{h-k} and v_k = u_k - 1/2 (the table of the forward
// set); the pairs X_k, 1 <= k < h, are read at src + 2k (formats 54 and 56).
template <class T>
void real_pre(const T *src, T *z, const T *u, int64_t h) {
  using S = Simd1<T>;
  using V = typename S::V;
  const V cj = S::neg_im();
  int64_t k = 1;
  if constexpr (std::is_same_v<T, float>) {
    // Two pairs per step in full vectors, (X_k, X_k+1) against (X_j, X_j-1):
    // every lane takes the operations of the one-pair step below, so the
    // values do not change; the rest, the middle pair included, goes singly.
    const __m128 c4 = Simd<float>::neg_im();
    for (; k + 1 < h - k - 1; k += 2) {
      const int64_t j = h - k;
      const __m128 a = _mm_loadu_ps(src + 2 * k);
      __m128 bc = _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64 *>(src + 2 * j));
      bc = _mm_xor_ps(_mm_loadh_pi(bc, reinterpret_cast<const __m64 *>(src + 2 * (j - 1))), c4);
      const __m128 p0 = _mm_loadu_ps(u + 4 * k), p1 = _mm_loadu_ps(u + 4 * k + 4);
      const __m128 d = _mm_sub_ps(a, bc);
      const __m128 t = _mm_sub_ps(_mm_mul_ps(d, _mm_movelh_ps(p0, p1)),
                                  _mm_mul_ps(Simd<float>::swap(d), _mm_movehl_ps(p1, p0)));
      const __m128 zk = _mm_add_ps(a, t), zj = _mm_sub_ps(bc, t);
      _mm_storeu_ps(z + 2 * k, _mm_add_ps(zk, zk));
      const __m128 zjc = _mm_xor_ps(_mm_add_ps(zj, zj), c4);
      _mm_storeu_ps(z + 2 * (j - 1), _mm_shuffle_ps(zjc, zjc, _MM_SHUFFLE(1, 0, 3, 2)));
    }
  }
  for (; 2 * k <= h; ++k) {
    const int64_t j = h - k;
    const V a = S::load(src + 2 * k), bc = S::xr(S::load(src + 2 * j), cj);
    const V t = twiddle<S, false>(S::sub(a, bc), u + 4 * k);
    const V zk = S::add(a, t), zj = S::sub(bc, t);
    S::store(z + 2 * k, S::add(zk, zk));
    if (j != k) S::store(z + 2 * j, S::xr(S::add(zj, zj), cj));
  }
}

// Real forward into packed format fmt (54, 55 or 56).
template <class T>
int32_t real_forward(const T *src, T *dst, const void *handle, void *work, int fmt) {
  const Record<T> *sp = checked<T>(handle, kReal);
  if (!sp || !src || !dst || !work) return kBadArgument;
  const int64_t n = sp->n;
  const T sc = sp->scale_f;
  T *z = static_cast<T *>(work);
  if (n % 2 != 0) {
    for (int64_t j = 0; j < n; ++j) {
      z[2 * j] = src[j];
      z[2 * j + 1] = T(0);
    }
    exec_cplan(*sp->plan, z, z, z + 2 * n, true);
    dst[0] = z[0] * sc;
    if (fmt == 54) dst[1] = T(0);
    for (int64_t k = 1; 2 * k < n; ++k) {
      const int64_t o = pair_offset(fmt, k, false);
      dst[o] = z[2 * k] * sc;
      dst[o + 1] = z[2 * k + 1] * sc;
    }
    return kOk;
  }
  const int64_t h = n / 2;
  T *out = dst - (fmt == 55 ? 1 : 0);
  if constexpr (std::is_same_v<T, double>) {
    if (sp->rtws) {
      // All but the last pass of the half-length transform; the last one
      // finishes the pairs on the way out (fft_split_real.h). Small half
      // lengths run it all in one function: measured 2-3% faster at n = 128
      // to 512 than the passes called one by one.
      const bool al = ((reinterpret_cast<uintptr_t>(src) | reinterpret_cast<uintptr_t>(dst) |
                        reinterpret_cast<uintptr_t>(z)) & 15) == 0;
      if (const split::RealWholeFn w = sp->rwhole[al ? 1 : 0][sc == T(1) ? 0 : 1]) {
        w(src, z, dst, fmt, sp->rtwp, sp->rtws, sc);
        return kOk;
      }
      const CPlan<T> &P = *sp->plan;
      const int t = P.nst;
      const T *in = src;
      if (src == dst && (t - 1) % 2 == 0) {
        copy_complex(src, z, h);
        in = z;
      }
      const split::PassFn *fn = P.sfn[al ? 1 : 0];
      for (int i = 0; i + 1 < t; ++i) {
        T *o = ((t - 1 - i) % 2 == 0) ? dst : z;
        fn[i](in, o, P.st[i].m, P.st[i].s, P.st[i].tw);
        in = o;
      }
      sp->rlast[al ? 1 : 0][sc == T(1) ? 0 : 1](in, dst, fmt, sp->rtws, sc);
      return kOk;
    }
  }
  // Formats 54 and 56 keep pair k at real 2k, where the half-length
  // transform leaves Z_k: it writes the destination and the pairs are
  // finished there in place (each step reads both of its pairs before it
  // writes them), so the work array stays out of the caches.
  T *scratch = z + 2 * h;
  if (fmt != 55) {
    scratch = z;
    z = dst;
  }
  exec_cplan(*sp->plan, src, z, scratch, true);
  const T r0 = z[0], i0 = z[1];
  // Pairs (R_k, I_k) for 1 <= k < h start at real 2k, or 2k - 1 in format 55.
  if (sc == T(1))
    real_post<T, false>(z, out, sp->rtw, h, sc);
  else
    real_post<T, true>(z, out, sp->rtw, h, sc);
  const T x0 = (r0 + i0) * sc, xh = (r0 - i0) * sc;
  dst[0] = x0;
  if (fmt == 54) {
    dst[1] = T(0);
    dst[n] = xh;
    dst[n + 1] = T(0);
  } else {
    dst[fmt == 55 ? n - 1 : 1] = xh;
  }
  return kOk;
}

// Real backward from packed format fmt (54 or 56).
template <class T>
int32_t real_backward(const T *src, T *dst, const void *handle, void *work, int fmt) {
  const Record<T> *sp = checked<T>(handle, kReal);
  if (!sp || !src || !dst || !work) return kBadArgument;
  const int64_t n = sp->n;
  const T sc = sp->scale_b;
  T *z = static_cast<T *>(work);
  if (n % 2 != 0) {
    z[0] = src[0];
    z[1] = T(0);
    for (int64_t k = 1; 2 * k < n; ++k) {
      const int64_t o = pair_offset(fmt, k, false);
      z[2 * k] = z[2 * (n - k)] = src[o];
      z[2 * k + 1] = src[o + 1];
      z[2 * (n - k) + 1] = -src[o + 1];
    }
    exec_cplan(*sp->plan, z, z, z + 2 * n, false);
    for (int64_t j = 0; j < n; ++j) dst[j] = z[2 * j] * sc;
    return kOk;
  }
  const int64_t h = n / 2;
  const T x0 = src[0], xh = fmt == 54 ? src[n] : src[1];
  real_pre<T>(src, z, sp->rtw, h);
  z[0] = x0 + xh;
  z[1] = x0 - xh;
  exec_cplan(*sp->plan, z, dst, z + 2 * h, false);
  scale_reals(dst, n, sc);
  return kOk;
}

}  // namespace nuo::fftp

// The exported entries of one precision: thin instantiations of the templates.
#define NUO_FFTP_EXPORTS(T, SFX)                                                                  \
  extern "C" {                                                                                    \
  int32_t nuo_zrt_dft_getsize_c_##SFX(int32_t n, int32_t flag, int32_t, int32_t *sb, int32_t *ib, \
                                      int32_t *wb) {                                              \
    return nuo::fftp::getsize<T>(n, flag, nuo::fftp::kComplex, sb, ib, wb);                       \
  }                                                                                               \
  int32_t nuo_zrt_dft_getsize_split_##SFX(int32_t n, int32_t flag, int32_t, int32_t *sb,          \
                                          int32_t *ib, int32_t *wb) {                             \
    return nuo::fftp::getsize<T>(n, flag, nuo::fftp::kSplit, sb, ib, wb);                         \
  }                                                                                               \
  int32_t nuo_zrt_dft_getsize_r_##SFX(int32_t n, int32_t flag, int32_t, int32_t *sb, int32_t *ib, \
                                      int32_t *wb) {                                              \
    return nuo::fftp::getsize<T>(n, flag, nuo::fftp::kReal, sb, ib, wb);                          \
  }                                                                                               \
  int32_t nuo_zrt_dft_init_c_##SFX(void **handle, int32_t n, int32_t flag, int32_t, int32_t) {      \
    return nuo::fftp::init<T>(handle, n, flag, nuo::fftp::kComplex);                                \
  }                                                                                               \
  int32_t nuo_zrt_dft_init_split_##SFX(void **handle, int32_t n, int32_t flag, int32_t, int32_t) {  \
    return nuo::fftp::init<T>(handle, n, flag, nuo::fftp::kSplit);                                  \
  }                                                                                               \
  int32_t nuo_zrt_dft_init_r_##SFX(void **handle, int32_t n, int32_t flag, int32_t, int32_t) {      \
    return nuo::fftp::init<T>(handle, n, flag, nuo::fftp::kReal);                                   \
  }                                                                                               \
  int32_t nuo_zrt_dft_bufsize_c_##SFX(const void *handle, int32_t *wb) {                            \
    return nuo::fftp::bufsize<T>(handle, nuo::fftp::kComplex, wb);                                  \
  }                                                                                               \
  int32_t nuo_zrt_dft_bufsize_split_##SFX(const void *handle, int32_t *wb) {                        \
    return nuo::fftp::bufsize<T>(handle, nuo::fftp::kSplit, wb);                                    \
  }                                                                                               \
  int32_t nuo_zrt_dft_bufsize_r_##SFX(const void *handle, int32_t *wb) {                            \
    return nuo::fftp::bufsize<T>(handle, nuo::fftp::kReal, wb);                                     \
  }                                                                                               \
  int32_t nuo_zrt_dft_fwd_c_##SFX(const T *src, T *dst, const void *handle, void *work) {           \
    return nuo::fftp::complex_dft<T>(src, dst, handle, work, true);                                 \
  }                                                                                               \
  int32_t nuo_zrt_dft_bwd_c_##SFX(const T *src, T *dst, const void *handle, void *work) {           \
    return nuo::fftp::complex_dft<T>(src, dst, handle, work, false);                                \
  }                                                                                               \
  int32_t nuo_zrt_dft_fwd_split_##SFX(const T *sr, const T *si, T *dr, T *di, const void *handle,   \
                                      void *work) {                                               \
    return nuo::fftp::split_dft<T>(sr, si, dr, di, handle, work, true);                             \
  }                                                                                               \
  int32_t nuo_zrt_dft_bwd_split_##SFX(const T *sr, const T *si, T *dr, T *di, const void *handle,   \
                                      void *work) {                                               \
    return nuo::fftp::split_dft<T>(sr, si, dr, di, handle, work, false);                            \
  }                                                                                               \
  int32_t nuo_zrt_dft_fwd_r_##SFX(const T *src, T *dst, const void *handle, void *work) {           \
    return nuo::fftp::real_forward<T>(src, dst, handle, work, 54);                                  \
  }                                                                                               \
  int32_t nuo_zrt_dft_fwd_r_pack55_##SFX(const T *src, T *dst, const void *handle, void *work) {    \
    return nuo::fftp::real_forward<T>(src, dst, handle, work, 55);                                  \
  }                                                                                               \
  int32_t nuo_zrt_dft_fwd_r_pack56_##SFX(const T *src, T *dst, const void *handle, void *work) {    \
    return nuo::fftp::real_forward<T>(src, dst, handle, work, 56);                                  \
  }                                                                                               \
  int32_t nuo_zrt_dft_bwd_r_##SFX(const T *src, T *dst, const void *handle, void *work) {           \
    return nuo::fftp::real_backward<T>(src, dst, handle, work, 54);                                 \
  }                                                                                               \
  int32_t nuo_zrt_dft_bwd_r_pack56_##SFX(const T *src, T *dst, const void *handle, void *work) {    \
    return nuo::fftp::real_backward<T>(src, dst, handle, work, 56);                                 \
  }                                                                                               \
  void nuo_zrt_dft_free_c_##SFX(void *handle) { nuo::fftp::release<T>(handle, nuo::fftp::kComplex); } \
  void nuo_zrt_dft_free_split_##SFX(void *handle) {                                                 \
    nuo::fftp::release<T>(handle, nuo::fftp::kSplit);                                              \
  }                                                                                               \
  void nuo_zrt_dft_free_r_##SFX(void *handle) { nuo::fftp::release<T>(handle, nuo::fftp::kReal); }   \
  }
