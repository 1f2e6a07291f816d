// The public transform interface: argument handling, length and stride order,
// parameter values and types, commit and compute statuses, copy and free, and
// the Fortran-convention entries.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../descriptor/fake_methods.h"
#include "dft/descriptor/descriptor.h"
#include "nuo/nuo_dft.h"

namespace {

using namespace dft_test;

// Frees the descriptor at the end of the scope, also when an ASSERT leaves the test early. Freeing
// a null handle is accepted, so a failed creation or an earlier explicit free does no harm.
struct Handle {
  nuo_dft_handle h = nullptr;
  ~Handle() { nuo_dft_api_free(&h); }
};

TEST(DftApi, BadHandlesAreRefused) {
  nuo_dft_descriptor fake{};  // zero-filled: no descriptor tag
  nuo_dft_handle bad[] = {nullptr, &fake};
  double data[4] = {1, 2, 3, 4};
  for (nuo_dft_handle h : bad) {
    EXPECT_EQ(nuo_dft_api_set_value(h, NUO_DFT_PLACEMENT, NUO_DFT_NOT_INPLACE), 3);
    int code = 0;
    EXPECT_EQ(nuo_dft_api_get_value(h, NUO_DFT_PLACEMENT, &code), 3);
    EXPECT_EQ(nuo_dft_api_commit(h), 3);
    EXPECT_EQ(nuo_dft_api_compute_forward(h, data), 3);
    EXPECT_EQ(nuo_dft_api_compute_backward(h, data, data), 3);
    // Starts non-null so that the check below shows a refused copy clearing its output.
    nuo_dft_handle copy = &fake;
    EXPECT_EQ(nuo_dft_api_copy(h, &copy), 3);
    EXPECT_EQ(copy, nullptr);
  }
  nuo_dft_handle wrong = &fake;
  // The descriptor lives on the stack, so an actual free would be fatal. A refusal must also leave
  // the handle unchanged, unlike a successful free, which sets it to null.
  EXPECT_EQ(nuo_dft_api_free(&wrong), 3);
  EXPECT_EQ(wrong, &fake);
  nuo_dft_handle none = nullptr;
  EXPECT_EQ(nuo_dft_api_free(&none), 0);
  EXPECT_EQ(nuo_dft_api_free(nullptr), 3);
  // The refused calls must not have written to the data, nor, as the next line checks, to the
  // untagged descriptor.
  EXPECT_EQ(data[0], 1);
  EXPECT_EQ(fake.tag, 0u);
}

TEST(DftApi, CreationArguments) {
  // All eight lengths are valid, so the creation with eight dimensions can only fail because of
  // the count; seven is the highest that is accepted.
  const int64_t good[8] = {2, 3, 4, 5, 6, 7, 8, 9};
  const int64_t zero[2] = {4, 0};
  // A non-null start value, never followed, which shows that a refused creation sets the handle to
  // null.
  nuo_dft_handle h = reinterpret_cast<nuo_dft_handle>(&h);
  EXPECT_EQ(nuo_dft_api_create_d_md(&h, NUO_DFT_COMPLEX, 0, good), 3);
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(nuo_dft_api_create_d_md(&h, NUO_DFT_COMPLEX, 8, good), 3);
  EXPECT_EQ(nuo_dft_api_create_s_md(&h, NUO_DFT_REAL, 2, zero), 3);
  EXPECT_EQ(nuo_dft_api_create_s_md(&h, NUO_DFT_REAL, 2, nullptr), 3);
  EXPECT_EQ(nuo_dft_api_create_d_1d(&h, NUO_DFT_COMPLEX, 0), 3);
  EXPECT_EQ(nuo_dft_api_create_s_1d(&h, NUO_DFT_COMPLEX, -5), 3);
  EXPECT_EQ(nuo_dft_api_create_d_1d(&h, 34, 8), 3);
  EXPECT_EQ(nuo_dft_api_create_d_1d(nullptr, NUO_DFT_COMPLEX, 8), 3);
  EXPECT_EQ(h, nullptr);
  Handle seven;
  EXPECT_EQ(nuo_dft_api_create_d_md(&seven.h, NUO_DFT_COMPLEX, 7, good), 0);
  // Creation picks the list of candidate methods from precision, domain and number of dimensions;
  // commit later works from that list.
  EXPECT_EQ(seven.h->method_list, nuo_dft_methods_d_c_nd);
  Handle one;
  EXPECT_EQ(nuo_dft_api_create_s_md(&one.h, NUO_DFT_REAL, 1, good), 0);
  // A single dimension given through the many-dimensional entry gets the one-dimensional list.
  EXPECT_EQ(one.h->method_list, nuo_dft_methods_s_r_1d);
}

TEST(DftApi, LengthsListedOutermostFirstAreStoredInnermostFirst) {
  const int64_t lengths[3] = {4, 8, 16};
  Handle h;
  ASSERT_EQ(nuo_dft_api_create_d_md(&h.h, NUO_DFT_COMPLEX, 3, lengths), 0);
  ASSERT_EQ(h.h->dims.count, 3);
  // The order is reversed in storage: entry 0 is the innermost dimension, the last in the caller's
  // array.
  EXPECT_EQ(h.h->dims.entries[0].n, 16);
  EXPECT_EQ(h.h->dims.entries[1].n, 8);
  EXPECT_EQ(h.h->dims.entries[2].n, 4);
  int64_t got[3] = {0, 0, 0};
  // Reading turns the order back, so callers see the lengths as they gave them.
  ASSERT_EQ(nuo_dft_api_get_value(h.h, NUO_DFT_LENGTHS, got), 0);
  EXPECT_EQ(got[0], 4);
  EXPECT_EQ(got[2], 16);
  // Row-major default strides in the caller's order.
  int64_t strides[4] = {-1, -1, -1, -1};
  ASSERT_EQ(nuo_dft_api_get_value(h.h, NUO_DFT_INPUT_STRIDES, strides), 0);
  // Element 0 of a stride array is an offset and not a stride, so three dimensions need four
  // values. The strides follow, outermost first: 8 * 16 = 128, then 16, then 1.
  EXPECT_EQ(strides[0], 0);
  EXPECT_EQ(strides[1], 128);
  EXPECT_EQ(strides[2], 16);
  EXPECT_EQ(strides[3], 1);
  const int64_t set[4] = {5, 400, 20, 2};
  // The offset 5 goes to its own field, and the strides 400, 20, 2 are stored in reverse, so the
  // innermost entry gets 2.
  ASSERT_EQ(nuo_dft_api_set_value(h.h, NUO_DFT_OUTPUT_STRIDES, set), 0);
  EXPECT_EQ(h.h->output_offset, 5);
  EXPECT_EQ(h.h->dims.entries[0].out, 2);
  EXPECT_EQ(h.h->dims.entries[1].out, 20);
  EXPECT_EQ(h.h->dims.entries[2].out, 400);
  int64_t back[4] = {0, 0, 0, 0};
  nuo_dft_api_get_value(h.h, NUO_DFT_OUTPUT_STRIDES, back);
  // Reading must undo both the split of the offset and the reversal.
  EXPECT_EQ(std::memcmp(back, set, sizeof set), 0);
  int64_t dim = 0;
  nuo_dft_api_get_value(h.h, NUO_DFT_DIMENSION, &dim);
  EXPECT_EQ(dim, 3);
}

TEST(DftApi, ParameterNumbersAndValues) {
  Handle h;
  ASSERT_EQ(nuo_dft_api_create_d_1d(&h.h, NUO_DFT_REAL, 64), 0);
  // Unknown and read-only parameters.
  for (int p : {0, 20, 24, 25, 28, 99, -4}) EXPECT_EQ(nuo_dft_api_set_value(h.h, p, 1), 3) << p;
  // Precision and commit status can be read but not set, even to a value that is valid for them.
  EXPECT_EQ(nuo_dft_api_set_value(h.h, NUO_DFT_PRECISION, NUO_DFT_SINGLE), 3);
  EXPECT_EQ(nuo_dft_api_set_value(h.h, NUO_DFT_COMMIT_STATUS, NUO_DFT_COMMITTED), 3);
  EXPECT_EQ(nuo_dft_api_set_value(h.h, NUO_DFT_LENGTHS, nullptr), 3);
  int code = 0;
  EXPECT_EQ(nuo_dft_api_get_value(h.h, 99, &code), 3);
  EXPECT_EQ(nuo_dft_api_get_value(h.h, NUO_DFT_PLACEMENT, nullptr), 3);
  // Bad values change nothing.
  struct Code { int p, v, st; } codes[] = {
      {NUO_DFT_PLACEMENT, 45, 3},         {NUO_DFT_PLACEMENT, NUO_DFT_NOT_INPLACE, 0},
      {NUO_DFT_PACKED_FORMAT, 58, 3},     {NUO_DFT_PACKED_FORMAT, NUO_DFT_PACK_57, 0},
      {NUO_DFT_CONJUGATE_EVEN_STORAGE, 41, 3}, {NUO_DFT_CONJUGATE_EVEN_STORAGE, NUO_DFT_COMPLEX_COMPLEX, 0},
      {NUO_DFT_WORKSPACE, NUO_DFT_WORKSPACE_AVOID, 0}, {NUO_DFT_COMPLEX_STORAGE, 41, 3}};
  // The rows run in order. Complex storage gets only a refused value, so reading 39 below proves
  // that the refusal left the default in place.
  for (const auto &c : codes) EXPECT_EQ(nuo_dft_api_set_value(h.h, c.p, c.v), c.st) << c.p << " " << c.v;
  struct Want { int p, v; } wants[] = {{NUO_DFT_PLACEMENT, 44}, {NUO_DFT_PACKED_FORMAT, 57},
                                      {NUO_DFT_CONJUGATE_EVEN_STORAGE, 39}, {NUO_DFT_WORKSPACE, 52},
                                      {NUO_DFT_COMPLEX_STORAGE, 39}, {NUO_DFT_PRECISION, 36},
                                      {NUO_DFT_FORWARD_DOMAIN, 33}, {NUO_DFT_COMMIT_STATUS, 31},
                                      {NUO_DFT_REAL_STORAGE, 42}, {NUO_DFT_ORDERING, 48}, {NUO_DFT_TRANSPOSE, 53}};
  for (const auto &w : wants) {
    // Reset before each read, so a call that writes nothing cannot pass on the value of the
    // previous row.
    code = -1;
    EXPECT_EQ(nuo_dft_api_get_value(h.h, w.p, &code), 0);
    EXPECT_EQ(code, w.v) << w.p;
  }
  // 64-bit integer parameters.
  EXPECT_EQ(nuo_dft_api_set_value(h.h, NUO_DFT_NUMBER_OF_TRANSFORMS, int64_t{0}), 3);
  EXPECT_EQ(nuo_dft_api_set_value(h.h, NUO_DFT_NUMBER_OF_TRANSFORMS, int64_t{-2}), 3);
  // Larger than 32 bits can hold, so a count cut to an int on its way in or out would show in the
  // read below.
  EXPECT_EQ(nuo_dft_api_set_value(h.h, NUO_DFT_NUMBER_OF_TRANSFORMS, int64_t{5000000000}), 0);
  EXPECT_EQ(nuo_dft_api_set_value(h.h, NUO_DFT_INPUT_DISTANCE, int64_t{66}), 0);
  EXPECT_EQ(nuo_dft_api_set_value(h.h, NUO_DFT_OUTPUT_DISTANCE, int64_t{33}), 0);
  EXPECT_EQ(nuo_dft_api_set_value(h.h, NUO_DFT_BATCH_WORD3, int64_t{-7}), 0);
  // A negative thread limit is refused but zero is accepted, whereas the transform count above
  // must be at least 1.
  EXPECT_EQ(nuo_dft_api_set_value(h.h, NUO_DFT_THREAD_LIMIT, int64_t{-1}), 3);
  EXPECT_EQ(nuo_dft_api_set_value(h.h, NUO_DFT_THREAD_LIMIT, int64_t{0}), 0);
  struct Wide { int p; int64_t v; } wides[] = {{NUO_DFT_NUMBER_OF_TRANSFORMS, 5000000000}, {NUO_DFT_INPUT_DISTANCE, 66},
                                             {NUO_DFT_OUTPUT_DISTANCE, 33}, {NUO_DFT_BATCH_WORD3, -7},
                                             {NUO_DFT_BATCH_WORD4, 0}};
  // These parameters are written as 64-bit integers, so each must be read into an int64_t; a plain
  // int would be overrun. The last row was never set and shows the default 0.
  for (const auto &w : wides) {
    int64_t v = -1;
    EXPECT_EQ(nuo_dft_api_get_value(h.h, w.p, &v), 0);
    EXPECT_EQ(v, w.v) << w.p;
  }
  // Scales: doubles for a double descriptor.
  EXPECT_EQ(nuo_dft_api_set_value(h.h, NUO_DFT_BACKWARD_SCALE, 1.0 / 64), 0);
  double s = 0;
  EXPECT_EQ(nuo_dft_api_get_value(h.h, NUO_DFT_BACKWARD_SCALE, &s), 0);
  // 1/64 is a power of two and exact in binary, so comparing for equality is sound.
  EXPECT_EQ(s, 1.0 / 64);
  EXPECT_EQ(nuo_dft_api_get_value(h.h, NUO_DFT_FORWARD_SCALE, &s), 0);
  EXPECT_EQ(s, 1.0);
  // Name: at most 10 characters, read back terminated.
  EXPECT_EQ(nuo_dft_api_set_value(h.h, NUO_DFT_DESCRIPTOR_NAME, "a rather long name"), 0);
  char name[11];
  // Filled with a non-zero character so that a missing terminator would be noticed. The buffer
  // needs 11 bytes: ten characters and the terminator.
  std::memset(name, 'x', sizeof name);
  EXPECT_EQ(nuo_dft_api_get_value(h.h, NUO_DFT_DESCRIPTOR_NAME, name), 0);
  EXPECT_STREQ(name, "a rather l");
  // The shorter name must not keep the tail of the longer one before it.
  nuo_dft_api_set_value(h.h, NUO_DFT_DESCRIPTOR_NAME, "fft");
  nuo_dft_api_get_value(h.h, NUO_DFT_DESCRIPTOR_NAME, name);
  EXPECT_STREQ(name, "fft");
  EXPECT_EQ(nuo_dft_api_set_value(h.h, NUO_DFT_DESCRIPTOR_NAME, static_cast<const char *>(nullptr)), 3);
}

TEST(DftApi, SinglePrecisionScalesReadAsFloats) {
  Handle h;
  ASSERT_EQ(nuo_dft_api_create_s_1d(&h.h, NUO_DFT_COMPLEX, 10), 0);
  ASSERT_EQ(nuo_dft_api_set_value(h.h, NUO_DFT_FORWARD_SCALE, 0.1), 0);  // a double for both precisions
  // The second element is a guard: a read that wrote a double instead of a float would overwrite
  // it.
  float f[2] = {0.0f, -1.0f};
  ASSERT_EQ(nuo_dft_api_get_value(h.h, NUO_DFT_FORWARD_SCALE, &f[0]), 0);
  EXPECT_EQ(f[0], 0.1f);
  EXPECT_EQ(f[1], -1.0f);  // exactly one float written
  // The descriptor keeps the scale as the double it was given and narrows it to float only when it
  // is read.
  EXPECT_EQ(h.h->user_forward_scale, 0.1);
}

TEST(DftApi, CommitWithoutMethodsFailsAndComputeTouchesNothing) {
  Handle h;
  // Packed format 57 beyond the primitives method's lengths: no real method
  // takes it.
  ASSERT_EQ(nuo_dft_api_create_d_1d(&h.h, NUO_DFT_REAL, 5000), 0);
  ASSERT_EQ(nuo_dft_api_set_value(h.h, NUO_DFT_PACKED_FORMAT, 57), 0);
  const nuo_dft_status st = nuo_dft_api_commit(h.h);
  // The test asks only for a non-zero status, since the exact code depends on the methods that
  // were tried.
  EXPECT_NE(st, 0);
  EXPECT_EQ(nuo_dft_api_error_class(st, NUO_DFT_CLASS_OK), 0);
  int code = 0;
  nuo_dft_api_get_value(h.h, NUO_DFT_COMMIT_STATUS, &code);
  EXPECT_EQ(code, NUO_DFT_UNCOMMITTED);
  // Far shorter than the 5000 values of the transform, which is enough only because both compute
  // calls refuse before they touch it.
  double data[32];
  for (int i = 0; i < 32; ++i) data[i] = i;
  EXPECT_EQ(nuo_dft_api_compute_forward(h.h, data), 3);
  EXPECT_EQ(nuo_dft_api_compute_backward(h.h, data), 3);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(data[i], i);
  // Committed but without compute functions: refused as well.
  h.h->status = NUO_DFT_COMMITTED;
  // With the status and pointer count set by hand the call gets past those checks, so the refusal
  // must come from the missing compute function.
  h.h->data_pointer_count = 1;
  EXPECT_EQ(nuo_dft_api_compute_forward(h.h, data), 3);
  // Takes back the status set by hand before Handle frees the descriptor, as no commit stands
  // behind it.
  h.h->status = NUO_DFT_UNCOMMITTED;
}

TEST(DftApi, ComputeHandsTheDescriptorsDataPointers) {
  reset_counters();
  Handle h;
  ASSERT_EQ(nuo_dft_api_create_d_1d(&h.h, NUO_DFT_COMPLEX, 16), 0);
  // Must come before the commit, which chooses from this list. The fake method records the
  // pointers that reach it in g_compute_args.
  h.h->method_list = kAcceptList;
  ASSERT_EQ(nuo_dft_api_commit(h.h), 0);
  double a[32], b[32];
  EXPECT_EQ(nuo_dft_api_compute_forward(h.h, a), 0);
  EXPECT_EQ(g_compute_args[0], a);
  // In place a single pointer is used, so the remaining slots stay null.
  EXPECT_EQ(g_compute_args[1], nullptr);
  g_compute_status = 7;  // a failing compute function's status is passed on
  EXPECT_EQ(nuo_dft_api_compute_backward(h.h, a), 7);
  g_compute_status = 0;
  ASSERT_EQ(nuo_dft_api_set_value(h.h, NUO_DFT_PLACEMENT, NUO_DFT_NOT_INPLACE), 0);
  EXPECT_EQ(nuo_dft_api_compute_forward(h.h, a, b), 3);  // the change released the commit
  // A change of placement drops the commit, so a new one is needed before the two-pointer compute
  // can run.
  ASSERT_EQ(nuo_dft_api_commit(h.h), 0);
  EXPECT_EQ(nuo_dft_api_compute_backward(h.h, a, b), 0);
  EXPECT_EQ(g_compute_args[0], a);
  EXPECT_EQ(g_compute_args[1], b);
  // Out of place both pointers are required, and a null in either position is refused.
  EXPECT_EQ(nuo_dft_api_compute_forward(h.h, a, static_cast<void *>(nullptr)), 3);
  EXPECT_EQ(nuo_dft_api_compute_forward(h.h, nullptr, b), 3);
  // Three and four pointers (split storage takes four out of place; the fake
  // method installs two, so the count is set here): the first `count` are
  // handed on in order, and a missing one in any place refuses the call
  // before the compute function.
  double c[32], e[32];
  for (const uint32_t count : {3u, 4u}) {
    h.h->data_pointer_count = count;
    for (const bool fwd : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "count " << count << (fwd ? " fwd" : " bwd"));
      // Both directions have the same signature, so one pointer serves the loop and the checks
      // below hold for each.
      const auto fn = fwd ? nuo_dft_api_compute_forward : nuo_dft_api_compute_backward;
      void *all[4] = {a, b, c, e};
      reset_counters();
      EXPECT_EQ(fn(h.h, a, b, c, e), 0);
      // Four pointers are always passed. With a count of 3 the fourth, e, must not be handed on,
      // so its slot is expected to be null.
      for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(g_compute_args[i], i < count ? all[i] : nullptr);
      for (uint32_t missing = 0; missing < count; ++missing) {
        SCOPED_TRACE(missing);
        void *q[4] = {a, b, c, e};
        q[missing] = nullptr;
        // Clears the recorded pointers, since those of the successful call above would hide
        // whether the function ran again.
        reset_counters();
        EXPECT_EQ(fn(h.h, q[0], q[1], q[2], q[3]), 3);
        EXPECT_EQ(g_compute_args[0], nullptr);  // the compute function never ran
      }
    }
  }
  // Puts back the count that the fake method installed before Handle frees the descriptor.
  h.h->data_pointer_count = 2;
}

