#pragma once
// The choice of pages for one PDF import: which pages, the layer each
// page's figures go to and the scale denominator of each. The page manager
// names every page's paper size and asks the installed selector
// (CPagoraert::InstallPageSelector); the program installs its dialog,
// tests and command-line tools keep the default, which answers as the
// dialog's OK on its defaults would.

#include <QString>
#include <QStringList>

#include <vector>

class PageSelector {
public:
    virtual ~PageSelector() = default;
    // 1 with the three arrays filled, one entry per size name (chosen flag
    // 1 or 0, layer code, scale denominator); 0 when cancelled.
    virtual int SelectPages(const QString& pdfPath, const QStringList& sizeNames, std::vector<int>& chosen,
                            std::vector<int>& layers, std::vector<int>& scales) = 0;
};

namespace PageSelection {

inline constexpr int kDefaultScale = 100;

// The dialog's defaults for `pages` pages: every page chosen, layer = page
// number from 1, scale 100.
void FillDefaults(qsizetype pages, std::vector<int>& chosen, std::vector<int>& layers, std::vector<int>& scales);

}  // namespace PageSelection

// Every page chosen with the defaults, without asking anybody.
class DefaultPageSelector : public PageSelector {
public:
    int SelectPages(const QString& pdfPath, const QStringList& sizeNames, std::vector<int>& chosen,
                    std::vector<int>& layers, std::vector<int>& scales) override;
};
