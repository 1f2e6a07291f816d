// Integer multiplies C := alpha*(op(A) + ao)*(op(B) + bo) + beta*C + co, in
// two instances: 16-bit A and B, and signed 8-bit A by unsigned 8-bit B. Both
// run on one template: the records below (call record, operand or view, pack
// buffer, kernel descriptor, driver record, blocking record), a set-up that
// fills the driver record with callbacks, the blocking and pack-buffer
// placement, a partition routine walking cache blocks, pack routines and
// micro-kernels. Internal header: included by the files of this folder and by
// their tests.
//
// Arithmetic: products, sums and offset corrections wrap modulo 2^32; only the
// scaling by alpha and beta saturates (round_sat); C offsets are added after
// that saturation, wrapping. 8-bit products are unsigned B byte times signed A
// byte, and each two adjacent products along the depth of one depth block are
// added and clamped to the 16-bit range before entering the 32-bit sum (an
// unpaired last depth of a block is not clamped).
#pragma once

#include <cstdint>

extern "C" {

struct nuo_igemm_operand;
struct nuo_igemm_args;
struct nuo_igemm_blocking;
struct nuo_igemm_desc;

// (row i, column j, record) -> address of element (i, j), or of its offset.
typedef char *(*nuo_igemm_addr_fn)(int64_t i, int64_t j, const nuo_igemm_operand *op);

// One matrix, a view of it, or a pack buffer (then called a panel record).
struct nuo_igemm_operand {
  char *base;
  int64_t rows, cols, ld;
  int64_t w4;     // 0 in operands; depth unroll ku in a pack buffer
  int64_t w5;     // 0 in operands; mr (A buffer) or nr (B buffer)
  int64_t w6;     // rows of the whole operand; kb rounded to ku in a pack buffer
  int64_t esize;  // bytes per element
  int32_t flags;  // 1 'N', 2 'T', 4 'C', 0 other; 128 for a pack buffer
  nuo_igemm_addr_fn addr;
  char *offset;  // ao, bo or co
  int32_t *sums;
  nuo_igemm_addr_fn offset_fn;  // null: no offset (C without a valid offsetc)
};
typedef nuo_igemm_operand nuo_igemm_panel;

// The call record.
struct nuo_igemm_args {
  int64_t lead[3];
  const char *transa, *transb, *offsetc;
  float alpha, beta;
  int32_t words[3];  // all 2; the first is the operand-exchange switch of kinds 1, 2
  int32_t transa_code, transb_code;  // 0 N, 1 T, 2 C, -1 other, 3 none
  int32_t offsetc_code;              // 0 F, 1 R, 2 C, -1 other, 3 none (3: no C offset)
  int32_t kind;                      // 11 for the entries and the size queries
  int32_t kernel_select;
  const void *ao, *bo, *co;
};

struct nuo_igemm_kernel_desc;
typedef int32_t (*nuo_igemm_fill_fn)(nuo_igemm_kernel_desc *);

struct nuo_igemm_kernel_desc {
  int32_t klass, scheme, loop_order, prepack, wide;
  int32_t spare[2];
  int64_t mr, nr, ku;
  int64_t mr_r, nr_r, ku_r;  // each rounded up to a multiple of 16
  int64_t word16;
  nuo_igemm_fill_fn fill;
};

// The scale record: beta to apply, the C-offset code of the current depth
// block, and the constant 1.0.
struct nuo_igemm_scale_rec {
  float beta;
  int32_t code;
  float one;
};

typedef void (*nuo_igemm_scale_fn)(const nuo_igemm_operand *c, const nuo_igemm_scale_rec *s,
                                   int32_t code);
typedef void (*nuo_igemm_pack_cb)(const nuo_igemm_operand *src, nuo_igemm_panel *dst,
                                  const float *scale, const int64_t *pos, const void *other_off);
typedef void (*nuo_igemm_kernel_cb)(const float *one, const nuo_igemm_panel *a,
                                    const nuo_igemm_panel *b, const float *beta,
                                    const nuo_igemm_operand *c, const int32_t *co,
                                    const int32_t *code);
typedef void (*nuo_igemm_fallback_fn)(const nuo_igemm_args *, const nuo_igemm_operand *a,
                                      const nuo_igemm_operand *b, const nuo_igemm_operand *c);
typedef int32_t (*nuo_igemm_compute_fn)(const nuo_igemm_args *, nuo_igemm_operand *a,
                                        nuo_igemm_operand *b, nuo_igemm_operand *c,
                                        const nuo_igemm_blocking *, const nuo_igemm_desc *);

// The driver record.
struct nuo_igemm_desc {
  int64_t lead[3];
  const char *name;
  nuo_igemm_pack_cb pack_a, pack_b;
  nuo_igemm_scale_fn scale;
  void *zero1;
  nuo_igemm_kernel_cb kernel;
  void *zero2;
  nuo_igemm_compute_fn compute;
  nuo_igemm_fallback_fn fallback;
  nuo_igemm_kernel_desc kdesc;
};

// Block sizes and pack buffers of one computation.
struct nuo_igemm_blocking {
  void *block;
  int64_t *header;
  nuo_igemm_panel abuf, bbuf;
  int32_t buffer_case;
  int64_t mb, nb, kb;
  int64_t a_data_off, a_align, b_data_off, b_align, copies;
  int32_t (*allocate)(nuo_igemm_blocking *);
  int64_t (*size)(nuo_igemm_blocking *);
  int32_t (*place)(void *p, nuo_igemm_blocking *);
  void (*release)(void **block);
};

// ---- Shared pieces ------------------------------------------------------------------
int64_t nuo_igemm_round_up(int64_t x, int64_t r);
// Nearest integer with halves away from zero, saturated to the 32-bit range;
// a NaN gives the smallest 32-bit integer.
int32_t nuo_igemm_round_sat(double x);

void nuo_blas_igemm_kdesc_init(nuo_igemm_kernel_desc *d);
int32_t nuo_blas_igemm_kdesc_fill(nuo_igemm_kernel_desc *d);
int32_t nuo_blas_igemm_kdesc_preset(const nuo_igemm_args *args, nuo_igemm_kernel_desc *d);

char *nuo_blas_igemm_addr_n(int64_t i, int64_t j, const nuo_igemm_operand *op);
char *nuo_blas_igemm_addr_t(int64_t i, int64_t j, const nuo_igemm_operand *op);
char *nuo_blas_igemm_addr_panel(int64_t i, int64_t j, const nuo_igemm_operand *op);
char *nuo_blas_igemm_offset_one(int64_t i, int64_t j, const nuo_igemm_operand *op);
char *nuo_blas_igemm_offset_row(int64_t i, int64_t j, const nuo_igemm_operand *op);
char *nuo_blas_igemm_offset_col(int64_t i, int64_t j, const nuo_igemm_operand *op);

void nuo_blas_igemm_view(int64_t r0, int64_t rows, int64_t c0, int64_t cols,
                         const nuo_igemm_operand *src, nuo_igemm_operand *dst);
int32_t nuo_blas_igemm_buffers_alloc(nuo_igemm_blocking *b);
void nuo_blas_igemm_buffers_release(void **block);

// ---- Per instance: 16 = 16-bit, 8 = 8-bit ---------------------------------------------
#define NUO_IGEMM_INSTANCE_DECL(W)                                                             \
  int32_t nuo_blas_igemm##W##_setup(const nuo_igemm_args *, const nuo_igemm_operand *a,         \
                                    const nuo_igemm_operand *b, const nuo_igemm_operand *c,     \
                                    const nuo_igemm_kernel_desc *, nuo_igemm_desc *);           \
  void nuo_blas_igemm##W##_blocking(const nuo_igemm_operand *a, const nuo_igemm_operand *b,     \
                                    const nuo_igemm_kernel_desc *, nuo_igemm_blocking *);       \
  int64_t nuo_blas_igemm##W##_prepack_bytes(nuo_igemm_blocking *);                              \
  int32_t nuo_blas_igemm##W##_prepack_alloc(nuo_igemm_blocking *);                              \
  int32_t nuo_blas_igemm##W##_prepack_place(void *p, nuo_igemm_blocking *);                     \
  void nuo_blas_igemm##W##_scale(const nuo_igemm_operand *, const nuo_igemm_scale_rec *,        \
                                 int32_t);                                                      \
  void nuo_blas_igemm##W##_pack_a_t(const nuo_igemm_operand *, nuo_igemm_panel *,               \
                                    const float *, const int64_t *, const void *);              \
  void nuo_blas_igemm##W##_pack_a_n(const nuo_igemm_operand *, nuo_igemm_panel *,               \
                                    const float *, const int64_t *, const void *);              \
  void nuo_blas_igemm##W##_pack_b_t(const nuo_igemm_operand *, nuo_igemm_panel *,               \
                                    const float *, const int64_t *, const void *);              \
  void nuo_blas_igemm##W##_pack_b_n(const nuo_igemm_operand *, nuo_igemm_panel *,               \
                                    const float *, const int64_t *, const void *);              \
  void nuo_blas_igemm##W##_kernel_dispatch(const float *, const nuo_igemm_panel *,              \
                                           const nuo_igemm_panel *, const float *,              \
                                           const nuo_igemm_operand *, const int32_t *,          \
                                           const int32_t *);                                    \
  void nuo_blas_igemm##W##_reference(const nuo_igemm_args *, const nuo_igemm_operand *,         \
                                     const nuo_igemm_operand *, const nuo_igemm_operand *);     \
  int32_t nuo_blas_igemm##W##_partition(const nuo_igemm_args *, nuo_igemm_operand *,            \
                                        nuo_igemm_operand *, nuo_igemm_operand *,               \
                                        const nuo_igemm_blocking *, const nuo_igemm_desc *);    \
  int32_t nuo_blas_igemm##W##_partition_prepared(                                               \
      const nuo_igemm_args *, nuo_igemm_operand *, nuo_igemm_operand *, nuo_igemm_operand *,    \
      const nuo_igemm_blocking *, const nuo_igemm_desc *);
