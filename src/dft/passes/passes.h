// Transform passes of the descriptor layer: walkers over the dimension chain,
// per-vector loops, second-dimension passes and the batched loops of both
// precisions. They visit every vector or plane of a layout and hand it to the
// data-movement drivers or to a two-dimensional helper.
// Internal header: not installed.
#pragma once

#include <cstdint>

#include "dft/descriptor/descriptor.h"
#include "dft/movement/drivers.h"

extern "C" {

// ---- Double precision -------------------------------------------------------------
// Pass along dimension j (1 <= j < rank) over p indices of the outermost other
// dimension, output (input) strides; leading contiguous dimensions below j are
// folded into one batch.
int32_t nuo_dft_dim_pass_out_z(void *data, const int64_t *p, const int64_t *j, nuo_dft_descriptor *d,
                               nuo_dft_vector_fn fn, nuo_dft_descriptor *child, void *user);
// Takes the same arguments as the output-stride pass above, so a call to the wrong one of the two
// compiles without complaint.
int32_t nuo_dft_dim_pass_in_z(void *data, const int64_t *p, const int64_t *j, nuo_dft_descriptor *d,
                              nuo_dft_vector_fn fn, nuo_dft_descriptor *child, void *user);
// The status comes back through the pointer: 0, the first nonzero status of fn, or 1 when the
// buffer for strided vectors can't be had. Vectors done before a failure stay transformed.
void nuo_dft_vec_loop_ip_z(void *data, const int64_t *stride, const int64_t *distance, const int64_t *count,
                           nuo_dft_vector_fn fn, nuo_dft_descriptor *d, int32_t *status, void *user);
// Stride comes before distance on both sides, counted in complex values. The vectors are handed to
// fn directly when both strides are 1.
void nuo_dft_vec_loop_z(const void *in, void *out, const int64_t *in_stride, const int64_t *in_distance,
                        const int64_t *out_stride, const int64_t *out_distance, const int64_t *count,
                        nuo_dft_vector_fn fn, nuo_dft_descriptor *d, int32_t *status, void *user);
// Both callbacks have the same type, so swapping fn and fn2 is not caught by the compiler. They
// come before the descriptor, unlike in the dimension passes above.
int32_t nuo_dft_slice_pass_z(void *in, void *out, const int64_t *p, nuo_dft_vector_fn fn, nuo_dft_vector_fn fn2,
                             nuo_dft_descriptor *d, void *user);
int32_t nuo_dft_slice_pass_ip_z(void *data, const int64_t *p, nuo_dft_vector_fn fn, nuo_dft_vector_fn fn2,
                                nuo_dft_descriptor *d, void *user);
// Distance comes before stride here, the reverse of the vector loops, and both are pointers of one
// type, so a swap compiles. Pass the descriptor of dimension 0; the pass itself moves on to the
// next record, which must exist.
void nuo_dft_dim2_pass_z(void *data, const int64_t *distance, const int64_t *stride, const int64_t *count,
                         nuo_dft_vector_fn fn, nuo_dft_descriptor *d, int32_t *status, void *user);
// For a strided layout in packed format 54, each vector must have n + 2 readable reals, of which n
// are written back.
void nuo_dft_vec_loop_ip_d(void *data, const int64_t *stride, const int64_t *distance, const int64_t *count,
                           nuo_dft_vector_fn fn, nuo_dft_descriptor *d, int32_t *status, void *user);
// For vectors that hold n reals before and after; the packed format of the descriptor is not
// looked at.
void nuo_dft_vec_loop_ip_d2(void *data, const int64_t *stride, const int64_t *distance, const int64_t *count,
                            nuo_dft_vector_fn fn, nuo_dft_descriptor *d, int32_t *status, void *user);
// Strides are not passed: the step between columns comes from d and the stride along them from its
// next record, for input and output alike. count is the number of columns.
void nuo_dft_group_pass_z(void *in, void *out, const int64_t *count, nuo_dft_vector_fn fn, nuo_dft_descriptor *d,
                          int32_t *status, void *user);
// Same contract as the pass above, but it runs on the nuo_dft_run_multi driver and, for strided
// columns, with a larger buffer.
void nuo_dft_group_pass2_z(void *in, void *out, const int64_t *count, nuo_dft_vector_fn fn, nuo_dft_descriptor *d,
                           int32_t *status, void *user);
// Complex pass along dimension j over a real transform's half spectrum, from
// the input layout into the plain in-place or the packed working layout.
int32_t nuo_dft_dim_pass_ce_d(void *in, void *out, const int64_t *p, const int64_t *j, nuo_dft_vector_fn fn,
                              nuo_dft_descriptor *d, nuo_dft_descriptor *child, void *user);
// Here fn comes before d, while the in-place dimension passes at the top take d first. As above, d
// and child are two descriptors of one type, so their order matters.
int32_t nuo_dft_bwd_complex_pass_d(void *in, void *out, const int64_t *p, const int64_t *j, nuo_dft_vector_fn fn,
                                   nuo_dft_descriptor *d, nuo_dft_descriptor *child, void *user);
// Complex-to-real pass over a half spectrum in the working layout: every line
// along dimension 0 (positions of dimensions 1 .. r-1, the outermost limited
// to p) through the descriptor's real backward callback fn into the output
// layout. The line operation takes one line with strides by pointer.
int32_t nuo_dft_dim_pass_c2r_d(void *in, void *out, const int64_t *p, nuo_dft_descriptor *d, nuo_dft_vector_fn fn,
                               void *user);
// The input stride counts complex values and the output stride reals. A line of n = 8 reads 5
// complex values and writes 8 reals. A line that goes through the buffer leaves the output
// untouched on failure; status 1 can also mean that the buffer could not be had.
int32_t nuo_dft_lines_c2r_d(const void *in, void *out, const int64_t *is, const int64_t *os, nuo_dft_vector_fn fn,
                            nuo_dft_descriptor *d, void *user);

// ---- Single precision batched loops -----------------------------------------------
int32_t nuo_dft_batch_loop_c(void *data, int64_t stride, nuo_dft_vector_fn fn, nuo_dft_descriptor *d, int64_t count,
                             int64_t distance, void *work, int32_t e, void *user);
// Strides, distance and group exponent are derived from d, so count may differ from what the
// descriptor says but the layout may not.
int32_t nuo_dft_batch_loop_desc_c(nuo_dft_descriptor *d, void *data, nuo_dft_vector_fn fn, int64_t count, void *user);
// The group exponent e is the caller's choice, and work may be null, as the descriptor form below
// passes it. Both distances follow count, input first.
int32_t nuo_dft_batch_loop_oop_c(const void *in, int64_t in_stride, void *out, int64_t out_stride, nuo_dft_vector_fn fn,
                                 nuo_dft_descriptor *d, int64_t count, int64_t in_distance, int64_t out_distance,
                                 void *work, int32_t e, void *user);
// Reads both the input and the output layout of d, so it suits a descriptor set up for separate
// arrays.
int32_t nuo_dft_batch_loop_desc_oop_c(nuo_dft_descriptor *d, const void *in, void *out, nuo_dft_vector_fn fn,
                                      int64_t count, void *user);
// The step leads from one line to the next and the stride along a line. The caller provides the
// buffer: the column pass allots 16 lines of complex values when the steps are 1 on both sides,
// and one line otherwise.
int32_t nuo_dft_md_pass_r_s(const void *in, void *out, const int64_t *in_step, const int64_t *in_stride,
                            const int64_t *out_step, const int64_t *out_stride, nuo_dft_descriptor *d,
                            nuo_dft_vector_fn fn, void *buffer, void *user, int64_t in_first, int64_t out_first,
                            int64_t count);
// There is no output distance to pass: neighbouring vectors start one element apart in the output,
// so out_stride should be at least count to keep them from overlapping.
int32_t nuo_dft_row_loop_c(const void *in, void *out, int64_t in_stride, int64_t out_stride, nuo_dft_vector_fn fn,
                           nuo_dft_descriptor *d, int64_t count, int64_t in_distance, void *work, int32_t e,
                           void *user);
// The input pointer is not const, so callers should not count on the half spectrum surviving the
// call.
int32_t nuo_dft_row_loop_c2r_s(nuo_dft_descriptor *d, void *in, void *out, nuo_dft_vector_fn fn, int64_t count,
                               void *user);
// The same loops under the names their callers in the dimension walkers use.
int32_t nuo_dft_apply_vectors_c(void *data, int64_t stride, nuo_dft_vector_fn fn, nuo_dft_descriptor *d, int64_t count,
                                int64_t distance, void *work, int32_t e, void *user);
// An alias of nuo_dft_batch_loop_oop_c: one function under two names, so a change to either
// signature has to be made to both.
int32_t nuo_dft_apply_vectors_oop_c(const void *in, int64_t in_stride, void *out, int64_t out_stride,
                                    nuo_dft_vector_fn fn, nuo_dft_descriptor *d, int64_t count, int64_t in_distance,
                                    int64_t out_distance, void *work, int32_t e, void *user);
int32_t nuo_dft_apply_vectors_desc_c(nuo_dft_descriptor *d, void *data, nuo_dft_vector_fn fn, int64_t count,
                                     void *user);
int32_t nuo_dft_apply_vectors_desc_oop_c(nuo_dft_descriptor *d, const void *in, void *out, nuo_dft_vector_fn fn,
                                         int64_t count, void *user);
// An alias of nuo_dft_md_pass_r_s, with the same duties for the caller, who owns the buffer.
int32_t nuo_dft_run_multi_s(const void *in, void *out, const int64_t *in_step, const int64_t *in_stride,
                            const int64_t *out_step, const int64_t *out_stride, nuo_dft_descriptor *d,
                            nuo_dft_vector_fn fn, void *buffer, void *user, int64_t in_first, int64_t out_first,
                            int64_t count);
// An alias of nuo_dft_row_loop_c, so the output distance of 1 applies here too.
int32_t nuo_dft_run_multi_pow2_s(const void *in, void *out, int64_t in_stride, int64_t out_stride, nuo_dft_vector_fn fn,
                                 nuo_dft_descriptor *d, int64_t count, int64_t in_distance, void *work, int32_t e,
                                 void *user);
// An alias of nuo_dft_row_loop_c2r_s; the group exponent is worked out inside from count and the
// length.
int32_t nuo_dft_apply_vectors_c2r_s(nuo_dft_descriptor *d, void *in, void *out, nuo_dft_vector_fn fn, int64_t count,
                                    void *user);

// ---- Dimension-chain walkers ----------------------------------------------------------
int32_t nuo_dft_complex_pass_out_c(void *data, const int64_t *e, const int64_t *k, nuo_dft_descriptor *d,
                                   nuo_dft_vector_fn fn, nuo_dft_descriptor *record, void *user);
int32_t nuo_dft_complex_pass_in_c(void *data, const int64_t *e, const int64_t *k, nuo_dft_descriptor *d,
                                  nuo_dft_vector_fn fn, nuo_dft_descriptor *record, void *user);
int32_t nuo_dft_fwd_complex_pass_s(void *data, const int64_t *e, const int64_t *k, nuo_dft_descriptor *d,
                                   nuo_dft_vector_fn fn, nuo_dft_descriptor *record, void *user);
int32_t nuo_dft_fwd_complex_pass_d(void *data, const int64_t *e, const int64_t *k, nuo_dft_descriptor *d,
                                   nuo_dft_vector_fn fn, nuo_dft_descriptor *record, void *user);
// Unlike the forward passes above, which work on one array, this one takes input and output, and
// fn moves ahead of d.
int32_t nuo_dft_bwd_complex_pass_s(void *in, void *out, const int64_t *e, const int64_t *k, nuo_dft_vector_fn fn,
                                   nuo_dft_descriptor *d, nuo_dft_descriptor *record, void *user);
// fn0 and fn1 share one type, so the compiler does not notice if they are swapped.
int32_t nuo_dft_plane_walk_c(void *in, void *out, const int64_t *e, nuo_dft_vector_fn fn0, nuo_dft_vector_fn fn1,
                             nuo_dft_descriptor *d, void *user);
int32_t nuo_dft_plane_walk_ip_c(void *data, const int64_t *e, nuo_dft_vector_fn fn0, nuo_dft_vector_fn fn1,
                                nuo_dft_descriptor *d, void *user);
// No callback is passed. The two unused pointers still hold their places in the argument list, so
// d comes sixth.
int32_t nuo_dft_fwd_plane_walk_s(void *in, void *out, const int64_t *e, const void *unused1, const void *unused2,
                                 nuo_dft_descriptor *d, void *user);
int32_t nuo_dft_fwd_plane_walk_d(void *in, void *out, const int64_t *e, const void *unused1, const void *unused2,
                                 nuo_dft_descriptor *d, void *user);
// The order differs from the forward walk: d comes right after e, followed by one unused pointer.
// Since those are untyped, a descriptor put in their place would convert silently.
int32_t nuo_dft_bwd_plane_walk_s(void *in, void *out, const int64_t *e, nuo_dft_descriptor *d, const void *unused,
                                 void *user);
int32_t nuo_dft_bwd_plane_walk_d(void *in, void *out, const int64_t *e, nuo_dft_descriptor *d, const void *unused,
                                 void *user);

// ---- Strided vector loops --------------------------------------------------------------
void nuo_dft_vec_loop_ip_c(void *data, const int64_t *s, const int64_t *dist, const int64_t *count,
                           nuo_dft_vector_fn fn, nuo_dft_descriptor *record, int32_t *status, void *user);
// Order is input stride, input distance, output stride, output distance, all in complex values of
// 8 bytes. It stops at the first failure, while the in-place loop above goes on through all
// vectors when the stride is 1.
void nuo_dft_vec_loop_c(const void *in, void *out, const int64_t *is, const int64_t *id, const int64_t *os,
                        const int64_t *od, const int64_t *count, nuo_dft_vector_fn fn, nuo_dft_descriptor *record,
                        int32_t *status, void *user);
// Stride and distance count 4-byte reals. In format 54 a result is two reals longer than its
// input, so the layout must leave room: with stride 1 and n = 8, a distance of at least 10 keeps
// the next vector intact.
void nuo_dft_vec_loop_r2c_ip_s(void *data, const int64_t *s, const int64_t *dist, const int64_t *count,
                               nuo_dft_vector_fn fn, nuo_dft_descriptor *record, int32_t *status, void *user);
// The reverse of the forward loop: the longer packed vector is the input, so the same layout fits
// both.
void nuo_dft_vec_loop_c2r_ip_s(void *data, const int64_t *s, const int64_t *dist, const int64_t *count,
                               nuo_dft_vector_fn fn, nuo_dft_descriptor *record, int32_t *status, void *user);
// For results that take exactly n reals, so a distance of n is enough at stride 1.
void nuo_dft_vec_loop_r_ip_s(void *data, const int64_t *s, const int64_t *dist, const int64_t *count,
                             nuo_dft_vector_fn fn, nuo_dft_descriptor *record, int32_t *status, void *user);
// The double-precision twin, with stride and distance in 8-byte reals and the same need for room
// in format 54.
void nuo_dft_vec_loop_r2c_ip_d(void *data, const int64_t *s, const int64_t *dist, const int64_t *count,
                               nuo_dft_vector_fn fn, nuo_dft_descriptor *record, int32_t *status, void *user);
// The units differ by side: input stride and distance count reals, output ones complex values. For
// n = 8 stored densely, the input distance is 8 and the output distance 5.
void nuo_dft_vec_loop_r2c_s(const void *in, void *out, const int64_t *is, const int64_t *id, const int64_t *os,
                            const int64_t *od, const int64_t *count, nuo_dft_vector_fn fn, nuo_dft_descriptor *record,
                            int32_t *status, void *user);
// With a strided input and output stride 1, the output may be used as work space, so it can hold
// partial data after a failure.
void nuo_dft_vec_loop_r2c_d(const void *in, void *out, const int64_t *is, const int64_t *id, const int64_t *os,
                            const int64_t *od, const int64_t *count, nuo_dft_vector_fn fn, nuo_dft_descriptor *record,
                            int32_t *status, void *user);

// ---- Second-dimension passes -----------------------------------------------------------
void nuo_dft_col_pass_c(void *data, const int64_t *dist, const int64_t *s, const int64_t *count, nuo_dft_vector_fn fn,
                        nuo_dft_descriptor *d, int32_t *status, void *user);
// e0 is the step between columns and e1 the stride along one, each used for reading and writing
// alike. The length comes from the next record of d.
void nuo_dft_col_pass_real_ip_s(void *data, const int64_t *e0, const int64_t *e1, const int64_t *count,
                                nuo_dft_vector_fn fn, nuo_dft_descriptor *d, int32_t *status, void *user);
void nuo_dft_col_pass_real_ip_d(void *data, const int64_t *e0, const int64_t *e1, const int64_t *count,
                                nuo_dft_vector_fn fn, nuo_dft_descriptor *d, int32_t *status, void *user);
// The layout is read from d and its next record, so both must carry input and output strides in
// complex values.
void nuo_dft_col_pass_real_s(void *in, void *out, const int64_t *count, nuo_dft_vector_fn fn, nuo_dft_descriptor *d,
                             int32_t *status, void *user);
// Interchangeable with the pass above in its arguments; the difference is the driver that moves
// the columns, here the paired-row pass.
void nuo_dft_col_pass_real_multi_s(void *in, void *out, const int64_t *count, nuo_dft_vector_fn fn,
                                   nuo_dft_descriptor *d, int32_t *status, void *user);

// ---- Two-dimensional helpers the walkers hand planes to -------------------------------
// Provided by the rank-two runners and the two-dimensional real transforms.
int32_t nuo_dft_rank2_d(void *in, void *out, const int64_t *is0, const int64_t *is1, const int64_t *os0,
                        const int64_t *os1, nuo_dft_vector_fn fn, nuo_dft_vector_fn fn2, nuo_dft_descriptor *d,
                        void *user);
// One pair of strides serves both directions, as the plane is transformed where it lies.
int32_t nuo_dft_rank2_ip_d(void *data, const int64_t *s0, const int64_t *s1, nuo_dft_vector_fn fn,
                           nuo_dft_vector_fn fn2, nuo_dft_descriptor *d, void *user);
int32_t nuo_dft_rank2_c(void *in, void *out, const int64_t *is0, const int64_t *is1, const int64_t *os0,
                        const int64_t *os1, nuo_dft_vector_fn fn, nuo_dft_vector_fn fn2, nuo_dft_descriptor *d,
                        void *user);
int32_t nuo_dft_rank2_ip_c(void *data, const int64_t *s0, const int64_t *s1, nuo_dft_vector_fn fn,
                           nuo_dft_vector_fn fn2, nuo_dft_descriptor *d, void *user);
// No callback is passed, unlike to the rank-two helpers above: d is what describes the transform
// to be done.
int32_t nuo_dft_prim_r2c_2d_s(void *in, void *out, const int64_t *is0, const int64_t *is1, const int64_t *os0,
                              const int64_t *os1, nuo_dft_descriptor *d, void *user);
int32_t nuo_dft_prim_r2c_2d_d(void *in, void *out, const int64_t *is0, const int64_t *is1, const int64_t *os0,
                              const int64_t *os1, nuo_dft_descriptor *d, void *user);
int32_t nuo_dft_prim_c2r_2d_s(void *in, void *out, const int64_t *w0, const int64_t *w1, const int64_t *os0,
                              const int64_t *os1, nuo_dft_descriptor *d, void *user);
int32_t nuo_dft_prim_c2r_2d_d(void *in, void *out, const int64_t *w0, const int64_t *w1, const int64_t *os0,
                              const int64_t *os1, nuo_dft_descriptor *d, void *user);

}  // extern "C"
