// General CSR times dense kernels of both index bases, each written once:
//
// - model: C := beta*C + alpha*op(A)*B on columns first..last of column-major
//   B and C, every row of A. A cost model (constants in a traits type, so that
//   tests can force each branch) picks one of three visit orders -- column
//   sweep, row sweep, blocked sweep -- which give every element the same
//   value: s(i, j) = the row's products B(col, j)*op(v) in two partial sums
//   (even and odd positions of the row, over all pairs) folded once, then an
//   odd last product; C(i, j) := beta*C(i, j) + alpha*s, or alpha*s without
//   reading C when beta is zero. m < 1 returns before any array is read, and
//   a block size whose quotient is not finite or beyond the 64-bit range
//   makes one block of all rows.
// - cols8: C := beta*C + alpha*op(A)*B on rows first..last of row-major B and
//   C, all n columns: each row of C is prepared (beta*C, or 0 unread), then
//   every entry adds (alpha*op(v))*B(col, j) in storage order. Widths 4, 8,
//   16 and 24 keep the row in registers, 32 and every other width update C in
//   place (the general body in blocks of eight columns, then pairs, then one);
//   every body gives the same bits.
// Internal header: included by csr0/csr_mm_entries.cpp, csr1/csr_mm_entries.cpp
// and the tests.
#pragma once

#include <cmath>
#include <cstdint>

#include "sparse/common/sparse_common.h"
#include "sparse/csr0/csr_mv_kernels.h"

