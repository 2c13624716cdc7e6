/*
 * Stores and reads through CFigureData directly, bypassing CJOleData; the selection is cleared
 * only while the record is written.
 */
#include "core/document/CVrdImage.h"

#include "platform/CArchive.h"

VRD_IMPLEMENT_SERIAL(CVrdImage, CJOleData, 1)

void CVrdImage::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        const int selected = IsDataSelect();
        ChangeSelectState(0);
        CFigureData::Serialize(ar);
        ChangeSelectState(selected);
        return;
    }
    CFigureData::Serialize(ar);
}
