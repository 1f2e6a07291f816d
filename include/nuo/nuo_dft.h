/* Discrete Fourier transforms through a descriptor: create it for a precision,
   a domain and one or more lengths, configure it with numbered parameters,
   commit it, compute forward and backward transforms, copy it, free it.

   Every routine returns a status: 0 success, nonzero failure (NUO_DFT_ERR_*).
   Test a status with nuo_dft_api_error_class (status, NUO_DFT_CLASS_OK), which
   is nonzero for success, and turn it into text with nuo_dft_api_status_text.
   A null handle, or a pointer that is not a descriptor, gives
   NUO_DFT_ERR_INVALID and nothing is touched.

   Layout words. The C creators take the lengths outermost first, the last one
   the contiguous dimension; default strides are row-major over that list and
   equal for input and output. Stride arrays (NUO_DFT_INPUT_STRIDES,
   NUO_DFT_OUTPUT_STRIDES) hold d + 1 elements in the same order: the offset of
   the first element, then the stride of each listed length. Strides, offsets
   and distances count elements of the array they describe (reals for real
   arrays, complex values for complex arrays).

   The Fortran-convention entries nuo_dft_api_f_* take every argument by
   address (integers 64-bit), return a 32-bit status, are exported with and
   without a trailing underscore, and take multi-dimensional lengths with the
   first length contiguous (column-major). */
#ifndef NUO_DFT_H
#define NUO_DFT_H

#include "nuo_types.h"

NUO_EXTERN_C_BEGIN

/* A transform descriptor, created and freed by the library only. */
typedef struct nuo_dft_descriptor *nuo_dft_handle;
typedef int64_t nuo_dft_status;

/* ---- Parameter numbers (set/get value type in brackets) -------------------
   [code] int (get: int *); [nuo_int] int64_t (get: nuo_int *);
   [scale] double (get: double * for double precision descriptors, float * for
   single precision ones); [array] const nuo_int * (get: nuo_int *). */
enum {
  NUO_DFT_PRECISION = 1,               /* [code] get only: 35 or 36 */
  NUO_DFT_FORWARD_DOMAIN = 2,          /* [code] get only: 32 or 33 */
  NUO_DFT_DIMENSION = 3,               /* [nuo_int] get only */
  NUO_DFT_FORWARD_SCALE = 4,           /* [scale] default 1 */
  NUO_DFT_BACKWARD_SCALE = 5,          /* [scale] default 1 */
  NUO_DFT_NUMBER_OF_TRANSFORMS = 6,    /* [nuo_int] at least 1, default 1 */
  NUO_DFT_LENGTHS = 7,                 /* [array] get only: d lengths, outermost first */
  NUO_DFT_COMPLEX_STORAGE = 8,         /* [code] 39 (default) or 42 */
  NUO_DFT_REAL_STORAGE = 9,            /* [code] 42 */
  NUO_DFT_CONJUGATE_EVEN_STORAGE = 10, /* [code] 40 (default) or 39 */
  NUO_DFT_PLACEMENT = 11,              /* [code] 43 (default) or 44 */
  NUO_DFT_INPUT_STRIDES = 12,          /* [array] d + 1 elements */
  NUO_DFT_OUTPUT_STRIDES = 13,         /* [array] d + 1 elements */
  NUO_DFT_INPUT_DISTANCE = 14,         /* [nuo_int] between transforms, default 0 */
  NUO_DFT_OUTPUT_DISTANCE = 15,        /* [nuo_int] */
  NUO_DFT_DESCRIPTOR_NAME = 16,        /* set: const char * (first 10 characters);
                                          get: char * of at least 11 (terminated) */
  NUO_DFT_COMMIT_STATUS = 17,          /* [code] get only: 30 or 31 */
  NUO_DFT_ORDERING = 18,               /* [code] 48 */
  NUO_DFT_TRANSPOSE = 19,              /* [code] 53 */
  NUO_DFT_PACKED_FORMAT = 21,          /* [code] 54 (default), 55, 56, 57 */
  NUO_DFT_BATCH_WORD3 = 22,            /* [nuo_int] extra batch parameter, default 0 */
  NUO_DFT_BATCH_WORD4 = 23,            /* [nuo_int] second extra batch parameter */
  NUO_DFT_THREAD_LIMIT = 26,           /* [nuo_int] 0 (default: the library's choice) or more */
  NUO_DFT_WORKSPACE = 27               /* [code] 51 (default) or 52 */
};

