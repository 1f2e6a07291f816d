// The single-complex COO kernels, each family written once as a template over
// its combination; the exported names (coo_mv_entries.cpp, coo_mm_entries.cpp)
// are thin instances listed in coo_list.h. Internal header.
//
// Storage: entry p (counted from 1) is (rowind[p-1], colind[p-1], val[p-1]);
// the stored indices count from Base (0 or 1). Entries may repeat and come in
// any order; each contributes on its own, in increasing entry order. An entry
// outside the part of the matrix a member uses is skipped.
//
// Kinds (the lower members; upper members mirror the triangle test):
//   general    every entry
//   diag       r = c only
//   tri        r >= c (non-unit) or r > c (unit)
//   sym, herm  r > c mirrored (herm mirrors the conjugate), r = c once (non-unit)
//   antisym    r > c, mirrored with the opposite sign; the diagonal is zero
// Unit members skip stored diagonal entries and add the identity's term
// alpha*x (or alpha*B) over the first m rows after the entries.
//
// Groupings of the triple product, fixed by the kernel contracts:
//   mv:  U1 y[r] += (alpha*w)*x[c]       general, diag, tri non-unit
//        U2 y[r] += w*(alpha*x[c])       tri unit, sym, herm, antisym
//        mirrors form their own alpha*x[r]: M+ adds w*(..), MH conj(v)*(..),
//        M- subtracts w*(..); D y[r] += (alpha*w)*x[r] (sym, herm diagonal)
//   mm:  (alpha*v)*B    general, diag, tri non-unit, antisym (both updates),
//                       sym and herm diagonal
//        v*(alpha*B)    tri unit, sym and herm off-diagonal (herm: conj(v)
//                       in the mirrored update)
// w is v, or conj(v) in conjugated members. Subtracting updates compute
// old - product.
#pragma once

#include <cstdint>

#include "sparse/common/sparse_common.h"

