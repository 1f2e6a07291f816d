// Reading the dimension chain and walking the positions of chosen dimensions
// (an odometer, lowest dimension fastest). Internal header of the passes.
#pragma once

#include <cstdint>

#include "dft/descriptor/descriptor.h"

namespace nuo::dft::passes {

constexpr int kMaxRank = 7;

struct Chain {
  int r = 0;
  int64_t n[kMaxRank] = {}, is[kMaxRank] = {}, os[kMaxRank] = {};
  nuo_dft_descriptor *rec[kMaxRank] = {};
};

// Dimension 0 is the descriptor itself, dimension k the k-th record after it.
inline Chain read_chain(nuo_dft_descriptor *d) {
  Chain c;
  const int r = d->rank < 1 ? 1 : (d->rank > kMaxRank ? kMaxRank : d->rank);
  nuo_dft_descriptor *rec = d;
  for (int k = 0; k < r && rec != nullptr; ++k, rec = rec->next_record) {
    c.n[k] = rec->length;
    c.is[k] = rec->first_input_stride;
    c.os[k] = rec->first_output_stride;
    c.rec[k] = rec;
    c.r = k + 1;
  }
  return c;
}

// Visits the positions of the walked dimensions (each from 0 to last[k]) and
// calls body(offset a, offset b) with offsets kept along two stride sets,
// counting `per` per position, until `total` is reached or every position has
// been visited. Returns the first nonzero status of body.
template <class Body>
inline int32_t odometer(int r, const bool *walked, const int64_t *last, const int64_t *sa, const int64_t *sb,
                        int64_t total, int64_t per, Body &&body) {
  int64_t cnt[kMaxRank] = {};
  int64_t a = 0, b = 0, visited = 0;
  while (visited < total) {
    if (const int32_t st = body(a, b)) return st;
    visited += per;
    int k = 0;
    for (; k < r; ++k) {
      if (!walked[k]) continue;
      if (cnt[k] < last[k]) {
        ++cnt[k];
        a += sa[k];
        b += sb[k];
        break;
      }
      a -= sa[k] * cnt[k];
      b -= sb[k] * cnt[k];
      cnt[k] = 0;
    }
    if (k == r) break;
  }
  return 0;
}

// The outermost dimension other than j: the one whose range the caller limits.
inline int outer_other(int r, int64_t j) { return j == r - 1 ? r - 2 : r - 1; }

// Strides of the working layout of a half spectrum: the input strides when the
// layout is the plain in-place one, else the packed strides 1, G, G*n1, ...
inline void working_strides(const Chain &c, const nuo_dft_descriptor *d, int64_t G, int64_t *w) {
  bool plain = d->placement == NUO_DFT_INPLACE && c.is[0] == 1 && c.os[0] == 1;
  for (int k = 1; k < c.r; ++k) plain = plain && c.os[k] == 2 * c.is[k];
  if (plain) {
    for (int k = 0; k < c.r; ++k) w[k] = c.is[k];
    return;
  }
  w[0] = 1;
  if (c.r > 1) w[1] = G;
  for (int k = 2; k < c.r; ++k) w[k] = w[k - 1] * c.n[k - 1];
}

}  // namespace nuo::dft::passes
