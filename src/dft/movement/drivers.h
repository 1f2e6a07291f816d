// Transform drivers: apply a one-dimensional transform to every vector of a
// strided, batched or multi-dimensional layout by gathering groups of vectors
// into a contiguous work buffer, transforming them there and scattering them
// back; the batched chunk runners; the copy-transform-copy drivers; the
// dimension walkers and per-vector loops of the descriptor layer.
// Internal header: not installed.
#pragma once

#include <cstdint>

#include "dft/descriptor/descriptor.h"
#include "dft/movement/movement.h"

extern "C" {

// ---- Batched engine records ----------------------------------------------------
// Private record of a one-dimensional complex commit method that runs the
// batched engine: plans for 2^0 .. 2^12 adjacent vectors (distance 1), built in
// place with the descriptor's element stride, unscaled.
typedef struct nuo_dft_batch_table {
  int64_t work_bytes;   // largest execution scratch any plan needs
  int64_t chunk_bound;  // largest number of vectors in one plan, >= 1
  void *forward[13];    // plan for 2^k vectors, null where none was built
  void *backward[13];
} nuo_dft_batch_table;

// The record a plan executor receives: the batch is split into `parts`
// shares, this call runs share `index`; `scratch` is the execution block.
typedef struct nuo_dft_plan_part {
  int64_t parts;
  int64_t index;
  void *scratch;
} nuo_dft_plan_part;

// Plan executors of the complex-double engine and of the single-precision
// batched planner: 0 when every vector of the share is transformed (unscaled),
// 3 for a null argument, 7 for a plan they do not know.
int32_t nuo_dft_plan_execute_z(void *data, nuo_dft_plan_part *part, const void *plan);
int32_t nuo_dft_plan_execute_z_b(void *data, nuo_dft_plan_part *part, const void *plan);
int32_t nuo_dft_plan_execute_c(void *data, nuo_dft_plan_part *part, const void *plan);
int32_t nuo_dft_plan_execute_c_b(void *data, nuo_dft_plan_part *part, const void *plan);

// Null-terminated list of the method records whose private record is a
// nuo_dft_batch_table. Only descriptors owned by one of them take the chunk
// road; the commit methods that build batch tables add themselves here.
extern const nuo_dft_method_record *const nuo_dft_batch_table_methods[];
// Nonzero when d is owned by a method of that list and has a batch table.
int nuo_dft_has_batch_table(const nuo_dft_descriptor *d);

// ---- Chunk runners and scale kind -------------------------------------------------
// Execute count adjacent vectors (vector v at item v of `in`) with the plans of
// the batch table in power-of-two chunks, largest first, then scale `out` by
// the committed scale of the direction. 0, 1 without work buffer, or the
// first nonzero plan status.
int32_t nuo_dft_run_chunks_z(void *in, void *out, const nuo_dft_descriptor *d, const int64_t *count);
int32_t nuo_dft_run_chunks_z_b(void *in, void *out, const nuo_dft_descriptor *d, const int64_t *count);
int32_t nuo_dft_run_chunks_c(void *in, void *out, const nuo_dft_descriptor *d, const int64_t *count);
int32_t nuo_dft_run_chunks_c_b(void *in, void *out, const nuo_dft_descriptor *d, const int64_t *count);
// 1 when the user scales form a pattern the signal-processing primitives apply
// themselves (code 8 none, 1 forward 1/n, 2 backward 1/n, 4 both 1/sqrt(n),
// stored through code unless null), 0 otherwise.
int32_t nuo_dft_scale_kind(const nuo_dft_descriptor *d, int32_t *code);

// ---- Apply a one-dimensional transform to every vector ------------------------------
// fn(slot, slot, descriptor, user) on every vector in ascending order, in
// groups of 2^k gathered into a 4096-aligned work buffer. 0, 1 without work
// buffer, or the first nonzero status of fn (its group is not written back).
int32_t nuo_dft_apply_vectors(void *data, int64_t s, nuo_dft_vector_fn fn, nuo_dft_descriptor *d, int64_t count,
                              int64_t e, void *reserved, int32_t k, void *user);
int32_t nuo_dft_apply_vectors_oop(const void *in, int64_t s_in, void *out, int64_t s_out, nuo_dft_vector_fn fn,
                                  nuo_dft_descriptor *d, int64_t count, int64_t e_in, int64_t e_out, void *reserved,
                                  int32_t k, void *user);
int32_t nuo_dft_apply_vectors_desc(nuo_dft_descriptor *d, void *data, nuo_dft_vector_fn fn, int64_t count, void *user);
int32_t nuo_dft_apply_vectors_desc_oop(nuo_dft_descriptor *d, const void *in, void *out, nuo_dft_vector_fn fn,
                                       int64_t count, void *user);
int32_t nuo_dft_run_multi_pow2(const void *in, void *out, int64_t s_in, int64_t s_out, nuo_dft_vector_fn fn,
                               nuo_dft_descriptor *d, int64_t count, int64_t e_in, void *reserved, int32_t k,
                               void *user);
int32_t nuo_dft_apply_vectors_r2c_d(nuo_dft_descriptor *d, void *in, void *out, nuo_dft_vector_fn fn, int64_t count,
                                    void *user);
int32_t nuo_dft_apply_vectors_r2c_s(nuo_dft_descriptor *d, void *in, void *out, nuo_dft_vector_fn fn, int64_t count,
                                    void *user);
int32_t nuo_dft_apply_vectors_c2r_d(nuo_dft_descriptor *d, void *in, void *out, nuo_dft_vector_fn fn, int64_t count,
                                    void *user);

// ---- Complex vectors into paired real rows ------------------------------------------
int32_t nuo_dft_run_multi(const void *in, void *out, const int64_t *in_dist, const int64_t *in_stride,
                          const int64_t *out_dist, const int64_t *out_stride, nuo_dft_descriptor *d,
                          nuo_dft_vector_fn fn, void *buffer, void *user, int64_t in_first, int64_t out_first,
                          int64_t count);

// ---- Copy-transform-copy drivers ---------------------------------------------------------
// Complex vectors held as pairs of real lines (real parts in line first + 2v,
// imaginary parts in the next line); distances and strides in real units.
int32_t nuo_dft_copy_apply_c(const void *in, void *out, const int64_t *in_dist, const int64_t *in_stride,
                             const int64_t *out_dist, const int64_t *out_stride, nuo_dft_descriptor *d,
                             nuo_dft_vector_fn fn, void *buffer, void *user, int64_t in_first, int64_t out_first,
                             int64_t count);
int32_t nuo_dft_copy_apply_z(const void *in, void *out, const int64_t *in_dist, const int64_t *in_stride,
                             const int64_t *out_dist, const int64_t *out_stride, nuo_dft_descriptor *d,
                             nuo_dft_vector_fn fn, void *buffer, void *user, int64_t in_first, int64_t out_first,
                             int64_t count);
// Real vectors at distance 1: transposed into a buffer in groups, transformed,
// transposed back. backward != 0 when the input side is the conjugate-even one.
int32_t nuo_dft_copy_apply_s(nuo_dft_descriptor *d, void *in, void *out, nuo_dft_vector_fn fn, int32_t backward,
                             int64_t count, void *work);
int32_t nuo_dft_copy_apply_d(nuo_dft_descriptor *d, void *in, void *out, nuo_dft_vector_fn fn, int32_t backward,
                             int64_t count, void *work);
int32_t nuo_dft_copy_apply_s_run(void *in, int64_t in_stride, void *out, int64_t out_stride, nuo_dft_vector_fn fn,
                                 nuo_dft_descriptor *d, int64_t count, int64_t in_distance, int64_t out_distance,
                                 int32_t backward, void *buffer, int32_t log2_group, void *work);
int32_t nuo_dft_copy_apply_d_run(void *in, int64_t in_stride, void *out, int64_t out_stride, nuo_dft_vector_fn fn,
                                 nuo_dft_descriptor *d, int64_t count, int64_t in_distance, int64_t out_distance,
                                 int32_t backward, void *buffer, int32_t log2_group, void *work);

}  // extern "C"
