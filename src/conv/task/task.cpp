// Task record and lifecycle: creation, copy, deletion, parameter setting,
// commit and the status word. A failed task keeps its code: parameter
// setting, commit and copy return it without doing anything.
#include "conv/task/task.h"

#include <cstring>

#include "common/export.h"
#include "service/service.h"

namespace {

// Must equal the length of the buffers inside nuo_cc_task, since entries() clamps to it before
// each copy.
constexpr int32_t kMaxDims = 7;
// Stands in for a callback result in nuo_cc_delete_task; callers see
// NUO_CC_STATUS_RELEASE_PRIVATE_FAILED instead.
constexpr int32_t kPrivateReleaseMissing = -2220;

// Keeps copies within the buffers for a bad count: -1 gives 0 and 9 gives 7. The task still stores
// the count as given, and dispatch refuses it later.
int32_t entries(int32_t dims) { return dims < 0 ? 0 : (dims > kMaxDims ? kMaxDims : dims); }

void copy_array(int32_t *dst, const int32_t *src, int32_t dims) {
  const int32_t n = entries(dims);
  if (n > 0) std::memcpy(dst, src, size_t(n) * sizeof(int32_t));
}

// The last three leave the parameters alone: refuse reports a fixed parameter, reject an unknown
// id, and accept succeeds without storing anything.
enum class Action { mode, internal_precision, extra, start, decimation, refuse, reject, accept };

// Action of ids 1 to 19.
constexpr Action kActions[NUO_CC_PARAM_COUNT] = {
    Action::mode,   Action::internal_precision, Action::extra,  Action::start,  Action::decimation,
    Action::refuse, Action::refuse,             Action::refuse, Action::refuse, Action::refuse,
    Action::refuse, Action::refuse,             Action::refuse, Action::refuse, Action::accept,
    Action::reject, Action::reject,             Action::reject, Action::reject};

}  // namespace

// Returns the previous status, not a success code. Writing zero makes a failed task usable again.
NUO_API int32_t nuo_cc_set_status(nuo_cc_task *task, int32_t value) {
  if (!task) return NUO_CC_STATUS_NULL_POINTER;
  const int32_t prev = task->status;
  task->status = value;
  return prev;
}

NUO_API int32_t nuo_cc_get_status(const nuo_cc_task *task) {
  if (!task) return NUO_CC_STATUS_NULL_POINTER;
  return task->status;
}

// Committing only sets a flag; shapes and parameters are not examined here.
NUO_API int32_t nuo_cc_commit(nuo_cc_task *task) {
  if (!task) return NUO_CC_STATUS_NULL_POINTER;
  const int32_t st = nuo_cc_get_status(task);
  if (st != 0) return st;
  task->committed = 1;
  return 0;
}

NUO_API int32_t nuo_cc_new_task(nuo_cc_task **out, int32_t kind, int32_t flag, int32_t mode, int32_t domain,
                                int32_t precision, int32_t dims, const int32_t *xshape, const int32_t *yshape,
                                const int32_t *zshape, const void *x, const int32_t *xstride) {
  // x and xstride may be null. On each failure return *out is left as it was.
  if (!out || !xshape || !yshape || !zshape) return NUO_CC_STATUS_NULL_POINTER;
  auto *t = static_cast<nuo_cc_task *>(nuo_serv_malloc(sizeof(nuo_cc_task), 4096));
  if (!t) return NUO_CC_STATUS_NO_TASK_MEMORY;
  std::memset(t, 0, sizeof *t);
  t->kind = kind;
  t->flag = flag;
  t->mode = mode;
  t->domain = domain;
  t->extra_param = 0;
  t->precision = precision;
  // Computation follows the data precision until parameter 2 changes it.
  t->internal_precision = precision;
  t->dims = dims;
  // Null means not set, which tells the dispatcher to supply its default.
  t->start = nullptr;
  t->decimation = nullptr;
  copy_array(t->xshape_buf, xshape, dims);
  copy_array(t->yshape_buf, yshape, dims);
  copy_array(t->zshape_buf, zshape, dims);
  // The shape pointers refer to buffers in the same record, so a bytewise copy of a task would
  // point into the original.
  t->xshape = t->xshape_buf;
  t->yshape = t->yshape_buf;
  t->zshape = t->zshape_buf;
  if (xstride) {
    copy_array(t->xstride_buf, xstride, dims);
    t->xstride = t->xstride_buf;
  } else {
    t->xstride = nullptr;
  }
  t->private_block = nullptr;
  t->release_private = nullptr;
  t->copy_private = nullptr;
  // Only the address is kept: the caller's x data must stay alive and in place while the task, or
  // a copy of it, may still run with it.
  t->x = x;
  t->committed = 0;
  nuo_cc_set_status(t, 0);
  *out = t;
  return 0;
}

NUO_API int32_t nuo_cc_new_task_without_x(nuo_cc_task **out, int32_t kind, int32_t flag, int32_t mode,
                                          int32_t domain, int32_t precision, int32_t dims,
                                          const int32_t *xshape, const int32_t *yshape, const int32_t *zshape) {
  return nuo_cc_new_task(out, kind, flag, mode, domain, precision, dims, xshape, yshape, zshape, nullptr,
                         nullptr);
}

