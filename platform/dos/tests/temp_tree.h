// SPDX-License-Identifier: MIT
#pragma once

// A temporary directory tree for one test, removed afterwards.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace corvex::dos::testing {

// Creates an empty directory named after the process and the running test, and deletes it with its
// contents on destruction. It must be constructed inside a running test, which supplies the name,
// and a second tree in the same test would empty the first.
class TempTree {
  public:
    TempTree() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("dos_test_") + std::to_string(::getpid()) + "_" +
                           info->test_suite_name() + "_" + info->name();
        // Parameterised tests have names such as "Sizes/0"; a slash kept here would nest
        // directories, and only the innermost would be removed.
        for (char& c : name) {
            if (c == '/')
                c = '_';
        }
        root_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;
    ~TempTree() {
        // The overload with an error code does not throw for a failed removal, which in a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path operator/(const std::string& rel) const { return root_ / rel; }

    // Makes a file (and its directories) holding text.
    std::filesystem::path File(const std::string& rel, const std::string& text = "x") const {
        std::filesystem::path p = root_ / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    std::filesystem::path Dir(const std::string& rel) const {
        std::filesystem::path p = root_ / rel;
        std::filesystem::create_directories(p);
        return p;
    }

  private:
    std::filesystem::path root_;
};

} // namespace corvex::dos::testing
