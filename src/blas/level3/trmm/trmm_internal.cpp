// The unchecked real triangular multiply entries.
//
// Ways a call can take, in order:
//   1. m < 1 or n < 1: nothing; alpha = 0: B := 0 without reading B or A.
//   2. double, left, m <= 8: the unrolled small-row kernel, alpha unapplied.
//   3. double: a multiply frame sized for one buffer of kind ABW (blocks mb
//      640, nb 1000, kb 128); when the frame is not ready, the size request is
//      declined or the buffer cannot be had, the unbuffered kernel computes
//      the whole product. The buffer is taken before the side is examined.
//   4. left: B := alpha*B (unless alpha is exactly 1), then the left driver
//      with alpha 1 on the left level table (double 256/128/64, single
//      256/64/16 rows, strips of 1000 columns).
//   5. right, n <= 8: the narrow kernel of the triangle and operation.
//   6. right, n > 8: the right driver on the right level table (all rows;
//      blocks of 256/64/16 columns), alpha applied by its rectangles and
//      kernels.
// A large call on several threads runs steps 4 to 6 on chunks of B (columns
// inside the 1000-column strips on the left, rows on the right;
// gemm_chunks.h), each double thread with a frame block of its own for the
// bottoms' work areas: the same bits as one call.
// Letters: first character with bit 5 cleared; side L is left, uplo U upper,
// transa N untransposed (T sets trans_t; any other letter means transposed
// with the letter C handed to the general multiplies). The diagonal letter
// goes down unchanged.
#include "blas/level3/gemm/gemm_chunks.h"
#include "blas/level3/gemm/gemm_core.h"
#include "blas/level3/trmm/trmm.h"
#include "service/service.h"

namespace {

template <class T>
struct Entry;
template <>
struct Entry<double> {
  static constexpr auto scale = nuo_blas_dgemm_scale_c;
  static constexpr auto rec_left = nuo_blas_dtrmm_rec_left;
  static constexpr auto rec_right = nuo_blas_dtrmm_rec_right;
  static constexpr auto right_nu = nuo_blas_dtrmm_right_nu;
  static constexpr auto right_nl = nuo_blas_dtrmm_right_nl;
  static constexpr auto right_tu = nuo_blas_dtrmm_right_tu;
  static constexpr auto right_tl = nuo_blas_dtrmm_right_tl;
  static constexpr nuo_int left_rows[3] = {256, 128, 64};
};
template <>
struct Entry<float> {
  static constexpr auto scale = nuo_blas_sgemm_scale_c;
  static constexpr auto rec_left = nuo_blas_strmm_rec_left;
  static constexpr auto rec_right = nuo_blas_strmm_rec_right;
  static constexpr auto right_nu = nuo_blas_strmm_right_nu;
  static constexpr auto right_nl = nuo_blas_strmm_right_nl;
  static constexpr auto right_tu = nuo_blas_strmm_right_tu;
  static constexpr auto right_tl = nuo_blas_strmm_right_tl;
  static constexpr nuo_int left_rows[3] = {256, 64, 16};
};

inline char fold(const char *c) { return static_cast<char>(*c & ~0x20); }

// The work areas of the double entry's frame, null when none.
struct Areas {
  void *tri = nullptr, *panel = nullptr, *work = nullptr;
};

// Steps 4 to 6 once the buffer question is settled and alpha applied on the
// left (the left driver then gets 1.0).
template <class T>
void drive(bool left, const uint8_t *upper, const uint8_t *notrans, const uint8_t *trans_t,
           const char *diag, nuo_int m, nuo_int n, const T *alpha, const T *a,
           const nuo_int *lda, T *b, const nuo_int *ldb, const Areas &areas) {
  using E = Entry<T>;
  nuo_blas_tri_table t{};
  t.last = 2;
  if (left) {
    for (int i = 0; i < 3; ++i) {
      t.level[i].row_block = E::left_rows[i];
      t.level[i].col_block = 1000;
      t.level[i].loop_order = *notrans ? 0 : 1;
      t.level[i].tri_buffer = areas.tri;
      t.level[i].panel_buffer = areas.panel;
      t.level[i].kernel_work = areas.work;
      t.level[i].side_left = 1;
    }
    const nuo_int start = nuo_blas_tri_start_left(t.level, t.last, m);
    const T one = T(1);
    E::rec_left(upper, notrans, trans_t, diag, &m, &n, &one, a, lda, b, ldb, start, &t.last,
                t.level);
    return;
  }
  if (n <= 8) {
    if (*upper)
      (*notrans ? E::right_nu : E::right_tu)(diag, &m, &n, alpha, a, lda, b, ldb);
    else
      (*notrans ? E::right_nl : E::right_tl)(diag, &m, &n, alpha, a, lda, b, ldb);
    return;
  }
  static constexpr nuo_int kRightCols[3] = {256, 64, 16};
  for (int i = 0; i < 3; ++i) {
    t.level[i].row_block = -1;
    t.level[i].col_block = kRightCols[i];
    t.level[i].loop_order = *notrans ? 1 : 0;
    t.level[i].side_left = 0;
  }
  const nuo_int start = nuo_blas_tri_start_right(t.level, t.last, n);
  E::rec_right(upper, notrans, trans_t, diag, &m, &n, alpha, a, lda, b, ldb, start, &t.last,
               t.level);
}

// One thread of a split multiply: for double past the caller's thread, a
// frame block of its own for the bottoms' work areas (single has none).
template <class T>
struct MultiplyWorker {
  struct Ctx {
    bool left;
    uint8_t upper, notrans, trans_t;
    const char *diag;
    nuo_int m, n;
    const T *alpha, *a;
    const nuo_int *lda;
    T *b;
    const nuo_int *ldb;
    nuo_gemm_frame frame;  // double: sized
    Areas areas;           // the caller's
  };
  const Ctx &c;
  void *block = nullptr;
  Areas areas;
  MultiplyWorker(const Ctx &ctx, int32_t index) : c(ctx), areas(ctx.areas) {
    if (sizeof(T) != 8 || index == 0) return;
    nuo_gemm_frame f = ctx.frame;
    f.alloc_bufs(NUO_GEMM_BUFS_ABW, &block, &f);
    areas = block != nullptr ? Areas{f.buf_a.ptr, f.buf_b.ptr, f.buf_w.ptr} : Areas{};
  }
  ~MultiplyWorker() {
    if (block != nullptr) nuo_serv_scratch_free(block);
  }
  MultiplyWorker(const MultiplyWorker &) = delete;
  MultiplyWorker &operator=(const MultiplyWorker &) = delete;
  bool ready() const { return sizeof(T) != 8 || areas.tri != nullptr; }
  // Columns [s, s + len) on the left, rows on the right.
  void run(nuo_int s, nuo_int len) {
    const nuo_int ldb = *c.ldb;
    if (c.left)
      drive<T>(true, &c.upper, &c.notrans, &c.trans_t, c.diag, c.m, len, c.alpha, c.a, c.lda,
               c.b + s * ldb, c.ldb, areas);
    else
      drive<T>(false, &c.upper, &c.notrans, &c.trans_t, c.diag, len, c.n, c.alpha, c.a, c.lda,
               c.b + s, c.ldb, areas);
  }
};

template <class T>
void compute(const char *side, const char *uplo, const char *transa, const char *diag,
             const nuo_int *m, const nuo_int *n, const T *alpha, const T *a, const nuo_int *lda,
             T *b, const nuo_int *ldb, const nuo_gemm_frame *frame, const Areas &areas) {
  using E = Entry<T>;
  const uint8_t upper = fold(uplo) == 'U';
  const uint8_t notrans = fold(transa) == 'N';
  const uint8_t trans_t = fold(transa) == 'T';
  const bool left = fold(side) == 'L';
  if (left && !(*alpha == T(1))) E::scale(m, n, alpha, b, ldb);
  {
    // A large multiply: chunks of the columns (left, within strips of 1000)
    // or of the rows (right, all rows one strip).
    nuo::gemm::Chunks chunks;
    if ((left || *n > 8) &&
        nuo::gemm::plan_triangle_chunks(left, *m, *n, 1000, 0, 1.0, &chunks)) {
      nuo_gemm_frame copy{};
      if (frame != nullptr) copy = *frame;
      const typename MultiplyWorker<T>::Ctx ctx{left, upper, notrans, trans_t, diag, *m, *n,
                                                alpha, a, lda, b, ldb, copy, areas};
      nuo::gemm::run_chunks<MultiplyWorker<T>>(chunks, ctx);
      return;
    }
  }
  drive<T>(left, &upper, &notrans, &trans_t, diag, *m, *n, alpha, a, lda, b, ldb, areas);
}

}  // namespace

