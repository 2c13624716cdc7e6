// The SFC form: every feature is a comment "/*SXF #n = name('arg',...) SXF*/"
// in the DATA section of an otherwise empty ISO 10303-21 file, code page
// 932, CRLF. Numbers and lists are quoted ('5', '(1.0,2.0)', '()'), texts
// are quoted with \'...\'. An assembly follows its members; the tables come
// first, except the layers, which come last.

#include "sxf/io/SxfForms.h"

#include "platform/Codepage.h"
#include "sxf/io/StepReader.h"
#include "sxf/io/SxfError.h"
#include "sxf/io/SxfFields.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace {

// A second byte may be 0x5C, the code of a backslash, so texts must be stepped through by
// character. The bytes 0x95 0x5C are one character, and a quote after them does not form the mark
// \'.
bool IsCp932Lead(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The value is a view into the comment body without its quotes, so it lives no longer than the
// file bytes. The flag keeps \'5\' and '5' apart: the first is refused where a number is expected,
// the second where a text is.
struct SfcArg {
    bool text = false;
    std::string_view value;
};

// Most values one list argument may hold; a longer list is refused before
// anything is sized by it. 1,000,000 points are 16 MB of coordinates.
constexpr size_t kMaxListValues = 1000000;

// Splits "name(args)" of one comment body; false when malformed.
bool SplitFeature(std::string_view body, std::string_view& name, std::vector<SfcArg>& args)
{
    // One cursor runs once from left to right, and the result is true only if it ends exactly at
    // the end of the body. On false, name and args may be partly filled and must not be used.
    size_t pos = 0;
    auto skip = [&] {
        while (pos < body.size() && IsSpace(body[pos]))
            ++pos;
    };
    skip();
    if (pos >= body.size() || body[pos] != '#')
        return false;
    ++pos;
    // The instance number is passed over and not kept; SfcWriter numbers the features afresh.
    while (pos < body.size() && body[pos] >= '0' && body[pos] <= '9')
        ++pos;
    skip();
    if (pos >= body.size() || body[pos] != '=')
        return false;
    ++pos;
    skip();
    const size_t nameStart = pos;
    while (pos < body.size() && (std::isalnum(static_cast<unsigned char>(body[pos])) || body[pos] == '_'))
        ++pos;
    name = body.substr(nameStart, pos - nameStart);
    skip();
    if (pos >= body.size() || body[pos] != '(')
        return false;
    ++pos;
    args.clear();
    skip();
    // Only "()" gives an empty argument list. Otherwise the loop demands an argument after the
    // bracket and after each comma, so "('1',)" is malformed.
    if (pos < body.size() && body[pos] == ')') {
        ++pos;
    } else {
        for (;;) {
            skip();
            SfcArg arg;
            if (body.substr(pos, 2) == "\\'") {
                pos += 2;
                const size_t start = pos;
                for (;;) {
                    if (pos >= body.size())
                        return false;
                    // The second byte is jumped over unseen. A lead byte at the very end moves pos
                    // past the body, which the bounds check at the top of the loop turns into a
                    // failure.
                    if (IsCp932Lead(static_cast<unsigned char>(body[pos]))) {
                        pos += 2;
                        continue;
                    }
                    if (body.substr(pos, 2) == "\\'")
                        break;
                    ++pos;
                }
                if (pos > body.size())
                    return false;
                arg.text = true;
                arg.value = body.substr(start, pos - start);
                pos += 2;
            } else if (pos < body.size() && body[pos] == '\'') {
                // A plain argument knows no escape: it ends at the next single quote, whatever
                // stands before that.
                const size_t close = body.find('\'', pos + 1);
                if (close == body.npos)
                    return false;
                arg.value = body.substr(pos + 1, close - pos - 1);
                pos = close + 1;
            } else {
                return false;
            }
            args.push_back(arg);
            skip();
            if (pos >= body.size())
                return false;
            const char c = body[pos++];
            if (c == ')')
                break;
            if (c != ',')
                return false;
        }
    }
    skip();
    // Anything but space after the closing bracket makes the whole feature malformed.
    return pos == body.size();
}

// Reads the whole text as one number, or throws SxfSkipFeature. Surrounding space is allowed, but
// a rest is not: "5.0" read as int stops at the point and is refused, as is a value too large for
// T.
template <class T>
T ParseNumber(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    // std::from_chars does not accept a leading plus sign, so it is taken off first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        throw SxfSkipFeature();
    if constexpr (std::is_floating_point_v<T>) {
        // std::from_chars also reads "inf" and "nan", which must not get into a record.
        if (!std::isfinite(value))
            throw SxfSkipFeature();
    }
    return value;
}

// "(a,b,c)" or "()" into values.
template <class T>
std::vector<T> ParseList(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    if (text.size() < 2 || text.front() != '(' || text.back() != ')')
        throw SxfSkipFeature();
    text = text.substr(1, text.size() - 2);
    std::vector<T> values;
    // Brackets with nothing but space between them are an empty list. This is decided before the
    // loop, where an empty item is an error: "(1,)" throws at its second item.
    if (text.find_first_not_of(" \t\r\n") == text.npos)
        return values;
    for (;;) {
        // The test comes before the push, so a list of exactly kMaxListValues values is read and
        // one more is refused.
        if (values.size() >= kMaxListValues)
            throw SxfSkipFeature();
        const size_t comma = text.find(',');
        // For the last item comma is npos, and substr then takes all that is left.
        values.push_back(ParseNumber<T>(text.substr(0, comma)));
        if (comma == text.npos)
            return values;
        text.remove_prefix(comma + 1);
    }
}

// Fills a record from the arguments; throws SxfSkipFeature on any mismatch.
class ArgReader {
public:
    // The reader keeps a reference to the arguments and a position. Each call takes the next one,
    // so the order in which VisitFields names the fields has to be the order of the arguments in
    // the file.
    explicit ArgReader(const std::vector<SfcArg>& args) : m_args(args) {}

    void Int(int& value) { value = ParseNumber<int>(Plain()); }
    void Real(double& value) { value = ParseNumber<double>(Plain()); }
    // Angles are read like other reals; they have a method of their own because ArgWriter prints
    // them with more decimals.
    void Angle(double& value) { Real(value); }
    void Text(char (&field)[kSxfTextSize])
    {
        const SfcArg& arg = Next();
        // Besides a plain argument, a text that SxfSetText does not accept for the fixed field
        // makes the feature unreadable.
        if (!arg.text || !SxfSetText(field, arg.value))
            throw SxfSkipFeature();
    }
    // The count is the one the record states; a list of another length is refused by Counted.
    void Reals(std::vector<double>& values, int count) { values = Counted<double>(count); }
    void Ints(std::vector<int>& values, int count) { values = Counted<int>(count); }
    void Families(Fill_area_style_hatching_StructDF& r)
    {
        // r.number must already be filled when this is called. It is the number of list arguments
        // still to take and also bounds the index into the fixed arrays, hence the check before
        // the loop.
        if (r.number < 0 || r.number > kSxfHatchFamilies)
            throw SxfSkipFeature();
        for (int i = 0; i < r.number; ++i) {
            const std::vector<double> family = ParseList<double>(Plain());
            if (family.size() != 7)
                throw SxfSkipFeature();
            // The list is parsed as doubles throughout, so the three integer members are converted
            // back. In (3,1,1,0.0,0.0,5.0,45.0) the first value 3.0 becomes 3, while 3.5 would
            // make the feature unreadable.
            r.hatch_color[i] = CheckedInt(family[0]);
            r.hatch_type[i] = CheckedInt(family[1]);
            r.hatch_line_width[i] = CheckedInt(family[2]);
            r.hatch_start_x[i] = family[3];
            r.hatch_start_y[i] = family[4];
            r.hatch_spacing[i] = family[5];
            r.hatch_angle[i] = family[6];
        }
    }
    void Pitches(Userdefined_Linetype_Struct& r)
    {
        const std::vector<double> pitches = ParseList<double>(Plain());
        // Here r.segment may exceed kSxfLinePitches: the list must then hold exactly
        // kSxfLinePitches values, which is also the most the copy below writes. A negative count
        // is refused first, because the cast would turn it into a huge size.
        if (r.segment < 0 || pitches.size() != static_cast<size_t>(std::min(r.segment, kSxfLinePitches)))
            throw SxfSkipFeature();
        std::copy(pitches.begin(), pitches.end(), r.pitch);
    }
    // Lets ReadRecord refuse a feature with more arguments than the record has fields; too few are
    // caught by Next.
    bool AllTaken() const { return m_next == m_args.size(); }

private:
    const SfcArg& Next()
    {
        if (m_next >= m_args.size())
            throw SxfSkipFeature();
        return m_args[m_next++];
    }
    std::string_view Plain()
    {
        const SfcArg& arg = Next();
        if (arg.text)
            throw SxfSkipFeature();
        return arg.value;
    }
    template <class T>
    std::vector<T> Counted(int count)
    {
        std::vector<T> values = ParseList<T>(Plain());
        // The sign is tested before the cast, since -1 as size_t would be a huge number and not a
        // negative one.
        if (count < 0 || values.size() != static_cast<size_t>(count))
            throw SxfSkipFeature();
        return values;
    }
    static int CheckedInt(double value)
    {
        // The range is tested before the cast because converting a double outside the range of int
        // is undefined. The comparison with floor then refuses fractions.
        if (!(value >= -2147483648.0 && value <= 2147483647.0) || value != std::floor(value))
            throw SxfSkipFeature();
        return static_cast<int>(value);
    }

    const std::vector<SfcArg>& m_args;
    size_t m_next = 0;
};

// Turns the exception of a bad argument into false, so one feature cannot stop the file. On false
// the fields before the bad argument are already set, and the caller decides whether to keep such
// a record.
template <class R>
bool ReadRecord(const std::vector<SfcArg>& args, R& record)
{
    try {
        ArgReader reader(args);
        VisitFields(reader, record);
        return reader.AllTaken();
    } catch (const SxfSkipFeature&) {
        return false;
    }
}

// An unreadable table entry is dropped and leaves no mark, whereas an unreadable drawing feature
// leaves a SkippedFeature in its place.
template <class R>
void ReadTable(const std::vector<SfcArg>& args, std::vector<R>& table)
{
    R record;
    if (ReadRecord(args, record))
        table.push_back(record);
}

// Feature indexes start at 1, which frees 0 to mean that the name is not a drawing feature. The
// map is built on the first call, and its keys point into kSfcFeatureNames.
int SfcFeatureIndex(std::string_view name)
{
    static const std::unordered_map<std::string_view, int> indexes = [] {
        std::unordered_map<std::string_view, int> byName;
        for (int i = 1; i <= kSxfFeatureKinds; ++i)
            byName.emplace(kSfcFeatureNames[i], i);
        return byName;
    }();
    const auto found = indexes.find(name);
    return found == indexes.end() ? 0 : found->second;
}

// ---- writing ----

class ArgWriter {
public:
    // The counterpart of ArgReader: the same VisitFields drives both, so a feature is written in
    // the order in which it is read. One writer serves one feature, because it remembers whether a
    // comma is due.
    explicit ArgWriter(std::string& out) : m_out(out) {}

    void Int(int value)
    {
        Open();
        Number(value);
        m_out += '\'';
    }
    void Real(double value) { Decimal(value, 6); }
    // Angles get 14 decimals where lengths and coordinates get 6: 1.5 is written as
    // '1.50000000000000' here and as '1.500000' by Real.
    void Angle(double value) { Decimal(value, 14); }
    void Text(const char (&field)[kSxfTextSize])
    {
        Separator();
        m_out += "\\'";
        // The text goes out as it is, because the form has no escape for \' inside a text.
        // SfcTextWritable tells whether a text can stand here.
        m_out += SxfText(field);
        m_out += "\\'";
    }
    // The count is not used: the values in the vector are what is written. They must match the
    // count field of the record, or ReadRecord will refuse the feature when the file is read back.
    void Reals(const std::vector<double>& values, int) { List(values, 6); }
    void Ints(const std::vector<int>& values, int)
    {
        Open();
        m_out += '(';
        for (size_t i = 0; i < values.size(); ++i) {
            if (i)
                m_out += ',';
            Number(values[i]);
        }
        m_out += ")'";
    }
    void Families(const Fill_area_style_hatching_StructDF& r)
    {
        // Each family is a quoted list argument of its own, with the seven values in the order
        // ArgReader::Families expects. A number above kSxfHatchFamilies writes only the families
        // the arrays hold.
        for (int i = 0; i < r.number && i < kSxfHatchFamilies; ++i) {
            Open();
            m_out += '(';
            Number(r.hatch_color[i]);
            m_out += ',';
            Number(r.hatch_type[i]);
            m_out += ',';
            Number(r.hatch_line_width[i]);
            m_out += ',';
            Append(r.hatch_start_x[i], 6);
            m_out += ',';
            Append(r.hatch_start_y[i], 6);
            m_out += ',';
            Append(r.hatch_spacing[i], 6);
            m_out += ',';
            Append(r.hatch_angle[i], 14);
            m_out += ")'";
        }
    }
    void Pitches(const Userdefined_Linetype_Struct& r)
    {
        // The clamp mirrors the check in ArgReader::Pitches: a segment count above kSxfLinePitches
        // writes kSxfLinePitches values, and a negative one writes '()'.
        const int count = std::clamp(r.segment, 0, kSxfLinePitches);
        List(std::vector<double>(r.pitch, r.pitch + count), 6);
    }

private:
    void Separator()
    {
        if (m_first)
            m_first = false;
        else
            m_out += ',';
    }
    // Leaves the argument open after its first quote; the caller must add the closing one.
    void Open()
    {
        Separator();
        m_out += '\'';
    }
    void Number(int value)
    {
        // The longest int, -2147483648, takes 11 characters, so the conversion cannot run out of
        // room.
        char buffer[16];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        m_out.append(buffer, result.ptr);
    }
    void Append(double value, int precision)
    {
        // Fixed notation of the largest double has 309 digits before the point. With sign, point
        // and 14 decimals that makes 325 characters, which fits.
        char buffer[400];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                          std::chars_format::fixed, precision);
        m_out.append(buffer, result.ptr);
    }
    void Decimal(double value, int precision)
    {
        Open();
        Append(value, precision);
        m_out += '\'';
    }
    void List(const std::vector<double>& values, int precision)
    {
        Open();
        m_out += '(';
        for (size_t i = 0; i < values.size(); ++i) {
            if (i)
                m_out += ',';
            Append(values[i], precision);
        }
        m_out += ")'";
    }

    std::string& m_out;
    bool m_first = true;
};

