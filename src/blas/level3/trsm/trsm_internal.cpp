// The unchecked real triangular solve entries.
//
// Ways a call can take, in order:
//   1. n < 1 or m < 1: nothing; alpha = 0: B := 0 without reading B or A.
//   2. double: a multiply frame with blocks mb 512, nb 1000, kb 256 and one
//      work block of kind ABW; when the frame is not ready, the size request
//      is declined or the block cannot be had, the plain kernel solves the
//      whole system with the caller's alpha. Its packed-A and packed-B areas
//      become the level table's tri_buffer and panel_buffer.
//      single: the frame's defaults only (no work block), or no frame.
//   3. B := alpha*B unless alpha is exactly 1; the level table of the side;
//      the start level; loop scheme 4; the driver of the side with alpha 1.
//      A large solve on several threads runs the driver on chunks of B
//      instead (columns inside the 1000-column strips on side L, rows inside
//      the 512-row strips on side R, single all rows; gemm_chunks.h), each
//      thread with a frame (double: and work block) of its own: the same bits
//      as one call.
// Letters: first character with bit 5 cleared; side L is left, uplo U upper,
// transa N untransposed (T sets trans_t; any other letter means transposed
// with the letter C handed to the general multiplies).
#include "blas/level3/gemm/gemm_chunks.h"
#include "blas/level3/gemm/gemm_core.h"
#include "blas/level3/trsm/trsm.h"
#include "service/service.h"

namespace {

inline char fold(const char *c) { return static_cast<char>(*c & ~0x20); }

template <class T>
struct Entry;
template <>
struct Entry<double> {
  static constexpr auto scale = nuo_blas_dgemm_scale_c;
  static constexpr auto rec_left = nuo_blas_dtrsm_rec_left;
  static constexpr auto rec_right = nuo_blas_dtrsm_rec_right;
};
template <>
struct Entry<float> {
  static constexpr auto scale = nuo_blas_sgemm_scale_c;
  static constexpr auto rec_left = nuo_blas_strsm_rec_left;
  static constexpr auto rec_right = nuo_blas_strsm_rec_right;
};

// Fills the level table of the side; returns the start level.
nuo_int build_table(bool dbl, bool left, bool notrans, nuo_int m, nuo_int n, void *tri,
                    void *panel, nuo_blas_tri_table &t) {
  t = nuo_blas_tri_table{};
  const nuo_int first_right = n >= 2000 ? 256 : 128;
  nuo_int levels;
  if (dbl && left) {
    const nuo_int rows[2] = {128, 32};
    levels = 2;
    for (int i = 0; i < 2; ++i) {
      t.level[i].row_block = rows[i];
      t.level[i].col_block = 1000;
    }
  } else if (dbl) {
    const nuo_int cols[2] = {first_right, 32};
    levels = 2;
    for (int i = 0; i < 2; ++i) {
      t.level[i].row_block = 512;
      t.level[i].col_block = cols[i];
      t.level[i].pack_stride = 1024;
    }
  } else if (left) {
    const nuo_int rows[3] = {256, 64, 16};
    levels = 3;
    for (int i = 0; i < 3; ++i) {
      t.level[i].row_block = rows[i];
      t.level[i].col_block = 1000;
    }
  } else {
    const nuo_int cols[3] = {first_right, 64, 16};
    levels = 3;
    for (int i = 0; i < 3; ++i) {
      t.level[i].row_block = -1;
      t.level[i].col_block = cols[i];
    }
  }
  for (nuo_int i = 0; i < levels; ++i) {
    t.level[i].loop_order = left ? (notrans ? 0 : 1) : (notrans ? 1 : 0);
    t.level[i].tri_buffer = tri;
    t.level[i].panel_buffer = panel;
    t.level[i].side_left = left ? 1 : 0;
  }
  t.last = levels - 1;
  return left ? nuo_blas_tri_start_left(t.level, t.last, m)
              : nuo_blas_tri_start_right(t.level, t.last, n);
}

// The driver of the side on B (m x n), alpha already applied, with the work
// areas tri and panel; a frame, when there is one, carries scheme 4.
template <class T>
void drive(bool left, const uint8_t *upper, const uint8_t *notrans, const uint8_t *trans_t,
           const char *diag, nuo_int m, nuo_int n, const T *a, const nuo_int *lda, T *b,
           const nuo_int *ldb, nuo_gemm_frame *frame, void *tri, void *panel) {
  using E = Entry<T>;
  nuo_blas_tri_table t;
  const nuo_int start = build_table(sizeof(T) == 8, left, *notrans != 0, m, n, tri, panel, t);
  const T one = T(1);
  (left ? E::rec_left : E::rec_right)(upper, notrans, trans_t, diag, &m, &n, &one, a, lda, b,
                                      ldb, start, &t.last, t.level, frame);
}

// One thread of a split solve: its own copy of the frame (the inner
// multiplies move the frame's pointers) and, for double past the caller's
// thread, its own work block. Single has no work block (its updates take
// their buffers per call) and may have no frame.
template <class T>
struct SolveWorker {
  struct Ctx {
    bool left;
    uint8_t upper, notrans, trans_t;
    const char *diag;
    nuo_int m, n;
    const T *a;
    const nuo_int *lda;
    T *b;
    const nuo_int *ldb;
    nuo_gemm_frame frame;  // double: sized, with the caller's block placed
    bool has_frame;
    void *tri, *panel;
  };
  const Ctx &c;
  nuo_gemm_frame f;
  void *block = nullptr, *tri, *panel;
  SolveWorker(const Ctx &ctx, int32_t index)
      : c(ctx), f(ctx.frame), tri(ctx.tri), panel(ctx.panel) {
    if (sizeof(T) != 8 || index == 0) return;
    f.alloc_bufs(NUO_GEMM_BUFS_ABW, &block, &f);
    tri = block != nullptr ? f.buf_a.ptr : nullptr;
    panel = f.buf_b.ptr;
  }
  ~SolveWorker() {
    if (block != nullptr) nuo_serv_scratch_free(block);
  }
  SolveWorker(const SolveWorker &) = delete;
  SolveWorker &operator=(const SolveWorker &) = delete;
  bool ready() const { return sizeof(T) != 8 || tri != nullptr; }
  // Columns [s, s + len) on the left, rows on the right.
  void run(nuo_int s, nuo_int len) {
    const nuo_int ldb = *c.ldb;
    nuo_gemm_frame *fp = c.has_frame ? &f : nullptr;
    if (c.left)
      drive<T>(true, &c.upper, &c.notrans, &c.trans_t, c.diag, c.m, len, c.a, c.lda,
               c.b + s * ldb, c.ldb, fp, tri, panel);
    else
      drive<T>(false, &c.upper, &c.notrans, &c.trans_t, c.diag, len, c.n, c.a, c.lda, c.b + s,
               c.ldb, fp, tri, panel);
  }
};

template <class T>
void solve(const char *side, const char *uplo, const char *transa, const char *diag,
           const nuo_int *m, const nuo_int *n, const T *alpha, const T *a, const nuo_int *lda,
           T *b, const nuo_int *ldb, nuo_gemm_frame *frame, void *tri, void *panel) {
  using E = Entry<T>;
  const uint8_t upper = fold(uplo) == 'U';
  const uint8_t notrans = fold(transa) == 'N';
  const uint8_t trans_t = fold(transa) == 'T';
  const bool left = fold(side) == 'L';
  if (!(*alpha == T(1))) E::scale(m, n, alpha, b, ldb);
  if (frame != nullptr) frame->scheme = 4;
  {
    // A large solve: chunks of the columns (left) or rows (right) within the
    // top level's strips (1000 columns; double 512 rows, single all rows).
    nuo::gemm::Chunks chunks;
    if (nuo::gemm::plan_triangle_chunks(left, *m, *n, 1000, sizeof(T) == 8 ? 512 : 0, 1.0,
                                        &chunks)) {
      nuo_gemm_frame copy{};
      if (frame != nullptr) copy = *frame;
      const typename SolveWorker<T>::Ctx ctx{left, upper,   notrans, trans_t, diag,  *m,
                                             *n,   a,       lda,     b,       ldb,   copy,
                                             frame != nullptr, tri, panel};
      nuo::gemm::run_chunks<SolveWorker<T>>(chunks, ctx);
      return;
    }
  }
  drive<T>(left, &upper, &notrans, &trans_t, diag, *m, *n, a, lda, b, ldb, frame, tri, panel);
}

}  // namespace

