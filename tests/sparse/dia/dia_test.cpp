// DIA kernels: every product member against a dense oracle built from the
// member's kind, triangle, diagonal and operation; the blocked sweep bit for
// bit against a scalar emulation of its block and loop order at the block
// edges; the solves against dense substitution, column by column against
// their vector twins, and their conjugation rule.
#include <gtest/gtest.h>

#include <complex>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "nuo/nuo_sparse_dia.h"

namespace {

using cd = std::complex<double>;
using c8 = nuo_complex8;

// Compares bytes rather than values, so a NaN canary equals itself while +0 and -0 count as
// different. The canary checks depend on this, because == on NaN is false.
bool same(const c8 &a, const c8 &b) { return std::memcmp(&a, &b, sizeof a) == 0; }
// Plain single-precision product from four multiplications. The bitwise comparison with the
// general kernel rests on this formula and on the operand order used by its caller, so regrouping
// it can change the last bit.
c8 mul(c8 a, c8 b) { return {a.real * b.real - a.imag * b.imag, a.real * b.imag + a.imag * b.real}; }
c8 add(c8 a, c8 b) { return {a.real + b.real, a.imag + b.imag}; }
// Oracles accumulate in double so that their own rounding stays far below the single-precision
// tolerances.
cd wide(c8 a) { return {a.real, a.imag}; }

// For sym, herm and skew only one triangle is read from the fixture and the other is derived from
// it; tri uses one triangle alone, diag the main diagonal alone, gen everything.
enum Kind { gen, sym, herm, skew, tri, diag };
enum Op { op_n, op_t, op_c };

using MvFn = void (*)(const void *, const void *, const nuo_int *, const nuo_int *, const c8 *, const c8 *,
                      const nuo_int *, const nuo_int *, const nuo_int *, const c8 *, c8 *);
using MmFn = void (*)(const nuo_int *, const nuo_int *, const nuo_int *, const nuo_int *, const c8 *, const c8 *,
                      const nuo_int *, const nuo_int *, const nuo_int *, const c8 *, const nuo_int *, const c8 *,
                      c8 *, const nuo_int *);

// One row describes a matrix-vector member and its matrix-matrix twin, so both are judged against
// the same dense matrix.
struct MemberCase {
  const char *name;
  MvFn mv;
  MmFn mm;
  Kind kind;
  int tri;  // 0 none, 1 lower, 2 upper
  bool unit;
  Op op;
};

// Pastes the suffix into both function names and stringises it for failure messages, so the suffix
// must exist in the mv and the mm family. The remaining arguments are not derived from the suffix
// and have to be kept consistent with it by hand.
#define M(sfx, kind, tri, unit, op) \
  {#sfx, nuo_sparse_cdia_mv_##sfx, nuo_sparse_cdia_mm_##sfx, kind, tri, unit, op}
const MemberCase kMembers[] = {
    M(skew_lower_c, skew, 1, false, op_c),        M(skew_upper_c, skew, 2, false, op_c),
    M(diag_c, diag, 0, false, op_c),              M(gen_c, gen, 0, false, op_c),
    M(sym_lower_nonunit_c, sym, 1, false, op_c),  M(sym_lower_unit_c, sym, 1, true, op_c),
    M(sym_upper_nonunit_c, sym, 2, false, op_c),  M(sym_upper_unit_c, sym, 2, true, op_c),
    M(tri_lower_nonunit_c, tri, 1, false, op_c),  M(tri_lower_unit_c, tri, 1, true, op_c),
    M(tri_upper_nonunit_c, tri, 2, false, op_c),  M(tri_upper_unit_c, tri, 2, true, op_c),
    M(skew_lower_n, skew, 1, false, op_n),        M(skew_upper_n, skew, 2, false, op_n),
    M(diag_n, diag, 0, false, op_n),              M(gen_n, gen, 0, false, op_n),
    M(herm_lower_nonunit_n, herm, 1, false, op_n), M(herm_lower_unit_n, herm, 1, true, op_n),
    M(herm_upper_nonunit_n, herm, 2, false, op_n), M(herm_upper_unit_n, herm, 2, true, op_n),
    M(sym_lower_nonunit_n, sym, 1, false, op_n),  M(sym_lower_unit_n, sym, 1, true, op_n),
    M(sym_upper_nonunit_n, sym, 2, false, op_n),  M(sym_upper_unit_n, sym, 2, true, op_n),
    M(tri_lower_nonunit_n, tri, 1, false, op_n),  M(tri_lower_unit_n, tri, 1, true, op_n),
    M(tri_upper_nonunit_n, tri, 2, false, op_n),  M(tri_upper_unit_n, tri, 2, true, op_n),
    M(skew_upper_t, skew, 2, false, op_t),        M(skew_lower_t, skew, 1, false, op_t),
    M(gen_t, gen, 0, false, op_t),                M(herm_lower_nonunit_t, herm, 1, false, op_t),
    M(herm_lower_unit_t, herm, 1, true, op_t),    M(herm_upper_nonunit_t, herm, 2, false, op_t),
    M(herm_upper_unit_t, herm, 2, true, op_t),    M(tri_lower_nonunit_t, tri, 1, false, op_t),
    M(tri_lower_unit_t, tri, 1, true, op_t),      M(tri_upper_nonunit_t, tri, 2, false, op_t),
    M(tri_upper_unit_t, tri, 2, true, op_t),
};
#undef M

// A DIA fixture of an ra x ca matrix A: offsets in any order with a repeated
// one; rows of a diagonal outside the matrix hold NaN (never read).
struct Dia {
  // Diagonal j occupies column j of val with stride ldv: A(i, i + off[j]) is at val[j * ldv + i],
  // indexed by the row of A. With ldv = 5, entry (2, 3) on the second listed diagonal (j = 1,
  // offset 1) is val[7].
  int64_t ra, ca, ldv;
  std::vector<int64_t> off;
  std::vector<c8> val;
};

Dia make_dia(int64_t ra, int64_t ca, std::vector<int64_t> off, uint32_t seed) {
  std::mt19937 gen(seed);
  std::uniform_int_distribution<int> d(-8, 8);
  // Two spare rows per diagonal make ldv differ from ra, so a kernel that strides by the row count
  // lands on wrong values or NaN.
  Dia a{ra, ca, ra + 2, std::move(off), {}};
  // Everything starts as NaN and only positions inside the matrix are overwritten below. A product
  // that reads padding or an outside position then spoils its sum visibly.
  a.val.assign(a.ldv * a.off.size(), c8{NAN, NAN});
  // Values are multiples of 1/4 between -2 and 2, exact in float, so the fixture itself brings in
  // no rounding.
  for (size_t j = 0; j < a.off.size(); ++j)
    for (int64_t i = 0; i < ra; ++i)
      if (i + a.off[j] >= 0 && i + a.off[j] < ca) a.val[j * a.ldv + i] = c8{d(gen) / 4.0f, d(gen) / 4.0f};
  return a;
}

// The dense matrix a member multiplies by (result = alpha * that * x).
std::vector<cd> dense_op(const Dia &a, const MemberCase &mc) {
  // Builds the matrix in the orientation of A first, completing the missing triangle and the unit
  // diagonal, and applies the operation only at the end. That way the triangle selection refers to
  // the stored A, not to op(A).
  const int64_t ra = a.ra, ca = a.ca;
  std::vector<cd> s(ra * ca, 0.0), diagm(ra * ca, 0.0);  // strict part used, main diagonal
  for (size_t j = 0; j < a.off.size(); ++j) {
    const int64_t e = a.off[j];
    // Selection goes by the sign of the offset: with tri 1 the offsets -3, -1 and 0 stay while 1,
    // 2 and 5 drop out; with tri 2 it is the reverse, and 0 stays in both. The unselected
    // diagonals remain in the fixture as finite noise, so a kernel that uses them misses the
    // expected result.
    bool used = true;
    if (mc.kind == diag) used = e == 0;
    if (mc.tri == 1) used = e <= 0;
    if (mc.tri == 2) used = e >= 0;
    // A unit member must ignore the stored main diagonal, which is replaced by ones further down;
    // a skew member has no diagonal contribution at all.
    if ((mc.unit || mc.kind == skew) && e == 0) used = false;
    if (!used) continue;
    for (int64_t i = 0; i < ra; ++i) {
      const int64_t c = i + e;
      // Offsets such as -40 and 40 never meet a matrix of at most 23 rows, so this skips them
      // entirely; it also avoids reading the NaN positions.
      if (c < 0 || c >= ca) continue;
      (e == 0 ? diagm : s)[i * ca + c] += wide(a.val[j * a.ldv + i]);
    }
  }
  std::vector<cd> full(ra * ca, 0.0);
  for (int64_t i = 0; i < ra; ++i)
    for (int64_t c = 0; c < ca; ++c) {
      cd v = s[i * ca + c] + diagm[i * ca + c];
      if (mc.unit && i == c) v += 1.0;
      // The bounds test matters for rectangular shapes, where (c, i) may not exist. Those occur
      // only for gen, which ignores the mirrored value.
      const cd mirror = c < ra && i < ca ? s[c * ca + i] : 0.0;
      if (mc.kind == sym) v += mirror;
      // Only the strict part is conjugated across. The main diagonal enters as stored, including
      // its imaginary part.
      if (mc.kind == herm) v += std::conj(mirror);
      if (mc.kind == skew) v -= mirror;
      full[i * ca + c] = v;
    }
  // op: n as it is; t transposed; c conjugate-transposed (the skew c members
  // add alpha*conj(A)*x).
  const bool transpose = mc.op != op_n && !(mc.kind == skew && mc.op == op_c) && mc.kind != diag;
  const bool conjugate = mc.op == op_c;
  // For a transposed operation the result is ca x ra, stored by rows with stride rk.
  const int64_t rm = transpose ? ca : ra, rk = transpose ? ra : ca;
  std::vector<cd> out(rm * rk);
  for (int64_t i = 0; i < rm; ++i)
    for (int64_t c = 0; c < rk; ++c) {
      cd v = transpose ? full[c * ca + i] : full[i * ca + c];
      out[i * rk + c] = conjugate ? std::conj(v) : v;
    }
  return out;
}

// Every member, matrix-vector and matrix-matrix, against the oracle; the
// matrix-matrix member on a column range with canary columns around it.
TEST(DiaProducts, EveryMemberAgainstTheOracle) {
  const c8 alpha{0.75f, -0.5f};
  // Advances with every fixture, so no two cases share a matrix, and a failing case can be
  // reproduced only with the loops in the same order.
  uint32_t seed = 1;
  for (const MemberCase &mc : kMembers) {
    for (int64_t n : {1, 2, 7, 23}) {
      // Square for every kind; general also rectangular (op(A) is m x k).
      std::vector<std::pair<int64_t, int64_t>> shapes = {{n, n}};
      // The size condition keeps n - 2 positive; for n = 7 it adds a 7 x 5 operator.
      if (mc.kind == gen && n > 2) shapes.push_back({n, n - 2});
      for (auto [m, k] : shapes) {
        // Has to match the transpose rule in dense_op. A 7 x 5 operator of gen_t needs a stored A
        // of 5 x 7, and a disagreement here would make the oracle's shape differ from the m x k
        // used below.
        const bool tr = mc.op != op_n && mc.kind != diag && !(mc.kind == skew && mc.op == op_c);
        const int64_t ra = tr ? k : m, ca = tr ? m : k;
        // The list is unsorted, repeats 0 and contains diagonals lying wholly outside, so no
        // member may rely on order, uniqueness or every diagonal having rows. For n = 1 only the
        // two zero offsets hold an entry.
        const Dia a = make_dia(ra, ca, {2, 0, -1, -3, 0, 1, 5, -40, 40}, seed++);
        const std::vector<cd> op = dense_op(a, mc);
        std::mt19937 gen(seed);
        std::uniform_int_distribution<int> d(-8, 8);
        std::vector<c8> x(k), y(m);
        for (auto &v : x) v = c8{d(gen) / 8.0f, d(gen) / 8.0f};
        for (auto &v : y) v = c8{d(gen) / 8.0f, d(gen) / 8.0f};
        const nuo_int mm_ = m, kk = k, ldv = a.ldv, nd = static_cast<nuo_int>(a.off.size());
        std::vector<c8> got = y;
        // The sizes passed are those of op(A): m is the length of y and k the length of x, also
        // for transposed members.
        mc.mv(nullptr, nullptr, &mm_, &kk, &alpha, a.val.data(), &ldv, a.off.data(), &nd, x.data(), got.data());
        for (int64_t i = 0; i < m; ++i) {
          cd want = wide(y[i]);
          // Sums the magnitudes of the terms, so the tolerance follows the size of what was added
          // and not the possibly cancelled result. Leaving out alpha is harmless because its
          // modulus is about 0.9.
          double scale = std::abs(want);
          for (int64_t c = 0; c < k; ++c) {
            want += wide(alpha) * op[i * k + c] * wide(x[c]);
            scale += std::abs(op[i * k + c]) * std::abs(wide(x[c]));
          }
          ASSERT_LE(std::abs(wide(got[i]) - want), 1e-5 * (scale + 1)) << mc.name << " mv n " << n << " row " << i;
        }
        // Matrix-matrix on columns 2..4 of 6; columns 1, 5, 6 keep their canaries.
        const nuo_int ld = m + 1, ldb = k + 1, first = 2, last = 4;
        std::vector<c8> b(ldb * 6), c(ld * 6, c8{NAN, 1});
        for (auto &v : b) v = c8{d(gen) / 8.0f, d(gen) / 8.0f};
        // Zero-based columns 1..3 are the one-based 2..4 handed to the kernel. They get finite
        // start values because the product is added to C.
        for (int col = 1; col < 4; ++col)
          for (int64_t i = 0; i < m; ++i) c[col * ld + i] = c8{0.5f, -0.25f};
        std::vector<c8> cm = c;
        const c8 beta{NAN, NAN};  // never read
        mc.mm(&first, &last, &mm_, &kk, &alpha, a.val.data(), &ldv, a.off.data(), &nd, b.data(), &ldb, &beta,
              cm.data(), &ld);
        for (int col = 0; col < 6; ++col)
          for (int64_t i = 0; i < ld; ++i) {
            // Anything outside the column range or below row m has to keep its exact bits, the NaN
            // part included, which is why this goes through same and not a tolerance.
            if (col < 1 || col > 3 || i >= m) {
              ASSERT_TRUE(same(cm[col * ld + i], c[col * ld + i])) << mc.name << " canary col " << col;
              continue;
            }
            cd want = wide(c[col * ld + i]);
            double scale = 1;
            for (int64_t q = 0; q < k; ++q) {
              want += wide(alpha) * op[i * k + q] * wide(b[col * ldb + q]);
              scale += std::abs(op[i * k + q]) * std::abs(wide(b[col * ldb + q]));
            }
            ASSERT_LE(std::abs(wide(cm[col * ld + i]) - want), 1e-5 * scale) << mc.name << " mm n " << n;
          }
      }
    }
  }
}

// Scalar emulation of the general matrix-vector member's order: row blocks,
// column blocks, diagonals in list order, rows ascending, t = alpha*a then
// x*t added to y.
std::vector<c8> emulate_gen_mv(int64_t m, int64_t k, c8 alpha, const Dia &a, const std::vector<c8> &x,
                               std::vector<c8> y) {
  // The block size shrinks to the dimension when that is smaller, so the divisions below give at
  // least one block for any positive size. Zero sizes would divide by zero and must not be passed.
  const int64_t bsr = std::min<int64_t>(m, 20000), bsc = std::min<int64_t>(k, 5000);
  // Rounds down, and the last block takes the remainder. For m = 39999 this gives one block of
  // 39999 rows, for m = 40001 blocks of 20000 and 20001; k = 10001 splits into columns 0..4999 and
  // 5000..10000.
  const int64_t nbr = m / bsr, nbc = k / bsc;
  for (int64_t br = 0; br < nbr; ++br) {
    const int64_t r0 = br * bsr, r1 = br + 1 == nbr ? m : r0 + bsr;
    for (int64_t bc = 0; bc < nbc; ++bc) {
      const int64_t c0 = bc * bsc, c1 = bc + 1 == nbc ? k : c0 + bsc;
      for (size_t j = 0; j < a.off.size(); ++j) {
        const int64_t d = a.off[j];
        for (int64_t i = r0; i < r1; ++i) {
          const int64_t q = i + d;
          // Each entry belongs to exactly one column block, so it is added once, but the blocks
          // decide when. A row thus receives all its terms from the first column block before any
          // from the second, whatever the order of the offsets.
          if (q < c0 || q >= c1) continue;
          // alpha times the matrix value is formed first and then multiplied by x. Grouping it as
          // alpha times x would be equal in exact arithmetic but could round differently and break
          // the bitwise match.
          y[i] = add(y[i], mul(x[q], mul(alpha, a.val[j * a.ldv + i])));
        }
      }
    }
  }
  return y;
}

// The block edges: one row block up to 2*20000 - 1 rows, two at 40000, a
// remainder above; column blocks at 9999 and 10001.
TEST(DiaProducts, BlockedSweepMatchesItsOrderAtTheEdges) {
  const c8 alpha{1.25f, 0.5f};
  for (int64_t m : {20000, 39999, 40000, 40001})
    for (int64_t k : {9999, 10001}) {
      // Offset 4999 straddles the column split at k = 10001: row 0 meets column 4999, the last of
      // the first block, and row 1 meets column 5000. Offset -20001 has no entry for 20000 rows
      // and starts at row 20001 for the larger sizes. The repeated 0 checks that equal offsets are
      // applied separately.
      const Dia a = make_dia(m, k, {0, -3, 4999, -20001, 1, 0}, static_cast<uint32_t>(m + k));
      std::vector<c8> x(k), y(m);
      // Thirds and fifths are inexact in binary, so a different summation order has a chance to
      // show in the last bits.
      for (int64_t i = 0; i < k; ++i) x[i] = c8{static_cast<float>(i % 7) / 3.0f, 1.0f / (1 + i % 5)};
      for (int64_t i = 0; i < m; ++i) y[i] = c8{0.1f * (i % 3), -0.2f};
      // Must run before the kernel, which updates y in place; the emulation works on its own copy.
      const std::vector<c8> want = emulate_gen_mv(m, k, alpha, a, x, y);
      const nuo_int mm_ = m, kk = k, ldv = a.ldv, nd = static_cast<nuo_int>(a.off.size());
      nuo_sparse_cdia_mv_gen_n(nullptr, nullptr, &mm_, &kk, &alpha, a.val.data(), &ldv, a.off.data(), &nd, x.data(),
                               y.data());
      for (int64_t i = 0; i < m; ++i) ASSERT_TRUE(same(y[i], want[i])) << "m " << m << " k " << k << " row " << i;
    }
}

// Empty matrices return before anything (no division by zero); ndiag 0 still
// runs the unit term; last < first leaves C untouched; beta is never read.
TEST(DiaProducts, EdgesAndQuickReturns) {
  const c8 alpha{2, 0};
  const nuo_int zero = 0, three = 3, none = 0, ldv = 3;
  std::vector<c8> x(3, c8{1, 1}), y(3, c8{5, 5});
  const int64_t off[1] = {0};
  const c8 val[3] = {{1, 0}, {1, 0}, {1, 0}};
  // The diagonal count says 3 although off holds a single offset, so calls with an empty dimension
  // have to return before walking the list.
  nuo_sparse_cdia_mv_gen_n(nullptr, nullptr, &zero, &three, &alpha, val, &ldv, off, &three, x.data(), y.data());
  nuo_sparse_cdia_mv_gen_n(nullptr, nullptr, &three, &zero, &alpha, val, &ldv, off, &three, x.data(), y.data());
  nuo_sparse_cdia_mv_tri_lower_unit_n(nullptr, nullptr, &zero, &three, &alpha, val, &ldv, off, &none, x.data(),
                                      y.data());
  for (const c8 &v : y) EXPECT_TRUE(same(v, c8{5, 5}));
  // With no diagonals only the implied ones act: y becomes 5 + 2 * 1 = 7, exact in float.
  nuo_sparse_cdia_mv_tri_lower_unit_n(nullptr, nullptr, &three, &three, &alpha, val, &ldv, off, &none, x.data(),
                                      y.data());
  for (const c8 &v : y) EXPECT_TRUE(same(v, c8{7, 7}));
  const nuo_int first = 2, last = 1, ld = 3;
  std::vector<c8> c(9, c8{3, 3});
  const c8 beta{NAN, NAN};
  // The column range 2..1 is empty, so even the unit term must not reach C. The next call has a
  // valid column but zero rows and must leave C alone as well.
  nuo_sparse_cdia_mm_tri_upper_unit_n(&first, &last, &three, &three, &alpha, val, &ldv, off, &three, x.data(), &ld,
                                      &beta, c.data(), &ld);
  nuo_sparse_cdia_mm_gen_n(&first, &first, &zero, &three, &alpha, val, &ldv, off, &three, x.data(), &ld, &beta,
                           c.data(), &ld);
  for (const c8 &v : c) EXPECT_TRUE(same(v, c8{3, 3}));
}

// ---- solves ------------------------------------------------------------------------

// A square banded triangle: the main diagonal (dominant) and off-diagonals
// in ascending order of offset; dfirst..dlast and dmain as 1-based positions.
struct Tri {
  Dia a;
  // The range dfirst..dlast covers the off-diagonals only and is 0, 0 when there are none; dmain -
  // 1 is the zero-based column of the main diagonal in val.
  nuo_int dfirst, dlast, dmain;
};

Tri make_tri(int64_t m, bool lower, std::vector<int64_t> offs, uint32_t seed) {
  std::vector<int64_t> all = offs;
  // Ascending order puts the main diagonal last for a lower and first for an upper triangle.
  // Offsets {-9, -4} become {-9, -4, 0} with range 1..2 and dmain 3; {4, 9} become {0, 4, 9} with
  // range 2..3 and dmain 1. The caller passes offs already sorted and without 0.
  if (lower)
    all.push_back(0);
  else
    all.insert(all.begin(), 0);
  Tri t{make_dia(m, m, all, seed), 0, 0, 0};
  const int64_t nmain = lower ? static_cast<int64_t>(all.size()) : 1;
  // Replaces the random diagonal, which could contain zeros, by values with real part 4 to 6, so
  // each division is defined.
  for (int64_t i = 0; i < m; ++i) t.a.val[(nmain - 1) * t.a.ldv + i] = c8{4.0f + (i % 3), 0.5f * (i % 2)};
  if (offs.empty()) {
    t.dfirst = t.dlast = 0;
  } else if (lower) {
    t.dfirst = 1;
    t.dlast = static_cast<nuo_int>(offs.size());
  } else {
    t.dfirst = 2;
    t.dlast = static_cast<nuo_int>(all.size());
  }
  t.dmain = nmain;
  return t;
}

using SvFn = void (*)(const Tri &, std::vector<c8> &);
using MmSvFn = void (*)(const Tri &, std::vector<c8> &, nuo_int, nuo_int, nuo_int);

// The solve kernels differ in their argument lists; the two function pointers hide that, letting
// one test loop drive them all. Both wrappers work in place on their last vector.
struct SolveCase {
  const char *code;
  Op op;
  bool lower, unit;
  SvFn sv;
  MmSvFn mm;
};

// Non-unit lower kernels take one more argument between the off-diagonal range and dmain, passed
// as null here. The lambdas capture nothing, which is what lets them convert to plain function
// pointers.
#define SV_N_LOWER(code, o)                                                                                   \
  {#code, o, true, false,                                                                                     \
   [](const Tri &t, std::vector<c8> &y) {                                                                     \
     const nuo_int m = t.a.ra, lv = t.a.ldv;                                                                  \
     nuo_sparse_cdia_sv_##code(&m, t.a.val.data(), &lv, t.a.off.data(), y.data(), &t.dfirst, &t.dlast,        \
                               nullptr, &t.dmain);                                                            \
   },                                                                                                         \
   [](const Tri &t, std::vector<c8> &c, nuo_int first, nuo_int last, nuo_int ld) {                            \
     const nuo_int m = t.a.ra, lv = t.a.ldv;                                                                  \
     nuo_sparse_cdia_mm_sv_##code(&first, &last, &m, t.a.val.data(), &lv, t.a.off.data(), nullptr, c.data(),  \
                                  &ld, &t.dfirst, &t.dlast, nullptr, &t.dmain);                               \
   }}
