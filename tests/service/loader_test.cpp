// The library loader on a fake platform that records every request, and once
// on the Linux dynamic loader.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <omp.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "service/loader.h"
#include "service/test_hooks.h"

namespace {

// Each byte goes through unsigned char, so 0xe9 becomes wide character 0xe9. With a signed plain
// char it would be negative and widen to a different value.
std::wstring widen(const std::string &s) {
  std::wstring w;
  for (unsigned char c : s) w.push_back(static_cast<wchar_t>(c));
  return w;
}

// A module world: the library's own module and path, modules already loaded
// and files that would load, with reference counts and a log of the calls.
struct FakeWorld {
  // Guards the maps and logs inside the fake query and load functions. Test bodies touch them
  // without the lock, which holds only while no request is running on another thread.
  std::mutex mu;
  bool own_module_found = true;
  std::wstring own_path;
  // Presence of the key means loaded, whatever the count; a load raises the count and a query
  // leaves it alone.
  std::map<std::wstring, int> refcount;  // loaded modules by path
  // Looked up with operator[], so a path no test mentioned is entered as false and its load fails.
  std::map<std::wstring, bool> loadable;  // files that load succeeds on
  std::vector<std::wstring> queries, loads;
  std::atomic<int> path_calls{0}, platform_calls{0};
  // Only the addresses matter: each distinct path takes one element as its handle, so one world
  // can name at most 64 paths.
  char handles[64];
  std::map<std::wstring, int> handle_index;

