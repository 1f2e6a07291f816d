// The public transform interface: C entries with numbered parameters and
// variable data pointers, and the Fortran-convention entries. Handles are
// checked (null, descriptor tag) before anything is read through them.
#include <cstdarg>
#include <cstring>

#include "service/test_hooks.h"
#include "common/export.h"
#include "dft/descriptor/descriptor.h"
#include "nuo/nuo_dft.h"

namespace {

constexpr int32_t kInvalid = NUO_DFT_ERR_INVALID;

// The check of nuo_dft_is_descriptor, inline: every compute call makes it.
inline nuo_dft_descriptor *valid(nuo_dft_handle h) { return h != nullptr && h->tag == NUO_DFT_TAG ? h : nullptr; }

// Creates a descriptor; `outermost_first` lists the lengths as the C creators
// take them (the descriptor keeps them innermost first).
int32_t create(nuo_dft_handle *handle, uint32_t precision, int64_t domain, int64_t dimension,
               const int64_t *lengths, bool outermost_first) {
  // With no place for the result there is nothing to clear. Past this point the handle is nulled
  // first, so a failed creation leaves no stale pointer behind.
  if (handle == nullptr) return kInvalid;
  *handle = nullptr;
  if (domain != NUO_DFT_COMPLEX && domain != NUO_DFT_REAL) return kInvalid;
  // The upper bound must hold before the loop below, which fills a local array of
  // NUO_DFT_MAX_DIMENSION lengths.
  if (dimension < 1 || dimension > NUO_DFT_MAX_DIMENSION || lengths == nullptr) return kInvalid;
  const int32_t d = static_cast<int32_t>(dimension);
  int64_t inner[NUO_DFT_MAX_DIMENSION];
  for (int32_t i = 0; i < d; ++i) {
    // With outermost_first, lengths {8, 4} become {4, 8}; otherwise they are copied in the order
    // given.
    inner[i] = outermost_first ? lengths[d - 1 - i] : lengths[i];
    // Zero and negative lengths are refused before any descriptor is created.
    if (inner[i] < 1) return kInvalid;
  }
  nuo_dft_descriptor *r = nullptr;
  const bool cplx = domain == NUO_DFT_COMPLEX;
  int32_t st;
  // A precision other than double falls to the single branch, so callers must pass one of the two
  // constants, as those in this file do.
  if (precision == NUO_DFT_DOUBLE) {
    st = d == 1 ? (cplx ? nuo_dft_create_d_c_1d(&r, inner[0], nullptr) : nuo_dft_create_d_r_1d(&r, inner[0], nullptr))
                : (cplx ? nuo_dft_create_d_c_nd(&r, d, inner, nullptr) : nuo_dft_create_d_r_nd(&r, d, inner, nullptr));
  } else {
    st = d == 1 ? (cplx ? nuo_dft_create_s_c_1d(&r, inner[0], nullptr) : nuo_dft_create_s_r_1d(&r, inner[0], nullptr))
                : (cplx ? nuo_dft_create_s_c_nd(&r, d, inner, nullptr) : nuo_dft_create_s_r_nd(&r, d, inner, nullptr));
  }
  // The handle is set only on success, so the caller never receives r together with an error.
  if (st == 0) *handle = r;
  return st;
}

// How a parameter's value travels: this decides which type is fetched from the variable arguments
// or read through the Fortran value pointer.
enum class Kind { None, Code, Int, Scale, Array, Text };

// Read-only parameters such as the precision, dimension and lengths are classified too, because
// the getters use this test to recognise an id. set_param is what refuses to write them. A new
// parameter needs an entry here as well as in set_param or get_param, or it is rejected before
// reaching them.
Kind kind_of(int64_t p) {
  switch (p) {
    case NUO_DFT_PRECISION:
    case NUO_DFT_FORWARD_DOMAIN:
    case NUO_DFT_COMPLEX_STORAGE:
    case NUO_DFT_REAL_STORAGE:
    case NUO_DFT_CONJUGATE_EVEN_STORAGE:
    case NUO_DFT_PLACEMENT:
    case NUO_DFT_COMMIT_STATUS:
    case NUO_DFT_ORDERING:
    case NUO_DFT_TRANSPOSE:
    case NUO_DFT_PACKED_FORMAT:
    case NUO_DFT_WORKSPACE:
      return Kind::Code;
    case NUO_DFT_DIMENSION:
    case NUO_DFT_NUMBER_OF_TRANSFORMS:
    case NUO_DFT_INPUT_DISTANCE:
    case NUO_DFT_OUTPUT_DISTANCE:
    case NUO_DFT_BATCH_WORD3:
    case NUO_DFT_BATCH_WORD4:
    case NUO_DFT_THREAD_LIMIT:
      return Kind::Int;
    case NUO_DFT_FORWARD_SCALE:
    case NUO_DFT_BACKWARD_SCALE:
      return Kind::Scale;
    case NUO_DFT_LENGTHS:
    case NUO_DFT_INPUT_STRIDES:
    case NUO_DFT_OUTPUT_STRIDES:
      return Kind::Array;
    case NUO_DFT_DESCRIPTOR_NAME:
      return Kind::Text;
    default:
      return Kind::None;
  }
}

// Carries one value from either interface to set_param. Only the field matching the Kind is
// filled; the others keep their defaults.
struct Value {
  int64_t i = 0;
  double x = 0.0;
  const int64_t *array = nullptr;
  const char *text = nullptr;
};

// Stride arrays as the caller orders them (offset, then one stride per listed
// length) to and from the descriptor's order (offset, innermost first).
void to_inner(const nuo_dft_descriptor *d, const int64_t *caller, int64_t *inner, bool reverse) {
  // With three dimensions and reverse, {offset, a, b, c} becomes {offset, c, b, a}. The offset
  // keeps its place in both orders.
  const int32_t n = d->dims.count;
  inner[0] = caller[0];
  for (int32_t i = 0; i < n; ++i) inner[1 + i] = reverse ? caller[1 + (n - 1 - i)] : caller[1 + i];
}
// The inverse of to_inner, also used for lengths: lead is 1 for strides, which begin with an
// offset, and 0 for lengths, which do not. With two dimensions, lead 1 and reverse, {0, 1, 8}
// becomes {0, 8, 1}.
void to_caller(const nuo_dft_descriptor *d, const int64_t *inner, int64_t *caller, int32_t lead, bool reverse) {
  const int32_t n = d->dims.count;
  if (lead != 0) caller[0] = inner[0];
  for (int32_t i = 0; i < n; ++i) caller[lead + i] = reverse ? inner[lead + (n - 1 - i)] : inner[lead + i];
}

// Checked before any parameter is read or written, because the count bounds the loops over local
// arrays of NUO_DFT_MAX_DIMENSION entries.
inline bool shape_ok(const nuo_dft_descriptor *d) {
  return d->dims.count >= 1 && d->dims.count <= NUO_DFT_MAX_DIMENSION && d->dims.entries != nullptr;
}

// Shared by the C and Fortran setters once the value has been fetched. The only difference left is
// reverse, which is true for the C entry and affects nothing but the stride arrays.
int32_t set_param(nuo_dft_descriptor *d, int64_t p, const Value &v, bool reverse) {
  if (!shape_ok(d)) return kInvalid;
  switch (p) {
    case NUO_DFT_FORWARD_SCALE:
    case NUO_DFT_BACKWARD_SCALE:
      return nuo_dft_set_scale(d, v.x, static_cast<int32_t>(p));
    case NUO_DFT_NUMBER_OF_TRANSFORMS:
      return nuo_dft_set_transform_count(d, v.i);
    case NUO_DFT_INPUT_DISTANCE:
      return nuo_dft_set_input_distance(d, v.i);
    case NUO_DFT_OUTPUT_DISTANCE:
      return nuo_dft_set_output_distance(d, v.i);
    case NUO_DFT_BATCH_WORD3:
      return nuo_dft_set_batch_word3(d, v.i);
    case NUO_DFT_BATCH_WORD4:
      return nuo_dft_set_batch_word4(d, v.i);
    case NUO_DFT_THREAD_LIMIT:
      return nuo_dft_set_thread_limit(d, v.i);
    case NUO_DFT_INPUT_STRIDES:
    case NUO_DFT_OUTPUT_STRIDES: {
      // The C entry cannot test the pointer before fetching it, so null is caught here.
      if (v.array == nullptr) return kInvalid;
      // One entry more than the dimensions, for the leading offset.
      int64_t inner[NUO_DFT_MAX_DIMENSION + 1];
      to_inner(d, v.array, inner, reverse);
      return p == NUO_DFT_INPUT_STRIDES ? nuo_dft_set_input_strides(d, inner) : nuo_dft_set_output_strides(d, inner);
    }
    case NUO_DFT_DESCRIPTOR_NAME: {
      if (v.text == nullptr) return kInvalid;
      // Reads at most NUO_DFT_NAME_LENGTH characters, so a longer name is cut and a text of at
      // least that length needs no terminator.
      const int64_t len = static_cast<int64_t>(strnlen(v.text, NUO_DFT_NAME_LENGTH));
      return nuo_dft_set_name(d, v.text, len, '\0');
    }
    case NUO_DFT_COMPLEX_STORAGE:
    case NUO_DFT_REAL_STORAGE:
    case NUO_DFT_CONJUGATE_EVEN_STORAGE:
    case NUO_DFT_PLACEMENT:
    case NUO_DFT_ORDERING:
    case NUO_DFT_TRANSPOSE:
    case NUO_DFT_PACKED_FORMAT:
    case NUO_DFT_WORKSPACE:
      return nuo_dft_set_config(d, static_cast<int32_t>(p), v.i);
    default:  // unknown or read-only
      return kInvalid;
  }
}

// Reads parameter p into `out`; codes are stored as int or, for the Fortran
// entries, as nuo_int.
int32_t get_param(nuo_dft_descriptor *d, int64_t p, void *out, bool reverse, bool wide_codes) {
  // Both getters rely on this null test for the caller's output pointer.
  if (out == nullptr || !shape_ok(d)) return kInvalid;
  // Returns 0 so that a case can store its code and finish in one statement. The width must match
  // the caller's variable: eight bytes written to a C int would overwrite what follows it.
  auto put_code = [&](uint32_t value) {
    if (wide_codes)
      *static_cast<int64_t *>(out) = value;
    else
      *static_cast<int32_t *>(out) = static_cast<int32_t>(value);
    return 0;
  };
  auto *i64 = static_cast<int64_t *>(out);
  // The two batch words below are read from the first batch entry, and read as 0 when there is
  // none.
  const bool batch = d->batch.count > 0 && d->batch.entries != nullptr;
  switch (p) {
    case NUO_DFT_PRECISION: return put_code(d->precision);
    case NUO_DFT_FORWARD_DOMAIN: return put_code(d->domain);
    case NUO_DFT_COMPLEX_STORAGE: return put_code(d->complex_storage);
    case NUO_DFT_REAL_STORAGE: return put_code(d->real_storage);
    case NUO_DFT_CONJUGATE_EVEN_STORAGE: return put_code(d->conjugate_even_storage);
    case NUO_DFT_PLACEMENT: return put_code(d->placement);
    case NUO_DFT_COMMIT_STATUS:
      // The internal status is reduced to two answers: anything but committed reads as
      // uncommitted.
      return put_code(d->status == NUO_DFT_COMMITTED ? NUO_DFT_COMMITTED : NUO_DFT_UNCOMMITTED);
    case NUO_DFT_ORDERING: return put_code(d->ordering);
    case NUO_DFT_TRANSPOSE: return put_code(d->transpose);
    case NUO_DFT_PACKED_FORMAT: return put_code(d->packed_format);
    case NUO_DFT_WORKSPACE: return put_code(d->workspace);
    case NUO_DFT_DIMENSION: return nuo_dft_get_dimension(d, i64);
    case NUO_DFT_NUMBER_OF_TRANSFORMS: return nuo_dft_get_transform_count(d, i64);
    case NUO_DFT_INPUT_DISTANCE: return nuo_dft_get_input_distance(d, i64);
    case NUO_DFT_OUTPUT_DISTANCE: return nuo_dft_get_output_distance(d, i64);
    case NUO_DFT_BATCH_WORD3: *i64 = batch ? d->batch.entries[0].word3 : 0; return 0;
    case NUO_DFT_BATCH_WORD4: *i64 = batch ? d->batch.entries[0].word4 : 0; return 0;
    case NUO_DFT_THREAD_LIMIT: return nuo_dft_get_thread_limit(d, i64);
    case NUO_DFT_FORWARD_SCALE:
    case NUO_DFT_BACKWARD_SCALE: {
      // The scale is fetched as a double and narrowed below for a single descriptor, so the caller
      // must pass a float pointer or a double pointer to match the descriptor's precision.
      double s = 0.0;
      const int32_t st = nuo_dft_get_scale(d, &s, static_cast<int32_t>(p));
      if (st != 0) return st;
      // Follows the descriptor, not the interface: the C setter takes a double even for a single
      // descriptor, but reading the scale back yields a float.
      if (d->precision == NUO_DFT_SINGLE)
        *static_cast<float *>(out) = static_cast<float>(s);
      else
        *static_cast<double *>(out) = s;
      return 0;
    }
    case NUO_DFT_LENGTHS: {
      // Collected in the descriptor's order first and then reordered into the caller's array,
      // which needs one entry per dimension.
      int64_t inner[NUO_DFT_MAX_DIMENSION];
      nuo_dft_get_lengths(d, inner);
      to_caller(d, inner, i64, 0, reverse);
      return 0;
    }
    case NUO_DFT_INPUT_STRIDES:
    case NUO_DFT_OUTPUT_STRIDES: {
      // The caller's array needs one entry more than the dimension count, since the offset comes
      // first.
      int64_t inner[NUO_DFT_MAX_DIMENSION + 1];
      if (p == NUO_DFT_INPUT_STRIDES)
        nuo_dft_get_input_strides(d, inner);
      else
        nuo_dft_get_output_strides(d, inner);
      to_caller(d, inner, i64, 1, reverse);
      return 0;
    }
    case NUO_DFT_DESCRIPTOR_NAME: {
      char *dst = static_cast<char *>(out);
      nuo_dft_get_name(d, dst, NUO_DFT_NAME_LENGTH);
      // The terminator goes at index NUO_DFT_NAME_LENGTH, so the caller's buffer must hold one
      // byte more than that constant.
      dst[NUO_DFT_NAME_LENGTH] = '\0';
      return 0;
    }
    default:
      return kInvalid;
  }
}

// The third and fourth data pointers of the rare layouts that take them.
[[gnu::noinline]] int32_t compute_more(nuo_dft_compute_fn fn, nuo_dft_descriptor *d, void *first, void *second,
                                       uint32_t n, va_list *rest) {
  // Pointers the layout does not use stay null: with n equal to 3 the compute function gets null
  // as its fourth.
  void *p[4] = {first, second, nullptr, nullptr};
  for (uint32_t i = 2; i < n; ++i) {
    // The list is passed by address and compute has already taken the second pointer from it, so
    // the first read here yields the third.
    p[i] = va_arg(*rest, void *);
    // Pointers are checked as they are fetched, before the transform starts, so a missing one
    // leaves the data untouched.
    if (p[i] == nullptr) return kInvalid;
  }
  return fn(d, p[0], p[1], p[2], p[3], 0);
}

// Runs a committed direction with the data pointers the descriptor takes.
// Nothing is read or written unless the descriptor is committed with a
// compute function for the direction and every pointer is given. Inlined
// into each public entry: for the small transforms this path costs as much
// as the transform, so one and two pointers (in place, out of place) go
// straight to the compute function without gathering them in an array.
template <bool Forward>
[[gnu::always_inline]] inline int32_t compute(nuo_dft_handle h, void *first, va_list *rest) {
  nuo_dft_descriptor *d = valid(h);
  if (d == nullptr || d->status != NUO_DFT_COMMITTED) return kInvalid;
  // Forward is a template parameter, so each public entry is compiled with its direction already
  // chosen.
  const nuo_dft_compute_fn fn = Forward ? d->compute_forward : d->compute_backward;
  const uint32_t n = d->data_pointer_count;
  if (fn == nullptr || first == nullptr) return kInvalid;
  // Returns before rest is looked at. The Fortran path depends on this, as it passes a null list.
  if (n == 1) return fn(d, first, nullptr, nullptr, nullptr, 0);
  // Refuses a pointer count outside 2 to 4, which compute_more's array could not hold, and a
  // caller that has no argument list to read from.
  if (n < 2 || n > 4 || rest == nullptr) return kInvalid;
  // Fetched only now that the descriptor is known to want it. Reading an argument the caller did
  // not pass would be undefined, so an in-place call may leave it out.
  void *second = va_arg(*rest, void *);
  if (second == nullptr) return kInvalid;
  if (n == 2) return fn(d, first, second, nullptr, nullptr, 0);
  return compute_more(fn, d, first, second, n, rest);
}

// The Fortran compute entries take a single array, so only in-place descriptors with one data
// pointer qualify.
int32_t f_compute(nuo_dft_handle *handle, void *data, bool forward, uint32_t precision) {
  if (handle == nullptr) return kInvalid;
  nuo_dft_descriptor *d = valid(*handle);
  // The precision test ties the entry's element type to the descriptor: a double array given to a
  // single descriptor is refused instead of being read as floats.
  if (d == nullptr || d->precision != precision || d->placement != NUO_DFT_INPLACE || d->data_pointer_count != 1)
    return kInvalid;
  return forward ? compute<true>(d, data, nullptr) : compute<false>(d, data, nullptr);
}

}  // namespace

