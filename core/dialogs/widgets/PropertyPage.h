#pragma once
// One page of a PropertySheet. The page object lives as long as its sheet
// but makes its controls only when the sheet first shows it; a page never
// shown has no window and is never applied. A page marks itself modified
// when the user changes one of its controls, which enables the sheet's
// "適用" button.

#include <QString>

#include <functional>

class QWidget;

class PropertyPage {
public:
    explicit PropertyPage(QString caption) : m_caption(std::move(caption)) {}
    virtual ~PropertyPage() = default;
    PropertyPage(const PropertyPage&) = delete;
    PropertyPage& operator=(const PropertyPage&) = delete;

    const QString& Caption() const { return m_caption; }

    // --- The window, made once into the holder the sheet gives ---
    void Create(QWidget* holder);
    // Null while the page was never shown.
    QWidget* Window() const { return m_window; }

    // --- Modified state ---
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified = true);
    // Called whenever the page marks itself modified.
    void SetModifiedListener(std::function<void()> listener) { m_listener = std::move(listener); }

    // --- What the sheet runs ---
    // The number exchange of leaving the page: false, after telling the
    // user, when an entry is refused; the sheet then keeps the page shown.
    virtual bool OnKillActive() { return true; }
    // Writes the page's values; only for a page that has its window.
    virtual void OnApply() = 0;

protected:
    // Makes the controls in the page window and shows the values.
    virtual void OnInitDialog(QWidget* page) = 0;

private:
    QString m_caption;
    QWidget* m_window = nullptr;
    bool m_modified = false;
    std::function<void()> m_listener;
};
