#pragma once
// Gathers the installed fonts, as the platform enumerates them (one entry
// per face and character set, the sets of a face in a row), into one face
// record per face of a writing mode: horizontal faces (names without "@")
// or vertical ones (names with "@", listed without it). Every entry that is
// not a raster font keeps its description. Used by the font picker and by
// the start-up scan that fills the font table.

#include "figures/codes/CDrawFont.h"
#include "platform/GdiTypes.h"

#include <QStringList>

#include <vector>

// One entry of the platform's font enumeration.
struct EnumeratedFont {
    LOGFONT font;
    bool raster = false;
};

class FontFaceCollector {
public:
    static constexpr int kHorizontal = 1;
    static constexpr int kVertical = 2;

    // Any mode other than kVertical collects horizontal faces.
    explicit FontFaceCollector(int mode);

    // Takes the entries in enumeration order; Finish lists the face still pending.
    void Add(const EnumeratedFont& entry);
    void Finish();
    // All of it in one go.
    void Collect(const std::vector<EnumeratedFont>& entries);

    int Mode() const { return m_mode; }
    // Face records keyed 1, 2, ... in the order the faces were listed.
    const CDrawFontMap& Faces() const { return m_faces; }
    // The names to show, in the same order (vertical faces without "@").
    const QStringList& ListedNames() const { return m_listed; }
    // Every non-raster entry's description, in enumeration order.
    const std::vector<LOGFONT>& Descriptions() const { return m_descriptions; }

    // The face name of a shown name: "@" put back in the vertical mode.
    QString FaceOfShownName(const QString& shownName) const;

private:
    bool IsOfMode(const QString& face) const;
    void ListPending();

    int m_mode;
    std::vector<LOGFONT> m_descriptions;
    CDrawFontMap m_faces;
    QStringList m_listed;
    UINT m_nextNumber = 1;
    bool m_pending = false;
    QString m_pendingName;
    CUIntArray m_pendingCharsets;
};
