// The CSR triangular and diagonal solves (one right-hand side, or a range of
// columns of a dense matrix), written once for both index bases and every
// layout. The exported kernels (csr0/csr_sv_entries.cpp, csr1/csr_sv_entries.cpp)
// are thin instances. Internal header.
//
// Rows are numbered from 1; the column number of stored entry p is
// indx[p] + shift (shift turns zero-based indices, a column offset or a column
// shift into the row numbers of the solution). Row i holds the positions
// [pntrb[i-1] - pntrb[0], pntre[i-1] - pntrb[0]) in storage order.
//
// Diagonal searches never leave the row:
//   forward   the first entry whose column is not below i (the found entry),
//             or none;
//   backward  the last entry whose column is not above i, or none.
// A non-unit or diagonal solve divides by the found entry only when it holds
// column i: a row without stored diagonal divides by zero (the IEEE
// infinities and NaNs a stored zero gives), never by a neighbour or by a value
// past the row. Unit solves never read a diagonal value.
//
// Arithmetic: products and sums in single precision (four rounded products,
// one rounded sum or difference); quotients u/d widened to double, rounded to
// single once (cdiv). Each solve fixes
//   - the order of a row's sum (Sum): plain running sum; pairs of partial
//     sums over blocks of eight, the rest added one by one; or blocks of
//     eight, then the even remainder as one more pair, then the odd one;
//   - the division (Div): a reciprocal 1/d formed once per row and multiplied
//     in, or a true quotient per element;
//   - the column-oriented update (Upd): x[c] - a*x[i], or x[c] + a*(-x[i]).
// The several-column solves skip entries whose column lies outside 1..m, so a
// matrix breaking the input contract never makes them read or write outside
// the solved rows.
#pragma once

#include <climits>
#include <cstdint>

#include "service/service.h"
#include "sparse/common/sparse_common.h"

