// SPDX-License-Identifier: MIT
#pragma once

// A fresh temporary directory per test, with small helpers to fill and read it.

#include "platform/file/file_writer.h"
#include "tests/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace corvex::file::testing {

class TempDir : public ::testing::Test {
  protected:
    void Put(const std::string& name, const std::string& content) const {
        // The temporary stream ends with the statement, which flushes and closes the file before
        // Put returns.
        std::ofstream(dir_ / name, std::ios::binary) << content;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Every name in the directory, hidden ones included.
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_)) {
            names.push_back(e.path().filename().string());
        }
        // Directory iteration has no fixed order; sorting lets a test compare with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    static bool Write(FileWriter& file, const std::string& data) {
        return file.Write(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
    }

    corvex::testing::TempDir temp_{"corvex-file"};
    const std::filesystem::path dir_ = temp_.Path();
};

} // namespace corvex::file::testing
