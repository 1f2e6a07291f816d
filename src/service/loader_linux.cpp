// The loader's platform layer on the Linux dynamic loader. Wide paths hold one
// character per byte of the file-system path (bytes 0-255 as they are), so any
// path converts to wide characters and back without loss.
#include <dlfcn.h>
#include <link.h>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "service/loader.h"

namespace {

// Wide path back to the bytes of the file-system path; false when a character
// is not a byte or the path does not fit.
bool to_bytes(const wchar_t *path, char *out, size_t capacity) {
  size_t i = 0;
  for (; path[i] != L'\0'; ++i) {
    if (i + 1 >= capacity || path[i] < 0 || path[i] > 255) return false;
    out[i] = static_cast<char>(static_cast<unsigned char>(path[i]));
  }
  out[i] = '\0';
  return true;
}

void *module_of_address(const void *address) {
  Dl_info info;
  link_map *map = nullptr;
  if (dladdr1(address, &info, reinterpret_cast<void **>(&map), RTLD_DL_LINKMAP) == 0) return nullptr;
  return map;
}

uint32_t module_path(void *module, wchar_t *path, uint32_t capacity) {
  if (module == nullptr || capacity == 0) return 0;
  const char *name = static_cast<link_map *>(module)->l_name;
  char resolved[PATH_MAX];
  if (name == nullptr || name[0] == '\0') {
    // The main program: the kernel knows its full path.
    const ssize_t r = readlink("/proc/self/exe", resolved, sizeof resolved - 1);
    if (r <= 0) return 0;
    resolved[r] = '\0';
    name = resolved;
  } else if (name[0] != '/') {
    if (realpath(name, resolved) == nullptr) return 0;
    name = resolved;
  }
  const size_t len = std::strlen(name);
  const size_t copy = len < capacity ? len : capacity - 1;
  for (size_t i = 0; i < copy; ++i) path[i] = static_cast<wchar_t>(static_cast<unsigned char>(name[i]));
  path[copy] = L'\0';
  return len < capacity ? static_cast<uint32_t>(len) : capacity;
}

int32_t to_wide(const char *text, wchar_t *out, int32_t capacity) {
  if (text == nullptr || capacity < 1) return 0;
  const size_t len = std::strlen(text);
  if (len + 1 > static_cast<size_t>(capacity)) return 0;
  for (size_t i = 0; i <= len; ++i) out[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
  return static_cast<int32_t>(len + 1);
}

void *loaded_module(const wchar_t *path) {
  char bytes[NUO_LOADER_PATH_CAPACITY];
  if (!to_bytes(path, bytes, sizeof bytes)) return nullptr;
  void *handle = dlopen(bytes, RTLD_LAZY | RTLD_NOLOAD);
  // The query raised the module's reference count; give that back. The module
  // stays loaded on behalf of whoever loaded it first.
  if (handle != nullptr) dlclose(handle);
  return handle;
}

void *load(const wchar_t *path) {
  char bytes[NUO_LOADER_PATH_CAPACITY];
  if (!to_bytes(path, bytes, sizeof bytes)) return nullptr;
  return dlopen(bytes, RTLD_NOW | RTLD_LOCAL);
}

}  // namespace

extern "C" const nuo_loader_platform nuo_loader_platform_linux = {
    module_of_address, module_path, to_wide, loaded_module, load};
