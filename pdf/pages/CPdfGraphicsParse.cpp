/*
 * Runs a PDF content stream and turns its paths, texts and images into figures stored in the
 * converter. ParseContents splits the bytes into operands and keywords and hands each keyword to
 * RunOperator, which changes the graphics state, extends the path or paints. A form found by
 * DrawXObject goes through ParseContents again with its own Level (path, text position, save
 * base), while the state, the saved states and the text matrix are shared members. Coordinates
 * pass through the current matrix and then from points to millimetres. RunPage has to set up the
 * converter and the input before anything else runs.
 */
#include "pdf/pages/CPdfGraphicsParse.h"

#include "figures/elements/CCompoundCurve.h"
#include "figures/elements/CDCline.h"
#include "figures/elements/CDSline.h"
#include "figures/elements/CDSpline.h"
#include "figures/elements/CHatchPaint.h"
#include "figures/elements/CJChar.h"
#include "figures/elements/CVrdPicture.h"
#include "pdf/fonts/CPdfCMap.h"
#include "pdf/pages/PdfImageDecode.h"
#include "pdf/reader/CPagoraert.h"
#include "pdf/reader/CPdfParse.h"
#include "pdf/reader/PdfLimits.h"
#include "platform/Codepage.h"
#include "platform/DcBackend.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double kPi = 3.14159265358979323846;

bool IsWhite(char c)
{
    return c == 0 || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

bool IsDelimiter(char c)
{
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' ||
           c == '/' || c == '%';
}

// A colour component 0..1 as a byte: times 255, truncated toward zero, the
// lowest 8 bits kept. Values too large for an integer give 0.
uint32_t ComponentByte(double v)
{
    const double scaled = v * 255.0;
    // The range is tested before the cast because converting a double that does not fit an int32_t
    // is undefined. Within range, 0.5 gives 127, 1.01 gives 257 and so 1, and -0.1 gives -25 and
    // so 231.
    if (!std::isfinite(scaled) || std::fabs(scaled) > 2147483647.0) {
        return 0;
    }
    return static_cast<uint32_t>(static_cast<int32_t>(scaled)) & 0xFFu;
}

// The end of a literal string that starts at data[start] == '(': the index of
// its closing ")" or size when it does not close.
qsizetype LiteralEnd(const char* data, qsizetype size, qsizetype start)
{
    int nesting = 0;
    for (qsizetype i = start + 1; i < size; ++i) {
        const char c = data[i];
        // The byte after a backslash is skipped unseen, so an escaped parenthesis neither nests
        // nor closes. In (a\)(b)c) the parenthesis at index 3 is skipped, the pair around b nests
        // and ends, and the result is 8.
        if (c == '\\') {
            ++i;
        } else if (c == '(') {
            ++nesting;
        } else if (c == ')') {
            if (nesting == 0) {
                return i;
            }
            --nesting;
        }
    }
    return size;
}

// The bytes of a literal string's body with its escapes resolved.
QByteArray LiteralBytes(const char* body, qsizetype length)
{
    QByteArray bytes;
    bytes.reserve(length);
    for (qsizetype i = 0; i < length; ++i) {
        // A backslash that is the last byte of the body has nothing to escape and is kept as it
        // is.
        if (body[i] != '\\' || i + 1 >= length) {
            bytes.append(body[i]);
            continue;
        }
        const char next = body[++i];
        switch (next) {
        case 'n': case 'N': bytes.append('\n'); break;
        case 'r': case 'R': bytes.append('\r'); break;
        case 't': case 'T': bytes.append('\t'); break;
        case 'b': case 'B': bytes.append('\b'); break;
        case 'f': case 'F': bytes.append('\f'); break;
        case '(': case ')': case '\\': bytes.append(next); break;
        case '\r':
            // A line end after a backslash continues the string.
            if (i + 1 < length && body[i + 1] == '\n') {
                ++i;
            }
            break;
        case '\n':
            break;
        default:
            // An octal escape takes one to three digits and stops early at another byte: \101
            // gives 65, the letter A, and \400 gives 256, of which the low byte 0 is kept.
            if (next >= '0' && next <= '7') {
                int value = next - '0';
                for (int digits = 1; digits < 3 && i + 1 < length && body[i + 1] >= '0' && body[i + 1] <= '7'; ++digits) {
                    value = value * 8 + (body[++i] - '0');
                }
                bytes.append(static_cast<char>(value & 0xFF));
            } else {
                // An unknown escape keeps its backslash, so \q stays two bytes.
                bytes.append('\\');
                bytes.append(next);
            }
            break;
        }
    }
    return bytes;
}

}  // namespace

// --- Attribute codes ---

UINT CPdfGraphicsParse::GetColorCode(uint32_t colour)
{
    // The colour holds red in its lowest byte, then green, then blue, as SetColour packs it. The
    // code follows from which components are equal and how they are ordered; the tests for equal
    // components come first, so the later ones deal with three different values.
    const int r = static_cast<int>(colour & 0xFF);
    const int g = static_cast<int>((colour >> 8) & 0xFF);
    const int b = static_cast<int>((colour >> 16) & 0xFF);
    if (r == g && g == b) {
        return r <= 64 ? 1 : r <= 128 ? 16 : r <= 192 ? 15 : 8;
    }
    if (r == g) {
        return b < r ? 5 : 4;
    }
    if (r == b) {
        if (r > g) {
            return 6;
        }
        return r <= 64 ? 3 : 12;
    }
    if (g == b) {
        return r > g ? 2 : 7;
    }
    // With 200, 100, 50 red is above 192 and blue below 64, which gives 11; with 200, 100, 80 the
    // same order gives 10.
    if (r > g && g > b) {
        return (r > 192 && b < 64) ? 11 : 10;
    }
    if (r > b && b > g) {
        return 9;
    }
    if (b > r && r > g) {
        return 14;
    }
    if (b > g && g > r) {
        return 13;
    }
    // What is left here has green as its largest component, with red and blue in either order.
    return 12;
}

