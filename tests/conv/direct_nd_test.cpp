// Direct method in two to seven dimensions: values of the six groups and two
// kinds against a long-double sum (exact with small-integer data), negative
// and zero strides, extreme starts and decimations, z guards; the checks and
// their order; the copy decisions through the allocation counter; the gather;
// the kernel's block paths; the inner sums' fixed orders.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "conv/direct/direct.h"
#include "conv/nd_test_util.h"
#include "service/test_hooks.h"

using namespace nd_test;
using nuo::cc::cx;
using nuo::cc::nuo_cc_dot_extent;

namespace {

// Signature shared by the twelve entries: dims, then data, shape and strides of x, y and z, then
// start and decimation. The result is a status, 0 on success and negative on refusal.
template <class E>
using Entry = int32_t (*)(int32_t, const E *, const int32_t *, const int32_t *, const E *, const int32_t *,
                          const int32_t *, E *, const int32_t *, const int32_t *, const int32_t *, const int32_t *);

// The guard is recognised by its bits through same_bits, so it needs no numeric comparison and
// works alike for real and complex elements.
template <class E>
E guard_value() {
  E g;
  std::memset(&g, 0x7f, sizeof g);  // a NaN pattern in every part
  return g;
}

// Everything one call needs except the data. The vectors hold one entry per dimension, and start
// is a position in the full output range, not an index into z.
struct Problem {
  int dims;
  std::vector<int32_t> xs, ys, zs, xst, yst, zst, start, dec;
};

// Strides for a shape: dense with padding, then some negated or zeroed.
std::vector<int32_t> make_strides(std::mt19937 &g, const std::vector<int32_t> &shape, bool allow_zero) {
  std::vector<int32_t> st(shape.size());
  int32_t s = 1 + int32_t(g() % 2);
  for (size_t k = 0; k < shape.size(); ++k) {
    st[k] = s;
    // The running step grows from the positive stride, before any sign change or zeroing, so later
    // dimensions stay clear of earlier ones. Shape {3, 2} with s = 1 and one padding element gives
    // strides 1 and 4, hence positions 0 to 2 and 4 to 6.
    s *= shape[k] + int32_t(g() % 2);
    const unsigned r = g() % 5;
    if (r == 0) st[k] = -st[k];
    // A zero stride makes elements share storage, which is fine for inputs only. For z the outputs
    // would overwrite one another, and the entries refuse it with -2323.
    if (r == 1 && allow_zero) st[k] = 0;
  }
  return st;
}

Problem random_problem(std::mt19937 &g, int dims, bool conv) {
  Problem p;
  p.dims = dims;
  for (int k = 0; k < dims; ++k) {
    // Extents shrink beyond the second dimension, and further above four dimensions, because the
    // reference sum costs the product of all of them.
    const int32_t big = k < 2 ? 7 : (dims > 4 ? 2 : 3);
    p.xs.push_back(1 + int32_t(g() % big));
    p.ys.push_back(1 + int32_t(g() % (big + 2)));
    // Both kinds have xs + ys - 1 valid positions, only numbered differently. For xs = 3 and ys =
    // 5, correlation runs from -2 to 4 and convolution from 0 to 6. A quarter of the starts sit on
    // either end.
    const int32_t lo = conv ? 0 : 1 - p.xs[k];
    const int32_t hi = conv ? p.xs[k] + p.ys[k] - 2 : p.ys[k] - 1;
    const unsigned r = g() % 4;
    const int32_t st = r == 0 ? lo : (r == 1 ? hi : lo + int32_t(g() % uint32_t(hi - lo + 1)));
    const int32_t dec = 1 + int32_t(g() % 3);
    // The largest count whose last output is still in range. With hi = 4, start -2 and decimation
    // 3 it is 6 / 3 + 1 = 3, for the outputs at -2, 1 and 4.
    const int32_t zmax = (hi - st) / dec + 1;
    p.start.push_back(st);
    p.dec.push_back(dec);
    // Dimension 1 takes the full count, which gives the kernel as many neighbouring outputs there
    // as the start and decimation allow.
    p.zs.push_back(k == 1 ? zmax : 1 + int32_t(g() % uint32_t(zmax)));
  }
  p.xst = make_strides(g, p.xs, true);
  p.yst = make_strides(g, p.ys, true);
  p.zst = make_strides(g, p.zs, false);
  return p;
}

// Runs one problem on small integers and compares outputs exactly, then sweeps the rest of z. A
// failed assertion leaves only this function, so callers go on to their next problem.
template <class E>
void check_problem(Entry<E> f, bool conv, const Problem &p, std::mt19937 &g, const char *what) {
  Arr<E> x(p.dims, p.xs, p.xst, E{}), y(p.dims, p.ys, p.yst, E{});
  Arr<E> z(p.dims, p.zs, p.zst, guard_value<E>());
  x.fill_int(g);
  y.fill_int(g);
  ASSERT_EQ(f(p.dims, x.mem.data(), p.xs.data(), p.xst.data(), y.mem.data(), p.ys.data(), p.yst.data(),
              z.mem.data(), p.zs.data(), p.zst.data(), p.start.data(), p.dec.data()),
            0)
      << what;
  // One flag per storage element of z. Whatever no output maps to is padding and must still carry
  // the guard bits after the call.
  std::vector<char> reached(z.mem.size(), 0);
  for (int64_t l = 0; l < z.count(); ++l) {
    int64_t j[7], s[7];
    z.index(l, j);
    // An output index turns into a position in the full range, for example start -2 with
    // decimation 3 and index 2 gives 4. The product is formed in 64 bits.
    for (int d = 0; d < p.dims; ++d) s[d] = p.start[d] + int64_t(p.dec[d]) * j[d];
    long double ref[2], mag;
    reference(conv, x, y, s, ref, &mag);
    reached[size_t(z.pos(j))] = 1;
    for (int c = 0; c < Parts<E>::n; ++c)
      ASSERT_EQ(Parts<E>::get(z.at(j), c), ref[c]) << what << " dims " << p.dims << " output " << l;
  }
  for (size_t i = 0; i < z.mem.size(); ++i) {
    if (!reached[i]) {
      ASSERT_TRUE(same_bits(z.mem[i], guard_value<E>())) << what << " storage " << i;
    }
  }
}

template <class E>
void values_for(Entry<E> corr, Entry<E> conv, const char *name) {
  // The seed restarts for each group, so a failure in one group can be reproduced without running
  // the others. Six dimension counts, six repeats and two kinds make 72 problems per group.
  std::mt19937 g(1234);
  for (int dims = 2; dims <= 7; ++dims)
    for (int rep = 0; rep < 6; ++rep)
      for (int kind = 0; kind < 2; ++kind) {
        const Problem p = random_problem(g, dims, kind == 1);
        check_problem<E>(kind ? conv : corr, kind == 1, p, g, name);
      }
}

TEST(DirectNd, ValuesAllGroupsBothKindsDims2To7) {
  values_for<double>(nuo_cc_direct_corr_d, nuo_cc_direct_conv_d, "d");
  values_for<float>(nuo_cc_direct_corr_sd, nuo_cc_direct_conv_sd, "sd");
  values_for<float>(nuo_cc_direct_corr_s, nuo_cc_direct_conv_s, "s");
  values_for<nuo_complex16>(nuo_cc_direct_corr_z, nuo_cc_direct_conv_z, "z");
  values_for<nuo_complex8>(nuo_cc_direct_corr_cz, nuo_cc_direct_conv_cz, "cz");
  values_for<nuo_complex8>(nuo_cc_direct_corr_c, nuo_cc_direct_conv_c, "c");
}

// Real-valued data: within a few ulps of the magnitude sum.
TEST(DirectNd, RealDataWithinTolerance) {
  std::mt19937 g(99);
  for (int dims = 2; dims <= 4; ++dims)
    for (int kind = 0; kind < 2; ++kind) {
      Problem p = random_problem(g, dims, kind == 1);
      p.xs[0] = 23;  // long runs reach the wide blocks of the inner sums
      p.ys[0] = 40;
      // Lengths 23 and 40 have 23 + 40 - 1 = 62 positions, from -22 for correlation and from 0 for
      // convolution, so 62 outputs cover the full range in both kinds.
      p.start[0] = kind ? 0 : -22;
      p.dec[0] = 1;
      p.zs[0] = kind ? 62 : 62;
      // The changed extents in dimension 0 invalidate the strides drawn earlier, so all three sets
      // are rebuilt before any array is laid out.
      p.xst = make_strides(g, p.xs, false);
      p.yst = make_strides(g, p.ys, false);
      p.zst = make_strides(g, p.zs, false);
      Arr<double> x(dims, p.xs, p.xst, 0.0), y(dims, p.ys, p.yst, 0.0), z(dims, p.zs, p.zst, 0.0);
      Arr<float> xf(dims, p.xs, p.xst, 0.f), yf(dims, p.ys, p.yst, 0.f), zf(dims, p.zs, p.zst, 0.f);
      x.fill_real(g);
      y.fill_real(g);
      // Single inputs are rounded copies in the same layout. Their reference is computed from the
      // rounded values, so the tolerance covers only the arithmetic and not this conversion.
      for (size_t i = 0; i < x.mem.size(); ++i) xf.mem[i] = float(x.mem[i]);
      for (size_t i = 0; i < y.mem.size(); ++i) yf.mem[i] = float(y.mem[i]);
      auto fd = kind ? nuo_cc_direct_conv_d : nuo_cc_direct_corr_d;
      auto fs = kind ? nuo_cc_direct_conv_s : nuo_cc_direct_corr_s;
      ASSERT_EQ(fd(dims, x.mem.data(), p.xs.data(), p.xst.data(), y.mem.data(), p.ys.data(), p.yst.data(),
                   z.mem.data(), p.zs.data(), p.zst.data(), p.start.data(), p.dec.data()), 0);
      ASSERT_EQ(fs(dims, xf.mem.data(), p.xs.data(), p.xst.data(), yf.mem.data(), p.ys.data(), p.yst.data(),
                   zf.mem.data(), p.zs.data(), p.zst.data(), p.start.data(), p.dec.data()), 0);
      for (int64_t l = 0; l < z.count(); ++l) {
        int64_t j[7], s[7];
        z.index(l, j);
        for (int d = 0; d < dims; ++d) s[d] = p.start[d] + int64_t(p.dec[d]) * j[d];
        long double ref[2], mag, reff[2], magf;
        reference(kind == 1, x, y, s, ref, &mag);
        reference(kind == 1, xf, yf, s, reff, &magf);
        // The error is scaled by the magnitude sum because the result itself may cancel to nearly
        // nothing. The factors amount to roughly 14 epsilons in double and 13 in single.
        EXPECT_NEAR(z.at(j), double(ref[0]), 4e-16 * double(mag) * 8);
        EXPECT_NEAR(zf.at(j), double(reff[0]), 2e-7 * double(magf) * 8);
      }
    }
}

// sd and cz: the double sum rounded once. Data whose exact sum is not a float:
// products of values with 12 significant bits sum exactly in double.
TEST(DirectNd, SdAndCzRoundOnce) {
  std::mt19937 g(5);
  std::uniform_int_distribution<int> u(1, 4095);
  // Equal shapes, start 0 and a single output make z the plain sum over all 60 pairs.
  const std::vector<int32_t> xs{20, 3}, ys{20, 3}, zs{1, 1}, st1{1, 20}, st{0, 0}, dec{1, 1};
  std::vector<float> x(60), y(60);
  std::vector<nuo_complex8> xc(60), yc(60);
  for (int i = 0; i < 60; ++i) {
    // x is a multiple of 1/4096 and y of 1/2, so a product needs up to 25 bits, one more than a
    // float holds. Sixty of them stay below 2^18 in steps of 2^-13, 31 bits, which double keeps
    // exactly.
    x[size_t(i)] = float(u(g)) / 4096.f;
    y[size_t(i)] = float(u(g)) + 0.5f;
    xc[size_t(i)] = {x[size_t(i)], float(u(g)) / 64.f};
    yc[size_t(i)] = {y[size_t(i)], float(u(g))};
  }
  double exact = 0, er = 0, ei = 0;
  for (int i = 0; i < 60; ++i) {
    exact += double(x[size_t(i)]) * double(y[size_t(i)]);
    const nuo_complex8 a = xc[size_t(i)], b = yc[size_t(i)];
    er += double(a.real) * b.real - double(a.imag) * b.imag;
    ei += double(a.real) * b.imag + double(a.imag) * b.real;
  }
  float z = 0;
  nuo_complex8 zc{};
  ASSERT_EQ(nuo_cc_direct_corr_sd(2, x.data(), xs.data(), st1.data(), y.data(), ys.data(), st1.data(), &z,
                                  zs.data(), st1.data(), st.data(), dec.data()), 0);
  // Equality holds only if the sum is carried in double and rounded at the very end; rounding
  // products or partial sums to float could change the last bit.
  EXPECT_EQ(z, float(exact));
  ASSERT_EQ(nuo_cc_direct_corr_cz(2, xc.data(), xs.data(), st1.data(), yc.data(), ys.data(), st1.data(), &zc,
                                  zs.data(), st1.data(), st.data(), dec.data()), 0);
  EXPECT_EQ(zc.real, float(er));
  EXPECT_EQ(zc.imag, float(ei));
}

TEST(DirectNd, ComplexIsNotConjugated) {
  const int32_t one[2] = {1, 1}, zero[2] = {0, 0};
  // i * i is -1, while conjugating either factor would give +1. One array of ones serves as shape,
  // stride and decimation.
  const nuo_complex16 x{0, 1}, y{0, 1};
  nuo_complex16 z{};
  ASSERT_EQ(nuo_cc_direct_corr_z(2, &x, one, one, &y, one, one, &z, one, one, zero, one), 0);
  EXPECT_EQ(z.real, -1.0);
  EXPECT_EQ(z.imag, 0.0);
}

// ---- checks ---------------------------------------------------------------------------

TEST(DirectNd, ChecksInOrder) {
  double x[64] = {}, y[64] = {}, z[64];
  const int32_t s2[2] = {2, 2}, n2[2] = {1, 2}, st0[2] = {0, 0}, d1[2] = {1, 1};
  // One call and its expected status. The nx, ny and nz flags replace that pointer by null.
  struct Case {
    const char *name;
    int32_t dims;
    bool nx, ny, nz;
    int32_t xs[2], ys[2], zs[2], zst[2], start[2], dec[2];
    bool conv;
    int32_t want;
  };
  // Rows with two faults pin the order: dims comes before the pointers, x before y, and all checks
  // of dimension 0 before those of dimension 1. With 2 by 2 inputs the valid positions are -1 to 1
  // for correlation and 0 to 2 for convolution. Start 1, decimation 2 and two outputs therefore
  // end at 3 and give -2303, while start 0 ends at 2 and passes.
  const Case cases[] = {
      {"dims 0, null pointers", 0, true, true, true, {2, 2}, {2, 2}, {1, 1}, {1, 2}, {0, 0}, {1, 1}, false, -2301},
      {"dims 1", 1, false, false, false, {2, 2}, {2, 2}, {1, 1}, {1, 2}, {0, 0}, {1, 1}, false, -2301},
      {"dims 8", 8, true, false, false, {2, 2}, {2, 2}, {1, 1}, {1, 2}, {0, 0}, {1, 1}, true, -2301},
      {"x and y null", 2, true, true, false, {2, 2}, {2, 2}, {1, 1}, {1, 2}, {0, 0}, {1, 1}, false, -2331},
      {"y null", 2, false, true, false, {2, 2}, {2, 2}, {1, 1}, {1, 2}, {0, 0}, {1, 1}, false, -2332},
      {"z null", 2, false, false, true, {2, 2}, {2, 2}, {1, 1}, {1, 2}, {0, 0}, {1, 1}, false, -2333},
      {"dec 0 in dim 0 before xshape 0 in dim 1", 2, false, false, false, {2, 0}, {2, 2}, {1, 1}, {1, 2}, {0, 0},
       {0, 1}, false, -2303},
      {"yshape 0", 2, false, false, false, {2, 2}, {0, 2}, {1, 1}, {1, 2}, {0, 0}, {1, 1}, false, -2312},
      {"zshape 0", 2, false, false, false, {2, 2}, {2, 2}, {0, 1}, {1, 2}, {0, 0}, {1, 1}, false, -2313},
      {"zstride 0", 2, false, false, false, {2, 2}, {2, 2}, {1, 1}, {1, 0}, {0, 0}, {1, 1}, false, -2323},
      {"corr start -1 accepted", 2, false, false, false, {2, 2}, {2, 2}, {1, 1}, {1, 1}, {-1, 1}, {1, 1}, false, 0},
      {"corr start -2", 2, false, false, false, {2, 2}, {2, 2}, {1, 1}, {1, 1}, {-2, 0}, {1, 1}, false, -2302},
      {"corr start 2", 2, false, false, false, {2, 2}, {2, 2}, {1, 1}, {1, 1}, {0, 2}, {1, 1}, false, -2302},
      {"corr last output at end", 2, false, false, false, {2, 2}, {2, 2}, {3, 1}, {1, 3}, {-1, 0}, {1, 1}, false, 0},
      {"corr last output beyond", 2, false, false, false, {2, 2}, {2, 2}, {4, 1}, {1, 4}, {-1, 0}, {1, 1}, false,
       -2303},
      {"conv start -1", 2, false, false, false, {2, 2}, {2, 2}, {1, 1}, {1, 1}, {-1, 0}, {1, 1}, true, -2302},
      {"conv start 2 accepted", 2, false, false, false, {2, 2}, {2, 2}, {1, 1}, {1, 1}, {2, 2}, {1, 1}, true, 0},
      {"conv last at end", 2, false, false, false, {2, 2}, {2, 2}, {2, 1}, {1, 2}, {0, 0}, {2, 1}, true, 0},
      {"conv last beyond", 2, false, false, false, {2, 2}, {2, 2}, {2, 1}, {1, 2}, {1, 0}, {2, 1}, true, -2303},
      {"negative z stride accepted", 2, false, false, false, {2, 2}, {2, 2}, {2, 2}, {-1, -2}, {0, 0}, {1, 1},
       false, 0},
  };
  (void)s2;
  (void)n2;
  (void)st0;
  (void)d1;
  for (const Case &c : cases) {
    for (double &v : z) v = 7;
    // Zero strides for y, and for x in the convolution rows, show that inputs may use them while a
    // zero in zst is refused.
    const int32_t xst[2] = {1, 2}, zero[2] = {0, 0};
    auto f = c.conv ? nuo_cc_direct_conv_d : nuo_cc_direct_corr_d;
    // With these arguments no request fails; the call only restarts the counter that is read
    // below.
    nuo_test_alloc_fail(0, 0);
    const int32_t st = f(c.dims, c.nx ? nullptr : x, c.xs, c.conv ? zero : xst, c.ny ? nullptr : y, c.ys, zero,
                         c.nz ? nullptr : z, c.zs, c.zst, c.start, c.dec);
    EXPECT_EQ(st, c.want) << c.name;
    // A refused call must have no side effects: no buffer requested, and z still holding the 7
    // stored before the call.
    if (st != 0) {
      EXPECT_EQ(nuo_test_alloc_count(), 0) << c.name;
      for (double v : z) ASSERT_EQ(v, 7.0) << c.name;
    }
  }
  nuo_test_alloc_reset();
}

// ---- copy decisions ----------------------------------------------------------------

struct CopyCase {
  const char *name;
  bool conv;
  std::vector<int32_t> xs, xst, ys, yst, zs;
  // Number of buffers the call is expected to request, counting reversed and gathered copies
  // alike.
  int64_t buffers;
};

TEST(DirectNd, CopyDecisions) {
  // Copying pays only when there are enough outputs. With 16 elements in x and 64 in y, 64 outputs
  // give 16 * 64 = 1024 against 2 * 64 = 128, and both are copied; a single output gives 16
  // against 128, and none is. Convolution always reverses the smaller input, x on a tie, and that
  // copy also removes its scatter.
  const CopyCase cases[] = {
      {"dense correlation", false, {4, 4}, {1, 4}, {8, 8}, {1, 8}, {8, 8}, 0},
      {"x stride differs only in dim 0", false, {4, 4}, {2, 4}, {8, 8}, {1, 8}, {8, 8}, 0},
      {"scattered x (dim 1) copied", false, {4, 4}, {1, 5}, {8, 8}, {1, 8}, {8, 8}, 1},
      {"scattered y only", false, {4, 4}, {1, 4}, {8, 8}, {1, 9}, {8, 8}, 1},
      {"both scattered", false, {4, 4}, {1, 5}, {8, 8}, {1, 9}, {8, 8}, 2},
      {"both scattered, 2Py > Px*Pz", false, {4, 4}, {1, 5}, {8, 8}, {1, 9}, {1, 1}, 0},
      {"dense convolution: reversed copy", true, {4, 4}, {1, 4}, {8, 8}, {1, 8}, {8, 8}, 1},
      {"conv Px > Py: y reversed, scattered x copied", true, {8, 8}, {1, 9}, {4, 4}, {1, 4}, {8, 8}, 2},
      {"conv Px < Py: x reversed, dense y", true, {4, 4}, {1, 5}, {8, 8}, {1, 8}, {8, 8}, 1},
      {"conv tie: x reversed, scattered y copied", true, {4, 4}, {1, 4}, {4, 4}, {1, 5}, {4, 4}, 2},
      {"conv tie: x reversed (scattered x not copied twice)", true, {4, 4}, {1, 5}, {4, 4}, {1, 4}, {4, 4}, 1},
      {"conv scattered B but PA*Pz <= 2PB", true, {2, 2}, {1, 2}, {8, 8}, {1, 9}, {1, 1}, 1},
  };
  std::mt19937 g(7);
  for (const CopyCase &c : cases) {
    Problem p;
    p.dims = 2;
    p.xs = c.xs;
    p.ys = c.ys;
    p.zs = c.zs;
    p.xst = c.xst;
    p.yst = c.yst;
    p.zst = {1, c.zs[0]};
    p.dec = {1, 1};
    // Outputs begin at the lowest valid position of the kind, so 8 by 8 outputs fit the 11
    // positions that extents 4 and 8 provide.
    p.start = c.conv ? std::vector<int32_t>{0, 0} : std::vector<int32_t>{1 - c.xs[0], 1 - c.xs[1]};
    nuo_test_alloc_fail(0, 0);
    // This checks the values as well, so a copy decision that changes the result fails here before
    // the count is compared.
    check_problem<double>(c.conv ? nuo_cc_direct_conv_d : nuo_cc_direct_corr_d, c.conv, p, g, c.name);
    EXPECT_EQ(nuo_test_alloc_count(), c.buffers) << c.name;
    nuo_test_alloc_reset();
    // A failing last allocation: -2001, z untouched, nothing else taken.
    if (c.buffers > 0) {
      Arr<double> x(2, p.xs, p.xst, 1.0), y(2, p.ys, p.yst, 1.0), z(2, p.zs, p.zst, 7.0);
      // The first buffers - 1 requests succeed and the next one fails. With two buffers the first
      // is already held when the second is refused, which exercises the release path.
      nuo_test_alloc_fail(c.buffers - 1, 1);
      auto f = c.conv ? nuo_cc_direct_conv_d : nuo_cc_direct_corr_d;
      EXPECT_EQ(f(2, x.mem.data(), p.xs.data(), p.xst.data(), y.mem.data(), p.ys.data(), p.yst.data(),
                  z.mem.data(), p.zs.data(), p.zst.data(), p.start.data(), p.dec.data()),
                -2001)
          << c.name;
      for (double v : z.mem) ASSERT_EQ(v, 7.0) << c.name;
      nuo_test_alloc_reset();
    }
  }
}

// ---- gather ---------------------------------------------------------------------------

TEST(DirectNd, GatherExample) {
  std::vector<double> src(12);
  // The source holds its own indices, so a gathered value names the position it was read from.
  for (int i = 0; i < 12; ++i) src[size_t(i)] = i;
  // The pointer is the lowest address of the storage, also with negative strides. Stride -7 over
  // extent 2 therefore starts 7 elements up: the first run reads 7, 9, 11 and the second 0, 2, 4.
  const int32_t shape[2] = {3, 2}, stride[2] = {2, -7};
  double dst[8];
  std::fill(dst, dst + 8, -1.0);
  nuo::cc::nuo_cc_direct_pack(dst, src.data(), 2, shape, stride, 0);
  const double fwd[6] = {7, 9, 11, 0, 2, 4}, rev[6] = {4, 2, 0, 11, 9, 7};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(dst[i], fwd[i]);
  // Six elements are gathered, so the seventh must keep its marker.
  EXPECT_EQ(dst[6], -1.0);
  // Any nonzero flag, -1 here and 1 below, reverses the whole sequence and not just the runs along
  // dimension 0.
  nuo::cc::nuo_cc_direct_pack(dst, src.data(), 2, shape, stride, -1);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(dst[i], rev[i]);
  // Complex elements travel whole.
  std::vector<nuo_complex8> cs(12);
  for (int i = 0; i < 12; ++i) cs[size_t(i)] = {float(i), float(100 + i)};
  nuo_complex8 cd[6];
  nuo::cc::nuo_cc_direct_pack(cd, cs.data(), 2, shape, stride, 1);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(cd[i].real, float(rev[i]));
    EXPECT_EQ(cd[i].imag, float(100 + rev[i]));
  }
  // Outside the contract: nothing written.
  std::fill(dst, dst + 8, -1.0);
  // An empty extent, eight dimensions and zero dimensions are all refused. These arrays have three
  // entries, so the call with 8 must return before it reads the shape.
  const int32_t zero_ext[3] = {3, 0, 2}, st3[3] = {1, 3, 3};
  nuo::cc::nuo_cc_direct_pack(dst, src.data(), 3, zero_ext, st3, 0);
  nuo::cc::nuo_cc_direct_pack(dst, src.data(), 8, zero_ext, st3, 0);
  nuo::cc::nuo_cc_direct_pack(dst, src.data(), 0, zero_ext, st3, 1);
  for (double v : dst) EXPECT_EQ(v, -1.0);
  // Seven dimensions with a zero stride and an unrolled run of 9.
  const int32_t sh7[7] = {9, 2, 1, 2, 1, 1, 2}, st7[7] = {1, 0, 5, 9, 1, 1, -18};
  std::vector<double> big(64);
  for (int i = 0; i < 64; ++i) big[size_t(i)] = i;
  std::vector<double> out(72);
  nuo::cc::nuo_cc_direct_pack(out.data(), big.data(), 7, sh7, st7, 0);
  // This array's data is not used; it only supplies an independent index and position calculation
  // for the layout.
  Arr<double> a(7, {sh7, sh7 + 7}, {st7, st7 + 7}, 0.0);
  for (int64_t l = 0; l < 72; ++l) {
    int64_t i[7];
    a.index(l, i);
    EXPECT_EQ(out[size_t(l)], big[size_t(a.pos(i))]) << l;
  }
}

