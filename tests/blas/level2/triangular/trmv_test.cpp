// Triangular multiply x := op(A)*x against a long-double reference, for every
// letter combination in both cases, orders around the block size of the
// driver, and positive and negative increments; and the trapezoid form
// against the same kind of reference.
#include "blas/level2/triangular/tri_test_util.h"

using namespace trit;

namespace {

template <class T>
class TrmvTest : public ::testing::Test {};
using Types = ::testing::Types<float, double, c8, c16>;
TYPED_TEST_SUITE(TrmvTest, Types);

// Orders around the kernel's group sizes and the driver's block boundaries.
std::vector<int64_t> orders(int64_t nb) {
  return {1, 2, 3, 4, 5, 8, 9, nb - 1, nb, nb + 1, 2 * nb - 1, 2 * nb, 2 * nb + 1};
}

TYPED_TEST(TrmvTest, MatchesReferenceAndReadsOnlyTheTriangle) {
  using T = TypeParam;
  uint32_t seed = 1;
  for (const Letters &l : all_letters()) {
    const bool upper = upper_of(l), unit = unit_of(l);
    const int op = op_of<T>(l);
    for (int64_t n : orders(Tr<T>::nb)) {
      const int64_t lda = n + 3;
      const auto a = make_triangle<T>(n, lda, upper, unit, ++seed);
      const auto x = random_vec<T>(n, ++seed);
      // Long-double reference and the magnitude bound of each entry.
      std::vector<LC> ref(static_cast<size_t>(n));
      std::vector<long double> mg(static_cast<size_t>(n));
      for (int64_t i = 0; i < n; ++i) {
        LC s = 0;
        long double m = 0;
        for (int64_t j = 0; j < n; ++j) {
          const LC e = op_elem(a, lda, upper, unit, op, i, j);
          const LC xv = Tr<T>::L(x[static_cast<size_t>(j)]);
          s += e * xv;
          m += mag(e) * mag(xv);
        }
        ref[static_cast<size_t>(i)] = s;
        mg[static_cast<size_t>(i)] = m;
      }
      for (int64_t inc : {1, -1, 3, -2}) {
        SCOPED_TRACE(describe(l, n, inc));
        auto xs = strided(x, inc);
        const nuo_int nn = n, ld = lda, ix = inc;
        Tr<T>::trmv(&l.uplo, &l.trans, &l.diag, &nn, api(a.data()), &ld, api(xs.data()), &ix, 1, 1, 1);
        for (int64_t i = 0; i < n; ++i)
          ASSERT_TRUE(near(logical(xs, n, inc, i), ref[static_cast<size_t>(i)], mg[static_cast<size_t>(i)], n, i));
        ASSERT_TRUE(gaps_untouched(xs, n, inc));
      }
    }
  }
}

TYPED_TEST(TrmvTest, OrderZeroOrNegativeLeavesXUntouched) {
  using T = TypeParam;
  const auto a = make_triangle<T>(4, 4, true, false, 7);
  for (nuo_int n : {0, -3}) {
    auto x = random_vec<T>(4, 9);
    const auto x0 = x;
    const nuo_int ld = 4, inc = 1;
    // The exported entry rejects n < 0; the driver itself returns untouched.
    if (n == 0) Tr<T>::trmv("U", "N", "N", &n, api(a.data()), &ld, api(x.data()), &inc, 1, 1, 1);
    Tr<T>::trmv_diag("U", "N", "N", &n, api(a.data()), &ld, api(x.data()), &inc, 1, 1, 1);
    for (size_t k = 0; k < x.size(); ++k) EXPECT_TRUE(same_bits(x[k], x0[k]));
  }
}

// An infinite element meets a zero entry of x: every product is formed, so the
// entries that use it become NaN.
TYPED_TEST(TrmvTest, InfinityTimesZeroIsNotSkipped) {
  using T = TypeParam;
  using R = typename Tr<T>::R;
  const int64_t n = 6;
  for (const char *tr : {"N", "T"}) {
    for (nuo_int inc : {1, 2}) {
      auto a = make_triangle<T>(n, n, true, false, 3);
      a[1 + 4 * n] = Tr<T>::make(std::numeric_limits<R>::infinity(), 0);  // A(1, 4)
      auto xv = random_vec<T>(n, 5);
      xv[4] = Tr<T>::make(0, 0);  // plain: x_4 multiplies A(1, 4)
      xv[1] = Tr<T>::make(0, 0);  // transposed: x_1 multiplies A(1, 4)
      auto xs = strided(xv, inc);
      const nuo_int nn = n;
      Tr<T>::trmv("U", tr, "N", &nn, api(a.data()), &nn, api(xs.data()), &inc, 1, 1, 1);
      const int64_t hit = tr[0] == 'N' ? 1 : 4;
      EXPECT_TRUE(std::isnan(static_cast<double>(Tr<T>::L(logical(xs, n, inc, hit)).real()))) << tr << " " << inc;
    }
  }
}

// ---- Trapezoid form --------------------------------------------------------------

TYPED_TEST(TrmvTest, TrapezoidMatchesReference) {
  using T = TypeParam;
  const int64_t nb = Tr<T>::nb;
  struct Shape {
    int64_t m, n;
  };
  const std::vector<Shape> shapes = {{5, 5}, {33, 1}, {100, 70}, {nb + 12, nb + 1}, {9, 4}, {7, 0}};
  uint32_t seed = 500;
  for (const Letters &l : all_letters()) {
    const bool upper = upper_of(l), unit = unit_of(l), plain = op_of<T>(l) == 0;
    const int op = op_of<T>(l);
    for (const Shape &s : shapes) {
      const int64_t m = s.m, n = s.n, d = m - n;
      const int64_t rows = plain ? n : m, cols = plain ? m : n, lda = rows + 2;
      // Z: the triangle placed as the layout says, the rectangle dense.
      std::mt19937 gen(++seed);
      std::vector<T> z(static_cast<size_t>(lda * cols), nan_value<T>());
      // Triangle origin inside the array.
      const int64_t ti = (!plain && upper) ? d : 0, tj = (plain && !upper) ? d : 0;
      const auto tri = make_triangle<T>(n, n > 0 ? n : 1, upper, unit, ++seed);
      for (int64_t j = 0; j < n; ++j)
        for (int64_t i = 0; i < n; ++i) z[static_cast<size_t>(ti + i + (tj + j) * lda)] = tri[static_cast<size_t>(i + j * n)];
      for (int64_t j = 0; j < cols; ++j)
        for (int64_t i = 0; i < rows; ++i) {
          const bool in_rect = plain ? (upper ? j >= n : j < d) : (upper ? i < d : i >= n);
          if (in_rect) z[static_cast<size_t>(i + j * lda)] = random_value<T>(gen, -1, 1);
        }
      const auto w = random_vec<T>(m, ++seed);
      const int64_t face = (plain == upper) ? 0 : d;  // w[face, face + n) faces the triangle
      // Reference: entry i = sum over k of op(Z)(i, k) * w[k].
      std::vector<LC> ref(static_cast<size_t>(n));
      std::vector<long double> mg(static_cast<size_t>(n));
      for (int64_t i = 0; i < n; ++i) {
        LC acc = 0;
        long double mm = 0;
        for (int64_t k = 0; k < m; ++k) {
          // Z element pairing output i with input k.
          const int64_t zr = plain ? i : k, zc = plain ? k : i;
          LC e;
          const int64_t tr = zr - ti, tc = zc - tj;
          const bool in_tri = tr >= 0 && tr < n && tc >= 0 && tc < n && (plain ? (upper ? zc < n : zc >= d) : (upper ? zr >= d : zr < n));
          if (in_tri) {
            e = op_elem(tri, n > 0 ? n : 1, upper, unit, 0, tr, tc);
            if (op == 2) e = std::conj(e);
          } else {
            e = Tr<T>::L(z[static_cast<size_t>(zr + zc * lda)]);
            if (op == 2) e = std::conj(e);
          }
          acc += e * Tr<T>::L(w[static_cast<size_t>(k)]);
          mm += mag(e) * mag(Tr<T>::L(w[static_cast<size_t>(k)]));
        }
        ref[static_cast<size_t>(i)] = acc;
        mg[static_cast<size_t>(i)] = mm;
      }
      for (int64_t inc : {1, -2, 3}) {
        SCOPED_TRACE(describe(l, n, inc) + " m=" + std::to_string(m));
        std::vector<T> xin(w.begin() + face, w.begin() + face + n);
        auto xs = strided(xin, inc);
        const nuo_int mm = m, nn = n, ld = lda, ix = inc;
        Tr<T>::trap(&l.uplo, &l.trans, &l.diag, &mm, api(z.data()), &ld, api(xs.data()), &ix, &nn, api(w.data()));
        for (int64_t i = 0; i < n; ++i)
          ASSERT_TRUE(near(logical(xs, n, inc, i), ref[static_cast<size_t>(i)], mg[static_cast<size_t>(i)], m, i));
        ASSERT_TRUE(gaps_untouched(xs, n, inc));
      }
    }
  }
}

TYPED_TEST(TrmvTest, TrapezoidWithNoLongSideCallsNothing) {
  using T = TypeParam;
  auto x = random_vec<T>(3, 11);
  const auto x0 = x;
  const nuo_int m = 0, n = 3, ld = 3, inc = 1;
  // a and w are never read: null would fault if they were.
  Tr<T>::trap("U", "N", "N", &m, nullptr, &ld, api(x.data()), &inc, &n, nullptr);
  for (size_t k = 0; k < x.size(); ++k) EXPECT_TRUE(same_bits(x[k], x0[k]));
}

// Bands of a larger triangular product, all reading one copy of the input,
// assemble the whole product.
TEST(TrmvTrapezoid, BandsAssembleTheFullProduct) {
  const int64_t order = 150, band = 50;
  const auto a = make_triangle<double>(order, order, true, false, 77);
  const auto w = random_vec<double>(order, 78);
  for (const char *tr : {"N", "T"}) {
    std::vector<double> full = w;
    const nuo_int nn = order, one = 1;
    dtrmv("U", tr, "N", &nn, a.data(), &nn, full.data(), &one, 1, 1, 1);
    std::vector<double> bands = w;
    for (int64_t b0 = 0; b0 < order; b0 += band) {
      const nuo_int n = band;
      if (tr[0] == 'N') {
        // Rows b0 .. b0+band-1, columns b0 .. order-1: triangle then rectangle.
        const nuo_int m = order - b0;
        nuo_blas_dtrmv_trap("U", tr, "N", &m, a.data() + b0 + b0 * order, &nn, bands.data() + b0, &one, &n,
                            w.data() + b0);
      } else {
        // Columns b0 .. b0+band-1, rows 0 .. b0+band-1: rectangle above the triangle.
        const nuo_int m = b0 + band;
        nuo_blas_dtrmv_trap("U", tr, "N", &m, a.data() + b0 * order, &nn, bands.data() + b0, &one, &n, w.data());
      }
    }
    for (int64_t i = 0; i < order; ++i)
      EXPECT_NEAR(bands[static_cast<size_t>(i)], full[static_cast<size_t>(i)], 1e-12) << tr << " " << i;
  }
}

}  // namespace
