// Bluestein's method: a one-dimensional transform of a length n that is not a
// power of two, rewritten as a circular convolution of power-of-two length m
// (the smallest at or above 2n - 1) that a child descriptor of length m
// carries out. With b_k = e^(i pi k^2 / n) and jk = (j^2 + k^2 - (k - j)^2)/2,
//   X_k = conj(b_k) * sum_j (x_j conj(b_j)) b_(k-j),
// the sequence b extended to length m by b_(m-k) = b_k. The backward
// transform swaps b and conj(b).
//
// Commit: acceptance (interleaved complex storage, or a real descriptor whose
// half spectrum is stored as complex values; rank 1; unit strides; n not a
// power of two and at most 2^29, since beyond it the convolution length no
// longer fits the 32-bit computation), the child of length m, and the tables
// in one 4096-aligned block of 2m complex elements:
//   chirp  = conj(b) for k < n, zeros, the mirror chirp[m - k] = chirp[k];
//   filter = DFT_m(b extended) / m, transformed once by the child.
// The chirp angles k^2/n half turns come from k^2 mod 2n carried by an integer
// recurrence, so they stay exact and within [0, 2).
//
// Compute: for each transform of the batch four element-wise passes, each one
// parallel region of the service, around two child transforms on the calling
// thread: premultiply by the chirp into the work buffer, zero its tail,
// child forward, multiply by the filter, child backward, postmultiply by the
// chirp and the scale into the output. The output of a transform is written
// only by the last pass, so a failing child leaves it untouched.
//
// The method exists twice per precision (two records with their own compute
// functions): the complex one-dimensional lists hold the first copy, the real
// one-dimensional lists the second. Each copy owns only the descriptors whose
// owner is its own record.
#include <pmmintrin.h>

#include <cstring>

#include "dft/backend/prec.h"
#include "dft/memory/memory.h"
#include "dft/methods/large.h"
#include "dft/methods/methods.h"
#include "dft/methods/protocol.h"
#include "service/service.h"

