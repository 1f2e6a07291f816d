// The small real Jacobi SVD: U*diag(s)*VT = A with orthogonal factors and
// sorted non-negative values against long double, the fixed-order bodies
// against the by-value routine bit for bit, the job letters, the worked
// values (a diagonal block sorted by permutation, -0 kept, ties to the
// smallest index) and convergence on ill-conditioned matrices.
#include "lapack/small/gesvd_jacobi.h"
#include "lapack/small/gesvd_jacobi_z.h"
#include "lapack/small/gesvj2_c.h"
#include "lapack/small/small_test_util.h"

namespace {

using namespace small_test;

// Runs the Jacobi SVD entry points on random, graded and hand-made matrices and checks the results
// from outside. Thin wrappers choose the precision, and each test keeps a copy of the input
// because the routines overwrite A with the diagonalised block. Products U*diag(s)*VT are then
// formed in long double and compared with that copy, under bounds that scale with the order, the
// rounding unit and the largest entry. Bit comparisons tie different entry points together. Real
// tests come first, as typed tests, then double complex, then single complex, each group with its
// own wrapper.
template <class R>
void svd_f77(char ju, char jv, int64_t m, int64_t n, R *a, int64_t lda, R *s, int64_t ncolu, R *u, int64_t ldu,
             int64_t nrowvt, R *vt, int64_t ldvt, nuo_int *info) {
  // The choice must be made at compile time: with an ordinary if, the branch for the other
  // precision would still be compiled and would reject an R pointer of the wrong type.
  if constexpr (std::is_same_v<R, double>)
    nuo_lapack_dgesvd_jacobi_small_f77(&ju, &jv, &m, &n, a, &lda, s, &ncolu, u, &ldu, &nrowvt, vt, &ldvt, nullptr,
                                       nullptr, info);
  else
    nuo_lapack_sgesvd_jacobi_small_f77(&ju, &jv, &m, &n, a, &lda, s, &ncolu, u, &ldu, &nrowvt, vt, &ldvt, nullptr,
                                       nullptr, info);
}
// Takes the same arguments in the same order as svd_f77, so a test can swap one for the other;
// here the scalars go by value and the two null arguments drop out.
template <class R>
void svd_value(char ju, char jv, int64_t m, int64_t n, R *a, int64_t lda, R *s, int64_t ncolu, R *u, int64_t ldu,
               int64_t nrowvt, R *vt, int64_t ldvt, nuo_int *info) {
  if constexpr (std::is_same_v<R, double>)
    nuo_lapack_dgesvd_jacobi_small(ju, jv, m, n, a, lda, s, ncolu, u, ldu, nrowvt, vt, ldvt, info);
  else
    nuo_lapack_sgesvd_jacobi_small(ju, jv, m, n, a, lda, s, ncolu, u, ldu, nrowvt, vt, ldvt, info);
}

template <class R>
class SmallSvd : public ::testing::Test {};
using Types = ::testing::Types<float, double>;
// Instantiates every SmallSvd test once for float and once for double, with TypeParam as the
// element type.
TYPED_TEST_SUITE(SmallSvd, Types);

struct Shape {
  int64_t m, n;
};

// Only the leading nn x nn block, nn = min(m, n), is factored. For a 3 x 5 input the test rebuilds
// the 3 x 3 block and expects columns 3 and 4 of A to come back unchanged, so this is not the SVD
// of the whole rectangle.
TYPED_TEST(SmallSvd, FactorsReproduceTheBlock) {
  using R = TypeParam;
  std::mt19937_64 g(91);
  std::vector<Shape> shapes;
  for (int64_t n = 1; n <= 8; ++n) shapes.push_back({n, n});
  for (Shape s : {Shape{3, 5}, Shape{5, 3}, Shape{2, 6}, Shape{6, 2}, Shape{4, 3}}) shapes.push_back(s);
  for (const Shape sh : shapes) {
    for (int rep = 0; rep < 4; ++rep) {
      // One spare row per column makes lda differ from m, so a routine that confuses the two, or
      // writes below row m-1, changes entries checked at the end of the loop.
      const int64_t m = sh.m, n = sh.n, nn = std::min(m, n), lda = m + 1;
      const std::vector<R> a0 = random_matrix<R>(g, m, n, lda, false);
      // No singular value can be -7, so the extra slot s[nn] shows a write past the end. The same
      // fill in U and VT proves that 'Y' sets the entries itself, including those expected to be
      // zero.
      std::vector<R> a = a0, s(nn + 1, R(-7)), u(m * m, R(-7)), vt(n * n, R(-7));
      nuo_int info = -1;
      // info starts at -1, so the zero expected next must have been written by the call.
      svd_f77<R>('Y', 'Y', m, n, a.data(), lda, s.data(), m, u.data(), m, n, vt.data(), n, &info);
      EXPECT_EQ(info, 0);
      EXPECT_EQ(s[nn], R(-7));
      for (int64_t i = 0; i < nn; ++i) {
        EXPECT_GE(s[i], R(0));
        if (i > 0) {
          EXPECT_LE(s[i], s[i - 1]);
        }
        // The sorted values are also left on the diagonal of A, and both places must hold exactly
        // the same number.
        EXPECT_EQ(s[i], a[i + i * lda]);
      }
      LD err = 0, amax = 0, orth = 0;
      for (int64_t i = 0; i < nn; ++i)
        for (int64_t j = 0; j < nn; ++j) {
          LD x = 0;
          // The cast on the first factor carries the whole product in long double, which keeps the
          // rounding of the check well below that of the result wherever long double is the wider
          // type. U has column stride m and VT column stride n.
          for (int64_t k = 0; k < nn; ++k) x += (LD)u[i + k * m] * s[k] * vt[k + j * n];
          err = std::max(err, std::fabs(x - a0[i + j * lda]));
          amax = std::max(amax, std::fabs((LD)a0[i + j * lda]));
        }
      for (int64_t i = 0; i < nn; ++i)
        for (int64_t j = 0; j < nn; ++j) {
          LD uu = 0, vv = 0;
          for (int64_t k = 0; k < m; ++k) uu += (LD)u[k + i * m] * u[k + j * m];
          for (int64_t k = 0; k < n; ++k) vv += (LD)vt[i + k * n] * vt[j + k * n];
          // The comparison i == j turns into 1 or 0, the entry of the identity. Columns of U are
          // summed over all m rows and rows of VT over all n columns, so stray values outside the
          // block would also show up here.
          orth = std::max({orth, std::fabs(uu - (i == j)), std::fabs(vv - (i == j))});
        }
      // The reconstruction error is absolute, so its bound carries amax; the orthogonality defect
      // has no scale. For a 3 x 5 input the factor is 64 * 3 = 192 rounding units.
      EXPECT_LE(err, 64 * nn * elem<R>::eps * amax) << m << "x" << n;
      EXPECT_LE(orth, 64 * nn * elem<R>::eps) << m << "x" << n;
      // Rows nn .. m-1 of U's first nn columns and columns nn .. n-1 of VT's first nn rows stay zero.
      for (int64_t j = 0; j < nn; ++j)
        for (int64_t i = nn; i < m; ++i) EXPECT_EQ(u[i + j * m], R(0));
      for (int64_t i = 0; i < nn; ++i)
        for (int64_t j = nn; j < n; ++j) EXPECT_EQ(vt[i + j * n], R(0));
      // Entries outside the block untouched.
      for (int64_t j = 0; j < n; ++j)
        for (int64_t i = 0; i < lda; ++i)
          if (i >= nn || j >= nn) {
            // Bits are compared rather than values, because == would accept a zero whose sign had
            // changed.
            EXPECT_TRUE(same_bits(a[i + j * lda], a0[i + j * lda]));
          }
    }
  }
}

// Each entry point gets its own copy of A, since both overwrite it. Even repetitions use a
// strengthened diagonal and odd ones a plain random matrix, so the bodies meet both small and
// large rotations.
TYPED_TEST(SmallSvd, BodiesEqualTheByValueRoutine) {
  using R = TypeParam;
  std::mt19937_64 g(92);
  for (int64_t n = 1; n <= 5; ++n) {
    for (int rep = 0; rep < 10; ++rep) {
      const std::vector<R> a0 = random_matrix<R>(g, n, n, n, rep % 2 == 0);
      std::vector<R> a1 = a0, a2 = a0, s1(n), s2(n), u1(n * n), u2(n * n), v1(n * n), v2(n * n);
      nuo_int info;
      svd_f77<R>('Y', 'Y', n, n, a1.data(), n, s1.data(), n, u1.data(), n, n, v1.data(), n, &info);
      svd_value<R>('Y', 'Y', n, n, a2.data(), n, s2.data(), n, u2.data(), n, n, v2.data(), n, &info);
      EXPECT_TRUE(same_bits(a1, a2) && same_bits(s1, s2) && same_bits(u1, u2) && same_bits(v1, v2)) << n;
    }
  }
}

// The first call, with 'Y' for both factors, provides the reference s, U and VT; each later call
// starts from a fresh copy of the same matrix and is held against it.
TYPED_TEST(SmallSvd, JobLetters) {
  using R = TypeParam;
  std::mt19937_64 g(93);
  const int64_t n = 4;
  const std::vector<R> a0 = random_matrix<R>(g, n, n, n, false);
  std::vector<R> a = a0, s(n), u(n * n), vt(n * n);
  nuo_int info;
  svd_f77<R>('Y', 'Y', n, n, a.data(), n, s.data(), n, u.data(), n, n, vt.data(), n, &info);
  // "N": U and VT not read (null); the same values.
  std::vector<R> b = a0, sb(n);
  // The leading dimensions stay valid although the pointers are null. Matching bits in A as well
  // as in s show that skipping the factors does not alter the rotations.
  svd_f77<R>('N', 'N', n, n, b.data(), n, sb.data(), n, nullptr, n, n, nullptr, n, &info);
  EXPECT_TRUE(same_bits(sb, s) && same_bits(b, a));
  // "y": accumulates into the identity passed in: the same bits as "Y".
  std::vector<R> c = a0, sc(n), uc(n * n, R(0)), vc(n * n, R(0));
  // The start has to be the identity: the routine multiplies into what it is given, and the zero
  // matrix would stay zero whatever the rotations were.
  for (int64_t i = 0; i < n; ++i) uc[i + i * n] = vc[i + i * n] = R(1);
  // Letter case matters. The second letter is a lowercase n, and vc is expected to end up equal to
  // vt, so it must accumulate just as 'y' does for U; uppercase 'N' is the letter used with a null
  // pointer.
  svd_f77<R>('y', 'n', n, n, c.data(), n, sc.data(), n, uc.data(), n, n, vc.data(), n, &info);
  EXPECT_TRUE(same_bits(uc, u) && same_bits(vc, vt));
  // "y" into an orthogonal U0: U0 times the accumulated transformation.
  std::vector<R> d = a0, sd(n), u0(n * n);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < n; ++i) u0[i + j * n] = u[j + i * n];  // U^T, orthogonal
  // The routine overwrites ud, while u0 is still needed below to form the expected product.
  std::vector<R> ud = u0;
  svd_f77<R>('y', 'N', n, n, d.data(), n, sd.data(), n, ud.data(), n, n, nullptr, n, &info);
  for (int64_t i = 0; i < n; ++i)
    for (int64_t j = 0; j < n; ++j) {
      // With u0 = U^T the expected product U^T * U is the identity up to rounding. Updating u0
      // step by step rounds differently from multiplying by the finished U, hence a tolerance
      // instead of a bit comparison.
      LD x = 0;
      for (int64_t k = 0; k < n; ++k) x += (LD)u0[i + k * n] * u[k + j * n];
      EXPECT_NEAR(ud[i + j * n], x, 64 * elem<R>::eps);
    }
  // m = 0 with "Y" still sets VT (nrowvt x n) to the identity.
  std::vector<R> v0(9, R(5)), sv(1, R(-1));
  // There are min(0, 3) = 0 singular values, so sv must keep its -1, and A may be null. The fill
  // of 5 in v0 shows that the identity is really written.
  svd_f77<R>('N', 'Y', 0, 3, nullptr, 1, sv.data(), 0, nullptr, 1, 3, v0.data(), 3, &info);
  EXPECT_EQ(info, 0);
  for (int64_t j = 0; j < 3; ++j)
    for (int64_t i = 0; i < 3; ++i) EXPECT_EQ(v0[i + j * 3], i == j ? R(1) : R(0));
  EXPECT_EQ(sv[0], R(-1));
}

