// Whole one-dimensional transforms through the primitives: acceptance and
// gates, the thread rule, the parallel road and its work-area slices, the real
// method's layouts; real transforms of even length through a half-length
// complex transform beyond the (test-lowered) primitives' limits; all against
// a long-double O(n^2) DFT in both precisions.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#include "complex_harness.h"
#include "dft/descriptor/descriptor.h"
#include "dft/methods/methods.h"
#include "dft/primitives/fft_primitives.h"
#include "service/test_hooks.h"

namespace {

using nuo_test::check;
using nuo_test::Layout;

nuo_dft_method_list kZrtD[] = {&nuo_dft_zrt1d_method_d, nullptr};
nuo_dft_method_list kZrtS[] = {&nuo_dft_zrt1d_method_s, nullptr};
nuo_dft_method_list kRealD[] = {&nuo_dft_r1d_zrt_method_d, nullptr};
nuo_dft_method_list kRealS[] = {&nuo_dft_r1d_zrt_method_s, nullptr};

template <class T>
class ZrtMethods : public ::testing::Test {};
using Precisions = ::testing::Types<double, float>;
TYPED_TEST_SUITE(ZrtMethods, Precisions);

// Lengths up to 4096, the four scale pairs the primitives apply, in place and
// not, one transform and a batch, one and four threads.
TYPED_TEST(ZrtMethods, ComplexAgainstReference) {
  struct Case {
    int64_t n, count;
    bool in_place;
    int scales;  // 0 (1,1), 1 (1/n,1), 2 (1,1/n), 3 (1/sqrt n, 1/sqrt n)
  };
  for (int64_t threads : {1, 4})
    for (const Case &c : {Case{1, 1, true, 0}, Case{7, 3, false, 1}, Case{64, 1, true, 2}, Case{1000, 2, false, 3},
                          Case{999, 1, false, 0}, Case{257, 4, true, 1}}) {
      Layout L;
      L.methods = sizeof(TypeParam) == 8 ? kZrtD : kZrtS;
      L.lengths = {c.n};
      L.count = c.count;
      L.in_place = c.in_place;
      L.threads = threads;
      const double n = static_cast<double>(c.n);
      if (c.scales == 1) L.fscale = 1.0 / n;
      if (c.scales == 2) L.bscale = 1.0 / n;
      if (c.scales == 3) L.fscale = L.bscale = 1.0 / std::sqrt(n);
      check<TypeParam>(L, true);
      check<TypeParam>(L, false);
      if (::testing::Test::HasFailure()) return;
    }
}

// Commits a double complex descriptor of length n with the method alone; the
// owner tells whether it accepted.
struct Probe {
  int64_t n = 4096;
  int64_t stride_in = 1, stride_out = 1, offset_in = 0, offset_out = 0;
  double fs = 1.0, bs = 1.0;
  uint8_t flags = 0;
};

bool accepted(const Probe &p) {
  nuo_dft_descriptor *d = nullptr;
  EXPECT_EQ(nuo_dft_create_d_c_1d(&d, p.n, nullptr), 0);
  nuo_dft_set_config(d, NUO_DFT_PLACEMENT, NUO_DFT_NOT_INPLACE);
  const int64_t is[2] = {p.offset_in, p.stride_in}, os[2] = {p.offset_out, p.stride_out};
  nuo_dft_set_input_strides(d, is);
  nuo_dft_set_output_strides(d, os);
  nuo_dft_set_scale(d, p.fs, NUO_DFT_FORWARD_SCALE);
  nuo_dft_set_scale(d, p.bs, NUO_DFT_BACKWARD_SCALE);
  d->method_list = kZrtD;
  d->path_flags = p.flags;
  nuo_dft_commit(d);
  const bool taken = d->owner_method == &nuo_dft_zrt1d_method_d && d->status == NUO_DFT_COMMITTED;
  nuo_dft_free_descriptor(d);
  return taken;
}

TEST(ZrtMethods, ComplexAcceptance) {
  EXPECT_TRUE(accepted(Probe{}));
  Probe p;
  p.n = 4097;
  EXPECT_FALSE(accepted(p));
  p = Probe{};
  p.stride_in = 2;
  EXPECT_FALSE(accepted(p));
  p = Probe{};
  p.stride_out = 2;
  EXPECT_FALSE(accepted(p));
  p = Probe{};
  p.offset_in = 1;
  EXPECT_FALSE(accepted(p));
  p = Probe{};
  p.offset_out = 1;
  EXPECT_FALSE(accepted(p));
  p = Probe{};
  p.flags = NUO_DFT_PATH_LARGE_CHILD;
  EXPECT_FALSE(accepted(p));
  // Each recognised pair exactly, then one ulp off.
  const double inv = 1.0 / 4096, root = 1.0 / std::sqrt(4096.0);
  const double pairs[4][2] = {{1, 1}, {inv, 1}, {1, inv}, {root, root}};
  for (const auto &pr : pairs)
    for (int side = 0; side < 2; ++side) {
      p = Probe{};
      p.fs = pr[0];
      p.bs = pr[1];
      EXPECT_TRUE(accepted(p)) << pr[0] << " " << pr[1];
      (side == 0 ? p.fs : p.bs) = std::nextafter(side == 0 ? p.fs : p.bs, 2.0);
      EXPECT_FALSE(accepted(p)) << pr[0] << " " << pr[1] << " side " << side;
    }
  p = Probe{};
  p.fs = p.bs = inv;
  EXPECT_FALSE(accepted(p));
  p.n = 7;
  p.fs = 0.5;
  p.bs = 1.0;
  EXPECT_FALSE(accepted(p));
}

// The lists' gate: whole-transform lengths go to the commit methods, alone
// or batched on one thread; on several threads only small batches come here
// (n <= 64 and at most 2 MiB of data, in place here: H <= 2^21 / (16 n)
// double, 2^21 / (8 n) single). Threads 0 is the service's default team.
TEST(ZrtMethods, ComplexGate) {
  struct Case {
    bool single;
    int64_t n, count, threads;
    bool taken;
  };
  for (const Case &c : {Case{false, 12, 1, 0, false}, Case{false, 64, 1, 0, true}, Case{false, 65, 1, 0, true},
                        Case{false, 1024, 1, 0, true}, Case{false, 1024, 2, 4, false}, Case{true, 4, 1, 0, false},
                        Case{true, 2, 1, 0, false}, Case{true, 12, 1, 0, true}, Case{false, 4097, 1, 0, false},
                        Case{false, 1024, 2, 1, true}, Case{false, 12, 3, 1, false}, Case{true, 4, 3, 1, false},
                        Case{false, 12, 3, 4, true}, Case{false, 64, 2048, 4, true}, Case{false, 64, 2049, 4, false},
                        Case{true, 64, 4096, 4, true}, Case{true, 64, 4097, 4, false}, Case{false, 65, 2, 4, false}}) {
    Layout L;
    L.lengths = {c.n};
    L.count = c.count;
    L.threads = c.threads;
    nuo_dft_handle h = nullptr;
    ASSERT_EQ(c.single ? nuo_test::make<float>(&h, L) : nuo_test::make<double>(&h, L), 0);
    const nuo_dft_method_record *want = c.single ? &nuo_dft_zrt1d_method_s : &nuo_dft_zrt1d_method_d;
    EXPECT_EQ(h->owner_method == want, c.taken) << c.n << " x" << c.count << " threads " << c.threads;
    nuo_dft_api_free(&h);
  }
}

// A service table whose parallel_for counts its calls and runs the bodies on
// real threads; its cache group is 4 so that batches spread.
std::atomic<int> g_regions{0};
nuo_dft_service_table counting_services() {
  nuo_dft_service_table t = nuo_dft_services;
  t.group_size = [] { return 4; };
  t.parallel_for = [](int32_t requested, nuo_dft_parallel_body body, void *ctx) {
    ++g_regions;
    return nuo_dft_services.parallel_for(requested, body, ctx);
  };
  return t;
}

// One transform never opens a region; a batch on the parallel road gives the
// bits of the serial road; the 512-byte example runs on one thread; and with
// a caller's work area every thread carves its buffer from a slice of its own.
TEST(ZrtMethods, ComplexThreadsAndWorkSlices) {
  nuo_dft_service_table svc = counting_services();
  auto make = [&](int64_t n, int64_t count, int64_t threads, bool in_place) {
    nuo_dft_descriptor *d = nullptr;
    EXPECT_EQ(nuo_dft_create_d_c_1d(&d, n, nullptr), 0);
    d->services = &svc;
    nuo_dft_set_config(d, NUO_DFT_PLACEMENT, in_place ? NUO_DFT_INPLACE : NUO_DFT_NOT_INPLACE);
    nuo_dft_set_transform_count(d, count);
    nuo_dft_set_input_distance(d, n);
    nuo_dft_set_output_distance(d, n);
    nuo_dft_set_thread_limit(d, threads);
    d->method_list = kZrtD;
    EXPECT_EQ(nuo_dft_commit(d), 0);
    EXPECT_EQ(d->owner_method, &nuo_dft_zrt1d_method_d);
    return d;
  };
  // 2 x 8 complex doubles, out of place: 512 bytes, one thread.
  nuo_dft_descriptor *d = make(8, 2, 4, false);
  EXPECT_EQ(d->threads, 1);
  nuo_dft_free_descriptor(d);

  d = make(2048, 1, 4, true);
  std::vector<double> x(2 * 2048, 0.25);
  g_regions = 0;
  EXPECT_EQ(d->compute_forward(d, x.data(), nullptr, nullptr, nullptr, 0), 0);
  EXPECT_EQ(g_regions.load(), 0);
  nuo_dft_free_descriptor(d);

  const int64_t n = 4096, H = 8;
  nuo_dft_descriptor *par = make(n, H, 4, false), *ser = make(n, H, 1, false);
  EXPECT_EQ(par->threads, 4);
  EXPECT_EQ(ser->threads, 1);
  std::vector<double> in(2 * n * H), a(in.size()), b(in.size());
  for (size_t i = 0; i < in.size(); ++i) in[i] = std::sin(0.37 * static_cast<double>(i));
  g_regions = 0;
  ASSERT_EQ(ser->compute_forward(ser, in.data(), b.data(), nullptr, nullptr, 0), 0);
  EXPECT_EQ(g_regions.load(), 0);
  ASSERT_EQ(par->compute_forward(par, in.data(), a.data(), nullptr, nullptr, 0), 0);
  EXPECT_EQ(g_regions.load(), 1);
  EXPECT_EQ(a, b);
  // The caller's work area: four slices (length 4096 needs a buffer beyond
  // the frame's 16 KiB).
  const auto *st = static_cast<const nuo_dft_zrt_state *>(par->method_private);
  ASSERT_GT(st->buffer_size, 16384);
  {
    const size_t slice = (static_cast<size_t>(st->buffer_size) + 4095) / 4096 * 4096 + 4096;
    std::vector<unsigned char> area(4 * slice + 4096, 0xA5);
    std::fill(a.begin(), a.end(), 0.0);
    const uint64_t base = reinterpret_cast<uint64_t>(area.data());
    ASSERT_EQ(par->compute_forward(par, in.data(), a.data(), nullptr, nullptr, base), 0);
    EXPECT_EQ(a, b);
    int used = 0;
    for (int t = 0; t < 4; ++t) {
      bool touched = false;
      for (size_t k = t * slice; k < (t + 1) * slice && !touched; ++k) touched = area[k] != 0xA5;
      used += touched;
    }
    EXPECT_GE(used, 2);
  }
  nuo_dft_free_descriptor(par);
  nuo_dft_free_descriptor(ser);
}

// ---- Real method -----------------------------------------------------------------------

template <class T>
nuo_dft_descriptor *real_descriptor(int64_t n, uint32_t storage, uint32_t format, int64_t count, int64_t rdist,
                                    int64_t cdist, int64_t threads, nuo_dft_method_list *list) {
  nuo_dft_descriptor *d = nullptr;
  EXPECT_EQ(sizeof(T) == 8 ? nuo_dft_create_d_r_1d(&d, n, nullptr) : nuo_dft_create_s_r_1d(&d, n, nullptr), 0);
  nuo_dft_set_config(d, NUO_DFT_CONJUGATE_EVEN_STORAGE, storage);
  nuo_dft_set_config(d, NUO_DFT_PACKED_FORMAT, format);
  nuo_dft_set_config(d, NUO_DFT_PLACEMENT, NUO_DFT_NOT_INPLACE);
  if (count > 1) {
    nuo_dft_set_transform_count(d, count);
    nuo_dft_set_input_distance(d, rdist);
    nuo_dft_set_output_distance(d, cdist);
  }
  nuo_dft_set_thread_limit(d, threads);
  if (list != nullptr) d->method_list = list;
  return d;
}

// Forward n reals into floor(n/2)+1 complex values, checked with the
// long-double reference; the half-spectrum distance counts reals in format 54
// (storage 40) and complex values in format 57 and in storage 39.
TYPED_TEST(ZrtMethods, RealLayoutsAgainstReference) {
  using T = TypeParam;
  nuo_dft_method_list *list = sizeof(T) == 8 ? kRealD : kRealS;
  struct Case {
    int64_t n;
    uint32_t storage, format;
    int64_t cdist;
    int64_t half_step;  // reals between two half spectra
  };
  for (const Case &c : {Case{10, 40, 54, 14, 14}, Case{10, 40, 57, 7, 14}, Case{9, 39, 54, 6, 12},
                        Case{100, 40, 57, 60, 120}, Case{600, 39, 54, 301, 602}}) {
    SCOPED_TRACE(c.n);
    const int64_t H = 3, m = c.n / 2 + 1, rdist = c.n + 1;
    nuo_dft_descriptor *d = real_descriptor<T>(c.n, c.storage, c.format, H, rdist, c.cdist, 1, list);
    ASSERT_EQ(nuo_dft_commit(d), 0);
    ASSERT_EQ(d->owner_method, sizeof(T) == 8 ? &nuo_dft_r1d_zrt_method_d : &nuo_dft_r1d_zrt_method_s);
    std::vector<T> x(static_cast<size_t>(H * rdist)), y(static_cast<size_t>(H * c.half_step), T(-7));
    for (size_t i = 0; i < x.size(); ++i) x[i] = static_cast<T>(std::cos(0.3 * static_cast<double>(i * i % 97)));
    ASSERT_EQ(d->compute_forward(d, x.data(), y.data(), nullptr, nullptr, 0), 0);
    const long double pi = 3.141592653589793238462643383279503L;
    std::vector<long double> cs(static_cast<size_t>(c.n)), sn(static_cast<size_t>(c.n));
    for (int64_t j = 0; j < c.n; ++j) {
      cs[j] = cosl(-2 * pi * static_cast<long double>(j) / c.n);
      sn[j] = sinl(-2 * pi * static_cast<long double>(j) / c.n);
    }
    double worst = 0;
    for (int64_t t = 0; t < H; ++t)
      for (int64_t k = 0; k < m; ++k) {
        long double re = 0, im = 0;
        for (int64_t j = 0; j < c.n; ++j) {
          re += x[t * rdist + j] * cs[(j * k) % c.n];
          im += x[t * rdist + j] * sn[(j * k) % c.n];
        }
        worst = std::max(worst, static_cast<double>(std::fabs(re - y[t * c.half_step + 2 * k])));
        worst = std::max(worst, static_cast<double>(std::fabs(im - y[t * c.half_step + 2 * k + 1])));
      }
    EXPECT_LE(worst, (sizeof(T) == 4 ? 2e-5 : 4e-13) * std::sqrt(static_cast<double>(c.n)) * 4);
    // Backward (the half spectra are now the input side) returns n times the
    // input.
    nuo_dft_free_descriptor(d);
    d = real_descriptor<T>(c.n, c.storage, c.format, H, c.cdist, rdist, 1, list);
    ASSERT_EQ(nuo_dft_commit(d), 0);
    std::vector<T> back(x.size(), T(0));
    ASSERT_EQ(d->compute_backward(d, y.data(), back.data(), nullptr, nullptr, 0), 0);
    for (int64_t t = 0; t < H; ++t)
      for (int64_t j = 0; j < c.n; ++j)
        ASSERT_NEAR(back[t * rdist + j] / c.n, x[t * rdist + j], sizeof(T) == 4 ? 1e-4 : 1e-11);
    nuo_dft_free_descriptor(d);
  }
}

// The work buffer moves within the call's frame away from the input and the
// output modulo 4 KiB: at n = 1024 (a buffer filling the frame's 16 KiB) the
// method gives the bits of one direct primitives call for every placement of
// input and output within a page, in place and not, both directions, and
// writes nothing past the output.
TEST(ZrtMethods, FrameBufferAtEveryPagePlacement) {
  const int64_t n = 1024;
  nuo_dft_descriptor *op = nullptr, *ip = nullptr;
  ASSERT_EQ(nuo_dft_create_d_c_1d(&op, n, nullptr), 0);
  ASSERT_EQ(nuo_dft_create_d_c_1d(&ip, n, nullptr), 0);
  nuo_dft_set_config(op, NUO_DFT_PLACEMENT, NUO_DFT_NOT_INPLACE);
  for (nuo_dft_descriptor *d : {op, ip}) {
    d->method_list = kZrtD;
    nuo_dft_set_thread_limit(d, 1);
    ASSERT_EQ(nuo_dft_commit(d), 0);
    ASSERT_EQ(d->owner_method, &nuo_dft_zrt1d_method_d);
  }
  void *h = nullptr;
  int32_t bytes = 0;
  ASSERT_EQ(nuo_zrt_dft_init_c_d(&h, static_cast<int32_t>(n), 8, 0, 0), 0);
  ASSERT_EQ(nuo_zrt_dft_bufsize_c_d(h, &bytes), 0);
  std::vector<double> work(static_cast<size_t>(bytes) / 8 + 2), src(2 * n), want(2 * n);
  for (size_t j = 0; j < src.size(); ++j) src[j] = std::sin(0.37 * static_cast<double>(j) + 0.1);
  const double guard = -3.25;
  std::vector<double> xs(2 * n + 1024, guard), ys(xs.size(), guard);
  auto at = [](std::vector<double> &v, uintptr_t offset) {
    const uintptr_t u = reinterpret_cast<uintptr_t>(v.data());
    return reinterpret_cast<double *>(u + ((offset - u) & 4095));
  };
  for (bool fwd : {true, false}) {
    ASSERT_EQ((fwd ? nuo_zrt_dft_fwd_c_d : nuo_zrt_dft_bwd_c_d)(src.data(), want.data(), h, work.data()), 0);
    for (uintptr_t xo : {0, 16, 2048, 4080})
      for (uintptr_t yo : {0, 1024, 2048, 4032})
        for (bool in_place : {false, true}) {
          SCOPED_TRACE(::testing::Message() << "input at " << xo << ", output at " << yo << (in_place ? " in place" : "")
                                            << (fwd ? " forward" : " backward"));
          std::fill(xs.begin(), xs.end(), guard);
          std::fill(ys.begin(), ys.end(), guard);
          double *x = at(xs, xo), *y = in_place ? x : at(ys, yo);
          std::memcpy(x, src.data(), src.size() * sizeof(double));
          nuo_dft_descriptor *d = in_place ? ip : op;
          ASSERT_EQ((fwd ? d->compute_forward : d->compute_backward)(d, x, in_place ? nullptr : y, nullptr, nullptr, 0), 0);
          EXPECT_EQ(std::memcmp(y, want.data(), want.size() * sizeof(double)), 0);
          EXPECT_EQ(y[2 * n], guard);
        }
  }
  nuo_zrt_dft_free_c_d(h);
  nuo_dft_free_descriptor(op);
  nuo_dft_free_descriptor(ip);
}

TEST(ZrtMethods, RealAcceptanceAndGate) {
  auto owner = [](int64_t n, uint32_t storage, uint32_t format, int64_t count, int64_t threads, bool alone) {
    nuo_dft_descriptor *d =
        real_descriptor<double>(n, storage, format, count, n + 2, n + 2, threads, alone ? kRealD : nullptr);
    nuo_dft_commit(d);
    const bool taken = d->owner_method == &nuo_dft_r1d_zrt_method_d;
    const int32_t threads_after = d->threads;
    nuo_dft_free_descriptor(d);
    return taken ? threads_after : 0;
  };
  // The method alone: formats 55 and 56 declined, 54 and 57 taken; 4096 taken,
  // 4097 declined; odd lengths taken; a batch on two threads declined, one
  // transform on any thread count taken with one thread.
  EXPECT_EQ(owner(100, 40, 55, 1, 1, true), 0);
  EXPECT_EQ(owner(100, 40, 56, 1, 1, true), 0);
  EXPECT_EQ(owner(100, 40, 54, 1, 1, true), 1);
  EXPECT_EQ(owner(100, 40, 57, 1, 1, true), 1);
  EXPECT_EQ(owner(4096, 39, 54, 1, 1, true), 1);
  EXPECT_EQ(owner(4097, 39, 54, 1, 1, true), 0);
  EXPECT_EQ(owner(99, 39, 54, 1, 1, true), 1);
  EXPECT_EQ(owner(100, 39, 54, 2, 2, true), 0);
  EXPECT_EQ(owner(100, 39, 54, 2, 1, true), 1);
  EXPECT_EQ(owner(100, 39, 54, 1, 4, true), 1);
  // The lists: small powers of two go to the commit methods except in
  // format 57, which they refuse.
  EXPECT_EQ(owner(64, 39, 54, 1, 1, false), 0);
  EXPECT_EQ(owner(64, 40, 54, 1, 1, false), 0);
  EXPECT_EQ(owner(64, 40, 57, 1, 1, false), 1);
  EXPECT_EQ(owner(128, 39, 54, 1, 1, false), 1);
  EXPECT_EQ(owner(60, 40, 54, 1, 1, false), 1);
}

// Scales (1, 1/n) are applied by the primitives backward only.
TEST(ZrtMethods, RealBackwardScale) {
  const int64_t n = 12;
  nuo_dft_descriptor *d = real_descriptor<double>(n, 39, 54, 1, 0, 0, 1, kRealD);
  nuo_dft_set_scale(d, 1.0 / n, NUO_DFT_BACKWARD_SCALE);
  ASSERT_EQ(nuo_dft_commit(d), 0);
  std::vector<double> x(n, 1.0), y(n + 2, 0.0), z(n, 0.0);
  ASSERT_EQ(d->compute_forward(d, x.data(), y.data(), nullptr, nullptr, 0), 0);
  EXPECT_NEAR(y[0], 12.0, 1e-14);
  ASSERT_EQ(d->compute_backward(d, y.data(), z.data(), nullptr, nullptr, 0), 0);
  for (double v : z) EXPECT_NEAR(v, 1.0, 1e-14);
  nuo_dft_free_descriptor(d);
}

}  // namespace

