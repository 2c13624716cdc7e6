#include "fuzz/entries/FuzzNativeFile.h"

#include "core/document/CVrdDoc.h"
#include "fuzz/entries/FuzzEnvironment.h"
#include "platform/CArchive.h"

#include <QBuffer>

void FuzzNativeFile(const uint8_t* data, size_t size)
{
    FuzzEnvironment::InputScope scope;
    FuzzEnvironment::StartupTablesScope tables;
    CVrdDoc doc;
    if (!doc.OnNewDocument()) {
        return;
    }
    QByteArray bytes = FuzzEnvironment::Bytes(data, size);
    QBuffer input(&bytes);
    input.open(QIODevice::ReadOnly);
    try {
        CArchive ar(&input, CArchive::load);
        ar.SetFileName(QStringLiteral("fuzz.vrd"));
        doc.Serialize(ar);
        ar.Close();
    } catch (const CException&) {
        return;   // a clean refusal
    }
    // What was read must write again: a read that leaves a state the
    // writer trips over is a fault of the reader.
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    CArchive ar(&output, CArchive::store);
    doc.Serialize(ar);
    ar.Close();
}
