// Blocked triangular solve op(A)*x = b in place. Diagonal blocks of 32 are
// solved by the diagonal-block kernels; everything off the diagonal blocks is
// applied through the general matrix-vector product with alpha = -1, beta = 1.
// Blocks are aligned to the end where the sweep starts, so the short block is
// the last one solved.
#include <algorithm>
#include <cstdint>

#include "blas/level2/level2.h"
#include "blas/level2/tri_common.h"
#include "blas/level2/triangular.h"

namespace {

using nuo::tri::letter_is;

// Turns the three option letters into a row of a per-type kernel table, then walks the diagonal
// blocks in the order their unknowns depend on one another. Without transposition a block is
// solved first and its result is subtracted from the entries still unsolved; with transposition
// the entries already solved are subtracted from a block just before it is solved. The vector is
// both input and output, so each step relies on the earlier ones having overwritten their part of
// b with x. C-linkage wrappers at the end expose one entry point per element type.
template <class E>
using TrsvKernel = void (*)(const nuo_int *, const E *, const nuo_int *, E *, const nuo_int *);

// Kernels indexed [op][upper][unit], op 0 none, 1 transpose, 2 conjugate transpose.
template <class E>
struct TrsvFns;
template <>
struct TrsvFns<float> {
  // Static members rather than literals, because gemv takes its scalars by address.
  static constexpr float minus_one = -1.0f, one = 1.0f;
  static constexpr auto gemv = nuo_blas_sgemv_internal;
  // Rows 1 and 2 are identical: conjugation does nothing to real elements.
  static constexpr TrsvKernel<float> k[3][2][2] = {
      {{nuo_blas_strsv_diag_nln, nuo_blas_strsv_diag_nlu}, {nuo_blas_strsv_diag_nun, nuo_blas_strsv_diag_nuu}},
      {{nuo_blas_strsv_diag_tln, nuo_blas_strsv_diag_tlu}, {nuo_blas_strsv_diag_tun, nuo_blas_strsv_diag_tuu}},
      {{nuo_blas_strsv_diag_tln, nuo_blas_strsv_diag_tlu}, {nuo_blas_strsv_diag_tun, nuo_blas_strsv_diag_tuu}}};
};
template <>
struct TrsvFns<double> {
  static constexpr double minus_one = -1.0, one = 1.0;
  static constexpr auto gemv = nuo_blas_dgemv_internal;
  static constexpr TrsvKernel<double> k[3][2][2] = {
      {{nuo_blas_dtrsv_diag_nln, nuo_blas_dtrsv_diag_nlu}, {nuo_blas_dtrsv_diag_nun, nuo_blas_dtrsv_diag_nuu}},
      {{nuo_blas_dtrsv_diag_tln, nuo_blas_dtrsv_diag_tlu}, {nuo_blas_dtrsv_diag_tun, nuo_blas_dtrsv_diag_tuu}},
      {{nuo_blas_dtrsv_diag_tln, nuo_blas_dtrsv_diag_tlu}, {nuo_blas_dtrsv_diag_tun, nuo_blas_dtrsv_diag_tuu}}};
};
template <>
struct TrsvFns<nuo_complex8> {
  static constexpr nuo_complex8 minus_one = {-1.0f, 0.0f}, one = {1.0f, 0.0f};
  static constexpr auto gemv = nuo_blas_cgemv_internal;
  // Row 2 has its own kernels here, since the conjugate transpose differs from the plain transpose
  // for complex elements.
  static constexpr TrsvKernel<nuo_complex8> k[3][2][2] = {
      {{nuo_blas_ctrsv_diag_nln, nuo_blas_ctrsv_diag_nlu}, {nuo_blas_ctrsv_diag_nun, nuo_blas_ctrsv_diag_nuu}},
      {{nuo_blas_ctrsv_diag_tln, nuo_blas_ctrsv_diag_tlu}, {nuo_blas_ctrsv_diag_tun, nuo_blas_ctrsv_diag_tuu}},
      {{nuo_blas_ctrsv_diag_cln, nuo_blas_ctrsv_diag_clu}, {nuo_blas_ctrsv_diag_cun, nuo_blas_ctrsv_diag_cuu}}};
};
template <>
struct TrsvFns<nuo_complex16> {
  static constexpr nuo_complex16 minus_one = {-1.0, 0.0}, one = {1.0, 0.0};
  static constexpr auto gemv = nuo_blas_zgemv_internal;
  static constexpr TrsvKernel<nuo_complex16> k[3][2][2] = {
      {{nuo_blas_ztrsv_diag_nln, nuo_blas_ztrsv_diag_nlu}, {nuo_blas_ztrsv_diag_nun, nuo_blas_ztrsv_diag_nuu}},
      {{nuo_blas_ztrsv_diag_tln, nuo_blas_ztrsv_diag_tlu}, {nuo_blas_ztrsv_diag_tun, nuo_blas_ztrsv_diag_tuu}},
      {{nuo_blas_ztrsv_diag_cln, nuo_blas_ztrsv_diag_clu}, {nuo_blas_ztrsv_diag_cun, nuo_blas_ztrsv_diag_cuu}}};
};

constexpr int64_t kBlock = 32;

template <class E>
void trsv_driver(const char *uplo, const char *trans, const char *diag, const nuo_int *np, const E *a,
                 const nuo_int *lda, E *x, const nuo_int *incx) {
  using F = TrsvFns<E>;
  const bool upper = letter_is(uplo, 'U');
  // Any letter other than N or T selects the conjugate transpose; the letter is not validated
  // here.
  const int op = letter_is(trans, 'N') ? 0 : letter_is(trans, 'T') ? 1 : 2;
  const bool unit = letter_is(diag, 'U');
  const int64_t n = *np;
  // Returns before the matrix, the vector or their strides are read.
  if (n == 0) return;
  const TrsvKernel<E> kernel = F::k[op][upper][unit];
  const int64_t ld = *lda, inc = *incx;
  const int64_t nfull = n / kBlock, r = n - kBlock * nfull;
  // 1-based position of logical x(1). With a negative stride it lies at the high end: n = 5, inc =
  // -2 gives kx = 9, so x(1) is x[8] and x(5) is x[0].
  const int64_t kx = inc > 0 ? 1 : 1 - (n - 1) * inc;
  // The kernels take their order by address, so the full block size needs an object to point to.
  static const nuo_int block = kBlock;
  // 1-based logical element i of x, and A(i, j) 1-based.
  auto X = [=](int64_t i) { return x + (kx - 1) + (i - 1) * inc; };
  auto A = [=](int64_t i, int64_t j) { return a + (i - 1) + (j - 1) * ld; };
  // Sub-vector x(p..q) as gemv sees it: the lowest-addressed element.
  auto sub = [=](int64_t p, int64_t q) { return inc > 0 ? X(p) : X(q); };
  // Kernel's block pointer: x(j0), but the lowest address for the upper
  // transposed kernels.
  auto kx_block = [=](int64_t j0, int64_t j1) { return (op != 0 && upper && inc < 0) ? X(j1) : X(j0); };
  // m and cols are the dimensions of the stored block, before op is applied. Transposed, xs
  // therefore has m entries and ys has cols. Both lie in the same x but cover disjoint ranges.
  auto gemv = [&](int64_t m, int64_t cols, const E *ar, const E *xs, E *ys) {
    const nuo_int mm = m, nn = cols;
    F::gemv(trans, &mm, &nn, &F::minus_one, ar, lda, xs, incx, &F::one, ys, incx, 1);
  };
  if (op == 0 && upper) {
    for (int64_t k = 1; k <= nfull; ++k) {
      // For n = 70 the full blocks are 39..70 and 7..38, leaving 1..6 for the short solve.
      const int64_t j0 = n - kBlock * k + 1, j1 = j0 + kBlock - 1;
      kernel(&block, A(j0, j0), lda, kx_block(j0, j1), incx);
      // Must follow the kernel call, as it multiplies the columns above the block by the values
      // just solved.
      gemv(j0 - 1, kBlock, A(1, j0), sub(j0, j1), sub(1, j0 - 1));
    }
    if (r > 0) {
      const nuo_int rr = r;
      kernel(&rr, A(1, 1), lda, kx_block(1, r), incx);
    }
  } else if (op == 0) {
    for (int64_t k = 1; k <= nfull; ++k) {
      // For n = 70 the blocks are 1..32 and 33..64, and the remainder starts at 65.
      const int64_t j0 = kBlock * (k - 1) + 1, j1 = kBlock * k;
      kernel(&block, A(j0, j0), lda, kx_block(j0, j1), incx);
      gemv(n - j1, kBlock, A(j1 + 1, j0), sub(j0, j1), sub(j1 + 1, n));
    }
    if (r > 0) {
      const nuo_int rr = r;
      const int64_t j0 = kBlock * nfull + 1;
      kernel(&rr, A(j0, j0), lda, kx_block(j0, n), incx);
    }
  } else if (upper) {
    for (int64_t j0 = 1; j0 <= n; j0 += kBlock) {
      const int64_t j1 = std::min(j0 + kBlock - 1, n);
      const nuo_int order = j1 - j0 + 1;
      // Gathers the contribution of all entries solved so far, so it must precede the kernel. The
      // first block has none and skips it.
      if (j0 > 1) gemv(j0 - 1, order, A(1, j0), sub(1, j0 - 1), sub(j0, j1));
      kernel(&order, A(j0, j0), lda, kx_block(j0, j1), incx);
    }
  } else {
    for (int64_t j1 = n; j1 >= 1; j1 -= kBlock) {
      // Clamped to 1 for the short top block: n = 70 gives 39..70, 7..38, then 1..6.
      const int64_t j0 = std::max<int64_t>(j1 - kBlock + 1, 1);
      const nuo_int order = j1 - j0 + 1;
      // Uses the rows below the block, whose unknowns are already final because this sweep runs
      // upward.
      if (j1 < n) gemv(n - j1, order, A(j1 + 1, j0), sub(j1 + 1, n), sub(j0, j1));
      kernel(&order, A(j0, j0), lda, kx_block(j0, j1), incx);
    }
  }
}

}  // namespace

// The driver is a template and cannot have C linkage itself, so each element type gets a plain
// forwarding function.
#define NUO_TRSV_DEF(p, E)                                                                                   \
  extern "C" void nuo_blas_##p##trsv_internal(const char *uplo, const char *trans, const char *diag,        \
                                               const nuo_int *n, const E *a, const nuo_int *lda, E *x,       \
                                               const nuo_int *incx) {                                       \
    trsv_driver<E>(uplo, trans, diag, n, a, lda, x, incx);                                                  \
  }

NUO_TRSV_DEF(s, float)
NUO_TRSV_DEF(d, double)
NUO_TRSV_DEF(c, nuo_complex8)
NUO_TRSV_DEF(z, nuo_complex16)
