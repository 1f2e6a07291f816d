// Large-length transforms: the split rule, the chirp table, the column pass
// and pass bodies against a scalar emulation of their fixed order, the
// transforms on records against a long-double DFT, the cached work matrix,
// allocation failures, and the public interface beyond (lowered) limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "dft/methods/large.h"
#include "dft/primitives/fft_reference.h"
#include "nuo/nuo.h"
#include "service/test_hooks.h"
#include "support/refusals.h"

namespace {

using fftref::LD;
constexpr LD kPi = 3.141592653589793238462643383279503L;

template <class T>
struct P;
template <>
struct P<double> {
  static constexpr int64_t G = 8, off = 4;
  static constexpr double tol = 2e-14, chirp_tol = 2e-15;
  static int32_t create(nuo_dft_descriptor **d, int64_t n) { return nuo_dft_create_d_c_1d(d, n, nullptr); }
  static constexpr auto setup = nuo_dft_large_setup_z;
  static constexpr auto chirp = nuo_dft_large_chirp_z;
  static constexpr auto colpass = nuo_dft_large_colpass_z;
  static constexpr auto pass1 = nuo_dft_large_pass1_z;
  static constexpr auto pass2 = nuo_dft_large_pass2_z;
  static constexpr auto fwd = nuo_dft_large_fwd_z;
  static constexpr auto bwd = nuo_dft_large_bwd_z;
  static nuo_dft_status create_api(nuo_dft_handle *h, int64_t n) {
    return nuo_dft_api_create_d_1d(h, NUO_DFT_COMPLEX, n);
  }
};
template <>
struct P<float> {
  static constexpr int64_t G = 16, off = 8;
  static constexpr double tol = 5e-6, chirp_tol = 5e-7;
  static int32_t create(nuo_dft_descriptor **d, int64_t n) { return nuo_dft_create_s_c_1d(d, n, nullptr); }
  static constexpr auto setup = nuo_dft_large_setup_c;
  static constexpr auto chirp = nuo_dft_large_chirp_c;
  static constexpr auto colpass = nuo_dft_large_colpass_c;
  static constexpr auto pass1 = nuo_dft_large_pass1_c;
  static constexpr auto pass2 = nuo_dft_large_pass2_c;
  static constexpr auto fwd = nuo_dft_large_fwd_c;
  static constexpr auto bwd = nuo_dft_large_bwd_c;
  static nuo_dft_status create_api(nuo_dft_handle *h, int64_t n) {
    return nuo_dft_api_create_s_1d(h, NUO_DFT_COMPLEX, n);
  }
};

template <class T>
std::vector<T> random_complex(int64_t n, uint32_t seed) {
  const std::vector<LD> v = fftref::random_values(2 * n, seed);
  return std::vector<T>(v.begin(), v.end());
}

template <class T>
bool same_bits(const std::vector<T> &a, const std::vector<T> &b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

// ---- Split rule and leading dimensions ----------------------------------------------

TEST(DftLargeSplit, FactorTable) {
  struct Case {
    int64_t n, n1;
  };
  const Case cases[] = {{int64_t{1} << 16, 256},
                        {int64_t{1} << 17, 256},
                        {int64_t{1} << 27, 8192},
                        {3 * (int64_t{1} << 20), 1536},
                        {100000000, 10000},
                        {60000000, 5000},
                        {2 * ((int64_t{1} << 31) - 1), 2},
                        {1000003, 1},  // prime: no useful split
                        {int64_t{1} << 40, int64_t{1} << 20},
                        {2 * 8191, 2},
                        {3 * (int64_t{1} << 14), 192},
                        {169, 13},
                        {2, 1},
                        {1, 1}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(nuo_dft_large_split(c.n), c.n1);
    if (c.n1 > 1) {
      EXPECT_EQ(c.n % c.n1, 0);
    }
  }
}

// A record of length n configured as the commit leaves it for the setup.
template <class T>
struct Record {
  nuo_dft_descriptor *r = nullptr;
  Record(int64_t n, bool in_place, bool avoid, double fscale = 1.0, double bscale = 1.0) {
    EXPECT_EQ(P<T>::create(&r, n), 0);
    r->length = n;
    r->length_log2 = 63 - __builtin_clzll(static_cast<uint64_t>(n));
    r->placement = in_place ? NUO_DFT_INPLACE : NUO_DFT_NOT_INPLACE;
    r->workspace = avoid ? NUO_DFT_WORKSPACE_AVOID : NUO_DFT_WORKSPACE_ALLOW;
    r->committed_forward_scale = fscale;
    r->committed_backward_scale = bscale;
    r->forward_scale_f = static_cast<float>(fscale);
    r->backward_scale_f = static_cast<float>(bscale);
  }
  ~Record() {
    if (r != nullptr) r->destroy(r);
  }
  Record(const Record &) = delete;
  Record &operator=(const Record &) = delete;
  nuo_dft_large_plan *plan() const { return r->large_plan; }
  bool in_place() const { return r->placement == NUO_DFT_INPLACE; }
  // One transform of x; out of place the input must stay as it was.
  std::vector<T> run(const std::vector<T> &x, bool forward, int32_t expect = 0) const {
    std::vector<T> in = x, out(x.size(), T(-7));
    auto fn = forward ? P<T>::fwd : P<T>::bwd;
    EXPECT_EQ(fn(in.data(), in_place() ? in.data() : out.data(), r, nullptr), expect);
    if (in_place()) return in;
    EXPECT_TRUE(same_bits(in, x));
    return out;
  }
};

TEST(DftLargeSetup, FactorsLeadingDimensionsAndChildren) {
  struct Case {
    int64_t n, n1, n2, ld1_z, ld2_z, ld1_c, ld2_c;
  };
  const Case cases[] = {{16, 4, 4, 4, 4, 8, 8},          {64, 8, 8, 12, 12, 8, 8},
                        {81, 9, 9, 12, 12, 24, 24},      {26, 2, 13, 4, 20, 8, 24},
                        {1 << 17, 256, 512, 260, 516, 264, 520}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.n);
    for (const bool avoid : {false, true}) {
      Record<double> z(c.n, false, avoid);
      Record<float> s(c.n, false, avoid);
      ASSERT_EQ(P<double>::setup(z.r, z.r), 0);
      ASSERT_EQ(P<float>::setup(s.r, s.r), 0);
      for (const nuo_dft_large_plan *p : {z.plan(), s.plan()}) {
        EXPECT_EQ(p->factor1, c.n1);
        EXPECT_EQ(p->factor2, c.n2);
        EXPECT_EQ(p->mode, avoid ? 1 : 0);
        EXPECT_EQ(p->busy, 0);
        EXPECT_NE(p->buffer, nullptr);
        EXPECT_EQ(p->child1->length, c.n1);
        EXPECT_EQ(p->child2->length, c.n2);
        EXPECT_EQ(p->child1 == p->child2, c.n1 == c.n2);  // one shared child, destroyed once
        EXPECT_EQ(p->child1->thread_limit, 1);
        EXPECT_NE(p->child1->path_flags & NUO_DFT_PATH_LARGE_CHILD, 0);
        EXPECT_EQ(p->child2->status, NUO_DFT_COMMITTED);
      }
      EXPECT_EQ(z.plan()->ld1, c.ld1_z);
      EXPECT_EQ(z.plan()->ld2, c.ld2_z);
      EXPECT_EQ(s.plan()->ld1, c.ld1_c);
      EXPECT_EQ(s.plan()->ld2, c.ld2_c);
      EXPECT_EQ(z.r->large_plan_release, nuo_dft_large_release);
    }
  }
  // No useful split: 102, nothing installed.
  Record<double> prime(8191, false, false);
  EXPECT_EQ(P<double>::setup(prime.r, prime.r), NUO_DFT_NO_SPLIT);
  EXPECT_EQ(prime.r->large_plan, nullptr);
  EXPECT_EQ(prime.r->large_plan_release, nullptr);
}

// ---- Chirp table ------------------------------------------------------------------------

template <class T>
void check_chirp(int64_t n1, int64_t n2) {
  SCOPED_TRACE(::testing::Message() << sizeof(T) << " " << n1 << "x" << n2);
  nuo_dft_large_plan p{};
  p.factor1 = n1;
  p.factor2 = n2;
  P<T>::chirp(&p);
  ASSERT_NE(p.chirp, nullptr);
  const T *t = static_cast<const T *>(p.chirp) + 2 * P<T>::off;
  const int64_t n = n1 * n2;
  double worst = 0;
  for (int64_t m = 0; m < n1 + n2; ++m) {
    const LD a = -kPi * static_cast<LD>(m) * static_cast<LD>(m) / (2 * static_cast<LD>(n));
    worst = std::max(worst, static_cast<double>(std::hypot(t[2 * m] - cosl(a), t[2 * m + 1] - sinl(a))));
  }
  EXPECT_LE(worst, P<T>::chirp_tol);
  // Mirrored entries in front of T(0): bit for bit those after it (the
  // value itself where the table is shorter than the mirror).
  for (int64_t m = 1; m <= P<T>::off; ++m) {
    if (m < n1 + n2) {
      EXPECT_EQ(std::memcmp(t - 2 * m, t + 2 * m, 2 * sizeof(T)), 0) << m;
    } else {
      const LD a = -kPi * static_cast<LD>(m * m % (4 * n)) / (2 * static_cast<LD>(n));
      EXPECT_LE(static_cast<double>(std::hypot(t[-2 * m] - cosl(a), t[-2 * m + 1] - sinl(a))), P<T>::chirp_tol);
    }
  }
  // T(J + k) * conj(T(|J - k|)) is omega^(J k): 1 on the first row and column.
  for (int64_t J = 0; J < n2; J += 1 + n2 / 64)
    for (int64_t k = 0; k < n1; k += 1 + n1 / 32) {
      const T *a = t + 2 * (J + k), *b = t + 2 * std::abs(J - k);
      const LD wr = static_cast<LD>(a[0]) * b[0] + static_cast<LD>(a[1]) * b[1];
      const LD wi = static_cast<LD>(a[1]) * b[0] - static_cast<LD>(a[0]) * b[1];
      const LD ang = -2 * kPi * static_cast<LD>((J * k) % n) / n;
      EXPECT_LE(static_cast<double>(std::hypot(wr - cosl(ang), wi - sinl(ang))), 4 * P<T>::chirp_tol);
    }
  nuo_dft_mfree(p.chirp);
}

TEST(DftLargeChirp, ValuesMirrorAndTwiddles) {
  for (const auto &f : {std::pair<int64_t, int64_t>{2, 2}, {3, 5}, {8, 8}, {256, 512}, {1000, 3000}}) {
    check_chirp<double>(f.first, f.second);
    check_chirp<float>(f.first, f.second);
  }
}

// ---- Column pass and pass bodies ------------------------------------------------------

// Scripted column transform: reverses the column (an exact permutation),
// counts its calls and answers the next scripted status.
struct Script {
  int64_t len = 0;
  std::vector<int32_t> statuses;
  int calls = 0;
};
template <class T>
int32_t reverse(void *in, void *out, nuo_dft_descriptor *, void *work) {
  auto *s = static_cast<Script *>(work);
  EXPECT_EQ(in, out);
  T *v = static_cast<T *>(in);
  for (int64_t k = 0; k < s->len / 2; ++k) {
    std::swap(v[2 * k], v[2 * (s->len - 1 - k)]);
    std::swap(v[2 * k + 1], v[2 * (s->len - 1 - k) + 1]);
  }
  const int32_t st = s->calls < static_cast<int>(s->statuses.size()) ? s->statuses[s->calls] : 0;
  ++s->calls;
  return st;
}

// The column pass's order: (y * a) * conj(b), each an ordinary complex product.
template <class T>
void twiddled(const T *y, const T *a, const T *b, T *z) {
  const T tr = y[0] * a[0] - y[1] * a[1], ti = y[0] * a[1] + y[1] * a[0];
  const T br = b[0], bi = -b[1];
  z[0] = tr * br - ti * bi;
  z[1] = tr * bi + ti * br;
}

struct ColCase {
  int64_t n1, n2, count, c0, dir;
  std::vector<int32_t> statuses;
  int32_t result;
};

template <class T>
void check_colpass(const ColCase &c) {
  SCOPED_TRACE(::testing::Message() << sizeof(T) << " n1=" << c.n1 << " n2=" << c.n2 << " count=" << c.count
                                    << " c0=" << c.c0 << " dir=" << c.dir);
  nuo_dft_large_plan p{};
  p.factor1 = c.n1;
  p.factor2 = c.n2;
  P<T>::chirp(&p);
  const int64_t ld1 = c.n1 + 3, ld2 = c.n2 + 5;
  const std::vector<T> in = random_complex<T>(c.n1 * c.n2, 11);
  std::vector<T> out(2 * c.n1 * ld2, T(-3)), staging(2 * std::min(c.count, P<T>::G) * ld1 + 2);
  Script s;
  s.len = c.n1;
  s.statuses = c.statuses;
  const int32_t st = P<T>::colpass(const_cast<T *>(in.data()) + 2 * c.c0, c.n1, ld1, out.data() + 2 * c.c0, c.n2,
                                   ld2, reverse<T>, c.count, staging.data(), nullptr, &s, &p, c.c0, c.dir);
  EXPECT_EQ(st, c.result);
  EXPECT_EQ(s.calls, c.count);  // every column, failed ones included
  const T *t = static_cast<const T *>(p.chirp) + 2 * P<T>::off;
  for (int64_t k = 0; k < c.n1; ++k)
    for (int64_t col = 0; col < ld2; ++col) {
      T want[2] = {T(-3), T(-3)};
      if (col >= c.c0 && col < c.c0 + c.count) {
        const T *y = &in[2 * ((c.n1 - 1 - k) * c.n2 + col)];
        const T *plus = t + 2 * (col + k), *minus = t + 2 * std::abs(col - k);
        if (c.dir == 1)
          twiddled(y, plus, minus, want);
        else
          twiddled(y, minus, plus, want);
      }
      ASSERT_EQ(std::memcmp(&out[2 * (k * ld2 + col)], want, sizeof want), 0) << "k=" << k << " col=" << col;
    }
  nuo_dft_mfree(p.chirp);
}

TEST(DftLargeColpass, MatchesTheFixedOrder) {
  for (const bool single : {false, true}) {
    const int64_t G = single ? 16 : 8;
    const ColCase cases[] = {
        {8, 40, 40, 0, 1, {}, 0},                 // whole groups (and a tail of 8 in single)
        {8, 40, 35, 5, 1, {}, 0},                 // c0 only moves the twiddles
        {12, 2 * G, 2 * G, 0, -1, {}, 0},         // a multiple of G: no tail
        {6, 40, 3, 2, -1, {}, 0},                 // below G: one tail group
        {5, 40, 2, 30, 1, {}, 0},                 // two-column tail, crossing J = k nowhere
        {9, 40, 4, 0, 0, {}, 0},                  // dir 0 is backward
        {2, 30, G + 5, 1, 1, {}, 0},              // N1 below 4: no row bands
        {3, 30, 8, 0, -1, {}, 0},
        {40, 48, 2 * G + 7, 0, 1, {}, 0},         // rows far beyond J: T(k - J) read downwards
        {8, 40, G + 4, 0, 1, {0, 1, 0, 2}, 1},    // first nonzero status, every column stored
        {8, 40, 0, 3, 1, {}, 0},                  // nothing at all
    };
    for (const ColCase &c : cases) {
      if (single)
        check_colpass<float>(c);
      else
        check_colpass<double>(c);
    }
  }
}

// A call on the whole matrix and a call on its columns from 5 on store the
// same bits there.
template <class T>
void check_colpass_shift() {
  const int64_t n1 = 7, n2 = 29, ld1 = 8, ld2 = 32;
  nuo_dft_large_plan p{};
  p.factor1 = n1;
  p.factor2 = n2;
  P<T>::chirp(&p);
  const std::vector<T> in = random_complex<T>(n1 * n2, 5);
  std::vector<T> whole(2 * n1 * ld2, T(0)), part(2 * n1 * ld2, T(0)), staging(2 * P<T>::G * ld1);
  Script s;
  s.len = n1;
  T *src = const_cast<T *>(in.data());
  EXPECT_EQ(P<T>::colpass(src, n1, ld1, whole.data(), n2, ld2, reverse<T>, n2, staging.data(), nullptr, &s, &p, 0,
                          1), 0);
  EXPECT_EQ(P<T>::colpass(src + 10, n1, ld1, part.data() + 10, n2, ld2, reverse<T>, n2 - 5, staging.data(), nullptr,
                          &s, &p, 5, 1), 0);
  for (int64_t k = 0; k < n1; ++k)
    EXPECT_EQ(std::memcmp(&whole[2 * (k * ld2 + 5)], &part[2 * (k * ld2 + 5)], 2 * (n2 - 5) * sizeof(T)), 0);
  nuo_dft_mfree(p.chirp);
}

TEST(DftLargeColpass, FirstColumnShiftsOnlyTheTwiddles) {
  check_colpass_shift<double>();
  check_colpass_shift<float>();
}

// Mode-1 first pass and the second pass stop at the first failing callback;
// the second pass leaves a failing group as it was and scales the others.
template <class T>
void check_bodies() {
  constexpr int64_t G = P<T>::G;
  const int64_t n1 = 8, n2 = 2 * G + 3;
  Record<T> rec(n1 * n2, false, true);  // supplies the placement only
  nuo_dft_large_plan plan{};
  plan.factor1 = n1;
  plan.factor2 = n2;
  plan.ld1 = n1 + 1;
  plan.mode = 1;
  P<T>::chirp(&plan);
  const nuo_dft_large_plan *p = &plan;
  std::vector<T> in = random_complex<T>(n1 * n2, 3), out(2 * n1 * n2, T(0));
  Script s;
  s.len = n1;
  s.statuses = {0, 0, 6, 0};
  EXPECT_EQ(P<T>::pass1(rec.r, n1, n2, in.data(), out.data(), reverse<T>, n2, &s, p, 0, 1), 6);
  EXPECT_EQ(s.calls, 3);
  // Second pass: vectors of 5 elements, element i of vector j at x[i*s + j].
  const int64_t len = 5, count = G + 3;
  const std::vector<T> x0 = random_complex<T>(len * count, 4);
  std::vector<T> x = x0;
  Script s2;
  s2.len = len;
  s2.statuses.assign(G + 2, 0);
  s2.statuses[G + 1] = 5;  // second vector of the tail group
  EXPECT_EQ(P<T>::pass2(x.data(), count, len, len + 1, reverse<T>, count, nullptr, &s2, T(0.5)), 5);
  for (int64_t j = 0; j < count; ++j)
    for (int64_t i = 0; i < len; ++i)
      for (int part = 0; part < 2; ++part) {
        const T before = x0[2 * (i * count + j) + part];
        const T want = j < G ? T(0.5) * x0[2 * ((len - 1 - i) * count + j) + part] : before;
        ASSERT_EQ(x[2 * (i * count + j) + part], want) << j << " " << i;
      }
  nuo_dft_mfree(plan.chirp);
}

TEST(DftLargeBodies, FailuresStopAndScaleApplies) {
  check_bodies<double>();
  check_bodies<float>();
}

// ---- Transforms on records ------------------------------------------------------------

// Full long-double reference of a forward or backward transform.
template <class T>
std::vector<LD> reference(const std::vector<T> &x, bool forward) {
  const int64_t n = static_cast<int64_t>(x.size() / 2);
  std::vector<LD> xr(n), xi(n), yr, yi, y(2 * n);
  for (int64_t i = 0; i < n; ++i) {
    xr[i] = x[2 * i];
    xi[i] = forward ? x[2 * i + 1] : -static_cast<LD>(x[2 * i + 1]);
  }
  fftref::dft(xr, xi, yr, yi);
  for (int64_t i = 0; i < n; ++i) {
    y[2 * i] = yr[i];
    y[2 * i + 1] = forward ? yi[i] : -yi[i];
  }
  return y;
}

// Every mode and placement in both directions. In place equals out of place
// bit for bit; mode 1 agrees with mode 0 to rounding. Short lengths are
// checked against the whole reference, long ones at sampled outputs and by
// the round trip.
template <class T>
void check_transforms(int64_t n) {
  SCOPED_TRACE(::testing::Message() << (sizeof(T) == 8 ? "double" : "single") << " n=" << n);
  const std::vector<T> x = random_complex<T>(n, static_cast<uint32_t>(n));
  const bool full = n <= 2048;
  std::vector<T> y[2][2], b[2][2];
  for (const int mode : {0, 1})
    for (const bool ip : {false, true}) {
      Record<T> rec(n, ip, mode == 1);
      ASSERT_EQ(P<T>::setup(rec.r, rec.r), 0);
      y[mode][ip] = rec.run(x, true);
      b[mode][ip] = rec.run(y[0][0], false);
      EXPECT_EQ(rec.plan()->busy, 0);
    }
  for (const int mode : {0, 1}) {
    EXPECT_TRUE(same_bits(y[mode][1], y[mode][0])) << mode;
    EXPECT_TRUE(same_bits(b[mode][1], b[mode][0])) << mode;
    EXPECT_LE(fftref::rel_rms(y[mode][0].data(), std::vector<LD>(y[0][0].begin(), y[0][0].end())), P<T>::tol);
  }
  if (full) {
    EXPECT_LE(fftref::rel_rms(y[0][0].data(), reference(x, true)), P<T>::tol);
    EXPECT_LE(fftref::rel_rms(b[1][0].data(), reference(y[0][0], false)), P<T>::tol);
  } else {
    const std::vector<int64_t> ks = {0, 1, 2, 255, 256, 4097, n / 2 + 3, n - 1};
    EXPECT_LE(fftref::worst_error_at(x, y[0][0], n, -1, ks), P<T>::tol);
    EXPECT_LE(fftref::worst_error_at(x, y[1][0], n, -1, ks), P<T>::tol);
  }
  EXPECT_LE(fftref::round_trip_error(x, b[0][0], n), P<T>::tol);
  EXPECT_LE(fftref::round_trip_error(x, b[1][1], n), P<T>::tol);
}

TEST(DftLargeTransform, ShortLengthsAgainstTheWholeReference) {
  for (const int64_t n : {16, 26, 64, 81, 105, 16 * 40, 48 * 20}) {
    check_transforms<double>(n);
    check_transforms<float>(n);
  }
}

TEST(DftLargeTransform, LongLengthsSampledAndRoundTrip) {
  for (const int64_t n : {int64_t{1} << 16, 3 * (int64_t{1} << 14), int64_t{2} * 8191}) {
    check_transforms<double>(n);
    check_transforms<float>(n);
  }
}

// Scale 0.5 halves every output exactly; a NaN scale makes every output NaN.
template <class T>
void check_scales(int64_t n) {
  const std::vector<T> x = random_complex<T>(n, 9);
  for (const int mode : {0, 1}) {
    Record<T> one(n, false, mode == 1), half(n, false, mode == 1, 0.5, 0.5), bad(n, true, mode == 1, NAN, NAN);
    for (const Record<T> *r : {&one, &half, &bad}) ASSERT_EQ(P<T>::setup(r->r, r->r), 0);
    for (const bool fwd : {true, false}) {
      const std::vector<T> y1 = one.run(x, fwd), yh = half.run(x, fwd), yn = bad.run(x, fwd);
      for (size_t i = 0; i < y1.size(); ++i) {
        ASSERT_EQ(yh[i], T(0.5) * y1[i]) << i;
        ASSERT_TRUE(std::isnan(yn[i])) << i;
      }
    }
  }
}

TEST(DftLargeTransform, Scales) {
  check_scales<double>(2 * 8191);
  check_scales<float>(2 * 8191);
}

// Child callbacks that fail on script: mode 0 finishes the first pass and
// reports its first failure without touching the output; the second pass and
// mode 1 stop at the first failure. The cached matrix is free afterwards.
int g_calls = 0;
std::vector<int32_t> g_answers;
int32_t scripted(void *, void *, nuo_dft_descriptor *, void *) {
  const int32_t st = g_calls < static_cast<int>(g_answers.size()) ? g_answers[g_calls] : 0;
  ++g_calls;
  return st;
}

TEST(DftLargeTransform, ChildFailures) {
  const int64_t n = 1 << 11;  // 32 x 64: two children
  const std::vector<double> x = random_complex<double>(n, 4);
  for (const int mode : {0, 1})
    for (const int child : {1, 2}) {
      SCOPED_TRACE(::testing::Message() << "mode=" << mode << " child=" << child);
      Record<double> rec(n, false, mode == 1);
      ASSERT_EQ(P<double>::setup(rec.r, rec.r), 0);
      nuo_dft_descriptor *c = child == 1 ? rec.plan()->child1 : rec.plan()->child2;
      c->complex_forward_d = scripted;
      g_calls = 0;
      g_answers = {0, 5, 0, 2};  // first failure 5, never 5 | 2
      std::vector<double> in = x, out(x.size(), -7.0);
      EXPECT_EQ(P<double>::fwd(in.data(), out.data(), rec.r, nullptr), 5);
      EXPECT_EQ(g_calls, mode == 0 && child == 1 ? 64 : 2);
      EXPECT_EQ(rec.plan()->busy, 0);
      EXPECT_TRUE(same_bits(in, x));
      if (mode == 0 && child == 1) {
        EXPECT_TRUE(same_bits(out, std::vector<double>(x.size(), -7.0)));
      }
    }
}

// ---- Cached work matrix -----------------------------------------------------------------

// Counts allocations from here on without failing any.
void count_allocations() { nuo_test_alloc_fail(int64_t{1} << 62, 0); }

TEST(DftLargeCache, PrivateMatrixWhenTakenOrMissing) {
  NuoTestHooksReset reset;
  const int64_t n = 1 << 14;
  Record<double> rec(n, false, false);
  ASSERT_EQ(P<double>::setup(rec.r, rec.r), 0);
  nuo_dft_large_plan *p = rec.plan();
  const std::vector<double> x = random_complex<double>(n, 21);
  count_allocations();
  const std::vector<double> y = rec.run(x, true);
  const int64_t cached_allocs = nuo_test_alloc_count();
  // Held by another call: a private matrix, one allocation more, same bits.
  p->busy = 1;
  count_allocations();
  EXPECT_TRUE(same_bits(rec.run(x, true), y));
  EXPECT_EQ(nuo_test_alloc_count(), cached_allocs + 1);
  nuo_test_alloc_reset();
  EXPECT_EQ(p->busy, 1);
  p->busy = 0;
  // Two calls at once: both results right, the matrix free afterwards.
  std::vector<double> r1, r2;
  std::thread t1([&] {
    for (int i = 0; i < 3; ++i) r1 = rec.run(x, true);
  });
  std::thread t2([&] {
    for (int i = 0; i < 3; ++i) r2 = rec.run(x, true);
  });
  t1.join();
  t2.join();
  EXPECT_TRUE(same_bits(r1, y));
  EXPECT_TRUE(same_bits(r2, y));
  EXPECT_EQ(p->busy, 0);
  // No cached matrix at all: a private one, the slot left free.
  nuo_dft_mfree(p->buffer);
  p->buffer = nullptr;
  EXPECT_TRUE(same_bits(rec.run(x, true), y));
  EXPECT_EQ(p->busy, 0);
}

// Every allocation of a call failing in turn gives 1 and leaves the cached
// matrix free (or as another call holds it).
template <class T>
void check_call_failures(int mode, bool in_place, int32_t busy) {
  const std::string what = std::to_string(sizeof(T)) + " mode=" + std::to_string(mode) +
                           " ip=" + std::to_string(in_place) + " busy=" + std::to_string(busy);
  NuoTestHooksReset reset;
  const int64_t n = 1 << 10;
  Record<T> rec(n, in_place, mode == 1);
  ASSERT_EQ(P<T>::setup(rec.r, rec.r), 0);
  rec.plan()->busy = busy;
  const std::vector<T> x = random_complex<T>(n, 2);
  nuo_test::Options strict;
  strict.strict = true;
  strict.bound = 20;
  const auto counts = nuo_test::refuse_each(
      what, {"forward"},
      [&](nuo_test::Refusal &r) {
        nuo_test::Outcome o(1);
        std::vector<T> in = x, out(x.size());
        o.status[0] = r.phase(0, [&] { return P<T>::fwd(in.data(), in_place ? in.data() : out.data(), rec.r, nullptr); });
        EXPECT_EQ(rec.plan()->busy, busy);
        o.keep(0, in_place ? in : out);
        return o;
      },
      strict);
  // Staging, both children's work, a second staging buffer in mode 1 out of
  // place and the private matrix when the cached one is held.
  EXPECT_EQ(counts[0], 3 + (mode == 1 && !in_place ? 1 : 0) + (busy != 0 ? 1 : 0)) << what;
}

TEST(DftLargeFailures, EveryCallAllocationFailingInTurn) {
  for (const int mode : {0, 1})
    for (const bool ip : {false, true}) {
      check_call_failures<double>(mode, ip, 0);
      check_call_failures<float>(mode, ip, 0);
    }
  check_call_failures<double>(0, false, 1);
  check_call_failures<float>(0, true, 1);
}

// Every allocation of a setup failing in turn: 1 with no plan left behind,
// except the cached matrix, whose failure only leaves the plan without it
// (and the transform with the bits of a plan that has it).
template <class T>
void check_setup_failures(int64_t n) {
  const std::string what = std::to_string(sizeof(T)) + " n=" + std::to_string(n);
  NuoTestHooksReset reset;
  const std::vector<T> x = random_complex<T>(n, 1);
  nuo_test::Options o;
  o.bound = 200;
  nuo_test::refuse_each(
      what, {"setup"},
      [&](nuo_test::Refusal &r) {
        nuo_test::Outcome out(1);
        Record<T> rec(n, false, false);
        out.status[0] = r.phase(0, [&] { return P<T>::setup(rec.r, rec.r); });
        if (out.status[0] == 0) {
          if (r.in(0)) {
            EXPECT_EQ(rec.plan()->buffer, nullptr);
          }
          out.keep(0, rec.run(x, true));
        } else {
          EXPECT_EQ(rec.r->large_plan, nullptr);
          EXPECT_EQ(rec.r->large_plan_release, nullptr);
        }
        return out;
      },
      o);
}

TEST(DftLargeFailures, EverySetupAllocationFailingInTurn) {
  check_setup_failures<double>(1 << 10);  // one shared child
  check_setup_failures<float>(1 << 11);   // two children
}

// ---- Public interface ---------------------------------------------------------------------

template <class T>
void check_public(int64_t n, int64_t workspace, int64_t count, bool expect_large) {
  SCOPED_TRACE(::testing::Message() << sizeof(T) << " n=" << n << " ws=" << workspace << " count=" << count);
  nuo_dft_handle h = nullptr;
  ASSERT_EQ(P<T>::create_api(&h, n), 0);
  nuo_dft_api_set_value(h, NUO_DFT_PLACEMENT, NUO_DFT_NOT_INPLACE);
  nuo_dft_api_set_value(h, NUO_DFT_WORKSPACE, static_cast<int32_t>(workspace));
  if (count > 1) {
    nuo_dft_api_set_value(h, NUO_DFT_NUMBER_OF_TRANSFORMS, count);
    nuo_dft_api_set_value(h, NUO_DFT_INPUT_DISTANCE, n);
    nuo_dft_api_set_value(h, NUO_DFT_OUTPUT_DISTANCE, n);
  }
  ASSERT_EQ(nuo_dft_api_commit(h), 0);
  EXPECT_EQ((h->path_flags & NUO_DFT_PATH_LARGE_SINGLE) != 0, expect_large && count == 1);
  ASSERT_EQ(h->large_plan != nullptr, expect_large);
  if (expect_large) {
    EXPECT_EQ(h->large_plan->mode, workspace == NUO_DFT_WORKSPACE_AVOID ? 1 : 0);
  }
  const std::vector<T> x = random_complex<T>(n * count, 8);
  std::vector<T> y(x.size());
  ASSERT_EQ(nuo_dft_api_compute_forward(h, const_cast<T *>(x.data()), y.data()), 0);
  const std::vector<int64_t> ks = {0, 1, 300, n - 1};
  for (int64_t t = 0; t < count; ++t) {
    const std::vector<T> xt(x.begin() + 2 * n * t, x.begin() + 2 * n * (t + 1));
    const std::vector<T> yt(y.begin() + 2 * n * t, y.begin() + 2 * n * (t + 1));
    EXPECT_LE(fftref::worst_error_at(xt, yt, n, -1, ks), P<T>::tol) << t;
  }
  nuo_dft_api_free(&h);
}

TEST(DftLargePublic, BeyondLoweredLimits) {
  NuoTestHooksReset reset;
  nuo_test_force_dft_limits(1, int64_t{1} << 15, int64_t{1} << 13);
  for (const int64_t ws : {NUO_DFT_WORKSPACE_ALLOW, NUO_DFT_WORKSPACE_AVOID}) {
    check_public<double>(1 << 16, ws, 1, true);
    check_public<float>(1 << 16, ws, 1, true);
  }
  check_public<double>(1 << 16, NUO_DFT_WORKSPACE_ALLOW, 2, true);  // every transform takes the plan
  // A prime beyond the limit has no split: at unit stride Bluestein's method
  // takes it (tested with that method); at stride 2 the primitives refuse it.
  nuo_dft_handle h = nullptr;
  ASSERT_EQ(nuo_dft_api_create_d_1d(&h, NUO_DFT_COMPLEX, 65537), 0);
  const int64_t strides[2] = {0, 2};
  ASSERT_EQ(nuo_dft_api_set_value(h, NUO_DFT_INPUT_STRIDES, strides), 0);
  ASSERT_EQ(nuo_dft_api_set_value(h, NUO_DFT_OUTPUT_STRIDES, strides), 0);
  EXPECT_EQ(nuo_dft_api_commit(h), NUO_DFT_ERR_LENGTH);
  nuo_dft_api_free(&h);
}

// Every allocation of a commit beyond the (lowered) limits, and of its
// forward compute, refused in turn: the primitives cannot take the length, so
// a setup that failed is reported (1), never as a length beyond the limits; a
// commit that succeeds (the refusal fell on the cached matrix) transforms with
// the bits of the commit without refusals.
template <class T>
void check_commit_refusals(int64_t n) {
  const std::string what = std::to_string(sizeof(T)) + " n=" + std::to_string(n);
  NuoTestHooksReset reset;
  nuo_test_force_dft_limits(1, n / 2, n / 2);
  const std::vector<T> x = random_complex<T>(n, 5);
  nuo_test::Options o;
  o.bound = 200;
  const auto counts = nuo_test::refuse_each(
      what, {"commit", "forward"},
      [&](nuo_test::Refusal &r) {
        nuo_test::Outcome out(2);
        nuo_dft_handle h = nullptr;
        EXPECT_EQ(P<T>::create_api(&h, n), 0);
        nuo_dft_api_set_value(h, NUO_DFT_PLACEMENT, NUO_DFT_NOT_INPLACE);
        nuo_dft_api_set_value(h, NUO_DFT_THREAD_LIMIT, int64_t{1});
        out.status[0] = r.phase(0, [&] { return nuo_dft_api_commit(h); });
        if (out.status[0] == 0) {
          std::vector<T> y(x.size(), T(0));
          out.status[1] =
              r.phase(1, [&] { return nuo_dft_api_compute_forward(h, const_cast<T *>(x.data()), y.data()); });
          out.keep(1, y);
        }
        nuo_dft_api_free(&h);
        return out;
      },
      o);
  EXPECT_GT(counts[0], 0) << what;
}

TEST(DftLargePublic, CommitRefusalsBeyondLoweredLimits) {
  check_commit_refusals<double>(1 << 16);
  check_commit_refusals<float>(1 << 16);
}

TEST(DftLargePublic, WorkspaceAvoidWithinTheLimits) {
  check_public<double>(1 << 16, NUO_DFT_WORKSPACE_AVOID, 1, true);
  check_public<double>(1 << 16, NUO_DFT_WORKSPACE_ALLOW, 1, false);
  check_public<float>(1 << 15, NUO_DFT_WORKSPACE_AVOID, 1, false);  // below 2^16: primitives
}

}  // namespace
