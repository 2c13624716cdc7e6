/*
 * Hands the bytes to the shared reading with the P21 form.
 */
#include "fuzz/entries/FuzzSxfP21.h"

#include "fuzz/entries/FuzzSxfReading.h"

void FuzzSxfP21(const uint8_t* data, size_t size)
{
    FuzzSxfReading(SxfForm::P21, data, size);
}
