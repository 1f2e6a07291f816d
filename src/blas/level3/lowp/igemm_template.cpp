// The integer multiply template: descriptor fill, set-up, blocking, pack-buffer
// allocation and placement, views, the scale callback, the pack callbacks, the
// kernel dispatch, the unbuffered computation and the partition routines,
// written once over an instance trait (16-bit or 8-bit).
//
// A multiply with alpha != 0 and k > 0 goes:
//  1. blocking (kb <= 256 depths, mb <= 4096 rows, nb <= 256 columns) and one
//     block of pack buffers; a 32-bit temporary when alpha != 1 or beta is
//     neither 0 nor 1;
//  2. per row block and depth block: B packed per column block, A packed in
//     panels of 16 rows during the first column block; the kernel dispatch
//     turns ao, bo and the C offsets into row and column corrections and runs
//     one micro-kernel per pair of packed blocks (overwriting on the first
//     depth block when beta is 0, else accumulating); the C offsets ride on the
//     last depth block;
//  3. with the temporary, the epilogue applies alpha, beta (round_sat) and then
//     the C offsets, wrapping;
//  4. when a buffer cannot be had, the unbuffered computation gives the same
//     bits: it forms the same wrapped sums, clamps the 8-bit pairs within the
//     same depth blocks, and ends with the same epilogue.
#include <cmath>
#include <cstring>

#include "blas/level3/lowp/igemm.h"
#include "service/service.h"

namespace {

// Alignment step for large pack areas: the buffer cases that use it over-allocate by more than two
// of these steps, so rounding the start up to the next 2 MiB boundary still leaves room for the
// data and the sums.
constexpr int64_t kMiB2 = int64_t(1) << 21;

// Both offsets and both operands are signed 16-bit here. The kernel's pair sums are exact modulo
// 2^32, so the unbuffered path needs no clamping and the way the depth is cut into blocks cannot
// change a result.
struct Inst16 {
  using TA = int16_t;
  using TB = int16_t;
  using TOff = int16_t;
  static constexpr int64_t es = 2;
  // Row padding of the 32-bit temporary, in elements: its leading dimension is the row count
  // rounded up to tround, plus tplus. For 112 rows that is 1024 + 256 = 1280 here, and 2048 + 512
  // = 2560 in the 8-bit instance.
  static constexpr int64_t tround = 1024, tplus = 256;
  static constexpr const char *name = "IGEM16";
  static constexpr bool clamp_pairs = false;
};
// A is signed and B unsigned, yet both offsets are read as signed bytes. Because pair sums
// saturate at 16 bits in the kernel, results depend on which depths are paired, so the paths that
// must agree have to cut the depth at the same places.
struct Inst8 {
  using TA = int8_t;
  using TB = uint8_t;
  using TOff = int8_t;
  static constexpr int64_t es = 1;
  static constexpr int64_t tround = 2048, tplus = 512;
  static constexpr const char *name = "IGEMM8";
  static constexpr bool clamp_pairs = true;
};

inline char *addr_of(const void *p) { return static_cast<char *>(const_cast<void *>(p)); }
// Keeps the low 32 bits, so a negative value maps to its two's complement pattern (-1 becomes
// 0xFFFFFFFF). Sums and products built from these have the bits of the wrapped signed result
// without signed overflow, which C++ leaves undefined.
inline uint32_t u32(int64_t v) { return uint32_t(uint64_t(v)); }
inline int32_t wrap(uint32_t v) { return int32_t(v); }
inline int32_t wadd(int32_t a, int32_t b) { return wrap(uint32_t(a) + uint32_t(b)); }

// Mirrors the signed 16-bit saturation of pmaddubsw. Two products of 255 * 127 add up to 64770 and
// come out as 32767; two of 255 * -128 add up to -65280 and come out as -32768.
int32_t clamp16(int32_t v) { return v > 32767 ? 32767 : (v < -32768 ? -32768 : v); }

}  // namespace

