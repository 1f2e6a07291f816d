// Small real square and cube methods, double and single: n x n and
// n x n x n reals to the half spectrum stored as complex values (h = n/2 + 1
// along the first dimension) and back, unscaled.
//
// Forward, one transform: every row along the first dimension goes through
// the real row codelet into a working array W (packed row order; for odd n
// written one real late), and three stores turn it into h complex values
// (R(n/2) moved to element n/2, the imaginary parts of elements 0 and n/2
// cleared). Then the h columns are transformed along the second dimension
// and, for the cube, along the third, the last pass writing the output.
// Backward runs the passes in the opposite order and, before each row's
// codelet, copies R(n/2) (even n) or R0 (odd n) into the second real of the
// row, so the imaginary parts of elements 0 and n/2 are never read.
//
// W is the output itself when the transform's input and output addresses
// coincide (its strides halved backward, where they count reals), else a
// dense array with rows of h values: on the stack for the square (at most
// 32 x 17 values), from the workspace hook for the cube (at most 32 x 32 x 17
// values, too much for a worker thread's stack), taken once per range body and
// only when a transform of the share is not in place.
//
// In place the two sides share one buffer, so each real row must start where
// its complex row starts: the real side's offset, outer strides and (for a
// batch) distance must be twice the complex side's. The commit admits either
// ratio; a compute call checks the ratio of its own direction first and
// answers 3 without writing anything when it does not hold.
#include "dft/methods/small.h"

