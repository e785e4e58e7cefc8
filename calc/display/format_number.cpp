/*
 * Answers with a text that begins with 0, whatever the arguments.
 */
#include "calc/display/format_number.h"

namespace corvex {

FormattedNumber FormatNumber(double, std::int16_t, DisplayType) {
    FormattedNumber out;
    out.text[0] = '0';
    return out;
}

} // namespace corvex
