/*
 * Connects the exchange formats to their converter classes. Register hands ExchangeConverters a
 * factory function for each reader and writer, so no converter exists until such a function is
 * called, and each call makes a new one.
 */
#include "core/document/BuiltInConverters.h"

#include "core/document/ExchangeConverters.h"
#include "core/document/JwwContentConverter.h"
#include "core/document/JwwContentExporter.h"
#include "core/document/PdfContentConverter.h"
#include "core/document/SxfContentConverter.h"
#include "core/document/SxfContentExporter.h"

namespace BuiltInConverters {

void Register()
{
    ExchangeConverters::RegisterReader(ExchangeFormat::jww, [] { return std::make_unique<JwwContentConverter>(); });
    ExchangeConverters::RegisterWriter(ExchangeFormat::jww, [] { return std::make_unique<JwwContentExporter>(); });
    // The p21 and sfc formats share one reader class and one writer class; the SxfForm argument
    // selects the form.
    ExchangeConverters::RegisterReader(ExchangeFormat::p21,
                                       [] { return std::make_unique<SxfContentConverter>(SxfForm::P21); });
    ExchangeConverters::RegisterReader(ExchangeFormat::sfc,
                                       [] { return std::make_unique<SxfContentConverter>(SxfForm::Sfc); });
    ExchangeConverters::RegisterWriter(ExchangeFormat::p21,
                                       [] { return std::make_unique<SxfContentExporter>(SxfForm::P21); });
    ExchangeConverters::RegisterWriter(ExchangeFormat::sfc,
                                       [] { return std::make_unique<SxfContentExporter>(SxfForm::Sfc); });
    // Only a reader is registered for pdf, no writer.
    ExchangeConverters::RegisterReader(ExchangeFormat::pdf, [] { return std::make_unique<PdfContentConverter>(); });
}

}  // namespace BuiltInConverters