// ---- Real transforms through a half-length complex transform ------------------------

namespace {

template <class T>
class RealEven : public ::testing::Test {};
TYPED_TEST_SUITE(RealEven, Precisions);

template <class T>
nuo_dft_descriptor *make_real(int64_t n, bool in_place, int64_t threads, double fs, double bs) {
  nuo_dft_descriptor *d = nullptr;
  EXPECT_EQ(sizeof(T) == 8 ? nuo_dft_create_d_r_1d(&d, n, nullptr) : nuo_dft_create_s_r_1d(&d, n, nullptr), 0);
  nuo_dft_set_config(d, NUO_DFT_CONJUGATE_EVEN_STORAGE, NUO_DFT_COMPLEX_COMPLEX);
  nuo_dft_set_config(d, NUO_DFT_PLACEMENT, in_place ? NUO_DFT_INPLACE : NUO_DFT_NOT_INPLACE);
  nuo_dft_set_thread_limit(d, threads);
  nuo_dft_set_scale(d, fs, NUO_DFT_FORWARD_SCALE);
  nuo_dft_set_scale(d, bs, NUO_DFT_BACKWARD_SCALE);
  return d;
}

// Lengths beyond the lowered limits reach the method through the public
// lists: forward against the reference (imaginary parts of X[0] and X[m]
// exactly 0), then backward gives n times the input (times the scales).
TYPED_TEST(RealEven, ThroughTheListsAgainstReference) {
  using T = TypeParam;
  NuoTestHooksReset reset;
  nuo_test_force_dft_limits(1, 8192, 5000);
  const nuo_dft_method_record *want = sizeof(T) == 8 ? &nuo_dft_r1d_even_method_d : &nuo_dft_r1d_even_method_s;
  struct Case {
    int64_t n;
    bool in_place;
    int64_t threads;
    double fs, bs;
  };
  for (const Case &c : {Case{8200, true, 1, 1, 1}, Case{9000, false, 4, 0.5, 1}, Case{16384, true, 4, 1, 0.25},
                        Case{10000, false, 1, 1, 1}}) {
    SCOPED_TRACE(c.n);
    nuo_dft_descriptor *d = make_real<T>(c.n, c.in_place, c.threads, c.fs, c.bs);
    ASSERT_EQ(nuo_dft_commit(d), 0);
    ASSERT_EQ(d->owner_method, want);
    const int64_t n = c.n, m = n / 2;
    std::vector<T> x(static_cast<size_t>(n + 2), T(0)), y(static_cast<size_t>(n + 2), T(0));
    for (int64_t j = 0; j < n; ++j) x[j] = static_cast<T>(std::sin(0.01 * static_cast<double>(j * j % 1013)) - 0.2);
    const std::vector<T> x0 = x;
    T *out = c.in_place ? x.data() : y.data();
    ASSERT_EQ(d->compute_forward(d, x.data(), c.in_place ? nullptr : y.data(), nullptr, nullptr, 0), 0);
    const long double pi = 3.141592653589793238462643383279503L;
    std::vector<long double> cs(static_cast<size_t>(n)), sn(static_cast<size_t>(n));
    for (int64_t j = 0; j < n; ++j) {
      cs[j] = cosl(-2 * pi * static_cast<long double>(j) / n);
      sn[j] = sinl(-2 * pi * static_cast<long double>(j) / n);
    }
    double worst = 0, peak = 0;
    for (int64_t k = 0; k <= m; k += (k < 40 || k > m - 40) ? 1 : 37) {
      long double re = 0, im = 0;
      for (int64_t j = 0; j < n; ++j) {
        re += x0[j] * cs[(j * k) % n];
        im += x0[j] * sn[(j * k) % n];
      }
      re *= c.fs;
      im *= c.fs;
      worst = std::max(worst, static_cast<double>(std::fabs(re - out[2 * k])));
      worst = std::max(worst, static_cast<double>(std::fabs(im - out[2 * k + 1])));
      peak = std::max(peak, static_cast<double>(std::sqrt(re * re + im * im)));
    }
    EXPECT_LE(worst, (sizeof(T) == 4 ? 3e-6 : 5e-15) * std::log2(static_cast<double>(n)) * std::max(peak, 1.0));
    EXPECT_EQ(out[1], T(0));
    EXPECT_EQ(out[2 * m + 1], T(0));
    // Backward ignores the imaginary parts of X[0] and X[m].
    out[1] = T(123);
    out[2 * m + 1] = T(-9);
    std::vector<T> z(static_cast<size_t>(n + 2), T(0));
    T *back = c.in_place ? x.data() : z.data();
    ASSERT_EQ(d->compute_backward(d, out, c.in_place ? nullptr : z.data(), nullptr, nullptr, 0), 0);
    const double f = static_cast<double>(n) * c.fs * c.bs;
    double err = 0;
    for (int64_t j = 0; j < n; ++j) err = std::max(err, std::fabs(back[j] / f - static_cast<double>(x0[j])));
    EXPECT_LE(err, sizeof(T) == 4 ? 2e-5 : 1e-12);
    nuo_dft_free_descriptor(d);
  }
}

// Constant input: X[0] = n c, every other X[k] = 0, for an odd half length
// (n = 4098 double: m = 2049) and for the single-precision shortest length.
TYPED_TEST(RealEven, ConstantInput) {
  using T = TypeParam;
  const int64_t n = sizeof(T) == 8 ? 4098 : 8194;
  nuo_dft_descriptor *d = make_real<T>(n, false, 1, 1, 1);
  static const nuo_dft_method_record *const only_d[] = {&nuo_dft_r1d_even_method_d, nullptr};
  static const nuo_dft_method_record *const only_s[] = {&nuo_dft_r1d_even_method_s, nullptr};
  d->method_list = sizeof(T) == 8 ? only_d : only_s;
  ASSERT_EQ(nuo_dft_commit(d), 0);
  std::vector<T> x(static_cast<size_t>(n), T(0.5)), y(static_cast<size_t>(n + 2), T(9));
  ASSERT_EQ(d->compute_forward(d, x.data(), y.data(), nullptr, nullptr, 0), 0);
  EXPECT_EQ(y[0], T(0.5) * static_cast<T>(n));
  EXPECT_EQ(y[1], T(0));
  for (int64_t k = 1; k <= n / 2; ++k) {
    ASSERT_NEAR(y[2 * k], 0, sizeof(T) == 4 ? 2e-3 : 1e-11) << k;
    ASSERT_NEAR(y[2 * k + 1], 0, sizeof(T) == 4 ? 2e-3 : 1e-11) << k;
  }
  nuo_dft_free_descriptor(d);
}

// The post- and pre-processing passes bit for bit against one pair per step
// in the written order (a scalar emulation here): every thread share of
// T = 1, 3 and 4, even and odd half lengths, the array placed 16-byte
// aligned, 8 but not 16 (one pair peeled), and 4 (one pair per step
// throughout); backward in place and from a separate source. The data hold
// signed zeros, so a lane that reordered a negation would show; the twiddles
// are arbitrary values, since the passes read them as given. For even m the
// pair k = m/2 is its own partner; with Im Z[m/2] = +0 and W[m/2] = -i its
// two formulas differ in the sign of a zero, so the later write must win.
template <class T>
struct PairReference {
  static void post(T *z, const T *w, int64_t m) {
    for (int64_t k = 1; k <= m / 2; ++k) {
      const int64_t j = m - k;
      const T zkr = z[2 * k], zki = z[2 * k + 1], zjr = z[2 * j], zji = z[2 * j + 1];
      const T ar = zkr + zjr, ai = zki - zji, br = zjr - zkr, bi = -zji - zki;
      const T dr = -bi, di = br;
      const T ur = dr * w[2 * k] - di * w[2 * k + 1], ui = dr * w[2 * k + 1] + di * w[2 * k];
      const T vr = dr * w[2 * j] - (-di) * w[2 * j + 1], vi = dr * w[2 * j + 1] + (-di) * w[2 * j];
      z[2 * k] = T(0.5) * (ar + ur);
      z[2 * k + 1] = T(0.5) * (ai + ui);
      z[2 * j] = T(0.5) * (ar + vr);
      z[2 * j + 1] = T(0.5) * (-ai + vi);
    }
  }
  static void pre(const T *x, T *z, const T *w, int64_t m) {
    for (int64_t k = 1; k <= m / 2; ++k) {
      const int64_t j = m - k;
      const T xkr = x[2 * k], xki = x[2 * k + 1], xjr = x[2 * j], xji = x[2 * j + 1];
      const T ar = xkr + xjr, ai = xki - xji, br = xjr - xkr, bi = -xji - xki;
      const T dr = -bi, di = br;
      const T ckr = w[2 * k], cki = -w[2 * k + 1];
      const T ur = dr * ckr - di * cki, ui = dr * cki + di * ckr;
      const T vr = dr * w[2 * j] - di * w[2 * j + 1], vi = dr * w[2 * j + 1] + di * w[2 * j];
      z[2 * k] = ar - ur;
      z[2 * k + 1] = ai - ui;
      z[2 * j] = ar - vr;
      z[2 * j + 1] = -ai + vi;
    }
  }
};

TYPED_TEST(RealEven, PassesBitForBitAgainstOnePairPerStep) {
  using T = TypeParam;
  const bool dbl = sizeof(T) == 8;
  const auto post = dbl ? nuo_dft_r1d_even_post_d : nuo_dft_r1d_even_post_s;
  const auto pre = dbl ? nuo_dft_r1d_even_pre_d : nuo_dft_r1d_even_pre_s;
  for (int64_t m : {2, 3, 5, 8, 9, 34, 67, 100})
    for (int64_t shift : {0, 1, 2})  // reals before slot 0 of a 16-byte aligned block
      for (int32_t threads : {1, 3, 4}) {
        SCOPED_TRACE(::testing::Message() << "m " << m << " shift " << shift << " threads " << threads);
        const size_t len = static_cast<size_t>(2 * (m + 1) + 8);
        alignas(16) static T pool[4][2 * 101 + 16];
        T *z = pool[0] + shift, *x = pool[1] + shift, *w = pool[2], *expect = pool[3] + shift;
        uint32_t seed = static_cast<uint32_t>(m * 7 + shift);
        auto next = [&seed]() {
          seed = seed * 1664525u + 1013904223u;
          const uint32_t r = seed >> 8;
          if (r % 11 == 0) return (r & 32) ? T(-0.0) : T(0.0);
          return static_cast<T>(static_cast<int32_t>(r % 2001) - 1000) / T(97);
        };
        for (size_t i = 0; i < len; ++i) {
          z[i] = next();
          x[i] = next();
          w[i] = next();
        }
        if (m % 2 == 0) {  // the pair k = j = m/2 writes X[m/2] twice: these bits tell the writes apart
          z[m + 1] = x[m + 1] = T(0);
          w[m] = T(0);
          w[m + 1] = T(-1);
        }
        nuo_dft_r1d_even_pass p = {nullptr, nullptr, m, w, z, nullptr};
        // Forward, in place over z.
        std::memcpy(expect, z, len * sizeof(T));
        PairReference<T>::post(expect, w, m);
        for (int32_t i = 0; i < threads; ++i) EXPECT_EQ(post(i, threads, &p), 0);
        EXPECT_EQ(std::memcmp(z, expect, len * sizeof(T)), 0) << "post";
        // Backward from x into z, then in place over x.
        std::memcpy(expect, z, len * sizeof(T));
        PairReference<T>::pre(x, expect, w, m);
        p.source = x;
        for (int32_t i = 0; i < threads; ++i) EXPECT_EQ(pre(i, threads, &p), 0);
        EXPECT_EQ(std::memcmp(z, expect, len * sizeof(T)), 0) << "pre";
        std::memcpy(expect, x, len * sizeof(T));
        PairReference<T>::pre(x, expect, w, m);  // reads x, writes expect: pairs are disjoint
        p.destination = x;
        for (int32_t i = 0; i < threads; ++i) EXPECT_EQ(pre(i, threads, &p), 0);
        EXPECT_EQ(std::memcmp(x, expect, len * sizeof(T)), 0) << "pre in place";
        if (::testing::Test::HasFailure()) return;
      }
}

TEST(RealEven, Declines) {
  struct Case {
    int64_t n;
    uint32_t format;
    int64_t count, stride;
    bool taken;
  };
  for (const Case &c : {Case{4098, 54, 1, 1, true}, Case{4096, 54, 1, 1, false}, Case{4099, 54, 1, 1, false},
                        Case{4098, 55, 1, 1, false}, Case{4098, 56, 1, 1, false}, Case{4098, 57, 1, 1, true},
                        Case{4098, 54, 2, 1, false}, Case{4098, 54, 1, 2, false}}) {
    nuo_dft_descriptor *d = nullptr;
    ASSERT_EQ(nuo_dft_create_d_r_1d(&d, c.n, nullptr), 0);
    d->rank = 1;
    d->length = c.n;
    d->packed_format = c.format;
    d->transform_count = c.count;
    d->first_input_stride = d->first_output_stride = c.stride;
    d->threads = 1;
    d->placement = NUO_DFT_NOT_INPLACE;
    const int32_t st = nuo_dft_r1d_even_commit_d(&nuo_dft_r1d_even_method_d, d);
    EXPECT_EQ(st, c.taken ? 0 : 100) << c.n << " " << c.format;
    if (c.taken) {
      const auto *s = static_cast<const nuo_dft_r1d_even_state *>(d->method_private);
      EXPECT_EQ(s->m, c.n / 2);
      EXPECT_NE(s->backward, s->forward);  // not in place: a second child
    }
    nuo_dft_free_descriptor(d);
  }
  // Single precision declines up to 8192.
  nuo_dft_descriptor *d = nullptr;
  ASSERT_EQ(nuo_dft_create_s_r_1d(&d, 8192, nullptr), 0);
  d->rank = 1;
  d->length = 8192;
  d->transform_count = 1;
  d->first_input_stride = d->first_output_stride = 1;
  EXPECT_EQ(nuo_dft_r1d_even_commit_s(&nuo_dft_r1d_even_method_s, d), 100);
  nuo_dft_free_descriptor(d);
}

}  // namespace
