// Fixed-size kernel records: the letter table of the creators without a
// layout, the kernel bit-equal to a direct gemm call (row-major with a and b
// exchanged), independence of records, null handling and creation failure.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "blas/level3/gemm/gemm_drivers.h"
#include "nuo/nuo_blas3.h"
#include "nuo/nuo_blas_ext.h"
#include "service/test_hooks.h"

namespace {

// The primary template is only declared, so using an element type without a specialization below
// fails to compile.
template <class T> struct K;
// The prefix p is pasted into the record type and the function names, which lets one typed test
// body reach the entry points of each precision. R is the real component type.
#define NUO_TEST_K(p, T, R_)                                                  \
  template <> struct K<T> {                                                   \
    using R = R_;                                                             \
    using Rec = nuo_gemm_kernrec_##p;                                         \
    static constexpr auto create = nuo_gemm_kernrec_new_##p;                  \
    static constexpr auto create_nl = nuo_gemm_kernrec_new_##p##_nolayout;    \
    static constexpr auto gemm = p##gemm;                                     \
    static constexpr auto plain = nuo_gemm_kernrec_gemm_##p;                  \
    static constexpr auto internal = nuo_blas_##p##gemm_internal;             \
  };
NUO_TEST_K(c, nuo_complex8, float)
NUO_TEST_K(d, double, double)
NUO_TEST_K(s, float, float)
NUO_TEST_K(z, nuo_complex16, double)
#undef NUO_TEST_K

template <class T> std::vector<T> rnd(int64_t n, uint32_t seed) {
  // The fixed seed makes the contents repeatable, and callers pass different seeds so that their
  // operands differ.
  std::mt19937 g(seed);
  std::uniform_real_distribution<double> d(-1, 1);
  std::vector<T> v(n);
  using R = typename K<T>::R;
  for (auto &x : v) {
    // Filling through the component type gives a complex element two random parts and a real one a
    // single part.
    R *p = reinterpret_cast<R *>(&x);
    for (size_t i = 0; i < sizeof(T) / sizeof(R); ++i) p[i] = R(d(g));
  }
  return v;
}
template <class T> T scalar(double re, double im) {
  using R = typename K<T>::R;
  T x;
  R *p = reinterpret_cast<R *>(&x);
  p[0] = R(re);
  // Real types have no second component, so im is dropped for them.
  if (sizeof(T) > sizeof(R)) p[1] = R(im);
  return x;
}
// Comparing bytes is stricter than ==, since 0.0 and -0.0 count as different. Only the size of a
// is used, so b must be at least as long.
template <class T> bool same(const std::vector<T> &a, const std::vector<T> &b) {
  return std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

template <class T> class KernrecTest : public ::testing::Test {};
using Types = ::testing::Types<nuo_complex8, double, float, nuo_complex16>;
TYPED_TEST_SUITE(KernrecTest, Types);

TYPED_TEST(KernrecTest, KernelEqualsDirectGemmInBothLayouts) {
  using T = TypeParam;
  using Rec = typename K<T>::Rec;
  // The strides exceed the 6 or 7 rows they span, and all differ, so mixing them up would show.
  // Both inputs have nine columns because the row layout puts each in the other's position: b read
  // with lda = 9 needs 6 * 9 + 6 = 60 of its 72 elements.
  const int64_t m = 7, n = 5, k = 6, lda = 9, ldb = 8, ldc = 10;
  const T alpha = scalar<T>(0.5, -0.25), beta = scalar<T>(1.5, 0.5);
  auto a = rnd<T>(lda * 9, 1), b = rnd<T>(ldb * 9, 2), c0 = rnd<T>(ldc * n, 3);
  // Lower-case 'r' must act like 'R', and an unknown letter such as 'X' must act as column-major.
  for (char layout : {'C', 'R', 'r', 'X'}) {
    Rec *rec = nullptr;
    // transa "T" reads a k x m operand in gemm's A position, transb "N" a k x n one.
    ASSERT_EQ(K<T>::create(&rec, &layout, "T", "N", &m, &n, &k, &alpha, &lda, &ldb, &beta, &ldc), 1);
    ASSERT_NE(rec, nullptr);
    auto kern = nuo_gemm_kernrec_kernel(rec);
    ASSERT_NE(kern, nullptr);
    const bool row = layout == 'R' || layout == 'r';
    // Both outputs start from the same values because beta is not zero, so the old contents enter
    // the result.
    auto c = c0, want = c0;
    kern(rec, a.data(), b.data(), c.data());
    // Only the data pointers are exchanged for the row layout. The sizes, strides and
    // transposition letters keep their places.
    K<T>::gemm("T", "N", &m, &n, &k, &alpha, row ? b.data() : a.data(), &lda,
               row ? a.data() : b.data(), &ldb, &beta, want.data(), &ldc);
    EXPECT_TRUE(same(c, want)) << layout;
    EXPECT_EQ(nuo_gemm_kernrec_delete(rec), 0);
  }
}

TYPED_TEST(KernrecTest, NolayoutLetterTable) {
  using T = TypeParam;
  using Rec = typename K<T>::Rec;
  // One stride of 6 covers both m = 4 and k = 5, so the operands fit under each letter, transposed
  // or not.
  const int64_t m = 4, n = 3, k = 5, ld = 6;
  const T alpha = scalar<T>(1, 0), beta = scalar<T>(0, 0);
  auto a = rnd<T>(ld * 6, 5), b = rnd<T>(ld * 6, 6);
  struct L { char first; bool row; char transa; };
  // Only upper-case 'O', 'U' and 'V' select the row layout, with 'N', 'T' and 'C' as transa. The
  // other letters mean column layout and are passed on unchanged as transa.
  const L table[] = {{'O', true, 'N'}, {'U', true, 'T'}, {'V', true, 'C'}, {'o', false, 'o'},
                     {'u', false, 'u'}, {'v', false, 'v'}, {'N', false, 'N'}, {'T', false, 'T'}};
  for (const L &l : table) {
    Rec *rec = nullptr;
    // The first letter takes the place of both layout and transa, so the "N" after it is transb.
    ASSERT_EQ(K<T>::create_nl(&rec, &l.first, "N", &m, &n, &k, &alpha, &ld, &ld, &beta, &ld), 1);
    std::vector<T> c(ld * n), want(ld * n);
    nuo_gemm_kernrec_kernel(rec)(rec, a.data(), b.data(), c.data());
    // The same problem from a record with the layout spelled out.
    Rec *ref = nullptr;
    const char lay = l.row ? 'R' : 'C';
    ASSERT_EQ(K<T>::create(&ref, &lay, &l.transa, "N", &m, &n, &k, &alpha, &ld, &ld, &beta, &ld), 1);
    nuo_gemm_kernrec_kernel(ref)(ref, a.data(), b.data(), want.data());
    EXPECT_TRUE(same(c, want)) << l.first;
    nuo_gemm_kernrec_delete(rec);
    nuo_gemm_kernrec_delete(ref);
  }
}

TYPED_TEST(KernrecTest, PlainEntryEqualsTheDriver) {
  using T = TypeParam;
  // The strides used below are the tightest possible. With transb "C", b is stored as n x k, which
  // is why its stride is n.
  const int64_t m = 9, n = 11, k = 13;
  const T alpha = scalar<T>(-0.5, 1), beta = scalar<T>(0.25, 0);
  auto a = rnd<T>(m * k, 7), b = rnd<T>(k * n, 8), c = rnd<T>(m * n, 9), want = c;
  K<T>::plain("N", "C", &m, &n, &k, &alpha, a.data(), &m, b.data(), &n, &beta, c.data(), &m);
  K<T>::internal("N", "C", &m, &n, &k, &alpha, a.data(), &m, b.data(), &n, &beta, want.data(), &m);
  EXPECT_TRUE(same(c, want));
}

TYPED_TEST(KernrecTest, NullRecordsAndCreationFailure) {
  using T = TypeParam;
  using Rec = typename K<T>::Rec;
  NuoTestHooksReset reset;
  EXPECT_EQ(nuo_gemm_kernrec_kernel(static_cast<Rec *>(nullptr)), nullptr);
  EXPECT_EQ(nuo_gemm_kernrec_delete(nullptr), 0);
  const int64_t m = 2, ld = 2;
  const T one = scalar<T>(1, 0);
  // The pointer starts as a non-null dummy that is never dereferenced, so the null check after the
  // call proves that a failed creation overwrites it.
  Rec *rec = reinterpret_cast<Rec *>(&rec);
  nuo_test_alloc_fail(0, 1);
  // Creation reports 2 when its allocation fails and 1 on success.
  EXPECT_EQ(K<T>::create(&rec, "C", "N", "N", &m, &m, &m, &one, &ld, &ld, &one, &ld), 2);
  EXPECT_EQ(rec, nullptr);
  rec = reinterpret_cast<Rec *>(&rec);
  // The failure is armed again for the second creator, and rec gets its dummy value back, so each
  // call is tested from the same state.
  nuo_test_alloc_fail(0, 1);
  EXPECT_EQ(K<T>::create_nl(&rec, "O", "N", &m, &m, &m, &one, &ld, &ld, &one, &ld), 2);
  EXPECT_EQ(rec, nullptr);
  nuo_test_alloc_reset();
  // A kernel run with a null record does nothing.
  std::vector<T> c(4, one);
  auto c0 = c;
  Rec *r2 = nullptr;
  ASSERT_EQ(K<T>::create(&r2, "C", "N", "N", &m, &m, &m, &one, &ld, &ld, &one, &ld), 1);
  // A real run on these all-ones 2 x 2 matrices would turn each element into 1 + 2 = 3, so an
  // unchanged c shows that nothing was computed.
  nuo_gemm_kernrec_kernel(r2)(nullptr, c.data(), c.data(), c.data());
  EXPECT_TRUE(same(c, c0));
  // Two records are independent: deleting one leaves the other usable.
  Rec *r3 = nullptr;
  const T two = scalar<T>(2, 0);
  ASSERT_EQ(K<T>::create(&r3, "C", "N", "N", &m, &m, &m, &two, &ld, &ld, &one, &ld), 1);
  nuo_gemm_kernrec_delete(r2);
  std::vector<T> a(4, one), b(4, one);
  nuo_gemm_kernrec_kernel(r3)(r3, a.data(), b.data(), c.data());
  // The skipped run left c at ones, so this is 1 + 2 * (1 + 1) = 5, exact in both precisions. An
  // alpha of 1 taken from the deleted record would give 3.
  EXPECT_EQ(reinterpret_cast<typename K<T>::R *>(c.data())[0], 5);
  nuo_gemm_kernrec_delete(r3);
}

}  // namespace