NUO_IGEMM_INSTANCE_DECL(16)
NUO_IGEMM_INSTANCE_DECL(8)
#undef NUO_IGEMM_INSTANCE_DECL

// ---- Pack routines: (K, N, src, ld, unused, dest, unused, unused, sums) ------------------
typedef void (*nuo_igemm_pack_fn)(const int64_t *k, const int64_t *n, const void *src,
                                  const int64_t *ld, const void *, void *dest, const int64_t *,
                                  const void *, int32_t *sums);
#define NUO_IGEMM_PACK_DECL(W, OP, OR)                                                        \
  void nuo_blas_igemm##W##_pack_##OP##_##OR##_nosums(const int64_t *, const int64_t *,        \
                                                     const void *, const int64_t *,           \
                                                     const void *, void *, const int64_t *,   \
                                                     const void *, int32_t *);                \
  void nuo_blas_igemm##W##_pack_##OP##_##OR##_sums(const int64_t *, const int64_t *,          \
                                                   const void *, const int64_t *,             \
                                                   const void *, void *, const int64_t *,     \
                                                   const void *, int32_t *);
NUO_IGEMM_PACK_DECL(16, a, t)
NUO_IGEMM_PACK_DECL(16, a, n)
NUO_IGEMM_PACK_DECL(16, b, t)
NUO_IGEMM_PACK_DECL(16, b, n)
NUO_IGEMM_PACK_DECL(8, a, t)
NUO_IGEMM_PACK_DECL(8, a, n)
NUO_IGEMM_PACK_DECL(8, b, t)
NUO_IGEMM_PACK_DECL(8, b, n)
#undef NUO_IGEMM_PACK_DECL

