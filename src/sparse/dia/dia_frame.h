// The DIA product frames: one blocked sweep (blocks of 20000 rows by 5000
// columns, the stored diagonals in list order, the rows of each diagonal's
// stretch ascending) serving every member of the matrix-vector and the
// matrix-matrix families. A member is a constant description: which stored
// diagonals it uses, whether it walks a diagonal as stored or transposed,
// whether it mirrors each off-diagonal entry (added or subtracted) and where
// it conjugates. Internal header of src/sparse/dia/.
//
// Rows and columns are counted from 1 in the comments, from 0 in the code.
// For a result row r and the walking offset w (the stored offset e, or -e in
// the transposed walk), the operand row is q = r + w and the stored value sits
// at row r (walk as stored) or q (transposed walk) of its diagonal.
#pragma once

#include <algorithm>
#include <cstdint>

#include "blas/level1/level1.h"
#include "sparse/common/sparse_common.h"

namespace nuo::sparse::dia {

enum class Walk { stored, transposed };

struct Member {
  Walk walk = Walk::stored;
  int tri = 0;               // 0 every diagonal, 1 lower (e <= 0), 2 upper (e >= 0)
  bool strict = false;       // also skip e = 0 (unit and skew members)
  bool unit = false;         // the identity through caxpy before the sweep
  int mirror = 0;            // 0 none; +1 add, -1 subtract the mirrored term (e != 0)
  bool conj_direct = false;  // conjugate the stored value in the direct term
  bool conj_mirror = false;  // ... in the mirrored term
  bool main_plain = false;   // e = 0 uses the stored value as it is (Hermitian)
  bool diag_kind = false;    // offset-0 diagonals only, no blocking
};

constexpr int64_t kRowBlock = 20000, kColBlock = 5000;

template <Member M>
inline bool uses(int64_t e) {
  if constexpr (M.diag_kind) return e == 0;
  if (M.strict && e == 0) return false;
  if constexpr (M.tri == 1) return e <= 0;
  if constexpr (M.tri == 2) return e >= 0;
  return true;
}

// The scale alpha*a of one term, conjugating the stored value when asked.
inline cf scaled(const cf &alpha, cf a, bool conj) { return alpha * (conj ? sconj(a) : a); }

// The blocked sweep: calls body(e, w, d, lo, hi) for every used diagonal d
// (stored offset e, walking offset w) meeting a block, rows lo..hi (0-based,
// inclusive) of that block's stretch.
template <Member M, class Body>
void sweep(int64_t m, int64_t k, const int64_t *offsets, int64_t ndiag, Body body) {
  const int64_t mb = std::min(m, kRowBlock), kb = std::min(k, kColBlock);
  const int64_t nbr = m / mb, nbc = k / kb;
  for (int64_t br = 0; br < nbr; ++br) {
    const int64_t r0 = br * mb, r1 = br + 1 == nbr ? m : r0 + mb;  // rows r0+1 .. r1
    for (int64_t bc = 0; bc < nbc; ++bc) {
      const int64_t c0 = bc * kb, c1 = bc + 1 == nbc ? k : c0 + kb;  // columns c0+1 .. c1
      for (int64_t d = 0; d < ndiag; ++d) {
        const int64_t e = offsets[d];
        if (!uses<M>(e)) continue;
        const int64_t w = M.walk == Walk::stored ? e : -e;
        if (w < c0 + 1 - r1 || w > c1 - 1 - r0) continue;
        const int64_t lo = std::max(r0 + 1, c0 + 1 - w), hi = std::min(r1, c1 - w);
        if (hi < lo) continue;
        body(e, w, d, lo - 1, hi - 1);
      }
    }
  }
}

// ---- matrix times vector -------------------------------------------------------------

// y(r) += x(q)*t for r = lo..hi, t = alpha*op(a) formed per term from the
// diagonal values at rows vlo.. (contiguous): two rows a vector step.
template <bool Conj>
inline void mv_pass(const cf &alpha, const cf *a, const cf *x, cf *y, int64_t n, bool subtract) {
  const split al(alpha);
  int64_t i = 0;
  for (; i + 2 <= n; i += 2) {
    const __m128 t = mul(al, vconj_if<Conj>(ld2(a + i)));
    const __m128 p = mul(ld2(x + i), t);
    st2(y + i, subtract ? _mm_sub_ps(ld2(y + i), p) : _mm_add_ps(ld2(y + i), p));
  }
  if (i < n) {
    const __m128 t = mul(al, vconj_if<Conj>(ld1(a + i)));
    const __m128 p = mul(ld1(x + i), t);
    st1(y + i, subtract ? _mm_sub_ps(ld1(y + i), p) : _mm_add_ps(ld1(y + i), p));
  }
}

template <Member M>
void mv(const int64_t *m_p, const int64_t *k_p, const cf *alpha_p, const cf *val, const int64_t *ldv_p,
        const int64_t *offsets, const int64_t *ndiag_p, const cf *x, cf *y) {
  const int64_t m = *m_p, ndiag = *ndiag_p, ldv = *ldv_p;
  const cf alpha = *alpha_p;
  if constexpr (M.diag_kind) {
    // y(i) += a(i)*(alpha*x(i)) over every offset-0 diagonal, no blocking.
    if (m <= 0) return;
    for (int64_t d = 0; d < ndiag; ++d) {
      if (offsets[d] != 0) continue;
      const cf *a = val + d * ldv;
      for (int64_t i = 0; i < m; ++i) {
        const cf ai = M.conj_direct ? sconj(a[i]) : a[i];
        y[i] = y[i] + ai * (alpha * x[i]);
      }
    }
    return;
  }
  const int64_t k = *k_p;
  // An empty matrix has no blocks: return before the block counts divide by zero.
  if (m < 1 || k < 1) return;
  if constexpr (M.unit) nuo_l1_caxpy(m, *reinterpret_cast<const nuo_complex8 *>(alpha_p),
                                     reinterpret_cast<const nuo_complex8 *>(x), 1,
                                     reinterpret_cast<nuo_complex8 *>(y), 1);
  sweep<M>(m, k, offsets, ndiag, [&](int64_t e, int64_t w, int64_t d, int64_t lo, int64_t hi) {
    const int64_t n = hi - lo + 1;
    // Values at the rows of the stored positions: r (as stored) or q = r + w.
    const cf *a = val + d * ldv + (M.walk == Walk::stored ? lo : lo + w);
    const bool plain_main = M.main_plain && e == 0;
    if (M.conj_direct && !plain_main)
      mv_pass<true>(alpha, a, x + lo + w, y + lo, n, false);
    else
      mv_pass<false>(alpha, a, x + lo + w, y + lo, n, false);
    if (M.mirror != 0 && e != 0) {
      if (M.conj_mirror)
        mv_pass<true>(alpha, a, x + lo, y + lo + w, n, M.mirror < 0);
      else
        mv_pass<false>(alpha, a, x + lo, y + lo + w, n, M.mirror < 0);
    }
  });
}

// ---- matrix times dense matrix ---------------------------------------------------------

// C(r, c) += s*B(q, c) over the columns first..last (0-based offsets into the
// column range given by cb, cc), then, when mirrored, C(q, c) += or -= s2*B(r, c)
// in the same column step: eight columns a step in pairs, then pairs, then one.
inline void mm_row(int64_t ncols, const cf &s, const cf *brow_q, int64_t ldb, cf *crow_r, int64_t ldc, int mirror,
                   const cf &s2, const cf *brow_r, cf *crow_q) {
  const split sv(s), sm(s2);
  auto pair = [&](int64_t c) {
    const __m128 p = mul(sv, ld2s(brow_q + c * ldb, ldb));
    st2s(crow_r + c * ldc, ldc, _mm_add_ps(ld2s(crow_r + c * ldc, ldc), p));
    if (mirror != 0) {
      const __m128 pm = mul(sm, ld2s(brow_r + c * ldb, ldb));
      const __m128 old = ld2s(crow_q + c * ldc, ldc);
      st2s(crow_q + c * ldc, ldc, mirror > 0 ? _mm_add_ps(old, pm) : _mm_sub_ps(old, pm));
    }
  };
  int64_t c = 0;
  for (; c + 8 <= ncols; c += 8) {
    pair(c);
    pair(c + 2);
    pair(c + 4);
    pair(c + 6);
  }
  for (; c + 2 <= ncols; c += 2) pair(c);
  if (c < ncols) {
    const __m128 p = mul(sv, ld1(brow_q + c * ldb));
    st1(crow_r + c * ldc, _mm_add_ps(ld1(crow_r + c * ldc), p));
    if (mirror != 0) {
      const __m128 pm = mul(sm, ld1(brow_r + c * ldb));
      const __m128 old = ld1(crow_q + c * ldc);
      st1(crow_q + c * ldc, mirror > 0 ? _mm_add_ps(old, pm) : _mm_sub_ps(old, pm));
    }
  }
}

template <Member M>
void mm(const int64_t *first_p, const int64_t *last_p, const int64_t *m_p, const int64_t *k_p, const cf *alpha_p,
        const cf *val, const int64_t *ldv_p, const int64_t *offsets, const int64_t *ndiag_p, const cf *b,
        const int64_t *ldb_p, const cf * /*beta: never read*/, cf *cm, const int64_t *ldc_p) {
  const int64_t first = *first_p, last = *last_p, m = *m_p, ndiag = *ndiag_p;
  const int64_t ldv = *ldv_p, ldb = *ldb_p, ldc = *ldc_p;
  const cf alpha = *alpha_p;
  if (last < first) return;
  const int64_t ncols = last - first + 1;
  const cf *bc = b + (first - 1) * ldb;
  cf *cc = cm + (first - 1) * ldc;
  if constexpr (M.diag_kind) {
    if (m < 1) return;
    for (int64_t d = 0; d < ndiag; ++d) {
      if (offsets[d] != 0) continue;
      const cf *a = val + d * ldv;
      for (int64_t i = 0; i < m; ++i)
        mm_row(ncols, scaled(alpha, a[i], M.conj_direct), bc + i, ldb, cc + i, ldc, 0, cf{}, nullptr, nullptr);
    }
    return;
  }
  const int64_t k = *k_p;
  // An empty matrix has no blocks: return before the block counts divide by zero.
  if (m < 1 || k < 1) return;
  if constexpr (M.unit) {
    for (int64_t col = 0; col < ncols; ++col)
      nuo_l1_caxpy(m, *reinterpret_cast<const nuo_complex8 *>(alpha_p),
                   reinterpret_cast<const nuo_complex8 *>(bc + col * ldb), 1,
                   reinterpret_cast<nuo_complex8 *>(cc + col * ldc), 1);
  }
  sweep<M>(m, k, offsets, ndiag, [&](int64_t e, int64_t w, int64_t d, int64_t lo, int64_t hi) {
    const bool plain_main = M.main_plain && e == 0;
    const int mirror = e != 0 ? M.mirror : 0;
    for (int64_t r = lo; r <= hi; ++r) {
      const int64_t q = r + w;
      const cf a = val[d * ldv + (M.walk == Walk::stored ? r : q)];
      const cf s = scaled(alpha, a, M.conj_direct && !plain_main);
      const cf s2 = mirror != 0 ? scaled(alpha, a, M.conj_mirror) : cf{};
      mm_row(ncols, s, bc + q, ldb, cc + r, ldc, mirror, s2, bc + r, cc + q);
    }
  });
}

}  // namespace nuo::sparse::dia
