/* Calls the installed library as an application would. */
#include <stdio.h>

#include <nuo/nuo.h>

int main(void) {
  const double eps = dlamch("E", 1);
  if (eps != 0x1p-53 || lsame_("q", "Q", 1, 1) != 1) {
    printf("unexpected results\n");
    return 1;
  }
  printf("installed nuo works: eps = %g\n", eps);
  return 0;
}
