#pragma once
// The registered insert tool of type 4 until the picture-insert tool
// exists: records its events like every stand-in and keeps the image that a
// paste hands it.

#include "core/edit_tools/CDataInsert.h"
#include "core/view/ToolStandIn.h"
#include "core/view/ViewToolServices.h"

#include <QImage>

class PictureInsertStandIn : public ToolStandIn<CDataInsert>, public PictureInsertTool {
public:
    explicit PictureInsertStandIn(int type) : ToolStandIn<CDataInsert>(type) {}

    BOOL CreateVrdPicture(const QImage& image) override
    {
        if (image.isNull()) {
            return FALSE;
        }
        m_picture = image;
        return TRUE;
    }
    // The image it holds; null when none was handed over.
    const QImage& Picture() const { return m_picture; }

private:
    QImage m_picture;
};
