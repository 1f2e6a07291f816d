// Bit-exact sweep: every by-value routine in every precision mode, for every
// option (valid and, where a routine accepts them, invalid), increments -2,
// -1, 1 and 3, leading dimensions at and above the minimum, sizes 0 to 9 and
// 33, and alpha and beta on each of their paths (0, 1, other), against the
// scalar model. Matrix positions a routine must not read hold NaN, vector gaps
// NaN, and y gaps a sentinel that must survive. The head-and-tail forms are
// also run with head and tail exchanged, which must give the same bits.
#include <gtest/gtest.h>

#include "harness.h"

using namespace xbt;

namespace {

const int64_t kSizes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 33};
const int64_t kIncPairs[][2] = {{1, 1}, {-2, -1}, {-1, 3}, {3, -2}};
const int kPrecs[] = {211, 212, 213, 214};

struct Scalars {
  Cx alpha, beta;
};

std::vector<Scalars> scalars(bool cplx) {
  const Cx z{0, 0}, o{1, 0}, a = cplx ? Cx{0.625, -0.75} : Cx{0.625, 0}, b = cplx ? Cx{-0.375, 1.25} : Cx{-0.75, 0};
  const Cx nz = {-0.0, 0};  // -0 counts as zero
  return {{z, z}, {z, o}, {z, b}, {nz, b}, {o, z}, {o, b}, {a, z}, {a, o}, {a, b}};
}

void run_one(const Routine &r, const Call &c, std::mt19937_64 &rng, const char *what) {
  Arr d;
  fill(r, c, d, rng);
  Arr want = d;
  model(r, c, want);
  Arr got = d;
  r.call(c, got);
  ASSERT_TRUE(same_arrays(got.y, want.y)) << r.name << " " << what << " order " << c.order << " opt " << c.opt
                                          << " m " << c.m << " n " << c.n << " kl " << c.kl << " ku " << c.ku
                                          << " lda " << c.lda << " incx " << c.incx << " incy " << c.incy
                                          << " prec " << c.prec << " alpha " << c.alpha.re << "," << c.alpha.im
                                          << " beta " << c.beta.re << "," << c.beta.im;
  if (r.two) {
    Arr swapped = d;
    std::swap(swapped.xh, swapped.xt);
    r.call(c, swapped);
    ASSERT_TRUE(same_arrays(swapped.y, got.y)) << r.name << " head and tail exchanged, prec " << c.prec;
  }
}

// The sizes, options and leading dimensions of one family.
std::vector<Call> calls(const Routine &r) {
  std::vector<Call> out;
  auto add = [&](Call c) {
    for (auto &inc : kIncPairs) {
      c.incx = inc[0], c.incy = inc[1];
      out.push_back(c);
    }
  };
  if (r.fam == kGemv) {
    for (int32_t order : {101, 102, 0})
      for (int32_t trans : {111, 112, 113, 0})
        for (int64_t m : kSizes)
          for (int64_t n : kSizes) {
            if (n == 0 || (m != n && m != (n * 3 + 1) % 10 && m > 2)) continue;  // squares, a few rectangles, m <= 2
            const int64_t lmin = std::max<int64_t>(1, order == 101 ? n : m);
            for (int64_t lda : {lmin, lmin + 2}) add({order, trans, m, n, 0, 0, lda, 1, 1, {}, {}, 0});
          }
  } else if (r.fam == kGbmv) {
    for (int32_t order : {101, 102})
      for (int32_t trans : {111, 112, 113})
        for (int64_t m : kSizes)
          for (int64_t n : kSizes) {
            if (m == 0 || n == 0 || (m != n && m != (n * 3 + 1) % 10 && n != 1)) continue;
            // Diagonal only, narrow, full, lower only, upper only.
            const int64_t bands[][2] = {{0, 0}, {1, 2}, {m - 1, n - 1}, {1, 0}, {0, n - 1}};
            for (auto &b : bands) {
              const int64_t kl = b[0], ku = b[1];
              if (kl >= m || ku >= n) continue;
              for (int64_t extra : {0, 2}) add({order, trans, m, n, kl, ku, kl + ku + 1 + extra, 1, 1, {}, {}, 0});
            }
          }
  } else {
    const bool checked = r.fam == kHemv && !r.two;  // order and uplo reported there
    for (int32_t order : {101, 102, 0})
      for (int32_t uplo : {121, 122, 0}) {
        if (checked && (order == 0 || uplo == 0)) continue;
        for (int64_t n : kSizes)
          for (int64_t extra : {0, 2}) add({order, uplo, 0, n, 0, 0, std::max<int64_t>(1, n) + extra, 1, 1, {}, {}, 0});
      }
  }
  return out;
}

