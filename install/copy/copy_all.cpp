// SPDX-License-Identifier: MIT
#include "install/copy/copy_engine.h"

namespace corvex::install {

bool CopyEngine::CopyAll(std::string_view section, const CopyCallback& callback) {
    const InfLine first = InfFindSection(image_, section);
    ShowStatus(kStatusPhase, kCopyingFilesText);

    // The gauge counts files: every line of a file list, or 1 for a line
    // naming a single file.
    std::size_t total = 0;
    std::string source;
    for (InfLine line = first; !line.Empty(); line = InfNextLine(line)) {
        InfGetField(line.Text(), 1, source);
        if (!source.empty() && source.front() == '#') {
            total += InfCountLines(InfFindSection(image_, std::string_view(source).substr(1)));
        } else {
            total += 1;
        }
    }
    if (status_ != nullptr) {
        status_->SetGaugeRange(static_cast<unsigned>(total));
    }

    std::string dest;
    for (InfLine line = first; !line.Empty(); line = InfNextLine(line)) {
        InfGetField(line.Text(), 1, source);
        InfGetField(line.Text(), 2, dest);
        if (CopyFileList(source, dest, callback) != 0) {
            return false;
        }
    }
    return true;
}

} // namespace corvex::install
