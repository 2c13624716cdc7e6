// Streams, object streams, images and forms of the page manager.

#include "figures/elements/CVrdPicture.h"
#include "pdf/pages/CPdfPgManager.h"
#include "pdf/pages/PdfImageDecode.h"
#include "pdf/pages/PdfObjectText.h"
#include "pdf/reader/CPagoraert.h"
#include "pdf/reader/CPdfBoolean.h"
#include "pdf/reader/CPdfReal.h"
#include "pdf/reader/CPdfString.h"
#include "pdf/reader/PdfInflate.h"
#include "pdf/reader/PdfLimits.h"
#include "pdf/reader/PdfLines.h"
#include "platform/Messages.h"

#include <QIODevice>

using namespace PdfObjectText;

namespace {

// Used where the caller tells the user about an unreadable dictionary: ReadRawStream and
// ReadObjectStream show it, while ReadStreamData fails without a message.
void ShowStreamDictionaryError()
{
    Messages::ShowMessage(QStringLiteral("ストリーム辞書を読取れなかったため、処理を中止します。"));
}

// Only Complete counts as success; with any other result the callers must not use what output
// holds.
bool Inflated(const QByteArray& raw, QByteArray& output)
{
    return PdfInflate::Inflate(raw.constData(), raw.size(), output) == PdfInflate::Result::Complete;
}

// The length is size() + 1 because the parser is also given the zero that QByteArray keeps behind
// its last byte.
bool ParseInto(CPdfObj& object, const QByteArray& text)
{
    return object.SetValue(text.constData(), static_cast<UINT>(text.size() + 1)) != FALSE;
}

}  // namespace

// --- Values given directly or by reference ---

int CPdfPgManager::GetIntegerValue(QIODevice* file, const CPdfDictionary& dictionary, const QString& key,
                                   int& value)
{
    // A direct integer is taken at once. Otherwise the value must be a reference, and the integer
    // is read from the start of the referenced object's text; a missing key, which gives no
    // reference number, returns 0.
    const CPdfObj* object = dictionary.GetElement(key);
    if (DirectInteger(object, value)) {
        return 1;
    }
    const UINT number = ReferenceNumber(object);
    if (number == 0 || file == nullptr || m_converter == nullptr) {
        return 0;
    }
    // Fetching moves the file, so the position is saved here and restored before the fetch result
    // is looked at. FileSeek stands first in the condition below for that reason: a failed fetch
    // must still put the caller back where it was.
    const qint64 position = file->pos();
    QByteArray text;
    const int fetched = FetchObject(file, number, text);
    if (!m_converter->FileSeek(file, static_cast<int64_t>(position)) || !fetched) {
        return 0;
    }
    // A number beyond 32 bits is refused, not clamped.
    return LeadingInteger(text, value) >= 0 ? 1 : 0;
}

int CPdfPgManager::GetNameValues(QIODevice* file, const CPdfDictionary& dictionary, const QString& key,
                                 QStringList& names)
{
    // Accepts one name, a direct array of names, or a reference to a single name. An array reached
    // by reference gives 0, which ReadImage relies on to go on to GetArrayValue. An empty array
    // gives 1 with an empty list, so success does not promise a name.
    names.clear();
    const CPdfObj* object = dictionary.GetElement(key);
    if (object == nullptr) {
        return 0;
    }
    if (object->GetType() == CPdfParse::kName) {
        names.append(NameOf(object));
        return 1;
    }
    if (const CPdfArray* array = AsArray(object)) {
        for (qsizetype i = 0; i < array->GetSize(); ++i) {
            const CPdfObj* element = array->GetElement(i);
            if (element == nullptr || element->GetType() != CPdfParse::kName) {
                // The names before the offending element stay in the list: [/FlateDecode 5]
                // returns 0 with /FlateDecode in names. Callers that ignore the result work with
                // that partial list.
                return 0;
            }
            names.append(NameOf(element));
        }
        return 1;
    }
    if (const UINT number = ReferenceNumber(object)) {
        std::unique_ptr<CPdfObj> fetched(FetchKeepingPosition(file, number));
        if (fetched != nullptr && fetched->GetType() == CPdfParse::kName) {
            names.append(NameOf(fetched.get()));
            return 1;
        }
    }
    return 0;
}