// A single length is passed as an array of one, for which the order flag makes no difference.
NUO_API nuo_dft_status nuo_dft_api_create_s_1d(nuo_dft_handle *handle, int32_t domain, int64_t length) {
  return create(handle, NUO_DFT_SINGLE, domain, 1, &length, true);
}

NUO_API nuo_dft_status nuo_dft_api_create_d_1d(nuo_dft_handle *handle, int32_t domain, int64_t length) {
  return create(handle, NUO_DFT_DOUBLE, domain, 1, &length, true);
}

// Lengths are given outermost first, as for a C array: {4, 8} describes 4 rows of 8, and create
// stores it as {8, 4}.
NUO_API nuo_dft_status nuo_dft_api_create_s_md(nuo_dft_handle *handle, int32_t domain, int64_t dimension,
                                               const int64_t *lengths) {
  return create(handle, NUO_DFT_SINGLE, domain, dimension, lengths, true);
}

NUO_API nuo_dft_status nuo_dft_api_create_d_md(nuo_dft_handle *handle, int32_t domain, int64_t dimension,
                                               const int64_t *lengths) {
  return create(handle, NUO_DFT_DOUBLE, domain, dimension, lengths, true);
}

NUO_API nuo_dft_status nuo_dft_api_set_value(nuo_dft_handle handle, int32_t parameter, ...) {
  nuo_dft_descriptor *d = valid(handle);
  if (d == nullptr) return kInvalid;
  // The kind must be known before the variable argument is touched, because va_arg has to name the
  // type that was passed.
  const Kind k = kind_of(parameter);
  if (k == Kind::None) return kInvalid;
  Value v;
  va_list ap;
  va_start(ap, parameter);
  switch (k) {
    // Codes are passed as plain int, while the counts and distances of the next case need a full
    // int64_t. An int literal passed there would be read with the wrong type, so callers must cast
    // it.
    case Kind::Code: v.i = va_arg(ap, int); break;
    case Kind::Int: v.i = va_arg(ap, int64_t); break;
    // A float argument is promoted to double in a variable argument list, so one read serves both
    // precisions.
    case Kind::Scale: v.x = va_arg(ap, double); break;
    case Kind::Array: v.array = va_arg(ap, const int64_t *); break;
    case Kind::Text: v.text = va_arg(ap, const char *); break;
    case Kind::None: break;
  }
  va_end(ap);
  // Only the type of the argument was settled above; read-only parameters and null pointers are
  // refused in set_param.
  return set_param(d, parameter, v, true);
}

