// SPDX-License-Identifier: MIT
#include "platform/dde/bus_name.h"

#include "platform/dos/ascii.h"

namespace corvex::dde {

QString BusNameElement(const QString& name) {
    if (name.isEmpty())
        return QStringLiteral("_");
    // Only ASCII letters change case: a wider mapping ("ß" to "SS") would let
    // two different names meet.
    const QByteArray bytes = name.toUtf8();
    QString element;
    element.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = dos::FoldCase(bytes[i]);
        const bool letter = c >= 'A' && c <= 'Z';
        const bool digit = c >= '0' && c <= '9';
        // Escapes always have two hex digits after '_', so "_" alone and the
        // escapes can never be confused with each other.
        if (letter || (digit && i > 0))
            element += QLatin1Char(c);
        else
            element += QStringLiteral("_%1")
                           .arg(static_cast<unsigned char>(c), 2, 16, QLatin1Char('0'))
                           .toUpper();
    }
    return element;
}

QString BusName(const QString& application, const QString& topic) {
    QString name = QStringLiteral("org.corvex.dde.") + BusNameElement(application) +
                   QLatin1Char('.') + BusNameElement(topic);
    return name.size() <= 255 ? name : QString();
}

QString ObjectPath(const QString& application, const QString& topic) {
    return QStringLiteral("/org/corvex/dde/") + BusNameElement(application) + QLatin1Char('/') +
           BusNameElement(topic);
}

} // namespace corvex::dde