// ---- kernel paths -----------------------------------------------------------------

// zshape_1 = 4q + r in dims 3 to 7 through poisoned z, and the block whose
// four boxes share no row.
TEST(DirectNd, KernelBlocksAndRemainders) {
  std::mt19937 g(11);
  for (int dims = 3; dims <= 7; ++dims)
    for (int r = 0; r < 4; ++r) {
      Problem p = random_problem(g, dims, false);
      // Output -2 meets only the last of the three x rows and output -1 the last two, so the first
      // block of four has edge rows beside its single common row. The range has 14 + r positions,
      // enough for the 8 + r outputs.
      p.xs[1] = 3;
      p.ys[1] = 12 + r;
      p.start[1] = -2;
      p.dec[1] = 1;
      p.zs[1] = 8 + r;  // two blocks and r single outputs
      p.xst = make_strides(g, p.xs, true);
      p.yst = make_strides(g, p.ys, true);
      p.zst = make_strides(g, p.zs, false);
      check_problem<double>(nuo_cc_direct_corr_d, false, p, g, "4q+r d");
      check_problem<nuo_complex8>(nuo_cc_direct_corr_c, false, p, g, "4q+r c");
    }
  // In dimension 1 the outputs lie at -1, 0, 1 and 2. The first uses x row 1 only and the last row
  // 0 only, so the block has no row to handle in common.
  Problem p;
  p.dims = 2;
  p.xs = {3, 2};
  p.ys = {3, 3};
  p.zs = {2, 4};
  p.xst = {1, 3};
  p.yst = {1, 3};
  p.zst = {1, 2};
  p.start = {-1, -1};
  p.dec = {1, 1};
  check_problem<double>(nuo_cc_direct_corr_d, false, p, g, "no common row");
  check_problem<float>(nuo_cc_direct_corr_s, false, p, g, "no common row s");
  // The kernel refuses one dimension and writes nothing.
  double z = 5;
  const int32_t one[1] = {1};
  double v = 1;
  // The entries accept two to seven dimensions, but the kernel is called directly here and must do
  // its own check.
  EXPECT_EQ(nuo_cc_direct_kernel_d(1, &v, one, one, &v, one, one, &z, one, one, one, one), -2301);
  EXPECT_EQ(z, 5.0);
}

