// Multi-column BSR product kernels in single complex, double and single: every
// kernel and option against the dense long-double oracle (block sizes 1..9,
// 1, 2, 3, 8, 9 columns), the frame (sub-ranges, row_begin origin,
// index_base), degenerate sizes, option matching, the NaN rules, and the
// bit-exact cases of the fixed groupings.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "nuo/nuo_sparse_bsr_mrhs.h"
#include "sparse/sparse_test_util.h"

namespace {

using namespace sparse_test;

// ---- element plumbing ---------------------------------------------------------------------

template <class E>
struct api {
  using type = E;
};
// The tests compute with c8 while the kernels take nuo_complex8. Pointers are reinterpreted from
// one to the other, so the two types must keep the same layout.
template <>
struct api<c8> {
  using type = nuo_complex8;
};
template <class E>
using A_t = typename api<E>::type;

// After the single option come block rows, columns, block size, alpha, values, block columns, row
// begins, row ends, X, ldx, Y, ldy and index_base.
template <class E>
using fn1 = void (*)(const nuo_int *, const nuo_int *, const nuo_int *, const nuo_int *, const A_t<E> *,
                     const A_t<E> *, const nuo_int *, const nuo_int *, const nuo_int *, const A_t<E> *,
                     const nuo_int *, A_t<E> *, const nuo_int *, const nuo_int *);
// The same list stands behind three options: operation, lower flag and diagonal flag.
template <class E>
using fn3 = void (*)(const nuo_int *, const nuo_int *, const nuo_int *, const nuo_int *, const nuo_int *,
                     const nuo_int *, const A_t<E> *, const A_t<E> *, const nuo_int *, const nuo_int *,
                     const nuo_int *, const A_t<E> *, const nuo_int *, A_t<E> *, const nuo_int *, const nuo_int *);

enum class K { diag, gen, skew, sym, herm, tri };

// One of f1 and f3 is null, and callers branch on f1. The kind tells effective() how to interpret
// the options.
template <class E>
struct kernel {
  const char *name;
  K kind;
  fn1<E> f1;
  fn3<E> f3;
};

// There is no general definition, so an element type without a specialization fails to link. The
// lists are not alike: double has no Hermitian kernel, and float has neither that nor a triangular
// one.
template <class E>
std::vector<kernel<E>> kernels();
template <>
std::vector<kernel<c8>> kernels<c8>() {
  return {{"cdiag", K::diag, nuo_sparse_cbsr_mrhs_diag, nullptr},
          {"cgen", K::gen, nuo_sparse_cbsr_mrhs_gen, nullptr},
          {"cskew", K::skew, nuo_sparse_cbsr_mrhs_skew, nullptr},
          {"csym", K::sym, nullptr, nuo_sparse_cbsr_mrhs_sym},
          {"cherm", K::herm, nullptr, nuo_sparse_cbsr_mrhs_herm},
          {"ctri", K::tri, nullptr, nuo_sparse_cbsr_mrhs_tri}};
}
template <>
std::vector<kernel<double>> kernels<double>() {
  return {{"ddiag", K::diag, nuo_sparse_dbsr_mrhs_diag, nullptr},
          {"dgen", K::gen, nuo_sparse_dbsr_mrhs_gen, nullptr},
          {"dskew", K::skew, nuo_sparse_dbsr_mrhs_skew, nullptr},
          {"dsym", K::sym, nullptr, nuo_sparse_dbsr_mrhs_sym},
          {"dtri", K::tri, nullptr, nuo_sparse_dbsr_mrhs_tri}};
}
template <>
std::vector<kernel<float>> kernels<float>() {
  return {{"sdiag", K::diag, nuo_sparse_sbsr_mrhs_diag, nullptr},
          {"sgen", K::gen, nuo_sparse_sbsr_mrhs_gen, nullptr},
          {"sskew", K::skew, nuo_sparse_sbsr_mrhs_skew, nullptr},
          {"ssym", K::sym, nullptr, nuo_sparse_sbsr_mrhs_sym}};
}

template <class E>
constexpr bool is_c = std::is_same_v<E, c8>;

// A real type drops the imaginary part, so mk<E>(0.75, -0.5) is 0.75 there.
template <class E>
E mk(double re, double im = 0) {
  if constexpr (is_c<E>) {
    return {static_cast<float>(re), static_cast<float>(im)};
  } else {
    return static_cast<E>(re);
  }
}
template <class E>
E conj_of(E a) {
  if constexpr (is_c<E>) {
    return cj(a);
  } else {
    return a;
  }
}
// Comparing bytes tells -0 from +0 and lets a NaN match the same NaN; == does neither.
template <class E>
bool same(E a, E b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// ---- a problem: a BSR matrix, X, Y and the call ---------------------------------------------

template <class E>
struct problem {
  // X, Y and the blocks are stored by rows. With lb = 2 and ldx = 4, X(3, 1) is x[13] and A(1, 1,
  // 0) is val[6]. The row pointers rb and re carry an origin of their own, which is 7 in
  // make_problem.
  int64_t nb = 0, lb = 1, nrhs = 1, base = 0;
  std::vector<E> val;
  std::vector<int64_t> bcol, rb, re;  // block columns counted from 0, rows from 0
  std::vector<E> x, y;
  int64_t ldx = 1, ldy = 1;
  int64_t rows() const { return nb * lb; }
  // For three columns ldx is 5 and ldy is 4, so a kernel that mixed up the strides would address
  // wrong elements, and Y has padding whose bits can be checked. A single column is stored without
  // gaps.
  void dense(uint64_t seed) {
    ldx = nrhs == 1 ? 1 : nrhs + 2;
    ldy = nrhs == 1 ? 1 : nrhs + 1;
    std::mt19937_64 g(seed);
    x.resize(static_cast<size_t>(std::max<int64_t>(rows() * ldx, 1)));
    y.resize(static_cast<size_t>(std::max<int64_t>(rows() * ldy, 1)));
    for (auto &e : x) e = value<E>(g);
    for (auto &e : y) e = value<E>(g);
  }
  E &X(int64_t r, int64_t j) { return x[static_cast<size_t>(r * ldx + j)]; }
  E &Y(int64_t r, int64_t j) { return y[static_cast<size_t>(r * ldy + j)]; }
  E &A(int64_t k, int64_t t, int64_t u) { return val[static_cast<size_t>(k * lb * lb + t * lb + u)]; }
};

// nb block rows with about per blocks each at random block columns (the
// diagonal block always, one block listed twice now and then), pointers
// counted from 7.
template <class E>
problem<E> make_problem(int64_t nb, int64_t lb, int64_t nrhs, int per, uint64_t seed) {
  // For nb = 4 and per = 3 the rows hold 3, 4, 3 and 4 blocks, so rb is 7, 10, 14, 17 and re is
  // 10, 14, 17, 21. Odd rows list their last drawn column again, with values of its own. The
  // shuffle means a kernel cannot count on sorted columns or on the place of the diagonal block.
  problem<E> p;
  p.nb = nb;
  p.lb = lb;
  p.nrhs = nrhs;
  std::mt19937_64 g(seed);
  for (int64_t i = 0; i < nb; ++i) {
    p.rb.push_back(7 + static_cast<int64_t>(p.bcol.size()));
    std::vector<int64_t> cs = {i};
    for (int q = 1; q < per; ++q) cs.push_back(static_cast<int64_t>(g() % nb));
    if (i % 2 == 1) cs.push_back(cs.back());
    std::shuffle(cs.begin(), cs.end(), g);
    for (int64_t c : cs) p.bcol.push_back(c);
    p.re.push_back(7 + static_cast<int64_t>(p.bcol.size()));
  }
  p.val.resize(p.bcol.size() * static_cast<size_t>(lb * lb));
  for (auto &v : p.val) v = value<E>(g);
  p.dense(seed + 1);
  return p;
}

// Calls kernel k with options o[0..2] on p (block columns shifted by base).
template <class E>
void call(const kernel<E> &k, const int64_t *o, problem<E> &p, int64_t base = 0) {
  // The shift goes into a copy because effective() needs bcol counted from 0. The result lands in
  // p.y itself, so callers that compare must keep an earlier copy.
  std::vector<int64_t> bc = p.bcol;
  for (auto &c : bc) c += base;
  const auto al = mk<E>(0.75, -0.5);
  const A_t<E> *a = reinterpret_cast<const A_t<E> *>(&al);
  auto V = reinterpret_cast<const A_t<E> *>(p.val.data());
  auto Xp = reinterpret_cast<const A_t<E> *>(p.x.data());
  auto Yp = reinterpret_cast<A_t<E> *>(p.y.data());
  if (k.f1)
    k.f1(o, &p.nb, &p.nrhs, &p.lb, a, V, bc.data(), p.rb.data(), p.re.data(), Xp, &p.ldx, Yp, &p.ldy, &base);
  else
    k.f3(o, o + 1, o + 2, &p.nb, &p.nrhs, &p.lb, a, V, bc.data(), p.rb.data(), p.re.data(), Xp, &p.ldx, Yp,
         &p.ldy, &base);
}

// The dense matrix that kernel k applies with options o (rows x rows,
// column-major, long double).
template <class E>
std::vector<typename wide<E>::type> effective(const kernel<E> &k, const int64_t *o, problem<E> &p) {
  using W = wide<E>;
  // Entries are added rather than assigned, so a block listed twice counts twice. For gen, sym and
  // herm an operation code outside 0 to 2 leaves M zero, which makes the expected result an
  // unchanged Y.
  const int64_t n = p.rows(), lb = p.lb;
  std::vector<typename W::type> M(static_cast<size_t>(n * n));
  auto at = [&](int64_t r, int64_t c) -> typename W::type & { return M[static_cast<size_t>(c * n + r)]; };
  auto cjw = [](typename W::type v, bool c) { return c ? W::cj(v) : v; };
  for (int64_t i = 0; i < p.nb; ++i)
    for (int64_t k2 = p.rb[i] - 7; k2 < p.re[i] - 7; ++k2) {
      const int64_t c = p.bcol[k2];
      for (int64_t t = 0; t < lb; ++t)
        for (int64_t u = 0; u < lb; ++u) {
          const auto a = W::up(p.A(k2, t, u));
          const int64_t R = i * lb + t, C = c * lb + u;
          switch (k.kind) {
            case K::diag:
              if (o[0] == 1 && c == i && t == u) at(R, R) += a;
              break;
            case K::gen:
              if (o[0] == 1) at(R, C) += a;
              // Code 2 conjugates for the complex type alone; for real types it equals code 0.
              if (o[0] == 0 || o[0] == 2) at(C, R) += cjw(a, is_c<E> && o[0] == 2);
              break;
            case K::skew: {
              const bool lw = o[0] == 1;
              // The strict triangle is used, inside the diagonal block too, and each used entry is
              // mirrored with its sign changed. The diagonal adds nothing.
              const bool use = (lw ? c < i : c > i) || (c == i && (lw ? u < t : u > t));
              if (use) {
                at(R, C) += a;
                at(C, R) -= a;
              }
              break;
            }
            case K::sym:
            case K::herm: {
              if (o[0] < 0 || o[0] > 2) break;
              const bool lw = o[1] == 1;
              const bool off = (lw ? c < i : c > i) || (c == i && (lw ? u < t : u > t));
              bool co = false, cm = false, cd = false;
              // co, cm and cd conjugate the stored entry, its mirror image and the diagonal. For
              // sym, operation 2 sets the three together. For herm, operation 0 conjugates the
              // mirror image, 1 the stored entry, 2 both and the diagonal. A stored A(1, 0) = i
              // thus gives A(0, 1) = -i under operation 0.
              if (is_c<E>) {
                if (k.kind == K::sym) {
                  co = cm = cd = o[0] == 2;
                } else {
                  co = o[0] != 0;
                  cm = o[0] != 1;
                  cd = o[0] == 2;
                }
              }
              if (off) {
                at(R, C) += cjw(a, co);
                at(C, R) += cjw(a, cm);
              } else if (c == i && t == u && o[2] != 0) {
                // A diagonal flag of 0 leaves the diagonal out altogether, where tri would put
                // ones there. Other values switch it on, not just 1.
                at(R, R) += cjw(a, cd);
              }
              break;
            }
            case K::tri: {
              // Both flags must be exactly 1 to mean lower and stored diagonal. An operation other
              // than 1 transposes and does not conjugate.
              const bool lw = o[1] == 1, dg = o[2] == 1;
              const bool use = (lw ? c < i : c > i) ||
                               (c == i && (lw ? (dg ? u <= t : u < t) : (dg ? u >= t : u > t)));
              if (use) {
                if (o[0] == 1)
                  at(R, C) += a;
                else
                  at(C, R) += a;
              }
              // Testing t and u lets one of the lb * lb entries stand for the block, so the
              // identity goes in once per stored diagonal block: twice for a duplicate, not at all
              // if none is stored.
              if (c == i && !dg && t == 0 && u == 0)
                for (int64_t s = 0; s < lb; ++s) at(i * lb + s, i * lb + s) += 1;
              break;
            }
          }
        }
    }
  // The unit form of diag does not depend on stored blocks, so the identity is added once, outside
  // the loop over them.
  if (k.kind == K::diag && o[0] != 1)
    for (int64_t r = 0; r < n; ++r) at(r, r) += 1;
  return M;
}

// A cheap magnitude bound (|re| + |im|) for the scale of the tolerance.
inline long double mag(long double v) { return std::fabs(v); }
// |re| + |im| is at least the modulus, so the scale remains an upper bound without a square root.
inline long double mag(const std::complex<long double> &v) { return std::fabs(v.real()) + std::fabs(v.imag()); }

// The kernel runs on the copy q, while the oracle and the padding check use the untouched p. The
// first bad element ends the comparison.
template <class E>
::testing::AssertionResult matches_oracle(const kernel<E> &k, const int64_t *o, problem<E> p) {
  using W = wide<E>;
  problem<E> q = p;
  call(k, o, q);
  const auto M = effective(k, o, p);
  const int64_t n = p.rows();
  const auto al = W::up(mk<E>(0.75, -0.5));
  const long double tol = std::is_same_v<E, double> ? 1e-13L : 2e-5L;
  for (int64_t r = 0; r < n; ++r)
    for (int64_t j = 0; j < p.nrhs; ++j) {
      typename W::type s = 0;
      // The scale adds up magnitudes, not signed terms, so cancellation in the exact sum does not
      // shrink the allowed error. The 1 added later keeps the bound above zero.
      long double scale = mag(W::up(p.Y(r, j)));
      for (int64_t c = 0; c < n; ++c) {
        const auto m = M[static_cast<size_t>(c * n + r)];
        if (m == typename W::type(0)) continue;  // most of M is empty
        s += m * W::up(p.X(c, j));
        scale += mag(al) * mag(m) * mag(W::up(p.X(c, j)));
      }
      const auto want = W::up(p.Y(r, j)) + al * s;
      const long double d = std::abs(W::up(q.Y(r, j)) - want);
      // The comparison is negated so that a NaN difference fails; d > bound would be false for NaN
      // and let it through.
      if (!(d <= tol * (scale + 1)))
        return ::testing::AssertionFailure() << k.name << " row " << r << " column " << j << " off by "
                                             << static_cast<double>(d);
    }
  // Padding of Y (columns past nrhs) untouched.
  for (size_t e = 0; e < q.y.size(); ++e)
    if (p.nrhs != 1 && static_cast<int64_t>(e % p.ldy) >= p.nrhs && !same(q.y[e], p.y[e]))
      return ::testing::AssertionFailure() << k.name << " wrote padding";
  return ::testing::AssertionSuccess();
}

// The option sets of a kernel (first value of each, plus alternatives).
std::vector<std::vector<int64_t>> options(K kind) {
  // Kernels with one option get two unused zeros, so failure messages can print three options for
  // each kind. Sym and herm yield 3 * 2 * 2 = 12 sets, tri 2 * 2 * 2 = 8.
  switch (kind) {
    case K::diag: return {{1, 0, 0}, {0, 0, 0}, {-1, 0, 0}};
    case K::gen: return {{1, 0, 0}, {0, 0, 0}, {2, 0, 0}};
    case K::skew: return {{1, 0, 0}, {0, 0, 0}};
    case K::sym:
    case K::herm: {
      std::vector<std::vector<int64_t>> v;
      for (int64_t op : {0, 1, 2})
        for (int64_t lw : {1, 0})
          for (int64_t dg : {1, 0}) v.push_back({op, lw, dg});
      return v;
    }
    case K::tri: {
      std::vector<std::vector<int64_t>> v;
      for (int64_t nt : {1, 0})
        for (int64_t lw : {1, 0})
          for (int64_t dg : {1, 0}) v.push_back({nt, lw, dg});
      return v;
    }
  }
  return {};
}

template <class E>
void every_kernel_against_the_oracle() {
  // Nine block sizes and five column counts put each option set through 45 problems per kernel.
  // They can share p because matches_oracle works on copies.
  for (const auto &k : kernels<E>())
    for (int64_t lb = 1; lb <= 9; ++lb)
      for (int64_t nrhs : {1, 2, 3, 8, 9}) {
        const auto p = make_problem<E>(4, lb, nrhs, 3, static_cast<uint64_t>(lb * 31 + nrhs));
        for (const auto &o : options(k.kind))
          EXPECT_TRUE(matches_oracle(k, o.data(), p)) << "lb " << lb << " nrhs " << nrhs << " options " << o[0]
                                                      << o[1] << o[2];
      }
}

TEST(BsrMrhs, EveryKernelMatchesTheOracleComplex) { every_kernel_against_the_oracle<c8>(); }
TEST(BsrMrhs, EveryKernelMatchesTheOracleDouble) { every_kernel_against_the_oracle<double>(); }
TEST(BsrMrhs, EveryKernelMatchesTheOracleSingle) { every_kernel_against_the_oracle<float>(); }

// ---- frame, degenerate sizes, options ------------------------------------------------------

template <class E>
bool bits_equal_any(const std::vector<E> &a, const std::vector<E> &b) {
  if (a.size() != b.size()) return false;
  for (size_t e = 0; e < a.size(); ++e)
    if (!same(a[e], b[e])) return false;
  return true;
}

// Three changes of frame must leave Y the same to the bit: running block rows 0 to 1 and then 2 to
// 3, moving the origin of the row pointers from 7 to 0, and counting block columns from 1. Equal
// bits mean that the order of the updates may not depend on the frame in a way that alters
// rounding.
template <class E>
void frame_cases() {
  for (const auto &k : kernels<E>())
    for (int64_t nrhs : {1, 3})
      for (const auto &o : options(k.kind)) {
        const auto p = make_problem<E>(4, 3, nrhs, 3, 5 + static_cast<uint64_t>(nrhs));
        // Whole matrix against block rows 2..3 handed over as a sub-range
        // (arrays, x, y advanced, index_base raised by 2) after rows 0..1.
        problem<E> whole = p, part = p;
        call(k, o.data(), whole);
        problem<E> first = p;
        first.nb = 2;
        call(k, o.data(), first);
        // The second range continues on the Y left by the first, because mirrored updates from
        // both ranges can add to the same rows.
        part.y = first.y;
        {
          // Rows 0 and 1 hold 3 and 4 blocks, so pos is 7. The values and block columns are
          // advanced by 7, but the range's first row begin is still 14: a kernel has to subtract
          // the first row begin it is given, not a fixed origin.
          const int64_t r0 = 2, lb = p.lb, nb = 2, pos = p.rb[2] - 7;
          // Block columns as the whole matrix numbers them; index_base r0 makes
          // them count from the range's first block row.
          const std::vector<int64_t> bc(p.bcol.begin() + pos, p.bcol.end());
          const std::vector<int64_t> rb(p.rb.begin() + 2, p.rb.end()), re(p.re.begin() + 2, p.re.end());
          // Stored column 0 becomes -2 relative to the range, and X is handed over from block row
          // 2, so the address falls on block 0 of the whole X again. Negative relative columns are
          // therefore valid input.
          const int64_t base = r0;
          const auto al = mk<E>(0.75, -0.5);
          auto V = reinterpret_cast<const A_t<E> *>(p.val.data() + pos * lb * lb);
          auto Xp = reinterpret_cast<const A_t<E> *>(p.x.data() + r0 * lb * p.ldx);
          auto Yp = reinterpret_cast<A_t<E> *>(part.y.data() + r0 * lb * p.ldy);
          auto a = reinterpret_cast<const A_t<E> *>(&al);
          if (k.f1)
            k.f1(o.data(), &nb, &p.nrhs, &lb, a, V, bc.data(), rb.data(), re.data(), Xp, &p.ldx, Yp, &p.ldy, &base);
          else
            k.f3(o.data(), o.data() + 1, o.data() + 2, &nb, &p.nrhs, &lb, a, V, bc.data(), rb.data(), re.data(), Xp,
                 &p.ldx, Yp, &p.ldy, &base);
        }
        bool ok = true;
        for (size_t e = 0; e < whole.y.size(); ++e) ok = ok && same(whole.y[e], part.y[e]);
        // A sub-range addresses rows of whole block columns through raised
        // bases: the kernels that write only their range's rows must match;
        // the mirroring ones write the same rows too, so all match.
        EXPECT_TRUE(ok) << k.name << " options " << o[0] << o[1] << o[2] << " nrhs " << nrhs;
        // row_begin counted from 0 instead of 7, and index_base 1.
        problem<E> z = p, b1 = p;
        for (auto &v : z.rb) v -= 7;
        for (auto &v : z.re) v -= 7;
        call(k, o.data(), z);
        call(k, o.data(), b1, 1);
        EXPECT_TRUE(bits_equal_any(z.y, whole.y)) << k.name;
        EXPECT_TRUE(bits_equal_any(b1.y, whole.y)) << k.name;
      }
}

TEST(BsrMrhs, SubRangesOriginsAndBasesGiveTheSameBits) {
  frame_cases<c8>();
  frame_cases<double>();
  frame_cases<float>();
}

// Each case breaks one size with 0 or a negative number while arrays and strides stay those of the
// valid problem. With NaN in the blocks, arithmetic on them that reached Y would show.
template <class E>
void degenerate_cases() {
  const float q = std::numeric_limits<float>::quiet_NaN();
  for (const auto &k : kernels<E>())
    for (const auto &o : options(k.kind)) {
      const auto p = make_problem<E>(3, 2, 2, 2, 9);
      struct D {
        int64_t nb, lb, nrhs;
      };
      for (D d : {D{0, 2, 2}, D{-1, 2, 2}, D{3, 0, 2}, D{3, -2, 2}, D{3, 2, 0}, D{3, 2, -1}}) {
        problem<E> r = p;
        r.nb = d.nb;
        r.lb = d.lb;
        r.nrhs = d.nrhs;
        for (auto &v : r.val) v = mk<E>(q, q);
        call(k, o.data(), r);
        EXPECT_TRUE(bits_equal_any(r.y, p.y)) << k.name << " " << d.nb << " " << d.lb << " " << d.nrhs;
      }
    }
  // Unlisted operation codes do nothing.
  for (const auto &k : kernels<E>()) {
    // The other kinds have no unlisted code, since they take whatever differs from 1 as their
    // second form.
    if (k.kind != K::gen && k.kind != K::sym && k.kind != K::herm) continue;
    for (int64_t op : {3, -1}) {
      problem<E> r = make_problem<E>(3, 2, 2, 2, 4);
      const auto y0 = r.y;
      const int64_t o[3] = {op, 1, 1};
      call(k, o, r);
      EXPECT_TRUE(bits_equal_any(r.y, y0)) << k.name << " op " << op;
    }
  }
}

// The check is that the calls return at all. The scalar arguments are valid, so a fault could come
// just from touching an array.
TEST(BsrMrhs, NoBlockRowsReadsNothing) {
  // block_rows below 1: no array is touched (null arrays would fault).
  for (int64_t nb : {0, -3}) {
    const int64_t o[3] = {1, 1, 1}, n = 2, lb = 2, ld = 2, base = 0;
    const double al = 1;
    for (const auto &k : kernels<double>()) {
      if (k.f1)
        k.f1(o, &nb, &n, &lb, &al, nullptr, nullptr, nullptr, nullptr, nullptr, &ld, nullptr, &ld, &base);
      else
        k.f3(o, o + 1, o + 2, &nb, &n, &lb, &al, nullptr, nullptr, nullptr, nullptr, nullptr, &ld, nullptr, &ld, &base);
    }
  }
  SUCCEED();
}

TEST(BsrMrhs, DegenerateSizesAndUnknownOperationsWriteNothing) {
  degenerate_cases<c8>();
  degenerate_cases<double>();
  degenerate_cases<float>();
}

// Pairs of option sets that must mean the same are run and compared by bits. run works on a copy
// of p, so both sides start from the same Y.
template <class E>
void option_matching() {
  for (const auto &k : kernels<E>())
    for (int64_t nrhs : {1, 2}) {
      const auto p = make_problem<E>(4, 3, nrhs, 3, 12);
      auto run = [&](std::vector<int64_t> o) {
        problem<E> r = p;
        call(k, o.data(), r);
        return r.y;
      };
      switch (k.kind) {
        case K::diag:
          EXPECT_TRUE(bits_equal_any(run({0, 0, 0}), run({2, 0, 0})));
          EXPECT_TRUE(bits_equal_any(run({0, 0, 0}), run({-1, 0, 0})));
          break;
        case K::gen:
          if (!is_c<E>) {
            EXPECT_TRUE(bits_equal_any(run({2, 0, 0}), run({0, 0, 0}))) << k.name;
          }
          break;
        case K::skew:
          EXPECT_TRUE(bits_equal_any(run({0, 0, 0}), run({2, 0, 0})));
          EXPECT_TRUE(bits_equal_any(run({0, 0, 0}), run({-1, 0, 0})));
          break;
        case K::sym:
        case K::herm:
          // A lower flag of 2 or -1 is not 1 and selects the upper triangle, while a diagonal flag
          // of 5 or -1 is nonzero and keeps the diagonal. So {1, 2, 5} must equal {1, 0, 1}.
          EXPECT_TRUE(bits_equal_any(run({1, 0, 1}), run({1, 2, 5}))) << k.name;
          EXPECT_TRUE(bits_equal_any(run({1, -1, -1}), run({1, 0, 1}))) << k.name;
          // A symmetric matrix is its own transpose, so operations 0 and 1 coincide. The complex
          // Hermitian kernel conjugates different triangles for them and is left out.
          if (k.kind == K::sym) {
            EXPECT_TRUE(bits_equal_any(run({0, 1, 1}), run({1, 1, 1}))) << k.name;
          }
          if (!is_c<E>) {
            EXPECT_TRUE(bits_equal_any(run({2, 1, 1}), run({1, 1, 1}))) << k.name;
          }
          break;
        case K::tri:
          // Here the diagonal flag needs exactly 1 as well, so 2 and -1 behave as 0, in contrast
          // to sym and herm.
          for (int64_t alt : {2, -1}) {
            EXPECT_TRUE(bits_equal_any(run({0, 0, 0}), run({alt, alt, alt}))) << k.name;
            EXPECT_TRUE(bits_equal_any(run({1, 0, 1}), run({1, alt, 1}))) << k.name;
          }
          break;
      }
    }
}

TEST(BsrMrhs, OptionsMatchExactValues) {
  option_matching<c8>();
  option_matching<double>();
  option_matching<float>();
}

template <class E>
void nan_rules() {
  // NaN in every part of the blocks a kernel must not read leaves Y free of
  // NaN: the other triangle (skew, sym, tri), the diagonal (skew; sym with
  // diag = 0; tri unit; diag: off the diagonal).
  const float q = std::numeric_limits<float>::quiet_NaN();
  for (const auto &k : kernels<E>())
    for (int64_t nrhs : {1, 3})
      for (const auto &o : options(k.kind)) {
        // gen reads whole blocks, so it has no unread part. The unit form of diag is passed over
        // next, since the mask below describes the stored form, whose diagonal stays valid.
        if (k.kind == K::gen) continue;
        if (k.kind == K::diag && o[0] != 1) continue;
        problem<E> p = make_problem<E>(4, 3, nrhs, 3, 21);
        // Skew has its triangle flag as first option, the three-option kernels as second. The
        // value is not used for diag.
        const bool lw = (k.kind == K::skew ? o[0] : o[1]) == 1;
        for (int64_t i = 0; i < p.nb; ++i)
          for (int64_t k2 = p.rb[i] - 7; k2 < p.re[i] - 7; ++k2) {
            const int64_t c = p.bcol[k2];
            for (int64_t t = 0; t < p.lb; ++t)
              for (int64_t u = 0; u < p.lb; ++u) {
                bool unread = false;
                switch (k.kind) {
                  case K::diag: unread = !(c == i && t == u); break;
                  case K::skew: unread = (lw ? c > i : c < i) || (c == i && (lw ? u >= t : u <= t)); break;
                  case K::sym:
                  case K::herm:
                    // The mask is the complement of what effective() uses for the same options.
                    // The diagonal counts as unread for flag 0 here, but for anything other than 1
                    // in tri, so the two conditions must stay different.
                    unread = (lw ? c > i : c < i) || (c == i && (lw ? u > t : u < t)) || (c == i && u == t && !o[2]);
                    break;
                  case K::tri:
                    unread = (lw ? c > i : c < i) || (c == i && (lw ? u > t : u < t)) ||
                             (c == i && u == t && o[2] != 1);
                    break;
                  default: break;
                }
                if (unread) p.A(k2, t, u) = mk<E>(q, q);
              }
          }
        call(k, o.data(), p);
        bool finite = true;
        for (const auto &e : p.y) {
          if constexpr (is_c<E>) {
            finite = finite && std::isfinite(e.re) && std::isfinite(e.im);
          } else {
            finite = finite && std::isfinite(e);
          }
        }
        EXPECT_TRUE(finite) << k.name << " options " << o[0] << o[1] << o[2];
      }
}

TEST(BsrMrhs, UnreadPartsOfBlocksNeverReachY) {
  nan_rules<c8>();
  nan_rules<double>();
  nan_rules<float>();
}

// ---- bit-exact cases of the fixed groupings ------------------------------------------------

// A one-block problem: lb x lb block in block row `row` and block column
// `col` of nb block rows, the other block rows empty, alpha, X and Y given.
template <class E>
struct single {
  problem<E> p;
  E alpha;
  // With X all ones, Y zero and alpha one, an element of Y is a plain sum of block entries, so its
  // rounding reveals the order of the additions. For nb = 2 and row = 1, rb becomes {0, 0} and re
  // {0, 1}: empty rows have equal begin and end, and the chosen row spans position 0.
  single(int64_t nb, int64_t lb, int64_t nrhs, int64_t row, int64_t col) {
    p.nb = nb;
    p.lb = lb;
    p.nrhs = nrhs;
    for (int64_t i = 0; i < nb; ++i) {
      p.rb.push_back(0);
      p.re.push_back(0);
    }
    for (int64_t i = 0; i < nb; ++i) {
      p.rb[i] = i <= row ? 0 : 1;
      p.re[i] = i < row ? 0 : 1;
    }
    p.bcol = {col};
    p.val.assign(static_cast<size_t>(lb * lb), mk<E>(0));
    p.ldx = nrhs == 1 ? 1 : nrhs;
    p.ldy = p.ldx;
    p.x.assign(static_cast<size_t>(nb * lb * p.ldx), mk<E>(1));
    p.y.assign(static_cast<size_t>(nb * lb * p.ldy), mk<E>(0));
    alpha = mk<E>(1);
  }
  // o needs one element for an f1 kernel and three for an f3 kernel. The result is added to p.y,
  // so the cases below build a fresh object for each run.
  void run(const kernel<E> &k, std::vector<int64_t> o) {
    const int64_t base = 0;
    auto a = reinterpret_cast<const A_t<E> *>(&alpha);
    auto V = reinterpret_cast<const A_t<E> *>(p.val.data());
    auto Xp = reinterpret_cast<const A_t<E> *>(p.x.data());
    auto Yp = reinterpret_cast<A_t<E> *>(p.y.data());
    if (k.f1)
      k.f1(o.data(), &p.nb, &p.nrhs, &p.lb, a, V, p.bcol.data(), p.rb.data(), p.re.data(), Xp, &p.ldx, Yp, &p.ldy,
           &base);
    else
      k.f3(o.data(), o.data() + 1, o.data() + 2, &p.nb, &p.nrhs, &p.lb, a, V, p.bcol.data(), p.rb.data(),
           p.re.data(), Xp, &p.ldx, Yp, &p.ldy, &base);
  }
};

// The list is a static per element type, so the returned reference outlives the call. A kind the
// type lacks, such as herm for double, throws.
template <class E>
const kernel<E> &kind_of(K kind) {
  static const auto ks = kernels<E>();
  for (const auto &k : ks)
    if (k.kind == kind) return k;
  throw std::runtime_error("no kernel");
}

// Doubles near 1e16 lie 2 apart, so 1e16 + 1 rounds back to 1e16. The row (1e16, 1, -1e16, 1) then
// sums to 1 from left to right, to 2 if even and odd places are summed apart, and to 0 if
// neighbours are paired first. The expected values thus name the grouping.
TEST(BsrMrhs, GeneralProductGroupings) {
  const double e16 = 1e16;
  {  // complex 1x1 block i: op 1 and 0 give i, op 2 gives -i
    for (int64_t op : {1, 0, 2}) {
      single<c8> s(1, 1, 1, 0, 0);
      s.p.val[0] = {0, 1};
      s.run(kind_of<c8>(K::gen), {op});
      EXPECT_TRUE(same(s.p.y[0], c8{0, op == 2 ? -1.0f : 1.0f})) << op;
    }
  }
  {  // double 1x1 block 3, alpha 0.1, x 7: where alpha enters
    for (int64_t op : {0, 1})
      for (int64_t nrhs : {1, 2}) {
        single<double> s(1, 1, nrhs, 0, 0);
        s.p.val[0] = 3;
        s.alpha = 0.1;
        for (auto &v : s.p.x) v = 7;
        s.run(kind_of<double>(K::gen), {op});
        // A single column under the transposed operation scales x first; the other three
        // combinations scale the block entry first.
        const double want = (nrhs == 1 && op == 0) ? 3 * (0.1 * 7) : (0.1 * 3) * 7;
        for (int64_t j = 0; j < nrhs; ++j) EXPECT_EQ(s.p.y[j], want) << op << " " << nrhs;
        // If the two groupings rounded alike, the check above could not tell them apart.
        EXPECT_NE(3 * (0.1 * 7), (0.1 * 3) * 7);
      }
  }
  {  // vector path, op 1, lb 4: per-member grouping of a block row
    // The same pattern gives a different result per type: 1 for double means left to right, 0 for
    // float means (r0 + r1) + (r2 + r3), and 2 for complex means (r0 + r2) + (r1 + r3). Floats
    // near 1e8 lie 8 apart, so 1e8 absorbs the 1 as 1e16 does in double.
    single<double> d(1, 4, 1, 0, 0);
    const double rd[4] = {e16, 1, -e16, 1};
    for (int u = 0; u < 4; ++u) d.p.A(0, 0, u) = rd[u];
    d.run(kind_of<double>(K::gen), {1});
    EXPECT_EQ(d.p.y[0], 1.0);
    single<float> s(1, 4, 1, 0, 0);
    const float rs[4] = {1e8f, 1, -1e8f, 1};
    for (int u = 0; u < 4; ++u) s.p.A(0, 0, u) = rs[u];
    s.run(kind_of<float>(K::gen), {1});
    EXPECT_EQ(s.p.y[0], 0.0f);
    single<c8> c(1, 4, 1, 0, 0);
    for (int u = 0; u < 4; ++u) c.p.A(0, 0, u) = {rs[u], 0};
    c.run(kind_of<c8>(K::gen), {1});
    EXPECT_EQ(c.p.y[0].re, 2.0f);
  }
  {  // double lb 5, row (1e16, 1, -1e16, 1, 0): vector path 2, general path 1
    for (int64_t nrhs : {1, 2}) {
      single<double> d(1, 5, nrhs, 0, 0);
      // The trailing zero changes no sum, so 2 shows that one column keeps even and odd places
      // apart, and 1 that two columns are summed from left to right.
      const double r[5] = {e16, 1, -e16, 1, 0};
      for (int u = 0; u < 5; ++u) d.p.A(0, 0, u) = r[u];
      d.run(kind_of<double>(K::gen), {1});
      for (int64_t j = 0; j < nrhs; ++j) EXPECT_EQ(d.p.y[j], nrhs == 1 ? 2.0 : 1.0);
    }
  }
}

TEST(BsrMrhs, SymmetricAndHermitianGroupings) {
  // From 2^24 on floats lie 2 apart: 2^24 + 1 rounds back to 2^24, while 2^24 + 2 is exact.
  const double p24 = 16777216.0;
  {  // complex symmetric, lb 1 diagonal block i: op 0 -> i, op 2 -> -i
    for (int64_t op : {0, 2}) {
      single<c8> s(1, 1, 1, 0, 0);
      s.p.val[0] = {0, 1};
      s.run(kind_of<c8>(K::sym), {op, 1, 1});
      EXPECT_TRUE(same(s.p.y[0], c8{0, op == 2 ? -1.0f : 1.0f}));
    }
  }
  {  // Hermitian lb 2, lower, diag: A00 = 1, A10 = i, A11 = 1, A01 = NaN
    const float q = std::numeric_limits<float>::quiet_NaN();
    // Rows are indexed by operation. For operation 0, y0 = 1 + conj(i) = 1 - i and y1 = i + 1;
    // operation 1 swaps the conjugation, and operation 2 conjugates both. The NaN in A(0, 1) must
    // stay unread.
    const c8 want[3][2] = {{{1, -1}, {1, 1}}, {{1, 1}, {1, -1}}, {{1, -1}, {1, -1}}};
    for (int64_t op : {0, 1, 2}) {
      single<c8> s(1, 2, 1, 0, 0);
      s.p.A(0, 0, 0) = {1, 0};
      s.p.A(0, 1, 0) = {0, 1};
      s.p.A(0, 1, 1) = {1, 0};
      s.p.A(0, 0, 1) = {q, q};
      s.run(kind_of<c8>(K::herm), {op, 1, 1});
      EXPECT_TRUE(same(s.p.y[0], want[op][0]) && same(s.p.y[1], want[op][1])) << op;
    }
  }
  {  // column sums, complex: lb 4 -> 2, lb 3 -> 0, lb 10 -> 1, lb 2 with y = 2^24 -> 2^24
    struct C {
      int64_t lb;
      std::vector<double> col;
      double y0, want;
    };
    // Size 4 gives 2 because even and odd rows are summed apart. Size 3 gives (2^24 + 1) - 2^24 =
    // 0 and size 10 gives 1, both from left to right. In the last case y + 1 + 1 stays at 2^24,
    // which shows the terms going into y one by one; summed first they would give 2^24 + 2.
    const C cases[] = {{4, {p24, 1, -p24, 1}, 0, 2},
                       {3, {p24, 1, -p24}, 0, 0},
                       {10, {p24, 1, 0, 0, 0, 0, 0, 0, -p24, 1}, 0, 1},
                       {2, {1, 1}, p24, p24}};
    for (const C &cs : cases)
      for (K kind : {K::sym, K::herm}) {
        // The block sits at (1, 0) with the lower triangle in use, so its column 0 reaches y[0]
        // through the mirrored update. That makes y[0] a column sum.
        single<c8> s(2, cs.lb, 1, 1, 0);
        for (int64_t t = 0; t < cs.lb; ++t) s.p.A(0, t, 0) = {static_cast<float>(cs.col[t]), 0};
        s.p.y[0] = {static_cast<float>(cs.y0), 0};
        s.run(kind_of<c8>(kind), {0, 1, 0});
        EXPECT_EQ(s.p.y[0].re, static_cast<float>(cs.want)) << cs.lb;
      }
  }
  {  // row sums, complex: lb 5 row 4 (2^24, 1, -2^24, 1) -> 2; lb 4 row 3 -> 0; y = 2^24 -> 2^24 + 2
    // Below the diagonal, row 4 of a 5 x 5 block has four terms and is summed with even and odd
    // places apart, giving 2. Row 3 of a 4 x 4 block has three and is summed from left to right,
    // giving 0.
    single<c8> s(1, 5, 1, 0, 0);
    const float r[4] = {16777216.0f, 1, -16777216.0f, 1};
    for (int u = 0; u < 4; ++u) s.p.A(0, 4, u) = {r[u], 0};
    s.run(kind_of<c8>(K::sym), {0, 1, 0});
    EXPECT_EQ(s.p.y[4].re, 2.0f);
    single<c8> s3(1, 4, 1, 0, 0);
    for (int u = 0; u < 3; ++u) s3.p.A(0, 3, u) = {r[u], 0};
    s3.run(kind_of<c8>(K::sym), {0, 1, 0});
    EXPECT_EQ(s3.p.y[3].re, 0.0f);
    single<c8> sy(1, 5, 1, 0, 0);
    sy.p.A(0, 4, 0) = {1, 0};
    sy.p.A(0, 4, 1) = {1, 0};
    // The result 2^24 + 2 needs 1 + 1 to be formed before y is added, the reverse of the column
    // sums of size 2 above.
    sy.p.y[4] = {16777216.0f, 0};
    sy.run(kind_of<c8>(K::sym), {0, 1, 0});
    EXPECT_EQ(sy.p.y[4].re, 16777218.0f);
  }
  {  // column sums, double: lb 8 -> 2, lb 7 -> 1; single: lb 8 with 2^40 -> 2, lb 7 -> 1
    for (int64_t lb : {8, 7}) {
      single<double> d(2, lb, 1, 1, 0);
      const double c[4] = {1e16, 1, -1e16, 1};
      for (int t = 0; t < 4; ++t) d.p.A(0, t, 0) = c[t];
      d.run(kind_of<double>(K::sym), {0, 1, 0});
      EXPECT_EQ(d.p.y[0], lb == 8 ? 2.0 : 1.0) << lb;
      single<float> s(2, lb, 1, 1, 0);
      // The values stand four places apart, with 2^40 large enough to absorb a 1. Two partial sums
      // over even and odd places would put them all into one and give 1, so the 2 at size 8 needs
      // at least four partial sums. Size 7 drops a zero and falls back to left to right.
      const float cs[8] = {1099511627776.0f, 0, 1, 0, -1099511627776.0f, 0, 1, 0};
      for (int t = 0; t < lb; ++t) s.p.A(0, t, 0) = cs[t];
      s.run(kind_of<float>(K::sym), {1, 1, 0});
      EXPECT_EQ(s.p.y[0], lb == 8 ? 2.0f : 1.0f) << lb;
    }
  }
  {  // row sums, double: lb 9 -> 2, lb 8 -> 1, lower and upper; single: lb 17 -> 2, lb 16 -> 1
    for (int64_t lb : {9, 8}) {
      for (int64_t lw : {1, 0}) {
        single<double> d(1, lb, 1, 0, 0);
        const double r[4] = {1e16, 1, -1e16, 1};
        // The row with the most off-diagonal terms is the last one in the lower triangle and the
        // first in the upper, where the entries start one column past the diagonal. It has eight
        // terms for size 9 and seven for size 8, and the grouping changes between them.
        const int64_t t = lw ? lb - 1 : 0;
        for (int m = 0; m < 4; ++m) d.p.A(0, t, lw ? m : m + 1) = r[m];
        d.run(kind_of<double>(K::sym), {0, lw, 0});
        EXPECT_EQ(d.p.y[t], lb == 9 ? 2.0 : 1.0) << lb << " " << lw;
      }
    }
    for (int64_t lb : {17, 16}) {
      single<float> s(1, lb, 1, 0, 0);
      const int64_t t = lb - 1;
      // Large values at columns 0 and 8 and ones at 4 and 12 would share a partial sum if there
      // were four of them, giving 1. The 2 at size 17, where the row has sixteen terms, needs them
      // kept apart, as eight partial sums do.
      s.p.A(0, t, 0) = 1099511627776.0f;
      s.p.A(0, t, 4) = 1;
      s.p.A(0, t, 8) = -1099511627776.0f;
      s.p.A(0, t, 12) = 1;
      s.run(kind_of<float>(K::sym), {1, 1, 0});
      EXPECT_EQ(s.p.y[t], lb == 17 ? 2.0f : 1.0f) << lb;
    }
  }
  {  // where alpha goes: complex symmetric, alpha 0.1, block 3 in (1, 0), X = 7
    for (int64_t nrhs : {1, 2}) {
      single<c8> s(2, 1, nrhs, 1, 0);
      s.p.val[0] = {3, 0};
      s.alpha = {0.1f, 0};
      for (auto &v : s.p.x) v = {7, 0};
      s.run(kind_of<c8>(K::sym), {0, 1, 1});
      const float a = 0.1f;
      const float own = (a * 3.0f) * 7.0f, mir = (a * 7.0f) * 3.0f;
      // With lb = 1 and ldy = nrhs, element nrhs is row 1, column 0. The mirrored update scales x
      // first for one column and the block entry first for two.
      EXPECT_EQ(s.p.y[nrhs * 1].re, own);
      EXPECT_EQ(s.p.y[0].re, nrhs == 1 ? mir : own);
      EXPECT_EQ(own, 2.1000001f);
      EXPECT_EQ(mir, 2.0999999f);
    }
  }
}

TEST(BsrMrhs, SkewAndTriangularGroupings) {
  {  // skew, double column sums subtract: lb 8 -> -2, lb 7 -> -1
    // The mirrored column sum is subtracted as a whole, so the results are the negated 2 and 1 of
    // the symmetric case, with the change of grouping again between sizes 8 and 7.
    for (int64_t lb : {8, 7}) {
      single<double> d(2, lb, 1, 1, 0);
      const double c[4] = {1e16, 1, -1e16, 1};
      for (int t = 0; t < 4; ++t) d.p.A(0, t, 0) = c[t];
      d.run(kind_of<double>(K::skew), {1});
      EXPECT_EQ(d.p.y[0], lb == 8 ? -2.0 : -1.0) << lb;
    }
  }
  {  // skew 1x1 block a in (1, 0): y1 += a*x0, y0 -= a*x1
    single<double> d(2, 1, 2, 1, 0);
    d.p.val[0] = 3;
    // X has the rows (1, 2) and (5, 7). Row 1 of Y receives 3 * (1, 2) = (3, 6), and row 0
    // receives -3 * (5, 7) = (-15, -21).
    d.p.x = {1, 2, 5, 7};
    d.run(kind_of<double>(K::skew), {1});
    EXPECT_EQ(d.p.y[2], 3.0);
    EXPECT_EQ(d.p.y[3], 6.0);
    EXPECT_EQ(d.p.y[0], -15.0);
    EXPECT_EQ(d.p.y[1], -21.0);
  }
  {  // triangular, double vector path: lb 8 row 7 through eight partial sums, row 6 left to right
    // Rows 6 and 7 hold the same four values, but with the diagonal row 7 has eight terms and row
    // 6 seven, so the grouping changes inside one block.
    single<double> d(1, 8, 1, 0, 0);
    const double r[4] = {1e16, 1, -1e16, 1};
    for (int m = 0; m < 4; ++m) {
      d.p.A(0, 7, m) = r[m];
      d.p.A(0, 6, m) = r[m];
    }
    d.run(kind_of<double>(K::tri), {1, 1, 1});  // stored diagonal: row 7 has eight terms
    EXPECT_EQ(d.p.y[7], 2.0);
    EXPECT_EQ(d.p.y[6], 1.0);
  }
  {  // triangular, complex transposed whole block lb 5: (((y + p0) + p2) + (p1 + p3)) + p4
    single<c8> c(2, 5, 1, 1, 0);
    // The expected order gives ((2^24 - 2^24) + (1 + 1)) + 1 = 3. From left to right the first 1
    // would be absorbed and the sum would be 2.
    const float col[5] = {16777216.0f, 1, -16777216.0f, 1, 1};
    for (int t = 0; t < 5; ++t) c.p.A(0, t, 0) = {col[t], 0};
    c.run(kind_of<c8>(K::tri), {0, 1, 1});
    EXPECT_EQ(c.p.y[0].re, 3.0f);
  }
  {  // options 0, 2, -1 never conjugate: lb 1 diagonal block 1 + 2i, transposed
    for (int64_t alt : {0, 2, -1}) {
      single<c8> c(1, 1, 1, 0, 0);
      c.p.val[0] = {1, 2};
      c.run(kind_of<c8>(K::tri), {alt, 1, 1});
      EXPECT_TRUE(same(c.p.y[0], c8{1, 2})) << alt;
    }
  }
  {  // unit term once per stored diagonal block: twice for a duplicate, none without
    // Both copies of diagonal block (1, 1) hold NaN except for A(1, 0) = 5, so the stored diagonal
    // and upper entry must stay unread. With x all ones, y[2] is 1 + 1 = 2 and y[3] is 2 * (1 + 5)
    // = 12. Block row 0 stores nothing and stays zero.
    single<double> d(2, 2, 1, 1, 1);
    d.p.bcol = {1, 1};
    d.p.rb = {0, 0};
    d.p.re = {0, 2};
    d.p.val.assign(8, std::numeric_limits<double>::quiet_NaN());
    d.p.val[2] = 5;  // A(1, 0) of the first copy
    d.p.val[6] = 5;
    d.run(kind_of<double>(K::tri), {1, 1, 0});
    EXPECT_EQ(d.p.y[0], 0.0);
    EXPECT_EQ(d.p.y[1], 0.0);
    EXPECT_EQ(d.p.y[2], 2.0);
    EXPECT_EQ(d.p.y[3], 12.0);
  }
}

}  // namespace
