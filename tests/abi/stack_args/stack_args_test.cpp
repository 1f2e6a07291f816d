// Every exported Fortran-convention entry that takes option letters, called
// the way a C program commonly calls it: without the hidden letter lengths.
// The words above the return address then hold the caller's own data where a
// Fortran caller would have put the lengths; no entry may write there, nor
// change the stack arguments it was given. The table holds every exported
// entry with letters and more than five other arguments; with five or fewer
// the lengths travel in registers. Entries without letters have no hidden
// arguments: a caller passes every word they read.
//
// A small assembly shim lays out the register arguments and sixteen stack
// words (the entry's stack arguments, then guard words), calls the entry and
// copies the sixteen words back for comparison.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "nuo/nuo.h"

// Turns each table row into an argument list, calls the entry through both of its names and counts
// the stack words that differ afterwards. changed_words decodes the row's string, splits the
// values between regs and words, and compares words with a snapshot once stack_guard_call has
// copied the stack back over it. One test passes valid letters and expects no report; the other
// spoils the first letter and expects exactly one. Reports arrive through the xerbla defined here,
// which leaves them in two globals, so a test has to clear those before the call it wants to
// judge.
extern "C" void stack_guard_call(void (*fn)(), const uint64_t *regs, uint64_t *words);

// rdi, rsi, rdx, rcx, r8, r9 from regs[0..5]; words[0..15] copied to the
// sixteen stack words above the return address, and back after the call.
asm(R"(
  .text
  .globl stack_guard_call
  .type stack_guard_call, @function
stack_guard_call:
  push %rbx
  push %r12
  push %r13
  mov %rdi, %r12
  mov %rsi, %r13
  mov %rdx, %rbx
  sub $128, %rsp
  xor %ecx, %ecx
1:
  mov (%rbx,%rcx,8), %rax
  mov %rax, (%rsp,%rcx,8)
  inc %rcx
  cmp $16, %rcx
  jne 1b
  mov (%r13), %rdi
  mov 8(%r13), %rsi
  mov 16(%r13), %rdx
  mov 24(%r13), %rcx
  mov 32(%r13), %r8
  mov 40(%r13), %r9
  xor %eax, %eax
  call *%r12
  xor %ecx, %ecx
2:
  mov (%rsp,%rcx,8), %rax
  mov %rax, (%rbx,%rcx,8)
  inc %rcx
  cmp $16, %rcx
  jne 2b
  add $128, %rsp
  pop %r13
  pop %r12
  pop %rbx
  ret
  .size stack_guard_call, .-stack_guard_call
)");

namespace {

int xerbla_calls = 0;
nuo_int xerbla_position = 0;

}  // namespace

// The application's xerbla replaces the library's: it counts the reports.
extern "C" void xerbla(const char *, const nuo_int *info, int64_t) {
  ++xerbla_calls;
  // Keeps the position of the latest report only. The function then returns instead of ending the
  // program, so control can come back to the shim, which still has to copy the stack words out.
  xerbla_position = *info;
}

