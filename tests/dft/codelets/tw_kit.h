// Shared steps of the twiddled-butterfly tests (forward and backward sets):
// the call layout, running a member with guarded memory around its points,
// random points and factors, and the error against the long-double reference.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "dft/codelets/codelets_tw.h"
#include "dft/codelets/kit.h"

namespace twkit {

using kit::LD;

inline bool one_set(const nuo_dft_bfly_tw_member_z &m) {
  return m.form == NUO_DFT_TW_IP1 || m.form == NUO_DFT_TW_OP1;
}
inline bool in_place(const nuo_dft_bfly_tw_member_z &m) {
  return m.form == NUO_DFT_TW_IP || m.form == NUO_DFT_TW_IP1;
}
inline bool two_copies(int64_t r) {
  return r == 6 || r == 9 || r == 13 || r == 15 || r == 25 || r == 32 || r == 64;
}

// One call's layout: the stage's strides and count, and for the one-set forms
// the count and set arguments.
struct Case {
  int64_t m, es, is, oes, ois;
  int64_t count = 0, set = 0;
  int64_t in_index = 5, out_index = 3;
};

inline int64_t iterations(const nuo_dft_bfly_tw_member_z &mb, const Case &c) {
  return one_set(mb) ? c.count : c.m;
}

inline nuo_dft_stage_z make_stage(int64_t r, const Case &c, const double *table) {
  nuo_dft_stage_z st{};
  st.radix = r;
  st.element_stride = c.es;
  st.iteration_stride = c.is;
  st.iteration_count = c.m;
  st.twiddles = table;
  st.tail.op.output_element_stride = c.oes;
  st.tail.op.output_iteration_stride = c.ois;
  return st;
}

inline int64_t call(const nuo_dft_bfly_tw_member_z &mb, const nuo_dft_stage_z &st, double *out,
             const double *in, const Case &c) {
  switch (mb.form) {
    case NUO_DFT_TW_IP: return mb.kernel.ip(&st, out, nullptr, c.in_index);
    case NUO_DFT_TW_IP1: return mb.kernel.ip1(&st, out, nullptr, c.in_index, c.count, c.set);
    case NUO_DFT_TW_OP: return mb.kernel.op(&st, out, in, nullptr, c.in_index, c.out_index);
    default: return mb.kernel.op1(&st, out, in, nullptr, c.in_index, c.count, c.out_index, c.set);
  }
}

// Runs member mb on the points x[t] of each iteration; returns the results
// per iteration and checks that nothing outside them changed.
inline std::vector<std::vector<double>> run_tw(const nuo_dft_bfly_tw_member_z &mb, Case c,
                                        const std::vector<std::vector<double>> &x, kit::TwTable &tab) {
  const int64_t r = mb.radix, n = iterations(mb, c);
  if (in_place(mb)) {
    c.out_index = c.in_index;
    c.oes = c.es;
    c.ois = c.is;
  }
  kit::Layout l{r, n, c.in_index, c.es, c.is, c.out_index, c.oes, c.ois};
  int64_t ilo, ihi, olo, ohi;
  l.in_range(&ilo, &ihi);
  l.out_range(&olo, &ohi);
  kit::Guarded in(std::min(ilo, olo), std::max(ihi, ohi)), out(olo, ohi);
  for (int64_t t = 0; t < n; ++t)
    for (int64_t j = 0; j < r; ++j) std::memcpy(in.at(l.in_pos(t, j)), &x[t][2 * j], 16);
  const std::vector<double> before = in.mem, table_before = tab.mem;
  const nuo_dft_stage_z st = make_stage(r, c, tab.table());
  kit::Guarded &res = in_place(mb) ? in : out;
  EXPECT_EQ(call(mb, st, res.base(), in.base(), c), 0);
  std::vector<bool> written(res.mem.size() / 2, false);
  std::vector<std::vector<double>> y(n, std::vector<double>(2 * r));
  for (int64_t t = 0; t < n; ++t)
    for (int64_t q = 0; q < r; ++q) {
      std::memcpy(&y[t][2 * q], res.at(l.out_pos(t, q)), 16);
      written[l.out_pos(t, q) - res.lo] = true;
    }
  for (size_t w = 0; w < res.mem.size(); ++w)
    if (!written[w / 2]) {
      const double expect = in_place(mb) ? before[w] : kit::canary();
      EXPECT_TRUE(kit::same_bits(res.mem[w], expect)) << mb.name << ": point " << res.index_of(w);
    }
  if (!in_place(mb)) {
    for (size_t w = 0; w < in.mem.size(); ++w)
      EXPECT_TRUE(kit::same_bits(in.mem[w], before[w])) << mb.name << ": input changed";
  }
  EXPECT_EQ(std::memcmp(tab.mem.data(), table_before.data(), 8 * tab.mem.size()), 0)
      << mb.name << ": table changed";
  return y;
}

inline std::vector<std::vector<double>> random_points(int64_t r, int64_t n, uint32_t seed) {
  std::vector<std::vector<double>> x(n);
  for (int64_t t = 0; t < n; ++t) {
    const auto v = kit::random_values(2 * r, seed + 31 * static_cast<uint32_t>(t));
    x[t].assign(v.begin(), v.end());
  }
  return x;
}

// Random unit factors, the same in both copies.
inline void random_factors(kit::TwTable &tab, uint32_t seed) {
  const auto v = kit::random_values(tab.m * tab.r, seed);
  for (int c = 0; c < (tab.two ? 2 : 1); ++c)
    for (int64_t k = 0; k < tab.m; ++k)
      for (int64_t j = 1; j < tab.r; ++j) {
        const LD t = fftref::kTwoPi * v[k * tab.r + j];
        tab.set(c, k, j, cosl(t), sinl(t));
      }
}

// Error of iteration t of a call against the reference with its set's factors.
inline double tw_error(const nuo_dft_bfly_tw_member_z &mb, kit::TwTable &tab, int64_t set,
                const std::vector<double> &x, const std::vector<double> &y, int sign = -1) {
  const int64_t r = mb.radix;
  std::vector<LD> fr(r), fi(r), yr, yi;
  for (int64_t j = 1; j < r; ++j) tab.factor(0, set, j, &fr[j], &fi[j]);
  kit::tw_reference(r, x.data(), fr, fi, sign, yr, yi);
  LD norm = 0;
  for (double v : x) norm += LD(v) * v;
  return kit::error_units(y.data(), yr, yi, std::sqrt(norm), r);
}


// The fifteen radix-13 weights (kappa_1 .. kappa_9, lambda_1 .. lambda_6 of the
// generated constant pools, kind 6) in long double from their defining sums.
inline std::array<LD, 15> r13_weights() {
  LD c[7], s[7];
  for (int j = 1; j <= 6; ++j) {
    c[j] = cosl(fftref::kTwoPi * j / 13);
    s[j] = sinl(fftref::kTwoPi * j / 13);
  }
  const LD r3 = sqrtl(3.0L);
  return {
      (2 * c[1] - c[2] - c[3] - c[4] + 2 * c[5] - c[6]) / 6,
      r3 * (-c[2] - c[3] + c[4] + c[6]) / 6,
      (2 * c[1] + c[2] - c[3] - c[4] - 2 * c[5] + c[6]) / 6,
      r3 * (-c[2] + c[3] - c[4] + c[6]) / 6,
      (c[1] - c[2] + c[3] + c[4] - c[5] - c[6]) / 6,
      (c[2] + c[3] - c[4] - c[6]) / 4,
      r3 * (-2 * c[1] + c[2] + c[3] + c[4] - 2 * c[5] + c[6]) / 12,
      (c[2] - c[3] + c[4] - c[6]) / 4,
      r3 * (-2 * c[1] - c[2] + c[3] + c[4] + 2 * c[5] - c[6]) / 12,
      (-s[1] - s[3] + s[4]) / 3,
      (s[2] + s[5] + s[6]) / 3,
      (-2 * s[1] + s[3] - s[4] + r3 * (s[2] - s[6])) / 6,
      (s[2] - 2 * s[5] + s[6] - r3 * (s[3] + s[4])) / 6,
      (-2 * s[1] + s[3] - s[4] - r3 * (s[2] - s[6])) / 6,
      (s[2] - 2 * s[5] + s[6] + r3 * (s[3] + s[4])) / 6,
  };
}

}  // namespace twkit
