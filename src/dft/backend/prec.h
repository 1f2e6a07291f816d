// Per-precision access for the complex primitives path: element sizes, the
// record fields of each precision, the primitives' entries and the movement
// routines. Written once so that every routine of the path is a template over
// the real type.
// Internal header: not installed.
#pragma once

#include <cstdint>

#include "dft/backend/backend.h"
#include "dft/memory/memory.h"
#include "dft/movement/drivers.h"
#include "dft/passes/passes.h"
#include "dft/primitives/fft_primitives.h"
#include "service/test_hooks.h"

namespace nuo::dft::zrt {

// Maps each real type to its constants, descriptor fields and routines, so that one template body
// serves both precisions of the complex primitives path. Prec<T> has no general definition, so a
// type other than double or float fails to compile. Lengths pass through over_limit before they
// are narrowed for the primitives, and the two init templates then either count the memory a
// dimension record needs or build its setup record. Both leave the work size in the record's
// work_bytes, and both hand a primitives failure to init_failed, which releases the committed
// state of the descriptor.
template <class T>
struct Prec;

template <>
struct Prec<double> {
  // kLdRound times kComplexBytes is 64 in both precisions: 4 * 16 here, 8 * 8 for float.
  static constexpr int64_t kComplexBytes = 16, kRealBytes = 8, kLdRound = 4;
  // In bytes of complex data both precisions stop at the same size: 2^26 * 16 and 2^27 * 8 are
  // 2^30 for powers of two, 2^24 * 16 and 2^25 * 8 are 2^28 for other lengths. All these lengths
  // fit in int32_t, which the casts in the init templates rely on.
  static constexpr int64_t kLimitPow2 = int64_t{1} << 26, kLimitOther = int64_t{1} << 24;
  static constexpr uint32_t kCode = NUO_DFT_DOUBLE;

  // Returned by reference, so the same accessor reads the callback and installs a new one in the
  // record.
  static nuo_dft_vector_fn &forward(nuo_dft_descriptor *r) { return r->complex_forward_d; }
  static nuo_dft_vector_fn &backward(nuo_dft_descriptor *r) { return r->complex_backward_d; }
  static nuo_dft_whole_fn whole(const nuo_dft_descriptor *r, bool fwd) {
    return fwd ? r->whole_forward_d : r->whole_backward_d;
  }
  // Both directions are cleared together. The thread decisions read whole_forward_d: under the
  // LimitChain rule, and under Decide for rank 1, a null there lowers a single transform to one
  // thread, so clearing it before or after that decision can change the thread count.
  static void clear_whole(nuo_dft_descriptor *r) { r->whole_forward_d = r->whole_backward_d = nullptr; }
  static nuo_dft_any_fn &rank2(nuo_dft_descriptor *r) { return r->rank2_compute_d; }
  // A reference to the record's slot, so that init_create_with can have the setup record written
  // straight into it through its slot parameter.
  static void *&spec_complex(nuo_dft_descriptor *r) { return r->spec_complex_d; }
  static void *&spec_split(nuo_dft_descriptor *r) { return r->spec_split_d; }
  static double scale(const nuo_dft_descriptor *r, bool fwd) {
    return fwd ? r->committed_forward_scale : r->committed_backward_scale;
  }

