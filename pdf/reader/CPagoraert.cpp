/*
 * Opens a PDF for import and keeps what later steps need to find its objects. ReadPdfFile checks
 * the header, looks for a linearization dictionary, collects the cross-reference sections and then
 * lets a page reader do the pages; that order matters because objects are located through the
 * sections. The page reader reaches back into the converter for object offsets and for the figure
 * maps. Once reading has succeeded, the result methods hand out copies of those maps, and the
 * paper is worked out from the stored page box and rotation.
 */
#include "pdf/reader/CPagoraert.h"

#include "pdf/pages/CPdfPgManager.h"

#include "pdf/reader/CPdfParse.h"
#include "pdf/reader/CPdfioFile.h"
#include "pdf/reader/PdfLines.h"
#include "platform/Codepage.h"
#include "platform/FileSystem.h"
#include "platform/Messages.h"

#include <QFile>
#include <QIODevice>

#include <cmath>
#include <set>
#include <type_traits>
#include <vector>

VRD_IMPLEMENT_DYNCREATE(CPagoraert, CObject)

namespace {

// A width of 595 points becomes 209.9 mm, near enough to the 210 of the table below.
constexpr double kMmPerPoint = 25.4 / 72.0;
constexpr qsizetype kMaxErrorText = 255;

// Sides are in whole millimetres, the shorter first; code is what SetDrawingPaper receives when a
// page matches.
struct PaperSize {
    UINT code;
    double shortSide;
    double longSide;
};

constexpr PaperSize kPaperSizes[] = {
    {0, 841, 1189},  {1, 594, 841},   {2, 420, 594},   {3, 297, 420},  {4, 210, 297},  {5, 148, 210},
    {10, 1030, 1456}, {11, 728, 1030}, {12, 515, 728}, {13, 364, 515}, {14, 257, 364}, {15, 182, 257},
};

bool Near(double value, double target)
{
    // Page boxes converted from points seldom hit whole millimetres, so a difference below 1 mm
    // still counts as a match.
    return std::fabs(value - target) < 1.0;
}

void ShowNullFile()
{
    Messages::ShowMessage(QStringLiteral("ファイルポインタが不正のため、処理を中止します。"));
}

}  // namespace

CPagoraert::~CPagoraert()
{
    // The font table is deleted here unless ReleaseFontNameTable has let go of it.
    delete m_fontNames;
    // The map holds bare pointers, so the pictures must be deleted one by one. Callers are not
    // affected, as GetPictureTable gave them copies.
    for (POSITION pos = m_pictures.GetStartPosition(); pos != nullptr;) {
        UINT key = 0;
        CVrdPicture* picture = nullptr;
        m_pictures.GetNextAssoc(pos, key, picture);
        delete picture;
    }
}

namespace {

// Shared by all converters and not owned here. Whoever installs a selector must keep it alive, and
// can put the previous one back with the returned pointer.
PageSelector* g_pageSelector = nullptr;

}  // namespace

PageSelector* CPagoraert::InstallPageSelector(PageSelector* selector)
{
    PageSelector* previous = g_pageSelector;
    g_pageSelector = selector;
    return previous;
}

PageSelector* CPagoraert::InstalledPageSelector()
{
    return g_pageSelector;
}

void CPagoraert::SetLayerCode(UINT* layerCode)
{
    if (layerCode != nullptr) {
        m_layerCode = layerCode;
    }
}

void CPagoraert::SetLayerTable(CDrawLayerMap* layers)
{
    if (layers != nullptr) {
        m_layers = layers;
    }
}

void CPagoraert::SetFontNameTable(FontNameMap* table)
{
    // Setting the table already held must not delete it, or the member would be left pointing at
    // freed memory.
    if (table != m_fontNames) {
        delete m_fontNames;
    }
    m_fontNames = table;
}

void CPagoraert::ShowSectionError() const
{
    Messages::ShowMessage(QStringLiteral("トレーラー、クロスリファレンス情報を読取れなかったため、処理を中止します。"));
}

// --- Reading ---

int CPagoraert::ReadPdfFile(QIODevice* file)
{
    if (file == nullptr) {
        ShowNullFile();
        return 0;
    }
    if (!ParseFileStructure(file)) {
        return 0;
    }
    // A table supplied by the caller is kept; the installed fonts are listed only when there is
    // none.
    if (m_fontNames == nullptr) {
        ReadFontInfo();
    }
    std::unique_ptr<PdfPageReader> pages =
        m_pageReaderFactory ? m_pageReaderFactory(*this) : std::make_unique<CPdfPgManager>(this);
    // A factory that returns null ends the import just as failed pages do, leaving the page box
    // and rotation unset.
    if (pages == nullptr || !pages->ReadPages(file)) {
        return 0;
    }
    double box[4] = {0, 0, 0, 0};
    pages->GetMediaBox(box);
    for (int i = 0; i < 4; ++i) {
        m_pageBox[i] = box[i] * kMmPerPoint;
    }
    m_rotation = pages->GetRotate();
    return 1;
}

