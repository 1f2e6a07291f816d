// A real transform of even length n through one complex transform of length
// m = n/2. Forward: the n reals are read as m complex values
// z[j] = x[2j] + i x[2j+1], a child transforms them, and a pass turns each
// pair Z[k], Z[m-k] into X[k], X[m-k] of the half spectrum with the twiddles
// W[k] = e^(-2 pi i k/n):
//   A = Z[k] + conj(Z[j]),  D = i (conj(Z[j]) - Z[k]),
//   X[k] = (A + D W[k]) / 2,  X[j] = (conj(A) + conj(D) W[j]) / 2,   j = m - k.
// Backward folds the half spectrum the other way (without the factor 1/2) and
// a child transforms the m complex values in place into the n reals. The
// children apply the user scales; the passes are linear and scale nothing.
//
// The lists offer it even lengths beyond the primitives' limits, where the
// real commit road has no transform of its own: its child then takes the
// complex large-length road.
#include <pmmintrin.h>

#include <cstdint>
#include <cstring>

#include "dft/backend/prec.h"
#include "dft/memory/memory.h"
#include "dft/methods/methods.h"
#include "dft/methods/protocol.h"
#include "service/service.h"

namespace nuo::dft::even {
namespace {

template <class T>
struct Cx {
  T re, im;
};

template <class T>
struct EP;
template <>
struct EP<double> {
  static constexpr uint64_t kShortest = 4096;
  static constexpr int64_t kBlock = 4;
  static constexpr nuo_dft_child_creator create = nuo_dft_create_d_c_1d;
  static void sincos(double x, double *s, double *c) { nuo_serv_sincos(x, s, c); }
};
template <>
struct EP<float> {
  static constexpr uint64_t kShortest = 8192;
  static constexpr int64_t kBlock = 8;
  static constexpr nuo_dft_child_creator create = nuo_dft_create_s_c_1d;
  static void sincos(double x, float *s, float *c) { nuo_serv_sincosf(static_cast<float>(x), s, c); }
};

// The backward child lives outside the layout: in place it is the forward
// child, owned once.
const nuo_dft_private_layout kLayout = {
    sizeof(nuo_dft_r1d_even_state), 64, 1, 1, {offsetof(nuo_dft_r1d_even_state, forward)},
    1, {offsetof(nuo_dft_r1d_even_state, twiddles)},
};

void drop_backward(nuo_dft_descriptor *d) {
  auto *st = static_cast<nuo_dft_r1d_even_state *>(d->method_private);
  if (st == nullptr) return;
  if (st->backward != nullptr && st->backward != st->forward) st->backward->destroy(st->backward);
  st->backward = nullptr;
}

int32_t fail(nuo_dft_descriptor *d, int32_t status) {
  drop_backward(d);
  return nuo_dft_method_fail(d, &kLayout, status);
}

// Items in blocks of b shared by nuo_dft_thread_share; the last block is cut
// at N.
nuo_dft_share block_share(int64_t items, int64_t b, int32_t index, int32_t threads) {
  if (threads <= 1 || items == 0) return {0, items};
  const nuo_dft_share s = nuo_dft_thread_share((items + b - 1) / b, index, threads);
  nuo_dft_share r = {s.first * b, s.count * b};
  if (r.first + r.count > items) r.count = items - r.first > 0 ? items - r.first : 0;
  return r;
}

template <class T>
int32_t twiddle(int32_t index, int32_t threads, void *context) {
  auto *d = static_cast<nuo_dft_descriptor *>(context);
  const auto *st = static_cast<const nuo_dft_r1d_even_state *>(d->method_private);
  auto *w = static_cast<Cx<T> *>(st->twiddles);
  const nuo_dft_share s = block_share(st->m + 1, EP<T>::kBlock, index, threads);
  const double m = static_cast<double>(st->m);
  for (int64_t k = s.first; k < s.first + s.count; ++k)
    EP<T>::sincos(-static_cast<double>(k) / m, &w[k].im, &w[k].re);
  return 0;
}

template <class T>
inline Cx<T> mul(Cx<T> a, Cx<T> b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

// One pair (k, j = m - k) of the forward post-processing, in place over Z.
// Both values are read before either is written; for j = k the second store,
// conj(Z[k]), is the one that stays.
template <class T>
inline void post_pair(Cx<T> *z, const Cx<T> *w, int64_t m, int64_t k) {
  const int64_t j = m - k;
  const T half = T(0.5);
  const Cx<T> zk = z[k], zj = z[j];
  const Cx<T> a = {zk.re + zj.re, zk.im - zj.im};
  const Cx<T> b = {zj.re - zk.re, -zj.im - zk.im};
  const Cx<T> dd = {-b.im, b.re};
  const Cx<T> u = mul(dd, w[k]), v = mul(Cx<T>{dd.re, -dd.im}, w[j]);
  z[k] = {half * (a.re + u.re), half * (a.im + u.im)};
  z[j] = {half * (a.re + v.re), half * (-a.im + v.im)};
}

// One pair of the backward pre-processing, from X (source) into Z'
// (destination); the source pair is read before the destination is written.
template <class T>
inline void pre_pair(const Cx<T> *x, Cx<T> *z, const Cx<T> *w, int64_t m, int64_t k) {
  const int64_t j = m - k;
  const Cx<T> xk = x[k], xj = x[j];
  const Cx<T> a = {xk.re + xj.re, xk.im - xj.im};
  const Cx<T> b = {xj.re - xk.re, -xj.im - xk.im};
  const Cx<T> dd = {-b.im, b.re};
  const Cx<T> u = mul(dd, Cx<T>{w[k].re, -w[k].im}), v = mul(dd, w[j]);
  z[k] = {a.re - u.re, a.im - u.im};
  z[j] = {a.re - v.re, -a.im + v.im};
}

// Single precision, two pairs per step: the pairs (k, j) and (k+1, j-1) on
// 16-byte vectors, X[k], X[k+1] in one and X[j-1], X[j] (halves swapped) in
// the other. Every lane runs the scalar pair's operations in its order
// (negations as sign flips, x - y as x + (-y), which IEEE defines alike), so
// the bits are those of post_pair / pre_pair.
namespace sse {

inline __m128 flip(__m128 v, __m128 mask) { return _mm_xor_ps(v, mask); }
inline __m128 swap_halves(__m128 v) { return _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 0, 3, 2)); }
inline __m128 swap_parts(__m128 v) { return _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 3, 0, 1)); }
// (p.re q.re - p.im q.im, p.re q.im + p.im q.re) in each half, as mul().
inline __m128 cmul(__m128 p, __m128 q) {
  return _mm_addsub_ps(_mm_mul_ps(_mm_moveldup_ps(p), q), _mm_mul_ps(_mm_movehdup_ps(p), swap_parts(q)));
}

