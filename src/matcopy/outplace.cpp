// Out-of-place copies B := alpha*op(A) with two-stride addressing: the kernel
// entry (letters to lines), the copy and conjugating copy kernels, and the
// transpositions: recursive halving for any alpha and strides, and for alpha
// equal to one with unit strides the page-blocked walk (blocks of A lines
// sized by the pages their pitches span, a direct and a buffered variant).
#include "common/export.h"
#include "matcopy/matcopy.h"
#include "matcopy/matcopy_core.h"
#include "service/service.h"

namespace {

using namespace nuo_mc;

// Element j of line i lives at i * ld + j * stride on each side, so lines and elements can both be
// spread out. Only the first n positions of a line are written; whatever lies between the elements
// or lines of B stays as it was.
template <class T>
void oop_copy(uint64_t m, uint64_t n, T alpha, const T *a, uint64_t lda, uint64_t sa, T *b, uint64_t ldb,
              uint64_t sb) {
  // One block copy is valid only when lines abut on both sides: with lda == ldb == n, 3 lines of 5
  // doubles are a single run of 120 bytes. A larger ldb would leave gaps in B that such a copy
  // would overwrite.
  if (sa == 1 && sb == 1 && lda == n && ldb == n && is_one(alpha)) {
    const uint64_t bytes = m * n * sizeof(T);
    nuo_matcopy_copy_bounded(b, bytes, a, bytes);
    return;
  }
  for (uint64_t i = 0; i < m; ++i) {
    const T *ai = a + i * lda;
    T *bi = b + i * ldb;
    if (sa == 1 && sb == 1) {
      for (uint64_t j = 0; j < n; ++j) bi[j] = mul(alpha, ai[j]);
    } else {
      for (uint64_t j = 0; j < n; ++j) bi[j * sb] = mul(alpha, ai[j * sa]);
    }
  }
}

template <class T>
void oop_conj(uint64_t m, uint64_t n, T alpha, const T *a, uint64_t lda, uint64_t sa, T *b, uint64_t ldb,
              uint64_t sb) {
  // Alpha equal to one gets no shortcut here: every element passes through f<true>, the same
  // operation that Op::conj_scaled uses.
  for (uint64_t i = 0; i < m; ++i)
    for (uint64_t j = 0; j < n; ++j) b[i * ldb + j * sb] = f<true>(alpha, a[i * lda + j * sa]);
}

// Element operations of the recursive transposition.
enum class Op { copy, scaled, conj, conj_scaled };
// K is fixed at compile time, so each instantiation keeps one branch and the inner loop tests
// nothing. Op::copy and Op::conj never read alpha, which lets callers pass T{} for it.
template <Op K, class T>
inline T element(T alpha, T x) {
  if constexpr (K == Op::copy) return x;
  if constexpr (K == Op::scaled) return mul(alpha, x);
  if constexpr (K == Op::conj) return conj(x);
  if constexpr (K == Op::conj_scaled) return f<true>(alpha, x);
}

// Halves the larger dimension (ties split n) until blocks of at most 4 x 4,
// finishing the first part of every split before the second.
template <Op K, class T>
void trans_rec(uint64_t m, uint64_t n, T alpha, const T *a, uint64_t lda, uint64_t sa, T *b, uint64_t ldb,
               uint64_t sb) {
  // Only the first part recurses; the second continues in this loop, so the depth grows with the
  // logarithms of m and n. A 10 x 6 block splits into 5 x 6 twice, each of those into 5 x 3 twice,
  // and each of those into 2 x 3 and 3 x 3.
  while (n > 4 || m > 4) {
    if (m > n) {
      const uint64_t h = m / 2;
      trans_rec<K>(h, n, alpha, a, lda, sa, b, ldb, sb);
      // Skipping h lines of A means skipping h elements within each line of B, hence lda on one
      // side and sb on the other. The split of n below swaps these roles.
      a += h * lda;
      b += h * sb;
      m -= h;
    } else {
      const uint64_t h = n / 2;
      trans_rec<K>(m, h, alpha, a, lda, sa, b, ldb, sb);
      a += h * sa;
      b += h * ldb;
      n -= h;
    }
  }
  for (uint64_t i = 0; i < m; ++i)
    for (uint64_t j = 0; j < n; ++j) b[j * ldb + i * sb] = element<K>(alpha, a[i * lda + j * sa]);
}

// Page-blocked transposition of raw elements: m >= 2, n >= 2, unit strides,
// lda >= 1, ldb >= 1.
template <class T>
void trans_paged(uint64_t m, uint64_t n, const T *a, uint64_t lda, T *b, uint64_t ldb) {
  // Elements in 64 bytes: 16 for float, 8 for double and 4 for 16-byte complex.
  constexpr uint64_t L = 64 / sizeof(T);
  // The block must be nonzero or the loop below would not advance, and when group is not 1 it may
  // not exceed 64, the length of a tile row.
  const PageBlock pb = page_block(lda, ldb, sizeof(T));
  for (uint64_t i0 = 0; i0 < m; i0 += pb.block) {
    // The last block takes what is left: m = 20 with blocks of 8 gives 8, 8 and 4. Comparing with
    // m - i0 avoids forming i0 + block, which could wrap.
    const uint64_t r = pb.block < m - i0 ? pb.block : m - i0;
    if (pb.group == 1 && r == 8) {
      // Blocks of exactly eight lines: the column step fully unrolled.
      const T *a0 = a + i0 * lda;
      for (uint64_t j = 0; j < n; ++j) {
        T *bj = b + j * ldb + i0;
        // True once every L columns, counted back from the end of the line: for doubles with n =
        // 20 it holds at j = 4 and j = 12.
        const bool hint = (n - j) % L == 0;
        for (uint64_t k = 0; k < 8; ++k) {
          // Asks for the data 128 bytes ahead in each of the eight lines. Near the end of a line
          // the address can lie past its last element, which is harmless because a prefetch is a
          // hint and does not fault.
          if (hint) prefetch_nta(a0 + k * lda + j + 128 / sizeof(T));
          copy_raw(bj + k, a0 + k * lda + j);
        }
      }
    } else if (pb.group == 1) {
      for (uint64_t j = 0; j < n; ++j) {
        T *bj = b + j * ldb + i0;
        const T *aj = a + i0 * lda + j;
        // Same prefetch rhythm as the eight-line case, but tested once per column so that the
        // plain copy loop carries no check.
        if ((n - j) % L == 0) {
          for (uint64_t k = 0; k < r; ++k) {
            prefetch_nta(aj + k * lda + 128 / sizeof(T));
            copy_raw(bj + k, aj + k * lda);
          }
        } else {
          for (uint64_t k = 0; k < r; ++k) copy_raw(bj + k, aj + k * lda);
        }
      }
    } else {
      // Buffered: L columns of the block gathered into a stack tile, each
      // tile row then written as one contiguous run of B.
      T tile[L][64];
      // Handles columns j0 to j0 + width - 1 of the current block. Element (i0 + k, j0 + c) of A
      // goes to tile[c][k], so a tile row already has the order of a line of B.
      auto pass = [&](uint64_t j0, uint64_t width) {
        for (uint64_t k = 0; k < r; ++k) {
          const T *ak = a + (i0 + k) * lda + j0;
          for (uint64_t c = 0; c < width; ++c) tile[c][k] = ak[c];
        }
        // Only the first r entries of a tile row were filled, so only those are copied; a short
        // last block leaves the rest unset.
        for (uint64_t c = 0; c < width; ++c) std::memcpy(b + (j0 + c) * ldb + i0, tile[c], r * sizeof(T));
      };
      uint64_t j0 = 0;
      for (; j0 + L <= n; j0 += L) pass(j0, L);
      // Leftover columns use the same tile at a smaller width: n = 10 with L = 8 runs pass(0, 8)
      // and then pass(8, 2).
      if (j0 < n) pass(j0, n - j0);
    }
  }
}

template <class T>
void oop_trans(uint64_t m, uint64_t n, T alpha, const T *a, uint64_t lda, uint64_t sa, T *b, uint64_t ldb,
               uint64_t sb) {
  // This test comes first because every path after it moves elements unchanged and would drop
  // alpha.
  if (!is_one(alpha)) {
    trans_rec<Op::scaled>(m, n, alpha, a, lda, sa, b, ldb, sb);
  } else if (sa != 1 || sb != 1 || lda == 0) {
    // A zero lda is sent here ahead of the single-line and paged cases, since trans_paged requires
    // lda >= 1.
    trans_rec<Op::copy>(m, n, alpha, a, lda, sa, b, ldb, sb);
  } else if (m == 1) {
    // A single line of A is contiguous and becomes one element in each line of B; the n == 1 case
    // is the reverse.
    for (uint64_t j = 0; j < n; ++j) copy_raw(b + j * ldb, a + j);
  } else if (n == 1) {
    for (uint64_t i = 0; i < m; ++i) copy_raw(b + i, a + i * lda);
  } else if (sizeof(T) == 16 && n == 4) {
    // The size test is an ordinary if, so this call is compiled for every T and needs the casts,
    // though it runs only for 16-byte elements. Note that m is the last argument.
    nuo_matcopy_oop_trans4_z(reinterpret_cast<const nuo_complex16 *>(a), reinterpret_cast<nuo_complex16 *>(b), lda,
                             ldb, m);
  } else if (ldb >= 1) {
    trans_paged(m, n, a, lda, b, ldb);
  } else {
    // With ldb zero all lines of B coincide. For a given i the recursion still visits j in
    // ascending order, so b[i] ends up holding the element from column n - 1.
    trans_rec<Op::copy>(m, n, alpha, a, lda, sa, b, ldb, sb);
  }
}

template <class T>
void oop_conjtrans(uint64_t m, uint64_t n, T alpha, const T *a, uint64_t lda, uint64_t sa, T *b, uint64_t ldb,
                   uint64_t sb) {
  // Conjugation rules out the raw-element paths, so both cases use the recursion; alpha equal to
  // one merely saves the multiplication.
  if (is_one(alpha))
    trans_rec<Op::conj>(m, n, alpha, a, lda, sa, b, ldb, sb);
  else
    trans_rec<Op::conj_scaled>(m, n, alpha, a, lda, sa, b, ldb, sb);
}

// The kernel entry: letters folded by clearing bit 5; ordering 'C' makes the
// lines columns. Real precisions read 'R' as 'N' and 'C' as 'T'.
template <class T>
void kernel(char ordering, char op, uint64_t rows, uint64_t cols, T alpha, const T *a, uint64_t lda, uint64_t sa,
            T *b, uint64_t ldb, uint64_t sb) {
  // Clearing bit 5 maps lower case to upper case: 'n' is 0x6E and becomes 0x4E, 'N'.
  const char o = static_cast<char>(op & 0xDF), ord = static_cast<char>(ordering & 0xDF);
  // An unknown letter, here or in the ordering, returns without touching B and without any report
  // to the caller.
  if (o != 'N' && o != 'T' && o != 'R' && o != 'C') return;
  uint64_t m, n;
  if (ord == 'R') {
    m = rows;
    n = cols;
  } else if (ord == 'C') {
    // Columns become the lines: 3 rows by 5 columns in 'C' ordering is handled as m = 5 lines of n
    // = 3 elements, so lda and ldb are then distances between columns.
    m = cols;
    n = rows;
  } else {
    return;
  }
  constexpr bool cplx = Elem<T>::complex;
  // For real types the first two branches absorb all four letters, so the conjugating calls
  // further down are compiled for them but never reached.
  if (o == 'N' || (o == 'R' && !cplx))
    oop_copy(m, n, alpha, a, lda, sa, b, ldb, sb);
  else if (o == 'T' || (o == 'C' && !cplx))
    oop_trans(m, n, alpha, a, lda, sa, b, ldb, sb);
  else if (o == 'R')
    oop_conj(m, n, alpha, a, lda, sa, b, ldb, sb);
  else
    oop_conjtrans(m, n, alpha, a, lda, sa, b, ldb, sb);
}

}  // namespace

