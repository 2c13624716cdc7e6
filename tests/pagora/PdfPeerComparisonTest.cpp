// The import set against independent readers of the same files: the paper
// from page 1 as `pdfinfo -box` prints it, the figure counts that follow
// from `mutool trace`, the page texts that poppler's `pdftotext -raw`
// prints, and the same elements from variants that qpdf and mutool rewrite
// (object streams, linearized, an incremental update).

#include "pdf/reader/CPagoraert.h"

#include "PdfFixture.h"
#include "PdfPeerTools.h"
#include "pdf/fonts/InstalledFonts.h"
#include "pdf/pages/PageSelector.h"
#include "pdf/reader/PdfPageReader.h"
#include "platform/MessageRecorder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>

using PdfPeerTools::HaveTool;
using PdfPeerTools::RunTool;

namespace {

QString SamplePath(const char* name)
{
    // The macro must expand to a string literal, since it is joined to "/pdf/" at compile time.
    return QStringLiteral(VRD_SAMPLES_DIR "/pdf/") + QLatin1String(name);
}

// Takes only the first page, with the defaults otherwise.
class FirstPageOnly : public PageSelector {
public:
    int SelectPages(const QString&, const QStringList& sizeNames, std::vector<int>& chosen, std::vector<int>& layers,
                    std::vector<int>& scales) override
    {
        PageSelection::FillDefaults(sizeNames.size(), chosen, layers, scales);
        // Leaves the first entry as FillDefaults set it and zeroes the rest: a, b, c becomes a, 0,
        // 0. The offset is 0 for an empty vector, because begin() + 1 would lie past its end.
        std::fill(chosen.begin() + (chosen.empty() ? 0 : 1), chosen.end(), 0);
        return 1;
    }
};

// Installs a page selector for the life of the scope, then puts back the one that
// InstallPageSelector returned. It does not own the selector, so declare the selector before the
// scope: locals are destroyed in reverse order, and the selector must still exist while it is
// installed.
struct SelectorScope {
    explicit SelectorScope(PageSelector* selector) : previous(CPagoraert::InstallPageSelector(selector)) {}
    ~SelectorScope() { CPagoraert::InstallPageSelector(previous); }
    PageSelector* previous;
};

// Returns what ReadPdfFile returns, which the tests expect to be 1, or -1 when the file cannot be
// opened. The file is closed on return, so the tests query only what the converter took in during
// the call.
int Import(CPagoraert& converter, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    converter.SetFontNameTable(new FontNameMap);   // keeps the tests off the installed-font scan
    return converter.ReadPdfFile(&file);
}

struct FigureCounts {
    int lines = 0;
    int splines = 0;
    int outlines = 0;
    int fills = 0;
    // Compares all four counts, so one EXPECT_EQ covers them together.
    bool operator==(const FigureCounts&) const = default;
};

// GoogleTest finds this operator through the argument's namespace and prints readable counts when
// a comparison fails.
std::ostream& operator<<(std::ostream& out, const FigureCounts& c)
{
    return out << c.lines << " lines, " << c.splines << " splines, " << c.outlines << " outlines, " << c.fills
               << " fills";
}

// What the figure rules make of page 1 as `mutool trace` lists it: a line
// per straight segment of non-zero length and a spline per run of curves of
// each stroked path; an outline and a fill per filled subpath that has more
// than 3 points once closed (a curve adds its two control points and its
// end point).
FigureCounts CountsFromTrace(const QByteArray& trace)
{
    using Point = std::pair<QString, QString>;
    // A point is the pair of its attribute texts, so two points are equal only when the trace
    // prints them alike. No rounding enters, but "10" and "10.0" would differ.
    FigureCounts counts;
    QXmlStreamReader xml(trace);
    // None outside stroke_path and fill_path, so path elements nested in other trace elements
    // count nothing.
    enum class Path { None, Stroke, Fill } path = Path::None;
    // Set anew at each page element: what comes before page 1 or belongs to a later page is passed
    // over.
    bool firstPage = false;
    // Where the stroke has got to; start below is the last moveto, to which closepath returns.
    Point current;
    Point start;
    bool inCurveRun = false;
    std::vector<Point> subpath;
    // Counts the gathered subpath and empties it. It runs at each moveto and at the end of
    // fill_path, so the last subpath is counted too. At the first moveto nothing is gathered yet
    // and it returns at once.
    auto closeFill = [&] {
        if (subpath.empty()) {
            return;
        }
        size_t points = subpath.size();
        // Closing adds a point unless the last one already equals the first. A triangle of three
        // distinct points becomes 4 and counts; drawn back to its start it holds 4 already and
        // gets no fifth. Two distinct points give 3 and are left out.
        if (subpath.back() != subpath.front()) {
            ++points;
        }
        if (points > 3) {
            ++counts.outlines;
            ++counts.fills;
        }
        subpath.clear();
    };
    // Reads the attributes of the element the reader stands on, so it must be called before the
    // next readNext().
    auto pointOf = [&xml](const char* x, const char* y) {
        return Point(xml.attributes().value(QLatin1String(x)).toString(),
                     xml.attributes().value(QLatin1String(y)).toString());
    };
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        const QStringView name = xml.name();
        if (token == QXmlStreamReader::EndElement) {
            // The subpath has to be counted before the path state is reset. On pages other than
            // the first nothing was gathered, so nothing is added there.
            if (name == QLatin1String("fill_path")) {
                closeFill();
            }
            if (name == QLatin1String("stroke_path") || name == QLatin1String("fill_path")) {
                path = Path::None;
            }
            continue;
        }
        if (token != QXmlStreamReader::StartElement) {
            continue;
        }
        if (name == QLatin1String("page")) {
            // Tested ahead of firstPage, since otherwise no page element would get through to set
            // it.
            firstPage = xml.attributes().value(QLatin1String("number")) == QLatin1String("1");
        } else if (!firstPage) {
            continue;
        } else if (name == QLatin1String("stroke_path")) {
            path = Path::Stroke;
            // A curve run left open by the previous stroke must not swallow the first curve of
            // this one.
            inCurveRun = false;
        } else if (name == QLatin1String("fill_path")) {
            path = Path::Fill;
        } else if (path == Path::Stroke) {
            if (name == QLatin1String("moveto")) {
                current = start = pointOf("x", "y");
                inCurveRun = false;
            } else if (name == QLatin1String("lineto") || name == QLatin1String("closepath")) {
                // closepath draws a segment back to start. A square of moveto, three lineto and
                // closepath gives 4 lines; with a fourth lineto back to the start, closepath has
                // zero length and the count is still 4.
                const Point to = name == QLatin1String("lineto") ? pointOf("x", "y") : start;
                counts.lines += to != current ? 1 : 0;
                current = to;
                inCurveRun = false;
            } else if (name == QLatin1String("curveto")) {
                // Only the first curve of a run counts: three curveto in a row make 1 spline,
                // while curve, line, curve make 2 splines and a line.
                counts.splines += inCurveRun ? 0 : 1;
                inCurveRun = true;
                // The end point alone moves the position, so that a following line or closepath is
                // measured from where the curve stops.
                current = pointOf("x3", "y3");
            }
        } else if (path == Path::Fill) {
            // A new moveto ends the subpath before it. closepath needs no branch for fills,
            // because closeFill accounts for the closing point itself.
            if (name == QLatin1String("moveto")) {
                closeFill();
                subpath.push_back(pointOf("x", "y"));
            } else if (name == QLatin1String("lineto")) {
                subpath.push_back(pointOf("x", "y"));
            } else if (name == QLatin1String("curveto")) {
                // With its moveto, a single curve thus has 4 points and already counts as an
                // outline and a fill.
                subpath.push_back(pointOf("x1", "y1"));
                subpath.push_back(pointOf("x2", "y2"));
                subpath.push_back(pointOf("x3", "y3"));
            }
        }
    }
    return counts;
}

