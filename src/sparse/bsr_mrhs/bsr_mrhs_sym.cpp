// Symmetric and Hermitian product kernels: Y += alpha*M*X, M mirrored from the
// stored lower (lower = 1) or upper (any other value) block triangle; the
// diagonal entries of diagonal blocks take part when diag != 0 (no unit
// diagonal is ever added). op 0, 1, 2 choose which of the own term ao, the
// mirrored term am and the diagonal ad are conjugated (complex members; the
// real members ignore the code, so the single member's op = 0 takes the order
// of op = 1); any other op does nothing.
//   c sym     0, 1: none        2: all
//   c herm    0: am             1: ao             2: all
// General path: coefficients alpha*a rounded first, terms added one by one.
// Vector path: own rows (alpha*ao)*x by columns u, mirrored rows
// (alpha*x)*am through the member's column sum; a diagonal block row takes its
// mirror terms alpha*x*am, its row sum, then its diagonal term.
#include "common/export.h"
#include "nuo/nuo_sparse_bsr_mrhs.h"
#include "sparse/bsr_mrhs/bsr_mrhs.h"

namespace nuo::sparse::bsrm {
namespace {

template <class E, bool CO, bool CM, bool CD>
void symherm(bool lw, bool dg, const frame<E> &F) {
  const int64_t lb = F.lb, n = F.nrhs;
  const E al = F.alpha;
  for (int64_t i = 0; i < F.nb; ++i)
    for (int64_t k = F.begin(i); k < F.end(i); ++k) {
      const int64_t c = F.col(k);
      const bool off = lw ? c < i : c > i;
      if (!off && c != i) continue;
      const E *b = F.block(k);
      const int64_t r0 = i * lb, c0 = c * lb;
      auto ao = [&](int64_t t, int64_t u) { return cj_if<E, CO>(b[t * lb + u]); };
      auto am = [&](int64_t t, int64_t u) { return cj_if<E, CM>(b[t * lb + u]); };
      auto ad = [&](int64_t t) { return cj_if<E, CD>(b[t * (lb + 1)]); };
      if (n != 1) {
        if (off) {
          // Own rows r0 + t take u in order; mirrored rows c0 + u take t in
          // order (the two sets of rows are disjoint).
          block_update(F, r0, c0, [&](int64_t t, int64_t u) { return al * ao(t, u); });
          block_update(F, c0, r0, [&](int64_t u, int64_t t) { return al * am(t, u); });
        } else {
          for (int64_t t = 0; t < lb; ++t) {
            const int64_t u0 = lw ? 0 : t + 1, u1 = lw ? t : lb;
            for (int64_t u = u0; u < u1; ++u) axpy_row(n, al * ao(t, u), F.xr(r0 + u), F.yr(r0 + t));
            if (dg) axpy_row(n, al * ad(t), F.xr(r0 + t), F.yr(r0 + t));
            for (int64_t u = u0; u < u1; ++u) axpy_row(n, al * am(t, u), F.xr(r0 + t), F.yr(r0 + u));
          }
        }
        continue;
      }
      const E *x = F.x;
      E *y = F.y;
      if (off) {
        for (int64_t u = 0; u < lb; ++u)
          for (int64_t t = 0; t < lb; ++t) y[r0 + t] = y[r0 + t] + (al * ao(t, u)) * x[c0 + u];
        for (int64_t u = 0; u < lb; ++u)
          y[c0 + u] = col_sum<E, false>(y[c0 + u], lb, [&](int64_t t) { return (al * x[r0 + t]) * am(t, u); });
      } else {
        for (int64_t t = 0; t < lb; ++t) {
          const int64_t u0 = lw ? 0 : t + 1, u1 = lw ? t : lb;
          const E xi = al * x[r0 + t];
          for (int64_t u = u0; u < u1; ++u) y[r0 + u] = y[r0 + u] + xi * am(t, u);
          if (u1 > u0) {
            const E rho = row_sum<E>(u1 - u0, [&](int64_t m) { return (al * ao(t, u0 + m)) * x[r0 + u0 + m]; });
            y[r0 + t] = y[r0 + t] + rho;
          }
          if (dg) y[r0 + t] = y[r0 + t] + (al * ad(t)) * x[r0 + t];
        }
      }
    }
}

}  // namespace

template <class E, bool Herm>
void symherm_kernel(int64_t op, int64_t lower, int64_t diag, const frame<E> &F) {
  if (op != 0 && op != 1 && op != 2) return;
  if (F.nb < 1 || F.lb < 1 || F.nrhs < 1) return;
  const bool lw = lower == 1, dg = diag != 0;
  if constexpr (!is_cx<E>) {
    symherm<E, false, false, false>(lw, dg, F);
  } else if constexpr (!Herm) {
    if (op == 2)
      symherm<E, true, true, true>(lw, dg, F);
    else
      symherm<E, false, false, false>(lw, dg, F);
  } else {
    if (op == 0)
      symherm<E, false, true, false>(lw, dg, F);
    else if (op == 1)
      symherm<E, true, false, false>(lw, dg, F);
    else
      symherm<E, true, true, true>(lw, dg, F);
  }
}

template void symherm_kernel<cf, false>(int64_t, int64_t, int64_t, const frame<cf> &);
template void symherm_kernel<cf, true>(int64_t, int64_t, int64_t, const frame<cf> &);
template void symherm_kernel<double, false>(int64_t, int64_t, int64_t, const frame<double> &);
template void symherm_kernel<float, false>(int64_t, int64_t, int64_t, const frame<float> &);

}  // namespace nuo::sparse::bsrm

#define NUO_BSRM_SYMHERM(p, kind, H, E, IE)                                                                     \
  NUO_API void nuo_sparse_##p##bsr_mrhs_##kind(const nuo_int *op, const nuo_int *lower, const nuo_int *diag,   \
                                               NUO_BSRM_ARGS13(E)) {                                            \
    if (*op != 0 && *op != 1 && *op != 2) return;                                                              \
    if (*block_rows < 1) return;                                                                                \
    nuo::sparse::bsrm::symherm_kernel<IE, H>(*op, *lower, *diag, NUO_BSRM_FRAME(IE));                          \
  }                                                                                                             \
  NUO_FORTRAN_ALIAS(nuo_sparse_##p##bsr_mrhs_##kind);
NUO_BSRM_SYMHERM(c, sym, false, nuo_complex8, nuo::sparse::cf)
NUO_BSRM_SYMHERM(c, herm, true, nuo_complex8, nuo::sparse::cf)
NUO_BSRM_SYMHERM(d, sym, false, double, double)
NUO_BSRM_SYMHERM(s, sym, false, float, float)
