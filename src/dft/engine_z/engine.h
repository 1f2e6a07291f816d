// Operations of the complex-double one-dimensional engine: the plan lifecycle
// (size, scratch, create, execute, free) in the forward set and in the
// backward set (`_b`), the method chooser and the exact sizing the creation
// allocates from, the node classes (constructors, select, build, destroy),
// the twiddle-table builder, the two-stage composite forms and the run
// functions. The records are those of engine_z.h. Internal header.
//
// Statuses: 0 success, 1 out of memory, 3 invalid argument, 7 a length or
// layout the engine does not serve (or a codelet that is not built); a
// child's status is passed up unchanged.
#pragma once

#include <cstdint>

#include "dft/engine_z/engine_z.h"
#include "dft/movement/drivers.h"

struct nuo_dft_method_record;
typedef struct nuo_dft_descriptor nuo_dft_descriptor;

extern "C" {

// ---- Plan lifecycle ------------------------------------------------------------------
// *out <- execution scratch bytes + 272 (the block header of the run arena).
int64_t nuo_dft_plan_bytes_z(int64_t n, int64_t a, int64_t s, int64_t v, int64_t p, int64_t *out);
int64_t nuo_dft_plan_bytes_z_b(int64_t n, int64_t a, int64_t s, int64_t v, int64_t p, int64_t *out);
// *out <- plan arena bytes (without the 272-byte header).
int64_t nuo_dft_plan_size_z(int64_t *out, int64_t n, int64_t a, int64_t s, int64_t v, int64_t p);
int64_t nuo_dft_plan_size_z_b(int64_t *out, int64_t n, int64_t a, int64_t s, int64_t v, int64_t p);
// One allocation; *out <- the root on success, untouched on failure.
int64_t nuo_dft_plan_create_z(void **out, int64_t n, int64_t a, int64_t s, int64_t v, int64_t p);
int64_t nuo_dft_plan_create_z_b(void **out, int64_t n, int64_t a, int64_t s, int64_t v, int64_t p);
// nuo_dft_plan_execute_z / _z_b: movement/drivers.h (the chunk runners' type).
int64_t nuo_dft_plan_free_z(nuo_dft_plan_z *plan);
void nuo_dft_plan_table_free(const nuo_dft_method_record *record, nuo_dft_descriptor *d);

// ---- Classifiers and run functions ----------------------------------------------------
int64_t nuo_dft_is_small_length(int64_t n);
int64_t nuo_dft_plan_kind_z(int64_t n, int64_t a, int64_t s, int64_t v, int64_t p);
int64_t nuo_dft_opplan_kind_z(int64_t n, int64_t a_in, int64_t a_out, int64_t s_in, int64_t s_out, int64_t v,
                              int64_t p);
int64_t nuo_dft_plan_root_select_z(nuo_dft_plan_z *root);
int64_t nuo_dft_opplan_root_select_z(nuo_dft_opplan_root_z *root);
int64_t nuo_dft_plan_run_pp_z(const nuo_dft_iproot_z *root, double *data, int64_t parts, int64_t index,
                              uint64_t *scratch);
int64_t nuo_dft_plan_run_ss_z(const nuo_dft_iproot_z *root, double *data, int64_t parts, int64_t index,
                              uint64_t *scratch);
int64_t nuo_dft_opplan_run_pp_z(const nuo_dft_opplan_root_z *root, double *output, const double *input,
                                int64_t parts, int64_t index, uint64_t *scratch);
int64_t nuo_dft_opplan_run_ss_z(const nuo_dft_opplan_root_z *root, double *output, const double *input,
                                int64_t parts, int64_t index, uint64_t *scratch);
int64_t nuo_dft_single_select_z(nuo_dft_single_z *node);
int64_t nuo_dft_single_select_op_z(nuo_dft_single_op_z *node);
int64_t nuo_dft_single_build_z(nuo_dft_single_z *node);
int64_t nuo_dft_single_build_op_z(nuo_dft_single_op_z *node);
int64_t nuo_dft_single_run_small_z(const nuo_dft_single_z *node, double *data, uint64_t *scratch);
int64_t nuo_dft_single_run_plan_z(const nuo_dft_single_z *node, double *data, uint64_t *scratch);
int64_t nuo_dft_single_run_small_op_z(const nuo_dft_single_op_z *node, double *output, const double *input,
                                      uint64_t *scratch);
int64_t nuo_dft_single_run_plan_op_z(const nuo_dft_single_op_z *node, double *output, const double *input,
                                     uint64_t *scratch);

// ---- Method chooser and sizing (both sets) ------------------------------------------------
// Extent of a layout: |d|*v when |s| < |d|, else |s|*n (full 64-bit magnitudes).
int64_t nuo_dft_extent_z(int64_t n, int64_t v, int64_t s, int64_t d);
int64_t nuo_dft_method_z(int64_t n, int64_t e, int64_t s, int64_t a, int64_t count);
// Radix of a split: the first radix of 64, 32, 25, ..., 2 with r*r <= n that
// divides n; 0 when none does.
int64_t nuo_dft_radix_choice_z(int64_t n);
// Radix class 1 to 19 of a radix, 0 for any other value.
int64_t nuo_dft_radix_class_z(int64_t r);
int64_t nuo_dft_ipnode_size_z(int64_t *out, int64_t n, int64_t e, int64_t s, int64_t a, int64_t count);
int64_t nuo_dft_opnode_size_z(int64_t *out, int64_t n, int64_t e, int64_t s, int64_t a, int64_t count,
                              int64_t e_out, int64_t s_out, int64_t a_out);
int64_t nuo_dft_twiddle_bytes_z(int64_t *out, int64_t r, int64_t m);
int64_t nuo_dft_smallnode_size_z(int64_t *out, int64_t n);
int64_t nuo_dft_ipnode_scratch_z(int64_t *out, int64_t n, int64_t e, int64_t s, int64_t a, int64_t count);
int64_t nuo_dft_opnode_scratch_z(int64_t *out, int64_t n, int64_t e, int64_t s, int64_t a, int64_t count,
                                 int64_t e_out, int64_t s_out, int64_t a_out);
int64_t nuo_dft_radix_check_z(int64_t *out, int64_t r);
int64_t nuo_dft_smallnode_scratch_z(int64_t *out, int64_t n);
int64_t nuo_dft_plan_scratch_z(int64_t *out, int64_t n, int64_t a, int64_t s, int64_t count, int64_t parts);
int64_t nuo_dft_plan_scratch_z_b(int64_t *out, int64_t n, int64_t a, int64_t s, int64_t count, int64_t parts);
// Twiddle region bytes a stage of radix r with q sets takes (one or two tables).
int64_t nuo_dft_twiddle_region_z(int64_t r, int64_t q);

// ---- Records: constructors ---------------------------------------------------------------
// Each takes its caller's 256-byte slot (null gives null) and the arena top;
// it creates its own reservations and chain in 256-byte slots, or gives back
// what it took and returns null.
nuo_dft_smallnode_z *nuo_dft_smallnode_init_z(void *slot, uint64_t *top, int32_t layout, int64_t n,
                                              int64_t in_extent, int64_t in_stride, int64_t out_extent,
                                              int64_t out_stride);
nuo_dft_smallnode_z *nuo_dft_smallnode_init_z_b(void *slot, uint64_t *top, int32_t layout, int64_t n,
                                                int64_t in_extent, int64_t in_stride, int64_t out_extent,
                                                int64_t out_stride);
nuo_dft_ipnode_z *nuo_dft_ipnode_init_z(void *slot, uint64_t *top, int32_t aligned, int64_t n, int64_t extent,
                                        int64_t s, int64_t a, int64_t count);
nuo_dft_ipnode_z *nuo_dft_ipnode_init_z_b(void *slot, uint64_t *top, int32_t aligned, int64_t n, int64_t extent,
                                          int64_t s, int64_t a, int64_t count);
nuo_dft_opnode_z *nuo_dft_opnode_init_z(void *slot, uint64_t *top, int32_t aligned, int64_t n, int64_t e_in,
                                        int64_t s_in, int64_t a_in, int64_t count, int64_t e_out, int64_t s_out,
                                        int64_t a_out);
nuo_dft_opnode_z *nuo_dft_opnode_init_z_b(void *slot, uint64_t *top, int32_t aligned, int64_t n, int64_t e_in,
                                          int64_t s_in, int64_t a_in, int64_t count, int64_t e_out, int64_t s_out,
                                          int64_t a_out);
nuo_dft_iproot_z *nuo_dft_plan_root_z(void *slot, uint64_t *top, int64_t n, int64_t a, int64_t s, int64_t v,
                                         int64_t p);
nuo_dft_iproot_z *nuo_dft_plan_root_z_b(void *slot, uint64_t *top, int64_t n, int64_t a, int64_t s, int64_t v,
                                           int64_t p);
// Out-of-place root and single-part nodes (no plan creates them; callers that
// hold an arena construct, select and build them themselves).
nuo_dft_opplan_root_z *nuo_dft_opplan_root_init_z(void *slot, uint64_t *top, int32_t backward, int64_t n,
                                                  int64_t a_in, int64_t s_in, int64_t a_out, int64_t s_out,
                                                  int64_t v, int64_t p);
nuo_dft_single_z *nuo_dft_single_init_z(void *slot, uint64_t *top, int32_t backward, int64_t n, int64_t a,
                                        int64_t s, int64_t v);
nuo_dft_single_op_z *nuo_dft_single_op_init_z(void *slot, uint64_t *top, int32_t backward, int64_t n,
                                              int64_t a_in, int64_t s_in, int64_t a_out, int64_t s_out, int64_t v);

// ---- Node classes -------------------------------------------------------------------------
// The set (forward or backward) and the alignment class come from the node's
// class record.
int64_t nuo_dft_root_build_z(nuo_dft_iproot_z *root);
int64_t nuo_dft_oproot_build_z(nuo_dft_opplan_root_z *root);
int64_t nuo_dft_ipnode_select_z(nuo_dft_ipnode_z *node);
int64_t nuo_dft_ipnode_select_a_z(nuo_dft_ipnode_z *node);
int64_t nuo_dft_ipnode_build_z(nuo_dft_ipnode_z *node);
int64_t nuo_dft_ipnode_build_a_z(nuo_dft_ipnode_z *node);
int64_t nuo_dft_opnode_select_z(nuo_dft_opnode_z *node);
int64_t nuo_dft_opnode_select_a_z(nuo_dft_opnode_z *node);
int64_t nuo_dft_opnode_build_z(nuo_dft_opnode_z *node);
int64_t nuo_dft_opnode_build_a_z(nuo_dft_opnode_z *node);
int64_t nuo_dft_smallnode_select1_z(nuo_dft_smallnode_z *node);
int64_t nuo_dft_smallnode_select2_z(nuo_dft_smallnode_z *node);
int64_t nuo_dft_smallnode_check_z(const nuo_dft_smallnode_z *node);
int64_t nuo_dft_twnode_select_z(nuo_dft_stage_z *stage);
int64_t nuo_dft_twiddle_build_z(nuo_dft_stage_z *stage);
double nuo_dft_anglesrc_frac_i_z(const void *source, int64_t i, int64_t j, int64_t k);
double nuo_dft_anglesrc_frac_j_z(const void *source, int64_t i, int64_t j, int64_t k);
void nuo_dft_plannode_destroy_z(void *node);
void nuo_dft_twnode_destroy_z(void *node);
void nuo_dft_smallnode_destroy_z(void *node);
void nuo_dft_anglesrc_destroy_z(void *node);
void nuo_dft_plan_root_destroy_z(void *root);
void nuo_dft_oproot_destroy_z(void *root);
void nuo_dft_single_destroy_z(void *node);
// 1 when the set has the small complete transform of length n in the layout
// (1 or 2): the plans use small nodes only where the member exists.
int64_t nuo_dft_small_member_exists_z(int32_t backward, int32_t layout, int64_t n);

// ---- Two-stage composite forms (both sets) ---------------------------------------------------
int64_t nuo_dft_twostage_inplace_vec_z(const nuo_dft_ipnode_z *ctx, double *data, uint64_t *arena, int64_t index,
                                       int64_t count);
int64_t nuo_dft_twostage_inplace_digit_z(const nuo_dft_ipnode_z *ctx, double *data, uint64_t *arena,
                                         int64_t index, int64_t count);
int64_t nuo_dft_twostage_outplace_vec_z(const nuo_dft_opnode_z *ctx, double *output, const double *input,
                                        uint64_t *arena, int64_t in_index, int64_t count, int64_t out_index);
int64_t nuo_dft_twostage_outplace_digit_z(const nuo_dft_opnode_z *ctx, double *output, const double *input,
                                          uint64_t *arena, int64_t in_index, int64_t count, int64_t out_index);

}  // extern "C"

