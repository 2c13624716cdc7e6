#include "fuzz/entries/FuzzPartsFile.h"

#include "figures/elements/CExternalParts.h"
#include "fuzz/entries/FuzzEnvironment.h"
#include "platform/CArchive.h"

#include <QBuffer>

void FuzzPartsFile(const uint8_t* data, size_t size)
{
    FuzzEnvironment::InputScope scope;
    CExternalParts part;
    QByteArray bytes = FuzzEnvironment::Bytes(data, size);
    QBuffer input(&bytes);
    input.open(QIODevice::ReadOnly);
    try {
        CArchive ar(&input, CArchive::load);
        // Records of the older layout take the part's name from the file name.
        ar.SetFileName(QStringLiteral("/parts/fuzz.kpx"));
        part.Serialize(ar);
        ar.Close();
    } catch (const CException&) {
        return;   // a clean refusal
    }
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    CArchive ar(&output, CArchive::store);
    part.Serialize(ar);
    ar.Close();
}
