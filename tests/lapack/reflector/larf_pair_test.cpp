// The fused reflector-pair kernels against the two reflectors applied one after
// the other in long double, for every row blocking (1, 3, 4, 7, 13, 16, 24, 45
// rows), orders 2 and 6, one tau zero; rows past the block and the column
// past the window are untouched.
#include "lapack/lapack_test_util.h"
#include "lapack/reflector/reflector.h"

namespace {

using namespace lapack_test;

// C := C*(I - t*x*x**H) on rows 0..rows-1, columns 0..w-1 of a long-double copy.
void apply_ld(std::vector<CLD> &c, int64_t ldc, int64_t rows, const std::vector<CLD> &x, CLD t) {
  // Each row finishes its sum w before any of its entries change; with the two inner loops merged,
  // later terms would read updated values. The length of x sets how many columns take part, and
  // its unit entry is stored explicitly.
  for (int64_t i = 0; i < rows; ++i) {
    CLD w = 0;
    for (size_t j = 0; j < x.size(); ++j) w += c[i + j * ldc] * x[j];
    for (size_t j = 0; j < x.size(); ++j) c[i + j * ldc] -= t * w * std::conj(x[j]);
  }
}

// With 0 rows the leading dimension is 1 and row 0 is itself the guard row, so the exact check
// then covers the whole buffer.
const int64_t kRows[] = {0, 1, 3, 4, 7, 13, 16, 24, 45};

TEST(ReflectorPair, DoubleRealEqualsTwoSequentialReflectors) {
  std::mt19937_64 g(118);
  for (int64_t m : {2, 6}) {
    for (int64_t n : kRows) {
      for (int zero_tau = 0; zero_tau < 3; ++zero_tau) {
        // One spare row per column and one column past the m + 1 that the reflectors span act as
        // guards.
        const int64_t ldc = n + 1, ldv = m + 1;
        std::vector<double> v = random_vector<double>(g, 2 * ldv);
        if (zero_tau == 1) v[0] = 0;    // tauB
        if (zero_tau == 2) v[ldv] = 0;  // tauA
        const std::vector<double> c0 = random_vector<double>(g, ldc * (m + 2));
        std::vector<double> c = c0;
        nuo_lapack_dlarf_kern(c.data(), v.data(), &m, &n, &ldc, &ldv);
        std::vector<CLD> want(c0.size());
        for (size_t i = 0; i < c0.size(); ++i) want[i] = c0[i];
        // For m = 2, ldv is 3: xb = {0, 1, v[1]} and xa = {1, v[4], 0}, with the taus in v[0] and
        // v[3]. The units are implied, not read from v.
        std::vector<CLD> xb(m + 1, 0), xa(m + 1, 0);  // on columns 1..m+1
        xb[1] = 1;
        for (int64_t j = 2; j <= m; ++j) xb[j] = v[j - 1];
        xa[0] = 1;
        for (int64_t j = 1; j < m; ++j) xa[j] = v[ldv + j];
        // The order matters: both vectors are nonzero on columns 1..m-1, so the two reflectors do
        // not commute in general.
        apply_ld(want, ldc, n, xb, v[0]);
        apply_ld(want, ldc, n, xa, v[ldv]);
        for (size_t i = 0; i < c.size(); ++i)
          EXPECT_LE(std::abs(c[i] - want[i].real()), 16 * m * elem<double>::eps) << "m=" << m << " n=" << n;
        for (int64_t j = 0; j < m + 2; ++j) EXPECT_EQ(c[n + j * ldc], c0[n + j * ldc]);  // row past n
        for (int64_t i = 0; i < ldc; ++i) EXPECT_EQ(c[i + (m + 1) * ldc], c0[i + (m + 1) * ldc]);
      }
    }
  }
}

TEST(ReflectorPair, DoubleComplexEqualsTwoSequentialReflectors) {
  std::mt19937_64 g(204);
  // The roles of the names swap here: n is the order and m the row count, passed in the same
  // positions as before.
  for (int64_t n : {2, 6}) {
    for (int64_t m : kRows) {
      for (int zero_tau = 0; zero_tau < 3; ++zero_tau) {
        const int64_t ldc = m + 1, d = n + 2;
        // For n = 2, d is 4 and p has 6 elements: u = {0, 1, p[1]}, v = {1, p[5], 0}. The last
        // tail entry is the last element of p.
        std::vector<nuo_complex16> p = random_vector<nuo_complex16>(g, d + n);
        if (zero_tau == 1) p[0] = {0, 0};  // tau_u
        if (zero_tau == 2) p[d] = {0, 0};  // tau_v
        const std::vector<nuo_complex16> c0 = random_vector<nuo_complex16>(g, ldc * (n + 2));
        std::vector<nuo_complex16> c = c0;
        nuo_lapack_zlarf_kern(c.data(), p.data(), &n, &m, &ldc, &d);
        std::vector<CLD> want(c0.size());
        for (size_t i = 0; i < c0.size(); ++i) want[i] = ld(c0[i]);
        std::vector<CLD> u(n + 1, 0), v(n + 1, 0);  // on columns 1..n+1
        u[1] = 1;
        for (int64_t k = 3; k <= n + 1; ++k) u[k - 1] = ld(p[k - 2]);
        v[0] = 1;
        for (int64_t k = 2; k <= n; ++k) v[k - 1] = ld(p[d + k - 1]);
        // The stored taus are conjugated here because apply_ld uses t as given and conjugates only
        // the vector.
        apply_ld(want, ldc, m, u, std::conj(ld(p[0])));
        apply_ld(want, ldc, m, v, std::conj(ld(p[d])));
        for (size_t i = 0; i < c.size(); ++i)
          EXPECT_LE(mag(ld(c[i]) - want[i]), 32 * n * elem<nuo_complex16>::eps) << "n=" << n << " m=" << m;
        // The guards are compared bit for bit, since the tolerance above would let a tiny change
        // through.
        for (int64_t j = 0; j < n + 2; ++j) EXPECT_TRUE(same_bits(c[m + j * ldc], c0[m + j * ldc]));
        for (int64_t i = 0; i < ldc; ++i) EXPECT_TRUE(same_bits(c[i + (n + 1) * ldc], c0[i + (n + 1) * ldc]));
      }
    }
  }
}

}  // namespace
