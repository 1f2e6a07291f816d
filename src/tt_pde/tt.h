// Internal declarations of the trigonometric transforms: the twenty kernels
// (one real Fourier transform of length n through the handle's descriptor,
// with O(n) folds around it), the report routines of the numbered messages,
// and the constants of the family. Included by src/tt_pde/ and its tests.
#pragma once

#include <cstdint>

#include "nuo/nuo_tt.h"

namespace nuo_tt {

// Tolerance factor of the boundary checks: init sets dpar[0] to n times it.
constexpr double kToleranceD = 1e-10;
constexpr float kToleranceS = 1e-5f;
// Entry scale factors: backward multiplies by kBackward, forward by
// kForward / n, with 2 * kBackward * kForward = 1 so that every kind's
// backward transform inverts its forward transform.
constexpr double kBackward = 0.5;
constexpr double kForward = 1.0;
// Kind-3 forward factor e: with it the kind-3 forward and backward kernels
// multiply by 2n in either order, as kinds 0 to 2 do. Kinds 4 and 5 compute
// twice their sums in both directions, so their pairs multiply by 2n too.
constexpr double kKind3E = 0.5;

// Statuses.
constexpr int64_t kWarnData = 1, kWarnParam = 10, kInvalid = -100, kZeroDivisor = -200, kInterface = -1000,
                  kState = -10000, kFreeRunning = -99999;

// The message file of the transforms (both precisions, both sets).
constexpr const char *kMessageFile = "nuo_tt_messages.txt";

}  // namespace nuo_tt

extern "C" {

// Kernel contract: (a, handle, ipar, t = &dpar[2], stat); stat = ipar[6] = 0
// on success, -1000 (code 1001) on a descriptor failure, -200 (code 4, ipar[6]
// not written) on a zero table divisor of the forward kernels of kinds 2 and 3.
// The kernels of kinds 4 and 5 never divide: each pair (forward, backward)
// runs one route, rotations around the real-to-packed step.
#define NUO_TT_KERNEL(name, R) void name(R *a, nuo_dft_handle *handle, nuo_int *ipar, const R *t, nuo_int *stat);
NUO_TT_KERNEL(nuo_tt_kernel0_d, double)
NUO_TT_KERNEL(nuo_tt_kernel1_d, double)
NUO_TT_KERNEL(nuo_tt_kernel2_bwd_d, double)
NUO_TT_KERNEL(nuo_tt_kernel3_bwd_d, double)
NUO_TT_KERNEL(nuo_tt_kernel4_bwd_d, double)
NUO_TT_KERNEL(nuo_tt_kernel5_bwd_d, double)
NUO_TT_KERNEL(nuo_tt_kernel2_fwd_d, double)
NUO_TT_KERNEL(nuo_tt_kernel3_fwd_d, double)
NUO_TT_KERNEL(nuo_tt_kernel4_fwd_d, double)
NUO_TT_KERNEL(nuo_tt_kernel5_fwd_d, double)
NUO_TT_KERNEL(nuo_tt_kernel0_s, float)
NUO_TT_KERNEL(nuo_tt_kernel1_s, float)
NUO_TT_KERNEL(nuo_tt_kernel2_bwd_s, float)
NUO_TT_KERNEL(nuo_tt_kernel3_bwd_s, float)
NUO_TT_KERNEL(nuo_tt_kernel4_bwd_s, float)
NUO_TT_KERNEL(nuo_tt_kernel5_bwd_s, float)
NUO_TT_KERNEL(nuo_tt_kernel2_fwd_s, float)
NUO_TT_KERNEL(nuo_tt_kernel3_fwd_s, float)
NUO_TT_KERNEL(nuo_tt_kernel4_fwd_s, float)
NUO_TT_KERNEL(nuo_tt_kernel5_fwd_s, float)
#undef NUO_TT_KERNEL

// Numbered messages: code, the parameter array, the real parameters (or the
// kernel's table), an insertion text. The set follows ipar[8]; the routing
// follows ipar[1] (error codes 0..6 and 1001) or ipar[2] (the others).
void nuo_tt_report_d(int64_t code, const nuo_int *ipar, const double *dpar, const char *text);
void nuo_tt_report_s(int64_t code, const nuo_int *ipar, const float *dpar, const char *text);

}  // extern "C"

namespace nuo_tt {

// A failure of the transform interface: the interface's text for the status
// (always fetched), message 1001 with it when error messages are on, and
// -1000 in stat and ipar[6]. `report` is the message routine of the caller's
// precision.
template <class R>
void interface_failure(int32_t status, nuo_int *ipar, const R *dpar, nuo_int *stat,
                       void (*report)(int64_t, const nuo_int *, const R *, const char *)) {
  char text[80] = {};
  const nuo_int len = 80, st = status;
  nuo_dft_api_f_status_text(text, &len, &st);
  if (ipar[1] != 0) report(1001, ipar, dpar, text);
  *stat = ipar[6] = kInterface;
}

}  // namespace nuo_tt