NUO_API int32_t nuo_cc_copy_task(nuo_cc_task **out, const nuo_cc_task *src) {
  if (!out || !src) return NUO_CC_STATUS_NULL_POINTER;
  const int32_t st = nuo_cc_get_status(src);
  if (st != 0) return st;
  auto *t = static_cast<nuo_cc_task *>(nuo_serv_malloc(sizeof(nuo_cc_task), 4096));
  if (!t) return NUO_CC_STATUS_NO_TASK_MEMORY;
  std::memset(t, 0, sizeof *t);
  t->kind = src->kind;
  t->domain = src->domain;
  t->mode = src->mode;
  t->flag = src->flag;
  t->extra_param = src->extra_param;
  t->precision = src->precision;
  t->internal_precision = src->internal_precision;
  t->dims = src->dims;
  // Points the copy at its own buffer instead of the source's, and keeps null as null so that
  // unset parameters stay unset.
  auto own = [&](int32_t *const &from, int32_t *buf) -> int32_t * {
    if (!from) return nullptr;
    copy_array(buf, from, src->dims);
    return buf;
  };
  t->start = own(src->start, t->start_buf);
  t->decimation = own(src->decimation, t->decimation_buf);
  t->xshape = own(src->xshape, t->xshape_buf);
  t->yshape = own(src->yshape, t->yshape_buf);
  t->zshape = own(src->zshape, t->zshape_buf);
  t->xstride = own(src->xstride, t->xstride_buf);
  t->x = src->x;
  t->committed = src->committed;
  t->release_private = src->release_private;
  t->copy_private = src->copy_private;
  // Holds the source's block until copy_private, given the address of this field, puts a duplicate
  // there.
  t->private_block = src->private_block;
  if (t->private_block) {
    // Without a copy callback the block cannot be duplicated; sharing it
    // would release it twice, so the copy fails.
    if (!t->copy_private || t->copy_private(t, &t->private_block) != 0) {
      // Frees the record alone, since the private block may still be the source's.
      nuo_serv_free(t);
      return NUO_CC_STATUS_COPY_PRIVATE_FAILED;
    }
  }
  nuo_cc_set_status(t, 0);
  *out = t;
  return 0;
}

NUO_API int32_t nuo_cc_delete_task(nuo_cc_task **handle) {
  if (!handle) return NUO_CC_STATUS_NULL_POINTER;
  nuo_cc_task *t = *handle;
  // The handle is cleared on deletion, so deleting through it again ends here with success.
  if (!t) return 0;
  if (!t->private_block) {
    nuo_serv_free(t);
    *handle = nullptr;
    return 0;
  }
  // The callback runs while the task is still intact. A missing callback counts as a failure, but
  // the memory is released all the same.
  const int32_t r = t->release_private ? t->release_private(t) : kPrivateReleaseMissing;
  // Read again after the callback, which may have freed the block and cleared the field.
  void *block = t->private_block;
  if (block) nuo_serv_free(block);
  t->private_block = nullptr;
  nuo_serv_free(t);
  *handle = nullptr;
  return r != 0 ? NUO_CC_STATUS_RELEASE_PRIVATE_FAILED : 0;
}

NUO_API int32_t nuo_cc_set_value(nuo_cc_task *task, int32_t id, const int32_t *value) {
  if (!task) return NUO_CC_STATUS_NULL_POINTER;
  const int32_t st = nuo_cc_get_status(task);
  if (st != 0) return st;
  int32_t result = 0;
  // Errors found from here on are returned but not stored in the status, so the task stays usable.
  if (!value) {
    result = NUO_CC_STATUS_NULL_POINTER;
  } else if (id < 1 || id > NUO_CC_PARAM_COUNT) {
    result = NUO_CC_STATUS_BAD_ID;
  } else {
    // Ids start at 1 and the table at 0: id 5 reads entry 4, decimation. Ids 6 to 14 are refused,
    // 15 is accepted and 16 to 19 are rejected.
    switch (kActions[id - 1]) {
      case Action::mode: task->mode = value[0]; break;
      case Action::internal_precision: task->internal_precision = value[0]; break;
      case Action::extra: task->extra_param = value[0]; break;
      case Action::start:
        // Reads one value per dimension, so the caller's array must hold at least dims entries, up
        // to seven.
        copy_array(task->start_buf, value, task->dims);
        task->start = task->start_buf;
        break;
      case Action::decimation:
        copy_array(task->decimation_buf, value, task->dims);
        task->decimation = task->decimation_buf;
        break;
      case Action::refuse: result = NUO_CC_STATUS_FIXED_PARAMETER; break;
      case Action::reject: result = NUO_CC_STATUS_BAD_ID; break;
      case Action::accept: break;
    }
  }
  // Cleared even when the value was refused; the next execution commits again.
  task->committed = 0;
  return result;
}
