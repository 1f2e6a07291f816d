// Copy-transform-copy drivers: complex vectors held as pairs of real lines,
// complex vectors written into paired real rows, and real vectors at
// distance 1, each moved through a contiguous buffer around the transform.
#include <cstdint>
#include <cstring>

#include "dft/movement/copy_core.h"
#include "dft/movement/drivers.h"
#include "dft/movement/group_road.h"

using namespace nuo::dft::mv;

namespace {

using TG = void (*)(const void *, const int64_t *, const int64_t *, void *);
using TS = void (*)(void *, const int64_t *, const int64_t *, const void *);

// Group copies of 1 to 4 vectors that have no routine of their own: the same
// contract as the named transposing copies (stride in units of U bytes).
template <int U, int G>
void small_tgather(const void *data, const int64_t *stride, const int64_t *m, void *buffer) {
  // Each item is a pair of U-byte units, so the copy moves 2 * U bytes at a time while the stride
  // is scaled by U alone. Column j of the buffer starts at item j * m, with no padding between
  // columns, which is the spacing the caller later hands to transform_slots.
  if (*m > 0) gather_trans<2 * U, G>(*m, static_cast<char *>(buffer), *m, static_cast<const char *>(data), *stride * U);
}

// Complex vectors as pairs of real lines; U is the unit size (4 or 8 bytes).
template <int U>
int32_t copy_apply_lines(const void *in, void *out, const int64_t *in_dist_p, const int64_t *in_stride_p,
                         const int64_t *out_dist_p, const int64_t *out_stride_p, nuo_dft_descriptor *d,
                         nuo_dft_vector_fn fn, void *buffer, void *user, int64_t in_first, int64_t out_first,
                         int64_t count) {
  // Largest group moved at once. Both choices make one row of a group 128 bytes wide: 16 pairs of
  // 4-byte units or 8 pairs of 8-byte units. The tables below have G + 1 entries to match, so G
  // and the tables must change together.
  constexpr int64_t G = U == 4 ? 16 : 8;
  // The vector length and the record passed to fn both come from the next record in the chain; d
  // itself only leads to it.
  nuo_dft_descriptor *child = d->next_record;
  const int64_t m = child->length;
  const int64_t in_dist = *in_dist_p, in_stride = *in_stride_p, out_dist = *out_dist_p, out_stride = *out_stride_p;
  const char *src = static_cast<const char *>(in);
  char *dst = static_cast<char *>(out);
  char *buf = static_cast<char *>(buffer);
  // Transposing copies need the real and imaginary units of an element side by side, which holds
  // only when lines are one unit apart. If either side has another distance, vectors go one by one
  // and the buffer needs just 2 * m units.
  if (in_dist != 1 || out_dist != 1) {
    for (int64_t v = 0; v < count; ++v) {
      // Lines are counted in pairs from in_first. With in_first 0 and in_dist 100, vector 1 has
      // its real line at unit 200 and its imaginary line at unit 300.
      const char *re = src + (in_first + 2 * v) * in_dist * U;
      const char *im = re + in_dist * U;
      for (int64_t i = 0; i < m; ++i) {
        // Interleaves the two lines, so element i has its real unit at 2 * i and its imaginary
        // unit right after it, the layout fn works on in place.
        move_item<U>(buf + i * 2 * U, re + i * in_stride * U);
        move_item<U>(buf + i * 2 * U + U, im + i * in_stride * U);
      }
      // A nonzero status stops the loop at once. Vectors before v have already been written out,
      // while this one and those after it leave the output untouched.
      if (const int32_t st = fn(buf, buf, child, user)) return st;
      char *ore = dst + (out_first + 2 * v) * out_dist * U;
      char *oim = ore + out_dist * U;
      for (int64_t i = 0; i < m; ++i) {
        move_item<U>(ore + i * out_stride * U, buf + i * 2 * U);
        move_item<U>(oim + i * out_stride * U, buf + i * 2 * U + U);
      }
    }
    return 0;
  }
  // Indexed by the number of vectors in the group. Entry 0 is a placeholder that is not reached,
  // because a group holds at least one vector.
  static const TG gathers_c[17] = {nullptr,
                                   small_tgather<4, 1>,
                                   small_tgather<4, 2>,
                                   small_tgather<4, 3>,
                                   small_tgather<4, 4>,
                                   nuo_dft_tgather5_c,
                                   nuo_dft_tgather6_c,
                                   nuo_dft_tgather7_c,
                                   nuo_dft_tgather8_c,
                                   nuo_dft_tgather9_c,
                                   nuo_dft_tgather10_c,
                                   nuo_dft_tgather11_c,
                                   nuo_dft_tgather12_c,
                                   nuo_dft_tgather13_c,
                                   nuo_dft_tgather14_c,
                                   nuo_dft_tgather15_c,
                                   nuo_dft_tgather16_c};
  static const TS scatters_c[17] = {nullptr,
                                    nuo_dft_tscatter1_c,
                                    nuo_dft_tscatter2_c,
                                    [](void *a, const int64_t *b, const int64_t *c, const void *e) {
                                      // Three columns of 8-byte pairs; the stride arrives in
                                      // 4-byte units, hence the factor 4. Column spacing is m
                                      // items, the same as in the gather.
                                      if (*c > 0)
                                        scatter_trans<8, 3>(*c, static_cast<const char *>(e), *c,
                                                            static_cast<char *>(a), *b * 4);
                                    },
                                    nuo_dft_tscatter4_c,
                                    nuo_dft_tscatter5_c,
                                    nuo_dft_tscatter6_c,
                                    nuo_dft_tscatter7_c,
                                    nuo_dft_tscatter8_c,
                                    nuo_dft_tscatter9_c,
                                    nuo_dft_tscatter10_c,
                                    nuo_dft_tscatter11_c,
                                    nuo_dft_tscatter12_c,
                                    nuo_dft_tscatter13_c,
                                    nuo_dft_tscatter14_c,
                                    nuo_dft_tscatter15_c,
                                    nuo_dft_tscatter16_c};
  static const TG gathers_z[9] = {nullptr,
                                  small_tgather<8, 1>,
                                  small_tgather<8, 2>,
                                  small_tgather<8, 3>,
                                  small_tgather<8, 4>,
                                  nuo_dft_tgather5_z,
                                  nuo_dft_tgather6_z,
                                  nuo_dft_tgather7_z,
                                  nuo_dft_tgather8_z};
  static const TS scatters_z[9] = {nullptr,
                                   nuo_dft_tscatter1_z,
                                   nuo_dft_tscatter2_z,
                                   [](void *a, const int64_t *b, const int64_t *c, const void *e) {
                                     // Same as the three-column case above with 16-byte pairs and
                                     // a stride in 8-byte units.
                                     if (*c > 0)
                                       scatter_trans<16, 3>(*c, static_cast<const char *>(e), *c,
                                                            static_cast<char *>(a), *b * 8);
                                   },
                                   nuo_dft_tscatter4_z,
                                   nuo_dft_tscatter5_z,
                                   nuo_dft_tscatter6_z,
                                   nuo_dft_tscatter7_z,
                                   nuo_dft_tscatter8_z};
  // The unit size alone selects the table pair, so gather and scatter agree on item size and on
  // the buffer layout between them.
  const TG *gathers = U == 4 ? gathers_c : gathers_z;
  const TS *scatters = U == 4 ? scatters_c : scatters_z;
  // Vectors before this index go in whole groups of G, the rest in one shorter group. For count 37
  // and G 16, full is 32 and the groups hold 16, 16 and 5 vectors.
  const int64_t full = count - count % G;
  for (int64_t s = 0; s < count; s += G) {
    const int64_t g = s < full ? G : count - full;
    // At distance 1 a vector is two units wide, so group start s lies 2 * s units past the first
    // line: for s = 16 and 4-byte units, 128 bytes on. The buffer must have room for min(G, count)
    // * m pairs.
    gathers[g](src + (in_first + 2 * s) * U, in_stride_p, &m, buf);
    // The slot step in bytes has to equal the column spacing the gather used, m pairs of 2 * U
    // bytes. On failure the scatter is skipped, so none of this group reaches the output.
    if (const int32_t st = transform_slots(buf, g, m * 2 * U, fn, child, user)) return st;
    scatters[g](dst + (out_first + 2 * s) * U, out_stride_p, &m, buf);
  }
  return 0;
}

// Real vectors at distance 1 (items of B bytes), groups of 2^e.
template <int B>
int32_t copy_apply_real_run(void *in, int64_t in_stride, void *out, int64_t out_stride, nuo_dft_vector_fn fn,
                            nuo_dft_descriptor *d, int64_t count, int64_t in_distance, int64_t out_distance,
                            int32_t backward, void *buffer, int32_t log2_group, void *work) {
  // Buffer columns are n + 2 items apart whatever the format, since a packed side may carry two
  // items more than the real length.
  const int64_t n = d->length, ld = n + 2;
  int64_t n_in = n, n_out = n;
  // In this format one side of the transform holds n + 2 items. Out of place with n = 8, a forward
  // run reads 8 and writes 10, and a backward run reads 10 and writes 8. In place, both copies
  // take n + 2 items in either direction, so each vector needs that much room in the caller's
  // array.
  if (d->packed_format == NUO_DFT_PACK_54) {
    if (d->placement == NUO_DFT_INPLACE)
      n_in = n_out = n + 2;
    else if (backward)
      n_in = n + 2;
    else
      n_out = n + 2;
  }
  char *src = static_cast<char *>(in);
  char *dst = static_cast<char *>(out);
  char *buf = static_cast<char *>(buffer);
  // Moves one vector through the start of the buffer: gather n_in items, transform in place,
  // scatter n_out items. The column count is 1, so the distance arguments are passed as 0. An
  // error from fn returns before anything is written for this vector.
  auto one = [&](char *vi, char *vo) -> int32_t {
    if constexpr (B == 4)
      nuo_dft_gather2d_s(n_in, 1, buf, 0, vi, in_stride, 0);
    else
      nuo_dft_gather2d_c_plain(n_in, 1, buf, 0, vi, in_stride, 0);
    if (const int32_t st = fn(buf, buf, d, work)) return st;
    if constexpr (B == 4)
      nuo_dft_scatter2d_s(n_out, 1, buf, 0, vo, out_stride, 0);
    else
      nuo_dft_scatter2d_c_plain(n_out, 1, buf, 0, vo, out_stride, 0);
    return 0;
  };
  // Grouped copies rely on neighbouring vectors being one item apart on both sides; other
  // distances fall back to one vector at a time.
  if (in_distance != 1 || out_distance != 1) {
    for (int64_t i = 0; i < count; ++i)
      if (const int32_t st = one(src + i * in_distance * B, dst + i * out_distance * B)) return st;
    return 0;
  }
  // Handles g adjacent vectors: row i of the strided side holds item i of each vector, and the
  // gather turns these rows into g contiguous columns. All g are read before any is written back.
  auto group = [&](int64_t g, char *vi, char *vo) -> int32_t {
    if (g == 1) return one(vi, vo);
    // Named routines for the sizes that have one; the same copy inline otherwise.
    if (B == 4 && g >= 7) {
      using RG = void (*)(const void *, const int64_t *, const int64_t *, int64_t, void *);
      // The test g >= 7 keeps the null entries out of reach, and the table ends at 16, so
      // log2_group must not exceed 4 for 4-byte items.
      static const RG named[17] = {nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nuo_dft_tgather7_s,
                                   nuo_dft_tgather8_s,
                                   nuo_dft_tgather9_s,
                                   nuo_dft_tgather10_s,
                                   nuo_dft_tgather11_s,
                                   nuo_dft_tgather12_s,
                                   nuo_dft_tgather13_s,
                                   nuo_dft_tgather14_s,
                                   nuo_dft_tgather15_s,
                                   nuo_dft_tgather16_s};
      // The row count n_in and the column spacing ld are separate arguments, because fewer items
      // than ld may be copied into each column.
      named[g](vi, &in_stride, &n_in, ld, buf);
    } else if (B == 8 && g >= 6) {
      using RG = void (*)(const void *, const int64_t *, const int64_t *, int64_t, void *);
      // Here the routines start at 6 and the table ends at 8, which limits log2_group to 3 for
      // 8-byte items.
      static const RG named[9] = {
          nullptr,           nullptr, nullptr, nullptr, nullptr, nullptr, nuo_dft_tgather6_d, nuo_dft_tgather7_d,
          nuo_dft_tgather8_d};
      named[g](vi, &in_stride, &n_in, ld, buf);
    } else if (n_in > 0) {
      gather_trans_n<B>(g, n_in, buf, ld, vi, in_stride * B);
    }
    // Slots are ld items apart, as laid down by the gather. A nonzero status leaves the output of
    // this group unwritten, though earlier groups are already stored.
    if (const int32_t st = transform_slots(buf, g, ld * B, fn, d, work)) return st;
    if (B == 4 && g >= 7) {
      using RS = void (*)(void *, const int64_t *, const int64_t *, int64_t, const void *);
      static const RS named[17] = {nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nuo_dft_tscatter7_s,
                                   nuo_dft_tscatter8_s,
                                   nuo_dft_tscatter9_s,
                                   nuo_dft_tscatter10_s,
                                   nuo_dft_tscatter11_s,
                                   nuo_dft_tscatter12_s,
                                   nuo_dft_tscatter13_s,
                                   nuo_dft_tscatter14_s,
                                   nuo_dft_tscatter15_s,
                                   nuo_dft_tscatter16_s};
      // Uses n_out, which can differ from the n_in gathered, while ld stays the same so each
      // column is found where the transform left it.
      named[g](vo, &out_stride, &n_out, ld, buf);
    } else if (B == 8 && g >= 6) {
      using RS = void (*)(void *, const int64_t *, const int64_t *, int64_t, const void *);
      static const RS named[9] = {nullptr,
                                  nullptr,
                                  nullptr,
                                  nullptr,
                                  nullptr,
                                  nullptr,
                                  nuo_dft_tscatter6_d,
                                  nuo_dft_tscatter7_d,
                                  nuo_dft_tscatter8_d};
      named[g](vo, &out_stride, &n_out, ld, buf);
    } else if (n_out > 0) {
      scatter_trans_n<B>(g, n_out, buf, ld, vo, out_stride * B);
    }
    return 0;
  };
  // For count 21 and log2_group 3 this gives two groups of 8 and a remainder of 5.
  const int64_t G = int64_t(1) << log2_group, full = count >> log2_group, rem = count - full * G;
  for (int64_t f = 0; f < full; ++f) {
    if (const int32_t st = group(G, src, dst)) return st;
    // Adjacent vectors start one item apart, so skipping G vectors means advancing G items, not G
    // whole vector lengths.
    src += G * B;
    dst += G * B;
  }
  // The remainder goes through the same path with a smaller width; a remainder of 1 ends up in the
  // single-vector copy.
  if (rem > 0) return group(rem, src, dst);
  return 0;
}

// Chooses the group width, takes a buffer for it, settles where the output goes, and leaves the
// copying to copy_apply_real_run.
template <int B>
int32_t copy_apply_real(nuo_dft_descriptor *d, void *in, void *out, nuo_dft_vector_fn fn, int32_t backward,
                        int64_t count, void *work) {
  const int64_t n = d->length;
  int32_t e;
  // Picks the exponent of the group width. For 4-byte items, 100 vectors of length 32 go in groups
  // of 8, and 100 of length 64 in groups of 16. For 8-byte items, the same two cases give groups
  // of 4 and 8. These values stay within the limits of the tables above.
  if (B == 4)
    e = (count < 64 || (count <= 32768 && n <= 32)) ? 3 : 4;
  else
    e = (count <= 16384 && n <= 32) ? 2 : 3;
  // No group is wider than count, so a small job takes a smaller buffer. With g = 8, n = 64 and
  // 4-byte items the request is (8 * 66 + 128) * 4 = 2624 bytes.
  const int64_t g = (int64_t(1) << e) < count ? (int64_t(1) << e) : count;
  void *buf = take_buffer(static_cast<uint64_t>((g * (n + 2) + 128) * B));
  // Without a buffer the call returns 1 before touching the data.
  if (buf == nullptr) return 1;
  int32_t st;
  // In place, the out argument is ignored and the input stride and distance describe both sides.
  const bool in_place = d->placement == NUO_DFT_INPLACE;
  void *o = in_place ? in : out;
  const int64_t os = in_place ? d->first_input_stride : d->first_output_stride;
  const int64_t od = in_place ? d->input_distance : d->output_distance;
  st = copy_apply_real_run<B>(in, d->first_input_stride, o, os, fn, d, count, d->input_distance, od, backward, buf, e,
                              work);
  // The status is held in st so that the buffer is released after a failed transform as well as a
  // good one.
  nuo_dft_workspace_free(buf);
  return st;
}

}  // namespace

