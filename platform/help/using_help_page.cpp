// SPDX-License-Identifier: MIT
#include "platform/help/using_help_page.h"

#include "platform/translations/translations.h"

namespace corvex::help {

// Returns the whole page as one HTML string, passed through Translate on each call.
// QT_TRANSLATE_NOOP leaves the literal as it is and only marks it for Qt's extraction tool, so the
// context "HelpWindow" must stay the same in both places for a translation to be found.
QString UsingHelpPage() {
    return translations::Translate(
        "HelpWindow",
        QT_TRANSLATE_NOOP("HelpWindow", R"(<html><head><title>Using Help</title></head><body>
<h1>Using Help</h1>
<p>The help window shows the help of the program that opened it. A program
opens it at the contents of its help document when you choose
<b>Index</b> from its Help menu.</p>
<h2>Moving around</h2>
<ul>
<li>Click an underlined topic to go to it.</li>
<li>Press <b>Alt+Left</b> or <b>Backspace</b> to go back to the topic you came from.</li>
<li>Scroll with the scroll bar, the arrow keys, Page Up and Page Down.</li>
<li>Press <b>Ctrl+C</b> to copy the text you selected.</li>
</ul>
<h2>Closing</h2>
<p>Close the help window with its close button, or press <b>Esc</b> or
<b>Ctrl+W</b>. It also closes by itself when the program that opened it
ends.</p>
</body></html>)"));
}

} // namespace corvex::help