namespace nuo::dft::small {
namespace {

template <class T, bool Cube>
struct Names;
template <>
struct Names<double, false> {
  static constexpr const nuo_dft_method_record *record = &nuo_dft_rsq2d_method_d;
  static constexpr const nuo_dft_small_real_table_d *table = &nuo_dft_rsq2d_codelets_d;
  static constexpr nuo_dft_parallel_body fwd_range = nuo_dft_rsq2d_fwd_range_d, bwd_range = nuo_dft_rsq2d_bwd_range_d;
  static constexpr nuo_dft_compute_fn fwd = nuo_dft_rsq2d_fwd_d, bwd = nuo_dft_rsq2d_bwd_d;
};
template <>
struct Names<float, false> {
  static constexpr const nuo_dft_method_record *record = &nuo_dft_rsq2d_method_s;
  static constexpr const nuo_dft_small_real_table_s *table = &nuo_dft_rsq2d_kernels;
  static constexpr nuo_dft_parallel_body fwd_range = nuo_dft_rsq2d_fwd_body_s, bwd_range = nuo_dft_rsq2d_bwd_body_s;
  static constexpr nuo_dft_compute_fn fwd = nuo_dft_rsq2d_fwd_s, bwd = nuo_dft_rsq2d_bwd_s;
};
template <>
struct Names<double, true> {
  static constexpr const nuo_dft_method_record *record = &nuo_dft_rcube3d_method_d;
  static constexpr const nuo_dft_small_real_table_d *table = &nuo_dft_rcube3d_codelets_d;
  static constexpr nuo_dft_parallel_body fwd_range = nuo_dft_rcube3d_fwd_range_d,
                                         bwd_range = nuo_dft_rcube3d_bwd_range_d;
  static constexpr nuo_dft_compute_fn fwd = nuo_dft_rcube3d_fwd_d, bwd = nuo_dft_rcube3d_bwd_d;
};
template <>
struct Names<float, true> {
  static constexpr const nuo_dft_method_record *record = &nuo_dft_rcube3d_method_s;
  static constexpr const nuo_dft_small_real_table_s *table = &nuo_dft_rcube3d_codelets_s;
  static constexpr nuo_dft_parallel_body fwd_range = nuo_dft_rcube3d_fwd_range_s,
                                         bwd_range = nuo_dft_rcube3d_bwd_range_s;
  static constexpr nuo_dft_compute_fn fwd = nuo_dft_rcube3d_fwd_s, bwd = nuo_dft_rcube3d_bwd_s;
};

constexpr int64_t kSquareValues = 32 * 17;  // complex values of the square's stack array

// Complex values of the cube's dense working array for side n.
inline uint64_t cube_bytes(int64_t n, uint64_t element) {
  return static_cast<uint64_t>(n) * static_cast<uint64_t>(n) * static_cast<uint64_t>(n / 2 + 1) * 2 * element;
}

// The working array of transforms that are not in place. The square's lives
// in the caller's frame; the cube's comes from the workspace hook at first
// need (carved from the call's work area when one is given) and goes back
// when the holder ends.
template <class T>
struct Work {
  T *p = nullptr;
  uint64_t bytes = 0;     // 0: p is the square's frame array
  uint64_t cursor = 0;    // work-area word
  bool taken = false;     // a scratch block to give back
  T *get() {
    if (p == nullptr && bytes != 0) {
      const bool scratch = cursor == 0;
      p = static_cast<T *>(nuo_dft_workspace_alloc(bytes, 64, &cursor));
      taken = scratch && p != nullptr;
    }
    return p;
  }
  ~Work() {
    if (taken) nuo_dft_workspace_free(p);
  }
};

// The real side's offset, outer strides and batch distance are twice the
// complex side's, as an in-place transform of this direction needs.
template <bool Fwd>
bool ratio_holds(const nuo_dft_descriptor *d) {
  auto twice = [](int64_t real, int64_t cplx) { return real == 2 * cplx; };
  bool ok = Fwd ? twice(d->input_offset, d->output_offset) : twice(d->output_offset, d->input_offset);
  for (int32_t k = 1; k < d->committed_dims.count; ++k) {
    const nuo_dft_dim &e = d->committed_dims.entries[k];
    ok = ok && (Fwd ? twice(e.in, e.out) : twice(e.out, e.in));
  }
  if (d->transform_count > 1)
    ok = ok && (Fwd ? twice(d->input_distance, d->output_distance) : twice(d->output_distance, d->input_distance));
  return ok;
}

// Row r of W seen as reals: after the forward row codelet (written one real
// late for odd n) the three stores give the row's h complex values.
template <class T>
inline void unpack(T *R, int64_t p) {
  R[p] = R[1];
  R[p + 1] = 0;
  R[1] = 0;
}

// One forward transform from the reals X to the half spectrum Y (complex
// values, as reals). 0, or 1 when W is needed and cannot be had.
template <class T, bool Cube>
int32_t forward(const nuo_dft_descriptor *d, const T *X, T *Y, Work<T> &work) {
  const typename Prec<T>::RealTable &tab = *Names<T, Cube>::table;
  const nuo_dft_dim *e = d->committed_dims.entries;
  const int64_t n = e[0].n;
  if (n <= 0) return 0;
  const int64_t h = n / 2 + 1, odd = n & 1, p = odd ? 0 : n;
  const int64_t r1 = e[1].in, c1 = e[1].out;
  const int64_t r2 = Cube ? e[2].in : 0, c2 = Cube ? e[2].out : 0;
  T *W = Y;
  int64_t w1 = c1, w2 = c2;
  if (static_cast<const void *>(X) != static_cast<const void *>(Y)) {
    W = work.get();
    if (W == nullptr) return NUO_DFT_ERR_MEMORY;
    w1 = h;
    w2 = n * h;
  }
  const auto row = tab.row[0][n - 1];
  if (!Cube) {
    for (int64_t r = 0; r < n; ++r) {
      T *R = W + 2 * r * w1;
      row(X + r * r1, R + odd);
      unpack(R, p);
    }
    Prec<T>::lines(tab.lines, 0, n, W, w1, Y, c1, h);
    return 0;
  }
  for (int64_t i2 = 0; i2 < n; ++i2) {
    for (int64_t i1 = 0; i1 < n; ++i1) {
      T *R = W + 2 * (i2 * w2 + i1 * w1);
      row(X + i2 * r2 + i1 * r1, R + odd);
      unpack(R, p);
    }
    T *plane = W + 2 * i2 * w2;
    Prec<T>::lines(tab.lines, 0, n, plane, w1, plane, w1, h);
  }
  for (int64_t i1 = 0; i1 < n; ++i1) Prec<T>::lines(tab.lines, 0, n, W + 2 * i1 * w1, w2, Y + 2 * i1 * c1, c2, h);
  return 0;
}

// One backward transform from the half spectrum Z (complex values, as reals)
// to the reals Y. 0, or 1 when W is needed and cannot be had.
template <class T, bool Cube>
int32_t backward(const nuo_dft_descriptor *d, const T *Z, T *Y, Work<T> &work) {
  const typename Prec<T>::RealTable &tab = *Names<T, Cube>::table;
  const nuo_dft_dim *e = d->committed_dims.entries;
  const int64_t n = e[0].n;
  if (n <= 0) return 0;
  const int64_t h = n / 2 + 1, odd = n & 1, p = odd ? 0 : n;
  const int64_t c1 = e[1].in, r1 = e[1].out;
  const int64_t c2 = Cube ? e[2].in : 0, r2 = Cube ? e[2].out : 0;
  T *W = Y;
  int64_t w1 = r1 / 2, w2 = r2 / 2;
  if (static_cast<const void *>(Z) != static_cast<const void *>(Y)) {
    W = work.get();
    if (W == nullptr) return NUO_DFT_ERR_MEMORY;
    w1 = h;
    w2 = n * h;
  }
  const auto row = tab.row[1][n - 1];
  if (!Cube) {
    Prec<T>::lines(tab.lines, 1, n, Z, c1, W, w1, h);
    for (int64_t r = 0; r < n; ++r) {
      T *R = W + 2 * r * w1;
      R[1] = R[p];
      row(R + odd, Y + r * r1);
    }
    return 0;
  }
  for (int64_t i1 = 0; i1 < n; ++i1) Prec<T>::lines(tab.lines, 1, n, Z + 2 * i1 * c1, c2, W + 2 * i1 * w1, w2, h);
  for (int64_t i2 = 0; i2 < n; ++i2) {
    T *plane = W + 2 * i2 * w2;
    Prec<T>::lines(tab.lines, 1, n, plane, w1, plane, w1, h);
    for (int64_t i1 = 0; i1 < n; ++i1) {
      T *R = plane + 2 * i1 * w1;
      R[1] = R[p];
      row(R + odd, Y + i2 * r2 + i1 * r1);
    }
  }
  return 0;
}

template <class T, bool Cube, bool Fwd>
int32_t one(const nuo_dft_descriptor *d, const T *in, T *out, Work<T> &work) {
  return Fwd ? forward<T, Cube>(d, in, out, work) : backward<T, Cube>(d, in, out, work);
}

// Bytes of a thread's slice of a caller's work area: the array and its
// alignment.
inline uint64_t slice_bytes(uint64_t bytes) { return (bytes + 63) / 64 * 64 + 64; }

// Units of the two sides: reals forward in / backward out, complex values
// (two reals) on the other side.
template <bool Fwd>
constexpr int64_t in_unit() {
  return Fwd ? 1 : 2;
}
template <bool Fwd>
constexpr int64_t out_unit() {
  return Fwd ? 2 : 1;
}

template <class T, bool Cube, bool Fwd>
int32_t range(int32_t index, int32_t count, void *context) {
  const auto *c = static_cast<const nuo_dft_small_context *>(context);
  const nuo_dft_descriptor *d = c->descriptor;
  const nuo_dft_share s = nuo_dft_balanced_share(d->transform_count, index, count);
  if (s.count <= 0) return 0;
  alignas(64) T frame[Cube ? 2 : 2 * kSquareValues];
  Work<T> work;
  if (Cube) {
    work.bytes = cube_bytes(d->committed_dims.entries[0].n, sizeof(T));
    if (c->work_area != 0) work.cursor = c->work_area + static_cast<uint64_t>(index) * slice_bytes(work.bytes);
  } else {
    work.p = frame;
  }
  const T *in = static_cast<const T *>(c->input);
  T *out = static_cast<T *>(c->output);
  const int64_t din = in_unit<Fwd>() * d->input_distance, dout = out_unit<Fwd>() * d->output_distance;
  for (int64_t b = s.first; b < s.first + s.count; ++b) {
    const int32_t st = one<T, Cube, Fwd>(d, in + b * din, out + b * dout, work);
    if (st != 0) return st;
  }
  return 0;
}

// One transform on the calling thread, its working array taken as the
// range bodies take theirs.
template <class T, bool Cube, bool Fwd>
int32_t single(const nuo_dft_descriptor *d, const T *in, T *out, uint64_t work_area) {
  alignas(64) T frame[Cube ? 2 : 2 * kSquareValues];
  Work<T> work;
  if (Cube) {
    work.bytes = cube_bytes(d->committed_dims.entries[0].n, sizeof(T));
    work.cursor = work_area;
  } else {
    work.p = frame;
  }
  return one<T, Cube, Fwd>(d, in, out, work);
}

template <class T, bool Cube, bool Fwd>
int32_t compute(nuo_dft_descriptor *d, void *a, void *b, uint64_t work_area) {
  const bool in_place = d->placement == NUO_DFT_INPLACE;
  if (in_place && !ratio_holds<Fwd>(d)) return NUO_DFT_ERR_INVALID;
  T *in = static_cast<T *>(a) + in_unit<Fwd>() * d->input_offset;
  T *out = in_place ? in : static_cast<T *>(b) + out_unit<Fwd>() * d->output_offset;
  if (d->transform_count == 1) return single<T, Cube, Fwd>(d, in, out, work_area);
  nuo_dft_small_context ctx = {d, in, out, Fwd ? 0 : 1, work_area};
  using N = Names<T, Cube>;
  return d->services->parallel_for(d->threads, Fwd ? N::fwd_range : N::bwd_range, &ctx);
}

template <class T, bool Cube>
int32_t commit(nuo_dft_descriptor *d) {
  using N = Names<T, Cube>;
  if (!accepts(d, true, Cube ? 3 : 2, Cube)) return NUO_DFT_DECLINE;
  return take(N::record, d, N::fwd, N::bwd);
}

void rsq2d_release_d(const nuo_dft_method_record *s, nuo_dft_descriptor *d) { nuo_dft_rsq2d_release_d(s, d); }
void rsq2d_release_s(const nuo_dft_method_record *s, nuo_dft_descriptor *d) { nuo_dft_rsq2d_release_s(s, d); }
void rcube3d_release_d(const nuo_dft_method_record *s, nuo_dft_descriptor *d) { nuo_dft_rcube3d_release_d(s, d); }
void rcube3d_release_s(const nuo_dft_method_record *s, nuo_dft_descriptor *d) { nuo_dft_rcube3d_release_s(s, d); }

}  // namespace
}  // namespace nuo::dft::small

