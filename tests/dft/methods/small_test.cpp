// Small square and cube methods: which descriptors each accepts, how it takes
// over and releases a descriptor, how a batch is shared among threads, and
// the transforms themselves against a long-double direct DFT (complex through
// the shared harness, real through the reference below), in and out of
// place, batched and threaded, through the public interface.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "dft/methods/complex_harness.h"
#include "dft/methods/methods.h"
#include "service/test_hooks.h"

namespace {

using nuo_test::LC;

struct Method {
  const char *name;
  const nuo_dft_method_record *record;
  bool real, single;
  int rank;
  int32_t (*release)(const nuo_dft_method_record *, nuo_dft_descriptor *);
};

const Method kMethods[] = {
    {"sq2d_d", &nuo_dft_sq2d_method_d, false, false, 2, nuo_dft_sq2d_release_d},
    {"sq2d_s", &nuo_dft_sq2d_method_s, false, true, 2, nuo_dft_sq2d_release_s},
    {"cube3d_d", &nuo_dft_cube3d_method_d, false, false, 3, nuo_dft_cube3d_release_d},
    {"cube3d_s", &nuo_dft_cube3d_method_s, false, true, 3, nuo_dft_cube3d_release_s},
    {"rsq2d_d", &nuo_dft_rsq2d_method_d, true, false, 2, nuo_dft_rsq2d_release_d},
    {"rsq2d_s", &nuo_dft_rsq2d_method_s, true, true, 2, nuo_dft_rsq2d_release_s},
    {"rcube3d_d", &nuo_dft_rcube3d_method_d, true, false, 3, nuo_dft_rcube3d_release_d},
    {"rcube3d_s", &nuo_dft_rcube3d_method_s, true, true, 3, nuo_dft_rcube3d_release_s},
};

// A descriptor configuration in the public interface's terms (lengths and
// stride arrays outermost first).
struct Config {
  std::vector<int64_t> lengths;
  bool real = false, single = false;
  int64_t count = 1;
  int64_t threads = 1;
  bool in_place = true;
  double fscale = 1.0, bscale = 1.0;
  int storage = 39;  // complex storage (complex) or conjugate-even storage (real)
  std::vector<int64_t> is, os;
  int64_t idist = 0, odist = 0;
};

nuo_dft_handle create(const Config &c) {
  nuo_dft_handle h = nullptr;
  const int32_t domain = c.real ? NUO_DFT_REAL : NUO_DFT_COMPLEX;
  const int64_t r = static_cast<int64_t>(c.lengths.size());
  const nuo_dft_status st = c.single ? nuo_dft_api_create_s_md(&h, domain, r, c.lengths.data())
                                     : nuo_dft_api_create_d_md(&h, domain, r, c.lengths.data());
  EXPECT_EQ(st, 0);
  if (h == nullptr) return h;
  nuo_dft_api_set_value(h, NUO_DFT_PLACEMENT, c.in_place ? NUO_DFT_INPLACE : NUO_DFT_NOT_INPLACE);
  nuo_dft_api_set_value(h, c.real ? NUO_DFT_CONJUGATE_EVEN_STORAGE : NUO_DFT_COMPLEX_STORAGE, c.storage);
  if (!c.is.empty()) nuo_dft_api_set_value(h, NUO_DFT_INPUT_STRIDES, c.is.data());
  if (!c.os.empty()) nuo_dft_api_set_value(h, NUO_DFT_OUTPUT_STRIDES, c.os.data());
  if (c.count != 1) {
    nuo_dft_api_set_value(h, NUO_DFT_NUMBER_OF_TRANSFORMS, c.count);
    nuo_dft_api_set_value(h, NUO_DFT_INPUT_DISTANCE, c.idist);
    nuo_dft_api_set_value(h, NUO_DFT_OUTPUT_DISTANCE, c.odist);
  }
  if (c.fscale != 1.0 || std::isnan(c.fscale)) nuo_dft_api_set_value(h, NUO_DFT_FORWARD_SCALE, c.fscale);
  if (c.bscale != 1.0 || std::isnan(c.bscale)) nuo_dft_api_set_value(h, NUO_DFT_BACKWARD_SCALE, c.bscale);
  nuo_dft_api_set_value(h, NUO_DFT_THREAD_LIMIT, c.threads);
  return h;
}

// The commit walks a list holding one probe record, which asks the method
// under test and keeps its exact answer.
const nuo_dft_method_record *g_target = nullptr;
int32_t g_answer = -1;
int32_t probe_commit(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  g_answer = g_target->commit(g_target, d);
  return g_answer;
}
const nuo_dft_method_record kProbe = {probe_commit, nullptr};
nuo_dft_method_list kProbeList[] = {&kProbe, nullptr};

struct Answer {
  int32_t status;
  int32_t threads;
};

Answer ask(const Method &m, const Config &c) {
  nuo_dft_handle h = create(c);
  if (h == nullptr) return {-1, -1};
  h->method_list = kProbeList;
  g_target = m.record;
  g_answer = -1;
  nuo_dft_api_commit(h);
  const Answer a = {g_answer, h->threads};
  if (a.status == 0) {
    EXPECT_EQ(h->owner_method, m.record);
    EXPECT_EQ(h->status, static_cast<uint32_t>(NUO_DFT_COMMITTED));
    EXPECT_EQ(h->data_pointer_count, c.in_place ? 1u : 2u);
  }
  nuo_dft_api_free(&h);
  return a;
}

// One real layout: n^rank reals, half spectrum of h = n/2 + 1 complex values
// along the first dimension. Every row has one element of padding (a row
// codelet or column pass writing one value too many shows there); in place
// the real rows start at their complex rows. A gap of one element follows
// each transform of a batch.
struct RealRun {
  bool in_place;
  int64_t count, threads;
};

struct RealLayout {
  int rank;
  int64_t n, h;
  int64_t real_row, cplx_row;  // strides of dimension 2 (reals, complex values)
  int64_t real_dist, cplx_dist;
  std::vector<int64_t> real_pos, cplx_pos;  // per transform, element positions (row-major)
  int64_t real_size, cplx_size;             // elements of each buffer
};

RealLayout real_layout(int rank, int64_t n, const RealRun &run) {
  RealLayout L;
  L.rank = rank;
  L.n = n;
  L.h = n / 2 + 1;
  L.cplx_row = L.h + 1;
  L.real_row = run.in_place ? 2 * L.cplx_row : n + 1;
  const int64_t planes = rank == 2 ? 1 : n;
  L.cplx_dist = planes * n * L.cplx_row + 1;
  L.real_dist = run.in_place ? 2 * L.cplx_dist : planes * n * L.real_row + 1;
  for (int64_t t = 0; t < run.count; ++t)
    for (int64_t p = 0; p < planes; ++p)
      for (int64_t r = 0; r < n; ++r) {
        for (int64_t i = 0; i < n; ++i) L.real_pos.push_back(t * L.real_dist + (p * n + r) * L.real_row + i);
        for (int64_t k = 0; k < L.h; ++k) L.cplx_pos.push_back(t * L.cplx_dist + (p * n + r) * L.cplx_row + k);
      }
  L.real_size = run.count * L.real_dist;
  L.cplx_size = run.count * L.cplx_dist;
  return L;
}

Config real_config(const RealLayout &L, const RealRun &run, bool single) {
  Config c;
  c.lengths.assign(static_cast<size_t>(L.rank), L.n);
  c.real = true;
  c.single = single;
  c.in_place = run.in_place;
  c.count = run.count;
  c.threads = run.threads;
  // Stride arrays outermost first: {offset, ..., row stride, 1}.
  auto strides = [&](int64_t row) {
    std::vector<int64_t> s = {0};
    if (L.rank == 3) s.push_back(row * L.n);
    s.push_back(row);
    s.push_back(1);
    return s;
  };
  c.is = strides(L.real_row);
  c.os = strides(L.cplx_row);
  c.idist = L.real_dist;
  c.odist = L.cplx_dist;
  return c;
}

// The descriptor's backward layout: input and output sides exchanged.
void to_backward(nuo_dft_handle h, const Config &c) {
  nuo_dft_api_set_value(h, NUO_DFT_INPUT_STRIDES, c.os.data());
  nuo_dft_api_set_value(h, NUO_DFT_OUTPUT_STRIDES, c.is.data());
  if (c.count != 1) {
    nuo_dft_api_set_value(h, NUO_DFT_INPUT_DISTANCE, c.odist);
    nuo_dft_api_set_value(h, NUO_DFT_OUTPUT_DISTANCE, c.idist);
  }
}

// A square or cube of side n for the method: real ones in place with the
// padded rows their in-place layout needs.
Config cube(const Method &m, int64_t n) {
  if (m.real) return real_config(real_layout(m.rank, n, RealRun{true, 1, 1}), RealRun{true, 1, 1}, m.single);
  Config c;
  c.lengths.assign(static_cast<size_t>(m.rank), n);
  c.real = m.real;
  c.single = m.single;
  return c;
}

TEST(SmallMethods, CommitAcceptsSmallEqualSidesOnly) {
  for (const Method &m : kMethods) {
    SCOPED_TRACE(m.name);
    for (int64_t n = 1; n <= 33; ++n) {
      // Complex dimensions of length 1 are dropped before the methods are
      // asked, so side 1 arrives with rank 1.
      const bool want = (n <= 16 || n == 32) && (m.real || n > 1);
      EXPECT_EQ(ask(m, cube(m, n)).status, want ? 0 : 100) << "side " << n;
    }
  }
}

// Lengths of another rank, out of place with the default strides.
void other_rank(Config &c, int rank) {
  c.lengths.assign(static_cast<size_t>(rank), 8);
  c.is.clear();
  c.os.clear();
  c.in_place = false;
}

TEST(SmallMethods, CommitDeclinesOtherConfigurations) {
  struct Case {
    const char *what;
    void (*change)(const Method &, Config &);
  };
  const Case cases[] = {
      {"unequal lengths", [](const Method &, Config &c) { c.lengths.back() = 4; }},
      {"rank one higher", [](const Method &m, Config &c) { other_rank(c, m.rank + 1); }},
      {"rank one lower", [](const Method &m, Config &c) { other_rank(c, m.rank - 1); }},
      {"other domain",
       [](const Method &, Config &c) {
         c.real = !c.real;
         c.in_place = false;
       }},
      {"other storage", [](const Method &m, Config &c) { c.storage = m.real ? 40 : 42; }},
      {"inner input stride 2",
       [](const Method &m, Config &c) {
         c.in_place = false;
         c.is.assign(static_cast<size_t>(m.rank + 1), 0);
         int64_t s = 2;
         for (int k = m.rank; k >= 1; --k, s *= 16) c.is[static_cast<size_t>(k)] = s;
       }},
      {"inner output stride 2",
       [](const Method &m, Config &c) {
         c.in_place = false;
         c.os.assign(static_cast<size_t>(m.rank + 1), 0);
         int64_t s = 2;
         for (int k = m.rank; k >= 1; --k, s *= 16) c.os[static_cast<size_t>(k)] = s;
       }},
      {"forward scale 0.5", [](const Method &, Config &c) { c.fscale = 0.5; }},
      {"backward scale 1/64", [](const Method &, Config &c) { c.bscale = 1.0 / 64; }},
      {"forward scale NaN", [](const Method &, Config &c) { c.fscale = std::numeric_limits<double>::quiet_NaN(); }},
      {"backward scale NaN", [](const Method &, Config &c) { c.bscale = std::numeric_limits<double>::quiet_NaN(); }},
  };
  for (const Method &m : kMethods)
    for (const Case &k : cases) {
      SCOPED_TRACE(std::string(m.name) + ": " + k.what);
      Config c = cube(m, 8);
      ASSERT_EQ(ask(m, c).status, 0);
      k.change(m, c);
      EXPECT_EQ(ask(m, c).status, 100);
    }
}

TEST(SmallMethods, CubeSides16And32NeedOneThreadForOneTransform) {
  struct Case {
    int64_t n, count, threads;
    int32_t want;
  };
  const Case cases[] = {{16, 1, 2, 100}, {16, 1, 1, 0}, {32, 1, 2, 100}, {32, 1, 1, 0},
                        {16, 2, 2, 0},   {32, 2, 8, 0}, {15, 1, 8, 0}};
  for (const Method &m : kMethods)
    for (const Case &k : cases) {
      SCOPED_TRACE(::testing::Message() << m.name << " n=" << k.n << " H=" << k.count << " T=" << k.threads);
      Config c = cube(m, k.n);
      c.count = k.count;
      c.threads = k.threads;
      c.idist = c.odist = 0;
      const bool square = m.rank == 2;
      EXPECT_EQ(ask(m, c).status, square ? 0 : k.want);
    }
}

TEST(SmallMethods, CommitLowersThreadCountToTransformCount) {
  const int64_t cases[][3] = {{1, 8, 1}, {3, 8, 3}, {10, 4, 4}, {7, 7, 7}};
  for (const Method &m : kMethods)
    for (const auto &k : cases) {
      SCOPED_TRACE(::testing::Message() << m.name << " H=" << k[0] << " T=" << k[1]);
      Config c = cube(m, 4);
      c.count = k[0];
      c.threads = k[1];
      const Answer a = ask(m, c);
      ASSERT_EQ(a.status, 0);
      EXPECT_EQ(a.threads, k[2]);
    }
}

TEST(SmallMethods, DefaultListsChooseTheSmallMethodsFirst) {
  for (const Method &m : kMethods) {
    SCOPED_TRACE(m.name);
    Config c = cube(m, 6);
    c.threads = 0;
    nuo_dft_handle h = create(c);
    ASSERT_EQ(nuo_dft_api_commit(h), 0);
    EXPECT_EQ(h->owner_method, m.record);
    nuo_dft_api_free(&h);
  }
}

int g_uncommits = 0;
void counting_uncommit(nuo_dft_descriptor *) { ++g_uncommits; }

TEST(SmallMethods, ReleaseAndTakeover) {
  for (size_t i = 0; i < std::size(kMethods); ++i) {
    const Method &m = kMethods[i];
    const Method &other = kMethods[(i + 1) % std::size(kMethods)];
    SCOPED_TRACE(m.name);
    nuo_dft_handle h = create(cube(m, 4));
    h->method_list = kProbeList;
    g_target = m.record;
    ASSERT_EQ(nuo_dft_api_commit(h), 0);
    const nuo_dft_compute_fn f = h->compute_forward, b = h->compute_backward;

    // Another method's release leaves the descriptor as it is.
    EXPECT_EQ(other.release(other.record, h), 7);
    EXPECT_EQ(h->status, static_cast<uint32_t>(NUO_DFT_COMMITTED));
    EXPECT_EQ(h->compute_forward, f);
    EXPECT_EQ(h->compute_backward, b);

    // The owner commits again without a private record: no uncommit. With a
    // private record, or with another owner, the uncommit runs first.
    g_uncommits = 0;
    h->release_commit = counting_uncommit;
    EXPECT_EQ(m.record->commit(m.record, h), 0);
    EXPECT_EQ(g_uncommits, 0);
    int dummy = 0;
    h->method_private = &dummy;
    EXPECT_EQ(m.record->commit(m.record, h), 0);
    EXPECT_EQ(g_uncommits, 1);
    h->method_private = nullptr;
    h->owner_method = other.record;
    EXPECT_EQ(m.record->commit(m.record, h), 0);
    EXPECT_EQ(g_uncommits, 2);
    EXPECT_EQ(h->owner_method, m.record);
    h->release_commit = nuo_dft_uncommit;

    // The owner's release clears the compute functions and frees nothing.
    EXPECT_EQ(m.release(m.record, h), 0);
    EXPECT_EQ(h->status, static_cast<uint32_t>(NUO_DFT_UNCOMMITTED));
    EXPECT_EQ(h->compute_forward, nullptr);
    EXPECT_EQ(h->compute_backward, nullptr);
    EXPECT_EQ(h->owner_method, m.record);
    nuo_dft_api_free(&h);
  }
}

// ---- Sharing a batch among threads ------------------------------------------------
// A parallel_for that runs the bodies one after another and records, for each
// thread index, which transforms of the output changed during its body.
struct Recorder {
  int calls = 0;
  int32_t requested = 0;
  const unsigned char *out = nullptr;
  size_t transform_bytes = 0;
  int64_t transforms = 0;
  std::vector<std::vector<int64_t>> shares;
} g_rec;

int32_t recording_parallel_for(int32_t requested, nuo_dft_parallel_body body, void *context) {
  ++g_rec.calls;
  g_rec.requested = requested;
  g_rec.shares.assign(static_cast<size_t>(requested), {});
  const size_t total = g_rec.transform_bytes * static_cast<size_t>(g_rec.transforms);
  for (int32_t t = 0; t < requested; ++t) {
    std::vector<unsigned char> before(g_rec.out, g_rec.out + total);
    const int32_t st = body(t, requested, context);
    if (st != 0) return st;
    for (int64_t b = 0; b < g_rec.transforms; ++b)
      if (std::memcmp(before.data() + b * g_rec.transform_bytes, g_rec.out + b * g_rec.transform_bytes,
                      g_rec.transform_bytes) != 0)
        g_rec.shares[static_cast<size_t>(t)].push_back(b);
  }
  return 0;
}

TEST(SmallMethods, BatchSharesAreContiguousLargerFirst) {
  struct Case {
    int64_t count;
    int32_t threads;
    std::vector<std::vector<int64_t>> shares;
  };
  const std::vector<Case> cases = {
      {5, 3, {{0, 1}, {2, 3}, {4}}},
      {7, 3, {{0, 1, 2}, {3, 4}, {5, 6}}},
      {10, 4, {{0, 1, 2}, {3, 4, 5}, {6, 7}, {8, 9}}},
      {1, 8, {}},
  };
  nuo_dft_service_table fake = nuo_dft_services;
  fake.parallel_for = recording_parallel_for;
  for (const Method &m : kMethods)
    for (const Case &k : cases) {
      SCOPED_TRACE(::testing::Message() << m.name << " H=" << k.count << " T=" << k.threads);
      const int64_t n = 3;
      const int64_t total = m.rank == 2 ? n * n : n * n * n;
      const RealRun run = {false, k.count, k.threads};
      const RealLayout RL = real_layout(m.rank, n, run);
      Config c = m.real ? real_config(RL, run, m.single) : cube(m, n);
      if (!m.real) {
        c.in_place = false;
        c.count = k.count;
        c.threads = k.threads;
        c.idist = c.odist = total;
      }
      const size_t real_bytes = m.single ? 4 : 8;
      const size_t in_bytes = static_cast<size_t>(c.idist) * real_bytes * (m.real ? 1 : 2);
      const size_t out_bytes = static_cast<size_t>(c.odist) * real_bytes * 2;
      nuo_dft_handle d = create(c);
      ASSERT_EQ(nuo_dft_api_commit(d), 0);
      ASSERT_EQ(d->owner_method, m.record);
      d->services = &fake;
      std::vector<unsigned char> in(in_bytes * static_cast<size_t>(k.count), 0x3f);
      std::vector<unsigned char> out(out_bytes * static_cast<size_t>(k.count), 0);
      g_rec = Recorder{};
      g_rec.out = out.data();
      g_rec.transform_bytes = out_bytes;
      g_rec.transforms = k.count;
      ASSERT_EQ(nuo_dft_api_compute_forward(d, in.data(), out.data()), 0);
      if (k.count == 1) {
        EXPECT_EQ(g_rec.calls, 0);
      } else {
        EXPECT_EQ(g_rec.calls, 1);
        EXPECT_EQ(g_rec.requested, k.threads);
        EXPECT_EQ(g_rec.shares, k.shares);
      }
      d->services = &nuo_dft_services;
      nuo_dft_api_free(&d);
    }
}

// ---- Complex transforms against the direct DFT --------------------------------------

struct ComplexRun {
  bool in_place;
  int64_t count, threads;
};
// One transform and a batch of 7 on one thread (every side), a batch of 7 on
// 3 and on 8 threads (some sides: the split does not depend on the side, and
// on a loaded machine every region waits for its threads).
const ComplexRun kRuns[] = {{true, 1, 1},  {false, 1, 1}, {true, 7, 1},  {false, 7, 1},
                            {true, 7, 3},  {false, 7, 3}, {true, 7, 8},  {false, 7, 8}};

template <class T>
void complex_sides(int rank, std::initializer_list<int64_t> sides, const ComplexRun *runs, size_t run_count) {
  for (int64_t n : sides)
    for (size_t r = 0; r < run_count; ++r) {
      nuo_test::Layout L;
      L.lengths.assign(static_cast<size_t>(rank), n);
      L.in_place = runs[r].in_place;
      L.count = runs[r].count;
      L.threads = runs[r].threads;
      // A gap of one element after each transform: it must stay untouched.
      if (L.count > 1) L.idist = L.odist = (rank == 2 ? n * n : n * n * n) + 1;
      nuo_test::check<T>(L, true, static_cast<uint32_t>(n));
      nuo_test::check<T>(L, false, static_cast<uint32_t>(n + 100));
    }
}

TEST(SmallMethods, ComplexSquareMatchesDirectDft) {
  complex_sides<double>(2, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 32}, kRuns, 4);
  complex_sides<float>(2, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 32}, kRuns, 4);
  complex_sides<double>(2, {3, 12}, kRuns + 4, 2);
  complex_sides<float>(2, {5, 16}, kRuns + 4, 2);
  complex_sides<double>(2, {16}, kRuns + 6, 2);
  complex_sides<float>(2, {9}, kRuns + 6, 2);
}

