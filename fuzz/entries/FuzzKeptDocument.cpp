#include "fuzz/entries/FuzzKeptDocument.h"

#include "core/document/DrawingContent.h"
#include "fuzz/entries/FuzzEnvironment.h"
#include "platform/CArchive.h"

#include <QBuffer>
#include <QByteArray>

#include <stdexcept>

namespace {

// A copy of what the read of the kept file gave. The kept drawing holds no
// pictures and no embedded objects (MakeDocument checks), so those stay empty.
void CopyContent(const DrawingContent& from, DrawingContent& to)
{
    to.fileVersion = from.fileVersion;
    to.oldLayout = from.oldLayout;
    to.paper = from.paper;
    to.scaleIndex = from.scaleIndex;
    to.hasScaleDenominator = from.hasScaleDenominator;
    to.scaleDenominator = from.scaleDenominator;
    to.nextId = from.nextId;
    to.layerCode = from.layerCode;
    to.pageRotation = from.pageRotation;
    to.groups = from.groups;
    to.layers = from.layers;
    to.colors = from.colors;
    to.penTypes = from.penTypes;
    to.penWidths = from.penWidths;
    to.fonts = from.fonts;
    to.stores = from.stores;
    to.oleIds.Copy(from.oleIds);
    to.arrows = from.arrows;
}

}  // namespace

FuzzKeptDocument::FuzzKeptDocument(void (*populate)(CVrdDoc&)) : m_populate(populate)
{
    FuzzEnvironment::Prepare();
    MakeDocument();
    // The first input meets the document read back, as every later one.
    m_changed = true;
}

FuzzKeptDocument::~FuzzKeptDocument() = default;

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
    QByteArray nativeFile;
    QBuffer output(&nativeFile);
    output.open(QIODevice::WriteOnly);
    CArchive ar(&output, CArchive::store);
    m_doc->Serialize(ar);
    ar.Close();
    // The file read once, through the same open as any input; each restore
    // commits a copy of it.
    m_snapshot = std::make_unique<DrawingContent>();
    QBuffer input(&nativeFile);
    input.open(QIODevice::ReadOnly);
    CArchive in(&input, CArchive::load);
    in.SetFileName(QStringLiteral("fuzz.vrd"));
    m_doc->ReadNativeFileContent(in, *m_snapshot);
    in.Close();
    if (m_snapshot->pictures.GetCount() != 0 || !m_snapshot->ole.items.empty() || !m_snapshot->ole.elements.empty()) {
        throw std::runtime_error("the fuzz target's document may hold no pictures or embedded objects");
    }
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
    DrawingContent content;
    CopyContent(*m_snapshot, content);
    m_doc->CommitDrawingContent(content);
}
