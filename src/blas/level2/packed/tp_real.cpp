// Real triangular packed multiply (stpmv, dtpmv: x := op(A)*x) and solve
// (stpsv, dtpsv: op(A)*x = b), in place, one template over the element type.
//
// Letters: uplo "U"/"u" upper, else lower; trans "N"/"n" no transpose, else
// transpose; diag "N"/"n" non-unit, else unit (diagonal never read). incx = 1
// is the unit-stride path, every other increment the strided path.
// Columns go in blocks of four (c1..c4) with at most three single columns; each
// parenthesised sum below is evaluated as written, which fixes the bits:
//   no-transpose multiply and solve: each outer row takes the four column terms
//     in one update, in ascending column order;
//   transposed multiply and solve: each block column's sum over the outer rows
//     runs in lanes (two for double, four for float, consecutive rows to
//     consecutive lanes, the seed in lane 0), the leftover rows one by one.
// The upper multiplies and the upper no-transpose solve order the block's own
// terms differently on the unit-stride and strided paths; everything else is
// the same on both. No element is compared with zero.
#include "blas/level2/band/band_common.h"
#include "blas/level2/level2.h"

namespace {

using namespace nuo::bp;

// Supplies lane count L and combination tag K to both branches of Ctx::tail. The primary template
// has no body, so using tail with an element type that has no specialisation fails to compile.
template <class T>
struct Tail;
template <>
struct Tail<double> {
  static constexpr int L = 2;
  static constexpr Comb K = C2;
};
template <>
struct Tail<float> {
  static constexpr int L = 4;
  static constexpr Comb K = C4;
};

// View of one call's operands, shared by tpmv and tpsv. It owns nothing, and its const methods
// still hand out writable references into the caller's vector. tp fills it by position, so the
// field order must match that initialiser.
template <class T>
struct Ctx {
  const T *ap;
  int64_t n;
  // nounit concerns the diagonal (diag "N"), while unit concerns the stride (incx == 1). The two
  // are independent, and the upper transposed multiply branches on both.
  bool upper, nounit, unit;
  T *xv;
  int64_t inc;
  // The pointer is biased so that col(j)[i] takes the full matrix row i in either triangle. Lower,
  // n = 4, j = 1: the offset is 1*(8-1-1)/2 = 3, so col(1)[1] is ap[4], the first element after
  // column 0's four. Only rows inside the stored triangle may be indexed.
  const T *col(int64_t j) const { return upper ? ap + j * (j + 1) / 2 : ap + j * (2 * n - j - 1) / 2; }
  T &X(int64_t i) const { return xv[i * inc]; }
  T A(int64_t i, int64_t j) const { return col(j)[i]; }
  T d(int64_t j, T v) const { return nounit ? v * col(j)[j] : v; }
  // A zero diagonal element is not trapped: the division gives an infinity or NaN, which then
  // enters the unknowns solved later.
  T div(int64_t j, T v) const { return nounit ? v / col(j)[j] : v; }
  // Lane tail: seed s with the terms A(i,c)*X(i) over rows r0, r0+step, ... (cnt rows).
  template <bool Sub>
  T tail(T s, int64_t c, int64_t r0, int64_t cnt, int64_t step) const {
    const T *cc = col(c);
    // Only ascending rows of a contiguous vector can go straight to dot_lanes. A stride or a step
    // of -1 needs the callback below, which maps position p to row r0 + p*step.
    if (inc == 1 && step == 1) return dot_lanes<Tail<T>::L, Tail<T>::K, Sub>(s, cnt, cc + r0, xv + r0);
    return lane_scheme<Tail<T>::L, Tail<T>::K, Sub>(s, cnt, [&](int64_t p) {
      const int64_t i = r0 + p * step;
      if constexpr (Sub)
        return X(i) * cc[i];
      else
        return cc[i] * X(i);
    });
  }
};

// Since x is overwritten in place, each branch walks the columns in the direction that leaves the
// inputs of later steps unmodified. Reversing a loop would feed finished results back in as
// inputs.
template <class T>
void tpmv(const Ctx<T> &C, bool trans) {
  // For n = 10, nb = 2 and r = 2. Ascending branches take columns 0..7 in blocks and then 8 and 9;
  // descending ones take 9..6 and 5..2 in blocks and then 1 and 0.
  const int64_t n = C.n, nb = n / 4, r = n % 4;
  auto &X = C;
  if (!trans && C.upper) {
    for (int64_t c1 = 0; c1 < 4 * nb; c1 += 4) {
      const int64_t c2 = c1 + 1, c3 = c1 + 2, c4 = c1 + 3;
      // The old block values are saved first because the rows of the block are overwritten below
      // while other rows still need them.
      const T v1 = X.X(c1), v2 = X.X(c2), v3 = X.X(c3), v4 = X.X(c4);
      const T *a1 = C.col(c1), *a2 = C.col(c2), *a3 = C.col(c3), *a4 = C.col(c4);
      for (int64_t i = 0; i < c1; ++i) X.X(i) = (((a1[i] * v1 + a2[i] * v2) + a3[i] * v3) + a4[i] * v4) + X.X(i);
      const T d1 = C.d(c1, v1), d2 = C.d(c2, v2), d3 = C.d(c3, v3), d4 = C.d(c4, v4);
      X.X(c2) = (d2 + a3[c2] * v3) + a4[c2] * v4;
      X.X(c3) = d3 + a4[c3] * v4;
      X.X(c4) = d4;
      // Same four terms, but the contiguous path adds the diagonal term last. Floating-point
      // addition is not associative, so merging the two forms would change low bits.
      if (C.unit)
        X.X(c1) = ((a2[c1] * v2 + a3[c1] * v3) + a4[c1] * v4) + d1;
      else
        X.X(c1) = ((d1 + a2[c1] * v2) + a3[c1] * v3) + a4[c1] * v4;
    }
    for (int64_t j = 4 * nb; j < n; ++j) {
      const T *a = C.col(j);
      const T t = X.X(j);
      for (int64_t i = 0; i < j; ++i) X.X(i) = X.X(i) + a[i] * t;
      X.X(j) = C.d(j, t);
    }
  } else if (!trans) {
    for (int64_t c4 = n - 1; c4 >= r + 3; c4 -= 4) {
      const int64_t c1 = c4 - 3, c2 = c4 - 2, c3 = c4 - 1;
      const T v1 = X.X(c1), v2 = X.X(c2), v3 = X.X(c3), v4 = X.X(c4);
      const T *a1 = C.col(c1), *a2 = C.col(c2), *a3 = C.col(c3), *a4 = C.col(c4);
      for (int64_t i = c4 + 1; i < n; ++i)
        X.X(i) = (((a1[i] * v1 + a2[i] * v2) + a3[i] * v3) + a4[i] * v4) + X.X(i);
      X.X(c4) = ((a1[c4] * v1 + a2[c4] * v2) + a3[c4] * v3) + C.d(c4, v4);
      X.X(c3) = (a1[c3] * v1 + a2[c3] * v2) + C.d(c3, v3);
      X.X(c2) = a1[c2] * v1 + C.d(c2, v2);
      X.X(c1) = C.d(c1, v1);
    }
    for (int64_t j = r - 1; j >= 0; --j) {
      const T *a = C.col(j);
      const T t = X.X(j);
      for (int64_t i = j + 1; i < n; ++i) X.X(i) = X.X(i) + a[i] * t;
      X.X(j) = C.d(j, t);
    }
  } else if (C.upper) {
    // Result j needs the old x(0..j), so blocks run from the last column down and rows above the
    // block are still unmodified when tail reads them.
    for (int64_t c4 = n - 1; c4 >= r + 3; c4 -= 4) {
      const int64_t c1 = c4 - 3, c2 = c4 - 2, c3 = c4 - 1;
      const T v1 = X.X(c1), v2 = X.X(c2), v3 = X.X(c3), v4 = X.X(c4);
      const T *a2 = C.col(c2), *a3 = C.col(c3), *a4 = C.col(c4);
      const T p12 = a2[c1] * v1, p13 = a3[c1] * v1, p23 = a3[c2] * v2, p14 = a4[c1] * v1, p24 = a4[c2] * v2,
              p34 = a4[c3] * v3;
      T t1 = C.d(c1, v1), t2, t3, t4;
      // The four cases add the same terms and differ only in grouping. With doubles p23 = 1e16, d3
      // = 1, p13 = -1e16, the contiguous form (p23 + d3) + p13 gives 0, and the strided form (p13
      // + p23) + d3 gives 1.
      if (C.nounit) {
        const T d2 = C.d(c2, v2), d3 = C.d(c3, v3), d4 = C.d(c4, v4);
        if (C.unit) {
          t2 = d2 + p12;
          t3 = (p23 + d3) + p13;
          t4 = ((p34 + p24) + d4) + p14;
        } else {
          t2 = p12 + d2;
          t3 = (p13 + p23) + d3;
          t4 = ((p14 + p24) + p34) + d4;
        }
      } else if (C.unit) {
        t2 = v2 + p12;
        t3 = (v3 + p23) + p13;
        t4 = ((v4 + p24) + p34) + p14;
      } else {
        t2 = v2 + p12;
        t3 = (v3 + p13) + p23;
        t4 = ((v4 + p14) + p24) + p34;
      }
      // The seeds already hold all terms from inside the block. Each tail reads only rows 0..c1-1,
      // so storing one result cannot disturb the next.
      X.X(c1) = C.template tail<false>(t1, c1, 0, c1, 1);
      X.X(c2) = C.template tail<false>(t2, c2, 0, c1, 1);
      X.X(c3) = C.template tail<false>(t3, c3, 0, c1, 1);
      X.X(c4) = C.template tail<false>(t4, c4, 0, c1, 1);
    }
    for (int64_t j = r - 1; j >= 0; --j) {
      const T *a = C.col(j);
      T s = C.d(j, X.X(j));
      for (int64_t i = 0; i < j; ++i) s = s + a[i] * X.X(i);
      X.X(j) = s;
    }
  } else {
    // Mirror of the upper case: result j needs the old x(j..n-1), so blocks ascend. For n = 10 and
    // c1 = 0, the tails cover the six rows 4..9.
    for (int64_t c1 = 0; c1 < 4 * nb; c1 += 4) {
      const int64_t c2 = c1 + 1, c3 = c1 + 2, c4 = c1 + 3;
      const T v1 = X.X(c1), v2 = X.X(c2), v3 = X.X(c3), v4 = X.X(c4);
      const T *a1 = C.col(c1), *a2 = C.col(c2), *a3 = C.col(c3);
      const T t1 = ((C.d(c1, v1) + a1[c2] * v2) + a1[c3] * v3) + a1[c4] * v4;
      const T t2 = (C.d(c2, v2) + a2[c3] * v3) + a2[c4] * v4;
      const T t3 = C.d(c3, v3) + a3[c4] * v4;
      const T t4 = C.d(c4, v4);
      X.X(c1) = C.template tail<false>(t1, c1, c4 + 1, n - c4 - 1, 1);
      X.X(c2) = C.template tail<false>(t2, c2, c4 + 1, n - c4 - 1, 1);
      X.X(c3) = C.template tail<false>(t3, c3, c4 + 1, n - c4 - 1, 1);
      X.X(c4) = C.template tail<false>(t4, c4, c4 + 1, n - c4 - 1, 1);
    }
    for (int64_t j = 4 * nb; j < n; ++j) {
      const T *a = C.col(j);
      T s = C.d(j, X.X(j));
      for (int64_t i = j + 1; i < n; ++i) s = s + a[i] * X.X(i);
      X.X(j) = s;
    }
  }
}

// Each unknown must be final before another equation uses it. The no-transpose branches push
// solved values out into the remaining rows; the transposed ones pull earlier solutions in before
// dividing.
template <class T>
void tpsv(const Ctx<T> &C, bool trans) {
  const int64_t n = C.n, nb = n / 4, r = n % 4;
  auto X = [&](int64_t i) -> T & { return C.X(i); };
  if (!trans && C.upper) {
    // Back substitution from the last row. The block's own 4 by 4 triangle is solved first, and
    // only then are its values removed from rows 0..c1-1, which leaves the next block a reduced
    // right-hand side.
    for (int64_t c4 = n - 1; c4 >= r + 3; c4 -= 4) {
      const int64_t c1 = c4 - 3, c2 = c4 - 2, c3 = c4 - 1;
      const T *a1 = C.col(c1), *a2 = C.col(c2), *a3 = C.col(c3), *a4 = C.col(c4);
      X(c4) = C.div(c4, X(c4));
      X(c3) = C.div(c3, X(c3) - a4[c3] * X(c4));
      // The subtraction order depends on the stride: row c2 takes column c4 before c3 when
      // contiguous, and c3 before c4 otherwise. Row c1 differs likewise.
      if (C.unit) {
        X(c2) = C.div(c2, (X(c2) - a4[c2] * X(c4)) - a3[c2] * X(c3));
        X(c1) = C.div(c1, ((X(c1) - a4[c1] * X(c4)) - a3[c1] * X(c3)) - a2[c1] * X(c2));
      } else {
        X(c2) = C.div(c2, (X(c2) - a3[c2] * X(c3)) - a4[c2] * X(c4));
        X(c1) = C.div(c1, ((X(c1) - a3[c1] * X(c3)) - a2[c1] * X(c2)) - a4[c1] * X(c4));
      }
      const T v1 = X(c1), v2 = X(c2), v3 = X(c3), v4 = X(c4);
      for (int64_t i = 0; i < c1; ++i) X(i) = (((X(i) - a1[i] * v1) - a2[i] * v2) - a3[i] * v3) - a4[i] * v4;
    }
    for (int64_t j = r - 1; j >= 0; --j) {
      const T *a = C.col(j);
      X(j) = C.div(j, X(j));
      const T t = X(j);
      for (int64_t i = 0; i < j; ++i) X(i) = X(i) - a[i] * t;
    }
  } else if (!trans) {
    for (int64_t c1 = 0; c1 < 4 * nb; c1 += 4) {
      const int64_t c2 = c1 + 1, c3 = c1 + 2, c4 = c1 + 3;
      const T *a1 = C.col(c1), *a2 = C.col(c2), *a3 = C.col(c3), *a4 = C.col(c4);
      X(c1) = C.div(c1, X(c1));
      X(c2) = C.div(c2, X(c2) - a1[c2] * X(c1));
      X(c3) = C.div(c3, (X(c3) - a2[c3] * X(c2)) - a1[c3] * X(c1));
      X(c4) = C.div(c4, ((X(c4) - a3[c4] * X(c3)) - a2[c4] * X(c2)) - a1[c4] * X(c1));
      // These are solved values, unlike the saved inputs in tpmv, so they must be read after the
      // four divisions.
      const T v1 = X(c1), v2 = X(c2), v3 = X(c3), v4 = X(c4);
      for (int64_t i = c4 + 1; i < n; ++i) X(i) = (((X(i) - a1[i] * v1) - a2[i] * v2) - a3[i] * v3) - a4[i] * v4;
    }
    for (int64_t j = 4 * nb; j < n; ++j) {
      const T *a = C.col(j);
      X(j) = C.div(j, X(j));
      const T t = X(j);
      for (int64_t i = j + 1; i < n; ++i) X(i) = X(i) - a[i] * t;
    }
  } else if (C.upper) {
    // The leftover columns come first here, because solving starts at row 0 and the blocks must
    // then end exactly at n. For n = 10: columns 0 and 1, then blocks at 2 and 6.
    for (int64_t j = 0; j < r; ++j) {
      const T *a = C.col(j);
      T s = X(j);
      for (int64_t i = 0; i < j; ++i) s = s - X(i) * a[i];
      X(j) = C.div(j, s);
    }
    for (int64_t c1 = r; c1 < n; c1 += 4) {
      for (int64_t c = c1; c < c1 + 4; ++c) {
        const T *a = C.col(c);
        // tail subtracts the unknowns solved before this block, and the loop after it those solved
        // within the block. The division comes last, once every known term is gone.
        T s = C.template tail<true>(X(c), c, 0, c1, 1);
        for (int64_t i = c1; i < c; ++i) s = s - X(i) * a[i];
        X(c) = C.div(c, s);
      }
    }
  } else {
    // Solving starts at the last row, so the leftovers are the highest columns: for n = 10,
    // columns 9 and 8, then blocks ending at 7 and 3.
    for (int64_t j = n - 1; j >= n - r; --j) {
      const T *a = C.col(j);
      T s = X(j);
      for (int64_t i = n - 1; i > j; --i) s = s - X(i) * a[i];
      X(j) = C.div(j, s);
    }
    for (int64_t c4 = n - r - 1; c4 >= 3; c4 -= 4) {
      for (int64_t c = c4; c >= c4 - 3; --c) {
        const T *a = C.col(c);
        // Rows are taken downwards from n-1 to c4+1. For n = 10 and c4 = 3 that is rows 9..4, six
        // of them, with row 9 at position 0. Walking upwards would assign rows to other lanes and
        // could change the rounding.
        T s = C.template tail<true>(X(c), c, n - 1, n - 1 - c4, -1);
        for (int64_t i = c4; i > c; --i) s = s - X(i) * a[i];
        X(c) = C.div(c, s);
      }
    }
  }
}

template <bool Solve, class T>
void tp(const char *uplo, const char *trans, const char *diag, const nuo_int *pn, const T *ap, T *x,
        const nuo_int *pincx) {
  const int64_t n = *pn;
  // An empty problem returns before the increment, the matrix or the vector is read.
  if (n <= 0) return;
  const int64_t incx = *pincx;
  // xv points at logical element 0, so the loops can index with i*inc whatever the sign of the
  // increment.
  const Ctx<T> C{ap, n, is_letter(uplo, 'U'), is_letter(diag, 'N'), incx == 1, x + kx0(n, incx), incx};
  const bool tr = !is_letter(trans, 'N');
  if constexpr (Solve)
    tpsv(C, tr);
  else
    tpmv(C, tr);
}

}  // namespace

// The three unnamed trailing integers, one for each letter argument, are accepted for the calling
// convention and ignored.
#define NUO_TP_REAL(name, solve, T)                                                                           \
  extern "C" void nuo_blas_##name##_internal(const char *uplo, const char *trans, const char *diag,           \
                                             const nuo_int *n, const T *ap, T *x, const nuo_int *incx, int64_t, \
                                             int64_t, int64_t) {                                              \
    tp<solve>(uplo, trans, diag, n, ap, x, incx);                                                             \
  }
NUO_TP_REAL(stpmv, false, float)
NUO_TP_REAL(dtpmv, false, double)
NUO_TP_REAL(stpsv, true, float)
NUO_TP_REAL(dtpsv, true, double)