int CPdfPgManager::GetArrayValue(QIODevice* file, const CPdfDictionary& dictionary, const QString& key,
                                 CPdfArray& array)
{
    // Emptied first, so a failure leaves an empty array and not the caller's earlier contents.
    array.SetEmpty();
    const CPdfObj* object = dictionary.GetElement(key);
    if (const CPdfArray* direct = AsArray(object)) {
        array.Copy(*direct);
        return 1;
    }
    if (const UINT number = ReferenceNumber(object)) {
        std::unique_ptr<CPdfObj> fetched(FetchKeepingPosition(file, number));
        if (const CPdfArray* found = AsArray(fetched.get())) {
            // The contents have to be copied out, because the fetched object is destroyed when
            // this block ends.
            array.Copy(*found);
            return 1;
        }
    }
    return 0;
}

int CPdfPgManager::GetDictionaryValue(QIODevice* file, const CPdfDictionary& dictionary, const QString& key,
                                      CPdfDictionary& value)
{
    value.SetEmpty();
    const CPdfObj* object = dictionary.GetElement(key);
    if (const CPdfDictionary* direct = AsDictionary(object)) {
        value.Copy(*direct);
        return 1;
    }
    // The same two ways as in GetArrayValue: a value of another type, direct or fetched, leaves
    // the dictionary empty and returns 0.
    if (const UINT number = ReferenceNumber(object)) {
        std::unique_ptr<CPdfObj> fetched(FetchKeepingPosition(file, number));
        if (const CPdfDictionary* found = AsDictionary(fetched.get())) {
            value.Copy(*found);
            return 1;
        }
    }
    return 0;
}

int CPdfPgManager::GetNumberArray(const CPdfDictionary& dictionary, const QString& key, double* values, int count)
{
    // Only a direct array with exactly count elements is accepted; there is no file here to follow
    // a reference with. On failure values is untouched.
    const CPdfArray* array = AsArray(dictionary.GetElement(key));
    if (array == nullptr || array->GetSize() != count) {
        return 0;
    }
    for (int i = 0; i < count; ++i) {
        const CPdfObj* element = array->GetElement(i);
        if (element == nullptr) {
            // A null or non-numeric element keeps what the caller put in that place, so callers
            // must fill values beforehand. With ReadForm's identity matrix, [2 0 0 /X 5 5] gives 2
            // 0 0 1 5 5.
            continue;
        }
        if (element->GetType() == CPdfParse::kInteger) {
            values[i] = static_cast<const CPdfInteger*>(element)->GetElement();
        } else if (element->GetType() == CPdfParse::kReal) {
            values[i] = static_cast<const CPdfReal*>(element)->GetElement();
        }
    }
    return 1;
}

int CPdfPgManager::GetSubIntegerValue(QIODevice* file, const CPdfDictionary& dictionary, const QString& key,
                                      const QString& subKey, int& value)
{
    // Both the inner dictionary and the value in it may be references. An array under the outer
    // key gives 0, so ReadImage falls back to its defaults for a /DecodeParms array.
    CPdfDictionary sub;
    if (!GetDictionaryValue(file, dictionary, key, sub)) {
        return 0;
    }
    return GetIntegerValue(file, sub, subKey, value);
}

// --- Stream heads and data ---