// The texts of the import joined in figure-ID order, white space removed.
QString TextsInIdOrder(CPagoraert& converter, QStringList* each = nullptr)
{
    // The map sorts by ID, so the result does not depend on the order in which the converter's
    // table is walked.
    std::map<UINT, QString> texts;
    // GetNextAssoc hands out one entry and moves pos to the next; pos is null after the last, or
    // from the start for an empty table.
    for (POSITION pos = converter.JChars().GetStartPosition(); pos != nullptr;) {
        UINT id = 0;
        CJChar text;
        converter.JChars().GetNextAssoc(pos, id, text);
        texts[id] = text.CharData();
    }
    QString joined;
    for (const auto& [id, text] : texts) {
        joined += text;
        // These keep their white space as imported; only the joined text loses it.
        if (each != nullptr) {
            each->append(text);
        }
    }
    // pdftotext sets its own spaces and line breaks, so only the characters and their order can be
    // compared.
    return joined.remove(QRegularExpression(QStringLiteral("\\s")));
}

// Every figure of the import in ID order: its kind, layer and the points
// that place it, to 0.0001 mm.
QStringList ElementsInIdOrder(CPagoraert& c)
{
    // Figures of all kinds share this map, which relies on an ID being unique across kinds: with a
    // repeated ID only the row written last would remain.
    std::map<UINT, QString> rows;
    auto number = [](double value) { return QString::number(value, 'f', 4); };
    for (POSITION pos = c.Slines().GetStartPosition(); pos != nullptr;) {
        UINT id = 0;
        CDSline line;
        c.Slines().GetNextAssoc(pos, id, line);
        rows[id] = QStringLiteral("line %1 %2 %3 %4 %5 c%6 p%7 w%8")
                       .arg(line.LayerCode())
                       .arg(number(line.StartPtX()), number(line.StartPtY()), number(line.EndPtX()),
                            number(line.EndPtY()))
                       .arg(line.ColorCode())
                       .arg(line.TypeCode())
                       .arg(line.WidthCode());
    }
    for (POSITION pos = c.Splines().GetStartPosition(); pos != nullptr;) {
        UINT id = 0;
        CDSpline spline;
        c.Splines().GetNextAssoc(pos, id, spline);
        rows[id] = QStringLiteral("spline %1 %2").arg(spline.LayerCode()).arg(spline.GetNumber());
    }
    for (POSITION pos = c.Curves().GetStartPosition(); pos != nullptr;) {
        UINT id = 0;
        CCompoundCurve curve;
        c.Curves().GetNextAssoc(pos, id, curve);
        // Holds the layer only, so a comparison of rows sees an outline's ID, kind and layer but
        // not its points.
        rows[id] = QStringLiteral("outline %1").arg(curve.LayerCode());
    }
    for (POSITION pos = c.Paints().GetStartPosition(); pos != nullptr;) {
        UINT id = 0;
        CHatchPaint paint;
        c.Paints().GetNextAssoc(pos, id, paint);
        rows[id] = QStringLiteral("fill %1 c%2").arg(paint.LayerCode()).arg(paint.ColorCode());
    }
    for (POSITION pos = c.JChars().GetStartPosition(); pos != nullptr;) {
        UINT id = 0;
        CJChar text;
        c.JChars().GetNextAssoc(pos, id, text);
        // The text goes in through the arg() overload that fills several places in one pass. With
        // chained calls, a text that itself holds "%3" would have those characters replaced by a
        // coordinate.
        rows[id] = QStringLiteral("text %1 %2 %3 %4 h%5 a%6")
                       .arg(text.LayerCode())
                       .arg(text.CharData(), number(text.PtText().X()), number(text.PtText().Y()), number(text.Height()),
                            number(text.RotAngle()));
    }
    for (POSITION pos = c.Pictures().GetStartPosition(); pos != nullptr;) {
        UINT id = 0;
        CVrdPicture* picture = nullptr;
        c.Pictures().GetNextAssoc(pos, id, picture);
        // Records only that a picture has this ID; nothing of its content or place is compared.
        rows[id] = QStringLiteral("picture");
    }
    QStringList ordered;
    for (const auto& [id, row] : rows) {
        // With the ID in front, a change in numbering shows up even when the figures are otherwise
        // equal.
        ordered.append(QString::number(id) + QLatin1Char(' ') + row);
    }
    return ordered;
}

