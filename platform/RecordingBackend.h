#pragma once
// A device-context backend that paints nothing and keeps every drawing call
// with its logical coordinates and the selected objects, for exact headless
// checks of what a figure asks the device to draw.

#include "platform/DcBackend.h"

#include <vector>

class RecordingBackend : public DcBackend {
public:
    explicit RecordingBackend(const DeviceFacts& facts = DeviceFacts()) : m_facts(facts) {}

    DeviceFacts Facts() const override { return m_facts; }
    bool Paints() const override { return false; }
    bool Records() const override { return true; }
    void Record(const DcRecord& record) override { m_records.push_back(record); }

    void DrawShape(const DcState&, const QPainterPath*, const QPainterPath*) override {}
    void DrawText(const DcState&, const TextRun&) override {}
    void FillRect(const DcState&, const QRect&, const LOGBRUSH&, DWORD) override {}
    void DrawImage(const DcState&, const QRectF&, const QImage&, const QRect&, const ImageTransfer&) override {}

    // The calls so far, oldest first.
    const std::vector<DcRecord>& GetRecords() const { return m_records; }
    void Clear() { m_records.clear(); }
    // One line per call (DcRecord::ToString), joined with line feeds.
    QString Dump() const;

private:
    DeviceFacts m_facts;
    std::vector<DcRecord> m_records;
};
