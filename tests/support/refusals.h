// Refused allocations, one at a time. A run is cut into named phases (create,
// commit, forward compute, ...); every allocation of every phase is refused
// in turn, each refusal in a trial of its own, and every trial is judged
// against the run without refusals. By default a trial must give, phase by
// phase, the statuses and the bytes of that run, except that the phase the
// refusal fell in may report memory (after which the later phases need not
// run); and after the run the allocator must hold as many blocks as after the
// run without refusals. A phase's trials end with the first refusal that
// falls past its last allocation: that trial is the run without refusals.
//
//   const auto counts = nuo_test::refuse_each("double n = 7", {"commit", "forward"},
//       [&](nuo_test::Refusal &r) {
//         nuo_test::Outcome o(2);
//         ... r.begin(0); o.status[0] = commit(); r.end(0);
//         ... o.status[1] = r.phase(1, [&] { return forward(); }); o.keep(1, out);
//         return o;
//       });
//
// A test with other rules passes its own judge (got, want, refusal) -> the
// faults found as text, empty when none; checks of a trial's own state (a
// descriptor left uncommitted, say) go inside the run, where gtest's
// assertions name the trial.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "service/test_hooks.h"

namespace nuo_test {

// Where one trial's refusal falls: from allocation `skip` of phase `phase` on
// (counted from the phase's start), `fail` allocations fail (-1: every later
// one). Phase -1 refuses nothing. The run marks each phase with begin(p) and
// end(p), or runs it through phase(p, fn); end(p) records whether the refused
// allocation was asked for.
class Refusal {
 public:
  Refusal() = default;
  Refusal(int phase, int64_t skip, int64_t fail) : phase_(phase), skip_(skip), fail_(fail) {}

  void begin(int p) const {
    if (p == phase_) nuo_test_alloc_fail(skip_, fail_);
  }
  void end(int p) {
    if (p != phase_) return;
    reached_ = nuo_test_alloc_count() > skip_;
    nuo_test_alloc_reset();
  }
  template <class Fn>
  auto phase(int p, Fn fn) {
    begin(p);
    auto result = fn();
    end(p);
    return result;
  }

  bool none() const { return phase_ < 0; }
  int refused_phase() const { return phase_; }
  int64_t skip() const { return skip_; }
  // The refused allocation was asked for (known once its phase has ended).
  bool reached() const { return reached_; }
  // A refusal fell in phase p.
  bool in(int p) const { return p == phase_ && reached_; }

 private:
  int phase_ = -1;
  int64_t skip_ = 0;
  int64_t fail_ = 1;
  bool reached_ = false;
};

// What one run gives: per phase a status (kNotRun for a phase that did not
// run) and the bytes it left where its results go, and the blocks the
// allocator holds after the run (filled by refuse_each).
struct Outcome {
  static constexpr int64_t kNotRun = INT64_MIN;
  std::vector<int64_t> status;
  std::vector<std::vector<unsigned char>> bits;
  int64_t live = 0;

