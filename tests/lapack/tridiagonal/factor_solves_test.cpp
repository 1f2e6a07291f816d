// The solves with tridiagonal LU factors (?gtts2) and with positive definite
// factors (?ptts2): residuals against long-double products, every column
// against a one-column scalar emulation of its path bit for bit, the switch
// to the reciprocal path at four right-hand sides, refused scratch, and the
// wide complex quotients.
#include <limits>

#include "lapack/tridiagonal/tri_test_util.h"
#include "service/test_hooks.h"

namespace {

using namespace tri_test;

// Orders 0, 1 and 2 are the ones where some of the factor arrays are empty: dl and du hold n-1
// entries and du2 holds n-2. Order 1000 is given its own residual limit below.
const int64_t kSizes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 17, 1000};
// The counts fall on both sides of multiples of four, because the columns left over after the last
// full group of four can take a different operation sequence. With 7 columns, 7 / 4 * 4 = 4, so
// columns 4 to 6 are the remainder.
const int64_t kCounts[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 16, 17};

// Counts scratch requests without refusing any.
struct CountAllocations {
  NuoTestHooksReset reset;
  CountAllocations() { nuo_test_alloc_fail(std::numeric_limits<int64_t>::max(), 0); }
  int64_t count() const { return nuo_test_alloc_count(); }
};
// Every scratch request refused.
struct RefuseAllocations {
  NuoTestHooksReset reset;
  RefuseAllocations() { nuo_test_alloc_fail(0, -1); }
  int64_t count() const { return nuo_test_alloc_count(); }
};

// ---- LU factors of a tridiagonal matrix (partial pivoting, in long double) ------

template <class E>
struct LU {
  int64_t n;
  // dl holds the n-1 multipliers, d the pivots, du the first superdiagonal of U, and du2 the
  // second superdiagonal, which only interchanges fill in; without one its entry stays zero.
  std::vector<E> dl, d, du, du2;
  // One-based as in LAPACK: entry i is i+1 when row i stayed in place and i+2 when it was swapped
  // with the row below.
  std::vector<nuo_int> ipiv;
};
// Eliminates entirely in long double and rounds to E only when copying out, so the factors carry
// little error of their own into the residuals. For d = (1, 4), dl = (2), du = (3), the pivot 1 is
// smaller than 2, so the rows swap: fact = 0.5, d becomes (2, 3 - 0.5 * 4) = (2, 1), du becomes
// (4) and ipiv[0] = 2.
template <class E>
LU<E> factor(const System<E> &a) {
  const int64_t n = a.n;
  std::vector<CLD> dl(n > 1 ? n - 1 : 0), d(n), du(n > 1 ? n - 1 : 0), du2(n > 2 ? n - 2 : 0);
  for (int64_t i = 0; i < n; ++i) d[i] = ld(a.d[i]);
  for (int64_t i = 0; i + 1 < n; ++i) dl[i] = ld(a.dl[i]), du[i] = ld(a.du[i]);
  LU<E> f;
  f.n = n;
  f.ipiv.assign(n, 0);
  for (int64_t i = 0; i + 1 < n; ++i) {
    // A tie keeps the row in place. If both candidates are zero this branch divides zero by zero,
    // so the input must be nonsingular.
    if (mag(d[i]) >= mag(dl[i])) {
      const CLD fact = dl[i] / d[i];
      dl[i] = fact;
      d[i + 1] -= fact * du[i];
      f.ipiv[i] = i + 1;
    } else {
      const CLD fact = d[i] / dl[i];
      d[i] = dl[i];
      dl[i] = fact;
      const CLD temp = du[i];
      du[i] = d[i + 1];
      d[i + 1] = temp - fact * d[i + 1];
      // The row moved up brings its superdiagonal entry into column i+2, which is the fill-in
      // stored in du2. The row moved down had a zero there, so only -fact * du[i + 1] remains. The
      // last step has no column i+2.
      if (i + 2 < n) {
        du2[i] = du[i + 1];
        du[i + 1] = -fact * du[i + 1];
      }
      f.ipiv[i] = i + 2;
    }
  }
  for (auto &v : dl) f.dl.push_back(from_ld<E>(v));
  for (auto &v : d) f.d.push_back(from_ld<E>(v));
  for (auto &v : du) f.du.push_back(from_ld<E>(v));
  for (auto &v : du2) f.du2.push_back(from_ld<E>(v));
  if (n > 0) f.ipiv[n - 1] = 424242;  // never read
  return f;
}

