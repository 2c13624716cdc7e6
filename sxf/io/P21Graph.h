#pragma once
// The instances of a P21 file by number, with checked access: every
// reference is resolved to an instance of the entity the caller expects,
// every parameter is checked for its kind and every number for its range.
// A failed check raises SxfSkipFeature, which skips the feature being
// rebuilt. Instances that do not parse are broken, so a reference to them
// fails the same way as a missing one.
// The graph keeps only where each instance lies in the file (24 bytes an
// instance); an instance is parsed when it is first asked for and its
// parameters stay in a cache of bounded size until the caller trims it. A
// parsed instance takes about thirty times its bytes, so a graph of the
// whole file would take thirty times the file.

#include "sxf/io/StepReader.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>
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
    // Null when the instance is missing or broken. The instance stays valid
    // until the next Trim that does not keep it.
    const std::vector<StepEntity>* Find(uint64_t id) const;
    // The name of a simple instance's entity, read from the file without
    // parsing it; empty for a complex instance ("#n=(A(..)B(..));"), which
    // may hold any entity, and for a missing one.
    std::string_view SimpleName(uint64_t id) const;
    // Whether the instance may have the part `name`: false only when it
    // certainly has not (a simple instance of another entity, a complex one
    // whose bytes do not hold the name, or a missing one).
    bool MayHave(uint64_t id, std::string_view name) const;
    // Whether it may have a part of any of the names, as above.
    bool MayHaveAny(uint64_t id, std::span<const std::string_view> names) const;
    // The instances, in file order, that may have a part of one of the
    // names (MayHaveAny): the passes that look for some entities walk
    // these instead of every instance.
    std::vector<uint64_t> InstancesOf(std::span<const std::string_view> names) const;
    std::vector<uint64_t> InstancesOf(std::string_view name) const
    {
        return InstancesOf(std::span<const std::string_view>(&name, 1));
    }
    // Drops the parsed instances once they take more than the cache's share,
    // except `keep` (0: none). Every reference into dropped instances is
    // invalid afterwards: callers trim where they hold none but `keep`'s.
    void Trim(uint64_t keep = 0) const;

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
    // Where an instance's body lies in the file.
    struct Span {
        uint64_t id = 0;
        size_t offset = 0;
        uint32_t length = 0;
    };
    const Span* Locate(uint64_t id) const;
    void ListInstances();
    void IndexBuckets();
    void IndexNames();
    std::string_view NameOf(const Span& span) const;
    std::string_view Body(const Span& span) const { return m_bytes.substr(span.offset, span.length); }

    std::string_view m_bytes;
    StepReader m_reader;
    size_t m_size = 0;
    // One per number (the first instance of a number stands), sorted by number.
    std::vector<Span> m_spans;
    // Where the numbers of each range of 2^m_bucketShift begin in m_spans,
    // one more at the end: a lookup searches only its range's few spans
    // instead of the whole table, whose halving steps each missed the cache.
    std::vector<uint32_t> m_buckets;
    unsigned m_bucketShift = 0;
    std::vector<uint64_t> m_order;
    // Places in m_order grouped by the simple instances' entity names
    // (complex instances under the empty name), rising within a group: a
    // group is m_places[begin, end) of its name's range.
    struct Range {
        uint32_t begin = 0;
        uint32_t end = 0;
    };
    std::unordered_map<std::string_view, Range> m_rangeOfName;
    std::vector<uint32_t> m_places;
    std::span<const uint32_t> PlacesOf(std::string_view name) const;
    // Parsed instances (empty when broken) and the file bytes they came from.
    mutable std::unordered_map<uint64_t, std::vector<StepEntity>> m_parsed;
    mutable size_t m_parsedBytes = 0;
    size_t m_cacheBytes = 0;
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
