#include "fuzz/entries/FuzzPdfContent.h"

#include "fuzz/entries/FuzzEnvironment.h"
#include "pdf/pages/CPdfGraphicsParse.h"
#include "pdf/reader/CPagoraert.h"
#include "platform/CException.h"

#include <QByteArray>

// The input is its own two forms, so a content drawing them many times
// would draw itself as often: forms may rightly multiply a page's work, up
// to the budget an import allows (a gigabyte of form content a page). Here
// the budget is scaled to the input, sixteen times its size, so that the
// work of an input stays in proportion to it.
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
    interpreter.SetFormBytesLimit(16 * static_cast<qint64>(size));
    try {
        interpreter.RunPage(converter, input, content);
    } catch (const CException&) {
        // The document ends an import on the framework's exceptions.
    }
}
