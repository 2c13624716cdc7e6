/*
 * Parses the same text as five object classes in turn, then hands it to CPdfParse's header, stream
 * keyword, reference, type and hex string calls. The five objects go through ParseAndUse, which
 * compares each with its own clone; the dictionary and the array are also walked entry by entry.
 */
#include "fuzz/entries/FuzzPdfObject.h"

#include "pdf/reader/CPdfArray.h"
#include "pdf/reader/CPdfDictionary.h"
#include "pdf/reader/CPdfIndirRef.h"
#include "pdf/reader/CPdfName.h"
#include "pdf/reader/CPdfString.h"
#include "platform/MessageRecorder.h"

#include <QByteArray>

#include <limits>
#include <memory>
#include <vector>

namespace {

void ParseAndUse(CPdfObj& object, const char* bytes, UINT length)
{
    object.SetValue(bytes, length);
    std::unique_ptr<CPdfObj> clone(object.CreateClone());
    (void)object.Equals(*clone);
    (void)object.IsEmpty();
}

}  // namespace

void FuzzPdfObject(const uint8_t* data, size_t size)
{
    // The terminator adds one to the length, which must still fit a UINT: with 32 bits,
    // 4,294,967,294 bytes give 4,294,967,295, and one byte more is turned away.
    if (size >= std::numeric_limits<UINT>::max()) {
        return;
    }
    MessageRecorder messages;
    // The object's bytes and one terminating position, in a buffer of exactly
    // that size so that the sanitizers see any read past it.
    std::vector<char> text(data, data + size);
    text.push_back('\0');
    const auto length = static_cast<UINT>(text.size());

    CPdfDictionary dictionary;
    ParseAndUse(dictionary, text.data(), length);
    for (POSITION pos = dictionary.GetStartPosition(); pos != nullptr;) {
        QString key;
        CPdfObj* value = nullptr;
        dictionary.GetNextAssoc(pos, key, value);
    }
    CPdfArray array;
    ParseAndUse(array, text.data(), length);
    for (qsizetype i = 0; i < array.GetSize(); ++i) {
        (void)array.GetElement(i);
    }
    CPdfString string;
    ParseAndUse(string, text.data(), length);
    CPdfName name;
    ParseAndUse(name, text.data(), length);
    CPdfIndirRef reference;
    ParseAndUse(reference, text.data(), length);

    CPdfParse parse;
    // Has room for as many bytes as the whole text; restLength starts as that capacity.
    std::vector<char> rest(text.size());
    UINT restLength = static_cast<UINT>(rest.size());
    parse.ParseObjectHeader(text.data(), length, rest.data(), restLength);
    UINT position = 0;
    CPdfParse::FindStreamKeyword(text.data(), length, position);
    UINT referenceLength = 0;
    CPdfParse::GetReferenceLength(text.data(), length, referenceLength);
    (void)CPdfParse::GetObjectType(text.data(), length);
    QString decoded;
    // Takes size bytes, so the added terminator is left out here.
    CPdfParse::DecodeHexString(QByteArray(text.data(), static_cast<qsizetype>(size)), decoded);
}
