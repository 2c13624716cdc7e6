#pragma once
// Binary archive, byte-compatible with the archive format of the native
// drawing files, parts files and clipboard data.
//
// An archive either loads or stores, on a QIODevice it does not own (a QFile,
// a QSaveFile or a QBuffer over a memory block). All primitives are
// little-endian. Strings, counts and object references use the framework's
// tagged forms; see the .cpp for the exact byte layouts.
//
// Every count or length read from the archive is checked against the bytes
// left before anything is allocated: a claim larger than the rest of the
// input raises CArchiveException::endOfFile.

#include "platform/CException.h"
#include "platform/CObject.h"
#include "platform/WinTypes.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

#include <cstdint>
#include <cstring>
#include <type_traits>

class QIODevice;

class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    CArchive(QIODevice* device, Mode mode);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return m_mode == load; }
    bool IsStoring() const { return m_mode == store; }

    // The file name shown in messages (the path of the file being read or written).
    void SetFileName(const QString& fileName) { m_fileName = fileName; }
    const QString& GetFileName() const { return m_fileName; }

    // --- Primitives (little-endian) ---
    CArchive& operator<<(std::int8_t v);
    CArchive& operator<<(std::uint8_t v);
    CArchive& operator<<(std::int16_t v);
    CArchive& operator<<(std::uint16_t v);
    CArchive& operator<<(std::int32_t v);
    CArchive& operator<<(std::uint32_t v);
    CArchive& operator<<(std::int64_t v);
    CArchive& operator<<(std::uint64_t v);
    CArchive& operator<<(float v);
    CArchive& operator<<(double v);
    CArchive& operator<<(bool v) = delete;   // BOOL is an int32: say which width you mean

    // Loading takes a value straight from the read buffer when it holds
    // enough bytes (inline: the element records are read a field at a time).
    CArchive& operator>>(std::int8_t& v) { return ReadValue(v); }
    CArchive& operator>>(std::uint8_t& v) { return ReadValue(v); }
    CArchive& operator>>(std::int16_t& v) { return ReadValue(v); }
    CArchive& operator>>(std::uint16_t& v) { return ReadValue(v); }
    CArchive& operator>>(std::int32_t& v) { return ReadValue(v); }
    CArchive& operator>>(std::uint32_t& v) { return ReadValue(v); }
    CArchive& operator>>(std::int64_t& v) { return ReadValue(v); }
    CArchive& operator>>(std::uint64_t& v) { return ReadValue(v); }
    CArchive& operator>>(float& v) { return ReadValue(v); }
    CArchive& operator>>(double& v) { return ReadValue(v); }

    // --- Strings ---
    // Stored as 0xFF, tag 0xFFFE, the length in characters (one byte below
    // 0xFF; else 0xFF and 16 bits below 0xFFFE; else 0xFF, 0xFFFF and 32 bits)
    // and UTF-16LE code units. Loading also accepts the untagged 8-bit form,
    // decoded as code page 932.
    CArchive& operator<<(const QString& s);
    CArchive& operator>>(QString& s);
    void WriteString(const QString& s) { *this << s; }
    QString ReadString();
    // Reads a string. When it equals `expected` the result is true and `s`
    // is left as it was (the comparison needs no string of its own);
    // otherwise the string is stored in `s` and the result is false.
    bool ReadStringUnlessEqual(const QString& expected, QString& s);

    // --- Raw bytes ---
    void Write(const void* data, qint64 size);
    // Reads exactly size bytes or throws endOfFile.
    void Read(void* data, qint64 size);
    // Reads up to size bytes; returns how many were read (0 at the end).
    qint64 ReadAvailable(void* data, qint64 size);

    // --- Counts of containers ---
    // 16 bits below 0xFFFF, else 0xFFFF followed by 32 bits.
    void WriteCount(quint64 count);
    quint64 ReadCount();
    // Reads a count and checks that count * minBytesPerItem bytes are left,
    // so a hostile count fails before anything is allocated.
    quint64 ReadCountChecked(quint64 minBytesPerItem);
    // Throws endOfFile unless at least `bytes` are left (sequential devices of
    // unknown size pass the check and fail when the bytes run out).
    void EnsureAvailable(quint64 bytes);
    // Bytes left to read, or -1 when the device cannot tell. The device's
    // size is learned once; it is asked again only when a claim exceeds it,
    // in case the device has grown since.
    qint64 BytesLeft() const;

    // --- Objects (class tags, schemas, back-references) ---
    // Null is the 16-bit 0; a class's first object 0xFFFF, schema, name
    // length and 8-bit name; later objects of that class 0x8000 | class index;
    // an object already written its index alone. Classes and objects share
    // one running index from 1; indexes of 0x7FFF or more use the 32-bit form.
    void WriteObject(const CObject* object);
    // Loads an object; it must be of a registered serializable class derived
    // from `expectedBase` (null accepts any CObject). Returns null for a
    // stored null. The caller owns a newly created object; a back-reference
    // returns the object loaded earlier.
    CObject* ReadObject(const CRuntimeClass* expectedBase);
    template <class T>
    T* ReadObjectOf() { return static_cast<T*>(ReadObject(RuntimeClassOf<T>())); }

    // Schema of the object being loaded, readable inside its Serialize.
    // Returns the stored schema once and then (UINT)-1, as the original did.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT schema) { m_schema = schema; }

    void Flush();
    // Flushes (when storing) and detaches from the device.
    void Close();
    // Detaches without flushing after an error.
    void Abort();

    QIODevice* GetDevice() const { return m_device; }
    // Entries of the running class/object index handed out so far. Loading a
    // new object raises it; a back-reference or a null leaves it unchanged,
    // which tells a container whether ReadObject created what it returned.
    quint32 RunningIndex() const { return m_nextIndex; }

    [[noreturn]] void ThrowArchive(CArchiveException::Cause cause, const QString& detail = {}) const;

