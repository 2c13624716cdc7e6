// Every input kept in tests/data/fuzz/<target>/ (each once made a fuzz
// target crash, hang, leak or trip a sanitizer) goes again through the
// entry function its target uses, and must be refused or read cleanly:
// no sanitizer report, no exception leaving the entry, and (in a build with
// the address sanitizer) no more memory held than the fuzz targets allow.

#include "fuzz/entries/FuzzCabinetNames.h"
#include "fuzz/entries/FuzzClipboard.h"
#include "fuzz/entries/FuzzDxf.h"
#include "fuzz/entries/FuzzDxfImport.h"
#include "fuzz/entries/FuzzExchangeBitmap.h"
#include "fuzz/entries/FuzzFontFile.h"
#include "fuzz/entries/FuzzJwwFile.h"
#include "fuzz/entries/FuzzMemoryRule.h"
#include "fuzz/entries/FuzzNativeFile.h"
#include "fuzz/entries/FuzzPartsFile.h"
#include "fuzz/entries/FuzzPdfCMap.h"
#include "fuzz/entries/FuzzPdfFile.h"
#include "fuzz/entries/FuzzPdfImage.h"
#include "fuzz/entries/FuzzPdfContent.h"
#include "fuzz/entries/FuzzPdfPages.h"
#include "fuzz/entries/FuzzPdfObject.h"
#include "fuzz/entries/FuzzProgramInfo.h"
#include "fuzz/entries/FuzzSxfImport.h"
#include "fuzz/entries/FuzzSxfP21.h"
#include "fuzz/entries/FuzzSxfSfc.h"
#include "fuzz/entries/FuzzVersionFile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

struct Target {
    const char* name;
    void (*entry)(const uint8_t*, size_t);
};

// One row per fuzz target: its folder of kept inputs and its entry.
const Target kTargets[] = {
    {"fuzz_native_file", FuzzNativeFile},
    {"fuzz_parts_file", FuzzPartsFile},
    {"fuzz_clipboard", FuzzClipboard},
    {"fuzz_dxf", FuzzDxf},
    {"fuzz_dxf_import", FuzzDxfImport},
    {"fuzz_jww_file", FuzzJwwFile},
    {"fuzz_sxf_p21", FuzzSxfP21},
    {"fuzz_sxf_sfc", FuzzSxfSfc},
    {"fuzz_sxf_import", FuzzSxfImport},
    {"fuzz_pdf_object", FuzzPdfObject},
    {"fuzz_pdf_cmap", FuzzPdfCMap},
    {"fuzz_font_file", FuzzFontFile},
    {"fuzz_pdf_file", FuzzPdfFile},
    {"fuzz_version_file", FuzzVersionFile},
    {"fuzz_program_info", FuzzProgramInfo},
    {"fuzz_cabinet_names", FuzzCabinetNames},
    {"fuzz_pdf_pages", FuzzPdfPages},
    {"fuzz_pdf_content", FuzzPdfContent},
    {"fuzz_pdf_image", FuzzPdfImage},
    {"fuzz_exchange_bitmap", FuzzExchangeBitmap},
};

const QDir kInputs(QStringLiteral(VRD_FUZZ_INPUTS_DIR));

void Feed(const Target& target, const QByteArray& bytes)
{
    target.entry(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
}

}  // namespace

TEST(FuzzReplay, EveryKeptInputIsReadOrRefusedCleanly)
{
    for (const Target& target : kTargets) {
        const QDir folder(kInputs.filePath(QString::fromLatin1(target.name)));
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
            SCOPED_TRACE(std::string(target.name) + "/" + name.toStdString());
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            FuzzMemoryRule::Start();
            EXPECT_NO_THROW(Feed(target, bytes));
            const size_t peak = FuzzMemoryRule::Stop();
            EXPECT_LE(peak, FuzzMemoryRule::Limit(static_cast<size_t>(bytes.size())));
        }
    }
}

TEST(FuzzReplay, EveryFolderOfKeptInputsNamesATarget)
{
    // A misnamed folder would never be replayed.
    for (const QString& folder : kInputs.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const bool known = std::any_of(std::begin(kTargets), std::end(kTargets),
                                       [&](const Target& target) { return folder == QLatin1String(target.name); });
        EXPECT_TRUE(known) << folder.toStdString();
    }
}

TEST(FuzzReplay, EmptyAndTinyInputsAreRefusedCleanly)
{
    for (const Target& target : kTargets) {
        SCOPED_TRACE(target.name);
        for (const QByteArray& bytes : {QByteArray(), QByteArray(1, '\0'), QByteArray(7, '\xff')}) {
            EXPECT_NO_THROW(Feed(target, bytes));
        }
    }
}
