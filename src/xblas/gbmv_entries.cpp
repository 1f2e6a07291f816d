// Exported band matrix-vector products in extended precision: each name runs
// its check table (order and trans are checked here, and alpha = 0 with
// beta = 1 returns after the checks), then the family template (gbmv.h).
#include "common/export.h"
#include "nuo/nuo_xblas.h"
#include "xblas/checks.h"
#include "xblas/gbmv.h"

namespace nuo::xblas {
namespace {

// The first failing step ends the run, so the order is visible to callers: a bad trans together
// with a negative m reports only -2. A zero m passes its own test but then fails kl, which must be
// below m, and a zero n fails ku likewise; the computation therefore sees m and n of at least 1.
constexpr check_step kGbmvChecks[] = {{chk::prec_silent, 0}, {chk::order, -1}, {chk::trans, -2}, {chk::m_neg, -3},
                                      {chk::n_neg, -4},      {chk::kl, -5},    {chk::ku, -6},    {chk::lda_band, -9},
                                      {chk::incx, -11},      {chk::incy, -14}, {chk::a0b1_quiet, 0}};
// tail_x is argument 11 here, which moves incx and incy one place up; the earlier positions stay
// the same.
constexpr check_step kGbmv2Checks[] = {{chk::prec_silent, 0}, {chk::order, -1}, {chk::trans, -2}, {chk::m_neg, -3},
                                       {chk::n_neg, -4},      {chk::kl, -5},    {chk::ku, -6},    {chk::lda_band, -9},
                                       {chk::incx, -12},      {chk::incy, -15}, {chk::a0b1_quiet, 0}};

// Two selects both the check table and the computation, so c.xt must point to the tail vector when
// it is true.
template <class Elem, bool Two>
void gbmv_entry(const char *name, gbmv_args<Elem> c, int32_t prec) {
  // Evaluated before the checks run, so alpha is read even for a call that is then rejected; beta
  // is read here only if alpha is zero.
  const bool a0b1 = is_zero<Elem>(c.alpha) && is_one<Elem>(c.beta);
  // Filled by position: trans goes into the option field, and prec moves up to third place, ahead
  // of the sizes.
  const call_args ca{c.order, c.trans, prec, c.m, c.n, c.kl, c.ku, c.lda, c.incx, c.incy, a0b1};
  // The 11 must equal the length of both tables; a step added without raising it would leave the
  // last step unrun.
  if (!run_checks(name, Two ? kGbmv2Checks : kGbmvChecks, 11, ca)) return;
  // with_work relies on prec being 211..214, which the first step has ensured. With 211, s and c
  // work in single while d and z work in double.
  with_work<Elem>(prec, [&]<class W>() { gbmv_compute<Elem, W, Two>(c); });
}

}  // namespace
}  // namespace nuo::xblas

using namespace nuo::xblas;

// The braces follow the field order of gbmv_args, with nullptr as the tail in the one-vector form.
// The alias must be named R because the complex SCAL macro refers to it.
#define NUO_XBLAS_GBMV_ENTRIES(x, Elem, SCAL)                                                                    \
  NUO_API void BLAS_##x##gbmv_x(int32_t order, int32_t trans, int64_t m, int64_t n, int64_t kl, int64_t ku,    \
                                NUO_XBLAS_S(x) alpha, const NUO_XBLAS_T(x) *a, int64_t lda,                    \
                                const NUO_XBLAS_T(x) *xv, int64_t incx, NUO_XBLAS_S(x) beta, NUO_XBLAS_T(x) *y, \
                                int64_t incy, int32_t prec) {                                                  \
    using R = Elem::real;                                                                                        \
    gbmv_entry<Elem, false>("BLAS_" #x "gbmv_x",                                                                 \
                            {order, trans, m, n, kl, ku, SCAL(alpha), static_cast<const R *>(a), lda,            \
                             static_cast<const R *>(xv), nullptr, incx, SCAL(beta), static_cast<R *>(y), incy},  \
                            prec);                                                                               \
  }                                                                                                              \
  NUO_API void BLAS_##x##gbmv2_x(int32_t order, int32_t trans, int64_t m, int64_t n, int64_t kl, int64_t ku,   \
                                 NUO_XBLAS_S(x) alpha, const NUO_XBLAS_T(x) *a, int64_t lda,                   \
                                 const NUO_XBLAS_T(x) *head_x, const NUO_XBLAS_T(x) *tail_x, int64_t incx,     \
                                 NUO_XBLAS_S(x) beta, NUO_XBLAS_T(x) *y, int64_t incy, int32_t prec) {         \
    using R = Elem::real;                                                                                        \
    gbmv_entry<Elem, true>("BLAS_" #x "gbmv2_x",                                                                 \
                           {order, trans, m, n, kl, ku, SCAL(alpha), static_cast<const R *>(a), lda,             \
                            static_cast<const R *>(head_x), static_cast<const R *>(tail_x), incx, SCAL(beta),    \
                            static_cast<R *>(y), incy},                                                          \
                           prec);                                                                                \
  }

// Takes the address of the by-value parameter, which lives until the exported function returns and
// so outlasts the computation.
#define NUO_XBLAS_REAL_SCAL(v) (&v)
// Complex scalars already arrive as pointers and only need the element's real type.
#define NUO_XBLAS_CPLX_SCAL(v) (static_cast<const R *>(v))

// Each line defines the gbmv and gbmv2 entries of one letter; the letter, element type and scalar
// macro must agree.
NUO_XBLAS_GBMV_ENTRIES(s, elem_s, NUO_XBLAS_REAL_SCAL)
NUO_XBLAS_GBMV_ENTRIES(d, elem_d, NUO_XBLAS_REAL_SCAL)
NUO_XBLAS_GBMV_ENTRIES(c, elem_c, NUO_XBLAS_CPLX_SCAL)
NUO_XBLAS_GBMV_ENTRIES(z, elem_z, NUO_XBLAS_CPLX_SCAL)
