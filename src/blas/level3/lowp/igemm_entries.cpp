// Entries of the integer multiplies, their packing interface and the 8-bit
// matrix-vector product. The exported multiplies and igemv8 check their
// arguments as the standard interface does and report through xerbla; the
// drivers beneath (nuo_blas_gemm_i16_run, nuo_blas_gemm_i8u8_run,
// nuo_blas_igemv8_internal) check nothing.
//
// A multiply fills a call record and three operand records on its stack, lets
// the instance's set-up fill the driver record, then runs the partition
// routine (alpha != 0, NaN included) or the scale callback (alpha = +-0:
// C := beta*C + co, A and B not read).
#include <algorithm>
#include <cstring>

#include "blas/level3/lowp/igemm.h"
#include "common/export.h"
#include "nuo/nuo_blas_int.h"
#include "service/service.h"

// Turns pointer-style argument lists into the records the integer multiply template works on, then
// starts the work. An exported multiply passes through gemm_bad to a driver that instantiates run
// with Width16 or Width8; there the set-up chooses the callbacks, and one of them carries out the
// update. The size queries build the same records around null matrices, while the pack copies need
// no records and only rearrange elements. The records live on the stack, so nothing is kept
// between calls. igemm.h does not declare the matrix-vector routine; with C linkage the linker
// cannot compare parameter lists, so this declaration must be kept in step with the definition by
// hand.
extern "C" void nuo_blas_igemv8_internal(const void *, const void *, const int64_t *,
                                         const int64_t *, const float *, const void *,
                                         const int64_t *, const void *, const void *,
                                         const void *, const void *, const float *, int32_t *,
                                         const int64_t *, const void *, int64_t);

