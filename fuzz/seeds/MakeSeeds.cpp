// fuzz-seeds DIR
// Writes the seed inputs of the fuzz targets made by the program itself:
// DIR/fuzz_native_file (drawings with each element kind, all kinds, a
// picture, an embedded object, arrows, the old layouts), DIR/fuzz_parts_file
// (parts records) and DIR/fuzz_clipboard (clipboard contents of each kind).
// Every file stays a few kilobytes.

#include "core/document/CJOleData.h"
#include "core/document/CVrdCntrItem.h"
#include "core/document/CVrdDoc.h"
#include "core/document/DocArchive.h"
#include "figures/codes/CDrawCode.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/elements/CAngleMeasure.h"
#include "figures/elements/CArcLine.h"
#include "figures/elements/CCompFigure.h"
#include "figures/elements/CCompoundCurve.h"
#include "figures/elements/CDArc.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CDCline.h"
#include "figures/elements/CDEllipse.h"
#include "figures/elements/CDEllipseArc.h"
#include "figures/elements/CDSline.h"
#include "figures/elements/CDSpline.h"
#include "figures/elements/CDiametMeasure.h"
#include "figures/elements/CDotMarker.h"
#include "figures/elements/CDrawerLine.h"
#include "figures/elements/CExternalParts.h"
#include "figures/elements/CHatchPaint.h"
#include "figures/elements/CHatchValue.h"
#include "figures/elements/CJChar.h"
#include "figures/elements/CLineMeasure.h"
#include "figures/elements/CRadiusMeasure.h"
#include "figures/elements/CVrdPicture.h"
#include "platform/CArchive.h"
#include "platform/MessageRecorder.h"
#include "platform/Profile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <functional>
#include <initializer_list>
#include <vector>

namespace {

CDPointArray Points(std::initializer_list<CDPoint> points)
{
    CDPointArray out;
    for (const CDPoint& p : points) {
        out.Add(p);
    }
    return out;
}

CDSline Line(double x1, double y1, double x2, double y2)
{
    return CDSline(x1, y1, x2, y2, 1, 1, 1, 1, 0);
}

CJChar Text(const QString& text, double x)
{
    return CJChar(text, CDPoint(x, 0), 4.0, 4.0, 1.0, 0.0, 0.0, 0.0, 1, 1, FALSE, FALSE, FALSE, 1, 1, 1, 0, 128,
                  FALSE);
}

// A triangle whose first corner is repeated at the end to close it: Outline(10) runs (0, 0), (10,
// 0), (10, 10), (0, 0).
CCompoundCurve Outline(double size)
{
    CCompoundCurve outline;
    outline.SetCompoundCurve(CDCline(Points({CDPoint(0, 0), CDPoint(size, 0), CDPoint(size, size), CDPoint(0, 0)})),
                             1);
    return outline;
}

// The three arrays run in parallel: the one base line goes with spacing 2.0 and angle 45.0. The
// frame is the ID of an outline that the caller has already added to the document.
CHatchValue LineHatching(UINT frame)
{
    CDSlineArray baseLines;
    baseLines.Add(Line(0, 0, 10, 0));
    CHatchSpaceArray spaces;
    spaces.Add(2.0);
    CHatchSpaceArray angles;
    angles.Add(45.0);
    return CHatchValue(frame, 0, CUIntArray(), 1, 1, baseLines, spaces, angles, 0);
}

// The image info has to be set first, since CalcImageSize sizes the pixel buffer from what the
// picture already holds. A colour table is set only when usedColors is not 0.
CVrdPicture Picture(LONG width, LONG height, WORD bits, DWORD usedColors)
{
    CVrdPicture picture;
    // A negative height is the bitmap convention for rows stored from the top down.
    picture.SetImageInfo(width, -height, bits, BI_RGB, 3780, 3780, usedColors, 0);
    std::vector<BYTE> pixels(picture.CalcImageSize());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // The cast keeps the low byte, so the pattern wraps: index 36 gives 255 and index 37 gives
        // 6.
        pixels[i] = static_cast<BYTE>(i * 7 + 3);
    }
    picture.SetPixelData(pixels.data());
    if (usedColors != 0) {
        std::vector<RGBQUAD> table(usedColors);
        for (std::size_t i = 0; i < table.size(); ++i) {
            // Green stays 0 from the vector's initialization. With four entries red runs 0, 40,
            // 80, 120 and blue 255, 215, 175, 135.
            table[i].rgbRed = static_cast<BYTE>(i * 40);
            table[i].rgbBlue = static_cast<BYTE>(255 - i * 40);
        }
        picture.SetColorTable(table.data());
    }
    picture.SetImagePos(CDPoint(20, 30), 1.0, 1.0, 0.0);
    return picture;
}