// One column of ?gtts2: form 0 none, 1 transpose, 2 conjugate transpose; r
// null on the plain path; div_n1: row n-1 divides on the reciprocal path.
template <class E>
void gtts2_column(int form, const LU<E> &f, const E *r, bool div_n1, E *b) {
  // Needs n of at least 1, since the last or first element of b is scaled unconditionally; the
  // caller skips empty systems.
  const int64_t n = f.n;
  auto F = [&](E v) { return form == 2 ? cj(v) : v; };
  // The reciprocals in r must already belong to the conjugated diagonal for form 2, because only
  // the dividing branch applies F here.
  auto over = [&](E v, int64_t i) { return r ? mul(v, r[i]) : quot(v, F(f.d[i])); };
  // The plain form applies the interchanges and L from the top down, then solves with U from the
  // bottom up.
  if (form == 0) {
    for (int64_t i = 0; i + 1 < n; ++i) {
      if (f.ipiv[i] == i + 1) {
        b[i + 1] = sub(b[i + 1], mul(f.dl[i], b[i]));
      } else {
        // The old b[i] has to be saved before the swap overwrites it. With b = (5, 7) and a
        // multiplier of 0.5, the pair becomes (7, 5 - 0.5 * 7) = (7, 1.5).
        const E t = b[i];
        b[i] = b[i + 1];
        b[i + 1] = sub(t, mul(f.dl[i], b[i]));
      }
    }
    b[n - 1] = over(b[n - 1], n - 1);
    if (n > 1) {
      // Row n-2 stands apart because it has no du2 term, and because some columns divide here even
      // while other rows multiply by a reciprocal. The two round differently, so the comparison of
      // bits must reproduce the choice.
      const E v = sub(b[n - 2], mul(f.du[n - 2], b[n - 1]));
      b[n - 2] = div_n1 ? quot(v, f.d[n - 2]) : over(v, n - 2);
    }
    // The du term is subtracted before the du2 term. Floating-point subtraction is not
    // associative, so regrouping would change the last bits.
    for (int64_t i = n - 3; i >= 0; --i)
      b[i] = over(sub(sub(b[i], mul(f.du[i], b[i + 1])), mul(f.du2[i], b[i + 2])), i);
  } else {
    // The transposed forms reverse the order: U transposed is solved from the top down first, then
    // L transposed from the bottom up.
    b[0] = over(b[0], 0);
    if (n > 1) b[1] = over(sub(b[1], mul(F(f.du[0]), b[0])), 1);
    for (int64_t i = 2; i < n; ++i)
      b[i] = over(sub(sub(b[i], mul(F(f.du[i - 1]), b[i - 1])), mul(F(f.du2[i - 2]), b[i - 2])), i);
    // A swap followed by an elimination acts on the pair as the matrix with rows (0, 1) and (1,
    // -l), which is its own transpose. The interchange step therefore computes the same pair as in
    // the plain form, up to conjugation of l, and only the order of the rows is reversed.
    for (int64_t i = n - 2; i >= 0; --i) {
      if (f.ipiv[i] == i + 1) {
        b[i] = sub(b[i], mul(F(f.dl[i]), b[i + 1]));
      } else {
        const E t = b[i + 1];
        b[i + 1] = sub(b[i], mul(F(f.dl[i]), t));
        b[i] = t;
      }
    }
  }
}

template <class E>
class FactorSolves : public ::testing::Test {};
using Types = ::testing::Types<float, double, nuo_complex8, nuo_complex16>;
TYPED_TEST_SUITE(FactorSolves, Types);

// ---- ?gtts2 ----------------------------------------------------------------------------

