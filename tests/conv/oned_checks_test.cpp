// Argument checks, work-buffer rules and route decisions of the direct
// one-dimensional routines: the precedence of the status codes, z untouched on
// every failure, -2001 for each allocation that fails, the packing decisions at
// their boundaries (seen through the allocation count), and the route
// equivalences the routines promise bit for bit.
#include <gtest/gtest.h>

#include <climits>

#include "conv/oned_test_util.h"
#include "service/test_hooks.h"
#include "support/refusals.h"

using namespace conv_test;

namespace {

// Every routine of the family behind one signature (float data for the real
// single routines; the nodec routines take dec = 1 and ignore the argument).
struct Member {
  const char *name;
  Kind kind;
  Type type;
  bool nodec;
};
const Member kMembers[] = {
    {"corr_d", Kind::corr, Type::d, false},      {"conv_d", Kind::conv, Type::d, false},
    {"corr_sd", Kind::corr, Type::sd, false},    {"conv_sd", Kind::conv, Type::sd, false},
    {"corr_s", Kind::corr, Type::s, false},      {"conv_s", Kind::conv, Type::s, false},
    {"corr_s_nodec", Kind::corr, Type::s, true}, {"conv_s_nodec", Kind::conv, Type::s, true},
    {"corr_z", Kind::corr, Type::z, false},      {"conv_z", Kind::conv, Type::z, false},
    {"corr_cz", Kind::corr, Type::cz, false},    {"conv_cz", Kind::conv, Type::cz, false},
    {"corr_c", Kind::corr, Type::c, false},      {"conv_c", Kind::conv, Type::c, false},
};

// Calls a member on byte buffers big enough for any element type (16 bytes).
int32_t call(const Member &m, const void *x, int32_t incx, const void *y, int32_t incy, void *z,
             int32_t incz, int32_t nx, int32_t ny, int32_t start, int32_t nz, int32_t dec) {
  switch (m.type) {
    case Type::d:
      return Routines<Type::d>::call(m.kind, (const double *)x, incx, (const double *)y, incy,
                                     (double *)z, incz, nx, ny, start, nz, dec);
    case Type::sd:
      return Routines<Type::sd>::call(m.kind, (const float *)x, incx, (const float *)y, incy,
                                      (float *)z, incz, nx, ny, start, nz, dec);
    case Type::s:
      if (m.nodec)
        return m.kind == Kind::corr
                   ? nuo_cc_corr_1d_s_nodec((const float *)x, incx, (const float *)y, incy,
                                            (float *)z, incz, nx, ny, start, nz)
                   : nuo_cc_conv_1d_s_nodec((const float *)x, incx, (const float *)y, incy,
                                            (float *)z, incz, nx, ny, start, nz);
      return Routines<Type::s>::call(m.kind, (const float *)x, incx, (const float *)y, incy,
                                     (float *)z, incz, nx, ny, start, nz, dec);
    case Type::z:
      return Routines<Type::z>::call(m.kind, (const nuo_complex16 *)x, incx,
                                     (const nuo_complex16 *)y, incy, (nuo_complex16 *)z, incz, nx,
                                     ny, start, nz, dec);
    case Type::cz:
      return Routines<Type::cz>::call(m.kind, (const nuo_complex8 *)x, incx,
                                      (const nuo_complex8 *)y, incy, (nuo_complex8 *)z, incz, nx,
                                      ny, start, nz, dec);
    case Type::c:
      return Routines<Type::c>::call(m.kind, (const nuo_complex8 *)x, incx, (const nuo_complex8 *)y,
                                     incy, (nuo_complex8 *)z, incz, nx, ny, start, nz, dec);
  }
  return 1;
}

struct Buffers {
  std::vector<unsigned char> x, y, z, canary;
  Buffers() : x(16 * 4096, 0), y(16 * 4096, 0), z(16 * 512, 0xA5), canary(z) {
    for (size_t i = 0; i < x.size(); i += 4) x[i + 3] = 0x3f;  // small floats / doubles
    for (size_t i = 0; i < y.size(); i += 4) y[i + 3] = 0x3f;
  }
  bool z_untouched() const { return z == canary; }
};

struct CheckCase {
  const char *what;
  bool x_null, y_null, z_null;
  int32_t nx, ny, incz, start, nz, dec;
  int32_t corr_status, conv_status;
  bool nodec_differs = false;  // the nodec routines see dec = 1
  int32_t nodec_corr = 0, nodec_conv = 0;
};

// Lengths 5 and 7 unless a case says otherwise: corr starts -4 .. 6, conv 0 .. 10.
const CheckCase kChecks[] = {
    {"x null before nx", true, false, false, 0, 7, 1, 0, 1, 1, -2331, -2331},
    {"nx below 1", false, false, false, 0, 7, 1, 0, 1, 1, -2311, -2311},
    {"y null before ny", false, true, false, 5, 0, 1, 0, 1, 1, -2332, -2332},
    {"ny below 1", false, false, false, 5, -1, 1, 0, 1, 1, -2312, -2312},
    {"z null before nz and incz", false, false, true, 5, 7, 0, 0, 0, 1, -2333, -2333},
    {"nz below 1", false, false, false, 5, 7, 0, 0, 0, 1, -2313, -2313},
    {"incz 0 with a bad start", false, false, false, 5, 7, 0, -100, 1, 0, -2323, -2323},
    {"start below the range", false, false, false, 5, 7, 1, -5, 1, 0, -2302, -2302, true, -2302,
     -2302},
    {"start at the corr low end", false, false, false, 5, 7, 1, -4, 1, 1, 0, -2302},
    {"start -1", false, false, false, 5, 7, 1, -1, 1, 1, 0, -2302},
    {"start ny", false, false, false, 5, 7, 1, 7, 1, 1, -2302, 0},
    {"start nx+ny-2", false, false, false, 5, 7, 1, 10, 1, 1, -2302, 0},
    {"start nx+ny-1 with dec 0", false, false, false, 5, 7, 1, 11, 1, 0, -2302, -2302, true, -2302,
     -2302},
    {"dec 0", false, false, false, 5, 7, 1, 0, 1, 0, -2303, -2303, true, 0, 0},
    {"last output at ny-1", false, false, false, 5, 7, 1, 0, 4, 2, 0, 0, true, 0, 0},
    {"last output one past", false, false, false, 5, 7, 1, 0, 4, 3, -2303, 0, true, 0, 0},
    {"conv last at nx+ny-2", false, false, false, 5, 7, 1, 1, 4, 3, -2303, 0, true, 0, 0},
    {"conv last one past", false, false, false, 5, 7, 1, 2, 4, 3, -2303, -2303, true, 0, 0},
    {"dec*(nz-1) beyond 32 bits", false, false, false, 5, 7, 1, 0, 3, INT_MAX, -2303, -2303, true,
     0, 0},
    {"corr start + nz - 1 at ny", false, false, false, 5, 7, 1, 4, 4, 1, -2303, 0},
    {"conv start + nz - 1 one past", false, false, false, 5, 7, 1, 8, 4, 1, -2302, -2303},
};

TEST(OnedChecks, PrecedenceTableForEveryMember) {
  for (const Member &m : kMembers)
    for (const CheckCase &c : kChecks) {
      SCOPED_TRACE(std::string(m.name) + ": " + c.what);
      Buffers b;
      int32_t want = m.kind == Kind::corr ? c.corr_status : c.conv_status;
      if (m.nodec && c.nodec_differs) want = m.kind == Kind::corr ? c.nodec_corr : c.nodec_conv;
      const int32_t got =
          call(m, c.x_null ? nullptr : b.x.data(), 1, c.y_null ? nullptr : b.y.data(), 1,
               c.z_null ? nullptr : b.z.data(), c.incz, c.nx, c.ny, c.start, c.nz, c.dec);
      EXPECT_EQ(got, want);
      if (got != 0) {
        EXPECT_TRUE(b.z_untouched());
      }
    }
}

// A convolution whose nx + ny - 2 does not fit 32 bits refuses every start
// before reading anything (the lengths alone decide).
TEST(OnedChecks, ConvolutionBeyond32BitsRefusesEveryStart) {
  for (const Member &m : kMembers) {
    if (m.kind != Kind::conv) continue;
    SCOPED_TRACE(m.name);
    Buffers b;
    for (const int32_t start : {0, 1, INT_MAX - 1, INT_MAX})
      EXPECT_EQ(call(m, b.x.data(), 1, b.y.data(), 1, b.z.data(), 1, INT_MAX, 3, start, 1, 1),
                -2302);
    EXPECT_TRUE(b.z_untouched());
  }
}

// Lags near the 32-bit limits are formed without wrap-around: a correlation
// with start = ny - 1 and a huge decimation is refused, not wrapped to a valid
// lag.
TEST(OnedChecks, LastOutputFormedWithoutWrapAround) {
  for (const Member &m : kMembers) {
    if (m.kind != Kind::corr) continue;
    SCOPED_TRACE(m.name);
    Buffers b;
    // 6 + INT_MAX * 2 wraps to 4 in 32 bits.
    EXPECT_EQ(call(m, b.x.data(), 1, b.y.data(), 1, b.z.data(), 1, 5, 7, 6, 3, INT_MAX), -2303);
    EXPECT_TRUE(b.z_untouched());
  }
}

// Each allocation failing in turn: -2001, z untouched (leaks show in the
// sanitizer build).
TEST(OnedChecks, EveryFailingAllocationGives2001) {
  NuoTestHooksReset restore;
  for (const Member &m : kMembers) {
    SCOPED_TRACE(m.name);
    // Dense enough that the correlation packs both strided inputs and the
    // convolution packs its strided longer input: two blocks either way.
    const int32_t nx = 6, ny = 9, nz = 12;
    const int32_t start = m.kind == Kind::corr ? -5 : 0;
    const auto counts = nuo_test::refuse_each(
        m.name, {"call"},
        [&](nuo_test::Refusal &r) {
          nuo_test::Outcome o(1);
          Buffers f;
          o.status[0] =
              r.phase(0, [&] { return call(m, f.x.data(), 2, f.y.data(), -3, f.z.data(), 1, nx, ny, start, nz, 1); });
          o.keep(0, f.z);
          return o;
        },
        nuo_test::ReportsAndKeeps(INT64_MAX, -2001, -2001, Buffers().canary));
    EXPECT_EQ(counts[0], 2);
  }
}

// The decisions to copy, at their boundaries.
TEST(OnedChecks, RouteDecisionsAtTheirBoundaries) {
  NuoTestHooksReset restore;
  Buffers b;
  for (const Member &m : kMembers) {
    SCOPED_TRACE(m.name);
    auto blocks = [&](int32_t incx, int32_t incy, int32_t nx, int32_t ny, int32_t nz) {
      nuo_test_alloc_fail(0, 0);  // count, fail none
      const int32_t start = m.kind == Kind::corr ? 1 - nx : 0;
      EXPECT_EQ(call(m, b.x.data(), incx, b.y.data(), incy, b.z.data(), 1, nx, ny, start, nz, 1),
                0);
      return nuo_test_alloc_count();
    };
    if (m.kind == Kind::corr) {
      // Packs when nz*nx >= 2*ny and nz*ny >= 2*nx: equality packs.
      EXPECT_EQ(blocks(2, 3, 4, 4, 2), 2);  // 2*ny = nz*nx
      EXPECT_EQ(blocks(2, 3, 4, 5, 2), 0);  // 2*ny > nz*nx
      EXPECT_EQ(blocks(2, 3, 5, 4, 2), 0);  // 2*nx > nz*ny
      EXPECT_EQ(blocks(1, 3, 4, 4, 2), 1);  // a unit stride is used in place
      EXPECT_EQ(blocks(0, 1, 4, 4, 2), 1);
      EXPECT_EQ(blocks(1, 1, 4, 4, 7), 0);
    } else {
      // The reversed copy always; the longer input only when incb != 1 and
      // nz*na > 2*nb (strict).
      EXPECT_EQ(blocks(1, 1, 3, 6, 4), 1);
      EXPECT_EQ(blocks(1, 2, 3, 6, 4), 1);  // nz*na = 2*nb
      EXPECT_EQ(blocks(1, 2, 3, 6, 5), 2);  // one more
      EXPECT_EQ(blocks(1, -1, 3, 6, 5), 2);
      EXPECT_EQ(blocks(0, 0, 3, 6, 5), 2);
      EXPECT_EQ(blocks(2, 1, 6, 3, 5), 2);  // roles exchanged: x is the longer input
    }
  }
}

// ---- route equivalences ----------------------------------------------------------------

template <Type T>
void strided_against_contiguous(Kind kind, bool expect_equal_always) {
  using E = typename ModelAcc<T>::E;
  using P = Elem<E>;
  Lcg g(99);
  for (const int32_t incx : {-3, -1, 0, 2})
    for (const int32_t incy : {-2, -1, 0, 3})
      for (const int32_t nz : {1, 5, 8, 40}) {  // direct and packed routes
        const int32_t nx = 13, ny = 37, dec = 1;
        const int32_t start = kind == Kind::corr ? -6 : 3;
        SCOPED_TRACE(testing::Message()
                     << type_name(T) << " incx=" << incx << " incy=" << incy << " nz=" << nz);
        E guard{};
        Vec<E> xs(nx, incx, guard), ys(ny, incy, guard), xc(nx, 1, guard), yc(ny, 1, guard);
        for (int32_t i = 0; i < nx; ++i)
          for (int c = 0; c < P::parts; ++c) P::set(xs.at(i), c, g.uniform());
        for (int32_t i = 0; i < ny; ++i)
          for (int c = 0; c < P::parts; ++c) P::set(ys.at(i), c, g.uniform() * 1e3);
        // The same logical elements (a zero stride repeats element 0).
        for (int32_t i = 0; i < nx; ++i) xc.at(i) = xs.at(i);
        for (int32_t i = 0; i < ny; ++i) yc.at(i) = ys.at(i);
        std::vector<E> z1(nz), z2(nz);
        ASSERT_EQ(Routines<T>::call(kind, xs.data(), incx, ys.data(), incy, z1.data(), 1, nx, ny,
                                    start, nz, dec),
                  0);
        ASSERT_EQ(Routines<T>::call(kind, xc.data(), 1, yc.data(), 1, z2.data(), 1, nx, ny, start,
                                    nz, dec),
                  0);
        if (expect_equal_always) {
          for (int32_t j = 0; j < nz; ++j) ASSERT_TRUE(same_bits(z1[j], z2[j])) << "j=" << j;
        }
      }
}

TEST(OnedRoutes, StridesAndPackingNeverChangeBitsOfDoubleOrders) {
  for (const Kind k : {Kind::corr, Kind::conv}) {
    strided_against_contiguous<Type::d>(k, true);
    strided_against_contiguous<Type::sd>(k, true);
    strided_against_contiguous<Type::z>(k, true);
    strided_against_contiguous<Type::cz>(k, true);
  }
  // The single-precision convolution keeps its contiguous order for every
  // stride of the longer input.
  strided_against_contiguous<Type::s>(Kind::conv, true);
}

// nx = ny = 4, start = 0, nz = 1 stays on the direct route: contiguous, the s
// and c range sums of four terms differ from their strided forms.
TEST(OnedRoutes, FourTermRangeSumsByRoute) {
  const float B = 16777216.0f;  // 2^24
  {
    // s: (t0 + t1) + (t2 + t3) contiguous, ((t0 + t1) + t2) + t3 strided.
    const float x[4] = {1, 1, 1, 1}, x2[8] = {1, 0, 1, 0, 1, 0, 1, 0};
    float z1 = 0, z2 = 0;
    const float y3[4] = {1, B, 1, -B};
    ASSERT_EQ(nuo_cc_corr_1d_s(x, 1, y3, 1, &z1, 1, 4, 4, 0, 1, 1), 0);
    ASSERT_EQ(nuo_cc_corr_1d_s(x2, 2, y3, 1, &z2, 1, 4, 4, 0, 1, 1), 0);
    EXPECT_EQ(z1, (1.0f + B) + (1.0f + -B));  // 2^24 + (1 - 2^24) = 1
    EXPECT_EQ(z2, ((1.0f + B) + 1.0f) + -B);  // 2^24 rounds twice: 0
    EXPECT_NE(z1, z2);
  }
  {
    // c: ((t0 + t1) + t2) + t3 with unit strides, (t0 + t2) + (t1 + t3) strided.
    const nuo_complex8 x[4] = {{1, 0}, {1, 0}, {1, 0}, {1, 0}};
    const nuo_complex8 x2[8] = {{1, 0}, {}, {1, 0}, {}, {1, 0}, {}, {1, 0}, {}};
    const nuo_complex8 y[4] = {{1, 0}, {B, 0}, {1, 0}, {-B, 0}};
    nuo_complex8 z1{}, z2{};
    ASSERT_EQ(nuo_cc_corr_1d_c(x, 1, y, 1, &z1, 1, 4, 4, 0, 1, 1), 0);
    ASSERT_EQ(nuo_cc_corr_1d_c(x2, 2, y, 1, &z2, 1, 4, 4, 0, 1, 1), 0);
    EXPECT_EQ(z1.real, ((1.0f + B) + 1.0f) + -B);  // 0
    EXPECT_EQ(z2.real, (1.0f + 1.0f) + (B + -B));  // 2
    EXPECT_EQ(z1.real, 0.0f);
    EXPECT_EQ(z2.real, 2.0f);
    // The convolution picks its form by the stride of the longer input alone.
    nuo_complex8 w1[4], w2[4];
    const nuo_complex8 ys[8] = {{1, 0}, {}, {B, 0}, {}, {1, 0}, {}, {-B, 0}, {}};
    // x = (1, 1, 1, 1) reversed is itself; start 3 is the output of four terms.
    ASSERT_EQ(nuo_cc_conv_1d_c(x, 1, y, 1, w1, 1, 4, 4, 3, 1, 1), 0);
    ASSERT_EQ(nuo_cc_conv_1d_c(x, 1, ys, 2, w2, 1, 4, 4, 3, 1, 1), 0);
    EXPECT_EQ(w1[0].real, 0.0f);
    EXPECT_EQ(w2[0].real, 2.0f);
  }
}

TEST(OnedRoutes, NodecEqualsDecimationOne) {
  Lcg g(5);
  for (const Kind kind : {Kind::corr, Kind::conv})
    for (const int32_t incx : {1, 2, -1, 0})
      for (const int32_t incy : {1, 3, -2, 0})
        for (const int32_t nz : {1, 3, 6, 30}) {
          const int32_t nx = 9, ny = 40;
          const int32_t start = kind == Kind::corr ? -8 : 1;
          std::vector<float> x(size_t(9 * 3 + 1)), y(size_t(40 * 3 + 1));
          for (auto &v : x) v = float(g.uniform());
          for (auto &v : y) v = float(g.uniform() * 1e4);
          std::vector<float> z1(size_t(nz) * 2, 7.0f), z2 = z1;
          int32_t s1, s2;
          if (kind == Kind::corr) {
            s1 = nuo_cc_corr_1d_s(x.data(), incx, y.data(), incy, z1.data(), -2, nx, ny, start, nz,
                                  1);
            s2 = nuo_cc_corr_1d_s_nodec(x.data(), incx, y.data(), incy, z2.data(), -2, nx, ny,
                                        start, nz);
          } else {
            s1 = nuo_cc_conv_1d_s(x.data(), incx, y.data(), incy, z1.data(), -2, nx, ny, start, nz,
                                  1);
            s2 = nuo_cc_conv_1d_s_nodec(x.data(), incx, y.data(), incy, z2.data(), -2, nx, ny,
                                        start, nz);
          }
          ASSERT_EQ(s1, 0);
          ASSERT_EQ(s2, 0);
          ASSERT_EQ(0, std::memcmp(z1.data(), z2.data(), z1.size() * sizeof(float)));
        }
}

}  // namespace

