// Small complex square and cube methods, double and single.
//
// One n x n transform is n contiguous row codelets from the input into the
// output (row i at in + i*s2in, out + i*s2out), then the n columns in place
// on the output through the strided codelets. One n x n x n transform is the
// n*n lines along dimension 1 from the input into the output (j outer over
// dimension 3, k inner over dimension 2), then in place the lines along
// dimension 2 (j outer, l inner) and along dimension 3 (k outer, l inner).
// Double transforms one strided line per call; single two adjacent lines per
// call and an odd last line alone. No workspace, no copy, no plan.
//
// A compute call runs one transform on the calling thread; a batch goes
// through the service's parallel_for, each thread taking a contiguous share
// of ceil(H/T) or one fewer transforms, the larger shares first. A double
// square share interleaves the next transform's rows with the current one's
// columns (same calls, same values) to overlap memory traffic with
// arithmetic.
#include "dft/methods/small.h"

namespace nuo::dft::small {
namespace {

// Span of a batch side in complex elements relative to its base: count
// blocks `dist` apart of n rows `row` apart, n elements each.
struct Span {
  int64_t lo, hi;  // [lo, hi)
};
inline Span span(int64_t count, int64_t dist, int64_t n, int64_t row) {
  const int64_t a = (count - 1) * dist, b = (n - 1) * row;
  return {(a < 0 ? a : 0) + (b < 0 ? b : 0), (a > 0 ? a : 0) + (b > 0 ? b : 0) + n};
}

// Consecutive transforms' outputs do not meet: the output distance reaches
// past a whole square of n rows.
inline bool outputs_apart(const nuo_dft_descriptor *d) {
  const nuo_dft_dim *e = d->committed_dims.entries;
  const int64_t n = e[0].n, r = e[1].out < 0 ? -e[1].out : e[1].out;
  const int64_t t = d->output_distance < 0 ? -d->output_distance : d->output_distance;
  return n > 0 && t >= (n - 1) * r + n;
}

// Out of place, the square's batch may be pipelined (below) when that
// cannot change a value: no input element lies in the output, and
// consecutive transforms' outputs do not meet.
template <class T>
bool pipeline_safe(const nuo_dft_descriptor *d, const T *in, const T *out) {
  if (!outputs_apart(d)) return false;
  const nuo_dft_dim *e = d->committed_dims.entries;
  const int64_t n = e[0].n;
  const Span si = span(d->transform_count, d->input_distance, n, e[1].in);
  const Span so = span(d->transform_count, d->output_distance, n, e[1].out);
  const auto a = reinterpret_cast<uintptr_t>(in), b = reinterpret_cast<uintptr_t>(out);
  const int64_t el = 2 * static_cast<int64_t>(sizeof(T));
  return a + static_cast<uintptr_t>(si.hi * el) <= b + static_cast<uintptr_t>(so.lo * el) ||
         b + static_cast<uintptr_t>(so.hi * el) <= a + static_cast<uintptr_t>(si.lo * el);
}

// In place the same holds when every transform reads and writes its own
// rows, and consecutive transforms do not meet.
inline bool pipeline_safe_in_place(const nuo_dft_descriptor *d) {
  const nuo_dft_dim *e = d->committed_dims.entries;
  return e[1].in == e[1].out && d->input_distance == d->output_distance && outputs_apart(d);
}

template <class T, bool Cube>
struct Names;
template <>
struct Names<double, false> {
  static constexpr const nuo_dft_method_record *record = &nuo_dft_sq2d_method_d;
  static constexpr const nuo_dft_small_complex_table_d *table = &nuo_dft_sq2d_codelets_d;
  static constexpr nuo_dft_parallel_body range = nuo_dft_sq2d_range_d;
  static constexpr nuo_dft_compute_fn fwd = nuo_dft_sq2d_fwd_d, bwd = nuo_dft_sq2d_bwd_d;
};
template <>
struct Names<float, false> {
  static constexpr const nuo_dft_method_record *record = &nuo_dft_sq2d_method_s;
  static constexpr const nuo_dft_small_complex_table_s *table = &nuo_dft_sq2d_codelets_s;
  static constexpr nuo_dft_parallel_body range = nuo_dft_sq2d_range_s;
  static constexpr nuo_dft_compute_fn fwd = nuo_dft_sq2d_fwd_s, bwd = nuo_dft_sq2d_bwd_s;
};
template <>
struct Names<double, true> {
  static constexpr const nuo_dft_method_record *record = &nuo_dft_cube3d_method_d;
  static constexpr const nuo_dft_small_complex_table_d *table = &nuo_dft_cube3d_codelets_d;
  static constexpr nuo_dft_parallel_body range = nuo_dft_cube3d_range_d;
  static constexpr nuo_dft_compute_fn fwd = nuo_dft_cube3d_fwd_d, bwd = nuo_dft_cube3d_bwd_d;
};
template <>
struct Names<float, true> {
  static constexpr const nuo_dft_method_record *record = &nuo_dft_cube3d_method_s;
  static constexpr const nuo_dft_small_complex_table_s *table = &nuo_dft_cube3d_codelets_s;
  static constexpr nuo_dft_parallel_body range = nuo_dft_cube3d_range_s;
  static constexpr nuo_dft_compute_fn fwd = nuo_dft_cube3d_fwd_s, bwd = nuo_dft_cube3d_bwd_s;
};

// One transform in direction dir (0 forward, 1 backward); in and out hold
// complex elements of two reals.
template <class T, bool Cube>
void one(const nuo_dft_descriptor *d, int32_t dir, const T *in, T *out) {
  const typename Prec<T>::ComplexTable &tab = *Names<T, Cube>::table;
  const nuo_dft_dim *e = d->committed_dims.entries;
  const int64_t n = e[0].n;
  if (n <= 0) return;
  const int64_t s2in = 2 * e[1].in, s2out = e[1].out;
  const auto row = tab.row[dir][n - 1];
  if (!Cube) {
    for (int64_t i = 0; i < n; ++i) row(in + i * s2in, out + 2 * i * s2out);
    Prec<T>::lines(tab.lines, dir, n, out, s2out, out, s2out, n);
    return;
  }
  const int64_t s3in = 2 * e[2].in, s3out = e[2].out;
  for (int64_t j = 0; j < n; ++j)
    for (int64_t k = 0; k < n; ++k) row(in + j * s3in + k * s2in, out + 2 * (j * s3out + k * s2out));
  for (int64_t j = 0; j < n; ++j) {
    T *p = out + 2 * j * s3out;
    Prec<T>::lines(tab.lines, dir, n, p, s2out, p, s2out, n);
  }
  for (int64_t k = 0; k < n; ++k) {
    T *p = out + 2 * k * s2out;
    Prec<T>::lines(tab.lines, dir, n, p, s3out, p, s3out, n);
  }
}

template <class T, bool Cube>
int32_t range(int32_t index, int32_t count, void *context) {
  const auto *c = static_cast<const nuo_dft_small_context *>(context);
  const nuo_dft_descriptor *d = c->descriptor;
  const nuo_dft_share s = nuo_dft_balanced_share(d->transform_count, index, count);
  const T *in = static_cast<const T *>(c->input);
  T *out = static_cast<T *>(c->output);
  const int64_t din = 2 * d->input_distance, dout = 2 * d->output_distance;
  const int64_t end = s.first + s.count;
  if constexpr (!Cube && sizeof(T) == 8) {
    if (s.count > 1 && (in != out ? pipeline_safe(d, in, out) : pipeline_safe_in_place(d))) {
      // Double: the rows of transform b + 1 run between the column calls of
      // transform b, so that their loads and stores from memory overlap the
      // columns' arithmetic in the level-1 cache (beyond the caches the
      // plain order waits for memory, then computes). Every codelet call is
      // one the plain order makes, on the same values. Single transforms
      // are half the bytes and gained nothing measurable.
      const typename Prec<T>::ComplexTable &tab = *Names<T, Cube>::table;
      const nuo_dft_dim *e = d->committed_dims.entries;
      const int64_t n = e[0].n, s2in = 2 * e[1].in, s2out = e[1].out;
      const int32_t dir = c->direction;
      const auto row = tab.row[dir][n - 1];
      for (int64_t i = 0; i < n; ++i) row(in + s.first * din + i * s2in, out + s.first * dout + 2 * i * s2out);
      for (int64_t b = s.first; b + 1 < end; ++b) {
        T *o = out + b * dout, *next_out = o + dout;
        const T *next_in = in + (b + 1) * din;
        Prec<T>::lines(tab.lines, dir, n, o, s2out, o, s2out, n, [&](int64_t k, int64_t steps) {
          for (int64_t i = k * n / steps; i < (k + 1) * n / steps; ++i)
            row(next_in + i * s2in, next_out + 2 * i * s2out);
        });
      }
      T *last = out + (end - 1) * dout;
      Prec<T>::lines(tab.lines, dir, n, last, s2out, last, s2out, n);
      return 0;
    }
  }
  for (int64_t b = s.first; b < end; ++b) one<T, Cube>(d, c->direction, in + b * din, out + b * dout);
  return 0;
}

template <class T, bool Cube>
int32_t compute(nuo_dft_descriptor *d, void *a, void *b, int32_t dir) {
  T *in = static_cast<T *>(a) + 2 * d->input_offset;
  T *out = d->placement == NUO_DFT_INPLACE ? in : static_cast<T *>(b) + 2 * d->output_offset;
  if (d->transform_count == 1) {
    one<T, Cube>(d, dir, in, out);
    return 0;
  }
  nuo_dft_small_context ctx = {d, in, out, dir, 0};
  return d->services->parallel_for(d->threads, Names<T, Cube>::range, &ctx);
}

template <class T, bool Cube>
int32_t commit(nuo_dft_descriptor *d) {
  using N = Names<T, Cube>;
  if (!accepts(d, false, Cube ? 3 : 2, Cube)) return NUO_DFT_DECLINE;
  return take(N::record, d, N::fwd, N::bwd);
}

void sq2d_release_d(const nuo_dft_method_record *s, nuo_dft_descriptor *d) { nuo_dft_sq2d_release_d(s, d); }
void sq2d_release_s(const nuo_dft_method_record *s, nuo_dft_descriptor *d) { nuo_dft_sq2d_release_s(s, d); }
void cube3d_release_d(const nuo_dft_method_record *s, nuo_dft_descriptor *d) { nuo_dft_cube3d_release_d(s, d); }
void cube3d_release_s(const nuo_dft_method_record *s, nuo_dft_descriptor *d) { nuo_dft_cube3d_release_s(s, d); }

}  // namespace
}  // namespace nuo::dft::small

