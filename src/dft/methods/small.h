// Codelet tables of the small square and cube methods, and the shared core
// those methods are written once over.
//
// A table is rows of 32 codelet pointers, the entry of row r and length n at
// position 32*r + (n - 1) (lengths 17 to 31 are never looked up). Rows 0 and
// 1 serve the pass along the unit-stride dimension (forward, backward):
// contiguous complex codelets in the complex methods, real row codelets in
// the real ones. The rows after them serve the strided passes:
//   double: rows 2 and 3, one line per call (nuo_dft_codelet_z);
//   single: rows 2 and 3, two adjacent lines per call (nuo_dft_codelet_c),
//           rows 4 and 5, one line per call with count 1 for an odd last
//           line (nuo_dft_codelet_c_multi).
// Each method has a table of its own; the codelet functions behind them are
// the same members.
// Internal header: not installed.
#pragma once

#include <cstdint>

#include "dft/codelets/codelet_c.h"
#include "dft/codelets/codelet_z.h"
#include "dft/codelets/real_rows.h"

extern "C" {

typedef struct nuo_dft_small_lines_d {
  nuo_dft_codelet_z_fn line[2][32];
} nuo_dft_small_lines_d;
typedef struct nuo_dft_small_lines_s {
  nuo_dft_codelet_c_fn pair[2][32];
  nuo_dft_codelet_c_multi_fn one[2][32];
} nuo_dft_small_lines_s;

typedef struct nuo_dft_small_complex_table_d {
  nuo_dft_codelet_z_unit_fn row[2][32];
  nuo_dft_small_lines_d lines;
} nuo_dft_small_complex_table_d;
typedef struct nuo_dft_small_complex_table_s {
  nuo_dft_codelet_c_unit_fn row[2][32];
  nuo_dft_small_lines_s lines;
} nuo_dft_small_complex_table_s;
typedef struct nuo_dft_small_real_table_d {
  nuo_dft_row_codelet_d row[2][32];
  nuo_dft_small_lines_d lines;
} nuo_dft_small_real_table_d;
typedef struct nuo_dft_small_real_table_s {
  nuo_dft_row_codelet_s row[2][32];
  nuo_dft_small_lines_s lines;
} nuo_dft_small_real_table_s;

extern const nuo_dft_small_complex_table_d nuo_dft_sq2d_codelets_d;
extern const nuo_dft_small_complex_table_d nuo_dft_cube3d_codelets_d;
extern const nuo_dft_small_complex_table_s nuo_dft_sq2d_codelets_s;
extern const nuo_dft_small_complex_table_s nuo_dft_cube3d_codelets_s;
extern const nuo_dft_small_real_table_d nuo_dft_rsq2d_codelets_d;
extern const nuo_dft_small_real_table_d nuo_dft_rcube3d_codelets_d;
// The single real square method's table holds the columns codelets under
// their second names (nuo_dft_cpair_*, nuo_dft_ccol_*).
extern const nuo_dft_small_real_table_s nuo_dft_rsq2d_kernels;
extern const nuo_dft_small_real_table_s nuo_dft_rcube3d_codelets_s;

}  // extern "C"

#include "dft/descriptor/descriptor.h"
#include "dft/methods/methods.h"
#include "dft/methods/protocol.h"