TYPED_TEST(SmallSvd, WorkedValues) {
  using R = TypeParam;
  nuo_int info;
  // diag(1, 3, 2): no rotation, sorted by exchanges; U and VT permutations.
  for (int64_t order : {3, 6}) {
    const int64_t n = order;
    std::vector<R> a(n * n, R(0)), s(n), u(n * n), vt(n * n);
    // Order 3 gives the diagonal 1, 3, 2 and order 6 gives 1, 3, 2, 1, 1, 1; in both cases the
    // three leading sorted values are 3, 2, 1.
    for (int64_t i = 0; i < n; ++i) a[i + i * n] = R(i == 1 ? 3 : i == 2 ? 2 : 1);
    svd_f77<R>('Y', 'Y', n, n, a.data(), n, s.data(), n, u.data(), n, n, vt.data(), n, &info);
    EXPECT_EQ(s[0], R(3));
    EXPECT_EQ(s[1], R(2));
    EXPECT_EQ(s[2], R(1));
    // Exact comparison is possible because a matrix that is already diagonal needs only exchanges,
    // which do no arithmetic on the factors.
    for (int64_t k = 0; k < n * n; ++k) EXPECT_TRUE(u[k] == R(0) || u[k] == R(1));
    // The 3 moves from index 1 to position 0, so column 0 of U and row 0 of VT both pick out index
    // 1: U(1,0) = 1 and VT(0,1) = 1.
    EXPECT_EQ(u[1 + 0 * n], R(1));
    EXPECT_EQ(vt[0 + 1 * n], R(1));
  }
  // -0 on the diagonal stays -0, its U column keeps its sign; -2 is flipped.
  {
    // Storage is by columns, so the list reads A(0,0) = -0 and A(1,1) = -2.
    std::vector<R> a = {R(-0.0), R(0), R(0), R(-2)}, s(2), u(4), vt(4);
    svd_f77<R>('Y', 'Y', 2, 2, a.data(), 2, s.data(), 2, u.data(), 2, 2, vt.data(), 2, &info);
    EXPECT_EQ(s[0], R(2));
    // Both conditions are needed: the sign bit alone would accept a negative value, and == 0 alone
    // would accept +0.
    EXPECT_TRUE(std::signbit(s[1]) && s[1] == R(0));
    EXPECT_EQ(u[0 + 1 * 2], R(1));   // column of the -0 entry, moved to position 1, unchanged
    EXPECT_EQ(u[1 + 0 * 2], R(-1));  // column of -2 negated
  }
  // Ties go to the smallest index: diag(1, -2, 2) -> the entry at index 1 moves first.
  {
    std::vector<R> a = {R(1), R(0), R(0), R(0), R(-2), R(0), R(0), R(0), R(2)}, s(3), u(9), vt(9);
    svd_f77<R>('Y', 'Y', 3, 3, a.data(), 3, s.data(), 3, u.data(), 3, 3, vt.data(), 3, &info);
    EXPECT_EQ(s[0], R(2));
    // If the tie went to the last index instead, the 1 in row 0 of VT would sit in column 2. The
    // value s[0] = 2 cannot tell the two cases apart.
    EXPECT_EQ(vt[0 + 1 * 3], R(1));  // row 0 of VT came from index 1
  }
  // A symmetric 2 x 2 with equal diagonal: zeta = 0, so c2 = 1/sqrt(2) and
  // s2 = -1/sqrt(2) (the first column of VT).
  {
    // The eigenvalues of this matrix are 3 and -1, which gives the singular values 3 and 1
    // expected below.
    std::vector<R> a = {R(1), R(2), R(2), R(1)}, s(2), u(4), vt(4);
    svd_f77<R>('Y', 'Y', 2, 2, a.data(), 2, s.data(), 2, u.data(), 2, 2, vt.data(), 2, &info);
    const R c2 = R(1) / std::sqrt(R(2));
    // The magnitudes must match exactly, while the signs are left open by fabs.
    EXPECT_EQ(std::fabs(vt[0]), c2);
    EXPECT_EQ(std::fabs(vt[1]), c2);
    EXPECT_NEAR(s[0], 3, 8 * elem<R>::eps);
    EXPECT_NEAR(s[1], 1, 8 * elem<R>::eps);
  }
  // N = 2 takes one step only and comes out diagonal up to rounding.
  {
    // By columns this is the matrix with rows (1, 3) and (2, 4). Its determinant is 4 - 6 = -2, so
    // the singular values must multiply to 2.
    std::vector<R> a = {R(1), R(2), R(3), R(4)}, s(2);
    svd_f77<R>('N', 'N', 2, 2, a.data(), 2, s.data(), 2, nullptr, 2, 2, nullptr, 2, &info);
    EXPECT_LE(std::fabs(a[1]) + std::fabs(a[2]), 16 * elem<R>::eps * s[0]);
    EXPECT_NEAR(s[0] * s[1], 2.0, 16 * elem<R>::eps * 2);
  }
}