// ---- inner sums ------------------------------------------------------------------

// Models of the orders, written from the documented combination rules.
double model_d(const std::vector<double> &a, const std::vector<double> &b, int n, int rows, double s = 0) {
  // The total s carries over from row to row, entering the first lane of the next row's block, so
  // rows cannot be summed separately and added afterwards.
  for (int r = 0; r < rows; ++r) {
    const double *pa = a.data() + r * n, *pb = b.data() + r * n;
    // Elements covered by blocks of 16; the rest are added one by one. For n = 33 that is 32 and a
    // remainder of 1, and for n = 15 no block is formed.
    const int m = n >= 5 ? n / 16 * 16 : 0;
    if (m) {
      double P[8][2] = {};
      P[0][0] = s;
      for (int q = 0; q < m; q += 16)
        for (int k = 0; k < 8; ++k)
          for (int l = 0; l < 2; ++l) P[k][l] = P[k][l] + pa[q + 2 * k + l] * pb[q + 2 * k + l];
      double T[2];
      // Eight pairs of lanes are folded as a balanced tree, and the two lanes are joined last. A
      // plain loop over the lanes would round differently.
      for (int l = 0; l < 2; ++l)
        T[l] = ((P[0][l] + P[1][l]) + (P[2][l] + P[3][l])) + ((P[4][l] + P[5][l]) + (P[6][l] + P[7][l]));
      s = T[0] + T[1];
    }
    for (int j = m; j < n; ++j) s = s + pa[j] * pb[j];
  }
  return s;
}

