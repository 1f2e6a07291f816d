// The exported multiply variants: each bad argument reaches the application's
// xerbla with the routine's name and the argument's position, the output
// untouched; valid calls work through both names.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "nuo/nuo.h"

namespace {
// Feeds the exported multiply and pack entries rows of bad arguments and checks what the xerbla
// defined here records. Each check template walks a table, fills the output with a known pattern,
// clears the record, makes one call, then compares the routine name, the argument position and the
// output. These three globals are the only link between a call and its checks, so reset() has to
// run before each call. The last test makes valid calls and compares numbers instead.
std::string g_name;
nuo_int g_pos = 0;
int g_calls = 0;
}  // namespace

// C linkage gives this definition the symbol name by which the library reports errors. The name
// may arrive without a terminator, so a positive len bounds the copy and strlen serves only when
// len is not positive. It returns normally, so the entry that called it must itself stop before
// writing its output.
extern "C" void xerbla(const char *srname, const nuo_int *info, int64_t len) {
  g_name.assign(srname, len > 0 ? static_cast<size_t>(len) : std::strlen(srname));
  g_pos = *info;
  ++g_calls;
}

namespace {

void reset() {
  g_name.clear();
  g_pos = 0;
  g_calls = 0;
}

// position is the one-based place of the offending argument in the call, counting alpha and the
// array pointers: uplo is 1, n is 4, lda is 8, ldb is 10 and ldc is 13. Position 0 leaves the
// choice between valid and a bad lda to tri_checks.
struct TriBad {
  const char *uplo, *ta, *tb;
  nuo_int n, k, lda, ldb, ldc, position;
};
// Valid: n = 3, k = 4; A 3x4 (N) or 4x3; B 4x3 (N) or 3x4.
const TriBad kTriBad[] = {
    {"X", "N", "N", 3, 4, 3, 4, 3, 1},  {"U", "X", "N", 3, 4, 3, 4, 3, 2},
    {"l", "N", "X", 3, 4, 3, 4, 3, 3},  {"U", "N", "N", -1, 4, 3, 4, 3, 4},
    {"U", "N", "N", 3, -1, 3, 4, 3, 5}, {"U", "N", "N", 3, 4, 2, 4, 3, 8},
    {"U", "T", "N", 3, 4, 3, 4, 3, 0},  {"U", "T", "N", 3, 4, 2, 4, 3, 0},
    {"L", "C", "N", 3, 4, 3, 4, 3, 8},  {"U", "N", "N", 3, 4, 3, 3, 3, 10},
    {"U", "N", "T", 3, 4, 3, 2, 3, 10}, {"U", "N", "C", 3, 4, 3, 3, 3, 0},
    {"U", "N", "N", 3, 4, 3, 4, 2, 13}, {"U", "N", "N", 0, 0, 0, 1, 1, 8},
    {"U", "N", "N", 0, 0, 1, 1, 0, 13},
};

// T is named by the caller to size the buffers, while F is deduced because the entries differ in
// signature.
template <class T, class F>
void tri_checks(F fn, const char *name) {
  for (const TriBad &bc : kTriBad) {
    // Entries marked 0 are valid: lda is checked against k for T and C.
    nuo_int pos = bc.position;
    // Row U, T, N with n = 3, k = 4 and lda = 3 becomes position 8, since a transposed A stores k
    // rows. Row U, N, C with lda = 3 meets n = 3, stays 0 and is expected to raise no error.
    if (pos == 0) {
      if (bc.lda < (std::strcmp(bc.ta, "N") == 0 ? bc.n : bc.k)) pos = 8;
    }
    std::vector<T> a(32), b(32), c(32);
    std::memset(c.data(), 0x5a, c.size() * sizeof(T));
    const std::vector<T> before = c;
    // Despite its name this is zero, passed as both alpha and beta. Clearing the bytes works for
    // the real types and the complex structs alike.
    T one;
    std::memset(&one, 0, sizeof one);
    reset();
    fn(bc.uplo, bc.ta, bc.tb, &bc.n, &bc.k, &one, a.data(), &bc.lda, b.data(), &bc.ldb, &one,
       c.data(), &bc.ldc);
    // A valid call may write C, so the comparison with the saved copy below applies only to
    // rejected calls.
    if (pos == 0) {
      EXPECT_EQ(g_calls, 0) << name;
      continue;
    }
    EXPECT_EQ(g_calls, 1) << name << " position " << pos;
    EXPECT_EQ(g_name, name);
    EXPECT_EQ(g_pos, pos) << name;
    // Comparing bytes needs no equality operator on the complex structs and notices a change in
    // any bit.
    EXPECT_EQ(std::memcmp(c.data(), before.data(), c.size() * sizeof(T)), 0) << name;
  }
}

// The last entry is called through its underscored name, yet the reported name carries no
// underscore.
TEST(GemmVariantEntries, TriangleOnlyChecks) {
  tri_checks<float>(nuo_blas_sgemm_tri, "SGEMMT");
  tri_checks<double>(nuo_blas_dgemm_tri, "DGEMMT");
  tri_checks<nuo_complex8>(nuo_blas_cgemm_tri, "CGEMMT");
  tri_checks<nuo_complex16>(nuo_blas_zgemm_tri_, "ZGEMMT");
}

struct GemmBad {
  const char *ta, *tb;
  nuo_int m, n, k, lda, ldb, ldc, position;
};
// The valid shape is m = 3, n = 2, k = 4 with lda = 3, ldb = 4, ldc = 3, and each row breaks one
// rule. With ta = C the same lda = 3 is too small, because A then stores k = 4 rows; with tb = T,
// ldb is held against n = 2, so 1 fails.
const GemmBad kGemmBad[] = {
    {"X", "N", 3, 2, 4, 3, 4, 3, 1},  {"N", "X", 3, 2, 4, 3, 4, 3, 2},
    {"N", "N", -1, 2, 4, 3, 4, 3, 3}, {"N", "N", 3, -1, 4, 3, 4, 3, 4},
    {"N", "N", 3, 2, -1, 3, 4, 3, 5}, {"N", "N", 3, 2, 4, 2, 4, 3, 8},
    {"C", "N", 3, 2, 4, 3, 4, 3, 8},  {"N", "N", 3, 2, 4, 3, 3, 3, 10},
    {"N", "T", 3, 2, 4, 3, 1, 3, 10}, {"N", "N", 3, 2, 4, 3, 4, 2, 13},
};

template <class T, class F>
void three_checks(F fn, const char *name) {
  for (const GemmBad &bc : kGemmBad) {
    std::vector<T> a(32), b(32), c(32);
    std::memset(c.data(), 0x5a, c.size() * sizeof(T));
    const std::vector<T> before = c;
    // The two-part initializer fits only the complex structs, so this template cannot be
    // instantiated for float or double.
    const T one{1, 0};
    reset();
    fn(bc.ta, bc.tb, &bc.m, &bc.n, &bc.k, &one, a.data(), &bc.lda, b.data(), &bc.ldb, &one,
       c.data(), &bc.ldc);
    EXPECT_EQ(g_calls, 1) << name << " position " << bc.position;
    EXPECT_EQ(g_name, name);
    EXPECT_EQ(g_pos, bc.position) << name;
    EXPECT_EQ(std::memcmp(c.data(), before.data(), c.size() * sizeof(T)), 0) << name;
  }
}

TEST(GemmVariantEntries, ThreeRealChecks) {
  three_checks<nuo_complex8>(nuo_blas_cgemm_3real, "CGEMM3");
  three_checks<nuo_complex16>(nuo_blas_zgemm_3real_, "ZGEMM3");
}

// There is no k in this call, so the positions differ from the other tables: inca is 7, incb is 9
// and ldc is 12.
struct VecBad {
  nuo_int m, n, inca, incb, ldc, position;
};
// Both a zero and a negative inca are rejected. The last row has m = 0 and still expects position
// 12, so an empty product does not excuse ldc = 0.
const VecBad kVecBad[] = {
    {-1, 2, 1, 1, 3, 3}, {3, -1, 1, 1, 3, 4}, {3, 2, 0, 1, 3, 7},  {3, 2, -1, 1, 3, 7},
    {3, 2, 1, 0, 3, 9},  {3, 2, 1, 1, 2, 12}, {0, 2, 1, 1, 0, 12},
};

template <class T, class F>
void vec_checks(F fn, const char *name) {
  for (const VecBad &bc : kVecBad) {
    std::vector<T> a(32), b(32), c(32);
    std::memset(c.data(), 0x5a, c.size() * sizeof(T));
    const std::vector<T> before = c;
    T one;
    std::memset(&one, 0, sizeof one);
    reset();
    fn("N", "N", &bc.m, &bc.n, &one, a.data(), &bc.inca, b.data(), &bc.incb, &one, c.data(),
       &bc.ldc);
    EXPECT_EQ(g_calls, 1) << name << " position " << bc.position;
    EXPECT_EQ(g_name, name);
    EXPECT_EQ(g_pos, bc.position) << name;
    EXPECT_EQ(std::memcmp(c.data(), before.data(), c.size() * sizeof(T)), 0) << name;
  }
}

TEST(GemmVariantEntries, InnerDimensionOneChecks) {
  vec_checks<float>(nuo_blas_sgemm_vec, "SGEMM1");
  vec_checks<double>(nuo_blas_dgemm_vec_, "DGEMM1");
  vec_checks<nuo_complex8>(nuo_blas_cgemm_vec, "CGEMM1");
  vec_checks<nuo_complex16>(nuo_blas_zgemm_vec, "ZGEMM1");
}

// ld is argument 8 and ldd is argument 10. For operand A, ldd is held against m, for B against k:
// the row with b, T and ldd = 3 fails because k is 4.
struct PackBad {
  const char *id, *tr;
  nuo_int m, n, k, ld, ldd, position;
};
// Valid: m = 3, n = 2, k = 4. Left operand 3x4 stored 3x4 (N) or 4x3 (T);
// right operand 4x2 stored 4x2 (N) or 2x4 (T).
const PackBad kPackBad[] = {
    {"A", "N", -1, 2, 4, 3, 3, 3}, {"A", "N", 3, -1, 4, 3, 3, 4}, {"B", "N", 3, 2, -1, 4, 4, 5},
    {"A", "N", 3, 2, 4, 2, 3, 8},  {"A", "T", 3, 2, 4, 3, 3, 8},  {"B", "N", 3, 2, 4, 3, 4, 8},
    {"B", "T", 3, 2, 4, 1, 4, 8},  {"A", "N", 3, 2, 4, 3, 2, 10}, {"b", "T", 3, 2, 4, 2, 3, 10},
};

template <class T, class F>
void pack_checks(F fn, const char *name) {
  for (const PackBad &bc : kPackBad) {
    // Only real types come through here, so a fill of 7 can be checked element by element with
    // plain equality.
    std::vector<T> src(32), dest(32, T(7));
    const T one = 1;
    reset();
    fn(bc.id, bc.tr, &bc.m, &bc.n, &bc.k, &one, src.data(), &bc.ld, dest.data(), &bc.ldd);
    EXPECT_EQ(g_calls, 1) << name << " position " << bc.position;
    EXPECT_EQ(g_name, name);
    EXPECT_EQ(g_pos, bc.position) << name;
    for (T x : dest) EXPECT_EQ(x, T(7));
  }
}

TEST(GemmVariantEntries, PackChecksAndSizes) {
  pack_checks<double>(nuo_blas_dgemm_pack, "DGEMMP");
  pack_checks<float>(nuo_blas_sgemm_pack_, "SGEMMP");
  const nuo_int neg = -1, z = 0, one = 1;
  reset();
  // A negative dimension gives a size of 0, whereas zero dimensions still give a positive size, as
  // the last two checks show.
  EXPECT_EQ(nuo_blas_dgemm_pack_bytes("A", &neg, &z, &z), 0);
  EXPECT_EQ(nuo_blas_dgemm_pack_bytes("B", &z, &z, &neg), 0);
  EXPECT_EQ(nuo_blas_sgemm_pack_bytes_("B", &z, &neg, &z), 0);
  EXPECT_EQ(nuo_blas_dgemm_pack_bytes_("A", &one, &z, &one), 5017728);
  EXPECT_EQ(nuo_blas_sgemm_pack_bytes("A", &z, &z, &z), 4264064);
}

// Valid calls through the exports compute.
TEST(GemmVariantEntries, ValidCallsCompute) {
  const nuo_int n = 2, k = 1, ld = 2, one_i = 1;
  const double a[2] = {1, 2}, b[2] = {3, 4}, alpha = 1, beta = 0;
  // The NaN proves that beta = 0 overwrites C instead of scaling it, since 0 times NaN would stay
  // NaN. The product of column (1, 2) and row (3, 4) puts 3, 6 and 8 in the lower triangle.
  double c[4] = {-1, -1, -1, std::nan("")};
  nuo_blas_dgemm_tri_("L", "N", "N", &n, &k, &alpha, a, &ld, b, &one_i, &beta, c, &ld);
  EXPECT_EQ(c[0], 3);
  EXPECT_EQ(c[1], 6);
  EXPECT_EQ(c[2], -1);  // the upper triangle is not touched
  EXPECT_EQ(c[3], 8);
  // Left uninitialised because beta is 0, so the old contents must not enter the result.
  double d[4];
  nuo_blas_dgemm_vec("N", "N", &n, &n, &alpha, a, &one_i, b, &one_i, &beta, d, &ld);
  EXPECT_EQ(d[0], 3);
  EXPECT_EQ(d[3], 8);
  double p[4] = {0, 0, 0, 0};
  const nuo_int m = 2, kk = 2, ldd = 2;
  // By columns src is (1 3; 2 4). Transposed and doubled it is (2 4; 6 8), which p holds by
  // columns as 2, 6, 4, 8.
  const double src[4] = {1, 2, 3, 4}, two = 2;
  nuo_blas_dgemm_pack("A", "T", &m, &n, &kk, &two, src, &ld, p, &ldd);
  EXPECT_EQ(p[0], 2);
  EXPECT_EQ(p[1], 6);
  EXPECT_EQ(p[2], 4);
  EXPECT_EQ(p[3], 8);
}

}  // namespace
