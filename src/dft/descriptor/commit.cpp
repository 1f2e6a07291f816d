// The commit: committed lists, flattened fields, the real in-place layout
// check, the thread count, the fields and dimension chain the commit methods
// need, the method walk and the diagnosis when every method declines.
#include "dft/descriptor/descriptor.h"
#include "service/test_hooks.h"

#include <cstdint>

namespace {

int64_t floor_log2(int64_t n) {
  int64_t k = 0;
  while (n > 1) {
    n >>= 1;
    ++k;
  }
  return k;
}

inline bool is_pow2(int64_t n) { return n > 0 && (n & (n - 1)) == 0; }

// Step 2: flatten the first entries of the committed lists.
int32_t flatten(nuo_dft_descriptor *d) {
  if (d->committed_dims.count < 1 || d->committed_dims.entries == nullptr || d->committed_batch.count < 1 ||
      d->committed_batch.entries == nullptr)
    return NUO_DFT_ERR_INVALID;
  const nuo_dft_dim &e = d->committed_dims.entries[0];
  const nuo_dft_dim &b = d->committed_batch.entries[0];
  d->rank = d->committed_dims.count;
  d->length = e.n;
  d->first_input_stride = e.in;
  d->first_output_stride = e.out;
  d->transform_count = b.n;
  d->input_distance = b.in;
  d->output_distance = b.out;
  d->batch_word3 = b.word3;
  d->batch_word4 = b.word4;
  d->forward_scale = d->user_forward_scale;
  d->backward_scale = d->user_backward_scale;
  d->forward_scale_f = static_cast<float>(d->user_forward_scale);
  d->backward_scale_f = static_cast<float>(d->user_backward_scale);
  return 0;
}

// Step 3: a real in-place transform whose half spectrum is stored as complex
// values shares one buffer between reals and complex values, so every offset,
// stride and distance of one side must be twice that of the other, in one
// direction for all of them.
int32_t check_real_inplace(const nuo_dft_descriptor *d) {
  if (d->placement != NUO_DFT_INPLACE || d->domain != NUO_DFT_REAL ||
      d->conjugate_even_storage != NUO_DFT_COMPLEX_COMPLEX)
    return 0;
  if (d->first_input_stride != 1 || d->first_output_stride != 1) return 0;
  bool up = 2 * d->input_offset == d->output_offset;
  bool down = d->input_offset == 2 * d->output_offset;
  for (int32_t i = 1; i < d->committed_dims.count; ++i) {
    const nuo_dft_dim &e = d->committed_dims.entries[i];
    up = up && 2 * e.in == e.out;
    down = down && e.in == 2 * e.out;
  }
  if (d->transform_count > 1) {
    up = up && 2 * d->input_distance == d->output_distance;
    down = down && d->input_distance == 2 * d->output_distance;
  }
  return (up || down) ? 0 : NUO_DFT_ERR_INVALID;
}

// Copies the descriptor's configuration into a dimension record.
void carry_configuration(nuo_dft_descriptor *r, const nuo_dft_descriptor *d) {
  r->precision = d->precision;
  r->domain = d->domain;
  r->complex_storage = d->complex_storage;
  r->real_storage = d->real_storage;
  r->conjugate_even_storage = d->conjugate_even_storage;
  r->placement = d->placement;
  r->packed_format = d->packed_format;
  r->ordering = d->ordering;
  r->transpose = d->transpose;
  r->workspace = d->workspace;
  r->transform_count = d->transform_count;
  r->input_offset = d->input_offset;
  r->output_offset = d->output_offset;
  r->input_distance = d->input_distance;
  r->output_distance = d->output_distance;
  r->option_bits = d->option_bits;
  r->reserved_word_1 = d->reserved_word_1;
  r->reserved_word_2 = d->reserved_word_2;
  r->batch_word3 = d->batch_word3;
  r->reserved_wide_1 = d->reserved_wide_1;
  r->batch_word4 = d->batch_word4;
  r->reserved_wide_2 = d->reserved_wide_2;
  r->reserved_wide_3 = d->reserved_wide_3;
  r->forward_scale = d->forward_scale;
  r->backward_scale = d->backward_scale;
  r->forward_scale_f = d->forward_scale_f;
  r->backward_scale_f = d->backward_scale_f;
  r->user_forward_scale = d->user_forward_scale;
  r->user_backward_scale = d->user_backward_scale;
  r->thread_mode = d->thread_mode;
  r->threads = d->threads;
  r->service_value = d->service_value;
  r->element_count = d->element_count;
  r->half_spectrum_count = d->half_spectrum_count;
}

// Bytes of one element of a layout: complex values (interleaved, or the half
// spectrum stored as complex values) take two reals; split storage and the
// packed real formats address reals.
int64_t layout_element_bytes(const nuo_dft_descriptor *d) {
  const int64_t real = d->precision == NUO_DFT_DOUBLE ? 8 : 4;
  if (d->domain == NUO_DFT_COMPLEX) return d->complex_storage == NUO_DFT_REAL_REAL ? real : 2 * real;
  return d->conjugate_even_storage == NUO_DFT_COMPLEX_COMPLEX ? 2 * real : real;
}

// Whether every address a layout reaches is representable: |offset| plus
// |stride| x (length - 1) over the dimensions plus |distance| x (count - 1),
// in elements and then in bytes, without signed 64-bit overflow. A stride or
// distance that overflows would make the compute form wrapped addresses and
// touch memory the caller never gave.
bool layout_span_fits(const nuo_dft_dims &dims, const nuo_dft_dims &batch, int64_t offset, bool input,
                      int64_t element_bytes) {
  int64_t span = 0;
  auto add_term = [&span](int64_t step, int64_t count) {
    if (count <= 1) return true;
    if (step == INT64_MIN) return false;
    const int64_t magnitude = step < 0 ? -step : step;
    int64_t term = 0;
    return !__builtin_mul_overflow(magnitude, count - 1, &term) && !__builtin_add_overflow(span, term, &span);
  };
  if (!add_term(offset, 2)) return false;
  for (int32_t i = 0; i < dims.count; ++i) {
    const nuo_dft_dim &e = dims.entries[i];
    if (!add_term(input ? e.in : e.out, e.n)) return false;
  }
  for (int32_t i = 0; i < batch.count; ++i) {
    const nuo_dft_dim &b = batch.entries[i];
    if (!add_term(input ? b.in : b.out, b.n)) return false;
  }
  int64_t bytes = 0;
  return !__builtin_mul_overflow(span, element_bytes, &bytes);
}

// Both layouts of the committed lists must have representable spans.
int32_t check_layout_spans(const nuo_dft_descriptor *d) {
  const int64_t element_bytes = layout_element_bytes(d);
  if (!layout_span_fits(d->committed_dims, d->committed_batch, d->input_offset, true, element_bytes) ||
      !layout_span_fits(d->committed_dims, d->committed_batch, d->output_offset, false, element_bytes))
    return NUO_DFT_ERR_INVALID;
  return 0;
}

// The fields the commit methods and the real drivers read.
int32_t fill_derived(nuo_dft_descriptor *d) {
  d->length_log2 = floor_log2(d->length);
  d->conjugate_even_length = d->length / 2 + 1;
  int64_t count = 1, half = d->conjugate_even_length, bound = 0;
  for (int32_t i = 0; i < d->committed_dims.count; ++i) {
    const int64_t n = d->committed_dims.entries[i].n;
    if (__builtin_mul_overflow(count, n, &count)) return NUO_DFT_ERR_INVALID;
    if (i > 0 && __builtin_mul_overflow(half, n, &half)) return NUO_DFT_ERR_INVALID;
    if (n > bound) bound = n;
  }
  d->element_count = count;
  d->half_spectrum_count = half;
  d->work_length_bound = bound;
  return 0;
}

// Every method declined, or failed for reasons other than memory and the
// later ones declined: says why as well as possible.
int32_t diagnose(const nuo_dft_descriptor *d) {
  if (d->rank != 1) return NUO_DFT_ERR_INVALID;
  if (d->dims.count > 0 && (d->dims.entries[0].in == 1 || d->dims.entries[0].out == 1)) return NUO_DFT_ERR_INVALID;
  if (d->precision == NUO_DFT_DOUBLE && (d->domain == NUO_DFT_COMPLEX || d->domain == NUO_DFT_REAL)) {
    const int64_t n = d->length;
    int64_t pow2 = int64_t{1} << 26, other = int64_t{1} << 24;
    nuo_test_forced_dft_limits(&pow2, &other);
    if (is_pow2(n) ? n > pow2 : n > other) return NUO_DFT_ERR_LENGTH;
  }
  return NUO_DFT_ERR_INVALID;
}

// Steps 3 to 6, after the layout spans.
int32_t walk(nuo_dft_descriptor *d) {
  // Layout spans first: the checks below double offsets and strides.
  int32_t st = check_layout_spans(d);
  if (st != 0) return st;
  st = check_real_inplace(d);
  if (st != 0) return st;

  const nuo_dft_service_table *svc = d->services;
  d->threads = d->thread_limit;
  if (d->threads == 0) d->threads = svc != nullptr && svc->thread_count != nullptr ? svc->thread_count() : 1;
  d->service_value = svc != nullptr && svc->heuristics != nullptr ? svc->heuristics() : 0;

  st = fill_derived(d);
  if (st != 0) return st;

  // An empty list has no method that could accept: that is a failure to
  // commit, never a success.
  const nuo_dft_method_record *const *list = d->method_list;
  if (list == nullptr || list[0] == nullptr) return NUO_DFT_ERR_INVALID;
  // The walk offers the descriptor to each method in turn; the first that
  // accepts ends it with 0, and a failure as well as a decline moves on, so a
  // later method can still take a configuration an earlier one failed on.
  // When none accepts, one rule gives the status:
  //  - a method failed for memory (1): the commit returns 1, whatever the
  //    later methods returned (a decline, 6, 9 or another failure): memory
  //    ran short on a method that takes the configuration, and a later
  //    method's refusal would tell the caller it is not served when a retry
  //    with memory commits;
  //  - otherwise the last status counts: a failure is returned as it stands,
  //    and a decline leads to the diagnosis, in which an earlier failure
  //    replaces "no method for it" (3).
  const int32_t threads = d->threads;
  int32_t last = NUO_DFT_DECLINE, first_failure = 0;
  bool memory_failed = false;
  for (; *list != nullptr; ++list) {
    last = (*list)->commit(*list, d);
    if (last == 0) {
      // A method that reports acceptance must have left a runnable descriptor.
      if (d->status != NUO_DFT_COMMITTED || d->compute_forward == nullptr || d->compute_backward == nullptr)
        last = NUO_DFT_ERR_UNSUPPORTED;
      else
        return 0;
    }
    if (last == NUO_DFT_DECLINE) continue;
    if (last == NUO_DFT_ERR_MEMORY) memory_failed = true;
    if (first_failure == 0) first_failure = last;
    // A failed method may have lowered the thread count: the next method
    // finds the commit's choice again.
    d->threads = threads;
  }
  if (memory_failed) return NUO_DFT_ERR_MEMORY;
  if (last != NUO_DFT_DECLINE) return last;
  const int32_t why = diagnose(d);
  return why == NUO_DFT_ERR_INVALID && first_failure != 0 ? first_failure : why;
}

}  // namespace

