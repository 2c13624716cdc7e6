#include "platform/CArchive.h"

#include "platform/Codepage.h"

#include <QFileDevice>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>

// Byte layouts (all little-endian):
//   string   FF, FE FF (Unicode tag), length in characters: one byte below FF;
//            else FF and 16 bits below FFFE; else FF, FF FF and 32 bits below
//            FFFFFFFF; else FF, FF FF, FF FF FF FF and 64 bits. Then UTF-16LE.
//            Without the tag the same length forms count 8-bit code page 932
//            bytes.
//   count    16 bits below FFFF; else FF FF and 32 bits below FFFFFFFF; else
//            FF FF, FF FF FF FF and 64 bits.
//   object   00 00 for null; FF FF, schema (16), name length (16) and the
//            8-bit class name before the first object of a class; 8000 | class
//            index before later objects of that class; the object's index
//            alone for an object written before. Indexes of 7FFF or more are
//            7F FF and 32 bits (with 80000000 added for a class).

namespace {

// Storing hands the device blocks of this size and loading reads it in
// blocks of this size, so that no primitive costs a device call.
constexpr qint64 kBlockSize = 64 * 1024;

constexpr std::uint16_t kNullTag = 0x0000;
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassTag = 0x8000;
constexpr std::uint16_t kBigObjectTag = 0x7FFF;
constexpr std::uint32_t kBigClassTag = 0x80000000u;
// The 32-bit index form keeps its top bit for classes.
constexpr quint32 kMaxIndex = 0x7FFFFFFEu;

// Class names are short identifiers; a longer claim is not a class name.
constexpr std::uint16_t kMaxClassNameLength = 64;

// Longest string accepted, in characters: QString cannot hold 2^31 bytes.
constexpr quint64 kMaxStringLength = 0x3FFFFFFF;

// A sequential device that stalls is given this long to deliver more bytes.
constexpr int kWaitForDataMs = 30000;

template <size_t N> struct UnsignedOfSize;
template <> struct UnsignedOfSize<1> { using type = std::uint8_t; };
template <> struct UnsignedOfSize<2> { using type = std::uint16_t; };
template <> struct UnsignedOfSize<4> { using type = std::uint32_t; };
template <> struct UnsignedOfSize<8> { using type = std::uint64_t; };

template <class T>
void PutLittleEndian(CArchive& ar, T value)
{
    using Bits = typename UnsignedOfSize<sizeof(T)>::type;
    Bits bits;
    std::memcpy(&bits, &value, sizeof bits);
    bits = qToLittleEndian(bits);
    ar.Write(&bits, sizeof bits);
}

template <class T>
void GetLittleEndian(CArchive& ar, T& value)
{
    using Bits = typename UnsignedOfSize<sizeof(T)>::type;
    Bits bits;
    ar.Read(&bits, sizeof bits);
    bits = qFromLittleEndian(bits);
    std::memcpy(&value, &bits, sizeof bits);
}

struct StringHeader {
    quint64 length = 0;
    bool unicode = false;
};

StringHeader ReadStringHeader(CArchive& ar)
{
    StringHeader header;
    std::uint8_t byteLength = 0;
    ar >> byteLength;
    if (byteLength < 0xFF) {
        header.length = byteLength;
        return header;
    }
    std::uint16_t wordLength = 0;
    ar >> wordLength;
    if (wordLength == 0xFFFE) {
        header.unicode = true;
        ar >> byteLength;
        if (byteLength < 0xFF) {
            header.length = byteLength;
            return header;
        }
        ar >> wordLength;
    }
    if (wordLength < 0xFFFF) {
        header.length = wordLength;
        return header;
    }
    std::uint32_t dwordLength = 0;
    ar >> dwordLength;
    if (dwordLength < 0xFFFFFFFFu) {
        header.length = dwordLength;
        return header;
    }
    std::uint64_t longLength = 0;
    ar >> longLength;
    header.length = longLength;
    return header;
}

}  // namespace

