// Mirrored CSR times dense kernels of both index bases and both dense layouts,
// on the columns first..last (from 1) of B and C and every row of the square
// matrix A of order m; each written once.
//
// mm_mirror -- symmetric, Hermitian, conjugated symmetric and transposed
// Hermitian products from one stored triangle. The whole column range of C
// is scaled by the beta rule first (mirrored terms reach other rows). Then
// row i after row i, the columns in chunks (for_chunks): t = alpha*B(i, j),
// the accumulator starts at zero (at B(i, j) in column-major unit kernels);
// every entry of row i in storage order with column q and value v:
//   q strictly inside the triangle: C(q, j) += mir(v)*t at once, then
//                                   acc += own(v)*B(q, j);
//   q = i, stored-diagonal kernels: acc += own(v)*B(i, j);
//   anything else (the other triangle, the diagonal of unit kernels): not
//                                   read beyond its column index.
// Row-major unit kernels add B(i, j) after the entries; then C(i, j) +=
// alpha*acc. own/mir are v or conj(v) by kind:
//   symmetric (as stored)      v,       v
//   Hermitian (as stored)      v,       conj(v)   (diagonal kept as stored)
//   conjugated symmetric       conj(v), conj(v)
//   transposed Hermitian       conj(v), v         (diagonal conjugated)
// So a NaN in a skipped entry never reaches C.
//
// mm_anti -- skew-symmetric products T - T^T from the kept strict triangle T,
// values used as stored or conjugated, u = alpha*op(v) formed first. After
// the beta rule on the range: a first phase adds every stored entry of row i
// to C(i, j) as a general product, u*B(q, j), grouped by grouped_sum<G,
// PairTail> from the stored C(i, j); a second phase, row after row, takes
// kept entries to the mirrored row, C(q, j) -= u*B(i, j) at once, and sums
// every other entry (diagonal, other triangle) into s, C(i, j) -= s. Such
// entries cancel only up to rounding, and a NaN or infinity among them
// reaches C.
//
// No kernel tests alpha; m < 1 or last < first leaves C untouched.
// Internal header.
#pragma once

#include <cstdint>

#include "sparse/common/sparse_common.h"
#include "sparse/csr0/csr_mm_lanes.h"

