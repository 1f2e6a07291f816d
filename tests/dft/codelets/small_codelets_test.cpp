// Small complete transforms of complex data, in one test program unit:
// - the complex double codelets of lengths 1 to 16 and 32 (strided and
//   contiguous): against the long-double transform, bit for bit against the
//   generator's simulated outputs, and the exact relations between forms,
//   directions, strides and placements;
// - the complex single codelets in their counted, two-vector and contiguous
//   forms and under their second names: accuracy, generator bits, and exactly
//   which bytes each form reads and writes;
// - the single complex whole transforms of lengths 2 and 4 (scale on the
//   inputs, then the butterflies), the strided float scaling routine, and the
//   public interface's use of the kernels through the small selectors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "dft/codelets/codelet_c.h"
#include "dft/codelets/codelet_z.h"
#include "dft/codelets/small_c_s.h"
#include "dft/primitives/fft_reference.h"
#include "kit.h"
#include "nuo/nuo.h"

namespace zcodelets {
namespace {

const int kLengths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 32};

bool same(const double *a, const double *b, size_t doubles) { return std::memcmp(a, b, 8 * doubles) == 0; }

// Runs the strided member of n, direction dir, from x (n points) with input
// stride is and output stride os into a guarded buffer, checks that nothing
// between or around the output points changed, and returns the n outputs.
std::vector<double> run_strided(int n, int dir, const std::vector<double> &x, int64_t is, int64_t os) {
  const int64_t ai = is < 0 ? -is : is, ao = os < 0 ? -os : os;
  std::vector<double> in(2 * (n * ai + 2), 7.25), out(2 * (n * ao + 2), kit::canary());
  const int64_t i0 = 1 + (is < 0 ? (n - 1) * ai : 0), o0 = 1 + (os < 0 ? (n - 1) * ao : 0);
  for (int j = 0; j < n; ++j) {
    in[2 * (i0 + j * is)] = x[2 * j];
    in[2 * (i0 + j * is) + 1] = x[2 * j + 1];
  }
  const std::vector<double> in_before = in;
  nuo_dft_codelet_z_table[dir][n - 1](in.data() + 2 * i0, is, out.data() + 2 * o0, os);
  EXPECT_TRUE(in == in_before);
  std::vector<double> y(2 * n);
  std::vector<bool> hit(out.size() / 2, false);
  for (int k = 0; k < n; ++k) {
    const int64_t p = o0 + k * os;
    hit[p] = true;
    y[2 * k] = out[2 * p];
    y[2 * k + 1] = out[2 * p + 1];
  }
  for (size_t p = 0; p < hit.size(); ++p)
    if (!hit[p]) {
      EXPECT_TRUE(kit::same_bits(out[2 * p], kit::canary()) && kit::same_bits(out[2 * p + 1], kit::canary()))
          << "n=" << n << " point " << p << " touched";
    }
  return y;
}

// Every member against the long-double transform, and bit for bit against the
// generator's simulation of its operation list on the probe input.
TEST(CodeletZ, ReferenceAndGeneratorBits) {
  int64_t at = 0;
  for (int n : kLengths) {
    for (int dir = 0; dir < 2; ++dir) {
      SCOPED_TRACE(testing::Message() << "n=" << n << " dir=" << dir);
      const double *probe = &nuo_dft_codelet_z_probe_in[at][0];
      std::vector<double> y(2 * n);
      nuo_dft_codelet_z_unit_table[dir][n - 1](probe, y.data());
      EXPECT_TRUE(same(y.data(), &nuo_dft_codelet_z_probe_out[dir][at][0], 2 * n));
      for (uint32_t seed : {1u, 2u}) {
        const std::vector<double> x = kit::random_vectors(n, 1, seed + 10 * n)[0];
        nuo_dft_codelet_z_unit_table[dir][n - 1](x.data(), y.data());
        EXPECT_LE(kit::vector_error_units(x, y, n, dir == 1), 4.0);
      }
    }
    at += n;
  }
}

// Strided with strides 1 equals the contiguous form; backward is conj of
// forward of conj; other strides (negative too) give the same bits and touch
// only the addressed points; in place equals out of place.
TEST(CodeletZ, FormsDirectionsStridesPlacement) {
  for (int n : kLengths) {
    SCOPED_TRACE(testing::Message() << "n=" << n);
    const std::vector<double> x = kit::random_vectors(n, 1, 77u + n)[0];
    std::vector<double> xc = x;
    for (int j = 0; j < n; ++j) xc[2 * j + 1] = -xc[2 * j + 1];
    for (int dir = 0; dir < 2; ++dir) {
      std::vector<double> unit(2 * n);
      nuo_dft_codelet_z_unit_table[dir][n - 1](x.data(), unit.data());
      const std::vector<double> s11 = run_strided(n, dir, x, 1, 1);
      EXPECT_TRUE(same(s11.data(), unit.data(), 2 * n));
      const int64_t strides[][2] = {{3, 2}, {-1, 1}, {2, -3}, {-4, -1}};
      for (const auto &st : strides) EXPECT_TRUE(same(run_strided(n, dir, x, st[0], st[1]).data(), unit.data(), 2 * n));
      std::vector<double> ip = x;
      nuo_dft_codelet_z_table[dir][n - 1](ip.data(), 1, ip.data(), 1);
      EXPECT_TRUE(same(ip.data(), unit.data(), 2 * n));
      std::vector<double> ip3(6 * n, 1.5);
      for (int j = 0; j < n; ++j) ip3[6 * j] = x[2 * j], ip3[6 * j + 1] = x[2 * j + 1];
      nuo_dft_codelet_z_table[dir][n - 1](ip3.data(), 3, ip3.data(), 3);
      for (int k = 0; k < n; ++k) {
        EXPECT_TRUE(same(&ip3[6 * k], &unit[2 * k], 2));
        EXPECT_EQ(ip3[6 * k + 2], 1.5);
      }
    }
    std::vector<double> f(2 * n), b(2 * n);
    nuo_dft_codelet_z_unit_table[0][n - 1](xc.data(), f.data());
    nuo_dft_codelet_z_unit_table[1][n - 1](x.data(), b.data());
    for (int k = 0; k < n; ++k) f[2 * k + 1] = -f[2 * k + 1];
    EXPECT_TRUE(same(f.data(), b.data(), 2 * n));
  }
  // Lengths 1 and 2 are one routine for both directions; 17 to 31 are empty.
  for (int n : {1, 2}) EXPECT_EQ(nuo_dft_codelet_z_table[0][n - 1], nuo_dft_codelet_z_table[1][n - 1]);
  for (int n = 17; n <= 31; ++n) EXPECT_EQ(nuo_dft_codelet_z_table[0][n - 1], nullptr);
}

}  // namespace
}  // namespace zcodelets


