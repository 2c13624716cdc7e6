/*
 * Defines the archive's class support for this record kind, which adds nothing else.
 */
#include "figures/elements/CHatchExternal.h"

VRD_IMPLEMENT_SERIAL(CHatchExternal, CHatching, 1)
