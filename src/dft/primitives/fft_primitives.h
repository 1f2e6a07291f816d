// Signal-processing primitives: one-dimensional discrete Fourier transforms of
// any length in double and single precision, for interleaved complex, split
// complex (separate real and imaginary arrays) and real data.
//
// Conventions shared by every entry:
// - Forward computes y_k = sum_j x_j e^{-2 pi i jk/n}, backward the same with
//   e^{+2 pi i jk/n}.
// - Lengths, flags and byte counts are 32-bit signed integers.
// - Statuses: 0 success, -8 bad argument (nothing is written), -9 memory
//   exhausted (only init allocates).
// - Normalisation flag: 8 none; 1 forward result times 1/n; 2 backward result
//   times 1/n; 4 both times 1/sqrt(n).
// - The size query's hint and init's last two arguments are accepted and not
//   used (callers pass 0).
// - Lengths served: 1 <= n <= 2^26 for powers of two and n <= 2^24 otherwise
//   in double precision; 2^27 and 2^25 in single precision.
// - The record an init makes (its handle) starts on a 64-byte boundary and
//   holds the transform length as a 32-bit integer at byte 4.
// - Compute calls allocate nothing: the caller passes a work buffer of at
//   least the byte count the work-size call reports (null when it is 0).
//   Source may equal destination. Many threads may run one handle at once, each
//   with its own work buffer.
//
// Real transforms and their conjugate-even layouts (R_k, I_k the real and
// imaginary parts of y_k, h = n/2):
// - packed format 54: floor(n/2) + 1 interleaved complex values
//   R0, 0, R1, I1, ..., (n + 2 reals for even n, n + 1 for odd n);
// - packed format 55: n reals R0, R1, I1, ..., R(h-1), I(h-1), R(h) for even n;
// - packed format 56: n reals R0, R(h), R1, I1, ..., R(h-1), I(h-1) for even n;
// - for odd n formats 55 and 56 coincide: R0, R1, I1, ..., R((n-1)/2), I((n-1)/2).
// The backward real transforms read only R0 and R(h) of the zero and middle
// frequencies (their imaginary parts are taken as 0).
#pragma once

#include <cstdint>