class Sweep : public ::testing::TestWithParam<size_t> {};

TEST_P(Sweep, MatchesModelBitForBit) {
  const Routine &r = routines()[GetParam()];
  std::mt19937_64 rng(1234 + GetParam());
  const auto sc = scalars(r.cplx);
  size_t k = 0;
  for (const Call &base : calls(r)) {
    for (int prec : kPrecs) {
      // All scalar paths for small sizes, a rotating pair otherwise.
      for (size_t s = 0; s < sc.size(); ++s) {
        if (std::max(base.m, base.n) > 4 && (s + k) % 3 != 0) continue;
        Call c = base;
        c.prec = prec;
        c.alpha = sc[s].alpha, c.beta = sc[s].beta;
        run_one(r, c, rng, "sweep");
        if (HasFatalFailure()) return;
      }
      ++k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllRoutines, Sweep, ::testing::Range<size_t>(0, 28),
                         [](const ::testing::TestParamInfo<size_t> &info) { return routines()[info.param].name; });

}  // namespace

namespace {

// Every Fortran-callable form, through both names, stores the bits of its
// by-value routine called with column-major order.
TEST_P(Sweep, WrappersMatchByValueRoutine) {
  const Routine &r = routines()[GetParam()];
  std::mt19937_64 rng(777 + GetParam());
  const auto sc = scalars(r.cplx);
  size_t k = 0;
  for (const Call &base : calls(r)) {
    if (base.order != 102 || std::max(base.m, base.n) > 5 || (++k) % 3 != 0) continue;
    for (int prec : {211, 212, 214, 215}) {
      Call c = base;
      c.prec = prec;
      c.alpha = sc[k % sc.size()].alpha, c.beta = sc[k % sc.size()].beta;
      Arr d;
      fill(r, c, d, rng);
      Arr by_value = d, wrapped = d, wrapped_ = d;
      r.call(c, by_value);
      r.call_f77(c, wrapped);
      r.call_f77_(c, wrapped_);
      ASSERT_TRUE(same_arrays(wrapped.y, by_value.y)) << r.name << " prec " << prec;
      ASSERT_TRUE(same_arrays(wrapped_.y, by_value.y)) << r.name << " prec " << prec;
    }
  }
  EXPECT_GT(k, 0u);
}

}  // namespace

namespace {

// Long contiguous rows of op(A) (column-major not transposed, row-major
// transposed) are swept in chunks of rows: 1101 rows cross several chunks in
// every working precision and leave an odd row.
TEST(SweepLong, GeneralRoutinesAcrossRowChunks) {
  std::mt19937_64 rng(4242);
  for (const Routine &r : routines()) {
    if (r.fam != kGemv) continue;
    for (int prec : {211, 212, 214})
      for (const Call &base : {Call{102, 111, 1101, 11, 0, 0, 1103, 1, -1, {0.5, 0.25}, {0.75, 0}, 0},
                               Call{101, 112, 11, 1101, 0, 0, 1101, -2, 1, {1, 0}, {0, 0}, 0}}) {
        Call c = base;
        c.prec = prec;
        if (!r.cplx) c.alpha.im = 0;
        run_one(r, c, rng, "long");
        if (HasFatalFailure()) return;
      }
  }
}

}  // namespace
