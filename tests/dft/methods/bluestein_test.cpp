// Bluestein's method in a list holding only it: convolution lengths, the
// chirp table, declines, transforms against a long-double DFT (complex and
// real storage 39, both directions, in and out of place, batches with gaps,
// scales), the work-buffer and child failures, both copies bit for bit, the
// gates at their edges, and the public interface beyond lowered limits.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <string>
#include <vector>

#include "dft/descriptor/descriptor.h"
#include "dft/methods/methods.h"
#include "dft/methods/protocol.h"
#include "nuo/nuo.h"
#include "service/test_hooks.h"
#include "support/refusals.h"

namespace {

using LD = long double;
using LC = std::complex<LD>;
constexpr LD kPi = 3.141592653589793238462643383279503L;

nuo_dft_method_list kOnlyD[] = {&nuo_dft_bluestein_method_d, nullptr};
nuo_dft_method_list kOnlyS[] = {&nuo_dft_bluestein_method_s, nullptr};
nuo_dft_method_list kOnly2D[] = {&nuo_dft_bluestein2_method_d, nullptr};
nuo_dft_method_list kOnly2S[] = {&nuo_dft_bluestein2_method_s, nullptr};

template <class T>
struct P;
template <>
struct P<double> {
  static constexpr LD tol = 1e-13;
  static int32_t create(nuo_dft_descriptor **d, bool real, int64_t n) {
    return real ? nuo_dft_create_d_r_1d(d, n, nullptr) : nuo_dft_create_d_c_1d(d, n, nullptr);
  }
  static nuo_dft_method_list *list(bool second) { return second ? kOnly2D : kOnlyD; }
};
template <>
struct P<float> {
  static constexpr LD tol = 2e-5;
  static int32_t create(nuo_dft_descriptor **d, bool real, int64_t n) {
    return real ? nuo_dft_create_s_r_1d(d, n, nullptr) : nuo_dft_create_s_c_1d(d, n, nullptr);
  }
  static nuo_dft_method_list *list(bool second) { return second ? kOnly2S : kOnlyS; }
};

struct Owned {
  nuo_dft_descriptor *d = nullptr;
  ~Owned() {
    if (d != nullptr) d->destroy(d);
  }
};

struct Config {
  int64_t n;
  bool real = false;
  bool forward = true;
  bool in_place = false;
  int64_t count = 1;
  int64_t gap = 0;  // elements between transforms beyond their own
  double scale = 1.0;
  int32_t threads = 1;
};

// Elements of one transform's input and output (complex or real).
int64_t in_elems(const Config &c) { return c.real && !c.forward ? c.n / 2 + 1 : c.n; }
int64_t out_elems(const Config &c) { return c.real && c.forward ? c.n / 2 + 1 : c.n; }

// Creates and commits a descriptor of the configuration with only Bluestein
// (first or second copy) in its list.
template <class T>
int32_t make(Owned &o, const Config &c, bool second = false) {
  int32_t st = P<T>::create(&o.d, c.real, c.n);
  if (st != 0) return st;
  o.d->method_list = P<T>::list(second);
  if (c.real) nuo_dft_set_config(o.d, NUO_DFT_CONJUGATE_EVEN_STORAGE, NUO_DFT_COMPLEX_COMPLEX);
  nuo_dft_set_config(o.d, NUO_DFT_PLACEMENT, c.in_place ? NUO_DFT_INPLACE : NUO_DFT_NOT_INPLACE);
  if (c.count != 1) {
    nuo_dft_set_transform_count(o.d, c.count);
    if (c.in_place) {
      // One buffer: a real side of 2h reals per transform against a
      // complex side of h elements, the same bytes.
      const int64_t ci = in_elems(c) + c.gap, co = out_elems(c) + c.gap;
      const bool real_in = c.real && c.forward, real_out = c.real && !c.forward;
      const int64_t h = c.n / 2 + 1 + c.gap;
      nuo_dft_set_input_distance(o.d, c.real ? (real_in ? 2 * h : h) : ci);
      nuo_dft_set_output_distance(o.d, c.real ? (real_out ? 2 * h : h) : co);
    } else {
      nuo_dft_set_input_distance(o.d, in_elems(c) + c.gap);
      nuo_dft_set_output_distance(o.d, out_elems(c) + c.gap);
    }
  }
  nuo_dft_set_scale(o.d, c.scale, c.forward ? NUO_DFT_FORWARD_SCALE : NUO_DFT_BACKWARD_SCALE);
  nuo_dft_set_thread_limit(o.d, c.threads);
  return nuo_dft_commit(o.d);
}

// Direct long-double DFT of the full sequence (a real backward input is
// rebuilt from its half spectrum, taking in[0] and in[n/2] as given).
std::vector<LC> reference(const std::vector<LC> &x, int64_t n, bool forward, bool real_back, LD scale) {
  std::vector<LC> full(n);
  for (int64_t j = 0; j < n; ++j) full[j] = !real_back || j <= n / 2 ? x[j] : std::conj(x[n - j]);
  std::vector<LC> w(n), y(n);
  for (int64_t j = 0; j < n; ++j) {
    const LD a = (forward ? -2 : 2) * kPi * static_cast<LD>(j) / static_cast<LD>(n);
    w[j] = LC(cosl(a), sinl(a));
  }
  for (int64_t k = 0; k < n; ++k) {
    LC s = 0;
    int64_t idx = 0;
    for (int64_t j = 0; j < n; ++j) {
      s += full[j] * w[idx];
      idx += k;
      if (idx >= n) idx -= n;
    }
    y[k] = s * scale;
  }
  return y;
}

// Runs the configuration on the descriptor: buffers of T with sentinels in
// every element not written, the result checked against the reference.
template <class T>
void check(const Config &c, bool second = false) {
  Owned o;
  ASSERT_EQ(make<T>(o, c, second), 0) << c.n;
  const bool real_in = c.real && c.forward, real_out = c.real && !c.forward;
  const int64_t ri = real_in ? 1 : 2, ro = real_out ? 1 : 2;  // reals per element
  const int64_t idist = o.d->input_distance, odist = o.d->output_distance;
  const int64_t in_reals = ri * (idist * (c.count - 1) + in_elems(c)) + 8;
  const int64_t out_reals = ro * (odist * (c.count - 1) + out_elems(c)) + 8;
  const T sentinel = T(-777.25);
  std::vector<T> in(std::max(in_reals, c.in_place ? out_reals : 0), sentinel), out(out_reals, sentinel);
  std::vector<std::vector<LC>> x(c.count);
  uint32_t seed = 12345u + static_cast<uint32_t>(c.n);
  auto rnd = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<T>((static_cast<LD>(seed >> 8) / 16777216.0L) - 0.5L);
  };
  for (int64_t t = 0; t < c.count; ++t) {
    x[t].resize(in_elems(c));
    for (int64_t j = 0; j < in_elems(c); ++j) {
      const T re = rnd(), im = ri == 2 ? rnd() : T(0);
      in[ri * (t * idist + j)] = re;
      if (ri == 2) in[ri * (t * idist + j) + 1] = im;
      x[t][j] = LC(re, im);
    }
  }
  T *dst = c.in_place ? in.data() : out.data();
  const nuo_dft_compute_fn fn = c.forward ? o.d->compute_forward : o.d->compute_backward;
  ASSERT_EQ(fn(o.d, in.data(), c.in_place ? nullptr : out.data(), nullptr, nullptr, 0), 0);
  std::vector<bool> written(c.in_place ? in.size() : out.size(), false);
  for (int64_t t = 0; t < c.count; ++t) {
    const std::vector<LC> y = reference(x[t], c.n, c.forward, real_out, static_cast<LD>(static_cast<T>(c.scale)));
    LD worst = 0, norm = 0;
    for (int64_t k = 0; k < out_elems(c); ++k) norm = std::max(norm, std::abs(y[k]));
    for (int64_t k = 0; k < out_elems(c); ++k) {
      const int64_t at = ro * (t * odist + k);
      written[at] = true;
      if (ro == 2) written[at + 1] = true;
      const LC got(dst[at], ro == 2 ? dst[at + 1] : T(0));
      const LC want = real_out ? LC(y[k].real(), 0) : y[k];
      if (std::isnan(c.scale)) {
        EXPECT_TRUE(std::isnan(static_cast<double>(got.real()))) << c.n << " " << k;
        continue;
      }
      worst = std::max(worst, std::abs(got - want));
    }
    EXPECT_LE(worst, P<T>::tol * std::max(norm, LD(1)) * std::log2(static_cast<LD>(c.n)))
        << "n " << c.n << " real " << c.real << " fwd " << c.forward << " in place " << c.in_place << " t " << t;
  }
  // Every element that is neither an input nor a result keeps its sentinel
  // (the gaps between transforms and the tail).
  if (c.in_place)
    for (int64_t t = 0; t < c.count; ++t)
      for (int64_t j = 0; j < ri * in_elems(c); ++j) written[ri * t * idist + j] = true;
  const std::vector<T> &result = c.in_place ? in : out;
  for (size_t i = 0; i < result.size(); ++i) {
    if (!written[i]) {
      EXPECT_EQ(result[i], sentinel) << "n " << c.n << " in place " << c.in_place << " element " << i;
    }
  }
}

