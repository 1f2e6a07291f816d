// Backward small complete transforms: for one length n the unscaled backward
// transform y_k = sum_j x_j e^{+2 pi i jk/n} of every vector of a batch, in the
// two layouts of the small node (nuo_dft_smallnode_z):
//
//   nuo_dft_complete_zb_es<n>   layout 1: vectors adjacent (vector v starts at
//                               index + v), elements input_stride apart; each
//                               runs the forward contiguous-vector algorithm of
//                               its length conjugated, so its result is
//                               conj(forward(conj x)) bit for bit
//   nuo_dft_zcomplete_bv<n>     layout 2: each vector contiguous, vectors
//                               input_stride apart; decompositions of its own
//
// (the engine's names nuo_dft_complete_z_b1_n<n> and nuo_dft_complete_z_b2_n<n>
// are these two members, mapped below). Length 2 is the forward member in
// both layouts: the 2-point transform is the same in both directions, so
// nuo_dft_complete_zf_es2 and nuo_dft_zcomplete_fv2 name the forward members
// and the tables hold them in size class 1. Vectors are processed in
// increasing order, each read completely before its first store (in place
// allowed with equal arrays, indices and strides). Signature: (node, out, in,
// reserved, index, count, out_index) -> 0; count <= 0 touches nothing.
//
// The size-class tables hold null for the lengths not built yet, and the
// selectors decline them (class 0, status 7). Internal.
#pragma once

#include <cstdint>

#include "dft/codelets/codelets.h"
#include "dft/codelets/codelets_leaf.h"
#include "dft/engine_z/engine_z.h"
#include "dft/codelets/bwd_z_members.h"

extern "C" {

// The bodies of the lengths built, with their pools and operation counts.
extern const nuo_dft_bfly_body_info_z nuo_dft_complete_zb_es_bodies[NUO_DFT_COMPLETE_ZB_ES_BUILT];
extern const nuo_dft_bfly_body_info_z nuo_dft_zcomplete_bv_bodies[NUO_DFT_ZCOMPLETE_BV_BUILT];
// Member of each size class 1 to 45 (index 0 and the classes not built: null);
// class 1 is the forward length-2 member of the layout.
extern const nuo_dft_small_codelet_z nuo_dft_complete_zb_es_table[NUO_DFT_LEAF_CLASSES + 1];
extern const nuo_dft_small_codelet_z nuo_dft_zcomplete_bv_table[NUO_DFT_LEAF_CLASSES + 1];

// Backward size-class selectors of the small node, layout 1 and layout 2: read
// the node's length, store its class in size_class and the class's member in
// codelet and return 0; a length without a member gets class 0 and status 7,
// codelet unchanged.
int64_t nuo_dft_complete_zb_es_select(nuo_dft_smallnode_z *node);
int64_t nuo_dft_zcomplete_bv_select(nuo_dft_smallnode_z *node);

}  // extern "C"

// The length-2 member of each layout in the backward set is the forward one.
inline constexpr nuo_dft_small_codelet_z nuo_dft_complete_zf_es2 = nuo_dft_leaf_z_f_adj_n2;
inline constexpr nuo_dft_small_codelet_z nuo_dft_zcomplete_fv2 = nuo_dft_complete_zf_vc2;
