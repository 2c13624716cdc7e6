#pragma once
// The DXF group-code stream: one current group (code, value kind, value text,
// the byte position of its code line) over a byte stream the caller opened and
// still owns. Every DXF record reads and writes itself through this object.
// Lines end in CR LF or LF on reading and CR LF on writing; numbers use '.'
// whatever the locale; text is decoded with the drawing's code page and
// always written as code page 932.

#include "platform/CObject.h"
#include "platform/WinTypes.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

class QIODevice;

class CDxfFile : public CObject {
    VRD_DECLARE_DYNAMIC(CDxfFile)
public:
    // Kind of a group's value, chosen by the group code (ClassifyGroupCode).
    enum class ValueKind { Unknown, Application, String, Real, Int16, Int32, Int64, Binary, Comment };

    // A value line longer than this is treated as the end of the readable file:
    // real DXF lines stay under a few hundred bytes, so a longer one is damage,
    // and the limit keeps one line from claiming unbounded memory.
    static constexpr qsizetype kMaxLineBytes = 1 << 20;

    explicit CDxfFile(QIODevice* stream);
    // A stream without a device whose written groups are only collected, for
    // records formatted apart (on other threads) and then handed in order to
    // the file's own stream with WriteFormatted.
    struct Collecting {};
    explicit CDxfFile(Collecting);
    CDxfFile(const CDxfFile&) = delete;
    CDxfFile& operator=(const CDxfFile&) = delete;

    // --- Reading and writing groups ---
    // Reads the next two lines as the current group; 0 at the end of the file.
    BOOL ReadGroup();
    // Writes the current group; a failing device raises CFileException. A
    // value holding CR or LF is refused: 0, nothing written.
    BOOL WriteGroup();
    // From now on written groups collect in memory and reach the device in
    // large pieces, by FlushWrites or when the collection grows large. A whole
    // file written this way must end with FlushWrites: what it still holds is
    // otherwise never written.
    void BeginBufferedWrites() { m_bufferWrites = true; }
    // Writes what the buffered groups hold; a failing device raises
    // CFileException, as WriteGroup does.
    BOOL FlushWrites();
    // The bytes a collecting stream holds, and their removal (the room they
    // took stays for the next groups).
    const std::string& CollectedWrites() const { return m_writeLine; }
    void ClearWrites() { m_writeLine.clear(); }
    // Writes groups formatted by a collecting stream after everything written
    // so far; a failing device raises CFileException, as WriteGroup does.
    BOOL WriteFormatted(std::string_view bytes);
    // Moves to a byte position from the beginning of the file; the next
    // ReadGroup reads the group that starts there. The current group stays.
    BOOL SeekToPosition(quint64 position);
    // True when the stream begins with the binary DXF sentinel: such a file is
    // never read as text, every ReadGroup returns 0.
    bool IsBinaryDxf() const { return m_binary; }

    // --- The current group ---
    int GetGroupCode() const { return m_groupCode; }
    ValueKind GetValueKind() const { return m_valueKind; }
    quint64 GetGroupPosition() const { return m_groupPosition; }
    int GetLineCount() const { return m_lineCount; }
    // The value line as text, whatever the kind.
    const QString& GetValueText() const;
    // The value as text when the kind is string or comment, else empty: the
    // one way record readers take text.
    QString GetStringValue() const;
    // True when the kind is string or comment and the value equals the ASCII text.
    bool IsStringValue(const char* ascii) const;
    // The value's file bytes when the kind is string or comment, else empty;
    // valid until the current group changes. Lets readers match keywords
    // without making text of them.
    std::string_view GetStringBytes() const;
    BOOL GetIntValue(LONG& value) const;
    BOOL GetRealValue(double& value) const;

    // --- Preparing a group for writing ---
    void SetGroupCode(int code) { m_groupCode = code; }
    void ClassifyGroupCode();
    void SetValueText(const QString& text);
    // Code, classification and text in one step.
    void SetStringValue(int code, const QString& text);
    void SetIntValue(int code, LONG value);
    void SetRealValue(int code, double value);
    // Prepare and write in one step; 0 when the group could not be written.
    BOOL WriteString(int code, const QString& text);
    BOOL WriteInt(int code, LONG value);
    BOOL WriteReal(int code, double value);

    // --- Text encoding of the file being read ---
    // iconv name of the encoding of value lines ("CP932" until changed).
    void SetTextEncoding(const QByteArray& iconvName) { m_encoding = iconvName; m_textValid = false; }
    const QByteArray& GetTextEncoding() const { return m_encoding; }

    // --- Messages ---
    // The last line of every read and write error message.
    static const QString kAbortText;
    // "読込エラー： <line> 行でエラーが発生しました." and the tail on a second line.
    void ReportReadError(const QString& tail) const;
    // Whether a read error message has been shown for this stream.
    bool HasShownReadError() const { return m_readErrorShown; }
    // While held (the file read on a thread that may show nothing), a read
    // error message is kept, not shown; ShowHeldMessage shows it then on
    // the caller's thread and lets messages be shown again.
    void HoldMessages() { m_holdMessages = true; }
    void ShowHeldMessage();
    void ReportWriteError() const;

    // Group codes and their kinds (exposed for tests and formatters).
    static ValueKind KindOfCode(int code);
    // The value text of a real in the file's fixed formats.
    static QByteArray FormatReal(double value);

private:
    bool NextLine(const char*& data, qsizetype& size);
    bool Fill();
    void EnsureBytes() const;

    QIODevice* m_stream = nullptr;   // borrowed
    int m_lineCount = 0;
    quint64 m_groupPosition = 0;
    ValueKind m_valueKind = ValueKind::Unknown;
    int m_groupCode = 0;

    // The value is held as file bytes or as text; the other form is made on demand.
    mutable std::string m_valueBytes;
    mutable bool m_bytesValid = true;
    mutable QString m_valueText;
    mutable bool m_textValid = true;
    QByteArray m_encoding = QByteArrayLiteral("CP932");

    // Read buffer: bytes [m_begin, m_end) of m_buffer are unread; m_buffer[0]
    // lies at m_bufferPosition in the file.
    std::vector<char> m_buffer;
    qsizetype m_begin = 0;
    qsizetype m_end = 0;
    quint64 m_bufferPosition = 0;
    bool m_atEnd = false;
    bool m_started = false;
    bool m_binary = false;
    mutable bool m_readErrorShown = false;
    bool m_holdMessages = false;
    mutable QString m_heldMessage;
    // Bytes of written groups not yet handed to the device (buffered writes),
    // else the one group being written.
    std::string m_writeLine;
    bool m_bufferWrites = false;
    bool m_collecting = false;
};
