// Written by scripts/dftgen/whole.py; do not edit.
// Whole-transform routines of complex double vectors of the lengths 2 to 64:
// for each length n a forward routine (nuo_dft_zsmall_f<n> for n <= 44,
// nuo_dft_zsmall_fwd_<n> above) and a backward one (b<n>, bwd_<n>). Each
// transforms one contiguous vector of n complex doubles from in to out (in
// may equal out or overlap it: the routine then works from a copy of the
// input, so every input value is read before the first store),
// y_k = s * sum_j x_j exp(-+2 pi i jk/n) with s the record's committed scale
// of the direction, multiplied into every output last (also when it is 1).
// The fourth argument is not touched; the result is always 0. The backward
// routine stores at k, bit for bit, what the forward one stores at (n - k) mod n
// when the two scales are equal.
#pragma once

#include <cstdint>

#include "dft/descriptor/descriptor.h"

extern "C" {

enum { NUO_DFT_ZSMALL_POOL = 49, NUO_DFT_ZSMALL_LENGTHS = 63 };

// Constants shared by the routines (16-byte pairs).
extern const double nuo_dft_zsmall_pool[NUO_DFT_ZSMALL_POOL][2];

int32_t nuo_dft_zsmall_f2(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b2(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f3(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b3(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f4(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b4(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f5(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b5(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f6(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b6(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f7(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b7(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f8(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b8(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f9(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b9(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f10(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b10(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f11(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b11(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f12(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b12(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f13(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b13(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f14(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b14(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f15(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b15(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f16(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b16(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f17(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b17(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f18(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b18(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f19(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b19(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f20(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b20(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f21(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b21(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f22(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b22(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f23(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b23(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f24(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b24(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f25(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b25(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f26(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b26(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f27(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b27(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f28(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b28(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f29(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b29(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f30(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b30(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f31(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b31(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f32(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b32(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f33(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b33(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f34(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b34(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f35(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b35(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f36(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b36(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f37(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b37(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f38(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b38(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f39(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b39(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f40(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b40(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f41(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b41(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f42(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b42(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f43(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b43(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_f44(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_b44(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_fwd_45(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_bwd_45(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_fwd_46(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_bwd_46(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_fwd_47(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_bwd_47(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_fwd_48(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_bwd_48(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_fwd_49(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_bwd_49(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_fwd_50(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_bwd_50(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_fwd_51(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_bwd_51(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_fwd_52(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_bwd_52(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_fwd_53(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_bwd_53(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_fwd_54(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_bwd_54(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_fwd_55(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_bwd_55(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_fwd_56(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_bwd_56(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_fwd_57(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_bwd_57(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_fwd_58(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_bwd_58(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_fwd_59(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_bwd_59(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_fwd_60(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_bwd_60(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_fwd_61(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_bwd_61(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_fwd_62(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_bwd_62(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_fwd_63(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_bwd_63(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_fwd_64(void *in, void *out, nuo_dft_descriptor *record, void *work);
int32_t nuo_dft_zsmall_bwd_64(void *in, void *out, nuo_dft_descriptor *record, void *work);

// Operation counts of one routine (vector operations on pairs of doubles,
// the products by the scale not included), index n - 2.
typedef struct nuo_dft_zsmall_counts {
  int32_t adds, muls, swaps, masks;
} nuo_dft_zsmall_counts;
extern const nuo_dft_zsmall_counts nuo_dft_zsmall_op_counts[NUO_DFT_ZSMALL_LENGTHS];

}  // extern "C"

// The routines by length: entry n - 2 is the routine of length n (null for a
// length not built).
inline constexpr nuo_dft_vector_fn nuo_dft_zsmall_table_fwd[NUO_DFT_ZSMALL_LENGTHS] = {
    nuo_dft_zsmall_f2,
    nuo_dft_zsmall_f3,
    nuo_dft_zsmall_f4,
    nuo_dft_zsmall_f5,
    nuo_dft_zsmall_f6,
    nuo_dft_zsmall_f7,
    nuo_dft_zsmall_f8,
    nuo_dft_zsmall_f9,
    nuo_dft_zsmall_f10,
    nuo_dft_zsmall_f11,
    nuo_dft_zsmall_f12,
    nuo_dft_zsmall_f13,
    nuo_dft_zsmall_f14,
    nuo_dft_zsmall_f15,
    nuo_dft_zsmall_f16,
    nuo_dft_zsmall_f17,
    nuo_dft_zsmall_f18,
    nuo_dft_zsmall_f19,
    nuo_dft_zsmall_f20,
    nuo_dft_zsmall_f21,
    nuo_dft_zsmall_f22,
    nuo_dft_zsmall_f23,
    nuo_dft_zsmall_f24,
    nuo_dft_zsmall_f25,
    nuo_dft_zsmall_f26,
    nuo_dft_zsmall_f27,
    nuo_dft_zsmall_f28,
    nuo_dft_zsmall_f29,
    nuo_dft_zsmall_f30,
    nuo_dft_zsmall_f31,
    nuo_dft_zsmall_f32,
    nuo_dft_zsmall_f33,
    nuo_dft_zsmall_f34,
    nuo_dft_zsmall_f35,
    nuo_dft_zsmall_f36,
    nuo_dft_zsmall_f37,
    nuo_dft_zsmall_f38,
    nuo_dft_zsmall_f39,
    nuo_dft_zsmall_f40,
    nuo_dft_zsmall_f41,
    nuo_dft_zsmall_f42,
    nuo_dft_zsmall_f43,
    nuo_dft_zsmall_f44,
    nuo_dft_zsmall_fwd_45,
    nuo_dft_zsmall_fwd_46,
    nuo_dft_zsmall_fwd_47,
    nuo_dft_zsmall_fwd_48,
    nuo_dft_zsmall_fwd_49,
    nuo_dft_zsmall_fwd_50,
    nuo_dft_zsmall_fwd_51,
    nuo_dft_zsmall_fwd_52,
    nuo_dft_zsmall_fwd_53,
    nuo_dft_zsmall_fwd_54,
    nuo_dft_zsmall_fwd_55,
    nuo_dft_zsmall_fwd_56,
    nuo_dft_zsmall_fwd_57,
    nuo_dft_zsmall_fwd_58,
    nuo_dft_zsmall_fwd_59,
    nuo_dft_zsmall_fwd_60,
    nuo_dft_zsmall_fwd_61,
    nuo_dft_zsmall_fwd_62,
    nuo_dft_zsmall_fwd_63,
    nuo_dft_zsmall_fwd_64,
};
inline constexpr nuo_dft_vector_fn nuo_dft_zsmall_table_bwd[NUO_DFT_ZSMALL_LENGTHS] = {
    nuo_dft_zsmall_b2,
    nuo_dft_zsmall_b3,
    nuo_dft_zsmall_b4,
    nuo_dft_zsmall_b5,
    nuo_dft_zsmall_b6,
    nuo_dft_zsmall_b7,
    nuo_dft_zsmall_b8,
    nuo_dft_zsmall_b9,
    nuo_dft_zsmall_b10,
    nuo_dft_zsmall_b11,
    nuo_dft_zsmall_b12,
    nuo_dft_zsmall_b13,
    nuo_dft_zsmall_b14,
    nuo_dft_zsmall_b15,
    nuo_dft_zsmall_b16,
    nuo_dft_zsmall_b17,
    nuo_dft_zsmall_b18,
    nuo_dft_zsmall_b19,
    nuo_dft_zsmall_b20,
    nuo_dft_zsmall_b21,
    nuo_dft_zsmall_b22,
    nuo_dft_zsmall_b23,
    nuo_dft_zsmall_b24,
    nuo_dft_zsmall_b25,
    nuo_dft_zsmall_b26,
    nuo_dft_zsmall_b27,
    nuo_dft_zsmall_b28,
    nuo_dft_zsmall_b29,
    nuo_dft_zsmall_b30,
    nuo_dft_zsmall_b31,
    nuo_dft_zsmall_b32,
    nuo_dft_zsmall_b33,
    nuo_dft_zsmall_b34,
    nuo_dft_zsmall_b35,
    nuo_dft_zsmall_b36,
    nuo_dft_zsmall_b37,
    nuo_dft_zsmall_b38,
    nuo_dft_zsmall_b39,
    nuo_dft_zsmall_b40,
    nuo_dft_zsmall_b41,
    nuo_dft_zsmall_b42,
    nuo_dft_zsmall_b43,
    nuo_dft_zsmall_b44,
    nuo_dft_zsmall_bwd_45,
    nuo_dft_zsmall_bwd_46,
    nuo_dft_zsmall_bwd_47,
    nuo_dft_zsmall_bwd_48,
    nuo_dft_zsmall_bwd_49,
    nuo_dft_zsmall_bwd_50,
    nuo_dft_zsmall_bwd_51,
    nuo_dft_zsmall_bwd_52,
    nuo_dft_zsmall_bwd_53,
    nuo_dft_zsmall_bwd_54,
    nuo_dft_zsmall_bwd_55,
    nuo_dft_zsmall_bwd_56,
    nuo_dft_zsmall_bwd_57,
    nuo_dft_zsmall_bwd_58,
    nuo_dft_zsmall_bwd_59,
    nuo_dft_zsmall_bwd_60,
    nuo_dft_zsmall_bwd_61,
    nuo_dft_zsmall_bwd_62,
    nuo_dft_zsmall_bwd_63,
    nuo_dft_zsmall_bwd_64,
};
