#include "sxf/io/P21Graph.h"

#include "sxf/io/SxfError.h"

#include <algorithm>
#include <cmath>

namespace {

// Bytes of the file whose parsed instances the cache may hold: a parsed
// instance takes about thirty times its bytes, so the cache stays within a
// small share of the file, and at least enough for the instances of the
// largest feature seen so far to be parsed once.
constexpr size_t kMinCacheBytes = size_t{64} << 10;
constexpr size_t kMaxCacheBytes = size_t{1} << 20;

bool IsSpaceByte(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsNameByte(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

P21Graph::P21Graph(std::string_view bytes)
    : m_bytes(bytes),
      m_reader(bytes),
      m_size(bytes.size()),
      m_cacheBytes(std::clamp(bytes.size() / 64, kMinCacheBytes, kMaxCacheBytes))
{
    // The tables of where instances lie and of their names are made one
    // after the other, each once the scratch of the one before is freed.
    ListInstances();
    IndexBuckets();
    IndexNames();
}

void P21Graph::ListInstances()
{
    const std::string_view bytes = m_bytes;
    // Instances are listed in file order first; numbers mostly rise with
    // the file, so sorting them afterwards moves little.
    std::vector<Span> spans;
    m_reader.Walk([](std::string_view, bool) {},
        [&spans, bytes](uint64_t id, std::string_view body) {
            spans.push_back({id, static_cast<size_t>(body.data() - bytes.data()), static_cast<uint32_t>(body.size())});
        });
    // A second instance of one number: the first stands, and only the first
    // is in the file order.
    std::vector<size_t> byNumber(spans.size());
    for (size_t i = 0; i < byNumber.size(); ++i)
        byNumber[i] = i;
    if (!std::is_sorted(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.id < b.id; })) {
        std::stable_sort(byNumber.begin(), byNumber.end(),
                         [&spans](size_t a, size_t b) { return spans[a].id < spans[b].id; });
    }
    std::vector<bool> repeated(spans.size(), false);
    m_spans.reserve(spans.size());
    for (size_t i = 0; i < byNumber.size(); ++i) {
        if (i > 0 && spans[byNumber[i]].id == spans[byNumber[i - 1]].id) {
            repeated[byNumber[i]] = true;
            continue;
        }
        m_spans.push_back(spans[byNumber[i]]);
    }
    m_order.reserve(m_spans.size());
    for (size_t i = 0; i < spans.size(); ++i) {
        if (!repeated[i])
            m_order.push_back(spans[i].id);
    }
}

void P21Graph::IndexBuckets()
{
    // A range for every four numbers or so: files number their instances
    // 1, 2, 3 or 10, 20, 30, so a range holds a few spans. Numbers spread
    // wider only make the ranges fuller, never the table larger than the spans.
    if (m_spans.empty() || m_spans.size() >= UINT32_MAX)
        return;
    const uint64_t highest = m_spans.back().id;
    const uint64_t ranges = std::max<uint64_t>(1, m_spans.size() / 4);
    while (m_bucketShift < 63 && (highest >> m_bucketShift) >= ranges)
        ++m_bucketShift;
    m_buckets.resize(static_cast<size_t>(highest >> m_bucketShift) + 2);
    size_t span = 0;
    for (size_t bucket = 0; bucket < m_buckets.size(); ++bucket) {
        while (span < m_spans.size() && (m_spans[span].id >> m_bucketShift) < bucket)
            ++span;
        m_buckets[bucket] = static_cast<uint32_t>(span);
    }
}

void P21Graph::IndexNames()
{
    // Counted first, so that the places take four bytes an instance and no
    // more (the file is at most a gigabyte: places fit in 32 bits).
    if (m_order.size() >= UINT32_MAX)
        return;
    auto nameAt = [this](size_t place) {
        const Span* span = Locate(m_order[place]);
        return span ? NameOf(*span) : std::string_view();
    };
    for (size_t place = 0; place < m_order.size(); ++place)
        ++m_rangeOfName[nameAt(place)].end;
    uint32_t next = 0;
    for (auto& [name, range] : m_rangeOfName) {
        const uint32_t count = range.end;
        range.begin = next;
        range.end = next;
        next += count;
    }
    m_places.resize(m_order.size());
    for (size_t place = 0; place < m_order.size(); ++place)
        m_places[m_rangeOfName[nameAt(place)].end++] = static_cast<uint32_t>(place);
}

std::span<const uint32_t> P21Graph::PlacesOf(std::string_view name) const
{
    const auto found = m_rangeOfName.find(name);
    if (found == m_rangeOfName.end())
        return {};
    return std::span<const uint32_t>(m_places.data() + found->second.begin, found->second.end - found->second.begin);
}

const P21Graph::Span* P21Graph::Locate(uint64_t id) const
{
    auto first = m_spans.begin();
    auto last = m_spans.end();
    if (!m_buckets.empty()) {
        const uint64_t bucket = id >> m_bucketShift;
        if (bucket + 1 >= m_buckets.size())
            return nullptr;  // above the highest number
        first = m_spans.begin() + m_buckets[bucket];
        last = m_spans.begin() + m_buckets[bucket + 1];
    }
    const auto found =
        std::lower_bound(first, last, id, [](const Span& span, uint64_t wanted) { return span.id < wanted; });
    return found != last && found->id == id ? &*found : nullptr;
}

const std::vector<StepEntity>* P21Graph::Find(uint64_t id) const
{
    auto cached = m_parsed.find(id);
    if (cached == m_parsed.end()) {
        const Span* span = Locate(id);
        if (!span)
            return nullptr;
        std::vector<StepEntity> parts;
        try {
            parts = StepReader::ParseInstance(Body(*span));
        } catch (const SxfSkipFeature&) {
            parts.clear();
        }
        cached = m_parsed.emplace(id, std::move(parts)).first;
        m_parsedBytes += span->length;
    }
    return cached->second.empty() ? nullptr : &cached->second;
}

std::string_view P21Graph::SimpleName(uint64_t id) const
{
    const Span* span = Locate(id);
    return span ? NameOf(*span) : std::string_view();
}

std::string_view P21Graph::NameOf(const Span& span) const
{
    const std::string_view body = Body(span);
    size_t start = 0;
    while (start < body.size() && IsSpaceByte(body[start]))
        ++start;
    size_t end = start;
    while (end < body.size() && IsNameByte(body[end]))
        ++end;
    return body.substr(start, end - start);
}

bool P21Graph::MayHave(uint64_t id, std::string_view name) const
{
    return MayHaveAny(id, std::span<const std::string_view>(&name, 1));
}

bool P21Graph::MayHaveAny(uint64_t id, std::span<const std::string_view> names) const
{
    const Span* span = Locate(id);
    if (!span)
        return false;
    const std::string_view simple = NameOf(*span);
    if (!simple.empty())
        return std::find(names.begin(), names.end(), simple) != names.end();
    // A complex instance names each of its parts as written, so one whose
    // bytes lack every name has none of the parts: passes looking for a few
    // entities skip the rest without parsing them again in every pass.
    const std::string_view body = Body(*span);
    return std::any_of(names.begin(), names.end(), [body](std::string_view name) {
        return !name.empty() && body.find(name) != std::string_view::npos;
    });
}

std::vector<uint64_t> P21Graph::InstancesOf(std::span<const std::string_view> names) const
{
    if (m_places.size() != m_order.size()) {
        // No name table (more instances than 32-bit places hold): every one asked.
        std::vector<uint64_t> ids;
        for (const uint64_t id : m_order) {
            if (MayHaveAny(id, names))
                ids.push_back(id);
        }
        return ids;
    }
    std::vector<uint32_t> places;
    for (const std::string_view name : names) {
        if (!name.empty()) {
            const std::span<const uint32_t> named = PlacesOf(name);
            places.insert(places.end(), named.begin(), named.end());
        }
    }
    for (const uint32_t place : PlacesOf(std::string_view())) {
        if (MayHaveAny(m_order[place], names))
            places.push_back(place);
    }
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    std::vector<uint64_t> ids;
    ids.reserve(places.size());
    for (const uint32_t place : places)
        ids.push_back(m_order[place]);
    return ids;
}

void P21Graph::Trim(uint64_t keep) const
{
    if (m_parsedBytes <= m_cacheBytes)
        return;
    auto kept = m_parsed.extract(keep);
    m_parsed.clear();
    m_parsedBytes = 0;
    if (!kept.empty()) {
        if (const Span* span = Locate(keep))
            m_parsedBytes = span->length;
        m_parsed.insert(std::move(kept));
    }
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
