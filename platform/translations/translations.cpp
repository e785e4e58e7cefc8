// SPDX-License-Identifier: MIT
#include "platform/translations/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <filesystem>
#include <string>
#include <system_error>

namespace corvex::translations {
namespace {

struct Catalogues {
    QTranslator ours;
    QTranslator qt;
    bool loaded = false;
    bool haveOurs = false;
    bool haveQt = false;
    // The application object they are installed on; cleared when it goes.
    QPointer<QCoreApplication> installedOn;
};

Catalogues& TheCatalogues() {
    static Catalogues* catalogues = new Catalogues; // lives as long as the program's widgets
    return *catalogues;
}

QString ProgramFolder() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? QString() : QFileInfo(QString::fromStdString(exe.string())).absolutePath();
}

} // namespace

QStringList TranslationFolders() {
    QStringList folders;
    const QString given = qEnvironmentVariable("CORVEX_TRANSLATIONS");
    if (!given.isEmpty())
        folders << given;
    const QString program = ProgramFolder();
    if (!program.isEmpty())
        folders << program << QDir(program).filePath(QStringLiteral("translations"))
                << QDir::cleanPath(
                       QDir(program).filePath(QStringLiteral("../share/corvex/translations")));
#ifdef CORVEX_TRANSLATIONS_DIR
    folders << QStringLiteral(CORVEX_TRANSLATIONS_DIR);
#endif
    folders.removeDuplicates();
    return folders;
}

namespace {

// A catalogue as an installation from the distribution disk names it, in
// DOS's eight letters: corvex_de.qm is CORVEXDE.QM.
QString DosName(const QString& language) {
    return QStringLiteral("CORVEX") + language.left(2).toUpper() + QStringLiteral(".QM");
}

// Loads ours for the first of the user's languages that is English (the
// source texts: nothing to load) or has a catalogue in one of the folders.
bool LoadOurs(QTranslator& ours) {
    const QStringList folders = TranslationFolders();
    for (QString language : QLocale().uiLanguages()) {
        language.replace(u'-', u'_');
        if (language == QLatin1String("C") || language.startsWith(QLatin1String("en")))
            return false;
        QStringList names{language};
        if (const qsizetype cut = language.indexOf(u'_'); cut > 0)
            names << language.left(cut);
        for (const QString& name : names)
            for (const QString& folder : folders)
                if (ours.load(QStringLiteral("corvex_") + name, folder) ||
                    ours.load(DosName(name), folder))
                    return true;
    }
    return false;
}

} // namespace

void LoadTranslations() {
    Catalogues& c = TheCatalogues();
    if (!c.loaded) {
        c.loaded = true;
        c.haveOurs = LoadOurs(c.ours);
        // The toolkit's texts only in the language of ours: an English
        // program keeps the toolkit's English.
        if (c.haveOurs)
            c.haveQt =
                c.qt.load(QLocale(c.ours.language()), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    if (QCoreApplication::instance() && c.installedOn != QCoreApplication::instance()) {
        c.installedOn = QCoreApplication::instance();
        if (c.haveQt)
            QCoreApplication::installTranslator(&c.qt);
        if (c.haveOurs)
            QCoreApplication::installTranslator(&c.ours);
    }
}

QString Translate(std::string_view context, std::string_view text) {
    // The catalogue is looked up by NUL-terminated texts.
    const std::string c(context);
    const std::string source(text);
    if (QCoreApplication::instance())
        return QCoreApplication::translate(c.c_str(), source.c_str());
    const Catalogues& catalogues = TheCatalogues();
    if (catalogues.haveOurs) {
        const QString translated = catalogues.ours.translate(c.c_str(), source.c_str());
        if (!translated.isEmpty())
            return translated;
    }
    return QString::fromUtf8(source.data(), static_cast<qsizetype>(source.size()));
}

bool LoadFurtherCatalogue(const QString& name) {
    LoadTranslations();
    const QString language = TranslationLanguage();
    if (language.isEmpty() || !QCoreApplication::instance())
        return false;
    // Kept for the program's run, as the program's own catalogue is.
    auto* catalogue = new QTranslator(QCoreApplication::instance());
    for (const QString& folder : TranslationFolders()) {
        if (catalogue->load(QLocale(language), name, QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(catalogue);
            return true;
        }
    }
    delete catalogue;
    return false;
}

QString TranslationLanguage() {
    const Catalogues& c = TheCatalogues();
    return c.haveOurs ? c.ours.language() : QString();
}

} // namespace corvex::translations
