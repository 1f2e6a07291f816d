// Complex double codelets of lengths 1 to 16 and 32, strided and contiguous:
// against the long-double transform, bit for bit against the generator's
// simulated outputs, and the exact relations between forms, directions,
// strides and placements.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "dft/codelets/codelet_z.h"
#include "kit.h"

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
