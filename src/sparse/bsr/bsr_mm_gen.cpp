// c := c + alpha*op(A)*b for dense column-major b and c of n columns, A in
// the one-based block layout (blocks by columns), block column indx + shift.
// op = 1 gathers into the block rows of c, op = 0 scatters A^T, any other op
// scatters A^H. Block sizes 2 and 3 sum one block's products and scale the
// sum by alpha; the general body folds alpha into one factor of every term.
#include "sparse/bsr/bsr_common.h"

namespace nuo::sparse::bsr {
namespace {

struct mm_args {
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

template <int LB>
void gather(const mm_args &a) {
  const int64_t lb = LB > 0 ? LB : a.lb;
  for (int64_t i = 1; i <= a.m; ++i)
    for (int64_t k = 0; k < a.n; ++k) {
      cf *ci = a.c + (i - 1) * lb + k * a.ldc;
      for (int64_t p = a.rw.begin(i); p < a.rw.end(i); ++p) {
        const blk<true> B{a.val + p * lb * lb, lb};
        const cf *bJ = a.b + (a.indx[p] + a.shift - 1) * lb + k * a.ldb;
        if constexpr (LB > 0) {
          for (int64_t r = 0; r < LB; ++r)
            ci[r] = ci[r] + a.alpha * sum_left(LB, [&](int64_t q) { return B(r, q) * bJ[q]; });
        } else {
          for (int64_t q = 0; q < lb; ++q) axpy_run(lb, split(a.alpha * bJ[q]), a.val + p * lb * lb + q * lb, 1, ci, 1);
        }
      }
    }
}

template <int LB, bool Conj>
void scatter(const mm_args &a) {
  const int64_t lb = LB > 0 ? LB : a.lb;
  if constexpr (LB > 0) {
    for (int64_t i = 1; i <= a.m; ++i)
      for (int64_t k = 0; k < a.n; ++k) {
        const cf *bi = a.b + (i - 1) * lb + k * a.ldb;
        for (int64_t p = a.rw.begin(i); p < a.rw.end(i); ++p) {
          const blk<true, Conj> B{a.val + p * lb * lb, lb};
          cf *cJ = a.c + (a.indx[p] + a.shift - 1) * lb + k * a.ldc;
          for (int64_t q = 0; q < LB; ++q)
            cJ[q] = cJ[q] + a.alpha * sum_left(LB, [&](int64_t r) { return bi[r] * B(r, q); });
        }
      }
  } else {
    for (int64_t k = 0; k < a.n; ++k)
      for (int64_t i = 1; i <= a.m; ++i) {
        const cf *bi = a.b + (i - 1) * lb + k * a.ldb;
        for (int64_t p = a.rw.begin(i); p < a.rw.end(i); ++p) {
          const blk<true, Conj> B{a.val + p * lb * lb, lb};
          cf *cJ = a.c + (a.indx[p] + a.shift - 1) * lb + k * a.ldc;
          for (int64_t q = 0; q < lb; ++q)
            cJ[q] = dot_order(cJ[q], lb, [&](int64_t r) { return bi[r] * (a.alpha * B(r, q)); });
        }
      }
  }
}

template <int LB>
void by_op(int64_t op, const mm_args &a) {
  if (op == 1) return gather<LB>(a);
  if (op == 0) return scatter<LB, false>(a);
  return scatter<LB, true>(a);
}

}  // namespace
}  // namespace nuo::sparse::bsr

NUO_API void nuo_sparse_cbsr_mm_gen(const nuo_int *op, const nuo_int *m, const nuo_int *n, const nuo_int *lb,
                                    const nuo_complex8 *alpha, const nuo_complex8 *val, const nuo_int *indx,
                                    const nuo_int *pntrb, const nuo_int *pntre, const nuo_complex8 *b,
                                    const nuo_int *ldb, nuo_complex8 *c, const nuo_int *ldc, const nuo_int *shift) {
  using namespace nuo::sparse::bsr;
  if (*m <= 0 || *n <= 0 || *lb <= 0) return;
  const mm_args a{*m, *n, *lb, *shift, *C(alpha), C(val), indx, rows(pntrb, pntre), C(b), *ldb, C(c), *ldc};
  switch (*lb) {
    case 2: return by_op<2>(*op, a);
    case 3: return by_op<3>(*op, a);
    default: return by_op<0>(*op, a);
  }
}
NUO_BSR_EXPORT(nuo_sparse_cbsr_mm_gen)
