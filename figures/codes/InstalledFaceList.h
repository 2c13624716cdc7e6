#pragma once
// The horizontal font faces installed, as the font picker lists them
// (sorted, case ignored) with a face record each, built once per process
// from a replaceable source (the installed fonts by default). Imports that
// meet a font name missing from the font table look it up here instead of
// filling a hidden picker.

#include "figures/codes/CDrawFont.h"
#include "figures/codes/FontFaceCollector.h"

#include <QString>

#include <functional>
#include <vector>

class InstalledFaceList {
public:
    using Source = std::function<std::vector<EnumeratedFont>()>;

    // The process-wide list; built on first use.
    static const InstalledFaceList& Instance();
    // Replaces the source and drops the list built so far (tests); returns
    // the previous source. An empty source stands for the installed fonts.
    static Source InstallSource(Source source);

    explicit InstalledFaceList(const std::vector<EnumeratedFont>& entries);

    // The first face, in the list's order, whose name begins with `prefix`
    // (case ignored) and its record; FALSE when none does.
    BOOL FindByPrefix(const QString& prefix, CDrawFont& font) const;
    const QStringList& Names() const { return m_names; }

private:
    QStringList m_names;
    std::vector<CDrawFont> m_fonts;   // in the order of m_names
};