// Picks the pen type from the number of dash entries first and their lengths in millimetres
// second. Two entries 5 and 1 give 2, since 5 is more than twice 1, while 5 and 3 give 3. An empty
// dash, an odd number of entries or more than ten give 1, the same code as a solid line.
UINT CPdfGraphicsParse::GetPenTypeCode(const std::vector<double>& d)
{
    switch (d.size()) {
    case 2:
        if (d[0] <= 1.25) {
            return 7;
        }
        return d[0] > 2 * d[1] ? 2 : 3;
    case 4:
        if (d[2] > 1.0) {
            return 8;
        }
        return d[0] <= 6.0 ? 10 : 4;
    case 6:
        // The test for two equal long dashes has to come before the one on d[2]: 10 1 10 1 1 1
        // gives 11 here, but would give 9 below because its third entry is above 1.
        if (d[0] == d[2] && d[0] > d[4]) {
            return 11;
        }
        if (d[2] > 1.0) {
            return 9;
        }
        return d[0] <= 6.0 ? 12 : 5;
    case 8:
        if ((d[0] == d[2] || d[4] == d[6]) && d[0] > d[4]) {
            return 13;
        }
        return d[0] <= 6.0 ? 14 : 6;
    case 10:
        return 15;
    default:
        return 1;
    }
}

UINT CPdfGraphicsParse::GetPenWidthCode(double w)
{
    // NaN is caught by name because its comparisons are false, which would carry it through the
    // loop to the widest code, 9.
    if (std::isnan(w) || w <= 0.15) {
        return 1;
    }
    static constexpr double kUpper[] = {0.21, 0.3, 0.42, 0.6, 0.85, 1.2, 1.7};
    for (UINT i = 0; i < 7; ++i) {
        // The bounds are inclusive and ascending, so the first hit is the right one: 0.25 passes
        // 0.21, stops at 0.3 with i = 1 and gives 3.
        if (w <= kUpper[i]) {
            return i + 2;
        }
    }
    return 9;
}

// --- Matrices ---

void CPdfGraphicsParse::ConcatMatrix(const Matrix& m, Matrix& n)
{
    // Computes m times n, so the result applies m first and the old n after it. The product is
    // built in a separate matrix because later terms still read the old values of n. With a shift
    // by 10 as m and a scale of 2 as n, the shift becomes 20.
    const Matrix r{m[0] * n[0] + m[1] * n[2],        m[0] * n[1] + m[1] * n[3],
                   m[2] * n[0] + m[3] * n[2],        m[2] * n[1] + m[3] * n[3],
                   m[4] * n[0] + m[5] * n[2] + n[4], m[4] * n[1] + m[5] * n[3] + n[5]};
    n = r;
}

CDPoint CPdfGraphicsParse::TransformPoint(const Matrix& m, const CDPoint& p)
{
    return CDPoint(m[0] * p.X() + m[2] * p.Y() + m[4], m[1] * p.X() + m[3] * p.Y() + m[5]);
}

bool CPdfGraphicsParse::DecomposeMatrix(const Matrix& m, Decomposed& result)
{
    // Splits a matrix into a horizontal scale, a vertical scale and an angle in degrees. The
    // quarter turns are matched by exact zeros so that they give exact angles: 0 2 -3 0 gives 2, 3
    // and 90. The horizontal scale comes out positive, and a mirrored matrix shows as a negative
    // vertical one. A matrix with other zeros among its first four numbers, such as a pure shear
    // or one that is all zero, is refused. The result may have been written even when false is
    // returned.
    const double a = m[0], b = m[1], c = m[2], d = m[3];
    if (a == 0 && b > 0 && c != 0 && d == 0) {
        result = {b, -c, 90};
    } else if (a == 0 && b < 0 && c != 0 && d == 0) {
        result = {-b, c, -90};
    } else if (a > 0 && b == 0 && c == 0 && d != 0) {
        result = {a, d, 0};
    } else if (a < 0 && b == 0 && c == 0 && d != 0) {
        result = {-a, -d, 180};
    } else if (a != 0 && b != 0 && c != 0 && d != 0) {
        // Dividing a by the cosine of the angle gives the length of the vector (a, b); a is not
        // zero here, so the cosine is not zero either.
        const double angle = std::atan2(b, a);
        result = {a / std::cos(angle), d / std::cos(angle), angle * 180.0 / kPi};
    } else {
        return false;
    }
    return std::isfinite(result.sx) && std::isfinite(result.sy) && std::isfinite(result.angle);
}

// --- Running a page ---

void CPdfGraphicsParse::RunPage(CPagoraert& converter, const PdfPageInput& input, const QByteArray& content)
{
    // Everything left by an earlier page is reset, so one object can run several pages. The
    // converter is only pointed to and must outlive the run.
    m_converter = &converter;
    m_input = input;
    if (m_input.scale <= 0) {
        m_input.scale = 1;
    }
    m_state = GraphicsState{};
    m_saved.clear();
    m_overflowSaves = 0;
    // With an all-zero text matrix ShowText finds no scale and draws nothing, so text has no
    // effect until BT or Tm sets a matrix. Td cannot bring it to life, since a shift times zero
    // stays zero.
    m_textMatrix = {0, 0, 0, 0, 0, 0};
    m_stop = false;
    m_activeForms.clear();
    m_formBytes = 0;
    ParseContents(content.constData(), content.size(), 0);
    m_saved.clear();
    m_saved.shrink_to_fit();
    m_operands.clear();
}

