// Operations of the single-precision batched engine: the plan lifecycle
// (work size, create, execute, free) in the forward set and the backward set
// (`_b`), the length classes and the radix choice, the plan-size and work-size
// formulas, the builders and prepares of the node tree, the node runner with
// the plain kernel groups, and the batch-table release. The records are those
// of engine_c.h. Internal header.
//
// Statuses: 0 success, 1 out of memory, 3 invalid argument, 7 a length or
// layout the engine does not serve, a failed build, or a radix class a switch
// does not know; a nested status is passed up unchanged.
#pragma once

#include <cstdint>

#include "dft/engine_c/engine_c.h"
#include "dft/movement/drivers.h"

struct nuo_dft_method_record;
typedef struct nuo_dft_descriptor nuo_dft_descriptor;

extern "C" {

// ---- Plan lifecycle -----------------------------------------------------------------
// *bytes <- the scratch block execute needs (272-byte head included).
int32_t nuo_dft_plan_bytes_c(int64_t n, int64_t distance, int64_t stride, int64_t count, int64_t *bytes);
int32_t nuo_dft_plan_bytes_c_b(int64_t n, int64_t distance, int64_t stride, int64_t count, int64_t *bytes);
// One allocation; *plan <- the root on success, untouched on failure.
int32_t nuo_dft_plan_create_c(void **plan, int64_t n, int64_t distance, int64_t stride, int64_t count);
int32_t nuo_dft_plan_create_c_b(void **plan, int64_t n, int64_t distance, int64_t stride, int64_t count);
// nuo_dft_plan_execute_c / _c_b: movement/drivers.h (the chunk runners' type).
int64_t nuo_dft_plan_free_c(nuo_dft_plan_c *plan);
// Release of a three-chain node: role lists, owned objects, owned chain.
void nuo_dft_plan_clear_c(void *node);
// Release of a descriptor's batch table of single-precision plans.
void nuo_dft_batch_table_free(const nuo_dft_method_record *self, nuo_dft_descriptor *d);

// ---- Length classes, radix choice, sizes ------------------------------------------------
// Radix class 1 .. 20 of a kernel radix (2 .. 16, 20, 25, 32, 64, 128), else 0.
int64_t nuo_dft_length_class_c(int64_t length);
// The radix of a split of n (128, 64, ..., 2: the first r with r*r <= n
// dividing n), 0 when there is none.
int64_t nuo_dft_radix_choose_c(int64_t n);
// Table bytes of one pass plus 512; layout 0 leg pairs (family Y), 1 per leg
// (families X and Z).
int32_t nuo_dft_pass_bytes_c(int32_t layout, int64_t r, int64_t m, int64_t *bytes);
int32_t nuo_dft_node_size_x_c(int64_t n, int64_t extent, int64_t stride, int64_t step, int64_t *bytes);
int32_t nuo_dft_node_size_y_c(int64_t n, int64_t extent, int64_t stride, int64_t step, int64_t *bytes);
int32_t nuo_dft_node_size_z_c(int64_t n, int64_t extent, int64_t stride, int64_t step, int64_t *bytes);
int32_t nuo_dft_node_work_x_c(int64_t n, int64_t extent, int64_t stride, int64_t step, int64_t *bytes);
int32_t nuo_dft_node_work_y_c(int64_t n, int64_t extent, int64_t stride, int64_t step, int64_t *bytes);
int32_t nuo_dft_node_work_z_c(int64_t n, int64_t extent, int64_t stride, int64_t step, int64_t *bytes);

// ---- Builders and prepares (0 or 7) -----------------------------------------------------
int64_t nuo_dft_part1_build_c(nuo_dft_node_c *node);
int64_t nuo_dft_part2_build_c(nuo_dft_node_c *node);
int64_t nuo_dft_layout_build_c(nuo_dft_node_c *node);
int64_t nuo_dft_part1_build_c_b(nuo_dft_node_c *node);
int64_t nuo_dft_part2_build_c_b(nuo_dft_node_c *node);
int64_t nuo_dft_layout_build_c_b(nuo_dft_node_c *node);
int64_t nuo_dft_prepare_x1_c(nuo_dft_node_c *node);
int64_t nuo_dft_prepare_x_c(nuo_dft_node_c *node);
int64_t nuo_dft_prepare_y1_c(nuo_dft_node_c *node);
int64_t nuo_dft_prepare_y_c(nuo_dft_node_c *node);
int64_t nuo_dft_prepare_z1_c(nuo_dft_node_c *node);
int64_t nuo_dft_prepare_z_c(nuo_dft_node_c *node);
int64_t nuo_dft_prepare_z2_c(nuo_dft_node_c *node);
int64_t nuo_dft_prepare_x1_c_b(nuo_dft_node_c *node);
int64_t nuo_dft_prepare_x_c_b(nuo_dft_node_c *node);
int64_t nuo_dft_prepare_y1_c_b(nuo_dft_node_c *node);
int64_t nuo_dft_prepare_y_c_b(nuo_dft_node_c *node);
int64_t nuo_dft_prepare_z1_c_b(nuo_dft_node_c *node);
int64_t nuo_dft_prepare_z_c_b(nuo_dft_node_c *node);
int64_t nuo_dft_prepare_z2_c_b(nuo_dft_node_c *node);
float nuo_dft_source_fraction_c(const void *source, int64_t k, int64_t lane);

// ---- Runner and kernel groups -------------------------------------------------------------
// Plain in place (group 3): count vectors of an in-place transform node.
int64_t nuo_dft_node_run_c(const nuo_dft_node_c *node, float *data, uint64_t *scratch, int64_t index,
                           int64_t count);
int64_t nuo_dft_node_run_c_b(const nuo_dft_node_c *node, float *data, uint64_t *scratch, int64_t index,
                             int64_t count);
// Plain out of place (group 2).
int64_t nuo_dft_kgroup_plain_c(const nuo_dft_node_c *node, float *out, const float *in, uint64_t *scratch,
                               int64_t in_index, int64_t count, int64_t out_index);
int64_t nuo_dft_kgroup_plain_c_b(const nuo_dft_node_c *node, float *out, const float *in, uint64_t *scratch,
                                 int64_t in_index, int64_t count, int64_t out_index);

// ---- Roads of the twiddled passes ----------------------------------------------------------
// The twiddle-table builders of the passes and the two twiddled kernel
// groups, filled with the builders and groups below. A null slot declines
// with status 7: a composite length then fails its build (create returns 7)
// and a composite case that meets it returns 7.
typedef int64_t (*nuo_dft_twiddle_build_c_fn)(nuo_dft_node_c *pass);
typedef int64_t (*nuo_dft_kgroup_tw_c_fn)(const nuo_dft_node_c *pass, float *out, const float *in,
                                          uint64_t *scratch, int64_t in_index, int64_t out_index);
typedef int64_t (*nuo_dft_kgroup_tw_ip_c_fn)(const nuo_dft_node_c *pass, float *data, uint64_t *scratch,
                                             int64_t index);
typedef struct nuo_dft_twiddle_roads_c {
  // [direction][pass family]: 0 X first level (kind 10), 1 X deeper (14),
  // 2 Y first level (17), 3 Y deeper (32), 4 Z first level (21), 5 Z deeper (25).
  nuo_dft_twiddle_build_c_fn build[2][6];
  nuo_dft_kgroup_tw_c_fn outplace[2];   // group 1
  nuo_dft_kgroup_tw_ip_c_fn inplace[2]; // group 4
} nuo_dft_twiddle_roads_c;
extern nuo_dft_twiddle_roads_c nuo_dft_twiddle_roads;

// The builders the roads hold (0, or 7 for a radix outside the twenty kernel
// radices, with nothing taken): per leg for the passes of families X and Z
// (kinds 10, 14, 21, 25), leg pairs for the first-level passes of family Y
// (kind 17, the out-of-place group's slot order) and for its deeper passes
// (kind 32, the in-place group's order). The table's address goes to word 3,
// the radix class to word 4.
int64_t nuo_dft_twiddle_build_c(nuo_dft_node_c *pass);
int64_t nuo_dft_twiddle_build_c_b(nuo_dft_node_c *pass);
int64_t nuo_dft_twiddle_pairs1_c(nuo_dft_node_c *pass);
int64_t nuo_dft_twiddle_pairs1_c_b(nuo_dft_node_c *pass);
int64_t nuo_dft_twiddle_pairs_c(nuo_dft_node_c *pass);
int64_t nuo_dft_twiddle_pairs_c_b(nuo_dft_node_c *pass);
// The twiddled groups: 0, or 7 for a radix class outside 1 .. 20 with nothing
// touched. Group 1 (out of place): in to out, pass words 7, 8 input point
// stride and step, 9 butterfly count, 11, 12 output point stride and step.
// Group 4 (in place): words 7 point stride, 8 step, 9 butterfly count.
int64_t nuo_dft_kgroup_tw_c(const nuo_dft_node_c *pass, float *out, const float *in, uint64_t *scratch,
                            int64_t in_index, int64_t out_index);
int64_t nuo_dft_kgroup_tw_c_b(const nuo_dft_node_c *pass, float *out, const float *in, uint64_t *scratch,
                              int64_t in_index, int64_t out_index);
int64_t nuo_dft_kgroup_tw_ip_c(const nuo_dft_node_c *pass, float *data, uint64_t *scratch, int64_t index);
// Group 1 over several vectors: butterfly i of vector v reads point j at
// in + i*in_step + v*in_vector + j*in_stride and writes result k at out +
// i*out_step + v*out_vector + k*out_stride (complex floats; the pass's own
// stride words are not read); m from pass word 9, the table from word 3.
// Each vector's results are bit for bit those of group 1 on that vector.
typedef struct nuo_dft_tw_walk_c {
  int64_t in_stride, in_step, in_vector;
  int64_t out_stride, out_step, out_vector;
  int64_t count;
} nuo_dft_tw_walk_c;
typedef int64_t (*nuo_dft_kgroup_tw_vec_c_fn)(const nuo_dft_node_c *pass, float *out, const float *in,
                                              const nuo_dft_tw_walk_c *walk);
int64_t nuo_dft_kgroup_tw_vec_c(const nuo_dft_node_c *pass, float *out, const float *in,
                                const nuo_dft_tw_walk_c *walk);
int64_t nuo_dft_kgroup_tw_vec_c_b(const nuo_dft_node_c *pass, float *out, const float *in,
                                  const nuo_dft_tw_walk_c *walk);
// The same with the tables of group 4 (the deeper passes of family Y),
// still from in to out.
int64_t nuo_dft_kgroup_tw_ip_vec_c(const nuo_dft_node_c *pass, float *out, const float *in,
                                   const nuo_dft_tw_walk_c *walk);
int64_t nuo_dft_kgroup_tw_ip_vec_c_b(const nuo_dft_node_c *pass, float *out, const float *in,
                                     const nuo_dft_tw_walk_c *walk);
int64_t nuo_dft_kgroup_tw_ip_c_b(const nuo_dft_node_c *pass, float *data, uint64_t *scratch, int64_t index);

}  // extern "C"

