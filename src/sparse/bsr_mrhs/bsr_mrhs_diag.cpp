// Diagonal product kernels: Y += alpha*D*X over the rows of the range, D the
// diagonal of the diagonal blocks (diag = 1; every block whose block column
// equals its local block row, each in its turn) or the identity (any other
// value). The factor alpha*A(t, t) is rounded before it multiplies X.
#include "common/export.h"
#include "nuo/nuo_sparse_bsr_mrhs.h"
#include "sparse/bsr_mrhs/bsr_mrhs.h"

namespace nuo::sparse::bsrm {

template <class E>
void diag_kernel(int64_t diag, const frame<E> &F) {
  if (F.nb < 1 || F.lb < 1 || F.nrhs < 1) return;
  const int64_t lb = F.lb;
  if (diag == 1) {
    for (int64_t i = 0; i < F.nb; ++i)
      for (int64_t k = F.begin(i); k < F.end(i); ++k) {
        if (F.col(k) != i) continue;
        const E *b = F.block(k);
        for (int64_t t = 0; t < lb; ++t) {
          const int64_t r = i * lb + t;
          axpy_row(F.nrhs, F.alpha * b[t * (lb + 1)], F.xr(r), F.yr(r));
        }
      }
  } else {
    for (int64_t r = 0; r < F.nb * lb; ++r) axpy_row(F.nrhs, F.alpha, F.xr(r), F.yr(r));
  }
}

template void diag_kernel<cf>(int64_t, const frame<cf> &);
template void diag_kernel<double>(int64_t, const frame<double> &);
template void diag_kernel<float>(int64_t, const frame<float> &);

}  // namespace nuo::sparse::bsrm

#define NUO_BSRM_DIAG(p, E, IE)                                                                   \
  NUO_API void nuo_sparse_##p##bsr_mrhs_diag(const nuo_int *diag, NUO_BSRM_ARGS13(E)) {           \
    if (*block_rows < 1) return;                                                                   \
    nuo::sparse::bsrm::diag_kernel<IE>(*diag, NUO_BSRM_FRAME(IE));                                 \
  }                                                                                                \
  NUO_FORTRAN_ALIAS(nuo_sparse_##p##bsr_mrhs_diag);
NUO_BSRM_DIAG(c, nuo_complex8, nuo::sparse::cf)
NUO_BSRM_DIAG(d, double, double)
NUO_BSRM_DIAG(s, float, float)
