// What every transform method shares: the accepting commit, the release and
// the building of child descriptors, the pass barrier's waiting protocol, the
// two rules that share items among threads, and the parallel region whose
// threads are grouped and meet at group barriers.
//
// A method owns a descriptor when the descriptor's owner is the address of the
// method's own record. Its commit answers 0 (accepted), 100 (declined, nothing
// changed) or a failure status; after a failure the owner stays set, the
// status stays 31 and nothing of the failed commitment is reachable. Its
// release answers 7 for a descriptor that another method owns and 0 after
// clearing the compute functions and freeing the private record with the
// children and buffers it owns. The private record's layout (where its child
// slots and owned buffers lie) is described once per method by a
// nuo_dft_private_layout, so commit clean-up and release are written once.
//
// Threads meet only at pass barriers. A pass barrier is two counters in cells
// of their own; every entry advances both by (members - 1), so one barrier
// serves any number of successive meetings of the same threads without reset.
// Internal header: not installed.
#pragma once

#include <cstdint>

#include "dft/descriptor/descriptor.h"

extern "C" {

// ---- Private record and ownership ------------------------------------------------
enum { NUO_DFT_PRIVATE_SLOTS = 8 };

// Where a method's private record keeps what it owns: byte offsets of the
// child descriptor slots and of the owned buffer pointers (taken with
// nuo_dft_malloc / nuo_dft_calloc and the arena named by `use_arena`).
typedef struct nuo_dft_private_layout {
  uint64_t size;       // bytes of the record
  uint64_t alignment;  // 64, or 4096
  int32_t use_arena;   // 1: the caller context's arena serves the record and its buffers
  int32_t child_count;
  uint32_t child_offsets[NUO_DFT_PRIVATE_SLOTS];
  int32_t buffer_count;
  uint32_t buffer_offsets[NUO_DFT_PRIVATE_SLOTS];
} nuo_dft_private_layout;

// The arena of the descriptor's caller context, or null.
nuo_dft_hook_arena *nuo_dft_method_arena(const nuo_dft_descriptor *d);

// Steps after the acceptance tests: releases a previous commitment (when the
// owner is another method or a private record is present), makes `self` the
// owner and allocates the zeroed private record into d->method_private.
// 0, or 1 when the record cannot be had (the owner stays `self`).
int32_t nuo_dft_method_take(const nuo_dft_method_record *self, nuo_dft_descriptor *d,
                            const nuo_dft_private_layout *layout);
// Frees what the private record owns (children through their destroy
// function, buffers) and the record, and clears d->method_private. Nothing
// else of the descriptor is touched. Null records are accepted.
void nuo_dft_method_drop(nuo_dft_descriptor *d, const nuo_dft_private_layout *layout);
// Clean-up of a failed commit: drops the private record and returns `status`.
// Owner, status and compute functions stay as they are.
int32_t nuo_dft_method_fail(nuo_dft_descriptor *d, const nuo_dft_private_layout *layout, int32_t status);
// Last step of an accepting commit: installs the compute functions, sets
// status 30 and the data-pointer count; returns 0.
int32_t nuo_dft_method_install(nuo_dft_descriptor *d, nuo_dft_compute_fn forward, nuo_dft_compute_fn backward);
// The data-pointer count of the descriptor's storage and placement.
uint32_t nuo_dft_data_pointer_count(const nuo_dft_descriptor *d);
// Release: 7 when `self` does not own d; else clears both compute functions,
// sets status 31, drops the private record and returns 0.
int32_t nuo_dft_method_release(const nuo_dft_method_record *self, nuo_dft_descriptor *d,
                               const nuo_dft_private_layout *layout);

// ---- Children ----------------------------------------------------------------------
typedef int32_t (*nuo_dft_child_creator)(nuo_dft_descriptor **out, int64_t n, nuo_dft_context *context);

enum { NUO_DFT_CHILD_FORWARD_SCALE = 1, NUO_DFT_CHILD_BACKWARD_SCALE = 2 };

// How a child is configured after its creation.
typedef struct nuo_dft_child_params {
  char name[NUO_DFT_NAME_LENGTH];  // exactly 10 bytes; a shorter text ends with zero bytes
  int64_t stride;                  // element stride of the vector (input and output)
  int64_t transforms;              // number of transforms, at least 1
  int64_t input_distance;
  int64_t output_distance;
  int32_t thread_limit;            // 1 inside a parallel pass, else the parent's thread count
  uint32_t placement;              // 43 or 44
  int32_t scales;                  // NUO_DFT_CHILD_*_SCALE bits: parent scales copied in
  int32_t prepared;                // 1: commit through commit_prepared (lists written by the caller)
} nuo_dft_child_params;

// Configures a created child as `params` says and commits it: scales, name,
// strides, transforms and distances, thread limit and placement, commit.
// The first nonzero status ends the sequence and is returned.
int32_t nuo_dft_child_configure(const nuo_dft_descriptor *parent, nuo_dft_descriptor *child,
                                const nuo_dft_child_params *params);
// Creates a one-dimensional child of length n into *slot with `create` and the
// given context, then configures and commits it. The slot keeps a created
// child on failure, for the caller's clean-up.
int32_t nuo_dft_child_build(const nuo_dft_descriptor *parent, nuo_dft_descriptor **slot,
                            nuo_dft_child_creator create, int64_t n, nuo_dft_context *context,
                            const nuo_dft_child_params *params);

// ---- Pass barriers -----------------------------------------------------------------
// Entered by the `members` threads of one group, each with its own index
// (0 <= index < members); returns when all have entered. Member 0 waits for
// the others' arrivals and then releases them. Counters only grow.
void nuo_dft_barrier_wait(nuo_dft_pass_barrier *barrier, int32_t index, int32_t members);

// A block of T barrier records (2*T cells of 64 bytes), one for each group of
// threads of a region; record g serves group g.
typedef nuo_dft_pass_barrier nuo_dft_group_barriers;

// What a compute function hands to the bodies of its parallel regions.
typedef struct nuo_dft_pass_context {
  nuo_dft_descriptor *descriptor;
  void *input;
  void *output;     // equal to input in place
  void *buffer;     // the group barriers, or a per-call work buffer
  int32_t direction;  // 0 forward, 1 backward
} nuo_dft_pass_context;

// ---- Sharing items among threads ---------------------------------------------------
typedef struct nuo_dft_share {
  int64_t first;
  int64_t count;
} nuo_dft_share;
// Blocks of P = ceil(N/T) items from t*P on: the first floor(N/P) threads take
// P, the next the rest, later threads none.
nuo_dft_share nuo_dft_thread_share(int64_t items, int32_t index, int32_t threads);
// Every thread gets ceil(N/T) or one item less, the larger shares first.
nuo_dft_share nuo_dft_balanced_share(int64_t items, int32_t index, int32_t threads);

// ---- Parallel region with group barriers -------------------------------------------
// One step of a unit of work, run by every member of the unit's group:
// (context, the plan's user data, unit, phase, member index, members) -> status.
typedef int32_t (*nuo_dft_unit_step)(const nuo_dft_pass_context *ctx, void *user, int64_t unit, int32_t phase,
                                     int32_t member, int32_t members);

// A pass: `units` units shared among the groups by nuo_dft_thread_share; each
// unit runs `phases` steps, every step followed by the group's barrier. After
// the pass all threads of the region meet at the region's barrier.
typedef struct nuo_dft_group_pass {
  int64_t units;
  int32_t phases;
  nuo_dft_unit_step step;
} nuo_dft_group_pass;

typedef struct nuo_dft_group_plan {
  const nuo_dft_group_pass *passes;
  int32_t pass_count;
  int32_t group_size;  // threads per group; 0 takes the service's group_size
  void *user;
} nuo_dft_group_plan;

// Runs the plan in one region of the descriptor's chosen thread count through
// the service's parallel_barrier_2, with a group barrier block from the frame
// (below 16 KiB) or the workspace hook. A member whose step failed stops its
// work but keeps entering every barrier its group and the region pass, so no
// thread waits forever; the failing status is returned. 1 when no barrier
// block can be had (nothing run).
int32_t nuo_dft_group_region(nuo_dft_descriptor *d, void *input, void *output, int32_t direction,
                             const nuo_dft_group_plan *plan);

}  // extern "C"
