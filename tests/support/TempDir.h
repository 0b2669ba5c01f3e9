#pragma once
// A fresh folder under /tmp for one test, removed with everything in it at destruction.
#include <string>
#include <string_view>

namespace test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  // Path() + "/" + name; nothing is created.
  std::string File(std::string_view name) const;

 private:
  std::string path_;
};

}  // namespace test
