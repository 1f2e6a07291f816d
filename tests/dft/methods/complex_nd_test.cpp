// Four- and three-dimensional complex methods: every pass path through the
// public interface against the long-double reference, acceptance, children,
// thread caps, the line routine's ranges and buffers, failing children in
// grouped and shared passes, release and recommit.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>

#include "complex_harness.h"
#include "dft/backend/backend.h"
#include "dft/descriptor/descriptor.h"
#include "dft/methods/methods.h"
#include "service/test_hooks.h"
#include "support/refusals.h"

namespace {

using nuo_test::check;
using nuo_test::Layout;

template <class T>
class ComplexNd : public ::testing::Test {
 protected:
  void TearDown() override { nuo_test_force_cache_info(0, nullptr); }
};
using Precisions = ::testing::Types<double, float>;
TYPED_TEST_SUITE(ComplexNd, Precisions);

// Forces the cache answer the methods read at commit (0: none known).
void force_cache(int64_t bytes) {
  const int64_t rec[5] = {bytes != 0 ? 1 : 0, bytes, bytes, bytes, bytes};
  nuo_test_force_cache_info(1, rec);
}

template <class T>
const nuo_dft_method_record *method3() {
  return sizeof(T) == 8 ? &nuo_dft_c3d_method_d : &nuo_dft_c3d_method_s;
}
template <class T>
const nuo_dft_method_record *method4() {
  return sizeof(T) == 8 ? &nuo_dft_c4d_method_d : &nuo_dft_c4d_method_s;
}

// The methods ahead of the commit road, without the lists' gates (which
// narrow the team of small shapes to one thread): the multi-thread paths of
// small shapes are reached through this list.
template <class T>
nuo_dft_method_list *methods_first() {
  static nuo_dft_method_list d[] = {&nuo_dft_c4d_method_d, &nuo_dft_c3d_method_d, &nuo_dft_method_c_d2, nullptr};
  static nuo_dft_method_list s[] = {&nuo_dft_c4d_method_s, &nuo_dft_c3d_method_s, &nuo_dft_method_c_s2, nullptr};
  return sizeof(T) == 8 ? d : s;
}

// Owner and chosen thread count of a committed layout.
// With `list`, the descriptor is committed again through that list.
template <class T>
std::pair<const nuo_dft_method_record *, int32_t> commit_info(const Layout &L,
                                                              const nuo_dft_method_record *const *list = nullptr) {
  nuo_dft_handle h = nullptr;
  EXPECT_EQ(nuo_test::make<T>(&h, L), 0);
  if (list != nullptr) {
    h->method_list = list;
    EXPECT_EQ(nuo_dft_api_commit(h), 0);
  }
  const auto r = std::make_pair(h->owner_method, h->threads);
  nuo_dft_api_free(&h);
  return r;
}

struct PathCase {
  const char *what;
  std::vector<int64_t> lengths;  // outermost first
  int64_t count, threads, cache;
  int rank_owner;                // 3 or 4: the method that must own it
};

// Every path of both methods, in and out of place, both directions.
TYPED_TEST(ComplexNd, EveryPathMatchesReference) {
  const std::vector<PathCase> cases = {
      {"3-D serial", {10, 12, 20}, 1, 1, 0, 3},
      {"3-D per-thread planes", {10, 12, 20}, 1, 4, 0, 3},
      {"3-D grouped planes", {10, 12, 20}, 1, 4, 512, 3},
      {"3-D grouped planes, N1 = 10, u = 2", {9, 9, 10}, 1, 2, 400, 3},
      {"3-D rows shared, J = 2", {9, 9, 64}, 1, 20, 0, 3},
      {"3-D batch of lines", {9, 10, 11}, 3, 4, 0, 3},
      {"3-D batch body", {9, 10, 12}, 10, 4, int64_t{1} << 30, 3},
      {"3-D batch body, one thread", {9, 10, 17}, 2, 1, int64_t{1} << 30, 3},
      {"4-D one thread", {9, 9, 9, 17}, 1, 1, 0, 4},
      {"4-D per-thread planes", {9, 10, 11, 13}, 1, 3, 0, 4},
      {"4-D grouped planes", {9, 10, 11, 13}, 1, 4, 256, 4},
      {"4-D batch", {9, 9, 10, 10}, 2, 3, 0, 4},
  };
  for (const PathCase &c : cases) {
    SCOPED_TRACE(c.what);
    force_cache(c.cache);
    for (bool in_place : {true, false}) {
      Layout L;
      L.methods = methods_first<TypeParam>();
      L.lengths = c.lengths;
      L.count = c.count;
      L.threads = c.threads;
      L.in_place = in_place;
      L.fscale = 0.5;
      L.bscale = 0.25;
      const auto info = commit_info<TypeParam>(L);
      EXPECT_EQ(info.first, c.rank_owner == 3 ? method3<TypeParam>() : method4<TypeParam>());
      check<TypeParam>(L, true);
      check<TypeParam>(L, false);
    }
    if (::testing::Test::HasFailure()) return;
  }
}

// Strided layouts with offsets and batch distances.
TYPED_TEST(ComplexNd, StridedLayouts) {
  force_cache(0);
  Layout L;
  L.methods = methods_first<TypeParam>();
  L.lengths = {9, 10, 11};
  L.is = {3, 10 * 13 * 2, 13, 1};
  L.os = {1, 10 * 12 + 5, 12, 1};
  L.in_place = false;
  L.threads = 3;
  L.count = 2;
  L.idist = 9 * 10 * 13 * 2 + 1;
  L.odist = 9 * (10 * 12 + 5);
  check<TypeParam>(L, true);
  check<TypeParam>(L, false);
  Layout M;
  M.methods = methods_first<TypeParam>();
  M.lengths = {9, 9, 10, 11};
  M.is = {2, 9 * 10 * 12, 10 * 12, 12, 1};
  M.threads = 2;
  check<TypeParam>(M, false);
}

// Acceptance by lengths and thread count; a declined shape goes to the
// commit at the end of the list.
TYPED_TEST(ComplexNd, Acceptance) {
  struct Case {
    std::vector<int64_t> lengths;
    int64_t threads;
    int owner;  // 3, 4 or 0 (neither)
  };
  const std::vector<Case> cases = {
      {{9, 9, 9, 9}, 1, 0},      {{9, 9, 9, 9}, 2, 4},      {{9, 9, 9, 16}, 1, 4},
      {{15, 15, 15, 15}, 1, 0},  {{8, 20, 20, 20}, 2, 0},   {{20, 8, 20, 20}, 2, 0},
      {{16, 16, 16}, 1, 0},      {{16, 16, 17}, 1, 3},      {{16, 16, 16}, 2, 3},
      {{17, 16, 16}, 1, 3},      {{8, 32, 32}, 2, 0},       {{32, 32, 8}, 2, 0},
      {{20, 20}, 2, 0},
  };
  // The methods' own records ahead of the commit: their acceptance alone decides.
  const bool single = sizeof(TypeParam) == 4;
  nuo_dft_method_list only_methods[] = {method4<TypeParam>(), method3<TypeParam>(),
                                        single ? &nuo_dft_method_c_s2 : &nuo_dft_method_c_d2, nullptr};
  for (const Case &c : cases) {
    Layout L;
    L.lengths = c.lengths;
    L.threads = c.threads;
    const auto info = commit_info<TypeParam>(L, only_methods);
    const nuo_dft_method_record *want = c.owner == 3 ? method3<TypeParam>() : method4<TypeParam>();
    if (c.owner == 0)
      EXPECT_TRUE(info.first != method3<TypeParam>() && info.first != method4<TypeParam>()) << c.lengths.size();
    else
      EXPECT_EQ(info.first, want) << c.lengths[0] << " threads " << c.threads;
  }
  // Equal strides of dimensions 2 and 3 are declined.
  Layout E;
  E.methods = methods_first<TypeParam>();
  E.lengths = {10, 10, 10};
  E.is = {0, 100, 100, 1};
  E.os = E.is;
  E.threads = 2;
  nuo_dft_handle h = nullptr;
  nuo_test::make<TypeParam>(&h, E);
  EXPECT_NE(h->owner_method, method3<TypeParam>());
  nuo_dft_api_free(&h);
}

// The gate keeps single-precision four-dimensional transforms of lengths up
// to 16 on one thread on the commit road; double precision and more threads
// or a longer length reach the method. It narrows the team to one thread per
// 4 MiB of data (at least one, at most the limit), so a small shape on
// several threads runs on one, and where the methods decline one thread
// (single 16^4, 3-D lengths up to 16) it keeps the commit road. A
// single-precision transform asked for one thread keeps the commit road
// beyond 2 MiB of data per transform; asked for more it reaches the method.
TYPED_TEST(ComplexNd, Gate) {
  const bool single = sizeof(TypeParam) == 4;
  const int64_t E = single ? 8 : 16;
  struct Case {
    std::vector<int64_t> lengths;
    int64_t threads, count;
    bool method;
    int32_t team;  // chosen thread count when the method takes it
  };
  const std::vector<Case> cases = {
      {{16, 16, 16, 16}, 1, 1, !single, 1},
      {{9, 9, 9, 16}, 1, 1, !single, 1},
      {{16, 16, 16, 16}, 2, 1, !single, 1},
      {{16, 16, 16, 17}, 1, 1, true, 1},
      {{16, 16, 17}, 1, 1, true, 1},
      {{16, 16, 17}, 1, 3, true, 1},
      {{16, 16, 16}, 4, 1, false, 0},
      {{16, 16, 17}, 4, 1, true, 1},
      {{32, 32, 32, 32}, 4, 1, true, single ? 2 : 4},
      {{32, 32, 32, 32}, 3, 1, true, single ? 2 : 3},
      {{64, 64, 64}, 4, 1, true, 1},
      {{64, 64, 64}, 4, 4, true, single ? 2 : 4},
      {{128, 128, 128}, 8, 1, true, single ? 4 : 8},
      {{64, 64, 64}, 1, 1, true, 1},
      {{64, 64, 65}, 1, 1, !single, 1},
      {{64, 64, 64}, 1, 2, true, 1},
      {{128, 128, 128}, 1, 1, !single, 1},
      {{128, 128, 128}, 2, 1, true, 2},
      {{32, 32, 32, 32}, 1, 1, !single, 1},
      {{32, 32, 32, 32}, 2, 1, true, 2},
  };
  for (const Case &c : cases) {
    Layout L;
    L.lengths = c.lengths;
    L.threads = c.threads;
    L.count = c.count;
    const auto info = commit_info<TypeParam>(L);
    const bool by_method = info.first == method3<TypeParam>() || info.first == method4<TypeParam>();
    int64_t bytes = E * c.count;
    for (int64_t v : c.lengths) bytes *= v;
    SCOPED_TRACE(::testing::Message() << bytes << " bytes, threads " << c.threads);
    EXPECT_EQ(by_method, c.method) << c.lengths.size();
    if (by_method) {
      EXPECT_EQ(info.second, c.team);
    }
  }
}

// The cache answer the methods size their plane groups by is the level-2 one.
TEST(ComplexNdDouble, CacheAnswerIsLevelTwo) {
  const int64_t rec[5] = {1, 1000, 2000, 3000, 4000};
  nuo_test_force_cache_info(1, rec);
  EXPECT_EQ(nuo_dft_services.cache_bytes(0), 2000);
  const int64_t none[5] = {0, 1000, 2000, 3000, 4000};
  nuo_test_force_cache_info(1, none);
  EXPECT_EQ(nuo_dft_services.cache_bytes(0), 0);
  nuo_test_force_cache_info(0, nullptr);
}

// The three-dimensional thread cap min(N3 * a, N2 * b) per transform.
TEST(ComplexNdDouble, ThreadCap) {
  struct Case {
    std::vector<int64_t> lengths;
    int64_t count, threads;
    int32_t want;
  };
  for (const Case &c : std::vector<Case>{{{9, 9, 32}, 1, 64, 36}, {{9, 9, 9}, 1, 4, 4}, {{9, 9, 32}, 2, 100, 72},
                                         {{9, 9, 9}, 1, 16, 9}}) {
    Layout L;
    L.methods = methods_first<double>();
    L.lengths = c.lengths;
    L.count = c.count;
    L.threads = c.threads;
    const auto info = commit_info<double>(L);
    EXPECT_EQ(info.first, &nuo_dft_c3d_method_d);
    EXPECT_EQ(info.second, c.want) << c.lengths[2] << " x" << c.count;
  }
}

// Children: names, order of slots, remainder child only when N1 is not a
// multiple of the column group, scales only on the last line child.
TYPED_TEST(ComplexNd, Children) {
  const int64_t group = sizeof(TypeParam) == 8 ? 4 : 8;
  for (int64_t n1 : {int64_t{16}, int64_t{13}}) {
    for (int rank : {3, 4}) {
      Layout L;
      L.methods = methods_first<TypeParam>();
      L.lengths = rank == 3 ? std::vector<int64_t>{9, 10, n1} : std::vector<int64_t>{9, 9, 10, n1};
      L.threads = 2;
      L.fscale = 0.5;
      nuo_dft_handle h = nullptr;
      ASSERT_EQ(nuo_test::make<TypeParam>(&h, L), 0);
      ASSERT_EQ(h->owner_method, rank == 3 ? method3<TypeParam>() : method4<TypeParam>());
      auto *const *ch = static_cast<nuo_dft_descriptor *const *>(h->method_private);
      const std::string prefix = rank == 3 ? "3D_C2C|" : "4D_C2C|";
      const char *roles[7] = {"1d", "1db", "2d", "2dt", "2db", "3d", "4d"};
      for (int i = 0; i < rank + 3; ++i) {
        if (i == 3 && n1 % group == 0) {
          EXPECT_EQ(ch[i], nullptr);
          continue;
        }
        ASSERT_NE(ch[i], nullptr) << i;
        char want[NUO_DFT_NAME_LENGTH] = {};
        std::memcpy(want, (prefix + roles[i]).c_str(), std::min<size_t>(10, prefix.size() + strlen(roles[i])));
        EXPECT_EQ(std::memcmp(ch[i]->name, want, NUO_DFT_NAME_LENGTH), 0) << i;
        EXPECT_EQ(ch[i]->thread_limit, 1);
        EXPECT_EQ(ch[i]->user_forward_scale, i == rank + 2 ? 0.5 : 1.0) << i;
      }
      if (n1 % group != 0) {
        EXPECT_EQ(ch[3]->transform_count, n1 % group);
      }
      EXPECT_EQ(ch[2]->transform_count, group);
      EXPECT_EQ(ch[4]->transform_count, n1);
      nuo_dft_api_free(&h);
    }
  }
}

// The line routine on a partial range: columns outside [first, end) are not
// touched, columns inside are transformed; an empty range touches nothing.
TEST(ComplexNdDouble, LineRanges) {
  Layout L;
  L.methods = methods_first<double>();
  L.lengths = {11, 9, 20};
  L.threads = 2;
  nuo_dft_handle h = nullptr;
  ASSERT_EQ(nuo_test::make<double>(&h, L), 0);
  auto *rec = static_cast<nuo_dft_c3d_state *>(h->method_private);
  const int64_t n = 11, s = 9 * 20;
  std::vector<double> data(2 * n * s), before;
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<double>((i * 37) % 101) / 50.0 - 1.0;
  before = data;
  EXPECT_EQ(nuo_dft_cline_d(h, 0, rec->line3, n, s, 5, 5, data.data()), 0);
  EXPECT_EQ(data, before);
  EXPECT_EQ(nuo_dft_cline_d(h, 0, rec->line3, n, s, 3, 8, data.data()), 0);
  for (int64_t c = 0; c < s; ++c) {
    std::vector<nuo_test::LC> x(n);
    for (int64_t j = 0; j < n; ++j) x[j] = {before[2 * (c + j * s)], before[2 * (c + j * s) + 1]};
    if (c >= 3 && c < 8) nuo_test::reference_dft(x, {n}, true);
    for (int64_t j = 0; j < n; ++j) {
      const double re = data[2 * (c + j * s)], im = data[2 * (c + j * s) + 1];
      if (c >= 3 && c < 8) {
        EXPECT_NEAR(re, static_cast<double>(x[j].real()), 1e-13);
        EXPECT_NEAR(im, static_cast<double>(x[j].imag()), 1e-13);
      } else {
        ASSERT_EQ(re, before[2 * (c + j * s)]);
        ASSERT_EQ(im, before[2 * (c + j * s) + 1]);
      }
    }
  }
  nuo_dft_api_free(&h);
}

// Staging buffers from the frame (n = 59: 16 columns of 59 + 4 elements fit
// its 16 KiB) and from the workspace hook (n = 60), and a refused hook
// allocation returning 1.
TEST(ComplexNdDouble, LineBuffers) {
  for (int64_t n3 : {59, 60}) {
    Layout L;
    L.methods = methods_first<double>();
    L.lengths = {n3, 9, 10};
    L.threads = 2;
    check<double>(L, true);
    check<double>(L, false);
  }
  Layout L;
  L.methods = methods_first<double>();
  L.lengths = {60, 9, 10};
  L.threads = 2;
  nuo_dft_handle h = nullptr;
  ASSERT_EQ(nuo_test::make<double>(&h, L), 0);
  std::vector<double> data(2 * 60 * 9 * 10, 1.0);
  nuo_test_alloc_fail(0, -1);
  const int32_t st = nuo_dft_api_compute_forward(h, data.data());
  nuo_test_alloc_reset();
  EXPECT_EQ(st, NUO_DFT_ERR_MEMORY);
  nuo_dft_api_free(&h);
}

using nuo_test::failing_child;
using nuo_test::g_calls;
using nuo_test::g_fail_at;
using nuo_test::g_real;

// A failing child inside each pass, on 4 and 20 threads: the status comes
// back and no thread is left waiting (grouped planes included).
TYPED_TEST(ComplexNd, FailingChildReturnsStatus) {
  struct Case {
    const char *what;
    std::vector<int64_t> lengths;
    int64_t cache;
    int slot;  // child slot that fails
  };
  const std::vector<Case> cases = {
      {"3-D planes", {64, 9, 64}, 0, 1},          {"3-D grouped rows", {9, 9, 64}, 2048, 0},
      {"3-D grouped columns", {9, 9, 64}, 2048, 2}, {"3-D lines", {9, 9, 64}, 0, 5},
      {"4-D grouped rows", {9, 9, 9, 16}, 1024, 0}, {"4-D lines 3", {9, 9, 9, 16}, 0, 5},
      {"4-D lines 4", {9, 9, 9, 16}, 0, 6},
  };
  for (const Case &c : cases) {
    for (int64_t threads : {4, 20}) {
      SCOPED_TRACE(::testing::Message() << c.what << " T=" << threads);
      force_cache(c.cache);
      Layout L;
      L.methods = methods_first<TypeParam>();
      L.lengths = c.lengths;
      L.threads = threads;
      nuo_dft_handle h = nullptr;
      ASSERT_EQ(nuo_test::make<TypeParam>(&h, L), 0);
      ASSERT_TRUE(h->owner_method == method3<TypeParam>() || h->owner_method == method4<TypeParam>());
      auto *const *ch = static_cast<nuo_dft_descriptor *const *>(h->method_private);
      nuo_dft_descriptor *child = ch[c.slot];
      g_real = child->compute_forward;
      child->compute_forward = failing_child;
      g_calls = 0;
      g_fail_at = 3;
      int64_t total = 1;
      for (int64_t v : c.lengths) total *= v;
      std::vector<TypeParam> data(2 * total, TypeParam(1));
      EXPECT_EQ(nuo_dft_api_compute_forward(h, data.data()), NUO_DFT_ERR_UNSUPPORTED);
      EXPECT_GE(g_calls.load(), 3);
      child->compute_forward = g_real;
      nuo_dft_api_free(&h);
    }
  }
}

// Release by the other method answers 7 and changes nothing; a recommit
// builds new children (a child spoiled before it computes correctly after).
TYPED_TEST(ComplexNd, ReleaseAndRecommit) {
  Layout L;
  L.methods = methods_first<TypeParam>();
  L.lengths = {9, 10, 11};
  L.threads = 2;
  nuo_dft_handle h = nullptr;
  ASSERT_EQ(nuo_test::make<TypeParam>(&h, L), 0);
  ASSERT_EQ(h->owner_method, method3<TypeParam>());
  const auto release4 = sizeof(TypeParam) == 8 ? nuo_dft_c4d_release_d : nuo_dft_c4d_release_s;
  EXPECT_EQ(release4(method4<TypeParam>(), h), 7);
  EXPECT_EQ(h->status, static_cast<uint32_t>(NUO_DFT_COMMITTED));
  EXPECT_NE(h->method_private, nullptr);
  auto *const *ch = static_cast<nuo_dft_descriptor *const *>(h->method_private);
  ch[5]->compute_forward = failing_child;
  g_real = ch[5]->compute_backward;  // would be wrong if ever reached
  g_calls = 0;
  g_fail_at = 1;
  std::vector<TypeParam> data(2 * 9 * 10 * 11, TypeParam(1));
  EXPECT_EQ(nuo_dft_api_compute_forward(h, data.data()), NUO_DFT_ERR_UNSUPPORTED);
  ASSERT_EQ(nuo_dft_api_commit(h), 0);
  g_calls = 0;
  EXPECT_EQ(nuo_dft_api_compute_forward(h, data.data()), 0);
  EXPECT_EQ(g_calls.load(), 0);
  const auto release3 = sizeof(TypeParam) == 8 ? nuo_dft_c3d_release_d : nuo_dft_c3d_release_s;
  EXPECT_EQ(release3(method3<TypeParam>(), h), 0);
  EXPECT_EQ(h->status, static_cast<uint32_t>(NUO_DFT_UNCOMMITTED));
  EXPECT_EQ(h->method_private, nullptr);
  nuo_dft_api_free(&h);
}

// A refused allocation while the children are built, and every one after it,
// fails the commit with status 1 and leaves nothing committed.
TEST(ComplexNdDouble, RefusedAllocationAtCommit) {
  Layout L;
  L.lengths = {9, 10, 11};
  L.threads = 2;
  nuo_test::Options strict;
  strict.strict = true;
  strict.fail = -1;
  const auto counts = nuo_test::refuse_each("9 x 10 x 11, 2 threads", {"commit"}, [&](nuo_test::Refusal &r) {
    nuo_test::Outcome o(1);
    nuo_dft_handle h = nullptr;
    EXPECT_EQ(nuo_dft_api_create_d_md(&h, NUO_DFT_COMPLEX, 3, L.lengths.data()), 0);
    h->method_list = methods_first<double>();
    nuo_dft_api_set_value(h, NUO_DFT_THREAD_LIMIT, int64_t{2});
    o.status[0] = r.phase(0, [&] { return nuo_dft_api_commit(h); });
    if (o.status[0] != 0) {
      EXPECT_NE(h->status, static_cast<uint32_t>(NUO_DFT_COMMITTED));
    }
    nuo_dft_api_free(&h);
    return o;
  }, strict);
  EXPECT_GT(counts[0], 6);
}

}  // namespace
