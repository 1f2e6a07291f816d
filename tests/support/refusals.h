// Refused allocations, one at a time. A run is cut into named phases (create,
// commit, forward compute, ...); every allocation of every phase is refused
// in turn, each refusal in a trial of its own, and every trial is judged
// against the run without refusals. By default a trial must give, phase by
// phase, the statuses and the bytes of that run, except that the phase the
// refusal fell in may report memory (after which the later phases are not
// judged); and after the run the allocator must hold as many blocks as after
// the run without refusals. A phase's trials end with the first refusal that
// falls past its last allocation: that trial is the run without refusals.
//
//   nuo_test::refuse_each("double n = 7", {"commit", "forward"}, [&](nuo_test::Refusal &r) {
//     nuo_test::Outcome o(2);
//     o.status[0] = r.phase(0, [&] { return nuo_dft_api_commit(h); });
//     if (o.status[0] == 0) { o.status[1] = r.phase(1, ...); o.keep(1, out); }
//     return o;
//   });
//
// A test with other rules passes its own judge (got, want, refusal) -> the
// faults found as text, empty when none; checks of a trial's own state (a
// descriptor left uncommitted, say) go inside the run, where gtest's
// assertions name the trial. The driver is compiled once (refusals.cpp).
#pragma once

#include <climits>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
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

template <class T>
std::vector<unsigned char> bytes_of(const std::vector<T> &v) {
  Outcome o(1);
  o.keep(0, v);
  return o.bits[0];
}

struct Options {
  int64_t fail = 1;      // allocations refused from the skipped ones on (-1: every later one)
  int64_t bound = 1000;  // trials of one phase at most
  bool warm_up = true;   // a first run without refusals builds what the process keeps
  bool live = true;      // the blocks left after a trial are those left without refusals
  bool strict = false;   // a refusal that is asked for must give memory: a success is a fault
  int64_t memory = 1;    // the status that reports memory
};

// A callable passed down to the driver without copying it (it lives for the
// call that it is an argument of).
template <class Sig>
class Callback;
template <class R, class... A>
class Callback<R(A...)> {
 public:
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback> &&
                                              std::is_invocable_r_v<R, std::remove_reference_t<F> &, A...>>>
  Callback(F &&f)  // NOLINT: converts from any callable
      : object_(const_cast<void *>(static_cast<const void *>(std::addressof(f)))),
        call_([](void *o, A... a) -> R { return (*static_cast<std::remove_reference_t<F> *>(o))(a...); }) {}
  R operator()(A... a) const { return call_(object_, a...); }

 private:
  void *object_;
  R (*call_)(void *, A...);
};

using Run = Callback<Outcome(Refusal &)>;
using Judge = Callback<std::string(const Outcome &, const Outcome &, const Refusal &)>;

std::string status_text(int64_t status);

// The default judge: empty when the trial gives, phase by phase, the status
// of the run without refusals with its bytes, or, in the phase the refusal
// fell in, memory (strict: only memory); the later phases of a trial that
// reported memory are not judged.
std::string faults(const Outcome &got, const Outcome &want, const Refusal &r, const std::vector<std::string> &names,
                   const Options &o);

// Refuses each allocation of each phase in turn. run(refusal) is one trial;
// the reference is the run without refusals (after a warm-up run). judge
// gives the faults of the trials whose refusal was asked for (the default
// judge without one); the blocks left are compared here. Returns per phase
// the number of its allocations (its refused trials).
std::vector<int64_t> refuse_each(const std::string &what, const std::vector<std::string> &phases, Run run,
                                 Judge judge, const Options &o = {});
std::vector<int64_t> refuse_each(const std::string &what, const std::vector<std::string> &phases, Run run,
                                 const Options &o = {});

// A judge for a routine of one phase that reports a refused allocation with
// codes of its own and leaves its output as it was: a refusal of one of the
// first `own` allocations gives `own_code`, of a later one `later_code`, and
// the trial leaves the bytes `kept`.
class ReportsAndKeeps {
 public:
  ReportsAndKeeps(int64_t own, int64_t own_code, int64_t later_code, std::vector<unsigned char> kept)
      : own_(own), own_code_(own_code), later_code_(later_code), kept_(std::move(kept)) {}
  std::string operator()(const Outcome &got, const Outcome &want, const Refusal &r) const;

 private:
  int64_t own_, own_code_, later_code_;
  std::vector<unsigned char> kept_;
};

}  // namespace nuo_test
