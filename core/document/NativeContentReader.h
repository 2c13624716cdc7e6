#pragma once
// Reading a native drawing file (".vrd", also the backup copies) into a
// DrawingContent without any document: the caller commits the content
// (CVrdDoc::CommitDrawingContent) once it is complete. Nothing here writes
// the process-wide code tables.
// Layout: marker "CREATED BY TAVREL_CAD" and version word (the oldest files
// start with the drawing name instead), paper, scale index, the scale
// denominator (versions 1.0 to 1.36), next data ID, group and layer tables
// (from 1.3), colour, pen-type and pen-width tables (from 1.31), fonts
// (from 1.36), the 19 element maps, the IDs and objects of embedded
// objects, pictures (from 2.0), arrow codes (from 1.36), the rectangle map
// of 1.0 and 1.1 (read and dropped) and the trailing item list.

#include "core/document/DrawingContent.h"

class CArchive;
class QIODevice;

// Reads the whole file into `content`. Tables the file lacks keep what the
// content held on entry (a document passes its own tables in). Every
// element read is unselected. A damaged file raises CArchiveException (a
// CException) naming the reason; the content is then half filled and only
// fit to be dropped. Never shows a message.
void ReadNativeContent(CArchive& ar, DrawingContent& content);
// The same from a device opened for reading; `fileName` names the file in
// the exception's text.
void ReadNativeContent(QIODevice& device, DrawingContent& content, const QString& fileName = QString());
