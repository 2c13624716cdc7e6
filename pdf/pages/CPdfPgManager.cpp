/*
 * Turns the object tree of an opened PDF into pages handed to an interpreter. ReadPages steers the
 * run: it stops at an encryption dictionary, reads the catalog, flattens the page tree into
 * m_pages, lets a selector choose pages with their layers and scales, sets the layer table, then
 * reads the chosen pages one by one. Objects come through FetchObject, which takes them straight
 * from the file or out of a decoded object stream kept in m_objectStreams. The page attribute
 * getters work on m_pages, so they give results only once the tree has been walked.
 */
#include "pdf/pages/CPdfPgManager.h"

#include "figures/elements/CVrdPicture.h"
#include "pdf/pages/CPdfGraphicsParse.h"
#include "pdf/fonts/CPdfCMap.h"
#include "pdf/pages/PageSelector.h"
#include "pdf/pages/PdfObjectText.h"
#include "pdf/reader/CPagoraert.h"
#include "pdf/reader/CPdfReal.h"
#include "pdf/reader/PdfLimits.h"
#include "pdf/reader/PdfLines.h"
#include "platform/Messages.h"

#include <QFileDevice>
#include <QIODevice>

#include <cmath>
#include <deque>

VRD_IMPLEMENT_DYNCREATE(CPdfPgManager, CObject)

using namespace PdfObjectText;

namespace {

// A point is 1/72 inch and an inch 25.4 mm, so one point is about 0.3528 mm.
constexpr double kMmPerPoint = 25.4 / 72.0;
// ApplyPageLayers and ReadPages both test against these bounds. The two must agree, or a page
// would be drawn on another layer than the one that got its scale.
constexpr int kLowestLayer = 1;
constexpr int kHighestLayer = 256;

// Attributes a page takes from the nearest /Pages ancestor that has them.
const char* const kInheritedKeys[] = {"/Resources", "/MediaBox", "/Rotate"};

void ShowMessage(const char* text)
{
    Messages::ShowMessage(QString::fromUtf8(text));
}

// Takes a direct integer or real. Null or any other type, a reference included, gives false and
// leaves value as it was. The casts rest on GetType alone, so the type test must come first.
bool Number(const CPdfObj* object, double& value)
{
    if (object == nullptr) {
        return false;
    }
    if (object->GetType() == CPdfParse::kInteger) {
        value = static_cast<const CPdfInteger*>(object)->GetElement();
        return true;
    }
    if (object->GetType() == CPdfParse::kReal) {
        value = static_cast<const CPdfReal*>(object)->GetElement();
        return true;
    }
    return false;
}

// The length passed on counts the closing zero byte, which QByteArray keeps behind its data; the
// other calls with size() + 1 here do the same.
bool ParseInto(CPdfObj& object, const QByteArray& text)
{
    return object.SetValue(text.constData(), static_cast<UINT>(text.size() + 1)) != FALSE;
}

}  // namespace

// Keeps the page's input and content instead of drawing them, with the figure id the converter
// gives at that moment. The resources in the input are addresses of the page manager's own maps,
// so a recorded page can use them only while that manager lives.
void RecordingInterpreter::RunPage(CPagoraert& converter, const PdfPageInput& input, const QByteArray& content)
{
    m_pages.push_back({input, content, converter.NextFigureId()});
}

CPdfPgManager::CPdfPgManager(CPagoraert* converter) : m_converter(converter) {}

// Both maps hold plain pointers that belong to this object, so their values are deleted one by
// one. Interpreters get the maps by address and must not delete what they find there.
CPdfPgManager::~CPdfPgManager()
{
    for (POSITION pos = m_cmaps.GetStartPosition(); pos != nullptr;) {
        QString name;
        CPdfCMap* cmap = nullptr;
        m_cmaps.GetNextAssoc(pos, name, cmap);
        delete cmap;
    }
    for (POSITION pos = m_images.GetStartPosition(); pos != nullptr;) {
        QString name;
        CVrdPicture* picture = nullptr;
        m_images.GetNextAssoc(pos, name, picture);
        delete picture;
    }
}

// --- Objects ---