CArchive::CArchive(QIODevice* device, Mode mode) : m_device(device), m_mode(mode)
{
    if (!device || !device->isOpen()) {
        throw CInvalidArgException(QStringLiteral("archive on a device that is not open"));
    }
    if (mode == load ? !device->isReadable() : !device->isWritable()) {
        throw CInvalidArgException(QStringLiteral("archive on a device opened for the other direction"));
    }
    if (mode == store) {
        m_writeBuffer.reserve(kBlockSize);
    } else {
        m_loadTable.append(LoadEntry{});
    }
}

// Storing archives should be closed explicitly so that a failed final write
// reaches the caller; here such a failure can only be dropped.
CArchive::~CArchive()
{
    if (m_device) {
        try {
            Close();
        } catch (...) {
            m_device = nullptr;
        }
    }
}

// --- Primitives ---

CArchive& CArchive::operator<<(std::int8_t v) { PutLittleEndian(*this, v); return *this; }
CArchive& CArchive::operator<<(std::uint8_t v) { PutLittleEndian(*this, v); return *this; }
CArchive& CArchive::operator<<(std::int16_t v) { PutLittleEndian(*this, v); return *this; }
CArchive& CArchive::operator<<(std::uint16_t v) { PutLittleEndian(*this, v); return *this; }
CArchive& CArchive::operator<<(std::int32_t v) { PutLittleEndian(*this, v); return *this; }
CArchive& CArchive::operator<<(std::uint32_t v) { PutLittleEndian(*this, v); return *this; }
CArchive& CArchive::operator<<(std::int64_t v) { PutLittleEndian(*this, v); return *this; }
CArchive& CArchive::operator<<(std::uint64_t v) { PutLittleEndian(*this, v); return *this; }
CArchive& CArchive::operator<<(float v) { PutLittleEndian(*this, v); return *this; }
CArchive& CArchive::operator<<(double v) { PutLittleEndian(*this, v); return *this; }

void CArchive::ReadValueSlow(std::int8_t& v) { GetLittleEndian(*this, v); }
void CArchive::ReadValueSlow(std::uint8_t& v) { GetLittleEndian(*this, v); }
void CArchive::ReadValueSlow(std::int16_t& v) { GetLittleEndian(*this, v); }
void CArchive::ReadValueSlow(std::uint16_t& v) { GetLittleEndian(*this, v); }
void CArchive::ReadValueSlow(std::int32_t& v) { GetLittleEndian(*this, v); }
void CArchive::ReadValueSlow(std::uint32_t& v) { GetLittleEndian(*this, v); }
void CArchive::ReadValueSlow(std::int64_t& v) { GetLittleEndian(*this, v); }
void CArchive::ReadValueSlow(std::uint64_t& v) { GetLittleEndian(*this, v); }
void CArchive::ReadValueSlow(float& v) { GetLittleEndian(*this, v); }
void CArchive::ReadValueSlow(double& v) { GetLittleEndian(*this, v); }

// --- Strings ---

CArchive& CArchive::operator<<(const QString& s)
{
    const auto length = static_cast<std::uint64_t>(s.size());
    *this << std::uint8_t{0xFF} << std::uint16_t{0xFFFE};
    if (length < 0xFF) {
        *this << static_cast<std::uint8_t>(length);
    } else {
        *this << std::uint8_t{0xFF};
        if (length < 0xFFFE) {
            *this << static_cast<std::uint16_t>(length);
        } else {
            *this << std::uint16_t{0xFFFF};
            if (length < 0xFFFFFFFFu) {
                *this << static_cast<std::uint32_t>(length);
            } else {
                *this << std::uint32_t{0xFFFFFFFFu} << length;
            }
        }
    }
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        Write(s.constData(), static_cast<qint64>(length) * 2);
    } else {
        for (QChar c : s) {
            *this << static_cast<std::uint16_t>(c.unicode());
        }
    }
    return *this;
}

