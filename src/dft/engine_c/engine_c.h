// Records of the single-precision batched engine: the kind table every node
// begins with, the one node record all nodes of a plan share (root, part
// nodes, layout nodes, layout composites, transform nodes, composite nodes,
// twiddle sources and passes), and the word numbers the planner and the
// kernels agree on. Fields only: engine.h declares the operations. Internal
// header.
//
// A node is at most sixteen 64-bit words in one 256-byte arena slot: word 0
// its kind table, word 1 the plan's arena top, words 2 to 15 by kind. Chain
// and pointer words hold addresses; every length, stride, step, extent and
// count is a signed 64-bit count of complex floats (8-byte elements).
#pragma once

#include <cstdint>

#include "dft/memory/memory.h"

extern "C" {

// Operation table of one node kind. The first two entries are those the
// arena's chain release reads (nuo_dft_arena_class): the node's size and its
// release, which gives back what the node took after its own slot.
typedef struct nuo_dft_node_kind_c {
  int32_t size;
  int32_t kind;  // catalogue number 0 .. 36, 37 for the root
  void (*release)(void *node);
  // Twiddle sources only: k / (n / r) in single precision; lane is not read.
  float (*fraction)(const void *source, int64_t k, int64_t lane);
} nuo_dft_node_kind_c;

typedef struct nuo_dft_node_c {
  const nuo_dft_node_kind_c *kind;
  uint64_t *top;
  int64_t word[14];  // words 2 .. 15
} nuo_dft_node_c;

// A plan handle points to its root node.
typedef nuo_dft_node_c nuo_dft_plan_c;

}  // extern "C"

static_assert(sizeof(nuo_dft_node_c) == 128, "sixteen 64-bit words");
static_assert(__builtin_offsetof(nuo_dft_node_kind_c, release) == __builtin_offsetof(nuo_dft_arena_class, destroy),
              "the chain release reads the kind table as an arena class");

namespace nuo::dft::engc {

// Catalogue numbers of the kinds (each direction has all of them).
enum Kind : int32_t {
  kPart1 = 0,
  kPart2 = 1,
  kLayout = 2,
  kLayoutUnitDistance = 3,
  kTransformX1 = 4,
  kTransformY1 = 5,
  kLayoutUnitStride = 6,
  kTransformZ1 = 7,
  kCompositeX1 = 8,
  kSourceX1 = 9,
  kPassX1 = 10,
  kTransformX = 11,
  kCompositeX = 12,
  kSourceX = 13,
  kPassX = 14,
  kCompositeY1 = 15,
  kSourceY1 = 16,
  kPassY1 = 17,
  kTransformY = 18,
  kCompositeZ1 = 19,
  kSourceZ1 = 20,
  kPassZ1 = 21,
  kTransformZ = 22,
  kCompositeZ = 23,
  kSourceZ = 24,
  kPassZ = 25,
  kLayoutOp = 26,
  kLayoutOpUnitStep = 27,
  kLayoutOpUnitStride = 28,
  kTransformZ2 = 29,
  kCompositeY = 30,
  kSourceY = 31,
  kPassYip = 32,
  kCompositeZ2 = 33,
  kSourceZ2 = 34,
  kPart1Op = 35,
  kPart2Op = 36,
  kRoot = 37,
  kKinds = 38
};

// Word numbers shared by the planner and the kernels.
enum Word : int {
  kOwned = 2,       // owned chain
  kList1 = 3,       // first role list; composite list; pass list; a pass's table
  kList2 = 4,       // second role list; sub-transform list
  kClass = 4,       // transform node and pass: radix class
  kBuilt = 5,       // root, part nodes, layout composites: built flag; composite: ready flag
  kLength = 5,      // transform node: n
  kRadix = 6,       // composite: r
  kInExtent = 6,    // transform node
  kInStride = 7,    // transform node: input point stride
  kInStep = 8,      // transform node: input step
  kOwnerExtent = 8, // composite: the owner's input extent
  kOutExtent = 9,
  kOutStride = 10,
  kOutStep = 11
};

inline int64_t &wd(nuo_dft_node_c *n, int w) { return n->word[w - 2]; }
inline int64_t wd(const nuo_dft_node_c *n, int w) { return n->word[w - 2]; }
inline nuo_dft_arena_link *chain(const nuo_dft_node_c *n, int w) {
  return reinterpret_cast<nuo_dft_arena_link *>(n->word[w - 2]);
}
// The first object of the chain in word w (null for an empty or absent chain).
inline nuo_dft_node_c *head(const nuo_dft_node_c *n, int w) {
  const nuo_dft_arena_link *l = chain(n, w);
  return l == nullptr ? nullptr : static_cast<nuo_dft_node_c *>(l->object);
}

}  // namespace nuo::dft::engc
