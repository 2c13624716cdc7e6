#include "fuzz/entries/FuzzKeptDocument.h"

#include "fuzz/entries/FuzzEnvironment.h"
#include "platform/CArchive.h"

#include <QBuffer>

#include <stdexcept>

FuzzKeptDocument::FuzzKeptDocument(void (*populate)(CVrdDoc&)) : m_populate(populate)
{
    FuzzEnvironment::Prepare();
    MakeDocument();
    // The first input meets the document read back, as every later one.
    m_changed = true;
}

void FuzzKeptDocument::MakeDocument()
{
    FuzzEnvironment::FillStartupTables();
    m_doc.reset();
    m_doc = std::make_unique<CVrdDoc>();
    if (!m_doc->OnNewDocument()) {
        throw std::runtime_error("the fuzz target's document could not be made");
    }
    if (m_populate != nullptr) {
        m_populate(*m_doc);
    }
    m_nativeFile.clear();
    QBuffer output(&m_nativeFile);
    output.open(QIODevice::WriteOnly);
    CArchive ar(&output, CArchive::store);
    m_doc->Serialize(ar);
    ar.Close();
}

CVrdDoc& FuzzKeptDocument::Document()
{
    PutBack();
    return *m_doc;
}

void FuzzKeptDocument::PutBack()
{
    if (!m_changed) {
        return;
    }
    m_changed = false;
    if (++m_restores % kRestoresPerDocument == 0) {
        MakeDocument();
    }
    FuzzEnvironment::FillStartupTables();
    QBuffer input(&m_nativeFile);
    input.open(QIODevice::ReadOnly);
    CArchive ar(&input, CArchive::load);
    ar.SetFileName(QStringLiteral("fuzz.vrd"));
    m_doc->Serialize(ar);
    ar.Close();
}