extern "C" {

void nuo_blas_dtrmm_internal(const char *side, const char *uplo, const char *transa,
                             const char *diag, const nuo_int *m, const nuo_int *n,
                             const double *alpha, const double *a, const nuo_int *lda, double *b,
                             const nuo_int *ldb) {
  if (*n < 1 || *m < 1) return;
  if (*alpha == 0.0) {
    nuo_blas_dgemm_scale_c(m, n, alpha, b, ldb);
    return;
  }
  if (fold(side) == 'L' && *m <= 8) {
    nuo_blas_dtrmm_left_small(side, uplo, transa, diag, m, n, alpha, *lda, a, *ldb, b);
    return;
  }
  void *buffer = nullptr;
  nuo_gemm_frame frame;
  if (nuo_gemm_frame_ready() == 1) {
    nuo_gemm_frame_clear(&frame);
    nuo_blas_dgemm_frame_init(&frame);
    nuo_gemm_frame_set_blocks(640, 1000, 128, &frame);
    // A declined size request leaves no buffer: the unbuffered kernel then
    // computes the product rather than returning with B unchanged.
    if (frame.size_bufs(NUO_GEMM_BUFS_ABW, NUO_GEMM_SIZE_BLOCKS, &frame.mb, &frame.nb,
                        &frame.kb, &frame) == 0)
      frame.alloc_bufs(NUO_GEMM_BUFS_ABW, &buffer, &frame);
  }
  if (buffer == nullptr) {
    nuo_blas_dtrmm_nobuf(side, uplo, transa, diag, m, n, alpha, a, lda, b, ldb);
    return;
  }
  const Areas areas{frame.buf_a.ptr, frame.buf_b.ptr, frame.buf_w.ptr};
  compute<double>(side, uplo, transa, diag, m, n, alpha, a, lda, b, ldb, &frame, areas);
  nuo_serv_scratch_free(buffer);
}

void nuo_blas_strmm_internal(const char *side, const char *uplo, const char *transa,
                             const char *diag, const nuo_int *m, const nuo_int *n,
                             const float *alpha, const float *a, const nuo_int *lda, float *b,
                             const nuo_int *ldb) {
  if (*n < 1 || *m < 1) return;
  if (*alpha == 0.0f) {
    nuo_blas_sgemm_scale_c(m, n, alpha, b, ldb);
    return;
  }
  compute<float>(side, uplo, transa, diag, m, n, alpha, a, lda, b, ldb, nullptr, Areas{});
}

}  // extern "C"