// Adders of one element each; those that need a partner add it first.
using Adder = std::function<void(CVrdDoc&)>;

// The names become file names of the native and clipboard seeds, so they must stay distinct. Each
// adder runs both alone on a new document and after the others on a shared one, so it has to take
// IDs from the document instead of assuming numbers.
std::vector<std::pair<const char*, Adder>> ElementAdders()
{
    // Captured by copy in the dimension and leader adders, because they outlive this function.
    const CJChar value = Text(QStringLiteral("寸法"), 0);
    return {
        {"dot", [](CVrdDoc& doc) { doc.AddDrawData(CDotMarker(5, 5, 1, 0.0, 1.0, 1, 1, 0)); }},
        {"line", [](CVrdDoc& doc) { doc.AddDrawData(Line(0, 0, 10, 0)); }},
        {"polyline",
         [](CVrdDoc& doc) { doc.AddDrawData(CDCline(Points({CDPoint(0, 0), CDPoint(5, 5), CDPoint(10, 0)}))); }},
        {"circle", [](CVrdDoc& doc) { doc.AddDrawData(CDCircle(CDPoint(0, 0), 5.0)); }},
        {"arc", [](CVrdDoc& doc) { doc.AddDrawData(CDArc(CDPoint(0, 0), 5.0, 0, 10.0, 90.0)); }},
        {"rounded-polyline",
         [](CVrdDoc& doc) {
             CArray<double> radiuses;
             // Three points have one inner corner, hence one radius.
             radiuses.Add(2.0);
             // Rounded polylines have no add of their own; the map is set whole.
             ElementMap<CArcLine> map;
             map[doc.GetDrawDataID()] =
                 CArcLine(Points({CDPoint(0, 0), CDPoint(10, 0), CDPoint(10, 10)}), radiuses);
             doc.SetDrawDataMap(map);
         }},
        {"ellipse", [](CVrdDoc& doc) { doc.AddDrawData(CDEllipse(CDPoint(0, 0), 5.0, 3.0, 0.0)); }},
        {"elliptic-arc",
         [](CVrdDoc& doc) { doc.AddDrawData(CDEllipseArc(CDPoint(0, 0), 5.0, 3.0, 0.0, 0, 0.0, 90.0)); }},
        {"spline",
         [](CVrdDoc& doc) {
             doc.AddDrawData(CDSpline(Points({CDPoint(0, 0), CDPoint(1, 1), CDPoint(2, 1), CDPoint(3, 0)})));
         }},
        {"text", [](CVrdDoc& doc) { doc.AddDrawData(Text(QStringLiteral("文字 text"), 0)); }},
        {"compound",
         [](CVrdDoc& doc) {
             // The members are added first because the figure refers to them by the IDs that
             // AddDrawData returns.
             CUIntArray members;
             members.Add(doc.AddDrawData(Line(0, 20, 5, 20)));
             members.Add(doc.AddDrawData(CDCircle(CDPoint(0, 0), 2.0)));
             CCompFigure figure;
             figure.SetCompFigure(QStringLiteral("door"), members, 1, 1, FALSE, CDPoint(0, 0), 0.0, 1.0, 1.0);
             doc.AddDrawData(figure);
         }},
        {"line-dimension",
         [value](CVrdDoc& doc) {
             CLineMeasure measure;
             // The measured segment lies at y = 5 from x = 0 to x = 10. The two side segments rise
             // from (0, 0) and (10, 0) to y = 6, one unit past it.
             measure.SetLineMeasure(CDSline(0, 5, 10, 5), TRUE, CDPoint(0, 0), CDSline(0, 0, 0, 6), TRUE,
                                    CDPoint(10, 0), CDSline(10, 0, 10, 6), 9, 1, CDPoint(0, 5), 1.0, 9, 1,
                                    CDPoint(10, 5), 1.0, TRUE, value, 1, 1, 1, 1, 1, FALSE);
             doc.AddDrawData(measure);
         }},
        {"angle-dimension",
         [value](CVrdDoc& doc) {
             CAngleMeasure measure;
             // The arc has radius 10 about the origin and runs from 0 to 90 degrees; both side
             // segments are one unit long and end on it, at (10, 0) and (0, 10). One side is
             // passed with TRUE and the other with FALSE, whereas the line dimension passes TRUE
             // for both.
             measure.SetAngleMeasure(CDArc(0, 0, 10, 0, 0, 90), TRUE, CDPoint(10, 0), CDSline(9, 0, 10, 0), FALSE,
                                     CDPoint(0, 10), CDSline(0, 9, 0, 10), 6, 1, CDPoint(10, 0), 1.0, 6, 1,
                                     CDPoint(0, 10), 1.0, TRUE, value, 1, 1, 1, 1, 1, FALSE);
             doc.AddDrawData(measure);
         }},
        {"radius-dimension",
         [value](CVrdDoc& doc) {
             CRadiusMeasure measure;
             measure.SetRadiusMeasure(CDSline(0, 0, 10, 10), 6, 1, CDPoint(10, 10), 1.0, TRUE, value, 1, 1, 1, 1,
                                      1, FALSE);
             doc.AddDrawData(measure);
         }},
        {"diameter-dimension",
         [value](CVrdDoc& doc) {
             CDiametMeasure measure;
             // The group of two codes, a point and a factor comes twice, once for each end of the
             // segment. The radius dimension takes it once, for the end at (10, 10).
             measure.SetDiametMeasure(CDSline(0, 0, 10, 10), 6, 1, CDPoint(0, 0), 1.0, 6, 1, CDPoint(10, 10), 1.0,
                                      TRUE, value, 1, 1, 1, 1, 1, FALSE);
             doc.AddDrawData(measure);
         }},
        {"leader",
         [value](CVrdDoc& doc) {
             CDrawerLine leader;
             leader.SetDrawerLine(CDCline(Points({CDPoint(0, 0), CDPoint(10, 10)})), 6, 1.0, TRUE, value, 1, 1, 1,
                                  1, 1, FALSE);
             doc.AddDrawData(leader);
         }},
        {"solid-hatching",
         [](CVrdDoc& doc) {
             CHatchPaint fill;
             // The inner call adds the outline and yields its ID, which the fill needs as its
             // frame.
             fill.SetHatchingPaint(doc.AddDrawData(Outline(10)), 0, CUIntArray(), 1, 1, 0);
             doc.AddDrawData(fill);
         }},
        {"line-hatching", [](CVrdDoc& doc) { doc.AddDrawData(LineHatching(doc.AddDrawData(Outline(10)))); }},
        {"outline", [](CVrdDoc& doc) { doc.AddDrawData(Outline(20)); }},
        {"picture-24bit", [](CVrdDoc& doc) { doc.AddDrawData(Picture(6, 4, 24, 0)); }},
        {"picture-8bit", [](CVrdDoc& doc) { doc.AddDrawData(Picture(5, 3, 8, 4)); }},
        {"picture-1bit", [](CVrdDoc& doc) { doc.AddDrawData(Picture(9, 2, 1, 2)); }},
        {"embedded-object",
         [](CVrdDoc& doc) {
             // The element and its item refer to each other: the item is built with the element,
             // and the element is then given the item. The links are complete and the item is
             // registered before the element itself is added. Neither is deleted here.
             auto* element = new CJOleData(CDRect(10, 10, 50, 30), 1);
             auto* item = new CVrdCntrItem(&doc, element);
             // The length counts 15 characters and the two control bytes, without the terminator.
             item->SetContent(QByteArray("object content \x01\x02", 17));
             element->SetCntrItem(item);
             doc.AddItem(item);
             doc.AddDrawData(element);
         }},
        {"arrows",
         [](CVrdDoc& doc) {
             const UINT line = doc.AddDrawData(Line(0, 0, 10, 0));
             // The same line gets two arrow codes, told apart by the last argument: 3 with
             // kEndArrow and 5 with 0.
             doc.AddArrowCodeOfDrawData(line, 3, CVrdDoc::kEndArrow);
             doc.AddArrowCodeOfDrawData(line, 5, 0);
         }},
    };
}

