// The shared test support: every storage converter of the dense oracle gives
// the matrix of the same entries, in each element type, and the oracle's
// product follows the kind, triangle, diagonal and operation.
#include <gtest/gtest.h>

#include "sparse/sparse_test_util.h"

namespace {

using namespace sparse_test;

template <class T>
void same_matrix(const std::vector<entry<T>> &a, const std::vector<entry<T>> &b, int64_t m) {
  const auto da = dense_of(a, m, m, kind::general, tri::none, false);
  const auto db = dense_of(b, m, m, kind::general, tri::none, false);
  ASSERT_EQ(da.size(), db.size());
  for (size_t i = 0; i < da.size(); ++i) EXPECT_EQ(da[i], db[i]) << i;
}

template <class T>
void converters_agree() {
  const int64_t m = 6;
  const auto f = make_coo<T>(m, m, 20, 4, {2});
  // CSR in both bases, pointers from 0 and from 1, with gaps between rows.
  for (int base : {0, 1})
    for (int64_t pbase : {0, 1, 7}) {
      const auto s = to_csr(f, base, pbase, 2, guarded<T>::nan_value());
      same_matrix(from_csr(m, s.val, s.indx, s.pntrb, s.pntre, base), f.entries(), m);
    }
  // DIA: the tridiagonal part of the matrix.
  const int64_t lval = m + 1;
  const std::vector<int64_t> idiag = {-1, 0, 1};
  std::vector<T> dval(static_cast<size_t>(lval * 3));
  std::vector<entry<T>> band;
  std::mt19937_64 g(5);
  for (size_t d = 0; d < 3; ++d)
    for (int64_t i = 0; i < m; ++i) {
      dval[d * lval + i] = value<T>(g);
      const int64_t c = i + idiag[d];
      if (c >= 0 && c < m) band.push_back({i, c, dval[d * lval + i]});
    }
  same_matrix(from_dia(m, dval, lval, idiag), band, m);
  // BSR: 2 x 2 blocks on the block diagonal and one above, both layouts.
  for (bool col_major : {false, true}) {
    const std::vector<int64_t> indx = {1, 2, 2, 3}, pntrb = {1, 3, 4}, pntre = {3, 4, 5};
    std::vector<T> bval(16);
    for (auto &v : bval) v = value<T>(g);
    std::vector<entry<T>> want;
    for (int64_t p = 0; p < 4; ++p) {
      const int64_t bi = p < 2 ? 0 : p - 1, bj = indx[p] - 1;
      for (int64_t r = 0; r < 2; ++r)
        for (int64_t q = 0; q < 2; ++q)
          want.push_back({bi * 2 + r, bj * 2 + q, bval[p * 4 + (col_major ? r + 2 * q : 2 * r + q)]});
    }
    same_matrix(from_bsr(3, 2, bval, indx, pntrb, pntre, 1, col_major), want, m);
  }
}

TEST(SparseOracle, ConvertersAgreeInEveryElementType) {
  converters_agree<c8>();
  converters_agree<double>();
  converters_agree<float>();
}

TEST(SparseOracle, KindsAndOperations) {
  // Entries (1, 0, v), (0, 1, u), (1, 1, d) of a 2 x 2 matrix.
  const c8 v{1, 2}, u{3, -1}, d{5, 7};
  const std::vector<entry<c8>> es = {{1, 0, v}, {0, 1, u}, {1, 1, d}};
  using Z = std::complex<long double>;
  auto A = [&](kind k, tri t, bool unit) { return dense_of(es, 2, 2, k, t, unit); };
  const Z V(1, 2), D(5, 7);
  // Column-major (0,0), (1,0), (0,1), (1,1).
  EXPECT_EQ(A(kind::sym, tri::lower, false), (std::vector<Z>{0, V, V, D}));
  EXPECT_EQ(A(kind::herm, tri::lower, true), (std::vector<Z>{1, V, std::conj(V), 1}));
  EXPECT_EQ(A(kind::antisym, tri::lower, false), (std::vector<Z>{0, V, -V, 0}));
  EXPECT_EQ(A(kind::tri, tri::upper, false), (std::vector<Z>{0, 0, Z(3, -1), D}));
  EXPECT_EQ(A(kind::diag, tri::none, false), (std::vector<Z>{0, 0, 0, D}));
  // y = beta*y + alpha*op(A)*x with op = conjugate transpose of the general matrix.
  const auto g = A(kind::general, tri::none, false);
  const std::vector<c8> x = {{1, 0}, {0, 1}}, y = {{2, 0}, {0, 0}};
  const auto r = product<c8>(g, 2, 2, op::c, c8{1, 0}, x.data(), [](int64_t i, int64_t) { return i; }, c8{0.5f, 0},
                             y.data(), [](int64_t i, int64_t) { return i; }, 1);
  // A^H = (0 conj(v); conj(u) conj(d)): row 0 = conj(v)*i, row 1 = conj(u) + conj(d)*i.
  EXPECT_EQ(r[0], Z(1, 0) + std::conj(V) * Z(0, 1));
  EXPECT_EQ(r[1], std::conj(Z(3, -1)) + std::conj(D) * Z(0, 1));
}

}  // namespace
