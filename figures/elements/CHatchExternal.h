#pragma once
// A external hatching kind that exists as a record class only: it adds no field and
// draws nothing; it is created only through the archive's class factory.
// Record: the CHatching record.

#include "figures/elements/CHatching.h"

class CHatchExternal : public CHatching {
    VRD_DECLARE_SERIAL(CHatchExternal)
public:
    CHatchExternal() = default;
    CHatchExternal(const CHatchExternal& other) = default;
    CHatchExternal& operator=(const CHatchExternal& other)
    {
        Copy(other);
        return *this;
    }
    ~CHatchExternal() override = default;
};
