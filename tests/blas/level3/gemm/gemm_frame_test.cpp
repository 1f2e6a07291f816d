// Multiply frame record: defaults, variant selection, blocking rules, scratch
// sizing and placement, and C := beta*C.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "gemm_test_util.h"
#include "service/service.h"
#include "service/test_hooks.h"

using namespace gemm_test;

namespace {

// Walks one record through its life: clear zeroes it, init fills in the register block, the minima
// and the routines for one precision, and the variant calls then swap the table entry.
TEST(GemmFrame, DefaultsAndVariants) {
  NuoTestHooksReset reset;
  struct Shape {
    void (*init)(nuo_gemm_frame *);
    int64_t mr, nr;
  };
  const Shape shapes[] = {{nuo_blas_dgemm_frame_init, 2, 8},
                          {nuo_blas_sgemm_frame_init, 4, 8},
                          {nuo_blas_cgemm_frame_init, 2, 4},
                          {nuo_blas_zgemm_frame_init, 1, 4}};
  for (const Shape &s : shapes) {
    nuo_gemm_frame f;
    // The 0x5a fill means the zero checks below pass only if clear really wrote those fields.
    std::memset(static_cast<void *>(&f), 0x5a, sizeof(f));
    nuo_gemm_frame_clear(&f);
    EXPECT_EQ(f.scheme, 0);
    EXPECT_EQ(f.mb, 0);
    EXPECT_EQ(f.buf_a.ptr, nullptr);
    s.init(&f);
    EXPECT_EQ(f.mr, s.mr);
    EXPECT_EQ(f.nr, s.nr);
    EXPECT_EQ(f.ku, 4);
    EXPECT_GT(f.min_m, 0);
    EXPECT_GT(f.min_n, 0);
    EXPECT_GT(f.min_k, 0);
    EXPECT_GT(f.work_panels, 0);
    EXPECT_NE(f.compute, nullptr);
    EXPECT_NE(f.pack_a_c, nullptr);
    EXPECT_NE(f.pack_b_c, nullptr);
    // Init leaves the block sizes at zero, which is how set_blocking later tells an open size from
    // a preset one.
    EXPECT_EQ(f.mb, 0);
  }
  EXPECT_EQ(nuo_gemm_frame_ready(), 1);
  int32_t count = 0;
  nuo_blas_dgemm_variant_count(&count);
  EXPECT_EQ(count, 2);
  nuo_blas_cgemm_variant_count(&count);
  EXPECT_EQ(count, 1);
  // Variant code 66 selects the second double entry.
  nuo_gemm_frame f = make_frame<double>();
  EXPECT_EQ(f.variant, 0);
  // The code has to be forced before the next make_frame, because the variant is picked while the
  // frame is being set up.
  nuo_test_force_variant_code(1, 66);
  f = make_frame<double>();
  EXPECT_EQ(f.variant, 1);
  EXPECT_EQ(f.compute, nuo_blas_dgemm_kernel_drv2);
  EXPECT_EQ(nuo_blas_dgemm_select_variant(0, &f), 0);
  EXPECT_EQ(f.variant, 0);
  // Valid indexes run from 0 to count - 1, so 2 is refused for double with status 1, and the
  // variant chosen before it stays in place.
  EXPECT_EQ(nuo_blas_dgemm_select_variant(2, &f), 1);
  EXPECT_EQ(f.variant, 0);
  EXPECT_EQ(nuo_blas_zgemm_select_variant(1, &f), 1);
  // A selection also loads the register sizes of its own precision: f was a double frame with mr 2
  // and now holds mr 4.
  EXPECT_EQ(nuo_blas_sgemm_select_variant(0, &f), 0);
  EXPECT_EQ(f.mr, 4);
}

TEST(GemmFrame, BlockingRules) {
  NuoTestHooksReset reset;
  // The first two records differ only in their first element, yet only known_small expects the
  // smaller mb, so the 1 MiB entry counts only when that element is 1.
  const int64_t known_small[5] = {1, 0, 0, 1 << 20, 0};
  const int64_t unknown[5] = {0, 0, 0, 1 << 20, 0};
  const int64_t large[5] = {1, 0, 0, int64_t(8) << 20, 0};
  struct KCase {
    void (*init)(nuo_gemm_frame *);
    int64_t k, kb;
  };
  // The double and single rows show a k just above 256 being halved and rounded up to a multiple
  // of 4: 300 gives 150, then 152, and 257 gives 128. A short k is only rounded, 131 to 132, while
  // the single-complex row for k = 10 still gets 128.
  const KCase kcases[] = {
      {nuo_blas_cgemm_frame_init, 1024, 128}, {nuo_blas_cgemm_frame_init, 1025, 256},
      {nuo_blas_cgemm_frame_init, 255, 256},  {nuo_blas_cgemm_frame_init, 10, 128},
      {nuo_blas_dgemm_frame_init, 256, 256},  {nuo_blas_dgemm_frame_init, 257, 128},
      {nuo_blas_dgemm_frame_init, 511, 256},  {nuo_blas_dgemm_frame_init, 512, 256},
      {nuo_blas_sgemm_frame_init, 300, 152},  {nuo_blas_zgemm_frame_init, 2000, 256},
      {nuo_blas_dgemm_frame_init, 131, 132},
  };
  for (const KCase &c : kcases) {
    nuo_gemm_frame f;
    // Each case needs a zeroed frame, since a kb left from the previous case would be taken as
    // preset.
    std::memset(static_cast<void *>(&f), 0, sizeof(f));
    c.init(&f);
    int64_t m = 10, n = 10, k = c.k;
    f.set_blocking(&m, &n, &k, &f);
    EXPECT_EQ(f.kb, c.kb) << "k=" << c.k;
  }
  struct MCase {
    void (*init)(nuo_gemm_frame *);
    int64_t small, large;
  };
  const MCase mcases[] = {{nuo_blas_cgemm_frame_init, 320, 512},
                          {nuo_blas_dgemm_frame_init, 384, 640},
                          {nuo_blas_sgemm_frame_init, 768, 1280},
                          {nuo_blas_zgemm_frame_init, 160, 256}};
  for (const MCase &c : mcases) {
    for (const int64_t *rec : {known_small, unknown, large}) {
      nuo_test_force_cache_info(1, rec);
      nuo_gemm_frame f;
      std::memset(static_cast<void *>(&f), 0, sizeof(f));
      c.init(&f);
      // n = 7000 lies above both caps, and 5000 and 2000 are already multiples of nr, so nb comes
      // out as exactly the cap.
      int64_t m = 10, n = 7000, k = 10;
      f.set_blocking(&m, &n, &k, &f);
      // This compares array addresses, not contents, to find out which record is in force.
      EXPECT_EQ(f.mb, rec == known_small ? c.small : c.large);
      const int64_t cap = c.init == nuo_blas_zgemm_frame_init ? 2000 : 5000;
      EXPECT_EQ(f.nb, cap);
    }
  }
  // Preset block sizes win; nb rounds up to nr after the cap.
  nuo_gemm_frame f = make_frame<double>();
  // Only nb is preset; the zeros leave mb and kb to set_blocking. Without the preset, n = 7000
  // would give 5000.
  nuo_gemm_frame_set_blocks(0, 1000, 0, &f);
  int64_t m = 1, n = 7000, k = 100;
  f.set_blocking(&m, &n, &k, &f);
  EXPECT_EQ(f.nb, 1000);
  nuo_gemm_frame g = make_frame<double>();
  // A fresh frame is used because f keeps its preset nb. Here n = 3 rounds up to one full register
  // column block of 8, so nb may exceed n.
  n = 3;
  g.set_blocking(&m, &n, &k, &g);
  EXPECT_EQ(g.nb, 8);
}

TEST(GemmFrame, ScratchSizingAndPlacement) {
  nuo_gemm_frame f = make_frame<double>();
  // These blocks are far larger than the problem, so the clipped sizes below follow from m, n and
  // k rounded up: 3 to 4 (mr 2), 9 to 16 (nr 8) and 5 to 8 (multiple of 4).
  nuo_gemm_frame_set_blocks(384, 5000, 256, &f);
  int64_t m = 3, n = 9, k = 5;
  EXPECT_EQ(f.size_bufs(NUO_GEMM_BUFS_ABW, NUO_GEMM_SIZE_CLIPPED, &m, &n, &k, &f), 0);
  EXPECT_EQ(f.buf_a.panel, 2 * 8);       // m' = 4, k' = 8
  // Panels are counted in elements but areas in bytes: 8 bytes times 4 rows times depth 8, plus
  // 512 spare, makes 768.
  EXPECT_EQ(f.buf_a.bytes, 8 * 4 * 8 + 512);
  EXPECT_EQ(f.buf_b.panel, 8 * 8);       // n' = 16
  EXPECT_EQ(f.buf_b.bytes, 8 * 16 * 8 + 512);
  EXPECT_EQ(f.buf_w.bytes, 8 * 8 * 8 * f.work_panels + 512);
  EXPECT_EQ(f.buf_a.log2_align, 12);
  EXPECT_EQ(f.buf_w.log2_align, 7);
  // Whole blocks ignore m, n, k; unknown types and kinds are refused.
  EXPECT_EQ(f.size_bufs(NUO_GEMM_BUFS_A, NUO_GEMM_SIZE_BLOCKS, nullptr, nullptr, nullptr, &f), 0);
  // One panel now spans a full depth block, mr times kb, or 512 elements.
  EXPECT_EQ(f.buf_a.panel, 2 * 256);
  const nuo_gemm_buf before = f.buf_b;
  EXPECT_EQ(f.size_bufs(99, NUO_GEMM_SIZE_CLIPPED, &m, &n, &k, &f), 1);
  EXPECT_EQ(f.size_bufs(NUO_GEMM_BUFS_B, 107 + 5, &m, &n, &k, &f), 1);
  EXPECT_EQ(f.buf_b.panel, before.panel);
  // A non-null start value proves that the refused call itself clears the pointer.
  void *block = reinterpret_cast<void *>(1);
  EXPECT_EQ(f.alloc_bufs(107, &block, &f), 1);
  EXPECT_EQ(block, nullptr);
  // Areas in the order A, work, B, aligned, inside the block.
  EXPECT_EQ(f.size_bufs(NUO_GEMM_BUFS_ABW, NUO_GEMM_SIZE_CLIPPED, &m, &n, &k, &f), 0);
  EXPECT_EQ(f.alloc_bufs(NUO_GEMM_BUFS_ABW, &block, &f), 0);
  // The status alone is not enough here, because alloc_bufs also returns 0 when no memory was
  // obtained, as the last block of this test shows.
  ASSERT_NE(block, nullptr);
  const auto a = reinterpret_cast<uintptr_t>(f.buf_a.ptr), w = reinterpret_cast<uintptr_t>(f.buf_w.ptr),
             b = reinterpret_cast<uintptr_t>(f.buf_b.ptr);
  EXPECT_EQ(a % 4096, 0u);
  EXPECT_EQ(b % 4096, 0u);
  EXPECT_EQ(w % 128, 0u);
  // The areas may have alignment gaps between them but must not overlap, with the 512 spare bytes
  // counted in.
  EXPECT_GE(w, a + uintptr_t(f.buf_a.bytes));
  EXPECT_GE(b, w + uintptr_t(f.buf_w.bytes));
  std::memset(f.buf_b.ptr, 0, size_t(f.buf_b.bytes));  // the whole area is usable
  // All three areas share one allocation, so only block is freed, and the area pointers are dead
  // afterwards.
  nuo_serv_scratch_free_thunk(block);
  {
    NuoTestHooksReset reset;
    nuo_test_alloc_fail(0, -1);
    // Refused memory is reported by a null block with status 0; status 1 is kept for an unknown
    // buffer set.
    EXPECT_EQ(f.alloc_bufs(NUO_GEMM_BUFS_W, &block, &f), 0);
    EXPECT_EQ(block, nullptr);
  }
}

template <class T>
class ScaleC : public ::testing::Test {};
using Precisions = ::testing::Types<double, float, nuo_complex16, nuo_complex8>;
TYPED_TEST_SUITE(ScaleC, Precisions);

TYPED_TEST(ScaleC, ZeroNaNAndGeneralBeta) {
  using T = TypeParam;
  using R = typename Prec<T>::R;
  std::mt19937 g(41);
  // With ldc = 8 and m = 5, each column has three rows below the block that scaling must not
  // touch.
  int64_t m = 5, n = 7, ldc = 8;
  auto c = random_matrix<T>(ldc * n, g);
  // A NaN at the top of each column shows whether beta zero stores zeros or multiplies, since 0 *
  // NaN would stay NaN.
  for (int64_t j = 0; j < n; ++j) c[size_t(j * ldc)] = nan_value<T>();
  const auto c0 = c;
  const T zero = make<T>(0);
  Prec<T>::scale(&m, &n, &zero, c.data(), &ldc);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < ldc; ++i) {
      if (i < m)
        EXPECT_EQ(to_lc(c[size_t(i + j * ldc)]), LC(0));
      else
        EXPECT_TRUE(same_bits(c[size_t(i + j * ldc)], c0[size_t(i + j * ldc)]));
    }
  c = c0;
  const T beta = make<T>(0.75, -1.5);
  Prec<T>::scale(&m, &n, &beta, c.data(), &ldc);
  // Row 0 is skipped because it holds the NaN, which never compares equal to itself.
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 1; i < m; ++i) {
      const T x = c0[size_t(i + j * ldc)], y = c[size_t(i + j * ldc)];
      if constexpr (Prec<T>::complex) {
        const R br = beta.real, bi = beta.imag;
        // The comparison has no tolerance, so scale must round just as these separate products and
        // sums do.
        const R p = br * x.real, q = bi * x.imag, r = br * x.imag, s = bi * x.real;
        EXPECT_EQ(y.real, R(p - q));
        EXPECT_EQ(y.imag, R(r + s));
      } else {
        EXPECT_EQ(y, R(beta * x));
      }
    }
  c = c0;
  const T nan = nan_value<T>();
  Prec<T>::scale(&m, &n, &nan, c.data(), &ldc);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < m; ++i) EXPECT_TRUE(std::isnan(double(to_lc(c[size_t(i + j * ldc)]).real())));
  c = c0;
  int64_t zero_i = 0;
  // Beta zero would clear C if the empty size were not caught first.
  Prec<T>::scale(&zero_i, &n, &zero, c.data(), &ldc);
  Prec<T>::scale(&m, &zero_i, &zero, c.data(), &ldc);
  // The comparison is by bits because c0 contains NaN.
  for (size_t i = 0; i < c.size(); ++i) EXPECT_TRUE(same_bits(c[i], c0[i]));
}

}  // namespace
