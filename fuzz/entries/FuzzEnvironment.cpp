#include "fuzz/entries/FuzzEnvironment.h"

#include "figures/codes/CDrawCode.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace FuzzEnvironment {

void Prepare()
{
    static const bool prepared = [] {
        if (!QCoreApplication::instance()) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
                qputenv("QT_QPA_PLATFORM", "offscreen");
            }
            // Lives until the process ends: the readers measure texts and
            // build fonts, which need the application's platform.
            static int argc = 1;
            static char name[] = "fuzz";
            static char* argv[] = {name, nullptr};
            new QGuiApplication(argc, argv);
        }
        return true;
    }();
    (void)prepared;
}

QByteArray Bytes(const uint8_t* data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

InputScope::InputScope()
{
    Prepare();
}

StartupTablesScope::StartupTablesScope()
{
    // The guard has emptied the tables.
    FillStartupTables();
}

void KeepStartupTables()
{
    static const bool filled = [] {
        FillStartupTables();
        return true;
    }();
    (void)filled;
}

void FillStartupTables()
{
    // Built once as start-up builds them, then copied for every input.
    static const CodeTablesGuard* const kStartup = [] {
        CDrawCode& code = *CDrawCode::c_pCode;
        code.InitializeGroupTable();
        code.InitializeLayerTable();
        code.InitializeColorTable();
        code.InitializePnTypTable();
        code.InitializePnWdtTable();
        code.InitializeFontsTable();
        code.InitializeDotSpTable();
        code.InitializeArrowTable();
        return new CodeTablesGuard();
    }();
    kStartup->PutBack();
}

}  // namespace FuzzEnvironment
