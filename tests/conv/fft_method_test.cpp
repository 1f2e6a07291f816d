// Transform method, real data (d and sd): values in one to seven dimensions
// against a long-double direct sum, with negative and zero strides, starts
// and decimations; the one-dimensional sections; the checks and their order;
// -2001 and -2800 for each allocation that fails, z untouched; the share rule
// of the parallel regions and identical bits on one and several threads.
#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "conv/fft/fft_nd.h"
#include "conv/oned_test_util.h"
#include "service/test_hooks.h"
#include "support/refusals.h"

using namespace conv_test;

namespace {

// A strided N-dimensional array: shape and stride per dimension, storage
// large enough for the stride rule, guard values elsewhere.
template <class S>
struct Arr {
  int dims;
  std::vector<int32_t> shape, stride;
  std::vector<S> mem;
  Arr(int dims_, std::vector<int32_t> shape_, std::vector<int32_t> stride_, S guard)
      : dims(dims_), shape(shape_), stride(stride_) {
    int64_t span = 1;
    for (int d = 0; d < dims; ++d) span += int64_t(std::abs(stride[d])) * (shape[d] - 1);
    mem.assign(size_t(span), guard);
  }
  int64_t at(const int64_t *i) const {
    int64_t p = 0;
    for (int d = 0; d < dims; ++d)
      p += stride[d] >= 0 ? int64_t(stride[d]) * i[d] : int64_t(-stride[d]) * (shape[d] - 1 - i[d]);
    return p;
  }
  int64_t count() const {
    int64_t c = 1;
    for (int d = 0; d < dims; ++d) c *= shape[d];
    return c;
  }
  void index(int64_t flat, int64_t *i) const {
    for (int d = 0; d < dims; ++d) {
      i[d] = flat % shape[d];
      flat /= shape[d];
    }
  }
};

template <Type T>
using Elt = typename ModelAcc<T>::E;
template <Type T>
using Entry = int32_t (*)(int32_t, const Elt<T> *, const int32_t *, const int32_t *, const Elt<T> *,
                          const int32_t *, const int32_t *, Elt<T> *, const int32_t *,
                          const int32_t *, const int32_t *, const int32_t *);

template <Type T>
Entry<T> entry(Kind k) {
  const bool c = k == Kind::corr;
  if constexpr (T == Type::d) return c ? nuo_cc_fft_corr_d : nuo_cc_fft_conv_d;
  if constexpr (T == Type::sd) return c ? nuo_cc_fft_corr_sd : nuo_cc_fft_conv_sd;
  if constexpr (T == Type::s) return c ? nuo_cc_fft_corr_s : nuo_cc_fft_conv_s;
  if constexpr (T == Type::z) return c ? nuo_cc_fft_corr_z : nuo_cc_fft_conv_z;
  if constexpr (T == Type::cz) return c ? nuo_cc_fft_corr_cz : nuo_cc_fft_conv_cz;
  if constexpr (T == Type::c) return c ? nuo_cc_fft_corr_c : nuo_cc_fft_conv_c;
}

struct Problem {
  Kind kind;
  std::vector<int32_t> nx, ny, xs, ys, zs, start, dec, nz;
};

// Runs one problem and checks every output against the long-double sum and
// every other z position against its guard value.
template <Type T>
void check(const Problem &p, Lcg &g) {
  using E = Elt<T>;
  using P = Elem<E>;
  const int dims = int(p.nx.size());
  SCOPED_TRACE(testing::Message() << type_name(T) << (p.kind == Kind::corr ? " corr" : " conv")
                                  << " dims=" << dims << " nx0=" << p.nx[0] << " ny0=" << p.ny[0]);
  E guard{}, zguard{};
  for (int c = 0; c < P::parts; ++c) {
    P::set(guard, c, -5);
    P::set(zguard, c, -777);
  }
  Arr<E> x(dims, p.nx, p.xs, guard), y(dims, p.ny, p.ys, guard), z(dims, p.nz, p.zs, zguard);
  for (auto &v : x.mem)
    for (int c = 0; c < P::parts; ++c) P::set(v, c, g.uniform());
  for (auto &v : y.mem)
    for (int c = 0; c < P::parts; ++c) P::set(v, c, g.uniform());
  ASSERT_EQ(entry<T>(p.kind)(dims, x.mem.data(), p.nx.data(), p.xs.data(), y.mem.data(),
                             p.ny.data(), p.ys.data(), z.mem.data(), p.nz.data(), p.zs.data(),
                             p.start.data(), p.dec.data()),
            0);
  auto mag = [](const E &v) {
    long double m = 0;
    for (int c = 0; c < P::parts; ++c) m += std::fabs(P::get(v, c));
    return m;
  };
  long double sx = 0, my = 0;
  for (int64_t f = 0; f < x.count(); ++f) {
    int64_t i[7] = {};
    x.index(f, i);
    sx += mag(x.mem[size_t(x.at(i))]);
  }
  for (const E &v : y.mem) my = std::max(my, mag(v));
  int64_t N = 1;
  for (int d = 0; d < dims; ++d) N *= 2 * (p.nx[d] + p.ny[d]);
  const bool single = T == Type::s || T == Type::c;
  const long double eps =
      single ? std::numeric_limits<float>::epsilon() : std::numeric_limits<double>::epsilon();
  const long double tol = 16 * eps * std::log2((long double)N + 2) * sx * my + 1e-300L;
  std::vector<bool> written(z.mem.size(), false);
  for (int64_t f = 0; f < z.count(); ++f) {
    int64_t j[7] = {};
    z.index(f, j);
    long double e[2] = {0, 0};
    for (int64_t fk = 0; fk < x.count(); ++fk) {
      int64_t k[7] = {}, m[7] = {};
      x.index(fk, k);
      bool inside = true;
      for (int d = 0; d < dims; ++d) {
        const int64_t s = p.start[d] + j[d] * int64_t(p.dec[d]);
        m[d] = p.kind == Kind::corr ? k[d] + s : s - k[d];
        inside = inside && m[d] >= 0 && m[d] < p.ny[d];
      }
      if (!inside) continue;
      const E &a = x.mem[size_t(x.at(k))];
      const E &b = y.mem[size_t(y.at(m))];
      const long double ar = P::get(a, 0), br = P::get(b, 0);
      const long double ai = P::parts == 2 ? P::get(a, 1) : 0,
                        bi = P::parts == 2 ? P::get(b, 1) : 0;
      e[0] += ar * br - ai * bi;
      e[1] += ar * bi + ai * br;
    }
    const size_t pz = size_t(z.at(j));
    written[pz] = true;
    for (int c = 0; c < P::parts; ++c) {
      long double t = tol;
      if (T == Type::sd || T == Type::cz)
        t += std::fabs(e[c]) * std::numeric_limits<float>::epsilon() / 2;
      ASSERT_LE(std::fabs(P::get(z.mem[pz], c) - e[c]), t) << "output " << f << " part " << c;
    }
  }
  for (size_t q = 0; q < z.mem.size(); ++q) {
    if (!written[q]) {
      ASSERT_TRUE(same_bits(z.mem[q], zguard)) << q;
    }
  }
}

template <Type T>
void all_dims() {
  Lcg g(static_cast<uint64_t>(T) + 1);
  const int32_t strides[] = {1, -1, 2, 0, -2};
  uint32_t turn = 0;
  for (int dims = 1; dims <= 7; ++dims)
    for (const Kind kind : {Kind::corr, Kind::conv})
      for (int rep = 0; rep < (dims <= 3 ? 3 : 1); ++rep) {
        Problem p;
        p.kind = kind;
        int64_t reach = 1, zreach = 1;
        for (int d = 0; d < dims; ++d) {
          ++turn;
          // Small extents in high dimensions keep the direct sum short.
          const int32_t cap = dims <= 2 ? 9 : (dims <= 4 ? 4 : 2);
          const int32_t nx = 1 + int32_t(g.next() % uint32_t(cap));
          const int32_t ny = 1 + int32_t(g.next() % uint32_t(cap + 1));
          p.nx.push_back(nx);
          p.ny.push_back(ny);
          // Input strides may alias across dimensions (the reference reads the
          // same storage); z strides never do.
          const int32_t sx = strides[turn % 5], sy = strides[(turn / 5) % 5];
          p.xs.push_back(sx == 0 ? 0 : sx * int32_t(reach));
          p.ys.push_back(sy == 0 ? 0 : sy * int32_t(reach));
          const int64_t lo = kind == Kind::corr ? 1 - nx : 0;
          const int64_t hi = kind == Kind::corr ? ny - 1 : nx + ny - 2;
          const int32_t st = int32_t(lo + int64_t(g.next() % uint32_t(hi - lo + 1)));
          const int32_t dc = 1 + int32_t(g.next() % 3);
          p.start.push_back(st);
          p.dec.push_back(dc);
          p.nz.push_back(int32_t((hi - st) / dc + 1));
          p.zs.push_back((turn % 2 ? 1 : -1) * int32_t(zreach));
          zreach *= p.nz.back();
          reach *= 12;
        }
        check<T>(p, g);
        if (testing::Test::HasFatalFailure()) return;
      }
}

TEST(FftMethod, ValuesInOneToSevenDimensions) {
  TwoThreads two;
  all_dims<Type::d>();
  all_dims<Type::sd>();
  all_dims<Type::s>();
  all_dims<Type::z>();
  all_dims<Type::cz>();
  all_dims<Type::c>();
}

TEST(FftMethod, OneDimensionalSections) {
  TwoThreads two;
  Lcg g(77);
  // 3/7: two sections of y; 5/100; 2/1000: none (nx < 3); 100/157: none;
  // 100/158: two sections; 9/3 and 200/5: x cut instead.
  const int32_t cases[][2] = {{3, 7},     {5, 100}, {2, 1000}, {100, 157},
                              {100, 158}, {9, 3},   {200, 5}};
  for (const auto &c : cases)
    for (const Kind kind : {Kind::corr, Kind::conv}) {
      Problem p{kind, {c[0]}, {c[1]}, {1}, {-1}, {1}, {}, {1}, {}};
      p.start = {kind == Kind::corr ? 1 - c[0] : 0};
      p.nz = {c[0] + c[1] - 1};
      check<Type::d>(p, g);
      check<Type::sd>(p, g);
      check<Type::s>(p, g);
      check<Type::z>(p, g);
      check<Type::cz>(p, g);
      check<Type::c>(p, g);
    }
}

TEST(FftMethod, ChecksInOrder) {
  double x[4] = {1, 2, 3, 4}, y[4] = {1, 1, 1, 1}, z[4] = {9, 9, 9, 9};
  const int32_t one[2] = {1, 1}, two[2] = {2, 2}, zero[2] = {0, 0};
  auto run = [&](Kind k, int32_t dims, const double *xp, const double *yp, double *zp,
                 const int32_t *nx, const int32_t *ny, const int32_t *nz, const int32_t *zs,
                 const int32_t *st, const int32_t *dc) {
    return entry<Type::d>(k)(dims, xp, nx, one, yp, ny, one, zp, nz, zs, st, dc);
  };
  for (const Kind k : {Kind::corr, Kind::conv}) {
    EXPECT_EQ(run(k, 0, nullptr, nullptr, nullptr, zero, zero, zero, zero, zero, zero), -2301);
    EXPECT_EQ(run(k, 8, nullptr, nullptr, nullptr, zero, zero, zero, zero, zero, zero), -2301);
    EXPECT_EQ(run(k, 2, nullptr, y, z, zero, two, two, one, zero, one), -2331);
    EXPECT_EQ(run(k, 2, x, nullptr, z, zero, two, two, one, zero, one), -2332);
    EXPECT_EQ(run(k, 2, x, y, nullptr, zero, two, two, one, zero, one), -2333);
    // Dimension 0 is tested before dimension 1: a bad start in dimension 0
    // wins over a zero x extent in dimension 1.
    const int32_t nx_bad1[2] = {2, 0}, bad_start0[2] = {-9, 0};
    EXPECT_EQ(run(k, 2, x, y, z, nx_bad1, two, two, one, bad_start0, one), -2302);
    const int32_t ok_start[2] = {0, 0};
    EXPECT_EQ(run(k, 2, x, y, z, nx_bad1, two, two, one, ok_start, one), -2311);
    EXPECT_EQ(run(k, 2, x, y, z, two, zero, two, one, ok_start, one), -2312);
    EXPECT_EQ(run(k, 2, x, y, z, two, two, zero, one, ok_start, one), -2313);
    EXPECT_EQ(run(k, 2, x, y, z, two, two, two, zero, ok_start, one), -2323);
    EXPECT_EQ(run(k, 2, x, y, z, two, two, one, one, ok_start, zero), -2303);
    const int32_t far[2] = {3, 3};  // last shift beyond the range
    EXPECT_EQ(run(k, 2, x, y, z, two, two, far, one, ok_start, two), -2303);
    const int32_t big_dec[2] = {INT32_MAX, 1}, three[2] = {3, 1};
    EXPECT_EQ(run(k, 2, x, y, z, two, two, three, one, ok_start, big_dec), -2303);
    for (double v : z) EXPECT_EQ(v, 9.0);
  }
  // Correlation: start 1 - nx passes, -nx fails; convolution start -1 fails.
  const int32_t n3[1] = {3}, n5[1] = {5}, n7[1] = {7}, n8[1] = {8}, s[1] = {-2}, s3[1] = {-3},
                d1[1] = {1}, i1[1] = {1};
  double zz[8];
  EXPECT_EQ(nuo_cc_fft_corr_d(1, x, n3, i1, y, n5, i1, zz, n7, i1, s, d1), 0);
  EXPECT_EQ(nuo_cc_fft_corr_d(1, x, n3, i1, y, n5, i1, zz, n8, i1, s, d1), -2303);
  EXPECT_EQ(nuo_cc_fft_corr_d(1, x, n3, i1, y, n5, i1, zz, n7, i1, s3, d1), -2302);
  const int32_t m1[1] = {-1};
  EXPECT_EQ(nuo_cc_fft_conv_d(1, x, n3, i1, y, n5, i1, zz, n7, i1, m1, d1), -2302);
}

// Each allocation failing in turn: the full buffer and the method's own work
// buffers give -2001, the transform interface's own allocations -2800; z is
// untouched either way.
template <Type T>
void failing_allocations(std::initializer_list<int> dims_list) {
  using E = Elt<T>;
  for (const int dims : dims_list) {
    std::vector<int32_t> nx(size_t(dims), 3), ny(size_t(dims), 4), st(size_t(dims), 0),
        dc(size_t(dims), 1), nz(size_t(dims), 6);
    int64_t reach = 1;
    std::vector<int32_t> xs, ys, zs;
    for (int d = 0; d < dims; ++d) {
      xs.push_back(int32_t(reach));
      ys.push_back(int32_t(reach));
      zs.push_back(int32_t(reach));
      reach *= 8;
    }
    std::vector<E> x(static_cast<size_t>(reach)), y(static_cast<size_t>(reach)),
        z(static_cast<size_t>(reach));
    for (size_t i = 0; i < x.size(); ++i) {
      Elem<E>::set(x[i], 0, 0.5);
      Elem<E>::set(y[i], 0, 0.25);
      Elem<E>::set(z[i], 0, -1.0);
    }
    const std::vector<E> canary = z;
    auto run = [&] {
      return entry<T>(Kind::conv)(dims, x.data(), nx.data(), xs.data(), y.data(), ny.data(),
                                  ys.data(), z.data(), nz.data(), zs.data(), st.data(), dc.data());
    };
    const bool real_road = Elem<E>::parts == 1 && dims <= 2;
    const int64_t own = real_road ? 5 : 3;  // full, A, B (and the two real buffers)
    // From allocation k on every allocation fails: a transform method whose
    // commit runs out of memory hands the descriptor to the next method of
    // its list, which would otherwise serve the call with memory of its own.
    nuo_test::Options o;
    o.fail = -1;
    o.bound = 5000;  // five dimensions make about 1500
    const auto counts = nuo_test::refuse_each(
        std::string(type_name(T)) + " dims " + std::to_string(dims), {"call"},
        [&](nuo_test::Refusal &r) {
          nuo_test::Outcome out(1);
          z = canary;
          out.status[0] = r.phase(0, run);
          out.keep(0, z);
          return out;
        },
        nuo_test::ReportsAndKeeps(own, -2001, -2800, nuo_test::bytes_of(canary)),
        o);
    EXPECT_GT(counts[0], own);
  }
}

TEST(FftMethod, EveryFailingAllocation) {
  TwoThreads two;
  NuoTestHooksReset restore;
  failing_allocations<Type::d>({1, 2, 3, 5});
  failing_allocations<Type::s>({2, 3});
  failing_allocations<Type::z>({1, 3});
  failing_allocations<Type::c>({2});
}

TEST(FftMethod, RegionsShareTheirWork) {
  // 10 planes on 4 threads: 2, 3, 2, 3.
  const int64_t want[4][2] = {{0, 2}, {2, 5}, {5, 7}, {7, 10}};
  for (int32_t i = 0; i < 4; ++i) {
    int64_t a, b;
    nuo::ccfft::share(10, i, 4, &a, &b);
    EXPECT_EQ(a, want[i][0]);
    EXPECT_EQ(b, want[i][1]);
  }
  // Fewer iterations than threads: some threads get none, all are covered.
  int64_t covered = 0;
  for (int32_t i = 0; i < 5; ++i) {
    int64_t a, b;
    nuo::ccfft::share(3, i, 5, &a, &b);
    covered += b - a;
  }
  EXPECT_EQ(covered, 3);
  // One and several threads give the same bits (three dimensions: regions).
  const int32_t nx[3] = {3, 4, 2}, ny[3] = {5, 3, 6}, xs[3] = {1, 3, 12}, ys[3] = {1, 5, -15},
                zs[3] = {1, 7, 42}, st[3] = {-2, -3, -1}, dc[3] = {1, 1, 2}, nz[3] = {7, 6, 3};
  Lcg g(5);
  std::vector<double> x(64), y(128), z1(128, 0.0), z4(128, 0.0);
  for (auto &v : x) v = g.uniform();
  for (auto &v : y) v = g.uniform();
  const int before = omp_get_max_threads();
  omp_set_num_threads(1);
  ASSERT_EQ(nuo_cc_fft_corr_d(3, x.data(), nx, xs, y.data(), ny, ys, z1.data(), nz, zs, st, dc), 0);
  omp_set_num_threads(4);
  ASSERT_EQ(nuo_cc_fft_corr_d(3, x.data(), nx, xs, y.data(), ny, ys, z4.data(), nz, zs, st, dc), 0);
  omp_set_num_threads(before);
  EXPECT_EQ(0, std::memcmp(z1.data(), z4.data(), z1.size() * sizeof(double)));
}

// Moves and passes below the least shared work run on the calling thread:
// a five-dimensional convolution of small three-dimensional blocks (each
// load and write-back walks 4 x 4 or more blocks of at most 27 elements, one
// region each before) opens no region of its own on two threads, with the
// bits of one thread. Blocks of 8192 elements and more still share: a
// three-dimensional problem of 24^3 values opens regions, with the same bits.
TEST(FftMethod, SmallBlocksOpenNoRegion) {
  NuoTestHooksReset restore;
  struct Case {
    int dims;
    std::vector<int32_t> nx, ny;
    bool shares;
  };
  for (const Case &c : {Case{5, {2, 3, 2, 4, 4}, {3, 2, 2, 3, 5}, false}, Case{3, {24, 24, 24}, {3, 2, 3}, true}}) {
    SCOPED_TRACE(c.dims);
    std::vector<int32_t> xs, ys, zs, st(size_t(c.dims), 0), dc(size_t(c.dims), 1), nz;
    int64_t px = 1, py = 1, pz = 1;
    for (int d = 0; d < c.dims; ++d) {
      xs.push_back(int32_t(px)), ys.push_back(int32_t(py)), zs.push_back(int32_t(pz));
      nz.push_back(c.nx[size_t(d)] + c.ny[size_t(d)] - 1);
      px *= c.nx[size_t(d)], py *= c.ny[size_t(d)], pz *= nz.back();
    }
    Lcg g(11);
    std::vector<double> x(static_cast<size_t>(px)), y(static_cast<size_t>(py));
    for (auto &v : x) v = g.uniform();
    for (auto &v : y) v = g.uniform();
    std::vector<double> z1(static_cast<size_t>(pz), 0.0), z2 = z1;
    nuo_test_force_thread_count(1, 1);
    ASSERT_EQ(nuo_cc_fft_conv_d(c.dims, x.data(), c.nx.data(), xs.data(), y.data(), c.ny.data(), ys.data(),
                                z1.data(), nz.data(), zs.data(), st.data(), dc.data()),
              0);
    nuo_test_force_thread_count(1, 2);
    nuo_test_parallel_regions(1);
    ASSERT_EQ(nuo_cc_fft_conv_d(c.dims, x.data(), c.nx.data(), xs.data(), y.data(), c.ny.data(), ys.data(),
                                z2.data(), nz.data(), zs.data(), st.data(), dc.data()),
              0);
    const int64_t regions = nuo_test_parallel_regions(1);
    if (c.shares)
      EXPECT_GT(regions, 0);
    else
      EXPECT_EQ(regions, 0);
    EXPECT_EQ(0, std::memcmp(z1.data(), z2.data(), z1.size() * sizeof(double)));
  }
}

}  // namespace