void CPdfGraphicsParse::ParseContents(const char* data, qsizetype size, int formDepth)
{
    Level level;
    // Marks how many saved states belong to the callers; Restore and the clean-up at the end do
    // not go below it.
    level.saveBase = m_saved.size();
    m_operands.clear();
    m_bracketDepth = 0;
    m_operandsOverflow = false;
    auto push = [this](Token token) {
        // Operands past the limit are dropped and the flag is set, which makes the next operator
        // be skipped as a whole instead of running on a cut list.
        if (m_operands.size() >= static_cast<size_t>(PdfLimits::kMaxContentOperands)) {
            m_operandsOverflow = true;
            return;
        }
        m_operands.push_back(std::move(token));
    };
    qsizetype i = 0;
    while (i < size && !m_stop) {
        const char c = data[i];
        if (IsWhite(c)) {
            ++i;
        } else if (c == '%') {
            while (i < size && data[i] != '\n' && data[i] != '\r') {
                ++i;
            }
        } else if (c == '(') {
            const qsizetype end = LiteralEnd(data, size, i);
            push({TokenKind::literal, 0, LiteralBytes(data + i + 1, end - i - 1)});
            // For a string that does not close, end equals size, so the rest of the content
            // becomes the string and the loop ends.
            i = end + 1;
        } else if (c == '<' && i + 1 < size && data[i + 1] == '<') {
            push({TokenKind::other, 0, {}});
            i += 2;
        } else if (c == '>' && i + 1 < size && data[i + 1] == '>') {
            i += 2;
        } else if (c == '<') {
            qsizetype end = i + 1;
            while (end < size && data[end] != '>') {
                ++end;
            }
            // Hexadecimal digits are kept as text without white space; DecodeString groups them
            // later, when the font's code length is known.
            Token token{TokenKind::hex, 0, {}};
            for (qsizetype j = i + 1; j < end; ++j) {
                if (!IsWhite(data[j])) {
                    token.bytes.append(data[j]);
                }
            }
            push(std::move(token));
            i = end + 1;
        } else if (c == '[' || c == '{') {
            // Braces count as brackets. An opening one beyond the depth limit is not counted but
            // marks the operands as overflowing.
            if (m_bracketDepth < PdfLimits::kMaxContentBracketDepth) {
                ++m_bracketDepth;
                push({TokenKind::arrayOpen, 0, {}});
            } else {
                m_operandsOverflow = true;
            }
            ++i;
        } else if (c == ']' || c == '}') {
            if (m_bracketDepth > 0) {
                --m_bracketDepth;
                push({TokenKind::arrayClose, 0, {}});
            }
            ++i;
        } else if (c == ')' || c == '>') {
            ++i;
        } else {
            // A name, a number or a keyword: regular bytes up to white space
            // or a delimiter (a name's own "/" starts it).
            qsizetype end = i + 1;
            while (end < size && !IsWhite(data[end]) && !IsDelimiter(data[end])) {
                ++end;
            }
            const QByteArray word(data + i, end - i);
            i = end;
            // The word keeps its slash, so fonts, forms and images are looked up in the resource
            // maps with the slash as part of the key.
            if (c == '/') {
                push({TokenKind::name, 0, word});
            } else if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.') {
                double value = 0;
                if (CPdfParse::TextToReal(word.constData(), value) && std::isfinite(value)) {
                    push({TokenKind::number, value, {}});
                } else {
                    // A malformed number still takes its place in the list. Were it dropped,
                    // LastNumbers would reach back to an earlier operand and the operator would
                    // run with shifted values.
                    push({TokenKind::badNumber, 0, {}});
                }
            } else if (word == "true" || word == "false" || word == "null") {
                push({TokenKind::other, 0, {}});
            } else if (m_bracketDepth > 0) {
                // Keywords inside arrays or dictionaries are operands.
                push({TokenKind::other, 0, word});
            } else if (word == "BI") {
                // An inline image: its dictionary up to ID, its data up to an
                // EI after white space. The image itself is not imported.
                qsizetype id = i;
                while (id + 1 < size && !(data[id] == 'I' && data[id + 1] == 'D' && IsWhite(data[id - 1]))) {
                    ++id;
                }
                // Skips the two letters of ID and the one white-space byte after them. That byte
                // also serves as the white space before EI when the image data is empty.
                qsizetype ei = id + 3;
                while (ei + 1 < size &&
                       !(IsWhite(data[ei - 1]) && data[ei] == 'E' && data[ei + 1] == 'I' &&
                         (ei + 2 >= size || IsWhite(data[ei + 2]) || IsDelimiter(data[ei + 2])))) {
                    ++ei;
                }
                // Without ID or EI there is no telling where operators begin again. As m_stop is a
                // member, a broken image inside a form ends the calling levels too.
                if (id + 1 >= size || ei + 1 >= size) {
                    m_stop = true;
                    break;
                }
                i = ei + 2;
                m_operands.clear();
                m_operandsOverflow = false;
            } else {
                if (!m_operandsOverflow) {
                    RunOperator(word, level, formDepth);
                }
                m_operands.clear();
                m_bracketDepth = 0;
                m_operandsOverflow = false;
            }
        }
    }
    m_operands.clear();
    // States this level saved and left unrestored are dropped, so the level
    // outside goes on with the state it had before the form.
    while (m_saved.size() > level.saveBase) {
        m_state = std::move(m_saved.back());
        m_saved.pop_back();
    }
}

// Takes the operands nearest the operator and ignores extra ones in front: with 9 1 2 on the list,
// a count of 2 gives 1 and 2. Too few operands or one that is not a number gives false, on which
// most operators do nothing. The values may be partly filled by then, so callers read them only
// after true.
bool CPdfGraphicsParse::LastNumbers(int count, double* values) const
{
    if (count <= 0 || m_operands.size() < static_cast<size_t>(count)) {
        return false;
    }
    const size_t first = m_operands.size() - static_cast<size_t>(count);
    for (int k = 0; k < count; ++k) {
        const Token& token = m_operands[first + static_cast<size_t>(k)];
        if (token.kind != TokenKind::number) {
            return false;
        }
        values[k] = token.number;
    }
    return true;
}

void CPdfGraphicsParse::RunOperator(const QByteArray& op, Level& level, int formDepth)
{
    double v[6];
    // The scanner passes words of at least one byte, so reading the first is valid.
    const char first = op.at(0);
    if (op == "q") {
        Save(level);
    } else if (op == "Q") {
        Restore(level);
    } else if (op == "cm") {
        if (LastNumbers(6, v)) {
            ConcatMatrix(Matrix{v[0], v[1], v[2], v[3], v[4], v[5]}, m_state.ctm);
        }
    } else if (op == "w") {
        if (LastNumbers(1, v)) {
            m_state.lineWidth = v[0] * kPointToMm;
        }
    } else if (op == "d") {
        // The dash operator reads the whole operand list itself, because its array has no fixed
        // length and LastNumbers takes plain numbers only.
        SetDash();
    } else if (op.size() == 1 && std::string_view("mlLcvyh").find(first) != std::string_view::npos) {
        BuildPath(first, level.path);
    } else if (op == "re") {
        BuildPath('r', level.path);
    } else if (op == "S" || op == "s" || op == "f" || op == "F" || op == "f*" || op == "B" || op == "B*" ||
               op == "b" || op == "b*") {
        // The codes tell PaintRun what to draw, so b* runs PaintPath with 26. The path is emptied
        // afterwards even when nothing could be drawn, as a painting operator ends it.
        static const std::pair<const char*, int> kCodes[] = {{"S", 19}, {"s", 20}, {"f", 21},  {"F", 21}, {"f*", 22},
                                                            {"B", 23}, {"B*", 24}, {"b", 25}, {"b*", 26}};
        for (const auto& [name, code] : kCodes) {
            if (op == name) {
                PaintPath(code, level.path);
            }
        }
        level.path.Clear();
        level.path.mode = 0;
    } else if (op == "W" || op == "W*") {
        // Clipping has no effect on the figures; the path waits for its
        // painting operator (normally n).
    } else if (op == "n") {
        level.path.Clear();
        level.path.mode = 0;
    } else if (op == "BT") {
        m_textMatrix = {1, 0, 0, 1, 0, 0};
    } else if (op == "Tc" || op == "Tw" || op == "Tz" || op == "TL" || op == "Tf" || op == "Tr" || op == "Ts") {
        SetTextState(op);
    } else if (op == "Td" || op == "TD" || op == "Tm" || op == "T*") {
        SetTextPosition(op, level);
    } else if (op == "Tj" || op == "TJ" || op == "'" || op == "\"") {
        ShowText(op, level);
    } else if (op == "g" || op == "G") {
        if (LastNumbers(1, v)) {
            // Stroke and fill operators set the same single colour, here and in the two branches
            // below. After 1 0 0 RG 0 0 1 rg both outlines and fills are blue.
            SetColour(v, 1);
        }
    } else if (op == "rg" || op == "RG") {
        if (LastNumbers(3, v)) {
            SetColour(v, 3);
        }
    } else if (op == "k" || op == "K") {
        if (LastNumbers(4, v)) {
            SetColour(v, 4);
        }
    } else if (op == "Do") {
        if (!m_operands.empty() && m_operands.back().kind == TokenKind::name) {
            DrawXObject(m_operands.back().bytes, formDepth);
        }
    }
    // Every other operator (line caps and joins, marked content, colour
    // spaces, shadings, type 3 glyph widths...) has no effect on the figures.
}

