// Convolution and correlation tasks: the record's lifecycle (creation, copy,
// deletion, parameter setting, commit, sticky failure, private blocks) and
// the dispatcher's routing, default arrays and status handling, observed with
// recorders installed in the routine table.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "conv/task/task.h"
#include "nuo/nuo_conv.h"
#include "service/service.h"
#include "service/test_hooks.h"

namespace {

// ---- recorders -----------------------------------------------------------------------

struct Call {
  // Starts at -1, a value no recorder writes, so a comparison with a cell id can only succeed
  // after a recorder has run.
  int id = -1;  // which cell: see cell_nd / cell_1d
  int32_t dims = 0;
  const void *x = nullptr, *y = nullptr;
  void *z = nullptr;
  std::vector<int32_t> xst, yst, zst, start, dec;
  int32_t s1[7] = {};  // one-dimensional scalars: incx incy incz nx ny start nz dec
  int calls = 0;
};
// Shared by all recorders. A recorder adds to calls but overwrites the other fields it knows, so a
// test assigns a fresh Call{} before an exec whose call count it checks.
Call g_call;
int32_t g_result = 0;

// The ids built here must agree with the template arguments in install_group. For example the
// direct convolution of group 3 is 100 + 3 * 2 + 1 = 107.
int cell_nd(bool direct, int group, int conv) { return (direct ? 100 : 0) + group * 2 + conv; }
// The one-dimensional ids start at 200 so that they cannot meet the many-dimensional ones. The
// direct correlation of group 2 is 200 + 100 + 4 + 0 = 304.
int cell_1d(bool direct, int group, int conv) { return 200 + (direct ? 100 : 0) + group * 2 + conv; }
// Lies above 311, the highest id cell_1d gives for the six groups, so ids 400 and 401 belong only
// to the two entries without decimation.
constexpr int kNodec = 400;

// The id is a template argument because the table holds plain function pointers, which carry no
// state. Each slot needs its own function to be told apart.
template <int Id>
int32_t rec_nd(int32_t dims, const void *x, const int32_t *xs, const int32_t *xst, const void *y, const int32_t *ys,
               const int32_t *yst, void *z, const int32_t *zs, const int32_t *zst, const int32_t *start,
               const int32_t *dec) {
  // Bounds the copies below to 0..7 entries: a negative dims would give a reversed range, and a
  // large one would read past seven entries. The raw value is still kept in g_call.dims.
  const int n = dims < 0 ? 0 : (dims > 7 ? 7 : dims);
  g_call.id = Id;
  g_call.dims = dims;
  g_call.x = x;
  g_call.y = y;
  g_call.z = z;
  // The entries are copied, not the pointers, because the tests compare them after nuo_cc_exec has
  // returned and its arrays may be gone.
  g_call.xst.assign(xst, xst + n);
  g_call.yst.assign(yst, yst + n);
  g_call.zst.assign(zst, zst + n);
  g_call.start.assign(start, start + n);
  g_call.dec.assign(dec, dec + n);
  // Counted rather than set to 1, so a dispatcher that ran two routines for one exec would fail
  // the check for a single call.
  ++g_call.calls;
  // Lets a test play a failing routine: whatever it puts in g_result comes back to the dispatcher
  // as the routine's status.
  return g_result;
}

template <int Id>
int32_t rec_1d(const void *x, int32_t incx, const void *y, int32_t incy, void *z, int32_t incz, int32_t nx,
               int32_t ny, int32_t start, int32_t nz, int32_t dec) {
  g_call.id = Id;
  g_call.x = x;
  g_call.y = y;
  g_call.z = z;
  const int32_t v[8] = {incx, incy, incz, nx, ny, start, nz, dec};
  std::memcpy(g_call.s1, v, sizeof g_call.s1);
  // Start and decimation are stored as vectors of one entry, in the same fields that rec_nd fills
  // for more dimensions.
  g_call.start = {start};
  g_call.dec = {dec};
  ++g_call.calls;
  return g_result;
}

template <int Id>
int32_t rec_nodec(const void *x, int32_t incx, const void *y, int32_t incy, void *z, int32_t incz, int32_t nx,
                  int32_t ny, int32_t start, int32_t nz) {
  // This entry has no decimation argument, so -99 is recorded in its place, a value that no test
  // passes as a decimation.
  return rec_1d<Id>(x, incx, y, incy, z, incz, nx, ny, start, nz, -99);
}

// G has to be a compile-time constant because it is part of the recorder ids. In each pair slot 0
// is the correlation and slot 1 the convolution, the same order as the conv argument of cell_nd
// and cell_1d.
template <int G>
void install_group(nuo_cc_routines *t) {
  t->fft[G][0] = rec_nd<G * 2 + 0>;
  t->fft[G][1] = rec_nd<G * 2 + 1>;
  t->direct[G][0] = rec_nd<100 + G * 2 + 0>;
  t->direct[G][1] = rec_nd<100 + G * 2 + 1>;
  t->full1d[G][0] = rec_1d<200 + G * 2 + 0>;
  t->full1d[G][1] = rec_1d<200 + G * 2 + 1>;
  t->direct1d[G][0] = rec_1d<300 + G * 2 + 0>;
  t->direct1d[G][1] = rec_1d<300 + G * 2 + 1>;
}

// Replaces the routine table with recorders for the length of one test, so the tests see which
// cell the dispatcher chose and with what arguments, and no transform or sum is computed. That is
// why single doubles can stand for whole arrays.
class Dispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    nuo_cc_routines *t = nuo_cc_routine_table();
    install_group<0>(t);
    install_group<1>(t);
    install_group<2>(t);
    install_group<3>(t);
    install_group<4>(t);
    install_group<5>(t);
    t->direct1d_s_nodec[0] = rec_nodec<kNodec + 0>;
    t->direct1d_s_nodec[1] = rec_nodec<kNodec + 1>;
    g_call = Call{};
    g_result = 0;
  }
  // The table is shared by the whole process. Without this the later tests that run the library's
  // own routines, DispatchReal and Task.CopySurvivesSource, would reach the recorders instead.
  void TearDown() override { *nuo_cc_routine_table() = nuo_cc_routines_default(); }
};

