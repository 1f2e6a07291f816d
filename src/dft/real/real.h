// Real-domain transforms of the descriptor layer: the real members of the
// primitives back-end (inits, scaled vector callbacks, compute entries), the
// one-dimensional real commit methods, the batched drivers for the complex
// half-spectrum storage, the per-vector loops for packed storage and the
// two-dimensional real operations of both storages.
// Internal header: not installed.
#pragma once

#include <cstdint>

#include "dft/descriptor/descriptor.h"

extern "C" {

// ---- Back-end: real inits (record, descriptor, dimension index) -> status ------
// Measuring forms count the setup record's bytes; the others create it in the
// record's spec_real slot (its primitives setup record) and set the record's work_bytes.
int32_t nuo_dft_zrt_init_r(nuo_dft_descriptor *r, nuo_dft_descriptor *d, int32_t k);    // double, measuring
int32_t nuo_dft_zrt_init_r2(nuo_dft_descriptor *r, nuo_dft_descriptor *d, int32_t k);   // double
int32_t nuo_dft_zrt_init_rs2(nuo_dft_descriptor *r, nuo_dft_descriptor *d, int32_t k);  // single, measuring
int32_t nuo_dft_zrt_init_rs3(nuo_dft_descriptor *r, nuo_dft_descriptor *d, int32_t k);  // single
// Complex setup of a dimension record of a real descriptor (k >= 1).
int32_t nuo_dft_zrt_setup_r(nuo_dft_descriptor **r, nuo_dft_descriptor *d);
int32_t nuo_dft_zrt_init_rs(nuo_dft_descriptor **r, nuo_dft_descriptor *d);

// ---- Scaled real vector callbacks ------------------------------------------------
// Forward: n reals -> the record's conjugate-even layout; backward: the layout
// -> n reals. Each runs the record's packed primitive and applies its scale.
int32_t nuo_dft_zrt_real_fwd_d(void *in, void *out, nuo_dft_descriptor *r, void *work);
int32_t nuo_dft_zrt_real_bwd_d(void *in, void *out, nuo_dft_descriptor *r, void *work);
int32_t nuo_dft_zrt_real_fwd_s(void *in, void *out, nuo_dft_descriptor *r, void *work);
int32_t nuo_dft_zrt_real_bwd_s(void *in, void *out, nuo_dft_descriptor *r, void *work);
// Backward of a record whose primitive reads format 54, from a row in
// format-56 order (R(n/2) at place 1): the same bits as the record's own
// backward of the format-54 row. A record on another primitive reports 7.
int32_t nuo_dft_zrt_real_bwd_from56_d(void *in, void *out, nuo_dft_descriptor *r, void *work);
int32_t nuo_dft_zrt_real_bwd_from56_s(void *in, void *out, nuo_dft_descriptor *r, void *work);

// Backward primitive for packed format 55: moves R(n/2) of an even length to
// position 1 (format-56 order) and runs the format-56 backward transform in
// place on out. in may equal out.
int32_t nuo_dft_pack55_backward_d(const void *in, void *out, const void *setup, void *work);
int32_t nuo_dft_pack55_backward_s(const void *in, void *out, const void *setup, void *work);

// ---- Hard-wired small real kernels (record) -> 0 taken, 100 declined ---------------
int32_t nuo_dft_small_select(nuo_dft_descriptor *r);
int32_t nuo_dft_small_select_z2(nuo_dft_descriptor *r);
int32_t nuo_dft_small_select_c(nuo_dft_descriptor *r);
int32_t nuo_dft_small_select_c2(nuo_dft_descriptor *r);
// Kernels by length (powers of two 2 .. 64); a null entry declines.
typedef struct nuo_dft_real_kernels {
  nuo_dft_vector_fn forward_d[65], backward_d[65], forward_s[65], backward_s[65];
} nuo_dft_real_kernels;
extern nuo_dft_real_kernels nuo_dft_real_small;

// ---- Real compute entries ----------------------------------------------------------
#define NUO_DFT_RENTRY(name) \
  int32_t name(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t work_area)
NUO_DFT_RENTRY(nuo_dft_zrt_entry_r_d);
NUO_DFT_RENTRY(nuo_dft_zrt_entry_r_d_bwd);
NUO_DFT_RENTRY(nuo_dft_zrt_entry_r_d_ip);
NUO_DFT_RENTRY(nuo_dft_zrt_entry_r_d_ip_bwd);
NUO_DFT_RENTRY(nuo_dft_zrt_entry_r_d_nd);
NUO_DFT_RENTRY(nuo_dft_zrt_entry_r_d_nd_bwd);
NUO_DFT_RENTRY(nuo_dft_zrt_entry_r_d_nd_ip);
NUO_DFT_RENTRY(nuo_dft_zrt_entry_r_d_nd_ip_bwd);
NUO_DFT_RENTRY(nuo_dft_zrt_entry_r_s);
NUO_DFT_RENTRY(nuo_dft_zrt_entry_r_s_bwd);
NUO_DFT_RENTRY(nuo_dft_zrt_entry_r_s_ip);
NUO_DFT_RENTRY(nuo_dft_zrt_entry_r_s_ip_bwd);
NUO_DFT_RENTRY(nuo_dft_zrt_entry_r_s_nd);
NUO_DFT_RENTRY(nuo_dft_zrt_entry_r_s_nd_bwd);
NUO_DFT_RENTRY(nuo_dft_zrt_entry_r_s_nd_ip);
NUO_DFT_RENTRY(nuo_dft_zrt_entry_r_s_nd_ip_bwd);
#undef NUO_DFT_RENTRY

// ---- One-dimensional real commit methods -------------------------------------------
int32_t nuo_dft_commit1d_r_d(nuo_dft_descriptor *d);
int32_t nuo_dft_commit1d_r_d2(nuo_dft_descriptor *d);
int32_t nuo_dft_commit1d_r_s(nuo_dft_descriptor *d);
int32_t nuo_dft_commit1d_r_s2(nuo_dft_descriptor *d);
extern const nuo_dft_method_record nuo_dft_method_r_d;
extern const nuo_dft_method_record nuo_dft_method_r_d2;
extern const nuo_dft_method_record nuo_dft_method_r_s;
extern const nuo_dft_method_record nuo_dft_method_r_s2;

// ---- Batched drivers, half spectrum stored as complex values ------------------------
// (descriptor, in, out, count, user): pointers already carry the offsets.
int32_t nuo_dft_prim_batch_r_d_a(nuo_dft_descriptor *d, void *in, void *out, int64_t count, void *user);
int32_t nuo_dft_prim_batch_r_d_a_inner(nuo_dft_descriptor *d, void *in, void *out, int64_t count, void *user);
int32_t nuo_dft_prim_batch_r_s_b(nuo_dft_descriptor *d, void *in, void *out, int64_t count, void *user);
int32_t nuo_dft_prim_batch_r_s_b_inner(nuo_dft_descriptor *d, void *in, void *out, int64_t count, void *user);
int32_t nuo_dft_prim_batch_r_d_b(nuo_dft_descriptor *d, void *in, void *out, int64_t count, void *user);
int32_t nuo_dft_prim_batch_r_d_b_inner(nuo_dft_descriptor *d, void *in, void *out, int64_t count, void *user);
int32_t nuo_dft_prim_batch_r_s_a(nuo_dft_descriptor *d, void *in, void *out, int64_t count, void *user);
int32_t nuo_dft_prim_batch_r_s_a_inner(nuo_dft_descriptor *d, void *in, void *out, int64_t count, void *user);

// ---- Per-vector loops, packed storage ------------------------------------------------
// a backward in place, b backward, c forward in place, d forward.
int32_t nuo_dft_prim_loop_r_d_a(nuo_dft_descriptor *d, void *data, int64_t count, void *user);
int32_t nuo_dft_prim_loop_r_d_b(nuo_dft_descriptor *d, void *in, void *out, int64_t count, void *user);
int32_t nuo_dft_prim_loop_r_d_c(nuo_dft_descriptor *d, void *data, int64_t count, void *user);
int32_t nuo_dft_prim_loop_r_d_d(nuo_dft_descriptor *d, void *in, void *out, int64_t count, void *user);
int32_t nuo_dft_prim_loop_r_s_a(nuo_dft_descriptor *d, void *data, int64_t count, void *user);
int32_t nuo_dft_prim_loop_r_s_b(nuo_dft_descriptor *d, void *in, void *out, int64_t count, void *user);
int32_t nuo_dft_prim_loop_r_s_c(nuo_dft_descriptor *d, void *data, int64_t count, void *user);
int32_t nuo_dft_prim_loop_r_s_d(nuo_dft_descriptor *d, void *in, void *out, int64_t count, void *user);

// ---- Two-dimensional real operations ---------------------------------------------------
// (in, out, &is0, &is1, &os0, &os1, descriptor, user); dimension 1 is the
// descriptor's next record. The _2d forms of the half-spectrum storage are
// declared in dft/passes/passes.h.
int32_t nuo_dft_prim_r2c_2d_buf_d(void *in, void *out, const int64_t *is0, const int64_t *is1, const int64_t *os0,
                                  const int64_t *os1, void *buffer, nuo_dft_descriptor *d, void *user);
int32_t nuo_dft_prim_r2c_2d_buf_s(void *in, void *out, const int64_t *is0, const int64_t *is1, const int64_t *os0,
                                  const int64_t *os1, void *buffer, nuo_dft_descriptor *d, void *user);
int32_t nuo_dft_prim_pack_2d_fwd_d(void *in, void *out, const int64_t *is0, const int64_t *is1, const int64_t *os0,
                                   const int64_t *os1, nuo_dft_descriptor *d, void *user);
int32_t nuo_dft_prim_pack_2d_bwd_d(void *in, void *out, const int64_t *is0, const int64_t *is1, const int64_t *os0,
                                   const int64_t *os1, nuo_dft_descriptor *d, void *user);
int32_t nuo_dft_prim_pack_2d_fwd_s(void *in, void *out, const int64_t *is0, const int64_t *is1, const int64_t *os0,
                                   const int64_t *os1, nuo_dft_descriptor *d, void *user);
int32_t nuo_dft_prim_pack_2d_bwd_s(void *in, void *out, const int64_t *is0, const int64_t *is1, const int64_t *os0,
                                   const int64_t *os1, nuo_dft_descriptor *d, void *user);

}  // extern "C"