double naive(const std::vector<double> &a, const std::vector<double> &b, int n) {
  double s = 0;
  for (int j = 0; j < n; ++j) s += a[size_t(j)] * b[size_t(j)];
  return s;
}

// Cancellation data: huge terms that cancel, so the order decides the result.
std::vector<double> cancel_data(int n, int seed) {
  std::mt19937 g{unsigned(seed)};
  std::vector<double> v(static_cast<size_t>(n));
  // Both factors are huge at the same indices, so products reach about 1e32, where doubles lie
  // 2^54 apart. The other products are at most 49 and vanish whenever they are added to such a
  // sum.
  for (int i = 0; i < n; ++i) v[size_t(i)] = (i % 3 == 0 ? 1e16 : 1.0) * ((g() % 2) ? 1 : -1) + double(g() % 7);
  return v;
}

TEST(DirectDots, DoubleThresholds) {
  // Just below one block of 16, exactly one, one with a remainder, and two with a remainder.
  for (int n : {15, 16, 17, 33}) {
    const std::vector<double> a = cancel_data(2 * n, n), b = cancel_data(2 * n, n + 1);
    const int32_t unit[2] = {1, n};
    // The extent holds last indices, not counts: {n - 1, 0} is one row of n elements and {n - 1,
    // 1} is two.
    const nuo_cc_dot_extent e1{n - 1, 0}, e2{n - 1, 1};
    EXPECT_EQ(nuo::cc::nuo_cc_direct_dot_d(a.data(), unit, b.data(), unit, &e1), model_d(a, b, n, 1)) << n;
    EXPECT_EQ(nuo::cc::nuo_cc_direct_dot_d(a.data(), unit, b.data(), unit, &e2), model_d(a, b, n, 2)) << n;
    // Strided form (steps 1 and 2) equals the dense copies.
    std::vector<double> b2(size_t(4 * n));
    // The same values are placed two apart, so the dense model remains the expected result for the
    // strided call.
    for (int i = 0; i < 2 * n; ++i) b2[size_t(2 * i)] = b[size_t(i)];
    const int32_t st2[2] = {2, 2 * n};
    EXPECT_EQ(nuo::cc::nuo_cc_direct_dot_d(a.data(), unit, b2.data(), st2, &e2), model_d(a, b, n, 2)) << n;
  }
  // The thresholds are visible: 16 is not the plain left-to-right sum here.
  const std::vector<double> a = cancel_data(16, 3), b = cancel_data(16, 4);
  const int32_t unit[2] = {1, 16};
  const nuo_cc_dot_extent e{15, 0};
  const double got = nuo::cc::nuo_cc_direct_dot_d(a.data(), unit, b.data(), unit, &e);
  EXPECT_EQ(got, model_d(a, b, 16, 1));
  // A last row of -1 means no rows. The sum is 0 and the null pointers are not read.
  const nuo_cc_dot_extent none{3, -1};
  EXPECT_EQ(nuo::cc::nuo_cc_direct_dot_d(nullptr, unit, nullptr, unit, &none), 0.0);
  (void)naive;
}

