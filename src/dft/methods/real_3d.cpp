// Three-dimensional real transforms of N1 x N2 x N3 (N1 the unit-stride
// axis) built from ten one-dimensional children, in one parallel region of
// two phases with the region's barrier between them.
//
// Forward: a plane phase (each plane j3 along the first axis, real to
// nc = N1/2 + 1 complex terms, then along the second axis C adjacent
// columns per child call, the nc mod C last columns by a tail child) and a
// third-axis phase (G adjacent columns staged per round through a small
// buffer by the complex methods' line routine; its child applies the
// forward scale). A plane is done by one thread, or by a group of threads
// meeting at their group barrier between rows and columns when there are
// more threads than planes or the planes in flight would not fit the cache.
// One thread whose whole volume fits the cache does everything in order.
//
// Backward runs the phases in reverse. Between them the data live in the
// output array read as complex values: term k1 < nh = N1/2 of a row in real
// slots 2k1 and 2k1 + 1. The Nyquist term k1 = nh has no room there; its
// third-axis transform writes into a spare half of the line buffer, G
// vectors are flushed at a time into a stage of N2 x N3 complex values, and
// the plane phase transforms the stage's plane along the second axis and
// writes its real parts into slot 1 of each row, which makes every row the
// packed layout (format 56) the backward real row child takes in place.
//
// Each compute function first checks that the strides fit its own
// direction's layout and answers 3, touching nothing, when they do not.
#include <cstddef>
#include <cstring>  // memset

#include "dft/memory/memory.h"
#include "dft/methods/methods.h"
#include "dft/methods/real_nd.h"

