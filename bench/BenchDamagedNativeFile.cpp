// Opens damaged forms of a native drawing of N lines (default 100,000) and
// prints the time each failed open takes: the file cut in half, the file
// short by one byte, and a header whose group map claims a million entries.
// A damaged file must fail no slower than the whole file loads (target
// under 0.3 s each on a desktop machine); the tests check only that the
// work is bounded by the file's bytes. Usage: bench_damaged_native_file [LINES].

#include "core/document/CVrdDoc.h"
#include "figures/elements/CDSline.h"
#include "platform/CArchive.h"
#include "platform/MessageRecorder.h"
#include "platform/Profile.h"
#include "platform/HeapTuning.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

QByteArray MillionEntryHeader()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    ar << CVrdDoc::kNativeFileMarker << static_cast<quint32>(2);
    CDrawingPaper(QStringLiteral("x"), 3, 1).Serialize(ar);
    ar << static_cast<quint32>(8) << static_cast<quint32>(1);
    ar.WriteCount(1000000);
    ar.Close();
    return bytes + QByteArray(64, '\0');
}

}  // namespace

int main(int argc, char** argv)
{
    HeapTuning::RestartWithHugePages(argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 100000;
    Profile::MemoryProfile profile;
    MessageRecorder messages;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines.vrd"));
    {
        CVrdDoc source;
        source.OnNewDocument();
        for (int i = 0; i < lines; ++i) {
            const double y = (i % 1000) * 0.25;
            source.AddDrawData(CDSline(i * 0.001, y, i * 0.001 + 50.0, y + 10.0, 1, 1, 1, 1, 0));
        }
        if (!source.OnSaveDocument(path)) {
            std::fprintf(stderr, "could not write the drawing\n");
            return 1;
        }
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray whole = file.readAll();

    struct Form {
        const char* name;
        QByteArray bytes;
    };
    const Form forms[] = {
        {"cut in half", whole.left(whole.size() / 2)},
        {"one byte short", whole.left(whole.size() - 1)},
        {"million-entry map", MillionEntryHeader()},
    };
    bool allFailed = true;
    for (const Form& form : forms) {
        const QString damaged = dir.filePath(QStringLiteral("damaged.vrd"));
        QFile out(damaged);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        out.write(form.bytes);
        out.close();
        CVrdDoc doc;
        QElapsedTimer timer;
        timer.start();
        const bool opened = doc.OnOpenDocument(damaged);
        const double seconds = timer.nsecsElapsed() / 1e9;
        allFailed = allFailed && !opened;
        std::printf("%-18s %10lld bytes  failed %d  %.3f s (target < 0.3)\n", form.name,
                    static_cast<long long>(form.bytes.size()), !opened, seconds);
    }
    return allFailed ? 0 : 1;
}
