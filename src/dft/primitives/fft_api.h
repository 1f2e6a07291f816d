// Spec records and the bodies of the exported entries, written once over the
// element type; fft_double.cpp and fft_single.cpp export the names.
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "dft/primitives/fft_engine.h"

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
struct alignas(64) Spec {
  int32_t tag;  // Limits<T>::tag | kind
  int32_t n;
  int32_t kind;
  int32_t flag;
  int64_t work_bytes;
  T scale_f, scale_b;
  CPlan<T> *plan;
  const T *rtw;  // even real lengths: u_k = -i e^{-2 pi i k/n} / 2, k = 0 .. n/4
};
static_assert(offsetof(Spec<double>, n) == 4 && offsetof(Spec<float>, n) == 4);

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
  // two-pass form, which reads and writes the split arrays itself.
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
  auto *sp = static_cast<Spec<T> *>(A.take(sizeof(Spec<T>)));
  auto *plan = static_cast<CPlan<T> *>(A.take(sizeof(CPlan<T>)));
  const int64_t len = inner_length(n, kind);
  build_cplan(plan, len, A, tmp);
  T *rtw = nullptr;
  if (kind == kReal && n % 2 == 0) rtw = static_cast<T *>(A.take(2 * (len / 2 + 1) * sizeof(T)));
  const RootTable roots(kind == kReal && n % 2 == 0 ? n : 1, A);
  if (A.base) {
    sp->plan = plan;
    sp->rtw = rtw;
    if (rtw) {
      for (int64_t k = 0; k <= len / 2; ++k) {
        long double c, s;
        roots.at(k, &c, &s);
        set_pair(rtw + 2 * k, s / 2, -c / 2);
      }
    }
  }
  return A.used;
}

template <class T>
int32_t getsize(int32_t n, int32_t flag, Kind kind, int32_t *spec_bytes, int32_t *init_bytes,
                int32_t *work_bytes) {
  if (!spec_bytes || !init_bytes || !work_bytes || !flag_ok(flag) ||
      !length_ok(n, Limits<T>::pow2, Limits<T>::other))
    return kBadArgument;
  Arena A;
  const int64_t sb = layout<T>(n, kind, A, nullptr);
  const int64_t wb = work_complex<T>(n, kind) * 2 * static_cast<int64_t>(sizeof(T));
  if (sb > INT32_MAX || wb > INT32_MAX) return kNoMemory;
  *spec_bytes = static_cast<int32_t>(sb);
  *init_bytes = 0;
  *work_bytes = static_cast<int32_t>(wb);
  return kOk;
}

template <class T>
int32_t init(void **spec, int32_t n, int32_t flag, Kind kind) {
  if (!spec || !flag_ok(flag) || !length_ok(n, Limits<T>::pow2, Limits<T>::other))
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
  auto *sp = static_cast<Spec<T> *>(block);
  sp->tag = Limits<T>::tag | kind;
  sp->n = n;
  sp->kind = kind;
  sp->flag = flag;
  sp->work_bytes = wb;
  const long double ln = static_cast<long double>(n);
  sp->scale_f = static_cast<T>(flag == 1 ? 1.0L / ln : flag == 4 ? 1.0L / sqrtl(ln) : 1.0L);
  sp->scale_b = static_cast<T>(flag == 2 ? 1.0L / ln : flag == 4 ? 1.0L / sqrtl(ln) : 1.0L);
  *spec = block;
  return kOk;
}

template <class T>
const Spec<T> *checked(const void *spec, Kind kind) {
  if (!spec) return nullptr;
  const auto *sp = static_cast<const Spec<T> *>(spec);
  return sp->tag == (Limits<T>::tag | kind) ? sp : nullptr;
}

template <class T>
int32_t bufsize(const void *spec, Kind kind, int32_t *bytes) {
  const Spec<T> *sp = checked<T>(spec, kind);
  if (!sp || !bytes) return kBadArgument;
  *bytes = static_cast<int32_t>(sp->work_bytes);
  return kOk;
}

template <class T>
void release(void *spec, Kind kind) {
  if (checked<T>(spec, kind)) {
    static_cast<Spec<T> *>(spec)->tag = 0;
    nuo_serv_free(spec);
  }
}