TEST(SmallMethods, ComplexCubeMatchesDirectDft) {
  // Batches of 7 up to side 9, of 3 beyond (the direct DFT grows as n^4).
  const ComplexRun three[] = {{true, 1, 1}, {false, 1, 1}, {true, 3, 1}, {false, 3, 1}};
  complex_sides<double>(3, {2, 3, 4, 5, 6, 7, 8, 9}, kRuns, 4);
  complex_sides<float>(3, {2, 3, 4, 5, 6, 7, 8, 9}, kRuns, 4);
  complex_sides<double>(3, {10, 11, 12, 13, 14, 15}, three, 4);
  complex_sides<float>(3, {10, 11, 12, 13, 14, 15}, three, 4);
  complex_sides<double>(3, {5}, kRuns + 4, 4);
  complex_sides<float>(3, {6}, kRuns + 4, 4);
  // Side 16 with one transform on one thread, and a batch on several.
  const ComplexRun big[] = {{true, 1, 1}, {false, 2, 8}};
  complex_sides<double>(3, {16}, big, 2);
  complex_sides<float>(3, {16}, big, 2);
  complex_sides<double>(3, {32}, big, 1);
}

// Single: with a row stride of exactly n and an odd side, the element after
// the last column of the last row lies beyond the transform's data: the
// column passes (pairs of columns, then the odd one alone) must not reach it.
TEST(SmallMethods, SingleOddLastColumnTouchesNothingBeyond) {
  for (int rank : {2, 3})
    for (int64_t n : {3, 15}) {
      SCOPED_TRACE(::testing::Message() << "rank " << rank << " n=" << n);
      const int64_t total = rank == 2 ? n * n : n * n * n;
      Config c;
      c.lengths.assign(static_cast<size_t>(rank), n);
      c.single = true;
      nuo_dft_handle h = create(c);
      ASSERT_EQ(nuo_dft_api_commit(h), 0);
      ASSERT_EQ(h->owner_method, rank == 2 ? &nuo_dft_sq2d_method_s : &nuo_dft_cube3d_method_s);
      std::vector<float> data(static_cast<size_t>(2 * total + 2), 0.0f);
      for (int64_t i = 0; i < 2 * total; ++i) data[static_cast<size_t>(i)] = static_cast<float>((i * 37 % 11) - 5);
      data[data.size() - 2] = 77.0f;
      data[data.size() - 1] = -77.0f;
      ASSERT_EQ(nuo_dft_api_compute_forward(h, data.data()), 0);
      ASSERT_EQ(nuo_dft_api_compute_backward(h, data.data()), 0);
      EXPECT_EQ(data[data.size() - 2], 77.0f);
      EXPECT_EQ(data[data.size() - 1], -77.0f);
      nuo_dft_api_free(&h);
    }
}