namespace nuo::dft::engc {

constexpr uint64_t kHeader = 272;
constexpr int64_t kSlot = 256;
inline int64_t round256(int64_t x) { return (x + 255) / 256 * 256; }

// Plan block head: word 0 the arena top, word 1 the sized end of the block,
// word 2 the highest top any take reached (the builders keep it).
enum HeadWord : int { kTop = 0, kEnd = 1, kHighWater = 2 };

// Kind table of a direction (0 forward, 1 backward).
const nuo_dft_node_kind_c *kind_table(int32_t backward, int32_t kind);

// Takes a slot for a node of the kind, clears it, fills the kind table and
// the arena top and creates the kind's chain heads.
nuo_dft_node_c *make_node(int32_t backward, uint64_t *top, int32_t kind);
// Appends a made node to the parent's owned chain and to its role list
// (word 3 or 4); returns the list's first object.
nuo_dft_node_c *attach_node(nuo_dft_node_c *parent, int list, nuo_dft_node_c *child);

// Records the arena top after a take (high-water word) and, in debug builds,
// checks it against the block's sized end.
void note_take(uint64_t *top);

// Builds a plan of the set into a block of its own and frees it again,
// reporting the create status, the block's sized end and the highest arena
// top the build reached (both as offsets from the block), and whether the
// release brought the top back to its start. For the tests of the sizing.
struct BuildProbe {
  int32_t status;
  int64_t end;
  int64_t high_water;
  bool top_restored;
};
BuildProbe probe_build(int32_t backward, int64_t n, int64_t distance, int64_t stride, int64_t count);

}  // namespace nuo::dft::engc
