// SPDX-License-Identifier: MIT
#include "platform/dde/bus_name.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

namespace {

using namespace corvex::dde;

// Pins down how application and topic names become D-Bus names and object paths. The tests check
// the exact spelling from BusNameElement, that unequal names stay apart, and that BusName and
// ObjectPath keep to the grammar and length of the bus. A byte that cannot stand as it is becomes
// an underscore and two hex digits, and so does the underscore itself.
TEST(BusNameTest, NamesAreUpperCasedAndEscaped) {
    const std::pair<const char*, const char*> cases[] = {
        {"PROGMAN", "PROGMAN"},     {"progman", "PROGMAN"},
        {"ProgMan2", "PROGMAN2"},   {"2PROG", "_32PROG"},
        {"A_B", "A_5FB"},           {"A.B", "A_2EB"},
        {"my group", "MY_20GROUP"}, {"", "_"},
        {"\xc3\xa9", "_C3_A9"}, // é: its UTF-8 bytes, not an upper-case form
        {"\xc3\x9f", "_C3_9F"}, // ß stays one character and never becomes "SS"
    };
    for (const auto& [name, element] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(BusNameElement(QString::fromUtf8(name)), QString::fromLatin1(element));
    }
}

TEST(BusNameTest, DifferentNamesNeverMeet) {
    // Pairs that a careless escape would join: "A.B" becomes A_2EB, so the literal name "A_2EB"
    // has to come out as something else.
    const char* names[] = {"",  "_",   "A_B", "A.B",      "A B", "A_2EB", "_2E", ".",
                           "2", "_32", "SS",  "\xc3\x9f", "A",   "AB",    "A_"};
    QSet<QString> elements;
    for (const char* n : names)
        elements.insert(BusNameElement(QString::fromUtf8(n)));
    EXPECT_EQ(elements.size(), static_cast<qsizetype>(std::size(names)));
}

TEST(BusNameTest, FullNamesAreValidOnTheBus) {
    EXPECT_EQ(BusName("PROGMAN", "PROGMAN"), "org.corvex.dde.PROGMAN.PROGMAN");
    EXPECT_EQ(ObjectPath("PROGMAN", "PROGMAN"), "/org/corvex/dde/PROGMAN/PROGMAN");

    const QRegularExpression element("^[A-Za-z_][A-Za-z0-9_]*$");
    const char* names[] = {"", "9", "a-b", "x/y", "[creategroup(x)]", "\xe2\x82\xac"};
    for (const char* n : names) {
        SCOPED_TRACE(n);
        const QString app = QString::fromUtf8(n);
        for (const QString& part : BusName(app, app).split('.'))
            EXPECT_TRUE(element.match(part).hasMatch()) << part.toStdString();
        // mid(1) drops the leading slash, which would otherwise split off an empty first part that
        // fails the pattern.
        for (const QString& part : ObjectPath(app, app).mid(1).split('/'))
            EXPECT_TRUE(element.match(part).hasMatch()) << part.toStdString();
    }
    // The bus allows 255 characters in a name.
    EXPECT_TRUE(BusName(QString(120, 'A'), QString(120, 'B')).size() <= 255);
    // 200 and 100 letters pass 255 even without the prefix; an overlong name comes back empty, not
    // cut short.
    EXPECT_TRUE(BusName(QString(200, 'A'), QString(100, 'B')).isEmpty());
}

} // namespace
