// Split storage of rank 3 and 4 under refused allocations: every allocation of
// the commit, and then of each direction's compute, is refused in turn. A
// trial either gives the bits of the run without refusals or reports memory
// (1), never success with other bits and never an unserved layout; after the
// free the allocator holds as many blocks as after the run without refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "nuo/nuo.h"
#include "service/test_hooks.h"

namespace {

struct Case {
  std::vector<int64_t> lengths;  // outermost first
  bool single;
  bool in_place;
};

// What one run of create, commit, both computes and free gives. A refusal is
// placed by phase (0 commit, 1 forward compute, 2 backward compute) and by the
// number of allocations of that phase let through before it.
struct Run {
  int32_t commit = -1;
  int32_t compute[2] = {-1, -1};
  std::vector<unsigned char> result[2];  // output bytes of each direction
  int64_t live = 0;                      // blocks left after the free
  bool refused = false;                  // the refusal fell inside its phase
};

template <class T>
Run run(const Case &c, int phase, int64_t skip) {
  Run r;
  int64_t total = 1;
  for (int64_t n : c.lengths) total *= n;
  const auto count = static_cast<size_t>(total);
  nuo_test_alloc_track(1);
  nuo_dft_handle h = nullptr;
  const int64_t rank = static_cast<int64_t>(c.lengths.size());
  const nuo_dft_status created = c.single ? nuo_dft_api_create_s_md(&h, NUO_DFT_COMPLEX, rank, c.lengths.data())
                                          : nuo_dft_api_create_d_md(&h, NUO_DFT_COMPLEX, rank, c.lengths.data());
  EXPECT_EQ(created, 0);
  if (created != 0) return r;
  nuo_dft_api_set_value(h, NUO_DFT_COMPLEX_STORAGE, NUO_DFT_REAL_REAL);
  nuo_dft_api_set_value(h, NUO_DFT_PLACEMENT, c.in_place ? NUO_DFT_INPLACE : NUO_DFT_NOT_INPLACE);
  nuo_dft_api_set_value(h, NUO_DFT_THREAD_LIMIT, int64_t{1});
  auto refuse = [&](int p) {
    if (phase == p) nuo_test_alloc_fail(skip, 1);
  };
  auto settle = [&](int p) {
    if (phase != p) return;
    r.refused = nuo_test_alloc_count() > skip;
    nuo_test_alloc_reset();
  };
  refuse(0);
  r.commit = static_cast<int32_t>(nuo_dft_api_commit(h));
  settle(0);
  if (r.commit == 0) {
    for (int dir = 0; dir < 2; ++dir) {
      std::mt19937 gen(7);
      std::uniform_real_distribution<double> u(-1.0, 1.0);
      std::vector<T> re(count), im(count), out_re(count, T(0)), out_im(count, T(0));
      for (T &v : re) v = static_cast<T>(u(gen));
      for (T &v : im) v = static_cast<T>(u(gen));
      const auto fn = dir == 0 ? nuo_dft_api_compute_forward : nuo_dft_api_compute_backward;
      refuse(1 + dir);
      r.compute[dir] = static_cast<int32_t>(c.in_place ? fn(h, re.data(), im.data())
                                                       : fn(h, re.data(), im.data(), out_re.data(), out_im.data()));
      settle(1 + dir);
      const std::vector<T> &a = c.in_place ? re : out_re, &b = c.in_place ? im : out_im;
      r.result[dir].resize(2 * count * sizeof(T));
      std::memcpy(r.result[dir].data(), a.data(), count * sizeof(T));
      std::memcpy(r.result[dir].data() + count * sizeof(T), b.data(), count * sizeof(T));
    }
  }
  nuo_dft_api_free(&h);
  r.live = nuo_test_alloc_live();
  nuo_test_alloc_track(0);
  return r;
}

// What is wrong with a trial against the run without refusals: empty when
// nothing is.
std::string fault(const Run &got, const Run &want, int phase) {
  std::string f;
  if (got.live != want.live)
    f += " live blocks " + std::to_string(got.live) + " (want " + std::to_string(want.live) + ")";
  if (got.commit != 0) {
    if (phase != 0 || got.commit != NUO_DFT_ERR_MEMORY) f += " commit " + std::to_string(got.commit);
    return f;
  }
  for (int dir = 0; dir < 2; ++dir) {
    const char *name = dir == 0 ? " forward" : " backward";
    if (got.compute[dir] == 0) {
      if (got.result[dir] != want.result[dir]) f += std::string(name) + " 0 with other bits";
    } else if (phase != 1 + dir || got.compute[dir] != NUO_DFT_ERR_MEMORY) {
      f += std::string(name) + " " + std::to_string(got.compute[dir]);
    }
  }
  return f;
}

template <class T>
void check_case(const Case &c, const char *name) {
  // A first run builds whatever the process keeps for later commits.
  run<T>(c, -1, 0);
  const Run want = run<T>(c, -1, 0);
  ASSERT_EQ(want.commit, 0) << name;
  ASSERT_EQ(want.compute[0], 0) << name;
  ASSERT_EQ(want.compute[1], 0) << name;
  for (int phase = 0; phase < 3; ++phase) {
    for (int64_t skip = 0;; ++skip) {
      const Run got = run<T>(c, phase, skip);
      // Past the phase's last allocation the run is the one without refusals.
      const bool last = !got.refused;
      const std::string f = fault(got, want, last ? -1 : phase);
      EXPECT_TRUE(f.empty()) << name << ", " << (phase == 0 ? "commit" : phase == 1 ? "forward" : "backward")
                             << " allocation " << skip << " refused:" << f;
      if (last) break;
    }
  }
}

TEST(SplitRefusals, EveryAllocationOfCommitAndCompute) {
  NuoTestHooksReset reset;
  const std::vector<Case> cases = {
      {{12, 10, 8}, true, false}, {{6, 5, 4}, true, true},     {{6, 5, 4}, false, false},
      {{6, 5, 4}, false, true},   {{6, 5, 4, 3}, false, false}, {{6, 5, 4, 3}, false, true},
      {{4, 3, 5, 2}, true, false}, {{4, 3, 5, 2}, true, true},
  };
  for (const Case &c : cases) {
    std::string name = c.single ? "single" : "double";
    for (int64_t n : c.lengths) name += " " + std::to_string(n);
    name += c.in_place ? " in place" : " out of place";
    if (c.single)
      check_case<float>(c, name.c_str());
    else
      check_case<double>(c, name.c_str());
  }
}

}  // namespace
