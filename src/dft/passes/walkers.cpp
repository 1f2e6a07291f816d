// Walkers over the dimension chain: passes along one dimension that fold
// contiguous leading dimensions into one batch, passes over the half spectrum
// of real transforms, and plane and slice walkers that hand every plane of
// dimensions 0 and 1 to a two-dimensional helper.
#include <cstdint>

#include "dft/movement/group_road.h"
#include "dft/passes/passes.h"
#include "dft/passes/walk.h"
#include "service/service.h"

using namespace nuo::dft::passes;

namespace {

// Pass along dimension j: dimensions 0..b below j that are contiguous with
// each other form one batch of B lines at distance S[0]; the others (but j)
// are walked. batch(offset, B) runs the lines that start at the offset.
template <class Batch>
int32_t fold_walk(const Chain &c, const int64_t *S, int64_t T, int64_t p, int64_t j, Batch &&batch) {
  // Needs at least two dimensions: with r = 1 and j = 0, outer_other gives -1, which then indexes
  // c.n.
  const int r = c.r;
  int64_t P[kMaxRank];
  P[0] = c.n[0];
  for (int k = 1; k < r; ++k) P[k] = P[k - 1] * c.n[k];
  // t counts the leading dimensions that are packed without gaps. With lengths 4, 3, 5 and strides
  // 1, 4, 12 all three fit, so t = 3; with strides 1, 8, 24 the test at t = 1 compares 24 with 12
  // and stops there.
  int t = 1;
  while (t < r && S[t] * c.n[t] == S[0] * P[t]) ++t;
  // Folding must end below j, because the lines of a batch run along j. For j = 0 this gives b =
  // -1: nothing is folded and B stays 1.
  const int b = (t < j ? t : int(j)) - 1;
  // The limit p applies to dimension o, whether that dimension ends up folded or walked.
  const int o = outer_other(r, j);
  int64_t last[kMaxRank];
  bool walked[kMaxRank];
  int64_t B = 1;
  for (int k = 0; k < r; ++k) {
    last[k] = (k == o ? p : c.n[k]) - 1;
    walked[k] = k > b && k != j;
    // When o itself is folded, the limit shrinks the batch instead of the walk: with packed
    // lengths 4, 3, 5, j = 2 and p = 2, B is 4 * 2 = 8 and a single call covers everything.
    if (k <= b) B *= (k == o ? p : c.n[k]);
  }
  const int64_t m = c.n[j];
  // Number of lines along j within the limit, taking T as the product of the lengths. For lengths
  // 4, 3, 5 with j = 1 and p = 2 it is 60 / 3 / 5 * 2 = 8, which the odometer reaches in two
  // batches of B = 4. With p = 0 it is 0 and no batch runs.
  const int64_t V = (T / m) / c.n[o] * p;
  // The walk is in place, so one stride set serves both offsets and the second is ignored. A
  // dimension of length 1 leaves the data untouched.
  return odometer(r, walked, last, S, S, V, B,
                  [&](int64_t off, int64_t) -> int32_t { return m == 1 ? 0 : batch(off, B); });
}

// In-place complex-double pass along dimension *j; OUT selects whether data is addressed by the
// output or the input strides of the chain. One work buffer is taken up front and shared by the
// batches, which run one after another.
template <bool OUT>
int32_t dim_pass_z(void *data, const int64_t *p, const int64_t *j, nuo_dft_descriptor *d, nuo_dft_vector_fn fn,
                   nuo_dft_descriptor *child, void *user) {
  const Chain c = read_chain(d);
  const int64_t *S = OUT ? c.os : c.is;
  int64_t Pb = 1;  // group of the work buffer: up to 8 of the folded lines
  // The factor n[k] stands on both sides, so this tests S[k] == S[0] * Pb, the same packing rule
  // as in fold_walk, stopping below *j. The limit *p is not applied here, so Pb can exceed the
  // batch size.
  for (int k = 0; k < c.r && k < *j && S[k] * c.n[k] == S[0] * Pb * c.n[k]; ++k) Pb *= c.n[k];
  // Leading lengths 4 and 3 with unit stride and *j = 2 give Pb = 12 and so g = 8; with *j = 1, Pb
  // = 4 and g = 4. Any other stride of dimension 0 sizes the buffer for one line.
  const int64_t g = S[0] == 1 ? (Pb < 8 ? Pb : 8) : 1;
  nuo_serv_cpu_class();
  void *buf = nuo::dft::mv::take_buffer(static_cast<uint64_t>(g * d->work_length_bound * 16));
  // A failed allocation is reported as status 1 before any data has been changed.
  if (buf == nullptr) return 1;
  char *base = static_cast<char *>(data);
  const int32_t st = fold_walk(c, S, d->element_count, *p, *j, [&](int64_t off, int64_t B) -> int32_t {
    // Offsets and strides count complex elements; the factor 16 turns an offset into bytes of
    // complex double.
    return nuo_dft_apply_vectors(base + 16 * off, S[*j], fn, child, B, S[0], buf, 3, user);
  });
  // Reached after a failed batch too, since the odometer returns the status rather than leaving
  // the function.
  nuo_dft_workspace_free(buf);
  return st;
}

// Single-precision counterpart of dim_pass_z with the same folding. It passes a null buffer to the
// batch loop, so it has no allocation of its own that could fail.
template <bool OUT>
int32_t complex_pass_c(void *data, const int64_t *e, const int64_t *k, nuo_dft_descriptor *d, nuo_dft_vector_fn fn,
                       nuo_dft_descriptor *record, void *user) {
  const Chain c = read_chain(d);
  const int64_t *S = OUT ? c.os : c.is;
  char *base = static_cast<char *>(data);
  const int32_t g = S[0] == 1 ? 4 : 3;
  return fold_walk(c, S, d->element_count, *e, *k, [&](int64_t off, int64_t B) -> int32_t {
    return nuo_dft_batch_loop_c(base + 8 * off, S[*k], fn, record, B, S[0], nullptr, g, user);
  });
}

// Passes over a half spectrum: dimension 0 (G positions) is the batch.
struct HalfWalk {
  // o is the dimension whose range the caller's e limits; it is 0 when the rank is 2 and the pass
  // runs along dimension 1.
  int r, o;
  // G is the number of stored positions of dimension 0, B the lines run per call, and V the total
  // that ends the walk.
  int64_t G, B, V;
  int64_t last[kMaxRank];
  bool walked[kMaxRank];
};

// Requires k >= 1 and at least two dimensions, since dimension 0 always supplies the batch and is
// never walked.
inline HalfWalk half_walk(const Chain &c, int64_t T, int64_t e, int64_t k) {
  HalfWalk h{};
  h.r = c.r;
  // A real transform of length n has n / 2 + 1 independent outputs, the rest being conjugates: 5
  // for n = 8.
  h.G = c.n[0] / 2 + 1;
  h.o = outer_other(c.r, k);
  for (int i = 0; i < c.r; ++i) {
    h.last[i] = (i == h.o ? e : (i == 0 ? h.G : c.n[i])) - 1;
    h.walked[i] = i != 0 && i != k;
  }
  const int64_t n_o = h.o == 0 ? h.G : c.n[h.o];
  // With o = 0 there is nothing to walk, so e cuts the batch itself: lengths 8, 6 with k = 1 and e
  // = 3 give one call of 3 lines.
  h.B = h.o == 0 ? e : h.G;
  // T counts full real lengths, so n[0] is divided out first and replaced by G. Lengths 8, 6, 4
  // with k = 1 and e = 4 give 192 / 8 * 5 / 6 = 20, then 20 / 4 * 4 = 20: four calls of G = 5
  // lines.
  h.V = ((T / c.n[0]) * h.G / c.n[k]) / n_o * e;
  return h;
}

// Works in place on a half spectrum already stored in the output layout, hence c.os for both
// stride sets.
template <bool SINGLE>
int32_t fwd_complex_pass(void *data, const int64_t *e, const int64_t *k, nuo_dft_descriptor *d, nuo_dft_vector_fn fn,
                         nuo_dft_descriptor *record, void *user) {
  const Chain c = read_chain(d);
  const HalfWalk h = half_walk(c, d->element_count, *e, *k);
  char *base = static_cast<char *>(data);
  const int64_t m = c.n[*k];
  // The count advances by h.G even when h.B is smaller; that happens just for o = 0, where a
  // single call does all the work.
  return odometer(h.r, h.walked, h.last, c.os, c.os, h.V, h.G, [&](int64_t off, int64_t) -> int32_t {
    if (m == 1) return 0;
    if (SINGLE) {
      const int32_t g = (c.os[0] == 1 && h.G >= 64) ? 4 : 3;
      return nuo_dft_batch_loop_c(base + 8 * off, c.os[*k], fn, record, h.B, c.os[0], nullptr, g, user);
    }
    return nuo_dft_apply_vectors(base + 16 * off, c.os[*k], fn, record, h.B, c.os[0], nullptr, 3, user);
  });
}

// Complex pass over a half spectrum from the input layout into the working
// layout; it runs even for a dimension of length 1, since it moves the data.
template <bool SINGLE>
int32_t bwd_complex_pass(void *in, void *out, const int64_t *e, const int64_t *k, nuo_dft_vector_fn fn,
                         nuo_dft_descriptor *d, nuo_dft_descriptor *record, void *user) {
  const Chain c = read_chain(d);
  const HalfWalk h = half_walk(c, d->element_count, *e, *k);
  int64_t w[kMaxRank];
  // The backward plane walks derive w from the same descriptor and the same G, so they find the
  // data where this pass stored it. Both sides must keep using working_strides with equal
  // arguments.
  working_strides(c, d, h.G, w);
  char *src = static_cast<char *>(in);
  char *dst = static_cast<char *>(out);
  void *buf = nullptr;
  if (!SINGLE) {
    const int64_t g = c.is[0] == 1 ? (h.G < 8 ? h.G : 8) : 1;
    nuo_serv_cpu_class();
    // 32 bytes per entry is room for two complex doubles, twice what dim_pass_z takes. The
    // single-precision form allocates nothing and leaves buf null.
    buf = nuo::dft::mv::take_buffer(static_cast<uint64_t>(g * d->work_length_bound * 32));
    if (buf == nullptr) return 1;
  }
  // Two offsets are kept: a follows the input strides for reading, b the working strides for
  // writing.
  const int32_t st = odometer(h.r, h.walked, h.last, c.is, w, h.V, h.G, [&](int64_t a, int64_t b) -> int32_t {
    if (SINGLE)
      return nuo_dft_row_loop_c(src + 8 * a, dst + 8 * b, c.is[*k], w[*k], fn, record, h.B, c.is[0], nullptr, 4, user);
    return nuo_dft_run_multi_pow2(src + 16 * a, dst + 16 * b, c.is[*k], w[*k], fn, record, h.B, c.is[0], buf, 3, user);
  });
  if (buf != nullptr) nuo_dft_workspace_free(buf);
  return st;
}

// Planes of dimensions 0 and 1: dimensions 2.. are walked, the last limited to e.
template <class Body>
int32_t plane_walk(const Chain &c, int64_t T, int64_t e, const int64_t *sa, const int64_t *sb, Body &&body) {
  int64_t last[kMaxRank];
  bool walked[kMaxRank];
  for (int k = 0; k < c.r; ++k) {
    // e limits the last dimension, so a caller can have part of the planes done.
    last[k] = (k == c.r - 1 ? e : c.n[k]) - 1;
    walked[k] = k >= 2;
  }
  // Needs at least two dimensions, as n[1] is a divisor. T holds the full n[0] for real transforms
  // as well, so the plane size is n[0] * n[1] in either case. Lengths 8, 6, 4 with e = 3 give 192
  // / 4 * 3 / 48 = 3 planes.
  const int64_t planes = (T / c.n[c.r - 1]) * e / (c.n[0] * c.n[1]);
  return odometer(c.r, walked, last, sa, sb, planes, 1, body);
}

}  // namespace