// Ill-conditioned matrices (condition about 1e12, 1e6 in single): every
// order converges within its 5N sweeps; the largest sweep count is printed.
TYPED_TEST(SmallSvd, IllConditionedMatricesConverge) {
  using R = TypeParam;
  std::mt19937_64 g(94);
  // Single precision gets the smaller condition number, because a singular value of 1e-12 beside
  // one of 1 would be lost in float rounding when the matrix is formed.
  const LD cond = std::is_same_v<R, double> ? 1e12L : 1e6L;
  int worst = 0;
  // Starting at 3 also keeps the divisor n - 1 in the exponent below away from zero.
  for (int64_t n = 3; n <= 8; ++n) {
    for (int rep = 0; rep < 20; ++rep) {
      // Q1 * diag(cond^(-i/(n-1))) * Q2 with Q from the QR of random matrices.
      std::vector<LD> q[2];
      for (auto &qq : q) {
        // The QR factorisation runs in double for both element types; b returns the reflectors
        // below its diagonal and tau their factors.
        std::vector<double> b = random_matrix<double>(g, n, n, n, false), tau(n), w(n);
        nuo_int info;
        nuo_lapack_dgeqrf_small(n, n, b.data(), n, tau.data(), w.data(), n, &info);
        // Builds Q explicitly by applying the reflectors to the identity. Q is
        // H(0)*H(1)*...*H(n-1), so the last one has to be applied first, which is why i runs
        // downwards.
        std::vector<CLD> qc = [&] {
          std::vector<CLD> e(n * n, 0);
          for (int64_t i = 0; i < n; ++i) e[i + i * n] = 1;
          for (int64_t i = n - 1; i >= 0; --i) {
            std::vector<CLD> v(n, 0);
            // The leading 1 of each reflector is implied and not stored; b holds R on and above
            // the diagonal, so only the rows below i are read from it.
            v[i] = 1;
            for (int64_t r = i + 1; r < n; ++r) v[r] = b[r + i * n];
            for (int64_t j = 0; j < n; ++j) {
              CLD s = 0;
              for (int64_t r = 0; r < n; ++r) s += v[r] * e[r + j * n];
              // Applies H = I - tau*v*v^T to column j. The sum s must be complete before this loop
              // starts to change the column.
              for (int64_t r = 0; r < n; ++r) e[r + j * n] -= (LD)tau[i] * v[r] * s;
            }
          }
          return e;
        }();
        qq.resize(n * n);
        // Nothing is lost by dropping the imaginary part: all inputs were real, so it is zero.
        for (int64_t k = 0; k < n * n; ++k) qq[k] = qc[k].real();
      }
      std::vector<R> a(n * n);
      for (int64_t i = 0; i < n; ++i)
        for (int64_t j = 0; j < n; ++j) {
          LD x = 0;
          // The singular values fall geometrically from 1 to 1/cond. For n = 3 in double they are
          // 1, 1e-6 and 1e-12, so s[0] must come out close to 1.
          for (int64_t k = 0; k < n; ++k) x += q[0][i + k * n] * std::pow(cond, -(LD)k / (n - 1)) * q[1][k + j * n];
          a[i + j * n] = static_cast<R>(x);
        }
      std::vector<R> s(n);
      // Calls the internal template directly because it returns the number of sweeps, which the
      // wrappers above do not pass on.
      const int sweeps = sm::gesvd_jacobi<R, 0>({'N', 'N', n, n, a.data(), n, s.data(), n, nullptr, n, n, nullptr, n});
      worst = std::max(worst, sweeps);
      EXPECT_LT(sweeps, 5 * n) << "n=" << n;  // ended by a quiet sweep, not by the limit
      EXPECT_NEAR(s[0], 1.0, 1e3 * elem<R>::eps);
    }
  }
  std::printf("largest sweep count: %d\n", worst);
}

}  // namespace

