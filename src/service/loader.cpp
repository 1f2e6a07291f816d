// The library loader: own directory, run-time directories and the hook that
// loads sibling modules and threading run times from them.
#include "service/loader.h"

#include <immintrin.h>

#include <atomic>
#include <cstring>

#include "service/test_hooks.h"

namespace {

constexpr uint32_t kCapacity = NUO_LOADER_PATH_CAPACITY;
constexpr uint32_t kMaxChars = kCapacity - 1;  // 259 characters and a terminator

// Process-wide state, zero at load. The directories are written only while the
// directory lock is held and before the ready flag is set; once it is set they
// never change.
wchar_t g_own_dir[kCapacity];
wchar_t g_runtime_dir[2][kCapacity];
// A run-time directory whose own directory and sub-directory name together do
// not fit is not used: the run time is then loaded from the own directory.
int32_t g_runtime_dir_usable[2];
std::atomic<int32_t> g_ready{0};
std::atomic<int32_t> g_dir_lock{0};

const char *const kRuntimeSubdir[2] = {NUO_LOADER_RUNTIME_SUBDIR_1, NUO_LOADER_RUNTIME_SUBDIR_2};

std::atomic<const nuo_loader_platform *> g_platform{&nuo_loader_platform_linux};

const nuo_loader_platform &platform() { return *g_platform.load(std::memory_order_acquire); }

size_t wide_length(const wchar_t *s) {
  size_t n = 0;
  while (s[n] != L'\0') ++n;
  return n;
}

// out = dir followed by name. Returns false, leaving out empty, when the two
// together exceed 259 characters: a truncated path could name another file.
bool join_path(wchar_t *out, const wchar_t *dir, const wchar_t *name) {
  const size_t d = wide_length(dir), n = wide_length(name);
  out[0] = L'\0';
  if (d + n > kMaxChars) return false;
  std::memcpy(out, dir, d * sizeof(wchar_t));
  std::memcpy(out + d, name, n * sizeof(wchar_t));
  out[d + n] = L'\0';
  return true;
}

// Leading characters of `name` equal `prefix` (case-sensitive); a shorter name
// does not match, characters after the prefix are not examined.
bool has_prefix(const char *name, const char *prefix, size_t len) {
  return std::strncmp(name, prefix, len) == 0;
}

void lock_directories() {
  int32_t expected = 0;
  while (!g_dir_lock.compare_exchange_weak(expected, 1, std::memory_order_acquire,
                                           std::memory_order_relaxed)) {
    expected = 0;
    _mm_pause();
  }
}

void unlock_directories() { g_dir_lock.store(0, std::memory_order_release); }

// A run time (index 0: task scheduling, 1: OpenMP): a module already loaded
// from its run-time directory, else a load from there, else a load from the
// own directory.
void *load_runtime(int which, const wchar_t *name) {
  const nuo_loader_platform &p = platform();
  wchar_t path[kCapacity];
  if (g_runtime_dir_usable[which] != 0 && join_path(path, g_runtime_dir[which], name)) {
    if (void *loaded = p.loaded_module(path)) return loaded;
    if (void *module = p.load(path)) return module;
  }
  if (!join_path(path, g_own_dir, name)) return nullptr;
  return p.load(path);
}

}  // namespace

extern "C" {

int32_t nuo_serv_own_dir_init(void) {
  if (g_ready.load(std::memory_order_acquire) != 0) return 1;
  const nuo_loader_platform &p = platform();
  void *self = p.module_of_address(reinterpret_cast<const void *>(&nuo_serv_own_dir_init));
  if (self == nullptr) return 0;

  wchar_t path[kCapacity];
  const uint32_t n = p.module_path(self, path, kCapacity);
  // 0 is a failure and 260 a path that did not fit: neither gives a directory.
  if (n < 1 || n > kMaxChars) return 0;
  path[n] = L'\0';
  int64_t cut = static_cast<int64_t>(n) - 1;
  while (cut >= 0 && path[cut] != NUO_LOADER_SEPARATOR) --cut;
  path[cut + 1] = L'\0';  // keeps the separator; empty when there is none
  std::memcpy(g_own_dir, path, sizeof path);
  const size_t own_len = static_cast<size_t>(cut + 1);

  for (int i = 0; i < 2; ++i) {
    std::memcpy(g_runtime_dir[i], g_own_dir, sizeof g_own_dir);
    g_runtime_dir_usable[i] = 1;
    wchar_t sub[kCapacity];
    const int32_t c = p.to_wide(kRuntimeSubdir[i], sub, kCapacity);
    if (c >= 1 && c <= static_cast<int32_t>(kMaxChars)) {
      const size_t sub_len = static_cast<size_t>(c - 1);
      if (own_len + sub_len <= kMaxChars) {
        std::memcpy(g_runtime_dir[i] + own_len, sub, sub_len * sizeof(wchar_t));
        g_runtime_dir[i][own_len + sub_len] = L'\0';
      } else {
        g_runtime_dir[i][0] = L'\0';
        g_runtime_dir_usable[i] = 0;
      }
    }
  }
  g_ready.store(1, std::memory_order_release);
  return 1;
}

void *nuo_serv_dll_load_hook(uint32_t code, const nuo_serv_delay_load_info *info) {
  if (code != 1 || info == nullptr || info->dll_name == nullptr) return nullptr;
  const char *name = info->dll_name;
  int kind;
  if (has_prefix(name, "nuo_", 4)) {
    kind = 0;
  } else if (has_prefix(name, "wsq12.dll", 9)) {
    kind = 1;
  } else if (has_prefix(name, "libqerv5md.dll", 14)) {
    kind = 2;
  } else {
    return nullptr;
  }

  lock_directories();
  const int32_t ready = nuo_serv_own_dir_init();
  unlock_directories();
  if (ready == 0) return nullptr;  // a later request tries again

  const nuo_loader_platform &p = platform();
  wchar_t wide_name[kCapacity];
  const int32_t c = p.to_wide(name, wide_name, kCapacity);
  // A name that cannot be converted, or does not fit, names no module.
  if (c < 1 || c > static_cast<int32_t>(kMaxChars)) return nullptr;

  if (kind == 0) {
    wchar_t path[kCapacity];
    if (!join_path(path, g_own_dir, wide_name)) return nullptr;
    return p.load(path);
  }
  return load_runtime(kind - 1, wide_name);
}

void nuo_test_loader_platform(const nuo_loader_platform *fake) {
  g_platform.store(fake != nullptr ? fake : &nuo_loader_platform_linux, std::memory_order_release);
  nuo_test_loader_reset();
}

void nuo_test_loader_reset(void) {
  lock_directories();
  g_ready.store(0, std::memory_order_release);
  std::memset(g_own_dir, 0, sizeof g_own_dir);
  std::memset(g_runtime_dir, 0, sizeof g_runtime_dir);
  g_runtime_dir_usable[0] = g_runtime_dir_usable[1] = 0;
  unlock_directories();
}

int32_t nuo_test_loader_ready(void) { return g_ready.load(std::memory_order_acquire); }

const wchar_t *nuo_test_loader_directory(int32_t which) {
  if (which == 0) return g_own_dir;
  if (which == 1 || which == 2) return g_runtime_dir[which - 1];
  return nullptr;
}

}  // extern "C"