extern "C" {

void nuo_blas_dtrsm_internal(const char *side, const char *uplo, const char *transa,
                             const char *diag, const nuo_int *m, const nuo_int *n,
                             const double *alpha, const double *a, const nuo_int *lda, double *b,
                             const nuo_int *ldb) {
  if (*n < 1 || *m < 1) return;
  if (*alpha == 0.0) {
    nuo_blas_dgemm_scale_c(m, n, alpha, b, ldb);
    return;
  }
  void *block = nullptr;
  nuo_gemm_frame frame;
  if (nuo_gemm_frame_ready() == 1) {
    nuo_gemm_frame_clear(&frame);
    nuo_blas_dgemm_frame_init(&frame);
    nuo_gemm_frame_set_blocks(512, 1000, 256, &frame);
    // A declined size request leaves the areas unsized: no block then.
    if (frame.size_bufs(NUO_GEMM_BUFS_ABW, NUO_GEMM_SIZE_BLOCKS, &frame.mb, &frame.nb,
                        &frame.kb, &frame) == 0)
      frame.alloc_bufs(NUO_GEMM_BUFS_ABW, &block, &frame);
  }
  if (nuo_serv_check_alloc(block, "DTRSM", 5) != 0) {
    nuo_blas_dtrsm_general(side, uplo, transa, diag, m, n, alpha, a, lda, b, ldb);
    return;
  }
  // The inner multiplies of the updates may move the frame's own pointers;
  // the table keeps these copies.
  void *tri = frame.buf_a.ptr, *panel = frame.buf_b.ptr;
  solve<double>(side, uplo, transa, diag, m, n, alpha, a, lda, b, ldb, &frame, tri, panel);
  nuo_serv_scratch_free(block);
}

void nuo_blas_strsm_internal(const char *side, const char *uplo, const char *transa,
                             const char *diag, const nuo_int *m, const nuo_int *n,
                             const float *alpha, const float *a, const nuo_int *lda, float *b,
                             const nuo_int *ldb) {
  if (*n < 1 || *m < 1) return;
  if (*alpha == 0.0f) {
    nuo_blas_sgemm_scale_c(m, n, alpha, b, ldb);
    return;
  }
  nuo_gemm_frame frame;
  nuo_gemm_frame *fp = nullptr;
  if (nuo_gemm_frame_ready() == 1) {
    nuo_gemm_frame_clear(&frame);
    nuo_blas_sgemm_frame_init(&frame);
    fp = &frame;
  }
  solve<float>(side, uplo, transa, diag, m, n, alpha, a, lda, b, ldb, fp, nullptr, nullptr);
}

}  // extern "C"