NUO_API nuo_dft_status nuo_dft_api_get_value(nuo_dft_handle handle, int32_t parameter, ...) {
  nuo_dft_descriptor *d = valid(handle);
  if (d == nullptr || kind_of(parameter) == Kind::None) return kInvalid;
  va_list ap;
  va_start(ap, parameter);
  // Every readable parameter is returned through one pointer, fetched untyped. get_param decides
  // what is written: an int for codes, int64_t for counts and arrays, the descriptor's precision
  // for scales and characters for the name.
  void *out = va_arg(ap, void *);
  va_end(ap);
  return get_param(d, parameter, out, true, false);
}

NUO_API nuo_dft_status nuo_dft_api_commit(nuo_dft_handle handle) {
  nuo_dft_descriptor *d = valid(handle);
  if (d == nullptr) return kInvalid;
  const int32_t st = nuo_dft_commit(d);
  // Called whether or not the commit succeeded, after its status has been saved for the caller.
  // The Fortran commit does not make this call.
  nuo_dft_verbose_line(d);
  return st;
}

NUO_API nuo_dft_status nuo_dft_api_compute_forward(nuo_dft_handle handle, void *data, ...) {
  va_list ap;
  va_start(ap, data);
  // The result is held in a variable so that va_end runs on every outcome; a return inside compute
  // leaves only compute, even though it is inlined.
  const int32_t st = compute<true>(handle, data, &ap);
  va_end(ap);
  return st;
}

