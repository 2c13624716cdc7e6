#include "fuzz/entries/FuzzPdfPages.h"

#include "figures/codes/CodeTablesGuard.h"
#include "pdf/reader/CPagoraert.h"
#include "platform/CException.h"
#include "platform/MessageRecorder.h"

#include <QBuffer>
#include <QByteArray>

void FuzzPdfPages(const uint8_t* data, size_t size)
{
    MessageRecorder messages;
    CodeTablesGuard tables;   // fonts the import adds stay out of the next run
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CDrawLayerMap layers;
    for (UINT code = 1; code <= 4; ++code) {
        layers.SetAt(code, CDrawLayer());
    }
    UINT layer = 1;
    CPagoraert converter;
    converter.SetFontNameTable(new FontNameMap);
    converter.SetLayerCode(&layer);
    converter.SetLayerTable(&layers);
    try {
        converter.ReadPdfFile(&buffer);
    } catch (const CException&) {
        // A malformed /Index or /W ends the import; the document reports it.
    }
    CDrawingPaper paper;
    long rotation = 0;
    converter.GetDrawingPaper(paper, rotation);
}
