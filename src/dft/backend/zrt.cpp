// The complex primitives back-end in both precisions: dimension inits that
// create (or, in a measuring commit, only count) the primitives' setup
// records, the scaled vector callbacks, the compute entries that choose the
// road of a call, and the small-length selectors.
#include "dft/backend/prec.h"
#include "dft/codelets/small_c_s.h"
#include "dft/codelets/whole_z.h"
#include "dft/engine_c/engine.h"
#include "dft/engine_z/engine.h"
#include "dft/methods/large.h"
#include "dft/memory/memory.h"
#include "service/service.h"

namespace nuo::dft::zrt {
namespace {

// Chooses at compile time which family of setup records an init works on. Complex pairs with
// complex_cb, which takes one interleaved array; Split pairs with split_cb, which takes two arrays
// of reals per side. Each kind has its own accessor in Prec<T>, so a dimension initialised as one
// kind must be computed by the callback of the same kind.
enum class Kind { Complex, Split };

// Hands over only the size query of the chosen kind, with no init routine and no record slot,
// which is what sets the measuring form apart from init_create.
template <class T, Kind K>
int32_t init_measure(nuo_dft_descriptor *r, nuo_dft_descriptor *d) {
  return init_measure_with<T>(r, d, K == Kind::Complex ? Prec<T>::getsize_c : Prec<T>::getsize_split);
}

// Creates the record through the same spec accessor that the matching callback later reads, so the
// slot filled here is the one complex_cb or split_cb passes to the transform.
template <class T, Kind K>
int32_t init_create(nuo_dft_descriptor *r, nuo_dft_descriptor *d) {
  if (K == Kind::Complex)
    return init_create_with<T>(r, d, Prec<T>::spec_complex(r), Prec<T>::init_c, Prec<T>::bufsize_c);
  return init_create_with<T>(r, d, Prec<T>::spec_split(r), Prec<T>::init_split, Prec<T>::bufsize_split);
}

// The comparison is exact: a factor of 1 skips the second pass over the output, while 0.5 or a
// value one rounding step away from 1 takes it.
template <class T>
bool scaled(T s) {
  return !(s == T(1));  // NaN scales too
}

// Transforms first, then scales the output in place, so input and output may have different
// addresses without the input being scaled. A failed transform returns its status translated by
// nuo_dft_status_class and leaves the output unscaled.
template <class T, bool Fwd>
int32_t complex_cb(void *in, void *out, nuo_dft_descriptor *r, void *work) {
  const T *src = static_cast<const T *>(in);
  T *dst = static_cast<T *>(out);
  const void *setup = Prec<T>::spec_complex(r);
  const int32_t st = Fwd ? Prec<T>::fwd_c(src, dst, setup, work) : Prec<T>::bwd_c(src, dst, setup, work);
  if (st != 0) return nuo_dft_status_class(st);
  const T s = Prec<T>::scale(r, Fwd);
  if (scaled(s)) Prec<T>::scale_complex(r->length, s, out);
  return 0;
}

// Multiplies n contiguous reals by s. Split data needs one call per array, because the two parts
// need not be adjacent in memory.
template <class T>
void scale_reals(T *p, int64_t n, T s) {
  // The branch must be chosen at compile time: the strided scaler is a single-precision routine,
  // and its call would not have to compile for double otherwise.
  if constexpr (sizeof(T) == 4) {
    // The scaler takes its count, factor and stride by address, so the unit stride needs a
    // variable of its own.
    const int64_t one = 1;
    nuo_dft_scale_strided_s(&n, &s, p, &one);
  } else {
    for (int64_t i = 0; i < n; ++i) p[i] *= s;
  }
}

// Here in and out are not data but addresses of two-element pointer arrays, as entry builds them
// for split storage. The status and scaling order is that of complex_cb, with length reals scaled
// in each of the two output arrays.
template <class T, bool Fwd>
int32_t split_cb(void *in, void *out, nuo_dft_descriptor *r, void *work) {
  T *const *ip = static_cast<T *const *>(in);
  T *const *op = static_cast<T *const *>(out);
  const void *setup = Prec<T>::spec_split(r);
  const int32_t st = Fwd ? Prec<T>::fwd_split(ip[0], ip[1], op[0], op[1], setup, work)
                         : Prec<T>::bwd_split(ip[0], ip[1], op[0], op[1], setup, work);
  if (st != 0) return nuo_dft_status_class(st);
  const T s = Prec<T>::scale(r, Fwd);
  if (scaled(s)) {
    scale_reals(op[0], r->length, s);
    scale_reals(op[1], r->length, s);
  }
  return 0;
}

// ---- Compute entries --------------------------------------------------------------

using OopBody = int32_t (*)(nuo_dft_descriptor *, void *, void *, int64_t, void *);
using IpBody = int32_t (*)(nuo_dft_descriptor *, void *, int64_t, void *);
using OopPar = int32_t (*)(void *, void *, void *, void *);
using IpPar = int32_t (*)(void *, void *, void *);

// Maps precision and direction to the serial bodies and the threaded entries that road may call.
// The primary template is left undefined, so any other element type fails to compile.
template <class T, bool Fwd>
struct Roads;
template <>
struct Roads<double, true> {
  static constexpr OopBody oop = nuo_dft_prim_run_fwd_z;
  static constexpr IpBody ip = nuo_dft_prim_run_fwd_ip_z;
  static constexpr OopPar par_oop = nuo_serv_dft_parallel_z;
  static constexpr IpPar par_ip = nuo_serv_dft_parallel_z_ip;
};
template <>
struct Roads<double, false> {
  static constexpr OopBody oop = nuo_dft_prim_run_bwd_z;
  static constexpr IpBody ip = nuo_dft_prim_run_bwd_ip_z;
  static constexpr OopPar par_oop = nuo_serv_dft_parallel_z_b;
  static constexpr IpPar par_ip = nuo_serv_dft_parallel_z_ip_b;
};
template <>
struct Roads<float, true> {
  static constexpr OopBody oop = nuo_dft_prim_run_fwd_c;
  static constexpr IpBody ip = nuo_dft_prim_run_fwd_ip_c;
  static constexpr OopPar par_oop = nuo_serv_dft_parallel_c;
  static constexpr IpPar par_ip = nuo_serv_dft_parallel_c_ip;
};
template <>
struct Roads<float, false> {
  static constexpr OopBody oop = nuo_dft_prim_run_bwd_c;
  static constexpr IpBody ip = nuo_dft_prim_run_bwd_ip_c;
  static constexpr OopPar par_oop = nuo_serv_dft_parallel_c_b;
  static constexpr IpPar par_ip = nuo_serv_dft_parallel_c_ip_b;
};

// Both the size of the stack area and the limit for using it: a need of 16383 bytes stays on the
// stack, 16384 goes to the allocator.
constexpr int64_t kStackWork = 16384;

// Sends one call down its road once the work buffer and the data pointers
// are ready. Split data arrives as pair addresses.
template <class T, bool Fwd, bool InPlace, bool First>
int32_t road(nuo_dft_descriptor *d, void *in, void *out, void *work) {
  using R = Roads<T, Fwd>;
  const bool split = d->complex_storage == NUO_DFT_REAL_REAL;
  // Tested before storage, thread count and transform count, none of which this road looks at. For
  // split storage in and out are pair addresses, so the stored callback must then be one that
  // reads pairs.
  if (d->path_flags & NUO_DFT_PATH_SHORTCUT_1D) return callback<T>(d, Fwd)(in, InPlace ? in : out, d, work);
  // The rank-two runners work on interleaved data only; split storage of
  // rank two goes to the serial body, which refuses it.
  if ((d->path_flags & NUO_DFT_PATH_SHORTCUT_2D) && !split && d->next_record != nullptr) {
    // The next record describes the second dimension and supplies its own strides and callback;
    // without one the call falls through to the general roads.
    nuo_dft_descriptor *r1 = d->next_record;
    const nuo_dft_vector_fn f0 = callback<T>(d, Fwd), f1 = callback<T>(r1, Fwd);
    // In place, the input strides serve for reading and writing alike; the output strides are not
    // consulted.
    if (InPlace)
      return Prec<T>::rank2_ip(in, &d->first_input_stride, &r1->first_input_stride, f0, f1, d, work);
    return Prec<T>::rank2_oop(in, out, &d->first_input_stride, &r1->first_input_stride, &d->first_output_stride,
                              &r1->first_output_stride, f0, f1, d, work);
  }
  const int64_t h = d->transform_count;
  // Split storage stays serial even when several threads are set, since the threaded entries below
  // are reached only with interleaved data.
  if (d->threads == 1 || split) return InPlace ? R::ip(d, in, h, work) : R::oop(d, in, out, h, work);
  // First is false for the entries with m in their names, so those skip the hook and go straight
  // to the parallel road, as does any call with more than one transform.
  if (First && h == 1) {
    // A threaded single-transform hook computes with the large-length plan;
    // without that plan the call takes the parallel road instead of failing.
    const nuo_dft_whole_fn hook = Prec<T>::whole(d, Fwd);
    if (hook != nullptr && d->large_plan != nullptr) return hook(in, InPlace ? in : out, d, work);
  }
  // The threaded entries take the address of a descriptor pointer instead of the pointer, hence
  // the local copy.
  nuo_dft_descriptor *ctx = d;
  return InPlace ? R::par_ip(&ctx, in, work) : R::par_oop(&ctx, in, out, work);
}

// Prepares workspace and pointers, then calls road. The meaning of the arguments depends on
// storage: interleaved uses a as input and b as output; split uses a and b as the input pair and c
// and e as the output pair. In place, the output arguments are ignored. The last argument is
// unused.
template <class T, bool Fwd, bool InPlace, bool First>
int32_t entry(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t) {
  const int64_t w = d->chain_work_bytes;
  // Aligned like the allocated workspace, so the roads see the same alignment from either source.
  alignas(4096) char area[kStackWork];
  void *work = nullptr;
  // A need of zero or less leaves work null. A failed allocation returns before any data is
  // touched.
  if (w >= kStackWork) {
    work = nuo_dft_workspace_alloc(static_cast<uint64_t>(w), 4096, nullptr);
    if (work == nullptr) return NUO_DFT_ERR_MEMORY;
  } else if (w > 0) {
    work = area;
  }
  int32_t st;
  if (d->complex_storage == NUO_DFT_REAL_REAL) {
    // Split offsets count reals and interleaved ones count complex values, so the same offset
    // moves a split pointer half as many bytes.
    const int64_t rb = Prec<T>::kRealBytes;
    void *in[2] = {at(a, d->input_offset, rb), at(b, d->input_offset, rb)};
    if (InPlace) {
      // The one pair serves as input and output, so output_offset plays no part in place.
      st = road<T, Fwd, true, First>(d, in, in, work);
    } else {
      void *out[2] = {at(c, d->output_offset, rb), at(e, d->output_offset, rb)};
      st = road<T, Fwd, false, First>(d, in, out, work);
    }
  } else {
    const int64_t cb = Prec<T>::kComplexBytes;
    void *in = at(a, d->input_offset, cb);
    void *out = InPlace ? in : at(b, d->output_offset, cb);
    st = road<T, Fwd, InPlace, First>(d, in, out, work);
  }
  // Must repeat the test used for allocating, or the stack area would be handed to the free
  // routine. A failing status from road also passes through here, so the buffer is released either
  // way.
  if (w >= kStackWork) nuo_dft_workspace_free(work);
  return st;
}

// Replaces the callback of one direction by a direct small-length routine. Other lengths, or an
// empty table entry, keep the callback already there and still return 0.
template <class T, bool Fwd>
int32_t small_select(nuo_dft_descriptor *r) {
  // Cleared for every length, before it is known whether a small routine applies.
  r->primitives_path = 0;
  const int64_t n = r->length;
  if (n == 2 || n == 4) {
    const nuo_dft_vector_fn k = Fwd ? nuo_dft_roads.small_c_forward[n] : nuo_dft_roads.small_c_backward[n];
    // The conditional yields a reference to the chosen callback slot, so the assignment writes
    // into the record itself.
    if (k != nullptr) (Fwd ? Prec<T>::forward(r) : Prec<T>::backward(r)) = k;
  }
  return 0;
}

}  // namespace
}  // namespace nuo::dft::zrt