int CPdfPgManager::ReadStreamHead(QIODevice* file, UINT objectNumber, QByteArray& head, qint64& dataStart)
{
    // Gathers the text between the object header and the stream keyword, which callers parse as
    // the stream dictionary. On success dataStart is the offset of the first data byte and the
    // file stands there; on failure the file position is not restored.
    head.clear();
    if (m_converter == nullptr || file == nullptr || !m_converter->FileSeek(file, objectNumber)) {
        return 0;
    }
    CPdfioFile reader(file);
    CPdfParse parse;
    QByteArray line;
    bool headerSeen = false;
    while (true) {
        const qint64 lineStart = file->pos();
        const PdfLines::LineRead read = PdfLines::ReadWholeLine(reader, line);
        if (read != PdfLines::LineRead::Line) {
            return 0;
        }
        qint64 textStart = lineStart;   // the file offset of line's first byte
        // The rest of a header line is never longer than the line, so this buffer holds it with
        // its closing zero. restLength goes in as the capacity and comes back as a length that
        // counts the zero, hence the - 1 below.
        std::vector<char> rest(static_cast<size_t>(line.size()) + 1);
        UINT restLength = static_cast<UINT>(rest.size());
        if (parse.ParseObjectHeader(line.constData(), static_cast<UINT>(line.size() + 1), rest.data(), restLength)) {
            if (headerSeen) {
                return 0;   // the next object: this one had no stream data
            }
            headerSeen = true;
            // Text gathered before the object header does not belong to the dictionary and is
            // dropped.
            head.clear();
            const QByteArray remainder =
                restLength > 0 ? QByteArray(rest.data(), static_cast<qsizetype>(restLength) - 1) : QByteArray();
            // Keeps textStart matched to the shortened line, or the data offset would be wrong.
            // For a 27-byte line at offset 1000 whose remainder is the 19 bytes <</Length
            // 5>>stream, textStart is 1008, the keyword is at 13, and the position after it is
            // 1008 + 13 + 6 = 1027.
            textStart = lineStart + line.size() - remainder.size();
            line = remainder;
        }
        if (FindKeyword(line, "endobj") >= 0) {
            return 0;   // an object without stream data
        }
        const qsizetype keyword = FindKeyword(line, "stream");
        if (keyword >= 0) {
            head.append(line.left(keyword));
            // The data begin after the one end of line that follows the
            // keyword: CR LF, LF or CR.
            qint64 position = textStart + keyword + 6;
            if (!file->seek(position)) {
                return 0;
            }
            char bytes[2] = {0, 0};
            // peek leaves the file position alone, and got may be 1 at the end of the file. From
            // position 1027, CR LF puts the data at 1029 and a lone CR or LF at 1028; with
            // neither, the data start at 1027 itself.
            const qint64 got = file->peek(bytes, 2);
            if (got >= 1 && bytes[0] == '\r') {
                position += (got == 2 && bytes[1] == '\n') ? 2 : 1;
            } else if (got >= 1 && bytes[0] == '\n') {
                position += 1;
            }
            dataStart = position;
            return file->seek(position) ? 1 : 0;
        }
        // Bounds the text gathered when the keyword does not turn up; the 1 is the line feed
        // appended below.
        if (head.size() + line.size() + 1 > PdfLimits::kMaxObjectText) {
            return 0;
        }
        head.append(line);
        // The line feed keeps tokens of neighbouring lines apart; without it /Length and 5 on two
        // lines would join into /Length5.
        head.append('\n');
    }
}

int CPdfPgManager::StreamLength(QIODevice* file, const CPdfDictionary& dictionary, qint64& length)
{
    length = 0;
    // A missing /Length and an unreadable one differ: the first succeeds with 0, the second fails
    // the stream. ReadRawStream and ReadObjectStream do not come through here and require the key.
    const CPdfObj* object = Element(dictionary, "/Length");
    if (object == nullptr) {
        return 1;   // no /Length reads no bytes
    }
    int value = 0;
    if (!GetIntegerValue(file, dictionary, QStringLiteral("/Length"), value)) {
        return 0;
    }
    length = value;
    return 1;
}

int CPdfPgManager::ReadRawBytes(QIODevice* file, qint64 start, qint64 length, QByteArray& data)
{
    data.clear();
    // Never more than the bytes the file has left, whatever /Length says.
    const qint64 count = PdfLimits::BytesToRead(length, start, file->size());
    // Nothing to read is a success with empty data, so callers that need bytes must check for
    // them.
    if (count <= 0) {
        return 1;
    }
    if (!file->seek(start)) {
        return 0;
    }
    data = file->read(count);
    return 1;
}

int CPdfPgManager::ReadStreamData(QIODevice* file, UINT objectNumber, QByteArray& data)
{
    data.clear();
    QByteArray head;
    qint64 start = 0;
    if (!ReadStreamHead(file, objectNumber, head, start)) {
        return 0;
    }
    CPdfDictionary dictionary;
    if (!ParseInto(dictionary, head)) {
        return 0;
    }
    qint64 length = 0;
    if (!StreamLength(file, dictionary, length)) {
        return 0;
    }
    QStringList filters;
    // The result is ignored on purpose of the test below: no /Filter leaves the list empty, and
    // the raw bytes are then the data.
    GetNameValues(file, dictionary, QStringLiteral("/Filter"), filters);
    QByteArray raw;
    if (!ReadRawBytes(file, start, length, raw)) {
        return 0;
    }
    if (filters.isEmpty()) {
        data = raw;
        return 1;
    }
    // Whatever the filter is named, only Flate is decoded; other data fail.
    return Inflated(raw, data) ? 1 : 0;
}

