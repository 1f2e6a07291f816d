// General product kernels: every block of the range. op = 1: Y += alpha*A*X
// into the range's rows; op = 0: Y += alpha*A^T*X into the rows of the block
// columns; op = 2: the conjugate transpose (complex member; the real members
// as op = 0); any other value: nothing.
// General path: f = alpha*A(t, u) (or alpha*op(A(u, t))) once per entry, t
// outer, u inner, added to a whole row of Y. Vector path: transposed, alpha
// goes with x; plain, by block size and member (bsr_mrhs.h and below).
#include "common/export.h"
#include "nuo/nuo_sparse_bsr_mrhs.h"
#include "sparse/bsr_mrhs/bsr_mrhs.h"

namespace nuo::sparse::bsrm {
namespace {

// The plain vector path's new value of y_t for one block row t of a block
// (a(u) = A(t, u), x(u) = x[c*lb + u]).
template <class E>
inline E plain_row(int64_t lb, const E &al, const E *a, const E *x, E yt) {
  switch (lb) {
    case 1: return yt + (al * a[0]) * x[0];
    case 2: return yt + al * (a[0] * x[0] + a[1] * x[1]);
    case 3: return yt + al * ((a[0] * x[0] + a[1] * x[1]) + a[2] * x[2]);
    case 4:
      if constexpr (is_cx<E>) {
        return yt + (((al * a[0]) * x[0] + (al * a[2]) * x[2]) + ((al * a[1]) * x[1] + (al * a[3]) * x[3]));
      } else if constexpr (std::is_same_v<E, double>) {
        return yt + al * (((a[0] * x[0] + a[1] * x[1]) + a[2] * x[2]) + a[3] * x[3]);
      } else {
        return yt + al * ((a[0] * x[0] + a[1] * x[1]) + (a[2] * x[2] + a[3] * x[3]));
      }
    default: {
      E e = yt, o = zero<E>();
      for (int64_t m = 0; m < lb / 2; ++m) {
        e = e + (al * a[2 * m]) * x[2 * m];
        o = o + (al * a[2 * m + 1]) * x[2 * m + 1];
      }
      E r = e + o;
      if (lb % 2 != 0) r = r + (al * a[lb - 1]) * x[lb - 1];
      return r;
    }
  }
}

}  // namespace

template <class E>
void gen_kernel(int64_t op, const frame<E> &F) {
  if (op != 0 && op != 1 && op != 2) return;
  if (F.nb < 1 || F.lb < 1 || F.nrhs < 1) return;
  const int64_t lb = F.lb;
  const bool conj = is_cx<E> && op == 2;
  const E al = F.alpha;
  for (int64_t i = 0; i < F.nb; ++i)
    for (int64_t k = F.begin(i); k < F.end(i); ++k) {
      const int64_t c = F.col(k);
      const E *b = F.block(k);
      if (F.nrhs != 1) {
        // Row t of the target takes its lb terms in u order.
        if (op == 1) {
          block_update(F, i * lb, c * lb, [&](int64_t t, int64_t u) { return al * b[t * lb + u]; });
        } else {
          block_update(F, c * lb, i * lb, [&](int64_t t, int64_t u) {
            const E a = conj ? cj(b[u * lb + t]) : b[u * lb + t];
            return al * a;
          });
        }
      } else if (op == 1) {
        const E *xc = F.x + c * lb;
        E *yi = F.y + i * lb;
        for (int64_t t = 0; t < lb; ++t) yi[t] = plain_row(lb, al, b + t * lb, xc, yi[t]);
      } else {
        E *yc = F.y + c * lb;
        for (int64_t u = 0; u < lb; ++u) {
          const E s = al * F.x[i * lb + u];
          for (int64_t t = 0; t < lb; ++t) {
            const E a = conj ? cj(b[u * lb + t]) : b[u * lb + t];
            yc[t] = yc[t] + a * s;
          }
        }
      }
    }
}

template void gen_kernel<cf>(int64_t, const frame<cf> &);
template void gen_kernel<double>(int64_t, const frame<double> &);
template void gen_kernel<float>(int64_t, const frame<float> &);

}  // namespace nuo::sparse::bsrm

#define NUO_BSRM_GEN(p, E, IE)                                                               \
  NUO_API void nuo_sparse_##p##bsr_mrhs_gen(const nuo_int *op, NUO_BSRM_ARGS13(E)) {         \
    if (*block_rows < 1) return;                                                              \
    nuo::sparse::bsrm::gen_kernel<IE>(*op, NUO_BSRM_FRAME(IE));                               \
  }                                                                                           \
  NUO_FORTRAN_ALIAS(nuo_sparse_##p##bsr_mrhs_gen);
NUO_BSRM_GEN(c, nuo_complex8, nuo::sparse::cf)
NUO_BSRM_GEN(d, double, double)
NUO_BSRM_GEN(s, float, float)