// --- Graphics state ---

void CPdfGraphicsParse::Save(Level& level)
{
    // Saves beyond the limit are only counted. Restore takes the counted ones off first, so later
    // Q operators still meet the q they belong to: with two saves over the limit, the next two Q
    // change nothing and the third restores a real state.
    if (m_overflowSaves > 0 || m_saved.size() >= static_cast<size_t>(PdfLimits::kMaxSavedStates)) {
        ++m_overflowSaves;
    } else {
        m_saved.push_back(m_state);
    }
    // The text position and the path belong to the level and not to the saved state, so the
    // matching Q does not bring them back.
    level.textPosition = CDPoint();
    level.path.Clear();
}

void CPdfGraphicsParse::Restore(const Level& level)
{
    if (m_overflowSaves > 0) {
        --m_overflowSaves;
        return;
    }
    // A form's Q never restores a state its caller saved.
    if (m_saved.size() <= level.saveBase) {
        return;
    }
    m_state = std::move(m_saved.back());
    m_saved.pop_back();
}

void CPdfGraphicsParse::SetColour(const double* v, int count)
{
    uint32_t r = 0, g = 0, b = 0;
    if (count == 1) {
        r = g = b = ComponentByte(v[0]);
    } else if (count == 3) {
        r = ComponentByte(v[0]);
        g = ComponentByte(v[1]);
        b = ComponentByte(v[2]);
    } else {
        // Black darkens the rest of each ink: 1 0 0 0.5 gives an ink sum of 1 for cyan and 0.5 for
        // the other two, hence red 0 and green and blue 127. The minimum keeps sums above 1 from
        // going below black.
        auto cmyk = [k = v[3]](double c) { return 1.0 - std::min(1.0, c * (1.0 - k) + k); };
        r = ComponentByte(cmyk(v[0]));
        g = ComponentByte(cmyk(v[1]));
        b = ComponentByte(cmyk(v[2]));
    }
    m_state.colour = r | (g << 8) | (b << 16);
}

void CPdfGraphicsParse::SetDash()
{
    // [ numbers ] phase d: the array's numbers in millimetres; an empty array
    // is a solid line.
    std::vector<double> dash;
    // Only the first array counts, and the phase after it is not used. A value in the array that
    // is not a number, or an array that does not close, leaves the old dash in force.
    bool inArray = false;
    bool closed = false;
    for (const Token& token : m_operands) {
        if (token.kind == TokenKind::arrayOpen && !inArray && !closed) {
            inArray = true;
        } else if (token.kind == TokenKind::arrayClose && inArray) {
            inArray = false;
            closed = true;
        } else if (inArray) {
            if (token.kind != TokenKind::number) {
                return;
            }
            dash.push_back(token.number * kPointToMm);
        }
    }
    if (closed) {
        m_state.dash = std::move(dash);
    }
}

void CPdfGraphicsParse::DrawXObject(const QByteArray& name, int formDepth)
{
    const QString key = QString::fromLatin1(name);
    const PdfPageResources& resources = m_input.resources;
    // Images are looked up before forms, so a name found in both maps draws the image.
    if (resources.images != nullptr) {
        CVrdPicture* picture = nullptr;
        if (resources.images->Lookup(key, picture) && picture != nullptr) {
            // AddPicture multiplies the current matrix by the picture's own, so the state is put
            // back afterwards.
            const GraphicsState saved = m_state;
            AddPicture(*picture);
            m_state = saved;
            return;
        }
    }
    if (resources.forms == nullptr) {
        return;
    }
    const PdfForm* form = resources.forms->PLookup(key);
    // A form may not draw itself, directly or through another form, and the nesting depth is
    // limited. Its size counts against the byte budget again for each drawing, which bounds forms
    // that draw others many times over. The budget is compared by subtraction so that the sum
    // cannot overflow.
    if (form == nullptr || form->content.isEmpty() || formDepth >= PdfLimits::kMaxFormNesting ||
        m_activeForms.contains(key) || form->content.size() > m_formBytesLimit - m_formBytes) {
        return;
    }
    m_formBytes += form->content.size();
    // A form is drawn in a saved state: its matrix and whatever its content
    // changes end with it. The operands and bracket depth of the caller are
    // kept aside while the form's content is scanned.
    const GraphicsState saved = m_state;
    const size_t savedDepth = m_saved.size();
    const size_t savedOverflow = m_overflowSaves;
    // The form's matrix goes in front of the current one, so its coordinates are first turned into
    // the caller's and then into those of the page.
    ConcatMatrix(form->matrix, m_state.ctm);
    std::vector<Token> operands = std::move(m_operands);
    const int bracketDepth = m_bracketDepth;
    m_activeForms.insert(key);
    ParseContents(form->content.constData(), form->content.size(), formDepth + 1);
    m_activeForms.remove(key);
    m_operands = std::move(operands);
    m_bracketDepth = bracketDepth;
    m_operandsOverflow = false;
    m_saved.resize(std::min(m_saved.size(), savedDepth));
    // Saves counted over the limit inside the form are forgotten here; otherwise they would
    // swallow Q operators of the caller.
    m_overflowSaves = savedOverflow;
    m_state = saved;
}

