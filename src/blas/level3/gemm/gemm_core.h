// General multiply core: the multiply frame record, its blocking and scratch
// rules, the panel packers, the compute wrappers with their main and edge
// kernels, the small unpacked multiplies and the blocked inner drivers.
// Internal header: the general multiply entries and the level-3 families
// include it.
#pragma once

#include <cstdint>

#include "nuo/nuo_types.h"

extern "C" {

// Defines the records and function-pointer slots that steer a blocked matrix multiply. A constant
// table entry holds one variant's register block, flags, packers and kernel; the frame is one
// call's working copy of it, plus the block sizes and scratch areas chosen for that call. The
// slots depend on one another in order: clear the frame, fill it from a table, set the blocking,
// size the areas, then place them in one scratch block. Each step reads fields the one before it
// wrote. Elements pass as void pointers, so the same slot types serve the four precisions.
struct nuo_gemm_frame;

// ---- Slot types ----------------------------------------------------------------
typedef void (*nuo_gemm_blocking_fn)(const nuo_int *m, const nuo_int *n, const nuo_int *k,
                                     nuo_gemm_frame *frame);
// Returns 0, or 1 for a kind or type outside the enum below. It needs mb, nb and kb already set,
// and it only computes sizes; no memory is taken here.
typedef int32_t (*nuo_gemm_size_fn)(int32_t kind, int32_t type, const nuo_int *m,
                                    const nuo_int *n, const nuo_int *k, nuo_gemm_frame *frame);
// A 0 status does not mean memory was granted: a refused scratch block also gives 0, with *block
// null. Test *block before using the area pointers. Status 1 means a bad kind.
typedef int32_t (*nuo_gemm_alloc_fn)(int32_t kind, void **block, nuo_gemm_frame *frame);
// A packers: (rows, depth, src, ld, dest, panel, alpha); B packers:
// (depth, cols, src, ld, dest, panel, ignored). Elements of the frame's precision.
typedef void (*nuo_gemm_pack_fn)(const nuo_int *rows, const nuo_int *cols, const void *src,
                                 const nuo_int *ld, void *dest, const nuo_int *panel,
                                 const void *alpha);
// Split and format-code packers (twelve arguments, 32-bit status).
typedef int32_t (*nuo_gemm_pack_fmt_fn)(int32_t format, const char *op, const void *r3,
                                        const void *r4, const void *r5, const nuo_int *rows,
                                        const nuo_int *cols, const void *src, const nuo_int *ld,
                                        void *dest, const nuo_int *panel, const void *alpha);
// Compute slot: gemm's 13 arguments, the work buffer and the form code
// (2: B is a packed B block, 3: B is the caller's plain matrix).
typedef void (*nuo_gemm_compute_fn)(const char *transa, const char *transb, const nuo_int *m,
                                    const nuo_int *n, const nuo_int *k, const void *alpha,
                                    const void *a, const nuo_int *lda, const void *b,
                                    const nuo_int *ldb, const void *beta, void *c,
                                    const nuo_int *ldc, void *work, int32_t form);
// Edge kernel: the compute slot's arguments with the work buffer replaced by the form code.
typedef void (*nuo_gemm_edge_fn)(const char *transa, const char *transb, const nuo_int *m,
                                 const nuo_int *n, const nuo_int *k, const void *alpha,
                                 const void *a, const nuo_int *lda, const void *b,
                                 const nuo_int *ldb, const void *beta, void *c,
                                 const nuo_int *ldc, int32_t form);

// ---- Records ---------------------------------------------------------------------
typedef struct nuo_gemm_buf {
  // Points into the one block returned by the allocation slot, so it is not released by itself and
  // goes stale when that block is freed.
  void *ptr;           // start of the area inside the scratch block
  // With double's 2x8 register block and a rounded depth of 128, an A panel is 256 elements and a
  // B panel 1024.
  int64_t panel;       // elements per packed panel: mr*k' (A) or k'*nr (B)
  // Counts 512 bytes beyond the packed elements, but not the alignment slack, which the allocation
  // adds separately.
  int64_t bytes;       // size of the area
  // An exponent, not a byte count: 12 asks for a 4096-byte boundary.
  int64_t log2_align;  // 12 for the packed areas
} nuo_gemm_buf;

// Carries no panel length: its area is sized as work_panels panels of nr times the rounded depth.
typedef struct nuo_gemm_work_buf {
  void *ptr;
  int64_t bytes;
  // 7 stands for 128 bytes, the same alignment requested for the whole scratch block.
  int64_t log2_align;  // 7
} nuo_gemm_work_buf;

// The general drivers keep this record on their own stack, so block sizes and area pointers belong
// to one call. Slots must hold functions of one precision, because the void pointers hide a
// mismatch from the compiler.
typedef struct nuo_gemm_frame {
  // Index into the precision's variant table, as given to the init or select routine.
  int32_t variant;
  // Copied from the table entry unless a test hook supplies another value.
  uint32_t flags;
  // Table initialisation does not write this; the general drivers pass their scheme to the inner
  // driver as an argument.
  int32_t scheme;
  // Zero means not chosen yet. The blocking rule fills only the zero ones, so a value set
  // beforehand is kept.
  int64_t mb, nb, kb;
  // Register block rows, register block columns and depth unit. Area sizes are rounded up to
  // multiples of these, so a partial panel still has room for a full one.
  int64_t mr, nr, ku;
  // These three survive a frame clear, but initialisation from a table overwrites them.
  int64_t min_m, min_n, min_k;
  nuo_gemm_buf buf_a;
  nuo_gemm_buf buf_b;
  // Must run before size_bufs, which multiplies the block sizes this one sets.
  nuo_gemm_blocking_fn set_blocking;
  nuo_gemm_size_fn size_bufs;
  nuo_gemm_alloc_fn alloc_bufs;
  // One packer per operation letter: none, transpose, conjugate transpose. In the real tables the
  // last slot repeats the transpose packer, so callers can pick by letter without a special case.
  nuo_gemm_pack_fn pack_a_n, pack_a_t, pack_a_c;
  nuo_gemm_pack_fn pack_b_n, pack_b_t, pack_b_c;
  // Null in the single and double complex tables, so check the flags or the pointer before
  // calling.
  nuo_gemm_pack_fmt_fn pack3_a, pack3_b;
  // Scales the size of buf_w; like min_m, it is kept by a clear and replaced by an init.
  int32_t work_panels;
  nuo_gemm_compute_fn compute;
  nuo_gemm_work_buf buf_w;
  // Format-code packers (code 4096) of the real-by-complex multiplies.
  nuo_gemm_pack_fmt_fn pack_fmt_a, pack_fmt_b;
} nuo_gemm_frame;

// Read-only default entry of one code variant.
typedef struct nuo_gemm_variant {
  // The tables in gemm_frame.cpp fill this record by position, so moving or adding a member means
  // changing the initializers there too.
  int64_t mr, nr, ku;
  int32_t work_panels;
  // Equal to mr, nr and ku in the present tables. The general drivers compare problem sizes with
  // mr, nr and ku, not with these.
  int64_t min_m, min_n, min_k;
  // A bit set: 0x144 in the real tables is 0x100 + 0x40 + 0x4.
  uint32_t flags;
  nuo_gemm_blocking_fn set_blocking;
  nuo_gemm_size_fn size_bufs;
  nuo_gemm_alloc_fn alloc_bufs;
  nuo_gemm_pack_fn pack_a_n, pack_a_t, pack_a_c;
  nuo_gemm_pack_fn pack_b_n, pack_b_t, pack_b_c;
  nuo_gemm_compute_fn compute;
  nuo_gemm_pack_fmt_fn pack3_a, pack3_b;
  nuo_gemm_pack_fmt_fn pack_fmt_a, pack_fmt_b;
} nuo_gemm_variant;

// Scratch area kinds and size types.
enum {
  // The letters name the areas wanted: packed A, packed B and work buffer W. Size and allocate
  // with the same kind, since placement uses the byte counts the sizing call stored. Validity is a
  // range test from this value to NUO_GEMM_BUFS_W, so a new kind has to fall inside that range and
  // be added to the tests for its areas.
  NUO_GEMM_BUFS_ABW = 100,
  NUO_GEMM_BUFS_A = 101,
  NUO_GEMM_BUFS_B = 102,
  NUO_GEMM_BUFS_AB = 103,
  NUO_GEMM_BUFS_BW = 104,
  NUO_GEMM_BUFS_AW = 105,
  NUO_GEMM_BUFS_W = 106,
  // Cuts m, n and k to the block sizes before rounding: for double, k = 30 under kb = 128 needs a
  // depth of only 32.
  NUO_GEMM_SIZE_CLIPPED = 107,
  // Uses the full block sizes and does not read m, n or k.
  NUO_GEMM_SIZE_BLOCKS = 108
};
// The packed panel layout's format code.
enum { NUO_GEMM_FORMAT_PANELS = 4096 };

extern const nuo_gemm_variant nuo_blas_sgemm_variants[1];
// Both entries share packers, register block and flags and differ only in the compute kernel.
extern const nuo_gemm_variant nuo_blas_dgemm_variants[2];
extern const nuo_gemm_variant nuo_blas_cgemm_variants[1];
extern const nuo_gemm_variant nuo_blas_zgemm_variants[1];

// ---- Frame routines common to all precisions ---------------------------------------
void nuo_gemm_frame_clear(nuo_gemm_frame *frame);
// Gives 1 unless a test hook forces another answer.
int32_t nuo_gemm_frame_ready(void);
// Call after a clear, which would wipe the values, and before the blocking rule. Passing zero
// leaves that dimension to the rule.
void nuo_gemm_frame_set_blocks(int64_t mb, int64_t nb, int64_t kb, nuo_gemm_frame *frame);
// Looks at none of its arguments; they are there so that it takes the same list as the
// single-precision choice.
int32_t nuo_gemm_default_scheme(const char *transa, const char *transb, const nuo_int *m,
                                const nuo_int *n, const nuo_int *k, const void *alpha,
                                const void *a, const nuo_int *lda, const void *b,
                                const nuo_int *ldb, const void *beta, void *c,
                                const nuo_int *ldc, const nuo_gemm_frame *frame);
void nuo_serv_scratch_free_thunk(void *block);

// ---- Per-precision frame routines --------------------------------------------------
#define NUO_GEMM_FRAME_DECLS(p, T)                                                          \
  void nuo_blas_##p##gemm_frame_init(nuo_gemm_frame *frame);                               \
  int32_t nuo_blas_##p##gemm_select_variant(int32_t index, nuo_gemm_frame *frame);         \
  void nuo_blas_##p##gemm_blocking(const nuo_int *m, const nuo_int *n, const nuo_int *k,   \
                                   nuo_gemm_frame *frame);                                 \
  int32_t nuo_blas_##p##gemm_buf_size(int32_t kind, int32_t type, const nuo_int *m,        \
                                      const nuo_int *n, const nuo_int *k,                  \
                                      nuo_gemm_frame *frame);                              \
  int32_t nuo_blas_##p##gemm_buf_alloc(int32_t kind, void **block, nuo_gemm_frame *frame); \
  void nuo_blas_##p##gemm_scale_c(const nuo_int *m, const nuo_int *n, const T *beta, T *c, \
                                  const nuo_int *ldc);                                     \
  void nuo_blas_##p##gemm_small(const char *transa, const char *transb, const nuo_int *m,  \
                                const nuo_int *n, const nuo_int *k, const T *alpha,        \
                                const T *a, const nuo_int *lda, const T *b,                \
                                const nuo_int *ldb, const T *beta, T *c,                   \
                                const nuo_int *ldc);                                       \
  int32_t nuo_blas_##p##gemm_inner(const char *transa, const char *transb, const nuo_int *m, \
                                   const nuo_int *n, const nuo_int *k, const T *alpha,     \
                                   const T *a, const nuo_int *lda, const T *b,             \
                                   const nuo_int *ldb, const T *beta, T *c,                \
                                   const nuo_int *ldc, int32_t scheme,                     \
                                   nuo_gemm_frame *frame);

