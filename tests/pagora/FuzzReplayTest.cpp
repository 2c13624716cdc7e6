/*
 * Runs the fuzz entry functions over stored input files as ordinary tests. Each test hands a
 * folder name and the matching entry to Replay, which feeds it the files one by one. The entries
 * return nothing to compare, so an input passes when its call comes back.
 */
#include "fuzz/entries/FuzzFontFile.h"
#include "fuzz/entries/FuzzPdfCMap.h"
#include "fuzz/entries/FuzzPdfFile.h"
#include "fuzz/entries/FuzzPdfImage.h"
#include "fuzz/entries/FuzzPdfContent.h"
#include "fuzz/entries/FuzzPdfPages.h"
#include "fuzz/entries/FuzzPdfObject.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Runs the entry over every kept input of its folder: each must pass without
// a sanitizer report, a crash or a hang.
void Replay(const char* folder, void (*entry)(const uint8_t*, size_t))
{
    const QDir dir(QStringLiteral(VRD_FUZZ_DATA_DIR "/") + QLatin1String(folder));
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    // Without this an empty or missing folder would pass with nothing run.
    ASSERT_FALSE(names.isEmpty()) << folder;
    for (const QString& name : names) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        // Names the input in failures reported while the entry runs.
        SCOPED_TRACE(name.toStdString());
        entry(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
    }
    // Empty input with a null pointer must be accepted as well.
    entry(nullptr, 0);
}

}  // namespace

TEST(FuzzReplay, PdfObjectInputs)
{
    Replay("fuzz_pdf_object", FuzzPdfObject);
}

TEST(FuzzReplay, PdfCMapInputs)
{
    Replay("fuzz_pdf_cmap", FuzzPdfCMap);
}

TEST(FuzzReplay, FontFileInputs)
{
    Replay("fuzz_font_file", FuzzFontFile);
}

TEST(FuzzReplay, PdfFileInputs)
{
    Replay("fuzz_pdf_file", FuzzPdfFile);
}

TEST(FuzzReplay, PdfPagesInputs)
{
    Replay("fuzz_pdf_pages", FuzzPdfPages);
}

TEST(FuzzReplay, PdfContentInputs)
{
    Replay("fuzz_pdf_content", FuzzPdfContent);
}

TEST(FuzzReplay, PdfImageInputs)
{
    Replay("fuzz_pdf_image", FuzzPdfImage);
}
