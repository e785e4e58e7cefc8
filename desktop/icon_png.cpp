// SPDX-License-Identifier: MIT
// corvex-icon-png: writes the calculator's icon (an XPM image) as a square
// PNG of a given size, for the desktop's icon theme. Used at build time.
//
//   corvex-icon-png ICON.xpm SIZE OUT.png
//
// The icon is pixel art, so it is first enlarged without smoothing by the
// smallest whole factor that reaches SIZE, and only then smoothed down to
// SIZE when that is smaller: whole multiples of the icon's size stay crisp.
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: corvex-icon-png ICON.xpm SIZE OUT.png\n");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size < 1 || size > 1024) {
        std::fprintf(stderr, "corvex-icon-png: SIZE must be 1 to 1024, not '%s'\n", argv[2]);
        return 2;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull() || icon.width() != icon.height()) {
        std::fprintf(stderr, "corvex-icon-png: %s is not a square image\n", argv[1]);
        return 1;
    }
    const int factor = (size + icon.width() - 1) / icon.width();
    QImage out = icon.convertToFormat(QImage::Format_ARGB32)
                     .scaled(icon.width() * factor, icon.height() * factor, Qt::IgnoreAspectRatio,
                             Qt::FastTransformation);
    if (out.width() != size) {
        out = out.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (!out.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "corvex-icon-png: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
