// Block gathers and scatters, split-complex copies, strided copies and scalings.
#include <cstdint>
#include <cstring>

#include "dft/movement/copy_core.h"
#include "dft/movement/movement.h"

using namespace nuo::dft::mv;

namespace {

// The OR keeps any low bit set in either address, so one mask tests both. Addresses ending in 0x00
// and 0x08 combine to 0x08 and fail.
inline bool aligned16(const void *a, const void *b) {
  return ((reinterpret_cast<uintptr_t>(a) | reinterpret_cast<uintptr_t>(b)) & 15u) == 0;
}

// The blocked members: widths 16, 8, 4 and 2 with adjacent vectors take the
// transposing path (the fixed-width routines of two of them when the buffer
// columns are exactly m long and both sides are 16-byte aligned); everything
// else the general path. Every path gives the general path's result.
template <int B, int F1, int F2>
inline void gather_blocked(int64_t m, int64_t n, void *dst, int64_t ld, const void *src, int64_t inc_i, int64_t inc_j,
                           void (*fix1)(const void *, const int64_t *, const int64_t *, void *),
                           void (*fix2)(const void *, const int64_t *, const int64_t *, void *)) {
  // Here m is the number of elements per vector and n the number of vectors. inc_i steps within a
  // vector and inc_j between vectors, both in elements of B bytes, while ld is the column step in
  // the buffer.
  char *d = static_cast<char *>(dst);
  const char *s = static_cast<const char *>(src);
  if (n == 16 || n == 8 || n == 4 || n == 2) {
    // The fixed routines take no ld and assume columns of m elements, hence the test ld == m. They
    // also multiply the increment by B themselves, so inc_i is passed unscaled.
    if ((n == F1 || n == F2) && ld == m && inc_j == 1 && aligned16(dst, src)) {
      (n == F1 ? fix1 : fix2)(src, &inc_i, &m, dst);
      return;
    }
    if (inc_j == 1) {
      // The transposing calls below are made only with m > 0; the fixed routines make the same
      // check on their own.
      if (m <= 0) return;
      switch (n) {
        case 16:
          gather_trans<B, 16>(m, d, ld, s, inc_i * B);
          return;
        case 8:
          gather_trans<B, 8>(m, d, ld, s, inc_i * B);
          return;
        case 4:
          gather_trans<B, 4>(m, d, ld, s, inc_i * B);
          return;
        default:
          gather_trans<B, 2>(m, d, ld, s, inc_i * B);
          return;
      }
    }
  } else if (n <= 0) {
    return;
  }
  // Reached for every other positive width, such as 5, and also for widths 16, 8, 4 and 2 when the
  // vectors are not adjacent, for example n = 8 with inc_j = 3.
  gather_general<B>(m, n, d, ld, s, inc_i * B, inc_j * B);
}

// The reverse of gather_blocked: buffer columns go back to the strided layout. The choice of path
// is the same, so a change to the conditions in one belongs in the other too.
template <int B, int F1, int F2>
inline void scatter_blocked(int64_t m, int64_t n, const void *src, int64_t ld, void *dst, int64_t inc_i, int64_t inc_j,
                            void (*fix1)(void *, const int64_t *, const int64_t *, const void *),
                            void (*fix2)(void *, const int64_t *, const int64_t *, const void *)) {
  char *d = static_cast<char *>(dst);
  const char *s = static_cast<const char *>(src);
  if (n == 16 || n == 8 || n == 4 || n == 2) {
    // F1 must be the width of fix1 and F2 that of fix2, because the routine is chosen by comparing
    // n with F1 alone once either width has matched.
    if ((n == F1 || n == F2) && ld == m && inc_j == 1 && aligned16(dst, src)) {
      (n == F1 ? fix1 : fix2)(dst, &inc_i, &m, src);
      return;
    }
    if (inc_j == 1) {
      if (m <= 0) return;
      switch (n) {
        case 16:
          scatter_trans<B, 16>(m, s, ld, d, inc_i * B);
          return;
        case 8:
          scatter_trans<B, 8>(m, s, ld, d, inc_i * B);
          return;
        case 4:
          scatter_trans<B, 4>(m, s, ld, d, inc_i * B);
          return;
        default:
          scatter_trans<B, 2>(m, s, ld, d, inc_i * B);
          return;
      }
    }
  } else if (n <= 0) {
    return;
  }
  // Increments become byte steps here, while ld stays in elements.
  scatter_general<B>(m, n, s, ld, d, inc_i * B, inc_j * B);
}

// Holds the width W as a compile-time constant and uses *m both as the row count and as the column
// step of the buffer, so the columns are packed without gaps.
template <int B, int W>
inline void gather_fixed(const void *src, const int64_t *inc, const int64_t *m, void *dst) {
  if (*m <= 0) return;
  gather_trans<B, W>(*m, static_cast<char *>(dst), *m, static_cast<const char *>(src), *inc * B);
}

// Counterpart of gather_fixed with the same packed buffer; an empty or negative *m leaves dst
// untouched.
template <int B, int W>
inline void scatter_fixed(void *dst, const int64_t *inc, const int64_t *m, const void *src) {
  if (*m <= 0) return;
  scatter_trans<B, W>(*m, static_cast<const char *>(src), *m, static_cast<char *>(dst), *inc * B);
}

// Split copies: the real and the imaginary arrays share one layout. Adjacent
// vectors (inc_j = 1) of up to 16 columns use the unrolled transposing forms.
template <int B>
inline void split_gather(int64_t m, int64_t n, void *re_dst, void *im_dst, int64_t ld, const void *re_src,
                         const void *im_src, int64_t inc_i, int64_t inc_j) {
  // Both arrays share m and n, so one check covers them, and neither is touched when either count
  // is zero or negative.
  if (m <= 0 || n <= 0) return;
  // Unlike the blocked members, any width from 1 to 16 qualifies here, not just powers of two,
  // because n is handed over as a run-time argument.
  if (inc_j == 1 && n <= 16) {
    gather_trans_n<B>(n, m, static_cast<char *>(re_dst), ld, static_cast<const char *>(re_src), inc_i * B);
    gather_trans_n<B>(n, m, static_cast<char *>(im_dst), ld, static_cast<const char *>(im_src), inc_i * B);
    return;
  }
  // B is the size of one real number, not of a complex pair, so the byte steps are those of a
  // single component. The real array is finished before the imaginary one starts.
  gather_general<B>(m, n, static_cast<char *>(re_dst), ld, static_cast<const char *>(re_src), inc_i * B, inc_j * B);
  gather_general<B>(m, n, static_cast<char *>(im_dst), ld, static_cast<const char *>(im_src), inc_i * B, inc_j * B);
}

// Mirrors split_gather with source and destination exchanged: the buffers use ld, and the
// increments describe the destination arrays.
template <int B>
inline void split_scatter(int64_t m, int64_t n, const void *re_src, const void *im_src, int64_t ld, void *re_dst,
                          void *im_dst, int64_t inc_i, int64_t inc_j) {
  if (m <= 0 || n <= 0) return;
  if (inc_j == 1 && n <= 16) {
    scatter_trans_n<B>(n, m, static_cast<const char *>(re_src), ld, static_cast<char *>(re_dst), inc_i * B);
    scatter_trans_n<B>(n, m, static_cast<const char *>(im_src), ld, static_cast<char *>(im_dst), inc_i * B);
    return;
  }
  scatter_general<B>(m, n, static_cast<const char *>(re_src), ld, static_cast<char *>(re_dst), inc_i * B, inc_j * B);
  scatter_general<B>(m, n, static_cast<const char *>(im_src), ld, static_cast<char *>(im_dst), inc_i * B, inc_j * B);
}

template <int B>
inline void copy_strided(const int64_t *n_, const void *x, const int64_t *incx_, void *y, const int64_t *incy_) {
  const int64_t n = *n_, incx = *incx_, incy = *incy_;
  // A zero increment on either side copies nothing; it does not repeat one element.
  if (n <= 0 || incx == 0 || incy == 0) return;
  const char *s = static_cast<const char *>(x);
  char *d = static_cast<char *>(y);
  if (incx == 1 && incy == 1) {
    // memmove lets the two contiguous ranges overlap. The strided loop below gives no such
    // promise, since it moves items in ascending order and may read what it has already written.
    std::memmove(d, s, static_cast<size_t>(n) * B);
    return;
  }
  // Offsets count from the given pointers, so a negative increment walks down from x or y itself;
  // the caller must pass the address of the first element to be moved.
  const int64_t sx = incx * B, sy = incy * B;
  int64_t i = 0;
  for (; i + 2 <= n; i += 2) {
    move_item<B>(d + i * sy, s + i * sx);
    move_item<B>(d + (i + 1) * sy, s + (i + 1) * sx);
  }
  // Moves the last item of an odd count: with n = 5 the loop handles 0 to 3 and this line handles
  // 4.
  if (i < n) move_item<B>(d + i * sy, s + i * sx);
}

template <class R>
inline void scale_strided(const int64_t *n_, const R *alpha_, void *x, const int64_t *incx_) {
  const int64_t n = *n_, inc = *incx_;
  if (n <= 0) return;
  // The factor is read once before the loop, so it stays the same even if alpha lies inside the
  // scaled data.
  const R a = *alpha_;
  char *p = static_cast<char *>(x);
  // The increment counts complex elements of two R values each; for float and an increment of 3
  // the step is 24 bytes.
  const int64_t step = inc * 2 * static_cast<int64_t>(sizeof(R));
  for (int64_t i = 0; i < n; ++i) {
    R v[2];
    // Copying through a local pair avoids any demand on the alignment or declared type of the
    // caller's memory. The factor is real, so both parts are multiplied separately.
    std::memcpy(v, p + i * step, sizeof v);
    v[0] = a * v[0];
    v[1] = a * v[1];
    std::memcpy(p + i * step, v, sizeof v);
  }
}

}  // namespace

