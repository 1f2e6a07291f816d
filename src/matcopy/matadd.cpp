// Scaled matrix add C := alpha*op(A) + beta*op(B): the operation-pair code,
// one kernel per unordered pair of operations (a pair given in the other order
// runs its kernel with the operands exchanged), and the in-place walk that the
// mixed kernel takes when C is its non-transposed operand.
#include "matcopy/matcopy.h"
#include "common/export.h"
#include "matcopy/matcopy_core.h"

namespace {

using namespace nuo_mc;

// Element (i, j) of op(X), where i and j are the line and position in C. A transposed operand
// swaps the roles of the indices, so its pitch multiplies j: with ldx = 10, (i, j) = (2, 3) reads
// x[32] transposed and x[23] otherwise. Conjugation is applied to the loaded copy, so X itself is
// never changed.
template <bool Trans, bool Conj, class T>
inline T read(const T *x, uint64_t ldx, uint64_t i, uint64_t j) {
  const T v = Trans ? x[j * ldx + i] : x[i * ldx + j];
  return Conj ? conj(v) : v;
}

// C[i*ldc + j] := sx*x(i, j) + sy*y(i, j), line by line, both products always
// formed.
template <bool XT, bool XC, bool YT, bool YC, class T>
void pair_loop(uint64_t m, uint64_t n, T sx, const T *x, uint64_t ldx, T sy, const T *y, uint64_t ldy, T *c,
               uint64_t ldc) {
  // When X is read untransposed and c equals x at the same pitch, each element of X is loaded just
  // before its own slot is stored, so the update works in place for that operand.
  for (uint64_t i = 0; i < m; ++i) {
    T *ci = c + i * ldc;
    for (uint64_t j = 0; j < n; ++j)
      ci[j] = add(mul(sx, read<XT, XC>(x, ldx, i, j)), mul(sy, read<YT, YC>(y, ldy, i, j)));
  }
}

// C := sx*C + sy*Y^T in place. Columns of C go in blocks sized by the pages
// the lines of Y span; single precision on the tile-friendly pitches gathers
// sy*Y into a stack tile first. Every variant gives the plain loop's bits.
template <class T>
void nt_inplace(uint64_t m, uint64_t n, T sx, T *c, uint64_t ldc, T sy, const T *y, uint64_t ldy) {
  // Elements per 64-byte cache line: 16 for float, 8 for double and nuo_complex8, 4 for
  // nuo_complex16.
  constexpr uint64_t L = 64 / sizeof(T);
  if (n == 1) {
    for (uint64_t i = 0; i < m; ++i) c[i * ldc] = add(mul(sx, c[i * ldc]), mul(sy, y[i]));
    return;
  }
  // One line of C takes element 0 of each line of Y, so here ldy is the step and ldc plays no
  // part.
  if (m == 1) {
    for (uint64_t j = 0; j < n; ++j) c[j] = add(mul(sx, c[j]), mul(sy, y[j * ldy]));
    return;
  }
  // A zero leading dimension is no valid layout here and would leave the
  // page count undefined: the plain loop gives the same results.
  if (ldy == 0 || ldc == 0) {
    pair_loop<false, false, true, false>(m, n, sx, c, ldc, sy, y, ldy, c, ldc);
    return;
  }
  // Y is the source and C the destination of the rule. For double with ldy = ldc = 100 the pitch
  // is 800 bytes, six lines of Y cover a page, and the block is 8 * 6 = 48 columns.
  const PageBlock pb = page_block(ldy, ldc, sizeof(T));
  for (uint64_t j0 = 0; j0 < n; j0 += pb.block) {
    // The last block is cut to the columns left; comparing with n - j0 avoids forming a sum past
    // n.
    const uint64_t w = pb.block < n - j0 ? pb.block : n - j0;
    if (pb.group == 1) {
      for (uint64_t i = 0; i < m; ++i) {
        T *ci = c + i * ldc;
        // Moving down one line of C moves one element along every line of Y, so one hint per L
        // lines covers each new cache line. Counting from the end puts the hints where a multiple
        // of L lines remains: m = 20 with L = 8 hints at i = 4 and 12.
        const bool hint = (m - i) % L == 0;
        for (uint64_t j = j0; j < j0 + w; ++j) {
          const T *yj = y + j * ldy + i;
          // Two cache lines ahead in the same line of Y. Near the end this can point past the
          // data, which a prefetch tolerates because it does not fault.
          if (hint) prefetch_nta(yj + 128 / sizeof(T));
          ci[j] = add(mul(sx, ci[j]), mul(sy, *yj));
        }
      }
    } else {
      // A group other than 1 needs 8 * q_src < L in page_block, which only float with q_src = 1
      // can meet. The block is then 16, or 62 - 16 = 46 when the pitch of C exceeds 4096 bytes, so
      // w fits the 64 columns. A change to that rule must keep this bound.
      T tile[L][64];
      for (uint64_t i0 = 0; i0 < m; i0 += L) {
        const uint64_t h = L < m - i0 ? L : m - i0;
        for (uint64_t j = 0; j < w; ++j) {
          const T *yj = y + (j0 + j) * ldy + i0;
          // Each line of Y is read contiguously here and lands in a tile column, so the second
          // pass runs along the lines of both the tile and C.
          for (uint64_t k = 0; k < h; ++k) tile[k][j] = mul(sy, yj[k]);
        }
        for (uint64_t k = 0; k < h; ++k) {
          T *ck = c + (i0 + k) * ldc + j0;
          for (uint64_t j = 0; j < w; ++j) ck[j] = add(mul(sx, ck[j]), tile[k][j]);
        }
      }
    }
  }
}

// Declared without a general body: each element type gets a specialization, because the in-place
// routine it calls carries the type in its name.
template <class T>
void pair_nt(uint64_t m, uint64_t n, T sx, const T *x, uint64_t ldx, T sy, const T *y, uint64_t ldy, T *c,
             uint64_t ldc);
// The in-place walk is taken only when C and X share both address and pitch; any other call goes
// through the plain loop.
#define NUO_MC_NT_INPLACE(x, T)                                                                                \
  template <>                                                                                                  \
  void pair_nt(uint64_t m, uint64_t n, T sx, const T *xm, uint64_t ldx, T sy, const T *ym, uint64_t ldy, T *c, \
               uint64_t ldc) {                                                                                 \
    if (c == xm && ldc == ldx) {                                                                               \
      nuo_matadd_pair_nt_inplace_##x(m, n, sx, c, ldc, sy, ym, ldy);                                           \
      return;                                                                                                  \
    }                                                                                                          \
    pair_loop<false, false, true, false>(m, n, sx, xm, ldx, sy, ym, ldy, c, ldc);                              \
  }
// These specializations must stay ahead of the exported wrappers below, whose calls would
// otherwise instantiate the template first.
NUO_MC_NT_INPLACE(c, nuo_complex8)
NUO_MC_NT_INPLACE(d, double)
NUO_MC_NT_INPLACE(s, float)
NUO_MC_NT_INPLACE(z, nuo_complex16)
#undef NUO_MC_NT_INPLACE

// The entry: sizes, lines, the pair code (transa 1/2/4/8 for N/T/R/C, transb
// 16/32/64/128) and the kernel with its operand order.
template <class T>
struct Kernels {
  using Fn = void (*)(uint64_t, uint64_t, T, const T *, uint64_t, T, const T *, uint64_t, T *, uint64_t);
  // Filled by position from the KERNELS macros. All members have the same type, so a changed order
  // would still compile and call the wrong kernel.
  Fn nn, nt, tt, rn, rr, rt, nc, rc, tc, cc;
};

// Clearing bit 0x20 folds lower case to upper; an unknown letter gives 0.
inline uint32_t code_a(char t) {
  switch (t & 0xDF) {
    case 'N': return 1;
    case 'T': return 2;
    case 'R': return 4;
    case 'C': return 8;
    default: return 0;
  }
}

// Turns the call into m lines of n elements, then picks a kernel from the two letters. Empty sizes
// and unknown operation letters return with C untouched.
template <class T>
void matadd(const Kernels<T> &k, char ordering, char transa, char transb, uint64_t rows, uint64_t cols, T alpha,
            const T *a, uint64_t lda, T beta, const T *b, uint64_t ldb, T *c, uint64_t ldc) {
  if (rows == 0 || cols == 0) return;
  // Any ordering letter other than C or c means rows. By columns, a 3 x 5 matrix becomes 5 lines
  // of 3 elements.
  const bool by_columns = (ordering & 0xDF) == 'C';
  const uint64_t m = by_columns ? cols : rows, n = by_columns ? rows : cols;
  const uint32_t code = code_a(transa) + 16 * code_a(transb);
  // Keeps codes 17 to 136; smaller ones wrap to large unsigned values. An unknown transa can still
  // pass, as 0 + 32 = 32 does, and is stopped further down.
  if (code - 17u > 119u) return;
  auto a_first = [&](typename Kernels<T>::Fn fn) { fn(m, n, alpha, a, lda, beta, b, ldb, c, ldc); };
  // Scalar, pointer and pitch move together, so the sum is the same with its terms exchanged.
  auto b_first = [&](typename Kernels<T>::Fn fn) { fn(m, n, beta, b, ldb, alpha, a, lda, c, ldc); };
  if constexpr (!Elem<T>::complex) {
    if ((code & 0x0F) == 0 || (code & 0xF0) == 0) return;
    // Conjugation means nothing for real data, so R counts as N and C as T. The kernels beyond nn,
    // nt and tt are null in the real tables and must not be reached from here.
    const bool ta = (code & (2 | 8)) != 0, tb = (code & (32 | 128)) != 0;
    if (!ta && !tb) a_first(k.nn);
    else if (!ta) a_first(k.nt);
    else if (!tb) b_first(k.nt);
    else a_first(k.tt);
  } else {
    switch (code) {
      case 136: a_first(k.cc); break;
      case 132: a_first(k.rc); break;
      case 130: a_first(k.tc); break;
      case 129: a_first(k.nc); break;
      // 72 = 8 + 64: A is read as C and B as R, so kernel rc runs with B as X.
      case 72: b_first(k.rc); break;
      case 68: a_first(k.rr); break;
      case 66: b_first(k.rt); break;
      case 65: b_first(k.rn); break;
      case 40: b_first(k.tc); break;
      case 36: a_first(k.rt); break;
      case 34: b_first(k.tt); break;
      case 33: a_first(k.nt); break;
      case 24: b_first(k.nc); break;
      case 20: a_first(k.rn); break;
      // With B as X, a call whose C is B at the same pitch also reaches the in-place walk.
      case 18: b_first(k.nt); break;
      case 17: a_first(k.nn); break;
      default: break;
    }
  }
}

}  // namespace