int CPagoraert::ParseFileStructure(QIODevice* file)
{
    if (file == nullptr) {
        return 0;
    }
    if (!ParseFileHeader(file)) {
        Messages::ShowMessage(QStringLiteral("PDFヘッダー情報を読取れなかったため、処理を中止します。"));
        return 0;
    }
    // The search moves the device, and its result is needed below to decide whether a missing
    // /Prev really ends the file's sections.
    const bool linearized = ParseLinearizeDictionary(file) != 0;
    auto last = std::make_unique<CPdfXreference>();
    if (!last->ReverseRead(file)) {
        ShowSectionError();
        return 0;
    }
    long previous = last->GetByteOffsetPrevXref();
    const uint64_t startXref = last->GetByteOffsetStartXref();
    // The list starts with the section read from the end of the file, and older ones are added
    // behind it. GetEntryData relies on this order.
    m_sections.push_back(std::move(last));
    if (previous == 0) {
        if (!linearized) {
            return 1;
        }
        // The first-page section of a linearized file is not on the /Prev chain.
        if (startXref > static_cast<uint64_t>(INT64_MAX) || !FileSeek(file, static_cast<int64_t>(startXref))) {
            return 0;
        }
        auto firstPage = std::make_unique<CPdfXreference>();
        if (!firstPage->Read(file)) {
            ShowSectionError();
            return 0;
        }
        m_sections.push_back(std::move(firstPage));
        return 1;
    }
    // An offset read once ends the chain: a /Prev loop keeps the sections read.
    std::set<int64_t> visited;
    // The starting offset is entered too, so a chain leading back to the last section also stops.
    // The comparison keeps the conversion to a signed value from overflowing.
    if (startXref <= static_cast<uint64_t>(INT64_MAX)) {
        visited.insert(static_cast<int64_t>(startXref));
    }
    while (previous != 0) {
        if (!visited.insert(previous).second) {
            return 1;
        }
        // The cast selects the byte-offset form of FileSeek; the other form would take the number
        // for an object number.
        if (!FileSeek(file, static_cast<int64_t>(previous))) {
            return 0;
        }
        auto section = std::make_unique<CPdfXreference>();
        if (!section->Read(file)) {
            ShowSectionError();
            return 0;
        }
        previous = section->GetByteOffsetPrevXref();
        m_sections.push_back(std::move(section));
    }
    return 1;
}

int CPagoraert::ParseFileHeader(QIODevice* file)
{
    if (file == nullptr || !file->seek(0)) {
        return 0;
    }
    CPdfioFile reader(file);
    char header[16] = {};
    const UINT length = reader.ReadLine(header, sizeof header);
    // In "%PDF-1.7" the digits stand at positions 5 and 7 with the point at 6, hence the minimum
    // length of 8.
    if (length < 8 || QByteArray(header, 5) != "%PDF-" || header[6] != '.') {
        return 0;
    }
    const char majorText[2] = {header[5], '\0'};
    const char minorText[2] = {header[7], '\0'};
    int major = 0;
    int minor = 0;
    if (!CPdfParse::TextToInteger(majorText, 10, major) || !CPdfParse::TextToInteger(minorText, 10, minor) ||
        major < 0 || minor < 0) {
        m_version = 0;
        return 0;
    }
    // Major goes in the upper 16 bits and minor in the lower: 1.7 becomes 65536 + 7 = 65543. A
    // header of 0.0 gives 0 and is refused.
    m_version = static_cast<UINT>(major) * 65536U + static_cast<UINT>(minor);
    return m_version != 0 ? 1 : 0;
}

