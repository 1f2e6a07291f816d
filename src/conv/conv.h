// One-dimensional convolution and correlation routines. The task execution of
// the convolution and correlation tasks is their only caller: it picks one
// routine by mode, kind and precision and takes its status as the task's.
//
// Every routine takes (x, incx, y, incy, z, incz, nx, ny, start, nz, dec) and
// returns a 32-bit status; every kernel takes (x, nx, incx, y, ny, incy, z, nz,
// incz, start, dec), trusts its arguments and returns 0. Element i of a vector
// of n elements with stride inc lies i*inc elements after the pointer for
// inc > 0, (n-1-i)*|inc| after it for inc < 0 and at the pointer for inc = 0.
//
// Correlation: z_j = sum_k x_k * y_(k + start + j*dec), start in 1-nx .. ny-1.
// Convolution: z_j = sum_k x_k * y_(start + j*dec - k), start in 0 .. nx+ny-2.
// Complex products are plain (no conjugation).
//
// Data types: d double; s float; sd float data summed in double and rounded
// once on store; z double complex; c float complex; cz float complex summed in
// double. Internal header: not installed.
#pragma once

#include <cstdint>

#include "nuo/nuo_types.h"

// Status codes of the convolution and correlation routines.
enum : int32_t {
  NUO_CC_OK = 0,
  NUO_CC_NO_WORK_MEMORY = -2001,
  NUO_CC_BAD_DIMS = -2301,
  NUO_CC_BAD_START = -2302,
  NUO_CC_BAD_DECIMATION = -2303,
  NUO_CC_BAD_NX = -2311,
  NUO_CC_BAD_NY = -2312,
  NUO_CC_BAD_NZ = -2313,
  NUO_CC_BAD_INCZ = -2323,
  NUO_CC_NULL_X = -2331,
  NUO_CC_NULL_Y = -2332,
  NUO_CC_NULL_Z = -2333,
  NUO_CC_FULL_CONV_FAILED = -2800,
};