class SfcWriter {
public:
    // The buffer belongs to WriteSfc, which has already put the header into it and adds the file
    // end after the last feature. Text, counter and sink are shared by all features of one file.
    SfcWriter(std::string& out, const SxfSink& sink) : m_out(out), m_sink(sink) {}

    void Flush()
    {
        m_sink(m_out);
        m_out.clear();
    }

    template <class R>
    void Feature(const char* name, const R& record, bool sxf3 = false)
    {
        // Numbers rise by ten over the whole file, tables included: #10, #20, #30.
        m_number += 10;
        m_out += sxf3 ? "\r\n/*SXF3\r\n#" : "\r\n/*SXF\r\n#";
        m_out += std::to_string(m_number);
        m_out += " = ";
        m_out += name;
        m_out += '(';
        ArgWriter writer(m_out);
        VisitFields(writer, record);
        // The closing mark must be of the same kind as the opening one, since StepReader::Walk
        // looks for the end that belongs to the start it found.
        m_out += sxf3 ? ")\r\nSXF3*/\r\n" : ")\r\nSXF*/\r\n";
        // The buffer is handed on only between features, so a piece can be longer than
        // kSxfSinkPiece by the rest of its last feature.
        if (m_out.size() >= kSxfSinkPiece)
            Flush();
    }

private:
    std::string& m_out;
    const SxfSink& m_sink;
    long long m_number = 0;
};

