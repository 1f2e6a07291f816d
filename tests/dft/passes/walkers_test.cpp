// Dimension walkers: every line along the chosen dimension of the walked
// region is transformed exactly once (against a naive loop over all index
// tuples), with the batch folding and call counts of the walk.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "../movement/fake_transform.h"
#include "dft/passes/passes.h"

namespace {

struct Chain {
  std::vector<nuo_dft_descriptor> rec;
  explicit Chain(const std::vector<int64_t> &n, const std::vector<int64_t> &is, const std::vector<int64_t> &os) {
    const int r = int(n.size());
    rec.resize(r);
    int64_t T = 1;
    for (int k = 0; k < r; ++k) {
      rec[k] = nuo_dft_descriptor{};
      rec[k].length = n[k];
      rec[k].first_input_stride = is[k];
      rec[k].first_output_stride = os[k];
      rec[k].placement = NUO_DFT_INPLACE;
      T *= n[k];
    }
    for (int k = 0; k + 1 < r; ++k) rec[k].next_record = &rec[k + 1];
    rec[0].rank = r;
    rec[0].element_count = T;
    rec[0].work_length_bound = 64;
  }
  nuo_dft_descriptor *d() { return &rec[0]; }
};

// Calls f(offset of the line start) for every index tuple with i_k = 0, the
// outer dimension o limited to e and dimension 0 running over `n0` positions.
void each_line(const std::vector<int64_t> &n, const std::vector<int64_t> &S, int k, int o, int64_t e, int64_t n0,
               const std::function<void(int64_t)> &f) {
  const int r = int(n.size());
  std::vector<int64_t> idx(r, 0), lim(n);
  lim[0] = n0;
  lim[o] = e;
  lim[k] = 1;
  while (true) {
    int64_t off = 0;
    for (int j = 0; j < r; ++j) off += idx[j] * S[j];
    f(off);
    int j = 0;
    for (; j < r; ++j) {
      if (++idx[j] < lim[j]) break;
      idx[j] = 0;
    }
    if (j == r) break;
  }
}

template <class R>
void naive_line(R *base, int64_t off, int64_t s, int64_t m) {
  std::vector<R> v(2 * m);
  for (int64_t t = 0; t < m; ++t) {
    v[2 * t] = base[2 * (off + t * s)];
    v[2 * t + 1] = base[2 * (off + t * s) + 1];
  }
  fake_complex_math<R>(v.data(), v.data(), m);
  for (int64_t t = 0; t < m; ++t) {
    base[2 * (off + t * s)] = v[2 * t];
    base[2 * (off + t * s) + 1] = v[2 * t + 1];
  }
}

struct WalkCase {
  std::vector<int64_t> n, S;
  int k;
  int64_t e;
};

template <class R>
void complex_walk_case(const WalkCase &c, bool single) {
  const int r = int(c.n.size());
  Chain ch(c.n, c.S, c.S);
  int64_t span = 1;
  for (int j = 0; j < r; ++j) span += (c.n[j] - 1) * c.S[j];
  std::vector<R> data(2 * span + 8);
  for (size_t i = 0; i < data.size(); ++i) data[i] = R(i % 4093);
  std::vector<R> want = data;
  const int o = c.k == r - 1 ? r - 2 : r - 1;
  int64_t lines = 0;
  each_line(c.n, c.S, c.k, o, c.e, c.n[0], [&](int64_t off) {
    if (c.n[c.k] > 1) naive_line<R>(want.data(), off, c.S[c.k], c.n[c.k]);
    ++lines;
  });
  Recorder rec;
  const int64_t k = c.k;
  int32_t st;
  if (single)
    st = nuo_dft_complex_pass_out_c(data.data(), &c.e, &k, ch.d(), fake_fn<R, 0>, &ch.rec[c.k], &rec);
  else
    st = nuo_dft_dim_pass_out_z(data.data(), &c.e, &k, ch.d(), fake_fn<R, 0>, &ch.rec[c.k], &rec);
  EXPECT_EQ(0, st);
  EXPECT_EQ(want, data);
  EXPECT_EQ(size_t(c.n[c.k] > 1 ? lines : 0), rec.calls.size());
}

TEST(DimensionWalkers, FoldContiguousLeadingDimensions) {
  const WalkCase cases[] = {
      // Packed (3, 4, 5), k = 2: dimensions 0 and 1 fold into one batch of 12 lines.
      {{3, 4, 5}, {1, 3, 12}, 2, 4},
      // The same with k = 1: batches of 3 lines, one per position of dimension 2.
      {{3, 4, 5}, {1, 3, 12}, 1, 5},
      // A padded first dimension: no folding beyond dimension 0.
      {{3, 4, 5}, {1, 4, 16}, 2, 4},
      // The outer range limited: e below the length of dimension 1.
      {{3, 4, 5}, {1, 3, 12}, 2, 2},
      {{2, 3, 2, 3}, {1, 2, 6, 12}, 2, 3},
      {{4, 3}, {1, 4}, 1, 2},
      // A dimension of length 1 along k: nothing to call.
      {{3, 1, 5}, {1, 3, 3}, 1, 5},
      // Strided leading dimension: distance S0 between lines.
      {{3, 4, 2}, {2, 7, 30}, 1, 2},
  };
  for (const WalkCase &c : cases) {
    complex_walk_case<float>(c, true);
    complex_walk_case<double>(c, false);
  }
}

// Folded batches at unit distance use groups of 16, other distances groups of 8.
TEST(DimensionWalkers, GroupExponentFollowsTheFirstStride) {
  for (int64_t s0 : {1, 2}) {
    Chain ch({16, 2, 3}, {s0, 16 * s0, 32 * s0}, {s0, 16 * s0, 32 * s0});
    std::vector<float> data(2 * 32 * 3 * s0, 1.0f);
    Recorder rec;
    const int64_t e = 2, k = 2;
    ASSERT_EQ(0, nuo_dft_complex_pass_out_c(data.data(), &e, &k, ch.d(), fake_fn<float, 0>, &ch.rec[2], &rec));
    ASSERT_EQ(32u, rec.calls.size());
    const char *base = static_cast<const char *>(rec.calls[0].in);
    int64_t groups = 0;
    for (const auto &c : rec.calls) groups += c.in == base;
    EXPECT_EQ(s0 == 1 ? 2 : 4, groups) << s0;  // 32 lines in buffers of 16 or of 8
  }
}

// A failing batch ends the walk with its status after the vectors before it.
TEST(DimensionWalkers, FailureEndsTheWalk) {
  Chain ch({3, 4, 5}, {1, 4, 16}, {1, 4, 16});
  std::vector<float> data(2 * 100, 1.0f);
  Recorder rec;
  rec.fail_at = 4;  // second vector of the second batch of 3
  rec.fail_status = 21;
  const int64_t e = 4, k = 2;
  EXPECT_EQ(21, nuo_dft_complex_pass_out_c(data.data(), &e, &k, ch.d(), fake_fn<float, 0>, &ch.rec[2], &rec));
  EXPECT_EQ(5u, rec.calls.size());
}

// Real forward passes: dimension 0 of the half spectrum has n0/2 + 1 positions.
TEST(DimensionWalkers, HalfSpectrumForwardPass) {
  for (bool single : {true, false}) {
    const std::vector<int64_t> n = {6, 3, 4, 2};
    const int64_t G = 4;
    const std::vector<int64_t> S = {1, G, G * 3, G * 12};
    Chain ch(n, S, S);
    const int64_t span = G * 3 * 4 * 2;
    const int64_t k = 2, e = 2;
    std::vector<double> dd(2 * span);
    std::vector<float> df(2 * span);
    for (int64_t i = 0; i < 2 * span; ++i) dd[i] = df[i] = float(i);
    std::vector<double> wd = dd;
    std::vector<float> wf = df;
    each_line(n, S, int(k), 3, e, G, [&](int64_t off) {
      naive_line<double>(wd.data(), off, S[k], n[k]);
      naive_line<float>(wf.data(), off, S[k], n[k]);
    });
    Recorder rec;
    if (single) {
      EXPECT_EQ(0, nuo_dft_fwd_complex_pass_s(df.data(), &e, &k, ch.d(), fake_fn<float, 0>, &ch.rec[k], &rec));
      EXPECT_EQ(wf, df);
    } else {
      EXPECT_EQ(0, nuo_dft_fwd_complex_pass_d(dd.data(), &e, &k, ch.d(), fake_fn<double, 0>, &ch.rec[k], &rec));
      EXPECT_EQ(wd, dd);
    }
    EXPECT_EQ(size_t(G * 3 * e), rec.calls.size());
  }
}

// Backward pass: lines read with the input strides, written into the packed
// working layout (1, G, G*n1, ...), also along a dimension of length 1.
TEST(DimensionWalkers, HalfSpectrumBackwardPassIntoWorkingLayout) {
  for (bool single : {true, false}) {
    for (int64_t n1 : {3, 1}) {
      const std::vector<int64_t> n = {4, n1, 2};
      const int64_t G = 3;
      const std::vector<int64_t> is = {2, 7, 7 * n1 + 3};
      const std::vector<int64_t> W = {1, G, G * n1};
      Chain ch(n, is, is);
      ch.d()->placement = NUO_DFT_NOT_INPLACE;
      const int64_t k = 1, e = 2;
      const int64_t in_span = 2 * (1 + (G - 1) * is[0] + (n1 - 1) * is[1] + is[2]) + 4;
      const int64_t out_span = 2 * G * n1 * 2 + 4;
      std::vector<double> in(in_span), out(out_span, -1.0), want(out_span, -1.0);
      for (int64_t i = 0; i < in_span; ++i) in[i] = double(i);
      std::vector<int64_t> outs;
      each_line(n, W, int(k), 2, e, G, [&](int64_t off) { outs.push_back(off); });
      size_t line = 0;
      each_line(n, is, int(k), 2, e, G, [&](int64_t off) {
        std::vector<double> v(2 * n1);
        for (int64_t t = 0; t < n1; ++t) {
          v[2 * t] = in[2 * (off + t * is[k])];
          v[2 * t + 1] = in[2 * (off + t * is[k]) + 1];
        }
        fake_complex_math<double>(v.data(), v.data(), n1);
        for (int64_t t = 0; t < n1; ++t) {
          want[2 * (outs[line] + t * W[k])] = v[2 * t];
          want[2 * (outs[line] + t * W[k]) + 1] = v[2 * t + 1];
        }
        ++line;
      });
      Recorder rec;
      if (single) {
        std::vector<float> fin(in.begin(), in.end()), fout(out_span, -1.0f);
        ASSERT_EQ(0, nuo_dft_bwd_complex_pass_s(fin.data(), fout.data(), &e, &k, fake_fn<float, 0>, ch.d(), &ch.rec[k],
                                                &rec));
        EXPECT_EQ(std::vector<float>(want.begin(), want.end()), fout);
      } else {
        ASSERT_EQ(0,
                  nuo_dft_dim_pass_ce_d(in.data(), out.data(), &e, &k, fake_fn<double, 0>, ch.d(), &ch.rec[k], &rec));
        EXPECT_EQ(want, out);
      }
    }
  }
}

// The double slice passes hand every slice (dimensions 0 and 1) to the
// complex-double rank-two runners: each slice is transformed along dimension
// 0 and then along dimension 1, in place and out of place, and a failing
// callback stops the pass with its status.
TEST(DimensionWalkers, SlicePassesTransformEverySliceAlongBothDimensions) {
  Chain ch({2, 2, 3}, {1, 2, 4}, {1, 2, 4});
  std::vector<double> data(24);
  for (size_t i = 0; i < data.size(); ++i) data[i] = 0.25 * double(i) - 1.0;
  std::vector<double> want = data;
  for (int64_t t = 0; t < 3; ++t) {
    for (int64_t ib = 0; ib < 2; ++ib) naive_line(want.data(), 4 * t + 2 * ib, 1, 2);
    for (int64_t ia = 0; ia < 2; ++ia) naive_line(want.data(), 4 * t + ia, 2, 2);
  }
  const int64_t e = 3;
  Recorder rec;
  std::vector<double> ip = data;
  ASSERT_EQ(0, nuo_dft_slice_pass_ip_z(ip.data(), &e, fake_fn<double, 0>, fake_fn<double, 0>, ch.d(), &rec));
  EXPECT_EQ(want, ip);
  EXPECT_EQ(12u, rec.calls.size());
  std::vector<double> out(24, -7.0);
  Recorder rec2;
  ASSERT_EQ(0, nuo_dft_slice_pass_z(data.data(), out.data(), &e, fake_fn<double, 0>, fake_fn<double, 0>, ch.d(),
                                    &rec2));
  EXPECT_EQ(want, out);
  Recorder failing;
  failing.fail_at = 5;
  failing.fail_status = 9;
  std::vector<double> f = data;
  EXPECT_EQ(9, nuo_dft_slice_pass_ip_z(f.data(), &e, fake_fn<double, 0>, fake_fn<double, 0>, ch.d(), &failing));
  EXPECT_EQ(6u, failing.calls.size());
}

}  // namespace
