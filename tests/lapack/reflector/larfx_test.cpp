// dlarfx and clarfx: H*C and C*H for orders 1 .. 12 on both sides against long
// double; the straight-line orders (1 .. 10) bit for bit against a scalar
// emulation of their fixed order, with every element outside the k rows
// (columns) untouched and a null work; the general path (11, 12) writing its
// work; the right side's row steps and tails, aligned or not, in every rounding
// and with NaN; the tau = 0 quick return before side is read; a NaN tau applied.
#include <cfenv>

#include "lapack/lapack_test_util.h"

namespace {

using namespace lapack_test;

template <class E>
struct larfx_api;
template <>
struct larfx_api<double> {
  static constexpr auto fn = dlarfx;
  static constexpr auto fn_ = dlarfx_;
};
template <>
struct larfx_api<nuo_complex8> {
  static constexpr auto fn = clarfx;
  static constexpr auto fn_ = clarfx_;
};

template <class E>
class Larfx : public ::testing::Test {};
using Types = ::testing::Types<double, nuo_complex8>;
TYPED_TEST_SUITE(Larfx, Types);

// The straight-line order of k (from the left: u_i = conj(v_i), t_i = tau*v_i;
// from the right: u_i = v_i, t_i = tau*conj(v_i)), one column (row) after
// another on c, sums first term to last; order 1 as a scaling by
// 1 - (tau*v_1)*conj(v_1). 1, 2, 5, 11 and 17 lines reach every step of the
// traversals (eight lines or four, two, one) and two eight-line steps in turn;
// 27 and 35 lines three and four (the left double steps run two to a loop
// round, so one to four steps reach each of its exits).
template <class E>
void emulate(bool left, int64_t k, int64_t count, const E *v, E tau, E *c, int64_t ldc) {
  const int64_t along = left ? 1 : ldc, across = left ? ldc : 1;
  if (k == 1) {
    const E h = sub(make<E>(1, 0), mul(mul(tau, v[0]), cj(v[0])));
    for (int64_t j = 0; j < count; ++j) c[j * across] = mul(c[j * across], h);
    return;
  }
  for (int64_t j = 0; j < count; ++j) {
    E *p = c + j * across;
    E s = mul(left ? cj(v[0]) : v[0], p[0]);
    for (int64_t i = 1; i < k; ++i) s = add(s, mul(left ? cj(v[i]) : v[i], p[i * along]));
    for (int64_t i = 0; i < k; ++i) p[i * along] = sub(p[i * along], mul(s, mul(tau, left ? v[i] : cj(v[i]))));
  }
}

TYPED_TEST(Larfx, EveryOrderOnBothSidesAgainstLongDouble) {
  using E = TypeParam;
  std::mt19937_64 g(105);
  for (int64_t k = 1; k <= 12; ++k) {
    for (int64_t other : {1, 2, 5, 11, 17, 27, 35}) {
      for (bool left : {true, false}) {
        const int64_t m = left ? k : other, n = left ? other : k, ldc = m + 2;
        const std::vector<E> v = random_vector<E>(g, k), c0 = random_vector<E>(g, ldc * (n + 1));
        E tau = random_value<E>(g, 0.5, 1.5);
        std::vector<E> c = c0;
        std::vector<E> work(k > 10 ? (left ? n : m) + 1 : 0, make<E>(7, 7));
        const char side[2] = {left ? 'L' : (k % 2 ? 'R' : 'x'), 0};  // any letter but L is the right
        (other == 2 ? larfx_api<E>::fn_ : larfx_api<E>::fn)(side, &m, &n, v.data(), &tau, c.data(), &ldc,
                                                             k > 10 ? work.data() : nullptr, 1);
        // Long-double H*C or C*H.
        std::vector<CLD> want(ldc * (n + 1));
        for (size_t i = 0; i < want.size(); ++i) want[i] = ld(c0[i]);
        const CLD t = ld(tau);
        for (int64_t j = 0; j < (left ? n : m); ++j) {
          CLD s = 0;
          for (int64_t i = 0; i < k; ++i)
            s += left ? conj_ld(ld(v[i])) * ld(c0[i + j * ldc]) : ld(v[i]) * ld(c0[j + i * ldc]);
          for (int64_t i = 0; i < k; ++i) {
            if (left)
              want[i + j * ldc] -= t * ld(v[i]) * s;
            else
              want[j + i * ldc] -= t * conj_ld(ld(v[i])) * s;
          }
        }
        for (size_t i = 0; i < want.size(); ++i)
          EXPECT_LE(mag(ld(c[i]) - want[i]), 8 * (k + 1) * elem<E>::eps)
              << "order " << k << (left ? " left" : " right") << " other " << other << " element " << i;
        if (k <= 10) {
          std::vector<E> e = c0;
          emulate<E>(left, k, left ? n : m, v.data(), tau, e.data(), ldc);
          EXPECT_TRUE(same_bits(c, e)) << "order " << k << (left ? " left" : " right") << " other " << other;
        } else {
          EXPECT_FALSE(same_bits(work[0], make<E>(7, 7)));          // the general path wrote work
          EXPECT_TRUE(same_bits(work.back(), make<E>(7, 7)));       // and no further
        }
      }
    }
  }
}

// From the right the rows go in whole scheduled steps (twelve rows in double,
// eight in single complex), then eight, two and one. The scheduled steps update
// C(j,i) as C + s*(-t_i) with C read as the addend when C is 16-byte aligned,
// ldc even, the rounding to nearest and every t_i a number; the same bits as
// C - s*t_i there, since the negation is exact. Every order on row counts
// reaching each pattern (no, one, two, three, four or more such steps, each
// with every tail), C aligned or one element off, ldc even or odd, bit for bit
// against the emulation; then the cases where the two forms part:
// rounding upward (s*(-t) rounds up, -(s*t) down) and a NaN tau (the negation
// would show in its sign), both bit for bit; a NaN and an infinity in C, which
// spread over their rows as in the emulation (a NaN's payload may come from
// the row's sum instead of the element).
TYPED_TEST(Larfx, RightSideStepsAndTailsBitForBit) {
  using E = TypeParam;
  std::mt19937_64 g(74);
  auto run = [&](int64_t k, int64_t m, int64_t ldc, int64_t off, E tau, const std::vector<E> &c0,
                 const std::vector<E> &v) {
    std::vector<E> c = c0, e = c0;
    larfx_api<E>::fn("R", &m, &k, v.data(), &tau, c.data() + off, &ldc, nullptr, 1);
    emulate<E>(false, k, m, v.data(), tau, e.data() + off, ldc);
    return std::pair{c, e};
  };
  for (int64_t k = 2; k <= 10; ++k) {
    const std::vector<E> v = random_vector<E>(g, k);
    const E tau = random_value<E>(g, 0.5, 1.5);
    for (int64_t m : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 23, 24, 25, 33, 35, 36, 47, 48, 49})
      for (int64_t ldc : {m + m % 2, m + 1 - m % 2})
        for (int64_t off : {0, 1}) {
          const auto [c, e] = run(k, m, ldc, off, tau, random_vector<E>(g, ldc * k + 1), v);
          EXPECT_TRUE(same_bits(c, e)) << "order " << k << " m " << m << " ldc " << ldc << " off " << off;
        }
  }
  const int64_t m = 48, ldc = 48;
  for (int64_t k : {4, 9}) {
    const std::vector<E> v = random_vector<E>(g, k), c0 = random_vector<E>(g, ldc * k);
    const E tau = random_value<E>(g, 0.5, 1.5);
    std::fesetround(FE_UPWARD);
    const auto [cu, eu] = run(k, m, ldc, 0, tau, c0, v);
    std::fesetround(FE_TONEAREST);
    EXPECT_TRUE(same_bits(cu, eu)) << "rounding upward, order " << k;
    const auto [cn, en] = run(k, m, ldc, 0, make<E>(std::numeric_limits<double>::quiet_NaN(), 0), c0, v);
    EXPECT_TRUE(same_bits(cn, en)) << "NaN tau, order " << k;
    std::vector<E> cs = c0;
    cs[5 + 2 * ldc] = make<E>(std::numeric_limits<double>::quiet_NaN(), 0);
    cs[30] = make<E>(std::numeric_limits<double>::infinity(), 0);
    const auto [cx, ex] = run(k, m, ldc, 0, tau, cs, v);
    for (size_t i = 0; i < cx.size(); ++i) {
      const bool nan = std::isnan(ld(ex[i]).real()) || std::isnan(ld(ex[i]).imag());
      EXPECT_EQ(std::isnan(ld(cx[i]).real()) || std::isnan(ld(cx[i]).imag()), nan) << k << " " << i;
      if (!nan) {
        EXPECT_TRUE(same_bits(cx[i], ex[i])) << k << " " << i;
      }
    }
  }
}

