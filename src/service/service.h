// Services every part of the library calls: allocation, option letters, error
// reporting, processor queries, verbose timing, parallel regions and locks.
// Internal header: not installed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "nuo/nuo_service.h"

extern "C" {

// ---- Allocation --------------------------------------------------------------
// Blocks of at least `bytes` bytes whose address is a multiple of `alignment`
// (a power of two; smaller than 16 is raised to 16), or null when memory is
// short, the size is negative or the alignment is not a power of two. A size of
// 0 gives a valid block of minimal size. Contents are undefined.
void *nuo_serv_malloc(int64_t bytes, int64_t alignment);
// count*size zero bytes (null on overflow or failure).
void *nuo_serv_calloc(int64_t count, int64_t size, int64_t alignment);
void nuo_serv_free(void *block);
// The same contract, for per-call work buffers and transform workspaces.
void *nuo_serv_scratch_malloc(int64_t bytes, int64_t alignment);
void nuo_serv_scratch_free(void *block);
// Freed blocks of 64 KiB and more are kept for reuse by later requests (all
// the routines above share them), up to a cap of a few times the largest
// recent request; this gives every kept block back to the system now. They
// are given back at library unload too.
void nuo_serv_release_cache(void);
// Nonzero when `block` is null (the allocation failed). The name of the calling
// routine (with its length, or -1 when the text is terminated) is recorded for
// the verbose report only.
int nuo_serv_check_alloc(const void *block, const char *routine, int64_t routine_len);

// ---- Error reporting ---------------------------------------------------------
// Reports argument `position` of `routine` as bad through the replaceable
// xerbla_ (and so xerbla); exported entries call it before returning.
void nuo_serv_report_bad_argument(const char *routine, int64_t position);

// ---- Processor and mode queries ---------------------------------------------
// Processor class: 4/5 256-bit class, 6/7 512-bit class, anything else the
// 128-bit class. This library runs the 128-bit code path and reports 2.
int32_t nuo_serv_cpu_class(void);
// Fills five 64-bit words: [0] nonzero when the sizes are known, [1] level-1
// data cache bytes, [2] level-2 cache bytes, [3] the cache size the multiply
// blocking uses (level 2), [4] last-level cache bytes.
void nuo_serv_cache_info(int64_t record[5]);
// Asked with the constant 1: returns 1 when loop variants that first peel to a
// 16-byte boundary are to be used.
int32_t nuo_serv_mode_query(int32_t what);
// Code variant of the double multiply defaults (66 selects the second entry).
int32_t nuo_serv_variant_code(void);

// ---- Verbose mode and timing -------------------------------------------------
// The verbose switch (1 = on); starts as 1 when NUO_VERBOSE is "1".
int32_t *nuo_serv_verbose_mode(void);
double nuo_serv_seconds(void);
// Formats into `buffer` (capacity bytes), writing at most max_chars characters
// and a terminator within the capacity. Returns the number of characters written.
int64_t nuo_serv_format(char *buffer, int64_t capacity, int64_t max_chars, const char *format, ...)
    __attribute__((format(printf, 4, 5)));
// Prints one verbose line (text and elapsed seconds) to standard output.
void nuo_serv_verbose_print(int32_t where, const char *text, double seconds);
// Appends one formatted piece at `cursor`, never beyond *remaining bytes
// (terminator included); lowers *remaining by what it wrote; returns the new cursor.
char *nuo_serv_line_append(char *cursor, int64_t *remaining, const char *format, ...)
    __attribute__((format(printf, 3, 4)));

// ---- Parallel regions and locks ----------------------------------------------
typedef void (*nuo_serv_parallel_body)(int32_t thread_index, int32_t thread_count, void *context);
// Runs body(i, T, context) exactly once for every i in [0, T) on the threads of
// one parallel region, T >= 1 chosen by the service, and returns when all calls
// have returned.
void nuo_serv_parallel_run(nuo_serv_parallel_body body, void *context);
// The thread count parallel regions use: NUO_NUM_THREADS when set to a positive
// number, else the OpenMP default.
int32_t nuo_serv_thread_count(void);
// The team width a region started now would get: 1 on a thread inside a
// parallel region (of the application or of the library), else the thread count.
int32_t nuo_serv_parallel_width(void);
// nuo_serv_parallel_run with a team of at most `most` threads (most <= 1, or a
// width of 1, runs body(0, 1, context) on the calling thread).
void nuo_serv_parallel_run_upto(int32_t most, nuo_serv_parallel_body body, void *context);
// The most threads a region opened now for `requested` threads can have: 1
// for a request of 0 or 1, on a thread already inside a parallel region, or
// under a run-time thread limit of 1; else the request, capped by that limit.
// Every region of the library asks it first and, given 1, runs its body on
// the calling thread without opening a region: a region that needs other
// threads scheduled costs microseconds on idle cores and milliseconds on
// cores shared with other work, which no single-thread body repays.
int32_t nuo_serv_parallel_grant(int32_t requested);
// Called by every region of the library just before it opens one (counted
// for the test hooks).
void nuo_serv_region_opened(void);
// Process-wide spin lock on a 32-bit word (0 free, 1 held).
void nuo_serv_lock(volatile int32_t *word);
void nuo_serv_unlock(volatile int32_t *word);

// ---- Bounded copies --------------------------------------------------------------
// Copy `count` bytes when 0 <= count <= capacity and return 0; otherwise copy
// nothing and return nonzero. The second form allows overlapping ranges.
int nuo_serv_copy_bounded(void *dst, int64_t capacity, const void *src, int64_t count);
int nuo_serv_copy_bounded2(void *dst, int64_t capacity, const void *src, int64_t count);

// ---- Mathematical wrappers -------------------------------------------------------
// sin(pi*x) and cos(pi*x): the argument in half turns, reduced exactly.
void nuo_serv_sincos(double x, double *s, double *c);
void nuo_serv_sincosf(float x, float *s, float *c);
// The math library's functions, argument in radians.
double nuo_serv_sin(double x);
double nuo_serv_cos(double x);
double nuo_serv_dft_sin(double x);
double nuo_serv_dft_cos(double x);
float nuo_serv_dft_sinf(float x);
float nuo_serv_dft_cosf(float x);
// Natural logarithm.
double nuo_serv_log(double x);

// ---- Numbered messages and diagnostic output -------------------------------------
// The catalogue text of message `number` with its insertions put in. Each
// insertion is a text (const char *) or a double, as the message's text asks,
// in order; `count` insertions are passed (fewer than the message takes leave
// the rest out). The text lives in a buffer of the calling thread, valid until
// its next call; unknown numbers give "Message <number>.".
const char *nuo_serv_msg_text(int64_t number, int32_t count, ...);
// Prints catalogue message `number` (insertions as for nuo_serv_msg_text) and a
// line end to standard output (where = 1) or standard error (where = 2).
void nuo_serv_msg_print(int32_t where, int64_t number, int32_t count, ...);
// printf-style output of a finished report to standard output.
void nuo_serv_console_print(const char *format, ...) __attribute__((format(printf, 1, 2)));
// The same with a unit (0 and 1: standard output, 2: standard error) and the
// number of values that follow the format.
void nuo_serv_console_write(int32_t unit, const char *format, int32_t count, ...);
// The message files: fopen, fflush (null flushes every stream), fprintf, fclose.
std::FILE *nuo_serv_file_open(const char *name, const char *mode);
int nuo_serv_stream_flush(std::FILE *stream);
int nuo_serv_file_print(std::FILE *stream, const char *format, ...) __attribute__((format(printf, 2, 3)));
int nuo_serv_file_close(std::FILE *stream);
// Writes text a followed by text b (either may be null) into buffer, at most
// capacity - 1 characters and a terminator.
void nuo_serv_dft_text(char *buffer, int64_t capacity, const char *a, const char *b);

// ---- Report buffers -----------------------------------------------------------------
// Copy (to the start) or append (after the terminated text already there) at
// most max_count characters of src (max_count < 0: all), never writing beyond
// capacity bytes, terminator included. 0 when every character asked for fitted;
// nonzero when the text was cut or nothing more fits.
int nuo_str_copy(char *dst, int64_t capacity, const char *src, int64_t max_count);
int nuo_str_append(char *dst, int64_t capacity, const char *src, int64_t max_count);
// Formats the values into buffer (at most capacity bytes, terminated): 0 when
// the whole text fitted, nonzero when it was cut.
int nuo_str_format(char *buffer, int64_t capacity, const char *format, ...) __attribute__((format(printf, 3, 4)));

// ---- Solver initialisation ------------------------------------------------------------
// Stores the number of threads the solver's transforms may use (1) in
// *ipar_tail (element 24 of the solver's integer parameters) and 0 in *stat.
void nuo_pde_init_service(nuo_int *ipar_tail, nuo_int *stat);

// The solver's stage workers (src/service/pde_workers.cpp): one per stage,
// phase and boundary pair, reached through nuo_pde_workers() (src/tt_pde/pde.h);
// the declining worker fills the slots whose problem kinds have no workers yet.
struct nuo_pde_stage_context;
void nuo_pde_worker_decline(nuo_pde_stage_context *record);

// Does nothing with any arguments: installed or called as an empty hook.
void nuo_serv_noop(...);

}  // extern "C"

