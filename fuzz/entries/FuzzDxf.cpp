/*
 * Reads the input from memory into a model that is then dropped; nothing is caught here, so an
 * exception from the reader reaches the caller.
 */
#include "fuzz/entries/FuzzDxf.h"

#include "dxf/CDxfFile.h"
#include "dxf/DxfModel.h"
#include "dxf/DxfModelReader.h"
#include "fuzz/entries/FuzzEnvironment.h"

#include <QBuffer>

void FuzzDxf(const uint8_t* data, size_t size)
{
    FuzzEnvironment::InputScope scope;
    QByteArray bytes = FuzzEnvironment::Bytes(data, size);
    QBuffer input(&bytes);
    input.open(QIODevice::ReadOnly);
    CDxfFile file(&input);
    DxfModel model;
    DxfModelReader(file, model).Read();
}
