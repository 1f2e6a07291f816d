// Column lanes of the CSR times dense kernels that work on a range of
// right-hand-side columns. Every operation of these kernels on column j of C
// reads only column j of B and C, so the columns of the range are processed
// in chunks: four vectors of two adjacent columns, then one vector of two,
// then a last odd column alone in the low half of a vector. The arithmetic
// of each element is the same in every chunk shape, so the chunking never
// changes a bit. Row-major operands load two adjacent columns as one
// unaligned vector; column-major operands load them from two addresses ld
// apart. Internal header.
#pragma once

#include <cstdint>

#include "sparse/common/sparse_common.h"

namespace nuo::sparse::csr {

// A value in the low half split into its real and imaginary parts, each in
// all four lanes: the multiplier of a chunk of column vectors (the product
// has the bits of the value-by-value form).
struct bsplit {
  __m128 re, im;
};
inline bsplit bsplit_of(__m128 v) { return {_mm_shuffle_ps(v, v, 0x00), _mm_shuffle_ps(v, v, 0x55)}; }
inline __m128 mul(const bsplit &s, __m128 a) { return nuo::cxa::simd::cmul_bcast(a, s.re, s.im); }

// A dense operand in one layout; element (r, s) with both counted from 0.
template <bool RowMajor, class T>
struct dense {
  T *p;
  int64_t ld;
  T *at(int64_t r, int64_t s) const { return p + (RowMajor ? r * ld + s : s * ld + r); }
  // Step between adjacent columns of one row.
  int64_t cs() const { return RowMajor ? 1 : ld; }
};

// N vectors of two columns each, or (One) one column in the low half.
template <bool RowMajor, int NV, bool One>
struct lane {
  static constexpr int N = One ? 1 : NV;
  static __m128 ld(const cf *p, int64_t cs) {
    if constexpr (One) {
      return ld1(p);
    } else if constexpr (RowMajor) {
      return ld2(p);
    } else {
      return ld2s(p, cs);
    }
  }
  static void st(cf *p, int64_t cs, __m128 v) {
    if constexpr (One) {
      st1(p, v);
    } else if constexpr (RowMajor) {
      st2(p, v);
    } else {
      st2s(p, cs, v);
    }
  }
  // Load the N vectors of row r from column s0 on.
  template <class T>
  static void load(__m128 (&x)[N], const dense<RowMajor, T> &d, int64_t r, int64_t s0) {
    const int64_t cs = d.cs();
    for (int v = 0; v < N; ++v) x[v] = ld(d.at(r, s0 + 2 * v), cs);
  }
  static void store(const dense<RowMajor, cf> &d, int64_t r, int64_t s0, const __m128 (&x)[N]) {
    const int64_t cs = d.cs();
    for (int v = 0; v < N; ++v) st(d.at(r, s0 + 2 * v), cs, x[v]);
  }
};

// Runs body.template operator()<NV, One>(s0) over the columns s0 = f0 ...
// f0 + nc - 1 in chunks of eight, then two, then one.
template <class Body>
inline void for_chunks(int64_t f0, int64_t nc, Body &&body) {
  int64_t s = f0;
  const int64_t end = f0 + nc;
  for (; s + 8 <= end; s += 8) body.template operator()<4, false>(s);
  for (; s + 2 <= end; s += 2) body.template operator()<1, false>(s);
  if (s < end) body.template operator()<1, true>(s);
}

// The beta rule on columns f0 ... f0 + nc - 1 of rows 0 ... m - 1 (row-major:
// row by row; column-major: column by column; each a contiguous run).
template <bool RowMajor>
inline void scale_block(const dense<RowMajor, cf> &c, int64_t m, int64_t f0, int64_t nc, const cf &beta) {
  if constexpr (RowMajor) {
    for (int64_t r = 0; r < m; ++r) scale_run(c.at(r, f0), nc, beta);
  } else {
    for (int64_t s = f0; s < f0 + nc; ++s) scale_run(c.at(0, s), m, beta);
  }
}

// Grouping of a sum over the terms of one row (positions in storage order):
// the first G*floor(e/G) terms go into two partial sums, P0 starting at the
// running value with the even positions and P1 starting at zero with the
// odd ones, each in position order, then w = P0 + P1; with PairTail the
// next even number of terms is summed the same way once more (P0 from w);
// the rest is added one by one.
template <int G, bool PairTail, int N, class Term>
inline void grouped_sum(__m128 (&w)[N], int64_t pb, int64_t pe, Term &&term) {
  int64_t p = pb;
  auto pairs = [&](int64_t upto) {
    __m128 p0[N], p1[N];
    for (int v = 0; v < N; ++v) {
      p0[v] = w[v];
      p1[v] = _mm_setzero_ps();
    }
    for (; p < upto; p += 2) {
      __m128 t0[N], t1[N];
      term(p, t0);
      term(p + 1, t1);
      for (int v = 0; v < N; ++v) {
        p0[v] = _mm_add_ps(p0[v], t0[v]);
        p1[v] = _mm_add_ps(p1[v], t1[v]);
      }
    }
    for (int v = 0; v < N; ++v) w[v] = _mm_add_ps(p0[v], p1[v]);
  };
  const int64_t e = pe - pb;
  if (e >= G) pairs(pb + (e / G) * G);
  if constexpr (PairTail) {
    if (pe - p >= 2) pairs(p + ((pe - p) / 2) * 2);
  }
  for (; p < pe; ++p) {
    __m128 t[N];
    term(p, t);
    for (int v = 0; v < N; ++v) w[v] = _mm_add_ps(w[v], t[v]);
  }
}

}  // namespace nuo::sparse::csr