// Same shape as the lower form but without that extra argument, so the two macros cannot be merged
// by a flag alone.
#define SV_N_UPPER(code, o)                                                                                   \
  {#code, o, false, false,                                                                                    \
   [](const Tri &t, std::vector<c8> &y) {                                                                     \
     const nuo_int m = t.a.ra, lv = t.a.ldv;                                                                  \
     nuo_sparse_cdia_sv_##code(&m, t.a.val.data(), &lv, t.a.off.data(), y.data(), &t.dfirst, &t.dlast,        \
                               &t.dmain);                                                                     \
   },                                                                                                         \
   [](const Tri &t, std::vector<c8> &c, nuo_int first, nuo_int last, nuo_int ld) {                            \
     const nuo_int m = t.a.ra, lv = t.a.ldv;                                                                  \
     nuo_sparse_cdia_mm_sv_##code(&first, &last, &m, t.a.val.data(), &lv, t.a.off.data(), nullptr, c.data(),  \
                                  &ld, &t.dfirst, &t.dlast, &t.dmain);                                        \
   }}
// Unit kernels receive no position of the main diagonal, so one macro serves both triangles and
// the flag only tells the test which fixture to build.
#define SV_U(code, o, lower)                                                                                  \
  {#code, o, lower, true,                                                                                     \
   [](const Tri &t, std::vector<c8> &y) {                                                                     \
     const nuo_int m = t.a.ra, lv = t.a.ldv;                                                                  \
     nuo_sparse_cdia_sv_##code(&m, t.a.val.data(), &lv, t.a.off.data(), y.data(), &t.dfirst, &t.dlast);       \
   },                                                                                                         \
   [](const Tri &t, std::vector<c8> &c, nuo_int first, nuo_int last, nuo_int ld) {                            \
     const nuo_int m = t.a.ra, lv = t.a.ldv;                                                                  \
     nuo_sparse_cdia_mm_sv_##code(&first, &last, &m, t.a.val.data(), &lv, t.a.off.data(), nullptr, c.data(),  \
                                  &ld, &t.dfirst, &t.dlast);                                                  \
   }}
