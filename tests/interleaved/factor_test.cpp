// Interleaved LU without pivoting, the inverse from its factors and the
// Householder QR against long-double references per matrix (L*U against A,
// A*inv(A) against I, Q*R against A and Q^H*Q against I with Q built from the
// stored reflectors), for every format, both layouts and the packs' free
// lanes; the vector path against the lane path with the class forced; worked
// values bit for bit; failures confined to their lane; the workspace answer
// and the argument statuses; columns whose plain norm overflows or underflows.
#include <cfloat>
#include <complex>

#include "interleaved/il_report.h"
#include "interleaved/il_test_util.h"
#include "service/test_hooks.h"

namespace {

using namespace ilt;
using CL = std::complex<long double>;

// The real scalar type behind an element type: workspaces and the raw storage of tau are counted
// in these, also for complex elements.
template <class E>
using RT = typename T<E>::R;

// Selects the entry point for E at compile time. Scalars arrive by value and are passed on by
// address, so callers can use literals. Some calls use the name with a trailing underscore and
// some without, which makes the tests link against both spellings.
template <class E>
void getrf(int32_t lay, int64_t m, int64_t n, E *ap, int64_t ld, int64_t *info, int32_t f, int64_t nm) {
  if constexpr (std::is_same_v<E, float>) nuo_interleaved_sgetrf_nopiv(&lay, &m, &n, ap, &ld, info, &f, &nm);
  if constexpr (std::is_same_v<E, double>) nuo_interleaved_dgetrf_nopiv_(&lay, &m, &n, ap, &ld, info, &f, &nm);
  if constexpr (std::is_same_v<E, nuo_complex8>) nuo_interleaved_cgetrf_nopiv(&lay, &m, &n, ap, &ld, info, &f, &nm);
  if constexpr (std::is_same_v<E, nuo_complex16>) nuo_interleaved_zgetrf_nopiv_(&lay, &m, &n, ap, &ld, info, &f, &nm);
}
// The workspace is an array of reals for complex elements too, and lw counts reals; -1 asks for
// the size. The matrix must already hold the factors getrf leaves.
template <class E>
void getri(int32_t lay, int64_t n, E *ap, int64_t ld, RT<E> *w, int64_t lw, int64_t *info, int32_t f, int64_t nm) {
  if constexpr (std::is_same_v<E, float>) nuo_interleaved_sgetri_nopiv_(&lay, &n, ap, &ld, w, &lw, info, &f, &nm);
  if constexpr (std::is_same_v<E, double>) nuo_interleaved_dgetri_nopiv(&lay, &n, ap, &ld, w, &lw, info, &f, &nm);
  if constexpr (std::is_same_v<E, nuo_complex8>) nuo_interleaved_cgetri_nopiv_(&lay, &n, ap, &ld, w, &lw, info, &f, &nm);
  if constexpr (std::is_same_v<E, nuo_complex16>) nuo_interleaved_zgetri_nopiv(&lay, &n, ap, &ld, w, &lw, info, &f, &nm);
}
// tau has element type E here, while the tests keep it as a vector of reals and cast, so that
// single lanes can be addressed.
template <class E>
void geqrf(int32_t lay, int64_t m, int64_t n, E *ap, int64_t ld, E *tau, RT<E> *w, int64_t lw, int64_t *info,
           int32_t f, int64_t nm) {
  if constexpr (std::is_same_v<E, float>) nuo_interleaved_sgeqrf(&lay, &m, &n, ap, &ld, tau, w, &lw, info, &f, &nm);
  if constexpr (std::is_same_v<E, double>) nuo_interleaved_dgeqrf_(&lay, &m, &n, ap, &ld, tau, w, &lw, info, &f, &nm);
  if constexpr (std::is_same_v<E, nuo_complex8>) nuo_interleaved_cgeqrf_(&lay, &m, &n, ap, &ld, tau, w, &lw, info, &f, &nm);
  if constexpr (std::is_same_v<E, nuo_complex16>) nuo_interleaved_zgeqrf(&lay, &m, &n, ap, &ld, tau, w, &lw, info, &f, &nm);
}

// Widens one element to complex long double. Real formats get a zero imaginary part, so the
// reference loops below serve all four element types with one formula.
template <class E>
CL at(Batch<E> &b, int64_t t, int64_t i, int64_t j) {
  return CL(b.re(t, i, j), b.C == 2 ? b.im(t, i, j) : RT<E>(0));
}

// tau of (lane t, column j): taup holds k positions per pack.
template <class E>
CL tau_at(const std::vector<RT<E>> &tau, int64_t L, int64_t k, int64_t t, int64_t j) {
  constexpr int C = T<E>::cplx ? 2 : 1;
  // Lanes are innermost, then the real and imaginary halves, then the column, then the pack. With
  // L = 4, k = 3 and complex elements, lane 6 and column 2 give ((1 * 3) + 2) * 8 + 2 = 42 for the
  // real part and 42 + L = 46 for the imaginary part.
  const int64_t base = ((t / L) * k + j) * L * C + t % L;
  return CL(tau[size_t(base)], C == 2 ? tau[size_t(base + L)] : RT<E>(0));
}

template <class E>
long double eps() {
  return T<E>::single ? FLT_EPSILON : DBL_EPSILON;
}

// Every lane a random matrix; diagonally dominant when asked (LU, inverse).
template <class E>
Batch<E> make(std::mt19937_64 &g, bool col, int64_t m, int64_t n, int64_t ld, int64_t L, int64_t nm, bool dominant) {
  Batch<E> b(col, m, n, ld, L, nm);
  // The diagonal shift that follows covers b.P * L lanes, not just nm, so the free lanes of a
  // partly filled pack also get factorizable matrices. The tests check those lanes as well.
  b.randomize(g);
  if (dominant)
    for (int64_t t = 0; t < b.P * L; ++t)
      for (int64_t i = 0; i < std::min(m, n); ++i) b.re(t, i, i) += RT<E>(n + 1);
  return b;
}

// Gap positions (beyond the rows or columns inside the leading dimension)
// keep their bits.
template <class E>
void expect_gaps(const Batch<E> &b, const Batch<E> &b0) {
  // Outer is the dimension that steps by the leading dimension: columns when stored by column,
  // rows otherwise. The gap is then positions inner to ld - 1 of each outer step, in both layouts.
  const int64_t outer = b.col ? b.cols : b.rows, inner = b.col ? b.rows : b.cols;
  for (int64_t p = 0; p < b.P; ++p)
    for (int64_t o = 0; o < outer; ++o)
      for (int64_t q = inner; q < b.ld; ++q)
        for (int64_t w = 0; w < b.L * b.C; ++w) {
          // Position within the batch is pack * S + outer * ld + inner; each position holds L * C
          // consecutive reals, of which w picks one.
          const size_t idx = size_t((p * b.S + o * b.ld + q) * b.L * b.C + w);
          ASSERT_TRUE(same(b.v[idx], b0.v[idx])) << "gap " << p << " " << o << " " << q;
        }
}

template <class E>
class InterleavedFactor : public ::testing::Test {};
using Types = ::testing::Types<float, double, nuo_complex8, nuo_complex16>;
TYPED_TEST_SUITE(InterleavedFactor, Types);

// Used for m and n independently, so tall, wide and square shapes all occur, down to a single row
// or column.
const int64_t kSizes[] = {1, 2, 3, 4, 5, 8, 16};

TYPED_TEST(InterleavedFactor, LuReproducesEveryMatrix) {
  using E = TypeParam;
  // A fixed seed makes the matrices the same in each run, so a failing combination can be
  // reproduced.
  std::mt19937_64 g(11);
  for (int32_t f : {181, 182, 183})
    for (int32_t lay : {101, 102})
      for (int64_t m : kSizes)
        for (int64_t n : kSizes) {
          const int64_t L = lanes(f, T<E>::single);
          // The counts cover a pack with one matrix, one with a single free lane, an exactly full
          // pack, and two full packs followed by one that holds a single matrix.
          for (int64_t nm : {int64_t(1), L - 1, L, 2 * L + 1}) {
            // One extra position in the leading dimension creates a gap after each column or row,
            // which expect_gaps then compares with the original.
            const int64_t ld = (lay == 102 ? m : n) + 1, kmax = std::min(m, n);
            Batch<E> a = make<E>(g, lay == 102, m, n, ld, L, nm, true);
            Batch<E> b = a;
            // info starts at a nonzero value, so a call that forgets to set it is noticed.
            int64_t info = 7;
            getrf<E>(lay, m, n, b.data(), ld, &info, f, nm);
            ASSERT_EQ(info, 0);
            expect_gaps(b, a);
            // The bound is absolute and grows with n, since make raised the diagonal by n + 1 and
            // the rounding errors scale with the elements.
            const long double tol = 8 * (kmax + 1) * eps<E>() * (n + 2);
            for (int64_t t = 0; t < b.P * L; ++t)
              for (int64_t i = 0; i < m; ++i)
                for (int64_t j = 0; j < n; ++j) {
                  CL s = 0;
                  // Both factors share one array: L below the diagonal with an implied unit
                  // diagonal, U on and above it. For i = 2, j = 1 the sum is l20*u01 + l21*u11;
                  // for i = j = 1 the last term uses 1 in place of the stored pivot.
                  for (int64_t q = 0; q <= std::min(i, j) && q < kmax; ++q)
                    s += (q == i ? CL(1) : at(b, t, i, q)) * at(b, t, q, j);
                  ASSERT_LE(std::abs(s - at(a, t, i, j)), tol)
                      << "f " << f << " lay " << lay << " m " << m << " n " << n << " nm " << nm << " t " << t;
                }
          }
        }
}

TYPED_TEST(InterleavedFactor, InverseTimesMatrixIsIdentity) {
  using E = TypeParam;
  std::mt19937_64 g(13);
  for (int32_t f : {181, 182, 183})
    for (int32_t lay : {101, 102})
      for (int64_t n : kSizes) {
        const int64_t L = lanes(f, T<E>::single);
        for (int64_t nm : {int64_t(1), L - 1, L, 2 * L + 1}) {
          const int64_t ld = n + 2;
          Batch<E> a = make<E>(g, lay == 102, n, n, ld, L, nm, true);
          Batch<E> b = a;
          int64_t info = 7;
          // getri works in place on the factors of the same batch, so this call has to come first
          // and a keeps the original matrix for the product below.
          getrf<E>(lay, n, n, b.data(), ld, &info, f, nm);
          // Exactly the advertised number of reals is offered, n * L per real or imaginary part.
          // The vector has one more slot with a sentinel, so a write past the stated size is seen.
          const int64_t need = n * L * b.C;
          std::vector<RT<E>> w(static_cast<size_t>(need + 1), RT<E>(-3));
          getri<E>(lay, n, b.data(), ld, w.data(), need, &info, f, nm);
          ASSERT_EQ(info, 0);
          expect_gaps(b, a);
          EXPECT_TRUE(same(w[size_t(need)], RT<E>(-3)));  // nothing past the answer
          EXPECT_EQ(w[0], RT<E>(need));  // slot 0 is never scratch
          const long double tol = 16 * (n + 1) * eps<E>();
          for (int64_t t = 0; t < b.P * L; ++t)
            for (int64_t i = 0; i < n; ++i)
              for (int64_t j = 0; j < n; ++j) {
                CL s = 0;
                // a holds the matrices from before factorization and b now holds the inverses, so
                // this is a row of A times a column of the inverse.
                for (int64_t q = 0; q < n; ++q) s += at(a, t, i, q) * at(b, t, q, j);
                ASSERT_LE(std::abs(s - CL(i == j ? 1 : 0)), tol)
                    << "f " << f << " lay " << lay << " n " << n << " nm " << nm << " t " << t;
              }
        }
      }
}

// Q of one lane (m x m, long double) from its reflectors: Q = H(0) ... H(k-1).
template <class E>
std::vector<CL> build_q(Batch<E> &b, const std::vector<RT<E>> &tau, int64_t t, int64_t m, int64_t k) {
  std::vector<CL> q(static_cast<size_t>(m * m));
  for (int64_t i = 0; i < m; ++i) q[size_t(i * m + i)] = 1;  // row-major q[i*m + c]
  // Multiplying from the left means the last factor of the product is applied first; running j
  // upwards would build H(k-1) ... H(0) instead, which is a different matrix.
  for (int64_t j = k - 1; j >= 0; --j) {
    const CL tj = tau_at<E>(tau, b.L, k, t, j);
    std::vector<CL> v(static_cast<size_t>(m));
    // The reflector vector is zero above j, has an implied 1 at j and continues with the entries
    // stored below the diagonal. The stored diagonal belongs to R and must not be used here.
    v[size_t(j)] = 1;
    for (int64_t i = j + 1; i < m; ++i) v[size_t(i)] = at(b, t, i, j);
    for (int64_t c = 0; c < m; ++c) {  // Q := H(j) Q
      // H = I - tau * v * v^H is applied column by column: s = v^H * q is summed completely before
      // the second loop changes the rows it was formed from. Both loops may start at j because v
      // is zero above it.
      CL s = 0;
      for (int64_t i = j; i < m; ++i) s += std::conj(v[size_t(i)]) * q[size_t(i * m + c)];
      for (int64_t i = j; i < m; ++i) q[size_t(i * m + c)] -= tj * v[size_t(i)] * s;
    }
  }
  return q;
}

// Q*R against A and Q^H*Q against I for every lane.
// With `relative` the tolerance of Q*R scales with the lane's own largest
// element (for lanes far below 1), otherwise with max(1, that element).
template <class E>
void expect_qr(Batch<E> &a, Batch<E> &b, const std::vector<RT<E>> &tau, int64_t m, int64_t n, long double tol,
               const char *what, bool relative = false) {
  const int64_t k = std::min(m, n);
  for (int64_t t = 0; t < b.P * b.L; ++t) {
    const std::vector<CL> q = build_q(b, tau, t, m, k);
    // A relative scale starts from 0, so a lane of size 1e-200 is judged against 1e-200. Starting
    // from 1 would let a result of all zeros pass for such a lane.
    long double scale = relative ? 0 : 1;
    for (int64_t i = 0; i < m; ++i)
      for (int64_t j = 0; j < n; ++j) scale = std::max(scale, std::abs(at(a, t, i, j)));
    for (int64_t j = 0; j < k; ++j)
      if (T<E>::cplx) {
        // For complex elements the reflector is chosen so that the diagonal of R is real; its
        // imaginary part must be exactly zero, not just small.
        ASSERT_EQ(b.im(t, j, j), RT<E>(0)) << what;
      }
    for (int64_t i = 0; i < m; ++i)
      for (int64_t j = 0; j < n; ++j) {
        CL s = 0;
        // Only the upper triangle belongs to R; the entries below it are reflector data. With m =
        // 2 and n = 5, column 4 has just the rows 0 and 1, hence the limit k - 1.
        for (int64_t r = 0; r <= std::min(j, k - 1); ++r) s += q[size_t(i * m + r)] * at(b, t, r, j);
        ASSERT_LE(std::abs(s - at(a, t, i, j)), tol * scale) << what << " m " << m << " n " << n << " t " << t;
      }
    for (int64_t i = 0; i < m; ++i)
      for (int64_t j = 0; j < m; ++j) {
        CL s = 0;
        // Inner product of columns i and j of Q with the first one conjugated, compared with the
        // identity. This check is never scaled by the matrix, since Q has unit columns whatever
        // the size of A.
        for (int64_t r = 0; r < m; ++r) s += std::conj(q[size_t(r * m + i)]) * q[size_t(r * m + j)];
        ASSERT_LE(std::abs(s - CL(i == j ? 1 : 0)), tol) << what << " m " << m << " n " << n << " t " << t;
      }
  }
}

TYPED_TEST(InterleavedFactor, QrReproducesEveryMatrixWithOrthogonalQ) {
  using E = TypeParam;
  std::mt19937_64 g(17);
  for (int32_t f : {181, 182, 183})
    for (int32_t lay : {101, 102})
      for (int64_t m : kSizes)
        for (int64_t n : kSizes) {
          const int64_t L = lanes(f, T<E>::single);
          for (int64_t nm : {int64_t(1), L - 1, L, 2 * L + 1}) {
            const int64_t ld = (lay == 102 ? m : n) + 1, k = std::min(m, n);
            Batch<E> a = make<E>(g, lay == 102, m, n, ld, L, nm, false);
            Batch<E> b = a;
            const int64_t need = n * L * b.C;
            // tau holds k values for each lane of each pack, while the workspace is sized for one
            // pack only. Both have one sentinel slot at the end, with different values, checked
            // after the call.
            std::vector<RT<E>> tau(static_cast<size_t>(b.P * k * L * b.C + 1), RT<E>(-7)), w(static_cast<size_t>(need + 1), RT<E>(-3));
            int64_t info = 7;
            geqrf<E>(lay, m, n, b.data(), ld, reinterpret_cast<E *>(tau.data()), w.data(), need, &info, f, nm);
            ASSERT_EQ(info, 0);
            expect_gaps(b, a);
            EXPECT_TRUE(same(tau.back(), RT<E>(-7)));
            EXPECT_TRUE(same(w.back(), RT<E>(-3)));
            // Slot 0 is required to hold the size only for a single column, where there is no
            // trailing column to update. For wider matrices this test says nothing about what the
            // call leaves there.
            if (n == 1) {
              EXPECT_EQ(w[0], RT<E>(need));
            }
            const long double tol = (T<E>::cplx && T<E>::single ? 64 : 16) * (m + 1) * eps<E>();
            expect_qr(a, b, tau, m, n, tol, "qr");
          }
        }
}

// Format 181 through the vector path (native 181) and the lane path (native
// 182): the same bits, except single real LU and inverse (estimated
// reciprocals on the lane path), which agree closely.
TYPED_TEST(InterleavedFactor, VectorPathEqualsLanePath) {
  using E = TypeParam;
  NuoTestHooksReset reset;
  std::mt19937_64 g(19);
  const bool exact_lu = !std::is_same_v<E, float>;
  for (int32_t lay : {101, 102})
    for (auto mn : {std::pair<int64_t, int64_t>{6, 6}, {7, 4}, {3, 5}, {1, 3}}) {
      // 2 * L - 1 matrices leave one free lane in the second pack, and the comparison below runs
      // over the complete storage, so both paths must treat that lane alike too.
      const int64_t m = mn.first, n = mn.second, L = lanes(181, T<E>::single), nm = 2 * L - 1;
      const int64_t ld = lay == 102 ? m : n;
      Batch<E> a = make<E>(g, lay == 102, m, n, ld, L, nm, true);
      Batch<E> run[2] = {a, a};
      Batch<E> qr[2] = {a, a};
      Batch<E> inv[2] = {a, a};
      std::vector<RT<E>> tau[2], w(static_cast<size_t>(n * L * 2 + 1));
      for (int path = 0; path < 2; ++path) {
        nuo_test_force_cpu_class(1, path == 0 ? 2 : 4);
        // Confirms that the forced class took effect. Without this check both runs could take the
        // same path and the comparison would pass without testing anything.
        ASSERT_EQ(nuo_interleaved_format_native(), path == 0 ? 181 : 182);
        int64_t info;
        getrf<E>(lay, m, n, run[path].data(), ld, &info, 181, nm);
        if (m == n) {
          // Each path inverts its own factors, so a difference made in the factorization carries
          // into the inverse. Only square shapes have an inverse; otherwise inv keeps the
          // unmodified copy and is not compared.
          inv[path] = run[path];
          getri<E>(lay, n, inv[path].data(), ld, w.data(), int64_t(w.size()), &info, 181, nm);
        }
        tau[path].assign(static_cast<size_t>(a.P * std::min(m, n) * L * a.C), RT<E>(0));
        geqrf<E>(lay, m, n, qr[path].data(), ld, reinterpret_cast<E *>(tau[path].data()), w.data(),
                 int64_t(w.size()), &info, 181, nm);
      }
      // The forcing is lifted before the comparisons start, so it spans only the two measured
      // runs.
      nuo_test_force_cpu_class(0, 0);
      for (size_t q = 0; q < a.v.size(); ++q) {
        ASSERT_TRUE(same(qr[0].v[q], qr[1].v[q])) << "qr " << q;
        if (exact_lu) {
          ASSERT_TRUE(same(run[0].v[q], run[1].v[q])) << "lu " << q;
          if (m == n) {
            ASSERT_TRUE(same(inv[0].v[q], inv[1].v[q])) << "inverse " << q;
          }
        } else if (std::isfinite(run[0].v[q])) {
          // The tolerance is relative for large values and absolute near zero. Non-finite values
          // are passed over, because a distance to infinity or NaN can't be measured.
          ASSERT_NEAR(run[0].v[q], run[1].v[q], 1e-5f * (1 + std::fabs(run[0].v[q])));
          if (m == n) {
            ASSERT_NEAR(inv[0].v[q], inv[1].v[q], 1e-5f * (1 + std::fabs(inv[0].v[q])));
          }
        }
      }
      for (size_t q = 0; q < tau[0].size(); ++q) ASSERT_TRUE(same(tau[0][q], tau[1][q]));
    }
}

// A zero pivot (LU, inverse) or a NaN (QR) in lane 1: that lane only.
TYPED_TEST(InterleavedFactor, FailuresStayInTheirLane) {
  using E = TypeParam;
  std::mt19937_64 g(23);
  for (int32_t f : {181, 182}) {
    // With nm equal to L the batch is one full pack, so the damaged matrix shares its vectors with
    // the healthy ones.
    const int64_t n = 4, L = lanes(f, T<E>::single), nm = L;
    Batch<E> a = make<E>(g, true, n, n, n, L, nm, true);
    Batch<E> bad = a;
    // The first pivot of lane 1 becomes zero after the diagonal was made dominant, so the very
    // first elimination step of that lane divides by zero.
    bad.re(1, 0, 0) = 0;
    if (bad.C == 2) bad.im(1, 0, 0) = 0;
    Batch<E> good = a;
    int64_t info = 3;
    getrf<E>(102, n, n, good.data(), n, &info, f, nm);
    getrf<E>(102, n, n, bad.data(), n, &info, f, nm);
    // A zero pivot is not reported through info, which stays 0; a caller has to recognise it from
    // the non-finite values in that lane.
    EXPECT_EQ(info, 0);
    for (int64_t t = 0; t < L; ++t)
      for (int64_t i = 0; i < n; ++i)
        for (int64_t j = 0; j < n; ++j) {
          if (t != 1) {
            ASSERT_TRUE(same(bad.re(t, i, j), good.re(t, i, j)));
            if (bad.C == 2) {
              ASSERT_TRUE(same(bad.im(t, i, j), good.im(t, i, j)));
            }
          } else if (i > 0) {
            ASSERT_FALSE(std::isfinite(bad.re(t, i, j))) << i << " " << j;
          }
        }
    std::vector<RT<E>> w(static_cast<size_t>(n * L * 2));
    Batch<E> bi = bad, gi = good;
    getri<E>(102, n, gi.data(), n, w.data(), int64_t(w.size()), &info, f, nm);
    getri<E>(102, n, bi.data(), n, w.data(), int64_t(w.size()), &info, f, nm);
    EXPECT_EQ(info, 0);
    for (int64_t t = 0; t < L; ++t)
      for (int64_t i = 0; i < n; ++i)
        for (int64_t j = 0; j < n; ++j)
          if (t != 1) {
            ASSERT_TRUE(same(bi.re(t, i, j), gi.re(t, i, j)));
          }
    // QR with a NaN in lane 1.
    Batch<E> qa = a, qb = a;
    // The NaN is placed below the diagonal of the first column, so it enters that column's norm
    // and from there beta, tau and the stored reflector of lane 1.
    qb.re(1, 2, 0) = RT<E>(NAN);
    std::vector<RT<E>> ta(static_cast<size_t>(n * L * 2)), tb(ta.size());
    geqrf<E>(102, n, n, qa.data(), n, reinterpret_cast<E *>(ta.data()), w.data(), int64_t(w.size()), &info, f, nm);
    geqrf<E>(102, n, n, qb.data(), n, reinterpret_cast<E *>(tb.data()), w.data(), int64_t(w.size()), &info, f, nm);
    for (int64_t t = 0; t < L; ++t)
      for (int64_t i = 0; i < n; ++i)
        for (int64_t j = 0; j < n; ++j) {
          if (t != 1) {
            ASSERT_TRUE(same(qa.re(t, i, j), qb.re(t, i, j)));
          } else if (i > 0 && j == 0) {
            ASSERT_TRUE(std::isnan(qb.re(t, i, j)));
          }
        }
    // For the first column and first pack, tau is indexed by the lane alone, so slot 1 is the tau
    // of the damaged lane.
    EXPECT_TRUE(std::isnan(tb[size_t(1)]));
  }
}

// Quick returns, the workspace answer, a short lwork and unknown formats.
TYPED_TEST(InterleavedFactor, WorkspaceAnswersAndStatuses) {
  using E = TypeParam;
  using R = RT<E>;
  std::mt19937_64 g(29);
  const int64_t n = 3, L = lanes(181, T<E>::single), nm = L + 1, C = T<E>::cplx ? 2 : 1;
  Batch<E> a = make<E>(g, true, n, n, n, L, nm, true);
  Batch<E> b = a;
  // Distinct fill values for workspace and tau, with copies kept, let untouched recognise a stray
  // write. The tau array is exactly as long as two packs of three columns need.
  std::vector<R> w(static_cast<size_t>(4 * n * L * C), R(-5)), tau(static_cast<size_t>(2 * n * L * C), R(-6));
  const std::vector<R> w0 = w, tau0 = tau;
  // Slot 0 of the workspace is left out because a query or an empty call may write it. Callers
  // check that slot separately and put -5 back before the next group of calls.
  auto untouched = [&](const char *what) {
    for (size_t q = 0; q < b.v.size(); ++q) ASSERT_TRUE(same(b.v[q], a.v[q])) << what;
    for (size_t q = 1; q < w.size(); ++q) ASSERT_TRUE(same(w[q], w0[q])) << what;
    for (size_t q = 0; q < tau.size(); ++q) ASSERT_TRUE(same(tau[q], tau0[q])) << what;
  };
  E *tp = reinterpret_cast<E *>(tau.data());
  int64_t info = 9;
  // Queries: only work[0] (and info).
  getri<E>(102, n, b.data(), n, w.data(), -1, &info, 181, nm);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(w[0], R(n * L * C));
  w[0] = -5;
  // The query uses format 183 although the batch was laid out for 181: the answer must follow the
  // format argument, and a query reads neither matrix nor tau.
  geqrf<E>(102, n, n, b.data(), n, tp, w.data(), -1, &info, 183, nm);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(w[0], R(n * lanes(183, T<E>::single) * C));
  w[0] = -5;
  untouched("query");
  // Each refusal is one report through xerbla, at its position.
  auto reported = [&](const char *routine, int64_t pos) {
    // Exactly one report with the right position and routine name is required. The record is then
    // cleared, so each call is judged on its own and a second report is never charged to a later
    // call.
    const bool ok = g_report.count == 1 && g_report.pos == pos && g_report.name == report_name<E>(routine);
    g_report = {};
    return ok;
  };
  EXPECT_EQ(g_report.count, 0);
  g_report = {};
  // Short lwork: info -6 / -8, nothing written, work[0] included.
  for (int64_t lw : {int64_t(0), n * L * C - 1, int64_t(-2)}) {
    getri<E>(102, n, b.data(), n, w.data(), lw, &info, 181, nm);
    // The status is the negated position of the argument: lwork is the sixth for getri and, with m
    // and tau in front, the eighth for geqrf.
    EXPECT_EQ(info, -6);
    EXPECT_TRUE(reported("GETRI_NOPIV", 6));
    geqrf<E>(102, n, n, b.data(), n, tp, w.data(), lw, &info, 181, nm);
    EXPECT_EQ(info, -8);
    EXPECT_TRUE(reported("GEQRF", 8));
    EXPECT_TRUE(same(w[0], R(-5)));
    untouched("short lwork");
  }
  // Unknown formats: -7, -8, -10, nothing written.
  for (int32_t f : {0, 180, 184}) {
    getrf<E>(102, n, n, b.data(), n, &info, f, nm);
    EXPECT_EQ(info, -7);
    EXPECT_TRUE(reported("GETRF_NOPIV", 7));
    // lwork = -1 together with an unknown format is still refused, so the format is validated
    // before a query is answered and work[0] stays as it was.
    getri<E>(102, n, b.data(), n, w.data(), -1, &info, f, nm);
    EXPECT_EQ(info, -8);
    EXPECT_TRUE(reported("GETRI_NOPIV", 8));
    geqrf<E>(102, n, n, b.data(), n, tp, w.data(), -1, &info, f, nm);
    EXPECT_EQ(info, -10);
    EXPECT_TRUE(reported("GEQRF", 10));
    EXPECT_TRUE(same(w[0], R(-5)));
    untouched("format");
  }
  // Empty sizes and counts: info 0, nothing but work[0].
  for (auto c : {std::pair<int64_t, int64_t>{0, nm}, {n, 0}, {n, -4}}) {
    getrf<E>(102, c.first, n, b.data(), n, &info, 181, c.second);
    EXPECT_EQ(info, 0);
    getrf<E>(102, n, c.first, b.data(), n, &info, 181, c.second);
    getri<E>(102, c.first, b.data(), n, w.data(), int64_t(w.size()), &info, 181, c.second);
    EXPECT_EQ(info, 0);
    geqrf<E>(102, c.first, n, b.data(), n, tp, w.data(), int64_t(w.size()), &info, 181, c.second);
    EXPECT_EQ(info, 0);
    w[0] = -5;
    untouched("empty");
  }
}

// Orders whose workspace answer n*L (complex 2*n*L) lies beyond the integer
// range, with format 181, layout 102, ldap = n, lwork = 16 and nm = 1: the
// short workspace is refused (getri -6, geqrf -8, one report at that
// position) and nothing is touched; a wrapped answer let the calls run far
// past these tiny arrays. Each call runs in a child process that exits with
// the position. A query answers the true size, the least real not below it.
template <class E>
[[noreturn]] void huge_order_in_child(bool qr, int64_t n) {
  using R = RT<E>;
  // The arrays are far smaller than the order claims, which is harmless only as long as the call
  // returns before touching them. Their constant contents are compared afterwards.
  std::vector<R> a(64, R(1.5)), tau(64, R(2.5)), w(16, R(6.5));
  int64_t info = 123;
  g_report = {};
  if (qr)
    geqrf<E>(102, n, n, reinterpret_cast<E *>(a.data()), n, reinterpret_cast<E *>(tau.data()), w.data(), 16, &info,
             181, 1);
  else
    getri<E>(102, n, reinterpret_cast<E *>(a.data()), n, w.data(), 16, &info, 181, 1);
  const int64_t pos = qr ? 8 : 6;
  bool ok = info == -pos && g_report.count == 1 && g_report.pos == pos &&
            g_report.name == report_name<E>(qr ? "GEQRF" : "GETRI_NOPIV");
  for (R x : a) ok = ok && same(x, R(1.5));
  for (R x : tau) ok = ok && same(x, R(2.5));
  for (R x : w) ok = ok && same(x, R(6.5));
  // Success exits with 6 or 8, failure with at least 100, so the parent can tell them apart. _Exit
  // ends the child without running destructors or exit handlers.
  std::_Exit(ok ? int(pos) : 100 + g_report.count);
}

TYPED_TEST(InterleavedFactor, WorkspaceChecksCannotOverflow) {
  using E = TypeParam;
  using R = RT<E>;
  const int64_t per = lanes(181, T<E>::single) * (T<E>::cplx ? 2 : 1);
  // With per = 4, the order 2^61 needs 2^63 reals, one more than int64_t can hold; the larger
  // orders go further beyond the range.
  for (int64_t n : {int64_t(1) << 61, int64_t(1) << 62, std::numeric_limits<int64_t>::max()}) {
    SCOPED_TRACE(n);
    // The pattern ^$ demands that the child prints nothing to standard error, in addition to the
    // exit code.
    EXPECT_EXIT(huge_order_in_child<E>(false, n), ::testing::ExitedWithCode(6), "^$");
    EXPECT_EXIT(huge_order_in_child<E>(true, n), ::testing::ExitedWithCode(8), "^$");
    // The query: the least value of the precision not below n*per.
    const long double exact = (long double)(n) * per;  // exact: 64 significant bits times a power of two
    R want = R(exact);
    // The conversion rounds to nearest and might land below the exact size, in which case the next
    // value up is the right answer. For n = 2^63 - 1 and per = 4 the exact size is 2^65 - 4 and
    // the conversion already gives 2^65.
    if ((long double)(want) < exact) want = std::nextafter(want, std::numeric_limits<R>::infinity());
    std::vector<R> a(8, R(1.5)), w(2, R(6.5));
    int64_t info = 9;
    g_report = {};
    getri<E>(102, n, reinterpret_cast<E *>(a.data()), n, w.data(), -1, &info, 181, 1);
    EXPECT_EQ(info, 0);
    EXPECT_EQ(w[0], want);
    w[0] = R(6.5);
    // The same small array serves as matrix and tau, which works because a query may write
    // neither; the loop below confirms it.
    geqrf<E>(102, n, n, reinterpret_cast<E *>(a.data()), n, reinterpret_cast<E *>(a.data()), w.data(), -1, &info,
             181, 1);
    EXPECT_EQ(info, 0);
    EXPECT_EQ(w[0], want);
    EXPECT_EQ(w[1], R(6.5));
    EXPECT_EQ(g_report.count, 0);
    for (R x : a) EXPECT_EQ(x, R(1.5));
  }
}

// Free lanes holding the identity (as pack leaves them) stay the identity;
// QR gives them tau = 0.
TYPED_TEST(InterleavedFactor, IdentityLanesStayIdentity) {
  using E = TypeParam;
  using R = RT<E>;
  for (int32_t f : {181, 183}) {
    const int64_t n = 4, L = lanes(f, T<E>::single);
    Batch<E> b(false, n, n, n, L, L);
    for (int64_t t = 0; t < L; ++t)
      for (int64_t i = 0; i < n; ++i) b.re(t, i, i) = 1;
    // tau starts at 9, so the zeros found at the end must have been written by the call.
    std::vector<R> w(static_cast<size_t>(n * L * 2)), tau(static_cast<size_t>(n * L * 2), R(9));
    int64_t info;
    Batch<E> q = b;
    getrf<E>(101, n, n, b.data(), n, &info, f, L);
    getri<E>(101, n, b.data(), n, w.data(), int64_t(w.size()), &info, f, L);
    geqrf<E>(101, n, n, q.data(), n, reinterpret_cast<E *>(tau.data()), w.data(), int64_t(w.size()), &info, f, L);
    for (int64_t t = 0; t < L; ++t)
      for (int64_t i = 0; i < n; ++i)
        for (int64_t j = 0; j < n; ++j) {
          if (std::is_same_v<E, float> && f != 181) {
            // The lane path's refined reciprocal of 1 is 1 - 2^-24 here.
            ASSERT_NEAR(b.re(t, i, j), R(i == j), 1e-7f) << f;
          } else {
            ASSERT_EQ(b.re(t, i, j), R(i == j)) << f;
          }
          // R must be the identity itself, with +1 on the diagonal. A reflector that flipped the
          // sign would also be a valid QR, but a column that is already zero below the diagonal
          // must skip the reflection.
          ASSERT_EQ(q.re(t, i, j), R(i == j)) << f;
          if (b.C == 2) {
            ASSERT_EQ(b.im(t, i, j), R(0));
          }
        }
    for (int64_t q = 0; q < n * L * b.C; ++q) ASSERT_EQ(tau[size_t(q)], R(0));
  }
}

// ---- Worked values ------------------------------------------------------------------

TEST(InterleavedFactorValues, DoubleLuMultiplierUsesTheRoundedReciprocal) {
  for (int32_t f : {181, 182}) {
    const int64_t L = lanes(f, false);
    Batch<double> b(true, 2, 2, 2, L, 1);
    // The matrix is (5 1; 3 2), the indices being lane, row, column. Only lane 0 is used.
    b.re(0, 0, 0) = 5, b.re(0, 1, 0) = 3, b.re(0, 0, 1) = 1, b.re(0, 1, 1) = 2;
    int64_t info;
    getrf<double>(102, 2, 2, b.data(), 2, &info, f, 1);
    // 1/5 rounds to a double slightly above 0.2, and three times that rounds to
    // 0.6000000000000001, whereas dividing 3 by 5 directly gives 0.6. The expected value therefore
    // fixes the method: one reciprocal per pivot, then multiplications.
    EXPECT_EQ(b.re(0, 1, 0), 0.6000000000000001);
    EXPECT_EQ(b.re(0, 1, 1), 2.0 - 0.6000000000000001 * 1.0);
  }
}

TEST(InterleavedFactorValues, DoubleTwoByTwoInverseInStageOrder) {
  const double u11 = 3, u12 = 7, u22 = -11, l = 0.3;
  for (int32_t f : {181, 183}) {
    const int64_t L = lanes(f, false);
    Batch<double> b(true, 2, 2, 2, L, 1);
    // The factors are written directly, without calling getrf, so the expected values depend on
    // the arithmetic of the inverse alone.
    b.re(0, 0, 0) = u11, b.re(0, 0, 1) = u12, b.re(0, 1, 1) = u22, b.re(0, 1, 0) = l;
    std::vector<double> w(static_cast<size_t>(2 * L));
    int64_t info;
    getri<double>(102, 2, b.data(), 2, w.data(), 2 * L, &info, f, 1);
    // First U is inverted: reciprocals on the diagonal and -u12 * r1 * r2 above it. Then the
    // columns are combined with -l to apply the inverse of L. The grouping of the products is part
    // of the expectation, because another order can round differently.
    const double r1 = 1 / u11, r2 = 1 / u22, x01 = (u12 * r1) * (-r2);
    EXPECT_EQ(b.re(0, 0, 0), x01 * (-l) + r1);
    EXPECT_EQ(b.re(0, 0, 1), x01);
    EXPECT_EQ(b.re(0, 1, 0), r2 * (-l) + 0.0);
    EXPECT_EQ(b.re(0, 1, 1), r2);
    EXPECT_EQ(w[0], double(2 * L));  // slot 0 keeps the answer
  }
}

TEST(InterleavedFactorValues, RealReflectorsBitForBit) {
  struct Case {
    double alpha, x, beta, tau, v;
  };
  // For (3, 4) the norm is 5 and beta takes the opposite sign, -5; tau = (beta - alpha) / beta =
  // 8/5 and v = 4 / (3 + 5) = 0.5. Both zeros of alpha give beta = -2. In the last case the square
  // of 1e-163 underflows to zero, so the column counts as already reduced: tau is 0 and both
  // entries stay.
  const Case cases[] = {{3, 4, -5, 1.6, 0.5}, {-3, 4, 5, 1.6, -0.5}, {-0.0, 2, -2, 1, 1}, {0, 2, -2, 1, 1},
                        {-3, 0, -3, 0, 0},     {1, 1e-163, 1, 0, 1e-163}};
  for (int32_t f : {181, 182})
    for (const Case &c : cases) {
      const int64_t L = lanes(f, false);
      Batch<double> b(true, 2, 1, 2, L, 1);
      b.re(0, 0, 0) = c.alpha, b.re(0, 1, 0) = c.x;
      std::vector<double> tau(static_cast<size_t>(L)), w(static_cast<size_t>(L));
      int64_t info;
      geqrf<double>(102, 2, 1, b.data(), 2, tau.data(), w.data(), L, &info, f, 1);
      EXPECT_TRUE(same(b.re(0, 0, 0), c.beta)) << c.alpha << " " << b.re(0, 0, 0);
      EXPECT_TRUE(same(tau[0], c.tau)) << c.alpha;
      EXPECT_TRUE(same(b.re(0, 1, 0), c.v)) << c.alpha;
    }
  // 1e-160 and 1e154 below 1: the plain formulas' values (finite) stand.
  for (double x : {1e-160, 1e154}) {
    Batch<double> b(true, 2, 1, 2, 2, 1);
    b.re(0, 0, 0) = 1, b.re(0, 1, 0) = x;
    std::vector<double> tau(2), w(2);
    int64_t info;
    geqrf<double>(102, 2, 1, b.data(), 2, tau.data(), w.data(), 2, &info, 181, 1);
    // The length of (1, xn) is formed from the ratio of the smaller to the larger part, so nothing
    // new overflows. For x = 1e-160 the ratio squared vanishes beside 1, which gives beta = -1,
    // tau = 2 and v = x / 2.
    const double xn = std::sqrt(x * x), lo = 1 < xn ? 1 : xn, hi = 1 > xn ? 1 : xn;
    const double r = hi * std::sqrt((lo / hi) * (lo / hi) + 1), beta = -r;
    EXPECT_TRUE(same(b.re(0, 0, 0), beta));
    EXPECT_TRUE(same(tau[0], (beta - 1) / beta));
    EXPECT_TRUE(same(b.re(0, 1, 0), x / (1 - beta)));
  }
}

TEST(InterleavedFactorValues, ComplexReflectorsBitForBit) {
  // Double complex, x empty: alpha (3, 4) gives beta -5, tau (1.6, 0.8).
  for (int32_t f : {181, 182}) {
    const int64_t L = lanes(f, false);
    Batch<nuo_complex16> b(true, 1, 1, 1, L, 1);
    b.re(0, 0, 0) = 3, b.im(0, 0, 0) = 4;
    std::vector<double> tau(static_cast<size_t>(2 * L)), w(static_cast<size_t>(2 * L));
    int64_t info;
    geqrf<nuo_complex16>(102, 1, 1, b.data(), 1, reinterpret_cast<nuo_complex16 *>(tau.data()), w.data(), 2 * L,
                         &info, f, 1);
    EXPECT_EQ(b.re(0, 0, 0), -5.0);
    EXPECT_TRUE(same(b.im(0, 0, 0), 0.0));
    EXPECT_EQ(tau[0], 1.6);
    // The imaginary part of tau follows the L real parts of its pack. Here it is -4 / -5 = 0.8,
    // while the real part is (-5 - 3) / -5 = 1.6.
    EXPECT_EQ(tau[size_t(L)], 0.8);
  }
  // Single complex, alpha (+-0, 0.5) over a zero column: the estimate
  // arithmetic, modelled with the same instructions; both signs alike.
  for (float a0 : {-0.0f, 0.0f})
    for (int32_t f : {181, 182}) {
      const int64_t L = lanes(f, true);
      Batch<nuo_complex8> b(true, 2, 1, 2, L, 1);
      b.re(0, 0, 0) = a0, b.im(0, 0, 0) = 0.5f;
      std::vector<float> tau(static_cast<size_t>(2 * L)), w(static_cast<size_t>(2 * L));
      int64_t info;
      geqrf<nuo_complex8>(102, 2, 1, b.data(), 2, reinterpret_cast<nuo_complex8 *>(tau.data()), w.data(), 2 * L,
                          &info, f, 1);
      // Alpha and the column are divided by the largest magnitude, 0.5, through its refined
      // reciprocal, and q sums the scaled squares. The zero terms are written out to mirror the
      // sequence of operations.
      const float rs = rcp_refined(0.5f), q2 = 0.5f * rs, q = (0.0f * 0.0f + q2 * q2) + 0.0f * 0.0f;
      float y = rsqrt_est(q);
      // One Newton step turns the reciprocal square root estimate into a square root. With q and y
      // near 1 this is (1 * (1 - 3)) * -0.5 = 1, so d is about 0.5 and beta about -0.5, which
      // makes both parts of tau close to 1.
      const float tq = q * y, sq = (tq * ((tq * y) - 3.0f)) * -0.5f, d = 0.5f * sq, beta = -d;
      const float rb = rcp_refined(beta);
      EXPECT_TRUE(same(b.re(0, 0, 0), beta));
      EXPECT_TRUE(same(tau[0], (beta - a0) * rb));
      EXPECT_TRUE(same(tau[size_t(L)], (-0.5f) * rb));
      EXPECT_NEAR(tau[0], 1.0f, 1e-6f);
      EXPECT_NEAR(tau[size_t(L)], 1.0f, 1e-6f);
    }
}

// A lane with tau = 0 still runs the update: an infinity in its trailing
// column turns rows 0..2 of that column NaN; the other lane is unaffected.
TEST(InterleavedFactorValues, ZeroTauLaneStillUpdates) {
  Batch<double> b(true, 3, 2, 3, 2, 2);
  // The first column (2, 0, 0) needs no reflection, so tau is 0 for both lanes. Applying the
  // update all the same multiplies the infinity by a stored zero, and that NaN spreads to all
  // three rows.
  b.re(0, 0, 0) = 2, b.re(0, 0, 1) = 1, b.re(0, 1, 1) = INFINITY, b.re(0, 2, 1) = 1;
  b.re(1, 0, 0) = 2, b.re(1, 0, 1) = 1, b.re(1, 1, 1) = 5, b.re(1, 2, 1) = 1;
  std::vector<double> tau(4), w(4);
  int64_t info;
  geqrf<double>(102, 3, 2, b.data(), 3, tau.data(), w.data(), 4, &info, 181, 2);
  EXPECT_EQ(tau[0], 0.0);
  EXPECT_EQ(b.re(0, 0, 0), 2.0);
  for (int64_t i = 0; i < 3; ++i) EXPECT_TRUE(std::isnan(b.re(0, i, 1))) << i;
  // With two lanes, tau[2] is lane 0 of the second column, reduced after the NaNs arrived; tau[1]
  // in the next check is lane 1 of the first column.
  EXPECT_TRUE(std::isnan(tau[2]));
  EXPECT_EQ(tau[1], 0.0);
  EXPECT_EQ(b.re(1, 0, 1), 1.0);
  EXPECT_TRUE(std::isfinite(b.re(1, 1, 1)));
}

// Columns whose plain norm overflows or underflows: finite factors that
// reproduce the matrix.
TYPED_TEST(InterleavedFactor, ScaledReflectorsForExtremeColumns) {
  using E = TypeParam;
  using R = RT<E>;
  std::mt19937_64 g(31);
  // The squares, 1e50 and 1e400, exceed the largest float and double, so a plain sum of squares
  // gives infinity although the elements and the norm itself are representable.
  const R big = T<E>::single ? R(1e25) : R(1e200);
  for (int32_t f : {181, 182}) {
    const int64_t m = 5, n = 3, L = lanes(f, T<E>::single), nm = L;
    Batch<E> a = make<E>(g, true, m, n, m, L, nm, false);
    for (int64_t i = 0; i < m; ++i)
      for (int64_t j = 0; j < n; ++j) {
        a.re(0, i, j) *= big;  // a whole lane near the top of the range
        if (a.C == 2) a.im(0, i, j) *= big;
      }
    // Lane 1 keeps ordinary values except for this one, so its column mixes magnitudes, unlike
    // lane 0 where all elements are large together.
    a.re(1, 3, 0) = big;  // one large entry below the diagonal
    Batch<E> b = a;
    std::vector<R> tau(static_cast<size_t>(n * L * 2)), w(static_cast<size_t>(n * L * 2));
    int64_t info;
    geqrf<E>(102, m, n, b.data(), m, reinterpret_cast<E *>(tau.data()), w.data(), int64_t(w.size()), &info, f, nm);
    // The whole storage is scanned, so a lane that needs rescaling may not disturb its neighbours
    // either.
    for (R x : b.v) ASSERT_TRUE(std::isfinite(x));
    for (R x : tau) ASSERT_TRUE(std::isfinite(x));
    expect_qr(a, b, tau, m, n, (T<E>::cplx && T<E>::single ? 64 : 16) * (m + 1) * eps<E>(), "extreme");
  }
}

// Whole lanes scaled far down (their squares underflow) among ordinary lanes:
// every tiny lane is reduced with |QR - A| / |A| and |Q^H Q - I| of the order
// of u, and the ordinary lanes give the bits they give without tiny
// neighbours.
TYPED_TEST(InterleavedFactor, TinyColumnsAreReducedInTheirLanes) {
  using E = TypeParam;
  using R = RT<E>;
  std::mt19937_64 g(41);
  // The squares of all these factors lie below the smallest subnormal of their precision, for
  // example 1e-50 for float and 1e-340 for double, so an unscaled norm would be zero and the
  // column would be taken as already reduced.
  const std::vector<R> scales = T<E>::single ? std::vector<R>{R(1e-25), R(1e-30)}
                                             : std::vector<R>{R(1e-170), R(1e-200), R(1e-300)};
  const long double tol = (T<E>::cplx && T<E>::single ? 64 : 16) * 6 * eps<E>();
  for (int32_t f : {181, 182})
    for (R sc : scales) {
      const int64_t m = 5, n = 3, L = lanes(f, T<E>::single), nm = 2 * L, k = 3;
      Batch<E> a = make<E>(g, true, m, n, m, L, nm, false);
      // The copy keeps the values before scaling; factoring it as a second batch gives the bits
      // expected of the even lanes. Since tiny and ordinary lanes alternate, each pack contains
      // both kinds.
      Batch<E> plain = a;
      for (int64_t t = 1; t < nm; t += 2)  // odd lanes tiny
        for (int64_t i = 0; i < m; ++i)
          for (int64_t j = 0; j < n; ++j) {
            a.re(t, i, j) *= sc;
            if (a.C == 2) a.im(t, i, j) *= sc;
          }
      Batch<E> b = a, o = plain;
      std::vector<R> tau(static_cast<size_t>(b.P * k * L * 2)), to(tau.size()), w(static_cast<size_t>(n * L * 2));
      int64_t info;
      geqrf<E>(102, m, n, b.data(), m, reinterpret_cast<E *>(tau.data()), w.data(), int64_t(w.size()), &info, f, nm);
      geqrf<E>(102, m, n, o.data(), m, reinterpret_cast<E *>(to.data()), w.data(), int64_t(w.size()), &info, f, nm);
      for (int64_t t = 0; t < nm; t += 2) {  // ordinary lanes: the bits of a batch without tiny lanes
        for (int64_t i = 0; i < m; ++i)
          for (int64_t j = 0; j < n; ++j) {
            ASSERT_TRUE(same(b.re(t, i, j), o.re(t, i, j))) << f << " " << t;
            if (b.C == 2) {
              ASSERT_TRUE(same(b.im(t, i, j), o.im(t, i, j))) << f << " " << t;
            }
          }
        for (int64_t j = 0; j < k; ++j) {
          const CL x = tau_at<E>(tau, L, k, t, j), y = tau_at<E>(to, L, k, t, j);
          // tau_at widened these values from R to long double, so converting back is exact and the
          // bit comparison is meaningful.
          ASSERT_TRUE(same(R(x.real()), R(y.real())) && same(R(x.imag()), R(y.imag()))) << f << " " << t;
        }
      }
      // Every lane, the tiny ones relative to their own size.
      expect_qr(a, b, tau, m, n, tol, "tiny", true);
    }
}

TEST(InterleavedFactorValues, TinyComplexColumnUnderSubnormalAlpha) {
  // alpha (0, 1e-310) over x = (1e-170): the plain formulas give NaN through
  // 1/(alpha - beta); the scaled reflector is finite and reproduces the column.
  for (int32_t f : {181, 182}) {
    const int64_t L = lanes(f, false);
    Batch<nuo_complex16> a(true, 2, 1, 2, L, 1);
    a.re(0, 0, 0) = 0, a.im(0, 0, 0) = 1e-310, a.re(0, 1, 0) = 1e-170;
    Batch<nuo_complex16> b = a;
    std::vector<double> tau(static_cast<size_t>(2 * L)), w(static_cast<size_t>(2 * L));
    int64_t info;
    geqrf<nuo_complex16>(102, 2, 1, b.data(), 2, reinterpret_cast<nuo_complex16 *>(tau.data()), w.data(), 2 * L,
                         &info, f, 1);
    for (double x : b.v) ASSERT_TRUE(std::isfinite(x));
    for (double x : tau) ASSERT_TRUE(std::isfinite(x));
    // Alpha is negligible beside x, so the column's norm is 1e-170 and beta is its negative; the
    // allowance of 1e-185 is a relative error of 1e-15.
    EXPECT_NEAR(b.re(0, 0, 0), -1e-170, 1e-185);
    // Q*R against A, relative to the column's size.
    const CL t(tau[0], tau[size_t(L)]), v(b.re(0, 1, 0), b.im(0, 1, 0)), r(b.re(0, 0, 0), 0);
    // The first column of Q is e1 - t * (1, v), because the reflector vector begins with an
    // implied 1. Multiplied by r it must reproduce the original column (alpha, x).
    const CL qr0 = (CL(1) - t) * r, qr1 = -t * v * r;
    EXPECT_LE(std::abs(qr0 - CL(0, 1e-310)), 1e-185L);
    EXPECT_LE(std::abs(qr1 - CL(1e-170, 0)), 1e-185L);
  }
}

}  // namespace

