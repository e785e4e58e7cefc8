// SPDX-License-Identifier: MIT
#pragma once

// A check over a program's templates: every static on one line shows its
// whole text at the screen scales a desktop uses.

#include "platform/window/controls.h"
#include "platform/window/dialog.h"
#include "platform/window/dialog_units.h"

#include <QCoreApplication>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <vector>

namespace corvex::window::testing {

// Builds each template at scales 1, 1.25, 1.5 and 2 and checks that every
// static without word wrapping draws its text in a font in which the text
// fits the control's width, and the line's ascent its height.
inline void
ExpectSingleLineStaticsShowTheirText(const std::vector<const DialogTemplate*>& templates) {
    for (const double scale : {1.0, 1.25, 1.5, 2.0}) {
        SetScreenScaleOverride(scale);
        for (const DialogTemplate* t : templates) {
            ASSERT_NE(t, nullptr);
            auto* d = new Dialog(nullptr, *t);
            ASSERT_TRUE(d->Create()) << t->name;
            for (int i = 0; i < d->ItemCount(); ++i) {
                auto* text = dynamic_cast<StaticText*>(d->ItemAt(i));
                if (!text || text->wordWrap() || text->text().isEmpty())
                    continue;
                const QFontMetrics shown(text->ShownFont());
                const std::string where = std::string(t->name) + " \"" +
                                          text->text().toStdString() + "\" at " +
                                          std::to_string(scale);
                EXPECT_LE(shown.horizontalAdvance(text->text()), text->contentsRect().width())
                    << where;
                EXPECT_LE(shown.ascent(), text->contentsRect().height()) << where;
            }
            d->Destroy();
            QCoreApplication::processEvents();
        }
    }
    SetScreenScaleOverride(std::nullopt);
}

} // namespace corvex::window::testing
