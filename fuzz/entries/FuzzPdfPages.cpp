#include "fuzz/entries/FuzzPdfPages.h"

#include "fuzz/entries/FuzzEnvironment.h"
#include "pdf/reader/CPagoraert.h"
#include "platform/CException.h"

#include <QBuffer>
#include <QByteArray>

void FuzzPdfPages(const uint8_t* data, size_t size)
{
    FuzzEnvironment::InputScope scope;
    FuzzEnvironment::StartupTablesScope tables;   // fonts the import adds stay out of the next input
    QByteArray bytes = FuzzEnvironment::Bytes(data, size);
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
