// Independent reference for the transform tests: direct O(n^2) sums in long
// double with twiddle tables built from an exact index reduction k*j mod n.
#pragma once

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

namespace fftref {

using LD = long double;
constexpr LD kTwoPi = 6.28318530717958647692528676655900577L;

// Forward DFT X_k = sum_j x_j e^{-2 pi i jk/n}, all k.
inline void dft(const std::vector<LD> &xr, const std::vector<LD> &xi, std::vector<LD> &yr,
                std::vector<LD> &yi) {
  const int64_t n = static_cast<int64_t>(xr.size());
  std::vector<LD> c(n), s(n);
  for (int64_t t = 0; t < n; ++t) {
    c[t] = cosl(kTwoPi * t / n);
    s[t] = -sinl(kTwoPi * t / n);
  }
  yr.assign(n, 0);
  yi.assign(n, 0);
  // Outputs k and n - k share their four products per term.
  for (int64_t k = 0; 2 * k <= n; ++k) {
    LD pr = 0, pi = 0, mr = 0, mi = 0;
    int64_t t = 0;
    for (int64_t j = 0; j < n; ++j) {
      const LD rc = xr[j] * c[t], is = xi[j] * s[t], rs = xr[j] * s[t], ic = xi[j] * c[t];
      pr += rc - is;
      pi += rs + ic;
      mr += rc + is;
      mi += ic - rs;
      t += k;
      if (t >= n) t -= n;
    }
    yr[k] = pr;
    yi[k] = pi;
    if (k > 0 && 2 * k != n) {
      yr[n - k] = mr;
      yi[n - k] = mi;
    }
  }
}

// e^{-2 pi i t/n} for large n through two tables of about sqrt(n) entries:
// t = hi*B + lo, the product of two long-double roots.
struct Roots {
  int64_t n, B;
  std::vector<LD> hc, hs, lc, ls;
  explicit Roots(int64_t n_) : n(n_) {
    B = 1;
    while (B * B < n) ++B;
    const int64_t H = n / B + 1;
    hc.resize(H);
    hs.resize(H);
    lc.resize(B);
    ls.resize(B);
    for (int64_t i = 0; i < H; ++i) {
      hc[i] = cosl(kTwoPi * (i * B) / n);
      hs[i] = -sinl(kTwoPi * (i * B) / n);
    }
    for (int64_t i = 0; i < B; ++i) {
      lc[i] = cosl(kTwoPi * i / n);
      ls[i] = -sinl(kTwoPi * i / n);
    }
  }
  void at(int64_t t, LD *c, LD *s) const { at_parts(t / B, t % B, c, s); }
  void at_parts(int64_t h, int64_t l, LD *c, LD *s) const {
    *c = hc[h] * lc[l] - hs[h] * ls[l];
    *s = hc[h] * ls[l] + hs[h] * lc[l];
  }
};

// The roots of t = 0, k, 2k, ... (mod n) in turn, the parts t / B and t % B
// carried along instead of divided out each step: the same values as
// Roots::at of each t.
class RootWalk {
 public:
  RootWalk(const Roots &R, int64_t k) : R_(R), kh_(k / R.B), kl_(k % R.B), nh_(R.n / R.B), nl_(R.n % R.B), k_(k) {}
  void get(LD *c, LD *s) const { R_.at_parts(h_, l_, c, s); }
  void next() {
    t_ += k_;
    h_ += kh_;
    l_ += kl_;
    if (l_ >= R_.B) {
      l_ -= R_.B;
      ++h_;
    }
    if (t_ >= R_.n) {
      t_ -= R_.n;
      h_ -= nh_;
      l_ -= nl_;
      if (l_ < 0) {
        l_ += R_.B;
        --h_;
      }
    }
  }