NUO_API nuo_dft_status nuo_dft_api_compute_backward(nuo_dft_handle handle, void *data, ...) {
  va_list ap;
  va_start(ap, data);
  // Fetches the same pointers as the forward entry; only the descriptor's backward function is
  // used instead.
  const int32_t st = compute<false>(handle, data, &ap);
  va_end(ap);
  return st;
}

NUO_API nuo_dft_status nuo_dft_api_copy(nuo_dft_handle source, nuo_dft_handle *copy) {
  if (copy == nullptr) return kInvalid;
  nuo_dft_descriptor *s = valid(source);
  nuo_dft_descriptor *r = nullptr;
  // An invalid source is turned into a status here rather than returned early, so that *copy is
  // also set to null in that case.
  const int32_t st = s != nullptr ? nuo_dft_copy_descriptor(s, &r) : kInvalid;
  *copy = st == 0 ? r : nullptr;
  return st;
}

NUO_API nuo_dft_status nuo_dft_api_free(nuo_dft_handle *handle) {
  if (handle == nullptr) return kInvalid;
  // Freeing an empty handle succeeds. As the handle is nulled after a release, a second call
  // through the same variable ends here.
  if (*handle == nullptr) return 0;
  nuo_dft_descriptor *d = valid(*handle);
  if (d == nullptr) return kInvalid;
  // A descriptor that carries its own destroy function is released through it, and the general
  // release is used only when there is none.
  if (d->destroy != nullptr)
    d->destroy(d);
  else
    nuo_dft_free_descriptor(d);
  *handle = nullptr;
  return 0;
}