struct Masks {
  __m128 re = _mm_castsi128_ps(_mm_set_epi32(0, INT32_MIN, 0, INT32_MIN));
  __m128 im = _mm_castsi128_ps(_mm_set_epi32(INT32_MIN, 0, INT32_MIN, 0));
};

// From X[k..k+1] and X[j-1..j] (swapped into pair order): A, and D = i B.
inline void fold(__m128 xk, __m128 xj, const Masks &s, __m128 *a, __m128 *dd) {
  const __m128 xjc = flip(xj, s.im);  // conj(X[j])
  *a = _mm_add_ps(xk, xjc);
  *dd = flip(swap_parts(_mm_sub_ps(xjc, xk)), s.re);
}

inline void post_two(float *z, const float *w, int64_t m, int64_t k, const Masks &s) {
  const int64_t j = m - k;
  __m128 a, dd;
  fold(_mm_loadu_ps(z + 2 * k), swap_halves(_mm_loadu_ps(z + 2 * (j - 1))), s, &a, &dd);
  const __m128 u = cmul(dd, _mm_loadu_ps(w + 2 * k));
  const __m128 v = cmul(flip(dd, s.im), swap_halves(_mm_loadu_ps(w + 2 * (j - 1))));
  const __m128 half = _mm_set1_ps(0.5f);
  const __m128 xk = _mm_mul_ps(half, _mm_add_ps(a, u));
  const __m128 xj = _mm_mul_ps(half, _mm_add_ps(flip(a, s.im), v));
  // X[k+1] may be X[j-1] (j-1 = k+1 = m/2): the j side is stored last, as
  // the scalar pair writes X[j] last.
  _mm_storeu_ps(z + 2 * k, xk);
  _mm_storeu_ps(z + 2 * (j - 1), swap_halves(xj));
}

