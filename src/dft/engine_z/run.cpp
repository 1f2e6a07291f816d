// Run functions, classifiers and single-part nodes of the complex-double
// engine. A root (in place or out of place) holds four top nodes: slots 1 and
// 2 for data whose addresses are multiples of 16 bytes (every part but the
// last, the last part), slots 3 and 4 for other data; one test of the
// addresses per run picks the pair. A run walks the parts of the batch the
// caller's part record names; the last part takes the remainder.
#include <cstdint>

#include "dft/engine_z/engine.h"

using namespace nuo::dft::engz;

namespace {

// Ascending lengths that a small node can serve. Gaps are real: 17, 19, 23 and 34 are absent, and
// 128 is the one entry above 64. The small-node sizing accepts a length through the same table, so
// selection and sizing change together when an entry does.
constexpr int16_t kSmall[] = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 20, 21, 22, 24, 25, 26, 27,
                              28, 30, 32, 33, 35, 36, 39, 40, 42, 44, 45, 48, 49, 50, 52, 54, 55, 56, 60, 63, 64, 128};
static_assert(sizeof(kSmall) / sizeof(kSmall[0]) == 45, "45 small lengths");

// Tests the low four address bits. A complex double fills 16 bytes, so stepping by whole points
// keeps the result, and testing the base address settles it for every part of the batch.
bool aligned16(const void *p) { return (reinterpret_cast<uintptr_t>(p) & 15) == 0; }

// The slot's first word holds the node's address. Nothing here checks the node's type, so the
// caller must ask for the type that was stored in that slot.
template <class T>
T *word_of(const nuo_dft_arena_words *slot) {
  return reinterpret_cast<T *>(slot->base[0]);
}

// The flag must match what the slot holds, since it alone decides which struct the untyped pointer
// is read as. A small node takes separate output and input arguments, so the in-place case passes
// the same buffer and the same index twice.
int64_t run_ip_node(const void *node, bool small, double *data, uint64_t *scratch, int64_t index, int64_t count) {
  if (small) {
    const auto *nd = static_cast<const nuo_dft_smallnode_z *>(node);
    return nd->codelet(nd, data, data, scratch, index, count, index);
  }
  const auto *nd = static_cast<const nuo_dft_ipnode_z *>(node);
  return nd->entry(nd, data, scratch, index, count);
}

// Input and output carry their own start index because the two sides may step from vector to
// vector by different distances.
int64_t run_op_node(const void *node, bool small, double *out, const double *in, uint64_t *scratch,
                    int64_t in_index, int64_t count, int64_t out_index) {
  if (small) {
    const auto *nd = static_cast<const nuo_dft_smallnode_z *>(node);
    return nd->codelet(nd, out, in, scratch, in_index, count, out_index);
  }
  const auto *nd = static_cast<const nuo_dft_opnode_z *>(node);
  return nd->entry(nd, out, in, scratch, in_index, count, out_index);
}

// Steps common to both in-place run functions; Small: the aligned slots hold
// small nodes.
template <bool Small>
int64_t run_ip(const nuo_dft_iproot_z *root, double *data, int64_t parts, int64_t i, uint64_t *scratch) {
  // An index of parts or more is not rejected: it matches neither branch below, so the run does
  // nothing and returns 0.
  if (parts < 1 || i < 0) return 3;
  // With v = 10 and parts = 4, q is 2: parts 0, 1 and 2 take two vectors each, from indices 0, 2a
  // and 4a, and part 3 takes 2 + 2 = 4 from 6a. With v = 3 and parts = 4, q is 0, so the early
  // parts run with a count of 0 and the last takes all three.
  const int64_t q = root->v / parts;
  const bool al = aligned16(data);
  const nuo_dft_arena_words *first = root->slot[al ? 0 : 2], *last = root->slot[al ? 1 : 3];
  // The slots for unaligned data hold plan nodes for every kind, so the small path needs aligned
  // data as well as a small root.
  const bool small = Small && al;
  // The body runs at most once per call, because adding parts to a non-negative j always passes
  // parts - 2. Each call therefore handles one part, and the other parts need calls with their own
  // index.
  for (int64_t j = i; j <= parts - 2; j += parts) {
    const int64_t st = run_ip_node(word_of<void>(first), small, data, scratch, j * root->a * q, q);
    if (st != 0) return st;
  }
  if (i == parts - 1)
    return run_ip_node(word_of<void>(last), small, data, scratch, root->a * q * (parts - 1), q + root->v % parts);
  return 0;
}

