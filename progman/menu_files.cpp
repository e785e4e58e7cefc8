// SPDX-License-Identifier: MIT
#include "progman/menu_files.h"

#include "progman/desktop_entry.h"
#include "progman/file_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace corvex::progman {

namespace {

// Writes groups and items as files from which the desktop builds its menu: a directory file and a
// merge file for a group, and a desktop entry for an item. DOS paths are first mapped to host
// paths, which then decide how an item is started and which icon it shows. File names are derived
// from the group name and item number, so the merge file can refer to entries that are written
// separately, and removal can find them again without the group's data.
std::optional<QString> HostPath(const QString& dosPath, const dos::DosServices& dos) {
    if (dosPath.isEmpty())
        return std::nullopt;
    const dos::DosResult<std::filesystem::path> host = dos.ToHostPath(dosPath.toStdString());
    if (!host.Ok())
        return std::nullopt;
    return QString::fromStdString(host.value.string());
}

// stat follows symbolic links, so a link to a program counts as one. The regular file test is
// needed because directories usually pass the X_OK check too.
bool IsProgram(const QString& path) {
    struct stat st {};
    const QByteArray native = QFile::encodeName(path);
    return ::stat(native.constData(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(native.constData(), X_OK) == 0;
}

// True when the file starts as a PNG, XPM or SVG image does: the formats
// every icon theme reader takes.
bool IsIconImage(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The signatures stand at the very start, but an SVG may open with an XML declaration and
    // comments; its <svg tag has to appear within these 1024 bytes.
    const QByteArray head = file.read(1024);
    return head.startsWith("\x89PNG\r\n\x1a\n") || head.startsWith("/* XPM */") ||
           ((head.startsWith("<?xml") || head.startsWith("<svg")) && head.contains("<svg"));
}

// A help document by its name: the classic .HLP, in any letter case.
bool IsHelpDocument(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String("hlp"), Qt::CaseInsensitive) == 0;
}

// The program beside a help document that shows it: of the same name in any
// letter case, with any extension or none. The first by name when there are
// more.
std::optional<QString> HelpViewer(const QString& document) {
    if (!IsHelpDocument(document))
        return std::nullopt;
    const QFileInfo info(document);
    const QString name = info.completeBaseName();
    if (name.isEmpty())
        return std::nullopt;
    const QDir dir = info.absoluteDir();
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Executable, QDir::Name)) {
        const QString path = dir.filePath(entry);
        if (QFileInfo(entry).completeBaseName().compare(name, Qt::CaseInsensitive) == 0 &&
            IsProgram(path))
            return path;
    }
    return std::nullopt;
}

bool WriteText(const QString& dir, const QString& name, const QString& text) {
    if (!QDir().mkpath(dir))
        return false;
    QSaveFile file(dir + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    // commit also fails when the write before it failed, so this one result covers both, and a
    // file already there keeps its old content until commit succeeds.
    return file.commit();
}

QString XmlText(const QString& text) {
    return text.toHtmlEscaped();
}

} // namespace

MenuDirs MenuDirs::FromEnvironment() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return {data + QStringLiteral("/applications"), data + QStringLiteral("/desktop-directories"),
            config + QStringLiteral("/menus/applications-merged")};
}

std::optional<QStringList> ItemLaunch(const Item& item, const dos::DosServices& dos) {
    const std::optional<QString> path = HostPath(item.commandLine, dos);
    if (!path)
        return std::nullopt;
    if (IsProgram(*path))
        return QStringList{*path};
    if (const std::optional<QString> viewer = HelpViewer(*path))
        return QStringList{*viewer, QStringLiteral("--help-window"), *path};
    return QStringList{QStringLiteral("xdg-open"), *path};
}

namespace {

// The DOS path of an item's icon file. One named without a drive or
// directory lies beside the item's program, as a setup file names it
// ("CORVEX.PNG" for C:\CORVEX\CORVEX.EXE, wherever that was installed).
QString IconDosPath(const Item& item) {
    const QString& icon = item.iconFile;
    if (icon.isEmpty() || icon.contains(u':') || icon.contains(u'\\') || icon.contains(u'/'))
        return icon;
    // A separator that is absent counts as -1, so the largest index is the last one present. In
    // C:\CORVEX\CORVEX.EXE that is 9, and the first 10 characters, C:\CORVEX\, go before the
    // icon's name; C:EDIT.COM gives C: in the same way.
    const qsizetype cut =
        std::max({item.commandLine.lastIndexOf(u'\\'), item.commandLine.lastIndexOf(u'/'),
                  item.commandLine.lastIndexOf(u':')});
    return cut < 0 ? icon : item.commandLine.left(cut + 1) + icon;
}

} // namespace

// Takes the part after the last separator and drops its last suffix: C:\APPS\EDIT.V2.EXE gives
// EDIT.V2. A path ending in a separator, or a name such as .EXE, leaves no title, and the command
// line stands in for it.
QString ProgramTitle(const QString& commandLine) {
    const QString name = commandLine.section(QRegularExpression(QStringLiteral("[\\\\/:]")), -1);
    const QString title = QFileInfo(name).completeBaseName();
    return title.isEmpty() ? commandLine : title;
}

