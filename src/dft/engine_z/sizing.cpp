// Method chooser and exact sizing of a plan. The sizing is a dry run of the
// node builds (nodes.cpp): the same method classes, radices and child
// parameters, adding up the arena allowances each build takes, so that the
// one block a plan allocates always holds the whole tree; and the execution
// scratch, the largest area one run takes from its arena (the staging copy
// of an in-place split top node). Both sets share every routine here except
// the plan-level ones, whose root kind depends on the set's small members.
#include <cstdint>

#include "dft/engine_z/engine.h"

using namespace nuo::dft::engz;

namespace {

constexpr int64_t kRadices[19] = {64, 32, 25, 20, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr int64_t kRadixNode = 1024;  // node slot, two reservation records, chain link
constexpr int64_t kSplitNode = 2560;  // 1024 + 256 + three links + two one-word reservations
constexpr int64_t kSmallNode = 512;   // node slot and chain link
constexpr int64_t kTwiddleFixed = 512;
// Extents whose staging bytes (16 per point, rounded to 256) still fit 64 bits.
constexpr int64_t kLargestExtent = (INT64_MAX - 4096) / 16;

bool doubled_table(int64_t r) {
  return r == 6 || r == 9 || r == 13 || r == 15 || r == 25 || r == 32 || r == 64;
}

// Child parameters of a split node (n, E, s, a, count) with radix r.
struct Child {
  int64_t n, e, s, a, count, e_out, s_out, a_out;
};
Child child_of(int64_t cls, int64_t r, int64_t n, int64_t e, int64_t s, int64_t a, int64_t count, int64_t e_out,
               int64_t s_out, int64_t a_out) {
  const int64_t m = n / r;
  if (cls == 21) return {m, e, r * s, a, count, e_out, s_out, a_out};
  return {m, e, r * s, s, r, e_out, s_out, m * s_out};
}

// An in-place split top node stages its data in a scratch area addressed with
// the data's own indices: only non-negative strides and steps fit it.
bool staging_fits(int64_t s, int64_t a) { return s > 0 && a >= 0; }

int64_t op_size(int64_t *out, const Child &c);
int64_t op_scratch(int64_t *out, const Child &c);

int64_t split_size(int64_t *out, int64_t cls, int64_t n, int64_t e, int64_t s, int64_t a, int64_t count,
                   int64_t e_out, int64_t s_out, int64_t a_out) {
  const int64_t r = nuo_dft_radix_choice_z(n);
  if (r == 0) return 7;
  int64_t tw = 0, child = 0;
  if (nuo_dft_twiddle_bytes_z(&tw, r, n / r) != 0) return 7;
  if (op_size(&child, child_of(cls, r, n, e, s, a, count, e_out, s_out, a_out)) != 0) return 7;
  *out = tw + child + kSplitNode;
  return 0;
}

int64_t op_size(int64_t *out, const Child &c) {
  return nuo_dft_opnode_size_z(out, c.n, c.e, c.s, c.a, c.count, c.e_out, c.s_out, c.a_out);
}
int64_t op_scratch(int64_t *out, const Child &c) {
  return nuo_dft_opnode_scratch_z(out, c.n, c.e, c.s, c.a, c.count, c.e_out, c.s_out, c.a_out);
}

// The four top nodes of an in-place plan: sizes (Size) or scratch (!Size).
template <bool Size>
int64_t top_nodes(int32_t backward, int64_t *out, int64_t n, int64_t a, int64_t s, int64_t v, int64_t p) {
  if (p < 1) return 3;
  const int64_t kind = built_kind(backward, n, a, s);
  if (kind < 1 || kind > 9) return 7;
  const int64_t q = v / p, q_last = q + v % p;
  const int64_t e = nuo_dft_extent_z(n, v, s, a);
  if (e < 0 || e > kLargestExtent) return 7;
  const int64_t types[4] = {(kind - 1) / 3, (kind - 1) % 3, 2, 2};
  const int64_t counts[4] = {q, q_last, q, q_last};
  int64_t total = 0;
  for (int i = 0; i < 4; ++i) {
    int64_t x = 0, st;
    if (types[i] == 2) {
      st = Size ? nuo_dft_ipnode_size_z(&x, n, e, s, a, counts[i]) : nuo_dft_ipnode_scratch_z(&x, n, e, s, a, counts[i]);
      // The staging copy holds every point the vectors reach: (v-1)*a +
      // (n-1)*s must lie below the extent (layouts whose vectors interleave
      // unevenly reach beyond it).
      const int64_t cls = nuo_dft_method_z(n, e, s, a, counts[i]);
      if (st == 0 && (cls == 20 || cls == 21) && (v - 1) * a + (n - 1) * s >= e) st = 7;
    } else {
      st = Size ? nuo_dft_smallnode_size_z(&x, n) : nuo_dft_smallnode_scratch_z(&x, n);
    }
    if (st != 0) return 7;
    if (Size)
      total += x;
    else if (x > total)
      total = x;
  }
  *out = total;
  return 0;
}

template <int32_t Backward>
int64_t plan_size(int64_t *out, int64_t n, int64_t a, int64_t s, int64_t v, int64_t p) {
  int64_t total = 0;
  const int64_t st = top_nodes<true>(Backward, &total, n, a, s, v, p);
  if (st != 0) return st;
  total += 4 * static_cast<int64_t>(nuo_dft_arena_links_bytes(1, 256) + nuo_dft_arena_words_bytes(1, 256));
  if (total <= 0) total = 0;
  *out = total + 6 * kSlot;
  return 0;
}

template <int32_t Backward>
int64_t plan_bytes(int64_t n, int64_t a, int64_t s, int64_t v, int64_t p, int64_t *out) {
  int64_t scratch = 0;
  const int64_t st = top_nodes<false>(Backward, &scratch, n, a, s, v, p);
  if (st != 0) return st;
  *out = scratch + 272;
  return 0;
}

}  // namespace

extern "C" {

int64_t nuo_dft_extent_z(int64_t n, int64_t v, int64_t s, int64_t d) {
  const int64_t as = magnitude(s), ad = magnitude(d);
  int64_t e = 0;
  // A layout too wide for 64 bits gets the largest extent, which no sizing
  // accepts.
  if (as < ad ? __builtin_mul_overflow(ad, v, &e) : __builtin_mul_overflow(as, n, &e)) return INT64_MAX;
  return e;
}

int64_t nuo_dft_radix_class_z(int64_t r) {
  if (r >= 2 && r <= 16) return r - 1;
  switch (r) {
    case 20: return 16;
    case 25: return 17;
    case 32: return 18;
    case 64: return 19;
    default: return 0;
  }
}

int64_t nuo_dft_radix_choice_z(int64_t n) {
  for (const int64_t r : kRadices)
    if (r * r <= n && n % r == 0) return r;
  return 0;
}

int64_t nuo_dft_method_z(int64_t n, int64_t, int64_t s, int64_t, int64_t count) {
  if (n >= 2 && n <= 64 && nuo_dft_radix_class_z(n) != 0) return nuo_dft_radix_class_z(n);
  if (n <= 2) return 0;
  if (n % 2 != 0 && n % 3 != 0 && n % 5 != 0 && n % 7 != 0 && n % 11 != 0 && n % 13 != 0) return 0;
  if (s == 1 && n > 40) return 20;
  const int64_t r = nuo_dft_radix_choice_z(n);
  if (r != 0 && r + n / r >= 2 * count) return 20;
  return 21;
}

int64_t nuo_dft_twiddle_region_z(int64_t r, int64_t q) {
  const int64_t t = q > 0 ? ceil256(32 * (r - 1) * q) : 0;
  return doubled_table(r) ? 2 * t : t;
}

int64_t nuo_dft_twiddle_bytes_z(int64_t *out, int64_t r, int64_t m) {
  if (nuo_dft_radix_class_z(r) == 0) return 7;
  *out = nuo_dft_twiddle_region_z(r, m) + kTwiddleFixed;
  return 0;
}

int64_t nuo_dft_radix_check_z(int64_t *out, int64_t r) {
  if (nuo_dft_radix_class_z(r) == 0) return 7;
  *out = 0;
  return 0;
}

int64_t nuo_dft_smallnode_size_z(int64_t *out, int64_t n) {
  if (!nuo_dft_is_small_length(n)) return 7;
  *out = kSmallNode;
  return 0;
}

int64_t nuo_dft_smallnode_scratch_z(int64_t *out, int64_t n) {
  if (!nuo_dft_is_small_length(n)) return 7;
  *out = 0;
  return 0;
}

int64_t nuo_dft_ipnode_size_z(int64_t *out, int64_t n, int64_t e, int64_t s, int64_t a, int64_t count) {
  const int64_t cls = nuo_dft_method_z(n, e, s, a, count);
  if (cls >= 1 && cls <= 19) {
    *out = kRadixNode;
    return 0;
  }
  if (cls != 20 && cls != 21) return 7;
  if (!staging_fits(s, a)) return 7;
  return split_size(out, cls, n, e, s, a, count, e, s, a);
}

int64_t nuo_dft_opnode_size_z(int64_t *out, int64_t n, int64_t e, int64_t s, int64_t a, int64_t count,
                              int64_t e_out, int64_t s_out, int64_t a_out) {
  const int64_t cls = nuo_dft_method_z(n, e, s, a, count);
  if (cls >= 1 && cls <= 19) {
    *out = kRadixNode;
    return 0;
  }
  if (cls != 20 && cls != 21) return 7;
  return split_size(out, cls, n, e, s, a, count, e_out, s_out, a_out);
}

int64_t nuo_dft_ipnode_scratch_z(int64_t *out, int64_t n, int64_t e, int64_t s, int64_t a, int64_t count) {
  const int64_t cls = nuo_dft_method_z(n, e, s, a, count);
  if (cls >= 1 && cls <= 19) {
    *out = 0;
    return 0;
  }
  if (cls != 20 && cls != 21) return 7;
  if (!staging_fits(s, a)) return 7;
  const int64_t r = nuo_dft_radix_choice_z(n);
  if (r == 0) return 7;
  int64_t child = 0;
  if (op_scratch(&child, child_of(cls, r, n, e, s, a, count, e, s, a)) != 0) return 7;
  *out = ceil256(16 * e) + (child > 0 ? child : 0);
  return 0;
}

int64_t nuo_dft_opnode_scratch_z(int64_t *out, int64_t n, int64_t e, int64_t s, int64_t a, int64_t count,
                                 int64_t e_out, int64_t s_out, int64_t a_out) {
  const int64_t cls = nuo_dft_method_z(n, e, s, a, count);
  if (cls >= 1 && cls <= 19) {
    *out = 0;
    return 0;
  }
  if (cls != 20 && cls != 21) return 7;
  const int64_t r = nuo_dft_radix_choice_z(n);
  int64_t check = 0;
  if (nuo_dft_radix_check_z(&check, r) != 0) return 7;
  int64_t child = 0;
  if (op_scratch(&child, child_of(cls, r, n, e, s, a, count, e_out, s_out, a_out)) != 0) return 7;
  *out = child > 0 ? child : 0;
  return 0;
}

int64_t nuo_dft_plan_scratch_z(int64_t *out, int64_t n, int64_t a, int64_t s, int64_t count, int64_t parts) {
  return top_nodes<false>(0, out, n, a, s, count, parts);
}
int64_t nuo_dft_plan_scratch_z_b(int64_t *out, int64_t n, int64_t a, int64_t s, int64_t count, int64_t parts) {
  return top_nodes<false>(1, out, n, a, s, count, parts);
}

int64_t nuo_dft_plan_size_z(int64_t *out, int64_t n, int64_t a, int64_t s, int64_t v, int64_t p) {
  return plan_size<0>(out, n, a, s, v, p);
}
int64_t nuo_dft_plan_size_z_b(int64_t *out, int64_t n, int64_t a, int64_t s, int64_t v, int64_t p) {
  return plan_size<1>(out, n, a, s, v, p);
}
int64_t nuo_dft_plan_bytes_z(int64_t n, int64_t a, int64_t s, int64_t v, int64_t p, int64_t *out) {
  return plan_bytes<0>(n, a, s, v, p, out);
}
int64_t nuo_dft_plan_bytes_z_b(int64_t n, int64_t a, int64_t s, int64_t v, int64_t p, int64_t *out) {
  return plan_bytes<1>(n, a, s, v, p, out);
}

}  // extern "C"
