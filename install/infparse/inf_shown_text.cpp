// SPDX-License-Identifier: MIT
#include "install/infparse/infparse.h"

#include <utility>

namespace corvex::install {
namespace {

// Constructed empty on first use, so it is ready whenever either function below runs.
InfTextTranslator& Translator() {
    static InfTextTranslator translator;
    return translator;
}

} // namespace

void SetInfTextTranslator(InfTextTranslator translator) {
    Translator() = std::move(translator);
}

std::string InfShownText(std::string_view text) {
    // Calling an empty std::function throws, so without a translator the text is copied unchanged.
    return Translator() ? Translator()(text) : std::string(text);
}

} // namespace corvex::install