// The code letters give the operation, the triangle and the diagonal in that order: clu is
// conjugate-transposed, lower, unit. The triangle is that of the stored matrix, before the
// operation is applied.
const SolveCase kSolves[] = {
    SV_N_LOWER(nln, op_n), SV_N_LOWER(tln, op_t), SV_N_LOWER(cln, op_c), SV_N_UPPER(nun, op_n),
    SV_N_UPPER(tun, op_t), SV_N_UPPER(cun, op_c), SV_U(nlu, op_n, true),  SV_U(tlu, op_t, true),
    SV_U(clu, op_c, true), SV_U(nuu, op_n, false), SV_U(tuu, op_t, false), SV_U(cuu, op_c, false),
};

// Residual of op(T) x = y0 with the dense triangle the kernel solves with.
double residual(const Tri &t, const SolveCase &sc, const std::vector<c8> &x, const std::vector<c8> &y0) {
  // Multiplies the solution back through the full matrix instead of solving a second time, so the
  // check shares no substitution order with the kernels.
  const int64_t m = t.a.ra;
  std::vector<cd> dense(m * m, 0.0);
  for (size_t j = 0; j < t.a.off.size(); ++j) {
    const int64_t e = t.a.off[j];
    // The fixture stores 4 to 6 on the diagonal even for unit cases. Skipping it here and writing
    // ones below means a unit kernel that divides by the stored value leaves a large residual.
    if (sc.unit && e == 0) continue;
    for (int64_t i = 0; i < m; ++i)
      if (i + e >= 0 && i + e < m) dense[i * m + i + e] += wide(t.a.val[j * t.a.ldv + i]);
  }
  if (sc.unit)
    for (int64_t i = 0; i < m; ++i) dense[i * m + i] = 1.0;
  double worst = 0;
  for (int64_t i = 0; i < m; ++i) {
    cd s = 0;
    for (int64_t c = 0; c < m; ++c) {
      cd v = sc.op == op_n ? dense[i * m + c] : dense[c * m + i];
      if (sc.op == op_c) v = std::conj(v);
      s += v * wide(x[c]);
    }
    // Dividing by 1 + |y0| makes the measure relative for large right-hand sides and absolute near
    // zero, where a pure ratio would blow up.
    worst = std::max(worst, std::abs(s - wide(y0[i])) / (1 + std::abs(wide(y0[i]))));
  }
  return worst;
}