extern "C" {

// ---- Double precision --------------------------------------------------------
// Size query: bytes of the transform record, of an init buffer (always 0: init
// allocates its own record) and of the work buffer one compute call needs.
int32_t nuo_zrt_dft_getsize_c_d(int32_t n, int32_t flag, int32_t hint, int32_t *record_bytes,
                                int32_t *init_bytes, int32_t *work_bytes);
int32_t nuo_zrt_dft_getsize_split_d(int32_t n, int32_t flag, int32_t hint, int32_t *record_bytes,
                                    int32_t *init_bytes, int32_t *work_bytes);
int32_t nuo_zrt_dft_getsize_r_d(int32_t n, int32_t flag, int32_t hint, int32_t *record_bytes,
                                int32_t *init_bytes, int32_t *work_bytes);
// Init: allocates and fills a transform record for length n; stores its address.
int32_t nuo_zrt_dft_init_c_d(void **handle, int32_t n, int32_t flag, int32_t hint, int32_t reserved);
int32_t nuo_zrt_dft_init_split_d(void **handle, int32_t n, int32_t flag, int32_t hint, int32_t reserved);
int32_t nuo_zrt_dft_init_r_d(void **handle, int32_t n, int32_t flag, int32_t hint, int32_t reserved);
// Work size of one compute call with this handle.
int32_t nuo_zrt_dft_bufsize_c_d(const void *handle, int32_t *work_bytes);
int32_t nuo_zrt_dft_bufsize_split_d(const void *handle, int32_t *work_bytes);
int32_t nuo_zrt_dft_bufsize_r_d(const void *handle, int32_t *work_bytes);
// Interleaved complex: n complex values (2n doubles) in and out.
int32_t nuo_zrt_dft_fwd_c_d(const double *src, double *dst, const void *handle, void *work);
int32_t nuo_zrt_dft_bwd_c_d(const double *src, double *dst, const void *handle, void *work);
// Split complex: n reals in each array.
int32_t nuo_zrt_dft_fwd_split_d(const double *src_re, const double *src_im, double *dst_re,
                                double *dst_im, const void *handle, void *work);
int32_t nuo_zrt_dft_bwd_split_d(const double *src_re, const double *src_im, double *dst_re,
                                double *dst_im, const void *handle, void *work);
// Real: forward from n reals into packed format 54, 55 or 56; backward from
// format 54 or 56 into n reals.
int32_t nuo_zrt_dft_fwd_r_d(const double *src, double *dst, const void *handle, void *work);
int32_t nuo_zrt_dft_fwd_r_pack55_d(const double *src, double *dst, const void *handle, void *work);
int32_t nuo_zrt_dft_fwd_r_pack56_d(const double *src, double *dst, const void *handle, void *work);
int32_t nuo_zrt_dft_bwd_r_d(const double *src, double *dst, const void *handle, void *work);
int32_t nuo_zrt_dft_bwd_r_pack56_d(const double *src, double *dst, const void *handle, void *work);
// Release a transform record of the matching kind (null is ignored).
void nuo_zrt_dft_free_c_d(void *handle);
void nuo_zrt_dft_free_split_d(void *handle);
void nuo_zrt_dft_free_r_d(void *handle);

// ---- Single precision: the same entries on floats ------------------------------
int32_t nuo_zrt_dft_getsize_c_s(int32_t n, int32_t flag, int32_t hint, int32_t *record_bytes,
                                int32_t *init_bytes, int32_t *work_bytes);
int32_t nuo_zrt_dft_getsize_split_s(int32_t n, int32_t flag, int32_t hint, int32_t *record_bytes,
                                    int32_t *init_bytes, int32_t *work_bytes);
int32_t nuo_zrt_dft_getsize_r_s(int32_t n, int32_t flag, int32_t hint, int32_t *record_bytes,
                                int32_t *init_bytes, int32_t *work_bytes);
int32_t nuo_zrt_dft_init_c_s(void **handle, int32_t n, int32_t flag, int32_t hint, int32_t reserved);
int32_t nuo_zrt_dft_init_split_s(void **handle, int32_t n, int32_t flag, int32_t hint, int32_t reserved);
int32_t nuo_zrt_dft_init_r_s(void **handle, int32_t n, int32_t flag, int32_t hint, int32_t reserved);
int32_t nuo_zrt_dft_bufsize_c_s(const void *handle, int32_t *work_bytes);
int32_t nuo_zrt_dft_bufsize_split_s(const void *handle, int32_t *work_bytes);
int32_t nuo_zrt_dft_bufsize_r_s(const void *handle, int32_t *work_bytes);
int32_t nuo_zrt_dft_fwd_c_s(const float *src, float *dst, const void *handle, void *work);
int32_t nuo_zrt_dft_bwd_c_s(const float *src, float *dst, const void *handle, void *work);
int32_t nuo_zrt_dft_fwd_split_s(const float *src_re, const float *src_im, float *dst_re,
                                float *dst_im, const void *handle, void *work);
int32_t nuo_zrt_dft_bwd_split_s(const float *src_re, const float *src_im, float *dst_re,
                                float *dst_im, const void *handle, void *work);
int32_t nuo_zrt_dft_fwd_r_s(const float *src, float *dst, const void *handle, void *work);
int32_t nuo_zrt_dft_fwd_r_pack55_s(const float *src, float *dst, const void *handle, void *work);
int32_t nuo_zrt_dft_fwd_r_pack56_s(const float *src, float *dst, const void *handle, void *work);
int32_t nuo_zrt_dft_bwd_r_s(const float *src, float *dst, const void *handle, void *work);
int32_t nuo_zrt_dft_bwd_r_pack56_s(const float *src, float *dst, const void *handle, void *work);
void nuo_zrt_dft_free_c_s(void *handle);
void nuo_zrt_dft_free_split_s(void *handle);
void nuo_zrt_dft_free_r_s(void *handle);

}  // extern "C"
