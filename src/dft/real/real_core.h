// Per-precision access shared by the real-domain routines: the real and
// complex slots of a record, the two-dimensional operations and the grouped
// vector passes, plus small strided copies and a scoped work buffer.
// Internal header: not installed.
#pragma once

#include <cstdint>
#include <cstring>

#include "dft/backend/prec.h"
#include "dft/memory/memory.h"
#include "dft/real/real.h"

namespace nuo::dft::real {

using zrt::Prec;

template <class T>
struct RP;
template <>
struct RP<double> {
  static constexpr int32_t kGroup = 3;
  static constexpr auto interleaved_r2c = nuo_dft_apply_vectors_r2c_d;
  static constexpr auto interleaved_c2r = nuo_dft_apply_vectors_c2r_d;
  static constexpr auto copy_apply = nuo_dft_copy_apply_d;
  static nuo_dft_vector_fn real(nuo_dft_descriptor *r, bool fwd) { return fwd ? r->real_forward_d : r->real_backward_d; }
  static int32_t apply_oop(const void *in, int64_t s_in, void *out, int64_t s_out, nuo_dft_vector_fn fn,
                           nuo_dft_descriptor *r, int64_t count, int64_t e_in, int64_t e_out, void *user) {
    return nuo_dft_apply_vectors_oop(in, s_in, out, s_out, fn, r, count, e_in, e_out, nullptr, kGroup, user);
  }
};
template <>
struct RP<float> {
  static constexpr int32_t kGroup = 4;
  static constexpr auto interleaved_r2c = nuo_dft_apply_vectors_r2c_s;
  static constexpr auto interleaved_c2r = nuo_dft_apply_vectors_c2r_s;
  static constexpr auto copy_apply = nuo_dft_copy_apply_s;
  static nuo_dft_vector_fn real(nuo_dft_descriptor *r, bool fwd) { return fwd ? r->real_forward_s : r->real_backward_s; }
  static int32_t apply_oop(const void *in, int64_t s_in, void *out, int64_t s_out, nuo_dft_vector_fn fn,
                           nuo_dft_descriptor *r, int64_t count, int64_t e_in, int64_t e_out, void *user) {
    return nuo_dft_apply_vectors_oop_c(in, s_in, out, s_out, fn, r, count, e_in, e_out, nullptr, kGroup, user);
  }
};

// In-place grouped complex pass: count vectors of the record's length,
// element stride s, vector distance e (complex units).
template <class T>
int32_t apply(void *data, int64_t s, nuo_dft_vector_fn fn, nuo_dft_descriptor *r, int64_t count, int64_t e,
              void *user) {
  return Prec<T>::apply(data, s, fn, r, count, e, RP<T>::kGroup, user);
}

// Work buffer from the workspace hook, released on scope exit. The service
// layer keeps released large blocks for later requests, so repeated
// transforms do not map and unmap a large buffer on every call.
class Buffer {
 public:
  Buffer() = default;
  Buffer(const Buffer &) = delete;
  Buffer &operator=(const Buffer &) = delete;
  ~Buffer() {
    if (p_ != nullptr) nuo_dft_workspace_free(p_);
  }
  // false when the block cannot be obtained.
  bool get(int64_t bytes) {
    if (p_ != nullptr) return true;
    bytes_ = bytes > 0 ? bytes : 64;
    p_ = nuo_dft_workspace_alloc(static_cast<uint64_t>(bytes_), 4096, nullptr);
    return p_ != nullptr;
  }
  template <class U>
  U *as() const {
    return static_cast<U *>(p_);
  }

 private:
  void *p_ = nullptr;
  int64_t bytes_ = 0;
};

// Real items: dst[i*ds] = src[i*ss]; complex items (pairs of T) likewise.
template <class T>
inline void rcopy(int64_t n, const T *src, int64_t ss, T *dst, int64_t ds) {
  for (int64_t i = 0; i < n; ++i) dst[i * ds] = src[i * ss];
}
template <class T>
inline void ccopy(int64_t n, const T *src, int64_t ss, T *dst, int64_t ds) {
  for (int64_t i = 0; i < n; ++i) {
    const T re = src[2 * i * ss], im = src[2 * i * ss + 1];
    dst[2 * i * ds] = re;
    dst[2 * i * ds + 1] = im;
  }
}

inline int64_t half(int64_t n) { return n / 2 + 1; }

// Reals one packed vector of n reals occupies in format f (54 holds the
// n/2 + 1 complex values, the others n reals).
inline int64_t packed_length(int64_t n, uint32_t f) { return f == NUO_DFT_PACK_54 ? 2 * half(n) : n; }

// A row of the half spectrum held as n/2 + 1 complex values (format 54 order,
// even n) becomes format 56 order for a backward kernel that reads its rows
// under the layout override: R(n/2) moves to place 1, the pairs R(k), I(k)
// already sit at places 2 .. n - 1. Only the drivers' own working rows.
template <class T>
inline void to_format56(T *row, int64_t n) {
  row[1] = row[n];
}

// Dimension records of a descriptor: rec[0] is the descriptor itself.
struct Chain {
  int32_t rank = 0;
  nuo_dft_descriptor *rec[NUO_DFT_MAX_DIMENSION] = {};
  int64_t n[NUO_DFT_MAX_DIMENSION] = {}, is[NUO_DFT_MAX_DIMENSION] = {}, os[NUO_DFT_MAX_DIMENSION] = {};
  explicit Chain(nuo_dft_descriptor *d) {
    nuo_dft_descriptor *r = d;
    while (r != nullptr && rank < d->rank && rank < NUO_DFT_MAX_DIMENSION) {
      rec[rank] = r;
      n[rank] = r->length;
      is[rank] = r->first_input_stride;
      os[rank] = r->first_output_stride;
      ++rank;
      r = r->next_record;
    }
  }
};

// Visits every index tuple of dimensions lo .. hi-1 except `skip` (lowest
// varying fastest) and calls f(offset_a, offset_b) with the sums of index
// times sa[k] and sb[k].
template <class F>
int32_t for_tuples(const int64_t *n, const int64_t *sa, const int64_t *sb, int32_t lo, int32_t hi, int32_t skip,
                   F &&f) {
  int64_t idx[NUO_DFT_MAX_DIMENSION] = {};
  int64_t oa = 0, ob = 0;
  for (;;) {
    const int32_t st = f(oa, ob);
    if (st != 0) return st;
    int32_t k = lo;
    for (; k < hi; ++k) {
      if (k == skip) continue;
      if (++idx[k] < n[k]) {
        oa += sa[k];
        ob += sb[k];
        break;
      }
      oa -= (n[k] - 1) * sa[k];
      ob -= (n[k] - 1) * sb[k];
      idx[k] = 0;
    }
    if (k >= hi) return 0;
  }
}

}  // namespace nuo::dft::real