namespace {

// Clearing bit 0x20 folds ASCII lower case to upper: 'n' (0x6E) becomes 'N' (0x4E). Non-letters
// change too, but none of them lands on a letter, so the comparisons below stay exact.
inline char upper(char c) { return char(c & ~0x20); }

// A null pointer (3) is kept apart from an unknown letter (-1) because operand() treats them
// differently: 3 is addressed as stored, -1 as transposed.
int32_t trans_code(const char *t) {
  if (t == nullptr) return 3;
  switch (upper(*t)) {
    case 'N': return 0;
    case 'T': return 1;
    case 'C': return 2;
    default: return -1;
  }
}
// Results -1 and 3 both end as a null offset_fn in nuo_blas_igemm_fill_records, so an unknown
// letter means no C offset rather than an error.
int32_t offset_code(const char *t) {
  if (t == nullptr) return 3;
  switch (upper(*t)) {
    case 'F': return 0;
    case 'R': return 1;
    case 'C': return 2;
    default: return -1;
  }
}

// rows and cols describe op(X), while base and ld describe the matrix as stored; the addr callback
// bridges the two. With transa "T", m = 5 and k = 3, the record for A says 5 x 3 although the
// stored matrix is 3 x 5.
void operand(nuo_igemm_operand *r, const void *base, int64_t rows, int64_t cols, int64_t ld,
             int64_t esize, int32_t tcode, const void *off) {
  // Fields not assigned below rely on this clearing: w4 and w5 must be 0 in an operand, and sums
  // stays null.
  std::memset(r, 0, sizeof *r);
  r->base = static_cast<char *>(const_cast<void *>(base));
  r->rows = rows;
  r->cols = cols;
  r->ld = ld;
  r->w6 = rows;
  r->esize = esize;
  r->flags = tcode == 0 ? 1 : tcode == 1 ? 2 : tcode == 2 ? 4 : 0;
  // Integers have no conjugate, so code 2 shares the transposed addressing with code 1.
  r->addr = (tcode == 0 || tcode == 3) ? nuo_blas_igemm_addr_n : nuo_blas_igemm_addr_t;
  r->offset = static_cast<char *>(const_cast<void *>(off));
  // Suits A and B, which take one offset for the whole matrix; the record for C gets its callback
  // replaced by the caller.
  r->offset_fn = nuo_blas_igemm_offset_one;
}

struct Width16 {
  using TA = int16_t;
  using TB = int16_t;
  static constexpr int32_t width = 16;
  // pround and pplus pad each extent in pack_bytes: round up to pround, then add pplus. An extent
  // of 1040 becomes 2048 + 256 = 2304 here and 2048 + 512 = 2560 with Width8.
  static constexpr int64_t es = 2, pround = 1024, pplus = 256;
  static constexpr auto setup = nuo_blas_igemm16_setup;
  static constexpr auto blocking = nuo_blas_igemm16_blocking;
};
struct Width8 {
  using TA = int8_t;
  using TB = uint8_t;
  static constexpr int32_t width = 8;
  static constexpr int64_t es = 1, pround = 2048, pplus = 512;
  static constexpr auto setup = nuo_blas_igemm8_setup;
  static constexpr auto blocking = nuo_blas_igemm8_blocking;
};

template <class W>
void run(const char *transa, const char *transb, const char *offsetc, const int64_t *m,
         const int64_t *n, const int64_t *k, const float *alpha, const void *a,
         const int64_t *lda, const void *ao, const void *b, const int64_t *ldb, const void *bo,
         const float *beta, int32_t *c, const int64_t *ldc, const int32_t *co, int32_t scheme,
         int32_t loop_order) {
  // An empty C ends the call, but k is deliberately absent from the test: with k = 0 the product
  // is empty, yet C may still need beta and its offsets.
  if (*m < 1 || *n < 1) return;
  nuo_igemm_args args;
  nuo_igemm_operand ra, rb, rc;
  nuo_blas_igemm_fill_records(W::width, transa, transb, offsetc, *m, *n, *k, *alpha, a, *lda,
                              ao, b, *ldb, bo, *beta, c, *ldc, co, &args, &ra, &rb, &rc);
  nuo_igemm_desc desc;
  std::memset(&desc, 0, sizeof desc);
  nuo_blas_igemm_kdesc_init(&desc.kdesc);
  // Set after the init, so that its defaults cannot overwrite the caller's choice, and before the
  // set-up, which receives this descriptor.
  desc.kdesc.scheme = scheme;
  desc.kdesc.loop_order = loop_order;
  // The descriptor passed as input lies inside the driver record passed as output, so the two
  // arguments overlap: clearing the whole record in a set-up would also wipe its input.
  W::setup(&args, &ra, &rb, &rc, &desc.kdesc, &desc);
  if (args.alpha != 0.0f) {
    // The null argument is the blocking record: no caller-made blocking or pack buffer is supplied
    // on this path.
    desc.compute(&args, &ra, &rb, &rc, nullptr, &desc);
  } else {
    // The offset code travels twice, in the record and as the last argument; both must agree, as
    // they do here.
    const nuo_igemm_scale_rec sr{args.beta, args.offsetc_code, 1.0f};
    desc.scale(&rc, &sr, args.offsetc_code);
  }
}

template <class W>
int64_t pack_bytes(const char *id, const int64_t *pm, const int64_t *pn, const int64_t *pk) {
  const int64_t m = *pm, n = *pn, k = *pk;
  const char one = 'N', fixed = 'F';
  nuo_igemm_args args;
  nuo_igemm_operand ra, rb, rc;
  // With both letters "N", m, k and m are the natural leading dimensions. The matrix pointers are
  // null, so the set-up and blocking calls below have only sizes to work from. args keeps the
  // addresses of one and fixed, which therefore have to outlive those calls.
  nuo_blas_igemm_fill_records(W::width, &one, &one, &fixed, m, n, k, 1.0f, nullptr, m, nullptr,
                              nullptr, k, nullptr, 1.0f, nullptr, m, nullptr, &args, &ra, &rb,
                              &rc);
  nuo_igemm_desc desc;
  std::memset(&desc, 0, sizeof desc);
  nuo_blas_igemm_kdesc_init(&desc.kdesc);
  desc.kdesc.prepack = 2;
  W::setup(&args, &ra, &rb, &rc, &desc.kdesc, &desc);
  nuo_igemm_blocking blk;
  std::memset(&blk, 0, sizeof blk);
  W::blocking(&ra, &rb, &desc.kdesc, &blk);
  // The buffer choice is stored after the blocking call so that it is the value size() sees. Any
  // letter other than A or B gives 0 bytes.
  const char c = upper(*id);
  if (c == 'A')
    blk.buffer_case = 1;
  else if (c == 'B')
    blk.buffer_case = 2;
  else
    return 0;
  // One rounding unit serves both m and n: the larger of the two rounded unrolls.
  const int64_t r = std::max(desc.kdesc.mr_r, desc.kdesc.nr_r);
  const int64_t mp = nuo_igemm_round_up(m, r), np = nuo_igemm_round_up(n, r);
  const int64_t kp = nuo_igemm_round_up(k, desc.kdesc.ku);
  // Replaces the block sizes from the blocking call with padded extents of the whole matrices, so
  // size() measures a buffer for an entire operand instead of one cache block.
  blk.mb = nuo_igemm_round_up(mp, W::pround) + W::pplus;
  blk.nb = nuo_igemm_round_up(np, W::pround) + W::pplus;
  blk.kb = nuo_igemm_round_up(kp, W::pround) + W::pplus;
  return blk.size(&blk);
}

template <class T>
void pack_copy(const char *id, const char *trans, const int64_t *pm, const int64_t *pn,
               const int64_t *pk, const T *src, const int64_t *pld, T *dest, const int64_t *pldp) {
  // Any identifier other than A is taken as B, and any trans other than N as transposed;
  // pack_bytes, in contrast, answers 0 for an unknown identifier.
  const bool is_a = upper(*id) == 'A', plain = upper(*trans) == 'N';
  const int64_t lines = is_a ? *pm : *pn, k = *pk, ld = *pld, ldp = *pldp;
  if (lines < 1 || k < 1) return;
  // A: dest[i + j*ldp] = op(A)(i, j), i < m, j < k. B: dest[p + j*ldp] =
  // op(B)(p, j), p < k, j < n.
  if (is_a) {
    // Filling runs down the columns of dest, and positions from lines up to ldp are left
    // untouched. In the transposed case with ld = 4, op(A)(1, 2) is read from src[2 + 1*4] =
    // src[6].
    for (int64_t j = 0; j < k; ++j)
      for (int64_t i = 0; i < lines; ++i)
        dest[i + j * ldp] = plain ? src[i + j * ld] : src[j + i * ld];
  } else {
    for (int64_t j = 0; j < lines; ++j)
      for (int64_t p = 0; p < k; ++p)
        dest[p + j * ldp] = plain ? src[p + j * ld] : src[j + p * ld];
  }
}

bool letter_ntc(const char *t) {
  const char c = upper(*t);
  return c == 'N' || c == 'T' || c == 'C';
}

// Position of the first bad argument of a multiply, 0 when all are valid.
nuo_int gemm_bad(const char *transa, const char *transb, nuo_int m, nuo_int n, nuo_int k,
                 nuo_int lda, nuo_int ldb, nuo_int ldc) {
  // The tests run in argument order, so the lowest bad position wins. Position 3, offsetc, is not
  // tested.
  const bool nota = upper(*transa) == 'N', notb = upper(*transb) == 'N';
  if (!letter_ntc(transa)) return 1;
  if (!letter_ntc(transb)) return 2;
  if (m < 0) return 4;
  if (n < 0) return 5;
  if (k < 0) return 6;
  // The bound is the row count of A as stored: m for "N", k otherwise. With transa "T", m = 5 and
  // k = 3, lda may be as small as 3. The floor of 1 keeps lda = 0 invalid even for empty matrices.
  if (lda < std::max<nuo_int>(1, nota ? m : k)) return 9;
  if (ldb < std::max<nuo_int>(1, notb ? k : n)) return 12;
  if (ldc < std::max<nuo_int>(1, m)) return 16;
  return 0;
}

}  // namespace

