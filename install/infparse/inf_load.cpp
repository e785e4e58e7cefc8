// SPDX-License-Identifier: MIT
#include "install/infparse/infparse.h"

#include <cstdio>

namespace corvex::install {

namespace {

// The image every lookup of the installer uses; set by the first InfLoad.
std::shared_ptr<const SetupInfo>& DefaultImage() {
    static std::shared_ptr<const SetupInfo> image;
    return image;
}

} // namespace

std::shared_ptr<const SetupInfo> InfLoad(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return nullptr;
    }
    std::shared_ptr<const SetupInfo> image = InfParse(file);
    std::fclose(file);
    if (image && !DefaultImage()) {
        DefaultImage() = image;
    }
    return image;
}

const SetupInfo* InfDefaultImage() {
    return DefaultImage().get();
}

void InfSetDefaultImage(std::shared_ptr<const SetupInfo> image) {
    DefaultImage() = std::move(image);
}

} // namespace corvex::install