extern "C" {

void nuo_matcopy_copy_bounded(void *dst, uint64_t capacity, const void *src, uint64_t count) {
  // All or nothing: a count above the capacity copies no bytes at all instead of a truncated part,
  // and the caller is not told.
  if (dst == nullptr || src == nullptr || capacity == 0 || count == 0 || count > capacity) return;
  nuo_serv_copy_bounded(dst, static_cast<int64_t>(capacity), src, static_cast<int64_t>(count));
}

// Each line holds four elements; lines taken one (m odd), then two (bit 1 of
// m), then four at a time, ascending.
void nuo_matcopy_oop_trans4_z(const nuo_complex16 *a, nuo_complex16 *b, uint64_t lda, uint64_t ldb, uint64_t m) {
  // Reads four neighbouring elements of A and writes one into each of four lines of B, all at
  // position i.
  auto line = [&](uint64_t i) {
    for (uint64_t c = 0; c < 4; ++c) copy_raw(b + c * ldb + i, a + i * lda + c);
  };
  uint64_t i = 0;
  if (m & 1) line(i++);
  if (m & 2) {
    line(i);
    line(i + 1);
    i += 2;
  }
  for (; i < m; i += 4) {
    line(i);
    line(i + 1);
    line(i + 2);
    line(i + 3);
  }
}

// Stamps out the C entry points for one element type. The unscaled recursive entry takes no alpha
// and passes T{}, which Op::copy ignores.
#define NUO_MC_OOP_DEFS(x, T)                                                                                       \
  void nuo_matcopy_oop_copy_##x(uint64_t m, uint64_t n, T alpha, const T *a, uint64_t lda, uint64_t stridea, T *b, \
                                uint64_t ldb, uint64_t strideb) {                                                   \
    oop_copy(m, n, alpha, a, lda, stridea, b, ldb, strideb);                                                        \
  }                                                                                                                 \
  void nuo_matcopy_oop_trans_##x(uint64_t m, uint64_t n, T alpha, const T *a, uint64_t lda, uint64_t stridea,      \
                                 T *b, uint64_t ldb, uint64_t strideb) {                                            \
    oop_trans(m, n, alpha, a, lda, stridea, b, ldb, strideb);                                                       \
  }                                                                                                                 \
  void nuo_matcopy_oop_trans_rec_##x(uint64_t m, uint64_t n, const T *a, uint64_t lda, uint64_t stridea, T *b,     \
                                     uint64_t ldb, uint64_t strideb) {                                              \
    trans_rec<Op::copy>(m, n, T{}, a, lda, stridea, b, ldb, strideb);                                               \
  }                                                                                                                 \
  void nuo_matcopy_oop_trans_rec_scaled_##x(uint64_t m, uint64_t n, T alpha, const T *a, uint64_t lda,              \
                                            uint64_t stridea, T *b, uint64_t ldb, uint64_t strideb) {               \
    trans_rec<Op::scaled>(m, n, alpha, a, lda, stridea, b, ldb, strideb);                                           \
  }                                                                                                                 \
  NUO_API void nuo_matcopy_kernel_##x(char ordering, char op, uint64_t rows, uint64_t cols, T alpha, const T *a,           \
                                      uint64_t lda, uint64_t stridea, T *b, uint64_t ldb, uint64_t strideb) {       \
    kernel(ordering, op, rows, cols, alpha, a, lda, stridea, b, ldb, strideb);                                      \
  }
