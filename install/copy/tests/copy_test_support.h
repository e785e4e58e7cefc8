// SPDX-License-Identifier: MIT
#pragma once

// Helpers for the copy engine's tests: real temporary drives, a setup file
// built from text, a callback that answers from a script and records every
// event, and a status sink that records what the progress dialog would show.

#include "install/copy/copy_engine.h"
#include "install/infparse/infparse.h"
#include "platform/dos/dos_services.h"
#include "platform/dos/file_stamp.h"
#include "platform/lz/compress.h"
#include "platform/lz/io.h"
#include "tests/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace corvex::install::testing {

namespace fs = std::filesystem;

// One scripted answer: the answer, a replacement text for NeedDisk, and an
// action run before answering (to change the disk, for example).
struct Reply {
    Reply(int answer, std::string text = {}, std::function<void()> before = {})
        : answer(answer), text(std::move(text)), before(std::move(before)) {}
    int answer;
    std::string text;
    std::function<void()> before;
};

// Answers each event from its own queue of replies, else with the default
// (go on, give up on a disk, ignore an error), and records every event as
// "Event number text".
class ScriptedCallback {
  public:
    void Script(CopyEvent event, Reply reply) { replies_[event].push_back(std::move(reply)); }

    CopyCallback Callback() {
        return [this](CopyEvent event, int number, std::string& text) {
            Record(event, number, text);
            auto& queue = replies_[event];
            if (queue.empty()) {
                return 1;
            }
            Reply reply = std::move(queue.front());
            queue.pop_front();
            if (reply.before) {
                reply.before();
            }
            if (event == CopyEvent::NeedDisk && !reply.text.empty()) {
                text = reply.text;
            }
            return reply.answer;
        };
    }

    std::vector<std::string> events;

  private:
    void Record(CopyEvent event, int number, const std::string& text) {
        static const char* const kNames[] = {"?",      "Error", "Progress", "NeedDisk",
                                             "Filter", "Begin", "End"};
        std::ostringstream line;
        line << kNames[static_cast<int>(event)];
        if (event == CopyEvent::NeedDisk) {
            line << ' ' << static_cast<char>(number); // the disk id
        } else if (event != CopyEvent::Begin) {
            line << ' ' << number;
        }
        if (!text.empty()) {
            line << ' ' << text;
        }
        events.push_back(line.str());
    }

    std::map<CopyEvent, std::deque<Reply>> replies_;
};

class RecordingStatus final : public StatusSink {
  public:
    void SetStatusText(int line, std::string_view text) override {
        lines.push_back(std::to_string(line) + " " + std::string(text));
    }
    void SetGaugeRange(unsigned range) override { gaugeRange = range; }

    std::vector<std::string> lines;
    unsigned gaugeRange = 0;
};

// Drive C (the hard disk, DestDir C:\APP) and drive A (the distribution disk,
// the current drive) in a fresh temporary directory.
class CopyFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(root_ / "c");
        fs::create_directories(root_ / "a");
        dos::DriveMap drives;
        drives.Set('C', root_ / "c");
        drives.Set('A', root_ / "a");
        dos_ = std::make_unique<dos::DosServices>(drives, root_ / "a");
        state_.DestDir = "C:\\APP";
        state_.SourceDir = "A:\\";
        state_.InstallAllFiles = true;
    }

    // The host path of a file under the temporary root ("a/DISK2/X.TXT").
    fs::path Host(const std::string& relative) const { return root_ / relative; }

    void Put(const std::string& relative, const std::string& content) const {
        fs::create_directories(Host(relative).parent_path());
        std::ofstream(Host(relative), std::ios::binary) << content;
    }

    // Writes content SZDD-compressed.
    void PutCompressed(const std::string& relative, const std::string& content,
                       char missingChar) const {
        lz::MemorySink sink;
        const auto* data = reinterpret_cast<const std::uint8_t*>(content.data());
        EXPECT_TRUE(lz::CompressSzdd({data, content.size()}, missingChar, sink).Ok());
        Put(relative, std::string(sink.bytes.begin(), sink.bytes.end()));
    }

    void Stamp(const std::string& relative, dos::FileStamp stamp) const {
        ASSERT_EQ(dos::WriteFileStamp(Host(relative), stamp), dos::DosError::None) << relative;
    }

    dos::FileStamp StampOf(const std::string& relative) const {
        return dos::ReadFileStamp(Host(relative)).value;
    }

    std::string Read(const std::string& relative) const {
        std::ifstream in(Host(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    bool Exists(const std::string& relative) const { return fs::exists(Host(relative)); }

    // Names in a host directory, hidden ones included (a temporary file left
    // behind would show here).
    std::vector<std::string> Listing(const std::string& relative) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Host(relative))) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Uses text as the setup file.
    void Setup(const std::string& text) {
        image_ = SetupInfo::FromBytes(text + "\n");
        engine_ = std::make_unique<CopyEngine>(state_, *dos_, &status_, image_.get());
    }

    CopyEngine& Engine() { return *engine_; }

    corvex::testing::TempDir temp_{"corvex-copy"};
    const fs::path root_ = temp_.Path();
    std::unique_ptr<dos::DosServices> dos_;
    InstallerState state_;
    RecordingStatus status_;
    ScriptedCallback script_;
    std::shared_ptr<const SetupInfo> image_;
    std::unique_ptr<CopyEngine> engine_;
};

} // namespace corvex::install::testing
