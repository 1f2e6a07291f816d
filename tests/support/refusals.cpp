// The driver of the refused-allocation trials (refusals.h), compiled once for
// every test program that uses it.
#include "support/refusals.h"

#include <gtest/gtest.h>

namespace nuo_test {

// Runs a test body repeatedly, refusing allocations at one chosen point per trial, and turns
// differences from a reference run into gtest failures. refuse_each gets the reference through
// trial, then moves the refusal forward through each phase until it is no longer reached. A judge,
// by default faults, returns the differences as text, empty for none. trial resets the allocation
// hooks after the run, so one trial's refusal does not carry over into the next.
std::string status_text(int64_t s) { return s == Outcome::kNotRun ? "not run" : std::to_string(s); }

std::string faults(const Outcome &got, const Outcome &want, const Refusal &r, const std::vector<std::string> &names,
                   const Options &o) {
  std::string f;
  for (size_t p = 0; p < want.status.size(); ++p) {
    const std::string name = " " + (p < names.size() ? names[p] : "phase " + std::to_string(p));
    const int64_t s = got.status[p];
    const bool refused_here = r.in(static_cast<int>(p));
    // Later phases are left unjudged, since the run may have stopped here; f still carries any
    // byte differences found in earlier phases.
    if (refused_here && s == o.memory) return f;
    if (refused_here && o.strict) return f + name + " " + status_text(s) + " (want " + std::to_string(o.memory) + ")";
    if (s != want.status[p]) return f + name + " " + status_text(s) + " (want " + status_text(want.status[p]) + ")";
    if (got.bits[p] != want.bits[p]) f += name + " " + status_text(s) + " with other bits";
  }
  return f;
}

std::string ReportsAndKeeps::operator()(const Outcome &got, const Outcome &, const Refusal &r) const {
  std::string f;
  const int64_t want = r.skip() < own_ ? own_code_ : later_code_;
  if (got.status[0] != want) f += " status " + status_text(got.status[0]) + " (want " + std::to_string(want) + ")";
  if (got.bits[0] != kept_) f += " output written";
  return f;
}

namespace {

Outcome trial(const Run &run, Refusal &r, const Options &o) {
  if (o.live) nuo_test_alloc_track(1);
  Outcome got = run(r);
  if (o.live) {
    // Read after the run has returned, when its locals are already destroyed, and before tracking
    // is switched off.
    got.live = nuo_test_alloc_live();
    nuo_test_alloc_track(0);
  }
  nuo_test_alloc_reset();
  return got;
}

}  // namespace

std::vector<int64_t> refuse_each(const std::string &what, const std::vector<std::string> &phases, Run run,
                                 Judge judge, const Options &o) {
  std::vector<int64_t> counts(phases.size(), 0);
  Refusal none;
  if (o.warm_up) {
    SCOPED_TRACE(what + ", warm-up run");
    trial(run, none, o);
  }
  Outcome want(0);
  {
    SCOPED_TRACE(what + ", run without refusals");
    want = trial(run, none, o);
  }
  EXPECT_EQ(want.status.size(), phases.size()) << what;
  // EXPECT_EQ does not stop the function, and the judges index status and bits by phase, so a
  // wrong phase count must end here.
  if (want.status.size() != phases.size()) return counts;
  for (size_t p = 0; p < phases.size(); ++p) {
    // A phase with 3 allocations is refused at skip 0, 1 and 2; at skip 3 the refusal is not
    // reached, the trial is judged as a plain run, and counts gets 3.
    for (int64_t skip = 0;; ++skip) {
      if (skip >= o.bound) {
        ADD_FAILURE() << what << ": " << phases[p] << " makes more than " << o.bound << " allocations";
        break;
      }
      const std::string where = what + ", " + phases[p] + " allocation " + std::to_string(skip) + " refused";
      SCOPED_TRACE(where);
      Refusal r(static_cast<int>(p), skip, o.fail);
      const Outcome got = trial(run, r, o);
      // Past the phase's last allocation the trial is the run without
      // refusals, judged as such.
      std::string f = r.reached() ? judge(got, want, r) : faults(got, want, none, phases, o);
      if (o.live && got.live != want.live)
        f += " blocks left " + std::to_string(got.live) + " (want " + std::to_string(want.live) + ")";
      EXPECT_TRUE(f.empty()) << where << ":" << f;
      if (!r.reached()) {
        counts[p] = skip;
        break;
      }
    }
  }
  return counts;
}

std::vector<int64_t> refuse_each(const std::string &what, const std::vector<std::string> &phases, Run run,
                                 const Options &o) {
  auto judge = [&](const Outcome &got, const Outcome &want, const Refusal &r) {
    return faults(got, want, r, phases, o);
  };
  return refuse_each(what, phases, run, judge, o);
}

}  // namespace nuo_test
