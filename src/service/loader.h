// The library loader: the hook that the lazy-binding mechanism asks where to
// find a sibling module ("nuo_..." files) or one of the two threading run
// times, and the once-per-process computation of the library's own directory.
// It runs on a small platform layer (module of an address, its file path,
// 8-bit to wide conversion, "already loaded from this path", load from a full
// path); tests swap that layer for a fake through the test hooks.
// Internal header: not installed.
#pragma once

#include <cstdint>
#include <cwchar>

extern "C" {

// Capacity of every directory and path buffer, in wide characters: at most 259
// characters and a terminator.
enum { NUO_LOADER_PATH_CAPACITY = 260 };

// Path separator of the platform. On Linux paths use '/', so the own directory
// is the library's path cut after its last '/', and the run-time sub-directory
// names end with '/'.
#define NUO_LOADER_SEPARATOR L'/'

// The run-time sub-directories of the own directory: the task-scheduling run
// time is looked for in the first, the OpenMP run time in the second.
#define NUO_LOADER_RUNTIME_SUBDIR_1 "runtime/tasks/"
#define NUO_LOADER_RUNTIME_SUBDIR_2 "runtime/omp/"

// The record the lazy-binding mechanism passes to the hook: a 32-bit size
// (padded to 8 bytes), two pointers, then the 8-bit file name of the module to
// load, followed by fields the hook does not read.
struct nuo_serv_delay_load_info {
  uint32_t size;
  const void *import_descriptor;
  void **import_address;
  const char *dll_name;
  const void *load_proc;
  void *current_module;
  void *current_proc;
  uint32_t last_error;
};

// The platform operations the loader uses. Handles are opaque.
struct nuo_loader_platform {
  // The module that contains `address`, without raising its reference count;
  // null on failure.
  void *(*module_of_address)(const void *address);
  // Writes the module's full file path, terminated, into `path` (capacity in
  // wide characters). Returns its length; 0 on failure; `capacity` when the
  // path does not fit (the buffer then holds a truncated, terminated text).
  uint32_t (*module_path)(void *module, wchar_t *path, uint32_t capacity);
  // Converts a terminated 8-bit text to wide characters into `out` (capacity
  // in wide characters). Returns the number written including the terminator;
  // 0 on failure or when the text and terminator do not fit.
  int32_t (*to_wide)(const char *text, wchar_t *out, int32_t capacity);
  // The module already loaded from exactly this full path, without raising its
  // reference count; null when none is.
  void *(*loaded_module)(const wchar_t *path);
  // Loads the module at this full path; null on failure.
  void *(*load)(const wchar_t *path);
};

// The platform layer on the Linux dynamic loader.
extern const nuo_loader_platform nuo_loader_platform_linux;

// Answers the lazy-binding mechanism's notification `code` (only 1, "before a
// library is loaded", is handled): the module loaded from the library's own
// directory (run times: from their run-time sub-directory first), or null so
// that the mechanism searches in its ordinary way.
void *nuo_serv_dll_load_hook(uint32_t code, const nuo_serv_delay_load_info *info);

// Computes the own directory and the two run-time directories once; returns the
// ready flag (1 when the own directory is known). Called with the directory
// lock held.
int32_t nuo_serv_own_dir_init(void);

}  // extern "C"
