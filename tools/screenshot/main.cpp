// Grabs the whole screen of the X display the program runs on into a PNG file: the demo
// uses it to show what a lane looks like under a virtual display.
//
//   rux-screenshot FILE
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: rux-screenshot FILE\n");
        return 2;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        std::fprintf(stderr, "rux-screenshot: no screen\n");
        return 1;
    }
    const QPixmap bild = screen->grabWindow(0);
    if (bild.isNull() || !bild.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "rux-screenshot: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
