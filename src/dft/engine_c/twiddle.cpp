// Twiddle tables of the single-precision engine's passes, both directions.
//
// Butterfly k of a pass of radix r and butterfly count m multiplies its
// point j by w(k, j) = cos(pi a) + i sin(pi a), a = -/+ 2 j f(k) / r, where
// f(k) = k / m is the twiddle source's single-precision fraction; the sign is
// minus in the forward set. Every float is computed on its own: one fraction
// call, (+-2j) f and then / r rounded to single, one call of the single
// trigonometric wrapper, no symmetry between factors.
//
// A 32-byte slot serves a register of two complex points: W0 = (c_lo, c_lo,
// c_hi, c_hi), W1 = (-s_lo, s_lo, -s_hi, s_hi).
//
// Per-leg tables (passes of families X and Z): per butterfly one slot for
// each leg 1 .. r-1, both halves the same factor; radices 6, 9, 11, 13, 14,
// 15, 20 and 25 hold a second copy, computed again, round_up(m S, 256) bytes
// after the first.
//
// Leg-pair tables (family Y): the slots of the radix's twiddled kernel in
// the order of the slot tables (slots_c.h), region A then region B, the
// first-level passes by the out-of-place group's table and the deeper passes
// by the in-place group's; leg 0 is written as exactly 1 (1, 1 / -0, +0) and
// the empty half of a one-point slot as (0, 0 / -0, +0), without a
// trigonometric call. Bytes between a region's last butterfly and the next
// 256-byte boundary are not written.
#include <cstring>

#include "dft/codelets/slots_c.h"
#include "dft/engine_c/engine.h"

using namespace nuo::dft::engc;
namespace c4 = nuo::dft::c4;

namespace {

constexpr int32_t kTwoCopies[] = {6, 9, 11, 13, 14, 15, 20, 25};

bool two_copies(int64_t r) {
  for (const int32_t c : kTwoCopies)
    if (c == r) return true;
  return false;
}

// The cosine and sine of leg j of butterfly k (backward: B = 1).
template <int32_t B>
void factor(const void *source, int64_t r, int64_t k, int64_t j, int64_t h, float *c, float *s) {
  const auto *src = static_cast<const nuo_dft_node_c *>(source);
  const float f = src->kind->fraction(source, k, h);
  const float p = static_cast<float>(B != 0 ? 2 * j : -2 * j) * f;
  const float a = p / static_cast<float>(r);
  *c = nuo_dft_trig_a_s(a);
  *s = nuo_dft_trig_b_s(a);
}

// One half (h = 0 low, 1 high) of the slot at w: leg j, or nothing (j < 0).
template <int32_t B>
void half(float *w, const void *source, int64_t r, int64_t k, int64_t j, int64_t h) {
  float c = 0.0f, s = 0.0f;
  if (j == 0) {
    c = 1.0f;
  } else if (j > 0) {
    factor<B>(source, r, k, j, h, &c, &s);
  }
  w[2 * h] = c;
  w[2 * h + 1] = c;
  w[4 + 2 * h] = -s;
  w[4 + 2 * h + 1] = s;
}

// Words of the butterfly count and the twiddle source by pass kind.
struct PassWords {
  int m, source;
};
PassWords words_of(const nuo_dft_node_c *pass) {
  switch (pass->kind->kind) {
    case kPassX1:
    case kPassY1: return {9, 13};
    case kPassX:
    case kPassYip: return {9, 10};
    case kPassZ1: return {10, 15};
    default: return {10, 11};  // kPassZ
  }
}

float *take_table(nuo_dft_node_c *pass, int64_t bytes) {
  auto *t = static_cast<float *>(nuo_dft_arena_take(pass->top, static_cast<uint64_t>(bytes)));
  note_take(pass->top);
  wd(pass, kList1) = reinterpret_cast<int64_t>(t);
  return t;
}

template <int32_t B>
int64_t build_legs(nuo_dft_node_c *pass) {
  const int64_t r = wd(pass, 5);
  const int64_t cls = nuo_dft_length_class_c(r);
  wd(pass, kClass) = cls;
  if (cls < 1 || cls > 20) return 7;
  const PassWords pw = words_of(pass);
  const int64_t m = wd(pass, pw.m);
  const void *source = reinterpret_cast<const void *>(wd(pass, pw.source));
  const int64_t per = 32 * (r - 1), q = round256(m * per);
  const int copies = two_copies(r) ? 2 : 1;
  float *t = take_table(pass, copies * q);
  for (int copy = 0; copy < copies; ++copy) {
    float *w = t + copy * (q / 4);
    for (int64_t k = 0; k < m; ++k)
      for (int64_t j = 1; j < r; ++j, w += 8) {
        half<B>(w, source, r, k, j, 0);
        half<B>(w, source, r, k, j, 1);
      }
  }
  return 0;
}

// Group 0: the out-of-place table of a first-level pass; 1: the in-place
// table of a deeper pass.
template <int32_t B, int Group>
int64_t build_pairs(nuo_dft_node_c *pass) {
  const int64_t r = wd(pass, 5);
  const int64_t cls = nuo_dft_length_class_c(r);
  wd(pass, kClass) = cls;
  if (cls < 1 || cls > 20) return 7;
  const c4::Slots &sl = c4::kSlots[Group][B][cls - 1];
  const int64_t m = wd(pass, 9);
  const void *source = reinterpret_cast<const void *>(wd(pass, Group == 0 ? 13 : 10));
  const int64_t qa = round256(m * sl.sa);
  float *t = take_table(pass, qa + (sl.nb != 0 ? round256(m * sl.sb) : 0));
  for (int64_t k = 0; k < m; ++k) {
    float *wa = t + k * (sl.sa / 4), *wb = t + qa / 4 + k * (sl.sb / 4);
    for (int i = 0; i < sl.na + sl.nb; ++i) {
      float *w = i < sl.na ? wa + 8 * i : wb + 8 * (i - sl.na);
      half<B>(w, source, r, k, sl.s[i].lo, 0);
      half<B>(w, source, r, k, sl.s[i].hi, 1);
    }
  }
  return 0;
}

}  // namespace

extern "C" {

int64_t nuo_dft_twiddle_build_c(nuo_dft_node_c *pass) { return build_legs<0>(pass); }
int64_t nuo_dft_twiddle_build_c_b(nuo_dft_node_c *pass) { return build_legs<1>(pass); }
int64_t nuo_dft_twiddle_pairs1_c(nuo_dft_node_c *pass) { return build_pairs<0, 0>(pass); }
int64_t nuo_dft_twiddle_pairs1_c_b(nuo_dft_node_c *pass) { return build_pairs<1, 0>(pass); }
int64_t nuo_dft_twiddle_pairs_c(nuo_dft_node_c *pass) { return build_pairs<0, 1>(pass); }
int64_t nuo_dft_twiddle_pairs_c_b(nuo_dft_node_c *pass) { return build_pairs<1, 1>(pass); }

}  // extern "C"