float model_s_unit(const std::vector<float> &a, const std::vector<float> &b, int n) {
  float s = 0;
  // Up to four elements are added in order. Longer runs go through blocks of 32, then groups of
  // four, then singles: 37 splits into 32 + 4 + 1, and 31 into 28 + 3.
  if (n <= 4) {
    for (int j = 0; j < n; ++j) s = s + a[size_t(j)] * b[size_t(j)];
    return s;
  }
  const int m = n / 32 * 32;
  if (m) {
    float P[8][4] = {};
    P[0][0] = s;
    for (int q = 0; q < m; q += 32)
      for (int k = 0; k < 8; ++k)
        for (int l = 0; l < 4; ++l) P[k][l] = P[k][l] + a[size_t(q + 4 * k + l)] * b[size_t(q + 4 * k + l)];
    float T[4];
    for (int l = 0; l < 4; ++l)
      T[l] = ((P[0][l] + P[1][l]) + (P[2][l] + P[3][l])) + ((P[4][l] + P[5][l]) + (P[6][l] + P[7][l]));
    s = (T[0] + T[2]) + (T[1] + T[3]);
  }
  int j = m;
  if (n - m >= 4) {
    // The block total enters lane 0 of the groups of four, so it is rounded together with that
    // lane and not added at the end.
    float Q[4] = {s, 0, 0, 0};
    for (; j + 4 <= n; j += 4)
      for (int l = 0; l < 4; ++l) Q[l] = Q[l] + a[size_t(j + l)] * b[size_t(j + l)];
    s = (Q[0] + Q[2]) + (Q[1] + Q[3]);
  }
  for (; j < n; ++j) s = s + a[size_t(j)] * b[size_t(j)];
  return s;
}

