// Real members of the primitives back-end: inits of the real setup records,
// the scaled real vector callbacks, the format-55 backward reorder, the
// small-kernel selectors and the real compute entries.
#include <emmintrin.h>

#include <cstring>

#include "dft/codelets/real_small.h"
#include "dft/real/real_core.h"

namespace nuo::dft::real {

namespace {

template <class T>
struct RPrim;
template <>
struct RPrim<double> {
  static constexpr auto getsize = nuo_zrt_dft_getsize_r_d;
  static constexpr auto init = nuo_zrt_dft_init_r_d;
  static constexpr auto bufsize = nuo_zrt_dft_bufsize_r_d;
  static void *&setup(nuo_dft_descriptor *r) { return r->spec_real_d; }
  static nuo_dft_prim_fn pack(const nuo_dft_descriptor *r, bool fwd) {
    return fwd ? r->pack_forward_d : r->pack_backward_d;
  }
  static double scale(const nuo_dft_descriptor *r, bool fwd) {
    return fwd ? r->committed_forward_scale : r->committed_backward_scale;
  }
};
template <>
struct RPrim<float> {
  static constexpr auto getsize = nuo_zrt_dft_getsize_r_s;
  static constexpr auto init = nuo_zrt_dft_init_r_s;
  static constexpr auto bufsize = nuo_zrt_dft_bufsize_r_s;
  static void *&setup(nuo_dft_descriptor *r) { return r->spec_real_s; }
  static nuo_dft_prim_fn pack(const nuo_dft_descriptor *r, bool fwd) {
    return fwd ? r->pack_forward_s : r->pack_backward_s;
  }
  static float scale(const nuo_dft_descriptor *r, bool fwd) { return fwd ? r->forward_scale_f : r->backward_scale_f; }
};

template <class T>
int32_t init_measure(nuo_dft_descriptor *r, nuo_dft_descriptor *d) {
  return zrt::init_measure_with<T>(r, d, RPrim<T>::getsize);
}

template <class T>
int32_t init_create(nuo_dft_descriptor *r, nuo_dft_descriptor *d) {
  return zrt::init_create_with<T>(r, d, RPrim<T>::setup(r), RPrim<T>::init, RPrim<T>::bufsize);
}

// p[i] *= s, two or four at a time: every product is the one rounded
// multiplication of the scalar loop, so the bits do not depend on the width.
inline void scale_in_place(double *p, int64_t count, double s) {
  const __m128d v = _mm_set1_pd(s);
  int64_t i = 0;
  for (; i + 2 <= count; i += 2) _mm_storeu_pd(p + i, _mm_mul_pd(_mm_loadu_pd(p + i), v));
  for (; i < count; ++i) p[i] *= s;
}
inline void scale_in_place(float *p, int64_t count, float s) {
  const __m128 v = _mm_set1_ps(s);
  int64_t i = 0;
  for (; i + 4 <= count; i += 4) _mm_storeu_ps(p + i, _mm_mul_ps(_mm_loadu_ps(p + i), v));
  for (; i < count; ++i) p[i] *= s;
}

// Runs the record's packed primitive of the direction, then applies the
// scale of the direction (any value but 1, NaN included) to every real the
// primitive wrote: n reals backward; forward the n + 2 (even n) or n + 1
// (odd n) reals of the half spectrum for the complex storage and format 54,
// n reals for formats 55 and 56. Only those reals are written. A record
// without a primitive of the direction reports 7 and writes nothing.
template <class T, bool Fwd>
int32_t real_cb_with(nuo_dft_prim_fn op, void *in, void *out, nuo_dft_descriptor *r, void *work) {
  if (op == nullptr) return NUO_DFT_ERR_UNSUPPORTED;
  const int32_t st = op(in, out, RPrim<T>::setup(r), work);
  if (st != 0) return nuo_dft_status_class(st);
  const T s = RPrim<T>::scale(r, Fwd);
  if (!(s == T(1))) {
    const int64_t count = Fwd ? packed_length(r->length, r->conjugate_even_storage == NUO_DFT_COMPLEX_COMPLEX
                                                              ? uint32_t{NUO_DFT_PACK_54}
                                                              : r->packed_format)
                              : r->length;
    scale_in_place(static_cast<T *>(out), count, s);
  }
  return 0;
}
template <class T, bool Fwd>
int32_t real_cb(void *in, void *out, nuo_dft_descriptor *r, void *work) {
  return real_cb_with<T, Fwd>(RPrim<T>::pack(r, Fwd), in, out, r, work);
}

// Backward from a row in format-56 order on a record whose primitive reads
// format 54: the format-56 primitive of the same setup, then the scale. Both
// primitives read the pairs R(k), I(k) and combine them in one order; they
// differ only in where they find R(n/2) (place n or place 1), so the row
// gives the bits of the record's own transform of the format-54 row.
template <class T>
int32_t real_bwd_from56(void *in, void *out, nuo_dft_descriptor *r, void *work) {
  const nuo_dft_prim_fn op56 = sizeof(T) == 8 ? reinterpret_cast<nuo_dft_prim_fn>(nuo_zrt_dft_bwd_r_pack56_d)
                                              : reinterpret_cast<nuo_dft_prim_fn>(nuo_zrt_dft_bwd_r_pack56_s);
  const nuo_dft_prim_fn op54 = sizeof(T) == 8 ? reinterpret_cast<nuo_dft_prim_fn>(nuo_zrt_dft_bwd_r_d)
                                              : reinterpret_cast<nuo_dft_prim_fn>(nuo_zrt_dft_bwd_r_s);
  if (RPrim<T>::pack(r, false) != op54) return NUO_DFT_ERR_UNSUPPORTED;
  return real_cb_with<T, false>(op56, in, out, r, work);
}

template <class T>
int32_t pack55_backward(const void *in_, void *out_, const void *setup, void *work) {
  const int32_t n = static_cast<const int32_t *>(setup)[1];
  const T *in = static_cast<const T *>(in_);
  T *out = static_cast<T *>(out_);
  if (n % 2 == 0 && n >= 2) {
    const T mid = in[n - 1];
    std::memmove(out + 2, in + 1, static_cast<size_t>(n - 2) * sizeof(T));  // out[j] = in[j - 1], j >= 2
    out[1] = mid;
    out[0] = in[0];
  } else if (in != out) {
    std::memcpy(out, in, static_cast<size_t>(n) * sizeof(T));
  }
  if (sizeof(T) == 8)
    return nuo_zrt_dft_bwd_r_pack56_d(reinterpret_cast<const double *>(out), reinterpret_cast<double *>(out), setup,
                                      work);
  return nuo_zrt_dft_bwd_r_pack56_s(reinterpret_cast<const float *>(out), reinterpret_cast<float *>(out), setup, work);
}

int32_t backward_override(const nuo_dft_descriptor *r) {
  const uint32_t f = r->packed_format;
  return r->placement != NUO_DFT_INPLACE && r->rank > 1 && (f == NUO_DFT_PACK_54 || f == NUO_DFT_PACK_57) ? 1 : 0;
}

template <class T, bool Fwd>
int32_t small_select(nuo_dft_descriptor *r) {
  const int64_t n = r->length;
  if (n < 2 || n > 64) return NUO_DFT_DECLINE;
  nuo_dft_vector_fn k;
  if (sizeof(T) == 8)
    k = Fwd ? nuo_dft_real_small.forward_d[n] : nuo_dft_real_small.backward_d[n];
  else
    k = Fwd ? nuo_dft_real_small.forward_s[n] : nuo_dft_real_small.backward_s[n];
  if (k == nullptr) return NUO_DFT_DECLINE;
  nuo_dft_vector_fn &slot = sizeof(T) == 8 ? (Fwd ? r->real_forward_d : r->real_backward_d)
                                           : (Fwd ? r->real_forward_s : r->real_backward_s);
  slot = k;
  r->primitives_path = 0;
  // The backward layout override: the two-dimensional drivers of a transform
  // out of place hand the backward kernel rows in format 56 order whenever the
  // layout keeps the half spectrum as n/2 + 1 complex values (format 54 or
  // 57); every other call reads the descriptor's own layout.
  if (!Fwd) r->small_kernel_flag = backward_override(r);
  return 0;
}

// ---- Compute entries -------------------------------------------------------------

template <class T, bool Fwd>
struct Drivers;
template <>
struct Drivers<double, true> {
  static constexpr auto batch_ip = nuo_dft_prim_batch_r_d_a, batch = nuo_dft_prim_batch_r_d_a_inner;
  static constexpr auto loop_ip = nuo_dft_prim_loop_r_d_c;
  static constexpr auto loop = nuo_dft_prim_loop_r_d_d;
};
template <>
struct Drivers<double, false> {
  static constexpr auto batch_ip = nuo_dft_prim_batch_r_d_b, batch = nuo_dft_prim_batch_r_d_b_inner;
  static constexpr auto loop_ip = nuo_dft_prim_loop_r_d_a;
  static constexpr auto loop = nuo_dft_prim_loop_r_d_b;
};
template <>
struct Drivers<float, true> {
  static constexpr auto batch_ip = nuo_dft_prim_batch_r_s_b, batch = nuo_dft_prim_batch_r_s_b_inner;
  static constexpr auto loop_ip = nuo_dft_prim_loop_r_s_c;
  static constexpr auto loop = nuo_dft_prim_loop_r_s_d;
};
template <>
struct Drivers<float, false> {
  static constexpr auto batch_ip = nuo_dft_prim_batch_r_s_a, batch = nuo_dft_prim_batch_r_s_a_inner;
  static constexpr auto loop_ip = nuo_dft_prim_loop_r_s_a;
  static constexpr auto loop = nuo_dft_prim_loop_r_s_b;
};

// In place with the half spectrum stored as complex values and unit first
// strides, the commit accepted a layout shaped for one direction at least.
// The real side counts reals, the complex side complex values, so the real
// side's offset, strides and distance must be twice the complex side's; run
// in the other direction such a layout would read and write the wrong items.
bool in_place_layout_fits(const nuo_dft_descriptor *d, bool fwd) {
  if (d->first_input_stride != 1 || d->first_output_stride != 1) return true;
  const auto twice = [fwd](int64_t i, int64_t o) { return fwd ? i == 2 * o : o == 2 * i; };
  if (!twice(d->input_offset, d->output_offset)) return false;
  for (const nuo_dft_descriptor *r = d->next_record; r != nullptr; r = r->next_record)
    if (!twice(r->first_input_stride, r->first_output_stride)) return false;
  if (d->transform_count > 1 && !twice(d->input_distance, d->output_distance)) return false;
  return true;
}

constexpr int64_t kStackWork = 16384;

// Every layout but one contiguous vector whose callback needs no work area:
// out of line, so that this case enters with no stack frame of work areas.
template <class T, bool Fwd, bool InPlace>
[[gnu::noinline]] int32_t entry_general(nuo_dft_descriptor *d, void *a, void *b) {
  using Dr = Drivers<T, Fwd>;
  const bool packed = d->conjugate_even_storage != NUO_DFT_COMPLEX_COMPLEX;
  const int64_t w = d->chain_work_bytes;
  const int64_t rb = sizeof(T), cb = 2 * sizeof(T);
  // One contiguous vector: straight to the callback.
  if (d->rank == 1 && d->transform_count == 1 && d->first_input_stride == 1 &&
      (InPlace || d->first_output_stride == 1) && w <= kStackWork) {
    alignas(64) char small[kStackWork];
    void *in = zrt::at(a, d->input_offset, (Fwd || packed) ? rb : cb);
    void *out = InPlace && packed ? in : zrt::at(InPlace ? a : b, d->output_offset, (!Fwd || packed) ? rb : cb);
    return RP<T>::real(d, Fwd)(in, out, d, w > 0 ? small : nullptr);
  }
  alignas(64) char area[kStackWork];
  Buffer big;
  void *work = nullptr;
  if (w > kStackWork) {
    if (!big.get(w)) return NUO_DFT_ERR_MEMORY;
    work = big.as<void>();
  } else if (w > 0) {
    work = area;
  }
  int32_t st;
  if (packed) {
    void *in = zrt::at(a, d->input_offset, rb);
    if (InPlace)
      st = Dr::loop_ip(d, in, d->transform_count, work);
    else
      st = Dr::loop(d, in, zrt::at(b, d->output_offset, rb), d->transform_count, work);
  } else {
    void *in = zrt::at(a, d->input_offset, Fwd ? rb : cb);
    void *out = zrt::at(InPlace ? a : b, d->output_offset, Fwd ? cb : rb);
    st = InPlace ? Dr::batch_ip(d, in, out, d->transform_count, work)
                 : Dr::batch(d, in, out, d->transform_count, work);
  }
  return st;
}

// A batch of separate contiguous vectors out of place whose callback needs no
// work area: the callback on each vector in turn, as the batch drivers would
// call it, but without their per-vector dispatch (it dominates for the small
// whole transforms). Vectors side by side (both distances 1) keep the
// drivers' grouped road. Out of line, so that the one-vector road of entry
// keeps its short frame.
template <class T, bool Fwd>
[[gnu::noinline]] int32_t entry_batch(nuo_dft_descriptor *d, void *a, void *b) {
  const bool packed = d->conjugate_even_storage != NUO_DFT_COMPLEX_COMPLEX;
  const int64_t rb = sizeof(T), cb = 2 * sizeof(T);
  const int64_t iu = (Fwd || packed) ? rb : cb, ou = (!Fwd || packed) ? rb : cb;
  char *in = zrt::at(a, d->input_offset, iu);
  char *out = zrt::at(b, d->output_offset, ou);
  const int64_t istep = d->input_distance * iu, ostep = d->output_distance * ou;
  const nuo_dft_vector_fn fn = RP<T>::real(d, Fwd);
  for (int64_t t = 0, count = d->transform_count; t < count; ++t, in += istep, out += ostep) {
    const int32_t st = fn(in, out, d, nullptr);
    if (st != 0) return st;
  }
  return 0;
}

// Inlined into each exported entry, so that a call of one vector reaches the
// callback with no jump in between.
template <class T, bool Fwd, bool InPlace>
[[gnu::always_inline]] inline int32_t entry(nuo_dft_descriptor *d, void *a, void *b, void *, void *, uint64_t) {
  const bool packed = d->conjugate_even_storage != NUO_DFT_COMPLEX_COMPLEX;
  if (InPlace && !packed && !in_place_layout_fits(d, Fwd)) return NUO_DFT_ERR_INVALID;
  // One contiguous vector and no work area (the small whole transforms):
  // straight to the callback.
  if (d->rank == 1 && d->transform_count == 1 && d->first_input_stride == 1 &&
      (InPlace || d->first_output_stride == 1) && d->chain_work_bytes == 0) {
    // The unit of each side picked by a branch (it always goes one way for a
    // descriptor) rather than multiplied in, so the addresses are ready as
    // soon as the offsets are loaded.
    const int64_t rb = sizeof(T), cb = 2 * sizeof(T);
    void *in = Fwd || packed ? zrt::at(a, d->input_offset, rb) : zrt::at(a, d->input_offset, cb);
    void *out = InPlace && packed ? in
                : !Fwd || packed  ? zrt::at(InPlace ? a : b, d->output_offset, rb)
                                  : zrt::at(InPlace ? a : b, d->output_offset, cb);
    return RP<T>::real(d, Fwd)(in, out, d, nullptr);
  }
  // A batch of separate contiguous vectors out of place, no work area.
  if (!InPlace && d->rank == 1 && d->transform_count > 1 && d->first_input_stride == 1 &&
      d->first_output_stride == 1 && d->chain_work_bytes == 0 && d->length > 1 &&
      (d->input_distance != 1 || d->output_distance != 1))
    return entry_batch<T, Fwd>(d, a, b);
  return entry_general<T, Fwd, InPlace>(d, a, b);
}

// Every power of two 2 .. 64 in both precisions and directions: the whole
// transforms (the two-lane networks from 16 up) measured faster than the
// primitives' real road at one transform and at a batch of 1000
// (bench/dft_real_bench.cpp, BM_RealSmall_*).
nuo_dft_real_kernels small_kernels() {
  nuo_dft_real_kernels t{};
  t.forward_d[2] = nuo_dft_rcodelet_d_f2;
  t.forward_d[4] = nuo_dft_rcodelet_d_f4;
  t.forward_d[8] = nuo_dft_rcodelet_d_f8;
  t.forward_d[16] = nuo_dft_rcodelet_d_f16;
  t.forward_d[32] = nuo_dft_rcodelet_d_f32;
  t.forward_d[64] = nuo_dft_rcodelet_d_f64;
  t.backward_d[2] = nuo_dft_rcodelet_d_b2;
  t.backward_d[4] = nuo_dft_rcodelet_d_b4;
  t.backward_d[8] = nuo_dft_rcodelet_d_b8;
  t.backward_d[16] = nuo_dft_rcodelet_d_b16;
  t.backward_d[32] = nuo_dft_rcodelet_d_b32;
  t.backward_d[64] = nuo_dft_rcodelet_d_b64;
  t.forward_s[2] = nuo_dft_real_small_fwd2_s;
  t.forward_s[4] = nuo_dft_real_small_fwd4_s;
  t.forward_s[8] = nuo_dft_real_small_fwd8_s;
  t.forward_s[16] = nuo_dft_real_small_fwd16_s;
  t.forward_s[32] = nuo_dft_real_small_fwd32_s;
  t.forward_s[64] = nuo_dft_real_small_fwd64_s;
  t.backward_s[2] = nuo_dft_real_small_bwd2_s;
  t.backward_s[4] = nuo_dft_real_small_bwd4_s;
  t.backward_s[8] = nuo_dft_real_small_bwd8_s;
  t.backward_s[16] = nuo_dft_real_small_bwd16_s;
  t.backward_s[32] = nuo_dft_real_small_bwd32_s;
  t.backward_s[64] = nuo_dft_real_small_bwd64_s;
  return t;
}

}  // namespace
}  // namespace nuo::dft::real