extern "C" {

// Meant for non-negative x. A step of 0 returns x unchanged, so a descriptor whose register blocks
// were zeroed can pass through the size calculations without a division by zero. Examples: (100,
// 16) gives 112, (112, 16) stays 112.
int64_t nuo_igemm_round_up(int64_t x, int64_t r) {
  if (r == 0) return x;
  const int64_t q = x / r;
  return q * r == x ? x : (q + 1) * r;
}

// Rounds to nearest with halves away from zero, then saturates: 2.5 becomes 3, -2.5 becomes -3,
// 2.4 becomes 2 and 3e9 becomes 2147483647. The limits are applied before the cast because
// converting an out-of-range double to int32_t is undefined. NaN gives INT32_MIN.
int32_t nuo_igemm_round_sat(double x) {
  constexpr double H = 2147483647.0, L = -2147483648.0;
  if (std::isnan(x)) return INT32_MIN;
  const double v = x >= 0 ? std::fmin(H, x + 0.5) : std::fmax(L, x - 0.5);
  return int32_t(v);  // truncation toward zero
}

// ---- Kernel descriptor --------------------------------------------------------------
void nuo_blas_igemm_kdesc_init(nuo_igemm_kernel_desc *d) {
  d->klass = d->scheme = d->loop_order = d->prepack = d->wide = 0;
  d->spare[0] = d->spare[1] = 0;
  d->mr = 16;
  d->nr = 2;
  d->ku = 1;
  d->word16 = 16;
  d->fill = nuo_blas_igemm_kdesc_fill;
}

// Returns 1 when the register blocks already had the required values and 0 when at least one had
// to be replaced; either way the descriptor is complete afterwards. Defaults put into scheme,
// klass and loop_order do not affect the result.
int32_t nuo_blas_igemm_kdesc_fill(nuo_igemm_kernel_desc *d) {
  int32_t result = 1;
  auto set = [&](int64_t &f, int64_t v) {
    if (f != v) {
      f = v;
      result = 0;
    }
  };
  // Scheme 16 zeroes the register blocks, and partition takes a block below 1 as the signal to
  // compute unbuffered. Other schemes are forced to 16 x 2 x 1, the tile the kernels and the
  // packed layout are built for.
  if (d->scheme == 16) {
    set(d->mr, 0);
    set(d->nr, 0);
    set(d->ku, 0);
    d->klass = 4;
  } else {
    set(d->mr, 16);
    set(d->nr, 2);
    set(d->ku, 1);
  }
  d->mr_r = nuo_igemm_round_up(d->mr, 16);
  d->nr_r = nuo_igemm_round_up(d->nr, 16);
  d->ku_r = nuo_igemm_round_up(d->ku, 16);
  if (d->scheme == 0) d->scheme = 2;
  if (d->klass == 0) d->klass = 2;
  if (d->loop_order == 0) d->loop_order = 4;
  return result;
}

// Maps the caller's selector to a scheme: 0 to 2, 1 to 4, 3 to 32, 5 to 16. Other values leave
// scheme at 0, which fill turns into 2. With selector 5 the result is 0, since init wrote 16 x 2 x
// 1 and fill replaces it with zeros.
int32_t nuo_blas_igemm_kdesc_preset(const nuo_igemm_args *args, nuo_igemm_kernel_desc *d) {
  nuo_blas_igemm_kdesc_init(d);
  switch (args->kernel_select) {
    case 0: d->scheme = 2; break;
    case 1: d->scheme = 4; break;
    case 3: d->scheme = 32; break;
    case 5: d->scheme = 16; break;
    default: break;
  }
  return d->fill(d);
}

// ---- Address and offset functions ----------------------------------------------------
char *nuo_blas_igemm_addr_n(int64_t i, int64_t j, const nuo_igemm_operand *op) {
  return op->base + (i + j * op->ld) * op->esize;
}
char *nuo_blas_igemm_addr_t(int64_t i, int64_t j, const nuo_igemm_operand *op) {
  return op->base + (j + i * op->ld) * op->esize;
}
// For a panel, i is the depth and j the line. With w4 = 1 line j starts j * rows elements in,
// which matches the packed layout at panel starts: rows = 150 and j = 32 give element 4800. The
// address depends on rows, so rows must hold the current depth count before this is called.
char *nuo_blas_igemm_addr_panel(int64_t i, int64_t j, const nuo_igemm_operand *op) {
  return op->base + (i * op->w5 + j * nuo_igemm_round_up(op->rows, op->w4)) * op->esize;
}
// The three offset functions differ in what moves the pointer: nothing for a single value, the row
// for a column of offsets, the column for a row of offsets. A view calls the one stored in its
// operand, so entry 0 of the view's offsets belongs to its first row or column.
char *nuo_blas_igemm_offset_one(int64_t, int64_t, const nuo_igemm_operand *op) {
  return op->offset;
}
char *nuo_blas_igemm_offset_row(int64_t i, int64_t, const nuo_igemm_operand *op) {
  return op->offset + i * op->esize;
}
char *nuo_blas_igemm_offset_col(int64_t, int64_t j, const nuo_igemm_operand *op) {
  return op->offset + j * op->esize;
}

// Copies the whole record and then moves the pointers, keeping ld, esize and the function
// pointers. Since the new base and offset are relative to src, a view of a view works too, which
// the slicing in the kernel dispatch relies on. Sums hold one entry per column, hence the step by
// c0. No elements are copied, so the view lives only as long as the source's storage.
void nuo_blas_igemm_view(int64_t r0, int64_t rows, int64_t c0, int64_t cols,
                         const nuo_igemm_operand *src, nuo_igemm_operand *dst) {
  *dst = *src;
  dst->rows = rows;
  dst->cols = cols;
  dst->base = src->addr(r0, c0, src);
  if (dst->offset != nullptr && src->offset_fn != nullptr)
    dst->offset = src->offset_fn(r0, c0, src);
  if (dst->sums != nullptr) dst->sums = src->sums + c0;
}

// ---- Pack buffers --------------------------------------------------------------------
namespace {
inline char *round_addr(const void *p, int64_t r) {
  const uintptr_t u = reinterpret_cast<uintptr_t>(p);
  return reinterpret_cast<char *>((u + uintptr_t(r) - 1) / uintptr_t(r) * uintptr_t(r));
}
}  // namespace

// Returns 1 only for an unknown buffer case. A failed allocation also returns 0 and is reported
// through a null block, so callers must test block, not the result.
int32_t nuo_blas_igemm_buffers_alloc(nuo_igemm_blocking *b) {
  const int64_t kb = b->kb, mb = b->mb, nb = b->nb, aes = b->abuf.esize, bes = b->bbuf.esize;
  int64_t bytes;
  switch (b->buffer_case) {
    case 1: bytes = (kb * aes + 4) * mb + 4204160; break;
    case 2: bytes = (kb * bes + 4) * nb + 17152; break;
    // One block holds B, A, the sums of A and the sums of B, in that order; the constant covers
    // the gaps and alignment steps. With 2-byte elements and kb = 128, mb = 112, nb = 24 the
    // request is 34816 bytes of data, 544 of sums and 4221312 of slack, 4256672 in total.
    case 3: bytes = (mb * aes + nb * bes) * kb + 4 * (mb + nb) + 4221312; break;
    case 4: bytes = ((kb * bes + 4) * nb + 17152) * b->copies + 4194304; break;
    default: return 1;
  }
  b->block = nuo_serv_scratch_malloc(bytes, 128);
  if (b->block == nullptr) return 0;
  char *p = static_cast<char *>(b->block);
  switch (b->buffer_case) {
    case 1: {
      char *a = round_addr(p, kMiB2);
      b->abuf.base = a + 1664;
      b->abuf.sums = reinterpret_cast<int32_t *>(round_addr(a + 1664 + mb * kb * aes, 4096));
      break;
    }
    case 2: {
      char *q = round_addr(p, 4096);
      b->bbuf.base = q + 768;
      b->bbuf.sums = reinterpret_cast<int32_t *>(round_addr(q + 768 + kb * nb * bes, 4096));
      break;
    }
    // Each start is computed from the end of the area before it, so the order of these lines fixes
    // the layout and a larger area must be matched in the byte count above. Only the sums of A
    // need mb entries reserved before the sums of B begin.
    case 3: {
      char *q = round_addr(p, 4096);
      b->bbuf.base = q + 768;
      char *a = round_addr(q + 768 + kb * nb * bes, kMiB2);
      b->abuf.base = a + 1664;
      b->abuf.sums = reinterpret_cast<int32_t *>(round_addr(a + 1664 + kb * mb * aes, 4096));
      b->bbuf.sums = reinterpret_cast<int32_t *>(round_addr(b->abuf.sums + mb, 4096));
      break;
    }
    case 4: {
      char *q = round_addr(p, kMiB2);
      b->bbuf.base = q;
      b->bbuf.sums =
          reinterpret_cast<int32_t *>(round_addr(q + (kb * nb + 768) * b->copies * bes, 4096));
      break;
    }
  }
  return 0;
}

// Takes the address of the pointer so that it can be cleared after the free, which lets the owner
// see that the block is gone.
void nuo_blas_igemm_buffers_release(void **block) {
  nuo_serv_scratch_free(*block);
  *block = nullptr;
}

}  // extern "C"

