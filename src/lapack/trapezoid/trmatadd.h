// B := beta*B + alpha*A on one trapezoid of an m-by-n matrix, B full or packed.
// Internal header of trmatadd.cpp.
//
// Upper: column j holds rows 1..min(j, m); lower: rows j..m, columns beyond m
// none. Columns go left to right, rows downwards; every element takes its two
// products rounded separately and one addition (complex products from four
// rounded real products), so the stepping of the loop never changes a bit.
// Neither scalar is tested: beta = 0 still multiplies B, alpha = 0 still reads
// A. The packed form walks one running position through bp in that same order.
#pragma once

#include <algorithm>
#include <cstdint>

#include "lapack/trapezoid/trap_arith.h"
#include "nuo/nuo_service.h"

namespace nuo::trap {

// Rows [r0, r1) of one column: b[i] := beta*b[i] + alpha*a[i].
template <class T>
inline void scaled_add_rows(int64_t r0, int64_t r1, const T *a, T alpha, T *b, T beta) {
  for (int64_t i = r0; i < r1; ++i) b[i] = beta * b[i] + alpha * a[i];
}

// Packed: b holds the trapezoid without gaps and ldb is not used.
template <class T, bool Packed>
void trmatadd(const char *uplo, int64_t m, int64_t n, const T *a, int64_t lda, T alpha, T *b, int64_t ldb, T beta) {
  bool upper;
  if (lsame(uplo, "U", 1, 1) != 0) upper = true;
  else if (lsame(uplo, "L", 1, 1) != 0) upper = false;
  else return;
  if (m < 1 || n < 1) return;
  int64_t pos = 0;  // packed: position of the column's first trapezoid row
  const int64_t cols = upper ? n : std::min(n, m);
  for (int64_t j = 0; j < cols; ++j) {
    const int64_t r0 = upper ? 0 : j, r1 = upper ? std::min(j + 1, m) : m;
    const T *aj = a + j * lda;
    if constexpr (Packed) {
      scaled_add_rows(0, r1 - r0, aj + r0, alpha, b + pos, beta);
      pos += r1 - r0;
    } else {
      scaled_add_rows(r0, r1, aj, alpha, b + j * ldb, beta);
    }
  }
}

}  // namespace nuo::trap
