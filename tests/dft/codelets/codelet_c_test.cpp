// Complex single codelets of lengths 1 to 16 and 32 in their counted,
// two-vector and contiguous forms and under their second names: accuracy
// against the long-double transform, bits against the generator's simulation,
// and exactly which bytes each form reads and writes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "dft/codelets/codelet_c.h"
#include "dft/primitives/fft_reference.h"

namespace {

using LD = long double;
const int kLengths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 32};

bool same(const float *a, const float *b, size_t floats) { return std::memcmp(a, b, 4 * floats) == 0; }

float canary() {
  const uint32_t bits = 0x7fc0beefu;  // a NaN with a payload no arithmetic makes
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

std::vector<float> random_vector(int n, uint32_t seed) {
  std::vector<float> v(2 * n);
  for (auto &e : v) {
    seed = seed * 1664525u + 1013904223u;
    e = float(int32_t(seed >> 9) % 4096) / 4096.0f;
  }
  return v;
}

// Runs the counted member on a strided buffer of canaries holding vector a
// at k * s and vector b at k * s + 1 (strides s for input and output, in
// place or out of place), and returns the whole output buffer.
std::vector<float> layout(int n, const std::vector<float> &a, const std::vector<float> &b, int64_t s) {
  std::vector<float> in(2 * (n * s + 2), canary());
  for (int k = 0; k < n; ++k) {
    std::memcpy(&in[2 * (k * s)], &a[2 * k], 8);
    std::memcpy(&in[2 * (k * s + 1)], &b[2 * k], 8);
  }
  return in;
}

std::vector<float> run_counted(int n, int dir, int64_t count, const std::vector<float> &a, const std::vector<float> &b,
                               int64_t s, bool in_place) {
  std::vector<float> in = layout(n, a, b, s);
  if (in_place) {
    nuo_dft_codelet_c_multi_table[dir][n - 1](in.data(), s, in.data(), s, count);
    return in;
  }
  std::vector<float> out(in.size(), canary());
  const std::vector<float> keep = in;
  nuo_dft_codelet_c_multi_table[dir][n - 1](in.data(), s, out.data(), s, count);
  EXPECT_TRUE(same(in.data(), keep.data(), in.size()));
  return out;
}

// Accuracy against the long-double transform and bits against the generator's
// single-precision simulation of the same operation list.
TEST(CodeletC, ReferenceAndGeneratorBits) {
  int64_t at = 0;
  for (int n : kLengths) {
    for (int dir = 0; dir < 2; ++dir) {
      SCOPED_TRACE(testing::Message() << "n=" << n << " dir=" << dir);
      std::vector<float> y(2 * n);
      nuo_dft_codelet_c_unit_table[dir][n - 1](&nuo_dft_codelet_c_probe_in[at][0], y.data());
      EXPECT_TRUE(same(y.data(), &nuo_dft_codelet_c_probe_out[dir][at][0], 2 * n));
      const std::vector<float> x = random_vector(n, 31u * n + dir);
      nuo_dft_codelet_c_unit_table[dir][n - 1](x.data(), y.data());
      std::vector<LD> xr(n), xi(n), yr, yi;
      LD norm = 0;
      for (int j = 0; j < n; ++j) {
        xr[j] = x[2 * j];
        xi[j] = dir ? -LD(x[2 * j + 1]) : LD(x[2 * j + 1]);
        norm += xr[j] * xr[j] + xi[j] * xi[j];
      }
      fftref::dft(xr, xi, yr, yi);
      const double tol = 8 * 0x1p-24 * std::max(1.0, std::log2(double(n))) * std::sqrt(double(norm));
      for (int k = 0; k < n; ++k) {
        EXPECT_NEAR(y[2 * k], double(yr[k]), tol) << k;
        EXPECT_NEAR(y[2 * k + 1], double(dir ? -yi[k] : yi[k]), tol) << k;
      }
    }
    at += n;
  }
}

// Counts: <= 0 touches nothing, 1 transforms vector 0 with 8-byte accesses
// (vector 1's elements and the gaps keep their canaries), 2 and 3 both
// vectors. The two-vector results equal the one-vector results per vector,
// the four-argument and contiguous forms equal them, in place equals out of
// place, and an impulse in one vector leaves exact zeros in the other.
TEST(CodeletC, CountsFormsAndVectors) {
  for (int n : kLengths)
    for (int dir = 0; dir < 2; ++dir) {
      SCOPED_TRACE(testing::Message() << "n=" << n << " dir=" << dir);
      const std::vector<float> a = random_vector(n, 7u * n + dir), b = random_vector(n, 11u * n + dir);
      std::vector<float> ya(2 * n), yb(2 * n);
      nuo_dft_codelet_c_unit_table[dir][n - 1](a.data(), ya.data());
      nuo_dft_codelet_c_unit_table[dir][n - 1](b.data(), yb.data());
      const int64_t s = 3;
      for (bool in_place : {false, true}) {
        for (int64_t count : {0, -1}) {
          const std::vector<float> out = run_counted(n, dir, count, a, b, s, in_place);
          const std::vector<float> want = in_place ? layout(n, a, b, s) : std::vector<float>(out.size(), canary());
          EXPECT_TRUE(same(out.data(), want.data(), out.size())) << "count " << count;
        }
        const std::vector<float> one = run_counted(n, dir, 1, a, b, s, in_place);
        for (int k = 0; k < n; ++k) {
          EXPECT_TRUE(same(&one[2 * (k * s)], &ya[2 * k], 2)) << k;
          const float *second = &one[2 * (k * s + 1)];
          if (in_place)
            EXPECT_TRUE(same(second, &b[2 * k], 2)) << k;
          else
            EXPECT_TRUE(std::memcmp(second, &one.back(), 4) == 0 && std::memcmp(second + 1, &one.back(), 4) == 0);
          EXPECT_TRUE(std::memcmp(&one[2 * (k * s + 2)], &one.back(), 4) == 0);  // the gap
        }
        for (int64_t count : {2, 3}) {
          const std::vector<float> two = run_counted(n, dir, count, a, b, s, in_place);
          for (int k = 0; k < n; ++k) {
            EXPECT_TRUE(same(&two[2 * (k * s)], &ya[2 * k], 2)) << k;
            EXPECT_TRUE(same(&two[2 * (k * s + 1)], &yb[2 * k], 2)) << k;
            EXPECT_TRUE(std::memcmp(&two[2 * (k * s + 2)], &two.back(), 4) == 0);
          }
        }
      }
      // Four-argument two-vector form, strides 4 in and 5 out.
      std::vector<float> in(2 * 4 * n), out(2 * 5 * n, canary());
      for (int k = 0; k < n; ++k) {
        std::memcpy(&in[8 * k], &a[2 * k], 8);
        std::memcpy(&in[8 * k + 2], &b[2 * k], 8);
      }
      nuo_dft_codelet_c_table[dir][n - 1](in.data(), 4, out.data(), 5);
      for (int k = 0; k < n; ++k) {
        EXPECT_TRUE(same(&out[10 * k], &ya[2 * k], 2));
        EXPECT_TRUE(same(&out[10 * k + 2], &yb[2 * k], 2));
        EXPECT_TRUE(std::memcmp(&out[10 * k + 4], &out.back(), 4) == 0);
      }
      // Impulse at 1 in vector 0, zeros in vector 1.
      std::vector<float> imp(2 * n, 0.0f), zero(2 * n, 0.0f);
      imp[n > 1 ? 2 : 0] = 1.0f;
      const std::vector<float> r = run_counted(n, dir, 2, imp, zero, 2, false);
      for (int k = 0; k < n; ++k) {
        EXPECT_EQ(r[2 * (2 * k + 1)], 0.0f);
        EXPECT_EQ(r[2 * (2 * k + 1) + 1], 0.0f);
        const double ang = (dir ? 2 : -2) * M_PI * (n > 1 ? k : 0) / n;
        EXPECT_NEAR(r[4 * k], std::cos(ang), 4e-7);
        EXPECT_NEAR(r[4 * k + 1], std::sin(ang), 4e-7);
      }
    }
}

// Backward is conj of forward of conj, bit for bit; lengths 1 and 2 are one
// member for both rows; the second names are the same routines.
TEST(CodeletC, DirectionsAndNames) {
  for (int n : kLengths) {
    const std::vector<float> x = random_vector(n, 99u + n);
    std::vector<float> xc = x, f(2 * n), b(2 * n);
    for (int j = 0; j < n; ++j) xc[2 * j + 1] = -xc[2 * j + 1];
    nuo_dft_codelet_c_unit_table[0][n - 1](xc.data(), f.data());
    nuo_dft_codelet_c_unit_table[1][n - 1](x.data(), b.data());
    for (int k = 0; k < n; ++k) f[2 * k + 1] = -f[2 * k + 1];
    EXPECT_TRUE(same(f.data(), b.data(), 2 * n)) << n;
    for (int dir = 0; dir < 2; ++dir) {
      EXPECT_EQ(nuo_dft_ccol_table[dir][n - 1], nuo_dft_codelet_c_multi_table[dir][n - 1]);
      EXPECT_EQ(nuo_dft_cpair_table[dir][n - 1], nuo_dft_codelet_c_table[dir][n - 1]);
    }
  }
  for (int n : {1, 2}) {
    EXPECT_EQ(nuo_dft_codelet_c_multi_table[0][n - 1], nuo_dft_codelet_c_multi_table[1][n - 1]);
    EXPECT_EQ(nuo_dft_codelet_c_table[0][n - 1], nuo_dft_codelet_c_table[1][n - 1]);
  }
  EXPECT_EQ(&nuo_dft_ccol_fwd5_s, &nuo_dft_codelet_c_multi_fwd_5);
  EXPECT_EQ(&nuo_dft_ccol_bwd32_s, &nuo_dft_codelet_c_multi_bwd_32);
  EXPECT_EQ(&nuo_dft_ccol_1_s, &nuo_dft_codelet_c_multi_1);
  EXPECT_EQ(&nuo_dft_cpair_fwd6_s, &nuo_dft_codelet_c_fwd_6);
  EXPECT_EQ(&nuo_dft_cpair_2_s, &nuo_dft_codelet_c_2);
  EXPECT_EQ(nuo_dft_codelet_c_table[0][0], &nuo_dft_cpair_1_s);
}

}  // namespace