// From the left the columns go in steps of eight (double: one scheduled loop
// over all whole steps) or four, then pairs, then one: every order on column
// counts with one to four steps and each tail, C aligned or one element off,
// ldc the order itself (columns back to back) or one more, bit for bit
// against the emulation with nothing outside the k rows touched.
TYPED_TEST(Larfx, LeftSideStepsAndTailsBitForBit) {
  using E = TypeParam;
  std::mt19937_64 g(35);
  for (int64_t k = 2; k <= 10; ++k) {
    const std::vector<E> v = random_vector<E>(g, k);
    const E tau = random_value<E>(g, 0.5, 1.5);
    for (int64_t n : {8, 9, 10, 16, 24, 27, 33, 35})
      for (int64_t ldc : {k, k + 1})
        for (int64_t off : {0, 1}) {
          const std::vector<E> c0 = random_vector<E>(g, ldc * n + 2);
          std::vector<E> c = c0, e = c0;
          larfx_api<E>::fn("L", &k, &n, v.data(), &tau, c.data() + off, &ldc, nullptr, 1);
          emulate<E>(true, k, n, v.data(), tau, e.data() + off, ldc);
          EXPECT_TRUE(same_bits(c, e)) << "order " << k << " n " << n << " ldc " << ldc << " off " << off;
        }
  }
}