int CPdfPgManager::ReadRawStream(QIODevice* file, UINT objectNumber, CPdfDictionary& dictionary, QByteArray& data)
{
    data.clear();
    QByteArray head;
    qint64 start = 0;
    if (!ReadStreamHead(file, objectNumber, head, start)) {
        return 0;
    }
    // The dictionary goes back to the caller with the bytes still encoded, the form in which
    // ReadImage and ReadForm take them; those two apply the filters themselves.
    if (!ParseInto(dictionary, head)) {
        ShowStreamDictionaryError();
        return 0;
    }
    int length = 0;
    if (!GetIntegerValue(file, dictionary, QStringLiteral("/Length"), length)) {
        return 0;
    }
    return ReadRawBytes(file, start, length, data);
}

int CPdfPgManager::ReadObjectStream(QIODevice* file, UINT objectNumber, std::vector<UINT>& offsets, QByteArray& data)
{
    offsets.clear();
    data.clear();
    QByteArray head;
    qint64 start = 0;
    if (!ReadStreamHead(file, objectNumber, head, start)) {
        return 0;
    }
    CPdfDictionary dictionary;
    if (!ParseInto(dictionary, head)) {
        ShowStreamDictionaryError();
        return 0;
    }
    int count = 0;
    int first = 0;
    int length = 0;
    QStringList filters;
    // All four entries must be readable, so an object stream without a /Filter is refused. count
    // is only checked against its limits; how many offsets are returned follows from the pairs in
    // the header.
    if (!GetIntegerValue(file, dictionary, QStringLiteral("/N"), count) ||
        !GetIntegerValue(file, dictionary, QStringLiteral("/First"), first) ||
        !GetIntegerValue(file, dictionary, QStringLiteral("/Length"), length) ||
        !GetNameValues(file, dictionary, QStringLiteral("/Filter"), filters) || count < 0 || first < 0 ||
        count > PdfLimits::kMaxObjectStreamObjects) {
        return 0;
    }
    QByteArray raw;
    if (!ReadRawBytes(file, start, length, raw) || !filters.contains(QStringLiteral("/FlateDecode"))) {
        return 0;
    }
    QByteArray decoded;
    // first may equal the decoded size, which leaves no object data; anything larger would make
    // dataSize negative.
    if (!Inflated(raw, decoded) || first > decoded.size()) {
        return 0;
    }
    // The header: pairs of object number and offset before /First; offsets
    // ascend and lie inside the data after /First.
    const QByteArray header = decoded.left(first);
    // simplified() turns each run of white space into one space, so the split yields no empty
    // tokens between numbers. The header "11 0 12 35" gives offsets 0 and 35; the object numbers
    // are skipped, and a last token without a partner is ignored.
    const QList<QByteArray> tokens = header.simplified().split(' ');
    const qsizetype dataSize = decoded.size() - first;
    for (qsizetype i = 0; i + 1 < tokens.size(); i += 2) {
        int offset = 0;
        // Equal neighbouring offsets pass, descending ones do not. One bad offset discards the
        // whole list, and since data is set only after the loop, the caller gets neither.
        if (LeadingInteger(tokens.at(i + 1), offset) != 1 || offset < 0 || offset > dataSize ||
            (!offsets.empty() && static_cast<UINT>(offset) < offsets.back()) ||
            static_cast<long long>(offsets.size()) >= PdfLimits::kMaxObjectStreamObjects) {
            offsets.clear();
            return 0;
        }
        offsets.push_back(static_cast<UINT>(offset));
    }
    data = decoded.mid(first);
    return 1;
}

// --- Images ---