// Without unit strides the order differs: eight separate sums over blocks of 8, joined from left
// to right, then the remainder. The same data may therefore give a different result than
// model_s_unit.
float model_s_strided(const std::vector<float> &a, const std::vector<float> &b, int n) {
  float s = 0;
  const int m = n >= 5 ? n / 8 * 8 : 0;
  if (m) {
    float S[8] = {};
    for (int q = 0; q < m; q += 8)
      for (int k = 0; k < 8; ++k) S[k] = S[k] + a[size_t(q + k)] * b[size_t(q + k)];
    s = ((((((S[0] + S[1]) + S[2]) + S[3]) + S[4]) + S[5]) + S[6]) + S[7];
  }
  for (int j = m; j < n; ++j) s = s + a[size_t(j)] * b[size_t(j)];
  return s;
}

std::vector<float> cancel_f(int n, int seed) {
  std::mt19937 g{unsigned(seed)};
  std::vector<float> v(static_cast<size_t>(n));
  // Large products are about 1e14, where floats lie 2^23 apart, so the small products of at most
  // 49 disappear and the order shows in the result.
  for (int i = 0; i < n; ++i) v[size_t(i)] = (i % 3 == 0 ? 1e7f : 1.0f) * ((g() % 2) ? 1.f : -1.f) + float(g() % 7);
  return v;
}