TEST(DiaSolves, ResidualsColumnsAndSplits) {
  for (const SolveCase &sc : kSolves)
    for (int64_t m : {1, 2, 10, 33}) {
      // For m = 1 and 2 both off-diagonals lie outside the matrix, for m = 10 the one at distance
      // 9 has a single entry, and for m = 33 both carry real coupling.
      const std::vector<int64_t> offs = sc.lower ? std::vector<int64_t>{-9, -4} : std::vector<int64_t>{4, 9};
      const Tri t = make_tri(m, sc.lower, offs, static_cast<uint32_t>(m));
      std::mt19937 gen(static_cast<uint32_t>(m * 3));
      std::uniform_int_distribution<int> d(-8, 8);
      std::vector<c8> y0(m);
      for (auto &v : y0) v = c8{d(gen) / 4.0f, d(gen) / 4.0f};
      std::vector<c8> x = y0;
      sc.sv(t, x);
      ASSERT_LE(residual(t, sc, x, y0), 1e-5) << sc.code << " m " << m;
      // Several columns: each equals the vector kernel's bits; a split range too.
      const nuo_int ld = m + 2;
      std::vector<c8> c(ld * 5, c8{NAN, 2});
      // Shifts every column by its index so that mixing up columns changes the outcome. The two
      // rows below m keep the NaN canary.
      for (int col = 0; col < 5; ++col)
        for (int64_t i = 0; i < m; ++i) c[col * ld + i] = c8{y0[i].real + col, y0[i].imag - col};
      std::vector<c8> whole = c, split = c;
      // Solves one-based columns 2..5 in one call and again as 2..3 and 4..5. Equal bits show that
      // a column's result does not depend on how the range is divided.
      sc.mm(t, whole, 2, 5, ld);
      sc.mm(t, split, 2, 3, ld);
      sc.mm(t, split, 4, 5, ld);
      for (int col = 0; col < 5; ++col) {
        std::vector<c8> one(c.begin() + col * ld, c.begin() + col * ld + m);
        // Column 0 lies outside the requested range, so its expected content is the untouched
        // input.
        if (col >= 1) sc.sv(t, one);
        for (int64_t i = 0; i < ld; ++i) {
          const c8 want = i < m ? one[i] : c[col * ld + i];
          ASSERT_TRUE(same(whole[col * ld + i], want)) << sc.code << " col " << col << " row " << i;
          ASSERT_TRUE(same(split[col * ld + i], want)) << sc.code << " split col " << col;
        }
      }
    }
}