using namespace nuo::dft::small;

extern "C" {

const nuo_dft_method_record nuo_dft_rsq2d_method_d = {nuo_dft_rsq2d_commit_d, rsq2d_release_d};
const nuo_dft_method_record nuo_dft_rsq2d_method_s = {nuo_dft_rsq2d_commit_s, rsq2d_release_s};
const nuo_dft_method_record nuo_dft_rcube3d_method_d = {nuo_dft_rcube3d_commit_d, rcube3d_release_d};
const nuo_dft_method_record nuo_dft_rcube3d_method_s = {nuo_dft_rcube3d_commit_s, rcube3d_release_s};

#define NUO_SMALL_REAL(m, suffix, T, cube)                                                                     \
  int32_t nuo_dft_##m##_commit_##suffix(const nuo_dft_method_record *, nuo_dft_descriptor *d) {              \
    return commit<T, cube>(d);                                                                                 \
  }                                                                                                            \
  int32_t nuo_dft_##m##_release_##suffix(const nuo_dft_method_record *, nuo_dft_descriptor *d) {             \
    return release(&nuo_dft_##m##_method_##suffix, d);                                                         \
  }                                                                                                            \
  int32_t nuo_dft_##m##_fwd_##suffix(nuo_dft_descriptor *d, void *a, void *b, void *, void *, uint64_t w) {   \
    return compute<T, cube, true>(d, a, b, w);                                                                 \
  }                                                                                                            \
  int32_t nuo_dft_##m##_bwd_##suffix(nuo_dft_descriptor *d, void *a, void *b, void *, void *, uint64_t w) {   \
    return compute<T, cube, false>(d, a, b, w);                                                                \
  }