// ---- Instance templates --------------------------------------------------------------
namespace {

// Besides returning the size, cases 1 and 2 record the alignment and case 3 clears both panel
// bases, so the call changes the record. A size of 0 means no buffer is placed for that case.
template <class I>
int64_t prepack_bytes(nuo_igemm_blocking *b) {
  const int64_t kb = b->kb, mb = b->mb, nb = b->nb, aes = b->abuf.esize, bes = b->bbuf.esize;
  switch (b->buffer_case) {
    case 1:
      b->a_align = 4096;
      return ((kb * aes + 4) * mb + 18048) * b->copies + 4194432;
    case 2:
      b->b_align = 4096;
      return ((kb * bes + 4) * nb + 17152) * b->copies + 4194432;
    case 3:
      b->abuf.base = b->bbuf.base = nullptr;
      return 0;
    case 4: return (kb * bes + 4) * nb + 6300544;
    case 5: return (kb * aes + 4) * mb + 6301440;
    default: return 0;
  }
}

// Places the panels inside memory the caller supplies, which must be at least as large as the size
// routine reports for the same record. block is set to the 128-aligned address, which can lie
// above pv, so it is not necessarily the pointer to free.
template <class I>
int32_t prepack_place(void *pv, nuo_igemm_blocking *b) {
  char *p = round_addr(pv, 128);
  b->block = p;
  const int64_t kb = b->kb, mb = b->mb, nb = b->nb;
  switch (b->buffer_case) {
    case 1: {
      char *a = round_addr(p, kMiB2);
      b->a_align = 4096;
      b->abuf.base = a;
      b->abuf.sums = reinterpret_cast<int32_t *>(
          round_addr(a + (kb * mb + 1664) * b->copies * b->abuf.esize, 4096));
      return 0;
    }
    case 2: {
      char *q = round_addr(p, kMiB2);
      b->b_align = 4096;
      b->bbuf.base = q;
      b->bbuf.sums = reinterpret_cast<int32_t *>(
          round_addr(q + (kb * nb + 768) * b->copies * b->bbuf.esize, 4096));
      return 0;
    }
    case 3: b->abuf.base = b->bbuf.base = nullptr; return 0;
    case 4:
    // The header sits at the start of the block and the data at least 8192 bytes later, past a 2
    // MiB boundary. header[0] stores the distance from header to data in elements of the instance,
    // not bytes: a distance of 2097920 bytes is stored as 1048960 for the 16-bit instance.
    case 5: {
      b->header = reinterpret_cast<int64_t *>(p);
      char *d = round_addr(p + 8192, kMiB2) + (b->buffer_case == 4 ? 768 : 1664);
      (b->buffer_case == 4 ? b->bbuf : b->abuf).base = d;
      b->header[0] = (d - p) / I::es;
      return 0;
    }
    default: return 1;
  }
}

// Runs size, allocation and placement in that order through the record's own function pointers. As
// with the plain buffers, a failed allocation returns 0 with a null block. Case 3 allocates
// nothing and leaves both bases null, which partition answers with the unbuffered computation.
template <class I>
int32_t prepack_alloc(nuo_igemm_blocking *b) {
  const int64_t bytes = b->size(b);
  const int32_t c = b->buffer_case;
  if (c == 3) {
    b->abuf.base = b->bbuf.base = nullptr;
    return 0;
  }
  if (c < 1 || c > 5) return 1;
  if (c == 1) b->a_align = 4096;
  if (c == 2) b->b_align = 4096;
  void *raw = nuo_serv_scratch_malloc(bytes, 128);
  b->block = raw;
  if (raw == nullptr) return 0;
  b->place(raw, b);
  // The placement keeps the 128-aligned address; the release needs the raw one.
  b->block = raw;
  // Done after placement because place is what sets header. The block sizes are stored next to the
  // data, so they travel with the packed panel.
  if (c == 4 || c == 5) {
    b->header[1] = b->mb;
    b->header[2] = b->nb;
    b->header[3] = b->kb;
    b->header[10] = 0;
    b->header[11] = -1;
  }
  return 0;
}

template <class I>
void blocking(const nuo_igemm_operand *a, const nuo_igemm_operand *bop,
              const nuo_igemm_kernel_desc *d, nuo_igemm_blocking *b) {
  const int64_t m = a->rows, k = a->cols, n = bop->cols, mr = d->mr, nr = d->nr, ku = d->ku;
  b->block = nullptr;
  b->header = nullptr;
  b->release = nuo_blas_igemm_buffers_release;
  if (d->prepack == 2) {
    b->allocate = prepack_alloc<I>;
    b->size = prepack_bytes<I>;
    b->place = prepack_place<I>;
  } else {
    b->allocate = nuo_blas_igemm_buffers_alloc;
    b->place = nullptr;
  }
  // Scheme 4 brings its own packed A, so only a B buffer is laid out (case 2); other schemes get
  // both panels in one block (case 3).
  b->buffer_case = d->scheme == 4 ? 2 : 3;
  int64_t kb;
  // A depth between 257 and 511 is halved instead of leaving a short second block: k = 300 gives
  // 150 and 150, where a fixed 256 would give 256 and 44. Short depths still reserve 128. This
  // choice has to stay equal to depth_block, or the 8-bit paths would pair different depths.
  if (k <= 256) {
    kb = nuo_igemm_round_up(k, ku);
    if (kb < 128) kb = 128;
  } else if (k < 512) {
    kb = nuo_igemm_round_up((k + 1) / 2, ku);
  } else {
    kb = 256;
  }
  // The maximum with mr and nr keeps at least one register block, and the rounding keeps row
  // blocks multiples of 16 and column blocks multiples of 2, which the packed layout needs at
  // block borders. m = 100 gives mb = 112 and m = 10000 gives 4096; n = 5 gives nb = 6. Depths
  // below 48 use at most 24 columns.
  const int64_t mb = nuo_igemm_round_up(std::min(std::max(m, mr), int64_t(4096)), mr);
  const int64_t L = k < 48 ? 24 : 256;
  const int64_t nb = nuo_igemm_round_up(std::min(std::max(n, nr), L), nr);
  const int64_t kbr = nuo_igemm_round_up(kb, ku);
  b->mb = mb;
  b->nb = nb;
  b->kb = kb;
  const int64_t pes = (sizeof(typename I::TA) == 1 && d->wide == 0) ? 1 : 2;
  // Clearing the record leaves base and sums null until allocation sets them, which later code
  // uses to tell whether a buffer exists. The offset pointer is taken over from the source
  // operand, and through it the kernel dispatch reads ao and bo.
  auto fill = [&](nuo_igemm_panel &p, int64_t cols, int64_t r, const nuo_igemm_operand *src) {
    std::memset(&p, 0, sizeof p);
    p.rows = kb;
    p.cols = cols;
    p.ld = r * kbr;
    p.w4 = ku;
    p.w5 = r;
    p.w6 = kbr;
    p.esize = pes;
    p.flags = 128;
    p.addr = nuo_blas_igemm_addr_panel;
    p.offset = src->offset;
    p.offset_fn = src->offset_fn;
  };
  fill(b->abuf, mb, mr, a);
  fill(b->bbuf, nb, nr, bop);
  b->a_data_off = 1664;
  b->a_align = kMiB2;
  b->b_data_off = 768;
  b->b_align = 4096;
  b->copies = 1;
}

// ---- Scale callback: C := round_sat(float(C)*beta) [+ offset] ------------------------
template <class I>
void scale(const nuo_igemm_operand *c, const nuo_igemm_scale_rec *s, int32_t code) {
  const float beta = s->beta;
  const bool offs = code != 3 && c->offset_fn != nullptr;
  const int64_t m = c->rows, n = c->cols;
  for (int64_t j = 0; j < n; ++j) {
    int32_t *col = reinterpret_cast<int32_t *>(c->addr(0, j, c));  // column-addressed
    for (int64_t i = 0; i < m; ++i) {
      int32_t v = col[i];
      // Skipping beta = 1 is needed for exactness: a float holds 24 significant bits, so 16777217
      // would come back as 16777216. For other values the product is formed in float and only then
      // widened for rounding.
      if (beta != 1.0f) v = nuo_igemm_round_sat(double(float(v) * beta));
      if (offs) v = wadd(v, *reinterpret_cast<const int32_t *>(c->offset_fn(i, j, c)));
      col[i] = v;
    }
  }
}

// ---- Pack callbacks ------------------------------------------------------------------
template <class I, bool IsA, nuo_igemm_pack_fn Plain, nuo_igemm_pack_fn WithSums>
void pack_cb(const nuo_igemm_operand *src, nuo_igemm_panel *dst, const float *scale_addr,
             const int64_t *pos, const void *other) {
  // In a packed panel rows means depths and cols means lines for both operands, so A's dimensions
  // are exchanged and B's are not. The dispatch takes its depth count from A's panel, so it
  // depends on these fields being set.
  if (IsA) {
    dst->rows = src->cols;
    dst->cols = src->rows;
  } else {
    dst->rows = src->rows;
    dst->cols = src->cols;
  }
  // The offset passed in belongs to the other operand: sums of A are needed only as bo * sum(A),
  // sums of B only as ao * sum(B). With a zero offset the sums array keeps its old contents, and
  // the dispatch tests the same offset before reading it.
  const bool sums = *static_cast<const typename I::TOff *>(other) != 0;
  (sums ? WithSums : Plain)(&dst->rows, &dst->cols, src->base, &src->ld, scale_addr, dst->base,
                            &dst->ld, pos, dst->sums);
}

// ---- Kernel dispatch -----------------------------------------------------------------
template <class I>
struct Kernels;
template <>
struct Kernels<Inst16> {
  // [accumulate][row][col]
  static constexpr nuo_igemm_kernel_fn table[2][2][2] = {
      {{nuo_blas_igemm16_kernel_set, nuo_blas_igemm16_kernel_set_c},
       {nuo_blas_igemm16_kernel_set_r, nuo_blas_igemm16_kernel_set_rc}},
      {{nuo_blas_igemm16_kernel_acc, nuo_blas_igemm16_kernel_acc_c},
       {nuo_blas_igemm16_kernel_acc_r, nuo_blas_igemm16_kernel_acc_rc}}};
};
template <>
struct Kernels<Inst8> {
  static constexpr nuo_igemm_kernel_fn table[2][2][2] = {
      {{nuo_blas_igemm8_kernel_set, nuo_blas_igemm8_kernel_set_c},
       {nuo_blas_igemm8_kernel_set_r, nuo_blas_igemm8_kernel_set_rc}},
      {{nuo_blas_igemm8_kernel_acc, nuo_blas_igemm8_kernel_acc_c},
       {nuo_blas_igemm8_kernel_acc_r, nuo_blas_igemm8_kernel_acc_rc}}};
};

// Correction arrays live on the stack up to this many entries; the
// partition routines never pass more (mb <= 4096, nb <= 256).
constexpr int64_t kMaxCorr = 4096;

// Expands the sum of (a + ao) * (b + bo) into a*b, bo * sum(A) per row, ao * sum(B) per column and
// the constant ao * bo * k. The kernel adds the last three as vectors. Size comes from C's view
// and depth from A's panel, so a short last block needs no special case.
template <class I>
void kernel_dispatch(const float *one, const nuo_igemm_panel *a, const nuo_igemm_panel *b,
                     const float *beta, const nuo_igemm_operand *c, const int32_t *,
                     const int32_t *code_addr) {
  const int64_t m = c->rows, n = c->cols, k = a->rows;
  if (m < 1 || n < 1) return;
  if (m > kMaxCorr || n > kMaxCorr) {
    // Longer than the correction arrays (only a caller's prepared A does
    // this): cut into slices; a slice of A starting at a multiple of 16 rows
    // is the packed layout of those rows, and B's column panels are pairs.
    for (int64_t i0 = 0; i0 < m; i0 += kMaxCorr)
      for (int64_t j0 = 0; j0 < n; j0 += kMaxCorr) {
        // The first element of row i0 in packed A is i0 * k, and likewise for B, because panels
        // have no padding. Sums advance with the lines and the C view moves its offsets itself.
        // Slices have at most 4096 lines, so the nested call does not slice again.
        nuo_igemm_panel as = *a, bs = *b;
        as.cols = std::min(kMaxCorr, m - i0);
        as.base = a->base + i0 * k * a->esize;
        if (as.sums != nullptr) as.sums += i0;
        bs.cols = std::min(kMaxCorr, n - j0);
        bs.base = b->base + j0 * k * b->esize;
        if (bs.sums != nullptr) bs.sums += j0;
        nuo_igemm_operand cs;
        nuo_blas_igemm_view(i0, as.cols, j0, bs.cols, c, &cs);
        kernel_dispatch<I>(one, &as, &bs, beta, &cs, nullptr, code_addr);
      }
    return;
  }
  const int32_t ao = *reinterpret_cast<const typename I::TOff *>(a->offset);
  const int32_t bo = *reinterpret_cast<const typename I::TOff *>(b->offset);
  // Without an offset function the caller's code is ignored and 3 is used, so co is not read in
  // that case.
  const int32_t code = c->offset_fn != nullptr ? *code_addr : 3;
  const int32_t *co = reinterpret_cast<const int32_t *>(c->offset);
  const int32_t cfix = code == 0 ? co[0] : 0;
  bool use_row = (bo != 0 && a->sums != nullptr) || code == 2;
  bool use_col = (ao != 0 && b->sums != nullptr) || code == 1;
  const bool constant = (ao != 0 && bo != 0) || (code == 0 && cfix != 0);
  // A constant needs some vector to travel in. When neither is in use the shorter one is chosen:
  // the column vector for m > n, otherwise the row vector.
  if (constant && !use_row && !use_col) (m > n ? use_col : use_row) = true;
  alignas(16) int32_t rowc[kMaxCorr], colc[kMaxCorr];
  if (use_row) {
    for (int64_t i = 0; i < m; ++i) rowc[i] = 0;
    if (code == 2)
      for (int64_t i = 0; i < m; ++i) rowc[i] = wadd(rowc[i], co[i]);
    if (bo != 0 && a->sums != nullptr)
      for (int64_t i = 0; i < m; ++i) rowc[i] = wrap(u32(rowc[i]) + u32(bo) * u32(a->sums[i]));
  }
  if (use_col) {
    for (int64_t j = 0; j < n; ++j) colc[j] = 0;
    if (code == 1)
      for (int64_t j = 0; j < n; ++j) colc[j] = wadd(colc[j], co[j]);
    if (ao != 0 && b->sums != nullptr)
      for (int64_t j = 0; j < n; ++j) colc[j] = wrap(u32(colc[j]) + u32(ao) * u32(b->sums[j]));
  }
  // The constant covers this call's depths only; over blocks of 256, 256 and 88 the parts add up
  // to the value for k = 600. With ao = 3, bo = -2 and k = 10 it is -60. It goes into one vector,
  // rows first, since adding it to both would count it twice in each element.
  uint32_t cst = 0;
  if (code == 0) cst += u32(cfix);
  if (ao != 0 && bo != 0) cst += u32(int64_t(int32_t(u32(ao) * u32(bo))) * k);
  if (cst != 0) {
    if (use_row)
      for (int64_t i = 0; i < m; ++i) rowc[i] = wrap(u32(rowc[i]) + cst);
    else
      for (int64_t j = 0; j < n; ++j) colc[j] = wrap(u32(colc[j]) + cst);
  }
  // beta selects overwrite or accumulate and is not multiplied in here, so callers pass 0 or 1 and
  // do other scaling in the epilogue. A vector that is not in use stays uninitialised, and the
  // table picks a kernel that does not read it.
  const bool acc = *beta != 0.0f;  // NaN accumulates
  const nuo_igemm_kernel_fn f = Kernels<I>::table[acc][use_row][use_col];
  f(&m, &n, &k, one, a->base, b->base, reinterpret_cast<int32_t *>(c->base), &c->ld, rowc, colc);
}

// ---- The temporary's epilogue: C := alpha*T + beta*C, then + co ----------------------
void epilogue(const int32_t *t, int64_t ldt, int64_t mcur, int64_t ncur, int64_t i0, int64_t j0,
              float alpha_f, float beta_f, int32_t code, const nuo_igemm_operand *c) {
  const double alpha = alpha_f, beta = beta_f;
  const bool offs = c->offset_fn != nullptr && code >= 0 && code <= 2;
  const int32_t *co = reinterpret_cast<const int32_t *>(c->offset);
  // For alpha = -1 and beta = 0 the value is negated with wrapping and no rounding, so -2147483648
  // stays as it is, where the general formula would saturate to 2147483647. With beta = 0 the old
  // C is not read.
  const int form = alpha == 1.0 ? 0 : alpha == -1.0 ? 1 : 2;
  const bool b0 = beta == 0.0;
  for (int64_t j = 0; j < ncur; ++j) {
    // C is column-addressed: a column's elements are adjacent.
    int32_t *col = reinterpret_cast<int32_t *>(c->addr(i0, j0 + j, c));
    const int32_t *tc = t + j * ldt;
    for (int64_t i = 0; i < mcur; ++i) {
      const int32_t tv = tc[i];
      int32_t v;
      if (form == 0)
        v = b0 ? tv : nuo_igemm_round_sat(beta * double(col[i]) + double(tv));
      else if (form == 1)
        v = b0 ? wrap(0u - uint32_t(tv)) : nuo_igemm_round_sat(beta * double(col[i]) - double(tv));
      else
        v = b0 ? nuo_igemm_round_sat(alpha * double(tv))
               : nuo_igemm_round_sat(beta * double(col[i]) + alpha * double(tv));
      if (offs) v = wadd(v, code == 1 ? co[j0 + j] : code == 2 ? co[i0 + i] : co[0]);
      col[i] = v;
    }
  }
}

// Depth block size of the blocking set-up (depth unroll 1).
int64_t depth_block(int64_t k) {
  if (k <= 256) return k < 128 ? 128 : k;
  if (k < 512) return (k + 1) / 2;
  return 256;
}

// ---- Unbuffered computation ----------------------------------------------------------
// The sums the blocked path forms, element by element: per depth block of the
// blocking set-up, the products of the stored values (8-bit: adjacent pairs
// from the block's first depth clamped to 16 bits, an unpaired last depth
// not), plus bo*sum(A) + ao*sum(B) + ao*bo*k, all wrapping; then the scaling
// of the blocked path and the C offsets after it.
template <class I>
void reference(const nuo_igemm_args *args, const nuo_igemm_operand *a,
               const nuo_igemm_operand *b, const nuo_igemm_operand *c) {
  const int64_t m = c->rows, n = c->cols, k = a->cols;
  if (m < 1 || n < 1) return;
  const int32_t ao = *static_cast<const typename I::TOff *>(args->ao);
  const int32_t bo = *static_cast<const typename I::TOff *>(args->bo);
  const float alpha = args->alpha, beta = args->beta;
  const int32_t code = c->offset_fn != nullptr ? args->offsetc_code : 3;
  // Neither A nor B is read here. The blocked path takes the same early exit, so both give the
  // same C for an empty depth or a zero alpha.
  if (k < 1 || alpha == 0.0f) {  // C := beta*C + co, as the blocked path gives
    const nuo_igemm_scale_rec sr{beta, code, 1.0f};
    scale<I>(c, &sr, code);
    return;
  }
  const bool temp = !(alpha == 1.0f && (beta == 1.0f || beta == 0.0f));
  const int64_t kb = depth_block(k);
  auto A = [&](int64_t i, int64_t p) {
    return int32_t(*reinterpret_cast<const typename I::TA *>(a->addr(i, p, a)));
  };
  auto B = [&](int64_t p, int64_t j) {
    return int32_t(*reinterpret_cast<const typename I::TB *>(b->addr(p, j, b)));
  };
  const int32_t *co = reinterpret_cast<const int32_t *>(c->offset);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < m; ++i) {
      uint32_t s = 0;
      for (int64_t p0 = 0; p0 < k; p0 += kb) {
        const int64_t kcur = std::min(kb, k - p0);
        int64_t p = 0;
        // Pairs start afresh at each block's first depth, as the kernels restart with every packed
        // block. An unpaired last product needs no clamp: a signed byte times an unsigned one lies
        // between -32640 and 32385.
        if (I::clamp_pairs)
          for (; p + 1 < kcur; p += 2)
            s += u32(clamp16(A(i, p0 + p) * B(p0 + p, j) + A(i, p0 + p + 1) * B(p0 + p + 1, j)));
        for (; p < kcur; ++p) s += u32(A(i, p0 + p)) * u32(B(p0 + p, j));
      }
      // The offset terms run over the whole depth at once instead of per block. That is equivalent
      // because they are not clamped and addition modulo 2^32 does not depend on order.
      if (bo != 0)
        for (int64_t p = 0; p < k; ++p) s += u32(bo) * u32(A(i, p));
      if (ao != 0)
        for (int64_t p = 0; p < k; ++p) s += u32(ao) * u32(B(p, j));
      s += u32(int64_t(int32_t(u32(ao) * u32(bo))) * k);
      int32_t *e = reinterpret_cast<int32_t *>(c->addr(i, j, c));
      if (!temp) {
        int32_t v = wrap(s + (beta == 0.0f ? 0u : u32(*e)));
        if (code >= 0 && code <= 2) v = wadd(v, code == 1 ? co[j] : code == 2 ? co[i] : co[0]);
        *e = v;
      } else {
        const int32_t t = wrap(s);
        // Hands the single sum to the epilogue as a 1 x 1 temporary, with i and j as the block
        // position, so rounding, saturation and offset lookup are the same code the blocked path
        // uses.
        epilogue(&t, 1, 1, 1, i, j, alpha, beta, code, c);
      }
    }
}

