/* Convolution and correlation tasks: create a task for one problem (kind,
   method, real or complex data, data and computing precision, one to seven
   dimensions with the lengths of x, y and z), set further parameters by id,
   commit, execute any number of times, copy and delete.

   Arrays hold one 32-bit entry per dimension, dimension 0 varying fastest.
   Strides count elements (a complex value is one element); in a dimension of
   n elements with stride s, element i lies s*i elements after the data
   pointer for s >= 0 and |s|*(n-1-i) after it for s < 0.
   Correlation: z(j) = sum_k x(k) * y(k + start + j*dec), start from 1-nx to ny-1.
   Convolution: z(j) = sum_k x(k) * y(start + j*dec - k), start from 0 to nx+ny-2.
   Complex products are plain: neither operand is conjugated. */
#ifndef NUO_CONV_H
#define NUO_CONV_H

#include <stdint.h>

#include "nuo_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct nuo_cc_task nuo_cc_task;

/* Kinds, methods, domains and precisions of the creation arguments. */
enum {
  NUO_CC_KIND_CONVOLUTION = 1,
  NUO_CC_KIND_CORRELATION = 2,
  NUO_CC_MODE_DIRECT = 1,     /* direct summation */
  NUO_CC_MODE_TRANSFORM = 2,  /* any other value: through Fourier transforms */
  NUO_CC_DOMAIN_REAL = 1,
  NUO_CC_DOMAIN_COMPLEX = 2,
  NUO_CC_PRECISION_SINGLE = 1,
  NUO_CC_PRECISION_DOUBLE = 2
};

/* Parameter ids of nuo_cc_set_value. Setting any of them leaves the task
   uncommitted. The value array holds one entry, or dims entries for the
   start and the decimation. */
enum {
  NUO_CC_PARAM_MODE = 1,               /* method */
  NUO_CC_PARAM_INTERNAL_PRECISION = 2, /* precision of the computation */
  NUO_CC_PARAM_EXTRA = 3,              /* a free word kept with the task */
  NUO_CC_PARAM_START = 4,              /* first output index per dimension */
  NUO_CC_PARAM_DECIMATION = 5,         /* step between output indices */
  NUO_CC_PARAM_KIND = 6,               /* fixed at creation: refused, -2212 */
  NUO_CC_PARAM_DOMAIN = 7,             /* fixed at creation: refused */
  NUO_CC_PARAM_PRECISION = 8,          /* fixed at creation: refused */
  NUO_CC_PARAM_DIMS = 9,               /* fixed at creation: refused */
  NUO_CC_PARAM_XSHAPE = 10,            /* fixed at creation: refused */
  NUO_CC_PARAM_YSHAPE = 11,            /* fixed at creation: refused */
  NUO_CC_PARAM_ZSHAPE = 12,            /* fixed at creation: refused */
  NUO_CC_PARAM_XSTRIDE = 13,           /* fixed at creation: refused */
  NUO_CC_PARAM_FLAG = 14,              /* fixed at creation: refused */
  NUO_CC_PARAM_THREADS = 15,           /* accepted and ignored: the library chooses */
  NUO_CC_PARAM_RESERVED_16 = 16,       /* 16 to 19: not parameters, -2211 */
  NUO_CC_PARAM_RESERVED_17 = 17,
  NUO_CC_PARAM_RESERVED_18 = 18,
  NUO_CC_PARAM_RESERVED_19 = 19,
  NUO_CC_PARAM_COUNT = 19
};

/* Status codes. */
enum {
  NUO_CC_STATUS_OK = 0,
  NUO_CC_STATUS_NULL_POINTER = -5,
  NUO_CC_STATUS_NO_TASK_MEMORY = -4,
  NUO_CC_STATUS_DOUBLE_DATA_SINGLE_COMPUTE = -2000, /* one dimension, double data, single computation */
  NUO_CC_STATUS_NO_WORK_MEMORY = -2001,
  NUO_CC_STATUS_BAD_ID = -2211,
  NUO_CC_STATUS_FIXED_PARAMETER = -2212,
  NUO_CC_STATUS_COPY_PRIVATE_FAILED = -2230,
  NUO_CC_STATUS_RELEASE_PRIVATE_FAILED = -2240,
  NUO_CC_STATUS_BAD_DIMS = -2301,
  NUO_CC_STATUS_BAD_START = -2302,
  NUO_CC_STATUS_BAD_DECIMATION = -2303,
  NUO_CC_STATUS_BAD_XSHAPE = -2311, /* also: the default x strides do not fit 32 bits */
  NUO_CC_STATUS_BAD_YSHAPE = -2312, /* also: the default y strides do not fit 32 bits */
  NUO_CC_STATUS_BAD_ZSHAPE = -2313, /* also: the default z strides do not fit 32 bits */
  NUO_CC_STATUS_BAD_ZSTRIDE = -2323,
  NUO_CC_STATUS_NULL_X = -2331,
  NUO_CC_STATUS_NULL_Y = -2332,
  NUO_CC_STATUS_NULL_Z = -2333,
  NUO_CC_STATUS_TRANSFORM_FAILED = -2800
};

/* Creation: the arrays are copied (at most seven entries); x and xstride are
   kept for nuo_cc_exec_stored_x (x by pointer, not copied). */
int32_t nuo_cc_new_task(nuo_cc_task **out, int32_t kind, int32_t flag, int32_t mode, int32_t domain,
                        int32_t precision, int32_t dims, const int32_t *xshape, const int32_t *yshape,
                        const int32_t *zshape, const void *x, const int32_t *xstride);
int32_t nuo_cc_new_task_without_x(nuo_cc_task **out, int32_t kind, int32_t flag, int32_t mode,
                                  int32_t domain, int32_t precision, int32_t dims,
                                  const int32_t *xshape, const int32_t *yshape,
                                  const int32_t *zshape);
int32_t nuo_cc_copy_task(nuo_cc_task **out, const nuo_cc_task *source);
/* Releases the task and sets *handle to null. */
int32_t nuo_cc_delete_task(nuo_cc_task **handle);
int32_t nuo_cc_set_value(nuo_cc_task *task, int32_t id, const int32_t *value);
int32_t nuo_cc_commit(nuo_cc_task *task);
int32_t nuo_cc_get_status(const nuo_cc_task *task);
/* Stores value as the status and returns the previous one. */
int32_t nuo_cc_set_status(nuo_cc_task *task, int32_t value);

/* Execution: null strides take the dense default (1, n0, n0*n1, ...). The
   result is stored in the task; once an execution has failed, every later
   call returns the stored code until nuo_cc_set_status clears it. */
int32_t nuo_cc_exec(nuo_cc_task *task, const void *x, const int32_t *xstride, const void *y,
                    const int32_t *ystride, void *z, const int32_t *zstride);
int32_t nuo_cc_exec_stored_x(nuo_cc_task *task, const void *y, const int32_t *ystride, void *z,
                             const int32_t *zstride);

#ifdef __cplusplus
}
#endif

#endif
