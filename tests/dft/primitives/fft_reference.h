// Independent reference for the transform tests: direct O(n^2) sums in long
// double with twiddle tables built from an exact index reduction k*j mod n.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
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

// Outputs X_k of the forward and of the backward DFT in one walk over the
// roots: the same sums, term by term, as dft_at with sign -1 and +1.
template <class T>
void dft_at_both(const T *x, int64_t n, int64_t k, const Roots &R, LD *fr, LD *fi, LD *br, LD *bi) {
  LD far = 0, fai = 0, bar = 0, bai = 0;
  RootWalk w(R, k);
  for (int64_t j = 0; j < n; ++j, w.next()) {
    LD c, s;
    w.get(&c, &s);
    const LD a = x[2 * j], b = x[2 * j + 1];
    const LD ac = a * c, bs = b * s, as = a * s, bc = b * c;
    far += ac - bs;
    fai += as + bc;
    bar += ac + bs;
    bai += bc - as;
  }
  *fr = far;
  *fi = fai;
  *br = bar;
  *bi = bai;
}

// Random values that are exact in both precisions: multiples of 2^-20 in [-1, 1).
inline std::vector<LD> random_values(int64_t count, uint32_t seed) {
  std::mt19937 gen(seed);
  std::vector<LD> v(count);
  for (auto &x : v) x = static_cast<LD>(static_cast<int32_t>(gen() >> 11) - (1 << 20)) / (1 << 20);
  return v;
}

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
  LD energy = 0;
  for (const T v : x) energy += static_cast<LD>(v) * v;
  const LD scale = sqrtl(energy);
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

// worst_error_at for the forward transform yf and the backward one yb of x
// at once (one walk per output).
template <class T>
void worst_errors_both(const std::vector<T> &x, const std::vector<T> &yf, const std::vector<T> &yb, int64_t n,
                       const std::vector<int64_t> &ks, double *ef, double *eb) {
  const Roots roots(n);
  LD energy = 0;
  for (const T v : x) energy += static_cast<LD>(v) * v;
  const LD scale = sqrtl(energy);
  *ef = *eb = 0;
  for (const int64_t k : ks) {
    LD r[4];
    dft_at_both(x.data(), n, k, roots, &r[0], &r[1], &r[2], &r[3]);
    const LD fr = yf[2 * k] - r[0], fi = yf[2 * k + 1] - r[1];
    const LD br = yb[2 * k] - r[2], bi = yb[2 * k + 1] - r[3];
    *ef = std::max(*ef, static_cast<double>(sqrtl(fr * fr + fi * fi) / scale));
    *eb = std::max(*eb, static_cast<double>(sqrtl(br * br + bi * bi) / scale));
  }
}

// Relative RMS error of an unscaled round trip: back / n against x.
template <class T>
double round_trip_error(const std::vector<T> &x, const std::vector<T> &back, int64_t n) {
  LD num = 0, den = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    const LD d = static_cast<LD>(back[i]) / n - x[i];
    num += d * d;
    den += static_cast<LD>(x[i]) * x[i];
  }
  return static_cast<double>(sqrtl(num / den));
}

}  // namespace fftref
