// Interleaved triangular solves: all sixteen cases (and the conjugate
// transpose) against a literal scalar substitution in every lane, bit for bit
// (single precision with the same estimate instructions); both layouts, the
// one-lane road, the partial last pack solved; alpha = 0 before the options;
// a zero diagonal confined to its lane; the worked complex examples; scaled
// quotients for huge and tiny complex diagonals.
#include "interleaved/il_test_util.h"

namespace {

using namespace ilt;

template <class R>
struct Z {
  R r, i;
};

// Forwards to the entry point of the element type. The argument order is the same for all four
// types, so the typed tests can be written once; if constexpr discards the calls whose pointer
// types would not match.
template <class E>
void call(int32_t lay, int32_t side, int32_t uplo, int32_t ta, int32_t diag, int64_t m, int64_t n, E alpha,
          const E *a, int64_t lda, E *b, int64_t ldb, int32_t f, int64_t nm) {
  if constexpr (std::is_same_v<E, float>) nuo_strsm_interleaved(lay, side, uplo, ta, diag, m, n, alpha, a, lda, b, ldb, f, nm);
  if constexpr (std::is_same_v<E, double>) nuo_dtrsm_interleaved(lay, side, uplo, ta, diag, m, n, alpha, a, lda, b, ldb, f, nm);
  if constexpr (std::is_same_v<E, nuo_complex8>) nuo_ctrsm_interleaved(lay, side, uplo, ta, diag, m, n, alpha, a, lda, b, ldb, f, nm);
  if constexpr (std::is_same_v<E, nuo_complex16>) nuo_ztrsm_interleaved(lay, side, uplo, ta, diag, m, n, alpha, a, lda, b, ldb, f, nm);
}

// One lane, column-major view: A K x K, B M x N, literal tables.
template <class E>
struct Ref {
  using R = typename T<E>::R;
  using X = Z<R>;
  // For real types the imaginary half of X is carried as 0, so solve needs no separate real
  // version.
  static constexpr bool cx = T<E>::cplx;
  bool est;   // single lanes taken four at a time
  // Conjugation happens inside upd, quot and inv, so solve always passes the stored element of A.
  // Conjugating there as well would cancel it.
  bool conj;  // complex transa 113
  X e_of(X a) const { return conj ? X{a.r, -a.i} : a; }
  // b - x*e
  X upd(X b, X x, X e) const {
    // The product is rounded before the subtraction, and the terms keep a fixed order, because
    // results are compared by bits. A regrouped formula can be equal in algebra and still fail.
    if (!cx) return {b.r - x.r * e.r, R(0)};
    X t;
    if (conj) {
      t = {x.r * e.r + x.i * e.i, x.i * e.r - x.r * e.i};
    } else {
      t = {x.r * e.r - x.i * e.i, x.r * e.i + x.i * e.r};
    }
    return {b.r - t.r, b.i - t.i};
  }
  // Divides b by the pivot, or by its conjugate, as b * conj(a) / |a|^2. For b = 4 + 2i and a = 2:
  // D = 4, the numerators are 8 and 4, and the result is 2 + i. With est the code multiplies by a
  // refined reciprocal instead of dividing, which may round differently. D is formed without
  // scaling, so this is a reference only for pivots whose square stays in range.
  X quot(X b, X a) const {
    if (!cx) return est ? X{b.r * rcp_refined(float(a.r)), 0} : X{b.r / a.r, 0};
    const R D = a.r * a.r + a.i * a.i;
    const R nr = conj ? b.r * a.r - b.i * a.i : b.r * a.r + b.i * a.i;
    const R ni = conj ? b.i * a.r + b.r * a.i : b.i * a.r - b.r * a.i;
    if (est) {
      const R Rr = rcp_refined(float(D));
      return {nr * Rr, ni * Rr};
    }
    return {nr / D, ni / D};
  }
  // Reciprocal of the pivot, used by the right-side cases. For a = 1 + i, D = 2 and the result is
  // 0.5 - 0.5i; with conj the imaginary part keeps its sign, giving 0.5 + 0.5i.
  X inv(X a) const {
    if (!cx) return est ? X{rcp_refined(float(a.r)), 0} : X{R(1) / a.r, 0};
    const R D = a.r * a.r + a.i * a.i;
    const R ni = conj ? a.i : -a.i;
    if (est) {
      const R Rr = rcp_refined(float(D));
      return {a.r * Rr, ni * Rr};
    }
    return {a.r / D, ni / D};
  }
  // Multiplies b by the inverted pivot. Inverting and then multiplying rounds twice where quot
  // divides once, so the two are not interchangeable in a bitwise comparison.
  X scl(X b, X v) const {
    if (!cx) return {b.r * v.r, 0};
    return {v.r * b.r - v.i * b.i, b.i * v.r + b.r * v.i};
  }
  // Overwrites B with the solution. A left solve treats each column of B separately and divides by
  // the pivot; a right solve works on whole columns of B and multiplies by the inverted pivot. The
  // effective triangle of op(A) fixes the direction: an upper matrix transposed acts as a lower
  // one and is solved forwards.
  void solve(bool left, bool lower, bool trans, bool unit, int64_t M, int64_t N, const std::vector<X> &A,
             std::vector<X> &B) const {
    const int64_t K = left ? M : N;
    auto a = [&](int64_t i, int64_t k) { return A[k * K + i]; };
    auto b = [&](int64_t i, int64_t j) -> X & { return B[j * M + i]; };
    if (left) {
      for (int64_t j = 0; j < N; ++j) {
        if (lower && !trans) {
          for (int64_t k = 0; k < M; ++k) {
            if (!unit) b(k, j) = quot(b(k, j), a(k, k));
            for (int64_t i = k + 1; i < M; ++i) b(i, j) = upd(b(i, j), b(k, j), a(i, k));
          }
        } else if (!lower && trans) {
          // Same forward order as the case above, but A is read as a(k, i), because row k of the
          // stored upper triangle is column k of its transpose.
          for (int64_t k = 0; k < M; ++k) {
            if (!unit) b(k, j) = quot(b(k, j), a(k, k));
            for (int64_t i = k + 1; i < M; ++i) b(i, j) = upd(b(i, j), b(k, j), a(k, i));
          }
        } else if (!lower && !trans) {
          // The last unknown depends on no other, so elimination starts at the bottom and each
          // solved b(k, j) is removed from the rows above it.
          for (int64_t k = M - 1; k >= 0; --k) {
            if (!unit) b(k, j) = quot(b(k, j), a(k, k));
            for (int64_t i = 0; i < k; ++i) b(i, j) = upd(b(i, j), b(k, j), a(i, k));
          }
        } else {
          for (int64_t k = M - 1; k >= 0; --k) {
            if (!unit) b(k, j) = quot(b(k, j), a(k, k));
            for (int64_t i = 0; i < k; ++i) b(i, j) = upd(b(i, j), b(k, j), a(k, i));
          }
        }
      }
      return;
    }
    // Inverts the pivot once and applies it to the whole column. A unit diagonal returns before
    // a(j, j) is read, since check_case puts NaN there.
    auto scale = [&](int64_t j) {
      if (unit) return;
      const X v = inv(a(j, j));
      for (int64_t i = 0; i < M; ++i) b(i, j) = scl(b(i, j), v);
    };
    // Without a transpose, column j first collects the updates from the columns already solved and
    // is scaled last. In the transposed cases below, column j is already complete when reached, so
    // it is scaled first and then subtracted from the columns still open.
    if (lower && !trans) {
      for (int64_t j = N - 1; j >= 0; --j) {
        for (int64_t k = j + 1; k < N; ++k)
          for (int64_t i = 0; i < M; ++i) b(i, j) = upd(b(i, j), b(i, k), a(k, j));
        scale(j);
      }
    } else if (!lower && !trans) {
      for (int64_t j = 0; j < N; ++j) {
        for (int64_t k = 0; k < j; ++k)
          for (int64_t i = 0; i < M; ++i) b(i, j) = upd(b(i, j), b(i, k), a(k, j));
        scale(j);
      }
    } else if (lower && trans) {
      for (int64_t j = 0; j < N; ++j) {
        scale(j);
        for (int64_t k = j + 1; k < N; ++k)
          for (int64_t i = 0; i < M; ++i) b(i, k) = upd(b(i, k), b(i, j), a(k, j));
      }
    } else {
      for (int64_t j = N - 1; j >= 0; --j) {
        scale(j);
        for (int64_t k = 0; k < j; ++k)
          for (int64_t i = 0; i < M; ++i) b(i, k) = upd(b(i, k), b(i, j), a(k, j));
      }
    }
  }
};

// Builds a scalar of the element type; for real types the imaginary argument is dropped.
template <class E>
E make(double r, double i) {
  if constexpr (T<E>::cplx)
    return E{typename T<E>::R(r), typename T<E>::R(i)};
  else
    return E(r);
}

template <class E>
class InterleavedTrsm : public ::testing::Test {};
using Types = ::testing::Types<float, double, nuo_complex8, nuo_complex16>;
TYPED_TEST_SUITE(InterleavedTrsm, Types);

// Runs one configuration and compares every matrix with the reference.
template <class E>
void check_case(std::mt19937_64 &g, int32_t f, int32_t lay, int32_t side, int32_t uplo, int32_t ta, int32_t diag,
                Z<typename T<E>::R> al, int zero_lane = -1) {
  using R = typename T<E>::R;
  using X = Z<R>;
  constexpr bool cx = T<E>::cplx;
  const int64_t m = 3, n = 4;
  const bool row = lay == 101;
  // With several lanes, 2L + 1 matrices fill two packs and leave one matrix in a third, so full
  // and partial packs are both covered.
  const int64_t L = lanes(f, T<E>::single), nm = L > 1 ? 2 * L + 1 : 3;
  const int64_t M = row ? n : m, N = row ? m : n;
  // Row-major storage read as column-major is the transpose. Transposing the equation swaps left
  // with right and upper with lower, while the transpose option stays the same. The reference
  // therefore needs only the column-major form.
  const bool left = row ? side == 142 : side == 141, lower = row ? uplo == 121 : uplo == 122;
  const int64_t K = left ? M : N;
  // Leading dimensions larger than the matrices leave gap rows, which the last loop uses to detect
  // stray writes to B.
  const int64_t lda = K + 1, ldb = M + 2;
  // Arrays in the column-major view: element (i, j) of the view.
  Batch<E> A(true, K, K, lda, L, nm), B(true, M, N, ldb, L, nm);
  A.randomize(g);
  B.randomize(g);
  // Runs over every lane of every pack, including the unused lanes of the last one, and shifts the
  // diagonal by 2.
  for (int64_t t = 0; t < A.P * L; ++t)
    for (int64_t i = 0; i < K; ++i) A.re(t, i, i) = R(2) + A.re(t, i, i);
  if (zero_lane >= 0) {
    A.re(zero_lane, 1, 1) = R(0);
    if (cx) A.im(zero_lane, 1, 1) = R(0);
  }
  const Batch<E> B0 = B;
  call<E>(lay, side, uplo, ta, diag, m, n, make<E>(al.r, al.i), A.data(), lda, B.data(), ldb, f, nm);
  Ref<E> ref{T<E>::single && L >= 4, cx && ta == 113};
  for (int64_t t = 0; t < nm; ++t) {
    std::vector<X> a(K * K), b(M * N);
    Batch<E> &B0m = const_cast<Batch<E> &>(B0);
    for (int64_t j = 0; j < K; ++j)
      for (int64_t i = 0; i < K; ++i) {
        const bool inside = i == j ? diag == 131 : (lower ? i > j : i < j);
        // The reference sees NaN wherever A must not be read, including a unit diagonal. The
        // library gets random values there, so using one of them would make its result differ from
        // the reference.
        a[j * K + i] = inside ? X{A.re(t, i, j), cx ? A.im(t, i, j) : R(0)} : X{R(NAN), R(NAN)};
      }
    for (int64_t j = 0; j < N; ++j)
      for (int64_t i = 0; i < M; ++i) {
        X v = {B0m.re(t, i, j), cx ? B0m.im(t, i, j) : R(0)};
        // A multiplication by 1 + 0i is not neutral in bits: for v = -0 - 1i the real part becomes
        // -0 - (-0) = +0. The reference therefore skips the step entirely.
        if (al.r == 1 && al.i == 0) {
        } else if (!cx) {
          v.r = al.r * v.r;
        } else {
          // Both components are computed from the old v before the assignment. With alpha = 0.75 +
          // 0.5i, v = 2 becomes 1.5 + 1i.
          v = {al.r * v.r - v.i * al.i, v.r * al.i + v.i * al.r};
        }
        b[j * M + i] = v;
      }
    ref.solve(left, lower, ta != 111, diag == 132, M, N, a, b);
    for (int64_t j = 0; j < N; ++j)
      for (int64_t i = 0; i < M; ++i) {
        const X w = b[j * M + i];
        const R gr = B.re(t, i, j), gi = cx ? B.im(t, i, j) : R(0);
        if (t == zero_lane) {
          // Non-finite from the zero pivot on: compare finiteness only.
          ASSERT_EQ(std::isfinite(gr), std::isfinite(w.r));
          continue;
        }
        ASSERT_TRUE(same(gr, w.r)) << "f " << f << " lay " << lay << " side " << side << " uplo " << uplo << " ta "
                                   << ta << " diag " << diag << " t " << t << " (" << i << "," << j << ") got " << gr
                                   << " want " << w.r;
        if (cx) {
          ASSERT_TRUE(same(gi, w.i));
        }
      }
  }
  // Gap positions of B unchanged.
  for (int64_t p = 0; p < B.P; ++p)
    for (int64_t j = 0; j < N; ++j)
      for (int64_t i = M; i < ldb; ++i)
        for (int64_t w = 0; w < L * B.C; ++w) {
          // A pack holds B.S elements, and each element holds L * B.C reals, so w visits all lanes
          // and, for complex types, both parts of one gap element.
          const size_t idx = size_t((p * B.S + j * ldb + i) * L * B.C + w);
          ASSERT_TRUE(same(B.v[idx], B0.v[idx]));
        }
}

TYPED_TEST(InterleavedTrsm, EveryCaseAgainstLiteralSubstitution) {
  using E = TypeParam;
  using R = typename T<E>::R;
  std::mt19937_64 g(17);
  const bool cx = T<E>::cplx;
  for (int32_t f : {181, 182, 0})
    for (int32_t lay : {101, 102})
      for (int32_t side : {141, 142})
        for (int32_t uplo : {121, 122})
          for (int32_t ta : {111, 112, 113})
            for (int32_t diag : {131, 132})
              check_case<E>(g, f, lay, side, uplo, ta, diag, Z<R>{R(0.75), R(cx ? 0.5 : 0)});
  // alpha = 1 takes no scaling step.
  check_case<E>(g, 181, 102, 141, 122, 111, 131, Z<R>{R(1), R(0)});
}

// Lane 1 shares its pack with lane 0, so a zero pivot that leaked across lanes would break the
// bitwise comparison of the neighbour. Both sides run because one divides by the pivot and the
// other inverts it.
TYPED_TEST(InterleavedTrsm, ZeroDiagonalConfinedToItsLane) {
  using E = TypeParam;
  using R = typename T<E>::R;
  std::mt19937_64 g(23);
  for (int32_t side : {141, 142}) check_case<E>(g, 181, 102, side, 122, 111, 131, Z<R>{R(1), R(0)}, 1);
}

TYPED_TEST(InterleavedTrsm, AlphaZeroAndInvalidOptions) {
  using E = TypeParam;
  using R = typename T<E>::R;
  std::mt19937_64 g(29);
  const int64_t L = lanes(181, T<E>::single), nm = L + 1;
  Batch<E> A(true, 2, 2, 2, L, nm), B(true, 2, 2, 3, L, nm);
  // With A full of NaN, arithmetic on an element of A would show up in B.
  for (auto &x : A.v) x = R(NAN);
  B.randomize(g);
  const Batch<E> B0 = B;
  // -0 alpha with invalid transa: +0 everywhere in the M x N parts, gaps kept.
  call<E>(102, 141, 122, 999, 131, 2, 2, make<E>(-0.0, 0.0), A.data(), 2, B.data(), 3, 181, nm);
  for (int64_t p = 0; p < B.P; ++p)
    for (int64_t j = 0; j < 2; ++j)
      for (int64_t i = 0; i < 3; ++i)
        for (int64_t w = 0; w < L * B.C; ++w) {
          const size_t idx = size_t((p * B.S + j * 3 + i) * L * B.C + w);
          // The comparison is by bits, so a -0 left by multiplying with alpha would fail. The
          // lanes past nm in the last pack must be zeroed too.
          ASSERT_TRUE(same(B.v[idx], i < 2 ? R(0) : B0.v[idx]));
        }
  // alpha = 1 with invalid diag: untouched; alpha = 2 with invalid diag: scaled only.
  B = B0;
  call<E>(102, 141, 122, 111, 133, 2, 2, make<E>(1, 0), A.data(), 2, B.data(), 3, 181, nm);
  for (size_t q = 0; q < B.v.size(); ++q) ASSERT_TRUE(same(B.v[q], B0.v[q]));
  call<E>(102, 141, 122, 111, 133, 2, 2, make<E>(2, 0), A.data(), 2, B.data(), 3, 181, nm);
  for (int64_t t = 0; t < nm; ++t) ASSERT_TRUE(same(B.re(t, 1, 1), R(2) * const_cast<Batch<E> &>(B0).re(t, 1, 1)));
  // nm, m or n below 1: nothing.
  B = B0;
  // Alpha is 0 here so that a missed early return would be visible as zeros in B.
  call<E>(102, 141, 122, 111, 131, 2, 2, make<E>(0, 0), A.data(), 2, B.data(), 3, 181, 0);
  call<E>(102, 141, 122, 111, 131, 0, 2, make<E>(0, 0), A.data(), 2, B.data(), 3, 181, nm);
  for (size_t q = 0; q < B.v.size(); ++q) ASSERT_TRUE(same(B.v[q], B0.v[q]));
}

TEST(InterleavedTrsmComplex, WorkedExamples) {
  // Left, lower, A = [2, .; 1 + i, 1], B = [4 + 2i; 3]: X = [2 + i; 2 - 3i].
  for (int32_t f : {181, 0}) {
    const int64_t L = f == 181 ? 2 : 1;
    Batch<nuo_complex16> A(true, 2, 2, 2, L, L), B(true, 2, 1, 2, L, L);
    for (int64_t t = 0; t < L; ++t) {
      // By hand: x0 = (4 + 2i) / 2 = 2 + i, then x1 = 3 - (1 + i)(2 + i) = 3 - (1 + 3i) = 2 - 3i.
      // Every intermediate value is exact in binary, which permits equality checks.
      A.re(t, 0, 0) = 2, A.im(t, 0, 0) = 0, A.re(t, 1, 0) = 1, A.im(t, 1, 0) = 1, A.re(t, 1, 1) = 1, A.im(t, 1, 1) = 0;
      A.re(t, 0, 1) = NAN, A.im(t, 0, 1) = NAN;
      B.re(t, 0, 0) = 4, B.im(t, 0, 0) = 2, B.re(t, 1, 0) = 3, B.im(t, 1, 0) = 0;
    }
    nuo_ztrsm_interleaved(102, 141, 122, 111, 131, 2, 1, {1, 0}, A.data(), 2, B.data(), 2, f, L);
    for (int64_t t = 0; t < L; ++t) {
      EXPECT_EQ(B.re(t, 0, 0), 2.0);
      EXPECT_EQ(B.im(t, 0, 0), 1.0);
      EXPECT_EQ(B.re(t, 1, 0), 2.0);
      EXPECT_EQ(B.im(t, 1, 0), -3.0);
    }
  }
  // Right, upper, conjugate transpose: A = [1 + i, 1; ., 2i], B = [3 + i, 2] -> [1.5 + 1.5i, i].
  Batch<nuo_complex16> A(true, 2, 2, 2, 1, 1), B(true, 1, 2, 1, 1, 1);
  A.re(0, 0, 0) = 1, A.im(0, 0, 0) = 1, A.re(0, 0, 1) = 1, A.im(0, 0, 1) = 0, A.re(0, 1, 1) = 0, A.im(0, 1, 1) = 2;
  A.re(0, 1, 0) = NAN, A.im(0, 1, 0) = NAN;
  B.re(0, 0, 0) = 3, B.im(0, 0, 0) = 1, B.re(0, 0, 1) = 2, B.im(0, 0, 1) = 0;
  // The conjugate transpose is [1 - i, 0; 1, -2i], so the second column is solved first: x1 = 2 /
  // (-2i) = i. Then x0 = (3 + i - i) / (1 - i) = 1.5 + 1.5i.
  nuo_ztrsm_interleaved(102, 142, 121, 113, 131, 1, 2, {1, 0}, A.data(), 2, B.data(), 1, 0, 1);
  EXPECT_EQ(B.re(0, 0, 0), 1.5);
  EXPECT_EQ(B.im(0, 0, 0), 1.5);
  EXPECT_TRUE(same(B.re(0, 0, 1), 0.0));
  EXPECT_EQ(B.im(0, 0, 1), 1.0);
  // Single complex lanes with the estimate: within a few units in the last place.
  Batch<nuo_complex8> As(true, 2, 2, 2, 4, 4), Bs(true, 2, 1, 2, 4, 4);
  for (int64_t t = 0; t < 4; ++t) {
    As.re(t, 0, 0) = 2, As.re(t, 1, 0) = 1, As.im(t, 1, 0) = 1, As.re(t, 1, 1) = 1;
    Bs.re(t, 0, 0) = 4, Bs.im(t, 0, 0) = 2, Bs.re(t, 1, 0) = 3;
  }
  nuo_ctrsm_interleaved(102, 141, 122, 111, 131, 2, 1, {1, 0}, As.data(), 2, Bs.data(), 2, 181, 4);
  for (int64_t t = 0; t < 4; ++t) {
    EXPECT_NEAR(Bs.re(t, 0, 0), 2.0f, 4e-6f);
    EXPECT_NEAR(Bs.im(t, 0, 0), 1.0f, 4e-6f);
    EXPECT_NEAR(Bs.re(t, 1, 0), 2.0f, 1e-5f);
    EXPECT_NEAR(Bs.im(t, 1, 0), -3.0f, 1e-5f);
  }
}

// A diagonal element whose squared modulus overflows or underflows still gives
// its finite quotient; the other lane keeps the bits of the plain formula.
template <class E>
void scaled_case(typename T<E>::R big, typename T<E>::R tiny, int32_t f) {
  using R = typename T<E>::R;
  const int64_t L = lanes(f, T<E>::single);
  for (int32_t side : {141, 142})
    for (int32_t ta : {111, 113})
      for (R s : {big, tiny}) {
        // A 1 x 1 system has no updates, so only the pivot step is tested: the quotient for side
        // 141 and the inverse for side 142.
        Batch<E> A(true, 1, 1, 1, L, L), B(true, 1, 1, 1, L, L);
        for (int64_t t = 0; t < L; ++t) {
          // Only lane 0 gets the extreme pivot. In double precision 1e200 squared overflows and
          // 1e-170 squared underflows to zero; 1e25 and 1e-25 do the same in single. The other
          // lanes solve 3 / 2 = 1.5.
          A.re(t, 0, 0) = t == 0 ? s : R(2);
          A.im(t, 0, 0) = t == 0 ? s : R(0);
          B.re(t, 0, 0) = t == 0 ? R(2) * s : R(3);
          B.im(t, 0, 0) = 0;
        }
        call<E>(102, side, 122, ta, 131, 1, 1, make<E>(1, 0), A.data(), 1, B.data(), 1, f, L);
        // 2s / (s(1 + i)) = 1 - i; with the conjugate: 1 + i.
        const R tol = sizeof(R) == 4 ? R(1e-5) : R(1e-14);
        EXPECT_NEAR(B.re(0, 0, 0), R(1), tol) << s << " side " << side;
        EXPECT_NEAR(B.im(0, 0, 0), ta == 113 ? R(1) : R(-1), tol) << s << " side " << side;
        for (int64_t t = 1; t < L; ++t) EXPECT_NEAR(B.re(t, 0, 0), R(1.5), tol);
      }
}

TEST(InterleavedTrsmComplex, ScaledQuotients) {
  scaled_case<nuo_complex16>(1e200, 1e-170, 181);
  scaled_case<nuo_complex16>(1e200, 1e-170, 0);
  scaled_case<nuo_complex8>(1e25f, 1e-25f, 181);
  scaled_case<nuo_complex8>(1e25f, 1e-25f, 0);
}

}  // namespace
