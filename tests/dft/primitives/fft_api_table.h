// The entries of one precision gathered in a table, so that tests are written
// once for double and single precision.
#pragma once

#include <cfloat>
#include <cstdint>

#include "dft/primitives/fft_primitives.h"

// Lets one templated test reach either precision: fft_api(T{}) picks the table by overload, and
// the test calls the entries through its pointers. A record made by an init entry goes to the
// bufsize, run and free entries of the same kind and precision. The tables are filled by position,
// so member order must match both initialisers; two swapped members of one pointer type would
// still compile.
template <class T>
struct FftApi {
  using GetSize = int32_t (*)(int32_t, int32_t, int32_t, int32_t *, int32_t *, int32_t *);
  using Init = int32_t (*)(void **, int32_t, int32_t, int32_t, int32_t);
  using BufSize = int32_t (*)(const void *, int32_t *);
  using Run = int32_t (*)(const T *, T *, const void *, void *);
  using RunSplit = int32_t (*)(const T *, const T *, T *, T *, const void *, void *);
  using Free = void (*)(void *);
  GetSize getsize_c, getsize_split, getsize_r;
  Init init_c, init_split, init_r;
  BufSize bufsize_c, bufsize_split, bufsize_r;
  Run fwd_c, bwd_c;
  RunSplit fwd_split, bwd_split;
  // Format 55 has a forward entry only, so real round trips go through 54 or 56.
  Run fwd_r54, fwd_r55, fwd_r56, bwd_r54, bwd_r56;
  Free free_c, free_split, free_r;
  // Unit roundoff, half the machine epsilon: 2^-53 in double, 2^-24 in single. Tests scale their
  // error bounds from it.
  double eps;
  // Largest accepted lengths, both inclusive: in double 2^26 passes, but 2^26 - 1 is no power of
  // two, exceeds 2^24 and is refused.
  int64_t lim_pow2, lim_other;
};

// The argument's value is unused; only its type selects the table.
inline const FftApi<double> &fft_api(double) {
  static const FftApi<double> a = {
      nuo_zrt_dft_getsize_c_d, nuo_zrt_dft_getsize_split_d, nuo_zrt_dft_getsize_r_d,
      nuo_zrt_dft_init_c_d,    nuo_zrt_dft_init_split_d,    nuo_zrt_dft_init_r_d,
      nuo_zrt_dft_bufsize_c_d, nuo_zrt_dft_bufsize_split_d, nuo_zrt_dft_bufsize_r_d,
      nuo_zrt_dft_fwd_c_d,     nuo_zrt_dft_bwd_c_d,         nuo_zrt_dft_fwd_split_d,
      nuo_zrt_dft_bwd_split_d, nuo_zrt_dft_fwd_r_d,         nuo_zrt_dft_fwd_r_pack55_d,
      nuo_zrt_dft_fwd_r_pack56_d, nuo_zrt_dft_bwd_r_d,      nuo_zrt_dft_bwd_r_pack56_d,
      nuo_zrt_dft_free_c_d,    nuo_zrt_dft_free_split_d,    nuo_zrt_dft_free_r_d,
      DBL_EPSILON / 2,         int64_t{1} << 26,            int64_t{1} << 24};
  return a;
}

// Both limits are twice the double ones, so the longest complex array is 1 GiB in either precision
// (2^27 * 8 = 2^26 * 16 bytes).
inline const FftApi<float> &fft_api(float) {
  static const FftApi<float> a = {
      nuo_zrt_dft_getsize_c_s, nuo_zrt_dft_getsize_split_s, nuo_zrt_dft_getsize_r_s,
      nuo_zrt_dft_init_c_s,    nuo_zrt_dft_init_split_s,    nuo_zrt_dft_init_r_s,
      nuo_zrt_dft_bufsize_c_s, nuo_zrt_dft_bufsize_split_s, nuo_zrt_dft_bufsize_r_s,
      nuo_zrt_dft_fwd_c_s,     nuo_zrt_dft_bwd_c_s,         nuo_zrt_dft_fwd_split_s,
      nuo_zrt_dft_bwd_split_s, nuo_zrt_dft_fwd_r_s,         nuo_zrt_dft_fwd_r_pack55_s,
      nuo_zrt_dft_fwd_r_pack56_s, nuo_zrt_dft_bwd_r_s,      nuo_zrt_dft_bwd_r_pack56_s,
      nuo_zrt_dft_free_c_s,    nuo_zrt_dft_free_split_s,    nuo_zrt_dft_free_r_s,
      FLT_EPSILON / 2,         int64_t{1} << 27,            int64_t{1} << 25};
  return a;
}
