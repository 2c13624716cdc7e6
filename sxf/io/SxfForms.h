#pragma once
// Reading and writing the two forms of an SXF file as a whole. Readers
// take the file's bytes and raise SxfFileError when the file cannot be
// read at all (broken header, wrong form, unclosed comment); a feature they
// cannot decode becomes a SkippedFeature. Writers return the file's bytes.

#include "sxf/io/SxfModel.h"

#include <QString>

#include <functional>
#include <string>
#include <string_view>

struct SxfWriteInfo {
    QString fileName;     // written into FILE_NAME
    QString timeStamp;    // "2009-2-25T20:50:53"
    QString translator;   // the originating system ("Pondera")
};

// The name we write before the SXF version in the preprocessor field.
constexpr const char* kSxfPreprocessor = "Wendmoor$$3.0";
constexpr const char* kSfcDescription = "SCADEC level2 feature_mode";
constexpr const char* kP21Description = "SCADEC level2 AP202_mode";

// Writers hand the file out in pieces of about a megabyte, so that a large
// drawing is never held twice in memory; the sink may throw to stop.
using SxfSink = std::function<void(std::string_view)>;

SxfDrawing ReadSfc(std::string_view bytes);
void WriteSfc(const SxfDrawing& drawing, const SxfWriteInfo& info, const SxfSink& sink);

SxfDrawing ReadP21(std::string_view bytes);
void WriteP21(const SxfDrawing& drawing, const SxfWriteInfo& info, const SxfSink& sink);

// Size of the pieces handed to a sink.
constexpr size_t kSxfSinkPiece = size_t(1) << 20;

// True when the SFC form can carry the text: whole code-page-932
// characters and no "\'" inside.
bool SfcTextWritable(std::string_view cp932);
