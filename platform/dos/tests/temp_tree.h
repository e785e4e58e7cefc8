// SPDX-License-Identifier: MIT
#pragma once

// A temporary directory tree for one test, removed afterwards.

#include "tests/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace corvex::dos::testing {

// Creates files and directories on request below the directory its TempDir member supplies, and
// returns their host paths for a test to use.
class TempTree {
  public:
    TempTree() = default;
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    // Keep rel relative: joining "/a" would give "/a", outside the tree.
    std::filesystem::path operator/(const std::string& rel) const { return root_ / rel; }

    // Makes a file (and its directories) holding text.
    std::filesystem::path File(const std::string& rel, const std::string& text = "x") const {
        std::filesystem::path p = root_ / rel;
        std::filesystem::create_directories(p.parent_path());
        // The unnamed stream closes at the end of this statement, so the text is flushed before
        // the path is returned.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    std::filesystem::path Dir(const std::string& rel) const {
        std::filesystem::path p = root_ / rel;
        std::filesystem::create_directories(p);
        return p;
    }

  private:
    // Must stay declared before root_, whose initialiser reads it.
    corvex::testing::TempDir dir_{"corvex-dos"};
    const std::filesystem::path root_ = dir_.Path();
};

} // namespace corvex::dos::testing