int CPdfPgManager::ReadObject(QIODevice* file, UINT objectNumber, QByteArray& text)
{
    text.clear();
    if (m_converter == nullptr || file == nullptr || !m_converter->FileSeek(file, objectNumber)) {
        return 0;
    }
    CPdfioFile reader(file);
    CPdfParse parse;
    QByteArray line;
    bool first = true;
    while (true) {
        const PdfLines::LineRead read = PdfLines::ReadWholeLine(reader, line);
        if (read == PdfLines::LineRead::End) {
            break;
        }
        if (read == PdfLines::LineRead::TooLong) {
            return 0;
        }
        if (CPdfParse::IsEndObject(line.constData(), static_cast<UINT>(line.size() + 1))) {
            break;
        }
        // The rest of a line can't be longer than the line, so a buffer of the line's size plus
        // the closing zero is enough. restLength goes in as the capacity and comes out as the
        // length with that zero, hence the - 1 below.
        std::vector<char> rest(static_cast<size_t>(line.size()) + 1);
        UINT restLength = static_cast<UINT>(rest.size());
        if (parse.ParseObjectHeader(line.constData(), static_cast<UINT>(line.size() + 1), rest.data(), restLength)) {
            // A header starts the text again with what follows "obj".
            text.clear();
            first = true;
            line = restLength > 0 ? QByteArray(rest.data(), static_cast<qsizetype>(restLength) - 1) : QByteArray();
            if (line.isEmpty()) {
                continue;
            }
        }
        // The object's own "endobj" ends its text, also behind ">>" on the
        // same line; the data of a stream are no part of the object's text.
        bool done = false;
        // Looked for before "stream", so that the line is already cut at "endobj" and a "stream"
        // behind it is not taken for this object's. A line such as "<</Length 5>> stream" leaves
        // "<</Length 5>> " as the last piece of text.
        const qsizetype endAt = FindKeyword(line, "endobj");
        if (endAt >= 0) {
            line.truncate(endAt);
            done = true;
        }
        const qsizetype streamAt = FindKeyword(line, "stream");
        if (streamAt >= 0) {
            line.truncate(streamAt);
            done = true;
        }
        // The + 1 stands for the line break that joins the lines. The test comes before the
        // append, so text doesn't grow past the limit.
        if (text.size() + line.size() + 1 > PdfLimits::kMaxObjectText) {
            return 0;
        }
        if (!first) {
            text.append('\n');
        }
        text.append(line);
        first = false;
        if (done) {
            break;
        }
    }
    // An object of nothing but white space counts as not read, so a caller with a result other
    // than 0 has something to parse.
    if (text.trimmed().isEmpty()) {
        text.clear();
        return 0;
    }
    return static_cast<int>(qMin<qsizetype>(text.size(), INT_MAX));
}

// Cuts one object out of a decoded object stream. The stream is decoded on the first request and
// looked up in m_objectStreams afterwards; one that could not be read stays there as unusable and
// is not tried again.
int CPdfPgManager::ReadCompressedObject(QIODevice* file, UINT streamNumber, UINT index, QByteArray& text)
{
    text.clear();
    if (m_converter == nullptr || file == nullptr) {
        return 0;
    }
    auto found = m_objectStreams.find(streamNumber);
    if (found == m_objectStreams.end()) {
        // Entered before reading: a stream whose own values lead back into it
        // finds itself unusable instead of being read again.
        found = m_objectStreams.emplace(streamNumber, ObjectStream()).first;
        ObjectStream stream;
        // Reading the stream moves the file, so the position is put back for a caller that is in
        // the middle of its own reading.
        const qint64 position = file->pos();
        stream.usable = ReadObjectStream(file, streamNumber, stream.offsets, stream.data) != 0;
        file->seek(position);
        found->second = std::move(stream);
    }
    const ObjectStream& stream = found->second;
    if (stream.usable && index < stream.offsets.size()) {
        // An object reaches to the start of the next one, the last to the end of the data. With
        // offsets 0, 40 and 95, index 1 gives the 55 bytes from 40 up to 95. An index past the
        // table or a piece over the limit leaves text empty, which gives 0.
        const qsizetype start = stream.offsets[index];
        const qsizetype end = index + 1 < stream.offsets.size() ? stream.offsets[index + 1] : stream.data.size();
        if (end - start <= PdfLimits::kMaxObjectText) {
            text = stream.data.mid(start, end - start);
        }
    }
    // Decoded streams are kept up to a total; one past it is dropped after use.
    if (stream.usable && !stream.counted) {
        if (m_keptStreamBytes + stream.data.size() > PdfLimits::kMaxKeptObjectStreams) {
            m_objectStreams.erase(found);
        } else {
            m_keptStreamBytes += stream.data.size();
            found->second.counted = true;
        }
    }
    return text.trimmed().isEmpty() ? 0 : static_cast<int>(text.size());
}

