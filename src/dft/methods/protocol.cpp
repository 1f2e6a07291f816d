// The method protocol: accepting commit, release and child building written
// once over a private-record layout; the pass barrier's waiting protocol; the
// two sharing rules; and the grouped parallel region. Every method family
// builds on these.
#include "dft/methods/protocol.h"

#include <sched.h>

#include <cstring>

#include "dft/memory/memory.h"

namespace {

// Offsets count bytes, so the arithmetic runs on char pointers. P must be the type that really
// lies at the offset, as nothing here checks it.
template <class P>
P *field(void *record, uint32_t offset) {
  return reinterpret_cast<P *>(static_cast<char *>(record) + offset);
}

// One spin of a waiting thread. Every spin pauses; a long wait also gives the
// processor away now and then, so that a region whose threads outnumber the
// free cores still makes progress.
inline void pause(uint32_t &spins) {
  __builtin_ia32_pause();
  // The mask gives zero on every 128th spin, so a wait shorter than that never enters the
  // scheduler.
  if ((++spins & 127u) == 0) sched_yield();
}

// Acquire order pairs with the releasing writes in nuo_dft_barrier_wait: a thread that sees a
// counter move also sees what was written before that move.
inline int64_t load(const int64_t *p) { return __atomic_load_n(p, __ATOMIC_ACQUIRE); }

// The threads of one region, grouped: the block of group barriers and the
// plan the bodies run.
struct Region {
  nuo_dft_pass_context ctx;
  const nuo_dft_group_plan *plan;
};

int32_t region_body(nuo_dft_pass_barrier *all, int32_t index, int32_t count, void *context) {
  const Region *r = static_cast<const Region *>(context);
  const nuo_dft_group_plan *plan = r->plan;
  auto *groups = static_cast<nuo_dft_group_barriers *>(r->ctx.buffer);
  int32_t g = plan->group_size;
  // A plan size of 0 asks the service. Without an answer each thread forms a group of its own,
  // whose barrier returns at once because members is 1.
  if (g <= 0) {
    const nuo_dft_service_table *svc = r->ctx.descriptor->services;
    g = svc != nullptr && svc->group_size != nullptr ? svc->group_size() : 1;
  }
  if (g < 1) g = 1;
  if (g > count) g = count;
  // With count 10 and g 4, thread 9 is member 1 of group 2; there are 3 groups, and the last has
  // 10 - 2 * 4 = 2 members.
  const int32_t group = index / g, member = index % g;
  const int32_t group_count = (count + g - 1) / g;
  const int32_t members = (group + 1) * g <= count ? g : count - group * g;
  nuo_dft_pass_barrier *mine = &groups[group];
  int32_t status = 0;
  // The status is kept from pass to pass, so a member that failed once skips its steps in later
  // passes too, while the other members carry on.
  for (int32_t p = 0; p < plan->pass_count; ++p) {
    const nuo_dft_group_pass &pass = plan->passes[p];
    // The share depends on the group and not on the member, so all members walk the same units and
    // enter the group barrier equally often.
    const nuo_dft_share share = nuo_dft_thread_share(pass.units, group, group_count);
    for (int64_t u = share.first; u < share.first + share.count; ++u) {
      for (int32_t phase = 0; phase < pass.phases; ++phase) {
        // A member whose step failed does no more work, but it still meets
        // its group at every barrier the others enter.
        if (status == 0) status = pass.step(&r->ctx, plan->user, u, phase, member, members);
        nuo_dft_barrier_wait(mine, member, members);
      }
    }
    // Groups may have unequal shares, even empty ones; this meeting keeps a group from starting
    // the next pass while another still works on this one.
    nuo_dft_barrier_wait(all, index, count);
  }
  return status;
}

}  // namespace