namespace {

using namespace nuo::dft::methods;

struct R3dD : RealPrecD {
  static constexpr int64_t kColumns = 4;  // plane column group C
  static constexpr int64_t kLine = 8;     // third-axis group G
  static constexpr int64_t kPad = 4;      // elements between staged vectors
  static int32_t line(nuo_dft_descriptor *d, nuo_dft_descriptor *c, int64_t n, int64_t s, int64_t f, int64_t e,
                      void *base) {
    return nuo_dft_cline_d(d, 0, c, n, s, f, e, base);
  }
};
struct R3dS : RealPrecS {
  static constexpr int64_t kColumns = 8;
  static constexpr int64_t kLine = 16;
  static constexpr int64_t kPad = 8;
  static int32_t line(nuo_dft_descriptor *d, nuo_dft_descriptor *c, int64_t n, int64_t s, int64_t f, int64_t e,
                      void *base) {
    return nuo_dft_cline_s(d, 0, c, n, s, f, e, base);
  }
};

constexpr int64_t kFrameBytes = kRealFrameBytes;

inline int32_t fwd(nuo_dft_descriptor *c, void *a, void *b) { return run_forward(c, a, b); }
inline int32_t bwd(nuo_dft_descriptor *c, void *a, void *b) { return run_backward(c, a, b); }

struct Shape {
  int64_t n1, n2, n3, is2, is3, os2, os3, nc, nh;
};

Shape shape_of(const nuo_dft_descriptor *d) {
  const nuo_dft_dim *e = d->committed_dims.entries;
  return {e[0].n, e[1].n, e[2].n, e[1].in, e[2].in, e[1].out, e[2].out, e[0].n / 2 + 1, e[0].n / 2};
}

inline bool ge(int64_t a, int64_t b) { return static_cast<uint64_t>(a) >= static_cast<uint64_t>(b); }

// Forward: input strides in reals, output strides in complex values.
bool forward_layout(const Shape &s) {
  return ge(s.is2, s.n1) && ge(s.is3, s.n1 * s.n2) && ge(s.os2, s.nc) && ge(s.os3, s.nc * s.n2);
}
// Backward: input strides in complex values, output strides in reals, even
// so that an output row can be read as complex values.
bool backward_layout(const Shape &s) {
  return s.os2 % 2 == 0 && ge(s.os2, s.n1) && s.os3 % 2 == 0 && ge(s.os3, s.n1 * s.n2) && ge(s.is2, s.nc) &&
         ge(s.is3, s.nc * s.n2);
}

bool accepts(const nuo_dft_descriptor *d) {
  // The method writes the half spectrum as complex values: a descriptor that
  // asked for another conjugate-even storage is not its to take.
  if (d->domain != NUO_DFT_REAL || d->conjugate_even_storage != NUO_DFT_COMPLEX_COMPLEX) return false;
  if (d->rank != 3 || d->committed_dims.entries == nullptr) return false;
  const nuo_dft_dim *e = d->committed_dims.entries;
  if (e[0].in != 1 || e[0].out != 1) return false;
  const Shape s = shape_of(d);
  if (static_cast<uint64_t>(s.n1) <= 8 || static_cast<uint64_t>(s.n2) <= 8 || static_cast<uint64_t>(s.n3) <= 8)
    return false;
  const bool small = static_cast<uint64_t>(s.n1) < 16 && static_cast<uint64_t>(s.n2) < 16 &&
                     static_cast<uint64_t>(s.n3) < 16;
  if (small && d->threads == 1) return false;
  if (!(s.is2 < s.is3) || !(s.os2 < s.os3)) return false;
  if (d->committed_batch.count < 1 || d->committed_batch.entries == nullptr ||
      d->committed_batch.entries[0].n != 1)
    return false;
  if (s.n1 % 2 != 0) return false;
  return forward_layout(s) || backward_layout(s);
}

// The record's ten child slots outnumber the protocol layout's, so the
// children are destroyed here and the layout frees the record alone.
const nuo_dft_private_layout kLayout = {sizeof(nuo_dft_r3d_private), 4096, 0, 0, {}, 0, {}};
constexpr int32_t kChildren = 10;

void destroy_children(nuo_dft_descriptor *d) {
  auto *rec = static_cast<nuo_dft_r3d_private *>(d->method_private);
  if (rec == nullptr) return;
  nuo_dft_descriptor **slot = &rec->f1d;
  for (int32_t i = 0; i < kChildren; ++i) {
    if (slot[i] != nullptr) slot[i]->destroy(slot[i]);
    slot[i] = nullptr;
  }
}

int32_t release(const nuo_dft_method_record *self, nuo_dft_descriptor *d) {
  if (d->owner_method != self) return NUO_DFT_ERR_UNSUPPORTED;
  destroy_children(d);
  return nuo_dft_method_release(self, d, &kLayout);
}

// The ten children in record order; the tail children only when their
// remainder is not zero (f2dt), or the output rows are complex-readable and
// the remainder is not zero (b2dt). Under a forward-only layout with an odd
// os2 the backward column child gets a placeholder stride: the backward
// compute refuses that layout before using it.
template <class Tr>
int32_t build_children(nuo_dft_descriptor *d, nuo_dft_r3d_private *rec) {
  const Shape s = shape_of(d);
  const int64_t C = Tr::kColumns;
  const bool even = s.os2 % 2 == 0;
  const int64_t b2d_stride = even ? s.os2 / 2 : C;
  const uint32_t ip = NUO_DFT_INPLACE;
  const int32_t F = NUO_DFT_CHILD_FORWARD_SCALE, B = NUO_DFT_CHILD_BACKWARD_SCALE;
  const RealChild rows[kChildren] = {
      {"3D_R|f1d", true, s.n1, NUO_DFT_COMPLEX_COMPLEX, 0, 0, 1, 1, 1, 0, d->placement},
      {"3D_R|f2d", false, s.n2, 0, 0, 0, s.os2, s.os2, C, 1, ip},
      {"3D_R|f2dt", false, s.n2, 0, 0, 0, s.os2, s.os2, s.nc % C, 1, ip},
      {"3D_R|f3d", false, s.n3, 0, 0, F, 1, 1, 1, 0, ip},
      {"3D_R|b1d", true, s.n1, NUO_DFT_COMPLEX_REAL, NUO_DFT_PACK_56, 0, 1, 1, 1, 0, ip},
      {"3D_R|b2d", false, s.n2, 0, 0, 0, b2d_stride, b2d_stride, C, 1, ip},
      {"3D_R|b2dt", false, s.n2, 0, 0, 0, s.os2 / 2, s.os2 / 2, even ? s.nh % C : 0, 1, ip},
      {"3D_R|b2db", false, s.n2, 0, 0, 0, 1, 1, 1, 0, ip},
      {"3D_R|b3d", false, s.n3, 0, 0, B, 1, 1, 1, 0, ip},
      {"3D_R|b3dt", false, s.n3, 0, 0, B, 1, 1, 1, 0, NUO_DFT_NOT_INPLACE},
  };
  nuo_dft_descriptor **slot = &rec->f1d;
  for (int32_t i = 0; i < kChildren; ++i) {
    if (rows[i].transforms == 0) continue;  // no tail columns
    const int32_t st = build_real_child<Tr>(d, &slot[i], rows[i], nullptr);
    if (st != 0) return st;
  }
  return 0;
}

template <class Tr>
int32_t children(nuo_dft_descriptor *d) {
  auto *rec = static_cast<nuo_dft_r3d_private *>(d->method_private);
  if (rec == nullptr) return NUO_DFT_ERR_MEMORY;
  const int32_t st = build_children<Tr>(d, rec);
  if (st != 0) return st;
  const Shape s = shape_of(d);
  const int64_t most = s.n2 > s.n3 ? s.n2 : s.n3;
  if (most < d->threads) d->threads = static_cast<int32_t>(most);
  const int64_t E = Tr::kReal, twice = d->placement == NUO_DFT_INPLACE ? 1 : 2;
  rec->volume_bytes = E * s.n3 * s.is3;
  rec->forward_plane_bytes = E * s.n2 * s.is2 * twice;
  rec->backward_plane_bytes = E * s.n2 * s.os2 * twice;
  rec->cache_bytes = d->services != nullptr && d->services->cache_bytes != nullptr ? d->services->cache_bytes(0) : 0;
  return 0;
}

template <class Tr>
int32_t commit(const nuo_dft_method_record *self, nuo_dft_descriptor *d, nuo_dft_compute_fn f,
               nuo_dft_compute_fn b) {
  if (!accepts(d)) return NUO_DFT_DECLINE;
  int32_t st = nuo_dft_method_take(self, d, &kLayout);
  if (st == 0) st = children<Tr>(d);
  if (st != 0) {
    destroy_children(d);
    return nuo_dft_method_fail(d, &kLayout, st);
  }
  return nuo_dft_method_install(d, f, b);
}

// What the bodies are handed.
struct Context {
  nuo_dft_descriptor *d;
  void *in, *out;
  void *stage;                     // Nyquist stage (backward)
  nuo_dft_pass_barrier *groups;    // one barrier record per group
};

// ---- Forward ---------------------------------------------------------------------

template <class Tr>
int32_t plane_fwd(nuo_dft_descriptor *d, nuo_dft_pass_barrier *group, int32_t members, int32_t rank, void *in,
                  void *out) {
  const auto *rec = static_cast<const nuo_dft_r3d_private *>(d->method_private);
  const Shape s = shape_of(d);
  const int64_t R = Tr::kReal, Cx = Tr::kComplex, C = Tr::kColumns;
  int32_t st = 0;
  nuo_dft_share rows = {0, s.n2};
  if (members > 1) rows = nuo_dft_thread_share(s.n2, rank, members);
  for (int64_t j = rows.first; j < rows.first + rows.count && st == 0; ++j)
    st = fwd(rec->f1d, at(in, s.is2 * j, R), at(out, s.os2 * j, Cx));
  int64_t c = 0, end = s.nc;
  if (members > 1) {
    // Columns read rows the other members wrote: everybody meets here.
    nuo_dft_barrier_wait(group, rank, members);
    if (st != 0) return st;
    column_range(nuo_dft_thread_share((s.nc + C - 1) / C, rank, members), C, s.nc, &c, &end);
  } else if (st != 0) {
    return st;
  }
  for (; c + C <= end; c += C) {
    st = fwd(rec->f2d, at(out, c, Cx), nullptr);
    if (st != 0) return st;
  }
  if (end % C != 0) return fwd(rec->f2dt, at(out, c, Cx), nullptr);
  return 0;
}

template <class Tr>
int32_t line_fwd(nuo_dft_descriptor *d, void *base, int64_t first, int64_t end) {
  const auto *rec = static_cast<const nuo_dft_r3d_private *>(d->method_private);
  const Shape s = shape_of(d);
  return Tr::line(d, rec->f3d, s.n3, s.os3, first, end, base);
}

// Group size of the plane phase: more threads than planes, or planes in
// flight that do not fit the cache of the groups in use, make groups.
int64_t group_members(const nuo_dft_descriptor *d, int32_t T, int64_t n3, int64_t plane_bytes, int64_t K) {
  int64_t u = T / n3;
  if (K != 0) {
    const int64_t g = d->services->group_size();
    const int64_t M = (T + g - 1) / g;
    const int64_t need = (plane_bytes * T + M * K - 1) / (M * K);
    if (need > u) u = need;
  }
  return u < T ? u : T;
}

// The plane phase of either direction: plane j3 goes to `plane` alone or
// with its group. A member that failed keeps meeting its group once per
// remaining plane, as the working members do, so nobody waits forever.
template <class Plane>
int32_t plane_phase(const Context *cx, int32_t t, int32_t T, int64_t n3, int64_t u, Plane plane) {
  int32_t st = 0;
  if (u < 2) {
    const nuo_dft_share sh = nuo_dft_thread_share(n3, t, T);
    for (int64_t p = sh.first; p < sh.first + sh.count && st == 0; ++p) st = plane(nullptr, 1, 0, p);
    return st;
  }
  const int32_t members = static_cast<int32_t>(u);
  const int32_t q = t / members, rank = t % members;
  const int32_t groups = T / members > 1 ? T / members : 1;
  if (q >= n3 || q >= groups) return 0;
  nuo_dft_pass_barrier *rec = cx->groups + q;
  const nuo_dft_share sh = nuo_dft_thread_share(n3, q, groups);
  for (int64_t p = sh.first; p < sh.first + sh.count; ++p) {
    if (st != 0)
      nuo_dft_barrier_wait(rec, rank, members);
    else
      st = plane(rec, members, rank, p);
  }
  return st;
}

template <class Tr>
int32_t body_fwd(nuo_dft_pass_barrier *all, int32_t t, int32_t T, void *context) {
  const auto *cx = static_cast<const Context *>(context);
  nuo_dft_descriptor *d = cx->d;
  const auto *rec = static_cast<const nuo_dft_r3d_private *>(d->method_private);
  const Shape s = shape_of(d);
  const int64_t R = Tr::kReal, Cx = Tr::kComplex, G = Tr::kLine, K = rec->cache_bytes;
  auto in_plane = [&](int64_t p) { return at(cx->in, s.is3 * p, R); };
  auto out_plane = [&](int64_t p) { return at(cx->out, s.os3 * p, Cx); };
  int32_t st = 0;
  if (K != 0 && T == 1 && K / rec->volume_bytes >= 1) {
    // The whole volume fits this thread's cache: everything in order.
    for (int64_t p = 0; p < s.n3 && st == 0; ++p) st = plane_fwd<Tr>(d, nullptr, 1, 0, in_plane(p), out_plane(p));
    for (int64_t j = 0; j < s.n2 && st == 0; ++j) st = line_fwd<Tr>(d, at(cx->out, s.os2 * j, Cx), 0, s.nc);
    return st;
  }
  const int64_t u = group_members(d, T, s.n3, rec->forward_plane_bytes, K);
  st = plane_phase(cx, t, T, s.n3, u, [&](nuo_dft_pass_barrier *g, int32_t m, int32_t r, int64_t p) {
    return plane_fwd<Tr>(d, g, m, r, in_plane(p), out_plane(p));
  });
  if (T != 1) nuo_dft_barrier_wait(all, t, T);
  if (st != 0) return st;
  const int64_t r = T / s.n2;
  if (r >= 2) {
    // Several threads per row, each with a range of whole column groups.
    const int64_t j = t / r;
    if (j >= s.n2) return 0;
    int64_t first = 0, end = 0;
    column_range(nuo_dft_balanced_share((s.nc + G - 1) / G, static_cast<int32_t>(t % r), static_cast<int32_t>(r)),
                 G, s.nc, &first, &end);
    return line_fwd<Tr>(d, at(cx->out, s.os2 * j, Cx), first, end);
  }
  if (s.os2 != s.nc) {
    const nuo_dft_share rows = nuo_dft_thread_share(s.n2, t, T);
    for (int64_t j = rows.first; j < rows.first + rows.count && st == 0; ++j)
      st = line_fwd<Tr>(d, at(cx->out, s.os2 * j, Cx), 0, s.nc);
    return st;
  }
  // Contiguous output rows: a plane's columns are one run crossing row ends.
  const int64_t n = s.nc * s.n2;
  int64_t first = 0, end = 0;
  column_range(nuo_dft_balanced_share((n + G - 1) / G, t, T), G, n, &first, &end);
  return line_fwd<Tr>(d, cx->out, first, end);
}

// ---- Backward --------------------------------------------------------------------

// The third-axis transforms of the columns [first, end) of one row, from the
// source row into the destination row (read as complex values); with
// `nyquist` also the row's Nyquist column, into buffer slot G + *pending.
template <class Tr>
int32_t line_bwd(nuo_dft_descriptor *d, void *src, void *dst, void *buf, int64_t first, int64_t end, int64_t ld,
                 int64_t *pending, int32_t nyquist) {
  const auto *rec = static_cast<const nuo_dft_r3d_private *>(d->method_private);
  const Shape s = shape_of(d);
  const int64_t Cx = Tr::kComplex, G = Tr::kLine, n3 = s.n3;
  int32_t st = 0;
  for (int64_t c = first; c < end && st == 0; c += G) {
    const int64_t w = end - c < G ? end - c : G;
    Tr::gather(n3, w, buf, ld, at(src, c, Cx), s.is3);
    for (int64_t j = 0; j < w && st == 0; ++j) st = bwd(rec->b3d, at(buf, j * ld, Cx), nullptr);
    Tr::scatter(n3, w, buf, ld, at(dst, c, Cx), s.os3 / 2);
  }
  if (st != 0 || nyquist == 0) return st;
  Tr::gather(n3, 1, buf, ld, at(src, s.nh, Cx), s.is3);
  st = bwd(rec->b3dt, buf, at(buf, (G + *pending) * ld, Cx));
  ++*pending;
  return st;
}

template <class Tr>
int32_t plane_bwd(nuo_dft_descriptor *d, nuo_dft_pass_barrier *group, int32_t members, int32_t rank, void *out,
                  void *stage) {
  using Real = typename Tr::Real;
  const auto *rec = static_cast<const nuo_dft_r3d_private *>(d->method_private);
  const Shape s = shape_of(d);
  const int64_t R = Tr::kReal, Cx = Tr::kComplex, C = Tr::kColumns;
  int32_t st = 0;
  int64_t c = 0, end = s.nh;
  if (members > 1) column_range(nuo_dft_thread_share((s.nh + C - 1) / C, rank, members), C, s.nh, &c, &end);
  for (; c + C <= end && st == 0; c += C) st = bwd(rec->b2d, at(out, c, Cx), nullptr);
  if (st == 0 && end % C != 0) st = bwd(rec->b2dt, at(out, c, Cx), nullptr);
  if (st == 0 && (members <= 1 || rank == members - 1)) st = bwd(rec->b2db, stage, nullptr);
  nuo_dft_share rows = {0, s.n2};
  if (members > 1) {
    // Rows read columns and the Nyquist plane the other members wrote.
    nuo_dft_barrier_wait(group, rank, members);
    rows = nuo_dft_thread_share(s.n2, rank, members);
  }
  if (st != 0) return st;
  const Real *nyq = static_cast<const Real *>(stage);
  for (int64_t j = rows.first; j < rows.first + rows.count; ++j)
    reinterpret_cast<Real *>(at(out, s.os2 * j, R))[1] = nyq[2 * j];
  for (int64_t j = rows.first; j < rows.first + rows.count && st == 0; ++j)
    st = bwd(rec->b1d, at(out, s.os2 * j, R), nullptr);
  return st;
}

template <class Tr>
int32_t body_bwd(nuo_dft_pass_barrier *all, int32_t t, int32_t T, void *context) {
  const auto *cx = static_cast<const Context *>(context);
  nuo_dft_descriptor *d = cx->d;
  const auto *rec = static_cast<const nuo_dft_r3d_private *>(d->method_private);
  const Shape s = shape_of(d);
  const int64_t R = Tr::kReal, Cx = Tr::kComplex, G = Tr::kLine, ld = s.n3 + Tr::kPad;
  auto in_row = [&](int64_t j) { return at(cx->in, s.is2 * j, Cx); };
  auto out_row = [&](int64_t j) { return at(cx->out, s.os2 * j, R); };
  auto *stage = static_cast<char *>(cx->stage);
  int32_t st = 0;
  {
    const int64_t size = ld * 2 * G * Cx;
    alignas(4096) unsigned char frame[kFrameBytes];
    const bool hook = size >= kFrameBytes;
    void *buf = hook ? nuo_dft_workspace_alloc(static_cast<uint64_t>(size), 4096, nullptr) : frame;
    void *spare = buf != nullptr ? at(buf, G * ld, Cx) : nullptr;
    int64_t pending = 0;
    const int64_t r = T / s.n2;
    if (buf == nullptr) {
      st = NUO_DFT_ERR_MEMORY;
    } else if (r >= 2) {
      const int64_t j = t / r;
      const int32_t rank = static_cast<int32_t>(t % r);
      if (j < s.n2) {
        int64_t first = 0, end = 0;
        column_range(nuo_dft_balanced_share((s.nh + G - 1) / G, rank, static_cast<int32_t>(r)), G, s.nh, &first,
                     &end);
        st = line_bwd<Tr>(d, in_row(j), out_row(j), buf, first, end, ld, &pending, rank == r - 1);
        if (st == 0 && pending != 0) Tr::scatter(s.n3, 1, spare, ld, at(stage, j, Cx), s.n2);
      }
    } else {
      const nuo_dft_share rows = nuo_dft_thread_share(s.n2, t, T);
      for (int64_t j = rows.first; j < rows.first + rows.count && st == 0; ++j) {
        st = line_bwd<Tr>(d, in_row(j), out_row(j), buf, 0, s.nh, ld, &pending, 1);
        if (st == 0 && pending == G) {
          Tr::scatter(s.n3, G, spare, ld, at(stage, j - G + 1, Cx), s.n2);
          pending = 0;
        }
      }
      if (st == 0 && pending != 0)
        Tr::scatter(s.n3, pending, spare, ld, at(stage, rows.first + rows.count - pending, Cx), s.n2);
    }
    if (hook && buf != nullptr) nuo_dft_workspace_free(buf);
  }
  if (T != 1) nuo_dft_barrier_wait(all, t, T);
  if (st != 0) return st;
  const int64_t u = group_members(d, T, s.n3, rec->backward_plane_bytes, rec->cache_bytes);
  return plane_phase(cx, t, T, s.n3, u, [&](nuo_dft_pass_barrier *g, int32_t m, int32_t rk, int64_t p) {
    return plane_bwd<Tr>(d, g, m, rk, at(cx->out, s.os3 * p, R), at(stage, s.n2 * p, Cx));
  });
}

// ---- Compute functions -----------------------------------------------------------

// Checks the direction's layout, takes the group barrier block (and, backward,
// the Nyquist stage) from a frame area or the workspace hook, and runs the
// region.
template <class Tr>
int32_t compute(nuo_dft_descriptor *d, void *a, void *b, bool forward, nuo_dft_barrier_body body) {
  const Shape s = shape_of(d);
  if (!(forward ? forward_layout(s) : backward_layout(s))) return NUO_DFT_ERR_INVALID;
  void *in, *out;
  real_bases<Tr>(d, a, b, forward, &in, &out);
  const int32_t T = d->threads > 0 ? d->threads : 1;
  alignas(4096) unsigned char frame[kFrameBytes];
  const uint64_t block_bytes = uint64_t{2} * static_cast<uint64_t>(T) * 64;
  const bool block_hook = block_bytes >= static_cast<uint64_t>(kFrameBytes);
  void *block = block_hook ? nuo_dft_workspace_alloc(block_bytes, 64, nullptr) : frame;
  if (block == nullptr) return NUO_DFT_ERR_MEMORY;
  std::memset(block, 0, block_bytes);
  void *stage = nullptr;
  bool stage_hook = false;
  if (!forward) {
    const uint64_t bytes = static_cast<uint64_t>(2 * Tr::kReal * s.n2 * s.n3);
    const uint64_t start = block_hook ? 0 : (block_bytes + 4095) / 4096 * 4096;
    stage_hook = start + bytes > static_cast<uint64_t>(kFrameBytes);
    stage = stage_hook ? nuo_dft_workspace_alloc(bytes, 4096, nullptr) : frame + start;
    if (stage == nullptr) {
      if (block_hook) nuo_dft_workspace_free(block);
      return NUO_DFT_ERR_MEMORY;
    }
  }
  Context cx = {d, in, out, stage, static_cast<nuo_dft_pass_barrier *>(block)};
  const int32_t st = d->services->parallel_barrier_2(T, body, &cx);
  if (stage_hook) nuo_dft_workspace_free(stage);
  if (block_hook) nuo_dft_workspace_free(block);
  return st;
}

// The gate: more than 65536 elements. Up to that size (32^3, 16 x 16 x 64)
// the commit's dimension passes are faster on one thread, and far faster
// than the method on several threads, whose passes then cost more in
// meetings than they share. In double precision asked for one thread, at
// most 2^21 elements (128^3). Commit road time over method time on one
// thread (quiet machine, one core, medians of 3), double / single: 64^3
// 1.05 / 1.04, 128^3 1.02 / 1.09, 256^3 0.97 / 1.03; on four threads the
// method runs 256^3 3.4 / 2.5 times faster than on one.
bool gate_ok(const nuo_dft_descriptor *d, bool single) {
  return real_gate_ok(d, 3, 65536, single ? UINT64_MAX : uint64_t{1} << 21);
}

void release_slot_d(const nuo_dft_method_record *self, nuo_dft_descriptor *d) { nuo_dft_r3d_release_d(self, d); }
void release_slot_s(const nuo_dft_method_record *self, nuo_dft_descriptor *d) { nuo_dft_r3d_release_s(self, d); }
int32_t gate_d(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return gate_ok(d, false) ? nuo_dft_r3d_commit_d(&nuo_dft_r3d_method_d, d) : NUO_DFT_DECLINE;
}
int32_t gate_s(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  return gate_ok(d, true) ? nuo_dft_r3d_commit_s(&nuo_dft_r3d_method_s, d) : NUO_DFT_DECLINE;
}

}  // namespace