  explicit Outcome(size_t phases) : status(phases, kNotRun), bits(phases) {}
  // Appends count elements to the bytes of phase p.
  template <class T>
  void keep(size_t p, const T *data, size_t count) {
    std::vector<unsigned char> &b = bits[p];
    const size_t at = b.size();
    b.resize(at + count * sizeof(T));
    if (count != 0) std::memcpy(b.data() + at, data, count * sizeof(T));
  }
  template <class T>
  void keep(size_t p, const std::vector<T> &v) {
    keep(p, v.data(), v.size());
  }
};

struct Options {
  int64_t fail = 1;      // allocations refused from the skipped ones on (-1: every later one)
  int64_t bound = 1000;  // trials of one phase at most
  bool warm_up = true;   // a first run without refusals builds what the process keeps
  bool live = true;      // the blocks left after a trial are those left without refusals
  bool strict = false;   // a refusal that is asked for must give memory: a success is a fault
  int64_t memory = 1;    // the status that reports memory
};

inline std::string status_text(int64_t s) { return s == Outcome::kNotRun ? "not run" : std::to_string(s); }

// The default judge: empty when the trial gives, phase by phase, the status
// of the run without refusals with its bytes, or, in the phase the refusal
// fell in, memory (strict: only memory); the later phases of a trial that
// reported memory are not judged.
inline std::string faults(const Outcome &got, const Outcome &want, const Refusal &r,
                          const std::vector<std::string> &names, const Options &o) {
  std::string f;
  for (size_t p = 0; p < want.status.size(); ++p) {
    const std::string name = " " + (p < names.size() ? names[p] : "phase " + std::to_string(p));
    const int64_t s = got.status[p];
    if (r.in(static_cast<int>(p)) && s == o.memory) return f;
    if (r.in(static_cast<int>(p)) && o.strict) {
      f += name + " " + status_text(s) + " (want " + std::to_string(o.memory) + ")";
      return f;
    }
    if (s != want.status[p]) {
      f += name + " " + status_text(s) + " (want " + status_text(want.status[p]) + ")";
      return f;
    }
    if (got.bits[p] != want.bits[p]) f += name + " " + status_text(s) + " with other bits";
  }
  return f;
}

template <class T>
std::vector<unsigned char> bytes_of(const std::vector<T> &v) {
  Outcome o(1);
  o.keep(0, v);
  return o.bits[0];
}

// A judge for a routine of one phase that reports a refused allocation with a
// code of its own and leaves its output as it was: the trial gives
// code(refusal) and the bytes `kept`.
template <class Code>
auto reports_and_keeps(Code code, std::vector<unsigned char> kept) {
  return [code, kept](const Outcome &got, const Outcome &, const Refusal &r) {
    std::string f;
    const int64_t want = code(r);
    if (got.status[0] != want) f += " status " + status_text(got.status[0]) + " (want " + std::to_string(want) + ")";
    if (got.bits[0] != kept) f += " output written";
    return f;
  };
}

// Refuses each allocation of each phase in turn. run(Refusal &) -> Outcome is
// one trial; the reference is the run without refusals (after a warm-up run).
// judge(got, want, refusal) -> faults (text, empty when none) judges the
// trials whose refusal was asked for; the blocks left are compared here.
// Returns per phase the number of its allocations (its refused trials).
template <class Run, class Judge>
std::vector<int64_t> refuse_each(const std::string &what, const std::vector<std::string> &phases, Run run,
                                 Judge judge, const Options &o = {}) {
  auto trial = [&](Refusal &r) {
    if (o.live) nuo_test_alloc_track(1);
    Outcome got = run(r);
    if (o.live) {
      got.live = nuo_test_alloc_live();
      nuo_test_alloc_track(0);
    }
    nuo_test_alloc_reset();
    return got;
  };
  std::vector<int64_t> counts(phases.size(), 0);
  Refusal none;
  if (o.warm_up) {
    SCOPED_TRACE(what + ", warm-up run");
    trial(none);
  }
  Outcome want = [&] {
    SCOPED_TRACE(what + ", run without refusals");
    return trial(none);
  }();
  EXPECT_EQ(want.status.size(), phases.size()) << what;
  if (want.status.size() != phases.size()) return counts;
  for (size_t p = 0; p < phases.size(); ++p) {
    for (int64_t skip = 0;; ++skip) {
      if (skip >= o.bound) {
        ADD_FAILURE() << what << ": " << phases[p] << " makes more than " << o.bound << " allocations";
        break;
      }
      const std::string where = what + ", " + phases[p] + " allocation " + std::to_string(skip) + " refused";
      SCOPED_TRACE(where);
      Refusal r(static_cast<int>(p), skip, o.fail);
      const Outcome got = trial(r);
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

template <class Run>
std::vector<int64_t> refuse_each(const std::string &what, const std::vector<std::string> &phases, Run run,
                                 const Options &o = {}) {
  return refuse_each(
      what, phases, run,
      [&](const Outcome &got, const Outcome &want, const Refusal &r) { return faults(got, want, r, phases, o); },
      o);
}

}  // namespace nuo_test
