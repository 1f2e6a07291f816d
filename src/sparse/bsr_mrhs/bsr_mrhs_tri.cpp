// Triangular product kernels: Y += alpha*op(T)*X, T the lower (lower = 1) or
// upper (any other value) block triangle with the stored diagonal (diag = 1)
// or a unit diagonal (any other value: the diagonal entries are not read and
// every diagonal block met adds alpha*X on its rows after its entries, so a
// block row without one gets none and one storing two gets two); op the
// identity (no_trans = 1) or the transpose, never conjugated.
// General path: w = alpha*a once per entry, rows t ascending, used u
// ascending, added to a whole row of Y. Vector path: plain, whole blocks
// (alpha*a)*x by columns u, diagonal-block rows through the dot sum from the
// old y; transposed, whole-block columns through the dot sum of
// a*(alpha*x), diagonal blocks a*(alpha*x) one by one. The dot sum is the
// member's column sum (bsr_mrhs.h).
#include "common/export.h"
#include "nuo/nuo_sparse_bsr_mrhs.h"
#include "sparse/bsr_mrhs/bsr_mrhs.h"

namespace nuo::sparse::bsrm {

template <class E>
void tri_kernel(int64_t no_trans, int64_t lower, int64_t diag, const frame<E> &F) {
  if (F.nb < 1 || F.lb < 1 || F.nrhs < 1) return;
  const int64_t lb = F.lb, n = F.nrhs;
  const bool nt = no_trans == 1, lw = lower == 1, dg = diag == 1;
  const E al = F.alpha;
  for (int64_t i = 0; i < F.nb; ++i)
    for (int64_t k = F.begin(i); k < F.end(i); ++k) {
      const int64_t c = F.col(k);
      const bool whole = lw ? c < i : c > i;
      if (!whole && c != i) continue;
      const E *b = F.block(k);
      const int64_t r0 = i * lb, c0 = c * lb;
      auto A = [&](int64_t t, int64_t u) { return b[t * lb + u]; };
      // Used columns of row t of a diagonal block: [u0, u1).
      auto lo = [&](int64_t t) { return whole ? int64_t{0} : (lw ? int64_t{0} : (dg ? t : t + 1)); };
      auto hi = [&](int64_t t) { return whole ? lb : (lw ? (dg ? t + 1 : t) : lb); };
      if (n != 1 && whole) {
        // Target rows take their terms in order: u for the plain product, t
        // for the transposed one.
        if (nt)
          block_update(F, r0, c0, [&](int64_t t, int64_t u) { return al * A(t, u); });
        else
          block_update(F, c0, r0, [&](int64_t u, int64_t t) { return al * A(t, u); });
        continue;
      }
      if (n != 1) {
        for (int64_t t = 0; t < lb; ++t)
          for (int64_t u = lo(t); u < hi(t); ++u) {
            const E w = al * A(t, u);
            if (nt)
              axpy_row(n, w, F.xr(c0 + u), F.yr(r0 + t));
            else
              axpy_row(n, w, F.xr(r0 + t), F.yr(c0 + u));
          }
        if (!whole && !dg)
          for (int64_t t = 0; t < lb; ++t) axpy_row(n, al, F.xr(r0 + t), F.yr(r0 + t));
        continue;
      }
      const E *x = F.x;
      E *y = F.y;
      if (nt) {
        if (whole) {
          for (int64_t u = 0; u < lb; ++u)
            for (int64_t t = 0; t < lb; ++t) y[r0 + t] = y[r0 + t] + (al * A(t, u)) * x[c0 + u];
        } else {
          for (int64_t t = 0; t < lb; ++t) {
            const int64_t u0 = lo(t);
            y[r0 + t] = col_sum<E, false>(y[r0 + t], hi(t) - u0,
                                          [&](int64_t m) { return (al * A(t, u0 + m)) * x[r0 + u0 + m]; });
          }
        }
      } else {
        if (whole) {
          for (int64_t u = 0; u < lb; ++u)
            y[c0 + u] = col_sum<E, false>(y[c0 + u], lb, [&](int64_t t) { return A(t, u) * (al * x[r0 + t]); });
        } else {
          for (int64_t t = 0; t < lb; ++t) {
            const E v = al * x[r0 + t];
            for (int64_t u = lo(t); u < hi(t); ++u) y[r0 + u] = y[r0 + u] + A(t, u) * v;
          }
        }
      }
      if (!whole && !dg)
        for (int64_t t = 0; t < lb; ++t) y[r0 + t] = y[r0 + t] + al * x[r0 + t];
    }
}

template void tri_kernel<cf>(int64_t, int64_t, int64_t, const frame<cf> &);
template void tri_kernel<double>(int64_t, int64_t, int64_t, const frame<double> &);

}  // namespace nuo::sparse::bsrm

#define NUO_BSRM_TRI(p, E, IE)                                                                                 \
  NUO_API void nuo_sparse_##p##bsr_mrhs_tri(const nuo_int *no_trans, const nuo_int *lower, const nuo_int *diag, \
                                            NUO_BSRM_ARGS13(E)) {                                               \
    if (*block_rows < 1) return;                                                                                 \
    nuo::sparse::bsrm::tri_kernel<IE>(*no_trans, *lower, *diag, NUO_BSRM_FRAME(IE));                            \
  }                                                                                                              \
  NUO_FORTRAN_ALIAS(nuo_sparse_##p##bsr_mrhs_tri);
NUO_BSRM_TRI(c, nuo_complex8, nuo::sparse::cf)
NUO_BSRM_TRI(d, double, double)