// ---- double complex -----------------------------------------------------------------

namespace {

using C = nuo_complex16;

// Unlike U and VT, the singular values stay real, so s is a double array here. The call takes one
// more null argument than the real routines do.
void zsvd_f77(char ju, char jv, int64_t m, int64_t n, C *a, int64_t lda, double *s, int64_t ncolu, C *u,
              int64_t ldu, int64_t nrowvt, C *vt, int64_t ldvt, nuo_int *info) {
  nuo_lapack_zgesvd_jacobi_small_f77(&ju, &jv, &m, &n, a, &lda, s, &ncolu, u, &ldu, &nrowvt, vt, &ldvt, nullptr,
                                     nullptr, nullptr, info);
}

// max |U*diag(s)*VT - A0| over the leading block, and the unitarity defects.
void z_check(int64_t m, int64_t n, const std::vector<C> &a0, int64_t lda, const std::vector<double> &s,
             const std::vector<C> &u, const std::vector<C> &vt, LD &err, LD &orth) {
  const int64_t nn = std::min(m, n);
  // Clears both outputs first, so callers may pass uninitialised variables.
  err = orth = 0;
  for (int64_t i = 0; i < nn; ++i)
    for (int64_t j = 0; j < nn; ++j) {
      CLD x = 0;
      // VT is already the conjugate-transposed factor and enters the product without another
      // conjugation.
      for (int64_t k = 0; k < nn; ++k) x += ld(u[i + k * m]) * (LD)s[k] * ld(vt[k + j * n]);
      err = std::max(err, std::abs(x - ld(a0[i + j * lda])));
    }
  for (int64_t i = 0; i < nn; ++i)
    for (int64_t j = 0; j < nn; ++j) {
      CLD uu = 0, vv = 0;
      // Inner products of complex columns need one conjugated factor: this forms U^H * U, and the
      // next line VT * VT^H. Without the conjugate, a unitary matrix would not give the identity.
      for (int64_t k = 0; k < m; ++k) uu += std::conj(ld(u[k + i * m])) * ld(u[k + j * m]);
      for (int64_t k = 0; k < n; ++k) vv += ld(vt[i + k * n]) * std::conj(ld(vt[j + k * n]));
      orth = std::max({orth, std::abs(uu - CLD(i == j)), std::abs(vv - CLD(i == j))});
    }
}

// Also runs the by-value entry on a second copy of each matrix, so one random input serves both
// the residual check and the bit comparison.
TEST(SmallSvdComplex, FactorsReproduceTheBlock) {
  std::mt19937_64 g(95);
  std::vector<Shape> shapes;
  for (int64_t n = 1; n <= 8; ++n) shapes.push_back({n, n});
  for (Shape s : {Shape{3, 5}, Shape{5, 3}, Shape{2, 6}, Shape{6, 2}}) shapes.push_back(s);
  for (const Shape sh : shapes) {
    for (int rep = 0; rep < 4; ++rep) {
      const int64_t m = sh.m, n = sh.n, nn = std::min(m, n), lda = m + 1;
      const std::vector<C> a0 = random_matrix<C>(g, m, n, lda, false);
      std::vector<C> a = a0, u(m * m), vt(n * n);
      std::vector<double> s(nn + 1, -7);
      nuo_int info = -1;
      zsvd_f77('Y', 'Y', m, n, a.data(), lda, s.data(), m, u.data(), m, n, vt.data(), n, &info);
      EXPECT_EQ(info, 0);
      EXPECT_EQ(s[nn], -7);
      for (int64_t i = 0; i < nn; ++i) {
        EXPECT_GE(s[i], 0);
        if (i > 0) {
          EXPECT_LE(s[i], s[i - 1]);
        }
      }
      LD err, orth;
      z_check(m, n, a0, lda, s, u, vt, err, orth);
      LD amax = 0;
      for (const C &v : a0) amax = std::max(amax, std::abs(ld(v)));
      EXPECT_LE(err, 64 * nn * elem<C>::eps * amax) << m << "x" << n;
      EXPECT_LE(orth, 64 * nn * elem<C>::eps) << m << "x" << n;
      // The entry and the by-value routine agree bit for bit.
      std::vector<C> b = a0, ub(m * m), vb(n * n);
      std::vector<double> sb(nn + 1, -7);
      nuo_lapack_zgesvd_jacobi_small('Y', 'Y', m, n, b.data(), lda, sb.data(), m, ub.data(), m, n, vb.data(), n, &info);
      EXPECT_TRUE(same_bits(a, b) && same_bits(s, sb) && same_bits(u, ub) && same_bits(vt, vb)) << m << "x" << n;
    }
  }
}

// For 3 - 4i the modulus is 5 and the phase (3 - 4i)/5 = 0.6 - 0.8i goes into U, while VT stays
// exactly 1. The second case negates the input, which negates U and leaves s alone.
TEST(SmallSvdComplex, OrderOnePhaseAndSign) {
  for (auto [re, im, ure, uim] : {std::tuple<double, double, double, double>{3, -4, 0.6, -0.8}, {-3, 4, -0.6, 0.8}}) {
    C a = {re, im}, u, vt;
    double s;
    nuo_int info;
    zsvd_f77('Y', 'Y', 1, 1, &a, 1, &s, 1, &u, 1, 1, &vt, 1, &info);
    EXPECT_NEAR(s, 5, 1e-15);
    // A is replaced by its singular value, with an imaginary part of exactly +0.
    EXPECT_TRUE(same_bits(a, C{s, 0}));
    EXPECT_NEAR(u.real, ure, 1e-15);
    EXPECT_NEAR(u.imag, uim, 1e-15);
    EXPECT_TRUE(same_bits(vt, C{1, 0}));
  }
}

TEST(SmallSvdComplex, DegeneratePairScalesRowFAndLeavesVT) {
  // A(0,0) = A(1,0) = 0: row 0 takes the phase of A(0,1); VT untouched.
  C a[4] = {{0, 0}, {0, 0}, {1, 1}, {2, 0}}, u[4] = {{1, 0}, {0, 0}, {0, 0}, {1, 0}}, vt[4] = {{1, 0}, {0, 0}, {0, 0}, {1, 0}};
  const C vt0[4] = {vt[0], vt[1], vt[2], vt[3]};
  double amax = 2;
  const double eps = dlamch("E", 1), sfmin = dlamch("S", 1);
  // Row 0 is multiplied by (1 - i)/sqrt(2), which turns 1 + i into the real sqrt(2). Column 0 of U
  // takes the conjugate, (1 + i)/sqrt(2), about 0.707 + 0.707i, so the product U*A is preserved.
  nuo_lapack_zgesvd_jacobi_prepare(2, 2, 0, 1, a, 2, u, 2, vt, 2, eps, sfmin, &amax);
  EXPECT_TRUE(same_bits(a[0], C{0, 0}) && same_bits(a[1], C{0, 0}));
  EXPECT_NEAR(a[2].real, std::sqrt(2.0), 1e-15);
  EXPECT_LE(std::fabs(a[2].imag), 1e-16);
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(same_bits(vt[k], vt0[k]));
  // U column 0 took the conjugate phase.
  EXPECT_NEAR(u[0].real, std::sqrt(0.5), 1e-15);
  EXPECT_NEAR(u[0].imag, std::sqrt(0.5), 1e-15);
}

// Tests a single pair step without the surrounding sweeps: it must return 1 when it rotates and 0
// when it skips the pair. U and VT start as identities, so U*A*VT equals the input before the step
// and must still equal it afterwards.
TEST(SmallSvdComplex, OnePairStepDiagonalisesATwoByTwo) {
  std::mt19937_64 g(96);
  for (int rep = 0; rep < 50; ++rep) {
    const std::vector<C> a0 = random_matrix<C>(g, 2, 2, 2, false);
    std::vector<C> a = a0, u(4, C{0, 0}), vt(4, C{0, 0});
    u[0] = u[3] = vt[0] = vt[3] = C{1, 0};
    double amax = 0;
    // In a 2 x 2 array stored by columns the diagonal lies at indices 0 and 3, hence i * 3.
    for (int i = 0; i < 2; ++i) amax = std::max(amax, std::fabs(a[i * 3].real) + std::fabs(a[i * 3].imag));
    EXPECT_EQ(nuo_lapack_zgesvd_jacobi_pair(2, 2, 0, 1, a.data(), 2, u.data(), 2, vt.data(), 2, dlamch("E", 1),
                                            dlamch("S", 1), &amax),
              1);
    EXPECT_LE(std::abs(ld(a[1])) + std::abs(ld(a[2])), 16 * elem<C>::eps * amax);
    // U * A * VT unchanged.
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) {
        CLD x = 0;
        for (int k = 0; k < 2; ++k)
          for (int l = 0; l < 2; ++l) x += ld(u[i + k * 2]) * ld(a[k + l * 2]) * ld(vt[l + j * 2]);
        // Only A's off-diagonal entries becoming small would not prove a correct step; this
        // catches rotations applied to A but not matched in U or VT.
        EXPECT_LE(std::abs(x - ld(a0[i + j * 2])), 16 * elem<C>::eps * amax);
      }
  }
  // Below the threshold nothing is done.
  C d[4] = {{1, 0}, {0, 0}, {0, 0}, {1, 0}};
  double amax = 1;
  // The off-diagonal entries are exactly zero, so the pair is skipped and the null U and VT are
  // acceptable.
  EXPECT_EQ(nuo_lapack_zgesvd_jacobi_pair(2, 2, 0, 1, d, 2, nullptr, 2, nullptr, 2, dlamch("E", 1), dlamch("S", 1),
                                          &amax),
            0);
}

