#pragma once
// Imports the chosen pages of a PDF file into a drawing content: the paper
// of page 1 with its rotation, the chosen layers' scales and current layer,
// and the pages' lines, splines, outlines with their fills, texts and
// pictures under IDs from 1. The pages are chosen through the page selector
// installed in the PDF converter (the program's dialog) or, without one,
// through ExchangeConverters::SelectPdfPages. A cancelled choice or a file
// the reader refuses ends the read as failedShown: the reader has shown its
// message, and a cancel shows none.

#include "core/document/ContentConverter.h"

class PdfContentConverter : public ContentConverter {
public:
    ReadOutcome ReadContent(QIODevice& stream, DrawingContent& content) override;
};
