// Get and set operations of the descriptor's parameters.
#include <cmath>

#include "dft/descriptor/descriptor.h"

namespace {
constexpr int64_t kName = NUO_DFT_NAME_LENGTH;
// Drops the committed state through the descriptor's own hook; without a hook it does nothing. The
// setters that use it call it before they store the new value, so the hook still sees the old
// settings.
inline void release(nuo_dft_descriptor *d) {
  if (d->release_commit != nullptr) d->release_commit(d);
}
// Guards access to batch entry 0, the only batch entry these operations read or write.
inline bool batch_ok(const nuo_dft_descriptor *d) { return d->batch.count > 0 && d->batch.entries != nullptr; }
// Falls back to one thread when the descriptor has no services or they offer no thread count.
int32_t service_threads(const nuo_dft_descriptor *d) {
  return d->services != nullptr && d->services->thread_count != nullptr ? d->services->thread_count() : 1;
}
bool one_thread_only(const nuo_dft_descriptor *d) {
  return d->services != nullptr && d->services->one_thread_only != nullptr && d->services->one_thread_only() != 0;
}
}  // namespace

extern "C" {

// The caller's array needs one word more than there are dimensions: the offset comes first, then
// one stride per dimension. Offset 0 with strides 1 and 8 gives 0, 1, 8.
int32_t nuo_dft_get_input_strides(nuo_dft_descriptor *d, int64_t *out) {
  out[0] = d->input_offset;
  for (int32_t i = 0; i < d->dims.count; ++i) out[1 + i] = d->dims.entries[i].in;
  return 0;
}

int32_t nuo_dft_get_output_strides(nuo_dft_descriptor *d, int64_t *out) {
  out[0] = d->output_offset;
  for (int32_t i = 0; i < d->dims.count; ++i) out[1 + i] = d->dims.entries[i].out;
  return 0;
}

// Takes the layout that nuo_dft_get_input_strides produces, so in must hold dims.count + 1 words.
// The commit is released even when the strides are the same as before.
int32_t nuo_dft_set_input_strides(nuo_dft_descriptor *d, const int64_t *in) {
  release(d);
  d->input_offset = in[0];
  for (int32_t i = 0; i < d->dims.count; ++i) d->dims.entries[i].in = in[1 + i];
  return 0;
}

// Mirrors nuo_dft_set_input_strides for the output side, with the same unconditional release.
int32_t nuo_dft_set_output_strides(nuo_dft_descriptor *d, const int64_t *in) {
  release(d);
  d->output_offset = in[0];
  for (int32_t i = 0; i < d->dims.count; ++i) d->dims.entries[i].out = in[1 + i];
  return 0;
}

// Unlike the stride arrays, this one has no leading offset, so dims.count words are enough.
int32_t nuo_dft_get_lengths(nuo_dft_descriptor *d, int64_t *out) {
  for (int32_t i = 0; i < d->dims.count; ++i) out[i] = d->dims.entries[i].n;
  return 0;
}

int32_t nuo_dft_get_dimension(nuo_dft_descriptor *d, int64_t *out) {
  *out = d->dims.count;
  return 0;
}

int32_t nuo_dft_get_name(nuo_dft_descriptor *d, char *dst, int64_t len) {
  // Copies at most the fixed name length and adds no terminating null. A negative len copies
  // nothing.
  const int64_t k = len < kName ? len : kName;
  for (int64_t i = 0; i < k; ++i) dst[i] = d->name[i];
  return 0;
}

int32_t nuo_dft_set_name(nuo_dft_descriptor *d, const char *src, int64_t len, char pad) {
  // Clamps len to between 0 and the field size, so longer names are cut and a negative length acts
  // as an empty name.
  const int64_t k = len < 0 ? 0 : (len < kName ? len : kName);
  for (int64_t i = 0; i < k; ++i) d->name[i] = src[i];
  // Padding the remainder overwrites whatever an earlier, longer name left behind.
  for (int64_t i = k; i < kName; ++i) d->name[i] = pad;
  return 0;
}

int32_t nuo_dft_get_scale(nuo_dft_descriptor *d, double *out, int32_t parameter) {
  if (parameter == 4) {
    *out = d->user_forward_scale;
  } else if (parameter == 5) {
    *out = d->user_backward_scale;
  } else {
    return NUO_DFT_ERR_INVALID;
  }
  return 0;
}

int32_t nuo_dft_set_scale(nuo_dft_descriptor *d, double value, int32_t parameter) {
  // Parameter 4 selects the forward scale and 5 the backward one. An unknown number is refused
  // before the commit or either scale is touched.
  double *field = parameter == 4 ? &d->user_forward_scale : parameter == 5 ? &d->user_backward_scale : nullptr;
  if (field == nullptr) return NUO_DFT_ERR_INVALID;
  // Equal values (+0 and -0 included) keep the commit; a NaN on either side
  // counts as different.
  if (!(value == *field)) release(d);
  *field = value;
  return 0;
}

// Without a batch entry the result is 0 and the call still succeeds; the matching setter returns
// an error instead, having nowhere to store the value.
int32_t nuo_dft_get_input_distance(nuo_dft_descriptor *d, int64_t *out) {
  *out = batch_ok(d) ? d->batch.entries[0].in : 0;
  return 0;
}

int32_t nuo_dft_get_output_distance(nuo_dft_descriptor *d, int64_t *out) {
  *out = batch_ok(d) ? d->batch.entries[0].out : 0;
  return 0;
}

int32_t nuo_dft_get_transform_count(nuo_dft_descriptor *d, int64_t *out) {
  *out = batch_ok(d) ? d->batch.entries[0].n : 0;
  return 0;
}

int32_t nuo_dft_set_input_distance(nuo_dft_descriptor *d, int64_t value) {
  if (!batch_ok(d)) return NUO_DFT_ERR_INVALID;
  d->batch.entries[0].in = value;
  return 0;
}

int32_t nuo_dft_set_output_distance(nuo_dft_descriptor *d, int64_t value) {
  if (!batch_ok(d)) return NUO_DFT_ERR_INVALID;
  d->batch.entries[0].out = value;
  return 0;
}

int32_t nuo_dft_set_batch_word3(nuo_dft_descriptor *d, int64_t value) {
  if (!batch_ok(d)) return NUO_DFT_ERR_INVALID;
  d->batch.entries[0].word3 = value;
  return 0;
}

int32_t nuo_dft_set_batch_word4(nuo_dft_descriptor *d, int64_t value) {
  if (!batch_ok(d)) return NUO_DFT_ERR_INVALID;
  d->batch.entries[0].word4 = value;
  return 0;
}

// Accepted counts start at 1, so a 0 from nuo_dft_get_transform_count on a descriptor set up this
// way points to a missing batch entry.
int32_t nuo_dft_set_transform_count(nuo_dft_descriptor *d, int64_t value) {
  // A count below 1 is no number of transforms (a negative count compared as
  // unsigned would otherwise pass as a huge one).
  if (value < 1 || !batch_ok(d)) return NUO_DFT_ERR_INVALID;
  d->batch.entries[0].n = value;
  return 0;
}

int32_t nuo_dft_get_thread_limit(nuo_dft_descriptor *d, int64_t *out) {
  // Once committed, the answer is the smaller of the descriptor's thread number and what the
  // services report now: 8 against 4 gives 4, 2 against 4 gives 2. Before that, the stored limit
  // is returned, or 1 if the services allow a single thread only.
  if (d->status == NUO_DFT_COMMITTED) {
    const int32_t def = service_threads(d);
    *out = d->threads < def ? d->threads : service_threads(d);
  } else {
    *out = one_thread_only(d) ? 1 : d->thread_limit;
  }
  return 0;
}

int32_t nuo_dft_set_thread_limit(nuo_dft_descriptor *d, int64_t value) {
  // Zero is accepted and stored as it is; the upper bound keeps the cast to 32 bits from changing
  // the value.
  if (value < 0 || value > INT32_MAX) return NUO_DFT_ERR_INVALID;
  // Under the single-thread rule the requested value is dropped and 1 is stored, with success
  // still returned.
  d->thread_limit = one_thread_only(d) ? 1 : static_cast<int32_t>(value);
  return 0;
}

// The switch only picks the target field and judges the value. Nothing is released or written
// until both are accepted, so a refused call leaves the descriptor and its commit as they were.
int32_t nuo_dft_set_config(nuo_dft_descriptor *d, int32_t parameter, int64_t value) {
  uint32_t *field = nullptr;
  bool ok = false;
  switch (parameter) {
    case 10:  // conjugate-even storage
      field = &d->conjugate_even_storage;
      ok = value == NUO_DFT_COMPLEX_COMPLEX || value == NUO_DFT_COMPLEX_REAL;
      break;
    case 11:  // placement
      field = &d->placement;
      ok = value == NUO_DFT_INPLACE || value == NUO_DFT_NOT_INPLACE;
      break;
    case 21:  // packed format
      field = &d->packed_format;
      // This is the one parameter checked as a range, with both ends included; the others compare
      // against single values.
      ok = value >= NUO_DFT_PACK_54 && value <= NUO_DFT_PACK_57;
      break;
    case 8:  // complex storage
      field = &d->complex_storage;
      ok = value == NUO_DFT_COMPLEX_COMPLEX || value == NUO_DFT_REAL_REAL;
      break;
    case 9:  // real storage
      field = &d->real_storage;
      // A single value is legal here, as for ordering and transpose, so the call can confirm the
      // setting but not choose another.
      ok = value == NUO_DFT_REAL_REAL;
      break;
    case 18:  // ordering
      field = &d->ordering;
      ok = value == NUO_DFT_ORDERED;
      break;
    case 19:  // transpose
      field = &d->transpose;
      ok = value == NUO_DFT_TRANSPOSE_NONE;
      break;
    case 27:  // workspace
      field = &d->workspace;
      ok = value == NUO_DFT_WORKSPACE_ALLOW || value == NUO_DFT_WORKSPACE_AVOID;
      break;
    default:
      return NUO_DFT_ERR_INVALID;
  }
  // The verdict was reached on the full 64-bit value, before it is narrowed for the field.
  if (!ok) return NUO_DFT_ERR_INVALID;
  // Setting the value already held keeps the commit, so repeated identical calls do not force a
  // new one.
  if (*field != static_cast<uint32_t>(value)) release(d);
  *field = static_cast<uint32_t>(value);
  return 0;
}

}  // extern "C"
