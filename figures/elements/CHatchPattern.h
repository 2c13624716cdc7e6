#pragma once
// A pattern hatching kind that exists as a record class only: it adds no field and
// draws nothing; it is created only through the archive's class factory.
// Record: the CHatching record.

#include "figures/elements/CHatching.h"

class CHatchPattern : public CHatching {
    VRD_DECLARE_SERIAL(CHatchPattern)
public:
    CHatchPattern() = default;
    CHatchPattern(const CHatchPattern& other) = default;
    CHatchPattern& operator=(const CHatchPattern& other)
    {
        Copy(other);
        return *this;
    }
    ~CHatchPattern() override = default;
};