template <class T>
void scale_reals(T *p, int64_t count, T s) {
  if (s == T(1)) return;
  for (int64_t i = 0; i < count; ++i) p[i] *= s;
}

template <class T>
int32_t complex_dft(const T *src, T *dst, const void *spec, void *work, bool fwd) {
  const Spec<T> *sp = checked<T>(spec, kComplex);
  if (!sp || !src || !dst || (sp->work_bytes > 0 && !work)) return kBadArgument;
  exec_cplan(*sp->plan, src, dst, static_cast<T *>(work), fwd);
  scale_reals(dst, 2 * static_cast<int64_t>(sp->n), fwd ? sp->scale_f : sp->scale_b);
  return kOk;
}

template <class T>
int32_t split_dft(const T *sr, const T *si, T *dr, T *di, const void *spec, void *work, bool fwd) {
  const Spec<T> *sp = checked<T>(spec, kSplit);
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
  for (int64_t j = 0; j < n; ++j) {
    buf[2 * j] = sr[j];
    buf[2 * j + 1] = si[j];
  }
  exec_cplan(*sp->plan, buf, buf, buf + 2 * n, fwd);
  const T s = fwd ? sp->scale_f : sp->scale_b;
  for (int64_t j = 0; j < n; ++j) {
    dr[j] = buf[2 * j] * s;
    di[j] = buf[2 * j + 1] * s;
  }
  return kOk;
}

// Offset (in reals) of the pair (R_k, I_k), 1 <= k < (n+1)/2, in a layout.
inline int64_t pair_offset(int fmt, int64_t k, bool even) {
  if (fmt == 54) return 2 * k;
  return even && fmt == 56 ? 2 * k : 2 * k - 1;
}

