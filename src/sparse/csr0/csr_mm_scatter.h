// Transposed and conjugate-transposed CSR times dense kernels of both index
// bases and both dense layouts, written once:
//
//   C(0..k-1, s) := beta*C(0..k-1, s) + alpha*op(A)^T*B(0..m-1, s)
//
// for every column s of the range first..last (from 1), one column at a
// time: the k elements of column s are scaled by the beta rule (nothing when
// k < 1), then every row i of A in turn forms t = alpha*B(i, s) and scatters
// C(q, s) += op(v)*t for its entries in storage order (op(v) = conj(v) in
// the conjugate-transposed kernels). Triangular kernels then walk the row
// again and take back the entries outside their triangle, C(q, s) -=
// op(v)*t with the same product -- such entries cancel only up to rounding,
// and a NaN or infinity among them reaches C -- and unit kernels add t to
// C(i, s), also for an empty row.
//
// Column-major operands: the scatter takes four entries a step as two pairs,
// the two targets of a pair loaded, updated and stored together. Where a pair's two targets
// coincide (a column stored twice in one row) the two updates are applied one
// after the other, so a repeated column counts twice as in every other CSR
// kernel; for distinct columns the bits are those of the paired update.
// Row-major operands: the rows of A outermost and two adjacent columns of C
// per vector, with the same per-element order and so the same bits.
// Internal header.
#pragma once

#include <cstdint>

#include "sparse/common/sparse_common.h"
#include "sparse/csr0/csr_mv_kernels.h"

