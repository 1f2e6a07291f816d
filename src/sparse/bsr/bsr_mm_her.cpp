// c := c + alpha*M*b, M Hermitian (mm_her) or complex symmetric (mm_sym)
// from one stored triangle in the one-based block layout (blocks by
// columns), block column indx + shift. Each stored value a = B(r,q) is used
// in its own place as g(a), mirrored as h(a) and, on the diagonal, as d(a);
// which of them are conjugated follows from the kernel and op (variant
// policy below). n = 1 takes the vector form, which puts alpha on b for the
// own-place update; any other n the general form, alpha on the matrix value.
#include "sparse/bsr/bsr_common.h"

namespace nuo::sparse::bsr {
namespace {

// The exported entries fix the kind of matrix and call run, which checks the arguments, packs them
// once and hands them with the conjugation flags to one of two kernels. Both kernels walk the
// stored blocks by block row. A diagonal block updates its own block row from one strict triangle
// and, if asked, its diagonal; a block on the stored side updates both block row i and block
// column J; a block on the other side is skipped. Results are only added to c, so c must hold
// valid values on entry.
struct variant {
  bool g, h, d;  // conjugate in own place, mirrored place, diagonal
};
// For a Hermitian matrix, a stored 1+2i acts under op 0 as 1+2i in its own place and 1-2i
// mirrored, and under op 1 the other way round. With d false, a diagonal value keeps whatever
// imaginary part is stored. A symmetric matrix conjugates nothing unless op is 2.
inline variant variant_of(bool her, int64_t op) {
  if (op == 2) return {true, true, true};
  if (her) return op == 0 ? variant{false, true, false} : variant{true, false, false};
  return {false, false, false};
}
inline cf cj_if(bool c, cf a) { return c ? sconj(a) : a; }

struct mmh_args {
  bool lower, nonunit;
  int64_t m, n, lb, shift;
  cf alpha;
  const cf *val;
  const int64_t *indx;
  rows rw;
  const cf *b;
  int64_t ldb;
  cf *c;
  int64_t ldc;
};

// Alpha is multiplied into each matrix value outside the loop over k, so the product is formed
// once and reused for all n columns.
void general_form(const variant &v, const mmh_args &a) {
  const int64_t lb = a.lb, n = a.n;
  for (int64_t i = 1; i <= a.m; ++i)
    for (int64_t p = a.rw.begin(i); p < a.rw.end(i); ++p) {
      const int64_t J = a.indx[p] + a.shift;
      const blk<true> B{a.val + p * lb * lb, lb};
      // Offsets from 0 of the first scalar row of block row i and block column J: with lb = 2, i =
      // 3 and J = 1, R is 4 and K is 0.
      const int64_t R = (i - 1) * lb, K = (J - 1) * lb;
      if (J == i) {
        for (int64_t q = 0; q < lb; ++q) {
          // Only the strict triangle is read: for lb = 3 and q = 1, lower takes r = 2 and upper
          // takes r = 0. The other half of the block may hold anything.
          const int64_t r0 = a.lower ? q + 1 : 0, r1 = a.lower ? lb : q;
          for (int64_t r = r0; r < r1; ++r) {
            const cf t1 = a.alpha * cj_if(v.g, B(r, q)), t2 = a.alpha * cj_if(v.h, B(r, q));
            for (int64_t k = 0; k < n; ++k) {
              cf &x1 = a.c[R + r + k * a.ldc];
              x1 = x1 + t1 * a.b[R + q + k * a.ldb];
              cf &x2 = a.c[R + q + k * a.ldc];
              x2 = x2 + t2 * a.b[R + r + k * a.ldb];
            }
          }
          // Without nonunit the diagonal values are neither read nor replaced by ones here.
          if (a.nonunit) {
            const cf t = a.alpha * cj_if(v.d, B(q, q));
            for (int64_t k = 0; k < n; ++k) {
              cf &x = a.c[R + q + k * a.ldc];
              x = x + t * a.b[R + q + k * a.ldb];
            }
          }
        }
        continue;
      }
      if (a.lower ? J > i : J < i) continue;
      for (int64_t q = 0; q < lb; ++q)
        for (int64_t r = 0; r < lb; ++r) {
          const cf t = a.alpha * cj_if(v.g, B(r, q));
          for (int64_t k = 0; k < n; ++k) {
            cf &x = a.c[R + r + k * a.ldc];
            x = x + t * a.b[K + q + k * a.ldb];
          }
        }
      // J differs from i here, so this mirrored pass writes other rows of c than the pass above.
      for (int64_t q = 0; q < lb; ++q)
        for (int64_t r = 0; r < lb; ++r) {
          const cf t = a.alpha * cj_if(v.h, B(r, q));
          for (int64_t k = 0; k < n; ++k) {
            cf &x = a.c[K + q + k * a.ldc];
            x = x + t * a.b[R + r + k * a.ldb];
          }
        }
    }
}

// Takes one column, so ldb and ldc are not used. The order of additions differs from the general
// form, so the last bits of a result may differ too.
void vector_form(const variant &v, const mmh_args &a) {
  const int64_t lb = a.lb;
  const cf *b = a.b;
  cf *c = a.c;
  for (int64_t i = 1; i <= a.m; ++i)
    for (int64_t p = a.rw.begin(i); p < a.rw.end(i); ++p) {
      const int64_t J = a.indx[p] + a.shift;
      const blk<true> B{a.val + p * lb * lb, lb};
      const int64_t R = (i - 1) * lb, K = (J - 1) * lb;
      if (J == i) {
        for (int64_t q = 0; q < lb; ++q) {
          const cf t = a.alpha * b[R + q];
          const int64_t r0 = a.lower ? q + 1 : 0, r1 = a.lower ? lb : q;
          // u: passes of 4 rows into two partial sums (even, odd), then singles.
          cf u0 = kZero, u1 = kZero;
          // Even and odd count from r0, not from row 0. For lower, lb = 6 and q = 0, rows 1 and 3
          // go to u0, rows 2 and 4 to u1, and row 5 is added after the two are joined.
          int64_t r = r0;
          // One read of the stored value serves both places: row rr of c is updated at once, while
          // the mirrored term waits in u for row q, which this range of rr never includes.
          auto step = [&](int64_t rr, cf &u) {
            c[R + rr] = c[R + rr] + t * cj_if(v.g, B(rr, q));
            u = u + b[R + rr] * (a.alpha * cj_if(v.h, B(rr, q)));
          };
          for (; r + 4 <= r1; r += 4) {
            step(r, u0);
            step(r + 1, u1);
            step(r + 2, u0);
            step(r + 3, u1);
          }
          cf u = u0 + u1;
          for (; r < r1; ++r) step(r, u);
          c[R + q] = c[R + q] + u;
          if (a.nonunit) c[R + q] = c[R + q] + b[R + q] * (a.alpha * cj_if(v.d, B(q, q)));
        }
        continue;
      }
      if (a.lower ? J > i : J < i) continue;
      for (int64_t q = 0; q < lb; ++q) {
        const cf t = a.alpha * b[K + q];
        for (int64_t r = 0; r < lb; ++r) c[R + r] = c[R + r] + t * cj_if(v.g, B(r, q));
      }
      // Unlike u above, this sum starts from the value already in c, so regrouping it would change
      // the rounding.
      for (int64_t q = 0; q < lb; ++q)
        c[K + q] = dot_order(c[K + q], lb, [&](int64_t r) { return b[R + r] * (a.alpha * cj_if(v.h, B(r, q))); });
    }
}

void run(bool her, const nuo_int *op, const nuo_int *lower, const nuo_int *nonunit, const nuo_int *m,
         const nuo_int *n, const nuo_int *lb, const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *indx,
         const nuo_int *pntrb, const nuo_int *pntre, const nuo_complex8 *b, const nuo_int *ldb, nuo_complex8 *c,
         const nuo_int *ldc, const nuo_int *shift) {
  // Any other op returns with c untouched.
  if (*op != 0 && *op != 1 && *op != 2) return;
  if (*m <= 0) return;
  const bool vec = *n == 1;
  // Building rows reads pntrb[0], so the check on m has to come first. Lower is chosen by exactly
  // 1, nonunit by any nonzero value, and with n = 1 ldb and ldc are not even read.
  const mmh_args a{*lower == 1, *nonunit != 0, *m, *n, *lb, *shift, *C(alpha), C(val), indx, rows(pntrb, pntre),
                   C(b), vec ? 0 : *ldb, C(c), vec ? 0 : *ldc};
  if (a.lb <= 0) return;
  const variant v = variant_of(her, *op);
  if (vec) {
    vector_form(v, a);
  } else if (a.n > 0) {
    general_form(v, a);
  }
}

}  // namespace
}  // namespace nuo::sparse::bsr

// The her argument is a literal at each use, so the two entries share one body and differ only in
// the flags that variant_of returns.
#define NUO_BSR_MMH_ENTRY(name, her)                                                                             \
  NUO_API void name(const nuo_int *op, const nuo_int *lower, const nuo_int *nonunit, const nuo_int *m,          \
                    const nuo_int *n, const nuo_int *lb, const nuo_complex8 *alpha, const nuo_complex8 *val,     \
                    const nuo_int *indx, const nuo_int *pntrb, const nuo_int *pntre, const nuo_complex8 *b,      \
                    const nuo_int *ldb, nuo_complex8 *c, const nuo_int *ldc, const nuo_int *shift) {             \
    nuo::sparse::bsr::run(her, op, lower, nonunit, m, n, lb, alpha, val, indx, pntrb, pntre, b, ldb, c, ldc,     \
                          shift);                                                                                \
  }                                                                                                              \
  NUO_BSR_EXPORT(name)
NUO_BSR_MMH_ENTRY(nuo_sparse_cbsr_mm_her, true)
NUO_BSR_MMH_ENTRY(nuo_sparse_cbsr_mm_sym, false)