// ---- Partition routines --------------------------------------------------------------
struct Temp {
  int32_t *t = nullptr;
  int64_t ldt = 0;
};

// Works on a copy of the blocking record, then checks that all buffers exist before writing to C.
// That order matters: every fallback here still finds the original C, on which beta can be applied
// once.
template <class I>
int32_t partition(const nuo_igemm_args *args, nuo_igemm_operand *a, nuo_igemm_operand *b,
                  nuo_igemm_operand *c, const nuo_igemm_blocking *given,
                  const nuo_igemm_desc *desc) {
  if (args->kind == 1 || args->kind == 2) {
    if (args->words[0] != 0) {
      std::swap(a, b);
    } else {
      a->flags |= 2;
      a->addr = nuo_blas_igemm_addr_t;
    }
  }
  const int64_t m = c->rows, n = c->cols, k = a->cols;
  if (m < 1 || n < 1) return 0;
  const float alpha = args->alpha, beta = args->beta;
  nuo_igemm_scale_rec sr{beta, 3, 1.0f};
  if (k == 0 || alpha == 0.0f) {
    desc->scale(c, &sr, args->offsetc_code);
    return 0;
  }
  // A descriptor without register blocks cannot be blocked: compute unbuffered.
  if (desc->kdesc.mr < 1 || desc->kdesc.nr < 1 || desc->kdesc.ku < 1) {
    desc->fallback(args, a, b, c);
    return 0;
  }
  nuo_igemm_blocking blk;
  if (given != nullptr)
    blk = *given;
  else
    blocking<I>(a, b, &desc->kdesc, &blk);
  void *const given_block = blk.block;
  blk.allocate(&blk);
  // A block that this call's allocation obtained is released here, also for a
  // copied record (its owner keeps only the block it passed in).
  const bool own = blk.block != nullptr && (given == nullptr || blk.block != given_block);
  auto release = [&] {
    if (own) blk.release(&blk.block);
  };
  // Covers a failed allocation as well as a buffer case that sets up only one of the panels. The
  // block is released before the fallback, which does not use it.
  if (nuo_serv_check_alloc(blk.block, desc->name) || blk.abuf.base == nullptr ||
      blk.bbuf.base == nullptr) {
    release();
    desc->fallback(args, a, b, c);
    return 0;
  }
  const int64_t mb = blk.mb, nb = blk.nb, kb = blk.kb, mr = desc->kdesc.mr;
  const bool need_temp = !(alpha == 1.0f && (beta == 1.0f || beta == 0.0f));
  Temp tmp;
  if (need_temp) {
    // The temporary spans mb rows but all n columns, because the epilogue runs after every column
    // and depth block of a row block has been summed. ldt counts 32-bit elements, hence the factor
    // 4 in the byte size.
    tmp.ldt = nuo_igemm_round_up(mb, I::tround) + I::tplus;
    tmp.t = static_cast<int32_t *>(nuo_serv_scratch_malloc(4 * n * tmp.ldt, 4096));
    if (nuo_serv_check_alloc(tmp.t, desc->name)) {
      release();
      desc->fallback(args, a, b, c);
      return 0;
    }
  }
  nuo_igemm_operand top{};
  if (need_temp) {
    top.base = reinterpret_cast<char *>(tmp.t);
    top.rows = mb;
    top.cols = n;
    top.ld = tmp.ldt;
    top.w6 = mb;
    top.esize = 4;
    top.addr = nuo_blas_igemm_addr_n;
  }
  const void *ao = args->ao, *bo = args->bo;
  const int32_t offcode = args->offsetc_code;
  const char *co = c->offset;
  auto co_addr = [&](int64_t i, int64_t j0) -> const int32_t * {
    if (c->offset_fn == nullptr) return nullptr;
    switch (offcode) {
      case 0: return reinterpret_cast<const int32_t *>(co);
      case 1: return reinterpret_cast<const int32_t *>(co) + j0;
      case 2: return reinterpret_cast<const int32_t *>(co) + i;
      default: return nullptr;
    }
  };
  const float zero = 0.0f;
  const int32_t code3 = 3;
  // For k = 600 with kb = 256 the blocks start at 0, 256 and 512: beta goes with the first, 1 with
  // the others, and the offset code with the block at 512. Applying either in every block would
  // scale partial sums or add the offsets three times.
  auto set_depth = [&](int64_t p0, int64_t kcur) {
    sr.beta = p0 == 0 ? beta : 1.0f;
    sr.code = p0 + kcur == k ? offcode : 3;
  };
  int32_t order = desc->kdesc.loop_order;
  // Orders other than 4 write C directly and are exact only for alpha = 1 and
  // beta 0 or 1; other scalars, and unknown orders, take order 4.
  if (need_temp || (order != 32 && order != 64 && order != 128)) order = 4;

  // Order 4 (and 32, which only moves the depth loop outside the row loop).
  auto row_block_depth = [&](int64_t i0, int64_t mcur, int64_t p0, int64_t kcur, bool to_temp) {
    set_depth(p0, kcur);
    nuo_igemm_panel av = blk.abuf, bv = blk.bbuf;
    av.rows = kcur;
    av.cols = mcur;
    int64_t packed_upto = 0;
    for (int64_t j0 = 0; j0 < n; j0 += nb) {
      const int64_t ncur = std::min(nb, n - j0);
      nuo_igemm_operand bsrc;
      nuo_blas_igemm_view(p0, kcur, j0, ncur, b, &bsrc);
      bv = blk.bbuf;
      bv.rows = kcur;
      bv.cols = ncur;
      const int64_t posb = p0 - j0;
      desc->pack_b(&bsrc, &bv, &sr.one, &posb, ao);
      for (int64_t i = i0; i < i0 + mcur;) {
        // When one column block covers all of n, a panel of A is used once, so each new panel
        // overwrites slot 0 and the buffer stays small in cache. Otherwise panels are kept side by
        // side for the later column blocks.
        const int64_t slot = ncur >= n ? 0 : i - i0;
        int64_t h;
        // True during the first column block, where A is packed and multiplied 16 rows at a time.
        // Afterwards packed_upto is i0 + mcur, so the other branch takes the whole row block in
        // one kernel call. The panels line up because slot is a multiple of 16 and rows is set
        // before addr is asked for the position.
        if (packed_upto <= i) {
          h = std::min(mr, i0 + mcur - i);
          nuo_igemm_operand asrc;
          nuo_blas_igemm_view(i, h, p0, kcur, a, &asrc);
          av = blk.abuf;
          av.rows = kcur;
          av.cols = h;
          av.base = av.addr(0, slot, &av);
          if (av.offset_fn != nullptr) av.offset = av.offset_fn(0, slot, &av);
          av.sums = blk.abuf.sums + slot;
          const int64_t posa = p0 - i;
          desc->pack_a(&asrc, &av, &args->alpha, &posa, bo);
          packed_upto = i + h;
        } else {
          h = mcur;
          av = blk.abuf;
          av.rows = kcur;
          av.cols = mcur;
        }
        av.cols = h;
        nuo_igemm_operand target;
        if (to_temp) {
          // The first depth block overwrites T, so it needs no clearing, and later ones
          // accumulate. Code 3 holds the C offsets back, since they must be added after alpha and
          // beta.
          nuo_blas_igemm_view(i - i0, h, j0, ncur, &top, &target);
          desc->kernel(&sr.one, &av, &bv, p0 == 0 ? &zero : &sr.one, &target, co_addr(i, j0),
                       &code3);
        } else {
          nuo_blas_igemm_view(i, h, j0, ncur, c, &target);
          desc->kernel(&sr.one, &av, &bv, &sr.beta, &target, co_addr(i, j0), &sr.code);
        }
        i += h;
      }
    }
  };

  if (order == 4) {
    // The row loop has to be outermost when T is used: T holds one row block, and the epilogue
    // must empty it before the next one overwrites it.
    for (int64_t i0 = 0; i0 < m; i0 += mb) {
      const int64_t mcur = std::min(mb, m - i0);
      for (int64_t p0 = 0; p0 < k; p0 += kb) row_block_depth(i0, mcur, p0, std::min(kb, k - p0), need_temp);
      if (need_temp) epilogue(tmp.t, tmp.ldt, mcur, n, i0, 0, alpha, beta, offcode, c);
    }
  } else if (order == 32) {
    // Moving the depth loop outside is possible because C itself holds the partial sums. Each row
    // block still sees p0 = 0 once, so beta is applied once to every element.
    for (int64_t p0 = 0; p0 < k; p0 += kb)
      for (int64_t i0 = 0; i0 < m; i0 += mb) row_block_depth(i0, std::min(mb, m - i0), p0, std::min(kb, k - p0), false);
  } else {
    // Orders 64 and 128: whole blocks of A packed at once, one kernel call per
    // (row block, column block).
    for (int64_t p0 = 0; p0 < k; p0 += kb) {
      const int64_t kcur = std::min(kb, k - p0);
      set_depth(p0, kcur);
      // The panel's rows and cols are filled in by the pack callback, so packing has to come
      // before the kernel call that reads the depth from it.
      auto pack_a_block = [&](int64_t i0, int64_t mcur, nuo_igemm_panel *av) {
        nuo_igemm_operand asrc;
        nuo_blas_igemm_view(i0, mcur, p0, kcur, a, &asrc);
        *av = blk.abuf;
        const int64_t posa = p0 - i0;
        desc->pack_a(&asrc, av, &args->alpha, &posa, bo);
      };
      auto pack_b_block = [&](int64_t j0, int64_t ncur, nuo_igemm_panel *bv) {
        nuo_igemm_operand bsrc;
        nuo_blas_igemm_view(p0, kcur, j0, ncur, b, &bsrc);
        *bv = blk.bbuf;
        const int64_t posb = p0 - j0;
        desc->pack_b(&bsrc, bv, &sr.one, &posb, ao);
      };
      auto run = [&](int64_t i0, int64_t mcur, int64_t j0, int64_t ncur,
                     const nuo_igemm_panel *av, const nuo_igemm_panel *bv) {
        nuo_igemm_operand target;
        nuo_blas_igemm_view(i0, mcur, j0, ncur, c, &target);
        desc->kernel(&sr.one, av, bv, &sr.beta, &target, co_addr(i0, j0), &sr.code);
      };
      nuo_igemm_panel av, bv;
      // Order 64 keeps a packed column block of B and packs A again for each row block under it;
      // order 128 keeps A and repacks B. Wrapping sums make the results equal.
      if (order == 64) {
        for (int64_t j0 = 0; j0 < n; j0 += nb) {
          const int64_t ncur = std::min(nb, n - j0);
          pack_b_block(j0, ncur, &bv);
          for (int64_t i0 = 0; i0 < m; i0 += mb) {
            const int64_t mcur = std::min(mb, m - i0);
            pack_a_block(i0, mcur, &av);
            run(i0, mcur, j0, ncur, &av, &bv);
          }
        }
      } else {
        for (int64_t i0 = 0; i0 < m; i0 += mb) {
          const int64_t mcur = std::min(mb, m - i0);
          pack_a_block(i0, mcur, &av);
          for (int64_t j0 = 0; j0 < n; j0 += nb) {
            const int64_t ncur = std::min(nb, n - j0);
            pack_b_block(j0, ncur, &bv);
            run(i0, mcur, j0, ncur, &av, &bv);
          }
        }
      }
    }
  }
  release();
  if (tmp.t != nullptr) nuo_serv_scratch_free(tmp.t);
  return 0;
}

