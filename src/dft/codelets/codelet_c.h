// Written by scripts/dftgen/codelets.py; do not edit.
// Complex single codelets of lengths 1 to 16 and 32: the double codelets'
// recipes on four-lane registers, element k of two adjacent vectors in one
// register (vector 1 one complex value behind vector 0). Strides count
// 8-byte complex values; x_j of vector v at in + j * is + v, y_k at
// out + k * os + v. Unscaled, y_k = sum_j x_j exp(-+2 pi i jk/n).
//   nuo_dft_codelet_c_multi_*: (in, is, out, os, count); count <= 0 does
//     nothing, 1 transforms one vector with 8-byte accesses (no other byte
//     touched), 2 or more two vectors with 16-byte accesses.
//   nuo_dft_codelet_c_*: (in, is, out, os), always two vectors.
//   nuo_dft_codelet_c_unit_*: (in, out), one contiguous vector.
// Second names: nuo_dft_ccol_{fwd,bwd}<n>_s, nuo_dft_ccol_{1,2}_s are the
// counted members, nuo_dft_cpair_{fwd,bwd}<n>_s, nuo_dft_cpair_{1,2}_s the
// two-vector members (nuo_dft_cpair_1_s the only four-argument length 1).
// Every input is loaded before the first store (in place with equal strides
// is safe); lengths 1 and 2 serve both directions; the two vectors never mix.
#pragma once

#include <cstdint>