/* ---- Configuration values ---------------------------------------------------- */
enum {
  NUO_DFT_COMMITTED = 30,
  NUO_DFT_UNCOMMITTED = 31,
  NUO_DFT_COMPLEX = 32,
  NUO_DFT_REAL = 33,
  NUO_DFT_SINGLE = 35,
  NUO_DFT_DOUBLE = 36,
  NUO_DFT_COMPLEX_COMPLEX = 39, /* interleaved complex; half spectrum as complex values */
  NUO_DFT_COMPLEX_REAL = 40,    /* half spectrum as reals in a packed format */
  NUO_DFT_REAL_REAL = 42,       /* separate real and imaginary arrays */
  NUO_DFT_INPLACE = 43,
  NUO_DFT_NOT_INPLACE = 44,
  NUO_DFT_ORDERED = 48,
  NUO_DFT_WORKSPACE_ALLOW = 51,
  NUO_DFT_WORKSPACE_AVOID = 52,
  NUO_DFT_TRANSPOSE_NONE = 53,
  NUO_DFT_PACK_54 = 54, /* n + 2 reals: R0, 0, R1, I1, ..., R(n/2), I(n/2) */
  NUO_DFT_PACK_55 = 55,
  NUO_DFT_PACK_56 = 56, /* n reals: R0, R(n/2) for even n, then R1, I1, R2, I2, ... */
  NUO_DFT_PACK_57 = 57
};
/* Which storage real transforms need. One- and two-dimensional real
   transforms are served with both conjugate-even storages: 39, the half
   spectrum as complex values, and the default 40, the half spectrum as reals
   in packed format 54, 55 or 56 (57 for one dimension only, below). Real
   transforms of rank 3 and more are served with conjugate-even storage 39
   only: with the default 40 their commit succeeds, but every compute returns
   NUO_DFT_ERR_FORMAT (a real 8 x 8 x 8 descriptor committed with the
   defaults, say). Set NUO_DFT_CONJUGATE_EVEN_STORAGE to
   NUO_DFT_COMPLEX_COMPLEX before the commit of such a transform. */
/* Packed format 57 is served for one-dimensional real transforms with unit
   strides only. A batch of them (NUO_DFT_NUMBER_OF_TRANSFORMS above 1) is
   served only when the commit settles on one thread: the method that serves
   the format declines a batch on more threads and no other method takes it,
   so with the default thread limit (0) on a multi-core machine such a commit
   returns NUO_DFT_ERR_FORMAT. Set NUO_DFT_THREAD_LIMIT to 1 for them. */

/* ---- Statuses and classes -------------------------------------------------------- */
enum {
  NUO_DFT_OK = 0,
  NUO_DFT_ERR_MEMORY = 1,
  NUO_DFT_ERR_INVALID = 3,     /* invalid argument or configuration; no method for it */
  NUO_DFT_ERR_FORMAT = 6,      /* packed format or split storage not served */
  NUO_DFT_ERR_UNSUPPORTED = 7, /* unsupported length or failed */
  NUO_DFT_ERR_LENGTH = 9       /* length beyond what one transform can take */
};
/* Classes for nuo_dft_api_error_class: NUO_DFT_CLASS_OK matches success, a
   status value matches that status, NUO_DFT_CLASS_ANY_ERROR every failure. */
enum { NUO_DFT_CLASS_OK = 0, NUO_DFT_CLASS_ANY_ERROR = -1 };

/* ---- C interface -------------------------------------------------------------------- */
nuo_dft_status nuo_dft_api_create_s_1d(nuo_dft_handle *handle, int32_t domain, int64_t length);
nuo_dft_status nuo_dft_api_create_d_1d(nuo_dft_handle *handle, int32_t domain, int64_t length);
/* dimension 1 to 7; lengths outermost first, each at least 1. */
nuo_dft_status nuo_dft_api_create_s_md(nuo_dft_handle *handle, int32_t domain, int64_t dimension,
                                       const int64_t *lengths);
nuo_dft_status nuo_dft_api_create_d_md(nuo_dft_handle *handle, int32_t domain, int64_t dimension,
                                       const int64_t *lengths);
