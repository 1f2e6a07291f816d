// Test kit of the transform codelet families: guarded buffers with canaries
// around every point a call may touch, the long-double reference transform of
// one group in either direction, the error rule, and the butterfly adapter
// that builds a plan-node context and runs any member of the table on a
// layout (index, point stride, group step, count; out of place also the
// output's).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "dft/codelets/codelets.h"
#include "dft/primitives/fft_reference.h"

namespace kit {

using LD = long double;

// A canary value: a NaN with a payload no arithmetic produces.
inline double canary() {
  const uint64_t bits = 0x7ff4dead0000beefull;
  double v;
  std::memcpy(&v, &bits, 8);
  return v;
}

inline bool same_bits(double a, double b) { return std::memcmp(&a, &b, 8) == 0; }

// Points data[lo .. hi] (in points; lo may be negative relative to the base)
// with every double set to the canary.
struct Guarded {
  std::vector<double> mem;
  int64_t lo = 0;
  Guarded(int64_t lo_, int64_t hi_, int64_t pad = 4) : lo(lo_ - pad) {
    mem.assign(2 * static_cast<size_t>(hi_ - lo_ + 1 + 2 * pad), canary());
  }
  // The pointer that index 0 refers to.
  double *base() { return mem.data() - 2 * lo; }
  double *at(int64_t p) { return base() + 2 * p; }
  int64_t points() const { return static_cast<int64_t>(mem.size() / 2); }
  int64_t index_of(size_t word) const { return static_cast<int64_t>(word / 2) + lo; }
};

// Layout of one call: groups i = 0 .. count-1, input point j at
// in_index + i*in_step + j*in_stride, output point k likewise.
struct Layout {
  int64_t radix, count;
  int64_t in_index, in_stride, in_step;
  int64_t out_index, out_stride, out_step;
  int64_t in_pos(int64_t i, int64_t j) const { return in_index + i * in_step + j * in_stride; }
  int64_t out_pos(int64_t i, int64_t k) const { return out_index + i * out_step + k * out_stride; }
  void in_range(int64_t *lo, int64_t *hi) const { range(true, lo, hi); }
  void out_range(int64_t *lo, int64_t *hi) const { range(false, lo, hi); }
  void range(bool in, int64_t *lo, int64_t *hi) const {
    *lo = INT64_MAX;
    *hi = INT64_MIN;
    for (int64_t i = 0; i < std::max<int64_t>(count, 1); ++i)
      for (int64_t j = 0; j < radix; ++j) {
        const int64_t p = in ? in_pos(i, j) : out_pos(i, j);
        *lo = std::min(*lo, p);
        *hi = std::max(*hi, p);
      }
  }
};

// Reference transform of one group: y_k = sum_j x_j w^{jk}, w = e^{-+2 pi i/r}
// (backward: the conjugate of the forward transform of the conjugate).
inline void reference(const std::vector<LD> &xr, const std::vector<LD> &xi, bool backward,
                      std::vector<LD> &yr, std::vector<LD> &yi) {
  std::vector<LD> ci = xi;
  if (backward)
    for (auto &v : ci) v = -v;
  fftref::dft(xr, ci, yr, yi);
  if (backward)
    for (auto &v : yi) v = -v;
}

// Random values exact in double: multiples of 2^-20 in [-1, 1).
inline std::vector<LD> random_values(int64_t n, uint32_t seed) { return fftref::random_values(n, seed); }

// Error rule of the butterflies: |y_k - ref_k| <= tol * eps * log2(r) * |x|_2.
inline double error_units(const double *y, const std::vector<LD> &yr, const std::vector<LD> &yi,
                          LD norm, int64_t r) {
  const LD scale = LD(2.220446049250313e-16) * std::max<LD>(1, std::log2(LD(r))) *
                   std::max<LD>(norm, 1e-300L);
  LD worst = 0;
  for (int64_t k = 0; k < r; ++k) {
    const LD dr = LD(y[2 * k]) - yr[k], di = LD(y[2 * k + 1]) - yi[k];
    worst = std::max(worst, std::sqrt(dr * dr + di * di) / scale);
  }
  return static_cast<double>(worst);
}

// `count` random complex vectors of length n (interleaved re, im).
inline std::vector<std::vector<double>> random_vectors(int64_t n, int64_t count, uint32_t seed) {
  std::vector<std::vector<double>> x(static_cast<size_t>(count));
  for (int64_t h = 0; h < count; ++h) {
    const auto v = random_values(2 * n, seed + 17 * uint32_t(h));
    x[static_cast<size_t>(h)].assign(v.begin(), v.end());
  }
  return x;
}

// Error of y as the transform of x (one vector each, interleaved), in units
// of the reference error scale.
inline double vector_error_units(const std::vector<double> &x, const std::vector<double> &y, int64_t n,
                                 bool backward) {
  std::vector<LD> xr(static_cast<size_t>(n)), xi(static_cast<size_t>(n)), yr, yi;
  LD norm = 0;
  for (int64_t j = 0; j < n; ++j) {
    xr[static_cast<size_t>(j)] = x[static_cast<size_t>(2 * j)];
    xi[static_cast<size_t>(j)] = x[static_cast<size_t>(2 * j + 1)];
    norm += xr[static_cast<size_t>(j)] * xr[static_cast<size_t>(j)] + xi[static_cast<size_t>(j)] * xi[static_cast<size_t>(j)];
  }
  reference(xr, xi, backward, yr, yi);
  return error_units(y.data(), yr, yi, std::sqrt(norm), n);
}

// ---- butterfly adapter -------------------------------------------------------------------

inline nuo_dft_ipnode_z ip_node(const Layout &l) {
  nuo_dft_ipnode_z n{};
  n.length = l.radix;
  n.point_stride = l.in_stride;
  n.group_step = l.in_step;
  n.vector_count = l.count;
  return n;
}

inline nuo_dft_opnode_z op_node(const Layout &l) {
  nuo_dft_opnode_z n{};
  n.length = l.radix;
  n.point_stride = l.in_stride;
  n.group_step = l.in_step;
  n.vector_count = l.count;
  n.output_point_stride = l.out_stride;
  n.output_step = l.out_step;
  return n;
}

// Runs member m on buffers: in place on `in` (the output layout fields are
// ignored), out of place from `in` to `out`. Returns the member's status.
inline int64_t run(const nuo_dft_bfly_member_z &m, const Layout &l, Guarded &in, Guarded *out) {
  uint64_t arena_word = 0;
  if (m.inplace) {
    const nuo_dft_ipnode_z node = ip_node(l);
    return m.inplace(&node, in.base(), &arena_word, l.in_index, l.count);
  }
  const nuo_dft_opnode_z node = op_node(l);
  return m.outplace(&node, out->base(), in.base(), &arena_word, l.in_index, l.count, l.out_index);
}

// The layout that member m reads and writes: in place the output is the input.
inline Layout effective(const nuo_dft_bfly_member_z &m, Layout l) {
  if (m.inplace) {
    l.out_index = l.in_index;
    l.out_stride = l.in_stride;
    l.out_step = l.in_step;
  }
  return l;
}

// Runs m on `count` groups of x (x[g][2*j], x[g][2*j+1]) laid out by l and
// returns the results per group; checks that no point outside the results
// (out of place: outside the inputs and the results) changed.
inline std::vector<std::vector<double>> run_groups(const nuo_dft_bfly_member_z &m, Layout l,
                                                   const std::vector<std::vector<double>> &x) {
  l = effective(m, l);
  int64_t ilo, ihi, olo, ohi;
  l.in_range(&ilo, &ihi);
  l.out_range(&olo, &ohi);
  Guarded in(std::min(ilo, olo), std::max(ihi, ohi));
  Guarded outb(olo, ohi);
  for (int64_t i = 0; i < l.count; ++i)
    for (int64_t j = 0; j < l.radix; ++j) {
      in.at(l.in_pos(i, j))[0] = x[i][2 * j];
      in.at(l.in_pos(i, j))[1] = x[i][2 * j + 1];
    }
  const std::vector<double> in_before = in.mem;
  Guarded &res = m.inplace ? in : outb;
  EXPECT_EQ(run(m, l, in, &outb), 0) << m.name;
  std::vector<bool> written(res.mem.size() / 2, false);
  std::vector<std::vector<double>> y(l.count, std::vector<double>(2 * l.radix));
  for (int64_t i = 0; i < l.count; ++i)
    for (int64_t k = 0; k < l.radix; ++k) {
      const int64_t p = l.out_pos(i, k);
      y[i][2 * k] = res.at(p)[0];
      y[i][2 * k + 1] = res.at(p)[1];
      written[p - res.lo] = true;
    }
  for (size_t w = 0; w < res.mem.size(); ++w)
    if (!written[w / 2]) {
      const double expect = m.inplace ? in_before[w] : canary();
      EXPECT_TRUE(same_bits(res.mem[w], expect)) << m.name << ": point " << res.index_of(w)
                                                  << " outside the results changed";
    }
  if (!m.inplace) {
    for (size_t w = 0; w < in.mem.size(); ++w)
      EXPECT_TRUE(same_bits(in.mem[w], in_before[w])) << m.name << ": input changed";
  }
  return y;
}

// ---- twiddle tables ----------------------------------------------------------------------

// A twiddle table of the stage layout (sets of r-1 factors, 32 bytes each, as
// W0 = (c, c), W1 = (-s, s)), one or two copies D bytes apart, inside a
// buffer whose guard regions before, between and after the copies hold the
// canary. factor(k, j) gives the complex factor of set k, point j.
struct TwTable {
  int64_t r, m, copy_doubles, set_doubles;
  bool two;
  std::vector<double> mem;
  static constexpr int64_t kGuard = 64;  // doubles before the table
  TwTable(int64_t r_, int64_t m_, bool two_copies) : r(r_), m(m_), two(two_copies) {
    set_doubles = 4 * (r - 1);
    const int64_t bytes = m * (r - 1) * 32;
    copy_doubles = ((bytes + 255) / 256 * 256) / 8;
    mem.assign(kGuard + (two ? 2 : 1) * copy_doubles + kGuard + 8, canary());
  }
  // 16-byte aligned start: the vector's data is at least 16-byte aligned.
  double *table() { return mem.data() + kGuard; }
  double *w0(int copy, int64_t k, int64_t j) {
    return table() + copy * copy_doubles + k * set_doubles + 4 * (j - 1);
  }
  void set(int copy, int64_t k, int64_t j, LD re, LD im) {
    double *w = w0(copy, k, j);
    w[0] = w[1] = static_cast<double>(re);
    w[2] = static_cast<double>(-im);
    w[3] = static_cast<double>(im);
  }
  // Both copies: the stage's factors w_j = e^{sign 2 pi i j k / (r m)}.
  void fill_stage(int sign) {
    for (int c = 0; c < (two ? 2 : 1); ++c)
      for (int64_t k = 0; k < m; ++k)
        for (int64_t j = 1; j < r; ++j) {
          const LD t = fftref::kTwoPi * LD(j * k) / LD(r * m);
          set(c, k, j, cosl(t), sign * sinl(t));
        }
  }
  // The factor as the butterfly sees it: (W0 lane 0) + i (W1 lane 1).
  void factor(int copy, int64_t k, int64_t j, LD *re, LD *im) {
    const double *w = w0(copy, k, j);
    *re = w[0];
    *im = w[3];
  }
};

// Reference of one twiddled butterfly: X_q = sum_j w^{jq} f_j x_j, w = e^{-2 pi i/r}
// (sign +1: the backward root), f_0 = 1.
inline void tw_reference(int64_t r, const double *x, const std::vector<LD> &fr,
                         const std::vector<LD> &fi, int sign, std::vector<LD> &yr,
                         std::vector<LD> &yi) {
  std::vector<LD> tr(r), ti(r);
  for (int64_t j = 0; j < r; ++j) {
    const LD a = x[2 * j], b = x[2 * j + 1];
    tr[j] = j ? a * fr[j] - b * fi[j] : a;
    ti[j] = j ? a * fi[j] + b * fr[j] : b;
  }
  reference(tr, ti, sign > 0, yr, yi);
}

// Every member of the table, for loops in the tests.
inline const nuo_dft_bfly_member_z *members_begin() { return nuo_dft_bfly_z_members; }
inline const nuo_dft_bfly_member_z *members_end() {
  return nuo_dft_bfly_z_members + NUO_DFT_BFLY_Z_MEMBERS;
}

}  // namespace kit
