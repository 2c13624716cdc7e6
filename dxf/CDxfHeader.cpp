/*
 * Reads the body of a HEADER section into members and writes a fixed set of them back. A group 9
 * names the current variable, and the value groups after it go to ReadValue, which picks the
 * member by name and group code and passes over what it does not recognise. The two directions
 * cover different sets: $PDMODE and $PDSIZE are read but not written, $HANDLING and $HANDSEED are
 * written but not read.
 */
#include "dxf/CDxfHeader.h"

#include "dxf/CDxfFile.h"

VRD_IMPLEMENT_DYNCREATE(CDxfHeader, CObject)

namespace {

void SetCoordinate(CDPoint& point, int code, double value)
{
    // Other codes fall through, so a 30 group under $LIMMIN or $LIMMAX changes nothing.
    if (code == 10) {
        point.SetX(value);
    } else if (code == 20) {
        point.SetY(value);
    }
}

void SetCoordinate(CTriDPoint& point, int code, double value)
{
    if (code == 30) {
        point.SetZ(value);
    } else {
        // The cast selects the overload for plain points; without it the call would resolve to
        // this same function and recurse without end.
        SetCoordinate(static_cast<CDPoint&>(point), code, value);
    }
}

}  // namespace

// For 9/$EXTMIN, 10/5.0, 20/7.0, 30/0.0 this runs three times with the same variable name and
// leaves m_extMin at (5, 7, 0).
void CDxfHeader::ReadValue(CDxfFile& file, const QString& variable)
{
    const int code = file.GetGroupCode();
    if (code == 1 && variable == QLatin1String("$ACADVER")) {
        m_version = file.GetStringValue();
    } else if (code == 3 && variable == QLatin1String("$DWGCODEPAGE")) {
        m_codePage = file.GetStringValue();
    } else if (code == 10 || code == 20 || code == 30) {
        double value = 0.0;
        // A value that cannot be read leaves the stored coordinate alone, and reading goes on with
        // the next group.
        if (!file.GetRealValue(value)) {
            return;
        }
        if (variable == QLatin1String("$EXTMIN")) {
            SetCoordinate(m_extMin, code, value);
        } else if (variable == QLatin1String("$EXTMAX")) {
            SetCoordinate(m_extMax, code, value);
        } else if (variable == QLatin1String("$INSBASE")) {
            SetCoordinate(m_insBase, code, value);
        } else if (variable == QLatin1String("$LIMMIN")) {
            SetCoordinate(m_limMin, code, value);
        } else if (variable == QLatin1String("$LIMMAX")) {
            SetCoordinate(m_limMax, code, value);
        }
    } else if (code == 40) {
        if (variable == QLatin1String("$LTSCALE")) {
            file.GetRealValue(m_ltypeScale);
        } else if (variable == QLatin1String("$PDSIZE")) {
            file.GetRealValue(m_pointSize);
        }
    } else if (code == 70 && variable == QLatin1String("$PDMODE")) {
        file.GetIntValue(m_pointMode);
    }
}

BOOL CDxfHeader::ReadDxfData(CDxfFile* file)
{
    if (file == nullptr) {
        return 0;
    }
    QString variable;
    // The test comes at the end because the first group is already current on entry; reading ahead
    // first would skip it.
    do {
        const int code = file->GetGroupCode();
        if (code == 0) {
            if (file->IsStringValue("ENDSEC")) {
                return 1;
            }
            file->ReportReadError(QStringLiteral("HEADER セクションが正しくありません."));
            return 0;
        }
        if (code == 9) {
            variable = file->GetStringValue();
        } else {
            ReadValue(*file, variable);
        }
    } while (file->ReadGroup());
    // The groups ran out before ENDSEC. Values read up to here stay in the members.
    file->ReportReadError(CDxfFile::kAbortText);
    return 0;
}

BOOL CDxfHeader::WriteDxfData(CDxfFile* file)
{
    if (file == nullptr) {
        return 0;
    }
    const auto writeTriPoint = [file](const char* name, const CTriDPoint& point) {
        return file->WriteString(9, QString::fromLatin1(name)) && file->WriteReal(10, point.X()) &&
               file->WriteReal(20, point.Y()) && file->WriteReal(30, point.Z());
    };
    const auto writePoint = [file](const char* name, const CDPoint& point) {
        return file->WriteString(9, QString::fromLatin1(name)) && file->WriteReal(10, point.X()) &&
               file->WriteReal(20, point.Y());
    };
    // The && chain fixes the group order and stops at the first failed write, so a result of 0 can
    // leave part of the section in the file.
    return file->WriteString(9, QStringLiteral("$ACADVER")) && file->WriteString(1, m_version) &&
           file->WriteString(9, QStringLiteral("$DWGCODEPAGE")) && file->WriteString(3, m_codePage) &&
           writeTriPoint("$INSBASE", m_insBase) && writeTriPoint("$EXTMIN", m_extMin) &&
           writeTriPoint("$EXTMAX", m_extMax) && writePoint("$LIMMIN", m_limMin) &&
           writePoint("$LIMMAX", m_limMax) && file->WriteString(9, QStringLiteral("$HANDLING")) &&
           file->WriteInt(70, m_handling) && file->WriteString(9, QStringLiteral("$HANDSEED")) &&
           file->WriteString(5, m_handSeed) && file->WriteString(9, QStringLiteral("$LTSCALE")) &&
           file->WriteReal(40, m_ltypeScale);
}
