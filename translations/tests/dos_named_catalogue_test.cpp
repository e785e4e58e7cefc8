// SPDX-License-Identifier: MIT
// An installation made from the distribution disk keeps the calculator's
// catalogue under its DOS name beside the program (CORVEXDE.QM): a German
// session finds it there by that name. Run with LANG=de_DE.UTF-8 and
// CORVEX_TRANSLATIONS naming a folder that holds only CORVEXDE.QM.

#include "platform/translations/translations.h"

#include <gtest/gtest.h>

namespace corvex::translations {
namespace {

TEST(DosNamedCatalogue, IsFoundAndTranslates) {
    LoadTranslations();
    EXPECT_EQ(TranslationLanguage(), QStringLiteral("de_DE"));
    EXPECT_EQ(Translate("PREF", "Preferences"), QStringLiteral("Einstellungen"));
    // Unmarked texts and texts of other contexts stay as written.
    EXPECT_EQ(Translate("PREF", "sin"), QStringLiteral("sin"));
    EXPECT_EQ(Translate("nowhere", "Preferences"), QStringLiteral("Preferences"));
}

} // namespace
} // namespace corvex::translations
