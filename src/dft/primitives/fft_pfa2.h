// Two-level coprime-factor form of mid-length double transforms (30030 =
// 165 * 182): n = n1 * n2 with gcd(n1, n2) = 1 in two passes over memory and
// no twiddle products between them.
//
// With the input read at j = j1 mod n1, j = j2 mod n2 (Chinese remainders),
// and a = n2^-1 mod n1, b = n1^-1 mod n2,
//   X[k] = sum_j2 w_n2^(j2 * b * k) * sum_j1 w_n1^(j1 * a * k) x[j],
// so pass 1 runs plain n1-point transforms down the n2 columns (their output
// m1 belongs to k = m1 * n2 mod n1, since a^-1 = n2 mod n1) and pass 2 plain
// n2-point transforms along the n1 rows (output m2 of row k1 belongs to the k
// with k = k1 mod n1 and b * k = m2 mod n2).
//
// Both passes run in blocks of kPfa2Batch columns or rows through batched
// plans on a buffer that stays in cache, as the two-pass form of the long
// lengths does, and both touch memory in runs of whole blocks:
//  - pass 1 reads B consecutive input values j = j2 + n2 * u (columns j2 ..
//    j2+B-1, one row u at a time) and puts lane c at buffer row
//    (j2 + c + n2 * u) mod n1, a diagonal inside the buffer;
//  - pass 2 writes B consecutive outputs k = k1 + n1 * t (rows k1 .. k1+B-1)
//    taking lane c from buffer row (b * (k1 + c) + t) mod n2.
// The intermediate holds, per block of B columns, the n1 rows of B values
// that pass 1's batched plan leaves; pass 2 gathers from it row
// a * k1 mod n1 of each block. A last partial block runs zero lanes (pass 1)
// or repeated lanes (pass 2) that are not stored.
//
// Measured slower than the twiddled stage passes at 30030 (ratio to 32768,
// best of 16 interleaved, one run): 0.47-0.55 for the splits 130, 154, 165,
// 182, 210, 231 against 0.705; with blocks of 4 instead of 8, 0.46-0.50
// against 0.61. The batched sub-transforms alone take about the whole time
// of the stage passes (they keep three of five twiddled passes), and the
// three block copies add some 30% on top.
#pragma once

#include <cstdint>
#include <cstring>

#include "dft/primitives/fft_engine.h"

