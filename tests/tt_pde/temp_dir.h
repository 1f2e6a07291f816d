// A fresh working directory for the lifetime of the object, so that the
// message files the solver and the transforms write to the current directory
// stay private to a test and leave nothing behind.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

struct InTempDir {
  std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::path dir;
  InTempDir() {
    dir = std::filesystem::temp_directory_path() / ("nuo_tt_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
  }
  ~InTempDir() {
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
  }
};
