/*
 * Unpacks one zlib stream in memory, a chunk of input at a time, into a byte array that doubles
 * whenever it fills. Two counters, bytes consumed and bytes produced, carry the progress; the
 * pointers given to zlib are rebuilt from them on each round, because growing the array can move
 * its storage. The loop ends on the stream's end, a lack of input, refused data or the limit, and
 * the outcome decides whether the output is trimmed or emptied.
 */
#include "pdf/reader/PdfInflate.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace PdfInflate {

namespace {

// Output grows in steps of at least this size, doubling up to the limit.
constexpr qsizetype kFirstStep = 64 * 1024;

// zlib counts in uInt; feed at most this many bytes a call.
constexpr qsizetype kMaxChunk = std::numeric_limits<uInt>::max() / 2;

}  // namespace

Result Inflate(const char* data, qsizetype size, QByteArray& output, qsizetype limit)
{
    output.clear();
    if (data == nullptr || size <= 0 || limit <= 0) {
        return Result::Truncated;
    }
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        return Result::Corrupt;
    }
    qsizetype consumed = 0;
    qsizetype produced = 0;
    // The first guess is four times the input: 100,000 bytes start with 400,000, while 10,000
    // bytes start with the 65,536 minimum.
    output.resize(std::min(limit, std::max(kFirstStep, size * 4)));
    Result result = Result::Truncated;
    while (true) {
        if (produced == output.size()) {
            // Output that exactly fills the limit may still be complete, as zlib may not have
            // reported the stream's end yet. A one-byte side buffer settles it: the end without a
            // byte written is Complete, a byte written is TooLarge.
            if (output.size() >= limit) {
                // Full at the limit: one more byte would pass it.
                char probe = 0;
                stream.next_out = reinterpret_cast<Bytef*>(&probe);
                stream.avail_out = 1;
                const qsizetype inChunk = std::min(size - consumed, kMaxChunk);
                stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data + consumed));
                stream.avail_in = static_cast<uInt>(inChunk);
                const int code = inflate(&stream, Z_NO_FLUSH);
                if (code == Z_STREAM_END && stream.avail_out == 1) {
                    result = Result::Complete;
                } else if (stream.avail_out == 0) {
                    result = Result::TooLarge;
                } else if (code == Z_BUF_ERROR || (code == Z_OK && inChunk == 0)) {
                    result = Result::Truncated;
                } else if (code == Z_OK) {
                    result = Result::Truncated;
                } else {
                    result = Result::Corrupt;
                }
                break;
            }
            output.resize(std::min(limit, output.size() * 2));
        }
        const qsizetype inChunk = std::min(size - consumed, kMaxChunk);
        const qsizetype outChunk = std::min(output.size() - produced, kMaxChunk);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data + consumed));
        stream.avail_in = static_cast<uInt>(inChunk);
        stream.next_out = reinterpret_cast<Bytef*>(output.data() + produced);
        stream.avail_out = static_cast<uInt>(outChunk);
        const int code = inflate(&stream, Z_NO_FLUSH);
        consumed += inChunk - static_cast<qsizetype>(stream.avail_in);
        produced += outChunk - static_cast<qsizetype>(stream.avail_out);
        if (code == Z_STREAM_END) {
            result = Result::Complete;
            break;
        }
        // Room left in the output means that zlib wants more input. If the whole input is used,
        // the stream was cut short; otherwise the next chunk follows.
        if (code == Z_BUF_ERROR || (code == Z_OK && stream.avail_out != 0)) {
            if (consumed == size) {
                result = Result::Truncated;   // no more input
                break;
            }
            if (code == Z_BUF_ERROR) {
                result = Result::Corrupt;
                break;
            }
            continue;
        }
        if (code != Z_OK) {
            result = Result::Corrupt;
            break;
        }
    }
    inflateEnd(&stream);
    // A truncated stream keeps its decoded prefix, trimmed to the bytes really written.
    if (result == Result::TooLarge || result == Result::Corrupt) {
        output.clear();
    } else {
        output.resize(produced);
    }
    return result;
}

}  // namespace PdfInflate
