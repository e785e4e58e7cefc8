// SPDX-License-Identifier: MIT
#pragma once

// Marks a text as one to translate where it is written as data (a template,
// a table of messages), without a toolkit header: the text stays what it is,
// and Qt's lupdate reads the context and the text into the catalogues, as it
// is told to take this mark for QT_TRANSLATE_NOOP. The code that shows the
// text translates it in the same context (translations.h). Texts without a
// mark (key legends, resource names, keys of files) are never translated.
#define CORVEX_TRANSLATABLE(context, text) text
