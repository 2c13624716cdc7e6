/*
 * Defines the archive's class support for this record kind, which adds nothing else.
 */
#include "figures/elements/CHatchPattern.h"

VRD_IMPLEMENT_SERIAL(CHatchPattern, CHatching, 1)