// Scheme 4: A already packed (all m rows over the whole depth) in the caller's
// blocking record; B packed here per column block.
template <class I>
int32_t partition_prepared(const nuo_igemm_args *args, nuo_igemm_operand *a,
                           nuo_igemm_operand *b, nuo_igemm_operand *c,
                           const nuo_igemm_blocking *given, const nuo_igemm_desc *desc) {
  // Here the whole depth is one block, so beta and the offset code go into a single kernel call
  // per column block and need no switching between first and last.
  const int64_t m = c->rows, n = c->cols, k = a->cols;
  if (m < 1 || n < 1) return 0;
  const float alpha = args->alpha, beta = args->beta;
  nuo_igemm_scale_rec sr{beta, args->offsetc_code, 1.0f};
  if (k == 0 || alpha == 0.0f) {
    desc->scale(c, &sr, args->offsetc_code);
    return 0;
  }
  if (given == nullptr || nuo_serv_check_alloc(given->block, desc->name)) {
    desc->fallback(args, a, b, c);
    return 0;
  }
  nuo_igemm_blocking *blk = const_cast<nuo_igemm_blocking *>(given);
  const int64_t nb = blk->nb;
  const bool need_temp = !(alpha == 1.0f && (beta == 1.0f || beta == 0.0f));
  int32_t *t = nullptr;
  // Sized by m rather than a row block, because the prepared A covers all rows. The temporary
  // holds one column block of nb columns and is reused for the next. More than 4096 rows are cut
  // up inside the kernel dispatch.
  const int64_t ldt = nuo_igemm_round_up(m, I::tround) + I::tplus;
  if (need_temp) {
    t = static_cast<int32_t *>(nuo_serv_scratch_malloc(4 * ldt * nb, 4096));
    if (nuo_serv_check_alloc(t, desc->name)) {
      desc->fallback(args, a, b, c);
      return 0;
    }
  }
  const int32_t offcode = args->offsetc_code;
  const float zero = 0.0f;
  const int32_t code3 = 3;
  for (int64_t j0 = 0; j0 < n; j0 += nb) {
    const int64_t ncur = std::min(nb, n - j0);
    blk->bbuf.rows = k;
    blk->bbuf.cols = ncur;
    nuo_igemm_operand bsrc;
    nuo_blas_igemm_view(0, k, j0, ncur, b, &bsrc);
    nuo_igemm_panel bv = blk->bbuf;
    bv.base = bv.addr(0, 0, &bv);
    if (bv.offset_fn != nullptr) bv.offset = bv.offset_fn(0, 0, &bv);
    const int64_t pos = 0;
    desc->pack_b(&bsrc, &bv, &sr.one, &pos, args->ao);
    // The panel is copied so that rows and cols can be set to the full k and m without changing
    // the caller's description of A.
    nuo_igemm_panel av = blk->abuf;
    av.rows = k;
    av.cols = m;
    av.base = av.addr(0, 0, &av);
    const int32_t *coa = nullptr;
    if (c->offset_fn != nullptr)
      coa = reinterpret_cast<const int32_t *>(c->offset) + (offcode == 1 ? j0 : 0);
    nuo_igemm_operand target;
    if (need_temp) {
      nuo_igemm_operand top{};
      top.base = reinterpret_cast<char *>(t);
      top.rows = m;
      top.cols = ncur;
      top.ld = ldt;
      top.esize = 4;
      top.addr = nuo_blas_igemm_addr_n;
      desc->kernel(&sr.one, &av, &bv, &zero, &top, coa, &code3);
      // Runs after each column block, since the next one overwrites T. j0 shifts both the column
      // of C and the index into per-column offsets.
      epilogue(t, ldt, m, ncur, 0, j0, alpha, beta, offcode, c);
    } else {
      nuo_blas_igemm_view(0, m, j0, ncur, c, &target);
      desc->kernel(&sr.one, &av, &bv, &sr.beta, &target, coa, &sr.code);
    }
  }
  if (t != nullptr) nuo_serv_scratch_free(t);
  return 0;
}