TEST(DftBluestein, ConvolutionLengths) {
  const int64_t cases[][2] = {{3, 8}, {5, 16}, {6, 16}, {7, 16}, {9, 32}, {12, 32}, {17, 64}, {100, 256}, {1000, 2048}};
  for (const auto &c : cases) {
    Owned o;
    ASSERT_EQ(make<double>(o, {c[0]}), 0);
    const auto *st = static_cast<const nuo_dft_bluestein_state *>(o.d->method_private);
    EXPECT_EQ(st->m, c[1]) << c[0];
    EXPECT_EQ(st->child->length, c[1]);
    EXPECT_EQ(st->filter, static_cast<const char *>(st->chirp) + 16 * c[1]);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(st->chirp) % 4096, 0u);
  }
}

// n = 5, m = 16: chirp[k] = e^(-i pi k^2 / 5) for k < 5, zeros from 5 to
// 11, the mirror chirp[16 - k] = chirp[k]; the filter is DFT_16 of the
// unconjugated extended chirp over 16.
TEST(DftBluestein, ChirpAndFilterOfFive) {
  Owned o;
  ASSERT_EQ(make<double>(o, {5}), 0);
  const auto *st = static_cast<const nuo_dft_bluestein_state *>(o.d->method_private);
  const auto *c = static_cast<const std::complex<double> *>(st->chirp);
  const auto *f = static_cast<const std::complex<double> *>(st->filter);
  std::vector<LC> b(16, 0);
  for (int64_t k = 0; k < 5; ++k) {
    const LD a = -kPi * static_cast<LD>(k * k) / 5;
    EXPECT_LE(std::abs(LC(c[k].real(), c[k].imag()) - LC(cosl(a), sinl(a))), 4e-16L) << k;
    b[k] = LC(cosl(a), -sinl(a));
  }
  for (int64_t k = 5; k <= 11; ++k) EXPECT_EQ(c[k], std::complex<double>(0, 0)) << k;
  for (int64_t k = 1; k < 5; ++k) {
    EXPECT_EQ(c[16 - k], c[k]) << k;
    b[16 - k] = b[k];
  }
  for (int64_t j = 0; j < 16; ++j) {
    LC s = 0;
    for (int64_t k = 0; k < 16; ++k) {
      const LD a = -2 * kPi * static_cast<LD>((j * k) % 16) / 16;
      s += b[k] * LC(cosl(a), sinl(a));
    }
    EXPECT_LE(std::abs(LC(f[j].real(), f[j].imag()) - s / LD(16)), 1e-15L) << j;
  }
}

