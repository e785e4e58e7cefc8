// SPDX-License-Identifier: MIT
// bare_window [text | keys]: the least a Qt Widgets program does to map a
// window of the keypad's size, as the floors under corvex's start-up.
//   (none)  an empty QWidget: the toolkit, its plug-ins and the X connection
//   text    the same with one line of text: adds the fonts (configuration,
//           font database, a face, shaping and drawing)
//   keys    a plain Qt keypad: an in-window menu bar with three menus and 35
//           push buttons with their labels, laid out by hand

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar, true);
    QApplication app(argc, argv);
    const char* mode = argc > 1 ? argv[1] : "";
    QWidget window;
    window.resize(230, 452);
    if (std::strcmp(mode, "text") == 0) {
        auto* label = new QLabel(QStringLiteral("0.0000"), &window);
        label->setGeometry(10, 12, 208, 16);
    } else if (std::strcmp(mode, "keys") == 0) {
        auto* bar = new QMenuBar(&window);
        for (const char* title : {"&Data", "&User", "&Help"})
            bar->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Item"));
        bar->setGeometry(0, 0, 230, 24);
        for (int i = 0; i < 35; ++i) {
            auto* key = new QPushButton(QString::number(i), &window);
            key->setGeometry(8 + (i % 5) * 44, 40 + (i / 5) * 56, 40, 30);
        }
    }
    window.show();
    return QApplication::exec();
}
