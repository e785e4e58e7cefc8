// SPDX-License-Identifier: MIT
// The calculator's help document as its tests read it: the text a reader sees,
// its anchors and its in-page links.
#pragma once

#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace corvex::testing {

struct HelpDocument {
    QString text; // the characters of the page, entities decoded
    QSet<QString> anchors;
    QStringList links; // in-page links, without the '#'
    QString error;
};

inline HelpDocument ReadHelpDocument() {
    HelpDocument doc;
    QFile file(QStringLiteral(CORVEX_HELP_DOCUMENT));
    if (!file.open(QIODevice::ReadOnly)) {
        doc.error = QStringLiteral("cannot open ") + file.fileName();
        return doc;
    }
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QStringLiteral("a")) {
            const auto attrs = xml.attributes();
            if (attrs.hasAttribute(QStringLiteral("name"))) {
                doc.anchors.insert(attrs.value(QStringLiteral("name")).toString());
            }
            const QString href = attrs.value(QStringLiteral("href")).toString();
            if (href.startsWith(QLatin1Char('#'))) {
                doc.links << href.mid(1);
            }
        } else if (xml.isCharacters()) {
            doc.text += xml.text();
        }
    }
    if (xml.hasError()) {
        doc.error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    }
    doc.text = doc.text.simplified();
    return doc;
}

} // namespace corvex::testing
