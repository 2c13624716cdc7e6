/*
 * Keeps one layer record and moves it through an archive. Loading uses the first string to tell
 * two layouts apart: the marker announces a version, name, flags and scale, while any other text
 * is itself the name of a shorter record. Storing has one layout, the one with the marker.
 * RenameLayer refuses a record without a name, so an empty one has to be filled by SetDrawLayer,
 * assignment or loading.
 */
#include "figures/codes/CDrawLayer.h"

#include "platform/CArchive.h"

#include <cmath>

namespace {

const QString kLayerMarker = QStringLiteral("START LAYER DATA");

// Version given to a record read in the old layout (name first, no scale).
constexpr LONG kOldLayoutVersion = 1;

}  // namespace

VRD_IMPLEMENT_SERIAL(CDrawLayer, CObject, 1)

CDrawLayer::CDrawLayer() = default;

CDrawLayer::CDrawLayer(const QString& name, BOOL show, BOOL lock, double layerScale)
    : m_name(name), m_show(show), m_lock(lock), m_scale(layerScale)
{
}

// The scale may change on the way: a source holding -5 yields a copy with 1.0, which then compares
// unequal to it. Assignment keeps the -5.
CDrawLayer::CDrawLayer(const CDrawLayer& other)
    : CObject(),
      m_name(other.m_name),
      m_show(other.m_show),
      m_lock(other.m_lock),
      m_scale(other.m_scale > 0.0 ? other.m_scale : 1.0)
{
}

CDrawLayer& CDrawLayer::operator=(const CDrawLayer& other)
{
    if (this != &other) {
        m_name = other.m_name;
        m_show = other.m_show;
        m_lock = other.m_lock;
        m_scale = other.m_scale;
    }
    return *this;
}

BOOL CDrawLayer::SetDrawLayer(const QString& name, BOOL show, BOOL lock, double layerScale)
{
    m_name = name;
    m_show = show;
    m_lock = lock;
    m_scale = layerScale;
    return IsDrawLayerEmpty() ? FALSE : TRUE;
}

void CDrawLayer::SetDrawLayerEmpty()
{
    SetDrawLayer(QString(), TRUE, FALSE, 1.0);
}

BOOL CDrawLayer::RenameLayer(const QString& name)
{
    if (m_name.isEmpty() || name.isEmpty()) {
        return FALSE;
    }
    m_name = name;
    return TRUE;
}

bool CDrawLayer::operator==(const CDrawLayer& other) const
{
    return m_name == other.m_name && m_show == other.m_show && m_lock == other.m_lock &&
           m_scale == other.m_scale;
}

void CDrawLayer::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kLayerMarker;
        // A record loaded in the old layout keeps version 1 and is stored with the marker, that
        // version and a scale.
        ar << static_cast<std::int32_t>(m_version);
        ar << m_name;
        ar << static_cast<std::int32_t>(m_show);
        ar << static_cast<std::int32_t>(m_lock);
        ar << m_scale;
        return;
    }
    QString first;
    ar >> first;
    std::int32_t show = 0;
    std::int32_t lock = 0;
    if (first == kLayerMarker) {
        std::int32_t version = 0;
        ar >> version;
        m_version = version;
        ar >> m_name;
        ar >> show >> lock;
        double layerScale = 0.0;
        ar >> layerScale;
        // A stored 0, -5 or infinity becomes 100.0, whereas the old layout, with no scale to read,
        // gets 1.0.
        m_scale = std::isfinite(layerScale) && layerScale > 0.0 ? layerScale : kRepairedLayerScale;
    } else {
        m_version = kOldLayoutVersion;
        m_name = first;
        ar >> show >> lock;
        m_scale = 1.0;
    }
    m_show = show;
    m_lock = lock;
}
