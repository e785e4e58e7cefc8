#include "calc/display/stack_viewer.h"

#include "calc/display/format_number.h"
#include "calc/resources/resource_ids.h"
#include "calc/resources/stack_template.h"

#include <QString>

namespace corvex {

namespace {
bool viewerOpen = false;
} // namespace

bool IsStackViewerOpen() {
    return viewerOpen;
}

void SetStackViewerOpen(bool open) {
    viewerOpen = open;
}

StackViewer::StackViewer(CalcEngine& engine, window::Dialog* parent)
    : window::Dialog(parent, resources::kStackTemplate), engine_(&engine) {}

StackViewer::~StackViewer() {
    SetStackViewerOpen(false);
}

void StackViewer::Refresh() {
    const CalcEngine& e = *engine_;
    // The display text is shown byte for byte, as the keypad's display field
    // shows it.
    SetItemText(resources::kStackDisplayRowId, QString::fromLatin1(e.entry.text.data()));
    struct Row {
        int id;
        long double cell;
    };
    const Row rows[] = {
        {resources::kStackXRowId, e.stack.x},
        {resources::kStackYRowId, e.stack.y},
        {resources::kStackZRowId, e.stack.z},
        {resources::kStackTRowId, e.stack.t},
    };
    for (const Row& row : rows) {
        const FormattedNumber f =
            FormatNumber(static_cast<double>(row.cell), e.digitCount, e.displayType);
        SetItemText(row.id, QString::fromLatin1(f.text.data()));
    }
}

void StackViewer::SetupWindow() {
    // Each value is announced with its row's name, as its label shows it.
    struct Name {
        int id;
        const char* name;
    };
    constexpr Name kNames[] = {
        {resources::kStackXRowId, "Last X"},  {resources::kStackTRowId, "T"},
        {resources::kStackZRowId, "Z"},       {resources::kStackYRowId, "Y"},
        {resources::kStackDisplayRowId, "X"},
    };
    for (const Name& n : kNames)
        if (QWidget* row = Item(n.id))
            row->setAccessibleName(QString::fromLatin1(n.name));
    Refresh();
}

void StackViewer::CommandReceived(const window::Command&) {
    // Whatever the command, its id, notification or source (the keypad's
    // refresh request, Enter, Esc): only refresh.
    Refresh();
}

bool StackViewer::CanClose() {
    return true;
}

} // namespace corvex
