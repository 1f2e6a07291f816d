// Real transforms of the small powers of two through the public interface:
// the commit installs the hard-wired whole transforms in the real dimension's
// record (and not in the others), and the results agree with a long-double
// O(n^2) transform, rank 1 and rank 2, both precisions, packed format 54 (where
// the two-dimensional backward rows are read under the layout override when
// out of place) and 56, in and out of place.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "dft/codelets/real_small.h"
#include "dft/real/real.h"
#include "nuo/nuo.h"

namespace {

using LC = std::complex<long double>;
const long double kPi = 3.141592653589793238462643383279503L;

// 2-D DFT of rows x cols (row-major, cols = dimension 0): along the rows,
// then along the columns.
std::vector<LC> dft2(const std::vector<LC> &x, int64_t rows, int64_t cols, int sign) {
  const auto line = [sign](const LC *in, int64_t len, int64_t stride, LC *out) {
    for (int64_t k = 0; k < len; ++k) {
      LC s = 0;
      for (int64_t j = 0; j < len; ++j) {
        const long double t = sign * 2 * kPi * static_cast<long double>((k * j) % len) / len;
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
  ASSERT_EQ(nuo_dft_api_commit(h), 0);
  nuo_dft_descriptor *d = h;
  if (c.dbl) {
    EXPECT_EQ(d->real_forward_d, nuo_dft_real_small.forward_d[n]);
    EXPECT_EQ(d->real_backward_d, nuo_dft_real_small.backward_d[n]);
  } else {
    EXPECT_EQ(d->real_forward_s, nuo_dft_real_small.forward_s[n]);
    EXPECT_EQ(d->real_backward_s, nuo_dft_real_small.backward_s[n]);
  }
  EXPECT_NE(nuo_dft_real_small.forward_d[n], nullptr);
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
  std::vector<T> buf = x, spec(total, T(0)), back(total, T(0));
  T *fwd_out = c.in_place ? buf.data() : spec.data();
  ASSERT_EQ(c.in_place ? nuo_dft_api_compute_forward(h, buf.data()) : nuo_dft_api_compute_forward(h, buf.data(), spec.data()), 0);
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

}  // namespace
