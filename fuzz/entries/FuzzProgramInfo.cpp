#include "fuzz/entries/FuzzProgramInfo.h"

#include "fuzz/entries/FuzzEnvironment.h"
#include "update/ProgramInfoSection.h"

#include <QBuffer>

void FuzzProgramInfo(const uint8_t* data, size_t size)
{
    FuzzEnvironment::InputScope scope;
    QByteArray bytes = FuzzEnvironment::Bytes(data, size);
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    ProgramInfoSection::Values values;
    ProgramInfoSection::Read(device, values);
    // The section's own lines, as the bytes of a section.
    ProgramInfoSection::ParseLines(bytes, values);
}
