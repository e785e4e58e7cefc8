// SPDX-License-Identifier: MIT
#include "platform/help/help_engine.h"

#include "platform/help/using_help_page.h"
#include "platform/translations/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace corvex::help {
namespace {

// The help window's own texts, in the user's language.
QString Tr(const char* text) {
    // The context must be the one named in the QT_TRANSLATE_NOOP marks below, which only mark a
    // text for extraction and leave the lookup to this call.
    return translations::Translate("HelpWindow", text);
}

// Backspace goes back, as in the classic help window.
class Browser : public QTextBrowser {
  public:
    using QTextBrowser::QTextBrowser;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Only the plain key is taken; with a modifier it goes on to QTextBrowser like every other
        // key.
        if (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier) {
            backward();
            return;
        }
        QTextBrowser::keyPressEvent(event);
    }
};

// Escape, and the desktop's keys for closing a document (Ctrl+W), close the
// viewer, as they close a document viewer's window.
void CloseOnKeys(QWidget* window) {
    QList<QKeySequence> keys{QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)};
    // The platform's own list may hold Ctrl+W or Escape already, hence the check before adding.
    for (const QKeySequence& more : QKeySequence::keyBindings(QKeySequence::Close))
        if (!keys.contains(more))
            keys << more;
    // One shortcut per sequence: two of the same would each be ambiguous,
    // and neither would fire.
    for (const QKeySequence& sequence : keys) {
        auto* shortcut = new QShortcut(sequence, window);
        // Window-wide, so that the keys work while the text browser inside has the focus.
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, window, &QWidget::close);
    }
}

// The file name alone: whatever path, in either kind of separator, is not
// followed.
QString NameAlone(const QString& file) {
    // lastIndexOf gives -1 for a missing separator, so a bare name is kept whole from index 0.
    // "C:\HELP/corvex.hlp" has separators at 2 and 7 and gives "corvex.hlp"; a path ending in a
    // separator gives an empty name.
    const qsizetype cut = std::max(file.lastIndexOf(u'/'), file.lastIndexOf(u'\\'));
    return file.mid(cut + 1);
}

} // namespace

// The order is the search order: FindDocument takes the first match, so a directory from the
// environment goes before those found relative to the program.
QStringList DefaultHelpDirs() {
    QStringList dirs;
    const QString env = qEnvironmentVariable("CORVEX_HELP_DIR");
    if (!env.isEmpty())
        dirs << env;
    // applicationDirPath needs an application object; without one the current directory stands in.
    const QString appDir =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    dirs << appDir << QDir(appDir).filePath(QStringLiteral("help"))
         << QDir(appDir).filePath(QStringLiteral("../share/corvex/help"));
    return dirs;
}

HelpEngine::HelpEngine(QStringList helpDirs) : helpDirs_(std::move(helpDirs)) {}

HelpEngine::~HelpEngine() {
    // The window has no parent that would delete it, and its title connection calls back into this
    // object, so it must not outlive the engine.
    delete viewer_.data();
}

// Looks for the HTML form first, then for the name as asked, in one directory before going on to
// the next. "C:\APPS\Corvex.HLP" is looked for as "corvex.html", then as any entry equal to
// "Corvex.HLP" but for case. Gives an empty string when nothing matches.
QString HelpEngine::FindDocument(const QString& file) const {
    const QString name = NameAlone(file);
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = (dot < 0 ? name : name.left(dot)).toLower();
    // Reached with an empty name and with one that is only an extension, such as ".hlp".
    if (base.isEmpty())
        return {};
    const QString document = base + QStringLiteral(".html");
    for (const QString& dir : helpDirs_) {
        const QFileInfo candidate(QDir(dir).filePath(document));
        if (candidate.isFile() && candidate.isReadable())
            return candidate.canonicalFilePath();
        // A document installed from the distribution disk keeps the name the
        // program asks for ("CORVEX.HLP"), in whatever letter case.
        for (const QString& entry : QDir(dir).entryList(QDir::Files | QDir::Readable, QDir::Name)) {
            if (entry.compare(name, Qt::CaseInsensitive) == 0)
                return QFileInfo(QDir(dir).filePath(entry)).canonicalFilePath();
        }
    }
    return {};
}

bool HelpEngine::Call(QWidget* owner, const QString& file, HelpCommand command) {
    switch (command) {
    case HelpCommand::Quit:
        delete viewer_.data();
        return true;
    case HelpCommand::HelpOnHelp:
        EnsureViewer(owner);
        ShowUsingHelp();
        return true;
    // The viewer is made before the search because both outcomes, the document and the page saying
    // it is missing, are shown in it.
    case HelpCommand::Index: {
        EnsureViewer(owner);
        const QString path = FindDocument(file);
        if (path.isEmpty()) {
            ShowMissing(NameAlone(file), helpDirs_);
            return false;
        }
        ShowDocument(path);
        return true;
    }
    }
    return false;
}

