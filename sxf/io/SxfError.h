#pragma once
// The one error a reader or writer of SXF files raises: the file cannot be
// opened, is not of the expected form, or cannot be completed. `what()` is
// the detail in Japanese, naming the position where one is known.

#include <stdexcept>
#include <string>

class SxfFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised inside a reader while one feature is decoded; the feature is
// skipped and reading goes on.
class SxfSkipFeature : public std::exception {
public:
    const char* what() const noexcept override { return "feature skipped"; }
};
