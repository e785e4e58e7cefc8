// SPDX-License-Identifier: MIT
#include "progman/file_names.h"

#include <QCryptographicHash>

namespace corvex::progman {

namespace {
// Encodes a group name byte by byte into a file stem and builds the item file names on top of it,
// so the files of one group share a prefix.
constexpr qsizetype kLongestEncoding = 96;
constexpr qsizetype kKeptOfLongEncoding = 80;
} // namespace

QString GroupFileStem(const QString& groupName) {
    const QByteArray utf8 = groupName.toCaseFolded().toUtf8();
    QString encoded;
    for (const char byte : utf8) {
        const auto c = static_cast<unsigned char>(byte);
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            encoded += QLatin1Char(static_cast<char>(c));
        else
            encoded += QStringLiteral("_%1").arg(c, 2, 16, QLatin1Char('0')).toUpper();
    }
    // No other name encodes to a lone '_', as elsewhere two hex digits follow it.
    if (encoded.isEmpty())
        encoded = QStringLiteral("_");
    if (encoded.size() > kLongestEncoding) {
        const QByteArray hash = QCryptographicHash::hash(utf8, QCryptographicHash::Sha256);
        // This gives 80 + 1 + 16 = 97 characters; the '.' occurs in no uncut encoding, so the two
        // kinds cannot meet.
        encoded = encoded.left(kKeptOfLongEncoding) + QLatin1Char('.') +
                  QString::fromLatin1(hash.toHex().left(16));
    }
    return QString::fromLatin1(kVendorPrefix) + encoded;
}

QString ItemFileName(const QString& groupName, int itemNumber) {
    return GroupFileStem(groupName) + QLatin1Char('-') + QString::number(itemNumber) +
           QStringLiteral(".desktop");
}

} // namespace corvex::progman