// Answers 1 or 0. The two special classes ask for success or for any failure; every other class is
// compared with the status itself, so passing NUO_DFT_ERR_MEMORY asks whether exactly that error
// occurred.
NUO_API int64_t nuo_dft_api_error_class(nuo_dft_status status, int32_t error_class) {
  if (error_class == NUO_DFT_CLASS_OK) return status == 0 ? 1 : 0;
  if (error_class == NUO_DFT_CLASS_ANY_ERROR) return status != 0 ? 1 : 0;
  return status == error_class ? 1 : 0;
}

// The texts are string literals: callers must not free or change them. An unknown code also yields
// a text and never null, which nuo_dft_api_f_status_text relies on.
NUO_API const char *nuo_dft_api_status_text(nuo_dft_status status) {
  switch (status) {
    case NUO_DFT_OK: return "no error";
    case NUO_DFT_ERR_MEMORY: return "memory allocation failed";
    case NUO_DFT_ERR_INVALID: return "invalid descriptor, argument or configuration, or no transform method for it";
    case NUO_DFT_ERR_FORMAT: return "storage format not supported for this configuration";
    case NUO_DFT_ERR_UNSUPPORTED: return "transform length or configuration not supported";
    case NUO_DFT_ERR_LENGTH: return "transform length exceeds the supported limit";
    default: return "unknown status";
  }
}