TYPED_TEST(FactorSolves, Gtts2ResidualsAndColumnsBitForBit) {
  using E = TypeParam;
  // The fixed seed makes runs repeatable, but all the cases draw from one generator in sequence,
  // so adding a size or count changes the data of those after it.
  std::mt19937_64 g(41);
  for (int64_t n : kSizes) {
    for (int64_t nrhs : kCounts) {
      // Three padding rows below each column let outside_untouched detect stray writes, and keep
      // ldb positive when n is 0.
      const int64_t ldb = n + 3;
      const System<E> a = random_system<E>(g, n, nrhs, ldb, false);
      const LU<E> f = factor(a);
      for (int64_t itrans : {0, 1, 2, -3}) {
        // Real types treat each nonzero itrans as a transpose. For complex types 1 is the plain
        // transpose and other nonzero values, such as -3, mean the conjugate transpose.
        const int form = itrans == 0 ? 0 : (!elem<E>::complex || itrans == 1) ? 1 : 2;
        for (int refuse = 0; refuse < 2; ++refuse) {
          std::vector<E> x = a.b;
          int64_t requests;
          if (refuse) {
            RefuseAllocations hook;
            api<E>::gtts2(itrans, n, nrhs, f.dl.data(), f.d.data(), f.du.data(), f.du2.data(), f.ipiv.data(),
                          x.data(), ldb);
            requests = hook.count();
          } else {
            CountAllocations hook;
            api<E>::gtts2(itrans, n, nrhs, f.dl.data(), f.d.data(), f.du.data(), f.du2.data(), f.ipiv.data(),
                          x.data(), ldb);
            requests = hook.count();
          }
          // A refused request is counted too, so both passes expect exactly one. The refusal must
          // lead to the dividing path and still give a solution, not an error.
          const bool asks = n > 0 && nrhs >= 4;
          EXPECT_EQ(requests, asks ? 1 : 0) << "n=" << n << " nrhs=" << nrhs;
          const char letter = form == 0 ? 'N' : form == 1 ? 'T' : 'C';
          EXPECT_LE(residual(letter, a, x, a.b), n == 1000 ? 4000 : 400)
              << "n=" << n << " nrhs=" << nrhs << " itrans=" << itrans;
          EXPECT_TRUE(outside_untouched(a, x, a.b));
          // Every column against its path's one-column sequence.
          const bool recip_path = asks && !refuse;
          std::vector<E> r(n);
          // Conjugation comes before the reciprocal, matching what gtts2_column expects in r.
          for (int64_t i = 0; i < n; ++i) r[i] = recip(form == 2 ? cj(f.d[i]) : f.d[i]);
          for (int64_t j = 0; j < nrhs && n > 0; ++j) {
            std::vector<E> col(a.b.begin() + j * ldb, a.b.begin() + j * ldb + n);
            // Only complex, untransposed remainder columns on the reciprocal path divide in row
            // n-2. With 4 or 8 columns there is no remainder.
            const bool remainder = j >= nrhs / 4 * 4;
            gtts2_column(form, f, recip_path ? r.data() : nullptr,
                         recip_path && remainder && form == 0 && elem<E>::complex, col.data());
            EXPECT_TRUE(same_elems(col.data(), x.data() + j * ldb, n))
                << "n=" << n << " nrhs=" << nrhs << " itrans=" << itrans << " refuse=" << refuse << " col " << j;
          }
        }
      }
    }
  }
}

TYPED_TEST(FactorSolves, Gtts2NeverReadsIpivNOrDu2ForOrderTwo) {
  using E = TypeParam;
  std::mt19937_64 g(42);
  for (int64_t n : {1, 2, 5}) {
    const System<E> a = random_system<E>(g, n, 5, n, false);
    LU<E> f = factor(a);
    // ipiv exactly n-1 long (a read of ipiv(n) is out of bounds under the
    // sanitizers); du2 null for n <= 2.
    std::vector<nuo_int> ipiv(f.ipiv.begin(), f.ipiv.end() - 1);
    for (int64_t itrans : {0, 1, 2}) {
      for (int64_t nrhs : {1, 5}) {
        std::vector<E> x = a.b, y = a.b;
        api<E>::gtts2(itrans, n, nrhs, f.dl.data(), f.d.data(), f.du.data(), n <= 2 ? nullptr : f.du2.data(),
                      ipiv.empty() ? nullptr : ipiv.data(), x.data(), n);
        // The second call gets a full-length ipiv with a different last entry and a real du2
        // pointer. Equal bits show that neither the value nor the missing storage matters.
        f.ipiv[n - 1] = -77;
        api<E>::gtts2(itrans, n, nrhs, f.dl.data(), f.d.data(), f.du.data(), f.du2.data(), f.ipiv.data(), y.data(),
                      n);
        EXPECT_TRUE(same_bits(x, y));
      }
    }
  }
}

