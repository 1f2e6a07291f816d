// The apply-to-every-vector drivers and the chunk runners, with a fake
// transform: results against a naive per-vector loop, call order, group and
// rest sizes, failures and allocation failures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "dft/movement/drivers.h"
#include "dft/movement/group_road.h"
#include "fake_transform.h"
#include "service/test_hooks.h"

namespace {

// Complex double array with vector identities in the values: element i of
// vector v (wherever it lies) is (1000 v + i, -(1000 v + i) - 0.5); unused
// items hold a marker.
struct Layout {
  // There are count vectors of n elements; s is the step between neighbouring elements and e the
  // step between vectors, both in complex items and both possibly negative.
  int64_t n, count, s, e;
  int64_t lo = 0, hi = 0;  // item offsets touched
  // The offset v * e + i * s is linear in v and i, so its extremes lie at the four corners and no
  // full loop is needed. Must run before a ZArray is built from the layout. For count 0 the corner
  // v = -1 merely widens the range.
  void extent() {
    lo = hi = 0;
    for (int64_t v : {int64_t(0), count - 1})
      for (int64_t i : {int64_t(0), n - 1}) {
        lo = std::min(lo, v * e + i * s);
        hi = std::max(hi, v * e + i * s);
      }
  }
  int64_t at(int64_t v, int64_t i) const { return v * e + i * s; }
};

// Storage covers the layout's touched range plus pad marker items on both sides. Tests compare the
// whole vector a, so a stray write into a gap or the padding fails just like a wrong result.
struct ZArray {
  std::vector<double> a;
  // Index of the complex item at offset 0. For n = 3, count = 33, s = -2, e = 7 the offsets run
  // from -4 to 224, so base is 4 + 4 = 8 and offset -4 lands on item 4, right after the padding.
  int64_t base;
  ZArray(const Layout &l, int64_t pad = 4) : a(2 * (l.hi - l.lo + 1 + 2 * pad), -77.25), base(pad - l.lo) {}
  double *item(int64_t off) { return &a[2 * (base + off)]; }
  double *origin() { return item(0); }
  void fill(const Layout &l) {
    for (int64_t v = 0; v < l.count; ++v)
      for (int64_t i = 0; i < l.n; ++i) {
        item(l.at(v, i))[0] = 1000.0 * v + i;
        item(l.at(v, i))[1] = -(1000.0 * v + i) - 0.5;
      }
  }
};

// The expected output: every vector v < upto read from `in` with the input
// layout, transformed by the fake, written to `out` with the output layout.
void naive_complex(ZArray &in, const Layout &li, ZArray &out, const Layout &lo, int64_t upto) {
  std::vector<double> v(2 * li.n);
  // Reading from a copy keeps the reference right even if in and out are the same array, where an
  // early vector's result could cover a later vector's input.
  ZArray src = in;
  // Vectors from upto on are left as out already holds them, which lets a test describe a run that
  // stopped part way.
  for (int64_t j = 0; j < upto; ++j) {
    for (int64_t i = 0; i < li.n; ++i) {
      v[2 * i] = src.item(li.at(j, i))[0];
      v[2 * i + 1] = src.item(li.at(j, i))[1];
    }
    fake_complex_math<double>(v.data(), v.data(), li.n);
    for (int64_t i = 0; i < li.n; ++i) {
      out.item(lo.at(j, i))[0] = v[2 * i];
      out.item(lo.at(j, i))[1] = v[2 * i + 1];
    }
  }
}

// Slot index of every call, relative to the buffer start (slots of n items).
std::vector<int64_t> slots(const Recorder &r, int64_t pitch_bytes) {
  // Needs at least one recorded call, since at(0) throws on an empty list. The lowest input
  // address counts as slot 0, so the indices are right as long as the lowest slot was used at
  // least once.
  const char *base = static_cast<const char *>(r.calls.at(0).in);
  for (const auto &c : r.calls) base = std::min(base, static_cast<const char *>(c.in));
  std::vector<int64_t> out;
  for (const auto &c : r.calls) out.push_back((static_cast<const char *>(c.in) - base) / pitch_bytes);
  return out;
}

// Everything not set here is zero, strides and distances included, so a test of a
// descriptor-driven member must fill those in itself. All scales are 1 to keep scaling out of the
// results.
nuo_dft_descriptor make_desc(int64_t n) {
  nuo_dft_descriptor d{};
  d.length = n;
  d.placement = NUO_DFT_INPLACE;
  d.packed_format = NUO_DFT_PACK_54;
  d.forward_scale = d.backward_scale = 1.0;
  d.forward_scale_f = d.backward_scale_f = 1.0f;
  d.user_forward_scale = d.user_backward_scale = 1.0;
  return d;
}

TEST(ApplyVectors, InPlaceLayoutsMatchNaiveLoop) {
  struct Case {
    int64_t n, count, s, e;
    int32_t k;
  };
  // The cases cover contiguous vectors, interleaved ones (distance 1), negative strides and
  // distances, no vector at all, a single vector and single-element vectors. The last column is
  // the base-2 logarithm of the group size.
  const Case cases[] = {{5, 19, 1, 5, 3}, {5, 19, 19, 1, 3}, {4, 7, 7, 1, 3},  {3, 33, -2, 7, 2}, {6, 0, 1, 6, 3},
                        {2, 1, 1, 2, 0},  {7, 17, 17, 1, 2}, {1, 9, 1, -1, 3}, {9, 16, 16, 1, 3}, {8, 12, 1, -9, 2}};
  for (const Case &c : cases) {
    Layout l{c.n, c.count, c.s, c.e};
    l.extent();
    ZArray data(l);
    data.fill(l);
    ZArray want = data;
    naive_complex(data, l, want, l, c.count);
    nuo_dft_descriptor d = make_desc(c.n);
    Recorder rec;
    const int32_t st =
        nuo_dft_apply_vectors(data.origin(), c.s, fake_fn<double, 0>, &d, c.count, c.e, nullptr, c.k, &rec);
    EXPECT_EQ(0, st);
    EXPECT_EQ(want.a, data.a) << "n=" << c.n << " count=" << c.count << " s=" << c.s << " e=" << c.e;
    // One transform call per vector, and none for count 0; ASSERT rather than EXPECT because the
    // loop below pairs call j with vector j.
    ASSERT_EQ(size_t(std::max<int64_t>(c.count, 0)), rec.calls.size());
    for (size_t j = 0; j < rec.calls.size(); ++j) {
      EXPECT_EQ(rec.calls[j].in, rec.calls[j].out);  // always in place in the buffer
      EXPECT_EQ(&d, rec.calls[j].record);
      // The real part of element 0 of vector j is 1000 j, so the first value a call saw tells
      // which vector it was given.
      EXPECT_EQ(1000.0 * j, rec.calls[j].first);  // ascending vector order
    }
  }
}

TEST(ApplyVectors, GroupsThenDescendingPowersOfTwo) {
  struct Case {
    int64_t count;
    int32_t k;
    std::vector<int64_t> slots;
  };
  // With k = 3 a group is 8 vectors: 19 splits into 8 + 8 + 2 + 1, and each piece starts again at
  // slot 0 of the work buffer. Seven vectors never fill a group and go as 4 + 2 + 1.
  const Case cases[] = {
      {19, 3, {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 0}},
      {7, 3, {0, 1, 2, 3, 0, 1, 0}},
      {5, 0, {0, 0, 0, 0, 0}},
      {6, 2, {0, 1, 2, 3, 0, 1}},
  };
  for (const Case &c : cases) {
    const int64_t n = 3;
    Layout l{n, c.count, 1, n};
    l.extent();
    ZArray data(l);
    data.fill(l);
    nuo_dft_descriptor d = make_desc(n);
    Recorder rec;
    ASSERT_EQ(0, nuo_dft_apply_vectors(data.origin(), 1, fake_fn<double, 0>, &d, c.count, n, nullptr, c.k, &rec));
    EXPECT_EQ(c.slots, slots(rec, n * 16)) << c.count;
  }
}

TEST(ApplyVectors, FailureStopsBeforeTheGroupIsWrittenBack) {
  const int64_t n = 4, count = 20;
  Layout l{n, count, count, 1};
  l.extent();
  ZArray data(l);
  data.fill(l);
  ZArray want = data;
  // Calls 8 and 9 succeed before call 10 fails, yet their results must not show: they sit in the
  // work buffer, and a group is scattered back only after all its transforms have succeeded.
  naive_complex(data, l, want, l, 8);  // only the first group
  nuo_dft_descriptor d = make_desc(n);
  Recorder rec;
  rec.fail_at = 10;  // third vector of the second group
  rec.fail_status = 42;
  EXPECT_EQ(42, nuo_dft_apply_vectors(data.origin(), count, fake_fn<double, 0>, &d, count, 1, nullptr, 3, &rec));
  // The failing call is recorded too, so indices 0 to 10 make 11 calls; a twelfth would mean the
  // driver carried on after the failure.
  EXPECT_EQ(11u, rec.calls.size());
  EXPECT_EQ(want.a, data.a);
}

TEST(ApplyVectors, NoWorkBufferTouchesNothing) {
  NuoTestHooksReset reset;
  const int64_t n = 4, count = 5;
  Layout l{n, count, 1, n};
  l.extent();
  ZArray data(l);
  data.fill(l);
  ZArray want = data;
  nuo_dft_descriptor d = make_desc(n);
  Recorder rec;
  // The refusal has to last over both calls below, because each of them must report status 1 by
  // itself.
  nuo_test_alloc_fail(0, -1);
  EXPECT_EQ(1, nuo_dft_apply_vectors(data.origin(), 1, fake_fn<double, 0>, &d, count, n, nullptr, 2, &rec));
  // The count is 0, yet status 1 is expected: the work buffer is requested even when there is no
  // vector to transform. The out-of-place test below shows that count 0 succeeds when memory is
  // available.
  EXPECT_EQ(1, nuo_dft_apply_vectors_desc_oop(&d, data.origin(), data.origin(), fake_fn<double, 0>, 0, &rec));
  nuo_test_alloc_reset();
  EXPECT_TRUE(rec.calls.empty());
  EXPECT_EQ(want.a, data.a);
}

TEST(ApplyVectors, OutOfPlaceMembersMatchNaiveLoop) {
  const int64_t n = 6;
  for (int64_t count : {0, 1, 5, 19}) {
    // Input vectors have gaps between their elements (stride 2) and between each other. The output
    // distance has to be 1, because nuo_dft_run_multi_pow2 takes no output distance and its result
    // is compared with the same expected array.
    Layout li{n, count, 2, 2 * n + 1}, lo{n, count, count, 1};
    li.extent();
    lo.extent();
    ZArray in(li), out(lo);
    in.fill(li);
    // The copy of out is taken before the reference loop, so gaps in the output keep their marker
    // in want as well. The input copy lets the test check that the source is unchanged.
    ZArray in_copy = in, want = out;
    naive_complex(in, li, want, lo, count);
    nuo_dft_descriptor d = make_desc(n);
    d.first_input_stride = li.s;
    d.input_distance = li.e;
    d.first_output_stride = lo.s;
    d.output_distance = lo.e;
    Recorder rec;
    ASSERT_EQ(0, nuo_dft_apply_vectors_oop(in.origin(), li.s, out.origin(), lo.s, fake_fn<double, 0>, &d, count, li.e,
                                           lo.e, nullptr, 2, &rec));
    EXPECT_EQ(want.a, out.a);
    EXPECT_EQ(in_copy.a, in.a);
    ZArray out2(lo);
    ASSERT_EQ(0, nuo_dft_apply_vectors_desc_oop(&d, in.origin(), out2.origin(), fake_fn<double, 0>, count, &rec));
    EXPECT_EQ(want.a, out2.a);
    // Output vector v starts at item v whatever the input distance.
    ZArray out3(lo);
    ASSERT_EQ(0, nuo_dft_run_multi_pow2(in.origin(), out3.origin(), li.s, lo.s, fake_fn<double, 0>, &d, count, li.e,
                                        nullptr, 3, &rec));
    EXPECT_EQ(want.a, out3.a);
    // The descriptor-driven in-place member: layout from the descriptor.
    Layout lp{n, count, 1, n + 2};
    lp.extent();
    ZArray data(lp);
    data.fill(lp);
    ZArray wp = data;
    naive_complex(data, lp, wp, lp, count);
    // Only the input fields are changed. The output stride and distance still describe the earlier
    // layout, so an in-place member that followed them would scatter to the wrong items.
    d.first_input_stride = 1;
    d.input_distance = n + 2;
    ASSERT_EQ(0, nuo_dft_apply_vectors_desc(&d, data.origin(), fake_fn<double, 0>, count, &rec));
    EXPECT_EQ(wp.a, data.a);
  }
}

TEST(ApplyVectors, DescriptorMembersChooseTheirGroupSize) {
  struct Case {
    int64_t count, n, group;
  };
  // Strict thresholds: more than 16384 vectors or longer than 32 elements gives 8.
  const Case cases[] = {{20, 32, 4}, {20, 33, 8}, {16385, 2, 8}, {16384, 2, 4}};
  for (const Case &c : cases) {
    std::vector<double> data(2 * c.n * c.count, 1.0);
    nuo_dft_descriptor d = make_desc(c.n);
    d.first_input_stride = 1;
    d.input_distance = c.n;
    Recorder rec;
    ASSERT_EQ(0, nuo_dft_apply_vectors_desc(&d, data.data(), fake_fn<double, 0>, c.count, &rec));
    const std::vector<int64_t> s = slots(rec, c.n * 16);
    // The highest slot used plus one is the group size, provided the count fills at least one
    // group; 20 vectors do so for both 4 and 8.
    int64_t biggest = 0;
    for (int64_t x : s) biggest = std::max(biggest, x + 1);
    EXPECT_EQ(c.group, biggest) << c.count << " " << c.n;
  }
}

// ---- Real members ---------------------------------------------------------------

// Real double array plus complex double view on one storage, for in place.
template <class R, int KIND>
void check_real_member(int32_t (*fn_under_test)(nuo_dft_descriptor *, void *, void *, nuo_dft_vector_fn, int64_t,
                                                void *),
                       int64_t n, int64_t count, bool in_place, int64_t s_in, int64_t e_in, int64_t s_out,
                       int64_t e_out) {
  // A real vector of n elements corresponds to h complex items. Strides and distances count items
  // of their own side, one real on the real side and two on the complex side, hence the unit
  // factors below.
  const int64_t h = n / 2 + 1;
  const bool r2c = KIND == 1;
  const int64_t in_len = r2c ? n : h, out_len = r2c ? h : n;
  const int64_t in_unit = r2c ? 1 : 2, out_unit = r2c ? 2 : 1;  // reals per item
  // Only the upper end is computed, so strides and distances passed to this helper must not be
  // negative.
  auto extent = [](int64_t len, int64_t cnt, int64_t s, int64_t e) {
    int64_t hi = 0;
    for (int64_t v : {int64_t(0), cnt - 1})
      for (int64_t i : {int64_t(0), len - 1}) hi = std::max(hi, v * e + i * s);
    return hi + 1;
  };
  const int64_t in_reals = in_unit * extent(in_len, count, s_in, e_in) + 8;
  const int64_t out_reals = out_unit * extent(out_len, count, s_out, e_out) + 8;
  // In place, one array must hold both views, and the complex one can be larger. For n = 6, count
  // = 4, stride 4 and distance 1 the real side spans 24 reals but the complex side 16 items, that
  // is 32 reals.
  std::vector<R> in(std::max(in_reals, in_place ? out_reals : 0), R(-9)), out(out_reals, R(-9));
  // The imaginary part is 0.25 above the real part, so swapped or shifted parts show. Where input
  // vectors overlap, the later vector's value stays, and the reference loop and the tested member
  // both read that value.
  for (int64_t v = 0; v < count; ++v)
    for (int64_t i = 0; i < in_len; ++i)
      for (int64_t u = 0; u < in_unit; ++u) in[(v * e_in + i * s_in) * in_unit + u] = R(100 * v + i) + R(0.25) * u;
  // In place the reference starts from the filled input, so positions that receive no output must
  // keep their input values.
  std::vector<R> want = in_place ? in : out;
  std::vector<R> vec(2 * h + 2);
  // This loop reads from in and writes to want, so no result can reach the input of a later
  // vector, even for overlapping in-place layouts.
  for (int64_t v = 0; v < count; ++v) {
    for (int64_t i = 0; i < in_len; ++i)
      for (int64_t u = 0; u < in_unit; ++u) vec[i * in_unit + u] = in[(v * e_in + i * s_in) * in_unit + u];
    if (r2c)
      fake_r2c_math<R>(vec.data(), vec.data(), n);
    else
      fake_c2r_math<R>(vec.data(), vec.data(), n);
    for (int64_t i = 0; i < out_len; ++i)
      for (int64_t u = 0; u < out_unit; ++u) want[(v * e_out + i * s_out) * out_unit + u] = vec[i * out_unit + u];
  }
  nuo_dft_descriptor d = make_desc(n);
  d.placement = in_place ? NUO_DFT_INPLACE : NUO_DFT_NOT_INPLACE;
  d.first_input_stride = s_in;
  d.input_distance = e_in;
  d.first_output_stride = s_out;
  d.output_distance = e_out;
  Recorder rec;
  // Both arrays are passed for either placement; the descriptor's placement decides which one
  // receives the result, and the comparison below picks the same one.
  ASSERT_EQ(0, fn_under_test(&d, in.data(), out.data(), fake_fn<R, KIND>, count, &rec));
  EXPECT_EQ(want, in_place ? in : out) << "n=" << n << " count=" << count << " in_place=" << in_place;
  EXPECT_EQ(size_t(count), rec.calls.size());
}

TEST(ApplyVectorsReal, OutOfPlaceMatchesNaiveLoop) {
  // n = 5: h = 3, slots of 6 reals; 3 complex items per vector scattered.
  for (int64_t count : {1, 3, 4, 9, 21}) {
    check_real_member<double, 1>(nuo_dft_apply_vectors_r2c_d, 5, count, false, 1, 5, 1, 3);
    // Interleaved reals go in; each result of h = 5 complex items at stride 2 spans 9 items, so
    // distance 10 leaves gaps that must keep their marker.
    check_real_member<double, 1>(nuo_dft_apply_vectors_r2c_d, 8, count, false, count, 1, 2, 5 * 2);
    check_real_member<float, 1>(nuo_dft_apply_vectors_r2c_s, 5, count, false, 2, 11, count, 1);
    check_real_member<double, 2>(nuo_dft_apply_vectors_c2r_d, 6, count, false, 1, 4, count, 1);
    check_real_member<double, 2>(nuo_dft_apply_vectors_c2r_d, 7, count, false, count, 1, 1, 7);
  }
}

// In place the complex side addresses the same array with the input stride and
// distance in complex items, so one group's results land on input of vectors
// not yet gathered; every vector must still be transformed from its own input.
TEST(ApplyVectorsReal, InPlaceNeverOverwritesUnreadInput) {
  // For 19 vectors of n = 6 reals at stride 19, the first complex results of vectors 0 to 3 occupy
  // reals 0 to 7, which include the first inputs of vectors 4 to 7. Scattering them before those
  // vectors are gathered would corrupt the input.
  for (int64_t count : {1, 4, 5, 19, 70}) {
    check_real_member<double, 1>(nuo_dft_apply_vectors_r2c_d, 6, count, true, count, 1, count, 1);
    check_real_member<float, 1>(nuo_dft_apply_vectors_r2c_s, 5, count, true, count, 1, count, 1);
    check_real_member<double, 2>(nuo_dft_apply_vectors_c2r_d, 6, count, true, count, 1, count, 1);
    // Vectors of 4 reals at distance 3 share one real with the next vector, while their 3 complex
    // results at distance 3 do not overlap.
    check_real_member<double, 1>(nuo_dft_apply_vectors_r2c_d, 4, count, true, 1, 3, 1, 3);
  }
}

// ---- Chunk runners ------------------------------------------------------------------

struct ChunkLog {
  std::vector<std::pair<const void *, const void *>> runs;  // data, plan
  // Compared with the number of logged runs, so -1 matches no call and every chunk succeeds.
  int64_t fail_at = -1;
  int32_t status = 0;
};
// The executor's signature has no room for a context argument, so the log is reached through this
// pointer; SetUp must set it before fake_exec runs.
ChunkLog *g_log = nullptr;

int32_t fake_exec(void *data, nuo_dft_plan_part *part, const void *plan) {
  EXPECT_EQ(1, part->parts);
  EXPECT_EQ(0, part->index);
  EXPECT_NE(nullptr, part->scratch);
  // A failing call is not logged, unlike in Recorder, so runs holds completed chunks only. The
  // data is left untouched, which means any change to it in these tests comes from the runner.
  if (int64_t(g_log->runs.size()) == g_log->fail_at) return g_log->status;
  g_log->runs.push_back({data, plan});
  return 0;
}

struct ChunkFixture : ::testing::Test {
  nuo_dft_batch_table table{};
  // The values are never used; the addresses serve as plan identities. Entries 0 to 12 stand for
  // forward chunks of 2^k vectors and 13 to 25 for the backward ones.
  int plans[26] = {};
  nuo_dft_descriptor d = make_desc(3);
  ChunkLog log;
  void SetUp() override {
    g_log = &log;
    table.work_bytes = 1000;
    for (int k = 0; k < 13; ++k) {
      table.forward[k] = &plans[k];
      table.backward[k] = &plans[13 + k];
    }
    d.method_private = &table;
  }
  // Turns each logged run into its first vector and plan index. Vectors lie one item apart, so the
  // byte offset divided by the item size is the vector number.
  std::vector<std::pair<int64_t, int>> chunks(const void *base, int item) {
    std::vector<std::pair<int64_t, int>> out;
    for (auto &r : log.runs)
      out.push_back({(static_cast<const char *>(r.first) - static_cast<const char *>(base)) / item,
                     int(static_cast<const int *>(r.second) - plans)});
    return out;
  }
};

TEST_F(ChunkFixture, CutsIntoLargestChunksThenDescendingPowers) {
  struct Case {
    int64_t bound, count;
    std::vector<std::pair<int64_t, int>> want;  // first vector, plan index
  };
  // With a bound of 8, 23 vectors split into 8 + 8 + 4 + 2 + 1, starting at 0, 8, 16, 20 and 22
  // with plans 3, 3, 2, 1 and 0. The bound need not be a power of two: under 31, five vectors go
  // as 4 + 1.
  const Case cases[] = {
      {8, 23, {{0, 3}, {8, 3}, {16, 2}, {20, 1}, {22, 0}}},
      {31, 5, {{0, 2}, {4, 0}}},
      {4, 9, {{0, 2}, {4, 2}, {8, 0}}},
      {1, 3, {{0, 0}, {1, 0}, {2, 0}}},
      {8, 1, {{0, 0}}},
      {8, 0, {}},
  };
  std::vector<double> data(2 * 100, 1.0);
  for (const Case &c : cases) {
    table.chunk_bound = c.bound;
    log.runs.clear();
    // Starting from -1 shows that the runner stores the number of finished vectors even when the
    // count is 0.
    int64_t done = -1;
    EXPECT_EQ(0, nuo::dft::mv::run_chunks_with(data.data(), data.data(), &d, c.count, true, false, fake_exec, &done));
    EXPECT_EQ(c.want, chunks(data.data(), 16)) << c.count;
    EXPECT_EQ(c.count, done);
  }
  // Backward plans, single precision items of 8 bytes.
  table.chunk_bound = 4;
  log.runs.clear();
  int64_t done;
  EXPECT_EQ(0, nuo::dft::mv::run_chunks_with(data.data(), data.data(), &d, 6, false, true, fake_exec, &done));
  // Six vectors split into 4 + 2, which select backward plans 13 + 2 and 13 + 1.
  EXPECT_EQ((std::vector<std::pair<int64_t, int>>{{0, 15}, {4, 14}}), chunks(data.data(), 8));
  // Sixty-four vectors with a bound of 4: sixteen chunks of 4.
  log.runs.clear();
  EXPECT_EQ(0, nuo::dft::mv::run_chunks_with(data.data(), data.data(), &d, 64, true, false, fake_exec, &done));
  EXPECT_EQ(16u, log.runs.size());
}

TEST_F(ChunkFixture, ScalesEveryVectorAtTheOutputStride) {
  table.chunk_bound = 2;
  // Element i of vector j lies at item j + 4 i. Only three of every four items belong to vectors,
  // so item 3 of a row must stay unscaled, and a bound of 2 makes the scaling span two chunks.
  const int64_t count = 3, n = 3, stride = 4;
  d.first_output_stride = stride;
  d.forward_scale = 0.5;
  d.backward_scale = 1.0;
  std::vector<double> data(2 * (count + (n - 1) * stride) + 4);
  for (size_t i = 0; i < data.size(); ++i) data[i] = double(i) + 1.0;
  std::vector<double> want = data;
  for (int64_t j = 0; j < count; ++j)
    for (int64_t i = 0; i < n; ++i)
      for (int u = 0; u < 2; ++u) want[2 * (j + i * stride) + u] *= 0.5;
  int64_t done;
  ASSERT_EQ(0, nuo::dft::mv::run_chunks_with(data.data(), data.data(), &d, count, true, false, fake_exec, &done));
  EXPECT_EQ(want, data);
  // A scale of exactly 1 leaves the data alone.
  ASSERT_EQ(0, nuo::dft::mv::run_chunks_with(data.data(), data.data(), &d, count, false, false, fake_exec, &done));
  EXPECT_EQ(want, data);
  // Single precision uses the float scale.
  d.forward_scale_f = 2.0f;
  std::vector<float> f(2 * (count + (n - 1) * stride) + 4, 3.0f);
  std::vector<float> fw = f;
  for (int64_t j = 0; j < count; ++j)
    for (int64_t i = 0; i < n; ++i)
      for (int u = 0; u < 2; ++u) fw[2 * (j + i * stride) + u] = 6.0f;
  // The double scale is still 0.5, so using it here would give 1.5 instead of 6.
  ASSERT_EQ(0, nuo::dft::mv::run_chunks_with(f.data(), f.data(), &d, count, true, true, fake_exec, &done));
  EXPECT_EQ(fw, f);
}

TEST_F(ChunkFixture, FailureAfterTouchedChunksIsReturnedNotRedone) {
  table.chunk_bound = 4;
  std::vector<double> data(2 * 16, 2.0);
  log.fail_at = 1;
  log.status = 7;
  // The second chunk fails: four vectors are already transformed, so the
  // failure is the result (no fallback that would transform them again).
  EXPECT_EQ(7, nuo::dft::mv::chunk_road_with(data.data(), true, &d, 10, false, fake_exec));
  // The first chunk fails: nothing was touched, the gather road may run.
  log.runs.clear();
  // The log had to be emptied first: fake_exec fails when the number of logged runs equals
  // fail_at, and the run left from above would have kept 0 from matching.
  log.fail_at = 0;
  EXPECT_EQ(-1, nuo::dft::mv::chunk_road_with(data.data(), true, &d, 10, false, fake_exec));
  // No work buffer: nothing touched either.
  NuoTestHooksReset reset;
  log.fail_at = -1;
  nuo_test_alloc_fail(0, -1);
  EXPECT_EQ(-1, nuo::dft::mv::chunk_road_with(data.data(), true, &d, 10, false, fake_exec));
  int64_t done;
  // The same refusal is status 1 from the runner itself, while chunk_road_with turns it into -1,
  // its sign that nothing was touched and another road may take over.
  EXPECT_EQ(1, nuo::dft::mv::run_chunks_with(data.data(), data.data(), &d, 10, true, false, fake_exec, &done));
  EXPECT_TRUE(log.runs.empty());
}

// A descriptor owned by a method that keeps no batch table is never read as
// one: the gather road runs with distance 1.
TEST_F(ChunkFixture, OnlyBatchTableOwnersTakeTheChunkRoad) {
  nuo_dft_method_record other{};
  // method_private still points to the batch table, so the owner alone has to keep it from being
  // used.
  d.owner_method = &other;
  EXPECT_EQ(0, nuo_dft_has_batch_table(&d));
  const int64_t n = 3, count = 5;
  Layout l{n, count, count, 1};
  l.extent();
  ZArray data(l);
  data.fill(l);
  ZArray want = data;
  naive_complex(data, l, want, l, count);
  Recorder rec;
  d.complex_forward_d = fake_fn<double, 0>;
  ASSERT_EQ(0, nuo_dft_apply_vectors(data.origin(), count, fake_fn<double, 0>, &d, count, 1, nullptr, 2, &rec));
  EXPECT_EQ(want.a, data.a);
  EXPECT_EQ(5u, rec.calls.size());
  EXPECT_TRUE(log.runs.empty());
}

TEST(ScaleKind, PatternsOfTheUserScales) {
  nuo_dft_dim entry{8, 1, 1, 0, 0};
  nuo_dft_descriptor d = make_desc(8);
  d.dims.count = 1;
  d.dims.entries = &entry;
  struct Case {
    double f, b;
    int32_t ret, code;
  };
  const double r8 = 1.0 / std::sqrt(8.0);
  // For n = 8, code 8 means both scales are 1, code 1 a forward scale of 1/n, code 2 a backward
  // scale of 1/n, and code 4 both 1/sqrt(n). Other pairs, including 1/n in both directions and
  // NaN, return 0 and leave the code at its preset -5.
  const Case cases[] = {{1, 1, 1, 8},    {0.125, 1, 1, 1},      {1, 0.125, 1, 2}, {r8, r8, 1, 4},
                        {0.5, 1, 0, -5}, {0.125, 0.125, 0, -5}, {NAN, 1, 0, -5},  {r8, 0.125, 0, -5}};
  for (const Case &c : cases) {
    d.user_forward_scale = c.f;
    d.user_backward_scale = c.b;
    int32_t code = -5;
    EXPECT_EQ(c.ret, nuo_dft_scale_kind(&d, &code)) << c.f << " " << c.b;
    EXPECT_EQ(c.code, code);
    // The code pointer is optional; passing null must not change the return value.
    EXPECT_EQ(c.ret, nuo_dft_scale_kind(&d, nullptr));
  }
  // With n = 1, both 1/n and 1/sqrt(n) equal 1, so scales of 1 fit all four patterns and the order
  // of the tests decides the code.
  entry.n = 1;  // every pattern coincides: no scaling wins
  d.user_forward_scale = d.user_backward_scale = 1.0;
  int32_t code = 0;
  EXPECT_EQ(1, nuo_dft_scale_kind(&d, &code));
  EXPECT_EQ(8, code);
}

}  // namespace
