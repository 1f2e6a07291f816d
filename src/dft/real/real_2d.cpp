// Two-dimensional real transforms. Forward: real transforms along dimension 0
// (rows), then transforms along dimension 1 of the half spectrum. Backward:
// dimension 1 first, into the result's rows where a packed row fits them,
// else into a private working array, so that the caller's input is never
// changed, then the rows.
#include <xmmintrin.h>

#include <initializer_list>

#include "dft/real/real_core.h"

namespace nuo::dft::real {
namespace {

// ---- Half spectrum stored as complex values -------------------------------------

// Row pass of the forward transform: row j1 of n0 reals (in, strides is0,
// is1) into G complex values (out, strides os0, os1).
template <class T>
int32_t forward_rows(T *in, T *out, int64_t is0, int64_t is1, int64_t os0, int64_t os1, int64_t n1,
                     nuo_dft_descriptor *d, T *buf, void *user) {
  const int64_t n0 = d->length, G = half(n0);
  const nuo_dft_vector_fn fn = RP<T>::real(d, true);
  for (int64_t j1 = 0; j1 < n1; ++j1) {
    T *irow = in + j1 * is1;
    T *orow = out + 2 * j1 * os1;
    int32_t st;
    if (os0 == 1) {
      if (is0 == 1) {
        st = fn(irow, orow, d, user);
      } else {
        rcopy(n0, irow, is0, buf, int64_t{1});
        st = fn(buf, orow, d, user);
      }
    } else {
      T *src = irow;
      if (is0 != 1) {
        rcopy(n0, irow, is0, buf, int64_t{1});
        src = buf;
      }
      st = fn(src, buf, d, user);
      if (st == 0) ccopy(G, buf, int64_t{1}, orow, os0);
    }
    if (st != 0) return st;
  }
  return 0;
}

template <class T>
int32_t r2c_2d(void *in_, void *out_, int64_t is0, int64_t is1, int64_t os0, int64_t os1, nuo_dft_descriptor *d,
               void *user) {
  nuo_dft_descriptor *r1 = d->next_record;
  const int64_t n0 = d->length, n1 = r1 != nullptr ? r1->length : 1, G = half(n0);
  const int64_t L = d->work_length_bound > n0 ? d->work_length_bound : n0;
  Buffer b;
  if (!b.get((L + 2) * 2 * static_cast<int64_t>(sizeof(T)))) return NUO_DFT_ERR_MEMORY;
  T *in = static_cast<T *>(in_), *out = static_cast<T *>(out_);
  int32_t st = forward_rows<T>(in, out, is0, is1, os0, os1, n1, d, b.as<T>(), user);
  if (st != 0 || n1 <= 1) return st;
  return apply<T>(out, os1, Prec<T>::forward(r1), r1, G, os0, user);
}

template <class T>
int32_t r2c_2d_buf(void *in_, void *out_, int64_t is0, int64_t is1, int64_t os0, void *buffer, nuo_dft_descriptor *d,
                   void *user) {
  nuo_dft_descriptor *r1 = d->next_record;
  const int64_t n0 = d->length, n1 = r1 != nullptr ? r1->length : 1, G = half(n0);
  T *in = static_cast<T *>(in_), *out = static_cast<T *>(out_), *w = static_cast<T *>(buffer);
  const nuo_dft_vector_fn fn = RP<T>::real(d, true);
  for (int64_t j1 = 0; j1 < n1; ++j1) {
    T *row = w + 2 * j1 * G;
    T *src = in + j1 * is1;
    if (is0 != 1) {
      rcopy(n0, src, is0, row, int64_t{1});
      src = row;
    }
    const int32_t st = fn(src, row, d, user);
    if (st != 0) return st;
  }
  if (n1 <= 1) {
    ccopy(G, w, int64_t{1}, out, os0);
    return 0;
  }
  return RP<T>::apply_oop(w, G, out, r1->first_output_stride, Prec<T>::forward(r1), r1, G, 1, os0, user);
}

template <class T>
int32_t c2r_2d(void *in_, void *out_, int64_t is0, int64_t is1, int64_t os0, int64_t os1, nuo_dft_descriptor *d,
               void *user) {
  nuo_dft_descriptor *r1 = d->next_record;
  const int64_t n0 = d->length, n1 = r1 != nullptr ? r1->length : 1, G = half(n0);
  const int64_t L = d->work_length_bound > n0 ? d->work_length_bound : n0;
  Buffer b, wb;
  if (!b.get((L + 2) * 2 * static_cast<int64_t>(sizeof(T)))) return NUO_DFT_ERR_MEMORY;
  if (!wb.get(G * n1 * 2 * static_cast<int64_t>(sizeof(T)))) return NUO_DFT_ERR_MEMORY;
  T *in = static_cast<T *>(in_), *out = static_cast<T *>(out_), *w = wb.as<T>(), *buf = b.as<T>();
  int32_t st = 0;
  // Dimension 1 first: G lines of n1 complex values into the working array,
  // row j1 holding the G values of that row contiguously.
  if (n1 > 1)
    st = RP<T>::apply_oop(in, is1, w, G, Prec<T>::backward(r1), r1, G, is0, 1, user);
  else
    ccopy(G, in, is0, w, int64_t{1});
  if (st != 0) return st;
  const nuo_dft_vector_fn fn = RP<T>::real(d, false);
  for (int64_t j1 = 0; j1 < n1 && st == 0; ++j1) {
    T *row = w + 2 * j1 * G;
    if (d->small_kernel_flag == 1) to_format56(row, n0);
    if (os0 == 1) {
      st = fn(row, out + j1 * os1, d, user);
    } else {
      st = fn(row, buf, d, user);
      if (st == 0) rcopy(n0, buf, int64_t{1}, out + j1 * os1, os0);
    }
  }
  return st;
}

// ---- Packed formats ---------------------------------------------------------------

// Where the packed row keeps its values: first complex pair and second real
// column (even n0 only).
struct RowLayout {
  int64_t m;       // reals of a packed row
  int64_t q;       // first complex pair
  int64_t h;       // second real column, -1 when n0 is odd
  int64_t pairs;   // complex pairs (n0 - 1) / 2
};
inline RowLayout row_layout(int64_t n0, uint32_t f) {
  RowLayout L{};
  L.m = packed_length(n0, f);
  L.pairs = n0 > 2 ? (n0 - 1) / 2 : 0;
  const bool even = n0 % 2 == 0;
  if (f == NUO_DFT_PACK_54) {
    L.q = 2;
    L.h = even ? n0 : -1;
  } else if (f == NUO_DFT_PACK_55) {
    L.q = 1;
    L.h = even ? n0 - 1 : -1;
  } else {
    L.q = even ? 2 : 1;
    L.h = even ? 1 : -1;
  }
  if (n0 == 1) L.h = -1;
  return L;
}

constexpr int64_t kColumnGroup = 8;

// Complex columns of a packed layout along dimension 1, in groups: column i
// has its real part at position (q + 2i) * s0 and its imaginary part s0
// further, row j1 at j1 * s1. Read from (src, is0, is1, first qi), written
// to (dst, os0, os1, first qo).
template <class T>
int32_t packed_columns(const T *src, int64_t is0, int64_t is1, int64_t qi, T *dst, int64_t os0, int64_t os1,
                       int64_t qo, int64_t pairs, int64_t n1, nuo_dft_vector_fn fn, nuo_dft_descriptor *r1, T *buf,
                       void *user) {
  for (int64_t c0 = 0; c0 < pairs; c0 += kColumnGroup) {
    const int64_t g = pairs - c0 < kColumnGroup ? pairs - c0 : kColumnGroup;
    for (int64_t j1 = 0; j1 < n1; ++j1)
      for (int64_t c = 0; c < g; ++c) {
        const T *p = src + (qi + 2 * (c0 + c)) * is0 + j1 * is1;
        buf[2 * (c * n1 + j1)] = p[0];
        buf[2 * (c * n1 + j1) + 1] = p[is0];
      }
    for (int64_t c = 0; c < g; ++c) {
      const int32_t st = fn(buf + 2 * c * n1, buf + 2 * c * n1, r1, user);
      if (st != 0) return st;
    }
    for (int64_t j1 = 0; j1 < n1; ++j1)
      for (int64_t c = 0; c < g; ++c) {
        T *p = dst + (qo + 2 * (c0 + c)) * os0 + j1 * os1;
        p[0] = buf[2 * (c * n1 + j1)];
        p[os0] = buf[2 * (c * n1 + j1) + 1];
      }
  }
  return 0;
}

template <class T>
int64_t packed_buffer_bytes(nuo_dft_descriptor *d, int64_t n1) {
  const int64_t L = (d->work_length_bound > d->length ? d->work_length_bound : d->length) + 2;
  const int64_t cols = kColumnGroup * (n1 + 2);
  return (L > cols ? L : cols) * 2 * static_cast<int64_t>(sizeof(T));
}

template <class T>
int32_t pack_fwd(void *in_, void *out_, int64_t is0, int64_t is1, int64_t os0, int64_t os1, nuo_dft_descriptor *d,
                 void *user) {
  nuo_dft_descriptor *r1 = d->next_record;
  const int64_t n0 = d->length, n1 = r1 != nullptr ? r1->length : 1;
  const RowLayout L = row_layout(n0, d->packed_format);
  Buffer b;
  if (!b.get(packed_buffer_bytes<T>(d, n1))) return NUO_DFT_ERR_MEMORY;
  T *in = static_cast<T *>(in_), *out = static_cast<T *>(out_), *buf = b.as<T>();
  const nuo_dft_vector_fn fn = RP<T>::real(d, true);
  for (int64_t j1 = 0; j1 < n1; ++j1) {
    T *irow = in + j1 * is1, *orow = out + j1 * os1;
    int32_t st;
    if (os0 != 1) {
      rcopy(n0, irow, is0, buf, int64_t{1});
      st = fn(buf, buf, d, user);
      if (st == 0) rcopy(L.m, buf, int64_t{1}, orow, os0);
    } else if (is0 == 1) {
      st = fn(irow, orow, d, user);
    } else {
      rcopy(n0, irow, is0, buf, int64_t{1});
      st = fn(buf, orow, d, user);
    }
    if (st != 0) return st;
  }
  if (n1 <= 1) return 0;
  const int64_t m1 = packed_length(n1, r1->packed_format);
  const nuo_dft_vector_fn rf = RP<T>::real(r1, true);
  for (const int64_t pos : {int64_t{0}, L.h}) {
    if (pos < 0) continue;
    T *col = out + pos * os0;
    rcopy(n1, col, os1, buf, int64_t{1});
    const int32_t st = rf(buf, buf, r1, user);
    if (st != 0) return st;
    rcopy(m1, buf, int64_t{1}, col, os1);
  }
  return packed_columns<T>(out, os0, os1, L.q, out, os0, os1, L.q, L.pairs, n1, Prec<T>::forward(r1), r1, buf, user);
}

template <class T>
int32_t pack_bwd(void *in_, void *out_, int64_t is0, int64_t is1, int64_t os0, int64_t os1, nuo_dft_descriptor *d,
                 void *user) {
  nuo_dft_descriptor *r1 = d->next_record;
  const int64_t n0 = d->length, n1 = r1 != nullptr ? r1->length : 1;
  const RowLayout L = row_layout(n0, d->packed_format);
  Buffer b, wb;
  if (!b.get(packed_buffer_bytes<T>(d, n1))) return NUO_DFT_ERR_MEMORY;
  // Working array: n1 packed rows of m reals (plus room for format 54's
  // unused imaginary slots, which must read as 0), wl reals apart. Formats 55
  // and 56 keep a packed row in n0 reals, as many as a row of the result: with
  // unit steps along the result's rows, those rows serve as the working array
  // and the row transforms run in place there, which saves a pass over memory.
  // Format 54 out of place does the same with its rows in format-56 order
  // (R(n0/2) at place 1, the pairs from place 2, or 1 for odd n0: n0 reals),
  // when the row transform reads that order with the bits it gives the
  // format-54 row: the small kernels under the layout override, or the
  // format-54 primitive through its format-56 twin.
  const int64_t m = L.m;
  const nuo_dft_vector_fn fn = RP<T>::real(d, false);
  const nuo_dft_vector_fn bwd56 = sizeof(T) == 8 ? nuo_dft_zrt_real_bwd_from56_d : nuo_dft_zrt_real_bwd_from56_s;
  const nuo_dft_vector_fn bwd54 = sizeof(T) == 8 ? nuo_dft_zrt_real_bwd_d : nuo_dft_zrt_real_bwd_s;
  const bool rows_fit = n1 > 1 && os0 == 1 && os1 >= n0;
  const bool as56 = rows_fit && m != n0 && d->packed_format == NUO_DFT_PACK_54 &&
                    d->conjugate_even_storage != NUO_DFT_COMPLEX_COMPLEX && d->placement != NUO_DFT_INPLACE &&
                    (d->small_kernel_flag == 1 || fn == bwd54);
  const nuo_dft_vector_fn row_fn = as56 && d->small_kernel_flag != 1 ? bwd56 : fn;
  const bool direct = rows_fit && (m == n0 || as56);
  const int64_t wl = direct ? os1 : m;
  // Where the working rows keep the pairs and R(n0/2).
  const int64_t wq = as56 ? (n0 % 2 == 0 ? 2 : 1) : L.q, wh = as56 && L.h >= 0 ? 1 : L.h;
  if (!direct && !wb.get(m * n1 * static_cast<int64_t>(sizeof(T)))) return NUO_DFT_ERR_MEMORY;
  T *in = static_cast<T *>(in_), *out = static_cast<T *>(out_), *buf = b.as<T>();
  T *w = direct ? out : wb.as<T>();
  int32_t st = 0;
  if (n1 > 1) {
    // The passes below write the real columns (0 and h) and the complex
    // pairs; only the slots they leave are cleared, not the whole array,
    // which would cost one more pass over it on every call. (A row of n0
    // reals has no such slot, so the in-place case never clears input.)
    for (int64_t pos = 0; pos < (direct ? n0 : m); ++pos) {
      if (pos == 0 || pos == wh || (pos >= wq && pos < wq + 2 * L.pairs)) continue;
      for (int64_t j1 = 0; j1 < n1; ++j1) w[j1 * wl + pos] = T(0);
    }
    st = packed_columns<T>(in, is0, is1, L.q, w, 1, wl, wq, L.pairs, n1, Prec<T>::backward(r1), r1, buf, user);
    if (st != 0) return st;
    const int64_t m1 = packed_length(n1, r1->packed_format);
    const nuo_dft_vector_fn rb = RP<T>::real(r1, false);
    for (const int64_t pos : {int64_t{0}, L.h}) {
      if (pos < 0) continue;
      rcopy(m1, in + pos * is0, is1, buf, int64_t{1});
      st = rb(buf, buf, r1, user);
      if (st != 0) return st;
      rcopy(n1, buf, int64_t{1}, w + (pos == L.h ? wh : pos), wl);
    }
  } else {
    rcopy(m, in, is0, w, int64_t{1});
  }
  for (int64_t j1 = 0; j1 < n1 && st == 0; ++j1) {
    T *row = w + j1 * wl;
    // Rows under the layout override are read as format 56 by the row
    // transform; direct rows are in format-56 order already, or formats 55
    // and 56, which are never overridden.
    if (d->small_kernel_flag == 1 && !direct) to_format56(row, n0);
    // The column pass left the rows out of cache: ask for the next one while
    // this one is transformed.
    if (j1 + 1 < n1)
      for (int64_t p = 0; p < (direct ? n0 : m); p += 64 / static_cast<int64_t>(sizeof(T)))
        _mm_prefetch(reinterpret_cast<const char *>(row + wl + p), _MM_HINT_T0);
    if (direct) {
      st = row_fn(row, row, d, user);
    } else if (os0 == 1) {
      st = fn(row, out + j1 * os1, d, user);
    } else {
      st = fn(row, row, d, user);
      if (st == 0) rcopy(n0, row, int64_t{1}, out + j1 * os1, os0);
    }
  }
  return st;
}

}  // namespace
}  // namespace nuo::dft::real