// The length vectors die when this function returns, while nuo_cc_exec derives default strides and
// starts later, so the tests rely on the task holding its own copy of the lengths.
nuo_cc_task *make(int32_t kind, int32_t mode, int32_t domain, int32_t prec, int32_t dims, std::vector<int32_t> xs,
                  std::vector<int32_t> ys, std::vector<int32_t> zs) {
  nuo_cc_task *t = nullptr;
  // EXPECT is used since the ASSERT macros return without a value and so cannot stand in a
  // function that returns a pointer.
  EXPECT_EQ(nuo_cc_new_task_without_x(&t, kind, 0, mode, domain, prec, dims, xs.data(), ys.data(), zs.data()), 0);
  return t;
}

// Expected group from (domain, precision, internal precision).
int group_of(int domain, int prec, int iprec) {
  // Only domain 2, precision 1 and internal precision 1 are singled out; other numbers fall to the
  // opposite branch. Domain 3 with precision 5 gives group 0. The internal precision matters only
  // when prec is 1: (1, 1, 2) gives 1, (1, 1, 1) gives 2, (2, 1, 2) gives 4 and (2, 1, 1) gives 5.
  const bool c = domain == 2, single = prec == 1, sc = iprec == 1;
  if (!single) return c ? 3 : 0;
  return c ? (sc ? 5 : 4) : (sc ? 2 : 1);
}