inline void pre_two(const float *x, float *z, const float *w, int64_t m, int64_t k, const Masks &s) {
  const int64_t j = m - k;
  __m128 a, dd;
  fold(_mm_loadu_ps(x + 2 * k), swap_halves(_mm_loadu_ps(x + 2 * (j - 1))), s, &a, &dd);
  const __m128 u = cmul(dd, flip(_mm_loadu_ps(w + 2 * k), s.im));
  const __m128 v = cmul(dd, swap_halves(_mm_loadu_ps(w + 2 * (j - 1))));
  const __m128 zk = _mm_sub_ps(a, u);
  const __m128 zj = _mm_add_ps(flip(a, s.im), flip(v, s.re));
  _mm_storeu_ps(z + 2 * k, zk);
  _mm_storeu_ps(z + 2 * (j - 1), swap_halves(zj));
}

}  // namespace sse

// Runs pairs k = first .. last - 1 (k = t + 1 of the thread's items). Double
// takes one pair per step. Single takes two pairs per step when X[first]
// (the array the pass reads) is 8-byte aligned: one pair alone first when it
// is not 16-byte aligned, then pairs of pairs, then a last odd pair alone;
// with fewer than two pairs beyond the peeled one, one pair per step.
template <class T, class One, class Two>
void run_pairs(const void *read, int64_t first, int64_t last, One one, Two two) {
  int64_t k = first;
  if constexpr (sizeof(T) == 4) {
    const auto address = reinterpret_cast<uintptr_t>(static_cast<const Cx<T> *>(read) + first);
    if (address % 8 == 0) {
      const int64_t peel = address % 16 != 0 ? 1 : 0;
      if (last - first - peel >= 2) {
        if (peel != 0) one(k++);
        for (; k + 2 <= last; k += 2) two(k);
      }
    }
  }
  for (; k < last; ++k) one(k);
}

template <class T>
int32_t post(int32_t index, int32_t threads, void *context) {
  const auto *p = static_cast<const nuo_dft_r1d_even_pass *>(context);
  const int64_t m = p->m;
  const auto *w = static_cast<const Cx<T> *>(p->twiddles);
  auto *z = static_cast<Cx<T> *>(p->destination);
  const nuo_dft_share s = block_share(m / 2, EP<T>::kBlock, index, threads);
  const sse::Masks masks;
  run_pairs<T>(
      z, s.first + 1, s.first + 1 + s.count, [&](int64_t k) { post_pair(z, w, m, k); },
      [&](int64_t k) {
        if constexpr (sizeof(T) == 4)
          sse::post_two(reinterpret_cast<float *>(z), reinterpret_cast<const float *>(w), m, k, masks);
      });
  return 0;
}

template <class T>
int32_t pre(int32_t index, int32_t threads, void *context) {
  const auto *p = static_cast<const nuo_dft_r1d_even_pass *>(context);
  const int64_t m = p->m;
  const auto *w = static_cast<const Cx<T> *>(p->twiddles);
  const auto *x = static_cast<const Cx<T> *>(p->source);
  auto *z = static_cast<Cx<T> *>(p->destination);
  const nuo_dft_share s = block_share(m / 2, EP<T>::kBlock, index, threads);
  const sse::Masks masks;
  run_pairs<T>(
      x, s.first + 1, s.first + 1 + s.count, [&](int64_t k) { pre_pair(x, z, w, m, k); },
      [&](int64_t k) {
        if constexpr (sizeof(T) == 4)
          sse::pre_two(reinterpret_cast<const float *>(x), reinterpret_cast<float *>(z),
                       reinterpret_cast<const float *>(w), m, k, masks);
      });
  return 0;
}