// For one precision, init or select comes before blocking, blocking before buf_size, and buf_size
// before buf_alloc. The general drivers scale C first and hand small and inner a beta of one.
NUO_GEMM_FRAME_DECLS(s, float)
NUO_GEMM_FRAME_DECLS(d, double)
NUO_GEMM_FRAME_DECLS(c, nuo_complex8)
NUO_GEMM_FRAME_DECLS(z, nuo_complex16)
#undef NUO_GEMM_FRAME_DECLS

void nuo_blas_cgemm_variant_count(int32_t *count);
// The valid indexes for select_variant run from 0 to this count less one.
void nuo_blas_dgemm_variant_count(int32_t *count);

// ---- Panel packers (slot signature nuo_gemm_pack_fn) --------------------------------
#define NUO_GEMM_PACK_DECL(name)                                                         \
  void name(const nuo_int *rows, const nuo_int *cols, const void *src, const nuo_int *ld, \
            void *dest, const nuo_int *panel, const void *alpha);
// Source, destination and alpha are untyped so that the names fit one slot type; the element type
// is fixed by the precision letter in the name.
NUO_GEMM_PACK_DECL(nuo_blas_dgemm_copy_an)
NUO_GEMM_PACK_DECL(nuo_blas_dgemm_copy_at)
NUO_GEMM_PACK_DECL(nuo_blas_dgemm_copy_bn)
NUO_GEMM_PACK_DECL(nuo_blas_dgemm_copy_bt)
NUO_GEMM_PACK_DECL(nuo_blas_zgemm_copy_an)
NUO_GEMM_PACK_DECL(nuo_blas_zgemm_copy_at)
NUO_GEMM_PACK_DECL(nuo_blas_zgemm_copy_ac)
NUO_GEMM_PACK_DECL(nuo_blas_zgemm_copy_bn)
NUO_GEMM_PACK_DECL(nuo_blas_zgemm_copy_bt)
NUO_GEMM_PACK_DECL(nuo_blas_zgemm_copy_bc)
NUO_GEMM_PACK_DECL(nuo_blas_sgemm_pack_a_n)
NUO_GEMM_PACK_DECL(nuo_blas_sgemm_pack_a_t)
NUO_GEMM_PACK_DECL(nuo_blas_sgemm_pack_b_n)
NUO_GEMM_PACK_DECL(nuo_blas_sgemm_pack_b_t)
NUO_GEMM_PACK_DECL(nuo_blas_cgemm_pack_a_n)
NUO_GEMM_PACK_DECL(nuo_blas_cgemm_pack_a_t)
NUO_GEMM_PACK_DECL(nuo_blas_cgemm_pack_a_c)
NUO_GEMM_PACK_DECL(nuo_blas_cgemm_pack_b_n)
NUO_GEMM_PACK_DECL(nuo_blas_cgemm_pack_b_t)
NUO_GEMM_PACK_DECL(nuo_blas_cgemm_pack_b_c)
#undef NUO_GEMM_PACK_DECL

