#pragma once
// The common part of every entity record of the ENTITIES section and of the
// entity lists of blocks: handle, owner, subclass markers, layer, line type,
// colour, line-type scale, visibility, space, material, line weight and
// extrusion. It reads the common groups (with the 102 application groups
// that hide owner handles) and the shared read loop of the entity classes,
// and writes the common part in its fixed order. Owned by the model's lists.

#include "dxf/DxfHandle.h"
#include "dxf/DxfSharedText.h"
#include "figures/geometry/CTriDPoint.h"
#include "platform/CObject.h"
#include "platform/WinTypes.h"

#include <QString>

#include <memory>

class CDxfFile;

class CDxfEntities : public CObject {
    VRD_DECLARE_DYNCREATE(CDxfEntities)
public:
    CDxfEntities() = default;
    CDxfEntities(const CDxfEntities&) = default;
    CDxfEntities& operator=(const CDxfEntities&) = default;

    // --- Record operations ---
    virtual BOOL Copy(const CDxfEntities& source);
    virtual BOOL IsDataEmpty() const;
    virtual BOOL Equals(const CDxfEntities& other) const;
    // The common groups only: reads the next group on, stops at the first
    // group outside the common part, which stays current.
    virtual BOOL ReadDxfData(CDxfFile* file);
    // The common part: 0, 5, 100, 8, [6], [62], [48], [60], 100.
    virtual BOOL WriteDxfData(CDxfFile* file);
    bool operator==(const CDxfEntities& other) const { return Equals(other) != 0; }
    bool operator!=(const CDxfEntities& other) const { return Equals(other) == 0; }

    // --- Setting (no checks) and checked changes (1 stored, 0 refused) ---
    void SetDxfEntities(const QString& handle, const QString& layerName);
    BOOL ChangeSpaceType(LONG spaceType);
    BOOL ChangeLayerName(const QString& name);
    BOOL ChangePenTypeName(const QString& name);
    BOOL ChangeColorNumber(LONG colorNumber);
    BOOL ChangePenScale(double scale);
    BOOL ChangeVector(const CTriDPoint& vector);
    BOOL ChangeVisibleState(LONG state);

    // --- Values ---
    const QString& GetEntityType() const { return m_entityType.Text(); }
    QString GetHandleNumber() const { return m_handle.Text(); }
    const QString& GetOwnerHandle() const { return m_owner.Text(); }
    // Always "AcDbEntity": the reader files any other first marker as the second.
    const QString& GetSubClassMarker1() const;
    const QString& GetSubClassMarker2() const { return m_marker2.Text(); }
    LONG GetSpaceType() const { return m_uncommon.Get().spaceType; }
    const QString& GetLayerName() const { return m_layerName.Text(); }
    const QString& GetPenTypeName() const { return m_penTypeName.Text(); }
    const QString& GetMaterialHandle() const { return m_uncommon.Get().materialHandle.Text(); }
    LONG GetColorNumber() const { return m_colorNumber; }
    LONG GetLineWeight() const { return m_uncommon.Get().lineWeight; }
    double GetPenScale() const { return m_uncommon.Get().penScale; }
    const CTriDPoint& GetVector() const { return m_uncommon.Get().vector; }
    LONG GetVisibleState() const { return m_uncommon.Get().visibleState; }

protected:
    // Keyword and marker are string literals: their texts are shared by address.
    CDxfEntities(const char* keyword, const char* marker2);

    // The read pattern of every entity class: the keyword of the current
    // 0 group, the common groups, then the class's own groups (BeginOwnGroups
    // once, ReadOwnGroup per group) up to the next 0 group, which stays current.
    BOOL ReadEntity(CDxfFile* file);
    virtual void BeginOwnGroups() {}
    virtual void ReadOwnGroup(CDxfFile& file) {}

    // The untyped Copy and Equals of an entity class: the typed pair when the
    // other record is of the class, else the common part (Copy) or 0 (Equals).
    template <class Entity>
    static BOOL CopyAs(Entity& self, const CDxfEntities& source)
    {
        if (const auto* typed = dynamic_cast<const Entity*>(&source)) {
            return self.Copy(*typed);
        }
        return self.CDxfEntities::Copy(source);
    }
    template <class Entity>
    static BOOL EqualsAs(const Entity& self, const CDxfEntities& other)
    {
        const auto* typed = dynamic_cast<const Entity*>(&other);
        return typed != nullptr && self.Equals(*typed);
    }

    // Group helpers for the entity classes.
    // The value with every "\U+XXXX" (four hex digits) replaced by the
    // character it names: writers put it for characters their code page
    // cannot hold.
    static QString DecodeUnicodeEscapes(const QString& value);
    static QString TextOf(const CDxfFile& file);
    // Sets the target to the value as TextOf gives it, but keeps the target
    // when it holds that text already and else shares a recent equal value:
    // keywords, class markers and style names repeat in every record, and a
    // copy of its own per record took 11 % of a model of 280,000 entities
    // (112 MB before, 100 MB after).
    static void AssignSharedText(const CDxfFile& file, DxfSharedText& target);
    static LONG IntOf(const CDxfFile& file);
    static double RealOf(const CDxfFile& file);
    // Sets x, y or z of the point when the code is base, base + 10 or base + 20.
    static bool ReadPointGroup(const CDxfFile& file, int baseCode, CTriDPoint& point);
    // The 210, 220, 230 groups of the extrusion vector.
    bool ReadVectorGroup(const CDxfFile& file);
    static BOOL WritePoint(CDxfFile* file, int baseCode, const CTriDPoint& point);
    // 210, 220, 230 when the vector is not (0, 0, 1).
    BOOL WriteVector(CDxfFile* file) const;

    // The texts repeat from record to record and are shared, 8 bytes each
    // instead of a QString's 24: with the style names and markers of the
    // text and arc records, 282,742 entities of a 50 MB file held 87 MB
    // before and 61 MB after.
    DxfSharedText m_entityType;
    DxfHandle m_handle;
    DxfSharedText m_owner;
    DxfSharedText m_marker2;
    DxfSharedText m_layerName;
    DxfSharedText m_penTypeName = DxfSharedText::FromLiteral("BYLAYER");
    LONG m_colorNumber = 256;

private:
    // The values most records leave at their defaults (groups 67, 347, 370,
    // 48, 210-230 and 60), held apart once one differs: inline, with the
    // fixed first marker, they took 96 of the 336 bytes of a LINE record.
    struct Uncommon {
        LONG spaceType = 0;
        LONG lineWeight = -1;
        LONG visibleState = 0;
        double penScale = 1.0;
        CTriDPoint vector{0.0, 0.0, 1.0};
        DxfSharedText materialHandle = DxfSharedText::FromLiteral("BYLAYER");
        bool operator==(const Uncommon& other) const;
    };
    // Holds the uncommon values when one differs; copies them with the record.
    class UncommonSlot {
    public:
        UncommonSlot() = default;
        UncommonSlot(const UncommonSlot& other);
        UncommonSlot& operator=(const UncommonSlot& other);
        UncommonSlot(UncommonSlot&&) noexcept = default;
        UncommonSlot& operator=(UncommonSlot&&) noexcept = default;
        ~UncommonSlot();
        // The held values, or the defaults.
        const Uncommon& Get() const;
        // The held values, made from the defaults first when none are held.
        Uncommon& Change();

    private:
        std::unique_ptr<Uncommon> m_values;
    };
    UncommonSlot m_uncommon;
};
