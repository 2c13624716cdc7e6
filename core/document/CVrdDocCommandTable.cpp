// The document's command table: the commands the active view passes on to
// its document (import, printer set-up, data statistics, the settings and
// the snap switches) with their update handlers.

#include "core/document/CVrdDoc.h"

#include "core/document/DocCommandIds.h"
#include "platform/CCmdUI.h"

void CVrdDoc::MapDocumentCommands()
{
    namespace Id = DocCommandIds;
    const struct {
        UINT id;
        void (CVrdDoc::*handler)();
    } plain[] = {
        {Id::kFileImportPdf, &CVrdDoc::OnFileImportPdf},   {Id::kFilePrintSetup, &CVrdDoc::OnFilePrintSetup},
        {Id::kFileDataInfo, &CVrdDoc::OnFileDataInfo},     {Id::kSetupLayer, &CVrdDoc::OnSetupLayer},
        {Id::kSetupGrid, &CVrdDoc::OnSetupGrid},           {Id::kSetupPapersize, &CVrdDoc::OnSetupPapersize},
        {Id::kSetupScale, &CVrdDoc::OnSetupScale},         {Id::kSetupCharacter, &CVrdDoc::OnSetupCharacter},
        {Id::kSetupOption, &CVrdDoc::OnSetupOption},       {Id::kSetupMeasure, &CVrdDoc::OnSetupMeasure},
    };
    for (const auto& command : plain) {
        m_commands.MapCommand(command.id, [this, handler = command.handler](UINT) { (this->*handler)(); });
    }
    m_commands.MapCommand(
        Id::kSetupRectangular, [this](UINT) { OnSetupRectangular(); },
        [this](UINT, CCmdUI& cmdUI) { OnUpdateSetupRectangular(&cmdUI); });
    m_commands.MapCommandRange(
        Id::kSnapFirst, Id::kSnapLast, [this](UINT id) { OnSnapMode(static_cast<int>(id - Id::kSnapFirst)); },
        [this](UINT id, CCmdUI& cmdUI) { OnUpdateSnapMode(&cmdUI, static_cast<int>(id - Id::kSnapFirst)); });
}
