// The gather road shared by the transform drivers: vectors in groups of 2^k
// (then the rest in descending powers of two) gathered into a work buffer,
// transformed there in place in ascending order, and scattered back.
// Internal header: only the movement sources include it.
#pragma once

#include <cstdint>
#include <cstring>

#include "dft/movement/drivers.h"
#include "service/service.h"

namespace nuo::dft::mv {

// 0 when the batched engine did the batch, -1 when the gather road must run,
// any other value a failure after some vectors were transformed.
int32_t chunk_road(void *data, nuo_dft_vector_fn fn, nuo_dft_descriptor *d, int64_t count, int64_t e, bool single);

using plan_exec = int32_t (*)(void *, nuo_dft_plan_part *, const void *);
// The chunk runner with a given executor; `done` receives the vectors executed.
int32_t run_chunks_with(void *in, void *out, const nuo_dft_descriptor *d, int64_t count, bool forward, bool single,
                        plan_exec exec, int64_t *done);
// The chunk road with a given executor (the owner test left to the caller).
int32_t chunk_road_with(void *data, bool forward, nuo_dft_descriptor *d, int64_t count, bool single, plan_exec exec);

inline void *take_buffer(uint64_t bytes) { return nuo_dft_workspace_alloc(bytes, 4096, nullptr); }

// Calls piece(first vector, vectors) for the full groups of 2^k and then for
// at most one piece of each smaller power of two, largest first; stops at the
// first nonzero status.
template <class Piece>
inline int32_t for_pieces(int64_t count, int32_t k, Piece &&piece) {
  const int64_t g = int64_t(1) << k;
  int64_t m = 0;
  for (; m + g <= count; m += g)
    if (const int32_t st = piece(m, g)) return st;
  int64_t r = count - m;
  for (int32_t t = k - 1; t >= 0 && r > 0; --t) {
    const int64_t p = int64_t(1) << t;
    if (r >= p) {
      if (const int32_t st = piece(m, p)) return st;
      m += p;
      r -= p;
    }
  }
  return 0;
}

// Transforms g buffered vectors of `pitch` bytes each, stopping at the first
// nonzero status.
inline int32_t transform_slots(char *slot, int64_t g, int64_t pitch, nuo_dft_vector_fn fn, nuo_dft_descriptor *d,
                               void *user) {
  for (int64_t j = 0; j < g; ++j)
    if (const int32_t st = fn(slot + j * pitch, slot + j * pitch, d, user)) return st;
  return 0;
}

// Complex to complex with items of B bytes (16 complex double, 8 complex single).
template <int B>
inline int32_t complex_groups(const void *in, int64_t s_in, int64_t e_in, void *out, int64_t s_out, int64_t e_out,
                              nuo_dft_vector_fn fn, nuo_dft_descriptor *d, int64_t count, int32_t k, void *user) {
  const int64_t n = d->length;
  char *buf = static_cast<char *>(take_buffer(static_cast<uint64_t>((int64_t(1) << k) * n * B)));
  if (buf == nullptr) return 1;
  const char *src = static_cast<const char *>(in);
  char *dst = static_cast<char *>(out);
  const int32_t st = for_pieces(count, k, [&](int64_t m, int64_t g) -> int32_t {
    if constexpr (B == 16)
      nuo_dft_gather2d_z(n, g, buf, n, src + m * e_in * B, s_in, e_in);
    else
      nuo_dft_gather2d_c(n, g, buf, n, src + m * e_in * B, s_in, e_in);
    if (const int32_t s = transform_slots(buf, g, n * B, fn, d, user)) return s;
    if constexpr (B == 16)
      nuo_dft_scatter2d_z(n, g, buf, n, dst + m * e_out * B, s_out, e_out);
    else
      nuo_dft_scatter2d_c(n, g, buf, n, dst + m * e_out * B, s_out, e_out);
    return 0;
  });
  nuo_dft_workspace_free(buf);
  return st;
}

// Real to complex (R2C true) or complex to real between real items of RB bytes
// and complex items of CB bytes. A vector of n reals occupies a slot of h
// complex items (L = 2h reals) in the buffer. In place both sides address
// the one array with the input stride and distance, each in its own items;
// results of one piece may then land on input of vectors not yet gathered, so
// with more than one piece every vector is gathered before the first scatter.
template <int RB, int CB, bool R2C>
inline int32_t real_groups(nuo_dft_descriptor *d, void *in, void *out, nuo_dft_vector_fn fn, int64_t count, int32_t k,
                           void *user) {
  const int64_t n = d->length, h = n / 2 + 1, L = 2 * h;
  const bool in_place = d->placement == NUO_DFT_INPLACE;
  const int64_t s_in = d->first_input_stride, e_in = d->input_distance;
  const int64_t s_out = in_place ? s_in : d->first_output_stride;
  const int64_t e_out = in_place ? e_in : d->output_distance;
  char *src = static_cast<char *>(in);
  char *dst = static_cast<char *>(in_place ? in : out);
  const int64_t g_full = int64_t(1) << k, pitch = h * CB;
  // One piece only when count is a power of two not above the group size.
  const bool one_piece = count <= g_full && (count & (count - 1)) == 0;
  const bool stage = in_place && count > 0 && !one_piece;
  char *buf = static_cast<char *>(take_buffer(static_cast<uint64_t>((stage ? count : g_full) * pitch)));
  if (buf == nullptr) return 1;

  auto gather = [&](int64_t m, int64_t g, char *slot) {
    if constexpr (R2C) {
      if constexpr (RB == 8)
        nuo_dft_gather2d_c_plain(n, g, slot, L, src + m * e_in * RB, s_in, e_in);
      else
        nuo_dft_gather2d_s(n, g, slot, L, src + m * e_in * RB, s_in, e_in);
    } else {
      if constexpr (CB == 16)
        nuo_dft_gather2d_z(h, g, slot, h, src + m * e_in * CB, s_in, e_in);
      else
        nuo_dft_gather2d_c(h, g, slot, h, src + m * e_in * CB, s_in, e_in);
    }
  };
  auto scatter = [&](int64_t m, int64_t g, const char *slot) {
    if constexpr (R2C) {
      if constexpr (CB == 16)
        nuo_dft_scatter2d_z(h, g, slot, h, dst + m * e_out * CB, s_out, e_out);
      else
        nuo_dft_scatter2d_c(h, g, slot, h, dst + m * e_out * CB, s_out, e_out);
    } else {
      if constexpr (RB == 8)
        nuo_dft_scatter2d_c_plain(n, g, slot, L, dst + m * e_out * RB, s_out, e_out);
      else
        nuo_dft_scatter2d_s(n, g, slot, L, dst + m * e_out * RB, s_out, e_out);
    }
  };

  int32_t st;
  if (!stage) {
    st = for_pieces(count, k, [&](int64_t m, int64_t g) -> int32_t {
      gather(m, g, buf);
      if (const int32_t s = transform_slots(buf, g, pitch, fn, d, user)) return s;
      scatter(m, g, buf);
      return 0;
    });
  } else {
    for_pieces(count, k, [&](int64_t m, int64_t g) -> int32_t {
      gather(m, g, buf + m * pitch);
      return 0;
    });
    int64_t good = 0;  // vectors of the groups transformed without failure
    st = for_pieces(count, k, [&](int64_t m, int64_t g) -> int32_t {
      if (const int32_t s = transform_slots(buf + m * pitch, g, pitch, fn, d, user)) return s;
      good = m + g;
      return 0;
    });
    for_pieces(good, k, [&](int64_t m, int64_t g) -> int32_t {
      scatter(m, g, buf + m * pitch);
      return 0;
    });
  }
  nuo_dft_workspace_free(buf);
  return st;
}

// Complex vectors (items of CB bytes) transformed by the child descriptor's
// transform and written into a real array where each vector occupies two real
// rows (real parts, then imaginary parts) or, in place, pairs of reals.
// Adjacent vectors and rows (both distances 1) move in groups of 8 (16 in
// single precision), then one group of each smaller power of two.
template <int CB>
inline int32_t paired_rows(const void *in, void *out, const int64_t *in_dist_p, const int64_t *in_stride_p,
                           const int64_t *out_dist_p, const int64_t *out_stride_p, nuo_dft_descriptor *d,
                           nuo_dft_vector_fn fn, void *buffer, void *user, int64_t in_first, int64_t out_first,
                           int64_t count) {
  constexpr int64_t RB = CB / 2;
  if (d->length <= 2) return 0;
  nuo_dft_descriptor *child = d->next_record;
  const int64_t m = child->length, one = 1;
  const int64_t in_dist = *in_dist_p, out_dist = *out_dist_p;
  const char *src = static_cast<const char *>(in);
  char *dst = static_cast<char *>(out);
  char *buf = static_cast<char *>(buffer);
  auto copy_in = [&](const char *v) {
    if constexpr (CB == 16)
      nuo_dft_copy_strided_z(&m, v, in_stride_p, buf, &one);
    else
      nuo_dft_copy_strided_c(&m, v, in_stride_p, buf, &one);
  };
  if (in_dist == 1 && out_dist == 1) {
    constexpr int64_t G0 = CB == 16 ? 8 : 16;
    const int64_t unit_stride = 2 * *in_stride_p;  // item stride as a stride in reals
    auto group = [&](int64_t p, int64_t g) -> int32_t {
      const char *v = src + (in_first + p) * CB;
      if constexpr (CB == 16) {
        if (g == 8)
          nuo_dft_gather2d_w8_z(v, in_stride_p, &m, buf);
        else if (g == 4)
          nuo_dft_gather2d_w4_z(v, in_stride_p, &m, buf);
        else if (g == 2)
          nuo_dft_gather2d_w2_z(v, in_stride_p, &m, buf);
        else
          copy_in(v);
      } else {
        const bool a8 = (reinterpret_cast<uintptr_t>(v) & 7u) == 0;
        if (g == 16)
          (a8 ? nuo_serv_tgather16_aligned_c(v, in_stride_p, &m, buf) : nuo_dft_tgather16_c(v, &unit_stride, &m, buf));
        else if (g == 8)
          (a8 ? nuo_serv_tgather8_aligned_c(v, in_stride_p, &m, buf) : nuo_dft_tgather8_c(v, &unit_stride, &m, buf));
        else if (g == 4)
          nuo_dft_tgather4_c(v, &unit_stride, &m, buf);
        else if (g == 2)
          nuo_dft_tgather2_c(v, &unit_stride, &m, buf);
        else
          copy_in(v);
      }
      if (const int32_t st = transform_slots(buf, g, m * CB, fn, child, user)) return st;
      char *o = dst + (out_first + 2 * p) * RB;
      if constexpr (CB == 16) {
        if (g == 8)
          nuo_dft_tscatter8_z(o, out_stride_p, &m, buf);
        else if (g == 4)
          nuo_dft_tscatter4_z(o, out_stride_p, &m, buf);
        else if (g == 2)
          nuo_dft_tscatter2_z(o, out_stride_p, &m, buf);
        else
          nuo_dft_tscatter1_z(o, out_stride_p, &m, buf);
      } else {
        if (g == 16)
          nuo_dft_tscatter16_c(o, out_stride_p, &m, buf);
        else if (g == 8)
          nuo_dft_tscatter8_c(o, out_stride_p, &m, buf);
        else if (g == 4)
          nuo_dft_tscatter4_c(o, out_stride_p, &m, buf);
        else if (g == 2)
          nuo_dft_tscatter2_c(o, out_stride_p, &m, buf);
        else
          nuo_dft_tscatter1_c(o, out_stride_p, &m, buf);
      }
      return 0;
    };
    int64_t p = 0;
    for (; p + G0 <= count; p += G0)
      if (const int32_t st = group(p, G0)) return st;
    for (int64_t g = G0 / 2; g >= 1; g /= 2)
      if (count - p >= g) {
        if (const int32_t st = group(p, g)) return st;
        p += g;
      }
    return 0;
  }
  const int64_t out_stride = *out_stride_p;
  const bool in_place = d->placement == NUO_DFT_INPLACE;
  for (int64_t v = 0; v < count; ++v) {
    copy_in(src + (in_first + v) * in_dist * CB);
    if (const int32_t st = fn(buf, buf, child, user)) return st;
    if (in_place) {
      char *o = dst + out_first * out_dist * (v + 1) * RB;
      for (int64_t k = 0; k < m; ++k) std::memcpy(o + k * out_stride * RB, buf + k * CB, CB);
    } else {
      char *ore = dst + (out_first + 2 * v) * out_dist * RB;
      char *oim = ore + out_dist * RB;
      for (int64_t k = 0; k < m; ++k) {
        std::memcpy(ore + k * out_stride * RB, buf + k * CB, RB);
        std::memcpy(oim + k * out_stride * RB, buf + k * CB + RB, RB);
      }
    }
  }
  return 0;
}

}  // namespace nuo::dft::mv