 private:
  const Roots &R_;
  int64_t kh_, kl_, nh_, nl_, k_, t_ = 0, h_ = 0, l_ = 0;
};

// One output X_k (0 <= k < n) of the forward DFT of a long vector (sign -1)
// or of the backward one (sign +1).
template <class T>
void dft_at(const T *x, int64_t n, int64_t k, const Roots &R, int sign, LD *yr, LD *yi) {
  LD ar = 0, ai = 0;
  RootWalk w(R, k);
  for (int64_t j = 0; j < n; ++j, w.next()) {
    LD c, s;
    w.get(&c, &s);
    if (sign > 0) s = -s;
    const LD a = x[2 * j], b = x[2 * j + 1];
    ar += a * c - b * s;
    ai += a * s + b * c;
  }
  *yr = ar;
  *yi = ai;
}

// Random values that are exact in both precisions: multiples of 2^-20 in [-1, 1).
inline std::vector<LD> random_values(int64_t count, uint32_t seed) {
  std::mt19937 gen(seed);
  std::vector<LD> v(count);
  for (auto &x : v) x = static_cast<LD>(static_cast<int32_t>(gen() >> 11) - (1 << 20)) / (1 << 20);
  return v;
}

// Random values exact in both precisions, multiples of 2^-20 in [-1, 1), as
// random_values gives, written straight in T: three values from each draw
// of a 64-bit generator (21 bits each).
template <class T>
void random_fill(T *out, int64_t count, uint32_t seed) {
  std::mt19937_64 gen(seed);
  for (int64_t i = 0; i < count; i += 3) {
    const uint64_t r = gen();
    for (int64_t e = 0; e < 3 && i + e < count; ++e)
      out[i + e] = static_cast<T>(static_cast<double>(static_cast<int32_t>((r >> (21 * e)) & 0x1FFFFF) - (1 << 20)) /
                                  (1 << 20));
  }
}

// Arrays held for the whole test program, one per slot, 2 MiB aligned: the
// long transforms' inputs, outputs and work would otherwise be fresh pages
// at every check, and faulting them in and clearing them took a fifth of
// the long tests' time (a page of a slot is cleared once, at its first
// use). Each slot is an address range reserved once and advised for huge
// pages, as the library's own large blocks are. The contents are whatever
// the slot's last user left. Linked against the sanitizer library, the
// 64 KiB before a slot and after the array asked for are made
// unaddressable, so that the library's reads and writes past either end are
// reported as they would be on a heap block.
// The test programs are compiled without the sanitizer and linked against
// either variant of the library: its runtime's poisoning entries are looked
// for as weak symbols (null in the plain programs).
extern "C" void __asan_poison_memory_region(void const volatile *, size_t) __attribute__((weak));
extern "C" void __asan_unpoison_memory_region(void const volatile *, size_t) __attribute__((weak));
inline void held_poison(const char *p, size_t bytes, bool on) {
  if (bytes == 0) return;
  if (on && __asan_poison_memory_region) __asan_poison_memory_region(p, bytes);
  if (!on && __asan_unpoison_memory_region) __asan_unpoison_memory_region(p, bytes);
}
constexpr int kHeldSlots = 8;
constexpr size_t kHeldMaxBytes = size_t{96} << 20;
inline void *held_bytes(int slot, size_t bytes) {
  constexpr size_t kHuge = size_t{2} << 20, kFence = size_t{64} << 10;
  static char *base[kHeldSlots] = {};
  static size_t fence_at[kHeldSlots] = {}, fenced[kHeldSlots] = {};
  if (slot < 0 || slot >= kHeldSlots || bytes > kHeldMaxBytes) {
    std::fprintf(stderr, "held array: slot %d of %zu bytes is out of range\n", slot, bytes);
    std::abort();
  }
  if (!base[slot]) {
    // One huge page ahead of the slot holds its leading fence.
    const size_t span = kHeldMaxBytes + 3 * kHuge;
    void *m = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (m == MAP_FAILED) {
      std::perror("held array");
      std::abort();
    }
    const uintptr_t at = (reinterpret_cast<uintptr_t>(m) + 2 * kHuge - 1) / kHuge * kHuge;
    base[slot] = reinterpret_cast<char *>(at);
    madvise(base[slot], kHeldMaxBytes, MADV_HUGEPAGE);
    held_poison(base[slot] - kFence, kFence, true);
  }
  char *p = base[slot];
  held_poison(p + fence_at[slot], fenced[slot], false);
  held_poison(p, bytes, false);
  fence_at[slot] = bytes;
  fenced[slot] = std::min(kFence, kHeldMaxBytes - bytes);
  held_poison(p + bytes, fenced[slot], true);
  return p;
}
template <class T>
T *held(int slot, size_t count) {
  return static_cast<T *>(held_bytes(slot, count * sizeof(T)));
}

// The Euclidean norm of count values: the scale of the sampled errors (by
// Parseval, the RMS magnitude of the input's spectrum).
template <class T>
LD norm_of(const T *x, size_t count) {
  LD energy = 0;
  for (size_t i = 0; i < count; ++i) energy += static_cast<LD>(x[i]) * x[i];
  return sqrtl(energy);
}

// Forward and backward sums at output k of the interleaved complex x of
// length n: out = {Re F, Im F, Re G, Im G} with F = sum_j x_j w^(jk) and
// G = sum_j x_j w^(-jk), w = e^{-2 pi i/n} (G is also the forward output
// n - k). With j = h * B + l (B of the roots' table), the B roots
// w^(lk) = c + i s are tabled once; each block sums a c, b s, a s and b c
// of its terms x_j = a + i b, forms both directions' partial sums from them
// and turns those by w^(hBk): four products and four sums per term, where a
// root built per term cost as much again.
template <class T>
void dft_pair_at(const T *x, int64_t n, int64_t k, const Roots &R, LD out[4]) {
  LD fr = 0, fi = 0, br = 0, bi = 0;
  if (k == 0) {
    for (int64_t j = 0; j < n; ++j) {
      fr += x[2 * j];
      fi += x[2 * j + 1];
    }
    out[0] = out[2] = fr;
    out[1] = out[3] = fi;
    return;
  }
  const int64_t B = R.B;
  std::vector<LD> c(B), s(B);
  for (int64_t l = 0; l < B; ++l) R.at(l * k % n, &c[l], &s[l]);
  const int64_t step = B * k % n;
  int64_t t = 0;  // h * B * k mod n
  for (int64_t h0 = 0; h0 < n; h0 += B) {
    const T *xp = x + 2 * h0;
    const int64_t m = std::min(B, n - h0);
    LD ac = 0, bs = 0, as = 0, bc = 0;
    for (int64_t l = 0; l < m; ++l) {
      const LD a = xp[2 * l], b = xp[2 * l + 1];
      ac += a * c[l];
      bs += b * s[l];
      as += a * s[l];
      bc += b * c[l];
    }
    const LD pr = ac - bs, pi = as + bc, qr = ac + bs, qi = bc - as;
    LD oc, os;
    R.at(t, &oc, &os);
    fr += pr * oc - pi * os;
    fi += pr * os + pi * oc;
    br += qr * oc + qi * os;
    bi += qi * oc - qr * os;
    t += step;
    if (t >= n) t -= n;
  }
  out[0] = fr;
  out[1] = fi;
  out[2] = br;
  out[3] = bi;
}

// The direct sums at sampled outputs ks of the interleaved complex x, both
// directions, computed before the transforms so that these may overwrite
// their arrays. An output k and its mirror n - k share one walk over x
// (the backward sum at k is the forward one at n - k).
struct SampledSums {
  std::vector<int64_t> ks;
  std::vector<LD> fwd, bwd;  // re, im per output
  LD scale = 0;              // the input's norm (the spectrum's RMS magnitude by Parseval)

