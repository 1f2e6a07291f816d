// Convolution and correlation tasks as an application sees them: the task
// routines are exported under one name, the method routines are not, and
// one- and two-dimensional tasks of every data type compute in both methods
// and both kinds against a long-double reference.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <random>
#include <vector>

#include "nuo/nuo.h"

namespace {

// Checks the exported task names, then drives tasks through create, configure, execute and delete,
// comparing each output element with a direct sum in long double. Data sits in raw byte buffers
// that get and set read according to a Type, so one loop covers real and complex, float and
// double. A last test covers a precision pair that is refused at execution.
TEST(ConvExports, TaskRoutinesOnly) {
  const char *names[] = {"nuo_cc_new_task", "nuo_cc_new_task_without_x", "nuo_cc_copy_task", "nuo_cc_delete_task",
                         "nuo_cc_set_value", "nuo_cc_commit", "nuo_cc_get_status", "nuo_cc_set_status",
                         "nuo_cc_exec", "nuo_cc_exec_stored_x"};
  void *self = dlopen(nullptr, RTLD_NOW);
  ASSERT_NE(self, nullptr);
  for (const char *n : names) EXPECT_NE(dlsym(self, n), nullptr) << n;
  // The final name, with its trailing underscore, shows that task routines have no second
  // Fortran-style form.
  for (const char *n : {"nuo_cc_direct_corr_d", "nuo_cc_direct_conv_c", "nuo_cc_direct_kernel_d",
                        "nuo_cc_fft_corr_d", "nuo_cc_corr_1d_d", "nuo_cc_conv_1d_full_z", "nuo_cc_new_task_"})
    EXPECT_EQ(dlsym(self, n), nullptr) << n;
  dlclose(self);
}

// Domain 2 means two parts per element and precision 1 means float storage; internal is the
// precision requested for the computation. The types sd and cz store floats but compute in double,
// hence a tolerance tighter than for s and c.
struct Type {
  const char *name;
  int32_t domain, precision, internal;
  size_t bytes;  // element size
  double tol;    // relative to the sum of term magnitudes
};

// The index i counts elements, not parts: part 1 of complex element 3 is at 3*2 + 1 = 7. Real
// types have part 0 only.
double get(const std::vector<unsigned char> &m, const Type &t, int64_t i, int part) {
  const int parts = t.domain == 2 ? 2 : 1;
  if (t.precision == 1) return reinterpret_cast<const float *>(m.data())[i * parts + part];
  return reinterpret_cast<const double *>(m.data())[i * parts + part];
}
void set(std::vector<unsigned char> &m, const Type &t, int64_t i, int part, double v) {
  const int parts = t.domain == 2 ? 2 : 1;
  if (t.precision == 1)
    reinterpret_cast<float *>(m.data())[i * parts + part] = float(v);
  else
    reinterpret_cast<double *>(m.data())[i * parts + part] = v;
}

TEST(ConvTasks, EveryTypeBothMethodsAndKinds) {
  const Type types[] = {{"d", 1, 2, 2, 8, 1e-14},  {"sd", 1, 1, 2, 4, 2e-7}, {"s", 1, 1, 1, 4, 2e-6},
                        {"z", 2, 2, 2, 16, 1e-14}, {"cz", 2, 1, 2, 8, 2e-7}, {"c", 2, 1, 1, 8, 2e-6}};
  // A fixed seed makes runs repeatable. One generator feeds all cases in turn, so adding a type or
  // size changes the data of the cases after it.
  std::mt19937 g(21);
  std::uniform_real_distribution<double> u(-1, 1);
  for (const Type &t : types)
    for (int dims : {1, 2})
      for (int32_t mode : {NUO_CC_MODE_DIRECT, NUO_CC_MODE_TRANSFORM})
        for (int32_t kind : {NUO_CC_KIND_CONVOLUTION, NUO_CC_KIND_CORRELATION}) {
          const int32_t xs[2] = {5, 3}, ys[2] = {9, 6};
          int32_t start[2], dec[2] = {2, 1}, zs[2];
          for (int d = 0; d < 2; ++d) {
            // The start is one past the first overlapping offset: in dimension 0 correlation
            // begins at -3 where overlap begins at -4, and convolution at 1 instead of 0.
            start[d] = kind == NUO_CC_KIND_CORRELATION ? 2 - xs[d] : 1;
            const int32_t hi = kind == NUO_CC_KIND_CORRELATION ? ys[d] - 1 : xs[d] + ys[d] - 2;
            // In dimension 0 correlation gives (8 + 3)/2 + 1 = 6 outputs and convolution (12 -
            // 1)/2 + 1 = 6. The division rounds down, so the last offsets are 7 and 11 and stay
            // within hi.
            zs[d] = (hi - start[d]) / dec[d] + 1;
          }
          const int64_t px = dims == 1 ? xs[0] : xs[0] * xs[1], py = dims == 1 ? ys[0] : ys[0] * ys[1];
          const int64_t pz = dims == 1 ? zs[0] : zs[0] * zs[1];
          const int parts = t.domain == 2 ? 2 : 1;
          std::vector<unsigned char> x(size_t(px) * t.bytes), y(size_t(py) * t.bytes), z(size_t(pz) * t.bytes);
          for (int64_t i = 0; i < px; ++i)
            for (int c = 0; c < parts; ++c) set(x, t, i, c, u(g));
          for (int64_t i = 0; i < py; ++i)
            for (int c = 0; c < parts; ++c) set(y, t, i, c, u(g));
          nuo_cc_task *task = nullptr;
          ASSERT_EQ(nuo_cc_new_task(&task, kind, 0, mode, t.domain, t.precision, dims, xs, ys, zs, x.data(),
                                    nullptr),
                    0);
          // Set only when it differs from the storage precision, so the other types also exercise
          // the default.
          if (t.internal != t.precision) {
            ASSERT_EQ(nuo_cc_set_value(task, NUO_CC_PARAM_INTERNAL_PRECISION, &t.internal), 0);
          }
          ASSERT_EQ(nuo_cc_set_value(task, NUO_CC_PARAM_START, start), 0);
          ASSERT_EQ(nuo_cc_set_value(task, NUO_CC_PARAM_DECIMATION, dec), 0);
          // x was given when the task was created, so only y and z are passed.
          ASSERT_EQ(nuo_cc_exec_stored_x(task, y.data(), nullptr, z.data(), nullptr), 0)
              << t.name << " dims " << dims << " mode " << mode << " kind " << kind;
          for (int64_t l = 0; l < pz; ++l) {
            // Dimension 0 varies fastest: with zs[0] = 6, l = 8 is output (2, 1).
            const int64_t j[2] = {l % zs[0], dims == 1 ? 0 : l / zs[0]};
            long double re = 0, im = 0, mag = 0;
            for (int64_t k1 = 0; k1 < (dims == 1 ? 1 : xs[1]); ++k1)
              for (int64_t k0 = 0; k0 < xs[0]; ++k0) {
                const int64_t k[2] = {k0, k1};
                int64_t m[2] = {0, 0};
                bool in = true;
                for (int d = 0; d < dims; ++d) {
                  const int64_t s = start[d] + dec[d] * j[d];
                  // For the first convolution output s = 1, so k = 0 and 1 read y[1] and y[0],
                  // while k = 2 would need y[-1] and is skipped, as if y were zero outside its
                  // range.
                  m[d] = kind == NUO_CC_KIND_CORRELATION ? k[d] + s : s - k[d];
                  in = in && m[d] >= 0 && m[d] < ys[d];
                }
                if (!in) continue;
                const int64_t xi = k0 + xs[0] * k1, yi = m[0] + ys[0] * m[1];
                const long double ar = get(x, t, xi, 0), br = get(y, t, yi, 0);
                const long double ai = parts == 2 ? get(x, t, xi, 1) : 0, bi = parts == 2 ? get(y, t, yi, 1) : 0;
                // Plain complex product: neither factor is conjugated, not even for correlation.
                re += ar * br - ai * bi;
                im += ar * bi + ai * br;
                // Sums magnitudes rather than taking the result's size, so the tolerance stays
                // usable when terms cancel.
                mag += (std::fabs(ar) + std::fabs(ai)) * (std::fabs(br) + std::fabs(bi));
              }
            // The transform method gets 16 times the allowance of the direct one, since its
            // rounding errors spread over the whole array. For type d and mag = 2 the limits are
            // 8e-14 and 1.28e-12. The tiny addend keeps the tolerance above zero when mag is 0.
            const double tol = t.tol * double(mag) * (mode == NUO_CC_MODE_DIRECT ? 4 : 64) + 1e-300;
            EXPECT_NEAR(get(z, t, l, 0), double(re), tol) << t.name << " dims " << dims << " mode " << mode;
            if (parts == 2) {
              EXPECT_NEAR(get(z, t, l, 1), double(im), tol) << t.name;
            }
          }
          EXPECT_EQ(nuo_cc_delete_task(&task), 0);
        }
}

TEST(ConvTasks, OneDimensionDoubleDataSingleComputation) {
  const int32_t n[1] = {4}, one = 1;
  nuo_cc_task *t = nullptr;
  ASSERT_EQ(nuo_cc_new_task_without_x(&t, NUO_CC_KIND_CORRELATION, 0, NUO_CC_MODE_DIRECT, NUO_CC_DOMAIN_REAL,
                                      NUO_CC_PRECISION_DOUBLE, 1, n, n, n),
            0);
  // The setting itself is accepted; the conflict with double data is reported only by the
  // execution call.
  ASSERT_EQ(nuo_cc_set_value(t, NUO_CC_PARAM_INTERNAL_PRECISION, &one), 0);
  double x[4] = {}, y[4] = {}, z[4] = {};
  EXPECT_EQ(nuo_cc_exec(t, x, nullptr, y, nullptr, z, nullptr), NUO_CC_STATUS_DOUBLE_DATA_SINGLE_COMPUTE);
  // The error is also kept in the task, and the literal pins its numeric value.
  EXPECT_EQ(nuo_cc_get_status(t), -2000);
  // Deleting must still succeed after the failed execution.
  EXPECT_EQ(nuo_cc_delete_task(&t), 0);
}

}  // namespace