using namespace nuo::dft::real;

extern "C" {

#define NUO_R2(name, body, T)                                                                              \
  int32_t name(void *in, void *out, const int64_t *a, const int64_t *b, const int64_t *c, const int64_t *e, \
               nuo_dft_descriptor *d, void *user) {                                                        \
    return body<T>(in, out, *a, *b, *c, *e, d, user);                                                      \
  }
NUO_R2(nuo_dft_prim_r2c_2d_d, r2c_2d, double)
NUO_R2(nuo_dft_prim_r2c_2d_s, r2c_2d, float)
NUO_R2(nuo_dft_prim_c2r_2d_d, c2r_2d, double)
NUO_R2(nuo_dft_prim_c2r_2d_s, c2r_2d, float)
NUO_R2(nuo_dft_prim_pack_2d_fwd_d, pack_fwd, double)
NUO_R2(nuo_dft_prim_pack_2d_fwd_s, pack_fwd, float)
NUO_R2(nuo_dft_prim_pack_2d_bwd_d, pack_bwd, double)
NUO_R2(nuo_dft_prim_pack_2d_bwd_s, pack_bwd, float)
#undef NUO_R2

int32_t nuo_dft_prim_r2c_2d_buf_d(void *in, void *out, const int64_t *is0, const int64_t *is1, const int64_t *os0,
                                  const int64_t *, void *buffer, nuo_dft_descriptor *d, void *user) {
  return r2c_2d_buf<double>(in, out, *is0, *is1, *os0, buffer, d, user);
}
int32_t nuo_dft_prim_r2c_2d_buf_s(void *in, void *out, const int64_t *is0, const int64_t *is1, const int64_t *os0,
                                  const int64_t *, void *buffer, nuo_dft_descriptor *d, void *user) {
  return r2c_2d_buf<float>(in, out, *is0, *is1, *os0, buffer, d, user);
}

}  // extern "C"