// Real forward into packed format fmt (54, 55 or 56).
template <class T>
int32_t real_forward(const T *src, T *dst, const void *spec, void *work, int fmt) {
  using S = Simd1<T>;
  using V = typename S::V;
  const Spec<T> *sp = checked<T>(spec, kReal);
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
  exec_cplan(*sp->plan, src, z, z + 2 * h, true);
  const T r0 = z[0], i0 = z[1];
  const V vs = S::set1(sc), half = S::set1(T(0.5)), cj = S::neg_im();
  for (int64_t k = 1; 2 * k <= h; ++k) {
    const int64_t j = h - k;
    const V a = S::load(z + 2 * k), bc = S::xr(S::load(z + 2 * j), cj);
    const V e = S::mul(S::add(a, bc), half);
    V w0, w1;
    S::tw_bcast(sp->rtw + 2 * k, S::neg_re(), w0, w1);
    const V t = S::cmul(S::sub(a, bc), w0, w1);
    S::store(dst + pair_offset(fmt, k, true), S::mul(S::add(e, t), vs));
    if (j != k) S::store(dst + pair_offset(fmt, j, true), S::mul(S::xr(S::sub(e, t), cj), vs));
  }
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
int32_t real_backward(const T *src, T *dst, const void *spec, void *work, int fmt) {
  using S = Simd1<T>;
  using V = typename S::V;
  const Spec<T> *sp = checked<T>(spec, kReal);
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
  const V cj = S::neg_im();
  for (int64_t k = 1; 2 * k <= h; ++k) {
    const int64_t j = h - k;
    const V a = S::load(src + 2 * k), bc = S::xr(S::load(src + 2 * j), cj);
    const V p = S::add(a, bc), d = S::sub(a, bc);
    V w0, w1;
    S::tw_bcast(sp->rtw + 2 * k, S::neg_im(), w0, w1);  // conj(u_k)
    const V q = S::cmul(S::add(d, d), w0, w1);
    S::store(z + 2 * k, S::add(p, q));
    if (j != k) S::store(z + 2 * j, S::xr(S::sub(p, q), cj));
  }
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
  int32_t nuo_zrt_dft_init_c_##SFX(void **spec, int32_t n, int32_t flag, int32_t, int32_t) {      \
    return nuo::fftp::init<T>(spec, n, flag, nuo::fftp::kComplex);                                \
  }                                                                                               \
  int32_t nuo_zrt_dft_init_split_##SFX(void **spec, int32_t n, int32_t flag, int32_t, int32_t) {  \
    return nuo::fftp::init<T>(spec, n, flag, nuo::fftp::kSplit);                                  \
  }                                                                                               \
  int32_t nuo_zrt_dft_init_r_##SFX(void **spec, int32_t n, int32_t flag, int32_t, int32_t) {      \
    return nuo::fftp::init<T>(spec, n, flag, nuo::fftp::kReal);                                   \
  }                                                                                               \
  int32_t nuo_zrt_dft_bufsize_c_##SFX(const void *spec, int32_t *wb) {                            \
    return nuo::fftp::bufsize<T>(spec, nuo::fftp::kComplex, wb);                                  \
  }                                                                                               \
  int32_t nuo_zrt_dft_bufsize_split_##SFX(const void *spec, int32_t *wb) {                        \
    return nuo::fftp::bufsize<T>(spec, nuo::fftp::kSplit, wb);                                    \
  }                                                                                               \
  int32_t nuo_zrt_dft_bufsize_r_##SFX(const void *spec, int32_t *wb) {                            \
    return nuo::fftp::bufsize<T>(spec, nuo::fftp::kReal, wb);                                     \
  }                                                                                               \
  int32_t nuo_zrt_dft_fwd_c_##SFX(const T *src, T *dst, const void *spec, void *work) {           \
    return nuo::fftp::complex_dft<T>(src, dst, spec, work, true);                                 \
  }                                                                                               \
  int32_t nuo_zrt_dft_bwd_c_##SFX(const T *src, T *dst, const void *spec, void *work) {           \
    return nuo::fftp::complex_dft<T>(src, dst, spec, work, false);                                \
  }                                                                                               \
  int32_t nuo_zrt_dft_fwd_split_##SFX(const T *sr, const T *si, T *dr, T *di, const void *spec,   \
                                      void *work) {                                               \
    return nuo::fftp::split_dft<T>(sr, si, dr, di, spec, work, true);                             \
  }                                                                                               \
  int32_t nuo_zrt_dft_bwd_split_##SFX(const T *sr, const T *si, T *dr, T *di, const void *spec,   \
                                      void *work) {                                               \
    return nuo::fftp::split_dft<T>(sr, si, dr, di, spec, work, false);                            \
  }                                                                                               \
  int32_t nuo_zrt_dft_fwd_r_##SFX(const T *src, T *dst, const void *spec, void *work) {           \
    return nuo::fftp::real_forward<T>(src, dst, spec, work, 54);                                  \
  }                                                                                               \
  int32_t nuo_zrt_dft_fwd_r_pack55_##SFX(const T *src, T *dst, const void *spec, void *work) {    \
    return nuo::fftp::real_forward<T>(src, dst, spec, work, 55);                                  \
  }                                                                                               \
  int32_t nuo_zrt_dft_fwd_r_pack56_##SFX(const T *src, T *dst, const void *spec, void *work) {    \
    return nuo::fftp::real_forward<T>(src, dst, spec, work, 56);                                  \
  }                                                                                               \
  int32_t nuo_zrt_dft_bwd_r_##SFX(const T *src, T *dst, const void *spec, void *work) {           \
    return nuo::fftp::real_backward<T>(src, dst, spec, work, 54);                                 \
  }                                                                                               \
  int32_t nuo_zrt_dft_bwd_r_pack56_##SFX(const T *src, T *dst, const void *spec, void *work) {    \
    return nuo::fftp::real_backward<T>(src, dst, spec, work, 56);                                 \
  }                                                                                               \
  void nuo_zrt_dft_free_c_##SFX(void *spec) { nuo::fftp::release<T>(spec, nuo::fftp::kComplex); } \
  void nuo_zrt_dft_free_split_##SFX(void *spec) {                                                 \
    nuo::fftp::release<T>(spec, nuo::fftp::kSplit);                                              \
  }                                                                                               \
  void nuo_zrt_dft_free_r_##SFX(void *spec) { nuo::fftp::release<T>(spec, nuo::fftp::kReal); }   \
  }
