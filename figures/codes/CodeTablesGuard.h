#pragma once
// Keeps the process-wide code tables from carrying one test's changes into
// the next: on construction it saves the tables of CDrawCode::c_pCode and
// empties them (their state when the library has just loaded); on
// destruction it puts the saved tables back.

#include "figures/codes/CDrawCode.h"

class CodeTablesGuard {
public:
    CodeTablesGuard();
    ~CodeTablesGuard();
    CodeTablesGuard(const CodeTablesGuard&) = delete;
    CodeTablesGuard& operator=(const CodeTablesGuard&) = delete;

    // Puts the saved tables back now; they stay saved. Entries share their
    // texts with the saved ones, so this is far cheaper than building them.
    void PutBack() const;

private:
    CDrawCode m_saved;
};
