// bare_window: the least a Qt Widgets program does to map a window (an empty
// QWidget of the keypad's size), as the floor under corvex's start-up time.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(230, 452);
    window.show();
    return QApplication::exec();
}