extern "C" {

// Entry for 4-byte units; distances, strides and first-line indices are counted in those units or
// lines, not in complex elements.
int32_t nuo_dft_copy_apply_c(const void *in, void *out, const int64_t *in_dist, const int64_t *in_stride,
                             const int64_t *out_dist, const int64_t *out_stride, nuo_dft_descriptor *d,
                             nuo_dft_vector_fn fn, void *buffer, void *user, int64_t in_first, int64_t out_first,
                             int64_t count) {
  return copy_apply_lines<4>(in, out, in_dist, in_stride, out_dist, out_stride, d, fn, buffer, user, in_first,
                             out_first, count);
}
int32_t nuo_dft_copy_apply_z(const void *in, void *out, const int64_t *in_dist, const int64_t *in_stride,
                             const int64_t *out_dist, const int64_t *out_stride, nuo_dft_descriptor *d,
                             nuo_dft_vector_fn fn, void *buffer, void *user, int64_t in_first, int64_t out_first,
                             int64_t count) {
  return copy_apply_lines<8>(in, out, in_dist, in_stride, out_dist, out_stride, d, fn, buffer, user, in_first,
                             out_first, count);
}

// Unlike the entry without the run suffix, this takes the buffer and group exponent from the
// caller. At distance 1 the buffer must hold min(2^log2_group, count) columns of n + 2 items; at
// other distances one column is enough.
int32_t nuo_dft_copy_apply_s_run(void *in, int64_t in_stride, void *out, int64_t out_stride, nuo_dft_vector_fn fn,
                                 nuo_dft_descriptor *d, int64_t count, int64_t in_distance, int64_t out_distance,
                                 int32_t backward, void *buffer, int32_t log2_group, void *work) {
  return copy_apply_real_run<4>(in, in_stride, out, out_stride, fn, d, count, in_distance, out_distance, backward,
                                buffer, log2_group, work);
}
int32_t nuo_dft_copy_apply_d_run(void *in, int64_t in_stride, void *out, int64_t out_stride, nuo_dft_vector_fn fn,
                                 nuo_dft_descriptor *d, int64_t count, int64_t in_distance, int64_t out_distance,
                                 int32_t backward, void *buffer, int32_t log2_group, void *work) {
  return copy_apply_real_run<8>(in, in_stride, out, out_stride, fn, d, count, in_distance, out_distance, backward,
                                buffer, log2_group, work);
}
// Takes strides, distances and placement from the descriptor and manages its own buffer, so the
// caller supplies only the data, the count and the work area handed to fn.
int32_t nuo_dft_copy_apply_s(nuo_dft_descriptor *d, void *in, void *out, nuo_dft_vector_fn fn, int32_t backward,
                             int64_t count, void *work) {
  return copy_apply_real<4>(d, in, out, fn, backward, count, work);
}
int32_t nuo_dft_copy_apply_d(nuo_dft_descriptor *d, void *in, void *out, nuo_dft_vector_fn fn, int32_t backward,
                             int64_t count, void *work) {
  return copy_apply_real<8>(d, in, out, fn, backward, count, work);
}

// Complex double vectors into paired real rows.
int32_t nuo_dft_run_multi(const void *in, void *out, const int64_t *in_dist, const int64_t *in_stride,
                          const int64_t *out_dist, const int64_t *out_stride, nuo_dft_descriptor *d,
                          nuo_dft_vector_fn fn, void *buffer, void *user, int64_t in_first, int64_t out_first,
                          int64_t count) {
  // The argument 16 is the size of a whole complex double, whereas the line entries above pass the
  // size of a single real unit.
  return paired_rows<16>(in, out, in_dist, in_stride, out_dist, out_stride, d, fn, buffer, user, in_first, out_first,
                         count);
}

}  // extern "C"