// ---- Fortran convention ------------------------------------------------------------

NUO_API int32_t nuo_dft_api_f_create_d(nuo_dft_handle *handle, const double *precision, const nuo_int *domain,
                                       const nuo_int *dimension, const nuo_int *lengths) {
  if (handle == nullptr) return kInvalid;
  *handle = nullptr;
  // Placed after the handle is cleared, so a forced failure leaves the same null handle as a real
  // one.
  if (const int32_t forced = nuo_test_dft_failure(NUO_TEST_DFT_CREATE)) return forced;
  if (precision == nullptr || domain == nullptr || dimension == nullptr) return kInvalid;
  // The precision arrives as a floating-point number holding the constant's value, and must match
  // it exactly. The argument's own type also differs between this entry and the single one.
  if (*precision != static_cast<double>(NUO_DFT_DOUBLE)) return kInvalid;
  // Fortran lists the fastest varying dimension first, which is already the descriptor's order, so
  // the lengths are not reversed.
  return create(handle, NUO_DFT_DOUBLE, *domain, *dimension, lengths, false);
}
NUO_FORTRAN_ALIAS(nuo_dft_api_f_create_d);

NUO_API int32_t nuo_dft_api_f_create_s(nuo_dft_handle *handle, const float *precision, const nuo_int *domain,
                                       const nuo_int *dimension, const nuo_int *lengths) {
  if (handle == nullptr) return kInvalid;
  *handle = nullptr;
  if (const int32_t forced = nuo_test_dft_failure(NUO_TEST_DFT_CREATE)) return forced;
  if (precision == nullptr || domain == nullptr || dimension == nullptr) return kInvalid;
  // The counterpart of the test in the double entry, made in float because the argument is a float
  // here.
  if (*precision != static_cast<float>(NUO_DFT_SINGLE)) return kInvalid;
  return create(handle, NUO_DFT_SINGLE, *domain, *dimension, lengths, false);
}
NUO_FORTRAN_ALIAS(nuo_dft_api_f_create_s);