// The two-argument form callers use when they pass no name length.
inline int nuo_serv_check_alloc(const void *block, const char *routine) {
  return nuo_serv_check_alloc(block, routine, -1);
}

// ---- Transform copies --------------------------------------------------------------
extern "C" {
// Transposing gathers of 16 (8) adjacent complex single vectors from a source
// whose address is a multiple of 8 bytes: buffer[k*m + i] = source[i*stride + k]
// for 8-byte items, stride in items.
void nuo_serv_tgather16_aligned_c(const void *source, const int64_t *stride, const int64_t *m, void *buffer);
void nuo_serv_tgather8_aligned_c(const void *source, const int64_t *stride, const int64_t *m, void *buffer);
}

// ---- Parallel regions of the transform compute entries -----------------------------
// One per complex compute entry and direction. ctx points to a one-word record
// holding the descriptor; the pointers already carry the descriptor's offsets.
// The transforms of the batch are split across the descriptor's threads, each
// running the serial body on its share with its own work buffer (the given
// buffer serves the first share). Returns the first nonzero status by share.
extern "C" {
int32_t nuo_serv_dft_parallel_z(void *ctx, void *in, void *out, void *work);
int32_t nuo_serv_dft_parallel_z_b(void *ctx, void *in, void *out, void *work);
int32_t nuo_serv_dft_parallel_z_ip(void *ctx, void *data, void *work);
int32_t nuo_serv_dft_parallel_z_ip_b(void *ctx, void *data, void *work);
int32_t nuo_serv_dft_parallel_c(void *ctx, void *in, void *out, void *work);
int32_t nuo_serv_dft_parallel_c_b(void *ctx, void *in, void *out, void *work);
int32_t nuo_serv_dft_parallel_c_ip(void *ctx, void *data, void *work);
int32_t nuo_serv_dft_parallel_c_ip_b(void *ctx, void *data, void *work);

// ---- Matrix copy services ---------------------------------------------------------
// Threaded in-place transposition of the n x n matrix ab (lines ld apart): the
// block kernel runs once on every thread of a region, then the strips and the
// corner beyond the whole tiles are exchanged. Nonzero: ab holds its
// transpose; zero: the service declined and ab is untouched.
typedef void (*nuo_serv_transpose_kernel)(uint64_t n, void *ab, uint64_t ld, int32_t ithr, int32_t nthr);
int32_t nuo_serv_transpose_square_mt_c(uint64_t n, void *ab, uint64_t ld, nuo_serv_transpose_kernel kernel);
int32_t nuo_serv_transpose_square_mt_d(uint64_t n, void *ab, uint64_t ld, nuo_serv_transpose_kernel kernel);
int32_t nuo_serv_transpose_square_mt_s(uint64_t n, void *ab, uint64_t ld, nuo_serv_transpose_kernel kernel);
int32_t nuo_serv_transpose_square_mt_z(uint64_t n, void *ab, uint64_t ld, nuo_serv_transpose_kernel kernel);
// Large out-of-place copies, strided and grouped batches: the callers' own
// arguments, unchanged (see include/nuo/nuo_matcopy.h); the arrays end as the
// serial routines would leave them.
#define NUO_SERV_MATCOPY_DECL(x, T)                                                                                \
  void nuo_serv_matcopy_outplace_large_##x(char ordering, char op, uint64_t rows, uint64_t cols, T alpha,          \
                                           const T *a, uint64_t lda, uint64_t stridea, T *b, uint64_t ldb,         \
                                           uint64_t strideb);                                                      \
  void nuo_serv_matcopy_inplace_batch_##x(char ordering, char op, uint64_t rows, uint64_t cols, T alpha, T *ab,     \
                                          uint64_t lda, uint64_t ldb, uint64_t dist_ab, uint64_t count);           \
  void nuo_serv_matadd_batch_##x(char ordering, char transa, char transb, uint64_t rows, uint64_t cols, T alpha,   \
                                 const T *a, uint64_t lda, uint64_t dist_a, T beta, const T *b, uint64_t ldb,      \
                                 uint64_t dist_b, T *c, uint64_t ldc, uint64_t dist_c, uint64_t count);            \
  void nuo_serv_matcopy_outplace_batch_##x(char ordering, char op, uint64_t rows, uint64_t cols, T alpha,          \
                                           const T *a, uint64_t lda, uint64_t dist_a, T *b, uint64_t ldb,          \
                                           uint64_t dist_b, uint64_t count);                                       \
  void nuo_serv_matcopy_inplace_groups_##x(const char *ordering, const char *op, const uint64_t *rows,             \
                                           const uint64_t *cols, const T *alpha, T *const *ab, const uint64_t *lda, \
                                           const uint64_t *ldb, uint64_t groups, const uint64_t *group_size,       \
                                           int32_t reserved);                                                      \
  void nuo_serv_matcopy_outplace_groups_##x(const char *ordering, const char *op, const uint64_t *rows,            \
                                            const uint64_t *cols, const T *alpha, const T *const *a,               \
                                            const uint64_t *lda, T *const *b, const uint64_t *ldb,                 \
                                            uint64_t groups, const uint64_t *group_size, int32_t reserved);
NUO_SERV_MATCOPY_DECL(c, nuo_complex8)
NUO_SERV_MATCOPY_DECL(d, double)
NUO_SERV_MATCOPY_DECL(s, float)
NUO_SERV_MATCOPY_DECL(z, nuo_complex16)
#undef NUO_SERV_MATCOPY_DECL
}
