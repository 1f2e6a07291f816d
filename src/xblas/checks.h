// Argument checks of the extended-precision matrix-vector routines.
//
// Which arguments a routine tests, in which order, at which positions and
// with which reported values, and which silent returns come before the tests,
// differ from routine to routine and are part of each routine's contract. Each
// routine therefore carries its checks as a small table of steps, run in order
// by `run_checks`: the first step that fails either returns silently or
// reports (routine name, minus the position, value) through `report` and stops.
#pragma once

#include <cstdint>

namespace nuo::xblas {

enum class chk : uint8_t {
  prec_silent,  // prec outside 211..214: return, no report
  prec_report,  // prec outside 211..214: report prec
  n_le0_quiet,  // n <= 0: return, no report
  a0b1_quiet,   // alpha = 0 and beta = 1: return, no report
  order,        // order neither 101 nor 102: report order
  trans,        // trans none of 111, 112, 113: report trans
  uplo,         // uplo neither 121 nor 122: report uplo
  m_neg,        // m < 0: report m
  n_le0,        // n <= 0: report n
  n_neg,        // n < 0: report n
  kl,           // kl < 0 or kl >= m: report kl
  ku,           // ku < 0 or ku >= n: report ku
  lda_band,     // kl + ku >= lda: report lda
  lda_general,  // lda < n (order 101), lda < m (any other order): report lda
  lda_square,   // lda < n: report n
  incx,         // incx = 0: report 0
  incy,         // incy = 0: report 0
};

struct check_step {
  chk test;
  int8_t position;  // negative argument position reported (0 for silent steps)
};

struct call_args {
  int32_t order, option, prec;
  int64_t m, n, kl, ku, lda, incx, incy;
  bool alpha0_beta1;
};

// The one internal reporter: records the report for the service layer's test
// hook and hands it to the library's argument-error reporter.
void report(const char *name, int64_t position, int64_t value);

// Runs the steps in order; true when the call goes on to compute.
bool run_checks(const char *name, const check_step *steps, int count, const call_args &c);

template <int K>
inline bool run_checks(const char *name, const check_step (&steps)[K], const call_args &c) {
  return run_checks(name, steps, K, c);
}

inline bool valid_prec(int32_t prec) { return prec >= 211 && prec <= 214; }

}  // namespace nuo::xblas
