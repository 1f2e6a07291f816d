// Real-by-complex multiply kernels: the direct kernels that compute
// C := alpha*op(A)*op(B) + beta*C (A real; B, C, alpha, beta complex) without
// work buffers, and the block routines of the blocked drivers (copy of a block
// of alpha*op(B) into a real work array, merges of real work into C with beta,
// the C work pair, C scaling, and the split-storage helpers).
//
// Direct kernel forms by letters (transa "N" A, else A^T; transb "N" B, "T"
// B^T, else B^H):
//   op(A) = A, any op(B):       column update; beta step on the column first,
//                               then depth in groups of 8, 4, 2, 1 (x_p formed
//                               once per column, the group's sum added to C).
//   op(A) = A^T, op(B) = B, B^T: dot form; C := alpha*s + beta*C (beta zero:
//                               alpha*s without reading C).
//   op(A) = A^T, op(B) = B^H:   column update by pairs of depth values.
#include <cstdint>
#include <type_traits>

#include "blas/level3/ext/cx_util.h"
#include "blas/level3/ext/ext.h"
#include "service/service.h"

using namespace nuo::ext;

namespace {

// Read-only view of op(B), indexed as (depth p, column l), so the loops that use it need no branch
// of their own on the transpose letter. For modes 1 and 2 the indices swap: asking for (2, 5)
// reads b[5 + 2 * ldb]. The view does not own the matrix, and ldb counts complex elements, not
// reals.
template <class R>
struct BOp {
  const Cx<R> *b;
  int64_t ldb;
  int mode;  // 0: B, 1: B^T, 2: B^H
  Cx<R> operator()(int64_t p, int64_t l) const {
    if (mode == 0) return b[p + l * ldb];
    const Cx<R> x = b[l + p * ldb];
    return mode == 1 ? x : conj(x);
  }
};
// A letter other than N or T is taken as conjugate transpose and no error is reported, so letters
// have to be validated before they get here.
inline int b_mode(char t) { return letter_is(t, 'N') ? 0 : letter_is(t, 'T') ? 1 : 2; }

// Scales one column of C in place. Beta one leaves the column untouched, and beta zero stores
// zeros without reading it, so a NaN or uninitialized value in C does not survive as it would
// through a multiply by zero.
template <class R>
void beta_column(int64_t m, Cx<R> beta, Cx<R> *c) {
  if (is_one(beta)) return;
  if (is_zero(beta)) {
    for (int64_t i = 0; i < m; ++i) c[i] = {0, 0};
  } else {
    for (int64_t i = 0; i < m; ++i) c[i] = cmul(beta, c[i]);
  }
}

// Adds G consecutive depth terms to a column of C. The terms are summed in s first, so c[i] is
// loaded and stored once per group, and that summation order also fixes the rounding. x must
// already contain alpha; with G = 4 the update is c[i] += a(i,p)*x[0] + ... + a(i,p+3)*x[3].
template <class R, int G>
inline void column_group(int64_t m, const R *a, int64_t lda, int64_t p, const Cx<R> *x, Cx<R> *c) {
  const R *col[G];
  for (int g = 0; g < G; ++g) col[g] = a + (p + g) * lda;
  for (int64_t i = 0; i < m; ++i) {
    Cx<R> s = rmul(col[0][i], x[0]);
    for (int g = 1; g < G; ++g) s = cadd(s, rmul(col[g][i], x[g]));
    c[i] = cadd(c[i], s);
  }
}

// Runs one of three loop forms, chosen by the two letters. With k = 0 the depth loops do not run
// but beta is still applied, so C is scaled rather than left alone. There is no shortcut for alpha
// zero: A and B are still read.
template <class R>
void small(const char *transa, const char *transb, int64_t m, int64_t n, int64_t k, Cx<R> alpha,
           const R *a, int64_t lda, const Cx<R> *b, int64_t ldb, Cx<R> beta, Cx<R> *c,
           int64_t ldc) {
  if (m < 1 || n < 1) return;
  const bool an = letter_is(*transa, 'N');
  const BOp<R> bop{b, ldb, b_mode(*transb)};
  if (an) {
    for (int64_t l = 0; l < n; ++l) {
      Cx<R> *cl = c + l * ldc;
      // Has to precede the groups: they add into cl, so scaling afterwards would multiply the new
      // products by beta too.
      beta_column(m, beta, cl);
      int64_t p = 0;
      Cx<R> x[8];
      // The group size arrives as a type, which makes G a compile-time constant usable as a
      // template argument of column_group. The lambda captures p by reference and advances it, so
      // successive calls continue where the last one stopped.
      auto group = [&](auto gtag) {
        constexpr int G = decltype(gtag)::value;
        for (int g = 0; g < G; ++g) x[g] = cmul(alpha, bop(p + g, l));
        column_group<R, G>(m, a, lda, p, x, cl);
        p += G;
      };
      while (p + 8 <= k) group(std::integral_constant<int, 8>());
      // At most 7 depth values remain here, so each smaller size runs at most once. For k = 13 the
      // groups are 8, 4 and 1; for k = 15 they are 8, 4, 2 and 1.
      if (p + 4 <= k) group(std::integral_constant<int, 4>());
      if (p + 2 <= k) group(std::integral_constant<int, 2>());
      if (p < k) group(std::integral_constant<int, 1>());
    }
    return;
  }
  // With A transposed and B conjugated the products go straight into C, so beta is applied first,
  // unlike in the dot form below, where it enters with the final store.
  if (bop.mode == 2) {
    // Column update by pairs: a(p, i) runs along a column of the stored A.
    for (int64_t l = 0; l < n; ++l) {
      Cx<R> *cl = c + l * ldc;
      beta_column(m, beta, cl);
      int64_t p = 0;
      // Stops while a full pair is still available: k = 5 handles depths (0, 1) and (2, 3) and
      // leaves p = 4 for the single step after the loop.
      for (; p + 1 < k; p += 2) {
        const Cx<R> x0 = cmul(alpha, bop(p, l)), x1 = cmul(alpha, bop(p + 1, l));
        for (int64_t i = 0; i < m; ++i)
          cl[i] = cadd(cl[i], cadd(rmul(a[p + i * lda], x0), rmul(a[p + 1 + i * lda], x1)));
      }
      if (p < k) {
        const Cx<R> x0 = cmul(alpha, bop(p, l));
        for (int64_t i = 0; i < m; ++i) cl[i] = cadd(cl[i], rmul(a[p + i * lda], x0));
      }
    }
    return;
  }
  // Only op(A) = A^T with B or B^T reaches this point. Each element of C is finished in one store,
  // so beta cannot be applied ahead as in the column forms.
  const bool bzero = is_zero(beta);
  for (int64_t l = 0; l < n; ++l)
    for (int64_t i = 0; i < m; ++i) {
      // The sum is built without alpha, which is applied once at the end instead of once per depth
      // value.
      Cx<R> s = {0, 0};
      const R *ai = a + i * lda;
      for (int64_t p = 0; p < k; ++p) s = cadd(s, rmul(ai[p], bop(p, l)));
      Cx<R> &cv = c[i + l * ldc];
      cv = bzero ? cmul(alpha, s) : cadd(cmul(alpha, s), cmul(beta, cv));
    }
}

// Writes alpha*op(B) as reals, with column j of op(B) taking two neighbouring columns of w: 2j for
// the real parts and 2j + 1 for the imaginary parts, so j = 3 fills columns 6 and 7. w therefore
// needs 2n columns and ldw of at least k. A real matrix times w keeps this pairing, which is the
// layout the add_paired entry reads back.
template <class R>
void copy_b(const char *transb, int64_t k, int64_t n, const Cx<R> *b, int64_t ldb, R *w,
            int64_t ldw, Cx<R> alpha) {
  const BOp<R> bop{b, ldb, b_mode(*transb)};
  for (int64_t j = 0; j < n; ++j) {
    R *wr = w + 2 * j * ldw, *wi = w + (2 * j + 1) * ldw;
    for (int64_t p = 0; p < k; ++p) {
      const Cx<R> x = cmul(alpha, bop(p, j));
      wr[p] = x.re;
      wi[p] = x.im;
    }
  }
}

// C := beta*C + W with W's value at (i, j) given by `w`.
template <class R, class W>
void add_work(int64_t m, int64_t n, Cx<R> *c, int64_t ldc, Cx<R> beta, W w) {
  // Beta is classified once for the whole block. No alpha is taken here, so the work values must
  // already include it.
  const bool zero = is_zero(beta), one = is_one(beta);
  for (int64_t j = 0; j < n; ++j) {
    Cx<R> *cj = c + j * ldc;
    for (int64_t i = 0; i < m; ++i) {
      const Cx<R> v = w(i, j);
      cj[i] = zero ? v : one ? cadd(cj[i], v) : cadd(cmul(beta, cj[i]), v);
    }
  }
}

// Scales C column by column. The grouping by four does not change the result, since columns are
// independent: n = 10 gives two groups and two single columns.
template <class R>
void scale_c(int64_t m, int64_t n, Cx<R> beta, Cx<R> *c, int64_t ldc) {
  if (m < 1 || n < 1) return;
  int64_t j = 0;
  for (; j + 4 <= n; j += 4)
    for (int q = 0; q < 4; ++q) beta_column(m, beta, c + (j + q) * ldc);
  for (; j < n; ++j) beta_column(m, beta, c + j * ldc);
}

// Rounds an address up to a multiple of 4096 and keeps one that already is: 4096 stays, 4097
// becomes 8192. The mask works because 4096 is a power of two.
inline uintptr_t up4096(uintptr_t p) { return (p + 4095) & ~uintptr_t(4095); }

// Carves two real mb by nb planes out of one allocation. The caller frees raw, not re or im, which
// point inside the block. If the allocation fails all three stay null.
template <class R>
void work_c(int64_t mb, int64_t nb, void **raw, R **re, R **im) {
  *raw = nullptr;
  *re = nullptr;
  *im = nullptr;
  // The extra 8192 bytes cover both round-ups, which skip at most 4095 bytes each.
  void *blk = nuo_serv_scratch_malloc(mb * nb * 2 * int64_t(sizeof(R)) + 8192, 128);
  *raw = blk;
  // Must come before the address arithmetic, which would otherwise turn a null block into a
  // non-null im.
  if (blk == nullptr) return;
  const uintptr_t r = up4096(reinterpret_cast<uintptr_t>(blk));
  *re = reinterpret_cast<R *>(r);
  *im = reinterpret_cast<R *>(up4096(r + uintptr_t(mb * nb) * sizeof(R)));
}

// Hands out four work regions from a single block. Only raw may be passed to the free routine; p1
// to p4 are aligned addresses inside the block.
template <class R>
void buffers(void **raw, R **p1, R **p2, R **p3, R **p4) {
  *raw = nullptr;
  *p1 = *p2 = *p3 = *p4 = nullptr;
  // Both sizes are in bytes. The big regions are the same for both widths, so they hold 2,500,000
  // doubles or 5,000,000 floats, while the small ones hold 640,000 elements in either width.
  constexpr int64_t big = 20000000, smallp = 128 * 5000 * int64_t(sizeof(R));
  // The 16384 bytes pay for four round-ups of at most 4095 bytes each.
  constexpr int64_t total = 2 * big + 2 * smallp + 16384;
  void *blk = nuo_serv_scratch_malloc(total, 128);
  *raw = blk;
  const uintptr_t s = reinterpret_cast<uintptr_t>(blk);
  // Each region starts at the first 4096-byte boundary at or after the end of the one before, so
  // the regions cannot overlap.
  const uintptr_t a1 = up4096(s), a2 = up4096(a1 + big), a3 = up4096(a2 + big),
                  a4 = up4096(a3 + smallp);
  *p1 = reinterpret_cast<R *>(a1);
  *p2 = reinterpret_cast<R *>(a2);
  *p3 = reinterpret_cast<R *>(a3);
  *p4 = reinterpret_cast<R *>(a4);
}

}  // namespace