using namespace nuo::dft::real;

extern "C" {

// The whole transforms of the real powers of two 2 .. 64; a null entry makes
// the selector decline to the primitives.
nuo_dft_real_kernels nuo_dft_real_small = small_kernels();

int32_t nuo_dft_zrt_init_r(nuo_dft_descriptor *r, nuo_dft_descriptor *d, int32_t) {
  return init_measure<double>(r, d);
}
int32_t nuo_dft_zrt_init_r2(nuo_dft_descriptor *r, nuo_dft_descriptor *d, int32_t) {
  return init_create<double>(r, d);
}
int32_t nuo_dft_zrt_init_rs2(nuo_dft_descriptor *r, nuo_dft_descriptor *d, int32_t) {
  return init_measure<float>(r, d);
}
int32_t nuo_dft_zrt_init_rs3(nuo_dft_descriptor *r, nuo_dft_descriptor *d, int32_t) {
  return init_create<float>(r, d);
}

int32_t nuo_dft_zrt_real_fwd_d(void *in, void *out, nuo_dft_descriptor *r, void *work) {
  return real_cb<double, true>(in, out, r, work);
}
int32_t nuo_dft_zrt_real_bwd_d(void *in, void *out, nuo_dft_descriptor *r, void *work) {
  return real_cb<double, false>(in, out, r, work);
}
int32_t nuo_dft_zrt_real_fwd_s(void *in, void *out, nuo_dft_descriptor *r, void *work) {
  return real_cb<float, true>(in, out, r, work);
}
int32_t nuo_dft_zrt_real_bwd_s(void *in, void *out, nuo_dft_descriptor *r, void *work) {
  return real_cb<float, false>(in, out, r, work);
}

int32_t nuo_dft_zrt_real_bwd_from56_d(void *in, void *out, nuo_dft_descriptor *r, void *work) {
  return real_bwd_from56<double>(in, out, r, work);
}
int32_t nuo_dft_zrt_real_bwd_from56_s(void *in, void *out, nuo_dft_descriptor *r, void *work) {
  return real_bwd_from56<float>(in, out, r, work);
}

int32_t nuo_dft_pack55_backward_d(const void *in, void *out, const void *setup, void *work) {
  return pack55_backward<double>(in, out, setup, work);
}
int32_t nuo_dft_pack55_backward_s(const void *in, void *out, const void *setup, void *work) {
  return pack55_backward<float>(in, out, setup, work);
}

int32_t nuo_dft_small_select(nuo_dft_descriptor *r) { return small_select<double, true>(r); }
int32_t nuo_dft_small_select_z2(nuo_dft_descriptor *r) { return small_select<double, false>(r); }
int32_t nuo_dft_small_select_c(nuo_dft_descriptor *r) { return small_select<float, true>(r); }
int32_t nuo_dft_small_select_c2(nuo_dft_descriptor *r) { return small_select<float, false>(r); }

#define NUO_RENTRY(name, T, fwd, ip)                                                         \
  int32_t name(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w) { \
    return entry<T, fwd, ip>(d, a, b, c, e, w);                                          \
  }
NUO_RENTRY(nuo_dft_zrt_entry_r_d, double, true, false)
NUO_RENTRY(nuo_dft_zrt_entry_r_d_bwd, double, false, false)
NUO_RENTRY(nuo_dft_zrt_entry_r_d_ip, double, true, true)
NUO_RENTRY(nuo_dft_zrt_entry_r_d_ip_bwd, double, false, true)
NUO_RENTRY(nuo_dft_zrt_entry_r_d_nd, double, true, false)
NUO_RENTRY(nuo_dft_zrt_entry_r_d_nd_bwd, double, false, false)
NUO_RENTRY(nuo_dft_zrt_entry_r_d_nd_ip, double, true, true)
NUO_RENTRY(nuo_dft_zrt_entry_r_d_nd_ip_bwd, double, false, true)
NUO_RENTRY(nuo_dft_zrt_entry_r_s, float, true, false)
NUO_RENTRY(nuo_dft_zrt_entry_r_s_bwd, float, false, false)
NUO_RENTRY(nuo_dft_zrt_entry_r_s_ip, float, true, true)
NUO_RENTRY(nuo_dft_zrt_entry_r_s_ip_bwd, float, false, true)
NUO_RENTRY(nuo_dft_zrt_entry_r_s_nd, float, true, false)
NUO_RENTRY(nuo_dft_zrt_entry_r_s_nd_bwd, float, false, false)
NUO_RENTRY(nuo_dft_zrt_entry_r_s_nd_ip, float, true, true)
NUO_RENTRY(nuo_dft_zrt_entry_r_s_nd_ip_bwd, float, false, true)
#undef NUO_RENTRY

}  // extern "C"