// A double square batch runs the rows of each next transform between the
// column calls of the current one. Every transform must come out bit for bit
// as it does alone (through the one-transform path), and the element after
// each transform stays untouched; in and out of place, shares of 5 and of 3
// and 2.
TEST(SmallMethods, DoubleSquareBatchMatchesOneTransformBitForBit) {
  const int64_t H = 5;
  for (bool in_place : {false, true})
    for (int64_t n : {3, 16})
      for (int64_t threads : {1, 2})
        for (bool forward : {true, false}) {
          SCOPED_TRACE(::testing::Message() << (in_place ? "in place" : "out of place") << " n=" << n
                                            << " T=" << threads << (forward ? " forward" : " backward"));
          const int64_t dist = n * n + 1;
          Config c;
          c.lengths = {n, n};
          c.in_place = in_place;
          c.count = H;
          c.threads = threads;
          c.idist = c.odist = dist;
          nuo_dft_handle batch = create(c);
          ASSERT_EQ(nuo_dft_api_commit(batch), 0);
          ASSERT_EQ(batch->owner_method, &nuo_dft_sq2d_method_d);
          c.count = 1;
          c.threads = 1;
          nuo_dft_handle one = create(c);
          ASSERT_EQ(nuo_dft_api_commit(one), 0);
          auto run = [&](nuo_dft_handle h, double *x, double *y) {
            if (in_place) return forward ? nuo_dft_api_compute_forward(h, x) : nuo_dft_api_compute_backward(h, x);
            return forward ? nuo_dft_api_compute_forward(h, x, y) : nuo_dft_api_compute_backward(h, x, y);
          };
          std::vector<double> x(static_cast<size_t>(2 * H * dist), 1234.5);
          for (int64_t t = 0; t < H; ++t)
            for (int64_t i = 0; i < 2 * n * n; ++i)
              x[static_cast<size_t>(2 * t * dist + i)] = std::sin(0.7 * static_cast<double>(i + t)) + 0.25;
          std::vector<double> y = x;  // the batch's result (in place: computed on it)
          std::vector<double> input = x;
          ASSERT_EQ(run(batch, in_place ? y.data() : input.data(), y.data()), 0);
          std::vector<double> alone(static_cast<size_t>(2 * n * n));
          for (int64_t t = 0; t < H; ++t) {
            const double *xt = x.data() + 2 * t * dist;
            std::vector<double> own(xt, xt + 2 * n * n);
            ASSERT_EQ(run(one, own.data(), alone.data()), 0);
            const std::vector<double> &want = in_place ? own : alone;
            EXPECT_EQ(std::memcmp(want.data(), y.data() + 2 * t * dist, want.size() * sizeof(double)), 0)
                << "transform " << t;
            EXPECT_EQ(y[static_cast<size_t>(2 * (t * dist + n * n))], 1234.5);
            EXPECT_EQ(y[static_cast<size_t>(2 * (t * dist + n * n) + 1)], 1234.5);
          }
          nuo_dft_api_free(&one);
          nuo_dft_api_free(&batch);
        }
}