// The one way to an object's text wherever it is stored: the converter tells whether the object
// lies in an object stream, and at which index. Reading an object straight from the file leaves
// the file position moved; FetchKeepingPosition is there for callers that need it back.
int CPdfPgManager::FetchObject(QIODevice* file, UINT objectNumber, QByteArray& text)
{
    if (m_converter == nullptr) {
        return 0;
    }
    UINT streamNumber = 0;
    UINT index = 0;
    if (m_converter->IsObjectStreams(objectNumber, streamNumber, index)) {
        return ReadCompressedObject(file, streamNumber, index, text);
    }
    return ReadObject(file, objectNumber, text);
}

// Reads an object whose type is not known beforehand and parses it. The caller owns the result;
// null means that it could not be read, has no known type or did not parse.
CPdfObj* CPdfPgManager::FetchParsed(QIODevice* file, UINT objectNumber)
{
    QByteArray text;
    if (!FetchObject(file, objectNumber, text)) {
        return nullptr;
    }
    qsizetype start = 0;
    while (start < text.size() && CPdfParse::IsWhiteSpace(text.at(start))) {
        ++start;
    }
    const QByteArray body = text.mid(start);
    int type = CPdfParse::GetObjectType(body.constData(), static_cast<UINT>(body.size() + 1));
    // The first characters decide before the general type test counts. "<<" must be asked before
    // "<": "<</Type /Page>>" is a dictionary, while "<4A>" is a hex string.
    if (body.startsWith("<<")) {
        type = CPdfParse::kDictionary;
    } else if (body.startsWith('[')) {
        type = CPdfParse::kArray;
    } else if (body.startsWith('(') || body.startsWith('<')) {
        type = CPdfParse::kString;
    } else if (type == CPdfParse::kInteger) {
        // A token ends at white space or a delimiter.
        qsizetype end = 0;
        while (end < body.size() && !CPdfParse::IsWhiteSpace(body.at(end)) && !CPdfParse::IsDelimiter(body.at(end))) {
            ++end;
        }
        // The type is asked again for the first token alone, so that what follows a number does
        // not take part in the decision.
        const QByteArray token = body.left(end);
        type = CPdfParse::GetObjectType(token.constData(), static_cast<UINT>(token.size() + 1));
    }
    std::unique_ptr<CPdfObj> object(CPdfObj::CreatePdfObj(type));
    if (object == nullptr || !ParseInto(*object, body.trimmed())) {
        return nullptr;
    }
    return object.release();
}

// For reading an object in the middle of another read. The position is put back even when the
// object could not be read; if that fails, the object is dropped and null returned, since the
// caller could not go on from where it was. The caller owns the result.
CPdfObj* CPdfPgManager::FetchKeepingPosition(QIODevice* file, UINT objectNumber)
{
    if (file == nullptr || m_converter == nullptr) {
        return nullptr;
    }
    const qint64 position = file->pos();
    std::unique_ptr<CPdfObj> object(FetchParsed(file, objectNumber));
    // As an int64_t the value is a byte position; ReadObject passes a UINT, which is an object
    // number.
    if (!m_converter->FileSeek(file, static_cast<int64_t>(position))) {
        return nullptr;
    }
    return object.release();
}

// --- Catalog, encryption, page tree ---

int CPdfPgManager::ReadCatalog(QIODevice* file)
{
    if (m_converter == nullptr) {
        return 0;
    }
    for (const auto& section : m_converter->GetSections()) {
        const UINT root = section->GetCatalogDictionary();
        if (root == 0) {
            continue;
        }
        QByteArray text;
        if (!FetchObject(file, root, text)) {
            return 0;
        }
        auto catalog = std::make_unique<CPdfDictionary>();
        if (!ParseInto(*catalog, text)) {
            ShowMessage("PDFカタログ辞書を読み取れませんでした。処理を中止します。");
            return 0;
        }
        m_catalog = std::move(catalog);
        return 1;
    }
    return 0;
}