extern "C" {

void nuo_blas_igemm_fill_records(int32_t width, const char *transa, const char *transb,
                                 const char *offsetc, int64_t m, int64_t n, int64_t k,
                                 float alpha, const void *a, int64_t lda, const void *ao,
                                 const void *b, int64_t ldb, const void *bo, float beta,
                                 int32_t *c, int64_t ldc, const int32_t *co, nuo_igemm_args *args,
                                 nuo_igemm_operand *ra, nuo_igemm_operand *rb,
                                 nuo_igemm_operand *rc) {
  std::memset(args, 0, sizeof *args);
  args->transa = transa;
  args->transb = transb;
  args->offsetc = offsetc;
  args->alpha = alpha;
  args->beta = beta;
  args->words[0] = args->words[1] = args->words[2] = 2;
  args->transa_code = trans_code(transa);
  args->transb_code = trans_code(transb);
  args->offsetc_code = offset_code(offsetc);
  args->kind = 11;
  args->ao = ao;
  args->bo = bo;
  args->co = co;
  const int64_t es = width == 16 ? 2 : 1;
  operand(ra, a, m, k, lda, es, args->transa_code, ao);
  operand(rb, b, k, n, ldb, es, args->transb_code, bo);
  // C is described as untransposed with 4-byte elements, whatever the width of A and B.
  operand(rc, c, m, n, ldc, 4, 0, co);
  // The pairing crosses the letters: R selects the offset_col callback and C the offset_row one.
  // Codes -1 and 3 replace the callback set by operand() with null.
  switch (args->offsetc_code) {
    case 0: rc->offset_fn = nuo_blas_igemm_offset_one; break;
    case 1: rc->offset_fn = nuo_blas_igemm_offset_col; break;
    case 2: rc->offset_fn = nuo_blas_igemm_offset_row; break;
    default: rc->offset_fn = nullptr; break;
  }
}

void nuo_blas_gemm_i16_run(const char *transa, const char *transb, const char *offsetc,
                           const int64_t *m, const int64_t *n, const int64_t *k,
                           const float *alpha, const int16_t *a, const int64_t *lda,
                           const int16_t *ao, const int16_t *b, const int64_t *ldb,
                           const int16_t *bo, const float *beta, int32_t *c, const int64_t *ldc,
                           const int32_t *co, int32_t scheme, int32_t loop_order) {
  run<Width16>(transa, transb, offsetc, m, n, k, alpha, a, lda, ao, b, ldb, bo, beta, c, ldc, co,
               scheme, loop_order);
}
void nuo_blas_gemm_i8u8_run(const char *transa, const char *transb, const char *offsetc,
                            const int64_t *m, const int64_t *n, const int64_t *k,
                            const float *alpha, const int8_t *a, const int64_t *lda,
                            const int8_t *ao, const uint8_t *b, const int64_t *ldb,
                            const int8_t *bo, const float *beta, int32_t *c, const int64_t *ldc,
                            const int32_t *co, int32_t scheme, int32_t loop_order) {
  run<Width8>(transa, transb, offsetc, m, n, k, alpha, a, lda, ao, b, ldb, bo, beta, c, ldc, co,
              scheme, loop_order);
}

}  // extern "C"