TEST(DirectDots, SingleThresholds) {
  // The first three lengths surround the block of 8 in the strided form, the last three the block
  // of 32 in the unit form.
  for (int n : {7, 8, 9, 31, 32, 37}) {
    const std::vector<float> a = cancel_f(n, n), b = cancel_f(n, n + 5);
    const int32_t unit[2] = {1, n};
    const nuo_cc_dot_extent e{n - 1, 0};
    EXPECT_EQ(nuo::cc::nuo_cc_direct_dot_s(a.data(), unit, b.data(), unit, &e), model_s_unit(a, b, n)) << n;
    std::vector<float> b3(size_t(3 * n));
    for (int i = 0; i < n; ++i) b3[size_t(3 * i)] = b[size_t(i)];
    const int32_t st3[2] = {3, 3 * n};
    EXPECT_EQ(nuo::cc::nuo_cc_direct_dot_s(a.data(), unit, b3.data(), st3, &e), model_s_strided(a, b, n)) << n;
  }
}

TEST(DirectDots, ComplexOrders) {
  // z: four complex partial sums over blocks of four.
  std::mt19937 g(3);
  // Nine elements make two blocks of four and one left over, so both the block sums and the tail
  // are covered.
  std::vector<nuo_complex16> a(9), b(9);
  for (int i = 0; i < 9; ++i) {
    a[size_t(i)] = {(i % 2 ? 1e16 : 1.0) * (g() % 2 ? 1 : -1), double(g() % 5)};
    b[size_t(i)] = {double(g() % 5) + 1, (i % 3 ? 1e16 : 3.0)};
  }
  auto pr = [](nuo_complex16 x, nuo_complex16 y) {
    return cx<double>{x.real * y.real - x.imag * y.imag, x.real * y.imag + x.imag * y.real};
  };
  cx<double> C[4] = {};
  for (int q = 0; q < 8; q += 4)
    for (int k = 0; k < 4; ++k) {
      const cx<double> p = pr(a[size_t(q + k)], b[size_t(q + k)]);
      C[k].re = C[k].re + p.re;
      C[k].im = C[k].im + p.im;
    }
  // The four partial sums are joined left to right, separately for the real and imaginary parts,
  // before the ninth product is added.
  cx<double> want{((C[0].re + C[1].re) + C[2].re) + C[3].re, ((C[0].im + C[1].im) + C[2].im) + C[3].im};
  const cx<double> p8 = pr(a[8], b[8]);
  want.re = want.re + p8.re;
  want.im = want.im + p8.im;
  const int32_t unit[2] = {1, 9};
  const nuo_cc_dot_extent e{8, 0};
  const cx<double> got = nuo::cc::nuo_cc_direct_dot_z(a.data(), unit, b.data(), unit, &e);
  EXPECT_EQ(got.re, want.re);
  EXPECT_EQ(got.im, want.im);
  // (1 + 2i)(3 + 4i) = -5 + 10i.
  const nuo_complex16 u{1, 2}, v{3, 4};
  const nuo_cc_dot_extent one{0, 0};
  const cx<double> w = nuo::cc::nuo_cc_direct_dot_z(&u, unit, &v, unit, &one);
  EXPECT_EQ(w.re, -5.0);
  EXPECT_EQ(w.im, 10.0);

  // c, strided run of four: (p0 + p2) + (p1 + p3).
  std::vector<nuo_complex8> ca(8), cb(8);
  // At 1e8 floats are 8 apart, so adding 1 to big changes nothing; only the pairing decides which
  // ones survive.
  const float big = 1e8f;
  ca[0] = {big, 0};
  ca[2] = {1, 0};
  ca[4] = {-big, 0};
  ca[6] = {1, 0};
  for (int i = 0; i < 8; i += 2) cb[size_t(i)] = {1, 0};
  const int32_t st2[2] = {2, 8};
  const nuo_cc_dot_extent four{3, 0};
  const cx<float> c4 = nuo::cc::nuo_cc_direct_dot_c(ca.data(), st2, cb.data(), st2, &four);
  EXPECT_EQ(c4.re, (big + -big) + (1.f + 1.f));  // 2, where left to right would give 0 or 1
  // Unit-stride four: one after another.
  std::vector<nuo_complex8> da{{big, 0}, {1, 0}, {-big, 0}, {1, 0}}, db(4, nuo_complex8{1, 0});
  const int32_t u2[2] = {1, 4};
  const cx<float> d4 = nuo::cc::nuo_cc_direct_dot_c(da.data(), u2, db.data(), u2, &four);
  // The same four values stored densely give 1, because the first 1 is lost in big. The strided
  // call above gives 2.
  EXPECT_EQ(d4.re, ((big + 1.f) + -big) + 1.f);
}