int CPdfPgManager::ReadIndexedColorSpace(QIODevice* file, const CPdfArray& colorSpace, QString& baseName,
                                         int& highest, QByteArray& table)
{
    baseName.clear();
    table.clear();
    // The array is read as /Indexed, base, highest index, lookup. A base that is itself an array
    // is accepted, but baseName then stays empty.
    if (colorSpace.GetSize() == 0 || NameOf(colorSpace.GetElement(0)) != QLatin1String("/Indexed")) {
        return 0;
    }
    const CPdfObj* base = colorSpace.GetElement(1);
    if (base != nullptr && base->GetType() == CPdfParse::kName) {
        baseName = NameOf(base);
    } else if (AsArray(base) == nullptr) {
        return 0;
    }
    if (!DirectInteger(colorSpace.GetElement(2), highest)) {
        return 0;
    }
    const CPdfObj* lookup = colorSpace.GetElement(3);
    const UINT number = ReferenceNumber(lookup);
    if (number == 0) {
        return 1;   // a direct array or string: no table
    }
    // Objects in object streams are never streams themselves.
    UINT streamNumber = 0;
    UINT index = 0;
    const qint64 position = file->pos();
    QByteArray head;
    qint64 dataStart = 0;
    // The order matters: only an object outside the object streams is tried as a stream.
    // ReadStreamHead serves here as the test for stream data; ReadStreamData then seeks to the
    // object again and decodes it.
    const bool stream = !m_converter->IsObjectStreams(number, streamNumber, index) &&
                        ReadStreamHead(file, number, head, dataStart);
    bool read = false;
    if (stream) {
        read = ReadStreamData(file, number, table) != 0;
    } else {
        std::unique_ptr<CPdfObj> fetched(FetchParsed(file, number));
        // A lookup object that is not a stream has to be an array. It passes like a direct one,
        // with table left empty.
        if (AsArray(fetched.get()) == nullptr) {
            m_converter->FileSeek(file, static_cast<int64_t>(position));
            Messages::ShowMessage(QStringLiteral("カラーテーブルを読取れなかったため、処理を中止します。"));
            return 0;
        }
    }
    if (!m_converter->FileSeek(file, static_cast<int64_t>(position))) {
        return 0;
    }
    // A lookup stream that cannot be decoded does not fail the colour space: the method still
    // returns 1, with any partial bytes removed from table.
    if (stream && !read) {
        table.clear();
    }
    return 1;
}