TEST(DftApi, CopyIsIndependent) {
  const int64_t lengths[2] = {3, 7};
  Handle h, c;
  ASSERT_EQ(nuo_dft_api_create_d_md(&h.h, NUO_DFT_COMPLEX, 2, lengths), 0);
  nuo_dft_api_set_value(h.h, NUO_DFT_BACKWARD_SCALE, 0.5);
  ASSERT_EQ(nuo_dft_api_copy(h.h, &c.h), 0);
  ASSERT_NE(c.h, h.h);
  double s = 0;
  nuo_dft_api_get_value(c.h, NUO_DFT_BACKWARD_SCALE, &s);
  EXPECT_EQ(s, 0.5);
  // From here on the copy is changed and the source is read, to show that scale and strides are
  // not shared between them.
  nuo_dft_api_set_value(c.h, NUO_DFT_BACKWARD_SCALE, 0.25);
  const int64_t strides[3] = {0, 100, 1};
  nuo_dft_api_set_value(c.h, NUO_DFT_INPUT_STRIDES, strides);
  nuo_dft_api_get_value(h.h, NUO_DFT_BACKWARD_SCALE, &s);
  EXPECT_EQ(s, 0.5);
  int64_t got[3];
  nuo_dft_api_get_value(h.h, NUO_DFT_INPUT_STRIDES, got);
  // Still the default of the source: with lengths 3 and 7 the outer stride is 7, not the 100 set
  // in the copy.
  EXPECT_EQ(got[1], 7);
  nuo_dft_api_free(&h.h);  // the copy outlives its source
  EXPECT_EQ(h.h, nullptr);
  int code = 0;
  EXPECT_EQ(nuo_dft_api_get_value(c.h, NUO_DFT_COMMIT_STATUS, &code), 0);
  EXPECT_EQ(code, NUO_DFT_UNCOMMITTED);
  EXPECT_EQ(nuo_dft_api_copy(c.h, nullptr), 3);
}

