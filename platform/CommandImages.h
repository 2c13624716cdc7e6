#pragma once
// The images of commands by command ID (16 x 16 pixels), in place of the
// framework's image collection that tool bars and menus share. Each library
// registers the painters of its images while it loads (a Registration
// object at namespace scope) and withdraws them when it unloads; an image is
// painted on first use and kept. Used on the user-interface thread only.

#include "platform/WinTypes.h"

#include <QIcon>
#include <QImage>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QPainter;

class CommandImages {
public:
    static constexpr int kSize = 16;
    // Paints one image on a transparent 16 x 16 image.
    using Painter = std::function<void(QPainter& painter)>;
    using Entry = std::pair<UINT, Painter>;

    // Adds the painters for the object's lifetime; a command registered
    // twice keeps the later image until that registration ends.
    class Registration {
    public:
        Registration(std::initializer_list<Entry> entries);
        explicit Registration(std::vector<Entry> entries);
        ~Registration();
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

    private:
        std::vector<Entry> m_entries;
    };

    // The command's image; a null image when no loaded library has one.
    static QImage Image(UINT commandId);
    // The same as an icon; a null icon when there is none.
    static QIcon Icon(UINT commandId);
    static bool Contains(UINT commandId);
};