extern "C" {

// Generates the entry points for one width: p is the name prefix, R the real type and T the
// complex type. Scalars arrive by address. The two add entries differ only in the lambda that
// tells add_work where a value lies, paired columns or separate planes. split_c and merge_c are
// plain copies in opposite directions, without alpha or beta. The buffers entry ignores its first
// three arguments because the region sizes are fixed.
#define NUO_MIXGEMM_DEFS(p, R, T)                                                                  \
  void nuo_blas_##p##mixgemm_small(const char *transa, const char *transb, const nuo_int *m,       \
                                   const nuo_int *n, const nuo_int *k, const T *alpha, const R *a, \
                                   const nuo_int *lda, const T *b, const nuo_int *ldb,             \
                                   const T *beta, T *c, const nuo_int *ldc) {                      \
    small<R>(transa, transb, *m, *n, *k, *as_cx<R>(alpha), a, *lda, as_cx<R>(b), *ldb,             \
             *as_cx<R>(beta), as_cx<R>(c), *ldc);                                                  \
  }                                                                                                \
  void nuo_blas_##p##mixgemm_copy_b(const char *transb, const nuo_int *k, const nuo_int *n,        \
                                    const T *b, const nuo_int *ldb, R *w, const nuo_int *ldw,      \
                                    const T *alpha) {                                              \
    copy_b<R>(transb, *k, *n, as_cx<R>(b), *ldb, w, *ldw, *as_cx<R>(alpha));                       \
  }                                                                                                \
  void nuo_blas_##p##mixgemm_add_paired(const nuo_int *m, const nuo_int *n, T *c,                  \
                                        const nuo_int *ldc, const R *w, const nuo_int *ldw,        \
                                        const T *beta) {                                           \
    const int64_t ld = *ldw;                                                                       \
    add_work<R>(*m, *n, as_cx<R>(c), *ldc, *as_cx<R>(beta), [w, ld](int64_t i, int64_t j) {        \
      return Cx<R>{w[i + 2 * j * ld], w[i + (2 * j + 1) * ld]};                                    \
    });                                                                                            \
  }                                                                                                \
  void nuo_blas_##p##mixgemm_add_split(const nuo_int *m, const nuo_int *n, T *c,                   \
                                       const nuo_int *ldc, const R *re, const R *im,               \
                                       const nuo_int *ldw, const T *beta) {                        \
    const int64_t ld = *ldw;                                                                       \
    add_work<R>(*m, *n, as_cx<R>(c), *ldc, *as_cx<R>(beta),                                        \
                [re, im, ld](int64_t i, int64_t j) { return Cx<R>{re[i + j * ld], im[i + j * ld]}; }); \
  }                                                                                                \
  void nuo_blas_##p##mixgemm_work_c(const nuo_int *mb, const nuo_int *nb, void **raw, R **re,      \
                                    R **im) {                                                      \
    work_c<R>(*mb, *nb, raw, re, im);                                                              \
  }                                                                                                \
  void nuo_blas_##p##mixgemm_scale_c(const nuo_int *m, const nuo_int *n, const T *beta, T *c,      \
                                     const nuo_int *ldc) {                                         \
    scale_c<R>(*m, *n, *as_cx<R>(beta), as_cx<R>(c), *ldc);                                        \
  }                                                                                                \
  void nuo_blas_##p##mixgemm_split_c(const nuo_int *m, const nuo_int *n, const T *c,               \
                                     const nuo_int *ldc, R *re, R *im, const nuo_int *ldw) {       \
    const Cx<R> *cc = as_cx<R>(c);                                                                 \
    for (int64_t j = 0; j < *n; ++j)                                                               \
      for (int64_t i = 0; i < *m; ++i) {                                                           \
        re[i + j * *ldw] = cc[i + j * *ldc].re;                                                    \
        im[i + j * *ldw] = cc[i + j * *ldc].im;                                                    \
      }                                                                                            \
  }                                                                                                \
  void nuo_blas_##p##mixgemm_merge_c(const nuo_int *m, const nuo_int *n, T *c, const nuo_int *ldc, \
                                     const R *re, const R *im, const nuo_int *ldw) {               \
    Cx<R> *cc = as_cx<R>(c);                                                                       \
    for (int64_t j = 0; j < *n; ++j)                                                               \
      for (int64_t i = 0; i < *m; ++i) cc[i + j * *ldc] = {re[i + j * *ldw], im[i + j * *ldw]};    \
  }                                                                                                \
  void nuo_blas_##p##mixgemm_buffers(const void *, const void *, const void *, void **raw,         \
                                     R **p1, R **p2, R **p3, R **p4) {                             \
    buffers<R>(raw, p1, p2, p3, p4);                                                               \
  }

