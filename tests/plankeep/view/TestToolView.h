#pragma once
// A drawing view for tool tests: a fixed mapping (window scale 100, drawing
// scale 1/100, 96 pixels per inch, a 1000 x 700 client with the origin at
// its lower left corner, Y up) and a persistent screen image that client
// device contexts paint on, as the real view's screen. Client contexts can
// record their calls instead; the records of every context collect here.

#include "core/view/ToolView.h"
#include "platform/DcRecord.h"

#include <QImage>

#include <vector>

class TestToolView : public ToolView {
public:
    static constexpr int kClientWidth = 1000;
    static constexpr int kClientHeight = 700;
    static constexpr int kWindowScale = 100;
    static constexpr int kDrawScale = 100;
    static constexpr int kPixelsPerInch = 96;
    // The plain screen before any tool draws: white.
    static constexpr QRgb kPlainColor = 0xFFFFFFFF;

    explicit TestToolView(CVrdDoc* doc = nullptr);

    void SetDocument(CVrdDoc* doc) { m_doc = doc; }
    CVrdDoc* GetDocument() const override { return m_doc; }
    void OnPrepareDC(CDC* dc) override;
    std::unique_ptr<CDC> GetClientDC() override;
    void Invalidate() override { ++m_repaints; }
    void SetViewOnGrid(BOOL onGrid) override { m_onGrid = onGrid; }
    BOOL IsViewOnGrid() const override { return m_onGrid; }
    void SetTxtStatusBar(const QString& text) override { m_prompt = text; }
    void DefaultCommand() override { ++m_defaultCommands; }

    // --- Screen ---
    QImage& Screen() { return m_screen; }
    // A repaint's result without the tools' figures: the plain colour.
    void ClearScreen() { m_screen.fill(kPlainColor); }
    // The pixels that differ from the plain colour.
    int ChangedPixels() const;

    // --- Recording ---
    // While on, client contexts record instead of painting.
    void RecordClientDCs(bool on) { m_recording = on; }
    // The calls of every recording client context closed so far.
    const std::vector<DcRecord>& Records() const { return m_records; }
    void ClearRecords() { m_records.clear(); }
    void KeepRecords(const std::vector<DcRecord>& records);
    // A recording context prepared with the view's mapping.
    std::unique_ptr<CDC> PreparedRecorder();

    int Repaints() const { return m_repaints; }
    // The last prompt a tool showed, and how often the default command ran.
    const QString& Prompt() const { return m_prompt; }
    int DefaultCommands() const { return m_defaultCommands; }

private:
    CVrdDoc* m_doc = nullptr;
    QImage m_screen;
    bool m_recording = false;
    std::vector<DcRecord> m_records;
    BOOL m_onGrid = TRUE;
    QString m_prompt;
    int m_repaints = 0;
    int m_defaultCommands = 0;
};