// Format-code packers of the real-by-complex multiplies (format 4096 only).
#define NUO_GEMM_PACK_FMT_DECL(name)                                                       \
  int32_t name(int32_t format, const char *op, const void *r3, const void *r4,             \
               const void *r5, const nuo_int *rows, const nuo_int *cols, const void *src,  \
               const nuo_int *ld, void *dest, const nuo_int *panel, const void *alpha);
NUO_GEMM_PACK_FMT_DECL(nuo_blas_dgemm_rc_pack_a)
NUO_GEMM_PACK_FMT_DECL(nuo_blas_dgemm_rc_pack_b)
NUO_GEMM_PACK_FMT_DECL(nuo_blas_sgemm_rc_pack_a)
NUO_GEMM_PACK_FMT_DECL(nuo_blas_sgemm_rc_pack_b)
#undef NUO_GEMM_PACK_FMT_DECL

// ---- Compute wrappers and edge kernels ------------------------------------------------
#define NUO_GEMM_COMPUTE_DECL(name)                                                          \
  void name(const char *transa, const char *transb, const nuo_int *m, const nuo_int *n,     \
            const nuo_int *k, const void *alpha, const void *a, const nuo_int *lda,         \
            const void *b, const nuo_int *ldb, const void *beta, void *c, const nuo_int *ldc, \
            void *work, int32_t form);