// Stands in for the page manager with a given page 1 (box in points).
class GivenPage : public PdfPageReader {
public:
    // The lower left corner is at 0,0, so width and height serve directly as the upper right
    // corner.
    GivenPage(double width, double height, long rotate) : m_box{0, 0, width, height}, m_rotate(rotate) {}
    // Reports one page without touching the device; the file behind it needs no page objects.
    int ReadPages(QIODevice*) override { return 1; }
    void GetMediaBox(double box[4]) const override { std::copy(m_box, m_box + 4, box); }
    long GetRotate() const override { return m_rotate; }

private:
    double m_box[4];
    long m_rotate;
};

// Page 1's MediaBox (as width and height in points) and rotation as
// `pdfinfo -box` prints them; false when it printed neither.
bool PdfinfoPageOne(const QString& path, double& width, double& height, long& rotate)
{
    QByteArray printed;
    if (!RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-box"), path}, &printed)) {
        return false;
    }
    bool haveBox = false;
    bool haveRotation = false;
    for (const QByteArray& line : printed.split('\n')) {
        // simplified() shrinks the padding between columns to single spaces, so a MediaBox line
        // splits into its label and four numbers.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (line.startsWith("MediaBox:") && fields.size() == 5) {
            // Subtracting the corners handles a box that does not start at 0,0: 10 20 605 862
            // gives 595 by 842.
            width = fields[3].toDouble() - fields[1].toDouble();
            height = fields[4].toDouble() - fields[2].toDouble();
            haveBox = true;
        } else if (line.startsWith("Page rot:") && fields.size() == 3) {
            // The label itself splits in two, "Page" and "rot:", which puts the angle in the third
            // field.
            rotate = fields[2].toLong();
            haveRotation = true;
        }
    }
    // Both lines must have been found, since the caller goes on to use the size and the rotation
    // together.
    return haveBox && haveRotation;
}

}  // namespace

