#pragma once
// The list of installed font faces of one writing mode (1 horizontal, 2
// vertical: faces named with "@", shown without it). It keeps a face record
// per listed face and the description of every enumerated face and
// character set, until it is filled again or destroyed. The enumeration
// comes from a source the caller may replace (the installed fonts by default).

#include "figures/codes/FontFaceCollector.h"

#include <QComboBox>

#include <functional>
#include <memory>

class CFontComboBox : public QComboBox {
    Q_OBJECT
public:
    using FontSource = std::function<std::vector<EnumeratedFont>()>;

    explicit CFontComboBox(QWidget* parent = nullptr);
    ~CFontComboBox() override;

    void SetFontSource(FontSource source);

    // Lists the faces of the mode and selects the face (a leading "@" is
    // dropped in mode 2); FALSE and the first entry selected when it is not listed.
    BOOL InitFontCombo(const QString& faceName, int mode);
    // The face of a font code of the global table, in mode 2 when its name
    // holds "@"; FALSE and the list untouched for a missing code.
    BOOL InitFontCombo(UINT fontCode);

    // The description of the selected face in the character set.
    BOOL GetLogFont(UINT charset, LOGFONT* font) const;
    // The character-set map of the selected face.
    BOOL GetCharsetMap(CCharsetMap& charsets) const;
    // The face name and record of the selected face; outputs untouched and
    // FALSE when nothing matches.
    BOOL GetFontData(QString& faceName, CDrawFont& font) const;
    // Adds the selected face to the global font table (a face already there
    // stays) and returns its code there, 0 for none.
    UINT SelectFontCode() const;

    int Mode() const;

private:
    // The selected face's name as enumerated; empty for no selection.
    QString SelectedFace() const;

    FontSource m_source;
    std::unique_ptr<FontFaceCollector> m_collector;
};