TYPED_TEST(FactorSolves, Gtts2AnyInterchangeValueSwapsAndRealTransposesAgree) {
  using E = TypeParam;
  std::mt19937_64 g(43);
  const int64_t n = 6;
  const System<E> a = random_system<E>(g, n, 4, n, false);
  LU<E> f = factor(a);
  LU<E> h = f;
  // Only equality with i+1 means no interchange, so replacing each i+2 by an arbitrary negative
  // number must not alter the result or be used as an index.
  for (int64_t i = 0; i + 1 < n; ++i)
    if (h.ipiv[i] != i + 1) h.ipiv[i] = -1000 - i;
  for (int64_t itrans : {0, 1, 2, 7}) {
    std::vector<E> x = a.b, y = a.b;
    api<E>::gtts2(itrans, n, 4, f.dl.data(), f.d.data(), f.du.data(), f.du2.data(), f.ipiv.data(), x.data(), n);
    api<E>::gtts2(itrans, n, 4, h.dl.data(), h.d.data(), h.du.data(), h.du2.data(), h.ipiv.data(), y.data(), n);
    EXPECT_TRUE(same_bits(x, y));
  }
  if (!elem<E>::complex) {
    std::vector<E> t1 = a.b, t2 = a.b;
    api<E>::gtts2(1, n, 4, f.dl.data(), f.d.data(), f.du.data(), f.du2.data(), f.ipiv.data(), t1.data(), n);
    api<E>::gtts2(2, n, 4, f.dl.data(), f.d.data(), f.du.data(), f.du2.data(), f.ipiv.data(), t2.data(), n);
    EXPECT_TRUE(same_bits(t1, t2));
  }
}

TYPED_TEST(FactorSolves, ComplexQuotientsStayFiniteNearTheOverflowThreshold) {
  using E = TypeParam;
  if (!elem<E>::complex) GTEST_SKIP() << "complex data only";
  // The values themselves fit, but their squares do not: 1e400 exceeds double and 1e60 exceeds
  // float. A quotient that forms the squared modulus of the divisor directly would overflow.
  const LD big = std::is_same_v<E, nuo_complex16> ? 1e200L : 1e30L;
  const int64_t n = 1;
  const E d = make<E>(big, big), dl{}, du{}, du2{};
  const nuo_int ipiv = 1;
  // One column exercises direct division and four columns the reciprocal path, where 1/(big + big
  // i) must be formed without overflow as well.
  for (int64_t nrhs : {1, 4}) {
    for (int64_t itrans : {0, 1, 2}) {
      std::vector<E> b(nrhs, make<E>(big, 3 * big));
      api<E>::gtts2(itrans, n, nrhs, &dl, &d, &du, &du2, &ipiv, b.data(), 1);
      // (1 + 3i)/(1 + i) = 2 + i; under conjugation (1 + 3i)/(1 - i) = -1 + 2i.
      const CLD want = itrans == 2 ? CLD(-1, 2) : CLD(2, 1);
      for (const E &v : b) {
        EXPECT_TRUE(std::isfinite(ld(v).real()) && std::isfinite(ld(v).imag()));
        EXPECT_LE(mag(ld(v) - want), 8 * elem<E>::eps) << "nrhs=" << nrhs << " itrans=" << itrans;
      }
    }
  }
  // The same through the two-sided factorisation's reciprocal.
  {
    E dd = make<E>(big, big), l{}, u{}, b = make<E>(big, 3 * big);
    const int64_t one = 1;
    nuo_int info;
    api<E>::gtsv_dd(&one, &one, &l, &dd, &u, &b, &one, &info);
    EXPECT_EQ(info, 0);
    EXPECT_LE(mag(ld(b) - CLD(2, 1)), 8 * elem<E>::eps);
  }
}

// ---- ?ptts2 --------------------------------------------------------------------------

template <class E>
void ptts2(int64_t iuplo, int64_t n, int64_t nrhs, const typename elem<E>::real *d, const E *e, E *b, int64_t ldb) {
  // The real routines have no iuplo argument, so it is dropped for them. The choice must be made
  // at compile time, because the pointer types fit only one of the four calls.
  if constexpr (std::is_same_v<E, float>)
    sptts2(&n, &nrhs, d, e, b, &ldb);
  else if constexpr (std::is_same_v<E, double>)
    dptts2(&n, &nrhs, d, e, b, &ldb);
  else if constexpr (std::is_same_v<E, nuo_complex8>)
    cptts2(&iuplo, &n, &nrhs, d, e, b, &ldb);
  else
    zptts2(&iuplo, &n, &nrhs, d, e, b, &ldb);
}