extern "C" {

const nuo_dft_method_record nuo_dft_r3d_method_d = {nuo_dft_r3d_commit_d, release_slot_d};
const nuo_dft_method_record nuo_dft_r3d_method_s = {nuo_dft_r3d_commit_s, release_slot_s};
const nuo_dft_method_record nuo_dft_r3d_gate_d = {gate_d, nullptr};
const nuo_dft_method_record nuo_dft_r3d_gate_s = {gate_s, nullptr};

#define NUO_R3D_ENTRIES(suffix, Tr)                                                                              \
  int32_t nuo_dft_r3d_commit_##suffix(const nuo_dft_method_record *self, nuo_dft_descriptor *d) {                \
    return commit<Tr>(self, d, nuo_dft_r3d_fwd_##suffix, nuo_dft_r3d_bwd_##suffix);                              \
  }                                                                                                               \
  int32_t nuo_dft_r3d_release_##suffix(const nuo_dft_method_record *self, nuo_dft_descriptor *d) {               \
    return release(self, d);                                                                                      \
  }                                                                                                               \
  int32_t nuo_dft_r3d_children_##suffix(nuo_dft_descriptor *d) { return children<Tr>(d); }                       \
  int32_t nuo_dft_r3d_body_fwd_##suffix(nuo_dft_pass_barrier *b, int32_t t, int32_t threads, void *context) {    \
    return body_fwd<Tr>(b, t, threads, context);                                                                  \
  }                                                                                                               \
  int32_t nuo_dft_r3d_body_bwd_##suffix(nuo_dft_pass_barrier *b, int32_t t, int32_t threads, void *context) {    \
    return body_bwd<Tr>(b, t, threads, context);                                                                  \
  }                                                                                                               \
  int32_t nuo_dft_r3d_plane_fwd_##suffix(nuo_dft_descriptor *d, nuo_dft_pass_barrier *group, int32_t members,    \
                                         int32_t rank, void *in, void *out) {                                    \
    return plane_fwd<Tr>(d, group, members, rank, in, out);                                                       \
  }                                                                                                               \
  int32_t nuo_dft_r3d_line_fwd_##suffix(nuo_dft_descriptor *d, void *base, int64_t first, int64_t end) {         \
    return line_fwd<Tr>(d, base, first, end);                                                                     \
  }                                                                                                               \
  int32_t nuo_dft_r3d_plane_bwd_##suffix(nuo_dft_descriptor *d, nuo_dft_pass_barrier *group, int32_t members,    \
                                         int32_t rank, void *out, void *stage) {                                 \
    return plane_bwd<Tr>(d, group, members, rank, out, stage);                                                    \
  }                                                                                                               \
  int32_t nuo_dft_r3d_line_bwd_##suffix(nuo_dft_descriptor *d, void *src, void *dst, void *buffer, int64_t first, \
                                        int64_t end, int64_t ld, int64_t *pending, int32_t nyquist) {            \
    return line_bwd<Tr>(d, src, dst, buffer, first, end, ld, pending, nyquist);                                   \
  }                                                                                                               \
  int32_t nuo_dft_r3d_fwd_##suffix(nuo_dft_descriptor *d, void *a, void *b, void *, void *, uint64_t) {          \
    return compute<Tr>(d, a, b, true, nuo_dft_r3d_body_fwd_##suffix);                                            \
  }                                                                                                               \
  int32_t nuo_dft_r3d_bwd_##suffix(nuo_dft_descriptor *d, void *a, void *b, void *, void *, uint64_t) {          \
    return compute<Tr>(d, a, b, false, nuo_dft_r3d_body_bwd_##suffix);                                           \
  }
NUO_R3D_ENTRIES(d, R3dD)
NUO_R3D_ENTRIES(s, R3dS)
#undef NUO_R3D_ENTRIES

}  // extern "C"
