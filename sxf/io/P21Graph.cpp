#include "sxf/io/P21Graph.h"

#include "sxf/io/SxfError.h"

#include <cmath>

P21Graph::P21Graph(std::string_view bytes) : m_reader(bytes), m_size(bytes.size())
{
    // An instance takes 78 bytes on average in files seen (1.42 MB, 18,150).
    m_instances.reserve(bytes.size() / 64);
    m_order.reserve(bytes.size() / 64);
    m_reader.Walk([](std::string_view, bool) {},
        [this](uint64_t id, std::string_view body) {
            if (m_instances.count(id))
                return;  // a second instance of one number: the first stands
            std::vector<StepEntity> parts;
            try {
                parts = StepReader::ParseInstance(body);
            } catch (const SxfSkipFeature&) {
                parts.clear();
            }
            m_instances.emplace(id, std::move(parts));
            m_order.push_back(id);
        });
}

const std::vector<StepEntity>* P21Graph::Find(uint64_t id) const
{
    const auto found = m_instances.find(id);
    if (found == m_instances.end() || found->second.empty())
        return nullptr;
    return &found->second;
}

const std::vector<StepEntity>& P21Graph::Instance(const StepValue& ref) const
{
    if (ref.kind != StepValue::Kind::Ref)
        throw SxfSkipFeature();
    const std::vector<StepEntity>* instance = Find(ref.ref);
    if (!instance)
        throw SxfSkipFeature();
    return *instance;
}

const StepEntity& P21Graph::Need(const StepValue& ref, std::string_view name) const
{
    const StepEntity* part = Part(Instance(ref), name);
    if (!part)
        throw SxfSkipFeature();
    return *part;
}

P21Point P21Graph::Point(const StepValue& ref) const
{
    const std::vector<StepValue>& coordinates = P21List(P21Arg(Need(ref, "CARTESIAN_POINT"), 1));
    if (coordinates.size() < 2)
        throw SxfSkipFeature();
    return {P21Number(coordinates[0]), P21Number(coordinates[1])};
}

P21Point P21Graph::Direction(const StepValue& ref) const
{
    const std::vector<StepValue>& ratios = P21List(P21Arg(Need(ref, "DIRECTION"), 1));
    if (ratios.size() < 2)
        throw SxfSkipFeature();
    return {P21Number(ratios[0]), P21Number(ratios[1])};
}

P21Placement P21Graph::Placement(const StepValue& ref) const
{
    const StepEntity& axis = Need(ref, "AXIS2_PLACEMENT_2D");
    P21Placement placement;
    placement.origin = Point(P21Arg(axis, 1));
    if (axis.params.size() > 2 && axis.params[2].kind != StepValue::Kind::Missing)
        placement.direction = Direction(axis.params[2]);
    return placement;
}

const StepEntity* P21Graph::Part(const std::vector<StepEntity>& instance, std::string_view name)
{
    for (const StepEntity& part : instance) {
        if (part.name == name)
            return &part;
    }
    return nullptr;
}

const StepValue& P21Arg(const StepEntity& entity, size_t index)
{
    if (index >= entity.params.size())
        throw SxfSkipFeature();
    return entity.params[index];
}

double P21Number(const StepValue& value)
{
    if (value.kind != StepValue::Kind::Real && value.kind != StepValue::Kind::Integer)
        throw SxfSkipFeature();
    return value.number;
}

int P21Int(const StepValue& value)
{
    const double number = P21Number(value);
    if (!(number >= -2147483648.0 && number <= 2147483647.0) || number != std::floor(number))
        throw SxfSkipFeature();
    return static_cast<int>(number);
}

const std::vector<StepValue>& P21List(const StepValue& value)
{
    if (value.kind != StepValue::Kind::List)
        throw SxfSkipFeature();
    return value.items;
}

QString P21String(const StepValue& value)
{
    if (value.kind != StepValue::Kind::String)
        throw SxfSkipFeature();
    return DecodeStepString(value.text);
}

std::string_view P21Enum(const StepValue& value)
{
    if (value.kind != StepValue::Kind::Enum)
        throw SxfSkipFeature();
    return value.text;
}

bool P21Bool(const StepValue& value)
{
    const std::string_view flag = P21Enum(value);
    if (flag == "T")
        return true;
    if (flag == "F")
        return false;
    throw SxfSkipFeature();
}

double P21Typed(const StepValue& value, std::string_view name)
{
    if (value.kind != StepValue::Kind::Typed || value.text != name || value.items.size() != 1)
        throw SxfSkipFeature();
    return P21Number(value.items[0]);
}
