// Two- and three-dimensional real methods through the public interface
// against a long-double reference (the full complex transform of the real
// data, dimension by dimension; backward: the spectrum of known reals must
// give those reals times the length): every pass path, both layouts, in and
// out of place, acceptance, children, thread caps, the direction's layout
// check, failing children and refused buffers on several threads.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "complex_harness.h"
#include "dft/backend/backend.h"
#include "dft/descriptor/descriptor.h"
#include "dft/methods/methods.h"
#include "dft/real/real.h"
#include "service/test_hooks.h"
#include "support/refusals.h"

namespace {

using nuo_test::LC;

template <class T>
class RealNd : public ::testing::Test {
 protected:
  void TearDown() override {
    nuo_test_force_cache_info(0, nullptr);
    nuo_test_alloc_reset();
  }
};
using Precisions = ::testing::Types<double, float>;
TYPED_TEST_SUITE(RealNd, Precisions);

void force_cache(int64_t bytes) {
  const int64_t rec[5] = {bytes != 0 ? 1 : 0, bytes, bytes, bytes, bytes};
  nuo_test_force_cache_info(1, rec);
}

// A real layout: lengths outermost first (the last has unit stride); stride
// arrays {offset, strides outermost first} of the real and the complex side.
struct RLayout {
  std::vector<int64_t> n;
  std::vector<int64_t> rs, cs;
  bool in_place = true;
  int64_t threads = 0;
  double fscale = 1.0, bscale = 1.0;
  int64_t count = 1;
  uint32_t ce_storage = NUO_DFT_COMPLEX_COMPLEX;
  nuo_dft_method_list *methods = nullptr;  // null: the methods first (no gate), then the commit
  bool creator_list = false;               // the creator's list, gates included
};

// The two methods ahead of the real commit, without their gates: small
// shapes reach them too.
nuo_dft_method_list kMethodsFirstD[] = {&nuo_dft_r2d_method_d, &nuo_dft_r3d_method_d, &nuo_dft_method_r_d2, nullptr};
nuo_dft_method_list kMethodsFirstS[] = {&nuo_dft_r2d_method_s, &nuo_dft_r3d_method_s, &nuo_dft_method_r_s2, nullptr};

// Rows of `row_r` reals and `row_c` complex values, planes packed.
RLayout standard(std::vector<int64_t> n, bool in_place, int64_t pad_r = 0, int64_t pad_c = 0) {
  RLayout L;
  const int64_t nc = n.back() / 2 + 1;
  const int64_t row_c = nc + pad_c, row_r = in_place ? 2 * row_c : n.back() + pad_r;
  L.n = n;
  L.in_place = in_place;
  L.rs = {0};
  L.cs = {0};
  int64_t sr = row_r, sc = row_c;
  std::vector<int64_t> r = {1}, c = {1};
  for (size_t k = n.size() - 1; k-- > 0;) {
    r.insert(r.begin(), sr);
    c.insert(c.begin(), sc);
    sr *= n[k];
    sc *= n[k];
  }
  L.rs.insert(L.rs.end(), r.begin(), r.end());
  L.cs.insert(L.cs.end(), c.begin(), c.end());
  return L;
}

template <class T>
nuo_dft_status make(nuo_dft_handle *h, const RLayout &L, bool forward) {
  const bool single = sizeof(T) == 4;
  const int64_t r = static_cast<int64_t>(L.n.size());
  nuo_dft_status st = single ? nuo_dft_api_create_s_md(h, NUO_DFT_REAL, r, L.n.data())
                             : nuo_dft_api_create_d_md(h, NUO_DFT_REAL, r, L.n.data());
  if (st != 0) return st;
  nuo_dft_api_set_value(*h, NUO_DFT_PLACEMENT, L.in_place ? NUO_DFT_INPLACE : NUO_DFT_NOT_INPLACE);
  nuo_dft_api_set_value(*h, NUO_DFT_CONJUGATE_EVEN_STORAGE, static_cast<int32_t>(L.ce_storage));
  nuo_dft_api_set_value(*h, NUO_DFT_INPUT_STRIDES, (forward ? L.rs : L.cs).data());
  nuo_dft_api_set_value(*h, NUO_DFT_OUTPUT_STRIDES, (forward ? L.cs : L.rs).data());
  if (L.count != 1) nuo_dft_api_set_value(*h, NUO_DFT_NUMBER_OF_TRANSFORMS, L.count);
  if (L.fscale != 1.0) nuo_dft_api_set_value(*h, NUO_DFT_FORWARD_SCALE, L.fscale);
  if (L.bscale != 1.0) nuo_dft_api_set_value(*h, NUO_DFT_BACKWARD_SCALE, L.bscale);
  if (L.threads != 0) nuo_dft_api_set_value(*h, NUO_DFT_THREAD_LIMIT, L.threads);
  if (L.methods != nullptr)
    (*h)->method_list = L.methods;
  else if (!L.creator_list)
    (*h)->method_list = single ? kMethodsFirstS : kMethodsFirstD;
  return nuo_dft_api_commit(*h);
}

// Element positions, in the order of the reference (outermost first), of
// every element of a side whose innermost length is `inner`.
std::vector<int64_t> positions(const std::vector<int64_t> &n, int64_t inner, const std::vector<int64_t> &s) {
  std::vector<int64_t> len = n;
  len.back() = inner;
  int64_t total = 1;
  for (int64_t v : len) total *= v;
  std::vector<int64_t> out, idx(len.size(), 0);
  for (int64_t e = 0; e < total; ++e) {
    int64_t p = s[0];
    for (size_t k = 0; k < len.size(); ++k) p += idx[k] * s[k + 1];
    out.push_back(p);
    for (size_t k = len.size(); k-- > 0;) {
      if (++idx[k] < len[k]) break;
      idx[k] = 0;
    }
  }
  return out;
}

template <class T>
const nuo_dft_method_record *method2() {
  return sizeof(T) == 8 ? &nuo_dft_r2d_method_d : &nuo_dft_r2d_method_s;
}
template <class T>
const nuo_dft_method_record *method3() {
  return sizeof(T) == 8 ? &nuo_dft_r3d_method_d : &nuo_dft_r3d_method_s;
}
template <class T>
const nuo_dft_method_record *owner_of(size_t rank) {
  return rank == 2 ? method2<T>() : method3<T>();
}

// Transforms the layout in one direction and checks every output against
// the reference and every other element of the buffers for its old value:
// in place backward, real slots N1 and N1 + 1 of each row (where the input
// held the row's Nyquist term) must keep what they held.
template <class T>
void check(const RLayout &L, bool forward, uint32_t seed = 7) {
  SCOPED_TRACE(::testing::Message() << (sizeof(T) == 4 ? "single" : "double") << (forward ? " fwd" : " bwd")
                                    << (L.in_place ? " in place" : " out of place") << " n1=" << L.n.back()
                                    << " rank=" << L.n.size() << " threads=" << L.threads);
  nuo_dft_handle h = nullptr;
  ASSERT_EQ(make<T>(&h, L, forward), 0);
  EXPECT_EQ(h->owner_method, owner_of<T>(L.n.size()));
  const int64_t n1 = L.n.back(), nc = n1 / 2 + 1;
  int64_t total = 1;
  for (int64_t v : L.n) total *= v;
  const std::vector<int64_t> rp = positions(L.n, n1, L.rs), cp = positions(L.n, nc, L.cs);
  int64_t rsize = 0, csize = 0;
  for (int64_t p : rp) rsize = std::max(rsize, p + 1);
  for (int64_t p : cp) csize = std::max(csize, p + 1);
  // Buffers in reals; in place one buffer serves both sides.
  const int64_t in_size = forward ? rsize : 2 * csize, out_size = forward ? 2 * csize : rsize;
  std::vector<T> in(static_cast<size_t>(L.in_place ? std::max(in_size, out_size) : in_size));
  std::vector<T> out(static_cast<size_t>(L.in_place ? 1 : out_size));
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (T &v : in) v = static_cast<T>(u(gen));
  for (T &v : out) v = static_cast<T>(-1234.5);
  // The real data and their full spectrum.
  std::vector<long double> x(static_cast<size_t>(total));
  for (auto &v : x) v = static_cast<T>(u(gen));
  std::vector<LC> X(x.begin(), x.end());
  nuo_test::reference_dft(X, L.n, true);
  auto spectrum = [&](int64_t e) {  // e counts the half spectrum's elements
    const int64_t row = e / nc, k = e % nc;
    return X[static_cast<size_t>(row * n1 + k)];
  };
  if (forward) {
    for (int64_t e = 0; e < total; ++e) in[rp[e]] = static_cast<T>(x[e]);
  } else {
    for (size_t e = 0; e < cp.size(); ++e) {
      in[2 * cp[e]] = static_cast<T>(spectrum(e).real());
      in[2 * cp[e] + 1] = static_cast<T>(spectrum(e).imag());
    }
  }
  const std::vector<T> before_in = in, before_out = out;
  const nuo_dft_status st = forward ? (L.in_place ? nuo_dft_api_compute_forward(h, in.data())
                                                  : nuo_dft_api_compute_forward(h, in.data(), out.data()))
                                    : (L.in_place ? nuo_dft_api_compute_backward(h, in.data())
                                                  : nuo_dft_api_compute_backward(h, in.data(), out.data()));
  nuo_dft_api_free(&h);
  ASSERT_EQ(st, 0);
  std::vector<T> &res = L.in_place ? in : out;
  const std::vector<T> &before = L.in_place ? before_in : before_out;
  std::vector<bool> written(res.size(), false);
  double worst = 0.0, peak = 0.0;
  if (forward) {
    for (size_t e = 0; e < cp.size(); ++e) {
      const LC want = spectrum(e) * static_cast<long double>(L.fscale);
      const LC got(res[2 * cp[e]], res[2 * cp[e] + 1]);
      written[2 * cp[e]] = written[2 * cp[e] + 1] = true;
      worst = std::max(worst, static_cast<double>(std::abs(want - got)));
      peak = std::max(peak, static_cast<double>(std::abs(want)));
    }
  } else {
    for (int64_t e = 0; e < total; ++e) {
      const long double want = x[e] * static_cast<long double>(total) * L.bscale;
      written[rp[e]] = true;
      worst = std::max(worst, static_cast<double>(std::fabs(want - res[rp[e]])));
      peak = std::max(peak, static_cast<double>(std::fabs(want)));
    }
  }
  EXPECT_LE(worst, nuo_test::tolerance(sizeof(T) == 4, total) * std::max(peak, 1.0));
  if (!L.in_place) {
    EXPECT_EQ(in, before_in) << "the input changed";
  }
  for (size_t q = 0; q < res.size(); ++q) {
    if (!written[q]) {
      ASSERT_EQ(res[q], before[q]) << "element " << q << " is no output but changed";
    }
  }
}

// ---- Two dimensions ----------------------------------------------------------------

struct Case2 {
  std::vector<int64_t> n;  // {N1, N0}
  int64_t threads;
  int64_t pad_r, pad_c;
};

// N0 = 16 (a staged tail column forward, only the Nyquist column staged
// backward), N0 = 22 (no tail forward, a whole last group staged backward),
// one and several threads, padded rows.
TYPED_TEST(RealNd, TwoDimensionsMatchReference) {
  force_cache(0);
  const std::vector<Case2> cases = {
      {{16, 16}, 1, 0, 0}, {{16, 22}, 1, 0, 0}, {{18, 16}, 4, 0, 0},
      {{17, 22}, 3, 0, 0}, {{20, 34}, 4, 2, 3}, {{16, 40}, 20, 0, 1},
  };
  for (const Case2 &c : cases) {
    for (bool in_place : {true, false}) {
      RLayout L = standard(c.n, in_place, c.pad_r, c.pad_c);
      L.threads = c.threads;
      check<TypeParam>(L, true);
      check<TypeParam>(L, false);
    }
    if (::testing::Test::HasFailure()) return;
  }
}

// Both stride layouts are accepted; each direction runs on its own layout
// and answers 3 on the other one, with nothing touched.
TYPED_TEST(RealNd, TwoDimensionLayouts) {
  // Forward layout is1 = N0, os1 = W; backward layout is1 = W, os1 = N0.
  RLayout L;
  L.n = {16, 18};
  L.in_place = false;
  L.rs = {0, 18, 1};
  L.cs = {0, 10, 1};
  L.threads = 2;
  check<TypeParam>(L, true);
  check<TypeParam>(L, false);
  // Offsets on both sides.
  L.rs = {5, 20, 1};
  L.cs = {3, 11, 1};
  check<TypeParam>(L, true);
  check<TypeParam>(L, false);
  // The forward layout read backward: output rows of W = 10 reals cannot
  // hold 18, so the backward compute refuses.
  nuo_dft_handle h = nullptr;
  L.rs = {0, 18, 1};
  L.cs = {0, 10, 1};
  ASSERT_EQ(make<TypeParam>(&h, L, true), 0);
  ASSERT_EQ(h->owner_method, method2<TypeParam>());
  std::vector<TypeParam> a(2 * 16 * 18, TypeParam(0.5)), b(2 * 16 * 18, TypeParam(-2));
  const auto a0 = a, b0 = b;
  EXPECT_EQ(nuo_dft_api_compute_backward(h, a.data(), b.data()), NUO_DFT_ERR_INVALID);
  EXPECT_EQ(a, a0);
  EXPECT_EQ(b, b0);
  nuo_dft_api_free(&h);
}

TYPED_TEST(RealNd, TwoDimensionDeclines) {
  const bool single = sizeof(TypeParam) == 4;
  nuo_dft_method_list only[] = {method2<TypeParam>(), single ? &nuo_dft_method_r_s2 : &nuo_dft_method_r_d2,
                                nullptr};
  struct Case {
    const char *what;
    std::vector<int64_t> n;
    double fscale, bscale;
    int64_t count;
    uint32_t storage;
    bool taken;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<Case> cases = {
      {"16 x 16", {16, 16}, 1, 1, 1, NUO_DFT_COMPLEX_COMPLEX, true},
      {"N0 = 14", {16, 14}, 1, 1, 1, NUO_DFT_COMPLEX_COMPLEX, false},
      {"N1 = 15", {15, 16}, 1, 1, 1, NUO_DFT_COMPLEX_COMPLEX, false},
      {"odd N0", {16, 17}, 1, 1, 1, NUO_DFT_COMPLEX_COMPLEX, false},
      {"two transforms", {16, 16}, 1, 1, 2, NUO_DFT_COMPLEX_COMPLEX, false},
      {"forward scale", {16, 16}, 0.5, 1, 1, NUO_DFT_COMPLEX_COMPLEX, false},
      {"NaN backward scale", {16, 16}, 1, nan, 1, NUO_DFT_COMPLEX_COMPLEX, false},
      {"storage 40", {16, 16}, 1, 1, 1, NUO_DFT_COMPLEX_REAL, false},
  };
  for (const Case &c : cases) {
    RLayout L = standard(c.n, false);
    L.fscale = c.fscale;
    L.bscale = c.bscale;
    L.count = c.count;
    L.ce_storage = c.storage;
    L.methods = only;
    if (c.storage == NUO_DFT_COMPLEX_REAL) L.cs = L.rs;
    nuo_dft_handle h = nullptr;
    make<TypeParam>(&h, L, true);
    EXPECT_EQ(h->owner_method == method2<TypeParam>(), c.taken) << c.what;
    nuo_dft_api_free(&h);
  }
  // Second-dimension strides fitting neither layout: os1 = N0 + 1 with is1 < N0.
  RLayout L;
  L.n = {16, 16};
  L.in_place = false;
  L.rs = {0, 12, 1};
  L.cs = {0, 17, 1};
  L.methods = only;
  nuo_dft_handle h = nullptr;
  make<TypeParam>(&h, L, true);
  EXPECT_NE(h->owner_method, method2<TypeParam>());
  nuo_dft_api_free(&h);
}

// Thread count: N0/8 + 1 (single N0/16 + 1) and N1 cap it; a cache that
// holds the data cuts it to the group size (1 by default) or to 1.
TYPED_TEST(RealNd, TwoDimensionThreads) {
  const bool single = sizeof(TypeParam) == 4;
  struct Case {
    std::vector<int64_t> n;
    int64_t threads, cache;
    int32_t want;
  };
  const std::vector<Case> cases = {
      {{64, 64}, 32, 0, single ? 5 : 9}, {{20, 256}, 64, 0, single ? 17 : 20}, {{64, 64}, 32, int64_t{1} << 30, 1},
      {{64, 64}, 3, 0, 3},
  };
  for (const Case &c : cases) {
    force_cache(c.cache);
    RLayout L = standard(c.n, true);
    L.threads = c.threads;
    nuo_dft_handle h = nullptr;
    ASSERT_EQ(make<TypeParam>(&h, L, true), 0);
    EXPECT_EQ(h->owner_method, method2<TypeParam>());
    EXPECT_EQ(h->threads, c.want) << c.n[1] << " x " << c.n[0];
    nuo_dft_api_free(&h);
  }
}

// ---- Three dimensions --------------------------------------------------------------

struct Case3 {
  const char *what;
  std::vector<int64_t> n;  // {N3, N2, N1}
  int64_t threads, cache, pad_c;
};

TYPED_TEST(RealNd, ThreeDimensionsMatchReference) {
  const std::vector<Case3> cases = {
      {"one thread, Nyquist flushes after rows 7, 15, 23, padded rows", {9, 24, 18}, 1, 0, 1},
      {"one thread, whole volume in the cache", {9, 12, 18}, 1, int64_t{1} << 30, 0},
      {"four threads, rows 3 3 3 1, one run of 100 columns", {12, 10, 18}, 4, 0, 0},
      {"four threads, padded rows", {12, 10, 30}, 4, 0, 1},
      {"two threads per row, r = 2", {20, 10, 18}, 20, 0, 0},
      {"grouped planes u = 2", {9, 20, 18}, 20, 0, 0},
      {"one group of four sharing each plane", {10, 9, 30}, 4, 256, 0},
      {"N1 = 10", {10, 12, 10}, 3, 0, 2},
  };
  for (const Case3 &c : cases) {
    SCOPED_TRACE(c.what);
    force_cache(c.cache);
    for (bool in_place : {true, false}) {
      RLayout L = standard(c.n, in_place, 2 * c.pad_c, c.pad_c);
      L.threads = c.threads;
      L.fscale = 0.5;
      L.bscale = 0.25;
      check<TypeParam>(L, true);
      check<TypeParam>(L, false);
    }
    if (::testing::Test::HasFailure()) return;
  }
}

// The ten children: names, which tails exist, group sizes, the scales only
// on the third-axis children, thread limit 1.
TYPED_TEST(RealNd, ThreeDimensionChildren) {
  const bool single = sizeof(TypeParam) == 4;
  const int64_t C = single ? 8 : 4;
  const char *names[10] = {"3D_R|f1d", "3D_R|f2d", "3D_R|f2dt", "3D_R|f3d", "3D_R|b1d",
                           "3D_R|b2d", "3D_R|b2dt", "3D_R|b2db", "3D_R|b3d", "3D_R|b3dt"};
  struct Case {
    int64_t n1;
    bool forward_odd;  // a forward layout with an odd os2
    int64_t f2dt, b2dt;  // transforms of the tails, 0 none
  };
  const std::vector<Case> cases = {{18, false, 2, single ? 1 : 1}, {30, false, 0, single ? 7 : 3}, {20, true, 3, 0}};
  for (const Case &c : cases) {
    RLayout L = standard({10, 9, c.n1}, false);
    if (c.forward_odd) L.cs = {0, 11 * 9, 11, 1};
    L.threads = 2;
    L.fscale = 0.5;
    L.bscale = 0.25;
    nuo_dft_handle h = nullptr;
    ASSERT_EQ(make<TypeParam>(&h, L, true), 0);
    ASSERT_EQ(h->owner_method, method3<TypeParam>());
    auto *rec = static_cast<nuo_dft_r3d_private *>(h->method_private);
    nuo_dft_descriptor **ch = &rec->f1d;
    for (int i = 0; i < 10; ++i) {
      const int64_t tail = i == 2 ? c.f2dt : i == 6 ? c.b2dt : 1;
      if (tail == 0) {
        EXPECT_EQ(ch[i], nullptr) << names[i];
        continue;
      }
      ASSERT_NE(ch[i], nullptr) << names[i];
      char want[NUO_DFT_NAME_LENGTH] = {};
      std::memcpy(want, names[i], std::strlen(names[i]));
      EXPECT_EQ(std::memcmp(ch[i]->name, want, NUO_DFT_NAME_LENGTH), 0) << names[i];
      EXPECT_EQ(ch[i]->thread_limit, 1);
      EXPECT_EQ(ch[i]->user_forward_scale, i == 3 ? 0.5 : 1.0) << names[i];
      EXPECT_EQ(ch[i]->user_backward_scale, i == 8 || i == 9 ? 0.25 : 1.0) << names[i];
      if (i == 2 || i == 6) {
        EXPECT_EQ(ch[i]->transform_count, tail) << names[i];
      }
    }
    EXPECT_EQ(ch[1]->transform_count, C);
    EXPECT_EQ(ch[5]->transform_count, C);
    EXPECT_EQ(ch[9]->placement, static_cast<uint32_t>(NUO_DFT_NOT_INPLACE));
    // The placeholder stride of the backward columns under an odd os2.
    if (c.forward_odd) {
      EXPECT_EQ(ch[5]->committed_dims.entries[0].in, C);
    }
    nuo_dft_api_free(&h);
  }
}

TYPED_TEST(RealNd, ThreeDimensionAcceptance) {
  const bool single = sizeof(TypeParam) == 4;
  nuo_dft_method_list only[] = {method3<TypeParam>(), single ? &nuo_dft_method_r_s2 : &nuo_dft_method_r_d2,
                                nullptr};
  struct Case {
    const char *what;
    std::vector<int64_t> n;
    int64_t threads, count;
    uint32_t storage;
    bool taken;
  };
  const std::vector<Case> cases = {
      {"10^3 on one thread", {10, 10, 10}, 1, 1, NUO_DFT_COMPLEX_COMPLEX, false},
      {"10^3 on two threads", {10, 10, 10}, 2, 1, NUO_DFT_COMPLEX_COMPLEX, true},
      {"16 9 9 on one thread", {9, 9, 16}, 1, 1, NUO_DFT_COMPLEX_COMPLEX, true},
      {"odd N1", {10, 10, 17}, 2, 1, NUO_DFT_COMPLEX_COMPLEX, false},
      {"a length of 8", {8, 10, 16}, 2, 1, NUO_DFT_COMPLEX_COMPLEX, false},
      {"two transforms", {10, 10, 16}, 2, 2, NUO_DFT_COMPLEX_COMPLEX, false},
      {"rank 2", {16, 16}, 2, 1, NUO_DFT_COMPLEX_COMPLEX, false},
      {"rank 4", {9, 9, 9, 16}, 2, 1, NUO_DFT_COMPLEX_COMPLEX, false},
      {"storage 40", {10, 10, 16}, 2, 1, NUO_DFT_COMPLEX_REAL, false},
  };
  for (const Case &c : cases) {
    RLayout L = standard(c.n, false);
    L.threads = c.threads;
    L.count = c.count;
    L.ce_storage = c.storage;
    L.methods = only;
    if (c.storage == NUO_DFT_COMPLEX_REAL) L.cs = L.rs;
    nuo_dft_handle h = nullptr;
    make<TypeParam>(&h, L, true);
    EXPECT_EQ(h->owner_method == method3<TypeParam>(), c.taken) << c.what;
    nuo_dft_api_free(&h);
  }
  // A first-dimension stride of 2, and a backward layout with an odd os3.
  for (int k = 0; k < 2; ++k) {
    RLayout L = standard({10, 10, 16}, false);
    if (k == 0) L.rs = {0, 2 * 160, 32, 2};
    L.threads = 2;
    L.methods = only;
    if (k == 1) L.rs = {0, 161, 16, 1};
    nuo_dft_handle h = nullptr;
    make<TypeParam>(&h, L, k == 0);
    EXPECT_NE(h->owner_method, method3<TypeParam>()) << k;
    nuo_dft_api_free(&h);
  }
  // The thread count is capped by the longer of N2 and N3.
  for (const auto &c : std::vector<std::pair<std::vector<int64_t>, int32_t>>{{{300, 10, 64}, 16}, {{12, 10, 64}, 12}}) {
    RLayout L = standard(c.first, true);
    L.threads = 16;
    nuo_dft_handle h = nullptr;
    ASSERT_EQ(make<TypeParam>(&h, L, true), 0);
    EXPECT_EQ(h->owner_method, method3<TypeParam>());
    EXPECT_EQ(h->threads, c.second);
    nuo_dft_api_free(&h);
  }
}

// A descriptor committed on one direction's layout: the other direction
// answers 3 and leaves the data alone.
TYPED_TEST(RealNd, ThreeDimensionWrongDirectionLayout) {
  for (bool forward_layout : {true, false}) {
    RLayout L;
    L.n = {10, 9, 20};
    L.in_place = false;
    L.threads = 2;
    // Committed forward: os2 = nc = 11 is odd, so no output row can be read
    // as complex values backward. Committed backward (input and output
    // exchanged): input rows of nc = 11 reals cannot feed N1 = 20 forward.
    L.rs = {0, 20 * 9, 20, 1};
    L.cs = {0, 11 * 9, 11, 1};
    nuo_dft_handle h = nullptr;
    ASSERT_EQ(make<TypeParam>(&h, L, forward_layout), 0);
    ASSERT_EQ(h->owner_method, method3<TypeParam>());
    std::vector<TypeParam> a(2 * 20 * 9 * 10 + 64, TypeParam(0.25)), b(a.size(), TypeParam(-3));
    const auto a0 = a, b0 = b;
    const nuo_dft_status st = forward_layout ? nuo_dft_api_compute_backward(h, a.data(), b.data())
                                             : nuo_dft_api_compute_forward(h, a.data(), b.data());
    EXPECT_EQ(st, NUO_DFT_ERR_INVALID) << forward_layout;
    EXPECT_EQ(a, a0);
    EXPECT_EQ(b, b0);
    nuo_dft_api_free(&h);
  }
}

// The gates leave transforms of up to 65536 elements to the commit's own
// operations, on any thread count. Asked for one thread, 2-D transforms of
// more than 2^22 elements and double-precision 3-D ones of more than 2^21
// keep the commit road too; asked for two threads they reach the methods.
TYPED_TEST(RealNd, Gate) {
  const bool single = sizeof(TypeParam) == 4;
  struct Case {
    std::vector<int64_t> n;
    int64_t threads;
    bool method;
  };
  const std::vector<Case> cases = {
      {{256, 256}, 1, false},       {{256, 256}, 4, false},         {{256, 258}, 1, true},
      {{64, 1024}, 1, false},       {{32, 32, 64}, 1, false},       {{32, 32, 64}, 4, false},
      {{32, 32, 66}, 1, true},      {{64, 33, 32}, 4, true},        {{2048, 2048}, 1, true},
      {{2048, 2050}, 1, false},     {{2048, 2050}, 2, true},        {{128, 128, 128}, 1, true},
      {{128, 128, 130}, 1, single}, {{128, 128, 130}, 2, true},
  };
  for (const Case &c : cases) {
    RLayout L = standard(c.n, true);
    L.threads = c.threads;
    L.creator_list = true;
    nuo_dft_handle h = nullptr;
    ASSERT_EQ(make<TypeParam>(&h, L, true), 0);
    EXPECT_EQ(h->owner_method == owner_of<TypeParam>(c.n.size()), c.method)
        << c.n.size() << " " << c.n[0] << " x " << c.n.back() << " threads " << c.threads;
    nuo_dft_api_free(&h);
  }
}

// ---- Failures on several threads ---------------------------------------------------

using nuo_test::failing_child;
using nuo_test::g_calls;
using nuo_test::g_fail_at;
using nuo_test::g_real;

// Each child failing on its third call at T = 4 and 20 (grouped planes
// included): the status comes back and no thread is left waiting.
TYPED_TEST(RealNd, FailingChildReturnsStatus) {
  struct Case {
    const char *what;
    std::vector<int64_t> n;
    int64_t cache;
    int slot;  // 3-D: slot in the private record; 2-D: 0 f1d .. 5 b2dt
    bool forward;
  };
  const std::vector<Case> cases = {
      {"3-D grouped rows", {20, 9, 18}, 256, 0, true},   {"3-D grouped columns", {20, 9, 18}, 256, 1, true},
      {"3-D lines", {20, 10, 18}, 0, 3, true},            {"3-D backward lines", {20, 10, 18}, 0, 8, false},
      {"3-D Nyquist lines", {20, 10, 18}, 0, 9, false},   {"3-D grouped b2d", {20, 9, 18}, 256, 5, false},
      {"3-D grouped rows back", {20, 9, 18}, 256, 4, false}, {"2-D rows", {40, 64}, 0, 0, true},
      {"2-D columns", {40, 64}, 0, 1, true},              {"2-D backward columns", {40, 64}, 0, 4, false},
  };
  for (const Case &c : cases) {
    for (int64_t threads : {4, 20}) {
      SCOPED_TRACE(::testing::Message() << c.what << " T=" << threads);
      force_cache(c.cache);
      RLayout L = standard(c.n, true);
      L.threads = threads;
      nuo_dft_handle h = nullptr;
      ASSERT_EQ(make<TypeParam>(&h, L, c.forward), 0);
      ASSERT_EQ(h->owner_method, owner_of<TypeParam>(c.n.size()));
      nuo_dft_descriptor *const *ch = static_cast<nuo_dft_descriptor *const *>(h->method_private);
      nuo_dft_descriptor *child = ch[c.slot];
      nuo_dft_compute_fn &fn = c.forward ? child->compute_forward : child->compute_backward;
      g_real = fn;
      fn = failing_child;
      g_calls = 0;
      g_fail_at = 3;
      int64_t total = 2;
      for (int64_t v : c.n) total *= v + 2;
      std::vector<TypeParam> data(static_cast<size_t>(total), TypeParam(1));
      const nuo_dft_status st =
          c.forward ? nuo_dft_api_compute_forward(h, data.data()) : nuo_dft_api_compute_backward(h, data.data());
      EXPECT_EQ(st, NUO_DFT_ERR_UNSUPPORTED);
      EXPECT_GE(g_calls.load(), 3);
      fn = g_real;
      nuo_dft_api_free(&h);
    }
  }
}

// Line and staging buffers above 16 KiB come from the workspace hook:
// refused, the call answers 1 on every thread count; granted, the transform
// is right.
TYPED_TEST(RealNd, RefusedBuffers) {
  force_cache(0);
  RLayout L = standard({64, 10, 18}, true);
  for (int64_t threads : {1, 4, 20}) {
    L.threads = threads;
    for (bool forward : {true, false}) {
      nuo_dft_handle h = nullptr;
      ASSERT_EQ(make<TypeParam>(&h, L, forward), 0);
      std::vector<TypeParam> data(2 * 10 * 10 * 64, TypeParam(1));
      nuo_test_alloc_fail(0, -1);
      const nuo_dft_status st =
          forward ? nuo_dft_api_compute_forward(h, data.data()) : nuo_dft_api_compute_backward(h, data.data());
      nuo_test_alloc_reset();
      EXPECT_EQ(st, NUO_DFT_ERR_MEMORY) << threads << forward;
      nuo_dft_api_free(&h);
    }
  }
  L.threads = 4;
  check<TypeParam>(L, true);
  check<TypeParam>(L, false);
  // 2-D: three staged columns of 340 values (N0 = 20, W = 11: the forward
  // tail, the backward last group) exceed 16 KiB in double; the children's
  // own work buffers are refused too.
  RLayout M = standard({340, 20}, true);
  for (int64_t threads : {1, 4}) {
    M.threads = threads;
    for (bool forward : {true, false}) {
      nuo_dft_handle h = nullptr;
      ASSERT_EQ(make<TypeParam>(&h, M, forward), 0);
      std::vector<TypeParam> data(22 * 340, TypeParam(1));
      nuo_test_alloc_fail(0, -1);
      const nuo_dft_status st =
          forward ? nuo_dft_api_compute_forward(h, data.data()) : nuo_dft_api_compute_backward(h, data.data());
      nuo_test_alloc_reset();
      EXPECT_EQ(st, NUO_DFT_ERR_MEMORY) << threads << forward;
      nuo_dft_api_free(&h);
    }
  }
  // Granted: the staged columns go through the hook's buffer.
  if (sizeof(TypeParam) == 8) {
    M.threads = 4;
    check<TypeParam>(M, true);
    check<TypeParam>(M, false);
  }
}

// Release by the other method answers 7; a recommit builds new children.
TYPED_TEST(RealNd, ReleaseAndRecommit) {
  RLayout L = standard({10, 10, 16}, true);
  L.threads = 2;
  nuo_dft_handle h = nullptr;
  ASSERT_EQ(make<TypeParam>(&h, L, true), 0);
  ASSERT_EQ(h->owner_method, method3<TypeParam>());
  const auto release2 = sizeof(TypeParam) == 8 ? nuo_dft_r2d_release_d : nuo_dft_r2d_release_s;
  EXPECT_EQ(release2(method2<TypeParam>(), h), 7);
  EXPECT_EQ(h->status, static_cast<uint32_t>(NUO_DFT_COMMITTED));
  auto *rec = static_cast<nuo_dft_r3d_private *>(h->method_private);
  g_real = rec->f3d->compute_forward;
  rec->f3d->compute_forward = failing_child;
  g_calls = 0;
  g_fail_at = 1;
  std::vector<TypeParam> data(2 * 10 * 10 * 9, TypeParam(1));
  EXPECT_EQ(nuo_dft_api_compute_forward(h, data.data()), NUO_DFT_ERR_UNSUPPORTED);
  ASSERT_EQ(nuo_dft_api_commit(h), 0);
  g_calls = 0;
  EXPECT_EQ(nuo_dft_api_compute_forward(h, data.data()), 0);
  EXPECT_EQ(g_calls.load(), 0);
  const auto release3 = sizeof(TypeParam) == 8 ? nuo_dft_r3d_release_d : nuo_dft_r3d_release_s;
  EXPECT_EQ(release3(method3<TypeParam>(), h), 0);
  EXPECT_EQ(h->status, static_cast<uint32_t>(NUO_DFT_UNCOMMITTED));
  EXPECT_EQ(h->method_private, nullptr);
  nuo_dft_api_free(&h);
}

// Refused allocations while the children are built (each one and every one
// after it) fail the commit with status 1 and leave nothing committed.
TEST(RealNdDouble, RefusedAllocationAtCommit) {
  for (size_t rank : {2, 3}) {
    RLayout L = standard(rank == 2 ? std::vector<int64_t>{16, 16} : std::vector<int64_t>{10, 10, 16}, true);
    L.threads = 2;
    nuo_test::Options strict;
    strict.strict = true;
    strict.fail = -1;
    const auto counts =
        nuo_test::refuse_each("rank " + std::to_string(rank), {"commit"}, [&](nuo_test::Refusal &r) {
          nuo_test::Outcome o(1);
          nuo_dft_handle h = nullptr;
          EXPECT_EQ(nuo_dft_api_create_d_md(&h, NUO_DFT_REAL, static_cast<int64_t>(rank), L.n.data()), 0);
          nuo_dft_api_set_value(h, NUO_DFT_CONJUGATE_EVEN_STORAGE, static_cast<int32_t>(NUO_DFT_COMPLEX_COMPLEX));
          nuo_dft_api_set_value(h, NUO_DFT_INPUT_STRIDES, L.rs.data());
          nuo_dft_api_set_value(h, NUO_DFT_OUTPUT_STRIDES, L.cs.data());
          nuo_dft_api_set_value(h, NUO_DFT_THREAD_LIMIT, int64_t{2});
          h->method_list = kMethodsFirstD;
          o.status[0] = r.phase(0, [&] { return nuo_dft_api_commit(h); });
          if (o.status[0] != 0) {
            EXPECT_NE(h->status, static_cast<uint32_t>(NUO_DFT_COMMITTED));
          }
          nuo_dft_api_free(&h);
          return o;
        }, strict);
    EXPECT_GT(counts[0], 6) << rank;
  }
}

}  // namespace
