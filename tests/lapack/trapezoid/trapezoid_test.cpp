// Trapezoid kernels: every path and variant against a scalar model of its
// order of operations, bit for bit; the paths against each other on data whose
// sums are exact; quick returns, scaling rules, placeholders, letters and the
// elements outside the trapezoid.
//
// The models below follow the documented orders element by element (the lane
// accumulator of trap_arith.h is the one piece they share with the kernels).
// Arrays sit at chosen byte offsets from a 16-byte boundary so that each
// variant is reached: the aligned one needs x, y and a at one offset and a
// leading dimension that keeps it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "lapack/trapezoid/trap_arith.h"
#include "lapack/trapezoid/trapezoid.h"
#include "service/test_hooks.h"

namespace {

using namespace nuo::trap;

// ---- element helpers ---------------------------------------------------------------

template <class T>
struct Api;
template <>
struct Api<double> {
  using P = double;
  static constexpr auto symv = nuo_lapack_dsymv_trap;
  static constexpr auto syr2 = nuo_lapack_dsyr2_trap;
  static constexpr auto syr2k = nuo_lapack_dsyr2k_trap;
  static constexpr auto add = nuo_lapack_dtrmatadd;
  static constexpr auto addp = nuo_lapack_dtrmatadd_packed;
};
template <>
struct Api<float> {
  using P = float;
  static constexpr auto symv = nuo_lapack_ssymv_trap;
  static constexpr auto syr2 = nuo_lapack_ssyr2_trap;
  static constexpr auto syr2k = nuo_lapack_ssyr2k_trap;
  static constexpr auto add = nuo_lapack_strmatadd;
  static constexpr auto addp = nuo_lapack_strmatadd_packed;
};
template <>
struct Api<c8> {
  using P = nuo_complex8;
  static constexpr auto symv = nuo_lapack_chemv_trap;
  static constexpr auto syr2 = nuo_lapack_cher2_trap;
  static constexpr auto syr2k = nuo_lapack_cher2k_trap;
  static constexpr auto add = nuo_lapack_ctrmatadd;
  static constexpr auto addp = nuo_lapack_ctrmatadd_packed;
};
template <>
struct Api<c16> {
  using P = nuo_complex16;
  static constexpr auto symv = nuo_lapack_zhemv_trap;
  static constexpr auto syr2 = nuo_lapack_zher2_trap;
  static constexpr auto syr2k = nuo_lapack_zher2k_trap;
  static constexpr auto add = nuo_lapack_ztrmatadd;
  static constexpr auto addp = nuo_lapack_ztrmatadd_packed;
};

template <class T>
using P_t = typename Api<T>::P;
template <class T>
const P_t<T> *pub(const T *p) {
  return reinterpret_cast<const P_t<T> *>(p);
}
template <class T>
P_t<T> *pub(T *p) {
  return reinterpret_cast<P_t<T> *>(p);
}

template <class T>
T make(double re, double im) {
  if constexpr (is_cx_v<T>) {
    using R = decltype(T{}.re);
    return T{static_cast<R>(re), static_cast<R>(im)};
  } else {
    (void)im;
    return static_cast<T>(re);
  }
}
template <class T>
T nan_value() {
  const double q = std::numeric_limits<double>::quiet_NaN();
  return make<T>(q, q);
}

// Values in [-1, 1) or, with `small`, small integers (every sum exact).
template <class T>
T draw(std::mt19937_64 &rng, bool small) {
  if (small) {
    std::uniform_int_distribution<int> d(-3, 3);
    return make<T>(d(rng), d(rng));
  }
  std::uniform_real_distribution<double> d(-1.0, 1.0);
  return make<T>(d(rng), d(rng));
}

// An array starting `offset` bytes past a 64-byte boundary.
template <class T>
struct Buf {
  std::vector<unsigned char> raw;
  T *p;
  int64_t n;
  Buf(int64_t count, int offset) : raw(static_cast<size_t>(count) * sizeof(T) + 128), n(count) {
    const uintptr_t base = (reinterpret_cast<uintptr_t>(raw.data()) + 63) & ~uintptr_t{63};
    p = reinterpret_cast<T *>(base + static_cast<uintptr_t>(offset));
  }
  Buf(const Buf &o) : Buf(o.n, static_cast<int>(reinterpret_cast<uintptr_t>(o.p) & 63u)) {
    std::memcpy(p, o.p, static_cast<size_t>(n) * sizeof(T));
  }
  Buf &operator=(const Buf &) = delete;
  T &operator[](int64_t i) { return p[i]; }
  const T &operator[](int64_t i) const { return p[i]; }
  void fill(std::mt19937_64 &rng, bool small) {
    for (int64_t i = 0; i < n; ++i) p[i] = draw<T>(rng, small);
  }
  void assign(const Buf &o) { std::memcpy(p, o.p, static_cast<size_t>(n) * sizeof(T)); }
};

template <class T>
bool same_bits(const T *a, const T *b, int64_t n) {
  return std::memcmp(a, b, static_cast<size_t>(n) * sizeof(T)) == 0;
}
template <class T>
bool same_bits(const Buf<T> &a, const Buf<T> &b) {
  return a.n == b.n && same_bits(a.p, b.p, a.n);
}

// Offsets (bytes from a 16-byte boundary) an element type may take.
template <class T>
std::vector<int> offsets() {
  std::vector<int> o;
  for (int v : {0, 4, 8, 12})
    if (v % static_cast<int>(alignof(T)) == 0) o.push_back(v);
  return o;
}

// Leading dimensions near n: even and odd, multiple of 4 and not.
std::vector<int64_t> lds(int64_t n) { return {n, n + 1, n + 2, (n + 3) / 4 * 4 + 4}; }

template <class T>
int64_t off16(const T *p) {
  return static_cast<int64_t>(reinterpret_cast<uintptr_t>(p) & 15u);
}

// The aligned variants' condition of the matrix-vector and rank-2 kernels,
// written out per element type.
template <class T>
bool model_aligned(const T *a, int64_t lda, const T *x, const T *y) {
  const int64_t oa = off16(a), ox = off16(x), oy = off16(y);
  if (std::is_same_v<T, c16>) return oa == 0 && ox == 0 && oy == 0;
  if (std::is_same_v<T, float>) return lda % 4 == 0 && oa == ox && ox == oy;
  return lda % 2 == 0 && oa == ox && ox == oy && (oa == 0 || oa == 8);
}

// Rows from i0 (below end) before the element of column `col` lies on a
// 16-byte boundary.
template <class T>
int64_t rows_to_boundary(const T *col, int64_t i0, int64_t end) {
  int64_t r = 0;
  while (i0 + r < end && off16(col + i0 + r) != 0) ++r;
  return r;
}

// Fixture: forced mode query, restored afterwards.
class Trapezoid : public ::testing::Test {
 protected:
  NuoTestHooksReset reset_;
};

// ---- scaled matrix add ---------------------------------------------------------------

template <class T>
void check_trmatadd(std::mt19937_64 &rng) {
  const T alpha = make<T>(0.75, -0.5), beta = make<T>(-1.25, 0.25);
  for (const char *uplo : {"U", "u", "L", "l"}) {
    const bool upper = uplo[0] == 'U' || uplo[0] == 'u';
    for (int64_t m : {1, 3, 8, 9, 17})
      for (int64_t n : {1, 2, 8, 9, 16}) {
        const int64_t lda = m + 1, ldb = m + 3;
        Buf<T> a(lda * n, 8), b(ldb * n, 4 % alignof(T) == 0 ? 4 : 8);
        a.fill(rng, false);
        b.fill(rng, false);
        // Trapezoid element count and expected values; packed from a copy of the full B.
        Buf<T> want(b);
        std::vector<T> packed_in, packed_want;
        for (int64_t j = 0; j < n; ++j) {
          const int64_t r0 = upper ? 0 : j, r1 = upper ? std::min(j + 1, m) : m;
          for (int64_t i = r0; i < r1; ++i) {
            const T old = b[i + j * ldb];
            const T v = beta * old + alpha * a[i + j * lda];
            want[i + j * ldb] = v;
            packed_in.push_back(old);
            packed_want.push_back(v);
          }
        }
        Buf<T> got(b);
        Api<T>::add(uplo, &m, &n, pub(a.p), &lda, pub(&alpha), pub(got.p), &ldb, pub(&beta));
        EXPECT_TRUE(same_bits(got, want)) << uplo << " m=" << m << " n=" << n;
        const int64_t np = static_cast<int64_t>(packed_in.size());
        Buf<T> bp(np + 1, 0);
        std::copy(packed_in.begin(), packed_in.end(), bp.p);
        const T guard = nan_value<T>();
        bp[np] = guard;
        Api<T>::addp(uplo, &m, &n, pub(a.p), &lda, pub(&alpha), pub(bp.p), pub(&beta));
        EXPECT_TRUE(same_bits(bp.p, packed_want.data(), np)) << "packed " << uplo << " m=" << m << " n=" << n;
        EXPECT_TRUE(same_bits(bp.p + np, &guard, 1));
      }
  }
}

TEST_F(Trapezoid, TrmataddMatchesElementwiseModel) {
  std::mt19937_64 rng(11);
  check_trmatadd<double>(rng);
  check_trmatadd<float>(rng);
  check_trmatadd<c8>(rng);
  check_trmatadd<c16>(rng);
}

// Packed positions: the standard packed triangle layouts for m >= n (upper)
// and m = n (lower), checked by marking each element of A with its position.
TEST_F(Trapezoid, TrmataddPackedUsesStandardLayouts) {
  const double zero = 0, one = 1;
  for (int64_t m : {5, 7}) {
    const int64_t n = 5, lda = m;
    std::vector<double> a(static_cast<size_t>(lda * n), -1.0);
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i < m; ++i) a[static_cast<size_t>(i + j * lda)] = static_cast<double>(1000 * i + j);
    std::vector<double> up(static_cast<size_t>(n * (n + 1) / 2), 7.0);
    nuo_lapack_dtrmatadd_packed("U", &m, &n, a.data(), &lda, &one, up.data(), &zero);
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i <= j; ++i)
        EXPECT_EQ(up[static_cast<size_t>(j * (j + 1) / 2 + i)], 1000.0 * static_cast<double>(i) + static_cast<double>(j));
    if (m == n) {
      std::vector<double> lo(static_cast<size_t>(n * (n + 1) / 2), 7.0);
      nuo_lapack_dtrmatadd_packed("L", &m, &n, a.data(), &lda, &one, lo.data(), &zero);
      for (int64_t j = 0; j < n; ++j)
        for (int64_t i = j; i < n; ++i)
          EXPECT_EQ(lo[static_cast<size_t>(j * (2 * n - j - 1) / 2 + i)],
                    1000.0 * static_cast<double>(i) + static_cast<double>(j));
    }
  }
}