// Returns 0 when no encryption dictionary is found, 1 when there is one and -1 when there is one
// that can't be read. ReadPages stops on both of the latter, but shows its own message only for 1,
// as the messages for -1 are shown here.
int CPdfPgManager::ReadEncryptDictionary(QIODevice* file)
{
    if (m_converter == nullptr) {
        return 0;
    }
    for (const auto& section : m_converter->GetSections()) {
        const CPdfObj* encrypt = Element(section->GetTrailer(), "/Encrypt");
        if (encrypt == nullptr) {
            continue;
        }
        if (encrypt->GetType() == CPdfParse::kReference) {
            const UINT number = ReferenceNumber(encrypt);
            // A reference without a usable number still marks the file as encrypted, so an empty
            // dictionary stands in and the result is 1.
            if (number == 0) {
                m_encrypt = std::make_unique<CPdfDictionary>();
                return 1;
            }
            QByteArray text;
            if (!FetchObject(file, number, text)) {
                ShowMessage("暗号化辞書データを読み取れませんでした。処理を中止します。");
                return -1;
            }
            auto dictionary = std::make_unique<CPdfDictionary>();
            if (!ParseInto(*dictionary, text)) {
                ShowMessage("PDF暗号化辞書を読み取れませんでした。処理を中止します。");
                return -1;
            }
            m_encrypt = std::move(dictionary);
            return 1;
        }
        if (const CPdfDictionary* direct = AsDictionary(encrypt)) {
            m_encrypt = std::make_unique<CPdfDictionary>(*direct);
            return 1;
        }
    }
    return 0;
}

// Walks the tree without recursion, so its depth costs no call stack, and appends the pages to
// m_pages in reading order. Needs m_catalog for the root's own number. /Count must be there as a
// direct integer, but its value is not used: the number of pages is what the walk finds. Nodes
// that can't be read or parsed are skipped, so the result can be 1 with no page at all;
// SelectPages then ends the run.
int CPdfPgManager::ReadPageTree(QIODevice* file, const CPdfDictionary& root)
{
    int count = 0;
    const CPdfArray* rootKids = AsArray(Element(root, "/Kids"));
    if (rootKids == nullptr || !DirectInteger(Element(root, "/Count"), count)) {
        return 0;
    }
    struct Node {
        UINT number;
        std::shared_ptr<const CPdfDictionary> inherited;
    };
    // The attributes a node hands down: its own over those it was handed.
    auto handDown = [](const CPdfDictionary& node, const std::shared_ptr<const CPdfDictionary>& from) {
        auto inherited = std::make_shared<CPdfDictionary>();
        if (from != nullptr) {
            inherited->Copy(*from);
        }
        for (const char* key : kInheritedKeys) {
            if (const CPdfObj* value = Element(node, key)) {
                inherited->SetElement(QLatin1String(key), value->CreateClone());
            }
        }
        return std::shared_ptr<const CPdfDictionary>(std::move(inherited));
    };
    std::deque<Node> work;
    const std::shared_ptr<const CPdfDictionary> fromRoot = handDown(root, nullptr);
    for (qsizetype i = 0; i < rootKids->GetSize(); ++i) {
        if (const UINT number = ReferenceNumber(rootKids->GetElement(i))) {
            work.push_back({number, fromRoot});
        }
    }
    // Object numbers already walked: a /Kids entry that leads back is skipped.
    std::set<UINT> visited;
    // The root was read by the caller and isn't in the queue, so its number is entered by hand; a
    // kid that points back to it would otherwise be walked as a node.
    if (const UINT rootNumber = ReferenceNumber(m_catalog ? Element(*m_catalog, "/Pages") : nullptr)) {
        visited.insert(rootNumber);
    }
    while (!work.empty()) {
        const Node node = work.front();
        work.pop_front();
        // The number is entered before the object is read, so each object is tried once at most. A
        // page listed twice in the tree therefore appears once.
        if (!visited.insert(node.number).second) {
            continue;
        }
        QByteArray text;
        if (!FetchObject(file, node.number, text)) {
            continue;
        }
        auto dictionary = std::make_unique<CPdfDictionary>();
        if (!ParseInto(*dictionary, text)) {
            continue;
        }
        const QString type = NameOf(Element(*dictionary, "/Type"));
        if (type == QLatin1String("/Page")) {
            for (const char* key : kInheritedKeys) {
                const CPdfObj* value = node.inherited ? Element(*node.inherited, key) : nullptr;
                // A value of the page's own wins. The inherited one is cloned, because the
                // dictionary it comes from is shared with other nodes.
                if (Element(*dictionary, key) == nullptr && value != nullptr) {
                    dictionary->SetElement(QLatin1String(key), value->CreateClone());
                }
            }
            // A box given as a reference to its array (qpdf's linearization
            // writes pages so) is read here, where the file is at hand.
            if (const UINT boxNumber = ReferenceNumber(Element(*dictionary, "/MediaBox"))) {
                std::unique_ptr<CPdfObj> box(FetchParsed(file, boxNumber));
                // If the reference does not lead to an array, the entry stays a reference and
                // GetMediaBox later returns 0 for the page.
                if (AsArray(box.get()) != nullptr) {
                    dictionary->SetElement(QStringLiteral("/MediaBox"), box.release());
                }
            }
            m_pages.push_back(std::move(dictionary));
            continue;
        }
        const CPdfArray* kids = AsArray(Element(*dictionary, "/Kids"));
        int kidCount = 0;
        if (type != QLatin1String("/Pages") || kids == nullptr || !DirectInteger(Element(*dictionary, "/Count"), kidCount)) {
            continue;
        }
        const std::shared_ptr<const CPdfDictionary> inherited = handDown(*dictionary, node.inherited);
        // Pushed to the front from last to first, so the kids come next and in their own order.
        // With 4 and 9 waiting and 4 having the kids 5 and 6, the queue becomes 5, 6, 9.
        for (qsizetype i = kids->GetSize(); i-- > 0;) {
            if (const UINT number = ReferenceNumber(kids->GetElement(i))) {
                work.push_front({number, inherited});
            }
        }
    }
    return 1;
}

