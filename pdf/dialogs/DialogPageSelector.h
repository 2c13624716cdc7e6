#pragma once
// The page selector the program installs (CPagoraert::InstallPageSelector):
// it asks the user with the modal CPdfPgSelector, parented to the active
// window. OK hands back the dialog's arrays; Cancel and the close box stop
// the import.

#include "pdf/pages/PageSelector.h"

class DialogPageSelector : public PageSelector {
public:
    int SelectPages(const QString& pdfPath, const QStringList& sizeNames, std::vector<int>& chosen,
                    std::vector<int>& layers, std::vector<int>& scales) override;
};