// Takes the path as given, without searching the help directories, so the page for a missing file
// names only that file's own directory.
bool HelpEngine::ShowFile(QWidget* owner, const QString& path) {
    EnsureViewer(owner);
    const QFileInfo document(path);
    if (!document.isFile() || !document.isReadable()) {
        ShowMissing(document.fileName(), {document.absolutePath()});
        return false;
    }
    ShowDocument(document.canonicalFilePath());
    return true;
}

QWidget* HelpEngine::Viewer() const {
    return viewer_;
}

QString HelpEngine::ShownText() const {
    return browser_ ? browser_->toPlainText() : QString();
}

// The owner matters only when the window is made: later calls bring the existing window forward
// and leave its position and icon alone.
void HelpEngine::EnsureViewer(QWidget* owner) {
    if (!viewer_) {
        auto* window = new QWidget(nullptr, Qt::Window);
        // Closing destroys the window rather than hiding it, so the next request builds a new one.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(Tr(QT_TRANSLATE_NOOP("HelpWindow", "Help")));
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* browser = new Browser(window);
        browser->setOpenExternalLinks(false);
        browser->setOpenLinks(true);
        browser->setAccessibleName(Tr(QT_TRANSLATE_NOOP("HelpWindow", "help text")));
        layout->addWidget(browser);
        window->resize(480, 400);
        if (owner) {
            const QRect o = owner->window()->frameGeometry();
            // Eight pixels off the owner's top right corner: a frame at x 100 that is 600 wide has
            // its right edge at 699, so the viewer goes to 707.
            window->move(o.topRight() + QPoint(8, 0));
            // The viewer is the asking program's: it carries its icon.
            window->setWindowIcon(owner->window()->windowIcon());
        }
        CloseOnKeys(window);
        viewer_ = window;
        browser_ = browser;
        // Following a link changes the source, which renews the title. With the window as context,
        // the connection ends when the window does.
        QObject::connect(browser, &QTextBrowser::sourceChanged, window, [this] { UpdateTitle(); });
    }
    viewer_->show();
    viewer_->raise();
    viewer_->activateWindow();
}

void HelpEngine::ShowDocument(const QString& path) {
    browser_->clearHistory();
    // Relative names inside the document are looked up beside it.
    browser_->setSearchPaths({QFileInfo(path).absolutePath()});
    // Every document is HTML, also one under its classic ".HLP" name.
    browser_->setSource(QUrl::fromLocalFile(path), QTextDocument::HtmlResource);
    // The contents: the anchor of that name when the document has one, else its top.
    browser_->scrollToAnchor(QStringLiteral("contents"));
    UpdateTitle();
}

// Needs both the window and the browser, so EnsureViewer must have run. A document titled "Corvex"
// gives "Help - Corvex"; an untitled one gives plain "Help".
void HelpEngine::UpdateTitle() {
    const QString title = browser_->documentTitle();
    viewer_->setWindowTitle(title.isEmpty()
                                ? Tr(QT_TRANSLATE_NOOP("HelpWindow", "Help"))
                                : Tr(QT_TRANSLATE_NOOP("HelpWindow", "Help - %1")).arg(title));
}

void HelpEngine::ShowMissing(const QString& file, const QStringList& lookedIn) {
    browser_->clearHistory();
    QString dirs;
    // cleanPath folds the ".." of the default directories: "/opt/bin/../share/corvex/help" is
    // listed as "/opt/share/corvex/help". Escaping keeps characters such as "&" in a path from
    // being read as HTML.
    for (const QString& dir : lookedIn)
        dirs +=
            QStringLiteral("<li>") + QDir::cleanPath(dir).toHtmlEscaped() + QStringLiteral("</li>");
    browser_->setHtml(QStringLiteral("<html><head><title>Help not found</title></head><body>"
                                     "<h1>Help not found</h1><p>Cannot find the help file ") +
                      file.toHtmlEscaped() +
                      QStringLiteral(".</p><p>Help documents are looked for in:</p><ul>") + dirs +
                      QStringLiteral("</ul></body></html>"));
    // setHtml does not emit sourceChanged, so the title has to be renewed by hand.
    UpdateTitle();
}

void HelpEngine::ShowUsingHelp() {
    browser_->clearHistory();
    browser_->setHtml(UsingHelpPage());
    UpdateTitle();
}

} // namespace corvex::help