TEST(DftBluestein, Declines) {
  struct Case {
    const char *what;
    int64_t n;
    bool real;
    int32_t parameter, value;
    bool nd;
    int64_t stride;
  };
  const Case cases[] = {
      {"n = 1", 1, false, 0, 0, false, 1},
      {"n = 2", 2, false, 0, 0, false, 1},
      {"n = 4", 4, false, 0, 0, false, 1},
      {"n = 1024", 1024, false, 0, 0, false, 1},
      {"real n = 64", 64, true, NUO_DFT_CONJUGATE_EVEN_STORAGE, NUO_DFT_COMPLEX_COMPLEX, false, 1},
      {"real storage 40", 12, true, 0, 0, false, 1},
      {"split storage 42", 12, false, NUO_DFT_COMPLEX_STORAGE, NUO_DFT_REAL_REAL, false, 1},
      {"rank 2", 12, false, 0, 0, true, 1},
      {"stride 2", 12, false, 0, 0, false, 2},
  };
  for (const Case &c : cases) {
    Owned o;
    const int64_t lengths[2] = {c.n, 3};
    ASSERT_EQ(c.nd ? nuo_dft_create_d_c_nd(&o.d, 2, lengths, nullptr) : P<double>::create(&o.d, c.real, c.n), 0);
    o.d->method_list = kOnlyD;
    if (c.parameter != 0) nuo_dft_set_config(o.d, c.parameter, c.value);
    if (c.stride != 1) {
      const int64_t s[2] = {0, c.stride};
      nuo_dft_set_input_strides(o.d, s);
    }
    EXPECT_NE(nuo_dft_commit(o.d), 0) << c.what;
    EXPECT_EQ(o.d->owner_method, nullptr) << c.what;
    // Direct call after the walk has filled the committed fields.
    EXPECT_EQ(nuo_dft_bluestein_commit_d(&nuo_dft_bluestein_method_d, o.d), NUO_DFT_DECLINE) << c.what;
    EXPECT_EQ(nuo_dft_bluestein2_commit_s(&nuo_dft_bluestein2_method_s, o.d), NUO_DFT_DECLINE) << c.what;
  }
  // Storage 39 makes the same real descriptor acceptable.
  Owned o;
  ASSERT_EQ(make<double>(o, {12, true}), 0);
  EXPECT_EQ(o.d->owner_method, &nuo_dft_bluestein_method_d);
}

