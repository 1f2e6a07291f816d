/* Transform descriptor walk-through: create, configure, copy, commit, free,
   then a small signal transformed forward and back. */
#include <math.h>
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

  /* Eight samples of cos(2 pi k / 8) + 0.5: the forward transform puts 4 in
     bins 1 and 7 and the mean (times 8) in bin 0; the backward transform with
     scale 1/8 gives the signal back. */
  double signal[16];
  for (int k = 0; k < 8; ++k) {
    signal[2 * k] = cos(2.0 * 3.14159265358979323846 * k / 8.0) + 0.5;
    signal[2 * k + 1] = 0.0;
  }
  st = nuo_dft_api_create_d_1d(&h, NUO_DFT_COMPLEX, 8);
  if (st == 0) nuo_dft_api_set_value(h, NUO_DFT_BACKWARD_SCALE, 1.0 / 8.0);
  if (st == 0) st = nuo_dft_api_commit(h);
  if (st == 0) st = nuo_dft_api_compute_forward(h, signal);
  printf("dft: forward transform of 8 samples: %s\n", nuo_dft_api_status_text(st));
  for (int k = 0; k < 8 && st == 0; ++k)
    printf("dft:   bin %d: %+.3f %+.3fi\n", k, signal[2 * k] + 0.0, signal[2 * k + 1] + 0.0);
  if (st == 0) st = nuo_dft_api_compute_backward(h, signal);
  if (st == 0) printf("dft: back again: %+.3f %+.3f %+.3f ...\n", signal[0], signal[2], signal[4]);
  nuo_dft_api_free(&h);
}
