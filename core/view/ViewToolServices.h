#pragma once
// What the view's commands use of the picture tools and dialogs: the
// picture-insert tool that takes a clipboard image, and the picture
// transparency dialog. The tools and dialogs implement these; until they
// exist the registry's stand-in and `TransparencyDialog`'s default stand in.

#include "platform/WinTypes.h"

#include <functional>
#include <memory>

class CVrdPicture;
class QImage;

// The insert tool of type 4: places a picture taken from the clipboard.
class PictureInsertTool {
public:
    virtual ~PictureInsertTool() = default;
    // Copies the image into the tool's working picture and switches the
    // tool to placing it; FALSE for a null image.
    virtual BOOL CreateVrdPicture(const QImage& image) = 0;
};

// The modal picture transparency dialog: previews the picture on the paper
// and grid colours and sets the picture's alpha while its slider moves.
class TransparencyDialog {
public:
    enum Result { kOk = 1, kCancel = 2 };
    using Factory = std::function<std::unique_ptr<TransparencyDialog>()>;

    virtual ~TransparencyDialog() = default;
    virtual void SetPicture(CVrdPicture* picture) = 0;
    virtual void SetPaperColor(COLORREF color) = 0;
    virtual void SetGridsColor(COLORREF color) = 0;
    virtual int DoModal() = 0;

    // The dialog the transparency command shows; the default stands in for
    // the dialog and answers Cancel, changing nothing. Returns the factory
    // installed before; an empty factory restores the default.
    static Factory Install(Factory factory);
    static std::unique_ptr<TransparencyDialog> Create();
};