namespace nuo::dft::bluestein {
namespace {

using nuo::dft::zrt::over_limit;

constexpr int64_t kMaxLength = int64_t{1} << 29;

template <class T>
struct Cx {
  T re, im;
};

template <class T>
inline Cx<T> mul(Cx<T> u, Cx<T> x) {
  return {u.re * x.re - u.im * x.im, u.re * x.im + u.im * x.re};
}
// The same four products and two sums in one register pair: addsub forms
// (a0 - b0, a1 + b1), so every part is rounded exactly as above.
template <>
inline Cx<double> mul(Cx<double> u, Cx<double> x) {
  const __m128d xv = _mm_loadu_pd(&x.re);
  const __m128d a = _mm_mul_pd(_mm_set1_pd(u.re), xv);
  const __m128d b = _mm_mul_pd(_mm_set1_pd(u.im), _mm_shuffle_pd(xv, xv, 1));
  Cx<double> r;
  _mm_storeu_pd(&r.re, _mm_addsub_pd(a, b));
  return r;
}
template <class T>
inline Cx<T> conj(Cx<T> u) {
  return {u.re, -u.im};
}

template <class T>
struct BP;
template <>
struct BP<double> {
  static constexpr int64_t kGroupC = 4, kGroupR = 8;
  static constexpr nuo_dft_child_creator create = nuo_dft_create_d_c_1d;
  static void sincos(double x, double *s, double *c) { nuo_serv_sincos(x, s, c); }
  static double scale(const nuo_dft_descriptor *d, int32_t dir) { return dir == 0 ? d->forward_scale : d->backward_scale; }
};
template <>
struct BP<float> {
  static constexpr int64_t kGroupC = 8, kGroupR = 16;
  static constexpr nuo_dft_child_creator create = nuo_dft_create_s_c_1d;
  static void sincos(float x, float *s, float *c) { nuo_serv_sincosf(x, s, c); }
  static float scale(const nuo_dft_descriptor *d, int32_t dir) {
    return static_cast<float>(dir == 0 ? d->forward_scale : d->backward_scale);
  }
};

const nuo_dft_private_layout kLayout = {
    sizeof(nuo_dft_bluestein_state),
    64,
    1,
    1,
    {offsetof(nuo_dft_bluestein_state, child)},
    1,
    {offsetof(nuo_dft_bluestein_state, chirp)},
};

// ---- Acceptance and commit -----------------------------------------------------------

int32_t accepts(const nuo_dft_descriptor *d) {
  if (d->domain == NUO_DFT_COMPLEX) {
    if (d->complex_storage != NUO_DFT_COMPLEX_COMPLEX) return 0;
  } else if (d->domain == NUO_DFT_REAL) {
    if (d->conjugate_even_storage != NUO_DFT_COMPLEX_COMPLEX) return 0;
  } else {
    return 0;
  }
  if (d->rank != 1 || d->first_input_stride != 1 || d->first_output_stride != 1) return 0;
  const int64_t n = d->length;
  if ((n & (n - 1)) == 0 || n < 3 || n > kMaxLength) return 0;
  return 1;
}

// The smallest power of two at or above 2n - 1, from the highest set bit of
// the 32-bit value 2n - 1 (n <= 2^29 keeps it exact).
int64_t convolution_length(int64_t n) {
  const uint32_t v = static_cast<uint32_t>(2 * n - 1);
  const int32_t h = 31 - __builtin_clz(v);
  return static_cast<int64_t>(static_cast<int32_t>(2u << h));
}

template <class T>
void fill_tables(nuo_dft_bluestein_state *st, int64_t n) {
  const int64_t m = st->m;
  auto *chirp = static_cast<Cx<T> *>(st->chirp);
  chirp[0] = {T(1), T(0)};
  int64_t w = 1;
  for (int64_t k = 1; k < n; ++k) {
    const T x = static_cast<T>(w) / static_cast<T>(n);
    BP<T>::sincos(x, &chirp[k].im, &chirp[k].re);
    w = (w + 2 * k + 1) % (2 * n);
  }
  for (int64_t k = 1; k < n; ++k) chirp[m - k] = chirp[k];
  for (int64_t k = n; k <= m - n; ++k) chirp[k] = {T(0), T(0)};
}

template <class T>
void scale_filter(nuo_dft_bluestein_state *st) {
  const double inv = 1.0 / static_cast<double>(st->m);
  T *f = static_cast<T *>(st->filter);
  for (int64_t i = 0; i < 2 * st->m; ++i) f[i] = static_cast<T>(static_cast<double>(f[i]) * inv);
}

template <class T>
void set_vectors(nuo_dft_descriptor *d, bool on);

template <class T>
int32_t commit(const nuo_dft_method_record *self, nuo_dft_descriptor *d, nuo_dft_compute_fn forward,
               nuo_dft_compute_fn backward) {
  if (!accepts(d)) return NUO_DFT_DECLINE;
  int32_t status = nuo_dft_method_take(self, d, &kLayout);
  if (status != 0) return nuo_dft_method_fail(d, &kLayout, status);
  auto *st = static_cast<nuo_dft_bluestein_state *>(d->method_private);
  const int64_t n = d->length;
  st->m = convolution_length(n);
  const int64_t m = st->m;
  nuo_dft_child_params params = {};
  std::memcpy(params.name, "1D_BLU|m\0\0", NUO_DFT_NAME_LENGTH);
  params.stride = 1;
  params.transforms = 1;
  params.thread_limit = d->threads;
  params.placement = NUO_DFT_INPLACE;
  status = nuo_dft_child_build(d, &st->child, BP<T>::create, m, d->context, &params);
  if (status != 0) return nuo_dft_method_fail(d, &kLayout, status);

  const int64_t bytes = 2 * m * static_cast<int64_t>(sizeof(Cx<T>));
  st->chirp = nuo_dft_malloc(static_cast<uint64_t>(bytes), 4096, nuo_dft_method_arena(d));
  if (st->chirp == nullptr) return nuo_dft_method_fail(d, &kLayout, NUO_DFT_ERR_MEMORY);
  st->filter = static_cast<Cx<T> *>(st->chirp) + m;
  fill_tables<T>(st, n);
  const int64_t half = bytes / 2;
  if (nuo_serv_copy_bounded(st->filter, half, st->chirp, half) != 0)
    return nuo_dft_method_fail(d, &kLayout, NUO_DFT_ERR_UNSUPPORTED);
  status = st->child->compute_forward(st->child, st->filter, nullptr, nullptr, nullptr, 0);
  if (status != 0) return nuo_dft_method_fail(d, &kLayout, status);
  scale_filter<T>(st);
  auto *chirp = static_cast<Cx<T> *>(st->chirp);
  for (int64_t k = 0; k < m; ++k) chirp[k].im = -chirp[k].im;
  if (d->domain == NUO_DFT_COMPLEX) set_vectors<T>(d, true);
  return nuo_dft_method_install(d, forward, backward);
}

template <class T>
int32_t release(const nuo_dft_method_record *self, nuo_dft_descriptor *d) {
  const int32_t st = nuo_dft_method_release(self, d, &kLayout);
  if (st == 0) set_vectors<T>(d, false);
  return st;
}

// ---- Pass bodies -----------------------------------------------------------------------

template <class T>
struct View {
  const nuo_dft_pass_context *ctx;
  const nuo_dft_bluestein_state *st;
  int64_t n, m;
  Cx<T> *work;
  const Cx<T> *chirp, *filter;
  explicit View(void *context)
      : ctx(static_cast<const nuo_dft_pass_context *>(context)),
        st(static_cast<const nuo_dft_bluestein_state *>(ctx->descriptor->method_private)),
        n(ctx->descriptor->length),
        m(st->m),
        work(static_cast<Cx<T> *>(ctx->buffer)),
        chirp(static_cast<const Cx<T> *>(st->chirp)),
        filter(static_cast<const Cx<T> *>(st->filter)) {}
  bool forward() const { return ctx->direction == 0; }
  template <class E>
  const E *in() const { return static_cast<const E *>(ctx->input); }
  template <class E>
  E *out() const { return static_cast<E *>(ctx->output); }
};

// Items [lo, hi) of a thread: groups of g consecutive items shared by the
// thread-share rule, the last group cut at N.
struct Range {
  int64_t lo, hi;
};
Range range(int64_t items, int64_t g, int32_t index, int32_t threads) {
  const nuo_dft_share s = nuo_dft_thread_share((items + g - 1) / g, index, threads);
  const int64_t lo = s.first * g, hi = (s.first + s.count) * g;
  return {lo < items ? lo : items, hi < items ? hi : items};
}

enum Pass { kPremulC, kPremulR, kPremulCce, kZeroTail, kFilter, kPostmulC, kPostmulCce, kPostmulR };

template <class T, Pass P>
int32_t body(int32_t index, int32_t threads, void *context) {
  const View<T> v(context);
  const int64_t n = v.n;
  const bool fwd = v.forward();
  const T s = BP<T>::scale(v.ctx->descriptor, v.ctx->direction);
  if constexpr (P == kPremulC) {
    const Range r = range(n, BP<T>::kGroupC, index, threads);
    const Cx<T> *x = v.template in<Cx<T>>();
    for (int64_t j = r.lo; j < r.hi; ++j) v.work[j] = mul(fwd ? v.chirp[j] : conj(v.chirp[j]), x[j]);
  } else if constexpr (P == kPremulR) {
    const Range r = range(n, BP<T>::kGroupR, index, threads);
    const T *x = v.template in<T>();
    for (int64_t j = r.lo; j < r.hi; ++j) v.work[j] = {x[j] * v.chirp[j].re, x[j] * v.chirp[j].im};
  } else if constexpr (P == kPremulCce) {
    const Range r = range(n, BP<T>::kGroupC, index, threads);
    const Cx<T> *x = v.template in<Cx<T>>();
    for (int64_t j = r.lo; j < r.hi; ++j) {
      const Cx<T> e = j <= n / 2 ? x[j] : conj(x[n - j]);
      v.work[j] = mul(conj(v.chirp[j]), e);
    }
  } else if constexpr (P == kZeroTail) {
    const Range r = range(v.m - n, BP<T>::kGroupC, index, threads);
    for (int64_t j = r.lo; j < r.hi; ++j) v.work[n + j] = {T(0), T(0)};
  } else if constexpr (P == kFilter) {
    const Range r = range(v.m, BP<T>::kGroupC, index, threads);
    for (int64_t j = r.lo; j < r.hi; ++j) v.work[j] = mul(fwd ? v.filter[j] : conj(v.filter[j]), v.work[j]);
  } else if constexpr (P == kPostmulC || P == kPostmulCce) {
    const int64_t items = P == kPostmulC ? n : n / 2 + 1;
    const Range r = range(items, BP<T>::kGroupC, index, threads);
    Cx<T> *y = v.template out<Cx<T>>();
    for (int64_t k = r.lo; k < r.hi; ++k) {
      const Cx<T> w = {s * v.work[k].re, s * v.work[k].im};
      y[k] = mul(fwd ? v.chirp[k] : conj(v.chirp[k]), w);
    }
  } else {
    const Range r = range(n, BP<T>::kGroupC, index, threads);
    T *y = v.template out<T>();
    for (int64_t k = r.lo; k < r.hi; ++k) {
      const Cx<T> u = {s * v.chirp[k].re, s * -v.chirp[k].im};
      y[k] = v.work[k].re * u.re - v.work[k].im * u.im;
    }
  }
  return 0;
}

// ---- Compute functions -----------------------------------------------------------------

// `count` transforms from the positions ip and op on, advancing by the
// descriptor's distances.
template <class T>
int32_t run(nuo_dft_descriptor *d, char *ip, char *op, int64_t count, uint64_t work_area, int32_t dir) {
  const auto *st = static_cast<const nuo_dft_bluestein_state *>(d->method_private);
  const bool real = d->domain == NUO_DFT_REAL;
  const int64_t cbytes = 2 * static_cast<int64_t>(sizeof(T));
  const int64_t in_bytes = real && dir == 0 ? cbytes / 2 : cbytes;
  const int64_t out_bytes = real && dir == 1 ? cbytes / 2 : cbytes;
  nuo_dft_parallel_body first, last;
  if (!real) {
    first = body<T, kPremulC>;
    last = body<T, kPostmulC>;
  } else if (dir == 0) {
    first = body<T, kPremulR>;
    last = body<T, kPostmulCce>;
  } else {
    first = body<T, kPremulCce>;
    last = body<T, kPostmulR>;
  }
  uint64_t area = work_area;
  void *work = nuo_dft_workspace_alloc(static_cast<uint64_t>(st->m * cbytes), 4096, &area);
  if (work == nullptr) return NUO_DFT_ERR_MEMORY;
  auto give_back = [&] {
    if (work_area == 0) nuo_dft_workspace_free(work);
  };
  nuo_dft_pass_context ctx = {d, nullptr, nullptr, work, dir};
  const int32_t threads = d->threads;
  const nuo_dft_service_table *svc = d->services;
  nuo_dft_descriptor *child = st->child;
  // One thread runs a pass body directly: the region would run that one
  // body on the calling thread all the same.
  auto pass = [&](nuo_dft_parallel_body b) {
    if (threads <= 1)
      b(0, 1, &ctx);
    else
      svc->parallel_for(threads, b, &ctx);
  };
  for (int64_t t = 0; t < count; ++t) {
    ctx.input = ip;
    ctx.output = op;
    pass(first);
    pass(body<T, kZeroTail>);
    int32_t status = child->compute_forward(child, work, nullptr, nullptr, nullptr, 0);
    if (status == 0) {
      pass(body<T, kFilter>);
      status = child->compute_backward(child, work, nullptr, nullptr, nullptr, 0);
    }
    if (status != 0) {
      give_back();
      return status;
    }
    pass(last);
    ip += d->input_distance * in_bytes;
    op += d->output_distance * out_bytes;
  }
  give_back();
  return 0;
}

template <class T>
int32_t compute(nuo_dft_descriptor *d, void *input, void *output, uint64_t work_area, int32_t dir) {
  const bool real = d->domain == NUO_DFT_REAL;
  const int64_t cbytes = 2 * static_cast<int64_t>(sizeof(T));
  const int64_t in_bytes = real && dir == 0 ? cbytes / 2 : cbytes;
  const int64_t out_bytes = real && dir == 1 ? cbytes / 2 : cbytes;
  char *ip = static_cast<char *>(input) + d->input_offset * in_bytes;
  char *op = output != nullptr && output != input ? static_cast<char *>(output) + d->output_offset * out_bytes : ip;
  return run<T>(d, ip, op, d->transform_count, work_area, dir);
}

// Vector callbacks of a complex descriptor that Bluestein owns: one
// contiguous vector from in to out (in place when equal), so that the
// large-length transforms can take such a descriptor as a child.
template <class T, int32_t Dir>
int32_t vector(void *in, void *out, nuo_dft_descriptor *record, void *) {
  return run<T>(record, static_cast<char *>(in), static_cast<char *>(out), 1, 0, Dir);
}

template <class T>
void set_vectors(nuo_dft_descriptor *d, bool on) {
  const nuo_dft_vector_fn f = on ? vector<T, 0> : nullptr, b = on ? vector<T, 1> : nullptr;
  if (sizeof(T) == 8) {
    d->complex_forward_d = f;
    d->complex_backward_d = b;
  } else {
    d->complex_forward_s = f;
    d->complex_backward_s = b;
  }
}

template <class T>
int32_t fwd(nuo_dft_descriptor *d, void *a, void *b, void *, void *, uint64_t w) {
  return compute<T>(d, a, b, w, 0);
}
template <class T>
int32_t bwd(nuo_dft_descriptor *d, void *a, void *b, void *, void *, uint64_t w) {
  return compute<T>(d, a, b, w, 1);
}
// The second copy's own compute functions (same behaviour, own addresses).
template <class T>
int32_t fwd2(nuo_dft_descriptor *d, void *a, void *b, void *, void *, uint64_t w) {
  return compute<T>(d, a, b, w, 0);
}
template <class T>
int32_t bwd2(nuo_dft_descriptor *d, void *a, void *b, void *, void *, uint64_t w) {
  return compute<T>(d, a, b, w, 1);
}

// ---- Gates --------------------------------------------------------------------------------
// The complex lists offer a length to Bluestein only where nothing else can
// serve it: rank 1, beyond the primitives' limits, and without a useful split
// for the large-length transforms.
template <class T>
bool complex_gate(const nuo_dft_descriptor *d) {
  return d->rank == 1 && over_limit<T>(d->length) && nuo_dft_large_split(d->length) <= 1;
}
// The real lists: one-dimensional real lengths beyond the limits.
template <class T>
bool real_gate(const nuo_dft_descriptor *d) {
  return d->rank == 1 && over_limit<T>(d->length);
}

void release_slot_d(const nuo_dft_method_record *self, nuo_dft_descriptor *d) { nuo_dft_bluestein_release_d(self, d); }
void release_slot_s(const nuo_dft_method_record *self, nuo_dft_descriptor *d) { nuo_dft_bluestein_release_s(self, d); }
void release2_slot_d(const nuo_dft_method_record *self, nuo_dft_descriptor *d) { nuo_dft_bluestein2_release_d(self, d); }
void release2_slot_s(const nuo_dft_method_record *self, nuo_dft_descriptor *d) { nuo_dft_bluestein2_release_s(self, d); }

int32_t gate_d(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return complex_gate<double>(d) ? nuo_dft_bluestein_commit_d(&nuo_dft_bluestein_method_d, d) : NUO_DFT_DECLINE;
}
int32_t gate_s(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return complex_gate<float>(d) ? nuo_dft_bluestein_commit_s(&nuo_dft_bluestein_method_s, d) : NUO_DFT_DECLINE;
}
int32_t gate2_d(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return real_gate<double>(d) ? nuo_dft_bluestein2_commit_d(&nuo_dft_bluestein2_method_d, d) : NUO_DFT_DECLINE;
}
int32_t gate2_s(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return real_gate<float>(d) ? nuo_dft_bluestein2_commit_s(&nuo_dft_bluestein2_method_s, d) : NUO_DFT_DECLINE;
}

}  // namespace
}  // namespace nuo::dft::bluestein