// ---- Real transforms ------------------------------------------------------------

// Whether complex element (row-major index e of n^(rank-1) x h) equals its
// own conjugate partner: every index 0 or n/2.
bool self_conjugate(int64_t e, int64_t n, int64_t h, int rank) {
  auto fixed = [n](int64_t k) { return k == 0 || (n % 2 == 0 && k == n / 2); };
  const int64_t k0 = e % h, rest = e / h;
  if (!fixed(k0) || !fixed(rest % n)) return false;
  return rank == 2 || fixed(rest / n);
}

template <class T>
void real_check(int rank, int64_t n, const RealRun &run) {
  SCOPED_TRACE(::testing::Message() << (sizeof(T) == 4 ? "single" : "double") << " rank " << rank << " n=" << n
                                    << (run.in_place ? " in place" : " out of place") << " H=" << run.count
                                    << " T=" << run.threads);
  const RealLayout L = real_layout(rank, n, run);
  const Config c = real_config(L, run, sizeof(T) == 4);
  const int64_t total = rank == 2 ? n * n : n * n * n, half = total / n * L.h;
  std::vector<int64_t> dims(static_cast<size_t>(rank), n);
  const T sentinel = static_cast<T>(-1234.5);
  std::mt19937 gen(static_cast<uint32_t>(n * 7 + rank));
  std::uniform_real_distribution<double> u(-1.0, 1.0);

  // Inputs and the reference spectra, one per transform.
  std::vector<std::vector<LC>> x(static_cast<size_t>(run.count)), X(x.size());
  for (auto &v : x) {
    v.resize(static_cast<size_t>(total));
    for (LC &e : v) e = LC(static_cast<T>(u(gen)), 0);
  }
  for (size_t t = 0; t < x.size(); ++t) {
    X[t] = x[t];
    nuo_test::reference_dft(X[t], dims, true);
  }
  const double tol = nuo_test::tolerance(sizeof(T) == 4, total) * static_cast<double>(total);

  // Forward.
  nuo_dft_handle h = create(c);
  ASSERT_EQ(nuo_dft_api_commit(h), 0);
  ASSERT_EQ(h->owner_method, rank == 2 ? (sizeof(T) == 4 ? &nuo_dft_rsq2d_method_s : &nuo_dft_rsq2d_method_d)
                                       : (sizeof(T) == 4 ? &nuo_dft_rcube3d_method_s : &nuo_dft_rcube3d_method_d));
  std::vector<T> rbuf(static_cast<size_t>(run.in_place ? 2 * L.cplx_size : L.real_size), sentinel);
  std::vector<T> cbuf(static_cast<size_t>(run.in_place ? 0 : 2 * L.cplx_size), sentinel);
  for (int64_t t = 0; t < run.count; ++t)
    for (int64_t e = 0; e < total; ++e)
      rbuf[static_cast<size_t>(L.real_pos[static_cast<size_t>(t * total + e)])] =
          static_cast<T>(x[static_cast<size_t>(t)][static_cast<size_t>(e)].real());
  const std::vector<T> rbefore = rbuf;
  ASSERT_EQ(run.in_place ? nuo_dft_api_compute_forward(h, rbuf.data())
                         : nuo_dft_api_compute_forward(h, rbuf.data(), cbuf.data()),
            0);
  const std::vector<T> &spectrum = run.in_place ? rbuf : cbuf;
  std::vector<bool> written(spectrum.size(), false);
  double worst = 0;
  for (int64_t t = 0; t < run.count; ++t)
    for (int64_t e = 0; e < half; ++e) {
      const int64_t q = L.cplx_pos[static_cast<size_t>(t * half + e)];
      const int64_t k0 = e % L.h, row = e / L.h;
      const LC want = X[static_cast<size_t>(t)][static_cast<size_t>(row * n + k0)];
      const LC got(spectrum[static_cast<size_t>(2 * q)], spectrum[static_cast<size_t>(2 * q + 1)]);
      worst = std::max(worst, static_cast<double>(std::abs(want - got)));
      written[static_cast<size_t>(2 * q)] = written[static_cast<size_t>(2 * q + 1)] = true;
    }
  EXPECT_LE(worst, tol) << "forward";
  for (size_t i = 0; i < spectrum.size(); ++i)
    if (!written[i]) {
      ASSERT_EQ(spectrum[i], run.in_place ? rbefore[i] : sentinel) << "forward touched " << i;
    }
  if (!run.in_place) {
    ASSERT_EQ(rbuf, rbefore) << "forward changed its input";
  }

  // Backward from the rounded reference spectrum, with nonzero imaginary
  // parts on the self-conjugate elements, which must be ignored.
  to_backward(h, c);
  ASSERT_EQ(nuo_dft_api_commit(h), 0);
  std::vector<T> sbuf(static_cast<size_t>(2 * L.cplx_size), sentinel);
  for (int64_t t = 0; t < run.count; ++t)
    for (int64_t e = 0; e < half; ++e) {
      const int64_t q = L.cplx_pos[static_cast<size_t>(t * half + e)];
      const int64_t k0 = e % L.h, row = e / L.h;
      const LC v = X[static_cast<size_t>(t)][static_cast<size_t>(row * n + k0)];
      sbuf[static_cast<size_t>(2 * q)] = static_cast<T>(v.real());
      sbuf[static_cast<size_t>(2 * q + 1)] = self_conjugate(e, n, L.h, rank) ? static_cast<T>(0.75) : static_cast<T>(v.imag());
    }
  const std::vector<T> sbefore = sbuf;
  std::vector<T> obuf(static_cast<size_t>(run.in_place ? 0 : L.real_size), sentinel);
  ASSERT_EQ(run.in_place ? nuo_dft_api_compute_backward(h, sbuf.data())
                         : nuo_dft_api_compute_backward(h, sbuf.data(), obuf.data()),
            0);
  const std::vector<T> &res = run.in_place ? sbuf : obuf;
  std::vector<bool> out_written(res.size(), false);
  worst = 0;
  for (int64_t t = 0; t < run.count; ++t)
    for (int64_t e = 0; e < total; ++e) {
      const int64_t q = L.real_pos[static_cast<size_t>(t * total + e)];
      const long double want = static_cast<long double>(total) * x[static_cast<size_t>(t)][static_cast<size_t>(e)].real();
      worst = std::max(worst, static_cast<double>(std::fabs(want - res[static_cast<size_t>(q)])));
      out_written[static_cast<size_t>(q)] = true;
    }
  EXPECT_LE(worst, tol) << "backward";
  if (!run.in_place) {
    ASSERT_EQ(sbuf, sbefore) << "backward changed its input";
    for (size_t i = 0; i < res.size(); ++i)
      if (!out_written[i]) {
        ASSERT_EQ(res[i], sentinel) << "backward touched " << i;
      }
  } else {
    // Beyond the last element of each transform's data nothing is written.
    for (int64_t t = 0; t < run.count; ++t) {
      const size_t gap = static_cast<size_t>(2 * ((t + 1) * L.cplx_dist - 1));
      ASSERT_EQ(sbuf[gap], sbefore[gap]);
      ASSERT_EQ(sbuf[gap + 1], sbefore[gap + 1]);
    }
  }
  nuo_dft_api_free(&h);
}