private:
    template <class T>
    CArchive& ReadValue(T& value)
    {
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            if (BufferedBytes() >= static_cast<qint64>(sizeof(T))) {
                std::memcpy(&value, m_readBuffer.constData() + m_readPos, sizeof(T));
                m_readPos += static_cast<qsizetype>(sizeof(T));
                return *this;
            }
        }
        ReadValueSlow(value);
        return *this;
    }
    void ReadValueSlow(std::int8_t& v);
    void ReadValueSlow(std::uint8_t& v);
    void ReadValueSlow(std::int16_t& v);
    void ReadValueSlow(std::uint16_t& v);
    void ReadValueSlow(std::int32_t& v);
    void ReadValueSlow(std::uint32_t& v);
    void ReadValueSlow(std::int64_t& v);
    void ReadValueSlow(std::uint64_t& v);
    void ReadValueSlow(float& v);
    void ReadValueSlow(double& v);
    // The characters of a string whose header is read: UTF-16LE code units
    // or code page 932 bytes.
    void ReadStringBody(quint64 characters, bool unicode, QString& s);
    void WriteRaw(const void* data, qint64 size);
    void ReadRaw(void* data, qint64 size);
    void FlushWriteBuffer();
    void FlushDevice();
    [[noreturn]] void ThrowDeviceError() const;
    // Reads from the device until `wanted` unread bytes are buffered or the
    // device has no more; returns the unread bytes buffered.
    qint64 FillReadBuffer(qint64 wanted);
    qint64 BufferedBytes() const { return m_readBuffer.size() - m_readPos; }
    qint64 Position() const;
    void CheckMode(Mode wanted) const;
    void WriteClassTag(const CRuntimeClass* rtc);
    const CRuntimeClass* ReadClassTag(quint32 tag, UINT* schema);
    const CRuntimeClass* ReadNewClass(UINT* schema);
    quint32 TakeIndex();

    QIODevice* m_device = nullptr;
    Mode m_mode;
    QString m_fileName;
    UINT m_schema = static_cast<UINT>(-1);
    QByteArray m_writeBuffer;
    // Loading reads the device in blocks; bytes before m_readPos are consumed.
    QByteArray m_readBuffer;
    qsizetype m_readPos = 0;
    // Size of a random-access device as last asked (-1 before asking):
    // asking a file costs a system call, and loading checks a count or a
    // length before nearly every read.
    mutable qint64 m_deviceSize = -1;

    // Storing: index of each class and object written so far.
    QHash<const void*, quint32> m_storeIndex;
    // Loading: what each index stands for (a class or an object).
    struct LoadEntry {
        const CRuntimeClass* rtc = nullptr;
        CObject* object = nullptr;
        UINT schema = 0;
    };
    QVector<LoadEntry> m_loadTable;   // m_loadTable[0] is the null entry
    quint32 m_nextIndex = 1;
};

// Element-serialization hook used by CArray and CMap: archives `count`
// consecutive elements. Arithmetic types are written as raw little-endian
// values, strings in the archive's string form, classes through their
// Serialize(CArchive&).
template <class T>
void SerializeElements(CArchive& ar, T* elements, qsizetype count)
{
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, QString>) {
        for (qsizetype i = 0; i < count; ++i) {
            if (ar.IsStoring()) {
                ar << elements[i];
            } else {
                ar >> elements[i];
            }
        }
    } else {
        for (qsizetype i = 0; i < count; ++i) {
            elements[i].Serialize(ar);
        }
    }
}

// Smallest number of bytes one archived element can take; used to refuse
// counts that the rest of the input cannot hold.
template <class T>
constexpr quint64 MinArchivedSize()
{
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        return sizeof(T);
    } else if constexpr (requires { T::kMinArchivedBytes; }) {
        return T::kMinArchivedBytes;
    } else {
        return 1;
    }
}