// Lengths above 2^29 decline: their convolution length does not fit the
// 32-bit computation. (Checked on the committed fields, nothing allocated.)
TEST(DftBluestein, LengthsAbove2To29Decline) {
  Owned o;
  ASSERT_EQ(nuo_dft_create_d_c_1d(&o.d, 12, nullptr), 0);
  o.d->rank = 1;
  o.d->first_input_stride = o.d->first_output_stride = 1;
  for (const int64_t n : {(int64_t{1} << 29) + 1, (int64_t{1} << 30) + 3, (int64_t{1} << 31) - 1}) {
    o.d->length = n;
    EXPECT_EQ(nuo_dft_bluestein_commit_d(&nuo_dft_bluestein_method_d, o.d), NUO_DFT_DECLINE) << n;
    EXPECT_EQ(nuo_dft_bluestein_commit_s(&nuo_dft_bluestein_method_s, o.d), NUO_DFT_DECLINE) << n;
    EXPECT_EQ(o.d->owner_method, nullptr);
  }
}

template <class T>
void reference_cases() {
  for (const int64_t n : {3, 5, 6, 7, 12, 1000})
    for (const bool real : {false, true})
      for (const bool forward : {true, false})
        for (const bool in_place : {false, true}) {
          Config c{n, real, forward, in_place};
          c.count = n < 100 ? 3 : 1;
          c.gap = in_place ? 2 : 3;
          c.scale = forward ? 1.0 : 0.5;
          c.threads = n == 1000 ? 3 : 1;
          check<T>(c);
        }
}
TEST(DftBluestein, AgainstReferenceDouble) { reference_cases<double>(); }
TEST(DftBluestein, AgainstReferenceSingle) { reference_cases<float>(); }

TEST(DftBluestein, NaNScaleAndSingleTransforms) {
  check<double>({7, false, true, false, 1, 0, std::nan("")});
  check<float>({12, true, false, false, 1, 0, std::nan("")});
  check<double>({17, true, true, true, 1, 0, 1.0});
}

// Both copies give the same bits for the same configuration.
TEST(DftBluestein, BothCopiesSameBits) {
  for (const bool real : {false, true}) {
    Owned a, b;
    const Config c{100, real, true, false, 2, 1, 1.0};
    ASSERT_EQ(make<double>(a, c, false), 0);
    ASSERT_EQ(make<double>(b, c, true), 0);
    EXPECT_EQ(b.d->owner_method, &nuo_dft_bluestein2_method_d);
    std::vector<double> in(2 * 2 * 101), ya(2 * 2 * 101, 0), yb(2 * 2 * 101, 0);
    for (size_t i = 0; i < in.size(); ++i) in[i] = std::sin(0.37 * static_cast<double>(i));
    ASSERT_EQ(a.d->compute_forward(a.d, in.data(), ya.data(), nullptr, nullptr, 0), 0);
    ASSERT_EQ(b.d->compute_forward(b.d, in.data(), yb.data(), nullptr, nullptr, 0), 0);
    EXPECT_EQ(std::memcmp(ya.data(), yb.data(), ya.size() * sizeof(double)), 0) << real;
  }
}

// The pass bodies give the same bits however their items are spread over
// threads; threads beyond the groups write nothing.
TEST(DftBluestein, PassBodiesIndependentOfThreadCount) {
  for (const bool real : {false, true}) {
    Owned o;
    ASSERT_EQ(make<double>(o, {13, real}), 0);
    const int64_t m = static_cast<const nuo_dft_bluestein_state *>(o.d->method_private)->m;
    std::vector<double> x(2 * 13), y1(2 * 13, -1), y7(2 * 13, -1), w1(2 * m), w7;
    for (size_t i = 0; i < x.size(); ++i) x[i] = std::cos(1.3 * static_cast<double>(i));
    for (size_t i = 0; i < w1.size(); ++i) w1[i] = std::sin(0.7 * static_cast<double>(i));
    w7 = w1;
    using Body = int32_t (*)(int32_t, int32_t, void *);
    const Body bodies[2][4] = {
        {nuo_dft_bluestein_premul_c_d, nuo_dft_bluestein_zero_tail_d, nuo_dft_bluestein_filter_d,
         nuo_dft_bluestein_postmul_c_d},
        {nuo_dft_bluestein_premul_cce_d, nuo_dft_bluestein_zero_tail_d, nuo_dft_bluestein_filter_d,
         nuo_dft_bluestein_postmul_r_d}};
    for (int32_t dir = 0; dir < 2; ++dir)
      for (const Body b : bodies[real ? 1 : 0]) {
        nuo_dft_pass_context c1 = {o.d, x.data(), y1.data(), w1.data(), dir};
        nuo_dft_pass_context c7 = {o.d, x.data(), y7.data(), w7.data(), dir};
        b(0, 1, &c1);
        for (int32_t t = 6; t >= 0; --t) b(t, 7, &c7);
        EXPECT_EQ(std::memcmp(w1.data(), w7.data(), w1.size() * sizeof(double)), 0) << real << dir;
        EXPECT_EQ(std::memcmp(y1.data(), y7.data(), y1.size() * sizeof(double)), 0) << real << dir;
      }
    // n = 13 in groups of 4: four groups over 7 threads; threads 4 to 6 idle.
    std::vector<double> w(2 * m, 5.0);
    nuo_dft_pass_context c = {o.d, x.data(), y1.data(), w.data(), 0};
    for (int32_t t = 4; t < 7; ++t) nuo_dft_bluestein_premul_c_d(t, 7, &c);
    for (double v : w) EXPECT_EQ(v, 5.0);
  }
}

