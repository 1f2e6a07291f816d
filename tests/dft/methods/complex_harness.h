// Runs complex transforms of any layout through the public interface and
// checks them against a long-double O(n^2) DFT applied dimension by dimension.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <complex>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "dft/descriptor/descriptor.h"
#include "nuo/nuo.h"

namespace nuo_test {

using LC = std::complex<long double>;

// One layout, in the public interface's terms: lengths outermost first, stride
// arrays {offset, stride of each listed length}; empty arrays mean defaults.
struct Layout {
  std::vector<int64_t> lengths;
  // With a count of 1 the distances are never set on the descriptor, so idist and odist then have
  // no effect.
  int64_t count = 1;
  std::vector<int64_t> is, os;
  // In place, odist is ignored: both positions and make use the input distance for the output as
  // well.
  int64_t idist = -1, odist = -1;  // -1: packed default
  bool in_place = true;
  bool split = false;
  double fscale = 1.0, bscale = 1.0;
  // 0 leaves the descriptor's thread limit untouched.
  int64_t threads = 0;
  // The pointer is stored in the descriptor and not freed here, so the list must stay valid for as
  // long as the handle may be committed.
  nuo_dft_method_list *methods = nullptr;  // a list to commit with instead of the creator's
};

// Reference: y = sum x e^{-+2 pi i j.k / n} along every dimension.
inline void reference_dft(std::vector<LC> &x, const std::vector<int64_t> &n, bool forward) {
  const size_t r = n.size();
  int64_t total = 1;
  for (int64_t v : n) total *= v;
  int64_t inner = total;
  std::vector<LC> line, out;
  // Each pass transforms one dimension in place, so the next pass works on its results. For
  // lengths {2, 3, 4}, inner is 12, 4, 1 and outer is 1, 2, 6.
  for (size_t k = 0; k < r; ++k) {
    const int64_t len = n[k];
    inner /= len;  // elements after dimension k (row-major, outermost first)
    const int64_t outer = total / (len * inner);
    std::vector<LC> w(len);
    const long double pi = 3.141592653589793238462643383279503L;
    for (int64_t j = 0; j < len; ++j) {
      const long double a = (forward ? -2 : 2) * pi * static_cast<long double>(j) / static_cast<long double>(len);
      w[j] = LC(cosl(a), sinl(a));
    }
    // A line is copied out first because each output needs all of its inputs; writing straight
    // into x would destroy values still to be read.
    line.resize(len);
    out.resize(len);
    for (int64_t o = 0; o < outer; ++o)
      for (int64_t i = 0; i < inner; ++i) {
        const int64_t base = o * len * inner + i;
        for (int64_t j = 0; j < len; ++j) line[j] = x[base + j * inner];
        for (int64_t m = 0; m < len; ++m) {
          LC s = 0;
          int64_t idx = 0;
          for (int64_t j = 0; j < len; ++j) {
            s += line[j] * w[idx];
            // idx is j * m modulo len. Both idx and m are below len, so one subtraction is enough:
            // len 5 and m 3 give 0, 3, 1, 4, 2.
            idx += m;
            if (idx >= len) idx -= len;
          }
          out[m] = s;
        }
        for (int64_t j = 0; j < len; ++j) x[base + j * inner] = out[j];
      }
  }
}

// Entry t * total + e of both vectors names the same logical element e of transform t, with the
// last index running fastest. check relies on this order to gather packed input for reference_dft
// and to find the matching output.
struct Positions {
  std::vector<int64_t> in, out;  // element positions of all transforms, in order
  int64_t in_size = 0, out_size = 0;
};

// Packed row-major strides behind a zero offset: lengths {2, 3, 4} give {0, 12, 4, 1}.
inline std::vector<int64_t> default_strides(const std::vector<int64_t> &n) {
  std::vector<int64_t> s(n.size() + 1, 0);
  int64_t v = 1;
  for (size_t k = n.size(); k-- > 0;) {
    s[k + 1] = v;
    v *= n[k];
  }
  return s;
}

inline Positions positions(const Layout &L) {
  Positions p;
  const std::vector<int64_t> is = L.is.empty() ? default_strides(L.lengths) : L.is;
  // In place, missing output strides follow the input strides, even when those are not the packed
  // default.
  const std::vector<int64_t> os = L.os.empty() ? (L.in_place ? is : default_strides(L.lengths)) : L.os;
  int64_t total = 1;
  for (int64_t v : L.lengths) total *= v;
  const int64_t idist = L.idist >= 0 ? L.idist : total;
  const int64_t odist = L.in_place ? idist : (L.odist >= 0 ? L.odist : total);
  const size_t r = L.lengths.size();
  for (int64_t t = 0; t < L.count; ++t) {
    std::vector<int64_t> idx(r, 0);
    for (int64_t e = 0; e < total; ++e) {
      // Offset plus batch distance gives the start of transform t; the loop then adds index times
      // stride for each dimension. The strides are shifted by one because entry 0 is the offset.
      int64_t a = is[0] + t * idist, b = os[0] + t * odist;
      for (size_t k = 0; k < r; ++k) {
        a += idx[k] * is[k + 1];
        b += idx[k] * os[k + 1];
      }
      p.in.push_back(a);
      p.out.push_back(b);
      // Counts up like an odometer: for lengths {2, 3}, index (0, 2) becomes (1, 0). After the
      // last element all indices wrap to zero.
      for (size_t k = r; k-- > 0;) {
        if (++idx[k] < L.lengths[k]) break;
        idx[k] = 0;
      }
    }
  }
  // The buffer needs room up to the highest position, offset and gaps included: length 4 with
  // strides {3, 2} touches 3, 5, 7, 9 and needs 10 elements. Positions must not be negative.
  for (int64_t v : p.in) p.in_size = std::max(p.in_size, v + 1);
  for (int64_t v : p.out) p.out_size = std::max(p.out_size, v + 1);
  return p;
}

// Creates, configures and commits a descriptor for the layout.
template <class T>
nuo_dft_status make(nuo_dft_handle *h, const Layout &L) {
  // The size of T alone selects the precision, so T must be float or double.
  const bool single = sizeof(T) == 4;
  nuo_dft_status st = L.lengths.size() == 1
                          ? (single ? nuo_dft_api_create_s_1d(h, NUO_DFT_COMPLEX, L.lengths[0])
                                    : nuo_dft_api_create_d_1d(h, NUO_DFT_COMPLEX, L.lengths[0]))
                          : (single ? nuo_dft_api_create_s_md(h, NUO_DFT_COMPLEX, L.lengths.size(), L.lengths.data())
                                    : nuo_dft_api_create_d_md(h, NUO_DFT_COMPLEX, L.lengths.size(), L.lengths.data()));
  if (st != 0) return st;
  int64_t total = 1;
  for (int64_t v : L.lengths) total *= v;
  nuo_dft_api_set_value(*h, NUO_DFT_PLACEMENT, L.in_place ? NUO_DFT_INPLACE : NUO_DFT_NOT_INPLACE);
  if (L.split) nuo_dft_api_set_value(*h, NUO_DFT_COMPLEX_STORAGE, NUO_DFT_REAL_REAL);
  if (!L.is.empty()) nuo_dft_api_set_value(*h, NUO_DFT_INPUT_STRIDES, L.is.data());
  if (!L.os.empty()) nuo_dft_api_set_value(*h, NUO_DFT_OUTPUT_STRIDES, L.os.data());
  if (L.count != 1) {
    nuo_dft_api_set_value(*h, NUO_DFT_NUMBER_OF_TRANSFORMS, static_cast<int64_t>(L.count));
    nuo_dft_api_set_value(*h, NUO_DFT_INPUT_DISTANCE, static_cast<int64_t>(L.idist >= 0 ? L.idist : total));
    const int64_t idist = L.idist >= 0 ? L.idist : total;
    // The output distance must match the one positions computes, or check would look for the
    // results in the wrong places.
    nuo_dft_api_set_value(*h, NUO_DFT_OUTPUT_DISTANCE, L.in_place ? idist : (L.odist >= 0 ? L.odist : total));
  }
  // A NaN scale also differs from 1.0 and so reaches the descriptor; check has a branch for that
  // case.
  if (L.fscale != 1.0) nuo_dft_api_set_value(*h, NUO_DFT_FORWARD_SCALE, L.fscale);
  if (L.bscale != 1.0) nuo_dft_api_set_value(*h, NUO_DFT_BACKWARD_SCALE, L.bscale);
  if (L.threads != 0) nuo_dft_api_set_value(*h, NUO_DFT_THREAD_LIMIT, static_cast<int64_t>(L.threads));
  // Must come before the commit, which chooses the owning method from this list.
  if (L.methods != nullptr) (*h)->method_list = L.methods;
  return nuo_dft_api_commit(*h);
}

// Interleaved or split buffers of T holding complex values at positions.
template <class T>
struct Buffers {
  std::vector<T> a, b;  // interleaved: a holds re/im pairs; split: a re, b im
  bool split;
  // The size counts complex elements: 10 elements take 20 values in a when interleaved, or 10 each
  // in a and b when split. b stays empty when interleaved, so loops over it do nothing.
  Buffers(int64_t size, bool s) : split(s) {
    a.assign(static_cast<size_t>(split ? size : 2 * size), T(0));
    if (split) b.assign(static_cast<size_t>(size), T(0));
  }
  // Widening to long double is exact, so values read through get can be compared for equality to
  // show that memory is unchanged.
  LC get(int64_t p) const {
    return split ? LC(a[p], b[p]) : LC(a[2 * p], a[2 * p + 1]);
  }
  void set(int64_t p, LC v) {
    if (split) {
      a[p] = static_cast<T>(v.real());
      b[p] = static_cast<T>(v.imag());
    } else {
      a[2 * p] = static_cast<T>(v.real());
      a[2 * p + 1] = static_cast<T>(v.imag());
    }
  }
};

// A null out means in place. Split in place and interleaved out of place both pass two pointers,
// so the call alone does not tell them apart: h must have been committed with the same placement
// and storage as the buffers given here.
template <class T>
nuo_dft_status compute(nuo_dft_handle h, bool forward, Buffers<T> &in, Buffers<T> *out) {
  auto fn = forward ? nuo_dft_api_compute_forward : nuo_dft_api_compute_backward;
  if (out == nullptr) return in.split ? fn(h, in.a.data(), in.b.data()) : fn(h, in.a.data());
  return in.split ? fn(h, in.a.data(), in.b.data(), out->a.data(), out->b.data()) : fn(h, in.a.data(), out->a.data());
}

inline double tolerance(bool single, int64_t total) {
  // The error bound grows with the logarithm of the size. For total 1023, lg is 11, giving
  // 3.52e-14 in double and 1.76e-5 in single; the added ones keep it above zero for total 1.
  const double lg = std::log2(static_cast<double>(total) + 1.0) + 1.0;
  return single ? 4e-7 * lg * 4 : 4e-16 * lg * 8;
}

// Transforms a random input of the layout and checks every output element
// against the reference; memory that is no output element must keep its
// contents (the input in place, a sentinel not in place).
template <class T>
void check(const Layout &L, bool forward, uint32_t seed = 1) {
  SCOPED_TRACE(::testing::Message() << (sizeof(T) == 4 ? "single" : "double") << (forward ? " fwd" : " bwd")
                                    << (L.in_place ? " in place" : " out of place") << (L.split ? " split" : "")
                                    << " n0=" << L.lengths[0] << " rank=" << L.lengths.size()
                                    << " count=" << L.count);
  nuo_dft_handle h = nullptr;
  ASSERT_EQ(make<T>(&h, L), 0);
  const Positions p = positions(L);
  // In place, one buffer serves both sides, and the output strides may reach further than the
  // input strides. The out buffer is then a one-element placeholder.
  const int64_t size = L.in_place ? std::max(p.in_size, p.out_size) : p.in_size;
  Buffers<T> in(size, L.split), out(L.in_place ? 1 : p.out_size, L.split);
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  // The gaps between elements are filled too, so a stray write in place shows up as a changed
  // value.
  for (T &v : in.a) v = static_cast<T>(u(gen));
  for (T &v : in.b) v = static_cast<T>(u(gen));
  // Exactly representable in float and double, so the equality test on untouched elements needs no
  // tolerance.
  const T sentinel = static_cast<T>(-1234.5);
  for (T &v : out.a) v = sentinel;
  for (T &v : out.b) v = sentinel;
  // An in-place transform overwrites its input, while the reference and the gap check still need
  // the original values.
  const Buffers<T> before = in;
  ASSERT_EQ(compute<T>(h, forward, in, L.in_place ? nullptr : &out), 0);
  // Freed before the comparisons because a failing assertion below returns from the function at
  // once.
  nuo_dft_api_free(&h);

  int64_t total = 1;
  for (int64_t v : L.lengths) total *= v;
  const Buffers<T> &res = L.in_place ? in : out;
  const long double scale = forward ? L.fscale : L.bscale;
  std::vector<bool> touched(static_cast<size_t>(L.in_place ? size : p.out_size), false);
  double worst = 0.0, peak = 0.0;
  for (int64_t t = 0; t < L.count; ++t) {
    std::vector<LC> x(total);
    for (int64_t e = 0; e < total; ++e) x[e] = before.get(p.in[t * total + e]);
    reference_dft(x, L.lengths, forward);
    for (int64_t e = 0; e < total; ++e) {
      const int64_t q = p.out[t * total + e];
      touched[q] = true;
      const LC want = x[e] * scale, got = res.get(q);
      // A difference from NaN says nothing, so here both parts of each output must be NaN. worst
      // and peak stay 0 and the bound below holds trivially.
      if (std::isnan(static_cast<double>(scale))) {
        ASSERT_TRUE(std::isnan(static_cast<double>(got.real())) && std::isnan(static_cast<double>(got.imag())));
        continue;
      }
      worst = std::max(worst, static_cast<double>(std::abs(want - got)));
      peak = std::max(peak, static_cast<double>(std::abs(want)));
    }
  }
  // The error is measured against the largest expected value, but never against less than 1. With
  // total 1023 in double, a peak of 50 allows 1.76e-12 and a peak of 0.1 allows 3.52e-14.
  EXPECT_LE(worst, tolerance(sizeof(T) == 4, total) * std::max(peak, 1.0));
  for (int64_t q = 0; q < static_cast<int64_t>(touched.size()); ++q) {
    if (touched[q]) continue;
    const LC want = L.in_place ? before.get(q) : LC(sentinel, L.split ? sentinel : sentinel);
    ASSERT_EQ(res.get(q), want) << "position " << q << " is no output element but changed";
  }
}

// A child compute function that fails on its `g_fail_at`-th call (counted
// over all threads) and otherwise runs `g_real`: installed in a committed
// method's child to make one pass fail.
inline std::atomic<int64_t> g_calls{0};
// Counts from 1, so 0 lets every call through. Set this and g_real, and reset g_calls, before
// starting a compute: these two are plain variables that the worker threads read.
inline int64_t g_fail_at = 0;
inline nuo_dft_compute_fn g_real = nullptr;
inline int32_t failing_child(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w) {
  // The atomic increment gives each call its own number, so just one call fails even when threads
  // race; later calls run g_real again.
  if (++g_calls == g_fail_at) return NUO_DFT_ERR_UNSUPPORTED;
  return g_real(d, a, b, c, e, w);
}

}  // namespace nuo_test