template <class T>
int32_t forward(nuo_dft_descriptor *d, void *a, void *b, void *, void *, uint64_t) {
  const auto *st = static_cast<const nuo_dft_r1d_even_state *>(d->method_private);
  const bool in_place = d->placement == NUO_DFT_INPLACE;
  T *in = static_cast<T *>(a) + d->input_offset;
  T *out = in_place ? in : static_cast<T *>(b) + 2 * d->output_offset;
  const int32_t status =
      st->forward->compute_forward(st->forward, in, in_place ? nullptr : out, nullptr, nullptr, 0);
  if (status != 0) return status;
  auto *z = reinterpret_cast<Cx<T> *>(out);
  const Cx<T> z0 = z[0];
  nuo_dft_r1d_even_pass p = {st->forward, st->backward, st->m, st->twiddles, out, nullptr};
  d->services->parallel_for_2(d->threads, post<T>, &p);
  z[0] = {z0.re + z0.im, T(0)};
  z[st->m] = {z0.re - z0.im, T(0)};
  return 0;
}

template <class T>
int32_t backward(nuo_dft_descriptor *d, void *a, void *b, void *, void *, uint64_t) {
  const auto *st = static_cast<const nuo_dft_r1d_even_state *>(d->method_private);
  const bool in_place = d->placement == NUO_DFT_INPLACE;
  T *in = static_cast<T *>(a) + 2 * d->input_offset;
  T *out = in_place ? in : static_cast<T *>(b) + d->output_offset;
  const auto *x = reinterpret_cast<const Cx<T> *>(in);
  const T x0 = x[0].re, xm = x[st->m].re;
  nuo_dft_r1d_even_pass p = {st->forward, st->backward, st->m, st->twiddles, out, in};
  d->services->parallel_for_2(d->threads, pre<T>, &p);
  reinterpret_cast<Cx<T> *>(out)[0] = {x0 + xm, x0 - xm};
  return st->backward->compute_backward(st->backward, out, nullptr, nullptr, nullptr, 0);
}

template <class T>
int32_t commit(const nuo_dft_method_record *self, nuo_dft_descriptor *d) {
  if (d->domain != NUO_DFT_REAL || d->packed_format == NUO_DFT_PACK_55 || d->packed_format == NUO_DFT_PACK_56 ||
      d->rank != 1 || d->first_input_stride != 1 || d->first_output_stride != 1 || d->transform_count != 1 ||
      d->length % 2 != 0 || static_cast<uint64_t>(d->length) <= EP<T>::kShortest)
    return NUO_DFT_DECLINE;
  int32_t status = nuo_dft_method_take(self, d, &kLayout);
  if (status != 0) return nuo_dft_method_fail(d, &kLayout, status);
  auto *st = static_cast<nuo_dft_r1d_even_state *>(d->method_private);
  st->m = d->length / 2;
  nuo_dft_child_params params = {};
  std::memcpy(params.name, "R2C_1D_E|f", NUO_DFT_NAME_LENGTH);
  params.stride = 1;
  params.transforms = 1;
  params.thread_limit = d->threads;
  params.placement = d->placement;
  params.scales = NUO_DFT_CHILD_FORWARD_SCALE | NUO_DFT_CHILD_BACKWARD_SCALE;
  status = nuo_dft_child_build(d, &st->forward, EP<T>::create, st->m, nullptr, &params);
  if (status != 0) return fail(d, status);
  if (d->placement == NUO_DFT_INPLACE) {
    st->backward = st->forward;
  } else {
    std::memcpy(params.name, "R2C_1D_E|b", NUO_DFT_NAME_LENGTH);
    params.placement = NUO_DFT_INPLACE;
    params.scales = NUO_DFT_CHILD_BACKWARD_SCALE;
    status = nuo_dft_child_build(d, &st->backward, EP<T>::create, st->m, nullptr, &params);
    if (status != 0) return fail(d, status);
  }
  st->twiddles = nuo_dft_malloc(static_cast<uint64_t>(st->m + 1) * sizeof(Cx<T>), 4096, nuo_dft_method_arena(d));
  if (st->twiddles == nullptr) return fail(d, NUO_DFT_ERR_MEMORY);
  d->threads = st->forward->threads;
  status = d->services->parallel_for(d->threads, twiddle<T>, d);
  if (status != 0) return fail(d, status);
  return nuo_dft_method_install(d, forward<T>, backward<T>);
}