namespace nuo::sparse::csr {

// ============================== cost-model kernels ===================================

// Coefficients of the cost model (double): Q the budget (numerator of the
// block size, threshold of the work estimate), P the weight of the average
// row length in the block size and of n in the work estimate, R the factor of
// the block size, Lmin its least value (>= 1), S the weight of the average
// row length in the work estimate, T the threshold of the column-to-entry
// ratio. KN (20 or 36) and KW (12 or 20) are the integer factors of the
// block-size denominator / ratio numerator and of the ratio denominator.
struct model_default {
  static constexpr double Q = 65536.0, P = 8.0, R = 1.0, Lmin = 16.0, S = 8.0, T = 0.5;
};

enum class Order { column, row, blocked };

struct model_choice {
  Order order;
  int64_t rows_per_block, blocks;
};

template <int KN, int KW, class Coef>
model_choice choose(int64_t m, int64_t n, int64_t first, int64_t last, const int64_t *pntre) {
  const double avg = static_cast<double>(static_cast<float>(pntre[m - 1] - 1) / static_cast<float>(m));
  const double q = Coef::Q / (Coef::P * avg + static_cast<double>(int64_t(KN) * n)) * Coef::R;
  const double lr = q > Coef::Lmin ? q : Coef::Lmin;  // a NaN quotient yields Lmin
  int64_t rows = m, blocks = 1;
  if (std::isfinite(lr) && lr < 9.2e18) {
    rows = static_cast<int64_t>(lr);
    blocks = m / rows;
    if (blocks < 1) blocks = 1;
    blocks = static_cast<int64_t>(static_cast<float>(blocks));
  }
  const double work = (Coef::S * avg + Coef::P * static_cast<double>(n)) * static_cast<double>(m);
  const int64_t ncols = last - first + 1;
  const int64_t w = static_cast<int64_t>(avg * static_cast<double>(int64_t(KW) * m));
  const double ratio =
      static_cast<double>(static_cast<float>(int64_t(KN) * m * ncols) / static_cast<float>(w));
  Order o = Coef::Q > work ? Order::column : (Coef::T > ratio ? Order::row : Order::blocked);
  return {o, rows, blocks};
}

// The sums of one row with two columns of B in one pass (x0, x1 the columns).
template <int Base, bool Cj>
inline void row_sum2_pair(const cf *val, const int64_t *indx, int64_t b, int64_t e, const cf *x0, const cf *x1,
                          __m128 &s0, __m128 &s1) {
  __m128 a0 = _mm_setzero_ps(), a1 = _mm_setzero_ps();
  int64_t p = b;
  for (; p + 1 < e; p += 2) {
    const __m128 v = vconj_if<Cj>(ld2(val + p));
    const int64_t c0 = indx[p] - Base, c1 = indx[p + 1] - Base;
    a0 = _mm_add_ps(a0, mul(_mm_loadh_pi(ld1(x0 + c0), reinterpret_cast<const __m64 *>(x0 + c1)), v));
    a1 = _mm_add_ps(a1, mul(_mm_loadh_pi(ld1(x1 + c0), reinterpret_cast<const __m64 *>(x1 + c1)), v));
  }
  s0 = lo_only(fold(a0));
  s1 = lo_only(fold(a1));
  if (p < e) {
    const __m128 v = vconj_if<Cj>(ld1(val + p));
    s0 = _mm_add_ps(s0, mul(ld1(x0 + (indx[p] - Base)), v));
    s1 = _mm_add_ps(s1, mul(ld1(x1 + (indx[p] - Base)), v));
  }
}

template <int Base, bool Cj, int KN, int KW, class Coef = model_default>
void mm_model(const int64_t *first_p, const int64_t *last_p, const int64_t *m_p, const int64_t *n_p, const int64_t *,
              const cf *alpha, const cf *val, const int64_t *indx, const int64_t *pntrb, const int64_t *pntre,
              const cf *b, const int64_t *ldb_p, cf *c, const int64_t *ldc_p, const cf *beta) {
  const int64_t m = *m_p;
  if (m < 1) return;
  const int64_t first = *first_p, last = *last_p, ldb = *ldb_p, ldc = *ldc_p;
  const model_choice ch = choose<KN, KW, Coef>(m, *n_p, first, last, pntre);
  if (last < first) return;
  const bool bz = beta_is_zero(*beta);
  const split a(*alpha), bt(*beta);
  const csr_rows rows(pntrb, pntre);
  auto col_b = [&](int64_t j) { return b + (j - 1) * ldb; };
  auto at = [&](int64_t i, int64_t j) { return c + (j - 1) * ldc + i; };
  auto store = [&](int64_t i, int64_t j, __m128 s) {
    cf *pc = at(i, j);
    __m128 out = mul(a, s);
    if (!bz) out = _mm_add_ps(mul(bt, ld1(pc)), out);
    st1(pc, out);
  };
  auto element = [&](int64_t i, int64_t j) {
    store(i, j, row_sum2<Base, Cj>(val, indx, rows.begin(i), rows.end(i), col_b(j)));
  };
  switch (ch.order) {
    case Order::column:
      for (int64_t j = first; j <= last; ++j)
        for (int64_t i = 0; i < m; ++i) element(i, j);
      break;
    case Order::row:
      if (bz) {
        // Clear, accumulate from the stored zero, then one pass of alpha.
        for (int64_t j = first; j <= last; ++j) scale_run(at(0, j), m, cf{0, 0});
        for (int64_t i = 0; i < m; ++i) {
          if (rows.end(i) <= rows.begin(i)) continue;
          for (int64_t j = first; j <= last; ++j)
            st1(at(i, j), row_sum2<Base, Cj>(val, indx, rows.begin(i), rows.end(i), col_b(j)));
        }
        for (int64_t j = first; j <= last; ++j) {
          cf *pc = at(0, j);
          int64_t i = 0;
          for (; i + 8 <= m; i += 8)
            for (int64_t t = 0; t < 8; t += 2) st2(pc + i + t, mul(a, ld2(pc + i + t)));
          for (; i + 2 <= m; i += 2) st2(pc + i, mul(a, ld2(pc + i)));
          if (i < m) st1(pc + i, mul(a, ld1(pc + i)));
        }
      } else {
        for (int64_t i = 0; i < m; ++i) {
          int64_t j = first;
          for (; j + 1 <= last; j += 2) {
            __m128 s0, s1;
            row_sum2_pair<Base, Cj>(val, indx, rows.begin(i), rows.end(i), col_b(j), col_b(j + 1), s0, s1);
            store(i, j, s0);
            store(i, j + 1, s1);
          }
          if (j <= last) element(i, j);
        }
      }
      break;
    case Order::blocked:
      for (int64_t k = 0; k < ch.blocks; ++k) {
        const int64_t r0 = k * ch.rows_per_block, r1 = k + 1 < ch.blocks ? r0 + ch.rows_per_block : m;
        for (int64_t j = first; j <= last; ++j)
          for (int64_t i = r0; i < r1; ++i) element(i, j);
      }
      break;
  }
}

// ============================== column-blocked kernels ================================

// One row of C (n columns at pc): prepared, then every entry of the row.
// W > 0: the body of that width; W = 0: the general body.
template <int Base, bool Cj, int W>
inline void cols_row(cf *pc, int64_t n, const split &a, bool bz, const split &bt, const cf *val, const int64_t *indx,
                     int64_t pb, int64_t pe, const cf *b, int64_t ldb) {
  auto term = [&](int64_t p) { return mul(a, dup1(vconj_if<Cj>(ld1(val + p)))); };
  auto brow = [&](int64_t p) { return b + (indx[p] - Base) * ldb; };
  if constexpr (W == 4 || W == 8 || W == 16 || W == 24) {
    // The row held in W/2 registers of two values, stored once at the end.
    __m128 acc[W / 2];
    for (int t = 0; t < W / 2; ++t) acc[t] = bz ? _mm_setzero_ps() : mul(bt, ld2(pc + 2 * t));
    for (int64_t p = pb; p < pe; ++p) {
      const __m128 s = term(p);
      const cf *br = brow(p);
      for (int t = 0; t < W / 2; ++t) acc[t] = _mm_add_ps(acc[t], mul(s, ld2(br + 2 * t)));
    }
    for (int t = 0; t < W / 2; ++t) st2(pc + 2 * t, acc[t]);
  } else {
    const int64_t len = W ? W : n;
    auto sweep = [&](auto op1, auto op2) {
      int64_t j = 0;
      for (; j + 8 <= len; j += 8) {
        op2(j);
        op2(j + 2);
        op2(j + 4);
        op2(j + 6);
      }
      for (; j + 2 <= len; j += 2) op2(j);
      if (j < len) op1(j);
    };
    if (bz) {
      sweep([&](int64_t j) { st1(pc + j, _mm_setzero_ps()); }, [&](int64_t j) { st2(pc + j, _mm_setzero_ps()); });
    } else {
      sweep([&](int64_t j) { st1(pc + j, mul(bt, ld1(pc + j))); }, [&](int64_t j) { st2(pc + j, mul(bt, ld2(pc + j))); });
    }
    for (int64_t p = pb; p < pe; ++p) {
      const __m128 s = term(p);
      const cf *br = brow(p);
      sweep([&](int64_t j) { st1(pc + j, _mm_add_ps(ld1(pc + j), mul(s, ld1(br + j)))); },
            [&](int64_t j) { st2(pc + j, _mm_add_ps(ld2(pc + j), mul(s, ld2(br + j)))); });
    }
  }
}

template <int Base, bool Cj, bool AllGeneral = false>
void mm_cols8(const int64_t *first_p, const int64_t *last_p, const int64_t *, const int64_t *n_p, const int64_t *,
              const cf *alpha, const cf *val, const int64_t *indx, const int64_t *pntrb, const int64_t *pntre,
              const cf *b, const int64_t *ldb_p, cf *c, const int64_t *ldc_p, const cf *beta) {
  const int64_t first = *first_p, last = *last_p, n = *n_p, ldb = *ldb_p, ldc = *ldc_p;
  if (last < first || n <= 0) return;
  const bool bz = beta_is_zero(*beta);
  const split a(*alpha), bt(*beta);
  const csr_rows rows(pntrb, pntre);
  auto run = [&]<int W>() {
    for (int64_t r = first - 1; r < last; ++r)
      cols_row<Base, Cj, W>(c + r * ldc, n, a, bz, bt, val, indx, rows.begin(r), rows.end(r), b, ldb);
  };
  if (AllGeneral) {
    run.template operator()<0>();
    return;
  }
  switch (n) {
    case 4: run.template operator()<4>(); break;
    case 8: run.template operator()<8>(); break;
    case 16: run.template operator()<16>(); break;
    case 24: run.template operator()<24>(); break;
    case 32: run.template operator()<32>(); break;
    default: run.template operator()<0>(); break;
  }
}

}  // namespace nuo::sparse::csr
