/*
 * Creates a uniquely named folder and removes it with its contents on destruction; a failed
 * creation fails the test and leaves path_ empty.
 */
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace test {

TempDir::TempDir() {
  std::string pattern = "/tmp/thunk-test-XXXXXX";
  // mkdtemp replaces the X's in place.
  if (mkdtemp(pattern.data())) {
    path_ = pattern;
  } else {
    ADD_FAILURE() << "cannot create a temporary folder";
  }
}

TempDir::~TempDir() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::File(std::string_view name) const { return path_ + "/" + std::string(name); }

}  // namespace test
