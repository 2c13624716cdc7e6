#include "fuzz/entries/FuzzPdfContent.h"

#include "fuzz/entries/FuzzEnvironment.h"
#include "pdf/pages/CPdfGraphicsParse.h"
#include "pdf/reader/CPagoraert.h"
#include "platform/CException.h"

#include <QByteArray>

void FuzzPdfContent(const uint8_t* data, size_t size)
{
    FuzzEnvironment::InputScope scope;
    const QByteArray content = FuzzEnvironment::Bytes(data, size);
    PdfFormMap forms;
    forms.SetAt(QStringLiteral("/Fm0"), PdfForm{{1, 0, 0, 1, 0, 0}, content});
    forms.SetAt(QStringLiteral("/Fm1"), PdfForm{{0, 1, -1, 0, 10, 10}, content});
    PdfCMapMap cmaps;
    PdfImageMap images;
    PdfFontCodeMap fontCodes;
    PdfPageInput input;
    input.pageNumber = 1;
    input.layer = 1;
    input.scale = 100;
    input.mediaBox[2] = 210;
    input.mediaBox[3] = 297;
    input.resources = {&cmaps, &images, &forms, &fontCodes};
    CPagoraert converter;
    CPdfGraphicsParse interpreter;
    try {
        interpreter.RunPage(converter, input, content);
    } catch (const CException&) {
        // The document ends an import on the framework's exceptions.
    }
}
