// The full-length one-dimensional routines and the full linear convolutions
// beneath them: values against a long-double direct sum over strides, starts
// and decimations; the road where z receives the whole result against the
// gather road; sd and cz as the double routines on widened data rounded once;
// the checks, -2001 for each of the routine's own blocks that fails and -2800
// when a full convolution fails, z untouched.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "conv/oned_test_util.h"
#include "service/test_hooks.h"
#include "support/refusals.h"

using namespace conv_test;

namespace {

// The primary template is declared but not defined, so using a type that has no specialization
// below stops the compile instead of calling a wrong routine.
template <Type T>
struct Full;
// TY selects the enumerator of Type and NAME is pasted onto the routine names, so each use yields
// one specialization whose call picks correlation or convolution by k. The arguments and the
// status pass through unchanged, which lets the tests below compare raw status codes.
#define CONV_FULL_ROUTINES(TY, NAME)                                                              \
  template <>                                                                                     \
  struct Full<Type::TY> {                                                                         \
    using E = typename ModelAcc<Type::TY>::E;                                                     \
    static int32_t call(Kind k, const E *x, int32_t incx, const E *y, int32_t incy, E *z,         \
                        int32_t incz, int32_t nx, int32_t ny, int32_t start, int32_t nz,          \
                        int32_t dec) {                                                            \
      return k == Kind::corr                                                                      \
                 ? nuo_cc_corr_1d_full_##NAME(x, incx, y, incy, z, incz, nx, ny, start, nz, dec)  \
                 : nuo_cc_conv_1d_full_##NAME(x, incx, y, incy, z, incz, nx, ny, start, nz, dec); \
    }                                                                                             \
  };
CONV_FULL_ROUTINES(d, d)
CONV_FULL_ROUTINES(sd, sd)
CONV_FULL_ROUTINES(s, s)
CONV_FULL_ROUTINES(z, z)
CONV_FULL_ROUTINES(cz, cz)
CONV_FULL_ROUTINES(c, c)
#undef CONV_FULL_ROUTINES

const int32_t kLengths[] = {1, 2, 3, 5, 8, 17, 33, 70};

// Runs each pair of kLengths for both kinds and compares every output part with reference().
// Strides, start and decimation come from a running counter rather than from more nested loops, so
// adding or reordering lengths changes which combinations are met.
template <Type T>
void values() {
  using E = typename ModelAcc<T>::E;
  using P = Elem<E>;
  // These two types take single data but sum in double, so they get a tolerance of their own: one
  // rounding to float on top of the error of a double sum.
  constexpr bool rounds_once = T == Type::sd || T == Type::cz;
  // The precision of the summation, not of the stored elements: sd and cz fall under the double
  // epsilon here although their elements are float.
  const long double eps = (T == Type::s || T == Type::c) ? std::numeric_limits<float>::epsilon()
                                                         : std::numeric_limits<double>::epsilon();
  Lcg g(static_cast<uint64_t>(T) + 40);
  uint32_t turn = 0;
  E guard{};
  // -777.25 is exact in float as well as in double, so the guard has the same value for every
  // element type and can be compared bit for bit afterwards.
  for (int c = 0; c < P::parts; ++c) P::set(guard, c, -777.25);
  for (const int32_t nx : kLengths)
    for (const int32_t ny : kLengths)
      for (const Kind kind : {Kind::corr, Kind::conv}) {
        ++turn;
        // Both strides run through -2 .. 2, incy moving one step for every five turns of incx, so
        // 25 turns in a row meet all 25 pairs, zero strides included.
        const int32_t incx = int32_t(turn % 5) - 2, incy = int32_t((turn / 5) % 5) - 2;
        // incz and dec both hang on turn % 3 and so move together: incz -1 goes with dec 1, incz 1
        // with dec 2, and incz 2 with dec 3. incz is never 0, which the routines refuse.
        const int32_t incz = (turn % 3 == 0) ? -1 : (turn % 3 == 1 ? 1 : 2);
        const int32_t dec = 1 + int32_t(turn % 3);
        // First and last valid output index: 1 - nx .. ny - 1 for a correlation, 0 .. nx + ny - 2
        // for a convolution. For nx = ny = 5 that is -4 .. 4 and 0 .. 8.
        const int64_t lo = kind == Kind::corr ? 1 - nx : 0;
        const int64_t top = kind == Kind::corr ? ny - 1 : nx + ny - 2;
        // The remainder keeps start inside lo .. top. The convolution with nx = ny = 5 comes at
        // turn 56: 392 % 9 = 5, so start is 5.
        const int32_t start = int32_t(lo + (turn * 7) % (top - lo + 1));
        // The largest count whose last output still lies at or below top, and at least 1 because
        // start never passes top. With start 5, top 8 and dec 3 it gives 2, the outputs 5 and 8;
        // one more would be refused.
        const int32_t nz = int32_t((top - start) / dec + 1);
        SCOPED_TRACE(testing::Message()
                     << type_name(T) << (kind == Kind::corr ? " corr" : " conv") << " nx=" << nx
                     << " ny=" << ny << " start=" << start << " nz=" << nz << " dec=" << dec
                     << " incx=" << incx << " incy=" << incy << " incz=" << incz);
        // All three arrays begin filled with the guard; only for z is it checked after the call.
        Vec<E> x(nx, incx, guard), y(ny, incy, guard), z(nz, incz, guard);
        // With incx = 0 every i names the same stored element, so the last draw stays. The
        // reference reads through the same at(), so both sides see that repeated value.
        for (int32_t i = 0; i < nx; ++i)
          for (int c = 0; c < P::parts; ++c) P::set(x.at(i), c, g.uniform());
        for (int32_t i = 0; i < ny; ++i)
          for (int c = 0; c < P::parts; ++c) P::set(y.at(i), c, g.uniform());
        ASSERT_EQ(Full<T>::call(kind, x.data(), incx, y.data(), incy, z.data(), incz, nx, ny, start,
                                nz, dec),
                  0);
        // The transform road (both inputs of 64 or more) errs globally: by about
        // eps * log2(length) * sum|x| * max|y| on every output.
        long double sx = 0, my = 0;
        // Summed over the logical elements, so a zero stride counts its one stored element nx
        // times, just as the convolution uses it.
        for (int32_t i = 0; i < nx; ++i)
          for (int c = 0; c < P::parts; ++c) sx += std::fabs(P::get(x.at(i), c));
        for (int32_t i = 0; i < ny; ++i)
          for (int c = 0; c < P::parts; ++c) my = std::max(my, std::fabs(P::get(y.at(i), c)));
        // Among kLengths only the pair 70 and 70 reaches 64 in both inputs; for all other pairs
        // this term is 0 and the per-output bound stands alone.
        const long double global =
            std::min(nx, ny) >= 64 ? 16 * eps * std::log2(2.0L * (nx + ny)) * sx * my : 0;
        // Marks storage positions, not output numbers, so that the gaps left by incz = 2 can be
        // told from the elements the routine had to write.
        std::vector<bool> written(z.mem.size(), false);
        for (int32_t j = 0; j < nz; ++j) {
          written[size_t(pos(j, nz, incz))] = true;
          long double ref[2], mag;
          int64_t terms;
          // The output index is formed in 64 bits. The reference also returns the sum of
          // magnitudes and the number of terms, from which the bound for this one output is built.
          reference(kind, x, y, int64_t(start) + int64_t(j) * dec, ref, &mag, &terms);
          for (int c = 0; c < P::parts; ++c) {
            // The error of a plain sum grows with its number of terms and is relative to the sum
            // of magnitudes, not to the result, which may be small through cancellation.
            long double tol = (terms + 2) * eps * mag + global;
            // Half a float epsilon of the result pays for the single rounding to float; everything
            // before it is held to double accuracy. Summing in float would in general exceed this
            // bound.
            if (rounds_once)
              tol = std::fabs(ref[c]) * std::numeric_limits<float>::epsilon() / 2 +
                    (terms + 2) * std::numeric_limits<double>::epsilon() * mag + global;
            ASSERT_LE(std::fabs(P::get(z.at(j), c) - ref[c]), tol) << "j=" << j << " part " << c;
          }
        }
        // Elements between strided outputs must still hold the guard bit for bit, so a write
        // outside the nz requested outputs shows up here.
        for (size_t p = 0; p < z.mem.size(); ++p) {
          if (!written[p]) {
            ASSERT_TRUE(same_bits(z.mem[p], guard)) << p;
          }
        }
      }
}

TEST(OnedFull, ValuesAgainstLongDouble) {
  values<Type::d>();
  values<Type::sd>();
  values<Type::s>();
  values<Type::z>();
  values<Type::cz>();
  values<Type::c>();
}

// z receiving the whole result (incz = 1, all values) against the gather road
// (incz = -1 and incz = 2 over the same outputs): the same values.
template <Type T>
void whole_result_roads() {
  using E = typename ModelAcc<T>::E;
  using P = Elem<E>;
  Lcg g(8);
  for (const Kind kind : {Kind::corr, Kind::conv}) {
    // nz = 39 is the full set of outputs, -10 .. 28 for the correlation and 0 .. 38 for the
    // convolution. A smaller nz or a later start would no longer ask for the whole result.
    const int32_t nx = 11, ny = 29, nz = nx + ny - 1;
    const int32_t start = kind == Kind::corr ? 1 - nx : 0;
    std::vector<E> x(static_cast<size_t>(nx)), y(static_cast<size_t>(ny));
    for (auto &v : x)
      for (int c = 0; c < P::parts; ++c) P::set(v, c, g.uniform());
    for (auto &v : y)
      for (int c = 0; c < P::parts; ++c) P::set(v, c, g.uniform());
    std::vector<E> whole(static_cast<size_t>(nz)), back(static_cast<size_t>(nz)),
        wide(size_t(nz) * 2);
    ASSERT_EQ(Full<T>::call(kind, x.data(), 1, y.data(), 1, whole.data(), 1, nx, ny, start, nz, 1),
              0);
    ASSERT_EQ(Full<T>::call(kind, x.data(), 1, y.data(), 1, back.data(), -1, nx, ny, start, nz, 1),
              0);
    ASSERT_EQ(Full<T>::call(kind, x.data(), 1, y.data(), 1, wide.data(), 2, nx, ny, start, nz, 1),
              0);
    for (int32_t j = 0; j < nz; ++j) {
      // With incz = -1 output 0 sits at the highest address, so output j is found at back[38 - j].
      // The comparison is of bits, with no tolerance: the road may change where values go but not
      // how they are computed.
      EXPECT_TRUE(same_bits(whole[size_t(j)], back[size_t(nz - 1 - j)])) << type_name(T) << j;
      EXPECT_TRUE(same_bits(whole[size_t(j)], wide[size_t(2 * j)])) << type_name(T) << j;
    }
  }
}

TEST(OnedFull, WholeResultInZAgainstGather) {
  whole_result_roads<Type::d>();
  whole_result_roads<Type::s>();
  whole_result_roads<Type::z>();
  whole_result_roads<Type::c>();
}

// sd and cz are the d and z routines on the widened data, rounded once.
TEST(OnedFull, SingleDataInDoubleRoundsOnce) {
  Lcg g(17);
  const int32_t nx = 9, ny = 40;
  std::vector<float> xs(nx), ys(ny);
  std::vector<nuo_complex8> xc(nx), yc(ny);
  for (auto &v : xs) v = float(g.uniform());
  for (auto &v : ys) v = float(g.uniform() * 3);
  for (auto &v : xc) v = {float(g.uniform()), float(g.uniform())};
  for (auto &v : yc) v = {float(g.uniform()), float(g.uniform())};
  // Widening float to double is exact, so the double routines receive the very same numbers and
  // any difference below must come from the arithmetic or the final rounding.
  std::vector<double> xd(xs.begin(), xs.end()), yd(ys.begin(), ys.end());
  std::vector<nuo_complex16> xz(nx), yz(ny);
  for (int i = 0; i < nx; ++i) xz[size_t(i)] = {xc[size_t(i)].real, xc[size_t(i)].imag};
  for (int i = 0; i < ny; ++i) yz[size_t(i)] = {yc[size_t(i)].real, yc[size_t(i)].imag};
  for (const Kind kind : {Kind::corr, Kind::conv}) {
    // The last output is start + 33: 28 for the correlation, where 39 is the limit, and 35 for the
    // convolution, where 47 is the limit.
    const int32_t start = kind == Kind::corr ? -5 : 2, nz = 12, dec = 3;
    std::vector<float> zs(nz);
    std::vector<double> zd(nz);
    std::vector<nuo_complex8> zc(nz);
    std::vector<nuo_complex16> zz(nz);
    ASSERT_EQ(Full<Type::sd>::call(kind, xs.data(), 1, ys.data(), 1, zs.data(), 1, nx, ny, start,
                                   nz, dec),
              0);
    ASSERT_EQ(
        Full<Type::d>::call(kind, xd.data(), 1, yd.data(), 1, zd.data(), 1, nx, ny, start, nz, dec),
        0);
    ASSERT_EQ(Full<Type::cz>::call(kind, xc.data(), 1, yc.data(), 1, zc.data(), 1, nx, ny, start,
                                   nz, dec),
              0);
    ASSERT_EQ(
        Full<Type::z>::call(kind, xz.data(), 1, yz.data(), 1, zz.data(), 1, nx, ny, start, nz, dec),
        0);
    for (int j = 0; j < nz; ++j) {
      // Exact equality, not a tolerance: the single result must be the double result converted
      // once, so sd and d have to sum in the same order.
      EXPECT_EQ(zs[size_t(j)], float(zd[size_t(j)]));
      EXPECT_EQ(zc[size_t(j)].real, float(zz[size_t(j)].real));
      EXPECT_EQ(zc[size_t(j)].imag, float(zz[size_t(j)].imag));
    }
  }
}

// The full convolutions write every value, whatever out held.
TEST(OnedFull, FullConvolutionWritesEveryValue) {
  for (const int32_t na : {1, 2, 7, 40})
    for (const int32_t nb : {1, 3, 40}) {
      // NaN compares unequal to everything, so an output that is skipped, or added to instead of
      // assigned, fails the comparison below.
      std::vector<double> a(static_cast<size_t>(na)), b(static_cast<size_t>(nb)),
          out(size_t(na + nb - 1), NAN);
      std::vector<float> af(static_cast<size_t>(na)), bf(static_cast<size_t>(nb)),
          outf(out.size(), NAN);
      // The inner assignment fills the double array and its value is then narrowed, so both
      // precisions get the same integers. For na = 2 and nb = 3 the inputs are (1, 2) and (-3, -1,
      // 1), and the outputs -3, -7, -1, 2.
      for (int i = 0; i < na; ++i) af[size_t(i)] = float(a[size_t(i)] = i + 1);
      for (int i = 0; i < nb; ++i) bf[size_t(i)] = float(b[size_t(i)] = 2 * i - 3);
      ASSERT_EQ(nuo_cc_full_conv_d(a.data(), na, b.data(), nb, out.data()), 0);
      ASSERT_EQ(nuo_cc_full_conv_s(af.data(), na, bf.data(), nb, outf.data()), 0);
      for (int m = 0; m < na + nb - 1; ++m) {
        // No sum exceeds 40 * 40 * 75 = 120000 in magnitude, far below 2^24, so the float results
        // can be compared exactly too.
        double e = 0;  // small integers: exact
        for (int k = 0; k < na; ++k)
          if (m - k >= 0 && m - k < nb) e += a[size_t(k)] * b[size_t(m - k)];
        EXPECT_EQ(out[size_t(m)], e) << na << " " << nb << " " << m;
        EXPECT_EQ(outf[size_t(m)], float(e)) << na << " " << nb << " " << m;
      }
    }
}

// Checks (the table of the direct routines) and failures, z untouched.
template <Type T>
void checks_and_failures() {
  using E = typename ModelAcc<T>::E;
  NuoTestHooksReset restore;
  std::vector<E> x(64), y(64), z(64), canary;
  for (size_t i = 0; i < 64; ++i) {
    Elem<E>::set(x[i], 0, 0.5);
    Elem<E>::set(y[i], 0, 2.0);
    Elem<E>::set(z[i], 0, -3.0);
  }
  canary = z;
  auto untouched = [&] { return std::memcmp(z.data(), canary.data(), z.size() * sizeof(E)) == 0; };
  for (const Kind kind : {Kind::corr, Kind::conv}) {
    SCOPED_TRACE(testing::Message() << type_name(T) << (kind == Kind::corr ? " corr" : " conv"));
    const bool corr = kind == Kind::corr;
    // Most calls here carry more than one bad argument, so the status shows which check comes
    // first. Here x is null and nx is 0, and the null pointer wins.
    EXPECT_EQ(Full<T>::call(kind, nullptr, 1, y.data(), 1, z.data(), 1, 0, 5, 0, 1, 1), -2331);
    EXPECT_EQ(Full<T>::call(kind, x.data(), 1, y.data(), 1, nullptr, 0, 0, 5, 0, 1, 1), -2311);
    // nx is now valid while z is null and incz is 0: the null z is reported before the zero
    // stride.
    EXPECT_EQ(Full<T>::call(kind, x.data(), 1, y.data(), 1, nullptr, 0, 4, 5, 0, 1, 1), -2333);
    EXPECT_EQ(Full<T>::call(kind, x.data(), 1, y.data(), 1, z.data(), 0, 4, 5, -99, 1, 1), -2323);
    // For lengths 4 and 5 the valid starts are -3 .. 4 and 0 .. 7, so this is the first one past
    // the end. dec is 0 as well, and the start is reported first.
    EXPECT_EQ(Full<T>::call(kind, x.data(), 1, y.data(), 1, z.data(), 1, 4, 5, corr ? 5 : 8, 1, 0),
              -2302);
    // The start is the last valid one, so the second output falls one past the end and the fault
    // is charged to dec, not to start.
    EXPECT_EQ(Full<T>::call(kind, x.data(), 1, y.data(), 1, z.data(), 1, 4, 5, corr ? 4 : 7, 2, 1),
              -2303);
    // 2 * INT_MAX wraps to -2 in 32 bits, which is a valid lag for this correlation and below the
    // upper limit of the convolution, so the last output has to be formed in 64 bits.
    EXPECT_EQ(Full<T>::call(kind, x.data(), 1, y.data(), 1, z.data(), 1, 4, 5, 0, 3, INT_MAX),
              -2303);
    // dec = 0 is refused even with nz = 1, where the decimation would never be used.
    EXPECT_EQ(Full<T>::call(kind, x.data(), 1, y.data(), 1, z.data(), 1, 4, 5, corr ? -3 : 0, 1, 0),
              -2303);
    EXPECT_TRUE(untouched());
    // Each allocation in turn: the routine's own blocks give -2001, the one
    // inside a full convolution -2800.
    const int32_t nx = 6, ny = 9, nz = 5, start = corr ? -2 : 1;
    // Failures up to this allocation number must report -2001 and later ones -2800. The number
    // follows how many blocks the routine itself takes before the full convolution, so a change to
    // its buffers must be carried over here.
    const int64_t own = (T == Type::z || T == Type::cz || T == Type::c) ? 7 : 3;
    const std::vector<E> before = z;
    const auto counts = nuo_test::refuse_each(
        type_name(T), {"call"},
        [&](nuo_test::Refusal &r) {
          nuo_test::Outcome o(1);
          // Each run starts from the same contents, so what an earlier run wrote cannot be
          // mistaken for a write by this one.
          z = before;
          o.status[0] = r.phase(0, [&] {
            return Full<T>::call(kind, x.data(), 2, y.data(), -1, z.data(), 2, nx, ny, start, nz, 1);
          });
          o.keep(0, z);
          return o;
        },
        nuo_test::ReportsAndKeeps(own, -2001, -2800, nuo_test::bytes_of(before)));
    // There must be allocations beyond the routine's own, or the -2800 case would never have been
    // tried.
    EXPECT_GT(counts[0], own);
    // A run in which nothing failed may have left results in z, and the next kind compares z with
    // canary again.
    z = before;
  }
}

TEST(OnedFull, ChecksAndFailures) {
  checks_and_failures<Type::d>();
  checks_and_failures<Type::sd>();
  checks_and_failures<Type::s>();
  checks_and_failures<Type::z>();
  checks_and_failures<Type::cz>();
  checks_and_failures<Type::c>();
}

}  // namespace

