// Descriptor creation, copy, uncommit and release.
#include <cstring>

#include "dft/descriptor/descriptor.h"
#include "service/service.h"

namespace {

// Builds descriptor records, duplicates their configuration, undoes commits and frees records.
// Creation checks its arguments, fills the user lists, stores defaults and seeds the committed
// lists before a new record reaches the caller; the typed creators then attach a method list for
// the commit to walk. Teardown goes through pointers kept in the record: destroy first runs
// release_commit, which drops what a commit built, and then frees the lists and the record. The
// tag marks a live record, and arena records are told apart by a memory flag.
inline nuo_dft_hook_arena *arena_of(const nuo_dft_context *c) { return c != nullptr ? c->arena : nullptr; }

// Releases the four lists of a record and the record itself.
void release_record(nuo_dft_descriptor *d) {
  nuo_dft_dims_free(&d->dims);
  nuo_dft_dims_free(&d->batch);
  nuo_dft_dims_free(&d->committed_dims);
  nuo_dft_dims_free(&d->committed_batch);
  // An arena record is not freed below, so clearing the tag is what makes nuo_dft_is_descriptor
  // reject it from now on.
  d->tag = 0;
  if ((d->memory_flags & NUO_DFT_MEM_RECORD_IN_ARENA) == 0) nuo_dft_mfree(d);
}

// Default strides of the lengths, innermost first: 1, n0, n0*n1, ...; false
// when a stride does not fit in 64 bits.
bool fill_lengths(nuo_dft_dims *dims, int32_t d, const int64_t *lengths) {
  int64_t stride = 1;
  for (int32_t i = 0; i < d; ++i) {
    nuo_dft_dim &e = dims->entries[i];
    e.n = lengths[i];
    e.in = stride;
    e.out = stride;
    e.word3 = 0;
    e.word4 = 0;
    // The product is skipped after the last length because no entry would hold it: lengths 4, 3, 2
    // give strides 1, 4, 12, and 24 is never formed.
    if (i + 1 < d && __builtin_mul_overflow(stride, lengths[i], &stride)) return false;
  }
  return true;
}

// The common creator leaves method_list null in a fresh record, and a commit with a null list
// fails, so the list is attached here once creation has succeeded.
int32_t typed_create(nuo_dft_descriptor **out, uint32_t precision, uint32_t domain, int32_t d,
                     const int64_t *lengths, nuo_dft_context *context, nuo_dft_method_list *list) {
  const int32_t st = nuo_dft_create_descriptor(out, precision, domain, d, lengths, context);
  if (st != 0) return st;
  (*out)->method_list = list;
  return 0;
}

// Replaces the list without releasing a commit: functions already installed stay until the next
// commit walks the new list. A null or untagged record is silently ignored.
void set_list(nuo_dft_descriptor **out, nuo_dft_method_list *list) {
  if (out != nullptr && nuo_dft_is_descriptor(*out)) (*out)->method_list = list;
}

// The index must be 0 to 7; it is not checked here.
int32_t forward(int index, void *y) {
  const nuo_dft_forward_entry e = nuo_dft_forward_entries[index];
  return e != nullptr ? e(y) : NUO_DFT_ERR_UNSUPPORTED;
}

}  // namespace