// --- Paths ---

CDPoint CPdfGraphicsParse::ToPage(double x, double y) const
{
    const CDPoint p = TransformPoint(m_state.ctm, CDPoint(x, y));
    return CDPoint(p.X() * kPointToMm, p.Y() * kPointToMm);
}

bool CPdfGraphicsParse::PathPointsLeft(const Path& path, int wanted) const
{
    return path.points.size() + static_cast<size_t>(wanted) <= static_cast<size_t>(PdfLimits::kMaxPathPoints);
}

void CPdfGraphicsParse::BuildPath(char op, Path& path)
{
    Decomposed decomposed;
    // The operator is refused as a whole when the matrix cannot be split or fewer than six points
    // are left. Six covers the largest addition, the five points of a rectangle or a new start
    // with three curve points, so the cases need no test of their own.
    if (!DecomposeMatrix(m_state.ctm, decomposed) || !PathPointsLeft(path, 6)) {
        return;
    }
    double v[6];
    // The points and their kinds grow together and share an index: 6 starts a run, 2 ends a
    // straight line and 4 is a point of a curve.
    auto add = [&path](const CDPoint& p, uint8_t kind) {
        path.points.push_back(p);
        path.kinds.push_back(kind);
    };
    // A switch between straight and curve runs starts a new run at the
    // current point; without one the operator does nothing.
    auto switchTo = [&](int mode) {
        // Mode 0 means that the path has no segment since the last m, so the start point already
        // there serves either kind of run. From A, a line to B and a curve C D E give the kinds 6
        // 2 6 4 4 4, with B stored twice: as the end of the line and as the start of the curve.
        if (path.mode == 0) {
            if (path.points.empty()) {
                return false;
            }
        } else if (path.mode != mode) {
            if (path.points.empty()) {
                return false;
            }
            add(path.points.back(), 6);
        }
        path.mode = mode;
        return true;
    };
    switch (op) {
    case 'm':
        if (LastNumbers(2, v)) {
            path.mode = 0;
            add(ToPage(v[0], v[1]), 6);
        }
        break;
    case 'l':
    case 'L':
        if (LastNumbers(2, v) && switchTo(1)) {
            add(ToPage(v[0], v[1]), 2);
        }
        break;
    case 'c':
        if (LastNumbers(6, v) && switchTo(2)) {
            add(ToPage(v[0], v[1]), 4);
            add(ToPage(v[2], v[3]), 4);
            add(ToPage(v[4], v[5]), 4);
        }
        break;
    case 'v':
        if (LastNumbers(4, v) && switchTo(2)) {
            // The first control point of v is the current point. After a switch to curves that is
            // the repeated start point, which has the same position.
            add(path.points.back(), 4);
            add(ToPage(v[0], v[1]), 4);
            add(ToPage(v[2], v[3]), 4);
        }
        break;
    case 'y':
        if (LastNumbers(4, v) && switchTo(2)) {
            add(ToPage(v[0], v[1]), 4);
            // In y the second control point falls on the end point, so the same point is stored
            // twice to keep three points per curve.
            add(ToPage(v[2], v[3]), 4);
            add(ToPage(v[2], v[3]), 4);
        }
        break;
    case 'h': {
        if (path.points.empty() || path.mode == 0) {
            break;
        }
        qsizetype start = 0;
        for (qsizetype k = static_cast<qsizetype>(path.kinds.size()) - 1; k >= 0; --k) {
            if (path.kinds[static_cast<size_t>(k)] == 6) {
                start = k;
                break;
            }
        }
        const CDPoint first = path.points[static_cast<size_t>(start)];
        // After a curve the closing line needs a run of its own. PaintPath judges a run by its
        // last point, so a line added straight to the curve would make the whole run count as
        // straight.
        if (path.mode == 2) {
            add(path.points.back(), 6);
        }
        add(first, 2);
        break;
    }
    case 'r':
        if (LastNumbers(4, v)) {
            // A rectangle needs no current point. Its first corner is stored again at the end, so
            // stroking draws the fourth side without a separate close.
            add(ToPage(v[0], v[1]), 6);
            add(ToPage(v[0] + v[2], v[1]), 2);
            add(ToPage(v[0] + v[2], v[1] + v[3]), 2);
            add(ToPage(v[0], v[1] + v[3]), 2);
            add(ToPage(v[0], v[1]), 2);
            path.mode = 1;
        }
        break;
    default:
        break;
    }
}

void CPdfGraphicsParse::PaintPath(int code, Path& path)
{
    // The path is split at each point that starts a run; a run's kind is
    // that of its last point (0 when it holds only its start).
    const size_t count = path.points.size();
    size_t start = 0;
    std::vector<CDPoint> run;
    for (size_t k = 0; k <= count; ++k) {
        // The end of the path closes the last run, and the test against start keeps a run's own
        // start point from splitting it. The kinds 6 2 2 6 4 4 4 give a straight run of three
        // points and a curve run of four; an empty path gives none.
        if (k == count || (k > start && path.kinds[k] == 6)) {
            if (k > start) {
                const uint8_t last = path.kinds[k - 1];
                const int runKind = last == 2 ? 1 : last == 4 ? 2 : 0;
                run.assign(path.points.begin() + static_cast<std::ptrdiff_t>(start),
                           path.points.begin() + static_cast<std::ptrdiff_t>(k));
                PaintRun(code, runKind, run);
            }
            start = k;
        }
    }
}

