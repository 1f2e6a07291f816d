// Public entries of the matrix copy and transposition family. Each decodes
// what it must, takes its quick returns and hands the work on:
//   in place:    contiguous pass (square, lda = ldb = n, no transposition),
//                square transposition (rows = cols, lda = ldb), otherwise a
//                re-layout or the cycle transposition over lines;
//   out of place: the large-copy service above 16 x 16 and 32768 bytes, the
//                kernel entry below;
//   batches:     count 0 nothing, count 1 the single routine, more the batch
//                service; grouped forms go whole to their service.
// Scale factors are not tested here, and nothing is reported.
#include "common/export.h"
#include "matcopy/matcopy.h"
#include "matcopy/matcopy_core.h"
#include "service/service.h"

namespace {

using namespace nuo_mc;

// The in-place kernels of one precision.
template <class T>
struct InPlace {
  // The three contiguous kernels get only an order n and no leading dimension: inplace calls them
  // once it has established rows = cols = lda = ldb, so the matrix is one unbroken run of n*n
  // elements.
  void (*scale_contig)(uint64_t, T, T *);
  // Null in the real tables, as are the other three conjugating members. inplace must therefore
  // never select one of them for a real T.
  void (*conj_contig)(uint64_t, T, T *);
  void (*conjtrans_contig)(uint64_t, T, T *);
  // One leading dimension is enough, since this kernel is chosen only when lda = ldb; lda may
  // exceed the order.
  void (*square)(uint64_t, T, T *, uint64_t);
  // The remaining kernels take the number of lines, then the length of a line, and not rows and
  // cols, so they need no ordering argument.
  void (*relayout)(uint64_t, uint64_t, T, T *, uint64_t, uint64_t);
  void (*relayout_conj)(uint64_t, uint64_t, T, T *, uint64_t, uint64_t);
  void (*cycles)(uint64_t, uint64_t, T, T *, uint64_t, uint64_t);
  void (*cycles_conj)(uint64_t, uint64_t, T, T *, uint64_t, uint64_t);
};

// Picks one kernel by elimination, from the most special shape to the most general. The order of
// the tests matters: each contiguous or square case must return before the ordering letter is
// decoded, and the final switch relies on op having been checked and, for real data, folded.
template <class T>
void inplace(const InPlace<T> &k, char ordering, char op, uint64_t rows, uint64_t cols, T alpha, T *ab,
             uint64_t lda, uint64_t ldb) {
  if (rows == 0 || cols == 0) return;
  // Clearing bit 0x20 turns a lower-case ASCII letter into upper case: 'n' (0x6E) becomes 'N'
  // (0x4E).
  char o = static_cast<char>(op & 0xDF);
  // An unknown op leaves the matrix untouched, and the caller gets no sign of it.
  if (o != 'N' && o != 'T' && o != 'R' && o != 'C') return;
  constexpr bool cplx = Elem<T>::complex;
  // Besides saving work, this keeps real types away from the null conjugating pointers: afterwards
  // o can only be 'N' or 'T' for them.
  if (!cplx) o = o == 'R' ? 'N' : o == 'C' ? 'T' : o;  // conjugation is the identity
  // For example, rows = cols = lda = ldb = 8 qualifies; the same 8 x 8 matrix with lda = ldb = 10
  // has gaps between its lines and does not.
  const bool contiguous = rows == cols && cols == lda && rows == ldb;
  // From here to the square case the ordering is not consulted: with equal dimensions and equal
  // leading dimensions, scaling, conjugating or transposing touches the same elements in either
  // ordering. A call with an unknown ordering letter is thus still carried out in these cases.
  if (o == 'N' && contiguous) return k.scale_contig(rows, alpha, ab);
  if (o == 'R' && contiguous) return k.conj_contig(rows, alpha, ab);
  if (o == 'C' && contiguous) return k.conjtrans_contig(rows, alpha, ab);
  // Takes contiguous plain transpositions too, which have no kernel of their own. A conjugate
  // transposition with lda = ldb = 10 and order 8 matches neither this test nor the contiguous one
  // and goes on to cycles_conj.
  if (o == 'T' && rows == cols && lda == ldb) return k.square(rows, alpha, ab, lda);
  const char ord = static_cast<char>(ordering & 0xDF);
  // Only the general kernels depend on the ordering, so an unknown letter ends the call here with
  // ab unchanged.
  if (ord != 'R' && ord != 'C') return;
  // A line is a row in row-major and a column in column-major storage. With rows = 3 and cols = 5,
  // 'R' gives 3 lines of 5 elements and 'C' gives 5 lines of 3.
  const uint64_t lines = ord == 'R' ? rows : cols, len = ord == 'R' ? cols : rows;
  switch (o) {
    case 'N': return k.relayout(lines, len, alpha, ab, lda, ldb);
    case 'R': return k.relayout_conj(lines, len, alpha, ab, lda, ldb);
    case 'T': return k.cycles(lines, len, alpha, ab, lda, ldb);
    // Only 'C' can arrive here, the other letters having been rejected above.
    default: return k.cycles_conj(lines, len, alpha, ab, lda, ldb);
  }
}

// Out of place: more than 16 rows, more than 16 columns and more than 32768
// bytes go to the service.
template <class T, class Large, class Kernel>
void outplace(Large large, Kernel kernel, char ordering, char op, uint64_t rows, uint64_t cols, T alpha, const T *a,
              uint64_t lda, uint64_t sa, T *b, uint64_t ldb, uint64_t sb) {
  // ordering and op are passed on undecoded, so judging those letters is left to the callee.
  if (rows == 0 || cols == 0) return;
  // All three bounds are strict. A 64 x 64 matrix of double is exactly 32768 bytes and stays with
  // the kernel, 65 x 64 (33280 bytes) goes to the service, and 16 rows stay with the kernel
  // however many columns there are.
  if (rows > 16 && cols > 16 && rows * sizeof(T) * cols > 32768)
    large(ordering, op, rows, cols, alpha, a, lda, sa, b, ldb, sb);
  else
    kernel(ordering, op, rows, cols, alpha, a, lda, sa, b, ldb, sb);
}

}  // namespace

