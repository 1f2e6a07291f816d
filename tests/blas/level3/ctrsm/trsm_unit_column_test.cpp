// Right kernels of both complex solves, unit diagonal with alpha one: the
// first-solved column (column 0 for nu, tl, cl; column n-1 for tu, cu, nl) is
// never written, so negative zeros and NaN payloads stay exactly as stored,
// while with any other alpha it becomes alpha times itself.
#include <gtest/gtest.h>

#include "solve_model.h"

namespace {

using namespace ctrmm_test;

template <class T>
struct Right;
template <>
struct Right<nuo_complex8> {
  static constexpr decltype(&nuo_blas_ctrsm_right_nu) k[2][3] = {
      {nuo_blas_ctrsm_right_nl, nuo_blas_ctrsm_right_tl, nuo_blas_ctrsm_right_cl},
      {nuo_blas_ctrsm_right_nu, nuo_blas_ctrsm_right_tu, nuo_blas_ctrsm_right_cu}};
};
template <>
struct Right<nuo_complex16> {
  static constexpr decltype(&nuo_blas_ztrsm_right_nu) k[2][3] = {
      {nuo_blas_ztrsm_right_nl, nuo_blas_ztrsm_right_tl, nuo_blas_ztrsm_right_cl},
      {nuo_blas_ztrsm_right_nu, nuo_blas_ztrsm_right_tu, nuo_blas_ztrsm_right_cu}};
};

template <class T>
class TrsmUnitColumn : public ::testing::Test {};
using Types = ::testing::Types<nuo_complex8, nuo_complex16>;
TYPED_TEST_SUITE(TrsmUnitColumn, Types);

TYPED_TEST(TrsmUnitColumn, FirstSolvedColumnKeepsItsBits) {
  using T = TypeParam;
  using R = decltype(T{}.real);
  T payload;
  std::memset(&payload, 0xFF, sizeof payload);  // NaN, full payload, sign set
  const T negzero{R(-0.0), R(-0.0)};
  std::mt19937 g(61);
  for (int64_t n = 1; n <= 8; ++n)
    for (int up = 0; up < 2; ++up)
      for (int op = 0; op < 3; ++op) {
        const int64_t m = 5;
        Mat<T> a(n, n, n, T{});
        fill_real(a, g);
        poison_unread(a, up, true);
        Mat<T> b(m, n, m, T{});
        fill_real(b, g);
        const bool forward = (op == 0) == (up == 1);
        const int64_t first = forward ? 0 : n - 1;
        for (int64_t i = 0; i < m; ++i) b(i, first) = i % 2 ? payload : negzero;
        const T one{1, 0};
        Right<T>::k[up][op]("U", &m, &n, &one, a.data(), &a.ld, b.data(), &b.ld);
        for (int64_t i = 0; i < m; ++i)
          ASSERT_TRUE(same_bits(b(i, first), i % 2 ? payload : negzero)) << n << up << op;
      }
}

}  // namespace