NUO_MIXGEMM_DEFS(d, double, nuo_complex16)
NUO_MIXGEMM_DEFS(s, float, nuo_complex8)
#undef NUO_MIXGEMM_DEFS

void nuo_blas_dmixgemm_split_b(const char *transb, const nuo_int *k, const nuo_int *n,
                               const nuo_complex16 *b, const nuo_int *ldb, double *bre,
                               double *bim, const nuo_int *ldw, const nuo_complex16 *alpha) {
  // Works like copy_b but sends real and imaginary parts to two separate planes that share ldw,
  // the layout add_split reads.
  const BOp<double> bop{as_cx<double>(b), *ldb, b_mode(*transb)};
  const Cx<double> al = *as_cx<double>(alpha);
  // A unit alpha skips the multiply, so the elements are copied exactly, apart from the
  // conjugation that mode 2 asks for.
  const bool unit = is_one(al);
  for (int64_t j = 0; j < *n; ++j)
    for (int64_t p = 0; p < *k; ++p) {
      const Cx<double> x = unit ? bop(p, j) : cmul(al, bop(p, j));
      bre[p + j * *ldw] = x.re;
      bim[p + j * *ldw] = x.im;
    }
}

// Takes the raw pointer from the buffers entry, not one of the aligned addresses. Null is accepted
// and does nothing.
void nuo_blas_mixgemm_buffers_free(void *raw) {
  if (raw != nullptr) nuo_serv_scratch_free(raw);
}

}  // extern "C"
