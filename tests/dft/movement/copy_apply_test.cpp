// Copy-transform-copy drivers and the paired-row writer with a fake
// transform: results against naive per-vector loops, group sizes, placement,
// packed lengths and failures.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "dft/movement/drivers.h"
#include "fake_transform.h"
#include "service/test_hooks.h"

namespace {

// Zeroing the whole struct first gives the fields not set here a known value, so a test fills in
// only what its case needs: the complex cases add next_record, the real ones strides and
// distances.
nuo_dft_descriptor make_desc(int64_t n) {
  nuo_dft_descriptor d{};
  d.length = n;
  d.placement = NUO_DFT_NOT_INPLACE;
  d.packed_format = NUO_DFT_PACK_54;
  return d;
}

// Turns each recorded input address into a buffer slot number, measured from the lowest address
// seen in steps of pitch_bytes, rounding down. With a pitch of 16 bytes, offsets 0, 16, 32 and
// then 0 again give 0, 1, 2, 0, which shows that a second group started over at the front of the
// buffer.
std::vector<int64_t> slots(const Recorder &r, int64_t pitch_bytes) {
  std::vector<int64_t> out;
  if (r.calls.empty()) return out;
  const char *base = static_cast<const char *>(r.calls[0].in);
  for (const auto &c : r.calls) base = std::min(base, static_cast<const char *>(c.in));
  for (const auto &c : r.calls) out.push_back((static_cast<const char *>(c.in) - base) / pitch_bytes);
  return out;
}

// ---- Complex vectors as pairs of real lines -------------------------------------------

struct Lines {
  // Vector v has its real parts on line first + 2v and its imaginary parts on the next line,
  // counted in reals. With {1, 80, 2}, item 1 of vector 1 has its parts at 4 + 80 = 84 and 85, so
  // distance 1 puts the two parts side by side.
  int64_t dist, stride, first;
  int64_t re(int64_t v, int64_t i) const { return (first + 2 * v) * dist + i * stride; }
  int64_t im(int64_t v, int64_t i) const { return (first + 2 * v + 1) * dist + i * stride; }
};

// Predicts the destination with a plain loop over vectors, runs the driver on the same data and
// compares the whole array, so a stray write inside it fails too. G must be the driver's own group
// size, because the failure prediction depends on it. A negative fail_at means that no transform
// fails.
template <class R>
void lines_case(int32_t (*under_test)(const void *, void *, const int64_t *, const int64_t *, const int64_t *,
                                      const int64_t *, nuo_dft_descriptor *, nuo_dft_vector_fn, void *, void *, int64_t,
                                      int64_t, int64_t),
                int64_t G, int64_t m, int64_t count, Lines li, Lines lo, bool in_place, int64_t fail_at,
                std::vector<int64_t> want_slots = {}) {
  const int64_t size = 4096, base = 1024;
  std::vector<R> in(size), out(size, R(-1));
  for (int64_t i = 0; i < size; ++i) in[i] = R(i % 997) + R(0.5);
  // This has to come before upto is worked out, because that reads lo.dist. In-place callers pass
  // an empty layout for lo.
  if (in_place) lo = li;
  std::vector<R> &dst = in_place ? in : out;
  std::vector<R> want = dst;
  // Counts the vectors that must reach the destination. When both distances are 1, a group is
  // stored only after all its transforms succeed, so the failing index is rounded down to a group
  // boundary: 17 with G = 16 gives 16. Otherwise vectors are stored one by one, and failing index
  // 4 leaves 4 written.
  const int64_t upto =
      fail_at < 0 ? count : (fail_at / (li.dist == 1 && lo.dist == 1 ? G : 1)) * (li.dist == 1 && lo.dist == 1 ? G : 1);
  std::vector<R> v(2 * m);
  const std::vector<R> src = in;
  for (int64_t j = 0; j < upto; ++j) {
    for (int64_t i = 0; i < m; ++i) {
      v[2 * i] = src[base + li.re(j, i)];
      v[2 * i + 1] = src[base + li.im(j, i)];
    }
    fake_complex_math<R>(v.data(), v.data(), m);
    for (int64_t i = 0; i < m; ++i) {
      want[base + lo.re(j, i)] = v[2 * i];
      want[base + lo.im(j, i)] = v[2 * i + 1];
    }
  }
  // The child record carries m, and the outer length 9 differs from every m used here. Each
  // transform must be given the child and not the outer record, which the loop over rec.calls
  // checks.
  nuo_dft_descriptor child = make_desc(m), d = make_desc(9);
  d.next_record = &child;
  std::vector<R> buffer(2 * G * m + 16);
  Recorder rec;
  rec.fail_at = fail_at;
  rec.fail_status = 5;
  const int32_t st = under_test(in.data() + base, dst.data() + base, &li.dist, &li.stride, &lo.dist, &lo.stride, &d,
                                fake_fn<R, 0>, buffer.data(), &rec, li.first, lo.first, count);
  EXPECT_EQ(fail_at < 0 ? 0 : 5, st);
  EXPECT_EQ(want, dst) << "m=" << m << " count=" << count << " dist " << li.dist << "/" << lo.dist;
  for (const auto &c : rec.calls) EXPECT_EQ(&child, c.record);
  if (!want_slots.empty()) {
    EXPECT_EQ(want_slots, slots(rec, m * 2 * sizeof(R)));
  }
}

TEST(CopyApplyLines, GroupedAndPerVectorPathsMatchNaiveLoop) {
  // 35 vectors make two full groups of 16 and 3 left over in single precision, or four groups of 8
  // and 3 in double. A count of 0 must leave the destination untouched.
  for (int64_t count : {0, 1, 3, 5, 16, 17, 20, 35}) {
    // Adjacent vectors, lines 40 units apart in single precision (16 items = 32 units per group).
    lines_case<float>(nuo_dft_copy_apply_c, 16, 3, count, {1, 80, 2}, {1, 81, 1}, false, -1);
    lines_case<double>(nuo_dft_copy_apply_z, 8, 4, count, {1, 80, 0}, {1, -75, 3}, false, -1);
    // One vector at a time: distance 3, stride 40, first line 2.
    lines_case<float>(nuo_dft_copy_apply_c, 16, 2, count, {3, 40, 2}, {1, 80, 0}, false, -1);
    lines_case<double>(nuo_dft_copy_apply_z, 8, 5, count, {1, 80, 0}, {2, 1, 1}, false, -1);
    // In place: each group is read whole before its first transform.
    lines_case<float>(nuo_dft_copy_apply_c, 16, 3, count, {1, 80, 2}, {}, true, -1);
    lines_case<double>(nuo_dft_copy_apply_z, 8, 3, count, {-7, 3, 1}, {}, true, -1);
  }
  // Twenty vectors in single precision: a full group of 16, then 4.
  std::vector<int64_t> s;
  for (int k = 0; k < 16; ++k) s.push_back(k);
  for (int k = 0; k < 4; ++k) s.push_back(k);
  lines_case<float>(nuo_dft_copy_apply_c, 16, 2, 20, {1, 40, 2}, {1, 40, 2}, false, -1, s);
}

TEST(CopyApplyLines, FailureLeavesItsGroupAndLaterVectorsUnwritten) {
  // Second transform of the second full group.
  lines_case<float>(nuo_dft_copy_apply_c, 16, 3, 40, {1, 90, 0}, {1, 90, 1}, false, 17);
  lines_case<double>(nuo_dft_copy_apply_z, 8, 3, 20, {1, 50, 0}, {1, 50, 1}, false, 9);
  // Per-vector path: vectors before the failing one are written.
  lines_case<double>(nuo_dft_copy_apply_z, 8, 3, 6, {3, 40, 2}, {3, 40, 2}, false, 4);
}

// ---- Complex vectors into paired real rows -------------------------------------------

struct RowsCase {
  // The input distance, stride and first index count complex items, while the output ones count
  // reals. m is the transform length held by the child record; n belongs to the outer record and
  // decides whether there are rows to write at all.
  int64_t n, m, count, in_dist, in_stride, out_dist, out_stride, in_first, out_first;
  bool in_place;
};

void rows_case(const RowsCase &c, int64_t fail_at = -1, std::vector<int64_t> want_slots = {}) {
  const int64_t size = 6000, base = 2000;
  std::vector<double> in(2 * size), out(size, -1.0);
  for (int64_t i = 0; i < 2 * size; ++i) in[i] = double(i % 1009) + 0.25;
  std::vector<double> want = out;
  const bool grouped = c.in_dist == 1 && c.out_dist == 1;
  std::vector<double> v(2 * c.m);
  int64_t upto = c.n <= 2 ? 0 : c.count;
  if (fail_at >= 0) upto = grouped ? 0 : fail_at;  // grouped failure cases fail in the first group
  for (int64_t j = 0; j < upto; ++j) {
    for (int64_t k = 0; k < c.m; ++k) {
      const int64_t at = 2 * (base + (c.in_first + j) * c.in_dist + k * c.in_stride);
      v[2 * k] = in[at];
      v[2 * k + 1] = in[at + 1];
    }
    fake_complex_math<double>(v.data(), v.data(), c.m);
    for (int64_t k = 0; k < c.m; ++k) {
      int64_t re, im;
      // Three output layouts. Grouped with first 1 and stride 40, item 1 of vector 2 goes to 1 + 4
      // + 40 = 45 and 46. In place with first 2 and distance 10, vectors 0 and 1 start at 20 and
      // 40, with both parts side by side. Not in place with first 1 and distance 10, vector 1 has
      // its real row at 30 and its imaginary row at 40.
      if (grouped) {
        re = c.out_first + 2 * j + k * c.out_stride;
        im = re + 1;
      } else if (c.in_place) {
        re = c.out_first * c.out_dist * (j + 1) + k * c.out_stride;
        im = re + 1;
      } else {
        re = (c.out_first + 2 * j) * c.out_dist + k * c.out_stride;
        im = (c.out_first + 2 * j + 1) * c.out_dist + k * c.out_stride;
      }
      want[base + re] = v[2 * k];
      want[base + im] = v[2 * k + 1];
    }
  }
  nuo_dft_descriptor child = make_desc(c.m), d = make_desc(c.n);
  d.next_record = &child;
  // Only the flag changes: in and out are separate arrays either way, so what is tested is the
  // flag's effect on where the output goes.
  d.placement = c.in_place ? NUO_DFT_INPLACE : NUO_DFT_NOT_INPLACE;
  std::vector<double> buffer(16 * c.m);
  Recorder rec;
  rec.fail_at = fail_at;
  rec.fail_status = 9;
  const int32_t st =
      nuo_dft_run_multi(in.data() + 2 * base, out.data() + base, &c.in_dist, &c.in_stride, &c.out_dist, &c.out_stride,
                        &d, fake_fn<double, 0>, buffer.data(), &rec, c.in_first, c.out_first, c.count);
  EXPECT_EQ(fail_at >= 0 ? 9 : 0, st);
  EXPECT_EQ(want, out) << "count=" << c.count << " in_dist=" << c.in_dist << " out_dist=" << c.out_dist;
  if (!want_slots.empty()) {
    EXPECT_EQ(want_slots, slots(rec, c.m * 16));
  }
}

TEST(PairedRows, GroupedAndPerVectorWritesMatchNaiveLoop) {
  // Eleven adjacent vectors: a group of 8, no group of 4, a group of 2, one vector.
  rows_case({5, 3, 11, 1, 40, 1, 40, 1, 1, false}, -1, {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 0});
  // With groups of 8, 4, 2 and 1, a count of 15 uses one of each, 7 uses all but the 8, and 19
  // splits into 8 + 8 + 2 + 1.
  for (int64_t count : {0, 1, 2, 4, 7, 8, 15, 16, 19}) {
    rows_case({6, 4, count, 1, 30, 1, 45, 2, 3, false});
    rows_case({6, 4, count, 1, -30, 1, 45, 0, 1, true});  // grouped whatever the placement
    // Not in place: vector v's real parts in row out_first + 2v, imaginary parts in the next.
    rows_case({6, 3, count, 2, 1, 10, 1, 0, 1, false});
    // In place: pairs start at out_first * out_dist * (v + 1).
    rows_case({6, 3, count, 3, 1, 10, 2, 1, 2, true});
  }
  // Length 2 has no complex rows: nothing is touched.
  rows_case({2, 3, 5, 1, 40, 1, 40, 0, 0, false});
}

TEST(PairedRows, FailureReturnsAtOnce) {
  rows_case({6, 3, 5, 2, 1, 10, 1, 0, 1, false}, 1);  // the first vector is written
  rows_case({6, 3, 11, 1, 40, 1, 40, 0, 1, false}, 3);
}

// ---- Real vectors at distance 1 ------------------------------------------------------

template <class R>
void real_case(int32_t (*under_test)(nuo_dft_descriptor *, void *, void *, nuo_dft_vector_fn, int32_t, int64_t, void *),
               int64_t n, int64_t count, uint32_t format, bool in_place, int32_t backward, int64_t s_in, int64_t s_out,
               int64_t d_in, int64_t d_out, int64_t fail_at = -1, std::vector<int64_t> want_slots = {}) {
  // NUO_DFT_PACK_54 needs two extra reals on the complex side. For n = 6, forward reads 6 and
  // writes 8, backward reads 8 and writes 6, and in place both lengths are 8. With the other
  // format used here both stay at n.
  int64_t n_in = n, n_out = n;
  if (format == NUO_DFT_PACK_54) {
    if (in_place)
      n_in = n_out = n + 2;
    else if (backward)
      n_in = n + 2;
    else
      n_out = n + 2;
  }
  if (in_place) {
    s_out = s_in;
    d_out = d_in;
  }
  const int64_t size = 8192, base = 4096;
  std::vector<R> in(size), out(size, R(-2));
  for (int64_t i = 0; i < size; ++i) in[i] = R(i % 211) + R(0.125);
  std::vector<R> &dst = in_place ? in : out;
  std::vector<R> want = dst;
  const std::vector<R> src = in;
  const int64_t upto = fail_at >= 0 ? fail_at : count;
  std::vector<R> v(n + 2);
  for (int64_t j = 0; j < upto; ++j) {
    for (int64_t i = 0; i < n_in; ++i) v[i] = src[base + j * d_in + i * s_in];
    fake_real_math<R>(v.data(), v.data(), n_in, n_out);
    // Vectors are stored in index order, which matters where outputs overlap: stride 2 with
    // distance 1 puts item 1 of vector 0 and item 0 of vector 2 both at offset 2, and the later
    // vector has to win.
    for (int64_t i = 0; i < n_out; ++i) want[base + j * d_out + i * s_out] = v[i];
  }
  nuo_dft_descriptor d = make_desc(n);
  d.packed_format = format;
  d.placement = in_place ? NUO_DFT_INPLACE : NUO_DFT_NOT_INPLACE;
  d.first_input_stride = s_in;
  d.first_output_stride = s_out;
  d.input_distance = d_in;
  d.output_distance = d_out;
  Recorder rec;
  rec.real_in = n_in;
  rec.real_out = n_out;
  rec.fail_at = fail_at;
  rec.fail_status = 3;
  // In place the driver still gets out as a separate array, but the comparison is against in. The
  // results have to be stored through the input pointer, as the placement field asks, and not
  // through the second one.
  const int32_t st = under_test(&d, in.data() + base, out.data() + base, fake_fn<R, 3>, backward, count, &rec);
  EXPECT_EQ(fail_at >= 0 ? 3 : 0, st);
  EXPECT_EQ(want, dst) << "n=" << n << " count=" << count << " format=" << format << " in_place=" << in_place
                       << " backward=" << backward;
  if (!want_slots.empty()) {
    EXPECT_EQ(want_slots, slots(rec, (n + 2) * sizeof(R)));
  }
}

// Expected slots when each group, and then the leftover vectors, fill the buffer from the front.
// For 19 vectors, G = 8 gives 0 to 7 twice and then 0 to 2, while G = 4 gives 0 to 3 four times
// and then 0 to 2.
std::vector<int64_t> group_slots(int64_t count, int64_t G) {
  std::vector<int64_t> s;
  for (int64_t v = 0; v < count; ++v) s.push_back(v < count - count % G ? v % G : v - (count - count % G));
  return s;
}

TEST(CopyApplyReal, PackedLengthsPlacementsAndPathsMatchNaiveLoop) {
  for (int64_t count : {0, 1, 2, 5, 7, 8, 9, 16, 23}) {
    for (uint32_t format : {NUO_DFT_PACK_54, NUO_DFT_PACK_55})
      for (bool in_place : {false, true})
        for (int32_t backward : {0, 1}) {
          real_case<float>(nuo_dft_copy_apply_s, 6, count, format, in_place, backward, 30, 31, 1, 1);
          real_case<double>(nuo_dft_copy_apply_d, 5, count, format, in_place, backward, 25, -26, 1, 1);
        }
    // Per-vector path: a distance other than 1 on either side.
    real_case<float>(nuo_dft_copy_apply_s, 4, count, NUO_DFT_PACK_54, false, 0, 1, 2, 6, 1);
    real_case<double>(nuo_dft_copy_apply_d, 4, count, NUO_DFT_PACK_54, false, 1, 30, 1, 1, 7);
  }
}

TEST(CopyApplyReal, GroupSizeRule) {
  // Double: groups of 4 for short transforms and few vectors, else 8.
  real_case<double>(nuo_dft_copy_apply_d, 6, 19, NUO_DFT_PACK_55, false, 0, 20, 20, 1, 1, -1, group_slots(19, 4));
  real_case<double>(nuo_dft_copy_apply_d, 33, 19, NUO_DFT_PACK_55, false, 0, 20, 20, 1, 1, -1, group_slots(19, 8));
  // Single: 63 vectors use groups of 8 whatever n is; 64 vectors of length 33 use 16.
  real_case<float>(nuo_dft_copy_apply_s, 40, 63, NUO_DFT_PACK_55, false, 0, 64, 64, 1, 1, -1, group_slots(63, 8));
  real_case<float>(nuo_dft_copy_apply_s, 33, 64, NUO_DFT_PACK_55, false, 0, 64, 64, 1, 1, -1, group_slots(64, 16));
  real_case<float>(nuo_dft_copy_apply_s, 8, 64, NUO_DFT_PACK_55, false, 0, 64, 64, 1, 1, -1, group_slots(64, 8));
}

TEST(CopyApplyReal, FailureAndMissingBuffer) {
  // A failure in the second full group leaves the first group written only.
  {
    const int64_t n = 4, count = 12;
    std::vector<double> in(400, 1.5), out(400, 0.0);
    for (size_t i = 0; i < in.size(); ++i) in[i] = double(i);
    nuo_dft_descriptor d = make_desc(n);
    d.packed_format = NUO_DFT_PACK_55;
    d.first_input_stride = d.first_output_stride = 16;
    d.input_distance = d.output_distance = 1;
    Recorder rec;
    rec.real_in = rec.real_out = n;
    // Groups hold 4 vectors here, so call 5 is the second transform of vectors 4 to 7. Vectors 0
    // to 3 are stored by then, and vector 4 stays unwritten although its own transform succeeded.
    rec.fail_at = 5;
    rec.fail_status = 13;
    EXPECT_EQ(13, nuo_dft_copy_apply_d(&d, in.data(), out.data(), fake_fn<double, 3>, 0, count, &rec));
    EXPECT_EQ(6u, rec.calls.size());
    for (int64_t v = 0; v < count; ++v)
      for (int64_t i = 0; i < n; ++i)
        EXPECT_EQ(v < 4 ? 3.0 * in[v + 16 * (i % n)] + i : 0.0, out[v + 16 * i]) << v << " " << i;
  }
  NuoTestHooksReset reset;
  std::vector<float> a(100, 1.0f);
  nuo_dft_descriptor d = make_desc(4);
  d.input_distance = d.output_distance = 1;
  d.first_input_stride = d.first_output_stride = 10;
  Recorder rec;
  nuo_test_alloc_fail(0, -1);
  // Status 1 with an empty call list means that the failed allocation was noticed before the first
  // transform ran.
  EXPECT_EQ(1, nuo_dft_copy_apply_s(&d, a.data(), a.data(), fake_fn<float, 3>, 0, 5, &rec));
  EXPECT_TRUE(rec.calls.empty());
}

}  // namespace
