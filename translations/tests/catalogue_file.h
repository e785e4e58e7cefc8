// SPDX-License-Identifier: MIT
#pragma once

// The catalogues' sources (Qt's .ts files) as the tests read them: each
// message's context, source text, translation and its mark ("unfinished"
// for one a translator has not finished, "vanished" or "obsolete" for one
// whose text the code no longer has; empty when done).

#include <QDir>
#include <QFile>
#include <QString>
#include <QXmlStreamReader>

#include <vector>

namespace corvex::testing {

struct CatalogueMessage {
    QString context;
    QString source;
    QString translation;
    QString mark;
};

struct CatalogueFile {
    QString path;
    QString language; // the file's language attribute ("de_DE")
    std::vector<CatalogueMessage> messages;
    bool readable = false;
};

inline CatalogueFile ReadCatalogue(const QString& path) {
    CatalogueFile file;
    file.path = path;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return file;
    QXmlStreamReader xml(&in);
    QString context;
    CatalogueMessage message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("TS")) {
            file.language = xml.attributes().value(QLatin1String("language")).toString();
        } else if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            message = CatalogueMessage{context, {}, {}, {}};
        } else if (name == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            message.mark = xml.attributes().value(QLatin1String("type")).toString();
            message.translation = xml.readElementText();
            file.messages.push_back(message);
        }
    }
    file.readable = !xml.hasError();
    return file;
}

// Every catalogue the build ships of the programs' texts
// (translations/corvex_*.ts), or with `pattern` another kind: the
// distribution disk's catalogues of its setup file ("appsetup_*.ts").
inline std::vector<CatalogueFile>
ShippedCatalogues(const QString& pattern = QStringLiteral("corvex_*.ts")) {
    std::vector<CatalogueFile> files;
    const QDir dir(QStringLiteral(CORVEX_TS_DIR));
    for (const QString& name : dir.entryList({pattern}, QDir::Files))
        files.push_back(ReadCatalogue(dir.filePath(name)));
    return files;
}

} // namespace corvex::testing