extern "C" {

#define NUO_MC_PAIR(name, x, T, XT, XC, YT, YC)                                                                  \
  void nuo_matadd_pair_##name##_##x(uint64_t m, uint64_t n, T sx, const T *xm, uint64_t ldx, T sy, const T *ym, \
                                    uint64_t ldy, T *c, uint64_t ldc) {                                         \
    pair_loop<XT, XC, YT, YC>(m, n, sx, xm, ldx, sy, ym, ldy, c, ldc);                                          \
  }
// The nt entry goes through pair_nt rather than NUO_MC_PAIR, so that it can detect the in-place
// case.
#define NUO_MC_PAIRS_REAL(x, T)                                                                                   \
  NUO_MC_PAIR(nn, x, T, false, false, false, false)                                                              \
  NUO_MC_PAIR(tt, x, T, true, false, true, false)                                                                \
  void nuo_matadd_pair_nt_##x(uint64_t m, uint64_t n, T sx, const T *xm, uint64_t ldx, T sy, const T *ym,         \
                              uint64_t ldy, T *c, uint64_t ldc) {                                                 \
    pair_nt(m, n, sx, xm, ldx, sy, ym, ldy, c, ldc);                                                             \
  }                                                                                                               \
  void nuo_matadd_pair_nt_inplace_##x(uint64_t m, uint64_t n, T sx, T *c, uint64_t ldc, T sy, const T *ym,        \
                                      uint64_t ldy) {                                                             \
    nt_inplace(m, n, sx, c, ldc, sy, ym, ldy);                                                                    \
  }
