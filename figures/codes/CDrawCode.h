#pragma once
// The code tables: what each group, layer, colour, pen-type, pen-width,
// font, dot-shape and arrow code stands for, with the system's limits. One process-wide instance,
// made when the figure library loads, is reached through c_pCode; documents
// and converters read it and write changed records back. Other instances are
// private copies.
// Invariant: colour, pen-type, pen-width and font codes run from 1 to the
// number of entries without gaps; addition and removal keep it so.

#include "figures/codes/CArrowShape.h"
#include "figures/codes/CDotShape.h"
#include "figures/codes/CDrawColor.h"
#include "figures/codes/CDrawFont.h"
#include "figures/codes/CDrawGroup.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/codes/CDrawPenType.h"
#include "figures/codes/CDrawPenWidth.h"
#include "platform/CObject.h"

#include <QString>

class CDrawCode : public CObject {
    VRD_DECLARE_DYNAMIC(CDrawCode)
public:
    // --- Limits and fixed codes ---
    static constexpr qsizetype kMaxLayers = 256;
    static constexpr qsizetype kMaxColors = 256;
    static constexpr qsizetype kMaxPenTypes = 32;
    static constexpr qsizetype kMaxPenWidths = 16;
    static constexpr qsizetype kMaxFonts = 1024;
    static constexpr UINT kLastFixedColor = 16;
    static constexpr UINT kLastFixedPenType = 16;
    static constexpr UINT kLastFixedPenWidth = 10;

    // The process-wide instance; set by the instance constructed with 1.
    static CDrawCode* c_pCode;

    // --- Construction: 1 makes the process-wide instance, anything else a private one ---
    explicit CDrawCode(UINT processWide = 0);
    ~CDrawCode() override;
    CDrawCode(const CDrawCode&) = delete;
    CDrawCode& operator=(const CDrawCode&) = delete;

    // --- Initialisation (each empties its table first); start-up calls them
    // in this order: groups, layers, colours, pen types, pen widths, fonts,
    // dot shapes, arrows ---
    // Group 1 "グループ1" holding layer 1.
    void InitializeGroupTable();
    // Layers 1..256 named "レイヤ1".."レイヤ256", shown, unlocked, scale 100.
    void InitializeLayerTable();
    // The built-in colours 1..16, line types 1..16 and line widths 1..10.
    void InitializeColorTable();
    void InitializePnTypTable();
    void InitializePnWdtTable();
    // Empty: fonts are added later from the installed fonts and by documents.
    void InitializeFontsTable();
    // The built-in dot-marker shapes 1..7 and arrow shapes 1..14.
    void InitializeDotSpTable();
    void InitializeArrowTable();

    // --- Change of a stored code (never adds one) ---
    // A fixed colour, line type or line width is refused with a warning box.
    BOOL ChangeLayerData(UINT code, const CDrawLayer& layer);
    BOOL ChangeColorData(UINT code, const CDrawColor& color);
    BOOL ChangePnTypData(UINT code, const CDrawPenType& penType);
    BOOL ChangePnWdtData(UINT code, const CDrawPenWidth& penWidth);
    BOOL ChangeFontsData(UINT code, const CDrawFont& font);

    // --- Addition under code count + 1; the new code, or 0 when the table is
    // full or holds a duplicate (no message) ---
    UINT AddColorData(const CDrawColor& color);
    UINT AddPnTypData(const CDrawPenType& penType);
    UINT AddPnWdtData(const CDrawPenWidth& penWidth);
    UINT AddFontsData(const CDrawFont& font);

    // --- Removal; later codes move down by one. Fixed codes and absent codes
    // are refused without a message ---
    BOOL RemoveColorData(UINT code);
    BOOL RemovePnTypData(UINT code);
    BOOL RemovePnWdtData(UINT code);
    BOOL RemoveFontsData(UINT code);

    // --- Whole tables: FALSE and the map untouched when the table is empty ---
    BOOL GroupTable(CDrawGroupMap& table) const;
    BOOL LayerTable(CDrawLayerMap& table) const;
    BOOL ColorTable(CDrawColorMap& table) const;
    BOOL PnTypTable(CDrawPenTypeMap& table) const;
    BOOL PnWdtTable(CDrawPenWidthMap& table) const;
    BOOL FontsTable(CDrawFontMap& table) const;
    BOOL DotSpTable(CDotShapeMap& table) const;
    BOOL ArrowTable(CArrowShapeMap& table) const;

    BOOL IsEmptyGroupTable() const { return m_groups.IsEmpty() ? TRUE : FALSE; }
    BOOL IsEmptyLayerTable() const { return m_layers.IsEmpty() ? TRUE : FALSE; }
    BOOL IsEmptyColorTable() const { return m_colors.IsEmpty() ? TRUE : FALSE; }
    BOOL IsEmptyPnTypTable() const { return m_penTypes.IsEmpty() ? TRUE : FALSE; }
    BOOL IsEmptyPnWdtTable() const { return m_penWidths.IsEmpty() ? TRUE : FALSE; }
    BOOL IsEmptyFontsTable() const { return m_fonts.IsEmpty() ? TRUE : FALSE; }
    BOOL IsEmptyDotSpTable() const { return m_dotShapes.IsEmpty() ? TRUE : FALSE; }
    BOOL IsEmptyArrowTable() const { return m_arrows.IsEmpty() ? TRUE : FALSE; }

    // --- Lookup by code: FALSE and the record untouched when absent ---
    BOOL SearchLayerData(UINT code, CDrawLayer& layer) const;
    BOOL SearchColorData(UINT code, CDrawColor& color) const;
    BOOL SearchPnTypData(UINT code, CDrawPenType& penType) const;
    BOOL SearchPnWdtData(UINT code, CDrawPenWidth& penWidth) const;
    BOOL SearchFontsData(UINT code, CDrawFont& font) const;
    BOOL SearchDotSpData(UINT code, CDotShape& shape) const;
    // Copied by assignment: the arrow's drawing codes stay as they were.
    BOOL SearchArrowData(UINT code, CArrowShape& arrow) const;
    // The stored record of a code, or null; valid until the table changes.
    // Painting asks for a text's colour and font at every text, and copying
    // the font record (with its map of character sets) was half the cost
    // of making the text's font.
    const CDrawColor* FindColorData(UINT code) const { return m_colors.PLookup(code); }
    const CDrawFont* FindFontsData(UINT code) const { return m_fonts.PLookup(code); }

    // --- Lookup by name: the first match in map order, 0 for none. Colours
    // line types, dot shapes and arrows are found by their shown names ---
    UINT SearchLayerCode(const QString& name) const;
    UINT SearchColorCode(const QString& showName) const;
    UINT SearchPnTypCode(const QString& showName) const;
    UINT SearchPnWdtCode(const QString& name) const;
    UINT SearchFontsCode(const QString& faceName) const;
    UINT SearchDotMkCode(const QString& showName) const;
    UINT SearchArrowCode(const QString& showName) const;

private:
    friend class CodeTablesGuard;
    void CopyTablesFrom(const CDrawCode& other);
    void EmptyTables();
    // The built-in entries (each empties its table first).
    void EstablishedColorCode();
    void EstablishedPnTypCode();
    void EstablishedPnWdtCode();
    void EstablishedDotMkCode();
    void EstablishedArrowCode();

    CDrawGroupMap m_groups;
    CDrawLayerMap m_layers;
    CDrawColorMap m_colors;
    CDrawPenTypeMap m_penTypes;
    CDrawPenWidthMap m_penWidths;
    CDrawFontMap m_fonts;
    CDotShapeMap m_dotShapes;
    CArrowShapeMap m_arrows;
};