// Scalar emulation of the element formulas: u*x = (ur*xr - ui*xi, ur*xi +
// ui*xr), u written first; the scale goes on the work element first (complex
// output) or on the conjugated chirp first (real output).
TEST(DftBluestein, PassBodiesMatchTheirFormulasBitForBit) {
  Owned o;
  ASSERT_EQ(make<double>(o, {13, false, true, false, 1, 0, 0.3}), 0);
  o.d->backward_scale = 0.7;
  const auto *st = static_cast<const nuo_dft_bluestein_state *>(o.d->method_private);
  const int64_t m = st->m, n = 13;
  const auto *ch = static_cast<const double *>(st->chirp);
  const auto *fi = static_cast<const double *>(st->filter);
  std::vector<double> x(2 * n), y(2 * n), w(2 * m), want(2 * m);
  for (size_t i = 0; i < x.size(); ++i) x[i] = std::cos(2.1 * static_cast<double>(i)) * 3.7;
  auto mul = [](double ur, double ui, double xr, double xi, double *out) {
    const double a = ur * xr, b = ui * xi, c = ur * xi, d = ui * xr;
    out[0] = a - b;
    out[1] = c + d;
  };
  for (int32_t dir = 0; dir < 2; ++dir) {
    const double sg = dir == 0 ? 1 : -1, sc = dir == 0 ? 0.3 : 0.7;
    nuo_dft_pass_context c = {o.d, x.data(), y.data(), w.data(), dir};
    nuo_dft_bluestein_premul_c_d(0, 1, &c);
    for (int64_t j = 0; j < n; ++j) mul(ch[2 * j], sg * ch[2 * j + 1], x[2 * j], x[2 * j + 1], &want[2 * j]);
    EXPECT_EQ(std::memcmp(w.data(), want.data(), 2 * n * sizeof(double)), 0) << dir;
    for (int64_t j = 0; j < m; ++j) w[2 * j] = std::sin(0.3 * j), w[2 * j + 1] = std::cos(0.9 * j);
    for (int64_t j = 0; j < m; ++j) mul(fi[2 * j], sg * fi[2 * j + 1], w[2 * j], w[2 * j + 1], &want[2 * j]);
    nuo_dft_bluestein_filter_d(0, 1, &c);
    EXPECT_EQ(std::memcmp(w.data(), want.data(), 2 * m * sizeof(double)), 0) << dir;
    nuo_dft_bluestein_postmul_c_d(0, 1, &c);
    for (int64_t k = 0; k < n; ++k)
      mul(ch[2 * k], sg * ch[2 * k + 1], sc * w[2 * k], sc * w[2 * k + 1], &want[2 * k]);
    EXPECT_EQ(std::memcmp(y.data(), want.data(), 2 * n * sizeof(double)), 0) << dir;
  }
  // Real output: re(work[k] * (s * conj(c))).
  nuo_dft_pass_context c = {o.d, x.data(), y.data(), w.data(), 1};
  nuo_dft_bluestein_postmul_r_d(0, 1, &c);
  for (int64_t k = 0; k < n; ++k) {
    const double ur = 0.7 * ch[2 * k], ui = 0.7 * -ch[2 * k + 1];
    const double a = w[2 * k] * ur, b = w[2 * k + 1] * ui;
    EXPECT_EQ(y[k], a - b) << k;
  }
}

