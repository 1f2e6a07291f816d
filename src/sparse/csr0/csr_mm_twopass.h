// Triangular and diagonal CSR times dense kernels of both index bases and
// both dense layouts, each written once.
//
// mm_tri -- C := beta*C + alpha*op(T)*B on the columns first..last (from 1),
// T the lower or upper triangle of A with its stored diagonal or a unit one,
// op(v) = v or conj(v) (never transposed). Row i after row i (m < 1 or
// last < first: C untouched):
//   1. the beta rule on C(i, first..last);
//   2. every entry of the row adds its term (alpha*op(v))*B(q, j), grouped by
//      grouped_sum<G, PairTail> from the stored C(i, j) -- no test inside;
//   3. the entries outside the kept part are summed again into s and taken
//      back: C(i, j) - s, or (C(i, j) + alpha*B(i, j)) - s in unit kernels.
//      With EntryPairs s is s0 + s1 over the even and odd positions of the
//      first 2*floor(e/2) entries (an entry outside the kept part counts,
//      the others are skipped and their B element not read), then the odd
//      last entry if it counts; otherwise s adds them one at a time from 0.
// The excluded set is q > i (lower), q >= i (lower unit), q < i (upper),
// q <= i (upper unit). Such entries cancel only up to rounding, and a NaN or
// infinity among them reaches C.
//
// mm_diag_whole / mm_diag_unit_whole -- C := beta*C + alpha*op(D)*B over all
// m rows and n columns, D the stored diagonal entries of A (every copy adds,
// in storage order, as B(r, s)*(alpha*op(v))), or the identity: the unit
// kernels never read the sparse arrays and add alpha*B through the level-1
// axpy row by row (row-major; m < 1 returns) or column by column
// (column-major; n < 1 returns). The stored-diagonal kernels do nothing for
// n < 1 and touch nothing for m < 1.
// Internal header.
#pragma once

#include <cstdint>

#include "blas/level1/level1.h"
#include "sparse/common/sparse_common.h"
#include "sparse/csr0/csr_mm_lanes.h"