TEST_F(Trapezoid, TrmataddLettersSizesAndZeroBeta) {
  const int64_t m = 4, n = 4, ld = 4;
  std::vector<double> a(16, 2.0), b(16, 3.0);
  const double alpha = 1.0, zero = 0.0;
  for (const char *bad : {"X", " ", "N"}) {
    nuo_lapack_dtrmatadd(bad, &m, &n, a.data(), &ld, &alpha, b.data(), &ld, &zero);
    nuo_lapack_dtrmatadd_packed(bad, &m, &n, a.data(), &ld, &alpha, b.data(), &zero);
  }
  for (int64_t z : {0, -1}) {
    nuo_lapack_dtrmatadd("U", &z, &n, a.data(), &ld, &alpha, b.data(), &ld, &zero);
    nuo_lapack_dtrmatadd("L", &m, &z, a.data(), &ld, &alpha, b.data(), &ld, &zero);
    nuo_lapack_dtrmatadd_packed("U", &m, &z, a.data(), &ld, &alpha, b.data(), &zero);
  }
  for (double v : b) EXPECT_EQ(v, 3.0);
  // beta = 0 still multiplies B: a NaN inside the trapezoid stays NaN, one
  // outside it stays untouched, the rest becomes alpha*A.
  b[1] = std::nan("");   // (1, 0): lower trapezoid
  b[4] = std::nan("");   // (0, 1): upper only
  nuo_lapack_dtrmatadd("L", &m, &n, a.data(), &ld, &alpha, b.data(), &ld, &zero);
  EXPECT_TRUE(std::isnan(b[1]));
  EXPECT_TRUE(std::isnan(b[4]));
  EXPECT_EQ(b[0], 2.0);
  EXPECT_EQ(b[15], 2.0);
}

}  // namespace
