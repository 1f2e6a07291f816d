// Complex triangular packed multiply (ctpmv, ztpmv: x := op(A)*x) and solve
// (ctpsv, ztpsv: op(A)*x = b), in place, op(A) = A, A^T or A^H.
//
// Letters in both cases: uplo "U" upper, else lower; trans "N" no transpose,
// "T" transpose, else conjugate transpose (every element of A conjugated on
// use, the diagonal included); diag "N" non-unit, else unit (never read).
// Columns go in blocks of four with fixed in-block sums; every parenthesised
// sum in the comments below is evaluated as written.
//   ctpmv: no transpose, upper: four-column blocks from column 1 with unit
//     stride, column pairs on the strided path; lower: blocks from column n;
//     transposed forms: sums seeded by the diagonal term, rows outside the
//     block in a two-lane tail (first and second row of each pair in two
//     partial sums), upper unit stride with its own in-block orders.
//   ztpmv: blocks in sweep order for every increment, one running sum per
//     column, in-block orders by triangle, path and diagonal.
//   ctpsv, ztpsv: blocks of four (ztpsv: unit stride only, plain column steps
//     otherwise); the transposed block sums of ctpsv run in two lanes.
// Divisions use cdiv (complex float in double, complex double in extended
// precision). No element of x is compared with zero.
#include "blas/level2/band/band_common.h"
#include "blas/level2/level2.h"
#include "blas/level2/tri_common.h"

