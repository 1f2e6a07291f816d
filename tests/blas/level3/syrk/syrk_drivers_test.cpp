// The rank-k drivers of all six members against a long-double reference:
// every triangle and accepted trans letter (both cases), orders across the
// block-count thresholds of the recursion levels and the workers' block
// edges, k across the chunk lengths, leading dimensions above the minimum,
// the other triangle holding NaN.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "blas/level3/syrk/syrk_test_util.h"

namespace {

using namespace syrk_test;

struct Shape {
  int64_t n, k;
};

// Real orders: 4 (order-4 worker), 7 (one bottom block), 96/97 and 248 (table
// edges of the two levels), 1000/1001 (last block the largest). Complex: 4,
// 19/20 (top cut into five), 95/97 (bottom blocks of 96), 1000. k: 1, the
// complex chunk 48/49, the real chunk 72/73. Large orders take small k to
// keep the reference cheap; their paths do not depend on k.
const Shape kRealShapes[] = {{4, 1},    {4, 73},  {7, 49},   {7, 72},  {96, 73},
                             {97, 1},   {97, 72}, {248, 49}, {248, 73}, {33, 5},
                             {100, 9},  {1000, 2}, {1001, 3}};
const Shape kComplexShapes[] = {{4, 49},  {19, 48}, {20, 49}, {20, 1}, {95, 73},
                                {97, 48}, {97, 5},  {17, 49}, {9, 50}, {1000, 2}};

template <class T, class S>
void run_member(const Member<T, S> &m, const Shape *shapes, size_t count, S alpha, S beta) {
  std::mt19937 g(1234);
  for (size_t s = 0; s < count; ++s) {
    const int64_t n = shapes[s].n, k = shapes[s].k;
    for (const char *tr = m.letters; *tr != '\0'; ++tr)
      for (const char *up : {"U", "l"}) {
        // Upper-case trans letters with "U"/"l", lower-case ones with "u"/"L".
        const char uplo_case[2] = {char(*tr >= 'a' ? *up ^ 0x20 : *up), 0};
        up = uplo_case;
        const bool upper = is_upper(*up), notrans = is_n(*tr);
        const int64_t rows_a = notrans ? n : k, cols_a = notrans ? k : n;
        const int64_t lda = rows_a + 3, ldc = n + 2;
        const std::vector<T> a = random_matrix<T>(lda * cols_a, g);
        std::vector<T> c = guarded_c<T>(upper, n, ldc, g);
        const std::vector<T> before = c;
        std::vector<LC> ref;
        std::vector<long double> bound;
        reference<T, S>(m.herm, upper, notrans, n, k, alpha, a, lda, beta, before, ldc, ref,
                        bound);
        const nuo_int nn = n, kk = k, la = lda, lc = ldc;
        const char trans[2] = {*tr, 0};
        m.driver(up, trans, &nn, &kk, &alpha, a.data(), &la, &beta, c.data(), &lc);
        EXPECT_TRUE(check_triangle<T>(m.herm, upper, n, k, ldc, c, before, ref, bound))
            << m.name << " uplo " << up << " trans " << *tr << " n " << n << " k " << k;
      }
  }
}

TEST(SyrkDrivers, RealMembersMatchTheReference) {
  run_member<double, double>({"dsyrk", false, nuo_blas_dsyrk_internal, "NnTtCc"}, kRealShapes,
                             std::size(kRealShapes), 0.75, -0.5);
  run_member<float, float>({"ssyrk", false, nuo_blas_ssyrk_internal, "NnTtCc"}, kRealShapes,
                           std::size(kRealShapes), 1.25f, 0.5f);
}

TEST(SyrkDrivers, ComplexSymmetricMembersMatchTheReference) {
  run_member<nuo_complex16, nuo_complex16>({"zsyrk", false, nuo_blas_zsyrk_internal, "NnTt"},
                                           kComplexShapes, std::size(kComplexShapes),
                                           nuo_complex16{0.75, -0.25}, nuo_complex16{0.5, 0.5});
  run_member<nuo_complex8, nuo_complex8>({"csyrk", false, nuo_blas_csyrk_internal, "NnTt"},
                                         kComplexShapes, std::size(kComplexShapes),
                                         nuo_complex8{-0.5f, 1.0f}, nuo_complex8{1.0f, 0.0f});
}

TEST(SyrkDrivers, HermitianMembersMatchTheReference) {
  run_member<nuo_complex16, double>({"zherk", true, nuo_blas_zherk_internal, "NnCc"},
                                    kComplexShapes, std::size(kComplexShapes), 0.75, -1.5);
  run_member<nuo_complex8, float>({"cherk", true, nuo_blas_cherk_internal, "NnCc"},
                                  kComplexShapes, std::size(kComplexShapes), 1.5f, 1.0f);
}

TEST(SyrkDrivers, BetaZeroOverwritesNaNOnEveryLevel) {
  std::mt19937 g(7);
  for (int64_t n : {4, 33, 97, 300})
    for (const char *up : {"U", "L"})
      for (const char *tr : {"N", "T"}) {
        const bool upper = *up == 'U', notrans = *tr == 'N';
        const int64_t k = 11, lda = notrans ? n : k, ldc = n;
        const std::vector<double> a = random_matrix<double>(lda * (notrans ? k : n), g);
        std::vector<double> c(size_t(ldc * n), std::numeric_limits<double>::quiet_NaN());
        const std::vector<double> before = c;
        std::vector<LC> ref;
        std::vector<long double> bound;
        reference<double, double>(false, upper, notrans, n, k, 1.0, a, lda, 0.0, before, ldc, ref,
                                  bound);
        const nuo_int nn = n, kk = k, la = lda, lc = ldc;
        const double alpha = 1.0, beta = 0.0;
        nuo_blas_dsyrk_internal(up, tr, &nn, &kk, &alpha, a.data(), &la, &beta, c.data(), &lc);
        EXPECT_TRUE(check_triangle<double>(false, upper, n, k, ldc, c, before, ref, bound))
            << up << tr << n;
      }
}

// The block counts of the real levels at the edges of their tables.
TEST(SyrkDrivers, RealBlockCountTables) {
  using nuo::syrk::real_block_count;
  struct Row {
    bool single;
    int level;
    bool upper, notrans;
    int64_t n;
    int b;
  };
  const Row rows[] = {
      {false, 0, false, true, 96, 1},   {false, 0, false, true, 97, 2},
      {false, 0, false, true, 1000, 4}, {false, 0, false, true, 5000, 6},
      {false, 0, false, false, 4000, 6}, {false, 0, true, true, 2001, 5},
      {false, 0, true, true, 100000, 5}, {false, 0, true, false, 2049, 5},
      {false, 1, false, true, 128, 2},  {false, 1, false, true, 129, 4},
      {false, 1, false, true, 247, 4},  {false, 1, false, true, 248, 6},
      {false, 1, true, true, 201, 6},   {false, 1, true, false, 72, 3},
      {true, 0, false, true, 1000, 5},  {true, 0, true, false, 4000, 5},
      {true, 1, false, true, 101, 4},   {true, 1, true, false, 749, 6},
      {true, 1, true, true, 128, 4},    {true, 1, false, false, 64, 2},
  };
  for (const Row &r : rows)
    EXPECT_EQ(real_block_count(r.single, r.level, r.upper, r.notrans, r.n), r.b)
        << r.single << r.level << r.upper << r.notrans << " n " << r.n;
}

}  // namespace
