// Dimension lists of a transform descriptor: lengths with their strides, and
// the batch of transforms with its distances. Internal header: not installed.
#pragma once

#include <cstdint>

#include "dft/memory/memory.h"

extern "C" {

// One entry: five signed 64-bit words.
//   lengths list: {length n, input stride, output stride, carried, carried}
//   batch list:   {number of transforms, input distance, output distance,
//                  batch word 3, batch word 4}
typedef struct nuo_dft_dim {
  int64_t n;
  int64_t in;
  int64_t out;
  int64_t word3;
  int64_t word4;
} nuo_dft_dim;

// count entries at `entries` (alignment 64, or null). count is also the
// capacity: an operation that needs more replaces the array, one that needs
// fewer lowers count. `in_arena` records that the array was carved from a
// caller arena, so releasing the list must not hand it to the system.
typedef struct nuo_dft_dims {
  int32_t count;
  int32_t in_arena;
  nuo_dft_dim *entries;
} nuo_dft_dims;

// Gives the list `count` fresh (uninitialised) entries through the allocate
// hook with the context's arena; 0, or 1 when no array was obtained. A failed
// allocation leaves the list empty (count 0, no array). In a measuring pass
// the bytes are only counted and the list keeps the array it has (1 when it
// has none). A count below 1 gives an empty list and 0.
int32_t nuo_dft_dims_alloc(nuo_dft_dims *list, int32_t count, const nuo_dft_context *context);
// Releases the entries (null list or null entries accepted) and leaves the list
// empty: no array, count 0.
void nuo_dft_dims_free(nuo_dft_dims *list);
// Makes `dst` a copy of `src`. A destination with fewer entries gets a new
// array first (1 on failure, destination unchanged). Flag bit 0: every copied
// entry's output stride (distance) is set to its input stride (distance).
int32_t nuo_dft_dims_copy(nuo_dft_dims *dst, const nuo_dft_dims *src, uint32_t flags,
                          const nuo_dft_context *context);
// Orders entries by ascending input stride (exchange sort).
void nuo_dft_dims_sort(nuo_dft_dims *list);
// Removes entries of length 1, scanning down from the last, keeping at least one.
void nuo_dft_dims_normalise(nuo_dft_dims *list);
// Merges neighbours a (lower) and b (next) when n_a*in_a == in_b and
// n_a*out_a == out_b: a takes n_a*n_b, b is removed; repeats from the top.
void nuo_dft_dims_normalise2(nuo_dft_dims *list);
// dst := entries of `first` followed by those of `second`; 1 when an array is
// needed and cannot be had (dst is then left empty).
int32_t nuo_dft_dims_concat(nuo_dft_dims *dst, const nuo_dft_dims *first, const nuo_dft_dims *second,
                            const nuo_dft_context *context);

}  // extern "C"