  // Interleaved and split storage have separate entries. The init templates take theirs as
  // arguments, so the caller picks the storage form and must take init and bufsize from the same
  // one, since bufsize reads the record init has built.
  static constexpr auto getsize_c = nuo_zrt_dft_getsize_c_d;
  static constexpr auto getsize_split = nuo_zrt_dft_getsize_split_d;
  static constexpr auto init_c = nuo_zrt_dft_init_c_d;
  static constexpr auto init_split = nuo_zrt_dft_init_split_d;
  static constexpr auto bufsize_c = nuo_zrt_dft_bufsize_c_d;
  static constexpr auto bufsize_split = nuo_zrt_dft_bufsize_split_d;
  static constexpr auto fwd_c = nuo_zrt_dft_fwd_c_d;
  static constexpr auto bwd_c = nuo_zrt_dft_bwd_c_d;
  static constexpr auto fwd_split = nuo_zrt_dft_fwd_split_d;
  static constexpr auto bwd_split = nuo_zrt_dft_bwd_split_d;
  // Multiplies n adjacent complex elements in place by a real factor. The routine takes its count,
  // factor and stride by address, hence the local for the stride.
  static void scale_complex(int64_t n, double s, void *x) {
    const int64_t one = 1;
    nuo_dft_scale_strided_zd(&n, &s, x, &one);
  }

  // ld belongs to the packed side and ii, ij to the strided side; ii steps along m and ij along n.
  // In scatter the roles of source and destination swap, but ld stays with the packed side.
  static void gather(int64_t m, int64_t n, void *dst, int64_t ld, const void *src, int64_t ii, int64_t ij) {
    nuo_dft_gather2d_z(m, n, dst, ld, src, ii, ij);
  }
  static void scatter(int64_t m, int64_t n, const void *src, int64_t ld, void *dst, int64_t ii, int64_t ij) {
    nuo_dft_scatter2d_z(m, n, src, ld, dst, ii, ij);
  }
  // A double is as wide as a single-precision complex element, 8 bytes, so the plain complex
  // single routine moves one real per element and inc counts reals. With one column there is no
  // second step, so ld and ij are 0.
  static void rgather(int64_t m, void *dst, const void *src, int64_t inc) {
    nuo_dft_gather2d_c_plain(m, 1, dst, 0, src, inc, 0);
  }
  static void rscatter(int64_t m, const void *src, void *dst, int64_t inc) {
    nuo_dft_scatter2d_c_plain(m, 1, src, 0, dst, inc, 0);
  }
  static int32_t apply(void *data, int64_t s, nuo_dft_vector_fn fn, nuo_dft_descriptor *r, int64_t count,
                       int64_t distance, int32_t g, void *work) {
    return nuo_dft_apply_vectors(data, s, fn, r, count, distance, nullptr, g, work);
  }
  static int32_t apply_desc(nuo_dft_descriptor *r, void *data, nuo_dft_vector_fn fn, int64_t count, void *work) {
    return nuo_dft_apply_vectors_desc(r, data, fn, count, work);
  }
  static int32_t apply_desc_oop(nuo_dft_descriptor *r, const void *in, void *out, nuo_dft_vector_fn fn,
                                int64_t count, void *work) {
    return nuo_dft_apply_vectors_desc_oop(r, in, out, fn, count, work);
  }
  static constexpr nuo_dft_rank2_fn rank2_oop = nuo_dft_rank2_z;
  static constexpr nuo_dft_rank2_ip_fn rank2_ip = nuo_dft_rank2_ip_z;
};

template <>
struct Prec<float> {
  static constexpr int64_t kComplexBytes = 8, kRealBytes = 4, kLdRound = 8;
  static constexpr int64_t kLimitPow2 = int64_t{1} << 27, kLimitOther = int64_t{1} << 25;
  static constexpr uint32_t kCode = NUO_DFT_SINGLE;

  static nuo_dft_vector_fn &forward(nuo_dft_descriptor *r) { return r->complex_forward_s; }
  static nuo_dft_vector_fn &backward(nuo_dft_descriptor *r) { return r->complex_backward_s; }
  static nuo_dft_whole_fn whole(const nuo_dft_descriptor *r, bool fwd) {
    return fwd ? r->whole_forward_s : r->whole_backward_s;
  }
  // Here the thread rules that look at the forward pointer are Decide4 and, for rank 1, DecideC.
  static void clear_whole(nuo_dft_descriptor *r) { r->whole_forward_s = r->whole_backward_s = nullptr; }
  static nuo_dft_any_fn &rank2(nuo_dft_descriptor *r) { return r->rank2_compute_s; }
  static void *&spec_complex(nuo_dft_descriptor *r) { return r->spec_complex_s; }
  static void *&spec_split(nuo_dft_descriptor *r) { return r->spec_split_s; }
  static float scale(const nuo_dft_descriptor *r, bool fwd) { return fwd ? r->forward_scale_f : r->backward_scale_f; }

