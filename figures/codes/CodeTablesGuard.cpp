/*
 * Swaps out what CDrawCode::c_pCode holds; the copy must precede EmptyTables, or nothing would be
 * left to restore.
 */
#include "figures/codes/CodeTablesGuard.h"

CodeTablesGuard::CodeTablesGuard()
{
    m_saved.CopyTablesFrom(*CDrawCode::c_pCode);
    CDrawCode::c_pCode->EmptyTables();
}

CodeTablesGuard::~CodeTablesGuard()
{
    CDrawCode::c_pCode->CopyTablesFrom(m_saved);
}

void CodeTablesGuard::PutBack() const
{
    CDrawCode::c_pCode->CopyTablesFrom(m_saved);
}
