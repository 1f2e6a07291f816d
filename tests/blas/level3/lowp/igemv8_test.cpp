// The 8-bit integer matrix-vector product: every row grouping (m = 7, 8, 9,
// 15), every tail length (k = 0 to 17), increments 0, 1 and 3, both
// signedness flags, with and without its scratch array, other scalars, and the
// clamping worked values, against a direct pairwise sum.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "blas/level3/lowp/igemm.h"
#include "igemm_model.h"
#include "nuo/nuo_blas_int.h"
#include "service/test_hooks.h"

namespace {

// Pairs (0, 1), (2, 3), ... clamped to 16 bits, the odd last one alone.
int32_t row_dot(const uint8_t *row, const uint8_t *x, int64_t k, bool matrix_unsigned) {
  // The running sum is 64-bit, so nothing but the pair clamp can limit it, and narrowing to 32
  // bits happens once at the end. A lone last product never reaches the clamp, since its extremes
  // are 255 * 127 = 32385 and 255 * -128 = -32640.
  int64_t s = 0;
  auto prod = [&](int64_t t) {
    return matrix_unsigned ? int64_t(row[t]) * int8_t(x[t]) : int64_t(int8_t(row[t])) * x[t];
  };
  for (int64_t t = 0; t < k; t += 2) {
    int64_t p = prod(t) + (t + 1 < k ? prod(t + 1) : 0);
    s += p > 32767 ? 32767 : p < -32768 ? -32768 : p;
  }
  return igm::wrap64(s);
}

// The exact comparisons choose the arithmetic. A beta of -0.0f equals 0.0f and so ignores y, and a
// NaN beta matches neither test and goes through double. With y = 10, s = 5, alpha = 2.5 and beta
// = 0.5, the value handed to rsat is 5 + 12.5 = 17.5.
int32_t update(int32_t y, int32_t s, float alpha, float beta) {
  if (alpha == 1.0f && beta == 0.0f) return s;
  if (alpha == 1.0f && beta == 1.0f) return igm::wrap64(int64_t(y) + s);
  return igm::rsat(double(y) * double(beta) + double(s) * double(alpha));
}

void run(int64_t m, int64_t k, float alpha, const std::vector<uint8_t> &a, int64_t lda,
         const std::vector<uint8_t> &x, float beta, std::vector<int32_t> &y, int64_t incy,
         int64_t flag) {
  nuo_blas_igemv8(nullptr, nullptr, &m, &k, &alpha, a.data(), &lda, nullptr, x.data(), nullptr,
                  nullptr, &beta, y.data(), &incy, nullptr, flag);
}

// One generator feeds all 5184 combinations, so the data of a case depends on the loops before it,
// and changing a range changes the operands of later cases.
TEST(IntegerGemv8, EveryGroupingTailIncrementAndScratch) {
  std::mt19937 g(31);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Scalars {
    float alpha, beta;
  };
  const Scalars scalars[] = {{1, 0}, {1, -0.0f}, {1, 1}, {2.5f, 0.5f}, {1, nan}, {-1, 2}};
  for (int64_t m : {7, 8, 9, 15})
    for (int64_t k = 0; k <= 17; ++k)
      for (int64_t incy : {0, 1, 3})
        for (int64_t flag : {0, 1})
          for (const Scalars &sc : scalars)
            for (int fail = 0; fail < 2; ++fail) {
              const int64_t lda = k + 3;  // the gap bytes must not matter
              // The spare element keeps x non-empty at k = 0, where its pointer is still passed.
              std::vector<uint8_t> a(size_t(m * lda + 1)), x(size_t(k + 1));
              // About a third of the bytes are forced to the largest value of their signedness,
              // here and in x, so that pairs such as 2 * 255 * 127 = 64770 often hit the clamp.
              for (auto &v : a) v = (g() % 3 == 0) ? uint8_t(flag ? 255 : 127) : uint8_t(g());
              for (auto &v : x) v = (g() % 3 == 0) ? uint8_t(flag ? 127 : 255) : uint8_t(g());
              // This copy holds exactly k bytes, so a read beyond the tail leaves the vector
              // instead of landing on the spare byte.
              std::vector<uint8_t> xk(x.begin(), x.begin() + k);
              // Two elements follow the last one written: m = 7 with incy = 3 gives 19 + 2 = 21.
              std::vector<int32_t> y(size_t(std::max<int64_t>(1, (m - 1) * incy + 1)) + 2);
              for (auto &v : y) v = int32_t(g());
              // Starting from a copy of y means the gaps between increments and the trailing
              // elements must come back unchanged.
              std::vector<int32_t> want = y;
              // With a zero increment the result is the last row applied to the original y[0]. The
              // rows do not accumulate, even when beta is 1.
              if (incy == 0) {
                want[0] = update(y[0], row_dot(&a[size_t((m - 1) * lda)], x.data(), k, flag),
                                 sc.alpha, sc.beta);
              } else {
                for (int64_t i = 0; i < m; ++i)
                  want[size_t(i * incy)] = update(y[size_t(i * incy)],
                                                  row_dot(&a[size_t(i * lda)], x.data(), k, flag),
                                                  sc.alpha, sc.beta);
              }
              // The failure is armed just around the call and cleared before the assertion,
              // because ASSERT_EQ returns from the test and would leave it set.
              if (fail) nuo_test_alloc_fail(0, -1);
              run(m, k, sc.alpha, a, lda, xk.empty() ? x : xk, sc.beta, y, incy, flag);
              if (fail) nuo_test_alloc_reset();
              ASSERT_EQ(y, want) << "m " << m << " k " << k << " incy " << incy << " flag "
                                 << flag << " alpha " << sc.alpha << " beta " << sc.beta
                                 << " fail " << fail;
            }
}

TEST(IntegerGemv8, ClampingAndWrappingWorkedValues) {
  struct Case {
    std::vector<uint8_t> u;  // the unsigned operand (matrix row)
    std::vector<int8_t> s;   // the signed operand (x)
    int32_t y0;
    float beta;
    int32_t want;
  };
  std::vector<uint8_t> u16(16, 255);
  std::vector<int8_t> s16(16, 127);
  // Two products of 32385 make 64770 and clamp to 32767, while a third one is added unclamped.
  // Sixteen elements form eight clamped pairs. The empty rows show that y is still scaled by beta
  // when k is 0.
  const Case cases[] = {
      {{255, 255}, {127, 127}, 0, 0, 32767},
      {{255, 255, 255}, {127, 127, 127}, 0, 0, 32767 + 255 * 127},
      {{255, 255}, {-128, -128}, 0, 0, -32768},
      {u16, s16, 0, 0, 8 * 32767},
      {{1}, {1}, INT32_MAX, 1, INT32_MIN},
      {{}, {}, 42, 1, 42},
      {{}, {}, 42, 0, 0},
  };
  for (const Case &c : cases) {
    const int64_t m = 1, k = int64_t(c.u.size()), lda = std::max<int64_t>(1, k), inc = 1;
    const float one = 1.0f;
    int32_t y = c.y0;
    nuo_blas_igemv8_(nullptr, nullptr, &m, &k, &one, c.u.data(), &lda, nullptr, c.s.data(),
                     nullptr, nullptr, &c.beta, &y, &inc, nullptr, 1);
    EXPECT_EQ(y, c.want);
    // The same through the kernel with the roles of the operands swapped.
    int32_t y2 = c.y0;
    // With a single row the dot product is the same whichever operand is the matrix, so the
    // expected value carries over.
    nuo_blas_igemv8_kernel_i8u8(1, k, 1.0f, c.s.data(), k, c.u.data(), c.beta, &y2);
    EXPECT_EQ(y2, c.want);
  }
}

}  // namespace