NUO_SMALL_REAL(rsq2d, d, double, false)
NUO_SMALL_REAL(rsq2d, s, float, false)
NUO_SMALL_REAL(rcube3d, d, double, true)
NUO_SMALL_REAL(rcube3d, s, float, true)
#undef NUO_SMALL_REAL

int32_t nuo_dft_rsq2d_fwd_range_d(int32_t i, int32_t t, void *c) { return range<double, false, true>(i, t, c); }
int32_t nuo_dft_rsq2d_bwd_range_d(int32_t i, int32_t t, void *c) { return range<double, false, false>(i, t, c); }
int32_t nuo_dft_rsq2d_fwd_body_s(int32_t i, int32_t t, void *c) { return range<float, false, true>(i, t, c); }
int32_t nuo_dft_rsq2d_bwd_body_s(int32_t i, int32_t t, void *c) { return range<float, false, false>(i, t, c); }
int32_t nuo_dft_rcube3d_fwd_range_d(int32_t i, int32_t t, void *c) { return range<double, true, true>(i, t, c); }
int32_t nuo_dft_rcube3d_bwd_range_d(int32_t i, int32_t t, void *c) { return range<double, true, false>(i, t, c); }
int32_t nuo_dft_rcube3d_fwd_range_s(int32_t i, int32_t t, void *c) { return range<float, true, true>(i, t, c); }
int32_t nuo_dft_rcube3d_bwd_range_s(int32_t i, int32_t t, void *c) { return range<float, true, false>(i, t, c); }

int32_t nuo_dft_rcube3d_fwd_one_d(nuo_dft_descriptor *d, void *input, void *output) {
  return single<double, true, true>(d, static_cast<const double *>(input), static_cast<double *>(output), 0);
}
int32_t nuo_dft_rcube3d_bwd_one_d(nuo_dft_descriptor *d, void *input, void *output) {
  return single<double, true, false>(d, static_cast<const double *>(input), static_cast<double *>(output), 0);
}
int32_t nuo_dft_rcube3d_fwd_one_s(nuo_dft_descriptor *d, void *input, void *output) {
  return single<float, true, true>(d, static_cast<const float *>(input), static_cast<float *>(output), 0);
}
int32_t nuo_dft_rcube3d_bwd_one_s(nuo_dft_descriptor *d, void *input, void *output) {
  return single<float, true, false>(d, static_cast<const float *>(input), static_cast<float *>(output), 0);
}

}  // extern "C"