// --- Page attributes ---

const CPdfDictionary* CPdfPgManager::GetPage(int page) const
{
    if (page < 1 || page > GetPageCount()) {
        return nullptr;
    }
    return m_pages[static_cast<size_t>(page - 1)].get();
}

// Gives the box in millimetres: a side at 612 points becomes 215.9. All four values are read
// before the first is written, so on a failure the caller's box is unchanged.
int CPdfPgManager::GetMediaBox(int page, double box[4]) const
{
    const CPdfDictionary* dictionary = GetPage(page);
    const CPdfArray* array = dictionary != nullptr ? AsArray(Element(*dictionary, "/MediaBox")) : nullptr;
    if (array == nullptr || array->GetSize() != 4) {
        return 0;
    }
    double values[4];
    for (int i = 0; i < 4; ++i) {
        if (!Number(array->GetElement(i), values[i])) {
            return 0;
        }
    }
    for (int i = 0; i < 4; ++i) {
        box[i] = values[i] * kMmPerPoint;
    }
    return 1;
}

// The box of page 1 in points, turned back from the millimetres of the other overload. Without a
// readable box the caller's values stay, so they should be set beforehand.
void CPdfPgManager::GetMediaBox(double box[4]) const
{
    double millimetres[4] = {0, 0, 0, 0};
    if (!GetMediaBox(1, millimetres)) {
        return;
    }
    for (int i = 0; i < 4; ++i) {
        box[i] = millimetres[i] / kMmPerPoint;
    }
}

// Gives 0, 90, 180 or 270. In C++ the remainder keeps the sign, so -90 stays -90 and becomes 270
// by adding 360; 450 gives 90. A missing value or one that is no multiple of 90, such as 45,
// counts as 0.
long CPdfPgManager::GetRotate(int page) const
{
    const CPdfDictionary* dictionary = GetPage(page);
    int rotate = 0;
    if (dictionary == nullptr || !DirectInteger(Element(*dictionary, "/Rotate"), rotate) || rotate % 90 != 0) {
        return 0;
    }
    const int turned = rotate % 360;
    return turned < 0 ? turned + 360 : turned;
}