namespace nuo::sparse::csr {

template <int Base, bool RowMajor, bool Cj, bool Lower, bool Unit, int G, bool PairTail, bool EntryPairs>
void mm_tri(const int64_t *first_p, const int64_t *last_p, const int64_t *m_p, const int64_t *, const int64_t *,
            const cf *alpha, const cf *val, const int64_t *indx, const int64_t *pntrb, const int64_t *pntre,
            const cf *b, const int64_t *ldb_p, cf *c, const int64_t *ldc_p, const cf *beta) {
  const int64_t first = *first_p, last = *last_p, m = *m_p;
  if (m < 1 || last < first) return;
  const int64_t f0 = first - 1, nc = last - first + 1;
  const dense<RowMajor, const cf> B{b, *ldb_p};
  const dense<RowMajor, cf> C{c, *ldc_p};
  const csr_rows rows(pntrb, pntre);
  const split a(*alpha);
  const cf bt = *beta;
  const bool bz = beta_is_zero(bt);
  const split bs(bt);
  auto excluded = [](int64_t q, int64_t i) {
    if constexpr (Lower) {
      return Unit ? q >= i : q > i;
    } else {
      return Unit ? q <= i : q < i;
    }
  };
  for (int64_t i = 0; i < m; ++i) {
    const int64_t pb = rows.begin(i), pe = rows.end(i);
    for_chunks(f0, nc, [&]<int NV, bool One>(int64_t s0) {
      using L = lane<RowMajor, NV, One>;
      constexpr int N = L::N;
      auto term = [&](int64_t p, __m128(&tv)[N]) {
        const bsplit w = bsplit_of(mul(a, vconj_if<Cj>(ld1(val + p))));
        __m128 bq[N];
        L::load(bq, B, indx[p] - Base, s0);
        for (int v = 0; v < N; ++v) tv[v] = mul(w, bq[v]);
      };
      __m128 w[N];
      if (bz) {
        for (int v = 0; v < N; ++v) w[v] = _mm_setzero_ps();
      } else {
        L::load(w, C, i, s0);
        for (int v = 0; v < N; ++v) w[v] = mul(bs, w[v]);
      }
      if (pe > pb) grouped_sum<G, PairTail>(w, pb, pe, term);
      __m128 s[N];
      for (int v = 0; v < N; ++v) s[v] = _mm_setzero_ps();
      int64_t p = pb;
      if constexpr (EntryPairs) {
        __m128 s1[N];
        for (int v = 0; v < N; ++v) s1[v] = _mm_setzero_ps();
        for (; p + 2 <= pe; p += 2) {
          __m128 tv[N];
          if (excluded(indx[p] - Base, i)) {
            term(p, tv);
            for (int v = 0; v < N; ++v) s[v] = _mm_add_ps(s[v], tv[v]);
          }
          if (excluded(indx[p + 1] - Base, i)) {
            term(p + 1, tv);
            for (int v = 0; v < N; ++v) s1[v] = _mm_add_ps(s1[v], tv[v]);
          }
        }
        for (int v = 0; v < N; ++v) s[v] = _mm_add_ps(s[v], s1[v]);
      }
      for (; p < pe; ++p) {
        if (!excluded(indx[p] - Base, i)) continue;
        __m128 tv[N];
        term(p, tv);
        for (int v = 0; v < N; ++v) s[v] = _mm_add_ps(s[v], tv[v]);
      }
      if constexpr (Unit) {
        __m128 bi[N];
        L::load(bi, B, i, s0);
        for (int v = 0; v < N; ++v) w[v] = _mm_add_ps(w[v], mul(a, bi[v]));
      }
      for (int v = 0; v < N; ++v) w[v] = _mm_sub_ps(w[v], s[v]);
      L::store(C, i, s0, w);
    });
  }
}

// Whole-matrix diagonal kernels, thirteen arguments (m, n, k, alpha, val,
// indx, pntrb, pntre, b, ldb, c, ldc, beta).
template <int Base, bool RowMajor, bool Cj>
void mm_diag_whole(const int64_t *m_p, const int64_t *n_p, const int64_t *, const cf *alpha, const cf *val,
                   const int64_t *indx, const int64_t *pntrb, const int64_t *pntre, const cf *b,
                   const int64_t *ldb_p, cf *c, const int64_t *ldc_p, const cf *beta) {
  const int64_t m = *m_p, n = *n_p;
  if (n < 1 || m < 1) return;
  const dense<RowMajor, const cf> B{b, *ldb_p};
  const dense<RowMajor, cf> C{c, *ldc_p};
  scale_block(C, m, 0, n, *beta);
  const csr_rows rows(pntrb, pntre);
  const split a(*alpha);
  for_chunks(0, n, [&]<int NV, bool One>(int64_t s0) {
    using L = lane<RowMajor, NV, One>;
    constexpr int N = L::N;
    for (int64_t r = 0; r < m; ++r) {
      const int64_t pe = rows.end(r);
      for (int64_t p = rows.begin(r); p < pe; ++p) {
        if (indx[p] - Base != r) continue;
        const bsplit f = bsplit_of(mul(a, vconj_if<Cj>(ld1(val + p))));
        __m128 br[N], cr[N];
        L::load(br, B, r, s0);
        L::load(cr, C, r, s0);
        for (int v = 0; v < N; ++v) cr[v] = _mm_add_ps(cr[v], mul(f, br[v]));
        L::store(C, r, s0, cr);
      }
    }
  });
}

template <bool RowMajor>
void mm_diag_unit_whole(const int64_t *m_p, const int64_t *n_p, const int64_t *, const cf *alpha, const cf *,
                        const int64_t *, const int64_t *, const int64_t *, const cf *b, const int64_t *ldb_p, cf *c,
                        const int64_t *ldc_p, const cf *beta) {
  const int64_t m = *m_p, n = *n_p, ldb = *ldb_p, ldc = *ldc_p;
  const nuo_complex8 al{alpha->re, alpha->im};
  // Row-major: one call per row of n elements; column-major: one per column
  // of m elements.
  const int64_t lines = RowMajor ? m : n, len = RowMajor ? n : m;
  for (int64_t r = 0; r < lines; ++r) {
    scale_run(c + r * ldc, len, *beta);
    nuo_l1_caxpy(len, al, reinterpret_cast<const nuo_complex8 *>(b + r * ldb), 1,
                 reinterpret_cast<nuo_complex8 *>(c + r * ldc), 1);
  }
}

}  // namespace nuo::sparse::csr