// Draws one run, straight for kind 1 and curved for kind 2; a lone start point has kind 0 and
// draws nothing. A straight run is closed by repeating its first point, but a curve gets a
// separate line back, as an extra point would upset its groups of three. Codes 21 and 22, 23 and
// 24, and 25 and 26 share their branches, so the two fill rules are drawn alike.
void CPdfGraphicsParse::PaintRun(int code, int runKind, const std::vector<CDPoint>& points)
{
    if (runKind == 0 || points.empty()) {
        return;
    }
    std::vector<CDPoint> closed = points;
    closed.push_back(points.front());
    const std::vector<CDPoint> back{points.back(), points.front()};
    switch (code) {
    case 19:
        runKind == 1 ? AddSlines(points) : AddSpline(points);
        break;
    case 20:
        if (runKind == 1) {
            AddSlines(closed);
        } else {
            AddSpline(points);
            AddSlines(back);
        }
        break;
    case 21:
    case 22:
        runKind == 1 ? AddLinePaint(points) : AddSplinePaint(points);
        break;
    case 23:
    case 24:
        if (runKind == 1) {
            AddSlines(points);
            AddLinePaint(points);
        } else {
            AddSpline(points);
            AddSplinePaint(points);
        }
        break;
    case 25:
    case 26:
        if (runKind == 1) {
            AddSlines(closed);
            AddLinePaint(closed);
        } else {
            AddSpline(points);
            AddSplinePaint(points);
            AddSlines(back);
        }
        break;
    default:
        break;
    }
}

// The counter belongs to the converter and is shared by the figures of different kinds, so their
// ids do not clash and follow the drawing order.
UINT CPdfGraphicsParse::NextId()
{
    UINT& next = m_converter->NextFigureId();
    return next++;
}

namespace {

CDPointArray ToArray(const std::vector<CDPoint>& points)
{
    CDPointArray array;
    array.SetSize(static_cast<qsizetype>(points.size()));
    for (size_t k = 0; k < points.size(); ++k) {
        array[static_cast<qsizetype>(k)] = points[k];
    }
    return array;
}

}  // namespace

void CPdfGraphicsParse::AddSlines(const std::vector<CDPoint>& points)
{
    if (points.size() < 2) {
        return;
    }
    const UINT colour = GetColorCode(m_state.colour);
    const UINT penType = GetPenTypeCode(m_state.dash);
    const UINT penWidth = GetPenWidthCode(m_state.lineWidth);
    CDCline polyline;
    polyline.SetDCline(ToArray(points));
    CDSlineArray lines;
    // The polyline is broken up and stored as single lines, each under its own id. With four
    // points that makes up to three figures, not one.
    if (!polyline.ElementSlines(lines)) {
        return;
    }
    for (qsizetype k = 0; k < lines.GetSize(); ++k) {
        CDSline& line = lines[k];
        line.SetLineAttribute(m_input.layer, colour, penType, penWidth, 0);
        line.ModifySize(CDPoint(0, 0), m_input.scale);
        m_converter->Slines().SetAt(NextId(), line);
    }
}

void CPdfGraphicsParse::AddSpline(const std::vector<CDPoint>& points)
{
    if (points.empty()) {
        return;
    }
    CDSpline spline;
    // The points go in as PaintPath cut them: the start, then two control points and an end point
    // per curve, so two joined curves make seven.
    spline.SetDSpline(ToArray(points), m_input.layer, GetColorCode(m_state.colour), GetPenTypeCode(m_state.dash),
                      GetPenWidthCode(m_state.lineWidth), 0);
    spline.ModifySize(CDPoint(0, 0), m_input.scale);
    m_converter->Splines().SetAt(NextId(), spline);
}

void CPdfGraphicsParse::StoreOutline(const CCompoundCurve& outline)
{
    // The outline is stored first because the paint refers to it by id. With 7 as the next id, the
    // outline becomes 7 and its paint 8.
    const UINT frameId = NextId();
    m_converter->Curves().SetAt(frameId, outline);
    CHatchPaint paint;
    paint.SetHatchingPaint(frameId, 0, CUIntArray(), m_input.layer, GetColorCode(m_state.colour), 0);
    m_converter->Paints().SetAt(NextId(), paint);
}

void CPdfGraphicsParse::AddLinePaint(std::vector<CDPoint> points)
{
    // A fill closes every subpath: a run that does not end on its first
    // point gets it before the count is tested.
    if (!points.empty() &&
        (points.back().X() != points.front().X() || points.back().Y() != points.front().Y())) {
        points.push_back(points.front());
    }
    // A closed triangle has four points, its first one repeated. A line from A to B becomes A B A,
    // encloses no area and is dropped.
    if (points.size() <= 3) {
        return;
    }
    CDCline polyline;
    polyline.SetDCline(ToArray(points), m_input.layer, GetColorCode(m_state.colour), GetPenTypeCode(m_state.dash),
                       GetPenWidthCode(m_state.lineWidth), 0);
    polyline.ModifySize(CDPoint(0, 0), m_input.scale);
    CCompoundCurve outline;
    outline.SetCompoundCurve(polyline, 0);
    StoreOutline(outline);
}

void CPdfGraphicsParse::AddSplinePaint(const std::vector<CDPoint>& points)
{
    if (points.empty()) {
        return;
    }
    CDSpline spline;
    // Unlike AddLinePaint, this adds no closing point: the run is passed on with its groups of
    // three intact.
    spline.SetDSpline(ToArray(points), m_input.layer, GetColorCode(m_state.colour), GetPenTypeCode(m_state.dash),
                      GetPenWidthCode(m_state.lineWidth), 0);
    spline.ModifySize(CDPoint(0, 0), m_input.scale);
    CCompoundCurve outline;
    outline.SetCompoundCurve(spline, 0);
    StoreOutline(outline);
}

// --- Texts ---

void CPdfGraphicsParse::SetTextState(const QByteArray& op)
{
    double v[2];
    TextState& text = m_state.text;
    Decomposed ctm;
    if (op == "Tc") {
        if (LastNumbers(1, v)) {
            text.charSpacing = v[0] * kPointToMm;
        }
    } else if (op == "Tz") {
        if (LastNumbers(1, v) && DecomposeMatrix(m_state.ctm, ctm)) {
            // The value stays a percentage, corrected by the ratio of the matrix's two scales: 100
            // under a matrix that scales by 2 across and 1 up gives 200.
            text.horizontalScale = v[0] * ctm.sx / ctm.sy;
        }
    } else if (op == "TL") {
        if (LastNumbers(1, v)) {
            text.leading = v[0] * kPointToMm;
        }
    } else if (op == "Tf") {
        const size_t n = m_operands.size();
        // The name must stand directly before the size. If it does not, or the matrix cannot be
        // split, the former font and size both stay.
        if (n >= 2 && m_operands[n - 2].kind == TokenKind::name && LastNumbers(1, v) &&
            DecomposeMatrix(m_state.ctm, ctm)) {
            text.fontName = QString::fromLatin1(m_operands[n - 2].bytes);
            // The size takes in the vertical scale of the current matrix here, so ShowText
            // multiplies only by that of the text matrix.
            text.fontSize = std::fabs(ctm.sy) * v[0] * kPointToMm;
        }
    }
}

