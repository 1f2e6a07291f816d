// Real whole transforms of the powers of two 2 .. 64, both precisions:
// - bit for bit against the generator's IEEE simulation of each network
//   (real_small_vectors.h), in every layout;
// - against a long-double O(n^2) transform, every length and direction;
// - the layouts 54 .. 57 exactly (zeros at places 1 and n + 1, scaled), the
//   scaling rules (NaN scale, in-place backward in 54 covering n + 2 values),
//   the imaginary places of X0 and X(n/2) never read, the layout override;
// - the small-length selectors' override rule and the strided scaling;
// - through the public interface, the commit installing the members in the
//   real dimension's record and agreeing with a long-double O(n^2) transform,
//   rank 1 and 2, both precisions, formats 54 (out of place the rank-2
//   backward rows are read under the layout override) and 56, in and out of
//   place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "dft/codelets/real_rows.h"
#include "dft/codelets/real_small.h"
#include "dft/real/real.h"
#include "nuo/nuo.h"
#include "real_row_vectors.h"
#include "real_small_vectors.h"

namespace {

using Fn = int32_t (*)(void *, void *, nuo_dft_descriptor *, void *);
struct Members {
  int n;
  Fn fd, bd, fs, bs;
};
const Members kMembers[] = {
    {2, nuo_dft_rcodelet_d_f2, nuo_dft_rcodelet_d_b2, nuo_dft_real_small_fwd2_s, nuo_dft_real_small_bwd2_s},
    {4, nuo_dft_rcodelet_d_f4, nuo_dft_rcodelet_d_b4, nuo_dft_real_small_fwd4_s, nuo_dft_real_small_bwd4_s},
    {8, nuo_dft_rcodelet_d_f8, nuo_dft_rcodelet_d_b8, nuo_dft_real_small_fwd8_s, nuo_dft_real_small_bwd8_s},
    {16, nuo_dft_rcodelet_d_f16, nuo_dft_rcodelet_d_b16, nuo_dft_real_small_fwd16_s, nuo_dft_real_small_bwd16_s},
    {32, nuo_dft_rcodelet_d_f32, nuo_dft_rcodelet_d_b32, nuo_dft_real_small_fwd32_s, nuo_dft_real_small_bwd32_s},
    {64, nuo_dft_rcodelet_d_f64, nuo_dft_rcodelet_d_b64, nuo_dft_real_small_fwd64_s, nuo_dft_real_small_bwd64_s},
};
const Members &members(int n) {
  for (const Members &m : kMembers)
    if (m.n == n) return m;
  return kMembers[0];
}
template <class T>
Fn member(int n, bool fwd) {
  const Members &m = members(n);
  return sizeof(T) == 8 ? (fwd ? m.fd : m.bd) : (fwd ? m.fs : m.bs);
}

// A committed-looking record: packed storage in format f, the placement, the
// scale of both directions and the layout override.
struct Rec {
  nuo_dft_descriptor d;
  Rec(int f, bool in_place, double scale = 1.0, int flag = 0) {
    std::memset(&d, 0, sizeof d);
    d.conjugate_even_storage = NUO_DFT_COMPLEX_REAL;
    d.packed_format = static_cast<uint32_t>(f);
    d.placement = in_place ? NUO_DFT_INPLACE : NUO_DFT_NOT_INPLACE;
    d.committed_forward_scale = d.committed_backward_scale = scale;
    d.forward_scale_f = d.backward_scale_f = static_cast<float>(scale);
    d.small_kernel_flag = flag;
  }
};

// Places of R_k and I_k in layout f (even n).
int place_r(int f, int n, int k) {
  if (f == 54 || f == 57) return 2 * k;
  if (k == 0) return 0;
  if (k == n / 2) return f == 55 ? n - 1 : 1;
  return f == 55 ? 2 * k - 1 : 2 * k;
}
int place_i(int f, int, int k) { return f == 55 ? 2 * k : 2 * k + 1; }
int stored(int f, int n) { return f == 54 || f == 57 ? n + 2 : n; }

template <class T>
bool same_bits(T a, T b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Generator order R_0 .. R_{n/2}, I_1 .. I_{n/2-1} -> layout f.
template <class T>
std::vector<T> to_layout(const T *v, int n, int f) {
  std::vector<T> p(stored(f, n), T(0));
  for (int k = 0; k <= n / 2; ++k) p[place_r(f, n, k)] = v[k];
  for (int k = 1; k < n / 2; ++k) p[place_i(f, n, k)] = v[n / 2 + k];
  return p;
}

template <class T, class V>
void check_vectors(const V &table) {
  for (const auto &v : table)
    for (const int f : {54, 55, 56, 57}) {
      const int n = v.n;
      Rec r(f, false);
      std::vector<T> out(n + 2, T(7));
      if (v.forward) {
        std::vector<T> in(v.in, v.in + n);
        member<T>(n, true)(in.data(), out.data(), &r.d, nullptr);
        const std::vector<T> want = to_layout(v.out, n, f);
        for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(same_bits(out[i], want[i])) << "f" << n << " " << f << " @" << i;
      } else {
        std::vector<T> in = to_layout(v.in, n, f);
        member<T>(n, false)(in.data(), out.data(), &r.d, nullptr);
        for (int i = 0; i < n; ++i) EXPECT_TRUE(same_bits(out[i], v.out[i])) << "b" << n << " " << f << " @" << i;
      }
    }
}

TEST(RealSmall, BitsMatchTheGeneratorSimulation) {
  check_vectors<double>(kRealSmallVectorsD);
  check_vectors<float>(kRealSmallVectorsS);
}

// The vector networks load values as they need them and store results as they
// form them once the last value is loaded: with the output in the input's
// place, or one element before or after it, a store placed too early
// overwrites an input not yet read and the bits change.
template <class T, class V>
void check_overlapping(const V &table) {
  for (const auto &v : table)
    for (const int f : {54, 55, 56})
      for (const int shift : {0, 1, -1}) {
        const int n = v.n, base = 4;
        std::vector<T> buf(2 * n + 16, T(7));
        Rec r(f, false);
        T *in = buf.data() + base, *out = buf.data() + base + shift;
        if (v.forward) {
          std::copy(v.in, v.in + n, in);
          member<T>(n, true)(in, out, &r.d, nullptr);
          const std::vector<T> want = to_layout(v.out, n, f);
          for (size_t i = 0; i < want.size(); ++i)
            EXPECT_TRUE(same_bits(out[i], want[i])) << "f" << n << " " << f << " shift " << shift << " @" << i;
        } else {
          const std::vector<T> packed = to_layout(v.in, n, f);
          std::copy(packed.begin(), packed.end(), in);
          member<T>(n, false)(in, out, &r.d, nullptr);
          for (int i = 0; i < n; ++i)
            EXPECT_TRUE(same_bits(out[i], v.out[i])) << "b" << n << " " << f << " shift " << shift << " @" << i;
        }
      }
}

TEST(RealSmall, OverlappingInputAndOutputKeepTheBits) {
  check_overlapping<double>(kRealSmallVectorsD);
  check_overlapping<float>(kRealSmallVectorsS);
}

// ---- Long-double reference ----------------------------------------------------------

using LD = long double;
const LD kPi = 3.141592653589793238462643383279503L;

// R_0 .. R_{n/2}, I_1 .. I_{n/2-1} of x.
std::vector<LD> ref_forward(const std::vector<LD> &x) {
  const int n = static_cast<int>(x.size());
  std::vector<LD> v(n, 0);
  for (int k = 0; k <= n / 2; ++k) {
    LD re = 0, im = 0;
    for (int j = 0; j < n; ++j) {
      const LD a = 2 * kPi * ((static_cast<int64_t>(j) * k) % n) / n;
      re += x[j] * cosl(a);
      im -= x[j] * sinl(a);
    }
    v[k] = re;
    if (k >= 1 && k < n / 2) v[n / 2 + k] = im;
  }
  return v;
}
std::vector<LD> ref_backward(const std::vector<LD> &v, int n) {
  std::vector<LD> y(n);
  for (int j = 0; j < n; ++j) {
    LD s = v[0] + (j % 2 == 0 ? v[n / 2] : -v[n / 2]);
    for (int k = 1; k < n / 2; ++k) {
      const LD a = 2 * kPi * ((static_cast<int64_t>(j) * k) % n) / n;
      s += 2 * (v[k] * cosl(a) - v[n / 2 + k] * sinl(a));
    }
    y[j] = s;
  }
  return y;
}

template <class T>
void check_reference() {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> u(-1, 1);
  const LD eps = std::numeric_limits<T>::epsilon();
  for (const Members &m : kMembers) {
    const int n = m.n;
    std::vector<T> x(n), prim_setup(n);
    std::vector<LD> xl(n), sl(n);
    for (int j = 0; j < n; ++j) xl[j] = x[j] = static_cast<T>(u(rng));
    for (int j = 0; j < n; ++j) sl[j] = prim_setup[j] = static_cast<T>(u(rng));
    const std::vector<LD> fw = ref_forward(xl), bw = ref_backward(sl, n);
    const LD tol = 4 * eps * n * std::log2(static_cast<LD>(n) + 1);
    for (const int f : {54, 55, 56}) {
      Rec r(f, false);
      std::vector<T> out(n + 2), in = to_layout(prim_setup.data(), n, f), back(n);
      member<T>(n, true)(x.data(), out.data(), &r.d, nullptr);
      for (int k = 0; k <= n / 2; ++k) EXPECT_NEAR(out[place_r(f, n, k)], fw[k], tol) << n << " R" << k;
      for (int k = 1; k < n / 2; ++k) EXPECT_NEAR(out[place_i(f, n, k)], fw[n / 2 + k], tol) << n << " I" << k;
      member<T>(n, false)(in.data(), back.data(), &r.d, nullptr);
      for (int j = 0; j < n; ++j) EXPECT_NEAR(back[j], bw[j], 2 * tol) << n << " y" << j;
    }
  }
}

TEST(RealSmall, AgreesWithTheLongDoubleTransform) {
  check_reference<double>();
  check_reference<float>();
}

// ---- Layouts, scaling, values never read -----------------------------------------------

template <class T>
void check_layout_rules() {
  for (const Members &m : kMembers) {
    const int n = m.n;
    std::vector<T> x(n);
    for (int j = 0; j < n; ++j) x[j] = static_cast<T>((j % 2 == 0 ? 1 : -1) * (1 + j % 3));
    Rec r56(56, false);
    std::vector<T> base(n);
    member<T>(n, true)(x.data(), base.data(), &r56.d, nullptr);
    // The same values land at the places of every layout; 54 and 57 write
    // exact zeros at places 1 and n + 1, scaled with the rest.
    for (const int f : {54, 55, 57})
      for (const double s : {1.0, -2.0}) {
        Rec r(f, false, s);
        std::vector<T> out(n + 4, T(9));
        member<T>(n, true)(x.data(), out.data(), &r.d, nullptr);
        for (int k = 0; k <= n / 2; ++k)
          EXPECT_TRUE(same_bits(out[place_r(f, n, k)], T(s) * base[place_r(56, n, k)])) << n << " " << f;
        for (int k = 1; k < n / 2; ++k)
          EXPECT_TRUE(same_bits(out[place_i(f, n, k)], T(s) * base[place_i(56, n, k)])) << n << " " << f;
        if (f != 55) {
          EXPECT_TRUE(same_bits(out[1], T(s) * T(0)));
          EXPECT_TRUE(same_bits(out[n + 1], T(s) * T(0)));
        }
        for (int i = stored(f, n); i < n + 4; ++i) EXPECT_EQ(out[i], T(9)) << "written past the layout";
      }
    // A NaN scale reaches every stored value, the zeros included.
    Rec rn(54, false, std::nan(""));
    std::vector<T> out(n + 2);
    member<T>(n, true)(x.data(), out.data(), &rn.d, nullptr);
    for (int i = 0; i < n + 2; ++i) EXPECT_TRUE(std::isnan(out[i])) << n << " @" << i;

    // Backward in 54: the imaginary places of X0 and X(n/2) are never read.
    std::vector<T> prim_setup(n + 2);
    for (int i = 0; i < n + 2; ++i) prim_setup[i] = static_cast<T>(1 + (i * 7) % 5);
    prim_setup[1] = prim_setup[n + 1] = T(0);
    Rec rb(54, false);
    std::vector<T> want(n), got(n);
    member<T>(n, false)(prim_setup.data(), want.data(), &rb.d, nullptr);
    prim_setup[1] = prim_setup[n + 1] = std::numeric_limits<T>::quiet_NaN();
    member<T>(n, false)(prim_setup.data(), got.data(), &rb.d, nullptr);
    for (int j = 0; j < n; ++j) EXPECT_TRUE(same_bits(got[j], want[j])) << n;

    // The override reads layout 56 with format 54 and scales n values only,
    // in place too; the forward member ignores it.
    std::vector<T> s56 = prim_setup;
    s56[1] = prim_setup[n];
    Rec ro(54, true, 0.5, 1);
    std::vector<T> io = s56;
    io[n] = T(3);
    io[n + 1] = T(5);
    member<T>(n, false)(io.data(), io.data(), &ro.d, nullptr);
    for (int j = 0; j < n; ++j) EXPECT_TRUE(same_bits(io[j], T(0.5) * want[j])) << n;
    EXPECT_EQ(io[n], T(3));
    EXPECT_EQ(io[n + 1], T(5));
    std::vector<T> fo(n + 2), fp(n + 2);
    Rec rf0(54, false), rf1(54, false, 1.0, 1);
    member<T>(n, true)(x.data(), fo.data(), &rf0.d, nullptr);
    member<T>(n, true)(x.data(), fp.data(), &rf1.d, nullptr);
    for (int i = 0; i < n + 2; ++i) EXPECT_TRUE(same_bits(fo[i], fp[i]));

    // Backward in 54 with scale 0.5: in place n + 2 values are halved (the two
    // after the results held R(n/2) and place n + 1); out of place n only.
    prim_setup[1] = prim_setup[n + 1] = T(0);
    Rec rip(54, true, 0.5), rop(54, false, 0.5);
    std::vector<T> ip = prim_setup;
    member<T>(n, false)(ip.data(), ip.data(), &rip.d, nullptr);
    for (int j = 0; j < n; ++j) EXPECT_TRUE(same_bits(ip[j], T(0.5) * want[j]));
    EXPECT_EQ(ip[n], T(0.5) * prim_setup[n]);
    EXPECT_EQ(ip[n + 1], T(0.5) * prim_setup[n + 1]);
    std::vector<T> op(n + 2, T(11));
    member<T>(n, false)(prim_setup.data(), op.data(), &rop.d, nullptr);
    EXPECT_EQ(op[n], T(11));
    EXPECT_EQ(op[n + 1], T(11));

    // In place in every layout gives the bits of separate storage.
    for (const int f : {55, 56}) {
      Rec rf(f, true, 0.25);
      std::vector<T> a(x), sep(n);
      member<T>(n, true)(a.data(), a.data(), &rf.d, nullptr);
      member<T>(n, true)(x.data(), sep.data(), &rf.d, nullptr);
      for (int i = 0; i < n; ++i) EXPECT_TRUE(same_bits(a[i], sep[i]));
      std::vector<T> b(sep), bsep(n);
      member<T>(n, false)(b.data(), b.data(), &rf.d, nullptr);
      member<T>(n, false)(sep.data(), bsep.data(), &rf.d, nullptr);
      for (int i = 0; i < n; ++i) EXPECT_TRUE(same_bits(b[i], bsep[i]));
    }
    // All ones: R0 = n, the rest 0; R0 = 1 alone gives ones.
    std::vector<T> ones(n, T(1)), o(n), e(n, T(0)), y(n);
    member<T>(n, true)(ones.data(), o.data(), &r56.d, nullptr);
    EXPECT_EQ(o[0], T(n));
    for (int i = 1; i < n; ++i) EXPECT_EQ(o[i], T(0)) << n;
    e[0] = T(1);
    member<T>(n, false)(e.data(), y.data(), &r56.d, nullptr);
    for (int i = 0; i < n; ++i) EXPECT_EQ(y[i], T(1)) << n;
  }
}

TEST(RealSmall, LayoutsScalingAndValuesNeverRead) {
  check_layout_rules<double>();
  check_layout_rules<float>();
}

// The half spectrum held as complex values is layout 54 whatever the format.
TEST(RealSmall, ComplexStorageUsesLayout54) {
  Rec r(56, false);
  r.d.conjugate_even_storage = NUO_DFT_COMPLEX_COMPLEX;
  const double x[4] = {1, 2, 3, 4};
  double out[6];
  nuo_dft_rcodelet_d_f4(const_cast<double *>(x), out, &r.d, nullptr);
  const double want[6] = {10, 0, -2, 2, -2, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(out[i], want[i]);
}

// ---- Row codelets ----------------------------------------------------------------------

template <class T>
using RowFn = void (*)(const T *, T *);
template <class T>
RowFn<T> row(int n, bool fwd) {
  if constexpr (sizeof(T) == 8)
    return nuo_dft_codelet_d_rows[fwd ? 0 : 1][n - 1];
  else
    return nuo_dft_codelet_s_rows[fwd ? 0 : 1][n - 1];
}

template <class T, class V>
void check_row_vectors(const V &table) {
  for (const auto &v : table) {
    std::vector<T> out(v.n);
    row<T>(v.n, v.forward)(v.in, out.data());
    for (int i = 0; i < v.n; ++i) EXPECT_TRUE(same_bits(out[i], v.out[i])) << (v.forward ? "f" : "b") << v.n << " @" << i;
  }
}

TEST(RealRows, BitsMatchTheGeneratorSimulation) {
  check_row_vectors<double>(kRealRowVectorsD);
  check_row_vectors<float>(kRealRowVectorsS);
}

// Packed row order of the long-double spectrum of x.
std::vector<LD> ref_row(const std::vector<LD> &x) {
  const int n = static_cast<int>(x.size());
  std::vector<LD> p(n);
  for (int k = 0; k <= n / 2; ++k) {
    LD re = 0, im = 0;
    for (int j = 0; j < n; ++j) {
      const LD a = 2 * kPi * ((static_cast<int64_t>(j) * k) % n) / n;
      re += x[j] * cosl(a);
      im -= x[j] * sinl(a);
    }
    if (k == 0) {
      p[0] = re;
    } else if (n % 2 == 0 && k == n / 2) {
      p[1] = re;
    } else {
      const int at = n % 2 == 0 ? 2 * k : 2 * k - 1;
      p[at] = re;
      p[at + 1] = im;
    }
  }
  return p;
}

template <class T>
void check_rows() {
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> u(-1, 1);
  const LD eps = std::numeric_limits<T>::epsilon();
  for (int n = 1; n <= 32; ++n) {
    if (n > 16 && n != 32) {
      EXPECT_EQ(row<T>(n, true), nullptr);
      EXPECT_EQ(row<T>(n, false), nullptr);
      continue;
    }
    const LD tol = 8 * eps * n;
    std::vector<T> x(n);
    std::vector<LD> xl(n);
    for (int j = 0; j < n; ++j) xl[j] = x[j] = static_cast<T>(u(rng));
    const std::vector<LD> want = ref_row(xl);
    std::vector<T> p(n), y(n);
    row<T>(n, true)(x.data(), p.data());
    for (int i = 0; i < n; ++i) EXPECT_NEAR(p[i], want[i], tol) << n << " @" << i;
    if (n % 2 == 0) {  // position 1: the alternating sum
      LD alt = 0;
      for (int j = 0; j < n; ++j) alt += (j % 2 == 0 ? xl[j] : -xl[j]);
      EXPECT_NEAR(p[1], alt, tol) << n;
    }
    row<T>(n, false)(p.data(), y.data());
    for (int j = 0; j < n; ++j) EXPECT_NEAR(y[j], n * x[j], tol * n) << n << " @" << j;
    // Backward of R0 = 1 alone gives ones; forward of ones gives R0 = n.
    std::vector<T> e(n, T(0)), ones(n, T(1)), o(n);
    e[0] = T(1);
    row<T>(n, false)(e.data(), o.data());
    for (int j = 0; j < n; ++j) EXPECT_EQ(o[j], T(1)) << n;
    row<T>(n, true)(ones.data(), o.data());
    EXPECT_EQ(o[0], T(n));
    for (int j = 1; j < n; ++j) EXPECT_NEAR(o[j], 0, tol) << n;
    // Overlap: out equal to in; odd n forward one element after in, backward
    // one before; the same bits as separate storage.
    std::vector<T> buf(n + 1);
    std::copy(x.begin(), x.end(), buf.begin());
    row<T>(n, true)(buf.data(), buf.data());
    for (int i = 0; i < n; ++i) EXPECT_TRUE(same_bits(buf[i], p[i])) << n;
    if (n % 2 == 1) {
      std::copy(x.begin(), x.end(), buf.begin());
      row<T>(n, true)(buf.data(), buf.data() + 1);
      for (int i = 0; i < n; ++i) EXPECT_TRUE(same_bits(buf[i + 1], p[i])) << n << " shifted forward";
      row<T>(n, false)(buf.data() + 1, buf.data());
      for (int j = 0; j < n; ++j) EXPECT_TRUE(same_bits(buf[j], y[j])) << n << " shifted backward";
    }
  }
}

TEST(RealRows, PackedRowOrderRoundTripAndOverlap) {
  check_rows<double>();
  check_rows<float>();
}

// ---- Public interface -----------------------------------------------------------------

const long double kPiL = 3.141592653589793238462643383279503L;
using LC = std::complex<long double>;

// 2-D DFT of rows x cols (row-major, cols = dimension 0): along the rows,
// then along the columns.
std::vector<LC> dft2(const std::vector<LC> &x, int64_t rows, int64_t cols, int sign) {
  const auto line = [sign](const LC *in, int64_t len, int64_t stride, LC *out) {
    for (int64_t k = 0; k < len; ++k) {
      LC s = 0;
      for (int64_t j = 0; j < len; ++j) {
        const long double t = sign * 2 * kPiL * static_cast<long double>((k * j) % len) / len;
        s += in[j * stride] * LC(cosl(t), sinl(t));
      }
      out[k * stride] = s;
    }
  };
  std::vector<LC> y(x.size()), z(x.size());
  for (int64_t a = 0; a < rows; ++a) line(&x[a * cols], cols, 1, &y[a * cols]);
  for (int64_t b = 0; b < cols; ++b) line(&y[b], rows, cols, &z[b]);
  return z;
}

struct Case {
  bool dbl;
  int64_t rows, n;  // rows = 1: rank 1
  int fmt;
  bool in_place;
};

template <class T>
void run(const Case &c) {
  const int64_t n = c.n, rows = c.rows, m = c.fmt == 54 ? n + 2 : n;  // reals per packed row
  nuo_dft_handle h = nullptr;
  const int64_t lens[2] = {rows, n};
  const nuo_dft_status st0 = rows == 1 ? (c.dbl ? nuo_dft_api_create_d_1d(&h, NUO_DFT_REAL, n)
                                                 : nuo_dft_api_create_s_1d(&h, NUO_DFT_REAL, n))
                                       : (c.dbl ? nuo_dft_api_create_d_md(&h, NUO_DFT_REAL, 2, lens)
                                                : nuo_dft_api_create_s_md(&h, NUO_DFT_REAL, 2, lens));
  ASSERT_EQ(st0, 0);
  nuo_dft_api_set_value(h, NUO_DFT_CONJUGATE_EVEN_STORAGE, NUO_DFT_COMPLEX_REAL);
  nuo_dft_api_set_value(h, NUO_DFT_PACKED_FORMAT, c.fmt);
  nuo_dft_api_set_value(h, NUO_DFT_PLACEMENT, c.in_place ? NUO_DFT_INPLACE : NUO_DFT_NOT_INPLACE);
  // Rows of m reals on both sides (room for the packed row in place).
  const int64_t strides[3] = {0, m, 1};
  if (rows > 1) {
    nuo_dft_api_set_value(h, NUO_DFT_INPUT_STRIDES, strides);
    nuo_dft_api_set_value(h, NUO_DFT_OUTPUT_STRIDES, strides);
  }
  nuo_dft_api_set_value(h, NUO_DFT_BACKWARD_SCALE, 1.0 / static_cast<double>(n * rows));
  const Fn want_f = n == 16 ? (c.dbl ? nuo_dft_rcodelet_d_f16 : nuo_dft_real_small_fwd16_s)
                            : (c.dbl ? nuo_dft_rcodelet_d_f64 : nuo_dft_real_small_fwd64_s);
  const Fn want_b = n == 16 ? (c.dbl ? nuo_dft_rcodelet_d_b16 : nuo_dft_real_small_bwd16_s)
                            : (c.dbl ? nuo_dft_rcodelet_d_b64 : nuo_dft_real_small_bwd64_s);
  EXPECT_EQ(c.dbl ? nuo_dft_real_small.forward_d[n] : nuo_dft_real_small.forward_s[n], want_f);
  EXPECT_EQ(c.dbl ? nuo_dft_real_small.backward_d[n] : nuo_dft_real_small.backward_s[n], want_b);
  ASSERT_EQ(nuo_dft_api_commit(h), 0);
  nuo_dft_descriptor *d = h;
  EXPECT_EQ(c.dbl ? d->real_forward_d : d->real_forward_s, want_f);
  EXPECT_EQ(c.dbl ? d->real_backward_d : d->real_backward_s, want_b);
  EXPECT_EQ(d->primitives_path, 0);
  if (rows > 1) {
    EXPECT_EQ(d->next_record->primitives_path, 1) << "dimension 1 is complex data";
  }

  std::mt19937_64 rng(static_cast<uint64_t>(n * 131 + rows));
  std::uniform_real_distribution<double> u(-1, 1);
  // Format 54 keeps the two real columns as packed columns of rows + 2 values.
  const int64_t total = (rows > 1 && c.fmt == 54 ? rows + 2 : rows) * m;
  std::vector<T> x(total, T(0));
  std::vector<LC> xl(rows * n);
  for (int64_t i = 0; i < rows; ++i)
    for (int64_t j = 0; j < n; ++j) {
      x[i * m + j] = static_cast<T>(u(rng));
      xl[i * n + j] = static_cast<long double>(x[i * m + j]);
    }
  const std::vector<LC> X = dft2(xl, rows, n, -1);
  std::vector<T> buf = x, prim_setup(total, T(0)), back(total, T(0));
  T *fwd_out = c.in_place ? buf.data() : prim_setup.data();
  ASSERT_EQ(c.in_place ? nuo_dft_api_compute_forward(h, buf.data()) : nuo_dft_api_compute_forward(h, buf.data(), prim_setup.data()), 0);
  const long double tol = 64 * std::numeric_limits<T>::epsilon() * std::sqrt(static_cast<long double>(n * rows)) *
                          std::log2(static_cast<long double>(n * rows) + 1);
  // Packed 2-D layout: rows of the packed row order; the columns R0 and
  // R(n/2) hold the packed transform of their column, the pairs the complex
  // column transform. Compare the row-wise places directly for rank 1 and,
  // for rank 2, every value through the backward round trip below.
  if (rows == 1) {
    for (int64_t k = 0; k <= n / 2; ++k) {
      const int64_t pr = c.fmt == 54 ? 2 * k : (k == 0 ? 0 : k == n / 2 ? 1 : 2 * k);
      EXPECT_NEAR(fwd_out[pr], X[k].real(), tol * n) << "R" << k;
      if (k >= 1 && k < n / 2) {
        EXPECT_NEAR(fwd_out[pr + 1], X[k].imag(), tol * n) << "I" << k;
      }
    }
  } else {
    // R0 of row 0 is the sum of everything; R(n/2) of row 0 the alternating sum.
    EXPECT_NEAR(fwd_out[0], X[0].real(), tol * n * rows);
    EXPECT_NEAR(fwd_out[c.fmt == 54 ? n : 1], X[n / 2].real(), tol * n * rows);
  }
  // Backward with scale 1/(n rows) returns the input.
  std::vector<T> sp(fwd_out, fwd_out + total);
  std::vector<T> bin = sp;
  ASSERT_EQ(c.in_place ? nuo_dft_api_compute_backward(h, bin.data())
                       : nuo_dft_api_compute_backward(h, bin.data(), back.data()),
            0);
  const T *y = c.in_place ? bin.data() : back.data();
  for (int64_t i = 0; i < rows; ++i)
    for (int64_t j = 0; j < n; ++j) EXPECT_NEAR(y[i * m + j], x[i * m + j], tol) << i << "," << j;
  if (!c.in_place) {
    for (size_t i = 0; i < sp.size(); ++i) EXPECT_EQ(bin[i], sp[i]) << "backward input changed";
  }
  nuo_dft_api_free(&h);
}

TEST(RealSmallApi, CommitInstallsTheWholeTransformsAndTheyAgree) {
  for (const bool dbl : {true, false})
    for (const int64_t n : {16, 64})
      for (const int64_t rows : {1, 4})
        for (const int fmt : {54, 56})
          for (const bool ip : {false, true}) {
            SCOPED_TRACE(::testing::Message() << (dbl ? "d" : "s") << " n " << n << " rows " << rows << " fmt "
                                              << fmt << " in place " << ip);
            const Case c{dbl, rows, n, fmt, ip};
            if (dbl) {
              run<double>(c);
            } else {
              run<float>(c);
            }
          }
}

// ---- Selectors ------------------------------------------------------------------------

TEST(RealSmallSelect, BackwardOverrideRuleAndForwardLeavesIt) {
  using Sel = int32_t (*)(nuo_dft_descriptor *);
  const Sel fwd[2] = {nuo_dft_small_select, nuo_dft_small_select_c};
  const Sel bwd[2] = {nuo_dft_small_select_z2, nuo_dft_small_select_c2};
  for (int p = 0; p < 2; ++p)
    for (const int rank : {1, 2})
      for (const bool ip : {false, true})
        for (const int f : {54, 55, 56, 57}) {
          Rec r(f, ip);
          r.d.rank = rank;
          r.d.length = 16;
          r.d.primitives_path = 1;
          r.d.small_kernel_flag = 7;
          ASSERT_EQ(fwd[p](&r.d), 0);
          EXPECT_EQ(r.d.small_kernel_flag, 7) << "the forward selector changed the override";
          EXPECT_EQ(r.d.primitives_path, 0);
          ASSERT_EQ(bwd[p](&r.d), 0);
          const int want = !ip && rank > 1 && (f == 54 || f == 57) ? 1 : 0;
          EXPECT_EQ(r.d.small_kernel_flag, want) << "rank " << rank << " in place " << ip << " format " << f;
          if (p == 0) {
            EXPECT_EQ(r.d.real_forward_d, nuo_dft_rcodelet_d_f16);
            EXPECT_EQ(r.d.real_backward_d, nuo_dft_rcodelet_d_b16);
          } else {
            EXPECT_EQ(r.d.real_forward_s, nuo_dft_real_small_fwd16_s);
            EXPECT_EQ(r.d.real_backward_s, nuo_dft_real_small_bwd16_s);
          }
        }
  // Lengths without a member decline and change nothing.
  Rec r(54, false);
  r.d.length = 12;
  r.d.small_kernel_flag = 7;
  EXPECT_EQ(nuo_dft_small_select_z2(&r.d), NUO_DFT_DECLINE);
  EXPECT_EQ(r.d.small_kernel_flag, 7);
  EXPECT_EQ(r.d.real_backward_d, nullptr);
}

// ---- Strided scaling -----------------------------------------------------------------

TEST(RealSmallScale, StridedScalingEdgeCases) {
  struct Case {
    int64_t n, inc;
    int64_t start;                // x = buffer + start
    std::vector<int> scaled;      // buffer indices multiplied (repeats counted)
  };
  const Case cases[] = {{0, 1, 0, {}},
                        {-3, 1, 0, {}},
                        {5, 2, 0, {0, 2, 4, 6, 8}},
                        {4, 2, 0, {0, 2, 4, 6}},
                        {3, 0, 4, {4, 4, 4}},
                        {3, -2, 6, {6, 4, 2}},
                        {1, 3, 1, {1}}};
  for (const Case &c : cases) {
    std::vector<double> buf(12);
    for (int i = 0; i < 12; ++i) buf[i] = i + 1;
    std::vector<double> want = buf;
    for (const int i : c.scaled) want[i] *= 3.0;
    const double alpha = 3.0;
    nuo_dft_scale_strided_d(&c.n, &alpha, buf.data() + c.start, &c.inc);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(buf[i], want[i]) << "n " << c.n << " inc " << c.inc << " @" << i;
  }
}

}  // namespace