int32_t release(const nuo_dft_method_record *self, nuo_dft_descriptor *d) {
  if (d->owner_method != self) return NUO_DFT_ERR_UNSUPPORTED;
  drop_backward(d);
  return nuo_dft_method_release(self, d, &kLayout);
}

// The lists' gate: even lengths beyond the primitives' limits.
template <class T>
bool gate(const nuo_dft_descriptor *d) {
  return d->rank == 1 && nuo::dft::zrt::over_limit<T>(d->length);
}

void release_slot_d(const nuo_dft_method_record *s, nuo_dft_descriptor *d) { nuo_dft_r1d_even_release_d(s, d); }
void release_slot_s(const nuo_dft_method_record *s, nuo_dft_descriptor *d) { nuo_dft_r1d_even_release_s(s, d); }
int32_t gate_d(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return gate<double>(d) ? nuo_dft_r1d_even_commit_d(&nuo_dft_r1d_even_method_d, d) : NUO_DFT_DECLINE;
}
int32_t gate_s(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return gate<float>(d) ? nuo_dft_r1d_even_commit_s(&nuo_dft_r1d_even_method_s, d) : NUO_DFT_DECLINE;
}

}  // namespace
}  // namespace nuo::dft::even

using namespace nuo::dft::even;

extern "C" {

const nuo_dft_method_record nuo_dft_r1d_even_method_d = {nuo_dft_r1d_even_commit_d, release_slot_d};
const nuo_dft_method_record nuo_dft_r1d_even_method_s = {nuo_dft_r1d_even_commit_s, release_slot_s};
const nuo_dft_method_record nuo_dft_r1d_even_gate_d = {gate_d, nullptr};
const nuo_dft_method_record nuo_dft_r1d_even_gate_s = {gate_s, nullptr};

int32_t nuo_dft_r1d_even_commit_d(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return commit<double>(&nuo_dft_r1d_even_method_d, d);
}
int32_t nuo_dft_r1d_even_commit_s(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return commit<float>(&nuo_dft_r1d_even_method_s, d);
}
int32_t nuo_dft_r1d_even_release_d(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return release(&nuo_dft_r1d_even_method_d, d);
}
int32_t nuo_dft_r1d_even_release_s(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return release(&nuo_dft_r1d_even_method_s, d);
}
int32_t nuo_dft_r1d_even_fwd_d(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w) {
  return forward<double>(d, a, b, c, e, w);
}
int32_t nuo_dft_r1d_even_fwd_s(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w) {
  return forward<float>(d, a, b, c, e, w);
}
int32_t nuo_dft_r1d_even_bwd_d(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w) {
  return backward<double>(d, a, b, c, e, w);
}
int32_t nuo_dft_r1d_even_bwd_s(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w) {
  return backward<float>(d, a, b, c, e, w);
}
int32_t nuo_dft_r1d_even_twiddle_d(int32_t index, int32_t threads, void *context) {
  return twiddle<double>(index, threads, context);
}
int32_t nuo_dft_r1d_even_twiddle_s(int32_t index, int32_t threads, void *context) {
  return twiddle<float>(index, threads, context);
}
int32_t nuo_dft_r1d_even_post_d(int32_t index, int32_t threads, void *context) {
  return post<double>(index, threads, context);
}
int32_t nuo_dft_r1d_even_post_s(int32_t index, int32_t threads, void *context) {
  return post<float>(index, threads, context);
}
int32_t nuo_dft_r1d_even_pre_d(int32_t index, int32_t threads, void *context) {
  return pre<double>(index, threads, context);
}
int32_t nuo_dft_r1d_even_pre_s(int32_t index, int32_t threads, void *context) {
  return pre<float>(index, threads, context);
}

}  // extern "C"
