// SPDX-License-Identifier: MIT
// The shipped catalogues against the code: each holds exactly the texts the
// code and the resource data mark (lupdate's reading of them, made afresh),
// each is finished or names the entries that are not, and each translation
// keeps what the program fills in or the user types: the places (%1, %s,
// %d), one mnemonic "&" where the source has one, and the line breaks and
// edge spaces of texts shown in windows. The distribution disk's catalogues
// hold exactly the texts its setup file shows.

#include "translations/tests/catalogue_file.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

namespace corvex {
namespace {

using testing::CatalogueFile;
using testing::CatalogueMessage;

using Key = std::pair<QString, QString>; // context, source

std::string Named(const Key& k) {
    return k.first.toStdString() + ": \"" + k.second.left(60).toStdString() + "\"";
}

// The texts lupdate reads from the code now, as the build target
// corvex_lupdate would put them into a new catalogue.
std::set<Key> MarkedTexts() {
    QTemporaryDir dir;
    const QString ts = dir.filePath(QStringLiteral("marked.ts"));
    QStringList args = QString::fromUtf8(CORVEX_LUPDATE_ARGS).split(u';', Qt::SkipEmptyParts);
    args << QStringLiteral("-ts") << ts;
    QProcess lupdate;
    lupdate.start(QStringLiteral(CORVEX_LUPDATE), args);
    EXPECT_TRUE(lupdate.waitForFinished(120000));
    EXPECT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    std::set<Key> marked;
    for (const CatalogueMessage& m : testing::ReadCatalogue(ts).messages)
        marked.insert({m.context, m.source});
    return marked;
}

// The texts a catalogue holds a translation for, by context and source.
std::set<Key> HeldTexts(const CatalogueFile& file) {
    std::set<Key> held;
    for (const CatalogueMessage& m : file.messages)
        held.insert({m.context, m.source});
    return held;
}

TEST(Catalogues, HoldExactlyTheMarkedTexts) {
    const std::set<Key> marked = MarkedTexts();
    ASSERT_FALSE(marked.empty());
    const std::vector<CatalogueFile> files = testing::ShippedCatalogues();
    ASSERT_FALSE(files.empty());
    for (const CatalogueFile& file : files) {
        SCOPED_TRACE(file.path.toStdString());
        ASSERT_TRUE(file.readable);
        const std::set<Key> held = HeldTexts(file);
        for (const Key& k : marked)
            EXPECT_TRUE(held.count(k))
                << "not in the catalogue (run the corvex_lupdate target): " << Named(k);
        for (const Key& k : held)
            EXPECT_TRUE(marked.count(k)) << "no longer marked in the code: " << Named(k);
    }
}

// The texts of the distribution disk's setup file that the user reads: its
// quoted values (a semicolon starts a comment wherever it stands).
std::set<Key> SetupFileTexts() {
    QFile inf(QStringLiteral(CORVEX_SETUP_FILE));
    EXPECT_TRUE(inf.open(QIODevice::ReadOnly));
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    std::set<Key> texts;
    for (QString line : QString::fromUtf8(inf.readAll()).split(u'\n')) {
        line = line.left(line.indexOf(u';'));
        for (auto it = quoted.globalMatch(line); it.hasNext();)
            texts.insert({QStringLiteral("APPSETUP.INF"), it.next().captured(1)});
    }
    return texts;
}

TEST(Catalogues, OfTheDiskHoldExactlyItsSetupFilesTexts) {
    const std::set<Key> shown = SetupFileTexts();
    ASSERT_FALSE(shown.empty());
    const std::vector<CatalogueFile> files =
        testing::ShippedCatalogues(QStringLiteral("appsetup_*.ts"));
    ASSERT_EQ(files.size(), testing::ShippedCatalogues().size())
        << "each language's disk catalogue beside its programs' one";
    for (const CatalogueFile& file : files) {
        SCOPED_TRACE(file.path.toStdString());
        ASSERT_TRUE(file.readable);
        const std::set<Key> held = HeldTexts(file);
        EXPECT_EQ(held, shown);
    }
}

TEST(Catalogues, AreFinished) {
    std::vector<CatalogueFile> files = testing::ShippedCatalogues();
    for (CatalogueFile& disk : testing::ShippedCatalogues(QStringLiteral("appsetup_*.ts")))
        files.push_back(std::move(disk));
    for (const CatalogueFile& file : files) {
        SCOPED_TRACE(file.path.toStdString());
        for (const CatalogueMessage& m : file.messages) {
            const Key k{m.context, m.source};
            EXPECT_TRUE(m.mark.isEmpty()) << m.mark.toStdString() << ": " << Named(k);
            EXPECT_FALSE(m.translation.isEmpty()) << "untranslated: " << Named(k);
        }
    }
}

// The places a program fills in, sorted: "%1", "%s", "%d".
std::multiset<QString> Places(const QString& text) {
    static const QRegularExpression place(QStringLiteral("%(\\d|s|d)"));
    std::multiset<QString> places;
    for (auto it = place.globalMatch(text); it.hasNext();)
        places.insert(it.next().captured(0));
    return places;
}

// Single "&" marks (a doubled one shows an "&").
int Mnemonics(const QString& text) {
    QString single = text;
    single.remove(QStringLiteral("&&"));
    return static_cast<int>(single.count(u'&'));
}

QString Edge(const QString& text, bool start) {
    static const QRegularExpression head(QStringLiteral("^\\s*")), tail(QStringLiteral("\\s*$"));
    return (start ? head : tail).match(text).captured(0);
}

TEST(Catalogues, KeepPlacesMnemonicsAndLayout) {
    // The command-line helps and the help window's page (HTML) are laid out
    // anew for each language.
    const std::set<QString> helps = {QStringLiteral("corvex"), QStringLiteral("corvex-install"),
                                     QStringLiteral("progman"), QStringLiteral("HelpWindow")};
    for (const CatalogueFile& file : testing::ShippedCatalogues()) {
        SCOPED_TRACE(file.path.toStdString());
        for (const CatalogueMessage& m : file.messages) {
            if (m.translation.isEmpty())
                continue;
            const std::string where = Named({m.context, m.source});
            EXPECT_EQ(Places(m.translation), Places(m.source)) << where;
            EXPECT_EQ(Mnemonics(m.translation), Mnemonics(m.source)) << where;
            if (helps.count(m.context))
                continue;
            EXPECT_EQ(m.translation.count(u'\n'), m.source.count(u'\n')) << where;
            EXPECT_EQ(Edge(m.translation, true), Edge(m.source, true)) << where;
            EXPECT_EQ(Edge(m.translation, false), Edge(m.source, false)) << where;
        }
    }
}

} // namespace
} // namespace corvex
