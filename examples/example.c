/* An application's view of the library: it includes the public header, links
   libnuo and prints what the calls computed. */
#include <stdio.h>

#include <nuo/nuo.h>

/* Runs the library's example programs one after another from a single main. The examples are
   declared here by hand, so a new one needs both a declaration and a call in main. They take no
   arguments and return nothing, so main cannot see a failure inside them and returns 0. */
void example_dft(void);
void example_level1(void);
void example_level2(void);
void example_level2_tri(void);
void example_level2_band(void);
void example_gemm(void);
void example_blas_ext(void);
void example_sparse(void);
void example_level3_tri(void);
void example_lapack(void);
void example_matcopy(void);
void example_tt(void);
void example_conv(void);
void example_xblas(void);
void example_pde(void);
void example_interleaved(void);
void example_blas_int(void);
void example_interleaved_lu(void);

int main(void) {
  printf("nuo example\n");
  /* The trailing 1 is the length of the character argument. */
  printf("double precision eps = %.17g, safe minimum = %.17g\n", dlamch("E", 1), dlamch("S", 1));
  printf("lsame('n', 'N') = %lld\n", (long long)lsame("n", "N", 1, 1));
  example_dft();
  example_level1();
  example_level2();
  example_level2_tri();
  example_level2_band();
  example_gemm();
  example_blas_ext();
  example_sparse();
  example_level3_tri();
  example_lapack();
  example_matcopy();
  example_tt();
  example_conv();
  example_xblas();
  example_pde();
  example_interleaved();
  example_blas_int();
  example_interleaved_lu();
  return 0;
}