const RealRun kRealRuns[] = {{true, 1, 1}, {false, 1, 1}, {true, 7, 1}, {false, 7, 1},
                             {true, 7, 3}, {false, 7, 3}, {true, 7, 8}, {false, 7, 8}};

TEST(SmallMethods, RealSquareMatchesDirectDft) {
  for (int64_t n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 32})
    for (size_t r = 0; r < 4; ++r) {
      real_check<double>(2, n, kRealRuns[r]);
      real_check<float>(2, n, kRealRuns[r]);
    }
  for (size_t r = 4; r < 8; ++r) {
    real_check<double>(2, 6, kRealRuns[r]);
    real_check<float>(2, 11, kRealRuns[r]);
  }
}

TEST(SmallMethods, RealCubeMatchesDirectDft) {
  const RealRun three[] = {{true, 1, 1}, {false, 1, 1}, {true, 3, 1}, {false, 3, 1}};
  for (int64_t n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})
    for (size_t r = 0; r < 4; ++r) {
      real_check<double>(3, n, n <= 9 ? kRealRuns[r] : three[r]);
      real_check<float>(3, n, n <= 9 ? kRealRuns[r] : three[r]);
    }
  for (size_t r = 4; r < 8; ++r) {
    real_check<double>(3, 4, kRealRuns[r]);
    real_check<float>(3, 7, kRealRuns[r]);
  }
  for (const RealRun &r : {RealRun{true, 1, 1}, RealRun{false, 2, 8}}) {
    real_check<double>(3, 16, r);
    real_check<float>(3, 16, r);
  }
  real_check<double>(3, 32, RealRun{false, 1, 1});
  real_check<float>(3, 32, RealRun{true, 1, 1});
}