extern "C" {

nuo_dft_forward_entry nuo_dft_forward_entries[8] = {};

int nuo_dft_is_descriptor(const nuo_dft_descriptor *d) { return d != nullptr && d->tag == NUO_DFT_TAG; }

int32_t nuo_dft_create_descriptor(nuo_dft_descriptor **out, uint32_t precision, uint32_t domain, int32_t d,
                                  const int64_t *lengths, nuo_dft_context *context) {
  // Arguments are checked before anything is allocated, so a rejected call leaves *out untouched.
  // Lengths of 1 are accepted.
  if (out == nullptr || lengths == nullptr) return NUO_DFT_ERR_INVALID;
  if (precision != NUO_DFT_SINGLE && precision != NUO_DFT_DOUBLE) return NUO_DFT_ERR_INVALID;
  if (domain != NUO_DFT_COMPLEX && domain != NUO_DFT_REAL) return NUO_DFT_ERR_INVALID;
  if (d < 1 || d > NUO_DFT_MAX_DIMENSION) return NUO_DFT_ERR_INVALID;
  for (int32_t i = 0; i < d; ++i)
    if (lengths[i] < 1) return NUO_DFT_ERR_INVALID;

  nuo_dft_hook_arena *arena = arena_of(context);
  // The zero fill matters for teardown: uncommit tests pointers for null and so skips whatever was
  // never built.
  auto *r = static_cast<nuo_dft_descriptor *>(nuo_dft_calloc(1, sizeof(nuo_dft_descriptor), 64, arena));
  bool reused = false;
  if (r == nullptr) {
    // A measuring pass only counts the record's bytes: refill the record the
    // caller already holds.
    if (context != nullptr && context->measuring == 1 && nuo_dft_is_descriptor(*out)) {
      r = *out;
      // The caller still owns this record, so the failure paths below must not release it.
      reused = true;
    } else {
      return NUO_DFT_ERR_MEMORY;
    }
  } else if (arena != nullptr) {
    // Set before the first failure path, because release_record would otherwise hand arena memory
    // to nuo_dft_mfree.
    r->memory_flags = NUO_DFT_MEM_RECORD_IN_ARENA;
  }

  // Once a step fails the later ones are skipped, and the first nonzero status is the one
  // returned.
  int32_t st = nuo_dft_dims_alloc(&r->dims, d, context);
  if (st == 0) st = nuo_dft_dims_alloc(&r->batch, 1, context);
  if (st == 0 && !fill_lengths(&r->dims, d, lengths)) st = NUO_DFT_ERR_INVALID;
  if (st != 0) {
    // The record has no destroy pointer yet and nothing to uncommit, so its lists and memory are
    // released directly.
    if (!reused) release_record(r);
    return st;
  }
  // One transform with both distances 0; the span check of the commit ignores a distance while the
  // count is 1.
  r->batch.entries[0] = nuo_dft_dim{1, 0, 0, 0, 0};

  r->precision = precision;
  r->domain = domain;
  r->context = context;
  // Both pointers must be in place before the committed lists are copied, since the failure path
  // there calls destroy.
  r->release_commit = nuo_dft_uncommit;
  r->destroy = nuo_dft_free_descriptor;
  r->interface = &nuo_dft_interface;
  r->services = &nuo_dft_services;
  r->dimension = d;
  r->ordering = NUO_DFT_ORDERED;
  r->complex_storage = NUO_DFT_COMPLEX_COMPLEX;
  r->real_storage = NUO_DFT_REAL_REAL;
  // With this default a real in-place commit skips the two-to-one stride comparison, which applies
  // to NUO_DFT_COMPLEX_COMPLEX storage.
  r->conjugate_even_storage = NUO_DFT_COMPLEX_REAL;
  r->packed_format = NUO_DFT_PACK_54;
  r->placement = NUO_DFT_INPLACE;
  r->transpose = NUO_DFT_TRANSPOSE_NONE;
  r->workspace = NUO_DFT_WORKSPACE_ALLOW;
  r->option_bits = 0;
  r->status = NUO_DFT_UNCOMMITTED;
  r->tag = NUO_DFT_TAG;
  r->thread_mode = 1;
  // A zero-filled scale would wipe out the results; the commit copies these user values into the
  // committed scales.
  r->user_forward_scale = 1.0;
  r->user_backward_scale = 1.0;

  // Seeding the committed lists gives nuo_dft_recommit entries to flatten even if nuo_dft_commit
  // has never run.
  st = nuo_dft_dims_copy(&r->committed_dims, &r->dims, 0, context);
  if (st == 0) st = nuo_dft_dims_copy(&r->committed_batch, &r->batch, 0, context);
  if (st != 0) {
    if (!reused) r->destroy(r);
    return st;
  }
  *out = r;
  nuo_dft_service_default_install(r);
  return 0;
}

int32_t nuo_dft_create_d_c_1d(nuo_dft_descriptor **out, int64_t n, nuo_dft_context *context) {
  return typed_create(out, NUO_DFT_DOUBLE, NUO_DFT_COMPLEX, 1, &n, context, nuo_dft_methods_d_c_1d);
}
// A d of 1 is accepted here too, and still gets the multi-dimensional list.
int32_t nuo_dft_create_d_c_nd(nuo_dft_descriptor **out, int32_t d, const int64_t *lengths, nuo_dft_context *context) {
  return typed_create(out, NUO_DFT_DOUBLE, NUO_DFT_COMPLEX, d, lengths, context, nuo_dft_methods_d_c_nd);
}
int32_t nuo_dft_create_d_r_1d(nuo_dft_descriptor **out, int64_t n, nuo_dft_context *context) {
  return typed_create(out, NUO_DFT_DOUBLE, NUO_DFT_REAL, 1, &n, context, nuo_dft_methods_d_r_1d);
}
int32_t nuo_dft_create_d_r_nd(nuo_dft_descriptor **out, int32_t d, const int64_t *lengths, nuo_dft_context *context) {
  return typed_create(out, NUO_DFT_DOUBLE, NUO_DFT_REAL, d, lengths, context, nuo_dft_methods_d_r_nd);
}
int32_t nuo_dft_create_s_c_1d(nuo_dft_descriptor **out, int64_t n, nuo_dft_context *context) {
  return typed_create(out, NUO_DFT_SINGLE, NUO_DFT_COMPLEX, 1, &n, context, nuo_dft_methods_s_c_1d);
}
int32_t nuo_dft_create_s_c_nd(nuo_dft_descriptor **out, int32_t d, const int64_t *lengths, nuo_dft_context *context) {
  return typed_create(out, NUO_DFT_SINGLE, NUO_DFT_COMPLEX, d, lengths, context, nuo_dft_methods_s_c_nd);
}
int32_t nuo_dft_create_s_r_1d(nuo_dft_descriptor **out, int64_t n, nuo_dft_context *context) {
  return typed_create(out, NUO_DFT_SINGLE, NUO_DFT_REAL, 1, &n, context, nuo_dft_methods_s_r_1d);
}
int32_t nuo_dft_create_s_r_nd(nuo_dft_descriptor **out, int32_t d, const int64_t *lengths, nuo_dft_context *context) {
  return typed_create(out, NUO_DFT_SINGLE, NUO_DFT_REAL, d, lengths, context, nuo_dft_methods_s_r_nd);
}

void nuo_dft_set_list_d_c_1d(nuo_dft_descriptor **out) { set_list(out, nuo_dft_methods_d_c_1d); }
void nuo_dft_set_list_d_c_nd(nuo_dft_descriptor **out) { set_list(out, nuo_dft_methods_d_c_nd); }
void nuo_dft_set_list_d_r_1d(nuo_dft_descriptor **out) { set_list(out, nuo_dft_methods_d_r_1d); }
void nuo_dft_set_list_d_r_nd(nuo_dft_descriptor **out) { set_list(out, nuo_dft_methods_d_r_nd); }
void nuo_dft_set_list_s_c_1d(nuo_dft_descriptor **out) { set_list(out, nuo_dft_methods_s_c_1d); }
void nuo_dft_set_list_s_c_nd(nuo_dft_descriptor **out) { set_list(out, nuo_dft_methods_s_c_nd); }
void nuo_dft_set_list_s_r_1d(nuo_dft_descriptor **out) { set_list(out, nuo_dft_methods_s_r_1d); }
void nuo_dft_set_list_s_r_nd(nuo_dft_descriptor **out) { set_list(out, nuo_dft_methods_s_r_nd); }

// The numbers are positions in nuo_dft_forward_entries and must keep its order; a single-precision
// entry sits 4 after its double counterpart, so s_r_1d is 2 + 4 = 6.
int32_t nuo_dft_forward_d_c_1d(void *, void *y) { return forward(0, y); }
int32_t nuo_dft_forward_d_c_nd(void *, void *y) { return forward(1, y); }
int32_t nuo_dft_forward_d_r_1d(void *, void *y) { return forward(2, y); }
int32_t nuo_dft_forward_d_r_nd(void *, void *y) { return forward(3, y); }
int32_t nuo_dft_forward_s_c_1d(void *, void *y) { return forward(4, y); }
int32_t nuo_dft_forward_s_c_nd(void *, void *y) { return forward(5, y); }
int32_t nuo_dft_forward_s_r_1d(void *, void *y) { return forward(6, y); }
int32_t nuo_dft_forward_s_r_nd(void *, void *y) { return forward(7, y); }

// Copies configuration and lists but not the compute functions, owner method, plan, setups,
// buffers or chain: those belong to the source, and sharing them would release them twice.
int32_t nuo_dft_copy_descriptor(const nuo_dft_descriptor *s, nuo_dft_descriptor **out) {
  if (out == nullptr || !nuo_dft_is_descriptor(s)) return NUO_DFT_ERR_INVALID;
  // The copy is allocated without an arena even if the source lives in one, so its memory_flags
  // stay 0 and release frees it.
  auto *r = static_cast<nuo_dft_descriptor *>(nuo_dft_calloc(1, sizeof(nuo_dft_descriptor), 64, nullptr));
  if (r == nullptr) return NUO_DFT_ERR_MEMORY;
  r->context = s->context;
  r->precision = s->precision;
  r->domain = s->domain;
  r->method_list = s->method_list;
  // Needed before the list copies, whose failure path calls destroy on the partly filled record.
  r->release_commit = s->release_commit;
  r->destroy = s->destroy;
  r->interface = s->interface;
  r->services = s->services;
  r->dimension = s->dimension;
  r->rank = s->rank;
  r->tag = s->tag;
  if (nuo_dft_dims_copy(&r->dims, &s->dims, 0, nullptr) != 0 ||
      nuo_dft_dims_copy(&r->batch, &s->batch, 0, nullptr) != 0 ||
      nuo_dft_dims_copy(&r->committed_dims, &s->committed_dims, 0, nullptr) != 0 ||
      nuo_dft_dims_copy(&r->committed_batch, &s->committed_batch, 0, nullptr) != 0) {
    r->destroy(r);
    return NUO_DFT_ERR_MEMORY;
  }
  r->ordering = s->ordering;
  r->transpose = s->transpose;
  r->workspace = s->workspace;
  r->option_bits = s->option_bits;
  // The offsets are not part of the dimension lists, so the list copies above do not bring them
  // along.
  r->input_offset = s->input_offset;
  r->output_offset = s->output_offset;
  r->transform_count = s->transform_count;
  r->input_distance = s->input_distance;
  r->output_distance = s->output_distance;
  r->batch_word3 = s->batch_word3;
  r->reserved_wide_1 = s->reserved_wide_1;
  r->batch_word4 = s->batch_word4;
  r->reserved_wide_2 = s->reserved_wide_2;
  r->data_pointer_count = s->data_pointer_count;
  r->thread_limit = s->thread_limit;
  r->thread_mode = s->thread_mode;
  // Only the user scales are carried; flatten derives the committed ones, double and float, when
  // the copy is committed.
  r->user_forward_scale = s->user_forward_scale;
  r->user_backward_scale = s->user_backward_scale;
  r->complex_storage = s->complex_storage;
  r->real_storage = s->real_storage;
  r->conjugate_even_storage = s->conjugate_even_storage;
  r->packed_format = s->packed_format;
  r->placement = s->placement;
  // The target is already 0 from the allocation, so skipping a zero gives the same result as
  // copying it.
  if (s->reserved_wide_3 != 0) r->reserved_wide_3 = s->reserved_wide_3;
  // The copy is not committed; say so explicitly rather than leave a zero.
  r->status = NUO_DFT_UNCOMMITTED;
  *out = r;
  return 0;
}

// Can run on an uncommitted or partly committed record, and twice in a row, because released
// pointers are reset. User settings and committed lists stay, which lets nuo_dft_recommit go on
// from them.
void nuo_dft_uncommit(nuo_dft_descriptor *d) {
  if (d == nullptr) return;
  if (d->next_record != nullptr) {
    nuo_dft_descriptor *next = d->next_record;
    d->next_record = nullptr;
    // Destroying a record uncommits it first, which destroys its own successor: a rank 4 chain of
    // three records is freed from the tail back.
    if (next->destroy != nullptr) next->destroy(next);
  }
  if (d->owner_method != nullptr) {
    const nuo_dft_method_record *owner = d->owner_method;
    // Runs while the plan, setups and buffers are still attached, so the owner sees the descriptor
    // before the steps below strip it.
    if (owner->release != nullptr) owner->release(owner, d);
    d->owner_method = nullptr;
  }
  if (d->large_plan != nullptr && d->large_plan_release != nullptr) {
    // The release gets the descriptor rather than the plan, so large_plan must still be set during
    // the call.
    d->large_plan_release(d);
    d->large_plan = nullptr;
    d->large_plan_release = nullptr;
  }
  d->chain_work_bytes = 0;
  d->work_bytes = 0;
  d->small_kernel_flag = 0;
  const nuo_dft_spec_releases &rel = nuo_dft_spec_release;
  // Takes the field by reference so that it is null afterwards and a repeated uncommit finds
  // nothing to release.
  auto drop = [](void *&setup, nuo_dft_spec_release_fn fn) {
    if (setup != nullptr && fn != nullptr) fn(setup);
    setup = nullptr;
  };
  drop(d->spec_complex_d, rel.complex_d);
  drop(d->spec_complex_s, rel.complex_s);
  drop(d->spec_split_d, rel.split_d);
  drop(d->spec_split_s, rel.split_s);
  if (d->owned_buffer_2 != nullptr) nuo_dft_mfree(d->owned_buffer_2);
  d->owned_buffer_2 = nullptr;
  if (d->owned_buffer_1 != nullptr) nuo_dft_mfree(d->owned_buffer_1);
  d->owned_buffer_1 = nullptr;
  drop(d->spec_real_d, rel.real_d);
  drop(d->spec_real_s, rel.real_s);
  d->status = NUO_DFT_UNCOMMITTED;
  // The walk accepts a method only if both compute pointers are set, so stale ones must not
  // survive to vouch for a later method.
  d->compute_forward = nullptr;
  d->compute_backward = nullptr;
  // Clears this one bit and keeps the others: flags 9 (1 + 8) become 8, so a large-plan child
  // stays marked as one.
  d->path_flags = static_cast<uint8_t>(d->path_flags & ~NUO_DFT_PATH_SHORTCUT_1D);
}

void nuo_dft_free_descriptor(nuo_dft_descriptor *d) {
  if (d == nullptr) return;
  // Called whatever the status, since a failed commit can leave pieces behind, and before
  // release_record, which may free the memory the release functions read.
  if (d->release_commit != nullptr) d->release_commit(d);
  release_record(d);
}

void nuo_dft_service_default_install(nuo_dft_descriptor *d) {
  nuo_dft_service_table *t = d->services;
  if (t == nullptr) return;
  nuo_serv_lock(&t->lock);
  // Tested under the lock because the table is shared by the whole process and each successful
  // creation comes here; a callback already present is kept.
  if (t->size_limit == nullptr) t->size_limit = nuo_dft_service_default;
  nuo_serv_unlock(&t->lock);
}

}  // extern "C"