// Operation c equals operation t on conjugated values bit for bit; with no
// off-diagonal only the division runs; m = 0 touches nothing.
TEST(DiaSolves, ConjugationAndDivisionOnly) {
  Tri t = make_tri(12, true, {-5, -3}, 7);
  Tri tc = t;
  // Flips the sign of every imaginary part, main diagonal included, since operation c conjugates
  // the divisor as well as the off-diagonal values.
  for (auto &v : tc.a.val) v.imag = -v.imag;
  std::vector<c8> y(12);
  for (int i = 0; i < 12; ++i) y[i] = c8{1.0f + i, 0.5f * i};
  std::vector<c8> a = y, b = y;
  const nuo_int m = 12, lv = t.a.ldv;
  nuo_sparse_cdia_sv_cln(&m, t.a.val.data(), &lv, t.a.off.data(), a.data(), &t.dfirst, &t.dlast, nullptr, &t.dmain);
  nuo_sparse_cdia_sv_tln(&m, tc.a.val.data(), &lv, tc.a.off.data(), b.data(), &tc.dfirst, &tc.dlast, nullptr,
                         &tc.dmain);
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(same(a[i], b[i])) << i;
  // No off-diagonal: each row divided by its diagonal value, as the diagonal solve does.
  const Tri d0 = make_tri(6, false, {}, 3);
  std::vector<c8> yy(6, c8{3, -1}), zz = yy;
  const nuo_int m6 = 6, lv6 = d0.a.ldv, nd = 1;
  nuo_sparse_cdia_sv_nun(&m6, d0.a.val.data(), &lv6, d0.a.off.data(), yy.data(), &d0.dfirst, &d0.dlast, &d0.dmain);
  nuo_sparse_cdia_diag_sv_n(&m6, d0.a.val.data(), &lv6, d0.a.off.data(), &nd, zz.data());
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(same(yy[i], zz[i])) << i;
  const nuo_int zero = 0;
  std::vector<c8> untouched(3, c8{NAN, 1});
  nuo_sparse_cdia_sv_nlu(&zero, t.a.val.data(), &lv, t.a.off.data(), untouched.data(), &t.dfirst, &t.dlast);
  EXPECT_TRUE(std::isnan(untouched[0].real));
}

