// SPDX-License-Identifier: MIT
// The keypad's Copy and Paste on a real X server, with another program at the
// other end of the CLIPBOARD selection: xclip reads what Copy put there, and
// Paste takes what xclip put there.

#include "calc/resources/resource_ids.h"
#include "calc/shell/calc_app.h"
#include "calc/shell/calc_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace corvex::shell {
namespace {

namespace ids = resources;

class X11Clipboard : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "needs a real X server";
        ASSERT_TRUE(app.InitInstance());
        keypad = app.MainWindow();
    }
    void TearDown() override {
        if (owner.state() != QProcess::NotRunning) {
            owner.kill();
            owner.waitForFinished();
        }
    }

    void Click(int id) { QTest::mouseClick(keypad->Item(id), Qt::LeftButton); }

    // Runs xclip to its end while this program goes on serving the selection.
    QString ReadWithXclip() {
        QProcess reader;
        reader.start("xclip", {"-o", "-selection", "clipboard"});
        const bool done =
            QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, 10000);
        EXPECT_TRUE(done) << "xclip did not finish";
        EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
        return QString::fromUtf8(reader.readAllStandardOutput());
    }

    // xclip owns the selection with `text` and serves it until it is killed.
    void OfferWithXclip(const QByteArray& text) {
        owner.start("xclip", {"-selection", "clipboard", "-quiet"});
        ASSERT_TRUE(owner.waitForStarted());
        owner.write(text);
        owner.closeWriteChannel();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QGuiApplication::clipboard()->text() == QString::fromUtf8(text); }, 10000))
            << "the selection never came from xclip";
    }

    CalcApp app;
    CalcWindow* keypad = nullptr;
    QProcess owner;
};

TEST_F(X11Clipboard, AnotherProgramReadsWhatCopyPutThere) {
    for (int id : {'4', '2', '.', '5'})
        Click(id);
    keypad->MenuItem(ids::kCopyCommandId)->trigger();
    EXPECT_EQ(ReadWithXclip(), "42.5");

    Click(13);
    keypad->MenuItem(ids::kCopyCommandId)->trigger();
    EXPECT_EQ(ReadWithXclip(), "42.5000");
}

TEST_F(X11Clipboard, PasteTakesWhatAnotherProgramPutThere) {
    const struct {
        QByteArray text;
        bool enabled;
        const char* display;
    } offers[] = {
        {"7.25", true, "7.2500"},
        {"  -3e2 apples", true, "-300.0000"},
        {"abc", false, "-300.0000"},
    };
    for (const auto& offer : offers) {
        SCOPED_TRACE(offer.text.toStdString());
        OfferWithXclip(offer.text);
        QMenu* data = keypad->MenuPopup(0);
        data->popup(keypad->Window()->mapToGlobal(QPoint(0, 0)));
        data->hide();
        QAction* paste = keypad->MenuItem(ids::kPasteCommandId);
        EXPECT_EQ(paste->isEnabled(), offer.enabled);
        paste->trigger(); // a grayed item does nothing
        EXPECT_EQ(keypad->ItemText(ids::kDisplayId), offer.display);
        owner.kill();
        owner.waitForFinished();
    }
}

} // namespace
} // namespace corvex::shell