CArchive& CArchive::operator>>(QString& s)
{
    const StringHeader header = ReadStringHeader(*this);
    ReadStringBody(header.length, header.unicode, s);
    return *this;
}

void CArchive::ReadStringBody(quint64 characters, bool unicode, QString& s)
{
    if (characters > kMaxStringLength) {
        ThrowArchive(CArchiveException::endOfFile, QStringLiteral("string of %1 characters").arg(characters));
    }
    const auto length = static_cast<qsizetype>(characters);
    if (unicode) {
        EnsureAvailable(characters * 2);
        QString text(length, Qt::Uninitialized);
        Read(text.data(), static_cast<qint64>(length) * 2);
        if constexpr (Q_BYTE_ORDER != Q_LITTLE_ENDIAN) {
            for (QChar& c : text) {
                c = QChar(qFromLittleEndian(c.unicode()));
            }
        }
        s = std::move(text);
    } else {
        EnsureAvailable(characters);
        QByteArray bytes(length, Qt::Uninitialized);
        Read(bytes.data(), length);
        s = Codepage::FromCp932(bytes);
    }
}

bool CArchive::ReadStringUnlessEqual(const QString& expected, QString& s)
{
    const StringHeader header = ReadStringHeader(*this);
    const auto units = static_cast<quint64>(expected.size());
    if (header.unicode && header.length == units && Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        const qint64 bytes = static_cast<qint64>(units) * 2;
        EnsureAvailable(static_cast<quint64>(bytes));
        const auto size = static_cast<size_t>(bytes);
        if (bytes < kBlockSize && FillReadBuffer(bytes) >= bytes
            && std::memcmp(m_readBuffer.constData() + m_readPos, expected.constData(), size) == 0) {
            m_readPos += bytes;
            return true;
        }
    }
    QString text;
    ReadStringBody(header.length, header.unicode, text);
    if (text == expected) {
        return true;
    }
    s = std::move(text);
    return false;
}

QString CArchive::ReadString()
{
    QString s;
    *this >> s;
    return s;
}

// --- Raw bytes ---

void CArchive::Write(const void* data, qint64 size)
{
    CheckMode(store);
    if (size < 0) {
        throw CInvalidArgException(QStringLiteral("negative write size"));
    }
    WriteRaw(data, size);
}

void CArchive::Read(void* data, qint64 size)
{
    CheckMode(load);
    if (size < 0) {
        throw CInvalidArgException(QStringLiteral("negative read size"));
    }
    ReadRaw(data, size);
}

qint64 CArchive::ReadAvailable(void* data, qint64 size)
{
    CheckMode(load);
    if (size < 0) {
        throw CInvalidArgException(QStringLiteral("negative read size"));
    }
    auto* out = static_cast<char*>(data);
    qint64 done = 0;
    while (done < size) {
        const qint64 buffered = FillReadBuffer(std::min(size - done, kBlockSize));
        if (buffered == 0) {
            break;
        }
        const qint64 chunk = std::min(buffered, size - done);
        std::memcpy(out + done, m_readBuffer.constData() + m_readPos, static_cast<size_t>(chunk));
        m_readPos += chunk;
        done += chunk;
    }
    return done;
}

void CArchive::WriteRaw(const void* data, qint64 size)
{
    if (size == 0) {
        return;
    }
    if (size >= kBlockSize) {
        FlushWriteBuffer();
        const qint64 written = m_device->write(static_cast<const char*>(data), size);
        if (written != size) {
            ThrowDeviceError();
        }
        return;
    }
    // Flushed before it would pass a block, so that it never grows past
    // the block it reserved.
    if (m_writeBuffer.size() + size > kBlockSize) {
        FlushWriteBuffer();
    }
    m_writeBuffer.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
}

