// Written by scripts/dftgen/codelets.py; do not edit.
// Complex double codelets: one unscaled transform of a fixed length n (1 to
// 16 and 32) and direction, y_k = sum_j x_j exp(-+2 pi i jk/n), one complex
// value per register. Strided form: x_j = in[j * is], y_k = out[k * os]
// (complex elements, negative strides walk down); contiguous form: both
// strides 1. Every input is loaded before the first store, so out may equal
// in with equal strides. Lengths 1 and 2 have one member for both
// directions; backward(x) is bit for bit conj(forward(conj x)).
#pragma once

#include <cstdint>

extern "C" {

typedef void (*nuo_dft_codelet_z_fn)(const double *in, int64_t is, double *out, int64_t os);
typedef void (*nuo_dft_codelet_z_unit_fn)(const double *in, double *out);

void nuo_dft_codelet_z_1(const double *in, int64_t is, double *out, int64_t os);
void nuo_dft_codelet_z_unit_1(const double *in, double *out);
void nuo_dft_codelet_z_2(const double *in, int64_t is, double *out, int64_t os);
void nuo_dft_codelet_z_unit_2(const double *in, double *out);
void nuo_dft_codelet_z_fwd_3(const double *in, int64_t is, double *out, int64_t os);
void nuo_dft_codelet_z_unit_fwd_3(const double *in, double *out);
void nuo_dft_codelet_z_bwd_3(const double *in, int64_t is, double *out, int64_t os);
void nuo_dft_codelet_z_unit_bwd_3(const double *in, double *out);
void nuo_dft_codelet_z_fwd_4(const double *in, int64_t is, double *out, int64_t os);
void nuo_dft_codelet_z_unit_fwd_4(const double *in, double *out);
void nuo_dft_codelet_z_bwd_4(const double *in, int64_t is, double *out, int64_t os);
void nuo_dft_codelet_z_unit_bwd_4(const double *in, double *out);
void nuo_dft_codelet_z_fwd_5(const double *in, int64_t is, double *out, int64_t os);
void nuo_dft_codelet_z_unit_fwd_5(const double *in, double *out);
void nuo_dft_codelet_z_bwd_5(const double *in, int64_t is, double *out, int64_t os);
void nuo_dft_codelet_z_unit_bwd_5(const double *in, double *out);
void nuo_dft_codelet_z_fwd_6(const double *in, int64_t is, double *out, int64_t os);
void nuo_dft_codelet_z_unit_fwd_6(const double *in, double *out);
void nuo_dft_codelet_z_bwd_6(const double *in, int64_t is, double *out, int64_t os);
void nuo_dft_codelet_z_unit_bwd_6(const double *in, double *out);
void nuo_dft_codelet_z_fwd_7(const double *in, int64_t is, double *out, int64_t os);
void nuo_dft_codelet_z_unit_fwd_7(const double *in, double *out);
void nuo_dft_codelet_z_bwd_7(const double *in, int64_t is, double *out, int64_t os);
void nuo_dft_codelet_z_unit_bwd_7(const double *in, double *out);
void nuo_dft_codelet_z_fwd_8(const double *in, int64_t is, double *out, int64_t os);
void nuo_dft_codelet_z_unit_fwd_8(const double *in, double *out);
void nuo_dft_codelet_z_bwd_8(const double *in, int64_t is, double *out, int64_t os);
void nuo_dft_codelet_z_unit_bwd_8(const double *in, double *out);
void nuo_dft_codelet_z_fwd_9(const double *in, int64_t is, double *out, int64_t os);
void nuo_dft_codelet_z_unit_fwd_9(const double *in, double *out);
void nuo_dft_codelet_z_bwd_9(const double *in, int64_t is, double *out, int64_t os);
void nuo_dft_codelet_z_unit_bwd_9(const double *in, double *out);
void nuo_dft_codelet_z_fwd_10(const double *in, int64_t is, double *out, int64_t os);
void nuo_dft_codelet_z_unit_fwd_10(const double *in, double *out);
void nuo_dft_codelet_z_bwd_10(const double *in, int64_t is, double *out, int64_t os);
void nuo_dft_codelet_z_unit_bwd_10(const double *in, double *out);
void nuo_dft_codelet_z_fwd_11(const double *in, int64_t is, double *out, int64_t os);
void nuo_dft_codelet_z_unit_fwd_11(const double *in, double *out);
void nuo_dft_codelet_z_bwd_11(const double *in, int64_t is, double *out, int64_t os);
void nuo_dft_codelet_z_unit_bwd_11(const double *in, double *out);
void nuo_dft_codelet_z_fwd_12(const double *in, int64_t is, double *out, int64_t os);
void nuo_dft_codelet_z_unit_fwd_12(const double *in, double *out);
void nuo_dft_codelet_z_bwd_12(const double *in, int64_t is, double *out, int64_t os);
void nuo_dft_codelet_z_unit_bwd_12(const double *in, double *out);
void nuo_dft_codelet_z_fwd_13(const double *in, int64_t is, double *out, int64_t os);
void nuo_dft_codelet_z_unit_fwd_13(const double *in, double *out);
void nuo_dft_codelet_z_bwd_13(const double *in, int64_t is, double *out, int64_t os);
void nuo_dft_codelet_z_unit_bwd_13(const double *in, double *out);
void nuo_dft_codelet_z_fwd_14(const double *in, int64_t is, double *out, int64_t os);
void nuo_dft_codelet_z_unit_fwd_14(const double *in, double *out);
void nuo_dft_codelet_z_bwd_14(const double *in, int64_t is, double *out, int64_t os);
void nuo_dft_codelet_z_unit_bwd_14(const double *in, double *out);
void nuo_dft_codelet_z_fwd_15(const double *in, int64_t is, double *out, int64_t os);
void nuo_dft_codelet_z_unit_fwd_15(const double *in, double *out);
void nuo_dft_codelet_z_bwd_15(const double *in, int64_t is, double *out, int64_t os);
void nuo_dft_codelet_z_unit_bwd_15(const double *in, double *out);
void nuo_dft_codelet_z_fwd_16(const double *in, int64_t is, double *out, int64_t os);
void nuo_dft_codelet_z_unit_fwd_16(const double *in, double *out);
void nuo_dft_codelet_z_bwd_16(const double *in, int64_t is, double *out, int64_t os);
void nuo_dft_codelet_z_unit_bwd_16(const double *in, double *out);
void nuo_dft_codelet_z_fwd_32(const double *in, int64_t is, double *out, int64_t os);
void nuo_dft_codelet_z_unit_fwd_32(const double *in, double *out);
void nuo_dft_codelet_z_bwd_32(const double *in, int64_t is, double *out, int64_t os);
void nuo_dft_codelet_z_unit_bwd_32(const double *in, double *out);

// Tables by direction (0 forward, 1 backward) and length n at n - 1;
// lengths 17 to 31 are null. The two-lane additions of each member, for
// the benchmark's rate figures.
extern const nuo_dft_codelet_z_fn nuo_dft_codelet_z_table[2][32];
extern const nuo_dft_codelet_z_unit_fn nuo_dft_codelet_z_unit_table[2][32];
extern const int32_t nuo_dft_codelet_z_adds[32];

// The generator's simulated outputs of every member on one fixed input per
// length (inputs at offset 2 * (sum of the shorter lengths), outputs
// forward then backward), for the bit-for-bit tests.
enum { NUO_DFT_CODELET_Z_POINTS = 168 };
extern const double nuo_dft_codelet_z_probe_in[NUO_DFT_CODELET_Z_POINTS][2];
extern const double nuo_dft_codelet_z_probe_out[2][NUO_DFT_CODELET_Z_POINTS][2];

}  // extern "C"
