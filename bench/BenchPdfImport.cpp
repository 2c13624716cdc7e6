// Imports a 200-page vector PDF through the converter with the default page
// selector and copies its figures out with the getters. The file is made by
// Debian's ghostscript (ps2pdf) from a PostScript program that draws on each
// A3 landscape page 1,000 stroked segments, 50 Bézier curves, 10 filled
// rectangles and 20 lines of Helvetica text; `qpdf --object-streams=generate`
// makes a second copy whose objects sit in object streams. Prints pages per
// second of processor time (the installed-font scan timed apart), the
// elements and the peak memory. Targets: at least 100 pages per second for
// both files, peak memory under 300 MiB.

#include "bench/ProcStatus.h"
#include "pdf/fonts/InstalledFonts.h"
#include "pdf/reader/CPagoraert.h"
#include "platform/HeapTuning.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

namespace {

constexpr int kPages = 200;

const char* const kProgram = R"(%!PS
<< /PageSize [1190.55 841.89] >> setpagedevice
/Helvetica findfont 12 scalefont setfont
/buffer 16 string def
1 1 200 {
  /page exch def
  0.25 setlinewidth
  newpath
  0 1 999 {
    /i exch def
    i 1.1 mul 20 add  i 7 mul page add 700 mod 40 add moveto 30 12 rlineto
  } for
  stroke
  newpath
  0 1 49 {
    /i exch def
    i 22 mul 40 add 760 moveto
    i 22 mul 50 add 800  i 22 mul 60 add 720  i 22 mul 70 add 760 curveto
  } for
  stroke
  0 1 9 { /i exch def  i 110 mul 40 add 20 80 14 rectfill } for
  0 1 19 {
    /i exch def
    900 i 18 mul 300 add moveto
    (Page ) show page buffer cvs show ( line ) show i buffer cvs show
    (: the quick brown fox) show
  } for
  showpage
} for
)";

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

bool Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    return process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Imports the file with the given font table (handed to the converter) and
// copies its figures out; false when the import failed.
bool ImportOnce(const QString& path, FontNameMap* fonts, const char* label)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        return false;
    }
    const double start = CpuSeconds();
    CPagoraert converter;
    converter.SetFontNameTable(fonts);
    const int read = converter.ReadPdfFile(&file);
    PdfSlineMap lines;
    PdfSplineMap splines;
    PdfJCharMap texts;
    PdfPaintMap fills;
    PdfCurveMap outlines;
    PdfPictureMap pictures;
    converter.GetSlineTable(lines);
    converter.GetSplineTable(splines);
    converter.GetJCharTable(texts);
    converter.GetPaintTable(fills);
    converter.GetCurveTable(outlines);
    converter.GetPictureTable(pictures);
    const double seconds = CpuSeconds() - start;
    std::printf("%-8s %.3f s  %.0f pages/s (target >= 100)  lines %lld splines %lld texts %lld outlines %lld "
                "fills %lld  (read %d)\n",
                label, seconds, kPages / seconds, static_cast<long long>(lines.GetCount()),
                static_cast<long long>(splines.GetCount()), static_cast<long long>(texts.GetCount()),
                static_cast<long long>(outlines.GetCount()), static_cast<long long>(fills.GetCount()), read);
    return read == 1;
}

}  // namespace

int main(int argc, char** argv)
{
    HeapTuning::RestartWithHugePages(argv);
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("pages.ps"));
    const QString plain = folder.filePath(QStringLiteral("pages.pdf"));
    const QString packed = folder.filePath(QStringLiteral("pages-objstm.pdf"));
    {
        QFile out(program);
        if (!out.open(QIODevice::WriteOnly) || out.write(kProgram) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(program));
            return 1;
        }
    }
    if (!Run(QStringLiteral("ps2pdf"), {program, plain}) ||
        !Run(QStringLiteral("qpdf"), {QStringLiteral("--object-streams=generate"), plain, packed})) {
        std::fprintf(stderr, "ps2pdf (ghostscript) or qpdf failed or is missing\n");
        return 1;
    }
    std::printf("files    %lld bytes, %lld bytes with object streams\n",
                static_cast<long long>(QFile(plain).size()), static_cast<long long>(QFile(packed).size()));

    // The installed-font scan runs once per process; it is timed apart.
    const double scanStart = CpuSeconds();
    FontNameMap scanned;
    CPagoraert().ReadFontInfo(scanned);
    std::printf("fonts    %.3f s for the installed-font scan (%lld names)\n", CpuSeconds() - scanStart,
                static_cast<long long>(scanned.GetCount()));

    bool ok = true;
    // The first import also reads the predefined CMaps: "warm-up" is that
    // run, the figures after it are the ones the targets apply to.
    for (const auto& [path, label] :
         {std::pair{plain, "warm-up"}, std::pair{plain, "plain"}, std::pair{packed, "objstm"}}) {
        auto* fonts = new FontNameMap;   // owned by the converter
        for (POSITION pos = scanned.GetStartPosition(); pos != nullptr;) {
            QString key;
            QString value;
            scanned.GetNextAssoc(pos, key, value);
            fonts->SetAt(key, value);
        }
        ok = ImportOnce(path, fonts, label) && ok;
    }
    std::printf("memory   peak %.1f MiB (target < 300)\n", static_cast<double>(StatusKb("VmHWM:")) / 1024.0);
    return ok ? 0 : 1;
}
