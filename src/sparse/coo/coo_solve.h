// The COO triangular and diagonal solves, written once over index base,
// right-hand-side form, triangle, diagonal and conjugation. The exported
// kernels (coo_solve_entries.cpp) are thin instances. Internal header.
//
// Entry p (counted from 1) is (rowind[p-1], colind[p-1], val[p-1]), indices
// counted from Base; w_p is val[p-1], conjugated in the conjugated members.
// Right-hand sides: one vector y (y[i - Base] for row i), or columns first..last
// of b, stored by rows in the zero-based set (b[i*ldb + j-1]) and by columns in
// the one-based set (b[(j-1)*ldb + i-1]).
//
// Triangular members. Ordered road: the entries strictly inside the triangle
// are grouped by row once per call (coo_order.h, three scratch blocks of
// alignment 128: diagpos, rowcount, perm), then for every column the rows are
// solved in order (lower 0..m-1, upper m-1..0), row k from its group: upper
// groups are walked from their last slot to their first. The row's sum
// b(k) - sum w_p*b(c_p) is rounded in the member's order:
//   zero-based sm        a group of 4 or more: four partial sums (slot 4i + n
//                        to sum n), combined ((s0 + s1) + s2) + s3, then the
//                        rest one by one;
//   sv, one-based sm     a group of 8 or more: two partial sums (odd and even
//                        slots) over blocks of eight, added, then the rest one
//                        by one.
// Non-unit rows then divide by the diagonal entry diagpos names (the last in
// storage order). Unordered road (a block refused, or the grouping failed: a
// non-unit row without diagonal, an entry outside the matrix): per column and
// row, every entry is visited in storage order, the sum runs one entry after
// the other, the divisor is the row's last diagonal entry, or zero when the
// row has none; entries whose column lies outside the matrix are skipped.
//
// Diagonal members: every entry with r = c divides its row of every column, in
// storage order; nothing else is read.
#pragma once

#include <cstdint>

#include "service/service.h"
#include "sparse/common/sparse_common.h"
#include "sparse/coo/coo_order.h"