// Scalars are dereferenced by the checks, so they must be valid pointers even for an empty
// multiply. The nuo_int pointers go to int64_t parameters without a cast, which ties the two types
// together. bo has the type of A, not of B: in the 8-bit multiply B is unsigned but its offset is
// signed.
#define NUO_IGEMM_ENTRY(name, NAME, TA, TB, driver)                                           \
  NUO_API void name(const char *transa, const char *transb, const char *offsetc,              \
                    const nuo_int *m, const nuo_int *n, const nuo_int *k, const float *alpha, \
                    const TA *a, const nuo_int *lda, const TA *ao, const TB *b,               \
                    const nuo_int *ldb, const TA *bo, const float *beta, int32_t *c,          \
                    const nuo_int *ldc, const int32_t *co) {                                  \
    const nuo_int bad = gemm_bad(transa, transb, *m, *n, *k, *lda, *ldb, *ldc);               \
    if (bad != 0) {                                                                           \
      nuo_serv_report_bad_argument(NAME, bad);                                                \
      return;                                                                                 \
    }                                                                                         \
    driver(transa, transb, offsetc, m, n, k, alpha, a, lda, ao, b, ldb, bo, beta, c, ldc, co, \
           0, 0);                                                                             \
  }                                                                                           \
  NUO_FORTRAN_ALIAS(name);