NUO_API int32_t nuo_dft_api_f_set_value(nuo_dft_handle *handle, const nuo_int *parameter, const void *value) {
  if (const int32_t forced = nuo_test_dft_failure(NUO_TEST_DFT_SET)) return forced;
  // Each argument is a pointer, as Fortran passes by reference. Testing value here covers all
  // kinds at once, before any of them is read through it.
  if (handle == nullptr || parameter == nullptr || value == nullptr) return kInvalid;
  nuo_dft_descriptor *d = valid(*handle);
  if (d == nullptr) return kInvalid;
  Value v;
  switch (kind_of(*parameter)) {
    // Unlike the C entry, codes and integers share one width here, so a single read serves both.
    case Kind::Code:
    case Kind::Int: v.i = *static_cast<const nuo_int *>(value); break;
    case Kind::Scale:
      // Nothing is promoted behind a pointer, so the stored type must be picked by the
      // descriptor's precision: reading a double through a pointer to a Fortran single would take
      // in bytes beyond it.
      v.x = d->precision == NUO_DFT_SINGLE ? static_cast<double>(*static_cast<const float *>(value))
                                            : *static_cast<const double *>(value);
      break;
    case Kind::Array: v.array = static_cast<const nuo_int *>(value); break;
    case Kind::Text: v.text = static_cast<const char *>(value); break;
    case Kind::None: return kInvalid;
  }
  // No reversal: Fortran strides are listed after the offset in the descriptor's own
  // innermost-first order.
  return set_param(d, *parameter, v, false);
}
NUO_FORTRAN_ALIAS(nuo_dft_api_f_set_value);

