/*
 * Reads and sets up the record that ends a block, skipping groups after the common part until the
 * next 0 group.
 */
#include "dxf/CDxfEndBlk.h"

#include "dxf/CDxfFile.h"

VRD_IMPLEMENT_DYNCREATE(CDxfEndBlk, CDxfBlocks)

BOOL CDxfEndBlk::ReadDxfData(CDxfFile* file)
{
    if (file == nullptr) {
        return 0;
    }
    m_keyword = file->GetStringValue();
    if (!CDxfBlocks::ReadDxfData(file)) {
        return 0;
    }
    // The group left by the common part is tested before reading on, as it may already be code 0.
    do {
        if (file->GetGroupCode() == 0) {
            return 1;
        }
    } while (file->ReadGroup());
    file->ReportReadError(CDxfFile::kAbortText);
    return 0;
}

void CDxfEndBlk::SetDxfEndBlk(const QString& handle, const QString& layerName)
{
    SetDxfBlocks(handle, layerName);
    m_keyword = QStringLiteral("ENDBLK");
    m_marker2 = QStringLiteral("AcDbBlockEnd");
}