// The strings are inserted as they are, so their quotes must already be doubled. The preprocessor
// and translator are the fifth and sixth values of FILE_NAME, where the StepReader constructor
// picks them up. The text ends with the DATA section open; WriteSfc closes it.
std::string HeaderText(std::string_view description, const QByteArray& fileName,
                       const SxfWriteInfo& info, const QByteArray& translator)
{
    std::string out = "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('";
    out += description;
    out += "'),\r\n        '2;1');\r\nFILE_NAME('";
    out += fileName.toStdString();
    out += "',\r\n        '";
    out += info.timeStamp.toStdString();
    out += "',\r\n        (''),\r\n        (''),\r\n        '";
    out += kSxfPreprocessor;
    out += "',\r\n        '";
    out += translator.toStdString();
    out += "',\r\n        '');\r\nFILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\nENDSEC;\r\nDATA;\r\n";
    return out;
}

// Doubles the quotes of a header string in code page 932.
QByteArray HeaderString(const QString& text)
{
    QByteArray bytes = Codepage::ToCp932(text);
    // Replacing byte by byte is correct here because 0x27 never occurs as the second byte of a
    // code page 932 character.
    bytes.replace("'", "''");
    return bytes;
}

}  // namespace

// A text is writable if a reader would find its end where the writer put it. The pair \' inside
// would end it early, while 0x95 0x5C followed by a quote passes, because 0x5C is a second byte
// there.
bool SfcTextWritable(std::string_view cp932)
{
    for (size_t i = 0; i < cp932.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(cp932[i]);
        if (IsCp932Lead(c)) {
            // A lone lead byte at the end would pair with the backslash of the closing \' and hide
            // the end of the text.
            if (i + 1 >= cp932.size())
                return false;
            ++i;
        } else if (c == '\\' && i + 1 < cp932.size() && cp932[i + 1] == '\'') {
            return false;
        }
    }
    return true;
}