  template <class T>
  SampledSums(const T *x, int64_t n, std::vector<int64_t> outputs) : ks(std::move(outputs)) {
    const Roots roots(n);
    scale = norm_of(x, 2 * static_cast<size_t>(n));
    std::vector<int64_t> walked;
    std::vector<std::vector<LD>> sums;
    for (const int64_t k : ks) {
      const int64_t m = (n - k) % n;
      size_t at = 0;
      while (at < walked.size() && walked[at] != k && walked[at] != m) ++at;
      if (at == walked.size()) {
        walked.push_back(k);
        sums.emplace_back(4);
        dft_pair_at(x, n, k, roots, sums.back().data());
      }
      // Walked at k: F_k and G_k as summed; walked at the mirror: swapped.
      const LD *r = sums[at].data();
      const int f = walked[at] == k ? 0 : 2, b = 2 - f;
      fwd.insert(fwd.end(), {r[f], r[f + 1]});
      bwd.insert(bwd.end(), {r[b], r[b + 1]});
    }
  }
  // Worst error of y, the forward (or backward) transform of x, at the
  // outputs, relative to the input's norm.
  template <class T>
  double worst(const T *y, bool backward) const {
    const std::vector<LD> &ref = backward ? bwd : fwd;
    double w = 0;
    for (size_t i = 0; i < ks.size(); ++i) {
      const LD dr = y[2 * ks[i]] - ref[2 * i], di = y[2 * ks[i] + 1] - ref[2 * i + 1];
      w = std::max(w, static_cast<double>(sqrtl(dr * dr + di * di) / scale));
    }
    return w;
  }
};

// sqrt(sum |got - ref|^2 / sum |ref|^2).
template <class T>
double rel_rms(const T *got, const std::vector<LD> &ref) {
  LD num = 0, den = 0;
  for (size_t i = 0; i < ref.size(); ++i) {
    const LD d = static_cast<LD>(got[i]) - ref[i];
    num += d * d;
    den += ref[i] * ref[i];
  }
  if (den == 0) return static_cast<double>(sqrtl(num));
  return static_cast<double>(sqrtl(num / den));
}

// Worst error of the outputs ks of y (interleaved complex, the transform of x
// with the given sign) against their direct sums, relative to the input's
// norm (the spectrum's RMS magnitude by Parseval).
template <class T>
double worst_error_at(const std::vector<T> &x, const std::vector<T> &y, int64_t n, int sign,
                      const std::vector<int64_t> &ks) {
  const Roots roots(n);
  const LD scale = norm_of(x.data(), x.size());
  double worst = 0;
  for (const int64_t k : ks) {
    LD re, im;
    dft_at(x.data(), n, k, roots, sign, &re, &im);
    const LD dr = y[2 * k] - re, di = y[2 * k + 1] - im;
    const double e = static_cast<double>(sqrtl(dr * dr + di * di) / scale);
    if (e > worst) worst = e;
  }
  return worst;
}

// Relative RMS error of an unscaled round trip: back / n against x (count
// values each).
template <class T>
double round_trip_error(const T *x, const T *back, size_t count, int64_t n) {
  LD num = 0, den = 0;
  for (size_t i = 0; i < count; ++i) {
    const LD d = static_cast<LD>(back[i]) / n - x[i];
    num += d * d;
    den += static_cast<LD>(x[i]) * x[i];
  }
  return static_cast<double>(sqrtl(num / den));
}
template <class T>
double round_trip_error(const std::vector<T> &x, const std::vector<T> &back, int64_t n) {
  return round_trip_error(x.data(), back.data(), x.size(), n);
}

}  // namespace fftref
