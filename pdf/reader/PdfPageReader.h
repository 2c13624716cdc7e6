#pragma once
// What the converter asks of the page manager: read the catalog, the page
// tree and the chosen pages' content into the converter's maps, then tell
// page 1's box and rotation. The page manager is created for one import by
// the factory the caller gives the converter; tests give stand-ins.

#include <QtGlobal>

#include <functional>
#include <memory>

class CPagoraert;
class QIODevice;

class PdfPageReader {
public:
    virtual ~PdfPageReader() = default;
    // 1 when the chosen pages were converted; 0 on failure, when no page was
    // chosen or the selection was cancelled (messages are shown by the reader).
    virtual int ReadPages(QIODevice* file) = 0;
    // Page 1's /MediaBox in points, in array order.
    virtual void GetMediaBox(double box[4]) const = 0;
    // Page 1's /Rotate in degrees; 0 when missing or not an integer.
    virtual long GetRotate() const = 0;
};

using PdfPageReaderFactory = std::function<std::unique_ptr<PdfPageReader>(CPagoraert& converter)>;
