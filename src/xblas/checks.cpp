// Runs the check tables of the extended-precision routines (checks.h).
#include "xblas/checks.h"

#include "service/service.h"

extern "C" void nuo_serv_xblas_record_report(const char *name, int64_t position, int64_t value);

namespace nuo::xblas {

void report(const char *name, int64_t position, int64_t value) {
  nuo_serv_xblas_record_report(name, position, value);
  nuo_serv_noop(name, position, value, static_cast<const char *>(nullptr));
}

namespace {

// Returns 0 when the step passes, 1 for a silent return, 2 for a report (with
// *value set).
int step_fails(chk test, const call_args &c, int64_t *value) {
  switch (test) {
    case chk::prec_silent: return valid_prec(c.prec) ? 0 : 1;
    case chk::prec_report: *value = c.prec; return valid_prec(c.prec) ? 0 : 2;
    case chk::n_le0_quiet: return c.n <= 0 ? 1 : 0;
    case chk::a0b1_quiet: return c.alpha0_beta1 ? 1 : 0;
    case chk::order: *value = c.order; return (c.order == 101 || c.order == 102) ? 0 : 2;
    case chk::trans: *value = c.option; return (c.option >= 111 && c.option <= 113) ? 0 : 2;
    case chk::uplo: *value = c.option; return (c.option == 121 || c.option == 122) ? 0 : 2;
    case chk::m_neg: *value = c.m; return c.m < 0 ? 2 : 0;
    case chk::n_le0: *value = c.n; return c.n <= 0 ? 2 : 0;
    case chk::n_neg: *value = c.n; return c.n < 0 ? 2 : 0;
    case chk::kl: *value = c.kl; return (c.kl < 0 || c.kl >= c.m) ? 2 : 0;
    case chk::ku: *value = c.ku; return (c.ku < 0 || c.ku >= c.n) ? 2 : 0;
    case chk::lda_band:
      // kl + ku >= lda, formed without overflow: kl and ku may each come close
      // to the largest integer.
      *value = c.lda;
      return static_cast<__int128>(c.kl) + c.ku >= c.lda ? 2 : 0;
    case chk::lda_general:
      // Row-major rows hold n elements; column-major columns and the layout
      // taken for any other order (element (i, j) at i*lda + j, j < m) hold m.
      *value = c.lda;
      return c.lda < (c.order == 101 ? c.n : c.m) ? 2 : 0;
    case chk::lda_square: *value = c.n; return c.lda < c.n ? 2 : 0;
    case chk::incx: *value = 0; return c.incx == 0 ? 2 : 0;
    case chk::incy: *value = 0; return c.incy == 0 ? 2 : 0;
  }
  return 0;
}

}  // namespace

bool run_checks(const char *name, const check_step *steps, int count, const call_args &c) {
  for (int k = 0; k < count; ++k) {
    int64_t value = 0;
    const int r = step_fails(steps[k].test, c, &value);
    if (r == 1) return false;
    if (r == 2) {
      report(name, steps[k].position, value);
      return false;
    }
  }
  return true;
}

}  // namespace nuo::xblas
