#pragma once
// The list of the character sets of one font face, by display name, with
// its own copy of the face's character-set map.

#include "figures/codes/CDrawFont.h"

#include <QComboBox>

class CCharsetCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CCharsetCombo(QWidget* parent = nullptr);

    // Lists the map's display names in map order. 0 for an empty map
    // (nothing changed), 1 when the character set was selected, 2 when the
    // map lacks it and the first entry was selected.
    int InitCharsetCombo(const CCharsetMap& charsets, UINT charset);
    // The character set whose display name is selected; 0 for none.
    BYTE GetCharset() const;

private:
    CCharsetMap m_charsets;
};