NUO_GEMM_COMPUTE_DECL(nuo_blas_sgemm_kernel_drv)
NUO_GEMM_COMPUTE_DECL(nuo_blas_dgemm_kernel_drv)
NUO_GEMM_COMPUTE_DECL(nuo_blas_dgemm_kernel_drv2)
NUO_GEMM_COMPUTE_DECL(nuo_blas_cgemm_kernel_drv)
NUO_GEMM_COMPUTE_DECL(nuo_blas_zgemm_kernel_drv)
#undef NUO_GEMM_COMPUTE_DECL

#define NUO_GEMM_EDGE_DECL(name)                                                             \
  void name(const char *transa, const char *transb, const nuo_int *m, const nuo_int *n,     \
            const nuo_int *k, const void *alpha, const void *a, const nuo_int *lda,         \
            const void *b, const nuo_int *ldb, const void *beta, void *c, const nuo_int *ldc, \
            int32_t form);
NUO_GEMM_EDGE_DECL(nuo_blas_sgemm_edge_kernel)
NUO_GEMM_EDGE_DECL(nuo_blas_dgemm_edge_kernel)
NUO_GEMM_EDGE_DECL(nuo_blas_cgemm_edge_kernel)
NUO_GEMM_EDGE_DECL(nuo_blas_zgemm_edge_row)
#undef NUO_GEMM_EDGE_DECL

}  // extern "C"
