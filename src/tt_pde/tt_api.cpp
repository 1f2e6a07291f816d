// Public entries of the trigonometric transforms: init, commit (checks in a
// fixed order, tables, the real transform descriptor), forward and backward
// (state check, kernel of the kind, scaling), and free. Every outcome goes to
// stat and ipar[6]; messages only when their switch is on.
#include <smmintrin.h>

#include <cmath>
#include <cstring>

#include "common/export.h"
#include "service/service.h"
#include "tt_pde/tt.h"

namespace {

using namespace nuo_tt;

// Binds the precision to its tolerance, message routine, descriptor creation and kernels, so that
// commit and compute are written once over R. There is no general definition, so a third real type
// fails to compile.
template <class R>
struct Family;
template <>
struct Family<double> {
  static constexpr double tolerance = kToleranceD;
  static void report(int64_t code, const nuo_int *ipar, const double *dpar, const char *text) {
    nuo_tt_report_d(code, ipar, dpar, text);
  }
  // The interface takes its arguments by address, hence the named locals. The length pointer comes
  // from the caller, which passes &ipar[0].
  static int32_t create(nuo_dft_handle *h, const nuo_int *n) {
    const double precision = 36.0;
    const nuo_int domain = 33, dimension = 1;
    return nuo_dft_api_f_create_d(h, &precision, &domain, &dimension, n);
  }
  using KernelFn = void (*)(double *, nuo_dft_handle *, nuo_int *, const double *, nuo_int *);
  // Indexed directly by kind, so the order is fixed and the range check in compute must come
  // first. Kinds 0 and 1 have the same kernel in both tables; their two directions differ only in
  // the scaling afterwards.
  static constexpr KernelFn backward[6] = {nuo_tt_kernel0_d,     nuo_tt_kernel1_d,     nuo_tt_kernel2_bwd_d,
                                           nuo_tt_kernel3_bwd_d, nuo_tt_kernel4_bwd_d, nuo_tt_kernel5_bwd_d};
  static constexpr KernelFn forward[6] = {nuo_tt_kernel0_d,     nuo_tt_kernel1_d,     nuo_tt_kernel2_fwd_d,
                                          nuo_tt_kernel3_fwd_d, nuo_tt_kernel4_fwd_d, nuo_tt_kernel5_fwd_d};
};
template <>
struct Family<float> {
  static constexpr float tolerance = kToleranceS;
  static void report(int64_t code, const nuo_int *ipar, const float *dpar, const char *text) {
    nuo_tt_report_s(code, ipar, dpar, text);
  }
  static int32_t create(nuo_dft_handle *h, const nuo_int *n) {
    const float precision = 35.0f;
    const nuo_int domain = 33, dimension = 1;
    return nuo_dft_api_f_create_s(h, &precision, &domain, &dimension, n);
  }
  using KernelFn = void (*)(float *, nuo_dft_handle *, nuo_int *, const float *, nuo_int *);
  static constexpr KernelFn backward[6] = {nuo_tt_kernel0_s,     nuo_tt_kernel1_s,     nuo_tt_kernel2_bwd_s,
                                           nuo_tt_kernel3_bwd_s, nuo_tt_kernel4_bwd_s, nuo_tt_kernel5_bwd_s};
  static constexpr KernelFn forward[6] = {nuo_tt_kernel0_s,     nuo_tt_kernel1_s,     nuo_tt_kernel2_fwd_s,
                                          nuo_tt_kernel3_fwd_s, nuo_tt_kernel4_fwd_s, nuo_tt_kernel5_fwd_s};
};

// Stores n and the kind unchecked; commit is where bad values are refused. For n = 8 in double the
// tolerance becomes 8e-10. ipar[3] and ipar[4] are left as they were.
template <class R>
void init(const nuo_int *n, const nuo_int *kind, nuo_int *ipar, R *dpar, nuo_int *stat) {
  ipar[0] = *n;
  ipar[5] = *kind;
  ipar[1] = ipar[2] = 1;
  // A nonzero ipar[7] makes commit write the tables and build the descriptor, and ipar[9] is the
  // thread count it hands over.
  ipar[7] = ipar[8] = ipar[9] = 1;
  ipar[6] = 0;
  // Zero selects the boundary checks in commit and, in compute, the scaling and the shifted start
  // of kind 3.
  ipar[10] = 0;
  dpar[0] = static_cast<R>(*n) * Family<R>::tolerance;
  *stat = 0;
}

// sin or cos of an angle held in the routine's precision: the single commit
// widens its float angle, evaluates in double and rounds the result.
template <class R>
R table_sin(R angle) {
  return static_cast<R>(nuo_serv_sin(static_cast<double>(angle)));
}
template <class R>
R table_cos(R angle) {
  return static_cast<R>(nuo_serv_cos(static_cast<double>(angle)));
}

// sin(pi p/q) for 0 <= p <= q/2, each value rounded once to R from an angle
// formed directly in double: up to pi/4 the sine of pi p/q, above it the
// cosine of pi (q - 2p)/(2q), so the argument never nears pi/2 and the value
// keeps its relative accuracy.
template <class R>
R sin_pi_ratio(int64_t p, int64_t q) {
  // For p/q = 3/8, 12 > 8 takes the second branch: cos(pi 2/16) = cos(pi/8), which equals sin(3
  // pi/8). At p/q = 1/4 the sine branch still applies.
  const double v = 4 * p <= q ? nuo_serv_sin(M_PI * static_cast<double>(p) / static_cast<double>(q))
                              : nuo_serv_cos(M_PI * static_cast<double>(q - 2 * p) / static_cast<double>(2 * q));
  return static_cast<R>(v);
}

// Tables of kinds 4 and 5 in the common layout, every entry from its own
// angle (no accumulated steps): pairs cos, sin(k pi/n), k = 1..m, at
// dpar[2k], dpar[2k+1]; the long sines sin((2i+1) pi/(4n)), i = 0..n-1, at
// dpar[n+2+i]; the shifted sines sin((2j+1) pi/(2n)), j = 0..m-1, at
// dpar[2n+2+j].
template <class R>
void write_second_staggered_tables(R *dpar, int64_t n) {
  const int64_t m = n / 2;
  for (int64_t k = 1; k <= m; ++k) {
    // The cosine is taken as a sine, cos(k pi/n) = sin((n - 2k) pi/(2n)). Since k <= n/2 the
    // numerator never goes negative, and for even n the last pair has numerator 0.
    dpar[2 * k] = sin_pi_ratio<R>(n - 2 * k, 2 * n);
    dpar[2 * k + 1] = sin_pi_ratio<R>(k, n);
  }
  for (int64_t i = 0; i < n; ++i) dpar[n + 2 + i] = sin_pi_ratio<R>(2 * i + 1, 4 * n);
  // The last block ends at dpar[2n+1+m], so for these kinds dpar needs at least 2n + 2 + m
  // elements.
  for (int64_t j = 0; j < m; ++j) dpar[2 * n + 2 + j] = sin_pi_ratio<R>(2 * j + 1, 2 * n);
}

// Kernels receive dpar + 2 as t, so every index here is two higher than the one they read. A
// change of layout has to be made on both sides.
template <class R>
void write_tables(R *dpar, int64_t n, int64_t kind, R h) {
  if (kind >= 4) return write_second_staggered_tables(dpar, n);
  const int64_t m = n / 2;
  if (kind == 0) {
    for (int64_t k = 1; k <= m; ++k) dpar[k + 1] = table_sin(static_cast<R>(k) * h);
    return;
  }
  if (kind == 1) {
    for (int64_t k = 1; k <= m; ++k) {
      const R a = static_cast<R>(k) * h;
      dpar[2 * k] = table_cos(a);
      dpar[2 * k + 1] = table_sin(a);
    }
    return;
  }
  // Kinds 2 and 3 step the angle by repeated addition, whereas kinds 0 and 1 form k * h. The two
  // round differently, so swapping one for the other changes the table's last digits.
  R a = R(0);
  for (int64_t k = 1; k <= m; ++k) {
    a = a + h;
    dpar[2 * k] = table_cos(a);
    dpar[2 * k + 1] = table_sin(a);
  }
  // Starting half a step below zero makes the first entry sin(h/2). For n = 8 it lands in
  // dpar[10], which is t[n], the first of the sines the kernels of kinds 2 and 3 use in their
  // folds.
  R b = R(-0.5) * h;
  for (int64_t k = 1; k <= m; ++k) {
    b = b + h;
    dpar[n + 1 + k] = table_sin(b);
  }
}

template <class R>
void warn_boundary(int64_t code, R value, nuo_int *ipar, const R *dpar, bool &data_warning) {
  // Strict comparison: equal does not warn, and neither does a NaN.
  if (!(std::fabs(value) > dpar[0])) return;
  // Set before the message switch is read, so the status reports the warning even when messages
  // are off.
  data_warning = true;
  if (ipar[2] == 0) return;
  char text[20];
  nuo_str_format(text, sizeof text, "%.6g", static_cast<double>(std::fabs(value)));
  Family<R>::report(code, ipar, dpar, text);
}

// The checks run before anything is built, so a refused call leaves the tables and the handle
// untouched. A warning does not stop the work, but it stays in ipar[6], and compute accepts only 0
// there.
template <class R>
void commit(const R *f, nuo_dft_handle *handle, nuo_int *ipar, R *dpar, nuo_int *stat) {
  if (ipar[6] != 0) {
    if (ipar[1] != 0) Family<R>::report(0, ipar, dpar, "");
    *stat = ipar[6] = kState;
    return;
  }
  const int64_t n = ipar[0];
  if (n <= 1) {
    if (ipar[1] != 0) Family<R>::report(1, ipar, dpar, "");
    *stat = ipar[6] = kInvalid;
    return;
  }
  const R h = static_cast<R>(M_PI) / static_cast<R>(n);
  const int64_t kind = ipar[5];
  if (kind < 0 || kind > 5) {
    if (ipar[1] != 0) Family<R>::report(3, ipar, dpar, "");
    *stat = ipar[6] = kInvalid;
    return;
  }
  // Collected until the end: both together give status 11, and two boundary warnings still add
  // just 1.
  bool param_warning = false, data_warning = false;
  if (kind == 0 || kind == 2 || kind == 3) {
    // Must precede the boundary checks, which compare against dpar[0]; with a negative tolerance
    // even an exact zero would warn.
    if (dpar[0] < R(0)) {
      if (ipar[2] != 0) Family<R>::report(300, ipar, dpar, "");
      dpar[0] = static_cast<R>(n) * Family<R>::tolerance;
      param_warning = true;
    }
    // With ipar[10] nonzero, commit never reads f.
    if (ipar[10] == 0) {
      if (kind == 0) {
        warn_boundary<R>(302, f[0], ipar, dpar, data_warning);
        warn_boundary<R>(303, f[n], ipar, dpar, data_warning);
      } else if (kind == 2) {
        warn_boundary<R>(307, f[n], ipar, dpar, data_warning);
      } else {
        warn_boundary<R>(309, f[0], ipar, dpar, data_warning);
      }
    }
  }
  // With ipar[7] zero the caller keeps the existing tables and descriptor, and only the checks
  // run.
  if (ipar[7] != 0) write_tables(dpar, n, kind, h);
  // Corrected before the descriptor is built, because the count is read from ipar[9] below. Zero
  // passes without a warning and, like 1, sets no thread count.
  if (ipar[9] < 0) {
    if (ipar[2] != 0) Family<R>::report(308, ipar, dpar, "");
    ipar[9] = 1;
    param_warning = true;
  }
  if (ipar[7] != 0) {
    int32_t st = Family<R>::create(handle, &ipar[0]);
    if (st == 0) {
      // The kernels compute their positions from this storage format, so it has to be set before
      // the descriptor is committed.
      const nuo_int packed = 21, format = 56;
      st = nuo_dft_api_f_set_value(handle, &packed, &format);
    }
    if (st == 0 && ipar[9] > 1) {
      const nuo_int threads = 26;
      st = nuo_dft_api_f_set_value(handle, &threads, &ipar[9]);
    }
    if (st == 0) st = nuo_dft_api_f_commit(handle);
    // The failure status replaces any warnings gathered so far.
    if (st != 0) return interface_failure<R>(st, ipar, dpar, stat, Family<R>::report);
  }
  *stat = ipar[6] = (param_warning ? kWarnParam : 0) + (data_warning ? kWarnData : 0);
}

// Element-wise products, several per vector (each rounded once).
inline void scale(double *f, int64_t first, int64_t last, double factor) {
  const __m128d v = _mm_set1_pd(factor);
  int64_t i = first;
  // Both bounds are inclusive. For 1..7 the pairs are 1-2, 3-4 and 5-6, and the loop below
  // finishes 7; an empty range does nothing. Loads are unaligned because first may be odd.
  for (; i + 1 <= last; i += 2) _mm_storeu_pd(f + i, _mm_mul_pd(_mm_loadu_pd(f + i), v));
  for (; i <= last; ++i) f[i] = f[i] * factor;
}
inline void scale(float *f, int64_t first, int64_t last, float factor) {
  const __m128 v = _mm_set1_ps(factor);
  int64_t i = first;
  for (; i + 3 <= last; i += 4) _mm_storeu_ps(f + i, _mm_mul_ps(_mm_loadu_ps(f + i), v));
  for (; i <= last; ++i) f[i] = f[i] * factor;
}

// Transforms f in place: kernel first, then scaling. The tables and the descriptor must come from
// a commit with the same n and kind.
template <class R, bool Forward>
void compute(R *f, nuo_dft_handle *handle, nuo_int *ipar, const R *dpar, nuo_int *stat) {
  if (ipar[6] != 0) {
    if (ipar[1] != 0) Family<R>::report(5, ipar, dpar, "");
    *stat = ipar[6] = kState;
    return;
  }
  // Checked again although commit did so, because ipar belongs to the caller and the value indexes
  // the kernel table.
  const int64_t kind = ipar[5];
  if (kind < 0 || kind > 5) {
    if (ipar[1] != 0) Family<R>::report(3, ipar, dpar, "");
    *stat = ipar[6] = kInvalid;
    return;
  }
  // In the scaled form kind 3 keeps its boundary value in f[0], so its n data values start at
  // f[1]; otherwise they start at f[0].
  R *a = (kind == 3 && ipar[10] == 0) ? f + 1 : f;
  (Forward ? Family<R>::forward : Family<R>::backward)[kind](a, handle, ipar, dpar + 2, stat);
  // A zero divisor is reported by the kernel in stat alone, so it is copied here to make later
  // calls see the failure.
  if (*stat != 0) {
    ipar[6] = *stat;
    return;
  }
  const int64_t n = ipar[0];
  if (Forward && n == 0) {
    if (ipar[1] != 0) Family<R>::report(6, ipar, dpar, "");
    *stat = ipar[6] = kState;
    return;
  }
  // A kernel pair multiplies by 2n, and the factors 1/2 and 1/n cancel that: for n = 8, 16 * 0.5 *
  // 0.125 = 1. With ipar[10] nonzero the raw sums are returned and the caller has to scale.
  if (ipar[10] == 0) {
    const R factor = Forward ? static_cast<R>(kForward) / static_cast<R>(n) : static_cast<R>(kBackward);
    // Ranges: kind 0 backward f[1..n-1]; kinds 4 and 5 f[0..n-1]; else f[0..n].
    if (kind == 0 && !Forward)
      scale(f, 1, n - 1, factor);
    else if (kind >= 4)
      scale(f, 0, n - 1, factor);
    else
      scale(f, 0, n, factor);
  }
  *stat = ipar[6] = 0;
}

// Does not look at ipar[6], so a handle can be released after a failed call too. The running
// status is written first and stays visible until the release returns.
void free_transform(nuo_dft_handle *handle, nuo_int *ipar, nuo_int *stat) {
  *stat = ipar[6] = kFreeRunning;
  const int32_t st = nuo_dft_api_f_free(handle);
  if (st == 0) {
    *stat = ipar[6] = 0;
    return;
  }
  // The release serves both precisions and reports with the double numbers.
  interface_failure<double>(st, ipar, nullptr, stat, nuo_tt_report_d);
}

}  // namespace

