// Records of the complex-double one-dimensional engine: the class record every
// tree object begins with, the in-place and out-of-place plan nodes (the
// context the untwiddled butterflies and the two-stage forms receive), the small
// node and the angle source, the in-place and out-of-place roots and the
// single-part nodes. Fields only: the engine (engine.h) builds their
// constructors, selects and run functions on top of these layouts. Internal
// header.
//
// All integer fields are signed 64-bit and count complex doubles (16-byte
// points), never bytes. Every record fits one 256-byte arena slot.
//
// Other families name the same records differently:
//  - `nuo_dft_bfly_node_z`, `nuo_dft_codelet_ctx` and the twiddle stage node
//    `nuo_dft_twnode_z` are the stage record `nuo_dft_stage_z` below, whose
//    layout the forward twiddled butterflies fix;
//  - `nuo_dft_node_z` and `nuo_dft_leaf_node_z` (the complete small
//    transforms' context) are the small node `nuo_dft_smallnode_z`;
//  - "butterfly context" is the plan node below that installed the member.
#pragma once

#include <cstdint>

#include "dft/memory/memory.h"

extern "C" {

struct nuo_dft_ipnode_z;
struct nuo_dft_opnode_z;

// In-place entry: group i is x_j = data[index + i*group_step + j*point_stride]
// (complex doubles), results replace the group. Returns a status.
typedef int64_t (*nuo_dft_entry_ip_z)(const nuo_dft_ipnode_z *ctx, double *data, uint64_t *arena,
                                      int64_t index, int64_t count);
// Out-of-place entry: reads at input[in_index + ...] with the node's point
// stride and group step, writes output[out_index + i*output_step +
// k*output_point_stride]. Returns a status.
typedef int64_t (*nuo_dft_entry_op_z)(const nuo_dft_opnode_z *ctx, double *output,
                                      const double *input, uint64_t *arena, int64_t in_index,
                                      int64_t count, int64_t out_index);
// Complete small transform of a small node (out of place, the node's strides).
typedef int64_t (*nuo_dft_small_codelet_z)(const void *node, double *output, const double *input,
                                           uint64_t *arena, int64_t in_index, int64_t count,
                                           int64_t out_index);

// Class record: one per node kind and set. The first two slots are those the
// arena's link release reads (nuo_dft_arena_class); angle only in the classes
// of angle sources.
typedef struct nuo_dft_node_class_z {
  int32_t size;
  int32_t reserved;
  void (*destroy)(void *object);
  double (*angle)(const void *object, int64_t i, int64_t j, int64_t k);
} nuo_dft_node_class_z;

// In-place plan node (aligned and unaligned classes).
typedef struct nuo_dft_ipnode_z {
  const nuo_dft_node_class_z *node_class;
  uint64_t *top;                      // arena top word of the plan block
  nuo_dft_arena_words *first_child;   // word: the twiddle stage node (composite forms)
  nuo_dft_arena_words *second_child;  // word: the out-of-place node for q = n / r
  nuo_dft_arena_link *chain;          // angle source and the two children
  nuo_dft_entry_ip_z entry;           // untwiddled member or two-stage form
  int64_t method_class;               // 1 to 21
  int64_t per_vector_factor;          // radix of method class 20
  int64_t per_digit_factor;           // radix of method class 21
  int64_t length;
  int64_t extent;                     // points covered by the index range
  int64_t point_stride;
  int64_t group_step;
  int64_t vector_count;
} nuo_dft_ipnode_z;

// Out-of-place plan node: the in-place fields (extent, stride and step
// describing the input), then the output's.
typedef struct nuo_dft_opnode_z {
  const nuo_dft_node_class_z *node_class;
  uint64_t *top;
  nuo_dft_arena_words *first_child;
  nuo_dft_arena_words *second_child;
  nuo_dft_arena_link *chain;
  nuo_dft_entry_op_z entry;
  int64_t method_class;
  int64_t per_vector_factor;
  int64_t per_digit_factor;
  int64_t length;
  int64_t extent;
  int64_t point_stride;
  int64_t group_step;
  int64_t vector_count;
  int64_t output_extent;
  int64_t output_point_stride;
  int64_t output_step;
} nuo_dft_opnode_z;

// Small node: one complete small transform. Layout 1 (vectors adjacent): the
// strides are element strides; layout 2 (each vector contiguous): vector
// distances.
typedef struct nuo_dft_smallnode_z {
  const nuo_dft_node_class_z *node_class;
  uint64_t *top;
  nuo_dft_arena_link *chain;  // initialised, holds nothing
  nuo_dft_small_codelet_z codelet;
  int64_t size_class;         // 1 to 45; 0 until select
  int64_t length;
  int64_t input_extent;
  int64_t input_stride;
  int64_t output_extent;
  int64_t output_stride;
} nuo_dft_smallnode_z;

// Angle source of a twiddle stage: its class's angle returns
// index / (n / r) as a double.
typedef struct nuo_dft_anglesrc_z {
  const nuo_dft_node_class_z *node_class;
  uint64_t *top;
  int64_t radix;
  int64_t length;
} nuo_dft_anglesrc_z;
typedef nuo_dft_anglesrc_z nuo_dft_angle_source_z;

// ---- Twiddled stages -------------------------------------------------------------
// The twiddle table of a stage of length N = r*m: factor sets k = 0 .. m-1 of
// r-1 factors, factor j of set k at double (k*(r-1) + j-1)*4 as the vectors
// W0 = (cos t, cos t) and W1 = (-sin t, sin t), t = -+2 pi j k / N. Radices 6,
// 9, 13, 15, 25, 32 and 64 hold the sets twice, the second copy D bytes after
// the first, D = m*(r-1)*32 raised to a multiple of 256.
typedef double nuo_dft_twiddle_table_z;

struct nuo_dft_stage_z;
// The four forms of a twiddled butterfly (index arguments count points).
// ip: in place, set t in iteration t; ip1: in place, one named set; op and
// op1: the same out of place.
typedef int64_t (*nuo_dft_tw_ip_z)(const nuo_dft_stage_z *stage, double *data, void *reserved,
                                   int64_t index);
typedef int64_t (*nuo_dft_tw_ip1_z)(const nuo_dft_stage_z *stage, double *data, void *reserved,
                                    int64_t index, int64_t count, int64_t set);
typedef int64_t (*nuo_dft_tw_op_z)(const nuo_dft_stage_z *stage, double *out, const double *in,
                                   void *reserved, int64_t in_index, int64_t out_index);
typedef int64_t (*nuo_dft_tw_op1_z)(const nuo_dft_stage_z *stage, double *out, const double *in,
                                    void *reserved, int64_t in_index, int64_t count,
                                    int64_t out_index, int64_t set);
typedef union nuo_dft_tw_kernel_z {
  nuo_dft_tw_ip_z ip;
  nuo_dft_tw_ip1_z ip1;
  nuo_dft_tw_op_z op;
  nuo_dft_tw_op1_z op1;
} nuo_dft_tw_kernel_z;

// Stage record of a twiddled stage: filled by the engine, the selector (radix
// class, kernel) and the twiddle builder (twiddles); the butterflies only
// read it. An in-place stage ends with its angle source; an out-of-place stage
// continues with a second node word, the output strides and the angle source.
typedef struct nuo_dft_stage_z {
  const nuo_dft_node_class_z *node_class;
  uint64_t *arena_top;
  nuo_dft_arena_link *links;
  const nuo_dft_twiddle_table_z *twiddles;
  nuo_dft_tw_kernel_z kernel;
  int64_t radix_class;       // 1 to 19; 0 when the radix is not served
  int64_t radix;
  uint64_t node_word;        // copied from the node; not read here
  int64_t element_stride;    // between the r points (input side)
  int64_t iteration_stride;  // between consecutive iterations (input side)
  int64_t iteration_count;   // m: the table's set count and the loop count of ip, op
  union {
    struct {
      nuo_dft_angle_source_z *angle_source;
    } ip;
    struct {
      uint64_t node_word2;
      int64_t output_element_stride;
      int64_t output_iteration_stride;
      nuo_dft_angle_source_z *angle_source;
    } op;
  } tail;
} nuo_dft_stage_z;

// ---- Roots and single-part nodes ----------------------------------------------------
// In-place root: the record a plan handle points to. Four top-node slots
// (one-word reservations): 1 aligned data, every part but the last; 2 aligned,
// the last part; 3 and 4 the same for data that is not 16-byte aligned.
struct nuo_dft_iproot_z;
typedef int64_t (*nuo_dft_root_run_z)(const struct nuo_dft_iproot_z *root, double *data, int64_t parts,
                                      int64_t index, uint64_t *scratch);
typedef struct nuo_dft_iproot_z {
  const nuo_dft_node_class_z *node_class;
  uint64_t *top;  // the block's top word, which is also the block's address
  nuo_dft_arena_words *slot[4];
  nuo_dft_arena_link *chain;
  nuo_dft_root_run_z run;
  int64_t kind;  // 1 to 9
  int64_t a;     // vector distance
  int64_t n;
  int64_t v;
  int64_t p;
  int64_t s;  // element stride
} nuo_dft_iproot_z;
typedef nuo_dft_iproot_z nuo_dft_plan_z;

// Out-of-place root: the same head, then the output and input layouts.
struct nuo_dft_opplan_root_z;
typedef int64_t (*nuo_dft_oproot_run_z)(const struct nuo_dft_opplan_root_z *root, double *output,
                                        const double *input, int64_t parts, int64_t index, uint64_t *scratch);
typedef struct nuo_dft_opplan_root_z {
  const nuo_dft_node_class_z *node_class;
  uint64_t *top;
  nuo_dft_arena_words *slot[4];
  nuo_dft_arena_link *chain;
  nuo_dft_oproot_run_z run;
  int64_t kind;
  int64_t a_out;
  int64_t s_out;
  int64_t n;
  int64_t v;
  int64_t p;
  int64_t a_in;
  int64_t s_in;
} nuo_dft_opplan_root_z;

// Single-part nodes: slot U holds the unaligned in-place (out-of-place) plan
// node, slot T the node for aligned data of the node's type (1 small node of
// layout 1, 2 small node of layout 2, 3 aligned plan node).
struct nuo_dft_single_z;
struct nuo_dft_single_op_z;
typedef int64_t (*nuo_dft_single_run_fn_z)(const struct nuo_dft_single_z *node, double *data, uint64_t *scratch);
typedef int64_t (*nuo_dft_single_run_op_fn_z)(const struct nuo_dft_single_op_z *node, double *output,
                                              const double *input, uint64_t *scratch);
typedef struct nuo_dft_single_z {
  const nuo_dft_node_class_z *node_class;
  uint64_t *top;
  nuo_dft_arena_words *slot_u;
  nuo_dft_arena_words *slot_t;
  nuo_dft_arena_link *chain;
  nuo_dft_single_run_fn_z run;
  int64_t type;  // 1, 2 or 3
  int64_t a;
  int64_t n;
  int64_t v;
  int64_t s;
} nuo_dft_single_z;
typedef struct nuo_dft_single_op_z {
  const nuo_dft_node_class_z *node_class;
  uint64_t *top;
  nuo_dft_arena_words *slot_u;
  nuo_dft_arena_words *slot_t;
  nuo_dft_arena_link *chain;
  nuo_dft_single_run_op_fn_z run;
  int64_t type;
  int64_t a_out;
  int64_t s_out;
  int64_t n;
  int64_t v;
  int64_t a_in;
  int64_t s_in;
} nuo_dft_single_op_z;

}  // extern "C"

// The butterflies and the two-stage forms read these fields by offset; the
// out-of-place node repeats the in-place layout before its own fields.
static_assert(sizeof(nuo_dft_stage_z) == 15 * 8, "stage record: fifteen 64-bit words");
static_assert(sizeof(nuo_dft_ipnode_z) == 14 * 8 && sizeof(nuo_dft_opnode_z) == 17 * 8,
              "plan nodes are 64-bit words");
static_assert(__builtin_offsetof(nuo_dft_opnode_z, point_stride) ==
                  __builtin_offsetof(nuo_dft_ipnode_z, point_stride) &&
              __builtin_offsetof(nuo_dft_opnode_z, group_step) ==
                  __builtin_offsetof(nuo_dft_ipnode_z, group_step),
              "shared head of the plan nodes");
static_assert(sizeof(nuo_dft_iproot_z) == 14 * 8 && sizeof(nuo_dft_single_z) == 11 * 8,
              "root and single-part node words");