// ---- Micro-kernels: (m, n, k, unused, packed A, packed B, C, ldc, row, col) -------------
typedef void (*nuo_igemm_kernel_fn)(const int64_t *m, const int64_t *n, const int64_t *k,
                                    const void *, const void *a, const void *b, int32_t *c,
                                    const int64_t *ldc, const int32_t *row, const int32_t *col);
#define NUO_IGEMM_KERNEL_DECL(W, V)                                                           \
  void nuo_blas_igemm##W##_kernel_##V(const int64_t *, const int64_t *, const int64_t *,      \
                                      const void *, const void *, const void *, int32_t *,    \
                                      const int64_t *, const int32_t *, const int32_t *);
#define NUO_IGEMM_KERNEL_DECL8(W)                                            \
  NUO_IGEMM_KERNEL_DECL(W, acc) NUO_IGEMM_KERNEL_DECL(W, acc_r)              \
  NUO_IGEMM_KERNEL_DECL(W, acc_c) NUO_IGEMM_KERNEL_DECL(W, acc_rc)           \
  NUO_IGEMM_KERNEL_DECL(W, set) NUO_IGEMM_KERNEL_DECL(W, set_r)              \
  NUO_IGEMM_KERNEL_DECL(W, set_c) NUO_IGEMM_KERNEL_DECL(W, set_rc)