extern "C" {

NUO_API void nuo_tt_init_d(const nuo_int *n, const nuo_int *kind, nuo_int *ipar, double *dpar, nuo_int *stat) {
  init(n, kind, ipar, dpar, stat);
}
NUO_FORTRAN_ALIAS(nuo_tt_init_d);
NUO_API void nuo_tt_init_s(const nuo_int *n, const nuo_int *kind, nuo_int *ipar, float *dpar, nuo_int *stat) {
  init(n, kind, ipar, dpar, stat);
}
NUO_FORTRAN_ALIAS(nuo_tt_init_s);

// The body argument is passed in parentheses because the comma in its template arguments would
// otherwise split it into two macro arguments.
#define NUO_TT_ENTRY(name, R, body)                                                              \
  NUO_API void name(R *f, nuo_dft_handle *handle, nuo_int *ipar, const R *dpar, nuo_int *stat) { \
    body(f, handle, ipar, dpar, stat);                                                           \
  }                                                                                              \
  NUO_FORTRAN_ALIAS(name);
// The names with a 2 run the same instance as those without.
NUO_TT_ENTRY(nuo_tt_forward_d, double, (compute<double, true>))
NUO_TT_ENTRY(nuo_tt_forward2_d, double, (compute<double, true>))
NUO_TT_ENTRY(nuo_tt_backward_d, double, (compute<double, false>))
NUO_TT_ENTRY(nuo_tt_backward2_d, double, (compute<double, false>))
NUO_TT_ENTRY(nuo_tt_forward_s, float, (compute<float, true>))
NUO_TT_ENTRY(nuo_tt_forward2_s, float, (compute<float, true>))
NUO_TT_ENTRY(nuo_tt_backward_s, float, (compute<float, false>))
NUO_TT_ENTRY(nuo_tt_backward2_s, float, (compute<float, false>))
#undef NUO_TT_ENTRY

#define NUO_TT_COMMIT(name, R)                                                                    \
  NUO_API void name(const R *f, nuo_dft_handle *handle, nuo_int *ipar, R *dpar, nuo_int *stat) { \
    commit(f, handle, ipar, dpar, stat);                                                          \
  }                                                                                               \
  NUO_FORTRAN_ALIAS(name);
NUO_TT_COMMIT(nuo_tt_commit_d, double)
NUO_TT_COMMIT(nuo_tt_commit2_d, double)
NUO_TT_COMMIT(nuo_tt_commit_s, float)
NUO_TT_COMMIT(nuo_tt_commit2_s, float)
#undef NUO_TT_COMMIT

NUO_API void nuo_tt_free(nuo_dft_handle *handle, nuo_int *ipar, nuo_int *stat) { free_transform(handle, ipar, stat); }
NUO_FORTRAN_ALIAS(nuo_tt_free);
NUO_API void nuo_tt_free2(nuo_dft_handle *handle, nuo_int *ipar, nuo_int *stat) { free_transform(handle, ipar, stat); }
NUO_FORTRAN_ALIAS(nuo_tt_free2);

}  // extern "C"
