// Tridiagonal solve with partial pivoting (interchanges of adjacent rows), real
// data: the elimination runs row by row with the right-hand sides inside each
// row, the back substitution column by column. Every column goes through one
// scalar sequence of operations; the column groupings below only decide how
// many columns share a pass (and so the loads of the diagonals), never a bit:
//
//                         double                      single
//   elimination, no swap  8 per pass, then singles    2 per pass, then the odd one
//   elimination, swap     8 per pass, then singles    8 per pass, then singles
//   back substitution     nrhs >= 3: 4 per pass, one  nrhs >= 3: 8 per pass, then
//                         pair, the odd one; else 1   pairs, the odd one; else 1
//
// One right-hand side runs without any column loop. No argument is tested; a
// zero pivot stops the kernel with info = its step.
#include <cmath>
#include <cstdint>

#include "common/export.h"
#include "nuo/nuo_lapack.h"

namespace {

template <class T>
struct groups;
template <>
struct groups<double> {
  static constexpr int keep = 8, swap = 8, back_big = 4, back_small = 2;
};
template <>
struct groups<float> {
  static constexpr int keep = 2, swap = 8, back_big = 8, back_small = 2;
};

// Runs body<W>(first column) over columns [0, nrhs): passes of W columns while
// W remain, then single columns. W = 2 passes repeat while two remain.
template <int W, class F>
inline int64_t in_passes(int64_t j, int64_t nrhs, F &&body) {
  for (; nrhs - j >= W; j += W) body.template operator()<W>(j);
  return j;
}

template <class T>
void gtsv_kernel(int64_t n, int64_t nrhs, T *dl, T *d, T *du, T *b, int64_t ldb, nuo_int *info) {
  *info = 0;
  if (n <= 0) return;
  auto B = [=](int64_t i, int64_t j) -> T & { return b[(i - 1) + j * ldb]; };
  using G = groups<T>;

  // Row updates of one elimination step on W columns from column j.
  T fact{};
  int64_t i = 0;
  auto keep_rows = [&]<int W>(int64_t j) {
    for (int c = 0; c < W; ++c) B(i + 1, j + c) = B(i + 1, j + c) - B(i, j + c) * fact;
  };
  auto swap_rows = [&]<int W>(int64_t j) {
    for (int c = 0; c < W; ++c) {
      const T temp = B(i, j + c);
      B(i, j + c) = B(i + 1, j + c);
      B(i + 1, j + c) = temp - B(i + 1, j + c) * fact;
    }
  };
  auto keep_all = [&] {
    if (nrhs == 1) {
      B(i + 1, 0) = B(i + 1, 0) - B(i, 0) * fact;
      return;
    }
    int64_t j = 0;
    if (G::keep == 8 && nrhs < 8) {
      in_passes<1>(j, nrhs, keep_rows);
      return;
    }
    j = in_passes<G::keep>(j, nrhs, keep_rows);
    in_passes<1>(j, nrhs, keep_rows);
  };
  auto swap_all = [&] {
    if (nrhs == 1) {
      const T temp = B(i, 0);
      B(i, 0) = B(i + 1, 0);
      B(i + 1, 0) = temp - B(i + 1, 0) * fact;
      return;
    }
    int64_t j = in_passes<G::swap>(0, nrhs, swap_rows);
    in_passes<1>(j, nrhs, swap_rows);
  };

  for (i = 1; i <= n - 2; ++i) {
    if (std::fabs(d[i - 1]) >= std::fabs(dl[i - 1])) {
      if (d[i - 1] == T(0)) {
        *info = i;
        return;
      }
      fact = dl[i - 1] / d[i - 1];
      d[i] = d[i] - du[i - 1] * fact;
      keep_all();
      dl[i - 1] = T(0);
    } else {
      fact = d[i - 1] / dl[i - 1];
      d[i - 1] = dl[i - 1];
      const T temp = d[i];
      d[i] = du[i - 1] - temp * fact;
      dl[i - 1] = du[i];
      du[i] = -(dl[i - 1] * fact);
      du[i - 1] = temp;
      swap_all();
    }
  }
  if (n > 1) {
    i = n - 1;
    if (std::fabs(d[i - 1]) >= std::fabs(dl[i - 1])) {
      if (d[i - 1] == T(0)) {
        *info = i;
        return;
      }
      fact = dl[i - 1] / d[i - 1];
      d[i] = d[i] - du[i - 1] * fact;
      keep_all();
    } else {
      fact = d[i - 1] / dl[i - 1];
      d[i - 1] = dl[i - 1];
      const T temp = d[i];
      d[i] = du[i - 1] - temp * fact;
      du[i - 1] = temp;
      swap_all();
    }
  }
  if (d[n - 1] == T(0)) {
    *info = n;
    return;
  }

  // Back substitution of W columns from column j, true divisions.
  auto back = [&]<int W>(int64_t j) {
    for (int c = 0; c < W; ++c) B(n, j + c) = B(n, j + c) / d[n - 1];
    if (n > 1)
      for (int c = 0; c < W; ++c) B(n - 1, j + c) = (B(n - 1, j + c) - du[n - 2] * B(n, j + c)) / d[n - 2];
    for (int64_t r = n - 2; r >= 1; --r) {
      const T u1 = du[r - 1], u2 = dl[r - 1], dr = d[r - 1];
      for (int c = 0; c < W; ++c) B(r, j + c) = ((B(r, j + c) - u1 * B(r + 1, j + c)) - u2 * B(r + 2, j + c)) / dr;
    }
  };
  int64_t j = 0;
  if (nrhs >= 3) {
    j = in_passes<G::back_big>(j, nrhs, back);
    j = in_passes<G::back_small>(j, nrhs, back);
  }
  in_passes<1>(j, nrhs, back);
}

}  // namespace

NUO_API void nuo_lapack_dgtsv_kernel(const nuo_int *n, const nuo_int *nrhs, double *dl, double *d, double *du,
                                     double *b, const nuo_int *ldb, nuo_int *info) {
  gtsv_kernel(*n, *nrhs, dl, d, du, b, *ldb, info);
}
NUO_FORTRAN_ALIAS(nuo_lapack_dgtsv_kernel);

NUO_API void nuo_lapack_sgtsv_kernel(const nuo_int *n, const nuo_int *nrhs, float *dl, float *d, float *du, float *b,
                                     const nuo_int *ldb, nuo_int *info) {
  gtsv_kernel(*n, *nrhs, dl, d, du, b, *ldb, info);
}
NUO_FORTRAN_ALIAS(nuo_lapack_sgtsv_kernel);
