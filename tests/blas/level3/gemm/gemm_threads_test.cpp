// Threaded level 3: every result must be bit-identical to the one-thread
// call whatever the thread count, for the general multiply (all paths and
// transposition pairs, NaN and infinity placement) and for the families that
// update through it; calls from inside an application's parallel region run
// on one thread; a thread refused its buffers changes nothing.
#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "nuo/nuo_blas3.h"
#include "nuo/nuo_blas_ext.h"
#include "service/test_hooks.h"

namespace {

template <class T>
struct Ops;
#define NUO_TEST_OPS(p, T, R_, CPLX)                          \
  template <>                                                 \
  struct Ops<T> {                                             \
    using R = R_;                                             \
    static constexpr bool complex = CPLX;                     \
    static constexpr auto gemm = p##gemm;                     \
    static constexpr auto symm = p##symm;                     \
    static constexpr auto syrk = p##syrk;                     \
    static constexpr auto syr2k = p##syr2k;                   \
    static constexpr auto trmm = p##trmm;                     \
    static constexpr auto trsm = p##trsm;                     \
    static constexpr auto gemm_tri = nuo_blas_##p##gemm_tri;  \
  };
NUO_TEST_OPS(s, float, float, false)
NUO_TEST_OPS(d, double, double, false)
NUO_TEST_OPS(c, nuo_complex8, float, true)
NUO_TEST_OPS(z, nuo_complex16, double, true)
#undef NUO_TEST_OPS

template <class T>
T make(double re, double im) {
  if constexpr (Ops<T>::complex)
    return T{typename Ops<T>::R(re), typename Ops<T>::R(im)};
  else
    return T(re);
}

// Test values in [-1, 1): the top 53 bits of a 64-bit linear congruential
// sequence.
struct Rng {
  uint64_t s;
  explicit Rng(uint64_t seed) : s(seed) {}
  double next() {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    return double(int64_t(s >> 11) - (int64_t(1) << 52)) / double(int64_t(1) << 52);
  }
};

template <class T>
std::vector<T> random_matrix(int64_t count, Rng &g) {
  std::vector<T> v(size_t(count > 0 ? count : 1));
  for (auto &x : v) {
    const double re = g.next();
    x = make<T>(re, g.next());
  }
  return v;
}

// A call on a T* held by reference for the length of one test statement.
template <class T>
class CallRef {
 public:
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, CallRef>>>
  CallRef(F &&f)  // NOLINT: converts any callable, as a function parameter would
      : obj_(&f), fn_([](const void *o, T *c) {
          (*static_cast<const std::remove_reference_t<F> *>(o))(c);
        }) {}
  void operator()(T *c) const { fn_(obj_, c); }

