// SPDX-License-Identifier: MIT
#include "calc/resources/bitmaps.h"

#include "calc/resources/calc_icon.xpm"
#include "calc/resources/dnlin2.xpm"
#include "calc/resources/entdn.xpm"
#include "calc/resources/entup.xpm"
#include "calc/resources/sqr2.xpm"
#include "calc/resources/sqrdn.xpm"
#include "calc/resources/sqrup.xpm"
#include "calc/resources/uplin2.xpm"

namespace corvex::resources {
namespace {

// Pairs each resource name with its compiled-in XPM data and hands the tables out as spans. The
// arrays have static storage, so the spans stay valid for the whole run.
constexpr window::BitmapResource kBitmaps[] = {
    {kSquareStripBitmap, sqr2_xpm},     {kUpperStripBitmap, uplin2_xpm},
    {kLowerStripBitmap, dnlin2_xpm},    {kEnterUpBitmap, entup_xpm},
    {kEnterDownBitmap, entdn_xpm},      {kSquareRootUpBitmap, sqrup_xpm},
    {kSquareRootDownBitmap, sqrdn_xpm},
};

constexpr window::BitmapResource kIcons[] = {
    {kCalcIcon, calc_icon_xpm},
};

} // namespace

// The span takes its length from the array, so a new table row needs no count changed.
std::span<const window::BitmapResource> KeypadBitmaps() {
    return kBitmaps;
}
std::span<const window::BitmapResource> CalcIcons() {
    return kIcons;
}

} // namespace corvex::resources
