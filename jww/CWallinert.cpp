#include "jww/CWallinert.h"

#include "jww/records/JwwReadScope.h"
#include "platform/CArchive.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

VRD_IMPLEMENT_DYNAMIC(CWallinert, CObject)

namespace {
constexpr char kMagic[] = "JwwData.";
constexpr qint64 kMagicLength = 8;
// Version from which the file ends with the count of embedded images.
constexpr std::int32_t kImageCountVersion = 700;
// Every record takes at least its 16-bit object tag.
constexpr quint64 kMinRecordBytes = 2;
// The store is sized for at most this many records ahead of reading them:
// a count is only known to fit the bytes left, not to be honest.
constexpr quint64 kStoreReserveLimit = 1u << 20;
}  // namespace

CWallinert::CWallinert()
    : m_targets(std::apply([](auto&... map) { return std::make_tuple(&map...); }, m_maps))
{
    InitVrdDataTable();
}

// The store frees every record once; the lists only point into it.
CWallinert::~CWallinert()
{
    m_records.RemoveAll();
    m_blockLists.RemoveAll();
}

void CWallinert::InitVrdDataTable()
{
    m_layers.RemoveAll();
    m_fonts.RemoveAll();
    m_nextId = 0;
    std::apply([](auto&... map) { (map.RemoveAll(), ...); }, m_maps);
}

CData* CWallinert::AppendRecord(std::unique_ptr<CData> record)
{
    CData* raw = m_store.Adopt(std::move(record));
    if (raw) {
        m_records.Add(raw);
    }
    return raw;
}

CDataList* CWallinert::AppendBlockDefinition(std::unique_ptr<CDataList> definition)
{
    CDataList* raw = m_store.Adopt(std::move(definition));
    if (raw) {
        m_blockLists.Add(raw);
    }
    return raw;
}

CData* CWallinert::AdoptMember(std::unique_ptr<CData> record)
{
    return m_store.Adopt(std::move(record));
}

void CWallinert::ReadJwwFile(CArchive& ar)
{
    if (!ar.IsLoading()) {
        return;
    }
    char magic[kMagicLength] = {};
    const qint64 got = ar.ReadAvailable(magic, kMagicLength);
    if (got != kMagicLength || std::memcmp(magic, kMagic, kMagicLength) != 0) {
        const QByteArray found(magic, static_cast<qsizetype>(got));
        throw CArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                QStringLiteral("not a JWW file: starts with \"%1\" (%2 bytes), not \"%3\"")
                                    .arg(QString::fromLatin1(found.toPercentEncoding(" .")))
                                    .arg(got)
                                    .arg(QLatin1String(kMagic)));
    }
    std::int32_t version = 0;
    ar >> version;
    m_header.Load(ar, version);

    const JwwReadScope scope(version, &m_store);
    ReadRecordList(ar);
    ReadBlockDefinitionList(ar);
    if (version >= kImageCountVersion) {
        // Embedded images are not imported: nothing after the count is read.
        std::int32_t imageCount = 0;
        ar >> imageCount;
    }
    CheckBlockExpansion(ar);
    ConvertJwwToVrd();
}

// Each record the archive creates goes to the store at once, so that a
// failure further on frees it once, whichever lists point to it. A stored
// null is dropped: there is nothing to convert.
void CWallinert::ReadRecordList(CArchive& ar)
{
    const quint64 count = ar.ReadCountChecked(kMinRecordBytes);
    m_store.Reserve(static_cast<size_t>(std::min(count, kStoreReserveLimit)));
    for (quint64 i = 0; i < count; ++i) {
        const quint32 indexBefore = ar.RunningIndex();
        CData* record = ar.ReadObjectOf<CData>();
        if (ar.RunningIndex() != indexBefore) {
            m_store.Adopt(record);
        }
        if (record) {
            m_records.Add(record);
        }
    }
}

void CWallinert::ReadBlockDefinitionList(CArchive& ar)
{
    const quint64 count = ar.ReadCountChecked(kMinRecordBytes);
    for (quint64 i = 0; i < count; ++i) {
        const quint32 indexBefore = ar.RunningIndex();
        CDataList* definition = ar.ReadObjectOf<CDataList>();
        if (ar.RunningIndex() != indexBefore) {
            m_store.Adopt(definition);
        }
        if (definition) {
            m_blockLists.Add(definition);
        }
    }
}

void CWallinert::WriteJwwFile(CArchive& ar)
{
    if (!ar.IsStoring()) {
        return;
    }
    InitializeJwwDefault();
    ConvertVrdToJww();

    ar.Write(kMagic, kMagicLength);
    ar << JwwHeader::kWrittenVersion;
    m_header.Store(ar);
    m_records.Serialize(ar);
    m_blockLists.Serialize(ar);
    ar << std::int32_t{0};
}
