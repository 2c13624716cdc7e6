#pragma once
// The instances of a P21 file by number, with checked access: every
// reference is resolved to an instance of the entity the caller expects,
// every parameter is checked for its kind and every number for its range.
// A failed check raises SxfSkipFeature, which skips the feature being
// rebuilt. Instances that do not parse are kept as broken, so a reference
// to them fails the same way as a missing one.

#include "sxf/io/StepReader.h"

#include <QString>

#include <string_view>
#include <unordered_map>
#include <vector>

struct P21Point {
    double x = 0.0;
    double y = 0.0;
};

struct P21Placement {
    P21Point origin;
    P21Point direction{1.0, 0.0};  // not normalised
};

class P21Graph {
public:
    explicit P21Graph(std::string_view bytes);

    const StepHeader& Header() const { return m_reader.Header(); }
    // Bytes of the file.
    size_t Size() const { return m_size; }
    // Instance numbers in file order, broken ones included.
    const std::vector<uint64_t>& Order() const { return m_order; }
    // Null when the instance is missing or broken.
    const std::vector<StepEntity>* Find(uint64_t id) const;

    // The referenced instance; throws when `ref` is no reference or names
    // no readable instance.
    const std::vector<StepEntity>& Instance(const StepValue& ref) const;
    // The part `name` of the referenced instance; throws when it has none.
    const StepEntity& Need(const StepValue& ref, std::string_view name) const;

    P21Point Point(const StepValue& ref) const;      // CARTESIAN_POINT
    P21Point Direction(const StepValue& ref) const;  // DIRECTION
    P21Placement Placement(const StepValue& ref) const;  // AXIS2_PLACEMENT_2D

    static const StepEntity* Part(const std::vector<StepEntity>& instance, std::string_view name);
    static bool Has(const std::vector<StepEntity>& instance, std::string_view name)
    {
        return Part(instance, name) != nullptr;
    }

private:
    StepReader m_reader;
    size_t m_size = 0;
    std::unordered_map<uint64_t, std::vector<StepEntity>> m_instances;
    std::vector<uint64_t> m_order;
};

// Checked parameter access; all throw SxfSkipFeature.
const StepValue& P21Arg(const StepEntity& entity, size_t index);
double P21Number(const StepValue& value);
int P21Int(const StepValue& value);
const std::vector<StepValue>& P21List(const StepValue& value);
QString P21String(const StepValue& value);
std::string_view P21Enum(const StepValue& value);
bool P21Bool(const StepValue& value);
// The number inside a typed value such as POSITIVE_LENGTH_MEASURE(0.13).
double P21Typed(const StepValue& value, std::string_view name);
