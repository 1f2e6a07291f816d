// Skew-symmetric product kernels: Y += alpha*(T - T^T)*X, T the strict lower
// (lower = 1) or upper (any other value) block triangle of A; a diagonal
// block gives its strict triangle, never its diagonal. Each used entry adds
// alpha*a*X(C) into Y(R) and subtracts alpha*a*X(R) from Y(C) (no
// conjugation).
// General path: s = alpha*a first; an off-diagonal block in two passes (own
// rows, then mirrored rows); a diagonal block entry by entry. Vector path:
// own rows (alpha*a)*x by columns u; mirrored rows (alpha*x)*a through the
// member's column sum; diagonal-block rows through its row sum.
#include "common/export.h"
#include "nuo/nuo_sparse_bsr_mrhs.h"
#include "sparse/bsr_mrhs/bsr_mrhs.h"

namespace nuo::sparse::bsrm {

template <class E>
void skew_kernel(int64_t lower, const frame<E> &F) {
  if (F.nb < 1 || F.lb < 1 || F.nrhs < 1) return;
  const int64_t lb = F.lb, n = F.nrhs;
  const bool lw = lower == 1;
  const E al = F.alpha;
  for (int64_t i = 0; i < F.nb; ++i)
    for (int64_t k = F.begin(i); k < F.end(i); ++k) {
      const int64_t c = F.col(k);
      const bool off = lw ? c < i : c > i;
      if (!off && c != i) continue;
      const E *b = F.block(k);
      const int64_t r0 = i * lb, c0 = c * lb;
      auto A = [&](int64_t t, int64_t u) { return b[t * lb + u]; };
      if (n != 1) {
        if (off) {
          // Pass 1 (rows r0 + t, u in order), then pass 2 (rows c0 + u, t in
          // order, subtracting); the two sets of rows are disjoint.
          block_update(F, r0, c0, [&](int64_t t, int64_t u) { return al * A(t, u); });
          block_update<E, true>(F, c0, r0, [&](int64_t u, int64_t t) { return al * A(t, u); });
        } else {
          for (int64_t t = 0; t < lb; ++t) {
            const int64_t u0 = lw ? 0 : t + 1, u1 = lw ? t : lb;
            for (int64_t u = u0; u < u1; ++u) {
              const E s = al * A(t, u);
              axpy_row(n, s, F.xr(c0 + u), F.yr(r0 + t));
              axpy_row<E, true>(n, s, F.xr(r0 + t), F.yr(c0 + u));
            }
          }
        }
        continue;
      }
      const E *x = F.x;
      E *y = F.y;
      if (off) {
        for (int64_t u = 0; u < lb; ++u)
          for (int64_t t = 0; t < lb; ++t) y[r0 + t] = y[r0 + t] + (al * A(t, u)) * x[c0 + u];
        for (int64_t u = 0; u < lb; ++u)
          y[c0 + u] = col_sum<E, true>(y[c0 + u], lb, [&](int64_t t) { return (al * x[r0 + t]) * A(t, u); });
      } else {
        for (int64_t t = lw ? 1 : 0; t < (lw ? lb : lb - 1); ++t) {
          const int64_t u0 = lw ? 0 : t + 1, u1 = lw ? t : lb;
          const E xi = al * x[r0 + t];
          for (int64_t u = u0; u < u1; ++u) y[c0 + u] = y[c0 + u] - A(t, u) * xi;
          const E rho = row_sum<E>(u1 - u0, [&](int64_t m) { return (al * A(t, u0 + m)) * x[c0 + u0 + m]; });
          y[r0 + t] = y[r0 + t] + rho;
        }
      }
    }
}

template void skew_kernel<cf>(int64_t, const frame<cf> &);
template void skew_kernel<double>(int64_t, const frame<double> &);
template void skew_kernel<float>(int64_t, const frame<float> &);

}  // namespace nuo::sparse::bsrm

#define NUO_BSRM_SKEW(p, E, IE)                                                                \
  NUO_API void nuo_sparse_##p##bsr_mrhs_skew(const nuo_int *lower, NUO_BSRM_ARGS13(E)) {       \
    if (*block_rows < 1) return;                                                                \
    nuo::sparse::bsrm::skew_kernel<IE>(*lower, NUO_BSRM_FRAME(IE));                             \
  }                                                                                             \
  NUO_FORTRAN_ALIAS(nuo_sparse_##p##bsr_mrhs_skew);
NUO_BSRM_SKEW(c, nuo_complex8, nuo::sparse::cf)
NUO_BSRM_SKEW(d, double, double)
NUO_BSRM_SKEW(s, float, float)