// Every readable sample: the paper and rotation the import takes from page 1
// are those that the box and rotation pdfinfo prints give.
TEST(PdfPeerComparison, PaperFollowsPageOneAsPdfinfoPrintsIt)
{
    if (!HaveTool("pdfinfo")) {
        GTEST_SKIP() << "pdfinfo (poppler-utils) missing";
    }
    const QDir folder(QStringLiteral(VRD_SAMPLES_DIR "/pdf"));
    int compared = 0;
    for (const QString& name : folder.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name)) {
        if (name.startsWith(QLatin1String("qpdf_")) || name == QLatin1String("pdfjs_issue18986.pdf")) {
            continue;   // protected, or without a usable trailer
        }
        SCOPED_TRACE(name.toStdString());
        double width = 0;
        double height = 0;
        long rotate = 0;
        ASSERT_TRUE(PdfinfoPageOne(folder.filePath(name), width, height, rotate));
        MessageRecorder messages;
        CPagoraert imported;
        ASSERT_EQ(Import(imported, folder.filePath(name)), 1);
        CDrawingPaper paper;
        long rotation = 0;
        ASSERT_EQ(imported.GetDrawingPaper(paper, rotation), 1);

        CPagoraert given;
        // The second import gets pdfinfo's numbers as its page 1, so both papers come from the
        // converter's own rules and can be compared directly. The lambda captures by reference;
        // width, height and rotate must live until ReadPdfFile below has run.
        given.SetPageReaderFactory(
            [&](CPagoraert&) { return std::make_unique<GivenPage>(width, height, rotate); });
        PdfFixture::Builder builder;
        // The trailer that WithTable writes names object 1 as the root, so the catalog has to be
        // added first.
        builder.Add("<< /Type /Catalog >>");
        QByteArray bytes = builder.WithTable();
        // QBuffer works on bytes itself rather than on a copy, so bytes must outlive it.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        given.SetFontNameTable(new FontNameMap);
        ASSERT_EQ(given.ReadPdfFile(&buffer), 1);
        CDrawingPaper expected;
        long expectedRotation = 0;
        ASSERT_EQ(given.GetDrawingPaper(expected, expectedRotation), 1);

        // Brings the rotation into 0 to 359 before comparing: -90 becomes 270 and 450 becomes 90.
        // The outer remainder is needed because % keeps the sign of a negative value.
        EXPECT_EQ(((rotation % 360) + 360) % 360, expectedRotation);
        EXPECT_EQ(paper.PaperType(), expected.PaperType());
        EXPECT_EQ(paper.PaperOrient(), expected.PaperOrient());
        EXPECT_EQ(paper.PaperSize(), expected.PaperSize());
        ++compared;
    }
    // A missing folder lists no files, which skips the test instead of failing it on the count
    // below.
    if (compared == 0) {
        GTEST_SKIP() << "sample folder missing: " << VRD_SAMPLES_DIR;
    }
    // Catches samples that silently drop out of the loop. Adding or removing a readable sample
    // means changing this number.
    EXPECT_EQ(compared, 16);
}