namespace {

// Single real: the vector path divides, the lane path multiplies by the
// refined estimate (the same instructions modelled here); single complex LU
// and inverse take Smith's first branch on equal magnitudes.
TEST(InterleavedFactorValues, SingleReciprocalsOnEachPath) {
  NuoTestHooksReset reset;
  for (int path = 0; path < 2; ++path) {
    nuo_test_force_cpu_class(1, path == 0 ? 2 : 4);
    Batch<float> b(true, 2, 1, 2, 4, 4);
    // Four different pivots, 5 to 8, over the same entry 3, so a reciprocal taken from the wrong
    // lane changes the quotient.
    for (int64_t t = 0; t < 4; ++t) b.re(t, 0, 0) = float(5 + t), b.re(t, 1, 0) = 3;
    int64_t info;
    getrf<float>(102, 2, 1, b.data(), 2, &info, 181, 4);
    // The inverse of a 1 x 1 matrix is its reciprocal alone, which exposes the division or the
    // refined estimate without further arithmetic.
    Batch<float> u(true, 1, 1, 1, 4, 4);
    for (int64_t t = 0; t < 4; ++t) u.re(t, 0, 0) = float(7 + t);
    float w[4];
    getri<float>(102, 1, u.data(), 1, w, 4, &info, 181, 4);
    for (int64_t t = 0; t < 4; ++t) {
      const float p = float(5 + t), q = float(7 + t);
      EXPECT_TRUE(same(b.re(t, 1, 0), 3.0f * (path == 0 ? 1.0f / p : rcp_refined(p)))) << path << " " << t;
      EXPECT_TRUE(same(u.re(t, 0, 0), path == 0 ? 1.0f / q : rcp_refined(q))) << path << " " << t;
    }
  }
  for (int32_t f : {181, 182}) {
    const int64_t L = lanes(f, true);
    Batch<nuo_complex8> b(true, 1, 1, 1, L, 1);
    b.re(0, 0, 0) = 2, b.im(0, 0, 0) = -2;
    float w[32];
    int64_t info;
    Batch<nuo_complex8> u = b;
    getri<nuo_complex8>(102, 1, u.data(), 1, w, 2 * L, &info, f, 1);
    // The inverse of 2 - 2i is (2 + 2i) / 8. Each intermediate value is a small power of two, so
    // the result must be exactly 0.25 in both parts.
    EXPECT_EQ(u.re(0, 0, 0), 0.25f);
    EXPECT_EQ(u.im(0, 0, 0), 0.25f);
  }
}

}  // namespace