TEST(SmallSvdComplex, IllConditionedMatricesConverge) {
  std::mt19937_64 g(97);
  int worst = 0;
  for (int64_t n = 3; n <= 8; ++n)
    for (int rep = 0; rep < 10; ++rep) {
      // Graded rows: condition about 1e12.
      std::vector<C> a = random_matrix<C>(g, n, n, n, false);
      for (int64_t i = 0; i < n; ++i)
        for (int64_t j = 0; j < n; ++j) {
          // Row i shrinks by 1e12^(-i/(n-1)); for n = 3 the factors are 1, 1e-6 and 1e-12.
          const double sc = std::pow(1e12, -(double)i / (n - 1));
          a[i + j * n] = C{a[i + j * n].real * sc, a[i + j * n].imag * sc};
        }
      std::vector<double> s(n);
      // In this call the slot for the values inside the argument block is null, and the real array
      // s goes in as a separate second argument.
      const int sweeps = sm::zgesvd_jacobi<0>({'N', 'N', n, n, reinterpret_cast<sm::c16 *>(a.data()), n, nullptr, n,
                                               nullptr, n, n, nullptr, n},
                                              s.data());
      worst = std::max(worst, sweeps);
      // The limit grows with the order: for n = 3 the run has to finish in fewer than 15 sweeps.
      EXPECT_LT(sweeps, 5 * n) << "n=" << n;
    }
  std::printf("largest sweep count (double complex): %d\n", worst);
}

}  // namespace