void CArchive::FlushWriteBuffer()
{
    if (m_writeBuffer.isEmpty()) {
        return;
    }
    const qint64 written = m_device->write(m_writeBuffer);
    const bool complete = written == m_writeBuffer.size();
    // resize keeps the block's memory; clear would free it and make every
    // block grow again from nothing (measured: 1.4 million primitives took
    // 530 ms to store that way, 29 ms this way).
    m_writeBuffer.resize(0);
    if (!complete) {
        ThrowDeviceError();
    }
}

// A file device keeps its own buffer: its write errors (a full disk) only
// show when that buffer reaches the file.
void CArchive::FlushDevice()
{
    FlushWriteBuffer();
    auto* file = qobject_cast<QFileDevice*>(m_device);
    if (file && !file->flush()) {
        ThrowDeviceError();
    }
}

void CArchive::ThrowDeviceError() const
{
    const auto* file = qobject_cast<const QFileDevice*>(m_device);
    const auto cause = file && file->error() == QFileDevice::ResourceError ? CFileException::diskFull
                                                                           : CFileException::genericException;
    throw CFileException(cause, m_fileName, m_device->errorString());
}

void CArchive::ReadRaw(void* data, qint64 size)
{
    auto* out = static_cast<char*>(data);
    const qint64 fromBuffer = std::min(size, BufferedBytes());
    if (fromBuffer > 0) {
        std::memcpy(out, m_readBuffer.constData() + m_readPos, static_cast<size_t>(fromBuffer));
        m_readPos += fromBuffer;
        out += fromBuffer;
        size -= fromBuffer;
    }
    if (size == 0) {
        return;
    }
    if (size >= kBlockSize) {
        // Large blocks go straight to the caller's memory.
        qint64 done = 0;
        while (done < size) {
            const qint64 got = m_device->read(out + done, size - done);
            if (got < 0) {
                ThrowDeviceError();
            }
            if (got == 0 && !(m_device->isSequential() && m_device->waitForReadyRead(kWaitForDataMs))) {
                ThrowArchive(CArchiveException::endOfFile);
            }
            done += got;
        }
        return;
    }
    if (FillReadBuffer(size) < size) {
        ThrowArchive(CArchiveException::endOfFile);
    }
    std::memcpy(out, m_readBuffer.constData() + m_readPos, static_cast<size_t>(size));
    m_readPos += size;
}

qint64 CArchive::FillReadBuffer(qint64 wanted)
{
    if (!m_device) {
        ThrowArchive(CArchiveException::genericException, QStringLiteral("archive is closed"));
    }
    if (BufferedBytes() >= wanted) {
        return BufferedBytes();
    }
    if (m_readPos > 0) {
        m_readBuffer.remove(0, m_readPos);
        m_readPos = 0;
    }
    qint64 have = m_readBuffer.size();
    while (have < wanted) {
        // Grow at most to twice what has arrived, so that a large claim on a
        // sequential device costs memory only for bytes that really exist.
        if (have == m_readBuffer.size()) {
            const qint64 grown = std::max(kBlockSize, std::min(wanted, have * 2));
            // Reserved first: a resize alone rounds the block up to twice
            // its size, which the allocator then maps and unmaps for every
            // archive.
            m_readBuffer.reserve(static_cast<qsizetype>(grown));
            m_readBuffer.resize(static_cast<qsizetype>(grown));
        }
        const qint64 got = m_device->read(m_readBuffer.data() + have, m_readBuffer.size() - have);
        if (got < 0) {
            m_readBuffer.resize(static_cast<qsizetype>(have));
            ThrowDeviceError();
        }
        if (got == 0 && !(m_device->isSequential() && m_device->waitForReadyRead(kWaitForDataMs))) {
            break;
        }
        have += got;
    }
    m_readBuffer.resize(static_cast<qsizetype>(have));
    return have;
}

// --- Counts ---

