#pragma once
// Everything one drawing holds, apart from any document: paper and scale,
// the data ID counter, the six code tables, the 19 element stores, the
// pictures, the embedded objects and the arrow codes of line ends. A native
// open and every import fill one and hand it to the document's commit step
// (CVrdDoc::CommitDrawingContent) only when it is complete, so a read that
// fails half way leaves the document as it was; paste and the import
// hand-over add one to a drawing with CVrdDoc::MergeContent.
// Owns everything it holds: the pictures (PictureStore) and the embedded
// objects with their items (DocArchive::OleObjects) until a document takes
// them over.

#include "core/document/ArrowCodeMap.h"
#include "core/document/CVrdCntrItem.h"
#include "core/document/DocArchive.h"
#include "core/document/ElementStores.h"
#include "core/document/PictureStore.h"
#include "figures/codes/CDrawColor.h"
#include "figures/codes/CDrawFont.h"
#include "figures/codes/CDrawGroup.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/codes/CDrawPenType.h"
#include "figures/codes/CDrawPenWidth.h"
#include "figures/codes/CDrawingPaper.h"
#include "platform/CArray.h"

#include <unordered_map>

struct DrawingContent {
    // Scale index of 1/100 in the fixed scale list.
    static constexpr UINT kDefaultScaleIndex = 8;

    // --- Paper and scale ---
    // Layout version of the native file read; 0 for the oldest layout.
    UINT fileVersion = 2;
    // A native file of the oldest layout, which names its paper before the
    // marker; the document's paper keeps that state (paper assignment does
    // not carry it).
    bool oldLayout = false;
    CDrawingPaper paper;
    UINT scaleIndex = kDefaultScaleIndex;
    // Whether the source names a scale denominator; without one the
    // document keeps its own.
    bool hasScaleDenominator = false;
    int scaleDenominator = 100;
    // The next data ID the source hands out (raised past the IDs in use on commit).
    UINT nextId = 1;
    // The layer the source makes current (a PDF import: the first chosen
    // page's layer); 0 keeps the drawing's.
    UINT layerCode = 0;
    // The rotation of the source's page in degrees (PDF /Rotate: 0, 90, 180
    // or 270); the import turns the elements back onto the paper.
    int pageRotation = 0;

    // --- Code tables (a table the source lacks keeps what the caller put in) ---
    CDrawGroupMap groups;
    CDrawLayerMap layers;
    CDrawColorMap colors;
    CDrawPenTypeMap penTypes;
    CDrawPenWidthMap penWidths;
    CDrawFontMap fonts;

    // --- Elements by data ID ---
    ElementStores stores;
    PictureStore pictures;
    // IDs of the embedded objects, index for index with `ole.elements`.
    CUIntArray oleIds;
    DocArchive::OleObjects ole;
    // Arrow codes by the full data ID of their element.
    ArrowCodeMap arrows;
};

// Data IDs of a content (keys) and the IDs a drawing stored the elements
// under (values); an element that was not stored has no entry.
using DataIdMap = std::unordered_map<UINT, UINT>;
