// SPDX-License-Identifier: MIT
#pragma once

// The program's help: a viewer window of our own that shows the help
// documents shipped with the program.
//
// A help document is named the classic way, by file name alone
// ("CORVEX.HLP"); the engine looks in its help directories, in order, for the
// HTML document of the same base name, lower case ("corvex.html"), or for an
// HTML document under the name itself in any letter case (as installed from
// the distribution disk). The viewer's page on using help is built in.
//
// The viewer carries the icon of the window that opened it, and closes with
// Escape and Ctrl+W (and whatever else the desktop closes documents with).

#include <QPointer>
#include <QString>
#include <QStringList>

class QTextBrowser;
class QWidget;

namespace corvex::help {

enum class HelpCommand {
    Index,      // show the document's contents
    HelpOnHelp, // show the viewer's own page on using help (the file is not looked at)
    Quit,       // the program needs no more help: the viewer closes
};

// The directories searched for help documents: $CORVEX_HELP_DIR when set,
// then the program's own directory, then "help" beside the program, then
// "../share/corvex/help" from it (the installed prefix).
QStringList DefaultHelpDirs();

class HelpEngine {
  public:
    explicit HelpEngine(QStringList helpDirs = DefaultHelpDirs());
    ~HelpEngine();
    HelpEngine(const HelpEngine&) = delete;
    HelpEngine& operator=(const HelpEngine&) = delete;

    // Carries out `command` for `file`. Gives false when a document cannot
    // be found; the viewer then says so in its window. `owner` is the window
    // that asked (the viewer opens near it); it may be null.
    bool Call(QWidget* owner, const QString& file, HelpCommand command);

    // Shows the document at `path`, a host path, whatever its name (every
    // document is HTML). False when it cannot be read; the viewer then says
    // so in its window.
    bool ShowFile(QWidget* owner, const QString& path);

    // The viewer window while it is open, else null.
    QWidget* Viewer() const;
    // The text the viewer shows, for tests and tools.
    QString ShownText() const;

    // The path of the document for `file`, or empty when there is none.
    QString FindDocument(const QString& file) const;

  private:
    void EnsureViewer(QWidget* owner);
    void ShowDocument(const QString& path);
    void ShowMissing(const QString& file, const QStringList& lookedIn);
    void ShowUsingHelp();
    void UpdateTitle();

    QStringList helpDirs_;
    QPointer<QWidget> viewer_;
    QPointer<QTextBrowser> browser_;
};

} // namespace corvex::help
