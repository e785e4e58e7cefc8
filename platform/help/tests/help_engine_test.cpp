// SPDX-License-Identifier: MIT
// The help viewer: documents found by name, the built-in page on using help,
// the message for a missing document, and quitting.

#include "platform/help/help_engine.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace corvex::help {
namespace {

// Exercises the help engine through its public calls, against real HTML files in a temporary
// directory. Each test on this fixture gets a fresh directory in which SetUp writes corvex.html,
// with a title and one recognizable sentence. A test then builds an engine over directories of its
// choice, makes a request, and judges it by the return value, the shown text, the window title or
// the viewer pointer. The viewer is a real widget, so a QApplication must exist before these tests
// run.
class HelpEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        QFile doc(dir_.filePath("corvex.html"));
        ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
        // The file is flushed and closed when `doc` goes out of scope at the end of SetUp, before
        // a test body reads it.
        doc.write("<html><head><title>Corvex Help</title></head><body>"
                  "<h1><a name=\"contents\">Contents</a></h1><p>Keys and menus.</p></body></html>");
    }
    QTemporaryDir dir_;
};

TEST_F(HelpEngineTest, IndexShowsTheDocumentOfThatNameWhateverItsCaseOrPath) {
    // The first directory does not exist, so the search has to pass over it and go on to the
    // second.
    HelpEngine help({dir_.path() + "/missing", dir_.path()});
    // The third name carries a DOS path with backslashes; only its last part counts, so all three
    // names lead to corvex.html.
    for (const QString& file :
         {QString("CORVEX.HLP"), QString("corvex.hlp"), QString("..\\x\\CORVEX.HLP")}) {
        EXPECT_TRUE(help.Call(nullptr, file, HelpCommand::Index)) << file.toStdString();
        ASSERT_NE(help.Viewer(), nullptr);
        EXPECT_TRUE(help.Viewer()->isVisible());
        EXPECT_TRUE(help.ShownText().contains("Keys and menus.")) << file.toStdString();
    }
    EXPECT_EQ(help.Viewer()->windowTitle(), "Help - Corvex Help");
}

TEST_F(HelpEngineTest, ADocumentUnderItsClassicNameIsFoundInAnyCaseAndShownAsHtml) {
    // As installed from the distribution disk: beside the program, under the
    // name the program asks for, ahead of a later directory's document.
    QTemporaryDir installed;
    QFile doc(installed.filePath("Corvex.Hlp"));
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.write("<html><head><title>Installed Help</title></head><body><p>As installed.</p>"
              "</body></html>");
    // Closed by hand because `doc` stays in scope: buffered bytes must be on disk before the
    // engine reads the file.
    doc.close();
    HelpEngine help({installed.path(), dir_.path()});
    // The expected path keeps the spelling on disk, Corvex.Hlp, although the request is in
    // capitals.
    EXPECT_EQ(help.FindDocument("CORVEX.HLP"), QFileInfo(doc).canonicalFilePath());
    EXPECT_TRUE(help.Call(nullptr, "CORVEX.HLP", HelpCommand::Index));
    EXPECT_EQ(help.ShownText().trimmed(), "As installed.");
    EXPECT_EQ(help.Viewer()->windowTitle(), "Help - Installed Help");
    // Only that name: another document of the directory is not taken for it.
    EXPECT_EQ(help.FindDocument("OTHER.HLP"), QString());
}

TEST(HelpDirsTest, TheProgramsOwnDirectoryComesFirstThenTheInstalledPrefix) {
    // With the variable set, its directory would come first and shift the indexes checked below.
    // The change applies to the whole process and is not undone here.
    qunsetenv("CORVEX_HELP_DIR");
    const QString appDir = QCoreApplication::applicationDirPath();
    const QStringList dirs = DefaultHelpDirs();
    ASSERT_EQ(dirs.size(), 3);
    EXPECT_EQ(dirs[0], appDir);
    // cleanPath works on the text alone, resolving the ".." on both sides, so the directory need
    // not exist.
    EXPECT_EQ(QDir::cleanPath(dirs[2]), QDir::cleanPath(appDir + "/../share/corvex/help"));
}

TEST_F(HelpEngineTest, AMissingDocumentIsReportedInTheViewer) {
    HelpEngine help({dir_.path()});
    EXPECT_FALSE(help.Call(nullptr, "OTHER.HLP", HelpCommand::Index));
    ASSERT_NE(help.Viewer(), nullptr);
    EXPECT_TRUE(help.ShownText().contains("Cannot find the help file OTHER.HLP."));
    EXPECT_TRUE(help.ShownText().contains(dir_.path()));
}