// One column: r null on the plain path.
template <class E>
void ptts2_column(bool upper, int64_t n, const typename elem<E>::real *d, const E *e,
                  const typename elem<E>::real *r, E *b) {
  // The forward sweep uses L or U^H and the backward sweep its conjugate transpose, so exactly one
  // of the two conjugates e.
  auto fwd = [&](E v) { return upper ? cj(v) : v; };
  auto bwd = [&](E v) { return upper ? v : cj(v); };
  for (int64_t i = 1; i < n; ++i) b[i] = sub(b[i], mul(b[i - 1], fwd(e[i - 1])));
  b[n - 1] = r ? rmul(b[n - 1], r[n - 1]) : rdiv(b[n - 1], d[n - 1]);
  for (int64_t i = n - 2; i >= 0; --i) {
    // The division by D is merged into the backward sweep. For d = (2, 4), e = 0.5 and b = (2, 5),
    // the forward step gives 5 - 2 * 0.5 = 4, the last row 4 / 4 = 1, and row 0 then 2 / 2 - 1 *
    // 0.5 = 0.5.
    const E q = r ? rmul(b[i], r[i]) : rdiv(b[i], d[i]);
    b[i] = sub(q, mul(b[i + 1], bwd(e[i])));
  }
}

// op(A)*x for A = L*D*L^H (upper false) or U^H*D*U, in long double.
template <class E>
LD pd_residual(bool upper, int64_t n, int64_t nrhs, const std::vector<typename elem<E>::real> &d,
               const std::vector<E> &e, const std::vector<E> &x, const std::vector<E> &b, int64_t ldb) {
  // A(i, i) = d(i) + |e(i-1)|^2 d(i-1); below the diagonal e d (L form) or
  // conj(e) d (U form); above it the conjugate.
  std::vector<CLD> diag(n), low(n > 1 ? n - 1 : 0);
  // For d = (2, 4) and e = 0.5 the second diagonal entry is 4 + 0.25 * 2 = 4.5 and the
  // off-diagonal one 0.5 * 2 = 1.
  for (int64_t i = 0; i < n; ++i) diag[i] = d[i] + (i > 0 ? std::norm(ld(e[i - 1])) * (LD)d[i - 1] : 0);
  for (int64_t i = 0; i + 1 < n; ++i) low[i] = (upper ? conj_ld(ld(e[i])) : ld(e[i])) * (LD)d[i];
  LD worst = 0, anorm = 0;
  for (int64_t i = 0; i < n; ++i)
    anorm = std::max(anorm, mag(diag[i]) + (i > 0 ? mag(low[i - 1]) : 0) + (i + 1 < n ? mag(low[i]) : 0));
  for (int64_t j = 0; j < nrhs; ++j) {
    const E *xc = x.data() + j * ldb, *bc = b.data() + j * ldb;
    LD xm = 0, bm = 0, rm = 0;
    for (int64_t i = 0; i < n; ++i) xm = std::max(xm, mag(ld(xc[i]))), bm = std::max(bm, mag(ld(bc[i])));
    for (int64_t i = 0; i < n; ++i) {
      CLD s = diag[i] * ld(xc[i]);
      if (i > 0) s += low[i - 1] * ld(xc[i - 1]);
      if (i + 1 < n) s += conj_ld(low[i]) * ld(xc[i + 1]);
      rm = std::max(rm, mag(s - ld(bc[i])));
    }
    // Scaled by the matrix norm, the solution and the right-hand side, then expressed in units of
    // eps, so one limit serves each precision.
    worst = std::max(worst, rm / (anorm * xm + bm) / elem<E>::eps);
  }
  return worst;
}