/* One value of the parameter's type follows (see the parameter list). */
nuo_dft_status nuo_dft_api_set_value(nuo_dft_handle handle, int32_t parameter, ...);
/* One pointer of the parameter's type follows. */
nuo_dft_status nuo_dft_api_get_value(nuo_dft_handle handle, int32_t parameter, ...);
nuo_dft_status nuo_dft_api_commit(nuo_dft_handle handle);
/* Data pointers: in place one (two with split storage: real, imaginary); not
   in place input and output (four with split storage: input real, input
   imaginary, output real, output imaginary). An uncommitted descriptor gives
   NUO_DFT_ERR_INVALID and no data is touched.
   A compute that returns a failure (NUO_DFT_ERR_MEMORY when a work buffer
   cannot be had, say) may have written part of the output: an in-place array
   may be left partly transformed. The input of an out-of-place compute is
   never written, whether the compute succeeds or fails. */
nuo_dft_status nuo_dft_api_compute_forward(nuo_dft_handle handle, void *data, ...);
nuo_dft_status nuo_dft_api_compute_backward(nuo_dft_handle handle, void *data, ...);
/* An independent, uncommitted copy of the configuration. */
nuo_dft_status nuo_dft_api_copy(nuo_dft_handle source, nuo_dft_handle *copy);
/* Releases the descriptor and everything it holds; the handle becomes null.
   A null handle is accepted. */
nuo_dft_status nuo_dft_api_free(nuo_dft_handle *handle);
int64_t nuo_dft_api_error_class(nuo_dft_status status, int32_t error_class);
const char *nuo_dft_api_status_text(nuo_dft_status status);

/* ---- Fortran-convention interface --------------------------------------------------- */
/* precision: 36.0 as a double (create_d) or 35.0 as a float (create_s);
   lengths: one for dimension 1, else `dimension` lengths, the first contiguous. */
int32_t nuo_dft_api_f_create_d(nuo_dft_handle *handle, const double *precision, const nuo_int *domain,
                               const nuo_int *dimension, const nuo_int *lengths);
int32_t nuo_dft_api_f_create_s(nuo_dft_handle *handle, const float *precision, const nuo_int *domain,
                               const nuo_int *dimension, const nuo_int *lengths);
/* value: the address of a nuo_int for integer and code parameters, of a double
   (double precision) or float (single precision) for scales, of d + 1 nuo_int
   for stride arrays (first length's stride first), of 10 characters for the
   name. */
int32_t nuo_dft_api_f_set_value(nuo_dft_handle *handle, const nuo_int *parameter, const void *value);
int32_t nuo_dft_api_f_get_value(nuo_dft_handle *handle, const nuo_int *parameter, void *value);
int32_t nuo_dft_api_f_commit(nuo_dft_handle *handle);
/* In place, forward (a) and backward (b); double data, and float data for _s.
   A descriptor of the other precision or not in place gives NUO_DFT_ERR_INVALID. */
int32_t nuo_dft_api_f_compute_a(nuo_dft_handle *handle, double *data);
int32_t nuo_dft_api_f_compute_b(nuo_dft_handle *handle, double *data);
int32_t nuo_dft_api_f_compute_a_s(nuo_dft_handle *handle, float *data);
int32_t nuo_dft_api_f_compute_b_s(nuo_dft_handle *handle, float *data);
/* The status text, at most length - 1 characters and a terminator. */
int32_t nuo_dft_api_f_status_text(char *buffer, const nuo_int *length, const nuo_int *status);
int32_t nuo_dft_api_f_free(nuo_dft_handle *handle);

int32_t nuo_dft_api_f_create_d_(nuo_dft_handle *handle, const double *precision, const nuo_int *domain,
                                const nuo_int *dimension, const nuo_int *lengths);
int32_t nuo_dft_api_f_create_s_(nuo_dft_handle *handle, const float *precision, const nuo_int *domain,
                                const nuo_int *dimension, const nuo_int *lengths);
int32_t nuo_dft_api_f_set_value_(nuo_dft_handle *handle, const nuo_int *parameter, const void *value);
int32_t nuo_dft_api_f_get_value_(nuo_dft_handle *handle, const nuo_int *parameter, void *value);
int32_t nuo_dft_api_f_commit_(nuo_dft_handle *handle);
int32_t nuo_dft_api_f_compute_a_(nuo_dft_handle *handle, double *data);
int32_t nuo_dft_api_f_compute_b_(nuo_dft_handle *handle, double *data);
int32_t nuo_dft_api_f_compute_a_s_(nuo_dft_handle *handle, float *data);
int32_t nuo_dft_api_f_compute_b_s_(nuo_dft_handle *handle, float *data);
int32_t nuo_dft_api_f_status_text_(char *buffer, const nuo_int *length, const nuo_int *status);
int32_t nuo_dft_api_f_free_(nuo_dft_handle *handle);

NUO_EXTERN_C_END

#endif