TEST(DftBluestein, NoTransformsStillTakesTheWorkBuffer) {
  NuoTestHooksReset reset;
  Owned o;
  ASSERT_EQ(make<double>(o, {12}), 0);
  o.d->transform_count = 0;
  std::vector<double> x(24, 3.0), y(24, 5.0);
  EXPECT_EQ(o.d->compute_forward(o.d, x.data(), y.data(), nullptr, nullptr, 0), 0);
  nuo_test_alloc_fail(0, -1);
  EXPECT_EQ(o.d->compute_backward(o.d, x.data(), y.data(), nullptr, nullptr, 0), NUO_DFT_ERR_MEMORY);
  nuo_test_alloc_reset();
  for (double v : y) EXPECT_EQ(v, 5.0);
  // A refused work buffer with transforms to do: 1, nothing written.
  o.d->transform_count = 1;
  nuo_test_alloc_fail(0, -1);
  EXPECT_EQ(o.d->compute_forward(o.d, x.data(), y.data(), nullptr, nullptr, 0), NUO_DFT_ERR_MEMORY);
  nuo_test_alloc_reset();
  for (double v : y) EXPECT_EQ(v, 5.0);
}

// A child that fails on its second backward transform: the first transform
// of the batch is complete, the second's output untouched (in place: its
// input unchanged), the third never started.
int32_t g_calls = 0;
nuo_dft_compute_fn g_real_backward = nullptr;
int32_t failing_backward(nuo_dft_descriptor *d, void *a, void *b, void *c, void *e, uint64_t w) {
  if (++g_calls == 2) return NUO_DFT_ERR_UNSUPPORTED;
  return g_real_backward(d, a, b, c, e, w);
}

TEST(DftBluestein, FailingChildLeavesItsOutputUnwritten) {
  for (const bool in_place : {false, true}) {
    Owned o;
    ASSERT_EQ(make<double>(o, {6, false, true, in_place, 3, 0}), 0);
    auto *st = static_cast<nuo_dft_bluestein_state *>(o.d->method_private);
    g_real_backward = st->child->compute_backward;
    st->child->compute_backward = failing_backward;
    g_calls = 0;
    std::vector<double> x(36), y(36, 9.5);
    for (size_t i = 0; i < x.size(); ++i) x[i] = static_cast<double>(i) + 1;
    const std::vector<double> x0 = x;
    const int32_t status = o.d->compute_forward(o.d, x.data(), in_place ? nullptr : y.data(), nullptr, nullptr, 0);
    st->child->compute_backward = g_real_backward;
    EXPECT_EQ(status, NUO_DFT_ERR_UNSUPPORTED);
    EXPECT_EQ(g_calls, 2);
    const std::vector<double> &out = in_place ? x : y;
    // Transform 0 done: X_0 is the sum of the inputs.
    EXPECT_NEAR(out[0], 1 + 3 + 5 + 7 + 9 + 11, 1e-12);
    for (int64_t i = 12; i < 36; ++i) EXPECT_EQ(out[i], in_place ? x0[i] : 9.5) << i;
  }
}

// ---- Gates -------------------------------------------------------------------------------

int32_t decline_all(const nuo_dft_method_record *, nuo_dft_descriptor *) { return NUO_DFT_DECLINE; }
const nuo_dft_method_record kDecliner = {decline_all, nullptr};
nuo_dft_method_list kOnlyDecliner[] = {&kDecliner, nullptr};

// The gates with the limits lowered to 2^16 (powers of two) and 1008 (other
// lengths): the complex gate takes only unsplittable lengths beyond the
// limit, the real gate every length beyond it that Bluestein serves.
TEST(DftBluestein, GatesAtTheirEdges) {
  NuoTestHooksReset reset;
  nuo_test_force_dft_limits(1, int64_t{1} << 16, 1008);
  struct Case {
    int64_t n;
    bool real;
    bool accepted;
    const char *what;
  };
  const Case cases[] = {
      {1007, false, false, "limit - 1"},
      {1008, false, false, "at the limit"},
      {1009, false, true, "prime, limit + 1"},
      {1010, false, false, "limit + 2, splits"},
      {997, false, false, "prime within the limit"},
      {1 << 16, false, false, "power of two at its limit"},
      {1 << 17, false, false, "power of two beyond its limit"},
      {1013, false, true, "prime beyond"},
      {1007, true, false, "real, within"},
      {1008, true, false, "real, at the limit"},
      {1009, true, true, "real odd beyond"},
      {1010, true, true, "real even beyond"},
      {1 << 17, true, false, "real power of two beyond"},
  };
  for (const Case &c : cases) {
    for (const bool single : {false, true}) {
      Owned o;
      ASSERT_EQ(single ? P<float>::create(&o.d, c.real, c.n) : P<double>::create(&o.d, c.real, c.n), 0);
      if (c.real) nuo_dft_set_config(o.d, NUO_DFT_CONJUGATE_EVEN_STORAGE, NUO_DFT_COMPLEX_COMPLEX);
      o.d->method_list = kOnlyDecliner;
      nuo_dft_commit(o.d);  // fills the committed fields
      const nuo_dft_method_record *gate = c.real ? (single ? &nuo_dft_bluestein2_gate_s : &nuo_dft_bluestein2_gate_d)
                                                 : (single ? &nuo_dft_bluestein_gate_s : &nuo_dft_bluestein_gate_d);
      const int32_t st = gate->commit(gate, o.d);
      EXPECT_EQ(st, c.accepted ? 0 : NUO_DFT_DECLINE) << c.what << " single " << single;
      if (c.accepted) {
        const nuo_dft_method_record *owner =
            c.real ? (single ? &nuo_dft_bluestein2_method_s : &nuo_dft_bluestein2_method_d)
                   : (single ? &nuo_dft_bluestein_method_s : &nuo_dft_bluestein_method_d);
        EXPECT_EQ(o.d->owner_method, owner) << c.what;
      }
    }
  }
  // Without the lowered limits a prime within the real ones stays with the
  // primitives.
  nuo_test_force_dft_limits(0, 0, 0);
  Owned o;
  ASSERT_EQ(nuo_dft_create_d_c_1d(&o.d, 1009, nullptr), 0);
  o.d->method_list = kOnlyDecliner;
  nuo_dft_commit(o.d);
  EXPECT_EQ(nuo_dft_bluestein_gate_d.commit(&nuo_dft_bluestein_gate_d, o.d), NUO_DFT_DECLINE);
}

