// Two-dimensional real transforms of N0 x N1 (N0 the unit-stride dimension)
// built from six one-dimensional children, in one parallel region of two
// passes with the region's barrier between them.
//
// Forward: every row of N0 reals becomes its W = N0/2 + 1 complex values
// (rows shared among the threads); then the W complex columns of N1 values
// are transformed g adjacent columns per child call (g = 4 double, 8
// single), the W mod g columns after the last full group one at a time in a
// small staging buffer.
// Backward: the columns first. The last group of columns always holds the
// Nyquist column N0/2, which has no room in a row of N0 reals: thread 0
// stages that group, writes its ordinary columns back into the rows and the
// real part of the Nyquist term into real slot 1 of every row, so that each
// row holds the packed layout (format 56) the backward real row child takes
// in place. Then the rows.
//
// Only the column children carry the user's scales, which the acceptance
// restricts to 1, so the result is never scaled twice.
#include <cstddef>

#include "dft/memory/memory.h"
#include "dft/methods/methods.h"
#include "dft/methods/real_nd.h"

namespace {

using namespace nuo::dft::methods;

struct R2dD : RealPrecD {
  static constexpr int64_t kGroup = 4;     // columns per column-child call
  static constexpr int64_t kCapShift = 3;  // thread cap N0/8 + 1
};
struct R2dS : RealPrecS {
  static constexpr int64_t kGroup = 8;
  static constexpr int64_t kCapShift = 4;
};

constexpr int64_t kFrameBytes = kRealFrameBytes;
// The scale both user scales must equal: the creators' default.
constexpr double kScale = 1.0;

inline int32_t fwd(nuo_dft_descriptor *c, void *a, void *b) { return run_forward(c, a, b); }
inline int32_t bwd(nuo_dft_descriptor *c, void *a, void *b) { return run_backward(c, a, b); }

struct Shape {
  uint64_t n0, n1;
  int64_t is1, os1, w;
};

Shape shape_of(const nuo_dft_descriptor *d) {
  const nuo_dft_dim &a = d->committed_dims.entries[0], &b = d->committed_dims.entries[1];
  return {static_cast<uint64_t>(a.n), static_cast<uint64_t>(b.n), b.in, b.out, a.n / 2 + 1};
}

// The two layouts of the second dimension's strides (unsigned, so a
// negative stride counts as a very large one): forward reads N0 reals and
// writes W complex values per row, backward the other way round.
bool forward_layout(const Shape &s) {
  return static_cast<uint64_t>(s.is1) >= s.n0 && static_cast<uint64_t>(s.os1) >= static_cast<uint64_t>(s.w);
}
bool backward_layout(const Shape &s) {
  return static_cast<uint64_t>(s.os1) >= s.n0 && s.os1 % 2 == 0 &&
         static_cast<uint64_t>(s.is1) >= static_cast<uint64_t>(s.w);
}

bool accepts(const nuo_dft_descriptor *d) {
  if (d->domain != NUO_DFT_REAL || d->conjugate_even_storage != NUO_DFT_COMPLEX_COMPLEX) return false;
  if (!(d->user_forward_scale == kScale) || !(d->user_backward_scale == kScale)) return false;
  if (d->rank != 2 || d->committed_dims.entries == nullptr) return false;
  if (d->committed_batch.count < 1 || d->committed_batch.entries == nullptr ||
      d->committed_batch.entries[0].n != 1)
    return false;
  const nuo_dft_dim &a = d->committed_dims.entries[0];
  if (a.in != 1 || a.out != 1) return false;
  const Shape s = shape_of(d);
  if (s.n0 < 16 || s.n1 < 16 || s.n0 % 2 != 0) return false;
  return forward_layout(s) || backward_layout(s);
}

const nuo_dft_private_layout kLayout = {
    sizeof(nuo_dft_r2d_state),
    64,
    1,
    6,
    {offsetof(nuo_dft_r2d_state, f1d), offsetof(nuo_dft_r2d_state, f2d), offsetof(nuo_dft_r2d_state, f2dt),
     offsetof(nuo_dft_r2d_state, b1d), offsetof(nuo_dft_r2d_state, b2d), offsetof(nuo_dft_r2d_state, b2dt)},
    0,
    {},
};

template <class Tr>
int32_t children(nuo_dft_descriptor *d, nuo_dft_r2d_state *rec) {
  const Shape s = shape_of(d);
  const int64_t g = Tr::kGroup;
  const uint32_t in_place = NUO_DFT_INPLACE;
  const int32_t F = NUO_DFT_CHILD_FORWARD_SCALE, B = NUO_DFT_CHILD_BACKWARD_SCALE;
  const int64_t n0 = static_cast<int64_t>(s.n0), n1 = static_cast<int64_t>(s.n1);
  const RealChild rows[6] = {
      {"2D_R|f1d", true, n0, NUO_DFT_COMPLEX_COMPLEX, 0, 0, 1, 1, 1, 0, d->placement},
      {"2D_R|f2d", false, n1, 0, 0, F, s.os1, s.os1, g, 1, in_place},
      {"2D_R|f2dt", false, n1, 0, 0, F, 1, 1, 1, 0, in_place},
      {"2D_R|b1d", true, n0, NUO_DFT_COMPLEX_REAL, NUO_DFT_PACK_56, 0, 1, 1, 1, 0, in_place},
      {"2D_R|b2d", false, n1, 0, 0, B, s.is1, s.os1 / 2, g, 1, d->placement},
      {"2D_R|b2dt", false, n1, 0, 0, B, 1, 1, 1, 0, in_place},
  };
  nuo_dft_descriptor **slots[6] = {&rec->f1d, &rec->f2d, &rec->f2dt, &rec->b1d, &rec->b2d, &rec->b2dt};
  for (int32_t i = 0; i < 6; ++i) {
    const int32_t st = build_real_child<Tr>(d, slots[i], rows[i], d->context);
    if (st != 0) return st;
  }
  return 0;
}

// Threads: at most one per pair of column groups plus one and one per row;
// the group of threads sharing a cache when the data fit half their caches,
// one thread when they fit half of one.
template <class Tr>
void cap_threads(nuo_dft_descriptor *d) {
  const Shape s = shape_of(d);
  uint64_t t = (s.n0 >> Tr::kCapShift) + 1;
  if (s.n1 < t) t = s.n1;
  const nuo_dft_service_table *svc = d->services;
  const int64_t S = svc != nullptr && svc->group_size != nullptr ? svc->group_size() : 1;
  const int64_t K = svc != nullptr && svc->cache_bytes != nullptr ? svc->cache_bytes(1) : 0;
  int64_t bytes = static_cast<int64_t>(s.n0 * s.n1) * Tr::kReal;
  if (d->placement != NUO_DFT_INPLACE) bytes *= 2;
  if (bytes <= S * K / 2 && static_cast<uint64_t>(S) < t) t = static_cast<uint64_t>(S);
  if (bytes <= K / 2) t = 1;
  if (t < static_cast<uint64_t>(d->threads)) d->threads = static_cast<int32_t>(t);
}

template <class Tr>
int32_t commit(const nuo_dft_method_record *self, nuo_dft_descriptor *d, nuo_dft_compute_fn f,
               nuo_dft_compute_fn b) {
  if (!accepts(d)) return NUO_DFT_DECLINE;
  int32_t st = nuo_dft_method_take(self, d, &kLayout);
  if (st != 0) return nuo_dft_method_fail(d, &kLayout, st);
  cap_threads<Tr>(d);
  st = children<Tr>(d, static_cast<nuo_dft_r2d_state *>(d->method_private));
  if (st != 0) return nuo_dft_method_fail(d, &kLayout, st);
  return nuo_dft_method_install(d, f, b);
}

// A staging buffer of `columns` vectors of N1 + g complex values: from the
// frame area when it fits, else from the workspace hook.
struct Stage {
  alignas(4096) unsigned char frame[kFrameBytes];
  void *p = nullptr;
  bool hook = false;
  void *take(int64_t bytes) {
    hook = bytes >= kFrameBytes;
    p = hook ? nuo_dft_workspace_alloc(static_cast<uint64_t>(bytes), 4096, nullptr) : frame;
    return p;
  }
  ~Stage() {
    if (hook && p != nullptr) nuo_dft_workspace_free(p);
  }
};

template <class Tr>
int32_t fwd_body(nuo_dft_pass_barrier *all, int32_t t, int32_t T, void *context) {
  const auto *ctx = static_cast<const nuo_dft_pass_context *>(context);
  nuo_dft_descriptor *d = ctx->descriptor;
  const auto *rec = static_cast<const nuo_dft_r2d_state *>(d->method_private);
  const Shape s = shape_of(d);
  const int64_t R = Tr::kReal, C = Tr::kComplex, g = Tr::kGroup, n1 = static_cast<int64_t>(s.n1);
  int32_t st = 0;
  const nuo_dft_share rows = nuo_dft_thread_share(n1, t, T);
  for (int64_t j = rows.first; j < rows.first + rows.count && st == 0; ++j)
    st = fwd(rec->f1d, at(ctx->input, j * s.is1, R), at(ctx->output, j * s.os1, C));
  if (T != 1) nuo_dft_barrier_wait(all, t, T);
  if (st != 0) return st;
  const nuo_dft_share groups = nuo_dft_balanced_share((s.w + g - 1) / g, t, T);
  int64_t k = g * groups.first, count = g * groups.count;
  const int64_t L = s.w % g;
  if (L != 0 && k + count > s.w) count -= g - L;
  const int64_t end = k + count;
  for (; k + g <= end; k += g) {
    st = fwd(rec->f2d, at(ctx->output, k, C), nullptr);
    if (st != 0) return st;
  }
  if (k >= end) return 0;
  // The last L columns, through the staging buffer.
  const int64_t ld = n1 + g, left = end - k;
  Stage stage;
  void *buf = stage.take(left * ld * C);
  if (buf == nullptr) return NUO_DFT_ERR_MEMORY;
  Tr::gather(n1, left, buf, ld, at(ctx->output, k, C), s.os1);
  for (int64_t i = 0; i < left && st == 0; ++i) st = fwd(rec->f2dt, at(buf, i * ld, C), nullptr);
  Tr::scatter(n1, left, buf, ld, at(ctx->output, k, C), s.os1);
  return st;
}

template <class Tr>
int32_t bwd_body(nuo_dft_pass_barrier *all, int32_t t, int32_t T, void *context) {
  using Real = typename Tr::Real;
  const auto *ctx = static_cast<const nuo_dft_pass_context *>(context);
  nuo_dft_descriptor *d = ctx->descriptor;
  const auto *rec = static_cast<const nuo_dft_r2d_state *>(d->method_private);
  const Shape s = shape_of(d);
  const int64_t R = Tr::kReal, C = Tr::kComplex, g = Tr::kGroup, n1 = static_cast<int64_t>(s.n1);
  const int64_t b = s.w % g != 0 ? s.w % g : g;  // the last group, Nyquist column included
  const int64_t u = s.w - b;
  int32_t st = 0;
  const nuo_dft_share groups = nuo_dft_balanced_share(u / g, t, T);
  for (int64_t q = groups.first; q < groups.first + groups.count && st == 0; ++q)
    st = bwd(rec->b2d, at(ctx->input, g * q, C), at(ctx->output, g * q, C));
  if (t == 0 && st == 0) {
    const int64_t ld = n1 + g;
    Stage stage;
    void *buf = stage.take(b * ld * C);
    if (buf == nullptr) {
      st = NUO_DFT_ERR_MEMORY;
    } else {
      Tr::gather(n1, b, buf, ld, at(ctx->input, u, C), s.is1);
      for (int64_t i = 0; i < b && st == 0; ++i) st = bwd(rec->b2dt, at(buf, i * ld, C), nullptr);
      if (st == 0) {
        if (b > 1) Tr::scatter(n1, b - 1, buf, ld, at(ctx->output, u, C), s.os1 / 2);
        // Column 0 is in place (written above or by this thread's first
        // group), so slot 1 of every row may now take the Nyquist term.
        const Real *nyq = reinterpret_cast<const Real *>(at(buf, (b - 1) * ld, C));
        Real *out = static_cast<Real *>(ctx->output);
        for (int64_t j = 0; j < n1; ++j) out[j * s.os1 + 1] = nyq[2 * j];
      }
    }
  }
  if (T != 1) nuo_dft_barrier_wait(all, t, T);
  if (st != 0) return st;
  const nuo_dft_share rows = nuo_dft_thread_share(n1, t, T);
  for (int64_t j = rows.first; j < rows.first + rows.count && st == 0; ++j)
    st = bwd(rec->b1d, at(ctx->output, j * s.os1, R), nullptr);
  return st;
}

// The compute functions: bases by the direction's sides (input offset in
// elements of the input side, output offset of the output side), a check
// that the strides fit the direction's layout before any data are touched,
// and one region of the chosen thread count.
template <class Tr>
int32_t compute(nuo_dft_descriptor *d, void *a, void *b, bool forward, nuo_dft_barrier_body body) {
  const Shape s = shape_of(d);
  if (!(forward ? forward_layout(s) : backward_layout(s))) return NUO_DFT_ERR_INVALID;
  void *in, *out;
  real_bases<Tr>(d, a, b, forward, &in, &out);
  nuo_dft_pass_context ctx = {d, in, out, nullptr, forward ? 0 : 1};
  return d->services->parallel_barrier(d->threads > 0 ? d->threads : 1, body, &ctx);
}

// The gate: more than 65536 elements. Up to 256 x 256 the commit's
// two-dimensional operations are as fast or faster on one thread, and the
// method cuts such data to one thread anyway. Asked for one thread, at most
// 2^22 elements: beyond, the method's staged columns cost as much as they
// save. Commit road time over method time on one thread (quiet machine, one
// core, medians of 3), double / single: 1024^2 1.10 / 1.29, 4096^2 0.98 /
// 0.98; on four threads the method runs 4096^2 3.4 / 3.0 times faster than
// on one.
bool gate_ok(const nuo_dft_descriptor *d) { return real_gate_ok(d, 2, 65536, uint64_t{1} << 22); }

void release_slot_d(const nuo_dft_method_record *self, nuo_dft_descriptor *d) { nuo_dft_r2d_release_d(self, d); }
void release_slot_s(const nuo_dft_method_record *self, nuo_dft_descriptor *d) { nuo_dft_r2d_release_s(self, d); }
int32_t gate_d(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return gate_ok(d) ? nuo_dft_r2d_commit_d(&nuo_dft_r2d_method_d, d) : NUO_DFT_DECLINE;
}
int32_t gate_s(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return gate_ok(d) ? nuo_dft_r2d_commit_s(&nuo_dft_r2d_method_s, d) : NUO_DFT_DECLINE;
}

}  // namespace