  static constexpr auto getsize_c = nuo_zrt_dft_getsize_c_s;
  static constexpr auto getsize_split = nuo_zrt_dft_getsize_split_s;
  static constexpr auto init_c = nuo_zrt_dft_init_c_s;
  static constexpr auto init_split = nuo_zrt_dft_init_split_s;
  static constexpr auto bufsize_c = nuo_zrt_dft_bufsize_c_s;
  static constexpr auto bufsize_split = nuo_zrt_dft_bufsize_split_s;
  static constexpr auto fwd_c = nuo_zrt_dft_fwd_c_s;
  static constexpr auto bwd_c = nuo_zrt_dft_bwd_c_s;
  static constexpr auto fwd_split = nuo_zrt_dft_fwd_split_s;
  static constexpr auto bwd_split = nuo_zrt_dft_bwd_split_s;
  static void scale_complex(int64_t n, float s, void *x) {
    const int64_t one = 1;
    nuo_dft_scale_strided_cs(&n, &s, x, &one);
  }

  static void gather(int64_t m, int64_t n, void *dst, int64_t ld, const void *src, int64_t ii, int64_t ij) {
    nuo_dft_gather2d_c(m, n, dst, ld, src, ii, ij);
  }
  static void scatter(int64_t m, int64_t n, const void *src, int64_t ld, void *dst, int64_t ii, int64_t ij) {
    nuo_dft_scatter2d_c(m, n, src, ld, dst, ii, ij);
  }
  // Float reals are 4 bytes wide and use the real single routine, again as one column with inc
  // counted in reals.
  static void rgather(int64_t m, void *dst, const void *src, int64_t inc) {
    nuo_dft_gather2d_s(m, 1, dst, 0, src, inc, 0);
  }
  static void rscatter(int64_t m, const void *src, void *dst, int64_t inc) {
    nuo_dft_scatter2d_s(m, 1, src, 0, dst, inc, 0);
  }
  static int32_t apply(void *data, int64_t s, nuo_dft_vector_fn fn, nuo_dft_descriptor *r, int64_t count,
                       int64_t distance, int32_t g, void *work) {
    return nuo_dft_apply_vectors_c(data, s, fn, r, count, distance, nullptr, g, work);
  }
  static int32_t apply_desc(nuo_dft_descriptor *r, void *data, nuo_dft_vector_fn fn, int64_t count, void *work) {
    return nuo_dft_apply_vectors_desc_c(r, data, fn, count, work);
  }
  static int32_t apply_desc_oop(nuo_dft_descriptor *r, const void *in, void *out, nuo_dft_vector_fn fn,
                                int64_t count, void *work) {
    return nuo_dft_apply_vectors_desc_oop_c(r, in, out, fn, count, work);
  }
  static constexpr nuo_dft_rank2_fn rank2_oop = nuo_dft_rank2_c;
  static constexpr nuo_dft_rank2_ip_fn rank2_ip = nuo_dft_rank2_ip_c;
};

// Reads the callback currently installed in the record for the direction; a later install does not
// change the copy returned.
template <class T>
inline nuo_dft_vector_fn callback(nuo_dft_descriptor *r, bool fwd) {
  return fwd ? Prec<T>::forward(r) : Prec<T>::backward(r);
}

// The offset is in elements of the given byte size: at(p, 3, 16) lies 48 bytes past p.
inline char *at(void *p, int64_t elements, int64_t bytes) { return static_cast<char *>(p) + elements * bytes; }
// Clearing the lowest set bit leaves 0 only for a power of two: 8 & 7 is 0, 12 & 11 is 8. The test
// n > 0 comes first because 0 & -1 is also 0.
inline bool is_pow2(int64_t n) { return n > 0 && (n & (n - 1)) == 0; }

// Lengths beyond the primitives' limits of the precision; compared unsigned,
// so that a negative length counts as beyond the limit too. Tests may lower
// the limits (nuo_test_force_dft_limits) to reach the roads beyond them.
template <class T>
inline bool over_limit(int64_t n) {
  int64_t pow2 = Prec<T>::kLimitPow2, other = Prec<T>::kLimitOther;
  nuo_test_forced_dft_limits(&pow2, &other);
  const uint64_t u = static_cast<uint64_t>(n);
  // For double with the default limits, 2^25 passes as a power of two, while 2^24 + 1 is beyond
  // the limit. A length of 0 is not a power of two and passes the other limit, so it is not
  // rejected here.
  return is_pow2(n) ? u > static_cast<uint64_t>(pow2) : u > static_cast<uint64_t>(other);
}

// A primitives failure in an init: the committed state of the whole
// descriptor is released. The dimension chain stays linked until that
// release frees it, so no record after the failing one is lost.
inline int32_t init_failed(nuo_dft_descriptor *d, int32_t primitives_status) {
  const int32_t st = nuo_dft_status_class(primitives_status);
  if (d->release_commit != nullptr) d->release_commit(d);
  // A failure that maps to class 0 still returns an error, so a caller never takes a released
  // descriptor for a committed one.
  return st != 0 ? st : NUO_DFT_ERR_UNSUPPORTED;
}

// Measuring init of one dimension record: asks the primitives' size query
// and only counts the setup record, init and work bytes in the context's
// arenas.
template <class T, class GetSize>
inline int32_t init_measure_with(nuo_dft_descriptor *r, nuo_dft_descriptor *d, GetSize getsize) {
  // Returns without init_failed, so a length beyond the limit leaves the committed state in place,
  // unlike a primitives failure.
  if (over_limit<T>(r->length)) return NUO_DFT_ERR_LENGTH;
  int32_t setup_bytes = 0, init = 0, work = 0;
  const int32_t st = getsize(static_cast<int32_t>(r->length), 8, r->primitives_hint, &setup_bytes, &init, &work);
  if (st != 0) return init_failed(d, st);
  nuo_dft_context *c = d->context;
  nuo_dft_malloc(static_cast<uint64_t>(static_cast<int64_t>(setup_bytes)), 0, c != nullptr ? c->arena : nullptr);
  nuo_dft_malloc(static_cast<uint64_t>(static_cast<int64_t>(init)), 0, c != nullptr ? c->arena_init : nullptr);
  nuo_dft_malloc(static_cast<uint64_t>(static_cast<int64_t>(work)), 0, c != nullptr ? c->arena_work : nullptr);
  r->work_bytes = work;
  return 0;
}

// Creating init of one dimension record: builds the primitives' setup record
// into `slot` and records the work bytes its transforms need.
template <class T, class Init, class BufSize>
inline int32_t init_create_with(nuo_dft_descriptor *r, nuo_dft_descriptor *d, void *&slot, Init init,
                                BufSize bufsize) {
  if (over_limit<T>(r->length)) return NUO_DFT_ERR_LENGTH;
  int32_t st = init(&slot, static_cast<int32_t>(r->length), 8, 0, 0);
  if (st == 0) {
    int32_t work = 0;
    st = bufsize(slot, &work);
    // Stored even when bufsize fails, and necessarily before init_failed: the release there can
    // free the chain that holds r, so r must not be touched afterwards.
    r->work_bytes = work;
  }
  return st == 0 ? 0 : init_failed(d, st);
}

}  // namespace nuo::dft::zrt
