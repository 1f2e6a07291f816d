// Threaded services of the matrix copy family: the square in-place
// transposition (block kernel per thread, then strips and corner), large
// out-of-place copies split by lines, and strided and grouped batches split by
// matrices. Each thread i of t takes the range [i*N/t, (i+1)*N/t) of its N
// units, so every unit is done once and the results equal the serial ones.
#include <atomic>

#include "matcopy/matcopy.h"
#include "matcopy/matcopy_core.h"
#include "service/service.h"
#include "service/test_hooks.h"

namespace {

// One counter per service kind, raised once per call however many threads or units the call uses.
// Services count on entry, so a call that is then declined or rejected still shows up.
std::atomic<int64_t> g_calls[NUO_TEST_MATCOPY_SERVICES];
// Nonzero makes the square transposition answer 0 before it touches the matrix. The other services
// do not read it.
std::atomic<int32_t> g_decline{0};

// Relaxed order is enough because no other data is published through the counters. The index is
// not checked here, so kind must be below NUO_TEST_MATCOPY_SERVICES.
void count(int kind) { g_calls[kind].fetch_add(1, std::memory_order_relaxed); }

// Start of share i, rounded down: 10 units over 4 threads give the bounds 0, 2, 5, 7, 10, so sizes
// differ by at most one. The product is formed in 128 bits because total * i may exceed 64 bits,
// which would wrap and yield wrong bounds. With i == t the result is exactly total, so the last
// share ends at the last unit. t must not be 0.
inline uint64_t share(uint64_t total, int32_t i, int32_t t) {
  return static_cast<uint64_t>((static_cast<unsigned __int128>(total) * static_cast<uint64_t>(i)) /
                               static_cast<uint64_t>(t));
}

// Runs fn(first, end) over the thread's share of `total` units.
template <class Fn>
void for_shares(uint64_t total, Fn fn) {
  // Carries the total and a pointer to the callable through the untyped argument. Both live in
  // this call's frame, so the parallel run has to finish every share before it returns.
  struct Ctx {
    uint64_t total;
    Fn *fn;
  } ctx{total, &fn};
  // The lambda captures nothing; all it needs arrives through p.
  nuo_serv_parallel_run(
      [](int32_t i, int32_t t, void *p) {
        auto *c = static_cast<Ctx *>(p);
        // The end comes from the same formula as the next thread's start, so neighbouring shares
        // meet with no gap and no overlap.
        const uint64_t first = share(c->total, i, t), end = share(c->total, i + 1, t);
        // With fewer units than threads some shares are empty: 2 units over 4 threads give the
        // bounds 0, 0, 1, 1, 2, and only threads 1 and 3 work. fn therefore never sees an empty
        // range, and a total of 0 never calls it.
        if (first < end) (*c->fn)(first, end);
      },
      &ctx);
}

// E is the element size in bytes. Returns 1 when the whole matrix has been transposed, and 0 when
// nothing was touched, which leaves the entire job to the caller.
template <int E>
int32_t transpose_square(uint64_t n, void *ab, uint64_t ld, nuo_serv_transpose_kernel kernel) {
  count(NUO_TEST_MATCOPY_TRANSPOSE_SQUARE);
  if (g_decline.load(std::memory_order_relaxed) != 0 || nuo_serv_thread_count() < 2) return 0;
  struct Ctx {
    uint64_t n;
    void *ab;
    uint64_t ld;
    nuo_serv_transpose_kernel kernel;
  } ctx{n, ab, ld, kernel};
  // Unlike for_shares, no range is computed here: each thread passes the full n with its own i and
  // t, and the kernel picks its part from them.
  nuo_serv_parallel_run(
      [](int32_t i, int32_t t, void *p) {
        auto *c = static_cast<Ctx *>(p);
        c->kernel(c->n, c->ab, c->ld, i, t);
      },
      &ctx);
  // Elements in 64 bytes: 16 for E = 4, 8 for E = 8, 4 for E = 16.
  constexpr uint64_t T = 64 / E;
  // Largest multiple of T within n. For n = 100 and E = 8, m is 96 and 4 rows and columns remain;
  // for n below T, m is 0 and the step below gets the whole matrix.
  const uint64_t m = n / T * T;
  // Runs once, on the calling thread, after the parallel part. RawOf selects the type by size
  // alone, which suffices because elements are only moved.
  nuo_mc::exchange_strips_and_corner(static_cast<typename nuo_mc::RawOf<E>::type *>(ab), m, n - m, ld);
  return 1;
}

// Large out-of-place copy: the lines of A (rows for ordering 'R', columns for
// 'C') split among the threads, each share through the serial kernel.
template <class T, class Kernel>
void outplace_large(Kernel kernel, char ordering, char op, uint64_t rows, uint64_t cols, T alpha, const T *a,
                    uint64_t lda, uint64_t sa, T *b, uint64_t ldb, uint64_t sb) {
  count(NUO_TEST_MATCOPY_OUTPLACE_LARGE);
  // Clearing bit 0x20 turns lower-case letters into capitals for the tests here; the kernel still
  // receives the letters as given.
  const char o = static_cast<char>(op & 0xDF), ord = static_cast<char>(ordering & 0xDF);
  // Any other letter returns with b unwritten and no status, so callers cannot learn of it from
  // this function.
  if ((o != 'N' && o != 'T' && o != 'R' && o != 'C') || (ord != 'R' && ord != 'C')) return;
  const bool by_rows = ord == 'R';
  // The same letters differ by argument: in op, 'C' transposes and 'R' does not, while in ordering
  // they select columns and rows.
  const bool transposing = o == 'T' || o == 'C';
  const uint64_t lines = by_rows ? rows : cols;
  for_shares(lines, [&](uint64_t first, uint64_t end) {
    const uint64_t cnt = end - first;
    // Only the split dimension shrinks to cnt. Line first of A starts at first * lda; in B it is
    // line first, or, when transposing, position first inside every line. With first = 3, ldb = 8
    // and sb = 1 the target is b + 24 plain and b + 3 transposed. Transposing threads thus write
    // to the same lines of B, at different positions.
    kernel(ordering, op, by_rows ? cnt : rows, by_rows ? cols : cnt, alpha, a + first * lda, lda, sa,
           b + first * (transposing ? sb : ldb), ldb, sb);
  });
}

// Group and position of matrix `index` of a grouped batch.
inline uint64_t group_of(const uint64_t *group_size, uint64_t groups, uint64_t index) {
  // Subtracts group sizes until index falls inside a group. For sizes 3, 0, 2, index 3 becomes 0
  // in group 1, which is empty and skipped, giving group 2. The last group is accepted without a
  // check, so index must be below the total.
  uint64_t g = 0;
  while (g + 1 < groups && index >= group_size[g]) index -= group_size[g++];
  return g;
}
// Zero groups give 0, and for_shares then runs nothing.
inline uint64_t total_of(const uint64_t *group_size, uint64_t groups) {
  uint64_t total = 0;
  for (uint64_t g = 0; g < groups; ++g) total += group_size[g];
  return total;
}

}  // namespace