// Each list ends with a number outside the usual pair, to pin down the fallback: mode 0 is routed
// like 2, domain 3 like 1, precision 5 and internal precision 7 like 2, and kind 9 like a
// correlation.
TEST_F(Dispatch, TableAEveryCell) {
  double x = 0, y = 0, z = 0;
  for (int mode : {1, 2, 0})
    for (int domain : {1, 2, 3})
      for (int prec : {1, 2, 5})
        for (int iprec : {1, 2, 7})
          for (int kind : {1, 2, 9}) {
            nuo_cc_task *t = make(kind, mode, domain, prec, 2, {2, 2}, {3, 3}, {1, 1});
            // Set only where it differs, so the equal pairs also check that a new task takes its
            // internal precision from its precision.
            if (iprec != prec) { ASSERT_EQ(nuo_cc_set_value(t, NUO_CC_PARAM_INTERNAL_PRECISION, &iprec), 0); }
            g_call = Call{};
            // With two dimensions, precision 2 with internal precision 1 is accepted and goes to
            // the double cell, while the one-dimensional table below refuses the same pair with
            // -2000.
            ASSERT_EQ(nuo_cc_exec(t, &x, nullptr, &y, nullptr, &z, nullptr), 0);
            EXPECT_EQ(g_call.calls, 1);
            EXPECT_EQ(g_call.id, cell_nd(mode == 1, group_of(domain, prec, iprec), kind == 1 ? 1 : 0))
                << mode << domain << prec << iprec << kind;
            EXPECT_EQ(g_call.x, &x);
            EXPECT_EQ(g_call.y, &y);
            EXPECT_EQ(g_call.z, &z);
            nuo_cc_delete_task(&t);
          }
}

// With one dimension the dispatcher has more to decide: it refuses one precision pair, and it uses
// a separate entry for one group when no decimation was set.
TEST_F(Dispatch, TableBEveryCell) {
  double x = 0, y = 0, z = 0;
  for (int mode : {1, 2})
    for (int domain : {1, 2})
      for (int prec : {1, 2})
        for (int iprec : {1, 2})
          for (int kind : {1, 2})
            for (int with_dec : {0, 1}) {
              nuo_cc_task *t = make(kind, mode, domain, prec, 1, {4}, {6}, {3});
              ASSERT_EQ(nuo_cc_set_value(t, NUO_CC_PARAM_INTERNAL_PRECISION, &iprec), 0);
              const int32_t one = 1;
              // The value 1 equals the default, so the two runs of this loop differ only in
              // whether a decimation is stored at all.
              if (with_dec) { ASSERT_EQ(nuo_cc_set_value(t, NUO_CC_PARAM_DECIMATION, &one), 0); }
              g_call = Call{};
              const int32_t st = nuo_cc_exec(t, &x, nullptr, &y, nullptr, &z, nullptr);
              // Results in double cannot be asked for with single internal precision here. The
              // refusal comes before any routine runs, and the code stays in the task.
              if (prec != 1 && iprec == 1) {
                EXPECT_EQ(st, -2000);
                EXPECT_EQ(g_call.calls, 0);
                EXPECT_EQ(nuo_cc_get_status(t), -2000);
              } else {
                ASSERT_EQ(st, 0);
                const int g = group_of(domain, prec, iprec);
                const int c = kind == 1 ? 1 : 0;
                // Mode 1, domain 1 and both precisions 1 give group 2. Without a stored decimation
                // a correlation then expects 400, and with one it expects 304.
                const int want = (mode == 1 && g == 2 && !with_dec) ? kNodec + c : cell_1d(mode == 1, g, c);
                EXPECT_EQ(g_call.id, want) << mode << domain << prec << iprec << kind << with_dec;
                EXPECT_EQ(g_call.s1[0], 1);
                EXPECT_EQ(g_call.s1[1], 1);
                EXPECT_EQ(g_call.s1[2], 1);
                EXPECT_EQ(g_call.s1[3], 4);
                EXPECT_EQ(g_call.s1[4], 6);
                // A correlation starts at 1 - nx = 1 - 4 = -3, the first position where x and y
                // overlap; a convolution starts at 0.
                EXPECT_EQ(g_call.s1[5], kind == 2 ? -3 : 0);  // default start
                EXPECT_EQ(g_call.s1[6], 3);
                if (want < kNodec) { EXPECT_EQ(g_call.s1[7], 1); }
              }
              nuo_cc_delete_task(&t);
            }
}

