// SPDX-License-Identifier: MIT
// The texts the setup program puts into its dialogs while it runs, in every
// shipped language, at their longest: each static shows its whole text at
// every scale, as the English ones do.

#include "install/copy/status_sink.h"
#include "install/dialogs/dialog_routines.h"
#include "install/dialogs/setup_templates.h"
#include "install/progdde/progdde.h"
#include "install/setup/string_table.h"
#include "platform/window/resources.h"
#include "platform/window/tests/static_text_check.h"

#include <QApplication>
#include <QDir>
#include <QTranslator>
#include <gtest/gtest.h>

#include <memory>

namespace corvex::install {
namespace {

TEST(RuntimeTextsFit, InEveryShippedLanguage) {
    window::SetResources(SetupResources());
    const QDir built(QStringLiteral(CORVEX_QM_DIR));
    const QStringList catalogues = built.entryList({QStringLiteral("corvex_*.qm")}, QDir::Files);
    ASSERT_FALSE(catalogues.isEmpty());
    for (const QString& file : catalogues) {
        SCOPED_TRACE(file.toStdString());
        QTranslator translator;
        ASSERT_TRUE(translator.load(built.filePath(file)));
        QCoreApplication::installTranslator(&translator);
        // A write fault with the disk space hint, in a directory of 64
        // characters, is the copy error's longest text.
        const QString path = QStringLiteral(
            "C:\\APPLICATIONS\\CORVEX-CALCULATOR\\VERSION-1-0\\BIN\\MWMWMWMWMWMWMW\\CORVEX.EXE");
        const QString writeFault =
            ShownText(LoadText(20029)) + u'\n' + ShownText(LoadText(kTextDiskSpaceHint)) + path;
        const std::string product = "Corvex Calculator 1.0";
        window::testing::ExpectStaticsShowTheirText(
            {&kInstallDirTemplate, &kDiskTemplate, &kCopyErrorTemplate, &kProgressTemplate},
            {
                {"11", kIdInstallingLine,
                 ShownText(FormatText(Translated(kInstallingFormat), product))},
                {"16", kIdDiskLabel, QStringLiteral("Corvex Calculator 1.0 Disk 1")},
                {"19", kIdErrorText, writeFault},
                {"19", kIdErrorText, ShownText(LoadText(20002)) + u'\n' + path},
                {"19", kIdErrorText,
                 ShownText(FormatNumberText(LoadText(20000), 30)) + u'\n' + path},
                {"400", kStatusPhase, ShownText(LoadText(kTextCopyingFiles))},
                {"400", kStatusPhase, ShownText(Translated(kBuildingGroupsText))},
                {"400", kStatusItem,
                 ShownText(FormatText(LoadText(kTextCopyingFormat), "Corvex Calculator Help"))},
            });
        QCoreApplication::removeTranslator(&translator);
    }
}

} // namespace
} // namespace corvex::install
