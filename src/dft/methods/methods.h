// The transform methods of the method lists: their records, commits,
// releases and compute functions. The lists (descriptor/tables.cpp) hold gate
// records: a gate tests whether its method is the road for a descriptor and
// then calls the method's commit with the method's own record, which becomes
// the owner; otherwise the gate declines (100).
// Internal header: not installed.
#pragma once

#include <cstdint>

#include "dft/descriptor/descriptor.h"

extern "C" {

// ---- Bluestein's method ------------------------------------------------------------
// Private record of a committed descriptor.
typedef struct nuo_dft_bluestein_state {
  nuo_dft_descriptor *child;  // complex one-dimensional descriptor of length m, committed in place
  int64_t m;                  // convolution length, a power of two >= 2n - 1
  void *chirp;                // 2m complex elements, 4096-aligned: chirp table, then the filter
  void *filter;               // chirp + m elements: DFT_m of the extended chirp, scaled by 1/m
} nuo_dft_bluestein_state;

// Method records (the owners) of both copies, and their gates in the lists:
// the first copy in the complex one-dimensional lists (rank-1 lengths beyond
// the primitives' limits that the large-length transforms cannot split), the
// second in the real one-dimensional lists (real lengths beyond the limits).
extern const nuo_dft_method_record nuo_dft_bluestein_method_d;
extern const nuo_dft_method_record nuo_dft_bluestein_method_s;
extern const nuo_dft_method_record nuo_dft_bluestein2_method_d;
extern const nuo_dft_method_record nuo_dft_bluestein2_method_s;
extern const nuo_dft_method_record nuo_dft_bluestein_gate_d;
extern const nuo_dft_method_record nuo_dft_bluestein_gate_s;
extern const nuo_dft_method_record nuo_dft_bluestein2_gate_d;
extern const nuo_dft_method_record nuo_dft_bluestein2_gate_s;

// 0 accepted, 100 declined (complex storage other than interleaved, a real
// half spectrum not stored as complex values, rank other than 1, a stride
// other than 1, a power of two, a length above 2^29), 1 memory, or the
// child's status. The record argument is not read.
int32_t nuo_dft_bluestein_commit_d(const nuo_dft_method_record *self, nuo_dft_descriptor *d);
int32_t nuo_dft_bluestein_commit_s(const nuo_dft_method_record *self, nuo_dft_descriptor *d);
int32_t nuo_dft_bluestein2_commit_d(const nuo_dft_method_record *self, nuo_dft_descriptor *d);
int32_t nuo_dft_bluestein2_commit_s(const nuo_dft_method_record *self, nuo_dft_descriptor *d);
// 7 when another method owns d, else 0 after the release.
int32_t nuo_dft_bluestein_release_d(const nuo_dft_method_record *self, nuo_dft_descriptor *d);
int32_t nuo_dft_bluestein_release_s(const nuo_dft_method_record *self, nuo_dft_descriptor *d);
int32_t nuo_dft_bluestein2_release_d(const nuo_dft_method_record *self, nuo_dft_descriptor *d);
int32_t nuo_dft_bluestein2_release_s(const nuo_dft_method_record *self, nuo_dft_descriptor *d);

// Compute functions: (descriptor, input, output or null / equal for in place,
// unused, unused, work area) -> 0, 1 (no work buffer, nothing written) or a
// failing child transform's status (that transform's output unwritten).
int32_t nuo_dft_bluestein_fwd_d(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w);
int32_t nuo_dft_bluestein_bwd_d(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w);
int32_t nuo_dft_bluestein_fwd_s(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w);
int32_t nuo_dft_bluestein_bwd_s(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w);
int32_t nuo_dft_bluestein2_fwd_d(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w);
int32_t nuo_dft_bluestein2_bwd_d(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w);
int32_t nuo_dft_bluestein2_fwd_s(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w);
int32_t nuo_dft_bluestein2_bwd_s(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w);

// Pass bodies (thread index, thread count, nuo_dft_pass_context) -> 0, shared
// by both copies. Each covers its items in groups of 4 complex / 8 real
// elements (single: 8 / 16) dealt out by nuo_dft_thread_share.
#define NUO_BLUESTEIN_BODY_DECLS(suffix)                                          \
  int32_t nuo_dft_bluestein_premul_c_##suffix(int32_t i, int32_t n, void *c);   \
  int32_t nuo_dft_bluestein_premul_r_##suffix(int32_t i, int32_t n, void *c);   \
  int32_t nuo_dft_bluestein_premul_cce_##suffix(int32_t i, int32_t n, void *c); \
  int32_t nuo_dft_bluestein_zero_tail_##suffix(int32_t i, int32_t n, void *c);  \
  int32_t nuo_dft_bluestein_filter_##suffix(int32_t i, int32_t n, void *c);     \
  int32_t nuo_dft_bluestein_postmul_c_##suffix(int32_t i, int32_t n, void *c);  \
  int32_t nuo_dft_bluestein_postmul_cce_##suffix(int32_t i, int32_t n, void *c); \
  int32_t nuo_dft_bluestein_postmul_r_##suffix(int32_t i, int32_t n, void *c);
NUO_BLUESTEIN_BODY_DECLS(d)
NUO_BLUESTEIN_BODY_DECLS(s)
#undef NUO_BLUESTEIN_BODY_DECLS

}  // extern "C"
