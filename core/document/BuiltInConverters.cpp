#include "core/document/BuiltInConverters.h"

#include "core/document/ExchangeConverters.h"
#include "core/document/JwwContentConverter.h"
#include "core/document/PdfContentConverter.h"
#include "core/document/SxfContentConverter.h"

namespace BuiltInConverters {

void Register()
{
    ExchangeConverters::RegisterReader(ExchangeFormat::jww, [] { return std::make_unique<JwwContentConverter>(); });
    ExchangeConverters::RegisterReader(ExchangeFormat::p21,
                                       [] { return std::make_unique<SxfContentConverter>(SxfForm::P21); });
    ExchangeConverters::RegisterReader(ExchangeFormat::sfc,
                                       [] { return std::make_unique<SxfContentConverter>(SxfForm::Sfc); });
    ExchangeConverters::RegisterReader(ExchangeFormat::pdf, [] { return std::make_unique<PdfContentConverter>(); });
}

}  // namespace BuiltInConverters