// In each row the flags are transpose and conjugate for X, then the same for Y.
#define NUO_MC_PAIRS_COMPLEX(x, T)                  \
  NUO_MC_PAIRS_REAL(x, T)                           \
  NUO_MC_PAIR(rn, x, T, false, true, false, false)  \
  NUO_MC_PAIR(rr, x, T, false, true, false, true)   \
  NUO_MC_PAIR(rt, x, T, false, true, true, false)   \
  NUO_MC_PAIR(nc, x, T, false, false, true, true)   \
  NUO_MC_PAIR(rc, x, T, false, true, true, true)    \
  NUO_MC_PAIR(tc, x, T, true, false, true, true)    \
  NUO_MC_PAIR(cc, x, T, true, true, true, true)
NUO_MC_PAIRS_COMPLEX(c, nuo_complex8)
NUO_MC_PAIRS_REAL(d, double)
NUO_MC_PAIRS_REAL(s, float)
NUO_MC_PAIRS_COMPLEX(z, nuo_complex16)

#define NUO_MC_KERNELS_COMPLEX(x)                                                                             \
  nuo_matadd_pair_nn_##x, nuo_matadd_pair_nt_##x, nuo_matadd_pair_tt_##x, nuo_matadd_pair_rn_##x,          \
      nuo_matadd_pair_rr_##x, nuo_matadd_pair_rt_##x, nuo_matadd_pair_nc_##x, nuo_matadd_pair_rc_##x,      \
      nuo_matadd_pair_tc_##x, nuo_matadd_pair_cc_##x
#define NUO_MC_KERNELS_REAL(x) \
  nuo_matadd_pair_nn_##x, nuo_matadd_pair_nt_##x, nuo_matadd_pair_tt_##x, nullptr, nullptr, nullptr, nullptr, nullptr, \
      nullptr, nullptr

#define NUO_MC_MATADD(x, T, KERNELS)                                                                          \
  NUO_API void nuo_matadd_##x(char ordering, char transa, char transb, uint64_t rows, uint64_t cols, T alpha,     \
                              const T *a, uint64_t lda, T beta, const T *b, uint64_t ldb, T *c, uint64_t ldc) {   \
    static const Kernels<T> k = {KERNELS(x)};                                                                     \
    matadd(k, ordering, transa, transb, rows, cols, alpha, a, lda, beta, b, ldb, c, ldc);                         \
  }
NUO_MC_MATADD(c, nuo_complex8, NUO_MC_KERNELS_COMPLEX)
NUO_MC_MATADD(d, double, NUO_MC_KERNELS_REAL)
NUO_MC_MATADD(s, float, NUO_MC_KERNELS_REAL)
NUO_MC_MATADD(z, nuo_complex16, NUO_MC_KERNELS_COMPLEX)

}  // extern "C"
