#pragma once
// Small readers of PDF values that the page manager shares between its
// parts: typed element lookups and the keywords that end an object's text.

#include "pdf/reader/CPdfArray.h"
#include "pdf/reader/CPdfDictionary.h"
#include "pdf/reader/CPdfIndirRef.h"
#include "pdf/reader/CPdfInteger.h"
#include "pdf/reader/CPdfName.h"

#include <QByteArray>
#include <QString>

namespace PdfObjectText {

inline const CPdfObj* Element(const CPdfDictionary& dictionary, const char* key)
{
    return dictionary.GetElement(QLatin1String(key));
}

inline const CPdfDictionary* AsDictionary(const CPdfObj* object)
{
    return object != nullptr && object->GetType() == CPdfParse::kDictionary
               ? static_cast<const CPdfDictionary*>(object) : nullptr;
}

inline const CPdfArray* AsArray(const CPdfObj* object)
{
    return object != nullptr && object->GetType() == CPdfParse::kArray ? static_cast<const CPdfArray*>(object)
                                                                        : nullptr;
}

// The object number of an indirect reference; 0 for anything else.
inline UINT ReferenceNumber(const CPdfObj* object)
{
    return object != nullptr && object->GetType() == CPdfParse::kReference
               ? static_cast<const CPdfIndirRef*>(object)->GetObjectNumber() : 0;
}

inline bool IsReference(const CPdfObj* object)
{
    return object != nullptr && object->GetType() == CPdfParse::kReference;
}

inline bool DirectInteger(const CPdfObj* object, int& value)
{
    if (object == nullptr || object->GetType() != CPdfParse::kInteger) {
        return false;
    }
    value = static_cast<const CPdfInteger*>(object)->GetElement();
    return true;
}

inline QString NameOf(const CPdfObj* object)
{
    return object != nullptr && object->GetType() == CPdfParse::kName
               ? static_cast<const CPdfName*>(object)->GetElement() : QString();
}

// Where the keyword stands in the text as a token of its own (the bytes
// around it white space, delimiters or the text's ends); -1 when it does not.
qsizetype FindKeyword(const QByteArray& text, const char* keyword, qsizetype from = 0);

// The decimal integer at the start of the text (after white space): 1 and
// the value; 0 with value 0 when the text begins with no number; -1 when the
// number does not fit 32 bits.
int LeadingInteger(const QByteArray& text, int& value);

}  // namespace PdfObjectText