// False if the file can't be opened, or if the write fails or takes fewer bytes than given. The
// directory must already exist, as opening a file doesn't create it.
bool WriteBytes(const QDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile file(dir.filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Runs the callback on a storing archive over memory. The archive is closed before the array is
// returned, so that no output is still pending in it.
QByteArray ArchiveBytes(const std::function<void(CArchive&)>& write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    write(ar);
    ar.Close();
    return bytes;
}

QByteArray DrawingBytes(CVrdDoc& doc)
{
    return ArchiveBytes([&doc](CArchive& ar) { doc.Serialize(ar); });
}

// A drawing of an older layout holding one line and an arrow code: version
// 0 (no marker) or the version word (major in the low half).
QByteArray OldDrawing(bool marker, UINT version)
{
    // Version 1.30, for example, is 1 + 30 * 65,536 = 1,966,081, which splits into major 1 and
    // minor 30.
    const UINT major = version & 0xFFFF;
    const UINT minor = version >> 16;
    CDrawLayerMap layers;
    layers[1] = CDrawLayer(QStringLiteral("L1"), TRUE, FALSE, 1.0);
    return ArchiveBytes([&](CArchive& ar) {
        CDrawingPaper paper(QStringLiteral("old drawing"), 4, 0);
        if (marker) {
            ar << CVrdDoc::kNativeFileMarker << static_cast<quint32>(version);
            paper.Serialize(ar);
        } else {
            // Without the marker there is no paper record; the title and four numbers stand
            // directly in the stream.
            ar << QStringLiteral("old drawing");
            ar << static_cast<quint32>(4) << static_cast<quint32>(0) << static_cast<qint32>(210)
               << static_cast<qint32>(297);
        }
        ar << static_cast<quint32>(9);
        // Among the seeds, 1.1, 1.30, 1.31 and 1.36 carry this extra number. Version 3.0 and the
        // layout without a marker, whose major is 0, do not.
        if (major == 1 && minor <= 36) {
            ar << static_cast<qint32>(50);
        }
        ar << static_cast<quint32>(2);
        // The version alone decides which of the next three blocks are written: 1.1 gets none,
        // 1.30 the groups and layers, 1.31 also the colours, pen types and pen widths, and 1.36
        // and 3.0 the fonts as well.
        if (marker && (major >= 2 || minor >= 3)) {
            CDrawGroupMap().Serialize(ar);
            layers.Serialize(ar);
        }
        if (marker && (major >= 2 || minor >= 31)) {
            CDrawColorMap().Serialize(ar);
            CDrawPenTypeMap().Serialize(ar);
            CDrawPenWidthMap().Serialize(ar);
        }
        if (marker && (major >= 2 || minor >= 36)) {
            CDrawFontMap().Serialize(ar);
        }
        // Nineteen kinds follow in a fixed order, each led by its count. Only kind 1 has an entry,
        // the line under ID 1; the others must still write their 0, or the later kinds would shift
        // out of place.
        for (int kind = 0; kind < 19; ++kind) {
            if (kind == 1) {
                ar.WriteCount(1);
                ar << static_cast<quint32>(1);
                CDSline line = Line(0, 0, 20, 0);
                line.Serialize(ar);
            } else {
                ar.WriteCount(0);
            }
        }
        ar.WriteCount(0);
        ar.WriteCount(0);
        // A third empty count follows the two above from major 2 on, so among the seeds only 3.0
        // has it.
        if (marker && major >= 2) {
            ar.WriteCount(0);
        }
        if (marker && (major >= 2 || minor >= 36)) {
            ar.WriteCount(1);
            // 65537 is 0x10001: its low half equals the line's ID, 1, and bit 16 is set as well.
            // The arrow code is 5.
            ar << static_cast<quint32>(65537) << static_cast<quint32>(5);
        }
        // Of the seeds, only 1.1 reaches this: one rectangle under ID 1.
        if (marker && major == 1 && minor <= 1) {
            ar.WriteCount(1);
            ar << static_cast<quint32>(1);
            CDRect(0, 0, 1, 1).Serialize(ar);
        }
        ar << static_cast<quint32>(0);
    });
}

// Writes an empty drawing, one with every element, one drawing for each element, and the old
// layouts. The new result stands before "&& ok" throughout, so a failed seed is remembered but
// doesn't keep the later ones from being written.
bool MakeNativeSeeds(const QDir& dir)
{
    bool ok = true;
    const auto adders = ElementAdders();
    {
        CVrdDoc doc;
        ok = doc.OnNewDocument() && WriteBytes(dir, QStringLiteral("empty.vrd"), DrawingBytes(doc)) && ok;
    }
    {
        CVrdDoc doc;
        ok = doc.OnNewDocument() && ok;
        // The adders share one document here, so the IDs run on from one to the next.
        for (const auto& [name, add] : adders) {
            add(doc);
        }
        ok = WriteBytes(dir, QStringLiteral("every-kind.vrd"), DrawingBytes(doc)) && ok;
    }
    for (const auto& [name, add] : adders) {
        // A new document for each adder keeps the seed down to that element and its partners.
        CVrdDoc doc;
        ok = doc.OnNewDocument() && ok;
        add(doc);
        ok = WriteBytes(dir, QString::fromLatin1(name) + QStringLiteral(".vrd"), DrawingBytes(doc)) && ok;
    }
    // The minor number goes into the high half, so 3.0 is plainly 3.
    const std::pair<const char*, UINT> versions[] = {
        {"1.1", 1 | (1u << 16)}, {"1.30", 1 | (30u << 16)}, {"1.31", 1 | (31u << 16)},
        {"1.36", 1 | (36u << 16)}, {"3.0", 3},
    };
    ok = WriteBytes(dir, QStringLiteral("old-no-marker.vrd"), OldDrawing(false, 0)) && ok;
    for (const auto& [name, version] : versions) {
        ok = WriteBytes(dir, QStringLiteral("old-%1.vrd").arg(QString::fromLatin1(name)), OldDrawing(true, version)) &&
             ok;
    }
    return ok;
}

// Stores the same elements as the native seeds, but as selected data instead of whole documents.
// The selection is made by copyAll just before the bytes are taken.
bool MakeClipboardSeeds(const QDir& dir)
{
    bool ok = true;
    const auto adders = ElementAdders();
    auto copyAll = [](CVrdDoc& doc) {
        // IDs are tried from 1 up to, but not including, the document's ID counter. This also
        // selects partners, such as the members of a compound figure or the outline of a hatching.
        for (UINT id = 1; id < doc.GetDrawDataID(); ++id) {
            doc.SetSelectDataID(id);
        }
        return ArchiveBytes([&doc](CArchive& ar) { doc.SelectedDataSerialize(ar); });
    };
    {
        CVrdDoc doc;
        ok = doc.OnNewDocument() && ok;
        // Has to be written before the adders run, while the document has no elements.
        ok = WriteBytes(dir, QStringLiteral("nothing.clip"), copyAll(doc)) && ok;
        for (const auto& [name, add] : adders) {
            add(doc);
        }
        ok = WriteBytes(dir, QStringLiteral("every-kind.clip"), copyAll(doc)) && ok;
    }
    for (const auto& [name, add] : adders) {
        CVrdDoc doc;
        ok = doc.OnNewDocument() && ok;
        add(doc);
        ok = WriteBytes(dir, QString::fromLatin1(name) + QStringLiteral(".clip"), copyAll(doc)) && ok;
    }
    return ok;
}

// Writes three parts: an untouched one, one with eight figures and an envelope, and one with a
// single line.
bool MakePartsSeeds(const QDir& dir)
{
    bool ok = true;
    auto partBytes = [](CExternalParts& part) { return ArchiveBytes([&part](CArchive& ar) { part.Serialize(ar); }); };
    {
        CExternalParts empty;
        ok = WriteBytes(dir, QStringLiteral("empty.kpx"), partBytes(empty)) && ok;
    }
    const auto adders = ElementAdders();
    CFigureDataArray figures;
    CFigureDataArray envelope;
    // The figure arrays hold plain pointers. This vector owns the figures and keeps them until the
    // function returns, which is longer than the parts built from those arrays exist.
    std::vector<std::unique_ptr<CFigureData>> owned;
    auto keep = [&](CFigureData* figure, CFigureDataArray& into) {
        owned.emplace_back(figure);
        into.Add(figure);
    };
    keep(new CDSline(Line(0, 0, 10, 0)), figures);
    keep(new CDCircle(CDPoint(5, 5), 3.0), figures);
    keep(new CDArc(CDPoint(0, 0), 5.0, 0, 10.0, 90.0), figures);
    keep(new CJChar(Text(QStringLiteral("部品"), 2)), figures);
    keep(new CDCline(Points({CDPoint(0, 0), CDPoint(5, 5), CDPoint(10, 0)})), figures);
    keep(new CDEllipse(CDPoint(0, 0), 5.0, 3.0, 0.0), figures);
    keep(new CDSpline(Points({CDPoint(0, 0), CDPoint(1, 1), CDPoint(2, 1), CDPoint(3, 0)})), figures);
    keep(new CDotMarker(5, 5, 1, 0.0, 1.0, 1, 1, 0), figures);
    // Goes into the envelope array, not among the part's own figures.
    keep(new CDSline(Line(-1, -1, 11, 11)), envelope);
    {
        CExternalParts part;
        part.SetExternalParts(QStringLiteral("部品"), 1, Points({CDPoint(0, 0), CDPoint(10, 0), CDPoint(10, 10)}),
                              figures, &envelope, 100.0);
        ok = WriteBytes(dir, QStringLiteral("part.kpx"), partBytes(part)) && ok;
    }
    {
        CFigureDataArray one;
        // Borrows the first line from the array above; its owner stays the same, so it must not be
        // passed to keep again.
        one.Add(figures[0]);
        CExternalParts part;
        // Takes a single point and no envelope, where the part above takes an array of three
        // points and an envelope.
        part.SetExternalParts(QStringLiteral("line"), 0, CDPoint(0, 0), one, nullptr, 50.0);
        ok = WriteBytes(dir, QStringLiteral("one-line.kpx"), partBytes(part)) && ok;
    }
    return ok;
}

}  // namespace

// Returns 2 when there isn't exactly one argument, 1 when a directory or seed failed or a message
// was requested, and 0 otherwise.
int main(int argc, char** argv)
{
    // Must come before the application object, which chooses its platform plugin when it is
    // constructed. An empty variable is treated like an unset one, while a value set by the caller
    // is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        return 2;
    }
    // The profile and the recorder stay in place until main returns, so they cover every document
    // made below.
    Profile::MemoryProfile profile;
    MessageRecorder messages;
    // The tables are reached through one shared pointer and are filled once, before the first
    // document or element is built.
    CDrawCode::c_pCode->InitializeColorTable();
    CDrawCode::c_pCode->InitializePnTypTable();
    CDrawCode::c_pCode->InitializePnWdtTable();
    CDrawCode::c_pCode->InitializeDotSpTable();
    CDrawCode::c_pCode->InitializeArrowTable();

    const QDir root(app.arguments()[1]);
    bool ok = true;
    // The writers below only open files, so their directories are made first.
    for (const char* target : {"fuzz_native_file", "fuzz_parts_file", "fuzz_clipboard"}) {
        ok = root.mkpath(QString::fromLatin1(target)) && ok;
    }
    ok = MakeNativeSeeds(QDir(root.filePath(QStringLiteral("fuzz_native_file")))) && ok;
    ok = MakePartsSeeds(QDir(root.filePath(QStringLiteral("fuzz_parts_file")))) && ok;
    ok = MakeClipboardSeeds(QDir(root.filePath(QStringLiteral("fuzz_clipboard")))) && ok;
    // The condition is the whole "ok && empty" part: a message request gives 1 even if all files
    // were written.
    return ok && messages.Requests().isEmpty() ? 0 : 1;
}