NUO_API int32_t nuo_dft_api_f_get_value(nuo_dft_handle *handle, const nuo_int *parameter, void *value) {
  if (handle == nullptr || parameter == nullptr) return kInvalid;
  nuo_dft_descriptor *d = valid(*handle);
  if (d == nullptr || kind_of(*parameter) == Kind::None) return kInvalid;
  // The last argument asks for codes as nuo_int, matching how the setter reads them, and strides
  // and lengths are left in the descriptor's order. A null value pointer is caught in get_param.
  return get_param(d, *parameter, value, false, true);
}
NUO_FORTRAN_ALIAS(nuo_dft_api_f_get_value);

NUO_API int32_t nuo_dft_api_f_commit(nuo_dft_handle *handle) {
  // The hook is consulted before the handle, so a forced failure leaves the descriptor uninspected
  // and its commit state unchanged.
  if (const int32_t forced = nuo_test_dft_failure(NUO_TEST_DFT_COMMIT)) return forced;
  if (handle == nullptr) return kInvalid;
  nuo_dft_descriptor *d = valid(*handle);
  if (d == nullptr) return kInvalid;
  return nuo_dft_commit(d);
}
NUO_FORTRAN_ALIAS(nuo_dft_api_f_commit);

// The forward transform, in place on double data. Both the descriptor's precision and its
// placement are checked in f_compute.
NUO_API int32_t nuo_dft_api_f_compute_a(nuo_dft_handle *handle, double *data) {
  if (const int32_t forced = nuo_test_dft_failure(NUO_TEST_DFT_COMPUTE)) return forced;
  return f_compute(handle, data, true, NUO_DFT_DOUBLE);
}
NUO_FORTRAN_ALIAS(nuo_dft_api_f_compute_a);

// The backward transform on double data, with the same conditions as the forward entry.
NUO_API int32_t nuo_dft_api_f_compute_b(nuo_dft_handle *handle, double *data) {
  if (const int32_t forced = nuo_test_dft_failure(NUO_TEST_DFT_COMPUTE)) return forced;
  return f_compute(handle, data, false, NUO_DFT_DOUBLE);
}
NUO_FORTRAN_ALIAS(nuo_dft_api_f_compute_b);

// The forward transform for float data; a double descriptor is refused here.
NUO_API int32_t nuo_dft_api_f_compute_a_s(nuo_dft_handle *handle, float *data) {
  if (const int32_t forced = nuo_test_dft_failure(NUO_TEST_DFT_COMPUTE)) return forced;
  return f_compute(handle, data, true, NUO_DFT_SINGLE);
}
NUO_FORTRAN_ALIAS(nuo_dft_api_f_compute_a_s);

NUO_API int32_t nuo_dft_api_f_compute_b_s(nuo_dft_handle *handle, float *data) {
  if (const int32_t forced = nuo_test_dft_failure(NUO_TEST_DFT_COMPUTE)) return forced;
  return f_compute(handle, data, false, NUO_DFT_SINGLE);
}
NUO_FORTRAN_ALIAS(nuo_dft_api_f_compute_b_s);

NUO_API int32_t nuo_dft_api_f_status_text(char *buffer, const nuo_int *length, const nuo_int *status) {
  // A length below 1 leaves no room even for the terminator.
  if (buffer == nullptr || length == nullptr || status == nullptr || *length < 1) return kInvalid;
  const char *text = nuo_dft_api_status_text(*status);
  int64_t k = 0;
  // Stops one short of the length so that the terminator fits. With a length of 4, "no error" is
  // stored as its first three characters and a terminator; the rest is cut without an error.
  for (; text[k] != '\0' && k < *length - 1; ++k) buffer[k] = text[k];
  buffer[k] = '\0';
  return 0;
}
NUO_FORTRAN_ALIAS(nuo_dft_api_f_status_text);

NUO_API int32_t nuo_dft_api_f_free(nuo_dft_handle *handle) {
  // Unlike in the other entries, the real work comes before the hook: the descriptor is released
  // even when a failure is forced, so a test of the error path does not leak it.
  const int32_t st = static_cast<int32_t>(nuo_dft_api_free(handle));
  if (const int32_t forced = nuo_test_dft_failure(NUO_TEST_DFT_FREE)) return forced;
  return st;
}
NUO_FORTRAN_ALIAS(nuo_dft_api_f_free);