// ---- single complex -------------------------------------------------------------------

namespace {

using F = nuo_complex8;

void csvd(char ju, char jv, int64_t m, int64_t n, F *a, int64_t lda, float *s, int64_t ncu, F *u, int64_t ldu,
          int64_t nrvt, F *vt, int64_t ldvt, nuo_int *info) {
  nuo_lapack_cgesvj2_small(&ju, &jv, &m, &n, a, &lda, s, &ncu, u, &ldu, &nrvt, vt, &ldvt, nullptr, nullptr, nullptr,
                           info);
}

// Uses square, tall and wide shapes. Each result is first checked against the saved input and
// then, bit for bit, against the general routine run on its own copy.
TEST(SmallSvdSingleComplex, FactorsReproduceTheBlock) {
  std::mt19937_64 g(98);
  std::vector<Shape> shapes;
  for (int64_t n = 1; n <= 8; ++n) shapes.push_back({n, n});
  for (Shape s : {Shape{3, 2}, Shape{2, 3}, Shape{3, 5}, Shape{6, 4}}) shapes.push_back(s);
  for (const Shape sh : shapes) {
    for (int rep = 0; rep < 4; ++rep) {
      const int64_t m = sh.m, n = sh.n, nn = std::min(m, n), lda = m + 1;
      const std::vector<F> a0 = random_matrix<F>(g, m, n, lda, false);
      std::vector<F> a = a0, u(m * m), vt(n * n);
      std::vector<float> s(nn + 1, -7);
      nuo_int info = -1;
      csvd('Y', 'Y', m, n, a.data(), lda, s.data(), m, u.data(), m, n, vt.data(), n, &info);
      EXPECT_EQ(info, 0);
      EXPECT_EQ(s[nn], -7);
      LD err = 0, orth = 0, amax = 0;
      for (int64_t i = 0; i < nn; ++i) {
        EXPECT_GE(s[i], 0);
        if (i > 0) {
          EXPECT_LE(s[i], s[i - 1]);
        }
      }
      for (int64_t i = 0; i < nn; ++i)
        for (int64_t j = 0; j < nn; ++j) {
          CLD x = 0;
          for (int64_t k = 0; k < nn; ++k) x += ld(u[i + k * m]) * (LD)s[k] * ld(vt[k + j * n]);
          err = std::max(err, std::abs(x - ld(a0[i + j * lda])));
          amax = std::max(amax, std::abs(ld(a0[i + j * lda])));
        }
      for (int64_t i = 0; i < nn; ++i)
        for (int64_t j = 0; j < nn; ++j) {
          CLD uu = 0, vv = 0;
          for (int64_t k = 0; k < m; ++k) uu += std::conj(ld(u[k + i * m])) * ld(u[k + j * m]);
          for (int64_t k = 0; k < n; ++k) vv += ld(vt[i + k * n]) * std::conj(ld(vt[j + k * n]));
          orth = std::max({orth, std::abs(uu - CLD(i == j)), std::abs(vv - CLD(i == j))});
        }
      EXPECT_LE(err, 64 * nn * elem<F>::eps * amax) << m << "x" << n;
      EXPECT_LE(orth, 64 * nn * elem<F>::eps) << m << "x" << n;
      // Rows past the block of A untouched (m > n).
      for (int64_t j = 0; j < n; ++j)
        for (int64_t i = nn; i < lda; ++i) EXPECT_TRUE(same_bits(a[i + j * lda], a0[i + j * lda]));
      // The inline orders against the general routine.
      std::vector<F> b = a0, ub(m * m), vb(n * n);
      std::vector<float> sb(nn + 1, -7);
      // Must start from a0, not from a, which by now holds the diagonalised block.
      nuo_lapack_cgesvj2_general('Y', 'Y', m, n, b.data(), lda, sb.data(), m, ub.data(), m, n, vb.data(), n, &info);
      EXPECT_TRUE(same_bits(a, b) && same_bits(s, sb) && same_bits(u, ub) && same_bits(vt, vb)) << m << "x" << n;
    }
  }
}

TEST(SmallSvdSingleComplex, WorkedValues) {
  nuo_int info;
  {
    F a = {3, -4}, u, vt;
    float s;
    csvd('Y', 'Y', 1, 1, &a, 1, &s, 1, &u, 1, 1, &vt, 1, &info);
    EXPECT_EQ(s, 5.0f);
    EXPECT_NEAR(u.real, 0.6f, 1e-7f);
    EXPECT_NEAR(u.imag, -0.8f, 1e-7f);
    EXPECT_TRUE(same_bits(vt, F{1, 0}));
  }
  {
    F a = {-2, 0}, u;
    float s;
    csvd('Y', 'N', 1, 1, &a, 1, &s, 1, &u, 1, 1, nullptr, 1, &info);
    EXPECT_EQ(s, 2.0f);
    // The phase -1 goes into U. Its imaginary part may be either zero, so both bit patterns are
    // accepted.
    EXPECT_TRUE(same_bits(u, F{-1, -0.0f}) || same_bits(u, F{-1, 0}));
  }
  {
    std::vector<F> a(9, F{0, 0}), u(9), vt(9);
    // Indices 0, 4 and 8 are the diagonal of a 3 x 3 array, giving diag(1, 3, 2). The 3 comes from
    // index 1, so U(1,0) and VT(0,1) must be exactly 1.
    a[0] = F{1, 0};
    a[4] = F{3, 0};
    a[8] = F{2, 0};
    std::vector<float> s(3);
    csvd('Y', 'Y', 3, 3, a.data(), 3, s.data(), 3, u.data(), 3, 3, vt.data(), 3, &info);
    EXPECT_EQ(s[0], 3.0f);
    EXPECT_EQ(s[1], 2.0f);
    EXPECT_EQ(s[2], 1.0f);
    EXPECT_TRUE(same_bits(u[1], F{1, 0}) && same_bits(vt[0 + 1 * 3], F{1, 0}));
  }
  {
    // Both letters N: only a and s change; m = 3, n = 2 leaves row 3 of a alone.
    std::mt19937_64 g(99);
    std::vector<F> a = random_matrix<F>(g, 3, 2, 3, false);
    const auto a0 = a;
    std::vector<float> s(2);
    csvd('N', 'N', 3, 2, a.data(), 3, s.data(), 3, nullptr, 3, 2, nullptr, 2, &info);
    // With lda = 3 the third row sits at indices 2 and 5, outside the 2 x 2 block that is
    // factored.
    EXPECT_TRUE(same_bits(a[2], a0[2]) && same_bits(a[5], a0[5]));
    EXPECT_GE(s[0], s[1]);
  }
}

TEST(SmallSvdSingleComplex, IllConditionedMatricesConverge) {
  std::mt19937_64 g(100);
  for (int64_t n = 3; n <= 8; ++n)
    for (int rep = 0; rep < 10; ++rep) {
      std::vector<F> a = random_matrix<F>(g, n, n, n, false);
      for (int64_t i = 0; i < n; ++i)
        for (int64_t j = 0; j < n; ++j) {
          // The grading reaches only 1e-6 here, in keeping with single precision; for n = 3 the
          // rows are scaled by 1, 1e-3 and 1e-6.
          const float sc = static_cast<float>(std::pow(1e6, -(double)i / (n - 1)));
          a[i + j * n] = F{a[i + j * n].real * sc, a[i + j * n].imag * sc};
        }
      std::vector<float> s(n);
      nuo_int info;
      csvd('N', 'N', n, n, a.data(), n, s.data(), n, nullptr, n, n, nullptr, n, &info);
      // The wrapper returns no sweep count, so convergence is judged by what is left off the
      // diagonal of A.
      float off = 0;
      for (int64_t i = 0; i < n; ++i)
        for (int64_t j = 0; j < n; ++j)
          if (i != j) off = std::max(off, std::fabs(a[i + j * n].real) + std::fabs(a[i + j * n].imag));
      // The values are sorted, so s[0] is the largest and sets the scale. A run stopped too early
      // would leave entries above this bound.
      EXPECT_LE(off, 2 * elem<F>::eps * s[0]) << "n=" << n;
    }
}

}  // namespace
