// The convolution and correlation task record and the routine table of the
// execution dispatcher. Internal header: not installed.
#pragma once

#include <cstdint>

#include "conv/conv.h"
#include "nuo/nuo_conv.h"

struct nuo_cc_task {
  int32_t status;  // 0 good, else the code of the last failed execution
  int32_t kind;    // 1 convolution, 2 correlation
  int32_t flag;
  int32_t mode;  // 1 direct
  int32_t extra_param;
  int32_t *start;       // start_buf once set, else null
  int32_t *decimation;  // decimation_buf once set, else null
  int32_t domain;       // 2 complex
  int32_t precision;    // 1 single
  int32_t internal_precision;
  int32_t dims;
  int32_t *xshape, *yshape, *zshape;
  int32_t *xstride;  // xstride_buf when given at creation, else null
  const void *x;
  int32_t start_buf[7], decimation_buf[7], xshape_buf[7], yshape_buf[7], zshape_buf[7], xstride_buf[7];
  int32_t committed;
  void *private_block;
  int32_t (*release_private)(nuo_cc_task *task);
  int32_t (*copy_private)(nuo_cc_task *copy, void **block);
};

// Routines the dispatcher calls: 12 transform, 12 direct (two to seven
// dimensions), 26 one-dimensional. Tests replace entries to see the routing.
using nuo_cc_nd_fn = int32_t (*)(int32_t, const void *, const int32_t *, const int32_t *, const void *,
                                 const int32_t *, const int32_t *, void *, const int32_t *, const int32_t *,
                                 const int32_t *, const int32_t *);
using nuo_cc_1d_fn = int32_t (*)(const void *, int32_t, const void *, int32_t, void *, int32_t, int32_t,
                                 int32_t, int32_t, int32_t, int32_t);
using nuo_cc_1d_nodec_fn = int32_t (*)(const void *, int32_t, const void *, int32_t, void *, int32_t,
                                       int32_t, int32_t, int32_t, int32_t);

// Index of a data group: d, sd, s, z, cz, c.
enum : int32_t { NUO_CC_GROUP_D, NUO_CC_GROUP_SD, NUO_CC_GROUP_S, NUO_CC_GROUP_Z, NUO_CC_GROUP_CZ, NUO_CC_GROUP_C };

struct nuo_cc_routines {
  nuo_cc_nd_fn fft[6][2];     // [group][0 correlation, 1 convolution]
  nuo_cc_nd_fn direct[6][2];
  nuo_cc_1d_fn full1d[6][2];  // through the full linear convolution
  nuo_cc_1d_fn direct1d[6][2];
  nuo_cc_1d_nodec_fn direct1d_s_nodec[2];
};

// The table the dispatcher reads; tests may overwrite its entries and put
// the library's own back with nuo_cc_routines_default().
nuo_cc_routines *nuo_cc_routine_table();
const nuo_cc_routines &nuo_cc_routines_default();
