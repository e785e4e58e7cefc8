// SPDX-License-Identifier: MIT
// A temporary folder for one test, with drive C on its c/ subfolder.
#pragma once

#include "platform/dos/drive_map.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvex::progman::testing {

class DriveTree {
  public:
    QString Root() const { return dir_.path(); }

    // The drive map: C is c/ of the tree, made if missing.
    dos::DriveMap Drives() const {
        QDir().mkpath(Root() + "/c");
        dos::DriveMap map;
        map.Set('C', (Root() + "/c").toStdString());
        return map;
    }

    // Writes a file on drive C, making its directories.
    void File(const QString& rel, const QByteArray& content, bool executable = false) {
        const QString path = Root() + "/c/" + rel;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        if (executable)
            f.setPermissions(f.permissions() | QFile::ExeOwner);
    }

  private:
    QTemporaryDir dir_;
};

} // namespace corvex::progman::testing
