// png-line-check FILE.png
// Looks for a dark line across a painted paper: prints "LINE-ACROSS-MIDDLE"
// when one pixel row, within 2 rows of the image's middle, is dark over at
// least nine tenths of its width and no row a quarter of the way down has a
// dark pixel; else "NO-LINE". Exit status 1 when the file cannot be read.
// png-line-check --ink FILE.png
// Counts the dark pixels of the whole image: prints "INK-PRESENT" when at
// least 100 are dark, else "NO-INK", then the count.

#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>

namespace {

int DarkPixelsInRow(const QImage& image, int row)
{
    int dark = 0;
    for (int x = 0; x < image.width(); ++x) {
        if (qGray(image.pixel(x, row)) < 128) {
            ++dark;
        }
    }
    return dark;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool ink = args.size() == 3 && args[1] == QLatin1String("--ink");
    if (args.size() != 2 && !ink) {
        std::fputs("usage: png-line-check [--ink] FILE.png\n", stderr);
        return 1;
    }
    const QImage image(args.back());
    if (image.isNull()) {
        std::fputs("png-line-check: cannot read the image\n", stderr);
        return 1;
    }
    if (ink) {
        long long dark = 0;
        for (int row = 0; row < image.height(); ++row) {
            dark += DarkPixelsInRow(image, row);
        }
        std::printf("%s %lld dark pixels\n", dark >= 100 ? "INK-PRESENT" : "NO-INK", dark);
        return 0;
    }
    int bestRow = 0;
    int bestDark = -1;
    for (int row = 0; row < image.height(); ++row) {
        const int dark = DarkPixelsInRow(image, row);
        if (dark > bestDark) {
            bestRow = row;
            bestDark = dark;
        }
    }
    const bool across = bestDark * 10 >= image.width() * 9;
    const bool middle = std::abs(bestRow - image.height() / 2) <= 2;
    const bool clearElsewhere = DarkPixelsInRow(image, image.height() / 4) == 0;
    std::printf("%s row %d of %d, %d of %d pixels dark\n",
                across && middle && clearElsewhere ? "LINE-ACROSS-MIDDLE" : "NO-LINE", bestRow, image.height(),
                bestDark, image.width());
    return 0;
}
