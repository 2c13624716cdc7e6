// Element maps read a run of records at a time on threads give what one
// thread reading record by record gives: the same IDs in the same order,
// the same records, the same value for an ID the file repeats, and a file
// cut anywhere fails with the same error.

#include "DocumentTestSupport.h"
#include "NativeFileTestSupport.h"

#include "core/document/DocArchive.h"
#include "core/document/NativeContentReader.h"
#include "platform/CArchive.h"
#include "platform/CException.h"

#include <QBuffer>

#include <cstring>

namespace {

// Loading with the given threads until the end of the scope.
class LoadThreads {
public:
    explicit LoadThreads(int threads) { DocArchive::SetLoadThreads(threads); }
    ~LoadThreads() { DocArchive::SetLoadThreads(0); }
};

// The element maps of a drawing of `count` elements of each fixed-record
// kind and some of the others, as written.
QByteArray WrittenMaps(int count)
{
    ElementStores stores;
    for (int i = 0; i < count; ++i) {
        const double x = i * 0.5;
        stores.Map<CDSline>()[static_cast<UINT>(4 * i + 1)] = MakeLine(x, 1.0, x + 3.0, 7.25, 1 + i % 3);
        stores.Map<CDCircle>()[static_cast<UINT>(4 * i + 2)] = CDCircle(CDPoint(x, -x), 1.0 + i % 7, 1, 2, 1, 1, 0);
        stores.Map<CDArc>()[static_cast<UINT>(4 * i + 3)] = CDArc(CDPoint(x, 2.0), 3.0, 0, i % 360, 45.0, 1, 3, 1, 1, 0);
        if (i % 10 == 0) {
            stores.Map<CJChar>()[static_cast<UINT>(4 * i + 4)] =
                CJChar(QStringLiteral("文字%1").arg(i), CDPoint(x, 0.0), 2.5, 2.5, 0.0, 1.0, 0.0, 0.0, 1, 0, FALSE,
                       FALSE, FALSE, 1, 1, 1, 0, 128, FALSE);
        }
    }
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    CArchive ar(&device, CArchive::store);
    DocArchive::SerializeElementMaps(ar, stores);
    ar.Close();
    return bytes;
}

// The maps read from `bytes` with the given threads, written again, with
// the IDs of each map in its order; or the error's text.
struct Read {
    QByteArray written;
    std::vector<UINT> ids;
    QString error;
};

Read ReadMaps(QByteArray bytes, int threads)
{
    const LoadThreads using_(threads);
    Read read;
    ElementStores stores;
    try {
        QBuffer device(&bytes);
        device.open(QIODevice::ReadOnly);
        CArchive ar(&device, CArchive::load);
        DocArchive::SerializeElementMaps(ar, stores);
    } catch (const CException& e) {
        read.error = e.GetErrorMessage();
        return read;
    }
    stores.ForEachMap([&read](const auto& map) { map.ForEach([&read](UINT id, const auto&) { read.ids.push_back(id); }); });
    QBuffer out(&read.written);
    out.open(QIODevice::WriteOnly);
    CArchive ar(&out, CArchive::store);
    DocArchive::SerializeElementMaps(ar, stores);
    ar.Close();
    return read;
}

TEST(ThreadedLoad, GivesTheMapsOfTheRecordByRecordRead)
{
    const QByteArray bytes = WrittenMaps(20000);
    const Read plain = ReadMaps(bytes, 1);
    ASSERT_TRUE(plain.error.isEmpty()) << plain.error.toStdString();
    for (const int threads : {2, 3, 8}) {
        const Read threaded = ReadMaps(bytes, threads);
        ASSERT_TRUE(threaded.error.isEmpty()) << threads;
        EXPECT_EQ(threaded.ids, plain.ids) << threads;
        EXPECT_TRUE(threaded.written == plain.written) << threads;
    }
}

TEST(ThreadedLoad, ARepeatedIdKeepsItsPlaceAndTakesTheLaterRecord)
{
    QByteArray bytes = WrittenMaps(3000);
    // The lines begin after the empty dot-marker map and the lines' count
    // (two bytes each); every entry is its 4-byte ID and its record.
    const qsizetype entry = 4 + 88;
    const qsizetype lines = 4;
    quint16 count = 0;
    std::memcpy(&count, bytes.constData() + 2, 2);
    ASSERT_EQ(count, 3000);
    UINT id = 0;
    std::memcpy(&id, bytes.constData() + lines + 100 * entry, 4);
    std::memcpy(bytes.data() + lines + 2500 * entry, &id, 4);
    const Read plain = ReadMaps(bytes, 1);
    ASSERT_TRUE(plain.error.isEmpty());
    const Read threaded = ReadMaps(bytes, 4);
    ASSERT_TRUE(threaded.error.isEmpty());
    EXPECT_EQ(threaded.ids, plain.ids);
    EXPECT_TRUE(threaded.written == plain.written);
    EXPECT_FALSE(plain.written == ReadMaps(WrittenMaps(3000), 1).written);
}

TEST(ThreadedLoad, AFileCutAnywhereFailsAsTheRecordByRecordRead)
{
    const QByteArray bytes = WrittenMaps(2000);
    for (const qsizetype cut : {qsizetype{3}, qsizetype{5000}, bytes.size() / 3, bytes.size() / 2, bytes.size() - 1}) {
        const Read plain = ReadMaps(bytes.left(cut), 1);
        const Read threaded = ReadMaps(bytes.left(cut), 4);
        EXPECT_FALSE(plain.error.isEmpty()) << cut;
        EXPECT_EQ(threaded.error, plain.error) << cut;
    }
}

}  // namespace