extern "C" {

int32_t nuo_dft_dim_pass_out_z(void *data, const int64_t *p, const int64_t *j, nuo_dft_descriptor *d,
                               nuo_dft_vector_fn fn, nuo_dft_descriptor *child, void *user) {
  return dim_pass_z<true>(data, p, j, d, fn, child, user);
}
int32_t nuo_dft_dim_pass_in_z(void *data, const int64_t *p, const int64_t *j, nuo_dft_descriptor *d,
                              nuo_dft_vector_fn fn, nuo_dft_descriptor *child, void *user) {
  return dim_pass_z<false>(data, p, j, d, fn, child, user);
}
int32_t nuo_dft_complex_pass_out_c(void *data, const int64_t *e, const int64_t *k, nuo_dft_descriptor *d,
                                   nuo_dft_vector_fn fn, nuo_dft_descriptor *record, void *user) {
  return complex_pass_c<true>(data, e, k, d, fn, record, user);
}
int32_t nuo_dft_complex_pass_in_c(void *data, const int64_t *e, const int64_t *k, nuo_dft_descriptor *d,
                                  nuo_dft_vector_fn fn, nuo_dft_descriptor *record, void *user) {
  return complex_pass_c<false>(data, e, k, d, fn, record, user);
}
int32_t nuo_dft_fwd_complex_pass_s(void *data, const int64_t *e, const int64_t *k, nuo_dft_descriptor *d,
                                   nuo_dft_vector_fn fn, nuo_dft_descriptor *record, void *user) {
  return fwd_complex_pass<true>(data, e, k, d, fn, record, user);
}
int32_t nuo_dft_fwd_complex_pass_d(void *data, const int64_t *e, const int64_t *k, nuo_dft_descriptor *d,
                                   nuo_dft_vector_fn fn, nuo_dft_descriptor *record, void *user) {
  return fwd_complex_pass<false>(data, e, k, d, fn, record, user);
}
int32_t nuo_dft_bwd_complex_pass_s(void *in, void *out, const int64_t *e, const int64_t *k, nuo_dft_vector_fn fn,
                                   nuo_dft_descriptor *d, nuo_dft_descriptor *record, void *user) {
  return bwd_complex_pass<true>(in, out, e, k, fn, d, record, user);
}
// Runs the same code as nuo_dft_bwd_complex_pass_d, so a change to the shared template affects
// both entries.
int32_t nuo_dft_dim_pass_ce_d(void *in, void *out, const int64_t *p, const int64_t *j, nuo_dft_vector_fn fn,
                              nuo_dft_descriptor *d, nuo_dft_descriptor *child, void *user) {
  return bwd_complex_pass<false>(in, out, p, j, fn, d, child, user);
}
int32_t nuo_dft_bwd_complex_pass_d(void *in, void *out, const int64_t *p, const int64_t *j, nuo_dft_vector_fn fn,
                                   nuo_dft_descriptor *d, nuo_dft_descriptor *child, void *user) {
  return bwd_complex_pass<false>(in, out, p, j, fn, d, child, user);
}

int32_t nuo_dft_plane_walk_c(void *in, void *out, const int64_t *e, nuo_dft_vector_fn fn0, nuo_dft_vector_fn fn1,
                             nuo_dft_descriptor *d, void *user) {
  const Chain c = read_chain(d);
  char *src = static_cast<char *>(in);
  char *dst = static_cast<char *>(out);
  // The helper receives pointers into the local chain c, which stays alive until the whole walk
  // has returned.
  return plane_walk(c, d->element_count, *e, c.is, c.os, [&](int64_t a, int64_t b) {
    return nuo_dft_rank2_c(src + 8 * a, dst + 8 * b, &c.is[0], &c.is[1], &c.os[0], &c.os[1], fn0, fn1, d, user);
  });
}
int32_t nuo_dft_plane_walk_ip_c(void *data, const int64_t *e, nuo_dft_vector_fn fn0, nuo_dft_vector_fn fn1,
                                nuo_dft_descriptor *d, void *user) {
  const Chain c = read_chain(d);
  char *base = static_cast<char *>(data);
  return plane_walk(c, d->element_count, *e, c.is, c.is, [&](int64_t a, int64_t) {
    return nuo_dft_rank2_ip_c(base + 8 * a, &c.is[0], &c.is[1], fn0, fn1, d, user);
  });
}
// Complex-double plane walk; each plane goes through nuo_dft_rank2_d, which forwards to the
// rank-two runner nuo_dft_rank2_z.
int32_t nuo_dft_slice_pass_z(void *in, void *out, const int64_t *p, nuo_dft_vector_fn fn, nuo_dft_vector_fn fn2,
                             nuo_dft_descriptor *d, void *user) {
  const Chain c = read_chain(d);
  char *src = static_cast<char *>(in);
  char *dst = static_cast<char *>(out);
  return plane_walk(c, d->element_count, *p, c.is, c.os, [&](int64_t a, int64_t b) {
    return nuo_dft_rank2_d(src + 16 * a, dst + 16 * b, &c.is[0], &c.is[1], &c.os[0], &c.os[1], fn, fn2, d, user);
  });
}
int32_t nuo_dft_slice_pass_ip_z(void *data, const int64_t *p, nuo_dft_vector_fn fn, nuo_dft_vector_fn fn2,
                                nuo_dft_descriptor *d, void *user) {
  const Chain c = read_chain(d);
  char *base = static_cast<char *>(data);
  return plane_walk(c, d->element_count, *p, c.is, c.is, [&](int64_t a, int64_t) {
    return nuo_dft_rank2_ip_d(base + 16 * a, &c.is[0], &c.is[1], fn, fn2, d, user);
  });
}
int32_t nuo_dft_fwd_plane_walk_s(void *in, void *out, const int64_t *e, const void *, const void *,
                                 nuo_dft_descriptor *d, void *user) {
  const Chain c = read_chain(d);
  char *src = static_cast<char *>(in);
  char *dst = static_cast<char *>(out);
  return plane_walk(c, d->element_count, *e, c.is, c.os, [&](int64_t a, int64_t b) {
    // Input offsets count reals of 4 bytes and output offsets complex values of 8 bytes, so the
    // two sides scale differently. The two unnamed pointer parameters are ignored.
    return nuo_dft_prim_r2c_2d_s(src + 4 * a, dst + 8 * b, &c.is[0], &c.is[1], &c.os[0], &c.os[1], d, user);
  });
}
int32_t nuo_dft_fwd_plane_walk_d(void *in, void *out, const int64_t *e, const void *, const void *,
                                 nuo_dft_descriptor *d, void *user) {
  const Chain c = read_chain(d);
  char *src = static_cast<char *>(in);
  char *dst = static_cast<char *>(out);
  return plane_walk(c, d->element_count, *e, c.is, c.os, [&](int64_t a, int64_t b) {
    return nuo_dft_prim_r2c_2d_d(src + 8 * a, dst + 16 * b, &c.is[0], &c.is[1], &c.os[0], &c.os[1], d, user);
  });
}
int32_t nuo_dft_bwd_plane_walk_s(void *in, void *out, const int64_t *e, nuo_dft_descriptor *d, const void *,
                                 void *user) {
  const Chain c = read_chain(d);
  int64_t w[kMaxRank];
  // Input is read through the working strides, not c.is, which matches the layout bwd_complex_pass
  // writes; the two differ unless the layout is the plain in-place one or already packed.
  working_strides(c, d, c.n[0] / 2 + 1, w);
  char *src = static_cast<char *>(in);
  char *dst = static_cast<char *>(out);
  return plane_walk(c, d->element_count, *e, w, c.os, [&](int64_t a, int64_t b) {
    return nuo_dft_prim_c2r_2d_s(src + 8 * a, dst + 4 * b, &w[0], &w[1], &c.os[0], &c.os[1], d, user);
  });
}
int32_t nuo_dft_bwd_plane_walk_d(void *in, void *out, const int64_t *e, nuo_dft_descriptor *d, const void *,
                                 void *user) {
  const Chain c = read_chain(d);
  int64_t w[kMaxRank];
  working_strides(c, d, c.n[0] / 2 + 1, w);
  char *src = static_cast<char *>(in);
  char *dst = static_cast<char *>(out);
  return plane_walk(c, d->element_count, *e, w, c.os, [&](int64_t a, int64_t b) {
    // The reverse of the forward scaling: complex doubles of 16 bytes are read and reals of 8
    // bytes written.
    return nuo_dft_prim_c2r_2d_d(src + 16 * a, dst + 8 * b, &w[0], &w[1], &c.os[0], &c.os[1], d, user);
  });
}

}  // extern "C"