// Lists the object numbers of the content streams in the order in which they must be joined. Array
// entries that are no references are left out; 0 means that no stream is named.
int CPdfPgManager::GetContents(int page, std::vector<UINT>& objects) const
{
    objects.clear();
    const CPdfDictionary* dictionary = GetPage(page);
    const CPdfObj* contents = dictionary != nullptr ? Element(*dictionary, "/Contents") : nullptr;
    if (const CPdfArray* array = AsArray(contents)) {
        for (qsizetype i = 0; i < array->GetSize(); ++i) {
            if (const UINT number = ReferenceNumber(array->GetElement(i))) {
                objects.push_back(number);
            }
        }
    } else if (const UINT number = ReferenceNumber(contents)) {
        objects.push_back(number);
    }
    return objects.empty() ? 0 : 1;
}

// --- Selection and layers ---

QString CPdfPgManager::GetPaperSizeName(const double box[4], long rotate)
{
    struct Size {
        int width;
        int height;
        const char* name;
    };
    static const Size kSizes[] = {
        {182, 257, "B5縦（182mm×257mm）"},   {257, 364, "B4縦（257mm×364mm）"},
        {257, 182, "B5横（257mm×182mm）"},   {364, 515, "B3縦（364mm×515mm）"},
        {364, 257, "B4横（364mm×257mm）"},   {515, 728, "B2縦（515mm×728mm）"},
        {515, 364, "B3横（515mm×364mm）"},   {728, 1030, "B1縦（728mm×1030mm）"},
        {728, 515, "B2横（728mm×515mm）"},   {1030, 1456, "B0縦（1030mm×1456mm）"},
        {1030, 728, "B1横（1030mm×728mm）"}, {1456, 1030, "B0横（1456mm×1030mm）"},
        {148, 210, "A5縦（148mm×210mm）"},   {210, 297, "A4縦（210mm×297mm）"},
        {210, 148, "A5横（210mm×148mm）"},   {297, 420, "A3縦（297mm×420mm）"},
        {297, 210, "A4横（297mm×210mm）"},   {420, 594, "A2縦（420mm×594mm）"},
        {420, 297, "A3横（420mm×297mm）"},   {594, 841, "A1縦（594mm×841mm）"},
        {594, 420, "A2横（594mm×420mm）"},   {841, 1189, "A0縦（841mm×1189mm）"},
        {841, 594, "A1横（841mm×594mm）"},   {1189, 841, "A0横（1189mm×841mm）"},
    };
    double width = box[2] - box[0];
    double height = box[3] - box[1];
    if (!(width > 0) || !(height > 0)) {
        return QString();
    }
    // A quarter turn swaps the sides before the comparison: a box of 210 by 297 turned by 90 is
    // looked up as 297 by 210 and gets the landscape name.
    if (rotate % 180 != 0) {
        std::swap(width, height);
    }
    const QString free = QStringLiteral("ﾌﾘｰｻｲｽﾞ");
    bool widthKnown = false;
    for (const Size& size : kSizes) {
        // Less than 1 mm off counts as a match, which takes up sizes rounded to whole points: 595
        // by 842 points are about 209.9 by 297.04 mm and still match 210 by 297.
        if (std::fabs(width - size.width) < 1.0) {
            widthKnown = true;
            if (std::fabs(height - size.height) < 1.0) {
                return QString::fromUtf8(size.name);
            }
        }
    }
    // A width from the table with a height that fits none of its rows gives the free-size name
    // without measures, as for 210 by 300. A box of 200 by 300 goes on and gets its measures
    // added.
    if (widthKnown) {
        return free;
    }
    // A hostile box may be wider than any integer: the whole millimetres
    // are written from the double itself, and an endless side not at all.
    if (!std::isfinite(width) || !std::isfinite(height)) {
        return free;
    }
    return free + QStringLiteral("（%1mm×%2mm）")
                      .arg(QString::number(std::round(width), 'f', 0))
                      .arg(QString::number(std::round(height), 'f', 0));
}

