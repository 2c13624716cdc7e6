/*
 * Defines the run-time class information that CDocItem declares.
 */
#include "core/document/CDocItem.h"

VRD_IMPLEMENT_DYNAMIC(CDocItem, CObject)