extern "C" {

// The increment and the count come by pointer so that these functions match the parameter types
// gather_blocked expects for its fixed routines.
void nuo_dft_gather2d_w8_c(const void *src, const int64_t *inc, const int64_t *m, void *dst) {
  gather_fixed<8, 8>(src, inc, m, dst);
}
void nuo_dft_gather2d_w16_c(const void *src, const int64_t *inc, const int64_t *m, void *dst) {
  gather_fixed<8, 16>(src, inc, m, dst);
}
void nuo_dft_scatter2d_w8_c(void *dst, const int64_t *inc, const int64_t *m, const void *src) {
  scatter_fixed<8, 8>(dst, inc, m, src);
}
void nuo_dft_scatter2d_w16_c(void *dst, const int64_t *inc, const int64_t *m, const void *src) {
  scatter_fixed<8, 16>(dst, inc, m, src);
}
// Width 2 is not one of the fixed widths that nuo_dft_gather2d_z hands over; there n = 2 goes
// straight to the transposing path.
void nuo_dft_gather2d_w2_z(const void *src, const int64_t *inc, const int64_t *m, void *dst) {
  gather_fixed<16, 2>(src, inc, m, dst);
}
void nuo_dft_gather2d_w4_z(const void *src, const int64_t *inc, const int64_t *m, void *dst) {
  gather_fixed<16, 4>(src, inc, m, dst);
}
void nuo_dft_gather2d_w8_z(const void *src, const int64_t *inc, const int64_t *m, void *dst) {
  gather_fixed<16, 8>(src, inc, m, dst);
}
void nuo_dft_scatter2d_w4_z(void *dst, const int64_t *inc, const int64_t *m, const void *src) {
  scatter_fixed<16, 4>(dst, inc, m, src);
}
void nuo_dft_scatter2d_w8_z(void *dst, const int64_t *inc, const int64_t *m, const void *src) {
  scatter_fixed<16, 8>(dst, inc, m, src);
}

// The widths 8 and 16 in the template arguments must stay in the same order as the two routines
// passed, or a block would be moved with the wrong number of columns.
void nuo_dft_gather2d_c(int64_t m, int64_t n, void *dst, int64_t ld, const void *src, int64_t inc_i, int64_t inc_j) {
  gather_blocked<8, 8, 16>(m, n, dst, ld, src, inc_i, inc_j, nuo_dft_gather2d_w8_c, nuo_dft_gather2d_w16_c);
}
void nuo_dft_scatter2d_c(int64_t m, int64_t n, const void *src, int64_t ld, void *dst, int64_t inc_i, int64_t inc_j) {
  scatter_blocked<8, 8, 16>(m, n, src, ld, dst, inc_i, inc_j, nuo_dft_scatter2d_w8_c, nuo_dft_scatter2d_w16_c);
}
// With 16-byte elements the fixed widths are 4 and 8, so n = 16 takes the transposing path even
// when the buffer is packed and aligned.
void nuo_dft_gather2d_z(int64_t m, int64_t n, void *dst, int64_t ld, const void *src, int64_t inc_i, int64_t inc_j) {
  gather_blocked<16, 4, 8>(m, n, dst, ld, src, inc_i, inc_j, nuo_dft_gather2d_w4_z, nuo_dft_gather2d_w8_z);
}
void nuo_dft_scatter2d_z(int64_t m, int64_t n, const void *src, int64_t ld, void *dst, int64_t inc_i, int64_t inc_j) {
  scatter_blocked<16, 4, 8>(m, n, src, ld, dst, inc_i, inc_j, nuo_dft_scatter2d_w4_z, nuo_dft_scatter2d_w8_z);
}
// Goes to the general path for every width, with no test of alignment, adjacency or packing.
void nuo_dft_gather2d_c_plain(int64_t m, int64_t n, void *dst, int64_t ld, const void *src, int64_t inc_i,
                              int64_t inc_j) {
  gather_general<8>(m, n, static_cast<char *>(dst), ld, static_cast<const char *>(src), inc_i * 8, inc_j * 8);
}
void nuo_dft_scatter2d_c_plain(int64_t m, int64_t n, const void *src, int64_t ld, void *dst, int64_t inc_i,
                               int64_t inc_j) {
  scatter_general<8>(m, n, static_cast<const char *>(src), ld, static_cast<char *>(dst), inc_i * 8, inc_j * 8);
}
// Elements of 4 bytes have no blocked variant, so m and n reach the general routine unchecked.
void nuo_dft_gather2d_s(int64_t m, int64_t n, void *dst, int64_t ld, const void *src, int64_t inc_i, int64_t inc_j) {
  gather_general<4>(m, n, static_cast<char *>(dst), ld, static_cast<const char *>(src), inc_i * 4, inc_j * 4);
}
void nuo_dft_scatter2d_s(int64_t m, int64_t n, const void *src, int64_t ld, void *dst, int64_t inc_i, int64_t inc_j) {
  scatter_general<4>(m, n, static_cast<const char *>(src), ld, static_cast<char *>(dst), inc_i * 4, inc_j * 4);
}

// The d forms move 8-byte components and the s forms 4-byte ones; ld and both increments count
// components, not complex pairs.
void nuo_dft_split_gather_d(int64_t m, int64_t n, void *re_dst, void *im_dst, int64_t ld, const void *re_src,
                            const void *im_src, int64_t inc_i, int64_t inc_j) {
  split_gather<8>(m, n, re_dst, im_dst, ld, re_src, im_src, inc_i, inc_j);
}
void nuo_dft_split_scatter_d(int64_t m, int64_t n, const void *re_src, const void *im_src, int64_t ld, void *re_dst,
                             void *im_dst, int64_t inc_i, int64_t inc_j) {
  split_scatter<8>(m, n, re_src, im_src, ld, re_dst, im_dst, inc_i, inc_j);
}
void nuo_dft_split_gather_s(int64_t m, int64_t n, void *re_dst, void *im_dst, int64_t ld, const void *re_src,
                            const void *im_src, int64_t inc_i, int64_t inc_j) {
  split_gather<4>(m, n, re_dst, im_dst, ld, re_src, im_src, inc_i, inc_j);
}
void nuo_dft_split_scatter_s(int64_t m, int64_t n, const void *re_src, const void *im_src, int64_t ld, void *re_dst,
                             void *im_dst, int64_t inc_i, int64_t inc_j) {
  split_scatter<4>(m, n, re_src, im_src, ld, re_dst, im_dst, inc_i, inc_j);
}

// These copies depend on the element size alone, 4, 8 or 16 bytes, and never interpret the values.
void nuo_dft_copy_strided_s(const int64_t *n, const void *x, const int64_t *incx, void *y, const int64_t *incy) {
  copy_strided<4>(n, x, incx, y, incy);
}
void nuo_dft_copy_strided_c(const int64_t *n, const void *x, const int64_t *incx, void *y, const int64_t *incy) {
  copy_strided<8>(n, x, incx, y, incy);
}
void nuo_dft_copy_strided_z(const int64_t *n, const void *x, const int64_t *incx, void *y, const int64_t *incy) {
  copy_strided<16>(n, x, incx, y, incy);
}
// The increment counts complex elements although the factor is real. run_chunks_with relies on
// this when it passes the output stride of a descriptor.
void nuo_dft_scale_strided_cs(const int64_t *n, const float *alpha, void *x, const int64_t *incx) {
  scale_strided<float>(n, alpha, x, incx);
}
void nuo_dft_scale_strided_zd(const int64_t *n, const double *alpha, void *x, const int64_t *incx) {
  scale_strided<double>(n, alpha, x, incx);
}

}  // extern "C"