extern "C" {

int32_t nuo_dft_build_chain(nuo_dft_descriptor *d) {
  if (d->next_record != nullptr) {
    nuo_dft_descriptor *old = d->next_record;
    d->next_record = nullptr;
    if (old->destroy != nullptr) old->destroy(old);
  }
  nuo_dft_descriptor **link = &d->next_record;
  for (int32_t k = 1; k < d->committed_dims.count; ++k) {
    const nuo_dft_dim &e = d->committed_dims.entries[k];
    nuo_dft_descriptor *r = nullptr;
    const int32_t st = nuo_dft_create_descriptor(&r, d->precision, d->domain, 1, &e.n, nullptr);
    if (st != 0) {
      nuo_dft_descriptor *head = d->next_record;
      d->next_record = nullptr;
      if (head != nullptr) head->destroy(head);
      return st;
    }
    carry_configuration(r, d);
    r->dimension_index = k;
    r->length = e.n;
    r->length_log2 = floor_log2(e.n);
    r->conjugate_even_length = e.n / 2 + 1;
    r->first_input_stride = e.in;
    r->first_output_stride = e.out;
    r->rank = 1;
    *link = r;
    link = &r->next_record;
  }
  return 0;
}

int32_t nuo_dft_commit(nuo_dft_descriptor *d) {
  if (!nuo_dft_is_descriptor(d)) return NUO_DFT_ERR_INVALID;
  // Recommitting replaces the lists the earlier commit's functions read: drop
  // that commit first so no stale compute function survives a failed commit.
  if (d->status == NUO_DFT_COMMITTED && d->release_commit != nullptr) d->release_commit(d);
  const uint32_t flag = (d->placement == NUO_DFT_INPLACE && d->domain == NUO_DFT_COMPLEX) ? 1u : 0u;
  int32_t st = nuo_dft_dims_copy(&d->committed_dims, &d->dims, flag, d->context);
  if (st != 0) return st;
  st = nuo_dft_dims_copy(&d->committed_batch, &d->batch, flag, d->context);
  if (st != 0) return st;
  if (d->domain == NUO_DFT_COMPLEX) {
    nuo_dft_dims_sort(&d->committed_dims);
    nuo_dft_dims_normalise(&d->committed_dims);
    nuo_dft_dims_sort(&d->committed_batch);
    nuo_dft_dims_normalise(&d->committed_batch);
    nuo_dft_dims_normalise2(&d->committed_batch);
  }
  st = flatten(d);
  if (st != 0) return st;
  return walk(d);
}

int32_t nuo_dft_recommit(nuo_dft_descriptor *d) {
  if (!nuo_dft_is_descriptor(d)) return NUO_DFT_ERR_INVALID;
  if (d->status == NUO_DFT_COMMITTED && d->release_commit != nullptr) d->release_commit(d);
  const int32_t st = flatten(d);
  if (st != 0) return st;
  return walk(d);
}

}  // extern "C"