// All four types get these entries, while the conjugating set that follows exists only for c and
// z; the kernel reaches the templates directly and does not depend on it.
NUO_MC_OOP_DEFS(c, nuo_complex8)
NUO_MC_OOP_DEFS(d, double)
NUO_MC_OOP_DEFS(s, float)
NUO_MC_OOP_DEFS(z, nuo_complex16)
#undef NUO_MC_OOP_DEFS

#define NUO_MC_OOP_CONJ_DEFS(x, T)                                                                                  \
  void nuo_matcopy_oop_conj_##x(uint64_t m, uint64_t n, T alpha, const T *a, uint64_t lda, uint64_t stridea, T *b, \
                                uint64_t ldb, uint64_t strideb) {                                                   \
    oop_conj(m, n, alpha, a, lda, stridea, b, ldb, strideb);                                                        \
  }                                                                                                                 \
  void nuo_matcopy_oop_conjtrans_##x(uint64_t m, uint64_t n, T alpha, const T *a, uint64_t lda, uint64_t stridea,  \
                                     T *b, uint64_t ldb, uint64_t strideb) {                                        \
    oop_conjtrans(m, n, alpha, a, lda, stridea, b, ldb, strideb);                                                   \
  }                                                                                                                 \
  void nuo_matcopy_oop_conjtrans_rec_##x(uint64_t m, uint64_t n, const T *a, uint64_t lda, uint64_t stridea, T *b, \
                                         uint64_t ldb, uint64_t strideb) {                                          \
    trans_rec<Op::conj>(m, n, T{}, a, lda, stridea, b, ldb, strideb);                                               \
  }                                                                                                                 \
  void nuo_matcopy_oop_conjtrans_rec_scaled_##x(uint64_t m, uint64_t n, T alpha, const T *a, uint64_t lda,          \
                                                uint64_t stridea, T *b, uint64_t ldb, uint64_t strideb) {           \
    trans_rec<Op::conj_scaled>(m, n, alpha, a, lda, stridea, b, ldb, strideb);                                      \
  }
NUO_MC_OOP_CONJ_DEFS(c, nuo_complex8)
NUO_MC_OOP_CONJ_DEFS(z, nuo_complex16)
#undef NUO_MC_OOP_CONJ_DEFS

}  // extern "C"