namespace {

// Lengths whose sum exceeds 2^31: x of 2^31 - 1 logical elements held in one
// stored element (stride 0), y of 8. The lags 1 - nx .. 4 - nx reach x's last
// elements only; bounds such as ny - 1 - lag would wrap in 32 bits.
template <Type T>
void long_lags() {
  using E = typename ModelAcc<T>::E;
  using P = Elem<E>;
  const int32_t nx = INT_MAX, ny = 8;
  E x{};
  P::set(x, 0, 1.5);
  std::vector<E> y(8);
  for (int i = 0; i < 8; ++i) P::set(y[size_t(i)], 0, double(i + 1));
  std::vector<E> z(5);
  ASSERT_EQ(Routines<T>::call(Kind::corr, &x, 0, y.data(), 1, z.data(), 1, nx, ny, 1 - nx, 5, 1),
            0);
  double sum = 0;
  for (int j = 0; j < 5; ++j) {
    sum += double(j + 1);
    EXPECT_EQ(double(P::get(z[size_t(j)], 0)), 1.5 * sum) << type_name(T) << " j=" << j;
  }
}

TEST(OnedChecks, LagsBeyond32BitsDoNotWrap) {
  long_lags<Type::d>();
  long_lags<Type::sd>();
  long_lags<Type::s>();
  long_lags<Type::z>();
  long_lags<Type::cz>();
  long_lags<Type::c>();
}

}  // namespace
