#pragma once
// The rows of the property grid that are not pickers: the layer list, the
// cursor read-outs (21 X, 22 Y, 23 length, 24 angle), the typed numbers and
// text of one element, and the enumerated text values (53 base point, 54
// direction, 55 bold, 56 italic, 57 underline), which offer their texts and
// also take a typed one.

#include "core/panes/CVrdProperty.h"

// The layer names of the drawing (codes 1, 2, ... up to the number of
// layers), choice-only; without a layer table the value is typed.
class CLayerProp : public CVrdProperty {
public:
    CLayerProp(CVrdDoc* document, const QString& caption, const QString& value, const QString& description, DWORD id);
    void SetPropValueToDoc(CVrdDoc* document, DWORD id) override;
    BOOL IsValueApplicable(const CVrdDoc* document, DWORD id) const override;
};

// A cursor read-out: a typed value fixes the next point.
class CCoordinateXProp : public CVrdProperty {
public:
    CCoordinateXProp(const QString& caption, double value, const QString& description, DWORD id);
    void SetPropValueToDoc(CVrdDoc* document, DWORD id) override;
};

class CCoordinateYProp : public CVrdProperty {
public:
    CCoordinateYProp(const QString& caption, double value, const QString& description, DWORD id);
    void SetPropValueToDoc(CVrdDoc* document, DWORD id) override;
};

class CLineLengthProp : public CVrdProperty {
public:
    CLineLengthProp(const QString& caption, double value, const QString& description, DWORD id);
    void SetPropValueToDoc(CVrdDoc* document, DWORD id) override;
};

class CLineAngleProp : public CVrdProperty {
public:
    CLineAngleProp(const QString& caption, double value, const QString& description, DWORD id);
    void SetPropValueToDoc(CVrdDoc* document, DWORD id) override;
};

// A measure of the one selected element (IDs 25 to 40, 50 to 52).
class CDoubleValueProp : public CVrdProperty {
public:
    CDoubleValueProp(const QString& caption, double value, const QString& description, DWORD id);
    void SetPropValueToDoc(CVrdDoc* document, DWORD id) override;
};

// One of the fixed texts of the ID, or a typed text.
class CUintValueProp : public CVrdProperty {
public:
    CUintValueProp(const QString& caption, const QString& value, const QString& description, DWORD id);
    void SetPropValueToDoc(CVrdDoc* document, DWORD id) override;
    // A typed underline text that is neither "なし" nor "あり" sets nothing.
    BOOL IsValueApplicable(const CVrdDoc* document, DWORD id) const override;
    // The text shown for a document value of the ID; empty for none.
    static QString TextOf(DWORD id, UINT value);
};

// The string of the one selected text (ID 49).
class CStringValueProp : public CVrdProperty {
public:
    CStringValueProp(const QString& caption, const QString& value, const QString& description, DWORD id);
    void SetPropValueToDoc(CVrdDoc* document, DWORD id) override;
};