NUO_IGEMM_ENTRY(nuo_blas_gemm_i16, "IGEM16", int16_t, int16_t, nuo_blas_gemm_i16_run)
NUO_IGEMM_ENTRY(nuo_blas_gemm_i8u8, "IGEMM8", int8_t, uint8_t, nuo_blas_gemm_i8u8_run)

NUO_API nuo_int nuo_blas_igemm16_pack_bytes(const char *id, const nuo_int *m, const nuo_int *n,
                                            const nuo_int *k) {
  return pack_bytes<Width16>(id, m, n, k);
}
NUO_FORTRAN_ALIAS(nuo_blas_igemm16_pack_bytes);
NUO_API nuo_int nuo_blas_igemm8_pack_bytes(const char *id, const nuo_int *m, const nuo_int *n,
                                           const nuo_int *k) {
  return pack_bytes<Width8>(id, m, n, k);
}
NUO_FORTRAN_ALIAS(nuo_blas_igemm8_pack_bytes);

NUO_API void nuo_blas_igemm16_pack_copy(const char *id, const char *trans, const nuo_int *m,
                                        const nuo_int *n, const nuo_int *k, const void *,
                                        const int16_t *src, const nuo_int *ld, int16_t *dest,
                                        const nuo_int *ldp) {
  pack_copy<int16_t>(id, trans, m, n, k, src, ld, dest, ldp);
}
NUO_FORTRAN_ALIAS(nuo_blas_igemm16_pack_copy);
NUO_API void nuo_blas_igemm8_pack_copy(const char *id, const char *trans, const nuo_int *m,
                                       const nuo_int *n, const nuo_int *k, const void *,
                                       const void *src, const nuo_int *ld, void *dest,
                                       const nuo_int *ldp) {
  // Copying moves bytes without interpreting them, so uint8_t serves the signed A and the unsigned
  // B alike.
  pack_copy<uint8_t>(id, trans, m, n, k, static_cast<const uint8_t *>(src), ld,
                     static_cast<uint8_t *>(dest), ldp);
}
NUO_FORTRAN_ALIAS(nuo_blas_igemm8_pack_copy);

NUO_API nuo_int nuo_blas_gemm_pack2_bytes(const char *id, const nuo_int *m, const nuo_int *n,
                                          const nuo_int *k) {
  auto R = [](int64_t x) { return nuo_igemm_round_up(x, 1024); };
  const int64_t lines = upper(*id) == 'A' ? *m : *n;
  // The product equals 2*(R(lines) + 256)*(R(k) + 256), the same padding as Width16 uses. For 100
  // lines and k = 50 it is 2560 * 1280 = 3276800, and the constants bring the total to 7475328. No
  // set-up or blocking call is involved.
  return (2 * R(lines) + 512) * (R(*k) + 256) + 4096 + 4194432;
}
NUO_FORTRAN_ALIAS(nuo_blas_gemm_pack2_bytes);

NUO_API void nuo_blas_igemv8(const void *u1, const void *u2, const nuo_int *m, const nuo_int *k,
                             const float *alpha, const void *a, const nuo_int *lda,
                             const void *u8, const void *x, const void *u10, const void *u11,
                             const float *beta, int32_t *y, const nuo_int *incy,
                             const void *u15, int64_t matrix_unsigned) {
  // lda is checked against k, not m, because a row of the matrix holds k consecutive elements. The
  // else-if chain keeps the first failure, and the numbers count the unused arguments too, which
  // is why m is 3.
  nuo_int bad = 0;
  if (*m < 0)
    bad = 3;
  else if (*k < 0)
    bad = 4;
  else if (*lda < std::max<nuo_int>(1, *k))
    bad = 7;
  else if (*incy < 0)
    bad = 14;
  if (bad != 0) {
    nuo_serv_report_bad_argument("IGEMV8", bad);
    return;
  }
  nuo_blas_igemv8_internal(u1, u2, m, k, alpha, a, lda, u8, x, u10, u11, beta, y, incy, u15,
                           matrix_unsigned);
}
NUO_FORTRAN_ALIAS(nuo_blas_igemv8);
