#pragma once
// The header variables of one DXF drawing: those read from the HEADER
// section and the ten written into every exported file. Owned by the
// converter; the section's opening and closing groups are the converter's.

#include "figures/geometry/CDPoint.h"
#include "figures/geometry/CTriDPoint.h"
#include "platform/CObject.h"
#include "platform/WinTypes.h"

#include <QString>

class CDxfFile;

class CDxfHeader : public CObject {
    VRD_DECLARE_DYNCREATE(CDxfHeader)
public:
    CDxfHeader() = default;
    CDxfHeader(const CDxfHeader&) = default;
    CDxfHeader& operator=(const CDxfHeader&) = default;

    // --- Reading and writing the section body ---
    // Starts on the first group after 2/"HEADER"; TRUE with 0/"ENDSEC" current.
    virtual BOOL ReadDxfData(CDxfFile* file);
    virtual BOOL WriteDxfData(CDxfFile* file);

    // --- Values ---
    void SetAcadVersion(const QString& version) { m_version = version; }
    void SetDwgCodePage(const QString& codePage) { m_codePage = codePage; }
    void SetPointExtMin(const CTriDPoint& point) { m_extMin = point; }
    void SetPointExtMax(const CTriDPoint& point) { m_extMax = point; }
    void SetPointInsBase(const CTriDPoint& point) { m_insBase = point; }
    void SetPointLimMin(const CDPoint& point) { m_limMin = point; }
    void SetPointLimMax(const CDPoint& point) { m_limMax = point; }
    void SetLtypeScale(double scale) { m_ltypeScale = scale; }
    void SetPointEntityMode(LONG mode) { m_pointMode = mode; }
    void SetPointEntitySize(double size) { m_pointSize = size; }
    void SetHandling(LONG handling) { m_handling = handling; }
    void SetHandSeed(const QString& seed) { m_handSeed = seed; }
    const QString& GetAcadVersion() const { return m_version; }
    // The code page named by the file; it decides how the file's text is decoded.
    const QString& GetDwgCodePage() const { return m_codePage; }
    const CTriDPoint& GetPointExtMin() const { return m_extMin; }
    const CTriDPoint& GetPointExtMax() const { return m_extMax; }
    const CTriDPoint& GetPointInsBase() const { return m_insBase; }
    const CDPoint& GetPointLimMin() const { return m_limMin; }
    const CDPoint& GetPointLimMax() const { return m_limMax; }
    double GetLtypeScale() const { return m_ltypeScale; }
    LONG GetPointEntityMode() const { return m_pointMode; }
    double GetPointEntitySize() const { return m_pointSize; }

private:
    void ReadValue(CDxfFile& file, const QString& variable);

    QString m_version;        // $ACADVER
    QString m_codePage;       // $DWGCODEPAGE
    CTriDPoint m_extMin;      // $EXTMIN
    CTriDPoint m_extMax;      // $EXTMAX
    CTriDPoint m_insBase;     // $INSBASE
    CDPoint m_limMin;         // $LIMMIN
    CDPoint m_limMax;         // $LIMMAX
    double m_ltypeScale = 0;  // $LTSCALE
    LONG m_pointMode = 0;     // $PDMODE
    double m_pointSize = 0;   // $PDSIZE
    LONG m_handling = 0;      // $HANDLING
    QString m_handSeed;       // $HANDSEED
};
