// SPDX-License-Identifier: MIT
#pragma once

// A check over a program's templates: every static shows its whole text at
// the screen scales a desktop uses, with the texts its program sets at run
// time at their longest.

#include "platform/window/controls.h"
#include "platform/window/dialog.h"
#include "platform/window/dialog_units.h"

#include <QCoreApplication>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace corvex::window::testing {

// A text that a program puts in a static at run time, at its longest.
struct StaticContent {
    std::string_view templateName;
    int id;
    QString text;
};

// Builds each template at scales 1, 1.25, 1.5, 2 and 3, puts the given
// contents in their statics, and checks that every static draws its text in
// a font in which it fits the control: on one line, its width and the line's
// ascent; word-wrapped, every line inside the rectangle.
inline void ExpectStaticsShowTheirText(const std::vector<const DialogTemplate*>& templates,
                                       const std::vector<StaticContent>& contents = {}) {
    for (const double scale : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        SetScreenScaleOverride(scale);
        for (const DialogTemplate* t : templates) {
            ASSERT_NE(t, nullptr);
            auto* d = new Dialog(nullptr, *t);
            ASSERT_TRUE(d->Create()) << t->name;
            for (const StaticContent& c : contents)
                if (c.templateName == t->name) {
                    ASSERT_NE(d->Item(c.id), nullptr) << t->name << " " << c.id;
                    d->SetItemText(c.id, c.text);
                }
            for (int i = 0; i < d->ItemCount(); ++i) {
                auto* text = dynamic_cast<StaticText*>(d->ItemAt(i));
                if (!text || text->text().isEmpty())
                    continue;
                const QFontMetrics shown(text->ShownFont());
                const QRect room = text->contentsRect();
                const std::string where = std::string(t->name) + " \"" +
                                          text->text().toStdString() + "\" at " +
                                          std::to_string(scale);
                if (text->wordWrap()) {
                    const QRect needed = shown.boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                                            text->TextFlags(), text->text());
                    EXPECT_LE(needed.width(), room.width()) << where;
                    EXPECT_LE(needed.height(), room.height()) << where;
                    continue;
                }
                EXPECT_LE(shown.horizontalAdvance(text->text()), room.width()) << where;
                EXPECT_LE(shown.ascent(), room.height()) << where;
            }
            d->Destroy();
            QCoreApplication::processEvents();
        }
    }
    SetScreenScaleOverride(std::nullopt);
}

} // namespace corvex::window::testing