extern "C" {

typedef void (*nuo_dft_codelet_c_multi_fn)(const float *in, int64_t is, float *out, int64_t os, int64_t count);
typedef void (*nuo_dft_codelet_c_fn)(const float *in, int64_t is, float *out, int64_t os);
typedef void (*nuo_dft_codelet_c_unit_fn)(const float *in, float *out);

void nuo_dft_codelet_c_multi_1(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_cpair_1_s(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_unit_1(const float *in, float *out);
void nuo_dft_ccol_1_s(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_codelet_c_multi_2(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_codelet_c_2(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_unit_2(const float *in, float *out);
void nuo_dft_ccol_2_s(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_cpair_2_s(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_multi_fwd_3(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_codelet_c_fwd_3(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_unit_fwd_3(const float *in, float *out);
void nuo_dft_ccol_fwd3_s(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_cpair_fwd3_s(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_multi_bwd_3(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_codelet_c_bwd_3(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_unit_bwd_3(const float *in, float *out);
void nuo_dft_ccol_bwd3_s(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_cpair_bwd3_s(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_multi_fwd_4(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_codelet_c_fwd_4(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_unit_fwd_4(const float *in, float *out);
void nuo_dft_ccol_fwd4_s(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_cpair_fwd4_s(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_multi_bwd_4(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_codelet_c_bwd_4(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_unit_bwd_4(const float *in, float *out);
void nuo_dft_ccol_bwd4_s(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_cpair_bwd4_s(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_multi_fwd_5(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_codelet_c_fwd_5(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_unit_fwd_5(const float *in, float *out);
void nuo_dft_ccol_fwd5_s(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_cpair_fwd5_s(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_multi_bwd_5(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_codelet_c_bwd_5(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_unit_bwd_5(const float *in, float *out);
void nuo_dft_ccol_bwd5_s(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_cpair_bwd5_s(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_multi_fwd_6(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_codelet_c_fwd_6(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_unit_fwd_6(const float *in, float *out);
void nuo_dft_ccol_fwd6_s(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_cpair_fwd6_s(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_multi_bwd_6(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_codelet_c_bwd_6(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_unit_bwd_6(const float *in, float *out);
void nuo_dft_ccol_bwd6_s(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_cpair_bwd6_s(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_multi_fwd_7(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_codelet_c_fwd_7(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_unit_fwd_7(const float *in, float *out);
void nuo_dft_ccol_fwd7_s(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_cpair_fwd7_s(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_multi_bwd_7(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_codelet_c_bwd_7(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_unit_bwd_7(const float *in, float *out);
void nuo_dft_ccol_bwd7_s(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_cpair_bwd7_s(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_multi_fwd_8(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_codelet_c_fwd_8(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_unit_fwd_8(const float *in, float *out);
void nuo_dft_ccol_fwd8_s(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_cpair_fwd8_s(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_multi_bwd_8(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_codelet_c_bwd_8(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_unit_bwd_8(const float *in, float *out);
void nuo_dft_ccol_bwd8_s(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_cpair_bwd8_s(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_multi_fwd_9(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_codelet_c_fwd_9(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_unit_fwd_9(const float *in, float *out);
void nuo_dft_ccol_fwd9_s(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_cpair_fwd9_s(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_multi_bwd_9(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_codelet_c_bwd_9(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_unit_bwd_9(const float *in, float *out);
void nuo_dft_ccol_bwd9_s(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_cpair_bwd9_s(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_multi_fwd_10(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_codelet_c_fwd_10(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_unit_fwd_10(const float *in, float *out);
void nuo_dft_ccol_fwd10_s(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_cpair_fwd10_s(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_multi_bwd_10(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_codelet_c_bwd_10(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_unit_bwd_10(const float *in, float *out);
void nuo_dft_ccol_bwd10_s(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_cpair_bwd10_s(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_multi_fwd_11(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_codelet_c_fwd_11(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_unit_fwd_11(const float *in, float *out);
void nuo_dft_ccol_fwd11_s(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_cpair_fwd11_s(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_multi_bwd_11(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_codelet_c_bwd_11(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_unit_bwd_11(const float *in, float *out);
void nuo_dft_ccol_bwd11_s(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_cpair_bwd11_s(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_multi_fwd_12(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_codelet_c_fwd_12(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_unit_fwd_12(const float *in, float *out);
void nuo_dft_ccol_fwd12_s(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_cpair_fwd12_s(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_multi_bwd_12(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_codelet_c_bwd_12(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_unit_bwd_12(const float *in, float *out);
void nuo_dft_ccol_bwd12_s(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_cpair_bwd12_s(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_multi_fwd_13(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_codelet_c_fwd_13(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_unit_fwd_13(const float *in, float *out);
void nuo_dft_ccol_fwd13_s(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_cpair_fwd13_s(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_multi_bwd_13(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_codelet_c_bwd_13(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_unit_bwd_13(const float *in, float *out);
void nuo_dft_ccol_bwd13_s(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_cpair_bwd13_s(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_multi_fwd_14(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_codelet_c_fwd_14(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_unit_fwd_14(const float *in, float *out);
void nuo_dft_ccol_fwd14_s(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_cpair_fwd14_s(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_multi_bwd_14(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_codelet_c_bwd_14(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_unit_bwd_14(const float *in, float *out);
void nuo_dft_ccol_bwd14_s(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_cpair_bwd14_s(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_multi_fwd_15(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_codelet_c_fwd_15(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_unit_fwd_15(const float *in, float *out);
void nuo_dft_ccol_fwd15_s(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_cpair_fwd15_s(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_multi_bwd_15(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_codelet_c_bwd_15(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_unit_bwd_15(const float *in, float *out);
void nuo_dft_ccol_bwd15_s(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_cpair_bwd15_s(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_multi_fwd_16(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_codelet_c_fwd_16(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_unit_fwd_16(const float *in, float *out);
void nuo_dft_ccol_fwd16_s(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_cpair_fwd16_s(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_multi_bwd_16(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_codelet_c_bwd_16(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_unit_bwd_16(const float *in, float *out);
void nuo_dft_ccol_bwd16_s(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_cpair_bwd16_s(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_multi_fwd_32(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_codelet_c_fwd_32(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_unit_fwd_32(const float *in, float *out);
void nuo_dft_ccol_fwd32_s(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_cpair_fwd32_s(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_multi_bwd_32(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_codelet_c_bwd_32(const float *in, int64_t is, float *out, int64_t os);
void nuo_dft_codelet_c_unit_bwd_32(const float *in, float *out);
void nuo_dft_ccol_bwd32_s(const float *in, int64_t is, float *out, int64_t os, int64_t count);
void nuo_dft_cpair_bwd32_s(const float *in, int64_t is, float *out, int64_t os);

// Tables by direction (0 forward, 1 backward) and length n at n - 1 (17 to
// 31 null); the two-vector table holds nuo_dft_cpair_1_s at length 1.
extern const nuo_dft_codelet_c_multi_fn nuo_dft_codelet_c_multi_table[2][32];
extern const nuo_dft_codelet_c_fn nuo_dft_codelet_c_table[2][32];
extern const nuo_dft_codelet_c_unit_fn nuo_dft_codelet_c_unit_table[2][32];
// The same tables under the second names' entries.
extern const nuo_dft_codelet_c_multi_fn nuo_dft_ccol_table[2][32];
extern const nuo_dft_codelet_c_fn nuo_dft_cpair_table[2][32];

// The generator's single-precision simulated outputs on the probe inputs of
// codelet_z.h (rounded to float), one vector, forward then backward.
enum { NUO_DFT_CODELET_C_POINTS = 168 };
extern const float nuo_dft_codelet_c_probe_in[NUO_DFT_CODELET_C_POINTS][2];
extern const float nuo_dft_codelet_c_probe_out[2][NUO_DFT_CODELET_C_POINTS][2];

}  // extern "C"
