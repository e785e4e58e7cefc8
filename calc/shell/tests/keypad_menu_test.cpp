// SPDX-License-Identifier: MIT
// The keypad's own menu responses on real widgets: Copy and Paste on the
// clipboard, the Paste item's state as each pop-up of the bar opens, the two
// help items, and numbers written with a point whatever the user's locale.

#include "calc/resources/bitmaps.h"
#include "calc/resources/resource_ids.h"
#include "calc/shell/rules/tests/paste_enabling_cases.h"
#include "keypad_fixture.h"
#include "platform/help/help_engine.h"
#include "platform/window/bitmap.h"

#include <QAction>
#include <QByteArray>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace corvex::testing {
namespace {

namespace ids = resources;

QClipboard* Clipboard() {
    return QGuiApplication::clipboard();
}

// The length is passed along, so a text with a null byte inside reaches the clipboard whole
// instead of ending at that byte.
void PutOnClipboard(const std::string& bytes) {
    Clipboard()->setText(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

class KeypadMenu : public KeypadTest {
  protected:
    void SetUp() override {
        KeypadTest::SetUp();
        // The typed keys must really change the stack and the display here, so commands are passed
        // on to the engine as well as recorded.
        keypad->runEngine = true;
        // The clipboard outlives the keypad, so text from an earlier test would otherwise still be
        // there.
        Clipboard()->clear();
    }

    void Click(int id) { QTest::mouseClick(Key(id), Qt::LeftButton); }
    // The character code is the item id of the key: '5' clicks item 53 and '\r' clicks item 13,
    // ENTER.
    void Type(std::string_view keys) {
        for (char c : keys)
            Click(c);
    }
    void Choose(int id) { keypad->MenuItem(id)->trigger(); }
    // Opens pop-up `index` of the menu bar, as a click on its title does, and
    // closes it again.
    void OpenPopup(int index) {
        QMenu* popup = keypad->MenuPopup(index);
        // This announces the menu before showing it, which is when the Paste item's state is set,
        // and it returns at once instead of running a loop of its own as exec would.
        popup->popup(keypad->Window()->mapToGlobal(QPoint(0, 0)));
        popup->hide();
    }
    // Reads the state left by the last popup that opened; asking does not compute it again.
    bool PasteEnabled() const { return keypad->MenuItem(ids::kPasteCommandId)->isEnabled(); }
    QString Display() const { return keypad->ItemText(ids::kDisplayId); }
};

TEST_F(KeypadMenu, PasteIsEnabledAsAPopupOpensOnlyForAUsableNumber) {
    int popup = 0;
    for (const shell::EnablingCase& c : shell::PasteEnablingCases()) {
        SCOPED_TRACE(c.what);
        PutOnClipboard(c.text);
        OpenPopup(popup); // Data, User and Help in turn: each sets the Paste item
        // Goes 0, 1, 2 and back to 0, so the fourth case opens Data again.
        popup = (popup + 1) % 3;
        EXPECT_EQ(PasteEnabled(), c.enabled);
    }
}

TEST_F(KeypadMenu, PasteIsGrayedWithoutPlainText) {
    const std::pair<const char*, std::function<void()>> clipboards[] = {
        {"empty", [] { Clipboard()->clear(); }},
        {"only rich text",
         [] {
             // The clipboard takes ownership of the data, so it is not deleted here.
             auto* data = new QMimeData;
             data->setHtml("<b>2.5</b>");
             Clipboard()->setMimeData(data);
         }},
        {"only an image", [] { Clipboard()->setImage(QImage(4, 4, QImage::Format_RGB32)); }},
    };
    for (const auto& [what, fill] : clipboards) {
        SCOPED_TRACE(what);
        // A usable number first enables the item, so the disabled state found below is the work of
        // the second popup and not left over from the start.
        PutOnClipboard("2.5");
        OpenPopup(0);
        ASSERT_TRUE(PasteEnabled());
        fill();
        OpenPopup(1);
        EXPECT_FALSE(PasteEnabled());
    }
}

TEST_F(KeypadMenu, PasteEnablingIsComputedOnlyWhenAPopupOpens) {
    // A zero does not count as a number worth pasting, which makes it a handy way to get the item
    // grayed.
    PutOnClipboard("0");
    OpenPopup(2);
    EXPECT_FALSE(PasteEnabled());
    PutOnClipboard("4");
    // Neither the new clipboard text nor engine commands may update the item; it stays gray until
    // the next popup opens.
    Type("5+");
    EXPECT_FALSE(PasteEnabled());
    OpenPopup(0);
    EXPECT_TRUE(PasteEnabled());
}

TEST_F(KeypadMenu, CopyRightAfterStartCopiesTheFormattedZero) {
    Choose(ids::kCopyCommandId);
    // The field still shows the plain 0 of the start, yet the copy holds the value in the current
    // format with its four digits.
    EXPECT_EQ(Display(), "0");
    EXPECT_EQ(Clipboard()->text(), "0.0000");
    // Plain text is the one format offered, so no other program can pick up a rich version of the
    // number.
    EXPECT_EQ(Clipboard()->mimeData()->formats(), QStringList{"text/plain"});
}

TEST_F(KeypadMenu, CopyTakesTheDisplayTextOfTheMoment) {
    // The steps continue on one keypad, so their order matters: ENTER turns the typed 12. into
    // 12.0000, and dividing that by 0 gives the error text. Copying in between must leave the open
    // entry alone.
    const std::pair<const char*, const char*> steps[] = {
        {"12.", "12."},    // a number being typed
        {"\r", "12.0000"}, // a formatted value
        {"0/", "Error"},   // 12 / 0
    };
    for (const auto& [keys, copied] : steps) {
        SCOPED_TRACE(keys);
        Type(keys);
        Choose(ids::kCopyCommandId);
        EXPECT_EQ(Clipboard()->text(), copied);
    }
}

TEST_F(KeypadMenu, PasteWhileTypingDropsTheTypedDigits) {
    // ENTER leaves 3 in W, and 45 is still being typed when the paste arrives. Had the paste
    // committed the entry first, X would hold 45 instead of 3.
    Type("3\r45");
    PutOnClipboard("2.5");
    Choose(ids::kPasteCommandId);
    EXPECT_EQ(Display(), "2.5000");
    EXPECT_EQ(keypad->Engine().stack.w, 2.5L);
    EXPECT_EQ(keypad->Engine().stack.x, 3.0L) << "the lift pushes W as it stood before the typing";
    EXPECT_THAT(keypad->codes, ::testing::ElementsAreArray(Ids("3 enter 45")))
        << "not an engine command";
    // The pasted value is finished, so a digit replaces it rather than being appended to 2.5000.
    Type("1"); // a new number
    EXPECT_EQ(Display(), "1");
}

TEST_F(KeypadMenu, PasteKeepsAPendingShift) {
    Click(154);
    PutOnClipboard("2");
    Choose(ids::kPasteCommandId);
    // The paste sits between the Shift key and the key it applies to, and must not use the shift
    // up: the next key still gives 10 to the power 2 = 100 and then clears the indicator to a
    // single space.
    EXPECT_EQ(keypad->ItemText(ids::kShiftIndicatorId), "SHIFT");
    Click(36); // with Shift: 10 to the power x
    EXPECT_EQ(Display(), "100.0000");
    EXPECT_EQ(keypad->ItemText(ids::kShiftIndicatorId), " ");
}

TEST_F(KeypadMenu, PasteCutsALongTextToSixteenCharacters) {
    PutOnClipboard("1234567890123456789");
    Choose(ids::kPasteCommandId);
    // The 19 digits keep their first 16. That number is below 2 to the power 53, so it is held
    // exactly and can be compared with ==.
    EXPECT_EQ(keypad->Engine().stack.w, 1234567890123456.0L);
}

TEST_F(KeypadMenu, PasteWithoutTextChangesNothing) {
    Type("4");
    Clipboard()->clear();
    // Sent straight to the keypad instead of through the menu item, so the command arrives
    // whatever state that item is in.
    keypad->SendCommand({ids::kPasteCommandId, 0, window::CommandSource::Menu});
    EXPECT_EQ(Display(), "4");
    // The entry is still open and X is still 0: an empty paste neither commits the typed 4 nor
    // lifts the stack.
    EXPECT_TRUE(keypad->Engine().entry.open);
    EXPECT_EQ(keypad->Engine().stack.x, 0.0L);
}

// The keypad program with its help documents in `dir`.
class HelpDir {
  public:
    HelpDir() {
        // The members are already built when this body runs. The variable is in place before
        // InitInstance makes the keypad, but not yet while app is constructed.
        qputenv("CORVEX_HELP_DIR", dir.path().toUtf8());
        app.InitInstance();
    }
    ~HelpDir() { qunsetenv("CORVEX_HELP_DIR"); }
    // Tests call this after the keypad exists, so the help engine has to look for its documents
    // when help is opened, not at startup.
    void Write(const char* name, const char* html) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(html);
    }
    // Declared before app and therefore destroyed after it, so the directory exists as long as the
    // program that reads from it.
    QTemporaryDir dir;
    RecordingApp app;
};

TEST(KeypadHelp, IndexAndUsingHelpOpenTheirPagesAndCloseWithTheKeypad) {
    HelpDir help;
    help.Write("corvex.html",
               "<html><head><title>Corvex Help</title></head><body>"
               "<h1><a name=\"contents\">Contents</a></h1><p>Keys.</p></body></html>");
    // A decoy: Using help must show the viewer's built-in page even when the help directory has a
    // file of this name.
    help.Write("winhelp.html", "<html><body><p>not the viewer's page</p></body></html>");
    RecordingWindow* k = help.app.Keypad();
    help::HelpEngine* engine = k->HelpEngine();

    // Index comes a second time to show that the viewer returns from the Using help page to the
    // document.
    const std::pair<int, const char*> items[] = {
        {ids::kHelpIndexCommandId, "Keys."},
        {ids::kUsingHelpCommandId, "Moving around"},
        {ids::kHelpIndexCommandId, "Keys."},
    };
    for (const auto& [id, shown] : items) {
        SCOPED_TRACE(id);
        k->MenuItem(id)->trigger();
        ASSERT_NE(engine->Viewer(), nullptr);
        EXPECT_TRUE(engine->Viewer()->isVisible());
        EXPECT_TRUE(engine->ShownText().contains(shown)) << engine->ShownText().toStdString();
    }
    // The help items are handled by the keypad itself and do not reach the engine.
    EXPECT_TRUE(k->codes.empty());

    // Run blocks until the keypad closes, so the Exit command is queued beforehand and fires once
    // its loop is going.
    QTimer::singleShot(0, [k] { k->MenuItem(ids::kExitCommandId)->trigger(); });
    EXPECT_EQ(help.app.Run(), 0);
    EXPECT_EQ(engine->Viewer(), nullptr);
}

TEST(KeypadHelp, IndexWithoutTheDocumentSaysSoInTheViewer) {
    HelpDir help;
    // No document was written, so the directory is empty. The message appears in the viewer, in
    // place of a page, and names the help file in its old form.
    help.app.Keypad()->MenuItem(ids::kHelpIndexCommandId)->trigger();
    EXPECT_TRUE(help.app.Keypad()->HelpEngine()->ShownText().contains(
        "Cannot find the help file CORVEX.HLP."));
}

TEST(KeypadHelp, TheViewerCarriesTheKeypadsIconAndItsCloseKeysStayItsOwn) {
    HelpDir help;
    help.Write("corvex.html", "<html><head><title>Corvex Help</title></head><body><p>Keys.</p>"
                              "</body></html>");
    RecordingWindow* k = help.app.Keypad();
    help::HelpEngine* engine = k->HelpEngine();
    // Icons cannot be compared directly, so both are drawn at 32 by 32 and compared as pixels. The
    // null check below keeps two missing icons from passing as equal.
    const QImage keypadIcon = k->Window()->windowIcon().pixmap(32, 32).toImage();
    ASSERT_FALSE(keypadIcon.isNull());
    const std::pair<Qt::Key, Qt::KeyboardModifiers> closeKeys[] = {
        {Qt::Key_Escape, Qt::NoModifier},
        {Qt::Key_W, Qt::ControlModifier},
    };
    for (const auto& [key, modifiers] : closeKeys) {
        SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
        // Opened anew for each key, because the close in the round before deleted the viewer.
        k->MenuItem(ids::kHelpIndexCommandId)->trigger();
        QWidget* viewer = engine->Viewer();
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->windowIcon().pixmap(32, 32).toImage(), keypadIcon);
        // The key is sent to the widget with the focus, which belongs to the viewer only once its
        // window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        // The closed viewer is deleted through a posted event, and no event loop is running here
        // to deliver it, so it is delivered by hand before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(engine->Viewer(), nullptr);
        // The keypad neither saw the key nor closed.
        EXPECT_TRUE(k->codes.empty());
        EXPECT_NE(help.app.MainWindow(), nullptr);
    }
}

TEST(KeypadHelp, TheHelpWindowAloneShowsItsDocumentUntilClosed) {
    QTemporaryDir dir;
    qputenv("CORVEX_HELP_DIR", dir.path().toUtf8());
    const auto write = [&](const char* name, const char* html) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(html);
    };
    write("corvex.html", "<html><head><title>Corvex Help</title></head><body><p>Own.</p>"
                         "</body></html>");
    write("OTHER.HLP", "<html><head><title>Other</title></head><body><p>Given.</p>"
                       "</body></html>");
    // An empty name stands for the program's own document. A file that cannot be found still opens
    // the viewer, with a message giving the name without its directory, and makes the exit status
    // 1.
    struct Case {
        QString document;
        const char* shown;
        int status;
    } const cases[] = {
        {QString(), "Own.", 0},
        {dir.filePath("OTHER.HLP"), "Given.", 0},
        {dir.filePath("GONE.HLP"), "Cannot find the help file GONE.HLP.", 1},
    };
    // The loop ends with the viewer itself, not with the last window.
    QApplication::setQuitOnLastWindowClosed(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document.toStdString());
        shell::CalcApp app;
        QString shown;
        QImage icon;
        // Queued before RunHelp blocks. It notes what the window shows and then closes it, and
        // that close is what lets RunHelp return.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                // RunHelp hands out no pointer to its viewer, so the window is recognised by the
                // start of its title among the visible ones.
                if (w->isVisible() && w->windowTitle().startsWith("Help")) {
                    shown = w->findChild<QTextBrowser*>()->toPlainText();
                    icon = w->windowIcon().pixmap(32, 32).toImage();
                    w->close();
                }
            }
        });
        EXPECT_EQ(app.RunHelp(c.document), c.status);
        EXPECT_TRUE(shown.contains(c.shown)) << shown.toStdString();
        // The calculator's icon, as its keypad carries it.
        const QIcon calculator(QPixmap::fromImage(window::LoadIcon(resources::kCalcIcon)));
        // Fails when the timer found no help window, since the image then keeps its empty initial
        // value.
        EXPECT_FALSE(icon.isNull());
        EXPECT_EQ(icon, calculator.pixmap(32, 32).toImage());
        // Help alone must not create a keypad at any point of the run.
        EXPECT_EQ(app.MainWindow(), nullptr);
    }
    // These settings belong to the whole process, so they are put back for the tests that follow.
    qunsetenv("CORVEX_HELP_DIR");
    QApplication::setWindowIcon(QIcon());
    QApplication::setQuitOnLastWindowClosed(true);
}