// n = 1 and 2: the transforms reduce to sums and differences, exact in
// binary floating point for these inputs.
TEST(SmallMethods, RealSides1And2AreExact) {
  // 2 x 2, rows (a1, a2), (b1, b2), out of place.
  const double a1 = 1.5, a2 = -0.25, b1 = 3.0, b2 = 0.125;
  Config c;
  c.lengths = {2, 2};
  c.real = true;
  c.in_place = false;
  c.is = {0, 2, 1};
  c.os = {0, 2, 1};
  nuo_dft_handle h = create(c);
  ASSERT_EQ(nuo_dft_api_commit(h), 0);
  double x[4] = {a1, a2, b1, b2}, y[8] = {};
  ASSERT_EQ(nuo_dft_api_compute_forward(h, x, y), 0);
  const double want[8] = {a1 + a2 + b1 + b2, 0, a1 - a2 + b1 - b2, 0, a1 + a2 - b1 - b2, 0, a1 - a2 - b1 + b2, 0};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(y[i], want[i]) << i;
  to_backward(h, c);
  ASSERT_EQ(nuo_dft_api_commit(h), 0);
  double back[4] = {};
  ASSERT_EQ(nuo_dft_api_compute_backward(h, y, back), 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(back[i], 4 * x[i]) << i;
  nuo_dft_api_free(&h);

  // 1 x 1 x 1: forward gives (x, 0); backward the real part.
  for (bool single : {false, true}) {
    Config one;
    one.lengths = {1, 1, 1};
    one.real = true;
    one.single = single;
    one.in_place = false;
    nuo_dft_handle g = create(one);
    ASSERT_EQ(nuo_dft_api_commit(g), 0);
    EXPECT_EQ(g->owner_method, single ? &nuo_dft_rcube3d_method_s : &nuo_dft_rcube3d_method_d);
    if (single) {
      float in[1] = {2.5f}, out[2] = {9, 9}, spectrum[2] = {-4.0f, 7.0f}, back[1] = {9};
      ASSERT_EQ(nuo_dft_api_compute_forward(g, in, out), 0);
      EXPECT_EQ(out[0], 2.5f);
      EXPECT_EQ(out[1], 0.0f);
      ASSERT_EQ(nuo_dft_api_compute_backward(g, spectrum, back), 0);
      EXPECT_EQ(back[0], -4.0f);
    } else {
      double in[1] = {2.5}, out[2] = {9, 9}, spectrum[2] = {-4.0, 7.0}, back[1] = {9};
      ASSERT_EQ(nuo_dft_api_compute_forward(g, in, out), 0);
      EXPECT_EQ(out[0], 2.5);
      EXPECT_EQ(out[1], 0.0);
      ASSERT_EQ(nuo_dft_api_compute_backward(g, spectrum, back), 0);
      EXPECT_EQ(back[0], -4.0);
    }
    nuo_dft_api_free(&g);
  }
}

// In place the real side must be the doubled one for the direction asked:
// a layout shaped for the other direction gives 3 and leaves the data alone.
TEST(SmallMethods, RealInPlaceWrongDirectionLayoutGives3) {
  for (const Method &m : kMethods) {
    if (!m.real) continue;
    SCOPED_TRACE(m.name);
    const int64_t n = 4;
    const RealRun run = {true, 2, 1};
    const RealLayout L = real_layout(m.rank, n, run);
    Config c = real_config(L, run, m.single);
    nuo_dft_handle d = create(c);  // forward layout: reals doubled on the input side
    ASSERT_EQ(nuo_dft_api_commit(d), 0);
    ASSERT_EQ(d->owner_method, m.record);
    const size_t bytes = static_cast<size_t>(2 * L.cplx_size) * (m.single ? 4 : 8);
    std::vector<unsigned char> data(bytes), before;
    for (size_t i = 0; i < bytes; ++i) data[i] = static_cast<unsigned char>(i * 13 + 1);
    before = data;
    EXPECT_EQ(nuo_dft_api_compute_backward(d, data.data()), 3);
    EXPECT_EQ(data, before);
    to_backward(d, c);
    ASSERT_EQ(nuo_dft_api_commit(d), 0);
    EXPECT_EQ(nuo_dft_api_compute_forward(d, data.data()), 3);
    EXPECT_EQ(data, before);
    nuo_dft_api_free(&d);
  }
}

// The real cube's out-of-place working array comes from the workspace hook:
// refused, the compute gives 1 and writes nothing; in place it needs none.
TEST(SmallMethods, RealCubeRefusedWorkAreaGives1) {
  for (const Method &m : kMethods) {
    if (!m.real || m.rank != 3) continue;
    for (const RealRun &run : {RealRun{false, 1, 1}, RealRun{false, 3, 2}, RealRun{true, 3, 2}}) {
      SCOPED_TRACE(::testing::Message() << m.name << (run.in_place ? " in place" : "") << " H=" << run.count);
      const RealLayout L = real_layout(3, 5, run);
      nuo_dft_handle d = create(real_config(L, run, m.single));
      ASSERT_EQ(nuo_dft_api_commit(d), 0);
      const size_t el = m.single ? 4 : 8;
      std::vector<unsigned char> in(static_cast<size_t>(run.in_place ? 2 * L.cplx_size : L.real_size) * el, 0x11);
      std::vector<unsigned char> out(static_cast<size_t>(2 * L.cplx_size) * el, 0x22);
      const std::vector<unsigned char> out_before = out;
      nuo_test_alloc_fail(0, -1);
      const nuo_dft_status st = run.in_place ? nuo_dft_api_compute_forward(d, in.data())
                                             : nuo_dft_api_compute_forward(d, in.data(), out.data());
      nuo_test_alloc_reset();
      EXPECT_EQ(st, run.in_place ? 0 : 1);
      if (!run.in_place) {
        EXPECT_EQ(out, out_before);
      }
      nuo_dft_api_free(&d);
    }
  }
}

// Forward then backward on the same data multiplies it by n^rank.
TEST(SmallMethods, RoundTripScalesByVolume) {
  for (int rank : {2, 3})
    for (int64_t n : {5, 8, 12}) {
      SCOPED_TRACE(::testing::Message() << "rank " << rank << " n=" << n);
      Config c;
      c.lengths.assign(static_cast<size_t>(rank), n);
      nuo_dft_handle h = create(c);
      ASSERT_EQ(nuo_dft_api_commit(h), 0);
      ASSERT_EQ(h->owner_method, rank == 2 ? &nuo_dft_sq2d_method_d : &nuo_dft_cube3d_method_d);
      const int64_t total = rank == 2 ? n * n : n * n * n;
      std::vector<double> x(static_cast<size_t>(2 * total));
      for (size_t i = 0; i < x.size(); ++i) x[i] = std::sin(0.37 * static_cast<double>(i)) + 0.1;
      std::vector<double> y = x;
      ASSERT_EQ(nuo_dft_api_compute_forward(h, y.data()), 0);
      ASSERT_EQ(nuo_dft_api_compute_backward(h, y.data()), 0);
      double worst = 0;
      for (size_t i = 0; i < x.size(); ++i) worst = std::max(worst, std::fabs(y[i] - static_cast<double>(total) * x[i]));
      EXPECT_LE(worst, 1e-14 * static_cast<double>(total) * std::log2(static_cast<double>(total)) * 4);
      nuo_dft_api_free(&h);
    }
}

}  // namespace