using namespace nuo::dft::bluestein;

extern "C" {

const nuo_dft_method_record nuo_dft_bluestein_method_d = {nuo_dft_bluestein_commit_d, release_slot_d};
const nuo_dft_method_record nuo_dft_bluestein_method_s = {nuo_dft_bluestein_commit_s, release_slot_s};
const nuo_dft_method_record nuo_dft_bluestein2_method_d = {nuo_dft_bluestein2_commit_d, release2_slot_d};
const nuo_dft_method_record nuo_dft_bluestein2_method_s = {nuo_dft_bluestein2_commit_s, release2_slot_s};
const nuo_dft_method_record nuo_dft_bluestein_gate_d = {gate_d, nullptr};
const nuo_dft_method_record nuo_dft_bluestein_gate_s = {gate_s, nullptr};
const nuo_dft_method_record nuo_dft_bluestein2_gate_d = {gate2_d, nullptr};
const nuo_dft_method_record nuo_dft_bluestein2_gate_s = {gate2_s, nullptr};

int32_t nuo_dft_bluestein_commit_d(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return commit<double>(&nuo_dft_bluestein_method_d, d, nuo_dft_bluestein_fwd_d, nuo_dft_bluestein_bwd_d);
}
int32_t nuo_dft_bluestein_commit_s(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return commit<float>(&nuo_dft_bluestein_method_s, d, nuo_dft_bluestein_fwd_s, nuo_dft_bluestein_bwd_s);
}
int32_t nuo_dft_bluestein2_commit_d(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return commit<double>(&nuo_dft_bluestein2_method_d, d, nuo_dft_bluestein2_fwd_d, nuo_dft_bluestein2_bwd_d);
}
int32_t nuo_dft_bluestein2_commit_s(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return commit<float>(&nuo_dft_bluestein2_method_s, d, nuo_dft_bluestein2_fwd_s, nuo_dft_bluestein2_bwd_s);
}

int32_t nuo_dft_bluestein_release_d(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return release<double>(&nuo_dft_bluestein_method_d, d);
}
int32_t nuo_dft_bluestein_release_s(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return release<float>(&nuo_dft_bluestein_method_s, d);
}
int32_t nuo_dft_bluestein2_release_d(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return release<double>(&nuo_dft_bluestein2_method_d, d);
}
int32_t nuo_dft_bluestein2_release_s(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return release<float>(&nuo_dft_bluestein2_method_s, d);
}

int32_t nuo_dft_bluestein_fwd_d(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w) {
  return fwd<double>(d, a, b, c, e, w);
}
int32_t nuo_dft_bluestein_bwd_d(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w) {
  return bwd<double>(d, a, b, c, e, w);
}
int32_t nuo_dft_bluestein_fwd_s(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w) {
  return fwd<float>(d, a, b, c, e, w);
}
int32_t nuo_dft_bluestein_bwd_s(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w) {
  return bwd<float>(d, a, b, c, e, w);
}
int32_t nuo_dft_bluestein2_fwd_d(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w) {
  return fwd2<double>(d, a, b, c, e, w);
}
int32_t nuo_dft_bluestein2_bwd_d(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w) {
  return bwd2<double>(d, a, b, c, e, w);
}
int32_t nuo_dft_bluestein2_fwd_s(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w) {
  return fwd2<float>(d, a, b, c, e, w);
}
int32_t nuo_dft_bluestein2_bwd_s(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w) {
  return bwd2<float>(d, a, b, c, e, w);
}

#define NUO_BLUESTEIN_BODIES(suffix, T)                                                                        \
  int32_t nuo_dft_bluestein_premul_c_##suffix(int32_t i, int32_t n, void *c) { return body<T, kPremulC>(i, n, c); } \
  int32_t nuo_dft_bluestein_premul_r_##suffix(int32_t i, int32_t n, void *c) { return body<T, kPremulR>(i, n, c); } \
  int32_t nuo_dft_bluestein_premul_cce_##suffix(int32_t i, int32_t n, void *c) {                                 \
    return body<T, kPremulCce>(i, n, c);                                                                        \
  }                                                                                                             \
  int32_t nuo_dft_bluestein_zero_tail_##suffix(int32_t i, int32_t n, void *c) { return body<T, kZeroTail>(i, n, c); } \
  int32_t nuo_dft_bluestein_filter_##suffix(int32_t i, int32_t n, void *c) { return body<T, kFilter>(i, n, c); }   \
  int32_t nuo_dft_bluestein_postmul_c_##suffix(int32_t i, int32_t n, void *c) { return body<T, kPostmulC>(i, n, c); } \
  int32_t nuo_dft_bluestein_postmul_cce_##suffix(int32_t i, int32_t n, void *c) {                                \
    return body<T, kPostmulCce>(i, n, c);                                                                       \
  }                                                                                                             \
  int32_t nuo_dft_bluestein_postmul_r_##suffix(int32_t i, int32_t n, void *c) { return body<T, kPostmulR>(i, n, c); }

NUO_BLUESTEIN_BODIES(d, double)
NUO_BLUESTEIN_BODIES(s, float)
#undef NUO_BLUESTEIN_BODIES

}  // extern "C"