// Offers one name per page, empty where the box can't be read, so that positions in the list match
// the page numbers. The installed selector is asked, or the default one if none is installed. A
// refusal gives 0, and so do answers with fewer entries than pages, because the callers index all
// three vectors by page.
int CPdfPgManager::SelectPages(const QString& path, std::vector<int>& chosen, std::vector<int>& layers,
                               std::vector<int>& scales)
{
    if (m_pages.empty()) {
        return 0;
    }
    QStringList names;
    for (int page = 1; page <= GetPageCount(); ++page) {
        double box[4];
        names.append(GetMediaBox(page, box) ? GetPaperSizeName(box, GetRotate(page)) : QString());
    }
    DefaultPageSelector defaults;
    PageSelector* selector = CPagoraert::InstalledPageSelector();
    if (selector == nullptr) {
        selector = &defaults;
    }
    if (!selector->SelectPages(path, names, chosen, layers, scales)) {
        return 0;
    }
    const auto count = static_cast<size_t>(names.size());
    return chosen.size() >= count && layers.size() >= count && scales.size() >= count ? 1 : 0;
}

// Makes the first chosen page's layer the current one and sets the scales in the layer table.
// Returns 0 if no page is chosen. Must run before the pages are read, with vectors that are
// indexed by page.
int CPdfPgManager::ApplyPageLayers(const std::vector<int>& chosen, const std::vector<int>& layers,
                                   const std::vector<int>& scales)
{
    const size_t count = chosen.size();
    if (count == 0 || layers.size() < count || scales.size() < count) {
        return 0;
    }
    // Codes no layer table holds (pages past the 256th) go to the last layer.
    auto layerOf = [&](size_t i) {
        const int layer = layers[i];
        return static_cast<UINT>(layer < kLowestLayer || layer > kHighestLayer ? kHighestLayer : layer);
    };
    // count serves as "none found yet", as no index can reach it. The first chosen page then gives
    // the scale that the others are compared with.
    size_t first = count;
    size_t chosenCount = 0;
    bool sameScale = true;
    for (size_t i = 0; i < count; ++i) {
        if (chosen[i] == 0) {
            continue;
        }
        if (first == count) {
            first = i;
        } else if (scales[i] != scales[first]) {
            sameScale = false;
        }
        ++chosenCount;
    }
    if (first == count || (count > 1 && scales[first] == 0)) {
        return 0;
    }
    // Without a layer table the choice is still good: the current layer is set and the result is
    // 1.
    if (UINT* current = m_converter != nullptr ? m_converter->GetLayerCode() : nullptr) {
        *current = layerOf(first);
    }
    CDrawLayerMap* table = m_converter != nullptr ? m_converter->GetLayerTable() : nullptr;
    if (table == nullptr) {
        return 1;
    }
    // With one scale for all chosen pages the whole table takes it, layers without a page
    // included. Otherwise only the layers of chosen pages are changed.
    if (chosenCount == 1 || sameScale) {
        for (POSITION pos = table->GetStartPosition(); pos != nullptr;) {
            UINT code = 0;
            CDrawLayer layer;
            table->GetNextAssoc(pos, code, layer);
            layer.ChangeLayerScale(scales[first]);
            // GetNextAssoc hands out a copy, so the changed layer has to be written back. The code
            // is already in the table, so no entry is added during the walk. PLookup below gives
            // the entry itself and needs no writing back.
            table->SetAt(code, layer);
        }
        return 1;
    }
    for (size_t i = first; i < count; ++i) {
        if (chosen[i] == 0) {
            continue;
        }
        // Pages with layers 255, 256 and 257 get 255, 256 and 256. Where several pages share a
        // layer, the scale of the last one stays.
        if (CDrawLayer* layer = table->PLookup(layerOf(i))) {
            layer->ChangeLayerScale(scales[i]);
        }
    }
    return 1;
}

// --- Reading the pages ---

