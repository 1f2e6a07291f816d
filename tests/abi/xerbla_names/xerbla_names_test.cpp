// Bad-argument reports carry the routine name as a Fortran string of six
// characters, blank-padded, exactly as the standard callers pass it: an
// application's reporter that reads six bytes must see "DGEMM ", never the
// terminating zero of a five-letter name. This program defines its own
// xerbla_ (the Fortran-convention name the library reports through) and calls
// every exported checked entry with a bad first argument.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>

#include "nuo/nuo.h"

namespace {
std::string g_six;
int64_t g_len = 0;
nuo_int g_pos = 0;
int g_calls = 0;

// Arguments for a call whose first argument is bad: every option letter is
// "X" and every integer is -1 (so routines without an option letter fail on
// their first dimension); arrays point at zeroed storage that is never read.
alignas(64) double g_storage[256];
const nuo_int kMinusOne = -1;

template <class A>
A bad_arg() {
  if constexpr (std::is_same_v<A, const char *>) {
    return "X";
  } else if constexpr (std::is_same_v<A, const nuo_int *>) {
    return &kMinusOne;
  } else if constexpr (std::is_pointer_v<A>) {
    return reinterpret_cast<A>(g_storage);
  } else {
    return A{1};  // hidden string lengths
  }
}

template <class... A>
void call_bad(void (*fn)(A...)) {
  fn(bad_arg<A>()...);
}

struct Entry {
  const char *six;  // the name as the reporter must read it
  void (*call)();
  nuo_int position = 1;  // entries without an option letter fail on a count
};

#define NUO_ENTRY(name, SIX) {SIX, [] { call_bad(&name); }}, {SIX, [] { call_bad(&name##_); }}
#define NUO_ENTRY_AT(name, SIX, POS) \
  {SIX, [] { call_bad(&name); }, POS}, {SIX, [] { call_bad(&name##_); }, POS}

const Entry kEntries[] = {
    NUO_ENTRY(sgemv, "SGEMV "), NUO_ENTRY(dgemv, "DGEMV "), NUO_ENTRY(cgemv, "CGEMV "),
    NUO_ENTRY(zgemv, "ZGEMV "), NUO_ENTRY(ssymv, "SSYMV "), NUO_ENTRY(dsymv, "DSYMV "),
    NUO_ENTRY(chemv, "CHEMV "), NUO_ENTRY(zhemv, "ZHEMV "), NUO_ENTRY(ssyr, "SSYR  "),
    NUO_ENTRY(dsyr, "DSYR  "),  NUO_ENTRY(cher, "CHER  "),  NUO_ENTRY(zher, "ZHER  "),
    NUO_ENTRY(ssyr2, "SSYR2 "), NUO_ENTRY(dsyr2, "DSYR2 "), NUO_ENTRY(cher2, "CHER2 "),
    NUO_ENTRY(zher2, "ZHER2 "), NUO_ENTRY(sger, "SGER  "),  NUO_ENTRY(dger, "DGER  "),
    NUO_ENTRY(cgeru, "CGERU "), NUO_ENTRY(cgerc, "CGERC "), NUO_ENTRY(zgeru, "ZGERU "),
    NUO_ENTRY(zgerc, "ZGERC "), NUO_ENTRY(strmv, "STRMV "), NUO_ENTRY(dtrmv, "DTRMV "),
    NUO_ENTRY(ctrmv, "CTRMV "), NUO_ENTRY(ztrmv, "ZTRMV "), NUO_ENTRY(strsv, "STRSV "),
    NUO_ENTRY(dtrsv, "DTRSV "), NUO_ENTRY(ctrsv, "CTRSV "), NUO_ENTRY(ztrsv, "ZTRSV "),
    NUO_ENTRY(sgemm, "SGEMM "), NUO_ENTRY(dgemm, "DGEMM "), NUO_ENTRY(cgemm, "CGEMM "),
    NUO_ENTRY(zgemm, "ZGEMM "), NUO_ENTRY(ctrmm, "CTRMM "), NUO_ENTRY(ztrmm, "ZTRMM "),
    NUO_ENTRY(ctrsm, "CTRSM "), NUO_ENTRY(ztrsm, "ZTRSM "), NUO_ENTRY(dtrmm, "DTRMM "),
    NUO_ENTRY(strmm, "STRMM "), NUO_ENTRY(dtrsm, "DTRSM "), NUO_ENTRY(strsm, "STRSM "),
    NUO_ENTRY(nuo_blas_stpmm, "STPMM "), NUO_ENTRY(nuo_blas_dtpmm, "DTPMM "),
    NUO_ENTRY(ssyrk, "SSYRK "), NUO_ENTRY(dsyrk, "DSYRK "),
    NUO_ENTRY(csyrk, "CSYRK "), NUO_ENTRY(zsyrk, "ZSYRK "), NUO_ENTRY(cherk, "CHERK "),
    NUO_ENTRY(zherk, "ZHERK "), NUO_ENTRY(ssymm, "SSYMM "), NUO_ENTRY(dsymm, "DSYMM "),
    NUO_ENTRY(csymm, "CSYMM "), NUO_ENTRY(zsymm, "ZSYMM "), NUO_ENTRY(chemm, "CHEMM "),
    NUO_ENTRY(zhemm, "ZHEMM "), NUO_ENTRY(ssyr2k, "SSYR2K"), NUO_ENTRY(dsyr2k, "DSYR2K"),
    NUO_ENTRY(csyr2k, "CSYR2K"), NUO_ENTRY(zsyr2k, "ZSYR2K"), NUO_ENTRY(cher2k, "CHER2K"),
    NUO_ENTRY(zher2k, "ZHER2K"),
    NUO_ENTRY(nuo_blas_sgemm_tri, "SGEMMT"), NUO_ENTRY(nuo_blas_dgemm_tri, "DGEMMT"),
    NUO_ENTRY(nuo_blas_cgemm_tri, "CGEMMT"), NUO_ENTRY(nuo_blas_zgemm_tri, "ZGEMMT"),
    NUO_ENTRY(nuo_blas_cgemm_3real, "CGEMM3"), NUO_ENTRY(nuo_blas_zgemm_3real, "ZGEMM3"),
    NUO_ENTRY_AT(nuo_blas_sgemm_vec, "SGEMM1", 3), NUO_ENTRY_AT(nuo_blas_dgemm_vec, "DGEMM1", 3),
    NUO_ENTRY_AT(nuo_blas_cgemm_vec, "CGEMM1", 3), NUO_ENTRY_AT(nuo_blas_zgemm_vec, "ZGEMM1", 3),
    NUO_ENTRY_AT(nuo_blas_sgemm_pack, "SGEMMP", 3), NUO_ENTRY_AT(nuo_blas_dgemm_pack, "DGEMMP", 3),
    NUO_ENTRY(nuo_blas_gemm_i16, "IGEM16"), NUO_ENTRY(nuo_blas_gemm_i8u8, "IGEMM8"),
    NUO_ENTRY_AT(nuo_blas_igemv8, "IGEMV8", 3),
    // LAPACK-level: the complex symmetric packed update and the LU solves.
    NUO_ENTRY(cspr, "CSPR  "), NUO_ENTRY(sgetrs, "SGETRS"), NUO_ENTRY(dgetrs, "DGETRS"),
    NUO_ENTRY(cgetrs, "CGETRS"), NUO_ENTRY(zgetrs, "ZGETRS"),
    // Unblocked Cholesky and symmetric indefinite factorisations.
    NUO_ENTRY(spotf2, "SPOTF2"), NUO_ENTRY(dpotf2, "DPOTF2"), NUO_ENTRY(cpotf2, "CPOTF2"),
    NUO_ENTRY(zpotf2, "ZPOTF2"), NUO_ENTRY(ssytf2, "SSYTF2"), NUO_ENTRY(dsytf2, "DSYTF2"),
    // Plane rotations applied to a matrix.
    NUO_ENTRY(slasr, "SLASR "), NUO_ENTRY(dlasr, "DLASR "), NUO_ENTRY(clasr, "CLASR "),
    NUO_ENTRY(zlasr, "ZLASR "),
    // Divide-and-conquer SVD merge step (its second check chain reports k) and
    // the matrix scaling.
    NUO_ENTRY_AT(dlasd3, "DLASD3", 4), NUO_ENTRY_AT(slasd3, "SLASD3", 4),
    NUO_ENTRY(dlascl, "DLASCL"), NUO_ENTRY(slascl, "SLASCL"),
    // Nonsymmetric eigenvalue driver.
    NUO_ENTRY(dgeev, "DGEEV "),
};

}  // namespace

// Reads exactly six bytes of the name, as a reporter written for the standard
// callers does.
extern "C" void xerbla_(const char *srname, const nuo_int *info, int64_t len) {
  g_six.assign(srname, 6);
  g_len = len;
  g_pos = *info;
  ++g_calls;
}

TEST(XerblaNames, EveryCheckedEntryReportsItsNameBlankPaddedToSix) {
  for (const Entry &e : kEntries) {
    g_six.clear();
    g_len = 0;
    g_pos = 0;
    g_calls = 0;
    e.call();
    EXPECT_EQ(g_calls, 1) << e.six;
    EXPECT_EQ(g_six, e.six);
    EXPECT_EQ(g_len, 6) << e.six;
    EXPECT_EQ(g_pos, e.position) << e.six;
  }
}
