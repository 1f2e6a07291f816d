// Forward small complete transforms: for one length n the unscaled forward
// transform y_k = sum_j x_j e^{-2 pi i jk/n} of every vector of a batch, in
// two layouts of the small node (nuo_dft_smallnode_z):
//
//   nuo_dft_leaf_z_f_adj_n<n>    layout 1: vectors adjacent (vector h starts at
//                                index + h), elements input_stride apart
//                                (n = 128: nuo_dft_complete_zf_es128)
//   nuo_dft_complete_zf_vc<n>    layout 2: each vector contiguous, vectors
//                                input_stride apart
//
// (the engine's names nuo_dft_complete_z_f1_n<n> and nuo_dft_complete_z_f2_n<n>
// are these two members: the tables below by size class, read by the small
// node's selects). Both layouts of a length run the length's one
// generated body, so they give bit-identical results; vectors are processed in
// increasing order, each read completely before its first store (in place
// allowed with equal arrays, indices and strides). Signature: (node, out, in,
// reserved, index, count, out_index) -> 0; count <= 0 touches nothing.
//
// Every size class 1 to 45 has its member in both layouts; the generated
// bodies follow each length's decomposition (scripts/dftgen/recipes_leaf.py).
// The selectors decline any other length (class 0, status 7).
// Internal.
#pragma once

#include <cstdint>

#include "dft/codelets/codelets.h"
#include "dft/engine_z/engine_z.h"
#include "dft/codelets/leaf_z_members.h"

extern "C" {

enum { NUO_DFT_LEAF_CLASSES = 45 };

// Constant kind of the weights k1 .. k15 of the coset-split 13-point
// transform evaluated with the root w_13^b (a: 1 .. 15), beside the kinds of
// codelets.h.
enum { NUO_DFT_CONST_C13 = 7 };

// The bodies of the lengths built, with their pools and operation counts.
extern const nuo_dft_bfly_body_info_z nuo_dft_leaf_z_f_bodies[NUO_DFT_LEAF_Z_F_BUILT];
// Length of each size class 1 to 45 (index 0 unused).
extern const int32_t nuo_dft_leaf_length_of_class[NUO_DFT_LEAF_CLASSES + 1];
// Member of each size class 1 to 45 in layout 1 and layout 2 (index 0: null).
extern const nuo_dft_small_codelet_z nuo_dft_leaf_z_f_adj_table[NUO_DFT_LEAF_CLASSES + 1];
extern const nuo_dft_small_codelet_z nuo_dft_complete_zf_vc_table[NUO_DFT_LEAF_CLASSES + 1];

// Forward size-class selectors of layout 1 and layout 2: read the node's
// length, store its class in size_class and the class's member in codelet and
// return 0; a length without a member gets class 0 and status 7, codelet
// unchanged.
int64_t nuo_dft_leaf_z_f_adj_select(nuo_dft_smallnode_z *node);
int64_t nuo_dft_complete_zf_vc_select(nuo_dft_smallnode_z *node);

}  // extern "C"