TEST(DirectDots, SdPairsAndRunningSumAcrossRows) {
  // sd, n = 7: pairs into two lanes starting (s, 0), then the odd last.
  std::vector<float> a{1e8f, 1, -1e8f, 1, 3, 5, 7}, b(7, 1.f);
  const int32_t unit[2] = {1, 7};
  const nuo_cc_dot_extent e{6, 0};
  double V0 = 0, V1 = 0;
  for (int t = 0; t < 3; ++t) {
    V0 = V0 + double(a[size_t(2 * t)]);
    V1 = V1 + double(a[size_t(2 * t + 1)]);
  }
  const double want = (V0 + V1) + 7.0;
  EXPECT_EQ(nuo::cc::nuo_cc_direct_dot_sd(a.data(), unit, b.data(), unit, &e), want);
  // Running sum across rows: second row's block starts from the first row's total.
  const std::vector<double> x = cancel_data(32, 8), y = cancel_data(32, 9);
  const int32_t u16[2] = {1, 16};
  const nuo_cc_dot_extent two{15, 1};
  EXPECT_EQ(nuo::cc::nuo_cc_direct_dot_d(x.data(), u16, y.data(), u16, &two), model_d(x, y, 16, 2));
}

}  // namespace

namespace {

// The common rows of a block run side by side for neighbouring outputs when
// dimension 0 has unit strides; the bits must equal the one-output road that
// a non-unit x stride takes. Double: edges too (its inner sum has one order in
// both forms). Single: a problem without edge rows.
template <class T>
void roads_agree(Entry<T> f, std::vector<int32_t> xs, std::vector<int32_t> ys, std::vector<int32_t> start,
                 std::vector<int32_t> zs) {
  std::mt19937 g(77);
  const int dims = int(xs.size());
  const size_t D = static_cast<size_t>(dims);
  std::vector<int32_t> dense(D), wide(D), yst(D), zst(D), dec(D, 1);
  int32_t a = 1, b = 1, c = 1;
  for (int d = 0; d < dims; ++d) {
    dense[size_t(d)] = a;
    // The wide strides are twice the dense ones throughout, {2, 18} against {1, 9} for extents 9
    // and 5. Only the spacing of x changes, not its shape.
    wide[size_t(d)] = d == 0 ? 2 : 2 * a;
    yst[size_t(d)] = b;
    zst[size_t(d)] = c;
    a *= xs[size_t(d)];
    b *= ys[size_t(d)];
    c *= zs[size_t(d)];
  }
  Arr<T> xd(dims, xs, dense, T(0)), xw(dims, xs, wide, T(0)), y(dims, ys, yst, T(0));
  Arr<T> z1(dims, zs, zst, T(0)), z2(dims, zs, zst, T(0));
  xd.fill_real(g);
  y.fill_real(g);
  for (int64_t l = 0; l < xd.count(); ++l) {
    int64_t i[7];
    xd.index(l, i);
    // Copied by index and not by storage position, since the two layouts differ; both calls must
    // see identical elements.
    xw.at(i) = xd.at(i);
  }
  ASSERT_EQ(f(dims, xd.mem.data(), xs.data(), dense.data(), y.mem.data(), ys.data(), yst.data(), z1.mem.data(),
              zs.data(), zst.data(), start.data(), dec.data()), 0);
  ASSERT_EQ(f(dims, xw.mem.data(), xs.data(), wide.data(), y.mem.data(), ys.data(), yst.data(), z2.mem.data(),
              zs.data(), zst.data(), start.data(), dec.data()), 0);
  // z is packed densely, so comparing its storage compares precisely the outputs.
  for (size_t i = 0; i < z1.mem.size(); ++i) ASSERT_TRUE(same_bits(z1.mem[i], z2.mem[i])) << i;
}

TEST(DirectNd, VectorRoadEqualsScalarRoad) {
  // Full correlation: blocks with edge rows, outputs at the dimension-0 edges.
  roads_agree<double>(nuo_cc_direct_corr_d, {9, 5}, {40, 23}, {-8, -4}, {48, 27});
  // These counts again cover the full range, 7 + 21 - 1 = 27, 3 + 10 - 1 = 12 and 2 + 3 - 1 = 4.
  roads_agree<double>(nuo_cc_direct_corr_d, {7, 3, 2}, {21, 10, 3}, {-6, -2, -1}, {27, 12, 4});
  roads_agree<double>(nuo_cc_direct_conv_d, {9, 5}, {40, 23}, {0, 0}, {48, 27});
  // Single: dimension 1 without edge rows.
  roads_agree<float>(nuo_cc_direct_corr_s, {9, 3}, {40, 20}, {-8, 0}, {48, 8});
  // The last output in dimension 1 is 15, and 15 + 2 = 17 is still inside the 20 rows of y, so no
  // edge rows arise. They must be avoided in single because the unit and strided inner sums add in
  // different orders.
  roads_agree<float>(nuo_cc_direct_corr_s, {33, 3}, {70, 20}, {-32, 0}, {102, 16});
}

}  // namespace
