// Four- and three-dimensional complex transforms built from one-dimensional
// children. A transform is done as passes over its planes (dimensions 1 and
// 2 together) and then over the lines of each higher dimension, in one
// parallel region whose threads meet at a barrier between the passes. A plane
// is done by one thread, or by a group of threads that meet at their group's
// barrier between the row and the column phase: groups form when there are
// fewer planes than threads or when the planes in flight would not fit the
// cache. Lines of a higher dimension are strided far apart in memory, so the
// line routine stages a few adjacent columns at a time in a small contiguous
// buffer and transforms them there.
//
// Only the last child (the highest dimension's line) carries the user's
// scale, so the result is scaled exactly once.
#include <cstddef>
#include <cstring>

#include "dft/memory/memory.h"
#include "dft/methods/methods.h"
#include "dft/methods/protocol.h"
#include "dft/movement/movement.h"

namespace {

struct CndD {
  static constexpr int64_t kElement = 16;
  static constexpr int64_t kColumns = 4;   // column group of the plane pass
  // Columns per staging round of the line routine: sixteen, so that each
  // line's write-back covers four whole cache lines in turn; with eight,
  // one thread took 1.16-1.28 of the time (3-D 64^3, 128^3, 256^3 and 4-D
  // 16^4, 32^4, alternating runs on one core of an AMD EPYC, Zen 5 class).
  static constexpr int64_t kLine = 16;
  static constexpr int64_t kPad = 4;       // elements between staged vectors
  static constexpr int64_t kCapA = 4, kCapB = 8;
  static constexpr nuo_dft_child_creator create = nuo_dft_create_d_c_1d;
  static void gather(int64_t m, int64_t n, void *dst, int64_t ld, const void *src, int64_t inc) {
    nuo_dft_gather2d_z(m, n, dst, ld, src, inc, 1);
  }
  static void scatter(int64_t m, int64_t n, const void *src, int64_t ld, void *dst, int64_t inc) {
    nuo_dft_scatter2d_z(m, n, src, ld, dst, inc, 1);
  }
};
struct CndS {
  static constexpr int64_t kElement = 8;
  static constexpr int64_t kColumns = 8;
  static constexpr int64_t kLine = 16;
  static constexpr int64_t kPad = 8;
  static constexpr int64_t kCapA = 8, kCapB = 16;
  static constexpr nuo_dft_child_creator create = nuo_dft_create_s_c_1d;
  static void gather(int64_t m, int64_t n, void *dst, int64_t ld, const void *src, int64_t inc) {
    nuo_dft_gather2d_c(m, n, dst, ld, src, inc, 1);
  }
  static void scatter(int64_t m, int64_t n, const void *src, int64_t ld, void *dst, int64_t inc) {
    nuo_dft_scatter2d_c(m, n, src, ld, dst, inc, 1);
  }
};

constexpr int64_t kFrameBytes = 16384;

inline char *at(void *base, int64_t elements, int64_t element_bytes) {
  return static_cast<char *>(base) + elements * element_bytes;
}

inline int32_t run(nuo_dft_descriptor *child, int32_t direction, void *in, void *out) {
  const nuo_dft_compute_fn fn = direction == 0 ? child->compute_forward : child->compute_backward;
  return fn(child, in, out, nullptr, nullptr, 0);
}

// The committed shape, dimension 1 first (unit stride).
struct Shape {
  int64_t n[4], is[4], os[4];
  int64_t howmany, idist, odist;
};

Shape shape_of(const nuo_dft_descriptor *d) {
  Shape s = {};
  for (int32_t k = 0; k < 4; ++k) {
    s.n[k] = 1;
    s.is[k] = 0;
    s.os[k] = 0;
  }
  for (int32_t k = 0; k < d->rank && k < 4; ++k) {
    const nuo_dft_dim &e = d->committed_dims.entries[k];
    s.n[k] = e.n;
    s.is[k] = e.in;
    s.os[k] = e.out;
  }
  const nuo_dft_dim &b = d->committed_batch.entries[0];
  s.howmany = b.n;
  s.idist = b.in;
  s.odist = b.out;
  return s;
}

// The column range [first, end) of a share of groups of `group` columns
// among N1 columns: the last group is cut at N1.
inline void column_range(nuo_dft_share sh, int64_t group, int64_t n1, int64_t *first, int64_t *end) {
  int64_t f = group * sh.first, count = group * sh.count;
  const int64_t tail = n1 % group;
  if (tail != 0 && f + count > n1) {
    count -= group - tail;
    if (count < 0) count = 0;
  }
  *first = f;
  *end = f + count;
}

// ---- Plane and line routines ---------------------------------------------------------

template <class Tr>
int32_t plane(nuo_dft_descriptor *d, nuo_dft_pass_barrier *group, int32_t members, int32_t rank, int32_t dir,
              void *in, void *out) {
  auto *const *ch = static_cast<nuo_dft_descriptor *const *>(d->method_private);
  nuo_dft_descriptor *row = ch[0], *rows = ch[1], *cols = ch[2], *tail = ch[3], *plane_cols = ch[4];
  const Shape s = shape_of(d);
  const int64_t E = Tr::kElement, C = Tr::kColumns;
  if (members <= 1) {
    const int32_t st = run(rows, dir, in, out);
    if (st != 0) return st;
    return run(plane_cols, dir, out, nullptr);
  }
  int32_t st = 0;
  const nuo_dft_share rs = nuo_dft_thread_share(s.n[1], rank, members);
  for (int64_t r = rs.first; r < rs.first + rs.count && st == 0; ++r)
    st = run(row, dir, at(in, s.is[1] * r, E), at(out, s.os[1] * r, E));
  // The column phase reads rows the other members wrote: every member meets
  // the group here, a failing one included, so nobody waits forever.
  nuo_dft_barrier_wait(group, rank, members);
  if (st != 0) return st;
  const int64_t n1 = s.n[0];
  int64_t c = 0, end = 0;
  column_range(nuo_dft_thread_share((n1 + C - 1) / C, rank, members), C, n1, &c, &end);
  for (; c + C <= end; c += C) {
    st = run(cols, dir, at(out, c, E), nullptr);
    if (st != 0) return st;
  }
  if (end % C != 0) return run(tail, dir, at(out, c, E), nullptr);
  return 0;
}

template <class Tr>
int32_t line(int32_t dir, nuo_dft_descriptor *child, int64_t n, int64_t s, int64_t first, int64_t end, void *base) {
  const int64_t E = Tr::kElement, G = Tr::kLine, ld = n + Tr::kPad;
  const int64_t size = ld * G * E;
  alignas(4096) unsigned char frame[kFrameBytes];
  const bool from_hook = size >= kFrameBytes;
  void *buf = from_hook ? nuo_dft_workspace_alloc(static_cast<uint64_t>(size), 4096, nullptr) : frame;
  if (buf == nullptr) return NUO_DFT_ERR_MEMORY;
  int32_t st = 0;
  for (int64_t c = first; c < end && st == 0; c += G) {
    const int64_t w = end - c < G ? end - c : G;
    void *src = at(base, c, E);
    Tr::gather(n, w, buf, ld, src, s);
    for (int64_t j = 0; j < w && st == 0; ++j) st = run(child, dir, at(buf, j * ld, E), nullptr);
    // Written back also after a failure: the vectors not reached are unchanged.
    Tr::scatter(n, w, buf, ld, src, s);
  }
  if (from_hook) nuo_dft_workspace_free(buf);
  return st;
}

// ---- Passes shared by both methods ---------------------------------------------------

// Plane p of P = N3 * N4 * howmany (N4 = 1 for three dimensions) sits at
// i3 = p mod N3, i4 = (p / N3) mod N4, ib = p / (N3 * N4).
template <class Tr>
int32_t plane_pass(const nuo_dft_pass_context *ctx, int32_t t, int32_t T, const Shape &s, int64_t plane_bytes,
                   int64_t cache) {
  nuo_dft_descriptor *d = ctx->descriptor;
  const int64_t E = Tr::kElement;
  const int64_t P = s.n[2] * s.n[3] * s.howmany;
  auto in_plane = [&](int64_t p) {
    const int64_t i3 = p % s.n[2], i4 = (p / s.n[2]) % s.n[3], ib = p / (s.n[2] * s.n[3]);
    return at(ctx->input, s.is[2] * i3 + s.is[3] * i4 + s.idist * ib, E);
  };
  auto out_plane = [&](int64_t p) {
    const int64_t i3 = p % s.n[2], i4 = (p / s.n[2]) % s.n[3], ib = p / (s.n[2] * s.n[3]);
    return at(ctx->output, s.os[2] * i3 + s.os[3] * i4 + s.odist * ib, E);
  };
  int64_t u = T / P;
  if (cache != 0) {
    const int64_t g = d->services->group_size();
    const int64_t room = (T + g - 1) / g * cache;
    const int64_t need = (plane_bytes * T + room - 1) / room;
    if (need > u) u = need;
  }
  if (u > T) u = T;
  int32_t st = 0;
  if (u < 2) {
    const nuo_dft_share sh = nuo_dft_thread_share(P, t, T);
    for (int64_t p = sh.first; p < sh.first + sh.count && st == 0; ++p)
      st = plane<Tr>(d, nullptr, 1, 0, ctx->direction, in_plane(p), out_plane(p));
    return st;
  }
  const int32_t members = static_cast<int32_t>(u);
  const int32_t G = t / members, rank = t % members;
  const int32_t groups = T / members > 1 ? T / members : 1;
  if (G >= P || G >= groups) return 0;
  nuo_dft_pass_barrier *rec = static_cast<nuo_dft_pass_barrier *>(ctx->buffer) + G;
  const nuo_dft_share sh = nuo_dft_thread_share(P, G, groups);
  for (int64_t p = sh.first; p < sh.first + sh.count; ++p) {
    // After a failure the member does no more work but still meets its group
    // once per plane, as the working members do.
    if (st != 0)
      nuo_dft_barrier_wait(rec, rank, members);
    else
      st = plane<Tr>(d, rec, members, rank, ctx->direction, in_plane(p), out_plane(p));
  }
  return st;
}

// Line bundles of one higher dimension k (2 or 3): bundle q of
// N2 * Nx * howmany starts at row i2 = q mod N2, index (q / N2) mod Nx of the
// other higher dimension x, transform q / (N2 * Nx).
template <class Tr>
int32_t line_pass(const nuo_dft_pass_context *ctx, int32_t t, int32_t T, const Shape &s, nuo_dft_descriptor *child,
                  int32_t k, int32_t x) {
  const int64_t E = Tr::kElement;
  const int64_t L = s.n[1] * s.n[x] * s.howmany;
  const nuo_dft_share sh = nuo_dft_thread_share(L, t, T);
  int32_t st = 0;
  for (int64_t q = sh.first; q < sh.first + sh.count && st == 0; ++q) {
    const int64_t i2 = q % s.n[1], ix = (q / s.n[1]) % s.n[x], ib = q / (s.n[1] * s.n[x]);
    void *base = at(ctx->output, s.os[1] * i2 + s.os[x] * ix + s.odist * ib, E);
    st = line<Tr>(ctx->direction, child, s.n[k], s.os[k], 0, s.n[0], base);
  }
  return st;
}

// The region of a compute function: T threads, a block of group barriers
// from the frame or the workspace hook.
int32_t region(nuo_dft_descriptor *d, void *in, void *out, int32_t dir, nuo_dft_barrier_body body) {
  const int32_t threads = d->threads > 0 ? d->threads : 1;
  const uint64_t size = uint64_t{2} * static_cast<uint64_t>(threads) * 64;
  alignas(64) unsigned char frame[kFrameBytes];
  const bool from_hook = size + 63 >= static_cast<uint64_t>(kFrameBytes);
  void *block = from_hook ? nuo_dft_workspace_alloc(size, 64, nullptr) : frame;
  if (block == nullptr) return NUO_DFT_ERR_MEMORY;
  std::memset(block, 0, size);
  nuo_dft_pass_context ctx = {d, in, out, block, dir};
  const int32_t st = d->services->parallel_barrier_2(threads, body, &ctx);
  if (from_hook) nuo_dft_workspace_free(block);
  return st;
}

void bases(const nuo_dft_descriptor *d, int64_t E, void *a, void *b, void **in, void **out) {
  *in = at(a, d->input_offset, E);
  *out = (b != nullptr && b != a) ? at(b, d->output_offset, E) : *in;
}

// ---- Commit --------------------------------------------------------------------------

// Acceptance shared by both methods: interleaved complex of the given rank,
// unit stride in dimension 1, every length above 8, strides growing from
// dimension 2 upwards.
bool accepts(const nuo_dft_descriptor *d, int32_t rank) {
  if (d->domain != NUO_DFT_COMPLEX || d->complex_storage != NUO_DFT_COMPLEX_COMPLEX || d->rank != rank) return false;
  const Shape s = shape_of(d);
  if (s.is[0] != 1 || s.os[0] != 1) return false;
  bool small = true;
  const int64_t small_bound = rank == 4 ? 15 : 16;
  for (int32_t k = 0; k < rank; ++k) {
    if (s.n[k] <= 8) return false;
    if (s.n[k] > small_bound) small = false;
  }
  if (small && d->threads == 1) return false;
  for (int32_t k = 1; k + 1 < rank; ++k)
    if (!(s.is[k] < s.is[k + 1]) || !(s.os[k] < s.os[k + 1])) return false;
  return true;
}

// The five plane children and the line children: slots in record order
// (row, rows, cols, cols_tail, plane_cols, line3[, line4]), built in the
// order rows, row, plane_cols, cols, cols_tail, line3, line4.
template <class Tr>
int32_t build_children(nuo_dft_descriptor *d, nuo_dft_descriptor **slot, int32_t rank) {
  const Shape s = shape_of(d);
  const int64_t C = Tr::kColumns;
  const char *const names4[7] = {"4D_C2C|1d", "4D_C2C|1db", "4D_C2C|2d", "4D_C2C|2dt",
                                 "4D_C2C|2db", "4D_C2C|3d", "4D_C2C|4d"};
  const char *const names3[6] = {"3D_C2C|1d", "3D_C2C|1db", "3D_C2C|2d", "3D_C2C|2dt", "3D_C2C|2db", "3D_C2C|3d"};
  struct Row {
    int32_t slot;
    int64_t n, stride, transforms, din, dout;
    uint32_t placement;
    int32_t scales;
  };
  const int32_t both = NUO_DFT_CHILD_FORWARD_SCALE | NUO_DFT_CHILD_BACKWARD_SCALE;
  const Row rows[7] = {
      {1, s.n[0], 1, s.n[1], s.is[1], s.os[1], d->placement, 0},
      {0, s.n[0], 1, 1, 0, 0, d->placement, 0},
      {4, s.n[1], s.os[1], s.n[0], 1, 1, NUO_DFT_INPLACE, 0},
      {2, s.n[1], s.os[1], C, 1, 1, NUO_DFT_INPLACE, 0},
      {3, s.n[1], s.os[1], s.n[0] % C, 1, 1, NUO_DFT_INPLACE, 0},
      {5, s.n[2], 1, 1, 0, 0, NUO_DFT_INPLACE, rank == 3 ? both : 0},
      {6, s.n[3], 1, 1, 0, 0, NUO_DFT_INPLACE, both},
  };
  const int32_t count = rank == 4 ? 7 : 6;
  for (int32_t i = 0; i < count; ++i) {
    const Row &r = rows[i];
    if (r.transforms == 0) continue;  // no remainder columns
    nuo_dft_child_params params = {};
    std::memcpy(params.name, rank == 4 ? names4[r.slot] : names3[r.slot], NUO_DFT_NAME_LENGTH);
    params.stride = r.stride;
    params.transforms = r.transforms;
    params.input_distance = r.din;
    params.output_distance = r.dout;
    params.thread_limit = 1;
    params.placement = r.placement;
    params.scales = r.scales;
    const int32_t st = nuo_dft_child_build(d, &slot[r.slot], Tr::create, r.n, nullptr, &params);
    if (st != 0) return st;
  }
  return 0;
}

const nuo_dft_private_layout kLayout4 = {
    sizeof(nuo_dft_c4d_state),
    64,
    0,
    7,
    {offsetof(nuo_dft_c4d_state, row), offsetof(nuo_dft_c4d_state, rows), offsetof(nuo_dft_c4d_state, cols),
     offsetof(nuo_dft_c4d_state, cols_tail), offsetof(nuo_dft_c4d_state, plane_cols),
     offsetof(nuo_dft_c4d_state, line3), offsetof(nuo_dft_c4d_state, line4)},
    0,
    {},
};
const nuo_dft_private_layout kLayout3 = {
    sizeof(nuo_dft_c3d_state),
    64,
    0,
    6,
    {offsetof(nuo_dft_c3d_state, row), offsetof(nuo_dft_c3d_state, rows), offsetof(nuo_dft_c3d_state, cols),
     offsetof(nuo_dft_c3d_state, cols_tail), offsetof(nuo_dft_c3d_state, plane_cols),
     offsetof(nuo_dft_c3d_state, line3)},
    0,
    {},
};

int64_t plane_bytes(const nuo_dft_descriptor *d, const Shape &s, int64_t E) {
  const int64_t b = s.n[0] * s.n[1] * E;
  return d->placement == NUO_DFT_INPLACE ? b : 2 * b;
}

int64_t cache_answer(const nuo_dft_descriptor *d) {
  return d->services != nullptr && d->services->cache_bytes != nullptr ? d->services->cache_bytes(0) : 0;
}

// ---- Four dimensions -----------------------------------------------------------------

template <class Tr>
int32_t c4d_children(nuo_dft_descriptor *d) {
  auto *st = static_cast<nuo_dft_c4d_state *>(d->method_private);
  if (st == nullptr) return NUO_DFT_ERR_MEMORY;
  const Shape s = shape_of(d);
  st->plane_bytes = plane_bytes(d, s, Tr::kElement);
  st->cache_bytes = cache_answer(d);
  return build_children<Tr>(d, &st->row, 4);
}

template <class Tr>
int32_t c4d_commit(const nuo_dft_method_record *self, nuo_dft_descriptor *d, nuo_dft_compute_fn fwd,
                   nuo_dft_compute_fn bwd) {
  if (!accepts(d, 4)) return NUO_DFT_DECLINE;
  int32_t st = nuo_dft_method_take(self, d, &kLayout4);
  if (st == 0) st = c4d_children<Tr>(d);
  if (st != 0) return nuo_dft_method_fail(d, &kLayout4, st);
  return nuo_dft_method_install(d, fwd, bwd);
}

// Planes, then the lines of dimension 3, then those of dimension 4, with the
// region's barrier between the passes; a thread that failed still meets the
// others at both barriers.
template <class Tr>
int32_t c4d_body(nuo_dft_pass_barrier *all, int32_t t, int32_t T, void *context) {
  const auto *ctx = static_cast<const nuo_dft_pass_context *>(context);
  const auto *rec = static_cast<const nuo_dft_c4d_state *>(ctx->descriptor->method_private);
  const Shape s = shape_of(ctx->descriptor);
  int32_t st = plane_pass<Tr>(ctx, t, T, s, rec->plane_bytes, rec->cache_bytes);
  if (T > 1) nuo_dft_barrier_wait(all, t, T);
  if (st != 0) {
    if (T > 1) nuo_dft_barrier_wait(all, t, T);
    return st;
  }
  st = line_pass<Tr>(ctx, t, T, s, rec->line3, 2, 3);
  if (T > 1) nuo_dft_barrier_wait(all, t, T);
  if (st != 0) return st;
  return line_pass<Tr>(ctx, t, T, s, rec->line4, 3, 2);
}

template <class Tr>
int32_t c4d_compute(nuo_dft_descriptor *d, void *a, void *b, int32_t dir, nuo_dft_barrier_body body) {
  void *in, *out;
  bases(d, Tr::kElement, a, b, &in, &out);
  return region(d, in, out, dir, body);
}

// ---- Three dimensions ----------------------------------------------------------------

template <class Tr>
int32_t c3d_commit(const nuo_dft_method_record *self, nuo_dft_descriptor *d, nuo_dft_compute_fn fwd,
                   nuo_dft_compute_fn bwd) {
  if (!accepts(d, 3)) return NUO_DFT_DECLINE;
  int32_t st = nuo_dft_method_take(self, d, &kLayout3);
  if (st != 0) return nuo_dft_method_fail(d, &kLayout3, st);
  auto *rec = static_cast<nuo_dft_c3d_state *>(d->method_private);
  const Shape s = shape_of(d);
  rec->volume_bytes = s.n[0] * s.n[1] * s.n[2] * Tr::kElement;
  // Enough threads for the work there is: min(N3 * a, N2 * b) per transform.
  int64_t a = s.n[0] / Tr::kCapA < s.n[1] ? s.n[0] / Tr::kCapA : s.n[1];
  if (a < 1) a = 1;
  int64_t bb = s.n[0] / Tr::kCapB;
  if (bb < 1) bb = 1;
  const int64_t per = s.n[2] * a < s.n[1] * bb ? s.n[2] * a : s.n[1] * bb;
  const int64_t cap = s.howmany * per;
  if (cap < d->threads) d->threads = static_cast<int32_t>(cap);
  rec->plane_bytes = plane_bytes(d, s, Tr::kElement);
  rec->cache_bytes = cache_answer(d);
  st = build_children<Tr>(d, &rec->row, 3);
  if (st != 0) return nuo_dft_method_fail(d, &kLayout3, st);
  return nuo_dft_method_install(d, fwd, bwd);
}

// All rows of one transform's line pass at `out`.
template <class Tr>
int32_t c3d_rows(int32_t dir, const nuo_dft_c3d_state *rec, const Shape &s, void *out, int64_t first, int64_t count) {
  int32_t st = 0;
  for (int64_t i2 = first; i2 < first + count && st == 0; ++i2)
    st = line<Tr>(dir, rec->line3, s.n[2], s.os[2], 0, s.n[0], at(out, s.os[1] * i2, Tr::kElement));
  return st;
}

template <class Tr>
int32_t c3d_batch_body(nuo_dft_descriptor *d, nuo_dft_pass_barrier *all, int32_t T, int32_t t, int32_t dir,
                       void *in, void *out) {
  const auto *rec = static_cast<const nuo_dft_c3d_state *>(d->method_private);
  const Shape s = shape_of(d);
  const int64_t E = Tr::kElement;
  const int64_t W = T * (s.howmany / T);
  int32_t st = 0;
  const nuo_dft_share mine = nuo_dft_balanced_share(W, t, T);
  for (int64_t k = mine.first; k < mine.first + mine.count && st == 0; ++k) {
    for (int64_t i3 = 0; i3 < s.n[2] && st == 0; ++i3)
      st = plane<Tr>(d, nullptr, 1, 0, dir, at(in, s.idist * k + s.is[2] * i3, E),
                     at(out, s.odist * k + s.os[2] * i3, E));
    if (st == 0) st = c3d_rows<Tr>(dir, rec, s, at(out, s.odist * k, E), 0, s.n[1]);
  }
  const int64_t R = s.howmany - W;
  if (R == 0) return st;
  const nuo_dft_share ps = nuo_dft_balanced_share(s.n[2] * R, t, T);
  for (int64_t p = ps.first; p < ps.first + ps.count && st == 0; ++p) {
    const int64_t i3 = p % s.n[2], k = W + p / s.n[2];
    st = plane<Tr>(d, nullptr, 1, 0, dir, at(in, s.idist * k + s.is[2] * i3, E),
                   at(out, s.odist * k + s.os[2] * i3, E));
  }
  if (T > 1) nuo_dft_barrier_wait(all, t, T);
  const nuo_dft_share rs = nuo_dft_balanced_share(s.n[1] * R, t, T);
  for (int64_t j = rs.first; j < rs.first + rs.count && st == 0; ++j) {
    const int64_t i2 = j % s.n[1], k = W + j / s.n[1];
    st = c3d_rows<Tr>(dir, rec, s, at(out, s.odist * k, E), i2, 1);
  }
  return st;
}

template <class Tr>
int32_t c3d_body(nuo_dft_pass_barrier *all, int32_t t, int32_t T, void *context) {
  const auto *ctx = static_cast<const nuo_dft_pass_context *>(context);
  nuo_dft_descriptor *d = ctx->descriptor;
  const auto *rec = static_cast<const nuo_dft_c3d_state *>(d->method_private);
  const Shape s = shape_of(d);
  const int64_t K = rec->cache_bytes;
  if (K != 0 && s.howmany >= T) {
    const int64_t g = d->services->group_size();
    if ((T + g - 1) / g * K / (T * rec->volume_bytes) != 0)
      return c3d_batch_body<Tr>(d, all, T, t, ctx->direction, ctx->input, ctx->output);
  }
  int32_t st = plane_pass<Tr>(ctx, t, T, s, rec->plane_bytes, K);
  if (T > 1) nuo_dft_barrier_wait(all, t, T);
  if (st != 0) return st;
  if (s.howmany > 1) return line_pass<Tr>(ctx, t, T, s, rec->line3, 2, 3);
  const int32_t J = static_cast<int32_t>(T / s.n[1]);
  if (J < 2) {
    const nuo_dft_share sh = nuo_dft_thread_share(s.n[1], t, T);
    return c3d_rows<Tr>(ctx->direction, rec, s, ctx->output, sh.first, sh.count);
  }
  // Several threads per row: each takes a range of whole line groups.
  const int64_t i2 = t / J;
  const int32_t r = t % J;
  if (i2 >= s.n[1]) return 0;
  const int64_t G = Tr::kLine;
  int64_t first = 0, end = 0;
  column_range(nuo_dft_balanced_share((s.n[0] + G - 1) / G, r, J), G, s.n[0], &first, &end);
  return line<Tr>(ctx->direction, rec->line3, s.n[2], s.os[2], first, end, at(ctx->output, s.os[1] * i2, Tr::kElement));
}

template <class Tr>
int32_t c3d_compute(nuo_dft_descriptor *d, void *a, void *b, int32_t dir, nuo_dft_barrier_body body) {
  void *in, *out;
  bases(d, Tr::kElement, a, b, &in, &out);
  const Shape s = shape_of(d);
  if (d->threads > 1 || s.howmany != 1) return region(d, in, out, dir, body);
  // One thread, one transform: no region, no barrier block.
  const auto *rec = static_cast<const nuo_dft_c3d_state *>(d->method_private);
  const int64_t E = Tr::kElement;
  int32_t st = 0;
  for (int64_t i3 = 0; i3 < s.n[2] && st == 0; ++i3)
    st = plane<Tr>(d, nullptr, 1, 0, dir, at(in, s.is[2] * i3, E), at(out, s.os[2] * i3, E));
  if (st == 0) st = c3d_rows<Tr>(dir, rec, s, out, 0, s.n[1]);
  return st;
}

// Gates of the method lists: the shapes where these methods are the road.
// Every pass reads the one batch entry, so a batch the commit could not fold
// into one entry keeps the commit road. In single precision a four-dimensional
// transform on one thread whose lengths are all 16 or less runs faster through
// the commit's dimension walkers, and keeps that road too.
//
// A single-precision transform asked for one thread keeps the commit road
// beyond 2 MiB of data per transform: there the methods' staged line passes
// cost as much as they save. Commit road time over method time on one thread (quiet
// machine, one core, medians of 3), double / single: 64^3 1.15 / 1.02,
// 128^3 1.09 / 0.95, 256^3 1.01 / 0.97, 16^4 1.15 / 0.95, 32^4 1.07 / 0.98.
// Several threads keep the methods on every one of these shapes (4-thread
// speed-ups over one thread of 2.5-3.5 at 128^3 and 256^3).
//
// The gates also narrow the team to the data: one thread per 4 MiB of the
// transforms' data. Measured (dft_nd_bench, OpenMP's default active waiting,
// 4 cores, load 10-14 on 8; ms per forward+backward pair at 1 / 2 / 4
// threads): 16^4 double 4.0 / 8.4 / 42.8, 64^3 double 19 / 21 / 51, single
// 7.0 / 13 / 46, 32^4 double 91 / 88 / 90, 128^3 double 178 / 191 / 163,
// single 133 / 117 / 107. Below a few MiB a region's barriers cost more
// than the threads save (a thread that loses its core holds up every pass),
// and the methods on one thread also beat the commit road on four threads
// (16^4 double 4.0 against 8.8, 64^3 19 against 49). A narrowed team of one
// on a shape the methods decline on one thread goes to the commit road.
constexpr int64_t kBytesPerThread = int64_t{4} << 20;
constexpr uint64_t kSingleOneThreadBytes = uint64_t{2} << 20;

bool gate_ok(const nuo_dft_descriptor *d) {
  return d->committed_batch.count == 1 && d->committed_batch.entries != nullptr;
}
bool single_small4(const nuo_dft_descriptor *d, bool single) {
  if (!single || d->rank != 4) return false;
  for (int32_t k = 0; k < 4; ++k)
    if (d->committed_dims.entries[k].n > 16) return false;
  return true;
}

// Bytes of one transform of d.
uint64_t transform_bytes(const nuo_dft_descriptor *d, int64_t element) {
  uint64_t bytes = static_cast<uint64_t>(element);
  for (int32_t k = 0; k < d->rank; ++k) bytes *= static_cast<uint64_t>(d->committed_dims.entries[k].n);
  return bytes;
}

// The team for the data of d: at least one thread, at most the chosen count.
int32_t narrowed_team(const nuo_dft_descriptor *d, int64_t element) {
  const uint64_t bytes = transform_bytes(d, element) * static_cast<uint64_t>(d->committed_batch.entries[0].n);
  const uint64_t fit = bytes / static_cast<uint64_t>(kBytesPerThread);
  const int32_t threads = d->threads > 0 ? d->threads : 1;
  return fit >= static_cast<uint64_t>(threads) ? threads : (fit > 1 ? static_cast<int32_t>(fit) : 1);
}

// Commits through `commit` on the narrowed team; a decline restores the
// descriptor's count for the next method of the list.
int32_t gated(nuo_dft_descriptor *d, int32_t rank, bool single, const nuo_dft_method_record *self,
              int32_t (*commit)(const nuo_dft_method_record *, nuo_dft_descriptor *)) {
  if (!gate_ok(d) || d->rank != rank) return NUO_DFT_DECLINE;
  const int32_t before = d->threads;
  if (single && before <= 1 && transform_bytes(d, 8) > kSingleOneThreadBytes) return NUO_DFT_DECLINE;
  d->threads = narrowed_team(d, single ? 8 : 16);
  if (d->threads == 1 && single_small4(d, single)) {
    d->threads = before;
    return NUO_DFT_DECLINE;
  }
  const int32_t st = commit(self, d);
  if (st == NUO_DFT_DECLINE) d->threads = before;
  return st;
}

void release_slot4_d(const nuo_dft_method_record *self, nuo_dft_descriptor *d) { nuo_dft_c4d_release_d(self, d); }
void release_slot4_s(const nuo_dft_method_record *self, nuo_dft_descriptor *d) { nuo_dft_c4d_release_s(self, d); }
void release_slot3_d(const nuo_dft_method_record *self, nuo_dft_descriptor *d) { nuo_dft_c3d_release_d(self, d); }
void release_slot3_s(const nuo_dft_method_record *self, nuo_dft_descriptor *d) { nuo_dft_c3d_release_s(self, d); }

int32_t gate4_d(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return gated(d, 4, false, &nuo_dft_c4d_method_d, nuo_dft_c4d_commit_d);
}
int32_t gate4_s(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return gated(d, 4, true, &nuo_dft_c4d_method_s, nuo_dft_c4d_commit_s);
}
int32_t gate3_d(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return gated(d, 3, false, &nuo_dft_c3d_method_d, nuo_dft_c3d_commit_d);
}
int32_t gate3_s(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return gated(d, 3, true, &nuo_dft_c3d_method_s, nuo_dft_c3d_commit_s);
}

}  // namespace

