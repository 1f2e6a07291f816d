// Exported symmetric and Hermitian matrix-vector products in extended
// precision: each name runs its check table (silent returns for n <= 0 and
// for alpha = 0 with beta = 1 come before the argument tests; BLAS_chemv_x and
// BLAS_zhemv_x also report a bad prec, order and uplo), then the family
// template (symv.h).
#include "common/export.h"
#include "nuo/nuo_xblas.h"
#include "xblas/checks.h"
#include "xblas/symv.h"

namespace nuo::xblas {
namespace {

// Generates the symv and hemv exports, each in a one-vector and a head-and-tail form. A macro
// packs the arguments into a symv_args, symv_entry runs the table that fits the form, and
// symv_compute then does the work in the precision chosen by prec. The Hermitian flag and the
// vector form are template arguments, so one body serves all the names.
constexpr check_step kSymvChecks[] = {{chk::prec_silent, 0},  {chk::n_le0_quiet, 0}, {chk::a0b1_quiet, 0},
                                      {chk::lda_square, -3},  {chk::incx, -8},       {chk::incy, -11}};
// Serves symv2 and hemv2 alike. The incx and incy codes are one higher than in the one-vector
// tables because tail_x comes before incx.
constexpr check_step kSymv2Checks[] = {{chk::prec_silent, 0}, {chk::n_le0_quiet, 0}, {chk::a0b1_quiet, 0},
                                       {chk::lda_square, -6}, {chk::incx, -9},       {chk::incy, -12}};
// The order and uplo steps exist only here. In the other forms an unlisted value goes on to
// symv_compute, which takes the (lda, 1) stride pair for it.
constexpr check_step kHemvChecks[] = {{chk::prec_report, -12}, {chk::n_le0_quiet, 0}, {chk::a0b1_quiet, 0},
                                      {chk::order, -1},        {chk::uplo, -2},       {chk::lda_square, -3},
                                      {chk::incx, -8},         {chk::incy, -11}};

template <class Elem, bool Herm, bool Two>
void symv_entry(const char *name, symv_args<Elem> c, int32_t prec) {
  // Worked out before any check runs, so alpha has to be readable even when n is 0, and beta too
  // when alpha is zero. With this pair y := 0*S + 1*y leaves y as it was, so the call can end
  // without reading A or x.
  const bool a0b1 = is_zero<Elem>(c.alpha) && is_one<Elem>(c.beta);
  // There is no m in these routines; its slot is 0 and none of the three tables tests it.
  const call_args ca{c.order, c.uplo, prec, 0, c.n, 0, 0, c.lda, c.incx, c.incy, a0b1};
  // Two is tested before Herm, which is what sends hemv2 to the symv2 table. The calls are kept
  // apart because the tables differ in length (6 and 8 steps), and a conditional between such
  // arrays would decay to a pointer and lose the size.
  const bool go = Two ? run_checks(name, kSymv2Checks, ca) : Herm ? run_checks(name, kHemvChecks, ca)
                                                                 : run_checks(name, kSymvChecks, ca);
  if (!go) return;
  // Elem, Herm and Two are already fixed, so only W depends on the call.
  with_work<Elem>(prec, [&]<class W>() { symv_compute<Elem, W, Herm, Two>(c); });
}

}  // namespace
}  // namespace nuo::xblas

using namespace nuo::xblas;

// Pasting c and hemv gives BLAS_chemv_x and BLAS_chemv2_x; the same two pieces, turned into
// strings, form the name handed to the checks, so both stay in step.
#define NUO_XBLAS_SYMV_ENTRIES(x, name, Elem, Herm, SCAL)                                                        \
  NUO_API void BLAS_##x##name##_x(int32_t order, int32_t uplo, int64_t n, NUO_XBLAS_S(x) alpha,                 \
                                  const NUO_XBLAS_T(x) *a, int64_t lda, const NUO_XBLAS_T(x) *xv, int64_t incx, \
                                  NUO_XBLAS_S(x) beta, NUO_XBLAS_T(x) *y, int64_t incy, int32_t prec) {         \
    using R = Elem::real;                                                                                        \
    symv_entry<Elem, Herm, false>("BLAS_" #x #name "_x",                                                         \
                                  {order, uplo, n, SCAL(alpha), static_cast<const R *>(a), lda,                  \
                                   static_cast<const R *>(xv), nullptr, incx, SCAL(beta), static_cast<R *>(y),   \
                                   incy},                                                                        \
                                  prec);                                                                         \
  }                                                                                                              \
  NUO_API void BLAS_##x##name##2_x(int32_t order, int32_t uplo, int64_t n, NUO_XBLAS_S(x) alpha,                \
                                   const NUO_XBLAS_T(x) *a, int64_t lda, const NUO_XBLAS_T(x) *head_x,          \
                                   const NUO_XBLAS_T(x) *tail_x, int64_t incx, NUO_XBLAS_S(x) beta,             \
                                   NUO_XBLAS_T(x) *y, int64_t incy, int32_t prec) {                             \
    using R = Elem::real;                                                                                        \
    symv_entry<Elem, Herm, true>("BLAS_" #x #name "2_x",                                                         \
                                 {order, uplo, n, SCAL(alpha), static_cast<const R *>(a), lda,                   \
                                  static_cast<const R *>(head_x), static_cast<const R *>(tail_x), incx,          \
                                  SCAL(beta), static_cast<R *>(y), incy},                                        \
                                 prec);                                                                          \
  }

// The address is that of the export's own parameter, valid because the whole computation ends
// before the export returns.
#define NUO_XBLAS_REAL_SCAL(v) (&v)
#define NUO_XBLAS_CPLX_SCAL(v) (static_cast<const R *>(v))

// hemv is generated for c and z only, since for real elements conjugation changes nothing.
NUO_XBLAS_SYMV_ENTRIES(s, symv, elem_s, false, NUO_XBLAS_REAL_SCAL)
NUO_XBLAS_SYMV_ENTRIES(d, symv, elem_d, false, NUO_XBLAS_REAL_SCAL)
NUO_XBLAS_SYMV_ENTRIES(c, symv, elem_c, false, NUO_XBLAS_CPLX_SCAL)
NUO_XBLAS_SYMV_ENTRIES(z, symv, elem_z, false, NUO_XBLAS_CPLX_SCAL)
NUO_XBLAS_SYMV_ENTRIES(c, hemv, elem_c, true, NUO_XBLAS_CPLX_SCAL)
NUO_XBLAS_SYMV_ENTRIES(z, hemv, elem_z, true, NUO_XBLAS_CPLX_SCAL)
