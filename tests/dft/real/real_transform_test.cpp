// Real transforms through the public interface, checked against a long-double
// O(n^2) DFT: every conjugate-even layout (complex half spectrum, packed
// formats 54, 55, 56), in and out of place, both precisions, ranks 1 to 4
// with batches and strides. Backward transforms are fed the reference
// spectrum and must return n times the input; an out-of-place backward
// transform must leave its input bit for bit as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <random>
#include <vector>

#include "dft/passes/passes.h"
#include "dft/primitives/fft_primitives.h"
#include "dft/real/real.h"
#include "nuo/nuo.h"
#include "service/service.h"
#include "service/test_hooks.h"
#include "support/refusals.h"

namespace {

using LC = std::complex<long double>;
constexpr long double kPi = 3.141592653589793238462643383279503L;

// Multi-dimensional DFT of x (row-major over n, outermost first), in place.
void reference(std::vector<LC> &x, const std::vector<int64_t> &n, bool forward) {
  int64_t total = 1;
  for (int64_t v : n) total *= v;
  int64_t inner = total;
  std::vector<LC> line, out, w;
  for (size_t k = 0; k < n.size(); ++k) {
    const int64_t len = n[k];
    inner /= len;
    const int64_t outer = total / (len * inner);
    w.resize(len);
    for (int64_t j = 0; j < len; ++j) {
      const long double a = (forward ? -2 : 2) * kPi * j / len;
      w[j] = LC(cosl(a), sinl(a));
    }
    line.resize(len);
    out.resize(len);
    for (int64_t o = 0; o < outer; ++o)
      for (int64_t i = 0; i < inner; ++i) {
        const int64_t base = o * len * inner + i;
        for (int64_t j = 0; j < len; ++j) line[j] = x[base + j * inner];
        for (int64_t m = 0; m < len; ++m) {
          LC s = 0;
          int64_t idx = 0;
          for (int64_t j = 0; j < len; ++j) {
            s += line[j] * w[idx];
            idx += m;
            if (idx >= len) idx -= len;
          }
          out[m] = s;
        }
        for (int64_t j = 0; j < len; ++j) x[base + j * inner] = out[j];
      }
  }
}

// Packed reals of one real-data spectrum z[0 .. n/2] in format f.
std::vector<long double> pack(const std::vector<LC> &z, int64_t n, int f) {
  std::vector<long double> p;
  const int64_t h = n / 2;
  if (f == 54) {
    for (int64_t k = 0; k <= h; ++k) {
      p.push_back(z[k].real());
      p.push_back(k == 0 || (n % 2 == 0 && k == h) ? 0.0L : z[k].imag());
    }
    return p;
  }
  p.push_back(z[0].real());
  if (f == 56 && n % 2 == 0 && n > 1) p.push_back(z[h].real());
  for (int64_t k = 1; k < (n + 1) / 2; ++k) {
    p.push_back(z[k].real());
    p.push_back(z[k].imag());
  }
  if (f == 55 && n % 2 == 0 && n > 1) p.push_back(z[h].real());
  return p;
}

struct Case {
  bool dbl = true;
  std::vector<int64_t> n;  // outermost first
  int64_t count = 1;
  int ce = 39;  // conjugate-even storage: 39 complex, 40 packed
  int fmt = 54;
  bool in_place = false;
  int64_t inner_stride = 1;  // innermost stride of both sides (out of place)
  int64_t pad = 0;           // extra items per row and per transform
  bool interleaved = false;  // transforms side by side: inner stride count, distance 1
};

std::string name(const Case &c) {
  std::string s = c.dbl ? "d" : "s";
  for (int64_t v : c.n) s += "x" + std::to_string(v);
  s += " count " + std::to_string(c.count) + (c.ce == 39 ? " complex" : " packed " + std::to_string(c.fmt));
  s += c.in_place ? " in place" : " not in place";
  s += " stride " + std::to_string(c.inner_stride) + " pad " + std::to_string(c.pad);
  if (c.interleaved) s += " interleaved";
  return s;
}

// Side layout: API-order strides {offset, stride per length} and distance.
struct Side {
  std::vector<int64_t> strides;
  int64_t dist = 0, size = 0;  // items (reals or complex values)
};

Side make_side(const std::vector<int64_t> &ext, int64_t s0, int64_t pad, int64_t count, int64_t offset) {
  Side L;
  const size_t r = ext.size();
  L.strides.assign(r + 1, 0);
  L.strides[0] = offset;
  int64_t s = s0;
  for (size_t k = r; k-- > 0;) {
    L.strides[k + 1] = s;
    s *= ext[k];
    if (k + 1 == r) s += pad * s0;  // padded rows
  }
  L.dist = s + pad;
  L.size = offset + L.dist * count + 1;
  return L;
}

// The packed multi-dimensional spectrum (ranks 1 and 2): position of every
// item on the packed side, with its expected value, from the full spectrum X.
struct Packed {
  std::vector<int64_t> row, pos;  // row along dimension 1, position along dimension 0
  std::vector<long double> val;
};
Packed packed_items(const std::vector<LC> &X, const std::vector<int64_t> &n, int f) {
  Packed P;
  const int64_t n0 = n.back(), n1 = n.size() == 2 ? n[0] : 1, h = n0 / 2;
  auto at = [&](int64_t k0, int64_t k1) { return X[k1 * n0 + k0]; };
  auto add = [&](int64_t r, int64_t p, long double v) {
    P.row.push_back(r);
    P.pos.push_back(p);
    P.val.push_back(v);
  };
  std::vector<LC> z(h + 1);
  if (n1 == 1) {
    for (int64_t k = 0; k <= h; ++k) z[k] = at(k, 0);
    const auto p = pack(z, n0, f);
    for (size_t i = 0; i < p.size(); ++i) add(0, static_cast<int64_t>(i), p[i]);
    return P;
  }
  const int64_t q = f == 54 ? 2 : f == 55 ? 1 : (n0 % 2 == 0 ? 2 : 1);
  const int64_t hpos = n0 % 2 != 0 || n0 == 1 ? -1 : f == 54 ? n0 : f == 55 ? n0 - 1 : 1;
  std::vector<LC> col(n1 / 2 + 1);
  for (const int64_t k0 : {int64_t{0}, h}) {
    const int64_t p = k0 == 0 ? 0 : hpos;
    if (p < 0) continue;
    for (int64_t k1 = 0; k1 <= n1 / 2; ++k1) col[k1] = at(k0, k1);
    const auto v = pack(col, n1, f);
    for (size_t i = 0; i < v.size(); ++i) add(static_cast<int64_t>(i), p, v[i]);
  }
  for (int64_t i = 0; n0 > 2 && i < (n0 - 1) / 2; ++i)
    for (int64_t k1 = 0; k1 < n1; ++k1) {
      add(k1, q + 2 * i, at(i + 1, k1).real());
      add(k1, q + 2 * i + 1, at(i + 1, k1).imag());
    }
  return P;
}

int64_t product(const std::vector<int64_t> &n) {
  int64_t p = 1;
  for (int64_t v : n) p *= v;
  return p;
}

template <class T>
nuo_dft_status make(nuo_dft_handle *h, const Case &c, const Side &in, const Side &out) {
  const int64_t r = static_cast<int64_t>(c.n.size());
  nuo_dft_status st = c.dbl ? nuo_dft_api_create_d_md(h, NUO_DFT_REAL, r, c.n.data())
                            : nuo_dft_api_create_s_md(h, NUO_DFT_REAL, r, c.n.data());
  if (st != 0) return st;
  nuo_dft_api_set_value(*h, NUO_DFT_CONJUGATE_EVEN_STORAGE, c.ce);
  nuo_dft_api_set_value(*h, NUO_DFT_PACKED_FORMAT, c.fmt);
  nuo_dft_api_set_value(*h, NUO_DFT_PLACEMENT, c.in_place ? NUO_DFT_INPLACE : NUO_DFT_NOT_INPLACE);
  nuo_dft_api_set_value(*h, NUO_DFT_INPUT_STRIDES, in.strides.data());
  nuo_dft_api_set_value(*h, NUO_DFT_OUTPUT_STRIDES, out.strides.data());
  nuo_dft_api_set_value(*h, NUO_DFT_NUMBER_OF_TRANSFORMS, c.count);
  nuo_dft_api_set_value(*h, NUO_DFT_INPUT_DISTANCE, in.dist);
  nuo_dft_api_set_value(*h, NUO_DFT_OUTPUT_DISTANCE, out.dist);
  return nuo_dft_api_commit(*h);
}

// Position (in items of the side) of element idx (row-major over ext-shaped
// index space given as per-dimension indices).
int64_t position(const Side &s, const std::vector<int64_t> &idx, int64_t t) {
  int64_t p = s.strides[0] + t * s.dist;
  for (size_t k = 0; k < idx.size(); ++k) p += idx[k] * s.strides[k + 1];
  return p;
}

std::vector<int64_t> unravel(int64_t flat, const std::vector<int64_t> &n) {
  std::vector<int64_t> idx(n.size());
  for (size_t k = n.size(); k-- > 0;) {
    idx[k] = flat % n[k];
    flat /= n[k];
  }
  return idx;
}

template <class T>
void run_case(const Case &c) {
  SCOPED_TRACE(name(c));
  const size_t r = c.n.size();
  const int64_t n0 = c.n.back(), G = n0 / 2 + 1, N = product(c.n);
  const bool packed = c.ce == 40;
  const int f = c.fmt;
  const int64_t m0 = f == 54 ? 2 * G : n0;
  // Extents of the two sides.
  std::vector<int64_t> real_ext = c.n, ce_ext = c.n;
  if (packed) {
    ce_ext.back() = m0;
    if (r == 2 && f == 54) ce_ext[0] = c.n[0] + 2;
  } else {
    ce_ext.back() = G;
  }
  const int64_t cu = packed ? 1 : 2;  // reals per item on the conjugate-even side
  Side real_side, ce_side;
  if (c.in_place && c.interleaved) {
    std::vector<int64_t> e = ce_ext;
    if (!packed) e.back() = 2 * G;
    real_side = make_side(e, c.count, 0, 1, 0);
    ce_side = make_side(ce_ext, c.count, 0, 1, 0);
    real_side.dist = ce_side.dist = 1;
    real_side.size += c.count;
    ce_side.size += c.count;
  } else if (c.in_place) {
    if (packed) {
      std::vector<int64_t> e = ce_ext;
      real_side = ce_side = make_side(e, 1, c.pad, c.count, 0);
    } else {
      std::vector<int64_t> e = c.n;
      e.back() = 2 * G;
      real_side = make_side(e, 1, 2 * c.pad, c.count, 0);
      ce_side = make_side(ce_ext, 1, c.pad, c.count, 0);
      ce_side.dist = real_side.dist / 2;
    }
  } else if (c.interleaved) {
    real_side = make_side(real_ext, c.count, 0, 1, 3);
    ce_side = make_side(ce_ext, c.count, 0, 1, 1);
    real_side.dist = ce_side.dist = 1;
    real_side.size += c.count;
    ce_side.size += c.count;
  } else {
    real_side = make_side(real_ext, c.inner_stride, c.pad, c.count, 3);
    ce_side = make_side(ce_ext, c.inner_stride, c.pad, c.count, 1);
  }
  const int64_t real_len = real_side.size, ce_len = ce_side.size * cu;
  const int64_t buf_len = std::max(real_len, ce_len) + 8;

  // Inputs and reference spectra, shared by the layouts of one shape.
  struct Data {
    std::vector<std::vector<long double>> x;
    std::vector<std::vector<LC>> X;
  };
  static std::map<std::string, Data> cache;
  const std::string key = std::string(sizeof(T) == 8 ? "d" : "s") + name(Case{true, c.n, c.count});
  if (cache.find(key) == cache.end()) {
    if (cache.size() > 16) cache.clear();
    Data &D = cache[key];
    std::mt19937_64 rng(N * 131 + c.count);
    std::uniform_real_distribution<double> u(-1, 1);
    D.x.assign(c.count, std::vector<long double>(N));
    D.X.resize(c.count);
    for (int64_t t = 0; t < c.count; ++t) {
      D.X[t].resize(N);
      for (int64_t i = 0; i < N; ++i) {
        D.x[t][i] = static_cast<T>(u(rng));
        D.X[t][i] = D.x[t][i];
      }
      reference(D.X[t], c.n, true);
    }
  }
  const std::vector<std::vector<long double>> &x = cache[key].x;
  const std::vector<std::vector<LC>> &X = cache[key].X;
  long double scale_ref = 1;
  for (int64_t t = 0; t < c.count; ++t)
    for (const LC &v : X[t]) scale_ref = std::max(scale_ref, std::abs(v));
  const long double tol = (sizeof(T) == 8 ? 4e-15L : 2e-6L) * scale_ref * (4 + std::log2(static_cast<long double>(N)));

  // Where the spectrum items live on the conjugate-even side.
  auto ce_positions = [&](int64_t t, std::vector<int64_t> &pos, std::vector<long double> &val) {
    pos.clear();
    val.clear();
    if (packed) {
      const Packed P = packed_items(X[t], c.n, f);
      for (size_t i = 0; i < P.val.size(); ++i) {
        std::vector<int64_t> idx = r == 2 ? std::vector<int64_t>{P.row[i], P.pos[i]} : std::vector<int64_t>{P.pos[i]};
        pos.push_back(position(ce_side, idx, t));
        val.push_back(P.val[i]);
      }
      return;
    }
    std::vector<int64_t> hn = c.n;
    hn.back() = G;
    for (int64_t i = 0; i < product(hn); ++i) {
      std::vector<int64_t> idx = unravel(i, hn);
      int64_t flat = 0;
      for (size_t k = 0; k < r; ++k) flat = flat * c.n[k] + idx[k];
      const int64_t p = 2 * position(ce_side, idx, t);
      pos.push_back(p);
      val.push_back(X[t][flat].real());
      pos.push_back(p + 1);
      val.push_back(X[t][flat].imag());
    }
  };

  std::vector<int64_t> pos;
  std::vector<long double> val;
  // ---- Forward.
  {
    nuo_dft_handle h = nullptr;
    ASSERT_EQ(make<T>(&h, c, real_side, ce_side), 0);
    std::vector<T> a(buf_len, T(7)), b(buf_len, T(7));
    for (int64_t t = 0; t < c.count; ++t)
      for (int64_t i = 0; i < N; ++i) a[position(real_side, unravel(i, c.n), t)] = static_cast<T>(x[t][i]);
    const nuo_dft_status st = c.in_place ? nuo_dft_api_compute_forward(h, a.data())
                                         : nuo_dft_api_compute_forward(h, a.data(), b.data());
    if (packed && r > 2) {
      EXPECT_EQ(st, NUO_DFT_ERR_FORMAT);
      nuo_dft_api_free(&h);
      return;
    }
    ASSERT_EQ(st, 0);
    const std::vector<T> &o = c.in_place ? a : b;
    for (int64_t t = 0; t < c.count; ++t) {
      ce_positions(t, pos, val);
      long double worst = 0;
      for (size_t i = 0; i < pos.size(); ++i) worst = std::max(worst, fabsl(o[pos[i]] - val[i]));
      ASSERT_LE(worst, tol) << "forward, transform " << t;
    }
    nuo_dft_api_free(&h);
  }
  // ---- Backward from the reference spectrum.
  {
    nuo_dft_handle h = nullptr;
    ASSERT_EQ(make<T>(&h, c, ce_side, real_side), 0);
    std::vector<T> a(buf_len, T(0)), b(buf_len, T(7));
    for (int64_t t = 0; t < c.count; ++t) {
      ce_positions(t, pos, val);
      for (size_t i = 0; i < pos.size(); ++i) a[pos[i]] = static_cast<T>(val[i]);
    }
    const std::vector<T> before = a;
    const nuo_dft_status st = c.in_place ? nuo_dft_api_compute_backward(h, a.data())
                                         : nuo_dft_api_compute_backward(h, a.data(), b.data());
    ASSERT_EQ(st, 0);
    if (!c.in_place) {
      ASSERT_EQ(std::memcmp(before.data(), a.data(), a.size() * sizeof(T)), 0) << "input changed";
    }
    const std::vector<T> &o = c.in_place ? a : b;
    for (int64_t t = 0; t < c.count; ++t) {
      long double worst = 0;
      for (int64_t i = 0; i < N; ++i)
        worst = std::max(worst, fabsl(o[position(real_side, unravel(i, c.n), t)] - N * x[t][i]));
      ASSERT_LE(worst, tol * 2) << "backward, transform " << t;
    }
    nuo_dft_api_free(&h);
  }
}

void run(const Case &c) {
  if (c.dbl)
    run_case<double>(c);
  else
    run_case<float>(c);
}

const int kLayouts[][2] = {{39, 54}, {40, 54}, {40, 55}, {40, 56}};

TEST(RealTransform, EveryLengthToSixHundred) {
  for (int64_t n = 1; n <= 600; ++n)
    for (const auto &lf : kLayouts)
      for (const bool ip : {false, true}) {
        Case c;
        c.dbl = (n + lf[1] + ip) % 2 == 0;  // both precisions over the range
        c.n = {n};
        c.ce = lf[0];
        c.fmt = lf[1];
        c.in_place = ip;
        run(c);
        if (HasFatalFailure()) return;
      }
}

TEST(RealTransform, SampledLongerLengths) {
  for (const int64_t n : {1000, 1024, 2310, 4096, 4099, 8192})
    for (const auto &lf : kLayouts)
      for (const bool dbl : {true, false}) {
        Case c;
        c.dbl = dbl;
        c.n = {n};
        c.ce = lf[0];
        c.fmt = lf[1];
        run(c);
        if (HasFatalFailure()) return;
      }
}

TEST(RealTransform, BatchesStridesAndRanks) {
  const std::vector<std::vector<int64_t>> shapes = {{7},       {8},          {6, 8},    {5, 7},   {1, 9},
                                                    {9, 1},    {4, 2},       {2, 1},    {3, 4, 5}, {2, 3, 6, 4},
                                                    {1, 1, 5}, {5, 2, 1},    {16, 12},  {3, 3, 3, 3}};
  for (const auto &n : shapes)
    for (const auto &lf : kLayouts)
      for (const bool ip : {false, true})
        for (const int64_t count : {1, 3})
          for (const bool dbl : {true, false}) {
            Case c;
            c.dbl = dbl;
            c.n = n;
            c.ce = lf[0];
            c.fmt = lf[1];
            c.in_place = ip;
            c.count = count;
            c.pad = count == 3 ? 2 : 0;
            c.inner_stride = (!ip && count == 3) ? 2 : 1;
            run(c);
            if (HasFatalFailure()) return;
          }
}

// Separate contiguous vectors out of place (unit strides, a gap after each
// vector): the compute entry runs the callback on each vector itself, small
// whole transforms and the primitives alike; every vector of the batch
// agrees with the reference.
TEST(RealTransform, ContiguousBatchesOutOfPlace) {
  for (const int64_t n : {2, 7, 16, 64, 100})
    for (const auto &lf : kLayouts)
      for (const bool dbl : {true, false}) {
        Case c;
        c.dbl = dbl;
        c.n = {n};
        c.ce = lf[0];
        c.fmt = lf[1];
        c.count = 3;
        c.pad = 2;
        run(c);
        if (HasFatalFailure()) return;
      }
}

// Transforms side by side (stride = count, distance 1) take the grouped
// transposing roads; counts around the group sizes and odd and even lengths.
TEST(RealTransform, InterleavedBatches) {
  for (const int64_t n : {2, 5, 8, 17, 64, 100})
    for (const int64_t count : {2, 3, 8, 9, 20})
      for (const auto &lf : kLayouts)
        for (const bool dbl : {true, false}) {
          Case c;
          c.dbl = dbl;
          c.n = {n};
          c.ce = lf[0];
          c.fmt = lf[1];
          c.count = count;
          c.interleaved = true;
          for (const bool ip : {false, true}) {
            c.in_place = ip;
            run(c);
            if (HasFatalFailure()) return;
          }
        }
}

// ---- Configurations the real methods refuse or must report --------------------------

TEST(RealTransformStatus, Format57RefusedWithPackedStorageOnly) {
  for (const bool dbl : {true, false}) {
    const int64_t n[2] = {4, 6};
    nuo_dft_handle h = nullptr;
    ASSERT_EQ(dbl ? nuo_dft_api_create_d_md(&h, NUO_DFT_REAL, 2, n) : nuo_dft_api_create_s_md(&h, NUO_DFT_REAL, 2, n),
              0);
    nuo_dft_api_set_value(h, NUO_DFT_PACKED_FORMAT, 57);
    EXPECT_EQ(nuo_dft_api_commit(h), NUO_DFT_ERR_FORMAT);
    int status = 0;
    nuo_dft_api_get_value(h, NUO_DFT_COMMIT_STATUS, &status);
    EXPECT_EQ(status, NUO_DFT_UNCOMMITTED);
    // The same format with the complex half spectrum: the format is not consulted.
    nuo_dft_api_set_value(h, NUO_DFT_CONJUGATE_EVEN_STORAGE, NUO_DFT_COMPLEX_COMPLEX);
    nuo_dft_api_set_value(h, NUO_DFT_PLACEMENT, NUO_DFT_NOT_INPLACE);
    EXPECT_EQ(nuo_dft_api_commit(h), 0);
    nuo_dft_api_free(&h);
  }
}

TEST(RealTransformStatus, InPlaceBackwardOnForwardShapedLayoutIsRefused) {
  // Rank 2, 6 x 8: reals with row stride 10 (2G), complex rows of G = 5. The
  // layout fits a forward transform; backward would read complex values at
  // real positions.
  const int64_t n[2] = {6, 8};
  const int64_t real_s[3] = {0, 10, 1}, cplx_s[3] = {0, 5, 1};
  nuo_dft_handle h = nullptr;
  ASSERT_EQ(nuo_dft_api_create_d_md(&h, NUO_DFT_REAL, 2, n), 0);
  nuo_dft_api_set_value(h, NUO_DFT_CONJUGATE_EVEN_STORAGE, NUO_DFT_COMPLEX_COMPLEX);
  nuo_dft_api_set_value(h, NUO_DFT_INPUT_STRIDES, real_s);
  nuo_dft_api_set_value(h, NUO_DFT_OUTPUT_STRIDES, cplx_s);
  ASSERT_EQ(nuo_dft_api_commit(h), 0);
  std::vector<double> a(60);
  for (size_t i = 0; i < a.size(); ++i) a[i] = static_cast<double>(i % 7) - 3;
  const std::vector<double> before = a;
  EXPECT_EQ(nuo_dft_api_compute_backward(h, a.data()), NUO_DFT_ERR_INVALID);
  EXPECT_EQ(a, before);
  EXPECT_EQ(nuo_dft_api_compute_forward(h, a.data()), 0);
  nuo_dft_api_free(&h);
}

TEST(RealTransformStatus, PackedRankThreeReportsFormat) {
  const int64_t n[3] = {2, 3, 4};
  nuo_dft_handle h = nullptr;
  ASSERT_EQ(nuo_dft_api_create_d_md(&h, NUO_DFT_REAL, 3, n), 0);
  nuo_dft_api_set_value(h, NUO_DFT_PACKED_FORMAT, 56);
  ASSERT_EQ(nuo_dft_api_commit(h), 0);
  std::vector<double> a(24, 1.0);
  const std::vector<double> before = a;
  EXPECT_EQ(nuo_dft_api_compute_forward(h, a.data()), NUO_DFT_ERR_FORMAT);
  EXPECT_EQ(a, before);
  nuo_dft_api_free(&h);
  // A real 8 x 8 x 8 out of place with the default storage (40, format 54):
  // the commit succeeds and both computes report the format; with the half
  // spectrum stored as complex values it is served.
  const int64_t cube[3] = {8, 8, 8};
  for (const int ce : {40, 39}) {
    ASSERT_EQ(nuo_dft_api_create_d_md(&h, NUO_DFT_REAL, 3, cube), 0);
    nuo_dft_api_set_value(h, NUO_DFT_PLACEMENT, NUO_DFT_NOT_INPLACE);
    if (ce == 39) nuo_dft_api_set_value(h, NUO_DFT_CONJUGATE_EVEN_STORAGE, NUO_DFT_COMPLEX_COMPLEX);
    ASSERT_EQ(nuo_dft_api_commit(h), 0);
    // Default strides are equal on both sides: the complex side spans 512
    // complex values.
    std::vector<double> x(512, 1.0), y(2 * 512, 0.0);
    const nuo_dft_status want = ce == 40 ? NUO_DFT_ERR_FORMAT : 0;
    EXPECT_EQ(nuo_dft_api_compute_forward(h, x.data(), y.data()), want);
    if (ce == 40) {
      EXPECT_EQ(nuo_dft_api_compute_backward(h, y.data(), x.data()), want);
    }
    nuo_dft_api_free(&h);
  }
}

// Default strides: row-major over the listed lengths, equal on both sides, so
// a two-dimensional half spectrum keeps rows n0 complex values apart.
TEST(RealTransformLayout, DefaultStridesOfTwoDimensionalLayouts) {
  const int64_t n[2] = {3, 6};
  nuo_dft_handle h = nullptr;
  ASSERT_EQ(nuo_dft_api_create_d_md(&h, NUO_DFT_REAL, 2, n), 0);
  nuo_dft_api_set_value(h, NUO_DFT_CONJUGATE_EVEN_STORAGE, NUO_DFT_COMPLEX_COMPLEX);
  nuo_dft_api_set_value(h, NUO_DFT_PLACEMENT, NUO_DFT_NOT_INPLACE);
  ASSERT_EQ(nuo_dft_api_commit(h), 0);
  std::vector<double> in(18);
  std::vector<LC> X(18);
  for (int i = 0; i < 18; ++i) X[i] = in[i] = std::sin(0.7 * i + 0.1) + 0.25 * (i % 3);
  reference(X, {3, 6}, true);
  std::vector<double> out(2 * 18, 99.0);
  ASSERT_EQ(nuo_dft_api_compute_forward(h, in.data(), out.data()), 0);
  for (int k1 = 0; k1 < 3; ++k1)
    for (int k0 = 0; k0 < 6; ++k0) {
      const size_t p = 2 * (k1 * 6 + k0);
      if (k0 < 4) {
        EXPECT_NEAR(out[p], static_cast<double>(X[k1 * 6 + k0].real()), 1e-13);
        EXPECT_NEAR(out[p + 1], static_cast<double>(X[k1 * 6 + k0].imag()), 1e-13);
      } else {
        EXPECT_EQ(out[p], 99.0);  // between the rows: untouched
      }
    }
  nuo_dft_api_free(&h);
}

// Work buffers that cannot be had: status 1, never a wrong success, and the
// input of an out-of-place backward transform stays as it was. Each run is on
// a new thread; blocks the allocator keeps for reuse are refused like fresh
// ones.
TEST(RealTransformStatus, FailingWorkBuffersReportMemory) {
  struct Shape {
    std::vector<int64_t> n;
    int ce, fmt;
  };
  const Shape shapes[] = {{{12, 16}, 39, 54}, {{3, 4, 6}, 39, 54}, {{6, 10}, 40, 55}, {{6, 10}, 40, 54}};
  for (const Shape &sh : shapes)
    for (const bool fwd : {true, false}) {
      const int64_t r = static_cast<int64_t>(sh.n.size());
      nuo_dft_handle h = nullptr;
      ASSERT_EQ(nuo_dft_api_create_d_md(&h, NUO_DFT_REAL, r, sh.n.data()), 0);
      nuo_dft_api_set_value(h, NUO_DFT_CONJUGATE_EVEN_STORAGE, sh.ce);
      nuo_dft_api_set_value(h, NUO_DFT_PACKED_FORMAT, sh.fmt);
      nuo_dft_api_set_value(h, NUO_DFT_PLACEMENT, NUO_DFT_NOT_INPLACE);
      // Strided on both sides so that every road needs buffers.
      std::vector<int64_t> s(r + 1, 0);
      int64_t v = 2;
      for (int64_t k = r; k >= 1; --k) {
        s[k] = v;
        v *= sh.n[k - 1] + 2;
      }
      nuo_dft_api_set_value(h, NUO_DFT_INPUT_STRIDES, s.data());
      nuo_dft_api_set_value(h, NUO_DFT_OUTPUT_STRIDES, s.data());
      ASSERT_EQ(nuo_dft_api_commit(h), 0);
      std::vector<double> in(4 * v, 0.5);
      for (size_t i = 0; i < in.size(); ++i) in[i] = std::cos(0.3 * static_cast<double>(i));
      const std::vector<double> before = in;
      // From the refused allocation on every allocation fails.
      nuo_test::Options o;
      o.fail = -1;
      std::string what = fwd ? "forward" : "backward";
      for (int64_t k : sh.n) what += " " + std::to_string(k);
      what += " storage " + std::to_string(sh.ce) + " format " + std::to_string(sh.fmt);
      nuo_test::refuse_each(what, {"compute"}, [&](nuo_test::Refusal &refusal) {
        nuo_test::Outcome got(1);
        std::vector<double> out(4 * v, 0.0);
        std::thread t([&] {
          got.status[0] = refusal.phase(0, [&] {
            return fwd ? nuo_dft_api_compute_forward(h, in.data(), out.data())
                       : nuo_dft_api_compute_backward(h, in.data(), out.data());
          });
        });
        t.join();
        // The first buffer refused: nothing can be computed.
        if (refusal.in(0) && refusal.skip() == 0) {
          EXPECT_EQ(got.status[0], NUO_DFT_ERR_MEMORY);
        }
        EXPECT_EQ(in, before);
        got.keep(0, out);
        return got;
      }, o);
      nuo_dft_api_free(&h);
    }
}

// Packed format 57, one-dimensional, out of place, one thread: every
// allocation of create, set, commit and each direction's compute refused in
// turn. Each trial gives the bits of the run without refusals or reports
// memory (1): the method that serves the format failing for memory must not
// end in the last method's refusal of the format (6). Format 57 writes the
// n/2 + 1 complex values of the half spectrum and counts its distance in
// complex values: with both distances n, each direction reads and writes
// vectors that do not overlap.
template <class T>
void format57_refusals(int64_t n, int64_t count) {
  const std::string what = std::string(sizeof(T) == 8 ? "double" : "single") + " n = " + std::to_string(n) +
                           ", " + std::to_string(count) + " transform(s)";
  std::vector<T> x(static_cast<size_t>(n * count));
  for (size_t i = 0; i < x.size(); ++i) x[i] = static_cast<T>(std::sin(0.37 * static_cast<double>(i) + 0.2));
  nuo_test::refuse_each(what, {"create", "set", "commit", "forward", "backward"}, [&](nuo_test::Refusal &r) {
    nuo_test::Outcome o(5);
    nuo_dft_handle h = nullptr;
    o.status[0] = r.phase(0, [&] {
      return sizeof(T) == 8 ? nuo_dft_api_create_d_1d(&h, NUO_DFT_REAL, n) : nuo_dft_api_create_s_1d(&h, NUO_DFT_REAL, n);
    });
    if (o.status[0] != 0) return o;
    o.status[1] = r.phase(1, [&] {
      nuo_dft_status st = nuo_dft_api_set_value(h, NUO_DFT_PACKED_FORMAT, NUO_DFT_PACK_57);
      if (st == 0) st = nuo_dft_api_set_value(h, NUO_DFT_PLACEMENT, NUO_DFT_NOT_INPLACE);
      if (st == 0) st = nuo_dft_api_set_value(h, NUO_DFT_THREAD_LIMIT, int64_t{1});
      if (st == 0) st = nuo_dft_api_set_value(h, NUO_DFT_NUMBER_OF_TRANSFORMS, count);
      if (st == 0) st = nuo_dft_api_set_value(h, NUO_DFT_INPUT_DISTANCE, n);
      if (st == 0) st = nuo_dft_api_set_value(h, NUO_DFT_OUTPUT_DISTANCE, n);
      return st;
    });
    if (o.status[1] == 0) o.status[2] = r.phase(2, [&] { return nuo_dft_api_commit(h); });
    if (o.status[2] == 0) {
      std::vector<T> in = x, half(2 * x.size(), T(-7)), back(x.size(), T(-7));
      o.status[3] = r.phase(3, [&] { return nuo_dft_api_compute_forward(h, in.data(), half.data()); });
      o.keep(3, half);
      // The backward transform reads the forward result of the run without
      // refusals, so that it is judged on its own.
      std::vector<T> spectrum = half;
      if (o.status[3] != 0) {
        EXPECT_EQ(nuo_dft_api_compute_forward(h, in.data(), spectrum.data()), 0);
      }
      o.status[4] = r.phase(4, [&] { return nuo_dft_api_compute_backward(h, spectrum.data(), back.data()); });
      o.keep(4, back);
      EXPECT_TRUE(in == x) << "the forward input was written";
    }
    nuo_dft_api_free(&h);
    return o;
  });
}

TEST(RealTransformStatus, Format57RefusedAllocationsReportMemory) {
  NuoTestHooksReset reset;
  for (const int64_t n : {7, 64})
    for (const int64_t count : {1, 3}) {
      format57_refusals<double>(n, count);
      format57_refusals<float>(n, count);
    }
}

// Two-dimensional backward transforms in format 54 whose working array comes
// back from the allocator's cache full of NaN: the result does not depend on
// what the array held, its unused imaginary slots included (formats 55 and 56
// fill every slot).
TEST(RealTransform, PackedBackwardOnStaleWorkArray) {
  for (const int fmt : {54})
    for (const int64_t n0 : {256, 255})
      for (const bool dbl : {true, false}) {
        const int64_t n1 = dbl ? 40 : 70, m = fmt == 54 ? 2 * (n0 / 2 + 1) : n0;
        const int64_t bytes = m * n1 * (dbl ? 8 : 4);
        void *stale = nuo_serv_scratch_malloc(bytes, 4096);
        ASSERT_NE(stale, nullptr);
        for (int64_t i = 0; i < bytes / 4; ++i) static_cast<float *>(stale)[i] = NAN;
        nuo_serv_scratch_free(stale);
        Case c;
        c.dbl = dbl;
        c.n = {n1, n0};
        c.ce = 40;
        c.fmt = fmt;
        run(c);
        if (HasFatalFailure()) return;
      }
}

// Two-dimensional backward transforms in format 54 out of place take two
// roads: with unit steps along the result's rows they work in those rows
// (in format-56 order), otherwise in a working array of format-54 rows that
// is copied out. Both give the same bits, and the two items of padding after
// each result row of the first road stay untouched. Lengths cover the small
// kernels (6, 64), a power of two, an odd and an even other length.
template <class T>
void backward_roads_agree(int64_t n0, int64_t n1, bool scaled) {
  const int64_t lengths[2] = {n1, n0}, is1 = n0 + 2, m1 = 2 * (n1 / 2 + 1);
  std::vector<T> prim_setup(static_cast<size_t>(is1 * m1));
  std::mt19937 g(static_cast<uint32_t>(n0 * 100 + n1));
  std::uniform_real_distribution<double> u(-1, 1);
  for (T &v : prim_setup) v = static_cast<T>(u(g));
  std::vector<T> got[2];
  for (int road = 0; road < 2; ++road) {
    const int64_t s0 = road == 0 ? 1 : 2, s1 = road == 0 ? n0 + 2 : s0 * n0;
    nuo_dft_handle h = nullptr;
    ASSERT_EQ(sizeof(T) == 8 ? nuo_dft_api_create_d_md(&h, NUO_DFT_REAL, 2, lengths)
                             : nuo_dft_api_create_s_md(&h, NUO_DFT_REAL, 2, lengths),
              0);
    nuo_dft_api_set_value(h, NUO_DFT_PLACEMENT, NUO_DFT_NOT_INPLACE);
    nuo_dft_api_set_value(h, NUO_DFT_CONJUGATE_EVEN_STORAGE, NUO_DFT_COMPLEX_REAL);
    nuo_dft_api_set_value(h, NUO_DFT_PACKED_FORMAT, NUO_DFT_PACK_54);
    const int64_t is[3] = {0, is1, 1}, os[3] = {0, s1, s0};
    nuo_dft_api_set_value(h, NUO_DFT_INPUT_STRIDES, is);
    nuo_dft_api_set_value(h, NUO_DFT_OUTPUT_STRIDES, os);
    if (scaled) nuo_dft_api_set_value(h, NUO_DFT_BACKWARD_SCALE, 1.0 / 3.0);
    ASSERT_EQ(nuo_dft_api_commit(h), 0);
    std::vector<T> y(static_cast<size_t>(s1 * n1 + 2), T(NAN));
    ASSERT_EQ(nuo_dft_api_compute_backward(h, prim_setup.data(), y.data()), 0);
    nuo_dft_api_free(&h);
    for (int64_t j1 = 0; j1 < n1; ++j1) {
      for (int64_t i = 0; i < n0; ++i) got[road].push_back(y[static_cast<size_t>(j1 * s1 + i * s0)]);
      if (road == 0) {
        EXPECT_TRUE(std::isnan(y[static_cast<size_t>(j1 * s1 + n0)])) << n0 << " x " << n1 << " row " << j1;
        EXPECT_TRUE(std::isnan(y[static_cast<size_t>(j1 * s1 + n0 + 1)])) << n0 << " x " << n1 << " row " << j1;
      }
    }
  }
  ASSERT_EQ(got[0].size(), got[1].size());
  EXPECT_EQ(std::memcmp(got[0].data(), got[1].data(), got[0].size() * sizeof(T)), 0)
      << (sizeof(T) == 8 ? "d " : "s ") << n0 << " x " << n1 << (scaled ? " scaled" : "");
}

TEST(RealTransform, PackedBackwardRoadsGiveTheSameBits) {
  // The small whole transforms (powers of two up to 64) serve rows of unit
  // steps only, so the first road alone would take them: both roads run the
  // primitives' real kernels here, whose two row layouts are compared.
  const nuo_dft_real_kernels saved = nuo_dft_real_small;
  nuo_dft_real_small = nuo_dft_real_kernels{};
  struct Restore {
    const nuo_dft_real_kernels &k;
    ~Restore() { nuo_dft_real_small = k; }
  } restore{saved};
  for (const int64_t n0 : {6, 64, 256, 255, 300})
    for (const int64_t n1 : {3, 40})
      for (const bool scaled : {false, true}) {
        backward_roads_agree<double>(n0, n1, scaled);
        backward_roads_agree<float>(n0, n1, scaled);
        if (HasFatalFailure()) return;
      }
}

// The plane walker and the forward complex pass of the dimension chain, run
// on a committed three-dimensional descriptor, give what its compute entry
// gives (which the tests above check against the reference).
TEST(RealWalkers, PlaneWalkerAndComplexPassMatchTheDriver) {
  const int64_t n[3] = {4, 3, 6};  // outermost first: n2 = 4, n1 = 3, n0 = 6
  nuo_dft_handle h = nullptr;
  ASSERT_EQ(nuo_dft_api_create_d_md(&h, NUO_DFT_REAL, 3, n), 0);
  nuo_dft_api_set_value(h, NUO_DFT_CONJUGATE_EVEN_STORAGE, NUO_DFT_COMPLEX_COMPLEX);
  nuo_dft_api_set_value(h, NUO_DFT_PLACEMENT, NUO_DFT_NOT_INPLACE);
  const int64_t is[4] = {0, 18, 6, 1}, os[4] = {0, 12, 4, 1};
  nuo_dft_api_set_value(h, NUO_DFT_INPUT_STRIDES, is);
  nuo_dft_api_set_value(h, NUO_DFT_OUTPUT_STRIDES, os);
  ASSERT_EQ(nuo_dft_api_commit(h), 0);
  std::vector<double> in(72), want(96, 0.0), got(96, 0.0);
  for (size_t i = 0; i < in.size(); ++i) in[i] = std::sin(1.3 * static_cast<double>(i)) + 0.1;
  ASSERT_EQ(nuo_dft_api_compute_forward(h, in.data(), want.data()), 0);
  std::vector<char> work(static_cast<size_t>(h->chain_work_bytes) + 64);
  const int64_t planes = 4, lines = 3, k = 2;
  ASSERT_EQ(nuo_dft_fwd_plane_walk_d(in.data(), got.data(), &planes, nullptr, nullptr, h, work.data()), 0);
  nuo_dft_descriptor *r2 = h->next_record->next_record;
  ASSERT_EQ(nuo_dft_fwd_complex_pass_d(got.data(), &lines, &k, h, r2->complex_forward_d, r2, work.data()), 0);
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << i;
  nuo_dft_api_free(&h);
}

// ---- Format-55 backward reorder -------------------------------------------------------

TEST(RealPack55, ReorderHandsFormat56OrderToThePrimitive) {
  struct Row {
    int32_t n;
    std::vector<double> in, as56;
  };
  const Row rows[] = {{6, {1, 2, 3, 4, 5, 6}, {1, 6, 2, 3, 4, 5}}, {5, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}}};
  for (const Row &r : rows) {
    void *setup = nullptr;
    ASSERT_EQ(nuo_zrt_dft_init_r_d(&setup, r.n, 8, 0, 0), 0);
    int32_t wb = 0;
    nuo_zrt_dft_bufsize_r_d(setup, &wb);
    std::vector<char> work(wb + 64);
    std::vector<double> got(r.n), want(r.n), same = r.in;
    ASSERT_EQ(nuo_dft_pack55_backward_d(r.in.data(), got.data(), setup, work.data()), 0);
    ASSERT_EQ(nuo_zrt_dft_bwd_r_pack56_d(r.as56.data(), want.data(), setup, work.data()), 0);
    EXPECT_EQ(got, want) << "n = " << r.n;
    // In place gives the same result.
    ASSERT_EQ(nuo_dft_pack55_backward_d(same.data(), same.data(), setup, work.data()), 0);
    EXPECT_EQ(same, want) << "n = " << r.n;
    nuo_zrt_dft_free_r_d(setup);
  }
}

}  // namespace
