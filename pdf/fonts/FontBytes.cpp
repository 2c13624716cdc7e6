/*
 * Adds an unsigned fraction to a signed integer part: bytes FF FF 80 00 give -0.5.
 */
#include "pdf/fonts/FontBytes.h"

float FixedToFloat(const uchar* bytes)
{
    const auto integer = static_cast<qint16>(FontBytes::U16(bytes));
    const quint16 fraction = FontBytes::U16(bytes + 2);
    return static_cast<float>(integer) + static_cast<float>(fraction) / 65536.0f;
}
