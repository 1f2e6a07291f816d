/* Transform descriptor walk-through: create, configure, copy, commit, free. */
#include <stdio.h>

#include <nuo/nuo.h>

void example_dft(void) {
  nuo_dft_handle h = NULL, copy = NULL;
  const int64_t lengths[2] = {4, 8}; /* 4 rows of 8 contiguous values */
  nuo_dft_status st = nuo_dft_api_create_d_md(&h, NUO_DFT_COMPLEX, 2, lengths);
  printf("dft: create 4x8 complex double: %s\n", nuo_dft_api_status_text(st));
  if (!nuo_dft_api_error_class(st, NUO_DFT_CLASS_OK)) return;

  nuo_dft_api_set_value(h, NUO_DFT_BACKWARD_SCALE, 1.0 / 32.0);
  nuo_dft_api_set_value(h, NUO_DFT_PLACEMENT, NUO_DFT_NOT_INPLACE);
  nuo_dft_api_set_value(h, NUO_DFT_DESCRIPTOR_NAME, "demo");

  int64_t strides[3] = {0, 0, 0};
  double scale = 0.0;
  char name[11];
  nuo_dft_api_get_value(h, NUO_DFT_INPUT_STRIDES, strides);
  nuo_dft_api_get_value(h, NUO_DFT_BACKWARD_SCALE, &scale);
  nuo_dft_api_get_value(h, NUO_DFT_DESCRIPTOR_NAME, name);
  printf("dft: '%s' strides {%lld, %lld, %lld}, backward scale %g\n", name, (long long)strides[0],
         (long long)strides[1], (long long)strides[2], scale);

  st = nuo_dft_api_copy(h, &copy);
  printf("dft: copy: %s\n", nuo_dft_api_status_text(st));

  st = nuo_dft_api_commit(h);
  printf("dft: commit: status %lld (%s)\n", (long long)st, nuo_dft_api_status_text(st));

  nuo_dft_api_free(&copy);
  nuo_dft_api_free(&h);
  printf("dft: freed, handle %s\n", h == NULL ? "null" : "set");
}