namespace {

using Entry = void (*)();
// Entries have many different signatures, so the table stores them as one pointer type. No C++
// code calls through that type; the shim lays out the real arguments before its indirect call.
#define E(f) reinterpret_cast<Entry>(&f)

// One character per explicit argument: an upper-case letter is that option
// letter; a digit points at that integer; 'a' points at the shared data
// buffer (scalars, arrays, outputs, reserved pointers); 'q' points at the
// boundary letters "DDDDDD"; 'w' and 'x' are the lengths 4 and 6 passed by
// value. Sizes are 1 and band widths 0, so every call is a valid small one.
struct Case {
  // More than a label for failures: the second test decides from this text which rows to skip.
  const char *name;
  Entry plain, underscore;
  // The characters follow the order of the entry's parameters, since position alone decides where
  // a value goes: the first six fill registers, the seventh goes to words[0]. dgemm's
  // "NN111aa1a1aa1" has 13 characters, so seven stack words are arguments and nine stay guards.
  const char *args;
};

// A row must match its entry's parameter list exactly. One character too few leaves a guard value
// where the entry expects an address. The longest strings have 17 characters, which takes 11 stack
// words and leaves five guards; for "NNF111aa1aa1aaa1a" the three letter lengths of a Fortran
// caller would fall on the first three of them.
const Case kCases[] = {
    {"cgbmv", E(cgbmv), E(cgbmv_), "N1100aa1a1aa1"},
    {"cgemm", E(cgemm), E(cgemm_), "NN111aa1a1aa1"},
    {"cgemv", E(cgemv), E(cgemv_), "N11aa1a1aa1"},
    {"chbmv", E(chbmv), E(chbmv_), "U10aa1a1aa1"},
    {"chemm", E(chemm), E(chemm_), "LU11aa1a1aa1"},
    {"chemv", E(chemv), E(chemv_), "U1aa1a1aa1"},
    {"cher", E(cher), E(cher_), "U1aa1a1"},
    {"cher2", E(cher2), E(cher2_), "U1aa1a1a1"},
    {"cher2k", E(cher2k), E(cher2k_), "UN11aa1a1aa1"},
    {"cherk", E(cherk), E(cherk_), "UN11aa1aa1"},
    {"chpmv", E(chpmv), E(chpmv_), "U1aaa1aa1"},
    {"chpr", E(chpr), E(chpr_), "U1aa1a"},
    {"chpr2", E(chpr2), E(chpr2_), "U1aa1a1a"},
    {"cspr", E(cspr), E(cspr_), "U1aa1a"},
    {"csymm", E(csymm), E(csymm_), "LU11aa1a1aa1"},
    {"csyr2k", E(csyr2k), E(csyr2k_), "UN11aa1a1aa1"},
    {"csyrk", E(csyrk), E(csyrk_), "UN11aa1aa1"},
    {"ctbmv", E(ctbmv), E(ctbmv_), "UNN10a1a1"},
    {"ctbsv", E(ctbsv), E(ctbsv_), "UNN10a1a1"},
    {"ctpmv", E(ctpmv), E(ctpmv_), "UNN1aa1"},
    {"ctpsv", E(ctpsv), E(ctpsv_), "UNN1aa1"},
    {"ctrmm", E(ctrmm), E(ctrmm_), "LUNN11aa1a1"},
    {"ctrmv", E(ctrmv), E(ctrmv_), "UNN1a1a1"},
    {"ctrsm", E(ctrsm), E(ctrsm_), "LUNN11aa1a1"},
    {"ctrsv", E(ctrsv), E(ctrsv_), "UNN1a1a1"},
    {"dgbmv", E(dgbmv), E(dgbmv_), "N1100aa1a1aa1"},
    {"dgemm", E(dgemm), E(dgemm_), "NN111aa1a1aa1"},
    {"dgemv", E(dgemv), E(dgemv_), "N11aa1a1aa1"},
    {"dsbmv", E(dsbmv), E(dsbmv_), "U10aa1a1aa1"},
    {"dspmv", E(dspmv), E(dspmv_), "U1aaa1aa1"},
    {"dspr", E(dspr), E(dspr_), "U1aa1a"},
    {"dspr2", E(dspr2), E(dspr2_), "U1aa1a1a"},
    {"dsymm", E(dsymm), E(dsymm_), "LU11aa1a1aa1"},
    {"dsymv", E(dsymv), E(dsymv_), "U1aa1a1aa1"},
    {"dsyr", E(dsyr), E(dsyr_), "U1aa1a1"},
    {"dsyr2", E(dsyr2), E(dsyr2_), "U1aa1a1a1"},
    {"dsyr2k", E(dsyr2k), E(dsyr2k_), "UN11aa1a1aa1"},
    {"dsyrk", E(dsyrk), E(dsyrk_), "UN11aa1aa1"},
    {"dtbmv", E(dtbmv), E(dtbmv_), "UNN10a1a1"},
    {"dtbsv", E(dtbsv), E(dtbsv_), "UNN10a1a1"},
    {"dtpmv", E(dtpmv), E(dtpmv_), "UNN1aa1"},
    {"dtpsv", E(dtpsv), E(dtpsv_), "UNN1aa1"},
    {"dtrmm", E(dtrmm), E(dtrmm_), "LUNN11aa1a1"},
    {"dtrmv", E(dtrmv), E(dtrmv_), "UNN1a1a1"},
    {"dtrsm", E(dtrsm), E(dtrsm_), "LUNN11aa1a1"},
    {"dtrsv", E(dtrsv), E(dtrsv_), "UNN1a1a1"},
    {"nuo_blas_cgemm_3real", E(nuo_blas_cgemm_3real), E(nuo_blas_cgemm_3real_), "NN111aa1a1aa1"},
    {"nuo_blas_cgemm_tri", E(nuo_blas_cgemm_tri), E(nuo_blas_cgemm_tri_), "UNN11aa1a1aa1"},
    {"nuo_blas_cgemm_vec", E(nuo_blas_cgemm_vec), E(nuo_blas_cgemm_vec_), "NN11aa1a1aa1"},
    {"nuo_blas_ctrmv_trap", E(nuo_blas_ctrmv_trap), E(nuo_blas_ctrmv_trap_), "UNN1a1a11a"},
    {"nuo_blas_dgemm_pack", E(nuo_blas_dgemm_pack), E(nuo_blas_dgemm_pack_), "AN111aa1a1"},
    {"nuo_blas_dgemm_rc", E(nuo_blas_dgemm_rc), E(nuo_blas_dgemm_rc_), "NN111aa1a1aa1"},
    {"nuo_blas_dgemm_tri", E(nuo_blas_dgemm_tri), E(nuo_blas_dgemm_tri_), "UNN11aa1a1aa1"},
    {"nuo_blas_dgemm_vec", E(nuo_blas_dgemm_vec), E(nuo_blas_dgemm_vec_), "NN11aa1a1aa1"},
    {"nuo_blas_dgemv_rc", E(nuo_blas_dgemv_rc), E(nuo_blas_dgemv_rc_), "N11aa1a1aa1"},
    {"nuo_blas_dsymv_cols", E(nuo_blas_dsymv_cols), E(nuo_blas_dsymv_cols_), "U111aa1a1a"},
    {"nuo_blas_dsyr2_ext", E(nuo_blas_dsyr2_ext), E(nuo_blas_dsyr2_ext_), "U1aa1a1a10"},
    {"nuo_blas_dsyr_ext", E(nuo_blas_dsyr_ext), E(nuo_blas_dsyr_ext_), "U1aa1a10"},
    {"nuo_blas_dtpmm", E(nuo_blas_dtpmm), E(nuo_blas_dtpmm_), "LUNN11aaa1"},
    {"nuo_blas_dtrmv_trap", E(nuo_blas_dtrmv_trap), E(nuo_blas_dtrmv_trap_), "UNN1a1a11a"},
    {"nuo_blas_gemm_bf16", E(nuo_blas_gemm_bf16), E(nuo_blas_gemm_bf16_), "NNa111aa1aa1aaa1"},
    {"nuo_blas_gemm_bf16_pack", E(nuo_blas_gemm_bf16_pack), E(nuo_blas_gemm_bf16_pack_), "AN111aa1a1"},
    {"nuo_blas_gemm_bf16_unbuffered", E(nuo_blas_gemm_bf16_unbuffered), E(nuo_blas_gemm_bf16_unbuffered_), "NN111aa1a1aa1"},
    {"nuo_blas_gemm_f16", E(nuo_blas_gemm_f16), E(nuo_blas_gemm_f16_), "NN111aa1a1aa1"},
    {"nuo_blas_gemm_f16_pack", E(nuo_blas_gemm_f16_pack), E(nuo_blas_gemm_f16_pack_), "AN111aa1a1"},
    {"nuo_blas_gemm_f16_unbuffered", E(nuo_blas_gemm_f16_unbuffered), E(nuo_blas_gemm_f16_unbuffered_), "NN111aa1a1aa1"},
    {"nuo_blas_gemm_i16", E(nuo_blas_gemm_i16), E(nuo_blas_gemm_i16_), "NNF111aa1aa1aaa1a"},
    {"nuo_blas_gemm_i8u8", E(nuo_blas_gemm_i8u8), E(nuo_blas_gemm_i8u8_), "NNF111aa1aa1aaa1a"},
    {"nuo_blas_gemv_bf16", E(nuo_blas_gemv_bf16), E(nuo_blas_gemv_bf16_), "N11aa1a1aa1"},
    {"nuo_blas_gemv_f16", E(nuo_blas_gemv_f16), E(nuo_blas_gemv_f16_), "N11aa1a1aa1"},
    {"nuo_blas_igemm16_pack_copy", E(nuo_blas_igemm16_pack_copy), E(nuo_blas_igemm16_pack_copy_), "AN111aa1a1"},
    {"nuo_blas_igemm8_pack_copy", E(nuo_blas_igemm8_pack_copy), E(nuo_blas_igemm8_pack_copy_), "AN111aa1a1"},
    {"nuo_blas_sgemm_pack", E(nuo_blas_sgemm_pack), E(nuo_blas_sgemm_pack_), "AN111aa1a1"},
    {"nuo_blas_sgemm_rc", E(nuo_blas_sgemm_rc), E(nuo_blas_sgemm_rc_), "NN111aa1a1aa1"},
    {"nuo_blas_sgemm_tri", E(nuo_blas_sgemm_tri), E(nuo_blas_sgemm_tri_), "UNN11aa1a1aa1"},
    {"nuo_blas_sgemm_vec", E(nuo_blas_sgemm_vec), E(nuo_blas_sgemm_vec_), "NN11aa1a1aa1"},
    {"nuo_blas_sgemv_rc", E(nuo_blas_sgemv_rc), E(nuo_blas_sgemv_rc_), "N11aa1a1aa1"},
    {"nuo_blas_ssymv_cols", E(nuo_blas_ssymv_cols), E(nuo_blas_ssymv_cols_), "U111aa1a1a"},
    {"nuo_blas_ssyr2_ext", E(nuo_blas_ssyr2_ext), E(nuo_blas_ssyr2_ext_), "U1aa1a1a10"},
    {"nuo_blas_ssyr_ext", E(nuo_blas_ssyr_ext), E(nuo_blas_ssyr_ext_), "U1aa1a10"},
    {"nuo_blas_stpmm", E(nuo_blas_stpmm), E(nuo_blas_stpmm_), "LUNN11aaa1"},
    {"nuo_blas_strmv_trap", E(nuo_blas_strmv_trap), E(nuo_blas_strmv_trap_), "UNN1a1a11a"},
    {"nuo_blas_zgemm_3real", E(nuo_blas_zgemm_3real), E(nuo_blas_zgemm_3real_), "NN111aa1a1aa1"},
    {"nuo_blas_zgemm_tri", E(nuo_blas_zgemm_tri), E(nuo_blas_zgemm_tri_), "UNN11aa1a1aa1"},
    {"nuo_blas_zgemm_vec", E(nuo_blas_zgemm_vec), E(nuo_blas_zgemm_vec_), "NN11aa1a1aa1"},
    {"nuo_blas_ztrmv_trap", E(nuo_blas_ztrmv_trap), E(nuo_blas_ztrmv_trap_), "UNN1a1a11a"},
    {"nuo_gemm_kernrec_gemm_c", E(nuo_gemm_kernrec_gemm_c), E(nuo_gemm_kernrec_gemm_c_), "NN111aa1a1aa1"},
    {"nuo_gemm_kernrec_gemm_d", E(nuo_gemm_kernrec_gemm_d), E(nuo_gemm_kernrec_gemm_d_), "NN111aa1a1aa1"},
    {"nuo_gemm_kernrec_gemm_s", E(nuo_gemm_kernrec_gemm_s), E(nuo_gemm_kernrec_gemm_s_), "NN111aa1a1aa1"},
    {"nuo_gemm_kernrec_gemm_z", E(nuo_gemm_kernrec_gemm_z), E(nuo_gemm_kernrec_gemm_z_), "NN111aa1a1aa1"},
    {"nuo_lapack_cgesvj2_small", E(nuo_lapack_cgesvj2_small), E(nuo_lapack_cgesvj2_small_), "NN11a1a1a11a1aaaa"},
    {"nuo_lapack_cgttrs_dd", E(nuo_lapack_cgttrs_dd), E(nuo_lapack_cgttrs_dd_), "N11aaaa1a"},
    {"nuo_lapack_dgesvd_jacobi_small_f77", E(nuo_lapack_dgesvd_jacobi_small_f77), E(nuo_lapack_dgesvd_jacobi_small_f77_), "NN11a1a1a11a1aaa"},
    {"nuo_lapack_dgttrs_dd", E(nuo_lapack_dgttrs_dd), E(nuo_lapack_dgttrs_dd_), "N11aaaa1a"},
    {"nuo_lapack_sgesvd_jacobi_small_f77", E(nuo_lapack_sgesvd_jacobi_small_f77), E(nuo_lapack_sgesvd_jacobi_small_f77_), "NN11a1a1a11a1aaa"},
    {"nuo_lapack_sgttrs_dd", E(nuo_lapack_sgttrs_dd), E(nuo_lapack_sgttrs_dd_), "N11aaaa1a"},
    {"nuo_lapack_zgesvd_jacobi_small_f77", E(nuo_lapack_zgesvd_jacobi_small_f77), E(nuo_lapack_zgesvd_jacobi_small_f77_), "NN11a1a1a11a1aaaa"},
    {"nuo_lapack_zgttrs_dd", E(nuo_lapack_zgttrs_dd), E(nuo_lapack_zgttrs_dd_), "N11aaaa1a"},
    {"nuo_pde_init_2d_d", E(nuo_pde_init_2d_d), E(nuo_pde_init_2d_d_), "aaaa11qaaaaw"},
    {"nuo_pde_init_2d_s", E(nuo_pde_init_2d_s), E(nuo_pde_init_2d_s_), "aaaa11qaaaaw"},
    {"nuo_pde_init_3d_d", E(nuo_pde_init_3d_d), E(nuo_pde_init_3d_d_), "aaaaaa111qaaaax"},
    {"nuo_pde_init_3d_s", E(nuo_pde_init_3d_s), E(nuo_pde_init_3d_s_), "aaaaaa111qaaaax"},
    {"nuo_pde_init_3d_s_fixlen", E(nuo_pde_init_3d_s_fixlen), E(nuo_pde_init_3d_s_fixlen_), "aaaaaa111qaaaa"},
    {"sgbmv", E(sgbmv), E(sgbmv_), "N1100aa1a1aa1"},
    {"sgemm", E(sgemm), E(sgemm_), "NN111aa1a1aa1"},
    {"sgemv", E(sgemv), E(sgemv_), "N11aa1a1aa1"},
    {"ssbmv", E(ssbmv), E(ssbmv_), "U10aa1a1aa1"},
    {"sspmv", E(sspmv), E(sspmv_), "U1aaa1aa1"},
    {"sspr", E(sspr), E(sspr_), "U1aa1a"},
    {"sspr2", E(sspr2), E(sspr2_), "U1aa1a1a"},
    {"ssymm", E(ssymm), E(ssymm_), "LU11aa1a1aa1"},
    {"ssymv", E(ssymv), E(ssymv_), "U1aa1a1aa1"},
    {"ssyr", E(ssyr), E(ssyr_), "U1aa1a1"},
    {"ssyr2", E(ssyr2), E(ssyr2_), "U1aa1a1a1"},
    {"ssyr2k", E(ssyr2k), E(ssyr2k_), "UN11aa1a1aa1"},
    {"ssyrk", E(ssyrk), E(ssyrk_), "UN11aa1aa1"},
    {"stbmv", E(stbmv), E(stbmv_), "UNN10a1a1"},
    {"stbsv", E(stbsv), E(stbsv_), "UNN10a1a1"},
    {"stpmv", E(stpmv), E(stpmv_), "UNN1aa1"},
    {"stpsv", E(stpsv), E(stpsv_), "UNN1aa1"},
    {"strmm", E(strmm), E(strmm_), "LUNN11aa1a1"},
    {"strmv", E(strmv), E(strmv_), "UNN1a1a1"},
    {"strsm", E(strsm), E(strsm_), "LUNN11aa1a1"},
    {"strsv", E(strsv), E(strsv_), "UNN1a1a1"},
    {"zgbmv", E(zgbmv), E(zgbmv_), "N1100aa1a1aa1"},
    {"zgemm", E(zgemm), E(zgemm_), "NN111aa1a1aa1"},
    {"zgemv", E(zgemv), E(zgemv_), "N11aa1a1aa1"},
    {"zhbmv", E(zhbmv), E(zhbmv_), "U10aa1a1aa1"},
    {"zhemm", E(zhemm), E(zhemm_), "LU11aa1a1aa1"},
    {"zhemv", E(zhemv), E(zhemv_), "U1aa1a1aa1"},
    {"zher", E(zher), E(zher_), "U1aa1a1"},
    {"zher2", E(zher2), E(zher2_), "U1aa1a1a1"},
    {"zher2k", E(zher2k), E(zher2k_), "UN11aa1a1aa1"},
    {"zherk", E(zherk), E(zherk_), "UN11aa1aa1"},
    {"zhpmv", E(zhpmv), E(zhpmv_), "U1aaa1aa1"},
    {"zhpr", E(zhpr), E(zhpr_), "U1aa1a"},
    {"zhpr2", E(zhpr2), E(zhpr2_), "U1aa1a1a"},
    {"zsymm", E(zsymm), E(zsymm_), "LU11aa1a1aa1"},
    {"zsyr2k", E(zsyr2k), E(zsyr2k_), "UN11aa1a1aa1"},
    {"zsyrk", E(zsyrk), E(zsyrk_), "UN11aa1aa1"},
    {"ztbmv", E(ztbmv), E(ztbmv_), "UNN10a1a1"},
    {"ztbsv", E(ztbsv), E(ztbsv_), "UNN10a1a1"},
    {"ztpmv", E(ztpmv), E(ztpmv_), "UNN1aa1"},
    {"ztpsv", E(ztpsv), E(ztpsv_), "UNN1aa1"},
    {"ztrmm", E(ztrmm), E(ztrmm_), "LUNN11aa1a1"},
    {"ztrmv", E(ztrmv), E(ztrmv_), "UNN1a1a1"},
    {"ztrsm", E(ztrsm), E(ztrsm_), "LUNN11aa1a1"},
    {"ztrsv", E(ztrsv), E(ztrsv_), "UNN1a1a1"},
    // LAPACK-level entries with letters.
    {"sgetrs", E(sgetrs), E(sgetrs_), "N11a11a1a"},
    {"dgetrs", E(dgetrs), E(dgetrs_), "N11a11a1a"},
    {"cgetrs", E(cgetrs), E(cgetrs_), "N11a11a1a"},
    {"zgetrs", E(zgetrs), E(zgetrs_), "N11a11a1a"},
    {"slange", E(slange), E(slange_), "M11a1a"},
    {"dlange", E(dlange), E(dlange_), "M11a1a"},
    {"clange", E(clange), E(clange_), "M11a1a"},
    {"zlange", E(zlange), E(zlange_), "M11a1a"},
    {"slansy", E(slansy), E(slansy_), "MU1a1a"},
    {"dlansy", E(dlansy), E(dlansy_), "MU1a1a"},
    {"clansy", E(clansy), E(clansy_), "MU1a1a"},
    {"zlansy", E(zlansy), E(zlansy_), "MU1a1a"},
    {"clanhe", E(clanhe), E(clanhe_), "MU1a1a"},
    {"zlanhe", E(zlanhe), E(zlanhe_), "MU1a1a"},
    {"ssytf2", E(ssytf2), E(ssytf2_), "U1a1aa"},
    {"dsytf2", E(dsytf2), E(dsytf2_), "U1a1aa"},
    {"slascl", E(slascl), E(slascl_), "G00aa11a1a"},
    {"dlascl", E(dlascl), E(dlascl_), "G00aa11a1a"},
    {"slacpy", E(slacpy), E(slacpy_), "U11a1a1"},
    {"dlacpy", E(dlacpy), E(dlacpy_), "U11a1a1"},
    {"slasr", E(slasr), E(slasr_), "LVF11aaa1"},
    {"dlasr", E(dlasr), E(dlasr_), "LVF11aaa1"},
    {"clasr", E(clasr), E(clasr_), "LVF11aaa1"},
    {"zlasr", E(zlasr), E(zlasr_), "LVF11aaa1"},
    {"dlarfx", E(dlarfx), E(dlarfx_), "L11aaa1a"},
    {"clarfx", E(clarfx), E(clarfx_), "L11aaa1a"},
    // Nonsymmetric eigenvalue driver.
    {"dgeev", E(dgeev), E(dgeev_), "NN1a1aaa1a1a4a"},
};

// Tied to the assembly, which has the count 16 and the size 128 = 16 * 8 written out. The size
// also keeps the stack aligned: return address 8, three pushes 24 and 128 make 160, a multiple of
// 16, as the ABI requires at a call. An odd number of words would break that.
constexpr int kWords = 16;
// The slot index is added to this, so every guard differs and a value moved from one slot to
// another still shows. Both 32-bit halves are nonzero, so a 32-bit zero stored over either one
// shows as well.
constexpr uint64_t kGuard = 0x5eed0000c0de0000u;

// Builds the arguments of c with `first` replacing its first letter (when
// nonzero), calls fn through the shim and returns the number of the sixteen
// stack words the call changed.
int changed_words(Entry fn, const Case &c, char first, std::vector<uint64_t> &data) {
  // Every '1' in a string passes the same address, so a size and a leading dimension share one
  // object. This relies on entries only reading their integer inputs; an output such as info has
  // to be written as 'a'.
  static const nuo_int ints[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  static char letters[26][2];
  static const char bc[] = "DDDDDD";
  // A buffer of its own, because letters are shared: with "NN111aa1a1aa1" and '?', overwriting the
  // stored N would spoil the second argument along with the first.
  static char bad[2];
  for (int i = 0; i < 26; ++i) letters[i][0] = static_cast<char>('A' + i);
  bad[0] = first;
  // The value must not be zero, because the triangular solves divide by diagonal elements. Read as
  // a double, the pattern is about 2^-7 = 0.0078.
  const uint64_t float_ones = 0x3f8000003f800000u;  // 1.0f pairs; a small double
  // Earlier calls write results into this buffer, so it is refilled before each one. All 'a'
  // arguments overlap here, inputs with outputs, so numerical results mean nothing and the tests
  // do not look at them.
  for (auto &w : data) w = float_ones;
  std::vector<uint64_t> all;
  for (const char *p = c.args; *p; ++p) {
    const char k = *p;
    uint64_t v;
    if (k >= 'A' && k <= 'Z') {
      // The replacement applies to the first character only, and only if that is an upper-case
      // letter. A string that starts with 'a', such as "aaaa11qaaaaw", ignores first without
      // notice.
      v = reinterpret_cast<uintptr_t>(first != 0 && p == c.args ? bad : letters[k - 'A']);
    } else if (k >= '0' && k <= '9') {
      v = reinterpret_cast<uintptr_t>(&ints[k - '0']);
    } else if (k == 'a') {
      v = reinterpret_cast<uintptr_t>(data.data());
    } else if (k == 'q') {
      v = reinterpret_cast<uintptr_t>(bc);
    } else {
      // These go by value, unlike the pointers above. Any character not handled earlier also ends
      // here and passes 6, so a mistyped one reaches the entry as a bad address.
      v = k == 'w' ? 4 : 6;
    }
    all.push_back(v);
  }
  uint64_t regs[6] = {0, 0, 0, 0, 0, 0};
  uint64_t words[kWords], before[kWords];
  for (int i = 0; i < kWords; ++i) words[i] = kGuard + static_cast<uint64_t>(i);
  // Follows the x86-64 System V order: index 5 is the last register, index 6 goes to words[0] and
  // index 12 to words[6]. The arguments overwrite the leading guards, so the remaining guards
  // begin right after the last argument. A string can have at most 22 characters (6 + 16), and
  // needs fewer for a guard to remain.
  for (size_t i = 0; i < all.size(); ++i) {
    if (i < 6) {
      regs[i] = all[i];
    } else {
      words[i - 6] = all[i];
    }
  }
  // Taken after the arguments are in place, so a change to an argument counts just like a change
  // to a guard.
  std::memcpy(before, words, sizeof words);
  stack_guard_call(fn, regs, words);
  int changed = 0;
  // Each differing word adds one, however many of its bytes changed. The comparison is by value,
  // so a store that puts back the same bits is not seen.
  for (int i = 0; i < kWords; ++i) changed += words[i] != before[i];
  return changed;
}

// The xerbla check supports the stack check: an entry that rejected its arguments could return
// early, and an unchanged stack would then say nothing about its normal path.
TEST(StackArguments, NoEntryWritesTheCallersArgumentArea) {
  std::vector<uint64_t> data(8192);
  for (const Case &c : kCases) {
    for (Entry fn : {c.plain, c.underscore}) {
      xerbla_calls = 0;
      // EXPECT keeps the loop going, so one run lists all failing rows. The message gives the
      // row's name, not which of its two symbols failed.
      EXPECT_EQ(changed_words(fn, c, 0, data), 0) << c.name;
      EXPECT_EQ(xerbla_calls, 0) << c.name;
    }
  }
}

// The standard routines check their first letter: the report path leaves the
// argument area alone too.
TEST(StackArguments, ReportedCallsLeaveTheArgumentAreaAlone) {
  std::vector<uint64_t> data(8192);
  for (const Case &c : kCases) {
    // Drops the library's own entries by prefix. Among them are the rows whose strings start with
    // 'a', where '?' would replace nothing.
    if (std::strncmp(c.name, "nuo_", 4) == 0) continue;
    // The norms, the reflector application and the copy check nothing.
    if (std::strstr(c.name, "lan") != nullptr || std::strstr(c.name, "larfx") != nullptr ||
        std::strstr(c.name, "lacpy") != nullptr) continue;
    for (Entry fn : {c.plain, c.underscore}) {
      xerbla_calls = 0;
      // Argument positions start at 1, so clearing to 0 keeps a 1 left by the previous call from
      // satisfying the check below when this call reports nothing.
      xerbla_position = 0;
      EXPECT_EQ(changed_words(fn, c, '?', data), 0) << c.name;
      EXPECT_EQ(xerbla_calls, 1) << c.name;
      // Each row that gets this far starts with a letter, so the replaced argument is number 1.
      EXPECT_EQ(xerbla_position, 1) << c.name;
    }
  }
}

}  // namespace