namespace {

// Both roads of the full convolutions against a long-double sum; the transform
// road with and without sections (lengths where the longer input is cut and
// where it is not, around the point where sectioning starts).
template <class T>
void roads(int32_t (*full)(const T *, int32_t, const T *, int32_t, T *, int32_t)) {
  // The pairs 100, 157 and 100, 158 give 256 and 257 outputs, and 3, 7 and 7, 3 exchange the roles
  // of the inputs.
  const int32_t cases[][2] = {{1, 1},     {3, 7},   {7, 3},     {5, 100},  {2, 1000}, {100, 157},
                              {100, 158}, {64, 64}, {65, 4096}, {300, 77}, {17, 2000}};
  Lcg g(21);
  const long double eps = std::numeric_limits<T>::epsilon();
  for (const auto &c : cases) {
    const int32_t na = c[0], nb = c[1], n = na + nb - 1;
    std::vector<T> a(static_cast<size_t>(na)), b(static_cast<size_t>(nb));
    for (auto &v : a) v = T(g.uniform());
    for (auto &v : b) v = T(g.uniform());
    long double sa = 0, sb = 0;
    for (T v : a) sa += std::fabs(v);
    // The explicit template argument is needed because sb is long double while std::fabs returns
    // T, and std::max cannot deduce one type from both.
    for (T v : b) sb = std::max<long double>(sb, std::fabs(v));
    // The road is passed as an argument instead of being left to the lengths, so even the 1 by 1
    // pair goes through both.
    for (const int32_t road : {1, 2}) {
      SCOPED_TRACE(testing::Message()
                   << sizeof(T) << " na=" << na << " nb=" << nb << " road=" << road);
      std::vector<T> out(static_cast<size_t>(n), T(NAN));
      ASSERT_EQ(full(a.data(), na, b.data(), nb, out.data(), road), 0);
      // One bound serves all outputs, since no output can exceed sum|a| * max|b|. The + 2 keeps
      // the logarithm well above zero: for n = 1 it is log2(4) = 2.
      const long double tol = 64 * eps * std::log2(static_cast<long double>(2 * n + 2)) * sa * sb;
      for (int32_t m = 0; m < n; ++m) {
        long double e = 0;
        // The cast comes before the product, so the multiplication is not rounded to T first. A
        // NaN left in out also fails, because comparisons with NaN are false.
        for (int32_t k = 0; k < na; ++k)
          if (m - k >= 0 && m - k < nb) e += (long double)a[size_t(k)] * b[size_t(m - k)];
        ASSERT_LE(std::fabs(out[size_t(m)] - e), tol) << "m=" << m;
      }
    }
  }
}

TEST(OnedFull, DirectAndTransformRoads) {
  TwoThreads two;
  roads<double>(nuo_cc_full_conv_road_d);
  roads<float>(nuo_cc_full_conv_road_s);
}

// Inputs long enough for the transform road: the full-length routine agrees
// with the direct routine within the transform's error; a transform road that
// cannot get its memory makes the routine return -2800 with z untouched.
TEST(OnedFull, TransformRoadThroughTheRoutine) {
  TwoThreads two;
  NuoTestHooksReset restore;
  // The last output is 3 + 431 * 3 = 1296 of a highest index 1298, so nz is the largest count
  // these values allow.
  const int32_t nx = 400, ny = 900, nz = 432, start = 3, dec = 3;
  Lcg g(4);
  std::vector<double> x(nx), y(ny), z(size_t(nz) * 2, -1.0), zd(nz);
  for (auto &v : x) v = g.uniform();
  for (auto &v : y) v = g.uniform();
  ASSERT_EQ(nuo_cc_conv_1d_full_d(x.data(), 1, y.data(), 1, z.data(), 2, nx, ny, start, nz, dec),
            0);
  ASSERT_EQ(nuo_cc_conv_1d_d(x.data(), 1, y.data(), 1, zd.data(), 1, nx, ny, start, nz, dec), 0);
  double sx = 0;
  for (double v : x) sx += std::fabs(v);
  // The bound scales with sum|x| but has no factor for y, so drawing y from a wider range would
  // call for a wider bound.
  for (int32_t j = 0; j < nz; ++j)
    ASSERT_NEAR(z[size_t(2 * j)], zd[size_t(j)], 64 * 2.2e-16 * 11 * sx) << j;
  const std::vector<double> canary = z;
  // From allocation k on every allocation fails (a transform method that
  // cannot commit hands the descriptor to the next method of its list): the
  // buffer, then the transform's own blocks.
  nuo_test::Options o;
  o.fail = -1;
  const auto counts = nuo_test::refuse_each(
      "transform road", {"call"},
      [&](nuo_test::Refusal &r) {
        nuo_test::Outcome out(1);
        z = canary;
        out.status[0] = r.phase(
            0, [&] { return nuo_cc_conv_1d_full_d(x.data(), 1, y.data(), 1, z.data(), 2, nx, ny, start, nz, dec); });
        out.keep(0, z);
        return out;
      },
      nuo_test::ReportsAndKeeps(1, -2001, -2800, nuo_test::bytes_of(canary)),
      o);
  // Beyond the routine's buffer at least two more allocations must have been seen, so the -2800
  // path is met more than once.
  EXPECT_GT(counts[0], 2);
}

}  // namespace