// ldc = 0 from the left: the columns are one storage, updated one after another.
TYPED_TEST(Larfx, ZeroLeadingDimensionUpdatesColumnsInTurn) {
  using E = TypeParam;
  std::mt19937_64 g(6);
  for (int64_t k : {1, 2, 7}) {
    const int64_t n = 3, ldc = 0;
    const std::vector<E> v = random_vector<E>(g, k), c0 = random_vector<E>(g, k + 1);
    const E tau = random_value<E>(g);
    std::vector<E> c = c0, e = c0;
    larfx_api<E>::fn("L", &k, &n, v.data(), &tau, c.data(), &ldc, nullptr, 1);
    emulate<E>(true, k, n, v.data(), tau, e.data(), ldc);
    EXPECT_TRUE(same_bits(c, e)) << k;
  }
}

// tau = 0 returns before side, m, n, c or work are looked at; a NaN tau (in
// either part) is no zero and reaches every element of the k rows.
TYPED_TEST(Larfx, ZeroTauReturnsAtOnceAndNaNTauIsApplied) {
  using E = TypeParam;
  const int64_t bad = -5;
  for (E tau : {make<E>(0, 0), make<E>(-0.0, 0), make<E>(0, -0.0)})
    larfx_api<E>::fn(nullptr, &bad, &bad, nullptr, &tau, nullptr, &bad, nullptr, 1);
  const double qnan = std::numeric_limits<double>::quiet_NaN();
  std::vector<E> taus = {make<E>(qnan, 0)};
  if (elem<E>::complex) taus.push_back(make<E>(0, qnan));
  for (const E &tau : taus) {
    for (int64_t k : {1, 3, 12}) {
      const int64_t n = 4, ldc = k + 1;
      const std::vector<E> v(k, make<E>(0.5, 0.5));
      std::vector<E> c(ldc * n, make<E>(1, 0)), work(n);
      larfx_api<E>::fn("L", &k, &n, v.data(), &tau, c.data(), &ldc, work.data(), 1);
      for (int64_t j = 0; j < n; ++j) {
        for (int64_t i = 0; i < k; ++i) EXPECT_TRUE(std::isnan(ld(c[i + j * ldc]).real())) << k;
        EXPECT_TRUE(same_bits(c[k + j * ldc], make<E>(1, 0)));
      }
    }
  }
}

// Nothing to do: a count below 1 with a straight-line order, an order of 0.
TYPED_TEST(Larfx, EmptyCallsTouchNothing) {
  using E = TypeParam;
  std::mt19937_64 g(8);
  const std::vector<E> v = random_vector<E>(g, 12), c0 = random_vector<E>(g, 40);
  const E tau = random_value<E>(g);
  const int64_t ldc = 12;
  for (auto [side, m, n] : {std::tuple<const char *, int64_t, int64_t>{"L", 4, 0}, {"R", 0, 4}, {"L", 0, 3},
                            {"R", 3, 0}, {"L", 11, 0}, {"R", 0, 11}}) {
    std::vector<E> c = c0;
    larfx_api<E>::fn(side, &m, &n, v.data(), &tau, c.data(), &ldc, nullptr, 1);
    EXPECT_TRUE(same_bits(c, c0)) << side << m << n;
  }
}

}  // namespace
