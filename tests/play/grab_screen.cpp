/**
 * @file The whole-game run's camera: saves the X screen as a PNG ("-" saves nothing), then prints
 * one line per further argument: the colour of a pixel ("x,y") as RRGGBB, or a digest of a
 * rectangle ("x,y,w,h"), so the run can wait for a screen to change or to settle.
 */
#include <cstdio>
#include <string>

#include <QByteArray>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QScreen>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <picture.png | -> [x,y ...]\n", argv[0]);
        return 2;
    }
    QGuiApplication application(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 1;
    const QImage image = screen->grabWindow(0).toImage();
    if (image.isNull()) return 1;
    if (std::string(argv[1]) != "-" && !image.save(QString::fromLocal8Bit(argv[1]), "PNG")) return 1;
    for (int i = 2; i < argc; ++i) {
        int x = 0, y = 0, width = 0, height = 0;
        const int fields = std::sscanf(argv[i], "%d,%d,%d,%d", &x, &y, &width, &height);
        if (fields == 4) {
            const QImage part = image.copy(x, y, width, height).convertToFormat(QImage::Format_RGB32);
            const QByteArray bytes(reinterpret_cast<const char*>(part.constBits()), part.sizeInBytes());
            std::printf("%016llX\n", static_cast<unsigned long long>(qHash(bytes)));
        } else if (fields == 2 && image.valid(x, y)) {
            std::printf("%06X\n", image.pixel(x, y) & 0xFFFFFF);
        } else {
            std::printf("none\n");
        }
    }
    return 0;
}
