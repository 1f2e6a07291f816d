// The order-two and order-three reflector kernels: every row against a scalar
// emulation of the per-row order bit for bit (so the rows of the vector steps
// and of the tails agree), against the long-double product row*H, and the
// increments never read.
#include "lapack/lapack_test_util.h"

namespace {

using namespace lapack_test;

// Gives the typed tests one name for the kernels of each element type. Just the four
// specialisations generated below are defined.
template <class E>
struct larf;
// Pastes the type letter into the kernel names. Each increment is passed as a null pointer, so a
// kernel that dereferenced one would fault; x, y and z are therefore contiguous.
#define LARF_API(E, p)                                                                                     \
  template <>                                                                                              \
  struct larf<E> {                                                                                         \
    static void two(int64_t n, E *x, E *y, const E *tau, const E *vy) {                                    \
      nuo_lapack_##p##larf2_kern(&n, x, nullptr, y, nullptr, tau, vy);                                     \
    }                                                                                                      \
    static void three(int64_t n, E *x, E *y, E *z, const E *tau, const E *vy, const E *vz) {               \
      nuo_lapack_##p##larf3_kern(&n, x, nullptr, y, nullptr, z, nullptr, tau, vy, vz);                     \
    }                                                                                                      \
  };
LARF_API(float, s)
LARF_API(double, d)
LARF_API(nuo_complex8, c)
LARF_API(nuo_complex16, z)
#undef LARF_API

template <class E>
class Reflector : public ::testing::Test {};
using Types = ::testing::Types<float, double, nuo_complex8, nuo_complex16>;
TYPED_TEST_SUITE(Reflector, Types);

TYPED_TEST(Reflector, EveryRowFollowsThePerRowOrder) {
  using E = TypeParam;
  std::mt19937_64 g(51);
  // Counts 0 to 13 include, for a step of four rows, each remainder 0 to 3 both alone and after
  // full steps.
  for (int64_t n = 0; n <= 13; ++n) {
    // The extra element at index n is a guard, checked after the call for writes past the last
    // row.
    const std::vector<E> x0 = random_vector<E>(g, n + 1), y0 = random_vector<E>(g, n + 1),
                         z0 = random_vector<E>(g, n + 1);
    const E tau = random_value<E>(g), vy = random_value<E>(g), vz = random_value<E>(g);
    for (int order = 2; order <= 3; ++order) {
      std::vector<E> x = x0, y = y0, z = z0;
      if (order == 2)
        larf<E>::two(n, x.data(), y.data(), &tau, &vy);
      else
        larf<E>::three(n, x.data(), y.data(), z.data(), &tau, &vy, &vz);
      for (int64_t i = 0; i < n; ++i) {
        // The order vy*y + x, then + vz*z, is part of what is tested, since another grouping may
        // round differently. With x, y, z = 1, 2, 3, vy = 4, vz = 5 and tau = 0.5: s = 9, then 24,
        // w = 12, and the row becomes -11, -46, -57. The inputs come from the saved copies because
        // the kernel overwrites its vectors.
        E s = add(mul(vy, y0[i]), x0[i]);
        if (order == 3) s = add(s, mul(vz, z0[i]));
        const E w = mul(tau, s);
        EXPECT_TRUE(same_bits(x[i], sub(x0[i], w))) << "n=" << n << " row " << i;
        // The conjugate appears in the update only; the sum above uses vy as it is.
        EXPECT_TRUE(same_bits(y[i], sub(y0[i], mul(w, cj(vy))))) << "n=" << n << " row " << i;
        if (order == 3) {
          EXPECT_TRUE(same_bits(z[i], sub(z0[i], mul(w, cj(vz))))) << "n=" << n << " row " << i;
        }
        // Against row*H in long double.
        CLD v[3] = {1, ld(vy), ld(vz)}, row[3] = {ld(x0[i]), ld(y0[i]), ld(z0[i])};
        // Checks the formula itself, row - tau * (row * v) * v^H with v = (1, vy, vz). An absolute
        // bound is enough because the inputs have parts of size at most 1.
        CLD sum = 0;
        for (int k = 0; k < order; ++k) sum += row[k] * v[k];
        const CLD out[3] = {ld(x[i]), ld(y[i]), ld(z[i])};
        for (int k = 0; k < order; ++k)
          EXPECT_LE(std::abs(out[k] - (row[k] - ld(tau) * sum * std::conj(v[k]))), 32 * elem<E>::eps);
      }
      // Past the n rows nothing changes; with order two z is never touched.
      EXPECT_TRUE(same_bits(x[n], x0[n]) && same_bits(y[n], y0[n]));
      // With order three this checks the guard at n; with order two z was not passed at all, and
      // its first element is compared.
      EXPECT_TRUE(same_bits(z[order == 2 ? 0 : n], z0[order == 2 ? 0 : n]));
    }
  }
}

TYPED_TEST(Reflector, NonPositiveCountsTouchNothing) {
  using E = TypeParam;
  std::mt19937_64 g(52);
  const std::vector<E> x0 = random_vector<E>(g, 4);
  std::vector<E> x = x0, y = x0, z = x0;
  const E t = random_value<E>(g);
  // All three vectors start as copies of x0, so a single reference detects a write to any of them.
  for (int64_t n : {0, -1, -4}) {
    larf<E>::two(n, x.data(), y.data(), &t, &t);
    larf<E>::three(n, x.data(), y.data(), z.data(), &t, &t, &t);
  }
  EXPECT_TRUE(same_bits(x, x0) && same_bits(y, x0) && same_bits(z, x0));
}

}  // namespace
