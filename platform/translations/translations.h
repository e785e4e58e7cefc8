// SPDX-License-Identifier: MIT
#pragma once

// The programs' texts in the user's language. The English texts written in
// the code and the resource data are the source texts; a catalogue
// ("corvex_LANG.qm", one for every windowed program) gives them in another
// language. The language is the first of QLocale::uiLanguages() (LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG) that has a catalogue, unless English comes
// before it; with none, or in an English locale, every text stays exactly
// as written.
//
// The toolkit's own texts (an edit's context menu) come from Qt's catalogue
// for the same language, so a dialog never mixes two languages.

#include <QString>
#include <QStringList>

#include <string_view>

namespace corvex::translations {

// Loads the catalogues once (later calls only install them) and installs
// them on the application object when it exists (a new one gets them too). Call it before printing
// --help (no application object needed) and again once the application
// object is made.
void LoadTranslations();

// `text` of `context` in the user's language, or `text` itself where the
// catalogue has no translation. Works before the application object exists.
QString Translate(std::string_view context, std::string_view text);

// Loads and installs a further catalogue NAME_LANG.qm, from the same
// folders, in the language of the program's own (a distribution disk's
// catalogue of its setup file's texts); false when there is none.
bool LoadFurtherCatalogue(const QString& name);

// The language of the loaded catalogue ("de"), empty when none is loaded.
QString TranslationLanguage();

// The folders searched for the catalogue, in order: $CORVEX_TRANSLATIONS,
// the program's own folder (a distribution disk, an installation made from
// it), "translations" beside the program (the build tree),
// "../share/corvex/translations" beside it, and the installed data folder.
// In each, a catalogue is corvex_LANG.qm, or under the DOS name an
// installation from the distribution disk gives it (CORVEXDE.QM).
QStringList TranslationFolders();

} // namespace corvex::translations