void CArchive::WriteCount(quint64 count)
{
    if (count < 0xFFFF) {
        *this << static_cast<std::uint16_t>(count);
        return;
    }
    *this << std::uint16_t{0xFFFF};
    if (count < 0xFFFFFFFFu) {
        *this << static_cast<std::uint32_t>(count);
    } else {
        *this << std::uint32_t{0xFFFFFFFFu} << static_cast<std::uint64_t>(count);
    }
}

quint64 CArchive::ReadCount()
{
    std::uint16_t wordCount = 0;
    *this >> wordCount;
    if (wordCount != 0xFFFF) {
        return wordCount;
    }
    std::uint32_t dwordCount = 0;
    *this >> dwordCount;
    if (dwordCount != 0xFFFFFFFFu) {
        return dwordCount;
    }
    std::uint64_t longCount = 0;
    *this >> longCount;
    return longCount;
}

// An element that claims to take no bytes is counted as one, so that no
// count can exceed the bytes left.
quint64 CArchive::ReadCountChecked(quint64 minBytesPerItem)
{
    const quint64 count = ReadCount();
    const quint64 perItem = std::max<quint64>(minBytesPerItem, 1);
    if (count > std::numeric_limits<quint64>::max() / perItem) {
        ThrowArchive(CArchiveException::endOfFile, QStringLiteral("count %1").arg(count));
    }
    EnsureAvailable(count * perItem);
    return count;
}

void CArchive::EnsureAvailable(quint64 bytes)
{
    CheckMode(load);
    qint64 left = BytesLeft();
    if (left >= 0) {
        if (bytes > static_cast<quint64>(left)) {
            // The device may have grown since its size was learned.
            m_deviceSize = -1;
            left = BytesLeft();
        }
        if (bytes > static_cast<quint64>(left)) {
            ThrowArchive(CArchiveException::endOfFile,
                         QStringLiteral("%1 bytes claimed, %2 left").arg(bytes).arg(left));
        }
        return;
    }
    // A sequential device cannot tell its size: buffer the claimed bytes.
    if (bytes > static_cast<quint64>(std::numeric_limits<qint64>::max())
        || FillReadBuffer(static_cast<qint64>(bytes)) < static_cast<qint64>(bytes)) {
        ThrowArchive(CArchiveException::endOfFile, QStringLiteral("%1 bytes claimed").arg(bytes));
    }
}

qint64 CArchive::BytesLeft() const
{
    if (!m_device || IsStoring()) {
        return 0;
    }
    if (m_device->isSequential()) {
        return -1;
    }
    if (m_deviceSize < 0) {
        m_deviceSize = m_device->size();
    }
    return BufferedBytes() + std::max<qint64>(0, m_deviceSize - m_device->pos());
}

// --- Objects ---

quint32 CArchive::TakeIndex()
{
    if (m_nextIndex > kMaxIndex) {
        ThrowArchive(CArchiveException::genericException, QStringLiteral("too many objects"));
    }
    return m_nextIndex++;
}

void CArchive::WriteObject(const CObject* object)
{
    CheckMode(store);
    if (!object) {
        *this << kNullTag;
        return;
    }
    const auto known = m_storeIndex.constFind(object);
    if (known != m_storeIndex.constEnd()) {
        const quint32 index = known.value();
        if (index < kBigObjectTag) {
            *this << static_cast<std::uint16_t>(index);
        } else {
            *this << kBigObjectTag << static_cast<std::uint32_t>(index);
        }
        return;
    }
    const CRuntimeClass* rtc = object->GetRuntimeClass();
    if (!rtc->IsSerializable()) {
        ThrowArchive(CArchiveException::badClass,
                     QStringLiteral("class %1 cannot be archived").arg(QLatin1String(rtc->m_lpszClassName)));
    }
    WriteClassTag(rtc);
    // The index is taken before the record so that references inside the
    // record back to this object find it.
    m_storeIndex.insert(object, TakeIndex());
    const_cast<CObject*>(object)->Serialize(*this);
}