extern "C" {

// A single-precision complex element has 8 bytes like a double, so both use the same
// instantiation.
int32_t nuo_serv_transpose_square_mt_c(uint64_t n, void *ab, uint64_t ld, nuo_serv_transpose_kernel kernel) {
  return transpose_square<8>(n, ab, ld, kernel);
}
int32_t nuo_serv_transpose_square_mt_d(uint64_t n, void *ab, uint64_t ld, nuo_serv_transpose_kernel kernel) {
  return transpose_square<8>(n, ab, ld, kernel);
}
int32_t nuo_serv_transpose_square_mt_s(uint64_t n, void *ab, uint64_t ld, nuo_serv_transpose_kernel kernel) {
  return transpose_square<4>(n, ab, ld, kernel);
}
int32_t nuo_serv_transpose_square_mt_z(uint64_t n, void *ab, uint64_t ld, nuo_serv_transpose_kernel kernel) {
  return transpose_square<16>(n, ab, ld, kernel);
}

// Defines the batch services for one element type. Distances count elements, not bytes. In grouped
// batches the matrix pointers are indexed by k across all groups, while shapes, letters and
// scalars are indexed by group g. Matrices of a batch are written by different threads at once, so
// outputs must not overlap. The parameter is count_ because count would hide the counter function
// called in the same body.
#define NUO_SERV_MATCOPY_DEFS(x, T)                                                                                 \
  void nuo_serv_matcopy_outplace_large_##x(char ordering, char op, uint64_t rows, uint64_t cols, T alpha,           \
                                           const T *a, uint64_t lda, uint64_t stridea, T *b, uint64_t ldb,          \
                                           uint64_t strideb) {                                                      \
    outplace_large(nuo_matcopy_kernel_##x, ordering, op, rows, cols, alpha, a, lda, stridea, b, ldb, strideb);     \
  }                                                                                                                 \
  void nuo_serv_matcopy_inplace_batch_##x(char ordering, char op, uint64_t rows, uint64_t cols, T alpha, T *ab,      \
                                          uint64_t lda, uint64_t ldb, uint64_t dist_ab, uint64_t count_) {          \
    count(NUO_TEST_MATCOPY_INPLACE_BATCH);                                                                          \
    for_shares(count_, [&](uint64_t first, uint64_t end) {                                                          \
      for (uint64_t k = first; k < end; ++k)                                                                        \
        nuo_matcopy_inplace_##x(ordering, op, rows, cols, alpha, ab + k * dist_ab, lda, ldb);                       \
    });                                                                                                             \
  }                                                                                                                 \
  void nuo_serv_matadd_batch_##x(char ordering, char transa, char transb, uint64_t rows, uint64_t cols, T alpha,    \
                                 const T *a, uint64_t lda, uint64_t dist_a, T beta, const T *b, uint64_t ldb,       \
                                 uint64_t dist_b, T *c, uint64_t ldc, uint64_t dist_c, uint64_t count_) {           \
    count(NUO_TEST_MATCOPY_MATADD_BATCH);                                                                           \
    for_shares(count_, [&](uint64_t first, uint64_t end) {                                                          \
      for (uint64_t k = first; k < end; ++k)                                                                        \
        nuo_matadd_##x(ordering, transa, transb, rows, cols, alpha, a + k * dist_a, lda, beta, b + k * dist_b, ldb, \
                       c + k * dist_c, ldc);                                                                        \
    });                                                                                                             \
  }                                                                                                                 \
  void nuo_serv_matcopy_outplace_batch_##x(char ordering, char op, uint64_t rows, uint64_t cols, T alpha,           \
                                           const T *a, uint64_t lda, uint64_t dist_a, T *b, uint64_t ldb,           \
                                           uint64_t dist_b, uint64_t count_) {                                      \
    count(NUO_TEST_MATCOPY_OUTPLACE_BATCH);                                                                         \
    for_shares(count_, [&](uint64_t first, uint64_t end) {                                                          \
      for (uint64_t k = first; k < end; ++k)                                                                        \
        nuo_matcopy_kernel_##x(ordering, op, rows, cols, alpha, a + k * dist_a, lda, 1, b + k * dist_b, ldb, 1);    \
    });                                                                                                             \
  }                                                                                                                 \
  void nuo_serv_matcopy_inplace_groups_##x(const char *ordering, const char *op, const uint64_t *rows,              \
                                           const uint64_t *cols, const T *alpha, T *const *ab, const uint64_t *lda, \
                                           const uint64_t *ldb, uint64_t groups, const uint64_t *group_size,        \
                                           int32_t) {                                                               \
    count(NUO_TEST_MATCOPY_INPLACE_GROUPS);                                                                         \
    for_shares(total_of(group_size, groups), [&](uint64_t first, uint64_t end) {                                    \
      for (uint64_t k = first; k < end; ++k) {                                                                      \
        const uint64_t g = group_of(group_size, groups, k);                                                         \
        nuo_matcopy_inplace_##x(ordering[g], op[g], rows[g], cols[g], alpha[g], ab[k], lda[g], ldb[g]);             \
      }                                                                                                             \
    });                                                                                                             \
  }                                                                                                                 \
  void nuo_serv_matcopy_outplace_groups_##x(const char *ordering, const char *op, const uint64_t *rows,             \
                                            const uint64_t *cols, const T *alpha, const T *const *a,                \
                                            const uint64_t *lda, T *const *b, const uint64_t *ldb,                  \
                                            uint64_t groups, const uint64_t *group_size, int32_t) {                 \
    count(NUO_TEST_MATCOPY_OUTPLACE_GROUPS);                                                                        \
    for_shares(total_of(group_size, groups), [&](uint64_t first, uint64_t end) {                                    \
      for (uint64_t k = first; k < end; ++k) {                                                                      \
        const uint64_t g = group_of(group_size, groups, k);                                                         \
        nuo_matcopy_kernel_##x(ordering[g], op[g], rows[g], cols[g], alpha[g], a[k], lda[g], 1, b[k], ldb[g], 1);   \
      }                                                                                                             \
    });                                                                                                             \
  }
NUO_SERV_MATCOPY_DEFS(c, nuo_complex8)
NUO_SERV_MATCOPY_DEFS(d, double)
NUO_SERV_MATCOPY_DEFS(s, float)
NUO_SERV_MATCOPY_DEFS(z, nuo_complex16)
#undef NUO_SERV_MATCOPY_DEFS

int64_t nuo_test_matcopy_service_calls(int32_t kind) {
  // -1 marks an unknown kind, distinct from 0 for a service not called since the last reset.
  return kind >= 0 && kind < NUO_TEST_MATCOPY_SERVICES ? g_calls[kind].load() : -1;
}
// Clears the counters one by one, not as a single step, and leaves the decline switch as it is.
void nuo_test_matcopy_reset_calls(void) {
  for (auto &c : g_calls) c.store(0);
}
// Stays in force until called again with 0.
void nuo_test_matcopy_decline(int32_t enable) { g_decline.store(enable); }

}  // extern "C"