int CPagoraert::ParseLinearizeDictionary(QIODevice* file)
{
    CPdfioFile reader(file);
    CPdfParse parse;
    QByteArray line;
    while (true) {
        // Noted before the line is read, because the position of any object text on the same line
        // is worked out from it.
        const qint64 lineStart = file->pos();
        const PdfLines::LineRead read = PdfLines::ReadWholeLine(reader, line);
        if (read == PdfLines::LineRead::End) {
            return 0;
        }
        if (read == PdfLines::LineRead::TooLong) {
            continue;
        }
        // One byte more than the line leaves room for the terminating zero. restLength goes in as
        // the capacity and comes back as the length of the text after the object header, its zero
        // included.
        std::vector<char> rest(static_cast<size_t>(line.size()) + 1);
        UINT restLength = static_cast<UINT>(rest.size());
        if (!parse.ParseObjectHeader(line.constData(), static_cast<UINT>(line.size() + 1), rest.data(), restLength)) {
            continue;
        }
        if (restLength > 0) {
            // Steps back to the text behind the header: a 20-byte line starting at 100 with
            // restLength 13 has 12 bytes left over, so reading resumes at 108.
            const qint64 content = lineStart + line.size() - (static_cast<qint64>(restLength) - 1);
            if (!FileSeek(file, static_cast<int64_t>(content))) {
                return 0;
            }
        }
        auto record = std::make_unique<CPdfLinearize>();
        // The first object header found decides. If its object is no readable linearization
        // record, the search ends without trying further objects.
        if (!record->Read(file)) {
            return 0;
        }
        m_linearize = std::move(record);
        return 1;
    }
}

// --- Object location ---

int CPagoraert::GetEntryData(UINT objectNumber, _XENTRY* entry) const
{
    // The first hit wins. Since newer sections stand before those reached through /Prev, an
    // updated object hides its older entry.
    for (const auto& section : m_sections) {
        if (section->SearchEntryData(objectNumber, entry)) {
            return 1;
        }
    }
    return 0;
}

int CPagoraert::IsObjectStreams(UINT objectNumber, UINT& streamNumber, UINT& index) const
{
    _XENTRY entry;
    // Type 's' marks an object kept inside an object stream; value is then the number of that
    // stream and second the place in it, not a file offset.
    if (!GetEntryData(objectNumber, &entry) || entry.type != u's') {
        return 0;
    }
    streamNumber = entry.value;
    index = entry.second;
    return 1;
}

int CPagoraert::FileSeek(QIODevice* file, int64_t offset)
{
    if (file == nullptr) {
        return 0;
    }
    // The range is tested separately because QFile accepts a seek beyond the end. The end itself
    // is allowed. System error texts are cut to 255 characters.
    if (offset < 0 || offset > file->size() || !file->seek(offset)) {
        const QString detail = (offset < 0 || offset > file->size())
                                   ? QStringLiteral("ファイルの範囲外の位置 %1 には移動できません").arg(offset)
                                   : file->errorString();
        Messages::ShowMessage(QStringLiteral("ファイルシーク中にエラーが発生したため、処理を中止します。: ") +
                              detail.left(kMaxErrorText));
        return 0;
    }
    return 1;
}

int CPagoraert::FileSeek(QIODevice* file, UINT objectNumber)
{
    if (file == nullptr) {
        return 0;
    }
    // Unlike GetEntryData, this goes on to the next section when an offset cannot be reached; each
    // failed try has already shown its message.
    for (const auto& section : m_sections) {
        _XENTRY entry;
        if (section->SearchEntryData(objectNumber, &entry) && FileSeek(file, static_cast<int64_t>(entry.value))) {
            return 1;
        }
    }
    return 0;
}

// --- Results ---

int CPagoraert::GetDrawingPaper(CDrawingPaper& paper, long& rotation) const
{
    const double width = m_pageBox[2] - m_pageBox[0];
    const double height = m_pageBox[3] - m_pageBox[1];
    // Written as a negated comparison so that a NaN side is refused as well. The initial all-zero
    // box also ends here, before either output is touched.
    if (!(width > 0) || !(height > 0)) {
        return 0;
    }
    rotation = m_rotation;
    const QString name = QStringLiteral("PDF 図面");
    for (const PaperSize& size : kPaperSizes) {
        const bool upright = Near(width, size.shortSide) && Near(height, size.longSide);
        const bool across = Near(width, size.longSide) && Near(height, size.shortSide);
        if (upright || across) {
            const bool turned = m_rotation % 180 != 0;
            const bool wider = width > height;
            // A quarter turn swaps the sides: a 297 by 210 box is wider than high, but with a
            // rotation of 90 it is shown upright and gets orient 0.
            const UINT orient = (turned ? !wider : wider) ? 1 : 0;
            paper.SetDrawingPaper(name, size.code, orient);
            return 1;
        }
    }
    // No listed size fits, so the page's own sides are used, cut to whole millimetres: 250.7
    // becomes 250.
    const CSize free(static_cast<LONG>(width), static_cast<LONG>(height));
    paper.SetDrawingPaper(name, free, CDrawingPaper::kFreeSize);
    return 1;
}

