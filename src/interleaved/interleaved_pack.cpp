// Pack and unpack between nm ordinary matrices and an interleaved array. One
// template over the element type; the lane count is a compile-time constant of
// each instance so that the L values of an element position move as one run.
// Values are moved, never computed, so NaN payloads and signed zeros survive;
// free lanes of the last pack receive exact +1 / +0 (the identity pattern).
#include <cstring>

#include "common/export.h"
#include "interleaved/interleaved.h"

namespace {

using nuo_interleaved::Traits;

// Walks whole packs and, within each, element positions; the values of up to L matrices at one (i,
// j) are gathered in a small buffer and written as one run. Matrix k * L + l lands in lane l of
// pack k, the mapping that unpack_fixed reverses.
template <class E, int L>
void pack_fixed(bool col, int64_t m, int64_t n, const E *const *a, int64_t lda, E *ap, int64_t ldap,
                int64_t nm) {
  using R = typename Traits<E>::R;
  constexpr int C = Traits<E>::kComplex ? 2 : 1;
  // Element positions per pack, counted with the leading dimension: where ldap exceeds the packed
  // extent, the gap positions are skipped and keep their old contents.
  const int64_t S = col ? ldap * n : ldap * m;
  const int64_t P = nuo_interleaved::pack_count(nm, L);
  R *out = reinterpret_cast<R *>(ap);
  for (int64_t k = 0; k < P; ++k) {
    // Lanes in use: with nm = 5 and L = 4, pack 0 has 4 and pack 1 has 5 - 4 = 1. Pointers in a
    // past nm are therefore never read.
    const int64_t r = (k + 1) * L <= nm ? L : nm - k * L;
    const R *src[L];
    for (int l = 0; l < r; ++l) src[l] = reinterpret_cast<const R *>(a[k * L + l]);
    for (int64_t i = 0; i < m; ++i)
      for (int64_t j = 0; j < n; ++j) {
        // Column-major example with ldap = 3, n = 2, so S = 6: element (1, 1) of pack 1 has pos =
        // 6 + 3 + 1 = 10, and for real data with L = 4 its lanes start at out + 40.
        const int64_t pos = k * S + (col ? j * ldap + i : i * ldap + j);
        const int64_t e = col ? j * lda + i : i * lda + j;
        R *dst = out + pos * L * C;
        // Complex data keep the L real parts first and the L imaginary parts after them, unlike
        // the (re, im) pairs of the source matrices.
        R v[L * C];
        for (int l = 0; l < r; ++l) {
          std::memcpy(&v[l], src[l] + e * C, sizeof(R));
          if (C == 2) std::memcpy(&v[L + l], src[l] + e * C + 1, sizeof(R));
        }
        // Identity in the free lanes lets a factorisation or solve run over the full pack without
        // dividing by leftover memory there.
        for (int l = r; l < L; ++l) {
          v[l] = i == j ? R(1) : R(0);
          if (C == 2) v[L + l] = R(0);
        }
        std::memcpy(dst, v, sizeof v);
      }
  }
}

// Only the first r lanes of a pack are copied out, so the identity filling is dropped; elements of
// each matrix outside the m by n part stay as they were.
template <class E, int L>
void unpack_fixed(bool col, int64_t m, int64_t n, E *const *a, int64_t lda, const E *ap, int64_t ldap,
                  int64_t nm) {
  using R = typename Traits<E>::R;
  constexpr int C = Traits<E>::kComplex ? 2 : 1;
  const int64_t S = col ? ldap * n : ldap * m;
  const int64_t P = nuo_interleaved::pack_count(nm, L);
  const R *in = reinterpret_cast<const R *>(ap);
  for (int64_t k = 0; k < P; ++k) {
    const int64_t r = (k + 1) * L <= nm ? L : nm - k * L;
    R *dst[L];
    for (int l = 0; l < r; ++l) dst[l] = reinterpret_cast<R *>(a[k * L + l]);
    for (int64_t i = 0; i < m; ++i)
      for (int64_t j = 0; j < n; ++j) {
        const int64_t pos = k * S + (col ? j * ldap + i : i * ldap + j);
        const int64_t e = col ? j * lda + i : i * lda + j;
        const R *src = in + pos * L * C;
        for (int l = 0; l < r; ++l) {
          std::memcpy(dst[l] + e * C, src + l, sizeof(R));
          if (C == 2) std::memcpy(dst[l] + e * C + 1, src + L + l, sizeof(R));
        }
      }
  }
}

template <class E>
void pack(int32_t layout, int64_t m, int64_t n, const E *const *a, int64_t lda, E *ap, int64_t ldap,
          int32_t format, int64_t nm) {
  const int64_t L = nuo_interleaved::lanes_of(format, Traits<E>::kSingle);
  // An unknown format or an empty size returns silently with the output untouched; these routines
  // have no status argument.
  if (L < 0 || m < 1 || n < 1 || nm < 1) return;
  // Any layout value other than 102 is handled as row-major.
  const bool col = layout == 102;
  // Turns the run-time lane count into the template constant that sizes the lane buffers.
  switch (L) {
    case 2: pack_fixed<E, 2>(col, m, n, a, lda, ap, ldap, nm); break;
    case 4: pack_fixed<E, 4>(col, m, n, a, lda, ap, ldap, nm); break;
    case 8: pack_fixed<E, 8>(col, m, n, a, lda, ap, ldap, nm); break;
    default: pack_fixed<E, 16>(col, m, n, a, lda, ap, ldap, nm); break;
  }
}

template <class E>
void unpack(int32_t layout, int64_t m, int64_t n, E *const *a, int64_t lda, const E *ap, int64_t ldap,
            int32_t format, int64_t nm) {
  // The format must be the one used for packing, since the lane count fixes where each value lies.
  const int64_t L = nuo_interleaved::lanes_of(format, Traits<E>::kSingle);
  if (L < 0 || m < 1 || n < 1 || nm < 1) return;
  const bool col = layout == 102;
  switch (L) {
    case 2: unpack_fixed<E, 2>(col, m, n, a, lda, ap, ldap, nm); break;
    case 4: unpack_fixed<E, 4>(col, m, n, a, lda, ap, ldap, nm); break;
    case 8: unpack_fixed<E, 8>(col, m, n, a, lda, ap, ldap, nm); break;
    default: unpack_fixed<E, 16>(col, m, n, a, lda, ap, ldap, nm); break;
  }
}

}  // namespace

// The letter x is pasted into both exported names, so s with float yields nuo_interleaved_sgepack
// and nuo_interleaved_sgeunpack.
#define NUO_INTERLEAVED_PACK_ENTRIES(x, T)                                                                   \
  NUO_API void nuo_interleaved_##x##gepack(int32_t layout, int64_t m, int64_t n, const T *const *a,         \
                                           int64_t lda, T *ap, int64_t ldap, int32_t format, int64_t nm) {  \
    pack<T>(layout, m, n, a, lda, ap, ldap, format, nm);                                                     \
  }                                                                                                          \
  NUO_API void nuo_interleaved_##x##geunpack(int32_t layout, int64_t m, int64_t n, T *const *a, int64_t lda, \
                                             const T *ap, int64_t ldap, int32_t format, int64_t nm) {        \
    unpack<T>(layout, m, n, a, lda, ap, ldap, format, nm);                                                   \
  }
NUO_INTERLEAVED_PACK_ENTRIES(s, float)
NUO_INTERLEAVED_PACK_ENTRIES(d, double)
NUO_INTERLEAVED_PACK_ENTRIES(c, nuo_complex8)
NUO_INTERLEAVED_PACK_ENTRIES(z, nuo_complex16)
