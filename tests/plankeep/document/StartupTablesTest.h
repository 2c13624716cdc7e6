#pragma once
// Documents that draw or name codes need the process-wide tables filled as
// start-up fills them: colours, pen types, pen widths, dot and arrow shapes.

#include "tests/plankeep/document/DocumentTestSupport.h"

class StartupTablesTest : public DocumentTest {
protected:
    StartupTablesTest()
    {
        CDrawCode::c_pCode->InitializeColorTable();
        CDrawCode::c_pCode->InitializePnTypTable();
        CDrawCode::c_pCode->InitializePnWdtTable();
        CDrawCode::c_pCode->InitializeDotSpTable();
        CDrawCode::c_pCode->InitializeArrowTable();
    }
};