// Diagonal solves: the main diagonal found at any position, none stored
// leaves the data, ones leave finite values, sv_c equals mm_c with one column.
TEST(DiaSolves, DiagonalSolves) {
  for (int pos = 0; pos < 3; ++pos) {
    // The loop puts offset 0 first, in the middle and last in turn, so the solve has to search the
    // list. Where it remains, offset 5 lies outside the 5 x 5 matrix.
    std::vector<int64_t> off = {2, -1, 5};
    off[pos] = 0;
    Dia a = make_dia(5, 5, off, static_cast<uint32_t>(pos));
    for (int i = 0; i < 5; ++i) a.val[pos * a.ldv + i] = c8{2.0f + i, -1.0f};
    const nuo_int m = 5, lv = a.ldv, nd = 3, n = 1, ld = 5;
    std::vector<c8> y(5), c(5);
    for (int i = 0; i < 5; ++i) y[i] = c[i] = c8{1.0f * i, 2.0f};
    nuo_sparse_cdia_diag_sv_c(&m, a.val.data(), &lv, a.off.data(), &nd, y.data());
    // This kernel takes a column count rather than a first and last column.
    nuo_sparse_cdia_diag_mm_c(&m, &n, a.val.data(), &lv, a.off.data(), &nd, c.data(), &ld);
    for (int i = 0; i < 5; ++i) {
      EXPECT_TRUE(same(y[i], c[i]));
      // Row 0 divides 2i by the conjugate of 2 - i, that is by 2 + i, giving 0.4 + 0.8i; without
      // the conjugation it would be -0.4 + 0.8i.
      const cd want = cd(1.0 * i, 2.0) / std::conj(cd(2.0 + i, -1.0));
      EXPECT_NEAR(y[i].real, want.real(), 1e-6);
      EXPECT_NEAR(y[i].imag, want.imag(), 1e-6);
    }
  }
  // Offsets 1 and -1 only: with no main diagonal to find, the solve must leave the data bit for
  // bit instead of dividing by something else.
  Dia none = make_dia(4, 4, {1, -1}, 9);
  std::vector<c8> y(4, c8{3, 4});
  const nuo_int m = 4, lv = none.ldv, nd = 2;
  nuo_sparse_cdia_diag_sv_n(&m, none.val.data(), &lv, none.off.data(), &nd, y.data());
  for (const c8 &v : y) EXPECT_TRUE(same(v, c8{3, 4}));
}

}  // namespace
