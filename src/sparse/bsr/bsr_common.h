// Conventions of the single-complex BSR kernels. Internal header.
//
// - Blocks are lb x lb; the block at position p (counted from 0 here) begins
//   at val[p*lb*lb]. The accessor `blk<Cols>` reads value (r, q) at r + q*lb
//   (blocks by columns) or r*lb + q (blocks by rows).
// - Block rows are found relative to pntrb[0]: the positions of block row i
//   (counted from 1) are pntrb[i-1] - pntrb[0] ... pntre[i-1] - pntrb[0] - 1
//   (counted from 0); pntre <= pntrb is an empty block row.
// - Products follow sparse_common.h: single precision, no fused multiply-add.
// - Sum orders fixed by the kernels (pairs into two partial sums, chunks of
//   64, sum-then-scale for small blocks) are spelled out as small policies
//   here so that each kernel states which one it takes.
#pragma once

#include <cstdint>

#include "common/export.h"
#include "nuo/nuo_sparse_bsr.h"
#include "sparse/common/sparse_common.h"

namespace nuo::sparse::bsr {

using nuo::sparse::cf;

inline const cf *C(const nuo_complex8 *p) { return reinterpret_cast<const cf *>(p); }
inline cf *C(nuo_complex8 *p) { return reinterpret_cast<cf *>(p); }

// One stored block, read by columns (Cols) or by rows; Conj negates the
// imaginary part of every value read.
template <bool Cols, bool Conj = false>
struct blk {
  const cf *b;
  int64_t lb;
  cf operator()(int64_t r, int64_t q) const {
    const cf v = Cols ? b[r + q * lb] : b[r * lb + q];
    if constexpr (Conj) return sconj(v);
    return v;
  }
};

struct rows {
  const int64_t *pb, *pe;
  int64_t b0;
  rows(const int64_t *b, const int64_t *e) : pb(b), pe(e), b0(b[0]) {}
  // Positions [begin, end) of block row i (i from 1), counted from 0.
  int64_t begin(int64_t i) const { return pb[i - 1] - b0; }
  int64_t end(int64_t i) const { return pe[i - 1] - b0; }
};

inline const cf kZero{0.0f, 0.0f};

// The dot-product order of the scattering updates: v op= sum of term(r) over
// r = 0 .. L-1. Two partial sums (v and zero); the first 8*floor(L/8) terms go
// alternately to the first and the second, which are then joined; the next
// pairs likewise with a fresh second sum; a last single term goes to the
// result. Sub subtracts every term.
template <bool Sub = false, class F>
inline cf dot_order(cf v, int64_t L, F term) {
  auto acc = [](cf s, cf t) { return Sub ? s - t : s + t; };
  cf a = v, b = kZero;
  int64_t r = 0;
  const int64_t l8 = L - L % 8;
  if (l8 > 0) {
    for (; r < l8; r += 2) {
      a = acc(a, term(r));
      b = acc(b, term(r + 1));
    }
    a = a + b;
  }
  if (r + 2 <= L) {
    b = kZero;
    for (; r + 2 <= L; r += 2) {
      a = acc(a, term(r));
      b = acc(b, term(r + 1));
    }
    a = a + b;
  }
  if (r < L) a = acc(a, term(r));
  return a;
}

// Sum of term(q), q = 0 .. L-1, from the left.
template <class F>
inline cf sum_left(int64_t L, F term) {
  cf s = term(0);
  for (int64_t q = 1; q < L; ++q) s = s + term(q);
  return s;
}

}  // namespace nuo::sparse::bsr

#define NUO_BSR_EXPORT(name) NUO_FORTRAN_ALIAS(name);