extern "C" {

const nuo_dft_method_record nuo_dft_r2d_method_d = {nuo_dft_r2d_commit_d, release_slot_d};
const nuo_dft_method_record nuo_dft_r2d_method_s = {nuo_dft_r2d_commit_s, release_slot_s};
const nuo_dft_method_record nuo_dft_r2d_gate_d = {gate_d, nullptr};
const nuo_dft_method_record nuo_dft_r2d_gate_s = {gate_s, nullptr};

#define NUO_R2D_ENTRIES(suffix, Tr)                                                                            \
  int32_t nuo_dft_r2d_commit_##suffix(const nuo_dft_method_record *self, nuo_dft_descriptor *d) {              \
    return commit<Tr>(self, d, nuo_dft_r2d_fwd_##suffix, nuo_dft_r2d_bwd_##suffix);                            \
  }                                                                                                             \
  int32_t nuo_dft_r2d_release_##suffix(const nuo_dft_method_record *self, nuo_dft_descriptor *d) {             \
    return nuo_dft_method_release(self, d, &kLayout);                                                           \
  }                                                                                                             \
  int32_t nuo_dft_r2d_fwd_body_##suffix(nuo_dft_pass_barrier *b, int32_t t, int32_t threads, void *context) {  \
    return fwd_body<Tr>(b, t, threads, context);                                                                \
  }                                                                                                             \
  int32_t nuo_dft_r2d_bwd_body_##suffix(nuo_dft_pass_barrier *b, int32_t t, int32_t threads, void *context) {  \
    return bwd_body<Tr>(b, t, threads, context);                                                                \
  }                                                                                                             \
  int32_t nuo_dft_r2d_fwd_##suffix(nuo_dft_descriptor *d, void *a, void *b, void *, void *, uint64_t) {        \
    return compute<Tr>(d, a, b, true, nuo_dft_r2d_fwd_body_##suffix);                                          \
  }                                                                                                             \
  int32_t nuo_dft_r2d_bwd_##suffix(nuo_dft_descriptor *d, void *a, void *b, void *, void *, uint64_t) {        \
    return compute<Tr>(d, a, b, false, nuo_dft_r2d_bwd_body_##suffix);                                         \
  }
NUO_R2D_ENTRIES(d, R2dD)
NUO_R2D_ENTRIES(s, R2dS)
#undef NUO_R2D_ENTRIES

}  // extern "C"
