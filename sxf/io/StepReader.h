#pragma once
// The ISO 10303-21 reader of both SXF forms: it checks the header, then
// walks the DATA section and hands out each "/*SXF ... SXF*/" comment (the
// SFC form's features) and each "#n=...;" instance (the P21 form's), as
// byte ranges of the file. Parameters of an instance are parsed on demand
// into `StepValue` trees. Strings stay raw (escapes undecoded) until
// `DecodeStepString`. The file's bytes must outlive the reader.

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct StepHeader {
    std::string description;     // first text of FILE_DESCRIPTION, raw
    std::string preprocessor;    // fifth field of FILE_NAME, raw
    std::string originatingSystem;
    std::string schema;
};

struct StepValue {
    enum class Kind : uint8_t { Missing, Derived, Integer, Real, String, Enum, Ref, List, Typed };
    Kind kind = Kind::Missing;
    double number = 0.0;     // Integer and Real
    uint64_t ref = 0;        // Ref
    std::string_view text;   // String (raw, between the quotes), Enum, Typed name
    std::vector<StepValue> items;  // List items, Typed parameters
};

// One entity of an instance: a simple instance has one, a complex one
// ("#n=(A(..)B(..));") one per part, in file order.
struct StepEntity {
    std::string_view name;
    std::vector<StepValue> params;
};

// Deepest nesting of lists and typed values accepted; deeper input is
// refused rather than risking the stack.
constexpr int kStepMaxNesting = 32;

class StepReader {
public:
    // Throws SxfFileError when the header is broken.
    explicit StepReader(std::string_view bytes);

    const StepHeader& Header() const { return m_header; }

    // Walks DATA in file order. `body` of a comment is the text between
    // "/*SXF" (or "/*SXF3") and the closing mark; `sxf3` tells which. Other
    // comments are skipped. Throws SxfFileError on an unclosed comment,
    // string or instance, or a missing DATA section.
    void Walk(const std::function<void(std::string_view body, bool sxf3)>& onComment,
              const std::function<void(uint64_t id, std::string_view body)>& onInstance) const;

    // Parses an instance body (what follows "#n="): one entity or a complex
    // list. Throws SxfSkipFeature when it is malformed.
    static std::vector<StepEntity> ParseInstance(std::string_view body);

private:
    std::string_view m_bytes;
    size_t m_dataStart = 0;
    StepHeader m_header;
};

// Decodes a raw P21 string: '' to ', \\ to \, \X2\hhhh..\X0\ (UTF-16) and
// \X\hh (ISO 8859-1); other bytes as ISO 8859-1. Throws SxfSkipFeature on a
// broken escape.
QString DecodeStepString(std::string_view raw);
// Encodes text as a P21 string body: printable ASCII as is, quote and
// backslash doubled, everything else as \X2\..\X0\.
std::string EncodeStepString(const QString& text);
