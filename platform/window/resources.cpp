// SPDX-License-Identifier: MIT
#include "platform/window/resources.h"

#include <algorithm>

namespace corvex::window {
namespace {

// Holds the program's one resource catalog and searches it by name, front to back, so that the
// first of two equal names wins. SetResources replaces the whole catalog, and later lookups search
// the new one.
ResourceCatalog g_catalog;

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

template <typename T>
const T* FindByName(std::span<const T* const> items, std::string_view name) {
    // Null entries are skipped, not taken as the end of the list.
    for (const T* item : items)
        if (item && SameResourceName(item->name, name))
            return item;
    return nullptr;
}

const BitmapResource* FindIn(std::span<const BitmapResource> items, std::string_view name) {
    // By reference, since the address returned must be that of the catalog's own entry, not of a
    // loop copy.
    for (const BitmapResource& item : items)
        if (SameResourceName(item.name, name))
            return &item;
    return nullptr;
}

} // namespace

bool SameResourceName(std::string_view a, std::string_view b) {
    // The lengths must agree as well: "Calc" equals "CALC" but not "Calc2".
    return std::ranges::equal(a, b, [](char x, char y) { return Lower(x) == Lower(y); });
}

void SetResources(const ResourceCatalog& catalog) {
    g_catalog = catalog;
}

const ResourceCatalog& Resources() {
    return g_catalog;
}

const DialogTemplate* FindDialogTemplate(std::string_view name) {
    return FindByName(g_catalog.dialogs, name);
}

const MenuTemplate* FindMenu(std::string_view name) {
    return FindByName(g_catalog.menus, name);
}

const AcceleratorTable* FindAccelerators(std::string_view name) {
    return FindByName(g_catalog.accelerators, name);
}

const BitmapResource* FindBitmap(std::string_view name) {
    return FindIn(g_catalog.bitmaps, name);
}

const BitmapResource* FindIcon(std::string_view name) {
    return FindIn(g_catalog.icons, name);
}

} // namespace corvex::window
