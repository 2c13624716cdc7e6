#pragma once
// The drawing statistics (2093 "データ情報"): ten counts of element kinds,
// each in a read-only edit with its row text, and their total below. Only
// an OK button; it changes nothing.

#include "core/document/DocumentDialogs.h"

#include <QDialog>

#include <array>

class QLineEdit;

class CVrdDataInfoDlg : public QDialog {
    Q_OBJECT
public:
    explicit CVrdDataInfoDlg(QWidget* parent = nullptr);

    // The counts in the order of the rows.
    void SetCounts(const DataStatistics& counts);
    // The sum of the ten counts.
    qsizetype CalcTotalNumber() const;

private:
    DataStatistics m_counts{};
    std::array<QLineEdit*, kStatisticsRowCount> m_edits = {};
    QLineEdit* m_total = nullptr;
};