  // Hands out the next free index on the first use of a path and the same one afterwards, so
  // handles can be compared by path. Asking for a handle does not mark the path as loaded, which
  // lets a test compute the expected answer beforehand. It takes no lock itself.
  void *handle_of(const std::wstring &path) {
    auto it = handle_index.find(path);
    if (it == handle_index.end()) it = handle_index.emplace(path, int(handle_index.size())).first;
    return &handles[it->second];
  }
};
// The platform table holds plain function pointers with no context argument, so the fakes reach
// the current test's world through this pointer. SetUp must set it before any request.
FakeWorld *g_world = nullptr;
char g_own_module;

void *fake_module_of_address(const void *) {
  ++g_world->platform_calls;
  return g_world->own_module_found ? &g_own_module : nullptr;
}
// Returns the length without the terminator when the path fits, else the capacity with cut but
// terminated text. With capacity 260, a path of 259 characters returns 259; one of 260 has 259
// copied and returns 260, which is how the caller can tell that it was cut. An unknown module
// returns 0 and leaves the buffer alone.
uint32_t fake_module_path(void *module, wchar_t *path, uint32_t capacity) {
  ++g_world->platform_calls;
  ++g_world->path_calls;
  if (module != &g_own_module) return 0;
  const std::wstring &p = g_world->own_path;
  const size_t copy = p.size() < capacity ? p.size() : capacity - 1;
  p.copy(path, copy);
  path[copy] = L'\0';
  return p.size() < capacity ? static_cast<uint32_t>(p.size()) : capacity;
}
// Unlike the module path, the count here includes the terminator: "abc" needs capacity 4 and
// returns 4. Text that does not fit returns 0 and writes nothing.
int32_t fake_to_wide(const char *text, wchar_t *out, int32_t capacity) {
  ++g_world->platform_calls;
  const std::wstring w = widen(text);
  if (static_cast<int64_t>(w.size()) + 1 > capacity) return 0;
  w.copy(out, w.size());
  out[w.size()] = L'\0';
  return static_cast<int32_t>(w.size() + 1);
}
// Logs the query even when the answer is null, so tests can check which paths were asked about and
// in what order.
void *fake_loaded_module(const wchar_t *path) {
  ++g_world->platform_calls;
  std::lock_guard<std::mutex> lock(g_world->mu);
  g_world->queries.push_back(path);
  return g_world->refcount.count(path) != 0 ? g_world->handle_of(path) : nullptr;
}
// The attempt is logged before its outcome is known, so failed loads show up in the order checks
// too. A path already loaded succeeds without being marked loadable, and each success adds one
// reference.
void *fake_load(const wchar_t *path) {
  ++g_world->platform_calls;
  std::lock_guard<std::mutex> lock(g_world->mu);
  g_world->loads.push_back(path);
  if (g_world->refcount.count(path) == 0 && !g_world->loadable[path]) return nullptr;
  ++g_world->refcount[path];
  return g_world->handle_of(path);
}
// Initialised by position, so the order must follow the fields of nuo_loader_platform.
const nuo_loader_platform kFake = {fake_module_of_address, fake_module_path, fake_to_wide,
                                   fake_loaded_module, fake_load};

// Calls the hook as a delay-load notification would, with the record's size filled in and the
// remaining fields zero. Code 1 is the one that leads to a load in these tests.
void *request(uint32_t code, const char *name) {
  nuo_serv_delay_load_info info{};
  info.size = sizeof info;
  info.dll_name = name;
  return nuo_serv_dll_load_hook(code, &info);
}

// File names are appended directly to all three strings, so the sub-directory macros have to end
// in a separator themselves. kDir must stay first, because the other two are built from it during
// initialisation.
const std::wstring kDir = L"/opt/app/lib/";
const std::wstring kRt1 = kDir + widen(NUO_LOADER_RUNTIME_SUBDIR_1);
const std::wstring kRt2 = kDir + widen(NUO_LOADER_RUNTIME_SUBDIR_2);

// The test framework builds a new fixture for each test, so logs, counts and handles start empty
// every time.
class LoaderFake : public ::testing::Test {
 protected:
  void SetUp() override {
    g_world = &world;
    world.own_path = kDir + L"libnuo.so.0";
    nuo_test_loader_platform(&kFake);
  }
  NuoTestLoaderReset restore;
  FakeWorld world;
};

TEST_F(LoaderFake, OtherNotificationsAndRecordsTouchNothing) {
  // The module would load if asked for, so a null answer below comes from the code or record being
  // ignored and not from a failed load.
  world.loadable[kDir + L"nuo_x"] = true;
  for (uint32_t code : {0u, 2u, 3u, 4u, 5u}) EXPECT_EQ(request(code, "nuo_x"), nullptr) << code;
  EXPECT_EQ(nuo_serv_dll_load_hook(1, nullptr), nullptr);
  EXPECT_EQ(request(1, nullptr), nullptr);
  EXPECT_EQ(world.platform_calls.load(), 0);
  EXPECT_EQ(nuo_test_loader_ready(), 0);
}

// Matching is by case-sensitive prefix: "nuo_" alone is enough and "wsq12.dllx" still counts as a
// run-time name, while "nuo" and "wsq12.dl" are one character short.
TEST_F(LoaderFake, ClassifiesNamesByTheirLeadingCharacters) {
  struct Case {
    const char *name;
    std::wstring first_load;  // empty: no load, null answer
  };
  const Case cases[] = {
      {"nuo_", kDir + L"nuo_"},
      {"nuo_dft.so", kDir + L"nuo_dft.so"},
      {"NUO_dft.so", L""},
      {"Nuo_", L""},
      {"nuo", L""},
      {"nuo.so", L""},
      {"", L""},
      {"wsq12.dll", kRt1 + L"wsq12.dll"},
      {"wsq12.dllx", kRt1 + L"wsq12.dllx"},
      {"WSQ12.DLL", L""},
      {"wsq12.dl", L""},
      {"libqerv5md.dll", kRt2 + L"libqerv5md.dll"},
      {"libqerv5md.dll.1", kRt2 + L"libqerv5md.dll.1"},
      {"libqerv5md.dl", L""},
      {"libgomp.so.1", L""},
  };
  for (const Case &c : cases) {
    // Without the reset, directories computed for an earlier name would leave the ready flag at 1
    // and break the zero checks for refused names.
    nuo_test_loader_reset();
    world.loads.clear();
    world.platform_calls = 0;
    world.loadable[c.first_load] = !c.first_load.empty();
    void *h = request(1, c.name);
    if (c.first_load.empty()) {
      EXPECT_EQ(h, nullptr) << c.name;
      EXPECT_EQ(world.platform_calls.load(), 0) << c.name;  // not even the directory
      EXPECT_EQ(nuo_test_loader_ready(), 0) << c.name;
    } else {
      EXPECT_EQ(h, world.handle_of(c.first_load)) << c.name;
      ASSERT_FALSE(world.loads.empty()) << c.name;
      // Only the first attempt is compared, since a run-time name may go on to a second directory
      // when the first load fails.
      EXPECT_EQ(world.loads.front(), c.first_load) << c.name;
    }
  }
}

TEST_F(LoaderFake, DirectoriesAreComputedOnceWithSeparator) {
  world.loadable[kDir + L"nuo_a"] = true;
  world.loadable[kDir + L"nuo_b"] = true;
  EXPECT_NE(request(1, "nuo_a"), nullptr);
  EXPECT_NE(request(1, "nuo_b"), nullptr);
  EXPECT_EQ(world.path_calls.load(), 1);
  EXPECT_EQ(nuo_test_loader_ready(), 1);
  EXPECT_EQ(std::wstring(nuo_test_loader_directory(0)), kDir);
  EXPECT_EQ(std::wstring(nuo_test_loader_directory(1)), kRt1);
  EXPECT_EQ(std::wstring(nuo_test_loader_directory(2)), kRt2);
  // Calling the initialiser again reports success from the stored result; the path count on the
  // next line stays at 1.
  EXPECT_EQ(nuo_serv_own_dir_init(), 1);
  EXPECT_EQ(world.path_calls.load(), 1);
}

// With no separator in the module path the own directory is the empty string, so names are loaded
// bare and the run-time directories become relative.
TEST_F(LoaderFake, PathWithoutSeparatorLoadsByBareName) {
  world.own_path = L"libnuo.so";
  world.loadable[L"nuo_dft"] = true;
  EXPECT_EQ(request(1, "nuo_dft"), world.handle_of(L"nuo_dft"));
  EXPECT_EQ(world.loads, std::vector<std::wstring>{L"nuo_dft"});
  EXPECT_EQ(std::wstring(nuo_test_loader_directory(0)), L"");
  EXPECT_EQ(std::wstring(nuo_test_loader_directory(1)), widen(NUO_LOADER_RUNTIME_SUBDIR_1));
}

// The limit is 260 characters with the terminator. The file part is padded to 17, 18 and 58
// characters after the 242 of the directory, and the sibling itself stays loadable, so the
// refusals can only come from the length of the module path.
TEST_F(LoaderFake, ModulePathOf259IsAcceptedAnd260Refused) {
  const std::wstring dir = L"/" + std::wstring(240, L'd') + L"/";  // 242 characters
  for (size_t len : {size_t{259}, size_t{260}, size_t{300}}) {
    nuo_test_loader_reset();
    world.loads.clear();
    world.own_path = dir + std::wstring(len - dir.size(), L'f');
    ASSERT_EQ(world.own_path.size(), len);
    world.loadable[dir + L"nuo_x"] = true;
    void *h = request(1, "nuo_x");
    if (len == 259) {
      EXPECT_EQ(h, world.handle_of(dir + L"nuo_x"));
      EXPECT_EQ(nuo_test_loader_ready(), 1);
      EXPECT_EQ(std::wstring(nuo_test_loader_directory(0)), dir);
    } else {
      EXPECT_EQ(h, nullptr) << len;
      EXPECT_TRUE(world.loads.empty()) << len;
      EXPECT_EQ(nuo_test_loader_ready(), 0) << len;
    }
  }
}

// A failure must not be remembered. The first request stops before asking for the path, the second
// gets one that is too long and the third succeeds, hence two path calls for three requests.
TEST_F(LoaderFake, FailedDirectoryIsComputedAgainLater) {
  world.own_module_found = false;
  world.loadable[kDir + L"nuo_x"] = true;
  EXPECT_EQ(request(1, "nuo_x"), nullptr);
  EXPECT_EQ(nuo_test_loader_ready(), 0);
  world.own_module_found = true;
  world.own_path = std::wstring(260, L'p');
  EXPECT_EQ(request(1, "nuo_x"), nullptr);
  EXPECT_EQ(nuo_test_loader_ready(), 0);
  world.own_path = kDir + L"libnuo.so";
  EXPECT_EQ(request(1, "nuo_x"), world.handle_of(kDir + L"nuo_x"));
  EXPECT_EQ(world.path_calls.load(), 2);
}

// A run-time library found by the query is returned as it is; going through load would add a
// reference.
TEST_F(LoaderFake, RunTimeAlreadyLoadedIsReturnedWithoutRaisingItsCount) {
  const std::wstring path = kRt1 + L"wsq12.dll";
  world.refcount[path] = 1;
  EXPECT_EQ(request(1, "wsq12.dll"), world.handle_of(path));
  EXPECT_EQ(world.refcount[path], 1);
  EXPECT_TRUE(world.loads.empty());
  EXPECT_EQ(world.queries, std::vector<std::wstring>{path});
}

// The order is query the run-time path, load it, then load from the own directory. The own
// directory is never queried first, as the single entry in the log shows.
TEST_F(LoaderFake, RunTimeFallsBackToTheOwnDirectory) {
  const std::wstring rt = kRt2 + L"libqerv5md.dll", own = kDir + L"libqerv5md.dll";
  world.loadable[own] = true;
  EXPECT_EQ(request(1, "libqerv5md.dll"), world.handle_of(own));
  EXPECT_EQ(world.queries, std::vector<std::wstring>{rt});
  EXPECT_EQ(world.loads, (std::vector<std::wstring>{rt, own}));

  world.loads.clear();
  world.loadable[kDir + L"wsq12.dll"] = false;
  EXPECT_EQ(request(1, "wsq12.dll"), nullptr);
  EXPECT_EQ(world.loads, (std::vector<std::wstring>{kRt1 + L"wsq12.dll", kDir + L"wsq12.dll"}));
}

// A directory and a name that together exceed 259 characters give null rather
// than a load of the truncated path, which could name a different file.
TEST_F(LoaderFake, PathsThatDoNotFitAreNotLoadedTruncated) {
  const std::wstring dir = L"/" + std::wstring(200, L'd') + L"/";  // 202 characters
  world.own_path = dir + L"libnuo.so";
  // The directory has 202 characters, so names of 57 and 58 give totals of 259 and 260, one on
  // each side of the limit.
  const std::string fits(259 - dir.size(), 'a'), too_long(260 - dir.size(), 'a');
  const std::string name_fits = "nuo_" + fits.substr(4), name_long = "nuo_" + too_long.substr(4);
  world.loadable[dir + widen(name_fits)] = true;
  world.loadable[(dir + widen(name_long)).substr(0, 259)] = true;  // the truncated path would load
  EXPECT_EQ(request(1, name_fits.c_str()), world.handle_of(dir + widen(name_fits)));
  world.loads.clear();
  EXPECT_EQ(request(1, name_long.c_str()), nullptr);
  EXPECT_TRUE(world.loads.empty());

  // A name of 260 characters or more cannot be converted at all.
  EXPECT_EQ(request(1, ("nuo_" + std::string(300, 'z')).c_str()), nullptr);
  EXPECT_TRUE(world.loads.empty());
}

TEST_F(LoaderFake, RunTimeDirectoryThatDoesNotFitIsSkipped) {
  // Own directory of 250 characters: with either sub-directory name it passes 259.
  const std::wstring dir = L"/" + std::wstring(248, L'd') + L"/";
  world.own_path = dir + L"lib";
  // The own directory still works because 250 plus the 9 characters of "wsq12.dll" is exactly 259.
  world.loadable[dir + L"wsq12.dll"] = true;
  EXPECT_EQ(request(1, "wsq12.dll"), world.handle_of(dir + L"wsq12.dll"));
  EXPECT_TRUE(world.queries.empty());
  EXPECT_EQ(world.loads, std::vector<std::wstring>{dir + L"wsq12.dll"});
}

TEST_F(LoaderFake, ConcurrentFirstRequestsComputeTheDirectoryOnce) {
  world.loadable[kDir + L"nuo_x"] = true;
  // Taken before the threads start, because handle_of changes the handle map without locking.
  void *const expected = world.handle_of(kDir + L"nuo_x");
  std::vector<std::thread> pool;
  std::atomic<int> good{0};
  for (int t = 0; t < 8; ++t) {
    pool.emplace_back([&] {
      if (request(1, "nuo_x") == expected) ++good;
    });
  }
  for (auto &th : pool) th.join();
  EXPECT_EQ(good.load(), 8);
  // Every thread may load the module for itself, but the directory must be computed by just one of
  // them.
  EXPECT_EQ(world.path_calls.load(), 1);
}

// The Linux layer: the own directory is the test program's, and modules are
// loaded through symbolic links to the OpenMP library this program uses.
TEST(LoaderLinux, LoadsAndFindsModulesOnTheDynamicLoader) {
  NuoTestLoaderReset restore;
  // A null table selects the real platform layer in place of the fake.
  nuo_test_loader_platform(nullptr);
  ASSERT_EQ(nuo_serv_own_dir_init(), 1);
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(std::wstring(nuo_test_loader_directory(0)), widen(exe.parent_path().string() + "/"));

  const nuo_loader_platform &p = nuo_loader_platform_linux;
  wchar_t buf[NUO_LOADER_PATH_CAPACITY];
  // Three characters and the terminator fill the four places exactly; "abcd" below needs five and
  // gives 0.
  EXPECT_EQ(p.to_wide("ab\xe9", buf, 4), 4);
  EXPECT_EQ(buf[2], L'\xe9');
  EXPECT_EQ(p.to_wide("abcd", buf, 4), 0);
  void *self = p.module_of_address(reinterpret_cast<const void *>(&nuo_serv_own_dir_init));
  ASSERT_NE(self, nullptr);
  wchar_t small[8];
  EXPECT_EQ(p.module_path(self, small, 8), 8u);  // does not fit: capacity, truncated text
  EXPECT_EQ(std::wcslen(small), 7u);

  Dl_info info;
  ASSERT_NE(dladdr(reinterpret_cast<void *>(&omp_get_max_threads), &info), 0);
  // mkdtemp writes the final name into this array, so it has to be a modifiable copy and not a
  // pointer to a literal.
  char tmpl[] = "/tmp/nuo_loader_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::filesystem::path dir = tmpl;
  std::filesystem::create_directories(dir / NUO_LOADER_RUNTIME_SUBDIR_2);
  // Both links lead to a file that is already loaded. The dynamic loader recognises the same file
  // under another name and returns the existing handle, so the results can be compared with it.
  std::filesystem::create_symlink(info.dli_fname, dir / "nuo_sibling.so");
  std::filesystem::create_symlink(info.dli_fname, dir / NUO_LOADER_RUNTIME_SUBDIR_2 / "libqerv5md.dll");
  const std::wstring wdir = widen(dir.string() + "/");

  // RTLD_NOLOAD gives a handle only if the library is already present, but it still adds a
  // reference, which the dlclose gives back. The program's own use keeps the library loaded, so
  // the handle stays good for the comparisons.
  void *already = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
  ASSERT_NE(already, nullptr);
  dlclose(already);
  EXPECT_EQ(p.loaded_module((wdir + widen(NUO_LOADER_RUNTIME_SUBDIR_2) + L"libqerv5md.dll").c_str()), already);
  EXPECT_EQ(p.loaded_module((wdir + L"absent.so").c_str()), nullptr);
  EXPECT_EQ(p.load((wdir + L"absent.so").c_str()), nullptr);
  void *sibling = p.load((wdir + L"nuo_sibling.so").c_str());
  EXPECT_EQ(sibling, already);
  // Gives back the reference taken by the load above.
  if (sibling != nullptr) dlclose(sibling);

  // The hook itself, on the real layer: a sibling that is not there is null.
  EXPECT_EQ(request(1, "nuo_not_installed.so"), nullptr);
  EXPECT_EQ(nuo_test_loader_ready(), 1);
  // Removes the links themselves; the OpenMP library they point to is not touched.
  std::filesystem::remove_all(dir);
}

}  // namespace