using namespace nuo::dft::zrt;

extern "C" {

// Of the exported inits, the plain name and the one ending in 3 measure; those ending in 2 and 4
// create. The first two handle interleaved data, the last two split data, and the single-precision
// set below follows the same order.
int32_t nuo_dft_zrt_init(nuo_dft_descriptor *r, nuo_dft_descriptor *d) {
  return init_measure<double, Kind::Complex>(r, d);
}
int32_t nuo_dft_zrt_init_z2(nuo_dft_descriptor *r, nuo_dft_descriptor *d) {
  return init_create<double, Kind::Complex>(r, d);
}
int32_t nuo_dft_zrt_init_z3(nuo_dft_descriptor *r, nuo_dft_descriptor *d) {
  return init_measure<double, Kind::Split>(r, d);
}
int32_t nuo_dft_zrt_init_z4(nuo_dft_descriptor *r, nuo_dft_descriptor *d) {
  return init_create<double, Kind::Split>(r, d);
}
int32_t nuo_dft_zrt_init_c(nuo_dft_descriptor *r, nuo_dft_descriptor *d) {
  return init_measure<float, Kind::Complex>(r, d);
}
int32_t nuo_dft_zrt_init_c2(nuo_dft_descriptor *r, nuo_dft_descriptor *d) {
  return init_create<float, Kind::Complex>(r, d);
}
int32_t nuo_dft_zrt_init_c3(nuo_dft_descriptor *r, nuo_dft_descriptor *d) {
  return init_measure<float, Kind::Split>(r, d);
}
int32_t nuo_dft_zrt_init_c4(nuo_dft_descriptor *r, nuo_dft_descriptor *d) {
  return init_create<float, Kind::Split>(r, d);
}

// The exported callback without a direction letter is the backward one; a trailing f means
// forward. This holds for single precision too.
int32_t nuo_dft_zrt_compute_scaled(void *in, void *out, nuo_dft_descriptor *r, void *work) {
  return complex_cb<double, false>(in, out, r, work);
}
int32_t nuo_dft_zrt_compute_scaled_f(void *in, void *out, nuo_dft_descriptor *r, void *work) {
  return complex_cb<double, true>(in, out, r, work);
}
int32_t nuo_dft_zrt_compute_scaled_sb(void *in, void *out, nuo_dft_descriptor *r, void *work) {
  return split_cb<double, false>(in, out, r, work);
}
int32_t nuo_dft_zrt_compute_scaled_sf(void *in, void *out, nuo_dft_descriptor *r, void *work) {
  return split_cb<double, true>(in, out, r, work);
}
int32_t nuo_dft_zrt_compute_scaled_c(void *in, void *out, nuo_dft_descriptor *r, void *work) {
  return complex_cb<float, false>(in, out, r, work);
}
int32_t nuo_dft_zrt_compute_scaled_cf(void *in, void *out, nuo_dft_descriptor *r, void *work) {
  return complex_cb<float, true>(in, out, r, work);
}
int32_t nuo_dft_zrt_compute_scaled_csb(void *in, void *out, nuo_dft_descriptor *r, void *work) {
  return split_cb<float, false>(in, out, r, work);
}
int32_t nuo_dft_zrt_compute_scaled_csf(void *in, void *out, nuo_dft_descriptor *r, void *work) {
  return split_cb<float, true>(in, out, r, work);
}

// The flags after the type are forward, in place and first, in that order. For example
// nuo_dft_zrt_entry_zm_ip_b becomes entry<double, false, true, false>: backward, in place, without
// the whole-transform hook.
#define NUO_ENTRY(name, T, fwd, ip, first)                                                 \
  int32_t name(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w) { \
    return entry<T, fwd, ip, first>(d, a, b, c, e, w);                                   \
  }
NUO_ENTRY(nuo_dft_zrt_entry_z, double, true, false, true)
NUO_ENTRY(nuo_dft_zrt_entry_z_b, double, false, false, true)
NUO_ENTRY(nuo_dft_zrt_entry_z_ip, double, true, true, true)
NUO_ENTRY(nuo_dft_zrt_entry_z_ip_b, double, false, true, true)
NUO_ENTRY(nuo_dft_zrt_entry_zm, double, true, false, false)
NUO_ENTRY(nuo_dft_zrt_entry_zm_b, double, false, false, false)
NUO_ENTRY(nuo_dft_zrt_entry_zm_ip, double, true, true, false)
NUO_ENTRY(nuo_dft_zrt_entry_zm_ip_b, double, false, true, false)
NUO_ENTRY(nuo_dft_zrt_entry_c, float, true, false, true)
NUO_ENTRY(nuo_dft_zrt_entry_c_b, float, false, false, true)
NUO_ENTRY(nuo_dft_zrt_entry_c_ip, float, true, true, true)
NUO_ENTRY(nuo_dft_zrt_entry_c_ip_b, float, false, true, true)
NUO_ENTRY(nuo_dft_zrt_entry_cm, float, true, false, false)
NUO_ENTRY(nuo_dft_zrt_entry_cm_b, float, false, false, false)
NUO_ENTRY(nuo_dft_zrt_entry_cm_ip, float, true, true, false)
NUO_ENTRY(nuo_dft_zrt_entry_cm_ip_b, float, false, true, false)
#undef NUO_ENTRY

int32_t nuo_dft_small_select_cc_f(nuo_dft_descriptor *r) { return small_select<float, true>(r); }
int32_t nuo_dft_small_select_cc_b(nuo_dft_descriptor *r) { return small_select<float, false>(r); }

// The complex-double engine fills its batched-plan roads and the hard-wired
// whole transforms of complex double lengths 2 to 64 fill theirs (from the
// routine tables, so the routines are linked wherever the roads are); the
// others decline until their builders exist.
static constexpr nuo_dft_later_roads built_roads() {
  // Value initialisation makes every road not filled below null, which is what small_select tests
  // before installing a routine.
  nuo_dft_later_roads r{};
  r.plan_bytes_z = nuo_dft_plan_bytes_z;
  r.plan_bytes_z_b = nuo_dft_plan_bytes_z_b;
  r.plan_create_z = nuo_dft_plan_create_z;
  r.plan_create_z_b = nuo_dft_plan_create_z_b;
  r.plan_table_free = nuo_dft_plan_table_free;
  // The routine tables start at length 2 while the roads are indexed by length itself: length 2
  // reads element 0 and length 64 reads element 62. Roads 0 and 1 stay null.
  for (int n = 2; n <= 64; ++n) {
    r.whole_z_forward[n] = nuo_dft_zsmall_table_fwd[n - 2];
    r.whole_z_backward[n] = nuo_dft_zsmall_table_bwd[n - 2];
  }
  // Large-length transforms in both precisions.
  r.large_setup_d = nuo_dft_large_setup_z;
  r.large_setup_s = nuo_dft_large_setup_c;
  r.large_forward_d = nuo_dft_large_fwd_z;
  r.large_backward_d = nuo_dft_large_bwd_z;
  r.large_forward_s = nuo_dft_large_fwd_c;
  r.large_backward_s = nuo_dft_large_bwd_c;
  // Single complex whole transforms of lengths 2 and 4.
  r.small_c_forward[2] = nuo_dft_ccodelet_c_f2;
  r.small_c_backward[2] = nuo_dft_ccodelet_c_b2;
  r.small_c_forward[4] = nuo_dft_ccodelet_c_f4;
  r.small_c_backward[4] = nuo_dft_ccodelet_c_b4;
  // Single-precision batched plans and their batch-table release.
  r.plan_bytes_c = nuo_dft_plan_bytes_c;
  r.plan_bytes_c_b = nuo_dft_plan_bytes_c_b;
  r.plan_create_c = nuo_dft_plan_create_c;
  r.plan_create_c_b = nuo_dft_plan_create_c_b;
  r.batch_table_free = nuo_dft_batch_table_free;
  return r;
}
// A writable global that small_select reads when it runs, so a later change to an entry does not
// alter callbacks already installed in a record.
nuo_dft_later_roads nuo_dft_roads = built_roads();

}  // extern "C"