void CArchive::WriteClassTag(const CRuntimeClass* rtc)
{
    const auto known = m_storeIndex.constFind(rtc);
    if (known != m_storeIndex.constEnd()) {
        const quint32 index = known.value();
        if (index < kBigObjectTag) {
            *this << static_cast<std::uint16_t>(kClassTag | index);
        } else {
            *this << kBigObjectTag << static_cast<std::uint32_t>(kBigClassTag | index);
        }
        return;
    }
    const size_t nameLength = std::strlen(rtc->m_lpszClassName);
    if (nameLength == 0 || nameLength > kMaxClassNameLength) {
        ThrowArchive(CArchiveException::badClass,
                     QStringLiteral("class name %1 cannot be archived").arg(QLatin1String(rtc->m_lpszClassName)));
    }
    *this << kNewClassTag << static_cast<std::uint16_t>(rtc->Schema())
          << static_cast<std::uint16_t>(nameLength);
    Write(rtc->m_lpszClassName, static_cast<qint64>(nameLength));
    m_storeIndex.insert(rtc, TakeIndex());
}

CObject* CArchive::ReadObject(const CRuntimeClass* expectedBase)
{
    CheckMode(load);
    std::uint16_t shortTag = 0;
    *this >> shortTag;

    const CRuntimeClass* rtc = nullptr;
    UINT schema = 0;
    if (shortTag == kNewClassTag) {
        rtc = ReadNewClass(&schema);
    } else {
        std::uint32_t tag = shortTag;
        if (shortTag == kBigObjectTag) {
            *this >> tag;
        } else if (shortTag & kClassTag) {
            tag = kBigClassTag | (shortTag & ~kClassTag);
        }
        if (!(tag & kBigClassTag)) {
            // Null or a back-reference to an object loaded before.
            if (tag >= static_cast<quint32>(m_loadTable.size())) {
                ThrowArchive(CArchiveException::badIndex, QStringLiteral("object index %1").arg(tag));
            }
            if (tag == 0) {
                return nullptr;
            }
            CObject* earlier = m_loadTable[tag].object;
            if (!earlier) {
                ThrowArchive(CArchiveException::badIndex, QStringLiteral("index %1 is no object").arg(tag));
            }
            if (expectedBase && !earlier->IsKindOf(expectedBase)) {
                ThrowArchive(CArchiveException::badClass,
                             QStringLiteral("object %1 is no %2").arg(tag).arg(QLatin1String(expectedBase->m_lpszClassName)));
            }
            return earlier;
        }
        rtc = ReadClassTag(tag & ~kBigClassTag, &schema);
    }

    if (expectedBase && !rtc->IsDerivedFrom(expectedBase)) {
        ThrowArchive(CArchiveException::badClass,
                     QStringLiteral("class %1 is no %2")
                         .arg(QLatin1String(rtc->m_lpszClassName), QLatin1String(expectedBase->m_lpszClassName)));
    }
    CObject* object = rtc->CreateObject();
    if (!object) {
        ThrowArchive(CArchiveException::badClass,
                     QStringLiteral("class %1 cannot be created").arg(QLatin1String(rtc->m_lpszClassName)));
    }
    const quint32 index = TakeIndex();
    m_loadTable.append(LoadEntry{rtc, object, schema});
    assert(static_cast<quint32>(m_loadTable.size()) == m_nextIndex);

    const UINT outerSchema = m_schema;
    m_schema = schema;
    try {
        object->Serialize(*this);
    } catch (...) {
        // The object and everything loaded inside its record are gone: no
        // later back-reference may reach them.
        for (qsizetype i = index; i < m_loadTable.size(); ++i) {
            if (m_loadTable[i].object) {
                m_loadTable[i] = LoadEntry{};
            }
        }
        delete object;
        m_schema = outerSchema;
        throw;
    }
    m_schema = outerSchema;
    return object;
}