// ---- Public interface beyond lowered limits ------------------------------------------------

// Sampled long-double DFT bins of a complex or real input.
template <class T>
LD worst_at(const std::vector<T> &x, const std::vector<T> &y, int64_t n, bool real, const std::vector<int64_t> &ks) {
  LD worst = 0, norm = 0;
  for (int64_t k : ks) {
    LC s = 0;
    for (int64_t j = 0; j < n; ++j) {
      const LD a = -2 * kPi * static_cast<LD>((j * k) % n) / static_cast<LD>(n);
      const LC v = real ? LC(x[j], 0) : LC(x[2 * j], x[2 * j + 1]);
      s += v * LC(cosl(a), sinl(a));
    }
    norm = std::max(norm, std::abs(s));
    worst = std::max(worst, std::abs(LC(y[2 * k], y[2 * k + 1]) - s));
  }
  return worst / std::max(norm, LD(1));
}

TEST(DftBluestein, PublicInterfaceBeyondLoweredLimits) {
  NuoTestHooksReset reset;
  nuo_test_force_dft_limits(1, int64_t{1} << 15, int64_t{1} << 13);
  struct Case {
    int64_t n;
    bool real;
    const char *what;
  };
  const Case cases[] = {
      {8209, false, "prime beyond the limit"},
      {2 * 32771, false, "2p: Bluestein as the large child"},
      {8209, true, "real prime beyond the limit"},
  };
  for (const Case &c : cases) {
    nuo_dft_handle h = nullptr;
    ASSERT_EQ(nuo_dft_api_create_d_1d(&h, c.real ? NUO_DFT_REAL : NUO_DFT_COMPLEX, c.n), 0);
    nuo_dft_api_set_value(h, NUO_DFT_PLACEMENT, NUO_DFT_NOT_INPLACE);
    if (c.real) nuo_dft_api_set_value(h, NUO_DFT_CONJUGATE_EVEN_STORAGE, NUO_DFT_COMPLEX_COMPLEX);
    ASSERT_EQ(nuo_dft_api_commit(h), 0) << c.what;
    std::vector<double> x(c.real ? c.n : 2 * c.n), y(2 * c.n, 0);
    for (size_t i = 0; i < x.size(); ++i) x[i] = std::cos(0.61 * static_cast<double>(i * i % 1013));
    ASSERT_EQ(nuo_dft_api_compute_forward(h, x.data(), y.data()), 0) << c.what;
    const std::vector<int64_t> ks = {0, 1, 2, 777, c.real ? c.n / 2 : c.n - 1};
    EXPECT_LE(worst_at(x, y, c.n, c.real, ks), 1e-12L) << c.what;
    nuo_dft_api_free(&h);
  }
}

