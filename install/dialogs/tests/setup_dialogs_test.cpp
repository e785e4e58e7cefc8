// SPDX-License-Identifier: MIT
// The setup program's dialogs on real widgets, driven by clicks and keys:
// the information text, the install directory, "File Copy Error", the
// insert-disk prompt, and the progress dialog with its reference count.

#include "install/dialogs/dialog_routines.h"
#include "install/dialogs/gauge.h"
#include "install/dialogs/progress_dialog.h"
#include "install/dialogs/setup_dialogs.h"
#include "install/dialogs/setup_templates.h"
#include "install/dialogs/tests/scripted_user.h"
#include "install/infparse/infparse.h"
#include "install/setup/destination_check.h"
#include "install/setup/string_table.h"
#include "platform/window/dialog_units.h"
#include "platform/window/resources.h"
#include "platform/window/tests/static_text_check.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvex::install {
namespace {

using testing::Click;
using testing::ScriptedUser;
using testing::Type;

// The modal dialogs are tested by queuing an action under the template's name in ScriptedUser and
// then calling Execute or Run, which opens the dialog, lets the action work its controls and
// returns once the dialog has ended. The result is then compared, together with what the dialog
// wrote back into the InstallerState or the directory string. The setup text below becomes the
// default image in the fixture, and captions, application name, proposed directory and disk labels
// are read from it. The progress dialog is not modal, so its tests call ProgressWindow directly
// and look at the widgets between the calls.
constexpr char kSetupFile[] = "[infofile]\n"
                              "filename = README.TXT\n"
                              "appname = \"Corvex Calculator\"\n"
                              "[data]\n"
                              "defdir = c:\\corvex\n"
                              "[dialog]\n"
                              "caption = \"Corvex Setup\"\n"
                              "[disks]\n"
                              "1 = ., \"Corvex Disk 1\"\n"
                              "2 = ..\\DISK2\n\n";

class SetupDialogsTest : public ::testing::Test {
  protected:
    // Drives() runs in the initializer list and reads dir_, so dir_ has to stay declared before
    // dos_.
    SetupDialogsTest() : dos_(Drives(), dir_.path().toStdString()) {
        RegisterGaugeClass(false);
        window::SetResources(SetupResources());
        // The default image is shared by the whole process, so a test that needs other setup text
        // replaces it before making its dialog.
        InfSetDefaultImage(SetupInfo::FromBytes(kSetupFile));
        places_.directories = {dir_.path().toStdString()};
    }
    // Clears the shared image so that the next test cannot read this one's setup text.
    ~SetupDialogsTest() override { InfSetDefaultImage(nullptr); }
    dos::DriveMap Drives() {
        dos::DriveMap map;
        // A: is the only drive mapped, and it leads to the temporary directory.
        map.Set('A', dir_.path().toStdString());
        return map;
    }
    // The QFile closes when the function returns, so the content is on disk before a dialog looks
    // for it.
    void Write(const char* name, const QByteArray& content) {
        QFile f(dir_.path() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    QTemporaryDir dir_;
    dos::DosServices dos_;
    SearchPlaces places_;
    ScriptedUser user_;
};

// --- Information

TEST_F(SetupDialogsTest, StaticsShowTheirWholeTextAtTheirLongest) {
    // A write fault with the disk space hint, in a directory of 64
    // characters: the longest text "File Copy Error" shows.
    const QString path = QStringLiteral(
        "C:\\APPLICATIONS\\CORVEX-CALCULATOR\\VERSION-1-0\\BIN\\MWMWMWMWMWMWMW\\CORVEX.EXE");
    const QString writeFault =
        ShownText(LoadText(20029)) + u'\n' + ShownText(LoadText(kTextDiskSpaceHint)) + path;
    window::testing::ExpectStaticsShowTheirText(
        {&kInstallDirTemplate, &kDiskTemplate, &kCopyErrorTemplate, &kProgressTemplate,
         &kInfoTemplate},
        {
            {"11", kIdInstallingLine, QStringLiteral("Installing Corvex Calculator 1.0")},
            {"16", kIdDiskLabel, QStringLiteral("Corvex Calculator 1.0 Disk 1")},
            {"19", kIdErrorText, writeFault},
            {"19", kIdErrorText, ShownText(LoadText(20002)) + u'\n' + path},
            {"400", kStatusPhase, ShownText(LoadText(kTextCopyingFiles))},
            {"400", kStatusFile,
             QStringLiteral("Skipping older D:\\SETUP\\CORVEX\\DISK1\\CORVEX.HL_")},
            {"400", kStatusItem, QStringLiteral("Copying Corvex Calculator Help")},
        });
}

TEST_F(SetupDialogsTest, InformationShowsTheFileAndEndsOnlyWithContinue) {
    // Written in lower case and asked for in capitals: on a host with case-sensitive names the
    // test passes only if the search ignores case.
    Write("readme.txt", "First line.\r\nSecond line.\r\n\0after the end");
    InfoDialog dialog(nullptr, "README.TXT", places_, dos_);
    QString shown;
    // The action runs inside Execute below, so the locals it captures by reference are still
    // alive.
    user_.dialogs["401"].push_back([&](window::Dialog& d) {
        shown = d.ItemText(kIdInfoText);
        EXPECT_EQ(d.Caption(), "Install Information");
        auto* text = qobject_cast<QPlainTextEdit*>(d.Item(kIdInfoText));
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->isReadOnly());
        // Esc and Enter in the text are no way out; Continue is.
        QTest::keyClick(d.Window(), Qt::Key_Escape);
        EXPECT_TRUE(d.IsRunning());
        Click(d, kIdInfoContinue);
    });
    EXPECT_EQ(dialog.Execute(), 1);
    // Each CR LF pair of the file has become a single line feed in the text shown.
    EXPECT_EQ(shown, "First line.\nSecond line.\n");
}

TEST_F(SetupDialogsTest, InformationWithoutItsFileSaysSo) {
    // Nothing was written to the directory, so the search fails and the dialog still opens, with a
    // message in place of the file.
    InfoDialog dialog(nullptr, "MISSING.TXT", places_, dos_);
    QString shown;
    user_.dialogs["401"].push_back([&](window::Dialog& d) {
        shown = d.ItemText(kIdInfoText);
        // The key goes to the dialog's window, not to the text control, and gives the same result
        // 1 as a click on Continue.
        QTest::keyClick(d.Window(), Qt::Key_Return);
    });
    EXPECT_EQ(dialog.Execute(), 1);
    EXPECT_EQ(shown, "Cannot find the intro file. --- Press the Continue button.");
}

// --- Install directory

TEST_F(SetupDialogsTest, DirectoryDialogOpensWithTheProposalInCapitals) {
    // The state starts without a directory; the proposal comes from defdir in the setup text,
    // c:\corvex, raised to capitals.
    InstallerState state;
    InstallDirDialog dialog(nullptr, state);
    user_.dialogs["11"].push_back([&](window::Dialog& d) {
        EXPECT_EQ(d.Caption(), "Corvex Setup");
        EXPECT_EQ(d.ItemText(kIdInstallingLine), "Installing Corvex Calculator");
        EXPECT_TRUE(d.IsChecked(kIdInstallAll));
        EXPECT_FALSE(d.IsChecked(kIdKeepNewer));
        auto* field = qobject_cast<QLineEdit*>(d.Item(kIdDestination));
        ASSERT_NE(field, nullptr);
        // These are nine characters, which is why the caret is expected at position 9.
        EXPECT_EQ(field->text(), "C:\\CORVEX");
        // The caret after the last character, nothing selected, the focus there.
        EXPECT_EQ(field->cursorPosition(), 9);
        EXPECT_FALSE(field->hasSelectedText());
        EXPECT_EQ(d.Window()->focusWidget(), field);
        // Typed letters become capitals.
        QTest::keyClicks(field, "\\sub");
        EXPECT_EQ(field->text(), "C:\\CORVEX\\SUB");
        // Choosing this button is what makes InstallAllFiles false after the dialog has ended.
        Click(d, kIdKeepNewer);
        // Return in the field ends the dialog as Continue does, with result 1.
        QTest::keyClick(field, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.Execute(), 1);
    EXPECT_EQ(state.DestDir, "C:\\CORVEX\\SUB");
    EXPECT_FALSE(state.InstallAllFiles);
}

TEST_F(SetupDialogsTest, DirectoryDialogWithoutAnAppnameOrProposal) {
    // Replaces the fixture's image with one that has neither an application name nor a defdir, so
    // the line ends after "Installing " and the field starts empty.
    InfSetDefaultImage(SetupInfo::FromBytes("[dialog]\ncaption = X\n\n"));
    InstallerState state;
    // Set to false so that the last check means something: the dialog does not take up the earlier
    // choice but opens with all files selected, and Continue writes true back.
    state.InstallAllFiles = false;
    InstallDirDialog dialog(nullptr, state);
    user_.dialogs["11"].push_back([&](window::Dialog& d) {
        EXPECT_EQ(d.ItemText(kIdInstallingLine), "Installing ");
        EXPECT_EQ(d.ItemText(kIdDestination), "");
        Type(d, kIdDestination, "d:\\x");
        Click(d, kIdContinue);
    });
    EXPECT_EQ(dialog.Execute(), 1);
    EXPECT_EQ(state.DestDir, "D:\\X");
    EXPECT_TRUE(state.InstallAllFiles);
}

TEST_F(SetupDialogsTest, DirectoryDialogTakesAtMost64Characters) {
    InstallerState state;
    InstallDirDialog dialog(nullptr, state);
    user_.dialogs["11"].push_back([&](window::Dialog& d) {
        d.SetItemText(kIdDestination, "C:\\" + QString(80, 'A'));
        Click(d, kIdContinue);
    });
    dialog.Execute();
    EXPECT_EQ(state.DestDir, "C:\\" + std::string(61, 'A'));
}

TEST_F(SetupDialogsTest, ADirectoryOnTheDiskIsRefusedAndTheDialogStays) {
    // The run starts in A:\, disk 1's directory.
    InstallerState state;
    state.SourceDir = "A:\\";
    InstallDirDialog dialog(nullptr, state, [&](std::string_view dest) {
        return DestinationProblem(dest, SourceDisks(state, dos_), dos_);
    });
    user_.dialogs["11"].push_back([&](window::Dialog& d) {
        Type(d, kIdDestination, "a:\\corvex");
        Click(d, kIdKeepNewer);
        Click(d, kIdContinue);
        EXPECT_TRUE(d.IsRunning());
        // As the user left it, ready to be corrected.
        EXPECT_EQ(d.ItemText(kIdDestination), "A:\\CORVEX");
        EXPECT_TRUE(d.IsChecked(kIdKeepNewer));
        EXPECT_EQ(d.Window()->focusWidget(), d.Item(kIdDestination));
        EXPECT_EQ(state.DestDir, "");
        Type(d, kIdDestination, "c:\\corvex");
        Click(d, kIdContinue);
    });
    EXPECT_EQ(dialog.Execute(), 1);
    ASSERT_EQ(user_.requests.size(), 1u);
    EXPECT_EQ(user_.boxes[0], "Install Error: A:\\CORVEX lies inside A:\\, the directory of "
                              "disk 1; Install cannot install onto a disk it installs from. "
                              "Choose another directory.");
    EXPECT_EQ(user_.requests[0].icon, window::MessageIcon::Exclamation);
    EXPECT_EQ(state.DestDir, "C:\\CORVEX");
    EXPECT_FALSE(state.InstallAllFiles);
}

TEST_F(SetupDialogsTest, DirectoryTypedToItsLimitIsTakenWholeAtEveryScale) {
    // 64 characters, wide and narrow ones, far wider than the field.
    const QString typed =
        QStringLiteral("c:\\applications\\corvex-calculator\\version-1-0\\bin\\mwmwmwmwmwmwmw");
    ASSERT_EQ(typed.size(), 64);
    for (const double scale : {1.0, 2.0}) {
        window::SetScreenScaleOverride(scale);
        InstallerState state;
        InstallDirDialog dialog(nullptr, state);
        QString shown;
        user_.dialogs["11"].push_back([&](window::Dialog& d) {
            auto* field = qobject_cast<QLineEdit*>(d.Item(kIdDestination));
            ASSERT_NE(field, nullptr);
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            QTest::keyClicks(field, typed);
            QTest::keyClicks(field, "x"); // the 65th
            shown = field->text();
            QTest::keyClick(field, Qt::Key_Return);
        });
        EXPECT_EQ(dialog.Execute(), 1) << scale;
        EXPECT_EQ(shown, typed.toUpper()) << scale;
        EXPECT_EQ(state.DestDir, typed.toUpper().toStdString()) << scale;
    }
    window::SetScreenScaleOverride(std::nullopt);
}

TEST_F(SetupDialogsTest, DiskDirectoryTypedToItsLimitIsTakenWhole) {
    QString typed = QStringLiteral("a:\\");
    while (typed.size() < 127)
        typed += QStringLiteral("MWi\\");
    typed.truncate(127);
    std::string directory = "A:\\";
    DiskDialog dialog(nullptr, '1', directory);
    user_.dialogs["16"].push_back([&](window::Dialog& d) {
        Type(d, kIdDiskDirectory, typed + "xyz");
        Click(d, kIdDiskOk);
    });
    EXPECT_EQ(dialog.Run(), kDiskOk);
    EXPECT_EQ(directory, typed.toStdString());
}

TEST_F(SetupDialogsTest, CancelAsksAndOnlyYesLeaves) {
    InstallerState state;
    InstallDirDialog dialog(nullptr, state);
    // One answer for each question in order: the first click on Cancel, Escape, and the second
    // click. A further question would be answered No by ScriptedUser and would show up in the
    // count of boxes.
    user_.answers = {window::DialogResult::No, window::DialogResult::No, window::DialogResult::Yes};
    user_.dialogs["11"].push_back([&](window::Dialog& d) {
        Click(d, kIdCancel);
        EXPECT_TRUE(d.IsRunning());
        // Sent to the control with the focus, as a real key press would be; Escape has to ask the
        // same question as the Cancel button.
        QTest::keyClick(d.Window()->focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(d.IsRunning());
        Click(d, kIdCancel);
    });
    EXPECT_EQ(dialog.Execute(), 0);
    ASSERT_EQ(user_.boxes.size(), 3u);
    EXPECT_EQ(user_.boxes[0], "Install Error: The installation is not yet complete.\nAre you "
                              "sure you want to exit Install ?");
    // Leaving by Cancel writes nothing into the state.
    EXPECT_EQ(state.DestDir, "");
}

TEST_F(SetupDialogsTest, ClosingTheDirectoryWindowAsksToo) {
    InstallerState state;
    InstallDirDialog dialog(nullptr, state);
    user_.answers = {window::DialogResult::Yes};
    // Closing the window takes the same way as Cancel: one question, and after Yes the result 0.
    user_.dialogs["11"].push_back([&](window::Dialog& d) { d.Window()->close(); });
    EXPECT_EQ(dialog.Execute(), 0);
    EXPECT_EQ(user_.boxes.size(), 1u);
}

// --- File Copy Error

TEST_F(SetupDialogsTest, CopyErrorAnswersByButtonAndKey) {
    const std::pair<std::function<void(window::Dialog&)>, CopyErrorAnswer> cases[] = {
        {[](window::Dialog& d) { Click(d, kIdRetryButton); }, kCopyErrorRetry},
        {[](window::Dialog& d) { Click(d, kIdIgnoreButton); }, kCopyErrorIgnore},
        {[](window::Dialog& d) { Click(d, kIdExitButton); }, kCopyErrorExit},
        {[](window::Dialog& d) { QTest::keyClick(d.Window(), Qt::Key_Return); }, kCopyErrorRetry},
        {[](window::Dialog& d) { QTest::keyClick(d.Window(), Qt::Key_I, Qt::AltModifier); },
         kCopyErrorIgnore},
        {[](window::Dialog& d) {
             QTest::keyClick(d.Window(), Qt::Key_Escape); // no way out
             EXPECT_TRUE(d.IsRunning());
             QTest::keyClick(d.Window(), Qt::Key_E);
         },
         kCopyErrorExit},
    };
    // A dialog runs once and ScriptedUser drops an action when it takes it, so every case gets a
    // new dialog and a new action.
    for (const auto& [act, answer] : cases) {
        CopyErrorDialog dialog(nullptr, "File not found; unable to copy file\nA:\\X.TXT");
        user_.dialogs["19"].push_back([&](window::Dialog& d) {
            EXPECT_EQ(d.Caption(), "File Copy Error");
            EXPECT_EQ(d.ItemText(kIdErrorText), "File not found; unable to copy file\nA:\\X.TXT");
            act(d);
        });
        EXPECT_EQ(dialog.Run(), answer);
    }
}

TEST_F(SetupDialogsTest, CopyErrorWindowGoneWithoutAnAnswerIsExit) {
    window::Dialog owner(nullptr, kMainWindowTemplate);
    // The owner needs a real window, because the action below destroys that window while the error
    // dialog is running.
    ASSERT_TRUE(owner.Create());
    CopyErrorDialog dialog(&owner, "x");
    // Qt deletes child widgets along with their parent, so the error dialog loses its window
    // before any button was pressed. Run must still return, and with Exit.
    user_.dialogs["19"].push_back([&](window::Dialog&) { delete owner.Window(); });
    EXPECT_EQ(dialog.Run(), kCopyErrorExit);
}

// --- Insert disk

TEST_F(SetupDialogsTest, DiskPromptShowsTheLabelAndTakesTheDirectoryTyped) {
    std::string directory = "A:\\DISK1";
    // The directory is passed by reference: it fills the field at the start and receives the
    // field's text on OK. The character '1' selects the line "1 =" of [disks], whose second value
    // is the label.
    DiskDialog dialog(nullptr, '1', directory);
    user_.dialogs["16"].push_back([&](window::Dialog& d) {
        EXPECT_EQ(d.Caption(), "Corvex Setup");
        EXPECT_EQ(d.ItemText(110), "Install needs the following disk");
        EXPECT_EQ(d.ItemText(kIdDiskLabel), "Corvex Disk 1");
        EXPECT_EQ(d.ItemText(kIdDiskDirectory), "A:\\DISK1");
        auto* icon = qobject_cast<QLabel*>(d.Item(105));
        ASSERT_NE(icon, nullptr);
        EXPECT_FALSE(icon->pixmap().isNull());
        Type(d, kIdDiskDirectory, "b:\\elsewhere");
        Click(d, kIdDiskOk);
    });
    EXPECT_EQ(dialog.Run(), kDiskOk);
    // Unlike the install directory, this one keeps the letters as they were typed.
    EXPECT_EQ(directory, "b:\\elsewhere");
}

TEST_F(SetupDialogsTest, DiskPromptCancelKeepsTheDirectory) {
    for (const char disk : {'2', '7'}) {
        std::string directory = "A:\\DISK2";
        DiskDialog dialog(nullptr, disk, directory);
        user_.dialogs["16"].push_back([&](window::Dialog& d) {
            // Disk 2 has no label; disk 7 is not in the table.
            EXPECT_EQ(d.ItemText(kIdDiskLabel), "");
            // Typed only to be thrown away: after Cancel the caller's string must hold its old
            // value, not B:\.
            Type(d, kIdDiskDirectory, "B:\\");
            QTest::keyClick(d.Window()->focusWidget(), Qt::Key_Escape);
        });
        EXPECT_EQ(dialog.Run(), kDiskCancel);
        EXPECT_EQ(directory, "A:\\DISK2");
    }
}

// --- Progress

TEST_F(SetupDialogsTest, ProgressDialogLivesWhileItHasReferences) {
    int cancels = 0;
    // The first argument would supply the owner and is left empty, so the dialog has none. The
    // second is called on Cancel and here only counts.
    ProgressWindow progress({}, [&cancels] { ++cancels; });
    // Without an open dialog these calls do nothing; in particular they do not create one.
    progress.SetStatusText(4001, "ignored while closed");
    progress.GaugeStep(1);
    EXPECT_EQ(progress.Dialog(), nullptr);

    // The first show creates the dialog and holds one reference; the second show below makes it
    // two. The first close leaves one, so the dialog stays, and the last close brings the count to
    // zero and removes it.
    progress.ProgressShow();
    ProgressDialog* dialog = progress.Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->Window()->isVisible());
    EXPECT_EQ(dialog->Caption(), "Corvex Setup");
    for (int line = 4001; line <= 4004; ++line)
        EXPECT_EQ(dialog->ItemText(line), "") << line;
    EXPECT_EQ(dialog->ItemText(-1), "Press F3 to exit Install.");
    Gauge* gauge = dialog->GaugeControl();
    ASSERT_NE(gauge, nullptr);
    // Moves the range away from 100 and the position away from 0, so that the reset by the second
    // show can be seen.
    progress.SetGaugeRange(10);
    progress.GaugeStep(3);
    progress.SetStatusText(4002, "Copying Corvex program & more");
    EXPECT_EQ(dialog->ItemText(4002), "Copying Corvex program & more");
    // The label's own text is compared as well as ItemText, so an ampersand that was doubled or
    // dropped on the way would be noticed.
    EXPECT_EQ(qobject_cast<QLabel*>(dialog->Item(4002))->text(), "Copying Corvex program & more");

    // A second show only resets the gauge and counts one more reference.
    progress.ProgressShow();
    EXPECT_EQ(progress.Dialog(), dialog);
    EXPECT_EQ(gauge->Range(), 100);
    EXPECT_EQ(gauge->Position(), 0);
    progress.ProgressClose();
    EXPECT_EQ(progress.Dialog(), dialog);

    // Its Cancel asks, and leaves the dialog open.
    Click(*dialog, kIdCancel);
    // The dialog only reports the click; whether to leave is up to the callback, and this one does
    // not close anything.
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(progress.Dialog(), dialog);

    progress.ProgressClose();
    EXPECT_EQ(progress.Dialog(), nullptr);
    // After the last close the calls are ignored again, as they were before the first show.
    progress.SetStatusText(4001, "ignored again");
}

TEST_F(SetupDialogsTest, ProgressGaugeLiesAboveTheFrameBehindIt) {
    ProgressWindow progress({}, {});
    progress.ProgressShow();
    QWidget* gauge = progress.Dialog()->Item(kIdGauge);
    QWidget* frame = progress.Dialog()->Item(1000);
    ASSERT_TRUE(gauge && frame);
    // Both controls fill the same rectangle, so only their stacking order decides which one is
    // seen.
    EXPECT_EQ(gauge->geometry(), frame->geometry());
    EXPECT_FALSE(frame->isEnabled());
    const QPoint middle = gauge->geometry().center();
    // childAt takes parent coordinates, as geometry gives them, and returns the topmost visible
    // child there. It would return the frame if that lay above.
    EXPECT_EQ(gauge->parentWidget()->childAt(middle), gauge);
}

} // namespace
} // namespace corvex::install