namespace nuo::sparse::csr {

enum class Mirror { sym, herm, conj_sym, herm_t };

template <int Base, bool RowMajor, Mirror K, bool Lower, bool Unit>
void mm_mirror(const int64_t *first_p, const int64_t *last_p, const int64_t *m_p, const int64_t *, const int64_t *,
               const cf *alpha, const cf *val, const int64_t *indx, const int64_t *pntrb, const int64_t *pntre,
               const cf *b, const int64_t *ldb_p, cf *c, const int64_t *ldc_p, const cf *beta) {
  constexpr bool OwnCj = K == Mirror::conj_sym || K == Mirror::herm_t;
  constexpr bool MirCj = K == Mirror::herm || K == Mirror::conj_sym;
  constexpr bool UnitFirst = Unit && !RowMajor;
  const int64_t first = *first_p, last = *last_p, m = *m_p;
  if (m < 1 || last < first) return;
  const int64_t f0 = first - 1, nc = last - first + 1;
  const dense<RowMajor, const cf> B{b, *ldb_p};
  const dense<RowMajor, cf> C{c, *ldc_p};
  scale_block(C, m, f0, nc, *beta);
  const csr_rows rows(pntrb, pntre);
  const split a(*alpha);
  for_chunks(f0, nc, [&]<int NV, bool One>(int64_t s0) {
    using L = lane<RowMajor, NV, One>;
    constexpr int N = L::N;
    for (int64_t i = 0; i < m; ++i) {
      __m128 bi[N], t[N], acc[N];
      L::load(bi, B, i, s0);
      for (int v = 0; v < N; ++v) {
        t[v] = mul(a, bi[v]);
        acc[v] = UnitFirst ? bi[v] : _mm_setzero_ps();
      }
      const int64_t pe = rows.end(i);
      for (int64_t p = rows.begin(i); p < pe; ++p) {
        const int64_t q = indx[p] - Base;
        if (Lower ? q < i : q > i) {
          const __m128 raw = ld1(val + p);
          const bsplit vm = bsplit_of(vconj_if<MirCj>(raw)), vo = bsplit_of(vconj_if<OwnCj>(raw));
          __m128 cq[N], bq[N];
          L::load(cq, C, q, s0);
          for (int v = 0; v < N; ++v) cq[v] = _mm_add_ps(cq[v], mul(vm, t[v]));
          L::store(C, q, s0, cq);
          L::load(bq, B, q, s0);
          for (int v = 0; v < N; ++v) acc[v] = _mm_add_ps(acc[v], mul(vo, bq[v]));
        } else if (!Unit && q == i) {
          const bsplit vo = bsplit_of(vconj_if<OwnCj>(ld1(val + p)));
          for (int v = 0; v < N; ++v) acc[v] = _mm_add_ps(acc[v], mul(vo, bi[v]));
        }
      }
      if constexpr (Unit && !UnitFirst) {
        for (int v = 0; v < N; ++v) acc[v] = _mm_add_ps(acc[v], bi[v]);
      }
      __m128 ci[N];
      L::load(ci, C, i, s0);
      for (int v = 0; v < N; ++v) ci[v] = _mm_add_ps(ci[v], mul(a, acc[v]));
      L::store(C, i, s0, ci);
    }
  });
}

// G and PairTail: grouping of the first phase (grouped_sum).
template <int Base, bool RowMajor, bool Cj, bool Lower, int G, bool PairTail>
void mm_anti(const int64_t *first_p, const int64_t *last_p, const int64_t *m_p, const int64_t *, const int64_t *,
             const cf *alpha, const cf *val, const int64_t *indx, const int64_t *pntrb, const int64_t *pntre,
             const cf *b, const int64_t *ldb_p, cf *c, const int64_t *ldc_p, const cf *beta) {
  const int64_t first = *first_p, last = *last_p, m = *m_p;
  if (m < 1 || last < first) return;
  const int64_t f0 = first - 1, nc = last - first + 1;
  const dense<RowMajor, const cf> B{b, *ldb_p};
  const dense<RowMajor, cf> C{c, *ldc_p};
  scale_block(C, m, f0, nc, *beta);
  const csr_rows rows(pntrb, pntre);
  const split a(*alpha);
  auto u_of = [&](int64_t p) { return bsplit_of(mul(a, vconj_if<Cj>(ld1(val + p)))); };
  for_chunks(f0, nc, [&]<int NV, bool One>(int64_t s0) {
    using L = lane<RowMajor, NV, One>;
    constexpr int N = L::N;
    // First phase: every entry, as a general product.
    for (int64_t i = 0; i < m; ++i) {
      const int64_t pb = rows.begin(i), pe = rows.end(i);
      if (pe <= pb) continue;
      __m128 w[N];
      L::load(w, C, i, s0);
      grouped_sum<G, PairTail>(w, pb, pe, [&](int64_t p, __m128(&tv)[N]) {
        const bsplit u = u_of(p);
        __m128 bq[N];
        L::load(bq, B, indx[p] - Base, s0);
        for (int v = 0; v < N; ++v) tv[v] = mul(u, bq[v]);
      });
      L::store(C, i, s0, w);
    }
    // Second phase: mirror the kept entries with a minus sign, take back
    // the others.
    for (int64_t i = 0; i < m; ++i) {
      const int64_t pb = rows.begin(i), pe = rows.end(i);
      __m128 bi[N], s[N];
      L::load(bi, B, i, s0);
      for (int v = 0; v < N; ++v) s[v] = _mm_setzero_ps();
      for (int64_t p = pb; p < pe; ++p) {
        const int64_t q = indx[p] - Base;
        const bsplit u = u_of(p);
        if (Lower ? q < i : q > i) {
          __m128 cq[N];
          L::load(cq, C, q, s0);
          for (int v = 0; v < N; ++v) cq[v] = _mm_sub_ps(cq[v], mul(u, bi[v]));
          L::store(C, q, s0, cq);
        } else {
          __m128 bq[N];
          L::load(bq, B, q, s0);
          for (int v = 0; v < N; ++v) s[v] = _mm_add_ps(s[v], mul(u, bq[v]));
        }
      }
      __m128 ci[N];
      L::load(ci, C, i, s0);
      for (int v = 0; v < N; ++v) ci[v] = _mm_sub_ps(ci[v], s[v]);
      L::store(C, i, s0, ci);
    }
  });
}

}  // namespace nuo::sparse::csr