using namespace nuo::dft::small;

extern "C" {

const nuo_dft_method_record nuo_dft_sq2d_method_d = {nuo_dft_sq2d_commit_d, sq2d_release_d};
const nuo_dft_method_record nuo_dft_sq2d_method_s = {nuo_dft_sq2d_commit_s, sq2d_release_s};
const nuo_dft_method_record nuo_dft_cube3d_method_d = {nuo_dft_cube3d_commit_d, cube3d_release_d};
const nuo_dft_method_record nuo_dft_cube3d_method_s = {nuo_dft_cube3d_commit_s, cube3d_release_s};

#define NUO_SMALL_COMPLEX(m, suffix, T, cube)                                                                  \
  int32_t nuo_dft_##m##_commit_##suffix(const nuo_dft_method_record *, nuo_dft_descriptor *d) {              \
    return commit<T, cube>(d);                                                                                 \
  }                                                                                                            \
  int32_t nuo_dft_##m##_release_##suffix(const nuo_dft_method_record *, nuo_dft_descriptor *d) {             \
    return release(&nuo_dft_##m##_method_##suffix, d);                                                         \
  }                                                                                                            \
  int32_t nuo_dft_##m##_fwd_##suffix(nuo_dft_descriptor *d, void *a, void *b, void *, void *, uint64_t) {     \
    return compute<T, cube>(d, a, b, 0);                                                                       \
  }                                                                                                            \
  int32_t nuo_dft_##m##_bwd_##suffix(nuo_dft_descriptor *d, void *a, void *b, void *, void *, uint64_t) {     \
    return compute<T, cube>(d, a, b, 1);                                                                       \
  }                                                                                                            \
  int32_t nuo_dft_##m##_range_##suffix(int32_t index, int32_t count, void *context) {                        \
    return range<T, cube>(index, count, context);                                                              \
  }
NUO_SMALL_COMPLEX(sq2d, d, double, false)
NUO_SMALL_COMPLEX(sq2d, s, float, false)
NUO_SMALL_COMPLEX(cube3d, d, double, true)
NUO_SMALL_COMPLEX(cube3d, s, float, true)
#undef NUO_SMALL_COMPLEX

}  // extern "C"
