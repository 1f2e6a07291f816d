// Per-vector loops, second-dimension passes and the single-precision batched
// loops with the fake transform: results against naive loops, group sizes
// chosen from the shape, failures and missing buffers.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "../movement/fake_transform.h"
#include "dft/passes/passes.h"
#include "service/test_hooks.h"

namespace {

// Drives each vector loop, second-dimension pass and batched loop with a fake transform and
// demands exact equality with an array built by a plain gather, transform and scatter. A Recorder
// travels through the loop as the user word and collects every call's input address; slots and
// largest_group turn those addresses into buffer positions, which reveal how vectors were grouped.
// Where a loop consults size_limit, g_limit must be set before the call, since the fake service
// only returns that variable. Statuses start at -1, so a loop that never writes its status fails
// the check for 0.
nuo_dft_descriptor make_rec(int64_t n) {
  nuo_dft_descriptor d{};
  d.length = n;
  d.placement = NUO_DFT_INPLACE;
  d.packed_format = NUO_DFT_PACK_55;
  d.domain = NUO_DFT_COMPLEX;
  d.rank = 1;
  return d;
}

// Kept at namespace scope so that fake_limit, which has no state of its own and ignores its
// argument, can report a limit that changes from case to case.
int64_t g_limit = 0;
int64_t fake_limit(int64_t) { return g_limit; }

// Turns call addresses into slot numbers, counted from the lowest address in units of pitch_bytes:
// with a pitch of 64, addresses b, b + 64 and b + 128 give 0, 1, 2. The numbers mean buffer slots
// only if the vectors lie pitch_bytes apart in one buffer. A number falling back to 0 marks a new
// group reusing that buffer. No calls gives an empty result, because the first call supplies the
// starting base.
std::vector<int64_t> slots(const Recorder &r, int64_t pitch_bytes) {
  std::vector<int64_t> out;
  if (r.calls.empty()) return out;
  const char *base = static_cast<const char *>(r.calls[0].in);
  for (const auto &c : r.calls) base = std::min(base, static_cast<const char *>(c.in));
  for (const auto &c : r.calls) out.push_back((static_cast<const char *>(c.in) - base) / pitch_bytes);
  return out;
}
// The highest slot used plus one, so shorter tail groups do not lower the answer; 0 when nothing
// was called.
int64_t largest_group(const Recorder &r, int64_t pitch_bytes) {
  int64_t g = 0;
  for (int64_t s : slots(r, pitch_bytes)) g = std::max(g, s + 1);
  return g;
}

// Complex vectors in place: vector v element i at v*dist + i*s.
template <class R>
std::vector<R> naive_ip(std::vector<R> data, int64_t n, int64_t s, int64_t dist, int64_t upto, int64_t base = 0) {
  // The data parameter is a private copy, so the caller's array stays as the untouched input for
  // the loop under test.
  std::vector<R> v(2 * n);
  // Vectors from upto onwards keep their input values, which lets the failure test describe a
  // batch that stopped early.
  for (int64_t j = 0; j < upto; ++j) {
    for (int64_t i = 0; i < n; ++i)
      for (int u = 0; u < 2; ++u) v[2 * i + u] = data[2 * (base + j * dist + i * s) + u];
    // Input and output may be the same array here because the fake builds its result in a
    // temporary first; element k needs x[n-1-k], which a direct in-place write would already have
    // replaced.
    fake_complex_math<R>(v.data(), v.data(), n);
    for (int64_t i = 0; i < n; ++i)
      for (int u = 0; u < 2; ++u) data[2 * (base + j * dist + i * s) + u] = v[2 * i + u];
  }
  return data;
}

TEST(VectorLoops, ComplexInPlaceDirectAndBuffered) {
  struct Case {
    int64_t n, s, dist, count;
  };
  // In order: unit stride; an empty batch, which must leave the data alone and still report 0;
  // nine interleaved columns, vector v element i at v + 9i; twenty columns, more than one group of
  // 8; and a negative stride.
  const Case cases[] = {{5, 1, 5, 7}, {5, 1, 6, 0}, {4, 9, 1, 9}, {3, 20, 1, 20}, {6, -2, 13, 5}};
  for (const Case &c : cases) {
    std::vector<double> zd(2 * 400);
    std::vector<float> cd(2 * 400);
    // Values stay at or below 508, so every result is a small integer exact in float as well as
    // double, and the comparisons can use plain equality.
    for (size_t i = 0; i < zd.size(); ++i) zd[i] = cd[i] = float(i % 509);
    // A negative stride walks below the start: with s = -2 and n = 6 the first vector covers
    // elements 50 down to 40, so the start is moved up to stay inside the array.
    const int64_t base = c.s < 0 ? 50 : 0;
    nuo_dft_descriptor rec = make_rec(c.n);
    Recorder r;
    int32_t st = -1;
    auto wz = naive_ip<double>(zd, c.n, c.s, c.dist, c.count, base);
    nuo_dft_vec_loop_ip_z(zd.data() + 2 * base, &c.s, &c.dist, &c.count, fake_fn<double, 0>, &rec, &st, &r);
    EXPECT_EQ(0, st);
    EXPECT_EQ(wz, zd);
    auto wc = naive_ip<float>(cd, c.n, c.s, c.dist, c.count, base);
    st = -1;
    nuo_dft_vec_loop_ip_c(cd.data() + 2 * base, &c.s, &c.dist, &c.count, fake_fn<float, 0>, &rec, &st, &r);
    EXPECT_EQ(0, st);
    EXPECT_EQ(wc, cd);
  }
}

TEST(VectorLoops, ComplexInPlaceGroupsOfEightThenSingles) {
  const int64_t n = 3, s = 40, dist = 1;
  nuo_dft_descriptor rec = make_rec(n);
  std::vector<float> data(2 * 200, 1.0f);
  const int64_t ld_bytes = 8 * 8;  // columns of n rounded up to 8 items
  for (int64_t count : {20, 5}) {
    Recorder r;
    int32_t st = -1;
    nuo_dft_vec_loop_ip_c(data.data(), &s, &dist, &count, fake_fn<float, 0>, &rec, &st, &r);
    EXPECT_EQ(0, st);
    // Twenty columns make two full groups of 8, then four singles that each reuse slot 0. Five
    // columns are less than one full group, yet they are gathered together, in slots 0 to 4.
    std::vector<int64_t> want;
    if (count == 20)
      want = {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7, 0, 0, 0, 0};
    else
      want = {0, 1, 2, 3, 4};
    EXPECT_EQ(want, slots(r, ld_bytes)) << count;
  }
}

TEST(VectorLoops, FailuresAndStatuses) {
  const int64_t n = 4, dist = 4, count = 10;
  nuo_dft_descriptor rec = make_rec(n);
  // Buffered: vectors before the failing one transformed, the rest unchanged.
  {
    std::vector<double> data(2 * 100);
    for (size_t i = 0; i < data.size(); ++i) data[i] = double(i);
    const int64_t d2 = 1, stride = 10;
    // The call index is zero-based, so fail_at = 3 lets vectors 0, 1 and 2 finish. The fake
    // returns before writing on the failing call, and vectors 3 to 9 must keep their input, hence
    // a naive run over the first three.
    auto want = naive_ip<double>(data, n, stride, d2, 3);
    Recorder r;
    r.fail_at = 3;
    r.fail_status = 8;
    int32_t st = -1;
    nuo_dft_vec_loop_ip_z(data.data(), &stride, &d2, &count, fake_fn<double, 0>, &rec, &st, &r);
    EXPECT_EQ(8, st);
    EXPECT_EQ(want, data);
  }
  // Unit stride, complex single: every vector is still transformed, and the
  // first failure (not the last call's success) is the status.
  {
    std::vector<float> data(2 * 100);
    for (size_t i = 0; i < data.size(); ++i) data[i] = float(i);
    const int64_t s = 1;
    Recorder r;
    r.fail_at = 2;
    r.fail_status = 6;
    int32_t st = -1;
    nuo_dft_vec_loop_ip_c(data.data(), &s, &dist, &count, fake_fn<float, 0>, &rec, &st, &r);
    EXPECT_EQ(6, st);
    EXPECT_EQ(size_t(count), r.calls.size());
  }
  // No buffer for a strided loop: status 1, nothing called.
  {
    NuoTestHooksReset reset;
    std::vector<double> data(2 * 100, 1.0);
    // Stride 3 forces the path that needs a buffer. With a count of zero the status is still 1, so
    // a failed allocation is reported even when there would be no vectors to transform.
    const int64_t s = 3, zero = 0;
    Recorder r;
    int32_t st = -1;
    nuo_test_alloc_fail(0, -1);
    nuo_dft_vec_loop_ip_z(data.data(), &s, &dist, &zero, fake_fn<double, 0>, &rec, &st, &r);
    EXPECT_EQ(1, st);
    nuo_dft_vec_loop_ip_d(data.data(), &s, &dist, &count, fake_fn<double, 3>, &rec, &st, &r);
    EXPECT_EQ(1, st);
    EXPECT_TRUE(r.calls.empty());
  }
}

// Real in-place loops read and write their own lengths (n + 2 for format 54).
TEST(VectorLoops, RealInPlaceLengths) {
  // Vector j holds elements j + 3i, so the three vectors interleave without sharing any. A loop
  // that writes too many or too few items therefore changes a place the comparison covers.
  const int64_t n = 4, s = 3, dist = 1, count = 3;
  for (uint32_t format : {NUO_DFT_PACK_54, NUO_DFT_PACK_55}) {
    nuo_dft_descriptor rec = make_rec(n);
    rec.packed_format = format;
    const int64_t m = format == NUO_DFT_PACK_54 ? n + 2 : n;
    struct Case {
      void (*fn)(void *, const int64_t *, const int64_t *, const int64_t *, nuo_dft_vector_fn, nuo_dft_descriptor *,
                 int32_t *, void *);
      int64_t rd, wr;
      bool single;
    };
    // Each row gives the lengths read and written. For n = 4 in format 54, the r2c loops read 4
    // and write 6, while the c2r loop and ip_d read 6 and write 4; ip_d2 and r_ip_s stay at 4 both
    // ways. In format 55 all the lengths are 4.
    const Case cases[] = {{nuo_dft_vec_loop_ip_d, m, n, false},     {nuo_dft_vec_loop_ip_d2, n, n, false},
                          {nuo_dft_vec_loop_r2c_ip_d, n, m, false}, {nuo_dft_vec_loop_r2c_ip_s, n, m, true},
                          {nuo_dft_vec_loop_c2r_ip_s, m, n, true},  {nuo_dft_vec_loop_r_ip_s, n, n, true}};
    for (const Case &c : cases) {
      std::vector<double> dd(64);
      std::vector<float> df(64);
      for (int i = 0; i < 64; ++i) dd[i] = df[i] = float(i);
      std::vector<double> wd = dd;
      std::vector<float> wf = df;
      for (int64_t j = 0; j < count; ++j) {
        // Sized for both lengths together, because the same array is the source and the
        // destination and either one can be the longer.
        std::vector<double> v(c.wr + c.rd);
        for (int64_t i = 0; i < c.rd; ++i) v[i] = dd[j * dist + i * s];
        fake_real_math<double>(v.data(), v.data(), c.rd, c.wr);
        for (int64_t i = 0; i < c.wr; ++i) {
          wd[j * dist + i * s] = v[i];
          wf[j * dist + i * s] = float(v[i]);
        }
      }
      Recorder r;
      // The real fake takes its lengths from the recorder, not from the record: one length field
      // could not describe a transform that reads 4 values and writes 6.
      r.real_in = c.rd;
      r.real_out = c.wr;
      int32_t st = -1;
      if (c.single) {
        c.fn(df.data(), &s, &dist, &count, fake_fn<float, 3>, &rec, &st, &r);
        EXPECT_EQ(wf, df);
      } else {
        c.fn(dd.data(), &s, &dist, &count, fake_fn<double, 3>, &rec, &st, &r);
        EXPECT_EQ(wd, dd);
      }
      EXPECT_EQ(0, st);
    }
  }
}

TEST(VectorLoops, RealToHalfSpectrumBranches) {
  nuo_dft_service_table services{};
  services.size_limit = fake_limit;
  // G is the half-spectrum size, 8 / 2 + 1 = 5 complex outputs per vector of 8 reals.
  const int64_t n = 8, G = 5, count = 3;
  nuo_dft_descriptor next = make_rec(16), rec = make_rec(n);
  rec.next_record = &next;
  rec.services = &services;
  struct Case {
    int64_t is, id, os, od, limit;
  };
  // Direct, gathered into the output, and buffered (strided output or big plane).
  const Case cases[] = {{1, 8, 1, 5, 1 << 30}, {2, 17, 1, 6, 1 << 30}, {1, 8, 3, 1, 1 << 30}, {1, 8, 1, 5, 64}};
  // The first and last cases have identical strides and differ only in the limit, so the last one
  // shows that the limit alone can change the path. In the second, output distance 6 leaves one
  // complex item between results of 5, and in the third, stride 3 with distance 1 interleaves the
  // three results.
  for (const Case &c : cases) {
    g_limit = c.limit;
    std::vector<double> in(200), out(300, -1.0);
    for (size_t i = 0; i < in.size(); ++i) in[i] = double(i);
    std::vector<double> want = out;
    for (int64_t j = 0; j < count; ++j) {
      // Ten reals, enough for the 8 gathered inputs and then for the 5 complex results that
      // overwrite them.
      std::vector<double> v(2 * G);
      for (int64_t i = 0; i < n; ++i) v[i] = in[j * c.id + i * c.is];
      fake_r2c_math<double>(v.data(), v.data(), n);
      for (int64_t k = 0; k < G; ++k)
        for (int u = 0; u < 2; ++u) want[2 * (j * c.od + k * c.os) + u] = v[2 * k + u];
    }
    Recorder r;
    int32_t st = -1;
    std::vector<double> in_copy = in;
    nuo_dft_vec_loop_r2c_d(in.data(), out.data(), &c.is, &c.id, &c.os, &c.od, &count, fake_fn<double, 1>, &rec, &st,
                           &r);
    EXPECT_EQ(0, st);
    // An out-of-place loop must not use its input as scratch space, whichever branch it takes.
    EXPECT_EQ(in_copy, in);
    // The gathered-into-output branch leaves the gathered reals beyond the
    // complex result only where the result does not reach; compare the result.
    for (int64_t j = 0; j < count; ++j)
      for (int64_t k = 0; k < G; ++k)
        for (int u = 0; u < 2; ++u) EXPECT_EQ(want[2 * (j * c.od + k * c.os) + u], out[2 * (j * c.od + k * c.os) + u]);
    // The single-precision run reuses the double expectation: the values are small multiples of
    // one half, so the conversion loses nothing.
    std::vector<float> fin(in.begin(), in.end()), fout(300, -1.0f);
    nuo_dft_vec_loop_r2c_s(fin.data(), fout.data(), &c.is, &c.id, &c.os, &c.od, &count, fake_fn<float, 1>, &rec, &st,
                           &r);
    EXPECT_EQ(0, st);
    for (int64_t j = 0; j < count; ++j)
      for (int64_t k = 0; k < G; ++k)
        for (int u = 0; u < 2; ++u)
          EXPECT_EQ(float(want[2 * (j * c.od + k * c.os) + u]), fout[2 * (j * c.od + k * c.os) + u]);
  }
}

// ---- Group sizes chosen from the shape ------------------------------------------------

TEST(SecondDimension, GroupExponentOfTheComplexColumnPass) {
  struct Case {
    int64_t n0, n1;
    bool in_place;
    uint32_t domain;
    int64_t count, group;
  };
  // P is n0 * n1. The two 256 by 512 cases differ only in placement, and that alone moves the
  // group from 16 to 8. The real cases show the column count and length mattering instead: length
  // 16 gives 8 for 100 columns but 16 for 40000, and length 64 gives 16 already at 100.
  const Case cases[] = {
      {512, 1024, true, NUO_DFT_COMPLEX, 20, 16},  // P = 2^19
      {2048, 2048, true, NUO_DFT_COMPLEX, 20, 8},  // P = 2^22
      {1000, 4, true, NUO_DFT_COMPLEX, 20, 16},    // not a power of two
      {256, 512, false, NUO_DFT_COMPLEX, 20, 16},  // P = 2^17 not in place
      {256, 512, true, NUO_DFT_COMPLEX, 20, 8},    // P = 2^17 in place
      {4, 16, true, NUO_DFT_REAL, 100, 8},        {4, 16, true, NUO_DFT_REAL, 40000, 16},
      {4, 64, true, NUO_DFT_REAL, 100, 16},
  };
  for (const Case &c : cases) {
    // The columns have length n1 and are described by the second record; the first record supplies
    // n0, the domain and the placement, which influence the group size.
    nuo_dft_descriptor rec1 = make_rec(c.n1), d = make_rec(c.n0);
    d.next_record = &rec1;
    d.domain = c.domain;
    d.placement = c.in_place ? NUO_DFT_INPLACE : NUO_DFT_NOT_INPLACE;
    std::vector<float> data(2 * (c.count + (c.n1 - 1) * c.count) + 8, 0.5f);
    // Adjacent columns whose elements are count apart, so column v element i is at v + i * count
    // and the data is exactly n1 rows of count items.
    const int64_t dist = 1, s = c.count;
    Recorder r;
    int32_t st = -1;
    nuo_dft_col_pass_c(data.data(), &dist, &s, &c.count, fake_fn<float, 0>, &d, &st, &r);
    EXPECT_EQ(0, st);
    EXPECT_EQ(c.group, largest_group(r, c.n1 * 8)) << c.n0 << " " << c.n1 << " " << c.count;
    // The transform must receive the record of the second dimension; the first would make it run
    // at length n0 instead of n1.
    EXPECT_EQ(&rec1, r.calls.at(0).record);
  }
}

TEST(SecondDimension, PassAlongDimensionOneHalvesItsGroupBelowTheThreshold) {
  nuo_dft_service_table services{};
  services.size_limit = fake_limit;
  const int64_t n = 8, m = 4, count = 16, dist = 1, s = 16;
  nuo_dft_descriptor rec1 = make_rec(m), d = make_rec(n);
  d.next_record = &rec1;
  d.services = &services;
  // The plane takes 16 * 8 * 4 = 512 bytes, at 16 bytes per complex double. A limit of 513 exceeds
  // it and gives groups of 4; a limit of exactly 512 does not and gives 8, so the comparison is
  // strict.
  for (int64_t limit : {16 * n * m + 1, 16 * n * m}) {
    g_limit = limit;
    std::vector<double> data(2 * (count + (m - 1) * s));
    for (size_t i = 0; i < data.size(); ++i) data[i] = double(i);
    // Mind the argument order: naive_ip takes the stride before the distance, while the pass takes
    // the distance before the stride.
    auto want = naive_ip<double>(data, m, s, dist, count);
    Recorder r;
    int32_t st = -1;
    nuo_dft_dim2_pass_z(data.data(), &dist, &s, &count, fake_fn<double, 0>, &d, &st, &r);
    EXPECT_EQ(0, st);
    EXPECT_EQ(want, data);
    EXPECT_EQ(limit > 16 * n * m ? 4 : 8, largest_group(r, m * 16));
  }
  // Vectors not adjacent: one at a time.
  const int64_t far = m;
  std::vector<double> data(2 * (count * m));
  for (size_t i = 0; i < data.size(); ++i) data[i] = double(i);
  const int64_t one = 1;
  auto want = naive_ip<double>(data, m, one, far, count);
  Recorder r;
  int32_t st = -1;
  nuo_dft_dim2_pass_z(data.data(), &far, &one, &count, fake_fn<double, 0>, &d, &st, &r);
  EXPECT_EQ(0, st);
  EXPECT_EQ(want, data);
}

TEST(BatchedLoops, GroupExponentRuleAndResults) {
  struct Case {
    int64_t count, n, group;
  };
  // These cases bracket the rule: with 100 vectors the group grows from 8 to 16 between lengths 32
  // and 33, length 40 is not enough when there are only 63 vectors, and 40000 vectors get 16 even
  // at length 2.
  const Case cases[] = {{63, 40, 8}, {100, 32, 8}, {100, 33, 16}, {40000, 2, 16}, {13, 3, 8}};
  for (const Case &c : cases) {
    nuo_dft_descriptor d = make_rec(c.n);
    // This entry point receives only the count, so the stride and distance have to be set in the
    // descriptor.
    d.first_input_stride = c.count;
    d.input_distance = 1;
    std::vector<float> data(2 * c.count * c.n);
    for (size_t i = 0; i < data.size(); ++i) data[i] = float(i % 8191);
    auto want = naive_ip<float>(data, c.n, c.count, 1, c.count);
    Recorder r;
    ASSERT_EQ(0, nuo_dft_batch_loop_desc_c(&d, data.data(), fake_fn<float, 0>, c.count, &r));
    EXPECT_EQ(want, data);
    EXPECT_EQ(c.group, largest_group(r, c.n * 8)) << c.count << " " << c.n;
  }
  // Thirteen vectors in groups of 8: one group, then 4 and 1.
  nuo_dft_descriptor d = make_rec(2);
  std::vector<float> data(2 * 2 * 13, 1.0f);
  Recorder r;
  // Here the geometry is passed as arguments, and the 3 is the group exponent: 2^3 = 8 vectors per
  // group.
  ASSERT_EQ(0, nuo_dft_batch_loop_c(data.data(), 13, fake_fn<float, 0>, &d, 13, 1, nullptr, 3, &r));
  EXPECT_EQ((std::vector<int64_t>{0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 0}), slots(r, 2 * 8));
}

// The row loop writes its results at distance 1 with the output stride.
// Not-in-place vector loops: direct with unit strides, else through the buffer.
TEST(VectorLoops, ComplexOutOfPlace) {
  struct Case {
    int64_t n, is, id, os, od, count;
  };
  // In the second case the input vectors share elements (vector 0 element 1 and vector 3 element 0
  // are both item 3), which is allowed because input is only read. The third scatters with stride
  // 6 and distance 1, and the last has no vectors, so the output must keep its fill.
  const Case cases[] = {{4, 1, 5, 1, 4, 6}, {4, 3, 1, 1, 4, 6}, {5, 1, 5, 6, 1, 6}, {3, 2, 7, -1, 9, 0}};
  for (const Case &c : cases) {
    nuo_dft_descriptor rec = make_rec(c.n);
    std::vector<double> in(2 * 120), out(2 * 120, -1.0);
    for (size_t i = 0; i < in.size(); ++i) in[i] = double(i);
    const int64_t ob = 10;  // room before the output for a negative stride
    std::vector<double> want = out;
    for (int64_t j = 0; j < c.count; ++j) {
      std::vector<double> v(2 * c.n);
      for (int64_t i = 0; i < c.n; ++i)
        for (int u = 0; u < 2; ++u) v[2 * i + u] = in[2 * (j * c.id + i * c.is) + u];
      fake_complex_math<double>(v.data(), v.data(), c.n);
      for (int64_t i = 0; i < c.n; ++i)
        for (int u = 0; u < 2; ++u) want[2 * (ob + j * c.od + i * c.os) + u] = v[2 * i + u];
    }
    Recorder r;
    int32_t st = -1;
    nuo_dft_vec_loop_z(in.data(), out.data() + 2 * ob, &c.is, &c.id, &c.os, &c.od, &c.count, fake_fn<double, 0>, &rec,
                       &st, &r);
    EXPECT_EQ(0, st);
    // Whole arrays are compared, so a write into a gap between vectors or before the output start
    // shows up as a lost -1.
    EXPECT_EQ(want, out);
    std::vector<float> fin(in.begin(), in.end()), fout(out.size(), -1.0f);
    nuo_dft_vec_loop_c(fin.data(), fout.data() + 2 * ob, &c.is, &c.id, &c.os, &c.od, &c.count, fake_fn<float, 0>, &rec,
                       &st, &r);
    EXPECT_EQ(0, st);
    EXPECT_EQ(std::vector<float>(want.begin(), want.end()), fout);
  }
}

TEST(BatchedLoops, RowLoopAndOutOfPlaceLoop) {
  // The output stride equals the count, so result element i of vector j lands at j + 11i and the
  // eleven results interleave without gaps.
  const int64_t n = 3, count = 11, is = 2, id = 7, os = 11;
  nuo_dft_descriptor d = make_rec(n);
  std::vector<float> in(2 * 100), out(2 * 100, -1.0f);
  for (size_t i = 0; i < in.size(); ++i) in[i] = float(i);
  std::vector<float> want = out;
  for (int64_t j = 0; j < count; ++j) {
    std::vector<float> v(2 * n);
    for (int64_t i = 0; i < n; ++i)
      for (int u = 0; u < 2; ++u) v[2 * i + u] = in[2 * (j * id + i * is) + u];
    fake_complex_math<float>(v.data(), v.data(), n);
    for (int64_t i = 0; i < n; ++i)
      for (int u = 0; u < 2; ++u) want[2 * (j + i * os) + u] = v[2 * i + u];
  }
  Recorder r;
  ASSERT_EQ(0, nuo_dft_row_loop_c(in.data(), out.data(), is, os, fake_fn<float, 0>, &d, count, id, nullptr, 3, &r));
  EXPECT_EQ(want, out);
  std::vector<float> out2(2 * 100, -1.0f);
  ASSERT_EQ(
      0, nuo_dft_batch_loop_oop_c(in.data(), is, out2.data(), os, fake_fn<float, 0>, &d, count, id, 1, nullptr, 2, &r));
  // Both loops describe the same mapping, so one expected array serves them both; the second
  // writes to a fresh array so that nothing left by the first can hide an omission.
  EXPECT_EQ(want, out2);
}

// Complex-to-real rows in place: results of one piece would land on input of
// rows not yet gathered; every row is still transformed from its own input.
TEST(BatchedLoops, ComplexToRealRowsInPlace) {
  for (int64_t count : {3, 9, 70}) {
    // Input k of row v is a complex item at floats 2 * (v + k * s), while real output i goes to
    // float v + i * s. With count 3, output 1 of row 0 lands on float 3, the imaginary part of row
    // 1's first input, so storing row 0 before gathering row 1 would corrupt it.
    const int64_t n = 6, h = n / 2 + 1, s = count, e = 1;
    nuo_dft_descriptor d = make_rec(n);
    d.first_input_stride = s;
    d.input_distance = e;
    std::vector<float> data(2 * h * count + 8);
    for (size_t i = 0; i < data.size(); ++i) data[i] = float(i % 1021);
    // Starts as the input because the results fill only the first 6 * count floats; everything
    // after them, including the 8 spare floats, must keep its old value. Rows are gathered from
    // data, never from this copy.
    std::vector<float> want = data;
    for (int64_t v = 0; v < count; ++v) {
      std::vector<float> c(2 * h);
      for (int64_t k = 0; k < h; ++k)
        for (int u = 0; u < 2; ++u) c[2 * k + u] = data[2 * (v * e + k * s) + u];
      fake_c2r_math<float>(c.data(), c.data(), n);
      for (int64_t i = 0; i < n; ++i) want[v * e + i * s] = c[i];
    }
    Recorder r;
    ASSERT_EQ(0, nuo_dft_row_loop_c2r_s(&d, data.data(), nullptr, fake_fn<float, 2>, count, &r));
    EXPECT_EQ(want, data) << count;
  }
}

// Single-precision paired rows: the twin of the double paired-row writer,
// groups of 16, then 8, 4, 2 and 1.
TEST(BatchedLoops, PairedRowsSinglePrecision) {
  for (int shift : {0, 1}) {  // a source only 4-byte aligned takes the unaligned gathers
    // Output strides count floats, not complex items: a row of 23 pairs takes 46 floats and begins
    // at offset 2, which fits below the stride of 50, so rows do not collide.
    const int64_t n = 9, m = 3, count = 23, in_dist = 1, in_stride = 30, out_dist = 1, out_stride = 50;
    nuo_dft_descriptor child = make_rec(m), d = make_rec(n);
    d.next_record = &child;
    // The buffer holds 16 vectors of m complex items, just enough for the largest group.
    std::vector<float> in(2 * 200), out(300, -1.0f), buffer(2 * 16 * m);
    for (size_t i = 0; i < in.size(); ++i) in[i] = float(i);
    std::vector<float> want = out;
    // The two offsets use different units: first skips one complex item of input, ofirst skips two
    // floats of output.
    const int64_t first = 1, ofirst = 2;
    for (int64_t v = 0; v < count; ++v) {
      std::vector<float> x(2 * m);
      for (int64_t k = 0; k < m; ++k)
        for (int u = 0; u < 2; ++u) x[2 * k + u] = in[shift + 2 * (first + v + k * in_stride) + u];
      fake_complex_math<float>(x.data(), x.data(), m);
      for (int64_t k = 0; k < m; ++k)
        for (int u = 0; u < 2; ++u) want[ofirst + 2 * v + k * out_stride + u] = x[2 * k + u];
    }
    Recorder r;
    ASSERT_EQ(0, nuo_dft_run_multi_s(in.data() + shift, out.data(), &in_dist, &in_stride, &out_dist, &out_stride, &d,
                                     fake_fn<float, 0>, buffer.data(), &r, first, ofirst, count));
    EXPECT_EQ(want, out) << shift;
    std::vector<int64_t> s;
    for (int k = 0; k < 16; ++k) s.push_back(k);
    // After the group of 16, 7 vectors remain, too few for a group of 8, so they run as 4, 2 and
    // 1, each starting again at slot 0.
    for (int64_t k : {0, 1, 2, 3, 0, 1, 0}) s.push_back(k);
    EXPECT_EQ(s, slots(r, m * 8));
  }
}

// The grouped passes of real two-dimensional transforms hand the columns to
// the copy-transform-copy drivers with the strides of dimensions 0 and 1.
TEST(SecondDimension, RealColumnPasses) {
  const int64_t n0 = 7, n1 = 3, count = 3;
  // Selects the pass: 0 and 1 are double out of place, 2 and 5 single out of place, 3 and 4 in
  // place in double and single.
  for (int which = 0; which < 6; ++which) {
    nuo_dft_descriptor rec1 = make_rec(n1), d = make_rec(n0);
    d.next_record = &rec1;
    d.placement = NUO_DFT_NOT_INPLACE;
    d.first_input_stride = d.first_output_stride = 1;
    rec1.first_input_stride = rec1.first_output_stride = 20;
    std::vector<double> in(400), out(200, -1.0);
    for (size_t i = 0; i < in.size(); ++i) in[i] = double(i);
    std::vector<double> want = out;
    for (int64_t v = 0; v < count; ++v) {
      std::vector<double> x(2 * n1);
      // The multi-vector writer reads complex items (strides in complex items).
      const int64_t at = (which == 1 || which == 5) ? 2 * 20 : 20;
      // For vector 1 and i = 2, pass 1 reads doubles 82 and 83 where pass 0 reads 42 and 43; both
      // write to 42 and 43.
      for (int64_t i = 0; i < n1; ++i) {
        x[2 * i] = in[2 * v + i * at];
        x[2 * i + 1] = in[2 * v + 1 + i * at];
      }
      fake_complex_math<double>(x.data(), x.data(), n1);
      for (int64_t i = 0; i < n1; ++i) {
        want[2 * v + i * 20] = x[2 * i];
        want[2 * v + 1 + i * 20] = x[2 * i + 1];
      }
    }
    Recorder r;
    int32_t st = -1;
    if (which == 0) nuo_dft_group_pass_z(in.data(), out.data(), &count, fake_fn<double, 0>, &d, &st, &r);
    if (which == 1) nuo_dft_group_pass2_z(in.data(), out.data(), &count, fake_fn<double, 0>, &d, &st, &r);
    if (which == 2) {
      std::vector<float> fin(in.begin(), in.end()), fout(out.size(), -1.0f);
      nuo_dft_col_pass_real_s(fin.data(), fout.data(), &count, fake_fn<float, 0>, &d, &st, &r);
      out.assign(fout.begin(), fout.end());
    }
    if (which == 3 || which == 4) {
      // In place: the result replaces the input lines; untouched items keep theirs.
      std::vector<double> w2 = in;
      // The fill value can serve as the mark for unwritten items because no result equals -1: real
      // parts are 2x + 1 with x at least 0, and imaginary parts are an odd input minus 3, which is
      // even.
      for (size_t i = 0; i < want.size(); ++i)
        if (want[i] != -1.0) w2[i] = want[i];
      want = w2;
      const int64_t e0 = 1, e1 = 20;
      if (which == 3) {
        nuo_dft_col_pass_real_ip_d(in.data(), &e0, &e1, &count, fake_fn<double, 0>, &d, &st, &r);
        // Copied to out so that the in-place passes share the final comparison; both sides then
        // have the input's full length.
        out = in;
      } else {
        std::vector<float> f(in.begin(), in.end());
        nuo_dft_col_pass_real_ip_s(f.data(), &e0, &e1, &count, fake_fn<float, 0>, &d, &st, &r);
        out.assign(f.begin(), f.end());
      }
    }
    if (which == 5) {
      std::vector<float> fin(in.begin(), in.end()), fout(out.size(), -1.0f);
      nuo_dft_col_pass_real_multi_s(fin.data(), fout.data(), &count, fake_fn<float, 0>, &d, &st, &r);
      out.assign(fout.begin(), fout.end());
    }
    EXPECT_EQ(0, st);
    EXPECT_EQ(want, out) << which;
  }
}

}  // namespace
