#pragma once
// The exchange converters built into the program. The program and
// drawing-probe register them once at start; tests that want a format
// without its converter leave this uncalled and register fakes instead.

namespace BuiltInConverters {

// Registers every built-in reader and writer in ExchangeConverters,
// replacing what was registered before for those formats.
void Register();

}  // namespace BuiltInConverters