TEST(DftApi, ErrorClassesAndTexts) {
  struct Case { nuo_dft_status st; int32_t cls; int64_t want; } cases[] = {
      {0, NUO_DFT_CLASS_OK, 1}, {3, NUO_DFT_CLASS_OK, 0}, {1, NUO_DFT_CLASS_ANY_ERROR, 1},
      {0, NUO_DFT_CLASS_ANY_ERROR, 0}, {9, NUO_DFT_ERR_LENGTH, 1}, {3, NUO_DFT_ERR_LENGTH, 0}};
  // The class check answers 1 or 0: class OK holds only for status 0, any-error for a non-zero
  // status, and the length class for 9 but not for 3.
  for (const auto &c : cases) EXPECT_EQ(nuo_dft_api_error_class(c.st, c.cls), c.want) << c.st << " " << c.cls;
  EXPECT_STREQ(nuo_dft_api_status_text(0), "no error");
  // One side is made a std::string so that the texts are compared and not their addresses.
  EXPECT_NE(std::string(nuo_dft_api_status_text(1)), nuo_dft_api_status_text(3));
  EXPECT_STREQ(nuo_dft_api_status_text(12345), "unknown status");
  char buf[80];
  const nuo_int len = 80, st = 1, small = 7;
  EXPECT_EQ(nuo_dft_api_f_status_text(buf, &len, &st), 0);
  EXPECT_STREQ(buf, nuo_dft_api_status_text(1));
  EXPECT_EQ(nuo_dft_api_f_status_text_(buf, &small, &st), 0);
  // The length counts the terminator, so a buffer of 7 holds 6 characters of the text.
  EXPECT_EQ(std::strlen(buf), 6u);
}