extern "C" {

nuo_dft_hook_arena *nuo_dft_method_arena(const nuo_dft_descriptor *d) {
  return d->context != nullptr ? d->context->arena : nullptr;
}

int32_t nuo_dft_method_take(const nuo_dft_method_record *self, nuo_dft_descriptor *d,
                            const nuo_dft_private_layout *layout) {
  // A descriptor that this method has already released still names it as owner but has no record,
  // so it skips this call.
  if ((d->owner_method != self || d->method_private != nullptr) && d->release_commit != nullptr)
    d->release_commit(d);
  d->owner_method = self;
  nuo_dft_hook_arena *arena = layout->use_arena ? nuo_dft_method_arena(d) : nullptr;
  // Zeroed slots read as null, which lets nuo_dft_method_drop clean up a commit that stopped after
  // filling only some of them.
  d->method_private = nuo_dft_calloc(1, layout->size, layout->alignment, arena);
  return d->method_private != nullptr ? 0 : NUO_DFT_ERR_MEMORY;
}

void nuo_dft_method_drop(nuo_dft_descriptor *d, const nuo_dft_private_layout *layout) {
  void *record = d->method_private;
  if (record == nullptr) return;
  // The arena is looked up again, not stored, so the descriptor's context must still give the one
  // that nuo_dft_method_take used.
  const nuo_dft_hook_arena *arena = layout->use_arena ? nuo_dft_method_arena(d) : nullptr;
  for (int32_t i = 0; i < layout->child_count; ++i) {
    nuo_dft_descriptor **slot = field<nuo_dft_descriptor *>(record, layout->child_offsets[i]);
    if (*slot != nullptr) (*slot)->destroy(*slot);
    *slot = nullptr;
  }
  for (int32_t i = 0; i < layout->buffer_count; ++i) {
    void **slot = field<void *>(record, layout->buffer_offsets[i]);
    if (*slot != nullptr) nuo_dft_mfree_in(*slot, arena);
    *slot = nullptr;
  }
  // The record goes last because the slots walked above lie inside it.
  nuo_dft_mfree_in(record, arena);
  d->method_private = nullptr;
}

int32_t nuo_dft_method_fail(nuo_dft_descriptor *d, const nuo_dft_private_layout *layout, int32_t status) {
  nuo_dft_method_drop(d, layout);
  return status;
}

// Split complex data needs two pointers per side, so out of place it gives 2 * 2 = 4; for a real
// domain the complex storage has no effect.
uint32_t nuo_dft_data_pointer_count(const nuo_dft_descriptor *d) {
  const uint32_t one = d->placement == NUO_DFT_INPLACE ? 1u : 2u;
  return d->domain == NUO_DFT_COMPLEX && d->complex_storage == NUO_DFT_REAL_REAL ? 2 * one : one;
}

int32_t nuo_dft_method_install(nuo_dft_descriptor *d, nuo_dft_compute_fn forward, nuo_dft_compute_fn backward) {
  d->compute_forward = forward;
  d->compute_backward = backward;
  d->status = NUO_DFT_COMMITTED;
  // The count is derived from the current placement, domain and storage, so these must be settled
  // before installing.
  d->data_pointer_count = nuo_dft_data_pointer_count(d);
  return 0;
}

int32_t nuo_dft_method_release(const nuo_dft_method_record *self, nuo_dft_descriptor *d,
                               const nuo_dft_private_layout *layout) {
  if (d->owner_method != self) return NUO_DFT_ERR_UNSUPPORTED;
  // The entry points are cleared before the record they work from is freed. The owner stays set.
  d->compute_forward = nullptr;
  d->compute_backward = nullptr;
  d->status = NUO_DFT_UNCOMMITTED;
  nuo_dft_method_drop(d, layout);
  return 0;
}

int32_t nuo_dft_child_configure(const nuo_dft_descriptor *parent, nuo_dft_descriptor *child,
                                const nuo_dft_child_params *params) {
  if (params->scales & NUO_DFT_CHILD_FORWARD_SCALE) child->user_forward_scale = parent->user_forward_scale;
  if (params->scales & NUO_DFT_CHILD_BACKWARD_SCALE) child->user_backward_scale = parent->user_backward_scale;
  const nuo_dft_interface_table *f = child->interface;
  int32_t st = f->set_name(child, params->name, NUO_DFT_NAME_LENGTH, ' ');
  const int64_t strides[2] = {0, params->stride};
  // Each setter runs only while st is 0; a failure skips the commit but leaves the earlier
  // settings in the child.
  if (st == 0) st = f->set_input_strides(child, strides);
  if (st == 0) st = f->set_output_strides(child, strides);
  if (st == 0) st = f->set_transform_count(child, params->transforms);
  if (st == 0) st = f->set_input_distance(child, params->input_distance);
  if (st == 0) st = f->set_output_distance(child, params->output_distance);
  if (st != 0) return st;
  // These fields are written directly and must be in place before the commit below.
  child->thread_limit = params->thread_limit;
  child->placement = params->placement;
  return params->prepared ? f->recommit(child) : f->commit(child);
}

int32_t nuo_dft_child_build(const nuo_dft_descriptor *parent, nuo_dft_descriptor **slot,
                            nuo_dft_child_creator create, int64_t n, nuo_dft_context *context,
                            const nuo_dft_child_params *params) {
  const int32_t st = create(slot, n, context);
  if (st != 0) return st;
  return nuo_dft_child_configure(parent, *slot, params);
}

void nuo_dft_barrier_wait(nuo_dft_pass_barrier *barrier, int32_t index, int32_t members) {
  // The target must be read before this thread announces its arrival; read later, it could include
  // the current release and wait one meeting too far. With 4 members and both counters at 0 it is
  // 3, and 6 at the next meeting.
  const int64_t target = load(&barrier->released) + members - 1;
  uint32_t spins = 0;
  if (index == 0) {
    while (load(&barrier->arrivals) < target) pause(spins);
    __atomic_store_n(&barrier->released, target, __ATOMIC_RELEASE);
    return;
  }
  int64_t seen = __atomic_load_n(&barrier->arrivals, __ATOMIC_RELAXED);
  // Each member but 0 adds one. A failed exchange reloads seen, so the weak form may fail
  // spuriously and simply retries.
  while (!__atomic_compare_exchange_n(&barrier->arrivals, &seen, seen + 1, true, __ATOMIC_ACQ_REL,
                                      __ATOMIC_RELAXED)) {
  }
  while (load(&barrier->released) < target) pause(spins);
}

nuo_dft_share nuo_dft_thread_share(int64_t items, int32_t index, int32_t threads) {
  // With no items p would be 0 and the division below would fail.
  if (threads <= 1 || items == 0) return {0, items};
  // For 10 items and 4 threads p is 3 and f is 3: threads 0 to 2 take 3 items each and thread 3
  // takes the last one, from 9.
  const int64_t p = (items + threads - 1) / threads;
  const int64_t f = items / p;
  const int64_t first = index * p;
  if (index < f) return {first, p};
  if (index == f) return {first, items - f * p};
  return {first, 0};
}

nuo_dft_share nuo_dft_balanced_share(int64_t items, int32_t index, int32_t threads) {
  if (threads <= 1 || items == 0) return {0, items};
  const int64_t e = (items + threads - 1) / threads;
  // r threads take the larger share. For 10 items and 4 threads e is 3 and r is 10 - 4 * 2 = 2,
  // giving 3, 3, 2, 2; thread 3 starts at 3 * 2 + 2 * 1 = 8.
  const int64_t r = items - threads * (e - 1);
  if (index < r) return {e * index, e};
  return {e * r + (e - 1) * (index - r), e - 1};
}

int32_t nuo_dft_group_region(nuo_dft_descriptor *d, void *input, void *output, int32_t direction,
                             const nuo_dft_group_plan *plan) {
  const int32_t threads = d->threads > 0 ? d->threads : 1;
  // One record of two 64-byte cells per thread covers the largest possible number of groups, that
  // of groups of one.
  const uint64_t size = uint64_t{2} * static_cast<uint64_t>(threads) * 64;
  constexpr uint64_t kFrame = 16384;
  alignas(64) unsigned char frame[kFrame];
  void *block = nullptr;
  bool from_hook = false;
  // Up to 127 threads fit the frame (127 * 128 + 63 = 16319); 128 threads take the hook's block.
  if (size + 63 < kFrame) {
    block = frame;
  } else {
    block = nuo_dft_workspace_alloc(size, 64, nullptr);
    from_hook = true;
  }
  if (size == 0 || block == nullptr) return NUO_DFT_ERR_MEMORY;
  // All zero bits make the two counters of every record equal.
  std::memset(block, 0, size);
  Region r{{d, input, output, block, direction}, plan};
  const int32_t st = d->services->parallel_barrier_2(threads, region_body, &r);
  if (from_hook) nuo_dft_workspace_free(block);
  return st;
}

}  // extern "C"