// Checks the import against fixed counts, which need no tool, and then against counts derived from
// the trace when mutool is there.
TEST(PdfPeerComparison, FigureCountsFollowFromMutoolTrace)
{
    struct Case {
        const char* sample;
        // In the order of the fields: lines, splines, outlines, fills.
        FigureCounts expected;
    };
    const Case cases[] = {
        {"generated_librecad_dim_sample.pdf", {10302, 3, 25, 25}},
        {"pdfjs_AutoCad_Simple.pdf", {4, 0, 0, 0}},
        {"pdfjs_devicen.pdf", {0, 0, 3, 3}},
    };
    const bool haveMutool = HaveTool("mutool");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sample);
        if (!QFile::exists(SamplePath(c.sample))) {
            // The skip returns from the whole test, so the cases after a missing sample do not run
            // either.
            GTEST_SKIP() << "sample missing: " << c.sample;
        }
        MessageRecorder messages;
        CPagoraert converter;
        ASSERT_EQ(Import(converter, SamplePath(c.sample)), 1);
        const FigureCounts imported{static_cast<int>(converter.Slines().GetCount()),
                                    static_cast<int>(converter.Splines().GetCount()),
                                    static_cast<int>(converter.Curves().GetCount()),
                                    static_cast<int>(converter.Paints().GetCount())};
        EXPECT_EQ(imported, c.expected);
        if (haveMutool) {
            QByteArray trace;
            ASSERT_TRUE(RunTool(QStringLiteral("mutool"), {QStringLiteral("trace"), SamplePath(c.sample)}, &trace));
            EXPECT_EQ(imported, CountsFromTrace(trace));
        }
        EXPECT_TRUE(messages.Texts().isEmpty());
    }
    // Comes after the loop so that the fixed counts are checked even without mutool. A failure
    // recorded there still fails the test, whatever is skipped here.
    if (!haveMutool) {
        GTEST_SKIP() << "mutool (mupdf-tools) missing: counts not derived from its trace";
    }
}

// Compares the texts of page 1, in figure-ID order, with the listed texts and with pdftotext. An
// empty list asks only for some text, and leaves the rest to the tool.
TEST(PdfPeerComparison, PageTextsEqualWhatPdftotextPrints)
{
    struct Case {
        const char* sample;
        QStringList exact;   // the texts one by one, where the file fixes them
    };
    const Case cases[] = {
        {"pdfjs_90ms_rksj_h_sample.pdf", {QStringLiteral("Hello ASCII"), QStringLiteral("日本語テスト")}},
        {"pdfjs_noembed-sjis.pdf", {QStringLiteral("あいうえお")}},
        {"pdfjs_noembed-identity.pdf", {}},
        {"pdfjs_issue16063.pdf", {}},
        {"pdfjs_issue16176.pdf", {}},
        {"pdfjs_vertical.pdf", {}},
    };
    const bool havePdftotext = HaveTool("pdftotext");
    FirstPageOnly firstPage;
    // Holds every import below to page 1, matching the single page asked of pdftotext.
    SelectorScope scope(&firstPage);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sample);
        if (!QFile::exists(SamplePath(c.sample))) {
            GTEST_SKIP() << "sample missing: " << c.sample;
        }
        CPagoraert converter;
        ASSERT_EQ(Import(converter, SamplePath(c.sample)), 1);
        QStringList each;
        const QString texts = TextsInIdOrder(converter, &each);
        EXPECT_FALSE(texts.isEmpty());
        if (!c.exact.isEmpty()) {
            EXPECT_EQ(each, c.exact);
        }
        if (havePdftotext) {
            QByteArray printed;
            ASSERT_TRUE(RunTool(QStringLiteral("pdftotext"),
                                {QStringLiteral("-raw"), QStringLiteral("-f"), QStringLiteral("1"),
                                 QStringLiteral("-l"), QStringLiteral("1"), SamplePath(c.sample), QStringLiteral("-")},
                                &printed));
            // The form feed that pdftotext prints after a page counts as white space too and is
            // removed with the rest.
            EXPECT_EQ(texts, QString::fromUtf8(printed).remove(QRegularExpression(QStringLiteral("\\s"))));
        }
    }
    if (!havePdftotext) {
        GTEST_SKIP() << "pdftotext (poppler-utils) missing: texts not compared with it";
    }
}