 private:
  const void *obj_;
  void (*fn_)(const void *, T *);
};

// A triangular factor safe to solve with: a dominant diagonal.
template <class T>
void dominant_diagonal(std::vector<T> &a, int64_t n, int64_t lda) {
  for (int64_t i = 0; i < n; ++i) a[size_t(i + i * lda)] = make<T>(double(n) + 1.0, 0.5);
}

// Every start of a team waits for all its threads, which on a busy machine
// costs far more than the arithmetic of these small cases: each case runs
// with one thread and with the thread counts its place in the table picks,
// so that the table as a whole covers 2, 3, 4 and 8 threads on every shape
// (nine or four transposition pairs per shape cycle through the counts).
std::vector<int> thread_counts(int case_no) {
  static const int kCycle[] = {2, 3, 4, 8};
  return {kCycle[case_no % 4]};
}

// Runs `call` on a copy of c0 with one thread and with each of `counts`
// threads, expects the same bits every time and returns the widest team seen.
template <class T>
int32_t expect_same_bits(const std::vector<T> &c0, CallRef<T> call,
                         const std::string &what, const std::vector<int> &counts = {2, 3, 4, 8}) {
  nuo_test_force_thread_count(1, 1);
  std::vector<T> one = c0;
  call(one.data());
  int32_t widest = 0;
  for (int t : counts) {
    nuo_test_force_thread_count(1, t);
    nuo_test_widest_team(1);
    std::vector<T> got = c0;
    call(got.data());
    const int32_t w = nuo_test_widest_team(0);
    if (w > widest) widest = w;
    size_t first_diff = c0.size();
    for (size_t i = 0; i < got.size() && first_diff == c0.size(); ++i)
      if (std::memcmp(&got[i], &one[i], sizeof(T)) != 0) first_diff = i;
    EXPECT_EQ(first_diff, c0.size()) << what << ", " << t << " threads: first differing element";
  }
  nuo_test_force_thread_count(0, 0);
  return widest;
}

template <class T>
class Threads : public ::testing::Test {
 protected:
  NuoTestHooksReset reset_;
  void SetUp() override { nuo_test_force_gemm_split_work(1, 1); }  // split every call
};
using Types = ::testing::Types<float, double, nuo_complex8, nuo_complex16>;
TYPED_TEST_SUITE(Threads, Types);

std::vector<std::string> trans_letters(bool complex) {
  if (complex) return {"N", "T", "C"};
  return {"N", "T"};
}

// Shapes around the tiny limit (10), the register blocks (m below mr, n below
// nr), the depth block (256), the row blocks (mb of every precision) and the
// double-complex column cap (2000).
struct Shape {
  int64_t m, n, k;
};
const Shape kShapes[] = {{7, 7, 7},     {1, 64, 64},   {64, 1, 257},  {2, 65, 300},
                         {1000, 9, 20}, {9, 1000, 16}, {20, 24, 257}, {3, 2100, 9},
                         {257, 64, 7},  {33, 40, 20}};

TYPED_TEST(Threads, GemmEveryPathAndTranspositionPair) {
  using T = TypeParam;
  Rng g(11);
  const T alpha = make<T>(0.7, -0.3);
  const T betas[] = {make<T>(0, 0), make<T>(1, 0), make<T>(1.3, 0.2)};
  int32_t widest = 0;
  int case_no = 0;
  for (const Shape &s : kShapes)
    for (const std::string &ta : trans_letters(Ops<T>::complex))
      for (const std::string &tb : trans_letters(Ops<T>::complex)) {
        const bool an = ta == "N", bn = tb == "N";
        const nuo_int m = s.m, n = s.n, k = s.k;
        const nuo_int lda = (an ? m : k) + 1, ldb = (bn ? k : n) + 2, ldc = m + 3;
        const auto a = random_matrix<T>(lda * (an ? k : m), g);
        const auto b = random_matrix<T>(ldb * (bn ? n : k), g);
        const auto c0 = random_matrix<T>(ldc * n, g);
        const T beta = betas[case_no % 3];
        const auto counts = thread_counts(case_no++);
        widest = std::max(widest, expect_same_bits<T>(
            c0,
            [&](T *c) {
              Ops<T>::gemm(ta.c_str(), tb.c_str(), &m, &n, &k, &alpha, a.data(), &lda, b.data(),
                           &ldb, &beta, c, &ldc);
            },
            "gemm " + ta + tb + " " + std::to_string(m) + "x" + std::to_string(n) + "x" +
                std::to_string(k),
            counts));
      }
  EXPECT_GE(widest, 8);  // the calls were split
}

// NaN and infinities in A, B and C land in the same elements with the same
// bits for every thread count.
TYPED_TEST(Threads, GemmNanAndInfinityPlacement) {
  using T = TypeParam;
  using R = typename Ops<T>::R;
  Rng g(12);
  const R inf = std::numeric_limits<R>::infinity(), nan = std::numeric_limits<R>::quiet_NaN();
  const nuo_int m = 70, n = 66, k = 260, lda = m, ldb = k, ldc = m;
  auto a = random_matrix<T>(lda * k, g);
  auto b = random_matrix<T>(ldb * n, g);
  auto c0 = random_matrix<T>(ldc * n, g);
  a[3 + 5 * lda] = make<T>(nan, 0);
  a[60 + 200 * lda] = make<T>(inf, -inf);
  b[7 + 9 * ldb] = make<T>(-inf, 1);
  b[259 + 65 * ldb] = make<T>(nan, nan);
  c0[40 + 30 * ldc] = make<T>(inf, 0);
  c0[1 + 64 * ldc] = make<T>(nan, 0);
  const T alpha = make<T>(-1.1, 0.4), beta = make<T>(0.5, 0.5);
  expect_same_bits<T>(
      c0,
      [&](T *c) {
        Ops<T>::gemm("N", "N", &m, &n, &k, &alpha, a.data(), &lda, b.data(), &ldb, &beta, c, &ldc);
      },
      "gemm with NaN and infinities");
}

// The beta pass of a large block runs on several threads, each taking a run
// of columns: every element is the single product beta*c (zeros, without
// reading C, for a zero beta), rows below m are untouched, on any count.
TYPED_TEST(Threads, BetaPassOverColumnRuns) {
  using T = TypeParam;
  using R = typename Ops<T>::R;
  Rng g(14);
  const R inf = std::numeric_limits<R>::infinity(), nan = std::numeric_limits<R>::quiet_NaN();
  // 281,100 elements: two runs of at least 2^17 elements each.
  const nuo_int m = 700, n = 401, k = 5, ldc = m + 3;
  const auto a = random_matrix<T>(m * k, g), b = random_matrix<T>(k * n, g);
  auto c0 = random_matrix<T>(ldc * n, g);
  c0[5 + 7 * ldc] = make<T>(nan, 1);
  c0[699 + 400 * ldc] = make<T>(-inf, inf);
  c0[701 + 200 * ldc] = make<T>(nan, nan);  // below row m: never touched
  const T zero_alpha = make<T>(0, 0);
  const T betas[] = {make<T>(0, 0), make<T>(-2.5, 0.75), make<T>(nan, 0)};
  int32_t widest = 0;
  for (const T &beta : betas) {
    auto call = [&](T *c) {
      Ops<T>::gemm("N", "N", &m, &n, &k, &zero_alpha, a.data(), &m, b.data(), &k, &beta, c, &ldc);
    };
    widest = std::max(widest, expect_same_bits<T>(c0, call, "beta pass"));
    // Against the element-wise products, computed here.
    nuo_test_force_thread_count(1, 4);
    std::vector<T> got = c0;
    call(got.data());
    nuo_test_force_thread_count(0, 0);
    size_t bad = 0;
    for (nuo_int j = 0; j < n; ++j)
      for (nuo_int i = 0; i < ldc; ++i) {
        const T x = c0[size_t(i + j * ldc)];
        T want = x;
        if (i < m) {
          if constexpr (Ops<T>::complex) {
            const bool z = beta.real == 0 && beta.imag == 0;
            want = z ? make<T>(0, 0)
                     : T{R(beta.real * x.real) - R(beta.imag * x.imag),
                         R(beta.real * x.imag) + R(beta.imag * x.real)};
          } else {
            want = beta == 0 ? R(0) : R(beta * x);
          }
        }
        if (std::memcmp(&want, &got[size_t(i + j * ldc)], sizeof(T)) != 0) ++bad;
      }
    EXPECT_EQ(bad, 0u) << "elements that are not beta*c";
  }
  EXPECT_GE(widest, 2);
}

TYPED_TEST(Threads, FamiliesUpdatingThroughTheMultiply) {
  using T = TypeParam;
  Rng g(13);
  const nuo_int m = 130, n = 97, k = 75;
  const T alpha = make<T>(0.9, 0.2), beta = make<T>(0.6, -0.1);
  // The families make many small updates: only those of some size split,
  // which keeps the number of team starts (and the test's time) down.
  nuo_test_force_gemm_split_work(1, 1 << 17);
  int32_t widest = 0;
  int case_no = 0;
  auto check = [&](const std::vector<T> &c0, CallRef<T> call,
                   const std::string &what) {
    widest = std::max(widest, expect_same_bits<T>(c0, call, what, thread_counts(case_no++)));
  };
  for (const char *side : {"L", "R"})
    for (const char *uplo : {"U", "L"}) {
      const nuo_int na = *side == 'L' ? m : n, lda = na + 1, ldb = m + 2, ldc = m;
      const auto a = random_matrix<T>(lda * na, g);
      const auto b = random_matrix<T>(ldb * n, g);
      const std::string tag = std::string(side) + uplo;
      check(random_matrix<T>(ldc * n, g),
            [&](T *c) {
              Ops<T>::symm(side, uplo, &m, &n, &alpha, a.data(), &lda, b.data(), &ldb, &beta, c,
                           &ldc);
            },
            "symm " + tag);
      for (const std::string &ta : trans_letters(Ops<T>::complex)) {
        auto tri = random_matrix<T>(lda * na, g);
        dominant_diagonal(tri, na, lda);
        const auto b0 = random_matrix<T>(ldb * n, g);
        check(b0,
              [&](T *bb) {
                Ops<T>::trmm(side, uplo, ta.c_str(), "N", &m, &n, &alpha, tri.data(), &lda, bb,
                             &ldb);
              },
              "trmm " + tag + ta);
        check(b0,
              [&](T *bb) {
                Ops<T>::trsm(side, uplo, ta.c_str(), "N", &m, &n, &alpha, tri.data(), &lda, bb,
                             &ldb);
              },
              "trsm " + tag + ta);
      }
    }
  for (const char *uplo : {"U", "L"})
    for (const char *trans : {"N", "T"}) {
      const bool tn = *trans == 'N';
      const nuo_int lda = (tn ? m : k) + 1, ldc = m + 1;
      const auto a = random_matrix<T>(lda * (tn ? k : m), g);
      const auto b = random_matrix<T>(lda * (tn ? k : m), g);
      const auto c0 = random_matrix<T>(ldc * m, g);
      const std::string tag = std::string(uplo) + trans;
      check(c0,
            [&](T *c) { Ops<T>::syrk(uplo, trans, &m, &k, &alpha, a.data(), &lda, &beta, c, &ldc); },
            "syrk " + tag);
      check(c0,
            [&](T *c) {
              Ops<T>::syr2k(uplo, trans, &m, &k, &alpha, a.data(), &lda, b.data(), &lda, &beta, c,
                            &ldc);
            },
            "syr2k " + tag);
      check(c0,
            [&](T *c) {
              // B stored as A is: op(B) = B^T when op(A) = A.
              Ops<T>::gemm_tri(uplo, trans, tn ? "T" : "N", &m, &k, &alpha, a.data(), &lda,
                               b.data(), &lda,
                               &beta, c, &ldc);
            },
            "triangle-only multiply " + tag);
    }
  EXPECT_GE(widest, 2);
}

// Rank-k updates large enough for several bottom levels: the diagonal
// blocks' pieces (bottom rectangles, block and order-4 workers) run shared
// out over one team after the top rectangles; an odd order leaves uneven
// last blocks at both levels.
TYPED_TEST(Threads, RankKPiecesSharedOverOneTeam) {
  using T = TypeParam;
  Rng g(16);
  const T alpha = make<T>(-0.7, 0.3), beta = make<T>(1.5, -0.5);
  int32_t widest = 0;
  int case_no = 0;
  for (const nuo_int n : {301})
    for (const char *uplo : {"U", "L"})
      for (const char *trans : {"N", "T"}) {
        const nuo_int k = 33, lda = (*trans == 'N' ? n : k) + 2, ldc = n + 1;
        const auto a = random_matrix<T>(lda * n, g);
        const auto c0 = random_matrix<T>(ldc * n, g);
        widest = std::max(
            widest, expect_same_bits<T>(
                        c0,
                        [&](T *c) {
                          Ops<T>::syrk(uplo, trans, &n, &k, &alpha, a.data(), &lda, &beta, c,
                                       &ldc);
                        },
                        "syrk " + std::to_string(n) + uplo + trans, thread_counts(case_no++)));
      }
  EXPECT_GE(widest, 2);
}

// Rank-2k updates of four or more diagonal blocks (128 rows; 64 in double
// complex) share the blocks out over a team, each block done whole by one
// thread on a square of its own (single and double complex on the stack,
// the others from the allocator).
TYPED_TEST(Threads, Rank2kBlocksSharedOut) {
  using T = TypeParam;
  using R = typename Ops<T>::R;
  Rng g(20);
  const nuo_int n = 400, k = 7, ldc = n + 2;
  const T alpha = make<T>(0.8, -0.6), beta = make<T>(-1.25, 0.5);
  const R rbeta = R(-1.25);
  int32_t widest = 0;
  int case_no = 0;
  for (const char *uplo : {"U", "L"})
    for (const char *trans : {"N", "T"}) {
      const bool tn = *trans == 'N';
      const nuo_int lda = (tn ? n : k) + 1;
      const auto a = random_matrix<T>(lda * (tn ? k : n), g);
      const auto b = random_matrix<T>(lda * (tn ? k : n), g);
      const auto c0 = random_matrix<T>(ldc * n, g);
      const std::string tag = std::string(uplo) + trans;
      const auto counts = thread_counts(case_no++);
      widest = std::max(widest, expect_same_bits<T>(
          c0,
          [&](T *c) {
            Ops<T>::syr2k(uplo, trans, &n, &k, &alpha, a.data(), &lda, b.data(), &lda, &beta, c,
                          &ldc);
          },
          "syr2k " + tag, counts));
      // The Hermitian members on two of the four (triangle, operation) pairs.
      if constexpr (Ops<T>::complex) {
        if ((*uplo == 'U') != tn) continue;
        const char *ht = tn ? "N" : "C";
        widest = std::max(widest, expect_same_bits<T>(
            c0,
            [&](T *c) {
              if constexpr (std::is_same_v<T, nuo_complex8>)
                cher2k(uplo, ht, &n, &k, &alpha, a.data(), &lda, b.data(), &lda, &rbeta, c, &ldc);
              else
                zher2k(uplo, ht, &n, &k, &alpha, a.data(), &lda, b.data(), &lda, &rbeta, c, &ldc);
            },
            "her2k " + std::string(uplo) + ht, counts));
      }
    }
  (void)rbeta;
  EXPECT_GE(widest, 2);
}

// One case of the chunk tests: a side and shape, a triangle, a transposition
// and a diagonal, with a dominant triangle, a random B and the thread counts
// its place in the table picks.
template <class T>
struct TriangleCase {
  const char *side, *uplo, *ta, *diag;
  nuo_int m, n, lda, ldb;
  int index;
  std::vector<T> tri, b0;
  std::string tag;
  std::vector<int> counts;
};

struct ChunkShape {
  const char *side;
  nuo_int m, n;
};

// Walks every shape with both triangles, untransposed and transposed (for
// complex every other pair conjugated), the leading dimensions padded by
// pad_a and pad_b, a unit diagonal where the case index is diag_at modulo 3.
template <class T, class Visit>
void for_each_triangle_case(std::initializer_list<ChunkShape> shapes, Rng &g, nuo_int pad_a,
                            nuo_int pad_b, int diag_at, Visit visit) {
  int index = 0;
  for (const ChunkShape &s : shapes)
    for (const char *uplo : {"U", "L"})
      for (const char *ta : {"N", Ops<T>::complex && index % 2 == 1 ? "C" : "T"}) {
        TriangleCase<T> c;
        c.side = s.side;
        c.uplo = uplo;
        c.ta = ta;
        c.diag = index % 3 == diag_at ? "U" : "N";
        c.m = s.m;
        c.n = s.n;
        const nuo_int na = *s.side == 'L' ? s.m : s.n;
        c.lda = na + pad_a;
        c.ldb = s.m + pad_b;
        c.index = index;
        c.tri = random_matrix<T>(c.lda * na, g);
        dominant_diagonal(c.tri, na, c.lda);
        c.b0 = random_matrix<T>(c.ldb * s.n, g);
        c.tag = std::string(s.side) + uplo + ta + c.diag + " " + std::to_string(s.m) + "x" +
                std::to_string(s.n);
        c.counts = thread_counts(index++);
        visit(c);
      }
}

// Large double triangular and symmetric multiplies and solves run as chunks
// of B's columns (left) or rows (right), each a whole one-thread call of its
// own: the chunks lie inside the drivers' strips (1000 columns on the left,
// 512 solve rows on the right) and leave narrow last strips (3 columns, 18
// rows) and the kernels' remainder groups (an odd width) where they are.
// With the helper threads refused their buffers the caller's thread does
// every chunk, with the same bits.
TEST(ThreadsTriangular, ColumnAndRowChunksOfTheDoubleDrivers) {
  NuoTestHooksReset reset;
  nuo_test_force_gemm_split_work(1, 1);
  Rng g(17);
  const double alpha = -0.75;
  int32_t widest = 0;
  for_each_triangle_case<double>(
      {{"L", 37, 1003}, {"L", 70, 1101}, {"R", 530, 21}, {"R", 203, 45}}, g, 3, 1, 2,
      [&](TriangleCase<double> &c) {
        auto mult = [&](double *b) {
          dtrmm(c.side, c.uplo, c.ta, c.diag, &c.m, &c.n, &alpha, c.tri.data(), &c.lda, b,
                &c.ldb);
        };
        auto solve = [&](double *b) {
          dtrsm(c.side, c.uplo, c.ta, c.diag, &c.m, &c.n, &alpha, c.tri.data(), &c.lda, b,
                &c.ldb);
        };
        widest = std::max(widest, expect_same_bits<double>(c.b0, mult, "trmm " + c.tag, c.counts));
        widest = std::max(widest, expect_same_bits<double>(c.b0, solve, "trsm " + c.tag, c.counts));
        if (*c.ta == 'N') {
          const auto sym = random_matrix<double>(c.ldb * c.n, g);
          const double beta = 0.5;
          widest = std::max(widest, expect_same_bits<double>(
              c.b0,
              [&](double *cc) {
                dsymm(c.side, c.uplo, &c.m, &c.n, &alpha, c.tri.data(), &c.lda, sym.data(),
                      &c.ldb, &beta, cc, &c.ldb);
              },
              "symm " + c.tag, c.counts));
        }
        if (c.index % 4 == 0) {
          // Only the caller's block granted: the helpers take no chunk.
          nuo_test_force_thread_count(1, 1);
          std::vector<double> one = c.b0, some = c.b0;
          solve(one.data());
          nuo_test_force_thread_count(1, 4);
          nuo_test_alloc_fail(1, -1);
          solve(some.data());
          nuo_test_alloc_reset();
          nuo_test_force_thread_count(0, 0);
          EXPECT_EQ(std::memcmp(some.data(), one.data(), one.size() * sizeof(double)), 0)
              << "trsm " << c.tag << ", helper buffers refused";
        }
      });
  EXPECT_GE(widest, 8);
}

// The single and complex triangular multiplies and solves take chunks of B
// the same way (the right side's rows all one strip): the kernels' groups of
// columns and rows stay whole and the remainders where they were, across a
// 1000-column strip on the left and odd widths on both sides.
template <class T>
class ChunkedTriangular : public ::testing::Test {
 protected:
  NuoTestHooksReset reset_;
  void SetUp() override { nuo_test_force_gemm_split_work(1, 1); }
};
using ChunkedTypes = ::testing::Types<float, nuo_complex8, nuo_complex16>;
TYPED_TEST_SUITE(ChunkedTriangular, ChunkedTypes);

TYPED_TEST(ChunkedTriangular, ColumnAndRowChunks) {
  using T = TypeParam;
  Rng g(19);
  const T alpha = make<T>(-0.75, 0.5);
  int32_t widest = 0;
  for_each_triangle_case<T>(
      {{"L", 37, 1003}, {"R", 203, 45}, {"R", 301, 13}}, g, 2, 3, 1, [&](TriangleCase<T> &c) {
        widest = std::max(widest, expect_same_bits<T>(
            c.b0,
            [&](T *b) {
              Ops<T>::trmm(c.side, c.uplo, c.ta, c.diag, &c.m, &c.n, &alpha, c.tri.data(),
                           &c.lda, b, &c.ldb);
            },
            "trmm " + c.tag, c.counts));
        widest = std::max(widest, expect_same_bits<T>(
            c.b0,
            [&](T *b) {
              Ops<T>::trsm(c.side, c.uplo, c.ta, c.diag, &c.m, &c.n, &alpha, c.tri.data(),
                           &c.lda, b, &c.ldb);
            },
            "trsm " + c.tag, c.counts));
      });
  EXPECT_GE(widest, 8);
}

// The Hermitian members, the three-real-multiplication multiply and the
// real-by-complex multiply.
TEST(ThreadsComplex, HermitianThreeRealAndRealByComplex) {
  NuoTestHooksReset reset;
  nuo_test_force_gemm_split_work(1, 1 << 17);
  Rng g(14);
  using T = nuo_complex16;
  const nuo_int m = 120, n = 90, k = 70, ld = 130;
  const T alpha{0.8, -0.4}, beta{0.3, 0.2};
  const double ralpha = 0.8, rbeta = 0.3;
  const auto a = random_matrix<T>(ld * 130, g);
  const auto b = random_matrix<T>(ld * 130, g);
  std::vector<double> ar(size_t(ld * 130));
  for (size_t i = 0; i < ar.size(); ++i) ar[i] = a[i].real;
  const auto c0 = random_matrix<T>(ld * 130, g);
  int32_t widest = 0;
  int case_no = 0;
  auto check = [&](CallRef<T> call, const std::string &what) {
    widest = std::max(widest, expect_same_bits<T>(c0, call, what, thread_counts(case_no++)));
  };
  for (const char *side : {"L", "R"})
    check([&](T *c) { zhemm(side, "U", &m, &n, &alpha, a.data(), &ld, b.data(), &ld, &beta, c, &ld); },
          std::string("zhemm ") + side);
  for (const char *trans : {"N", "C"}) {
    check([&](T *c) { zherk("L", trans, &m, &k, &ralpha, a.data(), &ld, &rbeta, c, &ld); },
          std::string("zherk ") + trans);
    check([&](T *c) {
      zher2k("U", trans, &m, &k, &alpha, a.data(), &ld, b.data(), &ld, &rbeta, c, &ld);
    }, std::string("zher2k ") + trans);
  }
  for (const char *tb : {"N", "T", "C"}) {
    check([&](T *c) {
      nuo_blas_zgemm_3real("C", tb, &m, &n, &k, &alpha, a.data(), &ld, b.data(), &ld, &beta, c, &ld);
    }, std::string("zgemm_3real C") + tb);
    check([&](T *c) {
      nuo_blas_dgemm_rc("T", tb, &m, &n, &k, &alpha, ar.data(), &ld, b.data(), &ld, &beta, c, &ld);
    }, std::string("dgemm_rc T") + tb);
  }
  using C8 = nuo_complex8;
  std::vector<C8> a8(a.size()), b8(b.size()), c8(c0.size());
  std::vector<float> ar8(ar.size());
  for (size_t i = 0; i < a.size(); ++i) {
    a8[i] = C8{float(a[i].real), float(a[i].imag)};
    b8[i] = C8{float(b[i].real), float(b[i].imag)};
    c8[i] = C8{float(c0[i].real), float(c0[i].imag)};
    ar8[i] = float(ar[i]);
  }
  const C8 alpha8{0.8f, -0.4f}, beta8{0.3f, 0.2f};
  widest = std::max(widest, expect_same_bits<C8>(c8, [&](C8 *c) {
    nuo_blas_cgemm_3real("N", "C", &m, &n, &k, &alpha8, a8.data(), &ld, b8.data(), &ld, &beta8, c, &ld);
  }, "cgemm_3real NC"));
  widest = std::max(widest, expect_same_bits<C8>(c8, [&](C8 *c) {
    chemm("R", "L", &m, &n, &alpha8, a8.data(), &ld, b8.data(), &ld, &beta8, c, &ld);
  }, "chemm RL"));
  widest = std::max(widest, expect_same_bits<C8>(c8, [&](C8 *c) {
    nuo_blas_sgemm_rc("N", "T", &m, &n, &k, &alpha8, ar8.data(), &ld, b8.data(), &ld, &beta8, c, &ld);
  }, "sgemm_rc NT"));
  EXPECT_GE(widest, 2);
}

// Eight application threads each call dgemm with four library threads
// granted: every call runs on its own thread and gives the one-thread bits.
TEST(ThreadsRegion, CallsInsideAnApplicationRegionRunOneThread) {
  NuoTestHooksReset reset;
  Rng g(15);
  const nuo_int m = 256, n = 250, k = 260;  // large enough to split at the measured bound
  const auto a = random_matrix<double>(m * k, g);
  const auto b = random_matrix<double>(k * n, g);
  const auto c0 = random_matrix<double>(m * n, g);
  const double alpha = 1.25, beta = -0.5;
  nuo_test_force_thread_count(1, 1);
  std::vector<double> one = c0;
  dgemm("N", "T", &m, &n, &k, &alpha, a.data(), &m, b.data(), &n, &beta, one.data(), &m);

  // Outside a region the call does use the four threads.
  nuo_test_force_thread_count(1, 4);
  nuo_test_widest_team(1);
  std::vector<double> four = c0;
  dgemm("N", "T", &m, &n, &k, &alpha, a.data(), &m, b.data(), &n, &beta, four.data(), &m);
  EXPECT_EQ(nuo_test_widest_team(1), 4);
  EXPECT_EQ(std::memcmp(four.data(), one.data(), one.size() * sizeof(double)), 0);

  std::vector<std::vector<double>> got(8, c0);
  int team = 0;
#pragma omp parallel num_threads(8)
  {
#pragma omp single
    team = omp_get_num_threads();
    std::vector<double> &c = got[size_t(omp_get_thread_num())];
    dgemm("N", "T", &m, &n, &k, &alpha, a.data(), &m, b.data(), &n, &beta, c.data(), &m);
  }
  EXPECT_LE(nuo_test_widest_team(0), 1) << "a call inside the region started a team";
  for (int t = 0; t < team; ++t)
    EXPECT_EQ(std::memcmp(got[size_t(t)].data(), one.data(), one.size() * sizeof(double)), 0)
        << "application thread " << t;
}

// A thread refused its pack buffers takes no share; the others finish the
// call with the one-thread bits. All threads refused: the fallback of the
// one-thread call, with its bits.
TYPED_TEST(Threads, RefusedBuffersInOneThread) {
  using T = TypeParam;
  Rng g(16);
  const nuo_int m = 150, n = 140, k = 90;
  const auto a = random_matrix<T>(m * k, g);
  const auto b = random_matrix<T>(k * n, g);
  const auto c0 = random_matrix<T>(m * n, g);
  const T alpha = make<T>(0.6, 0.1), beta = make<T>(-1.5, 0.25);
  auto run = [&](int threads, int64_t fail) {
    nuo_test_force_thread_count(1, threads);
    std::vector<T> c = c0;
    if (fail != 0) nuo_test_alloc_fail(0, fail);
    Ops<T>::gemm("N", "N", &m, &n, &k, &alpha, a.data(), &m, b.data(), &k, &beta, c.data(), &m);
    const int64_t tried = nuo_test_alloc_count();
    nuo_test_alloc_reset();
    return std::make_pair(c, tried);
  };
  const auto one = run(1, 0).first;
  const auto one_refused = run(1, -1).first;
  for (int t : {2, 4, 8}) {
    const auto [some, tried] = run(t, 1);
    EXPECT_GE(tried, 2) << t << " threads";  // more threads than the refused one asked
    EXPECT_EQ(std::memcmp(some.data(), one.data(), one.size() * sizeof(T)), 0) << t << " threads";
    const auto all = run(t, -1).first;
    EXPECT_EQ(std::memcmp(all.data(), one_refused.data(), one.size() * sizeof(T)), 0)
        << t << " threads, every buffer refused";
  }
}

}  // namespace
