// Calling contract of the transform entries: statuses, untouched outputs on
// bad arguments, memory failures, the transform record's length word, work sizes
// and the normalisation flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fft_api_table.h"
#include "fft_reference.h"
#include "service/test_hooks.h"

namespace {

using fftref::LD;

template <class T>
class FftContract : public ::testing::Test {};
using Precisions = ::testing::Types<double, float>;
TYPED_TEST_SUITE(FftContract, Precisions);

struct KindEntries {
  const char *name;
  int kind;  // 0 complex, 1 split, 2 real
};
constexpr KindEntries kKinds[] = {{"complex", 0}, {"split", 1}, {"real", 2}};

template <class T>
typename FftApi<T>::GetSize getsize_of(const FftApi<T> &a, int kind) {
  return kind == 0 ? a.getsize_c : kind == 1 ? a.getsize_split : a.getsize_r;
}
template <class T>
typename FftApi<T>::Init init_of(const FftApi<T> &a, int kind) {
  return kind == 0 ? a.init_c : kind == 1 ? a.init_split : a.init_r;
}
template <class T>
typename FftApi<T>::BufSize bufsize_of(const FftApi<T> &a, int kind) {
  return kind == 0 ? a.bufsize_c : kind == 1 ? a.bufsize_split : a.bufsize_r;
}
template <class T>
typename FftApi<T>::Free free_of(const FftApi<T> &a, int kind) {
  return kind == 0 ? a.free_c : kind == 1 ? a.free_split : a.free_r;
}

TYPED_TEST(FftContract, BadLengthsAndFlagsAreRefusedWithNothingWritten) {
  using T = TypeParam;
  const FftApi<T> &api = fft_api(T{});
  struct Bad {
    int64_t n;
    int32_t flag;
  };
  const Bad bad[] = {{0, 8},
                     {-1, 8},
                     {-1024, 8},
                     {api.lim_pow2 * 2, 8},
                     {api.lim_other + 1, 8},
                     {api.lim_pow2 - 1, 8},
                     {64, 0},
                     {64, 3},
                     {64, 16}};
  for (const KindEntries &k : kKinds) {
    for (const Bad &b : bad) {
      int32_t sb = -77, ib = -77, wb = -77;
      const int32_t n = static_cast<int32_t>(b.n);
      EXPECT_EQ(getsize_of(api, k.kind)(n, b.flag, 0, &sb, &ib, &wb), -8) << k.name << " " << b.n;
      EXPECT_EQ(sb, -77);
      EXPECT_EQ(ib, -77);
      EXPECT_EQ(wb, -77);
      void *handle = reinterpret_cast<void *>(uintptr_t{0x1234});
      EXPECT_EQ(init_of(api, k.kind)(&handle, n, b.flag, 0, 0), -8) << k.name << " " << b.n;
      EXPECT_EQ(handle, reinterpret_cast<void *>(uintptr_t{0x1234}));
    }
    int32_t sb = 0, ib = 0, wb = 0;
    EXPECT_EQ(getsize_of(api, k.kind)(16, 8, 0, nullptr, &ib, &wb), -8);
    EXPECT_EQ(getsize_of(api, k.kind)(16, 8, 0, &sb, nullptr, &wb), -8);
    EXPECT_EQ(getsize_of(api, k.kind)(16, 8, 0, &sb, &ib, nullptr), -8);
    EXPECT_EQ(init_of(api, k.kind)(nullptr, 16, 8, 0, 0), -8);
    EXPECT_EQ(bufsize_of(api, k.kind)(nullptr, &wb), -8);
    // The limits themselves are served (sized without building anything).
    for (int64_t n : {api.lim_pow2, api.lim_other - 1, api.lim_other}) {
      sb = ib = wb = -1;
      EXPECT_EQ(getsize_of(api, k.kind)(static_cast<int32_t>(n), 8, 0, &sb, &ib, &wb), 0) << n;
      EXPECT_GT(sb, 0);
      EXPECT_EQ(ib, 0);
      EXPECT_GT(wb, 0);
    }
  }
}

TYPED_TEST(FftContract, ComputeCallsRefuseBadPointersAndForeignRecords) {
  using T = TypeParam;
  const FftApi<T> &api = fft_api(T{});
  const int32_t n = 12;
  void *c = nullptr, *s = nullptr, *r = nullptr;
  ASSERT_EQ(api.init_c(&c, n, 8, 0, 0), 0);
  ASSERT_EQ(api.init_split(&s, n, 8, 0, 0), 0);
  ASSERT_EQ(api.init_r(&r, n, 8, 0, 0), 0);
  // A handle of the other precision.
  void *other = nullptr;
  if constexpr (sizeof(T) == 8)
    ASSERT_EQ(nuo_zrt_dft_init_c_s(&other, n, 8, 0, 0), 0);
  else
    ASSERT_EQ(nuo_zrt_dft_init_c_d(&other, n, 8, 0, 0), 0);
  std::vector<char> work(1 << 16);
  std::vector<T> src(2 * n + 2, T(1)), dst(2 * n + 2, T(-3)), im(n, T(1)), dim(n, T(-3));
  const std::vector<T> dst0 = dst, dim0 = dim;
  void *w = work.data();
  T *x = src.data(), *y = dst.data();
  struct Call {
    const char *what;
    int32_t status;
  };
  const Call calls[] = {
      {"complex null src", api.fwd_c(nullptr, y, c, w)},
      {"complex null dst", api.bwd_c(x, nullptr, c, w)},
      {"complex null handle", api.fwd_c(x, y, nullptr, w)},
      {"complex null work", api.fwd_c(x, y, c, nullptr)},
      {"complex with real handle", api.fwd_c(x, y, r, w)},
      {"complex with other precision", api.fwd_c(x, y, other, w)},
      {"split null imaginary", api.fwd_split(x, nullptr, y, dim.data(), s, w)},
      {"split null work", api.bwd_split(x, im.data(), y, dim.data(), s, nullptr)},
      {"split with complex handle", api.fwd_split(x, im.data(), y, dim.data(), c, w)},
      {"real 54 with complex handle", api.fwd_r54(x, y, c, w)},
      {"real 55 with split handle", api.fwd_r55(x, y, s, w)},
      {"real 56 null dst", api.fwd_r56(x, nullptr, r, w)},
      {"real backward 54 null work", api.bwd_r54(x, y, r, nullptr)},
      {"real backward 56 with complex handle", api.bwd_r56(x, y, c, w)},
  };
  for (const Call &call : calls) EXPECT_EQ(call.status, -8) << call.what;
  EXPECT_EQ(dst, dst0);
  EXPECT_EQ(dim, dim0);
  int32_t wb = 0;
  EXPECT_EQ(api.bufsize_r(c, &wb), -8);
  EXPECT_EQ(api.bufsize_c(c, nullptr), -8);
  api.free_c(c);
  api.free_split(s);
  api.free_r(r);
  if constexpr (sizeof(T) == 8)
    nuo_zrt_dft_free_c_s(other);
  else
    nuo_zrt_dft_free_c_d(other);
  api.free_c(nullptr);  // ignored
}

TYPED_TEST(FftContract, InitWithoutMemoryReportsMinusNine) {
  using T = TypeParam;
  const FftApi<T> &api = fft_api(T{});
  NuoTestHooksReset reset;
  // 1009 is prime: its init also needs a scratch block for the chirp spectrum.
  for (int32_t n : {64, 1000, 1009}) {
    for (const KindEntries &k : kKinds) {
      for (int64_t skip : {0, 1}) {
        void *handle = reinterpret_cast<void *>(uintptr_t{0x4321});
        nuo_test_alloc_fail(skip, -1);
        const int32_t st = init_of(api, k.kind)(&handle, n, 8, 0, 0);
        const int64_t made = nuo_test_alloc_count();
        nuo_test_alloc_reset();
        if (skip == 0 || made > 1) {
          EXPECT_EQ(st, -9) << k.name << " n=" << n << " skip=" << skip;
          EXPECT_EQ(handle, reinterpret_cast<void *>(uintptr_t{0x4321}));
        } else {
          // A single allocation: skipping it lets the init succeed.
          ASSERT_EQ(st, 0);
          free_of(api, k.kind)(handle);
        }
      }
    }
  }
}

TYPED_TEST(FftContract, RecordHoldsTheLengthAtByteFourAndWorkSizesAgree) {
  using T = TypeParam;
  const FftApi<T> &api = fft_api(T{});
  for (int32_t n : {1, 2, 7, 64, 97, 1000, 65536, 100000}) {
    for (const KindEntries &k : kKinds) {
      int32_t sb = 0, ib = -1, wb = -1;
      ASSERT_EQ(getsize_of(api, k.kind)(n, 8, 0, &sb, &ib, &wb), 0);
      void *handle = nullptr;
      ASSERT_EQ(init_of(api, k.kind)(&handle, n, 8, 0, 0), 0) << k.name << " " << n;
      const uintptr_t base = (reinterpret_cast<uintptr_t>(handle) + 63) & ~uintptr_t{63};
      int32_t stored = 0;
      std::memcpy(&stored, reinterpret_cast<const char *>(base) + 4, sizeof stored);
      EXPECT_EQ(stored, n) << k.name;
      int32_t wb2 = -1;
      ASSERT_EQ(bufsize_of(api, k.kind)(handle, &wb2), 0);
      EXPECT_EQ(wb2, wb) << k.name << " " << n;
      EXPECT_EQ(ib, 0);
      EXPECT_GT(sb, 0);
      free_of(api, k.kind)(handle);
    }
  }
}

// Flags 1, 2 and 4 scale the forward, the backward or both results; 8 none.
TYPED_TEST(FftContract, NormalisationFlagsScaleTheRightDirection) {
  using T = TypeParam;
  const FftApi<T> &api = fft_api(T{});
  for (int32_t n : {12, 37}) {
    const std::vector<LD> xr = fftref::random_values(n, 5), xi = fftref::random_values(n, 6);
    std::vector<LD> Xr, Xi;
    fftref::dft(xr, xi, Xr, Xi);
    std::vector<T> x(2 * n);
    for (int j = 0; j < n; ++j) {
      x[2 * j] = static_cast<T>(xr[j]);
      x[2 * j + 1] = static_cast<T>(xi[j]);
    }
    struct Flag {
      int32_t flag;
      LD fwd, bwd;
    };
    const LD inv = 1.0L / n, isq = 1.0L / sqrtl(static_cast<LD>(n));
    const Flag flags[] = {{8, 1, 1}, {1, inv, 1}, {2, 1, inv}, {4, isq, isq}};
    for (const Flag &f : flags) {
      void *handle = nullptr;
      ASSERT_EQ(api.init_c(&handle, n, f.flag, 0, 0), 0);
      int32_t wb = 0;
      api.bufsize_c(handle, &wb);
      std::vector<char> work(wb);
      std::vector<T> y(2 * n);
      std::vector<LD> want(2 * n);
      ASSERT_EQ(api.fwd_c(x.data(), y.data(), handle, work.data()), 0);
      for (int k = 0; k < n; ++k) {
        want[2 * k] = Xr[k] * f.fwd;
        want[2 * k + 1] = Xi[k] * f.fwd;
      }
      EXPECT_LE(fftref::rel_rms(y.data(), want), 20 * api.eps) << "flag " << f.flag << " n=" << n;
      ASSERT_EQ(api.bwd_c(x.data(), y.data(), handle, work.data()), 0);
      for (int k = 0; k < n; ++k) {
        want[2 * k] = Xr[(n - k) % n] * f.bwd;
        want[2 * k + 1] = Xi[(n - k) % n] * f.bwd;
      }
      EXPECT_LE(fftref::rel_rms(y.data(), want), 20 * api.eps) << "flag " << f.flag << " n=" << n;
      api.free_c(handle);
    }
  }
}

// Length 1 is the identity and needs no work buffer in the complex kind.
TYPED_TEST(FftContract, LengthOneIsTheIdentity) {
  using T = TypeParam;
  const FftApi<T> &api = fft_api(T{});
  void *handle = nullptr;
  ASSERT_EQ(api.init_c(&handle, 1, 8, 0, 0), 0);
  int32_t wb = -1;
  ASSERT_EQ(api.bufsize_c(handle, &wb), 0);
  EXPECT_EQ(wb, 0);
  const T x[2] = {T(0.25), T(-3)};
  T y[2] = {0, 0};
  ASSERT_EQ(api.fwd_c(x, y, handle, nullptr), 0);
  EXPECT_EQ(y[0], T(0.25));
  EXPECT_EQ(y[1], T(-3));
  api.free_c(handle);
}

// Two records of one length give the same bits: plans are fixed at init from
// the length alone. Lengths of every road: one stage, powers of two, mixed
// radices, a generic odd radix, Bluestein, the two-pass form and the twiddled
// outer form (100000); complex and real (even and odd) forward and backward.
TYPED_TEST(FftContract, TwoInitsOfOneLengthGiveTheSameBits) {
  using T = TypeParam;
  const FftApi<T> &api = fft_api(T{});
  for (int32_t n : {8, 16, 60, 384, 1000, 1001, 2310, 4095, 17 * 19 * 4, 1021, 30030, 1 << 16,
                    100000}) {
    const std::vector<LD> v = fftref::random_values(2 * int64_t{n} + 2, static_cast<uint32_t>(n));
    const std::vector<T> x(v.begin(), v.end());
    std::vector<T> out[2][4];
    for (int rep = 0; rep < 2; ++rep) {
      void *hc = nullptr, *hr = nullptr;
      ASSERT_EQ(api.init_c(&hc, n, 8, 0, 0), 0) << n;
      ASSERT_EQ(api.init_r(&hr, n, 8, 0, 0), 0) << n;
      int32_t wc = 0, wr = 0;
      ASSERT_EQ(api.bufsize_c(hc, &wc), 0);
      ASSERT_EQ(api.bufsize_r(hr, &wr), 0);
      std::vector<char> work(static_cast<size_t>(std::max(wc, wr)) + 64);
      for (auto &o : out[rep]) o.assign(2 * static_cast<size_t>(n) + 2, T(0));
      ASSERT_EQ(api.fwd_c(x.data(), out[rep][0].data(), hc, work.data()), 0);
      ASSERT_EQ(api.bwd_c(x.data(), out[rep][1].data(), hc, work.data()), 0);
      ASSERT_EQ(api.fwd_r56(x.data(), out[rep][2].data(), hr, work.data()), 0);
      ASSERT_EQ(api.bwd_r56(x.data(), out[rep][3].data(), hr, work.data()), 0);
      api.free_c(hc);
      api.free_r(hr);
    }
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(std::memcmp(out[0][k].data(), out[1][k].data(), out[0][k].size() * sizeof(T)), 0)
          << "n=" << n << " variant " << k;
  }
}

// Arrays need only element alignment, and the result does not depend on it:
// lengths of every power-of-two pass order (and the half lengths of the real
// transforms), run from 16-byte aligned arrays and from arrays one element
// off, out of place and in place, give the same bits.
TYPED_TEST(FftContract, ResultsDoNotDependOnArrayAlignment) {
  using T = TypeParam;
  const FftApi<T> &api = fft_api(T{});
  for (int32_t n : {64, 128, 256, 512, 1024, 2048, 4096, 8192, 32768}) {
    const std::vector<LD> v = fftref::random_values(2 * int64_t{n} + 2, static_cast<uint32_t>(n + 5));
    void *hc = nullptr, *hr = nullptr;
    ASSERT_EQ(api.init_c(&hc, n, 8, 0, 0), 0) << n;
    ASSERT_EQ(api.init_r(&hr, n, 8, 0, 0), 0) << n;
    int32_t wc = 0, wr = 0;
    ASSERT_EQ(api.bufsize_c(hc, &wc), 0);
    ASSERT_EQ(api.bufsize_r(hr, &wr), 0);
    const size_t len = 2 * static_cast<size_t>(n) + 2;
    const size_t wlen = static_cast<size_t>(std::max(wc, wr)) / sizeof(T) + 1;
    // Variant 0: aligned out of place; 1: one element off out of place;
    // 2: one element off in place (source copied into the destination).
    std::vector<T> out[3][4];
    for (int var = 0; var < 3; ++var) {
      const size_t off = var == 0 ? 0 : 1;
      std::vector<T> src(len + 16), dst(len + 16), work(wlen + 16);
      auto at = [&](std::vector<T> &b) {
        T *p = b.data();
        while (reinterpret_cast<uintptr_t>(p) % 16 != 0) ++p;
        return p + off;
      };
      T *s = at(src), *d = at(dst), *w = at(work);
      using Run = typename FftApi<T>::Run;
      const Run runs[4] = {api.fwd_c, api.bwd_c, api.fwd_r56, api.bwd_r56};
      for (int k = 0; k < 4; ++k) {
        for (size_t i = 0; i < len; ++i) s[i] = static_cast<T>(v[i]);
        std::fill(d, d + len, T(0));
        T *in = s;
        if (var == 2 && k < 2) {
          std::copy(s, s + 2 * static_cast<size_t>(n), d);  // the tail stays zero
          in = d;
        }
        ASSERT_EQ(runs[k](in, d, k < 2 ? hc : hr, w), 0) << n;
        out[var][k].assign(d, d + len);
      }
    }
    for (int var = 1; var < 3; ++var)
      for (int k = 0; k < 4; ++k)
        EXPECT_EQ(std::memcmp(out[0][k].data(), out[var][k].data(), out[0][k].size() * sizeof(T)), 0)
            << "n=" << n << " variant " << var << " entry " << k;
    api.free_c(hc);
    api.free_r(hr);
  }
}

// The work array may lie anywhere relative to the destination: the passes of
// some lengths move their working copy within the work buffer to keep it
// away from the destination's cache sets. Every placement of the work
// (16-byte steps across a 4 KiB page) gives the same bits, and nothing is
// written past the size the buffer query reports.
TYPED_TEST(FftContract, WorkPlacementChangesNeitherResultsNorBytesPastTheWork) {
  using T = TypeParam;
  const FftApi<T> &api = fft_api(T{});
  const T guard = static_cast<T>(-12345.25);
  for (int32_t n : {1024, 2048, 4096, 8192}) {
    const std::vector<LD> v = fftref::random_values(2 * int64_t{n} + 2, static_cast<uint32_t>(n + 9));
    void *hc = nullptr, *hr = nullptr;
    ASSERT_EQ(api.init_c(&hc, n, 8, 0, 0), 0) << n;
    ASSERT_EQ(api.init_r(&hr, n, 8, 0, 0), 0) << n;
    int32_t wc = 0, wr = 0;
    ASSERT_EQ(api.bufsize_c(hc, &wc), 0);
    ASSERT_EQ(api.bufsize_r(hr, &wr), 0);
    const size_t len = 2 * static_cast<size_t>(n) + 2;
    std::vector<T> src(len);
    for (size_t i = 0; i < len; ++i) src[i] = static_cast<T>(v[i]);
    using Run = typename FftApi<T>::Run;
    const Run runs[4] = {api.fwd_c, api.bwd_c, api.fwd_r56, api.bwd_r56};
    const size_t wsize[4] = {size_t(wc), size_t(wc), size_t(wr), size_t(wr)};
    // 4 KiB of room to place the work, its reported size and a guard tail.
    const size_t room = 4096 / sizeof(T), tail = 64;
    std::vector<T> dst(len + 16), work(room + static_cast<size_t>(std::max(wc, wr)) / sizeof(T) + tail + 16);
    auto aligned = [](T *p) {
      while (reinterpret_cast<uintptr_t>(p) % 64 != 0) ++p;
      return p;
    };
    T *d = aligned(dst.data()), *w0 = aligned(work.data());
    std::vector<T> first[4];
    for (size_t step : {0, 1, 2, 64, 127, 128, 129, 130, 200, 255}) {
      T *w = w0 + step * 16 / sizeof(T);
      for (int k = 0; k < 4; ++k) {
        T *end = w + wsize[k] / sizeof(T);
        std::fill(end, end + tail, guard);
        std::fill(d, d + len, T(0));
        ASSERT_EQ(runs[k](src.data(), d, k < 2 ? hc : hr, w), 0) << n;
        for (size_t i = 0; i < tail; ++i)
          ASSERT_EQ(end[i], guard) << "n=" << n << " entry " << k << " step " << step << " past " << i;
        if (step == 0)
          first[k].assign(d, d + len);
        else
          EXPECT_EQ(std::memcmp(first[k].data(), d, len * sizeof(T)), 0)
              << "n=" << n << " entry " << k << " step " << step;
      }
    }
    api.free_c(hc);
    api.free_r(hr);
  }
}

// Split storage gives the bits of interleaved storage: the same plan runs on
// both (double powers of two 64 to 32768 read and write the split arrays in
// their first and last pass, other lengths copy), in place and out of place,
// on 16-byte aligned arrays and on arrays one element off, both directions,
// with the normalisations applied by the entries.
TYPED_TEST(FftContract, SplitStorageGivesTheBitsOfInterleaved) {
  using T = TypeParam;
  const FftApi<T> &api = fft_api(T());
  for (int32_t n : {64, 128, 256, 1024, 4096, 8192, 12, 60, 1000})
    for (int32_t flag : {8, 1, 4}) {
      void *hc = nullptr, *hs = nullptr;
      ASSERT_EQ(api.init_c(&hc, n, flag, 0, 0), 0);
      ASSERT_EQ(api.init_split(&hs, n, flag, 0, 0), 0);
      int32_t wc = 0, ws = 0;
      ASSERT_EQ(api.bufsize_c(hc, &wc), 0);
      ASSERT_EQ(api.bufsize_split(hs, &ws), 0);
      std::vector<T> workc(static_cast<size_t>(wc) / sizeof(T) + 4), works(static_cast<size_t>(ws) / sizeof(T) + 4);
      for (int off : {0, 1})
        for (bool fwd : {true, false})
          for (bool in_place : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "n " << n << " flag " << flag << " offset " << off
                                              << (fwd ? " forward" : " backward") << (in_place ? " in place" : ""));
            const size_t N = static_cast<size_t>(n);
            std::vector<T> z(2 * N + 2), zo(2 * N + 2), re(N + 2), im(N + 2), ro(N + 2), io(N + 2);
            for (size_t j = 0; j < N; ++j) {
              re[off + j] = z[2 * off + 2 * j] = static_cast<T>(std::sin(0.37 * static_cast<double>(j) + 0.1));
              im[off + j] = z[2 * off + 2 * j + 1] = static_cast<T>(std::cos(1.3 * static_cast<double>(j * j % 97)));
            }
            T *zi = z.data() + 2 * off, *zd = in_place ? zi : zo.data() + 2 * off;
            T *sr = re.data() + off, *si = im.data() + off;
            T *dr = in_place ? sr : ro.data() + off, *di = in_place ? si : io.data() + off;
            ASSERT_EQ((fwd ? api.fwd_c : api.bwd_c)(zi, zd, hc, workc.data() + off), 0);
            ASSERT_EQ((fwd ? api.fwd_split : api.bwd_split)(sr, si, dr, di, hs, works.data() + off), 0);
            size_t differ = 0;
            for (size_t j = 0; j < N; ++j)
              differ += std::memcmp(&dr[j], &zd[2 * j], sizeof(T)) != 0 || std::memcmp(&di[j], &zd[2 * j + 1], sizeof(T)) != 0;
            EXPECT_EQ(differ, 0u);
          }
      api.free_c(hc);
      api.free_split(hs);
      if (::testing::Test::HasFailure()) return;
    }
}

}  // namespace
