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
// of ceil(H/T) or one fewer transforms, the larger shares first.
#include "dft/methods/small.h"

namespace nuo::dft::small {
namespace {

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
  for (int64_t b = s.first; b < s.first + s.count; ++b) one<T, Cube>(d, c->direction, in + b * din, out + b * dout);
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
