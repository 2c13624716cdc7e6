/*
 * Hands the bytes to the shared reading with the SFC form.
 */
#include "fuzz/entries/FuzzSxfSfc.h"

#include "fuzz/entries/FuzzSxfReading.h"

void FuzzSxfSfc(const uint8_t* data, size_t size)
{
    FuzzSxfReading(SxfForm::Sfc, data, size);
}
