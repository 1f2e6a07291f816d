// Double left triangular multiply for at most eight rows: B := alpha*E*B with
// E = op(A) of order m = 1..8, one unrolled body per (m, shape of E, diagonal
// kind, alpha one, A read transposed or not).
//
// The coefficients of E (at most 36) are formed once per call: E(i, k)*alpha
// rounded (E(i, k) itself when alpha is exactly 1); the diagonal term of row
// i is (E(i, i)*alpha)*b, E(i, i)*b, alpha*b or b itself. Each new element is
// the sum of its terms strictly left to right in increasing k (E upper: the
// diagonal term first; E lower: last), from the old values of its column.
// Columns go two per vector (eight per step for m <= 2). With a unit
// diagonal and alpha one the row with the single term is not stored.
#include <type_traits>

#include "blas/level3/trmm/trmm.h"
#include "blas/level3/trmm/trmm_simd.h"

// The unrolled bodies index with compile-time bounds; GCC's bounds warning
// misreads the skipped row of the smallest bodies.
#pragma GCC diagnostic ignored "-Warray-bounds"

namespace {

using nuo::trmm::v2d;

template <int M, bool EUpper, bool Trans, bool Unit, bool One>
void small_body(nuo_int n, double alpha, nuo_int lda, const double *a, nuo_int ldb, double *b) {
  double c[M][M] = {};
  for (int i = 0; i < M; ++i) {
    const int k0 = EUpper ? i : 0, k1 = EUpper ? M - 1 : i;
    for (int k = k0; k <= k1; ++k) {
      if (k == i && Unit) {
        c[i][i] = alpha;
        continue;
      }
      const double e = Trans ? a[k + i * lda] : a[i + k * lda];
      c[i][k] = One ? e : e * alpha;
    }
  }
  if (n < 1) return;
  constexpr int skip = (Unit && One) ? (EUpper ? M - 1 : 0) : -1;

  // One step over U pairs of columns starting at column j (lanes: j, j+1).
  auto pairs = [&](nuo_int j, auto U_tag) {
    constexpr int U = decltype(U_tag)::value;
#pragma GCC unroll 4
    for (int u = 0; u < U; ++u) {
      double *b0 = b + (j + 2 * u) * ldb, *b1 = b0 + ldb;
      v2d old[M];
#pragma GCC unroll 8
      for (int k = 0; k < M; ++k) old[k] = v2d{b0[k], b1[k]};
#pragma GCC unroll 8
      for (int i = 0; i < M; ++i) {
        if (i == skip) continue;
        const int k0 = EUpper ? i : 0, k1 = EUpper ? M - 1 : i;
        auto term = [&](int k) -> v2d {
          if (k == i && Unit && One) return old[i];
          return v2d{c[i][k], c[i][k]} * old[k];
        };
        v2d acc = term(k0);
#pragma GCC unroll 8
        for (int k = k0 + 1; k <= k1; ++k) acc = acc + term(k);
        b0[i] = acc[0];
        b1[i] = acc[1];
      }
    }
  };
  auto single = [&](nuo_int j) {
    double *bj = b + j * ldb;
    double old[M];
#pragma GCC unroll 8
    for (int k = 0; k < M; ++k) old[k] = bj[k];
#pragma GCC unroll 8
    for (int i = 0; i < M; ++i) {
      if (i == skip) continue;
      const int k0 = EUpper ? i : 0, k1 = EUpper ? M - 1 : i;
      auto term = [&](int k) -> double {
        if (k == i && Unit && One) return old[i];
        return c[i][k] * old[k];
      };
      double acc = term(k0);
#pragma GCC unroll 8
      for (int k = k0 + 1; k <= k1; ++k) acc = acc + term(k);
      bj[i] = acc;
    }
  };
  using U4 = std::integral_constant<int, 4>;
  using U1 = std::integral_constant<int, 1>;
  nuo_int j = 0;
  if constexpr (M <= 2)
    for (; j + 8 <= n; j += 8) pairs(j, U4{});
  for (; j + 2 <= n; j += 2) pairs(j, U1{});
  if (j < n) single(j);
}

template <int M>
void small_m(bool eupper, bool trans, bool unit, bool one, nuo_int n, double alpha, nuo_int lda,
             const double *a, nuo_int ldb, double *b) {
  const int sel = (eupper ? 8 : 0) | (trans ? 4 : 0) | (unit ? 2 : 0) | (one ? 1 : 0);
  switch (sel) {
#define NUO_SMALL_CASE(v)                                                                      \
  case v:                                                                                      \
    small_body<M, (v & 8) != 0, (v & 4) != 0, (v & 2) != 0, (v & 1) != 0>(n, alpha, lda, a,    \
                                                                           ldb, b);            \
    break;
    NUO_SMALL_CASE(0) NUO_SMALL_CASE(1) NUO_SMALL_CASE(2) NUO_SMALL_CASE(3)
    NUO_SMALL_CASE(4) NUO_SMALL_CASE(5) NUO_SMALL_CASE(6) NUO_SMALL_CASE(7)
    NUO_SMALL_CASE(8) NUO_SMALL_CASE(9) NUO_SMALL_CASE(10) NUO_SMALL_CASE(11)
    NUO_SMALL_CASE(12) NUO_SMALL_CASE(13) NUO_SMALL_CASE(14) NUO_SMALL_CASE(15)
#undef NUO_SMALL_CASE
  }
}

}  // namespace

extern "C" void nuo_blas_dtrmm_left_small(const char *, const char *uplo, const char *transa,
                                          const char *diag, const nuo_int *pm,
                                          const nuo_int *pn, const double *palpha, nuo_int lda,
                                          const double *a, nuo_int ldb, double *b) {
  const bool trans = (*transa & ~0x20) != 'N';
  const bool upper = (*uplo & ~0x20) == 'U';
  const bool eupper = (upper != trans);
  const nuo_int m = *pm;
  if (m < 1 || m > 8) return;
  const bool unit = (*diag & ~0x20) == 'U';
  const double alpha = *palpha;
  const bool one = alpha == 1.0;
  const nuo_int n = *pn;
  switch (m) {
    case 1: small_m<1>(eupper, trans, unit, one, n, alpha, lda, a, ldb, b); break;
    case 2: small_m<2>(eupper, trans, unit, one, n, alpha, lda, a, ldb, b); break;
    case 3: small_m<3>(eupper, trans, unit, one, n, alpha, lda, a, ldb, b); break;
    case 4: small_m<4>(eupper, trans, unit, one, n, alpha, lda, a, ldb, b); break;
    case 5: small_m<5>(eupper, trans, unit, one, n, alpha, lda, a, ldb, b); break;
    case 6: small_m<6>(eupper, trans, unit, one, n, alpha, lda, a, ldb, b); break;
    case 7: small_m<7>(eupper, trans, unit, one, n, alpha, lda, a, ldb, b); break;
    default: small_m<8>(eupper, trans, unit, one, n, alpha, lda, a, ldb, b); break;
  }
}
