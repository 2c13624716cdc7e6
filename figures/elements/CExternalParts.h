#pragma once
// An external part: a reusable group of figures with its insertion points,
// the rectangle bounding its part figures, its name, a rotate flag that
// says how its texts follow turns and scalings, and the drawing scale it
// was registered at. The part owns every figure of its two arrays (part
// figures and envelope figures). Its record is the whole content of a
// parts file; the figures are written as tagged objects, and loading
// creates only classes derived from CFigureData (any other class is
// refused as a bad class before it is created).

#include "figures/elements/CFigureData.h"
#include "figures/geometry/CDSize.h"
#include "platform/CObArray.h"

#include <QString>

using CFigureDataArray = CTypedPtrArray<CObArray, CFigureData*>;

class CExternalParts : public CObject {
    VRD_DECLARE_SERIAL(CExternalParts)
public:
    static constexpr DWORD kCurrentVersion = 0x0101FFFF;
    static const char* const kMarker;

    CExternalParts() = default;
    CExternalParts(const CExternalParts& other);
    CExternalParts& operator=(const CExternalParts& other);
    ~CExternalParts() override;

    // --- Filling (figures are copied; the caller keeps its own) ---
    void SetExternalParts(const QString& name, LONG rotateFlag, const CDPointArray& points,
                          const CFigureDataArray& parts, const CFigureDataArray* envelope, double registerScale);
    void SetExternalParts(const QString& name, LONG rotateFlag, const CDPoint& point, const CFigureDataArray& parts,
                          const CFigureDataArray* envelope, double registerScale);
    // Index of the new point.
    int AddPoint(const CDPoint& point);
    void RemoveTailPoint();
    void RemoveAtPoint(int index);
    // Index of the copy, or 0 when the figure's kind cannot be copied.
    int AddPartsData(const CFigureData* figure);
    // Appends a copy, or an empty entry when the kind cannot be copied.
    int AddEnvelopeData(const CFigureData* figure);

    // --- Reading ---
    void SetName(const QString& name) { m_name = name; }
    void SetRotateFlag(LONG flag) { m_rotateFlag = flag; }
    void SetRegisterScale(double scale) { m_registerScale = scale; }
    DWORD GetVersion() const { return m_version; }
    const QString& GetName() const { return m_name; }
    LONG GetRotateFlag() const { return m_rotateFlag; }
    double GetRegisterScale() const { return m_registerScale; }
    const CDRect& GetBoundaryRect() const { return m_boundary; }
    int GetPointCount() const { return static_cast<int>(m_points.GetSize()); }
    const CDPointArray& GetPoints() const { return m_points; }
    const CFigureDataArray& GetParts() const { return m_parts; }
    const CFigureDataArray& GetEnvelope() const { return m_envelope; }
    // The first insertion point; FALSE when there is none.
    BOOL GetPlotPoint(CDPoint& point) const;
    // The caller's array is emptied (its figures deleted) and receives
    // copies it owns; FALSE when this part's array is empty.
    BOOL GetCopyParts(CFigureDataArray& figures) const;
    BOOL GetCopyEnvelope(CFigureDataArray& figures) const;

    // --- Whole part ---
    // Name, scale 100, flag 0, rectangle, points and figures cleared; the version stays.
    virtual void SetEmpty();
    virtual void Copy(const CExternalParts& other);
    // No name or no part figure.
    virtual BOOL IsEmpty() const;
    virtual BOOL Equals(const CExternalParts& other) const;
    bool operator==(const CExternalParts& other) const { return Equals(other) != 0; }
    bool operator!=(const CExternalParts& other) const { return !Equals(other); }

    // --- Placing ---
    // Moves the part so that the next insertion point (cyclic) lies where
    // the current one was; returns its index, -1 without points. An index
    // outside the points raises CInvalidArgException.
    int PosChangeParts(int index);
    // Scales the texts of the part figures about their own text points.
    void ChangeJCharSize(double ratio);
    virtual void RotatePoint(const CDPoint& centre, double angle);
    virtual void ModifySize(const CDPoint& centre, double ratio);
    CExternalParts& operator+=(const CDSize& offset);
    CExternalParts& operator-=(const CDSize& offset);
    CExternalParts operator+(const CDSize& offset) const;
    CExternalParts operator-(const CDSize& offset) const;

    void Serialize(CArchive& ar) override;

protected:
    static void EmptyFigures(CFigureDataArray& figures);
    void CopyParts(const CFigureDataArray& source);
    void CopyEnvelope(const CFigureDataArray& source);
    void CalcBoundaryRect();
    // The part's name from the archive's file: the file name without its
    // folders ('\' or '/') and without everything from its first dot.
    static BOOL GetArchiveFileName(const CArchive& ar, QString& name);

private:
    static CFigureData* CreateNewFigure(const CFigureData* figure);
    static BOOL EqualFigures(const CFigureData* a, const CFigureData* b);
    static void MoveFigures(CFigureData* figure, const CDSize& offset);
    static BOOL CopyFigures(const CFigureDataArray& source, CFigureDataArray& target);
    void MoveAll(const CDSize& offset);
    // Applies a point transform to the part: rectangle corners, insertion
    // points, then every figure (texts as the rotate flag says).
    template <class PointOp, class FigureOp>
    void TransformAll(PointOp pointOp, FigureOp figureOp);
    void LoadFigures(CArchive& ar);

    DWORD m_version = kCurrentVersion;
    QString m_name;
    LONG m_rotateFlag = 0;
    double m_registerScale = 100.0;
    CDRect m_boundary;
    CDPointArray m_points;
    CFigureDataArray m_parts;
    CFigureDataArray m_envelope;
};

// Arrays of part pointers: loading creates a new part for every element.
template <>
void SerializeElements<CExternalParts*>(CArchive& ar, CExternalParts** elements, qsizetype count);
