#include "platform/Codepage.h"

#include <QtEndian>

#include <iconv.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr const char* kCp932 = "CP932";
constexpr const char* kUtf16 = "UTF-16LE";
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// One iconv descriptor, closed with its owner. A descriptor keeps shift
// state, so it is never shared between threads.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (IsValid()) {
            iconv_close(m_cd);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool IsValid() const { return m_cd != kNoConverter; }
    iconv_t Get() const { return m_cd; }

private:
    iconv_t m_cd;
};

// The code page 932 descriptors are opened once per thread: files of the
// other programs hold thousands of short strings.
Converter& Cp932Encoder()
{
    thread_local Converter converter(kCp932, kUtf16);
    return converter;
}

Converter& Cp932Decoder()
{
    thread_local Converter converter(kUtf16, kCp932);
    return converter;
}

bool IsAscii(const char* data, qsizetype size)
{
    for (qsizetype i = 0; i < size; ++i) {
        if (static_cast<unsigned char>(data[i]) >= 0x80) {
            return false;
        }
    }
    return true;
}

bool IsAscii(const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80) {
            return false;
        }
    }
    return true;
}

// Runs iconv over the whole input; each sequence the target cannot hold, or
// the source does not define, becomes `replacement`. `skipBad` says how many
// input bytes an undecodable sequence at `at` takes.
template <class SkipBad>
std::vector<char> Convert(iconv_t cd, const char* data, size_t size, const char* replacement,
                          size_t replacementSize, SkipBad skipBad)
{
    std::vector<char> out(size * 2 + 16);
    size_t used = 0;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(data);
    size_t inLeft = size;
    while (inLeft > 0) {
        char* outPtr = out.data() + used;
        size_t outLeft = out.size() - used;
        const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        used = out.size() - outLeft;
        if (result != static_cast<size_t>(-1)) {
            break;
        }
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        // EILSEQ (not mappable) or EINVAL (cut off at the end).
        if (out.size() - used < replacementSize) {
            out.resize(out.size() * 2);
        }
        std::memcpy(out.data() + used, replacement, replacementSize);
        used += replacementSize;
        const size_t skip = std::min(inLeft, skipBad(reinterpret_cast<const unsigned char*>(in), inLeft));
        in += skip;
        inLeft -= skip;
    }
    // Flush any shift state (none for these encodings, but iconv asks for it).
    for (;;) {
        char* outPtr = out.data() + used;
        size_t outLeft = out.size() - used;
        if (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != static_cast<size_t>(-1) || errno != E2BIG) {
            used = out.size() - outLeft;
            break;
        }
        out.resize(out.size() * 2);
    }
    out.resize(used);
    return out;
}

// UTF-16LE input: a surrogate pair is one character.
size_t SkipUtf16(const unsigned char* at, size_t left)
{
    if (left >= 4) {
        const char16_t first = static_cast<char16_t>(at[0] | (at[1] << 8));
        const char16_t second = static_cast<char16_t>(at[2] | (at[3] << 8));
        if (QChar::isHighSurrogate(first) && QChar::isLowSurrogate(second)) {
            return 4;
        }
    }
    return 2;
}

// Multi-byte input: a lead byte of code page 932 with a valid trail byte is
// one undefined character; anything else is one bad byte.
size_t SkipMultiByte(const unsigned char* at, size_t left)
{
    const unsigned char lead = at[0];
    const bool isLead = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
    if (isLead && left >= 2) {
        const unsigned char trail = at[1];
        if (trail >= 0x40 && trail <= 0xFC && trail != 0x7F) {
            return 2;
        }
    }
    return 1;
}

QByteArray EncodeWith(iconv_t cd, const QString& text)
{
    QByteArray utf16(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        qToLittleEndian(static_cast<quint16>(text.at(i).unicode()), utf16.data() + i * 2);
    }
    const std::vector<char> bytes =
        Convert(cd, utf16.constData(), static_cast<size_t>(utf16.size()), "?", 1, SkipUtf16);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString DecodeWith(iconv_t cd, const char* data, qsizetype size)
{
    static const char kQuestionMark[2] = {'?', '\0'};
    const std::vector<char> units =
        Convert(cd, data, static_cast<size_t>(size), kQuestionMark, 2, SkipMultiByte);
    QString text(static_cast<qsizetype>(units.size() / 2), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        text[i] = QChar(qFromLittleEndian<quint16>(units.data() + i * 2));
    }
    return text;
}

// One bit per UTF-16 code unit: set when code page 932 takes two bytes for it.
std::vector<bool> BuildFullWidthTable()
{
    std::vector<bool> table(0x10000, false);
    Converter encoder(kCp932, kUtf16);
    if (!encoder.IsValid()) {
        return table;
    }
    for (char32_t unit = 0x80; unit < 0x10000; ++unit) {
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            continue;
        }
        char in[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
        char out[8];
        char* inPtr = in;
        char* outPtr = out;
        size_t inLeft = 2;
        size_t outLeft = sizeof out;
        iconv(encoder.Get(), nullptr, nullptr, nullptr, nullptr);
        if (iconv(encoder.Get(), &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1)) {
            table[unit] = sizeof out - outLeft == 2;
        }
    }
    return table;
}

}  // namespace

namespace Codepage {

QByteArray ToCp932(const QString& text)
{
    if (IsAscii(text)) {
        return text.toLatin1();
    }
    return EncodeWith(Cp932Encoder().Get(), text);
}

QString FromCp932(const QByteArray& bytes)
{
    return FromCp932(bytes.constData(), bytes.size());
}

QString FromCp932(const char* data, qsizetype size)
{
    if (size <= 0) {
        return {};
    }
    if (IsAscii(data, size)) {
        return QString::fromLatin1(data, size);
    }
    return DecodeWith(Cp932Decoder().Get(), data, size);
}

QByteArray Encode(const QString& text, const char* iconvName)
{
    if (!IsKnownEncoding(iconvName)) {
        return ToCp932(text);
    }
    Converter encoder(iconvName, kUtf16);
    return EncodeWith(encoder.Get(), text);
}

QString Decode(const QByteArray& bytes, const char* iconvName)
{
    if (!IsKnownEncoding(iconvName)) {
        return FromCp932(bytes);
    }
    Converter decoder(kUtf16, iconvName);
    return DecodeWith(decoder.Get(), bytes.constData(), bytes.size());
}

bool IsKnownEncoding(const char* iconvName)
{
    if (!iconvName || !*iconvName) {
        return false;
    }
    const Converter probe(kUtf16, iconvName);
    return probe.IsValid();
}

bool IsFullWidth(QChar c)
{
    static const std::vector<bool> table = BuildFullWidthTable();
    return table[c.unicode()];
}

qsizetype Cp932Length(const QString& text)
{
    qsizetype length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A character outside the basic plane has no code page 932 form and
        // is written as one '?'.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            length += 1;
            continue;
        }
        length += IsFullWidth(c) ? 2 : 1;
    }
    return length;
}

}  // namespace Codepage