TEST_F(HelpEngineTest, UsingHelpShowsTheViewersOwnPageAndQuitClosesIt) {
    HelpEngine help({dir_.path()});
    QWidget owner;
    // No WINHELP.HLP exists in the directory; the call still succeeds because this command ignores
    // the file name.
    EXPECT_TRUE(help.Call(&owner, "WINHELP.HLP", HelpCommand::HelpOnHelp));
    EXPECT_TRUE(help.ShownText().contains("Using Help"));
    // One viewer serves every request.
    QWidget* viewer = help.Viewer();
    help.Call(&owner, "CORVEX.HLP", HelpCommand::Index);
    EXPECT_EQ(help.Viewer(), viewer);

    EXPECT_TRUE(help.Call(&owner, {}, HelpCommand::Quit));
    // Checked without running the event loop, so Quit itself must have made the viewer pointer
    // null.
    EXPECT_EQ(help.Viewer(), nullptr);
    // Quitting with no viewer open is harmless.
    EXPECT_TRUE(help.Call(&owner, {}, HelpCommand::Quit));
}

TEST_F(HelpEngineTest, AFileIsShownByItsPathWhateverItsNameAndAMissingOneIsReported) {
    QFile doc(dir_.filePath("Odd Name.HLP"));
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.write("<html><head><title>Odd</title></head><body><p>By its path.</p></body></html>");
    doc.close();
    // Not among the help directories: the path alone finds it.
    HelpEngine help({dir_.path() + "/elsewhere"});
    EXPECT_TRUE(help.ShowFile(nullptr, doc.fileName()));
    EXPECT_EQ(help.ShownText().trimmed(), "By its path.");
    EXPECT_EQ(help.Viewer()->windowTitle(), "Help - Odd");

    // The second path exists but is a directory, which must be reported just like a missing file.
    for (const QString& path : {dir_.filePath("GONE.HLP"), dir_.path()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(help.ShowFile(nullptr, path));
        const QString name = QFileInfo(path).fileName();
        EXPECT_TRUE(help.ShownText().contains("Cannot find the help file " + name + "."));
        EXPECT_TRUE(help.ShownText().contains(QFileInfo(path).absolutePath()));
        // ShowFile does not search the help directories, so the message must not list them as
        // places looked in.
        EXPECT_FALSE(help.ShownText().contains("elsewhere"));
    }
}

TEST_F(HelpEngineTest, EscapeAndCtrlWCloseTheViewerOtherKeysDoNot) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool closes;
    } const cases[] = {
        {Qt::Key_Escape, Qt::NoModifier, true},
        {Qt::Key_W, Qt::ControlModifier, true},
        // Reading keys stay the browser's.
        {Qt::Key_W, Qt::NoModifier, false},
        {Qt::Key_Backspace, Qt::NoModifier, false},
        {Qt::Key_PageDown, Qt::NoModifier, false},
        {Qt::Key_C, Qt::ControlModifier, false},
    };
    HelpEngine help({dir_.path()});
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        // Opens a new viewer after a key that closed it, and reuses the open one otherwise.
        ASSERT_TRUE(help.Call(nullptr, "CORVEX.HLP", HelpCommand::Index));
        QWidget* viewer = help.Viewer();
        // A focus widget exists only once the window is active, and the key is sent to that widget
        // as real typing would be.
        ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, c.key, c.modifiers);
        // Objects released with deleteLater go only when this event is delivered, and no event
        // loop runs here to deliver it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(help.Viewer() == nullptr, c.closes);
    }
}

TEST_F(HelpEngineTest, TheViewerCarriesTheIconOfTheWindowThatOpenedIt) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QWidget owner;
    owner.setWindowIcon(QPixmap::fromImage(image));
    HelpEngine help({dir_.path()});
    ASSERT_TRUE(help.Call(&owner, "CORVEX.HLP", HelpCommand::Index));
    const QImage shown = help.Viewer()->windowIcon().pixmap(16, 16).toImage();
    // Both sides are compared in one format because the pixmap may come back in another; opaque
    // red at the same 16 by 16 size survives the conversion exactly.
    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32), image);
}

} // namespace
} // namespace corvex::help