// Lengths beyond the (lowered) limits that only Bluestein's method serves:
// every allocation of the commit and of each direction's compute refused in
// turn, complex in both precisions and real with storage 39. Each trial gives
// the bits of the run without refusals or reports memory (1): the method
// failing for memory must not end in the last method's refusal of the length
// (9).
template <class T>
void bluestein_refusals(int64_t n, bool real) {
  const std::string what =
      std::string(sizeof(T) == 8 ? "double" : "single") + (real ? " real" : " complex") + " n = " + std::to_string(n);
  // Forward reads n reals or complex values and writes n complex values (the
  // first n / 2 + 1 for a real transform); backward the other way.
  std::vector<T> x(static_cast<size_t>(2 * n));
  for (size_t i = 0; i < x.size(); ++i) x[i] = static_cast<T>(std::cos(0.61 * static_cast<double>(i * i % 1013)));
  nuo_test::refuse_each(what, {"commit", "forward", "backward"}, [&](nuo_test::Refusal &r) {
    nuo_test::Outcome o(3);
    nuo_dft_handle h = nullptr;
    const int32_t domain = real ? NUO_DFT_REAL : NUO_DFT_COMPLEX;
    EXPECT_EQ(sizeof(T) == 8 ? nuo_dft_api_create_d_1d(&h, domain, n) : nuo_dft_api_create_s_1d(&h, domain, n), 0);
    nuo_dft_api_set_value(h, NUO_DFT_PLACEMENT, NUO_DFT_NOT_INPLACE);
    if (real) nuo_dft_api_set_value(h, NUO_DFT_CONJUGATE_EVEN_STORAGE, NUO_DFT_COMPLEX_COMPLEX);
    nuo_dft_api_set_value(h, NUO_DFT_THREAD_LIMIT, int64_t{1});
    o.status[0] = r.phase(0, [&] { return nuo_dft_api_commit(h); });
    if (o.status[0] == 0) {
      EXPECT_TRUE(h->owner_method == &nuo_dft_bluestein_method_d || h->owner_method == &nuo_dft_bluestein_method_s ||
                  h->owner_method == &nuo_dft_bluestein2_method_d || h->owner_method == &nuo_dft_bluestein2_method_s);
      const std::vector<T> in = x;
      std::vector<T> y(x.size(), T(0)), z(x.size(), T(0));
      o.status[1] = r.phase(1, [&] { return nuo_dft_api_compute_forward(h, const_cast<T *>(in.data()), y.data()); });
      o.keep(1, y);
      o.status[2] = r.phase(2, [&] { return nuo_dft_api_compute_backward(h, const_cast<T *>(in.data()), z.data()); });
      o.keep(2, z);
      EXPECT_TRUE(in == x) << "the input was written";
    }
    nuo_dft_api_free(&h);
    return o;
  });
}

TEST(DftBluestein, RefusedAllocationsBeyondLoweredLimits) {
  NuoTestHooksReset reset;
  // 4099 is prime, beyond 2^12 and beyond the lengths the primitives method
  // takes (4096); its convolution length 2^14 stays within the limits.
  nuo_test_force_dft_limits(1, int64_t{1} << 14, int64_t{1} << 12);
  bluestein_refusals<double>(4099, false);
  bluestein_refusals<float>(4099, false);
  bluestein_refusals<float>(4099, true);
  bluestein_refusals<double>(4099, true);
}

// The same at the primitives' own limits: complex double 16,777,259, complex
// single 33,554,467 and real single 33,554,467 with storage 39. A whole commit
// of these lengths takes seconds, so only the first allocations of Bluestein's
// commit are refused (its record and its child's descriptor, before any table
// of the length is built): each gives 1 and leaves the descriptor uncommitted.
TEST(DftBluestein, RefusedAllocationsAtTheLimits) {
  NuoTestHooksReset reset;
  struct Case {
    bool single, real;
    int64_t n;
  };
  for (const Case &c : {Case{false, false, 16777259}, Case{true, false, 33554467}, Case{true, true, 33554467}}) {
    for (int64_t skip = 0; skip < 4; ++skip) {
      nuo_dft_handle h = nullptr;
      const int32_t domain = c.real ? NUO_DFT_REAL : NUO_DFT_COMPLEX;
      ASSERT_EQ(c.single ? nuo_dft_api_create_s_1d(&h, domain, c.n) : nuo_dft_api_create_d_1d(&h, domain, c.n), 0);
      nuo_dft_api_set_value(h, NUO_DFT_PLACEMENT, NUO_DFT_NOT_INPLACE);
      if (c.real) nuo_dft_api_set_value(h, NUO_DFT_CONJUGATE_EVEN_STORAGE, NUO_DFT_COMPLEX_COMPLEX);
      nuo_test::Refusal r(0, skip, 1);
      const nuo_dft_status st = r.phase(0, [&] { return nuo_dft_api_commit(h); });
      EXPECT_TRUE(r.reached());
      EXPECT_EQ(st, NUO_DFT_ERR_MEMORY) << c.n << (c.single ? " single" : " double") << (c.real ? " real" : "")
                                        << ", allocation " << skip << " refused";
      int committed = 0;
      nuo_dft_api_get_value(h, NUO_DFT_COMMIT_STATUS, &committed);
      EXPECT_EQ(committed, NUO_DFT_UNCOMMITTED);
      nuo_dft_api_free(&h);
    }
  }
}

}  // namespace
