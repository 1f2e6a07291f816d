// Exported general matrix-vector products in extended precision: each name
// runs its check table, then the family template (gemv.h) in the working
// precision that prec selects.
#include "common/export.h"
#include "nuo/nuo_xblas.h"
#include "xblas/checks.h"
#include "xblas/gemv.h"

namespace nuo::xblas {
namespace {

// Builds eight exported gemv and gemv2 entry points from one macro and one template. Each export
// packs its arguments into a gemv_args, with a null tail pointer in the one-vector form, and
// gemv_entry tests them against a table before the product starts. Element type and vector form
// are fixed at compile time, while the working precision is picked from prec at run time, after
// the checks.
constexpr check_step kGemvChecks[] = {{chk::prec_silent, 0}, {chk::m_neg, -3},   {chk::n_le0, -4},
                                      {chk::incx, -9},       {chk::incy, -12},   {chk::lda_general, -7}};
// The codes are negated argument positions. tail_x sits before incx in the gemv2 signature, so
// incx moves from 9 to 10 and incy from 12 to 13, while m, n and lda keep theirs.
constexpr check_step kGemv2Checks[] = {{chk::prec_silent, 0}, {chk::m_neg, -3},   {chk::n_le0, -4},
                                       {chk::incx, -10},      {chk::incy, -13},   {chk::lda_general, -7}};

template <class Elem, bool Two>
void gemv_entry(const char *name, gemv_args<Elem> c, int32_t prec) {
  // The last field is the flag for alpha = 0 with beta = 1, which the symv entries compute;
  // neither gemv table has a step for it, so it stays false.
  const call_args ca{c.order, c.trans, prec, c.m, c.n, 0, 0, c.lda, c.incx, c.incy, false};
  // Both tables must keep six steps: the conditional picks one array and the count is written by
  // hand.
  if (!run_checks(name, Two ? kGemv2Checks : kGemvChecks, 6, ca)) return;
  // Only W is chosen here, so prec has to pass its table step first.
  with_work<Elem>(prec, [&]<class W>() { gemv_compute<Elem, W, Two>(c); });
}

}  // namespace
}  // namespace nuo::xblas

using namespace nuo::xblas;

// The vector is called xv because x is the macro's type letter and would be replaced.
#define NUO_XBLAS_GEMV_ENTRIES(x, Elem, SCAL, PTR)                                                               \
  NUO_API void BLAS_##x##gemv_x(int32_t order, int32_t trans, int64_t m, int64_t n, NUO_XBLAS_S(x) alpha,      \
                                const NUO_XBLAS_T(x) *a, int64_t lda, const NUO_XBLAS_T(x) *xv, int64_t incx,  \
                                NUO_XBLAS_S(x) beta, NUO_XBLAS_T(x) *y, int64_t incy, int32_t prec) {          \
    using R = Elem::real;                                                                                        \
    gemv_entry<Elem, false>("BLAS_" #x "gemv_x",                                                                 \
                            {order, trans, m, n, SCAL(alpha), PTR(a), lda, PTR(xv), nullptr, incx, SCAL(beta),   \
                             static_cast<R *>(y), incy},                                                         \
                            prec);                                                                               \
  }                                                                                                              \
  NUO_API void BLAS_##x##gemv2_x(int32_t order, int32_t trans, int64_t m, int64_t n, NUO_XBLAS_S(x) alpha,     \
                                 const NUO_XBLAS_T(x) *a, int64_t lda, const NUO_XBLAS_T(x) *head_x,           \
                                 const NUO_XBLAS_T(x) *tail_x, int64_t incx, NUO_XBLAS_S(x) beta,              \
                                 NUO_XBLAS_T(x) *y, int64_t incy, int32_t prec) {                              \
    using R = Elem::real;                                                                                        \
    gemv_entry<Elem, true>("BLAS_" #x "gemv2_x",                                                                 \
                           {order, trans, m, n, SCAL(alpha), PTR(a), lda, PTR(head_x), PTR(tail_x), incx,        \
                            SCAL(beta), static_cast<R *>(y), incy},                                              \
                           prec);                                                                                \
  }

// Real scalars arrive by value (their address is taken), complex ones by pointer.
#define NUO_XBLAS_REAL_SCAL(v) (&v)
// R is the alias declared inside each generated function, so this expands only there.
#define NUO_XBLAS_CPLX_SCAL(v) (static_cast<const R *>(v))
#define NUO_XBLAS_PTR(p) (static_cast<const R *>(p))

// Each line defines two exports, for example BLAS_sgemv_x and BLAS_sgemv2_x.
NUO_XBLAS_GEMV_ENTRIES(s, elem_s, NUO_XBLAS_REAL_SCAL, NUO_XBLAS_PTR)
NUO_XBLAS_GEMV_ENTRIES(d, elem_d, NUO_XBLAS_REAL_SCAL, NUO_XBLAS_PTR)
NUO_XBLAS_GEMV_ENTRIES(c, elem_c, NUO_XBLAS_CPLX_SCAL, NUO_XBLAS_PTR)
NUO_XBLAS_GEMV_ENTRIES(z, elem_z, NUO_XBLAS_CPLX_SCAL, NUO_XBLAS_PTR)
