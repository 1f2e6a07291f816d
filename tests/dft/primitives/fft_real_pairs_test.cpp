// Double real forward transforms of even lengths whose pairs are finished
// with the last pass of the half-length transform (the pair-layout steps
// from 128 to 8192, the fused pass from 16384): every output against the
// direct long-double sum (each packed format, unscaled and scaled, aligned,
// one element off and in place, the same bits in all three, nothing written
// past the packed output), and for longer lengths the outputs of every
// column and lane class of the fused pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fft_api_table.h"
#include "fft_reference.h"

namespace {

using fftref::LD;

double allowed(double eps, int64_t n) {
  return 4.0 * eps * std::max(1.0, std::log2(static_cast<double>(n)));
}

// The spectrum (R_k, I_k), k = 0 .. n/2, scaled, in packed format fmt.
std::vector<LD> packed(const std::vector<LD> &yr, const std::vector<LD> &yi, int fmt, LD sc) {
  const int64_t n = static_cast<int64_t>(yr.size()), h = n / 2;
  std::vector<LD> p(fmt == 54 ? n + 2 : n, 0);
  for (int64_t k = 1; k < h; ++k) {
    const int64_t o = fmt == 55 ? 2 * k - 1 : 2 * k;
    p[o] = yr[k] * sc;
    p[o + 1] = yi[k] * sc;
  }
  p[0] = yr[0] * sc;
  if (fmt == 54)
    p[n] = yr[h] * sc;
  else
    p[fmt == 55 ? n - 1 : 1] = yr[h] * sc;
  return p;
}

TEST(FftRealPairs, EveryOutputAgainstTheDirectSum) {
  const FftApi<double> &api = fft_api(double{});
  // Every half length of the pair-layout steps (one to three passes before
  // the last).
  for (int64_t n : {128, 256, 512, 1024, 2048, 4096, 8192}) {
    const std::vector<LD> x = fftref::random_values(n, static_cast<uint32_t>(n) + 11);
    std::vector<LD> yr, yi;
    fftref::dft(x, std::vector<LD>(n, 0), yr, yi);
    for (int32_t flag : {8, 1, 4}) {
      void *handle = nullptr;
      ASSERT_EQ(api.init_r(&handle, static_cast<int32_t>(n), flag, 0, 0), 0) << n;
      int32_t wb = 0;
      ASSERT_EQ(api.bufsize_r(handle, &wb), 0);
      const LD sc = flag == 1 ? 1.0L / n : flag == 4 ? 1.0L / sqrtl(static_cast<LD>(n)) : 1.0L;
      struct Fmt {
        int fmt;
        FftApi<double>::Run run;
      };
      for (const Fmt f : {Fmt{54, api.fwd_r54}, Fmt{55, api.fwd_r55}, Fmt{56, api.fwd_r56}}) {
        const std::vector<LD> ref = packed(yr, yi, f.fmt, sc);
        const int64_t len = static_cast<int64_t>(ref.size());
        LD ms = 0;  // mean square of the packed outputs
        for (const LD r : ref) ms += r * r;
        const LD rms = sqrtl(ms / len);
        constexpr double kGuard = 1234.5;
        std::vector<double> first;
        // 0: aligned, out of place; 1: one element off; 2: in place, one off.
        for (int var = 0; var < 3; ++var) {
          const size_t off = var == 0 ? 0 : 1;
          std::vector<double> sb(n + 16, kGuard), db(n + 16, kGuard), wbuf(wb / sizeof(double) + 8);
          auto at = [&](std::vector<double> &b) {
            double *p = b.data();
            while (reinterpret_cast<uintptr_t>(p) % 16 != 0) ++p;
            return p + off;
          };
          double *s = at(sb), *d = var == 2 ? s : at(db), *w = at(wbuf);
          for (int64_t j = 0; j < n; ++j) s[j] = static_cast<double>(x[j]);
          ASSERT_EQ(f.run(s, d, handle, w), 0);
          EXPECT_LE(fftref::rel_rms(d, ref), allowed(api.eps, n))
              << "n=" << n << " flag=" << flag << " format " << f.fmt << " variant " << var;
          int64_t worst = 0;
          LD wd = 0;
          for (int64_t i = 0; i < len; ++i) {
            const LD e = fabsl(d[i] - ref[i]);
            if (!(e <= wd)) {  // a NaN counts as the worst
              wd = e;
              worst = i;
            }
          }
          EXPECT_LE(static_cast<double>(wd / rms), allowed(api.eps, n))
              << "n=" << n << " flag=" << flag << " format " << f.fmt << " variant " << var
              << " worst output " << worst;
          if (f.fmt == 54) {
            EXPECT_EQ(d[1], 0.0);
            EXPECT_EQ(d[n + 1], 0.0);
          }
          for (int64_t i = len; i < len + 4; ++i)
            EXPECT_EQ(d[i], kGuard) << "n=" << n << " format " << f.fmt << " wrote past the end at " << i;
          if (var == 0)
            first.assign(d, d + len);
          else
            EXPECT_EQ(std::memcmp(first.data(), d, len * sizeof(double)), 0)
                << "n=" << n << " flag=" << flag << " format " << f.fmt << " variant " << var;
        }
      }
      api.free_r(handle);
    }
  }
}

TEST(FftRealPairs, OutputsOfEveryColumnAndLaneClass) {
  const FftApi<double> &api = fft_api(double{});
  for (int64_t n : {int64_t{1} << 14, int64_t{1} << 15, int64_t{1} << 16}) {
    const int64_t h = n / 2, s = h / 4;
    const std::vector<LD> v = fftref::random_values(n, static_cast<uint32_t>(n) + 5);
    std::vector<double> x(n), xz(2 * n, 0.0), p(n + 2);
    for (int64_t j = 0; j < n; ++j) x[j] = xz[2 * j] = static_cast<double>(v[j]);
    void *handle = nullptr;
    ASSERT_EQ(api.init_r(&handle, static_cast<int32_t>(n), 8, 0, 0), 0) << n;
    int32_t wb = 0;
    ASSERT_EQ(api.bufsize_r(handle, &wb), 0);
    std::vector<char> work(static_cast<size_t>(wb));
    ASSERT_EQ(api.fwd_r54(x.data(), p.data(), handle, work.data()), 0);
    const fftref::Roots roots(n);
    LD energy = 0;
    for (const double a : x) energy += static_cast<LD>(a) * a;
    std::vector<int64_t> ks = {0,     1,         2,     3,     s / 2 - 1, s / 2,     s / 2 + 1, s - 2, s - 1,
                               s,     s + 1,     h / 2 - 1, h / 2, h / 2 + 1, h - s - 1, h - s, h - s / 2,
                               h - 3, h - 2,     h - 1, h};
    for (int64_t i = 1; i <= 8; ++i) ks.push_back((i * 7919 * 13) % h);
    for (const int64_t k : ks) {
      LD re, im;
      fftref::dft_at(xz.data(), n, k, roots, -1, &re, &im);
      const LD dr = p[2 * k] - re, di = p[2 * k + 1] - im;
      EXPECT_LE(static_cast<double>(sqrtl((dr * dr + di * di) / energy)), allowed(api.eps, n))
          << "n=" << n << " k=" << k;
    }
    api.free_r(handle);
  }
}

}  // namespace