namespace nuo::sparse::coosv {

enum class Form { sv, sm };

// The right-hand side: element of row k (counted from 0) in column j (from 1).
template <int Base, Form F>
struct Rhs {
  cf *b;
  int64_t ld;
  cf &at(int64_t k, int64_t j) const {
    if constexpr (F == Form::sv) {
      return b[k];
    } else if constexpr (Base == 0) {
      return b[k * ld + (j - 1)];
    } else {
      return b[(j - 1) * ld + k];
    }
  }
};

template <bool C>
inline cf wv(const cf *val, int64_t p) {
  const cf v = val[p - 1];
  if constexpr (C) {
    return sconj(v);
  } else {
    return v;
  }
}

template <int Base, Form F, bool C>
void diag(int64_t j0, int64_t j1, const cf *val, const int64_t *rowind, const int64_t *colind, int64_t nnz,
          const Rhs<Base, F> &B) {
  for (int64_t p = 1; p <= nnz; ++p) {
    const int64_t r = rowind[p - 1];
    if (r != colind[p - 1]) continue;
    const cf w = wv<C>(val, p);
    for (int64_t j = j0; j <= j1; ++j) {
      cf &x = B.at(r - Base, j);
      x = cdiv(x, w);
    }
  }
}

// Sum of the group's products prod(0 .. G-1) in the member's order.
template <bool Quad, class P>
inline cf group_sum(int64_t G, P prod) {
  const cf z{0.0f, 0.0f};
  cf s = z;
  int64_t q = 0;
  if constexpr (Quad) {
    if (G >= 4) {
      cf s0 = z, s1 = z, s2 = z, s3 = z;
      for (; q + 4 <= G; q += 4) {
        s0 = s0 + prod(q);
        s1 = s1 + prod(q + 1);
        s2 = s2 + prod(q + 2);
        s3 = s3 + prod(q + 3);
      }
      s = ((s0 + s1) + s2) + s3;
    }
  } else {
    if (G >= 8) {
      cf e = z, o = z;
      for (; q + 8 <= G; q += 2) {
        e = e + prod(q);
        o = o + prod(q + 1);
      }
      s = e + o;
    }
  }
  for (; q < G; ++q) s = s + prod(q);
  return s;
}

template <int Base, Form F, bool Lower, bool Unit, bool C>
void unordered(int64_t m, int64_t j0, int64_t j1, const cf *val, const int64_t *rowind, const int64_t *colind,
               int64_t nnz, const Rhs<Base, F> &B) {
  for (int64_t j = j0; j <= j1; ++j)
    for (int64_t t = 0; t < m; ++t) {
      const int64_t k = Lower ? t : m - 1 - t;
      cf s{0.0f, 0.0f}, d{0.0f, 0.0f};
      for (int64_t p = 1; p <= nnz; ++p) {
        if (rowind[p - 1] - Base != k) continue;
        const int64_t c = colind[p - 1] - Base;
        if (c == k) {
          if constexpr (!Unit) d = wv<C>(val, p);
        } else if ((Lower ? c < k : c > k) && c >= 0 && c < m) {
          s = s + wv<C>(val, p) * B.at(c, j);
        }
      }
      cf &x = B.at(k, j);
      if constexpr (Unit) {
        x = x - s;
      } else {
        x = cdiv(x - s, d);
      }
    }
}

template <int Base, Form F, bool Lower, bool Unit, bool C>
void tri(int64_t m, int64_t j0, int64_t j1, const cf *val, const int64_t *rowind, const int64_t *colind,
         const int64_t *nnzp, const Rhs<Base, F> &B) {
  if (m < 1 || j1 < j0) return;
  const int64_t nnz = *nnzp < 0 ? 0 : *nnzp;
  const int64_t mbytes = m > INT64_MAX / 8 ? -1 : 8 * m;
  const int64_t pbytes = nnz > INT64_MAX / 8 ? -1 : 8 * nnz;
  int64_t *diagpos = nullptr, *rowcount = nullptr, *perm = nullptr;
  bool ok = true;
  if constexpr (!Unit) {
    diagpos = static_cast<int64_t *>(nuo_serv_scratch_malloc(mbytes, 128));
    ok = diagpos != nullptr;
  }
  if (ok) {
    rowcount = static_cast<int64_t *>(nuo_serv_scratch_malloc(mbytes, 128));
    ok = rowcount != nullptr;
  }
  if (ok) {
    perm = static_cast<int64_t *>(nuo_serv_scratch_malloc(pbytes, 128));
    ok = perm != nullptr;
  }
  int64_t nperm = 0, ierr = 0;
  if (ok) {
    for (int64_t k = 0; k < m; ++k) rowcount[k] = 0;
    const int64_t mm = m;
    constexpr bool L = Lower;
    if constexpr (Base == 0) {
      if constexpr (Unit) {
        (L ? nuo_sparse_coo0_order_lower_unit : nuo_sparse_coo0_order_upper_unit)(&mm, rowind, colind, &nnz, rowcount,
                                                                                  &nperm, perm, &ierr);
      } else {
        (L ? nuo_sparse_coo0_order_lower_nonunit : nuo_sparse_coo0_order_upper_nonunit)(
            &mm, rowind, colind, &nnz, diagpos, rowcount, &nperm, perm, &ierr);
      }
    } else {
      if constexpr (Unit) {
        (L ? nuo_sparse_coo1_order_lower_unit : nuo_sparse_coo1_order_upper_unit)(&mm, rowind, colind, &nnz, rowcount,
                                                                                  &nperm, perm, &ierr);
      } else {
        (L ? nuo_sparse_coo1_order_lower_nonunit : nuo_sparse_coo1_order_upper_nonunit)(
            &mm, rowind, colind, &nnz, diagpos, rowcount, &nperm, perm, &ierr);
      }
    }
    ok = ierr == 0;
  }
  if (ok) {
    constexpr bool Quad = Base == 0 && F == Form::sm;
    for (int64_t j = j0; j <= j1; ++j) {
      if constexpr (Lower) {
        int64_t q = 0;
        for (int64_t k = 0; k < m; ++k) {
          const int64_t G = rowcount[k];
          const int64_t *g = perm + q;
          const cf s = group_sum<Quad>(G, [&](int64_t t) {
            const int64_t p = g[t];
            return wv<C>(val, p) * B.at(colind[p - 1] - Base, j);
          });
          q += G;
          cf &x = B.at(k, j);
          if constexpr (Unit) {
            x = x - s;
          } else {
            x = cdiv(x - s, wv<C>(val, diagpos[k]));
          }
        }
      } else {
        int64_t q = nperm;
        for (int64_t k = m - 1; k >= 0; --k) {
          const int64_t G = rowcount[k];
          const int64_t *g = perm + q - 1;  // the group's last slot, walked downwards
          const cf s = group_sum<Quad>(G, [&](int64_t t) {
            const int64_t p = g[-t];
            return wv<C>(val, p) * B.at(colind[p - 1] - Base, j);
          });
          q -= G;
          cf &x = B.at(k, j);
          if constexpr (Unit) {
            x = x - s;
          } else {
            x = cdiv(x - s, wv<C>(val, diagpos[k]));
          }
        }
      }
    }
  }
  const bool ordered = ok;
  if (perm != nullptr) nuo_serv_scratch_free(perm);
  if (rowcount != nullptr) nuo_serv_scratch_free(rowcount);
  if (diagpos != nullptr) nuo_serv_scratch_free(diagpos);
  if (!ordered) unordered<Base, F, Lower, Unit, C>(m, j0, j1, val, rowind, colind, nnz, B);
}

}  // namespace nuo::sparse::coosv