template <class I, class Packs>
int32_t setup(const nuo_igemm_args *args, const nuo_igemm_operand *a, const nuo_igemm_operand *b,
              const nuo_igemm_operand *, const nuo_igemm_kernel_desc *kd, nuo_igemm_desc *d) {
  if (&d->kdesc != kd) d->kdesc = *kd;
  d->scale = scale<I>;
  const int32_t result = d->kdesc.fill(&d->kdesc);
  d->fallback = reference<I>;
  d->lead[0] = d->lead[1] = d->lead[2] = 0;
  d->zero1 = d->zero2 = nullptr;
  if (args->kind == 11) d->name = I::name;
  // Flag bits 2 and 4 both select the transposed routine. The choice is made once here, so flags
  // changed later do not alter which packer runs.
  d->pack_a = (a->flags & 6) ? Packs::a_t : Packs::a_n;
  d->pack_b = (b->flags & 6) ? Packs::b_t : Packs::b_n;
  d->compute = d->kdesc.scheme == 4 ? partition_prepared<I> : partition<I>;
  d->kernel = kernel_dispatch<I>;
  return result;
}

}  // namespace

// ---- Instances -----------------------------------------------------------------------
#define NUO_IGEMM_INSTANCE(W, I)                                                               \
  extern "C" {                                                                                 \
  void nuo_blas_igemm##W##_pack_a_t(const nuo_igemm_operand *s, nuo_igemm_panel *d,            \
                                    const float *f, const int64_t *p, const void *o) {         \
    pack_cb<I, true, nuo_blas_igemm##W##_pack_a_t_nosums, nuo_blas_igemm##W##_pack_a_t_sums>(  \
        s, d, f, p, o);                                                                        \
  }                                                                                            \
  void nuo_blas_igemm##W##_pack_a_n(const nuo_igemm_operand *s, nuo_igemm_panel *d,            \
                                    const float *f, const int64_t *p, const void *o) {         \
    pack_cb<I, true, nuo_blas_igemm##W##_pack_a_n_nosums, nuo_blas_igemm##W##_pack_a_n_sums>(  \
        s, d, f, p, o);                                                                        \
  }                                                                                            \
  void nuo_blas_igemm##W##_pack_b_t(const nuo_igemm_operand *s, nuo_igemm_panel *d,            \
                                    const float *f, const int64_t *p, const void *o) {         \
    pack_cb<I, false, nuo_blas_igemm##W##_pack_b_t_nosums, nuo_blas_igemm##W##_pack_b_t_sums>( \
        s, d, f, p, o);                                                                        \
  }                                                                                            \
  void nuo_blas_igemm##W##_pack_b_n(const nuo_igemm_operand *s, nuo_igemm_panel *d,            \
                                    const float *f, const int64_t *p, const void *o) {         \
    pack_cb<I, false, nuo_blas_igemm##W##_pack_b_n_nosums, nuo_blas_igemm##W##_pack_b_n_sums>( \
        s, d, f, p, o);                                                                        \
  }                                                                                            \
  }                                                                                            \
  namespace {                                                                                  \
  struct Packs##W {                                                                            \
    static constexpr nuo_igemm_pack_cb a_t = nuo_blas_igemm##W##_pack_a_t,                     \
                                       a_n = nuo_blas_igemm##W##_pack_a_n,                     \
                                       b_t = nuo_blas_igemm##W##_pack_b_t,                     \
                                       b_n = nuo_blas_igemm##W##_pack_b_n;                     \
  };                                                                                           \
  }                                                                                            \
  extern "C" {                                                                                 \
  int32_t nuo_blas_igemm##W##_setup(const nuo_igemm_args *g, const nuo_igemm_operand *a,       \
                                    const nuo_igemm_operand *b, const nuo_igemm_operand *c,    \
                                    const nuo_igemm_kernel_desc *kd, nuo_igemm_desc *d) {      \
    return setup<I, Packs##W>(g, a, b, c, kd, d);                                              \
  }                                                                                            \
  void nuo_blas_igemm##W##_blocking(const nuo_igemm_operand *a, const nuo_igemm_operand *b,    \
                                    const nuo_igemm_kernel_desc *d, nuo_igemm_blocking *r) {   \
    blocking<I>(a, b, d, r);                                                                   \
  }                                                                                            \
  int64_t nuo_blas_igemm##W##_prepack_bytes(nuo_igemm_blocking *r) {                           \
    return prepack_bytes<I>(r);                                                                \
  }                                                                                            \
  int32_t nuo_blas_igemm##W##_prepack_alloc(nuo_igemm_blocking *r) {                           \
    return prepack_alloc<I>(r);                                                                \
  }                                                                                            \
  int32_t nuo_blas_igemm##W##_prepack_place(void *p, nuo_igemm_blocking *r) {                  \
    return prepack_place<I>(p, r);                                                             \
  }                                                                                            \
  void nuo_blas_igemm##W##_scale(const nuo_igemm_operand *c, const nuo_igemm_scale_rec *s,     \
                                 int32_t code) {                                               \
    scale<I>(c, s, code);                                                                      \
  }                                                                                            \
  void nuo_blas_igemm##W##_kernel_dispatch(const float *o, const nuo_igemm_panel *a,           \
                                           const nuo_igemm_panel *b, const float *beta,        \
                                           const nuo_igemm_operand *c, const int32_t *co,      \
                                           const int32_t *code) {                              \
    kernel_dispatch<I>(o, a, b, beta, c, co, code);                                            \
  }                                                                                            \
  void nuo_blas_igemm##W##_reference(const nuo_igemm_args *g, const nuo_igemm_operand *a,      \
                                     const nuo_igemm_operand *b, const nuo_igemm_operand *c) { \
    reference<I>(g, a, b, c);                                                                  \
  }                                                                                            \
  int32_t nuo_blas_igemm##W##_partition(const nuo_igemm_args *g, nuo_igemm_operand *a,         \
                                        nuo_igemm_operand *b, nuo_igemm_operand *c,            \
                                        const nuo_igemm_blocking *r, const nuo_igemm_desc *d) { \
    return partition<I>(g, a, b, c, r, d);                                                     \
  }                                                                                            \
  int32_t nuo_blas_igemm##W##_partition_prepared(                                              \
      const nuo_igemm_args *g, nuo_igemm_operand *a, nuo_igemm_operand *b,                     \
      nuo_igemm_operand *c, const nuo_igemm_blocking *r, const nuo_igemm_desc *d) {            \
    return partition_prepared<I>(g, a, b, c, r, d);                                            \
  }                                                                                            \
  }

// Each expansion defines the pack callbacks first, then the constant table that holds their
// addresses, then setup, which takes that table as a template argument. The order inside the macro
// must be kept for the names to be declared in time.
NUO_IGEMM_INSTANCE(16, Inst16)
NUO_IGEMM_INSTANCE(8, Inst8)