namespace {

template <typename Map>
int CopyElements(const Map& from, Map& to)
{
    // The two maps must be different objects, because the target is emptied before the source is
    // walked.
    to.RemoveAll();
    for (POSITION pos = from.GetStartPosition(); pos != nullptr;) {
        UINT key = 0;
        // The element type is taken from what PLookup points to. Inside decltype the call is never
        // run, so key 0 need not exist.
        typename std::remove_cvref_t<decltype(*from.PLookup(0))> element;
        from.GetNextAssoc(pos, key, element);
        to.SetAt(key, element);
    }
    return from.GetCount() > 0 ? 1 : 0;
}

}  // namespace

int CPagoraert::GetSlineTable(PdfSlineMap& map) const
{
    return CopyElements(m_slines, map);
}

int CPagoraert::GetSplineTable(PdfSplineMap& map) const
{
    return CopyElements(m_splines, map);
}

int CPagoraert::GetJCharTable(PdfJCharMap& map) const
{
    return CopyElements(m_jchars, map);
}

int CPagoraert::GetPaintTable(PdfPaintMap& map) const
{
    return CopyElements(m_paints, map);
}

int CPagoraert::GetCurveTable(PdfCurveMap& map) const
{
    return CopyElements(m_curves, map);
}

int CPagoraert::GetPictureTable(PdfPictureMap& map) const
{
    // CopyElements would copy just the pointers here and leave the caller and the converter
    // deleting the same pictures. The old ones are deleted first because RemoveAll on a map of
    // bare pointers does not free them.
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        UINT key = 0;
        CVrdPicture* picture = nullptr;
        map.GetNextAssoc(pos, key, picture);
        delete picture;
    }
    map.RemoveAll();
    for (POSITION pos = m_pictures.GetStartPosition(); pos != nullptr;) {
        UINT key = 0;
        CVrdPicture* picture = nullptr;
        m_pictures.GetNextAssoc(pos, key, picture);
        if (picture != nullptr) {
            map.SetAt(key, new CVrdPicture(*picture));
        }
    }
    return m_pictures.GetCount() > 0 ? 1 : 0;
}

// --- Fonts and CMaps ---

void CPagoraert::ReadFontInfo(FontNameMap& table) const
{
    table.RemoveAll();
    const FontNameMap& installed = InstalledFontNames();
    for (POSITION pos = installed.GetStartPosition(); pos != nullptr;) {
        QString postScript;
        QString family;
        installed.GetNextAssoc(pos, postScript, family);
        table.SetAt(postScript, family);
    }
}

void CPagoraert::ReadFontInfo()
{
    if (m_fontNames != nullptr) {
        return;
    }
    // Owned from here on, so the destructor deletes it unless it is replaced or released first.
    m_fontNames = new FontNameMap;
    ReadFontInfo(*m_fontNames);
}

int CPagoraert::InitToUnicodeTable()
{
    QStringList lines;
    return OpenCMapTable(QStringLiteral("Adobe-Japan1-UCS2"), lines);
}

int CPagoraert::OpenCMapTable(const QString& name, QStringList& lines)
{
    const QString openFailed = QStringLiteral("エラーのためファイルをオープンできません: ");
    // Only a plain file name of the program's folder is opened.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name == QLatin1String(".") || name == QLatin1String("..")) {
        Messages::ShowMessage(openFailed + QStringLiteral("\"%1\" はファイル名ではありません").arg(name));
        return 0;
    }
    const QString folder = FileSystem::KnownFolderPath(FileSystem::KnownFolder::ProgramFolder);
    QFile file(folder + QLatin1Char('/') + name);
    if (folder.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        Messages::ShowMessage(openFailed + file.errorString());
        return 0;
    }
    // Cleared only once the file is open; a refused name or a failed open leaves the caller's
    // lines as they were.
    lines.clear();
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        Messages::ShowMessage(file.errorString(), Messages::Icon::Information, Messages::Buttons::Ok,
                              QStringLiteral("Error"));
        return 0;
    }
    QList<QByteArray> rawLines = bytes.split('\n');
    // A closing line feed makes split add an empty last piece: "a\nb\n" gives three, and the third
    // is no line. Empty lines further up are kept.
    if (!rawLines.isEmpty() && rawLines.last().isEmpty()) {
        rawLines.removeLast();
    }
    for (QByteArray& raw : rawLines) {
        if (raw.endsWith('\r')) {
            raw.chop(1);
        }
        if (!raw.startsWith('%')) {
            // Decoded after splitting, which works because no second byte of a code page 932
            // character is a line feed, a carriage return or "%".
            lines.append(Codepage::FromCp932(raw));
        }
    }
    return 1;
}
