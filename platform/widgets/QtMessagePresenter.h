#pragma once
// Shows the program's messages as modal Qt message boxes. The application
// creates one after its QApplication and installs it with Messages::Install;
// the boxes have the active window as parent.

#include "platform/Messages.h"

class QtMessagePresenter : public Messages::Presenter {
public:
    Messages::Answer Show(const Messages::Request& request) override;
};
