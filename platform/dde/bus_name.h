// SPDX-License-Identifier: MIT
#pragma once

// Where a DDE service lives on the D-Bus session bus.
//
// A server of application APP and topic TOPIC owns the well-known name
// org.corvex.dde.APP.TOPIC and serves the object /org/corvex/dde/APP/TOPIC.
// Application and topic names are compared without letter case, as DDE
// compares them, so both are upper-cased first. Every character other than
// A-Z and 0-9 (and a digit at the start of a name) becomes '_' followed by two
// upper-case hex digits of each of its UTF-8 bytes, and an empty name becomes a
// lone '_'. No two names map to the same element, and an element is always
// valid in a bus name and in an object path.

#include <QString>

namespace corvex::dde {

inline constexpr char kInterface[] = "org.corvex.dde.Conversation";

// The bus name element for one application or topic name ("PROGMAN").
QString BusNameElement(const QString& name);

// "org.corvex.dde.PROGMAN.PROGMAN"; empty when the name would exceed the bus's
// limit of 255 characters.
QString BusName(const QString& application, const QString& topic);

// "/org/corvex/dde/PROGMAN/PROGMAN".
QString ObjectPath(const QString& application, const QString& topic);

} // namespace corvex::dde
