#include "pdf/reader/PdfContentParser.h"

#include "pdf/reader/CPdfArray.h"
#include "pdf/reader/CPdfDictionary.h"
#include "pdf/reader/CPdfName.h"
#include "pdf/reader/CPdfString.h"
#include "pdf/reader/CPdfParse.h"

#include <QString>

#include <algorithm>
#include <deque>
#include <memory>

namespace PdfContentParser {

namespace {

struct Work {
    const char* text;
    UINT length;        // the text plus its terminating position
    CPdfObj* container;
    int level;          // the container's nesting level, the outermost 1
};

bool IsContainer(int type)
{
    return type == CPdfParse::kArray || type == CPdfParse::kDictionary;
}

// The end of a bracketed token, scanned byte by byte with the parse object's
// escape and string state.
struct BracketScan {
    UINT end = 0;            // one past the token (the closing bracket included)
    UINT contentEnd = 0;     // the position that ends the token's content
    bool cut = false;        // stopped where a value nests too deep
};

BracketScan ScanBracketed(CPdfParse& parse, const Work& work, UINT start, int type, UINT bracketLength)
{
    const UINT last = work.length - 1;
    BracketScan scan;
    UINT pos = start + bracketLength;
    int depth = 0;     // open brackets of the token's own type
    int nesting = 0;   // open arrays and dictionaries of any type inside the token
    while (pos < last) {
        const char* at = work.text + pos;
        if (const UINT plain = parse.SkipPlainBytes(at, last - pos); plain > 0) {
            pos += plain;
            continue;
        }
        const UINT available = work.length - pos;
        int found = CPdfParse::kNotRecognised;
        UINT length = 0;
        if (parse.IsObjectEnd(at, available, found, length)) {
            if (found == type) {
                if (depth > 0) {
                    --depth;
                    nesting = std::max(nesting - 1, 0);
                    pos += length;
                    continue;
                }
                scan.contentEnd = pos;
                scan.end = pos + length;
                return scan;
            }
            if (IsContainer(found)) {
                nesting = std::max(nesting - 1, 0);
            }
            ++pos;   // a closing bracket of another kind
            continue;
        }
        if (parse.IsObjectBegin(at, available, found, length)) {
            if (type != CPdfParse::kString && IsContainer(found)) {
                // The token's own container sits at level + 1, this one deeper.
                if (work.level + 1 + nesting + 1 > kMaxNesting) {
                    scan.cut = true;
                    scan.contentEnd = pos;
                    scan.end = pos;
                    return scan;
                }
                ++nesting;
                if (found == type) {
                    ++depth;
                }
            }
            pos += length;
            continue;
        }
        ++pos;
    }
    // Unclosed: the token runs to the end of the text.
    scan.contentEnd = last;
    scan.end = last;
    return scan;
}

// Removes the pending entry of a container about to be deleted (a value
// replaced under the same dictionary key before its text was parsed).
void Forget(std::deque<Work>& work, const CPdfObj* container)
{
    work.erase(std::remove_if(work.begin(), work.end(),
                              [container](const Work& w) { return w.container == container; }),
               work.end());
}

}  // namespace

void Parse(const char* text, UINT length, CPdfObj* container)
{
    if (text == nullptr || length == 0 || container == nullptr) {
        return;
    }
    std::deque<Work> work;
    work.push_back({text, length, container, 1});
    CPdfParse parse;
    while (!work.empty()) {
        const Work current = work.front();
        work.pop_front();
        auto* array = dynamic_cast<CPdfArray*>(current.container);
        auto* dictionary = dynamic_cast<CPdfDictionary*>(current.container);
        QString pendingKey;
        bool keyPending = false;

        // Puts a finished object into the container; a dictionary takes a
        // name as the next key and skips any other object in key position.
        auto place = [&](CPdfObj* object) {
            if (array != nullptr) {
                array->AddElement(object);
                return;
            }
            if (dictionary == nullptr) {
                delete object;
                return;
            }
            if (!keyPending) {
                if (auto* name = dynamic_cast<CPdfName*>(object)) {
                    pendingKey = name->GetElement();
                    keyPending = true;
                }
                delete object;
                return;
            }
            if (CPdfObj* old = dictionary->GetElement(pendingKey); old != nullptr && old != object) {
                Forget(work, old);
            }
            dictionary->SetElement(pendingKey, object);
            keyPending = false;
        };

        const UINT last = current.length - 1;   // the terminating position
        UINT pos = 0;
        bool textDone = false;
        while (pos < last && !textDone) {
            const char* at = current.text + pos;
            if (CPdfParse::IsWhiteSpace(*at)) {
                ++pos;
                continue;
            }
            const UINT start = pos;
            int type = CPdfParse::kNotRecognised;
            UINT bracketLength = 0;
            if (parse.IsObjectBegin(at, current.length - pos, type, bracketLength)) {
                const BracketScan scan = ScanBracketed(parse, current, start, type, bracketLength);
                pos = scan.end;
                textDone = scan.cut;
                if (type == CPdfParse::kString) {
                    auto object = std::make_unique<CPdfString>();
                    object->SetValue(at, scan.end - start + 1);
                    place(object.release());
                    continue;
                }
                if (dictionary != nullptr && !keyPending) {
                    continue;   // a container in key position is skipped whole
                }
                if (current.level + 1 > kMaxNesting) {
                    return;   // nested too deep: the parse stops here
                }
                CPdfObj* inner = CPdfObj::CreatePdfObj(type);
                place(inner);
                const UINT contentStart = start + bracketLength;
                work.push_back({current.text + contentStart, scan.contentEnd - contentStart + 1, inner,
                                current.level + 1});
                continue;
            }

            // A plain token: up to the next white space or delimiter; a "/" at
            // its start belongs to it (a name).
            UINT end = *at == '/' ? pos + 1 : pos;
            while (end < last && !CPdfParse::IsTokenEnd(current.text[end])) {
                ++end;
            }
            UINT tokenLength = end - start;
            int tokenType = tokenLength == 0 ? CPdfParse::kNotRecognised
                                             : CPdfParse::GetObjectType(at, tokenLength + 1);
            if (tokenType == CPdfParse::kInteger) {
                UINT referenceLength = 0;
                if (CPdfParse::GetReferenceLength(at, current.length - start, referenceLength)) {
                    tokenType = CPdfParse::kReference;
                    tokenLength = referenceLength;
                }
            }
            switch (tokenType) {
            case CPdfParse::kNull:
            case CPdfParse::kBoolean:
            case CPdfParse::kInteger:
            case CPdfParse::kReal:
            case CPdfParse::kName:
            case CPdfParse::kReference: {
                CPdfObj* object = CPdfObj::CreatePdfObj(tokenType);
                if (!object->SetValue(at, tokenLength + 1) && tokenType == CPdfParse::kInteger) {
                    // An integer beyond 32 bits is no integer: kept as a real,
                    // so no reader takes the clamped value for the number.
                    delete object;
                    object = CPdfObj::CreatePdfObj(CPdfParse::kReal);
                    object->SetValue(at, tokenLength + 1);
                }
                place(object);
                pos = start + tokenLength;
                break;
            }
            case CPdfParse::kStream:
                pos = start + tokenLength;
                break;
            default:
                if (end >= last) {
                    pos = last;   // the text's last token: dropped
                    break;
                }
                return;   // a comment, a brace, a stray bracket, any other word
            }
        }
    }
}

}  // namespace PdfContentParser