QString ItemIcon(const Item& item, const dos::DosServices& dos) {
    if (const std::optional<QString> icon = HostPath(IconDosPath(item), dos);
        icon && IsIconImage(*icon))
        return *icon;
    const std::optional<QString> path = HostPath(item.commandLine, dos);
    if (path && IsProgram(*path))
        return QStringLiteral("application-x-executable");
    // The type a help document's name gives it (application/winhlp) has no
    // icon in the icon themes; the naming standard's help icon stands for it.
    if (IsHelpDocument(path.value_or(item.commandLine)))
        return QStringLiteral("help-browser");
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path.value_or(item.commandLine));
    return type.iconName().isEmpty() ? QStringLiteral("text-x-generic") : type.iconName();
}

bool MenuFiles::WriteGroup(const Group& group) {
    // A submenu without a name is dropped by the menus.
    if (EscapeValue(group.name).isEmpty())
        return false;
    const QString stem = GroupFileStem(group.name);
    const QString directory = QStringLiteral("[Desktop Entry]\n"
                                             "Type=Directory\n"
                                             "Version=1.4\n"
                                             "Name=%1\n"
                                             "Icon=folder\n")
                                  .arg(EscapeValue(group.name));
    QString files;
    // These are names alone; the entries themselves come from WriteItem, which uses the same
    // ItemFileName, so both sides agree.
    for (const Item& item : group.items)
        files += QStringLiteral("      <Filename>%1</Filename>\n")
                     .arg(XmlText(ItemFileName(group.name, item.number)));
    // The submenu is identified by the stem, while the label users see is the Name in the
    // directory file.
    const QString menu =
        QStringLiteral("<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                       " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
                       "<Menu>\n"
                       "  <Name>Applications</Name>\n"
                       "  <Menu>\n"
                       "    <Name>%1</Name>\n"
                       "    <Directory>%1.directory</Directory>\n"
                       "    <Include>\n"
                       "%2"
                       "    </Include>\n"
                       "  </Menu>\n"
                       "</Menu>\n")
            .arg(XmlText(stem), files);
    // The merge file comes second, and not at all if the first write fails, so it does not point
    // to a directory file that could not be written.
    return WriteText(dirs_.directories, stem + QStringLiteral(".directory"), directory) &&
           WriteText(dirs_.merged, stem + QStringLiteral(".menu"), menu);
}

// The checks come before the write, so a false result leaves an entry already on disk as it was.
bool MenuFiles::WriteItem(const Group& group, const Item& item) {
    // No value can hold a control character: an entry written without it
    // would start another file than the item names, so none is written.
    if (std::any_of(item.commandLine.begin(), item.commandLine.end(),
                    [](QChar c) { return c.category() == QChar::Other_Control; }))
        return false;
    const std::optional<QStringList> launch = ItemLaunch(item, dos_);
    if (!launch)
        return false;
    // An entry without a name is dropped by the menus: a description that
    // leaves no text gives way to the program's name.
    QString name = EscapeValue(item.description);
    if (name.isEmpty())
        name = EscapeValue(ProgramTitle(item.commandLine));
    if (name.isEmpty())
        return false;
    // The five texts go in through one arg call, which replaces the markers in a single pass. With
    // chained calls, a %2 inside a description would be taken for a marker and filled with the
    // Exec value.
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Version=1.4\n"
                                         "Name=%1\n"
                                         "Exec=%2\n"
                                         "Icon=%3\n"
                                         "Keywords=%4;\n"
                                         "X-Corvex-Progman-Command=%5\n")
                              .arg(name, ExecValue(*launch), EscapeValue(ItemIcon(item, dos_)),
                                   EscapeListElement(group.name), EscapeValue(item.commandLine));
    return WriteText(dirs_.applications, ItemFileName(group.name, item.number), entry);
}

// Works from the files on disk and not from the group's items, so entries of items the store no
// longer holds go too. Files that are already absent are no error.
void MenuFiles::RemoveGroup(const QString& name) {
    const QString stem = GroupFileStem(name);
    QFile::remove(dirs_.directories + QLatin1Char('/') + stem + QStringLiteral(".directory"));
    QFile::remove(dirs_.merged + QLatin1Char('/') + stem + QStringLiteral(".menu"));
    // The digits and both anchors keep other groups out: the stem corvex-progman-my does not match
    // corvex-progman-my_20apps-1.desktop. The stem is escaped because a shortened one contains a
    // '.'.
    const QRegularExpression itemName(
        QStringLiteral("^%1-[0-9]+\\.desktop$").arg(QRegularExpression::escape(stem)));
    QDir apps(dirs_.applications);
    // The list is complete before the first removal, so deleting while looping does not disturb
    // it. The System flag brings in links whose target is gone.
    for (const QString& file : apps.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (itemName.match(file).hasMatch())
            apps.remove(file);
}

} // namespace corvex::progman