// Imports each sample, rewrites its file structure with qpdf and mutool, and expects the same
// rows, IDs included, from each rewritten file.
TEST(PdfPeerComparison, RewrittenVariantsImportTheSameElements)
{
    if (!HaveTool("qpdf")) {
        GTEST_SKIP() << "qpdf missing";
    }
    const bool haveMutool = HaveTool("mutool");
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString script = temp.filePath(QStringLiteral("incremental.js"));
    {
        // The inner block closes the file, so the script is fully written before mutool reads it.
        QFile out(script);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(PdfPeerTools::kIncrementalScript);
    }
    for (const char* sample : {"pdfjs_AutoCad_Simple.pdf", "pdfjs_noembed-identity.pdf",
                               "generated_librecad_dim_sample.pdf"}) {
        SCOPED_TRACE(sample);
        const QString source = SamplePath(sample);
        if (!QFile::exists(source)) {
            GTEST_SKIP() << "sample missing: " << sample;
        }
        CPagoraert original;
        ASSERT_EQ(Import(original, source), 1);
        const QStringList expected = ElementsInIdOrder(original);
        // Without this, two imports that both gave nothing would compare as equal.
        ASSERT_FALSE(expected.isEmpty());
        QStringList variants;
        for (const char* option : {"--object-streams=generate", "--linearize"}) {
            // option + 2 drops the leading dashes: "--linearize" gives a name starting with
            // "linearize_". The option and sample in the name keep the variants apart in the
            // shared folder.
            const QString target = temp.filePath(QLatin1String(option + 2) + QLatin1Char('_') + QLatin1String(sample));
            ASSERT_TRUE(RunTool(QStringLiteral("qpdf"), {QLatin1String(option), source, target})) << option;
            variants.append(target);
        }
        if (haveMutool) {
            const QString updated = temp.filePath(QStringLiteral("incremental_") + QLatin1String(sample));
            // mutool works on a copy, so the sample itself stays as it is for the other tests.
            ASSERT_TRUE(QFile::copy(source, updated));
            // QFile::copy carries the source's permissions over, and a read-only sample would give
            // a copy that cannot be updated.
            QFile::setPermissions(updated, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            ASSERT_TRUE(RunTool(QStringLiteral("mutool"), {QStringLiteral("run"), script, updated}));
            variants.append(updated);
        }
        for (const QString& variant : variants) {
            SCOPED_TRACE(variant.toStdString());
            MessageRecorder messages;
            // A fresh converter and recorder for each variant, so that figures or messages of one
            // cannot show up in the next.
            CPagoraert converter;
            // A variant that imports nothing names its size and the messages
            // given, so that a rare rewrite can be told from the others.
            ASSERT_EQ(Import(converter, variant), 1)
                << QFileInfo(variant).size() << " bytes; messages: " << messages.Texts().join(u'|').toStdString();
            EXPECT_EQ(ElementsInIdOrder(converter), expected);
            EXPECT_TRUE(messages.Texts().isEmpty());
        }
    }
    if (!haveMutool) {
        GTEST_SKIP() << "mutool (mupdf-tools) missing: the incremental update is not checked";
    }
}