namespace nuo::sparse::csrsv {

enum class Sum { seq, blk8, blk8pair };
enum class Div { recip, quot };
enum class Upd { sub, addneg };

template <bool C>
inline cf opv(cf a) {
  if constexpr (C) {
    return sconj(a);
  } else {
    return a;
  }
}

// The matrix: values, column numbers (indx + shift) and rows.
struct Mat {
  const cf *val;
  const int64_t *indx;
  csr_rows rows;
  int64_t shift;
  int64_t col(int64_t p) const { return indx[p] + shift; }
  int64_t b(int64_t i) const { return rows.begin(i - 1); }
  int64_t e(int64_t i) const { return rows.end(i - 1); }
  // Forward search in row i: the found position, or e(i) when there is none.
  int64_t fwd(int64_t i) const {
    const int64_t hi = e(i);
    int64_t p = b(i);
    while (p < hi && col(p) < i) ++p;
    return p < hi ? p : hi;
  }
  // Backward search in row i: the found position, or b(i) - 1 when none.
  int64_t bwd(int64_t i) const {
    const int64_t lo = b(i);
    int64_t p = e(i) - 1;
    while (p >= lo && col(p) > i) --p;
    return p;
  }
  // The diagonal value of row i at position p (a search's result): zero when
  // p lies outside the row or holds another column, so a row without stored
  // diagonal divides by zero instead of by a neighbour.
  cf diag(int64_t i, int64_t p) const {
    return (p >= b(i) && p < e(i) && col(p) == i) ? val[p] : cf{0.0f, 0.0f};
  }
};

// Dense operands: element (row i, column j), both counted from 1.
struct Vec {
  cf *x;
  cf &at(int64_t i, int64_t) const { return x[i - 1]; }
};
struct RowMajor {
  cf *b;
  int64_t ld;
  cf &at(int64_t i, int64_t j) const { return b[(i - 1) * ld + (j - 1)]; }
};
struct ColMajor {
  cf *b;
  int64_t ld;
  cf &at(int64_t i, int64_t j) const { return b[(j - 1) * ld + (i - 1)]; }
};

// ---- row sums in the fixed orders ------------------------------------------------------

// Sum of prod(0) ... prod(L-1) in the order S.
template <Sum S, class F>
inline cf row_sum(int64_t L, F prod) {
  const cf zero{0.0f, 0.0f};
  cf s = zero;
  int64_t q = 0;
  if constexpr (S != Sum::seq) {
    const int64_t M = L - L % 8;
    if (M > 0) {
      cf ev = zero, od = zero;
      for (; q < M; q += 2) {
        ev = ev + prod(q);
        od = od + prod(q + 1);
      }
      s = ev + od;
    }
    if constexpr (S == Sum::blk8pair) {
      const int64_t P = (L - M) & ~int64_t{1};
      if (P > 0) {
        cf ev = s, od = zero;
        for (const int64_t end = M + P; q < end; q += 2) {
          ev = ev + prod(q);
          od = od + prod(q + 1);
        }
        s = ev + od;
      }
    }
  }
  for (; q < L; ++q) s = s + prod(q);
  return s;
}

// ---- row walks in blocks that keep the plain order --------------------------------------

// Rows 1..m ascending, in blocks of min(m, H) rows (the last block takes the
// remainder).
template <class F>
inline void rows_up(int64_t m, int64_t H, F f) {
  if (m < 1) return;
  const int64_t h = m < H ? m : H, nb = m / h;
  for (int64_t g = 0; g < nb; ++g) {
    const int64_t hi = g + 1 == nb ? m : (g + 1) * h;
    for (int64_t i = g * h + 1; i <= hi; ++i) f(i);
  }
}

// Rows m..1 descending: the block of the highest rows (with the remainder)
// first, each block from its last row to its first.
template <class F>
inline void rows_down(int64_t m, int64_t H, F f) {
  if (m < 1) return;
  const int64_t h = m < H ? m : H, nb = m / h;
  for (int64_t g = nb - 1; g >= 0; --g) {
    const int64_t lo = g * h + 1, hi = g + 1 == nb ? m : (g + 1) * h;
    for (int64_t i = hi; i >= lo; --i) f(i);
  }
}

// ---- row-oriented substitution -------------------------------------------------------------

// The entries a row-oriented solve sums over, and its diagonal.
struct RowPart {
  int64_t s0, s1;  // summed positions [s0, s1)
  cf d;            // diagonal value as stored (zero when the row stores none)
};

template <bool Lower, bool Unit>
inline RowPart row_part(const Mat &A, int64_t i) {
  const int64_t lo = A.b(i), hi = A.e(i);
  const int64_t p = A.fwd(i);
  const bool found = p < hi;
  RowPart r{0, 0, cf{0.0f, 0.0f}};
  if (!Unit) r.d = A.diag(i, p);
  if constexpr (Lower) {
    r.s0 = lo;
    r.s1 = p;
  } else {
    r.s0 = (found && (!Unit || A.col(p) == i)) ? p + 1 : p;
    r.s1 = hi;
  }
  return r;
}

// Solves op(T) X = B by rows (op as stored or conjugated) on columns j0..j1
// of B: lower triangles rows 1..m in blocks of Hl, upper m..1 in blocks of Hu.
// Check: skip entries whose column lies outside 1..m.
template <bool Lower, bool Unit, bool Conj, Sum S, Div D, bool Check, class Dense>
void row_solve(int64_t m, const Mat &A, const Dense &B, int64_t j0, int64_t j1, int64_t H) {
  auto row = [&](int64_t i) {
    const RowPart rp = row_part<Lower, Unit>(A, i);
    const cf e = opv<Conj>(rp.d);
    cf r{0.0f, 0.0f};
    if constexpr (!Unit && D == Div::recip) r = cdiv(cf{1.0f, 0.0f}, e);
    for (int64_t j = j0; j <= j1; ++j) {
      const cf s = row_sum<S>(rp.s1 - rp.s0, [&](int64_t q) {
        const int64_t p = rp.s0 + q;
        const int64_t c = A.col(p);
        if constexpr (Check) {
          if (c < 1 || c > m) return cf{0.0f, 0.0f};
        }
        return opv<Conj>(A.val[p]) * B.at(c, j);
      });
      const cf t = B.at(i, j) - s;
      if constexpr (Unit) {
        B.at(i, j) = t;
      } else if constexpr (D == Div::recip) {
        B.at(i, j) = r * t;
      } else {
        B.at(i, j) = cdiv(t, e);
      }
    }
  };
  if constexpr (Lower) {
    rows_up(m, H, row);
  } else {
    rows_down(m, H, row);
  }
}

// ---- forward row-oriented solve with an accumulator row ------------------------------------

// acc[j] += a * x[j] over j0..j1 (x elements step apart), two values a vector.
inline void acc_row(cf *acc, const cf &a, const cf *x, int64_t step, int64_t n) {
  const split as(a);
  int64_t j = 0;
  if (step == 1) {
    for (; j + 4 <= n; j += 4) {
      st2(acc + j, _mm_add_ps(ld2(acc + j), mul(as, ld2(x + j))));
      st2(acc + j + 2, _mm_add_ps(ld2(acc + j + 2), mul(as, ld2(x + j + 2))));
    }
    for (; j + 2 <= n; j += 2) st2(acc + j, _mm_add_ps(ld2(acc + j), mul(as, ld2(x + j))));
  } else {
    for (; j + 4 <= n; j += 4) {
      st2(acc + j, _mm_add_ps(ld2(acc + j), mul(as, ld2s(x + j * step, step))));
      st2(acc + j + 2, _mm_add_ps(ld2(acc + j + 2), mul(as, ld2s(x + (j + 2) * step, step))));
    }
  }
  for (; j < n; ++j) st1(acc + j, _mm_add_ps(ld1(acc + j), mul(as, ld1(x + j * step))));
}

// Lower triangle, op as stored or conjugated, on columns first..last of a
// dense B whose row i, column j lies at b[(i-1)*rs + (j-1)*cs]: the sums of all
// columns are gathered at once in a row of n accumulators taken from the
// scratch allocator (8n bytes, alignment 128), released as the last action.
// Without the row (refused, or a range outside 1..n), one column at a time:
// the same operations in the same order, so the same bits.
template <bool Unit, bool Conj>
void lower_multi(int64_t first, int64_t last, int64_t m, int64_t n, const Mat &A, cf *b, int64_t rs, int64_t cs) {
  const int64_t bytes = n > INT64_MAX / 8 ? -1 : 8 * n;
  cf *acc = static_cast<cf *>(nuo_serv_scratch_malloc(bytes, 128));
  if (m >= 1 && last >= first) {
    const int64_t w = last - first + 1;
    if (acc != nullptr && first >= 1 && last <= n) {
      cf *a0 = acc + (first - 1);
      cf *bc = b + (first - 1) * cs;
      rows_up(m, 10000, [&](int64_t i) {
        for (int64_t j = 0; j < w; ++j) a0[j] = cf{0.0f, 0.0f};
        const int64_t lo = A.b(i), p = A.fwd(i);
        for (int64_t q = lo; q < p; ++q) {
          const int64_t c = A.col(q);
          if (c < 1 || c > m) continue;
          acc_row(a0, opv<Conj>(A.val[q]), bc + (c - 1) * rs, cs, w);
        }
        cf *bi = bc + (i - 1) * rs;
        if constexpr (Unit) {
          for (int64_t j = 0; j < w; ++j) bi[j * cs] = bi[j * cs] - a0[j];
        } else {
          const cf d = A.diag(i, p);
          const cf r = cdiv(cf{1.0f, 0.0f}, opv<Conj>(d));
          const split rv(r);
          int64_t j = 0;
          if (cs == 1) {
            for (; j + 2 <= w; j += 2) st2(bi + j, mul(rv, _mm_sub_ps(ld2(bi + j), ld2(a0 + j))));
          }
          for (; j < w; ++j) bi[j * cs] = r * (bi[j * cs] - a0[j]);
        }
      });
    } else {
      for (int64_t j = first; j <= last; ++j) {
        if (rs == 1) {
          row_solve<true, Unit, Conj, Sum::seq, Div::recip, true>(m, A, ColMajor{b, cs}, j, j, 10000);
        } else {
          row_solve<true, Unit, Conj, Sum::seq, Div::recip, true>(m, A, RowMajor{b, rs}, j, j, 10000);
        }
      }
    }
  }
  if (acc != nullptr) nuo_serv_scratch_free(acc);
}

// ---- column-oriented substitution ---------------------------------------------------------

// Solves op(T) X = B for op transposed or conjugate-transposed: row i of A is
// column i of op(T). Lower triangles walk rows m..1 with the backward search
// (blocks of Hl, 0 for none), upper triangles 1..m with the forward search in
// blocks of Hu. Each solved element is pushed into the rows its entries name,
// one entry after the other (so repeated columns each count).
template <bool Lower, bool Unit, bool Conj, Upd U, bool Check, class Dense>
void col_solve(int64_t m, const Mat &A, const Dense &B, int64_t j0, int64_t j1, int64_t Hu) {
  auto row = [&](int64_t i) {
    const int64_t lo = A.b(i), hi = A.e(i);
    int64_t s0, s1;  // scattered positions [s0, s1)
    bool found;
    int64_t p;
    if constexpr (Lower) {
      p = A.bwd(i);
      found = p >= lo;
      s0 = lo;
      if (!found) {
        s1 = lo;
      } else if (Unit) {
        s1 = A.col(p) == i ? p : p + 1;
      } else {
        s1 = p;
      }
    } else {
      p = A.fwd(i);
      found = p < hi;
      s0 = (found && (!Unit || A.col(p) == i)) ? p + 1 : p;
      s1 = hi;
    }
    const cf e = opv<Conj>(Unit ? cf{0.0f, 0.0f} : A.diag(i, p));
    for (int64_t j = j0; j <= j1; ++j) {
      cf x = B.at(i, j);
      if constexpr (!Unit) {
        x = cdiv(x, e);
        B.at(i, j) = x;
      }
      const cf t = sneg(x);
      auto upd = [&](int64_t q) {
        const int64_t c = A.col(q);
        if constexpr (Check) {
          if (c < 1 || c > m) return;
        }
        cf &y = B.at(c, j);
        if constexpr (U == Upd::sub) {
          y = y - opv<Conj>(A.val[q]) * x;
        } else {
          y = y + opv<Conj>(A.val[q]) * t;
        }
      };
      if constexpr (Lower) {
        for (int64_t q = s1 - 1; q >= s0; --q) upd(q);
      } else {
        for (int64_t q = s0; q < s1; ++q) upd(q);
      }
    }
  };
  if constexpr (Lower) {
    for (int64_t i = m; i >= 1; --i) row(i);
  } else {
    rows_up(m, Hu, row);
  }
}

// ---- diagonal solves -------------------------------------------------------------------------

// B(i, j) := (alpha / op(d_i)) * B(i, j), d_i found by the forward search;
// the factor is formed once per row.
template <bool Conj, class Dense>
void diag_solve(int64_t m, const cf &alpha, const Mat &A, const Dense &B, int64_t j0, int64_t j1) {
  for (int64_t i = 1; i <= m; ++i) {
    const int64_t p = A.fwd(i);
    if (j1 < j0) continue;
    const cf q = cdiv(alpha, opv<Conj>(A.diag(i, p)));
    for (int64_t j = j0; j <= j1; ++j) B.at(i, j) = q * B.at(i, j);
  }
}

}  // namespace nuo::sparse::csrsv