TEST_F(Dispatch, DefaultsAndGivenArrays) {
  double x = 0, y = 0, z = 0;
  nuo_cc_task *t = make(2, 1, 1, 2, 3, {4, 5, 6}, {7, 8, 9}, {2, 3, 4});
  ASSERT_EQ(nuo_cc_exec(t, &x, nullptr, &y, nullptr, &z, nullptr), 0);
  // Default strides are running products with the first dimension contiguous: for x lengths 4, 5,
  // 6 they are 1, 4 and 4 * 5 = 20. The last length does not enter them.
  EXPECT_EQ(g_call.xst, (std::vector<int32_t>{1, 4, 20}));
  EXPECT_EQ(g_call.yst, (std::vector<int32_t>{1, 7, 56}));
  EXPECT_EQ(g_call.zst, (std::vector<int32_t>{1, 2, 6}));
  // One minus the x length in each dimension: 1 - 4, 1 - 5 and 1 - 6.
  EXPECT_EQ(g_call.start, (std::vector<int32_t>{-3, -4, -5}));
  EXPECT_EQ(g_call.dec, (std::vector<int32_t>{1, 1, 1}));
  // The stride arrays hold negative, zero and non-contiguous values on purpose; the checks below
  // show that the dispatcher hands them on unchanged and leaves their judgement to the routine.
  const int32_t xs[3] = {2, 9, 90}, ys[3] = {-1, 7, 0}, zs[3] = {1, 2, -6}, st[3] = {1, 2, 3}, dc[3] = {2, 1, 3};
  ASSERT_EQ(nuo_cc_set_value(t, NUO_CC_PARAM_START, st), 0);
  ASSERT_EQ(nuo_cc_set_value(t, NUO_CC_PARAM_DECIMATION, dc), 0);
  ASSERT_EQ(nuo_cc_exec(t, &x, xs, &y, ys, &z, zs), 0);
  EXPECT_EQ(g_call.xst, (std::vector<int32_t>{2, 9, 90}));
  EXPECT_EQ(g_call.yst, (std::vector<int32_t>{-1, 7, 0}));
  EXPECT_EQ(g_call.zst, (std::vector<int32_t>{1, 2, -6}));
  EXPECT_EQ(g_call.start, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(g_call.dec, (std::vector<int32_t>{2, 1, 3}));
  nuo_cc_delete_task(&t);
  // Convolution and other kinds start at zero; kind 3 runs as a correlation.
  for (int kind : {1, 3}) {
    t = make(kind, 1, 1, 2, 2, {4, 5}, {7, 8}, {2, 3});
    ASSERT_EQ(nuo_cc_exec(t, &x, nullptr, &y, nullptr, &z, nullptr), 0);
    EXPECT_EQ(g_call.start, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(g_call.id, cell_nd(true, 0, kind == 1 ? 1 : 0));
    nuo_cc_delete_task(&t);
  }
}

// Creation takes these dimension counts without complaint, so exec is the place where they are
// refused, before any routine is called.
TEST_F(Dispatch, DimsOutsideRangeAndWideStrides) {
  double x = 0, y = 0, z = 0;
  for (int dims : {0, -1, 8, 100}) {
    // Eight entries are enough even for dims 100, because creation reads at most seven of them.
    std::vector<int32_t> s(8, 2);
    nuo_cc_task *t = make(2, 1, 1, 2, dims, s, s, s);
    EXPECT_EQ(nuo_cc_exec(t, &x, nullptr, &y, nullptr, &z, nullptr), -2301);
    EXPECT_EQ(g_call.calls, 0);
    EXPECT_EQ(nuo_cc_get_status(t), -2301);
    // The second exec repeats the code that the first one stored in the task.
    EXPECT_EQ(nuo_cc_exec(t, &x, nullptr, &y, nullptr, &z, nullptr), -2301);
    nuo_cc_delete_task(&t);
  }
  // Default strides that do not fit 32 bits: that array's length code, no call.
  const int32_t given[3] = {1, 1, 1};
  struct W {
    int which;
    int32_t want;
  };
  // Only one array is wide in each round, and only that one is left without strides. Its third
  // default stride would be 65536 * 65536 = 2^32, so the code returned names the array: -2311 for
  // x, -2312 for y, -2313 for z.
  for (W w : {W{0, -2311}, W{1, -2312}, W{2, -2313}}) {
    std::vector<int32_t> small{2, 2, 2}, wide{65536, 65536, 2};
    nuo_cc_task *t = make(1, 1, 1, 2, 3, w.which == 0 ? wide : small, w.which == 1 ? wide : small,
                          w.which == 2 ? wide : small);
    EXPECT_EQ(nuo_cc_exec(t, &x, w.which == 0 ? nullptr : given, &y, w.which == 1 ? nullptr : given, &z,
                          w.which == 2 ? nullptr : given),
              w.want);
    EXPECT_EQ(g_call.calls, 0);
    EXPECT_EQ(nuo_cc_get_status(t), w.want);
    nuo_cc_delete_task(&t);
  }
  // 65536 x 32767 x 2 still fits: strides (1, 65536, 2^31 - 65536).
  nuo_cc_task *t = make(1, 1, 1, 2, 3, {65536, 32767, 2}, {1, 1, 1}, {1, 1, 1});
  // The whole product with the last length 2 would pass the 32-bit limit, but no stride needs it.
  // The largest stride is 65536 * 32767 = 2147418112, below 2147483647.
  EXPECT_EQ(nuo_cc_exec(t, &x, nullptr, &y, nullptr, &z, nullptr), 0);
  EXPECT_EQ(g_call.xst, (std::vector<int32_t>{1, 65536, 65536 * 32767}));
  nuo_cc_delete_task(&t);
}

TEST_F(Dispatch, CommitAndStickyFailure) {
  double x = 0, y = 0, z = 0;
  nuo_cc_task *t = make(2, 1, 1, 2, 2, {2, 2}, {2, 2}, {1, 1});
  EXPECT_EQ(t->committed, 0);
  g_result = -2303;
  EXPECT_EQ(nuo_cc_exec(t, &x, nullptr, &y, nullptr, &z, nullptr), -2303);
  // Exec commits the task by itself, and a failing routine does not undo that; the failure is kept
  // in the status alone.
  EXPECT_EQ(t->committed, 1);
  EXPECT_EQ(nuo_cc_get_status(t), -2303);
  g_result = 0;
  g_call = Call{};
  // The recorder would now return 0, so -2303 can only be the stored status, and the zero call
  // count confirms that the routine was skipped.
  EXPECT_EQ(nuo_cc_exec(t, &x, nullptr, &y, nullptr, &z, nullptr), -2303);
  EXPECT_EQ(g_call.calls, 0);
  // Setting the status returns the one it replaces. This is how a failed task is made usable
  // again, as the next exec shows.
  EXPECT_EQ(nuo_cc_set_status(t, 0), -2303);
  EXPECT_EQ(nuo_cc_exec(t, &x, nullptr, &y, nullptr, &z, nullptr), 0);
  EXPECT_EQ(g_call.calls, 1);
  EXPECT_EQ(nuo_cc_exec(nullptr, &x, nullptr, &y, nullptr, &z, nullptr), -5);
  EXPECT_EQ(nuo_cc_exec_stored_x(nullptr, &y, nullptr, &z, nullptr), -5);
  nuo_cc_delete_task(&t);
}

TEST_F(Dispatch, StoredX) {
  double x = 0, y = 0, z = 0;
  const int32_t xs[2] = {2, 2}, xst[2] = {3, 11};
  nuo_cc_task *t = nullptr;
  ASSERT_EQ(nuo_cc_new_task(&t, 2, 0, 1, 1, 2, 2, xs, xs, xs, &x, xst), 0);
  // This exec takes no x arguments: both the data pointer and its strides must come from what
  // creation stored.
  ASSERT_EQ(nuo_cc_exec_stored_x(t, &y, nullptr, &z, nullptr), 0);
  EXPECT_EQ(g_call.x, &x);
  EXPECT_EQ(g_call.xst, (std::vector<int32_t>{3, 11}));
  nuo_cc_delete_task(&t);
}

// With the library's own routines: a task without x fails with -2331 and
// stays failed.
TEST(DispatchReal, StoredNullX) {
  const int32_t s[2] = {2, 2}, o[2] = {1, 1};
  nuo_cc_task *t = nullptr;
  ASSERT_EQ(nuo_cc_new_task_without_x(&t, 2, 0, 1, 1, 2, 2, s, s, o), 0);
  double y[4] = {}, z = 0;
  // The missing x is accepted at creation and refused only here.
  EXPECT_EQ(nuo_cc_exec_stored_x(t, y, nullptr, &z, nullptr), -2331);
  EXPECT_EQ(nuo_cc_get_status(t), -2331);
  nuo_cc_delete_task(&t);
}

// ---- lifecycle -----------------------------------------------------------------------

TEST(Task, Creation) {
  // Holds nine entries so that the creation with dims 9 below has a full array behind it.
  const int32_t s[9] = {2, 3, 4, 5, 6, 7, 8, 9, 10};
  nuo_cc_task *t = nullptr;
  ASSERT_EQ(nuo_cc_new_task(&t, 2, 17, 1, 2, 1, 3, s, s, s, s, s), 0);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(t) % 4096, 0u);
  EXPECT_EQ(t->status, 0);
  EXPECT_EQ(t->committed, 0);
  // Follows the precision argument, which is 1 here.
  EXPECT_EQ(t->internal_precision, 1);
  EXPECT_EQ(t->extra_param, 0);
  EXPECT_EQ(t->start, nullptr);
  EXPECT_EQ(t->decimation, nullptr);
  EXPECT_EQ(t->private_block, nullptr);
  EXPECT_EQ(t->flag, 17);
  // The task keeps the caller's x pointer and not a copy of the data, so the data must stay alive
  // until the last exec that uses it.
  EXPECT_EQ(t->x, static_cast<const void *>(s));
  // Given strides are copied into a buffer inside the record and xstride points at it, so a copied
  // record needs its pointer set to its own buffer.
  EXPECT_EQ(t->xstride, t->xstride_buf);
  EXPECT_EQ(t->xshape[2], 4);
  nuo_cc_delete_task(&t);
  ASSERT_EQ(nuo_cc_new_task_without_x(&t, 1, 0, 2, 1, 2, 0, s, s, s), 0);  // dims 0 accepted
  EXPECT_EQ(t->x, nullptr);
  // Null means that no strides were given; exec then derives the default ones.
  EXPECT_EQ(t->xstride, nullptr);
  nuo_cc_delete_task(&t);
  ASSERT_EQ(nuo_cc_new_task_without_x(&t, 1, 0, 2, 1, 2, 9, s, s, s), 0);  // at most seven entries
  EXPECT_EQ(t->xshape[6], 8);
  nuo_cc_delete_task(&t);
  EXPECT_EQ(nuo_cc_new_task(nullptr, 1, 0, 1, 1, 1, 1, s, s, s, nullptr, nullptr), -5);
  // An address that is never followed, used as a marker: a refused creation must leave the
  // caller's handle as it was.
  t = reinterpret_cast<nuo_cc_task *>(0x1);
  EXPECT_EQ(nuo_cc_new_task(&t, 1, 0, 1, 1, 1, 1, s, nullptr, s, nullptr, nullptr), -5);
  EXPECT_EQ(t, reinterpret_cast<nuo_cc_task *>(0x1));
  nuo_test_alloc_fail(0, 1);
  EXPECT_EQ(nuo_cc_new_task(&t, 1, 0, 1, 1, 1, 1, s, s, s, nullptr, nullptr), -4);
  // Clears the forced allocation failure, which would otherwise reach into later tests.
  nuo_test_alloc_reset();
}

TEST(Task, SetValueTable) {
  const int32_t s[2] = {3, 3};
  nuo_cc_task *t = nullptr;
  ASSERT_EQ(nuo_cc_new_task_without_x(&t, 2, 0, 1, 1, 2, 2, s, s, s), 0);
  struct Case {
    int32_t id;
    int32_t want;
  };
  const Case cases[] = {{0, -2211}, {20, -2211}, {-3, -2211}, {1, 0},      {2, 0},      {3, 0},     {4, 0},
                        {5, 0},     {6, -2212}, {9, -2212}, {14, -2212}, {15, 0},     {16, -2211}, {19, -2211}};
  // Two entries because start and decimation are read per dimension and the task has two. The
  // single-valued parameters take the first entry, which is why they read 5 below.
  const int32_t v[2] = {5, 6};
  for (const Case &c : cases) {
    // Committed again in each round, so that the check after set_value shows that even a refused
    // id takes the commit back.
    ASSERT_EQ(nuo_cc_commit(t), 0);
    EXPECT_EQ(nuo_cc_set_value(t, c.id, v), c.want) << c.id;
    EXPECT_EQ(t->committed, 0) << c.id;
  }
  // The stored 5 shows that set_value does not check the range of a mode or of an internal
  // precision.
  EXPECT_EQ(t->mode, 5);
  EXPECT_EQ(t->internal_precision, 5);
  EXPECT_EQ(t->extra_param, 5);
  EXPECT_EQ(t->start, t->start_buf);
  EXPECT_EQ(t->start[1], 6);
  EXPECT_EQ(t->decimation[1], 6);
  EXPECT_EQ(t->kind, 2);
  // Null value: -5, uncommitted.
  ASSERT_EQ(nuo_cc_commit(t), 0);
  EXPECT_EQ(nuo_cc_set_value(t, 1, nullptr), -5);
  EXPECT_EQ(t->committed, 0);
  // Failed task: stored code, committed unchanged.
  ASSERT_EQ(nuo_cc_commit(t), 0);
  EXPECT_EQ(nuo_cc_set_status(t, -2302), 0);
  EXPECT_EQ(nuo_cc_set_value(t, 1, v), -2302);
  // The stored failure is looked at before the null value, so the answer is -2302 and not -5.
  EXPECT_EQ(nuo_cc_set_value(t, 1, nullptr), -2302);
  EXPECT_EQ(t->committed, 1);
  EXPECT_EQ(nuo_cc_commit(t), -2302);
  nuo_cc_task *c = reinterpret_cast<nuo_cc_task *>(0x2);
  EXPECT_EQ(nuo_cc_copy_task(&c, t), -2302);
  EXPECT_EQ(c, reinterpret_cast<nuo_cc_task *>(0x2));
  EXPECT_EQ(nuo_cc_set_value(nullptr, 1, v), -5);
  EXPECT_EQ(nuo_cc_commit(nullptr), -5);
  EXPECT_EQ(nuo_cc_get_status(nullptr), -5);
  EXPECT_EQ(nuo_cc_set_status(nullptr, 0), -5);
  nuo_cc_delete_task(&t);
}

TEST(Task, CopySurvivesSource) {
  const int32_t xs[2] = {2, 2}, ys[2] = {3, 3}, zs[2] = {2, 2}, st[2] = {0, 1};
  nuo_cc_task *t = nullptr, *c = nullptr;
  ASSERT_EQ(nuo_cc_new_task_without_x(&t, 2, 0, 1, 1, 2, 2, xs, ys, zs), 0);
  ASSERT_EQ(nuo_cc_set_value(t, NUO_CC_PARAM_START, st), 0);
  ASSERT_EQ(nuo_cc_commit(t), 0);
  ASSERT_EQ(nuo_cc_copy_task(&c, t), 0);
  EXPECT_EQ(c->committed, 1);
  // The pointer must lead into the copy's own buffer. If it still led into the source, it would
  // dangle once the source is deleted below.
  EXPECT_EQ(c->start, c->start_buf);
  EXPECT_EQ(c->xstride, nullptr);
  const int32_t st2[2] = {-1, -1};
  // Changing the source after the copy must not show through, so c->start[1] keeps the 1 from st.
  ASSERT_EQ(nuo_cc_set_value(t, NUO_CC_PARAM_START, st2), 0);
  EXPECT_EQ(c->start[1], 1);
  ASSERT_EQ(nuo_cc_delete_task(&t), 0);
  EXPECT_EQ(t, nullptr);
  // The copy computes: correlation of 2x2 ones with 3x3 ones from start (0, 1).
  const double x[4] = {1, 1, 1, 1}, y[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  double z[4] = {};
  EXPECT_EQ(nuo_cc_exec(c, x, nullptr, y, nullptr, z, nullptr), 0);
  // The first dimension is contiguous, so z[0] and z[1] lie at 1 in the second dimension, where x
  // covers y rows 1 and 2 in full: 4 products. z[2] and z[3] lie at 2, where only row 2 is left: 2
  // products.
  EXPECT_EQ(z[0], 4.0);
  EXPECT_EQ(z[1], 4.0);
  EXPECT_EQ(z[2], 2.0);
  EXPECT_EQ(z[3], 2.0);
  ASSERT_EQ(nuo_cc_delete_task(&c), 0);
}

// Counts calls of both release callbacks. They only count and do not free the block, whose memory
// is left to nuo_cc_delete_task.
int g_released = 0;
int32_t release_ok(nuo_cc_task *) {
  ++g_released;
  return 0;
}
int32_t release_fail(nuo_cc_task *) {
  ++g_released;
  return 3;
}
int32_t copy_ok(nuo_cc_task *, void **block) {
  *block = nuo_serv_malloc(32, 64);
  return *block ? 0 : 1;
}
int32_t copy_fail(nuo_cc_task *, void **) { return 1; }

TEST(Task, PrivateBlocks) {
  const int32_t s[2] = {2, 2};
  // Sets the private fields directly in the record, standing in for a routine that attaches its
  // own data. Either callback may be null to test that case.
  auto make_private = [&](int32_t (*rel)(nuo_cc_task *), int32_t (*cp)(nuo_cc_task *, void **)) {
    nuo_cc_task *t = nullptr;
    EXPECT_EQ(nuo_cc_new_task_without_x(&t, 2, 0, 1, 1, 2, 2, s, s, s), 0);
    t->private_block = nuo_serv_malloc(32, 64);
    t->release_private = rel;
    t->copy_private = cp;
    return t;
  };
  nuo_cc_task *t = make_private(release_ok, copy_ok), *c = nullptr;
  ASSERT_EQ(nuo_cc_copy_task(&c, t), 0);
  // Each task must own its block, since each deletion disposes of one; a shared block would be
  // freed twice.
  EXPECT_NE(c->private_block, t->private_block);
  g_released = 0;
  EXPECT_EQ(nuo_cc_delete_task(&t), 0);
  EXPECT_EQ(nuo_cc_delete_task(&c), 0);
  EXPECT_EQ(g_released, 2);
  EXPECT_EQ(c, nullptr);
  // Failing or missing copy callback: -2230, *out untouched.
  for (auto cp : {copy_fail, static_cast<int32_t (*)(nuo_cc_task *, void **)>(nullptr)}) {
    t = make_private(release_ok, cp);
    c = reinterpret_cast<nuo_cc_task *>(0x3);
    EXPECT_EQ(nuo_cc_copy_task(&c, t), -2230);
    EXPECT_EQ(c, reinterpret_cast<nuo_cc_task *>(0x3));
    // A failed copy leaves the source intact, so its deletion still succeeds.
    EXPECT_EQ(nuo_cc_delete_task(&t), 0);
  }
  // Failing or missing release callback: -2240, both blocks freed, handle null.
  for (auto rel : {release_fail, static_cast<int32_t (*)(nuo_cc_task *)>(nullptr)}) {
    t = make_private(rel, nullptr);
    // The error reports the callback only. The task is gone and the handle is null, so a caller
    // must not try again with an old copy of the pointer.
    EXPECT_EQ(nuo_cc_delete_task(&t), -2240);
    EXPECT_EQ(t, nullptr);
  }
  EXPECT_EQ(nuo_cc_delete_task(nullptr), -5);
  // A null handle counts as already deleted and gives 0, while a null address of a handle is an
  // error.
  nuo_cc_task *none = nullptr;
  EXPECT_EQ(nuo_cc_delete_task(&none), 0);
  EXPECT_EQ(nuo_cc_copy_task(nullptr, none), -5);
  EXPECT_EQ(nuo_cc_copy_task(&c, nullptr), -5);
}

}  // namespace