namespace ccodelets {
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
}  // namespace ccodelets


namespace smallc {
namespace {

using LD = long double;
using Kernel = int32_t (*)(void *, void *, nuo_dft_descriptor *, void *);

struct Case {
  int n;
  bool fwd;
  Kernel k;
};
const Case kCases[] = {{2, true, nuo_dft_complex_small_fwd2_s},
                       {2, false, nuo_dft_complex_small_bwd2_s},
                       {4, true, nuo_dft_complex_small_fwd4_s},
                       {4, false, nuo_dft_complex_small_bwd4_s}};

bool same_bits(float a, float b) { return std::memcmp(&a, &b, 4) == 0; }

// The kernels' fixed order in float: every input times s (unless s == 1),
// then the length-2 or length-4 butterflies.
std::vector<float> emulate(const float *x, int n, bool fwd, float s) {
  std::vector<float> v(x, x + 2 * n), y(2 * n);
  if (!(s == 1.0f))
    for (float &e : v) e = s * e;
  if (n == 2) return {v[0] + v[2], v[1] + v[3], v[0] - v[2], v[1] - v[3]};
  const float ar = v[0] + v[4], ai = v[1] + v[5], br = v[0] - v[4], bi = v[1] - v[5];
  const float er = v[2] + v[6], ei = v[3] + v[7], dr = v[2] - v[6], di = v[3] - v[7];
  y[0] = ar + er, y[1] = ai + ei, y[4] = ar - er, y[5] = ai - ei;
  if (fwd) {  // y1 = b - i d, y3 = b + i d
    y[2] = br + di, y[3] = bi - dr, y[6] = br - di, y[7] = bi + dr;
  } else {
    y[2] = br - di, y[3] = bi + dr, y[6] = br + di, y[7] = bi - dr;
  }
  return y;
}

nuo_dft_descriptor record_with(float fs, float bs) {
  nuo_dft_descriptor r{};
  r.forward_scale_f = fs;
  r.backward_scale_f = bs;
  return r;
}

// Long-double transform of one vector, times s.
std::vector<LD> reference(const float *x, int n, bool fwd, LD s) {
  std::vector<LD> xr(n), xi(n), yr, yi, y(2 * n);
  for (int j = 0; j < n; ++j) xr[j] = x[2 * j], xi[j] = fwd ? x[2 * j + 1] : -LD(x[2 * j + 1]);
  fftref::dft(xr, xi, yr, yi);
  for (int k = 0; k < n; ++k) y[2 * k] = s * yr[k], y[2 * k + 1] = s * (fwd ? yi[k] : -yi[k]);
  return y;
}

// Against the long-double transform and bit for bit against the emulation,
// out of place (neighbours untouched) and in place, for scales 1, 0.5 and
// one where s (x0 + x1) and s x0 + s x1 round differently.
TEST(SmallComplexSingle, KernelsMatchReferenceAndFixedOrder) {
  const float inputs[8] = {1.0f, 0.25f, 3.0f, -1.5f, -0.75f, 2.0f, 0.125f, -3.0f};
  // 1 + 2^-23 times (1 + 2^-23, 1): the scaled inputs round, their sum
  // differs from the rounded scaled sum.
  const float eps = std::numeric_limits<float>::epsilon();
  const float tricky[8] = {1.0f + eps, 1.0f, 1.0f, 1.0f + eps, 1.0f + 2 * eps, 0.5f, 1.0f, 0.75f};
  for (const Case &c : kCases)
    for (float s : {1.0f, 0.5f, 1.0f + eps, 3.0f})
      for (const float *x : {inputs, tricky}) {
        SCOPED_TRACE(testing::Message() << "n=" << c.n << " fwd=" << c.fwd << " s=" << s);
        nuo_dft_descriptor r = c.fwd ? record_with(s, 7.0f) : record_with(7.0f, s);
        float out[12];
        for (float &e : out) e = -99.0f;
        float in[8];
        std::memcpy(in, x, sizeof in);
        ASSERT_EQ(c.k(in, out + 2, &r, nullptr), 0);
        const std::vector<float> want = emulate(x, c.n, c.fwd, s);
        const std::vector<LD> ref = reference(x, c.n, c.fwd, s);
        for (int i = 0; i < 2 * c.n; ++i) {
          EXPECT_TRUE(same_bits(out[2 + i], want[i])) << i;
          EXPECT_NEAR(out[2 + i], double(ref[i]), 8 * eps * std::fabs(s) * 8) << i;
        }
        EXPECT_EQ(out[0], -99.0f);
        EXPECT_EQ(out[1], -99.0f);
        EXPECT_EQ(out[2 + 2 * c.n], -99.0f);
        EXPECT_EQ(0, std::memcmp(in, x, sizeof in));  // source untouched
        ASSERT_EQ(c.k(in, in, &r, nullptr), 0);
        EXPECT_EQ(0, std::memcmp(in, out + 2, 8 * c.n));  // in place
      }
  // The tricky case shows the scale goes on the inputs: s*(x0 + x1) rounds
  // differently from s*x0 + s*x1 for the real part of y0.
  const float s = 1.0f + eps;
  const float before = s * (tricky[0] + tricky[2]), after = s * tricky[0] + s * tricky[2];
  ASSERT_NE(before, after);
  nuo_dft_descriptor r = record_with(s, s);
  float y[4];
  nuo_dft_complex_small_fwd2_s(const_cast<float *>(tricky), y, &r, nullptr);
  EXPECT_EQ(y[0], after);
}

// Impulses, a NaN scale, and equal scales giving equal length-2 results.
TEST(SmallComplexSingle, ImpulsesNaNAndDirections) {
  float x[8] = {0, 0, 1, 0, 0, 0, 0, 0}, y[8];
  nuo_dft_descriptor r = record_with(1.0f, 1.0f);
  nuo_dft_complex_small_fwd4_s(x, y, &r, nullptr);
  const float wf[8] = {1, 0, 0, -1, -1, 0, 0, 1};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(y[i], wf[i]) << i;
  nuo_dft_complex_small_bwd4_s(x, y, &r, nullptr);
  const float wb[8] = {1, 0, 0, 1, -1, 0, 0, -1};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(y[i], wb[i]) << i;

  const float q[4] = {0.3f, -1.7f, 2.9f, 0.01f};
  float yf[4], yb[4];
  r = record_with(0.37f, 0.37f);
  nuo_dft_complex_small_fwd2_s(const_cast<float *>(q), yf, &r, nullptr);
  nuo_dft_complex_small_bwd2_s(const_cast<float *>(q), yb, &r, nullptr);
  EXPECT_EQ(0, std::memcmp(yf, yb, sizeof yf));

  r = record_with(std::nanf(""), std::nanf(""));
  for (const Case &c : kCases) {
    float in[8] = {1, 2, 3, 4, 5, 6, 7, 8}, out[8];
    c.k(in, out, &r, nullptr);
    for (int i = 0; i < 2 * c.n; ++i) EXPECT_TRUE(std::isnan(out[i])) << c.n << " " << i;
  }
}

// Selector names and kernel names are one routine each.
TEST(SmallComplexSingle, SelectorNamesAreTheKernels) {
  EXPECT_EQ(&nuo_dft_ccodelet_c_f2, &nuo_dft_complex_small_fwd2_s);
  EXPECT_EQ(&nuo_dft_ccodelet_c_b2, &nuo_dft_complex_small_bwd2_s);
  EXPECT_EQ(&nuo_dft_ccodelet_c_f4, &nuo_dft_complex_small_fwd4_s);
  EXPECT_EQ(&nuo_dft_ccodelet_c_b4, &nuo_dft_complex_small_bwd4_s);
}

// Strided scaling: exactly the addressed elements change, each to alpha * x
// (one float product), whatever the alignment, length or stride.
void check_scale(int64_t n, int64_t inc, size_t byte_offset) {
  SCOPED_TRACE(testing::Message() << "n=" << n << " inc=" << inc << " offset=" << byte_offset);
  const int64_t span = 64 + (n > 0 ? (n - 1) * (inc < 0 ? -inc : inc) + 1 : 1);
  std::vector<float> base(static_cast<size_t>(span) + 8);
  char *raw = reinterpret_cast<char *>(base.data()) + byte_offset;
  std::vector<float> before(static_cast<size_t>(span));
  for (int64_t i = 0; i < span; ++i) before[i] = 0.1f * float(i % 37) - 1.3f;
  std::memcpy(raw, before.data(), 4 * span);
  const int64_t start = inc < 0 ? 32 + (n - 1) * -inc : 32;  // element index of x
  float *x = reinterpret_cast<float *>(raw + 4 * start);
  const float alpha = 1.0f / 3.0f;
  nuo_dft_scale_strided_s(&n, &alpha, x, &inc);
  std::vector<float> after(static_cast<size_t>(span));
  std::memcpy(after.data(), raw, 4 * span);
  std::vector<float> want = before;
  if (n > 0) {
    if (inc == 0) {
      want[start] = alpha * before[start];
    } else {
      for (int64_t i = 0; i < n; ++i) want[start + i * inc] = alpha * before[start + i * inc];
    }
  }
  for (int64_t i = 0; i < span; ++i) ASSERT_TRUE(same_bits(after[i], want[i])) << i;
}

TEST(SmallComplexSingle, ScaleStrided) {
  for (int64_t n : {0, -1, -5}) check_scale(n, 1, 0);
  for (size_t off : {0, 4, 8, 12, 1, 2})
    for (int64_t n = 1; n <= 20; ++n) check_scale(n, 1, off);
  for (int64_t inc : {3, -1, -3, 0, 2})
    for (int64_t n : {1, 2, 5, 8, 13}) check_scale(n, inc, 4);
}

// ---- public interface -----------------------------------------------------------

struct Handle {
  nuo_dft_handle h = nullptr;
  ~Handle() {
    if (h != nullptr) nuo_dft_api_free(&h);
  }
};

std::vector<float> random_floats(size_t m, uint32_t seed) {
  std::vector<float> v(m);
  for (auto &e : v) {
    seed = seed * 1664525u + 1013904223u;
    e = float(int32_t(seed >> 12) % 2048) / 1024.0f;
  }
  return v;
}

// Long-double rank-2 transform of an n0 x n1 array (dimension 1 fastest).
std::vector<LD> reference_2d(const std::vector<float> &x, int n0, int n1, bool fwd, LD s) {
  const LD pi = acosl(-1.0L), sg = fwd ? -1.0L : 1.0L;
  std::vector<LD> y(2 * n0 * n1);
  for (int k0 = 0; k0 < n0; ++k0)
    for (int k1 = 0; k1 < n1; ++k1) {
      LD re = 0, im = 0;
      for (int j0 = 0; j0 < n0; ++j0)
        for (int j1 = 0; j1 < n1; ++j1) {
          const LD a = sg * 2 * pi * ((LD(j0 * k0) / n0) + (LD(j1 * k1) / n1));
          const LD c = cosl(a), sn = sinl(a), xr = x[2 * (j0 * n1 + j1)], xi = x[2 * (j0 * n1 + j1) + 1];
          re += xr * c - xi * sn;
          im += xr * sn + xi * c;
        }
      y[2 * (k0 * n1 + k1)] = s * re;
      y[2 * (k0 * n1 + k1) + 1] = s * im;
    }
  return y;
}

// Lengths 2 and 4 commit with the kernels in their records (no primitives),
// rank 1 and as one dimension of rank 2, in place and not, and agree with
// the reference in both directions with the user's scales.
TEST(SmallComplexSingle, PublicInterfaceUsesTheKernels) {
  struct Shape {
    int rank;
    int64_t n[2];
  };
  const Shape shapes[] = {{1, {2, 1}}, {1, {4, 1}}, {2, {4, 3}}, {2, {5, 2}}, {2, {4, 2}}};
  for (const Shape &sh : shapes)
    for (bool in_place : {false, true}) {
      SCOPED_TRACE(testing::Message() << sh.n[0] << "x" << sh.n[1] << " rank " << sh.rank << " ip " << in_place);
      Handle h;
      if (sh.rank == 1)
        ASSERT_EQ(nuo_dft_api_create_s_1d(&h.h, NUO_DFT_COMPLEX, sh.n[0]), 0);
      else
        ASSERT_EQ(nuo_dft_api_create_s_md(&h.h, NUO_DFT_COMPLEX, 2, sh.n), 0);
      nuo_dft_api_set_value(h.h, NUO_DFT_PLACEMENT, in_place ? NUO_DFT_INPLACE : NUO_DFT_NOT_INPLACE);
      nuo_dft_api_set_value(h.h, NUO_DFT_FORWARD_SCALE, 0.5);
      nuo_dft_api_set_value(h.h, NUO_DFT_BACKWARD_SCALE, 0.25);
      ASSERT_EQ(nuo_dft_api_commit(h.h), 0);
      int small = 0;
      for (nuo_dft_descriptor *r = h.h; r != nullptr; r = r->next_record) {
        if (r->length == 2) {
          EXPECT_EQ(r->complex_forward_s, &nuo_dft_complex_small_fwd2_s);
          EXPECT_EQ(r->complex_backward_s, &nuo_dft_complex_small_bwd2_s);
        } else if (r->length == 4) {
          EXPECT_EQ(r->complex_forward_s, &nuo_dft_complex_small_fwd4_s);
          EXPECT_EQ(r->complex_backward_s, &nuo_dft_complex_small_bwd4_s);
        } else {
          continue;
        }
        EXPECT_EQ(r->primitives_path, 0);
        ++small;
      }
      EXPECT_GE(small, 1);
      const int n0 = int(sh.n[0]), n1 = sh.rank == 1 ? 1 : int(sh.n[1]), m = n0 * n1;
      const std::vector<float> x = random_floats(2 * m, 17u * m + in_place);
      for (bool fwd : {true, false}) {
        std::vector<float> a = x, b(2 * m, 0.0f);
        const int32_t st = in_place ? (fwd ? nuo_dft_api_compute_forward(h.h, a.data())
                                           : nuo_dft_api_compute_backward(h.h, a.data()))
                                    : (fwd ? nuo_dft_api_compute_forward(h.h, a.data(), b.data())
                                           : nuo_dft_api_compute_backward(h.h, a.data(), b.data()));
        ASSERT_EQ(st, 0);
        const std::vector<float> &y = in_place ? a : b;
        const std::vector<LD> ref = reference_2d(x, n0, n1, fwd, fwd ? 0.5L : 0.25L);
        const double tol = 1e-5 * std::sqrt(double(m)) * 4;
        for (int i = 0; i < 2 * m; ++i) EXPECT_NEAR(y[i], double(ref[i]), tol) << (fwd ? "fwd " : "bwd ") << i;
      }
    }
}

// Single split storage applies its scale to both arrays after the
// primitives' transform (the strided scaling routine), rank 1.
TEST(SmallComplexSingle, SplitStorageScaled) {
  const int n = 6;
  Handle h;
  ASSERT_EQ(nuo_dft_api_create_s_1d(&h.h, NUO_DFT_COMPLEX, n), 0);
  nuo_dft_api_set_value(h.h, NUO_DFT_COMPLEX_STORAGE, NUO_DFT_REAL_REAL);
  nuo_dft_api_set_value(h.h, NUO_DFT_FORWARD_SCALE, 1.0 / 3.0);
  ASSERT_EQ(nuo_dft_api_commit(h.h), 0);
  const std::vector<float> x = random_floats(2 * n, 5u);
  std::vector<float> re(n), im(n);
  for (int j = 0; j < n; ++j) re[j] = x[2 * j], im[j] = x[2 * j + 1];
  ASSERT_EQ(nuo_dft_api_compute_forward(h.h, re.data(), im.data()), 0);
  const std::vector<LD> ref = reference_2d(x, n, 1, true, 1.0L / 3);
  for (int k = 0; k < n; ++k) {
    EXPECT_NEAR(re[k], double(ref[2 * k]), 2e-6) << k;
    EXPECT_NEAR(im[k], double(ref[2 * k + 1]), 2e-6) << k;
  }
}

}  // namespace
}  // namespace smallc