int CPdfPgManager::ReadPages(QIODevice* file)
{
    if (m_converter == nullptr) {
        return 0;
    }
    if (file == nullptr) {
        ShowMessage("ファイルポインタが不正のため、処理を中止します。");
        return 0;
    }
    // Encryption first: nothing of an encrypted file is read, not even its
    // catalog, which may lie in an encrypted object stream.
    const int encrypted = ReadEncryptDictionary(file);
    if (encrypted < 0) {
        return 0;
    }
    if (encrypted > 0) {
        ShowMessage("このPDFファイルは保護されています。処理を中止します。");
        return 0;
    }
    if (!ReadCatalog(file)) {
        return 0;
    }
    const UINT pagesNumber = ReferenceNumber(Element(*m_catalog, "/Pages"));
    QByteArray text;
    if (pagesNumber == 0 || !FetchObject(file, pagesNumber, text)) {
        return 0;
    }
    CPdfDictionary root;
    if (!ParseInto(root, text)) {
        ShowMessage("PDFページツリー情報を読取れなかったため、処理を中止します。");
        return 0;
    }
    if (!ReadPageTree(file, root)) {
        return 0;
    }
    // A device that is not a file, such as a buffer, has no name; the selector then gets an empty
    // path.
    const auto* named = qobject_cast<QFileDevice*>(file);
    m_path = named != nullptr ? named->fileName() : QString();
    std::vector<int> chosen;
    std::vector<int> layers;
    std::vector<int> scales;
    if (!SelectPages(m_path, chosen, layers, scales)) {
        return 0;
    }
    // A selector may return more entries than there are pages. Cut to the page count, the vectors
    // can't make ApplyPageLayers take a surplus entry for a page.
    chosen.resize(m_pages.size());
    layers.resize(m_pages.size());
    scales.resize(m_pages.size());
    if (!ApplyPageLayers(chosen, layers, scales)) {
        return 0;
    }
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (chosen[i] == 0) {
            continue;
        }
        const int layer = layers[i] < kLowestLayer || layers[i] > kHighestLayer ? kHighestLayer : layers[i];
        // The first page that fails ends the run with 0; what the pages before it have added to
        // the converter is not taken back here.
        if (!ReadPage(file, static_cast<int>(i + 1), layer, scales[i])) {
            return 0;
        }
    }
    return 1;
}

// Returns 1 for a page that was drawn or has nothing to draw, and 0 for one that failed, which
// makes ReadPages stop. A content stream that can't be read is passed over as long as another one
// can.
int CPdfPgManager::ReadPage(QIODevice* file, int page, int layer, int scale)
{
    const CPdfDictionary* dictionary = GetPage(page);
    if (dictionary == nullptr) {
        return 0;
    }
    ReadResources(file, *dictionary);
    std::vector<UINT> streams;
    if (!GetContents(page, streams)) {
        return 1;   // no content: an empty page
    }
    std::vector<QByteArray> parts;
    bool anyRead = false;
    for (const UINT number : streams) {
        QByteArray data;
        if (!ReadStreamData(file, number, data)) {
            continue;
        }
        anyRead = true;
        if (!data.isEmpty()) {
            parts.push_back(std::move(data));
        }
    }
    if (parts.empty()) {
        return anyRead ? 1 : 0;   // streams that are all empty make an empty page
    }
    QByteArray content;
    if (parts.size() == 1) {
        content = std::move(parts.front());
    } else {
        qsizetype total = 0;
        for (const QByteArray& part : parts) {
            // Counts the line break behind each part too, so the sum is the exact final size:
            // parts of 100 and 50 bytes need 152. The limit is tested before that much memory is
            // reserved.
            total += part.size() + 1;
        }
        if (total > PdfLimits::kMaxDecodedStream) {
            return 0;
        }
        content.reserve(total);
        for (const QByteArray& part : parts) {
            content.append(part);
            // Keeps the last token of one part apart from the first of the next: "0" followed by
            // "1 0 0 RG" would otherwise read as "01 0 0 RG".
            content.append('\n');
        }
    }
    PdfPageInput input;
    input.pageNumber = page;
    input.layer = static_cast<UINT>(layer);
    input.scale = scale;
    if (!GetMediaBox(page, input.mediaBox)) {
        // A page without a readable box is still drawn; the interpreter gets four zeros and has to
        // cope with an empty box.
        std::fill(input.mediaBox, input.mediaBox + 4, 0.0);
    }
    input.rotate = GetRotate(page);
    input.resources = {&m_cmaps, &m_images, &m_forms, &m_fontCodes};
    // With a factory set, each page gets a new interpreter. Without one, the first page creates
    // the default interpreter and later pages use it again, so RunPage must not count on a fresh
    // object.
    if (m_interpreter == nullptr || m_interpreterFactory) {
        m_interpreter = m_interpreterFactory ? m_interpreterFactory() : std::make_unique<CPdfGraphicsParse>();
    }
    if (m_interpreter == nullptr) {
        return 0;
    }
    m_interpreter->RunPage(*m_converter, input, content);
    return 1;
}
