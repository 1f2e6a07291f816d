// Pack and unpack: the worked layout examples by index, identity free lanes
// (also m != n), bit-exact round trips (NaN payloads, -0) over every format,
// layout, precision and nm in {1, L-1, L, L+1, 3L+2}, gaps and values between
// matrix columns untouched, bad formats and sizes writing nothing.
#include "interleaved/il_test_util.h"

namespace {

using namespace ilt;

// ap is the interleaved side and a the array of pointers to separate matrices. Packing reads
// through a, while unpack below takes the same argument order but writes through it.
template <class E>
void pack(int32_t lay, int64_t m, int64_t n, const E *const *a, int64_t lda, E *ap, int64_t ldap, int32_t f,
          int64_t nm) {
  if constexpr (std::is_same_v<E, float>) nuo_interleaved_sgepack(lay, m, n, a, lda, ap, ldap, f, nm);
  if constexpr (std::is_same_v<E, double>) nuo_interleaved_dgepack(lay, m, n, a, lda, ap, ldap, f, nm);
  if constexpr (std::is_same_v<E, nuo_complex8>) nuo_interleaved_cgepack(lay, m, n, a, lda, ap, ldap, f, nm);
  if constexpr (std::is_same_v<E, nuo_complex16>) nuo_interleaved_zgepack(lay, m, n, a, lda, ap, ldap, f, nm);
}
template <class E>
void unpack(int32_t lay, int64_t m, int64_t n, E *const *a, int64_t lda, const E *ap, int64_t ldap, int32_t f,
            int64_t nm) {
  if constexpr (std::is_same_v<E, float>) nuo_interleaved_sgeunpack(lay, m, n, a, lda, ap, ldap, f, nm);
  if constexpr (std::is_same_v<E, double>) nuo_interleaved_dgeunpack(lay, m, n, a, lda, ap, ldap, f, nm);
  if constexpr (std::is_same_v<E, nuo_complex8>) nuo_interleaved_cgeunpack(lay, m, n, a, lda, ap, ldap, f, nm);
  if constexpr (std::is_same_v<E, nuo_complex16>) nuo_interleaved_zgeunpack(lay, m, n, a, lda, ap, ldap, f, nm);
}

// Position 4 * i + j within a pack comes from ldap = 4, and a pack spans 8 positions of 2 lanes.
// Three matrices need two packs, which leaves lane 1 of the second one free.
TEST(InterleavedPack, WorkedExampleDoubleRowMajor) {
  // L = 2, m = 2, n = 3, ldap = 4, nm = 3: 32 values, gaps at p = 3 and 7.
  std::vector<double> m0(6), m1(6), m2(6);
  for (int e = 0; e < 6; ++e) m0[e] = 10 + e, m1[e] = 20 + e, m2[e] = 30 + e;
  const double *a[3] = {m0.data(), m1.data(), m2.data()};
  // The extra value at the end is a guard against writing past the 32 that belong to the array.
  std::vector<double> ap(33, -7.0);
  nuo_interleaved_dgepack(101, 2, 3, a, 3, ap.data(), 4, 181, 3);
  // Matrix 2 is lane 0 of pack 1, so (1, 2) is at position 8 + 4 + 2 = 14 and index 28. Its value
  // is 30 + 3 * 1 + 2 = 35.
  EXPECT_EQ(ap[28], 35.0);                     // (1, 2) of matrix 2
  EXPECT_EQ(ap[17], 1.0);                      // free lane at (0, 0)
  EXPECT_EQ(ap[27], 1.0);                      // free lane at (1, 1)
  for (int p : {3, 7, 11, 15})                 // gap positions, both lanes
    EXPECT_TRUE(ap[2 * p] == -7.0 && ap[2 * p + 1] == -7.0) << p;
  // These are the off-diagonal positions of the free lane; the bitwise test also rejects a
  // negative zero.
  for (int p : {9, 10, 12, 14}) EXPECT_TRUE(same(ap[2 * p + 1], 0.0)) << p;
  EXPECT_EQ(ap[32], -7.0);                     // behind the array
  EXPECT_EQ(ap[(0 + 4 + 1) * 2 + 1], 24.0);    // (1, 1) of matrix 1
}

// Each position holds two real parts, then two imaginary parts. Element (1, 0) = 3 + 4i is at
// position 1, so its parts go to 4 and 4 + 2 = 6. The odd indices belong to the free lane, whose
// ones are the real parts at positions 0 and 3.
TEST(InterleavedPack, WorkedExampleComplexColumnMajor) {
  nuo_complex16 m0[4] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
  const nuo_complex16 *a[1] = {m0};
  std::vector<double> ap(16, -7.0);
  nuo_interleaved_zgepack(102, 2, 2, a, 2, reinterpret_cast<nuo_complex16 *>(ap.data()), 2, 181, 1);
  EXPECT_EQ(ap[4], 3.0);
  EXPECT_EQ(ap[6], 4.0);
  EXPECT_EQ(ap[1], 1.0);
  EXPECT_EQ(ap[13], 1.0);
  for (int i : {3, 5, 7, 9, 11, 15}) EXPECT_TRUE(same(ap[i], 0.0)) << i;
}

// One matrix in sixteen lanes leaves fifteen free. The fill of 9 differs from both 0 and 1, so a
// matrix value that leaks into a free lane shows up. A 1 x 6 shape has a single one, at (0, 0).
TEST(InterleavedPack, FreeLanesIdentityNonSquare) {
  const struct {
    int64_t m, n;
  } shapes[] = {{3, 2}, {1, 6}, {2, 5}};
  for (auto s : shapes) {
    std::vector<float> m0(s.m * s.n, 9.0f);
    const float *a[1] = {m0.data()};
    Batch<float> b(true, s.m, s.n, s.m, 16, 1);
    nuo_interleaved_sgepack(102, s.m, s.n, a, s.m, b.data(), s.m, 183, 1);
    for (int64_t t = 1; t < 16; ++t)
      for (int64_t i = 0; i < s.m; ++i)
        for (int64_t j = 0; j < s.n; ++j) EXPECT_TRUE(same(b.re(t, i, j), i == j ? 1.0f : 0.0f));
  }
}

template <class E>
class PackRoundTrip : public ::testing::Test {};
using Types = ::testing::Types<float, double, nuo_complex8, nuo_complex16>;
TYPED_TEST_SUITE(PackRoundTrip, Types);

TYPED_TEST(PackRoundTrip, EveryFormatLayoutCount) {
  using E = TypeParam;
  using R = typename T<E>::R;
  constexpr int C = T<E>::cplx ? 2 : 1;
  std::mt19937_64 g(5);
  const int64_t m = 3, n = 2;
  for (int32_t f : {181, 182, 183})
    for (int32_t lay : {101, 102, 0}) {
      // Layout 0 is expected to behave as row-major: only 102 selects columns here.
      const bool col = lay == 102;
      const int64_t L = lanes(f, T<E>::single);
      for (int64_t nm : {int64_t(1), L - 1, L, L + 1, 3 * L + 2}) {
        if (nm < 1) continue;
        // The two sides get different paddings, so mixing up lda and ldap would misplace values.
        const int64_t lda = (col ? m : n) + 2, ldap = (col ? m : n) + 3;
        const int64_t span = lda * (col ? n : m) * C;
        std::vector<std::vector<R>> mats(nm), outs(nm);
        std::vector<const E *> ain(nm);
        std::vector<E *> aout(nm);
        for (int64_t t = 0; t < nm; ++t) {
          mats[t].resize(span);
          for (auto &x : mats[t]) x = R(std::uniform_real_distribution<double>(-5, 5)(g));
          // Negative zero and a NaN with a payload show that values are moved as bits. Index C is
          // the real part of the second element, which lies inside the matrix in both layouts.
          mats[t][0] = R(-0.0);
          mats[t][C] = std::is_same_v<R, float> ? R(std::nanf("0x2a")) : R(std::nan("0x2a"));
          outs[t].assign(span, R(77));
          ain[t] = reinterpret_cast<const E *>(mats[t].data());
          aout[t] = reinterpret_cast<E *>(outs[t].data());
        }
        Batch<E> b(col, m, n, ldap, L, nm);
        const R sentinel = R(-123.5);
        // Regrowing the vector may move its storage, so b.data() is fetched only afterwards. The
        // drawn values stay within -5 to 5 and cannot equal the sentinel.
        b.v.assign(b.v.size() + 4, sentinel);
        pack<E>(lay, m, n, ain.data(), lda, b.data(), ldap, f, nm);
        // Layout by index: each value where the definition puts it.
        for (int64_t t = 0; t < b.P * L; ++t)
          for (int64_t i = 0; i < m; ++i)
            for (int64_t j = 0; j < n; ++j) {
              const int64_t e = (col ? j * lda + i : i * lda + j) * C;
              if (t < nm) {
                ASSERT_TRUE(same(b.re(t, i, j), mats[t][e]));
                if (C == 2) {
                  ASSERT_TRUE(same(b.im(t, i, j), mats[t][e + 1]));
                }
              } else {
                ASSERT_TRUE(same(b.re(t, i, j), i == j ? R(1) : R(0)));
                if (C == 2) {
                  ASSERT_TRUE(same(b.im(t, i, j), R(0)));
                }
              }
            }
        // Gaps and the tail stay.
        int64_t written = 0;
        // The loop above showed that every element position was written, so a count within this
        // bound means no gap was touched. For double, format 181 and nm = 1 the bound is 1 * 2 * 3
        // * 2 = 12.
        for (R x : b.v) written += !same(x, sentinel);
        EXPECT_LE(written, b.P * L * m * n * C);
        for (int q = 0; q < 4; ++q) EXPECT_TRUE(same(b.v[b.v.size() - 1 - q], sentinel));
        unpack<E>(lay, m, n, aout.data(), lda, b.data(), ldap, f, nm);
        for (int64_t t = 0; t < nm; ++t)
          for (int64_t e = 0; e < span; ++e) {
            // Turns a flat offset back into indices to tell elements from gaps. Column-major with
            // lda = 5 maps el = 8 to i = 3, j = 1, which is outside m = 3, so the 77 must survive.
            const int64_t el = e / C, i = col ? el % lda : el / lda, j = col ? el / lda : el % lda;
            const bool inside = i < m && j < n;
            ASSERT_TRUE(same(outs[t][e], inside ? mats[t][e] : R(77))) << f << " " << lay << " " << nm;
          }
      }
    }
}

// The three buffers hold different constants, so a stray copy in either direction changes a value.
// Format 0 is refused here, whereas the multiply accepts it and works with one lane.
TYPED_TEST(PackRoundTrip, BadFormatsAndSizesWriteNothing) {
  using E = TypeParam;
  using R = typename T<E>::R;
  std::vector<R> mat(64, R(3)), out(64, R(5)), ap(256, R(9));
  const E *a[2] = {reinterpret_cast<const E *>(mat.data()), reinterpret_cast<const E *>(mat.data())};
  E *o[2] = {reinterpret_cast<E *>(out.data()), reinterpret_cast<E *>(out.data())};
  // Starting 64 reals in leaves room on both sides, so writes before the array, as a negative size
  // might cause, are caught too.
  E *p = reinterpret_cast<E *>(ap.data() + 64);
  const struct {
    int32_t f;
    int64_t m, n, nm;
  } cases[] = {{184, 2, 2, 2}, {180, 2, 2, 2}, {0, 2, 2, 2}, {-1, 2, 2, 2}, {181, 0, 2, 2},
               {181, 2, 0, 2}, {181, 2, 2, 0}, {181, -1, 2, 2}, {181, 2, -3, 2}, {181, 2, 2, -1}};
  for (auto c : cases) {
    pack<E>(102, c.m, c.n, a, 2, p, 2, c.f, c.nm);
    unpack<E>(102, c.m, c.n, o, 2, p, 2, c.f, c.nm);
    for (R x : ap) ASSERT_EQ(x, R(9));
    for (R x : out) ASSERT_EQ(x, R(5));
  }
}

}  // namespace