extern "C" {

// Generates all entries of one precision x over element type T; the last four parameters fill the
// conjugating slots of the kernel table, which is constant and shared by all calls. A batch of one
// drops its dist arguments, as there is no second matrix to reach. The plain out-of-place copy is
// the strided one with both strides 1. Grouped entries test only groups and hand their arrays on
// unread, so even a single group goes to the service.
#define NUO_MC_ENTRIES(x, T, CONJ_CONTIG, CONJTRANS_CONTIG, RELAYOUT_CONJ, CYCLES_CONJ)                              \
  NUO_API void nuo_matcopy_inplace_##x(char ordering, char op, uint64_t rows, uint64_t cols, T alpha, T *ab,         \
                                       uint64_t lda, uint64_t ldb) {                                                 \
    static const InPlace<T> k = {nuo_matcopy_ip_scale_contig_##x, CONJ_CONTIG,           CONJTRANS_CONTIG,           \
                                 nuo_matcopy_square_##x,          nuo_matcopy_ip_relayout_##x, RELAYOUT_CONJ,        \
                                 nuo_matcopy_ip_cycles_##x,       CYCLES_CONJ};                                      \
    inplace(k, ordering, op, rows, cols, alpha, ab, lda, ldb);                                                       \
  }                                                                                                                  \
  NUO_API void nuo_matcopy_inplace_batch_##x(char ordering, char op, uint64_t rows, uint64_t cols, T alpha, T *ab,   \
                                             uint64_t lda, uint64_t ldb, uint64_t dist_ab, uint64_t count) {         \
    if (count == 0) return;                                                                                          \
    if (count == 1) return nuo_matcopy_inplace_##x(ordering, op, rows, cols, alpha, ab, lda, ldb);                   \
    nuo_serv_matcopy_inplace_batch_##x(ordering, op, rows, cols, alpha, ab, lda, ldb, dist_ab, count);               \
  }                                                                                                                  \
  NUO_API void nuo_matcopy_inplace_groups_##x(const char *ordering, const char *op, const uint64_t *rows,            \
                                              const uint64_t *cols, const T *alpha, T *const *ab,                    \
                                              const uint64_t *lda, const uint64_t *ldb, uint64_t groups,             \
                                              const uint64_t *group_size, int32_t reserved) {                        \
    if (groups == 0) return;                                                                                         \
    nuo_serv_matcopy_inplace_groups_##x(ordering, op, rows, cols, alpha, ab, lda, ldb, groups, group_size,           \
                                        reserved);                                                                   \
  }                                                                                                                  \
  NUO_API void nuo_matadd_batch_##x(char ordering, char transa, char transb, uint64_t rows, uint64_t cols, T alpha,  \
                                    const T *a, uint64_t lda, uint64_t dist_a, T beta, const T *b, uint64_t ldb,     \
                                    uint64_t dist_b, T *c, uint64_t ldc, uint64_t dist_c, uint64_t count) {          \
    if (count == 0) return;                                                                                          \
    if (count == 1) return nuo_matadd_##x(ordering, transa, transb, rows, cols, alpha, a, lda, beta, b, ldb, c, ldc); \
    nuo_serv_matadd_batch_##x(ordering, transa, transb, rows, cols, alpha, a, lda, dist_a, beta, b, ldb, dist_b, c,  \
                              ldc, dist_c, count);                                                                   \
  }                                                                                                                  \
  NUO_API void nuo_matcopy_outplace_##x(char ordering, char op, uint64_t rows, uint64_t cols, T alpha, const T *a,   \
                                        uint64_t lda, T *b, uint64_t ldb) {                                          \
    outplace(nuo_serv_matcopy_outplace_large_##x, nuo_matcopy_kernel_##x, ordering, op, rows, cols, alpha, a, lda,  \
             1, b, ldb, 1);                                                                                          \
  }                                                                                                                  \
  NUO_API void nuo_matcopy_outplace2_##x(char ordering, char op, uint64_t rows, uint64_t cols, T alpha, const T *a,  \
                                         uint64_t lda, uint64_t stridea, T *b, uint64_t ldb, uint64_t strideb) {     \
    outplace(nuo_serv_matcopy_outplace_large_##x, nuo_matcopy_kernel_##x, ordering, op, rows, cols, alpha, a, lda,  \
             stridea, b, ldb, strideb);                                                                              \
  }                                                                                                                  \
  NUO_API void nuo_matcopy_outplace_batch_##x(char ordering, char op, uint64_t rows, uint64_t cols, T alpha,         \
                                              const T *a, uint64_t lda, uint64_t dist_a, T *b, uint64_t ldb,         \
                                              uint64_t dist_b, uint64_t count) {                                     \
    if (count == 0) return;                                                                                          \
    if (count == 1) return nuo_matcopy_outplace_##x(ordering, op, rows, cols, alpha, a, lda, b, ldb);                \
    nuo_serv_matcopy_outplace_batch_##x(ordering, op, rows, cols, alpha, a, lda, dist_a, b, ldb, dist_b, count);     \
  }                                                                                                                  \
  NUO_API void nuo_matcopy_outplace_groups_##x(const char *ordering, const char *op, const uint64_t *rows,           \
                                               const uint64_t *cols, const T *alpha, const T *const *a,              \
                                               const uint64_t *lda, T *const *b, const uint64_t *ldb,                \
                                               uint64_t groups, const uint64_t *group_size, int32_t reserved) {      \
    if (groups == 0) return;                                                                                         \
    nuo_serv_matcopy_outplace_groups_##x(ordering, op, rows, cols, alpha, a, lda, b, ldb, groups, group_size,        \
                                         reserved);                                                                  \
  }

// The initialisers in the table are positional, so these kernels must keep the order conj_contig,
// conjtrans_contig, relayout_conj, cycles_conj; several share a signature and a swap would
// compile. The real precisions can pass nullptr because inplace folds 'R' and 'C' first.
NUO_MC_ENTRIES(c, nuo_complex8, nuo_matcopy_ip_conj_contig_c, nuo_matcopy_ip_conjtrans_contig_c,
               nuo_matcopy_ip_relayout_conj_c, nuo_matcopy_ip_cycles_conj_c)
NUO_MC_ENTRIES(d, double, nullptr, nullptr, nullptr, nullptr)
NUO_MC_ENTRIES(s, float, nullptr, nullptr, nullptr, nullptr)
NUO_MC_ENTRIES(z, nuo_complex16, nuo_matcopy_ip_conj_contig_z, nuo_matcopy_ip_conjtrans_contig_z,
               nuo_matcopy_ip_relayout_conj_z, nuo_matcopy_ip_cycles_conj_z)
#undef NUO_MC_ENTRIES

}  // extern "C"