extern "C" {

const nuo_dft_method_record nuo_dft_c4d_method_d = {nuo_dft_c4d_commit_d, release_slot4_d};
const nuo_dft_method_record nuo_dft_c4d_method_s = {nuo_dft_c4d_commit_s, release_slot4_s};
const nuo_dft_method_record nuo_dft_c3d_method_d = {nuo_dft_c3d_commit_d, release_slot3_d};
const nuo_dft_method_record nuo_dft_c3d_method_s = {nuo_dft_c3d_commit_s, release_slot3_s};
const nuo_dft_method_record nuo_dft_c4d_gate_d = {gate4_d, nullptr};
const nuo_dft_method_record nuo_dft_c4d_gate_s = {gate4_s, nullptr};
const nuo_dft_method_record nuo_dft_c3d_gate_d = {gate3_d, nullptr};
const nuo_dft_method_record nuo_dft_c3d_gate_s = {gate3_s, nullptr};

#define NUO_CND_ENTRIES(suffix, Tr)                                                                              \
  int32_t nuo_dft_cplane_##suffix(nuo_dft_descriptor *d, nuo_dft_pass_barrier *group, int32_t members,           \
                                  int32_t rank, int32_t direction, void *in, void *out) {                         \
    return plane<Tr>(d, group, members, rank, direction, in, out);                                                \
  }                                                                                                               \
  int32_t nuo_dft_cline_##suffix(nuo_dft_descriptor *, int32_t direction, nuo_dft_descriptor *child, int64_t n,  \
                                 int64_t s, int64_t first, int64_t end, void *base) {                            \
    return line<Tr>(direction, child, n, s, first, end, base);                                                    \
  }                                                                                                               \
  int32_t nuo_dft_c4d_commit_##suffix(const nuo_dft_method_record *self, nuo_dft_descriptor *d) {                \
    return c4d_commit<Tr>(self, d, nuo_dft_c4d_fwd_##suffix, nuo_dft_c4d_bwd_##suffix);                          \
  }                                                                                                               \
  int32_t nuo_dft_c4d_release_##suffix(const nuo_dft_method_record *self, nuo_dft_descriptor *d) {               \
    return nuo_dft_method_release(self, d, &kLayout4);                                                            \
  }                                                                                                               \
  int32_t nuo_dft_c4d_children_##suffix(nuo_dft_descriptor *d) { return c4d_children<Tr>(d); }                   \
  int32_t nuo_dft_c4d_body_##suffix(nuo_dft_pass_barrier *b, int32_t t, int32_t threads, void *context) {        \
    return c4d_body<Tr>(b, t, threads, context);                                                                  \
  }                                                                                                               \
  int32_t nuo_dft_c4d_fwd_##suffix(nuo_dft_descriptor *d, void *a, void *b, void *, void *, uint64_t) {          \
    return c4d_compute<Tr>(d, a, b, 0, nuo_dft_c4d_body_##suffix);                                               \
  }                                                                                                               \
  int32_t nuo_dft_c4d_bwd_##suffix(nuo_dft_descriptor *d, void *a, void *b, void *, void *, uint64_t) {          \
    return c4d_compute<Tr>(d, a, b, 1, nuo_dft_c4d_body_##suffix);                                               \
  }                                                                                                               \
  int32_t nuo_dft_c3d_commit_##suffix(const nuo_dft_method_record *self, nuo_dft_descriptor *d) {                \
    return c3d_commit<Tr>(self, d, nuo_dft_c3d_fwd_##suffix, nuo_dft_c3d_bwd_##suffix);                          \
  }                                                                                                               \
  int32_t nuo_dft_c3d_release_##suffix(const nuo_dft_method_record *self, nuo_dft_descriptor *d) {               \
    return nuo_dft_method_release(self, d, &kLayout3);                                                            \
  }                                                                                                               \
  int32_t nuo_dft_c3d_body_##suffix(nuo_dft_pass_barrier *b, int32_t t, int32_t threads, void *context) {        \
    return c3d_body<Tr>(b, t, threads, context);                                                                  \
  }                                                                                                               \
  int32_t nuo_dft_c3d_batch_body_##suffix(nuo_dft_descriptor *d, nuo_dft_pass_barrier *b, int32_t threads,       \
                                          int32_t t, int32_t direction, void *in, void *out) {                   \
    return c3d_batch_body<Tr>(d, b, threads, t, direction, in, out);                                              \
  }                                                                                                               \
  int32_t nuo_dft_c3d_fwd_##suffix(nuo_dft_descriptor *d, void *a, void *b, void *, void *, uint64_t) {          \
    return c3d_compute<Tr>(d, a, b, 0, nuo_dft_c3d_body_##suffix);                                               \
  }                                                                                                               \
  int32_t nuo_dft_c3d_bwd_##suffix(nuo_dft_descriptor *d, void *a, void *b, void *, void *, uint64_t) {          \
    return c3d_compute<Tr>(d, a, b, 1, nuo_dft_c3d_body_##suffix);                                               \
  }
NUO_CND_ENTRIES(d, CndD)
NUO_CND_ENTRIES(s, CndS)
#undef NUO_CND_ENTRIES

}  // extern "C"
