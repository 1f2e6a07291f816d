// In-place scaling, conjugation and transposition inside the caller's array,
// with no workspace: contiguous passes, re-layout between two leading
// dimensions, the conjugate transpose of a contiguous square by pair swaps,
// and the cycle transposition for any shape and any pair of leading
// dimensions. Square transpositions with equal leading dimensions are in
// square.cpp.
#include "matcopy/matcopy.h"
#include "matcopy/matcopy_core.h"

namespace {

using namespace nuo_mc;

template <bool Conj, class T>
void scale_contig(uint64_t n, T alpha, T *ab) {
  const uint64_t count = n * n;
  for (uint64_t k = 0; k < count; ++k) ab[k] = f<Conj>(alpha, ab[k]);
}

// Pairs (i, j), j <= i, read both before either store; the diagonal is read
// once and becomes alpha * conj(x).
template <class T>
void conjtrans_contig(uint64_t n, T alpha, T *ab) {
  for (uint64_t i = 0; i < n; ++i) {
    for (uint64_t j = 0; j <= i; ++j) {
      const T a = ab[i * n + j];
      const T b = ab[j * n + i];
      ab[i * n + j] = f<true>(alpha, b);
      ab[j * n + i] = f<true>(alpha, a);
    }
  }
}

// Lines move from pitch lda to pitch ldb: front to back when they shrink (every
// destination lies before the sources still to be read), back to front when
// they spread.
template <bool Conj, class T>
void relayout(uint64_t lines, uint64_t len, T alpha, T *ab, uint64_t lda, uint64_t ldb) {
  if (lda >= ldb) {
    for (uint64_t l = 0; l < lines; ++l) {
      const T *src = ab + l * lda;
      T *dst = ab + l * ldb;
      for (uint64_t e = 0; e < len; ++e) dst[e] = f<Conj>(alpha, src[e]);
    }
  } else {
    for (uint64_t l = lines; l-- > 0;) {
      const T *src = ab + l * lda;
      T *dst = ab + l * ldb;
      for (uint64_t e = len; e-- > 0;) dst[e] = f<Conj>(alpha, src[e]);
    }
  }
}

// Cycle transposition. next(p) sends the element now at p (line p / lda,
// element p % lda) to its place in the transposed layout; a cycle is moved by
// its smallest source position, carrying one element along it, and a position
// is stored into only when its predecessor on the cycle held a matrix element.
// A leading dimension shorter than the lines it must hold (zero included)
// would make the permutation wrap outside the array: such calls do nothing.
template <bool Conj, class T>
void cycles(uint64_t lines, uint64_t len, T alpha, T *ab, uint64_t lda, uint64_t ldb) {
  if (lines == 0 || len == 0 || lda < len || ldb < lines) return;
  auto next = [lda, ldb](uint64_t p) { return p / lda + ldb * (p % lda); };
  auto is_source = [lda, len, lines](uint64_t p) { return p % lda < len && p / lda < lines; };
  for (uint64_t l = 0; l < lines; ++l) {
    for (uint64_t e = 0; e < len; ++e) {
      const uint64_t g = l * lda + e;
      uint64_t h = next(g);
      while (h > g || h % lda >= len) h = next(h);
      if (h != g) continue;
      T carry = ab[g];
      bool carry_valid = true;
      uint64_t p = g;
      for (;;) {
        const uint64_t q = next(p);
        const bool q_source = is_source(q);
        T saved{};
        if (q_source) saved = ab[q];
        if (carry_valid) ab[q] = f<Conj>(alpha, carry);
        carry = saved;
        carry_valid = q_source;
        p = q;
        if (q == g) break;
      }
    }
  }
}

}  // namespace

extern "C" {

#define NUO_MC_IP_DEFS(x, T)                                                                              \
  void nuo_matcopy_ip_scale_contig_##x(uint64_t n, T alpha, T *ab) { scale_contig<false>(n, alpha, ab); } \
  void nuo_matcopy_ip_relayout_##x(uint64_t lines, uint64_t len, T alpha, T *ab, uint64_t lda,            \
                                   uint64_t ldb) {                                                        \
    relayout<false>(lines, len, alpha, ab, lda, ldb);                                                     \
  }                                                                                                       \
  void nuo_matcopy_ip_cycles_##x(uint64_t lines, uint64_t len, T alpha, T *ab, uint64_t lda, uint64_t ldb) { \
    cycles<false>(lines, len, alpha, ab, lda, ldb);                                                       \
  }
NUO_MC_IP_DEFS(c, nuo_complex8)
NUO_MC_IP_DEFS(d, double)
NUO_MC_IP_DEFS(s, float)
NUO_MC_IP_DEFS(z, nuo_complex16)
#undef NUO_MC_IP_DEFS

#define NUO_MC_IP_CONJ_DEFS(x, T)                                                                                \
  void nuo_matcopy_ip_conj_contig_##x(uint64_t n, T alpha, T *ab) { scale_contig<true>(n, alpha, ab); }          \
  void nuo_matcopy_ip_conjtrans_contig_##x(uint64_t n, T alpha, T *ab) { conjtrans_contig(n, alpha, ab); }       \
  void nuo_matcopy_ip_relayout_conj_##x(uint64_t lines, uint64_t len, T alpha, T *ab, uint64_t lda,              \
                                        uint64_t ldb) {                                                          \
    relayout<true>(lines, len, alpha, ab, lda, ldb);                                                             \
  }                                                                                                              \
  void nuo_matcopy_ip_cycles_conj_##x(uint64_t lines, uint64_t len, T alpha, T *ab, uint64_t lda, uint64_t ldb) { \
    cycles<true>(lines, len, alpha, ab, lda, ldb);                                                               \
  }
NUO_MC_IP_CONJ_DEFS(c, nuo_complex8)
NUO_MC_IP_CONJ_DEFS(z, nuo_complex16)
#undef NUO_MC_IP_CONJ_DEFS

}  // extern "C"