namespace {

using namespace nuo::bp;

// View of one packed triangle and the vector it acts on, built once per call by make. Neither ap
// nor xv is owned, and results are written through xv even though the view is passed as const.
template <class R>
struct Pk {
  using T = cx<R>;
  // One triangle stored column after column without gaps, so n(n+1)/2 elements in total.
  const T *ap;
  int64_t n;
  bool upper, nounit, cj;
  // Address of logical element 0, not necessarily the lowest address in use: with a negative inc
  // the later elements lie below it.
  T *xv;
  int64_t inc;
  // Returns p with p[i] = A(i,j) for full-matrix row i. Lower column j stores rows j..n-1, so the
  // pointer is set back by j: with n = 4, column 2 starts at offset 4 + 3 = 7, the formula gives
  // 2*5/2 = 5, and p[2] lands on 7. The halving is exact because j and 2n-j-1 have opposite
  // parity. Index p only with rows inside the stored triangle.
  const T *col(int64_t j) const { return upper ? ap + j * (j + 1) / 2 : ap + j * (2 * n - j - 1) / 2; }
  T A(int64_t i, int64_t j) const { return col(j)[i]; }
  T op(T v) const { return cj ? conj(v) : v; }
  T &X(int64_t i) const { return xv[i * inc]; }
};

// ---- ctpmv ---------------------------------------------------------------------
void ctpmv(const Pk<float> &P, bool trans) {
  using T = c8;
  // nb columns go in blocks of four and m are left over; n = 7 gives nb = 4 and m = 3. The upper
  // no-transpose sweep leaves the last m columns, the lower one the first m.
  const int64_t n = P.n, nb = n / 4 * 4, m = n % 4;
  const bool unit = P.inc == 1;
  auto X = [&](int64_t i) -> T & { return P.X(i); };
  if (!trans) {
    // p(i,j) = A(i,j)*x(j) with x(j) the input value v.
    auto d = [&](int64_t j, T v) { return P.nounit ? P.A(j, j) * v : v; };
    // Column j of an upper triangle changes rows 0..j only, so an ascending sweep still finds the
    // input value in x(j) when it gets there.
    if (P.upper && unit) {
      for (int64_t j0 = 0; j0 < nb; j0 += 4) {
        // The four inputs are copied first because the in-block rows below overwrite them while
        // later rows still need them.
        const T v0 = X(j0), v1 = X(j0 + 1), v2 = X(j0 + 2), v3 = X(j0 + 3);
        const T *a0 = P.col(j0), *a1 = P.col(j0 + 1), *a2 = P.col(j0 + 2), *a3 = P.col(j0 + 3);
        // Rows above the block already hold their partial results; the four products are summed
        // first and then added in one update. Regrouping them would change the rounding.
        for (int64_t i = 0; i < j0; ++i) {
          const T t = ((a0[i] * v0 + a1[i] * v1) + a2[i] * v2) + a3[i] * v3;
          X(i) = t + X(i);
        }
        X(j0) = ((a1[j0] * v1 + a2[j0] * v2) + a3[j0] * v3) + d(j0, v0);
        X(j0 + 1) = (d(j0 + 1, v1) + a2[j0 + 1] * v2) + a3[j0 + 1] * v3;
        X(j0 + 2) = d(j0 + 2, v2) + a3[j0 + 2] * v3;
        X(j0 + 3) = d(j0 + 3, v3);
      }
    } else if (P.upper) {
      // nb is a multiple of four, so pairs cover columns 0..nb-1 exactly and the leftover loop
      // below serves both upper paths.
      for (int64_t j = 0; j < nb; j += 2) {
        const T v0 = X(j), v1 = X(j + 1);
        const T *a0 = P.col(j), *a1 = P.col(j + 1);
        for (int64_t i = 0; i < j; ++i) X(i) = (a0[i] * v0 + a1[i] * v1) + X(i);
        X(j) = d(j, v0) + a1[j] * v1;
        X(j + 1) = d(j + 1, v1);
      }
    }
    if (P.upper) {
      // Last m columns, one at a time. The input x(j) is held in t, and row j itself is replaced
      // by its diagonal term, since no earlier column has added to it.
      for (int64_t j = nb; j < n; ++j) {
        const T t = X(j);
        const T *a = P.col(j);
        for (int64_t i = 0; i < j; ++i) X(i) = X(i) + a[i] * t;
        X(j) = d(j, t);
      }
      return;
    }
    // Lower columns change rows j..n-1, so the sweep runs downwards to keep unread inputs intact.
    // With n = 7 the one block starts at 3 and columns 2, 1, 0 follow; with n below 4, j0 starts
    // negative and no block runs.
    for (int64_t j0 = n - 4; j0 >= m; j0 -= 4) {
      const T v0 = X(j0), v1 = X(j0 + 1), v2 = X(j0 + 2), v3 = X(j0 + 3);
      const T *a0 = P.col(j0), *a1 = P.col(j0 + 1), *a2 = P.col(j0 + 2), *a3 = P.col(j0 + 3);
      for (int64_t i = j0 + 4; i < n; ++i) {
        const T t = ((a0[i] * v0 + a1[i] * v1) + a2[i] * v2) + a3[i] * v3;
        X(i) = t + X(i);
      }
      X(j0 + 3) = ((a0[j0 + 3] * v0 + a1[j0 + 3] * v1) + a2[j0 + 3] * v2) + d(j0 + 3, v3);
      X(j0 + 2) = (a0[j0 + 2] * v0 + a1[j0 + 2] * v1) + d(j0 + 2, v2);
      X(j0 + 1) = a0[j0 + 1] * v0 + d(j0 + 1, v1);
      X(j0) = d(j0, v0);
    }
    for (int64_t j = m - 1; j >= 0; --j) {
      const T t = X(j);
      const T *a = P.col(j);
      for (int64_t i = j + 1; i < n; ++i) X(i) = X(i) + a[i] * t;
      X(j) = d(j, t);
    }
    return;
  }
  // Transposed: p(i,j) = op(A(i,j))*x(i), input values throughout.
  auto p = [&](int64_t i, int64_t j) { return P.op(P.A(i, j)) * X(i); };
  auto d = [&](int64_t j) { return P.nounit ? p(j, j) : X(j); };
  // Continues s with cnt terms of column j, starting at row r0 and stepping by dir (1 down the
  // column, -1 up it). The direction decides which rows share a partial sum.
  auto tail = [&](T s, int64_t j, int64_t r0, int64_t cnt, int64_t dir) {
    return lane_scheme<2, C2, false>(s, cnt, [&](int64_t q) { return p(r0 + dir * q, j); });
  };
  if (!P.upper) {
    for (int64_t j = 0; j < n; ++j) {
      // Last row summed in order before the lanes take over. With n = 10 and j = 5, r = 7: rows 6
      // and 7 are added singly and the tail gets the 2 rows from 8. A leftover column has r = j,
      // so its whole sum goes to the tail.
      const int64_t r = j < nb ? j / 4 * 4 + 3 : j;
      T s = d(j);
      for (int64_t i = j + 1; i <= r; ++i) s = s + p(i, j);
      X(j) = tail(s, j, r + 1, n - 1 - r, 1);
    }
    return;
  }
  if (!unit) {
    // Descending, because x(j) needs rows 0..j as input and those are stored later.
    for (int64_t j = n - 1; j >= 0; --j) {
      // Blocks are aligned to m, not to 0. With n = 10, m = 2 and j = 8, j0 = 2 + 6/4*4 = 6: rows
      // 6..8 are summed here, and the tail takes rows 5 down to 0.
      const int64_t j0 = j >= m ? m + (j - m) / 4 * 4 : j;
      T s;
      // Non-unit sums start at the block's first row and meet the diagonal last; unit sums start
      // from x(j) and stop before the diagonal, so that element is not read.
      if (P.nounit) {
        s = p(j0, j);
        for (int64_t i = j0 + 1; i <= j; ++i) s = s + p(i, j);
      } else {
        s = X(j);
        for (int64_t i = j0; i < j; ++i) s = s + p(i, j);
      }
      X(j) = tail(s, j, j0 - 1, j0, -1);
    }
    return;
  }
  for (int64_t j0 = n - 4; j0 >= m; j0 -= 4) {
    T s[4];
    // Sums over the rows above the block start from zero here, since the diagonal term is joined
    // later in a different place for each column.
    for (int q = 0; q < 4; ++q) s[q] = tail(T{}, j0 + q, 0, j0, 1);
    const int64_t j = j0 + 3;
    const T x0 = s[0] + d(j0);
    const T x1 = (s[1] + d(j0 + 1)) + p(j0, j0 + 1);
    const T x2 = ((p(j0 + 1, j0 + 2) + d(j0 + 2)) + s[2]) + p(j0, j0 + 2);
    T x3;
    // The three branches add the same five terms, namely the outside sum, three in-block products
    // and the diagonal term. Only the grouping differs, and that fixes the rounding.
    if (!P.nounit)
      x3 = (((X(j) + p(j0 + 1, j)) + p(j0 + 2, j)) + p(j0, j)) + s[3];
    else if (!P.cj)
      x3 = s[3] + ((p(j0, j) + p(j0 + 2, j)) + (p(j0 + 1, j) + p(j, j)));
    else
      x3 = (((p(j0 + 1, j) + p(j0 + 2, j)) + p(j, j)) + p(j0, j)) + s[3];
    // Stored only after x3 is formed: x1, x2 and x3 read the block's earlier rows through p and
    // need their input values.
    X(j0) = x0;
    X(j0 + 1) = x1;
    X(j0 + 2) = x2;
    X(j0 + 3) = x3;
  }
  // The first m columns, again descending, each with the rows above it as a tail seeded by the
  // diagonal term.
  for (int64_t j = m - 1; j >= 0; --j) X(j) = tail(d(j), j, 0, j, 1);
}

// ---- ztpmv ---------------------------------------------------------------------
void ztpmv(const Pk<double> &P, bool trans) {
  using T = c16;
  const int64_t n = P.n, q = n / 4, r = n % 4;
  const bool unit = P.inc == 1;
  auto X = [&](int64_t i) -> T & { return P.X(i); };
  // Without transpose cj is false, so op leaves the diagonal element as it is and one helper
  // serves both forms.
  auto tdiag = [&](int64_t c, T v) { return P.nounit ? P.op(P.A(c, c)) * v : v; };
  // Picks the direction in which a column's x(j) is read before anything overwrites it: upper A
  // and transposed lower A go up, the other two go down.
  const bool ascending = trans ? !P.upper : P.upper;
  for (int64_t b = 0; b < q; ++b) {
    // With n = 10 the blocks start at 0 and 4 going up, leaving columns 8 and 9, or at 6 and 2
    // going down, leaving 1 and 0.
    const int64_t c1 = ascending ? 4 * b : n - 4 - 4 * b;
    const int64_t c[4] = {c1, c1 + 1, c1 + 2, c1 + 3};
    const T v[4] = {X(c[0]), X(c[1]), X(c[2]), X(c[3])};
    T t[4];
    for (int k = 0; k < 4; ++k) t[k] = tdiag(c[k], v[k]);
    const int64_t o0 = P.upper ? 0 : c1 + 4, o1 = P.upper ? c1 : n;  // outside rows o0..o1-1
    if (!trans) {
      // Indices are positions within the block. The product takes the column's input v[l], whereas
      // Q in the transposed branch takes the row's input v[k].
      auto Pm = [&](int k, int l) { return P.A(c[k], c[l]) * v[l]; };
      const T *a[4] = {P.col(c[0]), P.col(c[1]), P.col(c[2]), P.col(c[3])};
      for (int64_t i = o0; i < o1; ++i)
        X(i) = (((a[0][i] * v[0] + a[1][i] * v[1]) + a[2][i] * v[2]) + a[3][i] * v[3]) + X(i);
      T nx[4];
      if (P.upper) {
        nx[0] = unit ? ((Pm(0, 1) + Pm(0, 2)) + Pm(0, 3)) + t[0] : ((t[0] + Pm(0, 1)) + Pm(0, 2)) + Pm(0, 3);
        nx[1] = (t[1] + Pm(1, 2)) + Pm(1, 3);
        nx[2] = t[2] + Pm(2, 3);
        nx[3] = t[3];
      } else {
        nx[0] = t[0];
        nx[1] = Pm(1, 0) + t[1];
        nx[2] = (Pm(2, 0) + Pm(2, 1)) + t[2];
        if (!unit)
          nx[3] = ((Pm(3, 0) + Pm(3, 1)) + Pm(3, 2)) + t[3];
        else if (P.nounit)
          nx[3] = ((Pm(3, 1) + Pm(3, 2)) + t[3]) + Pm(3, 0);
        else
          nx[3] = ((Pm(3, 1) + Pm(3, 2)) + Pm(3, 0)) + t[3];
      }
      for (int k = 0; k < 4; ++k) X(c[k]) = nx[k];
    } else {
      auto Q = [&](int k, int l) { return P.op(P.A(c[k], c[l])) * v[k]; };
      T s[4];
      // The branches below sum the same terms for a given triangle; only the order of addition
      // changes with stride and diagonal kind.
      if (!P.upper) {
        s[0] = ((t[0] + Q(1, 0)) + Q(2, 0)) + Q(3, 0);
        s[1] = (t[1] + Q(2, 1)) + Q(3, 1);
        s[2] = t[2] + Q(3, 2);
        s[3] = t[3];
      } else if (!unit && P.nounit) {
        s[0] = t[0];
        s[1] = Q(0, 1) + t[1];
        s[2] = (Q(0, 2) + Q(1, 2)) + t[2];
        s[3] = ((Q(0, 3) + Q(1, 3)) + Q(2, 3)) + t[3];
      } else if (!unit) {
        s[0] = t[0];
        s[1] = t[1] + Q(0, 1);
        s[2] = (t[2] + Q(0, 2)) + Q(1, 2);
        s[3] = ((t[3] + Q(0, 3)) + Q(1, 3)) + Q(2, 3);
      } else if (P.nounit) {
        s[0] = t[0];
        s[1] = t[1] + Q(0, 1);
        s[2] = (t[2] + Q(1, 2)) + Q(0, 2);
        s[3] = ((Q(1, 3) + Q(2, 3)) + t[3]) + Q(0, 3);
      } else {
        s[0] = t[0];
        s[1] = t[1] + Q(0, 1);
        s[2] = (t[2] + Q(1, 2)) + Q(0, 2);
        s[3] = ((t[3] + Q(1, 3)) + Q(2, 3)) + Q(0, 3);
      }
      const T *a[4] = {P.col(c[0]), P.col(c[1]), P.col(c[2]), P.col(c[3])};
      // These rows lie ahead of the sweep and still hold inputs. One read of x(i) feeds the four
      // column sums.
      for (int64_t i = o0; i < o1; ++i) {
        const T xi = X(i);
        for (int k = 0; k < 4; ++k) s[k] = s[k] + P.op(a[k][i]) * xi;
      }
      for (int k = 0; k < 4; ++k) X(c[k]) = s[k];
    }
  }
  // The r columns left at the end of the sweep, plain steps.
  for (int64_t e = 0; e < r; ++e) {
    // Continues where the blocks stopped, in the same direction: for n = 10, columns 8, 9 or 1, 0.
    const int64_t j = ascending ? n - r + e : r - 1 - e;
    const T *a = P.col(j);
    const int64_t i0 = P.upper ? 0 : j + 1, i1 = P.upper ? j : n;
    if (!trans) {
      const T t = X(j);
      for (int64_t i = i0; i < i1; ++i) X(i) = X(i) + a[i] * t;
      X(j) = tdiag(j, t);
    } else {
      T s = tdiag(j, X(j));
      for (int64_t i = i0; i < i1; ++i) s = s + P.op(a[i]) * X(i);
      X(j) = s;
    }
  }
}

// ---- ctpsv, ztpsv -------------------------------------------------------------------
template <class R>
void tpsv(const Pk<R> &P, bool trans) {
  using T = cx<R>;
  const int64_t n = P.n, q = n / 4, r = n % 4;
  const bool unit = P.inc == 1;
  constexpr bool single = std::is_same_v<R, float>;
  auto X = [&](int64_t i) -> T & { return P.X(i); };
  // A unit diagonal returns v without touching the stored element. For a non-unit one the element
  // must be nonzero, as no test is made here.
  auto divide = [&](T v, int64_t j) { return P.nounit ? cdiv(v, P.op(P.A(j, j))) : v; };
  // Column step: finish x(j), then remove its contribution from the rows still unsolved. Valid
  // only once the columns before it in the sweep have done the same.
  auto plain_n = [&](int64_t j) {
    X(j) = divide(X(j), j);
    const T t = X(j);
    const T *a = P.col(j);
    const int64_t i0 = P.upper ? 0 : j + 1, i1 = P.upper ? j : n;
    for (int64_t i = i0; i < i1; ++i) X(i) = X(i) - a[i] * t;
  };
  // Dot step: subtract the products with already solved entries, then divide. The lower case runs
  // from row n-1 upwards, the order in which those entries were solved.
  auto plain_t = [&](int64_t j) {
    const T *a = P.col(j);
    T t = X(j);
    if (P.upper)
      for (int64_t i = 0; i < j; ++i) t = t - P.op(a[i]) * X(i);
    else
      for (int64_t i = n - 1; i > j; --i) t = t - P.op(a[i]) * X(i);
    X(j) = divide(t, j);
  };
  if (!single && !unit) {  // ztpsv with incx other than 1: plain steps in sweep order
    // The reverse of the multiply sweep, since a solve must read finished entries: transposed
    // upper and plain lower go up, the others down.
    const bool asc = trans ? P.upper : !P.upper;
    for (int64_t e = 0; e < n; ++e) {
      const int64_t j = asc ? e : n - 1 - e;
      if (trans)
        plain_t(j);
      else
        plain_n(j);
    }
    return;
  }
  if (!trans) {
    for (int64_t b = 0; b < q; ++b) {
      const int64_t c1 = P.upper ? n - 4 - 4 * b : 4 * b;
      const int64_t c[4] = {c1, c1 + 1, c1 + 2, c1 + 3};
      // Removes solved entry l of the block from entry k. x(c[l]) must be final, so each call has
      // to follow the division for l.
      auto sub = [&](int k, int l) { X(c[k]) = X(c[k]) - P.A(c[k], c[l]) * X(c[l]); };
      if (P.upper) {
        X(c[3]) = divide(X(c[3]), c[3]);
        sub(2, 3);
        X(c[2]) = divide(X(c[2]), c[2]);
        // Strided ctpsv subtracts the same products in another order, which matters for rounding
        // only.
        if (single && !unit) {
          sub(1, 2);
          sub(1, 3);
          X(c[1]) = divide(X(c[1]), c[1]);
          sub(0, 2);
          sub(0, 1);
          sub(0, 3);
        } else {
          sub(1, 3);
          sub(1, 2);
          X(c[1]) = divide(X(c[1]), c[1]);
          sub(0, 3);
          sub(0, 2);
          sub(0, 1);
        }
        X(c[0]) = divide(X(c[0]), c[0]);
      } else {
        X(c[0]) = divide(X(c[0]), c[0]);
        sub(1, 0);
        X(c[1]) = divide(X(c[1]), c[1]);
        sub(2, 1);
        sub(2, 0);
        X(c[2]) = divide(X(c[2]), c[2]);
        sub(3, 2);
        sub(3, 1);
        sub(3, 0);
        X(c[3]) = divide(X(c[3]), c[3]);
      }
      // The block is solved at this point; its four values are now eliminated from the unsolved
      // rows in a single pass, one subtraction after another.
      const T v[4] = {X(c[0]), X(c[1]), X(c[2]), X(c[3])};
      const T *a[4] = {P.col(c[0]), P.col(c[1]), P.col(c[2]), P.col(c[3])};
      const int64_t o0 = P.upper ? 0 : c1 + 4, o1 = P.upper ? c1 : n;
      for (int64_t i = o0; i < o1; ++i)
        X(i) = (((X(i) - a[0][i] * v[0]) - a[1][i] * v[1]) - a[2][i] * v[2]) - a[3][i] * v[3];
    }
    // With n = 10 the upper case ends with columns 1, 0 and the lower case with 8, 9.
    for (int64_t e = 0; e < r; ++e) plain_n(P.upper ? r - 1 - e : n - r + e);
    return;
  }
  // Here the leftover columns come first, so the blocks that follow can rely on them as solved
  // rows.
  for (int64_t e = 0; e < r; ++e) plain_t(P.upper ? e : n - 1 - e);
  for (int64_t b = 0; b < q; ++b) {
    // With n = 10 and r = 2, upper blocks start at 2 and 6 after columns 0 and 1; lower blocks
    // start at 4 and 0 after columns 9 and 8.
    const int64_t c1 = P.upper ? r + 4 * b : n - r - 4 - 4 * b;
    const int64_t c[4] = {c1, c1 + 1, c1 + 2, c1 + 3};
    const T *a[4] = {P.col(c[0]), P.col(c[1]), P.col(c[2]), P.col(c[3])};
    T s[4];
    // Finished rows outside the block: upper 0..c1-1 ascending, lower n-1..c1+4 descending.
    const int64_t f0 = P.upper ? 0 : n - 1, fc = P.upper ? c1 : n - c1 - 4, dir = P.upper ? 1 : -1;
    // Single precision completes each column's outside sum here in two lanes. Double precision
    // only loads the right-hand side and subtracts row by row across four columns below.
    for (int k = 0; k < 4; ++k) {
      if constexpr (single)
        s[k] = lane_scheme<2, C2, true>(X(c[k]), fc, [&](int64_t p) {
          const int64_t i = f0 + dir * p;
          return P.op(a[k][i]) * X(i);
        });
      else
        s[k] = X(c[k]);
    }
    if constexpr (!single) {
      for (int64_t p = 0; p < fc; ++p) {
        const int64_t i = f0 + dir * p;
        const T xi = X(i);
        for (int k = 0; k < 4; ++k) s[k] = s[k] - P.op(a[k][i]) * xi;
      }
    }
    if (P.upper) {
      // Each solution is stored before the next k, because later columns of the block read it back
      // through X. The lower branch mirrors this from the last column.
      for (int k = 0; k < 4; ++k) {
        for (int l = 0; l < k; ++l) s[k] = s[k] - P.op(a[k][c[l]]) * X(c[l]);
        X(c[k]) = divide(s[k], c[k]);
      }
    } else {
      for (int k = 3; k >= 0; --k) {
        for (int l = 3; l > k; --l) s[k] = s[k] - P.op(a[k][c[l]]) * X(c[l]);
        X(c[k]) = divide(s[k], c[k]);
      }
    }
  }
}

// Turns the letter arguments into flags. The braces fill Pk by position, so their order must
// follow its field order.
template <class R>
Pk<R> make(const char *uplo, const char *trans, const char *diag, int64_t n, const cx<R> *ap, cx<R> *x,
           int64_t incx) {
  // Letters other than N and T select conjugation, while N leaves cj false, which the no-transpose
  // paths depend on.
  const bool cj = !is_letter(trans, 'N') && !is_letter(trans, 'T');
  return Pk<R>{ap, n, is_letter(uplo, 'U'), is_letter(diag, 'N'), cj, x + kx0(n, incx), incx};
}

}  // namespace

