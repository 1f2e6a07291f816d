// Lifecycle of complex-double plans, both sets: create (exact size, one
// allocation, root, kind, root build), execute (a caller's scratch block as
// the run's arena), free, and the release of a descriptor's batch table.
//
// Plan block: word 0 the arena top, set to (block rounded down to 16) + 272;
// the root's 256-byte slot first, then everything its build takes.
#include "dft/descriptor/descriptor.h"
#include "dft/engine_z/engine.h"
#include "dft/memory/memory.h"

using namespace nuo::dft::engz;

namespace {

constexpr uint64_t kHeader = 272;

uint64_t arena_start(const void *block) { return (reinterpret_cast<uint64_t>(block) & ~uint64_t{15}) + kHeader; }

// Releases a root's content and the root itself, then the block.
void release_plan(nuo_dft_iproot_z *root) {
  uint64_t *block = root->top;
  nuo_dft_plan_root_destroy_z(root);
  nuo_dft_arena_give(block, root, kSlot);
  nuo_dft_mfree(block);
}

template <int32_t Backward>
int64_t create(void **out, int64_t n, int64_t a, int64_t s, int64_t v, int64_t p) {
  if (out == nullptr) return 3;
  if (p < 1) return 3;
  int64_t bytes = 0;
  const int64_t st = Backward ? nuo_dft_plan_size_z_b(&bytes, n, a, s, v, p) : nuo_dft_plan_size_z(&bytes, n, a, s, v, p);
  if (st != 0) return st;
  auto *block = static_cast<uint64_t *>(nuo_dft_malloc(static_cast<uint64_t>(bytes) + kHeader, 4096, nullptr));
  if (block == nullptr) return 1;
  block[0] = arena_start(block);
  void *slot = nuo_dft_arena_take(block, kSlot);
  nuo_dft_iproot_z *root = (Backward ? nuo_dft_plan_root_z_b : nuo_dft_plan_root_z)(slot, block, n, a, s, v, p);
  if (root == nullptr) {
    nuo_dft_mfree(block);
    return 7;
  }
  if (nuo_dft_plan_root_select_z(root) != 0) {
    release_plan(root);
    return 7;
  }
  const int64_t built = nuo_dft_root_build_z(root);
  if (built != 0) {
    release_plan(root);
    return built;
  }
  *out = root;
  return 0;
}

int32_t execute(void *data, nuo_dft_plan_part *part, const void *plan) {
  if (data == nullptr || part == nullptr || plan == nullptr || part->scratch == nullptr) return 3;
  const auto *root = static_cast<const nuo_dft_iproot_z *>(plan);
  if (part->parts < 1 || part->index < 0) return 3;
  auto *scratch = static_cast<uint64_t *>(part->scratch);
  scratch[0] = arena_start(scratch);
  if (root->kind < 1 || root->kind > 9) return 7;
  return static_cast<int32_t>(root->run(root, static_cast<double *>(data), part->parts, part->index, scratch));
}

}  // namespace

extern "C" {

int64_t nuo_dft_plan_create_z(void **out, int64_t n, int64_t a, int64_t s, int64_t v, int64_t p) {
  return create<0>(out, n, a, s, v, p);
}
int64_t nuo_dft_plan_create_z_b(void **out, int64_t n, int64_t a, int64_t s, int64_t v, int64_t p) {
  return create<1>(out, n, a, s, v, p);
}

// Both sets run through the root's run function; the set lives in the tree.
int32_t nuo_dft_plan_execute_z(void *data, nuo_dft_plan_part *part, const void *plan) {
  return execute(data, part, plan);
}
int32_t nuo_dft_plan_execute_z_b(void *data, nuo_dft_plan_part *part, const void *plan) {
  return execute(data, part, plan);
}

int64_t nuo_dft_plan_free_z(nuo_dft_plan_z *plan) {
  if (plan == nullptr) return 3;
  release_plan(plan);
  return 0;
}

void nuo_dft_plan_table_free(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  auto *table = static_cast<nuo_dft_batch_table *>(d->method_private);
  if (table != nullptr) {
    for (int k = 0; k <= 12; ++k) {
      if (table->forward[k] != nullptr) nuo_dft_plan_free_z(static_cast<nuo_dft_plan_z *>(table->forward[k]));
      if (table->backward[k] != nullptr) nuo_dft_plan_free_z(static_cast<nuo_dft_plan_z *>(table->backward[k]));
    }
    nuo_dft_mfree(table);
  }
  d->method_private = nullptr;
  d->owner_method = nullptr;
}

}  // extern "C"