void CPdfGraphicsParse::SetTextPosition(const QByteArray& op, Level& level)
{
    double v[6];
    Matrix& tm = m_textMatrix;
    if (op == "Td" || op == "TD") {
        if (!LastNumbers(2, v)) {
            return;
        }
        if (op == "TD") {
            // Leading is kept in millimetres and positive downwards: 0 -12 TD stores 12 points,
            // and a later T* turns them back and moves down by 12.
            m_state.text.leading = -v[1] * kPointToMm;
        }
        // The shift goes in front of the text matrix, so it is measured along the text's own axes:
        // under a scale of 2, 10 0 Td moves by 20. Showing text does not advance this matrix, so
        // shifts count from the start of the line.
        ConcatMatrix(Matrix{1, 0, 0, 1, v[0], v[1]}, tm);
    } else if (op == "Tm") {
        if (!LastNumbers(6, v)) {
            return;
        }
        tm = {v[0], v[1], v[2], v[3], v[4], v[5]};
    } else {
        ConcatMatrix(Matrix{1, 0, 0, 1, 0, -(m_state.text.leading / kPointToMm)}, tm);
    }
    // The position is in user space; the current matrix is applied only when the text is placed.
    level.textPosition = CDPoint(tm[4], tm[5]);
}

QString CPdfGraphicsParse::DecodeString(const Token& token) const
{
    const CPdfCMap* cmap = nullptr;
    if (m_input.resources.cmaps != nullptr) {
        CPdfCMap* found = nullptr;
        if (m_input.resources.cmaps->Lookup(m_state.text.fontName, found)) {
            cmap = found;
        }
    }
    const UINT bytesPerCode = cmap != nullptr ? cmap->GetCidCodeByte() : 0;
    if (token.kind == TokenKind::literal) {
        if (cmap != nullptr && bytesPerCode > 0) {
            QString text;
            bool found = true;
            const QByteArray& bytes = token.bytes;
            // The map is keyed by the code's bytes in upper-case hexadecimal: with two bytes per
            // code, 30 and 42 are looked up as "3042". One code not found discards what was
            // decoded so far, and the whole string is then read as code page 932.
            for (qsizetype k = 0; k < bytes.size() && found; k += bytesPerCode) {
                QString part;
                found = cmap->GetUnicodeChar(QString::fromLatin1(bytes.mid(k, bytesPerCode).toHex().toUpper()), part);
                text += part;
            }
            if (found) {
                return text;
            }
        }
        QByteArray bytes = token.bytes;
        // The code page text ends at its first zero byte; whatever follows is not shown.
        const qsizetype nul = bytes.indexOf('\0');
        if (nul >= 0) {
            bytes.truncate(nul);
        }
        return Codepage::FromCp932(bytes);
    }
    // A hexadecimal string: its digits in groups of 2 per byte of a code.
    const QByteArray& digits = token.bytes;
    if (cmap != nullptr) {
        // With one byte per code, 414243 is looked up as 41, 42 and 43. When the map gives no code
        // length, four digits are taken at a time. The last group may be shorter.
        const qsizetype group = bytesPerCode > 0 ? 2 * static_cast<qsizetype>(bytesPerCode) : 4;
        QString text;
        for (qsizetype k = 0; k < digits.size(); k += group) {
            const QByteArray code = digits.mid(k, group).toUpper();
            QString part;
            if (cmap->GetUnicodeChar(QString::fromLatin1(code), part)) {
                // Here a miss affects only its own code: the map's code type decides how the
                // digits are read directly, and with a type other than 1 or 2 the code is left
                // out.
                text += part;
            } else if (cmap->GetCodeType() == 1) {
                CPdfParse::DecodeHexString(code, part);
                text += part;
            } else if (cmap->GetCodeType() == 2) {
                CPdfParse::DecodeHexUnicodeString(code, part);
                text += part;
            }
        }
        return text;
    }
    QString text;
    CPdfParse::DecodeHexUnicodeString(digits, text);
    return text;
}

void CPdfGraphicsParse::ShowText(const QByteArray& op, Level& level)
{
    Matrix& tm = m_textMatrix;
    TextState& text = m_state.text;
    double v[2];
    // The strings of the operator and, for TJ, the spacing numbers between
    // them.
    std::vector<const Token*> strings;
    if (op == "TJ") {
        for (const Token& token : m_operands) {
            if (token.kind == TokenKind::literal || token.kind == TokenKind::hex || token.kind == TokenKind::number) {
                // The pointers lead into m_operands, so that list must not change until the last
                // string has been placed.
                strings.push_back(&token);
            }
        }
    } else {
        if (m_operands.empty() || (m_operands.back().kind != TokenKind::literal &&
                                   m_operands.back().kind != TokenKind::hex)) {
            return;
        }
        strings.push_back(&m_operands.back());
        if (op == "\"") {
            if (m_operands.size() < 3 || m_operands[m_operands.size() - 2].kind != TokenKind::number) {
                return;
            }
            // The number just before the string is the character spacing. The operand in front of
            // it has to be present but is not used.
            text.charSpacing = m_operands[m_operands.size() - 2].number * kPointToMm;
        }
        if (op != "Tj") {
            // The two quote operators move to the next line before they show their string, just as
            // T* does.
            ConcatMatrix(Matrix{1, 0, 0, 1, 0, -(text.leading / kPointToMm)}, tm);
            level.textPosition = CDPoint(tm[4], tm[5]);
        }
    }
    (void)v;
    Decomposed textScale;
    if (!DecomposeMatrix(tm, textScale)) {
        return;
    }
    Matrix placed = m_state.ctm;
    // The text's angle on the page comes from both matrices together. If their product cannot be
    // split, the text is placed level.
    ConcatMatrix(tm, placed);
    Decomposed turned;
    const double angle = DecomposeMatrix(placed, turned) ? turned.angle : 0.0;
    const double height = std::fabs(textScale.sy) * text.fontSize;
    // The ratio is a percentage of the height: equal scales in the text matrix and a horizontal
    // scale of 100 give 100.
    const double widthRatio = std::fabs(textScale.sx / textScale.sy) * text.horizontalScale;
    // Only the text matrix's angle is used here, because the position is moved in user space and
    // turned by the current matrix afterwards.
    const double theta = textScale.angle * kPi / 180.0;

    CDPoint position = level.textPosition;
    auto place = [&](const QString& shown) {
        const CDPoint p = TransformPoint(m_state.ctm, position);
        AddJChar(shown, CDPoint(p.X() * kPointToMm, p.Y() * kPointToMm), widthRatio, angle, height);
    };
    if (op != "TJ") {
        place(DecodeString(*strings.front()));
        return;
    }
    // TJ: a spacing number over 1000 thousandths of the font size starts a
    // new text, placed from an estimate of half a font size per character.
    QString fragment;
    double estimate = 0;
    bool breakDue = false;
    double pendingOffset = 0;
    bool any = false;
    for (const Token* token : strings) {
        if (token->kind == TokenKind::number) {
            // For (AB) -2000 (CD) at a height of 10 points and a ratio of 100, AB is estimated at
            // 1 font size and the number adds 2, so CD starts 30 points further on. A second -2000
            // would add only 20, since the estimate is used up by the first. Smaller numbers are
            // ignored and their strings joined; a number before the first string has no effect.
            if (std::fabs(token->number) > 1000 && (any || breakDue)) {
                pendingOffset += (height / kPointToMm) * (estimate - token->number / 1000.0) * (widthRatio / 100.0);
                estimate = 0;
                breakDue = true;
            }
            continue;
        }
        // The finished fragment is placed at the old position before the position moves; the next
        // string then starts the new fragment.
        if (breakDue && any) {
            place(fragment);
            position = CDPoint(position.X() + pendingOffset * std::cos(theta),
                               position.Y() + pendingOffset * std::sin(theta));
            fragment.clear();
            pendingOffset = 0;
        }
        breakDue = false;
        fragment += DecodeString(*token);
        any = true;
        estimate = 0.5 * static_cast<double>(fragment.size());
    }
    if (any) {
        place(fragment);
    }
}