TYPED_TEST(FactorSolves, Ptts2ResidualsAndColumnsBitForBit) {
  using E = TypeParam;
  using R = typename elem<E>::real;
  std::mt19937_64 g(44);
  for (int64_t n : kSizes) {
    for (int64_t nrhs : kCounts) {
      for (int64_t iuplo : {0, 1, 2, -1}) {
        if (!elem<E>::complex && iuplo != 0) continue;
        // Only iuplo 1 selects the U form; 0, 2 and -1 must all behave as the L form.
        const bool upper = elem<E>::complex && iuplo == 1;
        const int64_t ldb = n + 3;
        std::vector<R> d(n);
        std::uniform_real_distribution<double> pos(0.5, 2.0);
        // Positive entries in D make the product positive definite whatever e holds.
        for (auto &v : d) v = static_cast<R>(pos(g));
        const std::vector<E> e = random_vector<E>(g, n > 1 ? n - 1 : 0, -0.5, 0.5);
        // The extra element keeps the buffer nonempty when there are no right-hand sides.
        const std::vector<E> b0 = random_vector<E>(g, ldb * nrhs + 1);
        for (int refuse = 0; refuse < 2; ++refuse) {
          std::vector<E> x = b0;
          int64_t requests;
          if (refuse) {
            RefuseAllocations hook;
            ptts2<E>(iuplo, n, nrhs, d.data(), e.data(), x.data(), ldb);
            requests = hook.count();
          } else {
            CountAllocations hook;
            ptts2<E>(iuplo, n, nrhs, d.data(), e.data(), x.data(), ldb);
            requests = hook.count();
          }
          // Unlike ?gtts2, order 1 asks for no scratch here, however many columns there are.
          const bool asks = n >= 2 && nrhs >= 4;
          EXPECT_EQ(requests, asks ? 1 : 0) << "n=" << n << " nrhs=" << nrhs;
          EXPECT_LE(pd_residual<E>(upper, n, nrhs, d, e, x, b0, ldb), 16) << "n=" << n << " nrhs=" << nrhs;
          // Only the dimensions are filled in, to tell outside_untouched which elements belong to
          // the solution.
          System<E> shape;
          shape.n = n;
          shape.nrhs = nrhs;
          shape.ldb = ldb;
          EXPECT_TRUE(outside_untouched(shape, x, b0));
          // Order 1 multiplies by a reciprocal even without scratch, which ptts2_column does not
          // model; a separate test covers it.
          if (n < 2) continue;
          std::vector<R> r(n);
          for (int64_t i = 0; i < n; ++i) r[i] = R(1) / d[i];
          const bool recip_path = asks && !refuse;
          for (int64_t j = 0; j < nrhs; ++j) {
            std::vector<E> col(b0.begin() + j * ldb, b0.begin() + j * ldb + n);
            ptts2_column<E>(upper, n, d.data(), e.data(), recip_path ? r.data() : nullptr, col.data());
            EXPECT_TRUE(same_elems(col.data(), x.data() + j * ldb, n))
                << "n=" << n << " nrhs=" << nrhs << " iuplo=" << iuplo << " refuse=" << refuse << " col " << j;
          }
        }
      }
    }
  }
}

TYPED_TEST(FactorSolves, Ptts2OrderOneScalesOnlyTheFirstRow) {
  using E = TypeParam;
  using R = typename elem<E>::real;
  std::mt19937_64 g(45);
  const int64_t ldb = 3, nrhs = 5;
  const std::vector<E> b0 = random_vector<E>(g, ldb * nrhs);
  const R d = 3;
  const R e_unused = 0;
  (void)e_unused;
  std::vector<E> x = b0;
  // The hook lives to the end of the test, so the final count covers the calls in the loop below
  // as well.
  CountAllocations hook;
  ptts2<E>(1, 1, nrhs, &d, nullptr, x.data(), ldb);
  EXPECT_EQ(hook.count(), 0);
  for (int64_t j = 0; j < nrhs; ++j) {
    // Multiplying by the rounded 1/3 can differ in the last bit from dividing by 3, so this pins
    // down the product form.
    EXPECT_TRUE(same_bits(x[j * ldb], rmul(b0[j * ldb], R(1) / d))) << j;
    for (int64_t i = 1; i < ldb; ++i) EXPECT_TRUE(same_bits(x[i + j * ldb], b0[i + j * ldb]));
  }
  // n < 1, or n >= 2 with no right-hand side: nothing touched, nothing asked.
  for (int64_t n : {0, -2, 2}) {
    std::vector<E> y = b0;
    const R dd[2] = {2, 2};
    const E ee = make<E>(0.5);
    ptts2<E>(0, n, n == 2 ? 0 : nrhs, dd, &ee, y.data(), ldb);
    EXPECT_TRUE(same_bits(y, b0));
  }
  EXPECT_EQ(hook.count(), 0);
}

}  // namespace
