// Split storage of rank 3 and 4 under refused allocations: every allocation of
// the commit, and then of each direction's compute, is refused in turn. A
// trial either gives the bits of the run without refusals or reports memory
// (1), never success with other bits and never an unserved layout; after the
// free the allocator holds as many blocks as after the run without refusals.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "nuo/nuo.h"
#include "service/test_hooks.h"
#include "support/refusals.h"

namespace {

struct Case {
  std::vector<int64_t> lengths;  // outermost first
  bool single;
  bool in_place;
};

// One run of create, commit, both computes and free; the phases are the
// commit (0) and each direction's compute (1, 2).
template <class T>
nuo_test::Outcome run(const Case &c, nuo_test::Refusal &refusal) {
  nuo_test::Outcome r(3);
  int64_t total = 1;
  for (int64_t n : c.lengths) total *= n;
  const auto count = static_cast<size_t>(total);
  nuo_dft_handle h = nullptr;
  const int64_t rank = static_cast<int64_t>(c.lengths.size());
  const nuo_dft_status created = c.single ? nuo_dft_api_create_s_md(&h, NUO_DFT_COMPLEX, rank, c.lengths.data())
                                          : nuo_dft_api_create_d_md(&h, NUO_DFT_COMPLEX, rank, c.lengths.data());
  EXPECT_EQ(created, 0);
  if (created != 0) return r;
  nuo_dft_api_set_value(h, NUO_DFT_COMPLEX_STORAGE, NUO_DFT_REAL_REAL);
  nuo_dft_api_set_value(h, NUO_DFT_PLACEMENT, c.in_place ? NUO_DFT_INPLACE : NUO_DFT_NOT_INPLACE);
  nuo_dft_api_set_value(h, NUO_DFT_THREAD_LIMIT, int64_t{1});
  r.status[0] = refusal.phase(0, [&] { return nuo_dft_api_commit(h); });
  if (r.status[0] == 0) {
    for (int dir = 0; dir < 2; ++dir) {
      std::mt19937 gen(7);
      std::uniform_real_distribution<double> u(-1.0, 1.0);
      std::vector<T> re(count), im(count), out_re(count, T(0)), out_im(count, T(0));
      for (T &v : re) v = static_cast<T>(u(gen));
      for (T &v : im) v = static_cast<T>(u(gen));
      const auto fn = dir == 0 ? nuo_dft_api_compute_forward : nuo_dft_api_compute_backward;
      r.status[1 + dir] = refusal.phase(1 + dir, [&] {
        return c.in_place ? fn(h, re.data(), im.data()) : fn(h, re.data(), im.data(), out_re.data(), out_im.data());
      });
      r.keep(1 + dir, c.in_place ? re : out_re);
      r.keep(1 + dir, c.in_place ? im : out_im);
    }
  }
  nuo_dft_api_free(&h);
  return r;
}

template <class T>
void check_case(const Case &c, const std::string &name) {
  const auto counts = nuo_test::refuse_each(name, {"commit", "forward", "backward"},
                                            [&](nuo_test::Refusal &r) { return run<T>(c, r); });
  EXPECT_GT(counts[0], 0) << name;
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
      check_case<float>(c, name);
    else
      check_case<double>(c, name);
  }
}

}  // namespace
