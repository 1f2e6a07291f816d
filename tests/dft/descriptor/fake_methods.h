// Transform methods for tests: accept, decline or fail with a chosen status,
// recording what the commit handed them.
#pragma once

#include "dft/descriptor/descriptor.h"

namespace dft_test {

// Inline variables are one object for the whole test program, so counts carry over between tests
// until reset_counters is called.
inline int g_accept_calls = 0;
inline int g_decline_calls = 0;
inline int g_release_calls = 0;
// Not cleared by reset_counters: it keeps its value until the next acceptance.
inline int32_t g_accept_threads = 0;  // the chosen thread count the last acceptance found
// Set this to make the installed compute functions return a chosen status.
inline int32_t g_compute_status = 0;
inline void *g_compute_args[4] = {};

// Transforms nothing: it stores the four pointers in call order, so a test can compare them with
// what it passed in.
inline int32_t fake_compute(nuo_dft_descriptor *, void *a, void *b, void *c, void *e, uint64_t) {
  g_compute_args[0] = a;
  g_compute_args[1] = b;
  g_compute_args[2] = c;
  g_compute_args[3] = e;
  return g_compute_status;
}

// Fills in the descriptor as an accepting method does: both directions, one data pointer in place
// or two otherwise, the owning record and the committed status. The thread count is read as found,
// so changes made by a method tried earlier show up in it.
inline int32_t accept_commit(const nuo_dft_method_record *self, nuo_dft_descriptor *d) {
  ++g_accept_calls;
  g_accept_threads = d->threads;
  d->compute_forward = fake_compute;
  d->compute_backward = fake_compute;
  d->data_pointer_count = d->placement == NUO_DFT_INPLACE ? 1 : 2;
  d->owner_method = self;
  d->status = NUO_DFT_COMMITTED;
  return 0;
}
inline void count_release(const nuo_dft_method_record *, nuo_dft_descriptor *) { ++g_release_calls; }
inline int32_t decline_commit(const nuo_dft_method_record *, nuo_dft_descriptor *) {
  ++g_decline_calls;
  return NUO_DFT_DECLINE;
}
// These return a fixed status and leave the descriptor alone; the distinct numbers let a test tell
// whose result came back.
inline int32_t fail1_commit(const nuo_dft_method_record *, nuo_dft_descriptor *) { return 1; }
inline int32_t fail6_commit(const nuo_dft_method_record *, nuo_dft_descriptor *) { return 6; }
inline int32_t fail7_commit(const nuo_dft_method_record *, nuo_dft_descriptor *) { return 7; }
inline int32_t fail9_commit(const nuo_dft_method_record *, nuo_dft_descriptor *) { return 9; }
// Lowers the chosen thread count, then fails for memory.
inline int32_t fail1_lowering_commit(const nuo_dft_method_record *, nuo_dft_descriptor *d) {
  // Changed before failing, so that a test can check which count a later accept_commit finds.
  d->threads = 1;
  return 1;
}
// Claims acceptance without installing anything.
inline int32_t liar_commit(const nuo_dft_method_record *, nuo_dft_descriptor *) { return 0; }

// The only record with a release function, which counts its calls and frees nothing. The others
// hold null there.
inline const nuo_dft_method_record kAccept = {accept_commit, count_release};
inline const nuo_dft_method_record kDecline = {decline_commit, nullptr};
inline const nuo_dft_method_record kFail1 = {fail1_commit, nullptr};
inline const nuo_dft_method_record kFail6 = {fail6_commit, nullptr};
inline const nuo_dft_method_record kFail7 = {fail7_commit, nullptr};
inline const nuo_dft_method_record kFail9 = {fail9_commit, nullptr};
inline const nuo_dft_method_record kFail1Lowering = {fail1_lowering_commit, nullptr};
inline const nuo_dft_method_record kLiar = {liar_commit, nullptr};

// Method lists end with a null pointer; the empty list is that terminator alone.
inline const nuo_dft_method_record *const kAcceptList[] = {&kAccept, nullptr};
inline const nuo_dft_method_record *const kDeclineList[] = {&kDecline, nullptr};
inline const nuo_dft_method_record *const kEmptyList[] = {nullptr};

inline void reset_counters() {
  g_accept_calls = g_decline_calls = g_release_calls = 0;
  g_compute_status = 0;
  for (auto &p : g_compute_args) p = nullptr;
}

// A descriptor freed at scope end.
struct Desc {
  // Creation calls fill this through its address. The destructor frees whatever it holds, so a
  // Desc must not be copied, or the descriptor would be freed twice.
  nuo_dft_descriptor *d = nullptr;
  ~Desc() { nuo_dft_free_descriptor(d); }
  nuo_dft_descriptor *operator->() const { return d; }
};

}  // namespace dft_test