// Drawing features gather in a pending list until an assembly feature arrives and takes them all
// as its members. Table entries go straight to their tables, wherever they stand. Throws
// SxfFileError if the header names another form or the file structure is broken.
SxfDrawing ReadSfc(std::string_view bytes)
{
    const StepReader reader(bytes);
    if (reader.Header().description != kSfcDescription)
        throw SxfFileError("SFC 形式のファイルではありません");
    SxfDrawing drawing;
    std::vector<SxfFeature> pending;
    std::vector<SfcArg> args;
    // Closes the current group of features. The returned pointer refers into drawing.assemblies
    // and is valid only until the next assembly is added, so callers use it at once.
    auto assemble = [&](SxfAssemblyType type, bool readable) {
        SxfAssembly& assembly = drawing.assemblies.emplace_back();
        assembly.type = type;
        assembly.broken = !readable;
        assembly.features = std::move(pending);
        // A moved-from vector has no guaranteed content; clearing it makes sure the next assembly
        // starts empty.
        pending.clear();
        return &assembly;
    };
    reader.Walk(
        [&](std::string_view body, bool) {
            std::string_view name;
            if (!SplitFeature(body, name, args)) {
                // The name of a malformed feature cannot be relied on, so it counts as a member of
                // the assembly being gathered and keeps its place in the order.
                pending.emplace_back(SkippedFeature{});
                return;
            }
            if (const int index = SfcFeatureIndex(name)) {
                SxfFeature feature = MakeSxfFeature(index);
                const bool readable = SxfVisit(feature, [&](auto& record) {
                    // SkippedFeature has no fields to read, so ReadRecord must not be instantiated
                    // for it; hence the compile-time branch.
                    if constexpr (!std::is_same_v<std::decay_t<decltype(record)>, SkippedFeature>)
                        return ReadRecord(args, record);
                    else
                        return false;
                });
                if (!readable)
                    feature = SkippedFeature{};
                pending.push_back(std::move(feature));
            } else if (name == "layer_feature") {
                ReadTable(args, drawing.layers);
            } else if (name == "pre_defined_colour_feature") {
                ReadTable(args, drawing.colours);
            } else if (name == "user_defined_colour_feature") {
                ReadTable(args, drawing.userColours);
            } else if (name == "pre_defined_font_feature") {
                ReadTable(args, drawing.lineTypes);
            } else if (name == "user_defined_font_feature") {
                ReadTable(args, drawing.userLineTypes);
            } else if (name == "width_feature") {
                ReadTable(args, drawing.widths);
            } else if (name == "text_font_feature") {
                ReadTable(args, drawing.fonts);
            } else if (name == "composite_curve_org_feature") {
                Ccurve_Org_Struct record;
                // The assembly is created even if its own record is unreadable, and is then marked
                // broken. Otherwise its members would stay pending and fall to the next assembly.
                const bool readable = ReadRecord(args, record);
                assemble(SxfAssemblyType::Curve, readable)->curve = record;
            } else if (name == "sfig_org_feature") {
                Sfigorg_Struct record;
                const bool readable = ReadRecord(args, record);
                assemble(SxfAssemblyType::Figure, readable)->figure = record;
            } else if (name == "drawing_sheet_feature") {
                Sheet_Struct record;
                const bool readable = ReadRecord(args, record);
                assemble(SxfAssemblyType::Sheet, readable)->sheet = record;
            }
            // Other names are not SXF features of this version: left out.
        },
        [](uint64_t, std::string_view) {});
    return drawing;
}