namespace nuo::fftp {

// Lengths from kPfaMax up to the two-pass form of the long lengths whose
// factors split into two coprime parts of similar size take this form.
// (1) The parts' ratio is at most kPfa2Ratio, so that neither pass runs
// short transforms over a long stride.
inline constexpr int64_t kPfa2Ratio = 4;


inline int64_t inverse_mod(int64_t v, int64_t m) {
  v %= m;
  for (int64_t i = 1; i < m; ++i)
    if (v * i % m == 1) return i;
  return m == 1 ? 0 : -1;
}

// n = n1 * n2 with gcd(n1, n2) = 1, n1 <= n2, n2 <= kPfa2Ratio * n1, n1 the
// largest such divisor; false when there is none.
template <class T>
bool pfa2_split(int64_t n, int64_t batch, int64_t *n1, int64_t *n2) {
  if (!std::is_same_v<T, double> || batch != 1 || n < kPfaMax || n >= kFourStepMin) return false;
  if ((n & (n - 1)) == 0) return false;
  int32_t rad[kMaxStages];
  if (factor_radices(n, rad) == 0) return false;
  int64_t r = 1;
  while ((r + 1) * (r + 1) <= n) ++r;
  for (int64_t d = r; d >= 2; --d) {
    if (n % d != 0 || gcd64(d, n / d) != 1) continue;
    if (n / d > kPfa2Ratio * d) return false;
    *n1 = d;
    *n2 = n / d;
    return true;
  }
  return false;
}

// Work of one execution (complex values): the intermediate (n1 rows of every
// block of B columns), the block buffer and the batched plans' scratch.
template <class T>
int64_t pfa2_work_complex(int64_t n1, int64_t n2) {
  constexpr int64_t B = kPfa2Batch;
  const int64_t blocks = (n2 + B - 1) / B;
  const int64_t big = n1 > n2 ? n1 : n2;
  return blocks * B * n1 + 2 * B * big;
}

// One complex double moved (unaligned either side).
inline void move1(const double *from, double *to) { _mm_storeu_pd(to, _mm_loadu_pd(from)); }

template <class T>
void exec_pfa2(const CPlan<T> &P, const T *src, T *dst, T *work, bool fwd) {
  constexpr int64_t B = kPfa2Batch;
  const int64_t n1 = P.n1, n2 = P.n2;
  const int64_t blocks = (n2 + B - 1) / B;
  T *y = work, *buf = y + 2 * blocks * B * n1, *scr = buf + 2 * B * (n1 > n2 ? n1 : n2);
  const int64_t step1 = n2 % n1;
  for (int64_t J = 0; J < blocks; ++J) {
    const int64_t j2 = J * B;
    const int64_t nb = n2 - j2 < B ? n2 - j2 : B;
    if (nb < B)
      for (int64_t r = 0; r < n1; ++r)
        std::memset(static_cast<void *>(buf + 2 * (B * r + nb)), 0, 2 * (B - nb) * sizeof(T));
    int64_t r0 = j2 % n1;
    const bool more = J + 1 < blocks;
    for (int64_t u = 0; u < n1; ++u) {
      const T *row = src + 2 * (j2 + n2 * u);
      if (more) {
        _mm_prefetch(reinterpret_cast<const char *>(row + 2 * B), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char *>(row + 2 * B) + 64, _MM_HINT_T0);
      }
      // Lane c goes to row r0 + c (wrapping once past n1): a diagonal.
      T *d = buf + 2 * B * r0;
      const int64_t lim = nb < n1 - r0 ? nb : n1 - r0;
      int64_t c = 0;
      if (lim == B) {
        for (; c < B; ++c) move1(row + 2 * c, d + 2 * (B + 1) * c);
      } else {
        for (; c < lim; ++c) move1(row + 2 * c, d + 2 * (B + 1) * c);
        d -= 2 * B * n1;
        for (; c < nb; ++c) move1(row + 2 * c, d + 2 * (B + 1) * c);
      }
      r0 += step1;
      if (r0 >= n1) r0 -= n1;
    }
    exec_cplan(*P.p1, buf, y + 2 * j2 * n1, scr, fwd);
  }
  const int64_t a = P.inv1, b = P.inv2;
  for (int64_t k1 = 0; k1 < n1; k1 += B) {
    const int64_t mb = n1 - k1 < B ? n1 - k1 : B;
    for (int64_t c = 0; c < B; ++c) {
      const int64_t k = k1 + (c < mb ? c : 0);
      const T *rw = y + 2 * B * (a * k % n1);
      T *o = buf + 2 * c;
      for (int64_t J = 0; J < blocks; ++J) {
        const T *blk = rw + 2 * J * B * n1;
        T *oj = o + 2 * B * J * B;
        const int64_t nc = n2 - J * B < B ? n2 - J * B : B;
        if (nc == B) {
          for (int64_t i = 0; i < B; ++i) move1(blk + 2 * i, oj + 2 * B * i);
        } else {
          for (int64_t i = 0; i < nc; ++i) move1(blk + 2 * i, oj + 2 * B * i);
        }
      }
    }
    exec_cplan(*P.p2, buf, buf, scr, fwd);
    // Lane c: output k1 + c + n1 * t from buffer row m + t (mod n2).
    for (int64_t c = 0; c < mb; ++c) {
      const int64_t m = b * (k1 + c) % n2;
      T *out = dst + 2 * (k1 + c);
      const T *in = buf + 2 * (B * m + c);
      int64_t t = 0;
      for (; t < n2 - m; ++t) move1(in + 2 * B * t, out + 2 * n1 * t);
      in -= 2 * B * n2;
      for (; t < n2; ++t) move1(in + 2 * B * t, out + 2 * n1 * t);
    }
  }
}

}  // namespace nuo::fftp