namespace nuo::dft::small {

// Precision traits: the tables' types and the strided-pass policy.
template <class T>
struct Prec;

// Double: one line per call.
template <>
struct Prec<double> {
  using ComplexTable = nuo_dft_small_complex_table_d;
  using RealTable = nuo_dft_small_real_table_d;
  using Lines = nuo_dft_small_lines_d;
  // `count` adjacent lines of length n: line m reads in + m with stride is and
  // writes out + m with stride os (complex elements), in order of m.
  static void lines(const Lines &t, int32_t dir, int64_t n, const double *in, int64_t is, double *out,
                    int64_t os, int64_t count) {
    const nuo_dft_codelet_z_fn f = t.line[dir][n - 1];
    for (int64_t m = 0; m < count; ++m) f(in + 2 * m, is, out + 2 * m, os);
  }
  // The same calls, `before(c, steps)` run before call c of `steps`.
  template <class F>
  static void lines(const Lines &t, int32_t dir, int64_t n, const double *in, int64_t is, double *out,
                    int64_t os, int64_t count, F &&before) {
    const nuo_dft_codelet_z_fn f = t.line[dir][n - 1];
    for (int64_t m = 0; m < count; ++m) {
      before(m, count);
      f(in + 2 * m, is, out + 2 * m, os);
    }
  }
};

// Single: two adjacent lines per call, then an odd last line alone through
// the counted member, so no element beyond the last line is touched.
template <>
struct Prec<float> {
  using ComplexTable = nuo_dft_small_complex_table_s;
  using RealTable = nuo_dft_small_real_table_s;
  using Lines = nuo_dft_small_lines_s;
  static void lines(const Lines &t, int32_t dir, int64_t n, const float *in, int64_t is, float *out, int64_t os,
                    int64_t count) {
    const nuo_dft_codelet_c_fn pair = t.pair[dir][n - 1];
    int64_t m = 0;
    for (; m + 2 <= count; m += 2) pair(in + 2 * m, is, out + 2 * m, os);
    if (m < count) t.one[dir][n - 1](in + 2 * m, is, out + 2 * m, os, count - m);
  }
};

// Acceptance shared by the eight methods: domain and storage, rank, unit
// strides along the first dimension, both user scales exactly 1 (a NaN
// fails), equal lengths, and the side rule. The cube rule for sides 16 and
// 32 leaves one transform on several threads to the methods after these.
inline bool accepts(const nuo_dft_descriptor *d, bool real, int32_t rank, bool cube) {
  if (d->domain != (real ? NUO_DFT_REAL : NUO_DFT_COMPLEX)) return false;
  if ((real ? d->conjugate_even_storage : d->complex_storage) != NUO_DFT_COMPLEX_COMPLEX) return false;
  if (d->committed_dims.count != rank || d->committed_dims.entries == nullptr) return false;
  const nuo_dft_dim *e = d->committed_dims.entries;
  if (e[0].in != 1 || e[0].out != 1) return false;
  if (!(d->user_forward_scale == 1.0) || !(d->user_backward_scale == 1.0)) return false;
  const int64_t n = e[0].n;
  for (int32_t k = 1; k < rank; ++k)
    if (e[k].n != n) return false;
  const uint64_t u = static_cast<uint64_t>(n);
  if (!cube) return u <= 16 || u == 32;
  if (u < 16) return true;
  if (u != 16 && u != 32) return false;
  return !(d->transform_count == 1 && d->threads > 1);
}

// Taking over an accepted descriptor: the previous commitment is released
// unless this method already owns it without a private record; the thread
// count drops to the number of transforms (compared as unsigned 64-bit
// values, the thread count sign-extended).
inline int32_t take(const nuo_dft_method_record *self, nuo_dft_descriptor *d, nuo_dft_compute_fn forward,
                    nuo_dft_compute_fn backward) {
  if ((d->owner_method != self || d->method_private != nullptr) && d->release_commit != nullptr)
    d->release_commit(d);
  d->owner_method = self;
  const uint64_t h = static_cast<uint64_t>(d->transform_count);
  const uint64_t t = static_cast<uint64_t>(static_cast<int64_t>(d->threads));
  d->threads = static_cast<int32_t>(h < t ? h : t);
  return nuo_dft_method_install(d, forward, backward);
}

// Release: frees nothing, since nothing was taken.
inline int32_t release(const nuo_dft_method_record *self, nuo_dft_descriptor *d) {
  if (d->owner_method != self) return NUO_DFT_ERR_UNSUPPORTED;
  d->compute_forward = nullptr;
  d->compute_backward = nullptr;
  d->status = NUO_DFT_UNCOMMITTED;
  return 0;
}

}  // namespace nuo::dft::small