const CRuntimeClass* CArchive::ReadNewClass(UINT* schema)
{
    std::uint16_t storedSchema = 0;
    std::uint16_t nameLength = 0;
    *this >> storedSchema >> nameLength;
    if (nameLength == 0 || nameLength > kMaxClassNameLength) {
        ThrowArchive(CArchiveException::badClass, QStringLiteral("class name of %1 bytes").arg(nameLength));
    }
    char name[kMaxClassNameLength + 1] = {};
    Read(name, nameLength);
    const QLatin1String shownName(name, nameLength);
    if (std::memchr(name, 0, nameLength)) {
        ThrowArchive(CArchiveException::badClass, QStringLiteral("class name with a zero byte"));
    }
    const CRuntimeClass* rtc = CRuntimeClass::FromName(name);
    if (!rtc || !rtc->IsSerializable()) {
        ThrowArchive(CArchiveException::badClass, QStringLiteral("unknown class %1").arg(shownName));
    }
    if (storedSchema != rtc->Schema() && !rtc->IsVersionable()) {
        ThrowArchive(CArchiveException::badSchema,
                     QStringLiteral("class %1 schema %2, expected %3").arg(shownName).arg(storedSchema).arg(rtc->Schema()));
    }
    TakeIndex();
    m_loadTable.append(LoadEntry{rtc, nullptr, storedSchema});
    *schema = storedSchema;
    return rtc;
}

const CRuntimeClass* CArchive::ReadClassTag(quint32 tag, UINT* schema)
{
    if (tag == 0 || tag >= static_cast<quint32>(m_loadTable.size())) {
        ThrowArchive(CArchiveException::badIndex, QStringLiteral("class index %1").arg(tag));
    }
    const LoadEntry& entry = m_loadTable[tag];
    if (!entry.rtc || entry.object) {
        ThrowArchive(CArchiveException::badIndex, QStringLiteral("index %1 is no class").arg(tag));
    }
    *schema = entry.schema;
    return entry.rtc;
}

UINT CArchive::GetObjectSchema()
{
    const UINT schema = m_schema;
    m_schema = static_cast<UINT>(-1);
    return schema;
}

// --- Device ---

void CArchive::Flush()
{
    if (IsStoring() && m_device) {
        FlushDevice();
    }
}

void CArchive::Close()
{
    if (!m_device) {
        return;
    }
    QIODevice* device = m_device;
    if (IsStoring()) {
        try {
            FlushDevice();
        } catch (...) {
            m_device = nullptr;
            throw;
        }
    } else if (!device->isSequential() && BufferedBytes() > 0) {
        // Hand the bytes read ahead back, so that the device stands right
        // after the last byte the archive consumed.
        device->seek(device->pos() - BufferedBytes());
    }
    m_readBuffer.clear();
    m_readPos = 0;
    m_device = nullptr;
}

void CArchive::Abort()
{
    m_writeBuffer.clear();
    m_readBuffer.clear();
    m_readPos = 0;
    m_device = nullptr;
}

qint64 CArchive::Position() const
{
    if (!m_device) {
        return -1;
    }
    return IsStoring() ? m_device->pos() + m_writeBuffer.size() : m_device->pos() - BufferedBytes();
}

void CArchive::CheckMode(Mode wanted) const
{
    if (!m_device) {
        ThrowArchive(CArchiveException::genericException, QStringLiteral("archive is closed"));
    }
    if (m_mode != wanted) {
        ThrowArchive(wanted == store ? CArchiveException::readOnly : CArchiveException::writeOnly);
    }
}

void CArchive::ThrowArchive(CArchiveException::Cause cause, const QString& detail) const
{
    const qint64 position = Position();
    QString where = position >= 0 ? QStringLiteral("at byte %1").arg(position) : QString();
    if (!detail.isEmpty()) {
        where = where.isEmpty() ? detail : detail + QStringLiteral(", ") + where;
    }
    throw CArchiveException(cause, m_fileName, where);
}