namespace {

// The same logical matrices stored column-major (102) and row-major (101, and
// any other layout value such as 0 or 7) give the same factors bit for bit.
TYPED_TEST(InterleavedFactor, LayoutsGiveTheSameBits) {
  using E = TypeParam;
  using R = RT<E>;
  std::mt19937_64 g(37);
  for (int32_t f : {181, 182})
    for (auto mn : {std::pair<int64_t, int64_t>{4, 4}, {5, 3}, {3, 5}}) {
      const int64_t m = mn.first, n = mn.second, L = lanes(f, T<E>::single), nm = L + 1, k = std::min(m, n);
      Batch<E> cm = make<E>(g, true, m, n, m + 1, L, nm, true);
      for (int32_t lay : {101, 0, 7}) {
        // The row-major copy has its own leading dimension, n + 2 against m + 1, so mixing up the
        // two strides can't go unnoticed.
        Batch<E> rm(false, m, n, n + 2, L, nm);
        for (int64_t t = 0; t < cm.P * L; ++t)
          for (int64_t i = 0; i < m; ++i)
            for (int64_t j = 0; j < n; ++j) {
              // The copy includes the free lanes of the last pack, since the comparison at the end
              // also covers b.P * L lanes rather than nm.
              rm.re(t, i, j) = cm.re(t, i, j);
              if (cm.C == 2) rm.im(t, i, j) = cm.im(t, i, j);
            }
        Batch<E> c1 = cm, r1 = rm, c2 = cm, r2 = rm;
        std::vector<R> tc(size_t(cm.P * k * L * 2)), tr(tc.size()), w(size_t(n * L * 2));
        int64_t info;
        getrf<E>(102, m, n, c1.data(), m + 1, &info, f, nm);
        getrf<E>(lay, m, n, r1.data(), n + 2, &info, f, nm);
        if (m == n) {
          // For square shapes the inverse overwrites c1 and r1, so the comparison below sees the
          // inverse there and the LU factors for the other shapes.
          getri<E>(102, n, c1.data(), m + 1, w.data(), int64_t(w.size()), &info, f, nm);
          getri<E>(lay, n, r1.data(), n + 2, w.data(), int64_t(w.size()), &info, f, nm);
        }
        geqrf<E>(102, m, n, c2.data(), m + 1, reinterpret_cast<E *>(tc.data()), w.data(), int64_t(w.size()), &info,
                 f, nm);
        geqrf<E>(lay, m, n, r2.data(), n + 2, reinterpret_cast<E *>(tr.data()), w.data(), int64_t(w.size()), &info,
                 f, nm);
        for (int64_t t = 0; t < cm.P * L; ++t)
          for (int64_t i = 0; i < m; ++i)
            for (int64_t j = 0; j < n; ++j) {
              ASSERT_TRUE(same(c1.re(t, i, j), r1.re(t, i, j))) << lay << " " << t << " " << i << " " << j;
              ASSERT_TRUE(same(c2.re(t, i, j), r2.re(t, i, j))) << lay << " " << t << " " << i << " " << j;
              if (cm.C == 2) {
                ASSERT_TRUE(same(c1.im(t, i, j), r1.im(t, i, j)));
                ASSERT_TRUE(same(c2.im(t, i, j), r2.im(t, i, j)));
              }
            }
        // tau has no layout of its own: it is ordered by pack, column and lane in either case, so
        // the two arrays can be compared slot by slot.
        for (size_t q = 0; q < tc.size(); ++q) ASSERT_TRUE(same(tc[q], tr[q]));
      }
    }
}

}  // namespace