template <bool Small>
int64_t run_op(const nuo_dft_opplan_root_z *root, double *out, const double *in, int64_t parts, int64_t i,
               uint64_t *scratch) {
  if (parts < 1 || i < 0) return 3;
  const int64_t q = root->v / parts;
  // Both buffers must be aligned; a single unaligned one sends the whole run to slots 3 and 4.
  const bool al = aligned16(out) && aligned16(in);
  const nuo_dft_arena_words *first = root->slot[al ? 0 : 2], *last = root->slot[al ? 1 : 3];
  const bool small = Small && al;
  // The split is that of the in-place run, with each side scaled by its own step: for v = 10,
  // parts = 4, a_in = 1 and a_out = 4, part 2 reads from index 4 and writes from index 16.
  for (int64_t j = i; j <= parts - 2; j += parts) {
    const int64_t st =
        run_op_node(word_of<void>(first), small, out, in, scratch, j * root->a_in * q, q, j * root->a_out * q);
    if (st != 0) return st;
  }
  if (i == parts - 1)
    return run_op_node(word_of<void>(last), small, out, in, scratch, root->a_in * q * (parts - 1),
                       q + root->v % parts, root->a_out * q * (parts - 1));
  return 0;
}

}  // namespace

extern "C" {

int64_t nuo_dft_is_small_length(int64_t n) {
  for (const int16_t m : kSmall)
    if (m == n) return 1;
  return 0;
}

// The order of the tests matters. Length 32 with a = 1 and s = 1 meets both conditions and gets
// kind 1, while length 8 with the same layout fails n > 16 and gets 5. Sizing splits a kind into
// two node types as (kind - 1) / 3 and (kind - 1) % 3, so 1, 5 and 9 give both aligned slots the
// same type: 0, 1 or 2.
int64_t nuo_dft_plan_kind_z(int64_t n, int64_t a, int64_t s, int64_t, int64_t) {
  const bool small = nuo_dft_is_small_length(n) != 0;
  if (small && n > 16 && s <= 32 && a == 1) return 1;
  if (small && s == 1) return 5;
  return 9;
}

// Both sides must meet a condition together. Length 32 with unit steps, s_in = 1 and s_out = 64
// fails both tests and gets 9, though its input side alone would qualify.
int64_t nuo_dft_opplan_kind_z(int64_t n, int64_t a_in, int64_t a_out, int64_t s_in, int64_t s_out, int64_t,
                              int64_t) {
  const bool small = nuo_dft_is_small_length(n) != 0;
  if (small && n > 16 && s_in <= 32 && s_out <= 32 && a_in == 1 && a_out == 1) return 1;
  if (small && s_in == 1 && s_out == 1) return 5;
  return 9;
}

// Must run before the root is built or executed, as plan creation does. The kind comes from the
// same built_kind call that sized the block, so the two have to agree on the node types. On
// failure kind and run stay untouched.
int64_t nuo_dft_plan_root_select_z(nuo_dft_plan_z *root) {
  const int64_t kind = built_kind(backward_of(root), root->n, root->a, root->s);
  if (kind < 1 || kind > 9) return 7;
  root->kind = kind;
  root->run = kind == 9 ? nuo_dft_plan_run_pp_z : nuo_dft_plan_run_ss_z;
  return 0;
}

int64_t nuo_dft_opplan_root_select_z(nuo_dft_opplan_root_z *root) {
  const int64_t kind = built_opkind(backward_of(root), root->n, root->a_in, root->a_out, root->s_in, root->s_out);
  if (kind < 1 || kind > 9) return 7;
  root->kind = kind;
  root->run = kind == 9 ? nuo_dft_opplan_run_pp_z : nuo_dft_opplan_run_ss_z;
  return 0;
}

int64_t nuo_dft_plan_run_pp_z(const nuo_dft_iproot_z *root, double *data, int64_t parts, int64_t index,
                              uint64_t *scratch) {
  return run_ip<false>(root, data, parts, index, scratch);
}
int64_t nuo_dft_plan_run_ss_z(const nuo_dft_iproot_z *root, double *data, int64_t parts, int64_t index,
                              uint64_t *scratch) {
  return run_ip<true>(root, data, parts, index, scratch);
}
int64_t nuo_dft_opplan_run_pp_z(const nuo_dft_opplan_root_z *root, double *output, const double *input,
                                int64_t parts, int64_t index, uint64_t *scratch) {
  return run_op<false>(root, output, input, parts, index, scratch);
}
int64_t nuo_dft_opplan_run_ss_z(const nuo_dft_opplan_root_z *root, double *output, const double *input,
                                int64_t parts, int64_t index, uint64_t *scratch) {
  return run_op<true>(root, output, input, parts, index, scratch);
}

// ---- Single-part nodes ---------------------------------------------------------------------

int64_t nuo_dft_single_select_z(nuo_dft_single_z *node) {
  const int32_t b = backward_of(node);
  const bool small = nuo_dft_is_small_length(node->n) != 0;
  int64_t type = 3;
  if (small && node->n > 16 && node->s <= 32 && node->a == 1)
    type = 1;
  else if (small && node->s == 1)
    type = 2;
  // A layout whose small member is not built runs on plan nodes.
  if (type != 3 && !nuo_dft_small_member_exists_z(b, static_cast<int32_t>(type), node->n)) type = 3;
  node->type = type;
  node->run = type == 3 ? nuo_dft_single_run_plan_z : nuo_dft_single_run_small_z;
  return 0;
}

int64_t nuo_dft_single_select_op_z(nuo_dft_single_op_z *node) {
  const int32_t b = backward_of(node);
  const bool small = nuo_dft_is_small_length(node->n) != 0;
  int64_t type = 3;
  if (small && node->n > 16 && node->s_in <= 32 && node->s_out <= 32 && node->a_in == 1 && node->a_out == 1)
    type = 1;
  else if (small && node->s_in == 1 && node->s_out == 1)
    type = 2;
  // The fallback has to come before run is chosen, or the small run function would be paired with
  // a plan node.
  if (type != 3 && !nuo_dft_small_member_exists_z(b, static_cast<int32_t>(type), node->n)) type = 3;
  node->type = type;
  node->run = type == 3 ? nuo_dft_single_run_plan_op_z : nuo_dft_single_run_small_op_z;
  return 0;
}

// One call covers all v vectors from index 0, with no split into parts. Only slot_t holds a small
// node; slot_u is read as a plan node.
int64_t nuo_dft_single_run_small_z(const nuo_dft_single_z *node, double *data, uint64_t *scratch) {
  if (aligned16(data)) {
    const auto *nd = word_of<const nuo_dft_smallnode_z>(node->slot_t);
    return nd->codelet(nd, data, data, scratch, 0, node->v, 0);
  }
  const auto *u = word_of<const nuo_dft_ipnode_z>(node->slot_u);
  return u->entry(u, data, scratch, 0, node->v);
}

// Both slots hold the same node type here, so alignment changes only which one is used.
int64_t nuo_dft_single_run_plan_z(const nuo_dft_single_z *node, double *data, uint64_t *scratch) {
  const auto *nd = word_of<const nuo_dft_ipnode_z>(aligned16(data) ? node->slot_t : node->slot_u);
  return nd->entry(nd, data, scratch, 0, node->v);
}

int64_t nuo_dft_single_run_small_op_z(const nuo_dft_single_op_z *node, double *output, const double *input,
                                      uint64_t *scratch) {
  // If either buffer is unaligned, the plan node in slot_u does the work.
  if (aligned16(output) && aligned16(input)) {
    const auto *nd = word_of<const nuo_dft_smallnode_z>(node->slot_t);
    return nd->codelet(nd, output, input, scratch, 0, node->v, 0);
  }
  const auto *u = word_of<const nuo_dft_opnode_z>(node->slot_u);
  return u->entry(u, output, input, scratch, 0, node->v, 0);
}

int64_t nuo_dft_single_run_plan_op_z(const nuo_dft_single_op_z *node, double *output, const double *input,
                                     uint64_t *scratch) {
  const bool al = aligned16(output) && aligned16(input);
  const auto *nd = word_of<const nuo_dft_opnode_z>(al ? node->slot_t : node->slot_u);
  return nd->entry(nd, output, input, scratch, 0, node->v, 0);
}

}  // extern "C"