// Writes the whole drawing through one buffer that goes to the sink in pieces. The order matters
// to ReadSfc, which assigns features to the assembly feature that follows them.
void WriteSfc(const SxfDrawing& drawing, const SxfWriteInfo& info, const SxfSink& sink)
{
    std::string out = HeaderText(kSfcDescription, HeaderString(info.fileName), info,
                                 HeaderString(info.translator));
    out.reserve(kSxfSinkPiece + 64 * 1024);  // one piece and the feature that ends it, as a rule
    SfcWriter writer(out, sink);
    for (const auto& record : drawing.colours)
        writer.Feature("pre_defined_colour_feature", record);
    for (const auto& record : drawing.userColours)
        writer.Feature("user_defined_colour_feature", record);
    for (const auto& record : drawing.lineTypes)
        writer.Feature("pre_defined_font_feature", record);
    for (const auto& record : drawing.userLineTypes)
        writer.Feature("user_defined_font_feature", record);
    for (const auto& record : drawing.widths)
        writer.Feature("width_feature", record);
    for (const auto& record : drawing.fonts)
        writer.Feature("text_font_feature", record);
    for (const SxfAssembly& assembly : drawing.assemblies) {
        for (const SxfFeature& feature : assembly.features) {
            SxfVisit(feature, [&](const auto& record) {
                using Record = std::decay_t<decltype(record)>;
                // Skipped features have no data to write, so they are missing from the new file.
                if constexpr (!std::is_same_v<Record, SkippedFeature>) {
                    // The position of the record type in the variant is also its index in
                    // kSfcFeatureNames, so both must be kept in the same order. Attributes alone
                    // go into an SXF3 comment.
                    writer.Feature(kSfcFeatureNames[feature.index()], record,
                                   std::is_same_v<Record, Attribute_StructDF>);
                }
            });
        }
        // Written after its members, since this feature is what closes the group on reading.
        switch (assembly.type) {
        case SxfAssemblyType::Curve:
            writer.Feature("composite_curve_org_feature", assembly.curve);
            break;
        case SxfAssemblyType::Figure:
            writer.Feature("sfig_org_feature", assembly.figure);
            break;
        case SxfAssemblyType::Sheet:
            writer.Feature("drawing_sheet_feature", assembly.sheet);
            break;
        }
    }
    for (const auto& record : drawing.layers)
        writer.Feature("layer_feature", record);
    // What is left after the last full piece goes out together with the file end; without this
    // flush it would be lost.
    out += "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
    writer.Flush();
}