extern "C" {

// ---- Direct one-dimensional routines, real data ----------------------------------
// Check, pack strided inputs when the work outweighs the copy (correlation) or
// reverse the shorter input (convolution), call the kernel, release.
int32_t nuo_cc_corr_1d_d(const double *x, int32_t incx, const double *y, int32_t incy, double *z,
                         int32_t incz, int32_t nx, int32_t ny, int32_t start, int32_t nz,
                         int32_t dec);
int32_t nuo_cc_conv_1d_d(const double *x, int32_t incx, const double *y, int32_t incy, double *z,
                         int32_t incz, int32_t nx, int32_t ny, int32_t start, int32_t nz,
                         int32_t dec);
int32_t nuo_cc_corr_1d_sd(const float *x, int32_t incx, const float *y, int32_t incy, float *z,
                          int32_t incz, int32_t nx, int32_t ny, int32_t start, int32_t nz,
                          int32_t dec);
int32_t nuo_cc_conv_1d_sd(const float *x, int32_t incx, const float *y, int32_t incy, float *z,
                          int32_t incz, int32_t nx, int32_t ny, int32_t start, int32_t nz,
                          int32_t dec);
int32_t nuo_cc_corr_1d_s(const float *x, int32_t incx, const float *y, int32_t incy, float *z,
                         int32_t incz, int32_t nx, int32_t ny, int32_t start, int32_t nz,
                         int32_t dec);
int32_t nuo_cc_conv_1d_s(const float *x, int32_t incx, const float *y, int32_t incy, float *z,
                         int32_t incz, int32_t nx, int32_t ny, int32_t start, int32_t nz,
                         int32_t dec);
// Decimation fixed at 1; the last-output check is start + nz - 1.
int32_t nuo_cc_corr_1d_s_nodec(const float *x, int32_t incx, const float *y, int32_t incy, float *z,
                               int32_t incz, int32_t nx, int32_t ny, int32_t start, int32_t nz);
int32_t nuo_cc_conv_1d_s_nodec(const float *x, int32_t incx, const float *y, int32_t incy, float *z,
                               int32_t incz, int32_t nx, int32_t ny, int32_t start, int32_t nz);

// Kernels. The convolution kernels read x contiguously (the entry passes the
// reversed shorter input) and never read incx; start is the shift start-(na-1).
int32_t nuo_cc_corr_1d_kernel_d(const double *x, int32_t nx, int32_t incx, const double *y,
                                int32_t ny, int32_t incy, double *z, int32_t nz, int32_t incz,
                                int32_t start, int32_t dec);
int32_t nuo_cc_conv_1d_kernel_d(const double *x, int32_t nx, int32_t incx, const double *y,
                                int32_t ny, int32_t incy, double *z, int32_t nz, int32_t incz,
                                int32_t start, int32_t dec);
int32_t nuo_cc_corr_1d_kernel_sd(const float *x, int32_t nx, int32_t incx, const float *y,
                                 int32_t ny, int32_t incy, float *z, int32_t nz, int32_t incz,
                                 int32_t start, int32_t dec);
int32_t nuo_cc_conv_1d_kernel_sd(const float *x, int32_t nx, int32_t incx, const float *y,
                                 int32_t ny, int32_t incy, float *z, int32_t nz, int32_t incz,
                                 int32_t start, int32_t dec);
int32_t nuo_cc_corr_1d_kernel_s(const float *x, int32_t nx, int32_t incx, const float *y,
                                int32_t ny, int32_t incy, float *z, int32_t nz, int32_t incz,
                                int32_t start, int32_t dec);
int32_t nuo_cc_conv_1d_kernel_s(const float *x, int32_t nx, int32_t incx, const float *y,
                                int32_t ny, int32_t incy, float *z, int32_t nz, int32_t incz,
                                int32_t start, int32_t dec);
int32_t nuo_cc_corr_1d_kernel_s_nodec(const float *x, int32_t nx, int32_t incx, const float *y,
                                      int32_t ny, int32_t incy, float *z, int32_t nz, int32_t incz,
                                      int32_t start);
int32_t nuo_cc_conv_1d_kernel_s_nodec(const float *x, int32_t nx, int32_t incx, const float *y,
                                      int32_t ny, int32_t incy, float *z, int32_t nz, int32_t incz,
                                      int32_t start);

// ---- Direct one-dimensional routines, complex data -------------------------------
int32_t nuo_cc_corr_1d_z(const nuo_complex16 *x, int32_t incx, const nuo_complex16 *y, int32_t incy,
                         nuo_complex16 *z, int32_t incz, int32_t nx, int32_t ny, int32_t start,
                         int32_t nz, int32_t dec);
int32_t nuo_cc_conv_1d_z(const nuo_complex16 *x, int32_t incx, const nuo_complex16 *y, int32_t incy,
                         nuo_complex16 *z, int32_t incz, int32_t nx, int32_t ny, int32_t start,
                         int32_t nz, int32_t dec);
int32_t nuo_cc_corr_1d_cz(const nuo_complex8 *x, int32_t incx, const nuo_complex8 *y, int32_t incy,
                          nuo_complex8 *z, int32_t incz, int32_t nx, int32_t ny, int32_t start,
                          int32_t nz, int32_t dec);
int32_t nuo_cc_conv_1d_cz(const nuo_complex8 *x, int32_t incx, const nuo_complex8 *y, int32_t incy,
                          nuo_complex8 *z, int32_t incz, int32_t nx, int32_t ny, int32_t start,
                          int32_t nz, int32_t dec);
int32_t nuo_cc_corr_1d_c(const nuo_complex8 *x, int32_t incx, const nuo_complex8 *y, int32_t incy,
                         nuo_complex8 *z, int32_t incz, int32_t nx, int32_t ny, int32_t start,
                         int32_t nz, int32_t dec);
int32_t nuo_cc_conv_1d_c(const nuo_complex8 *x, int32_t incx, const nuo_complex8 *y, int32_t incy,
                         nuo_complex8 *z, int32_t incz, int32_t nx, int32_t ny, int32_t start,
                         int32_t nz, int32_t dec);

int32_t nuo_cc_corr_1d_kernel_z(const nuo_complex16 *x, int32_t nx, int32_t incx,
                                const nuo_complex16 *y, int32_t ny, int32_t incy, nuo_complex16 *z,
                                int32_t nz, int32_t incz, int32_t start, int32_t dec);
int32_t nuo_cc_conv_1d_kernel_z(const nuo_complex16 *x, int32_t nx, int32_t incx,
                                const nuo_complex16 *y, int32_t ny, int32_t incy, nuo_complex16 *z,
                                int32_t nz, int32_t incz, int32_t start, int32_t dec);
int32_t nuo_cc_corr_1d_kernel_cz(const nuo_complex8 *x, int32_t nx, int32_t incx,
                                 const nuo_complex8 *y, int32_t ny, int32_t incy, nuo_complex8 *z,
                                 int32_t nz, int32_t incz, int32_t start, int32_t dec);
int32_t nuo_cc_conv_1d_kernel_cz(const nuo_complex8 *x, int32_t nx, int32_t incx,
                                 const nuo_complex8 *y, int32_t ny, int32_t incy, nuo_complex8 *z,
                                 int32_t nz, int32_t incz, int32_t start, int32_t dec);
int32_t nuo_cc_corr_1d_kernel_c(const nuo_complex8 *x, int32_t nx, int32_t incx,
                                const nuo_complex8 *y, int32_t ny, int32_t incy, nuo_complex8 *z,
                                int32_t nz, int32_t incz, int32_t start, int32_t dec);
int32_t nuo_cc_conv_1d_kernel_c(const nuo_complex8 *x, int32_t nx, int32_t incx,
                                const nuo_complex8 *y, int32_t ny, int32_t incy, nuo_complex8 *z,
                                int32_t nz, int32_t incz, int32_t start, int32_t dec);

// ---- Full linear convolution ------------------------------------------------------
// out[m] = sum_k a[k]*b[m-k] over 0 <= k < na, 0 <= m-k < nb, for m = 0 .. na+nb-2,
// every value written. a and b are contiguous (any alignment) and not changed.
// Returns 0, or nonzero when a work buffer or a transform cannot be had or
// na + nb - 1 exceeds the 32-bit range (out then undefined). Short inputs take
// the direct road (exact order), longer ones the transform road.
int32_t nuo_cc_full_conv_d(const double *a, int32_t na, const double *b, int32_t nb, double *out);
int32_t nuo_cc_full_conv_s(const float *a, int32_t na, const float *b, int32_t nb, float *out);
// The same with the road chosen: 0 automatic, 1 direct, 2 transform.
int32_t nuo_cc_full_conv_road_d(const double *a, int32_t na, const double *b, int32_t nb,
                                double *out, int32_t road);
int32_t nuo_cc_full_conv_road_s(const float *a, int32_t na, const float *b, int32_t nb, float *out,
                                int32_t road);

// ---- Full-length one-dimensional routines -------------------------------------------
// The same problems as the direct routines, through one full linear convolution
// (real data) or four (complex data) and a gather of the requested values.
// Statuses as the direct routines, and -2800 when a full convolution fails.
int32_t nuo_cc_corr_1d_full_d(const double *x, int32_t incx, const double *y, int32_t incy,
                              double *z, int32_t incz, int32_t nx, int32_t ny, int32_t start,
                              int32_t nz, int32_t dec);
int32_t nuo_cc_conv_1d_full_d(const double *x, int32_t incx, const double *y, int32_t incy,
                              double *z, int32_t incz, int32_t nx, int32_t ny, int32_t start,
                              int32_t nz, int32_t dec);
int32_t nuo_cc_corr_1d_full_sd(const float *x, int32_t incx, const float *y, int32_t incy, float *z,
                               int32_t incz, int32_t nx, int32_t ny, int32_t start, int32_t nz,
                               int32_t dec);
int32_t nuo_cc_conv_1d_full_sd(const float *x, int32_t incx, const float *y, int32_t incy, float *z,
                               int32_t incz, int32_t nx, int32_t ny, int32_t start, int32_t nz,
                               int32_t dec);
int32_t nuo_cc_corr_1d_full_s(const float *x, int32_t incx, const float *y, int32_t incy, float *z,
                              int32_t incz, int32_t nx, int32_t ny, int32_t start, int32_t nz,
                              int32_t dec);
int32_t nuo_cc_conv_1d_full_s(const float *x, int32_t incx, const float *y, int32_t incy, float *z,
                              int32_t incz, int32_t nx, int32_t ny, int32_t start, int32_t nz,
                              int32_t dec);
int32_t nuo_cc_corr_1d_full_z(const nuo_complex16 *x, int32_t incx, const nuo_complex16 *y,
                              int32_t incy, nuo_complex16 *z, int32_t incz, int32_t nx, int32_t ny,
                              int32_t start, int32_t nz, int32_t dec);
int32_t nuo_cc_conv_1d_full_z(const nuo_complex16 *x, int32_t incx, const nuo_complex16 *y,
                              int32_t incy, nuo_complex16 *z, int32_t incz, int32_t nx, int32_t ny,
                              int32_t start, int32_t nz, int32_t dec);
int32_t nuo_cc_corr_1d_full_cz(const nuo_complex8 *x, int32_t incx, const nuo_complex8 *y,
                               int32_t incy, nuo_complex8 *z, int32_t incz, int32_t nx, int32_t ny,
                               int32_t start, int32_t nz, int32_t dec);
int32_t nuo_cc_conv_1d_full_cz(const nuo_complex8 *x, int32_t incx, const nuo_complex8 *y,
                               int32_t incy, nuo_complex8 *z, int32_t incz, int32_t nx, int32_t ny,
                               int32_t start, int32_t nz, int32_t dec);
int32_t nuo_cc_corr_1d_full_c(const nuo_complex8 *x, int32_t incx, const nuo_complex8 *y,
                              int32_t incy, nuo_complex8 *z, int32_t incz, int32_t nx, int32_t ny,
                              int32_t start, int32_t nz, int32_t dec);
int32_t nuo_cc_conv_1d_full_c(const nuo_complex8 *x, int32_t incx, const nuo_complex8 *y,
                              int32_t incy, nuo_complex8 *z, int32_t incz, int32_t nx, int32_t ny,
                              int32_t start, int32_t nz, int32_t dec);

// ---- Transform method ------------------------------------------------------------------
// (dims, x, xshape, xstride, y, yshape, ystride, z, zshape, zstride, start,
// decimation): one to seven dimensions, dimension 0 fastest, 32-bit shapes and
// strides per dimension (stride rule as above, per dimension). d, s, z, c in
// their own precision; sd and cz computed in double, each output rounded once.
// Statuses: -2301 dims outside 1..7, then the checks of the direct routines
// per dimension, -2001, -2800 when a step of the transform interface fails.
int32_t nuo_cc_fft_corr_d(int32_t dims, const double *x, const int32_t *xshape,
                          const int32_t *xstride, const double *y, const int32_t *yshape,
                          const int32_t *ystride, double *z, const int32_t *zshape,
                          const int32_t *zstride, const int32_t *start, const int32_t *decimation);
int32_t nuo_cc_fft_conv_d(int32_t dims, const double *x, const int32_t *xshape,
                          const int32_t *xstride, const double *y, const int32_t *yshape,
                          const int32_t *ystride, double *z, const int32_t *zshape,
                          const int32_t *zstride, const int32_t *start, const int32_t *decimation);
int32_t nuo_cc_fft_corr_sd(int32_t dims, const float *x, const int32_t *xshape,
                           const int32_t *xstride, const float *y, const int32_t *yshape,
                           const int32_t *ystride, float *z, const int32_t *zshape,
                           const int32_t *zstride, const int32_t *start, const int32_t *decimation);
int32_t nuo_cc_fft_conv_sd(int32_t dims, const float *x, const int32_t *xshape,
                           const int32_t *xstride, const float *y, const int32_t *yshape,
                           const int32_t *ystride, float *z, const int32_t *zshape,
                           const int32_t *zstride, const int32_t *start, const int32_t *decimation);
int32_t nuo_cc_fft_corr_s(int32_t dims, const float *x, const int32_t *xshape,
                          const int32_t *xstride, const float *y, const int32_t *yshape,
                          const int32_t *ystride, float *z, const int32_t *zshape,
                          const int32_t *zstride, const int32_t *start, const int32_t *decimation);
int32_t nuo_cc_fft_conv_s(int32_t dims, const float *x, const int32_t *xshape,
                          const int32_t *xstride, const float *y, const int32_t *yshape,
                          const int32_t *ystride, float *z, const int32_t *zshape,
                          const int32_t *zstride, const int32_t *start, const int32_t *decimation);
int32_t nuo_cc_fft_corr_z(int32_t dims, const nuo_complex16 *x, const int32_t *xshape,
                          const int32_t *xstride, const nuo_complex16 *y, const int32_t *yshape,
                          const int32_t *ystride, nuo_complex16 *z, const int32_t *zshape,
                          const int32_t *zstride, const int32_t *start, const int32_t *decimation);
int32_t nuo_cc_fft_conv_z(int32_t dims, const nuo_complex16 *x, const int32_t *xshape,
                          const int32_t *xstride, const nuo_complex16 *y, const int32_t *yshape,
                          const int32_t *ystride, nuo_complex16 *z, const int32_t *zshape,
                          const int32_t *zstride, const int32_t *start, const int32_t *decimation);
int32_t nuo_cc_fft_corr_cz(int32_t dims, const nuo_complex8 *x, const int32_t *xshape,
                           const int32_t *xstride, const nuo_complex8 *y, const int32_t *yshape,
                           const int32_t *ystride, nuo_complex8 *z, const int32_t *zshape,
                           const int32_t *zstride, const int32_t *start, const int32_t *decimation);
int32_t nuo_cc_fft_conv_cz(int32_t dims, const nuo_complex8 *x, const int32_t *xshape,
                           const int32_t *xstride, const nuo_complex8 *y, const int32_t *yshape,
                           const int32_t *ystride, nuo_complex8 *z, const int32_t *zshape,
                           const int32_t *zstride, const int32_t *start, const int32_t *decimation);
int32_t nuo_cc_fft_corr_c(int32_t dims, const nuo_complex8 *x, const int32_t *xshape,
                          const int32_t *xstride, const nuo_complex8 *y, const int32_t *yshape,
                          const int32_t *ystride, nuo_complex8 *z, const int32_t *zshape,
                          const int32_t *zstride, const int32_t *start, const int32_t *decimation);
int32_t nuo_cc_fft_conv_c(int32_t dims, const nuo_complex8 *x, const int32_t *xshape,
                          const int32_t *xstride, const nuo_complex8 *y, const int32_t *yshape,
                          const int32_t *ystride, nuo_complex8 *z, const int32_t *zshape,
                          const int32_t *zstride, const int32_t *start, const int32_t *decimation);

}  // extern "C"