// ---- Internal to the engine's files -------------------------------------------------------
namespace nuo::dft::engz {

// Class record of every engine object: the shared head (size, destroy,
// angle) and what the engine's operations read to tell the classes apart.
struct EngineClass {
  nuo_dft_node_class_z head;
  int32_t backward;   // 0 forward set, 1 backward set
  int32_t aligned;    // plan nodes and twiddle stages: 1 aligned class
  int32_t layout;     // small nodes: 1 vectors adjacent, 2 each vector contiguous
  int32_t per_digit;  // twiddle stages and angle sources: 1 per-digit, 0 per-vector
  int32_t stage_op;   // twiddle stages: 1 out-of-place form (child of an in-place node)
};
inline const EngineClass *class_of(const void *object) {
  return reinterpret_cast<const EngineClass *>(*static_cast<const nuo_dft_node_class_z *const *>(object));
}
inline int32_t backward_of(const void *object) { return class_of(object)->backward; }

inline int64_t ceil256(int64_t x) { return (x + 255) / 256 * 256; }
inline int64_t magnitude(int64_t x) { return x == INT64_MIN ? INT64_MAX : (x < 0 ? -x : x); }
constexpr int64_t kSlot = 256;

// The root kind a plan of the set actually builds: the classifier's kind,
// or 9 when the set lacks the small complete transform the kind asks for.
int64_t built_kind(int32_t backward, int64_t n, int64_t a, int64_t s);
int64_t built_opkind(int32_t backward, int64_t n, int64_t a_in, int64_t a_out, int64_t s_in, int64_t s_out);
// Class records of the in-place root, by set.
const nuo_dft_node_class_z *root_class(int32_t backward);

}  // namespace nuo::dft::engz
