// SPDX-License-Identifier: MIT
#include "platform/window/resources.h"

#include "platform/dos/ascii.h"

#include <algorithm>

namespace corvex::window {
namespace {

// Holds one copy of the catalog for the whole program and answers each lookup by walking the
// matching list from front to back, so the first of two equal names wins. SetResources has to run
// before a lookup can find anything. Results point into the registered data itself.
ResourceCatalog g_catalog;

template <typename T>
const T* FindByName(std::span<const T* const> items, std::string_view name) {
    // A null entry in a list of pointers is skipped, not taken as the end of the list.
    for (const T* item : items)
        if (item && dos::EqualIgnoringCase(item->name, name))
            return item;
    return nullptr;
}

const BitmapResource* FindIn(std::span<const BitmapResource> items, std::string_view name) {
    for (const BitmapResource& item : items)
        if (dos::EqualIgnoringCase(item.name, name))
            return &item;
    return nullptr;
}

} // namespace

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