int CPdfPgManager::ReadImage(QIODevice* file, const CPdfDictionary& dictionary, const QByteArray& raw,
                             CVrdPicture& picture)
{
    int width = 0;
    int height = 0;
    if (!GetIntegerValue(file, dictionary, QStringLiteral("/Width"), width)) {
        Messages::ShowMessage(QStringLiteral("XObject：イメージの幅を読取れませんでした。処理をスキップします。"));
        return 0;
    }
    if (!GetIntegerValue(file, dictionary, QStringLiteral("/Height"), height)) {
        Messages::ShowMessage(QStringLiteral("XObject：イメージの高さを読取れませんでした。処理をスキップします。"));
        return 0;
    }
    // Only sizes a picture can be saved and read back with.
    if (!PdfImageDecode::SizeAllowed(width, height)) {
        return 0;
    }
    // Only a value that is itself a boolean true makes the image a mask.
    const CPdfObj* maskFlag = Element(dictionary, "/ImageMask");
    const bool mask = maskFlag != nullptr && maskFlag->GetType() == CPdfParse::kBoolean &&
                      static_cast<const CPdfBoolean*>(maskFlag)->GetElement();
    QString colorSpace;
    int highest = 0;
    QByteArray table;
    if (mask) {
        // A mask does not look up /ColorSpace, whose absence would otherwise fail the image.
        colorSpace = QStringLiteral("/DeviceRGB");
    } else {
        QStringList names;
        // [/Indexed /DeviceRGB 255 9 0 R] fails as a name list at 255 and is read again as an
        // array below. A list of several names succeeds here but leaves colorSpace empty.
        if (GetNameValues(file, dictionary, QStringLiteral("/ColorSpace"), names)) {
            if (names.size() == 1) {
                colorSpace = names.front();
            }
        } else {
            CPdfArray array;
            if (!GetArrayValue(file, dictionary, QStringLiteral("/ColorSpace"), array)) {
                Messages::ShowMessage(
                    QStringLiteral("XObject：カラースペースを読取れませんでした。処理をスキップします。"));
                return 0;
            }
            const CPdfObj* family = array.GetElement(0);
            if (family == nullptr || family->GetType() != CPdfParse::kName) {
                return 0;
            }
            colorSpace = NameOf(family);
            QString baseName;
            if (colorSpace == QLatin1String("/Indexed") &&
                !ReadIndexedColorSpace(file, array, baseName, highest, table)) {
                return 0;
            }
        }
    }
    int bits = 8;
    if (!GetIntegerValue(file, dictionary, QStringLiteral("/BitsPerComponent"), bits)) {
        // Set again because the failed call was given bits by reference and does not promise to
        // leave it unchanged. The /DecodeParms values below are reset for the same reason.
        bits = 8;
    }
    QStringList filters;
    GetNameValues(file, dictionary, QStringLiteral("/Filter"), filters);
    int predictor = 0;
    int columns = 1;
    int colours = 1;
    if (Element(dictionary, "/DecodeParms") != nullptr) {
        predictor = 1;
        const QString parms = QStringLiteral("/DecodeParms");
        if (!GetSubIntegerValue(file, dictionary, parms, QStringLiteral("/Predictor"), predictor)) {
            predictor = 1;
        }
        if (!GetSubIntegerValue(file, dictionary, parms, QStringLiteral("/Columns"), columns)) {
            columns = 1;
        }
        if (!GetSubIntegerValue(file, dictionary, parms, QStringLiteral("/Colors"), colours)) {
            colours = 1;
        }
    }
    // Each filter is tried on the raw bytes, not on the output of the one before, and the first
    // that fills the picture ends the search. Unknown filter names are passed over; with no filter
    // at all the image fails.
    for (const QString& filter : filters) {
        if (filter == QLatin1String("/FlateDecode")) {
            QByteArray samples;
            if (!Inflated(raw, samples)) {
                continue;
            }
            // Only predictors 10 to 15 are undone here; the defaults 0 and 1 leave the samples as
            // inflated. A failure ends the image instead of trying the next filter.
            if (predictor >= 10 && predictor <= 15 && !PdfImageDecode::DecodePredictor(samples, columns, colours, bits)) {
                return 0;
            }
            const bool filled = mask ? PdfImageDecode::SetImageMask(samples, width, height, picture)
                                     : PdfImageDecode::SetImagePixels(samples, width, height, colours, colorSpace,
                                                                      highest, table, picture);
            if (filled) {
                return 1;
            }
        } else if (filter == QLatin1String("/DCTDecode")) {
            if (PdfImageDecode::DecodeJpeg(raw, picture)) {
                return 1;
            }
        }
    }
    return 0;
}

// --- Forms ---

int CPdfPgManager::ReadForm(QIODevice* file, const CPdfDictionary& dictionary, const QByteArray& raw, PdfForm& form)
{
    // Runs before the checks, so the form's resources are read even when the form itself is then
    // refused.
    ReadResources(file, dictionary);
    double box[4] = {0, 0, 0, 0};
    // /BBox is only required to be a direct array of four elements; its values are not kept in the
    // form.
    if (!GetNumberArray(dictionary, QStringLiteral("/BBox"), box, 4)) {
        return 0;
    }
    // Reset to the identity so that a reused form does not keep an earlier matrix when /Matrix is
    // missing or does not have six elements.
    form.matrix = {1, 0, 0, 1, 0, 0};
    double matrix[6] = {1, 0, 0, 1, 0, 0};
    if (GetNumberArray(dictionary, QStringLiteral("/Matrix"), matrix, 6)) {
        std::copy(matrix, matrix + 6, form.matrix.begin());
    }
    QStringList filters;
    GetNameValues(file, dictionary, QStringLiteral("/Filter"), filters);
    // A form without a filter holds its content as it is, as a page's
    // content stream may: such forms were dropped, and a page drawing one
    // imported only its own paths (qpdf's rewrite of the same file, which
    // compresses the stream, imported the form's too).
    if (filters.isEmpty()) {
        form.content = raw;
        return form.content.isEmpty() ? 0 : 1;
    }
    for (const QString& filter : filters) {
        if (filter == QLatin1String("/FlateDecode") && Inflated(raw, form.content)) {
            return 1;
        }
    }
    // A failed inflate may have written to form.content, so it is emptied before failure is
    // reported.
    form.content.clear();
    return 0;
}