namespace nuo::sparse::coo {

enum class Kind { general, diag, tri, sym, herm, antisym };
enum class Tri { none, lower, upper };

// One member's combination, as the lists give it.
struct Combo {
  Kind kind;
  Tri tri;
  bool unit;
  bool conj;
};

// Strictly inside the member's triangle (r > c for lower, r < c for upper).
template <Tri T>
inline bool strict(int64_t r, int64_t c) {
  return T == Tri::lower ? r > c : r < c;
}

// ============================== matrix times vector =================================

// y := y + alpha*op(A)*x over entries first..last (Whole: 1..nnz). Indices
// count from Base; element i of a vector is x[i - Base].
template <int Base, Kind K, Tri T, bool U, bool C, bool Whole>
void mv(const int64_t *first, const int64_t *last, const int64_t *m, const cf *alpha, const cf *val,
        const int64_t *rowind, const int64_t *colind, const int64_t *nnz, const cf *x, cf *y) {
  const int64_t p0 = Whole ? 1 : *first;
  const int64_t p1 = Whole ? *nnz : *last;
  const cf *xb = x - Base;
  cf *yb = y - Base;
  if constexpr (K == Kind::general || K == Kind::diag || K == Kind::tri) {
    // Kinds without a mirror update only y[r]: a run of entries on one row
    // keeps y[r] in a register and stores it when the row changes. The
    // additions are the same, in the same order.
    if (p0 <= p1) {
      const split a(*alpha);
      int64_t cur = rowind[p0 - 1];
      __m128 acc = ld1(yb + cur);
      for (int64_t p = p0; p <= p1; ++p) {
        const int64_t r = rowind[p - 1], c = colind[p - 1];
        bool use;
        if constexpr (K == Kind::general) {
          use = true;
        } else if constexpr (K == Kind::diag) {
          use = r == c;
        } else if constexpr (U) {
          use = strict<T>(r, c);
        } else {
          use = r == c || strict<T>(r, c);
        }
        if (!use) continue;
        if (r != cur) {
          st1(yb + cur, acc);
          cur = r;
          acc = ld1(yb + r);
        }
        const __m128 w = vconj_if<C>(ld1(val + p - 1));
        if constexpr (K == Kind::tri && U) {
          acc = _mm_add_ps(acc, mul(w, mul(a, ld1(xb + c))));  // U2
        } else {
          acc = _mm_add_ps(acc, mul(mul(a, w), ld1(xb + c)));  // U1
        }
      }
      st1(yb + cur, acc);
    }
  } else if (p0 <= p1) {
    const split a(*alpha);
    for (int64_t p = p0; p <= p1; ++p) {
      const int64_t r = rowind[p - 1], c = colind[p - 1];
      // U1 (and D with c = r): (alpha*w)*x[c].
      auto u1 = [&](int64_t cc) {
        const __m128 w = vconj_if<C>(ld1(val + p - 1));
        st1(yb + r, _mm_add_ps(ld1(yb + r), mul(mul(a, w), ld1(xb + cc))));
      };
      // U2, then the mirror of kind K (none for tri).
      auto u2_mirror = [&]() {
        const __m128 v = ld1(val + p - 1);
        const __m128 w = vconj_if<C>(v);
        st1(yb + r, _mm_add_ps(ld1(yb + r), mul(w, mul(a, ld1(xb + c)))));
        if constexpr (K == Kind::sym) {
          st1(yb + c, _mm_add_ps(ld1(yb + c), mul(w, mul(a, ld1(xb + r)))));
        } else if constexpr (K == Kind::herm) {
          st1(yb + c, _mm_add_ps(ld1(yb + c), mul(vconj(v), mul(a, ld1(xb + r)))));
        } else if constexpr (K == Kind::antisym) {
          st1(yb + c, _mm_sub_ps(ld1(yb + c), mul(w, mul(a, ld1(xb + r)))));
        }
      };
      if constexpr (K == Kind::general) {
        u1(c);
      } else if constexpr (K == Kind::diag) {
        if (r == c) u1(c);
      } else if constexpr (K == Kind::tri) {
        if constexpr (U) {
          if (strict<T>(r, c)) u2_mirror();
        } else {
          if (r == c || strict<T>(r, c)) u1(c);
        }
      } else if constexpr (K == Kind::antisym) {
        if (strict<T>(r, c)) u2_mirror();
      } else {  // sym, herm
        if (strict<T>(r, c)) {
          u2_mirror();
        } else if (!U && r == c) {
          u1(r);
        }
      }
    }
  }
  if constexpr (U) {
    const int64_t n = *m;
    if (n > 0) axpy_run(n, split(*alpha), x, 1, y, 1);
  }
}

// The diagonal unit member: y[i] += alpha*x[i], i < m, through the level-1
// axpy (which adds nothing when alpha is zero).
void mv_diag_unit(const int64_t *m, const cf *alpha, const cf *x, cf *y);

// ============================== matrix times dense matrix ===========================

// Dense operand addressing: Base 0 kernels take B and C by rows (element
// (x, j) at x*ld + j), Base 1 kernels by columns (at j*ld + x); rows and
// columns here count from 0.
template <bool RowMajor>
struct dense {
  static int64_t at(int64_t x, int64_t j, int64_t ld) { return RowMajor ? x * ld + j : j * ld + x; }
  // Stride between the elements of adjacent columns of one row.
  static int64_t col_step(int64_t ld) { return RowMajor ? 1 : ld; }
  // Stride between the elements of adjacent rows of one column.
  static int64_t row_step(int64_t ld) { return RowMajor ? ld : 1; }
};

// W adjacent columns (W = 1 or 2) of one row, as one vector.
template <int W, bool RowMajor>
struct group {
  static __m128 load(const cf *p, int64_t ld) {
    if constexpr (W == 1) {
      return ld1(p);
    } else if constexpr (RowMajor) {
      return ld2(p);
    } else {
      return ld2s(p, ld);
    }
  }
  static void store(cf *p, int64_t ld, __m128 v) {
    if constexpr (W == 1) {
      st1(p, v);
    } else if constexpr (RowMajor) {
      st2(p, v);
    } else {
      st2s(p, ld, v);
    }
  }
};

// One entry's values, prepared once: v (conjugated in conjugated members),
// alpha*v and conj(v), each duplicated into both halves.
struct entry_vals {
  __m128 v, av, cv;
};

template <bool C>
inline entry_vals prepare(const split &a, const cf *pv) {
  const __m128 raw = dup1(ld1(pv));
  const __m128 v = vconj_if<C>(raw);
  return {v, mul(a, v), vconj(raw)};
}

// Applies one entry (row r, column q, counted from 0) to the W columns of the
// range that start at column j, by the rule of the member's kind.
template <Kind K, Tri T, bool U, bool RowMajor, int W>
inline void mm_entry(int64_t r, int64_t q, const entry_vals &e, const split &a, const cf *b, int64_t ldb,
                     cf *c, int64_t ldc, int64_t j) {
  using D = dense<RowMajor>;
  using G = group<W, RowMajor>;
  // C[x] += s*B[y], s = alpha*v formed first.
  auto add_av = [&](int64_t x, int64_t y) {
    cf *pc = c + D::at(x, j, ldc);
    G::store(pc, ldc, _mm_add_ps(G::load(pc, ldc), mul(e.av, G::load(b + D::at(y, j, ldb), ldb))));
  };
  // C[x] += s*(alpha*B[y]).
  auto add_v_ab = [&](int64_t x, int64_t y, __m128 s) {
    cf *pc = c + D::at(x, j, ldc);
    const __m128 ab = mul(a, G::load(b + D::at(y, j, ldb), ldb));
    G::store(pc, ldc, _mm_add_ps(G::load(pc, ldc), mul(s, ab)));
  };
  if constexpr (K == Kind::general) {
    add_av(r, q);
  } else if constexpr (K == Kind::diag) {
    if (r == q) add_av(r, r);
  } else if constexpr (K == Kind::tri) {
    if constexpr (U) {
      if (strict<T>(r, q)) add_v_ab(r, q, e.v);
    } else {
      if (r == q || strict<T>(r, q)) add_av(r, q);
    }
  } else if constexpr (K == Kind::antisym) {
    if (strict<T>(r, q)) {
      add_av(r, q);
      cf *pc = c + D::at(q, j, ldc);
      G::store(pc, ldc, _mm_sub_ps(G::load(pc, ldc), mul(e.av, G::load(b + D::at(r, j, ldb), ldb))));
    }
  } else {  // sym, herm
    if (strict<T>(r, q)) {
      add_v_ab(q, r, K == Kind::herm ? e.cv : e.v);
      add_v_ab(r, q, e.v);
    } else if (!U && r == q) {
      add_av(r, r);
    }
  }
}

// C := beta*C + alpha*op(A)*B over columns first..last (counted from 1).
// Base 0: B and C by rows, indices from 0; Base 1: by columns, indices from 1.
template <int Base, Kind K, Tri T, bool U, bool C>
void mm(const int64_t *first, const int64_t *last, const int64_t *m, const int64_t *k, const cf *alpha,
        const cf *val, const int64_t *rowind, const int64_t *colind, const int64_t *nnz, const cf *b,
        const int64_t *ldb_p, cf *c, const int64_t *ldc_p, const cf *beta) {
  constexpr bool RM = Base == 0;
  using D = dense<RM>;
  const int64_t f = *first - 1, l = *last - 1;  // columns counted from 0
  if (l < f) return;
  const int64_t n = l - f + 1;
  const int64_t ldb = *ldb_p, ldc = *ldc_p;

  // Beta step over rows 0..R-1 of the range, along the contiguous direction.
  const int64_t R = K == Kind::tri ? *k : *m;
  if (R > 0) {
    const cf bt = *beta;
    if constexpr (RM) {
      for (int64_t x = 0; x < R; ++x) scale_run(c + x * ldc + f, n, bt);
    } else {
      for (int64_t j = f; j <= l; ++j) scale_run(c + j * ldc, R, bt);
    }
  }

  const split a(*alpha);
  const int64_t ne = K == Kind::diag && U ? 0 : *nnz;
  auto row_of = [&](int64_t p) { return rowind[p] - Base; };
  auto col_of = [&](int64_t p) { return colind[p] - Base; };

  if constexpr (U) {
    // Column by column: one pass over the entries, then the unit term down the
    // column.
    const int64_t rows = *m;
    for (int64_t j = f; j <= l; ++j) {
      if constexpr (K != Kind::diag) {
        for (int64_t p = 0; p < ne; ++p) {
          const entry_vals e = prepare<C>(a, val + p);
          mm_entry<K, T, U, RM, 1>(row_of(p), col_of(p), e, a, b, ldb, c, ldc, j);
        }
      }
      if (rows > 0) {
        axpy_run(rows, a, b + D::at(0, j, ldb), D::row_step(ldb), c + D::at(0, j, ldc), D::row_step(ldc));
      }
    }
    return;
  } else if constexpr (RM) {
    // Entry by entry; for each entry the range, two columns a step, then one.
    for (int64_t p = 0; p < ne; ++p) {
      const int64_t r = row_of(p), q = col_of(p);
      const entry_vals e = prepare<C>(a, val + p);
      int64_t j = f;
      for (; j + 2 <= l + 1; j += 2) mm_entry<K, T, U, RM, 2>(r, q, e, a, b, ldb, c, ldc, j);
      if (j <= l) mm_entry<K, T, U, RM, 1>(r, q, e, a, b, ldb, c, ldc, j);
    }
  } else {
    // One pass over the entries for each pair of adjacent columns; an odd last
    // column takes a pass of its own.
    auto pass = [&]<int W>(int64_t j) {
      if constexpr (K == Kind::general) {
        if (ne > 2 * *m) {
          // Paired scheme: entries (0, 1), (2, 3), ...; a pair on one row
          // updates it once with both products, C + (p0 + p1).
          using G = group<W, RM>;
          const int64_t pairs = ne / 2;
          for (int64_t i = 0; i < pairs; ++i) {
            const int64_t p = 2 * i;
            const int64_t r0 = row_of(p), r1 = row_of(p + 1);
            const entry_vals e0 = prepare<C>(a, val + p), e1 = prepare<C>(a, val + p + 1);
            if (r0 == r1) {
              cf *pc = c + D::at(r0, j, ldc);
              const __m128 t0 = mul(e0.av, G::load(b + D::at(col_of(p), j, ldb), ldb));
              const __m128 t1 = mul(e1.av, G::load(b + D::at(col_of(p + 1), j, ldb), ldb));
              G::store(pc, ldc, _mm_add_ps(G::load(pc, ldc), _mm_add_ps(t0, t1)));
            } else {
              mm_entry<K, T, U, RM, W>(r0, col_of(p), e0, a, b, ldb, c, ldc, j);
              mm_entry<K, T, U, RM, W>(r1, col_of(p + 1), e1, a, b, ldb, c, ldc, j);
            }
          }
          return;  // the odd last entry follows over the whole range
        }
      }
      for (int64_t p = 0; p < ne; ++p) {
        const entry_vals e = prepare<C>(a, val + p);
        mm_entry<K, T, U, RM, W>(row_of(p), col_of(p), e, a, b, ldb, c, ldc, j);
      }
    };
    int64_t j = f;
    for (; j + 2 <= l + 1; j += 2) pass.template operator()<2>(j);
    if (j <= l) pass.template operator()<1>(j);
    if constexpr (K == Kind::general) {
      if (ne > 2 * *m && (ne & 1)) {
        const int64_t p = ne - 1;
        const entry_vals e = prepare<C>(a, val + p);
        int64_t jj = f;
        for (; jj + 2 <= l + 1; jj += 2) mm_entry<K, T, U, RM, 2>(row_of(p), col_of(p), e, a, b, ldb, c, ldc, jj);
        if (jj <= l) mm_entry<K, T, U, RM, 1>(row_of(p), col_of(p), e, a, b, ldb, c, ldc, jj);
      }
    }
  }
}

// The row-buffered one-based general product (coo_rowbuf.cpp): work := B by
// rows, acc += alpha*A*work over columns first..last, work := acc by columns.
void mm_general_rowbuf(const int64_t *first, const int64_t *last, const int64_t *m, const int64_t *k,
                       const cf *alpha, const cf *val, const int64_t *rowind, const int64_t *colind,
                       const int64_t *nnz, const cf *b, const int64_t *ldb, cf *work, cf *acc);

}  // namespace nuo::sparse::coo
