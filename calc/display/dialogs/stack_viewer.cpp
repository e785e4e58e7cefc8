// SPDX-License-Identifier: MIT
#include "calc/display/dialogs/stack_viewer.h"

#include "calc/display/format/format_number.h"
#include "calc/resources/resource_ids.h"
#include "calc/resources/stack_template.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QString>
#include <QWidget>

#include <algorithm>

namespace corvex::display {

namespace {
bool viewerOpen = false;

constexpr int kValueRowIds[] = {
    resources::kStackXRowId, resources::kStackTRowId,       resources::kStackZRowId,
    resources::kStackYRowId, resources::kStackDisplayRowId,
};

// The width of the widest text a value row can be given: 17 characters (the
// display text's limit) holding at most one exponent mark and one plus sign,
// and the widest of the digits, the point and the minus sign everywhere
// else. Measured character by character, so pairs drawn closer together
// only make the text narrower.
double WidestValueWidth(const QFontMetricsF& metrics) {
    double filler = 0.0;
    for (QChar c : QStringLiteral("0123456789.-"))
        filler = std::max(filler, metrics.horizontalAdvance(c));
    return metrics.horizontalAdvance(u'E') + metrics.horizontalAdvance(u'+') + 15 * filler;
}

// Shrinks a value row's font until the widest value fits its rectangle on
// one line. The stand-in for the classic system font is wider than it, and
// a value cut short or broken over two lines would lose its sign or digits.
void FitValueFont(QWidget* row) {
    QFont font = row->font();
    int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    const double room = row->contentsRect().width();
    for (; pixels > 1; --pixels) {
        font.setPixelSize(pixels);
        if (WidestValueWidth(QFontMetricsF(font)) <= room)
            break;
    }
    row->setFont(font);
}

} // namespace

bool IsStackViewerOpen() {
    return viewerOpen;
}

void SetStackViewerOpen(bool open) {
    viewerOpen = open;
}

StackViewer::StackViewer(engine::CalcEngine& engine, window::Dialog* parent)
    : window::Dialog(parent, resources::kStackTemplate), engine_(&engine) {}

StackViewer::~StackViewer() {
    SetStackViewerOpen(false);
}

void StackViewer::Refresh() {
    const engine::CalcEngine& e = *engine_;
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
    for (int id : kValueRowIds)
        if (QWidget* row = Item(id))
            FitValueFont(row);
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

} // namespace corvex::display