NUO_IGEMM_KERNEL_DECL8(16)
NUO_IGEMM_KERNEL_DECL8(8)
#undef NUO_IGEMM_KERNEL_DECL8
#undef NUO_IGEMM_KERNEL_DECL

// ---- 8-bit matrix-vector kernels: y(i) := [y(i) +] row i . x (alpha 1, beta 0 or 1) ----
void nuo_blas_igemv8_kernel_i8u8(int64_t m, int64_t k, float alpha, const int8_t *a, int64_t lda,
                                 const uint8_t *x, float beta, int32_t *y);
void nuo_blas_igemv8_kernel_u8i8(int64_t m, int64_t k, float alpha, const uint8_t *a,
                                 int64_t lda, const int8_t *x, float beta, int32_t *y);

// ---- Unchecked drivers beneath the exported multiplies ---------------------------------
// scheme and loop_order 0 take the defaults (the entries' choice); other values
// select the prepared-blocking routine (scheme 4 is not reachable this way: it
// needs a caller's blocking record) or the loop orders 32, 64 and 128.
void nuo_blas_gemm_i16_run(const char *transa, const char *transb, const char *offsetc,
                           const int64_t *m, const int64_t *n, const int64_t *k,
                           const float *alpha, const int16_t *a, const int64_t *lda,
                           const int16_t *ao, const int16_t *b, const int64_t *ldb,
                           const int16_t *bo, const float *beta, int32_t *c, const int64_t *ldc,
                           const int32_t *co, int32_t scheme, int32_t loop_order);
void nuo_blas_gemm_i8u8_run(const char *transa, const char *transb, const char *offsetc,
                            const int64_t *m, const int64_t *n, const int64_t *k,
                            const float *alpha, const int8_t *a, const int64_t *lda,
                            const int8_t *ao, const uint8_t *b, const int64_t *ldb,
                            const int8_t *bo, const float *beta, int32_t *c, const int64_t *ldc,
                            const int32_t *co, int32_t scheme, int32_t loop_order);
// Fills the call record and the three operand records as the entries do.
void nuo_blas_igemm_fill_records(int32_t width, const char *transa, const char *transb,
                                 const char *offsetc, int64_t m, int64_t n, int64_t k,
                                 float alpha, const void *a, int64_t lda, const void *ao,
                                 const void *b, int64_t ldb, const void *bo, float beta,
                                 int32_t *c, int64_t ldc, const int32_t *co, nuo_igemm_args *args,
                                 nuo_igemm_operand *ra, nuo_igemm_operand *rb,
                                 nuo_igemm_operand *rc);

}  // extern "C"
