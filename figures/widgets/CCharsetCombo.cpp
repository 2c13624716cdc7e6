/*
 * Fills the list from a private copy of the map and later searches that copy by the selected name,
 * so the caller's map need not outlive the call.
 */
#include "figures/widgets/CCharsetCombo.h"

CCharsetCombo::CCharsetCombo(QWidget* parent) : QComboBox(parent) {}

int CCharsetCombo::InitCharsetCombo(const CCharsetMap& charsets, UINT charset)
{
    if (charsets.IsEmpty()) {
        return 0;
    }
    clear();
    m_charsets = charsets;
    m_charsets.ForEach([this](UINT, const QString& name) { addItem(name); });
    const QString* selected = m_charsets.PLookup(charset);
    const int position =
        selected == nullptr ? -1 : findText(*selected, Qt::MatchExactly | Qt::MatchCaseSensitive);
    setCurrentIndex(position < 0 ? 0 : position);
    return position < 0 ? 2 : 1;
}

BYTE CCharsetCombo::GetCharset() const
{
    if (currentIndex() < 0) {
        return 0;
    }
    const QString selected = currentText();
    UINT found = 0;
    bool matched = false;
    m_charsets.ForEach([&](UINT charset, const QString& name) {
        // The callback cannot stop the iteration, so the flag keeps the first match, the same
        // entry findText would favour, when two sets share a name.
        if (!matched && name == selected) {
            found = charset;
            matched = true;
        }
    });
    // Just the low byte is returned: a key of 0x180 would come back as 0x80.
    return static_cast<BYTE>(found & 0xFF);
}
