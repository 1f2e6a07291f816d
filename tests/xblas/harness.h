// Test harness of the extended-precision routines: one table of the 28
// by-value routines (and their Fortran-callable forms), each callable on data
// held as doubles, plus the buffers (guard-filled) and the comparison rule.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "model.h"
#include "nuo/nuo_xblas.h"

namespace xbt {

using xbm::Call;
using xbm::Cx;

// Data of one call, every array as doubles (float data widened).
struct Arr {
  std::vector<double> a, xh, xt, y;
};

enum Family { kGemv, kGbmv, kSymv, kHemv };

struct Routine {
  std::string name;
  Family fam;
  bool two, single_data, cplx;
  std::function<void(const Call &, Arr &)> call;      // by-value routine
  std::function<void(const Call &, Arr &)> call_f77;  // wrapper, order ignored (102)
  std::function<void(const Call &, Arr &)> call_f77_;  // wrapper through name_
};

// Converts the double arrays to the routine's element type and back.
template <class R>
struct Conv {
  std::vector<R> a, xh, xt, y;
  explicit Conv(const Arr &d) {
    a.assign(d.a.begin(), d.a.end());
    xh.assign(d.xh.begin(), d.xh.end());
    xt.assign(d.xt.begin(), d.xt.end());
    y.assign(d.y.begin(), d.y.end());
  }
  void back(Arr &d) const { d.y.assign(y.begin(), y.end()); }
  // An empty input array is passed as a null pointer (it must not be read).
  static const R *p(const std::vector<R> &v) { return v.empty() ? nullptr : v.data(); }
};

// Scalars as the routines take them: real by value, complex by pointer.
template <bool Cplx, class R>
auto sarg(const R *s) {
  if constexpr (Cplx) return static_cast<const void *>(s);
  else return s[0];
}
template <bool Cplx, class R>
auto sptr(const R *s) {
  if constexpr (Cplx) return static_cast<const void *>(s);
  else return s;
}

std::vector<Routine> &routines();

// nx and ny of a call: elements read from x and written to y.
inline void dims(Family fam, const Call &c, int64_t &nx, int64_t &ny) {
  if (fam == kSymv || fam == kHemv) {
    nx = ny = c.n;
  } else if ((c.order == 101 || c.order == 102 || fam == kGbmv) && c.opt == 111) {
    nx = c.n, ny = c.m;
  } else {
    nx = c.m, ny = c.n;
  }
}

// Equal bits, or both NaN.
inline bool same(double a, double b) {
  if (std::isnan(a) && std::isnan(b)) return true;
  return std::memcmp(&a, &b, sizeof a) == 0;
}
inline ::testing::AssertionResult same_arrays(const std::vector<double> &got, const std::vector<double> &want) {
  if (got.size() != want.size()) return ::testing::AssertionFailure() << "size " << got.size() << " vs " << want.size();
  for (size_t k = 0; k < got.size(); ++k)
    if (!same(got[k], want[k]))
      return ::testing::AssertionFailure() << "index " << k << ": got " << got[k] << " want " << want[k];
  return ::testing::AssertionSuccess();
}

// Runs the model for routine r on d (in place on d.y).
void model(const Routine &r, const Call &c, Arr &d);

// Fills d for call c: matrix positions the routine may read get random
// values, every other position NaN; x gaps NaN; y gaps a sentinel.
void fill(const Routine &r, const Call &c, Arr &d, std::mt19937_64 &rng);

}  // namespace xbt
