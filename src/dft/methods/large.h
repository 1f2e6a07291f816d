// Large-length complex transforms: one transform of length N = N1*N2 computed
// in two passes through the plan a descriptor record keeps in `large_plan`.
// Seen as an N1 x N2 matrix stored by rows, the first pass transforms the N2
// columns (length N1, the plan's first child descriptor) and multiplies every
// result by its twiddle factor; the second pass transforms the N1 rows
// (length N2, the second child) and leaves the result in natural order. The
// one-dimensional complex commits install the transforms as a record's vector
// callbacks when the length is beyond what the primitives take in one call,
// or when the caller asked to avoid work space (workspace setting 52).
//
// Two layouts, chosen at setup by the plan's mode:
//   mode 0: the first pass writes a work matrix of N1 rows of ld2 elements
//           (cached in the plan for one caller at a time, private otherwise);
//           the second pass transforms its rows and scatters them G at a time
//           into the output;
//   mode 1: no work matrix. Out of place the first pass writes its columns
//           contiguously into the output; in place the data is first
//           transposed in place. The second pass then stages G rows at a
//           time.
//
// Threads: a large transform runs on the calling thread. No threaded
// single-transform hook is installed (one transform keeps one thread), and
// several calls may share one committed descriptor: the cached work matrix
// goes to one of them at a time under the plan's lock. (The in-place
// transposition of mode 1 is the matrix-copy family's, which may share a
// large square matrix among the service's threads.)
// Internal header: not installed.
#pragma once

#include <cstdint>

#include "dft/descriptor/descriptor.h"

extern "C" {

// The plan of one record (allocated with nuo_dft_malloc, alignment 64).
struct nuo_dft_large_plan {
  int64_t factor1;               // N1, the smaller factor
  int64_t factor2;               // N2, the larger factor (N1 * N2 = N)
  int64_t ld1;                   // padded leading dimension for vectors of length N1
  int64_t ld2;                   // padded leading dimension for vectors of length N2
  nuo_dft_descriptor *child1;    // committed one-dimensional descriptor of length N1
  nuo_dft_descriptor *child2;    // of length N2; child1 itself when N1 = N2
  void *chirp;                   // chirp table, entry `off + m` holds T(m)
  int32_t mode;                  // 0 work-matrix layout, 1 without work matrix
  volatile int32_t lock;         // nuo_serv_lock word guarding `busy`
  volatile int32_t busy;         // 1 while a transform holds `buffer`
  void *buffer;                  // cached work matrix, N1 * ld2 elements; may be null
};
typedef struct nuo_dft_large_plan nuo_dft_large_plan;

// The split factor of a length: N1 = f and N2 = N / f with N1 <= N2 near
// sqrt(N); 1 when N has no useful split (primes, N < 4, all factors on one
// side). Powers of two split evenly; other lengths by trial division.
int64_t nuo_dft_large_split(int64_t n);

// Builds the record's plan: 0, 102 (no useful split, nothing allocated), 1
// (allocation failure: the plan is dropped and top's committed state
// released), or a child's creation or commit status (the plan is dropped and
// the record's plan fields cleared).
int32_t nuo_dft_large_setup_z(nuo_dft_descriptor *record, nuo_dft_descriptor *top);
int32_t nuo_dft_large_setup_c(nuo_dft_descriptor *record, nuo_dft_descriptor *top);
// Releases the record's plan (children, chirp table, cached matrix); both
// precisions. Clears `large_plan`.
void nuo_dft_large_release(nuo_dft_descriptor *record);
// Chirp table T(m) = exp(-i pi m^2 / (2N)), m = 0 .. N1 + N2 - 1, after `off`
// mirrored entries T(off) .. T(1) (off = 4 double, 8 single); chirp stays
// null when the table cannot be allocated.
void nuo_dft_large_chirp_z(nuo_dft_large_plan *plan);
void nuo_dft_large_chirp_c(nuo_dft_large_plan *plan);

// Column pass: `count` columns of N1 elements (element k of column j at
// in[k*s + j]) staged G at a time (8 double, 16 single) at leading dimension
// ld1, transformed by fn(col, col, ctx, work), multiplied by the twiddle of
// column c0 + j and stored at out[k*ld2 + j]. Every column is transformed and
// stored; the result is the first nonzero callback status.
int32_t nuo_dft_large_colpass_z(void *in, int64_t n1, int64_t ld1, void *out, int64_t s, int64_t ld2,
                                nuo_dft_vector_fn fn, int64_t count, void *staging, nuo_dft_descriptor *ctx,
                                void *work, const nuo_dft_large_plan *plan, int64_t c0, int64_t dir);
int32_t nuo_dft_large_colpass_c(void *in, int64_t n1, int64_t ld1, void *out, int64_t s, int64_t ld2,
                                nuo_dft_vector_fn fn, int64_t count, void *staging, nuo_dft_descriptor *ctx,
                                void *work, const nuo_dft_large_plan *plan, int64_t c0, int64_t dir);

// First pass over `count` columns starting at column c0 of the matrix, in the
// layout of the plan's mode and the descriptor's placement (mode 0: the
// column pass into out; mode 1 not in place: columns contiguous in out; mode
// 1 in place: the contiguous columns of in). 0, 1 (no staging buffer) or the
// first failing callback status.
int32_t nuo_dft_large_pass1_z(nuo_dft_descriptor *desc, int64_t n1, int64_t s, void *in, void *out,
                              nuo_dft_vector_fn fn, int64_t count, void *work, const nuo_dft_large_plan *plan,
                              int64_t c0, int64_t dir);
int32_t nuo_dft_large_pass1_c(nuo_dft_descriptor *desc, int64_t n1, int64_t s, void *in, void *out,
                              nuo_dft_vector_fn fn, int64_t count, void *work, const nuo_dft_large_plan *plan,
                              int64_t c0, int64_t dir);
// Second pass: `count` interleaved vectors of len elements (element i of
// vector j at x[i*s + j]) staged G at a time at leading dimension ld,
// transformed in place, scaled unless scale == 1, written back. Stops at the
// first failing callback (that group is not written back).
int32_t nuo_dft_large_pass2_z(void *x, int64_t s, int64_t len, int64_t ld, nuo_dft_vector_fn fn, int64_t count,
                              nuo_dft_descriptor *ctx, void *work, double scale);
int32_t nuo_dft_large_pass2_c(void *x, int64_t s, int64_t len, int64_t ld, nuo_dft_vector_fn fn, int64_t count,
                              nuo_dft_descriptor *ctx, void *work, float scale);

// The transforms, installed as the record's vector callbacks: (in, out,
// record, unused) -> 0, 1 (allocation failure) or a child's status.
int32_t nuo_dft_large_fwd_z(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_large_bwd_z(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_large_fwd_c(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_large_bwd_c(void *in, void *out, nuo_dft_descriptor *record, void *work);

}  // extern "C"