// The three unnamed trailing integers are the hidden lengths of the character arguments in the
// Fortran convention and are ignored.
extern "C" void nuo_blas_ctpmv_internal(const char *uplo, const char *trans, const char *diag, const nuo_int *n,
                                        const nuo_complex8 *ap, nuo_complex8 *x, const nuo_int *incx, int64_t,
                                        int64_t, int64_t) {
  // Leaves x untouched for an empty or negative order, before any start offset is computed from n.
  if (*n <= 0) return;
  // The flag only separates N from the rest; T and conjugate transpose share a path and differ
  // through cj in the view.
  ctpmv(make<float>(uplo, trans, diag, *n, E(ap), E(x), *incx), !is_letter(trans, 'N'));
}
extern "C" void nuo_blas_ztpmv_internal(const char *uplo, const char *trans, const char *diag, const nuo_int *n,
                                        const nuo_complex16 *ap, nuo_complex16 *x, const nuo_int *incx, int64_t,
                                        int64_t, int64_t) {
  if (*n <= 0) return;
  ztpmv(make<double>(uplo, trans, diag, *n, E(ap), E(x), *incx), !is_letter(trans, 'N'));
}
extern "C" void nuo_blas_ctpsv_internal(const char *uplo, const char *trans, const char *diag, const nuo_int *n,
                                        const nuo_complex8 *ap, nuo_complex8 *x, const nuo_int *incx, int64_t,
                                        int64_t, int64_t) {
  if (*n <= 0) return;
  // The element type of the view selects the variant inside tpsv: float gets lane sums and blocks
  // for any stride, double gets blocks for unit stride alone.
  tpsv(make<float>(uplo, trans, diag, *n, E(ap), E(x), *incx), !is_letter(trans, 'N'));
}
extern "C" void nuo_blas_ztpsv_internal(const char *uplo, const char *trans, const char *diag, const nuo_int *n,
                                        const nuo_complex16 *ap, nuo_complex16 *x, const nuo_int *incx, int64_t,
                                        int64_t, int64_t) {
  if (*n <= 0) return;
  tpsv(make<double>(uplo, trans, diag, *n, E(ap), E(x), *incx), !is_letter(trans, 'N'));
}