namespace nuo::sparse::csr {

enum class Part { general, lower, upper };

template <int Base, bool RowMajor, bool Cj, Part P, bool Unit>
void mm_scatter(const int64_t *first_p, const int64_t *last_p, const int64_t *m_p, const int64_t *,
                const int64_t *k_p, const cf *alpha, const cf *val, const int64_t *indx, const int64_t *pntrb,
                const int64_t *pntre, const cf *b, const int64_t *ldb_p, cf *c, const int64_t *ldc_p,
                const cf *beta) {
  const int64_t first = *first_p, last = *last_p;
  if (last < first) return;
  const int64_t m = *m_p, k = *k_p, ldb = *ldb_p, ldc = *ldc_p;
  const split a(*alpha);
  const cf bt = *beta;
  // Element (r, s) (both from 0) and the step between rows of one column.
  const int64_t cstep = RowMajor ? ldc : 1;
  auto bat = [&](int64_t r, int64_t s) { return b + (RowMajor ? r * ldb + s : s * ldb + r); };
  auto cat = [&](int64_t r, int64_t s) { return c + (RowMajor ? r * ldc + s : s * ldc + r); };
  // Entries outside the triangle (taken back); none in the general kernels.
  auto excluded = [](int64_t q, int64_t i) {
    if constexpr (P == Part::lower) {
      return Unit ? q >= i : q > i;
    } else if constexpr (P == Part::upper) {
      return Unit ? q <= i : q < i;
    } else {
      return false;
    }
  };
  if constexpr (RowMajor) {
    // Row-major operands: the same updates with the rows of A outermost. Every
    // element still receives its scaling first, then the rows in ascending
    // order and each row's entries in storage order, so the bits are those of
    // the column-by-column walk, while A is read once and two adjacent
    // columns of C share one vector.
    const int64_t f0 = first - 1, nc = last - first + 1;
    for (int64_t r = 0; r < k; ++r) scale_run(cat(r, f0), nc, bt);
    if (m < 1) return;
    const csr_rows rows(pntrb, pntre);
    // Columns in chunks of up to 32: t = alpha*B(i, chunk) is formed once per
    // row and chunk (two columns per vector), then every entry of the row
    // adds (or takes back) v*t on row q of C.
    constexpr int64_t kChunk = 32;
    __m128 t[kChunk / 2];
    for (int64_t i = 0; i < m; ++i) {
      const int64_t pb = rows.begin(i), pe = rows.end(i);
      if (pe <= pb && !Unit) continue;
      for (int64_t s0 = 0; s0 < nc; s0 += kChunk) {
        const int64_t w = nc - s0 < kChunk ? nc - s0 : kChunk;
        const int64_t pairs = w / 2;
        const cf *brow = bat(i, f0 + s0);
        for (int64_t u = 0; u < pairs; ++u) t[u] = mul(a, ld2(brow + 2 * u));
        if (w & 1) t[pairs] = mul(a, ld1(brow + 2 * pairs));
        auto apply = [&](int64_t q, __m128 v, bool sub) {
          cf *crow = cat(q, f0 + s0);
          for (int64_t u = 0; u < pairs; ++u) {
            const __m128 prod = mul(v, t[u]);
            const __m128 old = ld2(crow + 2 * u);
            st2(crow + 2 * u, sub ? _mm_sub_ps(old, prod) : _mm_add_ps(old, prod));
          }
          if (w & 1) {
            const __m128 prod = mul(v, t[pairs]);
            const __m128 old = ld1(crow + 2 * pairs);
            st1(crow + 2 * pairs, sub ? _mm_sub_ps(old, prod) : _mm_add_ps(old, prod));
          }
        };
        for (int64_t p = pb; p < pe; ++p) apply(indx[p] - Base, dup1(vconj_if<Cj>(ld1(val + p))), false);
        if constexpr (P != Part::general) {
          for (int64_t p = pb; p < pe; ++p)
            if (excluded(indx[p] - Base, i)) apply(indx[p] - Base, dup1(vconj_if<Cj>(ld1(val + p))), true);
        }
        if constexpr (Unit) {
          cf *crow = cat(i, f0 + s0);
          for (int64_t u = 0; u < pairs; ++u) st2(crow + 2 * u, _mm_add_ps(ld2(crow + 2 * u), t[u]));
          if (w & 1) st1(crow + 2 * pairs, _mm_add_ps(ld1(crow + 2 * pairs), t[pairs]));
        }
      }
    }
    return;
  }
  for (int64_t s = first - 1; s < last; ++s) {
    if (k > 0) {
      if constexpr (RowMajor) {
        if (beta_is_zero(bt)) {
          for (int64_t r = 0; r < k; ++r) st1(cat(r, s), _mm_setzero_ps());
        } else {
          const split bs(bt);
          int64_t r = 0;
          for (; r + 2 <= k; r += 2) st2s(cat(r, s), cstep, mul(bs, ld2s(cat(r, s), cstep)));
          if (r < k) st1(cat(r, s), mul(bs, ld1(cat(r, s))));
        }
      } else {
        scale_run(cat(0, s), k, bt);
      }
    }
    if (m < 1) continue;
    const csr_rows rows(pntrb, pntre);
    cf *cs = cat(0, s);
    auto one = [&](int64_t p, __m128 t) {
      cf *pc = cs + (indx[p] - Base) * cstep;
      st1(pc, _mm_add_ps(ld1(pc), mul(vconj_if<Cj>(ld1(val + p)), t)));
    };
    auto pair = [&](int64_t p, __m128 t) {
      const int64_t q0 = indx[p] - Base, q1 = indx[p + 1] - Base;
      if (q0 == q1) {
        one(p, t);
        one(p + 1, t);
        return;
      }
      cf *c0 = cs + q0 * cstep, *c1 = cs + q1 * cstep;
      const __m128 cv = _mm_loadh_pi(ld1(c0), reinterpret_cast<const __m64 *>(c1));
      const __m128 r = _mm_add_ps(cv, mul(vconj_if<Cj>(ld2(val + p)), t));
      _mm_storel_pi(reinterpret_cast<__m64 *>(c0), r);
      _mm_storeh_pi(reinterpret_cast<__m64 *>(c1), r);
    };
    for (int64_t i = 0; i < m; ++i) {
      const int64_t pb = rows.begin(i), pe = rows.end(i);
      if (pe <= pb && !Unit) continue;
      const __m128 t = mul(a, ld1(bat(i, s)));
      const __m128 t2 = dup1(t);
      int64_t p = pb;
      for (; p + 4 <= pe; p += 4) {
        pair(p, t2);
        pair(p + 2, t2);
      }
      for (; p < pe; ++p) one(p, t);
      if constexpr (P != Part::general) {
        for (int64_t q = pb; q < pe; ++q) {
          if (!excluded(indx[q] - Base, i)) continue;
          cf *pc = cs + (indx[q] - Base) * cstep;
          st1(pc, _mm_sub_ps(ld1(pc), mul(vconj_if<Cj>(ld1(val + q)), t)));
        }
      }
      if constexpr (Unit) {
        cf *pc = cs + i * cstep;
        st1(pc, _mm_add_ps(ld1(pc), t));
      }
    }
  }
}

}  // namespace nuo::sparse::csr