TEST(DftApi, FortranConventionEntries) {
  nuo_dft_handle h = nullptr;
  // These entries take the precision as a floating-point number, 36 for double and 35 for single.
  // The number must fit the entry, so 35 is refused by the double one.
  const double prec_d = 36.0, wrong_d = 35.0;
  const float prec_s = 35.0f;
  // Everything goes by address in this convention, so even constants need a variable. The names
  // with a trailing underscore take the same arguments.
  const nuo_int real = 33, one = 1, n = 64, two = 2;
  EXPECT_EQ(nuo_dft_api_f_create_d(&h, &wrong_d, &real, &one, &n), 3);
  EXPECT_EQ(h, nullptr);
  ASSERT_EQ(nuo_dft_api_f_create_d_(&h, &prec_d, &real, &one, &n), 0);
  EXPECT_EQ(h->precision, 36u);
  EXPECT_EQ(h->domain, 33u);
  const nuo_int p21 = 21, v56 = 56, p26 = 26, v4 = 4, p4 = 4, p99 = 99;
  EXPECT_EQ(nuo_dft_api_f_set_value(&h, &p21, &v56), 0);
  EXPECT_EQ(nuo_dft_api_f_set_value_(&h, &p26, &v4), 0);
  const double scale = 0.5;
  // The scale is read through the pointer in the descriptor's own precision: a double here, a
  // float for the single-precision descriptor below.
  EXPECT_EQ(nuo_dft_api_f_set_value(&h, &p4, &scale), 0);
  EXPECT_EQ(nuo_dft_api_f_set_value(&h, &p99, &v4), 3);
  nuo_int code = 0;
  EXPECT_EQ(nuo_dft_api_f_get_value(&h, &p21, &code), 0);
  EXPECT_EQ(code, 56);
  // Where the library may use only one thread, the limit of 4 is stored as 1, so the expected
  // value depends on the service table.
  EXPECT_EQ(h->thread_limit, nuo_dft_services.one_thread_only() ? 1 : 4);
  EXPECT_EQ(h->user_forward_scale, 0.5);
  // The result of 64 reals in place takes 64 / 2 + 1 = 33 complex values, so the buffer needs 66
  // doubles.
  double data[66] = {};
  data[0] = 42;
  // Packed format 57 is refused by the real methods: the commit fails and
  // the compute entries touch nothing.
  const nuo_int v57 = 57;
  EXPECT_EQ(nuo_dft_api_f_set_value(&h, &p21, &v57), 0);
  EXPECT_EQ(nuo_dft_api_f_commit(&h), 6);
  EXPECT_EQ(nuo_dft_api_f_compute_a(&h, data), 3);
  EXPECT_EQ(nuo_dft_api_f_compute_b_(&h, data), 3);
  EXPECT_EQ(data[0], 42);
  // Format 56 commits; the forward transform of 64 reals with forward scale
  // 0.5 puts half their sum in position 0.
  EXPECT_EQ(nuo_dft_api_f_set_value(&h, &p21, &v56), 0);
  EXPECT_EQ(nuo_dft_api_f_commit(&h), 0);
  for (int i = 0; i < 64; ++i) data[i] = 1.0;
  EXPECT_EQ(nuo_dft_api_f_compute_a(&h, data), 0);
  // The 64 ones sum to 64, times the scale 0.5 gives 32, with no rounding.
  EXPECT_EQ(data[0], 32.0);
  EXPECT_EQ(nuo_dft_api_f_free(&h), 0);
  EXPECT_EQ(h, nullptr);

  // Single precision; multi-dimensional lengths with the first contiguous.
  const nuo_int lengths[2] = {5, 3};
  ASSERT_EQ(nuo_dft_api_f_create_s(&h, &prec_s, &real, &two, lengths), 0);
  // The first length is the contiguous one here, so nothing is reversed: entry 0 has length 5, and
  // entry 1 gets the stride 5. The C entry would put the last length in entry 0.
  EXPECT_EQ(h->dims.entries[0].n, 5);
  EXPECT_EQ(h->dims.entries[1].in, 5);
  const float fscale = 0.25f;
  EXPECT_EQ(nuo_dft_api_f_set_value(&h, &p4, &fscale), 0);
  EXPECT_EQ(h->user_forward_scale, 0.25);
  // The other precision's compute entry is refused even when committed.
  reset_counters();
  h->method_list = kAcceptList;
  ASSERT_EQ(nuo_dft_api_f_commit(&h), 0);
  // The descriptor is committed, so the refusal comes from its single precision alone; the entry
  // with _s then accepts the same handle.
  EXPECT_EQ(nuo_dft_api_f_compute_a(&h, data), 3);
  float fdata[16];
  EXPECT_EQ(nuo_dft_api_f_compute_a_s(&h, fdata), 0);
  EXPECT_EQ(g_compute_args[0], fdata);
  EXPECT_EQ(nuo_dft_api_f_compute_b_s_(&h, fdata), 0);
  EXPECT_EQ(nuo_dft_api_f_free_(&h), 0);
  nuo_dft_handle *no_slot = nullptr;
  // Here the address of the handle is null and not just the handle, and it must be checked before
  // it is followed.
  EXPECT_EQ(nuo_dft_api_f_commit(no_slot), 3);
}

}  // namespace