void CPdfGraphicsParse::AddJChar(const QString& shown, const CDPoint& point, double widthRatio, double angle,
                                 double height)
{
    // Font 1 stands in when the page has no code for the current font name.
    UINT font = 1;
    if (m_input.resources.fontCodes != nullptr) {
        UINT code = 0;
        if (m_input.resources.fontCodes->Lookup(m_state.text.fontName, code)) {
            font = code;
        }
    }
    CJChar text;
    text.SetCharEmpty();
    // The width is passed as a length: a ratio of 80 at a height of 4 gives 3.2.
    text.SetChar(shown, point, height, widthRatio / 100.0 * height, m_state.text.charSpacing, 0, angle, 0, 1, 1,
                 FALSE, FALSE, FALSE, m_input.layer, GetColorCode(m_state.colour), font, 0, 128, FALSE);
    text.ModifySize(CDPoint(0, 0), m_input.scale, TRUE);
    m_converter->JChars().SetAt(NextId(), text);
}

// --- Pictures ---

void CPdfGraphicsParse::AddPicture(const CVrdPicture& source)
{
    double pageW = m_input.mediaBox[2] - m_input.mediaBox[0];
    double pageH = m_input.mediaBox[3] - m_input.mediaBox[1];
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(pageW > 0) || !(pageH > 0)) {
        return;
    }
    // A quarter turn of the page swaps its sides, and the positions below are measured on the
    // turned page.
    if (m_input.rotate == 90 || m_input.rotate == 270) {
        std::swap(pageW, pageH);
    }
    Decomposed before;
    if (!DecomposeMatrix(m_state.ctm, before)) {
        return;
    }
    // The corner is taken before the matrix is changed below, since that step also moves the
    // matrix's origin to the image's top edge.
    const double ox = kPointToMm * m_state.ctm[4];
    const double oy = kPointToMm * m_state.ctm[5];
    const double w = static_cast<double>(source.GetWidth());
    const double h = static_cast<double>(source.GetHeight());
    if (w == 0 || h == 0) {
        return;
    }
    auto picture = std::make_unique<CVrdPicture>(source);
    picture->ChangeLayerCode(m_input.layer);
    // Goes from pixels, counted from the top left, to the unit square in which PDF draws an image.
    // Under 200 0 0 100 a picture of 400 by 50 pixels gets the scales 0.5 and -2, in points per
    // pixel.
    ConcatMatrix(Matrix{1 / w, 0, 0, -1 / h, 0, 1}, m_state.ctm);
    Decomposed after;
    if (!DecomposeMatrix(m_state.ctm, after)) {
        return;
    }
    const double wp = w * kPointToMm * after.sx;
    const double hp = h * kPointToMm * after.sy;
    bool upright = false;
    double sy = after.sy;
    // Because of that step an upright image has a negative vertical scale, and a positive one
    // means that it is mirrored. The mirrored one has its pixels flipped, so the scale passed on
    // is positive in both cases.
    if (sy < 0) {
        upright = true;
        sy = -sy;
    } else {
        picture->FlipImageVertically();
    }
    // A tolerance is needed because slightly uneven matrices get their angle from atan2 and may
    // miss 90 or 180 by a rounding error.
    auto near = [](double a, double b) { return std::fabs(a - b) < 0.0001; };
    double px = ox;
    double py = oy;
    if (near(after.angle, 90)) {
        px = oy;
        // The page height is combined with lengths in millimetres, so the media box must be in
        // millimetres too. The height hp keeps the sign of after.sy and is negative for an upright
        // image, which is why ox - hp further down adds to ox.
        py = upright ? pageH - ox : pageH - (ox + hp);
    } else if (near(after.angle, 180)) {
        px = pageW - (ox + wp);
        py = upright ? pageH - oy : pageH - (oy + hp);
    } else if (near(after.angle, -90)) {
        px = pageW - (oy + wp);
        py = upright ? ox - hp : ox;
    }
    const DeviceFacts facts = PdfImageDecode::DesktopFacts();
    // The scales are in points per pixel; dpi over 72 turns points into device dots, so 0.5 at 96
    // dpi becomes about 0.67.
    picture->SetImagePos(CDPoint(px, py), facts.dpiX / 72.0 * after.sx, facts.dpiY / 72.0 * sy, 0);
    CVrdPicture* old = nullptr;
    const UINT id = NextId();
    if (m_converter->Pictures().Lookup(id, old)) {
        // The map holds plain pointers that it is given to own. A picture already under this id is
        // deleted before its pointer is overwritten, and release hands the new one over; on the
        // early returns above, the unique_ptr frees the copy.
        delete old;
    }
    m_converter->Pictures().SetAt(id, picture.release());
}