// A German locale writes 2,5 and reads "2.5" as 2. Made on the spot when the
// system has none installed; without the locale's sources the test is
// skipped.
bool UseGermanLocale(QTemporaryDir& dir) {
    // The directory comes from the caller because a locale made here has to stay on disk after
    // this function returns.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8"))
        return true;
    QProcess make;
    make.start("localedef", {"-i", "de_DE", "-f", "UTF-8", dir.filePath("de_DE.UTF-8")});
    // Waiting also fails when the program could not be started. The exit code is not consulted:
    // whether the locale can be loaded at the end decides.
    if (!make.waitForFinished(60000) || make.exitStatus() != QProcess::NormalExit)
        return false;
    // Tells the C library to look for locales in the temporary directory, so it must be set before
    // the second attempt.
    qputenv("LOCPATH", dir.path().toUtf8());
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

// Puts the locale of the test program back as it found it.
class LocaleGuard {
  public:
    // A null locale only asks for the current one. The answer is copied into a string because a
    // later setlocale may overwrite the library's buffer.
    LocaleGuard() : saved_(std::setlocale(LC_ALL, nullptr)) {}
    ~LocaleGuard() {
        std::setlocale(LC_ALL, saved_.c_str());
        qunsetenv("LOCPATH");
    }

  private:
    std::string saved_;
};

TEST(KeypadLocale, NumbersUseAPointUnderALocaleWithADecimalComma) {
    // Stands before the locale is changed, so that it saves the original, and restores it on the
    // skip and on failed assertions too.
    LocaleGuard guard;
    QTemporaryDir dir;
    // The toolkit takes the user's locale as the program starts.
    if (!UseGermanLocale(dir))
        GTEST_SKIP() << "no German locale";
    char text[8];
    std::snprintf(text, sizeof text, "%.1f", 2.5);
    // Proves the precondition: if the locale wrote a point anyway, the checks below would pass
    // without testing anything.
    ASSERT_STREQ(text, "2,5") << "the locale writes a decimal comma";

    RecordingApp app;
    // Starting the program has to bring the C library's number format back to a point; the same
    // snprintf that gave 2,5 above must give 2.5 after it.
    ASSERT_TRUE(app.InitInstance());
    RecordingWindow* k = app.Keypad();
    k->runEngine = true;
    // The C library's conversions, which the engine and the formatter may
    // use, write and read a point from the start on.
    std::snprintf(text, sizeof text, "%.1f", 2.5);
    EXPECT_STREQ(text, "2.5");
    // With a comma as decimal sign the conversion would stop at the point and return 2.
    EXPECT_EQ(std::atof("2.5"), 2.5);

    // Clicks 2.5, ENTER, 3 and *, using the characters as key ids, and so gives 2.5 * 3 = 7.5.
    for (char key : std::string_view("2.5\r3*"))
        QTest::mouseClick(k->Item(key), Qt::LeftButton);
    EXPECT_EQ(k->ItemText(ids::kDisplayId), "7.5000");
    k->MenuItem(ids::kCopyCommandId)->trigger();
    EXPECT_EQ(Clipboard()->text(), "7.5000");
    PutOnClipboard("1.25");
    k->MenuItem(ids::kPasteCommandId)->trigger();
    // Checks the reading side: stopping at the point would leave 1 in W. The value 1.25 is exact
    // in binary, so == is enough.
    EXPECT_EQ(k->Engine().stack.w, 1.25L);
    EXPECT_EQ(k->ItemText(ids::kDisplayId), "1.2500");
}

} // namespace
} // namespace corvex::testing
