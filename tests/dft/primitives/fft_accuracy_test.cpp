// Every transform against the direct long-double sum: all lengths 1..1100 in
// both precisions, then sampled long lengths by round trip and by single
// outputs.
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "fft_api_table.h"
#include "fft_reference.h"

namespace {

using fftref::LD;

// Relative RMS error allowed: a small multiple of eps * log2 n.
constexpr double kErrFactor = 4.0;

double allowed(double eps, int64_t n) {
  return kErrFactor * eps * std::max(1.0, std::log2(static_cast<double>(n)));
}

constexpr double kGuard = 12345.0;

// Reference data of one length, shared by every variant.
struct Case {
  int64_t n;
  std::vector<LD> xr, xi;  // complex input
  std::vector<LD> Xr, Xi;  // its forward DFT
};

Case make_case(int64_t n, uint32_t seed) {
  Case c;
  c.n = n;
  c.xr = fftref::random_values(n, seed);
  c.xi = fftref::random_values(n, seed + 7919);
  fftref::dft(c.xr, c.xi, c.Xr, c.Xi);
  return c;
}

// Forward spectrum of the real part of x: (X_k + conj X_{n-k}) / 2.
void real_spectrum(const Case &c, int64_t k, LD *re, LD *im) {
  const int64_t j = (c.n - k) % c.n;
  *re = (c.Xr[k] + c.Xr[j]) / 2;
  *im = (c.Xi[k] - c.Xi[j]) / 2;
}

// Packs reals (re_k, im_k), k = 0..n/2, into layout fmt.
std::vector<LD> pack(int64_t n, int fmt, const std::vector<LD> &re, const std::vector<LD> &im) {
  const int64_t h = n / 2;
  std::vector<LD> p(fmt == 54 ? 2 * (h + 1) : n, 0);
  p[0] = re[0];
  const bool even = n % 2 == 0;
  for (int64_t k = 1; 2 * k < n; ++k) {
    const int64_t o = (fmt == 54 || (even && fmt == 56)) ? 2 * k : 2 * k - 1;
    p[o] = re[k];
    p[o + 1] = im[k];
  }
  if (even) p[fmt == 54 ? n : fmt == 55 ? n - 1 : 1] = re[h];
  return p;
}

template <class T>
std::vector<T> with_guard(size_t count) {
  return std::vector<T>(count + 4, static_cast<T>(kGuard));
}

template <class T>
bool guard_intact(const std::vector<T> &v, size_t count) {
  for (size_t i = count; i < v.size(); ++i)
    if (v[i] != static_cast<T>(kGuard)) return false;
  return true;
}

template <class T>
struct Worst {
  double ratio = 0;
  int64_t n = 0;
  const char *what = "";
  void note(double err, double eps, int64_t len, const char *w) {
    const double r = err / allowed(eps, len);
    if (r > ratio) {
      ratio = r;
      n = len;
      what = w;
    }
  }
};

template <class T>
void check_length(const Case &c, Worst<T> &worst) {
  const FftApi<T> &api = fft_api(T{});
  const int64_t n = c.n;
  const int32_t n32 = static_cast<int32_t>(n);
  const double tol = allowed(api.eps, n);
  std::vector<T> x(2 * n);
  for (int64_t j = 0; j < n; ++j) {
    x[2 * j] = static_cast<T>(c.xr[j]);
    x[2 * j + 1] = static_cast<T>(c.xi[j]);
  }
  std::vector<LD> fwd(2 * n), bwd(2 * n);
  for (int64_t k = 0; k < n; ++k) {
    fwd[2 * k] = c.Xr[k];
    fwd[2 * k + 1] = c.Xi[k];
    bwd[2 * k] = c.Xr[(n - k) % n];
    bwd[2 * k + 1] = c.Xi[(n - k) % n];
  }

  {  // Interleaved complex: forward out of place, backward in place.
    void *handle = nullptr;
    ASSERT_EQ(api.init_c(&handle, n32, 8, 0, 0), 0) << n;
    int32_t wb = -1;
    ASSERT_EQ(api.bufsize_c(handle, &wb), 0);
    std::vector<char> work(static_cast<size_t>(wb) + 1);
    std::vector<T> y = with_guard<T>(2 * n);
    ASSERT_EQ(api.fwd_c(x.data(), y.data(), handle, work.data()), 0);
    const double e1 = fftref::rel_rms(y.data(), fwd);
    EXPECT_LE(e1, tol) << "complex forward n=" << n;
    EXPECT_TRUE(guard_intact(y, 2 * n)) << n;
    worst.note(e1, api.eps, n, "complex forward");
    std::vector<T> z = x;
    ASSERT_EQ(api.bwd_c(z.data(), z.data(), handle, work.data()), 0);
    const double e2 = fftref::rel_rms(z.data(), bwd);
    EXPECT_LE(e2, tol) << "complex backward in place n=" << n;
    worst.note(e2, api.eps, n, "complex backward");
    api.free_c(handle);
  }
  {  // Split complex: forward in place, backward out of place.
    void *handle = nullptr;
    ASSERT_EQ(api.init_split(&handle, n32, 8, 0, 0), 0) << n;
    int32_t wb = -1;
    ASSERT_EQ(api.bufsize_split(handle, &wb), 0);
    std::vector<char> work(static_cast<size_t>(wb));
    std::vector<T> re(n), im(n);
    for (int64_t j = 0; j < n; ++j) {
      re[j] = x[2 * j];
      im[j] = x[2 * j + 1];
    }
    std::vector<T> ore = with_guard<T>(n), oim = with_guard<T>(n), y(2 * n);
    ASSERT_EQ(api.bwd_split(re.data(), im.data(), ore.data(), oim.data(), handle, work.data()), 0);
    EXPECT_TRUE(guard_intact(ore, n) && guard_intact(oim, n)) << n;
    for (int64_t j = 0; j < n; ++j) {
      y[2 * j] = ore[j];
      y[2 * j + 1] = oim[j];
    }
    const double e1 = fftref::rel_rms(y.data(), bwd);
    EXPECT_LE(e1, tol) << "split backward n=" << n;
    worst.note(e1, api.eps, n, "split backward");
    ASSERT_EQ(api.fwd_split(re.data(), im.data(), re.data(), im.data(), handle, work.data()), 0);
    for (int64_t j = 0; j < n; ++j) {
      y[2 * j] = re[j];
      y[2 * j + 1] = im[j];
    }
    const double e2 = fftref::rel_rms(y.data(), fwd);
    EXPECT_LE(e2, tol) << "split forward in place n=" << n;
    worst.note(e2, api.eps, n, "split forward");
    api.free_split(handle);
  }
  {  // Real: forward into every packed format, backward from 54 and 56.
    void *handle = nullptr;
    ASSERT_EQ(api.init_r(&handle, n32, 8, 0, 0), 0) << n;
    int32_t wb = -1;
    ASSERT_EQ(api.bufsize_r(handle, &wb), 0);
    std::vector<char> work(static_cast<size_t>(wb));
    const int64_t h = n / 2;
    std::vector<LD> fre(h + 1), fim(h + 1), sre(h + 1), sim(h + 1);
    for (int64_t k = 0; k <= h; ++k) {
      real_spectrum(c, k, &fre[k], &fim[k]);
      // Backward input: the conjugate-even part of x itself.
      const int64_t j = (n - k) % n;
      sre[k] = (c.xr[k] + c.xr[j]) / 2;
      sim[k] = (c.xi[k] - c.xi[j]) / 2;
    }
    std::vector<LD> back(n);
    for (int64_t j = 0; j < n; ++j) back[j] = c.Xr[(n - j) % n];
    std::vector<T> xr(n);
    for (int64_t j = 0; j < n; ++j) xr[j] = x[2 * j];
    struct Fwd {
      int fmt;
      typename FftApi<T>::Run run;
      const char *name;
    };
    const Fwd fwds[] = {{54, api.fwd_r54, "real forward 54"},
                        {55, api.fwd_r55, "real forward 55"},
                        {56, api.fwd_r56, "real forward 56"}};
    for (const Fwd &f : fwds) {
      const std::vector<LD> want = pack(n, f.fmt, fre, fim);
      std::vector<T> y = with_guard<T>(want.size());
      ASSERT_EQ(f.run(xr.data(), y.data(), handle, work.data()), 0);
      const double e = fftref::rel_rms(y.data(), want);
      EXPECT_LE(e, tol) << f.name << " n=" << n;
      EXPECT_TRUE(guard_intact(y, want.size())) << f.name << " n=" << n;
      worst.note(e, api.eps, n, f.name);
      // In place: the real input at the start of an array long enough for the output.
      std::vector<T> ip(want.size());
      std::copy(xr.begin(), xr.end(), ip.begin());
      ASSERT_EQ(f.run(ip.data(), ip.data(), handle, work.data()), 0);
      EXPECT_LE(fftref::rel_rms(ip.data(), want), tol) << f.name << " in place n=" << n;
    }
    struct Bwd {
      int fmt;
      typename FftApi<T>::Run run;
      const char *name;
    };
    const Bwd bwds[] = {{54, api.bwd_r54, "real backward 54"}, {56, api.bwd_r56, "real backward 56"}};
    for (const Bwd &b : bwds) {
      const std::vector<LD> in = pack(n, b.fmt, sre, sim);
      std::vector<T> src(in.size());
      for (size_t i = 0; i < in.size(); ++i) src[i] = static_cast<T>(in[i]);
      std::vector<T> y = with_guard<T>(n);
      ASSERT_EQ(b.run(src.data(), y.data(), handle, work.data()), 0);
      const double e = fftref::rel_rms(y.data(), back);
      EXPECT_LE(e, tol) << b.name << " n=" << n;
      EXPECT_TRUE(guard_intact(y, n)) << b.name << " n=" << n;
      worst.note(e, api.eps, n, b.name);
      ASSERT_EQ(b.run(src.data(), src.data(), handle, work.data()), 0);
      EXPECT_LE(fftref::rel_rms(src.data(), back), tol) << b.name << " in place n=" << n;
    }
    api.free_r(handle);
  }
}

TEST(FftPrimitivesAccuracy, EveryLengthUpTo1100AgainstDirectSum) {
  // Thousands of short-lived blocks: keep freed heap memory in the process
  // instead of returning it to the system after every length.
  mallopt(M_TRIM_THRESHOLD, 1 << 28);
  mallopt(M_MMAP_THRESHOLD, 1 << 26);
  Worst<double> wd;
  Worst<float> ws;
  for (int64_t n = 1; n <= 1100; ++n) {
    const Case c = make_case(n, static_cast<uint32_t>(1000 + n));
    check_length<double>(c, wd);
    check_length<float>(c, ws);
    if (HasFatalFailure()) return;
  }
  RecordProperty("worst_double", std::to_string(wd.ratio));
  RecordProperty("worst_single", std::to_string(ws.ratio));
  std::printf("worst error / (eps log2 n): double %.3f at n=%lld (%s), single %.3f at n=%lld (%s)\n",
              wd.ratio * kErrFactor, static_cast<long long>(wd.n), wd.what, ws.ratio * kErrFactor,
              static_cast<long long>(ws.n), ws.what);
}

// 13-smooth lengths above 1100 whose plans use each composite and odd radix
// (6, 9, 10, 15, 7, 11, 13, lone 3 and 5) beside powers of two, every kind and
// format in both precisions against the direct sum; 8192 adds the real
// length whose half-length plan is the five-pass 4096 one. Pairwise coprime
// radices (index-mapped first and last passes, no twiddles; floats too for
// the even ones): 2310, 3003 and 4095, 2772 = 11 * 7 * 9 * 4 and 6552 =
// 13 * 7 * 9 * 8 (a power-of-two radix writing the mapped outputs).
TEST(FftPrimitivesAccuracy, SmoothLengthsTo4096AgainstDirectSum) {
  Worst<double> wd;
  Worst<float> ws;
  for (int64_t n : {1155, 1170, 1287, 1350, 1560, 2310, 2730, 2772, 3003, 3072, 3600, 4095, 4096,
                    6552, 8192}) {
    const Case c = make_case(n, static_cast<uint32_t>(7000 + n));
    check_length<double>(c, wd);
    check_length<float>(c, ws);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
